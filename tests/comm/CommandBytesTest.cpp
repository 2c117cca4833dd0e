/*
 * Tests command encoding. BuildCommandBytes turns comma-separated hex tokens and placeholders into
 * bytes and fills the placeholders from an optional parameter list. It then appends a terminator,
 * sum, checksum or CRC chosen by kind, computed from the head offset onward.
 * SubstituteAsciiParameters expands printf-like codes in ASCII commands; on a bad parameter it
 * returns -1 and shows a message, which CRecordingPrompt captures. Build also checks that the
 * returned count matches the buffer size.
 */
#include "comm/CommandBytes.h"

#include "comm/ConnectionKinds.h"
#include "tests/support/ByteText.h"
#include "tests/support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace
{
using Params = std::vector<std::wstring>;

// The default 0xA001 is the reflected CRC-16/ARC polynomial, as the crc16Arc case confirms.
Bytes Build(const std::wstring& data, int terminator, const Params* params = nullptr, int head = 0,
            int polynomial = 0xA001)
{
    Bytes bytes;
    const int count = BuildCommandBytes(data, bytes, terminator, params, head, polynomial);
    EXPECT_EQ(count, static_cast<int>(bytes.size()));
    return bytes;
}

struct TerminatorCase
{
    // The name also becomes the generated test name, so each one must be a unique identifier.
    const char* name;
    const wchar_t* data;
    int terminator;
    int head;
    int polynomial;
    Bytes expected;
};

// With PrintTo defined, a failing case prints its name instead of the struct's raw bytes.
void PrintTo(const TerminatorCase& c, std::ostream* os)
{
    *os << c.name;
}

class TerminatorKindCase : public testing::TestWithParam<TerminatorCase>
{
};
} // namespace

TEST_P(TerminatorKindCase, AddsTheTerminatorChecksumOrCrc)
{
    const TerminatorCase& c = GetParam();
    EXPECT_EQ(Build(c.data, c.terminator, nullptr, c.head, c.polynomial), c.expected);
}

