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

CUniqueNameSearch::CUniqueNameSearch(const std::wstring& name) : m_result(name), m_candidate(name), m_base(name + kCopy)
{
    const std::wstring tail = name.size() > 7 ? name.substr(name.size() - 7) : name;
    int number = 0;
    if (tail.size() >= 7 && tail.compare(0, kCopy.size(), kCopy) == 0 &&
        FromString(number, CStringToNarrow(tail.substr(tail.size() - 2)), 10))
    {
        m_base = name.substr(0, name.size() - 7) + kCopy;
        m_n = number;
    }
}

const std::wstring& CUniqueNameSearch::Next(const std::function<bool(const std::wstring&)>& isTaken)
{
    while (isTaken(m_candidate))
    {
        if (m_n == 100)
        {
            m_base = m_result + kCopy;
            m_result += kCopy + L"01";
            m_n = 1;
        }
        m_candidate = m_base + TwoDigits(m_n);
        ++m_n;
    }
    return m_candidate;
}

std::wstring MakeUniqueName(const std::wstring& name, const std::function<bool(const std::wstring&)>& isTaken)
{
    CUniqueNameSearch search(name);
    return search.Next(isTaken);
}
