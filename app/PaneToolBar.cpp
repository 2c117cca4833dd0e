/*
 * Draws and runs a strip of fixed-size buttons and separators that wraps into rows by the
 * control's width. Arrange is the only geometry: painting, hit testing, tool rectangles and
 * heights all recompute it from the current width, one rect per entry of m_tools. The mouse
 * handlers keep a hot index under the pointer and a pressed index, and a click becomes wxEVT_TOOL
 * only when released over the button that was pressed.
 */
#include "app/PaneToolBar.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

bool CPaneToolBar::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // wxAutoBufferedPaintDC in OnPaint needs the paint background style; OnPaint clears the area
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPaneToolBar::OnPaint, this);
    Bind(wxEVT_MOTION, &CPaneToolBar::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CPaneToolBar::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &CPaneToolBar::OnLeftDown, this);
    // A fast second click arrives as a double-click and must press the button too.
    Bind(wxEVT_LEFT_DCLICK, &CPaneToolBar::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CPaneToolBar::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pressed = -1;
        Refresh(false);
    });
    return true;
}

void CPaneToolBar::AddTool(int id, const wxBitmap& bitmap, const wxString& tip)
{
    m_tools.push_back({id, bitmap, tip});
    InvalidateBestSize();
}

void CPaneToolBar::AddSeparator()
{
    // Id 0 marks a separator throughout the class.
    m_tools.push_back({0, wxNullBitmap, wxString()});
    InvalidateBestSize();
}

std::vector<wxRect> CPaneToolBar::Arrange(int width) const
{
    std::vector<wxRect> rects;
    rects.reserve(m_tools.size());
    const int right = width - BORDER;
    int x = BORDER;
    int y = BORDER;
    for (const CTool& tool : m_tools)
    {
        const int w = tool.id == 0 ? SEPARATOR_WIDTH : BUTTON_SIZE;
        // Only a tool that is not first in its row wraps, so a tool wider than the width still
        // gets a row. At width 60, right is 58: buttons at x 2 and 25, the third (48 + 23 > 58)
        // moves to x 2, y 25.
        if (x > BORDER && x + w > right)
        {
            x = BORDER;
            y += BUTTON_SIZE;
        }
        if (tool.id == 0 && x == BORDER)
        {
            rects.emplace_back();
            continue;
        }
        rects.emplace_back(x, y, w, BUTTON_SIZE);
        x += w;
    }
    return rects;
}

int CPaneToolBar::HeightForWidth(int width) const
{
    int bottom = 0;
    for (const wxRect& rect : Arrange(width))
        bottom = std::max(bottom, rect.GetBottom() + 1);
    // An empty rect's bottom + 1 is 0, so no tools give height 0; one row gives 2 + 23 + 2 = 27.
    return bottom == 0 ? 0 : bottom + BORDER;
}

wxRect CPaneToolBar::GetToolRect(std::size_t index) const
{
    const std::vector<wxRect> rects = Arrange(GetClientSize().x);
    return index < rects.size() ? rects[index] : wxRect();
}

int CPaneToolBar::ToolIndexAt(const wxPoint& point) const
{
    const std::vector<wxRect> rects = Arrange(GetClientSize().x);
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (m_tools[i].id != 0 && rects[i].Contains(point))
            return static_cast<int>(i);
    return -1;
}

int CPaneToolBar::HitTest(const wxPoint& point) const
{
    const int index = ToolIndexAt(point);
    return index < 0 ? wxID_NONE : m_tools[static_cast<std::size_t>(index)].id;
}

wxSize CPaneToolBar::DoGetBestSize() const
{
    // One row of every tool.
    int width = 2 * BORDER;
    // At this width Arrange's right edge equals the sum exactly, so nothing wraps.
    for (const CTool& tool : m_tools)
        width += tool.id == 0 ? SEPARATOR_WIDTH : BUTTON_SIZE;
    return wxSize(width, HeightForWidth(width));
}

void CPaneToolBar::SetHot(int index)
{
    if (index == m_hot)
        return;
    m_hot = index;
    if (index < 0 || m_tools[static_cast<std::size_t>(index)].tip.empty())
        UnsetToolTip();
    else
        SetToolTip(m_tools[static_cast<std::size_t>(index)].tip);
    Refresh(false);
}

void CPaneToolBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const std::vector<wxRect> rects = Arrange(GetClientSize().x);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    for (std::size_t i = 0; i < rects.size(); ++i)
    {
        const CTool& tool = m_tools[i];
        const wxRect& rect = rects[i];
        if (rect.IsEmpty())
            continue;
        if (tool.id == 0)
        {
            dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
            const int x = rect.x + rect.width / 2;
            dc.DrawLine(x, rect.y + 3, x, rect.GetBottom() - 2);
            continue;
        }
        const int index = static_cast<int>(i);
        if (index == m_hot || index == m_pressed)
        {
            // The darker fill shows only while the pointer stays on the pressed button, matching
            // whether a release would fire.
            const bool down = index == m_pressed && index == m_hot;
            dc.SetPen(wxPen(highlight));
            dc.SetBrush(wxBrush(down ? highlight.ChangeLightness(140) : highlight.ChangeLightness(175)));
            dc.DrawRectangle(rect);
        }
        if (tool.bitmap.IsOk())
            dc.DrawBitmap(tool.bitmap, rect.x + (rect.width - tool.bitmap.GetWidth()) / 2,
                          rect.y + (rect.height - tool.bitmap.GetHeight()) / 2, true);
    }
}

void CPaneToolBar::OnMotion(wxMouseEvent& event)
{
    SetHot(ToolIndexAt(event.GetPosition()));
}

void CPaneToolBar::OnLeave(wxMouseEvent&)
{
    SetHot(-1);
}

void CPaneToolBar::OnLeftDown(wxMouseEvent& event)
{
    m_pressed = ToolIndexAt(event.GetPosition());
    // Capture lets the release be seen outside the control.
    if (m_pressed >= 0 && !HasCapture())
        CaptureMouse();
    Refresh(false);
}

void CPaneToolBar::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    const int pressed = m_pressed;
    m_pressed = -1;
    Refresh(false);
    // A release over another button or none, or after a lost capture, sends nothing.
    if (pressed < 0 || pressed != ToolIndexAt(event.GetPosition()))
        return;
    wxCommandEvent command(wxEVT_TOOL, m_tools[static_cast<std::size_t>(pressed)].id);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}
