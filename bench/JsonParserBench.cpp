// Candidate JSON parsers for reading the library text directly, on the text of
// the 2,000-model benchmark library, beside jsoncpp's Reader (parse and free).
// Every candidate visits every key, string and number. Each benchmark's label
// says whether the parser declined invalid UTF-8, told "2.0" (real) from "2"
// (integer), and read a root value followed by the container's 'Z' fill, as
// jsoncpp's Reader does (checked once, outside the timing).
// simdjson's On Demand code runs the kernel chosen at compile time: a build for
// any x86-64 processor gets its portable fallback kernel.

#include "bench/BenchLibrary.h"

#include <benchmark/benchmark.h>
#include <rapidjson/reader.h>
#include <simdjson.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace
{
// What the visitors gather, so that no value goes unread.
struct CTouched
{
    std::uint64_t strings = 0;
    std::uint64_t stringBytes = 0;
    std::int64_t integers = 0;
    std::uint64_t reals = 0;
    double realSum = 0;

    void String(std::string_view s)
    {
        ++strings;
        stringBytes += s.size() + (s.empty() ? 0 : static_cast<unsigned char>(s[0]));
    }
};

const char kInvalidUtf8[] = "{\"name\": \"Caf\xe9\"}"; // Windows-1252 e-acute
const char kNumbers[] = "{\"real\": 2.0, \"int\": 2}";
const char kFilled[] = "{\"int\": 2}ZZZZZZ";

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Fixture().text.size()));
    state.counters["MB"] = static_cast<double>(Fixture().text.size()) / 1e6;
}

// Parses text, returns whether it succeeded; touched counts what it met.
using ParseFunction = bool (*)(const std::string& text, CTouched& touched);

std::string Probe(ParseFunction parse)
{
    CTouched invalid;
    const bool declines = !parse(kInvalidUtf8, invalid);
    CTouched numbers;
    const bool kinds = parse(kNumbers, numbers) && numbers.reals == 1 && numbers.integers == 2;
    CTouched filled;
    const bool ignoresFill = parse(kFilled, filled) && filled.integers == 2;
    return std::string(declines ? "declines" : "ACCEPTS") + " invalid UTF-8, " +
           (kinds ? "tells 2.0 from 2, " : "MIXES 2.0 and 2, ") +
           (ignoresFill ? "ignores text after the root" : "REFUSES text after the root");
}

void Run(benchmark::State& state, ParseFunction parse, ParseFunction probe = nullptr)
{
    const std::string& text = Fixture().text;
    state.SetLabel(Probe(probe ? probe : parse));
    for (auto _ : state)
    {
        CTouched touched;
        if (!parse(text, touched))
        {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(touched);
    }
    SetBytes(state);
}

// jsoncpp: the tree of values, built and freed.
void VisitJsoncpp(const Json::Value& value, CTouched& touched)
{
    switch (value.type())
    {
    case Json::objectValue:
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            touched.String(it.name());
            VisitJsoncpp(*it, touched);
        }
        break;
    case Json::arrayValue:
        for (const Json::Value& item : value)
            VisitJsoncpp(item, touched);
        break;
    case Json::stringValue:
        touched.String(value.asString());
        break;
    case Json::intValue:
    case Json::uintValue:
        touched.integers += value.asLargestInt();
        break;
    case Json::realValue:
        ++touched.reals;
        touched.realSum += value.asDouble();
        break;
    default:
        break;
    }
}

bool ParseJsoncpp(const std::string& text, CTouched&)
{
    Json::Value value;
    Json::Reader reader;
    return reader.parse(text, value, false);
}

bool ParseAndVisitJsoncpp(const std::string& text, CTouched& touched)
{
    Json::Value value;
    Json::Reader reader;
    if (!reader.parse(text, value, false))
        return false;
    VisitJsoncpp(value, touched);
    return true;
}

// simdjson On Demand: the input needs SIMDJSON_PADDING readable bytes behind it.
bool VisitSimdjson(simdjson::ondemand::value value, CTouched& touched)
{
    using simdjson::ondemand::json_type;
    switch (value.type())
    {
    case json_type::object:
        for (auto field : value.get_object())
        {
            touched.String(field.unescaped_key());
            if (!VisitSimdjson(field.value(), touched))
                return false;
        }
        return true;
    case json_type::array:
        for (auto item : value.get_array())
            if (!VisitSimdjson(item.value(), touched))
                return false;
        return true;
    case json_type::string:
        touched.String(value.get_string());
        return true;
    case json_type::number:
        if (value.get_number_type() == simdjson::ondemand::number_type::floating_point_number)
        {
            ++touched.reals;
            touched.realSum += double(value.get_double());
        }
        else
            touched.integers += int64_t(value.get_int64());
        return true;
    case json_type::boolean:
        touched.integers += bool(value.get_bool());
        return true;
    case json_type::null:
        return value.is_null();
    }
    return false;
}

