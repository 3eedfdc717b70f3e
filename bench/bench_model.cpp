#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "tests/model/railing/FakeStair.h"

// ---------------------------------------------------------------------------------------------
// Railing of a stair with three flights and two landings.

namespace {

struct ThreeFlightRailing {
    FakeStair stair;
    ACBanister ban;
    ThreeFlightRailing()
    {
        stair.nflights = 3;
        stair.steps[0] = stair.steps[1] = stair.steps[2] = 8;
        ban.InitFromNumberOfFlights(3);
        stair.Place(ban, 1);
    }
};

}  // namespace

static void BM_BanisterRecalc(benchmark::State& state)
{
    ThreeFlightRailing r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.ban.Recalc(-1, -1));
    }
}
BENCHMARK(BM_BanisterRecalc);

static void BM_BanisterCreate(benchmark::State& state)
{
    ThreeFlightRailing r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.ban.Create(1));
    }
}
BENCHMARK(BM_BanisterCreate);

// The solids of every post and vertical bar of the railing, as the 3D view rebuilds them: per
// side part the handrail's underside line and the two fill lines, then each post and each bar
// of each field swept.
static void BM_RailingPostAndBarSolids(benchmark::State& state)
{
    ThreeFlightRailing r;
    r.ban.m_fill[0] = r.ban.m_fill[1] = 4;  // vertical bars between two booms
    r.ban.Recalc(-1, -1);
    BC3DExtrusionPathVert path;
    long posts = 0, bars = 0;
    for (auto _ : state) {
        posts = bars = 0;
        for (int i = 0; i < 6; ++i) {
            const ACBanisterSidePart& sp = r.ban.m_side_parts[i];
            if (i % 3 >= r.ban.m_nflights || sp.m_valid_mask == 0)
                continue;
            const int s = i / 3;
            KCPointLine top, upper, lower;
            if (sp.GetHandrail3DTopLine(top, 0) != 1 || sp.GetUpperFill3DLine(upper) != 1 ||
                sp.GetLowerFill3DLine(lower) != 1)
                continue;
            const KCPointLine underside(top);
            top.CopyOffsetHeightProfile(&underside, -sp.m_handrail_h, 1, 1);
            for (int n = 0; n < sp.m_nposts; ++n)
                posts += sp.BuildPost3D(&top, n, path, 0, nullptr) == 0;
            SidePartGeometry g;
            g.m_w = GetProfileWidth(r.ban.m_prof_bar[s]);
            g.m_h = r.ban.m_prof_bar[s].m_h;
            g.m_w3 = GetProfileWidth(r.ban.m_prof_lower_boom[s]);
            g.m_h3 = r.ban.m_prof_lower_boom[s].m_h;
            g.m_line_a = &upper;
            g.m_line_b = &lower;
            g.m_angle = sp.m_line.m_angle;
            for (int a = -1;; ++a) {
                int b = 0;
                int left = sp.GetNextVertBeam3D(a, g, b);
                if (left < 0)
                    break;
                for (; left > 0; left = sp.GetNextVertBeam3D(a, g, ++b))
                    bars += BuildVertBeam3D(g, path) == 0;
            }
        }
        benchmark::DoNotOptimize(posts + bars);
    }
    state.counters["posts"] = static_cast<double>(posts);
    state.counters["bars"] = static_cast<double>(bars);
}
BENCHMARK(BM_RailingPostAndBarSolids);

// ---------------------------------------------------------------------------------------------
// Stair with winding steps: a new stair and a recalculation from new dimensions (two walkable
// sets in turn), with the railing, traces off. The default stairs can be walked: their rise count is
// found by the search, not taken from the middle of the range.

namespace {

// Stops the benchmark when the stair it measures could not be walked.
bool Walkable(benchmark::State& state, const ACStair& s)
{
    if (s.IsWithinWalkabilityLimits() == 1)
        return true;
    state.SkipWithError("the stair cannot be walked");
    return false;
}

}  // namespace

