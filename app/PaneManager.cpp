#include "app/PaneManager.h"

#include <wx/aui/dockart.h>

#include <algorithm>
#include <vector>

namespace
{
// The minimum of one dock: across it (its size) and along it.
struct CDockNeed
{
    int direction;
    int layer;
    int row;
    int across = 0;
    int along = 0;
    int panes = 0;
};

bool IsHorizontal(int direction)
{
    return direction == wxAUI_DOCK_TOP || direction == wxAUI_DOCK_BOTTOM;
}

// The shown docked panes gathered into their docks as the base lays them out:
// a dock's size holds the panes' borders and, for a top or bottom dock, the
// caption; along a left or right dock every pane adds its caption, and panes
// are parted by sashes. centre is the centre pane's minimum.
std::vector<CDockNeed> DockNeeds(const wxAuiPaneInfoArray& panes, wxAuiDockArt& art, wxSize& centre)
{
    const int border = art.GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    const int caption = art.GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    const int sash = art.GetMetric(wxAUI_DOCKART_SASH_SIZE);
    std::vector<CDockNeed> docks;
    centre = wxSize(0, 0);
    for (std::size_t i = 0; i < panes.GetCount(); ++i)
    {
        const wxAuiPaneInfo& pane = panes.Item(i);
        if (!pane.IsShown() || !pane.IsDocked())
            continue;
        const int edge = pane.HasBorder() ? 2 * border : 0;
        const int width = std::max(pane.min_size.x, 0) + edge;
        const int height = std::max(pane.min_size.y, 0) + edge + (pane.HasCaption() ? caption : 0);
        if (pane.dock_direction == wxAUI_DOCK_CENTER)
        {
            centre.x = std::max(centre.x, width);
            centre.y = std::max(centre.y, height);
            continue;
        }
        auto dock = std::find_if(docks.begin(), docks.end(), [&](const CDockNeed& d) {
            return d.direction == pane.dock_direction && d.layer == pane.dock_layer && d.row == pane.dock_row;
        });
        if (dock == docks.end())
            dock = docks.insert(docks.end(), CDockNeed{pane.dock_direction, pane.dock_layer, pane.dock_row});
        const bool horizontal = IsHorizontal(dock->direction);
        dock->across = std::max(dock->across, horizontal ? height : width);
        dock->along += (dock->panes++ > 0 ? sash : 0) + (horizontal ? width : height);
    }
    return docks;
}
} // namespace

CPaneManager::CPaneManager()
{
    Bind(wxEVT_SIZE, &CPaneManager::OnManagedSize, this);
}

wxSize CPaneManager::MinimumClientSize() const
{
    wxAuiDockArt* art = m_art;
    const int sash = art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
    wxSize centre;
    const std::vector<CDockNeed> docks = DockNeeds(m_panes, *art, centre);
    // Left and right docks stand beside the middle, top and bottom docks above
    // and below it; the middle holds the centre and is as long as the longest dock.
    wxSize docked(0, 0);
    wxSize middle = centre;
    for (const CDockNeed& dock : docks)
    {
        if (IsHorizontal(dock.direction))
        {
            docked.y += dock.across + sash;
            middle.x = std::max(middle.x, dock.along);
        }
        else
        {
            docked.x += dock.across + sash;
            middle.y = std::max(middle.y, dock.along);
        }
    }
    return docked + middle;
}

bool CPaneManager::FitDocks(const wxSize& client)
{
    if (m_docks.IsEmpty())
        return false;
    const int sash = m_art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
    wxSize centre;
    const std::vector<CDockNeed> needs = DockNeeds(m_panes, *m_art, centre);
    bool changed = false;
    for (const bool horizontal : {true, false})
    {
        // What the docks of this axis leave to the middle, and what they may take.
        long long middle = horizontal ? centre.y : centre.x;
        long long room = horizontal ? client.y : client.x;
        std::vector<std::pair<wxAuiDockInfo*, int>> docks; // with their minimum
        for (const CDockNeed& need : needs)
        {
            if (IsHorizontal(need.direction) != horizontal)
            {
                middle = std::max<long long>(middle, need.along);
                continue;
            }
            room -= sash;
            for (std::size_t i = 0; i < m_docks.GetCount(); ++i)
            {
                wxAuiDockInfo& dock = m_docks.Item(i);
                if (dock.dock_direction == need.direction && dock.dock_layer == need.layer &&
                    dock.dock_row == need.row && !dock.fixed)
                    docks.emplace_back(&dock, need.across);
            }
        }
        room -= middle;
        long long total = 0;
        long long slack = 0;
        for (const auto& [dock, minimum] : docks)
        {
            total += dock->size;
            slack += std::max(dock->size - minimum, 0);
        }
        const long long excess = total - room;
        if (excess <= 0 || slack == 0)
            continue;
        for (const auto& [dock, minimum] : docks)
        {
            const long long above = std::max(dock->size - minimum, 0);
            const long long share = (std::min(excess, slack) * above + slack - 1) / slack;
            const int size = static_cast<int>(std::max<long long>(minimum, dock->size - share));
            if (size != dock->size)
            {
                dock->size = size;
                changed = true;
            }
        }
    }
    return changed;
}

void CPaneManager::FitPaneHeight(const wxAuiPaneInfo& pane, int height)
{
    if (!pane.IsOk() || !pane.IsShown() || !pane.IsDocked() || !IsHorizontal(pane.dock_direction) ||
        pane.window == nullptr)
        return;
    const int change = height - pane.window->GetSize().y;
    if (change == 0)
        return;
    for (std::size_t i = 0; i < m_docks.GetCount(); ++i)
    {
        wxAuiDockInfo& dock = m_docks.Item(i);
        if (dock.dock_direction == pane.dock_direction && dock.dock_layer == pane.dock_layer &&
            dock.dock_row == pane.dock_row)
            dock.size = std::max(dock.size + change, 0);
    }
    Update();
    wxWindow* managed = GetManagedWindow();
    if (managed != nullptr && FitDocks(managed->GetClientSize()))
        Update();
}

bool CPaneManager::ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos)
{
    const bool allowed = wxAuiManager::ProcessDockResult(target, newPos);
    if (allowed && m_onRearranged)
        CallAfter([this] {
            if (m_onRearranged)
                m_onRearranged();
        });
    return allowed;
}

void CPaneManager::OnManagedSize(wxSizeEvent& event)
{
    // The base only fits its last layout into the new size; changed docks need a new one.
    wxWindow* managed = GetManagedWindow();
    if (managed != nullptr && FitDocks(managed->GetClientSize()))
        Update();
    else
        event.Skip();
}
