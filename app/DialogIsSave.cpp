/*
 * Builds the save prompt with sizers: a centred question above the Save, None and Cancel buttons,
 * with Save as the default button.
 */
#include "app/DialogIsSave.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CDialogIsSave::CDialogIsSave(wxWindow* parent) : wxDialog(parent, IDD_IS_SAVE, wxT("Library was not Saved!"))
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, wxT("Do you want to Save Library?")), 0,
                wxALIGN_CENTER_HORIZONTAL | wxALL, 14);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* save = new wxButton(this, wxID_OK, wxT("Save"));
    save->SetDefault();
    buttons->Add(save, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, IDC_IS_SAVE_NONE, wxT("None")), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxT("Cancel")));
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(column);
    // Save and Cancel use the standard IDs, so the dialog closes itself for them; only None needs
    // a handler.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNone(); }, IDC_IS_SAVE_NONE);
}

void CDialogIsSave::OnNone()
{
    // This is set before EndModal, so a caller that gets OK can tell None from Save.
    m_bNone = 1;
    EndModal(wxID_OK);
}
