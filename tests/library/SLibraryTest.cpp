/*
 * Tests of editing a model's function list: insertion, deletion, replacement, copies for undo,
 * unique names and settings changes. The list holds defined functions first, then placeholders for
 * standard action IDs. Edits give a placeholder back when a defined function leaves a standard ID
 * and remove it when one takes that ID. Replacement works through a locator record naming the
 * current function, and the call updates that record. ReadModel builds models the way the JSON
 * reader does, and a journal lets a settings change be rolled back.
 */
#include "library/ActionIds.h"
#include "library/JsonUtil.h"
#include "library/SLibrary.h"

#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A model as the reader makes it: the given defined functions, then the placeholders.
std::unique_ptr<CSLibrary> ReadModel(std::initializer_list<CLibraryKeyData> functions, int outputs = 0,
                                     int inputs = 16)
{
    // Only the model name, the switcher counts and each function's data and ID are written; all
    // other fields take the reader's defaults.
    Json::Value value;
    value["model"] = "M";
    value["swout"] = outputs;
    value["swin"] = inputs;
    Json::Value& extkeys = value["extkeys"];
    extkeys = Json::Value(Json::objectValue);
    for (const CLibraryKeyData& f : functions)
    {
        // Names and data are narrowed one wchar_t to one char, so the helper expects characters
        // that fit in one byte.
        Json::Value& object = extkeys[std::string(f.m_name.begin(), f.m_name.end())];
        object["data"] = std::string(f.m_data.begin(), f.m_data.end());
        object["id"] = f.m_id;
    }
    auto model = std::make_unique<CSLibrary>();
    EXPECT_TRUE(model->ReadJson(value, 0, false, false));
    return model;
}

TEST(Model, NewModelHasTheDefaults)
{
    const CSLibrary model;
    EXPECT_TRUE(model.m_functions.empty());
    EXPECT_EQ(model.m_baudRate, L"57600");
    EXPECT_EQ(model.m_dataFormat, L"ASCII");
    EXPECT_EQ(model.m_delay, 0.02);
    EXPECT_EQ(model.m_inputCount, 16);
    EXPECT_EQ(model.m_outputCount, 0);
    EXPECT_EQ(model.m_port, 23);
    EXPECT_EQ(model.m_polynomial, 0xA001);
    EXPECT_EQ(model.m_level, -5.0);
    EXPECT_EQ(model.m_control, LIBRARY_TYPE_OTHER);
    EXPECT_EQ(model.m_currentIndex, -1);
}

TEST(Model, ResetKeepsTheFiveFreeTexts)
{
    CSLibrary model;
    model.m_telnet = L"1";
    model.m_comment = L"note";
    model.m_port = 80;
    model.m_sourceName = L"a.lib";
    model.AddPlaceholder(1);
    model.Reset();
    EXPECT_EQ(model.m_telnet, L"1");
    EXPECT_EQ(model.m_comment, L"note");
    EXPECT_EQ(model.m_port, 23);
    EXPECT_TRUE(model.m_sourceName.empty());
    EXPECT_TRUE(model.m_functions.empty() && model.m_functionItems.empty());
}

TEST(Model, DeleteSelectsTheNeighbourAndGivesBackTheId)
{
    // 3 defined + 99 common placeholders (ID 1 is defined) + 16 inputs = 118 entries.
    auto model = ReadModel({DefinedFunction(L"A", 0), DefinedFunction(L"B", 2000), DefinedFunction(L"POWER ON", 1)});
    // Defined functions come first in name order: A, B, POWER ON, then 99 standard placeholders.
    const std::size_t size = model->m_functions.size();
    EXPECT_TRUE(model->DeleteFunction(L"B", false));
    // The predecessor of the deleted function becomes current.
    EXPECT_EQ(model->m_currentFunction, L"A");
    EXPECT_EQ(model->m_functions.size(), size - 1); // a user function gives back nothing

    EXPECT_TRUE(model->DeleteFunction(L"A", false));
    // With no predecessor left, the next function, now at index 0, is selected.
    EXPECT_EQ(model->m_currentFunction, L"POWER ON"); // the new first function
    EXPECT_EQ(model->m_currentIndex, 0);

    // A defined standard function leaves a placeholder of its ID and standard name at the end.
    EXPECT_TRUE(model->DeleteFunction(L"POWER ON", false));
    const CLibraryKeyData& last = model->m_functions.back();
    EXPECT_EQ(last.m_name, L"POWER ON");
    EXPECT_EQ(last.m_id, 1);
    EXPECT_EQ(last.m_defined, 0);
    EXPECT_FALSE(model->DeleteFunction(L"missing", false));
}

