/*
 * Tests the main frame's start and close: the defaults of a first start, reading the settings file
 * and writing it back, saving and restoring the pane layout, falling back to the default layout on
 * damaged files, fitting the panes into small windows, the ribbon's commands, the caption text and
 * the sizing of the pane hosts. Each test makes its own temporary program folder, opens the frame,
 * checks it and closes it, and many then read the files the close wrote. ExpectDefaultPanes and
 * ExpectEveryPaneFits hold checks shared by several tests, and the layout tests build files from
 * kLayoutFileHead, a layout string and kLayoutFileTail.
 */
#include "GuiTestSupport.h"
#include "LayoutExpectations.h"

#include "app/ListFrame.h"
#include "app/PathStrings.h"
#include "platform/IniFile.h"
#include "resources/ResourceIds.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
// Panes are named by their resource id in decimal, as name=4001 in kSoundLayout; for a name it
// does not know, wxAuiManager::GetPane returns a pane info whose IsOk is false.
wxAuiPaneInfo& Pane(CMainFrame* frame, int id)
{
    return frame->m_paneManager.GetPane(wxString::Format(wxT("%d"), id));
}

// A layout file as the first start writes it, in three pieces.
const std::string kLayoutFileHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DockingPaneLayouts>\n<EditorLayout>";
// Closes what kLayoutFileHead opens; a whole file is the head, one layout string, then the tail.
const std::string kLayoutFileTail = "</EditorLayout>\n</DockingPaneLayouts>\n";
// A wxAuiManager perspective string: panes separated by '|', each with name, caption, state flags,
// dock direction (dir: 1 top, 3 bottom, 4 left, 5 centre), layer, row, position and sizes, then
// dock_size(dir,layer,row) entries. The tests change one substring of it at a time and find takes
// the first match, so for example state=1980;dir=1; is first found in the Device Properties pane
// named 4000.
const std::string kSoundLayout =
    "layout2|name=client;caption=;state=768;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=20;besth=20;minw=-1;"
    "minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|name=4000;caption=Device Properties;"
    "state=1980;dir=1;layer=0;row=0;pos=0;prop=100000;bestw=1000;besth=160;minw=50;minh=50;maxw=-1;maxh=-1;"
    "floatx=-1;floaty=-1;floatw=-1;floath=-1|name=4003;caption=Control Terminal;state=2099132;dir=3;layer=0;"
    "row=0;pos=0;prop=100000;bestw=1000;besth=160;minw=50;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;"
    "floath=-1|name=4001;caption=Library Explorer;state=1980;dir=4;layer=0;row=0;pos=0;prop=100000;bestw=217;"
    "besth=300;minw=50;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|name=4002;"
    "caption=Import Explorer;state=2099134;dir=4;layer=0;row=0;pos=1;prop=100000;bestw=217;besth=300;minw=50;"
    "minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|dock_size(5,0,0)=22|dock_size(1,0,0)=179|"
    "dock_size(3,0,0)=179|dock_size(4,0,0)=219|";

// Reads one key from the settings file on each call; <missing> stands for an absent key, so an
// empty value, as for master, can be told apart from none.
std::wstring IniValue(const CTempProgramFolder& folder, const wchar_t* section, const wchar_t* key)
{
    return CIniFile(folder.WideFolder() + L"Vantorel.ini").GetString(section, key, L"<missing>");
}

