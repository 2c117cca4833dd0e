/*
 * Checks the action ID scheme of CSLibrary against tables of known cases. GetFunctionName splits
 * an ID into an output number (the thousands) and a remainder. A remainder of 0 gives a custom
 * function, 1 to 100 a standard function, and above 100 an input numbered remainder minus 100,
 * with " <output>" appended for outputs. FindStandardFunctionId reverses the lookup for standard
 * names, g_outputFunctionIds holds the output function order, and CLibraryKeyData starts with
 * fixed defaults.
 */
#include "library/ActionIds.h"
#include "library/LibraryKeyData.h"
#include "library/SLibrary.h"

#include <gtest/gtest.h>

namespace
{
struct NameCase
{
    // Action ID to look up.
    int id;
    // Default name expected for it.
    const wchar_t* name;
};

class FunctionName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(FunctionName, IsTheDefaultNameOfTheActionId)
{
    EXPECT_EQ(CSLibrary::GetFunctionName(GetParam().id), GetParam().name);
}

// Worked cases: 2058 is output 2 with remainder 58, giving "VOLUME P1 <2>"; 12150 is output 12
// with remainder 150, giving "INPUT 50 <12>".
INSTANTIATE_TEST_SUITE_P(ActionIds, FunctionName,
                         ::testing::Values(NameCase{0, L"CUSTOM"},           // user function, common section
                                           NameCase{1000, L"CUSTOM"},        // user function of output 1
                                           NameCase{3000, L"CUSTOM"},        // user function of output 3
                                           NameCase{1, L"POWER ON"},         // first standard function
                                           NameCase{100, L"SOURCE"},         // last standard function
                                           NameCase{101, L"INPUT 1"},        // first input
                                           NameCase{999, L"INPUT 899"},      // inputs are not limited by the model
                                           NameCase{1001, L"POWER ON <1>"},  // standard function of an output
                                           NameCase{2058, L"VOLUME P1 <2>"}, // output table entry
                                           NameCase{1105, L"INPUT 5 <1>"},   // input of an output
                                           NameCase{12150, L"INPUT 50 <12>"},
                                           NameCase{-5, L"CUSTOM"},          // negative IDs look up no table row
                                           NameCase{-2000, L"CUSTOM"},
                                           NameCase{-1001, L"CUSTOM"}));

struct StandardCase
{
    const wchar_t* name;
    int id;
};

class StandardId : public ::testing::TestWithParam<StandardCase>
{
};

TEST_P(StandardId, IsFoundInAnySpellingIgnoringCase)
{
    // Case is ignored, and an empty or unknown name yields 0, the same as CUSTOM.
    EXPECT_EQ(CSLibrary::FindStandardFunctionId(GetParam().name), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(ActionIds, StandardId,
                         ::testing::Values(StandardCase{L"POWER ON", 1}, StandardCase{L"Power On", 1},
                                           StandardCase{L"power on", 1}, StandardCase{L"Power ON", 1},
                                           StandardCase{L"SOURCE", 100}, StandardCase{L"CUSTOM", 0},
                                           StandardCase{L"", 0}, StandardCase{L"No such function", 0}));

TEST(ActionIds, OutputTableListsTheStandardFunctionsOfAnOutputInOrder)
{
    // The order is not ascending: 58 sits between 5 and 6, and 45 to 51 come last. The copy tests
    // depend on these 25 entries, where 9 is absent.
    const int expected[] = {1, 2, 3, 4, 5, 58, 6, 7, 8, 52, 53, 54, 55, 56, 57, 59, 60, 61, 45, 46, 47, 48, 49, 50, 51};
    for (int i = 0; i < OUTPUT_FUNCTION_ID_COUNT; ++i)
        EXPECT_EQ(g_outputFunctionIds[i], expected[i]) << i;
}

TEST(LibraryKeyData, NewRecordHasTheDefaults)
{
    const CLibraryKeyData record;
    // The checksum starts as the text "0", not as an empty string.
    EXPECT_EQ(record.m_checksum, L"0");
    EXPECT_EQ(record.m_minRepeat, 1);
    EXPECT_EQ(record.m_show, 1);
    EXPECT_EQ(record.m_listItem, -1);
    EXPECT_TRUE(record.m_name.empty() && record.m_data.empty() && record.m_description.empty());
    // The numeric fields are summed so their zero start can be checked in one comparison.
    EXPECT_EQ(record.m_id + record.m_once + record.m_again + record.m_paramCount + record.m_repeat + record.m_orig +
                  record.m_listIndex + record.m_defined,
              0);
    EXPECT_EQ(record.m_delay, 0.0);
}
} // namespace
