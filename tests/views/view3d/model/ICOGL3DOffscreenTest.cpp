// The 3D model drawn for real into an off-screen context (no display): the default stair of
// every kind with its railing, 400 x 300 pixels, pivot at the stair's centre. The pixel at the
// top step's projected centre shows the stair, and the identification pass reads the step's
// colour (4, i, 0) there. Each frame is written as a PNG to view3d_frames/ beside the test
// program (in the build folder, wherever the test is started from) for a look.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/draw2d/KCGraphics.h"
#include "foundation/geometry/BCArcLine.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "foundation/gl3d/BCOGLTextureImage.h"
#include "geometry/KISpiralStep.h"
#include "geometry/KIStep.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "tests/model/RealStairs.h"
#include "views/view3d/model/ICOGL3DStair.h"

namespace {

constexpr int kW = 400, kH = 300;

// One stair per case: kind 1000, 2000 or 3000 picks the ordinary, rectangular or spiral builder,
// and name also names the PNG files; a spiral ignores nflights, and a rectangular stair gets
// nflights for both of its flight counts.
struct Case {
    const char* name;
    int kind, nflights, dir, type;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The middle of a path's start and end.
void Ends(const BCArcLine& p, double& x0, double& y0, double& x1, double& y1)
{
    // Only the two end points are copied, so any bulge of the arc is ignored; callers average the
    // four ends of a step's two edges to get its centre.
    x0 = p.m_start_x, y0 = p.m_start_y, x1 = p.m_end_x, y1 = p.m_end_y;
}

class OffscreenFrame : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // Every later GL call, including the GL_SAMPLES query, needs the current context that
        // CreateRenderingContext makes.
        ASSERT_EQ(BCOGLOffscreen::IsAvailable(), 1) << "no off-screen OpenGL (EGL) here";
        ASSERT_EQ(ogl.CreateRenderingContext(&window), 1);
        ogl.SetViewport(kW, kH);
        ASSERT_EQ(ogl.InitMaterials(BC_OGL_TEXTURE_IDS), 1);
        ogl.m_light_options = 1 | 2 | 0x10;
        model.m_ogl = &ogl;
        GLint samples = -1;
        glGetIntegerv(0x80A9 /* GL_SAMPLES */, &samples);
        // With multisampling, edge pixels would blend neighbouring colours, so the exact (4, i, 0)
        // read back could not be trusted.
        ASSERT_EQ(samples, 0) << "identification colours need a surface without multisampling";
    }

    // The window position of a model point in the current matrices.
    static void Project(double x, double y, double z, double& wx, double& wy)
    {
        // Works like gluProject on the matrices current at the call, so it must follow the
        // BeginScene that set up the frame.
        double mv[16], pr[16];
        GLint vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        double e[4], c[4];
        for (int i = 0; i < 4; ++i)
            e[i] = mv[i] * x + mv[4 + i] * y + mv[8 + i] * z + mv[12 + i];
        for (int i = 0; i < 4; ++i)
            c[i] = pr[i] * e[0] + pr[4 + i] * e[1] + pr[8 + i] * e[2] + pr[12 + i] * e[3];
        // The perspective divide gives -1..1, mapped onto the viewport; for example, c[0] / c[3] =
        // 0 in a 0, 0, 400, 300 viewport gives wx = 200.
        wx = vp[0] + vp[2] * (c[0] / c[3] + 1.0) / 2.0;
        wy = vp[1] + vp[3] * (c[1] / c[3] + 1.0) / 2.0;
    }

    static void ReadPixel(int x, int y, unsigned char (&rgb)[3])
    {
        unsigned char px[4] = {};
        // The origin is bottom-left, and alpha is dropped.
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        rgb[0] = px[0], rgb[1] = px[1], rgb[2] = px[2];
    }

    static void WritePng(const std::string& name)
    {
        std::vector<unsigned char> px(4 * kW * kH);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        KCRasterImage img(kW, kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // GL rows run bottom-up and image rows top-down, so image row 0 reads GL row 299.
                const unsigned char* p = &px[4 * ((kH - 1 - y) * kW + x)];
                // Packed as 0xRRGGBB.
                img.SetPixel(x, y, (p[0] << 16) | (p[1] << 8) | p[2]);
            }
        const std::filesystem::path dir =
            std::filesystem::canonical("/proc/self/exe").parent_path() / "view3d_frames";
        std::filesystem::create_directories(dir);
        EXPECT_EQ(img.WritePng((dir / (name + ".png")).string()), 1);
    }

    BCOGLOffscreen window{kW, kH};
    BCOGL3D ogl;
    ICOGL3DStair model;
};

