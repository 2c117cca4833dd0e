/*
 * Both library explorers share CExplorerTree. It rebuilds a tree through a build callback and
 * tracks the library's selection by node path plus a weak reference to the brand, so the selection
 * can be found again after renames, edits and rebuilds. CDataBaseView is the Library Explorer's
 * pane: selection goes to the main frame, and label edits and toolbar commands become undo records
 * run by the frame. A rename is stored when the in-place editor closes and runs afterwards, on the
 * node found again by its path.
 */
#include "app/DataBaseView.h"

#include "app/DialogNewModel.h"
#include "app/MainFrame.h"
#include "app/WxTreeSink.h"
#include "library/JsonUtil.h"
#include "library/SLibraryManager.h"
#include "library/TreeImages.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace
{
constexpr int LABEL_LIMIT = 64;

// The three object kinds that are tree nodes. Any other kind counts as no selection and as no node
// focus.
bool IsNodeKind(int kind) { return kind == OBJECT_BRAND || kind == OBJECT_DEVICE_TYPE || kind == OBJECT_MODEL; }
} // namespace

bool CreateTreeImageList(wxImageList& imageList)
{
    if (!imageList.Create(16, 16, true, 1))
        return false;
    const int count = ResourceImageCount(IDB_TREE_IMAGES);
    for (int i = 0; i < count; ++i)
    {
        // Stops at the first image the list refuses, leaving the list holding only part of the
        // images.
        if (imageList.Add(ResourceImage(IDB_TREE_IMAGES, i)) < 0)
            return false;
    }
    return true;
}

// --- CExplorerTree ----------------------------------------------------------------------

CLibraryNodePath CExplorerTree::PathOf(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return CLibraryNodePath();
    CWxTreeSink sink(m_tree);
    return NodePath(sink, ToHandle(item));
}

CLibraryNode CExplorerTree::NodeOf(CSLibraryManager* library, const wxTreeItemId& item) const
{
    if (library == nullptr)
        return CLibraryNode();
    return FindNode(*library, PathOf(item));
}

CLibraryNode CExplorerTree::FirstSelectedNode(CSLibraryManager* library) const
{
    const std::vector<wxTreeItemId> selection = m_tree.GetSelectedItems();
    // The first item in the order GetSelectedItems gives; an empty selection gives an empty node.
    return selection.empty() ? CLibraryNode() : NodeOf(library, selection.front());
}

void CExplorerTree::Refresh(CSLibraryManager* library, bool keepFirstVisible,
                            const std::function<void(ITreeSink&)>& build)
{
    CLibraryNodePath first;
    // The first visible item is kept by path, since its tree item is deleted below. Without
    // keepFirstVisible the remembered selection path is dropped too, so the selection is found
    // again only from the library's selected object.
    if (keepFirstVisible)
        first = PathOf(m_tree.GetFirstVisibleItem());
    else
        Forget();
    m_tree.ClearSelection();
    // Done before DeleteAllItems, so the library holds no handles of deleted items.
    if (library != nullptr)
        ForgetTreeItems(*library);
    {
        // The lock covers only the delete and the build; scrolling and selecting below run on the
        // thawed tree.
        wxWindowUpdateLocker frozen(&m_tree);
        m_tree.DeleteAllItems();
        if (library != nullptr)
        {
            CWxTreeSink sink(m_tree);
            build(sink);
        }
    }
    if (library == nullptr)
        return;
    // Puts the node that was first visible back at the top, when it can still be found.
    if (first.kind != OBJECT_NONE)
        ScrollToTop(ToTreeItem(FindNode(*library, first).Item()));
    const wxTreeItemId selected = ToTreeItem(ResolveSelection(*library).Item());
    if (selected.IsOk())
    {
        m_tree.SelectCurrentItem(selected);
        m_tree.SetCaret(selected);
    }
}

