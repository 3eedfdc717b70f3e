#include <benchmark/benchmark.h>

#include "foundation/KCText.h"

static void BM_FormatTrace(benchmark::State& state)
{
    char16_t buf[258];
    for (auto _ : state) {
        auto n = FormatText(buf, 258, u"KCErrReturnI::%s::%s::%d::int=%d,double=%.10f", u"ACStair",
                            u"InitFromNewType", 287, 0, 0.0);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FormatTrace);

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "foundation/BCOGL3D.h"
#include "foundation/BCOGLOffscreen.h"

// A solid between two 128-point outlines per side, drawn with faces and wire into an
// off-screen context.
static void BM_DrawOutlineSolid128(benchmark::State& state)
{
    BCOGLOffscreen surface(256, 256);
    BCOGL3D ogl;
    if (!ogl.SetPrintPixelFormat(&surface) || !surface.CreateContext() || !surface.MakeCurrent()) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    ogl.SetViewport(256, 256);
    std::vector<double> u1, u2, l1, l2;
    for (int i = 0; i < 128; ++i) {
        const double x = i * 50.0, z = 200.0 * std::sin(i * 0.05);
        u1.insert(u1.end(), {x, 0, z + 300, x});
        u2.insert(u2.end(), {x, 40, z + 300, x});
        l1.insert(l1.end(), {x, 0, z, x});
        l2.insert(l2.end(), {x, 40, z, x});
    }
    const int n = static_cast<int>(u1.size());
    for (auto _ : state) {
        ogl.DrawOutlineSolid(u1.data(), u2.data(), n, l2.data(), l1.data(), n, 0x808080, -1, 3);
        glFinish();
    }
}
BENCHMARK(BM_DrawOutlineSolid128);
