/*
 * Tests the row and header logic of the function list. BuildPageRows picks and orders one page's
 * function indices from a CSLibrary filled by FillModel, and RowNames maps those indices back to
 * names. NextSortState and the two header image calls turn a sort state and a clicked column into
 * the next state and the header images. The text helpers format cell values and filter typed
 * names.
 */
#include "library/FunctionListRows.h"
#include "library/SLibrary.h"

#include "../support/FunctionModels.h"

#include <gtest/gtest.h>

namespace
{
std::vector<std::wstring> RowNames(const CSLibrary& model, int page, int sortState, bool showStandard)
{
    std::vector<std::wstring> names;
    for (int i : BuildPageRows(model, page, sortState, showStandard))
        names.push_back(model.m_functions[static_cast<std::size_t>(i)].m_name);
    return names;
}

using Names = std::vector<std::wstring>;
} // namespace

TEST(FunctionListRows, EqualNamesKeepModelOrderAscendingAndReverseItDescending)
{
    CSLibrary model;
    FillModel(model, 0, 2, {Function(L"power", 0), Function(L"b", 0), Function(L"POWER", 0), Function(L"A", 0)});
    // Name order ignores case: "power" and "POWER" compare equal, so ascending keeps their model
    // order and descending reverses it.
    EXPECT_EQ(RowNames(model, 0, SORT_NAME_ASCENDING, false), (Names{L"A", L"b", L"power", L"POWER"}));
    EXPECT_EQ(RowNames(model, 0, SORT_NAME_DESCENDING, false), (Names{L"POWER", L"power", L"b", L"A"}));
}

TEST(FunctionListRows, PlaceholdersAppearOnlyWithShowStandardInIdOrderBeforeTheRest)
{
    CSLibrary model;
    FillModel(model, 1, 2, {Function(L"Zoom", 0), Function(L"On", 1), Function(L"Out1", 1101)});
    // Without showStandard only the model's own page 0 functions are listed, in name order.
    EXPECT_EQ(RowNames(model, 0, SORT_NAME_ASCENDING, false), (Names{L"On", L"Zoom"}));

    const Names shown = RowNames(model, 0, SORT_NAME_ASCENDING, true);
    // 100 standard rows, 2 input rows and the custom "Zoom"; the model's "On" comes first, before
    // the placeholder "POWER OFF".
    ASSERT_EQ(shown.size(), 100u + 2u + 1u);
    EXPECT_EQ(shown[0], L"On");
    EXPECT_EQ(shown[1], L"POWER OFF");
    EXPECT_EQ(shown[99], L"SOURCE");
    EXPECT_EQ(shown[100], L"INPUT 1");
    EXPECT_EQ(shown[101], L"INPUT 2");
    EXPECT_EQ(shown[102], L"Zoom");

    // Page 1: its 25 output functions and 2 inputs, then its custom ones.
    const Names output = RowNames(model, 1, SORT_ID_DESCENDING, true);
    // Page 1 placeholders carry the suffix " <1>"; in descending ID order "INPUT 2 <1>" comes
    // first and "POWER ON <1>" last.
    ASSERT_EQ(output.size(), 27u);
    EXPECT_EQ(output.front(), L"INPUT 2 <1>");
    EXPECT_EQ(output[1], L"Out1");
    EXPECT_EQ(output.back(), L"POWER ON <1>");
}

TEST(FunctionListRows, IdOrderListsOrderedIdsFirstThenTheRestByName)
{
    CSLibrary model;
    FillModel(model, 1, 16,
              {Function(L"zeta", 1400), Function(L"On", 1001), Function(L"alpha", 1000), Function(L"In3", 1103)});
    // Ascending, On (1001) and In3 (1103) are ordered by ID, while alpha (1000) and zeta (1400)
    // follow by name; descending reverses only the ID-ordered part.
    EXPECT_EQ(RowNames(model, 1, SORT_ID_ASCENDING, false), (Names{L"On", L"In3", L"alpha", L"zeta"}));
    EXPECT_EQ(RowNames(model, 1, SORT_ID_DESCENDING, false), (Names{L"In3", L"On", L"alpha", L"zeta"}));
    // Name order leaves the IDs out of it; other pages list nothing of page 1.
    EXPECT_EQ(RowNames(model, 1, SORT_NAME_DESCENDING, false), (Names{L"zeta", L"On", L"In3", L"alpha"}));
    EXPECT_TRUE(RowNames(model, 0, SORT_ID_ASCENDING, false).empty());
}

