// The DXF export as the user's export command runs it: the export drawing's floor plan of the
// largest stair of kind 1000 (three flights, lateral beams, railing) written as a file with
// blocks and exploded; and a drawing of 100,000 lines, written into memory (the writer alone)
// and as a file (with the safe save's flush to disk).
//
// The exchange file and the part list as the export command writes them, both files together:
// of the parts model of the largest stair (three flights, lateral beams, railing), and of a
// model made by hand of the size a railing on both sides of three flights gives (six railing
// groups: 168 members, 384 locations).
//
// The export tab as the user meets it, on the largest stair in a document: the export view's
// paint (the export drawing of all five groups built and drawn on 1280 x 800 pixels), and the
// kind-100 export of "Exportieren" (the print data recalculated, the export drawing built and
// the DXF file written).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchDocShell.h"
#include "document/CKalvornDoc.h"
#include "drawdata/IDStairData.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/draw2d/KCGraphics.h"
#include "geometry/KIStairAccess.h"
#include "model/ACStair.h"
#include "output/DxfWriter.h"
#include "output/KCExportCommand.h"
#include "output/print/ExportViewCore.h"
#include "output/PartListWriter.h"
#include "output/StepWriter.h"
#include "parts/IDExportMetaData.h"
#include "platform/KCProcess.h"
#include "tests/output/ExportModels.h"
#include "tools/drawdump/DDStairs.h"

namespace {

std::u16string TempFile(const char* name)
{
    const std::string p = (std::filesystem::temp_directory_path() / name).string();
    return std::u16string(p.begin(), p.end());
}

struct LargestStair {
    drawdump::Stairs stairs;
    IDStairData data;
    bool ok = false;

