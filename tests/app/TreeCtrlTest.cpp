/*
 * Builds a small tree in a CDragDropTreeCtrl and drives it with mouse and key events made by the
 * test, not by the display server. The control reports what it does as EVT_TREE_COMMAND events,
 * which reach its owner panel and are recorded there. TakeCommands drains that record, so each
 * check sees only the commands since the last drain. After each action the tests compare three
 * things: GetSelectedItems, the highlight the control reports through IsSelected, and
 * m_currentItem.
 */
#include "GuiTestSupport.h"
#include "TreeTestSupport.h"

#include "app/EditTreeCtrl.h"
#include "app/WxTreeSink.h"
#include "resources/ResourceIds.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/popupwin.h>

namespace
{
// Root "Lib" (no data) > A {A1, A2}, B {B1}, C, N (no data); everything expanded.
class DragDropTree : public testing::Test
{
public:
    void SetUp() override
    {
        m_window = new wxFrame(nullptr, wxID_ANY, wxT("tree"), wxDefaultPosition, wxSize(320, 420));
        m_owner = new wxPanel(m_window);
        m_tree = new CDragDropTreeCtrl;
        m_tree->Create(m_owner, IDC_EXPLORER_TREE, wxPoint(0, 0), wxSize(300, 400),
                       wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE);
        // The recorded value is the event's id, which is the command such as ID_TREE_SELCHANGED,
        // not the tree's IDC_EXPLORER_TREE.
        m_owner->Bind(EVT_TREE_COMMAND, [this](wxCommandEvent& e) { m_commands.push_back(e.GetId()); });
        m_root = m_tree->AddRoot(wxT("Lib"));
        a = Add(m_root, "A");
        a1 = Add(a, "A1");
        a2 = Add(a, "A2");
        b = Add(m_root, "B");
        b1 = Add(b, "B1");
        c = Add(m_root, "C");
        // N gets no CTreeObjectData, unlike A, B, C and their children, and the tests expect the
        // tree to treat it differently.
        n = m_tree->AppendItem(m_root, wxT("N"));
        // Every item is expanded so that each has a row, and LabelPoint can find a point on it.
        m_tree->ExpandAll();
        m_window->Show();
        Settle();
    }
    void TearDown() override
    {
        m_window->Destroy();
        Settle();
    }

    wxTreeItemId Add(const wxTreeItemId& parent, const char* text)
    {
        return m_tree->AppendItem(parent, text, -1, -1, new CTreeObjectData(this));
    }

    wxPoint LabelPoint(const wxTreeItemId& item) { return ::LabelPoint(*m_tree, item); }
    wxPoint ButtonPoint(const wxTreeItemId& item) { return HitPoint(*m_tree, item, wxTREE_HITTEST_ONITEMBUTTON); }
    void Mouse(wxEventType type, const wxPoint& point, bool control = false, bool shift = false,
               bool leftDown = false)
    {
        SendMouse(*m_tree, type, point, control, shift, leftDown);
    }
    void Click(const wxTreeItemId& item, bool control = false, bool shift = false)
    {
        ClickAt(*m_tree, LabelPoint(item), control, shift);
    }
    // Presses on item and moves far enough with the button held for a drag to begin.
    void StartDrag(const wxTreeItemId& item)
    {
        const wxPoint start = LabelPoint(item);
        Mouse(wxEVT_LEFT_DOWN, start, false, false, true);
        Mouse(wxEVT_MOTION, start + wxPoint(20, 0), false, false, true);
    }
    std::vector<int> TakeCommands()
    {
        std::vector<int> taken;
        // Swapping leaves m_commands empty for the next action.
        taken.swap(m_commands);
        return taken;
    }
    std::vector<wxTreeItemId> Highlighted() const
    {
        std::vector<wxTreeItemId> items;
        // Asks IsSelected item by item over the fixed list, so the highlight can be checked apart
        // from GetSelectedItems.
        for (const wxTreeItemId& item : {m_root, a, a1, a2, b, b1, c, n})
        {
            if (m_tree->IsSelected(item))
                items.push_back(item);
        }
        return items;
    }
    using Items = std::vector<wxTreeItemId>;

    wxFrame* m_window = nullptr;
    wxPanel* m_owner = nullptr;
    CDragDropTreeCtrl* m_tree = nullptr;
    std::vector<int> m_commands;
    wxTreeItemId m_root, a, a1, a2, b, b1, c, n;
};
} // namespace

