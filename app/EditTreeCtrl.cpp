/*
 * Turns a wxTreeCtrl into the explorers' editing trees. CEditTreeCtrl maps Up, Down, Delete and
 * Insert, on the main keys or the numpad, to EVT_TREE_COMMAND events that it sends synchronously
 * to its parent or grandparent. CDragDropTreeCtrl uses the same SendCommand to report clicks,
 * drags and drops. It keeps its own selection list in m_selection and vetoes every native
 * selection change except those Highlight makes while m_bHighlighting is set. Mouse input flows
 * from the button handlers through LeftButtonDown and LeftButtonUp, and OnMouseMove arms a drag
 * and calls BeginDrag once the pointer passes the system drag distance. A drag composes a bitmap
 * of the listed items, shows it in a shaped popup that follows the pointer, and ends in EndDrag on
 * release, right click, capture loss or ForgetItems.
 */
#include "app/EditTreeCtrl.h"

#include "app/WxTreeSink.h"
#include "resources/ResourceIds.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/popupwin.h>
#include <wx/region.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

// Every command reaches its target as a wxCommandEvent of this type whose id is the command and
// whose event object is the sending tree.
wxDEFINE_EVENT(EVT_TREE_COMMAND, wxCommandEvent);

namespace
{
// A state image index from which an item cannot be dragged.
constexpr int NO_DRAG_STATE = 8;

// The borderless window in which the drag image follows the pointer.
class CDragImageWindow : public wxPopupWindow
{
public:
    // SetShape below needs the wxFRAME_SHAPED style to cut the window to the image.
    CDragImageWindow(wxWindow* parent, const wxBitmap& image) : wxPopupWindow(parent, wxBORDER_NONE | wxFRAME_SHAPED), m_image(image)
    {
        // The paint handler covers the whole client area with the bitmap, so no background is
        // erased first.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetClientSize(image.GetSize());
        // White pixels are transparent: the window takes the shape of the rest.
        SetShape(wxRegion(image, *wxWHITE));
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            dc.DrawBitmap(m_image, 0, 0);
        });
    }

private:
    wxBitmap m_image;
};

// The system's drag distance in pixels along one axis. GetMetric gives -1 where the system has
// none, and then 4 is used, as it is for 0.
int DragThreshold(wxSystemMetric metric)
{
    const int value = wxSystemSettings::GetMetric(metric);
    return value > 0 ? value : 4;
}
} // namespace

// --- CEditTreeCtrl ----------------------------------------------------------------------

CEditTreeCtrl::CEditTreeCtrl() { Bind(wxEVT_CHAR_HOOK, &CEditTreeCtrl::OnCharHook, this); }

// Worked example: 10 rows of 18 pixels need 180 pixels. A client height of 150 lacks 30, and one
// of 200 gives 0.
int CEditTreeCtrl::HeightLacking(int rows) const
{
    // The toolkit's tree gives every row the same height.
    return std::max(rows * m_lineHeight - GetClientSize().y, 0);
}

// With no parent, or with the grandparent asked for but missing, the command is dropped.
// ProcessEvent runs the target's handlers before it returns, and StopPropagation keeps the event
// from climbing on to the target's own parents.
void CEditTreeCtrl::SendCommand(int id)
{
    wxWindow* target = GetParent();
    if (m_bNotifyGrandParent != 0 && target != nullptr)
        target = target->GetParent();
    if (target == nullptr)
        return;
    wxCommandEvent command(EVT_TREE_COMMAND, id);
    command.SetEventObject(this);
    command.StopPropagation();
    target->GetEventHandler()->ProcessEvent(command);
}

// The main-keyboard and numpad variants of each key give the same command. Any other key returns
// false and is left to the caller.
bool CEditTreeCtrl::PreTranslateMessage(const wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_UP:
    case WXK_NUMPAD_UP:
        SendCommand(ID_TREE_MOVE_UP);
        return true;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        SendCommand(ID_TREE_MOVE_DOWN);
        return true;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        SendCommand(ID_TREE_DELETE);
        return true;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
        SendCommand(ID_TREE_INSERT);
        return true;
    default:
        return false;
    }
}

