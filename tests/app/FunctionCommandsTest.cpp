/*
 * Drives the function pane's command buttons and checks the model, the undo history and the shown
 * list afterwards. Each test builds a model with AddModel, selects it, picks a row, and presses a
 * button by its control id. It then compares function names, ids, data and UndoCount, and several
 * tests finish by undoing and checking that the model comes back.
 */
#include "FunctionListSupport.h"
#include "ModalExpectations.h"
#include "../support/FunctionRecords.h"

#include "app/LibraryDialog.h"

#include <wx/textctrl.h>

namespace
{
using Texts = std::vector<std::wstring>;

// Flattens every function that AllFunctions yields into (name, data) pairs, in that order, so a
// whole model before and after an undo compares with one equality.
std::vector<std::pair<std::wstring, std::wstring>> NamesAndData(const CSLibrary& model)
{
    std::vector<std::pair<std::wstring, std::wstring>> functions;
    for (const CLibraryKeyData& f : AllFunctions(model.m_functions))
        functions.emplace_back(f.m_name, f.m_data);
    return functions;
}
} // namespace

class FunctionCommandsTest : public FunctionListFixture
{
protected:
    CLibraryDialog& Pane() { return m_frame->LibraryDialog(); }

    // A click on one of the pane's buttons.
    void Press(int id)
    {
        // FindWindow finds the button among the pane's children. ASSERT_NE returns only from this
        // helper, and the streamed id names the missing button in the failure.
        wxWindow* button = Pane().FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        ClickControl(*button, wxEVT_BUTTON);
        // The click's handlers post further events, so the test checks the model only after they
        // have run.
        Settle();
    }

    void SelectRow(const std::wstring& name)
    {
        // A row that is not shown gives a negative index. The narrow copy of the name just labels
        // the failure and assumes plain ASCII names.
        const int row = RowOf(name);
        ASSERT_GE(row, 0) << std::string(name.begin(), name.end());
        // Column 2 is the name column, so clicking it makes the row the current function without
        // opening an editor.
        ClickCell(row, 2);
    }
};

TEST_F(FunctionCommandsTest, AddFunctionInsertsNewAfterTheSelectedOneWithTheCustomIdOfThePage)
{
    CSLibrary* model = AddModel(L"M", 3, 0, {Function(L"A", 0), Function(L"B", 0)});
    Select(model);
    SelectRow(L"A");
    // The index of A before the add is the reference: the new function must land directly after
    // the selected one, at a + 1.
    const int a = model->FindFunctionIndex(L"A");
    Press(CLibraryDialog::IDC_ADD_FUNCTION);
    ASSERT_NE(model->FindFunction(L"New"), nullptr);
    EXPECT_EQ(model->FindFunctionIndex(L"New"), a + 1);
    EXPECT_EQ(model->FindFunction(L"New")->m_id, 0);
    EXPECT_EQ(model->FindFunction(L"New")->m_defined, 1);
    EXPECT_EQ(Current(model), L"New");
    // New is now current and its name is taken, so the second add lands at a + 2 and gets the
    // _copy01 suffix.
    Press(CLibraryDialog::IDC_ADD_FUNCTION);
    EXPECT_EQ(model->FindFunctionIndex(L"New_copy01"), a + 2);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_FUNCTION);
    EXPECT_EQ(Pane().m_bChangingModel, 0);
    EXPECT_EQ(UndoCount(), 2u);

    // Page 3's custom ID is 3000, following the same rule that gives 2000 on page 2. The page
    // lists only functions in its range, so the column holds just the new one.
    ClickTab(3);
    Press(CLibraryDialog::IDC_ADD_FUNCTION);
    ASSERT_NE(model->FindFunction(L"New_copy02"), nullptr);
    EXPECT_EQ(model->FindFunction(L"New_copy02")->m_id, 3000);
    EXPECT_EQ(Column(2), Texts{L"New_copy02"});

    // Only the last add is undone. New and New_copy01 stay.
    m_frame->m_undoManager.Undo();
    Settle();
    EXPECT_EQ(model->FindFunction(L"New_copy02"), nullptr);
}

