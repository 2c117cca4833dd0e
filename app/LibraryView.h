#pragma once

// View of pane 4000 "Device Properties": hosts the Device Properties dialog.

#include "app/DialogLibrary.h"
#include "app/PaneView.h"

class CMainFrame;

class CLibraryView : public CPaneView
{
public:
    CLibraryView();

    wxWindow* CreateView() override;
    // The height at which the view shows its whole content when it is width wide.
    int HeightForWidth(int width);

    CDialogLibrary m_wndHost;
    CMainFrame* m_pFrame = nullptr;
};
