/*
 * Tests that each change made in the library dialog's pane becomes exactly one record on the
 * frame's undo manager, and that undo and redo restore both the model and the control that shows
 * it. The fixture builds a library of one model, points it at the test server's port and selects
 * it in the pane. The tests then drive controls through the pane helpers and count undo records.
 * They also check that refreshes, unchanged values and transient empty text make no record, and
 * that Ctrl+Z and Ctrl+Y in a control reach the same history.
 */
#include "PaneTestSupport.h"

#include "library/SLibrary.h"
#include "library/SLibraryManager.h"

#include <functional>

namespace
{
// The pane over a library of one model; every edit goes through the frame's history.
class DevicePropertiesEdits : public PaneFixture
{
protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        // An assertion that fails in the base SetUp only ends that function, so this return keeps
        // the lines below from using a frame that may not exist.
        if (HasFatalFailure())
            return;
        m_frame->m_pLibrary = new CSLibraryManager;
        m_model = m_frame->m_pLibrary->CreateModel(L"Brand", L"Type", L"Model");
        // The connect test depends on this port being the local test server's port.
        m_model->m_port = m_server.Port();
        Select(m_model);
    }

    // Looks the model up by name on each call instead of using m_model, so checks made after Undo
    // or Redo read whatever object the library holds at that moment.
    CSLibrary& Model()
    {
        CSLibraryManager& library = *m_frame->m_pLibrary;
        return *library.m_models[static_cast<std::size_t>(library.FindModel(L"Model"))];
    }
    // Counts only the undo list; records moved to the redo list by Undo are not counted.
    std::size_t Records() const { return m_frame->m_undoManager.m_undoList.size(); }

    CSLibrary* m_model = nullptr;
};

