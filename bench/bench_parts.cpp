// The parts model: the equal-member search that every placed piece of a build runs against
// the members placed before it (2,000 placed members), and a rebuild of the parts model (what
// the drawing data's Recalc runs on every print or export refresh) over a model that holds
// 10,000 records with outlines from the build before.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "parts/IDExportMetaData.h"
#include "tests/parts/PartsByHand.h"

namespace {

using partstest::FillModel;

// n placed posts of different lengths, one location each; member i has length 1000 + i.
void PlacePosts(IDExportMetaData& m, int n)
{
    m.Reset();
    const int material = m.AddMaterial();
    const int section = m.AddCrossSection();
    for (int i = 0; i < n; ++i) {
        IDMember probe;
        probe.m_usage = ID_USAGE_POST;
        probe.m_count = 1;
        probe.m_cross_section = section;
        probe.m_material = material;
        probe.m_length = 1000.0 + i;
        probe.m_end_cut_angle = 80.0;
        const int loc = m.AddMemberLocation();
        m.GetLocation(loc)->m_keys[3] = i % 6;
        m.PlaceMember(loc, probe, -1);
    }
}

void BM_FindEqualMember(benchmark::State& state)
{
    IDExportMetaData m;
    PlacePosts(m, 2000);
    IDMember probe = *m.GetMember(1999);  // equal to the last member placed: the whole walk
    IDMember none = probe;
    none.m_length = 5.0;  // equal to none
    const bool found = state.range(0) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.FindEqualMember(-1, found ? probe : none));
    state.counters["members"] = m.m_member_count;
}
BENCHMARK(BM_FindEqualMember)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RebuildOverTenThousandOutlines(benchmark::State& state)
{
    ACStair stair;
    stair.m_nbanisters = 1;
    if (stair.InitFromNewType(3, 1, 1, 0) != 0) {
        state.SkipWithError("no stair");
        return;
    }
    auto access = std::make_unique<KIStairAccess>();
    if (access->Create(&stair) != 0) {
        state.SkipWithError("no access");
        return;
    }
    auto m = std::make_unique<IDExportMetaData>();
    const bool filled = state.range(0) == 1;
    for (auto _ : state) {
        if (filled) {
            state.PauseTiming();
            FillModel(*m, 2500, 8);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(m->BuildFromStair(*access));
    }
    state.counters["locations"] = m->m_location_count;
    state.counters["members"] = m->m_member_count;
    state.counters["outlines"] = m->m_cross_section_count + m->m_cutout_count + m->m_hole_count + m->m_contour_count;
}
BENCHMARK(BM_RebuildOverTenThousandOutlines)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Runs the rail builders of a stair kind in their order on a fresh model, and counts what they
// made.
template <class Access, std::size_t N>
void RunRailBuilders(benchmark::State& state, const Access& access,
                     int (IDExportMetaData::*const (&builders)[N])(const Access&))
{
    auto m = std::make_unique<IDExportMetaData>();
    for (auto _ : state) {
        m->Reset();
        for (auto b : builders)
            ((*m).*b)(access);
    }
    state.counters["locations"] = m->m_location_count;
    state.counters["members"] = m->m_member_count;
}

// The rail builders (handrail, continuous booms and foot bracket, field booms and foot brackets)
// as a build runs them: on a stair of three flights with railing on both sides, fill booms along
// the handrail and a continuous foot bracket (Arg 0), and laid field by field between the posts
// (Arg 1).
void BM_RailBuildersThreeFlights(benchmark::State& state)
{
    ACStair stair;
    stair.m_nbanisters = 1;
    if (stair.InitFromNewType(3, 1, 1, 0) != 0) {
        state.SkipWithError("no stair");
        return;
    }
    const bool field = state.range(0) == 1;
    for (int s : {0, 1}) {
        stair.m_banister.m_fill[s] = field ? 2 : 130;
        stair.m_banister.m_fb_valid[s] = field ? 1 : 2;
    }
    stair.m_banister.Recalc(-1, -1);
    auto access = std::make_unique<KIStairAccess>();
    if (access->Create(&stair) != 0) {
        state.SkipWithError("no access");
        return;
    }
    static constexpr int (IDExportMetaData::*kBuilders[])(const KIStairAccess&) = {
        &IDExportMetaData::AddHandrailMembers, &IDExportMetaData::AddBoomPathMembers,
        &IDExportMetaData::AddFieldBoomMembers, &IDExportMetaData::AddFieldFBMembers};
    RunRailBuilders(state, *access, kBuilders);
}
BENCHMARK(BM_RailBuildersThreeFlights)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same on the default spiral stair (two full turns) with a continuous foot bracket.
void BM_RailBuildersSpiral(benchmark::State& state)
{
    ACSpiralStair stair;
    stair.m_constr.m_type = 4;
    stair.m_is_spiral = 1;
    stair.m_nbanisters = 1;
    if (!stair.SpiralSetDefaultValues() || stair.SpiralInitFromNewType(1, 0) != 0) {
        state.SkipWithError("no stair");
        return;
    }
    stair.m_banister.m_fb_valid[0] = stair.m_banister.m_fb_valid[1] = 2;
    stair.m_banister.Recalc(1);
    auto access = std::make_unique<KISpiralStairAccess>();
    if (access->Create(&stair) != 0) {
        state.SkipWithError("no access");
        return;
    }
    static constexpr int (IDExportMetaData::*kBuilders[])(const KISpiralStairAccess&) = {
        &IDExportMetaData::AddSpiralHandrailMembers, &IDExportMetaData::AddSpiralBoomPathMembers,
        &IDExportMetaData::AddSpiralFieldBoomMembers, &IDExportMetaData::AddSpiralFieldFBMembers};
    RunRailBuilders(state, *access, kBuilders);
    state.counters["turn_degrees"] = stair.m_steps.CommonAngle() * stair.m_steps.m_nsteps;
}
BENCHMARK(BM_RailBuildersSpiral)->Unit(benchmark::kMicrosecond);

}  // namespace

