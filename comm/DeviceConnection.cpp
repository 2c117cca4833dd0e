#include "comm/DeviceConnection.h"

#include "comm/ConnectionKinds.h"
#include "comm/HttpRequest.h"
#include "comm/PaneFields.h"
#include "platform/TextEncoding.h"
#include "platform/MessagePrompt.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
constexpr int NEW_SESSION_ACK_SIZE = 11;
constexpr int SECURE_ACK_SIZE = 20;
constexpr int TERMINATE_ACK_SIZE = 4;
constexpr int NEW_SESSION_POLLS = 40;
constexpr int SECURE_ACK_POLLS = 10;
constexpr int TERMINATE_POLLS = 10;
constexpr int TELNET_TRIES = 15;

void StartCollecting(CFrameConnection& frame)
{
    if (!frame.m_bCollectReply)
    {
        frame.m_bCollectReply = true;
        frame.m_replyLength = 0;
    }
}

void StopCollecting(CFrameConnection& frame)
{
    frame.m_bCollectReply = false;
    frame.m_replyLength = 0;
}

// Polls up to tries times for a reply of count bytes.
bool AwaitReply(CFrameConnection& frame, unsigned char* reply, int count, int tries)
{
    for (int i = 0; i < tries; ++i)
    {
        frame.PausePoll();
        if (frame.ReadReply(reply, count) == count)
            return true;
    }
    return false;
}

// Ends the connection as a disconnect does: a secure session first gets its
// terminate packet and the answer is awaited; then the session's keys are
// wiped and the connection closed. False when the terminate packet could not
// be sent (the connection is closed all the same).
bool EndConnection(CFrameConnection& frame, bool secure, CHaiSession& session)
{
    bool sent = true;
    if (secure)
    {
        StartCollecting(frame);
        sent = SendHaiPacket(&frame, session, HAI_SESSION_TERMINATE, nullptr, 0);
        unsigned char reply[TERMINATE_ACK_SIZE];
        if (sent)
            AwaitReply(frame, reply, TERMINATE_ACK_SIZE, TERMINATE_POLLS);
    }
    StopCollecting(frame);
    session.EndSession();
    frame.CloseConnection();
    return sent;
}

bool FailSession(CFrameConnection& frame, CHaiSession& session)
{
    EndConnection(frame, false, session);
    return false;
}

// A port no device listens on, or a host name that does not go on the wire one
// byte per character, is refused with a message before anything is looked up.
bool MayConnect(const CConnectionSettings& settings)
{
    if (!IsValidPort(settings.m_port))
    {
        ShowMessage(L"IP Port " + std::to_wstring(settings.m_port) + L" cannot be used: a port is a number from " +
                    std::to_wstring(MIN_IP_PORT) + L" to " + std::to_wstring(MAX_IP_PORT) + L".");
        return false;
    }
    if (settings.m_transport != TRANSPORT_TCP && !FitsOneByte(UrlHostPart(settings.m_url)))
    {
        ShowMessage(HTTP_TEXT_NOT_ONE_BYTE);
        return false;
    }
    return true;
}

std::string FormatAddress(const char* format, const std::array<int, 4>& fields)
{
    char text[64];
    std::snprintf(text, sizeof text, format, fields[0], fields[1], fields[2], fields[3]);
    return text;
}
} // namespace

bool ParseIpAddress(const std::wstring& text, std::array<int, 4>& fields)
{
    std::array<int, 4> numbers{};
    std::size_t at = 0;
    for (std::size_t part = 0; part < numbers.size(); ++part)
    {
        if (part > 0)
        {
            if (at >= text.size() || text[at] != L'.')
                return false;
            ++at;
        }
        int value = 0;
        std::size_t digits = 0;
        for (; at < text.size() && digits < 4 && text[at] >= L'0' && text[at] <= L'9'; ++at, ++digits)
            value = value * 10 + (text[at] - L'0');
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        numbers[part] = value;
    }
    if (at != text.size())
        return false;
    fields = numbers;
    return true;
}

bool IsSecureSessionOpen(const CFrameConnection& frame, const CHaiSession& session)
{
    return session.m_connection != 0 && frame.m_tcpClient.IsConnected() &&
           session.m_connection == frame.m_tcpClient.ConnectionId();
}

