#pragma once

// A fixture of the GUI tests: the main frame with the Device Properties pane
// pointed at 127.0.0.1, a loopback server for the device, the message boxes
// recorded, and the user's hand on the pane's controls.

#include "GuiTestSupport.h"

#include "../support/LoopbackServer.h"
#include "../support/RecordingPrompt.h"

#include "app/LibraryDialog.h"

#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <thread>

class PaneFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = OpenMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_pane = &m_frame->LibraryDialog();
        m_pane->SetIpAddress(L"127.0.0.1");
        ASSERT_EQ(m_pane->m_ipAddress, L"127.0.0.1");
    }
    // A device thread the test started is joined before the frame goes.
    void TearDown() override
    {
        // Besides keeping the device off a closed frame, this join is required because destroying
        // a joinable std::thread calls std::terminate.
        if (m_device.joinable())
            m_device.join();
        CloseMainFrame(m_frame);
    }

    void Select(CSLibrary* model)
    {
        m_frame->SelectModel(model);
        Settle();
    }

    template <typename T>
    T* Control(int id)
    {
        // A missing control, or one of another type, gives nullptr and a non-fatal failure that
        // names the id.
        auto* control = dynamic_cast<T*>(m_pane->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    wxTextCtrl* Edit(int id) { return Control<wxTextCtrl>(id); }
    wxCheckBox* Check(int id) { return Control<wxCheckBox>(id); }
    bool Shown(int id) { return m_pane->FindWindow(id)->IsShown(); }

    // wxTextCtrl::SetValue also emits wxEVT_TEXT, so the pane sees the typed text as an edit.
    void Type(int id, const wxString& text) { Edit(id)->SetValue(text); }
    void Click(int id)
    {
        // A command event travels up to the parents, so the pane's button handler receives it as
        // from a real press.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(m_pane->FindWindow(id));
        m_pane->FindWindow(id)->ProcessWindowEvent(click);
    }
    void Toggle(int id, bool checked)
    {
        wxCheckBox* box = Check(id);
        // SetValue sends no event, so the click is built by hand; SetInt carries the new state, as
        // a real click's event does.
        box->SetValue(checked);
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetEventObject(box);
        click.SetInt(checked);
        box->ProcessWindowEvent(click);
    }
    void Choose(wxOwnerDrawnComboBox& list, int item)
    {
        // The same for a list: the selection is set first, and the event's int repeats the chosen
        // item.
        list.SetSelection(item);
        wxCommandEvent chosen(wxEVT_COMBOBOX, list.GetId());
        chosen.SetEventObject(&list);
        chosen.SetInt(item);
        list.ProcessWindowEvent(chosen);
    }
    void ChooseFormat(int id)
    {
        auto* radio = Control<wxRadioButton>(id);
        // Setting a radio button sends no event, so wxEVT_RADIOBUTTON follows it.
        radio->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, id);
        click.SetEventObject(radio);
        radio->ProcessWindowEvent(click);
    }

    CTempProgramFolder m_folder;
    CRecordingPrompt m_prompt;
    CLoopbackServer m_server;
    // Members are destroyed in reverse order, so the thread, already joined, goes before the
    // server it talks to.
    std::thread m_device;
    CMainFrame* m_frame = nullptr;
    CLibraryDialog* m_pane = nullptr;
};
