// The wire lines a frame does not need are left out: those of thin tubes that merge on the
// screen, and (from the cache) those a tube's own faces hide. The frame with wire lines and
// faces, drawn directly and from the cache, differs from the frame with every line only in a few
// edge pixels, at the scales the 3D view shows a whole stair and closer, and fewer segments are
// drawn: far fewer where the tubes are thin on the screen.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "foundation/gl3d/BCOGLTextureImage.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "tests/foundation/gl3d/DifferingPixels.h"
#include "tests/model/RealStairs.h"
#include "views/view3d/model/ICOGL3DCache.h"

namespace {

constexpr int kW = 640, kH = 400;

struct LineDetail : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(BCOGLOffscreen::IsAvailable(), 1) << "no off-screen OpenGL (EGL) here";
        ASSERT_EQ(ogl.CreateRenderingContext(&window), 1);
        ogl.SetViewport(kW, kH);
        ASSERT_EQ(ogl.InitMaterials(BC_OGL_TEXTURE_IDS), 1);
        ogl.m_light_options = 1 | 2 | 0x10;
        ogl.m_rot_inc_x = -30.0;
        model.m_ogl = &ogl;
        every_line = model.m_gl ? *model.m_gl : ICOGLDefaultCalls();
        every_line.line_detail = nullptr;
    }
    void TearDown() override { cache.Release(); }

    enum How { kEveryLine, kDirect, kCached };

    std::vector<unsigned char> Frame(int kind, const void* stair, How how, int render)
    {
        ogl.BeginScene(0);
        const ICOGLCalls* calls = model.m_gl;
        if (how == kEveryLine)
            model.m_gl = &every_line;
        auto emit = [&] {
            return kind == 1000   ? model.DrawStair(static_cast<const ACStair*>(stair), kMask, render)
                   : kind == 2000 ? model.DrawRectStair(static_cast<const ACRectStair*>(stair), kMask, render)
                                  : model.DrawSpiralStair(static_cast<const ACSpiralStair*>(stair), kMask, render);
        };
        const int r = how == kCached ? cache.Draw(ICOGL3DFrameKeyOf(model, kind, stair, 0, kMask, render), model, emit)
                                     : emit();
        model.m_gl = calls;
        EXPECT_EQ(r, 0);
        glFinish();
        std::vector<unsigned char> px(4 * kW * kH);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    static constexpr int kMask = 0xAFFF;
    BCOGLOffscreen window{kW, kH};
    BCOGL3D ogl;
    ICOGL3DStair model;
    ICOGL3DCache cache;
    ICOGLCalls every_line{};
};

TEST_F(LineDetail, LinesLeftOutChangeOnlyEdgePixels)
{
    const auto winding = realstairs::Stair(3, 1, 3, 1, 1);
    const auto rect = realstairs::RectStair(2, 2, 1, 0, 1, 1);
    const auto spiral = realstairs::SpiralStair(1, 3, 1);
    struct Case {
        int kind;
        const void* stair;
        BC3DPoint pivot;
    };
    const Case cases[] = {{1000, winding.get(), BC3DPoint(1000.0, 1500.0, 1400.0)},
                          {2000, rect.get(), BC3DPoint(1000.0, 1500.0, 1400.0)},
                          {3000, spiral.get(), BC3DPoint(spiral->m_x0, spiral->m_y0, 1400.0)}};
    // A frame of the largest bench stair's size shows a unit as 0.16 pixels. Wire lines with
    // faces, and wire lines alone (nothing hides them then).
    for (const Case& c : cases)
        for (int render : {3, 1})
            for (double pixels_per_mm : {0.08, 0.16, 0.32, 1.0}) {
                ogl.SetPivot(c.pivot);
                ogl.m_zoom = pixels_per_mm * ogl.m_units_per_pixel;
                const auto all = Frame(c.kind, c.stair, kEveryLine, render);
                const auto direct = Frame(c.kind, c.stair, kDirect, render);
                const auto cached = Frame(c.kind, c.stair, kCached, render);
                const auto where = ::testing::Message() << c.kind << " render " << render << " at " << pixels_per_mm;
                EXPECT_LE(DifferingPixels(direct, all), kW * kH / 200) << where;
                EXPECT_LE(DifferingPixels(cached, all), kW * kH / 200) << where;
                if (render == 3 || pixels_per_mm < 0.3)
                    EXPECT_LT(cache.DrawnSegments(), cache.Segments()) << where;
                if (c.kind == 3000 && pixels_per_mm < 0.1)
                    EXPECT_LT(2 * cache.DrawnSegments(), cache.Segments()) << where;
            }
}

}  // namespace
