/*
 * Builds and runs the main window. LoadFrame creates the status bar, the ribbon and a dock site;
 * wxAUI manages the dock site, with the caption line and function list as centre pane and four
 * docked panes around it. It then restores the saved pane layout and the settings file and reopens
 * the last library. The frame owns the edited library and an import library as raw pointers, the
 * undo manager and a clipboard record. m_focusContext sends copy, cut, paste, double and delete to
 * the Library Explorer or the function list. After edits the UpdateViews methods choose, by object
 * kind, which views refill.
 */
#include "app/MainFrame.h"

#include "app/DialogIsSave.h"
#include "app/ListFrame.h"
#include "app/PaneLayoutFile.h"
#include "app/PathStrings.h"
#include "comm/DeviceConnection.h"
#include "comm/HaiKeySetting.h"
#include "library/LibraryFile.h"
#include "library/SLibrary.h"
#include "library/SLibraryBrand.h"
#include "library/SLibraryManager.h"
#include "library/SLibraryType.h"
#include "platform/IniFile.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
// The key the perspective is read and written under in the layout file.
const wxString kLayoutName = wxT("EditorLayout");
// The wxAUI name of the centre pane; NamesEveryPane requires it in a saved perspective.
const wxString kClientPaneName = wxT("client");
const wxString kSaveFilter = wxT("TCP-IP Library file (*_IP.lib)|*_IP.lib");
const wxString kOpenFilter = wxT("TCP-IP Library files (*_IP.lib)|*_IP.lib");
// The widest column of the function list that the settings file may give.
constexpr int kMaxColumnWidth = 10000;

// The focus kinds that name a node of the Library Explorer.
bool IsTreeKind(int kind)
{
    // Relies on the tree kinds being numbered consecutively from OBJECT_LIBRARY to OBJECT_MODEL;
    // OBJECT_FUNCTION and OBJECT_NONE fall outside.
    return kind >= OBJECT_LIBRARY && kind <= OBJECT_MODEL;
}

// Windows that keep every key for themselves: text entries, combo boxes, in-place editors, the terminal box.
bool KeepsKeys(wxWindow* focus)
{
    // A focus passing either cast gets no shortcut from OnCharHook, so keys such as Delete or
    // Ctrl+C act on its text instead.
    return focus != nullptr && (dynamic_cast<wxTextEntry*>(focus) != nullptr || dynamic_cast<wxChoice*>(focus) != nullptr);
}

bool IsInside(wxWindow* window, const wxWindow* container)
{
    // Walks up the parent chain from window; true also when window is container itself, false when
    // either is null.
    for (; window != nullptr && container != nullptr; window = window->GetParent())
        if (window == container)
            return true;
    return false;
}

wxString LibraryTitle(const std::wstring& path, const std::wstring& date)
{
    // The date text goes in square brackets after the path.
    return wxString::Format(wxT("Vantorel (%s [%s])"), wxString(path), wxString(date));
}
// The smallest size of a pane's view (below its toolbar), and of the client
// (caption line and function list).
const wxSize kPaneMinSize(50, 50);
const wxSize kClientMinSize(100, 72);
// Rows the Library Explorer and the function list show at least in the
// first arrangement of the panes.
constexpr int kWorkAreaRows = 6;

struct CPaneSpec
{
    int id;
    const wchar_t* title;
    int iconIndex; // in the pane icon strip
    bool canClose;
};

// The four panes in the order they are created.
const CPaneSpec kPanes[] = {
    {ID_PANE_DEVICE_PROPERTIES, L"Device Properties", 0, false},
    {ID_PANE_CONTROL_TERMINAL, L"Control Terminal", 2, true},
    {ID_PANE_LIBRARY_EXPLORER, L"Library Explorer", 1, false},
    {ID_PANE_IMPORT_EXPLORER, L"Import Explorer", 3, true},
};

// A pane's wxAUI name is its resource id in decimal, so saved layouts refer to panes by id.
wxString PaneName(int id)
{
    return wxString::Format(wxT("%d"), id);
}

struct CRibbonButton
{
    int id;
    const wchar_t* caption;
    const wchar_t* description;
};

struct CRibbonGroup
{
    int id;
    const wchar_t* caption;
    std::vector<CRibbonButton> buttons;
};

const std::vector<CRibbonGroup>& RibbonGroups()
{
    // Built once, on the first call. Within a group, a button's position is its image index:
    // CreateRibbonBar asks ResourceImage for 0, 1, 2 and so on per group.
    static const std::vector<CRibbonGroup> groups = {
        {ID_GROUP_FILE,
         L"File",
         {{ID_LIBRARY_NEW, L"New", L""},
          {ID_LIBRARY_OPEN, L"Open", L""},
          {ID_LIBRARY_SAVE, L"Save", L""},
          {ID_LIBRARY_SAVE_AS, L"Save As", L""}}},
        {ID_GROUP_ITEM, L"Item", {{ID_LIBRARY_IMPORT, L"Import", L""}}},
        {ID_GROUP_UNDO, L"Undo & Redo", {{ID_ITEM_UNDO, L"Undo", L""}, {ID_ITEM_REDO, L"Redo", L""}}},
        {ID_GROUP_CLIPBOARD,
         L"Clipboard",
         {{ID_ITEM_PASTE, L"Paste", L""},
          {ID_ITEM_CUT, L"Cut", L""},
          {ID_ITEM_COPY, L"Copy", L""},
          {ID_ITEM_DOUBLE, L"Double", L""},
          {ID_ITEM_DELETE, L"Delete", L""}}},
        {ID_GROUP_ABOUT,
         L"About",
         {{ID_RIBBON_ABOUT, L"About", L"Display program information, version number and copyright"}}},
    };
    return groups;
}

