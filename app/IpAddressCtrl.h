#pragma once

// An IPv4 address field: four number fields of up to three digits between
// dots. Filling it from code sends no event; a change typed into a field sends
// one wxEVT_TEXT with the control's id, after a number above 255 (or a text
// that is no number) is shown as the value the address takes from it. A field
// typed empty while a selection is typed over sends nothing.

#include <wx/panel.h>
#include <wx/textctrl.h>

#include <array>

class CIpAddressCtrl : public wxPanel
{
public:
    CIpAddressCtrl() = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Each field 0 to 255; no event.
    void SetAddress(const std::array<int, 4>& fields);
    // The four fields; an empty field reads as 0, one above 255 as 255.
    std::array<int, 4> GetAddress() const;

    // The field edits, left to right (tests type into them).
    std::array<wxTextCtrl, 4> m_fields;

private:
    void OnFieldText(wxCommandEvent& event);
    void OnFieldChar(wxKeyEvent& event);
};
