/*
 * Checks the function list of the main frame through its real windows. The tabs follow the output
 * count of the selected model, the rows show each column of a function with its colours, and
 * header clicks sort the rows and check them all. Clicks and tab changes set the model's current
 * function, and a column width is shared by all pages and saved in the settings file. Each test
 * builds models with AddModel and selects one with Select; after a model is changed directly,
 * FillList(true) rebuilds the list before it is read. The last test asserts no time and only
 * prints figures for a large matrix switcher.
 */
#include "FunctionListSupport.h"

#include "platform/IniFile.h"

#include <chrono>
#include <cstdio>

namespace
{
using Texts = std::vector<std::wstring>;

// Changes the output count through a settings copy handed to ApplySettings, unlike the clamp test,
// which writes m_outputCount straight onto the model.
void SetOutputs(CSLibrary& model, int outputs)
{
    std::unique_ptr<CSLibrary> settings = model.CloneSettings();
    settings->m_outputCount = outputs;
    model.ApplySettings(settings.get());
}

// The tab labels in order, read from the tab control.
std::vector<wxString> Tabs(const CListFrame& list)
{
    std::vector<wxString> tabs;
    for (int tab = 0; tab < list.m_wndTabControl.GetTabCount(); ++tab)
        tabs.push_back(list.m_wndTabControl.GetTabText(tab));
    return tabs;
}
} // namespace

TEST_F(FunctionListFixture, TabsFollowTheOutputsOfTheModel)
{
    // ID 3005 lands on the Output 3 page, as the tab click below shows; in these tests the
    // thousands of an ID pick the output page of a function.
    CSLibrary* model = AddModel(L"M", 0, 2, {Function(L"Out", 3005, L"01")});
    Select(model);
    EXPECT_EQ(Tabs(*m_list), std::vector<wxString>{wxT("Common/All")});

    SetOutputs(*model, 3);
    m_list->FillList(true);
    EXPECT_EQ(Tabs(*m_list),
              (std::vector<wxString>{wxT("Common/All"), wxT("Output 1"), wxT("Output 2"), wxT("Output 3")}));
    // Tab 3 is Output 3, because tab 0 is Common/All.
    ClickTab(3);
    EXPECT_EQ(m_list->m_nCurrentPage, 3);
    EXPECT_EQ(Column(2), Texts{L"Out"});
    ClickCell(0, 2);
    EXPECT_EQ(Current(model), L"Out");

    // Lowering the outputs under the shown page goes back to "Common/All" and clears the current function.
    SetOutputs(*model, 1);
    m_list->FillList(true);
    EXPECT_EQ(Tabs(*m_list), (std::vector<wxString>{wxT("Common/All"), wxT("Output 1")}));
    // Page 3 no longer exists once the outputs drop to 1, so both the list's page index and the
    // tab control fall back to 0.
    EXPECT_EQ(m_list->m_nCurrentPage, 0);
    EXPECT_EQ(m_list->m_wndTabControl.GetSelection(), 0);
    EXPECT_EQ(Current(model), L"");

    // No model: no tabs, no rows.
    Select(nullptr);
    EXPECT_EQ(m_list->m_wndTabControl.GetTabCount(), 0);
    EXPECT_EQ(m_list->RowCount(0), 0);
}

TEST_F(FunctionListFixture, ARefillKeepsItsPlaceInAPageTooLowForOneRow)
{
    CSLibrary* model = AddModel(L"M", 1, 0, {Function(L"Out", 1005, L"01")});
    Select(model);
    ClickTab(1);
    ASSERT_EQ(Column(2), Texts{L"Out"});
    // A small window leaves the list no room for a row.
    Shown()->SetSize(Shown()->GetSize().x, 1);
    ASSERT_EQ(Shown()->GetCountPerPage(), 0);
    m_list->FillList(true);
    EXPECT_EQ(m_list->m_nCurrentPage, 1);
    EXPECT_EQ(Column(2), Texts{L"Out"});
}

