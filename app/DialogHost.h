#pragma once

// Base of the pane hosts of a dialog: the host fills its pane and, unless a
// host for a dialog that scrolls says otherwise (FitDialog), never lets the
// dialog become smaller than its designed size: it scrolls the dialog where
// the pane is smaller, and a control that takes the focus into view. A panel,
// so that it never takes the focus itself: Tab passes through it to the
// dialog's controls.

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <functional>

class CMainFrame;

class CDialogHost : public wxScrolled<wxPanel>
{
public:
    int m_minWidth = 0;
    int m_minHeight = 0;
    CMainFrame* m_pFrame = nullptr;

protected:
    // Creates the host as a visible child of parent, then the dialog through
    // createDialog, and takes the dialog's size as the smallest it may have.
    bool CreateHost(wxWindow* parent, wxWindow& dialog, const std::function<bool()>& createDialog);

    // Fits the dialog to the client area, scrolling what is left over; called
    // on every size event.
    virtual void FitDialog();

private:
    void OnSize(wxSizeEvent& event);

    wxWindow* m_pDialog = nullptr;
};
