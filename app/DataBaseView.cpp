#include "app/DataBaseView.h"

#include "resources/ResourceIds.h"

CDataBaseView::CDataBaseView()
{
    m_nToolBarId = IDR_LIBEXP_TOOLBAR;
}

wxWindow* CDataBaseView::CreateView()
{
    if (!m_wndTree.Create(this, IDC_EXPLORER_TREE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_MULTIPLE))
        return nullptr;
    RefreshTree(false);
    return &m_wndTree;
}

void CDataBaseView::RefreshTree(bool)
{
    m_wndTree.DeleteAllItems();
}

std::unique_ptr<CUndoRecord> CDataBaseView::CopySelectedNode(int)
{
    return nullptr;
}

void CDataBaseView::DeleteSelectedNode(int) {}

void CDataBaseView::PasteNode(const CUndoRecord*) {}
