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

private:
    void OnPaint(wxPaintEvent& event);

    wxString m_caption;
    wxBitmap m_icon;
};