// Expects the first-start arrangement of the panes.
void ExpectDefaultPanes(CMainFrame* frame)
{
    const wxAuiPaneInfo& device = Pane(frame, ID_PANE_DEVICE_PROPERTIES);
    const wxAuiPaneInfo& terminal = Pane(frame, ID_PANE_CONTROL_TERMINAL);
    const wxAuiPaneInfo& library = Pane(frame, ID_PANE_LIBRARY_EXPLORER);
    const wxAuiPaneInfo& import = Pane(frame, ID_PANE_IMPORT_EXPLORER);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on after the
    // failure is recorded.
    ASSERT_TRUE(device.IsOk() && terminal.IsOk() && library.IsOk() && import.IsOk());
    EXPECT_TRUE(device.IsShown());
    EXPECT_EQ(device.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_TRUE(terminal.IsShown());
    EXPECT_EQ(terminal.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_TRUE(library.IsShown());
    EXPECT_EQ(library.dock_direction, wxAUI_DOCK_LEFT);
    // The Import Explorer starts hidden, and only it and the Control Terminal have close buttons.
    EXPECT_FALSE(import.IsShown());
    EXPECT_EQ(device.caption, wxT("Device Properties"));
    EXPECT_EQ(terminal.caption, wxT("Control Terminal"));
    EXPECT_EQ(library.caption, wxT("Library Explorer"));
    EXPECT_EQ(import.caption, wxT("Import Explorer"));
    EXPECT_FALSE(device.HasCloseButton());
    EXPECT_TRUE(terminal.HasCloseButton());
    EXPECT_FALSE(library.HasCloseButton());
    EXPECT_TRUE(import.HasCloseButton());
    // All four panes are docked in layer 0, row 0, cannot float and are not maximised.
    for (const wxAuiPaneInfo* pane : {&device, &terminal, &library, &import})
    {
        EXPECT_FALSE(pane->IsFloatable());
        EXPECT_EQ(pane->dock_layer, 0);
        EXPECT_EQ(pane->dock_row, 0);
        EXPECT_FALSE(pane->IsMaximized());
    }
    // Matches bestw=217;besth=300 of the Library Explorer in kSoundLayout.
    EXPECT_EQ(library.best_size, wxSize(217, 300));
    // The docks are as large as the panes' initial sizes.
    EXPECT_GE(library.window->GetSize().x, 150);
    EXPECT_GE(terminal.window->GetSize().y, 100);
    // The Device Properties are docked at the height of their content where
    // the function list keeps room for six rows: every control on view, and no
    // more room below the lowest than around it. Lower, they scroll the rest
    // and the list has no more than a row over.
    CLibraryDialog& pane = frame->LibraryDialog();
    // How many rows the first page of the function list shows at once.
    const int rows = frame->m_pListFrame->Page(0)->GetCountPerPage();
    EXPECT_GE(rows, 6);
    // A pane whose client area is shorter than its content scrolls; then only the list's upper
    // bound is checked and the content checks are skipped.
    if (pane.GetClientSize().y < pane.GetVirtualSize().y)
    {
        EXPECT_LE(rows, 7);
        return;
    }
    const wxRect view = VisibleArea(pane);
    int lowest = 0;
    // Every shown control beside the test-function control must lie in the visible area; lowest
    // keeps the largest bottom edge among them.
    for (wxWindow* control : ShownControls(*pane.FindWindow(CLibraryDialog::IDC_TEST_FUNCTION)->GetParent()))
    {
        EXPECT_TRUE(view.Contains(control->GetScreenRect())) << Describe(*control);
        lowest = std::max(lowest, control->GetScreenRect().GetBottom());
    }
    // The gap below the lowest control may be at most 4 dialog units, converted to pixels for this
    // pane's font.
    EXPECT_LE(view.GetBottom() - lowest, pane.ConvertDialogToPixels(wxSize(0, 4)).y);
}

// Expects every shown pane and the client at least at their minimum, inside
// the panes' area and apart from each other, and the window at its minimum size.
void ExpectEveryPaneFits(CMainFrame* frame)
{
    // The minimum size must have a positive height, and the frame must be at least that large.
    const wxSize least = frame->GetMinSize();
    EXPECT_GT(least.y, 0);
    EXPECT_GE(frame->GetSize().x, least.x);
    EXPECT_GE(frame->GetSize().y, least.y);
    // Pane rectangles are compared against the client area of the window that holds the splitter.
    wxWindow* site = frame->m_wndSplitter.GetParent();
    const wxRect area(site->GetClientSize());
    std::vector<std::pair<wxString, wxRect>> shown;
    for (const wxAuiPaneInfo* pane : {&Pane(frame, ID_PANE_DEVICE_PROPERTIES), &Pane(frame, ID_PANE_CONTROL_TERMINAL),
                                      &Pane(frame, ID_PANE_LIBRARY_EXPLORER), &Pane(frame, ID_PANE_IMPORT_EXPLORER),
                                      &frame->m_paneManager.GetPane(wxT("client"))})
    {
        if (!pane->IsShown())
            continue;
        const wxRect rect = pane->window->GetRect();
        EXPECT_GE(rect.width, pane->min_size.x) << pane->name;
        EXPECT_GE(rect.height, pane->min_size.y) << pane->name;
        EXPECT_TRUE(area.Contains(rect)) << pane->name;
        // Each shown pane is tested against the panes shown before it, so every pair is compared
        // once.
        for (const auto& [name, other] : shown)
            EXPECT_FALSE(rect.Intersects(other)) << pane->name << " and " << name;
        shown.emplace_back(pane->name, rect);
    }
    // The caption line keeps its height above the function list.
    EXPECT_EQ(frame->m_wndCaption.GetSize().y, 22);
    // The function list must keep some height under the caption line.
    EXPECT_GT(frame->m_pListFrame->GetSize().y, 0);
    // An explorer shows its tree below the toolbar.
    EXPECT_GT(frame->m_wndLibraryExplorer.m_wndTree.GetSize().y, 0);
}
} // namespace

TEST(MainFrame, FirstStartWithoutSettingsGivesTheDefaultsAndClosingWritesThem)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);

    EXPECT_EQ(frame->GetTitle(), wxT("Vantorel"));
    ExpectDefaultPanes(frame);
    EXPECT_EQ(frame->CaptionLine(), wxString());
    EXPECT_EQ(frame->m_pLibrary, nullptr);
    EXPECT_EQ(frame->m_pCurrentModel, nullptr);
    EXPECT_EQ(frame->m_focusContext, OBJECT_NONE);
    EXPECT_EQ(frame->m_terminalMode, TERMINAL_MODE_COMMAND);
    // The library folder defaults to Library/User/ inside the program folder, and the save folder
    // follows it.
    EXPECT_EQ(g_libraryFolder, folder.WideFolder() + L"Library/User/");
    EXPECT_EQ(g_librarySaveFolder, g_libraryFolder);
    EXPECT_TRUE(g_libraryFileName.empty());
    EXPECT_TRUE(g_importFolder.empty());
    ASSERT_NE(frame->m_wndStatusBar, nullptr);
    EXPECT_EQ(frame->m_wndStatusBar->GetFieldsCount(), 4);
    EXPECT_EQ(frame->m_wndStatusBar->GetStatusText(0), wxT("Ready"));
    const CLibraryDialog& pane = frame->LibraryDialog();
    EXPECT_EQ(pane.m_port, 23);
    EXPECT_EQ(pane.m_repeatCount, 1);
    EXPECT_EQ(pane.m_deviceCount, 1);
    EXPECT_EQ(pane.m_ipAddress, L"192.168.0.223");
    EXPECT_EQ(pane.m_mac, L"000000000000");
    EXPECT_EQ(pane.m_key1, L"7A3B9C1D5E2F6A4B");
    // Nothing is written before closing: the settings file first appears when the frame closes.
    EXPECT_FALSE(folder.Exists("Vantorel.ini"));

    CloseMainFrame(frame);

    // Default widths of the function list's seven columns, keyed size_0_cl to size_6_cl.
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"size_0_cl", L"70"}, {L"size_1_cl", L"170"}, {L"size_2_cl", L"170"}, {L"size_3_cl", L"330"},
        {L"size_4_cl", L"65"}, {L"size_5_cl", L"120"}, {L"size_6_cl", L"200"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(IniValue(folder, L"ListFrame", key), value) << key;
    EXPECT_EQ(IniValue(folder, L"Project", L"project"), folder.WideFolder() + L"Library/User/");
    EXPECT_EQ(IniValue(folder, L"Window", L"state"), L"1");
    EXPECT_EQ(IniValue(folder, L"Window", L"flags"), L"0");
    // Only the presence of right is checked, since its value depends on the size the frame opened
    // at.
    EXPECT_NE(IniValue(folder, L"Window", L"right"), L"<missing>");
    EXPECT_EQ(IniValue(folder, L"Debug", L"port"), L"23");
    EXPECT_EQ(IniValue(folder, L"Debug", L"nrepeat"), L"1");
    EXPECT_EQ(IniValue(folder, L"Debug", L"ndevice"), L"1");
    EXPECT_EQ(IniValue(folder, L"Debug", L"master"), L"");
    EXPECT_EQ(IniValue(folder, L"Debug", L"mac"), L"000000000000");
    EXPECT_EQ(IniValue(folder, L"Debug", L"address"), L"192.168.0.223");
    EXPECT_EQ(IniValue(folder, L"Debug", L"dhcp_name"), L"");
    EXPECT_EQ(IniValue(folder, L"Debug", L"is_dhcp"), L"0");
    // Keys and secrets are never written.
    const std::string ini = folder.Read("Vantorel.ini");
    // Searched in the raw file text, so the key fails the test under any section or key name.
    EXPECT_EQ(ini.find("7A3B9C1D5E2F6A4B"), std::string::npos);
    EXPECT_EQ(ini.find("hai_key"), std::string::npos);
    const std::string layout = folder.Read("VantorelLayout.xml");
    EXPECT_NE(layout.find("<DockingPaneLayouts>"), std::string::npos);
    // The layout is saved as a perspective string inside the EditorLayout element.
    EXPECT_NE(layout.find("<EditorLayout>layout2|"), std::string::npos);
}

