/*
 * Shows a model's functions as one virtual check-box list per tab: tab 0 for all functions, one
 * more per output. Each list asks the frame for its rows' text, check state and colours; a page's
 * m_rows maps rows to indices in model->m_functions, and each function's m_listItem is set back to
 * its row. FillList rebuilds the tabs and marks every page unfilled, and ShowPage fills a page
 * only when it is shown. Clicks make a row's function current in the model, and a double click
 * opens an in-place editor. The editor's commit comes back through CommitText or CommitChoice,
 * which edit a copy of the function and run it with refreshes held off.
 */
#include "app/ListFrame.h"

#include "app/FunctionCommands.h"
#include "app/ListHeaderImages.h"
#include "app/MainFrame.h"
#include "comm/FunctionData.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"

#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
constexpr int kListId = 366;
constexpr int kTabControlId = 369;

// Indexed by ListColumn, like kColumnAlign. The Show column's cells hold the action ID text, and
// the Action ID column's cells hold the name of that ID (see CellText).
const wchar_t* const kColumnTitles[LIST_COLUMN_COUNT] = {
    L"Show", L"Action ID", L"Function Name", L"Function Data", L"N Param.", L"Repeat / Delay", L"Description"};
const wxListColumnFormat kColumnAlign[LIST_COLUMN_COUNT] = {wxLIST_FORMAT_LEFT,   wxLIST_FORMAT_LEFT,
                                                            wxLIST_FORMAT_LEFT,   wxLIST_FORMAT_LEFT,
                                                            wxLIST_FORMAT_CENTRE, wxLIST_FORMAT_CENTRE,
                                                            wxLIST_FORMAT_LEFT};

// The column indices used by both tables above and by every switch on a column below.
enum ListColumn
{
    COLUMN_SHOW = 0,
    COLUMN_ACTION = 1,
    COLUMN_NAME = 2,
    COLUMN_DATA = 3,
    COLUMN_PARAMS = 4,
    COLUMN_REPEAT = 5,
    COLUMN_DESCRIPTION = 6
};

// The text colour of a row. The current row is always white, to go with the blue background
// OnGetItemAttr gives it. Otherwise the colour depends on whether the function's data is empty,
// and then on m_defined or m_orig. Each of these has a second shade for a function whose m_show is
// 0.
wxColour RowTextColour(const CLibraryKeyData& f, bool current)
{
    const bool shown = f.m_show != 0;
    if (current)
        return wxColour(255, 255, 255);
    if (f.m_data.empty())
    {
        if (f.m_defined == 0)
            return wxColour(0, 148, 0);
        return shown ? wxColour(158, 0, 64) : wxColour(188, 60, 124);
    }
    if (f.m_orig == 0)
        return shown ? wxColour(0, 0, 158) : wxColour(80, 80, 238);
    return shown ? wxColour(0, 0, 0) : wxColour(100, 100, 100);
}

// The mask limits SetColumn to the header image, so the column's title and width stay as they are.
void SetHeaderImage(wxListCtrl& list, int column, int image)
{
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    item.SetImage(image);
    list.SetColumn(column, item);
}

// Folds only ASCII A to Z, so other characters must match exactly. "Input 1" equals "INPUT 1", but
// "INPUT 1" against "INPUT 10" fails at once on length.
bool SameNoCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}
// The height of one row of list: that of a row it holds or, while it holds
// none, the toolkit's own measure: its text or its small image, whichever is
// taller, with a margin of 4 pixels.
int RowHeight(wxListCtrl& list)
{
    wxRect row;
    // Example of the empty-list measure: a text height of 13 and a 16-pixel image give 20.
    if (list.GetItemCount() > 0 && list.GetItemRect(0, row))
        return row.height;
    int height = list.GetTextExtent(wxT("H")).y;
    int imageWidth = 0;
    int imageHeight = 0;
    const wxImageList* images = list.GetImageList(wxIMAGE_LIST_SMALL);
    if (images != nullptr && images->GetImageCount() > 0 && images->GetSize(0, imageWidth, imageHeight))
        height = std::max(height, imageHeight);
    return height + 4;
}
} // namespace

// --- one page ---------------------------------------------------------------

CCheckListCtrl::CCheckListCtrl(CListFrame* listFrame, int page) : m_pListFrame(listFrame), m_nPage(page) {}

// Creates the page as a hidden, virtual, single-selection report list with the frame's column
// widths. It then finds the child window that is the list's m_mainWin, where the rows are drawn.
// Editors and row mouse handlers attach to that window, so creation fails without it.
// m_bHeaderReady is set last, so OnListEvent ignores check events that arrive during setup.
bool CCheckListCtrl::Create(wxWindow* parent)
{
    if (!wxListCtrl::Create(parent, kListId, wxDefaultPosition, wxSize(100, 100),
                            wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES |
                                wxCLIP_CHILDREN | wxCLIP_SIBLINGS))
        return false;
    Hide();
    for (int column = 0; column < LIST_COLUMN_COUNT; ++column)
        AppendColumn(kColumnTitles[column], kColumnAlign[column], m_pListFrame->m_columnWidths[column]);
    // In virtual mode the boxes show OnGetItemIsChecked.
    EnableCheckBoxes(true);
    // SetImageList does not take ownership; every page shares the frame's m_headerImages.
    SetImageList(&m_pListFrame->m_headerImages, wxIMAGE_LIST_SMALL);
    for (wxWindow* child : GetChildren())
        if (static_cast<void*>(child) == static_cast<void*>(m_mainWin))
            m_pRowArea = child;
    if (m_pRowArea == nullptr)
        return false;
    // Starting header images only; FillPage replaces them through UpdateHeaderImages and
    // UpdateCheckImage.
    SetHeaderImage(*this, COLUMN_SHOW, 1);
    SetHeaderImage(*this, COLUMN_ACTION, 3);
    SetHeaderImage(*this, COLUMN_NAME, 10);
    m_bHeaderReady = true;
    return true;
}

