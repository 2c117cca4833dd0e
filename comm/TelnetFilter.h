#pragma once

// The Telnet filter of the received bytes: a byte state machine over one
// drained chunk that never touches the socket. Every chunk starts in
// TELNET_DATA; a command split over two chunks is not recognised.

#include <vector>

enum TelnetState
{
    TELNET_DATA = 0,
    TELNET_IAC = 1,
    TELNET_WILL = 2,
    TELNET_WONT = 3,
    TELNET_DO = 4,
    TELNET_DONT = 5,
};

struct CTelnetFilterResult
{
    // Bytes left in the output.
    int m_length = 0;
    // Answers to send, in the order of the commands they answer.
    std::vector<unsigned char> m_answers;
    // The device offered option 3 (WILL SUPPRESS-GO-AHEAD).
    bool m_bTelnetReady = false;
};

// Removes the option commands (IAC WILL/WONT/DO/DONT x) and the NUL bytes that
// follow data from chunk, writing what stays to output (room for count bytes).
// WILL 3 is answered with DO 3 WILL 3, WILL x with DO x, DO x with WONT x,
// except DO 3 once our WILL 3 has gone out (offeredSuppressGoAhead, or earlier
// in the chunk): that is the device's acceptance and gets no answer.
CTelnetFilterResult FilterTelnetChunk(const unsigned char* chunk, int count, unsigned char* output,
                                      bool offeredSuppressGoAhead = false);
