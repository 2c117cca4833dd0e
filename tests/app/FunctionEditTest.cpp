/*
 * Exercises the function list's in-place editors: edit boxes for the name, data and description
 * columns, drop-down lists for the action and parameter count, and Function Properties on column
 * 5. Helpers either set an editor's value and send its key or choice event directly (Open, Type,
 * Choose), or go through the display server with wxUIActionSimulator (DoubleClickWithMouse,
 * DropDown, Press). Each helper waits until the list reports its editor opened or closed, then
 * settles queued events, because commits arrive through those events. Tests then check the changed
 * function, the undo records, undo and redo, and that an edit lands on the function it was opened
 * for.
 */
#include "../library/UndoTestSupport.h"
#include "FunctionListSupport.h"
#include "ModalExpectations.h"

#include "app/LibraryDialog.h"
#include "app/MainFrame.h"
#include "library/LibraryFile.h"
#include "platform/TextEncoding.h"
#include "resources/ResourceIds.h"

#include <wx/clipbrd.h>

#include <algorithm>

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
        // WaitFor's failure is non-fatal, and a wrong editor type casts to nullptr, so callers
        // assert the returned pointer themselves.
        DoubleClickCell(row, column);
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() != nullptr; }));
        return dynamic_cast<Editor*>(m_list->OpenEditor());
    }

    void Type(CMyEditBox* box, const wxString& text, int key = WXK_RETURN)
    {
        ASSERT_NE(box, nullptr);
        // SetValue replaces the text as typing would. Return then commits, and Escape discards.
        box->SetValue(text);
        TypeKey(box, key);
        // The editor closes on its key, and only then has the commit, or the discard, happened.
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
        Settle();
    }

    void Choose(CMyCombobox* combo, const wxString& item)
    {
        ASSERT_NE(combo, nullptr);
        // The second argument makes the search case-sensitive and exact.
        const int index = combo->FindString(item, true);
        ASSERT_NE(index, wxNOT_FOUND) << item;
        combo->SetSelection(index);
        // The choice event is what a user's pick sends. Setting the selection alone commits
        // nothing.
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

    // A real double click on a cell, through the display server; the editor it
    // opens, which then gets the keys typed. GTK takes a double click on the spot
    // of the last one, within twice the double-click time, for a triple click: a
    // test opens each editor on its own row.
    CListCellEditor* DoubleClickWithMouse(int row, int column)
    {
        // Room for the rows and the list.
        if (m_frame->GetSize() != wxSize(1920, 1080))
        {
            // The size is set only when it differs, so later calls skip the resize and its wait.
            m_frame->SetSize(1920, 1080);
            EXPECT_TRUE(WaitFor([this] { return m_frame->GetSize() == wxSize(1920, 1080); }));
            Settle();
        }
        Shown()->EnsureVisible(row);
        wxRect cell;
        EXPECT_TRUE(Shown()->GetSubItemRect(row, column, cell));
        wxUIActionSimulator mouse;
        // The simulator works in screen coordinates: the cell's centre, position plus half its
        // size, is converted from the list's client area.
        mouse.MouseMove(Shown()->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2));
        Settle();
        mouse.MouseDblClick();
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() != nullptr; }));
        return m_list->OpenEditor();
    }

    // Opens a drop-down editor with a real double click and waits for its open list.
    CMyCombobox* DropDown(int row, int column)
    {
        auto* combo = dynamic_cast<CMyCombobox*>(DoubleClickWithMouse(row, column));
        EXPECT_TRUE(combo != nullptr && WaitFor([combo] { return combo->IsPopupShown(); }));
        return combo;
    }

    // The item the open list highlights.
    static int Highlighted(CMyCombobox* combo)
    {
        // The popup's own list box holds the highlight that keys move, which is separate from the
        // combo box's committed selection.
        return dynamic_cast<wxVListBox&>(*combo->GetPopupControl()->GetControl()).GetSelection();
    }

    static void Press(int key, int modifiers = wxMOD_NONE)
    {
        // Unlike TypeKey, the character goes to whichever window has the keyboard focus, as a real
        // key would.
        wxUIActionSimulator().Char(key, modifiers);
        Settle();
    }

    // A click elsewhere: a drop-down list closes, and the list takes the focus.
    void ClickAway()
    {
        if (auto* combo = dynamic_cast<CMyCombobox*>(m_list->OpenEditor()))
        {
            // An open drop-down list is dismissed first, so only the focus change closes the
            // editor.
            combo->Dismiss();
            Settle();
        }
        // Moving the focus into the list's row area makes the editor lose it and close.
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
    // The editor opens with its whole text selected, so typing replaces it.
    EXPECT_EQ(box->GetStringSelection(), wxT("B"));
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_FUNCTION);
    EXPECT_EQ(Current(model), L"B");
    EXPECT_EQ(m_list->m_nEditPage, 0);
    // Over the cell: a click at its centre hits row 1, column 2.
    int flags = 0;
    // A point 3 pixels inside the box's top-left corner hits row 1. The next check puts its left
    // edge at column 2's start, the sum of columns 0 and 1, with one pixel of slack.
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
        // GetSubItemRect is in the list's coordinates and the editor is a child of the row area,
        // so the cell is shifted into the row area's coordinates before comparing.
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
    CMyCombobox* combo = DropDown(0, 4);
    ASSERT_NE(combo, nullptr);
    // "2", the third of the five counts.
    const wxRect items = combo->GetPopupControl()->GetControl()->GetScreenRect();
    wxUIActionSimulator mouse;
    // Half the list's height lies in the third of five equal items, which spans 40% to 60%.
    mouse.MouseMove(wxPoint(items.x + items.width / 2, items.y + items.height * 5 / 10));
    Settle();
    mouse.MouseClick();
    EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
    Settle();
    EXPECT_EQ(model->FindFunction(L"A")->m_paramCount, 2);
    // The click commits once: count 2, one record.
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(FunctionEditTest, KeysMoveTheHighlightOfTheOpenListAndEnterCommitsItOnce)
{
    CLibraryKeyData two = Function(L"Two", 0);
    two.m_paramCount = 2;
    CLibraryKeyData twoToo = two;
    twoToo.m_name = L"TwoToo";
    CSLibrary* model = AddModel(L"M", 0, 0,
                                {Function(L"A1", 0), Function(L"A2", 0), Function(L"A3", 0), Function(L"A4", 0),
                                 Function(L"N1", 0), Function(L"N2", 0), Function(L"N3", 0), two, twoToo});
    Select(model);
    struct Case
    {
        const char* what;
        const wchar_t* function;
        int column;
        std::vector<int> keys;
        int close;
        // The highlight before the close lies from first to last; negative ones count
        // from the end, -1 being the last item.
        int first, last;
    };
    const Case cases[] = {
        {"the action list opens at CUSTOM; Down", L"A1", 1, {WXK_DOWN}, WXK_RETURN, 1, 1},
        {"Page Down in the action list", L"A2", 1, {WXK_PAGEDOWN}, WXK_NUMPAD_ENTER, 2, -1},
        {"End, then Page Up in the action list", L"A3", 1, {WXK_END, WXK_PAGEUP}, WXK_RETURN, 1, -3},
        {"Esc after End in the action list", L"A4", 1, {WXK_END}, WXK_ESCAPE, -1, -1},
        {"Down from None", L"N1", 4, {WXK_DOWN}, WXK_RETURN, 1, 1},
        {"End, with keypad Enter", L"N2", 4, {WXK_END}, WXK_NUMPAD_ENTER, 4, 4},
        {"Esc after Down", L"N3", 4, {WXK_DOWN}, WXK_ESCAPE, 1, 1},
        {"Up from 2", L"Two", 4, {WXK_UP}, WXK_RETURN, 1, 1},
        {"Home from 2", L"TwoToo", 4, {WXK_HOME}, WXK_RETURN, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The function is copied before the edit, so Esc can be checked against its original
        // values.
        const CLibraryKeyData before = *model->FindFunction(c.function);
        const std::size_t records = UndoCount();
        CMyCombobox* combo = DropDown(RowOf(c.function), c.column);
        ASSERT_NE(combo, nullptr);
        const auto item = [combo](int index) {
            // Example: -1 with ten items gives 9, and -3 gives 7.
            return index < 0 ? static_cast<int>(combo->GetCount()) + index : index;
        };
        for (const int key : c.keys)
            Press(key);
        const int highlighted = Highlighted(combo);
        ASSERT_GE(highlighted, item(c.first));
        ASSERT_LE(highlighted, item(c.last));
        const std::wstring chosen = combo->m_items[static_cast<std::size_t>(highlighted)];
        // The action item's text names a function whose ID is the expected result. The parameter
        // count keeps the ID.
        const int chosenId = c.column == 1 ? model->FindFunction(chosen)->m_id : before.m_id;

        Press(c.close);
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
        Settle();
        const CLibraryKeyData* after = model->FindFunction(c.function);
        ASSERT_NE(after, nullptr);
        // Esc keeps the function as it was and adds no record.
        if (c.close == WXK_ESCAPE)
        {
            EXPECT_EQ(after->m_id, before.m_id);
            EXPECT_EQ(after->m_paramCount, before.m_paramCount);
            EXPECT_EQ(UndoCount(), records);
            continue;
        }
        EXPECT_EQ(after->m_id, chosenId);
        // A parameter-count item's index is the count itself: None is 0, so Up from 2 commits 1.
        EXPECT_EQ(after->m_paramCount, c.column == 4 ? highlighted : before.m_paramCount);
        EXPECT_EQ(UndoCount(), records + 1);
    }
}

TEST_F(FunctionEditTest, AChoiceEventCommitsOnceWithTheListOpenOrClosed)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"Open", 0), Function(L"Closed", 0)});
    Select(model);
    for (const bool closed : {false, true})
    {
        SCOPED_TRACE(closed ? "list closed" : "list open");
        const wchar_t* function = closed ? L"Closed" : L"Open";
        const std::size_t records = UndoCount();
        CMyCombobox* combo = DropDown(RowOf(function), 1);
        ASSERT_NE(combo, nullptr);
        // Down moves the highlight only. The later SetSelection and event make the choice, with
        // the list either open or already dismissed.
        Press(WXK_DOWN);
        if (closed)
            combo->Dismiss();
        const int chosenId = model->FindFunction(combo->m_items[2])->m_id;
        combo->SetSelection(2);
        ClickControl(*combo, wxEVT_COMBOBOX);
        // The list closes with the choice, while the whole box is there to measure it.
        EXPECT_FALSE(combo->IsPopupShown());
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
        Settle();
        EXPECT_EQ(model->FindFunction(function)->m_id, chosenId);
        EXPECT_EQ(UndoCount(), records + 1);
    }
}

