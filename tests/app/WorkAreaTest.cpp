// The first arrangement of the panes leaves the work area its room, and the
// keyboard reaches every control of a pane, which assistive tools can read:
// real windows, real keys.

#include "GuiTestSupport.h"
#include "LayoutExpectations.h"

#include "../support/FunctionModels.h"

#include "app/DialogIsSave.h"
#include "app/DialogNewModel.h"
#include "app/DialogTerminal.h"
#include "app/DialogRepeat.h"
#include "app/ListFrame.h"
#include "app/ParameterDialogs.h"
#include "comm/ConnectionKinds.h"
#include "library/SLibraryManager.h"

#include <gtk/gtk.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A first start in a window of size: the settings file gives the window, and
// there is no layout file. A library of eight brands, each with one model of
// eight functions, is open with its tree expanded and its first model chosen.
CMainFrame* FirstStart(CTempProgramFolder& folder, const wxSize& size)
{
    folder.Write("Vantorel.ini", wxString::Format("[Window]\r\nleft=0\r\nright=%d\r\ntop=0\r\nbottom=%d\r\n",
                                                  size.x, size.y)
                                     .ToStdString());
    CMainFrame* frame = OpenMainFrame();
    if (frame == nullptr)
        return nullptr;
    auto* library = new CSLibraryManager;
    CSLibrary* first = nullptr;
    for (int brand = 0; brand < 8; ++brand)
    {
        CSLibrary* model = library->CreateModel(L"Brand" + std::to_wstring(brand), L"Projector", L"P1");
        std::vector<CLibraryKeyData> functions;
        for (int f = 0; f < 8; ++f)
            functions.push_back(Function(L"F" + std::to_wstring(f), 0));
        FillModel(*model, 0, 0, functions);
        if (first == nullptr)
            first = model;
    }
    frame->m_pLibrary = library;
    frame->m_wndLibraryExplorer.m_pLibrary = library;
    frame->m_wndLibraryExplorer.RefreshTree(false);
    frame->m_wndLibraryExplorer.m_wndTree.ExpandAll();
    frame->SelectModel(first);
    Settle();
    return frame;
}

// Function Properties on function, shown modeless over parent, which owns it.
CDialogRepeat* ShowFunctionProperties(wxWindow* parent, CLibraryKeyData& function)
{
    auto* dialog = new CDialogRepeat(parent);
    dialog->m_dataFormat = L"HEX";
    dialog->SetFunction(&function);
    dialog->InitDialog();
    dialog->Show();
    WaitFor([dialog] { return dialog->IsShownOnScreen(); });
    return dialog;
}

// The rows of tree shown whole, from its first visible item.
int WholeTreeRows(wxTreeCtrl& tree)
{
    int rows = 0;
    const int height = tree.GetClientSize().y;
    for (wxTreeItemId item = tree.GetFirstVisibleItem(); item.IsOk(); item = tree.GetNextVisible(item))
    {
        wxRect rect;
        if (!tree.GetBoundingRect(item, rect) || rect.GetBottom() >= height)
            break;
        ++rows;
    }
    return rows;
}

// Whether window holds controls of its own. The list that a drop-down list
// opens is a window of its own, not a part of it.
bool HasParts(const wxWindow& window)
{
    const wxWindowList& children = window.GetChildren();
    return std::any_of(children.begin(), children.end(), [](const wxWindow* child) { return !child->IsTopLevel(); });
}

// The controls of window that Tab stops at, in their order.
void TabStops(wxWindow& window, std::vector<wxWindow*>& stops)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled())
            continue;
        // A group of radio buttons is one stop: the one that is chosen.
        if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio != nullptr && !radio->GetValue())
            continue;
        if (child->AcceptsFocusFromKeyboard() && !HasParts(*child))
            stops.push_back(child);
        else
            TabStops(*child, stops);
    }
}

