/*
 * Turns a function's stored hex data and its typed parameters into device bytes, and formats
 * parameters into ASCII commands. BuildCommandBytes walks the data three characters at a time and
 * reads each two-character token as a hex byte or as a placeholder that takes the next parameter.
 * It records where a "%c" fell, then AddTerminator appends a line ending or a sum or CRC computed
 * over the bytes from head on. SubstituteAsciiParameters scans for "%t" and "%NNt" codes, and
 * FormatAsciiParameter renders each parameter under the C locale through FormatClassic. When a
 * parameter does not fit its type, an error message is shown and the destination is rolled back.
 */
#include "comm/CommandBytes.h"

#include "comm/Checksums.h"
#include "comm/ConnectionKinds.h"
#include "comm/UnsignedConversion.h"
#include "library/FromString.h"
#include "platform/TextEncoding.h"
#include "platform/MessagePrompt.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <new>
#include <stdexcept>

namespace
{
const char kUpperHexDigits[] = "0123456789ABCDEF";

unsigned char HexByte(const std::wstring& text)
{
    // Only the low eight bits of the parsed value are kept.
    return static_cast<unsigned char>(ReadUnsigned(text, 16) & 0xFF);
}

// Appends text's characters two at a time as hex bytes, from index first on.
void AppendHexPairs(std::vector<unsigned char>& out, const std::wstring& text, std::size_t first)
{
    // With an odd count of characters left, the last substring holds one character, which is read
    // as a single hex digit.
    for (std::size_t i = first; i < text.size(); i += 2)
        out.push_back(HexByte(text.substr(i, 2)));
}

// Puts the sum, checksum or CRC of terminator after (or, for the sums that
// honour "%c", into) the command bytes.
void AddTerminator(std::vector<unsigned char>& out, int terminator, int head, bool hasMark, std::size_t mark,
                   std::uint16_t polynomial)
{
    // Only the four 8-bit sums can go at the "%c" mark; the 16-bit sums and the CRCs always cover
    // the bytes up to the end and are appended after them.
    const bool usesMark = hasMark && (terminator == TERM_CHECKSUM_8 || terminator == TERM_SUM_8 ||
                                      terminator == TERM_SUM_7 || terminator == TERM_ASCII_CHECKSUM_8);
    const std::size_t end = usesMark ? mark : out.size();
    // A negative head counts from 0; a head at or past end leaves the loops empty, so sums are 0
    // and CRCs keep their initial value.
    const std::size_t begin = head > 0 ? static_cast<std::size_t>(head) : 0;

    // Both sums wrap modulo 2^32, which keeps the low 16 bits that are used
    // exact for any length; signed bytes are added as their two's complement.
    unsigned sum = 0;
    unsigned signedSum = 0;
    for (std::size_t i = begin; i < end; ++i)
    {
        sum += out[i];
        // Each byte is added as a signed value, so 0x80 adds -128 (0xFFFFFF80) where the plain sum
        // adds 128.
        signedSum += static_cast<unsigned>(static_cast<int>(static_cast<signed char>(out[i])));
    }
    // Inserting at the mark pushes the bytes that followed "%c" back by one or two places, so the
    // sum sits where the code stood.
    const auto place = [&](std::initializer_list<unsigned char> added) {
        if (usesMark)
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(mark), added);
        else
            out.insert(out.end(), added);
    };
    // Low byte first, then high byte.
    const auto appendLowHigh = [&](unsigned value) {
        out.push_back(static_cast<unsigned char>(value & 0xFF));
        out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    };

