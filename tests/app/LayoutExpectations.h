#pragma once

// What the layout tests measure: the size a control needs to show its text
// whole, the controls of a window that are shown, and what of a window is on
// view.

#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <string>
#include <vector>

// The size control needs to show its text whole: its best size. A text entry
// that has been placed reports its placed size with the theme's margins as its
// best size, so an unplaced twin tells what it needs.
inline wxSize NeededSize(wxWindow& control)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(&control))
    {
        wxTextCtrl twin(control.GetParent(), wxID_ANY, text->GetValue(), wxDefaultPosition, wxDefaultSize,
                        text->GetWindowStyle());
        return twin.GetBestSize();
    }
    return control.GetBestSize();
}

// The shown controls of parent: its children and those of its group boxes,
// which only frame them.
inline std::vector<wxWindow*> ShownControls(wxWindow& parent)
{
    std::vector<wxWindow*> controls;
    for (wxWindow* child : parent.GetChildren())
    {
        if (!child->IsShown())
            continue;
        if (dynamic_cast<wxStaticBox*>(child) == nullptr)
            controls.push_back(child);
        else
            for (wxWindow* framed : ShownControls(*child))
                controls.push_back(framed);
    }
    return controls;
}

// What of window's client area is on view: the part inside every window that
// holds it, on the screen.
inline wxRect VisibleArea(const wxWindow& window)
{
    wxRect area(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
    for (const wxWindow* holder = window.GetParent(); holder != nullptr && !area.IsEmpty();
         holder = holder->GetParent())
    {
        area.Intersect(wxRect(holder->ClientToScreen(wxPoint(0, 0)), holder->GetClientSize()));
        if (holder->IsTopLevel())
            break;
    }
    return area;
}

inline std::string Describe(const wxWindow& control)
{
    return wxString::Format(wxT("control %d \"%s\""), control.GetId(), control.GetLabel()).utf8_str().data();
}