// Argument: the flight count.
static void BM_StairInitFromNewType(benchmark::State& state)
{
    const int nf = static_cast<int>(state.range(0));
    const int saved = g_debug_switch;
    g_debug_switch = 0;
    ACStair s;
    s.m_nbanisters = 1;
    s.InitFromNewType(nf, 1, 1, 0);
    if (Walkable(state, s)) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(s.InitFromNewType(nf, 1, 1, 0));
        }
    }
    g_debug_switch = saved;
}
BENCHMARK(BM_StairInitFromNewType)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Arguments: the flight count and the reset flags. 1 is what the dimension edit passes: the
// walking-line distance and the construction defaults are reset and the rise count searched
// again; 0 keeps them and the rise count.
static void BM_StairRecalcFromNewDimensions(benchmark::State& state)
{
    const int nf = static_cast<int>(state.range(0));
    const int reset = static_cast<int>(state.range(1));
    const int saved = g_debug_switch;
    g_debug_switch = 0;
    ACStair s;
    s.m_nbanisters = 1;
    s.InitFromNewType(nf, 1, 1, 0);
    ACStairDim dims[2] = {s.m_dim, s.m_dim};
    // A lower storey and longer flights: walkable with the rise count kept as well.
    dims[1].m_storey_h -= 100.0;
    for (int i = 0; i < nf; ++i)
        dims[1].m_l[i] += 50.0;
    bool ok = true;
    for (const ACStairDim& d : dims)
        ok = ok && s.RecalcFromNewDimensions(d, reset, reset) == 0 && Walkable(state, s);
    int k = 0;
    if (ok) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(s.RecalcFromNewDimensions(dims[k], reset, reset));
            k ^= 1;
        }
    }
    g_debug_switch = saved;
}
BENCHMARK(BM_StairRecalcFromNewDimensions)->ArgsProduct({{1, 2, 3}, {0, 1}});