// True when the perspective names the client area and every pane, so that loading
// it can hide none of them.
bool NamesEveryPane(const wxString& perspective)
{
    // The prefix that wxAuiManager::SavePerspective writes; anything else is not a perspective.
    if (!perspective.StartsWith(wxT("layout2|")))
        return false;
    // Each name is searched with its trailing semicolon, so that a name such as 1 is not found
    // inside name=12;.
    if (!perspective.Contains(wxT("name=") + kClientPaneName + wxT(";")))
        return false;
    for (const CPaneSpec& pane : kPanes)
        if (!perspective.Contains(wxT("name=") + PaneName(pane.id) + wxT(";")))
            return false;
    return true;
}
} // namespace

CMainFrame::CMainFrame()
{
    InitPathStrings();
    m_aesTables.Generate();
}

CMainFrame::~CMainFrame()
{
    // The receive thread ends before anything it reports to goes.
    m_connection.SetTerminalSink(nullptr);
    m_connection.CloseConnection();
    m_connection.m_tcpClient.SetNotify(nullptr);
    // The libraries go after the connection has closed. The pane manager is uninitialised only if
    // it got a managed window, since LoadFrame can fail before CreateDockingPanes.
    delete m_pLibrary;
    m_pLibrary = nullptr;
    delete m_pImportLibrary;
    m_pImportLibrary = nullptr;
    if (m_paneManager.GetManagedWindow() != nullptr)
        m_paneManager.UnInit();
}

bool CMainFrame::LoadFrame()
{
    if (!Create(nullptr, wxID_ANY, wxT("Vantorel"), wxDefaultPosition, wxSize(1200, 800),
                wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN))
        return false;
    SetIcons(ProgramIcons());
    // OnTcpEvent, bound next, handles the wxEVT_THREAD events with ids WM_TCP_RECEIVED and
    // WM_TCP_CLOSED.
    m_connection.m_tcpClient.SetNotify(&m_tcpNotify);
    Bind(wxEVT_THREAD, &CMainFrame::OnTcpEvent, this);
    // The char hook sees a key before the focused window does, so shortcuts work whichever window
    // has focus.
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);

    m_wndStatusBar = CreateStatusBar(4, wxSTB_DEFAULT_STYLE);
    if (m_wndStatusBar == nullptr)
        return false;
    // Field 0 stretches for messages; fields 1 to 3 are the 45-pixel CAP, NUM and SCRL indicators
    // that OnIdle fills.
    const int widths[4] = {-1, 45, 45, 45};
    m_wndStatusBar->SetStatusWidths(4, widths);
    m_wndStatusBar->SetStatusText(wxT("Ready"), 0);

    if (!CreateRibbonBar())
        return false;

    // The ribbon and the dock site share a vertical sizer and wxAUI manages only the dock site, so
    // panes cannot cover the ribbon.
    m_pDockSite = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pRibbon, 0, wxEXPAND);
    sizer->Add(m_pDockSite, 1, wxEXPAND);
    SetSizer(sizer);

    // The client must exist before CreateDockingPanes adds it as the centre pane.
    if (!OnCreateClient())
        return false;

    CreateDockingPanes();
    // Sizes are laid out and applied before the saved layout is loaded over them.
    Layout();
    m_paneManager.Update();

    // The import pane starts closed; a saved layout may open it again.
    m_paneManager.GetPane(PaneName(ID_PANE_IMPORT_EXPLORER)).Hide();
    const bool restored = LoadPaneLayout();
    // The Control Terminal is shown whatever the saved layout says.
    ShowPane(ID_PANE_CONTROL_TERMINAL, true);

    // Runs after the layout is restored; ArrangeFirstStart then works with the window size the
    // settings may have set.
    ReadSettingsFile();
    if (!restored)
        ArrangeFirstStart();
    // ReadSettingsFile fills g_libraryFileName from the last project entry; an unreadable file is
    // not reported at startup.
    if (!g_libraryFileName.empty())
        OpenLibraryFile();

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    // Every ribbon command id is kept enabled.
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, ID_FIRST_RIBBON_COMMAND,
         ID_LAST_RIBBON_COMMAND);
    return true;
}

bool CMainFrame::CreateRibbonBar()
{
    m_pRibbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                    wxRIBBON_BAR_ALWAYS_SHOW_TABS);
    m_pRibbon->SetName(wxT("The Ribbon"));
    m_pRibbon->SetArtProvider(new wxRibbonMSWArtProvider);
    // All groups go on a single page.
    auto* page = new wxRibbonPage(m_pRibbon, ID_RIBBON_TAB_FILE, wxT("File"));
    for (const CRibbonGroup& group : RibbonGroups())
    {
        auto* panel = new wxRibbonPanel(page, group.id, group.caption, wxNullBitmap, wxDefaultPosition,
                                        wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
        auto* bar = new wxRibbonButtonBar(panel, group.id);
        // The image counter starts at 0 for each group.
        int image = 0;
        for (const CRibbonButton& button : group.buttons)
        {
            bar->AddButton(button.id, button.caption, ResourceImage(group.id, image++), button.description);
            bar->SetButtonMinSizeClass(button.id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        }
    }
    if (!m_pRibbon->Realize())
        return false;

    // A ribbon click becomes a wxEVT_MENU command with the button's id, so ribbon clicks and the
    // key shortcuts in OnCharHook reach the same handlers bound below.
    m_pRibbon->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& e) { SendCommand(e.GetId()); });
    const std::pair<int, void (CMainFrame::*)()> commands[] = {
        {ID_LIBRARY_NEW, &CMainFrame::OnLibraryNew},     {ID_LIBRARY_OPEN, &CMainFrame::OnLibraryOpen},
        {ID_LIBRARY_SAVE, &CMainFrame::OnLibrarySave},   {ID_LIBRARY_SAVE_AS, &CMainFrame::OnLibrarySaveAs},
        {ID_LIBRARY_IMPORT, &CMainFrame::OnLibraryImport}, {ID_ITEM_UNDO, &CMainFrame::OnItemUndo},
        {ID_ITEM_REDO, &CMainFrame::OnItemRedo},         {ID_ITEM_PASTE, &CMainFrame::OnItemPaste},
        {ID_ITEM_CUT, &CMainFrame::OnItemCut},           {ID_ITEM_COPY, &CMainFrame::OnItemCopy},
        {ID_ITEM_DOUBLE, &CMainFrame::OnItemDouble},     {ID_ITEM_DELETE, &CMainFrame::OnItemDelete},
        {ID_RIBBON_ABOUT, &CMainFrame::OnRibbonAbout},
    };
    for (const auto& command : commands)
    {
        auto handler = command.second;
        // The member function pointer is captured by value; each binding covers a single id.
        Bind(wxEVT_MENU, [this, handler](wxCommandEvent&) { (this->*handler)(); }, command.first);
    }
    return true;
}