// The selected object when it is still one of the library's, else the object at
// the path where it was selected; the library's selection follows.
CLibraryNode CExplorerTree::ResolveSelection(CSLibraryManager& library)
{
    const int kind = library.m_selectedKind;
    CLibraryNode node;
    if (library.m_pSelected != nullptr && IsNodeKind(kind))
    {
        // The brand selected under, while the library holds it; its old name serves otherwise.
        const std::shared_ptr<CSLibraryBrand> brand = library.SharedBrand(m_selectedBrand.lock().get());
        CLibraryNodePath path = PathOfObject(library, library.m_pSelected, kind, brand.get(), m_selectedPath.brand);
        // When the selected object is no longer found, the remembered path of the same kind is
        // tried with the brand's current name. For example, a model remembered under brand A,
        // whose brand was since renamed B, is looked up under B.
        if (path.kind == OBJECT_NONE && m_selectedPath.kind == kind)
        {
            path = m_selectedPath;
            if (brand)
                path.brand = brand->m_name;
        }
        node = FindNode(library, path);
        if (node.Object() != nullptr)
            Remember(library, path, node);
    }
    // If nothing was found, or the selection is not of a node kind, the library's selection is
    // cleared along with the remembered one.
    if (node.Object() == nullptr)
    {
        library.m_pSelected = nullptr;
        library.m_selectedKind = OBJECT_NONE;
        Forget();
        return CLibraryNode();
    }
    // The kind stays as it was; only the object pointer follows the node found.
    library.m_pSelected = node.Object();
    return node;
}

void CExplorerTree::Remember(const CSLibraryManager& library, const CLibraryNodePath& path, const CLibraryNode& node)
{
    m_selectedPath = path;
    // Weak, so a brand the library drops is not kept alive by the selection.
    m_selectedBrand = library.SharedBrand(node.brand);
}

void CExplorerTree::Forget()
{
    m_selectedPath = CLibraryNodePath();
    m_selectedBrand.reset();
}

void CExplorerTree::ScrollToTop(const wxTreeItemId& item)
{
    wxRect row;
    if (!item.IsOk() || !m_tree.GetBoundingRect(item, row))
        return;
    int unitX = 0;
    int unitY = 0;
    m_tree.GetScrollPixelsPerUnit(&unitX, &unitY);
    int startX = 0;
    int startY = 0;
    m_tree.GetViewStart(&startX, &startY);
    // The row's y is taken as relative to the visible area, so the view start in pixels is added
    // before dividing by the scroll unit. For example, y 30, start 5 and unit 10 give (30 + 50) /
    // 10 = 8. A unit of 0 means the tree does not scroll.
    if (unitY > 0)
        m_tree.Scroll(-1, (row.y + startY * unitY) / unitY);
}

CLibraryNode CExplorerTree::SelectCurrent(CSLibraryManager* library)
{
    const wxTreeItemId item = m_tree.m_currentItem;
    const CLibraryNodePath path = PathOf(item);
    const CLibraryNode node = library != nullptr ? FindNode(*library, path) : CLibraryNode();
    if (library != nullptr)
    {
        library->m_pSelected = node.Object();
        library->m_selectedKind = node.Object() != nullptr ? node.kind : OBJECT_NONE;
        if (node.Object() != nullptr)
            Remember(*library, path, node);
        else
            Forget();
    }
    // The caret moves to the item even when no node is found or there is no library.
    m_tree.SetCaret(item);
    return node;
}

void CExplorerTree::OnItemExpanded(CSLibraryManager* library)
{
    const wxTreeItemId item = m_tree.m_expandItem;
    // Cleared on reading, so each notification records at most once.
    m_tree.m_expandItem = wxTreeItemId();
    if (!item.IsOk())
        return;
    const CLibraryNode node = NodeOf(library, item);
    // Only brands and device types keep an expand state; every other node is ignored.
    if (node.kind == OBJECT_BRAND && node.brand != nullptr)
        node.brand->SetExpand(m_tree.IsExpanded(item));
    else if (node.kind == OBJECT_DEVICE_TYPE && node.type != nullptr)
        node.type->SetExpand(m_tree.IsExpanded(item));
}

// --- CDataBaseView ----------------------------------------------------------------------

