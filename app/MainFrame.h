#pragma once

// The main window: ribbon, four docking panes around the caption line and the
// function list, status bar. Owns the open library, the import library, the
// current model pointer, the clipboard record, the undo history and the device
// connection. Everything here runs on the user-interface thread.

#include "app/CaptionBar.h"
#include "app/DataBaseImport.h"
#include "app/DataBaseView.h"
#include "app/LibraryView.h"
#include "app/PaneManager.h"
#include "app/TcpNotifyBridge.h"
#include "app/TerminalView.h"
#include "comm/FrameConnection.h"
#include "comm/ui/TerminalFrame.h"
#include "library/AesTables.h"
#include "library/UndoManager.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <string>

class CListFrame;
class CSLibrary;
class CSLibraryManager;
class wxRibbonBar;

class CMainFrame : public wxFrame, public IViewRefresh, public ITerminalFrame
{
public:
    // Members and path strings only; LoadFrame makes the window.
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window: status bar, ribbon, panes, pane layout and settings.
    // False when a part cannot be created; the caller then destroys the frame.
    bool LoadFrame();

    void SelectModel(CSLibrary* model);

    // The single entry for new edits: clears the redo list, applies the record and
    // keeps it for undo; a record that fails is discarded. False when it failed.
    bool ExecuteUndoRecord(std::unique_ptr<CUndoRecord> record);
    // View refresh after a record ran (see IViewRefresh).
    void UpdateViewsAfterEdit(int objectKind) override;
    void UpdateViewsAfterEditAll(int objectKind) override;
    void UpdateViewsAfterAddDelete(int objectKind, CSLibrary* model) override;
    // Replaces the clipboard record by a copy of the focused selection.
    void CopyToClipboard();
    // Pastes record into the focused view; nothing for null.
    void PasteClipboard(const CUndoRecord* record);
    void UpdateCaption(CSLibrary* model);
    void SetFocusContext(int kind);
    void SetTerminalDataFormat(const std::wstring& format);

    // The text of the caption line: brand / device type / model, a part left out
    // when its pointer is null.
    static std::wstring CaptionText(const std::wstring* brand, const std::wstring* type, const std::wstring& model);

    // Device connection, delegated to m_connection.
    void SetClientUrl(const std::wstring& url, int useUrl) { m_connection.SetClientUrl(url, useUrl); }
    void SetClientPort(const std::wstring& port) { m_connection.SetClientPort(port); }
    bool CloseConnection() { return m_connection.CloseConnection(); }
    bool SendBytes(const unsigned char* bytes, int length) override { return m_connection.SendBytes(bytes, length); }
    bool IsClientConnected() const override { return m_connection.m_tcpClient.IsConnected(); }
    // Handlers of the receive thread's notifications: drain the ring; close the
    // connection the notification names, if it is still the open one.
    void OnTcpReceived() { m_connection.OnTcpReceived(); }
    void OnTcpClosed(unsigned connection) { m_connection.OnTcpClosed(connection); }
    bool WaitTelnetReady(int tries) { return m_connection.WaitTelnetReady(tries); }
    int ReadReply(unsigned char* destination, int count) { return m_connection.ReadReply(destination, count); }

    // The Control Terminal's view of the frame and the Device Properties pane.
    bool ConnectDevice() override { return LibraryDialog().ConnectDevice(); }
    bool DisconnectDevice() override { return LibraryDialog().DisconnectDevice(); }
    int TerminalMode() const override { return m_terminalMode; }
    void SelectTerminalMode(int mode) override
    {
        m_terminalMode = mode;
        LibraryDialog().SetTerminalMode(mode);
    }
    void UndoEdit() override { OnItemUndo(); }
    void RedoEdit() override { OnItemRedo(); }
    bool IsEditingInPlace() const override { return m_bInPlaceEdit != 0; }

    // The layout file's arrangement of the panes; false when the file gave
    // none that could be taken and the default arrangement stays.
    bool LoadPaneLayout();
    void SavePaneLayout();
    // Shows (and raises) or hides a docking pane.
    void ShowPane(int paneId, bool show);
    bool IsPaneShown(int paneId);

    CLibraryDialog& LibraryDialog() { return m_wndLibraryView.m_wndHost.m_dialog; }
    CTerminalDialog& TerminalDialog() { return m_wndTerminalView.m_wndHost.m_dialog; }
    wxRibbonBar* RibbonBar() const { return m_pRibbon; }
    const wxString& CaptionLine() const { return m_wndCaption.GetCaption(); }

    // Library file commands. New, Open and closing the window first ask to save a
    // modified library. A library, its file names and the title change only when the
    // file was really read or written; a failed read or write is reported and leaves
    // the open library, its history and its names as they were.
    void OnLibraryNew();
    void OnLibraryOpen();
    void OnLibrarySave();
    void OnLibrarySaveAs();
    // Opens an import library while none is loaded, else shows or hides the Import Explorer.
    void OnLibraryImport();
    // Reads g_libraryFolder + g_libraryFileName into a new open library (start-up);
    // a file that cannot be read opens nothing and says nothing. False when nothing was opened.
    bool OpenLibraryFile();
    // Asks for a file and reads it into a new import library.
    void OpenImportLibrary();
    // Asks whether to save the library first; false (Cancel, or a save that failed) stops the caller.
    bool PromptSaveLibrary();
    // Writes the open library to g_librarySaveFolder + g_libraryFileName; true when
    // there is none. A failure is reported; the library stays modified.
    bool SaveLibrary();

