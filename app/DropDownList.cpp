/*
 * Adapts an owner-drawn combo box for GTK. It leaves top-level children out of its client area and
 * takes keyboard focus, and after each refresh it gives its GTK widgets a combo-box role and an
 * accessible name equal to the shown value.
 */
#include "app/DropDownList.h"

#include <gtk/gtk.h>

bool CDropDownList::IsClientAreaChild(const wxWindow* child) const
{
    return !child->IsTopLevel() && wxOwnerDrawnComboBox::IsClientAreaChild(child);
}

bool CDropDownList::AcceptsFocusFromKeyboard() const
{
    return true;
}

void CDropDownList::Refresh(bool eraseBackground, const wxRect* rect)
{
    wxOwnerDrawnComboBox::Refresh(eraseBackground, rect);
    UpdateAccessible();
}

void CDropDownList::UpdateAccessible()
{
    if (GetHandle() == nullptr)
        return;
    const wxString name = GetValue();
    // The ATK update is skipped while the shown text is the same as at the last update.
    if (m_bAccessibleSet && name == m_accessibleName)
        return;
    m_accessibleName = name;
    m_bAccessibleSet = true;
    // The focus lands on the inner drawing area where there is one.
    for (GtkWidget* widget : {static_cast<GtkWidget*>(GetHandle()), m_wxwindow})
    {
        if (widget == nullptr)
            continue;
        AtkObject* accessible = gtk_widget_get_accessible(widget);
        if (accessible == nullptr)
            continue;
        atk_object_set_role(accessible, ATK_ROLE_COMBO_BOX);
        atk_object_set_name(accessible, name.utf8_str().data());
    }
}