CDataBaseView::CDataBaseView()
{
    m_nToolBarId = IDR_LIBEXP_TOOLBAR;
    Bind(EVT_TREE_COMMAND, &CDataBaseView::OnTreeCommand, this);
    Bind(wxEVT_TOOL, &CDataBaseView::OnToolCommand, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &CDataBaseView::OnItemExpanded, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &CDataBaseView::OnItemExpanded, this);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CDataBaseView::OnBeginLabelEdit, this);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &CDataBaseView::OnEndLabelEdit, this);
}

wxWindow* CDataBaseView::CreateView()
{
    if (!m_wndTree.Create(this, IDC_EXPLORER_TREE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_MULTIPLE))
        return nullptr;
    if (!CreateTreeImageList(m_imageList))
        return nullptr;
    m_wndTree.SetImageList(&m_imageList);
    RefreshTree(false);
    return &m_wndTree;
}

void CDataBaseView::RefreshTree(bool keepFirstVisible)
{
    if (m_wndTree.GetHandle() == nullptr)
        return;
    // Only the frame is handed to this tree, which has no check boxes to write back.
    m_wndTree.m_pFrame = m_pFrame;
    m_explorer.Refresh(m_pLibrary, keepFirstVisible, [this](ITreeSink& sink) {
        m_pLibrary->BuildTree(sink, TREE_ITEM_ROOT, true, true);
    });
}

void CDataBaseView::OnTreeCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_TREE_SELCHANGED:
        OnSelect();
        break;
    case ID_TREE_RCLICK:
    // Right click and double click both open the label editor on the current item.
    case ID_TREE_DBLCLK:
        StartLabelEdit();
        break;
    default:
        // Drag moves and drops change nothing; Insert, Delete, Up and Down do nothing here.
        break;
    }
}

void CDataBaseView::OnSelect()
{
    const CLibraryNode node = m_explorer.SelectCurrent(m_pLibrary);
    if (node.Object() == nullptr || m_pFrame == nullptr)
        return;
    // The frame's focus context becomes the node's kind, which OnToolCommand tests later. A model
    // is also passed to SelectModel.
    m_pFrame->SetFocusContext(node.kind);
    if (node.kind == OBJECT_MODEL)
        m_pFrame->SelectModel(node.model);
}

void CDataBaseView::OnItemExpanded(wxTreeEvent& event)
{
    event.Skip();
    m_explorer.OnItemExpanded(m_pLibrary);
}

void CDataBaseView::StartLabelEdit()
{
    const wxTreeItemId item = m_wndTree.m_currentItem;
    if (!item.IsOk())
        return;
    // Set before the editor opens and cleared in OnEndLabelEdit.
    if (m_pFrame != nullptr)
        m_pFrame->m_bInPlaceEdit = 1;
    LimitEditor(m_wndTree.EditLabel(item));
}

void CDataBaseView::LimitEditor(wxTextCtrl* editor)
{
    if (editor != nullptr)
        editor->SetMaxLength(LABEL_LIMIT);
}

void CDataBaseView::OnBeginLabelEdit(wxTreeEvent&)
{
    // Also for editors the tree opens itself (F2).
    if (m_pFrame != nullptr)
        m_pFrame->m_bInPlaceEdit = 1;
    // The limit is applied after this event has been handled, through GetEditControl. The callback
    // captures this, so the view must outlive it.
    CallAfter([this] { LimitEditor(m_wndTree.GetEditControl()); });
}

void CDataBaseView::OnEndLabelEdit(wxTreeEvent& event)
{
    // The label shows the old text until the rename's refresh.
    event.Veto();
    if (m_pFrame != nullptr)
        m_pFrame->m_bInPlaceEdit = 0;
    // A cancelled edit, or a name that FilterNodeName empties, ends here with nothing to run.
    const std::wstring name = FilterNodeName(event.IsEditCancelled() ? std::wstring() : event.GetLabel().ToStdWstring());
    if (name.empty() || !event.GetItem().IsOk() || m_pFrame == nullptr || m_pLibrary == nullptr)
        return;
    // The record runs once the editor has closed, on the node found again by its path.
    m_pendingRename.emplace(m_explorer.PathOf(event.GetItem()), name);
    // Only one rename waits at a time: a second edit closing before the callback runs replaces the
    // first.
    CallAfter([this] { RunPendingRename(); });
}