wxString CCheckListCtrl::OnGetItemText(long item, long column) const
{
    return wxString(m_pListFrame->CellText(m_nPage, static_cast<int>(item), static_cast<int>(column)));
}

// Checked only when m_show is exactly 1.
bool CCheckListCtrl::OnGetItemIsChecked(long item) const
{
    const CLibraryKeyData* f = m_pListFrame->RowFunction(m_nPage, static_cast<int>(item));
    return f != nullptr && f->m_show == 1;
}

// Returns one m_attr member that is rewritten on each call. It returns null, which means default
// colours, for a row without a function or when there is no model. A row is current only when both
// its name and its defined flag match the model's current function.
wxItemAttr* CCheckListCtrl::OnGetItemAttr(long item) const
{
    const CLibraryKeyData* f = m_pListFrame->RowFunction(m_nPage, static_cast<int>(item));
    const CSLibrary* model = m_pListFrame->CurrentModel();
    if (f == nullptr || model == nullptr)
        return nullptr;
    const bool current = !model->m_currentFunction.empty() && f->m_name == model->m_currentFunction &&
                         (f->m_defined != 0) == model->m_currentDefined;
    m_attr.SetTextColour(RowTextColour(*f, current));
    m_attr.SetBackgroundColour(current ? wxColour(51, 153, 255) : wxColour(255, 255, 255));
    return &m_attr;
}

// --- the list frame ---------------------------------------------------------

CListFrame::CListFrame() = default;

CListFrame::~CListFrame()
{
    // The editor goes with the pages, after this object; the frame may be going too.
    if (m_pOpenEditor != nullptr)
        m_pOpenEditor->Detach();
    m_pOpenEditor = nullptr;
}

// Builds the header images before any page is created, because each page uses them in its Create.
// Then it lays out the tab strip at its natural height above a page area that takes the rest, and
// starts with the single "Common/All" tab and page.
bool CListFrame::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                         wxTAB_TRAVERSAL | wxCLIP_CHILDREN | wxBORDER_NONE))
        return false;
    BuildListHeaderImages(m_headerImages);
    if (!m_wndTabControl.Create(this, kTabControlId))
        return true;
    m_wndTabControl.m_onSelChanged = [this](int tab) { OnTabSelChange(tab); };
    m_pageArea.Create(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxBORDER_NONE);
    m_pageArea.Bind(wxEVT_SIZE, &CListFrame::OnPageAreaSize, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(&m_wndTabControl, 0, wxEXPAND);
    sizer->Add(&m_pageArea, 1, wxEXPAND);
    SetSizer(sizer);

    m_pages.resize(1);
    m_wndTabControl.AppendTab(wxT("Common/All"));
    m_wndTabControl.SetSelection(0);
    m_nCurrentPage = 0;
    ShowPage(0);
    return true;
}

CSLibrary* CListFrame::CurrentModel() const
{
    return m_pFrame == nullptr ? nullptr : m_pFrame->m_pCurrentModel;
}

bool CListFrame::ShowStandard() const
{
    return m_pFrame != nullptr && m_pFrame->m_bShowStandard;
}

// The pixels the current page lacks to show rows rows. For example, 10 rows wanted, 7 shown and
// rows 20 high give 60. The result is 0 when enough rows show or there is no page.
int CListFrame::HeightLacking(int rows)
{
    wxListCtrl* list = Page(m_nCurrentPage);
    if (list == nullptr)
        return 0;
    const int shown = list->GetCountPerPage();
    return shown >= rows ? 0 : (rows - shown) * RowHeight(*list);
}

// Creates a page's list on first request and binds its list events and its row-area clicks to the
// frame. A failed Create destroys the window and leaves the slot empty, so a later call tries
// again. Returns null for a page outside m_pages.
CCheckListCtrl* CListFrame::Page(int page)
{
    if (page < 0 || page >= static_cast<int>(m_pages.size()))
        return nullptr;
    CPage& slot = m_pages[static_cast<std::size_t>(page)];
    if (slot.m_pList == nullptr)
    {
        auto* list = new CCheckListCtrl(this, page);
        if (!list->Create(&m_pageArea))
        {
            list->Destroy();
            return nullptr;
        }
        list->Bind(wxEVT_LIST_ITEM_SELECTED, &CListFrame::OnListEvent, this);
        list->Bind(wxEVT_LIST_ITEM_CHECKED, &CListFrame::OnListEvent, this);
        list->Bind(wxEVT_LIST_ITEM_UNCHECKED, &CListFrame::OnListEvent, this);
        list->Bind(wxEVT_LIST_COL_CLICK, &CListFrame::OnListEvent, this);
        list->Bind(wxEVT_LIST_COL_END_DRAG, &CListFrame::OnListEvent, this);
        list->RowArea()->Bind(wxEVT_LEFT_DOWN, &CListFrame::OnRowMouse, this);
        list->RowArea()->Bind(wxEVT_LEFT_DCLICK, &CListFrame::OnRowMouse, this);
        slot.m_pList = list;
        if (page == 0)
            m_firstPage = list;
    }
    return slot.m_pList;
}

