#pragma once

// The Import Explorer's tree: a drag-and-drop tree whose items carry check boxes
// as state images. A click on a check box, or Space, toggles the item and writes
// the new state into the library objects behind it, found again by the node's
// path in m_pLibrary, then repaints that brand's check boxes. User-interface thread only.

#include "app/EditTreeCtrl.h"

#include <wx/cursor.h>
#include <wx/imaglist.h>

class CSLibraryManager;

class CStateTreeCtrl : public CDragDropTreeCtrl
{
public:
    CStateTreeCtrl();

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Builds the check-box images and makes them the tree's state images.
    void PreSubclassWindow();
    // Inserts text as the last child of parent with state image state (2 checked, 1 not).
    wxTreeItemId InsertItemWithState(const wxTreeItemId& parent, const wxString& text, int image, int selectedImage,
                                     int state);
    // Nonzero when the item's state image was set; 0 for no item or a device type not found.
    int ToggleItemState(const wxTreeItemId& item);

    void OnLButtonDown(wxMouseEvent& event) override;
    void OnKeyDown(wxKeyEvent& event);
    // The check cursors over check boxes, the default elsewhere.
    void OnSetCursor(const wxPoint& point);

    wxImageList m_stateImages;
    wxCursor m_hCheckCursor;
    wxCursor m_hNoCheckCursor;
    // The library whose objects the check boxes show; set by the owner view.
    CSLibraryManager* m_pLibrary = nullptr;

private:
    void OnMotion(wxMouseEvent& event);
};