// Multi-byte results go low byte first: checksum16 of 01 02 03 is FFFA, written FA FF, and the CRC
// A110 is written 10 A1. Only the low 16 bits of the polynomial count, so 0x1A001 acts like
// 0xA001. Sums wrap: 80 + 81 = 101 keeps 01 for sum8, and 7F + 02 = 81 keeps 7 bits, 01, for sum7.
// TERM_HAI_AES appends the same CRC as TERM_CRC16_HAI, and kinds 14 and -1 append nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, TerminatorKindCase,
    testing::Values(
        TerminatorCase{"none", L"01,02,03", TERM_NONE, 0, 0xA001, {0x01, 0x02, 0x03}},
        TerminatorCase{"cr", L"01,02,03", TERM_CR, 0, 0xA001, {0x01, 0x02, 0x03, 0x0D}},
        TerminatorCase{"lf", L"01,02,03", TERM_LF, 0, 0xA001, {0x01, 0x02, 0x03, 0x0A}},
        TerminatorCase{"crlf", L"01,02,03", TERM_CRLF, 0, 0xA001, {0x01, 0x02, 0x03, 0x0D, 0x0A}},
        TerminatorCase{"lfcr", L"01,02,03", TERM_LFCR, 0, 0xA001, {0x01, 0x02, 0x03, 0x0A, 0x0D}},
        // -(1+2+3) = FA
        TerminatorCase{"checksum8", L"01,02,03", TERM_CHECKSUM_8, 0, 0xA001, {0x01, 0x02, 0x03, 0xFA}},
        // -(2+3) = FB, head 1 skips the first byte
        TerminatorCase{"checksum8Head1", L"01,02,03", TERM_CHECKSUM_8, 1, 0xA001, {0x01, 0x02, 0x03, 0xFB}},
        // signed sum -128+1+... : -(6) = FFFA; with 80: -(-128+1) = 007F
        TerminatorCase{"checksum16", L"01,02,03", TERM_CHECKSUM_16, 0, 0xA001, {0x01, 0x02, 0x03, 0xFA, 0xFF}},
        TerminatorCase{"checksum16Signed", L"80,01", TERM_CHECKSUM_16, 0, 0xA001, {0x80, 0x01, 0x7F, 0x00}},
        // CRC-16/ARC of 01 02 03 is A110
        TerminatorCase{"crc16", L"01,02,03", TERM_CRC16_HAI, 0, 0xA001, {0x01, 0x02, 0x03, 0x10, 0xA1}},
        TerminatorCase{"crc16One", L"01", TERM_CRC16_HAI, 0, 0xA001, {0x01, 0xC1, 0xC0}},
        // catalogue check values: CRC-16/ARC BB3D, CRC-16/KERMIT (reflected 1021) 2189
        TerminatorCase{"crc16Arc", L"31,32,33,34,35,36,37,38,39", TERM_CRC16_HAI, 0, 0xA001,
                       {'1', '2', '3', '4', '5', '6', '7', '8', '9', 0x3D, 0xBB}},
        TerminatorCase{"crc16Kermit", L"31,32,33,34,35,36,37,38,39", TERM_CRC16_HAI, 0, 0x8408,
                       {'1', '2', '3', '4', '5', '6', '7', '8', '9', 0x89, 0x21}},
        TerminatorCase{"crc16HighBitsIgnored", L"01", TERM_CRC16_HAI, 0, 0x1A001, {0x01, 0xC1, 0xC0}},
        TerminatorCase{"sum8", L"80,81", TERM_SUM_8, 0, 0xA001, {0x80, 0x81, 0x01}},
        TerminatorCase{"sum7", L"7F,02", TERM_SUM_7, 0, 0xA001, {0x7F, 0x02, 0x01}},
        // -(1+2+3) = FA as the characters F and A
        TerminatorCase{"asciiChecksum8", L"01,02,03", TERM_ASCII_CHECKSUM_8, 0, 0xA001,
                       {0x01, 0x02, 0x03, 'F', 'A'}},
        TerminatorCase{"haiAes", L"01,02,03", TERM_HAI_AES, 0, 0xA001, {0x01, 0x02, 0x03, 0x10, 0xA1}},
        // FF XOR 80 = 7F; table entry 7F is B9
        TerminatorCase{"ccitt8", L"80", TERM_CCITT_8, 0, 0xA001, {0x80, 0xB9}},
        TerminatorCase{"ccitt8Text", L"31,32,33,34,35,36,37,38,39", TERM_CCITT_8, 0, 0xA001,
                       {'1', '2', '3', '4', '5', '6', '7', '8', '9', 0x0B}},
        // -128 + 1 = -127 = FF81
        TerminatorCase{"sum16", L"80,01", TERM_SUM_16, 0, 0xA001, {0x80, 0x01, 0x81, 0xFF}},
        TerminatorCase{"unknownKind", L"01", 14, 0, 0xA001, {0x01}},
        TerminatorCase{"negativeKind", L"01", -1, 0, 0xA001, {0x01}}),
    [](const testing::TestParamInfo<TerminatorCase>& info) { return std::string(info.param.name); });

// When the head is at or past the end, the range is empty and each kind appends its value for no
// bytes. CCITT-8 appends FF, because it starts from FF.
TEST(CommandBytes, HeadAtOrBeyondTheEndCoversNoByte)
{
    EXPECT_EQ(Build(L"01", TERM_CRC16_HAI, nullptr, 1), (Bytes{0x01, 0x00, 0x00}));
    EXPECT_EQ(Build(L"01", TERM_CRC16_HAI, nullptr, 9), (Bytes{0x01, 0x00, 0x00}));
    EXPECT_EQ(Build(L"01", TERM_CCITT_8, nullptr, 5), (Bytes{0x01, 0xFF}));
    EXPECT_EQ(Build(L"01", TERM_CHECKSUM_8, nullptr, 1), (Bytes{0x01, 0x00}));
    // With two data bytes, head 2 covers neither of them, so SUM_16 appends 00 00.
    EXPECT_EQ(Build(L"01,02", TERM_SUM_16, nullptr, 2), (Bytes{0x01, 0x02, 0x00, 0x00}));
    // A negative head is read as 0.
    EXPECT_EQ(Build(L"01,02,03", TERM_SUM_8, nullptr, -3), (Bytes{0x01, 0x02, 0x03, 0x06}));
}

