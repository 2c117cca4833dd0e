#include "app/DataBaseImport.h"

#include "resources/ResourceIds.h"

CDataBaseImport::CDataBaseImport()
{
    m_nToolBarId = IDR_IMPEXP_TOOLBAR;
}

wxWindow* CDataBaseImport::CreateView()
{
    if (!m_wndTree.Create(this, IDC_EXPLORER_TREE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE))
        return nullptr;
    RefreshTree(false);
    return &m_wndTree;
}

void CDataBaseImport::RefreshTree(bool)
{
    m_wndTree.DeleteAllItems();
}
