// The DXF export as the user's export command runs it: the export drawing's floor plan of the
// largest stair of kind 1000 (three flights, lateral beams, railing) written as a file with
// blocks and exploded; and a drawing of 100,000 lines, written into memory (the writer alone)
// and as a file (with the safe save's flush to disk).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "drawdata/IDStairData.h"
#include "output/DxfWriter.h"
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
        drawdump::StairSpec spec;
        spec.kind = 1000;
        spec.flights = spec.wlines = 3;
        spec.type = 1;
        std::string error;
        if (!stairs.MakeDefault(spec, error))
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

}  // namespace

BENCHMARK(BM_DxfLargestStairBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfLargestStairExploded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxf100000LinesText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dxf100000LinesFile)->Unit(benchmark::kMillisecond);