TEST(MainFrame, FirstStartFitsThePanesToTheWindowTheSettingsGive)
{
    CTempProgramFolder folder;
    // A rectangle from 0,0 to 1920,1080 in the settings gives a frame of exactly that size.
    folder.Write("Vantorel.ini", "[Window]\r\nleft=0\r\nright=1920\r\ntop=0\r\nbottom=1080\r\n");
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetSize(), wxSize(1920, 1080));
    ExpectDefaultPanes(frame);
    // At full HD the Device Properties show whole.
    const CLibraryDialog& pane = frame->LibraryDialog();
    EXPECT_GE(pane.GetClientSize().y, pane.GetVirtualSize().y);
    CloseMainFrame(frame);
}

TEST(MainFrame, SecondStartRestoresTheWindowRectangleAndThePaneLayout)
{
    CTempProgramFolder folder;
    CMainFrame* first = OpenMainFrame();
    ASSERT_NE(first, nullptr);
    first->SetSize(120, 90, 1100, 760);
    // Resizing may take effect after SetSize returns, so the test waits for the exact rectangle
    // before going on.
    ASSERT_TRUE(WaitFor([first] { return first->GetRect() == wxRect(120, 90, 1100, 760); }));
    first->ShowPane(ID_PANE_IMPORT_EXPLORER, true);
    // Moves the Control Terminal to the right dock; Update applies it and Settle lets it take
    // effect before the close saves the layout.
    Pane(first, ID_PANE_CONTROL_TERMINAL).Right().BestSize(300, 400);
    first->m_paneManager.Update();
    Settle();
    CloseMainFrame(first);

    CMainFrame* second = OpenMainFrame();
    ASSERT_NE(second, nullptr);
    // Prints the rectangle actually restored when it differs.
    EXPECT_TRUE(WaitFor([second] { return second->GetRect() == wxRect(120, 90, 1100, 760); }))
        << "got " << second->GetRect().x << "," << second->GetRect().y << " " << second->GetRect().width << "x"
        << second->GetRect().height;
    EXPECT_TRUE(Pane(second, ID_PANE_IMPORT_EXPLORER).IsShown());
    EXPECT_EQ(Pane(second, ID_PANE_CONTROL_TERMINAL).dock_direction, wxAUI_DOCK_RIGHT);
    // Loading the layout keeps the titles and options of the panes.
    EXPECT_EQ(Pane(second, ID_PANE_IMPORT_EXPLORER).caption, wxT("Import Explorer"));
    EXPECT_FALSE(Pane(second, ID_PANE_LIBRARY_EXPLORER).HasCloseButton());
    CloseMainFrame(second);
}

