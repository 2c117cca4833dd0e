#pragma once

// The text forms of a function's data. The stored (canonical) form is HEX:
// two-character tokens joined by single commas, each a hex byte or one of the
// placeholders %x %c %d %1 %2 %3 %4 %s %e. Users see and type the data in the
// model's data format: HEX, DEC, or ASCII (any text other than "HEX"/"DEC").

#include <string>

inline constexpr const wchar_t* DATA_FORMAT_HEX = L"HEX";
inline constexpr const wchar_t* DATA_FORMAT_DEC = L"DEC";
inline constexpr const wchar_t* DATA_FORMAT_ASCII = L"ASCII";

// True for the nine two-character placeholders of the stored form.
bool IsDataPlaceholder(const std::wstring& token);

// True when the token is "00" or reads (C rules, base 16) as a non-zero number.
bool IsHexByte(const std::wstring& token);

// True when the token is "0", "00" or "000", or reads (C rules, base 10) as 1 to 255.
bool IsDecByte(const std::wstring& token);

// The token read as hexadecimal, written in decimal.
std::wstring HexTokenToDec(const std::wstring& token);

// The token read as decimal, its low 8 bits as two upper-case hex digits.
std::wstring DecTokenToHex(const std::wstring& token);

// Converts typed text in format to the stored form. ok is set true, and false
// at the first error, which ends the conversion (the result then holds what
// was converted before it). Callers report "Function Data has Wrong Format!".
std::wstring TextToHexData(const std::wstring& text, const std::wstring& format, bool& ok);

// Renders the stored form in format; accepts any text (a token that is no
// hex number renders as the byte 00).
std::wstring HexDataToText(const std::wstring& hexData, const std::wstring& format);

// True when text is exactly what HexDataToText shows for hexData in format.
// Editors use it to treat an untouched text as no change: the ASCII form
// shows %c and %s as @c and @s but reads those back as two bytes, so
// converting an untouched text would change the data.
bool TextMatchesHexData(const std::wstring& text, const std::wstring& hexData, const std::wstring& format);
