#pragma once

// Host window of the Device Properties pane's dialog.

#include "app/DialogHost.h"
#include "app/LibraryDialog.h"

class CLibraryView;

class CDialogLibrary : public CDialogHost
{
public:
    CDialogLibrary() = default;

    // Creates the host as a visible child of parent, then its dialog.
    bool Create(wxWindow* parent);

    CLibraryDialog m_dialog;
    CLibraryView* m_pOwnerView = nullptr;

protected:
    // The dialog scrolls what does not fit: it takes the client area as it is.
    void FitDialog() override;
};
