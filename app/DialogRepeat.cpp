/*
 * Builds the Function Properties dialog and moves one function's settings between the caller's
 * CLibraryKeyData, the members and the controls. SetFunction copies the function into the members.
 * The init event then selects the mode and format controls, and FillControls writes the members
 * into the fields. ExchangeFromControls reads the fields back and checks the numbers; it runs
 * again after a mode change and on every data edit. A format change converts the data text through
 * its stored hex form, and OK writes each differing member into the function and sets m_bChanged.
 */
#include "app/DialogRepeat.h"

#include "app/DropDownKeys.h"
#include "app/FunctionCommands.h"
#include "app/Sizers.h"
#include "comm/FunctionData.h"
#include "comm/PaneFields.h"
#include "library/FunctionListRows.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <limits>

namespace
{
// The three repeat-mode IDs must stay consecutive (1241 to 1243), because a single radio-button
// binding covers that range.
enum
{
    IDC_FUNCTION_NAME = 1009,
    IDC_FUNCTION_DATA = 1010,
    IDC_PARAM_COUNT = 1011,
    IDC_FORMAT_ASCII = 1012,
    IDC_FORMAT_HEX = 1013,
    IDC_FORMAT_DEC = 1014,
    IDC_DELAY = 1016,
    IDC_REPEAT_DEFAULT = 1241,
    IDC_REPEAT_NONE = 1242,
    IDC_REPEAT_ON = 1243,
    IDC_MIN_REPEAT = 1244,
    IDC_REPEAT = 1245
};

// Item i names i parameters, so the list's selection index is itself the parameter count.
const wchar_t* const kParamCountNames[] = {L"None", L"1", L"2", L"3", L"4"};

// A repeat above 0 is the function's own setting (0 and below name other modes);
// a minimum repeat is a count from 0. Neither has an upper bound but the type's.
constexpr int kMinTypedRepeat = 1;
constexpr int kMinTypedMinRepeat = 0;

// The one text form a count is shown in. ExchangeFromControls compares a field with it to tell
// whether the field was edited.
wxString FormatCount(int value)
{
    return wxString::Format(wxT("%d"), value);
}

// The shown form of the delay, used in the same way to tell an edited delay field.
wxString FormatSeconds(double value)
{
    return wxString(FormatSecondsField(value));
}

// Keeps digits and control keys only.
void OnDigitChar(wxKeyEvent& event)
{
    // Keys with no character (such as arrows) and codes below 32 (such as Backspace and Tab) pass.
    // Any other non-digit is dropped by not skipping the event, so '5' passes while '-' and '.' do
    // not.
    const int key = event.GetUnicodeKey();
    if (key != WXK_NONE && key >= 32 && (key < '0' || key > '9'))
        return;
    event.Skip();
}
} // namespace

