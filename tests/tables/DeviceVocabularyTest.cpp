/*
 * Checks the device vocabulary: category rows, type aliases, library formats and repeat modes.
 * Parameterised cases pin that LookupDeviceCategory and LookupDeviceTypeAlias match whole names,
 * case-sensitively and without trimming, and answer -1 otherwise. Fixed tests pin the shape of
 * each category row, the rows and pictures other code reads by position, the bounds of the
 * standard range and the bounds check of DeviceCategoryAt.
 */
#include "tables/DeviceVocabulary.h"

#include "QuotedText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// One lookup case: a name and the ID expected for it, where -1 means no match.
struct NameToIdCase
{
    const wchar_t* name;
    int id;
};

// Lets gtest show each case as its quoted name and expected ID, with non-ASCII code units escaped.
void PrintTo(const NameToIdCase& c, std::ostream* os)
{
    *os << QuotedText(c.name) << " -> " << c.id;
}

class DeviceCategoryLookup : public testing::TestWithParam<NameToIdCase>
{
};

TEST_P(DeviceCategoryLookup, FindsTheFirstRowWithExactlyThatName)
{
    EXPECT_EQ(LookupDeviceCategory(GetParam().name), GetParam().id) << GetParam().name;
}

// Case variants and blank-padded names all expect -1, which shows the lookup neither folds case
// nor trims. An empty name gets -1 as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceCategoryLookup,
    testing::Values(NameToIdCase{L"Other", 0}, NameToIdCase{L"Controllers", 7}, NameToIdCase{L"Television", 8},
                    NameToIdCase{L"Players", 25},  // row 31 has the same name and is never found
                    NameToIdCase{L"players", -1}, NameToIdCase{L"PLAYERS", -1}, NameToIdCase{L"Players ", -1},
                    NameToIdCase{L" Players", -1}, NameToIdCase{L"Cable Box", 32}, NameToIdCase{L"SetTopBox", 33},
                    NameToIdCase{L"Video Processor", 69}, NameToIdCase{L"ControlSys", 88},
                    NameToIdCase{L"Electrical", 111}, NameToIdCase{L"Relay", 120}, NameToIdCase{L"", -1},
                    NameToIdCase{L"Cox ", -1},       // an alias, not a category
                    NameToIdCase{L"Processor", -1},  // no part-of-name match
                    NameToIdCase{L"Televisio", -1}));

class DeviceTypeAliasLookup : public testing::TestWithParam<NameToIdCase>
{
};

TEST_P(DeviceTypeAliasLookup, ComparesNamesExactly)
{
    EXPECT_EQ(LookupDeviceTypeAlias(GetParam().name), GetParam().id) << GetParam().name;
}

// Each alias maps to its row only in its exact spelling: "Cable box" with a small b fails, and so
// does any case change. "Processor" reaches 69, while "Video Processor" and "Television" are
// category names, not aliases.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceTypeAliasLookup,
    testing::Values(NameToIdCase{L"Cable Box", 32}, NameToIdCase{L"Cox ", 32}, NameToIdCase{L"Cox", -1},
                    NameToIdCase{L"cox ", -1}, NameToIdCase{L"Digital cable", 32},
                    NameToIdCase{L"Digital Cable", 32}, NameToIdCase{L"digital cable", -1},
                    NameToIdCase{L"DIGITAL CABLE", -1}, NameToIdCase{L"Comcast HD DVR", 32},
                    NameToIdCase{L"HD Cable with DVR", 32}, NameToIdCase{L"Digital Cable Box", 32},
                    NameToIdCase{L"Processor", 69}, NameToIdCase{L"Processor ", -1},
                    NameToIdCase{L"Cable box", -1}, NameToIdCase{L"Television", -1},
                    NameToIdCase{L"Video Processor", -1}, NameToIdCase{L"", -1}));

// Each alias must be unique and must name an existing row other than 0, so no alias can resolve to
// "Other".
TEST(DeviceTypeAliases, NamesAreDistinctAndPointAtRealRows)
{
    std::set<std::wstring> names;
    for (const CDeviceTypeAlias& alias : g_deviceTypeAliases)
    {
        EXPECT_TRUE(names.insert(alias.m_name).second) << alias.m_name;
        // ASSERT ends the test at the first alias whose row lies outside the table, before the
        // next check uses that ID.
        ASSERT_NE(DeviceCategoryAt(alias.m_typeId), nullptr) << alias.m_name;
        EXPECT_NE(alias.m_typeId, 0) << alias.m_name;
    }
    EXPECT_EQ(g_deviceTypeAliases[1].m_name.size(), 4u); // "Cox " keeps its blank
    // Aliases 0 and 7 are checked by the name of the category they reach, not by the raw ID.
    EXPECT_EQ(g_deviceCategories[g_deviceTypeAliases[0].m_typeId].m_name, L"Cable Box");
    EXPECT_EQ(g_deviceCategories[g_deviceTypeAliases[7].m_typeId].m_name, L"Video Processor");
}

