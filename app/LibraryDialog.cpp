#include "app/LibraryDialog.h"

#include "app/DialogLibrary.h"
#include "app/MainFrame.h"
#include "comm/HaiKeySetting.h"
#include "platform/TextEncoding.h"

#include <cstdio>

CLibraryDialog::CLibraryDialog()
{
    ResetModelFields();
}

bool CLibraryDialog::Create(wxWindow* parent)
{
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL))
        return false;
    // The designed size of the pane's dialog: 766 x 130 dialog units.
    const wxSize designed = ConvertDialogToPixels(wxSize(766, 130));
    SetMinSize(designed);
    SetSize(designed);
    return true;
}

CMainFrame* CLibraryDialog::Frame() const
{
    return m_pHost == nullptr ? nullptr : m_pHost->m_pFrame;
}

void CLibraryDialog::ResetModelFields()
{
    m_baudRate = L"57600";
    m_dataBits = L"8";
    m_parity = L"None";
    m_stopBits = L"1";
    m_dataFormat = L"ASCII";
    m_firstDelay = 0.1;
    m_nextDelay = 0.1;
    m_bRepeatWhileHolding = false;
    m_repeat = 1;
    m_minRepeat = 1;
    m_terminator = 0;
    m_handshaking = L"0";
    m_telnet = L"0";
    m_official = L"0";
    m_interCharDelay = L"0";
    m_comment.clear();
    m_outputCount = 0;
    m_inputCount = 0;
    m_transport = 0;
    m_url.clear();
    m_head = 0;
    m_polynomial = 0xA001;
    m_polynomialText = L"A001";
    m_login.clear();
    m_password.clear();
    m_key1 = HaiKeyDefault();
    m_key2 = HaiKeyDefault();
    m_copyOutput = 0;
}

void CLibraryDialog::InitControls()
{
    ApplyConnectionSettings();
    RefreshFromModel();
}

void CLibraryDialog::RefreshFromModel()
{
    if (m_bChangingModel == 1)
        return;
    ResetModelFields();
}

void CLibraryDialog::SetTerminalMode(int mode)
{
    if (mode == m_terminalMode)
        return;
    m_terminalMode = mode;
    if (mode == TERMINAL_MODE_COMMAND)
        DisconnectDevice();
}

CFrameConnection* CLibraryDialog::Connection() const
{
    CMainFrame* frame = Frame();
    return frame == nullptr ? nullptr : &frame->m_connection;
}

CConnectionSettings CLibraryDialog::ConnectionSettings() const
{
    CConnectionSettings settings;
    int fields[4] = {0, 0, 0, 0};
    if (std::sscanf(CStringToNarrow(m_ipAddress).c_str(), "%d.%d.%d.%d", &fields[0], &fields[1], &fields[2],
                    &fields[3]) == 4)
        for (int i = 0; i < 4; ++i)
            settings.m_ipFields[static_cast<std::size_t>(i)] = fields[i] & 0xFF;
    settings.m_ipAddress = m_ipAddress;
    settings.m_transport = m_transport;
    settings.m_url = m_url;
    settings.m_port = m_port;
    settings.m_telnet = m_telnet;
    settings.m_terminator = m_terminator;
    settings.m_key1 = m_key1;
    settings.m_key2 = m_key2;
    settings.m_bReconnect = m_bReconnect;
    return settings;
}

void CLibraryDialog::TakeBack(const CConnectionSettings& settings)
{
    m_ipAddress = settings.m_ipAddress;
    m_bReconnect = settings.m_bReconnect;
}

bool CLibraryDialog::ApplyConnectionSettings()
{
    CConnectionSettings settings = ConnectionSettings();
    const bool result = ::ApplyConnectionSettings(Connection(), settings);
    if (Connection() != nullptr)
        TakeBack(settings);
    return result;
}

bool CLibraryDialog::ConnectDevice()
{
    CConnectionSettings settings = ConnectionSettings();
    const bool result = ::ConnectDevice(Connection(), settings, m_haiSession);
    if (Connection() != nullptr)
        TakeBack(settings);
    return result;
}

bool CLibraryDialog::DisconnectDevice()
{
    return ::DisconnectDevice(Connection(), ConnectionSettings(), m_haiSession);
}
