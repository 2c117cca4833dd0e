#pragma once

// State of the HAI secure session and the packets it sends. The key material
// stays in memory only: it is never logged, shown or written anywhere, and it
// is wiped when the session ends and when the object goes.
//
// Packet: sequence high byte mod 255, sequence mod 255, message type, 0, then
// the data padded with zeros to whole 16-byte blocks, bytes 0 and 1 of every
// block XORed with header bytes 0 and 1, each block AES-128 ECB with the
// session key.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum HaiMessageType : unsigned char
{
    HAI_NEW_SESSION_REQUEST = 1,
    HAI_NEW_SESSION_ACK = 2,
    HAI_SECURE_REQUEST = 3,
    HAI_SECURE_ACK = 4,
    HAI_SESSION_TERMINATE = 5,
    HAI_APP_MESSAGE = 0x20,
};

constexpr int HAI_HEADER_SIZE = 4;
constexpr int HAI_SESSION_ID_SIZE = 5;
constexpr int HAI_KEY_SIZE = 16;
constexpr int HAI_BLOCK_SIZE = 16;

class CHaiSession
{
public:
    CHaiSession() = default;
    ~CHaiSession();
    CHaiSession(const CHaiSession&) = delete;
    CHaiSession& operator=(const CHaiSession&) = delete;

    // Key bytes 0-7 are the character pairs 0,2,..,14 of key1 read as
    // hexadecimal, bytes 8-15 those of key2; a pair beyond the end reads as 0.
    void SetPrivateKey(const std::wstring& key1, const std::wstring& key2);
    // Takes the session ID from the controller's answer and builds the session
    // key: private-key bytes 0-10, then bytes 11-15 XORed with the ID's bytes.
    void SetSessionId(const unsigned char* sessionId);
    // Advances m_sequence (past 0) and builds the packet of type with length
    // bytes of data (none when data is null or length is below 1). False, with
    // the packet empty, when the cipher gives another length.
    bool BuildPacket(unsigned char type, const unsigned char* data, int length, std::vector<unsigned char>& packet);
    // Wipes the private key, the session key and the session ID, and forgets the
    // connection the session was open on; the sequence runs on.
    void EndSession();

    // Runs on across sessions and connections; 0 only before the first packet.
    std::uint16_t m_sequence = 0;
    std::array<unsigned char, HAI_SESSION_ID_SIZE> m_sessionId{};
    std::array<unsigned char, HAI_KEY_SIZE> m_sessionKey{};
    std::array<unsigned char, HAI_KEY_SIZE> m_privateKey{};
    // The number of the connection (CTcpClient::ConnectionId) whose handshake
    // opened the session; 0 while no session is open.
    unsigned m_connection = 0;
};
