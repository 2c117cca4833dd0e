#pragma once

// The benchmark library: 2,000 models with 60 functions each in 200 brands and ten
// device types, some brand names with an accented letter. Benchmarks and the GUI
// test that times the explorers in the window build it the same way.

#include "library/SLibraryManager.h"

#include <memory>
#include <string>

inline std::unique_ptr<CSLibraryManager> MakeBenchLibrary()
{
    auto library = std::make_unique<CSLibraryManager>();
    library->m_name = L"Bench_IP.lib";
    const wchar_t* types[] = {L"Television", L"DLP", L"Monitor", L"Blu-Ray", L"Cable Box", L"Video Processor",
                              L"AV System", L"Pre Amplifier", L"Projector", L"Plasma"};
    for (int m = 0; m < 2000; ++m)
    {
        const int brand = m % 200;
        CSLibrary* model = library->CreateModel(L"Brand " + std::to_wstring(brand) + (brand % 7 ? L"" : L" \u00e9"),
                                                types[(m / 200 + brand) % 10], L"Model " + std::to_wstring(m));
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