// Presses key (with Shift when backwards) through the display server.
void PressTab(bool backwards)
{
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB, backwards ? wxMOD_SHIFT : wxMOD_NONE);
}

// Whether the focus has reached window, or a part of it.
bool HasFocus(wxWindow* window)
{
    for (wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent())
        if (focus == window)
            return true;
    return false;
}

// What has the focus, for a failure message.
std::string FocusedControl()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr ? Describe(*focus) : std::string("no control");
}

// Walks stops with Tab from the first, then back with Shift+Tab; each key must
// give the focus to the next stop.
void ExpectTabWalks(const std::vector<wxWindow*>& stops)
{
    ASSERT_GT(stops.size(), 1u);
    stops.front()->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return HasFocus(stops.front()); }));
    for (bool backwards : {false, true})
    {
        for (std::size_t step = 1; step < stops.size(); ++step)
        {
            wxWindow* expected = backwards ? stops[stops.size() - 1 - step] : stops[step];
            PressTab(backwards);
            EXPECT_TRUE(WaitFor([&] { return HasFocus(expected); }, std::chrono::seconds(2)))
                << (backwards ? "Shift+Tab" : "Tab") << " to " << Describe(*expected) << ", the focus is on "
                << FocusedControl();
            if (!HasFocus(expected))
                return;
        }
    }
}

// The current model terminated with a checksum, which shows the Head list.
void ShowHeadList(CMainFrame& frame)
{
    frame.m_pCurrentModel->m_terminator = TERM_CHECKSUM_16;
    frame.LibraryDialog().RefreshFromModel();
    Settle();
}

// Opens list and closes it again without changing its choice: by Alt+Down and
// Esc, or by a click on the list and one on the item it shows.
void OpenAndCloseList(CDropDownList& list, bool byMouse)
{
    list.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return HasFocus(&list); }));
    wxUIActionSimulator input;
    if (byMouse)
    {
        input.MouseMove(list.GetScreenRect().GetPosition() + list.GetSize() / 2);
        input.MouseClick();
    }
    else
    {
        input.Char(WXK_DOWN, wxMOD_ALT);
    }
    ASSERT_TRUE(WaitFor([&] { return list.IsPopupShown(); }));
    Settle();
    if (byMouse)
    {
        auto* items = dynamic_cast<wxVListBox*>(list.GetPopupControl()->GetControl());
        ASSERT_NE(items, nullptr);
        const wxRect shown = items->GetItemRect(list.GetSelection());
        input.MouseMove(items->ClientToScreen(shown.GetPosition() + shown.GetSize() / 2));
        input.MouseClick();
    }
    else
    {
        input.Char(WXK_ESCAPE);
    }
    ASSERT_TRUE(WaitFor([&] { return !list.IsPopupShown() && HasFocus(&list); }));
    Settle();
}

// Tab leaves list and Shift+Tab comes back to it, then the other way round.
void ExpectTabReturnsTo(CDropDownList& list)
{
    for (bool backwards : {false, true})
    {
        PressTab(backwards);
        EXPECT_TRUE(WaitFor([&] { return !HasFocus(&list); }, std::chrono::seconds(2)));
        PressTab(!backwards);
        EXPECT_TRUE(WaitFor([&] { return HasFocus(&list); }, std::chrono::seconds(2)))
            << (backwards ? "Tab" : "Shift+Tab") << " back to the list, the focus is on " << FocusedControl();
    }
}

// The role and the name that assistive tools read off widget.
std::pair<AtkRole, std::string> Accessible(GtkWidget* widget)
{
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    const char* name = atk_object_get_name(accessible);
    return {atk_object_get_role(accessible), name != nullptr ? name : ""};
}
} // namespace

