/*
 * Checks how libraries and models fill tree views and combo boxes, and how tree items lead back to
 * library objects. Each test builds into a CRecordingTree or CRecordingCombo, which record
 * inserted texts, images, item data, check states and expand states, read back through ChildTexts,
 * Children and indexing. Building stores handles in the objects: m_rootItem, m_item of brands,
 * types, pairs and models, and m_functionItems. The explorer tests feed these stored items to
 * NodePath, FindNode and PathOfObject. ForgetTreeItems resets them to 0. TwoBrandLibrary gives one
 * fixed layout where a type and a model name appear under both brands.
 */
#include "LibraryTestSupport.h"

#include "../support/RecordingTree.h"

#include "library/LibraryTrees.h"
#include "library/TreeImages.h"

#include <memory>

namespace
{
// Brand A: Television {M1, M2}, Projector {M3}; brand B: Television {M1}, "My Type" {M4}.
std::unique_ptr<CSLibraryManager> TwoBrandLibrary(const std::wstring& name = L"Home_IP.lib")
{
    auto library = std::make_unique<CSLibraryManager>();
    library->m_name = name;
    // Brands, types and pairs follow creation order, which the tests index by. Brand 0 is A, whose
    // entry 0 is Television and entry 1 Projector; brand 1 is B, whose entry 0 is Television.
    library->CreateModel(L"A", L"Television", L"M1");
    library->CreateModel(L"A", L"Television", L"M2");
    library->CreateModel(L"A", L"Projector", L"M3");
    library->CreateModel(L"B", L"Television", L"M5");
    library->CreateModel(L"B", L"My Type", L"M4");
    // Model names are made unique on creation; a second "M1" comes from a file in practice.
    library->m_brands[1]->m_entries[0]->m_models[0]->m_name = L"M1";
    return library;
}

// Indexes are brand, pair within that brand, then model within the pair; nothing is
// bounds-checked.
CSLibrary* Model(CSLibraryManager& library, std::size_t brand, std::size_t entry, std::size_t index)
{
    return library.m_brands[brand]->m_entries[entry]->m_models[index];
}

// A model with two outputs, the functions in m_functions order as given.
std::unique_ptr<CSLibrary> ModelWith(int outputs, const std::vector<CLibraryKeyData>& functions)
{
    // The model's name "Switcher" is the text a failing-insertion case targets.
    auto model = std::make_unique<CSLibrary>();
    model->m_name = L"Switcher";
    model->m_outputCount = outputs;
    for (const CLibraryKeyData& f : functions)
        model->InsertFunction(f.m_name, f, -1);
    return model;
}
} // namespace

TEST(ModelTree, ModelWithoutOutputsListsShownDefinedFunctionsInListOrder)
{
    CLibraryKeyData hidden = DefinedFunction(L"Hidden", 0);
    hidden.m_show = 0;
    auto model = ModelWith(0, {DefinedFunction(L"Power", 1), DefinedFunction(L"Custom", 0), hidden,
                               DefinedFunction(L"Empty", 0, L""), DefinedFunction(L"HDMI 3", 103),
                               DefinedFunction(L"Out", 2001)});
    CRecordingTree tree;
    const TreeItemHandle item = model->BuildTree(tree, TREE_ITEM_ROOT, false, false, false, false);
    // The first insertion into a fresh CRecordingTree is expected to receive handle 1.
    ASSERT_EQ(item, 1u);
    EXPECT_EQ(model->m_item, item);
    EXPECT_EQ(tree[item].image, IMAGE_MODEL);
    EXPECT_EQ(tree[item].data, nullptr); // item data only for a model item alone
    EXPECT_EQ(tree[item].expanded, 0);
    // Defined functions with a standard id read "#NAME (function name)", and id 0 shows just its
    // name. Hidden, empty-data and id-2001 functions are left out.
    EXPECT_EQ(tree.ChildTexts(item),
              (std::vector<std::wstring>{L"#POWER ON (Power)", L"Custom", L"#INPUT 3 (HDMI 3)"}));

    // Placeholders, hidden and empty functions and ids of outputs keep a 0 item.
    ASSERT_EQ(model->m_functionItems.size(), model->m_functions.size());
    for (std::size_t i = 0; i < model->m_functions.size(); ++i)
    {
        const CLibraryKeyData& f = model->m_functions[i];
        const bool listed = f.m_name == L"Power" || f.m_name == L"Custom" || f.m_name == L"HDMI 3";
        EXPECT_EQ(model->m_functionItems[i] != 0, listed) << std::string(f.m_name.begin(), f.m_name.end());
        if (listed)
        {
            // A function item's data points at the record inside m_functions, not at a copy.
            EXPECT_EQ(tree[model->m_functionItems[i]].data, &model->m_functions[i]);
            EXPECT_EQ(tree[model->m_functionItems[i]].image, IMAGE_FUNCTION);
        }
    }
}