// Takes the fast path through m_rows only while that function still has this row as its m_listItem
// and its ID belongs to the page. Returns null with no model, a negative row or a page out of
// range.
CLibraryKeyData* CListFrame::RowFunction(int page, int row) const
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr || row < 0 || page < 0 || page >= static_cast<int>(m_pages.size()))
        return nullptr;
    const std::vector<int>& rows = m_pages[static_cast<std::size_t>(page)].m_rows;
    if (row < static_cast<int>(rows.size()))
    {
        const std::size_t index = static_cast<std::size_t>(rows[static_cast<std::size_t>(row)]);
        if (index < model->m_functions.size())
        {
            CLibraryKeyData& f = model->m_functions[index];
            if (f.m_listItem == row && IdOnPage(f.m_id, page))
                return &f;
        }
    }
    // The model changed under the rows: the list key still finds the function.
    return model->FindFunctionByListItem(row, page);
}

int CListFrame::RowCount(int page) const
{
    if (page < 0 || page >= static_cast<int>(m_pages.size()))
        return 0;
    return static_cast<int>(m_pages[static_cast<std::size_t>(page)].m_rows.size());
}

// Empty text for a row with no function or when there is no model, and for an unknown column.
std::wstring CListFrame::CellText(int page, int row, int column) const
{
    const CLibraryKeyData* f = RowFunction(page, row);
    const CSLibrary* model = CurrentModel();
    if (f == nullptr || model == nullptr)
        return std::wstring();
    switch (column)
    {
    case COLUMN_SHOW:
        return ActionIdText(f->m_id);
    case COLUMN_ACTION:
        return CSLibrary::GetFunctionName(f->m_id);
    case COLUMN_NAME:
        return f->m_name;
    case COLUMN_DATA:
        return HexDataToText(f->m_data, model->m_dataFormat);
    case COLUMN_PARAMS:
        return ParamCountText(f->m_paramCount);
    case COLUMN_REPEAT:
        return RepeatDelayText(*f);
    case COLUMN_DESCRIPTION:
        return f->m_description;
    default:
        return std::wstring();
    }
}

// Returns -1 when the page has no list yet or the column cannot be read.
int CListFrame::HeaderImage(int page, int column) const
{
    if (page < 0 || page >= static_cast<int>(m_pages.size()) || m_pages[static_cast<std::size_t>(page)].m_pList == nullptr)
        return -1;
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    if (!m_pages[static_cast<std::size_t>(page)].m_pList->GetColumn(column, item))
        return -1;
    return item.GetImage();
}

// Does nothing while an edit holds refreshes off; CheckRows refills afterwards if needed.
// Otherwise it rebuilds the tab set for the current model, marks every page unfilled, and fills
// and shows the current page. When the tab is kept, it restores the scroll position and the
// current function's row.
void CListFrame::FillList(bool keepScrollPosition)
{
    if (m_bRefreshLocked)
        return;
    const int oldTab = m_wndTabControl.GetSelection();
    int rememberedRow = 0;
    // Only output tabs remember a place; tab 0 keeps row 0. For example, top row 20 with 10 rows
    // per page remembers row 29.
    if (oldTab > 0 && oldTab < static_cast<int>(m_pages.size()) && m_pages[static_cast<std::size_t>(oldTab)].m_pList)
    {
        const CCheckListCtrl* list = m_pages[static_cast<std::size_t>(oldTab)].m_pList;
        // A list too low for one row shows none: its place is its top row.
        rememberedRow = static_cast<int>(list->GetTopItem()) + std::max(list->GetCountPerPage(), 1) - 1;
    }

    CSLibrary* model = CurrentModel();
    if (model == nullptr)
    {
        // Without a model every tab goes, but the page windows stay, emptied and hidden, for the
        // next model.
        m_wndTabControl.RemoveTabsFrom(0);
        for (CPage& page : m_pages)
        {
            page.m_rows.clear();
            page.m_bFilled = false;
            if (page.m_pList != nullptr)
            {
                page.m_pList->SetItemCount(0);
                page.m_pList->Hide();
            }
        }
        m_nCurrentPage = 0;
        return;
    }

    // Tabs are "Common/All" plus one per output, so an output count of 3 gives four tabs and pages
    // 0 to 3.
    const int outputs = std::clamp(model->m_outputCount, 0, LIST_MAX_PAGE);
    // The old tab is kept only while it still exists; otherwise the view falls back to tab 0.
    m_nCurrentPage = oldTab >= 0 && oldTab <= outputs ? oldTab : 0;
    // Holds off the tab and row handlers while tabs are removed, added and selected below.
    m_bFilling = true;
    wxBusyCursor busy;

    if (m_wndTabControl.GetTabCount() > outputs + 1)
        m_wndTabControl.RemoveTabsFrom(outputs + 1);
    for (int page = m_wndTabControl.GetTabCount(); page <= outputs; ++page)
        m_wndTabControl.AppendTab(page == 0 ? wxString(wxT("Common/All")) : wxString::Format(wxT("Output %d"), page));
    // m_pages only grows; pages past the outputs are emptied and hidden in the loop below.
    if (static_cast<int>(m_pages.size()) < outputs + 1)
        m_pages.resize(static_cast<std::size_t>(outputs) + 1);
    for (std::size_t page = 0; page < m_pages.size(); ++page)
    {
        CPage& slot = m_pages[page];
        slot.m_bFilled = false;
        if (static_cast<int>(page) > outputs)
        {
            slot.m_rows.clear();
            if (slot.m_pList != nullptr)
            {
                slot.m_pList->SetItemCount(0);
                slot.m_pList->Hide();
            }
        }
    }
    // Clears every function's row key, so no stale row matches in RowFunction until FillPage sets
    // the keys of the pages it fills.
    model->m_functions.ClearListItems();

    m_wndTabControl.SetSelection(m_nCurrentPage);
    ShowPage(m_nCurrentPage);

    CCheckListCtrl* list = m_pages[static_cast<std::size_t>(m_nCurrentPage)].m_pList;
    // On the same tab the current function's row is made visible after the remembered row, so it
    // wins. On a changed tab the current function is cleared.
    if (m_nCurrentPage == oldTab && list != nullptr)
    {
        const int count = RowCount(m_nCurrentPage);
        if (keepScrollPosition && count > 0)
            list->EnsureVisible(std::min(rememberedRow, count - 1));
        const CLibraryKeyData* current = model->CurrentFunction();
        if (current != nullptr && current->m_listItem >= 0 && IdOnPage(current->m_id, m_nCurrentPage))
            list->EnsureVisible(current->m_listItem);
    }
    else
        model->SelectFunction(std::wstring());
    m_bFilling = false;
}

