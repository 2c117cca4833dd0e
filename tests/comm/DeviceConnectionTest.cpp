#include "comm/DeviceConnection.h"

#include "comm/CommandBytes.h"
#include "comm/ConnectionKinds.h"
#include "comm/HttpRequest.h"

#include "tests/support/FakeHaiController.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingPrompt.h"
#include "tests/support/RecordingTerminal.h"
#include "tests/support/TcpEventQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;
using Key = std::array<unsigned char, HAI_KEY_SIZE>;

// The fixture's two key texts must yield these 16 bytes for the controller to accept the secure
// request; the test with an empty second text shows that m_key2 supplies bytes 8 to 15, which are
// zero when it is empty.
const Key DEFAULT_KEY = {0x7A, 0x3B, 0x9C, 0x1D, 0x5E, 0x2F, 0x6A, 0x4B,
                         0x7A, 0x3B, 0x9C, 0x1D, 0x5E, 0x2F, 0x6A, 0x4B};

// The frame's connection with its notifications queued (never pumped: the
// session code drains the ring itself), and the pane's fields aimed at port.
// Polls keep their real 100 ms, so that a slow run still gets its answers in
// time; tests that wait for an answer that never comes shorten them.
struct CDeviceFixture
{
    // The port arrives as text and goes through std::stoi, so it must be numeric; tests that never
    // connect pass "1". Telnet is "0" so Connect does not wait for negotiation unless a test sets
    // "1".
    explicit CDeviceFixture(const std::wstring& port, int terminator)
    {
        // Notifications go to the queue instead of being handled at once, which lets a test hold
        // back a closed notification.
        m_frame.m_tcpClient.SetNotify(&m_events);
        m_frame.SetTerminalSink(&m_terminal);
        m_settings.m_ipFields = {127, 0, 0, 1};
        m_settings.m_port = std::stoi(port);
        m_settings.m_terminator = terminator;
        m_settings.m_telnet = L"0";
        m_settings.m_key1 = L"7AFAF7A1FF6EE369";
        m_settings.m_key2 = L"7AFAF7A1FF6EE369";
    }
    // Both calls take the fixture's own settings and session, so a flag or key left by Connect is
    // what Disconnect sees.
    bool Connect() { return ConnectDevice(&m_frame, m_settings, m_session); }
    bool Disconnect() { return DisconnectDevice(&m_frame, m_settings, m_session); }
    // Turns the 100 ms poll into 5 ms, so a wait that is bound to fail ends quickly.
    void ShortenPolls() { m_frame.m_pollInterval = std::chrono::milliseconds(5); }

    // Holds the messages the connect code shows the user; silent failures must leave it empty.
    CRecordingPrompt m_prompt;
    CRecordingTerminal m_terminal;
    CTcpEventQueue m_events;
    // Declared after the terminal and the event queue, so it is destroyed before the objects it
    // points to.
    CFrameConnection m_frame;
    CConnectionSettings m_settings;
    CHaiSession m_session;
};

// The private key, the session key and the session ID are all zero.
bool Wiped(const CHaiSession& session)
{
    // True when every byte of the given array is zero.
    const auto zero = [](const auto& bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; });
    };
    // The sequence is left out on purpose of the check: the tests expect it to keep counting after
    // a wipe.
    return zero(session.m_privateKey) && zero(session.m_sessionKey) && zero(session.m_sessionId);
}