void CDataBaseView::RunPendingRename()
{
    if (!m_pendingRename)
        return;
    // Moved out and reset before renaming. If EndLabelEdit has already run it, the queued callback
    // finds nothing, so the rename happens once.
    const auto rename = std::move(*m_pendingRename);
    m_pendingRename.reset();
    RenameNode(rename.first, rename.second);
}

void CDataBaseView::EndLabelEdit()
{
    if (m_wndTree.GetHandle() == nullptr || m_wndTree.GetEditControl() == nullptr)
        return;
    // The generic tree ends the one edit it has open, whatever item is named.
    m_wndTree.EndEditLabel(wxTreeItemId(), false);
    // Closing the editor stores the rename; running it here makes it take effect before the caller
    // goes on.
    RunPendingRename();
}

void CDataBaseView::RenameNode(const CLibraryNodePath& path, const std::wstring& name)
{
    if (name.empty() || m_pFrame == nullptr || m_pLibrary == nullptr)
        return;
    CSLibraryManager& library = *m_pLibrary;
    const CLibraryNode node = FindNode(library, path);
    std::unique_ptr<CUndoRecord> record;
    // A node is renamed only when the name differs. The change is made on a clone whose name the
    // library makes unique, and the record is built from the original and that clone.
    if (node.kind == OBJECT_BRAND && node.brand != nullptr && node.brand->m_name != name)
    {
        std::unique_ptr<CSLibraryBrand> copy = node.brand->Clone();
        copy->m_name = library.MakeUniqueBrandName(name);
        record = CUndoRecord::EditBrand(library, *node.brand, std::move(copy));
    }
    else if (node.kind == OBJECT_DEVICE_TYPE && node.type != nullptr && node.type->m_name != name)
    {
        std::unique_ptr<CSLibraryType> copy = node.type->Clone();
        copy->SetName(library.MakeUniqueTypeName(name));
        record = CUndoRecord::EditType(library, node.brand, *node.type, std::move(copy));
    }
    else if (node.kind == OBJECT_MODEL && node.model != nullptr && node.model->m_name != name)
    {
        std::unique_ptr<CSLibrary> copy = node.model->CloneSettings();
        copy->m_name = library.MakeUniqueModelName(name);
        record = CUndoRecord::EditModel(library, *node.model, std::move(copy), true);
    }
    // A missing node or an unchanged name leaves no record, and nothing runs.
    if (record)
        m_pFrame->ExecuteUndoRecord(std::move(record));
}

std::unique_ptr<CUndoRecord> CDataBaseView::CopySelectedNode(int kind)
{
    // Both the library's selected kind and the first selected item's kind must equal kind, so a
    // copy asked for one focus context never copies a node of another.
    if (m_pFrame == nullptr || m_pLibrary == nullptr || kind != m_pLibrary->m_selectedKind)
        return nullptr;
    const CLibraryNode node = m_explorer.FirstSelectedNode(m_pLibrary);
    if (node.kind != kind)
        return nullptr;
    std::unique_ptr<CSLibraryManager> fragment = CopyNodeFragment(*m_pLibrary, node, true, m_pFrame);
    if (!fragment)
        return nullptr;
    std::unique_ptr<CUndoRecord> record = CUndoRecord::LibraryFragment(std::move(fragment));
    record->m_pFrame = m_pFrame;
    return record;
}

bool CDataBaseView::DeleteSelectedNode(int kind)
{
    if (m_pFrame == nullptr || m_pLibrary == nullptr || kind != m_pLibrary->m_selectedKind)
        return false;
    const std::vector<wxTreeItemId> selection = m_wndTree.GetSelectedItems();
    if (selection.empty())
        return false;
    const CLibraryNodePath path = m_explorer.PathOf(selection.front());
    const CLibraryNode node = FindNode(*m_pLibrary, path);
    // A device type is deleted only where it has a brand entry, and then it is removed from that
    // brand rather than deleted.
    if (path.kind != kind || node.Object() == nullptr || (kind == OBJECT_DEVICE_TYPE && node.entry == nullptr))
        return false;
    // The lambda captures the path by value and looks the node up again in the library it is
    // given.
    return m_pFrame->ExecuteUndoRecord(CUndoRecord::EditLibrary(*m_pLibrary, [path](CSLibraryManager& library) {
        const CLibraryNode found = FindNode(library, path);
        switch (path.kind)
        {
        case OBJECT_BRAND:
            return library.DeleteBrand(found.brand);
        case OBJECT_DEVICE_TYPE:
            return found.entry != nullptr && library.RemoveTypeFromBrand(found.brand, found.type);
        default:
            // Any other kind, models included, goes to DeleteModel.
            return library.DeleteModel(found.model);
        }
    }));
}

