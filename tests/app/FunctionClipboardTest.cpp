/*
 * Tests copying, pasting, cutting and deleting functions in a model's function list, on top of
 * FunctionListFixture's models, row clicks, tabs and column texts. Copy and Paste call the frame
 * directly, and Paste always uses the frame's own clipboard. Each helper calls Settle so the list
 * catches up before the checks. The cases cover a uniquely named copy pasted after the current
 * function only on its page, nothing to paste when the source is a placeholder or was cut or
 * renamed, a standard-named copy becoming a user function, and delete and undo.
 */
#include "FunctionListSupport.h"

#include "resources/ResourceIds.h"

#include <utility>

namespace
{
using Texts = std::vector<std::wstring>;

// The name and action ID of every defined function, in list order.
std::vector<std::pair<std::wstring, int>> Defined(const CSLibrary& model)
{
    // Undefined entries, the placeholders, are skipped, and list order is kept.
    std::vector<std::pair<std::wstring, int>> defined;
    for (std::size_t i = 0; i < model.m_functions.size(); ++i)
        if (model.m_functions.IsDefined(i))
            defined.emplace_back(model.m_functions.Name(i), model.m_functions.Id(i));
    return defined;
}
} // namespace

class FunctionClipboardTest : public FunctionListFixture
{
protected:
    // Clicking column 2 of the row makes that function current. The failure message narrows each
    // wide character to char.
    void SelectRow(const std::wstring& name)
    {
        const int row = RowOf(name);
        ASSERT_GE(row, 0) << std::string(name.begin(), name.end());
        ClickCell(row, 2);
    }

    void Copy()
    {
        m_frame->CopyToClipboard();
        Settle();
    }

    void Paste()
    {
        m_frame->PasteClipboard(m_frame->m_pClipboard.get());
        Settle();
    }

    void Undo()
    {
        m_frame->m_undoManager.Undo();
        Settle();
    }
};

TEST_F(FunctionClipboardTest, PasteInsertsAUniqueCopyAfterTheCurrentFunctionOnItsOwnPage)
{
    CSLibrary* model = AddModel(L"M", 1, 0, {Function(L"Power", 12, L"0C"), Function(L"Last", 0)});
    Select(model);
    SelectRow(L"Power");
    Copy();
    ASSERT_NE(m_frame->m_pClipboard, nullptr);
    EXPECT_EQ(m_frame->m_pClipboard->m_objectKind, OBJECT_FUNCTION);

    // Another page takes no function of the common page.
    ClickTab(1);
    // On the other tab, Paste adds nothing, so no undo record is made.
    Paste();
    EXPECT_EQ(UndoCount(), 0u);

    ClickTab(0);
    SelectRow(L"Power");
    const int power = model->FindFunctionIndex(L"Power");
    Paste();
    ASSERT_EQ(UndoCount(), 1u);
    // The first paste lands right after Power as Power_copy01 with the same data and m_orig 0. The
    // next one follows it as Power_copy02.
    EXPECT_EQ(model->FindFunctionIndex(L"Power_copy01"), power + 1);
    EXPECT_EQ(model->FindFunction(L"Power_copy01")->m_data, L"0C");
    EXPECT_EQ(model->FindFunction(L"Power_copy01")->m_orig, 0);
    Paste();
    EXPECT_EQ(model->FindFunctionIndex(L"Power_copy02"), power + 2);
    EXPECT_EQ(Column(2), (Texts{L"Last", L"Power", L"Power_copy01", L"Power_copy02"}));

    Undo();
    EXPECT_EQ(model->FindFunction(L"Power_copy02"), nullptr);
    m_frame->m_undoManager.Redo();
    Settle();
    // Redo puts the second copy back at the same index.
    EXPECT_EQ(model->FindFunctionIndex(L"Power_copy02"), power + 2);
}