TEST(WorkArea, FirstStartKeepsSixRowsForTheExplorerAndTheFunctionListAndTheDevicePropertiesScrollTheRest)
{
    for (const wxSize size : {wxSize(1200, 800), wxSize(1366, 768)})
    {
        SCOPED_TRACE(wxString::Format(wxT("window %dx%d"), size.x, size.y).utf8_str().data());
        CTempProgramFolder folder;
        CMainFrame* frame = FirstStart(folder, size);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->GetSize(), size);

        EXPECT_GE(WholeTreeRows(frame->m_wndLibraryExplorer.m_wndTree), 6);
        EXPECT_GE(frame->m_pListFrame->Page(0)->GetCountPerPage(), 6);
        CommunicationBoxManager& box = frame->TerminalDialog().m_commBox;
        EXPECT_GE(box.GetClientSize().y, 3 * box.GetCharHeight());

        // The Device Properties take the rest: lower than their content, they
        // scroll, and the function list has no more than a row over.
        CLibraryDialog& pane = frame->LibraryDialog();
        EXPECT_LT(pane.GetClientSize().y, pane.GetVirtualSize().y);
        EXPECT_LE(frame->m_pListFrame->Page(0)->GetCountPerPage(), 7);
        CloseMainFrame(frame);
    }
}

TEST(WorkArea, TabAndShiftTabWalkTheControlsOfEachPaneInTheirOrder)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1920, 1080));
    ASSERT_NE(frame, nullptr);
    for (wxWindow* pane : {static_cast<wxWindow*>(&frame->LibraryDialog()),
                           static_cast<wxWindow*>(&frame->TerminalDialog())})
    {
        SCOPED_TRACE(pane == &frame->LibraryDialog() ? "Device Properties" : "Control Terminal");
        std::vector<wxWindow*> stops;
        TabStops(*pane, stops);
        ExpectTabWalks(stops);
    }
    CloseMainFrame(frame);
}

TEST(WorkArea, AControlThatTakesTheFocusIsScrolledWhollyIntoView)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1366, 768));
    ASSERT_NE(frame, nullptr);
    CLibraryDialog& pane = frame->LibraryDialog();
    wxWindow* test = pane.FindWindow(CLibraryDialog::IDC_TEST_FUNCTION);
    wxWindow* duplicate = pane.FindWindow(CLibraryDialog::IDC_DUPLICATE_FUNCTION);
    for (const wxSize size : {wxSize(1366, 768), wxSize(1, 1)})
    {
        SCOPED_TRACE(wxString::Format(wxT("window %dx%d"), size.x, size.y).utf8_str().data());
        frame->SetSize(size);
        wxSize expected = size;
        expected.IncTo(frame->GetMinSize());
        ASSERT_TRUE(WaitFor([&] { return frame->GetSize() == expected; }));
        Settle();
        pane.Scroll(0, 0);
        Settle();

        // By Tab: from the button before it.
        duplicate->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return HasFocus(duplicate); }));
        PressTab(false);
        ASSERT_TRUE(WaitFor([&] { return HasFocus(test); }));
        WaitFor([&] { return VisibleArea(pane).Contains(test->GetScreenRect()); }, std::chrono::seconds(2));
        EXPECT_TRUE(VisibleArea(pane).Contains(test->GetScreenRect()));

        // By a focus request, as an accessibility tool makes it: the lowest
        // control, then the first again.
        wxWindow* lowest = nullptr;
        for (wxWindow* control : ShownControls(*test->GetParent()))
            if (control->AcceptsFocus() &&
                (lowest == nullptr || control->GetRect().GetBottom() > lowest->GetRect().GetBottom()))
                lowest = control;
        for (wxWindow* control : {lowest, pane.FindWindow(CLibraryDialog::IDC_SWITCHER)})
        {
            control->SetFocus();
            WaitFor([&] { return VisibleArea(pane).Contains(control->GetScreenRect()); }, std::chrono::seconds(2));
            EXPECT_TRUE(VisibleArea(pane).Contains(control->GetScreenRect())) << Describe(*control);
        }
    }
    CloseMainFrame(frame);
}