TEST(Model, DeleteOfTheOnlyFunctionLeavesNoSelection)
{
    CSLibrary model;
    model.InsertFunction(L"Only", DefinedFunction(L"Only", 0), -1);
    EXPECT_TRUE(model.DeleteFunction(L"Only", false));
    EXPECT_TRUE(model.m_currentFunction.empty());
    EXPECT_EQ(model.m_currentIndex, -1);
}

TEST(Model, PlaceholderOnlyDeleteSkipsDefinedFunctions)
{
    CSLibrary model;
    model.InsertFunction(L"X", DefinedFunction(L"X", 5), -1);
    model.AddPlaceholder(5); // a second entry named after ID 5, a placeholder
    model.m_functions.back().m_name = L"X";
    // The true flag deletes only a placeholder, so the defined X stays. The second call finds no
    // placeholder of that name and fails.
    EXPECT_TRUE(model.DeleteFunction(L"X", true));
    ASSERT_EQ(model.m_functions.size(), 1u);
    EXPECT_EQ(model.m_functions[0].m_defined, 1);
    EXPECT_FALSE(model.DeleteFunction(L"X", true));
}

TEST(Model, InsertTakesOverOrGivesUpTheActionId)
{
    auto model = ReadModel({DefinedFunction(L"Vol", 2005)}, 2);
    const std::size_t size = model->m_functions.size();
    // ID 1 has a placeholder: it goes and the new function keeps ID 1.
    EXPECT_TRUE(model->InsertFunction(L"Power", DefinedFunction(L"Power", 1), -1));
    // The new function takes the placeholder's slot, so the size does not change.
    EXPECT_EQ(model->m_functions.size(), size);
    EXPECT_EQ(CountId(*model, 1), 1);
    EXPECT_EQ(model->FindFunction(L"Power")->m_id, 1);
    EXPECT_EQ(model->m_currentFunction, L"Power");
    // ID 1 is now defined: the next function becomes a user function.
    EXPECT_TRUE(model->InsertFunction(L"Power2", DefinedFunction(L"Power2", 1), 0));
    EXPECT_EQ(model->FindFunction(L"Power2")->m_id, 0);
    EXPECT_EQ(model->m_functions[0].m_name, L"Power2");
    // 2005 is defined: 2000.
    EXPECT_TRUE(model->InsertFunction(L"Vol2", DefinedFunction(L"Vol2", 2005), -1));
    EXPECT_EQ(model->FindFunction(L"Vol2")->m_id, 2000);
}

TEST(Model, InsertRefusesTakenNamesAndPositionsPastTheEnd)
{
    CSLibrary model;
    EXPECT_TRUE(model.InsertFunction(L"A", DefinedFunction(L"A", 0), -1));
    EXPECT_FALSE(model.InsertFunction(L"A", DefinedFunction(L"A", 0), -1));
    // Position 2 is past the end of a one-entry list and is refused. The end itself, position 1,
    // is allowed and recorded as the list index.
    EXPECT_FALSE(model.InsertFunction(L"B", DefinedFunction(L"B", 0), 2));
    EXPECT_TRUE(model.InsertFunction(L"B", DefinedFunction(L"B", 0), 1));
    EXPECT_EQ(model.m_functions[1].m_listIndex, 1);
}

TEST(Model, InsertAtTheEndAppendsWhenItsPlaceholderWentFirst)
{
    CSLibrary model;
    model.InsertFunction(L"A", DefinedFunction(L"A", 0), -1);
    model.AddPlaceholder(1);
    // Position 2 is valid before the placeholder of ID 1 goes, one past the end after.
    EXPECT_TRUE(model.InsertFunction(L"Power", DefinedFunction(L"Power", 1), 2));
    ASSERT_EQ(model.m_functions.size(), 2u);
    EXPECT_EQ(model.m_functions[1].m_name, L"Power");
    EXPECT_EQ(model.m_functions[1].m_listIndex, 1);
}

