/*
 * Converts between the core's wide strings and byte strings: one byte per character going out,
 * Windows-1252 coming back, and UTF-8 for JSON. Utf8OrAnsiToWide walks the bytes with
 * Utf8SequenceAt. At the first byte that does not start a valid sequence, it restarts the whole
 * text through NarrowToWide, so a string is never decoded half one way and half the other.
 */
#include "platform/TextEncoding.h"

namespace
{
// Windows-1252 code points for bytes 0x80 to 0x9F; the five undefined bytes map to themselves.
const char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the valid UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    std::size_t len;
    char32_t min;
    if (b0 < 0x80)
    {
        cp = b0;
        return 1;
    }
    // The lead byte's high bits give the sequence length and its low bits the first payload bits.
    // min is the smallest value that needs this length, so an overlong form such as C0 80 for
    // U+0000 is refused by the range check below.
    if ((b0 & 0xE0) == 0xC0)
    {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    }
    else
        return 0;
    // A sequence cut off by the end of the text counts as invalid, which sends the caller to the
    // Windows-1252 fallback.
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k)
    {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // For E2 82 AC: cp starts at 0x2. It becomes (0x2 << 6) | 0x02 = 0x82, then (0x82 << 6) |
        // 0x2C = 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Values beyond U+10FFFF and UTF-16 surrogate values are rejected even when well formed, so
    // they never reach the wide string.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}
} // namespace

std::string CStringToNarrow(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
    {
        if (c == 0)
            break;
        // The cast to unsigned makes a negative wchar_t count as above 0xFF, so it becomes '?' as
        // well.
        out.push_back(static_cast<unsigned>(c) <= 0xFF ? static_cast<char>(c) : '?');
    }
    return out;
}

std::wstring NarrowToWide(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (char ch : text)
    {
        const unsigned char b = static_cast<unsigned char>(ch);
        // Bytes below 0x80 and from 0xA0 on equal their code point. Only 0x80 to 0x9F go through
        // the table, indexed from 0.
        out.push_back(static_cast<wchar_t>(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b));
    }
    return out;
}

std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    // The reservation is only a lower bound; characters from U+0080 on take two to four bytes.
    out.reserve(text.size());
    for (wchar_t wc : text)
    {
        char32_t cp = static_cast<char32_t>(wc);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800)
        {
            // For cp = 0xE9: 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::wstring Utf8OrAnsiToWide(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        char32_t cp = 0;
        const std::size_t len = Utf8SequenceAt(text, i, cp);
        if (len == 0)
            return NarrowToWide(text);
        out.push_back(static_cast<wchar_t>(cp));
        i += len;
    }
    return out;
}
