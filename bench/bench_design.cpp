// What the design view costs a user: a whole paint of each design view of a stair with winding
// steps (three flights, walls, the railing in the plan with base plates under its posts) into
// the window's picture of 1280 × 800 (plans and the railing side views), as every zoom, pan, hover and live slider step repaints;
// and the look-up of the region under the mouse over all regions of the plan with its measures.
// Goal: a full paint under 8 ms, so that zoom, pan and a live slider redraw at 60 frames a
// second.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchDocShell.h"
#include "document/CKalvornDoc.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/ACRectStair.h"
#include "foundation/draw2d/KCGraphics.h"
#include "views/design/EditViewCore.h"

namespace {

class NoCalls : public KCDesignCalls {
public:
    void EditByHitCode(int) override {}
    void EditRectStairItem(int) override {}
    void EditSpiralStairItem(int) override {}
    void EditBanisterItem(int, int, double, double) override {}
    void EditRectBanisterItem(int, int, double, double) override {}
    void EditSpiralBanisterItem(int, int, double) override {}
    void ClearSelection() override {}
    void SetStartDirection(double) override {}
    void DeleteLastStep() override {}
    void DeleteAllSteps() override {}
    void DeletePostOrControlPoint() override {}
    void SelectBeam(int, int) override {}
    void SelectPost(int, int, int, KCRailingSide) override {}
    void SelectControlPoint(int, int, KCRailingSide) override {}
    int MovePostTo(int, KCRailingSide, int, double) override { return 0; }
    int MoveControlPointTo(KCRailingSide, int, double) override { return 0; }
    void MovePostBy(KCRailingSide, double) override {}
    void MoveControlPointBy(KCRailingSide, double) override {}
    void SelectSpiralPost(int, KCRailingSide) override {}
    int MoveSpiralPostTo(KCRailingSide, int, double) override { return 0; }
    void SelectStringerPoint(KCStringerSide, int, int) override {}
    int MoveStringerPointTo(KCStringerSide, double) override { return 0; }
    void MoveStringerPointBy(KCStringerSide, double) override {}
    void CopyStringLinesToBanister(KCStringerSide) override {}
    bool AskYesNo(const char16_t*) override { return false; }
    void RefreshTree() override {}
    void Refresh3DWindow() override {}
    void SetStatusText(const char16_t*) override {}
    void Repaint() override {}
};

// Three flights of 4000, 3000 and 4000 between walls, saddled beams, a railing with base plates;
// of kind 2000: the default three flights with two landings between walls, the same railing.
struct DesignDoc {
    explicit DesignDoc(int kind = KC_KIND_STAIR, int constr_type = 0)
    {
        shell.m_app_type = kind;
        KCNewStairSettings& s = shell.m_new_stair;
        s.m_nflights1 = s.m_nflights2 = 3;
        s.m_nwlines2 = 3;
        s.m_constr_type1 = s.m_constr_type2 = constr_type;
        s.m_walls1 = s.m_walls2 = 1;
        doc = std::make_unique<CKalvornDoc>(&shell);
        view = std::make_unique<EditViewCore>(shell, calls, settings);
        if (kind == KC_KIND_RECT_STAIR) {
            ACRectStair& st = *doc->m_rect_stair;
            ok = st.m_calc_state == 6 && st.m_nbanisters > 0;
            st.m_banister.m_mount_type[0] = st.m_banister.m_mount_type[1] = 17;
            return;
        }
        ACStair& st = *doc->m_stair;
        ACStairDim dim(st.m_dim);
        dim.m_l[0] = dim.m_l[2] = 4000.0;
        dim.m_l[1] = 3000.0;
        ok = st.RecalcFromNewDimensions(dim, 1, 1) == 0 && st.m_nbanisters > 0;
        st.m_banister.m_mount_type[0] = st.m_banister.m_mount_type[1] = 17;
    }
    void Show(int item, int selection)
    {
        doc->m_stair_ref.m_view_item = item;
        doc->m_tree_command = selection;
        doc->m_stair_ref.m_view_sub_item = KC_SHOW_RAILING | KC_SHOW_OUTER_DIMS;
        doc->m_view_request = 1;
        view->Paint(&image.Graphics(), 1280, 800);
    }
    NullShell shell;
    NoCalls calls;
    KCDesignSettings settings;
    std::unique_ptr<CKalvornDoc> doc;
    std::unique_ptr<EditViewCore> view;
    KCRasterImage image{1280, 800};
    bool ok = false;
};

// One paint of a view: item and selection word per argument (kind per benchmark).
void DesignPaint(benchmark::State& state, int kind)
{
    DesignDoc d(kind);
    if (!d.ok) {
        state.SkipWithError("stair not computed");
        return;
    }
    const int item = static_cast<int>(state.range(0));
    const int selection = static_cast<int>(state.range(1));
    d.Show(item, selection);
    for (auto _ : state) {
        d.view->Paint(&d.image.Graphics(), 1280, 800);
        benchmark::DoNotOptimize(d.view->m_gdi.m_region_count);
    }
    state.counters["regions"] = d.view->m_gdi.m_region_count;
}
void BM_DesignPaint(benchmark::State& state)
{
    DesignPaint(state, KC_KIND_STAIR);
}
void BM_RectDesignPaint(benchmark::State& state)
{
    DesignPaint(state, KC_KIND_RECT_STAIR);
}
BENCHMARK(BM_RectDesignPaint)
    ->ArgNames({"item", "sub"})
    ->Args({257, 0})       // plan with measures
    ->Args({258, 0})       // step division with walking-line and landing measures
    ->Args({258, 0x80B})   // step division, steps pickable
    ->Args({259, 0})       // landing heights
    ->Args({261, 0})       // construction
    ->Args({256, 0})       // overview
    ->Args({512, 0x1803})  // inner railing side view, posts pickable
    ->Args({513, 0x2809})  // outer railing side view, every distance hint pickable
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignPaint)
    ->ArgNames({"item", "sub"})
    ->Args({257, 0})       // plan with measures
    ->Args({258, 0})       // step division with walking-line measures
    ->Args({258, 0x80B})   // step division, steps pickable
    ->Args({260, 0x80C})   // winding
    ->Args({261, 0})       // construction
    ->Args({261, 0x80A})   // beam joints
    ->Args({256, 0})       // overview
    ->Args({512, 0x1803})  // inner railing side view, posts pickable
    ->Args({513, 0x2809})  // outer railing side view, every distance hint pickable
    ->Args({513, 0x2807})  // outer railing side view, control points pickable
    ->Unit(benchmark::kMillisecond);

