#include "FunctionListSupport.h"
#include "ModalExpectations.h"

#include "app/MainFrame.h"

#include <wx/uiaction.h>

namespace
{
using Texts = std::vector<std::wstring>;
} // namespace

class FunctionEditTest : public FunctionListFixture
{
protected:
    // Double-clicks a cell and waits for its editor.
    template <typename Editor>
    Editor* Open(int row, int column)
    {
        DoubleClickCell(row, column);
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() != nullptr; }));
        return dynamic_cast<Editor*>(m_list->OpenEditor());
    }

    void Type(CMyEditBox* box, const wxString& text, int key = WXK_RETURN)
    {
        ASSERT_NE(box, nullptr);
        box->SetValue(text);
        TypeKey(box, key);
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
        Settle();
    }

    void Choose(CMyCombobox* combo, const wxString& item)
    {
        ASSERT_NE(combo, nullptr);
        const int index = combo->FindString(item, true);
        ASSERT_NE(index, wxNOT_FOUND) << item;
        combo->SetSelection(index);
        ClickControl(*combo, wxEVT_COMBOBOX);
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
        Settle();
    }

    void Undo()
    {
        m_frame->m_undoManager.Undo();
        Settle();
    }

    void Redo()
    {
        m_frame->m_undoManager.Redo();
        Settle();
    }

    // A click elsewhere: a drop-down list closes, and the list takes the focus.
    void ClickAway()
    {
        if (auto* combo = dynamic_cast<CMyCombobox*>(m_list->OpenEditor()))
        {
            combo->Dismiss();
            Settle();
        }
        Shown()->RowArea()->SetFocus();
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
        Settle();
    }
};

TEST_F(FunctionEditTest, AnEditBoxOpensOverTheCellAndEscLeavesEverything)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0)});
    Select(model);
    CMyEditBox* box = Open<CMyEditBox>(1, 2);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), Shown()->RowArea());
    EXPECT_EQ(box->GetValue(), wxT("B"));
    EXPECT_EQ(box->GetStringSelection(), wxT("B"));
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_FUNCTION);
    EXPECT_EQ(Current(model), L"B");
    EXPECT_EQ(m_list->m_nEditPage, 0);
    // Over the cell: a click at its centre hits row 1, column 2.
    int flags = 0;
    EXPECT_EQ(Shown()->HitTest(box->GetRect().GetPosition() + wxPoint(3, 3), flags), 1);
    EXPECT_GE(box->GetPosition().x, Shown()->GetColumnWidth(0) + Shown()->GetColumnWidth(1) - 1);

    Type(box, wxT("Changed"), WXK_ESCAPE);
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 0);
    EXPECT_EQ(Column(2), (Texts{L"A", L"B"}));
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(FunctionEditTest, EveryEditorLiesWithinItsRow)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0)});
    Select(model);
    // The action, the name, the data and the parameter count.
    for (const int column : {1, 2, 3, 4})
    {
        SCOPED_TRACE(column);
        CListCellEditor* editor = Open<CListCellEditor>(0, column);
        ASSERT_NE(editor, nullptr);
        wxRect cell;
        ASSERT_TRUE(Shown()->GetSubItemRect(0, column, cell));
        cell.Offset(-Shown()->RowArea()->GetPosition());
        const wxRect rect = editor->Window().GetRect();
        EXPECT_GE(rect.y, cell.y);
        EXPECT_LE(rect.GetBottom(), cell.GetBottom());
        ClickAway();
    }
}

