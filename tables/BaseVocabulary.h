#pragma once

// Group A of the vocabulary tables: the base lists. Every table is defined once
// (BaseVocabulary.cpp), built before main and never written afterwards.

#include <string>

// Library types; the value is the index of its text in g_libraryTypes.
enum LibraryType
{
    LIBRARY_TYPE_IR = 0,
    LIBRARY_TYPE_RS232 = 1,
    LIBRARY_TYPE_TCP = 2,
    LIBRARY_TYPE_RELAY = 3,
    LIBRARY_TYPE_OTHER = 4,
};

constexpr int PREFIX_MARK_COUNT = 4;
constexpr int DECIMAL_DIGIT_COUNT = 10;
constexpr int DECIMAL_CHAR_COUNT = 11;
constexpr int HEX_DIGIT_COUNT = 22;
constexpr int BIT_MASK_TEXT_COUNT = 16;
constexpr int RATIO_TEXT_COUNT = 6;
constexpr int LAYOUT_FILE_NAME_COUNT = 8;
constexpr int LIBRARY_TYPE_COUNT = 5;
constexpr int INSIDE_MODE_COUNT = 2;
constexpr int VARIABLE_OP_COUNT = 2;
constexpr int OBJECT_KIND_COUNT = 25;

extern const std::wstring g_prefixMarks[PREFIX_MARK_COUNT];
extern const std::wstring g_decimalDigits[DECIMAL_DIGIT_COUNT];
extern const std::wstring g_decimalChars[DECIMAL_CHAR_COUNT];
extern const std::wstring g_hexDigits[HEX_DIGIT_COUNT];
extern const std::wstring g_bitMaskTexts[BIT_MASK_TEXT_COUNT];
extern const std::wstring g_ratioTexts[RATIO_TEXT_COUNT];
extern const std::wstring g_layoutFileNames[LAYOUT_FILE_NAME_COUNT];
extern const std::wstring g_libraryTypes[LIBRARY_TYPE_COUNT];
extern const std::wstring g_insideModes[INSIDE_MODE_COUNT];
extern const std::wstring g_variableOps[VARIABLE_OP_COUNT];
extern const std::wstring g_objectKinds[OBJECT_KIND_COUNT];

// Index of the first library type whose text equals name exactly, or -1.
int LookupLibraryType(const std::wstring& name);
