#pragma once

// The toolbar across the top of a pane view: 23 x 23 buttons with tool tips,
// laid out in as many rows as the view's width needs, so that no button is ever
// cut off. A click sends wxEVT_TOOL with the button's command id up the window
// chain, as a toolbar does. User-interface thread only.

#include <wx/bitmap.h>
#include <wx/control.h>

#include <vector>

class CPaneToolBar : public wxControl
{
public:
    static constexpr int BUTTON_SIZE = 23;
    static constexpr int SEPARATOR_WIDTH = 8;
    // Blank border around the rows.
    static constexpr int BORDER = 2;

    CPaneToolBar() = default;

    bool Create(wxWindow* parent, wxWindowID id);
    void AddTool(int id, const wxBitmap& bitmap, const wxString& tip);
    void AddSeparator();
    // Buttons and separators.
    std::size_t GetToolsCount() const { return m_tools.size(); }

    // Height of the rows that the tools take at width.
    int HeightForWidth(int width) const;
    // Rectangle of tool index at the current width (empty for a separator).
    wxRect GetToolRect(std::size_t index) const;
    // Command id of the button under point, or wxID_NONE.
    int HitTest(const wxPoint& point) const;

private:
    struct CTool
    {
        int id; // 0 for a separator
        wxBitmap bitmap;
        wxString tip;
    };

    // One rectangle per tool for width; separators that start a row take no room.
    std::vector<wxRect> Arrange(int width) const;
    int ToolIndexAt(const wxPoint& point) const;
    void SetHot(int index);

    wxSize DoGetBestSize() const override;
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    std::vector<CTool> m_tools;
    int m_hot = -1;
    int m_pressed = -1;
};
