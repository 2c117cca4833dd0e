/*
 * Pane view that shows the import library in a CStateTreeCtrl and carries out its toolbar
 * commands. RefreshTree hands the tree the frame and library pointers, then rebuilds it through
 * the shared CExplorerTree. Tree notifications update the library's selection and expand states
 * through that same helper. Importing serializes the whole import library to JSON and executes, on
 * the frame's open library, an undo record that reads it back.
 */
#include "app/DataBaseImport.h"

#include "app/MainFrame.h"
#include "library/JsonUtil.h"
#include "library/SLibraryManager.h"
#include "resources/ResourceIds.h"

#include <wx/utils.h>

CDataBaseImport::CDataBaseImport()
{
    m_nToolBarId = IDR_IMPEXP_TOOLBAR;
    Bind(EVT_TREE_COMMAND, &CDataBaseImport::OnTreeCommand, this);
    Bind(wxEVT_TOOL, &CDataBaseImport::OnToolCommand, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &CDataBaseImport::OnItemExpanded, this);
    // Collapsing goes to the same handler, which records whether the item is now expanded.
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &CDataBaseImport::OnItemExpanded, this);
}

wxWindow* CDataBaseImport::CreateView()
{
    if (!m_wndTree.Create(this, IDC_EXPLORER_TREE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE))
        return nullptr;
    if (!CreateTreeImageList(m_imageList))
        return nullptr;
    m_wndTree.SetImageList(&m_imageList);
    RefreshTree(false);
    return &m_wndTree;
}

void CDataBaseImport::RefreshTree(bool keepFirstVisible)
{
    // Before CreateView the tree has no window and there is nothing to rebuild.
    if (m_wndTree.GetHandle() == nullptr)
        return;
    // The tree needs both pointers before the rebuild so that a check-box click finds its library
    // objects.
    m_wndTree.m_pFrame = m_pFrame;
    m_wndTree.m_pLibrary = m_pLibrary;
    m_explorer.Refresh(m_pLibrary, keepFirstVisible, [this](ITreeSink& sink) {
        m_pLibrary->BuildCheckTree(sink, TREE_ITEM_ROOT, 1, true);
    });
}

void CDataBaseImport::OnTreeCommand(wxCommandEvent& event)
{
    // Drag moves, drops and right clicks are received and ignored.
    if (event.GetId() == ID_TREE_SELCHANGED)
        m_explorer.SelectCurrent(m_pLibrary);
}

void CDataBaseImport::OnItemExpanded(wxTreeEvent& event)
{
    event.Skip();
    m_explorer.OnItemExpanded(m_pLibrary);
}

std::unique_ptr<CUndoRecord> CDataBaseImport::CopySelectedNode()
{
    if (m_pLibrary == nullptr)
        return nullptr;
    // The user's check marks stay as they are; the copy holds them and the node.
    std::unique_ptr<CSLibraryManager> fragment =
        CopyNodeFragment(*m_pLibrary, m_explorer.FirstSelectedNode(m_pLibrary), false, m_pFrame);
    if (!fragment)
        return nullptr;
    std::unique_ptr<CUndoRecord> record = CUndoRecord::LibraryFragment(std::move(fragment));
    record->m_pFrame = m_pFrame;
    return record;
}

bool CDataBaseImport::ImportChecked()
{
    // Needs an import library and an open library in the frame. Returns what ExecuteUndoRecord
    // returns.
    if (m_pFrame == nullptr || m_pLibrary == nullptr || m_pFrame->m_pLibrary == nullptr)
        return false;
    wxBusyCursor wait;
    Json::Value value;
    m_pLibrary->WriteJson(value, std::wstring(), -1, true, true);
    // The lambda holds its own copy of the JSON, so the record does not refer to the import
    // library when it runs.
    return m_pFrame->ExecuteUndoRecord(
        CUndoRecord::EditLibrary(*m_pFrame->m_pLibrary, [value](CSLibraryManager& library) {
            return library.ReadJson(value, std::wstring(), true, false);
        }));
}

void CDataBaseImport::OnToolCommand(wxCommandEvent& event)
{
    // Without a frame or a library the command does nothing here and goes on up.
    if (m_pFrame == nullptr || m_pLibrary == nullptr)
    {
        event.Skip();
        return;
    }
    switch (event.GetId())
    {
    case ID_IMPEXP_CHECK_ALL:
    case ID_IMPEXP_UNCHECK_ALL:
        for (const auto& brand : m_pLibrary->m_brands)
            brand->SetChecked(event.GetId() == ID_IMPEXP_CHECK_ALL);
        // The rebuild keeps the first visible node, so the view stays where it was while every box
        // repaints.
        RefreshTree(true);
        break;
    case ID_IMPEXP_COPY:
    {
        wxBusyCursor wait;
        // Replaces the frame's clipboard, emptying it when there is nothing to copy.
        m_pFrame->m_pClipboard = CopySelectedNode();
        break;
    }
    case ID_IMPEXP_EXPAND_ALL:
    case ID_IMPEXP_COLLAPSE_ALL:
        m_pLibrary->SetExpandAll(event.GetId() == ID_IMPEXP_EXPAND_ALL);
        RefreshTree(true);
        break;
    case ID_IMPEXP_OPEN_IMPORT:
        m_pFrame->OpenImportLibrary();
        break;
    case ID_IMPEXP_IMPORT:
        ImportChecked();
        break;
    // Consumed without action, unlike unknown ids, which go on up.
    case ID_IMPEXP_BLANK:
        break;
    default:
        event.Skip();
        break;
    }
}
