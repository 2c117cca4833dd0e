/*
 * Tests the receive path of CFrameConnection: bytes in the client's ring are drained by
 * OnTcpReceived or ReadReply, Telnet negotiation is filtered and answered when the Telnet setting
 * returns true, and the remainder goes to the terminal sink or, while m_bCollectReply is set, to
 * the reply buffer. Ring-only tests need no socket; others use a loopback server, and one reaches
 * a real telnetd started through socat. A held-back closed notification shows how a failed answer
 * closes the connection.
 */
#include "comm/FrameConnection.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingPrompt.h"
#include "tests/support/RecordingTerminal.h"
#include "tests/support/SpawnedProcess.h"
#include "tests/support/TcpEventQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// A frame connection whose ring the test fills by hand.
struct CDrainFixture
{
    // No connection is opened; the Telnet setting is fixed for the fixture's life.
    explicit CDrainFixture(bool telnet)
    {
        m_frame.SetTerminalSink(&m_terminal);
        m_frame.SetTelnetSetting([telnet] { return telnet; });
    }
    // Fills the ring and drains it as a received notification would.
    void Receive(const Bytes& bytes)
    {
        m_frame.m_tcpClient.WriteRing(bytes.data(), static_cast<int>(bytes.size()));
        m_frame.OnTcpReceived();
    }
    CRecordingTerminal m_terminal;
    CFrameConnection m_frame;
};

struct CDrainCase
{
    const char* name;
    bool telnet;
    Bytes received;
    Bytes terminal;
};

class FrameConnectionDrain : public testing::TestWithParam<CDrainCase>
{
};

TEST_P(FrameConnectionDrain, HandsTheFilteredBytesToTheTerminal)
{
    const CDrainCase& row = GetParam();
    CDrainFixture fixture(row.telnet);
    fixture.Receive(row.received);
    EXPECT_EQ(fixture.m_terminal.m_bytes, row.terminal);
    // Collection is off, so nothing lands in the reply buffer.
    EXPECT_EQ(fixture.m_frame.m_replyLength, 0);
}

// Rows pair received bytes with what the terminal must get; a doubled 0xFF passes through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Chunks, FrameConnectionDrain,
    testing::Values(
        // Offer of option 3: the negotiation bytes never reach the terminal.
        CDrainCase{"WillSuppressGoAhead", true, {0xFF, 0xFB, 0x03}, {}},
        CDrainCase{"WillEchoThenData", true, {0xFF, 0xFB, 0x01, 0x41, 0x42}, {0x41, 0x42}},
        CDrainCase{"DoTerminalType", true, {0xFF, 0xFD, 0x18, 0x0D, 0x0A}, {0x0D, 0x0A}},
        CDrainCase{"NulRemovedWithTelnet", true, {0x41, 0x00, 0x42}, {0x41, 0x42}},
        CDrainCase{"NulKeptWithoutTelnet", false, {0x41, 0x00, 0x42}, {0x41, 0x00, 0x42}},
        CDrainCase{"CommandsKeptWithoutTelnet", false, {0xFF, 0xFB, 0x03}, {0xFF, 0xFB, 0x03}},
        // Chunks of one or two bytes are not filtered.
        CDrainCase{"TwoByteChunkUnfiltered", true, {0xFF, 0xFB}, {0xFF, 0xFB}},
        CDrainCase{"TwoByteChunkKeepsNul", true, {0x41, 0x00}, {0x41, 0x00}},
        CDrainCase{"DoubledIac", true, {0xFF, 0xFF, 0x41}, {0xFF, 0xFF, 0x41}}),
    [](const testing::TestParamInfo<CDrainCase>& info) { return std::string(info.param.name); });

TEST(FrameConnection, WillSuppressGoAheadSetsTelnetReadyWithoutAConnection)
{
    CDrainFixture fixture(true);
    // The answer has no connection to go to, yet the offer still marks Telnet ready.
    fixture.Receive({0xFF, 0xFB, 0x03});
    EXPECT_TRUE(fixture.m_frame.m_bTelnetReady);
    EXPECT_FALSE(fixture.m_frame.m_tcpClient.IsConnected());
}