bool IsValidPort(int port)
{
    return port >= MIN_IP_PORT && port <= MAX_IP_PORT;
}

bool ApplyConnectionSettings(CFrameConnection* frame, CConnectionSettings& settings, CHaiSession& session)
{
    if (frame == nullptr)
        return false;
    if (frame->m_tcpClient.IsConnected())
        EndConnection(*frame, IsSecureSessionOpen(*frame, session), session);
    settings.m_bReconnect = false;
    settings.m_ipAddress = NarrowToWide(FormatAddress("%d.%d.%d.%d", settings.m_ipFields));
    frame->m_tcpClient.m_host = FormatAddress("0x%x.0x%x.0x%x.0x%x", settings.m_ipFields);
    frame->SetClientUrl(settings.m_url, settings.m_transport);
    frame->SetClientPort(std::to_wstring(settings.m_port));
    return true;
}

bool ConnectDevice(CFrameConnection* frame, CConnectionSettings& settings, CHaiSession& session)
{
    if (frame == nullptr)
        return false;
    if (settings.m_bReconnect)
    {
        EndConnection(*frame, IsSecureSessionOpen(*frame, session), session);
        settings.m_bReconnect = false;
    }
    if (!frame->m_tcpClient.IsConnected())
    {
        if (!MayConnect(settings))
            return false;
        // A session whose connection the device closed ends here.
        session.EndSession();
        ApplyConnectionSettings(frame, settings, session);
        frame->m_bTelnetReady = false;
        if (!frame->m_tcpClient.Connect())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A device that does not negotiate is used all the same.
        if (settings.m_telnet == L"1")
            frame->WaitTelnetReady(TELNET_TRIES);
    }
    if (settings.m_terminator != TERM_HAI_AES)
    {
        StopCollecting(*frame);
        return true;
    }

    // Every call starts a new session, also over an open connection.
    if (settings.m_key1.size() != HAI_KEY_SIZE && settings.m_key2.size() != HAI_KEY_SIZE)
    {
        ShowMessage(L"Wrong HAI Encryption Key.");
        return FailSession(*frame, session);
    }
    // The keys live no longer than the connection, however it ends.
    frame->SetSecureSession(&session);
    session.SetPrivateKey(settings.m_key1, settings.m_key2);
    StartCollecting(*frame);
    if (!SendHaiPacket(frame, session, HAI_NEW_SESSION_REQUEST, nullptr, 0))
        return FailSession(*frame, session);

    unsigned char reply[SECURE_ACK_SIZE] = {};
    if (!AwaitReply(*frame, reply, NEW_SESSION_ACK_SIZE, NEW_SESSION_POLLS) || reply[2] != HAI_NEW_SESSION_ACK)
        return FailSession(*frame, session);
    session.SetSessionId(reply + 6);
    if (!SendHaiPacket(frame, session, HAI_SECURE_REQUEST, session.m_sessionId.data(), HAI_SESSION_ID_SIZE))
        return FailSession(*frame, session);

    frame->PausePoll();
    if (!AwaitReply(*frame, reply, SECURE_ACK_SIZE, SECURE_ACK_POLLS) || reply[2] != HAI_SECURE_ACK)
        return FailSession(*frame, session);
    StopCollecting(*frame);
    session.m_connection = frame->m_tcpClient.ConnectionId();
    return true;
}

bool SendHaiPacket(CFrameConnection* frame, CHaiSession& session, unsigned char type, const unsigned char* data,
                   int length)
{
    if (frame == nullptr)
        return false;
    std::vector<unsigned char> packet;
    if (!session.BuildPacket(type, data, length, packet))
        return false;
    return frame->SendBytes(packet.data(), static_cast<int>(packet.size()));
}

bool DisconnectDevice(CFrameConnection* frame, const CConnectionSettings& settings, CHaiSession& session)
{
    if (frame == nullptr)
        return false;
    // An open connection ends the way it was opened; without one, the secure
    // kind still tries its session end, which then cannot be sent.
    const bool secure = frame->m_tcpClient.IsConnected() ? IsSecureSessionOpen(*frame, session)
                                                         : settings.m_terminator == TERM_HAI_AES;
    return EndConnection(*frame, secure, session);
}
