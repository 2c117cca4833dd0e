#include "app/ParameterDialogs.h"

#include "platform/MessagePrompt.h"

#include <wx/button.h>

namespace
{
// Ids of the four parameter edits.
constexpr int IDC_PARAM_FIRST = 1015;
} // namespace

CDialogParam::CDialogParam(wxWindow* parent, int count, const wchar_t* caption, int widthUnits,
                           const wchar_t* message)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_count(count), m_message(message)
{
    SetClientSize(ConvertDialogToPixels(wxSize(widthUnits, 48)));
    // One field 118 units wide, or several of 55 units every 63 units.
    for (int i = 0; i < m_count; ++i)
    {
        const wxSize size = m_count == 1 ? wxSize(118, 14) : wxSize(55, 14);
        m_edits[static_cast<std::size_t>(i)].Create(this, IDC_PARAM_FIRST + i, wxString(),
                                                    ConvertDialogToPixels(wxPoint(10 + 63 * i, 6)),
                                                    ConvertDialogToPixels(size), wxTE_PROCESS_ENTER);
    }
    // OK and Cancel centred under the fields.
    const int okLeft = widthUnits - 114;
    auto* ok = new wxButton(this, wxID_OK, wxT("OK"), ConvertDialogToPixels(wxPoint(okLeft, 27)),
                            ConvertDialogToPixels(wxSize(50, 14)));
    new wxButton(this, wxID_CANCEL, wxT("Cancel"), ConvertDialogToPixels(wxPoint(okLeft + 54, 27)),
                 ConvertDialogToPixels(wxSize(50, 14)));
    ok->SetDefault();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnOK(); });
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { TakeFields(); });
}

std::wstring& CDialogParam::Param(int index)
{
    switch (index)
    {
    case 0:
        return m_param1;
    case 1:
        return m_param2;
    case 2:
        return m_param3;
    default:
        return m_param4;
    }
}

int CDialogParam::ShowModal()
{
    for (int i = 0; i < m_count; ++i)
        m_edits[static_cast<std::size_t>(i)].ChangeValue(wxString(Param(i)));
    m_edits[0].SetFocus();
    return wxDialog::ShowModal();
}

void CDialogParam::TakeFields()
{
    for (int i = 0; i < m_count; ++i)
        Param(i) = m_edits[static_cast<std::size_t>(i)].GetValue().ToStdWstring();
}

void CDialogParam::OnOK()
{
    TakeFields();
    for (int i = 0; i < m_count; ++i)
        if (Param(i).empty())
        {
            ShowMessage(m_message);
            return;
        }
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

CDialogParam1::CDialogParam1(wxWindow* parent)
    : CDialogParam(parent, 1, L"Function has One Parameter", 139, L"Parameter should be Completed!")
{
}

CDialogParam2::CDialogParam2(wxWindow* parent)
    : CDialogParam(parent, 2, L"Function has Two Parameter", 139, L"All Parameters should be Completed!")
{
}

CDialogParam3::CDialogParam3(wxWindow* parent)
    : CDialogParam(parent, 3, L"Function has Three Parameter", 202, L"All Parameters should be Completed!")
{
}

CDialogParam4::CDialogParam4(wxWindow* parent)
    : CDialogParam(parent, 4, L"Function has Four Parameter", 265, L"All Parameters should be Completed!")
{
}