TEST_F(FunctionEditTest, AChoiceClickedInTheOpenListCommits)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0)});
    Select(model);
    // A window with room for the rows; the mouse goes through the display server.
    m_frame->SetSize(1920, 1080);
    ASSERT_TRUE(WaitFor([this] { return m_frame->GetSize() == wxSize(1920, 1080); }));
    Settle();
    wxRect cell;
    ASSERT_TRUE(Shown()->GetSubItemRect(0, 4, cell));
    wxUIActionSimulator mouse;
    mouse.MouseMove(Shown()->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2));
    Settle();
    mouse.MouseDblClick();
    ASSERT_TRUE(WaitFor([this] { return m_list->OpenEditor() != nullptr; }));
    auto* combo = dynamic_cast<CMyCombobox*>(m_list->OpenEditor());
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(WaitFor([combo] { return combo->IsPopupShown(); }));
    // "2", the third of the five counts.
    const wxRect items = combo->GetPopupControl()->GetControl()->GetScreenRect();
    mouse.MouseMove(wxPoint(items.x + items.width / 2, items.y + items.height * 5 / 10));
    Settle();
    mouse.MouseClick();
    EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
    Settle();
    EXPECT_EQ(model->FindFunction(L"A")->m_paramCount, 2);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(FunctionEditTest, EachTextColumnCommitsOneRecordThatUndoes)
{
    struct Case
    {
        int column;
        const wxChar* typed;
        std::wstring CLibraryKeyData::*field;
        std::wstring before, after;
    };
    const Case cases[] = {
        {2, wxT("Renamed"), &CLibraryKeyData::m_name, L"F", L"Renamed"},
        {3, wxT("0a,FF,"), &CLibraryKeyData::m_data, L"41,42", L"0a,FF"},
        {6, wxT("  about\t"), &CLibraryKeyData::m_description, L"", L"about"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.column);
        CLibraryKeyData f = Function(L"F", 0);
        CSLibrary* model = AddModel(L"M" + std::to_wstring(c.column), 0, 0, {f});
        model->m_dataFormat = L"HEX";
        model->m_functions.back().m_orig = 1;
        Select(model);
        const size_t before = UndoCount();
        Type(Open<CMyEditBox>(0, c.column), c.typed);
        ASSERT_EQ(UndoCount(), before + 1);
        const CLibraryKeyData& edited = model->m_functions.back();
        EXPECT_EQ(edited.*c.field, c.after);
        EXPECT_EQ(edited.m_orig, 0);
        // The renamed function stays the current one.
        EXPECT_EQ(Current(model), model->m_functions.back().m_name);
        EXPECT_EQ(Column(c.column).front(), c.after);

        Undo();
        EXPECT_EQ(model->m_functions.back().*c.field, c.before);
        Redo();
        EXPECT_EQ(model->m_functions.back().*c.field, c.after);
    }
}

