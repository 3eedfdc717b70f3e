// The profile browser as the user meets it, without its window: opening it on the shipped
// catalogue (both files read, the sections ordered, the record matched, the lists filled), a
// click on a kind, on a material (the masses again) and on a column header.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "dialogs/railing/rules/BanConstrRules.h"
#include "dialogs/railing/rules/BanEndsRules.h"
#include "dialogs/railing/rules/BanSpacingRules.h"
#include "dialogs/railing/rules/ProfileBrowserRules.h"
#include "dialogs/stair/pictures/BanisterPictures.h"
#include "model/ProfileRecord.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = KC_SOURCE_DATA_DIR;

void Open(DlgProfilelistModel& m)
{
    m.m_mode = 1;
    SetDefaultBanisterProfile(PROFILE_PART_HANDRAIL, m.m_profile);
    m.m_path_shipped = kData / "database/profile.xml";
    m.m_path_user = kData / "database/profileuser.xml";
    m.Begin();
    if (m.OpenCatalogue() != DlgProfilelistModel::OpenResult::Opened)
        throw std::runtime_error("the shipped catalogue cannot be read");
    m.FillAll();
}

void BM_BrowserOpen(benchmark::State& state)
{
    for (auto _ : state) {
        DlgProfilelistModel m;
        Open(m);
        benchmark::DoNotOptimize(m.m_profile_row);
    }
}
BENCHMARK(BM_BrowserOpen)->Unit(benchmark::kMillisecond);

void BM_BrowserClicks(benchmark::State& state)
{
    DlgProfilelistModel m;
    Open(m);
    int kind = 0;
    for (auto _ : state) {
        kind = (kind + 1) % static_cast<int>(m.m_kind_rows.size());
        m.ChooseKind(kind);
        m.ChooseMaterial(m.m_material_row == 0 ? 1 : 0);
        m.SortByColumn(1);
        benchmark::DoNotOptimize(m.m_entry_of_row.size());
    }
}
BENCHMARK(BM_BrowserClicks)->Unit(benchmark::kMicrosecond);

// A click on a boom arrangement or fill in the railing type dialog: the rule's new state and the
// current type picture's list.
void BM_RailingTypeClick(benchmark::State& state)
{
    DlgBanConstrRecord r;
    r.m_fill = 4;
    int n = 0;
    for (auto _ : state) {
        n = (n + 1) % 3;
        BanConstrChooseBooms(r, n);
        const DlgStateView v = BanConstrUpdate(r);
        const PbdCommandList list = BanisterTypeList(1, 5, r.m_nbooms, r.m_fill, 0, 28, 10, 5, 0);
        benchmark::DoNotOptimize(v.visible.size() + list.size());
    }
}
BENCHMARK(BM_RailingTypeClick)->Unit(benchmark::kMicrosecond);

// A box of the spacing dialog: the side view's list again; the landing distance button.
void BM_SpacingBox(benchmark::State& state)
{
    DlgBanDistRecord r;
    r.m_nbooms = 2;
    r.m_fill = 4;
    r.m_handrail_h = r.m_lower_member_h = 40.0;
    r.m_pitch = 0.6;
    r.m_going = 250.0;
    for (auto _ : state) {
        r.m_upper_perpendicular ^= 1;
        const PbdCommandList list = DistSideViewList(r);
        benchmark::DoNotOptimize(list.size() + BanDistLandingDistance(r));
    }
}
BENCHMARK(BM_SpacingBox)->Unit(benchmark::kMicrosecond);

// "Aktualisieren" in the notches dialog and a change of an end kind in the rails and bars dialog.
void BM_NotchAndEnds(benchmark::State& state)
{
    DlgBanNotchesRecord n;
    SetDefaultBanisterProfile(PROFILE_PART_POSTS, n.m_connecting_profile);
    SetDefaultBanisterProfile(PROFILE_PART_BOOM1, n.m_notched_profile);
    DlgBanBoomsRecord b;
    b.m_fill_flags = 4;
    b.m_allowed_ends = 0x3f;
    for (auto _ : state) {
        n.m_value = n.m_value > 10.0 ? 0.0 : n.m_value + 1.0;
        const PbdCommandList detail = NotchDetailList(n);
        BanBoomsChooseEnd(b, 0, b.m_start_kind == -1.0 ? -3 : -1, false);
        const DlgStateView v = BanBoomsUpdateEnds(b);
        benchmark::DoNotOptimize(detail.size() + v.visible.size());
    }
}
BENCHMARK(BM_NotchAndEnds)->Unit(benchmark::kMicrosecond);

}  // namespace
