#pragma once

// Library text read into a new library: the library that parsing the text into a
// JSON value (JsonParse) and reading that with CSLibraryManager::ReadJson (merge
// and rename off) gives, built straight from the text by a streaming parser.
// User-interface thread only.

#include <memory>
#include <string>
#include <string_view>

class CSLibraryManager;

// The text ends at its first zero byte; whatever follows the root value is
// ignored. The models read take sourceName, the library takes owner. Null when
// the text is not JSON. A document without a string "libraryName" gives an empty
// library.
std::unique_ptr<CSLibraryManager> ReadLibraryText(std::string_view text, const std::wstring& sourceName, void* owner);

// The streaming reader alone. Null when it declines the text, which it does for
// every text whose library it cannot build exactly as the JSON value way does:
// text that is not JSON, a root that is not an object, text that is not UTF-8 (read as Windows-1252 there),
// comments, escapes of lone surrogates, numbers beyond the range of a double,
// nesting deeper than a library's, and duplicate keys or key orders that would
// need a value read earlier to be read again.
std::unique_ptr<CSLibraryManager> ReadLibraryTextDirect(std::string_view text, const std::wstring& sourceName,
                                                        void* owner);
