/*
 * Tests of the library manager, which holds brands, types and models. Each brand-type pair is
 * linked through an entry that lists the models of that pair. ExpectConsistent checks the
 * structure every edit must keep: a brand's types and entries run in parallel, the type's entry
 * for that brand lists the same models, each model points back to its brand and type, and every
 * model is listed under exactly one pair. Further tests cover type-ID lookup, unique naming, date
 * text, check states and painting those states onto a tree sink.
 */
#include "library/SLibraryManager.h"

#include "library/TreeImages.h"

#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
struct LookupCase
{
    const wchar_t* name;
    int id;
};

class DeviceTypeId : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(DeviceTypeId, ComesFromTheCategoryOrTheAlias)
{
    // Lookup matches the exact, case-sensitive name against aliases and category names; an unknown
    // name gives 0.
    EXPECT_EQ(CSLibraryManager::LookupDeviceTypeId(GetParam().name), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Library, DeviceTypeId,
                         ::testing::Values(LookupCase{L"Digital Cable", 32}, // alias
                                           LookupCase{L"Television", 8},     // category
                                           LookupCase{L"television", 0},     // case differs
                                           LookupCase{L"Other", 0}, LookupCase{L"Players", 25},
                                           LookupCase{L"Processor", 69}, LookupCase{L"Nothing", 0}));

// Brand "A" with types Television (m1, m2) and DLP (m3); brand "B" with Television (m4).
std::unique_ptr<CSLibraryManager> SmallLibrary()
{
    // Models are created in order, so m_models holds m1, m2, m3 and m4 at indices 0 to 3.
    auto library = std::make_unique<CSLibraryManager>();
    library->m_name = L"Home_IP.lib";
    library->CreateModel(L"A", L"Television", L"m1");
    library->CreateModel(L"A", L"Television", L"m2");
    library->CreateModel(L"A", L"DLP", L"m3");
    library->CreateModel(L"B", L"Television", L"m4");
    return library;
}

void ExpectConsistent(const CSLibraryManager& library)
{
    std::size_t listed = 0;
    for (const auto& brand : library.m_brands)
    {
        // Index i of a brand's types and index i of its entries describe the same pair.
        ASSERT_EQ(brand->m_types.size(), brand->m_entries.size());
        for (std::size_t i = 0; i < brand->m_types.size(); ++i)
        {
            CSLibraryType* type = brand->m_types[i];
            const int j = type->IndexOfBrand(brand.get());
            ASSERT_GE(j, 0);
            // Both sides of a pair must hold one and the same model list.
            EXPECT_EQ(brand->m_entries[i]->m_models, type->m_entries[j]->m_models);
            for (CSLibrary* model : brand->m_entries[i]->m_models)
            {
                EXPECT_EQ(model->m_pBrand, brand.get());
                EXPECT_EQ(model->m_pType, type);
                ++listed;
            }
        }
    }
    // The count over all pairs must equal the library's model count, so no model is left unlisted.
    EXPECT_EQ(listed, library.m_models.size());
}

TEST(Library, CreateModelMakesBrandTypeAndPairOnce)
{
    auto library = SmallLibrary();
    EXPECT_EQ(library->m_brands.size(), 2u);
    EXPECT_EQ(library->m_types.size(), 2u);
    EXPECT_EQ(library->m_types[0]->m_typeId, 8);
    ExpectConsistent(*library);
    // The existing brand and type are reused. The name m1 is taken under brand A, so the new model
    // becomes m1_copy01.
    CSLibrary* model = library->CreateModel(L"B", L"Television", L"m1");
    EXPECT_EQ(model->m_name, L"m1_copy01"); // unique in the whole library
    EXPECT_EQ(model->m_control, LIBRARY_TYPE_TCP);
    EXPECT_EQ(library->m_brands.size(), 2u);
    EXPECT_EQ(library->m_types.size(), 2u);
    // A type name with no known category gets type ID 0 and keeps the given name.
    CSLibrary* odd = library->CreateModel(L"B", L"My Gadget", L"g");
    EXPECT_EQ(odd->m_pType->m_typeId, 0);
    EXPECT_EQ(odd->m_pType->m_name, L"My Gadget");
    ExpectConsistent(*library);
}

TEST(Library, DeleteModelRemovesAnEmptyPairButKeepsBrandAndType)
{
    auto library = SmallLibrary();
    // m3 is the only model of the pair A/DLP.
    CSLibrary* m3 = library->m_models[2].get();
    ASSERT_TRUE(library->DeleteModel(m3));
    CSLibraryBrand* a = library->m_brands[0].get();
    EXPECT_EQ(a->m_types.size(), 1u);
    EXPECT_EQ(library->m_types.size(), 2u);
    // DLP stays in the library with no brands, and the Clone below drops it.
    EXPECT_TRUE(library->m_types[1]->m_brands.empty());
    ExpectConsistent(*library);
    auto clone = library->Clone();
    EXPECT_EQ(clone->m_types.size(), 1u); // a type without models is not carried
    EXPECT_FALSE(library->DeleteModel(nullptr));
    CSLibrary stranger;
    // A model that this library does not own is refused.
    EXPECT_FALSE(library->DeleteModel(&stranger));
}

TEST(Library, DeleteModelKeepsAPairWithOtherModels)
{
    auto library = SmallLibrary();
    // Deleting m1 leaves m2 in the pair A/Television.
    ASSERT_TRUE(library->DeleteModel(library->m_models[0].get()));
    EXPECT_EQ(library->m_brands[0]->m_entries[0]->m_models.size(), 1u);
    ExpectConsistent(*library);
}

TEST(Library, RemoveTypeFromBrandRemovesThatPairOnly)
{
    auto library = SmallLibrary();
    CSLibraryBrand* a = library->m_brands[0].get();
    CSLibraryType* dlp = a->m_types[1];
    // Removing the pair A/DLP takes m3 with it and drops DLP from the library.
    ASSERT_TRUE(library->RemoveTypeFromBrand(a, dlp));
    EXPECT_EQ(a->m_types.size(), 1u);
    EXPECT_EQ(a->m_entries[0]->m_models.size(), 2u);
    EXPECT_EQ(library->m_types.size(), 1u); // DLP had no other brand
    EXPECT_EQ(library->m_models.size(), 3u);
    ExpectConsistent(*library);
    // With DLP gone, Television is at index 0; removing it leaves A with no types.
    EXPECT_TRUE(library->RemoveTypeFromBrand(a, library->m_types[0].get()));
    EXPECT_TRUE(a->m_types.empty());
    EXPECT_EQ(library->m_brands.size(), 2u); // the brand stays
    EXPECT_FALSE(library->RemoveTypeFromBrand(nullptr, nullptr));
}

TEST(Library, DeletesRefuseObjectsOfAnotherLibraryOfTheSameNames)
{
    auto library = SmallLibrary();
    // The clone has equal names but distinct objects. Each delete matches by identity, so it fails
    // and leaves both libraries as they were.
    auto other = library->Clone();
    CSLibraryBrand* foreign = other->m_brands[0].get();
    EXPECT_FALSE(library->RemoveTypeFromBrand(foreign, foreign->m_types[0]));
    EXPECT_FALSE(library->DeleteBrand(foreign));
    EXPECT_FALSE(library->DeleteModel(other->m_models[0].get()));
    EXPECT_EQ(foreign->m_types.size(), 2u);
    EXPECT_EQ(other->m_models.size(), library->m_models.size());
    ExpectConsistent(*other);
    ExpectConsistent(*library);
}

TEST(Library, DeleteBrandKeepsATypeThatAnotherBrandUses)
{
    auto library = SmallLibrary();
    // Brand A goes together with m1, m2, m3 and the DLP type, which only A used. B and m4 remain.
    ASSERT_TRUE(library->DeleteBrand(library->m_brands[0].get()));
    EXPECT_EQ(library->m_brands.size(), 1u);
    ASSERT_EQ(library->m_types.size(), 1u);
    EXPECT_EQ(library->m_types[0]->m_name, L"Television");
    EXPECT_EQ(library->m_models.size(), 1u);
    ExpectConsistent(*library);
    EXPECT_FALSE(library->DeleteBrand(nullptr));
}

TEST(Library, ClearReleasesEverythingAndResetsTheHeader)
{
    auto library = SmallLibrary();
    library->m_libraryType = LIBRARY_TYPE_IR;
    library->m_libraryFormat = LIBRARY_FORMAT_GC;
    // Clear empties every list and the name and restores the default library type and format.
    library->Clear();
    EXPECT_TRUE(library->m_brands.empty() && library->m_types.empty() && library->m_models.empty());
    EXPECT_TRUE(library->m_name.empty());
    EXPECT_EQ(library->m_libraryType, LIBRARY_TYPE_TCP);
    EXPECT_EQ(library->m_libraryFormat, LIBRARY_FORMAT_MG);
}

TEST(Library, UniqueNamesAreUniqueInTheirOwnList)
{
    auto library = SmallLibrary();
    // Each name is checked only against its own list: "m1" is a model, not a brand, so it comes
    // back unchanged.
    EXPECT_EQ(library->MakeUniqueBrandName(L"A"), L"A_copy01");
    EXPECT_EQ(library->MakeUniqueBrandName(L"m1"), L"m1");
    EXPECT_EQ(library->MakeUniqueTypeName(L"DLP"), L"DLP_copy01");
    EXPECT_EQ(library->MakeUniqueModelName(L"m4"), L"m4_copy01");
    EXPECT_EQ(library->FindModel(L"m4"), 3);
    // Brand lookup is case-sensitive, and -1 means not found.
    EXPECT_EQ(library->FindBrand(L"b"), -1);
}

TEST(Library, DateTextComesFromTheFirstModel)
{
    auto library = SmallLibrary();
    EXPECT_EQ(library->GetDateText(L""), L"");
    // The stored fields are offset: 112 + 1900 = 2012 and month 2 + 1 = 3. With day 5 the text is
    // "3.5.2012".
    library->m_models[0]->m_year = 112;
    library->m_models[0]->m_month = 2;
    library->m_models[0]->m_day = 5;
    EXPECT_EQ(library->GetDateText(L""), L"3.5.2012");
    // A source name that the first model does not carry gives empty text.
    EXPECT_EQ(library->GetDateText(L"other.lib"), L"");
    CSLibraryManager empty;
    EXPECT_EQ(empty.GetDateText(L""), L"");
    // StampDate dates every model, the last one included.
    library->StampDate();
    EXPECT_NE(library->m_models[3]->m_year, 0);
}

TEST(Library, CopyFromAnEmptyLibraryTakesItsNameOnly)
{
    auto library = SmallLibrary();
    CSLibraryManager empty;
    empty.m_name = L"Empty";
    // Copying replaces the brands and models with those of the empty source and takes its name.
    ASSERT_TRUE(library->CopyFrom(&empty));
    EXPECT_EQ(library->m_name, L"Empty");
    EXPECT_TRUE(library->m_brands.empty() && library->m_models.empty());
    // A null source fails and leaves the name as it was.
    EXPECT_FALSE(library->CopyFrom(nullptr));
    EXPECT_EQ(library->m_name, L"Empty");
}

TEST(Library, SetExpandAllReachesBrandsAndTypes)
{
    auto library = SmallLibrary();
    library->SetExpandAll(false);
    for (const auto& brand : library->m_brands)
        EXPECT_FALSE(brand->m_expand);
    for (const auto& type : library->m_types)
        EXPECT_FALSE(type->m_expand);
}

TEST(LibraryEntries, GetEntryLinksOnceAndFindModelFiltersBySource)
{
    CSLibraryBrand brand(L"A");
    // CSLibraryType(8) takes its name from the category. GetEntry creates the pair on its first
    // call and returns the same entry afterwards.
    CSLibraryType type(8);
    EXPECT_EQ(type.m_name, L"Television");
    CSLibraryEntry* entry = brand.GetEntry(&type);
    EXPECT_EQ(brand.GetEntry(&type), entry);
    EXPECT_EQ(brand.m_types.size(), 1u);
    CSLibrary model;
    model.m_name = L"M";
    model.m_sourceName = L"a.lib";
    entry->AddModel(&model);
    // An empty source name matches any source, and model names match case-sensitively.
    EXPECT_EQ(entry->FindModel(L"M", L""), &model);
    EXPECT_EQ(entry->FindModel(L"M", L"a.lib"), &model);
    EXPECT_EQ(entry->FindModel(L"M", L"b.lib"), nullptr);
    EXPECT_EQ(entry->FindModel(L"m", L""), nullptr);
    EXPECT_EQ(brand.IndexOfType(&type), 0);
    EXPECT_EQ(brand.IndexOfType(nullptr), -1);
}

TEST(LibraryEntries, CheckStatesFollowTheModels)
{
    auto library = SmallLibrary();
    CSLibraryBrand* a = library->m_brands[0].get();
    // UpdateChecked raises the pair's check when one of its models is checked and returns true.
    // With no model checked it returns false and does not clear the pair.
    a->m_entries[1]->m_models[0]->m_checked = 1; // m3 under DLP
    EXPECT_TRUE(a->UpdateChecked());
    EXPECT_EQ(a->m_entries[1]->m_checked, 1);
    EXPECT_EQ(a->m_entries[0]->m_checked, 0);
    a->m_entries[1]->m_models[0]->m_checked = 0;
    EXPECT_FALSE(a->UpdateChecked());
    EXPECT_EQ(a->m_entries[1]->m_checked, 1); // the pair keeps its state
    // SetChecked pushes the state down to every entry and model of the brand.
    a->SetChecked(true);
    for (const auto& entry : a->m_entries)
    {
        EXPECT_EQ(entry->m_checked, 1);
        for (CSLibrary* model : entry->m_models)
            EXPECT_EQ(model->m_checked, 1);
    }
}

TEST(LibraryEntries, PaintCheckStateSetsTheStateImagesOfItems)
{
    // A tree sink that records the last state image set for each item handle.
    struct CRecordingTree : CNullTreeSink
    {
        std::map<TreeItemHandle, int> states;
        void SetItemStateImage(TreeItemHandle item, int state) override { states[item] = state; }
    } tree;
    auto library = SmallLibrary();
    CSLibraryBrand* a = library->m_brands[0].get();
    a->m_item = 1;
    a->m_checked = 1;
    a->m_entries[0]->m_item = 2;
    a->m_entries[0]->m_models[0]->m_item = 3;
    a->m_entries[0]->m_models[0]->m_checked = 1;
    a->PaintCheckState(tree);
    // Only the three items given handles show up, so items without a handle are not painted. The
    // entry paints its own stored state, unchecked, although its model is checked.
    EXPECT_EQ(tree.states, (std::map<TreeItemHandle, int>{{1, STATE_CHECKED}, {2, STATE_UNCHECKED}, {3, STATE_CHECKED}}));
}

TEST(LibraryEntries, TypeNamesAndClones)
{
    CSLibraryType type(8);
    // SetName recomputes the ID from aliases only; "Cable Box" and "Processor" are aliases.
    type.SetName(L"Cable Box");
    EXPECT_EQ(type.m_typeId, 32);
    type.SetName(L"Processor");
    EXPECT_EQ(type.m_typeId, 69);
    type.SetName(L"Television"); // a category name is no alias
    EXPECT_EQ(type.m_typeId, 0);
    type.SetName(L"Renamed");
    type.m_expand = false;
    // The clone carries the name and the expand flag.
    auto clone = type.Clone();
    EXPECT_EQ(clone->m_name, L"Renamed");
    EXPECT_FALSE(clone->m_expand);
    EXPECT_FALSE(type.CopyFrom(nullptr));
    // An ID with no category gives ID 0 and the name "Other".
    CSLibraryType far(500);
    EXPECT_EQ(far.m_typeId, 0);
    EXPECT_EQ(far.m_name, L"Other");

    CSLibraryBrand brand(L"A");
    brand.GetEntry(&type);
    brand.m_expand = false;
    // A brand clone carries the name and expand flag but none of the pairs.
    auto brandClone = brand.Clone();
    EXPECT_EQ(brandClone->m_name, L"A");
    EXPECT_FALSE(brandClone->m_expand);
    EXPECT_TRUE(brandClone->m_types.empty());
    EXPECT_FALSE(brand.CopyFrom(nullptr));
}
} // namespace