// Each row's m_typeId must equal its index, so an ID can index the table directly. Each row must
// also have matching selected and normal pictures, and a non-empty, unpadded name of at most 18
// characters.
TEST(DeviceCategories, RowsCarryTheirIdAndOnePicture)
{
    std::set<int> pictures;
    for (int row = 0; row < DEVICE_CATEGORY_COUNT; ++row)
    {
        const CDeviceCategory& category = g_deviceCategories[row];
        EXPECT_EQ(category.m_typeId, row);
        EXPECT_EQ(category.m_selectedImage, category.m_image) << row;
        EXPECT_FALSE(category.m_name.empty()) << row;
        EXPECT_NE(category.m_name.front(), L' ') << row;
        EXPECT_NE(category.m_name.back(), L' ') << row;
        EXPECT_LE(category.m_name.size(), 18u) << row;
        // Collects distinct pictures only. Many rows share one; for example, rows 88, 92, 97 and
        // 111 all use picture 67.
        pictures.insert(category.m_image);
    }
    // Pictures 0 to 67 and 76 to 79 are used, 68 to 75 are not.
    std::set<int> expected;
    for (int i = 0; i <= 67; ++i)
        expected.insert(i);
    for (int i = 76; i <= 79; ++i)
        expected.insert(i);
    EXPECT_EQ(pictures, expected);
}

// Spot-checks rows read by position. Pictures stop following row numbers after row 13; for
// example, row 16 "Displays" has picture 15.
TEST(DeviceCategories, ReadersGetWhatTheyRelyOn)
{
    const struct
    {
        int row;
        const wchar_t* name;
        int image;
    } rows[] = {{0, L"Other", 0},           {7, L"Controllers", 7},       {8, L"Television", 8},
                {12, L"DLP", 12},           {13, L"Monitor", 13},         {16, L"Displays", 15},
                {18, L"Blu-Ray", 17},       {25, L"Players", 23},         {26, L"DVD Rec.", 30},
                {31, L"Players", 23},       {32, L"Cable Box", 24},       {33, L"SetTopBox", 25},
                {43, L"Media Server", 35},  {67, L"Switcher", 53},        {69, L"Video Processor", 56},
                {71, L"AV System", 58},     {79, L"Pre Amplifier", 63},   {81, L"Multizone System", 64},
                {88, L"ControlSys", 67},    {89, L"Keypad", 58},          {92, L"IR To RS-232", 67},
                {97, L"TCP to RS232", 67},  {111, L"Electrical", 67},     {112, L"MG-Ostrel0", 1},
                {113, L"Master Controller", 0}, {114, L"IR", 76},         {118, L"RS232", 77},
                {119, L"TCPIP", 78},        {120, L"Relay", 79}};
    for (const auto& r : rows)
    {
        EXPECT_EQ(g_deviceCategories[r.row].m_name, r.name) << r.row;
        EXPECT_EQ(g_deviceCategories[r.row].m_image, r.image) << r.row;
    }
}

// Folds only A to Z, so the duplicate check ignores case without depending on the locale.
TEST(DeviceCategories, OnlyPlayersRepeatsAName)
{
    std::set<std::wstring> seen;
    for (int row = 0; row < DEVICE_CATEGORY_COUNT; ++row)
    {
        std::wstring folded = g_deviceCategories[row].m_name;
        for (wchar_t& c : folded)
            if (c >= L'A' && c <= L'Z')
                c = static_cast<wchar_t>(c - L'A' + L'a');
        const bool fresh = seen.insert(folded).second;
        // fresh must be false exactly at row 31 and true everywhere else. Any other repeat fails,
        // even one that differs only in case.
        EXPECT_EQ(fresh, row != 31) << row;
    }
}

// The range is inclusive: Television at row 8 to Electrical at row 111 gives 111 - 8 + 1 = 104
// rows.
TEST(DeviceCategories, StandardRangeRunsFromTelevisionToElectrical)
{
    EXPECT_EQ(DEVICE_CATEGORY_LAST_STANDARD - DEVICE_CATEGORY_FIRST_STANDARD + 1, 104);
    EXPECT_EQ(g_deviceCategories[DEVICE_CATEGORY_FIRST_STANDARD].m_name, L"Television");
    EXPECT_EQ(g_deviceCategories[DEVICE_CATEGORY_LAST_STANDARD].m_name, L"Electrical");
}

// Valid IDs, including both ends 0 and 120, must return the table's own element by address.
TEST(DeviceCategories, AccessorIsBoundsChecked)
{
    for (int id : {0, 1, 60, 120})
    {
        const CDeviceCategory* category = DeviceCategoryAt(id);
        ASSERT_NE(category, nullptr) << id;
        EXPECT_EQ(category, &g_deviceCategories[id]);
    }
    // Out-of-range IDs give nullptr, and the int extremes probe both sides of the check.
    for (int id : {-1, 121, 1000, -2147483647 - 1, 2147483647})
        EXPECT_EQ(DeviceCategoryAt(id), nullptr) << id;
}

// Formats match only in full lower case: "GC", "Gc", a trailing blank and a lone "g" give -1. The
// enum values must index g_libraryFormats to the same texts.
TEST(LibraryFormats, AreMatchedExactly)
{
    const NameToIdCase cases[] = {{L"mg", LIBRARY_FORMAT_MG}, {L"gc", LIBRARY_FORMAT_GC}, {L"GC", -1},
                                  {L"Gc", -1}, {L"gc ", -1}, {L"", -1}, {L"g", -1}};
    for (const NameToIdCase& c : cases)
        EXPECT_EQ(LookupLibraryFormat(c.name), c.id) << c.name;
    EXPECT_EQ(g_libraryFormats[LIBRARY_FORMAT_MG], L"mg");
    EXPECT_EQ(g_libraryFormats[LIBRARY_FORMAT_GC], L"gc");
}

// Repeat mode texts are read by position.
TEST(RepeatModes, HoldThreeWords)
{
    EXPECT_EQ(g_repeatModes[0], L"none");
    EXPECT_EQ(g_repeatModes[1], L"once");
    EXPECT_EQ(g_repeatModes[2], L"every");
}