// Builds the rows in sort order with BuildPageRows and writes each function's row into its
// m_listItem, which RowFunction and CheckRows check against. Then it sets the virtual item count
// and clears every selection mark, since item -1 means all items. Last it updates the header
// images and redraws.
void CListFrame::FillPage(int page)
{
    CCheckListCtrl* list = Page(page);
    if (list == nullptr)
        return;
    CPage& slot = m_pages[static_cast<std::size_t>(page)];
    CSLibrary* model = CurrentModel();
    if (model != nullptr)
    {
        slot.m_rows = BuildPageRows(*model, page, m_sortState, ShowStandard());
        for (std::size_t row = 0; row < slot.m_rows.size(); ++row)
            model->m_functions[static_cast<std::size_t>(slot.m_rows[row])].m_listItem = static_cast<int>(row);
    }
    else
        slot.m_rows.clear();
    slot.m_bFilled = true;
    list->SetItemCount(static_cast<long>(slot.m_rows.size()));
    list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    UpdateHeaderImages(page);
    UpdateCheckImage(page);
    list->Refresh();
}

// Fills the page only if it has not been filled since the last FillList. It then hides any other
// shown page, and sizes the page before showing it so that it first draws at full size.
void CListFrame::ShowPage(int page)
{
    CCheckListCtrl* list = Page(page);
    if (list == nullptr)
        return;
    if (!m_pages[static_cast<std::size_t>(page)].m_bFilled)
        FillPage(page);
    for (CPage& other : m_pages)
        if (other.m_pList != nullptr && other.m_pList != list && other.m_pList->IsShown())
            other.m_pList->Hide();
    LayoutPage();
    list->Show();
    list->Refresh();
}

// Only the current page is sized; any other page is sized through ShowPage when it is shown.
void CListFrame::LayoutPage()
{
    if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return;
    CCheckListCtrl* list = m_pages[static_cast<std::size_t>(m_nCurrentPage)].m_pList;
    if (list != nullptr)
        list->SetSize(m_pageArea.GetClientSize());
}

// Skipped, so the page area's own size handling still runs.
void CListFrame::OnPageAreaSize(wxSizeEvent& event)
{
    LayoutPage();
    event.Skip();
}

// Column 0 takes the page's check-all image, and columns 1 and 2 take the images for the sort
// state. A header is set only where its image differs.
void CListFrame::UpdateHeaderImages(int page)
{
    CCheckListCtrl* list = m_pages[static_cast<std::size_t>(page)].m_pList;
    if (list == nullptr)
        return;
    const int images[3] = {m_pages[static_cast<std::size_t>(page)].m_checkImage,
                           ActionHeaderImage(m_sortState, ShowStandard()), NameHeaderImage(m_sortState, ShowStandard())};
    for (int column = 0; column < 3; ++column)
        if (HeaderImage(page, column) != images[column])
            SetHeaderImage(*list, column, images[column]);
}

// Image 2 when every row's function has m_show equal to 1, or when the page is empty; image 1 as
// soon as one row's function does not. Rows without a function count as shown.
void CListFrame::UpdateCheckImage(int page)
{
    CPage& slot = m_pages[static_cast<std::size_t>(page)];
    int image = 2;
    for (int row = 0; row < static_cast<int>(slot.m_rows.size()); ++row)
    {
        const CLibraryKeyData* f = RowFunction(page, row);
        if (f != nullptr && f->m_show != 1)
        {
            image = 1;
            break;
        }
    }
    slot.m_checkImage = image;
    if (slot.m_pList != nullptr && HeaderImage(page, 0) != image)
        SetHeaderImage(*slot.m_pList, 0, image);
}