TEST(WorkArea, TheKeysChooseInTheDevicePropertiesLists)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1920, 1080));
    ASSERT_NE(frame, nullptr);
    CLibraryDialog& pane = frame->LibraryDialog();
    CSLibrary* model = frame->m_pCurrentModel;
    ASSERT_NE(model, nullptr);
    wxUIActionSimulator keys;
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> keys; // key code and modifiers
        int transport;                         // what the model holds after
    };
    const Case cases[] = {
        {"Down on the closed list", {{WXK_DOWN, wxMOD_NONE}}, TRANSPORT_HTTP},
        {"Alt+Down opens, Down, Enter", {{WXK_DOWN, wxMOD_ALT}, {WXK_DOWN, wxMOD_NONE}, {WXK_RETURN, wxMOD_NONE}},
         TRANSPORT_HTTP},
        {"F4 opens, End, keypad Enter", {{WXK_F4, wxMOD_NONE}, {WXK_END, wxMOD_NONE}, {WXK_NUMPAD_ENTER, wxMOD_NONE}},
         TRANSPORT_UDP},
        {"Alt+Down opens, Down, Esc", {{WXK_DOWN, wxMOD_ALT}, {WXK_DOWN, wxMOD_NONE}, {WXK_ESCAPE, wxMOD_NONE}},
         TRANSPORT_TCP},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        model->m_transport = TRANSPORT_TCP;
        pane.RefreshFromModel();
        pane.m_wndTransport.SetFocus();
        ASSERT_TRUE(WaitFor([&] { return HasFocus(&pane.m_wndTransport); }));
        for (const auto& [code, modifiers] : c.keys)
        {
            keys.Char(code, modifiers);
            Settle();
        }
        EXPECT_TRUE(WaitFor([&] { return !pane.m_wndTransport.IsPopupShown(); }));
        EXPECT_EQ(frame->m_pCurrentModel->m_transport, c.transport);
        EXPECT_EQ(pane.m_wndTransport.GetSelection(), c.transport);
    }
    CloseMainFrame(frame);
}

TEST(WorkArea, TabAndShiftTabWalkTheControlsOfEachDialogInTheirOrder)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1200, 800));
    ASSERT_NE(frame, nullptr);
    CLibraryKeyData function = Function(L"Power", 0, L"41,42");
    const std::pair<const char*, std::function<wxDialog*()>> dialogs[] = {
        {"Function Properties", [&] { return ShowFunctionProperties(frame, function); }},
        {"four parameters", [&] { return new CDialogParamN<4>(frame); }},
        {"New Model", [&] { return new CDialogNewModel(frame); }},
        {"save prompt", [&] { return new CDialogIsSave(frame); }},
    };
    for (const auto& [name, make] : dialogs)
    {
        SCOPED_TRACE(name);
        wxDialog* dialog = make();
        dialog->InitDialog();
        dialog->Show();
        ASSERT_TRUE(WaitFor([&] { return dialog->IsShownOnScreen(); }));
        Settle();
        std::vector<wxWindow*> stops;
        TabStops(*dialog, stops);
        ExpectTabWalks(stops);
        dialog->Destroy();
        Settle();
    }
    CloseMainFrame(frame);
}

TEST(WorkArea, TheKeysChooseInFunctionPropertiesAndEscClosesOnlyTheList)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1200, 800));
    ASSERT_NE(frame, nullptr);
    CLibraryKeyData function = Function(L"Power", 0, L"41,42");
    CDialogRepeat& dialog = *ShowFunctionProperties(frame, function);
    ASSERT_TRUE(dialog.IsShownOnScreen());
    dialog.m_wndParamCount.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return HasFocus(&dialog.m_wndParamCount); }));
    wxUIActionSimulator keys;
    for (const auto& [code, modifiers] : {std::pair<int, int>{WXK_DOWN, wxMOD_ALT}, {WXK_DOWN, wxMOD_NONE},
                                          {WXK_DOWN, wxMOD_NONE}, {WXK_RETURN, wxMOD_NONE}, {WXK_DOWN, wxMOD_ALT},
                                          {WXK_DOWN, wxMOD_NONE}, {WXK_ESCAPE, wxMOD_NONE}})
    {
        keys.Char(code, modifiers);
        Settle();
    }
    EXPECT_TRUE(WaitFor([&] { return !dialog.m_wndParamCount.IsPopupShown(); }));
    EXPECT_EQ(dialog.m_wndParamCount.GetSelection(), 2);
    EXPECT_TRUE(dialog.IsShown());
    dialog.Destroy();
    CloseMainFrame(frame);
}