void CEditTreeCtrl::OnCharHook(wxKeyEvent& event)
{
    // Keys of the label editor (whose hook event comes up through the tree) belong to the editor.
    if (event.GetEventObject() == this && PreTranslateMessage(event))
        return;
    // Keys not taken go on to normal processing and reach the tree or the label editor as usual.
    event.Skip();
}

// --- CDragDropTreeCtrl ----------------------------------------------------------------

CDragDropTreeCtrl::CDragDropTreeCtrl()
{
    // A native left click goes on to the tree only on an expand button, where LeftButtonDown skips
    // it, so selection and dragging are handled by this class.
    Bind(wxEVT_LEFT_DOWN, &CDragDropTreeCtrl::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CDragDropTreeCtrl::OnLButtonUp, this);
    Bind(wxEVT_RIGHT_DOWN, &CDragDropTreeCtrl::OnRButtonDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CDragDropTreeCtrl::OnLButtonDblClk, this);
    Bind(wxEVT_MOTION, &CDragDropTreeCtrl::OnMouseMove, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDragDropTreeCtrl::OnCaptureLost, this);
    // The veto in OnSelChanging keeps the native selection in step with m_selection.
    Bind(wxEVT_TREE_SEL_CHANGING, &CDragDropTreeCtrl::OnSelChanging, this);
}

// When a drag is still under way, the drag image's popup is destroyed with the tree.
CDragDropTreeCtrl::~CDragDropTreeCtrl()
{
    if (m_pDragWindow != nullptr)
        m_pDragWindow->Destroy();
}

// Nothing happens for an invalid item or for one already in the wanted state, so m_bHighlighting
// only brackets real changes. SelectItem with on false unselects the item, and the flag makes
// OnSelChanging let the change through.
void CDragDropTreeCtrl::Highlight(const wxTreeItemId& item, bool on)
{
    if (!item.IsOk() || IsSelected(item) == on)
        return;
    m_bHighlighting = true;
    SelectItem(item, on);
    m_bHighlighting = false;
}

void CDragDropTreeCtrl::OnSelChanging(wxTreeEvent& event)
{
    // The tree's own selection moves (navigation keys, type-ahead, the selection of
    // a deleted item passing on) are refused: only the selection list highlights.
    if (!m_bHighlighting)
        event.Veto();
}

// Each listed item loses its highlight before the list empties. The caret's bold is left as it is.
void CDragDropTreeCtrl::ClearSelection()
{
    for (const wxTreeItemId& item : m_selection)
        Highlight(item, false);
    m_selection.clear();
}

// The item is appended without clearing the list, so callers clear first when it is to be the only
// one. Afterwards m_currentItem and m_singleItem both name it.
void CDragDropTreeCtrl::SelectCurrentItem(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    m_currentItem = item;
    m_singleItem = item;
    Highlight(item, true);
    m_selection.push_back(item);
}

// Setting the same caret again only scrolls to it. Otherwise the old caret loses its bold, and a
// valid new one turns bold, gets the tree's focus rectangle through SetFocusedItem (which selects
// nothing) and is scrolled into view.
void CDragDropTreeCtrl::SetCaret(const wxTreeItemId& item)
{
    if (m_caretItem == item)
    {
        if (item.IsOk())
            EnsureVisible(item);
        return;
    }
    if (m_caretItem.IsOk())
        SetItemBold(m_caretItem, false);
    m_caretItem = item;
    if (!item.IsOk())
        return;
    SetItemBold(item, true);
    SetFocusedItem(item);
    EnsureVisible(item);
}

// Any drag ends first, so the capture and the popup go before the ids they refer to. Then every
// remembered id is invalidated, because ids of deleted items must not be used again.
void CDragDropTreeCtrl::ForgetItems()
{
    if (m_bDragging != 0)
        EndDrag();
    m_selection.clear();
    m_pendingItem = wxTreeItemId();
    m_currentItem = wxTreeItemId();
    m_singleItem = wxTreeItemId();
    m_expandItem = wxTreeItemId();
    m_dropTarget = wxTreeItemId();
    m_caretItem = wxTreeItemId();
    m_bDragArmed = false;
}