void CListFrame::RepaintPage()
{
    if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return;
    CCheckListCtrl* list = m_pages[static_cast<std::size_t>(m_nCurrentPage)].m_pList;
    if (list == nullptr)
        return;
    list->Refresh();
    // The current function is shown by its colours only, never by a selection mark.
    CallAfter([this, list] {
        const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (selected >= 0)
            list->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    });
}

// Copies the widths from the first page that has all its columns, then stops.
void CListFrame::ReadColumnWidths()
{
    for (const CPage& page : m_pages)
        if (page.m_pList != nullptr && page.m_pList->GetColumnCount() == LIST_COLUMN_COUNT)
        {
            for (int column = 0; column < LIST_COLUMN_COUNT; ++column)
                m_columnWidths[column] = page.m_pList->GetColumnWidth(column);
            return;
        }
}

// --- handlers ---------------------------------------------------------------

void CListFrame::OnTabSelChange(int tab)
{
    // Recorded even during a fill; FillList sets m_nCurrentPage itself afterwards.
    m_nCurrentPage = tab;
    if (m_bFilling)
        return;
    if (CSLibrary* model = CurrentModel())
        model->SelectFunction(std::wstring());
    ShowPage(tab);
    RepaintPage();
}

void CListFrame::OnListEvent(wxListEvent& event)
{
    // Skipped, so the list still does its own handling. Events from pages other than the current
    // one are ignored.
    event.Skip();
    const auto* list = dynamic_cast<CCheckListCtrl*>(event.GetEventObject());
    if (list == nullptr || list->m_nPage != m_nCurrentPage)
        return;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LIST_ITEM_SELECTED)
        OnRowSelected(static_cast<int>(event.GetIndex()));
    else if (type == wxEVT_LIST_ITEM_CHECKED || type == wxEVT_LIST_ITEM_UNCHECKED)
    {
        // Check events before m_bHeaderReady come from the list's own setup, not from the user.
        if (!list->m_bHeaderReady)
            return;
        OnShowCheckChanged(static_cast<int>(event.GetIndex()), type == wxEVT_LIST_ITEM_CHECKED ? 1 : 0);
        UpdateCheckImage(list->m_nPage);
    }
    else if (type == wxEVT_LIST_COL_CLICK)
        OnHeaderItemClick(event.GetColumn());
    else if (type == wxEVT_LIST_COL_END_DRAG)
        OnColumnResized();
}

// Works out the row and column under a left click or double click on a page's row area. The row is
// -1 off any item, and the column is -1 past the last column. The column is found by walking
// column widths from the unscrolled x: with widths 50, 80 and 120, x 140 leaves 90 after column 0
// and 10 after column 1, which gives column 2.
void CListFrame::OnRowMouse(wxMouseEvent& event)
{
    event.Skip();
    auto* area = dynamic_cast<wxWindow*>(event.GetEventObject());
    auto* list = area == nullptr ? nullptr : dynamic_cast<CCheckListCtrl*>(area->GetParent());
    if (list == nullptr)
        return;
    int flags = 0;
    const long item = list->HitTest(event.GetPosition(), flags);
    const int row = item >= 0 && (flags & wxLIST_HITTEST_ONITEM) != 0 ? static_cast<int>(item) : -1;
    int x = list->CalcUnscrolledPosition(event.GetPosition()).x;
    int column = -1;
    for (int c = 0; c < list->GetColumnCount(); ++c)
    {
        const int width = list->GetColumnWidth(c);
        if (x < width)
        {
            column = c;
            break;
        }
        x -= width;
    }
    if (event.GetEventType() == wxEVT_LEFT_DCLICK)
        // After the list has handled the click, so that it does not take the focus from the editor.
        CallAfter([this, row, column] { OnItemDblClick(row, column); });
    else
        OnItemClick(row, column);
}

void CListFrame::OnItemClick(int row, int column)
{
    // Stored even when there is no frame to act on.
    m_nEditRow = row;
    m_nEditColumn = column;
    if (m_pFrame == nullptr)
        return;
    m_nCurrentPage = std::max(m_wndTabControl.GetSelection(), 0);
    m_pFrame->SetFocusContext(OBJECT_FUNCTION);
    if (CSLibrary* model = CurrentModel())
    {
        // A click below the last row clears the current function.
        if (row < 0)
            model->SelectFunction(std::wstring());
        else if (const CLibraryKeyData* f = RowFunction(m_nCurrentPage, row))
            model->SelectFunction(f->m_name, f->m_defined != 0);
    }
    RepaintPage();
}

// Returns null, and selects nothing, during a fill or without a frame or model. The function is
// selected by name together with its defined flag.
CLibraryKeyData* CListFrame::MakeRowCurrent(int row)
{
    if (m_bFilling || m_pFrame == nullptr)
        return nullptr;
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return nullptr;
    m_pFrame->SetFocusContext(OBJECT_FUNCTION);
    CLibraryKeyData* f = RowFunction(m_nCurrentPage, row);
    if (f != nullptr)
        model->SelectFunction(f->m_name, f->m_defined != 0);
    return f;
}

