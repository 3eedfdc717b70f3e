// What the design view costs a user: a storey-height edit end to end on the largest stair of each
// kind (the command, its recalculation, the properties pane, the design view's repaint and the
// frame of the 3D window that follows it); a whole paint of each design view of a stair with
// winding steps (three flights, walls, the railing in the plan with base plates under its posts)
// into the window's picture of 1280 × 800 (plans and the railing side views), as every zoom, pan,
// hover and live slider step repaints; and the look-up of the region under the mouse over all
// regions of the plan with its measures. Goals: a full paint under 8 ms, so that zoom, pan and a
// live slider redraw at 60 frames a second; the whole edit under 30 ms with the 3D frame in
// software OpenGL.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/KCAppState.h"
#include "app/panes/KCDesignApply.h"
#include "app/panes/KCDesignCommands.h"
#include "app/panes/KCDesignProperties.h"
#include "bench/BenchDocShell.h"
#include "bench/BenchLargestStair.h"
#include "bench/BenchPaneSinks.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "normcheck/NormChecks.h"
#include "parts/IDExportMetaData.h"
#include "views/view3d/OGL3DViewCore.h"
#include "document/CKalvornDoc.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/ACRectStair.h"
#include "foundation/core/KCText.h"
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

// ---------------------------------------------------------------------------------------------
// The storey-height edit end to end

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The design view's calls as its window makes them: a repaint paints at once (the window's
// Refresh and Update), and every paint repaints the separate 3D window first.
class CycleCalls : public NoCalls {
public:
    void Repaint() override { m_repaint(); }
    void Refresh3DWindow() override { m_refresh_3d(); }
    std::function<void()> m_repaint;
    std::function<void()> m_refresh_3d;
};

// The application with its main window: the properties pane refilled, the tabbed views told.
class CycleApp : public KCAppState {
public:
    bool HasMainWindow() const override { return true; }
    void RefreshTreePane() override {}
    void RefreshPropertiesPane() override
    {
        ++m_generation;
        m_properties();
    }
    void UpdateAllViews(int hint) override { m_views(hint); }
    void ActivateDesignViews() override {}
    std::function<void()> m_properties;
    std::function<void(int)> m_views;
    int m_generation = 0;
};

