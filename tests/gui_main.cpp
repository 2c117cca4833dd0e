// Entry point of the GUI tests: starts wx once for the whole run, turns every
// wx assert into a test failure, and skips wx start-up when only listing tests.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <cstring>
#include <string>

namespace
{
class CTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}
// Called after any wxTEST_DIALOG expectation had its turn: a modal dialog that no
// test expected fails the test and is cancelled instead of waiting for a click.
class CUnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_str().data() << "\"";
        return wxID_CANCEL;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(CTestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();

    wxSetAssertHandler(FailOnAssert);
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "wxWidgets could not start: is DISPLAY set?\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    CUnexpectedDialogHook unexpectedDialogs;
    unexpectedDialogs.Register();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