TEST(DeviceConnection, HaiSessionCarriesTheCommandBytesAndTheirCrc)
{
    // A controller that completes the handshake and records each packet for inspection after
    // Finish.
    CFakeHaiController controller(DEFAULT_KEY, CFakeHaiController::Behaviour::Answer, HAI_BLOCK_SIZE);
    CDeviceFixture device(controller.PortText(), TERM_HAI_AES);

    ASSERT_TRUE(device.Connect());
    EXPECT_TRUE(device.m_frame.m_tcpClient.IsConnected());
    // Reply collection used for the handshake is switched off again and its buffer emptied before
    // Connect returns.
    EXPECT_FALSE(device.m_frame.m_bCollectReply);
    EXPECT_EQ(device.m_frame.m_replyLength, 0);
    // The session ID the controller handed out in its answer is kept in the session.
    EXPECT_TRUE(device.m_session.m_sessionId == controller.m_sessionId);

    // The command as Test Function builds it for the kind: CRC-16/ARC of 5A 03 12 01 is B82F, low byte first.
    Bytes command;
    // Six bytes: the four parsed ones plus two CRC bytes computed with polynomial 0xA001.
    ASSERT_EQ(BuildCommandBytes(L"5A,03,12,01", command, TERM_HAI_AES, nullptr, 0, 0xA001), 6);
    ASSERT_EQ(command, (Bytes{0x5A, 0x03, 0x12, 0x01, 0x2F, 0xB8}));
    EXPECT_TRUE(SendHaiPacket(&device.m_frame, device.m_session, HAI_APP_MESSAGE, command.data(),
                              static_cast<int>(command.size())));
    EXPECT_TRUE(device.Disconnect());
    EXPECT_FALSE(device.m_frame.m_tcpClient.IsConnected());
    controller.Finish();

    // New session request, secure request, application message and session end; their first two
    // bytes count 1, 2, 3, 4.
    ASSERT_EQ(controller.m_packets.size(), 4u);
    EXPECT_EQ(controller.m_packets[0], (Bytes{0x00, 0x01, HAI_NEW_SESSION_REQUEST, 0x00}));
    // Four header bytes plus one encrypted block.
    EXPECT_EQ(controller.m_packets[1].size(), 20u);
    EXPECT_EQ(Bytes(controller.m_packets[1].begin(), controller.m_packets[1].begin() + 4),
              (Bytes{0x00, 0x02, HAI_SECURE_REQUEST, 0x00}));
    EXPECT_TRUE(controller.m_bSecureRequestValid);

    const Bytes& application = controller.m_packets[2];
    ASSERT_EQ(application.size(), 20u);
    EXPECT_EQ(Bytes(application.begin(), application.begin() + 4), (Bytes{0x00, 0x03, HAI_APP_MESSAGE, 0x00}));
    Bytes padded = command;
    // The controller decrypts one whole block, so the six command bytes are compared zero-padded
    // to HAI_BLOCK_SIZE.
    padded.resize(HAI_BLOCK_SIZE, 0);
    EXPECT_EQ(controller.OpenPayload(application), padded);

    EXPECT_EQ(controller.m_packets[3], (Bytes{0x00, 0x04, HAI_SESSION_TERMINATE, 0x00}));
    EXPECT_TRUE(controller.m_bClosedByClient);
    // A successful session shows no message.
    EXPECT_TRUE(device.m_prompt.m_messages.empty());
}

TEST(DeviceConnection, OnlyTheFirstKeyTextNeedsSixteenCharacters)
{
    Key key = DEFAULT_KEY;
    // Bytes 8 to 15 zero: what an empty second key text must produce.
    std::fill(key.begin() + 8, key.end(), 0);
    CFakeHaiController controller(key, CFakeHaiController::Behaviour::Answer);
    CDeviceFixture device(controller.PortText(), TERM_HAI_AES);
    device.m_settings.m_key2 = L"";

    EXPECT_TRUE(device.Connect());
    // CloseConnection is called directly; only the validity of the secure request is checked here.
    device.m_frame.CloseConnection();
    controller.Finish();
    EXPECT_TRUE(controller.m_bSecureRequestValid);
}

TEST(DeviceConnection, FailedHandshakesCloseTheConnectionSilently)
{
    // Each row is a controller that breaks the handshake at a different step; packets is how many
    // the client still sent, so a row with 1 never reached the secure request.
    const struct
    {
        const char* name;
        CFakeHaiController::Behaviour behaviour;
        std::size_t packets;
    } cases[] = {
        // Byte 2 of the answer is 3: no secure request follows.
        {"WrongAckType", CFakeHaiController::Behaviour::WrongAckType, 1},
        // 40 polls without an answer.
        {"Silent", CFakeHaiController::Behaviour::Silent, 1},
        {"WrongSecureAck", CFakeHaiController::Behaviour::WrongSecureAck, 2},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        CFakeHaiController controller(DEFAULT_KEY, row.behaviour);
        CDeviceFixture device(controller.PortText(), TERM_HAI_AES);
        // A silent controller costs 40 polls: 40 × 100 ms is 4 s, shortened to 40 × 5 ms, or 200
        // ms.
        if (row.behaviour == CFakeHaiController::Behaviour::Silent)
            device.ShortenPolls();
        // Set beforehand to prove a failed connect clears it.
        device.m_frame.m_bTelnetReady = true;

        EXPECT_FALSE(device.Connect());
        EXPECT_FALSE(device.m_frame.m_tcpClient.IsConnected());
        EXPECT_FALSE(device.m_frame.m_bCollectReply);
        EXPECT_EQ(device.m_frame.m_replyLength, 0);
        EXPECT_FALSE(device.m_frame.m_bTelnetReady);
        EXPECT_TRUE(device.m_prompt.m_messages.empty());
        controller.Finish();
        EXPECT_EQ(controller.m_packets.size(), row.packets);
        // The client, not the controller, closed the socket after giving up.
        EXPECT_TRUE(controller.m_bClosedByClient);
    }
}