TEST(MainFrame, ClosedControlTerminalIsShownAgainAtTheNextStart)
{
    CTempProgramFolder folder;
    CMainFrame* first = OpenMainFrame();
    ASSERT_NE(first, nullptr);
    first->ShowPane(ID_PANE_CONTROL_TERMINAL, false);
    CloseMainFrame(first);
    // The saved layout still lists pane 4003, the Control Terminal; the next start must show it
    // all the same.
    ASSERT_NE(folder.Read("VantorelLayout.xml").find("name=4003;"), std::string::npos);

    CMainFrame* second = OpenMainFrame();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Pane(second, ID_PANE_CONTROL_TERMINAL).IsShown());
    CloseMainFrame(second);
}

TEST(MainFrame, DamagedOrForeignLayoutFileGivesTheDefaultLayout)
{
    const std::string cases[] = {
        "",                                                       // empty file
        "<DockingPaneLayouts><EditorLayout>layout2|name=client",  // not well-formed
        "\x01\x02\xff binary",                                    // not XML at all
        "<Other><EditorLayout>layout2|</EditorLayout></Other>",  // another root
        "<DockingPaneLayouts><Else>x</Else></DockingPaneLayouts>", // no "EditorLayout"
        // names only one pane: loading it would hide the others
        "<DockingPaneLayouts><EditorLayout>layout2|name=client;state=768;dir=5;layer=0;row=0;pos=0;prop=100000;"
        "bestw=10;besth=10;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|"
        "</EditorLayout></DockingPaneLayouts>",
    };
    // Values out of range in a layout that is sound otherwise.
    const std::pair<std::string, std::string> values[] = {
        {"name=4001;caption=Library Explorer;state=1980;dir=4;", "name=4001;caption=Library Explorer;state=1980;dir=0;"},
        {"name=4001;caption=Library Explorer;state=1980;dir=4;", "name=4001;caption=Library Explorer;state=1980;dir=99;"},
        {"name=4001;caption=Library Explorer;state=1980;dir=4;", "name=4001;caption=Library Explorer;state=1980;dir=5;"},
        {"state=1980;dir=1;layer=0;row=0;", "state=1980;dir=1;layer=-1;row=0;"},
        {"state=1980;dir=1;layer=0;row=0;", "state=1980;dir=1;layer=0;row=-1;"},
        {"state=1980;dir=1;layer=0;row=0;", "state=1980;dir=1;layer=2000000000;row=0;"},
        {"state=1980;dir=1;layer=0;row=0;", "state=1980;dir=1;layer=x;row=0;"},
        {"state=1980;dir=1;", "state=67516;dir=1;"}, // maximized: it covers every other pane
        {"bestw=1000;besth=160;minw=50;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|name=4003",
         "bestw=1000;besth=-5;minw=50;minh=50;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|name=4003"},
        {"dock_size(3,0,0)=179", "dock_size(3,0,0)=-10"},
        {"floath=-1|name=4003", "floath=-1;colour=2|name=4003"}, // a key the pane manager does not know
    };
    // Whole files first, then one file for each entry of values: kSoundLayout with its sound text
    // replaced by the bad text, wrapped in head and tail.
    std::vector<std::string> contents(std::begin(cases), std::end(cases));
    for (const auto& [sound, bad] : values)
    {
        std::string layout = kSoundLayout;
        const std::size_t at = layout.find(sound);
        // Fails if kSoundLayout no longer contains the text, so a case cannot quietly test the
        // unchanged layout.
        ASSERT_NE(at, std::string::npos) << sound;
        contents.push_back(kLayoutFileHead + layout.replace(at, sound.size(), bad) + kLayoutFileTail);
    }
    for (const std::string& content : contents)
    {
        // A new folder per content, so the files one case writes never reach the next.
        CTempProgramFolder folder;
        folder.Write("VantorelLayout.xml", content);
        CMainFrame* frame = OpenMainFrame();
        ASSERT_NE(frame, nullptr);
        {
            // Scoped to the pane checks only, naming the content that failed.
            SCOPED_TRACE(content);
            ExpectDefaultPanes(frame);
        }
        CloseMainFrame(frame);
        // The next close writes a sound file again.
        EXPECT_NE(folder.Read("VantorelLayout.xml").find("<EditorLayout>layout2|"), std::string::npos);
    }
}

