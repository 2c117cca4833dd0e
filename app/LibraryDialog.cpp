#include "app/LibraryDialog.h"

#include "app/DialogLibrary.h"
#include "app/ListFrame.h"
#include "app/MainFrame.h"
#include "app/ParameterDialogs.h"
#include "comm/CommandBytes.h"
#include "comm/ConnectionKinds.h"
#include "comm/HaiKeySetting.h"
#include "comm/HttpRequest.h"
#include "comm/PaneFields.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"
#include "library/UndoRecord.h"
#include "platform/MessagePrompt.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

#include <wx/statbox.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
const wchar_t* const kNotAnInteger = L"Please enter an integer.";
const wchar_t* const kNotANumber = L"Please enter a number.";

constexpr int HEAD_COUNT = 10;

// Where a control of the designed pane lies, in dialog units.
struct CUnits
{
    int x, y, cx, cy;
};

// A text of the pane that no handler reads.
struct CLabel
{
    const wchar_t* text;
    CUnits at;
};

const CLabel kGroupBoxes[] = {
    {L"Device Class", {3, 5, 55, 60}},
    {L"Control Properties", {61, 5, 174, 60}},
    {L"Default Repeat Settings", {238, 5, 174, 60}},
    {L"Connection and Testing", {415, 5, 298, 60}},
    {L"Terminal", {630, 31, 80, 32}},
};

const CLabel kLabels[] = {
    {L"#Out:", {6, 34, 21, 8}},        {L"#In:", {11, 50, 16, 8}},
    {L"Head:", {290, 69, 19, 8}},      {L"Repeat", {245, 33, 24, 8}},
    {L"Min. Repeats", {245, 50, 43, 8}}, {L"Delay", {333, 17, 19, 8}},
    {L"First", {336, 33, 15, 8}},      {L"Next", {336, 50, 16, 8}},
    {L"sec.", {395, 16, 14, 8}},       {L"sec.", {395, 33, 14, 8}},
    {L"sec.", {395, 50, 14, 8}},       {L"IP :", {420, 33, 12, 8}},
    {L"IP Port :", {557, 33, 28, 8}},  {L"Login :", {420, 51, 22, 8}},
    {L" :", {484, 52, 8, 8}},          {L"Num. Repeat :", {537, 51, 48, 8}},
};

// Labels that stay hidden.
const CLabel kHiddenLabels[] = {
    {L"URL :", {720, 52, 18, 8}},
    {L"Pol:", {718, 69, 12, 8}},
};

enum class CEditKind
{
    Digits,
    Text,
    Masked,
};

struct CEditSpec
{
    int id;
    CUnits at;
    CEditKind kind;
};

const CEditSpec kEdits[] = {
    {CLibraryDialog::IDC_OUTPUT_COUNT, {27, 32, 28, 14}, CEditKind::Digits},
    {CLibraryDialog::IDC_INPUT_COUNT, {27, 48, 28, 14}, CEditKind::Digits},
    {CLibraryDialog::IDC_COPY_OUTPUT_SOURCE, {48, 67, 14, 12}, CEditKind::Digits},
    {CLibraryDialog::IDC_KEY1, {129, 32, 102, 14}, CEditKind::Masked},
    {CLibraryDialog::IDC_KEY2, {129, 48, 102, 14}, CEditKind::Masked},
    {CLibraryDialog::IDC_REPEAT, {289, 31, 40, 14}, CEditKind::Digits},
    {CLibraryDialog::IDC_MIN_REPEAT, {289, 48, 40, 14}, CEditKind::Digits},
    {CLibraryDialog::IDC_DELAY, {353, 14, 40, 14}, CEditKind::Text},
    {CLibraryDialog::IDC_FIRST_DELAY, {353, 31, 40, 14}, CEditKind::Text},
    {CLibraryDialog::IDC_NEXT_DELAY, {353, 48, 40, 14}, CEditKind::Text},
    {CLibraryDialog::IDC_URL, {486, 15, 140, 14}, CEditKind::Text},
    {CLibraryDialog::IDC_PORT, {586, 31, 40, 14}, CEditKind::Digits},
    {CLibraryDialog::IDC_LOGIN, {442, 50, 40, 12}, CEditKind::Text},
    // The HTTP password is masked like the keys.
    {CLibraryDialog::IDC_PASSWORD, {492, 50, 40, 12}, CEditKind::Masked},
    {CLibraryDialog::IDC_REPEAT_COUNT, {586, 50, 40, 12}, CEditKind::Digits},
    {CLibraryDialog::IDC_POLYNOMIAL, {731, 66, 22, 14}, CEditKind::Text},
};

struct CCheckSpec
{
    int id;
    const wchar_t* text;
    CUnits at;
};

const CCheckSpec kChecks[] = {
    {CLibraryDialog::IDC_SWITCHER, L"Switcher", {10, 17, 40, 10}},
    {CLibraryDialog::IDC_TELNET, L"Telnet", {68, 17, 34, 10}},
    {CLibraryDialog::IDC_HANDSHAKING, L"Handshaking", {130, 17, 53, 10}},
    {CLibraryDialog::IDC_SHOW_STANDARD, L"ShowStandard", {64, 68, 58, 10}},
    {CLibraryDialog::IDC_TERMINATE_WITH, L"Terminate with:", {124, 68, 62, 10}},
    {CLibraryDialog::IDC_REPEAT_WHILE_HOLDING, L"Repeat while Holding", {246, 16, 78, 10}},
    {CLibraryDialog::IDC_DHCP, L"DHCP", {456, 16, 30, 10}},
    {CLibraryDialog::IDC_TERMINAL_MODE, L"Terminal", {664, 41, 39, 10}},
    {CLibraryDialog::IDC_COMMAND_MODE, L"Command", {664, 51, 44, 10}},
    {CLibraryDialog::IDC_URL_CHECK, L"", {743, 51, 11, 10}},
};

