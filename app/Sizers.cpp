#include "app/Sizers.h"

#include <algorithm>

CFlowSizer::CFlowSizer(int gap) : m_gap(gap)
{
}

void CFlowSizer::BreakLine()
{
    m_lineStarts.push_back(m_children.GetCount());
}

void CFlowSizer::SetWrapWidth(int width)
{
    m_wrapWidth = width;
}

wxSize CFlowSizer::SizeForWidth(int width)
{
    for (wxSizerItem* item : m_children)
        if (item->IsShown())
            item->CalcMin();
    return Arrange(width, nullptr);
}

wxSize CFlowSizer::CalcMin()
{
    return SizeForWidth(m_wrapWidth);
}

void CFlowSizer::RepositionChildren(const wxSize&)
{
    std::vector<wxRect> rects;
    Arrange(m_wrapWidth, &rects);
    std::size_t index = 0;
    for (wxSizerItem* item : m_children)
    {
        const wxRect& rect = rects[index++];
        if (item->IsShown())
            item->SetDimension(m_position + rect.GetPosition(), rect.GetSize());
    }
}

wxSize CFlowSizer::Arrange(int width, std::vector<wxRect>* rects) const
{
    std::vector<const wxSizerItem*> items;
    for (const wxSizerItem* item : m_children)
        items.push_back(item);
    std::vector<wxRect> placed(items.size());
    wxSize used(0, 0);
    int y = m_gap;
    std::size_t rowBegin = 0;
    int x = m_gap;
    int rowHeight = 0;
    // Gives the blocks of the row that ends before end its height.
    const auto closeRow = [&](std::size_t end) {
        for (std::size_t i = rowBegin; i < end; ++i)
        {
            const wxSizerItem* item = items[i];
            if (!item->IsShown())
                continue;
            if (item->GetFlag() & wxEXPAND)
                placed[i].height = rowHeight;
            else
                placed[i].y += (rowHeight - placed[i].height) / 2;
        }
        if (rowHeight > 0)
            y += rowHeight + m_gap;
        rowBegin = end;
        x = m_gap;
        rowHeight = 0;
    };
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const wxSizerItem* item = items[i];
        const bool lineStart = std::find(m_lineStarts.begin(), m_lineStarts.end(), i) != m_lineStarts.end();
        if (lineStart)
            closeRow(i);
        if (!item->IsShown())
            continue;
        const wxSize size = item->GetMinSizeWithBorder();
        // A block that does not fit begins a further row, unless it is the row's first.
        if (x > m_gap && static_cast<long long>(x) + size.x + m_gap > width)
            closeRow(i);
        placed[i] = wxRect(wxPoint(x, y), size);
        x += size.x + m_gap;
        rowHeight = std::max(rowHeight, size.y);
        used.x = std::max(used.x, x);
    }
    closeRow(items.size());
    used.y = y;
    if (rects != nullptr)
        *rects = std::move(placed);
    return used;
}

wxSize CStackSizer::CalcMin()
{
    wxSize least(0, 0);
    for (wxSizerItem* item : m_children)
        least.IncTo(item->CalcMin());
    return least;
}

void CStackSizer::RepositionChildren(const wxSize&)
{
    for (wxSizerItem* item : m_children)
    {
        const wxSize size = item->GetMinSizeWithBorder();
        item->SetDimension(wxPoint(m_position.x, m_position.y + (m_size.y - size.y) / 2), size);
    }
}

void GiveRoom(wxWindow& control, const wxSize& units)
{
    wxSize size = control.ConvertDialogToPixels(units);
    size.IncTo(control.GetBestSize());
    control.SetMinSize(size);
}