TEST(MainFrame, SoundLayoutWithDocksLargerThanTheWindowLoadsAndFits)
{
    CTempProgramFolder folder;
    std::string layout = kSoundLayout;
    for (const char* dock : {"dock_size(1,0,0)=179", "dock_size(3,0,0)=179", "dock_size(4,0,0)=219"})
    {
        const std::size_t at = layout.find(dock);
        ASSERT_NE(at, std::string::npos);
        // dock_size(1,0,0) is 16 characters long, so the first 16 keep the key and drop the value:
        // dock_size(1,0,0)=179 becomes dock_size(1,0,0)=5000.
        layout.replace(at, std::strlen(dock), std::string(dock).substr(0, 16) + "=5000");
    }
    folder.Write("VantorelLayout.xml", kLayoutFileHead + layout + kLayoutFileTail);
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Pane(frame, ID_PANE_DEVICE_PROPERTIES).IsShown());
    EXPECT_TRUE(Pane(frame, ID_PANE_LIBRARY_EXPLORER).IsShown());
    // Docks of 5000 pixels cannot all fit, so the checks show they were shrunk rather than left to
    // overlap or leave the window.
    ExpectEveryPaneFits(frame);
    CloseMainFrame(frame);
    // The next close saves what fitted.
    EXPECT_EQ(folder.Read("VantorelLayout.xml").find("=5000"), std::string::npos);
}