TEST(FrameConnection, CollectedRepliesStopAtTheBufferSize)
{
    CDrainFixture fixture(false);
    CFrameConnection& frame = fixture.m_frame;
    frame.m_bCollectReply = true;
    // Eight chunks of 1000 bytes fill 8000 of the buffer.
    for (int i = 0; i < 8; ++i)
        fixture.Receive(Bytes(1000, static_cast<unsigned char>(i)));
    EXPECT_EQ(frame.m_replyLength, 8000);

    // 192 of 500 fit; the rest is dropped.
    fixture.Receive(Bytes(500, 0xEE));
    // REPLY_BUFFER_SIZE is 8192 here: 8192 − 8000 = 192 bytes of the 500 fit, from index 8000 to
    // 8191.
    EXPECT_EQ(frame.m_replyLength, REPLY_BUFFER_SIZE);
    EXPECT_EQ(frame.m_replyBuffer[7999], 7);
    EXPECT_EQ(frame.m_replyBuffer[8000], 0xEE);
    EXPECT_EQ(frame.m_replyBuffer[8191], 0xEE);
    fixture.Receive(Bytes(10, 0x11));
    EXPECT_EQ(frame.m_replyLength, REPLY_BUFFER_SIZE);
    // While collecting, nothing goes to the terminal.
    EXPECT_TRUE(fixture.m_terminal.m_bytes.empty());
}

TEST(FrameConnection, ReadReplyTakesOnlyWhatIsCollected)
{
    CDrainFixture fixture(false);
    CFrameConnection& frame = fixture.m_frame;
    frame.m_bCollectReply = true;
    Bytes twenty(20);
    for (int i = 0; i < 20; ++i)
        twenty[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);

    unsigned char reply[32] = {};
    fixture.Receive(Bytes(twenty.begin(), twenty.begin() + 10));
    // Asking for 11 with 10 collected returns 0 and keeps the 10.
    EXPECT_EQ(frame.ReadReply(reply, 11), 0);
    EXPECT_EQ(frame.m_replyLength, 10);

    // ReadReply drains the ring itself before it looks.
    frame.m_tcpClient.WriteRing(twenty.data() + 10, 10);
    EXPECT_EQ(frame.ReadReply(reply, 11), 11);
    EXPECT_EQ(Bytes(reply, reply + 11), Bytes(twenty.begin(), twenty.begin() + 11));
    // The 9 bytes left over are moved to the front, so index 0 now holds byte 11.
    EXPECT_EQ(frame.m_replyLength, 9);
    EXPECT_EQ(frame.m_replyBuffer[0], 11);

    // A null target reads nothing and keeps the bytes, as the next call shows.
    EXPECT_EQ(frame.ReadReply(nullptr, 1), 0);
    // A length of 0 takes everything collected, here the 9 remaining bytes.
    EXPECT_EQ(frame.ReadReply(reply, 0), 9);
    EXPECT_EQ(reply[8], 19);
    EXPECT_EQ(frame.ReadReply(reply, 0), 0);
}

TEST(FrameConnection, WaitTelnetReadyGivesUpWhenOption3IsNeverOffered)
{
    CDrainFixture fixture(true);
    fixture.m_frame.m_pollInterval = std::chrono::milliseconds(1);
    // With 1 ms polls and no offer, both waits give up and return false.
    EXPECT_FALSE(fixture.m_frame.WaitTelnetReady(15));
    EXPECT_FALSE(fixture.m_frame.WaitTelnetReady(0));
    fixture.m_frame.m_tcpClient.WriteRing(Bytes{0xFF, 0xFB, 0x03}.data(), 3);
    // The wait drains the ring itself, so an offer already there makes it true at once.
    EXPECT_TRUE(fixture.m_frame.WaitTelnetReady(1));
}

TEST(FrameConnection, TelnetAnswersGoToThePeer)
{
    CLoopbackServer server;
    CTcpEventQueue events;
    CRecordingTerminal terminal;
    CFrameConnection frame;
    frame.m_tcpClient.SetNotify(&events);
    frame.m_tcpClient.m_host = "0x7f.0x0.0x0.0x1";
    frame.SetClientPort(server.PortText());
    frame.SetTerminalSink(&terminal);
    frame.SetTelnetSetting([] { return true; });
    ASSERT_TRUE(frame.m_tcpClient.Connect());
    ASSERT_TRUE(server.Accept());

    ASSERT_TRUE(server.Send({0xFF, 0xFD, 0x18, 0xFF, 0xFB, 0x01, 0xFF, 0xFB, 0x03, 0x41}));
    EXPECT_TRUE(events.PumpUntil(frame, [&] { return frame.m_bTelnetReady; }));
    // Terminal type is refused, echo and option 3 are accepted, and option 3 is offered back: four
    // answers, 12 bytes.
    const Bytes answers = {0xFF, 0xFC, 0x18, 0xFF, 0xFD, 0x01, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x03};
    EXPECT_EQ(server.Receive(answers.size()), answers);
    EXPECT_EQ(terminal.m_bytes, Bytes{0x41});

    // The device accepts our WILL 3 in a later chunk: only its other DO is refused.
    ASSERT_TRUE(server.Send({0xFF, 0xFD, 0x03, 0xFF, 0xFD, 0x01, 0x42}));
    // Waits for 0x42, the second data byte, so the whole chunk has been handled.
    EXPECT_TRUE(events.PumpUntil(frame, [&] { return terminal.m_bytes.size() == 2; }));
    EXPECT_EQ(server.Receive(3), (Bytes{0xFF, 0xFC, 0x01}));

    EXPECT_TRUE(frame.CloseConnection());
    // Closing resets the Telnet state for the next connection.
    EXPECT_FALSE(frame.m_bTelnetReady);
    EXPECT_TRUE(server.PeerClosed());
}

