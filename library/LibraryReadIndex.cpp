/*
 * Builds hash lookups over a library once, at construction: each model name, each model's index in
 * m_models, brands and types by name, and, per brand entry, that entry's models grouped by name in
 * list order. The reader then reports what it adds through AddBrand, AddType and AddModel, and
 * each swapped model through ReplaceModel, so the lookups keep matching the library. Keys are
 * views of the objects' own name strings, so the names must stay fixed while indexed.
 */
#include "library/LibraryReadIndex.h"

CLibraryReadIndex::CLibraryReadIndex(const CSLibraryManager& library)
{
    for (std::size_t i = 0; i < library.m_models.size(); ++i)
    {
        m_modelNames.insert(library.m_models[i]->m_name);
        m_positions.emplace(library.m_models[i].get(), static_cast<int>(i));
    }
    for (const auto& brand : library.m_brands)
    {
        // AddBrand uses emplace, so of two brands with one name the first is kept, as FindBrand
        // promises; AddType does the same for types.
        AddBrand(brand.get());
        for (const auto& entry : brand->m_entries)
        {
            for (CSLibrary* model : entry->m_models)
                m_pairs[entry.get()][model->m_name].push_back(model);
        }
    }
    for (const auto& type : library.m_types)
        AddType(type.get());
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
        // An empty sourceName accepts the first model of that name; otherwise the first whose
        // source matches, in the entry's list order followed by AddModel order.
        if (sourceName.empty() || model->m_sourceName == sourceName)
            return model;
    }
    return nullptr;
}

std::wstring CLibraryReadIndex::MakeUniqueModelName(const std::wstring& name)
{
    auto search = m_uniqueNames.find(name);
    // One search is kept per requested name, so later calls for that name continue it; the name is
    // only marked taken once AddModel indexes the model.
    if (search == m_uniqueNames.end())
        search = m_uniqueNames.emplace(name, CUniqueNameSearch(name)).first;
    return search->second.Next([this](const std::wstring& candidate) { return HasModel(candidate); });
}

void CLibraryReadIndex::AddBrand(CSLibraryBrand* brand) { m_brands.emplace(brand->m_name, brand); }

void CLibraryReadIndex::AddType(CSLibraryType* type) { m_types.emplace(type->m_name, type); }

int CLibraryReadIndex::PositionOf(const CSLibrary* model) const
{
    const auto it = m_positions.find(model);
    return it == m_positions.end() ? -1 : it->second;
}

void CLibraryReadIndex::AddModel(const CSLibraryEntry* brandEntry, CSLibrary* model, int position)
{
    m_modelNames.insert(model->m_name);
    m_pairs[brandEntry][model->m_name].push_back(model);
    m_positions.emplace(model, position);
}

void CLibraryReadIndex::ReplaceModel(const CSLibraryEntry* brandEntry, const CSLibrary* model, CSLibrary* now)
{
    // The same object: nothing to move.
    if (model == now)
        return;
    // Looks under now's name; every slot holding model in that list is pointed at now.
    for (CSLibrary*& listed : m_pairs[brandEntry][now->m_name])
    {
        if (listed == model)
            listed = now;
    }
    const auto it = m_positions.find(model);
    if (it == m_positions.end())
        return;
    // now inherits model's index, so PositionOf(now) answers what PositionOf(model) did.
    const int position = it->second;
    m_positions.erase(it);
    m_positions.emplace(now, position);
}
