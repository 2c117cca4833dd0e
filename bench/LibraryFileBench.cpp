// Open and Save of the 2,000-model benchmark library as a library file: the
// whole path (JSON text, container cipher, temporary file, flush and rename;
// container read, cipher and JSON parse into a new library), beside the
// container alone on the same bytes.

#include "bench/BenchLibrary.h"
#include "library/CryptFile.h"
#include "library/LibraryFile.h"
#include "library/SLibraryManager.h"
#include "platform/TextEncoding.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Owns a temporary folder holding one library file written from the fixture. It is built before
// the first benchmark needs it, and the destructor deletes the folder and everything in it.
struct CBenchFiles
{
    CSLibraryManager* library = nullptr;
    std::string text;
    std::filesystem::path folder;
    std::wstring path;
    std::filesystem::path containerPath;

    CBenchFiles()
    {
        library = Fixture().library.get();
        text = Fixture().text;
        // mkdtemp fills in the XXXXXX in place, so pattern holds the created folder's name
        // afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "libraryfilebench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        // The library file calls take wide paths, so the UTF-8 path is widened here.
        path = Utf8OrAnsiToWide((folder / "Bench_IP.lib").string());
        containerPath = folder / "Container_IP.lib";
        std::wstring error;
        // Written once up front so that BM_LibraryFileOpen finds a file even when run without
        // BM_LibraryFileSave. Any failure aborts, as no benchmark here can run without it.
        if (!WriteLibraryFile(*library, path, error))
            std::abort();
    }
    ~CBenchFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

CBenchFiles& Files()
{
    // A function-local static, so it is made on first use and removed at program exit.
    static CBenchFiles files;
    return files;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Files().text.size()));
    state.counters["MB"] = static_cast<double>(Files().text.size()) / 1e6;
}

void BM_LibraryFileSave(benchmark::State& state)
{
    CBenchFiles& files = Files();
    for (auto _ : state)
    {
        std::wstring error;
        // Each save overwrites the same file. A failure marks the run but does not stop the loop.
        if (!WriteLibraryFile(*files.library, files.path, error))
            state.SkipWithError("save failed");
    }
    SetBytes(state);
}

void BM_LibraryFileOpen(benchmark::State& state)
{
    CBenchFiles& files = Files();
    for (auto _ : state)
    {
        std::unique_ptr<CSLibraryManager> library;
        if (ReadLibraryFile(files.path, L"Bench_IP.lib", nullptr, library) != LibraryReadResult::Ok)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(library.get());
        state.PauseTiming(); // the library replaced by an Open is released outside the command
        library.reset();
        state.ResumeTiming();
    }
    SetBytes(state);
}

// Reference: the container alone, saving and loading the same text.
void BM_ContainerSave(benchmark::State& state)
{
    CBenchFiles& files = Files();
    for (auto _ : state)
    {
        // Writes the library text as a container with no JSON work. Comparing with
        // BM_LibraryFileSave shows what the rest of the save path costs.
        if (!CCryptFile().SaveFile(CRYPT_FILE_LIBI, reinterpret_cast<const unsigned char*>(files.text.data()),
                                   files.text.size(), files.containerPath))
            state.SkipWithError("save failed");
    }
    SetBytes(state);
}

void BM_ContainerLoad(benchmark::State& state)
{
    CBenchFiles& files = Files();
    // Written once before the loop with the result unchecked; a missing file shows up as a load
    // failure.
    CCryptFile().SaveFile(CRYPT_FILE_LIBI, reinterpret_cast<const unsigned char*>(files.text.data()),
                          files.text.size(), files.containerPath);
    for (auto _ : state)
    {
        // A fresh buffer each iteration, freed at the end of the scope inside the timing.
        std::unique_ptr<unsigned char[]> data;
        std::uint64_t length = 0;
        if (!CCryptFile().LoadFile(data, length, files.containerPath))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(data.get());
    }
    SetBytes(state);
}
} // namespace

BENCHMARK(BM_LibraryFileSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryFileOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainerLoad)->Unit(benchmark::kMillisecond);