void CListFrame::OnRowSelected(int row)
{
    if (MakeRowCurrent(row) != nullptr)
        RepaintPage();
}

void CListFrame::OnShowCheckChanged(int row, int show)
{
    if (CLibraryKeyData* f = MakeRowCurrent(row))
    {
        // Written straight into the model's function; the list reads it back through
        // OnGetItemIsChecked.
        f->m_show = show;
        RepaintPage();
    }
}

void CListFrame::OnHeaderItemClick(int column)
{
    if (m_bFilling || m_pFrame == nullptr)
        return;
    if (column == COLUMN_SHOW)
    {
        // Check-all: every row takes the new state of the header's box.
        if (CurrentModel() == nullptr || m_nCurrentPage >= static_cast<int>(m_pages.size()))
            return;
        // Image 1 (some row unchecked) checks every row, and image 2 (all checked) unchecks them
        // all. Each changed row goes through OnShowCheckChanged, which also makes that row
        // current, so the last changed row ends up current.
        const int show = m_pages[static_cast<std::size_t>(m_nCurrentPage)].m_checkImage == 1 ? 1 : 0;
        for (int row = 0; row < RowCount(m_nCurrentPage); ++row)
        {
            const CLibraryKeyData* f = RowFunction(m_nCurrentPage, row);
            if (f != nullptr && (f->m_show == 1) != (show == 1))
                OnShowCheckChanged(row, show);
        }
        UpdateCheckImage(m_nCurrentPage);
        return;
    }
    // Other columns advance the sort. A state that does not change leaves the list alone, and a
    // new one refills without keeping the scroll position.
    const int state = NextSortState(m_sortState, column, ShowStandard());
    if (state == m_sortState)
        return;
    m_sortState = state;
    FillList(false);
}