TEST_F(DragDropTree, PlainClicksSelectOneItemAndReportIt)
{
    // Empty space below the items: nothing.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(150, 395), false, false, true);
    Mouse(wxEVT_LEFT_UP, wxPoint(150, 395));
    EXPECT_TRUE(TakeCommands().empty());
    // No item has been current yet, so m_currentItem is still an invalid id.
    EXPECT_FALSE(m_tree->m_currentItem.IsOk());

    Click(a1);
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_SELCHANGED}));
    EXPECT_EQ(m_tree->GetSelectedItems(), Items{a1});
    EXPECT_EQ(m_tree->m_currentItem, a1);
    Click(b);
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_SELCHANGED}));
    EXPECT_EQ(m_tree->GetSelectedItems(), Items{b});
    EXPECT_EQ(Highlighted(), Items{b});

    // The root becomes current without touching the highlighted items.
    Click(m_root);
    // Clicking the root still reports a selection change, though the root has no data.
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_SELCHANGED}));
    EXPECT_EQ(m_tree->m_currentItem, m_root);
    EXPECT_EQ(Highlighted(), Items{b});

    // Shift with nothing selected acts as a plain click.
    m_tree->ClearSelection();
    Click(c, false, true);
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_SELCHANGED}));
    EXPECT_EQ(m_tree->GetSelectedItems(), Items{c});
}

TEST_F(DragDropTree, ControlAndShiftClicksSelectSiblingsOnly)
{
    Click(a);
    TakeCommands();
    Click(a1, true); // another parent: ignored
    Click(b, true);
    Click(c, true);
    // Only the Control-clicks on siblings of a are kept, in click order; a1 has a different
    // parent.
    EXPECT_EQ(m_tree->GetSelectedItems(), (Items{a, b, c}));
    Click(b, true); // a selected sibling leaves
    EXPECT_EQ(m_tree->GetSelectedItems(), (Items{a, c}));
    EXPECT_EQ(Highlighted(), (Items{a, c}));
    // Control-clicks change the selection but send no ID_TREE_SELCHANGED.
    EXPECT_TRUE(TakeCommands().empty());

    // A range runs over the shown items between, children included.
    m_tree->ClearSelection();
    Click(c);
    TakeCommands();
    Click(a, false, true);
    // Shift from c back to a takes the rows in display order, so a1, a2 and b1 are included.
    EXPECT_EQ(m_tree->GetSelectedItems(), (Items{a, a1, a2, b, b1, c}));
    EXPECT_TRUE(TakeCommands().empty());
    Click(a2, false, true); // not a sibling of the listed items
    // Shift on a2 leaves all six items as they were.
    EXPECT_EQ(m_tree->GetSelectedItems().size(), 6u);
}

TEST_F(DragDropTree, PlainClickOnAMultipleSelectionDecidesOnRelease)
{
    Click(a);
    Click(b, true);
    Click(c, true);
    TakeCommands();
    Mouse(wxEVT_LEFT_DOWN, LabelPoint(b), false, false, true);
    // Pressing on an item that is already selected keeps the whole selection, since a drag may
    // follow.
    EXPECT_EQ(m_tree->GetSelectedItems(), (Items{a, b, c}));
    EXPECT_TRUE(TakeCommands().empty());
    Mouse(wxEVT_LEFT_UP, LabelPoint(b));
    // Releasing without a drag narrows the selection to the pressed item, and only then is the
    // change reported.
    EXPECT_EQ(m_tree->GetSelectedItems(), Items{b});
    EXPECT_EQ(Highlighted(), Items{b});
    EXPECT_EQ(m_tree->m_currentItem, b);
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_SELCHANGED}));
}