TEST_F(DevicePropertiesEdits, EverySettingChangedInThePaneIsOneUndoableEdit)
{
    struct CCase
    {
        const char* what;
        std::function<void()> change;
        std::function<bool(const CSLibrary&)> changed;
        // Chooses which action the new record must carry: UNDO_EDIT_REFRESH_ALL for data format,
        // switcher and the output and input counts, UNDO_EDIT for the rest.
        bool refreshAll;
        // The control after undo shows the value before.
        std::function<bool()> shownBefore;
    };
    using D = CLibraryDialog;
    // The polynomial starts at 0x1021, so the CRC-16 row can see it become 0xA001 and then see
    // Undo restore it.
    m_model->m_polynomial = 0x1021;
    m_pane->RefreshFromModel();
    // Rows run in order, and each one leaves its change redone, so every row starts from the state
    // the earlier rows left. For example, after Undo "Repeat 2" shows "1" because the first row
    // left repeat at 1, and "#Out 3" shows "2" because the Switcher row had set it.
    const CCase cases[] = {
        {"Repeat while Holding on", [&] { Toggle(D::IDC_REPEAT_WHILE_HOLDING, true); },
         [](const CSLibrary& m) { return m.m_repeat == 1; }, false,
         [&] { return !Check(D::IDC_REPEAT_WHILE_HOLDING)->GetValue(); }},
        {"Repeat 2", [&] { Type(D::IDC_REPEAT, wxT("2")); }, [](const CSLibrary& m) { return m.m_repeat == 2; },
         false, [&] { return Edit(D::IDC_REPEAT)->GetValue() == wxT("1"); }},
        {"Repeat while Holding off stores 0", [&] { Toggle(D::IDC_REPEAT_WHILE_HOLDING, false); },
         [](const CSLibrary& m) { return m.m_repeat == 0; }, false,
         [&] { return Check(D::IDC_REPEAT_WHILE_HOLDING)->GetValue(); }},
        {"Handshaking", [&] { Toggle(D::IDC_HANDSHAKING, true); },
         [](const CSLibrary& m) { return m.m_handshaking == L"1"; }, false,
         [&] { return !Check(D::IDC_HANDSHAKING)->GetValue(); }},
        {"Telnet", [&] { Toggle(D::IDC_TELNET, true); }, [](const CSLibrary& m) { return m.m_telnet == L"1"; },
         false, [&] { return !Check(D::IDC_TELNET)->GetValue(); }},
        {"Terminate with: the kind selected", [&] { Toggle(D::IDC_TERMINATE_WITH, true); },
         [](const CSLibrary& m) { return m.m_terminator == 1; }, false,
         [&] { return !Check(D::IDC_TERMINATE_WITH)->GetValue(); }},
        {"CRC-16 also sets the polynomial", [&] { Choose(m_pane->m_wndTerminator, 6); },
         [](const CSLibrary& m) { return m.m_terminator == 7 && m.m_polynomial == 0xA001; }, false,
         [&] { return m_pane->m_wndTerminator.GetSelection() == 0; }},
        {"DEC data", [&] { ChooseFormat(D::IDC_FORMAT_DEC); },
         [](const CSLibrary& m) { return m.m_dataFormat == L"DEC"; }, true,
         [&] { return static_cast<wxRadioButton*>(m_pane->FindWindow(D::IDC_FORMAT_ASCII))->GetValue(); }},
        {"Switcher sets #Out 2", [&] { Toggle(D::IDC_SWITCHER, true); },
         [](const CSLibrary& m) { return m.m_outputCount == 2; }, true,
         [&] { return !Check(D::IDC_SWITCHER)->GetValue(); }},
        {"#Out 3", [&] { Type(D::IDC_OUTPUT_COUNT, wxT("3")); },
         [](const CSLibrary& m) { return m.m_outputCount == 3; }, true,
         [&] { return Edit(D::IDC_OUTPUT_COUNT)->GetValue() == wxT("2"); }},
        {"#In 5", [&] { Type(D::IDC_INPUT_COUNT, wxT("5")); },
         [](const CSLibrary& m) { return m.m_inputCount == 5; }, true,
         [&] { return Edit(D::IDC_INPUT_COUNT)->GetValue() == wxT("16"); }},
        {"Min. Repeats", [&] { Type(D::IDC_MIN_REPEAT, wxT("4")); },
         [](const CSLibrary& m) { return m.m_minRepeat == 4; }, false,
         [&] { return Edit(D::IDC_MIN_REPEAT)->GetValue() == wxT("1"); }},
        {"First", [&] { Type(D::IDC_FIRST_DELAY, wxT("0.5")); },
         [](const CSLibrary& m) { return m.m_firstDelay == 0.5; }, false,
         [&] { return Edit(D::IDC_FIRST_DELAY)->GetValue() == wxT("0.1"); }},
        {"Next", [&] { Type(D::IDC_NEXT_DELAY, wxT("0.25")); },
         [](const CSLibrary& m) { return m.m_nextDelay == 0.25; }, false,
         [&] { return Edit(D::IDC_NEXT_DELAY)->GetValue() == wxT("0.1"); }},
        {"Delay", [&] { Type(D::IDC_DELAY, wxT("1.5")); }, [](const CSLibrary& m) { return m.m_delay == 1.5; },
         false, [&] { return Edit(D::IDC_DELAY)->GetValue() == wxT("0.02"); }},
        {"URL", [&] { Type(D::IDC_URL, wxT("device")); }, [](const CSLibrary& m) { return m.m_url == L"device"; },
         false, [&] { return Edit(D::IDC_URL)->GetValue().empty(); }},
        {"transport HTTP", [&] { Choose(m_pane->m_wndTransport, 1); },
         [](const CSLibrary& m) { return m.m_transport == 1; }, false,
         [&] { return m_pane->m_wndTransport.GetSelection() == 0; }},
        {"head 3", [&] { Choose(m_pane->m_wndHead, 3); }, [](const CSLibrary& m) { return m.m_head == 3; }, false,
         [&] { return m_pane->m_wndHead.GetSelection() == 0; }},
    };
    for (const CCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        const std::size_t before = Records();
        row.change();
        // Stops the row when no record was added, so the Undo below cannot pop a record that
        // belongs to an earlier row.
        ASSERT_EQ(Records(), before + 1);
        EXPECT_TRUE(row.changed(Model()));
        EXPECT_EQ(m_frame->m_undoManager.m_undoList.back()->m_action,
                  row.refreshAll ? UNDO_EDIT_REFRESH_ALL : UNDO_EDIT);
        // Undo must put back both the model value and the control; Redo must apply the change
        // again and leave the old value no longer shown.
        m_frame->m_undoManager.Undo();
        EXPECT_FALSE(row.changed(Model()));
        EXPECT_TRUE(row.shownBefore());
        m_frame->m_undoManager.Redo();
        EXPECT_TRUE(row.changed(Model()));
        EXPECT_FALSE(row.shownBefore());
    }
    // None of the edits may have raised a prompt message.
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesEdits, RefreshesAndUnchangedValuesMakeNoRecord)
{
    // Deselecting, reselecting and refreshing all repopulate the controls, and none of this may
    // count as an edit.
    m_frame->SelectModel(nullptr);
    m_frame->SelectModel(m_model);
    m_pane->RefreshFromModel();
    // The value the model already has, and a field typed over: the empty moment is no edit.
    Type(CLibraryDialog::IDC_MIN_REPEAT, wxT("1"));
    Type(CLibraryDialog::IDC_PORT, wxString());
    // Telnet is already off, so this toggle changes nothing.
    Toggle(CLibraryDialog::IDC_TELNET, false);
    EXPECT_EQ(Records(), 0u);
    // Only a real value produces a record, and it stores the typed port.
    Type(CLibraryDialog::IDC_PORT, wxT("8080"));
    EXPECT_EQ(Records(), 1u);
    EXPECT_EQ(Model().m_port, 8080);
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesEdits, SwitcherOffClearsTheOutputs)
{
    // Typing the count adds one record. Turning the switcher off adds a second, sets the outputs
    // to 0 and rewrites the field to match.
    Type(CLibraryDialog::IDC_OUTPUT_COUNT, wxT("5"));
    Toggle(CLibraryDialog::IDC_SWITCHER, false);
    EXPECT_EQ(Model().m_outputCount, 0);
    EXPECT_EQ(Edit(CLibraryDialog::IDC_OUTPUT_COUNT)->GetValue(), wxT("0"));
    EXPECT_EQ(Records(), 2u);
}

