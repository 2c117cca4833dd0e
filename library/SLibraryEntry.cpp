/*
 * Holds the model list of one brand–type pair and answers lookups by model name and source name
 * with a linear scan. Check state goes from the pair to its models in SetChecked. PaintCheckState
 * draws the state image of the pair and of each model that has a tree item, where handle 0 means
 * none.
 */
#include "library/SLibraryEntry.h"

#include "library/SLibrary.h"
#include "library/TreeImages.h"

void CSLibraryEntry::AddModel(CSLibrary* model) { m_models.push_back(model); }

CSLibrary* CSLibraryEntry::FindModel(const std::wstring& name, const std::wstring& sourceName) const
{
    for (CSLibrary* model : m_models)
    {
        // The first match in list order wins, so with an empty sourceName a model of any source
        // can be returned.
        if (model->m_name == name && (sourceName.empty() || model->m_sourceName == sourceName))
            return model;
    }
    return nullptr;
}

void CSLibraryEntry::SetChecked(bool checked)
{
    m_checked = checked ? 1 : 0;
    for (CSLibrary* model : m_models)
        model->m_checked = m_checked;
}

void CSLibraryEntry::PaintCheckState(ITreeSink& tree)
{
    if (m_item != 0)
        tree.SetItemStateImage(m_item, m_checked != 0 ? STATE_CHECKED : STATE_UNCHECKED);
    for (CSLibrary* model : m_models)
    {
        if (model->m_item != 0)
            tree.SetItemStateImage(model->m_item, model->m_checked != 0 ? STATE_CHECKED : STATE_UNCHECKED);
    }
}
