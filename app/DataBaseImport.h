#pragma once

// View of pane 4002 "Import Explorer": the import library as a tree with check
// boxes, with its toolbar. The checked part is imported into the open library in
// one undoable step; a node is copied to the frame's clipboard.

#include "app/CheckTreeCtrl.h"
#include "app/DataBaseView.h"
#include "app/PaneView.h"

#include <memory>

#include <wx/imaglist.h>

class CMainFrame;
class CSLibraryManager;
class CUndoRecord;

class CDataBaseImport : public CPaneView
{
public:
    CDataBaseImport();

    wxWindow* CreateView() override;
    // Rebuilds the tree from m_pLibrary.
    void RefreshTree(bool keepFirstVisible);
    // A library fragment of the selected node and everything checked; null when there is none.
    std::unique_ptr<CUndoRecord> CopySelectedNode();
    // Executes a record that merges the checked part into the open library.
    bool ImportChecked();

    CStateTreeCtrl m_wndTree;
    wxImageList m_imageList;
    CSLibraryManager* m_pLibrary = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CExplorerTree m_explorer{m_wndTree};

private:
    void OnTreeCommand(wxCommandEvent& event);
    void OnToolCommand(wxCommandEvent& event);
    void OnItemExpanded(wxTreeEvent& event);
};
