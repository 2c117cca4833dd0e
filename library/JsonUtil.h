#pragma once

// The one place that looks at jsoncpp's value types. A member is taken only when
// its JSON type is exactly the expected one: an integer is a number without
// fraction or exponent in the signed 32-bit range, a real has a fraction or an
// exponent. Strings are UTF-8 in JSON; text that is not valid UTF-8 is read as
// Windows-1252. Nothing here throws on a document of the wrong shape.

#include <json/json.h>

#include <string>

// The member key of object, or nullptr when object is not an object or lacks it.
const Json::Value* JsonMember(const Json::Value& object, const char* key);

// Exact-type tests of a value; the out parameter is written only on success.
bool JsonAsInt(const Json::Value& value, int& out);
bool JsonAsReal(const Json::Value& value, double& out);
bool JsonAsBool(const Json::Value& value, bool& out);
bool JsonAsString(const Json::Value& value, std::wstring& out);
bool JsonIsString(const Json::Value& value);
bool JsonIsObject(const Json::Value& value);
bool JsonIsArray(const Json::Value& value);

// The same for member key of object; out keeps its value when the member is absent or of another type.
bool JsonGetInt(const Json::Value& object, const char* key, int& out);
bool JsonGetReal(const Json::Value& object, const char* key, double& out);
bool JsonGetBool(const Json::Value& object, const char* key, bool& out);
bool JsonGetString(const Json::Value& object, const char* key, std::wstring& out);

// JSON text (UTF-8, or Windows-1252 when not valid UTF-8) as a wide string.
std::wstring JsonTextToWide(const char* begin, const char* end);

// A wide string as a JSON string value (UTF-8).
Json::Value JsonString(const std::wstring& text);

// text as JSON carries it and reads it back: equal to text unless text holds a
// code unit that UTF-8 cannot carry (a surrogate or a value beyond U+10FFFF),
// which becomes U+FFFD.
std::wstring JsonRoundTrip(const std::wstring& text);

// Parses text as Json::Reader does (whatever follows the root value is ignored);
// false when the text is not JSON. A surrogate escape that is not half of a pair
// is read as U+FFFD and costs only its own character.
bool JsonParse(const std::string& text, Json::Value& root);

// Pieces of library text written straight from wide strings and numbers, as
// JsonWriteStyled writes the same values (for writers that build no Json::Value).
void JsonAppendQuoted(std::string& out, const std::wstring& text);
void JsonAppendReal(std::string& out, double value);
void JsonAppendInt(std::string& out, int value);

// root as library text: the layout of jsoncpp's StyledWriter with a right margin
// of 160 and no indentation, ending in a newline.
std::string JsonWriteStyled(const Json::Value& root);