TEST(Model, ReinsertingADeletedStandardFunctionReplacesItsPlaceholder)
{
    auto model = ReadModel({DefinedFunction(L"POWER ON", 1, L"01,02")});
    // CopyFunction records the function's index, 0 here, for reinsertion.
    auto saved = model->CopyFunction(L"POWER ON");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->m_listIndex, 0);
    const std::size_t size = model->m_functions.size();
    ASSERT_TRUE(model->DeleteFunction(L"POWER ON", false)); // its placeholder is appended
    EXPECT_EQ(model->FindFunction(L"POWER ON")->m_defined, 0);
    // Undo: the defined function comes back at its place and the placeholder goes.
    ASSERT_TRUE(model->InsertFunction(saved->m_name, *saved, saved->m_listIndex));
    // The placeholder appended by the delete went away on reinsertion, so the size is back where
    // it was.
    EXPECT_EQ(model->m_functions.size(), size);
    EXPECT_EQ(model->m_functions[0].m_name, L"POWER ON");
    EXPECT_EQ(model->m_functions[0].m_defined, 1);
    EXPECT_EQ(model->m_functions[0].m_id, 1);
    EXPECT_EQ(model->m_functions[0].m_data, L"01,02");
    EXPECT_EQ(CountId(*model, 1), 1);
}

