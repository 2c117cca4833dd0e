#include "GuiTestSupport.h"
#include "TreeTestSupport.h"

#include "app/DialogNewModel.h"
#include "app/WxTreeSink.h"
#include "library/SLibraryManager.h"
#include "library/TreeImages.h"
#include "resources/ResourceIds.h"

#include <wx/testing.h>
#include <wx/textctrl.h>

namespace
{
// A main frame showing brand A {Television: M1, M2; Projector: M3} and brand B
// {Television: "M1"; Monitor: M4} in the Library Explorer.
class LibraryExplorer : public testing::Test
{
public:
    void SetUp() override
    {
        m_frame = OpenMainFrame();
        ASSERT_NE(m_frame, nullptr);
        auto* library = new CSLibraryManager(m_frame);
        library->m_name = L"Home_IP.lib";
        library->CreateModel(L"A", L"Television", L"M1");
        library->CreateModel(L"A", L"Television", L"M2");
        library->CreateModel(L"A", L"Projector", L"M3");
        library->CreateModel(L"B", L"Television", L"M5")->m_name = L"M1";
        library->CreateModel(L"B", L"Monitor", L"M4");
        Open(library);
    }
    void TearDown() override { CloseMainFrame(m_frame); }

    void Open(CSLibraryManager* library)
    {
        delete m_frame->m_pLibrary;
        m_frame->m_pLibrary = library;
        View().m_pLibrary = library;
        View().RefreshTree(false);
        Settle();
    }

    CDataBaseView& View() { return m_frame->m_wndLibraryExplorer; }
    CDragDropTreeCtrl& Tree() { return View().m_wndTree; }
    CSLibraryManager& Library() { return *m_frame->m_pLibrary; }
    CSLibraryBrand* Brand(std::size_t i) { return Library().m_brands[i].get(); }
    CSLibrary* Model(std::size_t brand, std::size_t entry, std::size_t index)
    {
        return Library().m_brands[brand]->m_entries[entry]->m_models[index];
    }
    wxTreeItemId Item(TreeItemHandle handle) { return ToTreeItem(handle); }
    void Click(TreeItemHandle handle) { ClickAt(Tree(), LabelPoint(Tree(), Item(handle))); }
    void Tool(int id)
    {
        wxCommandEvent command(wxEVT_TOOL, id);
        command.SetEventObject(&View().m_wndToolBar);
        View().m_wndToolBar.ProcessWindowEvent(command);
        Settle();
    }
    std::string Text() { return Library().WriteJsonText(L"", true, false); }

    CTempProgramFolder m_folder;
    CMainFrame* m_frame = nullptr;
};
} // namespace

TEST_F(LibraryExplorer, TreeShowsTheLibraryAndSelectingSetsTheFocus)
{
    const wxTreeItemId root = Tree().GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(Tree().GetItemText(root), wxT("Home_IP"));
    EXPECT_EQ(Tree().GetItemImage(root), IMAGE_LIBRARY);
    EXPECT_EQ(Tree().GetItemImage(Item(Brand(0)->m_item)), IMAGE_BRAND);
    EXPECT_EQ(Tree().GetItemImage(Item(Model(0, 0, 0)->m_item)), IMAGE_MODEL);

    // A model: focus, current model and caption follow; the caret shows bold.
    Click(Model(1, 0, 0)->m_item);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_MODEL);
    EXPECT_EQ(m_frame->m_pCurrentModel, Model(1, 0, 0));
    EXPECT_EQ(Library().m_pSelected, Model(1, 0, 0));
    EXPECT_EQ(m_frame->CaptionLine(), wxT("B / Television / M1"));
    EXPECT_TRUE(Tree().IsBold(Item(Model(1, 0, 0)->m_item)));

    // A brand or a device type leaves the current model.
    Click(Brand(0)->m_item);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_BRAND);
    EXPECT_EQ(m_frame->m_pCurrentModel, Model(1, 0, 0));
    EXPECT_EQ(Library().m_pSelected, Brand(0));
    EXPECT_TRUE(Tree().IsBold(Item(Brand(0)->m_item)));
    EXPECT_FALSE(Tree().IsBold(Item(Model(1, 0, 0)->m_item)));
    Click(Brand(0)->m_entries[1]->m_item);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_DEVICE_TYPE);
    EXPECT_EQ(Library().m_selectedKind, OBJECT_DEVICE_TYPE);

    // The root clears the library's selection and leaves the focus.
    Click(ToHandle(root));
    EXPECT_EQ(Library().m_pSelected, nullptr);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_DEVICE_TYPE);
}