const CCheckSpec kButtons[] = {
    {CLibraryDialog::IDC_COPY_OUTPUT, L"Copy Output", {1, 67, 46, 12}},
    {CLibraryDialog::IDC_SEARCH, L"Search", {629, 16, 45, 12}},
    {CLibraryDialog::IDC_SHOW_TERMINAL, L"Show", {634, 44, 24, 14}},
    {CLibraryDialog::IDC_EDIT_FUNCTION, L"Edit Function", {426, 67, 55, 12}},
    {CLibraryDialog::IDC_ADD_FUNCTION, L"Add Function", {484, 67, 55, 12}},
    {CLibraryDialog::IDC_DELETE_FUNCTION, L"Delete Function", {542, 67, 55, 12}},
    {CLibraryDialog::IDC_DUPLICATE_FUNCTION, L"Duplicate", {600, 67, 55, 12}},
    {CLibraryDialog::IDC_TEST_FUNCTION, L"Test Function", {658, 67, 55, 12}},
};

bool SameModelConnection(const CLibraryDialog& pane, const CSLibrary* model)
{
    if (model == nullptr)
        return pane.m_handshaking == L"0" && pane.m_telnet == L"0" && pane.m_terminator == TERM_NONE &&
               pane.m_transport == TRANSPORT_TCP && pane.m_url.empty();
    return pane.m_handshaking == model->m_handshaking && pane.m_telnet == model->m_telnet &&
           pane.m_terminator == ValidTerminatorKind(model->m_terminator) && pane.m_transport == model->m_transport &&
           pane.m_port == model->m_port && pane.m_url == model->m_url;
}
} // namespace

CLibraryDialog::CLibraryDialog()
{
    ResetModelFields();
}

bool CLibraryDialog::Create(wxWindow* parent)
{
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL))
        return false;
    const auto position = [this](const CUnits& u) { return ConvertDialogToPixels(wxPoint(u.x, u.y)); };
    const auto size = [this](const CUnits& u) { return ConvertDialogToPixels(wxSize(u.cx, u.cy)); };

    for (const CLabel& box : kGroupBoxes)
        new wxStaticBox(this, wxID_ANY, box.text, position(box.at), size(box.at));
    for (const CLabel& label : kLabels)
        new wxStaticText(this, wxID_ANY, label.text, position(label.at), size(label.at));
    for (const CLabel& label : kHiddenLabels)
        (new wxStaticText(this, wxID_ANY, label.text, position(label.at), size(label.at)))->Hide();
    m_labelKeys = new wxStaticText(this, IDC_KEYS_LABEL, wxT("Encryption Keys:"), position({68, 34, 59, 8}),
                                   size({68, 34, 59, 8}));
    m_labelHttp = new wxStaticText(this, IDC_HTTP_LABEL, wxT("http://"), position({462, 18, 22, 8}),
                                   size({462, 18, 22, 8}));

    for (const CEditSpec& edit : kEdits)
    {
        long style = edit.kind == CEditKind::Masked ? wxTE_PASSWORD : 0;
        auto* control = new wxTextCtrl(this, edit.id, wxString(), position(edit.at), size(edit.at), style);
        if (edit.kind == CEditKind::Digits)
            control->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
                const int key = e.GetKeyCode();
                if (key >= WXK_SPACE && key < WXK_DELETE && (key < '0' || key > '9'))
                    return;
                e.Skip();
            });
    }
    m_editKey1 = static_cast<wxTextCtrl*>(FindWindow(IDC_KEY1));
    m_editKey2 = static_cast<wxTextCtrl*>(FindWindow(IDC_KEY2));
    m_editPolynomial = static_cast<wxTextCtrl*>(FindWindow(IDC_POLYNOMIAL));

    // Check boxes and radio buttons never get less than the room their text needs.
    const auto fit = [](wxWindow* control) {
        wxSize room = control->GetSize();
        room.IncTo(control->GetBestSize());
        control->SetSize(room);
    };
    for (const CCheckSpec& check : kChecks)
        fit(new wxCheckBox(this, check.id, check.text, position(check.at), size(check.at)));
    const auto check = [this](int id) { return static_cast<wxCheckBox*>(FindWindow(id)); };
    m_checkSwitcher = check(IDC_SWITCHER);
    m_checkTelnet = check(IDC_TELNET);
    m_checkHandshaking = check(IDC_HANDSHAKING);
    m_checkShowStandard = check(IDC_SHOW_STANDARD);
    m_checkTerminateWith = check(IDC_TERMINATE_WITH);
    m_checkRepeatWhileHolding = check(IDC_REPEAT_WHILE_HOLDING);
    m_checkDhcp = check(IDC_DHCP);
    m_checkTerminal = check(IDC_TERMINAL_MODE);
    m_checkCommand = check(IDC_COMMAND_MODE);
    m_checkUrl = check(IDC_URL_CHECK);
    m_checkUrl->Hide();

    m_radioAscii = new wxRadioButton(this, IDC_FORMAT_ASCII, wxT("ASCII"), position({342, 68, 29, 9}),
                                     size({342, 68, 29, 9}), wxRB_GROUP);
    m_radioHex = new wxRadioButton(this, IDC_FORMAT_HEX, wxT("HEX"), position({374, 68, 23, 9}),
                                   size({374, 68, 23, 9}));
    m_radioDec = new wxRadioButton(this, IDC_FORMAT_DEC, wxT("DEC"), position({400, 68, 25, 9}),
                                   size({400, 68, 25, 9}));
    for (wxWindow* radio : {m_radioAscii, m_radioHex, m_radioDec})
        fit(radio);

    for (const CCheckSpec& button : kButtons)
        new wxButton(this, button.id, button.text, position(button.at), size(button.at));

    // Drop-down lists show a few rows more than their edit height.
    m_wndTerminator.Create(this, IDC_TERMINATOR, position({185, 67, 98, 12}), size({185, 67, 98, 12}));
    m_wndHead.Create(this, IDC_HEAD, position({310, 67, 22, 12}), size({310, 67, 22, 12}));
    m_wndTransport.Create(this, IDC_TRANSPORT, position({419, 16, 34, 12}), size({419, 16, 34, 12}));
    m_btnConnect.Create(this, IDC_CONNECT, ResourceImage(IDI_CONNECT, 0), position({677, 15, 16, 14}),
                        size({677, 15, 16, 14}));
    m_btnDisconnect.Create(this, IDC_DISCONNECT, ResourceImage(IDI_DISCONNECT, 0), position({694, 15, 16, 14}),
                           size({694, 15, 16, 14}));
    if (!m_wndIpAddress.Create(this, IDC_IP_ADDRESS, position({442, 31, 100, 15}), size({442, 31, 100, 15})))
        return false;

    const wxSize designed = ConvertDialogToPixels(wxSize(766, 130));
    SetMinSize(designed);
    SetSize(designed);
    BindHandlers();
    OnInitDialog();
    return true;
}

