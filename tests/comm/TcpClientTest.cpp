#include "comm/FrameConnection.h"
#include "comm/TcpClient.h"

#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingPrompt.h"
#include "tests/support/TcpEventQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <numeric>
#include <thread>

namespace
{
const char* const LOOPBACK_HOST = "0x7f.0x0.0x0.0x1";

// A frame connection pointed at server, with its notifications queued.
struct CConnectedFrame
{
    explicit CConnectedFrame(CLoopbackServer& server)
    {
        m_frame.m_tcpClient.SetNotify(&m_events);
        m_frame.m_tcpClient.m_host = LOOPBACK_HOST;
        m_frame.SetClientPort(server.PortText());
    }
    CTcpEventQueue m_events;
    CFrameConnection m_frame;
};

std::vector<unsigned char> Sequence(std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return bytes;
}

std::vector<unsigned char> Drain(CTcpClient& client)
{
    unsigned char buffer[TCP_RING_SIZE];
    const int count = client.ReadRing(buffer);
    return std::vector<unsigned char>(buffer, buffer + count);
}
} // namespace

TEST(TcpClient, BytesTravelExactlyBothWays)
{
    CLoopbackServer server;
    CConnectedFrame link(server);
    CTcpClient& client = link.m_frame.m_tcpClient;
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(server.Accept());
    EXPECT_TRUE(client.IsConnected());

    // Larger than the socket buffers, so the send has to go on after short writes.
    const std::vector<unsigned char> outgoing = Sequence(4 * 1024 * 1024);
    auto received = std::async(std::launch::async, [&] { return server.Receive(outgoing.size()); });
    EXPECT_TRUE(link.m_frame.SendBytes(outgoing.data(), static_cast<int>(outgoing.size())));
    EXPECT_EQ(client.m_lastResult, static_cast<int>(outgoing.size()));
    EXPECT_TRUE(received.get() == outgoing);

    const std::vector<unsigned char> incoming = {0x00, 0xFF, 0x41, 0x0D, 0x0A, 0x80};
    ASSERT_TRUE(server.Send(incoming));
    int notified = 0;
    CTcpEvent event;
    while (notified < static_cast<int>(incoming.size()) && link.m_events.Next(event))
    {
        EXPECT_FALSE(event.m_closed);
        EXPECT_EQ(event.m_connection, client.ConnectionId());
        notified += event.m_count;
    }
    EXPECT_EQ(notified, static_cast<int>(incoming.size()));
    EXPECT_EQ(Drain(client), incoming);
    EXPECT_TRUE(Drain(client).empty());
}

TEST(TcpClient, PeerCloseNotifiesAndTheNextSendFails)
{
    CLoopbackServer server;
    CConnectedFrame link(server);
    CFrameConnection& frame = link.m_frame;
    ASSERT_TRUE(frame.m_tcpClient.Connect());
    ASSERT_TRUE(server.Accept());
    frame.m_bTelnetReady = true;

    server.ClosePeer();
    CTcpEvent event;
    ASSERT_TRUE(link.m_events.Next(event));
    EXPECT_TRUE(event.m_closed);
    EXPECT_EQ(event.m_connection, frame.m_tcpClient.ConnectionId());
    // Raw TCP: connected until the user-interface side handles the notification.
    EXPECT_TRUE(frame.m_tcpClient.IsConnected());
    CTcpEventQueue::Dispatch(frame, event);

    EXPECT_FALSE(frame.m_tcpClient.IsConnected());
    EXPECT_FALSE(frame.m_bTelnetReady);
    const unsigned char byte = 0x41;
    EXPECT_FALSE(frame.SendBytes(&byte, 1));
    EXPECT_EQ(frame.m_tcpClient.Close(), -1);
}

TEST(TcpClient, UrlPeerCloseEndsTheConnectionOnTheReceiveThread)
{
    CLoopbackServer server;
    CConnectedFrame link(server);
    CFrameConnection& frame = link.m_frame;
    frame.SetClientUrl(L"localhost", 1);
    ASSERT_TRUE(frame.m_tcpClient.Connect());
    ASSERT_TRUE(server.Accept());

    server.ClosePeer();
    CTcpEvent event;
    ASSERT_TRUE(link.m_events.Next(event));
    EXPECT_TRUE(event.m_closed);
    EXPECT_FALSE(frame.m_tcpClient.IsConnected());
    // The user-interface thread still releases the socket, once.
    CTcpEventQueue::Dispatch(frame, event);
    EXPECT_EQ(frame.m_tcpClient.Close(), -1);
}

