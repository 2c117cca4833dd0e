/*
 * Tests the main frame's library file commands: New, Open, Save, Save As, Import, closing the
 * frame, and reopening the last library at start. Each test works in its own temporary program
 * folder and writes library files there with WriteLibrary. It drives each command through
 * wxTEST_DIALOG, which answers the file dialog, the save prompt and the message boxes in the order
 * they must appear. The tests check the frame's library and explorer, the undo history, the
 * g_library* name globals, the title and the settings file. CFrameState takes a snapshot before a
 * command that must fail and compares after it. CUnprivileged drops root rights so that permission
 * errors really happen.
 */
#include "DialogExpectations.h"
#include "GuiTestSupport.h"

#include "app/PathStrings.h"
#include "library/LibraryFile.h"
#include "library/SLibraryManager.h"
#include "platform/TextEncoding.h"
#include "platform/IniFile.h"
#include "resources/ResourceIds.h"

#include <wx/filedlg.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Converts a test path to the wide text the frame uses in names and messages.
std::wstring Wide(const std::string& text)
{
    return Utf8OrAnsiToWide(text);
}

// Writes a library of one model per (brand, type, model) entry to path.
void WriteLibrary(const std::string& path, const std::vector<std::array<const wchar_t*, 3>>& models,
                  const std::wstring& name = L"Plant")
{
    // Adds one model per entry in order. If the write fails, the assertion message shows the error
    // text returned by WriteLibraryFile.
    CSLibraryManager library;
    library.m_name = name;
    for (const auto& model : models)
        library.CreateModel(model[0], model[1], model[2]);
    std::wstring error;
    ASSERT_TRUE(WriteLibraryFile(library, Wide(path), error)) << wxString(error).utf8_str().data();
}

// Changes the open library by one edit: a new model, as the Library Explorer makes it.
void MarkModified(CMainFrame* frame)
{
    ASSERT_NE(frame->m_pLibrary, nullptr);
    // The name comes from the current model count, so repeated calls add distinct models. A
    // library with one model gets "Edit 1", and after that edit the next call makes "Edit 2".
    const std::wstring name = L"Edit " + std::to_wstring(frame->m_pLibrary->m_models.size());
    ASSERT_TRUE(frame->ExecuteUndoRecord(CUndoRecord::EditLibrary(*frame->m_pLibrary, [name](CSLibraryManager& library) {
        return library.CreateModel(L"Edits", L"DLP", name) != nullptr;
    })));
    // Callers rely on this postcondition: the history now holds a change to save.
    ASSERT_TRUE(frame->m_undoManager.IsModified());
}

wxString Title(const std::string& path, const std::wstring& date)
{
    // Expected title of an opened library, "Vantorel (<path> [<date>])". An empty date still
    // leaves the brackets: "Vantorel (<path> [])".
    return wxString::Format(wxT("Vantorel (%s [%s])"), wxString::FromUTF8(path), wxString(date));
}

// Everything a failed command must leave as it was.
struct CFrameState
{
    // The library and the current model are kept as pointers and compared by address. A command
    // that swaps in an equal but new library object therefore still fails ExpectSame. The history
    // is kept only as the number of undo entries.
    explicit CFrameState(CMainFrame* frame)
        : library(frame->m_pLibrary), model(frame->m_pCurrentModel), focus(frame->m_focusContext),
          history(frame->m_undoManager.m_undoList.size()), modified(frame->m_undoManager.IsModified()),
          fileName(g_libraryFileName), folder(g_libraryFolder), saveFolder(g_librarySaveFolder),
          title(frame->GetTitle()), caption(frame->CaptionLine())
    {
    }
    void ExpectSame(CMainFrame* frame) const
    {
        EXPECT_EQ(frame->m_pLibrary, library);
        // The explorer must still show the very library the frame holds, not only the frame
        // itself.
        EXPECT_EQ(frame->m_wndLibraryExplorer.m_pLibrary, library);
        EXPECT_EQ(frame->m_pCurrentModel, model);
        EXPECT_EQ(frame->m_focusContext, focus);
        EXPECT_EQ(frame->m_undoManager.m_undoList.size(), history);
        EXPECT_EQ(frame->m_undoManager.IsModified(), modified);
        EXPECT_EQ(g_libraryFileName, fileName);
        EXPECT_EQ(g_libraryFolder, folder);
        EXPECT_EQ(g_librarySaveFolder, saveFolder);
        EXPECT_EQ(frame->GetTitle(), title);
        EXPECT_EQ(frame->CaptionLine(), caption);
    }

