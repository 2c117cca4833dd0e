#pragma once

// The path strings of the main frame. File names never contain a folder;
// folder strings are empty or end with '/'. Set by InitPathStrings when the
// main frame is constructed; changed by the library file commands and the
// settings file.

#include <string>

extern std::wstring g_appFolder;
extern std::wstring g_userLibraryFolder;
extern std::wstring g_libraryFileName;
extern std::wstring g_libraryFolder;
extern std::wstring g_librarySaveFolder;
extern std::wstring g_importFileName;
extern std::wstring g_importFolder;

// g_appFolder = the program folder, g_userLibraryFolder = g_appFolder + "Library/User/",
// the library folders = g_userLibraryFolder, the file names and the import folder empty.
void InitPathStrings();

// Splits a stored library path at its last '/': the file name after it, the folder up
// to and including it; without '/', the whole text is the file name and the folder is empty.
void SplitLibraryPath(const std::wstring& path, std::wstring& folder, std::wstring& fileName);
