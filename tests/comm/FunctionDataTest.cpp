#include "comm/FunctionData.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>

namespace
{
struct ConversionCase
{
    const wchar_t* text;
    const wchar_t* format;
    bool ok;
    const wchar_t* hexData; // the result, also the partial one after a failure
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << '[';
    for (const wchar_t* p = c.text; *p != 0; ++p)
    {
        if (*p > 0x20 && *p < 0x7F)
            *os << static_cast<char>(*p);
        else
            *os << "\\u" << std::hex << static_cast<unsigned>(*p) << std::dec;
    }
    *os << "] as " << std::string(c.format, c.format + wcslen(c.format));
}

class TextToHexDataCase : public testing::TestWithParam<ConversionCase>
{
};
} // namespace

TEST_P(TextToHexDataCase, ConvertsOrFails)
{
    const ConversionCase& c = GetParam();
    bool ok = !c.ok;
    const std::wstring result = TextToHexData(c.text, c.format, ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(result, c.hexData);
}

INSTANTIATE_TEST_SUITE_P(
    Hex, TextToHexDataCase,
    testing::Values(ConversionCase{L"0a,FF", DATA_FORMAT_HEX, true, L"0a,FF"},   // kept as typed
                    ConversionCase{L"0A,FF,", DATA_FORMAT_HEX, true, L"0A,FF"},  // trailing comma dropped
                    ConversionCase{L"0A;FF", DATA_FORMAT_HEX, false, L""},       // wrong separator
                    ConversionCase{L"0A,FF7", DATA_FORMAT_HEX, false, L"0A,"},   // a third digit is no separator
                    ConversionCase{L"0AF", DATA_FORMAT_HEX, false, L""},
                    ConversionCase{L"0A,F", DATA_FORMAT_HEX, true, L"0A,F"},     // a short last token stays
                    ConversionCase{L"0D,%x,%c,%s,0A", DATA_FORMAT_HEX, true, L"0D,%x,%c,%s,0A"},
                    ConversionCase{L"00,0G", DATA_FORMAT_HEX, false, L"00,"},    // 0G reads as 0 and is not 00
                    ConversionCase{L"1G", DATA_FORMAT_HEX, true, L"1G"},         // reading stops at G: 1
                    ConversionCase{L"%z", DATA_FORMAT_HEX, false, L""},          // no such placeholder
                    ConversionCase{L"", DATA_FORMAT_HEX, true, L""}));

INSTANTIATE_TEST_SUITE_P(
    Dec, TextToHexDataCase,
    testing::Values(ConversionCase{L"13,%x,10", DATA_FORMAT_DEC, true, L"0D,%x,0A"},
                    ConversionCase{L"255,0", DATA_FORMAT_DEC, true, L"FF,00"},
                    ConversionCase{L"256", DATA_FORMAT_DEC, false, L""},
                    ConversionCase{L"0000", DATA_FORMAT_DEC, false, L""},  // more than 3 characters
                    ConversionCase{L"000", DATA_FORMAT_DEC, true, L"00"},
                    ConversionCase{L"1,,2", DATA_FORMAT_DEC, false, L"01,"},
                    ConversionCase{L",1", DATA_FORMAT_DEC, false, L""},      // leading empty token
                    ConversionCase{L"1,2,", DATA_FORMAT_DEC, true, L"01,02"}, // trailing comma ignored
                    ConversionCase{L"-1", DATA_FORMAT_DEC, false, L""},
                    ConversionCase{L"", DATA_FORMAT_DEC, true, L""}));

INSTANTIATE_TEST_SUITE_P(
    Ascii, TextToHexDataCase,
    testing::Values(ConversionCase{L"AB\\r\\n", DATA_FORMAT_ASCII, true, L"41,42,0D,0A"},
                    ConversionCase{L"@x@e", DATA_FORMAT_ASCII, true, L"%x,%e"},
                    ConversionCase{L"@c", DATA_FORMAT_ASCII, true, L"40,63"}, // not a placeholder
                    ConversionCase{L"@@d", DATA_FORMAT_ASCII, true, L"40,%d"},
                    ConversionCase{L"\\a\\b\\t\\v\\f\\e\\\"\\'\\\\", DATA_FORMAT_ASCII, true,
                                   L"07,08,09,0B,0C,1B,22,27,5C"},
                    ConversionCase{L"\\x7f\\x00", DATA_FORMAT_ASCII, true, L"7F,00"},
                    ConversionCase{L"A\\x4", DATA_FORMAT_ASCII, false, L"41,"}, // one digit at the end
                    ConversionCase{L"\\xZZ", DATA_FORMAT_ASCII, false, L""},
                    ConversionCase{L"\\q", DATA_FORMAT_ASCII, false, L""},
                    ConversionCase{L"\\", DATA_FORMAT_ASCII, false, L""},
                    ConversionCase{L"@", DATA_FORMAT_ASCII, false, L""},
                    ConversionCase{L"\u00e9\u20ac", L"ascii", true, L"E9,AC"}, // low 8 bits; any other format is ASCII
                    ConversionCase{L"\U0001F600", DATA_FORMAT_ASCII, true, L"3D,00"}, // one byte per UTF-16 unit
                    ConversionCase{L"", DATA_FORMAT_ASCII, true, L""}));

TEST(FunctionData, TokenChecksFollowTheCLibraryReadingRules)
{
    EXPECT_TRUE(IsHexByte(L"00"));
    EXPECT_TRUE(IsHexByte(L"ff"));
    EXPECT_TRUE(IsHexByte(L" A"));  // leading blank skipped
    EXPECT_TRUE(IsHexByte(L"1G"));  // reading stops at G
    EXPECT_FALSE(IsHexByte(L"0x")); // no digit after the prefix: reads 0
    EXPECT_FALSE(IsHexByte(L"0"));  // reads 0 and is not "00"
    EXPECT_FALSE(IsHexByte(L""));

    EXPECT_TRUE(IsDecByte(L"0"));
    EXPECT_TRUE(IsDecByte(L"255"));
    EXPECT_TRUE(IsDecByte(L"+7"));
    EXPECT_FALSE(IsDecByte(L"256"));
    EXPECT_FALSE(IsDecByte(L"0x1")); // reads 0 and is no zero text
    EXPECT_FALSE(IsDecByte(L"a"));

    EXPECT_EQ(HexTokenToDec(L"FF"), L"255");
    EXPECT_EQ(HexTokenToDec(L"zz"), L"0");
    EXPECT_EQ(DecTokenToHex(L"10"), L"0A");
    EXPECT_EQ(DecTokenToHex(L"300"), L"2C"); // low 8 bits
}

TEST(FunctionData, RendersDecAndHex)
{
    EXPECT_EQ(HexDataToText(L"0D,%x,0A", DATA_FORMAT_DEC), L"13,%x,10");
    EXPECT_EQ(HexDataToText(L"0a,zz", DATA_FORMAT_DEC), L"10,0");
    EXPECT_EQ(HexDataToText(L"0a,FF", DATA_FORMAT_HEX), L"0a,FF");
    EXPECT_EQ(HexDataToText(L"", DATA_FORMAT_DEC), L"");
}

TEST(FunctionData, RendersAsciiWithEscapesAndPlaceholders)
{
    EXPECT_EQ(HexDataToText(L"41,22,5C,00,%c", DATA_FORMAT_ASCII), L"A\\\"\\\\\\x00@c");
    EXPECT_EQ(HexDataToText(L"07,08,09,0A,0B,0C,0D,1B,27", DATA_FORMAT_ASCII), L"\\a\\b\\t\\n\\v\\f\\r\\e\\'");
    EXPECT_EQ(HexDataToText(L"1F,20,7E,7F,e9,%s,%x", DATA_FORMAT_ASCII), L"\\x1F ~\\x7F\\xE9@s@x");
    EXPECT_EQ(HexDataToText(L"zz", DATA_FORMAT_ASCII), L"\\x00"); // no hex number: byte 00
}

TEST(FunctionData, AsciiRenderingOfChecksumMarkReadsBackAsBytes)
{
    const std::wstring shown = HexDataToText(L"41,22,5C,00,%c", DATA_FORMAT_ASCII);
    bool ok = false;
    EXPECT_EQ(TextToHexData(shown, DATA_FORMAT_ASCII, ok), L"41,22,5C,00,40,63");
    EXPECT_TRUE(ok);
}

TEST(FunctionData, UntouchedTextMatchesTheStoredData)
{
    // The ASCII text of %c and %s does not convert back to them: editors compare instead.
    EXPECT_TRUE(TextMatchesHexData(L"A@c", L"41,%c", DATA_FORMAT_ASCII));
    EXPECT_TRUE(TextMatchesHexData(L"@s\\r", L"%s,0D", DATA_FORMAT_ASCII));
    EXPECT_FALSE(TextMatchesHexData(L"A@c ", L"41,%c", DATA_FORMAT_ASCII));
    EXPECT_TRUE(TextMatchesHexData(L"13,%c", L"0D,%c", DATA_FORMAT_DEC));
    EXPECT_FALSE(TextMatchesHexData(L"013,%c", L"0D,%c", DATA_FORMAT_DEC));
    EXPECT_TRUE(TextMatchesHexData(L"0d,%c", L"0d,%c", DATA_FORMAT_HEX));
    EXPECT_FALSE(TextMatchesHexData(L"0D,%c", L"0d,%c", DATA_FORMAT_HEX));
}

TEST(FunctionData, FormatsAreComparedExactly)
{
    // "hex" is not "HEX": it is read as the ASCII form.
    bool ok = false;
    EXPECT_EQ(TextToHexData(L"0A", L"hex", ok), L"30,41");
    EXPECT_TRUE(ok);
    EXPECT_EQ(HexDataToText(L"30,41", L"dec"), L"0A");
}