CDialogRepeat::CDialogRepeat(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxT("Function Properties"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    // Each control keeps the room the designed dialog gave it, in dialog units,
    // and grows to what its text needs.
    const wxSize gap = ConvertDialogToPixels(wxSize(4, 4));
    const int middle = wxALIGN_CENTER_VERTICAL;
    const auto label = [this](const wxChar* text) { return new wxStaticText(this, wxID_ANY, text); };

    auto* function = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Function"));
    auto* name = new wxBoxSizer(wxHORIZONTAL);
    name->Add(label(wxT("Name:")), 0, middle | wxRIGHT, gap.x);
    m_wndName.Create(this, IDC_FUNCTION_NAME, wxString());
    GiveRoom(m_wndName, wxSize(242, 14));
    name->Add(&m_wndName, 1, middle);
    function->Add(name, 0, wxEXPAND | wxALL, gap.x);
    m_wndData.Create(this, IDC_FUNCTION_DATA, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxVSCROLL);
    GiveRoom(m_wndData, wxSize(291, 71));
    function->Add(&m_wndData, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap.x);

    // Repeat Settings: the three modes at the left, their numbers at the right.
    auto* repeat = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Repeat Settings"));
    auto* grid = new wxGridBagSizer(gap.y, gap.x);
    // wxRB_GROUP starts a group, and the two radio buttons created right after it join that group,
    // so one of the three modes is on at a time.
    m_wndDefault.Create(this, IDC_REPEAT_DEFAULT, wxT("Use Default Settings"), wxDefaultPosition, wxDefaultSize,
                        wxRB_GROUP);
    m_wndRepeatMode.Create(this, IDC_REPEAT_ON, wxT("Repeat"));
    m_wndNoRepeat.Create(this, IDC_REPEAT_NONE, wxT("No Repeat"));
    // Row i of the grid pairs modes[i] with numbers[i] and numberIds[i]: Use Default Settings with
    // Delay, Repeat with Repeat, and No Repeat with Minimum Repeat.
    const std::pair<wxRadioButton*, wxSize> modes[] = {
        {&m_wndDefault, wxSize(84, 9)}, {&m_wndRepeatMode, wxSize(41, 9)}, {&m_wndNoRepeat, wxSize(48, 9)}};
    const std::pair<const wxChar*, wxTextCtrl*> numbers[] = {
        {wxT("Delay :"), &m_wndDelay}, {wxT("Repeat :"), &m_wndRepeat}, {wxT("Minimum Repeat :"), &m_wndMinRepeat}};
    const int numberIds[] = {IDC_DELAY, IDC_REPEAT, IDC_MIN_REPEAT};
    for (int row = 0; row < 3; ++row)
    {
        GiveRoom(*modes[row].first, modes[row].second);
        grid->Add(modes[row].first, {row, 0}, wxDefaultSpan, middle);
        grid->Add(label(numbers[row].first), {row, 1}, wxDefaultSpan, middle | wxALIGN_RIGHT);
        numbers[row].second->Create(this, numberIds[row], wxString());
        // The delay field is 35 units wide and the two count fields are 40.
        GiveRoom(*numbers[row].second, wxSize(row == 0 ? 35 : 40, 14));
        grid->Add(numbers[row].second, {row, 2}, wxDefaultSpan, middle);
    }
    // The seconds unit follows the delay field in row 0, column 3.
    grid->Add(label(wxT("sec.")), {0, 3}, wxDefaultSpan, middle);
    repeat->Add(grid, 0, wxALL, gap.x);

    auto* parameters = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Parameters"));
    // Read-only, so the count can only be one of the five listed items.
    m_wndParamCount.Create(this, IDC_PARAM_COUNT, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxCB_READONLY);
    for (const wchar_t* name : kParamCountNames)
        m_wndParamCount.Append(name);
    GiveRoom(m_wndParamCount, wxSize(48, 14));
    parameters->Add(&m_wndParamCount, 0, wxALL, gap.x);
    auto* formats = new wxBoxSizer(wxVERTICAL);
    m_wndAscii.Create(this, IDC_FORMAT_ASCII, wxT("ASCII"));
    m_wndHex.Create(this, IDC_FORMAT_HEX, wxT("HEX"));
    m_wndDec.Create(this, IDC_FORMAT_DEC, wxT("DEC"));
    // These are check boxes, yet OnInitDialog and ChangeFormat each leave exactly one of the three
    // ticked.
    for (const auto& [format, units] : {std::make_pair(&m_wndAscii, wxSize(35, 10)),
                                        std::make_pair(&m_wndHex, wxSize(29, 10)),
                                        std::make_pair(&m_wndDec, wxSize(29, 10))})
    {
        GiveRoom(*format, units);
        formats->Add(format);
    }
    auto* ok = new wxButton(this, wxID_OK, wxT("OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, wxT("Cancel"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {ok, cancel})
    {
        GiveRoom(*button, wxSize(50, 14));
        buttons->Add(button, 0, wxLEFT, gap.x);
    }
    ok->SetDefault();

    auto* kinds = new wxBoxSizer(wxHORIZONTAL);
    kinds->Add(parameters, 0, wxRIGHT, 2 * gap.x);
    kinds->Add(formats);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(kinds);
    // The stretch spacer pushes the buttons to the bottom of the right column, which expands to
    // the height of Repeat Settings.
    right->AddStretchSpacer();
    right->Add(buttons, 0, wxALIGN_RIGHT | wxTOP, gap.y);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(repeat, 0, wxEXPAND | wxRIGHT, 2 * gap.x);
    lower->Add(right, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(function, 1, wxEXPAND | wxALL, 2 * gap.x);
    column->Add(lower, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * gap.x);
    SetSizerAndFit(column);

    // Only the two counts filter keys; the delay field takes any character and is checked as a
    // number during the exchange.
    m_wndRepeat.Bind(wxEVT_CHAR, &OnDigitChar);
    m_wndMinRepeat.Bind(wxEVT_CHAR, &OnDigitChar);
    // The init event arrives when the dialog is shown, so SetFunction must fill the members before
    // then.
    Bind(wxEVT_INIT_DIALOG, &CDialogRepeat::OnInitDialog, this);
    Bind(wxEVT_RADIOBUTTON, &CDialogRepeat::OnRepeatMode, this, IDC_REPEAT_DEFAULT, IDC_REPEAT_ON);
    // Every edit of the data text runs a full exchange, so the members follow the data as it is
    // typed and a bad number in another field is reported then as well.
    Bind(wxEVT_TEXT, &CDialogRepeat::OnDataChanged, this, IDC_FUNCTION_DATA);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChangeFormat(DATA_FORMAT_ASCII); }, IDC_FORMAT_ASCII);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChangeFormat(DATA_FORMAT_HEX); }, IDC_FORMAT_HEX);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChangeFormat(DATA_FORMAT_DEC); }, IDC_FORMAT_DEC);
    Bind(wxEVT_BUTTON, &CDialogRepeat::OnOK, this, wxID_OK);
    // Enter and Esc in the open list choose or close there, not in the dialog.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (!PassKeyToOpenList(event))
            event.Skip();
    });
}