TEST(CommandBytes, ChecksumMarkPlacesTheEightBitSums)
{
    // A %c mark puts the 8-bit result where the mark stands instead of at the end, summing from
    // the head up to the mark. Here 01 + 02 = 03, and its negation is FD.
    EXPECT_EQ(Build(L"01,02,%c,03", TERM_SUM_8), (Bytes{0x01, 0x02, 0x03, 0x03}));
    EXPECT_EQ(Build(L"01,02,%c,03", TERM_CHECKSUM_8), (Bytes{0x01, 0x02, 0xFD, 0x03}));
    EXPECT_EQ(Build(L"7F,02,%c,03", TERM_SUM_7), (Bytes{0x7F, 0x02, 0x01, 0x03}));
    // The ASCII checksum fills the mark with two characters, F and D.
    EXPECT_EQ(Build(L"01,02,%c,03", TERM_ASCII_CHECKSUM_8), (Bytes{0x01, 0x02, 'F', 'D', 0x03}));
    // The last mark counts; a mark at the start or before the head sums nothing.
    EXPECT_EQ(Build(L"01,%c,02,%c,03", TERM_SUM_8), (Bytes{0x01, 0x02, 0x03, 0x03}));
    EXPECT_EQ(Build(L"%c,01", TERM_CHECKSUM_8), (Bytes{0x00, 0x01}));
    // Head 2 starts on the mark itself and head 3 lies past it, so both sum nothing and give 00.
    EXPECT_EQ(Build(L"01,02,%c,03", TERM_SUM_8, nullptr, 2), (Bytes{0x01, 0x02, 0x00, 0x03}));
    EXPECT_EQ(Build(L"01,02,%c,03", TERM_SUM_8, nullptr, 3), (Bytes{0x01, 0x02, 0x00, 0x03}));
}

TEST(CommandBytes, ChecksumMarkIsIgnoredByTheOtherKinds)
{
    // For these kinds the mark leaves no byte, and the suffix covers 01 02 03 as if it were
    // absent; SUM_16, for example, gives 06 00.
    EXPECT_EQ(Build(L"01,%c,02,03", TERM_CRC16_HAI), (Bytes{0x01, 0x02, 0x03, 0x10, 0xA1}));
    EXPECT_EQ(Build(L"01,%c,02,03", TERM_SUM_16), (Bytes{0x01, 0x02, 0x03, 0x06, 0x00}));
    EXPECT_EQ(Build(L"01,%c,02", TERM_CR), (Bytes{0x01, 0x02, 0x0D}));
    EXPECT_EQ(Build(L"01,%c,02", TERM_NONE), (Bytes{0x01, 0x02}));
}

