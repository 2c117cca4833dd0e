#pragma once

// Host window of the Control Terminal's dialog; also fits the output box into
// its client area.

#include "app/DialogHost.h"
#include "comm/ui/TerminalDialog.h"

#include <string>

class CTerminalView;

class CDialogTerminal : public CDialogHost
{
public:
    CDialogTerminal() = default;

    // Creates the host as a visible child of parent, then its dialog.
    bool Create(wxWindow* parent);
    void SetDataFormat(const std::wstring& format);

    CTerminalDialog m_dialog;
    CTerminalView* m_pOwnerView = nullptr;

protected:
    void FitDialog() override;
};
