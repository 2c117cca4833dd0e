#pragma once

// Modal expectations of the function editing tests: a message box with a given
// text, and the Function Properties dialog driven through its own controls.

#include "app/DialogRepeat.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <functional>

class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
public:
    explicit ExpectMessage(const wxString& text) : m_text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_text);
        return wxID_OK;
    }

private:
    wxString m_text;
};

// Runs the dialog's initialisation inside ShowModal, then what act does; act's
// answer is ShowModal's.
class ExpectRepeatDialog : public wxExpectModalBase<CDialogRepeat, ExpectRepeatDialog>
{
public:
    explicit ExpectRepeatDialog(std::function<int(CDialogRepeat&)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(CDialogRepeat* dialog) const override
    {
        dialog->InitDialog();
        return m_act(*dialog);
    }

private:
    std::function<int(CDialogRepeat&)> m_act;
};

inline void ClickControl(wxWindow& control, wxEventType type)
{
    wxCommandEvent event(type, control.GetId());
    event.SetEventObject(&control);
    event.SetInt(1);
    control.GetEventHandler()->ProcessEvent(event);
}

// OK as the button gives it; the dialog's answer, or Cancel when it stayed open.
inline int PressOK(CDialogRepeat& dialog)
{
    dialog.SetReturnCode(0);
    ClickControl(*dialog.FindWindow(wxID_OK), wxEVT_BUTTON);
    return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
}
