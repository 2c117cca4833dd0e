#pragma once

// Reads one number from narrow text the way a formatted stream extraction
// does: leading white space skipped, optional sign, digits in the given base
// (8, 10 or 16; any other base detects it from a "0x" or "0" prefix), and
// whatever follows the number ignored. The classic locale is used whatever
// the global one is, so "3.14" is read as 3.14 everywhere.

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>

// Writes value only when a number could be read; true on success. A number out
// of T's range fails. T is an arithmetic type other than a character type
// (those would read a character, not a number).
template <typename T>
bool FromString(T& value, const std::string& text, int base = 10)
{
    static_assert(std::is_arithmetic<T>::value && !std::is_same<T, bool>::value &&
                      !std::is_same<T, char>::value && !std::is_same<T, signed char>::value &&
                      !std::is_same<T, unsigned char>::value,
                  "FromString reads numbers only");
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    T read{};
    if (!(stream >> std::setbase(base) >> read))
        return false;
    value = read;
    return true;
}
