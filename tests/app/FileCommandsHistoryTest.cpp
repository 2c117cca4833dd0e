/*
 * Tests how the main frame's undo history decides whether an open library still has changes to
 * save. SetUp writes a one-model library to a temporary folder, opens it through the Open
 * command's file dialog and adds model P1, so each test starts with exactly one undoable edit. The
 * tests then walk that history with Undo and Redo commands and with Ctrl+Z and Ctrl+Y in the
 * Library Explorer. They also check that a failed Save and a failed Open keep the history, while
 * an Open that succeeds starts a new one.
 */
#include "DialogExpectations.h"
#include "GuiTestSupport.h"

#include "app/PathStrings.h"
#include "library/LibraryFile.h"
#include "library/SLibraryManager.h"
#include "platform/TextEncoding.h"
#include "resources/ResourceIds.h"

#include <wx/filedlg.h>

#include <sys/stat.h>

namespace
{
// The ASSERT_TRUE here returns only from this helper, so the calling test goes on even if the file
// could not be written.
void WriteOneModelLibrary(const std::string& path)
{
    CSLibraryManager library;
    library.m_name = L"Plant";
    library.CreateModel(L"Sony", L"Television", L"KD-55");
    std::wstring error;
    ASSERT_TRUE(WriteLibraryFile(library, Utf8OrAnsiToWide(path), error));
}

// One library-wide edit, as the Library Explorer's New Model makes it.
bool AddModel(CMainFrame* frame, const std::wstring& name)
{
    // The lambda holds its own copy of name and reports success only when CreateModel returned a
    // model. ExecuteUndoRecord's result is returned so callers can assert that the edit was made.
    return frame->ExecuteUndoRecord(CUndoRecord::EditLibrary(*frame->m_pLibrary, [name](CSLibraryManager& library) {
        return library.CreateModel(L"Acme", L"DLP", name) != nullptr;
    }));
}

bool HasModel(CMainFrame* frame, const std::wstring& name)
{
    // FindModel yields -1 when no model has that name.
    return frame->m_pLibrary->FindModel(name) != -1;
}

// Writes plant_IP.lib, then answers the Open command's file dialog with that path. Returns nullptr
// only when the main frame could not be opened.
CMainFrame* OpenWithLibrary(const CTempProgramFolder& folder)
{
    WriteOneModelLibrary(folder.File("plant_IP.lib"));
    CMainFrame* frame = OpenMainFrame();
    if (frame == nullptr)
        return nullptr;
    wxTEST_DIALOG(frame->OnLibraryOpen(), wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("plant_IP.lib"))));
    return frame;
}

// The main frame with a library opened from a file and one edit made.
class FileCommandsHistory : public testing::Test
{
protected:
    void SetUp() override
    {
        // Failing either assertion ends the test before its body runs, so every body can rely on a
        // frame with P1 added.
        m_frame = OpenWithLibrary(m_folder);
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(AddModel(m_frame, L"P1"));
    }
    // A test that closes the frame itself resets m_frame to nullptr before TearDown runs.
    void TearDown() override { CloseMainFrame(m_frame); }

    CTempProgramFolder m_folder;
    CMainFrame* m_frame = nullptr;
};
} // namespace

TEST_F(FileCommandsHistory, UndoingEveryEditLeavesNothingToSaveAndCloseAsksNothing)
{
    // Two edits and two undos return to the state just after opening: P1 is gone and nothing
    // counts as modified. Redo makes the library modified again, and a final undo lets the frame
    // close without a save prompt.
    ASSERT_TRUE(AddModel(m_frame, L"P2"));
    EXPECT_TRUE(m_frame->m_undoManager.IsModified());
    m_frame->SendCommand(ID_ITEM_UNDO);
    m_frame->SendCommand(ID_ITEM_UNDO);
    EXPECT_FALSE(HasModel(m_frame, L"P1"));
    EXPECT_FALSE(m_frame->m_undoManager.IsModified());
    EXPECT_TRUE(m_frame->m_undoManager.CanRedo());
    m_frame->SendCommand(ID_ITEM_REDO);
    EXPECT_TRUE(HasModel(m_frame, L"P1"));
    EXPECT_TRUE(m_frame->m_undoManager.IsModified());
    m_frame->SendCommand(ID_ITEM_UNDO);
    EXPECT_NO_DIALOG(CloseMainFrame(m_frame));
    // The frame is already closed here, so TearDown must not close it again.
    m_frame = nullptr;
}

