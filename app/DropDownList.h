#pragma once

// A drop-down list without an edit part, drawn by the toolkit's generic code
// so that its focus is known. It keeps its Tab stop through every open and
// close of its list and every hide and show, and shows to assistive tools as
// a combo box named by the item it shows.

#include <wx/odcombo.h>

class CDropDownList : public wxOwnerDrawnComboBox
{
public:
    // The list it opens is a window of its own: counted as a part of it, that
    // window would take the control's own focus away for good once it is made.
    bool IsClientAreaChild(const wxWindow* child) const override;
    // Shown and enabled or not: the toolkit builds the Tab order once, and
    // skips a control that is hidden or disabled as it walks it.
    bool AcceptsFocusFromKeyboard() const override;
    // The control redraws whenever the item it shows changes: its name follows.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

private:
    // Gives the control's accessible objects the combo box role and the shown
    // item as their name.
    void UpdateAccessible();

    wxString m_accessibleName;
    bool m_bAccessibleSet = false;
};