TEST_F(DragDropTree, RightAndDoubleClicks)
{
    // Nothing selected: a right click does nothing.
    Mouse(wxEVT_RIGHT_DOWN, LabelPoint(a));
    EXPECT_TRUE(TakeCommands().empty());

    Click(a);
    TakeCommands();
    Mouse(wxEVT_RIGHT_DOWN, LabelPoint(b));
    // A right click on an unselected item first selects it, then reports the right click, in that
    // order.
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_SELCHANGED, ID_TREE_RCLICK}));
    EXPECT_EQ(m_tree->GetSelectedItems(), Items{b});

    // An item without data leaves the list: no right-click command.
    Mouse(wxEVT_RIGHT_DOWN, LabelPoint(n));
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_SELCHANGED}));
    // Right-clicking N clears the selection and still reports the change, but N itself stays
    // unselected.
    EXPECT_TRUE(m_tree->GetSelectedItems().empty());
    EXPECT_FALSE(m_tree->IsSelected(n));

    Mouse(wxEVT_LEFT_DCLICK, LabelPoint(c));
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_DBLCLK}));
    EXPECT_EQ(m_tree->GetSelectedItems(), Items{c});
    EXPECT_EQ(m_tree->m_currentItem, c);
    Mouse(wxEVT_LEFT_DCLICK, wxPoint(150, 395));
    // A double click on empty space gives no command.
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(DragDropTree, ExpandButtonGoesToTheTreeAndIsRemembered)
{
    Click(b1);
    TakeCommands();
    ASSERT_TRUE(m_tree->IsExpanded(a));
    Mouse(wxEVT_LEFT_DOWN, ButtonPoint(a), false, false, true);
    EXPECT_FALSE(m_tree->IsExpanded(a));
    // The press on a's button collapses a and is recorded in m_expandItem, while b1 stays current.
    EXPECT_EQ(m_tree->m_expandItem, a);
    EXPECT_EQ(m_tree->m_currentItem, b1);
    EXPECT_EQ(TakeCommands(), (std::vector<int>{ID_TREE_SELCHANGED}));
    // The release finishes the press begun above.
    Mouse(wxEVT_LEFT_UP, ButtonPoint(a));
}

TEST_F(DragDropTree, ArrowDeleteAndInsertKeysBecomeCommands)
{
    Click(b);
    TakeCommands();
    for (int key : {WXK_UP, WXK_DOWN, WXK_DELETE, WXK_INSERT, WXK_HOME})
        SendKey(*m_tree, wxEVT_CHAR_HOOK, key);
    // Home gives no command, so five keys give four commands; the selection and current item are
    // untouched.
    EXPECT_EQ(TakeCommands(),
              (std::vector<int>{ID_TREE_MOVE_UP, ID_TREE_MOVE_DOWN, ID_TREE_DELETE, ID_TREE_INSERT}));
    EXPECT_EQ(m_tree->GetSelectedItems(), Items{b});
    EXPECT_EQ(m_tree->m_currentItem, b);

    // The keys of a label editor come up through the tree and stay the editor's.
    SendKey(*m_tree, wxEVT_CHAR_HOOK, WXK_DELETE, m_owner);
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(DragDropTree, NavigationKeysLeaveTheHighlightOnTheListedItems)
{
    struct Case
    {
        int key;
        // A pointer to a fixture member, read after SetUp has filled it, so the table can name
        // items before they exist.
        wxTreeItemId DragDropTree::*selected;
        const char* what;
    };
    const Case cases[] = {
        {WXK_HOME, &DragDropTree::b1, "Home: the root"},
        {WXK_END, &DragDropTree::b1, "End: the last item"},
        {WXK_LEFT, &DragDropTree::b1, "Left: the parent"},
        {WXK_RIGHT, &DragDropTree::b, "Right: into the children"},
        {WXK_PAGEUP, &DragDropTree::b1, "Page Up"},
        {WXK_PAGEDOWN, &DragDropTree::b1, "Page Down"},
        {'A', &DragDropTree::b1, "a letter: the next item whose name starts with it"},
        {WXK_SPACE, &DragDropTree::b1, "Space"},
    };
    for (const Case& pressed : cases)
    {
        SCOPED_TRACE(pressed.what);
        // For Right the start is b, which has a child, so there is somewhere to move into; the
        // other keys start from b1.
        const wxTreeItemId selected = this->*pressed.selected;
        m_tree->ExpandAll();
        m_tree->ClearSelection();
        m_tree->UnselectAll();
        Click(selected);
        m_tree->SetCaret(selected); // as the owner does
        TakeCommands();
        PressKey(*m_tree, pressed.key);
        // Whatever the key, the highlight, the selection, the caret and the current item all stay
        // on the starting item, and no command is sent.
        EXPECT_EQ(Highlighted(), Items{selected});
        EXPECT_EQ(m_tree->GetSelectedItems(), Items{selected});
        EXPECT_EQ(m_tree->GetCaret(), selected);
        EXPECT_EQ(m_tree->m_currentItem, selected);
        EXPECT_TRUE(TakeCommands().empty());
    }
}
