#pragma once

// The benchmark library: 200 brands, 2,000 models and 60 functions per model,
// built once per program, with its JSON value and its saved text; and the same
// library built anew for benchmarks that change it.

#include "library/JsonUtil.h"
#include "library/SLibraryManager.h"

#include <memory>
#include <string>

struct CBenchLibrary
{
    std::unique_ptr<CSLibraryManager> library;
    Json::Value value;
    std::string text;
};

// The name of brand number brand: every seventh is accented.
inline std::wstring BenchBrandName(int brand)
{
    return L"Brand " + std::to_wstring(brand) + (brand % 7 ? L"" : L" \u00e9");
}

// A new benchmark library.
inline std::unique_ptr<CSLibraryManager> MakeBenchLibrary()
{
    auto library = std::make_unique<CSLibraryManager>();
    library->m_name = L"Bench_IP.lib";
    const wchar_t* types[] = {L"Television", L"DLP", L"Monitor", L"Blu-Ray", L"Cable Box", L"Video Processor",
                              L"AV System", L"Pre Amplifier", L"Projector", L"Plasma"};
    for (int m = 0; m < 2000; ++m)
    {
        const int brand = m % 200;
        CSLibrary* model = library->CreateModel(BenchBrandName(brand), types[(m / 200 + brand) % 10],
                                                L"Model " + std::to_wstring(m));
        model->m_comment = L"Generated model for the benchmark";
        model->m_url = L"192.168.1." + std::to_wstring(m % 250);
        for (int i = 0; i < 60; ++i)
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