TEST(TcpClient, PeerVanishingMidSendFailsTheSendWithoutKillingTheProcess)
{
    CLoopbackServer server;
    CConnectedFrame link(server);
    CFrameConnection& frame = link.m_frame;
    ASSERT_TRUE(frame.m_tcpClient.Connect());
    ASSERT_TRUE(server.Accept());
    server.ResetPeer();

    const std::vector<unsigned char> block(64 * 1024, 0x55);
    bool failed = false;
    for (int i = 0; i < 100 && !failed; ++i)
        failed = !frame.SendBytes(block.data(), static_cast<int>(block.size()));
    EXPECT_TRUE(failed);
    EXPECT_EQ(frame.m_tcpClient.m_lastResult, -1);
    EXPECT_FALSE(frame.m_tcpClient.IsConnected());
}

TEST(TcpClient, CloseReleasesTheSocketOnceWhenThreadsRace)
{
    CLoopbackServer server;
    CConnectedFrame link(server);
    CTcpClient& client = link.m_frame.m_tcpClient;
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_TRUE(client.Connect());
        ASSERT_TRUE(server.Accept());
        std::atomic<int> closed{0};
        std::vector<std::thread> closers;
        for (int i = 0; i < 4; ++i)
            closers.emplace_back([&] {
                if (client.Close() == 0)
                    ++closed;
            });
        for (auto& closer : closers)
            closer.join();
        EXPECT_EQ(closed.load(), 1);
        EXPECT_TRUE(server.PeerClosed());
    }
}

TEST(TcpClient, ClosedNotificationOfAnOldConnectionLeavesTheNewOneOpen)
{
    CLoopbackServer server;
    CConnectedFrame link(server);
    CFrameConnection& frame = link.m_frame;
    ASSERT_TRUE(frame.m_tcpClient.Connect());
    ASSERT_TRUE(server.Accept());
    const unsigned first = frame.m_tcpClient.ConnectionId();
    // Once a byte has come, the old thread sits in its receive loop.
    ASSERT_TRUE(server.Send({0x41}));
    CTcpEvent event;
    ASSERT_TRUE(link.m_events.Next(event));

    // Reconnect inside one handler: the old thread's notification is still queued.
    ASSERT_TRUE(frame.m_tcpClient.Connect());
    ASSERT_TRUE(server.Accept());
    EXPECT_NE(frame.m_tcpClient.ConnectionId(), first);
    frame.m_bTelnetReady = true;

    ASSERT_TRUE(link.m_events.Next(event));
    EXPECT_TRUE(event.m_closed);
    EXPECT_EQ(event.m_connection, first);
    CTcpEventQueue::Dispatch(frame, event);

    EXPECT_TRUE(frame.m_tcpClient.IsConnected());
    EXPECT_TRUE(frame.m_bTelnetReady);
    const std::vector<unsigned char> bytes = {1, 2, 3};
    EXPECT_TRUE(frame.SendBytes(bytes.data(), 3));
    EXPECT_EQ(server.Receive(3), bytes);
}

TEST(TcpClient, DestroyingAnOpenClientEndsItsReceiveThread)
{
    CLoopbackServer server;
    CTcpEventQueue events;
    {
        CTcpClient client;
        client.SetNotify(&events);
        client.m_host = LOOPBACK_HOST;
        client.SetPort(server.PortText());
        ASSERT_TRUE(client.Connect());
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(server.Send({0x41}));
        CTcpEvent event;
        ASSERT_TRUE(events.Next(event));
    }
    EXPECT_TRUE(server.PeerClosed());
}

TEST(TcpClient, ConnectFailuresShowTheirMessages)
{
    CLoopbackServer server;
    {
        CRecordingPrompt prompt;
        CTcpClient client;
        client.m_host = LOOPBACK_HOST;
        client.SetPort(server.PortText());
        EXPECT_FALSE(client.Connect()) << "no notify target";
        EXPECT_TRUE(prompt.m_messages.empty());
    }
    {
        // A port text without digits gives port 0, where nothing listens.
        CRecordingPrompt prompt;
        CConnectedFrame link(server);
        link.m_frame.SetClientPort(L"port");
        EXPECT_EQ(link.m_frame.m_tcpClient.m_port, 0);
        EXPECT_FALSE(link.m_frame.m_tcpClient.Connect());
        EXPECT_EQ(prompt.m_messages, std::vector<std::wstring>{L"connect failed!"});
        EXPECT_FALSE(link.m_frame.m_tcpClient.IsConnected());
    }
    {
        CRecordingPrompt prompt;
        CConnectedFrame link(server);
        link.m_frame.SetClientUrl(L":8080/index.html", 1);
        EXPECT_FALSE(link.m_frame.m_tcpClient.Connect());
        EXPECT_EQ(prompt.m_messages, std::vector<std::wstring>{L"Wrong URL."});
    }
}

