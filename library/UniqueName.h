#pragma once

// The unique-name scheme of brands, device types, models and the functions of a
// model: a free name stays; a taken name gets "_copy" and the first free two-digit
// number from 01; a name that already ends in "_copy" and a number counts on from it.

#include <functional>
#include <string>

std::wstring MakeUniqueName(const std::wstring& name, const std::function<bool(const std::wstring&)>& isTaken);

// The scheme's walk through the candidates of one name, which can stop at a free
// candidate and go on from there later: while names are only ever added, every
// candidate before that one is still taken, so the walk need not start over.
class CUniqueNameSearch
{
public:
    explicit CUniqueNameSearch(const std::wstring& name);
    // The first candidate from where the walk stands that is not taken; the walk stays there.
    const std::wstring& Next(const std::function<bool(const std::wstring&)>& isTaken);

private:
    std::wstring m_result;
    std::wstring m_candidate;
    std::wstring m_base;
    int m_n = 1;
};