void CDragDropTreeCtrl::DeleteAllItems()
{
    ForgetItems();
    wxTreeCtrl::DeleteAllItems();
}

// With an empty list all_of gives true, so any item counts as a sibling. Root items share an
// invalid parent with each other.
bool CDragDropTreeCtrl::SiblingOfSelection(const wxTreeItemId& item) const
{
    const wxTreeItemId parent = GetItemParent(item);
    return std::all_of(m_selection.begin(), m_selection.end(),
                       [&](const wxTreeItemId& listed) { return GetItemParent(listed) == parent; });
}

// Compacts the list in place and keeps its order: items whose TreeItemObject is null are
// unhighlighted and dropped. Example: [A, B without data, C] becomes [A, C].
void CDragDropTreeCtrl::RemoveItemsWithoutData()
{
    auto kept = m_selection.begin();
    for (const wxTreeItemId& item : m_selection)
    {
        if (TreeItemObject(*this, item) != nullptr)
            *kept++ = item;
        else
            Highlight(item, false);
    }
    m_selection.erase(kept, m_selection.end());
}

void CDragDropTreeCtrl::OnClick() { ClearSelection(); }

// The event is passed on so that LeftButtonDown can arm a drag and, on an expand button, skip the
// click to the tree.
void CDragDropTreeCtrl::OnLButtonDown(wxMouseEvent& event)
{
    LeftButtonDown(event.GetPosition(), event.ControlDown(), event.ShiftDown(), &event);
}

// event is null when the right button calls in: then no drag is armed and nothing is skipped to
// the tree. The cases are tried in this order: an expand button, empty space, a root item, Ctrl,
// an empty list, Shift, and then a plain click.
void CDragDropTreeCtrl::LeftButtonDown(const wxPoint& point, bool control, bool shift, wxMouseEvent* event)
{
    // The click usually stops here instead of reaching the tree, so the focus the tree would have
    // taken is given here.
    SetFocus();
    if (event != nullptr)
    {
        // Drag detection starts where the left button went down.
        m_bDragArmed = true;
        m_dragStart = point;
    }
    int flags = 0;
    const wxTreeItemId item = HitTest(point, flags);
    if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMBUTTON) != 0)
    {
        if (ItemHasChildren(item))
        {
            m_expandItem = item;
            // A left click goes on to the tree, which expands or collapses the item.
            if (event != nullptr)
            {
                OnClick();
                event->Skip();
            }
        }
        // SELCHANGED goes out for any click on a button, even on an item without children. The
        // list is cleared only for a left click on an item that has children.
        SendCommand(ID_TREE_SELCHANGED);
        return;
    }
    // A click on empty space changes nothing and is not skipped, so the native tree does not act
    // either.
    if (!item.IsOk())
        return;
    // A root item, one with no parent, becomes current but is neither highlighted nor listed.
    if (!GetItemParent(item).IsOk())
    {
        m_currentItem = item;
        SendCommand(ID_TREE_SELCHANGED);
        return;
    }
    if (control)
    {
        // Ctrl toggles an item in the list only when it is a sibling of the listed items; any
        // other item is ignored.
        if (!SiblingOfSelection(item))
            return;
        if (IsSelected(item))
        {
            Highlight(item, false);
            const auto listed = std::find(m_selection.begin(), m_selection.end(), item);
            if (listed != m_selection.end())
                m_selection.erase(listed);
        }
        else
        {
            Highlight(item, true);
            m_selection.push_back(item);
        }
        return;
    }
    // The first item clicked into an empty list is selected even with Shift held.
    if (m_selection.empty())
    {
        SelectCurrentItem(item);
        SendCommand(ID_TREE_SELCHANGED);
        return;
    }
    if (shift)
    {
        // Shift extends the list from its first item to item, and only among siblings.
        if (SiblingOfSelection(item))
            SelectRange(item);
        return;
    }
    m_pendingItem = item;
    if (m_selection.size() >= 2)
        return; // the release decides, unless a drag begins
    // With one item listed, a plain click replaces it at once.
    ClearSelection();
    SelectCurrentItem(item);
    SendCommand(ID_TREE_SELCHANGED);
}

