/*
 * Keeps a brand's two parallel lists in step: m_types and m_entries always grow together in
 * AddType, so an index found by IndexOfType selects both a type and the brand-side entry of that
 * pair. GetEntry is the usual way in, making the pair on first use. Check state moves upward in
 * UpdateChecked, from models to pairs to the brand, and downward in SetChecked through each entry
 * to its models; PaintCheckState then copies it onto whatever tree items exist.
 */
#include "library/SLibraryBrand.h"

#include "library/SLibrary.h"
#include "library/TreeImages.h"

CSLibraryBrand::CSLibraryBrand(const std::wstring& name) : m_name(name) {}

CSLibraryEntry* CSLibraryBrand::AddType(CSLibraryType* type)
{
    m_types.push_back(type);
    m_entries.push_back(std::make_unique<CSLibraryEntry>());
    return m_entries.back().get();
}

CSLibraryEntry* CSLibraryBrand::GetEntry(CSLibraryType* type)
{
    const int i = IndexOfType(type);
    // The shared index picks the entry of this type; a type the brand does not list yet gets a new
    // empty pair appended.
    return i >= 0 ? m_entries[i].get() : AddType(type);
}

std::unique_ptr<CSLibraryBrand> CSLibraryBrand::Clone() const
{
    auto clone = std::make_unique<CSLibraryBrand>(m_name);
    clone->m_expand = m_expand;
    return clone;
}

bool CSLibraryBrand::CopyFrom(const CSLibraryBrand* source)
{
    if (!source)
        return false;
    m_name = source->m_name;
    m_expand = source->m_expand;
    return true;
}

bool CSLibraryBrand::UpdateChecked()
{
    // Starting from 0 means a brand whose models are all unchecked ends unchecked.
    m_checked = 0;
    for (const auto& entry : m_entries)
    {
        for (const CSLibrary* model : entry->m_models)
        {
            if (model->m_checked != 0)
            {
                m_checked = 1;
                entry->m_checked = 1;
                // Stops only the scan of this pair; the outer loop goes on, so every pair holding
                // a checked model is marked.
                break;
            }
        }
    }
    return m_checked != 0;
}

void CSLibraryBrand::SetChecked(bool checked)
{
    m_checked = checked ? 1 : 0;
    for (const auto& entry : m_entries)
        entry->SetChecked(checked);
}

void CSLibraryBrand::PaintCheckState(ITreeSink& tree)
{
    // Item handle 0 means the brand has no tree item, so nothing is drawn for it.
    if (m_item != 0)
        tree.SetItemStateImage(m_item, m_checked != 0 ? STATE_CHECKED : STATE_UNCHECKED);
    for (const auto& entry : m_entries)
        entry->PaintCheckState(tree);
}

void CSLibraryBrand::SetExpand(bool expand) { m_expand = expand; }

int CSLibraryBrand::IndexOfType(const CSLibraryType* type) const
{
    for (std::size_t i = 0; i < m_types.size(); ++i)
    {
        if (m_types[i] == type)
            return static_cast<int>(i);
    }
    return -1;
}