TEST_F(FunctionEditTest, EachTextColumnCommitsOneRecordThatUndoes)
{
    struct Case
    {
        int column;
        const wxChar* typed;
        // A pointer to member lets one loop check the name, the data or the description.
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
        // Each case gets its own model, named after the column, so an earlier case's records and
        // rows do not interfere.
        CSLibrary* model = AddModel(L"M" + std::to_wstring(c.column), 0, 0, {f});
        model->m_dataFormat = L"HEX";
        // m_orig is set so the test can show an edit clears it.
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

TEST_F(FunctionEditTest, ARenamedFunctionStaysCurrentThroughUndoAndRedo)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0), Function(L"C", 0)});
    Select(model);
    Type(Open<CMyEditBox>(RowOf(L"B"), 2), wxT("Bee"));
    ASSERT_NE(model->FindFunction(L"Bee"), nullptr);
    Undo();
    // Undo brings back both the old name and the current function.
    EXPECT_EQ(Current(model), L"B");
    Redo();
    EXPECT_EQ(Current(model), L"Bee");

    // Copy, Paste and Delete act on it.
    m_frame->SendCommand(ID_ITEM_COPY);
    ASSERT_NE(m_frame->m_pClipboard, nullptr);
    m_frame->SendCommand(ID_ITEM_PASTE);
    Settle();
    EXPECT_EQ(model->FindFunctionIndex(L"Bee_copy01"), model->FindFunctionIndex(L"Bee") + 1);
    Undo();
    EXPECT_EQ(Current(model), L"Bee");
    m_frame->SendCommand(ID_ITEM_DELETE);
    Settle();
    EXPECT_EQ(model->FindFunction(L"Bee"), nullptr);
    EXPECT_NE(model->FindFunction(L"A"), nullptr);
    EXPECT_NE(model->FindFunction(L"C"), nullptr);
}

