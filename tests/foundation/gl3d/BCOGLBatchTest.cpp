// A batch drawn from a display list shows the same pixels as the same calls drawn as they come:
// lit faces and lines, the device's solids under a moved matrix, a texture switched on and off,
// a transparent face between opaque ones; it keeps each vertex once and leaves the states as the
// calls left them.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLBatch.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "foundation/gl3d/BCOGLTextureImage.h"
#include "tests/foundation/gl3d/DifferingPixels.h"

namespace {

constexpr int kW = 200, kH = 150;

// Immediate OpenGL and the device's solids.
struct Immediate {
    void Begin(unsigned m) { glBegin(m); }
    void End() { glEnd(); }
    void Vertex(double x, double y, double z) { glVertex3d(x, y, z); }
    void Normal(double x, double y, double z) { glNormal3d(x, y, z); }
    void Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) { glColor4ub(r, g, b, a); }
    void TexCoord(double s, double t) { glTexCoord2d(s, t); }
    void Enable(unsigned c) { glEnable(c); }
    void Disable(unsigned c) { glDisable(c); }
    void BlendFunc(unsigned s, unsigned d) { glBlendFunc(s, d); }
    void BindTexture(unsigned n) { bcogl::BindTexture(n); }
    void PushMatrix() { glPushMatrix(); }
    void PopMatrix() { glPopMatrix(); }
    void Translate(double x, double y, double z) { glTranslated(x, y, z); }
    void Rotate(double a, double x, double y, double z) { glRotated(a, x, y, z); }
    void Box(double x, double y, double z, double w, double d, double h) { OGLDrawBox(x, y, z, w, d, h); }
    void Hex(double x, double y, double z, double r, double h) { OGLDrawHexPrism(x, y, z, r, h); }
};

// The same into a batch (the solids through its target).
struct Gathered {
    BCOGLBatch& b;
    void Begin(unsigned m) { b.Begin(m); }
    void End() { b.End(); }
    void Vertex(double x, double y, double z) { b.Vertex(x, y, z); }
    void Normal(double x, double y, double z) { b.Normal(x, y, z); }
    void Colour(unsigned char r, unsigned char g, unsigned char bl, unsigned char a) { b.Colour(r, g, bl, a); }
    void TexCoord(double s, double t) { b.TexCoord(s, t); }
    void Enable(unsigned c) { b.Enable(c); }
    void Disable(unsigned c) { b.Disable(c); }
    void BlendFunc(unsigned s, unsigned d) { b.BlendFunc(s, d); }
    void BindTexture(unsigned n) { b.BindTexture(n); }
    void PushMatrix() { b.PushMatrix(); }
    void PopMatrix() { b.PopMatrix(); }
    void Translate(double x, double y, double z) { b.Translate(x, y, z); }
    void Rotate(double a, double x, double y, double z) { b.Rotate(a, x, y, z); }
    void Box(double x, double y, double z, double w, double d, double h) { OGLDrawBox(x, y, z, w, d, h); }
    void Hex(double x, double y, double z, double r, double h) { OGLDrawHexPrism(x, y, z, r, h); }
};