// A railing side view or stringer view shown (fitted to all it draws) or "Alles zeigen" on it:
// the paint that fits, against a repaint at the kept zoom.
void BM_SideViewFitPaint(benchmark::State& state)
{
    DesignDoc d(KC_KIND_STAIR, 2);
    if (!d.ok) {
        state.SkipWithError("stair not computed");
        return;
    }
    d.Show(static_cast<int>(state.range(0)), 0);
    const bool fit = state.range(1) != 0;
    for (auto _ : state) {
        d.doc->m_view_request = fit ? 1 : 0;
        d.view->Paint(&d.image.Graphics(), 1280, 800);
        benchmark::DoNotOptimize(d.view->m_gdi.m_zoom);
    }
}
BENCHMARK(BM_SideViewFitPaint)
    ->Args({513, 0})  // outer railing side view, repaint
    ->Args({513, 1})  // the same, fitted
    ->Unit(benchmark::kMillisecond);

// The stringer views of the same stair with saddled stringers.
void BM_StringerViewPaint(benchmark::State& state)
{
    DesignDoc d(KC_KIND_STAIR, 2);
    if (!d.ok) {
        state.SkipWithError("stair not computed");
        return;
    }
    d.Show(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        d.view->Paint(&d.image.Graphics(), 1280, 800);
        benchmark::DoNotOptimize(d.view->m_gdi.m_region_count);
    }
    state.counters["regions"] = d.view->m_gdi.m_region_count;
}
BENCHMARK(BM_StringerViewPaint)
    ->ArgNames({"item", "sub"})
    ->Args({1024, 0x1807})  // inner stringer, points pickable
    ->Args({1025, 0x2809})  // outer stringer, floor build-up pickable
    ->Unit(benchmark::kMillisecond);

// The construction view (item 261) with the step supports of every tread and their warnings:
// kind and construction type per argument (1 lateral beams, 2 saddled stringers).
void BM_ConstructionPaint(benchmark::State& state)
{
    DesignDoc d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool computed = d.doc->m_stair ? d.doc->m_stair->m_calc_state == 6 : d.doc->m_rect_stair->m_calc_state == 6;
    if (!computed) {
        state.SkipWithError("stair not computed");
        return;
    }
    d.Show(261, 0);
    for (auto _ : state) {
        d.view->Paint(&d.image.Graphics(), 1280, 800);
        benchmark::DoNotOptimize(d.view->m_gdi.m_label_count);
    }
    state.counters["labels"] = d.view->m_gdi.m_label_count;
}
BENCHMARK(BM_ConstructionPaint)
    ->ArgNames({"kind", "type"})
    ->Args({KC_KIND_STAIR, 1})
    ->Args({KC_KIND_STAIR, 2})
    ->Args({KC_KIND_RECT_STAIR, 1})
    ->Args({KC_KIND_RECT_STAIR, 2})
    ->Unit(benchmark::kMillisecond);

