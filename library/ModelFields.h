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

template <typename Owner>
struct CJsonField
{
    constexpr CJsonField(const char* key, std::wstring Owner::*member, const wchar_t* textDefault,
                         bool keptByReset = false)
        : m_key(key), m_type(JsonFieldType::Text), m_text(member), m_textDefault(textDefault),
          m_keptByReset(keptByReset)
    {
    }
    constexpr CJsonField(const char* key, int Owner::*member, int numberDefault)
        : m_key(key), m_type(JsonFieldType::Integer), m_integer(member), m_numberDefault(numberDefault)
    {
    }
    constexpr CJsonField(const char* key, double Owner::*member, double numberDefault)
        : m_key(key), m_type(JsonFieldType::Real), m_real(member), m_numberDefault(numberDefault)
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
    // The member as object[key], or as the text of one value (no key).
    void WriteValue(Json::Value& object, const Owner& owner) const;
    void WriteText(std::string& out, const Owner& owner) const;
    // Takes object[key] when it has exactly the field's JSON type.
    bool ReadValue(Owner& owner, const Json::Value& object) const;

    const char* m_key;
    JsonFieldType m_type;
    std::wstring Owner::*m_text = nullptr;
    int Owner::*m_integer = nullptr;
    double Owner::*m_real = nullptr;
    std::uint16_t Owner::*m_word = nullptr;
    const wchar_t* m_textDefault = L"";
    double m_numberDefault = 0;
    bool m_keptByReset = false; // a text that CSLibrary::Reset leaves as it is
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

// Index of the field with that key; -1 when there is none.
int FindModelField(std::string_view key);
int FindFunctionField(std::string_view key);
