#pragma once

// One device type of a library: a row of g_deviceCategories (0 = "Other") and the
// name shown, with the brands that have models of it and the type-side entry of
// each such pair (parallel lists). The type owns its entries.

#include "library/SLibraryEntry.h"
#include "platform/TreeSink.h"

#include <memory>
#include <string>
#include <vector>

class CSLibraryBrand;

class CSLibraryType final
{
public:
    // A typeId outside 0 to 120 names no category and is taken as 0.
    explicit CSLibraryType(int typeId);
    CSLibraryType(const CSLibraryType&) = delete;
    CSLibraryType& operator=(const CSLibraryType&) = delete;

    // Renames the type; its ID becomes that of the alias of that name, else 0.
    virtual void SetName(const std::wstring& name);
    // The entry of the pair with brand, made when the type does not list the brand yet.
    virtual CSLibraryEntry* GetEntry(CSLibraryBrand* brand);
    // ID, name and expanded state only.
    virtual std::unique_ptr<CSLibraryType> Clone() const;
    virtual bool CopyFrom(const CSLibraryType* source);
    virtual void SetExpand(bool expand);

    int IndexOfBrand(const CSLibraryBrand* brand) const;

    TreeItemHandle m_item = 0;
    bool m_expand = true;
    int m_typeId = 0;
    std::wstring m_name;
    std::vector<CSLibraryBrand*> m_brands;
    std::vector<std::unique_ptr<CSLibraryEntry>> m_entries;
};
