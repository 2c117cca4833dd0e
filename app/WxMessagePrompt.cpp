/*
 * Shows a message box with an exclamation icon over the top window.
 */
#include "app/WxMessagePrompt.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

void CWxMessagePrompt::ShowMessage(const std::wstring& text)
{
    // With no app or no top window the box has no parent.
    wxWindow* parent = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    wxMessageBox(wxString(text), wxT("Vantorel"), wxOK | wxICON_EXCLAMATION, parent);
}
