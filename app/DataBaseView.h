#pragma once

// View of pane 4001 "Library Explorer": the open library as a tree of brands,
// device types and models, with its toolbar. Every edit it starts goes to the
// main frame as an undo record that finds its objects again by their path.

#include "app/EditTreeCtrl.h"
#include "app/PaneView.h"

#include "library/LibraryTrees.h"
#include "library/UndoRecord.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <wx/imaglist.h>

class CMainFrame;
class CSLibraryBrand;
class CSLibraryManager;
class wxTextCtrl;

// Fills imageList with the explorers' 16 x 16 tree images; false when it cannot be made.
bool CreateTreeImageList(wxImageList& imageList);

// What both explorers do alike with their tree and the library it shows: rebuild
// it keeping the first visible node and the selection, select, record expand states.
class CExplorerTree
{
public:
    explicit CExplorerTree(CDragDropTreeCtrl& tree) : m_tree(tree) {}

    // Empties the tree (forgetting every item the library remembers) and fills it
    // with build. keepFirstVisible also keeps the selection's path from before.
    void Refresh(CSLibraryManager* library, bool keepFirstVisible,
                 const std::function<void(ITreeSink&)>& build);
    // The tree's current item becomes the library's selection (or clears it) and the caret.
    CLibraryNode SelectCurrent(CSLibraryManager* library);
    // Records the expand state of the item whose button was clicked.
    void OnItemExpanded(CSLibraryManager* library);
    // The node of item, found by its path in library.
    CLibraryNode NodeOf(CSLibraryManager* library, const wxTreeItemId& item) const;
    CLibraryNodePath PathOf(const wxTreeItemId& item) const;
    // The node of the first item of the selection list.
    CLibraryNode FirstSelectedNode(CSLibraryManager* library) const;

    // Where the library's selected object was selected, and the brand it was
    // selected under: by identity, which outlives renames and rebuilds.
    CLibraryNodePath m_selectedPath;
    std::weak_ptr<CSLibraryBrand> m_selectedBrand;

private:
    CLibraryNode ResolveSelection(CSLibraryManager& library);
    // The selection was made at path, on node of library; or there is none.
    void Remember(const CSLibraryManager& library, const CLibraryNodePath& path, const CLibraryNode& node);
    void Forget();
    void ScrollToTop(const wxTreeItemId& item);

    CDragDropTreeCtrl& m_tree;
};

class CDataBaseView : public CPaneView
{
public:
    CDataBaseView();

    wxWindow* CreateView() override;
    // Rebuilds the tree from m_pLibrary.
    void RefreshTree(bool keepFirstVisible);

    // Clipboard operations on the selected node of kind (the focus context).
    std::unique_ptr<CUndoRecord> CopySelectedNode(int kind);
    // Executes a record that deletes the node; false when nothing was done.
    bool DeleteSelectedNode(int kind);
    // Executes a record that merges a library fragment into the library; other records are refused.
    bool PasteNode(const CUndoRecord* record);
    // Renames the node at path; runs after the label editor has closed.
    void RenameNode(const CLibraryNodePath& path, const std::wstring& name);
    // Ends an open label editor as a click elsewhere would: its rename runs now.
    void EndLabelEdit();
    // Asks for a brand, device type and model name and adds the model in one record.
    void OnNewModel();

    CDragDropTreeCtrl m_wndTree;
    wxImageList m_imageList;
    CSLibraryManager* m_pLibrary = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CExplorerTree m_explorer{m_wndTree};

private:
    void OnTreeCommand(wxCommandEvent& event);
    void OnToolCommand(wxCommandEvent& event);
    void OnItemExpanded(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnSelect();
    void StartLabelEdit();
    // Runs the rename of the label editor that closed last, once.
    void RunPendingRename();
    // A label editor takes at most 64 characters.
    static void LimitEditor(wxTextCtrl* editor);

    // The rename that a closed label editor left to run.
    std::optional<std::pair<CLibraryNodePath, std::wstring>> m_pendingRename;
};
