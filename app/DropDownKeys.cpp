#include "app/DropDownKeys.h"

#include <wx/combo.h>

bool PassKeyToOpenList(wxKeyEvent& event)
{
    // The key comes from the list in the drop-down, or from the control itself.
    wxComboCtrl* list = nullptr;
    for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window != nullptr && list == nullptr;
         window = window->GetParent())
        list = dynamic_cast<wxComboCtrl*>(window);
    if (list == nullptr || !list->IsPopupShown() || list->GetPopupControl() == nullptr)
        return false;
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        // The arrow keys moved only the list's highlight: the list takes it as
        // the choice when it closes on its own key.
        wxKeyEvent keyDown(wxEVT_KEY_DOWN, event);
        list->GetPopupControl()->GetControl()->GetEventHandler()->ProcessEvent(keyDown);
        return true;
    }
    if (key == WXK_ESCAPE)
    {
        list->Dismiss();
        return true;
    }
    return false;
}

void CloseOpenList(wxComboCtrl& list)
{
    if (list.IsPopupShown())
        list.HidePopup(false);
}
