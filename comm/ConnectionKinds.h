#pragma once

// The two connection settings a model stores as numbers: what follows the
// command bytes (JSON "carriage") and how they travel (JSON "isURL").

enum TerminatorKind : int
{
    TERM_NONE = 0,
    TERM_CR = 1,
    TERM_LF = 2,
    TERM_CRLF = 3,
    TERM_LFCR = 4,
    TERM_CHECKSUM_8 = 5,
    TERM_CHECKSUM_16 = 6,
    TERM_CRC16_HAI = 7,
    TERM_SUM_8 = 8,
    TERM_SUM_7 = 9,
    TERM_ASCII_CHECKSUM_8 = 10,
    TERM_HAI_AES = 11,
    TERM_CCITT_8 = 12,
    TERM_SUM_16 = 13,
};

// Number of terminator kinds (0 to 13).
constexpr int TERMINATOR_KIND_COUNT = 14;

enum TransportKind : int
{
    TRANSPORT_TCP = 0,
    TRANSPORT_HTTP = 1,
    TRANSPORT_UDP = 2, // handled exactly like TRANSPORT_HTTP
};

constexpr int TRANSPORT_KIND_COUNT = 3;

// A stored terminator kind outside 0..13 is read as TERM_NONE.
int ValidTerminatorKind(int value);

// The drop-down text of a terminator kind 1..13 (list item kind - 1), exactly
// as shown, leading blank and literal backslashes included; "" for 0 (the
// check box is off) and any other value.
const wchar_t* TerminatorListText(int kind);

// The drop-down text of a transport kind ("TCP", "HTTP", "UDP"); "" otherwise.
const wchar_t* TransportListText(int kind);
