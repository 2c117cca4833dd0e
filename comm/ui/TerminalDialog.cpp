/*
 * Create builds the Control Terminal panel, and OnInitDialog then copies the terminal mode and
 * display format into the checks, radio buttons and output box. Sending reads the command field
 * through UpdateData, converts it from the data format to hex text and then bytes, and hands them
 * to the frame. In command mode each send opens the connection, waits the response time and closes
 * it again. Most handlers act only through HostFrame and do nothing until m_pHost is set. The mode
 * comes from the frame at creation only if m_pFrame is set before Create.
 */
#include "comm/ui/TerminalDialog.h"

#include "comm/CommandBytes.h"
#include "comm/FunctionData.h"
#include "comm/PaneFields.h"
#include "platform/MessagePrompt.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <thread>

bool CTerminalDialog::Create(wxWindow* parent)
{
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL))
        return false;

    auto* terminalBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxT("Terminal Mode"));
    wxWindow* terminalParent = terminalBox->GetStaticBox();
    m_checkTerminal.Create(terminalParent, IDC_TERMINAL_TERMINAL_MODE, wxString());
    m_btnConnect.Create(terminalParent, IDC_TERMINAL_CONNECT, wxT("Connect"));
    m_btnDisconnect.Create(terminalParent, IDC_TERMINAL_DISCONNECT, wxT("Disconnect"));
    m_btnClear.Create(terminalParent, IDC_TERMINAL_CLEAR, wxT("Clear Window"));
    terminalBox->Add(&m_checkTerminal, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    terminalBox->Add(&m_btnConnect, 1, wxALL, 2);
    terminalBox->Add(&m_btnDisconnect, 1, wxALL, 2);
    terminalBox->Add(&m_btnClear, 1, wxALL, 2);

    auto* commandBox = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Command Mode"));
    wxWindow* commandParent = commandBox->GetStaticBox();
    m_checkCommand.Create(commandParent, IDC_TERMINAL_COMMAND_MODE, wxString());
    // The field is 35 dialog units wide, so its width follows the font.
    m_editRespondTime.Create(commandParent, IDC_TERMINAL_RESPOND_TIME, wxString(), wxDefaultPosition,
                             wxSize(commandParent->ConvertDialogToPixels(wxSize(35, 0)).x, -1));
    m_btnSend.Create(commandParent, IDC_TERMINAL_SEND_COMMAND, wxT("Send Command"));
    m_editCommand.Create(commandParent, IDC_TERMINAL_COMMAND, wxString());
    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    timeRow->Add(&m_checkCommand, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    timeRow->Add(new wxStaticText(commandParent, wxID_ANY, wxT("Respond Time:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    timeRow->Add(&m_editRespondTime, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    timeRow->AddStretchSpacer();
    timeRow->Add(&m_btnSend, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    commandRow->Add(new wxStaticText(commandParent, wxID_ANY, wxT("Command:")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 3);
    commandRow->Add(&m_editCommand, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    commandBox->Add(timeRow, 0, wxEXPAND);
    commandBox->Add(commandRow, 0, wxEXPAND);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(terminalBox, 0, wxEXPAND | wxALL, 3);
    left->Add(commandBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);

    // wxRB_GROUP starts the group, so the two radio buttons exclude each other.
    m_radioAscii.Create(this, IDC_TERMINAL_DISPLAY_ASCII, wxT("ASCII"), wxDefaultPosition, wxDefaultSize,
                        wxRB_GROUP);
    m_radioHex.Create(this, IDC_TERMINAL_DISPLAY_HEX, wxT("HEX"));
    auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
    formatRow->Add(new wxStaticText(this, wxID_ANY, wxT("MG-Terminal :")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                   10);
    formatRow->Add(&m_radioAscii, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    formatRow->Add(&m_radioHex, 0, wxALIGN_CENTER_VERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(formatRow, 0, wxTOP | wxBOTTOM, 3);
    // The output box is placed by ResizeOutputBox; the layout only keeps its corner.
    m_boxPlace = right->Add(120, 100);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 0, wxALIGN_TOP);
    top->Add(right, 1, wxLEFT, 4);
    SetSizer(top);

    // The box is created after the sizer is set and is never added to it, so Layout leaves its
    // placement to ResizeOutputBox.
    if (!m_commBox.Create(this, IDC_TERMINAL_OUTPUT))
        return false;
    SetSize(GetBestSize());
    Layout();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSendCommand(); }, IDC_TERMINAL_SEND_COMMAND);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearWindow(); }, IDC_TERMINAL_CLEAR);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnConnect(); }, IDC_TERMINAL_CONNECT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDisconnect(); }, IDC_TERMINAL_DISCONNECT);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnCommandMode(); }, IDC_TERMINAL_COMMAND_MODE);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnTerminalMode(); }, IDC_TERMINAL_TERMINAL_MODE);
    // The range binds both radio ids. OnDisplayFormat turns the id into a format by its offset
    // from the ASCII id.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { OnDisplayFormat(e.GetId()); }, IDC_TERMINAL_DISPLAY_ASCII,
         IDC_TERMINAL_DISPLAY_HEX);
    Bind(wxEVT_CHAR_HOOK, &CTerminalDialog::OnCharHook, this);

    OnInitDialog();
    return true;
}

