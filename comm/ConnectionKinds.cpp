/*
 * Maps the stored terminator and transport numbers to their drop-down texts; each lookup checks
 * the index and falls back to an empty text or TERM_NONE.
 */
#include "comm/ConnectionKinds.h"

namespace
{
// Indexed by TerminatorKind, so the order must match the enum; entry 0 is empty because kind 0 has
// no list item.
const wchar_t* const kTerminatorTexts[TERMINATOR_KIND_COUNT] = {
    L"",
    L" \\r  (Carriage Return)",
    L" \\n  (New Line)",
    L" \\r\\n",
    L" \\n\\r",
    L" Checksum 8-bit",
    L" Checksum 16-bit",
    L" CRC-16 (Pol=A001) HAI",
    L" Sum 8-bit",
    L" Sum 7-bit",
    L" ASCII Checksum 8-bit",
    L" HAI AES Encryption",
    L" CCITT 8-bit",
    L" Sum 16-bit",
};

const wchar_t* const kTransportTexts[TRANSPORT_KIND_COUNT] = {L"TCP", L"HTTP", L"UDP"};
} // namespace

int ValidTerminatorKind(int value)
{
    return value >= 0 && value < TERMINATOR_KIND_COUNT ? value : TERM_NONE;
}

const wchar_t* TerminatorListText(int kind)
{
    return kind >= 0 && kind < TERMINATOR_KIND_COUNT ? kTerminatorTexts[kind] : L"";
}

const wchar_t* TransportListText(int kind)
{
    return kind >= 0 && kind < TRANSPORT_KIND_COUNT ? kTransportTexts[kind] : L"";
}