void CLibraryDialog::BindHandlers()
{
    const auto button = [this](int id, void (CLibraryDialog::*handler)()) {
        Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    button(IDC_EDIT_FUNCTION, &CLibraryDialog::OnEditFunction);
    button(IDC_ADD_FUNCTION, &CLibraryDialog::OnAddFunction);
    button(IDC_DELETE_FUNCTION, &CLibraryDialog::OnDeleteFunction);
    button(IDC_DUPLICATE_FUNCTION, &CLibraryDialog::OnDuplicateFunction);
    button(IDC_COPY_OUTPUT, &CLibraryDialog::OnCopyOutput);
    button(IDC_TEST_FUNCTION, &CLibraryDialog::OnTestFunction);
    button(IDC_SHOW_TERMINAL, &CLibraryDialog::OnShowTerminal);
    button(IDC_CONNECT, &CLibraryDialog::OnConnectButton);
    button(IDC_DISCONNECT, &CLibraryDialog::OnDisconnectButton);
    button(IDC_SEARCH, &CLibraryDialog::OnSearch);

    const auto check = [this](int id, void (CLibraryDialog::*handler)()) {
        Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    check(IDC_COMMAND_MODE, &CLibraryDialog::OnCommandMode);
    check(IDC_TERMINAL_MODE, &CLibraryDialog::OnTerminalMode);
    check(IDC_SHOW_STANDARD, &CLibraryDialog::OnShowStandard);
    check(IDC_REPEAT_WHILE_HOLDING, &CLibraryDialog::OnRepeatWhileHolding);
    check(IDC_HANDSHAKING, &CLibraryDialog::OnHandshaking);
    check(IDC_TELNET, &CLibraryDialog::OnTelnet);
    check(IDC_TERMINATE_WITH, &CLibraryDialog::OnTerminateWith);
    check(IDC_SWITCHER, &CLibraryDialog::OnSwitcher);
    check(IDC_DHCP, &CLibraryDialog::OnDhcp);
    check(IDC_URL_CHECK, &CLibraryDialog::OnUrlCheck);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { OnDataFormat(e.GetId()); }, IDC_FORMAT_ASCII,
         IDC_FORMAT_DEC);

    const auto text = [this](int id, void (CLibraryDialog::*handler)()) {
        Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    text(IDC_REPEAT, &CLibraryDialog::OnChangeRepeat);
    text(IDC_MIN_REPEAT, &CLibraryDialog::OnChangeMinRepeat);
    text(IDC_FIRST_DELAY, &CLibraryDialog::OnChangeFirstDelay);
    text(IDC_NEXT_DELAY, &CLibraryDialog::OnChangeNextDelay);
    text(IDC_DELAY, &CLibraryDialog::OnChangeDelay);
    text(IDC_OUTPUT_COUNT, &CLibraryDialog::OnChangeOutputCount);
    text(IDC_INPUT_COUNT, &CLibraryDialog::OnChangeInputCount);
    text(IDC_KEY1, &CLibraryDialog::OnChangeKeys);
    text(IDC_KEY2, &CLibraryDialog::OnChangeKeys);
    text(IDC_PORT, &CLibraryDialog::OnChangePort);
    text(IDC_IP_ADDRESS, &CLibraryDialog::OnChangeIpAddress);
    text(IDC_URL, &CLibraryDialog::OnChangeUrl);
    text(IDC_REPEAT_COUNT, &CLibraryDialog::OnChangeRepeatCount);
    text(IDC_POLYNOMIAL, &CLibraryDialog::OnChangePolynomial);
    text(IDC_COPY_OUTPUT_SOURCE, &CLibraryDialog::OnChangeCopyOutput);

    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelectTerminator(); }, IDC_TERMINATOR);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelectHead(); }, IDC_HEAD);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelectTransport(); }, IDC_TRANSPORT);
    Bind(wxEVT_CHAR_HOOK, &CLibraryDialog::OnCharHook, this);
}

CMainFrame* CLibraryDialog::Frame() const
{
    return m_pHost == nullptr ? nullptr : m_pHost->m_pFrame;
}

CSLibrary* CLibraryDialog::CurrentModel() const
{
    CMainFrame* frame = Frame();
    return frame == nullptr ? nullptr : frame->m_pCurrentModel;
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
    m_key1 = CutKeyText(HaiKeyDefault());
    m_key2 = CutKeyText(HaiKeyDefault());
    m_copyOutput = 0;
    m_haiSession.EndSession();
    m_haiSession.m_sequence = 0;
}