TEST_F(FunctionListFixture, AnOutputCountBeyondThePagesIsClamped)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"Far", 300001, L"01")});
    // Written past the pages the list has, so the tab count stops at LIST_MAX_PAGE + 1: Common/All
    // plus one tab per output up to "Output 256".
    model->m_outputCount = 100000;
    Select(model);
    EXPECT_EQ(m_list->m_wndTabControl.GetTabCount(), LIST_MAX_PAGE + 1);
    EXPECT_EQ(m_list->m_wndTabControl.GetTabText(LIST_MAX_PAGE), wxT("Output 256"));
    // The tab is chosen and its handler called by hand, with no mouse event.
    m_list->m_wndTabControl.SetSelection(LIST_MAX_PAGE);
    m_list->OnTabSelChange(LIST_MAX_PAGE);
    // Far belongs to no page that exists, so even the last page is empty.
    EXPECT_EQ(m_list->RowCount(LIST_MAX_PAGE), 0);
}

TEST_F(FunctionListFixture, RowsShowEveryColumnOfTheFunction)
{
    // The data is in hex with one parameter; with the model's format set to DEC, column 3 shows
    // 13,%x,10 and leaves the %x placeholder as it is.
    CLibraryKeyData full = Function(L"Full", 5, L"0D,%x,0A");
    full.m_paramCount = 1;
    full.m_repeat = 3;
    full.m_minRepeat = 2;
    full.m_delay = 0.25;
    full.m_description = L"volume down";
    CSLibrary* model = AddModel(L"M", 0, 0, {full, Function(L"Mine", 0, L"")});
    model->m_dataFormat = L"DEC";
    Select(model);

    ASSERT_EQ(Shown()->GetItemCount(), 2);
    EXPECT_EQ(Column(0), (Texts{L"5", L""}));
    EXPECT_EQ(Column(1), (Texts{L"VOLUME -", L"CUSTOM"}));
    EXPECT_EQ(Column(2), (Texts{L"Full", L"Mine"}));
    EXPECT_EQ(Column(3), (Texts{L"13,%x,10", L""}));
    EXPECT_EQ(Column(4), (Texts{L"1", L""}));
    // Column 5 joins the minimum repeat and the delay, the delay with three decimals; a function
    // with neither set reads "Default / Default".
    EXPECT_EQ(Column(5), (Texts{L"Rep: 2 / 0.250 s.", L"Default / Default"}));
    EXPECT_EQ(Column(6), (Texts{L"volume down", L""}));

    // Text colours: data read from the file black, made since blue, defined without data wine-red.
    model->FindFunction(L"Full")->m_orig = 1;
    EXPECT_EQ(Shown()->GetItemTextColour(0), wxColour(0, 0, 0));
    model->FindFunction(L"Full")->m_orig = 0;
    EXPECT_EQ(Shown()->GetItemTextColour(0), wxColour(0, 0, 158));
    EXPECT_EQ(Shown()->GetItemTextColour(1), wxColour(158, 0, 64));
    // The clicked row gets white text on (51, 153, 255); the other row keeps its white background.
    ClickCell(1, 2);
    EXPECT_EQ(Shown()->GetItemTextColour(1), wxColour(255, 255, 255));
    EXPECT_EQ(Shown()->GetItemBackgroundColour(1), wxColour(51, 153, 255));
    EXPECT_EQ(Shown()->GetItemBackgroundColour(0), wxColour(255, 255, 255));
}

TEST_F(FunctionListFixture, HeaderClicksSortByNameAndByActionId)
{
    // Two names that differ only in case share ID 0, which shows how ties are ordered.
    CSLibrary* model = AddModel(L"M", 0, 2,
                                {Function(L"power", 0), Function(L"Zap", 2), Function(L"POWER", 0), Function(L"In", 101)});
    Select(model);
    EXPECT_EQ(Column(2), (Texts{L"In", L"power", L"POWER", L"Zap"}));
    EXPECT_EQ(m_list->HeaderImage(0, 2), 10);

    ClickHeader(2);
    EXPECT_EQ(m_list->m_sortState, SORT_NAME_DESCENDING);
    EXPECT_EQ(Column(2), (Texts{L"Zap", L"POWER", L"power", L"In"}));
    EXPECT_EQ(m_list->HeaderImage(0, 2), 11);

    ClickHeader(1);
    EXPECT_EQ(m_list->m_sortState, SORT_ID_ASCENDING);
    // Sorting by ID puts the ID 0 functions after all the others: 2 and 101 come first, then power
    // and POWER in the order the name sort left them.
    EXPECT_EQ(Column(2), (Texts{L"Zap", L"In", L"power", L"POWER"}));
    EXPECT_EQ(m_list->HeaderImage(0, 1), 4);
    EXPECT_EQ(m_list->HeaderImage(0, 2), 8);

    ClickHeader(1);
    // The second click reverses only the functions that have IDs, so 101 comes before 2; the ID 0
    // pair stays at the end in the same order.
    EXPECT_EQ(Column(2), (Texts{L"In", L"Zap", L"power", L"POWER"}));

    // ShowStandard lists the placeholders too, in ID order before the custom functions.
    m_frame->m_bShowStandard = true;
    m_list->FillList(false);
    const Texts names = Column(2);
    // The list grows by 100 placeholder rows on top of the 2 functions with IDs and the 2 custom
    // ones.
    ASSERT_EQ(names.size(), 100u + 2u + 2u);
    EXPECT_EQ(names.front(), L"INPUT 2");
    EXPECT_EQ(names[1], L"In");
    EXPECT_EQ(names[100], L"Zap");
    EXPECT_EQ(m_list->HeaderImage(0, 1), 7);
}