TEST(ModelTree, OutputsGetGroupItemsFirstAndFunctionsUnderTheirOutput)
{
    auto model = ModelWith(2, {DefinedFunction(L"HDMI 3", 2103), DefinedFunction(L"Vol", 1004),
                               DefinedFunction(L"Route", 1000), DefinedFunction(L"Power", 1),
                               DefinedFunction(L"Beyond", 3001)});
    CRecordingTree tree;
    const TreeItemHandle item = model->BuildTree(tree, TREE_ITEM_ROOT, true, false, false, false);
    const auto groups = tree.Children(item);
    // With two outputs, a "Common/All" group comes first and then one group per output, before any
    // function.
    ASSERT_EQ(tree.ChildTexts(item), (std::vector<std::wstring>{L"Common/All", L"Output 1", L"Output 2"}));
    for (TreeItemHandle group : groups)
    {
        EXPECT_EQ(tree[group].image, IMAGE_FUNCTION_GROUP);
        EXPECT_EQ(tree[group].expanded, -1); // groups stay collapsed
    }
    // Traced from the lists: id 1 goes to Common/All. 1004 and 1000 go under Output 1, with 1004
    // shown as "#VOLUME + <1>" and 1000 by name only. 2103 goes under Output 2 as "#INPUT 3 <2>".
    // 3001, above the output count of 2, is not inserted anywhere.
    EXPECT_EQ(tree.ChildTexts(groups[0]), (std::vector<std::wstring>{L"#POWER ON (Power)"}));
    EXPECT_EQ(tree.ChildTexts(groups[1]), (std::vector<std::wstring>{L"#VOLUME + <1> (Vol)", L"Route"}));
    EXPECT_EQ(tree.ChildTexts(groups[2]), (std::vector<std::wstring>{L"#INPUT 3 <2> (HDMI 3)"}));
    EXPECT_EQ(tree.Find(L"Beyond"), 0u);
    EXPECT_EQ(tree[item].expanded, 1);

    // Groups come even when nothing is listed.
    auto empty = ModelWith(2, {});
    CRecordingTree emptyTree;
    const TreeItemHandle emptyItem = empty->BuildTree(emptyTree, TREE_ITEM_ROOT, true, false, false, false);
    EXPECT_EQ(emptyTree.ChildTexts(emptyItem), (std::vector<std::wstring>{L"Common/All", L"Output 1", L"Output 2"}));
}

// For 254, 255 and 256 outputs there are outputs + 1 groups. Id outputs*1000+1, e.g. 256001, lands
// in the last group as "#POWER ON <256> (Last)".
TEST(ModelTree, GroupsFollowTheOutputCountUpToTheLargestModel)
{
    for (int outputs : {254, 255, 256})
    {
        auto model = ModelWith(outputs, {DefinedFunction(L"Last", outputs * 1000 + 1)});
        CRecordingTree tree;
        const TreeItemHandle item = model->BuildTree(tree, TREE_ITEM_ROOT, true, false, false, false);
        const auto groups = tree.Children(item);
        ASSERT_EQ(groups.size(), static_cast<std::size_t>(outputs) + 1);
        EXPECT_EQ(tree[groups.back()].text, L"Output " + std::to_wstring(outputs));
        EXPECT_EQ(tree.ChildTexts(groups.back()),
                  (std::vector<std::wstring>{L"#POWER ON <" + std::to_wstring(outputs) + L"> (Last)"}));
    }
}

TEST(ModelTree, SortByIdListsStandardThenInputsThenTheRest)
{
    const std::vector<CLibraryKeyData> functions = {DefinedFunction(L"Custom", 0), DefinedFunction(L"Vol", 4),
                                                    DefinedFunction(L"In 2", 102), DefinedFunction(L"Power", 1),
                                                    DefinedFunction(L"In 40", 140)};
    auto model = ModelWith(0, functions);
    model->m_inputCount = 16;
    CRecordingTree sorted;
    TreeItemHandle item = model->BuildTree(sorted, TREE_ITEM_ROOT, true, false, true, false);
    // Sorted: standard ids by id (Power 1 before Vol 4), then inputs within the input count of 16
    // (In 2), then the rest in list order. In 40 lies past the count and falls among the rest
    // after Custom. Unsorted keeps m_functions order.
    EXPECT_EQ(sorted.ChildTexts(item),
              (std::vector<std::wstring>{L"#POWER ON (Power)", L"#VOLUME + (Vol)", L"#INPUT 2 (In 2)", L"Custom",
                                         L"#INPUT 40 (In 40)"}));
    CRecordingTree unsorted;
    item = model->BuildTree(unsorted, TREE_ITEM_ROOT, true, false, false, false);
    EXPECT_EQ(unsorted.ChildTexts(item),
              (std::vector<std::wstring>{L"Custom", L"#VOLUME + (Vol)", L"#INPUT 2 (In 2)", L"#POWER ON (Power)",
                                         L"#INPUT 40 (In 40)"}));

    // Without a model item the functions go under the parent with image 0.
    CRecordingTree bare;
    // With the last flag set, no model item is made. The parent handle is returned and stored as
    // m_item, and the five functions go straight under it with image 0.
    item = model->BuildTree(bare, TREE_ITEM_ROOT, true, false, false, true);
    EXPECT_EQ(item, TREE_ITEM_ROOT);
    EXPECT_EQ(model->m_item, TREE_ITEM_ROOT);
    ASSERT_EQ(bare.m_items.size(), functions.size());
    EXPECT_EQ(bare.m_items[0].image, 0);
}