struct Batch : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(BCOGLOffscreen::IsAvailable(), 1);
        ASSERT_EQ(ogl.CreateRenderingContext(&surface), 1);
        ASSERT_EQ(ogl.InitMaterials(BC_OGL_TEXTURE_IDS), 1);
        ogl.SetViewport(kW, kH);
        ogl.m_light_options = 1 | 2 | 0x10;
        ogl.m_zoom = 20.0;
        ogl.m_rot_inc_x = -30.0;
        ogl.m_rot_inc_y = 20.0;
        ogl.SetPivot(BC3DPoint(0.0, 0.0, 0.0));
    }

    // The calls of one frame, through `c`: a lit quad strip with its wire, a box and a hex prism
    // under a moved matrix, a textured quad, a transparent quad in front of an opaque one.
    template <class Calls>
    void Scene(Calls& c)
    {
        c.Colour(200, 120, 40, 255);
        for (int i = 0; i < 4; ++i) {
            auto corners = [&] {
                c.Vertex(-300.0 + 100 * i, 0.0, 0.0);
                c.Vertex(-200.0 + 100 * i, 0.0, 0.0);
                c.Vertex(-200.0 + 100 * i, 20.0 * i, 150.0);
                c.Vertex(-300.0 + 100 * i, 20.0 * i, 150.0);
            };
            c.Normal(0.0, -1.0, 0.2 * i);
            c.Begin(GL_QUADS);
            corners();
            c.End();
            c.Colour(0, 0, 0, 255);
            c.Begin(GL_LINE_LOOP);
            corners();
            c.End();
            c.Colour(200, 120, 40, 255);
        }
        c.PushMatrix();
        c.Translate(150.0, 100.0, 0.0);
        c.Rotate(30.0, 0.0, 0.0, 1.0);
        c.Box(0.0, 0.0, 0.0, 120.0, 60.0, 80.0);
        c.Colour(90, 90, 200, 255);
        c.Hex(0.0, 0.0, 80.0, 25.0, 40.0);
        c.PopMatrix();
        c.Colour(255, 255, 255, 255);
        c.Enable(GL_TEXTURE_2D);
        c.BindTexture(static_cast<unsigned>(ogl.m_materials[2].m_texture_name));
        c.Normal(0.0, 0.0, 1.0);
        c.Begin(GL_TRIANGLES);
        c.TexCoord(0.0, 0.0), c.Vertex(-300.0, -300.0, -20.0);
        c.TexCoord(2.0, 0.0), c.Vertex(300.0, -300.0, -20.0);
        c.TexCoord(2.0, 2.0), c.Vertex(300.0, 300.0, -20.0);
        c.End();
        c.Disable(GL_TEXTURE_2D);
        c.Colour(40, 160, 40, 32);
        c.Enable(GL_BLEND);
        c.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        c.Normal(0.0, -1.0, 0.0);
        c.Begin(GL_QUADS);
        c.Vertex(-100.0, -200.0, 0.0), c.Vertex(100.0, -200.0, 0.0), c.Vertex(100.0, -200.0, 200.0),
            c.Vertex(-100.0, -200.0, 200.0);
        c.End();
        c.Disable(GL_BLEND);
        c.Colour(200, 40, 40, 255);
        c.Begin(GL_QUADS);  // behind the transparent face: hidden by its depth as before
        c.Vertex(-50.0, -100.0, 0.0), c.Vertex(50.0, -100.0, 0.0), c.Vertex(50.0, -100.0, 100.0),
            c.Vertex(-50.0, -100.0, 100.0);
        c.End();
        c.Colour(10, 20, 30, 255);
    }

    // The pixels of `scene` drawn by immediate calls; then the same view begun anew and `scene`
    // gathered into `batch`.
    template <class Scene>
    std::vector<unsigned char> ImmediateThenGathered(Scene scene, BCOGLBatch& batch)
    {
        ogl.BeginScene(0);
        Immediate im;
        scene(im);
        auto px = Pixels();
        ogl.m_rot_inc_x = ogl.m_rot_inc_y = 0.0;
        ogl.BeginScene(0);
        batch.Start();
        Gathered g{batch};
        scene(g);
        return px;
    }

    std::vector<unsigned char> Pixels()
    {
        glFinish();
        std::vector<unsigned char> px(4 * kW * kH);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    BCOGLOffscreen surface{kW, kH};
    BCOGL3D ogl;
};

TEST_F(Batch, ListDrawsTheSamePixelsAsTheCalls)
{
    ogl.BeginScene(0);
    Immediate im;
    Scene(im);
    const auto immediate = Pixels();

    ogl.m_rot_inc_x = ogl.m_rot_inc_y = 0.0;
    ogl.BeginScene(0);
    BCOGLBatch batch;
    batch.Start();
    BCOGLBatch::SetTarget(&batch);
    Gathered g{batch};
    Scene(g);
    BCOGLBatch::SetTarget(nullptr);
    // Faces, the lines after them, the transparent face, the face after it.
    EXPECT_EQ(batch.Passes(), 2);
    std::vector<unsigned> lists;
    for (int p = 0; p < batch.Passes(); ++p) {
        lists.push_back(glGenLists(1));
        glNewList(lists.back(), GL_COMPILE);
        batch.DrawPass(p);
        glEndList();
    }
    glColor4ub(1, 2, 3, 4);
    glEnable(GL_TEXTURE_2D);
    for (unsigned l : lists) {
        glCallList(l);
        glFlush();
    }
    const auto replayed = Pixels();
    EXPECT_LE(DifferingPixels(immediate, replayed), kW * kH / 1000);
    // Something of every part shows.
    EXPECT_GT(std::count(immediate.begin(), immediate.end(), 0), 100);

    // The states and the colour as the calls left them.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_NEAR(c[0] * 255.0f, 10.0f, 0.5f);
    EXPECT_NEAR(c[2] * 255.0f, 30.0f, 0.5f);
    for (unsigned l : lists)
        glDeleteLists(l, 1);
    EXPECT_EQ(BCOGL3D::CheckGLError(u"batch"), 0);
}

