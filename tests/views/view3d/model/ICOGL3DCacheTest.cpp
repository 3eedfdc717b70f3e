// The 3D model's frames drawn from the cached vertex arrays, in a real off-screen context: the picture
// equals the directly emitted one but for edge noise and the identification image exactly, a frame without
// change compiles nothing, every change of what the geometry depends on compiles once, and the wire lines
// left out change only edge pixels.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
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

constexpr int kW = 320, kH = 240;

struct CachedFrame : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(BCOGLOffscreen::IsAvailable(), 1) << "no off-screen OpenGL (EGL) here";
        ASSERT_EQ(ogl.CreateRenderingContext(&window), 1);
        ogl.SetViewport(kW, kH);
        ASSERT_EQ(ogl.InitMaterials(BC_OGL_TEXTURE_IDS), 1);
        ogl.m_light_options = 1 | 2 | 0x10;
        ogl.m_zoom = 2.5;
        ogl.m_rot_inc_x = -30.0;
        ogl.SetPivot(BC3DPoint(1000.0, 1500.0, 1400.0));
        model.m_ogl = &ogl;
    }
    void TearDown() override { cache.Release(); }

    // One frame (or identification pass) of the stair, emitted or through the cache; its pixels.
    // every_line: emitted with every wire line, none left out for the scale or the view.
    std::vector<unsigned char> Frame(int kind, const void* stair, bool cached, unsigned revision = 0, int render = 3,
                                     bool every_line = false)
    {
        ogl.BeginScene(model.m_id_pass);
        ICOGLCalls all = *model.m_gl;
        all.line_detail = nullptr;
        all.line_faces = nullptr;
        const ICOGLCalls* calls = model.m_gl;
        if (every_line)
            model.m_gl = &all;
        auto emit = [&] {
            return kind == 1000   ? model.DrawStair(static_cast<const ACStair*>(stair), kMask, render)
                   : kind == 2000 ? model.DrawRectStair(static_cast<const ACRectStair*>(stair), kMask, render)
                                  : model.DrawSpiralStair(static_cast<const ACSpiralStair*>(stair), kMask, render);
        };
        const int r = cached ? cache.Draw(ICOGL3DFrameKeyOf(model, kind, stair, revision, kMask, render), model, emit)
                             : emit();
        model.m_gl = calls;
        EXPECT_EQ(r, 0);
        glFinish();
        std::vector<unsigned char> px(4 * kW * kH);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    // A stair of each kind, with railing: the kind, the stair, the pivot of a view of it.
    struct Case {
        int kind;
        const void* stair;
        BC3DPoint pivot;
    };
    std::vector<Case> Stairs()
    {
        winding = realstairs::Stair(3, 1, 3, 1, 1);
        rect = realstairs::RectStair(2, 2, 1, 0, 1, 1);
        spiral = realstairs::SpiralStair(1, 3, 1);
        return {{1000, winding.get(), BC3DPoint(1000.0, 1500.0, 1400.0)},
                {2000, rect.get(), BC3DPoint(1000.0, 1500.0, 1400.0)},
                {3000, spiral.get(), BC3DPoint(spiral->m_x0, spiral->m_y0, 1400.0)}};
    }

    static constexpr int kMask = 0xAFFF;
    std::unique_ptr<ACStair> winding;
    std::unique_ptr<ACRectStair> rect;
    std::unique_ptr<ACSpiralStair> spiral;
    BCOGLOffscreen window{kW, kH};
    BCOGL3D ogl;
    ICOGL3DStair model;
    ICOGL3DCache cache;
};

// Rasterising the same geometry from a list may settle an edge pixel or two on the other side
// of a face (a few of the 76,800); the identification image must match exactly.
constexpr int kEdgeNoise = kW * kH / 1000;

TEST_F(CachedFrame, ReplayDrawsTheSamePixelsAsEmitting)
{
    for (const Case& c : Stairs()) {
        for (int id_pass : {0, 1}) {
            model.m_pick_enabled = id_pass;
            model.m_id_pass = id_pass;
            const int render = id_pass ? 0 : 3;
            const auto emitted = Frame(c.kind, c.stair, false, 0, render);
            const auto compiled = Frame(c.kind, c.stair, true, 0, render);
            const auto replayed = Frame(c.kind, c.stair, true, 0, render);
            const int noise = id_pass ? 0 : kEdgeNoise;
            EXPECT_LE(DifferingPixels(compiled, emitted), noise) << c.kind << " id pass " << id_pass;
            EXPECT_LE(DifferingPixels(replayed, emitted), noise) << c.kind << " id pass " << id_pass;
        }
        model.m_pick_enabled = model.m_id_pass = 0;
    }
    EXPECT_EQ(BCOGL3D::CheckGLError(u"cached frames"), 0);
}