TEST_F(DevicePropertiesEdits, SelectingTheSameTransportStillRecordsAndCloses)
{
    // Terminal mode and Connect open a client to the test server, so the test can see what the
    // transport edit does to that connection.
    m_pane->OnTerminalMode();
    m_pane->OnConnectButton();
    ASSERT_TRUE(m_server.Accept());
    ASSERT_TRUE(m_frame->IsClientConnected());
    // Index 0 is the transport already selected, yet the choice still adds a record and closes the
    // client, and the server sees the peer close.
    Choose(m_pane->m_wndTransport, 0);
    EXPECT_EQ(Records(), 1u);
    EXPECT_FALSE(m_frame->IsClientConnected());
    EXPECT_TRUE(m_server.PeerClosed());
}

TEST_F(DevicePropertiesEdits, CtrlZInThePaneUndoesAndCtrlYRedoes)
{
    Type(CLibraryDialog::IDC_MIN_REPEAT, wxT("3"));
    ASSERT_EQ(Model().m_minRepeat, 3);
    // The true argument presses the key with the modifier, so the edit control gets Ctrl+Z or
    // Ctrl+Y while it has the key.
    const auto press = [&](int key) { TypeKey(Edit(CLibraryDialog::IDC_MIN_REPEAT), key, true); };
    press('Z');
    // The shortcut undoes the model edit itself, not just the control's text, and the field shows
    // the restored value 1.
    EXPECT_EQ(Model().m_minRepeat, 1);
    EXPECT_EQ(Edit(CLibraryDialog::IDC_MIN_REPEAT)->GetValue(), wxT("1"));
    press('Y');
    EXPECT_EQ(Model().m_minRepeat, 3);
}
} // namespace
