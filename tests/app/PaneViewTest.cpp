/*
 * Puts the Import Explorer's view, with its toolbar, in a bare frame whose wxEVT_TOOL ids are
 * recorded. The tests resize the view, then check how the tools wrap into rows and what command a
 * click gives. Clicks are mouse events handed straight to the toolbar, without the display server.
 */
#include "GuiTestSupport.h"

#include "app/DataBaseImport.h"
#include "resources/ResourceIds.h"

#include <wx/frame.h>

namespace
{
// A view with the Import Explorer's toolbar in a plain window, sized by the test.
class PaneViewToolBar : public testing::Test
{
protected:
    void SetUp() override
    {
        m_window = new wxFrame(nullptr, wxID_ANY, wxT("view"));
        // The window owns the view and deletes it with itself.
        m_view = new CDataBaseImport;
        m_view->EnsureWindow(m_window);
        m_view->Show();
        m_window->Show();
        // Tool events are command events that travel up from the toolbar through the view, so
        // binding on the frame catches every command the bar sends, in order.
        m_window->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) { m_clicked.push_back(e.GetId()); });
    }
    void TearDown() override
    {
        // A top-level window is deleted later, at idle time; Settle lets that happen before the
        // next test.
        m_window->Destroy();
        Settle();
    }

    void SizeView(int width, int height)
    {
        m_view->SetSize(width, height);
        Settle();
    }

    void Click(const wxPoint& point)
    {
        // A press and a release at the same point, which together make one click on the tool under
        // it.
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
        {
            wxMouseEvent mouse(type);
            mouse.SetPosition(point);
            mouse.SetEventObject(&m_view->m_wndToolBar);
            m_view->m_wndToolBar.ProcessWindowEvent(mouse);
        }
    }

    wxFrame* m_window = nullptr;
    CDataBaseImport* m_view = nullptr;
    std::vector<int> m_clicked;
};
} // namespace

TEST_F(PaneViewToolBar, NarrowViewStacksTheButtonsInRowsAndCutsNoneOff)
{
    CPaneToolBar& bar = m_view->m_wndToolBar;
    SizeView(400, 300);
    // At 400 pixels all tools fit in one row, so the bar's height is one button plus a border
    // above and below.
    const int oneRow = bar.GetSize().y;
    EXPECT_EQ(oneRow, CPaneToolBar::BUTTON_SIZE + 2 * CPaneToolBar::BORDER);

    for (int width : {217, 90, 30})
    {
        SCOPED_TRACE(width);
        SizeView(width, 300);
        const wxSize size = bar.GetSize();
        EXPECT_EQ(size.x, width);
        for (std::size_t i = 0; i < bar.GetToolsCount(); ++i)
        {
            const wxRect rect = bar.GetToolRect(i);
            // A tool that reports an empty rectangle is skipped; every other one must lie inside
            // the bar.
            if (rect.IsEmpty())
                continue;
            // A shown tool is either a separator or a button, never stretched to fill a row.
            EXPECT_EQ(rect.width == CPaneToolBar::SEPARATOR_WIDTH || rect.width == CPaneToolBar::BUTTON_SIZE, true);
            EXPECT_TRUE(wxRect(size).Contains(rect)) << "tool " << i;
        }
        // The content window starts below the rows and takes the rest.
        EXPECT_EQ(m_view->m_pView->GetRect(), wxRect(0, size.y, width, 300 - size.y));
    }
    // The eight buttons one above the other at the narrowest width.
    EXPECT_EQ(bar.GetSize().y, 8 * CPaneToolBar::BUTTON_SIZE + 2 * CPaneToolBar::BORDER);
}

TEST_F(PaneViewToolBar, ClickOnAButtonSendsItsCommand)
{
    SizeView(90, 300);
    CPaneToolBar& bar = m_view->m_wndToolBar;
    // At 90 pixels the buttons wrap, so the last tool sits on a later row, below the first.
    const wxRect last = bar.GetToolRect(bar.GetToolsCount() - 1);
    ASSERT_FALSE(last.IsEmpty());
    EXPECT_GT(last.y, 0);
    EXPECT_EQ(bar.HitTest(last.GetPosition() + wxPoint(5, 5)), ID_IMPEXP_IMPORT);
    Click(last.GetPosition() + wxPoint(5, 5));
    Click(bar.GetToolRect(0).GetPosition() + wxPoint(5, 5));
    // Beside every button: nothing.
    Click(wxPoint(bar.GetSize().x - 1, bar.GetSize().y - 1));
    // The corner click hits no tool, so only the two tools' ids appear, in click order.
    EXPECT_EQ(m_clicked, (std::vector<int>{ID_IMPEXP_IMPORT, ID_IMPEXP_CHECK_ALL}));
}