// The program in design mode with the 3D view in a window of its own (OglView 0): the largest
// stair of the kind shown in the overview with its railing, the design view painting into a
// picture of 1280 x 800, the 3D window an off-screen surface of 1280 x 800 (Mesa's software
// rasteriser with two threads) showing the stair in the elevation from the front left. Each
// stage adds its time.
struct EditCycle {
    explicit EditCycle(int kind)
    {
        setenv("LP_NUM_THREADS", "2", 0);
        KCSetUserNotifier(&notes);
        app.m_app_type = kind;
        app.m_ogl_view = 0;
        SetLargestNewStair(app.m_new_stair);
        doc = std::make_unique<CKalvornDoc>(&app);
        commands = std::make_unique<KCDocCommands>(*doc);
        ok = EnlargeStair(*doc, kind);
        doc->m_stair_ref.m_view_item = 256;
        doc->m_stair_ref.m_view_sub_item =
            KC_SHOW_RAILING | (kind == KC_KIND_SPIRAL_STAIR ? KC_SHOW_CUBES : KC_SHOW_OUTER_DIMS);
        doc->m_view_request = 1;
        settings.ogl_view = 0;
        design = std::make_unique<EditViewCore>(app, calls, settings);
        app.m_properties = [this] {
            Timed(m_panes, [this] {
                grid = CountingGrid();
                FillPropertyGrid(grid, doc.get());
            });
        };
        app.m_views = [this](int hint) {
            // The 3D view follows the change; the design view repaints (the other tabs are hidden).
            view3d.DocumentUpdated(hint);
            design->OnUpdate(hint);
        };
        calls.m_repaint = [this] {
            ++m_paints;
            Timed(m_design, [this] { design->Paint(&image.Graphics(), 1280, 800); });
        };
        calls.m_refresh_3d = [this] { Timed(m_frame3d, [this] { Frame3D(); }); };
        gl = BCOGLOffscreen::IsAvailable() != 0;
        if (!gl)
            return;
        surface = std::make_unique<BCOGLOffscreen>(1280, 800);
        view3d.LinkPartSlots();
        gl = view3d.m_ogl.CreateRenderingContext(surface.get()) == 1;
        if (!gl)
            return;
        glShadeModel(GL_SMOOTH);
        glClearDepth(1.0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glEnable(GL_NORMALIZE);
        view3d.InitTextures();
        view3d.m_ogl.SetViewport(1280, 800);
        // The elevation from the front left; the window's first frame fits the stair into it.
        view3d.SetStandardView(2);
    }
    ~EditCycle() { KCSetUserNotifier(nullptr); }

    template <class F>
    static void Timed(double& sum, F f)
    {
        const Clock::time_point t0 = Clock::now();
        f();
        sum += Ms(t0, Clock::now());
    }

    // The separate window's paint: the stair fitted at the first frame, the frame, the buffers
    // swapped, the identification pass while picking is on.
    void Frame3D()
    {
        if (!gl)
            return;
        view3d.FitIfNew(1280, 800);
        view3d.m_ogl.SetViewport(1280, 800);
        view3d.DrawFrame(false);
        glFinish();
        if (view3d.DrawIdPass())
            glFinish();
    }

    // The storey height typed into the properties pane ("Geschosshöhe"), as the pane applies it:
    // read, the document's command (backup, recalculation, refresh of the pane and the views).
    // True when the pane was rebuilt, which only a command that succeeded does.
    bool Edit(double height)
    {
        const int generation = app.m_generation;
        TextRow row(4, KCFormatString(u"%.0f", height), app.m_generation);
        ApplyPropertyChange(row, doc.get(), *commands);
        return app.m_generation != generation;
    }

    // The windows as they were before the user acts: the design view painted, and with it the 3D
    // window's first frame. False, with the benchmark's error, when the stair was not computed
    // or there is no off-screen OpenGL.
    bool Ready(benchmark::State& state)
    {
        if (!ok) {
            state.SkipWithError("stair not computed");
            return false;
        }
        if (!gl) {
            state.SkipWithError("no off-screen OpenGL");
            return false;
        }
        design->Paint(&image.Graphics(), 1280, 800);
        return true;
    }

    void Reset()
    {
        m_panes = m_design = m_frame3d = 0.0;
        m_paints = 0;
    }

    // Writes the design picture and the 3D frame as PNG files into `dir`.
    void WritePictures(const std::string& dir, const std::string& name) const
    {
        image.WritePng(dir + "/" + name + "_design.png");
        if (!gl)
            return;
        std::vector<unsigned char> px(4 * 1280 * 800);
        glReadPixels(0, 0, 1280, 800, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        KCRasterImage frame(1280, 800);
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1280; ++x) {
                const unsigned char* p = &px[4 * ((799 - y) * 1280 + x)];
                frame.SetPixel(x, y, (p[0] << 16) | (p[1] << 8) | p[2]);
            }
        frame.WritePng(dir + "/" + name + "_3d.png");
    }

    QuietNotifier notes;
    CycleApp app;
    CycleCalls calls;
    KCDesignSettings settings;
    std::unique_ptr<CKalvornDoc> doc;
    std::unique_ptr<KCDocCommands> commands;
    std::unique_ptr<EditViewCore> design;
    KCRasterImage image{1280, 800};
    CountingGrid grid;
    std::unique_ptr<BCOGLOffscreen> surface;
    OGL3DViewCore view3d{app};
    bool ok = false;
    bool gl = false;
    double m_panes = 0.0;
    double m_design = 0.0;  // with the 3D window's frame it starts
    double m_frame3d = 0.0;
    int m_paints = 0;
};

// What the print views would add if they followed every edit (they rebuild their data only when
// shown): the parts model rebuilt over a fresh access to the stair, as the drawing data's
// recalculation does. Milliseconds.
struct PartsFollow {
    double Rebuild(const CKalvornDoc& doc)
    {
        const Clock::time_point t0 = Clock::now();
        int r = -1;
        if (doc.m_spiral_stair) {
            if (spiral.Create(doc.m_spiral_stair.get()) == 0)
                r = parts.BuildFromSpiralStair(spiral);
        } else if ((doc.m_stair ? access.Create(doc.m_stair.get()) : access.CreateRect(doc.m_rect_stair.get())) == 0) {
            r = parts.BuildFromStair(access);
        }
        ok = ok && r == 0;
        return Ms(t0, Clock::now());
    }
    KIStairAccess access;
    KISpiralStairAccess spiral;
    IDExportMetaData parts;
    bool ok = true;
};

// The DIN 18065 checks of the stair and its railing (residential building), as the check command
// runs them after its dialog: milliseconds.
double RunDinChecks(const CKalvornDoc& doc, std::vector<NormReportEntry>& report)
{
    const Clock::time_point t0 = Clock::now();
    DinLimits limits;
    GetDinLimits(0, limits);
    report.assign(NORM_REPORT_SIZE, NormReportEntry());
    if (doc.m_stair) {
        CheckStairDin18065(*doc.m_stair, limits, report.data());
        CheckStairBanisterDin18065(*doc.m_stair, limits, report.data());
    } else if (doc.m_rect_stair) {
        CheckRectStairDin18065(*doc.m_rect_stair, limits, report.data());
        CheckRectStairBanisterDin18065(*doc.m_rect_stair, limits, report.data());
    } else {
        CheckSpiralStairDin18065(report.data(), *doc.m_spiral_stair, limits);
        CheckSpiralStairBanisterDin18065(*doc.m_spiral_stair, limits, report.data());
    }
    return Ms(t0, Clock::now());
}

// Per iteration the storey height typed 20 mm up and back by turns, so that every edit changes
// the stair; the benchmark's time is the whole edit as the program runs it. Counters in
// milliseconds per edit: the command with its recalculation (`edit`), the properties pane
// refilled (`panes`), the design view's paint (`design`) and the 3D window's frame with its
// geometry recorded anew (`frame3d`), of which the same frame replayed from the recorded
// geometry takes `replay3d` (drawn after the edit, outside its time). Per edit the design view
// paints once (`paints`) and the 3D geometry is recorded once (`builds`). With the argument 1
// the parts model (`parts`) and the norm checks (`checks`) follow each edit as well, counted in
// its time: the program runs neither on an edit (the print views rebuild their data when shown,
// the checks run on their command). KC_BENCH_PICTURES=<folder> writes the last pictures as PNG
// files there.
void StoreyHeightCycle(benchmark::State& state, int kind)
{
    const bool follow = state.range(0) != 0;
    EditCycle c(kind);
    if (!c.Ready(state))
        return;
    const int builds = c.view3d.FrameBuilds();
    const double h = StoreyHeight(*c.doc);
    auto parts = std::make_unique<PartsFollow>();
    std::vector<NormReportEntry> report;
    c.Reset();
    double whole = 0.0, replay = 0.0, parts_ms = 0.0, checks_ms = 0.0;
    int i = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        if (!c.Edit(h + ((i++ & 1) ? 0.0 : 20.0))) {
            state.SkipWithError("the edit failed");
            return;
        }
        if (follow) {
            parts_ms += parts->Rebuild(*c.doc);
            checks_ms += RunDinChecks(*c.doc, report);
        }
        const double cycle = Ms(t0, Clock::now());
        whole += cycle;
        state.SetIterationTime(cycle / 1000.0);
        const Clock::time_point t1 = Clock::now();
        c.Frame3D();
        replay += Ms(t1, Clock::now());
    }
    if (!parts->ok) {
        state.SkipWithError("the parts model was not built");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["edit"] = (whole - c.m_panes - c.m_design - parts_ms - checks_ms) / n;
    state.counters["panes"] = c.m_panes / n;
    state.counters["design"] = (c.m_design - c.m_frame3d) / n;
    state.counters["frame3d"] = c.m_frame3d / n;
    state.counters["replay3d"] = replay / n;
    if (follow) {
        state.counters["parts"] = parts_ms / n;
        state.counters["checks"] = checks_ms / n;
    }
    state.counters["paints"] = c.m_paints / n;
    state.counters["builds"] = (c.view3d.FrameBuilds() - builds) / n;
    if (const char* dir = std::getenv("KC_BENCH_PICTURES"))
        c.WritePictures(dir, std::to_string(kind));
}
// Per iteration a click on another view item of the construction tree, as the tree applies it
// (the overview and "Bauart und Maße" by turns, no fit): the properties pane refilled (`panes`),
// the design view painted (`design`) and the 3D window's frame (`frame3d`), in milliseconds per
// click; `builds` counts how often the 3D geometry was gathered per click (the stair did not
// change: the frame replays what it gathered before).
void ViewItemCycle(benchmark::State& state, int kind)
{
    EditCycle c(kind);
    if (!c.Ready(state))
        return;
    const int builds = c.view3d.FrameBuilds();
    c.Reset();
    int i = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        c.doc->SetViewItem((i++ & 1) ? 256 : 257, 0);
        state.SetIterationTime(Ms(t0, Clock::now()) / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["panes"] = c.m_panes / n;
    state.counters["design"] = (c.m_design - c.m_frame3d) / n;
    state.counters["frame3d"] = c.m_frame3d / n;
    state.counters["paints"] = c.m_paints / n;
    state.counters["builds"] = (c.view3d.FrameBuilds() - builds) / n;
}
void BM_ViewItemCycleWinding(benchmark::State& state) { ViewItemCycle(state, KC_KIND_STAIR); }
void BM_ViewItemCycleRect(benchmark::State& state) { ViewItemCycle(state, KC_KIND_RECT_STAIR); }
void BM_ViewItemCycleSpiral(benchmark::State& state) { ViewItemCycle(state, KC_KIND_SPIRAL_STAIR); }
BENCHMARK(BM_ViewItemCycleWinding)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ViewItemCycleRect)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ViewItemCycleSpiral)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StoreyHeightCycleWinding(benchmark::State& state) { StoreyHeightCycle(state, KC_KIND_STAIR); }
void BM_StoreyHeightCycleRect(benchmark::State& state) { StoreyHeightCycle(state, KC_KIND_RECT_STAIR); }
void BM_StoreyHeightCycleSpiral(benchmark::State& state) { StoreyHeightCycle(state, KC_KIND_SPIRAL_STAIR); }
BENCHMARK(BM_StoreyHeightCycleWinding)->ArgName("follow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_StoreyHeightCycleRect)->ArgName("follow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_StoreyHeightCycleSpiral)->ArgName("follow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
