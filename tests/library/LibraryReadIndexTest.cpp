#include "library/JsonUtil.h"
#include "library/LibraryReadIndex.h"
#include "library/SLibraryManager.h"
#include "library/UniqueName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
TEST(UniqueNameSearch, GoingOnGivesWhatAFreshSearchGives)
{
    // Past the 99th copy the scheme starts a new pass; a name ending in a copy number counts on from it.
    for (const std::wstring name : {L"Amp", L"Amp_copy05"})
    {
        std::set<std::wstring> taken = {name, L"Amp_copy07", L"Amp_copy01_copy03"};
        const auto isTaken = [&taken](const std::wstring& candidate) { return taken.count(candidate) != 0; };
        CUniqueNameSearch search(name);
        for (int i = 0; i < 250; ++i)
        {
            const std::wstring expected = MakeUniqueName(name, isTaken);
            ASSERT_EQ(search.Next(isTaken), expected) << i;
            EXPECT_EQ(search.Next(isTaken), expected) << "a free candidate is given again until taken";
            taken.insert(expected);
        }
    }
}

// A library of count models all named "M", each in a brand of its own.
std::unique_ptr<CSLibraryManager> SameNames(int count)
{
    auto library = std::make_unique<CSLibraryManager>();
    for (int i = 0; i < count; ++i)
        library->CreateModel(L"B" + std::to_wstring(i), L"Television", L"M");
    return library;
}

TEST(LibraryRead, PastedModelsOfOneNameTakeTheNamesOfTheSchemeInTurn)
{
    // CreateModel names them M, M_copy01, ...; a paste of the same pairs renames every one.
    const std::unique_ptr<CSLibraryManager> target = SameNames(150);
    std::set<std::wstring> taken;
    for (const auto& model : target->m_models)
        taken.insert(model->m_name);
    Json::Value clip;
    SameNames(150)->WriteJson(clip, L"", -1, true, false);
    ASSERT_TRUE(target->ReadJson(clip, L"", true, true));
    ASSERT_EQ(target->m_models.size(), 300u);
    const auto isTaken = [&taken](const std::wstring& name) { return taken.count(name) != 0; };
    CSLibraryManager clipboard;
    clipboard.ReadJson(clip, L"", false, false);
    for (std::size_t i = 0; i < 150; ++i)
    {
        const std::wstring expected = MakeUniqueName(clipboard.m_models[i]->m_name, isTaken);
        ASSERT_EQ(target->m_models[150 + i]->m_name, expected) << i;
        taken.insert(expected);
    }
    EXPECT_EQ(target->MakeUniqueModelName(L"M"), MakeUniqueName(L"M", isTaken)) << "no index is left behind";
}

TEST(LibraryRead, MergingIntoAModelTheHistoryHoldsFindsItsCopyAgain)
{
    CSLibraryManager library;
    CSLibrary* model = library.CreateModel(L"B", L"Television", L"M");
    const std::shared_ptr<CSLibrary> held = library.SharedModel(model); // as an undo record holds it
    Json::Value document;
    {
        CSLibraryManager source;
        CLibraryKeyData f;
        f.m_defined = 1;
        source.CreateModel(L"B", L"Television", L"M")->InsertFunction(L"First", f, -1);
        source.WriteJson(document, L"", -1, true, false);
        // The same model a second time, with another function.
        Json::Value& models = document["libraries"][0]["deviceTypes"][0]["models"];
        models[1] = models[0];
        models[1]["extkeys"] = Json::Value(Json::objectValue);
        models[1]["extkeys"]["Second"] = Json::Value(Json::objectValue);
    }
    ASSERT_TRUE(library.ReadJson(document, L"", true, false));
    ASSERT_EQ(library.m_models.size(), 1u);
    const CSLibrary& merged = *library.m_models[0];
    EXPECT_NE(&merged, held.get());
    EXPECT_EQ(library.m_brands[0]->m_entries[0]->m_models[0], &merged);
    EXPECT_NE(merged.FindFunction(L"First"), nullptr);
    EXPECT_NE(merged.FindFunction(L"Second"), nullptr);
    EXPECT_EQ(held->FindFunction(L"First"), nullptr) << "the held model stays as it was";
}
} // namespace
