/*
 * A tree control whose state images are check boxes loaded from a resource strip. ToggleItemState
 * advances an item's state and writes the checked flag into the brand, the brand's device-type
 * entry or the model found by the item's path in m_pLibrary. It lets the owning brand repaint its
 * boxes, then sets the item's image. Clicks on a box, Space and mouse motion all go through a hit
 * test on the state icon. With m_pLibrary unset no object is found: brand and model items change
 * only their image, and device type items do not toggle.
 */
#include "app/CheckTreeCtrl.h"

#include "app/WxTreeSink.h"
#include "library/LibraryTrees.h"
#include "library/SLibraryManager.h"
#include "library/TreeImages.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

namespace
{
// State image indexes for which the pointer shows the no-check cursor.
constexpr int NO_CHECK_BOX = 0;
constexpr int HATCHED_BOX = 4;
} // namespace

CStateTreeCtrl::CStateTreeCtrl()
    : m_hCheckCursor(ResourceCursor(IDC_CHECK_CURSOR)), m_hNoCheckCursor(ResourceCursor(IDC_NO_CHECK_CURSOR))
{
    Bind(wxEVT_KEY_DOWN, &CStateTreeCtrl::OnKeyDown, this);
    Bind(wxEVT_MOTION, &CStateTreeCtrl::OnMotion, this);
}

bool CStateTreeCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!CDragDropTreeCtrl::Create(parent, id, pos, size, style))
        return false;
    PreSubclassWindow();
    return true;
}

void CStateTreeCtrl::PreSubclassWindow()
{
    // 13 x 13 masked images, one for each frame of IDB_CHECK_STATES, in resource order.
    m_stateImages.Create(13, 13, true, 1);
    const int count = ResourceImageCount(IDB_CHECK_STATES);
    for (int i = 0; i < count; ++i)
        m_stateImages.Add(ResourceImage(IDB_CHECK_STATES, i));
    SetStateImageList(&m_stateImages);
}

wxTreeItemId CStateTreeCtrl::InsertItemWithState(const wxTreeItemId& parent, const wxString& text, int image,
                                                  int selectedImage, int state)
{
    CWxTreeSink sink(*this);
    // An invalid parent puts the item at the top level.
    return ToTreeItem(sink.InsertItemWithState(text.ToStdWstring(), image, selectedImage, state,
                                               parent.IsOk() ? ToHandle(parent) : TREE_ITEM_ROOT));
}

int CStateTreeCtrl::ToggleItemState(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return 0;
    // Cycles by one: with unchecked 1 and checked 2, 1 becomes 2, and 2 becomes 3, which wraps to
    // 1. Any state above STATE_CHECKED wraps the same way.
    int state = GetTreeItemStateImage(*this, item) + 1;
    if (state > STATE_CHECKED)
        state = STATE_UNCHECKED;
    const bool checked = state == STATE_CHECKED;
    CWxTreeSink sink(*this);
    const CLibraryNode node =
        m_pLibrary != nullptr ? FindNode(*m_pLibrary, NodePath(sink, ToHandle(item))) : CLibraryNode();
    switch (GetItemImage(item))
    {
    case IMAGE_BRAND:
        if (node.brand != nullptr)
        {
            node.brand->SetChecked(checked);
            node.brand->PaintCheckState(sink);
        }
        break;
    // A device type is checked through its brand entry. The brand then runs UpdateChecked and
    // repaints, as a model's brand does below.
    case IMAGE_DEVICE_TYPE:
        // A pair that is not found (the library changed under the tree) is left alone.
        if (node.entry == nullptr)
            return 0;
        node.entry->SetChecked(checked);
        node.brand->UpdateChecked();
        node.brand->PaintCheckState(sink);
        break;
    case IMAGE_MODEL:
        if (node.model != nullptr)
        {
            node.model->m_checked = checked ? 1 : 0;
            if (node.model->m_pBrand != nullptr)
            {
                node.model->m_pBrand->UpdateChecked();
                node.model->m_pBrand->PaintCheckState(sink);
            }
        }
        break;
    default:
        break;
    }
    SetTreeItemStateImage(*this, item, state);
    // Reads the image back, so 1 means the tree really shows the new state.
    return GetTreeItemStateImage(*this, item) == state ? 1 : 0;
}

void CStateTreeCtrl::OnLButtonDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    // A toggled box consumes the click, so the base class neither selects nor starts a drag. A
    // failed toggle or a click elsewhere goes on to it.
    if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON) != 0 && ToggleItemState(item) != 0)
        return;
    CDragDropTreeCtrl::OnLButtonDown(event);
}

void CStateTreeCtrl::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE)
        ToggleItemState(GetCaret());
    // Skipped so the tree still handles Space and every other key.
    event.Skip();
}

void CStateTreeCtrl::OnSetCursor(const wxPoint& point)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(point, flags);
    if (!item.IsOk() || (flags & wxTREE_HITTEST_ONITEMSTATEICON) == 0)
    {
        SetCursor(wxNullCursor);
        return;
    }
    const int state = GetTreeItemStateImage(*this, item);
    SetCursor(state == NO_CHECK_BOX || state == HATCHED_BOX ? m_hNoCheckCursor : m_hCheckCursor);
}

void CStateTreeCtrl::OnMotion(wxMouseEvent& event)
{
    // During a drag the cursor is left to the drag code.
    if (m_bDragging == 0)
        OnSetCursor(event.GetPosition());
    event.Skip();
}
