#pragma once

// View of pane 4003 "Control Terminal": hosts the Control Terminal dialog.

#include "app/DialogTerminal.h"
#include "app/PaneView.h"

#include <string>

class CMainFrame;

class CTerminalView : public CPaneView
{
public:
    CTerminalView();

    wxWindow* CreateView() override;
    void SetDataFormat(const std::wstring& format);

    CDialogTerminal m_wndHost;
    CMainFrame* m_pFrame = nullptr;
};
