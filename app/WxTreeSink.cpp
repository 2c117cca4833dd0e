/*
 * Connects the toolkit-neutral tree and combo interfaces to wx controls. A handle is a wx item
 * id's pointer. Handle 0 means no item, and TREE_ITEM_ROOT means the top level. InsertItem places
 * top-level items by whether the root is hidden. The query methods map the hidden root back to 0,
 * so callers never see it. The combo sink can keep its own sort order.
 */
#include "app/WxTreeSink.h"

// An invalid id has a null pointer and so gives handle 0.
TreeItemHandle ToHandle(const wxTreeItemId& item) { return reinterpret_cast<TreeItemHandle>(item.GetID()); }

wxTreeItemId ToTreeItem(TreeItemHandle handle)
{
    // Both 0 and TREE_ITEM_ROOT give an invalid id, and the methods treat that as no item.
    return handle == 0 || handle == TREE_ITEM_ROOT ? wxTreeItemId() : wxTreeItemId(reinterpret_cast<void*>(handle));
}

void* TreeItemObject(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return nullptr;
    // Every item's data is taken to be a CTreeObjectData.
    const auto* data = static_cast<const CTreeObjectData*>(tree.GetItemData(item));
    return data != nullptr ? data->m_object : nullptr;
}

int GetTreeItemStateImage(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return 0;
    const int state = tree.GetItemState(item);
    // A negative state, meaning no state, is reported as 0.
    return state < 0 ? 0 : state;
}

void SetTreeItemStateImage(wxTreeCtrl& tree, const wxTreeItemId& item, int stateImage)
{
    if (item.IsOk())
        tree.SetItemState(item, stateImage <= 0 ? wxTREE_ITEMSTATE_NONE : stateImage);
}

TreeItemHandle CWxTreeSink::InsertItem(const std::wstring& text, int image, int selectedImage,
                                       TreeItemHandle parent)
{
    wxTreeItemId item;
    if (parent == TREE_ITEM_ROOT)
    {
        const wxTreeItemId root = m_tree.GetRootItem();
        if (m_tree.HasFlag(wxTR_HIDE_ROOT))
            item = m_tree.AppendItem(root.IsOk() ? root : m_tree.AddRoot(wxString()), text, image, selectedImage);
        else if (!root.IsOk())
            item = m_tree.AddRoot(text, image, selectedImage);
    }
    else if (parent != 0)
    {
        item = m_tree.AppendItem(ToTreeItem(parent), text, image, selectedImage);
    }
    else if (m_tree.HasFlag(wxTR_HIDE_ROOT) && m_tree.GetRootItem().IsOk())
    {
        // A parent that failed to insert: its children go to the top level.
        item = m_tree.AppendItem(m_tree.GetRootItem(), text, image, selectedImage);
    }
    return ToHandle(item);
}

TreeItemHandle CWxTreeSink::InsertItemWithState(const std::wstring& text, int image, int selectedImage,
                                                int stateImage, TreeItemHandle parent)
{
    const TreeItemHandle item = InsertItem(text, image, selectedImage, parent);
    // An item that failed to insert gets no state image.
    if (item != 0)
        SetTreeItemStateImage(m_tree, ToTreeItem(item), stateImage);
    return item;
}

void CWxTreeSink::SetItemData(TreeItemHandle item, void* data)
{
    // The root handle has no wx item, so it is given no data.
    if (item != 0 && item != TREE_ITEM_ROOT)
        m_tree.SetItemData(ToTreeItem(item), new CTreeObjectData(data));
}

void CWxTreeSink::SetItemStateImage(TreeItemHandle item, int stateImage)
{
    SetTreeItemStateImage(m_tree, ToTreeItem(item), stateImage);
}

void CWxTreeSink::Expand(TreeItemHandle item, bool expand)
{
    const wxTreeItemId id = ToTreeItem(item);
    // The hidden root is never expanded or collapsed.
    if (!id.IsOk() || (m_tree.HasFlag(wxTR_HIDE_ROOT) && id == m_tree.GetRootItem()))
        return;
    if (expand)
        m_tree.Expand(id);
    else
        m_tree.Collapse(id);
}

TreeItemHandle CWxTreeSink::GetParentItem(TreeItemHandle item) const
{
    const wxTreeItemId id = ToTreeItem(item);
    if (!id.IsOk())
        return 0;
    const wxTreeItemId parent = m_tree.GetItemParent(id);
    // Children of the hidden root report parent 0, the same as top-level items.
    if (!parent.IsOk() || (m_tree.HasFlag(wxTR_HIDE_ROOT) && parent == m_tree.GetRootItem()))
        return 0;
    return ToHandle(parent);
}

std::wstring CWxTreeSink::GetItemText(TreeItemHandle item) const
{
    const wxTreeItemId id = ToTreeItem(item);
    return id.IsOk() ? m_tree.GetItemText(id).ToStdWstring() : std::wstring();
}

int CWxTreeSink::GetItemImage(TreeItemHandle item) const
{
    const wxTreeItemId id = ToTreeItem(item);
    return id.IsOk() ? m_tree.GetItemImage(id) : -1;
}

TreeItemHandle CWxTreeSink::GetPrevSibling(TreeItemHandle item) const
{
    const wxTreeItemId id = ToTreeItem(item);
    // With no earlier sibling, the invalid id gives 0.
    return id.IsOk() ? ToHandle(m_tree.GetPrevSibling(id)) : 0;
}

int CWxComboSink::AppendString(const std::wstring& text)
{
    const wxString entry(text);
    if (!m_sorted)
        return m_box.Append(entry);
    unsigned int at = 0;
    // This is a linear scan, and the insert goes after equal texts, so duplicates keep their
    // order. For example, "B" into "A", "C" goes to 1.
    while (at < m_box.GetCount() && m_box.GetString(at).ToStdWstring() <= text)
        ++at;
    return m_box.Insert(entry, at);
}

void CWxComboSink::SetItemData(int index, void* data)
{
    // An index out of range is ignored.
    if (index >= 0 && static_cast<unsigned int>(index) < m_box.GetCount())
        m_box.SetClientData(static_cast<unsigned int>(index), data);
}
