/*
 * Checks which item commands keep the main frame's clipboard and which empty it, depending on the
 * focus context: each case stores a new empty library fragment in the clipboard, sets the focus,
 * sends one command and compares the clipboard afterwards.
 */
#include "GuiTestSupport.h"

#include "library/SLibraryManager.h"
#include "resources/ResourceIds.h"

TEST(MainFrameClipboard, CommandsKeepOrEmptyTheClipboardByTheFocus)
{
    struct Case
    {
        int focus;
        int command;
        bool kept;
        const char* what;
    };
    const Case cases[] = {
        {OBJECT_BRAND, ID_ITEM_DOUBLE, true, "a brand is not doubled"},
        {OBJECT_DEVICE_TYPE, ID_ITEM_DOUBLE, true, "nor a device type"},
        {OBJECT_NONE, ID_ITEM_COPY, false, "Copy with no focus"},
        {OBJECT_NONE, ID_ITEM_CUT, false, "Cut with no focus"},
        {OBJECT_NONE, ID_ITEM_DOUBLE, false, "Double with no focus"},
        {OBJECT_NONE, ID_ITEM_PASTE, true, "pasting leaves the clipboard"},
        {OBJECT_NONE, ID_ITEM_DELETE, true, "Delete leaves it too"},
        {OBJECT_MODEL, ID_ITEM_COPY, false, "Copy with no model selected"},
        {OBJECT_FUNCTION, ID_ITEM_COPY, false, "Copy with no function selected"},
    };
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new record on every pass, so a case that empties the clipboard does not leave the next
        // case starting from null.
        frame->m_pClipboard = CUndoRecord::LibraryFragment(std::make_unique<CSLibraryManager>());
        const CUndoRecord* before = frame->m_pClipboard.get();
        frame->SetFocusContext(c.focus);
        frame->SendCommand(c.command);
        // Kept means the very same record, compared by address; otherwise the clipboard must be
        // null.
        EXPECT_EQ(frame->m_pClipboard.get(), c.kept ? before : nullptr);
    }
    CloseMainFrame(frame);
}