    // Not owned here; used only for identity checks.
    CSLibraryManager* library;
    CSLibrary* model;
    int focus;
    std::size_t history;
    bool modified;
    std::wstring fileName, folder, saveFolder;
    wxString title, caption;
};

// Opens path through the Open command; the library must then be open.
void OpenThroughDialog(CMainFrame* frame, const std::string& path)
{
    // The assertion checks only that some library is open, not that it came from path.
    wxTEST_DIALOG(frame->OnLibraryOpen(), wxExpectModal<wxFileDialog>(wxString::FromUTF8(path)));
    ASSERT_NE(frame->m_pLibrary, nullptr);
}

// While alive, file permissions bind even when the tests run as root: the process
// acts as "nobody" for the file system.
class CUnprivileged
{
public:
    // Rights are changed only when the effective user is root. The group is changed before the
    // user because, once the user is no longer root, the process could not change its group.
    // m_switched is true only when both calls succeeded.
    CUnprivileged()
    {
        if (::geteuid() == 0)
            m_switched = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~CUnprivileged()
    {
        if (m_switched)
        {
            // The user is restored first, since only root may then set the group back.
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    }
    // Copying is disabled so the restore in the destructor can run only once.
    CUnprivileged(const CUnprivileged&) = delete;
    CUnprivileged& operator=(const CUnprivileged&) = delete;

private:
    bool m_switched = false;
};
} // namespace

TEST(FileCommands, NewWritesAnEmptyLibraryUnderTheRuleNameAndReopensWithoutAName)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);

    // New is given "plant.lib", but the file is created under the rule name "plant_IP.lib". The
    // library takes the file name as its name and starts with no models and no changes.
    wxTEST_DIALOG(frame->OnLibraryNew(), wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("plant.lib"))));
    ASSERT_NE(frame->m_pLibrary, nullptr);
    EXPECT_TRUE(folder.Exists("plant_IP.lib"));
    EXPECT_FALSE(folder.Exists("plant.lib"));
    EXPECT_EQ(folder.Read("plant_IP.lib").substr(0, 4), "LIBI");
    EXPECT_EQ(g_libraryFileName, L"plant_IP.lib");
    EXPECT_EQ(g_libraryFolder, folder.WideFolder());
    EXPECT_EQ(g_librarySaveFolder, folder.WideFolder());
    // A new library's title has no date bracket, unlike the one built by Title().
    EXPECT_EQ(frame->GetTitle(), wxT("Vantorel (") + wxString(folder.WideFolder()) + wxT("plant_IP.lib)"));
    EXPECT_EQ(frame->m_pLibrary->m_name, L"plant_IP.lib");
    EXPECT_TRUE(frame->m_pLibrary->m_models.empty());
    EXPECT_EQ(frame->m_wndLibraryExplorer.m_pLibrary, frame->m_pLibrary);
    EXPECT_FALSE(frame->m_undoManager.IsModified());

    // An empty library is written without library keys: it opens without a name and without a date.
    OpenThroughDialog(frame, folder.File("plant_IP.lib"));
    EXPECT_TRUE(frame->m_pLibrary->m_name.empty());
    // Reopened, the empty library has no stored date, so the title carries empty brackets.
    EXPECT_EQ(frame->GetTitle(), Title(folder.File("plant_IP.lib"), L""));
    CloseMainFrame(frame);
    // The settings keep the library for the next start.
    EXPECT_EQ(CIniFile(folder.WideFolder() + L"Vantorel.ini").GetString(L"Project", L"project", L""),
              folder.WideFolder() + L"plant_IP.lib");
}

