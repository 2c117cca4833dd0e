#pragma once

// The members of a model object and of a function object of the library JSON,
// each described once: key, JSON type, the member that carries it and its
// default. Readers, writers and model copies walk these tables, so a new member
// is one line here.

#include "library/LibraryKeyData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Json
{
class Value;
}

class CSLibrary;

enum class JsonFieldType
{
    Text,    // JSON string; wide string member
    Integer, // JSON integer in the signed 32-bit range; int member
    Real,    // JSON real (fraction or exponent); double member
    Word,    // JSON integer; 16-bit member, written as 0 to 65535 and read as the low 16 bits
};

// How a model field fares outside JSON.
enum ModelFieldFlags : unsigned
{
    FIELD_KEPT_BY_RESET = 1,    // CSLibrary::Reset leaves it as it is
    FIELD_STAYS_WITH_MODEL = 2, // a settings holder neither carries nor applies it
    FIELD_COUNT = 4,            // the output or input count, applied with its placeholders
};

template <typename Owner>
struct CJsonField
{
    constexpr CJsonField(const char* key, std::wstring Owner::*member, const wchar_t* textDefault, unsigned flags = 0)
        : m_key(key), m_type(JsonFieldType::Text), m_text(member), m_textDefault(textDefault), m_flags(flags)
    {
    }
    constexpr CJsonField(const char* key, int Owner::*member, int numberDefault, unsigned flags = 0)
        : m_key(key), m_type(JsonFieldType::Integer), m_integer(member), m_numberDefault(numberDefault),
          m_flags(flags)
    {
    }
    constexpr CJsonField(const char* key, double Owner::*member, double numberDefault, unsigned flags = 0)
        : m_key(key), m_type(JsonFieldType::Real), m_real(member), m_numberDefault(numberDefault), m_flags(flags)
    {
    }
    constexpr CJsonField(const char* key, std::uint16_t Owner::*member, std::uint16_t numberDefault)
        : m_key(key), m_type(JsonFieldType::Word), m_word(member), m_numberDefault(numberDefault)
    {
    }

    void SetDefault(Owner& owner) const;
    // Each takes a value of one JSON type: false, owner unchanged, when the field has another type.
    bool TakeText(Owner& owner, std::wstring&& text) const;
    bool TakeInteger(Owner& owner, int value) const;
    bool TakeReal(Owner& owner, double value) const;
    // to's member becomes from's; from's member is left valid but unspecified.
    void Move(Owner& to, Owner& from) const;
    void Copy(Owner& to, const Owner& from) const;
    // to's member becomes what writing from's to JSON and reading it back gives.
    void CopyAsRead(Owner& to, const Owner& from) const;
    // The member as object[key], or as the text of one value (no key).
    void WriteValue(Json::Value& object, const Owner& owner) const;
    void WriteText(std::string& out, const Owner& owner) const;
    // Takes object[key] when it has exactly the field's JSON type.
    bool ReadValue(Owner& owner, const Json::Value& object) const;
    // False when the member cannot be written so that the reader takes it back:
    // a real that is not finite.
    bool IsWritable(const Owner& owner) const;

    const char* m_key;
    JsonFieldType m_type;
    std::wstring Owner::*m_text = nullptr;
    int Owner::*m_integer = nullptr;
    double Owner::*m_real = nullptr;
    std::uint16_t Owner::*m_word = nullptr;
    const wchar_t* m_textDefault = L"";
    double m_numberDefault = 0;
    unsigned m_flags = 0; // ModelFieldFlags
};

using CModelField = CJsonField<CSLibrary>;
using CFunctionField = CJsonField<CLibraryKeyData>;

// The settings of a model object, "model" included ("extkeys" and "keys" are
// not settings), in the byte order of their keys.
constexpr std::size_t MODEL_FIELD_COUNT = 30;
extern const CModelField g_modelFields[MODEL_FIELD_COUNT];

// The members of a function object that are read, in the byte order of their keys
// ("orig" is written as 1 and never read).
constexpr std::size_t FUNCTION_FIELD_COUNT = 11;
extern const CFunctionField g_functionFields[FUNCTION_FIELD_COUNT];

// The object of owner's fields as library text: "{", one line `"key" : value` per
// field in key order, with one more member, extraKey, written by extra(out) at its
// place, then "}".
template <typename Owner, std::size_t N, typename Extra>
void WriteObjectText(std::string& out, const CJsonField<Owner> (&fields)[N], const Owner& owner, const char* extraKey,
                     Extra&& extra)
{
    const std::string_view extraName(extraKey);
    bool extraWritten = false;
    const char* separator = "{\n\"";
    for (std::size_t i = 0; i <= N; ++i)
    {
        if (!extraWritten && (i == N || extraName < std::string_view(fields[i].m_key)))
        {
            out += separator;
            out += extraKey;
            out += "\" : ";
            extra(out);
            extraWritten = true;
            separator = ",\n\"";
        }
        if (i == N)
            break;
        out += separator;
        out += fields[i].m_key;
        out += "\" : ";
        fields[i].WriteText(out, owner);
        separator = ",\n\"";
    }
    out += "\n}";
}

// Index of the field with that key; -1 when there is none.
int FindModelField(std::string_view key);
int FindFunctionField(std::string_view key);
