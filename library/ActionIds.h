#pragma once

// Action IDs: o * FUNCTION_ID_OUTPUT_STEP + k. k = 0 is a user function, 1 to 100 a
// standard function, 101 to 999 input k - 100; o = 0 is the common section, o >= 1
// a switcher output. The constants live with the function names in the tables.

#include "tables/FunctionVocabulary.h"

constexpr int OUTPUT_FUNCTION_ID_COUNT = 25;

// The standard functions every switcher output gets, in the order their
// placeholders are made and Copy Output walks them.
extern const int g_outputFunctionIds[OUTPUT_FUNCTION_ID_COUNT];

// Inputs and outputs a model may have; counts from files are clamped to it.
constexpr int MAX_SWITCHER_COUNT = 256;
