#include "app/VantorelApp.h"

#include "app/MainFrame.h"

bool CVantorelApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    auto* frame = new CMainFrame();
    SetTopWindow(frame);
    frame->Show();
    return true;
}
