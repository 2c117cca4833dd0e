/*
 * Generates the AES lookup tables and checks sample S-box entries and all ten round constants. It
 * also checks that the inverse S-box undoes the S-box for every one of the 256 bytes. The later
 * forward and inverse rows are row 0 rotated by whole bytes: 0xC66363A5 rotated right by 8 bits
 * gives 0xA5C66363, and 0x51F4A750 rotated by 16 bits gives 0xA75051F4.
 */
#include "library/AesTables.h"

#include <gtest/gtest.h>

TEST(AesTables, GeneratedTablesMatchFips197)
{
    CAesTables tables;
    tables.Generate();
    EXPECT_EQ(tables.m_sbox[0x00], 0x63u);
    EXPECT_EQ(tables.m_sbox[0x53], 0xEDu);
    EXPECT_EQ(tables.m_sbox[0xFF], 0x16u);
    EXPECT_EQ(tables.m_invSbox[0x63], 0x00u);
    for (unsigned i = 0; i < 256; ++i)
        ASSERT_EQ(tables.m_invSbox[tables.m_sbox[i]], i);
    const std::uint32_t rcon[10] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1B, 0x36};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tables.m_roundConstants[i], rcon[i]);
    EXPECT_EQ(tables.m_forward[0][0x00], 0xC66363A5u);
    EXPECT_EQ(tables.m_forward[1][0x00], 0xA5C66363u);
    EXPECT_EQ(tables.m_forward[3][0xFF], 0x16163A2Cu);
    EXPECT_EQ(tables.m_inverse[0][0x00], 0x51F4A750u);
    EXPECT_EQ(tables.m_inverse[2][0x00], 0xA75051F4u);
}