TEST(FileCommands, ARuleNameTheDialogDidNotConfirmIsAskedForBeforeAFileIsReplaced)
{
    struct Case
    {
        const char* returned; // by the file dialog
        bool asked;
        int answer;
        bool replaced;
    };
    // When the returned name differs from its rule name, the frame must ask before it replaces an
    // existing file. "plant.lib" maps to "plant_IP.lib" and is asked, and "No" keeps everything.
    // "plant" first gets ".lib", then the rule, and "Yes" replaces. "plant_IP.lib" was already
    // confirmed by the dialog, so nothing more is asked.
    const Case cases[] = {
        {"plant.lib", true, wxID_NO, false},
        {"plant", true, wxID_YES, true},      // no extension: ".lib", then the rule
        {"plant_IP.lib", false, 0, true},     // the dialog itself confirmed this name
    };
    // Every case runs for both New and Save As.
    for (const bool saveAs : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(saveAs ? "Save As " : "New ") + c.returned);
            // A fresh folder and frame per case keeps one case's writes out of the next.
            CTempProgramFolder folder;
            folder.Write("plant_IP.lib", "an older file that must not vanish unasked");
            CMainFrame* frame = OpenMainFrame();
            ASSERT_NE(frame, nullptr);
            const CFrameState before(frame);
            const wxString path = wxString::FromUTF8(folder.File(c.returned));
            const auto run = [&] {
                if (saveAs)
                    frame->OnLibrarySaveAs();
                else
                    frame->OnLibraryNew();
            };
            // The "already exists" message is expected only where the dialog's name differs from
            // the name actually written.
            if (c.asked)
            {
                wxTEST_DIALOG(run(), wxExpectModal<wxFileDialog>(path),
                              CExpectMessage(Wide(folder.File("plant_IP.lib")) + L" already exists.", c.answer));
            }
            else
            {
                wxTEST_DIALOG(run(), wxExpectModal<wxFileDialog>(path));
            }
            if (c.replaced)
            {
                EXPECT_EQ(g_libraryFileName, L"plant_IP.lib");
                // Save As without an open library has nothing to write.
                EXPECT_EQ(folder.Read("plant_IP.lib").substr(0, 4) == "LIBI", !saveAs);
            }
            else
            {
                // Declined: the frame is unchanged and the older file is still there.
                before.ExpectSame(frame);
                EXPECT_EQ(folder.Read("plant_IP.lib"), "an older file that must not vanish unasked");
            }
            CloseMainFrame(frame);
        }
    }
}

TEST(FileCommands, OpenReadsContainersAndPlainJsonAndSaveWritesBack)
{
    CTempProgramFolder folder;
    WriteLibrary(folder.File("plant_IP.lib"), {{L"Sony", L"Television", L"KD-55"}, {L"Acme", L"DLP", L"P1"}});
    folder.Write("plain_IP.lib", "{ \"libraryName\" : \"Plain\", \"libraryType\" : \"TCP\", \"libraries\" : [] }");
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);

    // The plain JSON file opens under its libraryName. It has no date, so the title brackets are
    // empty.
    OpenThroughDialog(frame, folder.File("plain_IP.lib"));
    EXPECT_EQ(frame->m_pLibrary->m_name, L"Plain");
    EXPECT_EQ(frame->GetTitle(), Title(folder.File("plain_IP.lib"), L""));

    OpenThroughDialog(frame, folder.File("plant_IP.lib"));
    CSLibraryManager* library = frame->m_pLibrary;
    ASSERT_EQ(library->m_models.size(), 2u);
    EXPECT_EQ(library->m_name, L"Plant");
    // After the open, the library's owner is the frame, no model is current and no focus context
    // is set.
    EXPECT_EQ(library->m_pOwner, static_cast<void*>(frame));
    EXPECT_EQ(frame->m_wndLibraryExplorer.m_pLibrary, library);
    EXPECT_EQ(frame->m_pCurrentModel, nullptr);
    EXPECT_EQ(frame->m_focusContext, OBJECT_NONE);
    EXPECT_EQ(g_libraryFileName, L"plant_IP.lib");
    EXPECT_EQ(g_libraryFolder, folder.WideFolder());
    EXPECT_EQ(g_librarySaveFolder, folder.WideFolder());
    const std::wstring date = library->GetDateText(L"");
    EXPECT_FALSE(date.empty());
    EXPECT_EQ(frame->GetTitle(), Title(folder.File("plant_IP.lib"), date));

    // Save keeps the current model and the title, and empties the history.
    MarkModified(frame);
    frame->SelectModel(library->m_models[0].get());
    const std::string before = folder.Read("plant_IP.lib");
    // Save keeps the current model and the title, empties the history and changes the file's
    // bytes.
    frame->SendCommand(ID_LIBRARY_SAVE);
    EXPECT_NE(folder.Read("plant_IP.lib"), before); // new random header at least
    EXPECT_FALSE(frame->m_undoManager.IsModified());
    EXPECT_TRUE(frame->m_undoManager.m_undoList.empty());
    EXPECT_EQ(frame->m_pCurrentModel, library->m_models[0].get());
    EXPECT_EQ(frame->GetTitle(), Title(folder.File("plant_IP.lib"), date));
    std::unique_ptr<CSLibraryManager> again;
    // Reading the file back independently of the frame shows the saved library has the two models
    // plus the edit.
    ASSERT_EQ(ReadLibraryFile(Wide(folder.File("plant_IP.lib")), L"x", nullptr, again), LibraryReadResult::Ok);
    EXPECT_EQ(again->m_models.size(), 3u); // with the edit
    CloseMainFrame(frame);
}