TEST_F(FunctionEditTest, AStandardNameGivenToAUserFunctionReadsBackAsSaved)
{
    // New Model makes a model without placeholders: no function holds a standard name.
    CSLibrary* model = Library().CreateModel(L"Brand", L"Television", L"TV");
    Select(model);
    wxWindow* add = m_frame->LibraryDialog().FindWindow(CLibraryDialog::IDC_ADD_FUNCTION);
    ASSERT_NE(add, nullptr);
    ClickControl(*add, wxEVT_BUTTON);
    // Both clicks are sent before one Settle, and they give New and then New_copy01, since the
    // name New is taken.
    ClickControl(*add, wxEVT_BUTTON);
    Settle();
    ASSERT_EQ(Column(2), (Texts{L"New", L"New_copy01"}));

    // In the cell and in Function Properties: the names a placeholder would hold.
    Type(Open<CMyEditBox>(RowOf(L"New"), 2), wxT("POWER ON"));
    wxTEST_DIALOG(DoubleClickCell(RowOf(L"New_copy01"), 5), ExpectRepeatDialog([](CDialogRepeat& d) {
                      d.m_wndName.ChangeValue(wxT("POWER OFF"));
                      return PressOK(d);
                  }));
    // A user function given a standard name is kept as the _copy01 variant with ID 0, whether it
    // is named in the cell or in Function Properties.
    ASSERT_EQ(Column(2), (Texts{L"POWER OFF_copy01", L"POWER ON_copy01"}));
    EXPECT_EQ(model->FindFunction(L"POWER ON_copy01")->m_id, 0);
    EXPECT_EQ(model->FindFunction(L"POWER OFF_copy01")->m_id, 0);

    // Save, open, save: the same text and the same functions.
    const std::wstring path = Utf8OrAnsiToWide(m_folder.File("round_IP.lib"));
    std::wstring error;
    ASSERT_TRUE(WriteLibraryFile(Library(), path, error));
    // The JSON text of the library is taken before reopening. The reopened file must produce the
    // same text and keep the function user-defined with ID 0.
    const std::string saved = Library().WriteJsonText(L"", true, false);
    std::unique_ptr<CSLibraryManager> opened;
    ASSERT_EQ(ReadLibraryFile(path, L"", nullptr, opened), LibraryReadResult::Ok);
    EXPECT_EQ(opened->WriteJsonText(L"", true, false), saved);
    ASSERT_EQ(opened->m_models.size(), 1u);
    const CLibraryKeyData* f = opened->m_models[0]->FindFunction(L"POWER ON_copy01");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_id, 0);
    EXPECT_EQ(f->m_defined, 1);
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
    // Tab 0 holds In1, whose ID 101 lies in page 0's range.
    ClickTab(0);
    const int in1 = RowOf(L"In1");

    // "INPUT 1" must not preselect "INPUT 10".
    CMyCombobox* combo = Open<CMyCombobox>(in1, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    EXPECT_EQ(combo->GetString(0), wxT("CUSTOM"));
    EXPECT_NE(combo->FindString(wxT("INPUT 10"), true), wxNOT_FOUND);
    // Nothing is preselected even though INPUT 10 is in the list, so the match must be exact, not
    // a prefix.
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    // Closed without a choice: nothing changes.
    ClickAway();
    EXPECT_EQ(model->FindFunction(L"In1")->m_id, 101);
    EXPECT_EQ(UndoCount(), 0u);

    ClickTab(2);
    const int free = RowOf(L"Free");
    combo = Open<CMyCombobox>(free, 1);
    ASSERT_NE(combo, nullptr);
    // ID 2000 is page 2's custom ID, so item 0, CUSTOM, is preselected.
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
    // Item 0 is None, matching the count of 0. Choosing it again makes no record.
    EXPECT_EQ(combo->GetSelection(), 0);
    Choose(combo, wxT("None"));
    EXPECT_EQ(UndoCount(), 2u);
    Choose(Open<CMyCombobox>(RowOf(L"Free"), 4), wxT("2"));
    EXPECT_EQ(model->FindFunction(L"Free")->m_paramCount, 2);
    EXPECT_EQ(UndoCount(), 3u);
    // Undo restores the count of 0 from before the last choice.
    Undo();
    EXPECT_EQ(model->FindFunction(L"Free")->m_paramCount, 0);
}

