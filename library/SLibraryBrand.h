#pragma once

// One brand of a library, with the device types in which it has models and the
// brand-side entry of each such pair (parallel lists). The brand owns its entries;
// the types belong to the library.

#include "library/SLibraryEntry.h"
#include "platform/TreeSink.h"

#include <memory>
#include <string>
#include <vector>

class CSLibraryType;

class CSLibraryBrand final
{
public:
    explicit CSLibraryBrand(const std::wstring& name);
    CSLibraryBrand(const CSLibraryBrand&) = delete;
    CSLibraryBrand& operator=(const CSLibraryBrand&) = delete;

    // Appends type and a new empty entry without looking for an existing one.
    virtual CSLibraryEntry* AddType(CSLibraryType* type);
    // The entry of the pair with type, made when the brand does not list the type yet.
    virtual CSLibraryEntry* GetEntry(CSLibraryType* type);
    // Name and expanded state only.
    virtual std::unique_ptr<CSLibraryBrand> Clone() const;
    virtual bool CopyFrom(const CSLibraryBrand* source);
    // The brand is checked when any model of its pairs is; a pair with a checked
    // model is checked, one without keeps its state.
    virtual bool UpdateChecked();
    virtual void SetChecked(bool checked);
    virtual void PaintCheckState(ITreeSink& tree);
    virtual void SetExpand(bool expand);
    virtual int IndexOfType(const CSLibraryType* type) const;

    TreeItemHandle m_item = 0;
    bool m_expand = true;
    std::wstring m_name;
    std::vector<CSLibraryType*> m_types;
    std::vector<std::unique_ptr<CSLibraryEntry>> m_entries;
    int m_checked = 0;
};