TEST(FunctionListRows, HeaderClicksAndImagesFollowTheStateTable)
{
    struct Case
    {
        int state;
        bool showStandard;
        int afterName, afterId, actionImage, nameImage;
    };
    // E.g. from ID descending without showStandard, a name click gives name ascending and an ID
    // click gives ID ascending; with showStandard the name click gives name descending instead.
    const Case cases[] = {
        {SORT_NAME_ASCENDING, false, SORT_NAME_DESCENDING, SORT_ID_ASCENDING, 3, 10},
        {SORT_NAME_DESCENDING, false, SORT_NAME_ASCENDING, SORT_ID_ASCENDING, 3, 11},
        {SORT_ID_ASCENDING, false, SORT_NAME_ASCENDING, SORT_ID_DESCENDING, 4, 8},
        {SORT_ID_DESCENDING, false, SORT_NAME_ASCENDING, SORT_ID_ASCENDING, 5, 8},
        {SORT_NAME_ASCENDING, true, SORT_NAME_DESCENDING, SORT_ID_DESCENDING, 6, 8},
        {SORT_NAME_DESCENDING, true, SORT_NAME_ASCENDING, SORT_ID_DESCENDING, 6, 9},
        {SORT_ID_ASCENDING, true, SORT_NAME_DESCENDING, SORT_ID_DESCENDING, 6, 8},
        {SORT_ID_DESCENDING, true, SORT_NAME_DESCENDING, SORT_ID_ASCENDING, 7, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " showStandard " << c.showStandard);
        // Column 2 is the name header and column 1 the ID header; any other column, here 5, leaves
        // the state as it is.
        EXPECT_EQ(NextSortState(c.state, 2, c.showStandard), c.afterName);
        EXPECT_EQ(NextSortState(c.state, 1, c.showStandard), c.afterId);
        EXPECT_EQ(NextSortState(c.state, 5, c.showStandard), c.state);
        EXPECT_EQ(ActionHeaderImage(c.state, c.showStandard), c.actionImage);
        EXPECT_EQ(NameHeaderImage(c.state, c.showStandard), c.nameImage);
    }
}

TEST(FunctionListRows, CellTexts)
{
    CLibraryKeyData f;
    f.m_repeat = 3;
    f.m_minRepeat = 2;
    f.m_delay = 0.25;
    // A positive m_repeat shows m_minRepeat, and the delay is written with three decimals.
    EXPECT_EQ(RepeatDelayText(f), L"Rep: 2 / 0.250 s.");
    f.m_repeat = 0;
    f.m_delay = 0.0;
    // An m_repeat of 0 and a delay of 0 both show Default.
    EXPECT_EQ(RepeatDelayText(f), L"Default / Default");
    f.m_repeat = -1;
    f.m_delay = -2.0;
    // A negative repeat shows "No Rep.", and a negative delay shows Default.
    EXPECT_EQ(RepeatDelayText(f), L"No Rep. / Default");

    // IDs 0 and 3000 give an empty cell, and 2005 is shown as it is.
    EXPECT_EQ(ActionIdText(0), L"");
    EXPECT_EQ(ActionIdText(3000), L"");
    EXPECT_EQ(ActionIdText(2005), L"2005");
    // A parameter count of 0 leaves the cell empty.
    EXPECT_EQ(ParamCountText(0), L"");
    EXPECT_EQ(ParamCountText(3), L"3");
}

TEST(FunctionListRows, TypedTextLosesControlCharactersQuotesAndLeadingSpaces)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"  Vol Up\t", L"Vol Up"},
        {L"Vol  Up ", L"Vol  Up "},
        {L"\t \"a\\b\"\r\n", L"ab"},
        {L" \t \" ", L""},
    };
    // Leading spaces are trimmed after the other characters are removed: taking the tab and quote
    // out of " \t \" " leaves only spaces, so nothing remains; trailing spaces stay, as in "Vol
    // Up ".
    for (const auto& c : cases)
        EXPECT_EQ(FilterFunctionText(c.first), c.second);
}
