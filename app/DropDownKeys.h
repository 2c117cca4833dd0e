#pragma once

// Enter and Esc for an open drop-down list whose key filter stops them: on
// wxGTK a key that a char hook handled never reaches the control, so the hook
// hands them on here.

#include <wx/event.h>

class wxComboCtrl;

// When event's window is a drop-down list that is open: Enter makes the
// highlighted item its choice, as a click on it would, and Esc closes it
// without one. True when the key went to the list.
bool PassKeyToOpenList(wxKeyEvent& event);

// Closes list's drop-down without a close-up event, while the whole control is
// there to draw and measure its items.
void CloseOpenList(wxComboCtrl& list);