// One text is 15 characters and the other 17; a single message is shown, not one per text.
TEST(DeviceConnection, WrongKeyLengthIsReportedAndNothingIsSent)
{
    CFakeHaiController controller(DEFAULT_KEY, CFakeHaiController::Behaviour::Answer);
    CDeviceFixture device(controller.PortText(), TERM_HAI_AES);
    device.m_settings.m_key1 = L"7A3B9C1D5E2F6A4";
    device.m_settings.m_key2 = L"7AFAF7A1FF6EE3690";

    EXPECT_FALSE(device.Connect());
    EXPECT_EQ(device.m_prompt.m_messages, std::vector<std::wstring>{L"Wrong HAI Encryption Key."});
    EXPECT_FALSE(device.m_frame.m_tcpClient.IsConnected());
    controller.Finish();
    // The controller received no packet.
    EXPECT_TRUE(controller.m_packets.empty());
    EXPECT_TRUE(controller.m_bClosedByClient);
}

TEST(DeviceConnection, WithoutHaiDisconnectOnlyCloses)
{
    CLoopbackServer server;
    CDeviceFixture device(server.PortText(), TERM_CRC16_HAI);
    // Set beforehand to prove that Connect clears it for a plain connection too.
    device.m_frame.m_bCollectReply = true;
    ASSERT_TRUE(device.Connect());
    EXPECT_FALSE(device.m_frame.m_bCollectReply);
    ASSERT_TRUE(server.Accept());
    const std::uint16_t sequence = device.m_session.m_sequence;

    // A plain connection gets no session end, also when the kind has become HAI since.
    device.m_settings.m_terminator = TERM_HAI_AES;
    // Whether a session end is sent follows the session state, not the terminator kind now in the
    // settings.
    EXPECT_TRUE(device.Disconnect());
    EXPECT_TRUE(server.PeerClosed()) << "no byte before the close";
    // No packet was built, so the sequence did not move.
    EXPECT_EQ(device.m_session.m_sequence, sequence);
}

TEST(DeviceConnection, EveryCloseOfASecureConnectionEndsTheSessionFirst)
{
    CLoopbackServer plain;
    // Each row closes an open HAI connection a different way; every way must first send the
    // session end, the third packet, then wipe the keys.
    const struct
    {
        const char* what;
        std::function<void(CDeviceFixture&)> close;
    } cases[] = {
        {"new settings applied",
         [&](CDeviceFixture& device) {
             // Only the port changes; applying it closes the HAI connection before the new address
             // takes over.
             device.m_settings.m_port = plain.Port();
             EXPECT_TRUE(ApplyConnectionSettings(&device.m_frame, device.m_settings, device.m_session));
         }},
        {"reconnect to a plain device",
         [&](CDeviceFixture& device) {
             device.m_settings.m_port = plain.Port();
             device.m_settings.m_terminator = TERM_NONE;
             // The reconnect flag makes Connect drop the HAI connection even though the new kind
             // is plain.
             device.m_settings.m_bReconnect = true;
             EXPECT_TRUE(device.Connect());
             EXPECT_TRUE(plain.Accept());
             device.m_frame.CloseConnection();
         }},
        {"disconnect after the kind changed",
         [&](CDeviceFixture& device) {
             device.m_settings.m_terminator = TERM_NONE;
             EXPECT_TRUE(device.Disconnect());
         }},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        CFakeHaiController controller(DEFAULT_KEY, CFakeHaiController::Behaviour::Answer);
        CDeviceFixture device(controller.PortText(), TERM_HAI_AES);
        ASSERT_TRUE(device.Connect());
        row.close(device);
        EXPECT_FALSE(device.m_frame.m_tcpClient.IsConnected());
        // With the socket closed and the keys wiped, no secure session counts as open.
        EXPECT_FALSE(IsSecureSessionOpen(device.m_frame, device.m_session));
        EXPECT_EQ(device.m_session.m_privateKey, Key{});
        EXPECT_EQ(device.m_session.m_sessionKey, Key{});
        controller.Finish();
        ASSERT_EQ(controller.m_packets.size(), 3u);
        EXPECT_EQ(controller.m_packets[2], (Bytes{0x00, 0x03, HAI_SESSION_TERMINATE, 0x00}));
        EXPECT_TRUE(controller.m_bClosedByClient);
    }
}

