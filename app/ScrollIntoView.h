#pragma once

// Scrolling a focused control into view, for the panes and hosts that scroll
// their content: the toolkit's own does not run when a window up the chain
// has handled the focus event.

#include <wx/panel.h>
#include <wx/scrolwin.h>

// Scrolls pane the least that shows control whole, where it fits in the view;
// a control made of parts (held by a window below content, the panel that
// holds the pane's controls) shows whole where it fits.
void ScrollIntoView(wxScrolled<wxPanel>& pane, const wxWindow& content, wxWindow& control);