TEST_F(FunctionEditTest, APlaceholderGetsDefinedByItsParameterCountButKeepsItsAction)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {});
    // With standard functions shown, the empty model's list holds placeholder rows such as POWER
    // ON.
    m_frame->m_bShowStandard = true;
    Select(model);
    const int row = RowOf(L"POWER ON");
    ASSERT_GE(row, 0);
    // CUSTOM on a placeholder adds no record.
    Choose(Open<CMyCombobox>(row, 1), wxT("CUSTOM"));
    EXPECT_EQ(UndoCount(), 0u);
    Choose(Open<CMyCombobox>(row, 4), wxT("1"));
    const CLibraryKeyData* power = model->FindFunction(L"POWER ON");
    ASSERT_NE(power, nullptr);
    // A parameter count defines the placeholder while it keeps its ID 1.
    EXPECT_EQ(power->m_defined, 1);
    EXPECT_EQ(power->m_paramCount, 1);
    EXPECT_EQ(power->m_id, 1);
}

TEST_F(FunctionEditTest, KeysTypedInAnEditBoxEditItsTextAndRunNoShortcut)
{
    CLibraryKeyData described = Function(L"Delta", 0);
    described.m_description = L"about it";
    CSLibrary* model = AddModel(L"M", 0, 0,
                                {Function(L"Keep", 0), Function(L"Alpha", 0), Function(L"Beta", 0),
                                 Function(L"Gamma", 0), described, Function(L"Cut", 0), Function(L"Copy", 0),
                                 Function(L"Zed", 0)});
    model->m_dataFormat = L"HEX";
    Select(model);
    // A function on the frame's clipboard, which a Copy would replace and a Paste add.
    m_frame->SetFocusContext(OBJECT_FUNCTION);
    // Copying Keep puts a record on the frame's clipboard. Its pointer must survive every case,
    // showing no Ctrl+C or Ctrl+X reached the frame's Copy.
    model->SelectFunction(L"Keep");
    m_frame->SendCommand(ID_ITEM_COPY);
    const CUndoRecord* clipboard = m_frame->m_pClipboard.get();
    ASSERT_NE(clipboard, nullptr);
    const std::size_t functions = model->m_functions.size();

    struct Stroke
    {
        int key;
        int modifiers = wxMOD_NONE;
    };
    const Stroke ctrlA{'a', wxMOD_CONTROL}, ctrlC{'c', wxMOD_CONTROL}, ctrlD{'d', wxMOD_CONTROL},
        ctrlV{'v', wxMOD_CONTROL}, ctrlX{'x', wxMOD_CONTROL}, ctrlY{'y', wxMOD_CONTROL}, ctrlZ{'z', wxMOD_CONTROL};
    struct Case
    {
        const char* what;
        const wchar_t* function;
        int column;
        std::vector<Stroke> keys;
        std::wstring CLibraryKeyData::*field;
        std::wstring after;
    };
    // The editor opens with its whole text selected.
    const Case cases[] = {
        {"Backspace at the end of the name", L"Alpha", 2, {{WXK_END}, {WXK_BACK}, {WXK_BACK}},
         &CLibraryKeyData::m_name, L"Alp"},
        {"Delete at the start of the name", L"Beta", 2, {{WXK_HOME}, {WXK_DELETE}}, &CLibraryKeyData::m_name, L"eta"},
        {"Backspace in the data, then typing", L"Gamma", 3, {{WXK_END}, {WXK_BACK}, {WXK_BACK}, {'f'}, {'f'}},
         &CLibraryKeyData::m_data, L"41,ff"},
        {"Ctrl+A selects the whole description again", L"Delta", 6, {{WXK_END}, ctrlA, {'n'}, {'e'}, {'w'}},
         &CLibraryKeyData::m_description, L"new"},
        {"Ctrl+X and Ctrl+V within the name", L"Cut", 2, {ctrlX, {'p'}, {'r'}, {'e'}, ctrlV},
         &CLibraryKeyData::m_name, L"preCut"},
        {"Ctrl+C, then Ctrl+V at the end", L"Copy", 2, {ctrlC, {WXK_END}, ctrlV}, &CLibraryKeyData::m_name,
         L"CopyCopy"},
        {"Ctrl+D, Ctrl+Y and Ctrl+Z leave the list and its history alone", L"Zed", 2,
         {{WXK_END}, ctrlD, ctrlY, ctrlZ, {WXK_BACK}}, &CLibraryKeyData::m_name, L"Ze"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case must commit exactly one record, for its own Return, and keep the number of
        // functions.
        const std::size_t records = UndoCount();
        const int index = model->FindFunctionIndex(c.function);
        ASSERT_GE(index, 0);
        // The real double click gives the editor the keyboard focus, which the simulated keys
        // need.
        auto* box = dynamic_cast<CMyEditBox*>(DoubleClickWithMouse(RowOf(c.function), c.column));
        ASSERT_NE(box, nullptr);
        for (const Stroke& stroke : c.keys)
            Press(stroke.key, stroke.modifiers);
        // A paste arrives from the display server.
        EXPECT_TRUE(WaitFor([box, &c] { return box->GetValue() == c.after; })) << box->GetValue();
        // Return goes through the simulator too, so the commit also comes from a real key.
        Press(WXK_RETURN);
        EXPECT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
        Settle();

        EXPECT_EQ(model->m_functions[static_cast<std::size_t>(index)].*c.field, c.after);
        EXPECT_EQ(UndoCount(), records + 1);
        EXPECT_EQ(model->m_functions.size(), functions);
        EXPECT_EQ(m_frame->m_pClipboard.get(), clipboard);
    }
}

TEST_F(FunctionEditTest, KeysOfAnOpenEditorNeverReachTheFrame)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0)});
    Select(model);
    int frameKeys = 0;
    // The hook counts every key that reaches the frame and skips, so the keys still go on to the
    // editor.
    m_frame->Bind(wxEVT_CHAR_HOOK, [&frameKeys](wxKeyEvent& event) {
        ++frameKeys;
        event.Skip();
    });

    CMyEditBox* box = Open<CMyEditBox>(0, 2);
    ASSERT_NE(box, nullptr);
    // Delete, Backspace and the X and C strokes are kept inside the editor: the count stays 0.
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
    // A plain letter does travel up, and is the only key counted.
    EXPECT_EQ(frameKeys, 1);
    // Esc closes the box without a record before the combo test.
    Type(box, wxT("A"), WXK_ESCAPE);

    CMyCombobox* combo = Open<CMyCombobox>(0, 4);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    TypeKey(combo, WXK_DELETE);
    TypeKey(combo, 'X', true);
    EXPECT_EQ(frameKeys, 1);
    EXPECT_FALSE(m_list->DeleteSelectedFunction());
    // Esc closes the drop-down editor, and no key produced a record.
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
    // The first header click reverses the rows under the open editor. The second click is made
    // before the commit.
    m_list->OnHeaderItemClick(2);
    EXPECT_EQ(Column(2), (Texts{L"C", L"B", L"A"}));
    m_list->OnHeaderItemClick(2);
    Type(box, wxT("for B"));
    EXPECT_EQ(model->FindFunction(L"B")->m_description, L"for B");

    // A second editor takes the focus: the first commits to its own function.
    box = Open<CMyEditBox>(RowOf(L"A"), 6);
    ASSERT_NE(box, nullptr);
    box->SetValue(wxT("for A"));
    // Opening a second editor makes the first one commit. The in-place flag stays 1 because an
    // editor is still open.
    CMyEditBox* second = Open<CMyEditBox>(RowOf(L"C"), 6);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, box);
    EXPECT_TRUE(WaitFor([&] { return model->FindFunction(L"A")->m_description == L"for A"; }));
    EXPECT_EQ(model->FindFunction(L"C")->m_description, L"");
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 1);
    Type(second, wxT("for C"));
    EXPECT_EQ(model->FindFunction(L"C")->m_description, L"for C");
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 0);
    // Three records: B, A and C.
    EXPECT_EQ(UndoCount(), 3u);

    // The function went away under the editor: nothing is committed elsewhere.
    box = Open<CMyEditBox>(RowOf(L"C"), 6);
    const std::size_t c = static_cast<std::size_t>(model->FindFunctionIndex(L"C"));
    // Renaming directly in the model makes no record. The editor then finds no function of the
    // name it was opened on and commits nothing.
    model->m_functions[c].m_name = L"Gone";
    Type(box, wxT("lost"));
    EXPECT_EQ(UndoCount(), 3u);

    // Another model on view: the edit still goes to the model it was opened in.
    CSLibrary* other = AddModel(L"N", 0, 0, {Function(L"A", 0)});
    box = Open<CMyEditBox>(RowOf(L"A"), 6);
    // The edit box was opened on M's row for A. Selecting N does not move the commit to N's A.
    Select(other);
    Type(box, wxT("still M"));
    EXPECT_EQ(model->FindFunction(L"A")->m_description, L"still M");
    EXPECT_EQ(other->FindFunction(L"A")->m_description, L"");
}

