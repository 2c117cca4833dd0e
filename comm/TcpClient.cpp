/*
 * Implements the TCP connection of CTcpClient. Connect resolves the address, connects within
 * ConnectTimeout using a temporarily non-blocking socket, resets the ring and starts
 * ReceiveThreadProc. That thread copies each recv into the ring through WriteRing and reports it
 * through the notify target, and the user-interface thread drains the ring with ReadRing. Send
 * writes with per-call non-blocking sends bounded by m_sendTimeout. Close shuts the socket down,
 * joins the thread and closes the descriptor, with m_closeMutex guarding m_socket.
 */
#include "comm/TcpClient.h"

#include "platform/TextEncoding.h"
#include "platform/MessagePrompt.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace
{
// On a receive thread: the client it serves and the socket it reads.
thread_local const CTcpClient* t_receivingClient = nullptr;
thread_local int t_receivingSocket = -1;

bool SetNonBlocking(int socket, bool nonBlocking)
{
    // Reading the flags first keeps every other file status flag while only O_NONBLOCK changes.
    const int flags = ::fcntl(socket, F_GETFL, 0);
    if (flags < 0)
        return false;
    return ::fcntl(socket, F_SETFL, nonBlocking ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

// connect() bounded to timeout; 0 on success, -1 otherwise.
int ConnectWithin(int socket, const sockaddr_in& address, std::chrono::milliseconds timeout)
{
    // The socket is left non-blocking on every return; Connect switches it back after a success.
    if (!SetNonBlocking(socket, true))
        return -1;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return 0;
    if (errno != EINPROGRESS)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The remaining time is recomputed on each pass, so a poll cut short by EINTR resumes with
    // what is left, not with the full timeout.
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return -1;
        pollfd waitFor{socket, POLLOUT, 0};
        const int ready = ::poll(&waitFor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return -1;
        int error = 0;
        socklen_t length = sizeof error;
        // Writability only says the attempt has ended; SO_ERROR tells whether it ended in a
        // connection or in an error such as a refusal.
        if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return -1;
        return 0;
    }
}
} // namespace

std::wstring UrlHostPart(const std::wstring& url)
{
    // The separators are tried in this order, not by position: "a/b:c" gives "a/b" because ':' is
    // searched first, and "host:8080/x" gives "host".
    for (wchar_t separator : {L':', L'\\', L'/'})
    {
        const std::size_t at = url.find(separator);
        if (at != std::wstring::npos)
            return url.substr(0, at);
    }
    return url;
}

CTcpClient::CTcpClient()
{
    // Every ring byte is stored as 0 explicitly before any connection.
    for (auto& byte : m_ring)
        byte.store(0, std::memory_order_relaxed);
}

CTcpClient::~CTcpClient()
{
    Close();
}

bool CTcpClient::Connect()
{
    // Checked before Close, so a call without a notify target leaves an open connection alone.
    if (m_notify.load() == nullptr)
        return false;
    // Closing first joins any previous receive thread, so the ring indices reset below cannot race
    // with its writer.
    Close();

    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0)
    {
        ShowMessage(L"socket failed!");
        return false;
    }

    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (m_bUseUrl != 0 && !m_url.empty())
    {
        const std::string host = CStringToNarrow(UrlHostPart(m_url));
        if (host.empty())
        {
            ShowMessage(L"Wrong URL.");
            ::close(socket);
            return false;
        }
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        // Only the first IPv4 result is used; a failed lookup returns false without a message.
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        {
            ::close(socket);
            return false;
        }
        address.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
    }
    else
    {
        address.sin_addr.s_addr = ::inet_addr(m_host.c_str());
    }
    address.sin_port = htons(m_port);
    m_address = address;

    m_lastResult = ConnectWithin(socket, m_address, ConnectTimeout);
    if (m_lastResult != 0)
    {
        ShowMessage(L"connect failed!");
        ::close(socket);
        return false;
    }
    if (!SetNonBlocking(socket, false))
    {
        ShowMessage(L"Unable to set nonblocking mode");
        ::close(socket);
        return false;
    }

    // Resetting both indices empties the ring; no receive thread is running at this point.
    m_ringWrite.store(0);
    m_ringRead.store(0);
    {
        std::lock_guard<std::mutex> lock(m_closeMutex);
        m_socket = socket;
    }
    // fetch_add(1) + 1 gives the new number, 1 for the first connection, which matches
    // ConnectionId's 0 before any connection.
    return StartReceiveThread(socket, m_connectionId.fetch_add(1) + 1, m_bUseUrl != 0);
}

bool CTcpClient::StartReceiveThread(int socket, unsigned connection, bool useUrl)
{
    // Set before the thread starts so that its loop runs. If the thread cannot start, Close clears
    // the flag again and closes the socket; m_thread is then not joinable.
    m_bConnected.store(true);
    try
    {
        m_thread = std::thread(&CTcpClient::ReceiveThreadProc, this, socket, connection, useUrl);
    }
    catch (const std::system_error&)
    {
        // Without a receive thread the connection is of no use: report the failure.
        Close();
        return false;
    }
    return true;
}

bool CTcpClient::Disconnect()
{
    Close();
    return true;
}

int CTcpClient::Close()
{
    // A notify handler that calls Close arrives here. Returning early avoids both joining its own
    // thread and taking m_closeMutex, and the shutdown makes recv return so the loop ends.
    if (t_receivingClient == this)
    {
        // The thread cannot join itself; its descriptor stays open until the
        // user-interface thread has joined it, so shutting it down is safe.
        m_bConnected.store(false);
        ::shutdown(t_receivingSocket, SHUT_RDWR);
        return -1;
    }

    std::lock_guard<std::mutex> lock(m_closeMutex);
    m_bConnected.store(false);
    if (m_socket < 0)
        return -1;
    ::shutdown(m_socket, SHUT_RDWR);
    // shutdown wakes the recv the receive thread is blocked in, so this join returns. The
    // descriptor is closed only after the join, so its number cannot be reused while the thread
    // still reads it.
    if (m_thread.joinable())
        m_thread.join();
    const int result = ::close(m_socket);
    m_socket = -1;
    return result;
}

void CTcpClient::SetPort(const std::wstring& text)
{
    // atoi: leading white space, an optional sign, then decimal digits.
    const std::string narrow = CStringToNarrow(text);
    std::size_t at = 0;
    while (at < narrow.size() && (narrow[at] == ' ' || (narrow[at] >= '\t' && narrow[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < narrow.size() && (narrow[at] == '+' || narrow[at] == '-'))
        negative = narrow[at++] == '-';
    std::uint16_t value = 0;
    for (; at < narrow.size() && narrow[at] >= '0' && narrow[at] <= '9'; ++at)
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(narrow[at] - '0'));
    m_port = negative ? static_cast<std::uint16_t>(0u - value) : value;
}

void CTcpClient::SetNotify(ITcpNotify* notify)
{
    m_notify.store(notify);
}

int CTcpClient::Send(const unsigned char* bytes, int length)
{
    int socket;
    {
        std::lock_guard<std::mutex> lock(m_closeMutex);
        // The descriptor is copied under the lock and used outside it, so a send never holds the
        // lock while it waits.
        socket = m_socket;
    }
    // A zero length passes this check, sends nothing and returns 0.
    if (socket < 0 || length < 0 || (bytes == nullptr && length > 0))
    {
        m_lastResult = -1;
        return -1;
    }
    // The receive thread blocks in recv on the same socket, so the socket stays
    // blocking and each send here is non-blocking, waiting for room up to the bound.
    const auto deadline = std::chrono::steady_clock::now() + m_sendTimeout;
    int sent = 0;
    while (sent < length)
    {
        const ssize_t result = ::send(socket, bytes + sent, static_cast<std::size_t>(length - sent),
                                      MSG_NOSIGNAL | MSG_DONTWAIT);
        if (result >= 0)
        {
            sent += static_cast<int>(result);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            // Rounded up, so less than a millisecond left still waits one millisecond instead of
            // failing at once.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() > 0)
            {
                pollfd waitFor{socket, POLLOUT, 0};
                const int ready = ::poll(&waitFor, 1, static_cast<int>(left.count()));
                // A poll timeout, or a poll error other than EINTR, falls through to the failure
                // below.
                if (ready > 0 || (ready < 0 && errno == EINTR))
                    continue;
            }
        }
        m_lastResult = -1;
        return -1;
    }
    m_lastResult = sent;
    return sent;
}

int CTcpClient::ReadRing(unsigned char* destination)
{
    // The acquire load pairs with the release store in WriteRing, so every byte before the loaded
    // index is visible here.
    const int write = m_ringWrite.load(std::memory_order_acquire);
    int read = m_ringRead.load(std::memory_order_relaxed);
    if (read == write)
        return 0;
    int count = write - read;
    // With read 4090 and write 5 the count is 5 - 4090 + 4096 = 11: the bytes from 4090 through
    // the wrap to 4.
    if (count < 0)
        count += TCP_RING_SIZE;
    for (int i = 0; i < count; ++i)
    {
        destination[i] = m_ring[static_cast<std::size_t>(read)].load(std::memory_order_relaxed);
        if (++read == TCP_RING_SIZE)
            read = 0;
    }
    m_ringRead.store(read, std::memory_order_release);
    return count;
}

void CTcpClient::WriteRing(const unsigned char* bytes, int count)
{
    if (count <= 0)
        return;
    // Only the newest TCP_RING_SIZE bytes are kept; from ReceiveThreadProc, count is at most
    // TCP_RECEIVE_SIZE.
    if (count > TCP_RING_SIZE)
    {
        bytes += count - TCP_RING_SIZE;
        count = TCP_RING_SIZE;
    }
    int write = m_ringWrite.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i)
    {
        m_ring[static_cast<std::size_t>(write)].store(bytes[i], std::memory_order_relaxed);
        if (++write == TCP_RING_SIZE)
            write = 0;
    }
    // The byte at the new write index is set to 0; ReadRing stops before that index, so it never
    // returns this byte.
    m_ring[static_cast<std::size_t>(write)].store(0, std::memory_order_relaxed);
    m_ringWrite.store(write, std::memory_order_release);
}

void CTcpClient::ReceiveThreadProc(int socket, unsigned connection, bool useUrl)
{
    t_receivingClient = this;
    t_receivingSocket = socket;
    while (m_bConnected.load())
    {
        // m_recvBuffer is used only by this thread.
        const ssize_t received = ::recv(socket, m_recvBuffer.data(), m_recvBuffer.size(), 0);
        if (received < 0 && errno == EINTR)
            continue;
        // recv returns 0 when the peer has closed and a negative value on error, including after a
        // shutdown by Close. For a non-URL connection m_bConnected stays set after the peer
        // closes, until the user-interface thread runs Close.
        if (received < 1)
        {
            // An HTTP peer closes after its answer: the connection counts as
            // closed at once; the user-interface thread releases the socket.
            if (useUrl)
                m_bConnected.store(false);
            break;
        }
        WriteRing(m_recvBuffer.data(), static_cast<int>(received));
        // Passes this thread's connection number, which differs from ConnectionId once a newer
        // Connect has run.
        NotifyReceived(connection, static_cast<int>(received));
    }
    // Also after a close by the user-interface thread, which may have stopped
    // the loop before recv saw it.
    NotifyClosed(connection);
    // Cleared only after NotifyClosed, so a Close called from inside it still takes the
    // receive-thread path.
    t_receivingClient = nullptr;
    t_receivingSocket = -1;
}

void CTcpClient::NotifyReceived(unsigned connection, int count)
{
    // m_notify is loaded once per call; after SetNotify(nullptr), no further call is made.
    if (ITcpNotify* notify = m_notify.load())
        notify->OnTcpReceived(connection, count);
}

void CTcpClient::NotifyClosed(unsigned connection)
{
    if (ITcpNotify* notify = m_notify.load())
        notify->OnTcpClosed(connection);
}
