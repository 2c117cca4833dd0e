#include "library/LibraryReadIndex.h"

#include "library/SLibraryManager.h"

CLibraryReadIndex::CLibraryReadIndex(const CSLibraryManager& library)
{
    for (const auto& brand : library.m_brands)
    {
        AddBrand(brand.get());
        for (const auto& entry : brand->m_entries)
        {
            for (CSLibrary* model : entry->m_models)
                AddModel(entry.get(), model);
        }
    }
    for (const auto& type : library.m_types)
        AddType(type.get());
    // Models of no pair still take their names.
    for (const auto& model : library.m_models)
        m_modelNames.insert(model->m_name);
}

CSLibraryBrand* CLibraryReadIndex::FindBrand(const std::wstring& name) const
{
    const auto it = m_brands.find(name);
    return it == m_brands.end() ? nullptr : it->second;
}

CSLibraryType* CLibraryReadIndex::FindType(const std::wstring& name) const
{
    const auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second;
}

bool CLibraryReadIndex::HasModel(const std::wstring& name) const { return m_modelNames.count(name) != 0; }

CSLibrary* CLibraryReadIndex::FindModel(const CSLibraryEntry* brandEntry, const std::wstring& name,
                                        const std::wstring& sourceName) const
{
    const auto pair = m_pairs.find(brandEntry);
    if (pair == m_pairs.end())
        return nullptr;
    const auto named = pair->second.find(name);
    if (named == pair->second.end())
        return nullptr;
    for (CSLibrary* model : named->second)
    {
        if (sourceName.empty() || model->m_sourceName == sourceName)
            return model;
    }
    return nullptr;
}

std::wstring CLibraryReadIndex::MakeUniqueModelName(const std::wstring& name)
{
    auto search = m_uniqueNames.find(name);
    if (search == m_uniqueNames.end())
        search = m_uniqueNames.emplace(name, CUniqueNameSearch(name)).first;
    return search->second.Next([this](const std::wstring& candidate) { return HasModel(candidate); });
}

void CLibraryReadIndex::AddBrand(CSLibraryBrand* brand) { m_brands.emplace(brand->m_name, brand); }

void CLibraryReadIndex::AddType(CSLibraryType* type) { m_types.emplace(type->m_name, type); }

void CLibraryReadIndex::AddModel(const CSLibraryEntry* brandEntry, CSLibrary* model)
{
    m_modelNames.insert(model->m_name);
    m_pairs[brandEntry][model->m_name].push_back(model);
}