    LargestStair()
    {
        drawdump::StairChoice choice;
        choice.kind = 1000;
        choice.flights = choice.wlines = 3;
        choice.type = 1;
        std::string error;
        if (!stairs.MakeDefault(choice, error))
            return;
        data.InitDrawing(20);
        data.BuildFloorPlan(1, 1.0, 100000.0, *stairs.m_access, 20, 0, 1, 1, 1);
        ok = data.GetPage(0) != nullptr;
    }
};

void LargestStairFile(benchmark::State& state, int flags)
{
    auto s = std::make_unique<LargestStair>();
    if (!s->ok) {
        state.SkipWithError("no stair");
        return;
    }
    const std::u16string path = TempFile("kalvorn_bench_stair.dxf");
    DxfWriter w;
    for (auto _ : state)
        if (w.WriteStairFile(flags, &s->data, 1009, path.c_str()) != 0)
            state.SkipWithError("write failed");
    state.counters["entities"] = w.m_tally.lines + w.m_tally.polylines + w.m_tally.circles + w.m_tally.arcs +
                                 w.m_tally.texts + w.m_tally.dimensions + w.m_tally.inserts + w.m_tally.points;
    std::filesystem::remove(std::filesystem::path(std::string(path.begin(), path.end())));
}

void BM_DxfLargestStairBlocks(benchmark::State& state) { LargestStairFile(state, 0x1F); }
void BM_DxfLargestStairExploded(benchmark::State& state) { LargestStairFile(state, 0x1F | 0x80); }

// 100,000 lines of a 1000 x 100 grid in one block of the floor plan group.
struct ManyLines {
    IDStairData data;
    ManyLines()
    {
        data.InitDrawing(20);
        BCDrawBlock* page = data.m_registry.AddBlock("Seite_0");
        data.m_pages[0] = page;
        data.m_last_page = 0;
        BCDrawBlock* b = data.m_registry.AddBlock("lines");
        b->m_attribute = 1;
        BCLine l;
        for (int i = 0; i < 100000; ++i) {
            const double x = (i % 1000) * 12.5, y = (i / 1000) * 40.0;
            l.SetFromPoints(x, y, x + 10.0, y + 30.0);
            b->AddLine(&l, 1, data.m_pen_c7_w025);
        }
        page->AddInsertBlock(b, 0, 0, 0, 1);
    }
};

void BM_Dxf100000LinesText(benchmark::State& state)
{
    auto m = std::make_unique<ManyLines>();
    DxfWriter w;
    std::string text;
    for (auto _ : state) {
        w.WriteStairText(0x1F, &m->data, 1009, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_Dxf100000LinesFile(benchmark::State& state)
{
    auto m = std::make_unique<ManyLines>();
    const std::u16string path = TempFile("kalvorn_bench_lines.dxf");
    DxfWriter w;
    for (auto _ : state)
        if (w.WriteStairFile(0x1F, &m->data, 1009, path.c_str()) != 0)
            state.SkipWithError("write failed");
    std::filesystem::remove(std::filesystem::path(std::string(path.begin(), path.end())));
}

void WriteBothFiles(benchmark::State& state, IDExportMetaData& m)
{
    const std::u16string step = TempFile("kalvorn_bench_parts.stp");
    const std::u16string list = TempFile("kalvorn_bench_parts.sms");
    const StepHeader header = exporttest::Header();
    int handle = -1;
    for (auto _ : state)
        if (WriteStepFile(step.c_str(), handle, m, STEP_KIND_USAGE_TAGS, header) != 0 ||
            WritePartListFile(handle, list.c_str(), m, PARTLIST_KIND_METALL_S) != 0)
            state.SkipWithError("write failed");
    state.counters["members"] = m.m_member_count;
    state.counters["locations"] = m.m_location_count;
    for (const std::u16string& f : {step, list})
        std::filesystem::remove(std::filesystem::path(std::string(f.begin(), f.end())));
}

void BM_StepAndPartListLargestStair(benchmark::State& state)
{
    auto stair = std::make_unique<ACStair>();
    stair->m_nbanisters = 1;
    stair->m_constr.m_type = 1;
    auto access = std::make_unique<KIStairAccess>();
    IDExportMetaData m;
    if (stair->InitFromNewType(3, 1, 1, 0) != 0 || access->Create(stair.get()) != 0 || m.BuildFromStair(*access) != 0) {
        state.SkipWithError("no stair");
        return;
    }
    WriteBothFiles(state, m);
}

void BM_StepAndPartListSixRailingGroups(benchmark::State& state)
{
    IDExportMetaData m;
    if (exporttest::FillMixed(m, 6) != 1) {
        state.SkipWithError("no model");
        return;
    }
    WriteBothFiles(state, m);
}

// The two writers alone, into memory.
void BM_StepAndPartListSixRailingGroupsText(benchmark::State& state)
{
    IDExportMetaData m;
    if (exporttest::FillMixed(m, 6) != 1) {
        state.SkipWithError("no model");
        return;
    }
    const StepHeader header = exporttest::Header();
    std::string step, list;
    for (auto _ : state) {
        WriteStepText(m, STEP_KIND_USAGE_TAGS, header, step);
        WritePartListText(m, PARTLIST_KIND_METALL_S, list);
        benchmark::DoNotOptimize(step.data());
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["bytes"] = static_cast<double>(step.size() + list.size());
}

}  // namespace

// A document of the largest stair whose print contexts bind the stair access, with the export
// command installed.
class BenchBinder : public KCPrintContextOps {
public:
    void Refresh(PrintContext& pc) override
    {
        if (auto* kc = dynamic_cast<PrintContextKCStair*>(&pc)) {
            kc->m_access_valid = (kc->m_stair ? kc->m_stair_access.Create(kc->m_stair)
                                              : kc->m_stair_access.CreateRect(kc->m_rect_stair)) == 0;
            kc->m_valid = 1;
        }
    }
    int UpdateView(PrintContext&, int) override { return 0; }
    int BuildView(PrintContext&, int, int) override { return 0; }
};

struct ExportDocument {
    ExportDocument()
    {
        shell.m_app_type = KC_KIND_STAIR;
        shell.m_new_stair.m_nflights1 = 3;
        shell.m_new_stair.m_constr_type1 = 1;
        doc = std::make_unique<CKalvornDoc>(&shell);
        KCDocServices services;
        services.m_print_contexts = &binder;
        services.m_export = &command;
        doc->SetServices(services);
        PrintContext& pc = doc->m_kc_print_context;
        pc.m_page_width = (210.0 - 20.0) * 20;
        pc.m_page_height = (297.0 - 40.0) * 20;
        ok = doc->RecalcPrintData() == 1 && doc->HasBanister();
    }
    NullShell shell;
    BenchBinder binder;
    KCDetachedStarter starter;
    KCExportCommand command{starter};
    std::unique_ptr<CKalvornDoc> doc;
    bool ok = false;
};

void BM_ExportViewPaintLargestStair(benchmark::State& state)
{
    ExportDocument d;
    if (!d.ok) {
        state.SkipWithError("no stair");
        return;
    }
    ExportViewCore core;
    KCRasterImage image(1280, 800);
    d.doc->m_export_flags = 0x1F;
    for (auto _ : state) {
        d.doc->m_view_request = 1;
        benchmark::DoNotOptimize(core.Paint(&image.Graphics(), 1280, 800, *d.doc, KC_KIND_STAIR));
    }
}

void BM_ExportDxfWithRebuildLargestStair(benchmark::State& state)
{
    ExportDocument d;
    if (!d.ok) {
        state.SkipWithError("no stair");
        return;
    }
    KCRecordingFileDialog files;
    KCRecordingNotifier notes;
    notes.m_answer = KC_IDYES;
    KCSetFileDialogService(&files);
    KCSetUserNotifier(&notes);
    const std::u16string path = TempFile("kalvorn-bench-export.dxf");
    d.doc->m_export_kind = 100;
    d.doc->m_export_flags = 0x1F;
    for (auto _ : state) {
        d.doc->ClearPrintBinding();  // the stair was edited since the last export
        files.m_answers = {path};
        files.m_requests.clear();
        notes.m_messages.clear();
        if (d.doc->ExportToFile(0) != 0)
            state.SkipWithError("export failed");
    }
    KCSetFileDialogService(nullptr);
    KCSetUserNotifier(nullptr);
}

BENCHMARK(BM_StepAndPartListSixRailingGroupsText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAndPartListLargestStair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepAndPartListSixRailingGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLargestStairBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLargestStairExploded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxf100000LinesText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxf100000LinesFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportViewPaintLargestStair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDxfWithRebuildLargestStair)->Unit(benchmark::kMillisecond);
