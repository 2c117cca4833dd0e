#pragma once

// Bytes on the wire written and read as text in the tests.

#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes AsBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

inline std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}
