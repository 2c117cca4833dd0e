/*
 * Checks which keys the main frame turns into item commands, depending on the focused window and
 * on whether an in-place editor is open. FocusWindow picks the frame's window for a Focus value.
 * The first test focuses that window, waits until it really has the focus, types a key and records
 * the menu events that reach the frame instead of running them. The second test calls the static
 * KeyCommand mapping directly with raw key codes.
 */
#include "GuiTestSupport.h"

#include "app/ListFrame.h"
#include "resources/ResourceIds.h"

#include <vector>

namespace
{
enum class Focus
{
    LibraryTree,
    ImportTree,
    FunctionList,
    TerminalEntry,
};

// Returns nullptr only for a value outside the enum, which the caller's assertion then turns into
// a failure.
wxWindow* FocusWindow(CMainFrame* frame, Focus focus)
{
    switch (focus)
    {
    case Focus::LibraryTree:
        return frame->m_wndLibraryExplorer.m_pView;
    case Focus::ImportTree:
        return frame->m_wndImportExplorer.m_pView;
    case Focus::FunctionList:
        return frame->m_pListFrame->m_firstPage;
    case Focus::TerminalEntry:
        return &frame->TerminalDialog().m_editCommand;
    }
    return nullptr;
}
} // namespace

TEST(MainFrameKeys, KeysActOnTheLibraryOnlyWhereTheFocusAllowsIt)
{
    struct Case
    {
        Focus focus;
        int key;
        bool control;
        bool inPlaceEdit;
        int command; // 0: none
        const char* what;
    };
    const Case cases[] = {
        {Focus::LibraryTree, WXK_DELETE, false, false, 0, "the Library Explorer's tree takes Delete itself"},
        {Focus::LibraryTree, WXK_BACK, true, false, ID_ITEM_DELETE, "Backspace, Ctrl or not"},
        {Focus::LibraryTree, 'X', true, false, ID_ITEM_CUT, "Ctrl+X"},
        {Focus::LibraryTree, 'C', true, false, ID_ITEM_COPY, "Ctrl+C"},
        {Focus::LibraryTree, 'D', true, false, ID_ITEM_DOUBLE, "Ctrl+D"},
        {Focus::LibraryTree, 'V', true, false, ID_ITEM_PASTE, "Ctrl+V"},
        {Focus::LibraryTree, 'Z', true, false, ID_ITEM_UNDO, "Ctrl+Z"},
        {Focus::LibraryTree, 'Y', true, false, ID_ITEM_REDO, "Ctrl+Y"},
        {Focus::LibraryTree, 'C', false, false, 0, "C without Ctrl"},
        {Focus::LibraryTree, WXK_DELETE, false, true, 0, "a label editor is open: Delete is its own"},
        {Focus::LibraryTree, 'Z', true, true, 0, "a label editor is open: Ctrl+Z is its own"},
        {Focus::LibraryTree, 'Y', true, true, 0, "a label editor is open: Ctrl+Y is its own"},
        {Focus::FunctionList, WXK_DELETE, false, false, ID_ITEM_DELETE, "Delete in the function list"},
        {Focus::FunctionList, 'X', true, false, ID_ITEM_CUT, "Ctrl+X in the function list"},
        {Focus::FunctionList, 'Z', true, true, 0, "a cell editor is open"},
        {Focus::ImportTree, WXK_DELETE, false, false, 0, "Delete in the Import Explorer deletes nothing"},
        {Focus::ImportTree, WXK_BACK, false, false, 0, "nor does Backspace"},
        {Focus::ImportTree, 'X', true, false, 0, "nor Ctrl+X"},
        {Focus::ImportTree, 'C', true, false, ID_ITEM_COPY, "Ctrl+C still copies"},
        {Focus::ImportTree, 'Z', true, false, ID_ITEM_UNDO, "Ctrl+Z still undoes"},
        {Focus::TerminalEntry, WXK_DELETE, false, false, 0, "a text field keeps Delete"},
        {Focus::TerminalEntry, 'Z', true, false, 0, "and Ctrl+Z"},
        {Focus::TerminalEntry, 'V', true, false, 0, "and Ctrl+V"},
    };

    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    // The Import Explorer is hidden at a first start, so it is shown here to let its tree take the
    // focus.
    frame->ShowPane(ID_PANE_IMPORT_EXPLORER, true);
    Settle();
    // Collects the ids of the caught menu events; the handler below is bound only for ids from
    // ID_ITEM_PASTE to ID_ITEM_REDO, so every expected command must lie in that range to be seen.
    std::vector<int> commands;
    // Bound last, so called first: the commands are recorded instead of run.
    frame->Bind(wxEVT_MENU, [&commands](wxCommandEvent& event) { commands.push_back(event.GetId()); }, ID_ITEM_PASTE,
                ID_ITEM_REDO);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxWindow* window = FocusWindow(frame, c.focus);
        ASSERT_NE(window, nullptr);
        window->SetFocus();
        // Focus may arrive later than SetFocus returns, and a key typed before it does would go to
        // another window.
        ASSERT_TRUE(WaitFor([window] { return wxWindow::FindFocus() == window; }));
        // Sets the frame's in-place-edit flag directly instead of opening a label or cell editor.
        frame->m_bInPlaceEdit = c.inPlaceEdit ? 1 : 0;
        // Emptied per case, so a command from one case is never counted in the next.
        commands.clear();
        TypeKey(window, c.key, c.control);
        // Exactly one command or none: a key that sends its command twice, or sends a second
        // command, also fails.
        EXPECT_EQ(commands, c.command == 0 ? std::vector<int>{} : std::vector<int>{c.command});
    }
    // Cleared so the flag from the last case is not left set when the frame closes.
    frame->m_bInPlaceEdit = 0;
    CloseMainFrame(frame);
}

// Lowercase 'z' maps like 'Z', the control character for Ctrl+Y like the letter Y, and the keypad
// Delete like Delete, while a letter with no command, such as Q, gives 0.
TEST(MainFrameKeys, LettersCountInEitherCaseAndAsControlCharacters)
{
    EXPECT_EQ(CMainFrame::KeyCommand('z', true, false, false), ID_ITEM_UNDO);
    EXPECT_EQ(CMainFrame::KeyCommand(WXK_CONTROL_Y, true, false, false), ID_ITEM_REDO);
    EXPECT_EQ(CMainFrame::KeyCommand(WXK_CONTROL_X, true, true, false), ID_ITEM_CUT);
    EXPECT_EQ(CMainFrame::KeyCommand(WXK_NUMPAD_DELETE, false, true, false), ID_ITEM_DELETE);
    EXPECT_EQ(CMainFrame::KeyCommand('Q', true, true, false), 0);
}