TEST_F(FunctionListFixture, ShowChecksWriteShowWithoutARecordAndSelectionWritesNothing)
{
    // A value of 2 is neither 0 nor 1: the row shows as unchecked, and a mere selection must not
    // rewrite the 2.
    CLibraryKeyData odd = Function(L"Odd", 0);
    odd.m_show = 2;
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0), odd});
    Select(model);
    EXPECT_FALSE(Shown()->IsItemChecked(2));
    EXPECT_EQ(m_list->HeaderImage(0, 0), 1);

    // Selecting the row leaves its value alone.
    ClickCell(2, 2);
    EXPECT_EQ(Current(model), L"Odd");
    EXPECT_EQ(model->FindFunction(L"Odd")->m_show, 2);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_FUNCTION);

    // The check box writes it.
    Shown()->CheckItem(0, false);
    Settle();
    EXPECT_EQ(model->FindFunction(L"A")->m_show, 0);
    EXPECT_EQ(Current(model), L"A");

    // Check-all: every row checked, then every row unchecked.
    ClickHeader(0);
    for (const wchar_t* name : {L"A", L"B", L"Odd"})
        EXPECT_EQ(model->FindFunction(name)->m_show, 1) << name;
    EXPECT_EQ(m_list->HeaderImage(0, 0), 2);
    EXPECT_EQ(Current(model), L"Odd");
    ClickHeader(0);
    for (const wchar_t* name : {L"A", L"B", L"Odd"})
        EXPECT_EQ(model->FindFunction(name)->m_show, 0) << name;
    EXPECT_EQ(m_list->HeaderImage(0, 0), 1);

    // None of the show changes becomes an undo record, and the frame does not count as modified.
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_FALSE(m_frame->m_undoManager.IsModified());
}

TEST_F(FunctionListFixture, ClicksAndTabChangesSetTheCurrentFunction)
{
    // C, with ID 1000, is the only row of the Output 1 page.
    CSLibrary* model = AddModel(L"M", 1, 0, {Function(L"A", 0), Function(L"B", 0), Function(L"C", 1000)});
    Select(model);
    ClickCell(1, 3);
    EXPECT_EQ(Current(model), L"B");
    // The click also records the cell's row and column as the edit cell.
    EXPECT_EQ(m_list->m_nEditRow, 1);
    EXPECT_EQ(m_list->m_nEditColumn, 3);
    // The list keeps no selection mark of its own.
    EXPECT_TRUE(WaitFor([this] { return Shown()->GetSelectedItemCount() == 0; }));

    // Below the last row.
    const wxPoint below = CellPoint(1, 2) + wxPoint(0, 200);
    Mouse(Shown()->RowArea(), wxEVT_LEFT_DOWN, below);
    Settle();
    EXPECT_EQ(Current(model), L"");

    ClickCell(0, 2);
    EXPECT_EQ(Current(model), L"A");
    // Changing tabs clears the current function.
    ClickTab(1);
    EXPECT_EQ(Current(model), L"");
    EXPECT_EQ(Column(2), Texts{L"C"});

    // A refill on the same page keeps the current function.
    ClickCell(0, 2);
    // A refill that keeps the page in view keeps C current, unlike the refill in the first test,
    // which dropped the page in view.
    m_list->FillList(true);
    EXPECT_EQ(Current(model), L"C");
}

