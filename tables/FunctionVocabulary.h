#pragma once

// Group B of the vocabulary tables: function names and serial-line lists.

#include "tables/BaseVocabulary.h"

constexpr int STANDARD_FUNCTION_COUNT = 101;
constexpr int SHORT_FUNCTION_NAME_COUNT = 44;
constexpr int BAUD_RATE_COUNT = 10;
constexpr int SERIAL_DATA_BITS_COUNT = 4;
constexpr int PARITY_NAME_COUNT = 4;
constexpr int STOP_BITS_COUNT = 3;
constexpr int ON_OFF_TEXT_COUNT = 2;

constexpr int FUNCTION_ID_CUSTOM = 0;
constexpr int FUNCTION_ID_LAST_STANDARD = 100;
constexpr int FUNCTION_ID_INPUT_BASE = 100;
constexpr int FUNCTION_ID_OUTPUT_STEP = 1000;

extern const std::wstring g_shortFunctionNames[SHORT_FUNCTION_NAME_COUNT];
extern const std::wstring g_functionNames[STANDARD_FUNCTION_COUNT];
extern const std::wstring g_functionNamesTitle[STANDARD_FUNCTION_COUNT];
extern const std::wstring g_functionNamesMixed[STANDARD_FUNCTION_COUNT];
extern const std::wstring g_functionNamesAbbrev[STANDARD_FUNCTION_COUNT];
extern const std::wstring g_functionNamesLong[STANDARD_FUNCTION_COUNT];
extern const std::wstring g_baudRates[BAUD_RATE_COUNT];
extern const std::wstring g_serialDataBits[SERIAL_DATA_BITS_COUNT];
extern const std::wstring g_parityNames[PARITY_NAME_COUNT];
extern const std::wstring g_stopBits[STOP_BITS_COUNT];
extern const std::wstring g_onOffTexts[ON_OFF_TEXT_COUNT];

// True when a and b are equal with the letters A to Z taken as a to z; every
// other code unit compares by value (no locale).
bool EqualsIgnoringAsciiCase(const std::wstring& a, const std::wstring& b);

// The standard function ID (1 to 100) that name spells in g_functionNames,
// g_functionNamesTitle, g_functionNamesAbbrev or g_functionNamesMixed, ignoring
// the case of A to Z; the lowest ID wins; 0 when none matches.
int LookupStandardFunctionId(const std::wstring& name);

// Entry id of g_functionNames, or nullptr when id is not 0 to 100.
const std::wstring* StandardFunctionName(int id);
