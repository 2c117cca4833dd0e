/*
 * Checks the conversions between wide and byte strings: narrowing at one byte per character,
 * decoding in Windows-1252, and UTF-8 with a Windows-1252 fallback.
 */
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, NarrowIsOneBytePerCharacterUpToNul)
{
    // Characters up to U+00FF become the byte of the same value, the first NUL ends the result,
    // and anything higher becomes '?'.
    EXPECT_EQ(CStringToNarrow(L"Caf\u00e9 \u00ff"), std::string("Caf\xe9 \xff"));
    EXPECT_EQ(CStringToNarrow(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(CStringToNarrow(L"x\u20acy"), "x?y");
    EXPECT_EQ(CStringToNarrow(L""), "");
}

TEST(TextEncoding, AnsiCodePageIsWindows1252)
{
    EXPECT_EQ(NarrowToWide("Caf\xe9"), L"Caf\u00e9");
    EXPECT_EQ(NarrowToWide("\x80\x81\x9f"), L"\u20ac\u0081\u0178");
}

TEST(TextEncoding, Utf8RoundTripsAccentedAndAstralText)
{
    const std::wstring text = L"Caf\u00e9 \u20ac \U0001F600";
    EXPECT_EQ(WideToUtf8(L"\u00e9"), "\xc3\xa9");
    EXPECT_EQ(Utf8OrAnsiToWide(WideToUtf8(text)), text);
}

TEST(TextEncoding, InvalidUtf8IsReadAsWindows1252)
{
    struct Case
    {
        const char* bytes;
        const wchar_t* wide;
    } cases[] = {
        {"Caf\xe9", L"Caf\u00e9"},          // lone Latin-1 byte
        {"\xc3", L"\u00c3"},                // truncated sequence
        {"\xc0\xaf", L"\u00c0\u00af"},      // overlong form
        {"\xed\xa0\x80", L"\u00ed\u00a0\u20ac"}, // encoded surrogate
        {"\x93quoted\x94", L"\u201cquoted\u201d"},
    };
    // Each malformed sequence is decoded entirely as Windows-1252, not only from the bad byte
    // onward. A failure message prints the input bytes.
    for (const Case& c : cases)
        EXPECT_EQ(Utf8OrAnsiToWide(c.bytes), c.wide) << c.bytes;
}
