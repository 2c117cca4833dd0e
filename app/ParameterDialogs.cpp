#include "app/ParameterDialogs.h"

#include "platform/MessagePrompt.h"

#include <wx/button.h>

namespace
{
// Ids of the four parameter edits.
constexpr int IDC_PARAM_FIRST = 1015;

// Caption, width in dialog units and the message of an incomplete entry, by count.
struct CParamLayout
{
    const wchar_t* caption;
    int widthUnits;
    const wchar_t* message;
};

const CParamLayout& LayoutFor(int count)
{
    static const CParamLayout layouts[] = {
        {L"Function has One Parameter", 139, L"Parameter should be Completed!"},
        {L"Function has Two Parameter", 139, L"All Parameters should be Completed!"},
        {L"Function has Three Parameter", 202, L"All Parameters should be Completed!"},
        {L"Function has Four Parameter", 265, L"All Parameters should be Completed!"},
    };
    return layouts[count - 1];
}
} // namespace

std::unique_ptr<CDialogParam> CDialogParam::ForCount(wxWindow* parent, int count)
{
    switch (count)
    {
    case 1:
        return std::make_unique<CDialogParam1>(parent);
    case 2:
        return std::make_unique<CDialogParam2>(parent);
    case 3:
        return std::make_unique<CDialogParam3>(parent);
    case 4:
        return std::make_unique<CDialogParam4>(parent);
    default:
        return nullptr;
    }
}

CDialogParam::CDialogParam(wxWindow* parent, int count)
    : wxDialog(parent, wxID_ANY, LayoutFor(count).caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_count(count), m_message(LayoutFor(count).message)
{
    const int widthUnits = LayoutFor(count).widthUnits;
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