TEST(DeviceConnection, ReconnectFlagOpensAFreshConnection)
{
    CLoopbackServer server;
    CDeviceFixture device(server.PortText(), TERM_NONE);
    ASSERT_TRUE(device.Connect());
    ASSERT_TRUE(server.Accept());
    // ConnectionId tells one connection from the next, so a reused connection keeps its ID.
    const unsigned first = device.m_frame.m_tcpClient.ConnectionId();

    // Connected and no reconnect asked: the connection stays.
    ASSERT_TRUE(device.Connect());
    EXPECT_EQ(device.m_frame.m_tcpClient.ConnectionId(), first);

    device.m_settings.m_bReconnect = true;
    ASSERT_TRUE(device.Connect());
    // Connect clears the flag once it has acted on it.
    EXPECT_FALSE(device.m_settings.m_bReconnect);
    // The old connection is closed before the new one is accepted.
    EXPECT_TRUE(server.PeerClosed());
    EXPECT_TRUE(server.Accept());
    EXPECT_NE(device.m_frame.m_tcpClient.ConnectionId(), first);
    EXPECT_TRUE(device.m_frame.m_tcpClient.IsConnected());
}

TEST(DeviceConnection, ConnectionThatCannotWorkIsRefusedWithAMessageBeforeAnyLookUp)
{
    CLoopbackServer server;
    // Each row must be refused before any connection attempt: no prompt but the message,
    // ConnectionId still 0 and nothing accepted within 100 ms. The URL holds U+0430, a character
    // that does not fit in one byte.
    const struct
    {
        const char* what;
        int port;
        int transport;
        const wchar_t* url;
        std::wstring message;
    } cases[] = {
        // Wrapped to 16 bits this port is the server's.
        {"port above 65535", server.Port() + 65536, TRANSPORT_TCP, L"",
         L"IP Port " + std::to_wstring(server.Port() + 65536) +
             L" cannot be used: a port is a number from 1 to 65535."},
        {"port 0", 0, TRANSPORT_TCP, L"", L"IP Port 0 cannot be used: a port is a number from 1 to 65535."},
        {"URL host beyond one byte", server.Port(), TRANSPORT_HTTP, L"dev\u0430ce/status", HTTP_TEXT_NOT_ONE_BYTE},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        // The fixture needs numeric port text; the row's port is put in afterwards.
        CDeviceFixture device(server.PortText(), TERM_NONE);
        device.m_settings.m_port = row.port;
        device.m_settings.m_transport = row.transport;
        device.m_settings.m_url = row.url;
        EXPECT_FALSE(device.Connect());
        EXPECT_EQ(device.m_prompt.m_messages, std::vector<std::wstring>{row.message});
        EXPECT_FALSE(device.m_frame.m_tcpClient.IsConnected());
        EXPECT_EQ(device.m_frame.m_tcpClient.ConnectionId(), 0u);
        EXPECT_FALSE(server.Accept(std::chrono::milliseconds(100)));
    }
}