TEST(Model, CopiedFunctionGoesBackToItsIndexWithoutOnceAndAgain)
{
    CSLibrary model;
    for (const wchar_t* name : {L"A", L"B", L"C"})
        model.InsertFunction(name, DefinedFunction(name, 0), -1);
    // Once and again counters are set so the test can show that the copy drops them.
    model.m_functions[1].m_once = 4;
    model.m_functions[1].m_again = 2;
    auto copy = model.CopyFunction(L"B");
    EXPECT_EQ(copy->m_listIndex, 1);
    EXPECT_EQ(copy->m_once + copy->m_again, 0);
    // The copy holds no tree item.
    EXPECT_EQ(copy->m_listItem, -1);
    model.DeleteFunction(L"B", false);
    model.InsertFunction(copy->m_name, *copy, copy->m_listIndex);
    // Reinserting at the recorded index restores the original order.
    EXPECT_EQ(FunctionNames(model), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_FALSE(model.CopyFunction(L"missing"));
}

TEST(Model, ReplaceKeepsPlaceholdersInStep)
{
    // Custom (ID 0) and Power (ID 1) give 2 + 99 + 16 = 117 entries.
    auto model = ReadModel({DefinedFunction(L"Custom", 0), DefinedFunction(L"Power", 1)});
    const std::size_t size = model->m_functions.size();
    // Same ID: fields and name only.
    CLibraryKeyData locator = *model->CopyFunction(L"Power");
    CLibraryKeyData changed = locator;
    changed.m_name = L"Power!";
    changed.m_data = L"05";
    // The locator names the function to change, and the new record's fields, name included,
    // replace it in place.
    ASSERT_TRUE(model->ReplaceFunction(&changed, &locator));
    EXPECT_EQ(model->m_functions.size(), size);
    EXPECT_EQ(model->FindFunction(L"Power!")->m_data, L"05");

    // ID 0 to ID 2: the placeholder of 2 goes, none comes for 0.
    CLibraryKeyData customLocator = *model->CopyFunction(L"Custom");
    CLibraryKeyData custom = customLocator;
    custom.m_id = 2;
    // Custom takes ID 2 and the placeholder of 2 is removed. The locator is updated to ID 2 so it
    // still names the function.
    ASSERT_TRUE(model->ReplaceFunction(&custom, &customLocator));
    EXPECT_EQ(model->m_functions.size(), size - 1);
    EXPECT_EQ(CountId(*model, 2), 1);
    EXPECT_EQ(customLocator.m_id, 2);

    // ID 2 back to 0: the placeholder of 2 comes back.
    CLibraryKeyData back = custom;
    back.m_id = 0;
    // Leaving ID 2 gives its placeholder back at the end.
    ASSERT_TRUE(model->ReplaceFunction(&back, &customLocator));
    EXPECT_EQ(model->m_functions.size(), size);
    EXPECT_EQ(model->m_functions.back().m_id, 2);
    EXPECT_EQ(model->m_functions.back().m_defined, 0);
    EXPECT_EQ(model->FindFunction(L"Custom")->m_id, 0);

    // A null new record or a null locator fails.
    EXPECT_FALSE(model->ReplaceFunction(nullptr, &locator));
    EXPECT_FALSE(model->ReplaceFunction(&changed, nullptr));
}

TEST(Model, ReplaceOntoADefinedIdLeavesTheUserIdInTheLocator)
{
    auto model = ReadModel({DefinedFunction(L"A", 0), DefinedFunction(L"Power", 1)});
    CLibraryKeyData locator = *model->CopyFunction(L"A");
    CLibraryKeyData changed = locator;
    changed.m_id = 1;
    // ID 1 is already defined by Power, so no placeholder goes and the locator's ID stays 0.
    ASSERT_TRUE(model->ReplaceFunction(&changed, &locator));
    EXPECT_EQ(locator.m_id, 0);
    EXPECT_EQ(model->FindFunction(L"A")->m_id, 1); // the function always takes the new ID
}

TEST(Model, ReplaceWithRecordsInsideTheListReadsNothingFreed)
{
    // Locator and new record both point into the list that the bookkeeping grows and shrinks.
    auto model = ReadModel({DefinedFunction(L"A", 0), DefinedFunction(L"B", 5)});
    // Both pointers aim into m_functions. The replace has to use their contents before adding or
    // removing placeholders moves the list's storage.
    CLibraryKeyData* locator = model->FindFunction(L"B");
    const CLibraryKeyData* source = model->FindFunction(L"A");
    ASSERT_TRUE(model->ReplaceFunction(source, locator));
    // B took A's fields and ID 0; the placeholder of 5 came back.
    EXPECT_EQ(model->FindFunction(L"B"), nullptr);
    EXPECT_EQ(CountId(*model, 5), 1);
    EXPECT_EQ(model->m_functions.back().m_id, 5);
}

TEST(Model, RenameOntoAPlaceholderNameReplacesOnlyAPlaceholderOfTheNewId)
{
    auto model = ReadModel({DefinedFunction(L"Mine", 0)});
    const std::size_t size = model->m_functions.size();
    // ID 0 under the name of the placeholder of ID 1: the placeholder keeps ID 1.
    CLibraryKeyData locator = *model->CopyFunction(L"Mine");
    CLibraryKeyData renamed = locator;
    renamed.m_name = L"POWER ON";
    ASSERT_TRUE(model->ReplaceFunction(&renamed, &locator));
    EXPECT_EQ(model->m_functions.size(), size);
    EXPECT_EQ(model->FindFunction(L"POWER ON")->m_defined, 1); // the defined function has the name
    EXPECT_EQ(model->FindFunction(L"POWER ON")->m_id, 0);
    // FindFunction returns the defined function of that name, while FindFunctionIndex with true
    // finds the placeholder, which still has ID 1.
    const int placeholder = model->FindFunctionIndex(L"POWER ON", true);
    ASSERT_GE(placeholder, 0);
    EXPECT_EQ(model->m_functions[placeholder].m_id, 1);
    // Taking ID 1 as well takes the placeholder's place.
    CLibraryKeyData standard = renamed;
    standard.m_id = 1;
    // With ID 1 as well, the placeholder of ID 1 goes, so the list is one entry shorter.
    ASSERT_TRUE(model->ReplaceFunction(&standard, &locator));
    EXPECT_EQ(model->m_functions.size(), size - 1);
    EXPECT_EQ(CountId(*model, 1), 1);
}

TEST(Model, CustomActionRenameAndRenameBackKeepThePlaceholderOfTheStandardId)
{
    auto model = ReadModel({DefinedFunction(L"POWER ON", 1)});
    const std::size_t size = model->m_functions.size();
    // The defined "POWER ON" set to CUSTOM: the placeholder "POWER ON" of ID 1 comes back.
    CLibraryKeyData locator = *model->CopyFunction(L"POWER ON");
    CLibraryKeyData custom = locator;
    custom.m_id = 0;
    ASSERT_TRUE(model->ReplaceFunction(&custom, &locator));
    ASSERT_EQ(CountId(*model, 1), 1);
    // Renamed and renamed back, as an edit and its undo do.
    CLibraryKeyData renamed = custom;
    renamed.m_name = L"Standby";
    // Both replaces use the same locator, which follows the rename to Standby and back.
    ASSERT_TRUE(model->ReplaceFunction(&renamed, &locator));
    ASSERT_TRUE(model->ReplaceFunction(&custom, &locator));
    // One more than at the start: the custom function plus the restored placeholder of ID 1.
    EXPECT_EQ(model->m_functions.size(), size + 1);
    EXPECT_EQ(CountId(*model, 1), 1); // ID 1 still has its placeholder
    EXPECT_EQ(model->FindFunction(L"POWER ON")->m_defined, 1);
    // Deleting the custom function and putting it back leaves the placeholder too.
    const auto copy = model->CopyFunction(L"POWER ON");
    ASSERT_TRUE(model->DeleteFunction(L"POWER ON", false));
    ASSERT_TRUE(model->InsertFunction(copy->m_name, *copy, copy->m_listIndex));
    EXPECT_EQ(CountId(*model, 1), 1);
    // The reinserted function is back at the index its copy recorded.
    EXPECT_EQ(model->FindFunctionIndex(L"POWER ON"), copy->m_listIndex);
}

TEST(Model, ReplaceThroughAHeldLocatorFollowsRenamesBothWays)
{
    auto model = ReadModel({DefinedFunction(L"A", 0), DefinedFunction(L"Other", 0)});
    const std::size_t size = model->m_functions.size();
    // Rename combined with an action change, then back, through one locator held outside the list.
    CLibraryKeyData locator = *model->CopyFunction(L"A");
    const CLibraryKeyData before = locator;
    CLibraryKeyData after = locator;
    after.m_name = L"B";
    after.m_id = 2;
    ASSERT_TRUE(model->ReplaceFunction(&after, &locator));
    // The locator now names B, so the next replace can find the function.
    EXPECT_EQ(locator.m_name, L"B");
    EXPECT_EQ(CountId(*model, 2), 1);
    ASSERT_TRUE(model->ReplaceFunction(&before, &locator));
    EXPECT_EQ(locator.m_name, L"A");
    EXPECT_EQ(model->FindFunction(L"B"), nullptr);
    EXPECT_EQ(model->FindFunction(L"A")->m_id, 0);
    EXPECT_EQ(CountId(*model, 2), 1); // the placeholder of 2 is back
    EXPECT_EQ(model->m_functions.size(), size);

    // A locator that names no function fails and changes nothing.
    CLibraryKeyData lost = before;
    lost.m_name = L"Gone";
    const std::vector<std::wstring> names = FunctionNames(*model);
    // Unchanged names confirm that the failed replace touched nothing.
    EXPECT_FALSE(model->ReplaceFunction(&after, &lost));
    EXPECT_EQ(FunctionNames(*model), names);
}

// The names already in the model, the requested name and the expected result.
struct UniqueCase
{
    std::vector<std::wstring> taken;
    const wchar_t* name;
    const wchar_t* expected;
};

class UniqueFunctionName : public ::testing::TestWithParam<UniqueCase>
{
};

TEST_P(UniqueFunctionName, FollowsTheCopyScheme)
{
    CSLibrary model;
    // Each taken name is inserted as a user function.
    for (const std::wstring& name : GetParam().taken)
        model.InsertFunction(name, DefinedFunction(name, 0), -1);
    EXPECT_EQ(model.MakeUniqueFunctionName(GetParam().name), GetParam().expected);
}

std::vector<std::wstring> AllCopies(const std::wstring& stem)
{
    // The stem and all 99 two-digit copies, so no _copy number is free.
    std::vector<std::wstring> names{stem};
    for (int n = 1; n <= 99; ++n)
        names.push_back(stem + (n < 10 ? L"_copy0" : L"_copy") + std::to_wstring(n));
    return names;
}

// A trailing _copy number is read, with a sign and ignoring trailing letters, and counting starts
// from it. 05 is taken, so 06 comes next; 7x reads as 7 and 07 is free; -3 and -2 are taken, so
// -1.
INSTANTIATE_TEST_SUITE_P(
    Model, UniqueFunctionName,
    ::testing::Values(UniqueCase{{L"New"}, L"Free", L"Free"},                       // a free name stays
                      UniqueCase{{L"New", L"New_copy01"}, L"New", L"New_copy02"},   // first free number
                      UniqueCase{{L"Amp_copyab"}, L"Amp_copyab", L"Amp_copyab_copy01"}, // ab is no number
                      UniqueCase{{L"Amp_copy05"}, L"Amp_copy05", L"Amp_copy06"},    // counts on from 05
                      UniqueCase{{L"Amp_copy7x"}, L"Amp_copy7x", L"Amp_copy07"},    // 7x reads as 7
                      UniqueCase{{L"A_copy-3", L"A_copy-2"}, L"A_copy-3", L"A_copy-1"},
                      UniqueCase{AllCopies(L"Amp"), L"Amp", L"Amp_copy01_copy01"})); // after 99 a new pass

TEST(UniqueFunctionName, AUserFunctionOfTheCommonSectionTakesNoStandardNameAndReadsBackAsNamed)
{
    struct Case
    {
        const wchar_t* name;
        int id;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"POWER ON", 0, L"POWER ON_copy01"}, // the reader would make it standard function 1
        {L"SOURCE", 0, L"SOURCE_copy01"},     // and this one standard function 100
        {L"POWER ON", 1, L"POWER ON"},        // the standard function itself
        {L"Macro", 0, L"Macro"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // A model without placeholders, as New Model makes it: no function has the name.
        CSLibrary model;
        // The ID decides: only a function with the standard ID may keep the standard name.
        const std::wstring name = model.MakeUniqueFunctionName(c.name, c.id);
        EXPECT_EQ(name, c.expected);
        ASSERT_TRUE(model.InsertFunction(name, DefinedFunction(name, c.id), -1));
        // The clone must bring the function back under its given name with the same ID and still
        // defined.
        const std::unique_ptr<CSLibrary> clone = model.Clone();
        const CLibraryKeyData* read = clone->FindFunction(name);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_id, c.id);
        EXPECT_EQ(read->m_defined, 1);
    }
}