    switch (terminator)
    {
    case TERM_CR:
        out.push_back(0x0D);
        break;
    case TERM_LF:
        out.push_back(0x0A);
        break;
    case TERM_CRLF:
        out.insert(out.end(), {0x0D, 0x0A});
        break;
    case TERM_LFCR:
        out.insert(out.end(), {0x0A, 0x0D});
        break;
    case TERM_CHECKSUM_8:
        // The two's complement makes the covered bytes plus the checksum total 0 modulo 256; bytes
        // 01 02 sum to 3, so FD is added.
        place({static_cast<unsigned char>((0u - sum) & 0xFF)});
        break;
    case TERM_SUM_8:
        place({static_cast<unsigned char>(sum & 0xFF)});
        break;
    case TERM_SUM_7:
        place({static_cast<unsigned char>(sum & 0x7F)});
        break;
    case TERM_ASCII_CHECKSUM_8:
    {
        // The same checksum written as two uppercase hex characters, so 0xFD becomes "FD".
        const unsigned s = (0u - sum) & 0xFF;
        place({static_cast<unsigned char>(kUpperHexDigits[s >> 4]), static_cast<unsigned char>(kUpperHexDigits[s & 0x0F])});
        break;
    }
    case TERM_CHECKSUM_16:
        // With the single byte 0x80 the signed sum is 0xFF80, so this appends 80 00 and
        // TERM_SUM_16 appends 80 FF.
        appendLowHigh((0u - signedSum) & 0xFFFF);
        break;
    case TERM_SUM_16:
        appendLowHigh(signedSum & 0xFFFF);
        break;
    case TERM_CRC16_HAI:
    case TERM_HAI_AES:
    {
        // The CRC starts at 0 and uses the caller's polynomial; both kinds append it low byte
        // first.
        std::uint16_t crc = 0;
        for (std::size_t i = begin; i < end; ++i)
            crc = Crc16Update(out[i], crc, polynomial);
        appendLowHigh(crc);
        break;
    }
    case TERM_CCITT_8:
    {
        // The CRC-8 starts at 0xFF, is driven by the table, and adds a single byte.
        std::uint8_t crc = 0xFF;
        for (std::size_t i = begin; i < end; ++i)
            crc = g_crc8Table[(crc ^ out[i]) & 0xFF];
        out.push_back(crc);
        break;
    }
    // Any other kind adds nothing.
    default:
        break;
    }
}

// printf under the C locale, whatever locale the program runs in, so that a
// double always prints with a decimal point.
std::string FormatClassic(const char* format, ...)
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // uselocale switches only this thread, and the switch is undone before returning, so the
    // caller's locale is unchanged.
    const locale_t previous = uselocale(classic);
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    // The sizing call below consumes args, so the second call needs its own copy of the list.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (length > 0)
    {
        // One extra byte holds the terminating null that vsnprintf writes; the string is then
        // trimmed to the measured length.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, copy);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(copy);
    va_end(args);
    uselocale(previous);
    return text;
}

// The printf conversion for type letter and width: "%d" below width 1,
// otherwise the width printed with "%02d" before the letter ("%05d", "%12d").
std::string ConversionFor(char letter, int width)
{
    std::string conversion = "%";
    // Width 5 gives "%05d", but width 12 gives "%12d": a two-digit width carries no leading zero,
    // so widths of 10 and more pad with spaces.
    if (width >= 1)
        conversion += FormatClassic("%02d", width);
    conversion += letter;
    return conversion;
}

// The type letters that FormatAsciiParameter handles; these let a caller tell an empty result for
// a known type from an unknown letter.
bool IsAsciiParameterType(unsigned char type)
{
    switch (type)
    {
    case 'b': case 'B': case 'd': case 'D': case 'f': case 'F': case 's': case 'S': case 'X': case 'x':
        return true;
    default:
        return false;
    }
}

int ShowParameterError(int index, const wchar_t* expected)
{
    // Returns -1 so that callers can return the result directly.
    ShowMessage(L"Error: Parameter " + std::to_wstring(index) + L" should be " + expected + L"!");
    return -1;
}

int Append(std::vector<unsigned char>& destination, const std::string& text)
{
    destination.insert(destination.end(), text.begin(), text.end());
    return static_cast<int>(text.size());
}
} // namespace