TEST_F(LibraryExplorer, ExpandStatesFollowTheButtonsAndAreSavedWithTheLibrary)
{
    const wxTreeItemId a = Item(Brand(0)->m_item);
    ClickAt(Tree(), HitPoint(Tree(), a, wxTREE_HITTEST_ONITEMBUTTON));
    Settle();
    EXPECT_FALSE(Tree().IsExpanded(a));
    EXPECT_FALSE(Brand(0)->m_expand);
    EXPECT_NE(Text().find("\"expand\" : false"), std::string::npos);
    // Expanding from code records nothing.
    Tree().Expand(a);
    EXPECT_FALSE(Brand(0)->m_expand);

    Tool(ID_LIBEXP_COLLAPSE_ALL);
    EXPECT_EQ(Text().find("\"expand\" : true"), std::string::npos);
    EXPECT_FALSE(Tree().IsExpanded(Item(Brand(1)->m_item)));
    Tool(ID_LIBEXP_EXPAND_ALL);
    EXPECT_EQ(Text().find("\"expand\" : false"), std::string::npos);
    EXPECT_TRUE(Tree().IsExpanded(Item(Brand(0)->m_item)));
    EXPECT_TRUE(Tree().IsExpanded(Item(Brand(1)->m_entries[1]->m_item)));
}

TEST_F(LibraryExplorer, KeysAndDragAndDropChangeNothing)
{
    Click(Model(0, 0, 1)->m_item);
    const std::string before = Text();
    for (int key : {WXK_DELETE, WXK_INSERT, WXK_UP, WXK_DOWN})
        SendKey(Tree(), wxEVT_CHAR_HOOK, key);
    const wxPoint from = LabelPoint(Tree(), Item(Model(0, 0, 1)->m_item));
    SendMouse(Tree(), wxEVT_LEFT_DOWN, from, false, false, true);
    SendMouse(Tree(), wxEVT_MOTION, from + wxPoint(0, 30), false, false, true);
    ASSERT_EQ(Tree().m_bDragging, 1);
    const wxPoint to = LabelPoint(Tree(), Item(Brand(1)->m_entries[1]->m_item));
    SendMouse(Tree(), wxEVT_MOTION, to, false, false, true);
    SendMouse(Tree(), wxEVT_LEFT_UP, to);
    Settle();
    EXPECT_EQ(Tree().m_bDragging, 0);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(m_frame->m_pCurrentModel, Model(0, 0, 1));
    EXPECT_EQ(Tree().GetSelectedItems(), std::vector<wxTreeItemId>{Item(Model(0, 0, 1)->m_item)});
}

TEST_F(LibraryExplorer, BackspaceAfterANavigationKeyDeletesTheHighlightedModel)
{
    Click(Model(0, 0, 0)->m_item); // M1 under A / Television
    Tree().SetFocus();
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == &Tree(); }));
    PressKey(Tree(), WXK_END);
    wxArrayTreeItemIds highlighted;
    ASSERT_EQ(Tree().GetSelections(highlighted), 1u);
    EXPECT_EQ(highlighted[0], Item(Model(0, 0, 0)->m_item));

    PressKey(Tree(), WXK_BACK);
    Settle();
    ASSERT_EQ(Brand(0)->m_entries[0]->m_models.size(), 1u);
    EXPECT_EQ(Model(0, 0, 0)->m_name, L"M2");
    EXPECT_EQ(Brand(1)->m_entries[1]->m_models.size(), 1u); // M4, the last node, stays
}

TEST_F(LibraryExplorer, LabelEditorIsLimitedAndMarksTheInPlaceEdit)
{
    Click(Brand(1)->m_item);
    SendMouse(Tree(), wxEVT_RIGHT_DOWN, LabelPoint(Tree(), Item(Brand(1)->m_item)));
    wxTextCtrl* editor = Tree().GetEditControl();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    editor->ChangeValue(wxString());
    for (int i = 0; i < 70; ++i)
        editor->AppendText(wxT("x"));
    EXPECT_EQ(editor->GetValue().length(), 64u);
    Tree().EndEditLabel(Item(Brand(1)->m_item), true);
    Settle();
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 0);
    EXPECT_EQ(Brand(1)->m_name, L"B");
    EXPECT_EQ(Tree().GetItemText(Item(Brand(1)->m_item)), wxT("B"));
}

