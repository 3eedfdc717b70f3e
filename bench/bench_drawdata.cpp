// The drawing data of the floor-plan print page: InitDrawing and the floor plan (plan type 0,
// all options, railing) of the largest stairs of kinds 1000 and 2000 and of a spiral stair of
// 64 steps, as the print page builds them on every paint; and the page layout of 1000 blocks.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "model/ACSpiralStair.h"
#include "tools/drawdump/DDStairs.h"

namespace {

std::unique_ptr<drawdump::Stairs> Make(int kind, int flights, int type)
{
    drawdump::StairSpec spec;
    spec.kind = kind;
    spec.flights = spec.wlines = flights;
    spec.type = type;
    auto s = std::make_unique<drawdump::Stairs>();
    std::string error;
    if (!s->MakeDefault(spec, error))
        return nullptr;
    return s;
}

void FloorPlan(benchmark::State& state, int kind)
{
    auto stairs = Make(kind, 3, 1);
    if (!stairs) {
        state.SkipWithError("no stair");
        return;
    }
    auto data = std::make_unique<IDStairData>();
    for (auto _ : state) {
        data->InitDrawing(50);
        data->BuildFloorPlan(1, 21000, 14850, *stairs->m_access, 50, 0, 1, 1, 1);
        benchmark::DoNotOptimize(data->GetPage(0));
    }
    state.counters["objects"] = data->m_registry.GetBlock(0)->GetCount();
}

void BM_FloorPlanWindingThreeFlights(benchmark::State& state) { FloorPlan(state, 1000); }
void BM_FloorPlanRectangularThreeFlights(benchmark::State& state) { FloorPlan(state, 2000); }

void BM_FloorPlanSpiral64Steps(benchmark::State& state)
{
    auto stairs = Make(3000, 1, 3);
    if (!stairs) {
        state.SkipWithError("no stair");
        return;
    }
    ACSpiralStairSteps& steps = stairs->SpiralStair()->m_steps;
    steps.m_nsteps = 64;
    for (int i = 0; i < 64; ++i)
        steps.m_step_alpha[i] = 22.5;
    stairs->Bind();
    auto data = std::make_unique<IDSpiralStairData>();
    for (auto _ : state) {
        data->InitDrawing(50);
        data->BuildFloorPlan(21000, 14850, *stairs->m_spiral_access, 50, 1, 1, 1);
        benchmark::DoNotOptimize(data->GetPage(0));
    }
    state.counters["objects"] = data->m_registry.GetBlock(0)->GetCount();
}

// 1000 blocks of 400 x 300 packed onto pages of 4000 x 2800 (1:20, gap 5).
void BM_PlaceBlocks(benchmark::State& state)
{
    auto data = std::make_unique<IDStairData>();
    for (auto _ : state) {
        data->InitDrawing(20);
        for (int i = 0; i < 1000; ++i) {
            BCDrawBlock* b = data->m_registry.AddBlock("part");
            b->m_d[0] = b->m_d[1] = 0.0;
            b->m_d[2] = 400.0;
            b->m_d[3] = 300.0;
            double x, y;
            data->PlaceBlock(b, 20, ID_PLACE_ROWS, 4000, 2800, 5, x, y);
            data->GetPage(data->m_last_page)->AddInsertBlock(b, x, y, 0, 1);
        }
        benchmark::DoNotOptimize(data->m_last_page);
    }
    state.counters["pages"] = data->GetPageCount();
}

BENCHMARK(BM_FloorPlanWindingThreeFlights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorPlanRectangularThreeFlights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorPlanSpiral64Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
