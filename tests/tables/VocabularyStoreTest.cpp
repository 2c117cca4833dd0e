/*
 * Checks every string table of the vocabulary header as a whole: exact sizes, group totals,
 * content rules and a few fixed lists. TableView pairs a table with its real length, taken from
 * the array type, and the length the test demands, so one loop can compare them. The tables are
 * gathered into three groups whose totals are checked separately. AllStringTables joins the groups
 * for the per-text checks.
 */
#include "tables/DeviceVocabulary.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// size is the declared array length and expectedSize is the test's figure, so any table whose
// declaration grows or shrinks fails.
struct TableView
{
    const char* name;
    const std::wstring* texts;
    std::size_t size;
    std::size_t expectedSize;
};

// Deducing N from the array reference yields the declared length; a plain pointer would not bind
// to this parameter.
template <std::size_t N>
TableView View(const char* name, const std::wstring (&table)[N], std::size_t expectedSize)
{
    return {name, table, N, expectedSize};
}

// The string tables by group, each with the size it must have.
const std::vector<TableView>& GroupA()
{
    // Built once on first call. The order matters because BaseLists picks tables by index; for
    // example, GroupA()[5] is g_ratioTexts.
    static const std::vector<TableView> tables = {
        View("g_prefixMarks", g_prefixMarks, 4),       View("g_decimalDigits", g_decimalDigits, 10),
        View("g_decimalChars", g_decimalChars, 11),     View("g_hexDigits", g_hexDigits, 22),
        View("g_bitMaskTexts", g_bitMaskTexts, 16),     View("g_ratioTexts", g_ratioTexts, 6),
        View("g_layoutFileNames", g_layoutFileNames, 8), View("g_libraryTypes", g_libraryTypes, 5),
        View("g_insideModes", g_insideModes, 2),        View("g_variableOps", g_variableOps, 2),
        View("g_objectKinds", g_objectKinds, 25),
    };
    return tables;
}

const std::vector<TableView>& GroupB()
{
    static const std::vector<TableView> tables = {
        View("g_shortFunctionNames", g_shortFunctionNames, 44), View("g_functionNames", g_functionNames, 101),
        View("g_functionNamesTitle", g_functionNamesTitle, 101), View("g_functionNamesMixed", g_functionNamesMixed, 101),
        View("g_functionNamesAbbrev", g_functionNamesAbbrev, 101), View("g_functionNamesLong", g_functionNamesLong, 101),
        View("g_baudRates", g_baudRates, 10),                   View("g_serialDataBits", g_serialDataBits, 4),
        View("g_parityNames", g_parityNames, 4),                View("g_stopBits", g_stopBits, 3),
        View("g_onOffTexts", g_onOffTexts, 2),
    };
    return tables;
}

const std::vector<TableView>& GroupCStrings()
{
    static const std::vector<TableView> tables = {
        View("g_repeatModes", g_repeatModes, 3),
        View("g_libraryFormats", g_libraryFormats, 2),
    };
    return tables;
}

// Returns a fresh vector of views in group order A, B, C on every call.
std::vector<TableView> AllStringTables()
{
    std::vector<TableView> all = GroupA();
    all.insert(all.end(), GroupB().begin(), GroupB().end());
    all.insert(all.end(), GroupCStrings().begin(), GroupCStrings().end());
    return all;
}

// Returns true for an empty text, so emptiness is checked on its own.
bool IsPrintableAscii(const std::wstring& text)
{
    for (wchar_t c : text)
        if (c < 32 || c > 126)
            return false;
    return true;
}

// Sums the real declared sizes, not the expected ones.
std::size_t Total(const std::vector<TableView>& tables)
{
    std::size_t total = 0;
    for (const TableView& table : tables)
        total += table.size;
    return total;
}
} // namespace

TEST(VocabularyStore, EveryTableHasItsSize)
{
    for (const TableView& table : AllStringTables())
        EXPECT_EQ(table.size, table.expectedSize) << table.name;
    EXPECT_EQ(std::size(g_deviceCategories), 121u);
    EXPECT_EQ(std::size(g_deviceTypeAliases), 8u);
    // The groups hold 11, 11 and 2 string tables, 24 in all; adding the category and alias tables
    // makes 26.
    EXPECT_EQ(AllStringTables().size() + 2, 26u);

    // 4+10+11+22+16+6+8+5+2+2+25 = 111.
    EXPECT_EQ(Total(GroupA()), 111u);
    // 44 + 5×101 + 10+4+4+3+2 = 572.
    EXPECT_EQ(Total(GroupB()), 572u);
    // 3 + 2 + 121 + 8 = 134.
    EXPECT_EQ(Total(GroupCStrings()) + std::size(g_deviceCategories) + std::size(g_deviceTypeAliases), 134u);
    EXPECT_EQ(STANDARD_FUNCTION_COUNT, 101);
    EXPECT_EQ(DEVICE_CATEGORY_COUNT, 121);
}

