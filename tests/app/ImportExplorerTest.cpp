/*
 * Tests the Import Explorer pane. The pane shows a second library as a check-box tree and writes
 * the marks into that library, with a cursor over the boxes that shows whether they can be
 * checked. Its Copy tool fills the clipboard, and its Import tool merges the checked part into the
 * open library as one undo record. SetUp builds both libraries by hand, points the pane at the
 * import library and fills both trees. The helpers click a box or a label at hit-test points, send
 * toolbar commands, and read states back through the tree items stored on the brands, device-type
 * entries and models.
 */
#include "GuiTestSupport.h"
#include "TreeTestSupport.h"

#include "app/WxTreeSink.h"
#include "library/SLibraryManager.h"
#include "library/TreeImages.h"
#include "resources/ResourceIds.h"

namespace
{
// The Import Explorer shown with an import library: brand X {Television: T1, T2;
// Projector: P1}, brand Y {Television: T3}. The open library holds brand X with T1.
class ImportExplorer : public testing::Test
{
public:
    void SetUp() override
    {
        m_frame = OpenMainFrame();
        ASSERT_NE(m_frame, nullptr);
        // The open library replaces the frame's own and is given to the Library Explorer, so
        // Import has a target holding X/Television/T1 and that tree can be counted after an undo.
        m_frame->m_pLibrary = new CSLibraryManager(m_frame);
        m_frame->m_pLibrary->m_name = L"Open_IP.lib";
        m_frame->m_pLibrary->CreateModel(L"X", L"Television", L"T1");
        m_frame->m_wndLibraryExplorer.m_pLibrary = m_frame->m_pLibrary;
        m_frame->m_wndLibraryExplorer.RefreshTree(false);

        // A second manager with its own name; it also holds T1, so Import meets a model that
        // already exists.
        auto* import = new CSLibraryManager(m_frame);
        import->m_name = L"Other_IP.lib";
        import->CreateModel(L"X", L"Television", L"T1");
        import->CreateModel(L"X", L"Television", L"T2");
        import->CreateModel(L"X", L"Projector", L"P1");
        import->CreateModel(L"Y", L"Television", L"T3");
        // The frame and the pane both point at the import library before the pane is shown and its
        // tree is built.
        m_frame->m_pImportLibrary = import;
        View().m_pLibrary = import;
        m_frame->ShowPane(ID_PANE_IMPORT_EXPLORER, true);
        View().RefreshTree(false);
        Settle();
    }
    void TearDown() override { CloseMainFrame(m_frame); }

    CDataBaseImport& View() { return m_frame->m_wndImportExplorer; }
    CStateTreeCtrl& Tree() { return View().m_wndTree; }
    CSLibraryManager& Import() { return *m_frame->m_pImportLibrary; }
    CSLibraryBrand* Brand(std::size_t i) { return Import().m_brands[i].get(); }
    CSLibrary* Model(std::size_t brand, std::size_t entry, std::size_t index)
    {
        // Takes the brand, then the device-type entry, then the model inside that entry; the
        // indexes are not checked.
        return Import().m_brands[brand]->m_entries[entry]->m_models[index];
    }
    int State(TreeItemHandle item) { return GetTreeItemStateImage(Tree(), ToTreeItem(item)); }
    void ClickBox(TreeItemHandle item)
    {
        // Clicks the state icon found by hit test, which is what toggles the box; ClickLabel
        // clicks the text instead.
        ClickAt(Tree(), HitPoint(Tree(), ToTreeItem(item), wxTREE_HITTEST_ONITEMSTATEICON));
    }
    void ClickLabel(TreeItemHandle item) { ClickAt(Tree(), LabelPoint(Tree(), ToTreeItem(item))); }
    void Tool(int id)
    {
        wxCommandEvent command(wxEVT_TOOL, id);
        // The command goes to the pane's toolbar as if a tool had been pressed, and Settle lets
        // the handlers finish.
        command.SetEventObject(&View().m_wndToolBar);
        View().m_wndToolBar.ProcessWindowEvent(command);
        Settle();
    }
    // The states of brand X's items: brand, Television, T1, T2, Projector, P1.
    std::vector<int> XStates()
    {
        CSLibraryBrand* x = Brand(0);
        // Television is entry 0 and Projector entry 1, in the order the models were created.
        return {State(x->m_item),
                State(x->m_entries[0]->m_item),
                State(Model(0, 0, 0)->m_item),
                State(Model(0, 0, 1)->m_item),
                State(x->m_entries[1]->m_item),
                State(Model(0, 1, 0)->m_item)};
    }