TEST_P(OffscreenFrame, TopStepShowsAndReadsItsIdentification)
{
    const Case& c = GetParam();
    std::unique_ptr<ACStair> s1;
    std::unique_ptr<ACRectStair> s2;
    std::unique_ptr<ACSpiralStair> s3;
    // The top step: its centre in plan and its tread height; the stair's extent.
    int step = -1;
    // The starting bounds of ±1e9 are replaced by the first step's points.
    double cx = 0.0, cy = 0.0, top = 0.0, xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9, storey = 0.0;
    if (c.kind != 3000) {
        KIStep steps;
        if (c.kind == 1000) {
            s1 = realstairs::Stair(c.nflights, c.dir, c.type, 1, 1);
            ASSERT_EQ(steps.Create(s1.get()), 1);
            storey = s1->m_dim.m_storey_h;
        } else {
            s2 = realstairs::RectStair(c.nflights, c.nflights, c.dir, c.type, 1, 1);
            ASSERT_EQ(steps.CreateRect(s2.get()), 1);
            storey = s2->m_dim.m_storey_h;
        }
        BCArcLine a, b;
        // Bounds grow over every step that computes; step, cx, cy and top keep the last one, which
        // is the highest index CalcIStep accepts.
        for (int i = 0; i < steps.m_nsteps; ++i) {
            double h = 0.0;
            int arc = 0;
            // A step that does not compute adds nothing, neither to the bounds nor as a candidate
            // top step.
            if (steps.CalcIStep(a, b, i, h, arc) != 1)
                continue;
            double x[4], y[4];
            Ends(a, x[0], y[0], x[1], y[1]);
            Ends(b, x[2], y[2], x[3], y[3]);
            for (int k = 0; k < 4; ++k) {
                xmin = std::min(xmin, x[k]), xmax = std::max(xmax, x[k]);
                ymin = std::min(ymin, y[k]), ymax = std::max(ymax, y[k]);
            }
            step = i;
            cx = (x[0] + x[1] + x[2] + x[3]) / 4.0;
            cy = (y[0] + y[1] + y[2] + y[3]) / 4.0;
            top = h;
        }
    } else {
        s3 = realstairs::SpiralStair(c.dir, c.type, 1);
        storey = s3->m_dim.m_storey_h;
        KISpiralStep steps;
        ASSERT_EQ(steps.Init(s3.get()), 1);
        BCArcLine inner, outer;
        step = s3->m_steps.m_nsteps - 2;  // below the exit step
        ASSERT_EQ(steps.CalcInnerOuterSpiralStep(step, &inner, &outer, &top), 1);
        double x[4], y[4];
        Ends(inner, x[0], y[0], x[1], y[1]);
        Ends(outer, x[2], y[2], x[3], y[3]);
        cx = (x[0] + x[1] + x[2] + x[3]) / 4.0;
        cy = (y[0] + y[1] + y[2] + y[3]) / 4.0;
        // A spiral's plan extent is the square around its centre (m_x0, m_y0) whose side is the
        // outer diameter.
        const double r = s3->m_dim.m_outer_d / 2.0;
        xmin = s3->m_x0 - r, xmax = s3->m_x0 + r, ymin = s3->m_y0 - r, ymax = s3->m_y0 + r;
    }
    // step stays -1 when no step could be computed.
    ASSERT_GE(step, 0);
    const int mask = 0xAFFF;
    auto draw = [&](int render) {
        return c.kind == 1000 ? model.DrawStair(s1.get(), mask, render)
               : c.kind == 2000 ? model.DrawRectStair(s2.get(), mask, render)
                                : model.DrawSpiralStair(s3.get(), mask, render);
    };

    // Seen from above, tilted a little towards the viewer, the stair filling the picture.
    ogl.SetPivot(BC3DPoint((xmin + xmax) / 2.0, (ymin + ymax) / 2.0, storey / 2.0));
    // Zoom is inversely proportional to the largest extent: for a stair 2500 deep, 20000 / (1.6 ×
    // 2500) = 5.
    ogl.m_zoom = 20000.0 / (1.6 * std::max({xmax - xmin, ymax - ymin, storey}));
    ogl.m_rot_inc_x = -25.0;
    // A white background makes a pure white pixel mean that nothing was drawn there.
    ogl.m_background = 0xFFFFFF;
    ogl.BeginScene(0);
    ASSERT_EQ(draw(3), 0);
    glFlush();
    WritePng(std::string(c.name));
    double wx = 0.0, wy = 0.0;
    Project(cx, cy, top, wx, wy);
    // Truncating to whole pixels; the check keeps the pixel strictly inside the frame, away from
    // row and column 0.
    const int px = static_cast<int>(wx), py = static_cast<int>(wy);
    ASSERT_TRUE(px > 0 && px < kW && py > 0 && py < kH) << px << ", " << py;
    unsigned char rgb[3];
    ReadPixel(px, py, rgb);
    EXPECT_FALSE(rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) << "background at the top step's centre";

    // The identification pass: black, unlit, only steps (and walls) in their colours.
    model.m_pick_enabled = 1;
    model.m_id_pass = 1;
    // The second scene is begun with 1 and, together with m_id_pass, draws the identification
    // colours.
    ogl.BeginScene(1);
    ASSERT_EQ(draw(0), 0);
    glFlush();
    WritePng(std::string(c.name) + "_id");
    ReadPixel(px, py, rgb);
    EXPECT_EQ(rgb[0], 4);
    // The step index travels in the green byte, so this check holds only for indices below 256.
    EXPECT_EQ(rgb[1], step);
    EXPECT_EQ(rgb[2], 0);
    // 0 means no OpenGL error is pending after both frames.
    EXPECT_EQ(BCOGL3D::CheckGLError(u"frame"), 0);
}

// The name lambda turns each Case name into the test's name, so names must stay valid gtest
// identifiers (letters, digits, underscores).
INSTANTIATE_TEST_SUITE_P(DefaultStairs, OffscreenFrame,
                         ::testing::Values(Case{"winding_1_saddled_beams", 1000, 1, 1, 0},
                                           Case{"winding_2_lateral_beams_left", 1000, 2, -1, 1},
                                           Case{"winding_3_saddled_stringers", 1000, 3, 1, 2},
                                           Case{"winding_2_lateral_stringers", 1000, 2, 1, 3},
                                           Case{"rect_2_saddled_beams", 2000, 2, 1, 0},
                                           Case{"spiral_stringers", 3000, 0, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