TEST(VocabularyStore, TextsAreEmptyOnlyWhereMeantAndOtherwisePrintableAscii)
{
    for (const TableView& table : AllStringTables())
        for (std::size_t i = 0; i < table.size; ++i)
        {
            const std::wstring& text = table.texts[i];
            EXPECT_TRUE(IsPrintableAscii(text)) << table.name << "[" << i << "]";
            // Tables are identified by pointer. Only prefix mark 0 and object kinds from index 19
            // on must be empty, and every other text must be filled.
            const bool emptyMeant = (table.texts == g_prefixMarks && i == 0) || (table.texts == g_objectKinds && i >= 19);
            EXPECT_EQ(text.empty(), emptyMeant) << table.name << "[" << i << "]";
        }
    // Categories and aliases are not TableViews, so only their names' printability is checked
    // here.
    for (const CDeviceCategory& category : g_deviceCategories)
        EXPECT_TRUE(IsPrintableAscii(category.m_name)) << category.m_typeId;
    for (const CDeviceTypeAlias& alias : g_deviceTypeAliases)
        EXPECT_TRUE(IsPrintableAscii(alias.m_name)) << alias.m_typeId;
}

TEST(VocabularyStore, ReadingLeavesTheTableUnchanged)
{
    // A changed copy must leave the stored entry as it was.
    std::wstring copy = g_functionNames[1];
    copy += L"!";
    EXPECT_EQ(g_functionNames[1], L"POWER ON");
    EXPECT_EQ(g_functionNames[1], g_functionNames[1]);
}

// Library types match only in their exact case and length. The enum values index g_libraryTypes to
// the same texts.
TEST(LibraryTypes, AreMatchedExactly)
{
    const struct
    {
        const wchar_t* name;
        int type;
    } cases[] = {{L"IR", LIBRARY_TYPE_IR},       {L"RS232", LIBRARY_TYPE_RS232}, {L"TCP", LIBRARY_TYPE_TCP},
                 {L"Relay", LIBRARY_TYPE_RELAY}, {L"Other", LIBRARY_TYPE_OTHER}, {L"relay", -1},
                 {L"RELAY", -1},                 {L"Relay ", -1},                {L"ir", -1},
                 {L"", -1},                      {L"0", -1},                     {L"TC", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(LookupLibraryType(c.name), c.type) << c.name;
    EXPECT_EQ(g_libraryTypes[LIBRARY_TYPE_TCP], L"TCP");
    EXPECT_EQ(g_libraryTypes[LIBRARY_TYPE_OTHER], L"Other");
}

TEST(BaseLists, HoldTheirExactTexts)
{
    // Copies a view into a vector so a whole list compares at once.
    const auto list = [](const TableView& table) {
        return std::vector<std::wstring>(table.texts, table.texts + table.size);
    };
    using Texts = std::vector<std::wstring>;
    EXPECT_EQ(list(GroupA()[0]), (Texts{L"", L"_#", L"__", L"##"}));
    EXPECT_EQ(list(GroupA()[5]), (Texts{L"1:1", L"1:2", L"1:3", L"5:1", L"5:2", L"5:3"}));
    EXPECT_EQ(list(GroupA()[8]), (Texts{L"inside", L"inmaster"}));
    EXPECT_EQ(list(GroupA()[9]), (Texts{L"vset", L"vadd"}));
    EXPECT_EQ(list(GroupA()[10]),
              (Texts{L"none", L"system", L"device", L"zone", L"controller", L"Ostrel 1", L"Ostrel 2", L"Ostrel 3",
                     L"port", L"screen", L"page", L"element", L"allitem", L"item", L"event", L"action",
                     L"variable", L"driver", L"macros", L"", L"", L"", L"", L"", L""}));

    // 22 single-character entries: 0 to 9, then a to f, then A to F.
    const wchar_t* hex = L"0123456789abcdefABCDEF";
    for (int i = 0; i < HEX_DIGIT_COUNT; ++i)
        EXPECT_EQ(g_hexDigits[i], std::wstring(1, hex[i])) << i;
    for (int i = 0; i < DECIMAL_DIGIT_COUNT; ++i)
    {
        EXPECT_EQ(g_decimalDigits[i], std::to_wstring(i));
        EXPECT_EQ(g_decimalChars[i], std::to_wstring(i));
    }
    EXPECT_EQ(g_decimalChars[10], L".");
    for (int i = 0; i < BIT_MASK_TEXT_COUNT; ++i)
    {
        ASSERT_EQ(g_bitMaskTexts[i].size(), 4u) << i;
        // Each text is four hex digits for bit i; for example, index 4 must parse to 0x10.
        EXPECT_EQ(std::stoul(g_bitMaskTexts[i], nullptr, 16), 1ul << i) << i;
    }
    // Names run from Layout1.xml at index 0 to Layout8.xml at index 7.
    for (int i = 0; i < LAYOUT_FILE_NAME_COUNT; ++i)
        EXPECT_EQ(g_layoutFileNames[i], L"Layout" + std::to_wstring(i + 1) + L".xml");
}