TEST_F(FunctionEditTest, TheRibbonsUndoCommitsAnOpenEditorAsAStepOfItsOwnFirst)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0)});
    Select(model);
    Type(Open<CMyEditBox>(RowOf(L"A"), 6), wxT("first"));
    ASSERT_EQ(UndoCount(), 1u);

    // The ribbon takes no focus: the editor is open, with typed text, when Undo runs.
    CMyEditBox* box = Open<CMyEditBox>(RowOf(L"B"), 6);
    ASSERT_NE(box, nullptr);
    box->SetValue(wxT("typed"));
    // Undo first commits the typed text as its own record, then undoes that record. B stays empty
    // and A keeps first, with one record in each list.
    ClickRibbonButton(m_frame, ID_ITEM_UNDO);
    Settle();
    EXPECT_EQ(m_list->OpenEditor(), nullptr);
    EXPECT_EQ(m_frame->m_bInPlaceEdit, 0);
    EXPECT_EQ(model->FindFunction(L"B")->m_description, L"");
    EXPECT_EQ(model->FindFunction(L"A")->m_description, L"first");
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(m_frame->m_undoManager.m_redoList.size(), 1u);

    // Both steps come back, in order.
    ClickRibbonButton(m_frame, ID_ITEM_UNDO);
    Settle();
    EXPECT_EQ(model->FindFunction(L"A")->m_description, L"");
    // Two redos replay first and typed in order, leaving two records.
    ClickRibbonButton(m_frame, ID_ITEM_REDO);
    ClickRibbonButton(m_frame, ID_ITEM_REDO);
    Settle();
    EXPECT_EQ(model->FindFunction(L"A")->m_description, L"first");
    EXPECT_EQ(model->FindFunction(L"B")->m_description, L"typed");
    EXPECT_EQ(UndoCount(), 2u);
}

