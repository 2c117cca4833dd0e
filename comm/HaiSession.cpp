/*
 * Holds the HAI key material and turns message data into encrypted packets. SetPrivateKey fills
 * m_privateKey from two hexadecimal texts. SetSessionId then derives m_sessionKey from that key
 * and the controller's ID, so the private key must be set first. BuildPacket encrypts with
 * whatever m_sessionKey holds at the time. EndSession, which the destructor also runs, zeroes all
 * three arrays.
 */
#include "comm/HaiSession.h"

#include "comm/UnsignedConversion.h"
#include "library/CryptFile.h"

#include <algorithm>

namespace
{
// Zeroes key material in a way the optimiser keeps.
template <std::size_t N>
void Wipe(std::array<unsigned char, N>& bytes)
{
    volatile unsigned char* at = bytes.data();
    for (std::size_t i = 0; i < N; ++i)
        at[i] = 0;
}

unsigned char KeyByte(const std::wstring& text, std::size_t pair)
{
    // Pair 3 of "0A1B2C3D" starts at character 6, giving the text "3D".
    const std::size_t at = pair * 2;
    if (at >= text.size())
        return 0;
    return static_cast<unsigned char>(ReadUnsigned(text.substr(at, 2), 16) & 0xFF);
}
} // namespace

CHaiSession::~CHaiSession()
{
    EndSession();
}

void CHaiSession::EndSession()
{
    Wipe(m_sessionKey);
    Wipe(m_privateKey);
    Wipe(m_sessionId);
    m_connection = 0;
}

void CHaiSession::SetPrivateKey(const std::wstring& key1, const std::wstring& key2)
{
    for (std::size_t i = 0; i < 8; ++i)
    {
        m_privateKey[i] = KeyByte(key1, i);
        m_privateKey[8 + i] = KeyByte(key2, i);
    }
}

void CHaiSession::SetSessionId(const unsigned char* sessionId)
{
    for (int i = 0; i < HAI_SESSION_ID_SIZE; ++i)
        m_sessionId[static_cast<std::size_t>(i)] = sessionId[i];
    // Copying the whole private key first keeps bytes 0-10 unchanged; only the last five bytes are
    // mixed with the ID.
    m_sessionKey = m_privateKey;
    for (std::size_t i = 0; i < HAI_SESSION_ID_SIZE; ++i)
        m_sessionKey[11 + i] = static_cast<unsigned char>(m_privateKey[11 + i] ^ m_sessionId[i]);
}

bool CHaiSession::BuildPacket(unsigned char type, const unsigned char* data, int length,
                              std::vector<unsigned char>& packet)
{
    if (++m_sequence == 0)
        m_sequence = 1;
    // Both bytes are taken mod 255: sequence 300 gives high (300 >> 8) % 255 = 1 and low 300 % 255
    // = 45.
    const unsigned char high = static_cast<unsigned char>((m_sequence >> 8) % 255);
    const unsigned char low = static_cast<unsigned char>(m_sequence % 255);
    packet.assign({high, low, type, 0});
    if (data == nullptr || length < 1)
        return true;

    // Rounds up to whole blocks: length 20 gives 32, and the last 12 bytes stay zero from the
    // resize.
    const std::size_t padded = (static_cast<std::size_t>(length) + HAI_BLOCK_SIZE - 1) / HAI_BLOCK_SIZE * HAI_BLOCK_SIZE;
    packet.resize(HAI_HEADER_SIZE + padded, 0);
    unsigned char* payload = packet.data() + HAI_HEADER_SIZE;
    std::copy(data, data + length, payload);
    for (std::size_t block = 0; block < padded; block += HAI_BLOCK_SIZE)
    {
        // Only the first two bytes of each block are mixed with the header, before encryption, so
        // the same data under another sequence number encrypts differently.
        payload[block] ^= high;
        payload[block + 1] ^= low;
    }
    CCryptFile cipher;
    cipher.SetKey(m_sessionKey.data(), HAI_KEY_SIZE);
    if (cipher.EncryptEcb(payload, padded) != padded)
    {
        packet.clear();
        return false;
    }
    return true;
}
