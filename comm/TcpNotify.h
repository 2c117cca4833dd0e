#pragma once

// Where the receive thread of a CTcpClient meets the user-interface thread.
// Both functions are called on the receive thread; an implementation only hands
// the notification over (the frame queues a wxThreadEvent to itself) and must not
// call back into the client. connection is the client's ConnectionId() of the
// connection the thread serves, so that the user-interface side can tell the
// notifications of a closed connection from those of the one open now.

class ITcpNotify
{
public:
    virtual ~ITcpNotify() = default;
    // count bytes were added to the ring.
    virtual void OnTcpReceived(unsigned connection, int count) = 0;
    // The peer closed, receive failed or the connection was closed; the
    // thread ends. Sent once per connection.
    virtual void OnTcpClosed(unsigned connection) = 0;
};
