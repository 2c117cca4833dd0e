#pragma once

// The Device Properties pane: the settings of the current model and the test
// settings that are not stored in the model. Created modeless inside its host
// (CDialogLibrary); reaches the main frame through m_pHost->m_pFrame.

#include "comm/DeviceConnection.h"
#include "comm/HaiSession.h"

#include <wx/panel.h>

#include <string>

class CDialogLibrary;
class CMainFrame;

enum TerminalMode
{
    TERMINAL_MODE_COMMAND = 0,
    TERMINAL_MODE_TERMINAL = 1
};

class CLibraryDialog : public wxPanel
{
public:
    CLibraryDialog();

    // Creates the pane's window under parent at its designed size.
    virtual bool Create(wxWindow* parent);

    // Puts the members that the settings file set into the controls.
    void InitControls();
    // Model-bound members to their defaults.
    void ResetModelFields();
    // Follows a change of the current model or of its settings.
    void RefreshFromModel();
    // Mirror of the Control Terminal's mode checks.
    void SetTerminalMode(int mode);

    // Device connection: the main frame's client to the pane's address and port.
    bool ApplyConnectionSettings();
    bool ConnectDevice();
    bool DisconnectDevice();

    // Function commands of the pane's buttons (defined in LibraryDialogFunctions.cpp).
    void OnEditFunction();
    void OnAddFunction();
    void OnDeleteFunction();
    void OnDuplicateFunction();
    void OnCopyOutput();

    // The main frame, or null while the pane has no host or the host no frame.
    CMainFrame* Frame() const;

    CDialogLibrary* m_pHost = nullptr;
    CHaiSession m_haiSession;

    std::wstring m_baudRate;
    std::wstring m_dataBits;
    std::wstring m_parity;
    std::wstring m_stopBits;
    std::wstring m_dataFormat;
    bool m_bRepeatWhileHolding = false;
    int m_repeat = 1;
    int m_minRepeat = 1;
    double m_firstDelay = 0.1;
    double m_nextDelay = 0.1;
    double m_delay = 0.0;
    int m_terminator = 0;
    std::wstring m_handshaking;
    std::wstring m_telnet;
    std::wstring m_official;
    std::wstring m_interCharDelay;
    std::wstring m_comment;
    int m_outputCount = 0;
    int m_inputCount = 0;
    int m_copyOutput = 0;
    std::wstring m_key1;
    std::wstring m_key2;
    std::wstring m_master;
    std::wstring m_mac = L"000000000000";
    std::wstring m_ipAddress = L"192.168.0.223";
    int m_port = 23;
    int m_repeatCount = 1;
    int m_transport = 0;
    std::wstring m_url;
    std::wstring m_dhcpName;
    int m_isDhcp = 0;
    int m_head = 0;
    unsigned short m_polynomial = 0xA001;
    std::wstring m_polynomialText;
    std::wstring m_login;
    std::wstring m_password;
    int m_deviceCount = 2;
    std::wstring m_lastParams[4];
    int m_bChangingModel = 0;
    int m_terminalMode = TERMINAL_MODE_COMMAND;
    bool m_bReconnect = false;

private:
    // The connection's view of the pane's fields, and taking its changes back.
    CConnectionSettings ConnectionSettings() const;
    void TakeBack(const CConnectionSettings& settings);
    CFrameConnection* Connection() const;
};
