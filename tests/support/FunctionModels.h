#pragma once

// Models for the function list and function command tests: the generated
// placeholders of the given counts, then the given defined functions appended
// in the given order.

#include "../library/LibraryTestSupport.h"
#include "library/SLibrary.h"

#include <string>
#include <vector>

inline CLibraryKeyData Function(const std::wstring& name, int id, const std::wstring& data = L"41,42")
{
    return DefinedFunction(name, id, data);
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