TEST(TcpClient, UrlHostPartIsResolvedByNameAlone)
{
    CLoopbackServer server;
    for (const std::wstring url : {L"localhost:8080", L"localhost/status", L"localhost\\x", L"localhost"})
    {
        CRecordingPrompt prompt;
        CConnectedFrame link(server);
        link.m_frame.m_tcpClient.m_host = "0x0.0x0.0x0.0x0";
        link.m_frame.SetClientUrl(url, 2);
        EXPECT_TRUE(link.m_frame.m_tcpClient.Connect()) << std::string(url.begin(), url.end());
        EXPECT_TRUE(server.Accept());
        EXPECT_TRUE(prompt.m_messages.empty());
    }
    // An empty URL connects to the address of the IP control.
    CConnectedFrame link(server);
    link.m_frame.SetClientUrl(L"", 1);
    EXPECT_TRUE(link.m_frame.m_tcpClient.Connect());
    EXPECT_TRUE(server.Accept());
}

TEST(TcpClient, PortTextIsReadLikeAtoiAndWrapsToSixteenBits)
{
    const struct
    {
        const wchar_t* text;
        std::uint16_t port;
    } cases[] = {
        {L"23", 23},
        {L"70000", 4464}, // 70000 - 65536
        {L"", 0},
        {L"abc", 0},
        {L"  8080x", 8080}, // leading blanks skipped, reading stops at the x
        {L"-1", 65535},
        {L"65536", 0},
    };
    for (const auto& row : cases)
    {
        CTcpClient client;
        client.SetPort(row.text);
        EXPECT_EQ(client.m_port, row.port) << std::string(row.text, row.text + wcslen(row.text));
    }
}

TEST(TcpClientRing, FiveThousandUndrainedBytesLeaveTheLatest904)
{
    CTcpClient client;
    const std::vector<unsigned char> bytes = Sequence(5000);
    for (std::size_t at = 0; at < bytes.size(); at += TCP_RECEIVE_SIZE)
        client.WriteRing(bytes.data() + at, static_cast<int>(std::min<std::size_t>(TCP_RECEIVE_SIZE, bytes.size() - at)));
    EXPECT_EQ(Drain(client), std::vector<unsigned char>(bytes.begin() + 4096, bytes.end()));
}

TEST(TcpClientRing, WriteAt4000WrapsToTheStart)
{
    CTcpClient client;
    const std::vector<unsigned char> first = Sequence(4000);
    client.WriteRing(first.data(), 1000);
    client.WriteRing(first.data() + 1000, 3000);
    EXPECT_EQ(Drain(client), first);

    // 96 bytes to the end of the ring, 104 from its start.
    std::vector<unsigned char> second(200);
    std::iota(second.begin(), second.end(), 1);
    client.WriteRing(second.data(), 200);
    EXPECT_EQ(Drain(client), second);

    client.WriteRing(second.data(), 5);
    EXPECT_EQ(Drain(client), std::vector<unsigned char>(second.begin(), second.begin() + 5));
}

TEST(TcpClientRing, ExactlyFullRingReadsAsEmpty)
{
    CTcpClient client;
    const std::vector<unsigned char> bytes = Sequence(TCP_RING_SIZE);
    client.WriteRing(bytes.data(), TCP_RING_SIZE);
    EXPECT_TRUE(Drain(client).empty());
}

TEST(TcpClient, SendToAPeerThatStopsReadingFailsAtTheBoundAndCloses)
{
    CLoopbackServer server;
    CConnectedFrame link(server);
    CFrameConnection& frame = link.m_frame;
    frame.m_tcpClient.m_sendTimeout = std::chrono::milliseconds(200);
    ASSERT_TRUE(frame.m_tcpClient.Connect());
    ASSERT_TRUE(server.Accept());

    // Far more than both socket buffers hold while the server reads nothing.
    const std::vector<unsigned char> block(64 * 1024 * 1024, 0x55);
    auto sending = std::async(std::launch::async,
                              [&] { return frame.SendBytes(block.data(), static_cast<int>(block.size())); });
    if (sending.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the send did not give up";
        server.ResetPeer(); // lets the send end so that the test can
    }
    EXPECT_FALSE(sending.get());
    EXPECT_EQ(frame.m_tcpClient.m_lastResult, -1);
    EXPECT_FALSE(frame.m_tcpClient.IsConnected());
}
