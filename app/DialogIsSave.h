#pragma once

// The save prompt "Library was not Saved!": "Save" closes with OK, "None" closes
// with OK and m_bNone = 1, "Cancel" and the close box close with Cancel.

#include <wx/dialog.h>

constexpr int IDD_IS_SAVE = 131;
constexpr int IDC_IS_SAVE_NONE = 1250;

class CDialogIsSave : public wxDialog
{
public:
    explicit CDialogIsSave(wxWindow* parent);

    void OnNone();

    int m_bNone = 0;
};