int BuildCommandBytes(const std::wstring& hexData, std::vector<unsigned char>& bytes, int terminator,
                      const std::vector<std::wstring>* params, int head, int polynomial)
{
    if (hexData.empty())
        return 0;
    try
    {
        std::vector<unsigned char> out;
        // Each byte takes three characters ("41 42 ..."), plus room for a terminator.
        out.reserve(hexData.size() / 3 + 4);
        std::size_t paramIndex = 0;
        bool hasMark = false;
        std::size_t mark = 0;
        for (std::size_t pos = 0; pos < hexData.size(); pos += 3)
        {
            // Near the end of the data the token may be a single character.
            const std::wstring token = hexData.substr(pos, 2);
            // The parameter is null when there is no list or the list is used up. Placeholders
            // still advance paramIndex, so later parameters keep their positions, and a missing
            // one simply adds no byte.
            const std::wstring* param =
                params != nullptr && paramIndex < params->size() ? &(*params)[paramIndex] : nullptr;
            if (token == L"%c")
            {
                hasMark = true;
                // The mark adds no byte; a later "%c" replaces an earlier one.
                mark = out.size();
            }
            else if (token == L"%x")
            {
                if (param != nullptr)
                    out.push_back(HexByte(param->size() > 2 ? param->substr(param->size() - 2) : *param));
                ++paramIndex;
            }
            else if (token == L"%d")
            {
                if (param != nullptr)
                    out.push_back(static_cast<unsigned char>(ReadUnsigned(*param, 10) & 0xFF));
                ++paramIndex;
            }
            else if (token == L"%1")
            {
                if (param != nullptr)
                    out.push_back(HexByte(param->substr(0, 2)));
                ++paramIndex;
            }
            else if (token == L"%2" || token == L"%3" || token == L"%4")
            {
                if (param != nullptr)
                {
                    // "%3" means 6 digits: the parameter is left-padded with zeros or cut to its
                    // first 6 characters, then read in pairs, so "ABC" becomes 00 0A BC.
                    const std::size_t digits = 2 * static_cast<std::size_t>(token[1] - L'0');
                    std::wstring text = *param;
                    if (text.size() < digits)
                        text.insert(0, digits - text.size(), L'0');
                    AppendHexPairs(out, text.substr(0, digits), 0);
                }
                ++paramIndex;
            }
            else if (token == L"%s")
            {
                if (param != nullptr)
                {
                    if (param->empty())
                    {
                        // An empty parameter still yields one zero byte.
                        out.push_back(0);
                    }
                    else if (param->size() % 2 != 0)
                    {
                        // An odd-length parameter has its first character read alone so that the
                        // rest pair up: "ABC" gives 0A BC.
                        out.push_back(HexByte(param->substr(0, 1)));
                        AppendHexPairs(out, *param, 1);
                    }
                    else
                    {
                        AppendHexPairs(out, *param, 0);
                    }
                }
                ++paramIndex;
            }
            else if (token == L"%e")
            {
                // Consumes a parameter without adding any bytes.
                ++paramIndex;
            }
            else
            {
                out.push_back(HexByte(token));
            }
        }
        // The terminator is added after every placeholder has been filled, so sums and CRCs cover
        // the parameter bytes.
        AddTerminator(out, terminator, head, hasMark, mark, static_cast<std::uint16_t>(polynomial & 0xFFFF));
        // The count is returned as an int and must fit.
        if (out.size() > static_cast<std::size_t>(INT_MAX))
            return -1;
        // bytes is assigned only on success, so on -1 it keeps its old contents.
        bytes = std::move(out);
        return static_cast<int>(bytes.size());
    }
    catch (const std::bad_alloc&)
    {
        return -1;
    }
    catch (const std::length_error&)
    {
        return -1;
    }
}

int HexDataToBytes(const std::wstring& hexData, std::vector<unsigned char>& bytes)
{
    std::vector<unsigned char> out;
    out.reserve(hexData.size() / 3 + 1);
    // The same three-character walk as BuildCommandBytes, but every token goes through HexByte,
    // placeholders included.
    for (std::size_t pos = 0; pos < hexData.size(); pos += 3)
        out.push_back(HexByte(hexData.substr(pos, 2)));
    bytes = std::move(out);
    return static_cast<int>(bytes.size());
}

