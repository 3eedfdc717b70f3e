// One frame of the 3D model: the largest stair of each kind (three flights with railing on both
// sides and walls; a spiral stair of two turns with stringers and railing), emitted into a
// call table that only counts, and drawn into a 1280 x 800 off-screen picture (Mesa's software
// rasteriser with two threads): emitted anew every frame; drawn from the vertex arrays that the
// first frame gathered (what turning, zooming and hovering the view draws), with wire lines and
// faces and with the faces only (the view's default); and gathered anew every frame (what the
// first frame after an edit draws). Targets: emission under 4 ms, the off-screen frame under
// 16 ms (under 8 ms for the winding and rectangular stairs).

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>
#include <memory>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "foundation/gl3d/BCOGLTextureImage.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "views/view3d/model/ICOGL3DCache.h"
#include "views/view3d/model/ICOGL3DStair.h"

namespace {

// Owns one stair of each kind that the benchmarks draw; the constructor sets each stair's
// construction type and banister count before running its initialiser, so the stair is complete
// before any draw sees it.
struct Stairs {
    std::unique_ptr<ACStair> winding = std::make_unique<ACStair>();
    std::unique_ptr<ACRectStair> rect = std::make_unique<ACRectStair>();
    std::unique_ptr<ACSpiralStair> spiral = std::make_unique<ACSpiralStair>();
    Stairs()
    {
        winding->m_constr.m_type = 1;
        winding->m_nbanisters = 1;
        winding->InitFromNewType(3, 1, 1, 1);
        rect->m_constr.m_type = 3;
        rect->m_nbanisters = 1;
        rect->InitFromNewType(3, 1, 3, 1);
        spiral->m_constr.m_type = 3;
        spiral->m_is_spiral = 1;
        spiral->m_nbanisters = 1;
        spiral->SpiralSetDefaultValues();
        spiral->SpiralInitFromNewType(1, 0);  // two turns (720 degrees)
    }
};

// Returns a function-local static, so the three stairs are built once on first use and shared by
// Emit and Frame; both reach it before their timed loops, which keeps the build cost out of every
// measurement.
const Stairs& TheStairs()
{
    static const Stairs s;
    return s;
}

// Dispatches on kind: 1000 draws the winding stair, 2000 the rectangular one, and any other value
// the spiral, so 3000 and any unknown code both draw the spiral. Every kind gets the same mask,
// which Frame also puts into its cache key.
int Draw(ICOGL3DStair& model, int kind, int render)
{
    const Stairs& s = TheStairs();
    constexpr int mask = 0xAFFF;
    return kind == 1000 ? model.DrawStair(s.winding.get(), mask, render)
           : kind == 2000 ? model.DrawRectStair(s.rect.get(), mask, render)
                          : model.DrawSpiralStair(s.spiral.get(), mask, render);
}

// A call table that counts vertices and does nothing else.
long g_vertices = 0;
// Each stub fills one slot of kCounting. Only V and Solid have an effect, and that effect is only
// to add to g_vertices.
void N0() {}
void N1u(unsigned) {}
void Nuu(unsigned, unsigned) {}
void V(double, double, double) { ++g_vertices; }
void N3(double, double, double) {}
void C(unsigned char, unsigned char, unsigned char, unsigned char) {}
void T(double, double) {}
int E(unsigned) { return 0; }
void R4(double, double, double, double) {}
// Counts (nu + nl) / 2 vertices per solid; nu = 8 and nl = 8 add 8, and integer division drops a
// half on odd sums, so nu = 3 and nl = 4 add 3.
int Solid(BCOGL3D&, const double*, const double*, int nu, const double*, const double*, int nl, std::uint32_t, int, int)
{
    g_vertices += (nu + nl) / 2;
    return 0;
}
void Box(double, double, double, double, double, double) {}
void TBox(double, double, double, double, double, double, const BCOGL3D&) {}
void Hex(double, double, double, double, double) {}
void THex(double, double, double, double, double, const BCOGL3D&) {}
// The slots are positional, so their order must follow the member order of ICOGLCalls; the last
// two are left null.
const ICOGLCalls kCounting = {N1u, N0,    V,    N3,   C,   T,    N1u,  N1u, E,   Nuu,  N1u, N1u, N0,
                              N0,  N3,    R4,   N0,   Solid, Box, TBox, Box, Hex, THex, Hex, R4,
                              nullptr, nullptr};

// Draws once, untimed, to check that the stair draws and to record one frame's vertex count.
// g_vertices keeps growing inside the timed loop, so only this first count is reported; a first
// draw of 50,000 shows 50,000 whatever the iteration count.
void Emit(benchmark::State& state, int kind)
{
    BCOGL3D ogl;
    ICOGL3DStair model;
    model.m_ogl = &ogl;
    // Every call the model makes goes through the counting table, so this measures emission alone,
    // with nothing rasterised.
    model.m_gl = &kCounting;
    // Reset here so the recorded count covers only the first draw.
    g_vertices = 0;
    if (Draw(model, kind, 3) != 0)
        state.SkipWithError("stair not drawn");
    const long per_frame = g_vertices;
    for (auto _ : state)
        benchmark::DoNotOptimize(Draw(model, kind, 3));
    state.counters["vertices"] = static_cast<double>(per_frame);
}

// The off-screen picture, made once.
struct Picture {
    std::unique_ptr<BCOGLOffscreen> surface;
    BCOGL3D ogl;
    bool ok = false;
    // ok stays false when off-screen OpenGL is unavailable or the context or materials fail; Frame
    // then skips. The viewport and view settings below still run when ok is false, as long as the
    // surface exists.
    Picture()
    {
        // Overwrite flag 0 keeps any LP_NUM_THREADS already set in the environment. The variable
        // is set before the surface and context are made.
        setenv("LP_NUM_THREADS", "2", 0);
        if (!BCOGLOffscreen::IsAvailable())
            return;
        surface = std::make_unique<BCOGLOffscreen>(1280, 800);
        ok = ogl.CreateRenderingContext(surface.get()) == 1 && ogl.InitMaterials(BC_OGL_TEXTURE_IDS) == 1;
        ogl.SetViewport(1280, 800);
        ogl.m_light_options = 3 | 0x10;
        ogl.m_zoom = 2.5;
        ogl.m_rot_inc_x = -30.0;
        ogl.SetPivot(BC3DPoint(1000.0, 1500.0, 1400.0));
    }
};

// Draws one frame per iteration into the shared picture. With cached, the key holds model, kind,
// stair, revision, mask and render; rebuild bumps revision after each frame, so every frame
// presents a new key. Without rebuild the key never changes.
void Frame(benchmark::State& state, int kind, bool cached, int render = 3, bool rebuild = false)
{
    // Made on the first Frame call and shared by every Frame benchmark until program exit.
    static Picture picture;
    if (!picture.ok) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    ICOGL3DStair model;
    model.m_ogl = &picture.ogl;
    // A fresh cache for each benchmark run; its counters are read after the loop, and Release is
    // called at the end.
    ICOGL3DCache cache;
    const Stairs& s = TheStairs();
    // Uses the same kind dispatch as Draw, so the key names the stair that Draw actually draws.
    const void* stair = kind == 1000 ? static_cast<const void*>(s.winding.get())
                        : kind == 2000 ? static_cast<const void*>(s.rect.get())
                                       : static_cast<const void*>(s.spiral.get());
    unsigned revision = 0;
    for (auto _ : state) {
        picture.ogl.BeginScene(0);
        if (cached)
            cache.Draw(ICOGL3DFrameKeyOf(model, kind, stair, revision, 0xAFFF, render), model,
                       [&] { return Draw(model, kind, render); });
        else
            Draw(model, kind, render);
        // Waits until the rasteriser has finished the frame, so the timing covers the drawing and
        // not just the submission of commands.
        glFinish();
        if (rebuild)
            ++revision;
    }
    // These counters come from the cache even in the emitted variants, where cache.Draw is never
    // called.
    state.counters["builds"] = cache.Builds();
    state.counters["kept_vertices"] = static_cast<double>(cache.Vertices());
    state.counters["segments"] = static_cast<double>(cache.Segments());
    state.counters["drawn_segments"] = static_cast<double>(cache.DrawnSegments());
    state.counters["draws"] = cache.Draws();
    cache.Release();
}

// The kind codes 1000, 2000 and 3000 select the winding, rectangular and spiral stair in Draw.
void BM_View3DEmitWinding(benchmark::State& state) { Emit(state, 1000); }
void BM_View3DEmitRect(benchmark::State& state) { Emit(state, 2000); }
void BM_View3DEmitSpiral(benchmark::State& state) { Emit(state, 3000); }
void BM_View3DFrameWinding(benchmark::State& state) { Frame(state, 1000, true); }
void BM_View3DFrameRect(benchmark::State& state) { Frame(state, 2000, true); }
void BM_View3DFrameSpiral(benchmark::State& state) { Frame(state, 3000, true); }
// Render 2 is passed for the faces-only variants; the others keep the default of 3.
void BM_View3DFrameFacesWinding(benchmark::State& state) { Frame(state, 1000, true, 2); }
void BM_View3DFrameFacesRect(benchmark::State& state) { Frame(state, 2000, true, 2); }
void BM_View3DFrameFacesSpiral(benchmark::State& state) { Frame(state, 3000, true, 2); }
void BM_View3DFrameRebuiltWinding(benchmark::State& state) { Frame(state, 1000, true, 3, true); }
void BM_View3DFrameRebuiltRect(benchmark::State& state) { Frame(state, 2000, true, 3, true); }
void BM_View3DFrameRebuiltSpiral(benchmark::State& state) { Frame(state, 3000, true, 3, true); }
// cached is false, so every frame calls Draw directly and emits the stair anew.
void BM_View3DFrameEmittedWinding(benchmark::State& state) { Frame(state, 1000, false); }
void BM_View3DFrameEmittedRect(benchmark::State& state) { Frame(state, 2000, false); }
void BM_View3DFrameEmittedSpiral(benchmark::State& state) { Frame(state, 3000, false); }

}  // namespace

// Frame benchmarks skip with an error where off-screen OpenGL is missing; the Emit benchmarks need
// no context.
BENCHMARK(BM_View3DEmitWinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DEmitRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DEmitSpiral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameWinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameSpiral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameFacesWinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameFacesRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameFacesSpiral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameRebuiltWinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameRebuiltRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameRebuiltSpiral)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameEmittedWinding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameEmittedRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_View3DFrameEmittedSpiral)->Unit(benchmark::kMillisecond);
