/*
 * Asks for one to four function parameters in one dialog class, sized by count. ForCount picks the
 * subclass. The constructor lays out count edits from the LayoutFor table and wires OK, Enter and
 * typing to the handlers. ShowModal copies the m_param members into the edits. Each text change
 * copies them back through TakeFields, and OnOK closes only when every used member is non-empty.
 */
#include "app/ParameterDialogs.h"

#include "app/Sizers.h"
#include "platform/MessagePrompt.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace
{
// Ids of the four parameter edits.
constexpr int IDC_PARAM_FIRST = 1015;

// Caption, width in dialog units and the message of an incomplete entry, by count.
struct CParamLayout
{
    // Title of the dialog.
    const wchar_t* caption;
    // Least dialog width, in dialog units.
    int widthUnits;
    // Shown by OnOK while any field is empty.
    const wchar_t* message;
};

// count must be 1 to 4, because it picks row count - 1 of the table.
const CParamLayout& LayoutFor(int count)
{
    static const CParamLayout layouts[] = {
        {L"Function has One Parameter", 139, L"Parameter should be Completed!"},
        {L"Function has Two Parameter", 139, L"All Parameters should be Completed!"},
        {L"Function has Three Parameter", 202, L"All Parameters should be Completed!"},
        {L"Function has Four Parameter", 265, L"All Parameters should be Completed!"},
    };
    // For example, count 3 reads row 2, which gives a least width of 202 units.
    return layouts[count - 1];
}
} // namespace

// Only counts 1 to 4 reach the constructor through here; any other count gives null.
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
    // One field 118 units wide, or several of 55 units 8 units apart; OK and
    // Cancel below them at the right. Each control grows to what its text needs.
    const wxSize margin = ConvertDialogToPixels(wxSize(10, 6));
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < m_count; ++i)
    {
        // The array holds four edits, but only the first m_count get windows; the rest are never
        // created.
        wxTextCtrl& edit = m_edits[static_cast<std::size_t>(i)];
        // The ids run up from IDC_PARAM_FIRST, one per field. wxTE_PROCESS_ENTER makes Enter raise
        // the wxEVT_TEXT_ENTER bound below.
        edit.Create(this, IDC_PARAM_FIRST + i, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
        GiveRoom(edit, m_count == 1 ? wxSize(118, 14) : wxSize(55, 14));
        // Only fields after the first get an 8-unit gap on their left.
        fields->Add(&edit, 0, wxLEFT, i == 0 ? 0 : ConvertDialogToPixels(wxSize(8, 0)).x);
    }
    auto* ok = new wxButton(this, wxID_OK, wxT("OK"));
    auto* cancel = new wxButton(this, wxID_CANCEL, wxT("Cancel"));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {ok, cancel})
    {
        GiveRoom(*button, wxSize(50, 14));
        buttons->Add(button, 0, wxLEFT, ConvertDialogToPixels(wxSize(4, 0)).x);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(margin.y);
    column->Add(fields, 0, wxLEFT | wxRIGHT, margin.x);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, margin.x);
    // No narrower or lower than the designed dialog.
    column->SetMinSize(ConvertDialogToPixels(wxSize(LayoutFor(count).widthUnits, 48)));
    SetSizerAndFit(column);
    ok->SetDefault();
    // The handler does not skip the event, so the dialog closes on OK only through OnOK's check.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    // Bound with no id, so Enter in any field tries OK.
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnOK(); });
    // Keeps the members in step with the fields while the user types.
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { TakeFields(); });
}

// Any index other than 0, 1 or 2 gives m_param4; for example, both -1 and 7 do.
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
    // Takes the fields again, so the check sees exactly what the edits hold.
    TakeFields();
    // Stops at the first empty member and shows the message chosen for this count.
    for (int i = 0; i < m_count; ++i)
        if (Param(i).empty())
        {
            ShowMessage(m_message);
            return;
        }
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