// Saves the shown page's widths and copies them to every other page. Pages created later get them
// through CCheckListCtrl::Create, so all pages keep the same widths.
void CListFrame::OnColumnResized()
{
    if (m_bFilling || m_pFrame == nullptr || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return;
    const CCheckListCtrl* shown = m_pages[static_cast<std::size_t>(m_nCurrentPage)].m_pList;
    if (shown == nullptr)
        return;
    for (int column = 0; column < LIST_COLUMN_COUNT; ++column)
        m_columnWidths[column] = shown->GetColumnWidth(column);
    for (CPage& page : m_pages)
        if (page.m_pList != nullptr && page.m_pList != shown)
            for (int column = 0; column < LIST_COLUMN_COUNT; ++column)
                if (page.m_pList->GetColumnWidth(column) != m_columnWidths[column])
                    page.m_pList->SetColumnWidth(column, m_columnWidths[column]);
}

// --- in-place editing -------------------------------------------------------

void CListFrame::OnItemDblClick(int row, int column)
{
    if (m_pFrame == nullptr)
        return;
    m_pFrame->SetFocusContext(OBJECT_FUNCTION);
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    m_nCurrentPage = std::max(m_wndTabControl.GetSelection(), 0);
    if (row < 0 || column < 0 || model->m_functions.empty())
        return;
    m_nEditRow = row;
    m_nEditColumn = column;
    const CLibraryKeyData* f = RowFunction(m_nCurrentPage, row);
    CCheckListCtrl* list = Page(m_nCurrentPage);
    if (f == nullptr || list == nullptr)
        return;
    model->SelectFunction(f->m_name, f->m_defined != 0);
    RepaintPage();

    wxRect cell;
    // The editor is a child of the row area, so the cell is moved from the list's coordinates into
    // the row area's by subtracting its position.
    if (!list->GetSubItemRect(row, column, cell))
        return;
    cell.width = list->GetColumnWidth(column);
    cell.y -= list->RowArea()->GetPosition().y;
    cell.x -= list->RowArea()->GetPosition().x;

    CListEditTarget target;
    // The target names the model and function, not the row, because a refill may move the row
    // before the commit.
    target.m_model = CModelPath::Of(*model);
    target.m_function = CFunctionKey::Of(*f);
    target.m_column = column;
    target.m_page = m_nCurrentPage;

    switch (column)
    {
    case COLUMN_ACTION:
    {
        m_actionNames.clear();
        model->GetFreeFunctionNames(m_actionNames, m_nCurrentPage);
        // Only the exact name preselects: "INPUT 1" must not pick "INPUT 10".
        const std::wstring shown = CSLibrary::GetFunctionName(f->m_id);
        int selection = -1;
        // Visits the indices 1 to size-1 and then 0, so entry 0 is matched last; with four names
        // the order is 1, 2, 3, 0. An empty list of names skips the loop, which keeps i % 0 from
        // ever running.
        for (std::size_t i = 1; i <= m_actionNames.size() && selection < 0; ++i)
        {
            const std::size_t index = i % m_actionNames.size();
            if (SameNoCase(m_actionNames[index], shown))
                selection = static_cast<int>(index);
        }
        OpenChoiceEditor(*list, target, cell, m_actionNames, selection);
        break;
    }
    case COLUMN_NAME:
        OpenTextEditor(*list, target, cell, f->m_name);
        break;
    case COLUMN_DATA:
        OpenTextEditor(*list, target, cell, HexDataToText(f->m_data, model->m_dataFormat));
        break;
    case COLUMN_PARAMS:
        // Preselects the current parameter count only when it is a valid index into the names.
        OpenChoiceEditor(*list, target, cell, m_paramCountNames,
                         f->m_paramCount >= 0 && f->m_paramCount < static_cast<int>(m_paramCountNames.size())
                             ? f->m_paramCount
                             : -1);
        break;
    case COLUMN_REPEAT:
        RunFunctionProperties(*m_pFrame, *model, target.m_function, this);
        break;
    case COLUMN_DESCRIPTION:
        OpenTextEditor(*list, target, cell, f->m_description);
        break;
    default:
        return;
    }
    m_nEditPage = m_nCurrentPage;
}

// Records the editor and sets the frame's in-place-edit flag before Create, which focuses the
// editor. If creation fails, EditorClosed undoes both and the editor is deleted.
void CListFrame::OpenTextEditor(CCheckListCtrl& list, const CListEditTarget& target, const wxRect& cell,
                                const std::wstring& text)
{
    auto* editor = new CMyEditBox(this, target, text);
    m_pOpenEditor = editor;
    m_pFrame->m_bInPlaceEdit = 1;
    if (!editor->Create(list.RowArea(), cell))
    {
        EditorClosed(editor);
        delete editor;
    }
}

// The same as OpenTextEditor, for a drop-down editor that starts with selection selected.
void CListFrame::OpenChoiceEditor(CCheckListCtrl& list, const CListEditTarget& target, const wxRect& cell,
                                  std::vector<std::wstring> items, int selection)
{
    auto* editor = new CMyCombobox(this, target, std::move(items));
    m_pOpenEditor = editor;
    m_pFrame->m_bInPlaceEdit = 1;
    if (!editor->Create(list.RowArea(), cell, selection))
    {
        EditorClosed(editor);
        delete editor;
    }
}

// A report from any editor but the open one is ignored. An editor reports once when it closes and
// again from its destructor, and only the first report clears the state.
void CListFrame::EditorClosed(CListCellEditor* editor)
{
    if (editor != m_pOpenEditor)
        return;
    m_pOpenEditor = nullptr;
    if (m_pFrame != nullptr)
        m_pFrame->m_bInPlaceEdit = 0;
}

// Holds FillList off while the edit runs, so the list is refilled or repainted once, afterwards,
// by CheckRows.
bool CListFrame::ExecuteLockedEdit(CSLibrary& model, const CFunctionKey& function, const CLibraryKeyData& after)
{
    m_bRefreshLocked = true;
    const bool done = ExecuteFunctionEdit(*m_pFrame, model, function, after);
    m_bRefreshLocked = false;
    CheckRows();
    return done;
}

// Only the current page is checked. A row counts as moved when its index is past the end of the
// functions, when that function no longer has this row as its key, or when its ID left the page.
// Any moved row triggers a refill that keeps the scroll position; otherwise the page is just
// repainted.
void CListFrame::CheckRows()
{
    if (m_nCurrentPage < 0 || m_nCurrentPage >= static_cast<int>(m_pages.size()))
        return;
    CSLibrary* model = CurrentModel();
    const CPage& page = m_pages[static_cast<std::size_t>(m_nCurrentPage)];
    bool moved = false;
    for (std::size_t row = 0; model != nullptr && row < page.m_rows.size() && !moved; ++row)
    {
        const std::size_t index = static_cast<std::size_t>(page.m_rows[row]);
        moved = index >= model->m_functions.size() || model->m_functions[index].m_listItem != static_cast<int>(row) ||
                !IdOnPage(model->m_functions[index].m_id, m_nCurrentPage);
    }
    if (moved)
        FillList(true);
    else
        RepaintPage();
}

// Finds the function again by the target's model path and key, and changes a copy of it. Every
// refusal returns false without changing the model: no frame, an index out of range, a missing
// model or function, an unchanged value, or a column that is neither Action nor parameter count.
bool CListFrame::CommitChoice(const CListEditTarget& target, const std::vector<std::wstring>& items, int index)
{
    if (m_pFrame == nullptr || index < 0 || index >= static_cast<int>(items.size()))
        return false;
    CSLibrary* model = target.m_model.Find(m_pFrame->m_pLibrary);
    if (model == nullptr)
        return false;
    std::unique_ptr<CLibraryKeyData> copy = model->CopyFunction(target.m_function);
    if (!copy)
        return false;
    if (target.m_column == COLUMN_ACTION)
    {
        // Only a defined function can change its action, and only to a free one: a chosen name
        // that is defined is refused.
        if (copy->m_defined == 0)
            return false;
        // The first choice is "CUSTOM": the user function of the page.
        const CLibraryKeyData* chosen =
            index == 0 ? nullptr : model->FindFunction(items[static_cast<std::size_t>(index)]);
        if (index != 0 && chosen == nullptr)
            return false;
        if (chosen != nullptr && chosen->m_defined != 0)
            return false;
        // CUSTOM takes the function's ID rounded down to a multiple of FUNCTION_ID_OUTPUT_STEP.
        const int id = chosen == nullptr ? copy->m_id - copy->m_id % FUNCTION_ID_OUTPUT_STEP : chosen->m_id;
        if (id == copy->m_id)
            return false;
        copy->m_id = id;
    }
    else if (target.m_column == COLUMN_PARAMS)
    {
        if (copy->m_paramCount == index)
            return false;
        // The chosen index is the parameter count itself.
        copy->m_paramCount = index;
    }
    else
        return false;
    copy->m_orig = 0;
    copy->m_defined = 1;
    const bool done = ExecuteLockedEdit(*model, target.m_function, *copy);
    // A new action ID can move the function to another page, so the list is refilled.
    if (done && target.m_column == COLUMN_ACTION)
        FillList(true);
    return done;
}

// Text for the data column is used as typed; the other columns first pass through
// FilterFunctionText. Returns false, changing nothing, for an unchanged value, a missing model or
// function, or a column that has no text edit.
bool CListFrame::CommitText(const CListEditTarget& target, const std::wstring& typed)
{
    if (m_pFrame == nullptr)
        return false;
    const std::wstring text = target.m_column == COLUMN_DATA ? typed : FilterFunctionText(typed);
    CSLibrary* model = target.m_model.Find(m_pFrame->m_pLibrary);
    if (model == nullptr)
        return false;
    std::unique_ptr<CLibraryKeyData> copy = model->CopyFunction(target.m_function);
    if (!copy)
        return false;
    // The function as it is; the copy takes the change.
    const CLibraryKeyData f = *copy;
    // An empty name would read as "no current function": refused.
    if (target.m_column == COLUMN_NAME && (text == f.m_name || text.empty()))
        return false;
    switch (target.m_column)
    {
    case COLUMN_NAME:
        // The name may come back altered to stay unique among the model's functions; a result
        // equal to the old name is no change.
        copy->m_name = model->MakeUniqueFunctionName(text, copy->m_id);
        if (copy->m_name == f.m_name)
            return false;
        break;
    case COLUMN_DATA:
    {
        // A text left as shown is no change, even where reading it back would differ.
        if (TextMatchesHexData(text, f.m_data, model->m_dataFormat))
            return false;
        bool ok = true;
        const std::wstring data = TextToHexData(text, model->m_dataFormat, ok);
        if (!ok)
        {
            ShowFunctionMessage(this, wxT("Function Data has Wrong Format!"));
            // Redraws the cell the closed editor covered, since no edit follows.
            RepaintPage();
            return false;
        }
        if (data == f.m_data)
            return false;
        copy->m_data = data;
        break;
    }
    case COLUMN_DESCRIPTION:
        if (text == f.m_description)
            return false;
        copy->m_description = text;
        break;
    default:
        return false;
    }
    copy->m_orig = 0;
    copy->m_defined = 1;
    return ExecuteLockedEdit(*model, target.m_function, *copy);
}

// --- clipboard --------------------------------------------------------------

std::unique_ptr<CUndoRecord> CListFrame::CopySelectedFunction()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_pFrame->m_pLibrary == nullptr)
        return nullptr;
    const CLibraryKeyData* f = model->CurrentFunction();
    if (f == nullptr || f->m_defined == 0)
        return nullptr;
    std::unique_ptr<CLibraryKeyData> copy = model->CopyFunction(f->m_name);
    if (!copy)
        return nullptr;
    copy->m_orig = 0;
    std::unique_ptr<CUndoRecord> record = CUndoRecord::FunctionClip(*m_pFrame->m_pLibrary, *model, {*copy});
    if (record)
        m_pFrame->SetFocusContext(OBJECT_FUNCTION);
    return record;
}