TEST(ModelTree, ModelItemOnlyCarriesTheModelAndLeavesTheFunctionItems)
{
    auto model = ModelWith(0, {DefinedFunction(L"Power", 1)});
    // Handles are pre-filled with 77 so any write by BuildTree would show.
    model->m_functionItems.assign(model->m_functions.size(), 77);
    CRecordingTree tree;
    const TreeItemHandle item = model->BuildTree(tree, TREE_ITEM_ROOT, true, true, false, false);
    // With the second flag set, only the model item is inserted, carrying the model as data, with
    // no expand call and m_functionItems untouched.
    EXPECT_EQ(tree.m_items.size(), 1u);
    EXPECT_EQ(tree[item].data, model.get());
    EXPECT_EQ(tree.m_expandCalls, 0);
    EXPECT_EQ(model->m_functionItems, std::vector<TreeItemHandle>(model->m_functions.size(), 77));

    // A failed insertion leaves the model without an item.
    CRecordingTree failing;
    // The recording tree refuses to insert any item with this text, so the model item fails;
    // BuildTree returns 0 and m_item becomes 0.
    failing.m_failTexts.insert(L"Switcher");
    EXPECT_EQ(model->BuildTree(failing, TREE_ITEM_ROOT, true, true, false, false), 0u);
    EXPECT_EQ(model->m_item, 0u);
}

TEST(ModelTree, InsertCheckItemShowsTheModelsMark)
{
    struct CCase
    {
        int checked;
        bool setData;
        int state;
    };
    // m_checked 1 gives STATE_CHECKED and 0 STATE_UNCHECKED. The model pointer is item data only
    // when setData is true; the check state does not depend on it.
    for (const CCase& c : {CCase{1, true, STATE_CHECKED}, CCase{0, true, STATE_UNCHECKED},
                           CCase{1, false, STATE_CHECKED}})
    {
        CSLibrary model;
        model.m_name = L"M";
        model.m_checked = c.checked;
        CRecordingTree tree;
        const TreeItemHandle item = model.InsertCheckItem(tree, TREE_ITEM_ROOT, 1, c.setData);
        EXPECT_EQ(model.m_item, item);
        EXPECT_EQ(tree[item].state, c.state);
        EXPECT_EQ(tree[item].image, IMAGE_MODEL);
        EXPECT_EQ(tree[item].data, c.setData ? &model : nullptr);
    }
}

TEST(LibraryTree, RootTextDropsTheExtension)
{
    struct CCase
    {
        const wchar_t* name;
        const wchar_t* text;
    };
    // Traced: a name ending in lowercase ".js" loses those three characters ("Home.js" to "Home").
    // Any other name loses its last four ("Den_IP.lib" to "Den_IP", "Home.JS" to "Hom"). Names of
    // four characters or fewer give "" ("abc", ".js", "abcd"). The name's length is printed as
    // failure context.
    for (const CCase& c : {CCase{L"Home.js", L"Home"}, CCase{L"Den_IP.lib", L"Den_IP"}, CCase{L"abc", L""},
                           CCase{L".js", L""}, CCase{L"Home.JS", L"Hom"}, CCase{L"abcd", L""}})
        EXPECT_EQ(LibraryRootText(c.name), c.text) << std::wstring(c.name).size();
}

