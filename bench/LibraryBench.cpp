// Whole-library JSON and clone on a library of 200 brands, 2,000 models and 60
// functions per model, beside jsoncpp's own parse, print and value copy of the
// same document. Settings edits of one matrix switcher of 256 outputs and 256
// inputs, beside reading that model.

#include "bench/BenchLibrary.h"
#include "library/JsonUtil.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Throughput is always counted against the size of the fixture's library text, even for benchmarks
// that make no text (value read, clone, value copy). That keeps every MB/s figure on one scale: a
// 40 MB text at 20 iterations reports 800 MB processed, whatever the loop did.
void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Fixture().text.size()));
    state.counters["MB"] = static_cast<double>(Fixture().text.size()) / 1e6;
}

// Writes the whole library straight to text. BM_LibraryWriteValueAndPrint reaches the same text
// through a Json::Value, which BM_LibraryWriteValue and BM_LibraryPrintValue time as separate
// steps.
void BM_LibraryWriteText(benchmark::State& state)
{
    CSLibraryManager& library = *Fixture().library;
    for (auto _ : state)
    {
        std::string text = library.WriteJsonText(L"", false, false);
        // Handing the buffer to DoNotOptimize keeps the write from being dropped as unused.
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}

void BM_LibraryWriteValueAndPrint(benchmark::State& state)
{
    CSLibraryManager& library = *Fixture().library;
    for (auto _ : state)
    {
        Json::Value value;
        library.WriteJson(value, L"", -1, false, false);
        std::string text = JsonWriteStyled(value);
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}

void BM_LibraryWriteValue(benchmark::State& state)
{
    CSLibraryManager& library = *Fixture().library;
    for (auto _ : state)
    {
        Json::Value value;
        library.WriteJson(value, L"", -1, false, false);
        benchmark::DoNotOptimize(&value);
    }
    SetBytes(state);
}

void BM_LibraryPrintValue(benchmark::State& state)
{
    Fixture(); // built once, outside the timed loop
    for (auto _ : state)
    {
        std::string text = JsonWriteStyled(Fixture().value);
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}

// Each iteration parses the text into a fresh value and reads it into a new manager. Freeing both
// at the end of the scope falls inside the timing.
void BM_LibraryReadText(benchmark::State& state)
{
    Fixture(); // built once, outside the timed loop
    for (auto _ : state)
    {
        Json::Value value;
        JsonParse(Fixture().text, value);
        CSLibraryManager library;
        library.ReadJson(value, L"Bench_IP.lib", false, false);
        benchmark::DoNotOptimize(library.m_models.data());
    }
    SetBytes(state);
}

// Times only ReadJson, taking the fixture's already parsed value as input.
void BM_LibraryReadValue(benchmark::State& state)
{
    Fixture(); // built once, outside the timed loop
    for (auto _ : state)
    {
        CSLibraryManager library;
        library.ReadJson(Fixture().value, L"Bench_IP.lib", false, false);
        benchmark::DoNotOptimize(library.m_models.data());
    }
    SetBytes(state);
}

void BM_LibraryClone(benchmark::State& state)
{
    CSLibraryManager& library = *Fixture().library;
    for (auto _ : state)
    {
        // The clone is taken from the shared fixture library, which the loop never changes, so
        // every iteration copies the same content.
        auto clone = library.Clone();
        benchmark::DoNotOptimize(clone.get());
        state.PauseTiming(); // an undo record keeps the clone; releasing it is not part of the edit
        clone.reset();
        state.ResumeTiming();
    }
    SetBytes(state);
}

// Builds a model from a minimal value with "swout" and "swin" at 256 and an empty "extkeys"
// object. Both matrix benchmarks share it.
std::unique_ptr<CSLibrary> MatrixModel()
{
    Json::Value value;
    value["model"] = "Matrix";
    value["swout"] = 256;
    value["swin"] = 256;
    value["extkeys"] = Json::Value(Json::objectValue);
    auto model = std::make_unique<CSLibrary>();
    model->ReadJson(value, 0, false, false);
    return model;
}

// No SetBytes here, so this benchmark reports time only. The temporary model is freed at the end
// of each statement, inside the timing.
void BM_MatrixRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MatrixModel().get());
}

// "#In" from 256 to 16 and back, as two settings edits with their journals.
void BM_MatrixDropAndRestoreInputs(benchmark::State& state)
{
    // The model is built once. Each iteration drops to 16 and restores 256, so every iteration
    // starts from the same settings.
    auto model = MatrixModel();
    for (auto _ : state)
    {
        for (int inputs : {16, 256})
        {
            // Each edit gets its own journal, begun before the settings are cloned and applied and
            // ended after. Both edits run inside the timing.
            CFunctionJournal journal;
            model->BeginJournal(&journal);
            auto holder = model->CloneSettings();
            holder->m_inputCount = inputs;
            model->ApplySettings(holder.get());
            model->EndJournal();
        }
    }
    // Read after the last edit, which restores 256, so it shows the function count at full size.
    state.counters["functions"] = static_cast<double>(model->m_functions.size());
}

// The target lives across iterations and is overwritten by each CopyFrom. Unlike BM_LibraryClone,
// the clone is freed inside the timing.
void BM_LibraryCloneAndCopyBack(benchmark::State& state)
{
    CSLibraryManager& library = *Fixture().library;
    CSLibraryManager target;
    Fixture(); // built once, outside the timed loop
    for (auto _ : state)
    {
        auto clone = library.Clone();
        target.CopyFrom(clone.get());
        benchmark::DoNotOptimize(target.m_models.data());
    }
    SetBytes(state);
}

void BM_JsoncppParse(benchmark::State& state)
{
    Fixture(); // built once, outside the timed loop
    for (auto _ : state)
    {
        Json::Value value;
        Json::Reader reader;
        // The parse result is ignored. The value and reader are destroyed each iteration, so
        // freeing the tree is timed.
        reader.parse(Fixture().text, value, false);
        benchmark::DoNotOptimize(&value);
    }
    SetBytes(state);
}

void BM_JsoncppStyledPrint(benchmark::State& state)
{
    Fixture(); // built once, outside the timed loop
    for (auto _ : state)
    {
        Json::StyledWriter writer;
        std::string text = writer.write(Fixture().value);
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}

void BM_JsoncppStreamPrint(benchmark::State& state)
{
    // The builder is made once with jsoncpp's default settings. Only writeString is inside the
    // loop.
    Json::StreamWriterBuilder builder;
    Fixture(); // built once, outside the timed loop
    for (auto _ : state)
    {
        std::string text = Json::writeString(builder, Fixture().value);
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}

void BM_JsoncppValueCopy(benchmark::State& state)
{
    Fixture(); // built once, outside the timed loop
    for (auto _ : state)
    {
        // Copies the whole value tree; destroying the copy at the end of the scope is timed too.
        Json::Value copy = Fixture().value;
        benchmark::DoNotOptimize(&copy);
    }
    SetBytes(state);
}
} // namespace

BENCHMARK(BM_LibraryWriteText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryWriteValueAndPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryWriteValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryPrintValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryReadText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryReadValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryClone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryCloneAndCopyBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixDropAndRestoreInputs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppStyledPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppStreamPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppValueCopy)->Unit(benchmark::kMillisecond);