// What a change of the storey height makes the stair do (the dimension edit's flags 1, 1), the
// railing on, the height alternating between 2750 and 2760. Arguments: the stair (1: straight
// one-flight stair 4000 x 1000 x 2750 without start and end triangles; 3: the default stair with
// three flights) and the construction type (0 to 3).
// The default three-flight stair lays its railing's default control points out again on every
// such change: 0.29-0.34 ms per change before the railing had default control points, 1.0-1.5 ms
// while each flight's handrail was fitted by a search of its own, 0.19-0.44 ms with the flights of
// a side fitted as one handrail (medians per construction type 0-3, the lateral stringers of type 3
// the slowest; same railing, same machine, figures vary by a fifth with its load). Type 3 spent a
// fifth of that lowering its stringer line anew for every post placed, and every type rebuilt a
// side part's nosing line for every handrail height asked: with both lines made once per change,
// type 3 takes 0.28-0.33 ms where it took 0.40-0.52 ms in the same runs, types 0-2 about 7-12 %
// less than before (same railing). With the default handrail laid out from the nosing line and
// thinned instead of searched for: 0.13-0.27 ms (CPU medians per type 0-3) where the search took
// 0.22-0.34 ms in the same runs. Points that change the line by less than 1 mm left out as well:
// 0.11-0.20 ms, where 0.11-0.21 ms without that (medians of five, the machine heavily loaded).
static void BM_StairStoreyHeight(benchmark::State& state)
{
    const int nf = static_cast<int>(state.range(0));
    const int saved = g_debug_switch;
    g_debug_switch = 0;
    ACStair s;
    s.m_constr.m_type = static_cast<int>(state.range(1));
    s.m_nbanisters = 1;
    s.InitFromNewType(nf, 1, 1, 0);
    ACStairDim dims[2] = {s.m_dim, s.m_dim};
    if (nf == 1) {
        for (ACStairDim& d : dims) {
            d.m_l[0] = 4000.0;
            d.m_w[0] = 1000.0;
            d.m_dbtm = d.m_dtop = 0.0;
        }
    }
    dims[0].m_storey_h = 2750.0;
    dims[1].m_storey_h = 2760.0;
    bool ok = true;
    for (const ACStairDim& d : dims)
        ok = ok && s.RecalcFromNewDimensions(d, 1, 1) == 0 && Walkable(state, s);
    if (ok && s.m_constr.m_type != state.range(1)) {
        state.SkipWithError("the construction type was not kept");
        ok = false;
    }
    int k = 0;
    if (ok) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(s.RecalcFromNewDimensions(dims[k], 1, 1));
            k ^= 1;
        }
    }
    g_debug_switch = saved;
}
BENCHMARK(BM_StairStoreyHeight)->ArgsProduct({{1, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMicrosecond);

// The edits of the default stair with winding steps that lay its railing's default control points
// out again: the storey height from 2750 to 2400 .. 3200 in steps of 50 and the rise counts 13 to
// 17 on 2750, on one to three flights and both run directions (126 stairs). Each iteration makes
// every edit once (and goes back to the stair as made, untimed); the counter "slowest_us" is the
// slowest edit's quickest time over the iterations, "edit_us" the mean edit time. The handrail
// laid out from the nosing line and thinned: slowest 0.16 ms, mean 0.16 ms; the search it
// replaced took up to 89 ms on one of them, 8.6 ms on average (same machine, same runs). Points
// that change the line by less than 1 mm left out as well: slowest 0.156 ms, mean 0.136 ms, where
// the layout without that took 0.159 and 0.137 ms in the same runs (medians of five).
static void BM_StairDefaultHandrailTable(benchmark::State& state)
{
    const int saved = g_debug_switch;
    g_debug_switch = 0;
    struct Edit {
        std::unique_ptr<ACStair> stair;
        ACStairDim made, edited;
        int rises = 0, made_rises = 0;
        double quickest = 1e300;
    };
    std::vector<Edit> edits;
    for (int nf = 1; nf <= 3; ++nf)
        for (int dir : {1, -1}) {
            auto base = std::make_unique<ACStair>();
            base->m_nbanisters = 1;
            if (base->InitFromNewType(nf, dir, 1, 0) != 0) {
                state.SkipWithError("the default stair cannot be made");
                g_debug_switch = saved;
                return;
            }
            for (int h = 2400; h <= 3200; h += 50) {
                Edit e{std::make_unique<ACStair>(*base), base->m_dim, base->m_dim};
                e.edited.m_storey_h = h;
                edits.push_back(std::move(e));
            }
            for (int r = 13; r <= 17; ++r)
                if (r != base->m_dim.m_nrises) {
                    Edit e{std::make_unique<ACStair>(*base), base->m_dim, base->m_dim};
                    e.rises = r;
                    e.made_rises = base->m_dim.m_nrises;
                    edits.push_back(std::move(e));
                }
        }
    double total = 0.0;
    long count = 0;
    for (auto _ : state) {
        for (Edit& e : edits) {
            const auto t0 = std::chrono::steady_clock::now();
            const int r = e.rises ? e.stair->SetNRises(e.rises) : e.stair->RecalcFromNewDimensions(e.edited, 1, 1);
            const auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(r);
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            e.quickest = std::min(e.quickest, us);
            total += us;
            ++count;
            state.PauseTiming();
            if (e.rises)
                e.stair->SetNRises(e.made_rises);
            else
                e.stair->RecalcFromNewDimensions(e.made, 1, 1);
            state.ResumeTiming();
        }
    }
    double slowest = 0.0;
    for (const Edit& e : edits)
        slowest = std::max(slowest, e.quickest);
    state.counters["slowest_us"] = slowest;
    state.counters["edit_us"] = count ? total / count : 0.0;
    g_debug_switch = saved;
}
BENCHMARK(BM_StairDefaultHandrailTable)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------
// Plan of a stair with winding steps: outlines, walking line, winders and step points, with the
// default flight lengths and the rise counts their search finds.

#include "tests/model/StairPlanFixture.h"

namespace {

bool WalkablePlan(benchmark::State& state, const kctest::StairPlan& p)
{
    if (ACStair::IsWithinWalkabilityLimits(p.wl.m_rise, p.wl.m_going, p.wl.m_step_rule) == 1)
        return true;
    state.SkipWithError("the plan cannot be walked");
    return false;
}

}  // namespace

static void BM_StairPlanThreeFlights(benchmark::State& state)
{
    kctest::PlanInput in;
    in.flights = 3;
    in.l1 = 1900.0;
    in.l2 = 3000.0;
    in.l3 = 1500.0;
    {
        kctest::StairPlan p(in);
        if (p.Build(15) != 0 || !WalkablePlan(state, p))
            return;
    }
    for (auto _ : state) {
        kctest::StairPlan p(in);
        benchmark::DoNotOptimize(p.Build(15));
    }
}
BENCHMARK(BM_StairPlanThreeFlights);

static void BM_WinderBalance(benchmark::State& state)
{
    kctest::PlanInput in;
    in.flights = 2;
    in.l1 = in.l2 = 3000.0;
    kctest::StairPlan p(in);
    p.Shapes();
    p.WalkingLine();
    p.Points(17);
    if (!WalkablePlan(state, p))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.wl.Balance());
    }
}
BENCHMARK(BM_WinderBalance);