TEST_F(Batch, KeepsEachVertexOnceAndDrawsFacesThenLines)
{
    BCOGLBatch batch;
    batch.Start();
    batch.Colour(0, 0, 0, 255);
    for (int ring = 0; ring < 2; ++ring) {
        batch.Begin(GL_LINE_LOOP);
        for (int k = 0; k < 6; ++k)
            batch.Vertex(k, ring, 0.0);
        batch.End();
    }
    batch.Begin(GL_LINES);
    for (int k = 0; k < 6; ++k)
        batch.Vertex(k, 0.0, 0.0), batch.Vertex(k, 1.0, 0.0);
    batch.End();
    batch.Colour(255, 0, 0, 255);
    batch.Begin(GL_QUADS);
    batch.Vertex(0, 0, 0), batch.Vertex(1, 0, 0), batch.Vertex(1, 1, 0), batch.Vertex(0, 1, 0);
    batch.End();
    batch.Begin(GL_TRIANGLES);  // too short: nothing
    batch.Vertex(0, 0, 0), batch.Vertex(1, 0, 0);
    batch.End();
    EXPECT_EQ(batch.Vertices(), 12 + 4);
    EXPECT_EQ(batch.Indices(), 2 * 12 + 12 + 6);
    EXPECT_EQ(batch.Draws(), 2);
    EXPECT_EQ(batch.Passes(), 2);
}

// A tube's wire drawn facet by facet, as the model draws it: every edge between two facets comes
// twice (once each way), and a degenerate facet brings a segment from a vertex to itself. The
// batch draws each opaque segment once and the same pixels as the calls; a blended segment drawn
// twice stays twice (it darkens where it is drawn again).
TEST_F(Batch, DrawsEachOpaqueSegmentOnce)
{
    constexpr int kFacets = 12;
    auto wire = [&](auto& c) {
        c.Colour(0, 0, 0, 255);
        auto ring = [](int k, double& x, double& y) {
            x = 200.0 * std::cos(2.0 * 3.141592653589793 * k / kFacets);
            y = 200.0 * std::sin(2.0 * 3.141592653589793 * k / kFacets);
        };
        for (int k = 0; k < kFacets; ++k) {
            double x0, y0, x1, y1;
            ring(k, x0, y0), ring((k + 1) % kFacets, x1, y1);
            c.Begin(GL_LINE_LOOP);
            c.Vertex(x0, y0, -150.0), c.Vertex(x1, y1, -150.0), c.Vertex(x1, y1, 150.0), c.Vertex(x0, y0, 150.0);
            c.End();
        }
        c.Begin(GL_LINES);  // goes nowhere
        c.Vertex(0.0, 0.0, 0.0), c.Vertex(0.0, 0.0, 0.0);
        c.End();
    };
    BCOGLBatch batch;
    const auto immediate = ImmediateThenGathered(wire, batch);
    // Each facet's two sides along the tube and its two ring edges, less the sides shared.
    EXPECT_EQ(batch.Segments(), 3 * kFacets);
    EXPECT_EQ(batch.Vertices(), 2 * kFacets + 1);
    batch.Draw();
    const auto drawn = Pixels();
    EXPECT_LE(DifferingPixels(immediate, drawn), kW * kH / 1000);
    EXPECT_GT(std::count(drawn.begin(), drawn.end(), 0), 100);

    batch.Start();
    batch.Enable(GL_BLEND);
    batch.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    batch.Colour(0, 0, 0, 64);
    for (int twice = 0; twice < 2; ++twice) {
        batch.Begin(GL_LINES);
        batch.Vertex(0.0, 0.0, 0.0), batch.Vertex(100.0, 0.0, 0.0);
        batch.End();
    }
    EXPECT_EQ(batch.Segments(), 2);
}