// ---------------------------------------------------------------------------
// Controls

void CLibraryDialog::OnInitDialog()
{
    std::array<int, 4> fields{};
    if (ParseIpAddress(m_ipAddress, fields))
        m_wndIpAddress.SetAddress(fields);
    m_checkCommand->SetValue(m_terminalMode == TERMINAL_MODE_COMMAND);
    m_checkTerminal->SetValue(m_terminalMode != TERMINAL_MODE_COMMAND);

    m_wndTerminator.Clear();
    for (int kind = 1; kind < TERMINATOR_KIND_COUNT; ++kind)
        m_wndTerminator.Append(TerminatorListText(kind));
    SelectTerminatorItem();
    m_wndHead.Show();
    ApplyPolynomialRule();
    ApplyKeysRule();
    ResetDhcp();

    m_wndTransport.Clear();
    for (int kind = 0; kind < TRANSPORT_KIND_COUNT; ++kind)
        m_wndTransport.Append(TransportListText(kind));
    m_wndTransport.SetSelection(m_transport >= 0 && m_transport < TRANSPORT_KIND_COUNT ? m_transport : wxNOT_FOUND);
    ApplyTransportRule(m_transport);

    m_wndHead.Clear();
    for (int head = 0; head < HEAD_COUNT; ++head)
        m_wndHead.Append(wxString::Format(wxT("%d"), head));
    m_wndHead.SetSelection(0);

    ApplyConnectionSettings();
    RefreshFromModel();
}

void CLibraryDialog::InitControls()
{
    // The settings file's values pass the clamps their handlers would apply.
    m_repeatCount = ClampRepeatCount(m_repeatCount);
    m_key1 = CutKeyText(m_key1);
    m_key2 = CutKeyText(m_key2);
    if (GetHandle() == nullptr)
        return;
    UpdateData(false);
    std::array<int, 4> fields{};
    if (ParseIpAddress(m_ipAddress, fields))
        m_wndIpAddress.SetAddress(fields);
    m_checkCommand->SetValue(m_terminalMode == TERMINAL_MODE_COMMAND);
    m_checkTerminal->SetValue(m_terminalMode != TERMINAL_MODE_COMMAND);
    SelectTerminatorItem();
    ApplyHeadRule();
    ApplyPolynomialRule();
    ApplyKeysRule();
    ResetDhcp();
    m_wndTransport.SetSelection(m_transport >= 0 && m_transport < TRANSPORT_KIND_COUNT ? m_transport : wxNOT_FOUND);
    ApplyTransportRule(m_transport);
    m_wndHead.SetSelection(m_head >= 0 && m_head < HEAD_COUNT ? m_head : wxNOT_FOUND);
    ApplyConnectionSettings();
    RefreshFromModel();
}

void CLibraryDialog::SetIpAddress(const std::wstring& address)
{
    std::array<int, 4> fields{};
    if (!ParseIpAddress(address, fields))
        return;
    m_ipAddress = address;
    if (m_wndIpAddress.GetHandle() != nullptr)
        m_wndIpAddress.SetAddress(fields);
}

void CLibraryDialog::ApplyHeadRule()
{
    m_wndHead.Show(m_terminator >= TERM_CHECKSUM_8 && m_terminator < TERMINATOR_KIND_COUNT);
}

void CLibraryDialog::ApplyKeysRule()
{
    const bool hai = m_terminator == TERM_HAI_AES;
    m_labelKeys->Show(hai);
    m_editKey1->Show(hai);
    m_editKey2->Show(hai);
}

void CLibraryDialog::ApplyPolynomialRule()
{
    m_editPolynomial->Hide();
}

void CLibraryDialog::ApplyTransportRule(int transport)
{
    m_isDhcp = 0;
    const bool http = transport == TRANSPORT_HTTP;
    m_checkDhcp->Show(!http);
    m_checkDhcp->SetValue(m_isDhcp != 0);
    m_labelHttp->Show(http);
}

void CLibraryDialog::ResetDhcp()
{
    m_isDhcp = 0;
    m_checkDhcp->SetValue(false);
    m_checkDhcp->Disable();
}

void CLibraryDialog::SelectTerminatorItem()
{
    const int count = static_cast<int>(m_wndTerminator.GetCount());
    const int item = m_terminator < 1 ? 0 : m_terminator - 1;
    m_wndTerminator.SetSelection(item < count ? item : wxNOT_FOUND);
}

void CLibraryDialog::ShowChecksAndRadios()
{
    if (m_dataFormat == L"ASCII")
        m_radioAscii->SetValue(true);
    else if (m_dataFormat == L"DEC")
        m_radioDec->SetValue(true);
    else
        m_radioHex->SetValue(true);
    m_checkTerminateWith->SetValue(m_terminator != 0);
    SelectTerminatorItem();
    m_checkHandshaking->SetValue(m_handshaking == L"1");
    m_checkTelnet->SetValue(m_telnet == L"1");
    m_checkRepeatWhileHolding->SetValue(m_bRepeatWhileHolding);
    m_checkSwitcher->SetValue(m_outputCount > 1);
}

