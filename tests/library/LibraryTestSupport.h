/*
 * Gives the library tests a reader of test data files, a builder of defined function records,
 * counters over a model's functions, and field-by-field comparisons of records, models and whole
 * libraries. The comparisons nest. ExpectSameLibrary walks the types and brands and calls
 * ExpectSameModel for each model of each brand's pairs. ExpectSameModel calls ExpectSameRecord for
 * each function. SCOPED_TRACE labels show which model or function a failure came from.
 * FunctionNames and the counters all go through AllFunctions over m_functions, so they see
 * functions in that helper's order.
 */
#pragma once

// Helpers of the library tests: small models and whole-object comparisons.

#include "../support/FunctionRecords.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// Reads the whole file as bytes into one string. Binary mode keeps a byte order mark or "\r\n"
// exactly as stored. If the file cannot be opened, nothing is inserted into the stream and the
// result is an empty string.
inline std::string ReadTestFile(const std::string& name)
{
    // Names are taken relative to the "library" folder under the directory given by
    // VANTOREL_TEST_DATA_DIR.
    std::ifstream in(std::string(VANTOREL_TEST_DATA_DIR) + "/library/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets m_defined to 1, which CountPlaceholders treats as not a placeholder. Every other field
// keeps the CLibraryKeyData default. Callers that leave out data get "41,42"; passing L"" gives a
// defined function with empty data.
inline CLibraryKeyData DefinedFunction(const std::wstring& name, int id, const std::wstring& data = L"41,42")
{
    CLibraryKeyData record;
    record.m_name = name;
    record.m_id = id;
    record.m_data = data;
    record.m_defined = 1;
    return record;
}

// Names of the model's functions in list order.
inline std::vector<std::wstring> FunctionNames(const CSLibrary& model)
{
    std::vector<std::wstring> names;
    for (const CLibraryKeyData& f : AllFunctions(model.m_functions))
        names.push_back(f.m_name);
    return names;
}

// Counts every function carrying the id, so a duplicated id shows up as 2 or more rather than
// being hidden.
inline int CountId(const CSLibrary& model, int id)
{
    int count = 0;
    for (const CLibraryKeyData& f : AllFunctions(model.m_functions))
        count += f.m_id == id ? 1 : 0;
    return count;
}

// A record counts as a placeholder exactly when m_defined is 0. Records built by DefinedFunction
// are never counted.
inline int CountPlaceholders(const CSLibrary& model)
{
    int count = 0;
    for (const CLibraryKeyData& f : AllFunctions(model.m_functions))
        count += f.m_defined == 0 ? 1 : 0;
    return count;
}

// Every field uses EXPECT rather than ASSERT, so a single call reports all differing fields. The
// trace label says which function the mismatch belongs to.
inline void ExpectSameRecord(const CLibraryKeyData& a, const CLibraryKeyData& b, const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_data, b.m_data);
    EXPECT_EQ(a.m_description, b.m_description);
    EXPECT_EQ(a.m_checksum, b.m_checksum);
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_once, b.m_once);
    EXPECT_EQ(a.m_again, b.m_again);
    EXPECT_EQ(a.m_paramCount, b.m_paramCount);
    EXPECT_EQ(a.m_repeat, b.m_repeat);
    EXPECT_EQ(a.m_minRepeat, b.m_minRepeat);
    EXPECT_EQ(a.m_show, b.m_show);
    EXPECT_EQ(a.m_orig, b.m_orig);
    EXPECT_EQ(a.m_listItem, b.m_listItem);
    EXPECT_EQ(a.m_listIndex, b.m_listIndex);
    EXPECT_EQ(a.m_defined, b.m_defined);
    EXPECT_EQ(a.m_delay, b.m_delay);
}

