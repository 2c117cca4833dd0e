#pragma once

// The wx side of the library's tree and combo-box interfaces: a tree sink over a
// wxTreeCtrl (generic on GTK) and a combo sink over a wx item container.
// User-interface thread only.

#include "platform/ComboSink.h"
#include "platform/TreeSink.h"

#include <wx/ctrlsub.h>
#include <wx/treectrl.h>

// Item handles of the interfaces are the wx item ids.
TreeItemHandle ToHandle(const wxTreeItemId& item);
wxTreeItemId ToTreeItem(TreeItemHandle handle);

// Item data of the explorers' trees: the library object behind an item, not owned.
class CTreeObjectData : public wxTreeItemData
{
public:
    explicit CTreeObjectData(void* object) : m_object(object) {}
    void* m_object;
};

// The object an item carries; null for none.
void* TreeItemObject(const wxTreeCtrl& tree, const wxTreeItemId& item);

// Check-state image of an item: 0 for none, else the index in the state image list.
int GetTreeItemStateImage(const wxTreeCtrl& tree, const wxTreeItemId& item);
void SetTreeItemStateImage(wxTreeCtrl& tree, const wxTreeItemId& item, int stateImage);

class CWxTreeSink : public ITreeSink
{
public:
    explicit CWxTreeSink(wxTreeCtrl& tree) : m_tree(tree) {}

    // Top-level items: a tree with a hidden root puts them under it; otherwise the
    // first becomes the root and a second one fails.
    TreeItemHandle InsertItem(const std::wstring& text, int image, int selectedImage, TreeItemHandle parent) override;
    TreeItemHandle InsertItemWithState(const std::wstring& text, int image, int selectedImage, int stateImage,
                                       TreeItemHandle parent) override;
    void SetItemData(TreeItemHandle item, void* data) override;
    void SetItemStateImage(TreeItemHandle item, int stateImage) override;
    void Expand(TreeItemHandle item, bool expand) override;
    TreeItemHandle GetParentItem(TreeItemHandle item) const override;
    std::wstring GetItemText(TreeItemHandle item) const override;
    int GetItemImage(TreeItemHandle item) const override;
    TreeItemHandle GetPrevSibling(TreeItemHandle item) const override;

private:
    wxTreeCtrl& m_tree;
};

// Appends to a list, choice or combo box. A sorted sink keeps the entries in
// code-unit order of their texts itself, whatever the locale.
class CWxComboSink : public IComboSink
{
public:
    explicit CWxComboSink(wxItemContainer& box, bool sorted = false) : m_box(box), m_sorted(sorted) {}

    int AppendString(const std::wstring& text) override;
    void SetItemData(int index, void* data) override;

private:
    wxItemContainer& m_box;
    bool m_sorted;
};
