/*
 * Gives tests a tree and a combo box that keep every call in plain vectors, so assertions can read
 * back what library builders produced. Every tree insertion goes through Add. Add logs the
 * requested parent, refuses texts listed in m_failTexts, and otherwise appends an item whose
 * handle is the new item count. All reads and writes go through At. Any handle outside m_items, 0
 * included, reaches a blank scratch item instead of failing. Items are never removed, so a
 * returned handle stays valid for the whole test.
 */
#pragma once

// A tree that records what the library builders insert: every item with its text,
// images, state image, parent, item data and last expand call. Handles are 1-based
// positions in m_items. Texts listed in m_failTexts fail to insert (handle 0).

#include "platform/ComboSink.h"
#include "platform/TreeSink.h"

#include <set>
#include <string>
#include <vector>

class CRecordingTree : public ITreeSink
{
public:
    // One inserted item. Fields keep these defaults until SetItemData, SetItemStateImage or Expand
    // reaches the item.
    struct CItem
    {
        std::wstring text;
        int image = -1;
        int selectedImage = -1;
        int state = -1; // -1: inserted without a state image
        TreeItemHandle parent = 0;
        void* data = nullptr;
        int expanded = -1; // -1 never expanded or collapsed, else the last call
    };

    // A plain insertion stores state -1, so tests can tell it apart from InsertItemWithState.
    TreeItemHandle InsertItem(const std::wstring& text, int image, int selectedImage, TreeItemHandle parent) override
    {
        return Add(text, image, selectedImage, -1, parent);
    }
    TreeItemHandle InsertItemWithState(const std::wstring& text, int image, int selectedImage, int stateImage,
                                       TreeItemHandle parent) override
    {
        return Add(text, image, selectedImage, stateImage, parent);
    }
    void SetItemData(TreeItemHandle item, void* data) override { At(item).data = data; }
    void SetItemStateImage(TreeItemHandle item, int stateImage) override { At(item).state = stateImage; }
    // Every call is counted, whatever the handle. Handle 0 is skipped, and any other unknown
    // handle writes only into the scratch item.
    void Expand(TreeItemHandle item, bool expand) override
    {
        ++m_expandCalls;
        if (item != 0)
            At(item).expanded = expand ? 1 : 0;
    }
    // TREE_ITEM_ROOT is reported as 0, so top-level items look parentless. An unknown handle also
    // gives 0, because the blank item's parent is 0.
    TreeItemHandle GetParentItem(TreeItemHandle item) const override
    {
        const TreeItemHandle parent = At(item).parent;
        return parent == TREE_ITEM_ROOT ? 0 : parent;
    }
    std::wstring GetItemText(TreeItemHandle item) const override { return At(item).text; }
    int GetItemImage(TreeItemHandle item) const override { return At(item).image; }
    // Walks back through lower handles to the nearest item with the same parent. For example,
    // children 2 and 5 of one parent give 2 for 5, and 0 for 2.
    TreeItemHandle GetPrevSibling(TreeItemHandle item) const override
    {
        for (TreeItemHandle h = item - 1; h >= 1; --h)
        {
            if (At(h).parent == At(item).parent)
                return h;
        }
        return 0;
    }

    // Read-only access for assertions. An out-of-range handle yields a blank item with the default
    // field values.
    const CItem& operator[](TreeItemHandle item) const { return At(item); }
    // Children of parent (TREE_ITEM_ROOT for top-level items) in insertion order.
    std::vector<TreeItemHandle> Children(TreeItemHandle parent) const
    {
        std::vector<TreeItemHandle> children;
        // The handle is the index plus one, matching what Add returned.
        for (std::size_t i = 0; i < m_items.size(); ++i)
        {
            if (m_items[i].parent == parent)
                children.push_back(i + 1);
        }
        return children;
    }
    std::vector<std::wstring> ChildTexts(TreeItemHandle parent) const
    {
        std::vector<std::wstring> texts;
        for (TreeItemHandle child : Children(parent))
            texts.push_back(At(child).text);
        return texts;
    }
    // The first item with text; 0 when none.
    TreeItemHandle Find(const std::wstring& text) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
        {
            if (m_items[i].text == text)
                return i + 1;
        }
        return 0;
    }

    std::vector<CItem> m_items;
    // An insertion of one of these texts returns 0 and adds no item.
    std::set<std::wstring> m_failTexts;
    int m_expandCalls = 0;
    // Parents that insertions named, failed ones included.
    std::vector<TreeItemHandle> m_parentsAsked;

private:
    // The parent is logged before the failure check, which is why refused insertions appear in
    // m_parentsAsked. The returned handle equals the new size of m_items.
    TreeItemHandle Add(const std::wstring& text, int image, int selectedImage, int state, TreeItemHandle parent)
    {
        m_parentsAsked.push_back(parent);
        if (m_failTexts.count(text) != 0)
            return 0;
        m_items.push_back(CItem{text, image, selectedImage, state, parent, nullptr, -1});
        return m_items.size();
    }
    CItem& At(TreeItemHandle item)
    {
        // The scratch item is reset on every lookup, so a write through a bad handle never reaches
        // m_items and is wiped by the next call. A reference kept across calls sees that reset.
        static CItem none;
        none = CItem();
        return item >= 1 && item <= m_items.size() ? m_items[item - 1] : none;
    }
    // Reuses the non-const lookup. It may reset the scratch item but never changes m_items.
    const CItem& At(TreeItemHandle item) const { return const_cast<CRecordingTree*>(this)->At(item); }
};

// Combo box double that keeps texts and item data in parallel vectors. AppendString returns the
// new index and starts its data as nullptr.
class CRecordingCombo : public IComboSink
{
public:
    int AppendString(const std::wstring& text) override
    {
        m_texts.push_back(text);
        m_data.push_back(nullptr);
        return static_cast<int>(m_texts.size()) - 1;
    }
    // at() throws std::out_of_range for any index AppendString never returned. A negative index
    // converts to a huge size_t and throws too.
    void SetItemData(int index, void* data) override { m_data.at(static_cast<std::size_t>(index)) = data; }

    std::vector<std::wstring> m_texts;
    std::vector<void*> m_data;
};
