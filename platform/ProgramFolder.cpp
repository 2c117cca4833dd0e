/*
 * Gives the folder the program's files are read from. A folder set through SetProgramFolder wins
 * over the default, which is the folder of the running executable read from /proc/self/exe.
 */
#include "platform/ProgramFolder.h"

#include "platform/TextEncoding.h"

#include <unistd.h>

#include <vector>

namespace
{
std::wstring& Override()
{
    static std::wstring folder;
    return folder;
}

std::wstring ExecutableFolder()
{
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return L"./";
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    // The trailing slash is kept, so /usr/bin/app gives /usr/bin/. A path with no slash at all
    // falls back to ./.
    path = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    return Utf8OrAnsiToWide(path);
}
} // namespace

std::wstring ProgramFolder()
{
    return Override().empty() ? ExecutableFolder() : Override();
}

void SetProgramFolder(const std::wstring& folder)
{
    Override() = folder;
    if (!folder.empty() && folder.back() != L'/')
        Override() += L'/';
}