// The upper and lower ends come from the rows' vertical positions: with the first listed item at y
// 40 and item at y 10, item is the upper end. The walk from the upper end visits every shown row
// until it reaches the lower one, going down into expanded items (whose shown children are listed
// too) and otherwise climbing to the nearest next sibling.
void CDragDropTreeCtrl::SelectRange(const wxTreeItemId& item)
{
    // item is highlighted before ClearSelection, which touches only listed items, and the walk
    // lists it again.
    Highlight(item, true);
    const wxTreeItemId first = m_selection.front();
    wxRect firstRect;
    wxRect itemRect;
    GetBoundingRect(first, firstRect);
    GetBoundingRect(item, itemRect);
    const bool firstUpper = firstRect.y <= itemRect.y;
    const wxTreeItemId upper = firstUpper ? first : item;
    const wxTreeItemId lower = firstUpper ? item : first;
    ClearSelection();
    // Items in display order whose parents are all expanded, scrolled into view or not.
    for (wxTreeItemId shown = upper; shown.IsOk();)
    {
        Highlight(shown, true);
        m_selection.push_back(shown);
        if (shown == lower)
            break;
        if (ItemHasChildren(shown) && IsExpanded(shown))
        {
            wxTreeItemIdValue cookie;
            shown = GetFirstChild(shown, cookie);
            continue;
        }
        wxTreeItemId next;
        // Climbs from the row to the first ancestor that has a next sibling. Past the root, next
        // stays invalid and the walk ends.
        for (wxTreeItemId up = shown; up.IsOk() && !next.IsOk(); up = GetItemParent(up))
            next = GetNextSibling(up);
        shown = next;
    }
}

void CDragDropTreeCtrl::OnLButtonUp(wxMouseEvent& event)
{
    m_bDragArmed = false;
    LeftButtonUp(event.ControlDown(), event.ShiftDown());
}

// A plain release with two or more items listed collapses the list: during a drag to m_singleItem,
// otherwise to m_pendingItem, the item last pressed. Example: with three items listed, a press on
// one and a release without moving leave only that one. A drag without Ctrl or Shift sends DROP
// before EndDrag, so drop handlers still see m_dropTarget and the raw m_dropZone; with a modifier
// the drag ends without a drop.
void CDragDropTreeCtrl::LeftButtonUp(bool control, bool shift)
{
    const bool dragging = m_bDragging != 0;
    bool collapsed = false;
    if (!control && !shift)
    {
        if (m_selection.size() >= 2)
        {
            ClearSelection();
            if (dragging && m_singleItem.IsOk())
                m_selection.push_back(m_singleItem);
            collapsed = true;
        }
        if (dragging)
            SendCommand(ID_TREE_DROP);
    }
    if (dragging)
    {
        EndDrag();
    }
    else if (collapsed && m_pendingItem.IsOk())
    {
        m_currentItem = m_pendingItem;
        m_singleItem = m_pendingItem;
        Highlight(m_pendingItem, true);
        m_selection.push_back(m_pendingItem);
        SendCommand(ID_TREE_SELCHANGED);
    }
    m_dropTarget = wxTreeItemId();
}

// A right click during a drag first clears the drop target, so the DROP that LeftButtonUp sends
// without modifiers has no target, and then the drag ends. Outside a drag it acts only on a
// non-empty list: the left-button steps run without arming a drag, items without data leave the
// list, and RCLICK goes out if any items remain.
void CDragDropTreeCtrl::OnRButtonDown(wxMouseEvent& event)
{
    if (m_bDragging != 0)
    {
        m_dropTarget = wxTreeItemId();
        LeftButtonUp(event.ControlDown(), event.ShiftDown());
        return;
    }
    if (m_selection.empty())
        return;
    LeftButtonDown(event.GetPosition(), event.ControlDown(), event.ShiftDown(), nullptr);
    RemoveItemsWithoutData();
    if (!m_selection.empty())
        SendCommand(ID_TREE_RCLICK);
}