TEST(CommandBytes, PlaceholdersTakeParametersInOrder)
{
    struct Case
    {
        const wchar_t* data;
        Params params;
        Bytes expected;
    };
    // %N writes N bytes from the first 2N hex digits, padding zeros on the left when the text is
    // short: %4 of "5" gives 00 00 00 05. %x takes the last two digits, %d the low eight bits of a
    // decimal, and %s the whole hex text.
    const Case cases[] = {
        {L"02,%x,03", {L"1F"}, {0x02, 0x1F, 0x03}},
        {L"%x", {L"ABC"}, {0xBC}},       // last two characters
        {L"%x", {L"5"}, {0x05}},
        {L"%x", {L""}, {0x00}},
        {L"%d", {L"200"}, {0xC8}},
        {L"%d", {L"300"}, {0x2C}},       // low 8 bits
        {L"%d", {L"-1"}, {0xFF}},
        {L"%d", {L"abc"}, {0x00}},       // no number: 00, no message
        {L"%1", {L"ABCD"}, {0xAB}},      // first two characters
        {L"AA,%2", {L"12345"}, {0xAA, 0x12, 0x34}}, // first four digits, no padding for longer text
        {L"%2", {L"5"}, {0x00, 0x05}},
        {L"%3", {L"1234"}, {0x00, 0x12, 0x34}},
        {L"AA,%4", {L"5"}, {0xAA, 0x00, 0x00, 0x00, 0x05}},
        {L"%4", {L"1122334455"}, {0x11, 0x22, 0x33, 0x44}},
        {L"%s", {L"ABC"}, {0x0A, 0xBC}}, // odd length: first character alone
        {L"%s", {L"0102"}, {0x01, 0x02}},
        {L"%s", {L""}, {0x00}},
        {L"%e,%x", {L"zz", L"41"}, {0x41}},          // %e takes a parameter, writes nothing
        {L"%c,%x", {L"AA"}, {0xAA}},                 // %c takes none
        {L"%x,%d,%1", {L"01", L"2"}, {0x01, 0x02}},  // missing third: no byte
        {L"01,%x,%d,02", {}, {0x01, 0x02}},          // no parameters at all
        {L"%x", {L"01", L"02", L"03"}, {0x01}},      // extra parameters are ignored
        {L"zz,01,F", {}, {0x00, 0x01, 0x0F}},        // no hex number: 00; short last token
        {L"%X,%z", {}, {0x00, 0x00}},                // no placeholder: read as hex
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.data, TERM_NONE, &c.params), c.expected) << std::wstring(c.data).size();
    // A null parameter list acts like an empty one: %x writes no byte.
    EXPECT_EQ(Build(L"01,%x,02", TERM_NONE, nullptr), (Bytes{0x01, 0x02}));
}

TEST(CommandBytes, LongStringParameterGrowsTheBuffer)
{
    // Far beyond the one byte per three data characters plus 532 of a fixed buffer.
    const Params params = {std::wstring(6000, L'A')};
    const Bytes bytes = Build(L"01,%s,02", TERM_CRC16_HAI, &params);
    // 6000 hex characters become 3000 bytes, between the leading 01 and the trailing 02, followed
    // by two CRC bytes.
    ASSERT_EQ(bytes.size(), 1u + 3000u + 1u + 2u);
    EXPECT_EQ(bytes[1], 0xAA);
    EXPECT_EQ(bytes[3000], 0xAA);
    // The 3000 AA bytes fill indexes 1 to 3000, so index 3001 holds 02.
    EXPECT_EQ(bytes[3001], 0x02);
}

TEST(CommandBytes, EmptyDataGivesNothingAndLeavesTheBufferAlone)
{
    Bytes bytes = {0x55};
    // Empty data yields 0 and no terminator, even for CRLF. The old 0x55 survives, so the buffer
    // is not cleared in this case.
    EXPECT_EQ(BuildCommandBytes(L"", bytes, TERM_CRLF, nullptr, 0, 0xA001), 0);
    EXPECT_EQ(bytes, Bytes{0x55});
}

TEST(CommandBytes, HexDataToBytesSpellsTheBytesOnly)
{
    Bytes bytes = {0x55};
    // Unlike BuildCommandBytes, this call replaces the buffer's contents: the 0x55 goes away and
    // %x becomes 00. Lowercase hex is accepted, and empty text leaves the buffer empty.
    EXPECT_EQ(HexDataToBytes(L"0D,%x,0a", bytes), 3);
    EXPECT_EQ(bytes, (Bytes{0x0D, 0x00, 0x0A}));
    EXPECT_EQ(HexDataToBytes(L"", bytes), 0);
    EXPECT_TRUE(bytes.empty());
}

