// Every dialog shows each of its controls whole: at least the size its text
// needs, inside the dialog, apart from the others.

#include "GuiTestSupport.h"
#include "LayoutExpectations.h"

#include "app/AboutDlg.h"
#include "app/DialogIsSave.h"
#include "app/DialogNewModel.h"
#include "app/DialogRepeat.h"
#include "app/ParameterDialogs.h"

#include <functional>
#include <memory>

namespace
{
// Pairs a trace label with a factory, so each dialog is built fresh inside the loop and freed at
// the end of its own iteration.
struct CDialogCase
{
    const char* name;
    std::function<std::unique_ptr<wxDialog>()> make;
};

std::unique_ptr<wxDialog> FunctionProperties()
{
    // SetFunction receives this object's address, so it is static to outlive both this function
    // and the dialog it returns.
    static CLibraryKeyData function;
    function.m_name = L"Power";
    function.m_data = L"41,42";
    auto dialog = std::make_unique<CDialogRepeat>(nullptr);
    dialog->m_dataFormat = L"HEX";
    dialog->SetFunction(&function);
    return dialog;
}
} // namespace

TEST(DialogLayout, EveryControlShowsWholeInsideItsDialog)
{
    const CDialogCase cases[] = {
        {"Function Properties", FunctionProperties},
        {"one parameter", [] { return std::unique_ptr<wxDialog>(CDialogParam::ForCount(nullptr, 1)); }},
        {"two parameters", [] { return std::unique_ptr<wxDialog>(CDialogParam::ForCount(nullptr, 2)); }},
        {"three parameters", [] { return std::unique_ptr<wxDialog>(CDialogParam::ForCount(nullptr, 3)); }},
        {"four parameters", [] { return std::unique_ptr<wxDialog>(CDialogParam::ForCount(nullptr, 4)); }},
        {"Create New Model", [] { return std::make_unique<CDialogNewModel>(nullptr); }},
        {"save prompt", [] { return std::make_unique<CDialogIsSave>(nullptr); }},
        {"About", [] { return std::make_unique<CAboutDlg>(nullptr); }},
    };
    for (const CDialogCase& dialogCase : cases)
    {
        SCOPED_TRACE(dialogCase.name);
        std::unique_ptr<wxDialog> dialog = dialogCase.make();
        ASSERT_NE(dialog, nullptr);
        // The dialog is shown and settled before anything is measured, so sizes and screen
        // positions come from the finished layout.
        dialog->Show();
        Settle();
        // The client area is taken in screen coordinates, so it can be compared directly with each
        // control's GetScreenRect.
        const wxRect client(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
        const std::vector<wxWindow*> controls = ShownControls(*dialog);
        for (std::size_t i = 0; i < controls.size(); ++i)
        {
            wxWindow& control = *controls[i];
            SCOPED_TRACE(Describe(control));
            const wxSize needed = NeededSize(control);
            EXPECT_GE(control.GetSize().x, needed.x);
            EXPECT_GE(control.GetSize().y, needed.y);
            const wxRect rect = control.GetScreenRect();
            EXPECT_TRUE(client.Contains(rect));
            // Each control is checked only against the controls before it, so every pair is tested
            // once: four controls give six checks.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(rect.Intersects(controls[j]->GetScreenRect())) << "overlaps " << Describe(*controls[j]);
        }
        // Hidden before the unique_ptr destroys it when the iteration ends.
        dialog->Hide();
    }
}
