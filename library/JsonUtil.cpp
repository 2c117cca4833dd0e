/*
 * Wraps jsoncpp for library text: exact-type reads of values and members, conversions between wide
 * strings and the bytes JSON strings carry, a parser and a writer. JsonParse first rewrites lone
 * surrogate escapes so the reader neither fails on them nor stores bytes that are not UTF-8.
 * CStyledWriter builds the whole document in one string, rendering a short array's elements into
 * separate strings to measure its one-line width. JsonAppendQuoted, JsonAppendReal and
 * JsonAppendInt share the writer's escaping and number formatting, so text built by hand uses the
 * same forms as text written from a Json::Value.
 */
#include "library/JsonUtil.h"

#include "platform/TextEncoding.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <exception>
#include <vector>

const Json::Value* JsonMember(const Json::Value& object, const char* key)
{
    // The type test comes first so a lookup on an array, scalar or null value gives null rather
    // than reaching find.
    if (object.type() != Json::objectValue)
        return nullptr;
    return object.find(key, key + std::char_traits<char>::length(key));
}

bool JsonAsInt(const Json::Value& value, int& out)
{
    // Either integer kind of jsoncpp value is accepted as long as it fits in int, e.g. 3000000000
    // fails; a real such as 5.0 fails even though it is whole.
    if (value.type() == Json::intValue)
    {
        const Json::LargestInt v = value.asLargestInt();
        if (v < INT_MIN || v > INT_MAX)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.type() == Json::uintValue)
    {
        const Json::LargestUInt v = value.asLargestUInt();
        if (v > static_cast<Json::LargestUInt>(INT_MAX))
            return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool JsonAsReal(const Json::Value& value, double& out)
{
    if (value.type() != Json::realValue)
        return false;
    out = value.asDouble();
    return true;
}

bool JsonAsBool(const Json::Value& value, bool& out)
{
    if (value.type() != Json::booleanValue)
        return false;
    out = value.asBool();
    return true;
}

bool JsonIsString(const Json::Value& value) { return value.type() == Json::stringValue; }
bool JsonIsObject(const Json::Value& value) { return value.type() == Json::objectValue; }
bool JsonIsArray(const Json::Value& value) { return value.type() == Json::arrayValue; }

bool JsonAsString(const Json::Value& value, std::wstring& out)
{
    if (value.type() != Json::stringValue)
        return false;
    const char* begin = nullptr;
    const char* end = nullptr;
    // A string value without storage reads as empty and still counts as a string.
    if (!value.getString(&begin, &end))
        out.clear();
    else
        out = JsonTextToWide(begin, end);
    return true;
}

bool JsonGetInt(const Json::Value& object, const char* key, int& out)
{
    const Json::Value* member = JsonMember(object, key);
    return member && JsonAsInt(*member, out);
}

bool JsonGetReal(const Json::Value& object, const char* key, double& out)
{
    const Json::Value* member = JsonMember(object, key);
    return member && JsonAsReal(*member, out);
}

bool JsonGetBool(const Json::Value& object, const char* key, bool& out)
{
    const Json::Value* member = JsonMember(object, key);
    return member && JsonAsBool(*member, out);
}

bool JsonGetString(const Json::Value& object, const char* key, std::wstring& out)
{
    const Json::Value* member = JsonMember(object, key);
    return member && JsonAsString(*member, out);
}

std::wstring JsonTextToWide(const char* begin, const char* end)
{
    // Pure ASCII is widened byte by byte; a single byte of 0x80 or more sends the whole range
    // through Utf8OrAnsiToWide.
    for (const char* p = begin; p != end; ++p)
    {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return Utf8OrAnsiToWide(std::string(begin, end));
    }
    return std::wstring(begin, end);
}

Json::Value JsonString(const std::wstring& text)
{
    // ASCII text is narrowed one unit per byte; any other unit sends the whole text through
    // WideToUtf8.
    for (wchar_t c : text)
    {
        if (static_cast<unsigned>(c) >= 0x80)
        {
            const std::string utf8 = WideToUtf8(text);
            return Json::Value(utf8.data(), utf8.data() + utf8.size());
        }
    }
    std::string ascii(text.begin(), text.end());
    return Json::Value(ascii.data(), ascii.data() + ascii.size());
}

std::wstring JsonRoundTrip(const std::wstring& text)
{
    for (wchar_t c : text)
    {
        const auto u = static_cast<std::uint32_t>(c);
        // Only text holding a unit that UTF-8 cannot carry pays for the two conversions; any other
        // text comes back unchanged.
        if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return Utf8OrAnsiToWide(WideToUtf8(text));
    }
    return text;
}

namespace
{
// The value of the unicode escape at text[i] (backslash, 'u', four hex digits), or -1.
long UnicodeEscapeAt(const std::string& text, std::size_t i)
{
    // Needs all six characters in range; four valid hex digits give 0..0xFFFF, so -1 never
    // collides with a real escape.
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u')
        return -1;
    long v = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k)
    {
        const char c = text[k];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return -1;
        v = v * 16 + digit;
    }
    return v;
}

// text with every surrogate escape that is not half of a pair replaced by the
// escape of U+FFFD (same length), so that the reader neither fails on it nor stores
// bytes that are not UTF-8 and would turn the whole string into Windows-1252.
// Returns false, leaving mended empty, when there is nothing to replace.
bool MendSurrogateEscapes(const std::string& text, std::string& mended)
{
    const auto isHigh = [](long v) { return v >= 0xD800 && v <= 0xDBFF; };
    const auto isLow = [](long v) { return v >= 0xDC00 && v <= 0xDFFF; };
    for (std::size_t i = text.find('\\'); i != std::string::npos; i = text.find('\\', i))
    {
        const long v = UnicodeEscapeAt(text, i);
        if (v < 0)
        {
            i += 2; // another escape, an escaped backslash included
            continue;
        }
        if (isHigh(v) && isLow(UnicodeEscapeAt(text, i + 6)))
        {
            i += 12;
            continue;
        }
        if (isHigh(v) || isLow(v))
        {
            if (mended.empty())
                mended = text;
            mended.replace(i + 2, 4, "fffd");
        }
        i += 6;
    }
    return !mended.empty();
}
} // namespace

bool JsonParse(const std::string& text, Json::Value& root)
{
    try
    {
        Json::Reader reader;
        std::string mended;
        if (MendSurrogateEscapes(text, mended))
            return reader.parse(mended, root, false);
        return reader.parse(text, root, false);
    }
    catch (const std::exception&)
    {
        // The reader throws when nesting is deeper than its stack limit.
        root = Json::Value();
        return false;
    }
}

namespace
{
constexpr std::size_t kRightMargin = 160;

// Code point at s, advancing s past its continuation bytes; U+FFFD for what is
// not UTF-8. Follows jsoncpp's writer so that our text equals its text.
unsigned Utf8ToCodepoint(const char*& s, const char* e)
{
    const unsigned replacement = 0xFFFD;
    const unsigned first = static_cast<unsigned char>(*s);
    const auto at = [&](int k) { return static_cast<unsigned>(static_cast<unsigned char>(s[k])) & 0x3F; };
    if (first < 0x80)
        return first;
    // A two-byte sequence, e.g. C3 A9: ((0xC3 & 0x1F) << 6) | 0x29 = 0xE9. When fewer bytes remain
    // than the sequence needs, U+FFFD is returned without advancing s.
    if (first < 0xE0)
    {
        if (e - s < 2)
            return replacement;
        const unsigned cp = ((first & 0x1F) << 6) | at(1);
        // s is left on the last byte of the sequence; the caller's ++c steps past it.
        s += 1;
        return cp < 0x80 ? replacement : cp;
    }
    if (first < 0xF0)
    {
        if (e - s < 3)
            return replacement;
        const unsigned cp = ((first & 0x0F) << 12) | (at(1) << 6) | at(2);
        s += 2;
        // Encoded surrogates and overlong forms (a value a shorter sequence could hold) become
        // U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return replacement;
        return cp < 0x800 ? replacement : cp;
    }
    if (first < 0xF8)
    {
        if (e - s < 4)
            return replacement;
        const unsigned cp = ((first & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        s += 3;
        return cp < 0x10000 ? replacement : cp;
    }
    return replacement;
}

void AppendHex16(std::string& out, unsigned v)
{
    static const char digits[] = "0123456789abcdef";
    out += "\\u";
    out += digits[(v >> 12) & 0xF];
    out += digits[(v >> 8) & 0xF];
    out += digits[(v >> 4) & 0xF];
    out += digits[v & 0xF];
}

// The JSON escape of code point cp, one that does not stand for itself.
void AppendEscaped(std::string& out, unsigned cp)
{
    switch (cp)
    {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
        if (cp < 0x20 || (cp >= 0x80 && cp < 0x10000))
            AppendHex16(out, cp);
        else if (cp < 0x80)
            out += static_cast<char>(cp);
        else
        {
            cp -= 0x10000;
            AppendHex16(out, 0xD800 + ((cp >> 10) & 0x3FF));
            AppendHex16(out, 0xDC00 + (cp & 0x3FF));
        }
    }
}

void AppendQuoted(std::string& out, const char* begin, const char* end)
{
    out += '"';
    const char* plain = begin;
    for (const char* c = begin; c != end; ++c)
    {
        const unsigned char b = static_cast<unsigned char>(*c);
        // Plain bytes are not copied one by one but as a run from plain up to the next byte that
        // needs escaping.
        if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\')
            continue;
        out.append(plain, c);
        AppendEscaped(out, Utf8ToCodepoint(c, end));
        plain = c + 1;
    }
    out.append(plain, end);
    out += '"';
}

void AppendReal(std::string& out, double v)
{
    if (!std::isfinite(v))
    {
        // NaN and the infinities have no JSON number; they are written as null and as an exponent
        // too large for a double.
        out += std::isnan(v) ? "null" : (v < 0 ? "-1e+9999" : "1e+9999");
        return;
    }
    char buffer[40];
    // Up to 17 significant digits with trailing zeros dropped, so a double reads back exactly: 0.1
    // gives 0.10000000000000001, 0.25 gives 0.25.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 17);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    // A whole value gets ".0" so it reads back as a real rather than an integer, e.g. 3 gives 3.0;
    // 1e+20 already has an exponent and is left alone.
    if (text.find('.') == std::string_view::npos && text.find('e') == std::string_view::npos)
        out += ".0";
}

template <typename T>
void AppendInteger(std::string& out, T v)
{
    // 24 characters hold any 64-bit value with its sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

// StyledWriter's layout with the indentation string always empty.
class CStyledWriter
{
public:
    std::string m_document;

    void WriteValue(const Json::Value& value)
    {
        switch (value.type())
        {
        case Json::nullValue: m_document += "null"; break;
        case Json::intValue: AppendInteger(m_document, value.asLargestInt()); break;
        case Json::uintValue: AppendInteger(m_document, value.asLargestUInt()); break;
        case Json::realValue: AppendReal(m_document, value.asDouble()); break;
        case Json::booleanValue: m_document += value.asBool() ? "true" : "false"; break;
        case Json::stringValue:
        {
            const char* begin = nullptr;
            const char* end = nullptr;
            if (value.getString(&begin, &end))
                AppendQuoted(m_document, begin, end);
            break;
        }
        case Json::arrayValue: WriteArray(value); break;
        case Json::objectValue: WriteObject(value); break;
        }
    }

private:
    void NewLine()
    {
        // Starts a new line unless the document is empty, already ends one, or ends in a space:
        // after "key" : the value's opening brace or bracket stays on the key's line.
        if (!m_document.empty())
        {
            const char last = m_document.back();
            if (last == ' ')
                return;
            if (last != '\n')
                m_document += '\n';
        }
    }

    void WriteObject(const Json::Value& value)
    {
        if (value.empty())
        {
            m_document += "{}";
            return;
        }
        // A non-empty object puts its opening brace, each member and its closing brace on lines of
        // their own, each comma ending the previous member's line.
        NewLine();
        m_document += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            if (!first)
                m_document += ',';
            first = false;
            const char* end = nullptr;
            const char* name = it.memberName(&end);
            NewLine();
            AppendQuoted(m_document, name, end);
            m_document += " : ";
            WriteValue(*it);
        }
        NewLine();
        m_document += '}';
    }

    void WriteArray(const Json::Value& value)
    {
        const Json::ArrayIndex size = value.size();
        if (size == 0)
        {
            m_document += "[]";
            return;
        }
        std::vector<std::string> children;
        // An array of scalars or empty containers that fits the margin is written on one line,
        // e.g. [ 1, 2, 3 ].
        if (!IsMultiLine(value, children))
        {
            m_document += "[ ";
            for (Json::ArrayIndex i = 0; i < size; ++i)
            {
                if (i > 0)
                    m_document += ", ";
                m_document += children[i];
            }
            m_document += " ]";
            return;
        }
        NewLine();
        m_document += '[';
        for (Json::ArrayIndex i = 0; i < size; ++i)
        {
            if (i > 0)
                m_document += ',';
            NewLine();
            // children is empty when IsMultiLine returned before rendering any element, so each
            // element is then written directly.
            if (!children.empty())
                m_document += children[i];
            else
                WriteValue(value[i]);
        }
        NewLine();
        m_document += ']';
    }

    // Whether the array goes over several lines; when its elements were rendered
    // to measure it, children holds them.
    static bool IsMultiLine(const Json::Value& value, std::vector<std::string>& children)
    {
        const Json::ArrayIndex size = value.size();
        // 54 or more elements are always multi-line (54 * 3 = 162 reaches 160), without rendering
        // any of them.
        if (static_cast<std::size_t>(size) * 3 >= kRightMargin)
            return true;
        for (Json::ArrayIndex i = 0; i < size; ++i)
        {
            const Json::Value& child = value[i];
            if ((child.type() == Json::arrayValue || child.type() == Json::objectValue) && !child.empty())
                return true;
        }
        // The one-line length counts "[ " and " ]" plus ", " between elements, e.g. 1, 22 and 333
        // give 4 + 2 * 2 + 6 = 14. Each child is rendered by a fresh writer and holds no line
        // break, since nested non-empty containers were excluded above.
        std::size_t lineLength = 4 + (static_cast<std::size_t>(size) - 1) * 2;
        children.reserve(size);
        for (Json::ArrayIndex i = 0; i < size; ++i)
        {
            CStyledWriter child;
            child.WriteValue(value[i]);
            lineLength += child.m_document.size();
            children.push_back(std::move(child.m_document));
        }
        return lineLength >= kRightMargin;
    }
};
} // namespace

void JsonAppendQuoted(std::string& out, const std::wstring& text)
{
    out += '"';
    for (wchar_t wc : text)
    {
        const auto cp = static_cast<std::uint32_t>(wc);
        if (cp >= 0x20 && cp < 0x80 && cp != '"' && cp != '\\')
        {
            out += static_cast<char>(cp);
            continue;
        }
        // What UTF-8 carries for a lone surrogate or a value beyond Unicode.
        const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
        AppendEscaped(out, invalid ? 0xFFFD : cp);
    }
    out += '"';
}

void JsonAppendReal(std::string& out, double value) { AppendReal(out, value); }

void JsonAppendInt(std::string& out, int value) { AppendInteger(out, value); }

std::string JsonWriteStyled(const Json::Value& root)
{
    CStyledWriter writer;
    writer.WriteValue(root);
    // The finished document always ends in a newline after the root value.
    writer.m_document += '\n';
    return std::move(writer.m_document);
}