int FormatAsciiParameter(char type, std::vector<unsigned char>& destination, int width, const std::wstring& value,
                         int index)
{
    switch (type)
    {
    case 'b':
    case 'B':
    {
        bool flag = false;
        // Only these exact spellings are accepted; "True", for example, is rejected.
        if (value == L"true" || value == L"TRUE" || value == L"1")
            flag = true;
        else if (!(value == L"false" || value == L"FALSE" || value == L"0"))
            return ShowParameterError(index, L"TRUE, FALSE, 1 or 0");
        // Any width forces the digit form, whatever the case of the letter.
        if (width >= 1)
            return Append(destination, flag ? "1" : "0");
        if (type == 'b')
            return Append(destination, flag ? "true" : "false");
        return Append(destination, flag ? "TRUE" : "FALSE");
    }
    case 'd':
    case 'D':
    case 'X':
    case 'x':
    {
        int number = 0;
        if (!FromString(number, CStringToNarrow(value)))
            return ShowParameterError(index, L"INTEGER");
        const char letter = type == 'D' ? 'd' : type;
        const std::string conversion = ConversionFor(letter, width);
        if (letter == 'd')
            return Append(destination, FormatClassic(conversion.c_str(), number));
        // Hex is printed from the unsigned value, so -1 prints as "ffffffff" with a 32-bit
        // unsigned.
        return Append(destination, FormatClassic(conversion.c_str(), static_cast<unsigned>(number)));
    }
    case 'f':
    case 'F':
    {
        double number = 0;
        if (!FromString(number, CStringToNarrow(value)))
            return ShowParameterError(index, L"FLOATING POINT");
        // Uses printf's default precision of six decimals: width 8 and 1.5 give "1.500000", which
        // already fills the width.
        return Append(destination, FormatClassic(ConversionFor('f', width).c_str(), number));
    }
    case 's':
    case 'S':
    {
        // Padded here rather than by printf: a "0" flag with %s is undefined in
        // C; the data were written for a library that pads it with zeros.
        std::string text = CStringToNarrow(value);
        if (width >= 1 && text.size() < static_cast<std::size_t>(width))
            text.insert(0, static_cast<std::size_t>(width) - text.size(), width < 10 ? '0' : ' ');
        return Append(destination, text);
    }
    default:
        // An unknown letter appends nothing.
        return 0;
    }
}

int SubstituteAsciiParameters(const std::vector<unsigned char>& source, std::vector<unsigned char>& destination,
                              const std::vector<std::wstring>& params)
{
    // Recorded so that an error can roll back to this point and so that the count of appended
    // bytes can be returned.
    const std::size_t start = destination.size();
    if (params.empty())
    {
        // With no parameters, codes are copied unchanged.
        destination.insert(destination.end(), source.begin(), source.end());
        return static_cast<int>(source.size());
    }
    const std::size_t length = source.size();
    std::size_t q = 0;
    std::size_t i = 0;
    while (i < length)
    {
        const unsigned char byte = source[i];
        // A "%" in the last byte, or one that comes after the parameters run out, is copied as a
        // plain byte.
        if (byte == '%' && i + 1 < length && q < params.size())
        {
            const int index = static_cast<int>(q);
            const unsigned char type = source[i + 1];
            int result = FormatAsciiParameter(static_cast<char>(type), destination, 0, params[q], index);
            // An empty text for a known type is a substitution, not an unknown letter.
            if (result > 0 || (result == 0 && IsAsciiParameterType(type)))
            {
                i += 2;
                ++q;
                continue;
            }
            if (result < 0)
            {
                destination.resize(start);
                return -1;
            }
            // The letter after "%" was not a type, so try a two-digit width: "%05d" gives width 5
            // and type d and consumes four bytes.
            const unsigned char tens = source[i + 1];
            if (tens >= '0' && tens <= '9' && i + 3 < length && source[i + 2] >= '0' && source[i + 2] <= '9')
            {
                const int width = (tens - '0') * 10 + (source[i + 2] - '0');
                const unsigned char widthType = source[i + 3];
                result = FormatAsciiParameter(static_cast<char>(widthType), destination, width, params[q], index);
                if (result > 0 || (result == 0 && IsAsciiParameterType(widthType)))
                {
                    i += 4;
                    ++q;
                    continue;
                }
                if (result < 0)
                {
                    destination.resize(start);
                    return -1;
                }
            }
        }
        // When no code matched, only the "%" is copied; the characters after it are then read as
        // ordinary bytes.
        destination.push_back(byte);
        ++i;
    }
    return static_cast<int>(destination.size() - start);
}
