/*
 * Converts function data between the stored HEX form and the HEX, DEC and ASCII texts that users
 * edit. TextToHexData chooses one parser by format. Each parser walks the text token by token and
 * appends two-digit upper-case tokens joined by commas. On the first bad token it clears ok and
 * returns what it has built so far. HexDataToText walks the stored form in steps of three
 * characters and renders each token back. Both directions therefore depend on the stored form
 * keeping exactly one comma between two-character tokens.
 */
#include "comm/FunctionData.h"

#include "comm/UnsignedConversion.h"


namespace
{
const wchar_t kHexDigits[] = L"0123456789ABCDEF";

void AppendHexByte(std::wstring& out, unsigned byte)
{
    out += kHexDigits[(byte >> 4) & 0x0F];
    out += kHexDigits[byte & 0x0F];
}

// In ASCII an @ followed by one of these seven letters reads as a placeholder; any other @ is the
// byte 40, so "@c" is stored as 40,63 rather than %c.
bool IsAsciiPlaceholderLetter(wchar_t c)
{
    switch (c)
    {
    case L'x':
    case L'd':
    case L'1':
    case L'2':
    case L'3':
    case L'4':
    case L'e':
        return true;
    default:
        return false;
    }
}

// The byte of a backslash escape "\c"; -1 when c names no escape ("x" is handled apart).
int EscapeByte(wchar_t c)
{
    switch (c)
    {
    case L'a': return 0x07;
    case L'b': return 0x08;
    case L't': return 0x09;
    case L'n': return 0x0A;
    case L'v': return 0x0B;
    case L'f': return 0x0C;
    case L'r': return 0x0D;
    case L'e': return 0x1B;
    case L'"': return 0x22;
    case L'\'': return 0x27;
    case L'\\': return 0x5C;
    default: return -1;
    }
}

// The letter of the escape that renders byte; 0 when it has none.
wchar_t EscapeLetter(unsigned byte)
{
    switch (byte)
    {
    case 0x07: return L'a';
    case 0x08: return L'b';
    case 0x09: return L't';
    case 0x0A: return L'n';
    case 0x0B: return L'v';
    case 0x0C: return L'f';
    case 0x0D: return L'r';
    case 0x1B: return L'e';
    case 0x22: return L'"';
    case 0x27: return L'\'';
    case 0x5C: return L'\\';
    default: return 0;
    }
}

// Tokens sit at every third position: for "0A,FF", p goes 0, 3, 6, and the comma check looks at
// index 2. A trailing comma, as in "0A,", passes the check and is dropped.
std::wstring HexToHexData(const std::wstring& text, bool& ok)
{
    std::wstring result;
    const std::size_t length = text.size();
    for (std::size_t p = 0; p < length;)
    {
        const std::wstring token = text.substr(p, 2);
        if (!IsDataPlaceholder(token) && !IsHexByte(token))
        {
            ok = false;
            return result;
        }
        p += 3;
        // A character right after the token must be the comma, also when it is
        // the last one: "0A,FF7" is refused rather than stored as 0A,FF.
        if (p <= length && text[p - 1] != L',')
        {
            ok = false;
            return result;
        }
        result += token;
        if (p < length)
            result += L',';
    }
    return result;
}

// Tokens are split at commas, so each may hold one to three digits; "10,255" becomes "0A,FF".
std::wstring DecToHexData(const std::wstring& text, bool& ok)
{
    std::wstring result;
    const std::size_t length = text.size();
    for (std::size_t p = 0; p < length;)
    {
        std::size_t end = text.find(L',', p);
        if (end == std::wstring::npos)
            end = length;
        const std::wstring token = text.substr(p, end - p);
        if (token.size() > 3)
        {
            ok = false;
            return result;
        }
        if (IsDataPlaceholder(token))
        {
            result += token;
        }
        else if (IsDecByte(token))
        {
            result += DecTokenToHex(token);
        }
        else
        {
            ok = false;
            return result;
        }
        // Skips the token and its comma; after the last token this passes the end and stops the
        // loop.
        p += token.size() + 1;
        if (p < length)
            result += L',';
    }
    return result;
}

// Each character or escape yields one byte token: "A\n" becomes "41,0A" and "\x7F" becomes "7F".
std::wstring AsciiToHexData(const std::wstring& text, bool& ok)
{
    std::wstring result;
    const std::size_t length = text.size();
    for (std::size_t p = 0; p < length;)
    {
        const wchar_t c = text[p];
        if (c == L'@')
        {
            // A lone @ or backslash as the last character is refused, since it needs a following
            // character.
            if (length - p < 2)
            {
                ok = false;
                return result;
            }
            if (IsAsciiPlaceholderLetter(text[p + 1]))
            {
                result += L'%';
                result += text[p + 1];
                p += 2;
            }
            else
            {
                AppendHexByte(result, 0x40);
                p += 1;
            }
        }
        else if (c == L'\\')
        {
            if (length - p < 2)
            {
                ok = false;
                return result;
            }
            const wchar_t next = text[p + 1];
            if (next == L'x')
            {
                if (length - p < 4 || !IsHexByte(text.substr(p + 2, 2)))
                {
                    ok = false;
                    return result;
                }
                AppendHexByte(result, ReadUnsigned(text.substr(p + 2, 2), 16) & 0xFF);
                p += 4;
            }
            else
            {
                const int byte = EscapeByte(next);
                if (byte < 0)
                {
                    ok = false;
                    return result;
                }
                AppendHexByte(result, static_cast<unsigned>(byte));
                p += 2;
            }
        }
        else
        {
            // Only the low byte of each character is kept, so U+0141 is stored as 41.
            const auto code = static_cast<std::uint32_t>(c);
            if (code > 0xFFFF)
            {
                // One byte per UTF-16 code unit: the two halves of the surrogate pair.
                const std::uint32_t v = code - 0x10000;
                // For U+1F600, v is F600, the halves are D83D and DE00, and their low bytes are
                // stored as "3D,00".
                AppendHexByte(result, (0xD800 + (v >> 10)) & 0xFF);
                result += L',';
                AppendHexByte(result, (0xDC00 + (v & 0x3FF)) & 0xFF);
            }
            else
            {
                AppendHexByte(result, code & 0xFF);
            }
            p += 1;
        }
        if (p < length)
            result += L',';
    }
    return result;
}
} // namespace

