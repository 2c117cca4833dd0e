/*
 * Scrolls a pane so that a focused control shows. It walks up from the control to find the
 * outermost holder below content that still fits in the view. It then measures that window in pane
 * client coordinates. If the window is outside the view, it works out the least scroll on each
 * axis in scroll units.
 */
#include "app/ScrollIntoView.h"

void ScrollIntoView(wxScrolled<wxPanel>& pane, const wxWindow& content, wxWindow& control)
{
    // The pane or its content panel can't be scrolled into its own view.
    if (&control == &pane || &control == &content)
        return;
    const wxRect view(pane.GetClientSize());
    wxWindow* shown = &control;
    for (wxWindow* holder = control.GetParent(); holder != nullptr && holder != &content; holder = holder->GetParent())
    {
        // The pane was reached before content, so control lies outside the scrolled content.
        if (holder == &pane)
            return;
        // The walk goes upward, so the last holder that fits is the outermost one. The control
        // then shows together with its parts.
        if (holder->GetSize().x <= view.width && holder->GetSize().y <= view.height)
            shown = holder;
    }
    const wxRect rect(pane.ScreenToClient(shown->GetScreenPosition()), shown->GetSize());
    if (view.Contains(rect))
        return;
    int rateX = 0;
    int rateY = 0;
    pane.GetScrollPixelsPerUnit(&rateX, &rateY);
    int startX = 0;
    int startY = 0;
    pane.GetViewStart(&startX, &startY);
    // The least scroll that shows the whole control; its near edge where it
    // is larger than the view.
    const auto units = [](int start, int rate, int nearEdge, int length, int viewLength) {
        // A rate of 0 means that axis does not scroll.
        if (rate <= 0)
            return start;
        const int offset = start * rate;
        if (nearEdge < 0 || length > viewLength)
            return (offset + nearEdge) / rate;
        if (nearEdge + length > viewLength)
            return (offset + nearEdge + length - viewLength + rate - 1) / rate;
        return start;
    };
    pane.Scroll(units(startX, rateX, rect.x, rect.width, view.width),
                units(startY, rateY, rect.y, rect.height, view.height));
}
