/*
 * Strips Telnet option negotiation from one received chunk in a single pass and collects the
 * answers the device is owed. Each byte is copied to output first and taken back once it proves to
 * belong to a command. The state starts at TELNET_DATA on every call, so nothing carries over
 * between chunks.
 */
#include "comm/TelnetFilter.h"

namespace
{
constexpr unsigned char IAC = 0xFF;
constexpr unsigned char WILL = 0xFB;
constexpr unsigned char WONT = 0xFC;
constexpr unsigned char DO = 0xFD;
constexpr unsigned char DONT = 0xFE;
constexpr unsigned char SUPPRESS_GO_AHEAD = 0x03;
} // namespace

CTelnetFilterResult FilterTelnetChunk(const unsigned char* chunk, int count, unsigned char* output,
                                      bool offeredSuppressGoAhead)
{
    CTelnetFilterResult result;
    int length = 0;
    TelnetState state = TELNET_DATA;
    for (int i = 0; i < count; ++i)
    {
        const unsigned char byte = chunk[i];
        // Every byte is copied before its role is known. The command cases below take back the
        // three bytes (IAC, verb, option) already written.
        output[length++] = byte;
        switch (state)
        {
        case TELNET_DATA:
        case TELNET_IAC:
            if (byte == IAC)
                state = TELNET_IAC;
            else if (state == TELNET_IAC && byte >= WILL && byte <= DONT)
                state = static_cast<TelnetState>(byte - 0xF9);
            else
            {
                state = TELNET_DATA;
                // A NUL here is dropped by taking back the copy just made.
                if (byte == 0)
                    --length;
            }
            break;
        case TELNET_WILL:
            if (byte == SUPPRESS_GO_AHEAD)
            {
                result.m_answers.insert(result.m_answers.end(), {IAC, DO, byte, IAC, WILL, byte});
                result.m_bTelnetReady = true;
            }
            else
                result.m_answers.insert(result.m_answers.end(), {IAC, DO, byte});
            // The option byte completes IAC WILL x, and all three bytes are already in output, so
            // length moves back three.
            length -= 3;
            state = TELNET_DATA;
            break;
        case TELNET_DO:
            // The standard refusal: a server waits for an answer to each DO. DO 3
            // after our WILL 3 accepts it and needs none.
            if (!(byte == SUPPRESS_GO_AHEAD && (offeredSuppressGoAhead || result.m_bTelnetReady)))
                result.m_answers.insert(result.m_answers.end(), {IAC, WONT, byte});
            length -= 3;
            state = TELNET_DATA;
            break;
        case TELNET_WONT:
        case TELNET_DONT:
            // Refusals from the device need no answer and are only removed.
            length -= 3;
            state = TELNET_DATA;
            break;
        }
    }
    result.m_length = length;
    return result;
}
