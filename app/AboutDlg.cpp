/*
 * Builds the About box once, in the constructor: the 32 x 32 program icon, a text column with the
 * version and notice, and an OK button side by side in one horizontal row sized to fit.
 */
#include "app/AboutDlg.h"

#include "resources/ResourceImages.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, 100, wxT("About Vantorel"))
{
    auto* icon = new wxStaticBitmap(this, wxID_ANY, wxBitmap(ProgramIcons().GetIcon(wxSize(32, 32))));
    auto* text = new wxBoxSizer(wxVERTICAL);
    text->Add(new wxStaticText(this, wxID_ANY, wxT("Vantorel, Version 1.0")), 0, wxBOTTOM, 12);
    text->Add(new wxStaticText(this, wxID_ANY,
                               wxT("Library editor for IP-controlled audio and video devices.\n"
                                   "Copyright (C) the Vantorel authors. All rights reserved.")));
    auto* ok = new wxButton(this, wxID_OK, wxT("OK"));
    // OK is the default button and also the escape id, so Enter and Escape both close the dialog
    // with wxID_OK.
    ok->SetDefault();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(icon, 0, wxALL, 12);
    row->Add(text, 1, wxTOP | wxBOTTOM, 16);
    row->Add(ok, 0, wxALL, 10);
    SetSizerAndFit(row);
    SetEscapeId(wxID_OK);
}
