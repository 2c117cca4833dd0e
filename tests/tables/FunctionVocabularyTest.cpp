/*
 * Checks the standard function name tables and LookupStandardFunctionId. Parameter cases and a
 * sweep over every compared entry in three casings pin what the lookup does. It compares four of
 * the five spellings and folds only ASCII case. It never matches entry 0 or the long spelling, and
 * it returns the lowest matching ID. Other tests pin chosen texts in every spelling, rows that
 * share one text everywhere, and blank rules. They also cover the bounds check of
 * StandardFunctionName and the fixed lists of short names and serial settings.
 */
#include "tables/FunctionVocabulary.h"

#include "QuotedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Only these four spellings answer the lookup; g_functionNamesLong is not among them.
const std::wstring* const kComparedTables[] = {g_functionNames, g_functionNamesTitle, g_functionNamesAbbrev,
                                                g_functionNamesMixed};
// All five spellings in the column order of Row::names below, where mixed comes before abbrev,
// unlike kComparedTables.
const std::wstring* const kAllSpellings[] = {g_functionNames, g_functionNamesTitle, g_functionNamesMixed,
                                              g_functionNamesAbbrev, g_functionNamesLong};

// Folds only a to z, so results do not depend on the locale and non-ASCII code units pass through
// unchanged.
std::wstring AsciiUpper(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

// The same ASCII-only fold, from upper to lower case.
std::wstring AsciiLower(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}
} // namespace

// One lookup case, where id 0 means no standard function matched.
struct StandardNameCase
{
    const wchar_t* name;
    int id;
};

void PrintTo(const StandardNameCase& c, std::ostream* os)
{
    *os << QuotedText(c.name) << " -> " << c.id;
}

class StandardFunctionLookup : public testing::TestWithParam<StandardNameCase>
{
};

TEST_P(StandardFunctionLookup, GivesTheLowestMatchingId)
{
    EXPECT_EQ(LookupStandardFunctionId(GetParam().name), GetParam().id) << GetParam().name;
}

// Whole texts only: "Vol" gives 0 while "Vol +" reaches 4 through another spelling. "POWER" gives
// 3 because a compared spelling of row 3 is "Power" in some case.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandardFunctionLookup,
    testing::Values(
        // Each of the four compared spellings, and case ignored.
        StandardNameCase{L"POWER ON", 1}, StandardNameCase{L"Power On", 1}, StandardNameCase{L"Power ON", 1},
        StandardNameCase{L"Power on", 1}, StandardNameCase{L"power on", 1},
        StandardNameCase{L"Power", 3}, StandardNameCase{L"power", 3}, StandardNameCase{L"POWER TOGGLE", 3},
        StandardNameCase{L"Power Toggle", 3}, StandardNameCase{L"Mute", 8},
        // "back" is answered by 81 and 91; the lower ID wins, nothing yields 91.
        StandardNameCase{L"Back", 81}, StandardNameCase{L"BACK", 81}, StandardNameCase{L"back", 81},
        StandardNameCase{L"bAcK", 81}, StandardNameCase{L"Previous", 81},
        // Entry 0 and the long spelling are never compared.
        StandardNameCase{L"CUSTOM", 0}, StandardNameCase{L"custom", 0}, StandardNameCase{L"Custom", 0},
        StandardNameCase{L"", 0}, StandardNameCase{L"VOLUME UP", 0}, StandardNameCase{L"DIGIT 0", 0},
        StandardNameCase{L"OPEN CLOSE", 0}, StandardNameCase{L"FUNCTION RED", 0},
        StandardNameCase{L"Volume +", 4}, StandardNameCase{L"Vol +", 4}, StandardNameCase{L"Vol. +", 4},
        // Other words for the same function.
        StandardNameCase{L"P10", 38}, StandardNameCase{L"+10", 38}, StandardNameCase{L"Dash", 38},
        StandardNameCase{L"+100", 38}, StandardNameCase{L"0", 28}, StandardNameCase{L"5", 33},
        StandardNameCase{L"9", 37}, StandardNameCase{L"Display", 21}, StandardNameCase{L"Info", 21},
        StandardNameCase{L"Options", 83}, StandardNameCase{L"Tools", 83}, StandardNameCase{L"Netflix", 84},
        StandardNameCase{L"Internet", 84}, StandardNameCase{L"DEMAND", 92},
        // The reserved rows and SOURCE are ordinary entries.
        StandardNameCase{L"RESERVE_5", 95}, StandardNameCase{L"RESERVE_1", 99}, StandardNameCase{L"reserve_1", 99},
        StandardNameCase{L"source", 100},
        // Nothing trimmed, no prefix or part matches.
        StandardNameCase{L"POWER ON ", 0}, StandardNameCase{L"POWER  ON", 0}, StandardNameCase{L" POWER ON", 0},
        StandardNameCase{L"POWER", 3}, StandardNameCase{L"POWER O", 0}, StandardNameCase{L"Vol", 0}));

