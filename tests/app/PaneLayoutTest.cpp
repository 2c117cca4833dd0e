// The Device Properties pane at the window sizes users have: every control
// shows whole and can be scrolled and focused into view, and a real click
// reaches Test Function; at full HD nothing needs scrolling.

#include "LayoutExpectations.h"
#include "PaneTestSupport.h"

#include "../support/FunctionModels.h"

#include "library/SLibraryManager.h"

#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <atomic>
#include <thread>

namespace
{
// The pane's controls: they lie on one panel with Test Function.
std::vector<wxWindow*> PaneControls(CLibraryDialog& pane)
{
    return ShownControls(*pane.FindWindow(CLibraryDialog::IDC_TEST_FUNCTION)->GetParent());
}

class PaneLayout : public PaneFixture
{
protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        if (!HasFatalFailure())
            ChooseModel();
    }

    // Closes the window and starts again, for the first time, in a window of size.
    void FirstStartAgain(const wxSize& size)
    {
        CloseMainFrame(m_frame);
        std::filesystem::remove(m_folder.File("VantorelLayout.xml"));
        m_folder.Write("Vantorel.ini", wxString::Format("[Window]\r\nleft=0\r\nright=%d\r\ntop=0\r\nbottom=%d\r\n",
                                                        size.x, size.y)
                                           .ToStdString());
        PaneFixture::SetUp();
        if (!HasFatalFailure())
            ChooseModel();
    }

    void ChooseModel()
    {
        m_frame->m_pLibrary = new CSLibraryManager;
        CSLibrary* model = m_frame->m_pLibrary->CreateModel(L"Acme", L"Projector", L"P1");
        model->m_dataFormat = L"HEX";
        FillModel(*model, 0, 0, {Function(L"Power", 0, L"41,42")});
        model->m_port = m_server.Port();
        model->m_delay = 0;
        model->m_currentFunction = L"Power";
        Select(model);
    }

    // Sizes the window as the user would and waits until the pane follows;
    // a size below the window's minimum gives the minimum.
    void SizeFrame(const wxSize& size)
    {
        m_frame->SetSize(size);
        wxSize expected = size;
        expected.IncTo(m_frame->GetMinSize());
        EXPECT_TRUE(WaitFor([&] { return m_frame->GetSize() == expected; }));
        Settle();
    }

    wxRect View() const { return VisibleArea(*m_pane); }

    // Scrolls the pane as its scroll bars do until control lies in its view, as
    // far as the scroll range allows; the control's rectangle on the screen.
    wxRect BringIntoView(wxWindow& control)
    {
        auto* scrolled = dynamic_cast<wxScrollHelper*>(m_pane);
        if (scrolled == nullptr)
            return control.GetScreenRect();
        int rateX = 0;
        int rateY = 0;
        scrolled->GetScrollPixelsPerUnit(&rateX, &rateY);
        // Where the control lies in the pane's whole content.
        const wxRect logical(scrolled->CalcUnscrolledPosition(m_pane->ScreenToClient(control.GetScreenPosition())),
                             control.GetSize());
        const wxSize view = m_pane->GetClientSize();
        // The first position that shows the far edge, unless that hides the near one.
        const auto units = [](int nearEdge, int length, int viewLength, int rate) {
            if (rate <= 0)
                return 0;
            const int farEdge = nearEdge + length;
            const int first = farEdge > viewLength ? (farEdge - viewLength + rate - 1) / rate : 0;
            return std::min(first, nearEdge / rate);
        };
        scrolled->Scroll(units(logical.x, logical.width, view.x, rateX), units(logical.y, logical.height, view.y, rateY));
        Settle();
        return control.GetScreenRect();
    }

    // A real click at the centre of window, through the display server.
    static void ClickOnScreen(wxWindow& window)
    {
        wxUIActionSimulator mouse;
        mouse.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
        Settle();
        mouse.MouseClick();
    }

    bool Scrolls(int orientation) const
    {
        return m_pane->GetScrollRange(orientation) > m_pane->GetScrollThumb(orientation);
    }
};
} // namespace