TEST_F(FunctionClipboardTest, NothingToPasteAfterAPlaceholderCutOrRename)
{
    CSLibrary* model = AddModel(L"M", 0, 0, {Function(L"Keep", 0), Function(L"Gone", 0)});
    // Standard placeholders such as "POWER ON" are listed. Copying one leaves the clipboard empty.
    m_frame->m_bShowStandard = true;
    Select(model);

    SelectRow(L"POWER ON");
    Copy();
    EXPECT_EQ(m_frame->m_pClipboard, nullptr);

    // Cut: the copied function is no longer in its model.
    SelectRow(L"Gone");
    Copy();
    EXPECT_TRUE(m_list->DeleteSelectedFunction());
    Settle();
    EXPECT_EQ(model->FindFunction(L"Gone"), nullptr);
    SelectRow(L"Keep");
    Paste();
    // The only undo record is the delete; the paste added none.
    EXPECT_EQ(UndoCount(), 1u);

    // Renamed after the copy: nothing either.
    Copy();
    // Renaming straight in the model, outside the history, leaves the copied name with no function
    // to match.
    model->m_functions[static_cast<std::size_t>(model->FindFunctionIndex(L"Keep"))].m_name = L"Kept";
    Paste();
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(FunctionClipboardTest, OnlyADefinedFunctionIsPastedAndItReadsBackAsPasted)
{
    CSLibrary* a = AddModel(L"A", 0, 0, {Function(L"POWER ON", 1, L"01")});
    CSLibrary* b = AddModel(L"B", 0, 0, {Function(L"Power", 1, L"02")});

    // Into a model whose standard function has another name, the copy becomes a
    // user function; its standard name would make it that function again on reading.
    Select(a);
    SelectRow(L"POWER ON");
    Copy();
    Select(b);
    SelectRow(L"Power");
    Paste();
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(Defined(*b), (std::vector<std::pair<std::wstring, int>>{{L"Power", 1}, {L"POWER ON_copy01", 0}}));
    // Read back through Clone, the copy comes before Power but keeps id 0, so it stays a user
    // function.
    EXPECT_EQ(Defined(*b->Clone()), (std::vector<std::pair<std::wstring, int>>{{L"POWER ON_copy01", 0}, {L"Power", 1}}));

    // Cut: the function's placeholder takes its name, and there is nothing to paste.
    Select(a);
    SelectRow(L"POWER ON");
    m_frame->SendCommand(ID_ITEM_CUT);
    Settle();
    ASSERT_EQ(UndoCount(), 2u);
    // The cut leaves an undefined placeholder under the name "POWER ON".
    ASSERT_EQ(a->FindFunction(L"POWER ON")->m_defined, 0);
    // The save point lets the final check show that neither paste changed anything.
    m_frame->m_undoManager.SetSavePoint();
    const std::size_t aSize = a->m_functions.size();
    m_frame->SendCommand(ID_ITEM_PASTE);
    Settle();
    EXPECT_EQ(a->m_functions.size(), aSize);
    EXPECT_EQ(a->FindFunction(L"POWER ON_copy01"), nullptr);

    Select(b);
    SelectRow(L"Power");
    const std::size_t bSize = b->m_functions.size();
    m_frame->SendCommand(ID_ITEM_PASTE);
    Settle();
    EXPECT_EQ(b->m_functions.size(), bSize);
    EXPECT_EQ(b->FindFunction(L"POWER ON"), nullptr);
    EXPECT_EQ(UndoCount(), 2u);
    EXPECT_FALSE(m_frame->m_undoManager.IsModified());
}

TEST_F(FunctionClipboardTest, DeleteTakesTheCurrentFunctionOfThePageOnViewAndUndoPutsItBack)
{
    CLibraryKeyData on = Function(L"On", 1, L"01,02");
    on.m_description = L"power";
    CSLibrary* model = AddModel(L"M", 1, 0, {Function(L"A", 0), on, Function(L"B", 0)});
    Select(model);
    SelectRow(L"On");
    const int place = model->FindFunctionIndex(L"On");

    // Right after a tab change there is no current function.
    ClickTab(1);
    // No row is current right after a tab change, so the delete is refused.
    EXPECT_FALSE(m_list->DeleteSelectedFunction());
    ClickTab(0);

    SelectRow(L"On");
    EXPECT_TRUE(m_list->DeleteSelectedFunction());
    Settle();
    EXPECT_EQ(model->FindFunction(L"On"), nullptr);
    // The deleted function's entry stays as an undefined placeholder with id 1.
    EXPECT_EQ(model->FindFunctionById(1)->m_defined, 0);
    EXPECT_EQ(Column(2), (Texts{L"A", L"B"}));

    Undo();
    ASSERT_NE(model->FindFunction(L"On"), nullptr);
    // Undo restores the function at its old index with its description and id.
    EXPECT_EQ(model->FindFunctionIndex(L"On"), place);
    EXPECT_EQ(model->FindFunction(L"On")->m_description, L"power");
    EXPECT_EQ(model->FindFunction(L"On")->m_id, 1);
    EXPECT_EQ(Column(2), (Texts{L"A", L"B", L"On"}));
}