TEST_F(FileCommandsHistory, CtrlZAndCtrlYWalkTheHistoryOnlyWhileNoEditorIsOpen)
{
    wxWindow* tree = m_frame->m_wndLibraryExplorer.m_pView;
    tree->SetFocus();
    // Key presses go to the focused window, so typing may start only once the tree really has the
    // focus.
    ASSERT_TRUE(WaitFor([tree] { return wxWindow::FindFocus() == tree; }));

    // While m_bInPlaceEdit is set, Ctrl+Z leaves the history alone and P1 stays. Once it is
    // cleared, the same keys undo and redo.
    m_frame->m_bInPlaceEdit = 1;
    TypeKey(tree, 'Z', true);
    EXPECT_TRUE(HasModel(m_frame, L"P1"));
    m_frame->m_bInPlaceEdit = 0;
    TypeKey(tree, 'Z', true);
    EXPECT_FALSE(HasModel(m_frame, L"P1"));
    TypeKey(tree, 'Y', true);
    EXPECT_TRUE(HasModel(m_frame, L"P1"));
}

TEST_F(FileCommandsHistory, FailedSaveAndFailedOpenKeepAHistoryThatStillUndoes)
{
    // A second edit lets the final undo show that it removes only P2 after both failures.
    ASSERT_TRUE(AddModel(m_frame, L"P2"));

    // Save fails: a folder stands where the file should be written.
    const std::wstring saveFolder = g_librarySaveFolder;
    // Pointing the save folder at a subfolder that holds a directory named plant_IP.lib makes the
    // write fail. The old folder is restored right after, so later steps use the real one.
    g_librarySaveFolder = m_folder.WideFolder() + L"blocked/";
    ASSERT_EQ(::mkdir(m_folder.File("blocked").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(m_folder.File("blocked/plant_IP.lib").c_str(), 0755), 0);
    wxTEST_DIALOG(m_frame->OnLibrarySave(), CExpectMessage(L"could not be saved"));
    g_librarySaveFolder = saveFolder;
    EXPECT_TRUE(m_frame->m_undoManager.IsModified());

    // Open fails: a file that is no library.
    m_folder.Write("text_IP.lib", std::string(64, 'x'));
    // The save prompt is answered "None", which keeps the modified library. The 64-byte text file
    // is then rejected as an unknown format.
    wxTEST_DIALOG(m_frame->OnLibraryOpen(), CExpectSavePrompt(SavePromptAnswer::None),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(m_folder.File("text_IP.lib"))),
                  CExpectMessage(L"Unknown format"));
    EXPECT_TRUE(m_frame->m_undoManager.IsModified());

    // Both failures kept the history: one undo removes P2 only. The library still differs from its
    // save point because P1 remains.
    m_frame->SendCommand(ID_ITEM_UNDO);
    EXPECT_FALSE(HasModel(m_frame, L"P2"));
    EXPECT_TRUE(HasModel(m_frame, L"P1"));
    EXPECT_TRUE(m_frame->m_undoManager.IsModified());

    // A library that really replaces the open one starts a new history.
    wxTEST_DIALOG(m_frame->OnLibraryOpen(), CExpectSavePrompt(SavePromptAnswer::None),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(m_folder.File("plant_IP.lib"))));
    // The file was written before P1 was added, so the replacing library has no P1 and no steps to
    // undo or redo.
    EXPECT_FALSE(m_frame->m_undoManager.CanUndo());
    EXPECT_FALSE(m_frame->m_undoManager.CanRedo());
    EXPECT_FALSE(HasModel(m_frame, L"P1"));
}
