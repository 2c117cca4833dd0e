/*
 * Tests copying functions onto another output page. CopyOutputName swaps in the target's name
 * suffix. BuildCopyOutput takes the source page (0 is the common page), and its result is a new
 * model that the source must not change. The helpers look functions up by name and count those
 * whose ID IdOnPage puts on a page.
 */
#include "library/CopyOutput.h"
#include "library/FunctionListRows.h"
#include "library/SLibrary.h"

#include "../support/FunctionModels.h"
#include "../support/FunctionRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
const CLibraryKeyData* Named(const CSLibrary& model, const std::wstring& name)
{
    // Returns null when no function has the name, and the tests compare against that.
    return model.FindFunction(name);
}

int CountOnPage(const CSLibrary& model, int page, bool definedOnly)
{
    int count = 0;
    for (const CLibraryKeyData& f : AllFunctions(model.m_functions))
        count += IdOnPage(f.m_id, page) && (!definedOnly || f.m_defined != 0) ? 1 : 0;
    return count;
}
} // namespace

TEST(CopyOutput, NamesTakeTheSuffixOfTheTarget)
{
    // A trailing " <n>" is replaced only when the name has at least 7 characters and the suffix
    // does not start it. "ab <1>" has 6 characters, so it keeps its suffix and gains " <2>".
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Macro <1>", L"Macro <2>"},
        {L"POWER ON <12>", L"POWER ON <2>"},
        {L"X <100>", L"X <2>"},
        {L"Power", L"Power <2>"},
        {L"ab <1>", L"ab <1> <2>"},  // shorter than 7: the old suffix stays
        {L" <12345>", L" <12345> <2>"}, // a suffix at the start is not cut
        {L"Macro <1> x", L"Macro <1> x <2>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyOutputName(c.first, 2), c.second) << std::string(c.first.begin(), c.first.end());
}

TEST(CopyOutput, CommonPageGivesItsOutputFunctionsAndInputsToTheTarget)
{
    CSLibrary model;
    FillModel(model, 2, 2,
              {Function(L"POWER ON", 1, L"01"), Function(L"Input One", 101, L"02"), Function(L"Menu", 9, L"03"),
               Function(L"Common Macro", 0, L"04"), Function(L"Old <2>", 2000, L"05"),
               Function(L"Old On", 2001, L"06"), Function(L"Keep <1>", 1000, L"07")});
    // Copies the common page onto output 2.
    const std::unique_ptr<CSLibrary> copy = BuildCopyOutput(model, 0, 2);

    const CLibraryKeyData* on = Named(*copy, L"POWER ON <2>");
    ASSERT_NE(on, nullptr);
    // IDs are moved by 2000 for output 2: 1 becomes 2001 and 101 becomes 2101, and the data string
    // goes along.
    EXPECT_EQ(on->m_id, 2001);
    EXPECT_EQ(on->m_data, L"01");
    EXPECT_EQ(on->m_defined, 1);
    ASSERT_NE(Named(*copy, L"Input One <2>"), nullptr);
    EXPECT_EQ(Named(*copy, L"Input One <2>")->m_id, 2101);
    // Not an output function, a custom function, and the old functions of page 2.
    EXPECT_EQ(Named(*copy, L"Menu <2>"), nullptr);
    EXPECT_EQ(Named(*copy, L"Common Macro <2>"), nullptr);
    EXPECT_EQ(Named(*copy, L"Old <2>"), nullptr);
    EXPECT_EQ(Named(*copy, L"Old On"), nullptr);
    EXPECT_EQ(CountOnPage(*copy, 2, true), 2);
    // The other pages are untouched; page 2 still has one entry per generated ID.
    EXPECT_NE(Named(*copy, L"Keep <1>"), nullptr);
    EXPECT_NE(Named(*copy, L"Common Macro"), nullptr);
    EXPECT_EQ(CountOnPage(*copy, 2, false), 25 + 2);
    // The source model still has its own two defined page 2 functions.
    EXPECT_EQ(CountOnPage(model, 2, true), 2);
}

TEST(CopyOutput, OutputPageCopiesKeepPlacesOfPlaceholdersAndAppendCustomFunctions)
{
    CSLibrary model;
    FillModel(model, 2, 1, {Function(L"POWER ON <1>", 1001, L"0A"), Function(L"Macro <1>", 1000, L"0B")});
    const std::unique_ptr<CSLibrary> clone = model.Clone();
    // The position is read from an untouched clone, so the copy must fill the placeholder where it
    // stands rather than append it.
    const int placeholderPlace = clone->FindFunctionIndex(L"POWER ON <2>");
    const std::unique_ptr<CSLibrary> copy = BuildCopyOutput(model, 1, 2);

    EXPECT_EQ(copy->FindFunctionIndex(L"POWER ON <2>"), placeholderPlace);
    EXPECT_EQ(copy->FindFunction(L"POWER ON <2>")->m_data, L"0A");
    EXPECT_EQ(copy->m_functions.back().m_name, L"Macro <2>");
    EXPECT_EQ(copy->m_functions.back().m_id, 2000);
    // Only the custom function is appended, with ID 2000 at the end.
    EXPECT_EQ(copy->m_functions.size(), clone->m_functions.size() + 1);
}

TEST(CopyOutput, AFunctionOfTheSameNameElsewhereStaysAndTheCopyTakesAUniqueName)
{
    CSLibrary model;
    FillModel(model, 2, 0,
              {Function(L"POWER ON", 1, L"01"), Function(L"POWER ON <2>", 0, L"02"), Function(L"Macro <1>", 1000, L"03"),
               Function(L"Macro <2>", 0, L"04"), Function(L"Twin <2>", 2000, L"05")});
    // The selection must survive the copy as m_currentFunction.
    model.SelectFunction(L"Macro <2>");

    const std::unique_ptr<CSLibrary> fromCommon = BuildCopyOutput(model, 0, 2);
    ASSERT_NE(Named(*fromCommon, L"POWER ON <2>"), nullptr);
    EXPECT_EQ(Named(*fromCommon, L"POWER ON <2>")->m_id, 0);
    EXPECT_EQ(Named(*fromCommon, L"POWER ON <2>")->m_data, L"02");
    ASSERT_NE(Named(*fromCommon, L"POWER ON <2>_copy01"), nullptr);
    // The existing POWER ON <2> with ID 0 keeps its name and data, and the copy takes the _copy01
    // suffix.
    EXPECT_EQ(Named(*fromCommon, L"POWER ON <2>_copy01")->m_id, 2001);
    EXPECT_EQ(fromCommon->m_currentFunction, L"Macro <2>");

    const std::unique_ptr<CSLibrary> fromOutput = BuildCopyOutput(model, 1, 2);
    ASSERT_NE(Named(*fromOutput, L"Macro <2>"), nullptr);
    EXPECT_EQ(Named(*fromOutput, L"Macro <2>")->m_id, 0);
    ASSERT_NE(Named(*fromOutput, L"Macro <2>_copy01"), nullptr);
    EXPECT_EQ(Named(*fromOutput, L"Macro <2>_copy01")->m_id, 2000);
    // Twin <2> had ID 2000 on page 2, so it goes as an old function of the target.
    EXPECT_EQ(Named(*fromOutput, L"Twin <2>"), nullptr);
    // No name is held twice.
    std::vector<std::wstring> names = FunctionNames(*fromOutput);
    std::sort(names.begin(), names.end());
    // Once sorted, any duplicate name would sit next to its twin.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}
