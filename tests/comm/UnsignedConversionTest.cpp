#include "comm/UnsignedConversion.h"

#include <gtest/gtest.h>

TEST(UnsignedConversion, ReadsLikeTheCLibrary)
{
    struct Case
    {
        const wchar_t* text;
        int base;
        std::uint32_t value;
    };
    const Case cases[] = {
        {L"ff", 16, 0xFF},
        {L"0x1F", 16, 0x1F},
        {L"0X1f", 16, 0x1F},
        {L"0x", 16, 0},          // no digit after the prefix: the 0 alone
        {L"0xg", 16, 0},
        {L" \t+12z", 10, 12},    // blanks, sign, stop at the first non-digit
        {L"1 2", 10, 1},
        {L"0x10", 10, 0},        // no prefix in base 10
        {L"-1", 16, 0xFFFFFFFF}, // negated modulo 2^32
        {L"-2", 10, 0xFFFFFFFE},
        {L"4294967295", 10, 0xFFFFFFFF},
        {L"4294967296", 10, 0xFFFFFFFF}, // overflow
        {L"-4294967296", 10, 0xFFFFFFFF},
        {L"", 16, 0},
        {L"+", 10, 0},
        {L"\u0661", 10, 0},      // only ASCII digits count
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadUnsigned(c.text, c.base), c.value) << std::wstring(c.text).size();
}
