/*
 * Parses an unsigned 32-bit number from wide text without the C library. It skips blanks, a sign
 * and, for base 16, a 0x prefix, then accumulates digits in 64 bits so that overflow can be seen
 * and clamped.
 */
#include "comm/UnsignedConversion.h"

namespace
{
bool IsBlank(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + 10;
    // 99 is above every base, so any other character ends the digits.
    return 99;
}
} // namespace

std::uint32_t ReadUnsigned(const std::wstring& text, int base)
{
    std::size_t i = 0;
    const std::size_t length = text.size();
    while (i < length && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == L'+' || text[i] == L'-'))
    {
        negative = text[i] == L'-';
        ++i;
    }
    // "0x" is a prefix only when a hex digit follows; otherwise the 0 is the number.
    if (base == 16 && i + 2 < length && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X') &&
        DigitValue(text[i + 2]) < 16)
        i += 2;

    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < length; ++i)
    {
        const int digit = DigitValue(text[i]);
        if (digit >= base)
            break;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Clamping keeps the accumulator small enough that later digits never overflow 64 bits:
        // 0xFFFFFFFF * 16 + 15 still fits.
        if (value > 0xFFFFFFFFu)
        {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (overflow)
        return 0xFFFFFFFFu;
    const auto result = static_cast<std::uint32_t>(value);
    // Negation wraps modulo 2^32, so "-1" gives 0u - 1 = 0xFFFFFFFF. An overflowing number has
    // already returned unnegated.
    return negative ? 0u - result : result;
}
