#pragma once

// Whole library files on disk: the name rule of library files, and reading and
// writing a library through the encrypted container. User-interface thread only.

#include <memory>
#include <string>

class CSLibraryManager;

// The file name a library is saved under, from the name a file dialog returned
// (no folder). A name without an extension first gets ".lib". Then the last four
// characters go; when the rest ends with "_IP" the name stays as it is, otherwise a
// "_ip", "_Ip" or "_iP" ending is dropped and "_IP.lib" appended.
std::wstring LibraryFileName(const std::wstring& chosenName);

enum class LibraryReadResult
{
    Ok,
    Unreadable,    // missing, too short, not a regular file or a read error
    UnknownFormat, // read, but the text is not JSON
};

// Reads the library file at path (a container or plain JSON text) into a new
// library with the given owner; its models take sourceName. A document without
// "libraryName" gives an empty library. library is set only for Ok.
LibraryReadResult ReadLibraryFile(const std::wstring& path, const std::wstring& sourceName, void* owner,
                                  std::unique_ptr<CSLibraryManager>& library);

// Dates every model today and writes the library's JSON text as a container to
// path. On failure returns false with the message for the user in error: that the
// library was not saved, and the container's reason. A value that the reader would
// refuse or read otherwise fails the save before anything is dated or written.
bool WriteLibraryFile(CSLibraryManager& library, const std::wstring& path, std::wstring& error);
