// What the design panes cost: the storey height typed into the properties pane of the largest
// stair with winding steps (reading, command with its recalculation, the rebuilt properties and
// a rebuilt construction tree, written into counting backends), and each fill alone.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/panes/KCConstructionTree.h"
#include "app/panes/KCDesignApply.h"
#include "app/panes/KCDesignCommands.h"
#include "app/panes/KCDesignProperties.h"
#include "app/panes/KCPaneSinks.h"
#include "bench/BenchDocShell.h"
#include "bench/BenchLargestStair.h"
#include "bench/BenchPaneSinks.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

namespace {

// Backends that keep only counts (what a real pane would receive, without drawing it).
class CountingTree : public KCTreeSink {
public:
    void Clear() override { m_items = 0; }
    void SetBackground(int) override {}
    int AddItem(int, std::u16string_view text, int, int, int) override
    {
        m_chars += text.size();
        return ++m_items;
    }
    void SetBold(int) override {}
    void Expand(int) override {}
    void Collapse(int) override {}
    bool IsExpanded(int) const override { return false; }
    void Unselect() override {}
    void Refill() override {}
    int m_items = 0;
    std::size_t m_chars = 0;
};

// The shell refills the panes into the counting backends, as the main window does.
class PaneShell : public NullShell {
public:
    void RefreshTreePane() override
    {
        tree = CountingTree();
        FillConstructionTree(tree, m_document);
    }
    void RefreshPropertiesPane() override
    {
        ++generation;
        grid = CountingGrid();
        FillPropertyGrid(grid, m_document);
    }
    CountingTree tree;
    CountingGrid grid;
    int generation = 0;
};

// The largest stair with winding steps (bench/BenchLargestStair.h), shown on the step division.
struct LargestStair {
    LargestStair()
    {
        KCSetUserNotifier(&notes);
        shell.m_app_type = KC_KIND_STAIR;
        SetLargestNewStair(shell.m_new_stair);
        doc = std::make_unique<CKalvornDoc>(&shell);
        ok = EnlargeStair(*doc, KC_KIND_STAIR);
        doc->m_stair_ref.m_view_item = 258;
    }
    ~LargestStair() { KCSetUserNotifier(nullptr); }
    QuietNotifier notes;
    PaneShell shell;
    std::unique_ptr<CKalvornDoc> doc;
    bool ok = true;
};

// "Geschosshöhe" typed, 20 mm up and down by turns: applied, the properties rebuilt by the
// command, the tree rebuilt after it.
void BM_ApplyStoreyHeightWithRefills(benchmark::State& state)
{
    LargestStair f;
    if (!f.ok) {
        state.SkipWithError("the stair does not compute");
        return;
    }
    KCDocCommands commands(*f.doc);
    int i = 0;
    for (auto _ : state) {
        const int before = f.shell.generation;
        TextRow row(4, (i++ & 1) ? u"5020" : u"5000", f.shell.generation);
        ApplyPropertyChange(row, f.doc.get(), commands);
        f.shell.RefreshTreePane();
        if (f.shell.generation == before) {
            state.SkipWithError("the pane was not rebuilt");
            return;
        }
    }
    state.counters["rows"] = f.shell.grid.m_rows;
    state.counters["items"] = f.shell.tree.m_items;
}
BENCHMARK(BM_ApplyStoreyHeightWithRefills)->Unit(benchmark::kMillisecond);

void BM_FillConstructionTree(benchmark::State& state)
{
    LargestStair f;
    for (auto _ : state) {
        CountingTree t;
        FillConstructionTree(t, f.doc.get());
        benchmark::DoNotOptimize(t.m_items);
    }
}
BENCHMARK(BM_FillConstructionTree)->Unit(benchmark::kMicrosecond);

void BM_FillPropertyGrid(benchmark::State& state)
{
    LargestStair f;
    for (auto _ : state) {
        CountingGrid g;
        FillPropertyGrid(g, f.doc.get());
        benchmark::DoNotOptimize(g.m_rows);
    }
}
BENCHMARK(BM_FillPropertyGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
