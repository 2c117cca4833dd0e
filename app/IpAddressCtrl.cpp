/*
 * Builds an IPv4 address entry from four text fields, laid out in a horizontal sizer with dot
 * labels between them. SetAddress and GetAddress convert between the fields and numbers clamped to
 * 0 to 255. The field handlers filter keys, correct typed values and raise each change again as
 * one wxEVT_TEXT from the panel.
 */
#include "app/IpAddressCtrl.h"

#include "comm/PaneFields.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{
// The number a field's text stands for: 0 to 255, 0 for an empty or unreadable text.
int FieldNumber(const wxString& text)
{
    // Examples: "300" gives 255, "-5" gives 0 and "abc" gives 0.
    long value = 0;
    if (!text.ToLong(&value))
        value = 0;
    return static_cast<int>(std::clamp(value, 0L, 255L));
}
} // namespace

bool CIpAddressCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
    if (!wxPanel::Create(parent, id, position, size, wxBORDER_THEME | wxTAB_TRAVERSAL))
        return false;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
    {
        if (i > 0)
            row->Add(new wxStaticText(this, wxID_ANY, wxT(".")), 0, wxALIGN_CENTER_VERTICAL);
        wxTextCtrl& field = m_fields[i];
        field.Create(this, wxID_ANY, wxT("0"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTE_CENTRE);
        field.SetMaxLength(3);
        // Room for three digits, so that no field cuts its number.
        field.SetMinSize(field.GetSizeFromTextSize(field.GetTextExtent(wxT("000"))));
        field.Bind(wxEVT_TEXT, &CIpAddressCtrl::OnFieldText, this);
        field.Bind(wxEVT_CHAR, &CIpAddressCtrl::OnFieldChar, this);
        row->Add(&field, 1, wxALIGN_CENTER_VERTICAL);
    }
    SetSizer(row);
    Layout();
    return true;
}

// ChangeValue sends no wxEVT_TEXT, and an unchanged field is left alone so its caret stays. A
// value of 300 is shown as 255.
void CIpAddressCtrl::SetAddress(const std::array<int, 4>& fields)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
    {
        const wxString text = wxString::Format(wxT("%d"), std::clamp(fields[i], 0, 255));
        if (m_fields[i].GetValue() != text)
            m_fields[i].ChangeValue(text);
    }
}

std::array<int, 4> CIpAddressCtrl::GetAddress() const
{
    std::array<int, 4> fields{};
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        fields[i] = FieldNumber(m_fields[i].GetValue());
    return fields;
}

void CIpAddressCtrl::OnFieldText(wxCommandEvent& event)
{
    auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (field != nullptr && field->IsEmpty())
        return;
    // A field shows the number the address takes from it: 300 becomes 255.
    int number = 0;
    // "256" fails ReadCountField and is rewritten as "255" with the caret at the end. ChangeValue
    // sends no event, so this handler does not run again.
    if (field != nullptr && !ReadCountField(field->GetValue().ToStdWstring(), 0, 255, number))
    {
        field->ChangeValue(wxString::Format(wxT("%d"), FieldNumber(field->GetValue())));
        field->SetInsertionPointEnd();
    }
    // The change is raised again with the panel's id and the panel as its object. As a command
    // event it climbs to the parent, which binds the panel's id.
    wxCommandEvent changed(wxEVT_TEXT, GetId());
    changed.SetEventObject(this);
    ProcessWindowEvent(changed);
}

void CIpAddressCtrl::OnFieldChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    // A dot moves on to the next field; other printable characters but digits are refused.
    if (key == '.' && field != nullptr)
    {
        for (std::size_t i = 0; i + 1 < m_fields.size(); ++i)
            if (&m_fields[i] == field)
            {
                m_fields[i + 1].SetFocus();
                m_fields[i + 1].SelectAll();
            }
        return;
    }
    // Codes from WXK_SPACE up to but not including WXK_DELETE are the printable ASCII characters.
    // Backspace, the arrows and codes from 127 up pass.
    if (key >= WXK_SPACE && key < WXK_DELETE && (key < '0' || key > '9'))
        return;
    event.Skip();
}
