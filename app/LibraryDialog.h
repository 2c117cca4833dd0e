#pragma once

// The Device Properties pane: the settings of the current model and the test
// settings that are not stored in the model. Created modeless inside its host
// (CDialogLibrary); reaches the main frame through m_pHost->m_pFrame. Every
// change of a model setting typed or clicked here is one undoable edit of the
// model; filling the controls from code runs no handler. The login, password
// and keys stay in memory only. User-interface thread only.

#include "app/DropDownList.h"
#include "app/IpAddressCtrl.h"
#include "comm/DeviceConnection.h"
#include "comm/HaiSession.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

class CDialogLibrary;
class wxBoxSizer;
class wxWrapSizer;
class CMainFrame;
class CSLibrary;

enum TerminalMode
{
    TERMINAL_MODE_COMMAND = 0,
    TERMINAL_MODE_TERMINAL = 1
};

class CLibraryDialog : public wxScrolled<wxPanel>
{
public:
    // Control ids of the pane.
    enum ControlId
    {
        IDC_IP_ADDRESS = 1000,
        IDC_FIRST_DELAY = 1001,
        IDC_NEXT_DELAY = 1002,
        IDC_DELAY = 1004,
        IDC_MIN_REPEAT = 1005,
        IDC_REPEAT = 1006,
        IDC_REPEAT_COUNT = 1007,
        IDC_PORT = 1008,
        IDC_OUTPUT_COUNT = 1009,
        IDC_INPUT_COUNT = 1010,
        IDC_URL = 1011,
        IDC_POLYNOMIAL = 1012,
        IDC_CONNECT = 1013,
        IDC_DISCONNECT = 1014,
        IDC_LOGIN = 1015,
        IDC_PASSWORD = 1016,
        IDC_KEY1 = 1017,
        IDC_KEYS_LABEL = 1018,
        IDC_KEY2 = 1019,
        IDC_HTTP_LABEL = 1020,
        IDC_DHCP = 1021,
        IDC_COPY_OUTPUT_SOURCE = 1022,
        IDC_FORMAT_ASCII = 1160,
        IDC_FORMAT_HEX = 1161,
        IDC_FORMAT_DEC = 1162,
        IDC_COMMAND_MODE = 1163,
        IDC_TERMINAL_MODE = 1164,
        IDC_SHOW_STANDARD = 1165,
        IDC_SHOW_TERMINAL = 1166,
        IDC_EDIT_FUNCTION = 1222,
        IDC_ADD_FUNCTION = 1224,
        IDC_SEARCH = 1225,
        IDC_DELETE_FUNCTION = 1226,
        IDC_DUPLICATE_FUNCTION = 1227,
        IDC_TEST_FUNCTION = 1228,
        IDC_TERMINATOR = 1230,
        IDC_COPY_OUTPUT = 1231,
        IDC_HEAD = 1232,
        IDC_TRANSPORT = 1233,
        IDC_TERMINATE_WITH = 1238,
        IDC_REPEAT_WHILE_HOLDING = 1239,
        IDC_HANDSHAKING = 1240,
        IDC_SWITCHER = 1241,
        IDC_URL_CHECK = 1242,
        IDC_TELNET = 1243,
    };

    CLibraryDialog();
    ~CLibraryDialog() override;

    // Creates the pane's window and controls under parent, as large as its
    // groups on one row. Its groups wrap onto further rows where the pane is
    // narrower, and the pane scrolls where its content does not fit.
    virtual bool Create(wxWindow* parent);
    // The height that shows the pane's content whole, without a vertical
    // scroll bar, when the pane is width wide.
    int HeightForWidth(int width);
    // The smallest size that shows any one control whole beside scroll bars.
    wxSize LeastClientSize() const;

    // Puts the members that the settings file set into the controls.
    void InitControls();
    // Model-bound members to their defaults.
    void ResetModelFields();
    // Copies the current model's settings into the members and controls; false
    // without a frame or current model.
    bool LoadFromCurrentModel();
    // Follows a change of the current model or of its settings.
    void RefreshFromModel();
    // Mirror of the Control Terminal's mode checks.
    void SetTerminalMode(int mode);
    // Shows a dotted address in the IP control (ignored unless it is four numbers
    // 0 to 255) and takes it as the device address.
    void SetIpAddress(const std::wstring& address);

    // Members to controls (false) or controls to members (true). A number that
    // cannot be read, or is out of the field's range (a port 1 to 65535, seconds
    // 0 to 60), keeps its member, is reported, and the field shows the member
    // again; an empty field is taken as a text being typed over and keeps its
    // member silently; a field that shows its member is not read, so a file's
    // value stays as read. False when a field was refused.
    bool UpdateData(bool saveAndValidate);

    // Device connection: the main frame's client to the pane's address and port.
    bool ApplyConnectionSettings();
    bool ConnectDevice();
    bool SendHaiPacket(unsigned char type, const unsigned char* data, int length);
    bool DisconnectDevice();
    // The command bytes of hexData with the parameters and terminator, summed
    // from m_head with m_polynomial (see CommandBytes.h).
    int BuildCommandBytes(const std::wstring& hexData, std::vector<unsigned char>& bytes, int terminator,
                          const std::vector<std::wstring>* params) const;

