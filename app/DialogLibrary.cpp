#include "app/DialogLibrary.h"

bool CDialogLibrary::Create(wxWindow* parent)
{
    return CreateHost(parent, m_dialog, [this] { return m_dialog.Create(this); });
}
