#pragma once

// Helpers of the GUI tests: a bounded wait that pumps the event loop, and a
// temporary program folder for the settings and layout files.

#include "app/MainFrame.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/toplevel.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

// Pumps events until condition holds or timeout passes; the condition's last value.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Lets the event loop run until no event is left to handle (bounded).
inline void Settle()
{
    for (int i = 0; i < 20; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        if (!wxTheApp->ProcessIdle())
            break;
    }
}

// A fresh folder that the program takes as its own for the test's life.
class CTempProgramFolder
{
public:
    CTempProgramFolder()
    {
        char pattern[] = "/tmp/vantorel_gui_XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            m_path = pattern;
        m_path += "/";
        SetProgramFolder(std::wstring(m_path.begin(), m_path.end()));
    }
    ~CTempProgramFolder()
    {
        SetProgramFolder(L"");
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CTempProgramFolder(const CTempProgramFolder&) = delete;
    CTempProgramFolder& operator=(const CTempProgramFolder&) = delete;

    std::string File(const std::string& name) const { return m_path + name; }
    std::wstring WideFolder() const { return std::wstring(m_path.begin(), m_path.end()); }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

private:
    std::string m_path;
};

// A key as it first reaches window: the char hook starts at the focused window
// and goes up the chain. Whether a handler took it.
inline bool TypeKey(wxWindow* window, int keyCode, bool controlDown = false)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetControlDown(controlDown);
    event.SetEventObject(window);
    return window->HandleWindowEvent(event);
}

// The ribbon button bar under window that holds button id; null when none does.
inline wxRibbonButtonBar* RibbonBarOf(wxWindow* window, int id)
{
    if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(window))
        return bar->GetItemById(id) != nullptr ? bar : nullptr;
    for (wxWindow* child : window->GetChildren())
    {
        if (wxRibbonButtonBar* bar = RibbonBarOf(child, id))
            return bar;
    }
    return nullptr;
}

// A left click on the frame's ribbon button id, which takes no focus.
inline void ClickRibbonButton(CMainFrame* frame, int id)
{
    wxRibbonButtonBar* bar = RibbonBarOf(frame->RibbonBar(), id);
    ASSERT_NE(bar, nullptr) << "no ribbon button " << id;
    const wxPoint centre = bar->GetItemRect(id).GetPosition() + bar->GetItemRect(id).GetSize() / 2;
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent event(type);
        event.SetPosition(centre);
        event.SetLeftDown(type == wxEVT_LEFT_DOWN);
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
    }
}

// Creates and shows a main frame; null (and a test failure) when it cannot be created.
inline CMainFrame* OpenMainFrame()
{
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame())
    {
        ADD_FAILURE() << "the main frame could not be created";
        if (frame->GetHandle() != nullptr)
            frame->Destroy();
        else
            delete frame;
        return nullptr;
    }
    frame->Show();
    WaitFor([frame] { return frame->IsShown(); });
    Settle();
    return frame;
}

// Closes the frame as the user would, its unsaved edits discarded so that no
// save prompt comes up, and waits until it is gone.
inline void CloseMainFrame(CMainFrame* frame)
{
    if (frame == nullptr)
        return;
    frame->m_undoManager.Clear();
    frame->Close(false);
    EXPECT_TRUE(WaitFor([frame] { return wxTopLevelWindows.Find(frame) == nullptr; }));
}