bool CMainFrame::OnCreateClient()
{
    if (!m_wndSplitter.Create(m_pDockSite, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_NONE | wxCLIP_CHILDREN))
        return false;
    if (!CreateCaptionBar())
        return false;

    m_pListFrame = new CListFrame;
    m_pListFrame->m_pFrame = this;
    // The column widths are read before the list is created so that its pages are made with them.
    CIniFile settings(g_appFolder + L"Vantorel.ini");
    for (int column = 0; column < LIST_COLUMN_COUNT; ++column)
    {
        // A width no list can show keeps the default, as the layout file's sizes do.
        const int width = settings.GetInt(L"ListFrame", L"size_" + std::to_wstring(column) + L"_cl", -1);
        // A missing entry (-1) or a value such as 20000 keeps the default width.
        if (width >= 0 && width <= kMaxColumnWidth)
            m_pListFrame->m_columnWidths[column] = width;
    }
    if (!m_pListFrame->Create(&m_wndSplitter, wxID_ANY))
        return false;

    // Row 0 keeps its height: the caption line cannot be dragged larger or smaller.
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(&m_wndCaption, 0, wxEXPAND);
    rows->Add(m_pListFrame, 1, wxEXPAND);
    m_wndSplitter.SetSizer(rows);
    return true;
}

bool CMainFrame::CreateCaptionBar()
{
    m_fontCaption = GetFont();
    // The caption line uses the frame font at 11 points.
    m_fontCaption.SetFractionalPointSize(11);
    return m_wndCaption.Create(&m_wndSplitter, wxID_ANY, m_fontCaption);
}

void CMainFrame::CreateDockingPanes()
{
    m_paneManager.SetManagedWindow(m_pDockSite);
    m_paneManager.AddPane(&m_wndSplitter,
                          wxAuiPaneInfo().Name(kClientPaneName).CenterPane().PaneBorder(false).MinSize(kClientMinSize));

    // The views, directions and sizes match kPanes by position: Device Properties on top, Control
    // Terminal at the bottom, Library Explorer and Import Explorer on the left.
    CPaneView* views[] = {&m_wndLibraryView, &m_wndTerminalView, &m_wndLibraryExplorer, &m_wndImportExplorer};
    const int directions[] = {wxAUI_DOCK_TOP, wxAUI_DOCK_BOTTOM, wxAUI_DOCK_LEFT, wxAUI_DOCK_LEFT};
    const wxSize sizes[] = {wxSize(1000, 160), wxSize(1000, 160), wxSize(217, 300), wxSize(217, 300)};
    for (std::size_t i = 0; i < 4; ++i)
    {
        // The pane is whatever window EnsureWindow returns for the dock site.
        CPaneView* view = views[i]->EnsureWindow(m_pDockSite);
        view->Show();
        wxAuiPaneInfo info;
        info.Name(PaneName(kPanes[i].id)).Direction(directions[i]).BestSize(sizes[i]).MinSize(kPaneMinSize);
        m_paneManager.AddPane(view, info);
    }
    // Captions, icons, buttons and minimum sizes are set in one place, shared with LoadPaneLayout.
    ApplyPaneOptions();

    // Frame pointers of the views and of what they hold.
    m_wndLibraryView.m_pFrame = this;
    m_wndLibraryView.m_wndHost.m_pFrame = this;
    m_wndLibraryExplorer.m_pFrame = this;
    m_wndImportExplorer.m_pFrame = this;
    m_wndTerminalView.m_pFrame = this;
    m_wndTerminalView.m_wndHost.m_pFrame = this;
    TerminalDialog().m_pFrame = this;
    TerminalDialog().m_commBox.m_pFrame = this;
    // Received data goes to the terminal dialog's comm box.
    m_connection.SetTerminalSink(&TerminalDialog().m_commBox);
    // The setting is read again on each call, so changes in the dialog take effect at once.
    m_connection.SetTelnetSetting([this] { return LibraryDialog().m_telnet == L"1"; });
    // Each rearrangement of the panes recomputes the frame's minimum size.
    m_paneManager.m_onRearranged = [this] { UpdateMinSize(); };
}