// A single listed item is replaced by the double-clicked one; with two or more listed, the item is
// appended to them.
void CDragDropTreeCtrl::OnLButtonDblClk(wxMouseEvent& event)
{
    SetFocus();
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    if (!item.IsOk())
        return;
    if (m_selection.size() == 1)
        ClearSelection();
    m_pendingItem = item;
    SelectCurrentItem(item);
    SendCommand(ID_TREE_DBLCLK);
}

// During a drag a move only places the image, hit-tests the target and sends DRAG_MOVE, and it is
// not skipped to the tree.
void CDragDropTreeCtrl::OnMouseMove(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    if (m_bDragging != 0)
    {
        MoveDragImage(ClientToScreen(point));
        int flags = 0;
        m_dropTarget = HitTest(point, flags);
        wxRect row;
        if (m_dropTarget.IsOk() && GetBoundingRect(m_dropTarget, row))
        {
            const int t = row.GetTop();
            const int h = row.GetHeight();
            const int y = point.y;
            // The row is split in quarters: for a row with top 100 and height 20, y 103 gives zone
            // 1, 108 gives 2, 112 gives 3 and 118 gives 4. Off every item the target is invalid
            // and the zone keeps its last value.
            m_dropZone = static_cast<std::uint16_t>(y < t + h / 4 ? 1 : y < t + h / 2 ? 2 : y < t + 3 * h / 4 ? 3 : 4);
        }
        SendCommand(ID_TREE_DRAG_MOVE);
        return;
    }
    if (!event.LeftIsDown())
    {
        m_bDragArmed = false;
    }
    else if (!m_bDragArmed)
    {
        // If the button is held but no drag was armed, because the press was not seen here,
        // measuring starts from this point.
        m_bDragArmed = true;
        m_dragStart = point;
    }
    else if (std::abs(point.x - m_dragStart.x) > DragThreshold(wxSYS_DRAG_X) ||
             std::abs(point.y - m_dragStart.y) > DragThreshold(wxSYS_DRAG_Y))
    {
        // The drag starts from the press point, not the current one, so BeginDrag hit-tests the
        // item that was pressed. When no drag starts, the move goes on to the tree.
        m_bDragArmed = false;
        BeginDrag(m_dragStart);
        if (m_bDragging != 0)
            return;
    }
    event.Skip();
}

