/*
 * Implements the frame's side of the connection: sending bytes, draining the client's ring through
 * the Telnet filter, and filling the reply buffer that the secure-session handshake reads.
 * Received bytes go to m_replyBuffer while m_bCollectReply is set, and to the terminal sink
 * otherwise. ReadReply and WaitTelnetReady call OnTcpReceived themselves between pauses, so
 * callers on the user-interface thread can poll without waiting for a notification. Every close
 * goes through CloseClient, which also wipes and forgets the registered secure session.
 */
#include "comm/FrameConnection.h"

#include "comm/TelnetFilter.h"

#include <algorithm>
#include <cstring>
#include <thread>

// The null sink and the always-off Telnet check mean OnTcpReceived never has to test for an unset
// sink or callback.
CFrameConnection::CFrameConnection() : m_terminal(&m_nullTerminal), m_isTelnetOn([] { return false; })
{
}

void CFrameConnection::SetClientUrl(const std::wstring& url, int useUrl)
{
    m_tcpClient.m_bUseUrl = useUrl;
    m_tcpClient.m_url = url;
}

void CFrameConnection::SetClientPort(const std::wstring& port)
{
    m_tcpClient.SetPort(port);
}

bool CFrameConnection::CloseConnection()
{
    m_bTelnetReady = false;
    CloseClient();
    return true;
}

bool CFrameConnection::SendBytes(const unsigned char* bytes, int length)
{
    if (!m_tcpClient.IsConnected())
        return false;
    if (m_tcpClient.Send(bytes, length) == -1)
    {
        CloseClient();
        return false;
    }
    return true;
}

void CFrameConnection::OnTcpClosed(unsigned connection)
{
    // Notifications are posted, so the close of an earlier connection can arrive after a new one
    // has opened; comparing ids keeps such a close from ending the new connection.
    if (connection != m_tcpClient.ConnectionId())
        return;
    m_bTelnetReady = false;
    CloseClient();
}

void CFrameConnection::OnTcpReceived()
{
    unsigned char chunk[TCP_RING_SIZE];
    int count = m_tcpClient.ReadRing(chunk);
    if (count == 0)
        return;

    const unsigned char* data = chunk;
    unsigned char filtered[TCP_RING_SIZE];
    // Only chunks of three bytes or more are filtered; shorter chunks pass straight through even
    // with Telnet on.
    if (count >= 3 && m_isTelnetOn())
    {
        const CTelnetFilterResult result = FilterTelnetChunk(chunk, count, filtered, m_bTelnetReady);
        if (!result.m_answers.empty() && m_tcpClient.IsConnected()
            && m_tcpClient.Send(result.m_answers.data(), static_cast<int>(result.m_answers.size())) == -1)
            CloseClient();
        // Readiness is only ever set here; it is cleared only when the connection closes.
        if (result.m_bTelnetReady)
            m_bTelnetReady = true;
        data = filtered;
        count = result.m_length;
    }
    // A chunk made up only of Telnet commands leaves nothing to deliver.
    if (count == 0)
        return;

    if (m_bCollectReply)
    {
        // Bytes beyond REPLY_BUFFER_SIZE are dropped without notice: with 8190 bytes collected, a
        // 10-byte chunk adds only 2.
        const int taken = std::min(count, REPLY_BUFFER_SIZE - m_replyLength);
        std::memcpy(m_replyBuffer.data() + m_replyLength, data, static_cast<std::size_t>(taken));
        m_replyLength += taken;
        return;
    }
    m_terminal->AppendBytes(count, data);
}

bool CFrameConnection::WaitTelnetReady(int tries)
{
    for (int i = 0; i < tries; ++i)
    {
        PausePoll();
        OnTcpReceived();
        if (m_bTelnetReady)
            return true;
    }
    return false;
}

int CFrameConnection::ReadReply(unsigned char* destination, int count)
{
    OnTcpReceived();
    // With 5 bytes collected, count 0 takes all 5, while count 8 returns 0 and leaves the 5 in
    // place for a later call.
    const int wanted = count == 0 ? m_replyLength : count;
    if (destination == nullptr || wanted <= 0 || m_replyLength < wanted)
        return 0;
    std::memcpy(destination, m_replyBuffer.data(), static_cast<std::size_t>(wanted));
    // The rest is shifted to the front, so the next read starts at the first unread byte.
    std::memmove(m_replyBuffer.data(), m_replyBuffer.data() + wanted, static_cast<std::size_t>(m_replyLength - wanted));
    m_replyLength -= wanted;
    return wanted;
}

void CFrameConnection::SetSecureSession(CHaiSession* session)
{
    m_pSession = session;
}

void CFrameConnection::CloseClient()
{
    m_tcpClient.Close();
    // Wiping the keys here ties their lifetime to the connection, and forgetting the session keeps
    // a later close from ending it a second time.
    if (m_pSession != nullptr)
    {
        m_pSession->EndSession();
        m_pSession = nullptr;
    }
}

void CFrameConnection::SetTerminalSink(ITerminalSink* sink)
{
    m_terminal = sink != nullptr ? sink : &m_nullTerminal;
}

void CFrameConnection::SetTelnetSetting(std::function<bool()> isTelnetOn)
{
    // An empty std::function throws when it is called, so it is replaced by the always-off check.
    m_isTelnetOn = isTelnetOn ? std::move(isTelnetOn) : [] { return false; };
}

void CFrameConnection::PausePoll() const
{
    std::this_thread::sleep_for(m_pollInterval);
}
