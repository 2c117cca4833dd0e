#pragma once

// Conversions at the borders of the core's wide strings: socket bytes, host
// names and typed parameters are one byte per character; JSON text is UTF-8.

#include <string>

// One byte per character for U+0001 to U+00FF; stops at the first U+0000.
// A character above U+00FF becomes '?'.
std::string CStringToNarrow(const std::wstring& text);

// Narrow text read back through the ANSI code page (Windows-1252).
std::wstring NarrowToWide(const std::string& text);

// Wide text as UTF-8 for JSON; a lone surrogate or a value beyond U+10FFFF becomes U+FFFD.
std::string WideToUtf8(const std::wstring& text);

// JSON text back to wide: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
std::wstring Utf8OrAnsiToWide(const std::string& text);