TEST_F(FunctionListFixture, AColumnResizeAppliesToEveryPageAndIsSaved)
{
    // The model has no functions; only the column widths matter here.
    CSLibrary* model = AddModel(L"M", 2, 0, {});
    Select(model);
    ClickTab(2);
    CCheckListCtrl* page2 = Shown();
    // The width is set directly, then the end-of-drag event that the list frame handles is sent by
    // hand, with m_col naming column 3.
    page2->SetColumnWidth(3, 411);
    wxListEvent end(wxEVT_LIST_COL_END_DRAG, page2->GetId());
    end.SetEventObject(page2);
    end.m_col = 3;
    page2->GetEventHandler()->ProcessEvent(end);

    // The width is stored in m_columnWidths and copied onto page 0, which already exists.
    EXPECT_EQ(m_list->m_columnWidths[3], 411);
    EXPECT_EQ(m_list->Page(0)->GetColumnWidth(3), 411);
    // A page made later takes the width too.
    ClickTab(1);
    EXPECT_EQ(Shown()->GetColumnWidth(3), 411);

    Close();
    // Closing the frame writes the width under key size_3_cl of the ListFrame section; the default
    // 0 would show that the key is missing.
    EXPECT_EQ(CIniFile(m_folder.WideFolder() + L"Vantorel.ini").GetInt(L"ListFrame", L"size_3_cl", 0), 411);
}

// Timed run on a 256 x 256 matrix switcher: prints the figures, asserts no time.
TEST_F(FunctionListFixture, TimedRunOnA256By256Switcher)
{
    // 17 groups of 20 functions, at IDs 0, 16000, ..., 256000, which puts 20 functions on each of
    // the pages 0, 16, 32 ... 256, 340 in all.
    std::vector<CLibraryKeyData> defined;
    for (int page = 0; page <= 256; page += 16)
        for (int i = 0; i < 20; ++i)
            defined.push_back(Function(L"Fn " + std::to_wstring(page) + L"." + std::to_wstring(i), page * 1000));
    CSLibrary* big = AddModel(L"Big", 256, 256, defined);
    // Small is selected first, so selecting Big is timed as a switch from another model with
    // ShowStandard on.
    CSLibrary* small = AddModel(L"Small", 0, 16, {});
    Select(small);
    m_frame->m_bShowStandard = true;

    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    auto start = Clock::now();
    m_frame->SelectModel(big);
    Settle();
    const double select = ms(start);
    // 257 tabs: Common/All and the 256 outputs.
    EXPECT_EQ(m_list->m_wndTabControl.GetTabCount(), 257);

    // The first visit of a page makes its list window; a later one only shows it.
    std::string switches;
    // Tab 128 comes twice, so one of its figures is a first visit and the other a repeat.
    for (int tab : {1, 128, 256, 255, 128, 0})
    {
        m_list->m_wndTabControl.SetSelection(tab);
        start = Clock::now();
        m_list->OnTabSelChange(tab);
        const double handler = ms(start);
        Settle();
        char figure[64];
        // Each figure holds the time until Settle returned and, in brackets, the time spent in
        // OnTabSelChange; only the first has no leading comma.
        std::snprintf(figure, sizeof figure, "%s%d: %.1f (%.1f)", switches.empty() ? "" : ", ", tab, ms(start), handler);
        switches += figure;
    }
    // Page 0 holds 376 rows: 356 placeholders plus the 20 functions the loop gave ID 0.
    EXPECT_EQ(Shown()->GetItemCount(), 356 + 20);

    m_list->m_wndTabControl.SetSelection(200);
    m_list->OnTabSelChange(200);
    Settle();
    start = Clock::now();
    ClickHeader(2);
    const double sort = ms(start);
    // 200 is not a multiple of 16, so none of page 200's 281 rows comes from the loop.
    EXPECT_EQ(Shown()->GetItemCount(), 281);

    // Only the rows of the six pages shown became records; every other placeholder is still its ID.
    std::size_t records = 0;
    for (std::size_t i = 0; i < big->m_functions.size(); ++i)
        records += big->m_functions.Entry(i).IsBare() ? 0 : 1;
    // The bound counts the defined functions, 376 for page 0 and at most 281 for each of the five
    // other pages visited.
    EXPECT_LE(records, defined.size() + 376 + 5 * 281);

    std::printf("[ timing ] 256 x 256 switcher (%zu functions, ShowStandard): select %.1f ms; "
                "page switches (tab: ms until painted (ms in the handler)) %s; sort %.1f ms\n",
                big->m_functions.size(), select, switches.c_str(), sort);
}
