#pragma once

// Layout helpers for windows whose controls must show whole at any size.
// CStackSizer holds windows that take turns in one place.

#include <wx/sizer.h>
#include <wx/window.h>

class CStackSizer : public wxSizer
{
public:
    // As large as the largest item, shown or not.
    wxSize CalcMin() override;
    // Every item at its own minimum, centred vertically.
    void RepositionChildren(const wxSize& minSize) override;
};

// Gives control at least the room the designed dialog gave it, in dialog
// units, and never less than its best size, so that its text shows whole.
void GiveRoom(wxWindow& control, const wxSize& units);
