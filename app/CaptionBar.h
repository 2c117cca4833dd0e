#pragma once

// The caption line above the function list: centred text on a dark band with
// the program icon at the left.

#include <wx/bitmap.h>
#include <wx/panel.h>

class CCaptionBar : public wxPanel
{
public:
    CCaptionBar() = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxFont& font);
    void SetCaption(const wxString& text);
    const wxString& GetCaption() const { return m_caption; }

    // The colours the bar paints with: the system's window colour for the
    // text, on the system's shadow colour made darker or lighter until the
    // text reads on it.
    wxColour TextColour() const;
    wxColour BandColour() const;

    // shadow moved away from text until their contrast is at least 4.5 : 1.
    static wxColour ReadableBand(const wxColour& shadow, const wxColour& text);
    // The contrast ratio of two colours by their relative luminance, 1 to 21.
    static double Contrast(const wxColour& a, const wxColour& b);

private:
    void OnPaint(wxPaintEvent& event);

    wxString m_caption;
    wxBitmap m_icon;
};
