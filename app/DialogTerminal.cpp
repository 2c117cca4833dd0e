/*
 * Hosts the terminal dialog with the base sizing and scrolling, then after each fit resizes the
 * dialog's output box to the host's client size.
 */
#include "app/DialogTerminal.h"

bool CDialogTerminal::Create(wxWindow* parent)
{
    return CreateHost(parent, m_dialog, [this] { return m_dialog.Create(this); });
}

void CDialogTerminal::SetDataFormat(const std::wstring& format)
{
    m_dialog.SetDataFormat(format);
}

void CDialogTerminal::FitDialog()
{
    CDialogHost::FitDialog();
    const wxSize client = GetClientSize();
    m_dialog.ResizeOutputBox(0, 0, client.x, client.y);
}
