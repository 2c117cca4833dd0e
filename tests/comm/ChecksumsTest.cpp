/*
 * Checks the CRC helpers. Crc16Update, fed one byte at a time from 0 with reflected polynomial
 * 0xA001 or 0x8408, must reach the catalogue values for "123456789". g_crc8Table must match a
 * table rebuilt bit by bit.
 */
#include "comm/Checksums.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Checksums, Crc16MatchesTheCatalogue)
{
    const char* check = "123456789";
    std::uint16_t arc = 0;
    std::uint16_t kermit = 0;
    for (std::size_t i = 0; i < std::strlen(check); ++i)
    {
        arc = Crc16Update(static_cast<std::uint8_t>(check[i]), arc, 0xA001);
        kermit = Crc16Update(static_cast<std::uint8_t>(check[i]), kermit, 0x8408);
    }
    EXPECT_EQ(arc, 0xBB3D);    // CRC-16/ARC
    EXPECT_EQ(kermit, 0x2189); // CRC-16/KERMIT
}

TEST(Checksums, Crc8TableFollowsTheReflectedPolynomial)
{
    EXPECT_EQ(g_crc8Table[0], 0x00);
    EXPECT_EQ(g_crc8Table[1], 0x5E);
    EXPECT_EQ(g_crc8Table[128], 0x8C);
    for (unsigned i = 0; i < 256; ++i)
    {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0x8C : crc >> 1;
        EXPECT_EQ(g_crc8Table[i], crc) << i;
    }
}