bool CListFrame::DeleteSelectedFunction()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_pFrame->m_pLibrary == nullptr)
        return false;
    // The function under an open editor is not deleted from under it.
    if (m_pOpenEditor != nullptr)
        return false;
    const CLibraryKeyData* f = model->CurrentFunction();
    // Only a defined function whose ID belongs to the page on show is deleted, and the delete runs
    // through an undo record.
    if (f == nullptr || f->m_defined == 0 || PageOfId(f->m_id) != m_nCurrentPage)
        return false;
    m_pFrame->SetFocusContext(OBJECT_FUNCTION);
    return m_pFrame->ExecuteUndoRecord(CUndoRecord::DeleteFunctions(*m_pFrame->m_pLibrary, *model, {f->m_name}));
}

// Pastes only a function record whose first function belongs to the page on show. It works on a
// clone, so the record passed in is not changed. Each name is made unique against the ID the
// function will get when inserted. The functions go in after the current function, or at -1 when
// there is none.
bool CListFrame::PasteFunction(const CUndoRecord* record)
{
    if (record == nullptr || record->Functions().empty() || record->m_objectKind != OBJECT_FUNCTION ||
        m_pFrame == nullptr)
        return false;
    if (PageOfId(record->Functions().front().m_id) != m_nCurrentPage)
        return false;
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_pFrame->m_pLibrary == nullptr)
        return false;
    std::unique_ptr<CUndoRecord> clone = record->Clone();
    if (!clone || clone->Functions().empty())
        return false;
    std::vector<CLibraryKeyData> functions = clone->Functions();
    for (CLibraryKeyData& f : functions)
    {
        f.m_name = model->MakeUniqueFunctionName(f.m_name, model->InsertedFunctionId(f.m_id));
        f.m_orig = 0;
    }
    const int current = model->CurrentFunctionIndex();
    return m_pFrame->ExecuteUndoRecord(
        CUndoRecord::AddFunctions(*m_pFrame->m_pLibrary, *model, std::move(functions), current >= 0 ? current + 1 : -1));
}
