#pragma once

// The Control Terminal: the output box, a command line sent to the device in
// the model's data format, Connect and Disconnect, command or terminal mode, and
// how received bytes are shown. Created modeless inside its host
// (CDialogTerminal); reaches the main frame and the Device Properties pane
// through m_pFrame. User-interface thread only.

#include "comm/ui/CommunicationBoxManager.h"
#include "comm/ui/TerminalFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>

class CDialogTerminal;

class CTerminalDialog : public wxPanel
{
public:
    CTerminalDialog() = default;

    // Creates the dialog's window and controls as a child of parent.
    bool Create(wxWindow* parent);

    void SetMode(int mode);
    // Rewrites the command line for a new data format ("ASCII", "HEX", "DEC").
    void SetDataFormat(const std::wstring& format);
    // Sleeps seconds (0: m_respondTime) on the user-interface thread, at most a
    // minute (ResponseWait); false, so that callers close the connection.
    bool WaitForResponse(double seconds);
    // Fits the output box into the host's client rectangle, never below 120 x 100 pixels.
    void ResizeOutputBox(int left, int top, int right, int bottom);

    void OnSendCommand();
    void OnClearWindow();
    void OnConnect();
    void OnDisconnect();
    void OnCommandMode();
    void OnTerminalMode();
    void OnDisplayFormat(int id);

    // Members to controls (false) or controls to members (true); false, the
    // response time kept and shown again, when it is not 0 to 60 seconds.
    bool UpdateData(bool saveAndValidate);

    CDialogTerminal* m_pHost = nullptr;
    ITerminalFrame* m_pFrame = nullptr;
    CommunicationBoxManager m_commBox;
    std::wstring m_command;
    double m_respondTime = 0.5;
    int m_terminalMode = 0;
    std::wstring m_dataFormat = L"ASCII";
    int m_displayFormat = DISPLAY_ASCII;
    wxButton m_btnConnect;
    wxButton m_btnDisconnect;

    wxCheckBox m_checkTerminal;
    wxCheckBox m_checkCommand;
    wxButton m_btnClear;
    wxButton m_btnSend;
    wxTextCtrl m_editRespondTime;
    wxTextCtrl m_editCommand;
    wxRadioButton m_radioAscii;
    wxRadioButton m_radioHex;

private:
    // The frame while the dialog has its host, else null.
    ITerminalFrame* HostFrame() const;
    // Command mode (0) or terminal mode (1), as the two checks choose them.
    void SelectMode(int mode);
    void OnInitDialog();
    void OnCharHook(wxKeyEvent& event);

    // Where the output box starts: the place the layout leaves for it.
    wxSizerItem* m_boxPlace = nullptr;
};