TEST(ModelSettings, MoreOutputsAddTheirPlaceholdersInTableOrder)
{
    auto model = ReadModel({});
    // 100 common placeholders and 16 inputs, with no outputs.
    ASSERT_EQ(model->m_functions.size(), 116u);
    auto holder = model->CloneSettings();
    holder->m_outputCount = 2;
    ASSERT_TRUE(model->ApplySettings(holder.get()));
    // Two new outputs × (25 output functions + 16 inputs) = 82 entries.
    ASSERT_EQ(model->m_functions.size(), 116u + 82u);
    std::vector<int> expected;
    for (int o = 1; o <= 2; ++o)
    {
        // For each output: its 25 functions in table order, then its inputs at output × 1000 + 100
        // + n.
        for (int q : g_outputFunctionIds)
            expected.push_back(o * 1000 + q);
        for (int n = 1; n <= 16; ++n)
            expected.push_back(o * 1000 + 100 + n);
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(model->m_functions[116 + i].m_id, expected[i]) << i;
    EXPECT_EQ(model->m_functions[116].m_name, L"POWER ON <1>");
    EXPECT_EQ(model->m_functions[116 + 25].m_name, L"INPUT 1 <1>");
    EXPECT_EQ(model->m_outputCount, 2);
}

TEST(ModelSettings, InputCountChangesAddAndRemoveInputPlaceholders)
{
    // HDMI 17 is defined at input ID 117; the model has two outputs and 16 inputs.
    auto model = ReadModel({DefinedFunction(L"HDMI 17", 117)}, 2);
    const std::size_t size = model->m_functions.size();
    auto holder = model->CloneSettings();
    holder->m_inputCount = 18;
    model->ApplySettings(holder.get());
    // 117 is defined in the common section; 118, then 1117, 1118, 2117, 2118.
    std::vector<int> added;
    for (std::size_t i = size; i < model->m_functions.size(); ++i)
        added.push_back(model->m_functions[i].m_id);
    EXPECT_EQ(added, (std::vector<int>{118, 1117, 1118, 2117, 2118}));

    holder->m_inputCount = 16;
    // Lowering the count removes the placeholders above it but keeps the defined input.
    model->ApplySettings(holder.get());
    EXPECT_EQ(model->m_functions.size(), size);
    EXPECT_EQ(model->FindFunction(L"HDMI 17")->m_id, 117); // a defined input stays
    for (int id : {118, 1117, 1118, 2117, 2118})
        EXPECT_EQ(CountId(*model, id), 0) << id;
}

TEST(ModelSettings, RaisingBothCountsGivesNewOutputsOldThenNewInputs)
{
    auto model = ReadModel({}, 0, 1);
    const std::size_t size = model->m_functions.size();
    auto holder = model->CloneSettings();
    holder->m_outputCount = 1;
    holder->m_inputCount = 2;
    model->ApplySettings(holder.get());
    std::vector<int> tail;
    // After output 1's 25 function placeholders come its old input 1101, then the new input 2 in
    // section order: 102 and 1102.
    for (std::size_t i = size + OUTPUT_FUNCTION_ID_COUNT; i < model->m_functions.size(); ++i)
        tail.push_back(model->m_functions[i].m_id);
    EXPECT_EQ(tail, (std::vector<int>{1101, 102, 1102}));
}

TEST(ModelSettings, DroppingInputsMatchesDeletingEachPlaceholderInIdOrderAndRollsBack)
{
    // Defined inputs stay; a second placeholder of one ID (the first goes); a
    // selection that the last deletion moves.
    auto model = ReadModel({DefinedFunction(L"HDMI 3", 103), DefinedFunction(L"Out 2 In 4", 2104)}, 2, 5);
    model->AddPlaceholder(1104);
    model->AddPlaceholder(2105);
    model->SelectFunction(L"INPUT 5 <2>");
    const std::vector<std::wstring> before = FunctionNames(*model);

    // The reference repeats the change by hand. For inputs 3 to 5 in each section, the first entry
    // with that ID is deleted if it is a placeholder, and a defined entry ends the search.
    auto reference = model->Duplicate();
    for (int section = 0; section <= 2; ++section)
    {
        for (int n = 3; n <= 5; ++n)
        {
            // For section 1 and n = 4 this gives 1104, the ID that was given a second placeholder.
            const int id = section * FUNCTION_ID_OUTPUT_STEP + FUNCTION_ID_INPUT_BASE + n;
            for (std::size_t i = 0; i < reference->m_functions.size(); ++i)
            {
                if (reference->m_functions.Id(i) != id)
                    continue;
                if (!reference->m_functions.IsDefined(i))
                    reference->DeleteFunctionAt(static_cast<int>(i), true);
                break;
            }
        }
    }

    CFunctionJournal journal;
    // Changes made between BeginJournal and EndJournal are recorded, so RollBack can undo them.
    model->BeginJournal(&journal);
    auto holder = model->CloneSettings();
    holder->m_inputCount = 2;
    ASSERT_TRUE(model->ApplySettings(holder.get()));
    model->EndJournal();
    EXPECT_EQ(FunctionNames(*model), FunctionNames(*reference));
    EXPECT_EQ(model->m_currentFunction, reference->m_currentFunction);
    EXPECT_EQ(model->m_currentIndex, reference->m_currentIndex);
    // Only the first of the two placeholders of 1104, and of 2105, went.
    EXPECT_EQ(CountId(*model, 1104), 1);
    EXPECT_EQ(CountId(*model, 2105), 1);

    // Rolling back restores the order and the selection that the last deletion moved.
    ASSERT_TRUE(model->RollBack(journal));
    EXPECT_EQ(FunctionNames(*model), before);
    EXPECT_EQ(model->m_currentFunction, L"INPUT 5 <2>");
}

TEST(ModelSettings, ShrinkingOutputsKeepsTheirFunctionsAndGrowingBackAddsNoSecondEntry)
{
    auto model = ReadModel({}, 2);
    const std::size_t size = model->m_functions.size();
    auto holder = model->CloneSettings();
    holder->m_outputCount = 1;
    model->ApplySettings(holder.get());
    // Lowering the outputs keeps their placeholders, and raising them again finds those
    // placeholders and adds none.
    EXPECT_EQ(model->m_functions.size(), size);
    holder->m_outputCount = 2;
    model->ApplySettings(holder.get());
    EXPECT_EQ(model->m_functions.size(), size);
}

TEST(ModelSettings, FlowControlAndLevelNeverTravel)
{
    CSLibrary model;
    model.m_flowControl = L"RTS";
    model.m_level = 3.0;
    model.m_name = L"Amp";
    model.m_checked = 1;
    // CloneSettings copies the name but resets flow control, level and the check state.
    // ApplySettings leaves the model's flow control and level alone.
    auto holder = model.CloneSettings();
    EXPECT_EQ(holder->m_flowControl, L"None");
    EXPECT_EQ(holder->m_level, -5.0);
    EXPECT_EQ(holder->m_name, L"Amp");
    EXPECT_EQ(holder->m_checked, 0);
    model.ApplySettings(holder.get());
    EXPECT_EQ(model.m_flowControl, L"RTS");
    EXPECT_EQ(model.m_level, 3.0);
    EXPECT_FALSE(model.ApplySettings(nullptr));
}

TEST(ModelSettings, FreeNamesOfASection)
{
    auto model = ReadModel({DefinedFunction(L"Power", 1001)}, 1, 1);
    std::vector<std::wstring> names;
    // Section 1's free names are CUSTOM, then its function placeholders less POWER ON <1> (1001 is
    // defined), then its one input: 1 + 24 + 1.
    model->GetFreeFunctionNames(names, 1);
    ASSERT_EQ(names.size(), 1u + 24u + 1u);
    EXPECT_EQ(names[0], L"CUSTOM");
    EXPECT_EQ(names[1], L"POWER OFF <1>");
    EXPECT_EQ(names.back(), L"INPUT 1 <1>");

    CSLibrary empty;
    std::vector<std::wstring> none{L"kept"};
    // Names are appended, so existing entries stay. With no placeholders, only CUSTOM is added.
    empty.GetFreeFunctionNames(none, 1);
    EXPECT_EQ(none, (std::vector<std::wstring>{L"kept", L"CUSTOM"}));
}

TEST(ModelSettings, AddPlaceholderAppendsEvenWhenOneExists)
{
    CSLibrary model;
    // An existing ID is not checked for: the second call appends another placeholder with the
    // standard name and empty data.
    model.AddPlaceholder(1);
    model.AddPlaceholder(1);
    EXPECT_EQ(CountId(model, 1), 2);
    EXPECT_EQ(model.m_functions[1].m_name, L"POWER ON");
    EXPECT_TRUE(model.m_functions[1].m_data.empty());
}
TEST(Model, EditsWithArgumentsFromItsOwnListsAndExtremeIdsStaySafe)
{
    // Arguments that alias the model's own arrays, and IDs at the ends of the
    // int range; the sanitizer build checks that nothing freed is read.
    auto model = ReadModel({DefinedFunction(L"A", 1), DefinedFunction(L"B", 1001)}, 1);
    CLibraryKeyData* a = model->FindFunction(L"A");
    // Replacing a function with itself must work, though both arguments are the same record.
    EXPECT_TRUE(model->ReplaceFunction(a, a));
    // The first entry's own name is taken, so inserting it again fails.
    EXPECT_FALSE(model->InsertFunction(model->m_functions[0].m_name, model->m_functions[0], 0));
    CLibraryKeyData* b = model->FindFunction(L"B");
    CLibraryKeyData changed = *b;
    changed.m_id = 2;
    // B moves from 1001 to 2, so the placeholder of 1001 returns.
    EXPECT_TRUE(model->ReplaceFunction(&changed, b));
    EXPECT_EQ(model->FindFunction(L"B")->m_id, 2);
    EXPECT_EQ(CountId(*model, 1001), 1); // its placeholder came back
    // Applying a model's settings to itself and copying a model from itself both succeed.
    EXPECT_TRUE(model->ApplySettings(model.get()));
    EXPECT_TRUE(model->CopyFrom(model.get()));

    std::vector<std::wstring> names;
    // Sections out of range give only CUSTOM.
    model->GetFreeFunctionNames(names, -5);
    model->GetFreeFunctionNames(names, 2147483);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"CUSTOM", L"CUSTOM"}));
    EXPECT_EQ(model->FindFunctionByListItem(-1, 2147483647), nullptr);
    // Every negative ID names CUSTOM, down to the smallest int.
    for (int id : {-1, -999, -1000, -2147483647 - 1})
        EXPECT_EQ(CSLibrary::GetFunctionName(id), L"CUSTOM");
    // 2147483647 = 2147483 × 1000 + 647, and 647 − 100 = 547, giving input 547 of output 2147483.
    EXPECT_EQ(CSLibrary::GetFunctionName(2147483647), L"INPUT 547 <2147483>");

    model->InsertFunction(L"big", DefinedFunction(L"big", 2147483647), -1);
    model->InsertFunction(L"low", DefinedFunction(L"low", -2147483647 - 1), -1);
    // Deleting a function at the largest int gives back a placeholder of that ID.
    EXPECT_TRUE(model->DeleteFunction(L"big", false));
    EXPECT_EQ(model->m_functions.back().m_id, 2147483647); // its placeholder
    const auto clone = model->Clone();
    // The smallest int survives the clone.
    EXPECT_EQ(clone->FindFunction(L"low")->m_id, -2147483647 - 1);
}

} // namespace
