#pragma once

// View of pane 4001 "Library Explorer": the open library as a tree of brands,
// device types and models, with its toolbar.

#include "app/PaneView.h"

#include "library/UndoRecord.h"

#include <memory>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

class CMainFrame;
class CSLibraryManager;

class CDataBaseView : public CPaneView
{
public:
    CDataBaseView();

    wxWindow* CreateView() override;
    // Rebuilds the tree from m_pLibrary.
    void RefreshTree(bool keepFirstVisible);

    // Clipboard operations on the selected node of kind (the focus context); they
    // make their own undo records.
    std::unique_ptr<CUndoRecord> CopySelectedNode(int kind);
    void DeleteSelectedNode(int kind);
    // Pastes a library fragment record; other records are ignored.
    void PasteNode(const CUndoRecord* record);

    wxTreeCtrl m_wndTree;
    wxImageList m_imageList;
    CSLibraryManager* m_pLibrary = nullptr;
    CMainFrame* m_pFrame = nullptr;
};