TEST_F(FunctionEditTest, TheRepeatColumnOpensFunctionProperties)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0)});
    m_frame->m_bShowStandard = true;
    Select(model);

    // A new name that another function has takes the unique variant.
    wxTEST_DIALOG(DoubleClickCell(RowOf(L"B"), 5), ExpectRepeatDialog([](CDialogRepeat& d) {
                      // The dialog's rename follows the same rule as the cell: a taken name gives
                      // the _copy01 variant.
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
    // Typed text is stored as comma-separated hex bytes, one per character: three for off. The
    // placeholder keeps its ID 2.
    EXPECT_EQ(off->m_data, L"6F,66,66");
    EXPECT_EQ(off->m_id, 2);

    // Cancel changes nothing.
    wxTEST_DIALOG(DoubleClickCell(RowOf(L"A"), 5), ExpectRepeatDialog([](CDialogRepeat& d) {
                      d.m_wndData.SetValue(wxT("x"));
                      return wxID_CANCEL;
                  }));
    // Cancel leaves the two earlier records as the only ones.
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
    // The fixture's Close clears m_frame once the frame is gone. The open box must not stop or
    // break the close.
    EXPECT_EQ(m_frame, nullptr);
}

TEST_F(FunctionEditTest, TheFrameClosesWithADropDownListOpen)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0)});
    Select(model);
    ASSERT_NE(DropDown(0, 1), nullptr);
    // The list closes before the box goes, while it can still measure its items.
    Close();
    EXPECT_EQ(m_frame, nullptr);
}

