#pragma once

// The models of one brand and one device type (a pair). Every pair has one entry
// on the brand's side and one on the type's side, listing the same models in the
// same order. The library owns the models; the entry only lists them.

#include "platform/TreeSink.h"

#include <string>
#include <vector>

class CSLibrary;

class CSLibraryEntry final
{
public:
    virtual void AddModel(CSLibrary* model);
    // First model with that name and source name; an empty sourceName accepts any source.
    virtual CSLibrary* FindModel(const std::wstring& name, const std::wstring& sourceName) const;
    // Sets the check state of the pair and of each of its models.
    virtual void SetChecked(bool checked);
    virtual void PaintCheckState(ITreeSink& tree);

    TreeItemHandle m_item = 0;
    std::vector<CSLibrary*> m_models;
    int m_checked = 0;
};
