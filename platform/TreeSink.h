#pragma once

// How the library classes fill a tree view without knowing the toolkit, and the
// few queries by which a node's place in the tree is read back. The wx adapter
// lives in app/; core tests use a recording fake. User-interface thread only.

#include <cstdint>
#include <string>

// Opaque handle of a tree item; 0 = none.
using TreeItemHandle = std::uintptr_t;

// Parent handle that stands for the tree itself: items inserted under it are top-level items.
constexpr TreeItemHandle TREE_ITEM_ROOT = static_cast<TreeItemHandle>(-0x10000);

class ITreeSink
{
public:
    virtual ~ITreeSink() = default;
    // Inserts text as the last child of parent; returns the new item, 0 when the insertion failed.
    virtual TreeItemHandle InsertItem(const std::wstring& text, int image, int selectedImage,
                                      TreeItemHandle parent) = 0;
    // The same with a check-state image (0 none, 1 unchecked, 2 checked).
    virtual TreeItemHandle InsertItemWithState(const std::wstring& text, int image, int selectedImage,
                                               int stateImage, TreeItemHandle parent) = 0;
    // Item data is the library object behind the item (not owned by the tree).
    virtual void SetItemData(TreeItemHandle item, void* data) = 0;
    virtual void SetItemStateImage(TreeItemHandle item, int stateImage) = 0;
    virtual void Expand(TreeItemHandle item, bool expand) = 0;

    // Queries on items this tree holds: parent (0 for a top-level item), text and image (-1 none).
    virtual TreeItemHandle GetParentItem(TreeItemHandle item) const = 0;
    virtual std::wstring GetItemText(TreeItemHandle item) const = 0;
    virtual int GetItemImage(TreeItemHandle item) const = 0;
    // Previous sibling, 0 for the first child.
    virtual TreeItemHandle GetPrevSibling(TreeItemHandle item) const = 0;
};

// Does nothing; a fake derives from it and overrides only what it checks.
class CNullTreeSink : public ITreeSink
{
public:
    TreeItemHandle InsertItem(const std::wstring&, int, int, TreeItemHandle) override { return 0; }
    TreeItemHandle InsertItemWithState(const std::wstring&, int, int, int, TreeItemHandle) override
    {
        return 0;
    }
    void SetItemData(TreeItemHandle, void*) override {}
    void SetItemStateImage(TreeItemHandle, int) override {}
    void Expand(TreeItemHandle, bool) override {}
    TreeItemHandle GetParentItem(TreeItemHandle) const override { return 0; }
    std::wstring GetItemText(TreeItemHandle) const override { return std::wstring(); }
    int GetItemImage(TreeItemHandle) const override { return -1; }
    TreeItemHandle GetPrevSibling(TreeItemHandle) const override { return 0; }
};
