/*
 * Paints a caption panel at least 22 pixels high: a background band, the 16 x 16 program icon at
 * the left and the caption centred. The band colour is worked out again on every paint from two
 * system colours. The shadow colour is stepped darker or lighter until the window colour used for
 * the text has a contrast ratio of at least 4.5 against it. SetCaption repaints only when the text
 * changes.
 */
#include "app/CaptionBar.h"

#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace
{
// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(const wxColour& colour)
{
    const auto linear = [](unsigned char channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}
} // namespace

double CCaptionBar::Contrast(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The ratio runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour CCaptionBar::TextColour() const
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

wxColour CCaptionBar::BandColour() const
{
    return ReadableBand(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW), TextColour());
}

wxColour CCaptionBar::ReadableBand(const wxColour& shadow, const wxColour& text)
{
    // Away from the text: darker under light text, lighter under dark text.
    const bool darken = Contrast(text, *wxBLACK) >= Contrast(text, *wxWHITE);
    wxColour band = shadow;
    // Each step scales lightness by 90 or 110 percent. The loop stops after 40 steps even if 4.5
    // is not reached, and returns the shadow unchanged when it already reads.
    for (int step = 0; step < 40 && Contrast(band, text) < 4.5; ++step)
        band = band.ChangeLightness(darken ? 90 : 110);
    return band;
}

bool CCaptionBar::Create(wxWindow* parent, wxWindowID id, const wxFont& font)
{
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(-1, 22), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // Required for wxAutoBufferedPaintDC; the paint handler clears the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(font);
    SetMinSize(wxSize(-1, 22));
    const wxIconBundle icons = ProgramIcons();
    m_icon = wxBitmap(icons.GetIcon(wxSize(16, 16)));
    Bind(wxEVT_PAINT, &CCaptionBar::OnPaint, this);
    return true;
}

void CCaptionBar::SetCaption(const wxString& text)
{
    // Setting the same text again skips the repaint.
    if (text == m_caption)
        return;
    m_caption = text;
    Refresh();
}

void CCaptionBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(BandColour()));
    dc.Clear();
    // The icon is drawn with its mask at x = 3 and centred vertically: a 22-pixel bar and a
    // 16-pixel icon give y = 3.
    if (m_icon.IsOk())
        dc.DrawBitmap(m_icon, 3, (size.y - m_icon.GetHeight()) / 2, true);
    dc.SetFont(GetFont());
    dc.SetTextForeground(TextColour());
    const wxSize extent = dc.GetTextExtent(m_caption);
    dc.DrawText(m_caption, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
}