TEST_F(FunctionEditTest, FunctionPropertiesRefusesNumbersItCannotKeep)
{
    CLibraryKeyData kept = Function(L"A", 0);
    kept.m_minRepeat = 2;
    kept.m_delay = 0.25;
    CSLibrary* model = AddModel(L"M", 0, 0, {kept});
    Select(model);
    const auto paste = [](wxTextCtrl& field, const wxString& text) {
        // Setting a value directly skips the field's own input checks. Going through the clipboard
        // and Paste puts the text in as a user's paste would, and the wait lets the paste arrive.
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        field.SetFocus();
        field.SelectAll();
        field.Paste();
        EXPECT_TRUE(WaitFor([&field, &text] { return field.GetValue() == text; }));
    };
    struct Case
    {
        const char* what;
        std::function<void(CDialogRepeat&)> enter;
        const wxChar* message;
    };
    const Case cases[] = {
        {"inf", [](CDialogRepeat& d) { d.m_wndDelay.ChangeValue(wxT("inf")); }, wxT("Please enter a number.")},
        {"nan", [](CDialogRepeat& d) { d.m_wndDelay.ChangeValue(wxT("nan")); }, wxT("Please enter a number.")},
        {"1e308 seconds", [](CDialogRepeat& d) { d.m_wndDelay.ChangeValue(wxT("1e308")); }, wxT("Please enter a number.")},
        {"a negative minimum repeat", [](CDialogRepeat& d) { d.m_wndMinRepeat.ChangeValue(wxT("-4")); },
         wxT("Please enter an integer.")},
        {"a negative repeat pasted into the digits-only field",
         [&paste](CDialogRepeat& d) { paste(d.m_wndRepeat, wxT("-7")); }, wxT("Please enter an integer.")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxTEST_DIALOG(DoubleClickCell(RowOf(L"A"), 5), ExpectRepeatDialog([&c](CDialogRepeat& d) {
                          EXPECT_TRUE(d.m_wndRepeat.IsEditable());
                          c.enter(d);
                          int result = 0;
                          // When the message is dismissed, OK gives wxID_CANCEL, and the dialog's
                          // values are not written back.
                          wxTEST_DIALOG(result = PressOK(d), ExpectMessage(c.message));
                          EXPECT_EQ(result, wxID_CANCEL);
                          return result;
                      }));
        const CLibraryKeyData* f = model->FindFunction(L"A");
        // The function keeps its delay, minimum repeat and repeat. Its column still reads the
        // default with 0.250 seconds, and there is no record.
        EXPECT_EQ(f->m_delay, 0.25);
        EXPECT_EQ(f->m_minRepeat, 2);
        EXPECT_EQ(f->m_repeat, 0);
        EXPECT_EQ(Column(5).front(), L"Default / 0.250 s.");
        EXPECT_EQ(UndoCount(), 0u);
    }
}

TEST_F(FunctionEditTest, EditsOfAPlaceholderRowLandInThatRowsFunction)
{
    // A defined "POWER ON" set to CUSTOM leaves the placeholder "POWER ON" of ID 1 beside it.
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"POWER ON", 1, L"41")});
    m_frame->m_bShowStandard = true;
    Select(model);
    // CUSTOM moves the defined POWER ON to ID 0. This is the first record.
    Choose(Open<CMyCombobox>(RowOf(L"POWER ON"), 1), wxT("CUSTOM"));
    ASSERT_EQ(UndoCount(), 1u);
    const CLibraryKeyData custom = *model->FindFunctionById(0);
    ASSERT_EQ(custom.m_name, L"POWER ON");
    ASSERT_EQ(model->FindFunctionById(1)->m_defined, 0);
    const std::string before = LibraryText(Library());
    // Rows are found by the text in the ID column, column 0, since both rows carry the same name.
    // A missing ID gives -1.
    const auto rowOfId = [this](int id) {
        const Texts ids = Column(0);
        const auto at = std::find(ids.begin(), ids.end(), std::to_wstring(id));
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };
    ASSERT_GE(rowOfId(1), 0);

    // Function Properties shows the row's function and writes into it.
    wxTEST_DIALOG(DoubleClickCell(rowOfId(1), 5), ExpectRepeatDialog([](CDialogRepeat& d) {
                      EXPECT_EQ(d.m_wndData.GetValue(), wxT(""));
                      d.m_wndDelay.ChangeValue(wxT("0.5"));
                      return PressOK(d);
                  }));
    ASSERT_GE(rowOfId(1), 0);
    Choose(Open<CMyCombobox>(rowOfId(1), 4), wxT("2"));
    ASSERT_GE(rowOfId(1), 0);
    Type(Open<CMyEditBox>(rowOfId(1), 3), wxT("on"));
    // One record from the setup and three edits of the placeholder row: its delay, its count and
    // its data.
    EXPECT_EQ(UndoCount(), 4u);

    const auto expectEdited = [&] {
        const CLibraryKeyData* one = model->FindFunctionById(1);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->m_defined, 1);
        EXPECT_EQ(one->m_delay, 0.5);
        EXPECT_EQ(one->m_paramCount, 2);
        EXPECT_EQ(one->m_data, L"6F,6E");
        // Two defined functions of one name would be one to the file: the row's takes the unique variant.
        EXPECT_EQ(one->m_name, L"POWER ON_copy01");
        const CLibraryKeyData* zero = model->FindFunctionById(0);
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(zero->m_name, custom.m_name);
        EXPECT_EQ(zero->m_data, custom.m_data);
        EXPECT_EQ(zero->m_paramCount, custom.m_paramCount);
        EXPECT_EQ(zero->m_delay, custom.m_delay);
    };
    expectEdited();
    const std::string after = LibraryText(Library());

    // Two rounds show that undo and redo can repeat. Three undos restore the library text exactly,
    // including the placeholder's name and its undefined state.
    for (int round = 0; round < 2; ++round)
    {
        for (int step = 0; step < 3; ++step)
            Undo();
        EXPECT_EQ(LibraryText(Library()), before);
        EXPECT_EQ(model->FindFunctionById(1)->m_defined, 0);
        EXPECT_EQ(model->FindFunctionById(1)->m_name, L"POWER ON");
        for (int step = 0; step < 3; ++step)
            Redo();
        EXPECT_EQ(LibraryText(Library()), after);
        expectEdited();
    }
}

