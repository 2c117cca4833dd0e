// Differential fuzzing of the two ways of reading library text: whatever the
// streaming reader does not decline, the JSON value way must parse, and both
// must give the same library, field for field.

#include "library/JsonUtil.h"
#include "library/LibraryTextReader.h"
#include "library/SLibraryManager.h"
#include "tests/support/LibraryDump.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::wstring source = L"Fuzz_IP.lib";
    const std::unique_ptr<CSLibraryManager> direct = ReadLibraryTextDirect(text, source, nullptr);

    Json::Value root;
    const bool parsed = JsonParse(text.substr(0, text.find('\0')), root);
    if (!direct)
        return 0;
    if (!parsed)
    {
        std::fprintf(stderr, "The streaming reader read a text that jsoncpp refuses.\n");
        std::abort();
    }
    CSLibraryManager value;
    value.ReadJson(root, source, false, false);
    const std::string expected = DumpLibrary(value);
    const std::string got = DumpLibrary(*direct);
    if (got != expected)
    {
        std::fprintf(stderr, "Libraries differ.\n--- JSON value way:\n%s\n--- streaming reader:\n%s\n", expected.c_str(),
                     got.c_str());
        std::abort();
    }
    return 0;
}