// ---------------------------------------------------------------------------------------------
// Spiral stair: a dimension edit as the spiral dimensions command runs it, with the railing on
// (ten posts a side). Argument 0: the default stair (30 treads); 1: the most treads the stair
// holds (63 on the default storey height, fixed count).

static void BM_SpiralRecalcFromNewDimensions(benchmark::State& state)
{
    ACSpiralStair s;
    s.m_nbanisters = 1;
    s.ResetAndCalculateBanister();
    ACSpiralStairSteps steps(s.m_steps);
    int fixed = 0;
    if (state.range(0) == 1) {
        steps.m_nsteps = s.MaxTreads();
        steps.SetCommonAngle(720.0 / steps.m_nsteps);
        fixed = 1;
    }
    if (s.SpiralRecalcFromNewDimensions(s.m_dim, steps, fixed, 1) != 0)
        state.SkipWithError("the stair does not compute");
    for (ACSpiralBanisterSP& sp : s.m_banister.m_sides)
        for (int k = 0; k < 10; ++k)
            sp.AddPost(0, sp.m_post_line.m_length * k / 9.0);
    const ACSpiralStairDim dim(s.m_dim);
    const ACSpiralStairSteps kept(s.m_steps);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.SpiralRecalcFromNewDimensions(dim, kept, fixed, 1));
    }
    state.counters["treads"] = s.m_steps.m_nsteps;
}
BENCHMARK(BM_SpiralRecalcFromNewDimensions)->Arg(0)->Arg(1);

// ---------------------------------------------------------------------------------------------
// Stair with rectangular steps: a new stair, and a new flight length (two valid lengths in turn)
// with the whole recalculation, as the dimension edit runs them; real railing, traces off.
// Argument: the layout (0: 1 flight, 1: 1 flight with a landing, 2: 2 flights, 3: 3 flights with
// one landing, 4: 3 flights with two landings).

#include "model/ACRectStair.h"

namespace {

const int kRectLayouts[5][2] = {{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}};

}  // namespace

static void BM_RectStairInitFromNewType(benchmark::State& state)
{
    const int* l = kRectLayouts[state.range(0)];
    const int saved = g_debug_switch;
    g_debug_switch = 0;
    ACRectStair s;
    s.m_nbanisters = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.InitFromNewType(l[0], 0, l[1], 1));
    }
    g_debug_switch = saved;
}
BENCHMARK(BM_RectStairInitFromNewType)->DenseRange(0, 4);

static void BM_RectStairNewLengthAndRecalc(benchmark::State& state)
{
    const int* l = kRectLayouts[state.range(0)];
    const int saved = g_debug_switch;
    g_debug_switch = 0;
    ACRectStair s;
    s.m_nbanisters = 1;
    s.InitFromNewType(l[0], 0, l[1], 1);
    const int last = l[0] - 1;
    const double lengths[2] = {s.m_dim.m_l[last], s.m_dim.m_l[last] + 300.0};
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        s.m_dim.m_l[last] = lengths[k];
        benchmark::DoNotOptimize(s.m_dim.RecalcFloorplan());
        benchmark::DoNotOptimize(s.RecalcRectStair(0, 0));
    }
    g_debug_switch = saved;
}
BENCHMARK(BM_RectStairNewLengthAndRecalc)->DenseRange(0, 4);