TEST(FileCommands, FailedOpenKeepsTheLibraryItsHistoryItsModelItsNamesAndTheTitle)
{
    CTempProgramFolder folder;
    WriteLibrary(folder.File("plant_IP.lib"), {{L"Sony", L"Television", L"KD-55"}});
    folder.Write("text_IP.lib", std::string(64, 'x'));
    folder.Write("short_IP.lib", "{}");
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    OpenThroughDialog(frame, folder.File("plant_IP.lib"));
    MarkModified(frame);
    frame->SelectModel(frame->m_pLibrary->m_models[0].get());
    frame->SetFocusContext(OBJECT_MODEL);
    const CFrameState before(frame);

    // Three ways to fail: content of an unknown format, a "{}" file reported as unreadable, and a
    // file that does not exist. Each must show an "Error" message.
    const std::pair<const char*, std::wstring> cases[] = {
        {"text_IP.lib", L"Unknown format of '" + Wide(folder.File("text_IP.lib")) + L"'"},
        {"short_IP.lib", L"'" + Wide(folder.File("short_IP.lib")) + L"' could not be read"},
        {"gone_IP.lib", L"'" + Wide(folder.File("gone_IP.lib")) + L"' could not be read"},
    };
    for (const auto& [name, message] : cases)
    {
        SCOPED_TRACE(name);
        // The modified library is kept with "None"; the open then fails.
        wxTEST_DIALOG(frame->OnLibraryOpen(), CExpectSavePrompt(SavePromptAnswer::None),
                      wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File(name))),
                      CExpectMessage(message, wxID_OK, L"Error"));
        // Checked after every case, so a partly applied failure shows up at the case that caused
        // it.
        before.ExpectSame(frame);
    }
    // A later Save still writes the open library to its own file.
    frame->OnLibrarySave();
    EXPECT_FALSE(frame->m_undoManager.IsModified());
    // Save wrote to the open library's own file, not to the last file that was tried.
    EXPECT_EQ(folder.Read("text_IP.lib"), std::string(64, 'x'));
    CloseMainFrame(frame);
}

