#pragma once

// The New Model dialog: brand, device type and model name. OK validates the three texts and records them
// (m_bCreated = 1); the caller creates the model inside one library edit record. m_pLibrary (not owned)
// fills the two combo boxes; without it OK closes at once with m_bCreated 0.

#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class CSLibraryManager;

constexpr int IDD_NEW_MODEL = 132;
constexpr int IDC_NEW_MODEL_BRAND = 1247;
constexpr int IDC_NEW_MODEL_TYPE = 1248;
constexpr int IDC_NEW_MODEL_NAME = 1249;

class CDialogNewModel : public wxDialog
{
public:
    explicit CDialogNewModel(wxWindow* parent);
    // Fills the combo boxes from m_pLibrary, presets them from m_brand and m_type and the
    // name field from m_modelName, then runs the dialog.
    int ShowModal() override;

    // What OK does before the dialog may close: the texts go to the members; an empty
    // brand, type or model name is reported (the first one only) and gives false.
    bool AcceptTexts();

    // The item a combo box opens with for text: the first item equal to it, else the first
    // that begins with it (letter case ignored); -1 when none does.
    static int PresetIndex(const std::vector<std::wstring>& items, const std::wstring& text);

    std::wstring m_brand, m_type, m_modelName;
    int m_bCreated = 0;
    CSLibraryManager* m_pLibrary = nullptr;

    wxComboBox m_wndBrand;
    wxComboBox m_wndType;
    wxTextCtrl m_wndModelName;

private:
    void OnInitDialog();
    void OnOK();
};