TEST_F(FunctionEditTest, UnchangedOrRefusedTextsMakeNoRecord)
{
    CLibraryKeyData marked = Function(L"Mark", 0, L"%c,01");
    marked.m_description = L"same";
    CSLibrary* model = AddModel(L"M", 0, 0, {marked, Function(L"Other", 0)});
    Select(model);
    const int row = RowOf(L"Mark");

    struct Case
    {
        const char* what;
        int column;
        const wxChar* typed;
    };
    const Case cases[] = {
        {"the same name", 2, wxT("Mark")},
        {"a name of blanks, tabs and quotes", 2, wxT(" \t\"\" ")},
        {"data shown as stored (@c reads back as two bytes)", 3, wxT("@c\\x01")},
        {"the same description", 6, wxT("same")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Type(Open<CMyEditBox>(row, c.column), c.typed);
        EXPECT_EQ(UndoCount(), 0u);
    }
    EXPECT_EQ(model->FindFunction(L"Mark")->m_data, L"%c,01");

    // Data that cannot be read: the message, no record, the stored data shown again.
    wxTEST_DIALOG(Type(Open<CMyEditBox>(row, 3), wxT("\\q")), ExpectMessage(wxT("Function Data has Wrong Format!")));
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(Column(3)[static_cast<std::size_t>(row)], L"@c\\x01");

    // The name of another function: the unique variant.
    Type(Open<CMyEditBox>(row, 2), wxT("Other"));
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_NE(model->FindFunction(L"Other_copy01"), nullptr);
    EXPECT_EQ(Current(model), L"Other_copy01");
}

TEST_F(FunctionEditTest, ComboEditorsPreselectExactlyAndCommitOnlyAChoice)
{
    CSLibrary* model = AddModel(L"M", 2, 12, {Function(L"In1", 101), Function(L"Mine", 2005), Function(L"Free", 2000)});
    Select(model);
    ClickTab(0);
    const int in1 = RowOf(L"In1");

    // "INPUT 1" must not preselect "INPUT 10".
    CMyCombobox* combo = Open<CMyCombobox>(in1, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    EXPECT_EQ(combo->GetString(0), wxT("CUSTOM"));
    EXPECT_NE(combo->FindString(wxT("INPUT 10"), true), wxNOT_FOUND);
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    // Closed without a choice: nothing changes.
    ClickAway();
    EXPECT_EQ(model->FindFunction(L"In1")->m_id, 101);
    EXPECT_EQ(UndoCount(), 0u);

    ClickTab(2);
    const int free = RowOf(L"Free");
    combo = Open<CMyCombobox>(free, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetSelection(), 0);
    ClickAway();

    // CUSTOM for ID 2005 gives 2000; the row shows an empty ID after the refill.
    Choose(Open<CMyCombobox>(RowOf(L"Mine"), 1), wxT("CUSTOM"));
    EXPECT_EQ(model->FindFunction(L"Mine")->m_id, 2000);
    EXPECT_EQ(Column(0)[static_cast<std::size_t>(RowOf(L"Mine"))], L"");
    EXPECT_EQ(UndoCount(), 1u);

    // A placeholder's name gives its ID; the list is refilled at once.
    Choose(Open<CMyCombobox>(RowOf(L"Free"), 1), wxT("MUTE ON <2>"));
    EXPECT_EQ(model->FindFunction(L"Free")->m_id, 2006);
    EXPECT_EQ(Column(1)[static_cast<std::size_t>(RowOf(L"Free"))], L"MUTE ON <2>");
    EXPECT_EQ(UndoCount(), 2u);

    // Parameter count: the current count is no change, another one is.
    combo = Open<CMyCombobox>(RowOf(L"Free"), 4);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetSelection(), 0);
    Choose(combo, wxT("None"));
    EXPECT_EQ(UndoCount(), 2u);
    Choose(Open<CMyCombobox>(RowOf(L"Free"), 4), wxT("2"));
    EXPECT_EQ(model->FindFunction(L"Free")->m_paramCount, 2);
    EXPECT_EQ(UndoCount(), 3u);
    Undo();
    EXPECT_EQ(model->FindFunction(L"Free")->m_paramCount, 0);
}

TEST_F(FunctionEditTest, APlaceholderGetsDefinedByItsParameterCountButKeepsItsAction)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {});
    m_frame->m_bShowStandard = true;
    Select(model);
    const int row = RowOf(L"POWER ON");
    ASSERT_GE(row, 0);
    Choose(Open<CMyCombobox>(row, 1), wxT("CUSTOM"));
    EXPECT_EQ(UndoCount(), 0u);
    Choose(Open<CMyCombobox>(row, 4), wxT("1"));
    const CLibraryKeyData* power = model->FindFunction(L"POWER ON");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->m_defined, 1);
    EXPECT_EQ(power->m_paramCount, 1);
    EXPECT_EQ(power->m_id, 1);
}