bool CLibraryDialog::UpdateData(bool saveAndValidate)
{
    if (GetHandle() == nullptr)
        return true;
    const std::pair<int, int*> integers[] = {
        {IDC_REPEAT, &m_repeat},           {IDC_MIN_REPEAT, &m_minRepeat}, {IDC_OUTPUT_COUNT, &m_outputCount},
        {IDC_INPUT_COUNT, &m_inputCount},  {IDC_PORT, &m_port},            {IDC_REPEAT_COUNT, &m_repeatCount},
        {IDC_COPY_OUTPUT_SOURCE, &m_copyOutput},
    };
    const std::pair<int, double*> seconds[] = {
        {IDC_FIRST_DELAY, &m_firstDelay},
        {IDC_NEXT_DELAY, &m_nextDelay},
        {IDC_DELAY, &m_delay},
    };
    const std::pair<int, std::wstring*> texts[] = {
        {IDC_URL, &m_url},           {IDC_POLYNOMIAL, &m_polynomialText}, {IDC_LOGIN, &m_login},
        {IDC_PASSWORD, &m_password}, {IDC_KEY1, &m_key1},                 {IDC_KEY2, &m_key2},
    };
    const auto edit = [this](int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); };
    // Writes text only when it differs, so the caret of a field being typed in stays.
    const auto show = [](wxTextCtrl* control, const wxString& text) {
        if (control->GetValue() != text)
            control->ChangeValue(text);
    };

    if (!saveAndValidate)
    {
        for (const auto& field : integers)
        {
            int shown = 0;
            wxTextCtrl* control = edit(field.first);
            if (!ReadIntField(control->GetValue().ToStdWstring(), shown) || shown != *field.second)
                show(control, wxString::Format(wxT("%d"), *field.second));
        }
        for (const auto& field : seconds)
        {
            double shown = 0;
            wxTextCtrl* control = edit(field.first);
            if (!ReadSecondsField(control->GetValue().ToStdWstring(), shown) || shown != *field.second)
                show(control, wxString(FormatSecondsField(*field.second)));
        }
        for (const auto& field : texts)
            show(edit(field.first), wxString(*field.second));
        return true;
    }

    // Only a field whose text differs from its member as shown is read: a value
    // read from a file stays as read, even outside what may be typed. A refused
    // field shows its member again.
    std::vector<std::pair<wxTextCtrl*, wxString>> refused;
    const wchar_t* message = nullptr;
    const auto take = [&](int id, const std::wstring& member, const std::function<bool(const std::wstring&)>& read,
                          const wchar_t* why) {
        wxTextCtrl* control = edit(id);
        const std::wstring text = control->GetValue().ToStdWstring();
        if (text.empty() || text == member || read(text))
            return;
        if (refused.empty())
            message = why;
        refused.emplace_back(control, wxString(member));
    };
    for (const auto& field : integers)
        take(field.first, std::to_wstring(*field.second),
             [&field](const std::wstring& text) {
                 return field.first == IDC_PORT ? ReadCountField(text, MIN_IP_PORT, MAX_IP_PORT, *field.second)
                                                : ReadIntField(text, *field.second);
             },
             kNotAnInteger);
    for (const auto& field : seconds)
        take(field.first, FormatSecondsField(*field.second),
             [&field](const std::wstring& text) { return ReadSecondsField(text, *field.second); }, kNotANumber);
    for (const auto& field : texts)
        *field.second = edit(field.first)->GetValue().ToStdWstring();
    if (refused.empty())
        return true;
    for (const auto& field : refused)
        field.first->ChangeValue(field.second);
    ShowMessage(message);
    refused.front().first->SetFocus();
    return false;
}

// ---------------------------------------------------------------------------
// The current model

void CLibraryDialog::EndConnectionForModel(const CSLibrary* model)
{
    // Without a model the pane's keys are reset: a secure session ends first.
    const bool secure = model == nullptr && IsConnected() && IsSecureSessionOpen(*Connection(), m_haiSession);
    if (IsConnected() && (secure || !SameModelConnection(*this, model)))
    {
        m_bReconnect = true;
        DisconnectDevice();
    }
}

bool CLibraryDialog::LoadFromCurrentModel()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr || GetHandle() == nullptr)
        return false;
    if (m_handshaking != model->m_handshaking || m_telnet != model->m_telnet)
        m_bReconnect = true;
    // The open connection ends while the pane still holds the values it was made with.
    EndConnectionForModel(model);

    m_baudRate = model->m_baudRate;
    m_outputCount = ClampPortCount(model->m_outputCount);
    m_inputCount = ClampPortCount(model->m_inputCount);
    m_dataBits = model->m_dataBits;
    m_parity = model->m_parity;
    m_stopBits = model->m_stopBits;
    m_dataFormat = model->m_dataFormat;
    if (CMainFrame* frame = Frame())
        frame->SetTerminalDataFormat(m_dataFormat);

    m_bRepeatWhileHolding = model->m_repeat >= 1;
    m_repeat = model->m_repeat >= 1 ? model->m_repeat : 1;
    m_minRepeat = model->m_minRepeat;
    m_firstDelay = model->m_firstDelay;
    m_nextDelay = model->m_nextDelay;
    m_delay = model->m_delay;
    m_terminator = ValidTerminatorKind(model->m_terminator);
    ApplyHeadRule();
    ApplyKeysRule();
    ApplyPolynomialRule();

    m_handshaking = model->m_handshaking;
    m_telnet = model->m_telnet;
    m_official = model->m_official;
    m_interCharDelay = model->m_interCharDelay;
    m_transport = model->m_transport;
    m_port = model->m_port;
    m_checkUrl->SetValue(m_transport != 0);
    ResetDhcp();

    m_url = model->m_url;
    m_head = model->m_head;
    m_wndHead.SetSelection(m_head >= 0 && m_head < HEAD_COUNT ? m_head : wxNOT_FOUND);
    m_polynomial = model->m_polynomial;
    wchar_t polynomial[8];
    std::swprintf(polynomial, 8, L"%04X", static_cast<unsigned>(m_polynomial));
    m_polynomialText = polynomial;
    m_comment = model->m_comment;

    m_wndTransport.SetSelection(m_transport >= 0 && m_transport < TRANSPORT_KIND_COUNT ? m_transport : wxNOT_FOUND);
    ApplyTransportRule(m_transport);
    SelectTerminatorItem();
    ApplyKeysRule();

    if (m_bReconnect && IsConnected())
        DisconnectDevice();
    UpdateData(false);
    return true;
}