TEST(FileCommands, SavePromptOnCloseNewAndOpen)
{
    struct Case
    {
        SavePromptAnswer answer;
        bool goesOn;
        bool written;
    };
    // Cancel stops the command before any file dialog. "None" goes on without writing. "Save"
    // writes the open library first, then goes on.
    const Case cases[] = {
        {SavePromptAnswer::Cancel, false, false},
        {SavePromptAnswer::None, true, false},
        {SavePromptAnswer::Save, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.answer));
        CTempProgramFolder folder;
        WriteLibrary(folder.File("plant_IP.lib"), {{L"Sony", L"Television", L"KD-55"}});
        WriteLibrary(folder.File("other_IP.lib"), {{L"Acme", L"DLP", L"P1"}});
        CMainFrame* frame = OpenMainFrame();
        ASSERT_NE(frame, nullptr);

        // Open: the prompt comes before the file dialog.
        OpenThroughDialog(frame, folder.File("plant_IP.lib"));
        MarkModified(frame);
        std::string written = folder.Read("plant_IP.lib");
        if (c.goesOn)
        {
            wxTEST_DIALOG(frame->OnLibraryOpen(), CExpectSavePrompt(c.answer),
                          wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("other_IP.lib"))));
        }
        else
        {
            wxTEST_DIALOG(frame->OnLibraryOpen(), CExpectSavePrompt(c.answer));
        }
        // Only an Open that went on switches to other_IP.lib. Its new library has a fresh history,
        // so "modified" stays true only after Cancel.
        EXPECT_EQ(g_libraryFileName, c.goesOn ? L"other_IP.lib" : L"plant_IP.lib");
        EXPECT_EQ(frame->m_undoManager.IsModified(), !c.goesOn);
        EXPECT_EQ(folder.Read("plant_IP.lib") != written, c.written);

        // New.
        MarkModified(frame);
        // The file open right now: other_IP.lib after an Open that went on, otherwise still
        // plant_IP.lib.
        const std::string current = folder.Read(wxString(g_libraryFileName).utf8_str().data());
        if (c.goesOn)
        {
            wxTEST_DIALOG(frame->OnLibraryNew(), CExpectSavePrompt(c.answer),
                          wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("fresh.lib"))));
            EXPECT_EQ(folder.Read("other_IP.lib") != current, c.written);
        }
        else
        {
            wxTEST_DIALOG(frame->OnLibraryNew(), CExpectSavePrompt(c.answer));
        }
        // The dialog returns "fresh.lib", which the rule turns into fresh_IP.lib.
        EXPECT_EQ(folder.Exists("fresh_IP.lib"), c.goesOn);

        // Closing.
        MarkModified(frame);
        written = folder.Read(wxString(g_libraryFileName).utf8_str().data());
        // The close is not forced, so the prompt's Cancel can veto it. The wait is short when the
        // frame is expected to stay and long when it must go.
        wxTEST_DIALOG(frame->Close(false), CExpectSavePrompt(c.answer));
        EXPECT_EQ(WaitFor([frame] { return wxTopLevelWindows.Find(frame) == nullptr; },
                          std::chrono::milliseconds(c.goesOn ? 5000 : 200)),
                  c.goesOn);
        // Only a close that goes on writes the settings file.
        EXPECT_EQ(folder.Exists("Vantorel.ini"), c.goesOn);
        if (!c.goesOn)
        {
            EXPECT_TRUE(frame->m_undoManager.IsModified());
            // The history is cleared before CloseMainFrame, which expects no save prompt.
            frame->m_undoManager.Clear();
            CloseMainFrame(frame);
        }
    }
}

TEST(FileCommands, CloseAsksNothingWithoutChanges)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    // A new library has no changes, so the close that follows may show nothing and still writes
    // the settings file.
    wxTEST_DIALOG(frame->OnLibraryNew(), wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("a_IP.lib"))));
    // No dialog may be shown here.
    EXPECT_NO_DIALOG(CloseMainFrame(frame));
    EXPECT_TRUE(folder.Exists("Vantorel.ini"));
}

