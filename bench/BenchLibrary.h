#pragma once

// The benchmark libraries: the one of 200 brands, 2,000 models and 60 functions
// per model, built once per program with its JSON value and its saved text; the
// same library built anew for benchmarks that change it; and libraries of other
// shapes.

#include "library/JsonUtil.h"
#include "library/SLibraryManager.h"

#include <memory>
#include <string>

// The shape of a generated library: models spread over brands round robin, each
// brand's models over types, every model with functions defined functions (the
// first 40 with standard IDs) and the given output and input counts.
struct CBenchShape
{
    int models = 2000;
    int brands = 200;
    int types = 10;
    int functions = 60;
    int outputs = 0;
    int inputs = 16;
};

// The name of brand number brand: every seventh is accented.
inline std::wstring BenchBrandName(int brand)
{
    return L"Brand " + std::to_wstring(brand) + (brand % 7 ? L"" : L" \u00e9");
}

// A new library of that shape; by default the benchmark library.
inline std::unique_ptr<CSLibraryManager> MakeBenchLibrary(const CBenchShape& shape = CBenchShape())
{
    auto library = std::make_unique<CSLibraryManager>();
    library->m_name = L"Bench_IP.lib";
    const wchar_t* types[] = {L"Television", L"DLP", L"Monitor", L"Blu-Ray", L"Cable Box", L"Video Processor",
                              L"AV System", L"Pre Amplifier", L"Projector", L"Plasma"};
    const int typeCount = shape.types < 1 ? 1 : (shape.types > 10 ? 10 : shape.types);
    for (int m = 0; m < shape.models; ++m)
    {
        const int brand = m % shape.brands;
        CSLibrary* model = library->CreateModel(BenchBrandName(brand), types[(m / shape.brands + brand) % typeCount],
                                                L"Model " + std::to_wstring(m));
        model->m_comment = L"Generated model for the benchmark";
        model->m_url = L"192.168.1." + std::to_wstring(m % 250);
        model->m_outputCount = shape.outputs;
        model->m_inputCount = shape.inputs;
        for (int i = 0; i < shape.functions; ++i)
        {
            CLibraryKeyData record;
            record.m_name = L"Function " + std::to_wstring(i);
            record.m_data = L"0A,1B,2C,3D,4E,5F,%1,0D";
            record.m_description = L"Sends command " + std::to_wstring(i);
            record.m_id = i < 40 ? i + 1 : 0;
            record.m_delay = 0.05;
            record.m_defined = 1;
            model->InsertFunction(record.m_name, record, -1);
        }
    }
    return library;
}

struct CBenchLibrary
{
    std::unique_ptr<CSLibraryManager> library;
    Json::Value value;
    std::string text;
};

inline const CBenchLibrary& Fixture()
{
    static const CBenchLibrary fixture = [] {
        CBenchLibrary f;
        f.library = MakeBenchLibrary();
        f.library->WriteJson(f.value, L"", -1, true, false);
        f.text = JsonWriteStyled(f.value);
        // One untimed read, so that no benchmark pays for the heap's first growth.
        Json::Value warmUp;
        JsonParse(f.text, warmUp);
        CSLibraryManager(nullptr).ReadJson(warmUp, L"", false, false);
        return f;
    }();
    return fixture;
}
