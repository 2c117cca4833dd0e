// Undo records of library-wide edits on the benchmark library (2,000 models):
// a structural edit made and applied, its undo and its redo, and the memory that
// 100 such edits add to the history; beside the reference way of a whole JSON
// clone of the library before and after every edit, measured in the same run.

#include "bench/BenchLibrary.h"
#include "library/JsonUtil.h"
#include "library/UndoManager.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

// Live heap bytes of the program, counted by the global operator new and delete.
namespace
{
std::atomic<long long> g_liveBytes{0};
}

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    g_liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void operator delete(void* p) noexcept
{
    if (!p)
        return;
    g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace
{
using Edit = std::function<bool(CSLibraryManager&)>;

CSLibraryManager& Library()
{
    static const std::unique_ptr<CSLibraryManager> library = [] {
        auto l = MakeBenchLibrary();
        // The first library-wide edit brings a freshly built library to the form
        // that reading gives; every later one starts from there.
        auto warmUp = CUndoRecord::EditLibrary(*l, [](CSLibraryManager&) { return true; });
        warmUp->Apply();
        return l;
    }();
    return *library;
}

Edit DeleteBrand(int brand)
{
    return [brand](CSLibraryManager& library) {
        const int b = library.FindBrand(BenchBrandName(brand));
        return b >= 0 && library.DeleteBrand(library.m_brands[b].get());
    };
}

// Pastes one model of 60 functions into a pair that already holds one of its name.
Edit PasteModel()
{
    static const Json::Value fragment = [] {
        CSLibraryManager source;
        const int m = Library().FindModel(L"Model 7");
        auto copy = Library().m_models[m]->Clone();
        CSLibrary* pasted = source.CreateModel(Library().m_models[m]->m_pBrand->m_name,
                                               Library().m_models[m]->m_pType->m_name, L"Model 7");
        pasted->CopyFrom(copy.get());
        Json::Value value;
        source.WriteJson(value, L"", -1, true, false);
        return value;
    }();
    return [](CSLibraryManager& library) { return library.ReadJson(fragment, L"", true, true); };
}

// --- Records that share the models an edit does not touch ------------------------

void RecordApply(benchmark::State& state, const Edit& edit)
{
    CSLibraryManager& library = Library();
    for (auto _ : state)
    {
        auto record = CUndoRecord::EditLibrary(library, edit);
        const bool ok = record->Apply();
        state.PauseTiming();
        if (!ok || !record->Revert())
            state.SkipWithError("edit failed");
        record.reset();
        state.ResumeTiming();
    }
}

void RecordUndo(benchmark::State& state, const Edit& edit, bool timeRedo)
{
    CSLibraryManager& library = Library();
    auto record = CUndoRecord::EditLibrary(library, edit);
    if (!record->Apply())
        state.SkipWithError("edit failed");
    for (auto _ : state)
    {
        if (timeRedo)
            state.PauseTiming();
        record->Revert();
        if (timeRedo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        record->Apply();
        if (!timeRedo)
            state.ResumeTiming();
    }
    record->Revert();
}

void BM_DeleteBrandEdit(benchmark::State& state) { RecordApply(state, DeleteBrand(3)); }
void BM_DeleteBrandUndo(benchmark::State& state) { RecordUndo(state, DeleteBrand(3), false); }
void BM_DeleteBrandRedo(benchmark::State& state) { RecordUndo(state, DeleteBrand(3), true); }
void BM_PasteModelEdit(benchmark::State& state) { RecordApply(state, PasteModel()); }
void BM_PasteModelUndo(benchmark::State& state) { RecordUndo(state, PasteModel(), false); }
void BM_PasteModelRedo(benchmark::State& state) { RecordUndo(state, PasteModel(), true); }

// --- Reference: a JSON clone of the whole library before and after the edit ------

void ReferenceApply(benchmark::State& state, const Edit& edit)
{
    CSLibraryManager& library = Library();
    for (auto _ : state)
    {
        // Apply: the before copy, the edited clone copied into the library.
        auto before = library.Clone();
        auto after = library.Clone();
        edit(*after);
        library.CopyFrom(after.get());
        state.PauseTiming();
        library.CopyFrom(before.get());
        state.ResumeTiming();
    }
}

void ReferenceUndo(benchmark::State& state, const Edit& edit)
{
    CSLibraryManager& library = Library();
    auto before = library.Clone();
    auto after = library.Clone();
    edit(*after);
    for (auto _ : state)
    {
        library.CopyFrom(before.get()); // undo
        state.PauseTiming();
        library.CopyFrom(after.get());
        state.ResumeTiming();
    }
    library.CopyFrom(before.get());
}

void BM_ReferenceDeleteBrandEdit(benchmark::State& state) { ReferenceApply(state, DeleteBrand(3)); }
void BM_ReferenceDeleteBrandUndo(benchmark::State& state) { ReferenceUndo(state, DeleteBrand(3)); }
void BM_ReferencePasteModelEdit(benchmark::State& state) { ReferenceApply(state, PasteModel()); }

// --- Memory -----------------------------------------------------------------------

// A fresh library, then 100 structural edits kept in a history: the bytes the
// history adds beside the library's own bytes and those of one JSON clone (the
// reference keeps two per record).
void HistoryMemory(benchmark::State& state, const std::function<Edit(int)>& editOf)
{
    for (auto _ : state)
    {
        const long long start = g_liveBytes;
        auto library = MakeBenchLibrary();
        CUndoRecord::EditLibrary(*library, [](CSLibraryManager&) { return true; })->Apply();
        const long long libraryBytes = g_liveBytes - start;
        long long cloneBytes = 0;
        {
            const long long beforeClone = g_liveBytes;
            auto clone = library->Clone();
            cloneBytes = g_liveBytes - beforeClone;
        }
        CUndoManager history;
        const long long beforeHistory = g_liveBytes;
        for (int i = 0; i < 100; ++i)
        {
            if (!history.Execute(CUndoRecord::EditLibrary(*library, editOf(i))))
                state.SkipWithError("edit failed");
        }
        const long long historyBytes = g_liveBytes - beforeHistory;
        state.counters["library_MB"] = static_cast<double>(libraryBytes) / 1e6;
        state.counters["history_MB"] = static_cast<double>(historyBytes) / 1e6;
        state.counters["history_per_library"] = static_cast<double>(historyBytes) / static_cast<double>(libraryBytes);
        state.counters["reference_history_MB"] = 2.0 * 100.0 * static_cast<double>(cloneBytes) / 1e6;
        state.counters["models_left"] = static_cast<double>(library->m_models.size());
    }
}

void BM_HistoryOf100BrandDeletes(benchmark::State& state)
{
    HistoryMemory(state, [](int i) { return DeleteBrand(i); });
}

void BM_HistoryOf100NewModels(benchmark::State& state)
{
    HistoryMemory(state, [](int i) {
        return Edit([i](CSLibraryManager& library) {
            return library.CreateModel(BenchBrandName(i), L"Monitor", L"New " + std::to_wstring(i)) != nullptr;
        });
    });
}
} // namespace

BENCHMARK(BM_DeleteBrandEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteBrandUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteBrandRedo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteModelEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteModelUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteModelRedo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDeleteBrandEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDeleteBrandUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferencePasteModelEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryOf100BrandDeletes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistoryOf100NewModels)->Unit(benchmark::kMillisecond)->Iterations(1);