TEST_F(FunctionEditTest, AClickedPlaceholderRowIsTheFunctionThatCommandsActOn)
{
    // A defined "POWER ON" set to CUSTOM leaves the placeholder "POWER ON" of ID 1 beside it.
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"POWER ON", 1, L"41")});
    m_frame->m_bShowStandard = true;
    Select(model);
    Choose(Open<CMyCombobox>(RowOf(L"POWER ON"), 1), wxT("CUSTOM"));
    const std::string before = LibraryText(Library());
    const Texts ids = Column(0);
    // The placeholder is the row whose ID column reads 1. When no row does, find gives ids.size()
    // and the assert fails.
    const int placeholderRow = static_cast<int>(std::find(ids.begin(), ids.end(), L"1") - ids.begin());
    ASSERT_LT(placeholderRow, static_cast<int>(ids.size()));

    ClickCell(placeholderRow, 2);
    const CLibraryKeyData* current = model->CurrentFunction();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->m_id, 1);
    EXPECT_EQ(current->m_defined, 0);

    // The pane's Edit shows the row's function, not the CUSTOM one of the same name.
    wxTEST_DIALOG(m_frame->LibraryDialog().OnEditFunction(), ExpectRepeatDialog([](CDialogRepeat& d) {
                      EXPECT_EQ(d.m_wndData.GetValue(), wxT(""));
                      return wxID_CANCEL;
                  }));
    // A placeholder is neither copied nor deleted, and the CUSTOM function is left alone.
    m_frame->CopyToClipboard();
    EXPECT_EQ(m_frame->m_pClipboard, nullptr);
    EXPECT_FALSE(m_frame->m_pListFrame->DeleteSelectedFunction());
    Settle();
    EXPECT_EQ(LibraryText(Library()), before);
    EXPECT_EQ(UndoCount(), 1u);
}
