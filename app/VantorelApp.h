#pragma once

#include <wx/app.h>

// The application object: starts the program and creates the main frame.
class CVantorelApp : public wxApp
{
public:
    bool OnInit() override;
};

wxDECLARE_APP(CVantorelApp);
