/*
 * Hosts the terminal dialog as this pane's content window.
 */
#include "app/TerminalView.h"

CTerminalView::CTerminalView()
{
    // Links the host and its dialog before any window exists, so both are ready when CreateView
    // runs.
    m_wndHost.m_dialog.m_pHost = &m_wndHost;
    m_wndHost.m_pOwnerView = this;
}

wxWindow* CTerminalView::CreateView()
{
    if (!m_wndHost.Create(this))
        return nullptr;
    return &m_wndHost;
}

void CTerminalView::SetDataFormat(const std::wstring& format)
{
    m_wndHost.SetDataFormat(format);
}