bool CDataBaseView::PasteNode(const CUndoRecord* record)
{
    if (m_pFrame == nullptr || m_pLibrary == nullptr || record == nullptr || record->m_objectKind != OBJECT_LIBRARY ||
        record->Fragment() == nullptr)
        return false;
    Json::Value value;
    // The fragment is turned into JSON here; the lambda holds that copy and merges it with
    // ReadJson.
    WriteLibraryValue(*record->Fragment(), value);
    return m_pFrame->ExecuteUndoRecord(CUndoRecord::EditLibrary(*m_pLibrary, [value](CSLibraryManager& library) {
        return library.ReadJson(value, std::wstring(), true, true);
    }));
}

void CDataBaseView::OnToolCommand(wxCommandEvent& event)
{
    // Without a frame or a library the command does nothing here and goes on up.
    if (m_pFrame == nullptr || m_pLibrary == nullptr)
    {
        event.Skip();
        return;
    }
    // Copy, paste, double and delete act only while the frame's focus is on a node; otherwise they
    // are consumed doing nothing.
    const bool nodeFocus = IsNodeKind(m_pFrame->m_focusContext);
    switch (event.GetId())
    {
    case ID_LIBEXP_NEW_MODEL:
        OnNewModel();
        break;
    case ID_LIBEXP_PASTE:
        if (nodeFocus)
            m_pFrame->OnItemPaste();
        break;
    case ID_LIBEXP_COPY:
        if (nodeFocus)
            m_pFrame->OnItemCopy();
        break;
    case ID_LIBEXP_DOUBLE:
        if (nodeFocus)
            m_pFrame->OnItemDouble();
        break;
    case ID_LIBEXP_DELETE:
        if (nodeFocus)
            m_pFrame->OnItemDelete();
        break;
    case ID_LIBEXP_EXPAND_ALL:
    case ID_LIBEXP_COLLAPSE_ALL:
        m_pLibrary->SetExpandAll(event.GetId() == ID_LIBEXP_EXPAND_ALL);
        RefreshTree(true);
        break;
    case ID_LIBEXP_OPEN_IMPORT:
        m_pFrame->OpenImportLibrary();
        break;
    default:
        event.Skip();
        break;
    }
}

void CDataBaseView::OnNewModel()
{
    if (m_pFrame == nullptr || m_pLibrary == nullptr)
        return;
    CDialogNewModel dialog(m_pFrame);
    dialog.m_pLibrary = m_pLibrary;
    dialog.m_bCreated = 0;
    // The dialog starts with the current model's brand and type, when it has them.
    if (const CSLibrary* current = m_pFrame->m_pCurrentModel)
    {
        if (current->m_pBrand != nullptr)
            dialog.m_brand = current->m_pBrand->m_name;
        if (current->m_pType != nullptr)
            dialog.m_type = current->m_pType->m_name;
    }
    // Cancel, or a dialog that did not set m_bCreated to 1, adds nothing.
    if (dialog.ShowModal() != wxID_OK || dialog.m_bCreated != 1)
        return;
    wxBusyCursor wait;
    const std::wstring brand = dialog.m_brand;
    const std::wstring type = dialog.m_type;
    const std::wstring name = dialog.m_modelName;
    // The names are copied into the lambda, so the record does not refer to the dialog.
    m_pFrame->ExecuteUndoRecord(CUndoRecord::EditLibrary(*m_pLibrary, [brand, type, name](CSLibraryManager& library) {
        return library.CreateModel(brand, type, name) != nullptr;
    }));
}
