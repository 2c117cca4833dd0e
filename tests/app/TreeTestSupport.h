#pragma once

// Helpers of the tree tests: points on an item's row and mouse events sent to a tree.

#include <gtest/gtest.h>
#include <wx/treectrl.h>

// The middle of item's label, scrolled into view.
inline wxPoint LabelPoint(wxTreeCtrl& tree, const wxTreeItemId& item)
{
    tree.EnsureVisible(item);
    wxRect rect;
    tree.GetBoundingRect(item, rect, true);
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// A point left of item's label where the tree reports hitFlag (button, check box).
inline wxPoint HitPoint(wxTreeCtrl& tree, const wxTreeItemId& item, int hitFlag)
{
    const wxPoint label = LabelPoint(tree, item);
    for (int x = 0; x < label.x; ++x)
    {
        int flags = 0;
        if (tree.HitTest(wxPoint(x, label.y), flags) == item && (flags & hitFlag) != 0)
            return wxPoint(x, label.y);
    }
    ADD_FAILURE() << "no part " << hitFlag << " on the item's row";
    return label;
}

inline void SendMouse(wxTreeCtrl& tree, wxEventType type, const wxPoint& point, bool control = false,
                      bool shift = false, bool leftDown = false)
{
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetControlDown(control);
    event.SetShiftDown(shift);
    event.SetLeftDown(leftDown);
    event.SetEventObject(&tree);
    tree.ProcessWindowEvent(event);
}

inline void ClickAt(wxTreeCtrl& tree, const wxPoint& point, bool control = false, bool shift = false)
{
    SendMouse(tree, wxEVT_LEFT_DOWN, point, control, shift, true);
    SendMouse(tree, wxEVT_LEFT_UP, point, control, shift);
}

inline void SendKey(wxTreeCtrl& tree, wxEventType type, int key, wxObject* from = nullptr)
{
    wxKeyEvent event(type);
    event.m_keyCode = key;
    event.SetEventObject(from != nullptr ? from : &tree);
    tree.ProcessWindowEvent(event);
}

// A key pressed while tree has the focus, as the toolkit delivers it: the char
// hook, then key down, then the character, each while no handler took the key.
inline void PressKey(wxTreeCtrl& tree, int key)
{
    const auto send = [&](wxEventType type) {
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.SetEventObject(&tree);
        const bool taken = tree.HandleWindowEvent(event);
        return taken && !(type == wxEVT_CHAR_HOOK && event.IsNextEventAllowed());
    };
    if (!send(wxEVT_CHAR_HOOK) && !send(wxEVT_KEY_DOWN))
        send(wxEVT_CHAR);
}