void CMainFrame::ApplyPaneOptions()
{
    for (const CPaneSpec& spec : kPanes)
    {
        wxAuiPaneInfo& pane = m_paneManager.GetPane(PaneName(spec.id));
        // A pane absent from the manager is skipped.
        if (!pane.IsOk())
            continue;
        // A toolbar keeps one row of buttons above the view's own minimum.
        wxSize minimum = kPaneMinSize;
        const auto* view = dynamic_cast<const CPaneView*>(pane.window);
        if (view != nullptr && view->m_wndToolBar.GetHandle() != nullptr)
        {
            const wxSize bar = view->m_wndToolBar.GetBestSize();
            minimum = wxSize(std::max(minimum.x, bar.x), minimum.y + bar.y);
        }
        // A content that needs more room to show any one of its controls whole keeps it.
        if (view != nullptr && view->m_pView != nullptr)
            minimum.IncTo(view->m_pView->GetMinSize());
        // Of a loaded layout only the place, size and visibility count.
        pane.state &= wxAuiPaneInfo::optionHidden;
        pane.DefaultPane()
            .MinSize(minimum)
            .Caption(spec.title)
            .Icon(ResourceImage(IDB_PANE_ICONS, spec.iconIndex))
            .CaptionVisible(true)
            .CloseButton(spec.canClose)
            .MaximizeButton(false)
            .MinimizeButton(false)
            .PinButton(false)
            .Floatable(false)
            .Dockable(true)
            .DestroyOnClose(false);
        // Panes cannot float, so any that a layout left floating are docked again.
        if (pane.IsFloating())
            pane.Dock();
        // A pane without a close button is made visible, so no layout can hide it.
        if (!spec.canClose)
            pane.Show();
    }
    wxAuiPaneInfo& client = m_paneManager.GetPane(kClientPaneName);
    // The centre pane is restored to its fixed settings even when a layout changed them.
    client.Show().CenterPane().PaneBorder(false).MinSize(kClientMinSize);
}

bool CMainFrame::LoadPaneLayout()
{
    const wxString path = wxString(g_appFolder + L"VantorelLayout.xml");
    wxString perspective;
    // A layout with values out of range is refused like a damaged file.
    const bool restored = ReadPaneLayout(path, kLayoutName, perspective) && NamesEveryPane(perspective) &&
                          IsPaneLayoutInRange(perspective, kClientPaneName) &&
                          m_paneManager.LoadPerspective(perspective, false);
    // Options are applied again only after a load, because loading replaces the pane info.
    if (restored)
        ApplyPaneOptions();
    m_paneManager.Update();
    UpdateMinSize();
    // Keeps the perspective now in effect, restored or default.
    m_paneLayout = m_paneManager.SavePerspective();
    return restored;
}

void CMainFrame::ArrangeFirstStart()
{
    // Once the window has its size, the Device Properties dock at the height
    // of their content...
    wxAuiPaneInfo& pane = m_paneManager.GetPane(PaneName(ID_PANE_DEVICE_PROPERTIES));
    // Sizes the pane to the height its content needs at the view's current width.
    m_paneManager.FitPaneHeight(pane, m_wndLibraryView.HeightForWidth(m_wndLibraryView.GetSize().x));
    // ...less what the Library Explorer and the function list beside each
    // other lack for their rows: the pane scrolls what it cannot show.
    m_pDockSite->Layout();
    m_wndSplitter.Layout();
    m_pListFrame->Layout();
    // The larger of the two lacks decides how much the top pane gives up.
    const int lacking = std::max(m_wndLibraryExplorer.m_wndTree.HeightLacking(kWorkAreaRows),
                                 m_pListFrame->HeightLacking(kWorkAreaRows));
    if (lacking > 0 && pane.window != nullptr)
        m_paneManager.FitPaneHeight(pane, std::max(pane.window->GetSize().y - lacking, pane.min_size.y));
}

void CMainFrame::UpdateMinSize()
{
    const wxSize panes = m_paneManager.MinimumClientSize();
    m_pDockSite->SetMinSize(panes);
    // The frame's minimum adds the ribbon's height to the panes' minimum height; the width comes
    // from the panes alone.
    SetMinClientSize(wxSize(panes.x, m_pRibbon->GetBestSize().y + panes.y));
    const wxSize size = GetSize();
    const wxSize least = GetMinSize();
    // A window smaller than the new minimum grows to it on each axis separately.
    if (size.x < least.x || size.y < least.y)
        SetSize(wxSize(std::max(size.x, least.x), std::max(size.y, least.y)));
    // The docks are refitted to the dock site's size, and the pane manager updates only when
    // FitDocks reports a change.
    if (m_paneManager.FitDocks(m_pDockSite->GetClientSize()))
        m_paneManager.Update();
}

void CMainFrame::SavePaneLayout()
{
    m_paneLayout = m_paneManager.SavePerspective();
    WritePaneLayout(wxString(g_appFolder + L"VantorelLayout.xml"), kLayoutName, m_paneLayout);
}

void CMainFrame::ShowPane(int paneId, bool show)
{
    wxAuiPaneInfo& pane = m_paneManager.GetPane(PaneName(paneId));
    if (!pane.IsOk())
        return;
    // The manager is updated and the minimum size recomputed, because showing or hiding a pane
    // changes both.
    pane.Show(show);
    m_paneManager.Update();
    UpdateMinSize();
    if (show && pane.window != nullptr)
        pane.window->Raise();
}

bool CMainFrame::IsPaneShown(int paneId)
{
    const wxAuiPaneInfo& pane = m_paneManager.GetPane(PaneName(paneId));
    return pane.IsOk() && pane.IsShown();
}