    // Buttons.
    void OnTestFunction();
    void OnCommandMode();
    void OnTerminalMode();
    void OnShowStandard();
    void OnShowTerminal();
    void OnConnectButton();
    void OnDisconnectButton();
    void OnSearch();

    // Function commands of the pane's buttons (defined in LibraryDialogFunctions.cpp).
    void OnEditFunction();
    void OnAddFunction();
    void OnDeleteFunction();
    void OnDuplicateFunction();
    void OnCopyOutput();

    // Model settings handlers: each change is one undoable edit of the current model.
    void OnRepeatWhileHolding();
    void OnHandshaking();
    void OnTelnet();
    void OnTerminateWith();
    void OnSelectTerminator();
    void OnDataFormat(int id);
    void OnChangeOutputCount();
    void OnChangeInputCount();
    void OnSwitcher();
    void OnChangeRepeat();
    void OnChangeMinRepeat();
    void OnChangeFirstDelay();
    void OnChangeNextDelay();
    void OnChangeDelay();
    void OnChangePort();
    void OnChangeUrl();
    void OnSelectTransport();
    void OnSelectHead();
    void OnChangePolynomial();
    void OnUrlCheck();
    // Handlers of the test settings.
    void OnChangeKeys();
    void OnChangeIpAddress();
    void OnDhcp();
    void OnChangeRepeatCount();
    void OnChangeCopyOutput();

    // The main frame, or null while the pane has no host or the host no frame.
    CMainFrame* Frame() const;

    CDialogLibrary* m_pHost = nullptr;
    CHaiSession m_haiSession;
    CDropDownList m_wndTerminator;
    wxBitmapButton m_btnConnect;
    wxBitmapButton m_btnDisconnect;
    CIpAddressCtrl m_wndIpAddress;
    CDropDownList m_wndHead;
    CDropDownList m_wndTransport;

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
    bool IsConnected() const;

    // The frame's current model, or null.
    CSLibrary* CurrentModel() const;
    // Steps 4 to 8 of a model-bound handler: a settings copy of the current
    // model with change made, executed as one undo record; the record's own
    // refresh leaves the pane alone.
    void ExecuteModelEdit(const std::function<void(CSLibrary&)>& change, bool refreshAll);
    // An open connection whose settings differ from model's (null: the
    // defaults, and no secure session) is ended as it was opened.
    void EndConnectionForModel(const CSLibrary* model);

    // Visibility rules: head list, encryption keys, polynomial, DHCP and "http://".
    void ApplyHeadRule();
    void ApplyKeysRule();
    void ApplyPolynomialRule();
    void ApplyTransportRule(int transport);
    void ResetDhcp();
    void SelectTerminatorItem();
    void ShowChecksAndRadios();
    void OnCharHook(wxKeyEvent& event);
    // The size the content's blocks take when they wrap within width, as they are.
    wxSize WrappedSize(int width);
    // The model's options in one row, or in three.
    void SetOptionsInOneRow(bool oneRow);
    // The size of the content wrapped within width, with the options in the
    // shape that makes it lower; the options keep that shape unless keepShape.
    wxSize ContentSize(int width, bool keepShape);
    // The content's size in a pane of size pane: wrapped within its width, or
    // within the width a vertical scroll bar leaves when the content is higher.
    wxSize LaidOutSize(const wxSize& pane);
    // Lays the content out for the pane's size and scrolls what is left over.
    void FitContent();
    void BindHandlers();
    void OnInitDialog();

    wxCheckBox* m_checkSwitcher = nullptr;
    wxCheckBox* m_checkTelnet = nullptr;
    wxCheckBox* m_checkHandshaking = nullptr;
    wxCheckBox* m_checkShowStandard = nullptr;
    wxCheckBox* m_checkTerminateWith = nullptr;
    wxCheckBox* m_checkRepeatWhileHolding = nullptr;
    wxCheckBox* m_checkDhcp = nullptr;
    wxCheckBox* m_checkTerminal = nullptr;
    wxCheckBox* m_checkCommand = nullptr;
    wxCheckBox* m_checkUrl = nullptr;
    wxRadioButton* m_radioAscii = nullptr;
    wxRadioButton* m_radioHex = nullptr;
    wxRadioButton* m_radioDec = nullptr;
    wxStaticText* m_labelKeys = nullptr;
    wxStaticText* m_labelHttp = nullptr;
    wxTextCtrl* m_editKey1 = nullptr;
    wxTextCtrl* m_editKey2 = nullptr;
    wxTextCtrl* m_editPolynomial = nullptr;
    // The panel that holds the controls, and its layout.
    wxPanel* m_pContent = nullptr;
    wxWrapSizer* m_pFlow = nullptr;
    wxBoxSizer* m_pOptions = nullptr;
};
