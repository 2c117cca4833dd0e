#pragma once

// Copies of a model's function records in list order, for tests that walk them.

#include "library/FunctionList.h"

#include <vector>

inline std::vector<CLibraryKeyData> AllFunctions(const CFunctionList& functions)
{
    std::vector<CLibraryKeyData> records;
    records.reserve(functions.size());
    for (std::size_t i = 0; i < functions.size(); ++i)
        records.push_back(functions.Entry(i).ToRecord());
    return records;
}