TEST(StandardFunctionLookup, EveryComparedEntryGivesItsOwnIdInAnyCase)
{
    // Catches an entry moved to another row: only "back" (91 -> 81) may answer to a lower ID.
    for (int id = 1; id <= FUNCTION_ID_LAST_STANDARD; ++id)
    {
        // Row 91's compared texts are all "back" in some case, and row 81's mixed spelling is
        // "Back", so 81 answers first.
        const int expected = (id == 91) ? 81 : id;
        // Each compared entry is tried as stored, all upper and all lower, which makes 12 lookups
        // per ID across the four tables.
        for (const std::wstring* table : kComparedTables)
        {
            const std::wstring& entry = table[id];
            EXPECT_EQ(LookupStandardFunctionId(entry), expected) << "id " << id << ": " << entry;
            EXPECT_EQ(LookupStandardFunctionId(AsciiUpper(entry)), expected) << "id " << id << ": " << entry;
            EXPECT_EQ(LookupStandardFunctionId(AsciiLower(entry)), expected) << "id " << id << ": " << entry;
        }
    }
}

// Pins entries read by position elsewhere: entry 0, the last standard entry, row 1 in the other
// three compared spellings, and the texts that output placeholders are named with.
TEST(FunctionNames, ReadersGetWhatTheyRelyOn)
{
    EXPECT_EQ(g_functionNames[FUNCTION_ID_CUSTOM], L"CUSTOM");
    EXPECT_EQ(g_functionNames[FUNCTION_ID_LAST_STANDARD], L"SOURCE");
    EXPECT_EQ(g_functionNamesTitle[1], L"Power On");
    EXPECT_EQ(g_functionNamesAbbrev[1], L"Power on");
    EXPECT_EQ(g_functionNamesMixed[1], L"Power ON");

    // The entries that the outputs' placeholders are named with.
    const struct
    {
        int id;
        const wchar_t* name;
    } outputNames[] = {{1, L"POWER ON"},       {2, L"POWER OFF"},   {3, L"POWER TOGGLE"},  {4, L"VOLUME +"},
                       {5, L"VOLUME -"},       {6, L"MUTE ON"},     {7, L"MUTE OFF"},      {8, L"MUTE TOGGLE"},
                       {45, L"USER 1"},        {46, L"USER 2"},     {47, L"USER 3"},       {48, L"USER 4"},
                       {49, L"USER 5"},        {50, L"USER 6"},     {51, L"USER 7"},       {52, L"V MUTE ON"},
                       {53, L"V MUTE OFF"},    {54, L"V MUTE TOGGLE"}, {55, L"AV MUTE ON"}, {56, L"AV MUTE OFF"},
                       {57, L"AV MUTE TOGGLE"}, {58, L"VOLUME P1"}, {59, L"INPUT P1"},     {60, L"V INPUT P1"},
                       {61, L"A INPUT P1"}};
    for (const auto& entry : outputNames)
        EXPECT_EQ(g_functionNames[entry.id], entry.name) << entry.id;

    // Upper case throughout, and never empty.
    for (int id = 0; id < STANDARD_FUNCTION_COUNT; ++id)
    {
        // AsciiUpper leaves a text unchanged only when it holds no a to z, so this proves each
        // base name is upper case.
        EXPECT_FALSE(g_functionNames[id].empty()) << id;
        EXPECT_EQ(g_functionNames[id], AsciiUpper(g_functionNames[id])) << id;
    }
}

// Spellings can be different words, not just different casing. For example, row 15 reads "REW",
// "Rewind", "<<", "RWD" and "REWIND", and row 22's long form is "RETURN".
TEST(FunctionNames, SpellingsKeepTheirOwnForms)
{
    struct Row
    {
        int id;
        const wchar_t* names[5]; // names, title, mixed, abbrev, long
    };
    const Row rows[] = {
        {0, {L"CUSTOM", L"CUSTOM", L"CUSTOM", L"CUSTOM", L"CUSTOM"}},
        {15, {L"REW", L"Rewind", L"<<", L"RWD", L"REWIND"}},
        {17, {L"SKIPNEXT", L"Skip >>", L"SkipNext", L"Skip Next", L"SKIPNEXT"}},
        {22, {L"EXIT", L"Exit", L"exit", L"Exit", L"RETURN"}},
        {27, {L"SELECT", L"Cursor Enter", L"Select", L"Cursor Select", L"CURSOR ENTER"}},
        {38, {L"P10", L"+10", L"Dash", L"+100", L"DIGIT 10"}},
        {64, {L"EJECT", L"Eject", L"eject", L"eject", L"OPEN CLOSE"}},
        {81, {L"PREVIOUS", L"BACK", L"Back", L"Previous", L"PREVIOUS"}},
        {86, {L"VIDEO MODE", L"VIDEO Mode", L"Video MODE", L"video mode", L"VIDEO MODE"}},
        {88, {L"ASTERISK", L"Asterisk", L"asterisk", L"*", L"ASTERISK"}},
        {91, {L"BACK", L"Back", L"back", L"BACK", L"BACK"}},
        {92, {L"ON DEMAND", L"On Demand", L"on demand", L"DEMAND", L"ONDEMAND"}},
        {95, {L"RESERVE_5", L"RESERVE_5", L"RESERVE_5", L"RESERVE_5", L"RESERVE_5"}},
        {100, {L"SOURCE", L"SOURCE", L"Source", L"source", L"SOURCE"}},
    };
    for (const Row& row : rows)
        for (int t = 0; t < 5; ++t)
            EXPECT_EQ(kAllSpellings[t][row.id], row.names[t]) << "id " << row.id << " spelling " << t;

    // These rows carry one text in all five spellings.
    std::vector<int> sameEverywhere = {0, 80, 95, 96, 97, 98, 99};
    // IDs 45 to 63 join the list. They include the USER, mute and P1 placeholder rows.
    for (int id = 45; id <= 63; ++id)
        sameEverywhere.push_back(id);
    // Compared against g_functionNames, so every listed row must show its upper-case base text in
    // all five spellings.
    for (int id : sameEverywhere)
        for (const std::wstring* table : kAllSpellings)
            EXPECT_EQ(table[id], g_functionNames[id]) << id;
}