TEST(AsciiParameters, WithoutParametersTheBytesAreCopied)
{
    Bytes out = AsBytes("GET ");
    // The source is appended after the existing "GET ", and the return counts only the 8 appended
    // bytes, not the 12 in the buffer.
    EXPECT_EQ(SubstituteAsciiParameters(AsBytes("SET %05d"), out, {}), 8);
    EXPECT_EQ(AsText(out), "GET SET %05d");
}

TEST(AsciiParameters, SubstitutesTypesAndWidths)
{
    struct Case
    {
        const char* source;
        Params params;
        const char* expected;
    };
    // A width is exactly two digits, and a leading 0 pads with zeros instead of spaces: %05d of 42
    // gives 00042, and %12d puts ten spaces before 42. With a width, booleans print as 1 or 0
    // rather than words. %x of -1 prints the 32-bit two's complement.
    const Case cases[] = {
        {"SET %05d", {L"42"}, "SET 00042"},
        {"%12d|", {L"42"}, "          42|"},
        {"%d", {L"42abc"}, "42"},
        {"%D", {L"-7"}, "-7"},
        {"%00d", {L"3"}, "3"},             // width 0: no width
        {"%x %X %04X", {L"255", L"255", L"255"}, "ff FF 00FF"},
        {"%x", {L"-1"}, "ffffffff"},
        {"%f", {L"3.14"}, "3.140000"},
        {"%F", {L"2"}, "2.000000"},
        {"%09f|%12f", {L"1.5", L"-1.5"}, "01.500000|   -1.500000"},
        {"%012f", {L"1"}, "%012f"},        // three digits: W 01 with type "2", unknown
        {"%05f", {L"3.14"}, "3.140000"},   // width below the text's length
        {"%b %B", {L"TRUE", L"1"}, "true TRUE"},
        {"%b %B", {L"0", L"false"}, "false FALSE"},
        {"%01b%05B", {L"true", L"FALSE"}, "10"},
        {"%s-%S", {L"abc", L"\u00e9"}, "abc-\xe9"},
        {"%05s|%12s", {L"abc", L"abc"}, "00abc|         abc"},
        {"[%s]%d", {L"", L"7"}, "[]7"},    // an empty text still takes its parameter
        {"%q%d", {L"5"}, "%q5"},           // unknown letter: copied, parameter kept
        {"%5d", {L"5"}, "%5d"},            // one digit is no width
        {"%d %d", {L"1"}, "1 %d"},         // codes beyond the parameters are copied
        {"100%", {L"1"}, "100%"},          // "%" as the last byte
        {"A%05", {L"1"}, "A%05"},          // width without a type byte
        {"%%d", {L"9"}, "%9"},
    };
    for (const Case& c : cases)
    {
        CRecordingPrompt prompt;
        Bytes out;
        const int written = SubstituteAsciiParameters(AsBytes(c.source), out, c.params);
        EXPECT_EQ(AsText(out), c.expected) << c.source;
        EXPECT_EQ(written, static_cast<int>(out.size())) << c.source;
        // A new prompt for each case shows that a successful substitution displays no message.
        EXPECT_TRUE(prompt.m_messages.empty()) << c.source;
    }
}

