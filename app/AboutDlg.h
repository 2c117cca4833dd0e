#pragma once

// The About box: the program icon and its legal notice; OK closes it.

#include <wx/dialog.h>

class CAboutDlg : public wxDialog
{
public:
    explicit CAboutDlg(wxWindow* parent);
};