TEST_F(CachedFrame, OnlyAChangeCompilesAndEachChangeOnce)
{
    const auto stair = realstairs::Stair(3, 1, 3, 1, 1);
    Frame(1000, stair.get(), true);
    ASSERT_EQ(cache.Builds(), 1);
    for (int i = 0; i < 3; ++i)
        Frame(1000, stair.get(), true);
    EXPECT_EQ(cache.Builds(), 1) << "frames without a change";

    struct Change {
        const char* what;
        void (*apply)(CachedFrame&, unsigned& revision);
    };
    const Change changes[] = {
        {"the stair's revision", [](CachedFrame&, unsigned& rev) { ++rev; }},
        {"a slot colour", [](CachedFrame& t, unsigned&) { t.model.m_colors[IC_SLOT_HANDRAIL] = 0x00FF00; }},
        {"a slot material", [](CachedFrame& t, unsigned&) { t.model.m_materials[IC_SLOT_POSTS] = 3; }},
        {"the texture scale", [](CachedFrame& t, unsigned&) { t.ogl.m_tex_scale_u *= 2.0; }},
        {"the hover highlight", [](CachedFrame& t, unsigned&) {
             t.model.m_pick_enabled = 1;
             t.model.m_highlight[0] = 4;
             t.model.m_highlight[1] = 2;
         }},
    };
    unsigned revision = 0;
    int builds = cache.Builds();
    for (const Change& c : changes) {
        c.apply(*this, revision);
        Frame(1000, stair.get(), true, revision);
        Frame(1000, stair.get(), true, revision);
        EXPECT_EQ(cache.Builds(), ++builds) << c.what;
    }

    // The identification pass keeps a list of its own: hovering does not rebuild it.
    model.m_id_pass = 1;
    Frame(1000, stair.get(), true, revision, 0);
    EXPECT_EQ(cache.Builds(), ++builds);
    model.m_highlight[1] = 3;
    Frame(1000, stair.get(), true, revision, 0);
    EXPECT_EQ(cache.Builds(), builds) << "hover over another step, identification pass";
    model.m_id_pass = 0;
    Frame(1000, stair.get(), true, revision);
    EXPECT_EQ(cache.Builds(), ++builds) << "hover over another step, frame";

    // Another stair (a kind change, an undo swapping the models) compiles anew.
    rect = realstairs::RectStair(2, 2, 1, 0, 1, 1);
    Frame(2000, rect.get(), true, revision);
    EXPECT_EQ(cache.Builds(), ++builds);
}

// The wire lines a frame does not need are left out: those of thin tubes that merge on the
// screen, and (from the cache) those a tube's own faces hide. With faces and with wire lines
// alone, drawn directly and from the cache, the frame differs from the one with every line only
// in a few edge pixels, at the scales the 3D view shows a whole stair (the largest bench stair
// shows a unit as 0.16 pixels) and closer; and fewer segments are drawn, far fewer where the
// tubes are thin on the screen.
TEST_F(CachedFrame, LinesLeftOutChangeOnlyEdgePixels)
{
    for (const Case& c : Stairs())
        for (int render : {3, 1})
            for (double pixels_per_mm : {0.08, 0.16, 0.32, 1.0}) {
                ogl.SetPivot(c.pivot);
                ogl.m_zoom = pixels_per_mm * ogl.m_units_per_pixel;
                const auto all = Frame(c.kind, c.stair, false, 0, render, true);
                const auto direct = Frame(c.kind, c.stair, false, 0, render);
                const auto cached = Frame(c.kind, c.stair, true, 0, render);
                const auto where = ::testing::Message() << c.kind << " render " << render << " at " << pixels_per_mm;
                // Single edge pixels along thin tubes: at most a few hundred (of 76,800).
                constexpr int noise = kW * kH / 80;
                EXPECT_LE(DifferingPixels(direct, all), noise) << where;
                EXPECT_LE(DifferingPixels(cached, all), noise) << where;
                if (render == 3 || pixels_per_mm < 0.3) {
                    EXPECT_LT(cache.DrawnSegments(), cache.Segments()) << where;
                }
                if (c.kind == 3000 && pixels_per_mm < 0.1) {
                    EXPECT_LT(2 * cache.DrawnSegments(), cache.Segments()) << where;
                }
            }
}

}  // namespace