// A scene of more faces than one pass holds is cut between whole triangles: small separate
// triangles, any of them put together from the wrong corners would span the gaps between them.
TEST_F(Batch, LongScenesAreCutBetweenWholeTriangles)
{
    constexpr int kCols = 60, kRows = 50;
    auto triangles = [&](auto& c) {
        c.Colour(30, 60, 200, 255);
        c.Normal(0.0, 0.0, 1.0);
        c.Begin(GL_TRIANGLES);
        for (int r = 0; r < kRows; ++r)
            for (int k = 0; k < kCols; ++k) {
                const double x = -300.0 + 10.0 * k, y = -250.0 + 10.0 * r;
                c.Vertex(x, y, 0.0), c.Vertex(x + 4.0, y, 0.0), c.Vertex(x, y + 4.0, 0.0);
            }
        c.End();
    };
    BCOGLBatch batch;
    const auto immediate = ImmediateThenGathered(triangles, batch);
    ASSERT_GT(batch.Indices(), static_cast<long>(BCOGLBatch::kFacesPerPass));
    EXPECT_EQ(batch.Passes(), 2);
    for (int p = 0; p < batch.Passes(); ++p) {
        batch.DrawPass(p);
        glFlush();
    }
    const auto drawn = Pixels();
    EXPECT_LE(DifferingPixels(immediate, drawn), kW * kH / 1000);
}

// How many pixels a unit spans follows the zoom and the viewport, not the turn; a perspective
// projection gives no one scale.
TEST_F(Batch, PixelsPerUnitOfTheView)
{
    ogl.BeginScene(0);
    // 20000 units across the wider side of 200 pixels, times the zoom of 20.
    EXPECT_NEAR(bcogl::PixelsPerUnit(), 20.0 * 200.0 / 20000.0, 1e-6);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 100.0);
    EXPECT_TRUE(std::isinf(bcogl::PixelsPerUnit()));
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Lines gathered with a need are drawn only where a unit spans more pixels than it (a segment
// that comes again keeps the smaller need); lines between two faces are left out where both
// faces turn away from the viewer (one that comes again with other faces always stays).
TEST_F(Batch, LeavesOutTheLinesAFrameDoesNotNeed)
{
    ogl.m_rot_inc_x = ogl.m_rot_inc_y = 0.0;
    ogl.BeginScene(0);  // looking down the z axis from above; a unit spans 0.2 pixels
    const double up[3] = {0.0, 0.0, 1.0}, down[3] = {0.0, 0.0, -1.0}, side[3] = {1.0, 0.0, 0.0};
    struct Line {
        double need;
        const double* a;  // the faces beside it, or nullptr
        const double* b;
        bool drawn;
    };
    const Line lines[] = {
        {0.0, nullptr, nullptr, true},  {0.1, nullptr, nullptr, true}, {0.3, nullptr, nullptr, false},
        {0.0, down, down, false},        {0.0, down, side, true},       {0.0, up, down, true},
        {0.3, up, up, false},  // not needed at this scale, whatever its faces
    };
    BCOGLBatch batch;
    batch.Start();
    batch.Colour(0, 0, 0, 255);
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        batch.LineDetail(lines[i].need);
        batch.Begin(GL_LINES);
        if (lines[i].a)
            batch.LineFaces(lines[i].a, lines[i].b);
        const double y = 100.0 * static_cast<double>(i);
        batch.Vertex(0.0, y, 0.0), batch.Vertex(500.0, y, 0.0);
        batch.End();
    }
    batch.LineDetail(0.0);
    EXPECT_EQ(batch.Segments(), static_cast<long>(std::size(lines)));
    EXPECT_EQ(batch.DrawnSegments(), static_cast<long>(std::size(lines))) << "before a frame";
    batch.Passes();
    EXPECT_EQ(batch.DrawnSegments(), 4);

    // Again: the not needed one with need 0, the hidden one with other faces.
    batch.Begin(GL_LINES);
    batch.Vertex(0.0, 200.0, 0.0), batch.Vertex(500.0, 200.0, 0.0);
    batch.LineFaces(down, side);
    batch.Vertex(0.0, 300.0, 0.0), batch.Vertex(500.0, 300.0, 0.0);
    batch.End();
    batch.Passes();
    EXPECT_EQ(batch.DrawnSegments(), 6);
    EXPECT_EQ(batch.Segments(), static_cast<long>(std::size(lines)));

    // Closer, every line: the one hidden before comes with other faces now.
    ogl.m_zoom = 200.0;
    ogl.BeginScene(0);
    batch.Passes();
    EXPECT_EQ(batch.DrawnSegments(), static_cast<long>(std::size(lines)));
    // Turned over, the last line's faces turn away.
    ogl.m_rot_inc_x = 180.0;
    ogl.BeginScene(0);
    batch.Passes();
    EXPECT_EQ(batch.DrawnSegments(), static_cast<long>(std::size(lines)) - 1);
}

}  // namespace