TEST_F(FunctionCommandsTest, EditFunctionNeedsTheListFocusAndRecordsTheDialogsChange)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0, L"41")});
    model->m_dataFormat = L"HEX";
    Select(model);
    SelectRow(L"A");

    // The Library Explorer has the focus: no dialog.
    m_frame->SetFocusContext(OBJECT_MODEL);
    bool shown = false;
    // Optional lets the expectation pass when no dialog appears at all. The flag proves the
    // callback never ran.
    wxTEST_DIALOG(Press(CLibraryDialog::IDC_EDIT_FUNCTION), ExpectRepeatDialog([&shown](CDialogRepeat&) {
                                                shown = true;
                                                return wxID_CANCEL;
                                            }).Optional());
    EXPECT_FALSE(shown);

    m_frame->SetFocusContext(OBJECT_FUNCTION);
    // The dialog opens on the stored data "41", with the hex box checked because the model's data
    // format is HEX.
    wxTEST_DIALOG(Press(CLibraryDialog::IDC_EDIT_FUNCTION), ExpectRepeatDialog([](CDialogRepeat& d) {
                      EXPECT_EQ(d.m_wndData.GetValue(), wxT("41"));
                      EXPECT_TRUE(d.m_wndHex.GetValue());
                      d.m_wndData.SetValue(wxT("42,43"));
                      return PressOK(d);
                  }));
    EXPECT_EQ(model->FindFunction(L"A")->m_data, L"42,43");
    EXPECT_EQ(UndoCount(), 1u);
    m_frame->m_undoManager.Undo();
    Settle();
    EXPECT_EQ(model->FindFunction(L"A")->m_data, L"41");
}

TEST_F(FunctionCommandsTest, CopyOutputReplacesThePageOnViewAndUndoRestoresTheModel)
{
    CSLibrary* model = AddModel(L"M", 2, 1,
                                {Function(L"POWER ON", 1, L"01"), Function(L"Macro", 0, L"02"),
                                 Function(L"Old <2>", 2000, L"03")});
    Select(model);
    const auto before = NamesAndData(*model);

    // On "Common/All" nothing happens.
    Pane().m_copyOutput = 0;
    Press(CLibraryDialog::IDC_COPY_OUTPUT);
    EXPECT_EQ(UndoCount(), 0u);

    // On page 2, POWER ON (ID 1) is copied as ID 2001 with its data. Macro (ID 0) is not copied.
    // The page's old function at 2000 is removed, so the copy replaces the page rather than adding
    // to it.
    ClickTab(2);
    Press(CLibraryDialog::IDC_COPY_OUTPUT);
    ASSERT_EQ(UndoCount(), 1u);
    ASSERT_NE(model->FindFunction(L"POWER ON <2>"), nullptr);
    EXPECT_EQ(model->FindFunction(L"POWER ON <2>")->m_id, 2001);
    EXPECT_EQ(model->FindFunction(L"POWER ON <2>")->m_data, L"01");
    EXPECT_EQ(model->FindFunction(L"Macro <2>"), nullptr);
    EXPECT_EQ(model->FindFunction(L"Old <2>"), nullptr);
    EXPECT_EQ(Column(2), Texts{L"POWER ON <2>"});
    EXPECT_EQ(Pane().m_bChangingModel, 0);

    // One undo brings back every name and its data, including Old <2>.
    m_frame->m_undoManager.Undo();
    Settle();
    EXPECT_EQ(NamesAndData(*model), before);

    // A source beyond the outputs becomes 1 and copies nothing; the page itself is no source.
    Pane().m_copyOutput = 5;
    Press(CLibraryDialog::IDC_COPY_OUTPUT);
    EXPECT_EQ(Pane().m_copyOutput, 1);
    EXPECT_EQ(static_cast<wxTextCtrl*>(Pane().FindWindow(CLibraryDialog::IDC_COPY_OUTPUT_SOURCE))->GetValue(), wxT("1"));
    // Page 2 is the page on view, so copying from output 2 makes no record.
    Pane().m_copyOutput = 2;
    Press(CLibraryDialog::IDC_COPY_OUTPUT);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(FunctionCommandsTest, DeleteAndDuplicateRunTheFramesCommandsOnTheList)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"A", 0), Function(L"B", 0)});
    Select(model);
    SelectRow(L"A");

    // Without the list's focus nothing happens.
    m_frame->SetFocusContext(OBJECT_MODEL);
    // Both presses are ignored while the Library Explorer holds the focus.
    Press(CLibraryDialog::IDC_DUPLICATE_FUNCTION);
    Press(CLibraryDialog::IDC_DELETE_FUNCTION);
    EXPECT_EQ(UndoCount(), 0u);

    m_frame->SetFocusContext(OBJECT_FUNCTION);
    Press(CLibraryDialog::IDC_DUPLICATE_FUNCTION);
    ASSERT_NE(model->FindFunction(L"A_copy01"), nullptr);
    EXPECT_EQ(model->FindFunctionIndex(L"A_copy01"), model->FindFunctionIndex(L"A") + 1);
    // The clipboard holds the duplicated function: Paste gives another copy.
    m_frame->PasteClipboard(m_frame->m_pClipboard.get());
    Settle();
    EXPECT_NE(model->FindFunction(L"A_copy02"), nullptr);

    SelectRow(L"B");
    Press(CLibraryDialog::IDC_DELETE_FUNCTION);
    EXPECT_EQ(model->FindFunction(L"B"), nullptr);
    // Three records: the duplicate, the paste and the delete.
    EXPECT_EQ(UndoCount(), 3u);
}
