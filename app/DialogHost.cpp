/*
 * Shows a dialog inside a scrolled panel. CreateHost builds the panel, has the caller create the
 * dialog, records the dialog's first size as its minimum, and binds the size and child-focus
 * events. Each size event runs FitDialog, which derived hosts may replace. A child that takes the
 * focus is scrolled into view.
 */
#include "app/DialogHost.h"

#include "app/ScrollIntoView.h"

#include <algorithm>

bool CDialogHost::CreateHost(wxWindow* parent, wxWindow& dialog, const std::function<bool()>& createDialog)
{
    if (!wxScrolled<wxPanel>::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxBORDER_SIMPLE | wxCLIP_CHILDREN | wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL))
        return false;
    // A scroll step is 4 dialog units each way, so one step follows the font size.
    const wxSize step = ConvertDialogToPixels(wxSize(4, 4));
    SetScrollRate(step.x, step.y);
    if (!createDialog())
        return false;
    m_pDialog = &dialog;
    // The size right after creation is the smallest the base FitDialog ever gives the dialog.
    const wxSize size = dialog.GetSize();
    m_minWidth = size.x;
    m_minHeight = size.y;
    dialog.Show();
    Bind(wxEVT_SIZE, &CDialogHost::OnSize, this);
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
        e.Skip();
        if (e.GetWindow() != nullptr && m_pDialog != nullptr)
            ScrollIntoView(*this, *m_pDialog, *e.GetWindow());
    });
    return true;
}

void CDialogHost::FitDialog()
{
    // Scroll bars that come or go change the client area: one more pass then.
    wxSize size;
    for (int pass = 0; pass < 2; ++pass)
    {
        const wxSize client = GetClientSize();
        size = wxSize(std::max(client.x, m_minWidth), std::max(client.y, m_minHeight));
        SetVirtualSize(size);
        if (GetClientSize() == client)
            break;
    }
    // Placing the dialog at the scrolled origin makes it move with the scroll position: scrolled
    // 40 pixels down, it sits at y = -40.
    m_pDialog->SetSize(wxRect(CalcScrolledPosition(wxPoint(0, 0)), size));
}

void CDialogHost::OnSize(wxSizeEvent& event)
{
    event.Skip();
    FitDialog();
}
