#include "app/CaptionBar.h"

#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

bool CCaptionBar::Create(wxWindow* parent, wxWindowID id, const wxFont& font)
{
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxSize(-1, 22), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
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
    if (text == m_caption)
        return;
    m_caption = text;
    Refresh();
}

void CCaptionBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
    dc.Clear();
    if (m_icon.IsOk())
        dc.DrawBitmap(m_icon, 3, (size.y - m_icon.GetHeight()) / 2, true);
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    const wxSize extent = dc.GetTextExtent(m_caption);
    dc.DrawText(m_caption, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
}
