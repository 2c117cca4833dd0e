// Filling the explorers' trees from the benchmark library (2,000 models in 200
// brands) through a sink that only hands out item handles and counts: by brand
// and by device type as the Library Explorer builds, with check states as the
// Import Explorer builds. The reference walks the same brands, pairs and models
// and copies each name once, the least any fill has to do.

#include "bench/BenchLibrary.h"
#include "library/LibraryTrees.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
CSLibraryManager& Library()
{
    static const std::unique_ptr<CSLibraryManager> library = [] {
        auto made = Fixture().library->Clone();
        // Half the models checked, so that both check images are drawn.
        for (std::size_t i = 0; i < made->m_models.size(); i += 2)
            made->m_models[i]->m_checked = 1;
        for (const auto& brand : made->m_brands)
            brand->UpdateChecked();
        return made;
    }();
    return *library;
}

// Counts what a tree would hold; every insertion succeeds.
class CCountingTree : public CNullTreeSink
{
public:
    TreeItemHandle InsertItem(const std::wstring& text, int, int, TreeItemHandle) override
    {
        m_textSize += text.size();
        return ++m_items;
    }
    TreeItemHandle InsertItemWithState(const std::wstring& text, int image, int selectedImage, int state,
                                       TreeItemHandle parent) override
    {
        m_states += state;
        return InsertItem(text, image, selectedImage, parent);
    }
    void SetItemData(TreeItemHandle, void* data) override { m_data += data != nullptr ? 1 : 0; }
    void Expand(TreeItemHandle, bool expand) override { m_expanded += expand ? 1 : 0; }

    TreeItemHandle m_items = 0;
    std::size_t m_textSize = 0;
    int m_states = 0;
    int m_data = 0;
    int m_expanded = 0;
};

template <typename Fill>
void RunFill(benchmark::State& state, Fill fill)
{
    CSLibraryManager& library = Library();
    TreeItemHandle items = 0;
    for (auto _ : state)
    {
        CCountingTree tree;
        ForgetTreeItems(library);
        fill(library, tree);
        items = tree.m_items;
        benchmark::DoNotOptimize(tree.m_textSize);
    }
    state.counters["items"] = static_cast<double>(items);
}

void BM_TreeFillByBrand(benchmark::State& state)
{
    RunFill(state, [](CSLibraryManager& library, CCountingTree& tree) {
        library.BuildTree(tree, TREE_ITEM_ROOT, true, true);
    });
}

void BM_TreeFillByType(benchmark::State& state)
{
    RunFill(state, [](CSLibraryManager& library, CCountingTree& tree) {
        library.BuildTree(tree, TREE_ITEM_ROOT, false, true);
    });
}

void BM_TreeFillWithCheckStates(benchmark::State& state)
{
    RunFill(state, [](CSLibraryManager& library, CCountingTree& tree) {
        library.BuildCheckTree(tree, TREE_ITEM_ROOT, 1, true);
    });
}

void BM_ReferenceCopyEveryName(benchmark::State& state)
{
    CSLibraryManager& library = Library();
    for (auto _ : state)
    {
        std::vector<std::wstring> names;
        names.reserve(library.m_models.size() * 2 + library.m_brands.size());
        for (const auto& brand : library.m_brands)
        {
            names.push_back(brand->m_name);
            for (std::size_t j = 0; j < brand->m_types.size(); ++j)
            {
                names.push_back(brand->m_types[j]->m_name);
                for (const CSLibrary* model : brand->m_entries[j]->m_models)
                    names.push_back(model->m_name);
            }
        }
        benchmark::DoNotOptimize(names.data());
    }
}

BENCHMARK(BM_TreeFillByBrand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFillByType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFillWithCheckStates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceCopyEveryName)->Unit(benchmark::kMillisecond);
} // namespace
