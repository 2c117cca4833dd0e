#pragma once

// The explorers' tree controls. CEditTreeCtrl turns Up, Down, Delete and Insert
// into commands for its owner. CDragDropTreeCtrl keeps a selection list of its own
// (several items, siblings only) and highlights no other item, reports clicks to
// its owner as commands and lets the user drag the selected items with a composed
// image that follows the pointer.
// Commands are EVT_TREE_COMMAND events whose id is the command, processed
// synchronously by the notification target. User-interface thread only.

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/treectrl.h>

#include <cstdint>
#include <memory>
#include <vector>

class CMainFrame;
class wxPopupWindow;

wxDECLARE_EVENT(EVT_TREE_COMMAND, wxCommandEvent);

class CEditTreeCtrl : public wxTreeCtrl
{
public:
    CEditTreeCtrl();

    // Sends command id to the owner (the parent), or to the owner's parent when
    // m_bNotifyGrandParent is set.
    void SendCommand(int id);

    // The height the tree lacks to show rows rows whole; 0 when it shows them.
    int HeightLacking(int rows) const;

    int m_bNotifyGrandParent = 0;

protected:
    // Up, Down, Delete and Insert become commands and never reach the tree (nor
    // the frame's key filter); true when the key was taken.
    bool PreTranslateMessage(const wxKeyEvent& event);

private:
    void OnCharHook(wxKeyEvent& event);
};

class CDragDropTreeCtrl : public CEditTreeCtrl
{
public:
    CDragDropTreeCtrl();
    ~CDragDropTreeCtrl() override;

    // A copy of the selection list (GetSelection of the tree is the toolkit's own).
    std::vector<wxTreeItemId> GetSelectedItems() const { return m_selection; }
    // Removes the highlight of every listed item and empties the list.
    void ClearSelection();
    // item becomes the current and single item, highlighted and listed.
    void SelectCurrentItem(const wxTreeItemId& item);
    // The caret: the item the owner shows in bold; the tree reveals it. An invalid item clears it.
    void SetCaret(const wxTreeItemId& item);
    wxTreeItemId GetCaret() const { return m_caretItem; }
    // Every remembered item is forgotten with the items themselves.
    void DeleteAllItems() override;

    // Mouse handlers, public so that tests can drive them with given points and keys.
    virtual void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnRButtonDown(wxMouseEvent& event);
    void OnLButtonDblClk(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    // The tree's own click handling ran (a click on an expand button).
    void OnClick();
    // The mouse capture went elsewhere (a message box, another window): the drag ends without a drop.
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    // The drag image's window while a drag is under way; null otherwise.
    wxPopupWindow* DragImageWindow() const { return m_pDragWindow; }

    int m_bDragging = 0;
    std::unique_ptr<wxBitmap> m_pDragImage;
    std::vector<wxTreeItemId> m_selection;
    wxTreeItemId m_pendingItem;
    wxTreeItemId m_currentItem;
    wxTreeItemId m_singleItem;
    wxTreeItemId m_expandItem;
    std::uint16_t m_dropZone = 4;
    wxTreeItemId m_dropTarget;
    CMainFrame* m_pFrame = nullptr;

protected:
    void Highlight(const wxTreeItemId& item, bool on);
    // The left-button-down steps for point with the given modifier keys.
    void LeftButtonDown(const wxPoint& point, bool control, bool shift, wxMouseEvent* event);

private:
    void LeftButtonUp(bool control, bool shift);
    void OnSelChanging(wxTreeEvent& event);
    bool SiblingOfSelection(const wxTreeItemId& item) const;
    void SelectRange(const wxTreeItemId& item);
    void RemoveItemsWithoutData();
    void BeginDrag(const wxPoint& point);
    void EndDrag();
    bool ComposeDragImage();
    void MoveDragImage(const wxPoint& screenPoint);
    void ForgetItems();

    wxTreeItemId m_caretItem;
    // Where the left button went down on an item; a drag starts when the mouse leaves the rectangle around it.
    wxPoint m_dragStart;
    bool m_bDragArmed = false;
    wxPopupWindow* m_pDragWindow = nullptr;
    // Highlight is changing an item's selected state: the tree lets it.
    bool m_bHighlighting = false;
};