TEST(AsciiParameters, WrongValuesShowTheirMessageAndFail)
{
    struct Case
    {
        const char* source;
        Params params;
        const wchar_t* message;
    };
    // On a failure the index in the message is zero-based, and the output keeps only the prefix it
    // had before the call.
    const Case cases[] = {
        {"SET %05d", {L"x42"}, L"Error: Parameter 0 should be INTEGER!"},
        {"%d %X", {L"1", L"1.5x"}, nullptr}, // "1.5x" reads as 1: no error
        {"%d %x", {L"1", L"zz"}, L"Error: Parameter 1 should be INTEGER!"},
        {"%D", {L"99999999999"}, L"Error: Parameter 0 should be INTEGER!"}, // beyond int
        {"%s%02X", {L"a", L""}, L"Error: Parameter 1 should be INTEGER!"},
        {"%f", {L"abc"}, L"Error: Parameter 0 should be FLOATING POINT!"},
        {"%d%10F", {L"1", L"."}, L"Error: Parameter 1 should be FLOATING POINT!"},
        {"%b", {L"yes"}, L"Error: Parameter 0 should be TRUE, FALSE, 1 or 0!"},
        {"%01B", {L"True"}, L"Error: Parameter 0 should be TRUE, FALSE, 1 or 0!"},
    };
    for (const Case& c : cases)
    {
        CRecordingPrompt prompt;
        Bytes out = AsBytes("GET ");
        const int written = SubstituteAsciiParameters(AsBytes(c.source), out, c.params);
        // A null message marks a value that begins with a usable number, so the call must succeed
        // silently.
        if (c.message == nullptr)
        {
            EXPECT_GT(written, 0) << c.source;
            EXPECT_TRUE(prompt.m_messages.empty()) << c.source;
            continue;
        }
        EXPECT_EQ(written, -1) << c.source;
        EXPECT_EQ(AsText(out), "GET ") << c.source;
        EXPECT_EQ(prompt.m_messages, std::vector<std::wstring>{c.message}) << c.source;
    }
}

TEST(AsciiParameters, FormatReturnsZeroForAnUnknownType)
{
    Bytes out;
    EXPECT_EQ(FormatAsciiParameter('q', out, 0, L"1", 0), 0);
    EXPECT_EQ(FormatAsciiParameter('Z', out, 5, L"1", 0), 0);
    EXPECT_TRUE(out.empty());
    // The return counts the bytes written. With width 3, the 7 becomes 007.
    EXPECT_EQ(FormatAsciiParameter('d', out, 3, L"7", 0), 3);
    EXPECT_EQ(AsText(out), "007");
}

TEST(AsciiParameters, FloatingPointIgnoresAnInstalledGermanLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Under this locale the decimal separator is a comma, yet "3.14" must still parse and print
    // with a point. The test is skipped when the locale is not installed.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    Bytes out;
    const int written = SubstituteAsciiParameters(AsBytes("%f"), out, {L"3.14"});
    // The previous locale is restored before the checks run, so later tests never see the German
    // one.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(written, 8);
    EXPECT_EQ(AsText(out), "3.140000");
}

TEST(CommandBytes, SixteenBitSumsOfSixteenMillionBytesKeepTheirLowSixteenBits)
{
    // Enough bytes of 7F (or 80) that the sum of their signed values leaves the int range.
    const std::size_t count = 16909321;
    struct Case
    {
        const wchar_t* pair;
        int terminator;
        std::int64_t byteValue;
    } cases[] = {{L"7F", TERM_SUM_16, 127}, {L"80", TERM_CHECKSUM_16, -128}};
    for (const Case& c : cases)
    {
        std::wstring hex;
        // Reserving once avoids repeated growth while the string reaches about 34 million
        // characters.
        hex.reserve(2 * count);
        for (std::size_t i = 0; i < count; ++i)
            hex += c.pair;
        const Params params = {hex};
        const Bytes bytes = Build(L"%s", c.terminator, &params);
        ASSERT_EQ(bytes.size(), count + 2);
        const std::int64_t sum = c.byteValue * static_cast<std::int64_t>(count);
        // SUM_16 stores the sum and CHECKSUM_16 its negation. Both are cut to 16 bits and written
        // low byte first, right after the count data bytes.
        const auto expected = static_cast<std::uint16_t>(c.terminator == TERM_SUM_16 ? sum : -sum);
        EXPECT_EQ(bytes[count], expected & 0xFF) << c.pair;
        EXPECT_EQ(bytes[count + 1], expected >> 8) << c.pair;
    }
}
