#pragma once

// The function list under the caption line: the functions of the current model
// in report lists, one page per group of action IDs ("Common/All" and one per
// switcher output). Pages are virtual lists filled when first shown, so a model
// with 256 outputs costs no more than the page on view. Selecting a row makes
// its function the model's current one; only the Show check writes into the
// model without an undo record. User-interface thread only.

#include "app/ListCellEditor.h"
#include "app/ListTabStrip.h"
#include "library/FunctionListRows.h"
#include "library/UndoRecord.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CListFrame;
class CSLibrary;

constexpr int LIST_COLUMN_COUNT = 7;
constexpr int LIST_MAX_PAGE = 256;

// One page: a virtual report list with a check box per row; its texts, checks
// and colours come from the list frame.
class CCheckListCtrl : public wxListCtrl
{
public:
    CCheckListCtrl(CListFrame* listFrame, int page);
    bool Create(wxWindow* parent);
    // The window the rows are drawn in (the editors' parent).
    wxWindow* RowArea() const { return m_pRowArea; }

    CListFrame* m_pListFrame;
    int m_nPage;
    bool m_bHeaderReady = false;

protected:
    wxString OnGetItemText(long item, long column) const override;
    bool OnGetItemIsChecked(long item) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;
    int OnGetItemImage(long) const override { return -1; }
    int OnGetItemColumnImage(long, long) const override { return -1; }

private:
    wxWindow* m_pRowArea = nullptr;
    mutable wxItemAttr m_attr;
};

class CListFrame : public wxPanel
{
public:
    CListFrame();
    ~CListFrame() override;

    // Creates the window as a child of parent; no page shows until a model is there.
    bool Create(wxWindow* parent, wxWindowID id);
    // Refills the pages from the current model: the tabs follow its outputs, the
    // page on view is rebuilt now and the others when they are next shown.
    void FillList(bool keepScrollPosition);
    // The widths of the columns into m_columnWidths (all pages share them).
    void ReadColumnWidths();

    // Clipboard operations on the current function; they make their own undo records.
    std::unique_ptr<CUndoRecord> CopySelectedFunction();
    bool DeleteSelectedFunction();
    // Pastes a function clipboard record into the current model on the page on view.
    bool PasteFunction(const CUndoRecord* record);

    // Handlers, also called by the tests in place of the mouse.
    void OnTabSelChange(int tab);
    void OnItemClick(int row, int column);
    void OnItemDblClick(int row, int column);
    void OnRowSelected(int row);
    void OnShowCheckChanged(int row, int show);
    void OnHeaderItemClick(int column);
    void OnColumnResized();

    // Commits an editor's choice or text to the function it was opened on.
    bool CommitChoice(const CListEditTarget& target, const std::vector<std::wstring>& items, int index);
    bool CommitText(const CListEditTarget& target, const std::wstring& text);
    // An editor closes; the frame's edit flag goes when it was the open one.
    void EditorClosed(CListCellEditor* editor);

    // The height the page on view lacks to show rows rows whole; 0 when it shows them.
    int HeightLacking(int rows);

    // The page's list window (made when first needed); null beyond the tabs.
    CCheckListCtrl* Page(int page);
    // The function of a row of a page; null when the row has none.
    CLibraryKeyData* RowFunction(int page, int row) const;
    int RowCount(int page) const;
    // The cell's text as the page shows it.
    std::wstring CellText(int page, int row, int column) const;
    // The header image of a column of a page.
    int HeaderImage(int page, int column) const;
    CListCellEditor* OpenEditor() const { return m_pOpenEditor; }
    CSLibrary* CurrentModel() const;

    CListTabStrip m_wndTabControl;
    // The list of page 0, "Common/All"; made with the window.
    wxListCtrl* m_firstPage = nullptr;
    int m_nCurrentPage = 0;
    int m_nEditPage = 0;
    int m_nEditRow = -1;
    int m_nEditColumn = -1;
    std::vector<std::wstring> m_actionNames;
    std::vector<std::wstring> m_paramCountNames{L"None", L"1", L"2", L"3", L"4"};
    bool m_bFilling = false;
    bool m_bRefreshLocked = false;
    int m_sortState = SORT_NAME_ASCENDING;
    int m_columnWidths[LIST_COLUMN_COUNT] = {70, 170, 170, 330, 65, 120, 200};
    CMainFrame* m_pFrame = nullptr;

private:
    struct CPage
    {
        CCheckListCtrl* m_pList = nullptr;
        // Indices into the model's functions, in row order.
        std::vector<int> m_rows;
        bool m_bFilled = false;
        int m_checkImage = 1;
    };

    friend class CCheckListCtrl;

    bool ShowStandard() const;
    // The row's function becomes the model's current one (focus on the list); null when it has none.
    CLibraryKeyData* MakeRowCurrent(int row);
    // Rebuilds the rows of a page from the current model.
    void FillPage(int page);
    // Shows page (filling it first when needed) and hides the others.
    void ShowPage(int page);
    void LayoutPage();
    void UpdateHeaderImages(int page);
    void UpdateCheckImage(int page);
    // Rows whose function moved in the model since the fill make the page refill.
    void CheckRows();
    void OpenTextEditor(CCheckListCtrl& list, const CListEditTarget& target, const wxRect& cell,
                        const std::wstring& text);
    void OpenChoiceEditor(CCheckListCtrl& list, const CListEditTarget& target, const wxRect& cell,
                          std::vector<std::wstring> items, int selection);
    // Runs a function edit under the refresh lock.
    bool ExecuteLockedEdit(CSLibrary& model, const CFunctionKey& function, const CLibraryKeyData& after);
    // The page on view repainted, its selection mark cleared.
    void RepaintPage();

    void OnPageAreaSize(wxSizeEvent& event);
    void OnListEvent(wxListEvent& event);
    void OnRowMouse(wxMouseEvent& event);

    wxPanel m_pageArea;
    std::vector<CPage> m_pages;
    wxImageList m_headerImages;
    CListCellEditor* m_pOpenEditor = nullptr;
};
