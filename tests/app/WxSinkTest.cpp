/*
 * Checks the wxWidgets sinks against real controls. The tree sink inserts items, sets their data,
 * state images and expansion, and reads them back, both through the sink and straight from the
 * wxTreeCtrl; it is run under a visible root and under a hidden one. The combo sink appends
 * strings to a wxChoice, sorted and unsorted. Every control is a child of the fixture's frame, so
 * destroying that frame disposes of all of them together.
 */
#include "GuiTestSupport.h"

#include "app/WxTreeSink.h"

#include <wx/choice.h>
#include <wx/frame.h>

namespace
{
class WxSinks : public testing::Test
{
public:
    // The frame has no parent and is never shown. It exists only to own the controls a test
    // creates, none of which are deleted one by one.
    void SetUp() override { m_window = new wxFrame(nullptr, wxID_ANY, wxT("sinks")); }
    void TearDown() override
    {
        // Destroy on a top-level frame only schedules deletion, and the children go with it.
        // Settle runs right after, before the next test builds its own frame.
        m_window->Destroy();
        Settle();
    }
    wxFrame* m_window = nullptr;
};
} // namespace

TEST_F(WxSinks, TreeSinkInsertsItemsWithStatesAndDataAndReadsThemBack)
{
    // Without wxTR_HIDE_ROOT the root is a real, visible item, so the tree accepts just one
    // top-level insert.
    auto* tree = new wxTreeCtrl(m_window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
    CWxTreeSink sink(*tree);
    int object = 0;
    // The root is given state image 0 explicitly so the later check can tell it apart from the
    // child's 2.
    const TreeItemHandle root = sink.InsertItemWithState(L"Root", 71, 71, 0, TREE_ITEM_ROOT);
    ASSERT_NE(root, 0u);
    // A tree with a visible root takes one top-level item.
    EXPECT_EQ(sink.InsertItem(L"Second", 71, 71, TREE_ITEM_ROOT), 0u);
    const TreeItemHandle child = sink.InsertItemWithState(L"Child", 72, 72, 2, root);
    sink.SetItemData(child, &object);
    // TreeItemObject reads the stored pointer from the control itself, which shows SetItemData
    // attached the address. The root never received data and reads back nullptr.
    EXPECT_EQ(TreeItemObject(*tree, ToTreeItem(child)), &object);
    EXPECT_EQ(TreeItemObject(*tree, ToTreeItem(root)), nullptr);
    EXPECT_EQ(GetTreeItemStateImage(*tree, ToTreeItem(root)), 0);
    EXPECT_EQ(GetTreeItemStateImage(*tree, ToTreeItem(child)), 2);
    sink.SetItemStateImage(child, 1);
    EXPECT_EQ(GetTreeItemStateImage(*tree, ToTreeItem(child)), 1);
    EXPECT_EQ(sink.GetParentItem(child), root);
    // A missing parent comes back as handle 0, and the visible root has none.
    EXPECT_EQ(sink.GetParentItem(root), 0u);
    EXPECT_EQ(sink.GetItemText(child), L"Child");
    EXPECT_EQ(sink.GetItemImage(child), 72);
    const TreeItemHandle next = sink.InsertItem(L"Next", 73, 73, root);
    EXPECT_EQ(sink.GetPrevSibling(next), child);
    // The child was the root's first child, so it has no earlier sibling and yields 0.
    EXPECT_EQ(sink.GetPrevSibling(child), 0u);
    sink.Expand(root, true);
    EXPECT_TRUE(tree->IsExpanded(ToTreeItem(root)));
    sink.Expand(root, false);
    EXPECT_FALSE(tree->IsExpanded(ToTreeItem(root)));

    // Under a hidden root every top-level item goes below it and has no parent.
    auto* hidden = new wxTreeCtrl(m_window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HIDE_ROOT);
    CWxTreeSink hiddenSink(*hidden);
    // Passing TREE_ITEM_ROOT here places the items beneath the hidden root. A second insert
    // therefore succeeds, and the two items become siblings.
    const TreeItemHandle first = hiddenSink.InsertItem(L"One", 0, 0, TREE_ITEM_ROOT);
    const TreeItemHandle second = hiddenSink.InsertItem(L"Two", 0, 0, TREE_ITEM_ROOT);
    EXPECT_NE(second, 0u);
    EXPECT_EQ(hiddenSink.GetParentItem(first), 0u);
    EXPECT_EQ(hiddenSink.GetPrevSibling(second), first);
}

// Sorting compares wchar code unit values rather than collating: B (0x42) precedes a (0x61), the
// duplicate b is kept, and é (0xE9) comes last.
TEST_F(WxSinks, SortedComboSinkOrdersByCodeUnitsWhateverTheLocale)
{
    auto* choice = new wxChoice(m_window, wxID_ANY);
    // The true argument makes the sink keep the order, since the wxChoice was created without a
    // sort style.
    CWxComboSink sorted(*choice, true);
    int data = 0;
    for (const wchar_t* text : {L"b", L"\u00e9", L"B", L"a", L"b"})
        sorted.AppendString(text);
    std::vector<std::wstring> texts;
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
        texts.push_back(choice->GetString(i).ToStdWstring());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"B", L"a", L"b", L"b", L"\u00e9"}));

    auto* plain = new wxChoice(m_window, wxID_ANY);
    CWxComboSink sink(*plain);
    // Unsorted, AppendString returns the new index, 0 and then 1, which SetItemData uses to attach
    // client data.
    EXPECT_EQ(sink.AppendString(L"z"), 0);
    EXPECT_EQ(sink.AppendString(L"a"), 1);
    sink.SetItemData(1, &data);
    EXPECT_EQ(plain->GetClientData(1), &data);
}