TEST_F(LibraryExplorer, CopyingAModelTakesItsBrandTypeAndItAlone)
{
    Click(Model(0, 0, 1)->m_item);
    EXPECT_EQ(View().CopySelectedNode(OBJECT_BRAND), nullptr); // not the focus kind
    const std::unique_ptr<CUndoRecord> record = View().CopySelectedNode(OBJECT_MODEL);
    ASSERT_NE(record, nullptr);
    const CSLibraryManager* fragment = record->Fragment();
    ASSERT_NE(fragment, nullptr);
    ASSERT_EQ(fragment->m_models.size(), 1u);
    EXPECT_EQ(fragment->m_models[0]->m_name, L"M2");
    EXPECT_EQ(fragment->m_brands[0]->m_name, L"A");
    EXPECT_EQ(fragment->m_types[0]->m_name, L"Television");
    // No mark is left in the open library.
    for (const auto& model : Library().m_models)
        EXPECT_EQ(model->m_checked, 0);
    for (const auto& brand : Library().m_brands)
        EXPECT_EQ(brand->m_checked, 0);

    // A device type under A: only A's models of that type.
    Click(Brand(0)->m_entries[0]->m_item);
    const std::unique_ptr<CUndoRecord> type = View().CopySelectedNode(OBJECT_DEVICE_TYPE);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Fragment()->m_models.size(), 2u);
    EXPECT_EQ(type->Fragment()->m_brands.size(), 1u);
}

TEST_F(LibraryExplorer, RefreshFindsFirstVisibleNodeAndSelectionByPath)
{
    auto* big = new CSLibraryManager(m_frame);
    big->m_name = L"Big_IP.lib";
    for (int b = 0; b < 40; ++b)
        big->CreateModel(L"Brand " + std::to_wstring(100 + b), L"Television", L"Model " + std::to_wstring(b));
    Open(big);
    // The device type Television is shared by every brand; select it under brand 120.
    CSLibraryBrand* chosen = Brand(20);
    Tree().ScrollTo(Item(chosen->m_entries[0]->m_item));
    Settle();
    Click(chosen->m_entries[0]->m_item);
    ASSERT_EQ(Library().m_selectedKind, OBJECT_DEVICE_TYPE);
    CWxTreeSink sink(Tree());
    const CLibraryNodePath firstBefore = NodePath(sink, ToHandle(Tree().GetFirstVisibleItem()));
    ASSERT_NE(firstBefore.kind, OBJECT_NONE);

    // A record replaces every object: the old ones are gone, the selection still names one.
    void* stale = Library().m_pSelected;
    std::unique_ptr<CSLibraryManager> copy = Library().Clone();
    Library().CopyFrom(copy.get());
    Library().m_pSelected = stale;
    Library().m_selectedKind = OBJECT_DEVICE_TYPE;
    View().RefreshTree(true);
    Settle();

    EXPECT_EQ(NodePath(sink, ToHandle(Tree().GetFirstVisibleItem())), firstBefore);
    EXPECT_EQ(Library().m_pSelected, Library().m_types[0].get());
    const std::vector<wxTreeItemId> selected = Tree().GetSelectedItems();
    ASSERT_EQ(selected.size(), 1u);
    // The re-selected device type stays under the brand it was selected under.
    EXPECT_EQ(Tree().GetItemText(Tree().GetItemParent(selected[0])), wxT("Brand 120"));
    EXPECT_EQ(Tree().GetCaret(), selected[0]);
}

TEST_F(LibraryExplorer, ClicksAfterARebuildReachNoDeletedItem)
{
    // A press on one of two selected items leaves a pending item; the tree is rebuilt before the release.
    Click(Brand(0)->m_item);
    ClickAt(Tree(), LabelPoint(Tree(), Item(Brand(1)->m_item)), true);
    SendMouse(Tree(), wxEVT_LEFT_DOWN, LabelPoint(Tree(), Item(Brand(1)->m_item)), false, false, true);
    View().RefreshTree(true);
    EXPECT_FALSE(Tree().m_pendingItem.IsOk());
    SendMouse(Tree(), wxEVT_LEFT_UP, wxPoint(5, 5));

    // A current item from before a rebuild that selects nothing is not reported again.
    Click(Model(0, 0, 0)->m_item);
    Library().m_pSelected = nullptr;
    Library().m_selectedKind = OBJECT_NONE;
    View().RefreshTree(true);
    EXPECT_FALSE(Tree().m_currentItem.IsOk());
    ClickAt(Tree(), HitPoint(Tree(), Item(Brand(1)->m_item), wxTREE_HITTEST_ONITEMBUTTON));
    Settle();
    EXPECT_EQ(Library().m_pSelected, nullptr);
    EXPECT_FALSE(Brand(1)->m_expand);
}