// The stringer views of lateral stringers carrying step mounts, with the piece marks on.
void BM_StringerMountsPaint(benchmark::State& state)
{
    DesignDoc d(KC_KIND_STAIR, 3);
    ACStair& st = *d.doc->m_stair;
    if (st.m_calc_state != 6 || st.m_constr.m_type != 3) {
        state.SkipWithError("stair not computed");
        return;
    }
    st.m_constr.m_use_step_mount = 1;
    for (ACStrings& s : st.m_strings)
        s.m_edge_options |= 0x1000;
    d.Show(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        d.view->Paint(&d.image.Graphics(), 1280, 800);
        benchmark::DoNotOptimize(d.view->m_gdi.m_region_count);
    }
}
BENCHMARK(BM_StringerMountsPaint)->ArgNames({"item"})->Arg(1024)->Arg(1025)->Unit(benchmark::kMillisecond);

// The region under the mouse over the whole plan: one look-up per pixel of a 64 × 40 grid.
void BM_DesignHitTest(benchmark::State& state)
{
    DesignDoc d;
    if (!d.ok) {
        state.SkipWithError("stair not computed");
        return;
    }
    d.Show(257, 0);
    EditViewCore& v = *d.view;
    for (auto _ : state) {
        int hits = 0;
        for (int y = 0; y < 800; y += 20)
            for (int x = 0; x < 1280; x += 20)
                hits += v.m_gdi.HitTest(static_cast<float>(v.ModelX(x)), static_cast<float>(v.ModelY(y))) >= 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["regions"] = v.m_gdi.m_region_count;
    state.SetItemsProcessed(state.iterations() * 64 * 40);
}
BENCHMARK(BM_DesignHitTest)->Unit(benchmark::kMicrosecond);

// The spiral stair as a new one is made (720° in 30 steps, stringers, railing on both sides)
// with six posts a side: the plan with its railing in three partial plans, and the two
// unrolled side views with the gap-test squares.
void BM_SpiralDesignPaint(benchmark::State& state)
{
    const int mount = static_cast<int>(state.range(1));
    NullShell shell;
    shell.m_app_type = KC_KIND_SPIRAL_STAIR;
    shell.m_new_stair.m_constr_type3 = 3;
    NoCalls calls;
    KCDesignSettings settings;
    auto doc = std::make_unique<CKalvornDoc>(&shell);
    ACSpiralStair* st = doc->m_spiral_stair.get();
    if (!st || st->m_nbanisters == 0) {
        state.SkipWithError("spiral stair not computed");
        return;
    }
    for (ACSpiralBanisterSP& sp : st->m_banister.m_sides)
        for (int k = 0; k < 6; ++k)
            sp.AddPost(0, sp.m_post_line.m_length * (k + 0.5) / 6);
    st->m_banister.m_mount_type[0] = st->m_banister.m_mount_type[1] = mount;
    st->m_banister.Recalc(1);
    EditViewCore view(shell, calls, settings);
    KCRasterImage image(1280, 800);
    doc->m_stair_ref.m_view_item = static_cast<int>(state.range(0));
    doc->m_stair_ref.m_view_sub_item = KC_SHOW_RAILING | KC_SHOW_CUBES;
    doc->m_view_request = 1;
    view.Paint(&image.Graphics(), 1280, 800);
    for (auto _ : state) {
        view.Paint(&image.Graphics(), 1280, 800);
        benchmark::DoNotOptimize(view.m_gdi.m_region_count);
    }
    state.counters["regions"] = view.m_gdi.m_region_count;
}
BENCHMARK(BM_SpiralDesignPaint)
    ->ArgNames({"item", "mount"})
    ->Args({256, 0})   // plan with the railing
    ->Args({512, 0})   // inner side view
    ->Args({513, 0})   // outer side view
    ->Args({512, 17})  // inner side view, base plates under the posts
    ->Args({513, 51})  // outer side view, plates at the side
    ->Unit(benchmark::kMillisecond);

}  // namespace