// Covers all five spellings and every entry, 0 included. ASSERT stops on an empty text before
// front() and back() would be called on it, which is undefined for an empty string.
TEST(FunctionNames, TextsHaveNoStrayBlanks)
{
    for (const std::wstring* table : kAllSpellings)
        for (int id = 0; id < STANDARD_FUNCTION_COUNT; ++id)
        {
            const std::wstring& text = table[id];
            ASSERT_FALSE(text.empty()) << id;
            EXPECT_NE(text.front(), L' ') << id;
            EXPECT_NE(text.back(), L' ') << id;
            EXPECT_EQ(text.find(L"  "), std::wstring::npos) << id;
        }
}

// Valid IDs must give the table's own element by address. Negatives, 101, 1004 and the int
// extremes give nullptr.
TEST(FunctionNames, AccessorIsBoundsChecked)
{
    const struct
    {
        int id;
        const wchar_t* name; // nullptr: no entry
    } cases[] = {{0, L"CUSTOM"}, {1, L"POWER ON"}, {100, L"SOURCE"}, {-1, nullptr},
                 {101, nullptr}, {1004, nullptr}, {-2147483647 - 1, nullptr}, {2147483647, nullptr}};
    for (const auto& c : cases)
    {
        const std::wstring* name = StandardFunctionName(c.id);
        if (c.name == nullptr)
            EXPECT_EQ(name, nullptr) << c.id;
        else
        {
            ASSERT_NE(name, nullptr) << c.id;
            EXPECT_EQ(*name, c.name);
            EXPECT_EQ(name, &g_functionNames[c.id]) << "must be the table's own element";
        }
    }
}

// Short names follow their own order, not the standard IDs. Index 3 is "0" and index 12 is "9",
// while the standard lookup puts "0" at 28.
TEST(ShortFunctionNames, HoldTheirOwnOrder)
{
    EXPECT_EQ(g_shortFunctionNames[0], L"Power");
    EXPECT_EQ(g_shortFunctionNames[3], L"0");
    EXPECT_EQ(g_shortFunctionNames[12], L"9");
    EXPECT_EQ(g_shortFunctionNames[23], L"Cursor Select");
    EXPECT_EQ(g_shortFunctionNames[34], L"VGA");
    EXPECT_EQ(g_shortFunctionNames[38], L"HDMI 4");
    EXPECT_EQ(g_shortFunctionNames[SHORT_FUNCTION_NAME_COUNT - 1], L"Subtitle");
}

// Baud rates must rise strictly, and stol compares them as numbers. A plain text comparison would
// rank "14400" below "9600", so it could not check this.
TEST(SerialLineLists, HoldTheirSettings)
{
    const std::vector<std::wstring> baud(g_baudRates, g_baudRates + BAUD_RATE_COUNT);
    EXPECT_EQ(baud, (std::vector<std::wstring>{L"1200", L"2400", L"4800", L"9600", L"14400", L"19200", L"28800",
                                               L"38400", L"57600", L"115200"}));
    for (int i = 1; i < BAUD_RATE_COUNT; ++i)
        EXPECT_LT(std::stol(g_baudRates[i - 1]), std::stol(g_baudRates[i]));
    for (int i = 0; i < SERIAL_DATA_BITS_COUNT; ++i)
        EXPECT_EQ(g_serialDataBits[i], std::to_wstring(i + 5));
    EXPECT_EQ(std::vector<std::wstring>(g_parityNames, g_parityNames + PARITY_NAME_COUNT),
              (std::vector<std::wstring>{L"None", L"Odd", L"Even", L"Mark"}));
    EXPECT_EQ(std::vector<std::wstring>(g_stopBits, g_stopBits + STOP_BITS_COUNT),
              (std::vector<std::wstring>{L"1", L"1.5", L"2"}));
    EXPECT_EQ(g_onOffTexts[0], L"0");
    EXPECT_EQ(g_onOffTexts[1], L"1");
}