namespace
{
// The New Model dialog opens on brand and type (unless they are empty); OK with name, or Cancel when it is empty.
class CExpectNewModel : public wxExpectModalBase<CDialogNewModel, CExpectNewModel>
{
public:
    CExpectNewModel(std::wstring brand, std::wstring type, std::wstring name)
        : m_brand(std::move(brand)), m_type(std::move(type)), m_name(std::move(name))
    {
    }

protected:
    int OnInvoked(CDialogNewModel* dialog) const override
    {
        if (!m_brand.empty())
        {
            EXPECT_EQ(dialog->m_wndBrand.GetValue().ToStdWstring(), m_brand);
            EXPECT_EQ(dialog->m_wndType.GetValue().ToStdWstring(), m_type);
        }
        if (m_name.empty())
            return wxID_CANCEL;
        dialog->m_wndModelName.ChangeValue(m_name);
        return dialog->AcceptTexts() ? wxID_OK : wxID_CANCEL;
    }

private:
    std::wstring m_brand, m_type, m_name;
};

// Opens the label editor on the node of handle, types text and ends the edit.
void TypeNewName(LibraryExplorer& test, TreeItemHandle handle, const wxString& text)
{
    test.Click(handle);
    SendMouse(test.Tree(), wxEVT_RIGHT_DOWN, LabelPoint(test.Tree(), test.Item(handle)));
    wxTextCtrl* editor = test.Tree().GetEditControl();
    ASSERT_NE(editor, nullptr);
    editor->ChangeValue(text);
    test.Tree().EndEditLabel(test.Item(handle), false);
}
} // namespace

TEST_F(LibraryExplorer, RenamesMakeUniqueFilteredNamesAfterTheEditorClosed)
{
    // Typed text is filtered; the record runs once the editor has closed.
    TypeNewName(*this, Brand(1)->m_item, wxT(" \"X\\Y"));
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 0);
    EXPECT_EQ(Brand(1)->m_name, L"B");
    Settle();
    EXPECT_EQ(Brand(1)->m_name, L"XY");
    EXPECT_EQ(Tree().GetItemText(Item(Brand(1)->m_item)), wxT("XY"));

    // A taken name gets "_copy" and a number.
    TypeNewName(*this, Brand(1)->m_item, wxT("A"));
    Settle();
    EXPECT_EQ(Brand(1)->m_name, L"A_copy01");
    TypeNewName(*this, Model(1, 0, 0)->m_item, wxT("M2"));
    Settle();
    EXPECT_EQ(Model(1, 0, 0)->m_name, L"M2_copy01");
    EXPECT_EQ(m_frame->CaptionLine(), wxT("A_copy01 / Television / M2_copy01"));
    // A device type takes the type ID of its new name.
    TypeNewName(*this, Brand(1)->m_entries[1]->m_item, wxT("Cable Box"));
    Settle();
    CSLibraryType* renamed = Brand(1)->m_types[1];
    EXPECT_EQ(renamed->m_name, L"Cable Box");
    EXPECT_EQ(renamed->m_typeId, 32);
    const std::size_t records = m_frame->m_undoManager.m_undoList.size();
    EXPECT_EQ(records, 4u);

    // Blanks and quotes only, the same name, the root: no record.
    TypeNewName(*this, Brand(0)->m_item, wxT("  \"\\"));
    Settle();
    TypeNewName(*this, Brand(0)->m_item, wxT("A"));
    Settle();
    TypeNewName(*this, ToHandle(Tree().GetRootItem()), wxT("Other"));
    Settle();
    EXPECT_EQ(m_frame->m_undoManager.m_undoList.size(), records);
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), wxT("Home_IP"));

    // Every rename is undone and redone.
    for (int i = 0; i < 4; ++i)
        m_frame->OnItemUndo();
    EXPECT_EQ(Brand(1)->m_name, L"B");
    EXPECT_EQ(Model(1, 0, 0)->m_name, L"M1");
    EXPECT_EQ(Brand(1)->m_types[1]->m_name, L"Monitor");
    for (int i = 0; i < 4; ++i)
        m_frame->OnItemRedo();
    EXPECT_EQ(Brand(1)->m_name, L"A_copy01");
    EXPECT_EQ(Brand(1)->m_types[1]->m_name, L"Cable Box");
    EXPECT_EQ(Tree().GetItemText(Item(Model(1, 0, 0)->m_item)), wxT("M2_copy01"));
}

