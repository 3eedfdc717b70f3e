// The drawing data of the floor-plan print page: InitDrawing and the floor plan (plan type 0,
// all options, railing) of the largest stairs of kinds 1000 and 2000 and of a spiral stair of
// 64 steps, as the print page builds them on every paint; the page layout of 1000 blocks; the
// stringer view laid flat and the export drawing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "model/ACSpiralStair.h"
#include "tests/drawdata/SampleParts.h"
#include "tools/drawdump/DDStairs.h"

namespace {

std::unique_ptr<drawdump::Stairs> Make(int kind, int flights, int type)
{
    drawdump::StairChoice choice;
    choice.kind = kind;
    choice.flights = choice.wlines = flights;
    choice.type = type;
    auto s = std::make_unique<drawdump::Stairs>();
    std::string error;
    if (!s->MakeDefault(choice, error))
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

// A parts model of six sheet stringers (three flights, two sides) of 17 treads each, written
// as the parts model writes them: the stepped upper edge, then the lower edge back, each tread
// housing a contour; and two holes per tread.
void FillStringers(IDExportMetaData& m)
{
    m.Reset();
    for (int side = 0; side < 2; ++side)
        for (int flight = 0; flight < 3; ++flight) {
            const int cs = m.AddCrossSection();
            BCArcLine& o = m.GetCrossSection(cs)->m_outline;
            o.AllocElements(160);
            const double rise = 175.0, going = 270.0;
            o.SetStart(0.0, 0.0, 0.0);
            for (int k = 0; k < 17; ++k) {
                o.LineTo(k * going, (k + 1) * rise);
                o.LineTo((k + 1) * going, (k + 1) * rise);
            }
            o.LineTo(17 * going, 17 * rise - 300.0);
            o.LineTo(300.0, -150.0);
            o.LineTo(0.0, 0.0);
            const int member = m.AddMember();
            IDMember& r = *m.GetMember(member);
            r.m_usage = ID_USAGE_STRINGER;
            r.m_cross_section = cs;
            r.m_count = 1;
            for (int k = 0; k < 17; ++k) {
                const int c = m.AddContour();
                IDContour& h = *m.GetContour(c);
                h.m_usage = ID_USAGE_STEP;
                h.m_outline.AllocElements(8);
                h.m_outline.SetStart(k * going, (k + 1) * rise, 0.0);
                h.m_outline.LineTo((k + 1) * going, (k + 1) * rise);
                h.m_outline.LineTo((k + 1) * going, (k + 1) * rise - 40.0);
                h.m_outline.LineTo(k * going, (k + 1) * rise - 40.0);
                h.m_outline.LineTo(k * going, (k + 1) * rise);
                m.GetMember(member)->m_contours.push_back(c);
            }
            const int l = m.AddMemberLocation();
            IDMemberLocation& loc = *m.GetLocation(l);
            loc.m_usage = ID_USAGE_STRINGER;
            loc.m_member = member;
            loc.m_keys[1] = flight;
            loc.m_keys[2] = side;
        }
}

// The stringer view of six stringers laid flat (each turn search measures a stringer 1,571
// times), as the print page builds it.
void BM_StringersViewLaidFlat(benchmark::State& state)
{
    auto data = std::make_unique<IDStairData>();
    FillStringers(data->m_parts);
    for (auto _ : state) {
        data->BuildStringersView(8400, 5940, 20, 1, 1, 1, 1, 1, 1, 1);
        benchmark::DoNotOptimize(data->GetPage(0));
    }
    state.counters["pages"] = data->GetPageCount();
}

// The export drawing of all groups of the largest stair of kind 1000 with six stringers.
void BM_ExportDrawingAllGroups(benchmark::State& state)
{
    auto stairs = Make(1000, 3, 1);
    if (!stairs) {
        state.SkipWithError("no stair");
        return;
    }
    auto data = std::make_unique<IDStairData>();
    data->Recalc(*stairs->m_access);
    FillStringers(data->m_parts);
    for (auto _ : state) {
        data->BuildExportDrawing(*stairs->m_access, 31);
        benchmark::DoNotOptimize(data->GetPage(0));
    }
    state.counters["blocks"] = data->m_registry.GetBlockCount();
}

// The railing side view of the largest stair of kind 1000 with six railing pieces (both sides,
// three flights), each of a handrail, 8 posts, 2 booms and 60 filling bars, with substructure
// (six stringers), dimensions and position numbers.
void BM_RailingSideView(benchmark::State& state)
{
    auto stairs = Make(1000, 3, 1);
    if (!stairs) {
        state.SkipWithError("no stair");
        return;
    }
    auto data = std::make_unique<IDStairData>();
    FillStringers(data->m_parts);
    IDExportMetaData& m = data->m_parts;
    const int cs = m.AddCrossSection();
    m.GetCrossSection(cs)->m_size_a = m.GetCrossSection(cs)->m_size_b = 40.0;
    auto add = [&](int usage, int piece, double station, double z, double rise, double length) {
        const int member = m.AddMember();
        IDMember& r = *m.GetMember(member);
        r.m_usage = usage;
        r.m_cross_section = cs;
        r.m_length = length;
        r.m_count = 1;
        const int l = m.AddMemberLocation();
        IDMemberLocation& loc = *m.GetLocation(l);
        loc.m_usage = usage;
        loc.m_member = member;
        loc.m_keys[1] = piece % 3;
        loc.m_keys[2] = piece / 3;
        loc.m_keys[6] = piece;
        loc.m_stations[0] = station;
        loc.m_origin.Set(0.0, 0.0, z);
        loc.m_x_point.Set(100.0 * std::cos(rise), 0.0, z + 100.0 * std::sin(rise));
    };
    for (int piece = 0; piece < 6; ++piece) {
        add(ID_USAGE_HANDRAIL, piece, 0.0, 1000.0, 0.6, 4000.0);
        for (int k = 0; k < 2; ++k)
            add(k ? ID_USAGE_UPPER_BOOM : ID_USAGE_LOWER_BOOM, piece, 0.0, 200.0 + 600.0 * k, 0.6, 4000.0);
        for (int k = 0; k < 8; ++k)
            add(ID_USAGE_POST, piece, 400.0 * k, 100.0 + 250.0 * k, 1.5707963, 1100.0);
        for (int k = 0; k < 60; ++k)
            add(ID_USAGE_FILLING_BAR, piece, 50.0 * k, 200.0 + 30.0 * k, 1.5707963, 800.0);
    }
    for (auto _ : state) {
        data->BuildBanisterSideView(8400, 5940, *stairs->m_access, 20, 1, 1, 1, 1, 1);
        benchmark::DoNotOptimize(data->GetPage(0));
    }
    state.counters["blocks"] = data->m_registry.GetBlockCount();
}

BENCHMARK(BM_FloorPlanWindingThreeFlights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorPlanRectangularThreeFlights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorPlanSpiral64Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StringersViewLaidFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDrawingAllGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RailingSideView)->Unit(benchmark::kMillisecond);

// The four print views of the parts model, as the print page builds one on every change of
// view: the steps view (1:20, dimensions), the railing parts view (1:20, every switch on) and
// the two parts lists (1:1). On the parts models of the largest stair of kind 1000 with railing
// and of a spiral stair of 64 steps (rebuilt once before), and on hand-made models of the same
// size with every kind of member (64 step shapes, 64 x 15 members).
enum BenchView { kSteps, kBanisterParts, kPartsList, kPartsList2 };

int BuildView(IDStairDataGeneral& d, int spiral, BenchView view)
{
    switch (view) {
    case kSteps:
        return spiral ? static_cast<IDSpiralStairData&>(d).BuildStepsView(8400, 5940, 20, 1, 1, 1)
                      : static_cast<IDStairData&>(d).BuildStepsView(8400, 5940, 20, 1, 1, 1);
    case kBanisterParts: return d.BuildBanisterPartsView(8400, 5940, 20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    case kPartsList: return d.BuildPartsListView(297, 420, 1, 0, 0, 1);
    default: return d.BuildPartsListView2(297, 420, 1, 0, 0, 1);
    }
}

void View(benchmark::State& state, int spiral, int real, BenchView view)
{
    std::unique_ptr<IDStairDataGeneral> d;
    std::unique_ptr<drawdump::Stairs> stairs;
    if (spiral)
        d = std::make_unique<IDSpiralStairData>();
    else
        d = std::make_unique<IDStairData>();
    if (real) {
        stairs = Make(spiral ? 3000 : 1000, spiral ? 1 : 3, spiral ? 3 : 1);
        if (!stairs) {
            state.SkipWithError("no stair");
            return;
        }
        if (spiral) {
            ACSpiralStairSteps& steps = stairs->SpiralStair()->m_steps;
            steps.m_nsteps = 64;
            for (int i = 0; i < 64; ++i)
                steps.m_step_alpha[i] = 22.5;
            stairs->Bind();
            static_cast<IDSpiralStairData&>(*d).Recalc(*stairs->m_spiral_access);
        } else {
            static_cast<IDStairData&>(*d).Recalc(*stairs->m_access);
        }
    } else {
        sampleparts::Fill(d->m_parts, spiral, spiral ? 64 : 32);
    }
    int pages = 0;
    for (auto _ : state) {
        pages = BuildView(*d, spiral, view);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["members"] = d->m_parts.m_member_count;
}

void BM_StepsViewWinding(benchmark::State& s) { View(s, 0, 1, kSteps); }
void BM_BanisterPartsViewWinding(benchmark::State& s) { View(s, 0, 1, kBanisterParts); }
void BM_PartsListWinding(benchmark::State& s) { View(s, 0, 1, kPartsList); }
void BM_PartsList2Winding(benchmark::State& s) { View(s, 0, 1, kPartsList2); }
void BM_StepsViewSpiral64Steps(benchmark::State& s) { View(s, 1, 1, kSteps); }
void BM_BanisterPartsViewSpiral64Steps(benchmark::State& s) { View(s, 1, 1, kBanisterParts); }
void BM_PartsList2Spiral64Steps(benchmark::State& s) { View(s, 1, 1, kPartsList2); }
void BM_StepsViewHandMade(benchmark::State& s) { View(s, 0, 0, kSteps); }
void BM_BanisterPartsViewHandMade(benchmark::State& s) { View(s, 0, 0, kBanisterParts); }
void BM_PartsListHandMade(benchmark::State& s) { View(s, 0, 0, kPartsList); }
void BM_PartsList2HandMade(benchmark::State& s) { View(s, 0, 0, kPartsList2); }
void BM_StepsViewSpiralHandMade(benchmark::State& s) { View(s, 1, 0, kSteps); }

BENCHMARK(BM_StepsViewWinding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BanisterPartsViewWinding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartsListWinding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartsList2Winding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepsViewSpiral64Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BanisterPartsViewSpiral64Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartsList2Spiral64Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepsViewHandMade)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BanisterPartsViewHandMade)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartsListHandMade)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartsList2HandMade)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepsViewSpiralHandMade)->Unit(benchmark::kMicrosecond);

}  // namespace
