#include "../../app/PaneTestSupport.h"

#include "../../support/ByteText.h"

#include "comm/ui/TerminalDialog.h"
#include "resources/ResourceIds.h"

#include <thread>
#include <vector>

namespace
{
// The main frame with its Control Terminal pointed at a server on 127.0.0.1.
class ControlTerminal : public PaneFixture
{
protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Points the pane at the test server, whose port is known only once it listens.
        m_pane->m_port = m_server.Port();
        m_terminal = &m_frame->TerminalDialog();
        // A short respond time keeps each command-mode send brief; a later test also expects
        // invalid times to fall back to this value.
        m_terminal->m_editRespondTime.ChangeValue(wxT("0.3"));
    }

    // Types a character into the output box as the keyboard would.
    void TypeIntoBox(wxChar code)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = code;
        key.SetEventObject(&m_terminal->m_commBox);
        // The event goes straight to the box's handler, so no key hook runs first.
        m_terminal->m_commBox.GetEventHandler()->ProcessEvent(key);
    }

    // Presses a key in the output box: the window chain's key hook first, then,
    // when the hook lets it through, the character.
    void PressInBox(int keyCode, wxChar unicode)
    {
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = keyCode;
        hook.m_uniChar = unicode;
        hook.SetEventObject(&m_terminal->m_commBox);
        // A true return means the hook consumed the key, and then no character event follows, as
        // with a real keyboard.
        if (m_terminal->m_commBox.ProcessWindowEvent(hook))
            return;
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = keyCode;
        key.m_uniChar = unicode;
        key.SetEventObject(&m_terminal->m_commBox);
        m_terminal->m_commBox.ProcessWindowEvent(key);
    }

    wxString BoxText() const { return m_terminal->m_commBox.GetValue(); }

    CTerminalDialog* m_terminal = nullptr;
};
} // namespace

TEST_F(ControlTerminal, CommandModeSendsTypedHexBytesAndShowsTheReplyAsTextAndHex)
{
    Bytes received;
    // The lambda captures by reference; received is read only after join, so the thread has
    // finished writing it.
    m_device = std::thread([&] {
        if (!m_server.Accept())
            return;
        received = m_server.Receive(2);
        m_server.Send(AsBytes("OK\r\n"));
        m_server.PeerClosed();
    });
    m_frame->SetTerminalDataFormat(L"HEX");
    m_terminal->m_editCommand.ChangeValue(wxT("0D,0A"));
    m_terminal->OnSendCommand();

    // Connect, send, wait, disconnect: the connection is closed when the command returns.
    EXPECT_FALSE(m_frame->IsClientConnected());
    m_device.join();
    EXPECT_EQ(received, (Bytes{0x0D, 0x0A}));
    // The reply reaches the box through events after the send returns, so the check polls.
    EXPECT_TRUE(WaitFor([&] { return BoxText() == wxT("OK\r\n"); })) << BoxText();
    m_terminal->m_radioHex.SetValue(true);
    // Changing the format redraws the bytes already received, and the CR LF pair ends the one hex
    // line.
    m_terminal->OnDisplayFormat(IDC_TERMINAL_DISPLAY_HEX);
    EXPECT_EQ(BoxText(), wxT("4F,4B,0D,0A,\n"));
    EXPECT_TRUE(m_prompt.m_messages.empty());
    // The command line keeps what was typed.
    EXPECT_EQ(m_terminal->m_editCommand.GetValue(), wxT("0D,0A"));
}

TEST_F(ControlTerminal, CommandModeSendsAsciiWithEscapesAndPlaceholdersAsBytes)
{
    Bytes received;
    m_device = std::thread([&] {
        if (!m_server.Accept())
            return;
        received = m_server.Receive(5);
        m_server.Send(Bytes{'O', 0x00, 'K'});
        m_server.PeerClosed();
    });
    // Traced from the expected bytes, "AT@x\r\n" becomes 41 54 00 0D 0A: @x turns into a zero byte
    // and the two escapes turn into CR and LF.
    m_terminal->m_editCommand.ChangeValue(wxT("AT@x\\r\\n"));
    m_terminal->OnSendCommand();
    m_device.join();
    EXPECT_EQ(received, (Bytes{0x41, 0x54, 0x00, 0x0D, 0x0A}));
    // The zero byte from the device is left out of the box, and the K after it still shows.
    EXPECT_TRUE(WaitFor([&] { return BoxText() == wxT("OK"); })) << BoxText();
}