TEST_F(LibraryExplorer, ATypeSelectedUnderARenamedBrandStaysUnderItThroughUndoAndRedo)
{
    // The brand of the selected node's parent item, as the tree shows it.
    const auto selectedUnder = [this] {
        const std::vector<wxTreeItemId> selection = Tree().GetSelectedItems();
        return selection.size() == 1 ? Tree().GetItemText(Tree().GetItemParent(selection[0])) : wxString();
    };
    TypeNewName(*this, Brand(0)->m_item, wxT("Z"));
    Settle();
    ASSERT_EQ(Brand(0)->m_name, L"Z");
    Click(Brand(0)->m_entries[0]->m_item); // Television under Z, a type that B lists too
    ASSERT_EQ(m_frame->m_focusContext, OBJECT_DEVICE_TYPE);

    m_frame->OnItemUndo();
    ASSERT_EQ(Brand(0)->m_name, L"A");
    EXPECT_EQ(selectedUnder(), wxT("A"));
    m_frame->OnItemRedo();
    EXPECT_EQ(selectedUnder(), wxT("Z"));
    m_frame->OnItemCopy();
    ASSERT_NE(m_frame->m_pClipboard, nullptr);
    ASSERT_EQ(m_frame->m_pClipboard->Fragment()->m_brands.size(), 1u);
    EXPECT_EQ(m_frame->m_pClipboard->Fragment()->m_brands[0]->m_name, L"Z");
    EXPECT_EQ(m_frame->m_pClipboard->Fragment()->m_models.size(), 2u);

    // The explorer's Delete takes the type from the brand it was selected under.
    m_frame->OnItemUndo();
    Tool(ID_LIBEXP_DELETE);
    ASSERT_EQ(Brand(0)->m_types.size(), 1u);
    EXPECT_EQ(Brand(0)->m_types[0]->m_name, L"Projector");
    ASSERT_EQ(Brand(1)->m_types.size(), 2u);
    EXPECT_EQ(Brand(1)->m_types[0]->m_name, L"Television");
}

TEST_F(LibraryExplorer, TheRibbonsUndoCommitsAnOpenLabelEditorAsAStepOfItsOwnFirst)
{
    TypeNewName(*this, Brand(1)->m_item, wxT("X"));
    Settle();
    ASSERT_EQ(Brand(1)->m_name, L"X");

    // The ribbon takes no focus: the label editor is open, with typed text, when Undo runs.
    Click(Brand(0)->m_item);
    SendMouse(Tree(), wxEVT_RIGHT_DOWN, LabelPoint(Tree(), Item(Brand(0)->m_item)));
    wxTextCtrl* editor = Tree().GetEditControl();
    ASSERT_NE(editor, nullptr);
    editor->ChangeValue(wxT("Q"));
    ClickRibbonButton(m_frame, ID_ITEM_UNDO);
    Settle();
    EXPECT_EQ(Tree().GetEditControl(), nullptr);
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 0);
    EXPECT_EQ(Brand(0)->m_name, L"A");
    EXPECT_EQ(Brand(1)->m_name, L"X");
    EXPECT_EQ(m_frame->m_undoManager.m_undoList.size(), 1u);
    ASSERT_EQ(m_frame->m_undoManager.m_redoList.size(), 1u);

    ClickRibbonButton(m_frame, ID_ITEM_UNDO);
    ClickRibbonButton(m_frame, ID_ITEM_REDO);
    ClickRibbonButton(m_frame, ID_ITEM_REDO);
    Settle();
    EXPECT_EQ(Brand(0)->m_name, L"Q");
    EXPECT_EQ(Brand(1)->m_name, L"X");
}

