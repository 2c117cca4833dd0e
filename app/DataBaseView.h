#pragma once

// View of pane 4001 "Library Explorer": the open library as a tree of brands,
// device types and models, with its toolbar.

#include "app/PaneView.h"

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

    wxTreeCtrl m_wndTree;
    wxImageList m_imageList;
    CSLibraryManager* m_pLibrary = nullptr;
    CMainFrame* m_pFrame = nullptr;
};
