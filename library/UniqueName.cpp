/*
 * Builds names by probing candidates with the caller's isTaken test until one is free; the name
 * itself is the first probe, so a free name comes back unchanged.
 */
#include "library/UniqueName.h"

#include "library/FromString.h"
#include "platform/TextEncoding.h"

namespace
{
const std::wstring kCopy = L"_copy";

// "%02d"
std::wstring TwoDigits(int n)
{
    if (n >= 0 && n < 10)
        return L"0" + std::to_wstring(n);
    return std::to_wstring(n);
}
} // namespace

std::wstring MakeUniqueName(const std::wstring& name, const std::function<bool(const std::wstring&)>& isTaken)
{
    std::wstring result = name;
    std::wstring candidate = name;
    const std::wstring tail = name.size() > 7 ? name.substr(name.size() - 7) : name;
    std::wstring base = name + kCopy;
    int n = 1;
    int number = 0;
    // A name whose last seven characters are "_copy" and two digits resumes its own count:
    // "Foo_copy05" gives base "Foo_copy" and n 5, so the walk goes on to "Foo_copy06".
    if (tail.size() >= 7 && tail.compare(0, kCopy.size(), kCopy) == 0 &&
        FromString(number, CStringToNarrow(tail.substr(tail.size() - 2)), 10))
    {
        base = name.substr(0, name.size() - 7) + kCopy;
        n = number;
    }
    while (isTaken(candidate))
    {
        if (n == 100)
        {
            base = result + kCopy;
            result += kCopy + L"01";
            n = 1;
        }
        candidate = base + TwoDigits(n);
        ++n;
    }
    return candidate;
}