TEST_F(PaneLayout, EveryControlShowsWholeAndTestFunctionTakesARealClickAtEverySize)
{
    for (const wxSize size : {wxSize(1200, 800), wxSize(1366, 768), wxSize(1920, 1080), wxSize(1, 1)})
    {
        SCOPED_TRACE(wxString::Format(wxT("window %dx%d"), size.x, size.y).utf8_str().data());
        SizeFrame(size);
        const wxRect view = View();
        ASSERT_FALSE(view.IsEmpty());
        for (wxWindow* control : PaneControls(*m_pane))
        {
            SCOPED_TRACE(Describe(*control));
            const wxSize needed = NeededSize(*control);
            EXPECT_GE(control->GetSize().x, needed.x);
            EXPECT_GE(control->GetSize().y, needed.y);
            EXPECT_TRUE(view.Contains(BringIntoView(*control))) << "view " << view.width << "x" << view.height;
        }
        // A control that takes the focus comes into view of itself, from
        // either end of the pane.
        for (const bool fromTop : {true, false})
            for (wxWindow* control : PaneControls(*m_pane))
            {
                if (!control->AcceptsFocus() || !control->IsEnabled())
                    continue;
                m_pane->Scroll(fromTop ? 0 : m_pane->GetScrollRange(wxHORIZONTAL),
                               fromTop ? 0 : m_pane->GetScrollRange(wxVERTICAL));
                control->SetFocus();
                // A focus from outside the pane arrives through the display server.
                WaitFor([&] { return view.Contains(control->GetScreenRect()); }, std::chrono::seconds(2));
                EXPECT_TRUE(view.Contains(control->GetScreenRect())) << Describe(*control) << " by focus";
            }
        // The address control shows each of its four numbers whole.
        for (wxTextCtrl& field : m_pane->m_wndIpAddress.m_fields)
        {
            EXPECT_GE(field.GetSize().x, field.GetSizeFromTextSize(field.GetTextExtent(wxT("255"))).x);
            EXPECT_TRUE(wxRect(m_pane->m_wndIpAddress.GetClientSize()).Contains(field.GetRect()));
        }

        wxWindow* test = m_pane->FindWindow(CLibraryDialog::IDC_TEST_FUNCTION);
        ASSERT_NE(test, nullptr);
        ASSERT_TRUE(view.Contains(BringIntoView(*test)));
        std::vector<unsigned char> received;
        std::atomic<bool> done{false};
        m_device = std::thread([&] {
            if (m_server.Accept())
                received = m_server.Receive(2);
            done = true;
        });
        ClickOnScreen(*test);
        EXPECT_TRUE(WaitFor([&] { return done.load(); }));
        m_device.join();
        EXPECT_EQ(received, (std::vector<unsigned char>{0x41, 0x42}));
    }
}

TEST_F(PaneLayout, AtFullHdTheWholePaneIsOnViewWithoutScrolling)
{
    FirstStartAgain(wxSize(1920, 1080));
    ASSERT_EQ(m_frame->GetSize(), wxSize(1920, 1080));
    EXPECT_FALSE(Scrolls(wxHORIZONTAL));
    EXPECT_FALSE(Scrolls(wxVERTICAL));
    for (wxWindow* control : PaneControls(*m_pane))
        EXPECT_TRUE(View().Contains(control->GetScreenRect())) << Describe(*control);
    // Where they fit, the model's options take one row.
    const auto middle = [this](int id) {
        const wxRect rect = m_pane->FindWindow(id)->GetScreenRect();
        return rect.y + rect.height / 2;
    };
    EXPECT_NEAR(middle(CLibraryDialog::IDC_COPY_OUTPUT), middle(CLibraryDialog::IDC_TERMINATE_WITH), 2);
    EXPECT_NEAR(middle(CLibraryDialog::IDC_COPY_OUTPUT), middle(CLibraryDialog::IDC_FORMAT_DEC), 2);
}