TEST(MainFrame, SmallWindowKeepsEveryPaneAtItsMinimum)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->ShowPane(ID_PANE_IMPORT_EXPLORER, true);
    for (const wxSize size : {wxSize(700, 450), wxSize(100, 100), wxSize(1100, 760)})
    {
        SCOPED_TRACE(size.x);
        frame->SetSize(size);
        // The wait's result is not asserted: the test goes on after at most 300 ms, and
        // ExpectEveryPaneFits checks whatever size the frame took, including that it is not below
        // its minimum.
        WaitFor([&] { return frame->GetSize() == size; }, std::chrono::milliseconds(300));
        Settle();
        ExpectEveryPaneFits(frame);
    }
    CloseMainFrame(frame);
}

TEST(MainFrame, SettingsFileValuesAreAppliedAtStart)
{
    CTempProgramFolder folder;
    // Besides the window, the file sets a project folder, Debug values, a key and one column
    // width; hai_key fills both m_key1 and m_key2.
    folder.Write("Vantorel.ini", "[Window]\r\nleft=-8\r\nright=1928\r\ntop=-8\r\nbottom=1088\r\nstate=3\r\n"
                                 "flags=2\r\n[Project]\r\nproject=/data/libs/\r\n[Debug]\r\nport=4001\r\n"
                                 "nrepeat=3\r\nndevice=5\r\nmaster=\r\naddress=10.1.2.3\r\nhai_key=00112233445566"
                                 "77\r\n[ListFrame]\r\nsize_3_cl=400\r\n");
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    // A negative corner keeps the initial rectangle; a maximised close still starts normal.
    EXPECT_FALSE(frame->IsMaximized());
    EXPECT_GE(frame->GetRect().x, 0);
    // A project ending in a slash is a folder: both library folders take it and there is no file
    // name.
    EXPECT_EQ(g_libraryFolder, L"/data/libs/");
    EXPECT_EQ(g_librarySaveFolder, L"/data/libs/");
    EXPECT_TRUE(g_libraryFileName.empty());
    const CLibraryDialog& pane = frame->LibraryDialog();
    EXPECT_EQ(pane.m_port, 4001);
    EXPECT_EQ(pane.m_repeatCount, 3);
    EXPECT_EQ(pane.m_deviceCount, 5);
    EXPECT_EQ(pane.m_master, L"");
    EXPECT_EQ(pane.m_mac, L"000000000000");
    EXPECT_EQ(pane.m_ipAddress, L"10.1.2.3");
    EXPECT_EQ(pane.m_key1, L"0011223344556677");
    EXPECT_EQ(pane.m_key2, L"0011223344556677");
    // Only column 3 is given, and it takes the value from the file.
    EXPECT_EQ(frame->m_pListFrame->m_columnWidths[3], 400);
    CloseMainFrame(frame);

    // Closing writes back what was read, flags=2 included.
    EXPECT_EQ(IniValue(folder, L"Window", L"flags"), L"2");
    EXPECT_EQ(IniValue(folder, L"Project", L"project"), L"/data/libs/");
    EXPECT_EQ(IniValue(folder, L"Debug", L"port"), L"4001");
    EXPECT_EQ(IniValue(folder, L"ListFrame", L"size_3_cl"), L"400");
    // The key setting is read, never written: the file keeps what the user put there.
    EXPECT_EQ(IniValue(folder, L"Debug", L"hai_key"), L"0011223344556677");
}

