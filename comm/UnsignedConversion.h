#pragma once

// The C library's unsigned text-to-number conversion (strtoul) as the command
// data rely on it, written out so that no locale can change it and so that it
// keeps the 32-bit unsigned long of the platform the data were made on.

#include <cstdint>
#include <string>

// Reads an unsigned number in base 10 or 16: leading blanks (space, \t \n \v
// \f \r) skipped, optional sign, for base 16 an optional "0x"/"0X" prefix,
// then digits up to the first character that is no digit of the base.
// Nothing readable gives 0; overflow gives 0xFFFFFFFF; a minus sign negates
// modulo 2^32 ("-1" gives 0xFFFFFFFF).
std::uint32_t ReadUnsigned(const std::wstring& text, int base);