TEST(LibraryTree, ByBrandGivesBrandTypeModelWithObjectsAndExpandStates)
{
    auto library = TwoBrandLibrary();
    CSLibraryBrand* a = library->m_brands[0].get();
    CSLibraryBrand* b = library->m_brands[1].get();
    CSLibraryType* tv = a->m_types[0];
    a->m_expand = false;
    a->m_types[1]->m_expand = false;

    CRecordingTree tree;
    // Returns the item of the last brand. The root shows LibraryRootText of the library name, with
    // IMAGE_LIBRARY, no data, and expanded.
    const TreeItemHandle last = library->BuildTree(tree, TREE_ITEM_ROOT, true, true);
    const TreeItemHandle root = library->m_rootItem;
    ASSERT_NE(root, 0u);
    EXPECT_EQ(tree[root].text, L"Home_IP");
    EXPECT_EQ(tree[root].image, IMAGE_LIBRARY);
    EXPECT_EQ(tree[root].data, nullptr);
    EXPECT_EQ(tree[root].expanded, 1);
    EXPECT_EQ(tree.ChildTexts(root), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(last, b->m_item);

    EXPECT_EQ(tree[a->m_item].data, a);
    EXPECT_EQ(tree[a->m_item].image, IMAGE_BRAND);
    // A brand's m_expand governs only its own item: under collapsed A, Television stays expanded
    // (1) and Projector, whose own flag is false, is collapsed (0).
    EXPECT_EQ(tree[a->m_item].expanded, 0); // the brand collapses, its types keep their own states
    EXPECT_EQ(tree.ChildTexts(a->m_item), (std::vector<std::wstring>{L"Television", L"Projector"}));
    const auto aTypes = tree.Children(a->m_item);
    EXPECT_EQ(tree[aTypes[0]].expanded, 1);
    EXPECT_EQ(tree[aTypes[1]].expanded, 0);
    EXPECT_EQ(a->m_entries[0]->m_item, aTypes[0]);
    EXPECT_EQ(tree.ChildTexts(aTypes[0]), (std::vector<std::wstring>{L"M1", L"M2"}));
    EXPECT_EQ(tree[Model(*library, 0, 0, 0)->m_item].data, Model(*library, 0, 0, 0));
    EXPECT_EQ(tree[Model(*library, 0, 0, 0)->m_item].image, IMAGE_MODEL);

    // A type shared by two brands: its item under the last brand, the same object under both.
    const auto bTypes = tree.Children(b->m_item);
    // The shared Television type object has its m_item overwritten when B is built, so it ends as
    // B's Television item; per-brand items live in the pairs (a->m_entries[0]->m_item).
    EXPECT_EQ(tv->m_item, bTypes[0]);
    EXPECT_EQ(tree[aTypes[0]].data, tv);
    EXPECT_EQ(tree[bTypes[0]].data, tv);
    EXPECT_EQ(tree[bTypes[0]].image, IMAGE_DEVICE_TYPE);
}

TEST(LibraryTree, ByTypeGivesTypeBrandModel)
{
    auto library = TwoBrandLibrary();
    CRecordingTree tree;
    library->BuildTree(tree, TREE_ITEM_ROOT, false, true);
    const TreeItemHandle root = library->m_rootItem;
    // Root children are the types in library order, each listing its brands.
    // m_types[0]->m_entries[1] is the Television pair of brand B, holding the renamed M1.
    EXPECT_EQ(tree.ChildTexts(root), (std::vector<std::wstring>{L"Television", L"Projector", L"My Type"}));
    const TreeItemHandle tvItem = tree.Children(root)[0];
    EXPECT_EQ(tree.ChildTexts(tvItem), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(library->m_types[0]->m_entries[1]->m_item, tree.Children(tvItem)[1]);
    EXPECT_EQ(tree.ChildTexts(tree.Children(tvItem)[1]), (std::vector<std::wstring>{L"M1"}));
}

TEST(LibraryTree, EmptyLibraryAndFailedInsertions)
{
    CSLibraryManager empty;
    empty.m_name = L"Empty.js";
    CRecordingTree tree;
    // An empty library still gets its root item, expanded, and BuildTree returns that root.
    EXPECT_EQ(empty.BuildTree(tree, TREE_ITEM_ROOT, true, true), empty.m_rootItem);
    EXPECT_EQ(tree.m_items.size(), 1u);
    EXPECT_EQ(tree[empty.m_rootItem].expanded, 1);

    // A root that fails ends the build with 0.
    auto library = TwoBrandLibrary();
    CRecordingTree noRoot;
    noRoot.m_failTexts.insert(L"Home_IP");
    EXPECT_EQ(library->BuildTree(noRoot, TREE_ITEM_ROOT, true, true), 0u);
    EXPECT_TRUE(noRoot.m_items.empty());
    // The same library object is reused below, so each build starts from whatever handles the
    // previous one left.
    EXPECT_EQ(library->m_rootItem, 0u);

    // A brand that fails keeps 0 and its children go on under parent 0.
    CRecordingTree noBrand;
    noBrand.m_failTexts.insert(L"A");
    library->BuildTree(noBrand, TREE_ITEM_ROOT, true, true);
    EXPECT_EQ(library->m_brands[0]->m_item, 0u);
    // Brand A's insertion fails, so its types are inserted with parent 0 and its m_item stays 0,
    // while brand B is still built normally.
    EXPECT_EQ(noBrand.ChildTexts(0), (std::vector<std::wstring>{L"Television", L"Projector"}));
    EXPECT_NE(library->m_brands[1]->m_item, 0u);

    // An existing parent stands for the root: nothing is inserted for the library.
    CRecordingTree under;
    const TreeItemHandle host = under.InsertItem(L"host", 0, 0, TREE_ITEM_ROOT);
    library->BuildTree(under, host, true, true);
    EXPECT_EQ(library->m_rootItem, host);
    EXPECT_EQ(under.ChildTexts(host), (std::vector<std::wstring>{L"A", L"B"}));
    // The host's expanded value stays -1, so the build does not expand a parent it did not insert.
    EXPECT_EQ(under[host].expanded, -1);
}

TEST(LibraryTree, CheckTreeShowsTheMarksOfBrandsPairsAndModels)
{
    auto library = TwoBrandLibrary();
    CSLibraryBrand* a = library->m_brands[0].get();
    a->m_checked = 1;
    a->m_entries[1]->m_checked = 0;
    a->m_entries[0]->m_checked = 1;
    Model(*library, 0, 0, 1)->m_checked = 1;

    for (bool setData : {true, false})
    {
        CRecordingTree tree;
        // Returns the last brand's item. Brands and pairs carry their object as data in both runs,
        // while only models depend on setData.
        const TreeItemHandle last = library->BuildCheckTree(tree, TREE_ITEM_ROOT, 1, setData);
        const TreeItemHandle root = library->m_rootItem;
        EXPECT_EQ(tree[root].state, 0); // no check box on the root
        EXPECT_EQ(tree[root].data, nullptr);
        EXPECT_EQ(tree[root].expanded, 1);
        EXPECT_EQ(last, library->m_brands[1]->m_item);
        EXPECT_EQ(tree[a->m_item].state, STATE_CHECKED);
        EXPECT_EQ(tree[a->m_item].data, a);
        // B's m_checked was never set, yet it must read STATE_UNCHECKED; A is checked.
        EXPECT_EQ(tree[library->m_brands[1]->m_item].state, STATE_UNCHECKED);
        EXPECT_EQ(tree[a->m_entries[0]->m_item].state, STATE_CHECKED);
        EXPECT_EQ(tree[a->m_entries[1]->m_item].state, STATE_UNCHECKED);
        // A pair's item carries the type object, with IMAGE_DEVICE_TYPE, not the pair entry.
        EXPECT_EQ(tree[a->m_entries[1]->m_item].data, a->m_types[1]);
        EXPECT_EQ(tree[a->m_entries[1]->m_item].image, IMAGE_DEVICE_TYPE);
        EXPECT_EQ(tree[Model(*library, 0, 0, 0)->m_item].state, STATE_UNCHECKED);
        EXPECT_EQ(tree[Model(*library, 0, 0, 1)->m_item].state, STATE_CHECKED);
        EXPECT_EQ(tree[Model(*library, 0, 0, 1)->m_item].data, setData ? Model(*library, 0, 0, 1) : nullptr);
    }
}

TEST(LibraryTree, BrandAndTypeTreesShowCategoriesAndFunctions)
{
    auto library = TwoBrandLibrary();
    Model(*library, 0, 0, 0)->InsertFunction(L"Power", DefinedFunction(L"Power", 1), -1);
    for (auto& brand : library->m_brands)
        brand->m_item = 5000;

    CRecordingTree tree;
    const TreeItemHandle a = library->BuildBrandTree(tree, TREE_ITEM_ROOT, L"A");
    ASSERT_NE(a, 0u);
    // The brand item itself becomes m_rootItem, with image 0, no data, and expanded.
    EXPECT_EQ(library->m_rootItem, a);
    EXPECT_EQ(tree[a].image, 0);
    EXPECT_EQ(tree[a].data, nullptr);
    EXPECT_EQ(tree[a].expanded, 1);
    EXPECT_EQ(library->m_brands[0]->m_item, 5000u); // brand, type and entry items stay
    const auto types = tree.Children(a);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(tree[types[0]].text, L"Television");
    // A type item's image comes from g_deviceCategories, not the IMAGE_DEVICE_TYPE used by
    // BuildTree.
    EXPECT_EQ(tree[types[0]].image, g_deviceCategories[8].m_image);
    const TreeItemHandle m1 = tree.Children(types[0])[0];
    // Models under a type are collapsed and list their functions as in ModelTree.
    EXPECT_EQ(tree[m1].expanded, 0);
    EXPECT_EQ(tree.ChildTexts(m1), (std::vector<std::wstring>{L"#POWER ON (Power)"}));

    // A type of no standard category shows its own name with image 0.
    CRecordingTree typeTree;
    const TreeItemHandle mine = library->BuildTypeTree(typeTree, TREE_ITEM_ROOT, L"My Type");
    EXPECT_EQ(typeTree[mine].text, L"My Type");
    EXPECT_EQ(typeTree[mine].image, 0);
    EXPECT_EQ(typeTree.ChildTexts(mine), (std::vector<std::wstring>{L"B"}));
    EXPECT_EQ(typeTree[mine].expanded, 1);

    CRecordingTree none;
    // The brand lookup matches case: "a" finds nothing, returns 0, inserts nothing and clears
    // m_rootItem.
    EXPECT_EQ(library->BuildBrandTree(none, TREE_ITEM_ROOT, L"a"), 0u);
    EXPECT_EQ(library->m_rootItem, 0u);
    // Preset to 9 to show a failed BuildTypeTree clears m_rootItem as well.
    library->m_rootItem = 9;
    EXPECT_EQ(library->BuildTypeTree(none, TREE_ITEM_ROOT, L"Nothing"), 0u);
    EXPECT_EQ(library->m_rootItem, 0u);
    EXPECT_TRUE(none.m_items.empty());
}

TEST(LibraryTree, FunctionTreeListsTheNamesOfMatchingModels)
{
    auto library = TwoBrandLibrary();
    CSLibrary* m1 = Model(*library, 0, 0, 0);
    m1->InsertFunction(L"Power", DefinedFunction(L"Power", 1), -1);
    m1->m_sourceName = L"first.lib";
    CRecordingTree tree;
    // Both models named M1 when any source is accepted; only the first with its source name.
    const TreeItemHandle last = library->BuildFunctionTree(tree, TREE_ITEM_ROOT, L"M1", L"");
    const std::size_t all = tree.m_items.size();
    EXPECT_EQ(all, m1->m_functions.size() + Model(*library, 1, 0, 0)->m_functions.size());
    EXPECT_EQ(last, all);
    // Item data points at the function's m_name string inside the model.
    EXPECT_EQ(tree[1].data, &m1->m_functions[0].m_name);
    CRecordingTree one;
    library->BuildFunctionTree(one, TREE_ITEM_ROOT, L"M1", L"first.lib");
    EXPECT_EQ(one.m_items.size(), m1->m_functions.size());
    CRecordingTree none;
    // No model named M1 has source "other.lib", so nothing is inserted and 0 is returned.
    EXPECT_EQ(library->BuildFunctionTree(none, TREE_ITEM_ROOT, L"M1", L"other.lib"), 0u);
}

TEST(LibraryCombos, FillTheNamesAsAsked)
{
    auto library = TwoBrandLibrary();
    library->CreateModel(L"C", L"Other", L"M6");
    library->CreateModel(L"C", L"Relay", L"M7");

    CRecordingCombo brands;
    library->FillBrandCombo(brands, L"All Types");
    // "All Types" lists every brand. A type name lists only brands having that type, and an
    // unknown type gives an empty list.
    EXPECT_EQ(brands.m_texts, (std::vector<std::wstring>{L"A", L"B", L"C"}));
    CRecordingCombo tvBrands;
    library->FillBrandCombo(tvBrands, L"Television");
    EXPECT_EQ(tvBrands.m_texts, (std::vector<std::wstring>{L"A", L"B"}));
    CRecordingCombo noBrands;
    library->FillBrandCombo(noBrands, L"Toaster");
    EXPECT_TRUE(noBrands.m_texts.empty());

    CRecordingCombo types;
    library->FillTypeCombo(types, L"All Brands", true);
    // With all brands and the flag true, Television and Projector are left out while My Type,
    // Other and Relay stay. With false, every type of the library is listed.
    EXPECT_EQ(types.m_texts, (std::vector<std::wstring>{L"My Type", L"Other", L"Relay"}));
    CRecordingCombo allTypes;
    library->FillTypeCombo(allTypes, L"All Brands", false);
    EXPECT_EQ(allTypes.m_texts.size(), library->m_types.size());
    CRecordingCombo aTypes;
    library->FillTypeCombo(aTypes, L"A", true); // skipping applies to all brands only
    EXPECT_EQ(aTypes.m_texts, (std::vector<std::wstring>{L"Television", L"Projector"}));

    struct CCase
    {
        const wchar_t* brand;
        const wchar_t* type;
        std::vector<std::wstring> models;
    };
    // Models come brand by brand, pair by pair, in model order, so the renamed M1 of brand B
    // appears after A's models. An unknown brand, or a type the brand lacks, gives no entries.
    for (const CCase& c : {CCase{L"All Brands", L"All Types", {L"M1", L"M2", L"M3", L"M1", L"M4", L"M6", L"M7"}},
                           CCase{L"All Brands", L"Television", {L"M1", L"M2", L"M1"}},
                           CCase{L"A", L"All Types", {L"M1", L"M2", L"M3"}}, CCase{L"B", L"My Type", {L"M4"}},
                           CCase{L"B", L"Projector", {}}, CCase{L"Z", L"All Types", {}}})
    {
        CRecordingCombo models;
        library->FillModelCombo(models, c.brand, c.type);
        EXPECT_EQ(models.m_texts, c.models) << std::wstring(c.brand).size();
        // Each entry's data is the model object, whose name must match the text shown.
        for (std::size_t i = 0; i < models.m_texts.size(); ++i)
            EXPECT_EQ(static_cast<CSLibrary*>(models.m_data[i])->m_name, models.m_texts[i]);
    }
}

TEST(ExplorerNodes, RenameFilterDropsLeadingBlanksAndForbiddenCharacters)
{
    struct CCase
    {
        const wchar_t* typed;
        const wchar_t* kept;
    };
    // Leading spaces and tabs are dropped, quotes and backslashes are dropped anywhere, and "\r\n"
    // is dropped. Inner and trailing spaces stay: "\tA B \r\n" gives "A B ". Non-ASCII letters are
    // kept.
    for (const CCase& c : {CCase{L" \"X\\Y", L"XY"}, CCase{L"  \" \\ ", L""}, CCase{L"\tA B \r\n", L"A B "},
                           CCase{L"", L""}, CCase{L"caf\u00e9", L"caf\u00e9"}})
        EXPECT_EQ(FilterNodeName(c.typed), c.kept);
}

TEST(ExplorerNodes, PathsFindTheObjectUnderItsOwnBrand)
{
    auto library = TwoBrandLibrary();
    CRecordingTree tree;
    library->BuildTree(tree, TREE_ITEM_ROOT, true, true);
    CSLibraryBrand* b = library->m_brands[1].get();
    CSLibrary* bM1 = Model(*library, 1, 0, 0);

    // The same model name under two brands, the same type under two brands.
    const CLibraryNodePath modelPath = NodePath(tree, bM1->m_item);
    EXPECT_EQ(modelPath.kind, OBJECT_MODEL);
    EXPECT_EQ(modelPath.brand, L"B");
    EXPECT_EQ(modelPath.type, L"Television");
    EXPECT_EQ(modelPath.model, L"M1");
    // The path holds the brand name, so FindNode resolves B's M1 and not A's model of the same
    // name.
    EXPECT_EQ(FindNode(*library, modelPath).model, bM1);

    const CLibraryNodePath aTv = NodePath(tree, library->m_brands[0]->m_entries[0]->m_item);
    EXPECT_EQ(aTv.kind, OBJECT_DEVICE_TYPE);
    EXPECT_EQ(aTv.brand, L"A");
    const CLibraryNode aTvNode = FindNode(*library, aTv);
    EXPECT_EQ(aTvNode.brand, library->m_brands[0].get());
    // Item() of a pair node gives the pair's own item, A's Television, while the shared type's
    // m_item points at B's.
    EXPECT_EQ(aTvNode.Item(), library->m_brands[0]->m_entries[0]->m_item);
    EXPECT_NE(aTvNode.Item(), aTvNode.type->m_item); // the type's own item is under B

    EXPECT_EQ(NodePath(tree, library->m_rootItem).kind, OBJECT_NONE);
    EXPECT_EQ(FindNode(*library, NodePath(tree, b->m_item)).Object(), b);
    // The brace order is kind, brand, type, model, occurrence. B has no Projector, and A has no My
    // Type, so both lookups give null.
    EXPECT_EQ(FindNode(*library, CLibraryNodePath{OBJECT_MODEL, L"B", L"Projector", L"M3", 0}).model, nullptr);
    EXPECT_EQ(FindNode(*library, CLibraryNodePath{OBJECT_DEVICE_TYPE, L"A", L"My Type", L"", 0}).type, nullptr);

    // Paths of live objects.
    EXPECT_EQ(PathOfObject(*library, bM1, OBJECT_MODEL, nullptr, L""), modelPath);
    CSLibrary stranger;
    // A model the library does not hold yields OBJECT_NONE.
    EXPECT_EQ(PathOfObject(*library, &stranger, OBJECT_MODEL, nullptr, L"").kind, OBJECT_NONE);
}

TEST(ExplorerNodes, ATypeStaysUnderTheBrandItWasSelectedUnder)
{
    auto library = TwoBrandLibrary();
    CRecordingTree tree;
    library->BuildTree(tree, TREE_ITEM_ROOT, true, true);
    CSLibraryBrand* a = library->m_brands[0].get();
    CSLibraryBrand* b = library->m_brands[1].get();
    CSLibraryType* tv = a->m_types[0];
    CSLibraryType* projector = a->m_types[1];
    const CLibraryNodePath aTv = NodePath(tree, a->m_entries[0]->m_item);
    // A brand object named A that the library does not hold.
    const CSLibraryBrand gone(L"A");
    struct CCase
    {
        const char* what;
        const CSLibraryType* type;
        const CSLibraryBrand* brand;
        const wchar_t* name;
        const wchar_t* placed; // null: no path
    };
    const CCase cases[] = {
        {"the brand object, under the name it had", tv, a, L"A", L"A"},
        {"the brand object, renamed since (the old name names no brand)", tv, a, L"Z", L"A"},
        {"the brand object, whose old name is now another brand's", tv, a, L"B", L"A"},
        {"a brand the library no longer holds: its name", tv, &gone, L"A", L"A"},
        {"no brand object: its name", tv, nullptr, L"B", L"B"},
        {"a name that no brand has", tv, nullptr, L"Z", nullptr},
        {"the brand does not list the type, though a brand of its old name does", projector, b, L"A", nullptr},
        {"the brand named does not list the type", projector, nullptr, L"B", nullptr},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Traced from the table: a brand object the library still holds wins, even when renamed or
        // when its old name now belongs to another brand. Otherwise the given name is used. No
        // path results when no brand has that name or when the chosen brand does not list the
        // type.
        const CLibraryNodePath path = PathOfObject(*library, c.type, OBJECT_DEVICE_TYPE, c.brand, c.name);
        if (c.placed == nullptr)
        {
            EXPECT_EQ(path.kind, OBJECT_NONE);
            continue;
        }
        EXPECT_EQ(path.kind, OBJECT_DEVICE_TYPE);
        EXPECT_EQ(path.type, c.type->m_name);
        EXPECT_EQ(path.brand, c.placed);
    }
    // A path made from live objects equals the one NodePath gives for A's Television item.
    EXPECT_EQ(PathOfObject(*library, tv, OBJECT_DEVICE_TYPE, a, L"A"), aTv);
}

TEST(ExplorerNodes, TwinModelsOfOnePairAreToldApartByPosition)
{
    auto library = TwoBrandLibrary();
    CSLibrary* m2 = Model(*library, 0, 0, 1);
    m2->m_name = L"M1";
    CRecordingTree tree;
    library->BuildTree(tree, TREE_ITEM_ROOT, true, true);
    const CLibraryNodePath second = NodePath(tree, m2->m_item);
    // Occurrence counts same-named models earlier in the same pair; the second M1 gets 1, and
    // FindNode and PathOfObject both use it to pick m2.
    EXPECT_EQ(second.occurrence, 1);
    EXPECT_EQ(FindNode(*library, second).model, m2);
    EXPECT_EQ(PathOfObject(*library, m2, OBJECT_MODEL, nullptr, L""), second);
}

TEST(ExplorerNodes, ForgettingClearsEveryRememberedItem)
{
    auto library = TwoBrandLibrary();
    Model(*library, 0, 0, 0)->InsertFunction(L"Power", DefinedFunction(L"Power", 1), -1);
    CRecordingTree tree;
    library->BuildTree(tree, TREE_ITEM_ROOT, false, true);
    // Built by type and then by brand into one tree, so type pairs, brand pairs and function items
    // all hold handles before they are forgotten.
    library->BuildTree(tree, TREE_ITEM_ROOT, true, false);
    // Every stored handle must go back to 0: root, brands, types, pairs on both sides, models and
    // every function item.
    ForgetTreeItems(*library);
    EXPECT_EQ(library->m_rootItem, 0u);
    for (const auto& brand : library->m_brands)
    {
        EXPECT_EQ(brand->m_item, 0u);
        for (const auto& entry : brand->m_entries)
            EXPECT_EQ(entry->m_item, 0u);
    }
    for (const auto& type : library->m_types)
    {
        EXPECT_EQ(type->m_item, 0u);
        for (const auto& entry : type->m_entries)
            EXPECT_EQ(entry->m_item, 0u);
    }
    for (const auto& model : library->m_models)
    {
        EXPECT_EQ(model->m_item, 0u);
        for (TreeItemHandle item : model->m_functionItems)
            EXPECT_EQ(item, 0u);
    }
}
