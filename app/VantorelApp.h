#pragma once

// The application object: starts the program, creates and shows the main
// frame, and answers the About command.

#include "app/WxMessagePrompt.h"

#include <wx/app.h>
#include <wx/cmdline.h>

class CVantorelApp : public wxApp
{
public:
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Shows the About box modally.
    void OnAppAbout();

private:
    CWxMessagePrompt m_prompt;
};

wxDECLARE_APP(CVantorelApp);