TEST(DeviceConnection, ApplyConnectionSettingsPassesAddressUrlTransportAndPort)
{
    // No connection is opened: Apply only hands the values to the client.
    CFrameConnection frame;
    CConnectionSettings settings;
    settings.m_ipFields = {192, 168, 0, 223};
    settings.m_url = L"device.local:80";
    settings.m_transport = 1;
    settings.m_port = 70000;
    settings.m_bReconnect = true;

    CHaiSession session;
    EXPECT_TRUE(ApplyConnectionSettings(&frame, settings, session));
    // The address fields become dotted decimal text for the settings.
    EXPECT_EQ(settings.m_ipAddress, L"192.168.0.223");
    EXPECT_FALSE(settings.m_bReconnect);
    // The client gets each field in hex: 192 is 0xc0, 168 is 0xa8, 0 is 0x0 and 223 is 0xdf.
    EXPECT_EQ(frame.m_tcpClient.m_host, "0xc0.0xa8.0x0.0xdf");
    EXPECT_EQ(frame.m_tcpClient.m_url, L"device.local:80");
    EXPECT_EQ(frame.m_tcpClient.m_bUseUrl, 1);
    // Apply keeps the low 16 bits: 70000 − 65536 = 4464. Connect, by contrast, refuses such a
    // port.
    EXPECT_EQ(frame.m_tcpClient.m_port, 4464);
}

TEST(DeviceConnection, EveryOperationNeedsAFrame)
{
    CConnectionSettings settings;
    settings.m_bReconnect = true;
    CHaiSession session;
    // With no frame every call fails and changes neither the settings nor the session.
    EXPECT_FALSE(ApplyConnectionSettings(nullptr, settings, session));
    EXPECT_FALSE(ConnectDevice(nullptr, settings, session));
    EXPECT_FALSE(SendHaiPacket(nullptr, session, HAI_APP_MESSAGE, nullptr, 0));
    EXPECT_FALSE(DisconnectDevice(nullptr, settings, session));
    EXPECT_TRUE(settings.m_bReconnect);
    EXPECT_EQ(session.m_sequence, 0);
}

TEST(DeviceConnection, UnansweredSessionEndStillClosesTheConnection)
{
    // The controller never answers the session end, so the client must give up on its own.
    CFakeHaiController controller(DEFAULT_KEY, CFakeHaiController::Behaviour::IgnoresTerminate);
    CDeviceFixture device(controller.PortText(), TERM_HAI_AES);
    ASSERT_TRUE(device.Connect());
    device.m_frame.m_bTelnetReady = true;
    // Makes the wait for the missing answer short.
    device.ShortenPolls();

    // Disconnect still succeeds and clears the frame's flags though the session end went
    // unanswered.
    EXPECT_TRUE(device.Disconnect());
    EXPECT_FALSE(device.m_frame.m_tcpClient.IsConnected());
    EXPECT_FALSE(device.m_frame.m_bCollectReply);
    EXPECT_EQ(device.m_frame.m_replyLength, 0);
    EXPECT_FALSE(device.m_frame.m_bTelnetReady);
    controller.Finish();
    // Handshake pair plus the session end, its type in byte 2.
    ASSERT_EQ(controller.m_packets.size(), 3u);
    EXPECT_EQ(controller.m_packets[2][2], HAI_SESSION_TERMINATE);
    EXPECT_TRUE(controller.m_bClosedByClient);
    // The handshake's answers were collected, never shown.
    EXPECT_TRUE(device.m_terminal.m_bytes.empty());
}

TEST(DeviceConnection, TelnetWaitAnswersTheOfferBeforeConnectReturns)
{
    CLoopbackServer server;
    CDeviceFixture device(server.PortText(), TERM_NONE);
    device.m_settings.m_telnet = L"1";
    // The setting that turns Telnet filtering and answers on.
    device.m_frame.SetTelnetSetting([] { return true; });
    const Bytes answers = {0xFF, 0xFC, 0x18, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x03};
    // Connect blocks until option 3 is settled, so the peer must run on another thread; it sends
    // two offers and the data byte 0x3E, then reads the 9 answer bytes.
    auto peer = std::async(std::launch::async, [&] {
        if (!server.Accept() || !server.Send({0xFF, 0xFD, 0x18, 0xFF, 0xFB, 0x03, 0x3E}))
            return Bytes{};
        return server.Receive(answers.size());
    });

    // Connect returns only after all answers went out, so peer.get() finds them already sent.
    ASSERT_TRUE(device.Connect());
    EXPECT_TRUE(device.m_frame.m_bTelnetReady);
    EXPECT_EQ(peer.get(), answers);
    // Negotiation bytes are filtered out; only the data byte reaches the terminal.
    EXPECT_EQ(device.m_terminal.m_bytes, Bytes{0x3E});
}

