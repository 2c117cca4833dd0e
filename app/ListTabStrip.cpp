/*
 * Implements a tab row that draws itself. Labels and their cached widths are kept in parallel
 * vectors, and m_firstVisible is the leftmost tab drawn; GetTabRect lays the tabs out from it,
 * left to right, within TabAreaWidth. Painting, hit testing and EnsureVisible all use that layout,
 * and an empty rectangle means the tab is off screen and ends their loops. Clicks, the scroll
 * buttons and the wheel move the selection or the first visible tab. Only a click on another tab
 * calls m_onSelChanged; SetSelection from code does not.
 */
#include "app/ListTabStrip.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
constexpr int kTabPadding = 8;
constexpr int kButtonWidth = 18;
} // namespace

bool CListTabStrip::Create(wxWindow* parent, wxWindowID id)
{
    // A full repaint on resize is needed because the whole layout, scroll buttons included,
    // depends on the width.
    if (!wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // With the paint background style and wxAutoBufferedPaintDC nothing is erased behind OnPaint,
    // which clears the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CListTabStrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CListTabStrip::OnLeftDown, this);
    // A double click selects like a single click, so a second quick click on another tab is not
    // lost.
    Bind(wxEVT_LEFT_DCLICK, &CListTabStrip::OnLeftDown, this);
    Bind(wxEVT_MOUSEWHEEL, &CListTabStrip::OnMouseWheel, this);
    SetInitialSize(DoGetBestClientSize());
    return true;
}

wxSize CListTabStrip::DoGetBestClientSize() const
{
    // One text line plus 10 pixels leaves room for the raised tab shapes.
    return wxSize(200, GetCharHeight() + 10);
}

wxString CListTabStrip::GetTabText(int tab) const
{
    if (tab < 0 || tab >= GetTabCount())
        return wxString();
    return m_labels[static_cast<std::size_t>(tab)];
}

void CListTabStrip::AppendTab(const wxString& label)
{
    m_labels.push_back(label);
    m_widths.push_back(0);
    // The first tab appended becomes selected, so a strip with tabs has a selection.
    if (m_selection < 0)
        m_selection = 0;
    Refresh();
}

void CListTabStrip::RemoveTabsFrom(int first)
{
    // A negative first is taken as 0, which removes every tab.
    first = std::max(first, 0);
    if (first >= GetTabCount())
        return;
    m_labels.resize(static_cast<std::size_t>(first));
    m_widths.resize(static_cast<std::size_t>(first));
    // Example: with 10 tabs, tab 7 selected and first 5, the selection moves to 4, the last tab
    // left; with first 0 it becomes -1.
    if (m_selection >= first)
        m_selection = first - 1;
    // Keeps the leftmost visible tab within the tabs that remain; e.g. 8 with first 5 becomes 4.
    m_firstVisible = std::min(m_firstVisible, std::max(first - 1, 0));
    Refresh();
}

void CListTabStrip::SetSelection(int tab)
{
    if (tab < 0 || tab >= GetTabCount())
        return;
    m_selection = tab;
    EnsureVisible(tab);
    Refresh();
}

int CListTabStrip::TabWidth(int tab) const
{
    // The cache is mutable so that const layout code can fill it. A measured width is never 0
    // because of the padding, so 0 can mark a tab not yet measured.
    int& width = m_widths[static_cast<std::size_t>(tab)];
    if (width == 0)
        width = GetTextExtent(m_labels[static_cast<std::size_t>(tab)]).x + 2 * kTabPadding;
    return width;
}

bool CListTabStrip::NeedsScrollButtons() const
{
    // Once the strip is scrolled the back button must stay, even if the remaining tabs would fit.
    if (m_firstVisible > 0)
        return true;
    const int available = GetClientSize().x;
    int x = 0;
    // Sums every tab's width against the full client width. Example: width 300 and tabs 120 wide:
    // the third tab brings x to 360, so buttons are needed.
    for (int tab = 0; tab < GetTabCount(); ++tab)
    {
        x += TabWidth(tab);
        if (x > available)
            return true;
    }
    return false;
}

int CListTabStrip::TabAreaWidth() const
{
    const int width = GetClientSize().x;
    // The two buttons take 36 pixels at the right end; a very narrow strip leaves 0 rather than a
    // negative width.
    return NeedsScrollButtons() ? std::max(width - 2 * kButtonWidth, 0) : width;
}

wxRect CListTabStrip::ScrollButtonRect(bool forward) const
{
    const wxSize size = GetClientSize();
    // The back button sits left of the forward one: at width 400 it starts at x 364 and the
    // forward button at x 382.
    return wxRect(size.x - (forward ? 1 : 2) * kButtonWidth, 0, kButtonWidth, size.y);
}

wxRect CListTabStrip::GetTabRect(int tab) const
{
    if (tab < m_firstVisible || tab >= GetTabCount())
        return wxRect();
    const int area = TabAreaWidth();
    const int height = GetClientSize().y;
    int x = 0;
    for (int i = m_firstVisible; i <= tab; ++i)
    {
        const int width = TabWidth(i);
        // A tab that would run past the area is hidden, except the first visible one. That tab is
        // drawn even when wider than the area, so scrolling can bring any tab into view.
        if (i == tab)
            return x + width <= area || i == m_firstVisible ? wxRect(x, 0, width, height) : wxRect();
        x += width;
        // Once x reaches the area, no later tab can start inside it.
        if (x >= area)
            return wxRect();
    }
    return wxRect();
}

void CListTabStrip::EnsureVisible(int tab)
{
    // Scrolling back just makes the tab the leftmost one.
    if (tab < m_firstVisible)
    {
        m_firstVisible = tab;
        return;
    }
    const int area = TabAreaWidth();
    int x = 0;
    // Walks back from tab, adding widths until they overflow the area; the tab after the
    // overflowing one is the leftmost that still shows tab whole. Example: area 300 and widths
    // 120; for tab 5 the sum overflows at i 3, so the first visible becomes at least 4. The max
    // keeps a first visible already further right. The min keeps tab itself when it alone is wider
    // than the area.
    for (int i = tab; i >= 0; --i)
    {
        x += TabWidth(i);
        if (x > area)
        {
            m_firstVisible = std::max(m_firstVisible, std::min(i + 1, tab));
            return;
        }
    }
}

void CListTabStrip::ScrollTabs(int delta)
{
    // Clamped to the tab range; an empty strip stays at 0. At either end nothing changes and no
    // repaint is queued.
    const int first = std::clamp(m_firstVisible + delta, 0, std::max(GetTabCount() - 1, 0));
    if (first == m_firstVisible)
        return;
    m_firstVisible = first;
    Refresh();
}

void CListTabStrip::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetPen(wxPen(shadow));
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);

    for (int tab = m_firstVisible; tab < GetTabCount(); ++tab)
    {
        const wxRect rect = GetTabRect(tab);
        if (rect.IsEmpty())
            break;
        const bool selected = tab == m_selection;
        // The selected tab starts at y + 1 instead of y + 3 and reaches one pixel lower, onto the
        // strip's baseline at size.y - 1.
        const wxRect shape(rect.x, rect.y + (selected ? 1 : 3), rect.width - 1, rect.height - (selected ? 1 : 4));
        dc.SetBrush(wxBrush(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW) : face.ChangeLightness(94)));
        dc.SetPen(wxPen(shadow));
        dc.DrawRectangle(shape);
        if (selected)
        {
            // The window-coloured line over the selected tab's bottom edge, which lies on the
            // baseline, opens the tab into the page below.
            dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
            dc.DrawLine(shape.x + 1, shape.GetBottom(), shape.GetRight(), shape.GetBottom());
        }
        dc.SetTextForeground(text);
        dc.DrawLabel(m_labels[static_cast<std::size_t>(tab)], shape, wxALIGN_CENTRE);
    }

    // The buttons are drawn last, over any wide first tab that reaches under them.
    if (NeedsScrollButtons())
    {
        for (bool forward : {false, true})
        {
            const wxRect button = ScrollButtonRect(forward);
            dc.SetPen(wxPen(shadow));
            dc.SetBrush(wxBrush(face));
            dc.DrawRectangle(button);
            const int cx = button.x + button.width / 2;
            const int cy = button.y + button.height / 2;
            // A 6 by 10 triangle around the button's centre, pointing left on the back button and
            // right on the forward one.
            const wxPoint arrow[3] = {forward ? wxPoint(cx - 3, cy - 5) : wxPoint(cx + 3, cy - 5),
                                      forward ? wxPoint(cx + 3, cy) : wxPoint(cx - 3, cy),
                                      forward ? wxPoint(cx - 3, cy + 5) : wxPoint(cx + 3, cy + 5)};
            dc.SetBrush(wxBrush(text));
            dc.SetPen(wxPen(text));
            dc.DrawPolygon(3, arrow);
        }
    }
}

void CListTabStrip::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    // The buttons are tested before the tabs because a first visible tab wider than the area can
    // lie under them.
    if (NeedsScrollButtons())
    {
        if (ScrollButtonRect(false).Contains(point))
        {
            ScrollTabs(-1);
            return;
        }
        if (ScrollButtonRect(true).Contains(point))
        {
            ScrollTabs(1);
            return;
        }
    }
    for (int tab = m_firstVisible; tab < GetTabCount(); ++tab)
    {
        const wxRect rect = GetTabRect(tab);
        if (rect.IsEmpty())
            break;
        if (!rect.Contains(point))
            continue;
        // A click on the selected tab changes nothing and sends no notification.
        if (tab != m_selection)
        {
            m_selection = tab;
            EnsureVisible(tab);
            Refresh();
            // The strip's state is updated before the handler runs, so the handler sees the new
            // selection.
            if (m_onSelChanged)
                m_onSelChanged(tab);
        }
        return;
    }
}

void CListTabStrip::OnMouseWheel(wxMouseEvent& event)
{
    // Any positive rotation scrolls back one tab and anything else forward one, whatever the size
    // of the turn.
    ScrollTabs(event.GetWheelRotation() > 0 ? -1 : 1);
}