    // History and clipboard commands; each shows the wait cursor while it works.
    void OnItemUndo();
    void OnItemRedo();
    void OnItemPaste();
    void OnItemCut();
    void OnItemCopy();
    void OnItemDouble();
    void OnItemDelete();
    void OnRibbonAbout();
    // Runs command id as the ribbon does; what the frame does not handle goes on to the application.
    void SendCommand(int id);

    // The command a key runs in the frame's key filter, 0 for none. libraryFocus: the
    // keyboard focus is in the Library Explorer's tree or the function list, the only
    // places where Delete, Backspace and Ctrl+X act on the library.
    static int KeyCommand(int keyCode, bool controlDown, bool libraryFocus, bool inPlaceEdit);

    wxPanel m_wndSplitter;
    CCaptionBar m_wndCaption;
    wxFont m_fontCaption;
    CListFrame* m_pListFrame = nullptr;
    CLibraryView m_wndLibraryView;
    CDataBaseView m_wndLibraryExplorer;
    CDataBaseImport m_wndImportExplorer;
    CTerminalView m_wndTerminalView;
    CUndoManager m_undoManager;
    CAesTables m_aesTables;
    // Sends the receive thread's notifications to this frame; outlives the connection.
    CTcpNotifyBridge m_tcpNotify{this};
    // The TCP client (m_connection.m_tcpClient), the reply buffer with its length,
    // m_bCollectReply and m_bTelnetReady.
    CFrameConnection m_connection;
    bool m_bShowStandard = false;
    int m_terminalMode = TERMINAL_MODE_COMMAND;
    int m_bInPlaceEdit = 0;
    CSLibraryManager* m_pLibrary = nullptr;
    CSLibraryManager* m_pImportLibrary = nullptr;
    int m_focusContext = OBJECT_NONE;
    std::unique_ptr<CUndoRecord> m_pClipboard;
    CSLibrary* m_pCurrentModel = nullptr;
    wxStatusBar* m_wndStatusBar = nullptr;
    // The pane arrangement last loaded or saved.
    wxString m_paneLayout;
    CPaneManager m_paneManager;

private:
    bool OnCreateClient();
    bool CreateCaptionBar();
    bool CreateRibbonBar();
    void CreateDockingPanes();
    // Caption, icon and options of every pane, as the pane table gives them.
    void ApplyPaneOptions();
    // The window's minimum size: every pane at its minimum below the ribbon.
    // A smaller window grows to it, and docks too large for it give way.
    void UpdateMinSize();
    // The panes' first arrangement, without a layout file: the Device
    // Properties as high as their content, as far as the Library Explorer and
    // the function list keep room for their rows.
    void ArrangeFirstStart();
    void ReadSettingsFile();
    void WriteSettingsFile();

    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // True when the library is not modified, or the save prompt lets the caller go on.
    bool MayReplaceLibrary();
    // The file dialogs: folder (ending in '/') and name of the chosen file; false on Cancel.
    bool AskLibraryPath(bool save, const wxString& title, std::wstring& folder, std::wstring& name);
    // A save dialog whose name then follows the library name rule; a file of the final
    // name that the dialog did not confirm is confirmed here. False on Cancel or No.
    bool AskNewLibraryPath(const wxString& title, std::wstring& folder, std::wstring& name);
    // Writes library to path; reports a failure. The history is emptied only after success.
    bool WriteLibrary(CSLibraryManager& library, const std::wstring& path);
    // Reads folder + name into a new library; null, after saying why, when it cannot be used.
    std::unique_ptr<CSLibraryManager> ReadLibrary(const std::wstring& folder, const std::wstring& name,
                                                  bool reportUnreadable);
    // Makes library the open one: history emptied, no current model, views refilled.
    void ReplaceLibrary(std::unique_ptr<CSLibraryManager> library);
    // Deletes the selection of the focus context.
    void DeleteFocused();
    // Ends every open cell or label editor as a click elsewhere would, so that
    // what it holds becomes an edit of its own before the history moves.
    void EndInPlaceEdits();
    // The keyboard focus is in the Library Explorer's tree or the function list.
    bool HasLibraryFocus(wxWindow* focus) const;
    void OnIdle(wxIdleEvent& event);
    void OnTcpEvent(wxThreadEvent& event);

    // Window of the pane manager, between the ribbon and the status bar.
    wxPanel* m_pDockSite = nullptr;
    wxRibbonBar* m_pRibbon = nullptr;
    // The window placement flags of the settings file, written back as read.
    int m_placementFlags = 0;
    wxString m_lockText[3];
};