TEST(DeviceConnection, DeviceThatNeverNegotiatesIsUsedAllTheSame)
{
    CLoopbackServer server;
    CDeviceFixture device(server.PortText(), TERM_NONE);
    device.m_settings.m_telnet = L"1";
    device.m_frame.SetTelnetSetting([] { return true; });
    device.ShortenPolls();
    // Set beforehand to prove Connect clears it when no offer came.
    device.m_frame.m_bTelnetReady = true;

    // A peer that never negotiates is still used: the wait times out and the connection stays.
    EXPECT_TRUE(device.Connect());
    EXPECT_FALSE(device.m_frame.m_bTelnetReady);
    EXPECT_TRUE(device.m_frame.m_tcpClient.IsConnected());
    EXPECT_TRUE(server.Accept());
}

TEST(DeviceConnection, HaiDisconnectWithoutAConnectionFails)
{
    // Nothing listens on port 1 here and Connect is never called.
    CDeviceFixture device(L"1", TERM_HAI_AES);
    // With no connection the session end cannot be sent, so Disconnect reports failure.
    EXPECT_FALSE(device.Disconnect());
    EXPECT_FALSE(device.m_frame.m_bCollectReply);
}
TEST(DeviceConnection, EndingTheSessionWipesItsKeys)
{
    {
        SCOPED_TRACE("disconnect");
        CFakeHaiController controller(DEFAULT_KEY, CFakeHaiController::Behaviour::Answer);
        CDeviceFixture device(controller.PortText(), TERM_HAI_AES);
        ASSERT_TRUE(device.Connect());
        ASSERT_FALSE(Wiped(device.m_session));
        // The session end is built from the sequence as it stands after the handshake.
        const std::uint16_t sequence = device.m_session.m_sequence;
        EXPECT_TRUE(device.Disconnect());
        EXPECT_TRUE(Wiped(device.m_session));
        EXPECT_EQ(device.m_session.m_sequence, sequence + 1); // the sequence runs on
        controller.Finish();
    }
    {
        SCOPED_TRACE("failed handshake");
        CFakeHaiController controller(DEFAULT_KEY, CFakeHaiController::Behaviour::WrongSecureAck);
        CDeviceFixture device(controller.PortText(), TERM_HAI_AES);
        EXPECT_FALSE(device.Connect());
        EXPECT_TRUE(Wiped(device.m_session));
        controller.Finish();
    }
    {
        SCOPED_TRACE("session end not sent");
        CDeviceFixture device(L"1", TERM_HAI_AES);
        // Keys and an ID are put in by hand, with no connection, to show that a failed Disconnect
        // wipes them as well.
        device.m_session.SetPrivateKey(L"7AFAF7A1FF6EE369", L"7AFAF7A1FF6EE369");
        // Five given bytes; the rest of the ID is zero-initialised.
        const unsigned char id[HAI_SESSION_ID_SIZE] = {1, 2, 3, 4, 5};
        device.m_session.SetSessionId(id);
        EXPECT_FALSE(device.Disconnect());
        EXPECT_TRUE(Wiped(device.m_session));
    }
}
TEST(DeviceConnection, ADeadConnectionWipesTheSessionKeysWithoutASessionEnd)
{
    using Behaviour = CFakeHaiController::Behaviour;
    // Each row lets the connection die a different way; built is how many packets the noticing
    // call itself numbered, so the expected sequence excludes any session end.
    const struct
    {
        const char* what;
        Behaviour behaviour;
        // Packets that noticing the close builds itself.
        int built;
        std::function<void(CDeviceFixture&)> notice;
    } cases[] = {
        {"the controller closes and the closed notification is handled", Behaviour::ClosesAfterHandshake, 0,
         [](CDeviceFixture& device) {
             // Handling the queued notifications delivers the close to the frame.
             EXPECT_TRUE(device.m_events.PumpUntil(device.m_frame,
                                                   [&] { return !device.m_frame.m_tcpClient.IsConnected(); }));
         }},
        {"Test Function's packet cannot be sent", Behaviour::ResetsAfterHandshake, 1,
         [](CDeviceFixture& device) {
             const unsigned char command[] = {0x5A, 0x03, 0x12, 0x01};
             // The packet is built and numbered before the send fails, hence built is 1.
             EXPECT_FALSE(SendHaiPacket(&device.m_frame, device.m_session, HAI_APP_MESSAGE, command, 4));
         }},
        {"the Control Terminal's byte cannot be sent", Behaviour::ResetsAfterHandshake, 0,
         [](CDeviceFixture& device) {
             const unsigned char enter = 0x0D;
             // A raw byte is sent without a HAI packet, so no sequence number is used.
             EXPECT_FALSE(device.m_frame.SendBytes(&enter, 1));
         }},
        {"a Telnet answer cannot be sent", Behaviour::ResetsAfterHandshake, 0,
         [](CDeviceFixture& device) {
             device.m_frame.SetTelnetSetting([] { return true; });
             const Bytes offer = {0xFF, 0xFB, 0x01};
             device.m_frame.m_tcpClient.WriteRing(offer.data(), static_cast<int>(offer.size()));
             // The offer makes the frame answer, and that answer is the failing send.
             device.m_frame.OnTcpReceived();
         }},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        CFakeHaiController controller(DEFAULT_KEY, row.behaviour);
        CDeviceFixture device(controller.PortText(), TERM_HAI_AES);
        ASSERT_TRUE(device.Connect());
        ASSERT_FALSE(Wiped(device.m_session));
        controller.Finish();
        // Draining the queue up to the closed event without handing it to the frame leaves the
        // client believing it is connected, so the failure must come from the send itself.
        if (row.behaviour == Behaviour::ResetsAfterHandshake)
        {
            // The reset has reached the client; its closed notification stays unhandled.
            CTcpEvent event;
            do
                ASSERT_TRUE(device.m_events.Next(event));
            while (!event.m_closed);
            ASSERT_TRUE(device.m_frame.m_tcpClient.IsConnected());
        }
        const int sequence = device.m_session.m_sequence;

        row.notice(device);
        EXPECT_FALSE(device.m_frame.m_tcpClient.IsConnected());
        EXPECT_TRUE(Wiped(device.m_session));
        EXPECT_FALSE(IsSecureSessionOpen(device.m_frame, device.m_session));
        // The sequence grew only by the row's own packet; no session end was built on the dead
        // connection.
        EXPECT_EQ(device.m_session.m_sequence, sequence + row.built) << "a session end was built";
    }
}

