#include "app/MainFrame.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/toplevel.h>

TEST(MainFrame, OpensWithTitleAndClosesCleanly)
{
    auto* frame = new CMainFrame();
    frame->Show();
    wxTheApp->Yield(true);
    EXPECT_EQ(frame->GetTitle(), wxT("Vantorel"));
    EXPECT_TRUE(frame->IsShown());

    frame->Close(true);
    for (int i = 0; i < 50 && wxTopLevelWindows.Find(frame) != nullptr; ++i)
    {
        wxTheApp->ProcessIdle();
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(wxTopLevelWindows.Find(frame), nullptr);
}