TEST(FileCommands, FailedSaveIsReportedAndKeepsTheFileTheHistoryAndTheNames)
{
    CTempProgramFolder folder;
    const std::string libraries = folder.File("lib/");
    ASSERT_EQ(::mkdir(libraries.c_str(), 0755), 0);
    const std::string path = libraries + "plant_IP.lib";
    WriteLibrary(path, {{L"Sony", L"Television", L"KD-55"}});
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    OpenThroughDialog(frame, path);
    MarkModified(frame);
    frame->SelectModel(frame->m_pLibrary->m_models[0].get());
    const std::string bytes = folder.Read("lib/plant_IP.lib");
    const CFrameState before(frame);

    // A read-only file in a read-only folder; the temporary folder itself may be passed through.
    ASSERT_EQ(::chmod(folder.File("").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(libraries.c_str(), 0555), 0);
    {
        CUnprivileged nobody;
        // The save error has two parts, a reason and the quoted path. Later steps reuse it for the
        // save that the prompt's "Save" starts.
        const std::vector<std::wstring> reason = {L"The library could not be saved.", L"'" + Wide(path) + L"'"};
        // Each failed command inside this scope must leave the snapshot state untouched.
        wxTEST_DIALOG(frame->OnLibrarySave(), CExpectMessage(reason, wxID_OK, L"Error"));
        before.ExpectSame(frame);

        // Save As into the read-only folder: nothing is taken over.
        wxTEST_DIALOG(frame->OnLibrarySaveAs(),
                      wxExpectModal<wxFileDialog>(wxString::FromUTF8(libraries + "copy_IP.lib")),
                      CExpectMessage({L"could not be saved", L"'" + Wide(libraries + "copy_IP.lib") + L"'"}));
        before.ExpectSame(frame);

        // New into the read-only folder: the open library stays (the prompt's "None" lets it go only on success).
        wxTEST_DIALOG(frame->OnLibraryNew(), CExpectSavePrompt(SavePromptAnswer::None),
                      wxExpectModal<wxFileDialog>(wxString::FromUTF8(libraries + "fresh_IP.lib")),
                      CExpectMessage({L"could not be saved", L"'" + Wide(libraries + "fresh_IP.lib") + L"'"}));
        before.ExpectSame(frame);

        // The save prompt's "Save" fails: neither Open nor closing goes on.
        wxTEST_DIALOG(frame->OnLibraryOpen(), CExpectSavePrompt(SavePromptAnswer::Save),
                      CExpectMessage(reason));
        before.ExpectSame(frame);
        wxTEST_DIALOG(frame->Close(false), CExpectSavePrompt(SavePromptAnswer::Save), CExpectMessage(reason));
        // Settle lets any pending close run. The frame must still be a top-level window, because
        // the failed save vetoed the close.
        Settle();
        EXPECT_NE(wxTopLevelWindows.Find(frame), nullptr);
        before.ExpectSame(frame);
    }
    // Root rights are back here, and no file was changed or created.
    EXPECT_EQ(folder.Read("lib/plant_IP.lib"), bytes);
    EXPECT_FALSE(folder.Exists("lib/copy_IP.lib"));
    EXPECT_FALSE(folder.Exists("lib/fresh_IP.lib"));

    // Once the folder may be written, the same close saves and goes on.
    ASSERT_EQ(::chmod(libraries.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    wxTEST_DIALOG(frame->Close(false), CExpectSavePrompt(SavePromptAnswer::Save));
    EXPECT_TRUE(WaitFor([frame] { return wxTopLevelWindows.Find(frame) == nullptr; }));
    EXPECT_NE(folder.Read("lib/plant_IP.lib"), bytes);
}

TEST(FileCommands, SaveAsTakesTheNewNamesAndTitleAfterTheWrite)
{
    CTempProgramFolder folder;
    WriteLibrary(folder.File("plant_IP.lib"), {{L"Sony", L"Television", L"KD-55"}});
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    OpenThroughDialog(frame, folder.File("plant_IP.lib"));
    MarkModified(frame);
    const std::string original = folder.Read("plant_IP.lib");
    // The dialog returns "copy_ip.lib", and the rule writes "copy_IP.lib" with the rule's case.
    // The original file is untouched, and the names, title and settings all move to the copy.
    wxTEST_DIALOG(frame->OnLibrarySaveAs(), wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("copy_ip.lib"))));
    EXPECT_TRUE(folder.Exists("copy_IP.lib"));
    EXPECT_FALSE(folder.Exists("copy_ip.lib"));
    EXPECT_EQ(folder.Read("plant_IP.lib"), original);
    EXPECT_EQ(g_libraryFileName, L"copy_IP.lib");
    EXPECT_EQ(g_libraryFolder, folder.WideFolder());
    EXPECT_EQ(g_librarySaveFolder, folder.WideFolder());
    EXPECT_EQ(frame->GetTitle(), Title(folder.File("copy_IP.lib"), frame->m_pLibrary->GetDateText(L"")));
    EXPECT_FALSE(frame->m_undoManager.IsModified());
    CloseMainFrame(frame);
    EXPECT_EQ(CIniFile(folder.WideFolder() + L"Vantorel.ini").GetString(L"Project", L"project", L""),
              folder.WideFolder() + L"copy_IP.lib");
}

TEST(FileCommands, ImportOpensASecondLibraryThenShowsAndHidesItsPane)
{
    CTempProgramFolder folder;
    WriteLibrary(folder.File("plant_IP.lib"), {{L"Sony", L"Television", L"KD-55"}});
    WriteLibrary(folder.File("import_IP.lib"), {{L"Acme", L"DLP", L"P1"}, {L"Acme", L"DLP", L"P2"}});
    folder.Write("text_IP.lib", std::string(64, 'x'));
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    OpenThroughDialog(frame, folder.File("plant_IP.lib"));
    MarkModified(frame);
    const CFrameState before(frame);

    // A file that is no library: the pane opens, nothing is loaded.
    wxTEST_DIALOG(frame->SendCommand(ID_LIBRARY_IMPORT),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("text_IP.lib"))),
                  CExpectMessage(L"Unknown format of '"));
    // The rejected file leaves no import library and no import name.
    EXPECT_EQ(frame->m_pImportLibrary, nullptr);
    EXPECT_TRUE(g_importFileName.empty());

    wxTEST_DIALOG(frame->SendCommand(ID_LIBRARY_IMPORT),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(folder.File("import_IP.lib"))));
    ASSERT_NE(frame->m_pImportLibrary, nullptr);
    EXPECT_EQ(frame->m_pImportLibrary->m_models.size(), 2u);
    EXPECT_EQ(frame->m_wndImportExplorer.m_pLibrary, frame->m_pImportLibrary);
    // Each imported model records the file it came from.
    EXPECT_EQ(frame->m_pImportLibrary->m_models[0]->m_sourceName, L"import_IP.lib");
    EXPECT_EQ(g_importFileName, L"import_IP.lib");
    EXPECT_EQ(g_importFolder, folder.WideFolder());
    EXPECT_TRUE(frame->IsPaneShown(ID_PANE_IMPORT_EXPLORER));
    // The import touches only the second library; the open library, its history and the names stay
    // as they were.
    before.ExpectSame(frame);

    // Loaded: Import only hides and shows the pane, asking for nothing.
    EXPECT_NO_DIALOG(frame->SendCommand(ID_LIBRARY_IMPORT));
    EXPECT_FALSE(frame->IsPaneShown(ID_PANE_IMPORT_EXPLORER));
    EXPECT_NO_DIALOG(frame->SendCommand(ID_LIBRARY_IMPORT));
    EXPECT_TRUE(frame->IsPaneShown(ID_PANE_IMPORT_EXPLORER));
    before.ExpectSame(frame);
    // The history is cleared so the close that follows meets no save prompt.
    frame->m_undoManager.Clear();
    CloseMainFrame(frame);
}