void CMainFrame::ReadSettingsFile()
{
    const CIniFile settings(g_appFolder + L"Vantorel.ini");

    const int left = settings.GetInt(L"Window", L"left", -1);
    const int right = settings.GetInt(L"Window", L"right", -1);
    const int top = settings.GetInt(L"Window", L"top", -1);
    const int bottom = settings.GetInt(L"Window", L"bottom", -1);
    // Only a rectangle with a non-negative corner and a positive size is used: left 100 and right
    // 1300 give a width of 1200. Missing values (-1) keep the size given at creation.
    if (left >= 0 && right > left && top >= 0 && bottom > top)
        SetSize(left, top, right - left, bottom - top);
    Refresh();

    const std::wstring project = settings.GetString(L"Project", L"project", L"");
    if (!project.empty())
    {
        // The stored full path is split into folder and file name, and saving goes to the same
        // folder.
        SplitLibraryPath(project, g_libraryFolder, g_libraryFileName);
        g_librarySaveFolder = g_libraryFolder;
    }

    // The window always starts in its normal state.
    m_placementFlags = settings.GetInt(L"Window", L"flags", 0);
    // The flags are only kept for writing back; a maximized window is restored.
    if (IsMaximized())
        Maximize(false);

    CLibraryDialog& pane = LibraryDialog();
    // An address or port that no device can have keeps the pane's default.
    const int port = settings.GetInt(L"Debug", L"port", pane.m_port);
    if (IsValidPort(port))
        pane.m_port = port;
    pane.m_repeatCount = settings.GetInt(L"Debug", L"nrepeat", 1);
    pane.m_deviceCount = settings.GetInt(L"Debug", L"ndevice", 1);
    const std::pair<const wchar_t*, std::wstring*> texts[] = {
        {L"master", &pane.m_master},
        {L"mac", &pane.m_mac},
        {L"dhcp_name", &pane.m_dhcpName},
    };
    const std::wstring defaults[] = {L"", L"000000000000", L""};
    // Missing master and dhcp_name entries come back empty and keep the pane's values; a missing
    // mac becomes twelve zeros.
    for (std::size_t i = 0; i < 3; ++i)
    {
        const std::wstring value = settings.GetString(L"Debug", texts[i].first, defaults[i]);
        if (!value.empty())
            *texts[i].second = value;
    }
    const std::wstring address = settings.GetString(L"Debug", L"address", L"192.168.0.223");
    std::array<int, 4> fields;
    // An address that ParseIpAddress rejects keeps the pane's own; fields serves only the parse.
    if (ParseIpAddress(address, fields))
        pane.m_ipAddress = address;
    pane.m_isDhcp = settings.GetInt(L"Debug", L"is_dhcp", 0);
    SetHaiKeyDefault(settings.GetString(L"Debug", L"hai_key", HAI_KEY_DEFAULT));
    pane.m_key1 = HaiKeyDefault();
    pane.m_key2 = HaiKeyDefault();
    // The controls are set up only after every field has its value.
    pane.InitControls();
}

void CMainFrame::WriteSettingsFile()
{
    CIniFile settings(g_appFolder + L"Vantorel.ini");
    const wxRect rect = GetRect();
    settings.WriteInt(L"Window", L"left", rect.GetLeft());
    // Right and bottom are written as edges, which ReadSettingsFile turns back into a width and
    // height.
    settings.WriteInt(L"Window", L"right", rect.GetLeft() + rect.GetWidth());
    settings.WriteInt(L"Window", L"top", rect.GetTop());
    settings.WriteInt(L"Window", L"bottom", rect.GetTop() + rect.GetHeight());

    if (m_pListFrame != nullptr)
    {
        // The widths are taken from the live list first, so a resized column is saved.
        m_pListFrame->ReadColumnWidths();
        for (int column = 0; column < LIST_COLUMN_COUNT; ++column)
            settings.WriteInt(L"ListFrame", L"size_" + std::to_wstring(column) + L"_cl",
                              m_pListFrame->m_columnWidths[column]);
    }

    settings.WriteString(L"Project", L"project", g_libraryFolder + g_libraryFileName);
    settings.WriteInt(L"Window", L"state", IsIconized() ? 2 : IsMaximized() ? 3 : 1);
    settings.WriteInt(L"Window", L"flags", m_placementFlags);

    const CLibraryDialog& pane = LibraryDialog();
    settings.WriteInt(L"Debug", L"port", pane.m_port);
    settings.WriteInt(L"Debug", L"nrepeat", pane.m_repeatCount);
    settings.WriteInt(L"Debug", L"ndevice", pane.m_deviceCount);
    settings.WriteString(L"Debug", L"master", pane.m_master);
    settings.WriteString(L"Debug", L"mac", pane.m_mac);
    settings.WriteString(L"Debug", L"address", pane.m_ipAddress);
    settings.WriteString(L"Debug", L"dhcp_name", pane.m_dhcpName);
    settings.WriteInt(L"Debug", L"is_dhcp", pane.m_isDhcp);
    // Nothing reaches the file before Save.
    settings.Save();
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The close is vetoed only when it can be. On a forced close the window goes even if the user
    // cancelled saving.
    if (!MayReplaceLibrary() && event.CanVeto())
    {
        event.Veto();
        return;
    }
    // The layout and settings are saved while the panes and list still exist.
    SavePaneLayout();
    WriteSettingsFile();
    // A secure session ends with its terminate packet before the window goes.
    if (IsClientConnected())
        LibraryDialog().DisconnectDevice();
    Destroy();
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    // Skipping lets other idle handlers run too.
    event.Skip();
    if (m_wndStatusBar == nullptr)
        return;
    const wxKeyCode keys[3] = {WXK_CAPITAL, WXK_NUMLOCK, WXK_SCROLL};
    const wxString names[3] = {wxT("CAP"), wxT("NUM"), wxT("SCRL")};
    for (int i = 0; i < 3; ++i)
    {
        const wxString text = wxGetKeyState(keys[i]) ? names[i] : wxString();
        // Only a changed field is rewritten, since idle events come often.
        if (text != m_lockText[i])
        {
            m_lockText[i] = text;
            m_wndStatusBar->SetStatusText(text, i + 1);
        }
    }
}

void CMainFrame::SelectModel(CSLibrary* model)
{
    // Selecting the model already current refills nothing.
    if (model == m_pCurrentModel)
        return;
    m_pCurrentModel = model;
    UpdateCaption(model);
    if (m_pListFrame != nullptr)
        m_pListFrame->FillList(false);
    LibraryDialog().RefreshFromModel();
}

bool CMainFrame::ExecuteUndoRecord(std::unique_ptr<CUndoRecord> record)
{
    if (!record)
        return false;
    // The record gets the frame before it executes.
    record->m_pFrame = this;
    return m_undoManager.Execute(std::move(record));
}

