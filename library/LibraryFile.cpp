/*
 * Names, reads and writes library files: a chosen name is normalized to end in _IP.lib, a file's
 * bytes are loaded through CCryptFile and parsed by ReadLibraryText, and writing checks the
 * library before its text goes out through CCryptFile.
 */
#include "library/LibraryFile.h"

#include "library/CryptFile.h"
#include "library/LibraryTextReader.h"
#include "library/SLibraryManager.h"
#include "platform/TextEncoding.h"

#include <cstring>
#include <filesystem>

namespace
{
std::filesystem::path FilePath(const std::wstring& path)
{
    return std::filesystem::path(WideToUtf8(path));
}

bool EndsWith(const std::wstring& text, const wchar_t* ending)
{
    const std::size_t length = std::wcslen(ending);
    return text.size() >= length && text.compare(text.size() - length, length, ending) == 0;
}
} // namespace

std::wstring LibraryFileName(const std::wstring& chosenName)
{
    std::wstring name = chosenName;
    const std::size_t dot = name.rfind(L'.');
    // A name with no dot, or only a leading one, gets .lib; the last four characters are then
    // dropped as the extension, e.g. "Remote" becomes "Remote_IP.lib" and "tv_ip.lib" becomes
    // "tv_IP.lib".
    if (dot == std::wstring::npos || dot == 0)
        name += L".lib";
    std::wstring base = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    if (EndsWith(base, L"_IP"))
        return name;
    if (EndsWith(base, L"_ip") || EndsWith(base, L"_Ip") || EndsWith(base, L"_iP"))
        base.resize(base.size() - 3);
    return base + L"_IP.lib";
}

LibraryReadResult ReadLibraryFile(const std::wstring& path, const std::wstring& sourceName, void* owner,
                                  std::unique_ptr<CSLibraryManager>& library)
{
    // library is reset first, so on any failure it is left null.
    library.reset();
    std::unique_ptr<unsigned char[]> bytes;
    std::uint64_t length = 0;
    if (!CCryptFile().LoadFile(bytes, length, FilePath(path)))
        return LibraryReadResult::Unreadable;
    // The text ends at the first zero byte; the container's fill after the JSON value is ignored by the reader.
    library = ReadLibraryText(std::string_view(reinterpret_cast<const char*>(bytes.get()), length), sourceName, owner);
    if (!library)
        return LibraryReadResult::UnknownFormat;
    return LibraryReadResult::Ok;
}

bool WriteLibraryFile(CSLibraryManager& library, const std::wstring& path, std::wstring& error)
{
    // error is set before anything can fail and cleared only on success, so each failure path
    // returns with it filled.
    error = L"The library could not be saved.";
    // What the reader would refuse is never written: checked before anything is touched.
    const std::wstring unwritable = library.FindUnwritableValue();
    if (!unwritable.empty())
    {
        error += L"\n" + unwritable;
        return false;
    }
    const std::string text = library.WriteJsonText(L"", false, false);
    CCryptFile file;
    if (file.SaveFile(CRYPT_FILE_LIBI, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      FilePath(path)))
    {
        error.clear();
        return true;
    }
    // The container's own reason, when it gives one, is added on a new line.
    if (!file.SaveFailure().empty())
        error += L"\n" + file.SaveFailure();
    return false;
}
