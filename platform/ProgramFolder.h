#pragma once

// The folder of the running program, where the settings and layout files live.
// Always ends with '/'. The start-up option --program-folder and the tests may
// point it elsewhere.

#include <string>

std::wstring ProgramFolder();

// Replaces the program folder; an empty text returns to the folder of the executable.
// A folder without a trailing '/' gets one.
void SetProgramFolder(const std::wstring& folder);