bool ParseSimdjsonPadded(simdjson::ondemand::parser& parser, const simdjson::padded_string& text, CTouched& touched)
{
    try
    {
        simdjson::ondemand::document document = parser.iterate(text);
        return VisitSimdjson(document.get_value(), touched);
    }
    catch (const simdjson::simdjson_error&)
    {
        return false;
    }
}

// One parser and one padded copy of the text for the whole run.
void BM_SimdjsonOnDemand(benchmark::State& state)
{
    static simdjson::ondemand::parser parser;
    static const simdjson::padded_string padded(Fixture().text);
    state.SetLabel(Probe([](const std::string& text, CTouched& touched) {
        simdjson::ondemand::parser probeParser;
        return ParseSimdjsonPadded(probeParser, simdjson::padded_string(text), touched);
    }));
    for (auto _ : state)
    {
        CTouched touched;
        if (!ParseSimdjsonPadded(parser, padded, touched))
        {
            state.SkipWithError("parse failed");
            break;
        }
        benchmark::DoNotOptimize(touched);
    }
    SetBytes(state);
}

// As a one-shot load would: a new parser and a padded copy of the text each time.
bool ParseSimdjsonFresh(const std::string& text, CTouched& touched)
{
    simdjson::ondemand::parser parser;
    return ParseSimdjsonPadded(parser, simdjson::padded_string(text), touched);
}

// RapidJSON SAX: the handler sees every event; "2" comes as Int/Uint, "2.0" as Double.
struct CRapidTouch : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CRapidTouch>
{
    explicit CRapidTouch(CTouched& t) : touched(t) {}
    bool Null() { return true; }
    bool Bool(bool b) { touched.integers += b; return true; }
    bool Int(int i) { touched.integers += i; return true; }
    bool Uint(unsigned u) { touched.integers += u; return true; }
    bool Int64(int64_t i) { touched.integers += i; return true; }
    bool Uint64(uint64_t u) { touched.integers += static_cast<int64_t>(u); return true; }
    bool Double(double d) { ++touched.reals; touched.realSum += d; return true; }
    bool String(const char* s, rapidjson::SizeType n, bool) { touched.String({s, n}); return true; }
    bool Key(const char* s, rapidjson::SizeType n, bool) { touched.String({s, n}); return true; }
    bool StartObject() { return true; }
    bool EndObject(rapidjson::SizeType) { return true; }
    bool StartArray() { return true; }
    bool EndArray(rapidjson::SizeType) { return true; }

    CTouched& touched;
};

// Like jsoncpp's Reader, stop after the root value and ignore what follows.
template <unsigned Flags>
bool ParseRapidjson(const std::string& text, CTouched& touched)
{
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    CRapidTouch handler(touched);
    return !reader.Parse<Flags | rapidjson::kParseStopWhenDoneFlag>(stream, handler).IsError();
}

void BM_JsoncppReaderParse(benchmark::State& state) { Run(state, ParseJsoncpp, ParseAndVisitJsoncpp); }
void BM_JsoncppReaderParseAndVisit(benchmark::State& state) { Run(state, ParseAndVisitJsoncpp); }
void BM_SimdjsonOnDemandFreshParserAndCopy(benchmark::State& state) { Run(state, ParseSimdjsonFresh); }
void BM_RapidjsonSax(benchmark::State& state) { Run(state, ParseRapidjson<rapidjson::kParseDefaultFlags>); }
void BM_RapidjsonSaxValidateUtf8(benchmark::State& state)
{
    Run(state, ParseRapidjson<rapidjson::kParseValidateEncodingFlag>);
}
void BM_RapidjsonSaxValidateUtf8FullPrecision(benchmark::State& state)
{
    Run(state, ParseRapidjson<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag>);
}
} // namespace

BENCHMARK(BM_JsoncppReaderParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsoncppReaderParseAndVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonOnDemand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonOnDemandFreshParserAndCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidjsonSax)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidjsonSaxValidateUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidjsonSaxValidateUtf8FullPrecision)->Unit(benchmark::kMillisecond);