    CSLibraryManager& Open() { return *m_frame->m_pLibrary; }
    std::string OpenText() { return Open().WriteJsonText(L"", true, false); }
    std::vector<std::wstring> OpenModelNames()
    {
        std::vector<std::wstring> names;
        for (const auto& brand : Open().m_brands)
            for (const auto& entry : brand->m_entries)
                for (const CSLibrary* model : entry->m_models)
                    names.push_back(brand->m_name + L"/" + model->m_pType->m_name + L"/" + model->m_name);
        return names;
    }

    CTempProgramFolder m_folder;
    CMainFrame* m_frame = nullptr;
};
} // namespace

TEST_F(ImportExplorer, TreeShowsCheckBoxesButNoneOnTheRoot)
{
    // The root carries state image 0, which means no box.
    EXPECT_EQ(GetTreeItemStateImage(Tree(), Tree().GetRootItem()), 0);
    EXPECT_EQ(XStates(), std::vector<int>(6, STATE_UNCHECKED));
    // Each tree item maps back to the model object it shows.
    EXPECT_EQ(TreeItemObject(Tree(), ToTreeItem(Model(1, 0, 0)->m_item)), Model(1, 0, 0));
}

TEST_F(ImportExplorer, CheckBoxesWriteTheStateIntoTheLibrary)
{
    CSLibraryBrand* x = Brand(0);
    // A brand checks or unchecks everything below it.
    ClickBox(x->m_item);
    // Checking the brand also sets m_checked on the models below it.
    EXPECT_EQ(XStates(), std::vector<int>(6, STATE_CHECKED));
    EXPECT_EQ(Model(0, 1, 0)->m_checked, 1);
    ClickBox(x->m_item);
    EXPECT_EQ(XStates(), std::vector<int>(6, STATE_UNCHECKED));

    // One model checks its pair and its brand, not the brand's other pair.
    ClickBox(Model(0, 0, 1)->m_item);
    // State 2 is checked and 1 unchecked here: the brand, Television and T2 are checked, while T1
    // and the Projector pair are not.
    EXPECT_EQ(XStates(), (std::vector<int>{2, 2, 1, 2, 1, 1}));
    EXPECT_EQ(x->m_checked, 1);
    // Unchecking it unchecks the brand; the pair keeps its mark.
    ClickBox(Model(0, 0, 1)->m_item);
    // Television stays checked (state 2, m_checked 1), though none of its models is checked now.
    EXPECT_EQ(XStates(), (std::vector<int>{1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(x->m_entries[0]->m_checked, 1);

    // A device type checks its pair and its models.
    ClickBox(x->m_entries[1]->m_item);
    // Checking Projector checks P1 and checks the brand again; T1 and T2 stay unchecked.
    EXPECT_EQ(XStates(), (std::vector<int>{2, 2, 1, 1, 2, 2}));
    // A click on the label selects and toggles nothing.
    ClickLabel(Model(0, 0, 0)->m_item);
    EXPECT_EQ(State(Model(0, 0, 0)->m_item), STATE_UNCHECKED);
    EXPECT_EQ(Import().m_pSelected, Model(0, 0, 0));
    EXPECT_EQ(Import().m_selectedKind, OBJECT_MODEL);
    // The Import Explorer sets neither the focus nor the current model.
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_NONE);
    EXPECT_EQ(m_frame->m_pCurrentModel, nullptr);

    // Space toggles the caret item.
    SendKey(Tree(), wxEVT_KEY_DOWN, WXK_SPACE);
    EXPECT_EQ(State(Model(0, 0, 0)->m_item), STATE_CHECKED);
    EXPECT_EQ(Model(0, 0, 0)->m_checked, 1);

    // An item without a check box gets the empty box.
    EXPECT_NE(Tree().ToggleItemState(Tree().GetRootItem()), 0);
    EXPECT_EQ(GetTreeItemStateImage(Tree(), Tree().GetRootItem()), STATE_UNCHECKED);
    EXPECT_EQ(Tree().ToggleItemState(wxTreeItemId()), 0);
}

TEST_F(ImportExplorer, CursorShowsWhetherTheBoxCanBeChecked)
{
    const wxTreeItemId x = ToTreeItem(Brand(0)->m_item);
    const wxPoint box = HitPoint(Tree(), x, wxTREE_HITTEST_ONITEMSTATEICON);
    // OnSetCursor is called with the box's point directly; over the brand's box it sets the check
    // cursor.
    Tree().OnSetCursor(box);
    EXPECT_TRUE(Tree().GetCursor().IsSameAs(Tree().m_hCheckCursor));
    SetTreeItemStateImage(Tree(), x, 4);
    Tree().OnSetCursor(box);
    // After the brand's state image is set to 4, the same point gets the no-check cursor, and over
    // the label no cursor is set at all.
    EXPECT_TRUE(Tree().GetCursor().IsSameAs(Tree().m_hNoCheckCursor));
    Tree().OnSetCursor(LabelPoint(Tree(), x));
    EXPECT_FALSE(Tree().GetCursor().IsOk());
}

TEST_F(ImportExplorer, DeviceTypeToggleOfAPairNoLongerThereDoesNothing)
{
    CSLibraryBrand* x = Brand(0);
    const wxTreeItemId projector = ToTreeItem(x->m_entries[1]->m_item);
    // The library loses the pair behind the tree's back.
    ASSERT_TRUE(Import().RemoveTypeFromBrand(x, x->m_types[1]));
    // The Projector item is still in the tree but its pair is gone, so the toggle returns 0 and
    // changes neither the image nor the brand's m_checked.
    EXPECT_EQ(Tree().ToggleItemState(projector), 0);
    EXPECT_EQ(GetTreeItemStateImage(Tree(), projector), STATE_UNCHECKED);
    EXPECT_EQ(x->m_checked, 0);
}

TEST_F(ImportExplorer, CopyKeepsTheUsersCheckMarks)
{
    ClickBox(Model(0, 0, 1)->m_item); // T2 of X checked
    // A snapshot of the marks and states taken before the copy, to show that the copy leaves them
    // as they were.
    const std::string checkedBefore = Import().WriteJsonText(L"", false, true);
    const std::vector<int> statesBefore = XStates();

    ClickLabel(Brand(1)->m_entries[0]->m_item); // Y's Television
    Tool(ID_IMPEXP_COPY);
    ASSERT_NE(m_frame->m_pClipboard, nullptr);
    const CSLibraryManager* fragment = m_frame->m_pClipboard->Fragment();
    ASSERT_NE(fragment, nullptr);
    // The node and everything checked.
    std::vector<std::wstring> names;
    for (const auto& model : fragment->m_models)
        names.push_back(model->m_name);
    // T2 comes from its check mark and T3 from Y's selected Television, in that order.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"T2", L"T3"}));

    // The next Import takes exactly what the tree shows.
    EXPECT_EQ(Import().WriteJsonText(L"", false, true), checkedBefore);
    EXPECT_EQ(XStates(), statesBefore);
    // Copying Y's node leaves no mark on Y or on T3.
    EXPECT_EQ(Brand(1)->m_checked, 0);
    EXPECT_EQ(Model(1, 0, 0)->m_checked, 0);
}

TEST_F(ImportExplorer, CheckAllUncheckAllAndExpandStates)
{
    Tool(ID_IMPEXP_CHECK_ALL);
    EXPECT_EQ(XStates(), std::vector<int>(6, STATE_CHECKED));
    EXPECT_EQ(State(Model(1, 0, 0)->m_item), STATE_CHECKED);
    Tool(ID_IMPEXP_UNCHECK_ALL);
    EXPECT_EQ(XStates(), std::vector<int>(6, STATE_UNCHECKED));

    const wxTreeItemId y = ToTreeItem(Brand(1)->m_item);
    // A click on Y's expander button collapses it, which clears m_expand; Expand All sets it again
    // and opens the item.
    ClickAt(Tree(), HitPoint(Tree(), y, wxTREE_HITTEST_ONITEMBUTTON));
    Settle();
    EXPECT_FALSE(Brand(1)->m_expand);
    Tool(ID_IMPEXP_EXPAND_ALL);
    EXPECT_TRUE(Brand(1)->m_expand);
    EXPECT_TRUE(Tree().IsExpanded(ToTreeItem(Brand(1)->m_item)));
    // The open library is not touched by any of it.
    EXPECT_EQ(m_frame->m_pLibrary->m_models.size(), 1u);
}

TEST_F(ImportExplorer, ImportTakesTheCheckedPartInOneUndoableRecord)
{
    const std::string before = OpenText();
    // Nothing checked: a record whose library equals the open one.
    Tool(ID_IMPEXP_IMPORT);
    EXPECT_EQ(m_frame->m_undoManager.m_undoList.size(), 1u);
    EXPECT_EQ(OpenText(), before);

    ClickBox(Model(0, 0, 1)->m_item); // X / Television / T2
    // Checking Projector brings in P1; T1 is not checked, but the open library already has it.
    ClickBox(Brand(0)->m_entries[1]->m_item); // X / Projector
    Tool(ID_IMPEXP_IMPORT);
    EXPECT_EQ(OpenModelNames(),
              (std::vector<std::wstring>{L"X/Television/T1", L"X/Television/T2", L"X/Projector/P1"}));
    EXPECT_EQ(Open().m_brands.size(), 1u); // merged into the brand of that name
    // The import library keeps its marks.
    EXPECT_EQ(Model(0, 0, 1)->m_checked, 1);
    EXPECT_EQ(State(Model(0, 0, 1)->m_item), STATE_CHECKED);
    const std::string imported = OpenText();

    m_frame->OnItemUndo();
    EXPECT_EQ(OpenText(), before);
    // After undo the Library Explorer is back to 4 items, so the imported models are gone from its
    // tree too.
    EXPECT_EQ(m_frame->m_wndLibraryExplorer.m_wndTree.GetCount(), 4u);
    m_frame->OnItemRedo();
    EXPECT_EQ(OpenText(), imported);

    Tool(ID_IMPEXP_CHECK_ALL);
    // Check All then Import adds Y's T3 under a new brand; the models already present are not
    // doubled.
    Tool(ID_IMPEXP_IMPORT);
    EXPECT_EQ(OpenModelNames(), (std::vector<std::wstring>{L"X/Television/T1", L"X/Television/T2",
                                                           L"X/Projector/P1", L"Y/Television/T3"}));
}

TEST_F(ImportExplorer, AModelAlreadyThereGainsOnlyTheFunctionsItLacks)
{
    CSLibrary* open = Open().m_models[0].get();
    // The port and the data of Power on the open T1 must both survive the import.
    open->m_port = 1234;
    CLibraryKeyData power;
    power.m_name = L"Power";
    power.m_data = L"41";
    power.m_id = 1;
    power.m_defined = 1;
    open->InsertFunction(L"Power", power, -1);
    CSLibrary* incoming = Model(0, 0, 0); // X / Television / T1
    CLibraryKeyData other = power;
    other.m_data = L"42";
    // The incoming T1 has a Power with other data and a Mute that the open T1 lacks.
    incoming->InsertFunction(L"Power", other, -1);
    other.m_name = L"Mute";
    other.m_id = 0;
    incoming->InsertFunction(L"Mute", other, -1);

    ClickBox(incoming->m_item);
    Tool(ID_IMPEXP_IMPORT);
    ASSERT_EQ(Open().m_models.size(), 1u);
    open = Open().m_models[0].get();
    // The existing model keeps its settings and its own Power; only Mute is added.
    EXPECT_EQ(open->m_port, 1234);
    ASSERT_NE(open->FindFunction(L"Mute"), nullptr);
    EXPECT_EQ(open->FindFunction(L"Power")->m_data, L"41");
    const std::string once = OpenText();
    // A second import of the same model adds nothing.
    Tool(ID_IMPEXP_IMPORT);
    EXPECT_EQ(OpenText(), once);
}
