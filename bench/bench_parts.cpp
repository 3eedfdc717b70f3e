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
