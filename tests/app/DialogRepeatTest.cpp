/*
 * Tests CDialogRepeat, the Function Properties editor of a CLibraryKeyData. RunDialog sets the
 * data format, binds the function with SetFunction and runs the dialog modally with an act
 * callback that reads and edits the controls and returns an answer. It then reports ShowModal's
 * result and m_bChanged. The cases cover the repeat-mode radios, conversion of the typed data
 * between ASCII, HEX and DEC, refused fields, and stored values that are kept when their fields
 * are left alone. Each case then checks what reached the function.
 */
#include "GuiTestSupport.h"

#include "ModalExpectations.h"

namespace
{
// SetValue alone sends no event, so the click event is sent as well and the dialog's radio handler
// runs as it would for a user click.
void ClickRadio(wxRadioButton& radio)
{
    radio.SetValue(true);
    ClickControl(radio, wxEVT_RADIOBUTTON);
}

// Flips the box and then sends the event, as a user click would, so each call toggles the box from
// its current state.
void ClickCheck(wxCheckBox& box)
{
    box.SetValue(!box.GetValue());
    ClickControl(box, wxEVT_CHECKBOX);
}

// result is ShowModal's return value; changed is the dialog's m_bChanged copied after the run.
struct CRun
{
    int result = 0;
    int changed = 0;
};

// The format is set and the function bound before ShowModal, so the dialog opens showing that
// function in that format.
CRun RunDialog(CLibraryKeyData& function, const std::wstring& format, const std::function<int(CDialogRepeat&)>& act)
{
    CDialogRepeat dialog(nullptr);
    dialog.m_dataFormat = format;
    dialog.SetFunction(&function);
    CRun run;
    wxTEST_DIALOG(run.result = dialog.ShowModal(), ExpectRepeatDialog(act));
    run.changed = dialog.m_bChanged;
    return run;
}

// In HEX these tokens are the bytes the later test types as "PWR\r" in ASCII, and they read
// 80,87,82,13 in DEC.
CLibraryKeyData Sample()
{
    CLibraryKeyData f;
    f.m_name = L"Power";
    f.m_data = L"50,57,52,0D";
    f.m_defined = 1;
    return f;
}
} // namespace

TEST(DialogRepeat, OkWithoutChangesReportsNoChange)
{
    CLibraryKeyData f = Sample();
    // Repeat -1 opens with the no-repeat radio on and the repeat field at "1". 0.1 + 0.2 is not
    // exactly 0.3, and comparing it unchanged afterwards proves that an OK without edits leaves
    // the delay exactly as stored.
    f.m_repeat = -1;
    f.m_delay = 0.1 + 0.2;
    f.m_data = L"%c,01,02,";
    const CRun run = RunDialog(f, L"ASCII", [](CDialogRepeat& d) {
        EXPECT_TRUE(d.m_wndNoRepeat.GetValue());
        EXPECT_EQ(d.m_wndRepeat.GetValue(), wxT("1"));
        EXPECT_TRUE(d.m_wndRepeat.IsEditable());
        EXPECT_TRUE(d.m_wndAscii.GetValue());
        EXPECT_FALSE(d.m_wndHex.GetValue());
        EXPECT_EQ(d.m_wndData.GetValue(), wxT("@c\\x01\\x02"));
        EXPECT_EQ(d.m_wndParamCount.GetCount(), 5u);
        return PressOK(d);
    });
    EXPECT_EQ(run.result, wxID_OK);
    EXPECT_EQ(run.changed, 0);
    EXPECT_EQ(f.m_repeat, -1);
    EXPECT_EQ(f.m_delay, 0.1 + 0.2);
    EXPECT_EQ(f.m_data, L"%c,01,02,");
}