bool IsDataPlaceholder(const std::wstring& token)
{
    if (token.size() != 2 || token[0] != L'%')
        return false;
    switch (token[1])
    {
    case L'x':
    case L'c':
    case L'd':
    case L'1':
    case L'2':
    case L'3':
    case L'4':
    case L's':
    case L'e':
        return true;
    default:
        return false;
    }
}

bool IsHexByte(const std::wstring& token)
{
    // A zero reading counts as a byte only when the token is exactly "00".
    return token == L"00" || ReadUnsigned(token, 16) != 0;
}

bool IsDecByte(const std::wstring& token)
{
    // These three spellings are the only accepted zeros; any other text that reads as zero is
    // refused.
    if (token == L"0" || token == L"00" || token == L"000")
        return true;
    const std::uint32_t value = ReadUnsigned(token, 10);
    return value >= 1 && value <= 255;
}

std::wstring HexTokenToDec(const std::wstring& token)
{
    return std::to_wstring(ReadUnsigned(token, 16));
}

std::wstring DecTokenToHex(const std::wstring& token)
{
    std::wstring result;
    AppendHexByte(result, ReadUnsigned(token, 10) & 0xFF);
    return result;
}

std::wstring TextToHexData(const std::wstring& text, const std::wstring& format, bool& ok)
{
    ok = true;
    if (format == DATA_FORMAT_HEX)
        return HexToHexData(text, ok);
    if (format == DATA_FORMAT_DEC)
        return DecToHexData(text, ok);
    return AsciiToHexData(text, ok);
}

std::wstring HexDataToText(const std::wstring& hexData, const std::wstring& format)
{
    if (format == DATA_FORMAT_HEX)
        return hexData;
    const bool dec = format == DATA_FORMAT_DEC;
    std::wstring result;
    // DEC joins the numbers with commas, while ASCII writes its tokens side by side with no
    // separator.
    for (std::size_t p = 0; p < hexData.size(); p += 3)
    {
        const std::wstring token = hexData.substr(p, 2);
        if (dec)
        {
            if (p > 0)
                result += L',';
            result += IsDataPlaceholder(token) ? token : HexTokenToDec(token);
            continue;
        }
        // Placeholders show as @ and their letter, which AsciiToHexData reads back as the same
        // placeholder for all but %c and %s.
        if (IsDataPlaceholder(token))
        {
            result += L'@';
            result += token[1];
            continue;
        }
        const unsigned byte = ReadUnsigned(token, 16) & 0xFF;
        // Escape letters take priority, so a quote shows as \" and a backslash as \\; other bytes
        // outside 20 to 7E become \x and two digits, so 00 shows as \x00.
        if (const wchar_t letter = EscapeLetter(byte))
        {
            result += L'\\';
            result += letter;
        }
        else if (byte < 0x20 || byte > 0x7E)
        {
            result += L"\\x";
            AppendHexByte(result, byte);
        }
        else
        {
            result += static_cast<wchar_t>(byte);
        }
    }
    return result;
}

bool TextMatchesHexData(const std::wstring& text, const std::wstring& hexData, const std::wstring& format)
{
    return text == HexDataToText(hexData, format);
}
