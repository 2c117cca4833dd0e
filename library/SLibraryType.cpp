/*
 * Builds and edits one device type of a library: its category ID and shown name, its expanded
 * state, and the parallel lists of brands and type-side entries. GetEntry looks a brand up with
 * IndexOfBrand's linear search and appends to both lists together, so index i of each always names
 * the same pair.
 */
#include "library/SLibraryType.h"

#include "tables/DeviceVocabulary.h"

CSLibraryType::CSLibraryType(int typeId)
{
    const CDeviceCategory* category = DeviceCategoryAt(typeId);
    // An ID with no category row takes row 0's ID and name instead.
    if (!category)
        category = DeviceCategoryAt(0);
    m_typeId = category->m_typeId;
    m_name = category->m_name;
}

void CSLibraryType::SetName(const std::wstring& name)
{
    m_name = name;
    const int alias = LookupDeviceTypeAlias(name);
    // A negative alias means no alias has that name: the given name is kept and the ID becomes 0.
    m_typeId = alias >= 0 ? alias : 0;
}

CSLibraryEntry* CSLibraryType::GetEntry(CSLibraryBrand* brand)
{
    const int i = IndexOfBrand(brand);
    if (i >= 0)
        return m_entries[i].get();
    m_brands.push_back(brand);
    m_entries.push_back(std::make_unique<CSLibraryEntry>());
    return m_entries.back().get();
}

std::unique_ptr<CSLibraryType> CSLibraryType::Clone() const
{
    // The constructor sets the category's name, which the copy of m_name then replaces; brand and
    // entry lists stay empty.
    auto clone = std::make_unique<CSLibraryType>(m_typeId);
    clone->m_expand = m_expand;
    clone->m_name = m_name;
    return clone;
}

bool CSLibraryType::CopyFrom(const CSLibraryType* source)
{
    if (!source)
        return false;
    m_typeId = source->m_typeId;
    m_expand = source->m_expand;
    m_name = source->m_name;
    return true;
}

void CSLibraryType::SetExpand(bool expand) { m_expand = expand; }

int CSLibraryType::IndexOfBrand(const CSLibraryBrand* brand) const
{
    for (std::size_t i = 0; i < m_brands.size(); ++i)
    {
        if (m_brands[i] == brand)
            return static_cast<int>(i);
    }
    return -1;
}