TEST(FileCommands, StartOpensTheLastLibraryOfTheSettingsFile)
{
    CTempProgramFolder folder;
    WriteLibrary(folder.File("plant_IP.lib"), {{L"Sony", L"Television", L"KD-55"}});
    // The settings file names the library as "project" in section "Project". The next start opens
    // that library and shows its date in the title.
    folder.Write("Vantorel.ini", "[Project]\nproject=" + folder.File("plant_IP.lib") + "\n");
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->m_pLibrary, nullptr);
    EXPECT_EQ(frame->m_pLibrary->m_models.size(), 1u);
    EXPECT_EQ(frame->GetTitle(), Title(folder.File("plant_IP.lib"), frame->m_pLibrary->GetDateText(L"")));
    CloseMainFrame(frame);

    // A library that is gone opens nothing and says nothing.
    std::remove(folder.File("plant_IP.lib").c_str());
    // Reset first, so the pointer of the closed frame cannot be left behind if OpenMainFrame fails
    // inside EXPECT_NO_DIALOG.
    frame = nullptr;
    EXPECT_NO_DIALOG(frame = OpenMainFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_pLibrary, nullptr);
    EXPECT_EQ(frame->GetTitle(), wxT("Vantorel"));
    // Nothing is opened, but the file name from the settings is still kept.
    EXPECT_EQ(g_libraryFileName, L"plant_IP.lib");
    CloseMainFrame(frame);
}
