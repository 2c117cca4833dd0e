/*
 * Encodes bytes as Base64 three at a time: each group of up to three bytes becomes a 24-bit number
 * read out as four 6-bit indices into the alphabet, and places with no input byte are padded with
 * "=".
 */
#include "comm/Base64.h"

#include <utility>

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

int Base64Encode(const unsigned char* data, unsigned length, std::string& output)
{
    if (data == nullptr || length == 0)
        return 0;
    std::string text;
    text.reserve(4 * ((static_cast<std::size_t>(length) + 2) / 3));
    for (unsigned i = 0; i < length; i += 3)
    {
        const unsigned remaining = length - i;
        const unsigned b0 = data[i];
        const unsigned b1 = remaining > 1 ? data[i + 1] : 0;
        const unsigned b2 = remaining > 2 ? data[i + 2] : 0;
        const unsigned group = (b0 << 16) | (b1 << 8) | b2;
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        // For one remaining byte 0x4D the group is 0x4D0000, the indices are 19 and 16, and the
        // output is "TQ==".
        text += remaining > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        text += remaining > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    output = std::move(text);
    return static_cast<int>(output.size());
}
