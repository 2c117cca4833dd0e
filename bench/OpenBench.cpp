// Opening and saving a library file, beside jsoncpp doing its part alone on the
// same document in the same run:
// - open (container load, text read into the library's objects, the library
//   freed) with the streaming reader and with the JSON value way, against
//   jsoncpp's Reader::parse of the text alone (the value freed);
// - peak heap during an open against the heap the finished library holds
//   (counters, measured once outside the timing);
// - save (library text, and text written as a container) against jsoncpp's
//   StyledWriter printing the library's value;
// - shapes: the 2,000-model benchmark library; 200, 2,000 and 20,000 models;
//   5,000 models in one brand-type pair; 20 models of 256 outputs and 256 inputs;
//   40 such models without functions (a matrix-switcher library of a few KB);
// - pasting 2,000 models all named "M" into the pairs that hold them, each one
//   renamed by the unique-name scheme (JSON value read with merge and rename).

#include "bench/BenchLibrary.h"
#include "library/CryptFile.h"
#include "library/JsonUtil.h"
#include "library/LibraryTextReader.h"
#include "library/SLibraryManager.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

// Heap accounting: malloc and its kin wrapped so that live and peak bytes are
// known while CountHeap runs (the timed loops pay one test of a flag). Left out
// where a sanitizer owns malloc.
#if defined(__SANITIZE_ADDRESS__)
#define VANTOREL_HEAP_COUNT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOREL_HEAP_COUNT 0
#endif
#endif
#ifndef VANTOREL_HEAP_COUNT
#define VANTOREL_HEAP_COUNT 1
#endif

#if VANTOREL_HEAP_COUNT
namespace
{
std::atomic<bool> g_counting{false};
std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_peakBytes{0};

void Count(void* p, bool allocated)
{
    if (!p || !g_counting.load(std::memory_order_relaxed))
        return;
    const auto size = static_cast<long long>(malloc_usable_size(p));
    if (!allocated)
    {
        g_liveBytes.fetch_sub(size, std::memory_order_relaxed);
        return;
    }
    const long long live = g_liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    long long peak = g_peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed))
    {
    }
}
} // namespace

extern "C"
{
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t size)
{
    void* p = __libc_malloc(size);
    Count(p, true);
    return p;
}
void* calloc(size_t count, size_t size)
{
    void* p = __libc_calloc(count, size);
    Count(p, true);
    return p;
}
void* realloc(void* old, size_t size)
{
    Count(old, false);
    void* p = __libc_realloc(old, size);
    Count(p ? p : (size == 0 ? nullptr : old), true);
    return p;
}
void free(void* p)
{
    Count(p, false);
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    Count(p, true);
    return p;
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* p = memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
}
#endif

namespace
{
struct CShapeCase
{
    const char* name;
    CBenchShape shape;
};

const CShapeCase kShapes[] = {
    {"bench2000", CBenchShape()},
    {"models200", {200, 20, 10, 60, 0, 16}},
    {"models20000", {20000, 2000, 10, 60, 0, 16}},
    {"onePair5000", {5000, 1, 1, 60, 0, 16}},
    {"io256x256", {20, 2, 10, 60, 256, 256}},
    {"matrix40", {40, 2, 10, 0, 256, 256}},
};

// A shape's library text and its container file, made once per program.
struct CShapeFiles
{
    ~CShapeFiles()
    {
        std::error_code ignored;
        if (!container.empty())
            std::filesystem::remove(container, ignored);
    }

    std::unique_ptr<CSLibraryManager> library;
    std::string text;
    std::filesystem::path container;
};

const CShapeFiles& Files(int shape)
{
    static std::map<int, CShapeFiles> files;
    auto it = files.find(shape);
    if (it != files.end())
        return it->second;
    CShapeFiles& f = files[shape];
    if (shape == 0)
    {
        f.text = Fixture().text;
    }
    else
    {
        f.library = MakeBenchLibrary(kShapes[shape].shape);
        f.text = f.library->WriteJsonText(L"", false, false);
    }
    f.container = std::filesystem::temp_directory_path() /
                  ("vantorel-open-bench-" + std::to_string(::getpid()) + "-" + kShapes[shape].name + "_IP.lib");
    CCryptFile().SaveFile(CRYPT_FILE_LIBI, reinterpret_cast<const unsigned char*>(f.text.data()), f.text.size(),
                          f.container);
    return f;
}

std::string LoadText(const std::filesystem::path& path)
{
    std::unique_ptr<unsigned char[]> bytes;
    std::uint64_t length = 0;
    if (!CCryptFile().LoadFile(bytes, length, path))
        return std::string();
    const char* text = reinterpret_cast<const char*>(bytes.get());
    return std::string(text, ::strnlen(text, static_cast<std::size_t>(length)));
}

std::unique_ptr<CSLibraryManager> OpenDirect(const std::filesystem::path& path)
{
    std::unique_ptr<unsigned char[]> bytes;
    std::uint64_t length = 0;
    if (!CCryptFile().LoadFile(bytes, length, path))
        return nullptr;
    return ReadLibraryText(std::string_view(reinterpret_cast<const char*>(bytes.get()), length), L"Bench_IP.lib",
                           nullptr);
}

std::unique_ptr<CSLibraryManager> OpenThroughValue(const std::filesystem::path& path)
{
    Json::Value root;
    if (!JsonParse(LoadText(path), root))
        return nullptr;
    auto library = std::make_unique<CSLibraryManager>();
    library->ReadJson(root, L"Bench_IP.lib", false, false);
    return library;
}

void SetBytes(benchmark::State& state, const std::string& text)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["textMB"] = static_cast<double>(text.size()) / 1e6;
}