TEST(DialogRepeat, RepeatModesFollowTheRadios)
{
    CLibraryKeyData f = Sample();
    // Repeat 4 opens in repeat mode with both count fields read-only. Switching to default makes
    // the repeat field editable and resets it to "1", and OK then stores 0.
    f.m_repeat = 4;
    CRun run = RunDialog(f, L"HEX", [](CDialogRepeat& d) {
        EXPECT_TRUE(d.m_wndRepeatMode.GetValue());
        EXPECT_EQ(d.m_wndRepeat.GetValue(), wxT("4"));
        EXPECT_FALSE(d.m_wndRepeat.IsEditable());
        EXPECT_FALSE(d.m_wndMinRepeat.IsEditable());
        ClickRadio(d.m_wndDefault);
        EXPECT_TRUE(d.m_wndRepeat.IsEditable());
        EXPECT_EQ(d.m_wndRepeat.GetValue(), wxT("1"));
        return PressOK(d);
    });
    EXPECT_EQ(run.changed, 1);
    EXPECT_EQ(f.m_repeat, 0);

    // This second run reuses f, which now holds 0, so it opens on default. The counts are typed
    // before switching to repeat mode; they survive the switch and are stored as 5 and 3.
    run = RunDialog(f, L"HEX", [](CDialogRepeat& d) {
        EXPECT_TRUE(d.m_wndDefault.GetValue());
        d.m_wndRepeat.SetValue(wxT("5"));
        d.m_wndMinRepeat.SetValue(wxT("3"));
        ClickRadio(d.m_wndRepeatMode);
        EXPECT_EQ(d.m_wndRepeat.GetValue(), wxT("5"));
        EXPECT_FALSE(d.m_wndRepeat.IsEditable());
        return PressOK(d);
    });
    EXPECT_EQ(run.changed, 1);
    EXPECT_EQ(f.m_repeat, 5);
    EXPECT_EQ(f.m_minRepeat, 3);
}

TEST(DialogRepeat, FormatBoxesConvertTheTypedDataOnly)
{
    CLibraryKeyData f = Sample();
    // The typed text is converted on each box click. The data are stored as HEX even though the
    // dialog is left showing DEC.
    f.m_data.clear();
    const CRun run = RunDialog(f, L"ASCII", [](CDialogRepeat& d) {
        d.m_wndData.SetValue(wxT("PWR\\r"));
        ClickCheck(d.m_wndHex);
        EXPECT_EQ(d.m_wndData.GetValue(), wxT("50,57,52,0D"));
        EXPECT_TRUE(d.m_wndHex.GetValue());
        EXPECT_FALSE(d.m_wndAscii.GetValue());
        ClickCheck(d.m_wndDec);
        EXPECT_EQ(d.m_wndData.GetValue(), wxT("80,87,82,13"));
        EXPECT_TRUE(d.m_wndDec.GetValue());
        EXPECT_FALSE(d.m_wndHex.GetValue());
        EXPECT_EQ(d.m_dataFormat, L"DEC");
        return PressOK(d);
    });
    EXPECT_EQ(run.changed, 1);
    EXPECT_EQ(f.m_data, L"50,57,52,0D");

    // A text that cannot be read is reported and the stored data are shown instead.
    CLibraryKeyData stored = Sample();
    // The inner wxTEST_DIALOG catches the error box raised by the click. After the error, the
    // field shows the stored data in DEC.
    RunDialog(stored, L"ASCII", [](CDialogRepeat& d) {
        wxTEST_DIALOG(
            {
                d.m_wndData.SetValue(wxT("\\q"));
                ClickCheck(d.m_wndDec);
            },
            ExpectMessage(wxT("Function Data has Wrong Format!")));
        EXPECT_EQ(d.m_wndData.GetValue(), wxT("80,87,82,13"));
        return wxID_CANCEL;
    });
}

TEST(DialogRepeat, StoredDataWithATrailingCommaEqualTheSameTokens)
{
    CLibraryKeyData f = Sample();
    // The stored trailing comma and the typed text give the same tokens, so OK reports no change.
    f.m_data = L"01,02,";
    const CRun run = RunDialog(f, L"HEX", [](CDialogRepeat& d) {
        d.m_wndData.SetValue(wxT("01,02"));
        return PressOK(d);
    });
    EXPECT_EQ(run.changed, 0);
}