// Resets m_bChanged on every call; a null function leaves the other members as they were.
void CDialogRepeat::SetFunction(CLibraryKeyData* function)
{
    m_bChanged = 0;
    m_pFunction = function;
    if (function == nullptr)
        return;
    m_repeat = function->m_repeat;
    m_minRepeat = function->m_minRepeat;
    m_paramCount = function->m_paramCount;
    m_name = function->m_name;
    m_delay = function->m_delay;
    m_data = HexDataToText(function->m_data, m_dataFormat);
}

void CDialogRepeat::OnInitDialog(wxInitDialogEvent&)
{
    // An out-of-range count leaves the list with no selection, and OK then keeps the function's
    // own count.
    if (m_paramCount >= 0 && m_paramCount < static_cast<int>(m_wndParamCount.GetCount()))
        m_wndParamCount.SetSelection(m_paramCount);

    // The repeat value picks the mode: below 0 selects No Repeat, 0 selects the default, and above
    // 0 selects Repeat with that count. For example, -1 selects No Repeat, and the field then
    // shows 1.
    if (m_repeat < 0)
        m_wndNoRepeat.SetValue(true);
    else if (m_repeat == 0)
        m_wndDefault.SetValue(true);
    else
        m_wndRepeatMode.SetValue(true);
    if (m_repeat <= 0)
        m_repeat = 1;
    SetRepeatEditable(!m_wndRepeatMode.GetValue());

    // ASCII is the fallback: any format other than HEX or DEC, including an empty one, ticks it.
    m_wndAscii.SetValue(m_dataFormat != DATA_FORMAT_HEX && m_dataFormat != DATA_FORMAT_DEC);
    m_wndHex.SetValue(m_dataFormat == DATA_FORMAT_HEX);
    m_wndDec.SetValue(m_dataFormat == DATA_FORMAT_DEC);
    FillControls();
}

bool CDialogRepeat::ExchangeFromControls()
{
    // Shows the message, moves the focus to the offending field, and yields the false that the
    // caller returns.
    const auto refuse = [this](wxTextCtrl& field, const wxChar* message) {
        ShowFunctionMessage(this, message);
        field.SetFocus();
        return false;
    };
    // A field left as it shows its member keeps the member: a value read from a
    // file stays as read. Anything else typed must be a count within the bounds.
    const auto readCount = [&refuse](wxTextCtrl& field, int low, int& member) {
        const wxString text = field.GetValue();
        if (text == FormatCount(member))
            return true;
        if (!ReadCountField(text.ToStdWstring(), low, std::numeric_limits<int>::max(), member))
            return refuse(field, wxT("Please enter an integer."));
        return true;
    };
    // Stops at the first bad count, so a bad repeat leaves the minimum repeat, name, data and
    // delay unread.
    if (!readCount(m_wndRepeat, kMinTypedRepeat, m_repeat) ||
        !readCount(m_wndMinRepeat, kMinTypedMinRepeat, m_minRepeat))
        return false;
    m_name = m_wndName.GetValue().ToStdWstring();
    m_data = m_wndData.GetValue().ToStdWstring();
    const wxString delay = m_wndDelay.GetValue();
    // An unedited delay keeps its exact value rather than whatever its shown text would parse back
    // to.
    if (delay != FormatSeconds(m_delay) && !ReadSecondsField(delay.ToStdWstring(), m_delay))
        return refuse(m_wndDelay, wxT("Please enter a number."));
    return true;
}

void CDialogRepeat::FillControls()
{
    // ChangeValue, unlike SetValue, sends no text event, so refilling the data field does not run
    // OnDataChanged again.
    m_wndRepeat.ChangeValue(FormatCount(m_repeat));
    m_wndMinRepeat.ChangeValue(FormatCount(m_minRepeat));
    m_wndName.ChangeValue(wxString(m_name));
    m_wndData.ChangeValue(wxString(m_data));
    m_wndDelay.ChangeValue(FormatSeconds(m_delay));
}

