#include "app/MainFrame.h"

CMainFrame::CMainFrame() : wxFrame(nullptr, wxID_ANY, wxT("Vantorel"), wxDefaultPosition, wxSize(1200, 800))
{
}
