#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/geometry/BCArcLine.h"
#include "geometry/KIFloorPlan.h"
#include "geometry/KIRectFloorPlan.h"
#include "geometry/KIStep.h"
#include "geometry/KIStrings.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"

// ---------------------------------------------------------------------------------------------
// Steps, stringers and floor plans of stairs with winding and rectangular steps.

namespace {

// The default three-flight stair with winding steps, its inner corners rounded (radius 300)
// and the given construction.
std::unique_ptr<ACStair> ThreeFlightStair(int constr_type)
{
    auto s = std::make_unique<ACStair>();
    s->InitFromNewType(3, 1, 1, 1);
    ACStairDim d = s->m_dim;
    d.m_inner_r = 300.0;
    s->RecalcFromNewDimensions(d, 1, 1);
    ACConstr c = s->m_constr;
    c.m_type = constr_type;
    s->RecalcFromNewConstr(c);
    return s;
}

}  // namespace

// The 3D view's rows of the inner lateral stringer round the first rounded turn (points every
// 0.1 degree).
static void BM_PartGeometry_StringerWireCurvedSection(benchmark::State& state)
{
    const auto s = ThreeFlightStair(3);
    KIStrings k;
    k.Init(s->m_strings, s->m_shapes, s->m_constr.m_profile_step_mount, 1);
    int lower = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(k.SetWire3DCoords(0, 1, lower));
    state.counters["records"] = lower / 4;
}
BENCHMARK(BM_PartGeometry_StringerWireCurvedSection);

// What the design view draws of the steps of the three-flight stair: every step's outline, its
// two edges and the step mounts along both.
static void BM_PartGeometry_StepOutlinesAndMounts(benchmark::State& state)
{
    const auto s = ThreeFlightStair(0);
    KIStep k;
    k.Create(s.get());
    BCArcLine out, first, second;
    double z = 0.0;
    int rear = 0, arc = 0;
    for (auto _ : state) {
        int pieces = 0;
        for (int n = 0; n < k.m_nsteps; ++n) {
            k.GetStepOutline(n, out, z, rear);
            k.CalcIStep(second, first, n, z, arc);
            pieces += k.CalcMountLinesA(second, n, first);
            pieces += k.CalcMountLinesB(first, n, second);
        }
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["steps"] = k.m_nsteps;
}
BENCHMARK(BM_PartGeometry_StepOutlinesAndMounts);

// A repaint's floor plan of the three-flight stair, and of the three-flight stair with
// rectangular steps and two landings.
static void BM_PartGeometry_FloorPlanCreate(benchmark::State& state)
{
    const auto s = ThreeFlightStair(0);
    for (auto _ : state) {
        KIFloorPlan f;
        benchmark::DoNotOptimize(f.Create(*s));
    }
}
BENCHMARK(BM_PartGeometry_FloorPlanCreate);

static void BM_PartGeometry_RectFloorPlanCreate(benchmark::State& state)
{
    auto s = std::make_unique<ACRectStair>();
    s->InitFromNewType(3, 1, 3, 1);
    for (auto _ : state) {
        KIRectFloorPlan f;
        benchmark::DoNotOptimize(f.Create(*s));
    }
}
BENCHMARK(BM_PartGeometry_RectFloorPlanCreate);
