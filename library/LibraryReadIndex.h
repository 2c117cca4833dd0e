#pragma once

// The names of a library's brands, device types and models, and the models of
// each brand-type pair by name, kept while the library is being read (from JSON,
// from text or as a copy), when brands, types and models are only ever added and
// never renamed. The reader's lookups and unique model names then cost about the
// same for every model, however many the library or one pair holds.

#include "library/UniqueName.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CSLibrary;
class CSLibraryBrand;
class CSLibraryEntry;
class CSLibraryManager;
class CSLibraryType;

class CLibraryReadIndex
{
public:
    explicit CLibraryReadIndex(const CSLibraryManager& library);

    // The first brand, type or model of that name, as the library's own lookups give.
    CSLibraryBrand* FindBrand(const std::wstring& name) const;
    CSLibraryType* FindType(const std::wstring& name) const;
    bool HasModel(const std::wstring& name) const;
    // CSLibraryEntry::FindModel of brandEntry, a brand's entry of a pair.
    CSLibrary* FindModel(const CSLibraryEntry* brandEntry, const std::wstring& name,
                         const std::wstring& sourceName) const;
    // CSLibraryManager::MakeUniqueModelName.
    std::wstring MakeUniqueModelName(const std::wstring& name);

    // Objects just added to the library; their names must not change while indexed.
    void AddBrand(CSLibraryBrand* brand);
    void AddType(CSLibraryType* type);
    void AddModel(const CSLibraryEntry* brandEntry, CSLibrary* model);

private:
    std::unordered_map<std::wstring_view, CSLibraryBrand*> m_brands;
    std::unordered_map<std::wstring_view, CSLibraryType*> m_types;
    std::unordered_set<std::wstring_view> m_modelNames;
    std::unordered_map<const CSLibraryEntry*, std::unordered_map<std::wstring_view, std::vector<CSLibrary*>>> m_pairs;
    std::unordered_map<std::wstring, CUniqueNameSearch> m_uniqueNames;
};
