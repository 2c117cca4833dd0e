/*
 * Wires the view to its dialog host, creates that host as the view's window, and sizes it from the
 * dialog's needed height plus the host's border.
 */
#include "app/LibraryView.h"

CLibraryView::CLibraryView()
{
    m_wndHost.m_dialog.m_pHost = &m_wndHost;
    m_wndHost.m_pOwnerView = this;
}

wxWindow* CLibraryView::CreateView()
{
    if (!m_wndHost.Create(this))
        return nullptr;
    return &m_wndHost;
}

int CLibraryView::HeightForWidth(int width)
{
    const wxSize border = m_wndHost.GetWindowBorderSize();
    return m_wndHost.m_dialog.HeightForWidth(width - border.x) + border.y;
}
