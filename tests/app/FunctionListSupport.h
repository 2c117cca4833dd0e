/*
 * Gives the function list tests a fixture that opens a real main frame with an empty library
 * manager of its own. The list is driven by sending mouse events straight to the event handlers of
 * the list's row area, header window and tab control. Every helper goes through m_frame and
 * m_list, so SetUp must run first, and Shown reads the page chosen by m_nCurrentPage, so each
 * helper acts on whatever page is in view when it is called. Each input helper ends with Settle,
 * so the tests read the list only after the events the clicks posted are handled. A test may call
 * Close early; it clears m_frame, so the later call from TearDown returns at once.
 */
#pragma once

// A main frame with a library of its own for the function list tests, and the
// mouse on the list's real windows: rows, header, tabs.

#include "GuiTestSupport.h"

#include "../support/FunctionModels.h"
#include "app/ListFrame.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"

#include <wx/testing.h>

#include <string>
#include <vector>

class FunctionListFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = OpenMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_list = m_frame->m_pListFrame;
        ASSERT_NE(m_list, nullptr);
        // Replaces the frame's library with an empty manager, so each test builds its models from
        // nothing through AddModel.
        m_frame->m_pLibrary = new CSLibraryManager;
    }

    void TearDown() override { Close(); }

    // Closes the frame without a save prompt: the edits count as saved.
    void Close()
    {
        if (m_frame == nullptr)
            return;
        m_frame->m_undoManager.Clear();
        CloseMainFrame(m_frame);
        m_frame = nullptr;
    }

    CSLibraryManager& Library() { return *m_frame->m_pLibrary; }

    CSLibrary* AddModel(const std::wstring& name, int outputs, int inputs, const std::vector<CLibraryKeyData>& defined)
    {
        // Every model is filed under the same brand and device type, so within one test only the
        // name tells models apart.
        CSLibrary* model = Library().CreateModel(L"Brand", L"Switcher", name);
        FillModel(*model, outputs, inputs, defined);
        return model;
    }

    void Select(CSLibrary* model)
    {
        m_frame->SelectModel(model);
        Settle();
    }

    // The control of the page in view; it changes after a tab click or a refill that moves the
    // page, so callers fetch it anew rather than keep it.
    CCheckListCtrl* Shown() { return m_list->Page(m_list->m_nCurrentPage); }

    // The texts of one column of the page on view, read from the list control.
    std::vector<std::wstring> Column(int column)
    {
        std::vector<std::wstring> texts;
        CCheckListCtrl* list = Shown();
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column).ToStdWstring());
        return texts;
    }

    int RowOf(const std::wstring& name)
    {
        // Matches names in column 2 exactly, case included; the first such row wins, and -1 means
        // no row has that name.
        const std::vector<std::wstring> names = Column(2);
        for (std::size_t row = 0; row < names.size(); ++row)
            if (names[row] == name)
                return static_cast<int>(row);
        return -1;
    }

    // The centre of a cell in the coordinates of the row area.
    wxPoint CellPoint(int row, int column)
    {
        CCheckListCtrl* list = Shown();
        // Scrolls first, so the sub-item rect is measured for a row that is on view.
        list->EnsureVisible(row);
        wxRect rect;
        EXPECT_TRUE(list->GetSubItemRect(row, column, rect));
        // GetSubItemRect gives coordinates in the list, but the events go to RowArea, so the row
        // area's offset is subtracted: a cell at x 100..200, y 30..50 with the area at (0, 24)
        // gives the point (150, 16).
        const wxPoint origin = list->RowArea()->GetPosition();
        return wxPoint(rect.x + rect.width / 2 - origin.x, rect.y + rect.height / 2 - origin.y);
    }

    void Mouse(wxWindow* window, wxEventType type, const wxPoint& point)
    {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetEventObject(window);
        // Only the press and the double click carry the left button as down; the up events report
        // it released.
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK)
            event.SetLeftDown(true);
        window->GetEventHandler()->ProcessEvent(event);
    }

    void ClickCell(int row, int column)
    {
        Mouse(Shown()->RowArea(), wxEVT_LEFT_DOWN, CellPoint(row, column));
        Mouse(Shown()->RowArea(), wxEVT_LEFT_UP, CellPoint(row, column));
        Settle();
    }

    void DoubleClickCell(int row, int column)
    {
        const wxPoint point = CellPoint(row, column);
        Mouse(Shown()->RowArea(), wxEVT_LEFT_DOWN, point);
        Mouse(Shown()->RowArea(), wxEVT_LEFT_UP, point);
        // The second press is sent as LEFT_DCLICK after a full press and release, so handlers that
        // act on the first press see it as well.
        Mouse(Shown()->RowArea(), wxEVT_LEFT_DCLICK, point);
        Mouse(Shown()->RowArea(), wxEVT_LEFT_UP, point);
        Settle();
    }

    void ClickTab(int tab)
    {
        const wxRect rect = m_list->m_wndTabControl.GetTabRect(tab);
        ASSERT_FALSE(rect.IsEmpty()) << "tab " << tab << " is not in view";
        // Sends the press alone, 4 pixels inside the tab's top-left corner, to the tab control.
        Mouse(&m_list->m_wndTabControl, wxEVT_LEFT_DOWN, rect.GetPosition() + wxPoint(4, 4));
        Settle();
    }

    // A click on a column's header as the header window gets it.
    void ClickHeader(int column)
    {
        CCheckListCtrl* list = Shown();
        wxWindow* header = nullptr;
        // The header is taken to be the list's child that is not the row area; if several such
        // children exist, the last one wins.
        for (wxWindow* child : list->GetChildren())
            if (child != list->RowArea())
                header = child;
        ASSERT_NE(header, nullptr);
        int x = 0;
        // The x of the column's centre sums the widths before it: widths 30, 60 and 200 with
        // column 2 give 30 + 60 + 200 / 2 = 190.
        for (int c = 0; c < column; ++c)
            x += list->GetColumnWidth(c);
        const wxPoint point(x + list->GetColumnWidth(column) / 2, header->GetClientSize().y / 2);
        Mouse(header, wxEVT_LEFT_DOWN, point);
        Mouse(header, wxEVT_LEFT_UP, point);
        Settle();
    }

    std::wstring Current(const CSLibrary* model) const { return model->m_currentFunction; }

    // The number of undoable records the frame holds.
    size_t UndoCount() const { return m_frame->m_undoManager.m_undoList.size(); }

    // Built before SetUp runs, so the frame reads and writes its settings and layout in the
    // temporary folder.
    CTempProgramFolder m_folder;
    CMainFrame* m_frame = nullptr;
    CListFrame* m_list = nullptr;
};
