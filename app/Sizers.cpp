/*
 * Holds two sizing helpers: a sizer whose items share one place, and a least size for controls
 * taken from dialog units.
 */
#include "app/Sizers.h"

#include <algorithm>

wxSize CStackSizer::CalcMin()
{
    wxSize least(0, 0);
    // Hidden items count too, so switching between items never resizes the place.
    for (wxSizerItem* item : m_children)
        least.IncTo(item->CalcMin());
    return least;
}

void CStackSizer::RepositionChildren(const wxSize&)
{
    for (wxSizerItem* item : m_children)
    {
        const wxSize size = item->GetMinSizeWithBorder();
        // Each item starts at the left edge and is centred by height.
        item->SetDimension(wxPoint(m_position.x, m_position.y + (m_size.y - size.y) / 2), size);
    }
}

void GiveRoom(wxWindow& control, const wxSize& units)
{
    wxSize size = control.ConvertDialogToPixels(units);
    // For example, 80 by 22 pixels from units and a best size of 95 by 20 give 95 by 22.
    size.IncTo(control.GetBestSize());
    control.SetMinSize(size);
}