TEST(DialogRepeat, RefusedFieldsKeepTheDialogOpen)
{
    struct Case
    {
        const char* what;
        std::function<void(CDialogRepeat&)> type;
        const wxChar* message;
    };
    // Each case spoils one field. A name made only of a space, a tab and a quote counts as blank.
    const Case cases[] = {
        {"data", [](CDialogRepeat& d) { d.m_wndData.ChangeValue(wxT("0G")); }, wxT("Function Data has Wrong Format!")},
        {"blank name", [](CDialogRepeat& d) { d.m_wndName.ChangeValue(wxT(" \t\"")); },
         wxT("Function Name can not be Empty!")},
        {"repeat", [](CDialogRepeat& d) { d.m_wndRepeat.ChangeValue(wxT("x")); }, wxT("Please enter an integer.")},
        {"delay", [](CDialogRepeat& d) { d.m_wndDelay.ChangeValue(wxT("0.5s")); }, wxT("Please enter a number.")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLibraryKeyData f = Sample();
        f.m_data = L"41";
        const CRun run = RunDialog(f, L"HEX", [&c](CDialogRepeat& d) {
            c.type(d);
            int result = 0;
            // The error box is answered while the dialog stays open. The run ends with
            // wxID_CANCEL, and the function's data and name stay untouched.
            wxTEST_DIALOG(result = PressOK(d), ExpectMessage(c.message));
            return result;
        });
        EXPECT_EQ(run.result, wxID_CANCEL);
        EXPECT_EQ(f.m_data, L"41");
        EXPECT_EQ(f.m_name, L"Power");
    }
}

TEST(DialogRepeat, EveryFieldReachesTheFunction)
{
    CLibraryKeyData f = Sample();
    // In DEC, "1,%d,255" is stored as HEX "01,%d,FF" with the placeholder kept. The name keeps its
    // leading spaces, selection 2 gives m_paramCount 2, and the no-repeat radio gives -1.
    const CRun run = RunDialog(f, L"DEC", [](CDialogRepeat& d) {
        d.m_wndName.ChangeValue(wxT("  Power 2"));
        d.m_wndData.SetValue(wxT("1,%d,255"));
        d.m_wndDelay.ChangeValue(wxT("0.25"));
        d.m_wndParamCount.SetSelection(2);
        ClickRadio(d.m_wndNoRepeat);
        d.m_wndMinRepeat.ChangeValue(wxT("7"));
        return PressOK(d);
    });
    EXPECT_EQ(run.result, wxID_OK);
    EXPECT_EQ(run.changed, 1);
    EXPECT_EQ(f.m_name, L"  Power 2");
    EXPECT_EQ(f.m_data, L"01,%d,FF");
    EXPECT_EQ(f.m_delay, 0.25);
    EXPECT_EQ(f.m_paramCount, 2);
    EXPECT_EQ(f.m_repeat, -1);
    EXPECT_EQ(f.m_minRepeat, 7);
}

TEST(DialogRepeat, ValuesReadFromAFileStayAsReadWhenTheirFieldsAreLeftAlone)
{
    // Outside what may be typed, but the function holds them: other edits go through.
    CLibraryKeyData f = Sample();
    // The function is seeded with 1e300 and -4, which the dialog shows as "1e+300" and "-4". Only
    // the name is edited, and both values come back bit for bit.
    f.m_delay = 1e300;
    f.m_minRepeat = -4;
    const CRun run = RunDialog(f, L"HEX", [](CDialogRepeat& d) {
        EXPECT_EQ(d.m_wndDelay.GetValue(), wxT("1e+300"));
        EXPECT_EQ(d.m_wndMinRepeat.GetValue(), wxT("-4"));
        d.m_wndName.ChangeValue(wxT("Renamed"));
        return PressOK(d);
    });
    EXPECT_EQ(run.result, wxID_OK);
    EXPECT_EQ(f.m_name, L"Renamed");
    EXPECT_EQ(f.m_delay, 1e300);
    EXPECT_EQ(f.m_minRepeat, -4);
}
