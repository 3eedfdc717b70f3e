#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "foundation/geometry/BCArcLine.h"
#include "geometry/KIBanister.h"
#include "geometry/KIBeam.h"
#include "geometry/KIFloorPlan.h"
#include "geometry/KILateralUPN.h"
#include "geometry/KIRectFloorPlan.h"
#include "geometry/KIStairAccess.h"
#include "geometry/KISpiralBanister.h"
#include "geometry/KIStep.h"
#include "geometry/KIStrings.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "tests/model/railing/FakeStair.h"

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
        // No posts in the bends of the fill.
        for (ACBanisterSidePart& sp : ban.m_side_parts) {
            const double from = sp.m_r0b > 0.0 ? 2.0 * sp.m_r0b : -1e9;
            const double to = sp.m_r1b > 0.0 ? sp.m_line.m_length - 2.0 * sp.m_r1b : 1e9;
            for (int n = sp.m_nposts - 1; n >= 0; --n)
                if (sp.m_posts[n].m_station < from || sp.m_posts[n].m_station > to)
                    sp.RemovePost(n);
        }
    }
};

}  // namespace

// The handrail of each side: its path and its sweep. Argument: the joint radius (0 corners).
static void BM_PartGeometry_HandrailPathAndSweep(benchmark::State& state)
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
BENCHMARK(BM_PartGeometry_HandrailPathAndSweep)->Arg(0)->Arg(300);

// Every vertical bar of both sides placed in space and swept, flight by flight, the joint bars
// included (arguments as above).
static void BM_PartGeometry_VertBeamIteration3D(benchmark::State& state)
{
    ThreeFlightRailing r(static_cast<double>(state.range(0)));
    KIBanister ki;
    BC3DExtrusionPathVert solid;
    long bars = 0, joint = 0;
    for (auto _ : state) {
        bars = joint = 0;
        for (int side : {1, 0}) {
            ki.Init(r.ban, nullptr, side);
            for (int p = 0; p < ki.m_nflights; ++p) {
                const int h = ki.OpenVertBeams(p, 1);
                while (SidePartGeometry* g = ki.ReadNextVertBeam3DData(h)) {
                    bars += BuildVertBeam3D(*g, solid) == 0;
                    joint += g->m_segment == -2;
                }
            }
        }
        benchmark::DoNotOptimize(bars);
    }
    state.counters["bars"] = static_cast<double>(bars);
    state.counters["joint"] = static_cast<double>(joint);
}
BENCHMARK(BM_PartGeometry_VertBeamIteration3D)->Arg(0)->Arg(300);

// ---------------------------------------------------------------------------------------------
// Spiral stair of two turns (the default 720 degrees, 30 treads): the outer handrail put onto
// its arc and swept, as the 3D view rebuilds it.

static void BM_PartGeometry_SpiralHandrailOnTheArc(benchmark::State& state)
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
BENCHMARK(BM_PartGeometry_SpiralHandrailOnTheArc);

// ---------------------------------------------------------------------------------------------
// Beams, U-channel stringers and the stair access facades.

namespace {

// The three-flight stair with rectangular steps and a landing at each turn, with railing and
// the given construction.
std::unique_ptr<ACRectStair> ThreeFlightRectStair(int constr_type)
{
    auto s = std::make_unique<ACRectStair>();
    s->m_nbanisters = 1;
    s->m_constr.m_type = constr_type;
    s->InitFromNewType(3, 0, 3, 1);
    return s;
}

}  // namespace

// What the print and export data do when the stair changed: bind the facade to the largest
// stair of each kind (the winding stair with saddled beams and railing, the rectangular one with
// U-channel stringers).
static void BM_StairAccess_CreateThreeFlights(benchmark::State& state)
{
    auto s = ThreeFlightStair(0);
    s->m_nbanisters = 1;
    auto a = std::make_unique<KIStairAccess>();
    if (a->Create(s.get()) != 0)
        state.SkipWithError("the stair does not bind");
    for (auto _ : state)
        benchmark::DoNotOptimize(a->Create(s.get()));
}
BENCHMARK(BM_StairAccess_CreateThreeFlights);

static void BM_StairAccess_CreateRectThreeFlightsUChannels(benchmark::State& state)
{
    auto s = ThreeFlightRectStair(3);
    auto a = std::make_unique<KIStairAccess>();
    if (a->CreateRect(s.get()) != 0 || !a->m_lat_upn_valid)
        state.SkipWithError("the stair does not bind");
    for (auto _ : state)
        benchmark::DoNotOptimize(a->CreateRect(s.get()));
}
BENCHMARK(BM_StairAccess_CreateRectThreeFlightsUChannels);

// Every segment of both beams of the three-flight stair with one builder: 0 the parts model's
// plan pieces, 1 the design view's developed outline, 2 the 3D view's faces.
static void BM_Beam_EverySegment(benchmark::State& state)
{
    auto s = ThreeFlightStair(0);
    auto b = std::make_unique<KIBeam>();
    b->Init(s->m_dim.m_a, s->m_constr, s->m_info.m_direction, s->m_info.m_nflights);
    const int builder = static_cast<int>(state.range(0));
    long pieces = 0;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side)
            for (int seg = 0; seg < 3; ++seg) {
                const int ok = builder == 0   ? b->CalcSegmentParts(side, seg)
                               : builder == 1 ? b->CalcSegmentOutline(side, seg)
                                              : b->CalcSegment3D(side, seg);
                benchmark::DoNotOptimize(ok);
                pieces += b->m_npieces;
            }
    }
    state.counters["pieces"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Beam_EverySegment)->Arg(0)->Arg(1)->Arg(2);

// The U-channel stringers of the three-flight stair derived, and the outline of every piece.
static void BM_LateralUPN_CreateAndArcLines(benchmark::State& state)
{
    auto s = ThreeFlightRectStair(3);
    BCArcLine piece;
    for (auto _ : state) {
        KILateralUPN u;
        benchmark::DoNotOptimize(u.Create(s->m_dim.m_a, s->m_constr, s->m_info.m_nflights, s->m_info.m_nwlines));
        for (int side = 0; side < 2; ++side)
            for (int f = 0; f < u.GetPieceCount(); ++f)
                benchmark::DoNotOptimize(u.GetArcLine(piece, side, f));
    }
}
BENCHMARK(BM_LateralUPN_CreateAndArcLines);