// Peak heap above the start during one run of work, and what stays allocated
// after it (the finished library while keep holds it).
template <typename Work>
void CountHeap(benchmark::State& state, Work work)
{
#if VANTOREL_HEAP_COUNT
    g_liveBytes.store(0);
    g_peakBytes.store(0);
    g_counting.store(true);
    {
        auto kept = work();
        state.counters["heldMB"] = static_cast<double>(g_liveBytes.load()) / 1e6;
        benchmark::DoNotOptimize(kept.get());
    }
    g_counting.store(false);
    state.counters["peakMB"] = static_cast<double>(g_peakBytes.load()) / 1e6;
#else
    (void)state;
    (void)work;
#endif
}

void BM_Open(benchmark::State& state)
{
    const CShapeFiles& f = Files(static_cast<int>(state.range(0)));
    state.SetLabel(kShapes[state.range(0)].name);
    if (!OpenDirect(f.container))
    {
        state.SkipWithError("open failed");
        return;
    }
    CountHeap(state, [&f] { return OpenDirect(f.container); });
    for (auto _ : state)
    {
        std::unique_ptr<CSLibraryManager> library = OpenDirect(f.container);
        benchmark::DoNotOptimize(library.get());
    }
    SetBytes(state, f.text);
}

void BM_OpenThroughValue(benchmark::State& state)
{
    const CShapeFiles& f = Files(static_cast<int>(state.range(0)));
    state.SetLabel(kShapes[state.range(0)].name);
    CountHeap(state, [&f] { return OpenThroughValue(f.container); });
    for (auto _ : state)
    {
        std::unique_ptr<CSLibraryManager> library = OpenThroughValue(f.container);
        benchmark::DoNotOptimize(library.get());
    }
    SetBytes(state, f.text);
}

// The reference: jsoncpp parsing the same text, nothing more.
void BM_JsoncppParse(benchmark::State& state)
{
    const CShapeFiles& f = Files(static_cast<int>(state.range(0)));
    state.SetLabel(kShapes[state.range(0)].name);
    CountHeap(state, [&f] {
        auto value = std::make_unique<Json::Value>();
        Json::Reader().parse(f.text, *value, false);
        return value;
    });
    for (auto _ : state)
    {
        Json::Value value;
        Json::Reader reader;
        benchmark::DoNotOptimize(reader.parse(f.text, value, false));
    }
    SetBytes(state, f.text);
}

void BM_SaveText(benchmark::State& state)
{
    CSLibraryManager& library = *Fixture().library;
    for (auto _ : state)
    {
        std::string text = library.WriteJsonText(L"", false, false);
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state, Fixture().text);
}

void BM_SaveFile(benchmark::State& state)
{
    CSLibraryManager& library = *Fixture().library;
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("vantorel-open-bench-" + std::to_string(::getpid()) + "-save_IP.lib");
    for (auto _ : state)
    {
        const std::string text = library.WriteJsonText(L"", false, false);
        CCryptFile().SaveFile(CRYPT_FILE_LIBI, reinterpret_cast<const unsigned char*>(text.data()), text.size(), path);
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    SetBytes(state, Fixture().text);
}

// The reference: jsoncpp's StyledWriter printing the library's value.
void BM_JsoncppStyledWriter(benchmark::State& state)
{
    const Json::Value& value = Fixture().value;
    for (auto _ : state)
    {
        std::string text = Json::StyledWriter().write(value);
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state, Fixture().text);
}

// 2,000 models of one name, each in a brand of its own: CreateModel names them
// M, M_copy01, ... and a paste of the same pairs renames every one.
std::unique_ptr<CSLibraryManager> SameNames()
{
    CBenchShape shape;
    shape.brands = shape.models;
    auto library = MakeBenchLibrary(shape);
    for (const auto& model : library->m_models)
        model->m_name = L"M";
    Json::Value value;
    library->WriteJson(value, L"", -1, true, false);
    auto read = std::make_unique<CSLibraryManager>();
    read->ReadJson(value, L"", false, false);
    return read;
}

void BM_PasteSameNames(benchmark::State& state)
{
    static const std::unique_ptr<CSLibraryManager> target = SameNames();
    static const Json::Value clip = [] {
        Json::Value value;
        target->WriteJson(value, L"", -1, true, false);
        return value;
    }();
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<CSLibraryManager> library = target->Clone();
        state.ResumeTiming();
        library->ReadJson(clip, L"", true, true);
        state.PauseTiming();
        if (library->m_models.size() != 2 * target->m_models.size())
            state.SkipWithError("paste lost models");
        library.reset();
        state.ResumeTiming();
    }
}

void Shapes(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < static_cast<int>(std::size(kShapes)); ++i)
        b->Arg(i);
    b->Unit(benchmark::kMillisecond);
}
} // namespace

BENCHMARK(BM_Open)->Apply(Shapes);
BENCHMARK(BM_OpenThroughValue)->Apply(Shapes);
BENCHMARK(BM_JsoncppParse)->Apply(Shapes);
BENCHMARK(BM_PasteSameNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppStyledWriter)->Unit(benchmark::kMillisecond);
