#include "app/DialogHost.h"

#include <algorithm>

bool CDialogHost::CreateHost(wxWindow* parent, wxWindow& dialog, const std::function<bool()>& createDialog)
{
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxBORDER_SIMPLE | wxCLIP_CHILDREN | wxTAB_TRAVERSAL))
        return false;
    if (!createDialog())
        return false;
    m_pDialog = &dialog;
    const wxSize size = dialog.GetSize();
    m_minWidth = size.x;
    m_minHeight = size.y;
    dialog.Show();
    Bind(wxEVT_SIZE, &CDialogHost::OnSize, this);
    return true;
}

void CDialogHost::FitDialog()
{
    const wxSize client = GetClientSize();
    m_pDialog->SetSize(0, 0, std::max(client.x, m_minWidth), std::max(client.y, m_minHeight));
}

void CDialogHost::OnSize(wxSizeEvent& event)
{
    event.Skip();
    FitDialog();
}