void CLibraryDialog::RefreshFromModel()
{
    if (m_bChangingModel == 1 || GetHandle() == nullptr)
        return;
    if (!LoadFromCurrentModel())
    {
        EndConnectionForModel(nullptr);
        ResetModelFields();
        ApplyHeadRule();
        ApplyKeysRule();
        m_wndHead.SetSelection(0);
        m_wndTransport.SetSelection(m_transport);
        ApplyTransportRule(m_transport);
    }
    m_terminator = ValidTerminatorKind(m_terminator);
    ShowChecksAndRadios();
    UpdateData(false);
}

// ---------------------------------------------------------------------------
// Modes, connection buttons and keys

void CLibraryDialog::OnCommandMode()
{
    m_terminalMode = TERMINAL_MODE_COMMAND;
    m_checkCommand->SetValue(true);
    m_checkTerminal->SetValue(false);
    if (CMainFrame* frame = Frame())
    {
        frame->m_terminalMode = TERMINAL_MODE_COMMAND;
        frame->TerminalDialog().SetMode(TERMINAL_MODE_COMMAND);
    }
    m_bReconnect = true;
    DisconnectDevice();
}

void CLibraryDialog::OnTerminalMode()
{
    m_terminalMode = TERMINAL_MODE_TERMINAL;
    m_checkCommand->SetValue(false);
    m_checkTerminal->SetValue(true);
    if (CMainFrame* frame = Frame())
    {
        frame->m_terminalMode = TERMINAL_MODE_TERMINAL;
        frame->TerminalDialog().SetMode(TERMINAL_MODE_TERMINAL);
    }
    m_bReconnect = true;
}

void CLibraryDialog::SetTerminalMode(int mode)
{
    if (mode == m_terminalMode)
        return;
    m_terminalMode = mode;
    if (mode == TERMINAL_MODE_COMMAND)
        DisconnectDevice();
    if (GetHandle() != nullptr)
    {
        m_checkCommand->SetValue(mode == TERMINAL_MODE_COMMAND);
        m_checkTerminal->SetValue(mode != TERMINAL_MODE_COMMAND);
    }
}

void CLibraryDialog::OnShowStandard()
{
    CMainFrame* frame = Frame();
    const bool checked = m_checkShowStandard->GetValue();
    if (frame != nullptr && checked != frame->m_bShowStandard)
    {
        frame->m_bShowStandard = checked;
        if (frame->m_pListFrame != nullptr)
            frame->m_pListFrame->FillList(false);
    }
    m_bReconnect = true;
}

void CLibraryDialog::OnShowTerminal()
{
    if (CMainFrame* frame = Frame())
        frame->ShowPane(ID_PANE_CONTROL_TERMINAL, true);
}

void CLibraryDialog::OnConnectButton()
{
    if (m_terminalMode == TERMINAL_MODE_TERMINAL)
        ConnectDevice();
}

void CLibraryDialog::OnDisconnectButton()
{
    DisconnectDevice();
}

void CLibraryDialog::OnSearch()
{
    UpdateData(true);
    m_bReconnect = true;
}

void CLibraryDialog::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The pane never closes and presses no default button.
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        return;
    CMainFrame* frame = Frame();
    if (event.GetModifiers() == wxMOD_CONTROL && (key == 'Y' || key == 'Z') && frame != nullptr)
    {
        if (key == 'Y')
            frame->m_undoManager.Redo();
        else
            frame->m_undoManager.Undo();
        return;
    }
    event.Skip();
}

// ---------------------------------------------------------------------------
// Device connection

CFrameConnection* CLibraryDialog::Connection() const
{
    CMainFrame* frame = Frame();
    return frame == nullptr ? nullptr : &frame->m_connection;
}

bool CLibraryDialog::IsConnected() const
{
    CFrameConnection* connection = Connection();
    return connection != nullptr && connection->m_tcpClient.IsConnected();
}

