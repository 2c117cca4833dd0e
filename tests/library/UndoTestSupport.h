#pragma once

// Helpers of the undo tests: a small library with placeholders, several outputs,
// functions of outputs above the output count and accented names; its text with
// the dates neutralised; a recording view refresh.

#include "library/JsonUtil.h"
#include "library/SLibraryManager.h"
#include "library/UndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Brands "Sony" (Television: TV-1, TV-2; Projector: PJ-1) and "Dénon" (Pre
// Amplifier: AVR-é). TV-1 has 2 outputs and 4 inputs, a function with once and
// again, an output-2 function and one of output 3 that the writer leaves out;
// AVR-é has 4 outputs with functions of outputs 3 and 4.
inline const char* UndoFixtureText()
{
    return R"({"libraryName":"Fixture.lib","libraryType":"TCP","libraryFormat":"mg","libraries":[
{"brand":"Sony","expand":true,"deviceTypes":[
 {"dtype":"Television","dtid":8,"dtn":"Television","expand":true,"models":[
  {"model":"TV-1","swout":2,"swin":4,"port":23,"url":"127.0.0.1","extkeys":{
   "POWER ON":{"id":1,"data":"01"},
   "Vol+":{"id":0,"data":"02","once":1,"again":3},
   "MUTE <2>":{"id":2004,"data":"03"},
   "Far":{"id":3001,"data":"04"},
   "\u00c9teindre":{"id":0,"data":"05","description":"\u00e9t\u00e9"}}},
  {"model":"TV-2","swout":0,"swin":16,"extkeys":{"POWER OFF":{"id":2,"data":"0A"}}}]},
 {"dtype":"Projector","dtid":14,"dtn":"Projector","expand":false,"models":[
  {"model":"PJ-1","extkeys":{}}]}]},
{"brand":"D\u00e9non","expand":false,"deviceTypes":[
 {"dtype":"Pre Amplifier","dtid":0,"dtn":"Other","expand":true,"models":[
  {"model":"AVR-\u00e9","swout":4,"swin":2,"extkeys":{
   "Zone3":{"id":3001,"data":"31"},"Zone4":{"id":4002,"data":"42"},"Main":{"id":1005,"data":"15"}}}]}]}]})";
}

inline std::unique_ptr<CSLibraryManager> ReadLibraryText(const std::string& text)
{
    Json::Value root;
    EXPECT_TRUE(JsonParse(text, root));
    auto library = std::make_unique<CSLibraryManager>();
    EXPECT_TRUE(library->ReadJson(root, L"", false, false));
    return library;
}

inline std::unique_ptr<CSLibraryManager> UndoFixture() { return ReadLibraryText(UndoFixtureText()); }

// The library's text with every model's date set to 0.
inline std::string LibraryText(CSLibraryManager& library)
{
    std::string text = library.WriteJsonText(L"", true, false);
    for (const char* key : {"\"year\" : ", "\"mon\" : ", "\"day\" : "})
    {
        const std::string k = key;
        for (std::size_t at = text.find(k); at != std::string::npos; at = text.find(k, at + 1))
        {
            const std::size_t digits = at + k.size();
            const std::size_t end = text.find_first_not_of("-0123456789", digits);
            text.replace(digits, end - digits, "0");
        }
    }
    return text;
}

inline CSLibrary* ModelNamed(const CSLibraryManager& library, const std::wstring& name)
{
    const int i = library.FindModel(name);
    return i < 0 ? nullptr : library.m_models[i].get();
}

inline CSLibraryBrand* BrandNamed(const CSLibraryManager& library, const std::wstring& name)
{
    const int i = library.FindBrand(name);
    return i < 0 ? nullptr : library.m_brands[i].get();
}

inline CSLibraryType* TypeNamed(const CSLibraryManager& library, const std::wstring& name)
{
    const int i = library.FindType(name);
    return i < 0 ? nullptr : library.m_types[i].get();
}

// The views' refreshes as text: "edit 23", "all 20", "adddelete 24 TV-1".
class CRefreshLog : public IViewRefresh
{
public:
    void UpdateViewsAfterEdit(int objectKind) override { m_calls.push_back("edit " + std::to_string(objectKind)); }
    void UpdateViewsAfterEditAll(int objectKind) override { m_calls.push_back("all " + std::to_string(objectKind)); }
    void UpdateViewsAfterAddDelete(int objectKind, CSLibrary* model) override
    {
        m_calls.push_back("adddelete " + std::to_string(objectKind) +
                          (model ? " " + std::string(model->m_name.begin(), model->m_name.end()) : std::string()));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(m_calls);
        return calls;
    }

private:
    std::vector<std::string> m_calls;
};

// A library-wide record whose edit is the given steps.
template <typename Edit>
std::unique_ptr<CUndoRecord> LibraryEdit(CSLibraryManager& library, Edit edit)
{
    return CUndoRecord::EditLibrary(library, std::function<bool(CSLibraryManager&)>(edit));
}

// A settings record of model with one change made by change(holder).
template <typename Change>
std::unique_ptr<CUndoRecord> SettingsEdit(CSLibraryManager& library, CSLibrary& model, bool refreshAll, Change change)
{
    std::unique_ptr<CSLibrary> holder = model.CloneSettings();
    change(*holder);
    return CUndoRecord::EditModel(library, model, std::move(holder), refreshAll);
}