// --- The structure builders on the largest stairs of each kind ---------------------------------

#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ProfileRecord.h"
#include "geometry/KISpiralStairAccess.h"
#include "parts/IDStringerPlate.h"

namespace {

// A three-flight stair with winding steps, storey 4000, with saddled (type 2) or lateral
// stringers with step mounts (type 3).
std::unique_ptr<ACStair> LargeStair(int type)
{
    auto s = std::make_unique<ACStair>();
    s->m_constr.m_type = type;
    if (s->InitFromNewType(3, 1, 1, 0) != 0)
        return nullptr;
    ACStairDim d = s->m_dim;
    d.m_storey_h = 4000.0;
    if (s->RecalcFromNewDimensions(d, 1, 1) != 0)
        return nullptr;
    return s;
}

// Times BuildFromStair on a bound access (bound: Create's or CreateRect's result, 0 when bound).
void TimeStairBuild(benchmark::State& state, const KIStairAccess& access, int bound)
{
    if (bound != 0) {
        state.SkipWithError("no stair");
        return;
    }
    auto m = std::make_unique<IDExportMetaData>();
    for (auto _ : state)
        benchmark::DoNotOptimize(m->BuildFromStair(access));
    state.counters["members"] = m->m_member_count;
    state.counters["contours"] = m->m_contour_count;
    state.counters["holes"] = m->m_hole_count;
}

void BM_BuildWindingStairStructure(benchmark::State& state)
{
    const auto stair = LargeStair(static_cast<int>(state.range(0)));
    auto access = std::make_unique<KIStairAccess>();
    TimeStairBuild(state, *access, stair ? access->Create(stair.get()) : -1);
}
BENCHMARK(BM_BuildWindingStairStructure)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Three flights of rectangular steps on U-channel stringers, grating steps throughout.
void BM_BuildRectStairChannelGrating(benchmark::State& state)
{
    auto s = std::make_unique<ACRectStair>();
    s->m_constr.m_type = 3;
    bool ok = s->InitFromNewType(3, 0, 3, 1) == 0;
    if (ok) {
        s->m_dim.TakeLandingsFromStepData();
        s->m_dim.m_mode = 1;
        ProfileRecord g;
        SetDefaultGratingStep(g);
        ok = s->m_dim.SetStepData(1, g.m_b, g.m_h, 0, 1, g) == 0 && s->RecalcRectStair(1, 1) == 0;
    }
    if (ok) {
        ACConstr c = s->m_constr;
        SetDefaultConstrProfile(3, c.m_profile, 1);
        ok = s->RecalcFromNewConstr(c) == 0;
    }
    auto access = std::make_unique<KIStairAccess>();
    TimeStairBuild(state, *access, ok ? access->CreateRect(s.get()) : -1);
}
BENCHMARK(BM_BuildRectStairChannelGrating)->Unit(benchmark::kMicrosecond);

// The tallest spindle stair: storey 9000, three and a half turns.
void BM_BuildTallSpindleStair(benchmark::State& state)
{
    auto s = std::make_unique<ACSpiralStair>();
    s->m_constr.m_type = 4;
    s->m_is_spiral = 1;
    bool ok = s->SpiralSetDefaultValues() && s->SpiralInitFromNewType(1, 0) == 0;
    if (ok) {
        ACSpiralStairDim d = s->m_dim;
        d.m_inner_d = 200.0;
        d.m_storey_h = 9000.0;
        d.m_rotation = 1260.0;
        ok = s->SpiralRecalcFromNewDimensions(d, s->m_steps, 0, s->m_is_spiral) == 0;
    }
    auto access = std::make_unique<KISpiralStairAccess>();
    if (!ok || access->Create(s.get()) != 0) {
        state.SkipWithError("no stair");
        return;
    }
    auto m = std::make_unique<IDExportMetaData>();
    for (auto _ : state)
        benchmark::DoNotOptimize(m->BuildFromSpiralStair(*access));
    state.counters["treads"] = s->m_steps.m_nsteps;
}
BENCHMARK(BM_BuildTallSpindleStair)->Unit(benchmark::kMicrosecond);

// The sheet's turn search alone, on the longest stringer plate of the large saddled stair.
void BM_SheetTurn(benchmark::State& state)
{
    const auto stair = LargeStair(2);
    auto access = std::make_unique<KIStairAccess>();
    if (!stair || access->Create(stair.get()) != 0) {
        state.SkipWithError("no stair");
        return;
    }
    auto m = std::make_unique<IDExportMetaData>();
    m->BuildFromStair(*access);
    const BCArcLine* longest = nullptr;
    double best = 0.0;
    for (int i = 0; i < m->m_member_count; ++i) {
        const IDMember& r = *m->GetMember(i);
        if (r.m_usage == ID_USAGE_SADDLED_STRINGER && r.m_length > best) {
            best = r.m_length;
            longest = &m->GetCrossSection(r.m_cross_section)->m_outline;
        }
    }
    if (!longest) {
        state.SkipWithError("no stringer");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSheetTurn(*longest));
    state.counters["elements"] = longest->GetCount();
    int arcs = 0;
    for (int i = 0; i < longest->GetCount(); ++i)
        arcs += longest->GetElement(i)->IsArc() ? 1 : 0;
    state.counters["arcs"] = arcs;
}
BENCHMARK(BM_SheetTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

// --- The whole build with every railing member ---------------------------------------------

namespace {

// The whole build of the largest stair: three flights with winders, lateral stringers, railing
// on both sides with vertical bars, side plates and mitred bridges (code 53).
void BM_WholeBuildThreeFlightsRailing(benchmark::State& state)
{
    ACStair stair;
    stair.m_constr.m_type = 3;
    stair.m_nbanisters = 1;
    if (stair.InitFromNewType(3, 1, 1, 0) != 0) {
        state.SkipWithError("no stair");
        return;
    }
    for (int s : {0, 1}) {
        stair.m_banister.m_fill[s] = 4 | 128;
        stair.m_banister.m_nbooms[s] = 1;
        stair.m_banister.m_mount_type[s] = 53;
    }
    stair.m_banister.Recalc(-1, -1);
    auto access = std::make_unique<KIStairAccess>();
    if (access->Create(&stair) != 0) {
        state.SkipWithError("no access");
        return;
    }
    auto m = std::make_unique<IDExportMetaData>();
    for (auto _ : state)
        benchmark::DoNotOptimize(m->BuildFromStair(*access));
    state.counters["locations"] = m->m_location_count;
    state.counters["members"] = m->m_member_count;
}
BENCHMARK(BM_WholeBuildThreeFlightsRailing)->Unit(benchmark::kMicrosecond);

// The whole build of a spiral stair of 720 degrees with railing on both sides: posts every
// quarter turn, vertical bars, side plates and bridges; around a spindle (construction 4) or
// on two stringers (3), which then carry the posts' marks and plate holes.
void BM_WholeBuildSpiralRailing(benchmark::State& state)
{
    auto s = std::make_unique<ACSpiralStair>();
    s->m_constr.m_type = static_cast<int>(state.range(0));
    s->m_is_spiral = 1;
    s->m_nbanisters = 1;
    bool ok = s->SpiralSetDefaultValues() && s->SpiralInitFromNewType(1, 0) == 0;
    if (ok) {
        ACSpiralStairDim d = s->m_dim;
        d.m_rotation = 720.0;
        ok = s->SpiralRecalcFromNewDimensions(d, s->m_steps, 0, s->m_is_spiral) == 0;
    }
    if (ok) {
        for (ACSpiralBanisterSP& sp : s->m_banister.m_sides)
            for (int k = 0; k < 8; ++k)
                sp.AddPost(0, sp.m_post_line.m_length * (k + 0.5) / 8.0);
        for (int side : {0, 1}) {
            s->m_banister.m_fill[side] = 4 | 128;
            s->m_banister.m_nbooms[side] = 1;
            s->m_banister.m_mount_type[side] = 53;
        }
        s->m_banister.Recalc(1);
    }
    auto access = std::make_unique<KISpiralStairAccess>();
    if (!ok || access->Create(s.get()) != 0) {
        state.SkipWithError("no stair");
        return;
    }
    auto m = std::make_unique<IDExportMetaData>();
    for (auto _ : state)
        benchmark::DoNotOptimize(m->BuildFromSpiralStair(*access));
    state.counters["locations"] = m->m_location_count;
    state.counters["members"] = m->m_member_count;
    state.counters["turn_degrees"] = s->m_steps.CommonAngle() * s->m_steps.m_nsteps;
    state.counters["holes"] = m->m_hole_count;
}
BENCHMARK(BM_WholeBuildSpiralRailing)->Arg(4)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
