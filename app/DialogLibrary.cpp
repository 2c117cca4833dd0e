/*
 * Creates the library dialog's host, whose smallest size is the dialog's least client size, and
 * sizes the dialog to exactly the client area.
 */
#include "app/DialogLibrary.h"

bool CDialogLibrary::Create(wxWindow* parent)
{
    if (!CreateHost(parent, m_dialog, [this] { return m_dialog.Create(this); }))
        return false;
    SetMinSize(m_dialog.LeastClientSize() + GetWindowBorderSize());
    return true;
}

void CDialogLibrary::FitDialog()
{
    // Nothing to scroll here.
    SetVirtualSize(GetClientSize());
    m_dialog.SetSize(GetClientSize());
}
