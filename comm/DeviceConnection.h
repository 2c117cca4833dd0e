#pragma once

// The device-connection operations of the Device Properties pane: copy the
// pane's address settings into the frame's TCP client, connect (with the
// Telnet wait and the HAI secure-session handshake), send one HAI packet, and
// end the session. CLibraryDialog keeps the same-named members and calls these
// with its host's frame connection (null when the pane has no host or the
// host no frame: then each returns false and does nothing), the pane's fields
// and its m_haiSession. Every close of an open connection here ends the
// secure session it carries first, so the device always sees the session end.
// The keys never outlive the connection: one that dies otherwise (the device
// closes it, a send fails) wipes them in the frame connection, with no session
// end sent.
//
// User-interface thread only: the waits sleep on the calling thread and drain
// the ring between the sleeps (CFrameConnection::ReadReply).

#include "comm/FrameConnection.h"
#include "comm/HaiSession.h"

#include <array>
#include <string>

// The pane's fields that the connection reads; ApplyConnectionSettings writes
// m_ipAddress, and it and ConnectDevice clear m_bReconnect, so the pane takes
// those two back after a call.
struct CConnectionSettings
{
    // The four fields of the IP address control.
    std::array<int, 4> m_ipFields{};
    // The address as "%d.%d.%d.%d"; written by ApplyConnectionSettings.
    std::wstring m_ipAddress;
    // TransportKind: non-zero resolves m_url by name.
    int m_transport = 0;
    // The host name typed after "http://".
    std::wstring m_url;
    int m_port = 0;
    // "1" turns the Telnet wait on.
    std::wstring m_telnet;
    // TerminatorKind; TERM_HAI_AES runs the secure session.
    int m_terminator = 0;
    // The two halves of the HAI private key as typed (16 hexadecimal digits each).
    std::wstring m_key1;
    std::wstring m_key2;
    // The connection settings changed: the next ConnectDevice reconnects.
    bool m_bReconnect = false;
};

// The four numbers of an IPv4 address written "a.b.c.d": each one to three
// decimal digits worth 0 to 255, nothing before, between or after. False, with
// fields unchanged, for any other text.
bool ParseIpAddress(const std::wstring& text, std::array<int, 4>& fields);

// A port a device can listen on: 1 to 65535.
bool IsValidPort(int port);

// The open connection carries session: the session's handshake ran on it.
bool IsSecureSessionOpen(const CFrameConnection& frame, const CHaiSession& session);

// Ends an open connection as DisconnectDevice does, clears m_bReconnect, and
// passes the address, URL, transport and port to the client.
bool ApplyConnectionSettings(CFrameConnection* frame, CConnectionSettings& settings, CHaiSession& session);

// Connects unless connected (ending the open connection as DisconnectDevice
// does first when m_bReconnect is set), waits for the Telnet negotiation when
// asked, and for TERM_HAI_AES opens a new secure session. True when the connection (and session) is ready; a failed
// exchange wipes the session's keys and closes the connection without a message.
// A port outside 1 to 65535, or a URL host holding a character beyond one byte
// (HTTP_TEXT_NOT_ONE_BYTE), is refused with a message before any look-up.
bool ConnectDevice(CFrameConnection* frame, CConnectionSettings& settings, CHaiSession& session);

// Builds and sends one packet of type with length bytes of data (none when
// data is null). True when it was sent.
bool SendHaiPacket(CFrameConnection* frame, CHaiSession& session, unsigned char type, const unsigned char* data,
                   int length);

// Ends the secure session that the open connection carries (whatever the
// kind in settings says now) with its terminate packet, or, with no open
// connection, tries to for TERM_HAI_AES; then closes the connection. The
// session's keys are wiped in any case. False only when the session end cannot
// be sent (the connection is closed then too) or there is no frame.
bool DisconnectDevice(CFrameConnection* frame, const CConnectionSettings& settings, CHaiSession& session);