TEST(WorkArea, TheControlTerminalScrollsWhatItCannotShowAndAFocusedControlComesIntoView)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1200, 800));
    ASSERT_NE(frame, nullptr);
    frame->SetSize(wxSize(1, 1));
    ASSERT_TRUE(WaitFor([&] { return frame->GetSize() == frame->GetMinSize(); }));
    Settle();
    CDialogTerminal& host = frame->m_wndTerminalView.m_wndHost;
    const wxRect view = VisibleArea(host);
    ASSERT_FALSE(view.IsEmpty());
    ASSERT_LT(view.height, host.m_minHeight);
    std::vector<wxWindow*> stops;
    TabStops(host.m_dialog, stops);
    ASSERT_FALSE(stops.empty());
    for (wxWindow* control : stops)
    {
        if (control->GetSize().x > view.width || control->GetSize().y > view.height)
            continue;
        host.Scroll(0, 0);
        Settle();
        control->SetFocus();
        // The first focus from another pane arrives through the display server.
        WaitFor([&] { return HasFocus(control) && view.Contains(control->GetScreenRect()); },
                std::chrono::seconds(2));
        EXPECT_TRUE(view.Contains(control->GetScreenRect())) << Describe(*control);
    }
    CloseMainFrame(frame);
}

TEST(WorkArea, ADropDownListKeepsItsTabStopAfterItsListWasOpenedByKeysOrByMouse)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1366, 768));
    ASSERT_NE(frame, nullptr);
    CLibraryDialog& pane = frame->LibraryDialog();
    ShowHeadList(*frame);
    ASSERT_TRUE(pane.m_wndHead.IsShown());
    const auto expectKeepsTabStop = [](const char* name, CDropDownList& list) {
        for (bool byMouse : {false, true})
        {
            SCOPED_TRACE(std::string(name) + (byMouse ? " opened by mouse" : " opened by keys"));
            const int choice = list.GetSelection();
            OpenAndCloseList(list, byMouse);
            EXPECT_EQ(list.GetSelection(), choice);
            ExpectTabReturnsTo(list);
        }
    };
    expectKeepsTabStop("transport", pane.m_wndTransport);
    expectKeepsTabStop("terminator kind", pane.m_wndTerminator);
    expectKeepsTabStop("head", pane.m_wndHead);
    CLibraryKeyData function = Function(L"Power", 0, L"41,42");
    CDialogRepeat& dialog = *ShowFunctionProperties(frame, function);
    expectKeepsTabStop("parameter count", dialog.m_wndParamCount);
    dialog.Destroy();
    Settle();
    // Every list, opened and closed twice, still takes its turn in the pane's order.
    std::vector<wxWindow*> stops;
    TabStops(pane, stops);
    ExpectTabWalks(stops);
    CloseMainFrame(frame);
}

