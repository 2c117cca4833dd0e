#pragma once

// Common base of the four docking-pane views: an optional toolbar across the
// top and one content window filling the rest. The C++ object is built with the
// main frame; its window is made by EnsureWindow when the pane needs it.

#include "app/PaneToolBar.h"

#include <wx/listctrl.h>
#include <wx/panel.h>

class CPaneView : public wxPanel
{
public:
    CPaneView() = default;

    // Creates the view window (hidden) as a child of parent when it has none, with
    // its content window and toolbar; returns this view either way.
    CPaneView* EnsureWindow(wxWindow* parent);

    // The content window; the base makes an empty list control.
    virtual wxWindow* CreateView();

    wxWindow* m_pView = nullptr;
    wxListCtrl m_wndList;
    // Toolbar resource number; 0 means no toolbar.
    int m_nToolBarId = 0;
    CPaneToolBar m_wndToolBar;

protected:
    void OnSize(wxSizeEvent& event);

private:
    bool OnCreate();
    void LoadToolBar();
};
