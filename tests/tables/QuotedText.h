#pragma once

// Readable names for parameterised cases: a wide text in quotes, with code
// units outside printable ASCII written as \uXXXX.

#include <cstdio>
#include <string>

inline std::string QuotedText(const wchar_t* text)
{
    std::string out = "\"";
    for (; *text != L'\0'; ++text)
    {
        const wchar_t c = *text;
        if (c >= 32 && c <= 126 && c != L'"' && c != L'\\')
            out += static_cast<char>(c);
        else
        {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out + "\"";
}
