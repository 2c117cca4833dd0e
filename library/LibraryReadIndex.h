#pragma once

// The names of a library's brands, device types and models, and the models of
// each brand-type pair by name, kept while the library is being read (from JSON,
// from text or as a copy), when brands, types and models are only ever added and
// never renamed. The reader's lookups and unique model names then cost about the
// same for every model, however many the library or one pair holds.

#include "library/SLibraryManager.h"
#include "library/UniqueName.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
    // Index of model in the library's m_models; -1 when it is none of them.
    int PositionOf(const CSLibrary* model) const;

    // Objects just added to the library (a model at position of m_models); their
    // names must not change while indexed.
    void AddBrand(CSLibraryBrand* brand);
    void AddType(CSLibraryType* type);
    void AddModel(const CSLibraryEntry* brandEntry, CSLibrary* model, int position);
    // now took the place of model (CSLibraryManager::ModelForEdit).
    void ReplaceModel(const CSLibraryEntry* brandEntry, const CSLibrary* model, CSLibrary* now);

private:
    std::unordered_map<std::wstring_view, CSLibraryBrand*> m_brands;
    std::unordered_map<std::wstring_view, CSLibraryType*> m_types;
    std::unordered_set<std::wstring_view> m_modelNames;
    std::unordered_map<const CSLibraryEntry*, std::unordered_map<std::wstring_view, std::vector<CSLibrary*>>> m_pairs;
    std::unordered_map<std::wstring, CUniqueNameSearch> m_uniqueNames;
    std::unordered_map<const CSLibrary*, int> m_positions;
};

// The index of a library for the length of one read.
class CSLibraryManager::CReadScope
{
public:
    explicit CReadScope(CSLibraryManager& library) : m_library(library)
    {
        if (!library.m_readIndex)
        {
            m_index = std::make_unique<CLibraryReadIndex>(library);
            library.m_readIndex = m_index.get();
        }
    }
    ~CReadScope()
    {
        if (m_index)
            m_library.m_readIndex = nullptr;
    }
    CReadScope(const CReadScope&) = delete;
    CReadScope& operator=(const CReadScope&) = delete;

private:
    CSLibraryManager& m_library;
    std::unique_ptr<CLibraryReadIndex> m_index;
};