TEST(MainFrame, AddressOrPortNoDeviceCanHaveKeepsTheDefault)
{
    // Each pair gives an address no IPv4 address can be (not numeric, an octet above 255, three
    // parts) and a port outside 1 to 65535.
    const std::pair<const char*, const char*> cases[] = {{"abc", "0"}, {"256.1.2.3", "70000"}, {"1.2.3", "-23"}};
    for (const auto& [address, port] : cases)
    {
        SCOPED_TRACE(address);
        CTempProgramFolder folder;
        folder.Write("Vantorel.ini", std::string("[Debug]\naddress=") + address + "\nport=" + port + "\n");
        CMainFrame* frame = OpenMainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->LibraryDialog().m_ipAddress, L"192.168.0.223");
        EXPECT_EQ(frame->LibraryDialog().m_port, 23);
        CloseMainFrame(frame);
        // The defaults, not the rejected values, are written back at close.
        EXPECT_EQ(IniValue(folder, L"Debug", L"address"), L"192.168.0.223");
        EXPECT_EQ(IniValue(folder, L"Debug", L"port"), L"23");
    }
}

TEST(MainFrame, ColumnWidthNoListCanShowKeepsTheDefault)
{
    CTempProgramFolder folder;
    // Widths 2147483000, -5 and 10001 are refused and take their defaults; 10000 and 0 are kept,
    // the edges of the range the expectations below accept.
    folder.Write("Vantorel.ini", "[ListFrame]\nsize_0_cl=2147483000\nsize_1_cl=-5\nsize_2_cl=10001\n"
                                 "size_3_cl=10000\nsize_4_cl=0\n");
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    const int* widths = frame->m_pListFrame->m_columnWidths;
    EXPECT_EQ(widths[0], 70);
    EXPECT_EQ(widths[1], 170);
    EXPECT_EQ(widths[2], 170);
    EXPECT_EQ(widths[3], 10000);
    EXPECT_EQ(widths[4], 0);
    CloseMainFrame(frame);
    EXPECT_EQ(IniValue(folder, L"ListFrame", L"size_0_cl"), L"70");
    EXPECT_EQ(IniValue(folder, L"ListFrame", L"size_1_cl"), L"170");
    EXPECT_EQ(IniValue(folder, L"ListFrame", L"size_2_cl"), L"170");
}

TEST(MainFrame, ProjectWithoutSlashIsAFileNameWithAnEmptyFolder)
{
    CTempProgramFolder folder;
    // With no slash the whole value is the library file name, and both folders stay empty.
    folder.Write("Vantorel.ini", "[Project]\nproject=plant_IP.lib\n");
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(g_libraryFileName, L"plant_IP.lib");
    EXPECT_TRUE(g_libraryFolder.empty());
    EXPECT_TRUE(g_librarySaveFolder.empty());
    CloseMainFrame(frame);
}

TEST(MainFrame, RibbonHasOneTabWithTheGroupsAndCommands)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    wxRibbonBar* ribbon = frame->RibbonBar();
    ASSERT_NE(ribbon, nullptr);
    ASSERT_EQ(ribbon->GetPageCount(), 1u);
    // Tabs stay shown even though there is only one page.
    EXPECT_TRUE((ribbon->GetWindowStyleFlag() & wxRIBBON_BAR_ALWAYS_SHOW_TABS) != 0);
    wxRibbonPage* page = ribbon->GetPage(0);
    EXPECT_EQ(page->GetId(), ID_RIBBON_TAB_FILE);
    EXPECT_EQ(page->GetLabel(), wxT("File"));

    const std::vector<std::pair<int, std::vector<int>>> groups = {
        {ID_GROUP_FILE, {202, 203, 204, 205}},
        {ID_GROUP_ITEM, {207}},
        {ID_GROUP_UNDO, {222, 223}},
        {ID_GROUP_CLIPBOARD, {216, 217, 218, 219, 220}},
        {ID_GROUP_ABOUT, {359}},
    };
    // Panels are gathered in child order, which must match the order of groups.
    std::vector<wxRibbonPanel*> panels;
    for (wxWindow* child : page->GetChildren())
        if (auto* panel = wxDynamicCast(child, wxRibbonPanel))
            panels.push_back(panel);
    ASSERT_EQ(panels.size(), groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        EXPECT_EQ(panels[g]->GetId(), groups[g].first);
        // Each panel's button bar is taken as its first child.
        auto* bar = wxDynamicCast(panels[g]->GetChildren().GetFirst()->GetData(), wxRibbonButtonBar);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->GetButtonCount(), groups[g].second.size());
        for (std::size_t b = 0; b < groups[g].second.size(); ++b)
        {
            wxRibbonButtonBarButtonBase* button = bar->GetItem(b);
            // Button ids are compared in order against the list for the group.
            EXPECT_EQ(bar->GetItemId(button), groups[g].second[b]);
            EXPECT_TRUE(bar->GetItem(b) != nullptr);
        }
    }
    EXPECT_EQ(panels[2]->GetLabel(), wxT("Undo & Redo"));
    CloseMainFrame(frame);
}

