/*
 * Builds the New Model dialog and moves its three texts between the members and the controls.
 * ShowModal fills and presets the combo boxes from the library manager before the modal loop runs.
 * OK runs AcceptTexts, which copies the texts into the members and lets the dialog close only when
 * none of them is empty. PresetIndex picks the item a combo box opens with, and Preset types the
 * text into the box when no item matches.
 */
#include "app/DialogNewModel.h"

#include "app/WxTreeSink.h"
#include "library/SLibraryManager.h"
#include "tables/DeviceVocabulary.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{
// Collects the combo's items as wide strings for PresetIndex. A text that matches no item goes
// into the edit field, and an empty text with no match leaves the combo untouched.
void Preset(wxComboBox& combo, const std::wstring& text)
{
    std::vector<std::wstring> items;
    for (unsigned int i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetString(i).ToStdWstring());
    const int index = CDialogNewModel::PresetIndex(items, text);
    if (index >= 0)
        combo.SetSelection(index);
    else if (!text.empty())
        combo.ChangeValue(wxString(text));
}
} // namespace

CDialogNewModel::CDialogNewModel(wxWindow* parent) : wxDialog(parent, IDD_NEW_MODEL, wxT("Create New Model"))
{
    // All three fields share one width of 120 dialog units.
    const int fieldWidth = ConvertDialogToPixels(wxSize(120, 0)).x;
    m_wndBrand.Create(this, IDC_NEW_MODEL_BRAND, wxString(), wxDefaultPosition, wxSize(fieldWidth, -1), 0, nullptr,
                      wxCB_DROPDOWN);
    m_wndType.Create(this, IDC_NEW_MODEL_TYPE, wxString(), wxDefaultPosition, wxSize(fieldWidth, -1), 0, nullptr,
                     wxCB_DROPDOWN);
    m_wndModelName.Create(this, IDC_NEW_MODEL_NAME, wxString(), wxDefaultPosition, wxSize(fieldWidth, -1));

    // Two columns, a label and then its field, with a 6-pixel gap between rows and an 8-pixel gap
    // between columns.
    auto* fields = new wxFlexGridSizer(2, 6, 8);
    fields->Add(new wxStaticText(this, wxID_ANY, wxT("Brand Name:")), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(&m_wndBrand, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, wxT("Device Type:")), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(&m_wndType, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, wxT("Model Name:")), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(&m_wndModelName, 1, wxEXPAND);

    auto* ok = new wxButton(this, wxID_OK, wxT("OK"));
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxT("Cancel")));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxALL | wxEXPAND, 12);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(column);
    // Binding wxID_OK replaces the dialog's own OK handling, so the dialog closes only through
    // OnOK.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

int CDialogNewModel::ShowModal()
{
    // Runs before every modal loop, so the controls show the current members each time the dialog
    // opens.
    OnInitDialog();
    return wxDialog::ShowModal();
}

void CDialogNewModel::OnInitDialog()
{
    if (m_pLibrary != nullptr)
    {
        // The sinks append, so the lists are cleared first; otherwise a second showing would
        // repeat every item.
        m_wndBrand.Clear();
        m_wndType.Clear();
        CWxComboSink brands(m_wndBrand, false);
        m_pLibrary->FillBrandCombo(brands, L"All Types");
        CWxComboSink types(m_wndType, true);
        // The category entries 8 through 111 of g_deviceCategories (104 names) go in before the
        // types that the library supplies.
        for (int id = 8; id <= 111; ++id)
            types.AppendString(g_deviceCategories[id].m_name);
        m_pLibrary->FillTypeCombo(types, L"All Brands", true);
        Preset(m_wndBrand, m_brand);
        Preset(m_wndType, m_type);
    }
    m_wndModelName.ChangeValue(wxString(m_modelName));
}

// For items {"TV", "Tuner"} and text "tu" there is no exact match; lowercased, "tv" does not begin
// with "tu" but "tuner" does, so the result is 1. An empty text with no empty item gives 0 on any
// non-empty list, because every item begins with "".
int CDialogNewModel::PresetIndex(const std::vector<std::wstring>& items, const std::wstring& text)
{
    const auto exact = std::find(items.begin(), items.end(), text);
    if (exact != items.end())
        return static_cast<int>(exact - items.begin());
    const wxString prefix = wxString(text).Lower();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (wxString(items[i]).Lower().StartsWith(prefix))
            return static_cast<int>(i);
    return -1;
}

bool CDialogNewModel::AcceptTexts()
{
    // Without a library the texts are not read and m_bCreated stays 0, yet OK still closes the
    // dialog.
    if (m_pLibrary == nullptr)
        return true;
    m_modelName = m_wndModelName.GetValue().ToStdWstring();
    m_brand = m_wndBrand.GetValue().ToStdWstring();
    m_type = m_wndType.GetValue().ToStdWstring();
    // The texts are checked in this order, so when several are empty only the first empty one's
    // message appears.
    const std::pair<const std::wstring*, const wchar_t*> checks[] = {
        {&m_brand, L"Brand Name can not be Empty!"},
        {&m_type, L"Device Type can not be Empty!"},
        {&m_modelName, L"Model Name can not be Empty!"},
    };
    for (const auto& [text, message] : checks)
    {
        if (text->empty())
        {
            wxMessageBox(message, wxT("Vantorel"), wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
    }
    // Set only when all three texts are present.
    m_bCreated = 1;
    return true;
}

void CDialogNewModel::OnOK()
{
    if (AcceptTexts())
        EndModal(wxID_OK);
}