TEST_F(FunctionEditTest, KeysOfAnOpenEditorNeverReachTheFrame)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0)});
    Select(model);
    int frameKeys = 0;
    m_frame->Bind(wxEVT_CHAR_HOOK, [&frameKeys](wxKeyEvent& event) {
        ++frameKeys;
        event.Skip();
    });

    CMyEditBox* box = Open<CMyEditBox>(0, 2);
    ASSERT_NE(box, nullptr);
    for (int key : {WXK_DELETE, WXK_BACK})
        TypeKey(box, key);
    TypeKey(box, 'X', true);
    TypeKey(box, 'C', true);
    EXPECT_EQ(frameKeys, 0);
    // The frame's Delete finds the function under the editor protected.
    EXPECT_FALSE(m_list->DeleteSelectedFunction());
    EXPECT_NE(model->FindFunction(L"A"), nullptr);
    // Other keys still travel up.
    TypeKey(box, 'a');
    EXPECT_EQ(frameKeys, 1);
    Type(box, wxT("A"), WXK_ESCAPE);

    CMyCombobox* combo = Open<CMyCombobox>(0, 4);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    TypeKey(combo, WXK_DELETE);
    TypeKey(combo, 'X', true);
    EXPECT_EQ(frameKeys, 1);
    EXPECT_FALSE(m_list->DeleteSelectedFunction());
    TypeKey(combo, WXK_ESCAPE);
    EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 0);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(FunctionEditTest, AnEditorCommitsToItsFunctionWhateverTheRowsDid)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0), Function(L"C", 0)});
    Select(model);

    // The rows turn round under the editor.
    CMyEditBox* box = Open<CMyEditBox>(RowOf(L"B"), 6);
    m_list->OnHeaderItemClick(2);
    EXPECT_EQ(Column(2), (Texts{L"C", L"B", L"A"}));
    m_list->OnHeaderItemClick(2);
    Type(box, wxT("for B"));
    EXPECT_EQ(model->FindFunction(L"B")->m_description, L"for B");

    // A second editor takes the focus: the first commits to its own function.
    box = Open<CMyEditBox>(RowOf(L"A"), 6);
    ASSERT_NE(box, nullptr);
    box->SetValue(wxT("for A"));
    CMyEditBox* second = Open<CMyEditBox>(RowOf(L"C"), 6);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, box);
    EXPECT_TRUE(WaitFor([&] { return model->FindFunction(L"A")->m_description == L"for A"; }));
    EXPECT_EQ(model->FindFunction(L"C")->m_description, L"");
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    Type(second, wxT("for C"));
    EXPECT_EQ(model->FindFunction(L"C")->m_description, L"for C");
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 0);
    EXPECT_EQ(UndoCount(), 3u);

    // The function went away under the editor: nothing is committed elsewhere.
    box = Open<CMyEditBox>(RowOf(L"C"), 6);
    const std::size_t c = static_cast<std::size_t>(model->FindFunctionIndex(L"C"));
    model->m_functions[c].m_name = L"Gone";
    Type(box, wxT("lost"));
    EXPECT_EQ(UndoCount(), 3u);

    // Another model on view: the edit still goes to the model it was opened in.
    CSLibrary* other = AddModel(L"N", 0, 0, {Function(L"A", 0)});
    box = Open<CMyEditBox>(RowOf(L"A"), 6);
    Select(other);
    Type(box, wxT("still M"));
    EXPECT_EQ(model->FindFunction(L"A")->m_description, L"still M");
    EXPECT_EQ(other->FindFunction(L"A")->m_description, L"");
}

TEST_F(FunctionEditTest, TheRepeatColumnOpensFunctionProperties)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0)});
    m_frame->m_bShowStandard = true;
    Select(model);

    // A new name that another function has takes the unique variant.
    wxTEST_DIALOG(DoubleClickCell(RowOf(L"B"), 5), ExpectRepeatDialog([](CDialogRepeat& d) {
                      d.m_wndName.ChangeValue(wxT("A"));
                      return PressOK(d);
                  }));
    EXPECT_NE(model->FindFunction(L"A_copy01"), nullptr);
    EXPECT_EQ(Current(model), L"A_copy01");
    EXPECT_EQ(UndoCount(), 1u);

    // A placeholder edited there becomes a defined function, saved with the model.
    wxTEST_DIALOG(DoubleClickCell(RowOf(L"POWER OFF"), 5), ExpectRepeatDialog([](CDialogRepeat& d) {
                      d.m_wndData.SetValue(wxT("off"));
                      return PressOK(d);
                  }));
    const CLibraryKeyData* off = model->FindFunction(L"POWER OFF");
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->m_defined, 1);
    EXPECT_EQ(off->m_data, L"6F,66,66");
    EXPECT_EQ(off->m_id, 2);

    // Cancel changes nothing.
    wxTEST_DIALOG(DoubleClickCell(RowOf(L"A"), 5), ExpectRepeatDialog([](CDialogRepeat& d) {
                      d.m_wndData.SetValue(wxT("x"));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(UndoCount(), 2u);
}

TEST_F(FunctionEditTest, TheFrameClosesWithAnEditorOpen)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0)});
    Select(model);
    CMyEditBox* box = Open<CMyEditBox>(0, 6);
    ASSERT_NE(box, nullptr);
    box->SetValue(wxT("typed"));
    Close();
    EXPECT_EQ(m_frame, nullptr);
}