CConnectionSettings CLibraryDialog::ConnectionSettings() const
{
    CConnectionSettings settings;
    if (m_wndIpAddress.GetHandle() != nullptr)
    {
        settings.m_ipFields = m_wndIpAddress.GetAddress();
    }
    else
    {
        std::array<int, 4> fields{};
        if (ParseIpAddress(m_ipAddress, fields))
            settings.m_ipFields = fields;
    }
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
    const bool result = ::ApplyConnectionSettings(Connection(), settings, m_haiSession);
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

bool CLibraryDialog::SendHaiPacket(unsigned char type, const unsigned char* data, int length)
{
    return ::SendHaiPacket(Connection(), m_haiSession, type, data, length);
}

bool CLibraryDialog::DisconnectDevice()
{
    return ::DisconnectDevice(Connection(), ConnectionSettings(), m_haiSession);
}

int CLibraryDialog::BuildCommandBytes(const std::wstring& hexData, std::vector<unsigned char>& bytes, int terminator,
                                      const std::vector<std::wstring>* params) const
{
    return ::BuildCommandBytes(hexData, bytes, terminator, params, m_head, m_polynomial);
}

// ---------------------------------------------------------------------------
// Test Function

void CLibraryDialog::OnTestFunction()
{
    CMainFrame* frame = Frame();
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    const CLibraryKeyData* function = model->CurrentFunction();
    if (function == nullptr)
        return;
    if ((function->m_data.size() < 2 && m_transport == TRANSPORT_TCP) || m_baudRate.empty())
        return;
    UpdateData(true);

    std::vector<std::wstring> params;
    const int count = function->m_paramCount;
    if (count >= 1 && count <= 4)
    {
        std::unique_ptr<CDialogParam> dialog = CDialogParam::ForCount(this, count);
        for (int i = 0; i < count; ++i)
            dialog->Param(i) = m_lastParams[i];
        if (dialog->ShowModal() != wxID_OK)
            return;
        for (int i = 0; i < count; ++i)
        {
            m_lastParams[i] = dialog->Param(i);
            params.push_back(m_lastParams[i]);
        }
    }

    // The dialog may have let other events run: take the model and function again.
    model = CurrentModel();
    function = model == nullptr ? nullptr : model->CurrentFunction();
    if (function == nullptr || !ConnectDevice())
        return;

    std::vector<unsigned char> command;
    const int length = BuildCommandBytes(function->m_data, command, model->m_terminator, &params);
    if (length >= 0)
    {
        if (length == 0)
            command.clear();
        CHttpTarget http;
        const CTcpClient& client = frame->m_connection.m_tcpClient;
        http.m_host = HttpHostOf(client);
        http.m_port = client.m_port;
        http.m_login = m_login;
        http.m_password = m_password;
        std::vector<unsigned char> request;
        if (BuildTestRequest(command, m_dataFormat == L"ASCII", params,
                             m_transport == TRANSPORT_TCP ? nullptr : &http, request))
        {
            for (int i = 0; i < m_repeatCount; ++i)
            {
                const int size = static_cast<int>(request.size());
                const bool sent = m_terminator == TERM_HAI_AES
                                      ? SendHaiPacket(HAI_APP_MESSAGE, request.data(), size)
                                      : frame->SendBytes(request.data(), size);
                if (!sent)
                {
                    ShowMessage(L"RS Command Send failed");
                    DisconnectDevice();
                    return;
                }
            }
        }
    }

    if (m_terminalMode == TERMINAL_MODE_COMMAND)
    {
        frame->TerminalDialog().WaitForResponse(m_delay);
        DisconnectDevice();
    }
}

// ---------------------------------------------------------------------------
// Model settings handlers

void CLibraryDialog::ExecuteModelEdit(const std::function<void(CSLibrary&)>& change, bool refreshAll)
{
    CMainFrame* frame = Frame();
    CSLibrary* model = CurrentModel();
    if (model == nullptr || frame->m_pLibrary == nullptr)
        return;
    m_bChangingModel = 1;
    std::unique_ptr<CSLibrary> after = model->CloneSettings();
    change(*after);
    frame->ExecuteUndoRecord(CUndoRecord::EditModel(*frame->m_pLibrary, *model, std::move(after), refreshAll));
    m_bChangingModel = 0;
}

void CLibraryDialog::OnRepeatWhileHolding()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const bool checked = m_checkRepeatWhileHolding->GetValue();
    if (checked == m_bRepeatWhileHolding)
        return;
    m_bRepeatWhileHolding = checked;
    m_repeat = 1;
    ExecuteModelEdit([checked](CSLibrary& model) { model.m_repeat = checked ? 1 : 0; }, false);
    UpdateData(false);
}

void CLibraryDialog::OnHandshaking()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const std::wstring value = m_checkHandshaking->GetValue() ? L"1" : L"0";
    if (value == m_handshaking)
        return;
    m_handshaking = value;
    ExecuteModelEdit([value](CSLibrary& model) { model.m_handshaking = value; }, false);
    m_bReconnect = true;
}

void CLibraryDialog::OnTelnet()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const std::wstring value = m_checkTelnet->GetValue() ? L"1" : L"0";
    if (value == m_telnet)
        return;
    m_telnet = value;
    ExecuteModelEdit([value](CSLibrary& model) { model.m_telnet = value; }, false);
    m_bReconnect = true;
}

void CLibraryDialog::OnTerminateWith()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    int kind = 0;
    if (m_checkTerminateWith->GetValue())
    {
        const int item = m_wndTerminator.GetSelection();
        if (item == wxNOT_FOUND)
            return;
        kind = item + 1;
    }
    if (kind == m_terminator)
        return;
    m_terminator = kind;
    if (kind == TERM_CRC16_HAI)
    {
        m_polynomial = 0xA001;
        m_polynomialText = L"A001";
    }
    ExecuteModelEdit(
        [kind](CSLibrary& model) {
            model.m_terminator = kind;
            if (kind == TERM_CRC16_HAI)
                model.m_polynomial = 0xA001;
        },
        false);
    ApplyHeadRule();
    ApplyKeysRule();
    ApplyPolynomialRule();
}

void CLibraryDialog::OnSelectTerminator()
{
    OnTerminateWith();
}

void CLibraryDialog::OnDataFormat(int id)
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const std::wstring format = id == IDC_FORMAT_ASCII ? L"ASCII" : id == IDC_FORMAT_DEC ? L"DEC" : L"HEX";
    if (format == m_dataFormat)
        return;
    m_dataFormat = format;
    ExecuteModelEdit([format](CSLibrary& model) { model.m_dataFormat = format; }, true);
    Frame()->SetTerminalDataFormat(m_dataFormat);
}

void CLibraryDialog::OnChangeOutputCount()
{
    UpdateData(true);
    if (m_outputCount > MAX_PORT_COUNT)
    {
        m_outputCount = MAX_PORT_COUNT;
        UpdateData(false);
    }
    m_checkSwitcher->SetValue(m_outputCount >= 1);
    if (m_outputCount < 1 && m_outputCount != 0)
    {
        m_outputCount = 0;
        UpdateData(false);
    }
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_outputCount == model->m_outputCount)
        return;
    const int count = m_outputCount;
    ExecuteModelEdit([count](CSLibrary& edited) { edited.m_outputCount = count; }, true);
    Frame()->SetTerminalDataFormat(m_dataFormat);
}

