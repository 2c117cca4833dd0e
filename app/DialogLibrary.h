#pragma once

// Host window of the Device Properties pane's dialog: never lets the dialog
// become smaller than its designed size.

#include "app/LibraryDialog.h"

#include <wx/window.h>

class CLibraryView;
class CMainFrame;

class CDialogLibrary : public wxWindow
{
public:
    CDialogLibrary() = default;

    // Creates the host as a visible child of parent, then its dialog.
    bool Create(wxWindow* parent);

    CLibraryDialog m_dialog;
    int m_minWidth = 0;
    int m_minHeight = 0;
    CLibraryView* m_pOwnerView = nullptr;
    CMainFrame* m_pFrame = nullptr;

private:
    void OnSize(wxSizeEvent& event);
};