void CDialogRepeat::SetRepeatEditable(bool editable)
{
    m_wndRepeat.SetEditable(editable);
    m_wndMinRepeat.SetEditable(editable);
}

void CDialogRepeat::OnRepeatMode(wxCommandEvent&)
{
    // When a field is bad, the new mode stays selected but the fields are not refreshed.
    if (!ExchangeFromControls())
        return;
    if (m_wndRepeatMode.GetValue())
        SetRepeatEditable(false);
    else
    {
        // Leaving Repeat mode resets the count to 1, the value the field shows in the other modes.
        m_repeat = 1;
        SetRepeatEditable(true);
    }
    FillControls();
}

void CDialogRepeat::OnDataChanged(wxCommandEvent&)
{
    ExchangeFromControls();
}

void CDialogRepeat::ChangeFormat(const std::wstring& format)
{
    // The text is read in the old format. When it still matches the stored hex, the stored form is
    // kept exactly; otherwise it is converted, and a failed conversion falls back to the stored
    // data and loses the edit. The result is then shown in the new format, so switching from HEX
    // to DEC with untouched text shows the stored bytes as decimal.
    m_data = m_wndData.GetValue().ToStdWstring();
    const std::wstring stored = m_pFunction != nullptr ? m_pFunction->m_data : std::wstring();
    std::wstring hexData;
    if (TextMatchesHexData(m_data, stored, m_dataFormat))
        hexData = stored;
    else
    {
        bool ok = true;
        hexData = TextToHexData(m_data, m_dataFormat, ok);
        if (!ok)
        {
            ShowFunctionMessage(this, wxT("Function Data has Wrong Format!"));
            hexData = stored;
        }
    }
    m_dataFormat = format;
    m_data = HexDataToText(hexData, m_dataFormat);
    m_wndAscii.SetValue(format == DATA_FORMAT_ASCII);
    m_wndHex.SetValue(format == DATA_FORMAT_HEX);
    m_wndDec.SetValue(format == DATA_FORMAT_DEC);
    FillControls();
}

void CDialogRepeat::OnOK(wxCommandEvent&)
{
    // With no function there is nothing to write, so OK closes at once.
    if (m_pFunction == nullptr)
    {
        SetReturnCode(wxID_OK);
        EndDialog(wxID_OK);
        return;
    }
    if (!ExchangeFromControls())
        return;
    // A name that FilterFunctionText reduces to nothing counts as empty.
    if (FilterFunctionText(m_name).empty())
    {
        ShowFunctionMessage(this, wxT("Function Name can not be Empty!"));
        m_wndName.SetFocus();
        return;
    }

    // The mode overrides the typed count: No Repeat stores -1 and default stores 0, while Repeat
    // mode keeps the typed count of 1 or more.
    if (m_wndNoRepeat.GetValue())
        m_repeat = -1;
    else if (m_wndDefault.GetValue())
        m_repeat = 0;

    CLibraryKeyData& f = *m_pFunction;
    // Writes only values that differ and sets m_bChanged for each, so an OK with nothing changed
    // leaves m_bChanged at 0.
    const auto take = [this](auto& field, const auto& value) {
        if (field != value)
        {
            field = value;
            m_bChanged = 1;
        }
    };
    take(f.m_repeat, m_repeat);
    take(f.m_minRepeat, m_minRepeat);
    // A delay shown as it is stored stays exactly as stored.
    if (m_wndDelay.GetValue() != FormatSeconds(f.m_delay))
        take(f.m_delay, m_delay);
    // With no selection the stored count stays as it was.
    if (m_wndParamCount.GetSelection() != wxNOT_FOUND)
        take(f.m_paramCount, m_wndParamCount.GetSelection());
    take(f.m_name, m_name);

    // The data is first compared in text form, so text that was not edited never touches the
    // stored hex.
    if (!TextMatchesHexData(m_data, f.m_data, m_dataFormat))
    {
        bool ok = true;
        const std::wstring hexData = TextToHexData(m_data, m_dataFormat, ok);
        if (!ok)
        {
            ShowFunctionMessage(this, wxT("Function Data has Wrong Format!"));
            m_data = HexDataToText(f.m_data, m_dataFormat);
            m_wndData.ChangeValue(wxString(m_data));
            return;
        }
        // A trailing comma on the stored data is ignored in the comparison: stored "0A,0B,"
        // against new "0A,0B" is not a change, though the new form is still stored.
        std::wstring stored = f.m_data;
        if (!stored.empty() && stored.back() == L',')
            stored.pop_back();
        if (hexData != stored)
            m_bChanged = 1;
        f.m_data = hexData;
    }
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
