#pragma once

// The function list under the caption line: a tab per group of action IDs,
// each page a report list of the current model's functions.

#include "library/UndoRecord.h"

#include <memory>

#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>

class CMainFrame;

constexpr int LIST_COLUMN_COUNT = 7;

class CListFrame : public wxPanel
{
public:
    CListFrame();

    // Creates the window with the "Common/All" page as a child of parent.
    bool Create(wxWindow* parent, wxWindowID id);
    // Refills the pages from the current model.
    void FillList(bool keepScrollPosition);
    // Reads the widths of the first page's columns into m_columnWidths.
    void ReadColumnWidths();

    // Clipboard operations on the current function; they make their own undo records.
    std::unique_ptr<CUndoRecord> CopySelectedFunction();
    void DeleteSelectedFunction();
    // Pastes a function clipboard record into the current model.
    void PasteFunction(const CUndoRecord* record);

    wxNotebook m_wndTabControl;
    // Page 0, "Common/All"; owned by the tab control.
    wxListCtrl* m_firstPage = nullptr;
    int m_nCurrentPage = 0;
    int m_columnWidths[LIST_COLUMN_COUNT] = {70, 170, 170, 330, 65, 120, 200};
    CMainFrame* m_pFrame = nullptr;
};