void CMainFrame::UpdateViewsAfterEdit(int objectKind)
{
    // Refreshes as little as the kind needs: a function edit refills only the list, a model edit
    // also the Library pane's dialog, a brand or type edit only the tree, and a library edit
    // everything.
    switch (objectKind)
    {
    case OBJECT_LIBRARY:
        UpdateViewsAfterEditAll(objectKind);
        break;
    case OBJECT_BRAND:
    case OBJECT_DEVICE_TYPE:
        m_wndLibraryExplorer.RefreshTree(true);
        break;
    case OBJECT_MODEL:
        if (m_pListFrame != nullptr)
            m_pListFrame->FillList(true);
        LibraryDialog().RefreshFromModel();
        break;
    case OBJECT_FUNCTION:
        if (m_pListFrame != nullptr)
            m_pListFrame->FillList(true);
        break;
    default:
        break;
    }
}

void CMainFrame::UpdateViewsAfterEditAll(int objectKind)
{
    switch (objectKind)
    {
    case OBJECT_LIBRARY:
        // The current model and focus are cleared and the caption emptied, so no view keeps
        // showing a model.
        m_pCurrentModel = nullptr;
        m_focusContext = OBJECT_NONE;
        UpdateCaption(nullptr);
        m_wndLibraryExplorer.RefreshTree(true);
        if (m_pListFrame != nullptr)
            m_pListFrame->FillList(true);
        LibraryDialog().RefreshFromModel();
        break;
    case OBJECT_MODEL:
        UpdateCaption(m_pCurrentModel);
        m_wndLibraryExplorer.RefreshTree(true);
        if (m_pListFrame != nullptr)
            m_pListFrame->FillList(true);
        LibraryDialog().RefreshFromModel();
        break;
    default:
        // Other kinds go back to UpdateViewsAfterEdit, which sends only OBJECT_LIBRARY here and
        // that case is handled above, so the two cannot call each other endlessly.
        UpdateViewsAfterEdit(objectKind);
        break;
    }
}

void CMainFrame::UpdateViewsAfterAddDelete(int objectKind, CSLibrary* model)
{
    if (objectKind != OBJECT_MODEL)
    {
        UpdateViewsAfterEditAll(objectKind);
        return;
    }
    // The caption shows the model passed in, not necessarily m_pCurrentModel.
    UpdateCaption(model);
    m_wndLibraryExplorer.RefreshTree(true);
    if (m_pListFrame != nullptr)
        m_pListFrame->FillList(true);
    LibraryDialog().RefreshFromModel();
}

void CMainFrame::CopyToClipboard()
{
    std::unique_ptr<CUndoRecord> record;
    // With any other focus the record stays null and the clipboard is emptied.
    if (m_focusContext >= OBJECT_LIBRARY && m_focusContext <= OBJECT_MODEL)
        record = m_wndLibraryExplorer.CopySelectedNode(m_focusContext);
    else if (m_focusContext == OBJECT_FUNCTION && m_pListFrame != nullptr)
        record = m_pListFrame->CopySelectedFunction();
    // The new record replaces and frees any earlier clipboard record.
    m_pClipboard = std::move(record);
}

void CMainFrame::PasteClipboard(const CUndoRecord* record)
{
    if (record == nullptr)
        return;
    if (m_focusContext >= OBJECT_LIBRARY && m_focusContext <= OBJECT_MODEL)
        m_wndLibraryExplorer.PasteNode(record);
    else if (m_focusContext == OBJECT_FUNCTION && m_pListFrame != nullptr && record->m_objectKind == OBJECT_FUNCTION)
        m_pListFrame->PasteFunction(record);
}

void CMainFrame::UpdateCaption(CSLibrary* model)
{
    if (model == nullptr)
    {
        m_wndCaption.SetCaption(wxString());
        return;
    }
    // A missing brand or type is left out of the caption.
    m_wndCaption.SetCaption(wxString(CaptionText(model->m_pBrand != nullptr ? &model->m_pBrand->m_name : nullptr,
                                                 model->m_pType != nullptr ? &model->m_pType->m_name : nullptr,
                                                 model->m_name)));
}

std::wstring CMainFrame::CaptionText(const std::wstring* brand, const std::wstring* type, const std::wstring& model)
{
    // Example: brand B, type T and model M give B / T / M; with no brand, T / M.
    std::wstring text;
    if (brand != nullptr)
        text += *brand + L" / ";
    if (type != nullptr)
        text += *type + L" / ";
    return text + model;
}

void CMainFrame::SetFocusContext(int kind)
{
    m_focusContext = kind;
}

void CMainFrame::SetTerminalDataFormat(const std::wstring& format)
{
    m_wndTerminalView.SetDataFormat(format);
}

void CMainFrame::OnTcpEvent(wxThreadEvent& event)
{
    // Other ids are ignored.
    if (event.GetId() == WM_TCP_RECEIVED)
        OnTcpReceived();
    else if (event.GetId() == WM_TCP_CLOSED)
        OnTcpClosed(static_cast<unsigned>(event.GetInt()));
}

void CMainFrame::OnRibbonAbout()
{
    SendCommand(ID_APP_ABOUT);
}

