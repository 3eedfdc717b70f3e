// The 3D view's redraw after a change of an option: the option set through the properties pane's
// rule (the document's word, the views told), then the frame the view paints for it, with the
// document's default stair of each kind at 1280 x 800 pixels (Mesa's software rasteriser with two
// threads, off-screen): the shaded frame, and with hover picking on also the identification pass.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "document/CKalvornDoc.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "tests/app/core/AppTestSupport.h"
#include "views/view3d/OGL3DOptions.h"
#include "views/view3d/OGL3DViewCore.h"

namespace {

void Redraw(benchmark::State& state, int kind, bool picking)
{
    setenv("LP_NUM_THREADS", "2", 0);
    if (!BCOGLOffscreen::IsAvailable()) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    apptest::RecordingApp app;
    app.m_app_type = kind;
    CKalvornDoc doc(&app);
    BCOGLOffscreen surface(1280, 800);
    OGL3DViewCore core(app);
    core.LinkPartSlots();
    if (!core.m_ogl.CreateRenderingContext(&surface)) {
        state.SkipWithError("no context");
        return;
    }
    core.m_ogl.SetViewport(1280, 800);
    core.InitTextures();
    core.SetStandardView(2);
    core.m_ogl.m_zoom = 4.0;
    doc.m_3d.m_3d_view_word = picking ? 1 : 0;
    bool yes = false;
    for (auto _ : state) {
        std::u16string text = yes ? u"Ja" : u"Nein";  // the pivot marker switched
        Apply3DTextChange(doc, app, 17, text);
        app.m_events.clear();
        yes = !yes;
        core.Recentre();
        core.DrawFrame(true);
        core.DrawIdPass();
        glFinish();
    }
}

void BM_RedrawWinding(benchmark::State& s) { Redraw(s, 1000, false); }
void BM_RedrawRect(benchmark::State& s) { Redraw(s, 2000, false); }
void BM_RedrawSpiral(benchmark::State& s) { Redraw(s, 3000, false); }
void BM_RedrawPickingWinding(benchmark::State& s) { Redraw(s, 1000, true); }
void BM_RedrawPickingRect(benchmark::State& s) { Redraw(s, 2000, true); }
void BM_RedrawPickingSpiral(benchmark::State& s) { Redraw(s, 3000, true); }

}  // namespace

BENCHMARK(BM_RedrawWinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawSpiral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawPickingWinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawPickingRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawPickingSpiral)->Unit(benchmark::kMillisecond);
