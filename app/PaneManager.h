#pragma once

// The main frame's pane manager: wxAuiManager with what a window that may be
// made small needs. Docks keep the sizes they were given, so on their own they
// push the centre pane and the last docks out of a small window; here they give
// way, down to their minimum, and the smallest client size that shows every
// pane at its minimum is known. User-interface thread only.

#include <wx/aui/framemanager.h>

#include <functional>

class CPaneManager : public wxAuiManager
{
public:
    CPaneManager();

    // The smallest client size of the managed window in which the centre pane
    // and every shown docked pane keep their minimum sizes, with their
    // captions, borders and sashes.
    wxSize MinimumClientSize() const;

    // Shrinks the docks that do not fit in client, each in proportion to what
    // it has above its minimum, never below that minimum. True when a dock
    // changed; Update then lays the panes out again.
    bool FitDocks(const wxSize& client);

    // Sizes the top or bottom dock that holds pane so that the pane's window
    // becomes height tall, as far as the managed window has room for it, and
    // lays the panes out again.
    void FitPaneHeight(const wxAuiPaneInfo& pane, int height);

    // Called after the user has docked a pane somewhere else.
    std::function<void()> m_onRearranged;

protected:
    bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& newPos) override;

private:
    // Before the base lays the panes out for the managed window's new size.
    void OnManagedSize(wxSizeEvent& event);
};
