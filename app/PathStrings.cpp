/*
 * Holds the program's path strings as globals. InitPathStrings sets the program and user-library
 * folders and points both library folders at the user folder. SplitLibraryPath turns a stored path
 * into the folder and file-name pair that these strings keep apart.
 */
#include "app/PathStrings.h"

#include "platform/ProgramFolder.h"

std::wstring g_appFolder;
std::wstring g_userLibraryFolder;
std::wstring g_libraryFileName;
std::wstring g_libraryFolder;
std::wstring g_librarySaveFolder;
std::wstring g_importFileName;
std::wstring g_importFolder;

void InitPathStrings()
{
    g_appFolder = ProgramFolder();
    // This joins correctly only when the program folder ends with '/', as the folder-string rule
    // requires.
    g_userLibraryFolder = g_appFolder + L"Library/User/";
    g_libraryFileName.clear();
    g_libraryFolder = g_userLibraryFolder;
    g_librarySaveFolder = g_userLibraryFolder;
    g_importFileName.clear();
    g_importFolder.clear();
}

void SplitLibraryPath(const std::wstring& path, std::wstring& folder, std::wstring& fileName)
{
    const std::size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos)
    {
        folder.clear();
        fileName = path;
        return;
    }
    // For example, a/b/c.lib gives the folder a/b/ and the file c.lib. A path that ends in '/'
    // gives an empty file name.
    folder = path.substr(0, slash + 1);
    fileName = path.substr(slash + 1);
}
