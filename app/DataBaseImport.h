#pragma once

// View of pane 4002 "Import Explorer": the import library as a tree with check
// boxes, with its toolbar.

#include "app/PaneView.h"

#include <wx/imaglist.h>
#include <wx/treectrl.h>

class CMainFrame;
class CSLibraryManager;

class CDataBaseImport : public CPaneView
{
public:
    CDataBaseImport();

    wxWindow* CreateView() override;
    // Rebuilds the tree from m_pLibrary.
    void RefreshTree(bool keepFirstVisible);

    wxTreeCtrl m_wndTree;
    wxImageList m_imageList;
    CSLibraryManager* m_pLibrary = nullptr;
    CMainFrame* m_pFrame = nullptr;
};
