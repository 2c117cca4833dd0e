#pragma once

// The New Model dialog: brand, device type and model name. OK validates the three texts and records them
// (m_bCreated = 1); the caller creates the model inside one library edit record. m_pLibrary (not owned)
// fills the two combo boxes and is checked for a model of the same name.

#include <string>

#include <wx/dialog.h>

class CSLibraryManager;

class CDialogNewModel : public wxDialog
{
public:
    explicit CDialogNewModel(wxWindow* parent);
    int ShowModal() override;

    std::wstring m_brand, m_type, m_modelName;
    int m_bCreated = 0;
    CSLibraryManager* m_pLibrary = nullptr;
};