// Every field of two models, functions included; brand and type by name.
inline void ExpectSameModel(const CSLibrary& a, const CSLibrary& b)
{
    // Each wide character is narrowed to one char for the label, so only ASCII model names read
    // back exactly in failure messages.
    SCOPED_TRACE(std::string(a.m_name.begin(), a.m_name.end()));
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_baudRate, b.m_baudRate);
    EXPECT_EQ(a.m_dataBits, b.m_dataBits);
    EXPECT_EQ(a.m_parity, b.m_parity);
    EXPECT_EQ(a.m_stopBits, b.m_stopBits);
    EXPECT_EQ(a.m_dataFormat, b.m_dataFormat);
    EXPECT_EQ(a.m_flowControl, b.m_flowControl);
    EXPECT_EQ(a.m_delay, b.m_delay);
    EXPECT_EQ(a.m_outputCount, b.m_outputCount);
    EXPECT_EQ(a.m_inputCount, b.m_inputCount);
    EXPECT_EQ(a.m_repeat, b.m_repeat);
    EXPECT_EQ(a.m_minRepeat, b.m_minRepeat);
    EXPECT_EQ(a.m_year, b.m_year);
    EXPECT_EQ(a.m_month, b.m_month);
    EXPECT_EQ(a.m_day, b.m_day);
    EXPECT_EQ(a.m_firstDelay, b.m_firstDelay);
    EXPECT_EQ(a.m_nextDelay, b.m_nextDelay);
    EXPECT_EQ(a.m_level, b.m_level);
    EXPECT_EQ(a.m_terminator, b.m_terminator);
    EXPECT_EQ(a.m_transport, b.m_transport);
    EXPECT_EQ(a.m_port, b.m_port);
    EXPECT_EQ(a.m_url, b.m_url);
    EXPECT_EQ(a.m_head, b.m_head);
    EXPECT_EQ(a.m_polynomial, b.m_polynomial);
    EXPECT_EQ(a.m_handshaking, b.m_handshaking);
    EXPECT_EQ(a.m_telnet, b.m_telnet);
    EXPECT_EQ(a.m_official, b.m_official);
    EXPECT_EQ(a.m_interCharDelay, b.m_interCharDelay);
    EXPECT_EQ(a.m_comment, b.m_comment);
    EXPECT_EQ(a.m_sourceName, b.m_sourceName);
    EXPECT_EQ(a.m_checked, b.m_checked);
    EXPECT_EQ(a.m_control, b.m_control);
    EXPECT_EQ(a.m_currentFunction, b.m_currentFunction);
    EXPECT_EQ(a.m_currentIndex, b.m_currentIndex);
    EXPECT_EQ(a.m_item, b.m_item);
    // Names are compared first as whole lists, so an order or membership difference shows as one
    // readable message before the per-index record checks.
    EXPECT_EQ(FunctionNames(a), FunctionNames(b));
    EXPECT_EQ(a.m_functionItems, b.m_functionItems);
    // An ASSERT inside a helper only returns from this helper. It still keeps the loop below from
    // indexing past the shorter list.
    ASSERT_EQ(a.m_functions.size(), b.m_functions.size());
    for (std::size_t i = 0; i < a.m_functions.size(); ++i)
        ExpectSameRecord(a.m_functions[i], b.m_functions[i], "function " + std::to_string(i));
    // Brand and type are compared by presence and name, not by pointer, because the two models
    // usually belong to different library objects.
    EXPECT_EQ(a.m_pBrand == nullptr, b.m_pBrand == nullptr);
    if (a.m_pBrand && b.m_pBrand)
    {
        EXPECT_EQ(a.m_pBrand->m_name, b.m_pBrand->m_name);
    }
    EXPECT_EQ(a.m_pType == nullptr, b.m_pType == nullptr);
    if (a.m_pType && b.m_pType)
    {
        EXPECT_EQ(a.m_pType->m_name, b.m_pType->m_name);
    }
}

// Two libraries hold the same brands, types, pairs and models in the same order.
inline void ExpectSameLibrary(const CSLibraryManager& a, const CSLibraryManager& b)
{
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_libraryType, b.m_libraryType);
    EXPECT_EQ(a.m_libraryFormat, b.m_libraryFormat);
    // Sizes are asserted before any indexing so the loops below cannot step past the end of the
    // smaller library.
    ASSERT_EQ(a.m_brands.size(), b.m_brands.size());
    ASSERT_EQ(a.m_types.size(), b.m_types.size());
    ASSERT_EQ(a.m_models.size(), b.m_models.size());
    // Per type: checks its brand list and that each of its pairs holds the same number of models.
    // m_entries[j] is read alongside m_brands[j] as the pair of this type with that brand. The
    // models themselves are compared once, in the brand loop.
    for (std::size_t i = 0; i < a.m_types.size(); ++i)
    {
        const CSLibraryType& ta = *a.m_types[i];
        const CSLibraryType& tb = *b.m_types[i];
        EXPECT_EQ(ta.m_name, tb.m_name);
        EXPECT_EQ(ta.m_typeId, tb.m_typeId);
        EXPECT_EQ(ta.m_expand, tb.m_expand);
        ASSERT_EQ(ta.m_brands.size(), tb.m_brands.size());
        for (std::size_t j = 0; j < ta.m_brands.size(); ++j)
        {
            EXPECT_EQ(ta.m_brands[j]->m_name, tb.m_brands[j]->m_name);
            ASSERT_EQ(ta.m_entries[j]->m_models.size(), tb.m_entries[j]->m_models.size());
        }
    }
    // Per brand: checks its types in order, the check mark of each pair and every model of each
    // pair via ExpectSameModel.
    for (std::size_t i = 0; i < a.m_brands.size(); ++i)
    {
        const CSLibraryBrand& ba = *a.m_brands[i];
        const CSLibraryBrand& bb = *b.m_brands[i];
        EXPECT_EQ(ba.m_name, bb.m_name);
        EXPECT_EQ(ba.m_expand, bb.m_expand);
        EXPECT_EQ(ba.m_checked, bb.m_checked);
        ASSERT_EQ(ba.m_types.size(), bb.m_types.size());
        for (std::size_t j = 0; j < ba.m_types.size(); ++j)
        {
            EXPECT_EQ(ba.m_types[j]->m_name, bb.m_types[j]->m_name);
            EXPECT_EQ(ba.m_entries[j]->m_checked, bb.m_entries[j]->m_checked);
            ASSERT_EQ(ba.m_entries[j]->m_models.size(), bb.m_entries[j]->m_models.size());
            for (std::size_t k = 0; k < ba.m_entries[j]->m_models.size(); ++k)
                ExpectSameModel(*ba.m_entries[j]->m_models[k], *bb.m_entries[j]->m_models[k]);
        }
    }
    // The flat model list is compared by name and order only; full model contents were checked
    // through the brands.
    for (std::size_t i = 0; i < a.m_models.size(); ++i)
        EXPECT_EQ(a.m_models[i]->m_name, b.m_models[i]->m_name);
}