TEST_F(ControlTerminal, TerminalModeKeepsTheConnectionAndSendsTypedKeys)
{
    Bytes first;
    Bytes typed;
    bool closed = false;
    m_device = std::thread([&] {
        if (!m_server.Accept())
            return;
        first = m_server.Receive(2);
        m_server.Send(AsBytes("yo"));
        typed = m_server.Receive(2);
        // Reached only after the dialog closes the socket, so a true value shows that OnDisconnect
        // closed it.
        closed = m_server.PeerClosed();
    });
    m_terminal->m_checkTerminal.SetValue(true);
    m_terminal->OnTerminalMode();
    EXPECT_EQ(m_frame->m_terminalMode, TERMINAL_MODE_TERMINAL);
    // Switching modes updates both the frame and the pane copy of the mode.
    EXPECT_EQ(m_pane->m_terminalMode, TERMINAL_MODE_TERMINAL);

    m_terminal->m_editCommand.ChangeValue(wxT("hi"));
    m_terminal->OnSendCommand();
    // Unlike command mode, the send leaves the connection open.
    EXPECT_TRUE(m_frame->IsClientConnected());
    EXPECT_TRUE(WaitFor([&] { return BoxText() == wxT("yo"); })) << BoxText();

    // Typed characters go to the device and never show in the box.
    TypeIntoBox('x');
    TypeIntoBox(WXK_RETURN);
    EXPECT_EQ(BoxText(), wxT("yo"));
    m_terminal->OnDisconnect();
    EXPECT_FALSE(m_frame->IsClientConnected());
    m_device.join();
    EXPECT_EQ(first, AsBytes("hi"));
    EXPECT_EQ(typed, (Bytes{'x', 0x0D}));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(ControlTerminal, TerminalModeTypesNeitherEscapeNorDeleteAndBothEnterKeysSendCr)
{
    Bytes typed;
    m_device = std::thread([&] {
        if (!m_server.Accept())
            return;
        typed = m_server.Receive(3);
    });
    // OnTerminalMode switches even though the checkbox was not set first.
    m_terminal->OnTerminalMode();
    m_terminal->OnConnect();
    ASSERT_TRUE(WaitFor([&] { return m_frame->IsClientConnected(); }));

    PressInBox(WXK_ESCAPE, WXK_ESCAPE);
    PressInBox(WXK_DELETE, WXK_DELETE);
    PressInBox(WXK_NUMPAD_ENTER, WXK_NONE);
    PressInBox('q', 'q');
    // Escape and Delete are dropped, the keypad Enter (which carries no unicode) and Return both
    // send CR, and q goes out as itself. Any stray byte would shift these three.
    PressInBox(WXK_RETURN, WXK_RETURN);
    m_device.join();
    EXPECT_EQ(typed, (Bytes{0x0D, 'q', 0x0D}));
    // Typed keys are not echoed into the box.
    EXPECT_EQ(BoxText(), wxString());
    m_terminal->OnDisconnect();
}

TEST_F(ControlTerminal, ConnectButtonWorksOnlyInTerminalModeAndCommandModeDisconnects)
{
    // In command mode, Connect opens nothing.
    m_terminal->OnConnect();
    EXPECT_FALSE(m_frame->IsClientConnected());

    m_terminal->OnTerminalMode();
    m_terminal->OnConnect();
    ASSERT_TRUE(m_server.Accept());
    EXPECT_TRUE(m_frame->IsClientConnected());

    m_terminal->OnCommandMode();
    EXPECT_EQ(m_frame->m_terminalMode, TERMINAL_MODE_COMMAND);
    EXPECT_EQ(m_pane->m_terminalMode, TERMINAL_MODE_COMMAND);
    EXPECT_TRUE(m_terminal->m_checkCommand.GetValue());
    EXPECT_FALSE(m_terminal->m_checkTerminal.GetValue());
    EXPECT_FALSE(m_frame->IsClientConnected());
    // Returning to command mode ticks its checkbox, clears the terminal one and closes the open
    // connection.
    EXPECT_TRUE(m_server.PeerClosed());
}

TEST_F(ControlTerminal, CommandThatDoesNotConvertIsRefusedAndNothingIsSent)
{
    m_frame->SetTerminalDataFormat(L"HEX");
    m_terminal->m_editCommand.ChangeValue(wxT("ZZ"));
    m_terminal->OnSendCommand();
    EXPECT_EQ(m_prompt.m_messages, std::vector<std::wstring>{L"Function Data has Wrong Format!"});
    // A command that fails to convert reaches no connection within 200 ms and stays in the edit
    // box.
    EXPECT_FALSE(m_server.Accept(std::chrono::milliseconds(200)));
    EXPECT_EQ(m_terminal->m_editCommand.GetValue(), wxT("ZZ"));
}

TEST_F(ControlTerminal, SendWithoutAConnectionReportsTheFailedSend)
{
    // A port nobody listens on.
    m_pane->m_port = 1;
    m_terminal->m_editCommand.ChangeValue(wxT("A"));
    m_terminal->OnSendCommand();
    ASSERT_FALSE(m_prompt.m_messages.empty());
    // The failed send is the last message reported.
    EXPECT_EQ(m_prompt.m_messages.back(), L"RS Command Send failed");
}

TEST_F(ControlTerminal, RespondTimeOtherThan0To60SecondsStopsTheCommand)
{
    // Loads the valid 0.3 into m_respondTime, so the loop can show that bad text leaves it
    // unchanged.
    ASSERT_TRUE(m_terminal->UpdateData(true));
    // "inf" and "nan" parse as numbers but are no time to wait; nor is a time
    // that would hold the window longer than a minute.
    for (const wxString text : {wxT("soon"), wxT("inf"), wxT("nan"), wxT("1e6"), wxT("-1"), wxT("61")})
    {
        m_prompt.m_messages.clear();
        m_terminal->m_editRespondTime.ChangeValue(text);
        m_terminal->m_editCommand.ChangeValue(wxT("A"));
        m_terminal->OnSendCommand();
        EXPECT_EQ(m_prompt.m_messages, std::vector<std::wstring>{L"Please enter a number."}) << text;
        EXPECT_FALSE(m_server.Accept(std::chrono::milliseconds(200))) << text;
        // The invalid text is replaced by the last valid value.
        EXPECT_EQ(m_terminal->m_editRespondTime.GetValue(), wxT("0.3")) << text;
        EXPECT_DOUBLE_EQ(m_terminal->m_respondTime, 0.3) << text;
    }
}

TEST_F(ControlTerminal, ChangingTheDataFormatRewritesTheCommandLine)
{
    m_terminal->m_editCommand.ChangeValue(wxT("AB"));
    m_frame->SetTerminalDataFormat(L"HEX");
    // ASCII "AB" becomes 41,42. Choosing HEX again leaves it alone instead of converting it a
    // second time.
    EXPECT_EQ(m_terminal->m_editCommand.GetValue(), wxT("41,42"));
    m_frame->SetTerminalDataFormat(L"HEX");
    EXPECT_EQ(m_terminal->m_editCommand.GetValue(), wxT("41,42"));

    m_terminal->m_editCommand.ChangeValue(wxT("not hex"));
    m_frame->SetTerminalDataFormat(L"DEC");
    EXPECT_EQ(m_terminal->m_editCommand.GetValue(), wxString());
    // A line that fails to parse as hex is emptied, but the format still changes.
    EXPECT_EQ(m_terminal->m_dataFormat, L"DEC");
}

TEST_F(ControlTerminal, ClearEmptiesTheBox)
{
    const unsigned char bytes[] = {'a', 'b'};
    // Bytes go straight into the box, with no device involved.
    m_terminal->m_commBox.AppendBytes(2, bytes);
    EXPECT_EQ(BoxText(), wxT("ab"));
    m_terminal->OnClearWindow();
    EXPECT_EQ(BoxText(), wxString());
    EXPECT_EQ(m_terminal->m_commBox.m_count, 0u);
}

TEST_F(ControlTerminal, ClosingTheWindowWithAnOpenConnectionClosesItFirst)
{
    m_terminal->OnTerminalMode();
    m_terminal->OnConnect();
    ASSERT_TRUE(m_server.Accept());
    ASSERT_TRUE(m_frame->IsClientConnected());
    CloseMainFrame(m_frame);
    // The frame is closed here, so the pointer is cleared.
    m_frame = nullptr;
    // The close shuts the device connection before the window goes.
    EXPECT_TRUE(m_server.PeerClosed());
}

TEST_F(ControlTerminal, ReceivedBytesTakeTheFocusOnlyOnScreenAndNeverFromATextField)
{
    CommunicationBoxManager& box = m_terminal->m_commBox;
    wxTreeCtrl& tree = m_frame->m_wndLibraryExplorer.m_wndTree;
    const unsigned char bytes[] = {'o', 'k'};
    const auto focusAfterAppend = [&](wxWindow& focused) {
        focused.SetFocus();
        EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &focused; })) << focused.GetName();
        box.AppendBytes(2, bytes);
        Settle();
        // Focuses a window, waits until it really has the focus, appends, lets events run and
        // returns whoever holds the focus then.
        return wxWindow::FindFocus();
    };

    // The device's answers do not take the keys from the fields the user types in.
    EXPECT_EQ(focusAfterAppend(m_terminal->m_editCommand), &m_terminal->m_editCommand);
    EXPECT_EQ(focusAfterAppend(m_terminal->m_editRespondTime), &m_terminal->m_editRespondTime);
    // From a window that takes no typed text, the box shown on screen takes the focus.
    EXPECT_EQ(focusAfterAppend(tree), &box);
    // A closed Control Terminal takes nothing: keys typed in the explorer stay there.
    m_frame->ShowPane(ID_PANE_CONTROL_TERMINAL, false);
    Settle();
    EXPECT_EQ(focusAfterAppend(tree), &tree);
    // All four appends land in the box, including the one made while its pane was hidden.
    EXPECT_EQ(box.GetValue(), wxT("okokokok"));
}
