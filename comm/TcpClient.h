#pragma once

// The one device connection of the main frame: a TCP socket to a host given by
// an IPv4 address or a name, a receive thread that copies what arrives into a
// 4096-byte ring and notifies through ITcpNotify, and the operations to open,
// send on and close the connection.
//
// Threads: every member function runs on the user-interface thread, except
// WriteRing and the ITcpNotify calls, which run on the receive thread. The ring
// has one writer (the receive thread, m_ringWrite) and one reader (ReadRing on
// the user-interface thread, m_ringRead); the writer publishes m_ringWrite only
// after the bytes are stored, the reader reads only up to the value it loaded.
//
// Closing: only the user-interface thread releases the socket. Close shuts the
// socket down, joins the receive thread, then closes the descriptor, once per
// connection: the descriptor is taken under a lock, so a second Close (or one
// racing with it) finds nothing to close. Each Connect gets a new ConnectionId,
// passed with every notification of its thread.

#include "comm/TcpNotify.h"

#include <netinet/in.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

constexpr int TCP_RING_SIZE = 4096;

// The host part of a URL text, the name a URL connection resolves: before the
// first ':', else before the first '\', else before the first '/', else the whole text.
std::wstring UrlHostPart(const std::wstring& url);
constexpr int TCP_RECEIVE_SIZE = 1024;

class CTcpClient
{
public:
    CTcpClient();
    // Closes an open connection and waits for its receive thread.
    ~CTcpClient();
    CTcpClient(const CTcpClient&) = delete;
    CTcpClient& operator=(const CTcpClient&) = delete;

    // Opens the connection to m_url (when m_bUseUrl is non-zero and m_url is not
    // empty) or to m_host, port m_port, and starts the receive thread. Closes an
    // open connection first. Failures show their message and return false; no
    // notify target gives false without a message. Connecting gives up after
    // ConnectTimeout.
    bool Connect();
    // The close sequence; always true.
    bool Disconnect();
    // The close sequence; the result of close(), or -1 when no socket was open.
    // On the receive thread (from a notify) it only shuts the socket down and
    // returns -1: the user-interface thread closes on the closed notification.
    int Close();

    // The decimal port text as atoi reads it, wrapped to 16 bits.
    void SetPort(const std::wstring& text);
    // Not owned; it must outlive every connection. May be null.
    void SetNotify(ITcpNotify* notify);

    // True while connected; the receive thread runs while it is set. It falls
    // when a close starts, and on the receive thread when a URL peer closes.
    bool IsConnected() const { return m_bConnected.load(); }
    // Number of the open (or last) connection; 0 before the first Connect.
    unsigned ConnectionId() const { return m_connectionId.load(); }

    // Sends every byte (MSG_NOSIGNAL), retrying short writes. Returns length,
    // or -1 on a socket error, when no socket is open, or when the peer has not
    // taken every byte within m_sendTimeout; kept in m_lastResult.
    int Send(const unsigned char* bytes, int length);

    // Moves the unread bytes of the ring to destination (room for
    // TCP_RING_SIZE bytes) and returns their number (at most 4095).
    int ReadRing(unsigned char* destination);
    // Receive thread: appends count (at most TCP_RING_SIZE) bytes at
    // m_ringWrite, overwriting the oldest unread bytes when the ring is full.
    void WriteRing(const unsigned char* bytes, int count);

    static constexpr std::chrono::seconds ConnectTimeout{20};
    static constexpr std::chrono::seconds SendTimeout{20};

    // The bound of one whole Send (tests shorten it).
    std::chrono::milliseconds m_sendTimeout{SendTimeout};

    // The host as "0x%x.0x%x.0x%x.0x%x", read with inet_addr.
    std::string m_host;
    // Host byte order.
    std::uint16_t m_port = 0;
    // Result of the last connect or send.
    int m_lastResult = 0;
    // Non-zero: connect to the host part of m_url by name (the TransportKind).
    int m_bUseUrl = 0;
    // The host name typed after "http://".
    std::wstring m_url;

private:
    bool StartReceiveThread(int socket, unsigned connection, bool useUrl);
    void ReceiveThreadProc(int socket, unsigned connection, bool useUrl);
    // Both on the receive thread.
    void NotifyReceived(unsigned connection, int count);
    void NotifyClosed(unsigned connection);

    int m_socket = -1;
    sockaddr_in m_address{};
    std::array<unsigned char, TCP_RECEIVE_SIZE> m_recvBuffer{};
    std::array<std::atomic<unsigned char>, TCP_RING_SIZE> m_ring;
    std::atomic<int> m_ringWrite{0};
    std::atomic<int> m_ringRead{0};
    std::atomic<bool> m_bConnected{false};
    std::atomic<ITcpNotify*> m_notify{nullptr};
    std::atomic<unsigned> m_connectionId{0};
    std::thread m_thread;
    std::mutex m_closeMutex;
};