// Items without data leave the list first, and nothing starts unless a remaining item has a state
// image below NO_DRAG_STATE. Undraggable items are then unhighlighted and dropped, and the drag
// also needs a composed image. The image starts 5 pixels inside the pressed item's text rectangle,
// plus the hot-spot offset that MoveDragImage adds.
void CDragDropTreeCtrl::BeginDrag(const wxPoint& point)
{
    RemoveItemsWithoutData();
    const auto draggable = [this](const wxTreeItemId& item) {
        return TreeItemObject(*this, item) != nullptr && GetTreeItemStateImage(*this, item) < NO_DRAG_STATE;
    };
    // When no item can be dragged, the list stays as it was after the items without data were
    // removed.
    if (std::none_of(m_selection.begin(), m_selection.end(), draggable))
        return;
    for (auto it = m_selection.begin(); it != m_selection.end();)
    {
        if (GetTreeItemStateImage(*this, *it) >= NO_DRAG_STATE)
        {
            Highlight(*it, false);
            it = m_selection.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // If the image cannot be made, the list keeps only the draggable items and no drag begins.
    if (m_selection.empty() || !ComposeDragImage())
        return;
    m_bDragging = 1;
    int flags = 0;
    const wxTreeItemId hit = HitTest(point, flags);
    wxRect text;
    wxPoint start = point;
    if (hit.IsOk() && GetBoundingRect(hit, text, true))
        start = text.GetTopLeft() + wxPoint(5, 5);
    m_pDragWindow = new CDragImageWindow(this, *m_pDragImage);
    MoveDragImage(ClientToScreen(start));
    m_pDragWindow->Show();
    // The capture brings moves and the release outside the tree here. Losing it ends the drag in
    // OnCaptureLost.
    if (!HasCapture())
        CaptureMouse();
    // The listed items lose their highlight while they are dragged, and EndDrag restores it.
    for (const wxTreeItemId& item : m_selection)
        Highlight(item, false);
}

void CDragDropTreeCtrl::MoveDragImage(const wxPoint& screenPoint)
{
    // The image's hot spot lies 5 pixels above and left of its corner.
    if (m_pDragWindow != nullptr)
        m_pDragWindow->Move(screenPoint + wxPoint(5, 5));
}

// Zones 2 and 3 fold into 1 and 4, so after a drop m_dropZone tells only whether the pointer was
// in the upper or the lower half of the last target row.
void CDragDropTreeCtrl::EndDrag()
{
    m_bDragging = 0;
    if (HasCapture())
        ReleaseMouse();
    if (m_pDragWindow != nullptr)
    {
        m_pDragWindow->Hide();
        m_pDragWindow->Destroy();
        m_pDragWindow = nullptr;
    }
    if (m_dropZone == 2)
        m_dropZone = 1;
    else if (m_dropZone == 3)
        m_dropZone = 4;
    m_dropTarget = wxTreeItemId();
    m_pDragImage.reset();
    // Outside a drag every listed item is highlighted again.
    for (const wxTreeItemId& item : m_selection)
        Highlight(item, true);
}

// The drag ends without a DROP being sent.
void CDragDropTreeCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (m_bDragging != 0)
        EndDrag();
}

// c is the width of image 0 of the list, taken as every icon's width, and h is the text height of
// the first listed item. The bitmap is the widest text plus c plus 2 pixels wide and h + 2 pixels
// per item high: two items with widest text 60, c 16 and h 15 give 78 by 34. Each row gets a
// connector line (18 pixels down, 8 for the last row) with a 5-pixel stub at 8, then the icon,
// then the text in a frame.
bool CDragDropTreeCtrl::ComposeDragImage()
{
    wxImageList* images = GetImageList();
    int c = 0;
    int iconHeight = 0;
    if (images != nullptr && images->GetImageCount() > 0)
        images->GetSize(0, c, iconHeight);

    wxMemoryDC measure;
    measure.SetFont(GetFont());
    int w = 0;
    int h = 0;
    for (const wxTreeItemId& item : m_selection)
    {
        const wxSize extent = measure.GetTextExtent(GetItemText(item));
        w = std::max(w, extent.x + c);
        if (item == m_selection.front())
            h = extent.y;
    }
    const int n = static_cast<int>(m_selection.size());
    wxBitmap bitmap(w + 2, n * (h + 2));
    if (!bitmap.IsOk())
        return false;
    wxMemoryDC dc(bitmap);
    if (!dc.IsOk())
        return false;
    // The white background becomes the mask below and the popup's shape, so only the drawing
    // shows.
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxTRANSPARENT);
    for (int i = 0; i < n; ++i)
    {
        const wxTreeItemId& item = m_selection[static_cast<std::size_t>(i)];
        const int x = 1;
        const int y = 1 + i * (h + 2);
        dc.DrawLine(x, y, x, y + (i == n - 1 ? 8 : 18));
        dc.DrawLine(x, y + 8, x + 5, y + 8);
        const int image = GetItemImage(item);
        if (images != nullptr && image >= 0 && image < images->GetImageCount())
            images->Draw(image, dc, x + 3, y, wxIMAGELIST_DRAW_TRANSPARENT);
        const wxRect frame(wxPoint(x + 3 + c, y), wxPoint(w, y + h - 1));
        dc.DrawRectangle(frame);
        dc.DrawText(GetItemText(item), frame.GetLeft() + 1, frame.GetTop());
    }
    // The bitmap leaves the memory DC before the mask is made from it and before it is copied.
    dc.SelectObject(wxNullBitmap);
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    m_pDragImage = std::make_unique<wxBitmap>(bitmap);
    return true;
}
