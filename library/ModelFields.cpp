/*
 * Maps the JSON keys of a model and of a function to members, each with a default and, for some
 * model keys, a flag. Both tables are kept in strict byte order of their keys, which the
 * static_assert checks at compile time. That order lets FindModelField and FindFunctionField
 * binary-search a key into a table index. Each CJsonField method then uses the field's type to
 * pick the member pointer of that kind. With it the methods set defaults, take parsed values, move
 * or copy between owners, and write or read JSON.
 */
#include "library/ModelFields.h"

#include "library/JsonUtil.h"
#include "library/SLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

// A new key must go at its byte-order place, or the build fails. Uppercase letters sort before
// lowercase ones.
constexpr CModelField g_modelFields[MODEL_FIELD_COUNT] = {
    {"baudrate", &CSLibrary::m_baudRate, L"57600"},
    {"carriage", &CSLibrary::m_terminator, 0},
    {"comment", &CSLibrary::m_comment, L"", FIELD_KEPT_BY_RESET},
    {"control", &CSLibrary::m_control, LIBRARY_TYPE_OTHER},
    {"day", &CSLibrary::m_day, 0},
    {"delay", &CSLibrary::m_delay, 0.02},
    {"encrypt", &CSLibrary::m_dataFormat, L"ASCII"},
    {"first", &CSLibrary::m_firstDelay, 0.1},
    {"flowcntr", &CSLibrary::m_flowControl, L"None", FIELD_STAYS_WITH_MODEL},
    {"handshaking", &CSLibrary::m_handshaking, L"0", FIELD_KEPT_BY_RESET},
    {"headLen", &CSLibrary::m_head, 0},
    {"interchardelay", &CSLibrary::m_interCharDelay, L"0", FIELD_KEPT_BY_RESET},
    {"isURL", &CSLibrary::m_transport, 0},
    {"level", &CSLibrary::m_level, -5.0, FIELD_STAYS_WITH_MODEL},
    {"min", &CSLibrary::m_minRepeat, 1},
    {"model", &CSLibrary::m_name, L""},
    {"mon", &CSLibrary::m_month, 0},
    {"nbit", &CSLibrary::m_dataBits, L"8"},
    {"next", &CSLibrary::m_nextDelay, 0.1},
    {"official", &CSLibrary::m_official, L"0", FIELD_KEPT_BY_RESET},
    {"parity", &CSLibrary::m_parity, L"None"},
    {"polynom", &CSLibrary::m_polynomial, std::uint16_t{0xA001}},
    {"port", &CSLibrary::m_port, 23},
    {"repeat", &CSLibrary::m_repeat, 0},
    {"stop", &CSLibrary::m_stopBits, L"1"},
    {"swin", &CSLibrary::m_inputCount, 16, FIELD_COUNT},
    {"swout", &CSLibrary::m_outputCount, 0, FIELD_COUNT},
    {"telnet", &CSLibrary::m_telnet, L"0", FIELD_KEPT_BY_RESET},
    {"url", &CSLibrary::m_url, L""},
    {"year", &CSLibrary::m_year, 0},
};

constexpr CFunctionField g_functionFields[FUNCTION_FIELD_COUNT] = {
    {"again", &CLibraryKeyData::m_again, 0},
    {"checksum", &CLibraryKeyData::m_checksum, L"0"},
    {"data", &CLibraryKeyData::m_data, L""},
    {"delay", &CLibraryKeyData::m_delay, 0.0},
    {"description", &CLibraryKeyData::m_description, L""},
    {"id", &CLibraryKeyData::m_id, 0},
    {"min", &CLibraryKeyData::m_minRepeat, 1},
    {"once", &CLibraryKeyData::m_once, 0},
    {"param", &CLibraryKeyData::m_paramCount, 0},
    {"repeat", &CLibraryKeyData::m_repeat, 0},
    {"show", &CLibraryKeyData::m_show, 1},
};

