/*
 * Checks the exact display texts of the terminator and transport kinds, and that
 * ValidTerminatorKind maps any stored kind outside 0 to 13 to TERM_NONE.
 */
#include "comm/ConnectionKinds.h"

#include <gtest/gtest.h>

#include <string>

TEST(ConnectionKinds, ListTextsAreExact)
{
    const std::wstring expected[TERMINATOR_KIND_COUNT] = {
        L"", L" \\r  (Carriage Return)", L" \\n  (New Line)", L" \\r\\n", L" \\n\\r", L" Checksum 8-bit",
        L" Checksum 16-bit", L" CRC-16 (Pol=A001) HAI", L" Sum 8-bit", L" Sum 7-bit", L" ASCII Checksum 8-bit",
        L" HAI AES Encryption", L" CCITT 8-bit", L" Sum 16-bit",
    };
    for (int kind = 0; kind < TERMINATOR_KIND_COUNT; ++kind)
        EXPECT_EQ(TerminatorListText(kind), expected[kind]) << kind;
    // The text holds a backslash and a letter r, not a carriage return: 1 space, 2 characters, 2
    // spaces and the 17 of "(Carriage Return)" make 22.
    EXPECT_EQ(std::wstring(TerminatorListText(1)).size(), 22u); // backslash and r are two characters
    // 14 is one past TERM_SUM_16, the last kind (13), so the lookup gives an empty text.
    EXPECT_EQ(std::wstring(TerminatorListText(14)), L"");
    EXPECT_EQ(std::wstring(TransportListText(TRANSPORT_TCP)), L"TCP");
    EXPECT_EQ(std::wstring(TransportListText(TRANSPORT_HTTP)), L"HTTP");
    EXPECT_EQ(std::wstring(TransportListText(TRANSPORT_UDP)), L"UDP");
    // 3 follows the three named transports; an unknown transport also gives an empty text.
    EXPECT_EQ(std::wstring(TransportListText(3)), L"");
}

TEST(ConnectionKinds, StoredKindOutsideTheRangeIsNone)
{
    EXPECT_EQ(ValidTerminatorKind(13), TERM_SUM_16);
    EXPECT_EQ(ValidTerminatorKind(0), TERM_NONE);
    EXPECT_EQ(ValidTerminatorKind(14), TERM_NONE);
    EXPECT_EQ(ValidTerminatorKind(-1), TERM_NONE);
}