TEST(DeviceConnection, AnAddressIsFourNumbersFrom0To255)
{
    // Accepts exactly four dot-separated decimal fields of one to three digits, each 0 to 255;
    // signs, spaces, hex prefixes, empty fields and trailing text all fail.
    const struct
    {
        const wchar_t* text;
        bool valid;
        std::array<int, 4> fields;
    } cases[] = {
        {L"192.168.0.223", true, {192, 168, 0, 223}},
        {L"0.0.0.0", true, {0, 0, 0, 0}},
        {L"255.255.255.255", true, {255, 255, 255, 255}},
        {L"010.001.000.009", true, {10, 1, 0, 9}}, // leading zeros are decimal
        {L"abc", false, {}},
        {L"", false, {}},
        {L"1.2.3", false, {}},
        {L"1.2.3.4.5", false, {}},
        {L"256.1.1.1", false, {}},
        {L"1.2.3.4x", false, {}},
        {L" 1.2.3.4", false, {}},
        {L"-1.2.3.4", false, {}},
        {L"1..3.4", false, {}},
        {L"0001.2.3.4", false, {}},
        {L"0x7f.0.0.1", false, {}},
    };
    for (const auto& c : cases)
    {
        // Sevens show that a failed parse leaves the caller's fields alone.
        const std::array<int, 4> untouched = {7, 7, 7, 7};
        std::array<int, 4> fields = untouched;
        EXPECT_EQ(ParseIpAddress(c.text, fields), c.valid) << c.text;
        EXPECT_EQ(fields, c.valid ? c.fields : untouched) << c.text;
    }
    // A port is valid from 1 to 65535.
    for (const int port : {1, 23, 65535})
        EXPECT_TRUE(IsValidPort(port)) << port;
    for (const int port : {0, -1, 65536, 70000})
        EXPECT_FALSE(IsValidPort(port)) << port;
}
} // namespace
