#pragma once

// Models for the function list and function command tests: the generated
// placeholders of the given counts, then the given defined functions appended
// in the given order.

#include "library/SLibrary.h"

#include <string>
#include <vector>

inline CLibraryKeyData Function(const std::wstring& name, int id, const std::wstring& data = L"41,42")
{
    CLibraryKeyData record;
    record.m_name = name;
    record.m_id = id;
    record.m_data = data;
    record.m_defined = 1;
    return record;
}

inline void FillModel(CSLibrary& model, int outputs, int inputs, const std::vector<CLibraryKeyData>& defined)
{
    CSLibrary settings;
    settings.m_name = model.m_name;
    settings.m_outputCount = outputs;
    settings.m_inputCount = inputs;
    settings.m_dataFormat = model.m_dataFormat;
    model.ReadFrom(settings, false);
    for (const CLibraryKeyData& f : defined)
        model.InsertFunction(f.m_name, f, -1);
    model.SelectFunction(std::wstring());
}

inline int IndexOfName(const CSLibrary& model, const std::wstring& name)
{
    return model.FindFunctionIndex(name);
}
