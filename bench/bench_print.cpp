// Printing on the largest stair of kind 1000 (three flights, two walking lines' worth of steps,
// railing on both sides): SelectView of every paged view as the print task tree runs it; the
// paint of the busiest page (its drawing built and drawn) in a window of 1280 x 800; and the
// same page at 300 dpi on A4, as a printer page.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/BenchDocShell.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/file/BCDrawBlock.h"
#include "output/print/KCDocPagePrinter.h"
#include "output/print/KCPrintOperations.h"
#include "output/print/PrintDevice.h"
#include "output/print/PrintViewCore.h"
#include "tests/output/print/PrintSettingsStore.h"

namespace {

int Objects(const BCDrawBlock* b, int depth = 0)
{
    if (!b || depth > 8)
        return 0;
    int n = 0;
    for (int i = 0; i < b->m_count && b->m_list[i]; ++i) {
        ++n;
        if (b->m_list[i]->m_kind == BC_DRAW_INSERT_BLOCK)
            n += Objects(static_cast<const BCDrawInsertBlock*>(b->m_list[i])->m_block, depth + 1);
    }
    return n;
}

struct Bench {
    Bench()
    {
        for (PrintDevice& d : store.printers)
            d.Init();
        ops = std::make_unique<KCPrintOperations>(store.Settings());
        shell.m_app_type = KC_KIND_STAIR;
        KCNewStairSettings& n = shell.m_new_stair;
        n.m_nflights1 = n.m_nflights2 = 3;
        n.m_constr_type1 = n.m_constr_type2 = 3;
        doc = std::make_unique<CKalvornDoc>(&shell);
        KCDocServices services;
        services.m_print_contexts = ops.get();
        doc->SetServices(services);
        doc->RecalcPrintData();
    }
    PrintContext& Context() { return doc->CurrentPrintContext(); }
    // Selects the view and page with the most drawing objects: their count.
    int SelectBusiest()
    {
        int best = -1, best_view = 1, best_page = 0;
        for (int view = 2; view <= 7; ++view) {
            ops->SelectView(Context(), view);
            for (int page = 0; page < Context().m_pages[view].m_count; ++page) {
                const int n = Objects(doc->m_stair_data.GetPage(page));
                if (n > best)
                    best = n, best_view = view, best_page = page;
            }
        }
        ops->SelectView(Context(), best_view);
        Context().m_pages[best_view].m_page = best_page;
        return best;
    }
    KCPrintPaintEnv Env() const
    {
        KCPrintPaintEnv env;
        env.m_settings = store.Settings();
        env.m_app_type = KC_KIND_STAIR;
        return env;
    }

    mutable printtest::PrintSettingsStore store;
    std::unique_ptr<KCPrintOperations> ops;
    NullShell shell;
    std::unique_ptr<CKalvornDoc> doc;
};

void BM_SelectView(benchmark::State& state)
{
    Bench b;
    const int view = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(b.ops->SelectView(b.Context(), view));
    state.counters["pages"] = b.Context().m_pages[view].m_count;
}

void BM_PaintBusiestPage(benchmark::State& state)
{
    Bench b;
    const int objects = b.SelectBusiest();
    auto core = std::make_unique<PrintViewCore>();
    KCRasterImage image(1280, 800);
    b.doc->m_view_request = 1;
    for (auto _ : state) {
        core->Paint(&image.Graphics(), 1280, 800, *b.doc, b.Env());
        cairo_surface_flush(image.Surface());
    }
    state.counters["objects"] = objects;
    state.counters["view"] = b.Context().m_view;
}

void BM_PrintBusiestPage300Dpi(benchmark::State& state)
{
    Bench b;
    const int objects = b.SelectBusiest();
    auto core = std::make_unique<PrintViewCore>();
    const PageMetrics m = KCDefaultPageMetrics();
    KCRasterImage image(m.m_horz_res, m.m_vert_res);
    for (auto _ : state) {
        core->PrintPageToDC(&image.Graphics(), m, *b.doc, b.Env());
        cairo_surface_flush(image.Surface());
    }
    state.counters["objects"] = objects;
}

// The busiest page printed to the PDF-file printer, as "Seiten drucken" prints one page: the
// slot read again, the page's drawing built and drawn into a PDF, the file saved safely.
void BM_PrintBusiestPageToPdfFile(benchmark::State& state)
{
    Bench b;
    const int objects = b.SelectBusiest();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kalvorn-bench-print";
    std::filesystem::create_directories(dir);
    b.doc->SetPathName(KCFromUtf8((dir / "treppe.kc6").string()), false);
    b.shell.m_view_mode = KC_VIEW_MODE_PRINT;
    KCDocPagePrinter printer([&b] { return b.Env(); });
    for (auto _ : state)
        benchmark::DoNotOptimize(printer.PrintPage(u"Seite", *b.doc, 1, 1));
    state.counters["objects"] = objects;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "Seite 1_1.pdf"));
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_SelectView)->DenseRange(2, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBusiestPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintBusiestPage300Dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintBusiestPageToPdfFile)->Unit(benchmark::kMillisecond);
