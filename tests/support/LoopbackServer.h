#pragma once

// A TCP server on 127.0.0.1 for the connection tests: listens on a free port,
// accepts one peer at a time and moves bytes with bounded waits, all on the
// calling thread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class CLoopbackServer
{
public:
    CLoopbackServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~CLoopbackServer()
    {
        ClosePeer();
        ::close(m_listener);
    }
    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;

    std::uint16_t Port() const { return m_port; }
    std::wstring PortText() const { return std::to_wstring(m_port); }

    // Accepts the next peer (closing the one before); false on time-out.
    bool Accept(std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        if (!WaitReadable(m_listener, timeout))
            return false;
        ClosePeer();
        m_peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        return m_peer >= 0;
    }

    // Up to count bytes; fewer when the peer closes or the time runs out.
    std::vector<unsigned char> Receive(std::size_t count,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        std::vector<unsigned char> bytes;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (bytes.size() < count)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !WaitReadable(m_peer, left))
                break;
            unsigned char buffer[65536];
            const std::size_t want = std::min(sizeof buffer, count - bytes.size());
            const ssize_t got = ::recv(m_peer, buffer, want, 0);
            if (got <= 0)
                break;
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }

    // True when the peer closed its side within timeout (no data pending).
    bool PeerClosed(std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        if (!WaitReadable(m_peer, timeout))
            return false;
        unsigned char byte;
        return ::recv(m_peer, &byte, 1, 0) == 0;
    }

    bool Send(const std::vector<unsigned char>& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t result = ::send(m_peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (result <= 0)
                return false;
            sent += static_cast<std::size_t>(result);
        }
        return true;
    }

    void ClosePeer()
    {
        if (m_peer >= 0)
            ::close(m_peer);
        m_peer = -1;
    }

    // Closes the peer with a reset instead of an orderly close.
    void ResetPeer()
    {
        if (m_peer < 0)
            return;
        const linger hard{1, 0};
        ::setsockopt(m_peer, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ClosePeer();
    }

private:
    static bool WaitReadable(int socket, std::chrono::milliseconds timeout)
    {
        if (socket < 0)
            return false;
        pollfd waitFor{socket, POLLIN, 0};
        return ::poll(&waitFor, 1, static_cast<int>(timeout.count())) > 0;
    }

    int m_listener = -1;
    int m_peer = -1;
    std::uint16_t m_port = 0;
};
