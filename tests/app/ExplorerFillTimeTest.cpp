// Fills both explorers in the window from the benchmark library (2,000 models in
// 200 brands) and prints how long each fill took. Nothing is asserted about time:
// the figures are for reading; the benchmarks in bench/ measure speed.

#include "GuiTestSupport.h"

#include "bench/BenchLibrary.h"
#include "library/SLibraryManager.h"
#include "resources/ResourceIds.h"

#include <chrono>
#include <cstdio>

namespace
{
// The time includes the repaint forced by window.Update(), not only building the tree.
// steady_clock is used because it never goes backwards.
template <typename Fill>
double MillisecondsOf(wxWindow& window, Fill fill)
{
    const auto start = std::chrono::steady_clock::now();
    fill();
    window.Update();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

TEST(ExplorerFillTime, BenchLibraryInBothExplorers)
{
    CTempProgramFolder folder;
    CMainFrame* frame = OpenMainFrame();
    ASSERT_NE(frame, nullptr);
    // Each explorer gets its own clone of the library. release() gives the raw pointers to the
    // frame, so these unique_ptrs no longer delete them.
    std::unique_ptr<CSLibraryManager> open = Fixture().library->Clone();
    std::unique_ptr<CSLibraryManager> import = Fixture().library->Clone();
    // Models 0, 2, 4 and so on are checked, half of the library. UpdateChecked then brings each
    // brand's state into line with its models, so the import tree has check states to draw.
    for (std::size_t i = 0; i < import->m_models.size(); i += 2)
        import->m_models[i]->m_checked = 1;
    for (const auto& brand : import->m_brands)
        brand->UpdateChecked();
    frame->m_pLibrary = open.release();
    frame->m_pImportLibrary = import.release();
    CDataBaseView& explorer = frame->m_wndLibraryExplorer;
    CDataBaseImport& importer = frame->m_wndImportExplorer;
    explorer.m_pLibrary = frame->m_pLibrary;
    importer.m_pLibrary = frame->m_pImportLibrary;
    // The Import Explorer pane is shown, so its fill is timed in a visible window.
    frame->ShowPane(ID_PANE_IMPORT_EXPLORER, true);
    Settle();

    const double byBrand = MillisecondsOf(explorer.m_wndTree, [&] { explorer.RefreshTree(false); });
    // The by-brand count is kept here, because the importer's tree must later show the same number
    // of items.
    const std::size_t items = explorer.m_wndTree.GetCount();
    const double byType = MillisecondsOf(explorer.m_wndTree, [&] {
        // The by-type fill goes through m_explorer's Refresh with a BuildTree callback instead of
        // through RefreshTree.
        explorer.m_explorer.Refresh(explorer.m_pLibrary, false, [&](ITreeSink& sink) {
            explorer.m_pLibrary->BuildTree(sink, TREE_ITEM_ROOT, false, true);
        });
    });
    const double checks = MillisecondsOf(importer.m_wndTree, [&] { importer.RefreshTree(false); });
    // This refresh runs last, on a tree that is already filled.
    const double refresh = MillisecondsOf(explorer.m_wndTree, [&] { explorer.RefreshTree(true); });

    std::printf("[ fill time ] Library Explorer by brand %.1f ms (%zu items), by device type %.1f ms, "
                "Import Explorer with check states %.1f ms, Library Explorer refresh %.1f ms\n",
                byBrand, items, byType, checks, refresh);
    // Only three of the four timings are recorded as test properties; the refresh time is printed
    // only.
    RecordProperty("library_explorer_by_brand_ms", std::to_string(byBrand));
    RecordProperty("library_explorer_by_type_ms", std::to_string(byType));
    RecordProperty("import_explorer_ms", std::to_string(checks));
    // Item counts are the only assertions: the tree must hold more than 4,000 items, and both
    // explorers must show the same count.
    EXPECT_GT(items, 4000u);
    EXPECT_EQ(importer.m_wndTree.GetCount(), items);
    CloseMainFrame(frame);
}