TEST(WorkArea, TheHeadListJoinsTheTabOrderInItsPlaceWhenItShows)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1366, 768));
    ASSERT_NE(frame, nullptr);
    CLibraryDialog& pane = frame->LibraryDialog();
    ASSERT_FALSE(pane.m_wndHead.IsShown());
    // "Terminate with:" a checksum, chosen with the keys: the Head list shows
    // after the kind list, once the pane's Tab order has been in use.
    wxWindow* terminateWith = pane.FindWindow(CLibraryDialog::IDC_TERMINATE_WITH);
    terminateWith->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return HasFocus(terminateWith); }));
    wxUIActionSimulator keys;
    keys.Char(WXK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return frame->m_pCurrentModel->m_terminator == TERM_CR; }));
    PressTab(false);
    ASSERT_TRUE(WaitFor([&] { return HasFocus(&pane.m_wndTerminator); }));
    for (int kind = TERM_CR; kind < TERM_CHECKSUM_8; ++kind)
    {
        keys.Char(WXK_DOWN);
        Settle();
    }
    ASSERT_TRUE(WaitFor([&] { return frame->m_pCurrentModel->m_terminator == TERM_CHECKSUM_8; }));
    ASSERT_TRUE(WaitFor([&] { return pane.m_wndHead.IsShownOnScreen(); }));
    PressTab(false);
    EXPECT_TRUE(WaitFor([&] { return HasFocus(&pane.m_wndHead); }, std::chrono::seconds(2)))
        << "Tab from the kind list, the focus is on " << FocusedControl();
    std::vector<wxWindow*> stops;
    TabStops(pane, stops);
    ASSERT_NE(std::find(stops.begin(), stops.end(), &pane.m_wndHead), stops.end());
    ExpectTabWalks(stops);
    CloseMainFrame(frame);
}

TEST(WorkArea, EachDropDownListReadsAsAComboBoxNamedByTheItemItShows)
{
    CTempProgramFolder folder;
    CMainFrame* frame = FirstStart(folder, wxSize(1366, 768));
    ASSERT_NE(frame, nullptr);
    CLibraryDialog& pane = frame->LibraryDialog();
    CSLibrary* model = frame->m_pCurrentModel;
    ShowHeadList(*frame);
    CLibraryKeyData function = Function(L"Power", 0, L"41,42");
    function.m_paramCount = 2;
    CDialogRepeat& dialog = *ShowFunctionProperties(frame, function);
    const std::pair<CDropDownList*, const char*> lists[] = {{&pane.m_wndTransport, "TCP"},
                                                            {&pane.m_wndTerminator, nullptr},
                                                            {&pane.m_wndHead, "0"},
                                                            {&dialog.m_wndParamCount, "2"}};
    for (const auto& [list, shown] : lists)
    {
        const std::string before = list->GetValue().utf8_str().data();
        SCOPED_TRACE(before);
        ASSERT_FALSE(before.empty());
        if (shown != nullptr)
        {
            EXPECT_EQ(before, shown);
        }
        // What a screen reader reads: the widget that has the focus.
        list->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return HasFocus(list); }));
        auto* window = GTK_WINDOW(wxGetTopLevelParent(list)->GetHandle());
        GtkWidget* focused = gtk_window_get_focus(window);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(Accessible(focused), std::make_pair(ATK_ROLE_COMBO_BOX, before));
        // A choice by key, and one the program makes: the name follows each.
        wxUIActionSimulator keys;
        keys.Char(WXK_DOWN);
        ASSERT_TRUE(WaitFor([&] { return list->GetValue() != wxString::FromUTF8(before); }));
        EXPECT_EQ(Accessible(focused), std::make_pair(ATK_ROLE_COMBO_BOX, std::string(list->GetValue().utf8_str())));
        list->SetSelection(0);
        EXPECT_EQ(Accessible(focused), std::make_pair(ATK_ROLE_COMBO_BOX, std::string(list->GetString(0).utf8_str())));
    }
    // The pane's lists follow the model they show.
    model->m_transport = TRANSPORT_HTTP;
    pane.RefreshFromModel();
    EXPECT_EQ(Accessible(static_cast<GtkWidget*>(pane.m_wndTransport.GetHandle())).second,
              std::string(pane.m_wndTransport.GetString(TRANSPORT_HTTP).utf8_str()));
    dialog.Destroy();
    CloseMainFrame(frame);
}
