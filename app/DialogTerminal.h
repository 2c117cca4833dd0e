#pragma once

// Host window of the Control Terminal's dialog: never lets the dialog become
// smaller than its designed size, and fits the output box into its client area.

#include "comm/ui/TerminalDialog.h"

#include <wx/window.h>

#include <string>

class CTerminalView;
class CMainFrame;

class CDialogTerminal : public wxWindow
{
public:
    CDialogTerminal() = default;

    // Creates the host as a visible child of parent, then its dialog.
    bool Create(wxWindow* parent);
    void SetDataFormat(const std::wstring& format);

    CTerminalDialog m_dialog;
    int m_minWidth = 0;
    int m_minHeight = 0;
    CTerminalView* m_pOwnerView = nullptr;
    CMainFrame* m_pFrame = nullptr;

private:
    void OnSize(wxSizeEvent& event);
};
