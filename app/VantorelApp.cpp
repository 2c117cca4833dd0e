/*
 * Runs the application's start and end. OnInit names the program, lets the base class parse the
 * command line, installs the message prompt and builds and shows the main frame. OnExit removes
 * the prompt again.
 */
#include "app/VantorelApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "platform/ProgramFolder.h"
#include "resources/ResourceIds.h"

bool CVantorelApp::OnInit()
{
    SetAppName(wxT("Vantorel"));
    // The base OnInit parses the command line, and so calls OnCmdLineParsed. A given program
    // folder is therefore set before the main frame is built.
    if (!wxApp::OnInit())
        return false;
    SetMessagePrompt(&m_prompt);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, ID_APP_ABOUT);

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame())
    {
        // A frame that already has a window must go through Destroy; a frame without one is
        // deleted directly.
        if (frame->GetHandle() != nullptr)
            frame->Destroy();
        else
            delete frame;
        return false;
    }
    SetTopWindow(frame);
    frame->Show();
    frame->Update();
    return true;
}

int CVantorelApp::OnExit()
{
    // The prompt is unset before m_prompt, a member of the app, goes away.
    SetMessagePrompt(nullptr);
    return wxApp::OnExit();
}

void CVantorelApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddOption(wxString(), wxT("program-folder"),
                     wxT("folder of the settings and layout files (default: the program's folder)"));
}

bool CVantorelApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    wxString folder;
    if (parser.Found(wxT("program-folder"), &folder))
        SetProgramFolder(folder.ToStdWstring());
    return wxApp::OnCmdLineParsed(parser);
}

void CVantorelApp::OnAppAbout()
{
    CAboutDlg dialog(GetTopWindow());
    dialog.ShowModal();
}
