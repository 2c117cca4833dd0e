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
    return frame->ExecuteUndoRecord(CUndoRecord::EditLibrary(*frame->m_pLibrary, [name](CSLibraryManager& library) {
        return library.CreateModel(L"Acme", L"DLP", name) != nullptr;
    }));
}

bool HasModel(CMainFrame* frame, const std::wstring& name)
{
    return frame->m_pLibrary->FindModel(name) != -1;
}

CMainFrame* OpenWithLibrary(const CTempProgramFolder& folder)
{
    WriteOneModelLibrary(folder.File("plant_IP.lib"));
    CMainFrame* frame = OpenMainFrame();
    if (frame == nullptr)
        return nullptr;
    wxTEST_DIALOG(frame->OnLibraryOpen(), wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("plant_IP.lib"))));
    return frame;
}

void TypeKey(wxWindow* window, int keyCode, bool controlDown)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetControlDown(controlDown);
    event.SetEventObject(window);
    window->HandleWindowEvent(event);
}
} // namespace

TEST(FileCommandsHistory, UndoingEveryEditLeavesNothingToSaveAndCloseAsksNothing)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenWithLibrary(folder);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(AddModel(frame, L"P1"));
    ASSERT_TRUE(AddModel(frame, L"P2"));
    EXPECT_TRUE(frame->m_undoManager.IsModified());
    frame->SendCommand(ID_ITEM_UNDO);
    frame->SendCommand(ID_ITEM_UNDO);
    EXPECT_FALSE(HasModel(frame, L"P1"));
    EXPECT_FALSE(frame->m_undoManager.IsModified());
    EXPECT_TRUE(frame->m_undoManager.CanRedo());
    frame->SendCommand(ID_ITEM_REDO);
    EXPECT_TRUE(HasModel(frame, L"P1"));
    EXPECT_TRUE(frame->m_undoManager.IsModified());
    frame->SendCommand(ID_ITEM_UNDO);
    EXPECT_NO_DIALOG(CloseMainFrame(frame));
}

TEST(FileCommandsHistory, CtrlZAndCtrlYWalkTheHistoryOnlyWhileNoEditorIsOpen)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenWithLibrary(folder);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(AddModel(frame, L"P1"));
    wxWindow* tree = frame->m_wndLibraryExplorer.m_pView;
    tree->SetFocus();
    ASSERT_TRUE(WaitFor([tree] { return wxWindow::FindFocus() == tree; }));

    frame->m_bInPlaceEdit = 1;
    TypeKey(tree, 'Z', true);
    EXPECT_TRUE(HasModel(frame, L"P1"));
    frame->m_bInPlaceEdit = 0;
    TypeKey(tree, 'Z', true);
    EXPECT_FALSE(HasModel(frame, L"P1"));
    TypeKey(tree, 'Y', true);
    EXPECT_TRUE(HasModel(frame, L"P1"));
    frame->m_undoManager.Clear();
    CloseMainFrame(frame);
}

TEST(FileCommandsHistory, FailedSaveAndFailedOpenKeepAHistoryThatStillUndoes)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenWithLibrary(folder);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(AddModel(frame, L"P1"));
    ASSERT_TRUE(AddModel(frame, L"P2"));

    // Save fails: a folder stands where the file should be written.
    const std::wstring saveFolder = g_librarySaveFolder;
    g_librarySaveFolder = folder.WideFolder() + L"blocked/";
    ASSERT_EQ(::mkdir(folder.File("blocked").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.File("blocked/plant_IP.lib").c_str(), 0755), 0);
    wxTEST_DIALOG(frame->OnLibrarySave(), CExpectMessage(L"could not be saved"));
    g_librarySaveFolder = saveFolder;
    EXPECT_TRUE(frame->m_undoManager.IsModified());

    // Open fails: a file that is no library.
    folder.Write("text_IP.lib", std::string(64, 'x'));
    wxTEST_DIALOG(frame->OnLibraryOpen(), CExpectSavePrompt(SavePromptAnswer::None),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("text_IP.lib"))),
                  CExpectMessage(L"Unknown format"));
    EXPECT_TRUE(frame->m_undoManager.IsModified());

    frame->SendCommand(ID_ITEM_UNDO);
    EXPECT_FALSE(HasModel(frame, L"P2"));
    EXPECT_TRUE(HasModel(frame, L"P1"));
    EXPECT_TRUE(frame->m_undoManager.IsModified());

    // A library that really replaces the open one starts a new history.
    wxTEST_DIALOG(frame->OnLibraryOpen(), CExpectSavePrompt(SavePromptAnswer::None),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("plant_IP.lib"))));
    EXPECT_FALSE(frame->m_undoManager.CanUndo());
    EXPECT_FALSE(frame->m_undoManager.CanRedo());
    EXPECT_FALSE(HasModel(frame, L"P1"));
    CloseMainFrame(frame);
}