void CMainFrame::SendCommand(int id)
{
    // The event is processed at once through the frame's handlers, so the wxEVT_MENU bindings run
    // before this returns.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

bool CMainFrame::MayReplaceLibrary()
{
    // An unmodified library may be replaced without asking.
    return !m_undoManager.IsModified() || PromptSaveLibrary();
}

bool CMainFrame::PromptSaveLibrary()
{
    CDialogIsSave dialog(this);
    // Cancelling the dialog stops the replace.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // When m_bNone is nonzero the library is replaced without saving; otherwise the replace goes
    // on only if the save succeeded.
    return dialog.m_bNone != 0 || SaveLibrary();
}

bool CMainFrame::AskLibraryPath(bool save, const wxString& title, std::wstring& folder, std::wstring& name)
{
    wxFileDialog dialog(this, title, wxString(), wxString(), save ? kSaveFilter : kOpenFilter,
                        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // GTK gives no full path until its chooser has loaded the folder; the folder and name serve then.
    wxString path = dialog.GetPath();
    if (path.empty())
        path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    SplitLibraryPath(path.ToStdWstring(), folder, name);
    // A path with no file name counts as cancelled.
    return !name.empty();
}

bool CMainFrame::AskNewLibraryPath(const wxString& title, std::wstring& folder, std::wstring& name)
{
    std::wstring chosen;
    if (!AskLibraryPath(true, title, folder, chosen))
        return false;
    // LibraryFileName can return a name other than the one chosen.
    name = LibraryFileName(chosen);
    // The dialog confirmed only the name it returned.
    const wxString path(folder + name);
    // The no-follow flag counts a symbolic link at the path as existing too.
    if (name != chosen && wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) &&
        wxMessageBox(wxString::Format(wxT("%s already exists.\nDo you want to replace it?"), path), title,
                     wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) != wxYES)
        return false;
    return true;
}

bool CMainFrame::WriteLibrary(CSLibraryManager& library, const std::wstring& path)
{
    std::wstring error;
    bool written = false;
    {
        // The busy cursor ends with the block, so the error box shows the normal cursor.
        wxBusyCursor wait;
        written = WriteLibraryFile(library, path, error);
    }
    if (!written)
    {
        wxMessageBox(wxString(error), wxT("Error"), wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

std::unique_ptr<CSLibraryManager> CMainFrame::ReadLibrary(const std::wstring& folder, const std::wstring& name,
                                                          bool reportUnreadable)
{
    const std::wstring path = folder + name;
    std::unique_ptr<CSLibraryManager> library;
    LibraryReadResult result = LibraryReadResult::Unreadable;
    {
        wxBusyCursor wait;
        result = ReadLibraryFile(path, name, this, library);
    }
    // An unknown format is always reported. An unreadable file is reported only when asked, so the
    // silent reopen at startup shows no box.
    if (result == LibraryReadResult::UnknownFormat)
        wxMessageBox(wxT("Unknown format of '") + wxString(path) + wxT("'"), wxT("Error"), wxOK, this);
    else if (result == LibraryReadResult::Unreadable && reportUnreadable)
        wxMessageBox(wxT("The file '") + wxString(path) + wxT("' could not be read."), wxT("Error"), wxOK, this);
    return library;
}

void CMainFrame::ReplaceLibrary(std::unique_ptr<CSLibraryManager> library)
{
    // The undo history is cleared before the swap, because it belongs to the library being
    // replaced.
    m_undoManager.Clear();
    // The old library goes only after no view shows it any more.
    std::unique_ptr<CSLibraryManager> old(m_pLibrary);
    m_pLibrary = library.release();
    m_pCurrentModel = nullptr;
    m_focusContext = OBJECT_NONE;
    m_wndLibraryExplorer.m_pLibrary = m_pLibrary;
    m_wndLibraryExplorer.RefreshTree(false);
    UpdateCaption(nullptr);
    if (m_pListFrame != nullptr)
        m_pListFrame->FillList(false);
    LibraryDialog().RefreshFromModel();
    TerminalDialog().UpdateData(false);
}

void CMainFrame::OnLibraryNew()
{
    if (!MayReplaceLibrary())
        return;
    std::wstring folder;
    std::wstring name;
    if (!AskNewLibraryPath(wxT("Create New Library"), folder, name))
        return;
    auto library = std::make_unique<CSLibraryManager>(this);
    library->m_name = name;
    // The new library is written to disk at once; if that fails, the current library and names
    // stay.
    if (!WriteLibrary(*library, folder + name))
        return;
    g_libraryFileName = name;
    g_librarySaveFolder = folder;
    g_libraryFolder = folder;
    ReplaceLibrary(std::move(library));
    // A new library's title has no date part.
    SetTitle(wxString::Format(wxT("Vantorel (%s)"), wxString(folder + name)));
}

void CMainFrame::OnLibraryOpen()
{
    if (!MayReplaceLibrary())
        return;
    std::wstring folder;
    std::wstring name;
    if (!AskLibraryPath(false, wxT("Open Library"), folder, name))
        return;
    std::unique_ptr<CSLibraryManager> library = ReadLibrary(folder, name, true);
    if (!library)
        return;
    g_libraryFileName = name;
    g_libraryFolder = folder;
    g_librarySaveFolder = folder;
    ReplaceLibrary(std::move(library));
    // The title takes the library's date text.
    SetTitle(LibraryTitle(folder + name, m_pLibrary->GetDateText(L"")));
}

bool CMainFrame::OpenLibraryFile()
{
    std::unique_ptr<CSLibraryManager> library = ReadLibrary(g_libraryFolder, g_libraryFileName, false);
    // On failure the global names stay as the settings file gave them.
    if (!library)
        return false;
    g_librarySaveFolder = g_libraryFolder;
    ReplaceLibrary(std::move(library));
    SetTitle(LibraryTitle(g_libraryFolder + g_libraryFileName, m_pLibrary->GetDateText(L"")));
    return true;
}

bool CMainFrame::SaveLibrary()
{
    // With no library there is nothing to save, which counts as success.
    if (m_pLibrary == nullptr)
        return true;
    if (!WriteLibrary(*m_pLibrary, g_librarySaveFolder + g_libraryFileName))
        return false;
    // Clearing the undo manager is what makes MayReplaceLibrary see the library as unmodified.
    m_undoManager.Clear();
    return true;
}

void CMainFrame::OnLibrarySave()
{
    SaveLibrary();
}

void CMainFrame::OnLibrarySaveAs()
{
    std::wstring folder;
    std::wstring name;
    if (!AskNewLibraryPath(wxT("Save Library As"), folder, name))
        return;
    // Without a library, Save As only changes the names and title.
    if (m_pLibrary != nullptr)
    {
        if (!WriteLibrary(*m_pLibrary, folder + name))
            return;
        m_undoManager.Clear();
    }
    g_libraryFileName = name;
    g_librarySaveFolder = folder;
    g_libraryFolder = folder;
    SetTitle(LibraryTitle(folder + name, m_pLibrary != nullptr ? m_pLibrary->GetDateText(L"") : std::wstring()));
}

void CMainFrame::OnLibraryImport()
{
    // The first import asks for a file; after that the button shows or hides the pane.
    if (m_pImportLibrary == nullptr)
        OpenImportLibrary();
    else
        ShowPane(ID_PANE_IMPORT_EXPLORER, !IsPaneShown(ID_PANE_IMPORT_EXPLORER));
}

void CMainFrame::OpenImportLibrary()
{
    std::wstring folder;
    std::wstring name;
    if (!AskLibraryPath(false, wxT("Open Import Library"), folder, name))
        return;
    // The pane is shown before reading and stays shown even when the read fails.
    if (!IsPaneShown(ID_PANE_IMPORT_EXPLORER))
        ShowPane(ID_PANE_IMPORT_EXPLORER, true);
    std::unique_ptr<CSLibraryManager> library = ReadLibrary(folder, name, true);
    if (!library)
        return;
    g_importFileName = name;
    g_importFolder = folder;
    // A previous import library is deleted when this returns, after the explorer points at the new
    // one.
    std::unique_ptr<CSLibraryManager> old(m_pImportLibrary);
    m_pImportLibrary = library.release();
    m_wndImportExplorer.m_pLibrary = m_pImportLibrary;
    m_wndImportExplorer.RefreshTree(false);
}

void CMainFrame::OnItemUndo()
{
    // Open editors end first so that their edit is committed before the undo or redo runs.
    EndInPlaceEdits();
    wxBusyCursor wait;
    m_undoManager.Undo();
}

void CMainFrame::OnItemRedo()
{
    EndInPlaceEdits();
    wxBusyCursor wait;
    m_undoManager.Redo();
}

void CMainFrame::EndInPlaceEdits()
{
    // The ribbon takes no focus: an editor is still open when its buttons are clicked.
    if (m_pListFrame != nullptr && m_pListFrame->OpenEditor() != nullptr)
        m_pListFrame->OpenEditor()->EndEdit();
    m_wndLibraryExplorer.EndLabelEdit();
}

void CMainFrame::DeleteFocused()
{
    // Delete goes to whichever place has focus; any other focus does nothing.
    if (IsTreeKind(m_focusContext))
        m_wndLibraryExplorer.DeleteSelectedNode(m_focusContext);
    else if (m_focusContext == OBJECT_FUNCTION && m_pListFrame != nullptr)
        m_pListFrame->DeleteSelectedFunction();
}

void CMainFrame::OnItemCopy()
{
    wxBusyCursor wait;
    CopyToClipboard();
}

void CMainFrame::OnItemCut()
{
    wxBusyCursor wait;
    CopyToClipboard();
    // Cut is a copy followed by a delete of the same focused item.
    DeleteFocused();
}

void CMainFrame::OnItemDelete()
{
    wxBusyCursor wait;
    DeleteFocused();
}

void CMainFrame::OnItemPaste()
{
    wxBusyCursor wait;
    PasteClipboard(m_pClipboard.get());
}

void CMainFrame::OnItemDouble()
{
    // A brand or device type is not doubled, and the clipboard keeps what it holds.
    if (m_focusContext == OBJECT_BRAND || m_focusContext == OBJECT_DEVICE_TYPE)
        return;
    wxBusyCursor wait;
    // Doubling pastes the record just copied, replacing what the clipboard held.
    CopyToClipboard();
    PasteClipboard(m_pClipboard.get());
}

int CMainFrame::KeyCommand(int keyCode, bool controlDown, bool libraryFocus, bool inPlaceEdit)
{
    // An open label or cell editor keeps every key, Ctrl+Z and Ctrl+Y among them.
    if (inPlaceEdit)
        return 0;
    // Delete and Backspace need no Ctrl and act only with focus in the Library Explorer or the
    // list.
    if (keyCode == WXK_DELETE || keyCode == WXK_NUMPAD_DELETE || keyCode == WXK_BACK)
        return libraryFocus ? ID_ITEM_DELETE : 0;
    if (!controlDown)
        return 0;
    // Letters come upper case; a control character stands for its letter.
    if (keyCode >= WXK_CONTROL_A && keyCode <= WXK_CONTROL_Z)
        keyCode += 'A' - WXK_CONTROL_A;
    else if (keyCode >= 'a' && keyCode <= 'z')
        keyCode += 'A' - 'a';
    switch (keyCode)
    {
    case 'C':
        return ID_ITEM_COPY;
    case 'D':
        return ID_ITEM_DOUBLE;
    case 'V':
        return ID_ITEM_PASTE;
    case 'X':
        // Cut needs the library focus; copy, paste, double, undo and redo work from any window
        // that does not keep its keys.
        return libraryFocus ? ID_ITEM_CUT : 0;
    case 'Y':
        return ID_ITEM_REDO;
    case 'Z':
        return ID_ITEM_UNDO;
    default:
        return 0;
    }
}

bool CMainFrame::HasLibraryFocus(wxWindow* focus) const
{
    // The focus counts when it lies inside the Library Explorer's view or the function list.
    return IsInside(focus, m_wndLibraryExplorer.m_pView) || IsInside(focus, m_pListFrame);
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    wxWindow* focus = wxWindow::FindFocus();
    const int command = KeepsKeys(focus) ? 0
                                         : KeyCommand(event.GetKeyCode(), event.ControlDown(), HasLibraryFocus(focus),
                                                      m_bInPlaceEdit != 0);
    if (command == 0)
    {
        // With no command the key goes on to the focused window.
        event.Skip();
        return;
    }
    SendCommand(command);
}
