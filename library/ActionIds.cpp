/*
 * Lists the 25 standard function ids each switcher output gets.
 */
#include "library/ActionIds.h"

const int g_outputFunctionIds[OUTPUT_FUNCTION_ID_COUNT] = {
    1, 2, 3, 4, 5, 58, 6, 7, 8, 52, 53, 54, 55, 56, 57, 59, 60, 61, 45, 46, 47, 48, 49, 50, 51};