namespace
{
// std::string_view compares char as unsigned bytes, the same order KeyBefore checks, so the binary
// search fits the tables. A key not in the table, including an empty one, gives -1.
template <typename Owner, std::size_t N>
int FindField(const CJsonField<Owner> (&fields)[N], std::string_view key)
{
    const auto it = std::lower_bound(std::begin(fields), std::end(fields), key,
                                     [](const CJsonField<Owner>& f, std::string_view k) { return std::string_view(f.m_key) < k; });
    if (it == std::end(fields) || std::string_view(it->m_key) != key)
        return -1;
    return static_cast<int>(it - std::begin(fields));
}

// This is a strict less-than on unsigned bytes, and a prefix sorts before the longer key. Equal
// keys give false, so InByteOrder also rejects duplicates.
constexpr bool KeyBefore(const char* a, const char* b)
{
    while (*a != 0 && *a == *b)
    {
        ++a;
        ++b;
    }
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

template <typename Owner, std::size_t N>
constexpr bool InByteOrder(const CJsonField<Owner> (&fields)[N])
{
    for (std::size_t i = 1; i < N; ++i)
    {
        if (!KeyBefore(fields[i - 1].m_key, fields[i].m_key))
            return false;
    }
    return true;
}

// The tables are searched by key and written in their order.
static_assert(InByteOrder(g_modelFields) && InByteOrder(g_functionFields), "keys out of byte order");
} // namespace

// The result is an index into g_modelFields, or -1.
int FindModelField(std::string_view key) { return FindField(g_modelFields, key); }

int FindFunctionField(std::string_view key) { return FindField(g_functionFields, key); }

template <typename Owner>
void CJsonField<Owner>::SetDefault(Owner& owner) const
{
    switch (m_type)
    {
    case JsonFieldType::Text: owner.*m_text = m_textDefault; break;
    // Integer and word defaults are kept as one number and narrowed by a cast here.
    case JsonFieldType::Integer: owner.*m_integer = static_cast<int>(m_numberDefault); break;
    case JsonFieldType::Real: owner.*m_real = m_numberDefault; break;
    case JsonFieldType::Word: owner.*m_word = static_cast<std::uint16_t>(m_numberDefault); break;
    }
}

template <typename Owner>
bool CJsonField<Owner>::TakeText(Owner& owner, std::wstring&& text) const
{
    // A field of another kind returns false and leaves the owner as it was, so the caller can tell
    // the JSON kind did not match.
    if (m_type != JsonFieldType::Text)
        return false;
    owner.*m_text = std::move(text);
    return true;
}

// Integer and Word fields both take integers; a Word keeps only the low 16 bits, so 65537 becomes
// 1. A Real field rejects an integer here.
template <typename Owner>
bool CJsonField<Owner>::TakeInteger(Owner& owner, int value) const
{
    if (m_type == JsonFieldType::Integer)
        owner.*m_integer = value;
    else if (m_type == JsonFieldType::Word)
        owner.*m_word = static_cast<std::uint16_t>(value);
    else
        return false;
    return true;
}

template <typename Owner>
bool CJsonField<Owner>::TakeReal(Owner& owner, double value) const
{
    if (m_type != JsonFieldType::Real)
        return false;
    owner.*m_real = value;
    return true;
}

template <typename Owner>
void CJsonField<Owner>::Move(Owner& to, Owner& from) const
{
    // Text is swapped, so from ends up with to's old text. The other kinds are copied.
    if (m_type == JsonFieldType::Text)
        (to.*m_text).swap(from.*m_text);
    else
        Copy(to, from);
}

template <typename Owner>
void CJsonField<Owner>::Copy(Owner& to, const Owner& from) const
{
    switch (m_type)
    {
    case JsonFieldType::Text: to.*m_text = from.*m_text; break;
    case JsonFieldType::Integer: to.*m_integer = from.*m_integer; break;
    case JsonFieldType::Real: to.*m_real = from.*m_real; break;
    case JsonFieldType::Word: to.*m_word = from.*m_word; break;
    }
}

template <typename Owner>
void CJsonField<Owner>::CopyAsRead(Owner& to, const Owner& from) const
{
    if (m_type == JsonFieldType::Text)
        to.*m_text = JsonRoundTrip(from.*m_text);
    else
        Copy(to, from);
}

template <typename Owner>
void CJsonField<Owner>::WriteValue(Json::Value& object, const Owner& owner) const
{
    // object[m_key] adds the member even before the value is set. A Word is written as an int.
    Json::Value& value = object[m_key];
    switch (m_type)
    {
    case JsonFieldType::Text: value = JsonString(owner.*m_text); break;
    case JsonFieldType::Integer: value = owner.*m_integer; break;
    case JsonFieldType::Real: value = owner.*m_real; break;
    case JsonFieldType::Word: value = static_cast<int>(owner.*m_word); break;
    }
}

template <typename Owner>
void CJsonField<Owner>::WriteText(std::string& out, const Owner& owner) const
{
    // Only the value is appended, never the key.
    switch (m_type)
    {
    case JsonFieldType::Text: JsonAppendQuoted(out, owner.*m_text); break;
    case JsonFieldType::Integer: JsonAppendInt(out, owner.*m_integer); break;
    case JsonFieldType::Real: JsonAppendReal(out, owner.*m_real); break;
    case JsonFieldType::Word: JsonAppendInt(out, owner.*m_word); break;
    }
}

template <typename Owner>
bool CJsonField<Owner>::ReadValue(Owner& owner, const Json::Value& object) const
{
    switch (m_type)
    {
    case JsonFieldType::Text: return JsonGetString(object, m_key, owner.*m_text);
    case JsonFieldType::Integer: return JsonGetInt(object, m_key, owner.*m_integer);
    case JsonFieldType::Real: return JsonGetReal(object, m_key, owner.*m_real);
    case JsonFieldType::Word:
    {
        // A Word is read as an int and cut to 16 bits. When the read fails, the owner keeps its
        // value.
        int value = 0;
        if (!JsonGetInt(object, m_key, value))
            return false;
        owner.*m_word = static_cast<std::uint16_t>(value);
        return true;
    }
    }
    return false;
}

template <typename Owner>
bool CJsonField<Owner>::IsWritable(const Owner& owner) const
{
    // Only a Real field can be unwritable, when it holds NaN or an infinity.
    return m_type != JsonFieldType::Real || std::isfinite(owner.*m_real);
}

// The explicit instantiations let code elsewhere use these member definitions for both owners.
template struct CJsonField<CSLibrary>;
template struct CJsonField<CLibraryKeyData>;
