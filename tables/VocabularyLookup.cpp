// Lookups over the vocabulary tables: plain scans in index order, first match wins.
#include "tables/DeviceVocabulary.h"

namespace
{
// Only A to Z are lowered, by their fixed distance from a to z, so L'Q' becomes L'q'; every other
// code unit, accented capitals included, comes back unchanged.
wchar_t FoldAsciiCase(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// The table is taken by reference, so N is its declared length: 5 for g_libraryTypes and 2 for
// g_libraryFormats. The match is exact, so "tcp" gives -1 against the library types.
template <std::size_t N>
int FindExact(const std::wstring (&table)[N], const std::wstring& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == name)
            return static_cast<int>(i);
    return -1;
}
} // namespace

bool EqualsIgnoringAsciiCase(const std::wstring& a, const std::wstring& b)
{
    // Strings of different lengths can never be equal, and checking the length first lets the loop
    // index both strings with the same i.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    return true;
}

int LookupStandardFunctionId(const std::wstring& name)
{
    // Entry 0 is skipped, so the result is 1 to 100 or FUNCTION_ID_CUSTOM. All four spellings are
    // tried for each id before moving on, so a name that matches a title spelling at id 3 and a
    // plain name at id 7 gives 3.
    for (int id = 1; id <= FUNCTION_ID_LAST_STANDARD; ++id)
    {
        if (EqualsIgnoringAsciiCase(name, g_functionNames[id]) ||
            EqualsIgnoringAsciiCase(name, g_functionNamesTitle[id]) ||
            EqualsIgnoringAsciiCase(name, g_functionNamesAbbrev[id]) ||
            EqualsIgnoringAsciiCase(name, g_functionNamesMixed[id]))
            return id;
    }
    return FUNCTION_ID_CUSTOM;
}

const std::wstring* StandardFunctionName(int id)
{
    return (id >= 0 && id < STANDARD_FUNCTION_COUNT) ? &g_functionNames[id] : nullptr;
}

const CDeviceCategory* DeviceCategoryAt(int id)
{
    return (id >= 0 && id < DEVICE_CATEGORY_COUNT) ? &g_deviceCategories[id] : nullptr;
}

int LookupDeviceCategory(const std::wstring& name)
{
    for (int i = 0; i < DEVICE_CATEGORY_COUNT; ++i)
        if (g_deviceCategories[i].m_name == name)
            return i;
    return -1;
}

int LookupDeviceTypeAlias(const std::wstring& name)
{
    // Unlike the other lookups, this returns the alias's own m_typeId, not its position in the
    // table.
    for (const CDeviceTypeAlias& alias : g_deviceTypeAliases)
        if (alias.m_name == name)
            return alias.m_typeId;
    return -1;
}

int LookupLibraryType(const std::wstring& name)
{
    return FindExact(g_libraryTypes, name);
}

int LookupLibraryFormat(const std::wstring& name)
{
    return FindExact(g_libraryFormats, name);
}
