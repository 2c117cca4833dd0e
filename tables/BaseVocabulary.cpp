// Group A of the vocabulary tables.
#include "tables/BaseVocabulary.h"

const std::wstring g_prefixMarks[PREFIX_MARK_COUNT] = {L"", L"_#", L"__", L"##"};

const std::wstring g_decimalDigits[DECIMAL_DIGIT_COUNT] = {
    L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9",
};

const std::wstring g_decimalChars[DECIMAL_CHAR_COUNT] = {
    L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L".",
};

// Digits and lower-case letters at their value; the upper-case letters follow at 16 to 21.
const std::wstring g_hexDigits[HEX_DIGIT_COUNT] = {
    L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"a",
    L"b", L"c", L"d", L"e", L"f", L"A", L"B", L"C", L"D", L"E", L"F",
};

// Element i is 2 to the power i as four hexadecimal digits.
const std::wstring g_bitMaskTexts[BIT_MASK_TEXT_COUNT] = {
    L"0001", L"0002", L"0004", L"0008", L"0010", L"0020", L"0040", L"0080",
    L"0100", L"0200", L"0400", L"0800", L"1000", L"2000", L"4000", L"8000",
};

const std::wstring g_ratioTexts[RATIO_TEXT_COUNT] = {L"1:1", L"1:2", L"1:3", L"5:1", L"5:2", L"5:3"};

const std::wstring g_layoutFileNames[LAYOUT_FILE_NAME_COUNT] = {
    L"Layout1.xml", L"Layout2.xml", L"Layout3.xml", L"Layout4.xml",
    L"Layout5.xml", L"Layout6.xml", L"Layout7.xml", L"Layout8.xml",
};

// Indexed by LibraryType.
const std::wstring g_libraryTypes[LIBRARY_TYPE_COUNT] = {L"IR", L"RS232", L"TCP", L"Relay", L"Other"};

const std::wstring g_insideModes[INSIDE_MODE_COUNT] = {L"inside", L"inmaster"};

const std::wstring g_variableOps[VARIABLE_OP_COUNT] = {L"vset", L"vadd"};

// Nineteen words; elements 19 to 24 are left empty.
const std::wstring g_objectKinds[OBJECT_KIND_COUNT] = {
    L"none",     L"system", L"device",  L"zone", L"controller", L"Ostrel 1", L"Ostrel 2",
    L"Ostrel 3", L"port",   L"screen",  L"page", L"element",    L"allitem",  L"item",
    L"event",    L"action", L"variable", L"driver", L"macros",
};