void CLibraryDialog::OnChangeInputCount()
{
    UpdateData(true);
    if (m_inputCount > MAX_PORT_COUNT)
    {
        m_inputCount = MAX_PORT_COUNT;
        UpdateData(false);
    }
    if (m_inputCount < 0)
    {
        m_inputCount = 0;
        UpdateData(false);
    }
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_inputCount == model->m_inputCount)
        return;
    const int count = m_inputCount;
    ExecuteModelEdit([count](CSLibrary& edited) { edited.m_inputCount = count; }, true);
    Frame()->SetTerminalDataFormat(m_dataFormat);
}

void CLibraryDialog::OnSwitcher()
{
    const bool checked = m_checkSwitcher->GetValue();
    if (checked == (m_outputCount > 1))
        return;
    m_outputCount = checked ? 2 : 0;
    UpdateData(false);
    OnChangeOutputCount();
}

void CLibraryDialog::OnChangeRepeat()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_repeat == model->m_repeat)
        return;
    m_bRepeatWhileHolding = m_repeat >= 1;
    m_checkRepeatWhileHolding->SetValue(m_bRepeatWhileHolding);
    const int repeat = m_repeat;
    ExecuteModelEdit([repeat](CSLibrary& edited) { edited.m_repeat = repeat; }, false);
}

void CLibraryDialog::OnChangeMinRepeat()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_minRepeat == model->m_minRepeat)
        return;
    const int minRepeat = m_minRepeat;
    ExecuteModelEdit([minRepeat](CSLibrary& edited) { edited.m_minRepeat = minRepeat; }, false);
}

void CLibraryDialog::OnChangeFirstDelay()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_firstDelay == model->m_firstDelay)
        return;
    const double seconds = m_firstDelay;
    ExecuteModelEdit([seconds](CSLibrary& edited) { edited.m_firstDelay = seconds; }, false);
}

void CLibraryDialog::OnChangeNextDelay()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_nextDelay == model->m_nextDelay)
        return;
    const double seconds = m_nextDelay;
    ExecuteModelEdit([seconds](CSLibrary& edited) { edited.m_nextDelay = seconds; }, false);
}

void CLibraryDialog::OnChangeDelay()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_delay == model->m_delay)
        return;
    const double seconds = m_delay;
    ExecuteModelEdit([seconds](CSLibrary& edited) { edited.m_delay = seconds; }, false);
}

void CLibraryDialog::OnChangePort()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_port == model->m_port)
        return;
    const int port = m_port;
    ExecuteModelEdit([port](CSLibrary& edited) { edited.m_port = port; }, false);
    m_bReconnect = true;
    ApplyConnectionSettings();
}

void CLibraryDialog::OnChangeUrl()
{
    if (Frame() == nullptr)
        return;
    UpdateData(true);
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_url == model->m_url)
        return;
    const std::wstring url = m_url;
    ExecuteModelEdit([url](CSLibrary& edited) { edited.m_url = url; }, false);
    m_bReconnect = true;
    ApplyConnectionSettings();
}

void CLibraryDialog::OnSelectTransport()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const int transport = m_wndTransport.GetSelection();
    if (transport == wxNOT_FOUND)
        return;
    ResetDhcp();
    ApplyTransportRule(transport);
    m_transport = transport;
    ExecuteModelEdit([transport](CSLibrary& edited) { edited.m_transport = transport; }, false);
    ApplyConnectionSettings();
}

void CLibraryDialog::OnSelectHead()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const int head = m_wndHead.GetSelection();
    if (head == wxNOT_FOUND || head == m_head)
        return;
    m_head = head;
    ExecuteModelEdit([head](CSLibrary& edited) { edited.m_head = head; }, false);
}

void CLibraryDialog::OnChangePolynomial()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    unsigned long value = 0;
    if (!wxString(m_polynomialText).ToULong(&value, 16))
        value = 0;
    const auto polynomial = static_cast<unsigned short>(value & 0xFFFF);
    if (polynomial == m_polynomial)
        return;
    m_polynomial = polynomial;
    ExecuteModelEdit([polynomial](CSLibrary& edited) { edited.m_polynomial = polynomial; }, false);
}

void CLibraryDialog::OnUrlCheck()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const int transport = m_checkUrl->GetValue() ? 1 : 0;
    if (transport == m_transport)
        return;
    m_transport = transport;
    ExecuteModelEdit([transport](CSLibrary& edited) { edited.m_transport = transport; }, false);
    m_bReconnect = true;
    ApplyConnectionSettings();
}

void CLibraryDialog::OnChangeKeys()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const bool bothWhole = m_key1.size() >= static_cast<std::size_t>(HAI_KEY_TEXT_LENGTH) &&
                           m_key2.size() >= static_cast<std::size_t>(HAI_KEY_TEXT_LENGTH);
    m_key1 = CutKeyText(m_key1);
    m_key2 = CutKeyText(m_key2);
    UpdateData(false);
    if (bothWhole)
    {
        m_bReconnect = true;
        ApplyConnectionSettings();
    }
}

void CLibraryDialog::OnChangeIpAddress()
{
    UpdateData(true);
    m_bReconnect = true;
    ApplyConnectionSettings();
}

void CLibraryDialog::OnDhcp()
{
    m_isDhcp = 0;
    m_checkDhcp->SetValue(false);
}

void CLibraryDialog::OnChangeRepeatCount()
{
    UpdateData(true);
    const int clamped = ClampRepeatCount(m_repeatCount);
    if (clamped != m_repeatCount)
    {
        m_repeatCount = clamped;
        UpdateData(false);
    }
}

void CLibraryDialog::OnChangeCopyOutput()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_copyOutput > model->m_outputCount)
    {
        m_copyOutput = 1;
        UpdateData(false);
    }
}
