#include "app/LibraryDialog.h"

#include "app/DialogLibrary.h"
#include "app/MainFrame.h"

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
    m_key1 = m_defaultKey;
    m_key2 = m_defaultKey;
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

bool CLibraryDialog::ApplyConnectionSettings()
{
    return Frame() != nullptr;
}

bool CLibraryDialog::ConnectDevice()
{
    return false;
}

bool CLibraryDialog::DisconnectDevice()
{
    return Frame() != nullptr;
}
