#pragma once

// Where the receive thread meets the user-interface thread: the TCP client's
// notifications become wxThreadEvents queued to the main frame, which handles
// them on the user-interface thread (ids WM_TCP_RECEIVED and WM_TCP_CLOSED,
// the connection number in GetInt, the byte count in GetExtraLong).

#include "comm/TcpNotify.h"

class wxEvtHandler;

class CTcpNotifyBridge : public ITcpNotify
{
public:
    explicit CTcpNotifyBridge(wxEvtHandler* target) : m_target(target) {}

    // Called on the receive thread.
    void OnTcpReceived(unsigned connection, int count) override;
    // Called on the receive thread.
    void OnTcpClosed(unsigned connection) override;

private:
    wxEvtHandler* m_target;
};