TEST(FrameConnection, FailedTelnetAnswerClosesTheConnectionAndTheChunkGoesOn)
{
    CLoopbackServer server;
    CTcpEventQueue events;
    CRecordingTerminal terminal;
    CFrameConnection frame;
    frame.m_tcpClient.SetNotify(&events);
    frame.m_tcpClient.m_host = "0x7f.0x0.0x0.0x1";
    frame.SetClientPort(server.PortText());
    frame.SetTerminalSink(&terminal);
    frame.SetTelnetSetting([] { return true; });
    ASSERT_TRUE(frame.m_tcpClient.Connect());
    ASSERT_TRUE(server.Accept());

    // The peer is gone, and the closed notification not yet handled.
    server.ResetPeer();
    CTcpEvent event;
    ASSERT_TRUE(events.Next(event));
    ASSERT_TRUE(event.m_closed);
    ASSERT_TRUE(frame.m_tcpClient.IsConnected());

    const Bytes chunk = {0xFF, 0xFB, 0x03, 0x41, 0x42};
    frame.m_tcpClient.WriteRing(chunk.data(), static_cast<int>(chunk.size()));
    frame.OnTcpReceived();
    // Sending the answer failed, so the client closed itself and kept −1 as its last result.
    EXPECT_FALSE(frame.m_tcpClient.IsConnected());
    EXPECT_EQ(frame.m_tcpClient.m_lastResult, -1);
    // Option 3 counts as answered all the same.
    EXPECT_TRUE(frame.m_bTelnetReady);
    EXPECT_EQ(terminal.m_bytes, (Bytes{0x41, 0x42}));
}

// A free port on 127.0.0.1 at the time of asking.
std::uint16_t FreePort()
{
    CLoopbackServer probe;
    return probe.Port();
}

// True when a connection to the loopback port succeeds; the probe socket is closed either way.
bool Accepts(std::uint16_t port)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

TEST(FrameConnection, TelnetSessionReachesTheLoginPromptOfGnuTelnetd)
{
    const char* const socat = "/usr/bin/socat";
    const char* const telnetd = "/usr/sbin/telnetd";
    if (::access(socat, X_OK) != 0 || ::access(telnetd, X_OK) != 0)
        GTEST_SKIP() << "socat and inetutils-telnetd are not installed (scripts/deps.sh test installs them)";
    if (::geteuid() != 0)
        GTEST_SKIP() << "telnetd starts /bin/login, which prompts only when run as root";

    const std::uint16_t port = FreePort();
    CSpawnedProcess server({socat, "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork",
                            std::string("EXEC:") + telnetd + " -h"});
    ASSERT_TRUE(server.Started());
    bool listening = false;
    // Up to 100 tries 50 ms apart, about 5 s, for socat to start listening.
    for (int i = 0; i < 100 && !listening; ++i)
    {
        listening = Accepts(port);
        if (!listening)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(listening) << "socat did not listen on port " << port;

    CRecordingPrompt prompt;
    CTcpEventQueue events;
    CRecordingTerminal terminal;
    CFrameConnection frame;
    frame.m_tcpClient.SetNotify(&events);
    frame.m_tcpClient.m_host = "0x7f.0x0.0x0.0x1";
    frame.SetClientPort(std::to_wstring(port));
    frame.SetTerminalSink(&terminal);
    frame.SetTelnetSetting([] { return true; });
    ASSERT_TRUE(frame.m_tcpClient.Connect());

    // As ConnectDevice waits; on a slow machine the pump below takes over the negotiation.
    frame.WaitTelnetReady(15);
    const std::string login = "login: ";
    // Handles notifications for up to 10 s until the terminal has received the login prompt.
    const bool prompted = events.PumpUntil(
        frame,
        [&] {
            return std::search(terminal.m_bytes.begin(), terminal.m_bytes.end(), login.begin(), login.end())
                != terminal.m_bytes.end();
        },
        std::chrono::seconds(10));
    EXPECT_TRUE(prompted) << "terminal got: " << std::string(terminal.m_bytes.begin(), terminal.m_bytes.end());
    EXPECT_TRUE(frame.m_bTelnetReady);
    frame.CloseConnection();
    // No message was shown on the way to the prompt.
    EXPECT_TRUE(prompt.m_messages.empty());
}
} // namespace