TEST_F(LibraryExplorer, DeletingAModelOrATypeTouchesOnlyItsOwnBrand)
{
    const std::string before = Text();
    // Television under A goes with its models; Television under B and Projector stay.
    Click(Brand(0)->m_entries[0]->m_item);
    EXPECT_FALSE(View().DeleteSelectedNode(OBJECT_MODEL)); // not the focus kind
    ASSERT_TRUE(View().DeleteSelectedNode(OBJECT_DEVICE_TYPE));
    ASSERT_EQ(Brand(0)->m_types.size(), 1u);
    EXPECT_EQ(Brand(0)->m_types[0]->m_name, L"Projector");
    ASSERT_EQ(Brand(1)->m_types.size(), 2u);
    EXPECT_EQ(Brand(1)->m_types[0]->m_name, L"Television");
    EXPECT_EQ(Library().m_models.size(), 3u);

    // "M1" under B, after an undo has brought back another "M1" under A.
    m_frame->OnItemUndo();
    Click(Model(1, 0, 0)->m_item);
    ASSERT_TRUE(View().DeleteSelectedNode(OBJECT_MODEL));
    ASSERT_EQ(Brand(1)->m_types.size(), 1u);
    EXPECT_EQ(Brand(1)->m_types[0]->m_name, L"Monitor");
    EXPECT_EQ(Model(0, 0, 0)->m_name, L"M1");
    EXPECT_EQ(m_frame->m_pCurrentModel, nullptr);

    Click(Brand(1)->m_item);
    ASSERT_TRUE(View().DeleteSelectedNode(OBJECT_BRAND));
    EXPECT_EQ(Library().m_brands.size(), 1u);

    m_frame->OnItemUndo();
    m_frame->OnItemUndo();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Tree().GetCount(), 1u + 2 + 4 + 5);
    m_frame->OnItemRedo();
    m_frame->OnItemRedo();
    EXPECT_EQ(Library().m_brands.size(), 1u);
    EXPECT_EQ(Library().m_models.size(), 3u);
}

TEST_F(LibraryExplorer, CopiedModelPastesUnderANewNameAndUndoes)
{
    Click(Model(0, 0, 1)->m_item);
    m_frame->OnItemCopy();
    ASSERT_NE(m_frame->m_pClipboard, nullptr);
    m_frame->OnItemPaste();
    ASSERT_EQ(Brand(0)->m_entries[0]->m_models.size(), 3u);
    EXPECT_EQ(Model(0, 0, 2)->m_name, L"M2_copy01");
    // A library-wide record leaves no focus: paste again from a selected node.
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_NONE);
    Click(Model(0, 0, 0)->m_item);
    m_frame->OnItemPaste();
    ASSERT_EQ(Brand(0)->m_entries[0]->m_models.size(), 4u);
    EXPECT_EQ(Model(0, 0, 3)->m_name, L"M2_copy02");
    EXPECT_EQ(Library().m_brands.size(), 2u);
    EXPECT_FALSE(View().PasteNode(nullptr));

    // A brand pasted into its own library joins itself: each model comes again under a new name.
    Click(Brand(1)->m_item);
    m_frame->OnItemCopy();
    m_frame->OnItemPaste();
    EXPECT_EQ(Library().m_brands.size(), 2u);
    EXPECT_EQ(Brand(1)->m_entries[1]->m_models.size(), 2u);

    m_frame->OnItemUndo();
    m_frame->OnItemUndo();
    EXPECT_EQ(Brand(0)->m_entries[0]->m_models.size(), 3u);
    m_frame->OnItemUndo();
    EXPECT_EQ(Brand(0)->m_entries[0]->m_models.size(), 2u);
    EXPECT_EQ(Brand(1)->m_entries[1]->m_models.size(), 1u);
    m_frame->OnItemRedo();
    EXPECT_EQ(Model(0, 0, 2)->m_name, L"M2_copy01");
}

TEST_F(LibraryExplorer, NewModelComesFromTheDialogInOneRecord)
{
    Click(Model(1, 1, 0)->m_item); // M4 of B / Monitor: the dialog opens on them
    ASSERT_EQ(m_frame->m_pCurrentModel, Model(1, 1, 0));
    wxTEST_DIALOG(Tool(ID_LIBEXP_NEW_MODEL), CExpectNewModel(L"B", L"Monitor", L"M9"));
    ASSERT_EQ(Brand(1)->m_entries[1]->m_models.size(), 2u);
    EXPECT_EQ(Model(1, 1, 1)->m_name, L"M9");
    EXPECT_NE(Model(1, 1, 1)->m_item, 0u);
    EXPECT_EQ(m_frame->m_undoManager.m_undoList.size(), 1u);

    // A cancelled dialog adds nothing.
    wxTEST_DIALOG(Tool(ID_LIBEXP_NEW_MODEL), CExpectNewModel(L"", L"", L""));
    EXPECT_EQ(m_frame->m_undoManager.m_undoList.size(), 1u);
    m_frame->OnItemUndo();
    EXPECT_EQ(Brand(1)->m_entries[1]->m_models.size(), 1u);
    m_frame->OnItemRedo();
    EXPECT_EQ(Model(1, 1, 1)->m_name, L"M9");
}