void CTerminalDialog::OnInitDialog()
{
    // Without a frame, the mode set by SetMode, or the default 0, stays.
    if (m_pFrame != nullptr)
        m_terminalMode = m_pFrame->TerminalMode();
    m_commBox.m_bTerminalMode = m_terminalMode == 1;
    m_commBox.m_displayFormat = m_displayFormat;
    m_checkCommand.SetValue(m_terminalMode == 0);
    m_checkTerminal.SetValue(m_terminalMode == 1);
    m_btnConnect.SetBitmap(ResourceImage(IDI_CONNECT, 0));
    m_btnDisconnect.SetBitmap(ResourceImage(IDI_DISCONNECT, 0));
    m_commBox.ChangeValue(wxString(m_commBox.GetText()));
    UpdateData(false);
    (m_displayFormat == DISPLAY_HEX ? m_radioHex : m_radioAscii).SetValue(true);
}

ITerminalFrame* CTerminalDialog::HostFrame() const
{
    return m_pHost == nullptr ? nullptr : m_pFrame;
}

bool CTerminalDialog::UpdateData(bool saveAndValidate)
{
    // Before Create there are no controls to read or fill, so both directions succeed and change
    // nothing.
    if (GetHandle() == nullptr)
        return true;
    if (!saveAndValidate)
    {
        m_editCommand.ChangeValue(wxString(m_command));
        m_editRespondTime.ChangeValue(wxString(FormatSecondsField(m_respondTime)));
        return true;
    }
    m_command = m_editCommand.GetValue().ToStdWstring();
    if (ReadSecondsField(m_editRespondTime.GetValue().ToStdWstring(), m_respondTime))
        return true;
    // A refused time shows the one kept.
    m_editRespondTime.ChangeValue(wxString(FormatSecondsField(m_respondTime)));
    ShowMessage(L"Please enter a number.");
    m_editRespondTime.SetFocus();
    return false;
}

void CTerminalDialog::SetMode(int mode)
{
    m_terminalMode = mode;
    if (GetHandle() != nullptr)
    {
        m_checkCommand.SetValue(mode == 0);
        m_checkTerminal.SetValue(mode != 0);
    }
    m_commBox.m_bTerminalMode = mode == 1;
}

void CTerminalDialog::SetDataFormat(const std::wstring& format)
{
    // Saving first keeps what the user typed, and the early return leaves it saved.
    UpdateData(true);
    if (format == m_dataFormat)
        return;
    bool ok = false;
    // The command goes through hex from the old format to the new one. Text the old format cannot
    // read is cleared rather than carried over.
    const std::wstring hexData = TextToHexData(m_command, m_dataFormat, ok);
    m_dataFormat = format;
    m_command = ok ? HexDataToText(hexData, m_dataFormat) : std::wstring();
    UpdateData(false);
}

bool CTerminalDialog::WaitForResponse(double seconds)
{
    // Blocks the user-interface thread for the whole wait, and the result is always false.
    std::this_thread::sleep_for(ResponseWait(seconds, m_respondTime));
    return false;
}

void CTerminalDialog::ResizeOutputBox(int left, int top, int right, int bottom)
{
    if (m_commBox.GetHandle() == nullptr || m_boxPlace == nullptr)
        return;
    // Layout runs first so that the spacer's position matches the current size.
    Layout();
    const wxPoint corner = m_boxPlace->GetPosition();
    // Example: a client rectangle of 0,0,800,600 with the corner at (300,30) gives 800 - 300 - 4 =
    // 496 by 600 - 30 - 4 = 566 pixels.
    const int width = std::max(120, right - left - corner.x - 4);
    const int height = std::max(100, bottom - top - corner.y - 4);
    m_commBox.SetSize(corner.x, corner.y, width, height);
    m_commBox.Refresh();
}

