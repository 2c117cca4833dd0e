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

class CMainFrame : public wxFrame, public IViewRefresh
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
    bool SendBytes(const unsigned char* bytes, int length) { return m_connection.SendBytes(bytes, length); }
    bool IsClientConnected() const { return m_connection.m_tcpClient.IsConnected(); }
    // Handlers of the receive thread's notifications: drain the ring; close the
    // connection the notification names, if it is still the open one.
    void OnTcpReceived() { m_connection.OnTcpReceived(); }
    void OnTcpClosed(unsigned connection) { m_connection.OnTcpClosed(connection); }
    bool WaitTelnetReady(int tries) { return m_connection.WaitTelnetReady(tries); }
    int ReadReply(unsigned char* destination, int count) { return m_connection.ReadReply(destination, count); }

    void LoadPaneLayout();
    void SavePaneLayout();
    // Shows (and raises) or hides a docking pane.
    void ShowPane(int paneId, bool show);
    bool IsPaneShown(int paneId);

    CLibraryDialog& LibraryDialog() { return m_wndLibraryView.m_wndHost.m_dialog; }
    CTerminalDialog& TerminalDialog() { return m_wndTerminalView.m_wndHost.m_dialog; }
    wxRibbonBar* RibbonBar() const { return m_pRibbon; }
    const wxString& CaptionLine() const { return m_wndCaption.GetCaption(); }

    // Ribbon commands; the file, undo and clipboard commands are filled by their editors.
    void OnLibraryNew() {}
    void OnLibraryOpen() {}
    void OnLibrarySave() {}
    void OnLibrarySaveAs() {}
    void OnLibraryImport() {}
    void OnItemUndo() {}
    void OnItemRedo() {}
    void OnItemPaste() {}
    void OnItemCut() {}
    void OnItemCopy() {}
    void OnItemDouble() {}
    void OnItemDelete() {}
    void OnRibbonAbout();
    // Runs command id as the ribbon does; what the frame does not handle goes on to the application.
    void SendCommand(int id);
    // Reads g_libraryFolder + g_libraryFileName into a new open library.
    void OpenLibraryFile() {}
    // Asks whether to save a modified library; false stops the caller.
    bool PromptSaveLibrary() { return true; }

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
    void ReadSettingsFile();
    void WriteSettingsFile();

    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnTcpEvent(wxThreadEvent& event);

    // Window of the pane manager, between the ribbon and the status bar.
    wxPanel* m_pDockSite = nullptr;
    wxRibbonBar* m_pRibbon = nullptr;
    // The window placement flags of the settings file, written back as read.
    int m_placementFlags = 0;
    wxString m_lockText[3];
};