TEST(MainFrame, CaptionNamesBrandTypeAndModelLeavingOutMissingParts)
{
    const std::wstring brand = L"B";
    const std::wstring type = L"T";
    // Present parts are joined with " / "; a null brand or type pointer drops that part together
    // with its separator.
    EXPECT_EQ(CMainFrame::CaptionText(&brand, &type, L"M"), L"B / T / M");
    EXPECT_EQ(CMainFrame::CaptionText(&brand, nullptr, L"M"), L"B / M");
    EXPECT_EQ(CMainFrame::CaptionText(nullptr, &type, L"M"), L"T / M");
    EXPECT_EQ(CMainFrame::CaptionText(nullptr, nullptr, L"M"), L"M");
}

TEST(MainFrame, PaneHostsKeepTheDialogsAtLeastAtTheirDesignedSize)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    CDialogTerminal& host = frame->m_wndTerminalView.m_wndHost;
    ASSERT_GT(host.m_minWidth, 0);
    ASSERT_GT(host.m_minHeight, 0);

    // Smaller than designed: the dialog keeps its size, the output box its minimum.
    host.SetSize(60, 40);
    Settle();
    // At 60x40 the dialog keeps m_minWidth by m_minHeight, so the host is smaller than its
    // content.
    EXPECT_EQ(host.m_dialog.GetSize(), wxSize(host.m_minWidth, host.m_minHeight));
    EXPECT_GE(host.m_dialog.m_commBox.GetSize().x, 120);
    EXPECT_GE(host.m_dialog.m_commBox.GetSize().y, 100);

    // Larger than designed: the dialog takes the whole client area.
    host.SetSize(host.m_minWidth + 300, host.m_minHeight + 200);
    Settle();
    EXPECT_EQ(host.m_dialog.GetSize(), host.GetClientSize());
    const wxRect box = host.m_dialog.m_commBox.GetRect();
    // GetRight is inclusive, so GetRight()+1 is the box's exclusive right edge: a box at x=10 and
    // 100 wide has GetRight 109, and 110 must equal the client width less 4, leaving a 4-pixel
    // margin; the same holds for the bottom.
    EXPECT_EQ(box.GetRight() + 1, host.GetClientSize().x - 4);
    EXPECT_EQ(box.GetBottom() + 1, host.GetClientSize().y - 4);

    // A view without a toolbar gives the whole client area to its content.
    EXPECT_EQ(frame->m_wndLibraryView.m_pView->GetPosition(), wxPoint(0, 0));
    // The explorers have their toolbars above the tree.
    EXPECT_TRUE(frame->m_wndLibraryExplorer.m_wndToolBar.GetHandle() != nullptr);
    EXPECT_EQ(frame->m_wndLibraryExplorer.m_wndToolBar.GetToolsCount(), 10u);
    EXPECT_EQ(frame->m_wndImportExplorer.m_wndToolBar.GetToolsCount(), 12u);
    EXPECT_GT(frame->m_wndLibraryExplorer.m_pView->GetPosition().y, 0);
    // A second EnsureWindow creates nothing.
    EXPECT_EQ(frame->m_wndLibraryView.EnsureWindow(frame), &frame->m_wndLibraryView);
    CloseMainFrame(frame);
}
