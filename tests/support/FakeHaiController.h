#pragma once

// A HAI controller on 127.0.0.1 for the secure-session tests. On its own
// thread it accepts one connection, answers the new-session request with its
// session ID, checks that the secure request decrypts with the session key to
// that ID, acknowledges, keeps every application packet, and answers the
// session end (or drops the connection after the handshake). What it saw is
// read after Finish().

#include "comm/HaiSession.h"
#include "library/CryptFile.h"
#include "tests/support/LoopbackServer.h"

#include <array>
#include <chrono>
#include <thread>
#include <vector>

class CFakeHaiController
{
public:
    enum class Behaviour
    {
        Answer,           // the whole handshake
        WrongAckType,     // answers the new-session request with type 3
        Silent,           // never answers
        WrongSecureAck,   // answers the secure request with type 2
        IgnoresTerminate, // the whole handshake, but no answer to the session end
        ClosesAfterHandshake, // the whole handshake, then closes the connection
        ResetsAfterHandshake, // the whole handshake, then resets the connection
    };

    CFakeHaiController(const std::array<unsigned char, HAI_KEY_SIZE>& privateKey, Behaviour behaviour,
                       int applicationPayload = 0)
        : m_privateKey(privateKey), m_behaviour(behaviour), m_applicationPayload(applicationPayload)
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~CFakeHaiController() { Finish(); }
    CFakeHaiController(const CFakeHaiController&) = delete;
    CFakeHaiController& operator=(const CFakeHaiController&) = delete;

    std::wstring PortText() const { return m_server.PortText(); }
    // Waits until the client has closed the connection (or the controller gave up).
    void Finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // The session key the controller derives for its session ID.
    std::array<unsigned char, HAI_KEY_SIZE> SessionKey() const
    {
        std::array<unsigned char, HAI_KEY_SIZE> key = m_privateKey;
        for (int i = 0; i < HAI_SESSION_ID_SIZE; ++i)
            key[static_cast<std::size_t>(11 + i)] ^= m_sessionId[static_cast<std::size_t>(i)];
        return key;
    }

    // Decrypts a packet's payload and undoes the XOR of header bytes 0 and 1.
    std::vector<unsigned char> OpenPayload(const std::vector<unsigned char>& packet) const
    {
        std::vector<unsigned char> payload(packet.begin() + HAI_HEADER_SIZE, packet.end());
        std::array<unsigned char, HAI_KEY_SIZE> key = SessionKey();
        CCryptFile cipher;
        cipher.SetKey(key.data(), HAI_KEY_SIZE);
        if (cipher.DecryptEcb(payload.data(), payload.size()) != payload.size())
            return {};
        for (std::size_t block = 0; block < payload.size(); block += HAI_BLOCK_SIZE)
        {
            payload[block] ^= packet[0];
            payload[block + 1] ^= packet[1];
        }
        return payload;
    }

    const std::array<unsigned char, HAI_SESSION_ID_SIZE> m_sessionId = {0x11, 0x22, 0x33, 0x44, 0x55};
    // Every packet received, as it came.
    std::vector<std::vector<unsigned char>> m_packets;
    // The secure request decrypted to the session ID followed by zeros.
    bool m_bSecureRequestValid = false;
    // The client closed the connection at the end.
    bool m_bClosedByClient = false;

private:
    void Run()
    {
        if (!m_server.Accept())
            return;
        for (;;)
        {
            std::vector<unsigned char> packet = m_server.Receive(HAI_HEADER_SIZE, PATIENCE);
            if (packet.size() < HAI_HEADER_SIZE)
            {
                m_bClosedByClient = packet.empty();
                return;
            }
            const unsigned char type = packet[2];
            const std::size_t payload = type == HAI_SECURE_REQUEST ? HAI_BLOCK_SIZE
                                        : type == HAI_APP_MESSAGE ? static_cast<std::size_t>(m_applicationPayload)
                                                                  : 0;
            const std::vector<unsigned char> rest = m_server.Receive(payload, PATIENCE);
            packet.insert(packet.end(), rest.begin(), rest.end());
            m_packets.push_back(packet);
            if (m_behaviour == Behaviour::Silent)
                continue;
            if (type == HAI_NEW_SESSION_REQUEST)
            {
                std::vector<unsigned char> ack = {0x00, 0x01,
                                                  m_behaviour == Behaviour::WrongAckType ? HAI_SECURE_REQUEST
                                                                                         : HAI_NEW_SESSION_ACK,
                                                  0x00, 0x00, 0x01};
                ack.insert(ack.end(), m_sessionId.begin(), m_sessionId.end());
                m_server.Send(ack);
            }
            else if (type == HAI_SECURE_REQUEST)
            {
                std::vector<unsigned char> expected(HAI_BLOCK_SIZE, 0);
                std::copy(m_sessionId.begin(), m_sessionId.end(), expected.begin());
                m_bSecureRequestValid = OpenPayload(packet) == expected;
                std::vector<unsigned char> ack = {0x00, 0x02,
                                                  m_behaviour == Behaviour::WrongSecureAck ? HAI_NEW_SESSION_ACK
                                                                                           : HAI_SECURE_ACK,
                                                  0x00};
                ack.insert(ack.end(), packet.begin() + HAI_HEADER_SIZE, packet.end());
                m_server.Send(ack);
                if (m_behaviour == Behaviour::ClosesAfterHandshake)
                {
                    m_server.ClosePeer();
                    return;
                }
                if (m_behaviour == Behaviour::ResetsAfterHandshake)
                {
                    m_server.ResetPeer();
                    return;
                }
            }
            else if (type == HAI_SESSION_TERMINATE && m_behaviour != Behaviour::IgnoresTerminate)
            {
                m_server.Send({0x00, 0x03, 0x06, 0x00});
            }
        }
    }

    // How long the controller waits for the client's next bytes.
    static constexpr std::chrono::seconds PATIENCE{30};

    const std::array<unsigned char, HAI_KEY_SIZE> m_privateKey;
    const Behaviour m_behaviour;
    const int m_applicationPayload;
    CLoopbackServer m_server;
    std::thread m_thread;
};
