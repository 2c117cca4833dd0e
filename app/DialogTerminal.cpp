#include "app/DialogTerminal.h"

#include <algorithm>

bool CDialogTerminal::Create(wxWindow* parent)
{
    if (!wxWindow::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxCLIP_CHILDREN))
        return false;
    if (!m_dialog.Create(this))
        return false;
    const wxSize size = m_dialog.GetSize();
    m_minWidth = size.x;
    m_minHeight = size.y;
    m_dialog.Show();
    Bind(wxEVT_SIZE, &CDialogTerminal::OnSize, this);
    return true;
}

void CDialogTerminal::SetDataFormat(const std::wstring& format)
{
    m_dialog.SetDataFormat(format);
}

void CDialogTerminal::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize client = GetClientSize();
    m_dialog.SetSize(0, 0, std::max(client.x, m_minWidth), std::max(client.y, m_minHeight));
    m_dialog.ResizeOutputBox(0, 0, client.x, client.y);
}
