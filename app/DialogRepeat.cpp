#include "app/DialogRepeat.h"

#include "app/FunctionCommands.h"
#include "comm/FunctionData.h"
#include "comm/PaneFields.h"
#include "library/FunctionListRows.h"

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <limits>

namespace
{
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

const wchar_t* const kParamCountNames[] = {L"None", L"1", L"2", L"3", L"4"};

// A repeat above 0 is the function's own setting (0 and below name other modes);
// a minimum repeat is a count from 0. Neither has an upper bound but the type's.
constexpr int kMinTypedRepeat = 1;
constexpr int kMinTypedMinRepeat = 0;

wxString FormatCount(int value)
{
    return wxString::Format(wxT("%d"), value);
}

wxString FormatSeconds(double value)
{
    return wxString(FormatSecondsField(value));
}

// Keeps digits and control keys only.
void OnDigitChar(wxKeyEvent& event)
{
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
    const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
    const auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
    SetClientSize(size(316, 183));

    new wxStaticBox(this, wxID_ANY, wxT("Function"), at(7, 7), size(302, 106));
    new wxStaticText(this, wxID_ANY, wxT("Name:"), at(23, 21), size(22, 8));
    m_wndName.Create(this, IDC_FUNCTION_NAME, wxString(), at(47, 19), size(242, 14));
    m_wndData.Create(this, IDC_FUNCTION_DATA, wxString(), at(12, 37), size(291, 71),
                     wxTE_MULTILINE | wxVSCROLL);
    new wxStaticBox(this, wxID_ANY, wxT("Repeat Settings"), at(7, 117), size(175, 59));
    m_wndDefault.Create(this, IDC_REPEAT_DEFAULT, wxT("Use Default Settings"), at(16, 129), size(84, 9),
                        wxRB_GROUP);
    m_wndRepeatMode.Create(this, IDC_REPEAT_ON, wxT("Repeat"), at(16, 145), size(41, 9));
    m_wndNoRepeat.Create(this, IDC_REPEAT_NONE, wxT("No Repeat"), at(16, 161), size(48, 9));
    new wxStaticText(this, wxID_ANY, wxT("Delay :"), at(105, 130), size(24, 8));
    m_wndDelay.Create(this, IDC_DELAY, wxString(), at(130, 128), size(35, 14));
    new wxStaticText(this, wxID_ANY, wxT("sec."), at(167, 130), size(14, 8));
    new wxStaticText(this, wxID_ANY, wxT("Repeat :"), at(100, 146), size(29, 8));
    m_wndRepeat.Create(this, IDC_REPEAT, wxString(), at(130, 144), size(40, 14));
    new wxStaticText(this, wxID_ANY, wxT("Minimum Repeat :"), at(72, 162), size(58, 8));
    m_wndMinRepeat.Create(this, IDC_MIN_REPEAT, wxString(), at(130, 160), size(40, 14));
    new wxStaticBox(this, wxID_ANY, wxT("Parameters"), at(192, 117), size(66, 35));
    m_wndParamCount.Create(this, IDC_PARAM_COUNT, wxString(), at(201, 132), size(48, 14), 0, nullptr,
                           wxCB_DROPDOWN | wxCB_READONLY);
    m_wndAscii.Create(this, IDC_FORMAT_ASCII, wxT("ASCII"), at(268, 121), size(35, 10));
    m_wndHex.Create(this, IDC_FORMAT_HEX, wxT("HEX"), at(268, 132), size(29, 10));
    m_wndDec.Create(this, IDC_FORMAT_DEC, wxT("DEC"), at(268, 143), size(29, 10));
    auto* ok = new wxButton(this, wxID_OK, wxT("OK"), at(205, 162), size(50, 14));
    new wxButton(this, wxID_CANCEL, wxT("Cancel"), at(259, 162), size(50, 14));
    ok->SetDefault();

    m_wndRepeat.Bind(wxEVT_CHAR, &OnDigitChar);
    m_wndMinRepeat.Bind(wxEVT_CHAR, &OnDigitChar);
    Bind(wxEVT_INIT_DIALOG, &CDialogRepeat::OnInitDialog, this);
    Bind(wxEVT_RADIOBUTTON, &CDialogRepeat::OnRepeatMode, this, IDC_REPEAT_DEFAULT, IDC_REPEAT_ON);
    Bind(wxEVT_TEXT, &CDialogRepeat::OnDataChanged, this, IDC_FUNCTION_DATA);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChangeFormat(DATA_FORMAT_ASCII); }, IDC_FORMAT_ASCII);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChangeFormat(DATA_FORMAT_HEX); }, IDC_FORMAT_HEX);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChangeFormat(DATA_FORMAT_DEC); }, IDC_FORMAT_DEC);
    Bind(wxEVT_BUTTON, &CDialogRepeat::OnOK, this, wxID_OK);
}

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
    m_wndParamCount.Clear();
    for (const wchar_t* name : kParamCountNames)
        m_wndParamCount.Append(name);
    if (m_paramCount >= 0 && m_paramCount < static_cast<int>(m_wndParamCount.GetCount()))
        m_wndParamCount.SetSelection(m_paramCount);

    if (m_repeat < 0)
        m_wndNoRepeat.SetValue(true);
    else if (m_repeat == 0)
        m_wndDefault.SetValue(true);
    else
        m_wndRepeatMode.SetValue(true);
    if (m_repeat <= 0)
        m_repeat = 1;
    SetRepeatEditable(!m_wndRepeatMode.GetValue());

    m_wndAscii.SetValue(m_dataFormat != DATA_FORMAT_HEX && m_dataFormat != DATA_FORMAT_DEC);
    m_wndHex.SetValue(m_dataFormat == DATA_FORMAT_HEX);
    m_wndDec.SetValue(m_dataFormat == DATA_FORMAT_DEC);
    FillControls();
}

bool CDialogRepeat::ExchangeFromControls()
{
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
    if (!readCount(m_wndRepeat, kMinTypedRepeat, m_repeat) ||
        !readCount(m_wndMinRepeat, kMinTypedMinRepeat, m_minRepeat))
        return false;
    m_name = m_wndName.GetValue().ToStdWstring();
    m_data = m_wndData.GetValue().ToStdWstring();
    const wxString delay = m_wndDelay.GetValue();
    if (delay != FormatSeconds(m_delay) && !ReadSecondsField(delay.ToStdWstring(), m_delay))
        return refuse(m_wndDelay, wxT("Please enter a number."));
    return true;
}

void CDialogRepeat::FillControls()
{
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
    if (!ExchangeFromControls())
        return;
    if (m_wndRepeatMode.GetValue())
        SetRepeatEditable(false);
    else
    {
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
    if (m_pFunction == nullptr)
    {
        SetReturnCode(wxID_OK);
        EndDialog(wxID_OK);
        return;
    }
    if (!ExchangeFromControls())
        return;
    if (FilterFunctionText(m_name).empty())
    {
        ShowFunctionMessage(this, wxT("Function Name can not be Empty!"));
        m_wndName.SetFocus();
        return;
    }

    if (m_wndNoRepeat.GetValue())
        m_repeat = -1;
    else if (m_wndDefault.GetValue())
        m_repeat = 0;

    CLibraryKeyData& f = *m_pFunction;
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
    if (m_wndParamCount.GetSelection() != wxNOT_FOUND)
        take(f.m_paramCount, m_wndParamCount.GetSelection());
    take(f.m_name, m_name);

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
