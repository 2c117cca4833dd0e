#include "comm/HaiKeySetting.h"
#include "comm/HaiSession.h"

#include "library/CryptFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

Bytes Header(const Bytes& packet)
{
    return Bytes(packet.begin(), packet.begin() + HAI_HEADER_SIZE);
}

TEST(HaiSession, HeaderCarriesTheSequenceModulo255)
{
    const struct
    {
        std::uint16_t before;
        std::uint16_t after;
        Bytes header;
    } cases[] = {
        {0, 1, {0x00, 0x01, 0x01, 0x00}},       // the first packet after start-up
        {254, 255, {0x00, 0x00, 0x01, 0x00}},   // 255 mod 255
        {255, 256, {0x01, 0x01, 0x01, 0x00}},   // 256: high 1, 256 mod 255 = 1
        {65534, 65535, {0x00, 0x00, 0x01, 0x00}},
        {65535, 1, {0x00, 0x01, 0x01, 0x00}},   // wraps past 0
    };
    for (const auto& row : cases)
    {
        CHaiSession session;
        session.m_sequence = row.before;
        Bytes packet;
        ASSERT_TRUE(session.BuildPacket(HAI_NEW_SESSION_REQUEST, nullptr, 0, packet));
        EXPECT_EQ(session.m_sequence, row.after);
        EXPECT_EQ(packet, row.header) << "sequence " << row.after;
    }
}

TEST(HaiSession, PayloadIsPaddedToWholeBlocks)
{
    const struct
    {
        int length;
        std::size_t packet;
    } cases[] = {{0, 4}, {5, 20}, {16, 20}, {17, 36}};
    CHaiSession session;
    const Bytes data(17, 0xA5);
    for (const auto& row : cases)
    {
        Bytes packet;
        ASSERT_TRUE(session.BuildPacket(HAI_APP_MESSAGE, data.data(), row.length, packet));
        EXPECT_EQ(packet.size(), row.packet) << row.length << " bytes";
        EXPECT_EQ(packet[2], HAI_APP_MESSAGE);
    }
}

TEST(HaiSession, PrivateKeyComesFromTheHexPairsOfBothTexts)
{
    const struct
    {
        const wchar_t* key1;
        const wchar_t* key2;
        Bytes key;
    } cases[] = {
        {L"7A3B9C1D5E2F6A4B", L"0123456789abcdef",
         {0x7A, 0x3B, 0x9C, 0x1D, 0x5E, 0x2F, 0x6A, 0x4B, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}},
        // An empty second text gives zeros for bytes 8-15.
        {L"7A3B9C1D5E2F6A4B", L"",
         {0x7A, 0x3B, 0x9C, 0x1D, 0x5E, 0x2F, 0x6A, 0x4B, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A lone last digit reads by itself; a pair that is no number reads as 0.
        {L"7A3", L"G1zz", {0x7A, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& row : cases)
    {
        CHaiSession session;
        session.SetPrivateKey(row.key1, row.key2);
        EXPECT_EQ(Bytes(session.m_privateKey.begin(), session.m_privateKey.end()), row.key);
    }
}

TEST(HaiSession, SessionKeyXorsTheLastFiveBytesWithTheSessionId)
{
    CHaiSession session;
    session.SetPrivateKey(L"0011223344556677", L"8899AABBCCDDEEFF");
    const unsigned char id[HAI_SESSION_ID_SIZE] = {0xFF, 0x0F, 0xF0, 0x01, 0x80};
    session.SetSessionId(id);
    EXPECT_EQ(Bytes(session.m_sessionId.begin(), session.m_sessionId.end()), Bytes(id, id + 5));
    const Bytes expected = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA,
                            0xBB ^ 0xFF, 0xCC ^ 0x0F, 0xDD ^ 0xF0, 0xEE ^ 0x01, 0xFF ^ 0x80};
    EXPECT_EQ(Bytes(session.m_sessionKey.begin(), session.m_sessionKey.end()), expected);
}

TEST(HaiSession, EveryBlockIsXoredWithTheHeaderThenEncryptedWithTheSessionKey)
{
    CHaiSession session;
    session.SetPrivateKey(L"7A3B9C1D5E2F6A4B", L"7A3B9C1D5E2F6A4B");
    const unsigned char id[HAI_SESSION_ID_SIZE] = {1, 2, 3, 4, 5};
    session.SetSessionId(id);
    session.m_sequence = 299; // the packet carries 300: header 01 2D
    Bytes data(17);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(0x30 + i);

    Bytes packet;
    ASSERT_TRUE(session.BuildPacket(HAI_APP_MESSAGE, data.data(), 17, packet));
    ASSERT_EQ(Header(packet), (Bytes{0x01, 0x2D, 0x20, 0x00}));

    Bytes payload(packet.begin() + HAI_HEADER_SIZE, packet.end());
    CCryptFile cipher;
    cipher.SetKey(session.m_sessionKey.data(), HAI_KEY_SIZE);
    ASSERT_EQ(cipher.DecryptEcb(payload.data(), payload.size()), payload.size());
    Bytes expected = data;
    expected.resize(32, 0);
    for (std::size_t block : {0u, 16u})
    {
        expected[block] ^= 0x01;
        expected[block + 1] ^= 0x2D;
    }
    EXPECT_EQ(payload, expected);
}

TEST(HaiSession, SecureRequestMatchesAnIndependentlyComputedPacket)
{
    // Worked out with another AES implementation: session key 7A3B9C1D5E2F6A4B 01234576AB9889BA
    // (the last five bytes XORed with the ID), payload 11 22 33 44 55 padded, its first two bytes
    // XORed with 01 01, then AES-128 ECB.
    CHaiSession session;
    session.SetPrivateKey(L"7A3B9C1D5E2F6A4B", L"0123456789ABCDEF");
    const unsigned char id[HAI_SESSION_ID_SIZE] = {0x11, 0x22, 0x33, 0x44, 0x55};
    session.SetSessionId(id);
    session.m_sequence = 255;

    Bytes packet;
    ASSERT_TRUE(session.BuildPacket(HAI_SECURE_REQUEST, session.m_sessionId.data(), HAI_SESSION_ID_SIZE, packet));
    const Bytes expected = {0x01, 0x01, 0x03, 0x00, 0x38, 0x19, 0x09, 0x3c, 0x68, 0x2d, 0x9f, 0x80,
                            0xe0, 0x02, 0x2d, 0x0c, 0x03, 0x36, 0x76, 0x33};
    EXPECT_EQ(packet, expected);
}

TEST(HaiKeySetting, DefaultsToTheBuiltInTextUntilTheSettingsNameOne)
{
    EXPECT_EQ(HaiKeyDefault(), L"7A3B9C1D5E2F6A4B");
    SetHaiKeyDefault(L"0011223344556677");
    EXPECT_EQ(HaiKeyDefault(), L"0011223344556677");
    SetHaiKeyDefault(L"");
    EXPECT_EQ(HaiKeyDefault(), L"7A3B9C1D5E2F6A4B");
}
} // namespace
