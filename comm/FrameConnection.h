#pragma once

// The main frame's side of the device connection: the TCP client, the drain of
// its ring with the Telnet answers, and the collection of replies for the
// secure session. CMainFrame keeps the same-named members and delegates here.
//
// Threads: everything here runs on the user-interface thread. The client's
// receive thread calls the frame's ITcpNotify (set with
// m_tcpClient.SetNotify); the frame posts the notification to itself and, on
// the user-interface thread, calls OnTcpReceived or OnTcpClosed with the
// connection number it carried.

#include "comm/HaiSession.h"
#include "comm/TcpClient.h"
#include "comm/TerminalSink.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>

constexpr int REPLY_BUFFER_SIZE = 8192;

class CFrameConnection
{
public:
    CFrameConnection();
    CFrameConnection(const CFrameConnection&) = delete;
    CFrameConnection& operator=(const CFrameConnection&) = delete;

    // m_bUseUrl = useUrl (the TransportKind), m_url = url.
    void SetClientUrl(const std::wstring& url, int useUrl);
    void SetClientPort(const std::wstring& port);
    // Clears m_bTelnetReady and closes an open connection; true.
    bool CloseConnection();
    // All length bytes, or false when not connected; a failed send closes.
    bool SendBytes(const unsigned char* bytes, int length);
    // A closed notification of connection: clears m_bTelnetReady and closes.
    // A notification of an earlier connection changes nothing.
    void OnTcpClosed(unsigned connection);
    // Drains the ring, answers Telnet offers when the Telnet setting is on, and
    // hands the bytes to the reply buffer (m_bCollectReply) or the terminal.
    // A failed answer closes.
    void OnTcpReceived();
    // The secure session whose keys the open connection carries (not owned; it
    // must outlive the connection). Every close here wipes its keys and forgets
    // it, and sends nothing: a connection that died cannot carry a session end,
    // and DisconnectDevice sends its own before it closes a live one.
    void SetSecureSession(CHaiSession* session);
    // Up to tries times: a poll interval's pause, then OnTcpReceived; true as
    // soon as m_bTelnetReady is set.
    bool WaitTelnetReady(int tries);
    // OnTcpReceived, then moves count collected bytes (all when count is 0) to
    // destination; 0 and nothing taken when fewer are collected.
    int ReadReply(unsigned char* destination, int count);

    // Not owned; null restores the one that drops the bytes.
    void SetTerminalSink(ITerminalSink* sink);
    // Tells whether the Device Properties pane's Telnet setting is "1"; off
    // until set.
    void SetTelnetSetting(std::function<bool()> isTelnetOn);
    // Sleeps one poll interval on the calling thread.
    void PausePoll() const;

    CTcpClient m_tcpClient;
    // Received bytes go to m_replyBuffer instead of the terminal.
    bool m_bCollectReply = false;
    std::array<unsigned char, REPLY_BUFFER_SIZE> m_replyBuffer{};
    int m_replyLength = 0;
    // The device's offer of option 3 has been answered: our WILL 3 went out on
    // this connection, so the device's DO 3 is its acceptance.
    bool m_bTelnetReady = false;
    // The pause of each poll: 100 ms (tests shorten it).
    std::chrono::milliseconds m_pollInterval{100};

private:
    // The one way this side closes the client.
    void CloseClient();

    CHaiSession* m_pSession = nullptr;
    ITerminalSink m_nullTerminal;
    ITerminalSink* m_terminal;
    std::function<bool()> m_isTelnetOn;
};