void CTerminalDialog::OnSendCommand()
{
    ITerminalFrame* frame = HostFrame();
    // UpdateData(true) refuses an invalid response time, and then nothing is sent.
    if (frame == nullptr || !UpdateData(true))
        return;
    bool ok = false;
    const std::wstring hexData = TextToHexData(m_command, m_dataFormat, ok);
    if (!ok)
    {
        ShowMessage(L"Function Data has Wrong Format!");
        UpdateData(false);
        return;
    }
    // Command mode opens a connection for every send; terminal mode opens one only when none is
    // open.
    if (m_terminalMode == 0 || !frame->IsClientConnected())
        frame->ConnectDevice();
    std::vector<unsigned char> bytes;
    const int count = HexDataToBytes(hexData, bytes);
    if (!frame->SendBytes(bytes.data(), count))
    {
        ShowMessage(L"RS Command Send failed");
        return;
    }
    // In command mode the connection lasts only for the send and the sleep in WaitForResponse.
    if (m_terminalMode == 0)
    {
        WaitForResponse(m_respondTime);
        frame->DisconnectDevice();
    }
    UpdateData(false);
}

void CTerminalDialog::OnClearWindow()
{
    if (HostFrame() != nullptr)
        m_commBox.Clear();
}

void CTerminalDialog::OnConnect()
{
    // Connect does nothing in command mode, where OnSendCommand opens each connection itself.
    if (m_pFrame != nullptr && m_terminalMode == 1)
        m_pFrame->ConnectDevice();
}

void CTerminalDialog::OnDisconnect()
{
    // Unlike the other buttons, Disconnect needs only m_pFrame, not the host.
    if (m_pFrame != nullptr)
        m_pFrame->DisconnectDevice();
}

void CTerminalDialog::OnCommandMode() { SelectMode(0); }

void CTerminalDialog::OnTerminalMode() { SelectMode(1); }

void CTerminalDialog::SelectMode(int mode)
{
    ITerminalFrame* frame = HostFrame();
    // Example: in mode 0, ticking Terminal with no frame sets that check back to false, and the
    // mode stays 0.
    if (frame == nullptr)
    {
        // Without a frame the check keeps the mode it shows.
        (mode == 0 ? m_checkCommand : m_checkTerminal).SetValue(m_terminalMode == mode);
        return;
    }
    m_terminalMode = mode;
    m_commBox.m_bTerminalMode = mode == 1;
    // Both checks are set, so exactly one of the pair is ticked.
    m_checkCommand.SetValue(mode == 0);
    m_checkTerminal.SetValue(mode == 1);
    // The frame is told last, after the dialog and the box already hold the new mode.
    frame->SelectTerminalMode(mode);
}

void CTerminalDialog::OnDisplayFormat(int id)
{
    // The ASCII id gives 0, DISPLAY_ASCII; the HEX id must directly follow it to give 1,
    // DISPLAY_HEX.
    m_displayFormat = id - IDC_TERMINAL_DISPLAY_ASCII;
    m_commBox.m_displayFormat = m_displayFormat;
    // Zero bytes add nothing and only re-render the buffer in the new format. This replaces the
    // shown text when it no longer begins the same way.
    m_commBox.AppendBytes(0, nullptr);
}

void CTerminalDialog::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    ITerminalFrame* frame = HostFrame();
    // Only Ctrl alone matches, so with Shift or Alt added the keys pass on. The keys are swallowed
    // even without a frame.
    if (event.GetModifiers() == wxMOD_CONTROL && (key == 'Y' || key == 'Z'))
    {
        if (frame != nullptr)
        {
            if (key == 'Y')
                frame->RedoEdit();
            else
                frame->UndoEdit();
        }
        return;
    }
    // Escape and Enter never close anything; the output box takes Enter itself,
    // and Escape is never typed to the device.
    if (key == WXK_ESCAPE)
        return;
    // Enter from any other control, such as the command field, is swallowed. Enter in the output
    // box goes on to its OnChar, which sends CR.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetEventObject() != &m_commBox)
        return;
    event.Skip();
}
