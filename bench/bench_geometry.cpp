#include <benchmark/benchmark.h>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "model/ACSpiralStair.h"
#include "model/railing/ACBanister.h"
#include "tests/model/railing/FakeStair.h"

// ---------------------------------------------------------------------------------------------
// Railing of a stair with three flights of 8 steps and two landings, as the 3D view reads it.

namespace {

struct ThreeFlightRailing {
    FakeStair stair;
    ACBanister ban;
    // Joint radius 0: sharp corners of handrail and fill; above 0: arcs of that radius.
    explicit ThreeFlightRailing(double joint)
    {
        g_debug_switch = 0;
        stair.nflights = 3;
        stair.steps[0] = stair.steps[1] = stair.steps[2] = 8;
        ban.InitFromNumberOfFlights(3);
        stair.Place(ban, 1);
        ban.m_fill[0] = ban.m_fill[1] = 4;  // vertical bars between two booms
        for (int s = 0; s < 2; ++s)
            for (int f = 0; f < 2; ++f) {
                ban.m_side_parts[3 * s + f].m_r1 = joint;
                ban.m_side_parts[3 * s + f].m_r1b = joint;
            }
        ban.Recalc(-1, -1);
    }
};

}  // namespace

// The handrail of each side: its path and its sweep. Argument: the joint radius (0 corners).
static void BM_HandrailPathAndSweep(benchmark::State& state)
{
    ThreeFlightRailing r(static_cast<double>(state.range(0)));
    KIBanister ki[2];
    ki[0].Init(r.ban, nullptr, 1);
    ki[1].Init(r.ban, nullptr, 0);
    BC3DExtrusionPath path;
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (KIBanister& k : ki) {
            const int n = k.CalcHandrailPath(0);
            if (n > 0 && k.GetHandrail3DPath(path, 0, k.m_points.get(), n) == 0)
                rows += path.GetRowCount();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_HandrailPathAndSweep)->Arg(0)->Arg(300);

// Every vertical bar of both sides placed in space and swept, flight by flight, the joint bars
// included (arguments as above).
static void BM_VertBeamIteration3D(benchmark::State& state)
{
    ThreeFlightRailing r(static_cast<double>(state.range(0)));
    KIBanister ki;
    BC3DExtrusionPathVert solid;
    long bars = 0;
    for (auto _ : state) {
        bars = 0;
        for (int side : {1, 0}) {
            ki.Init(r.ban, nullptr, side);
            for (int p = 0; p < ki.m_nflights; ++p) {
                const int h = ki.OpenVertBeams(p, 1);
                while (SidePartGeometry* g = ki.ReadNextVertBeam3DData(h))
                    bars += BuildVertBeam3D(*g, solid) == 0;
            }
        }
        benchmark::DoNotOptimize(bars);
    }
    state.counters["bars"] = static_cast<double>(bars);
}
BENCHMARK(BM_VertBeamIteration3D)->Arg(0)->Arg(300);

// ---------------------------------------------------------------------------------------------
// Spiral stair of two turns (the default 720 degrees, 30 treads): the outer handrail put onto
// its arc and swept, as the 3D view rebuilds it.

static void BM_SpiralHandrailOnTheArc(benchmark::State& state)
{
    g_debug_switch = 0;
    ACSpiralStair s;
    s.m_nbanisters = 1;
    s.ResetAndCalculateBanister();
    KISpiralBanister ki;
    ki.Init(0, s.m_banister);
    BC3DExtrusionPath path;
    long points = 0;
    for (auto _ : state) {
        points = ki.CalcHandrailPath(0);
        benchmark::DoNotOptimize(ki.GetHandrail3DPath(path));
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["rows"] = static_cast<double>(path.GetRowCount());
}
BENCHMARK(BM_SpiralHandrailOnTheArc);
