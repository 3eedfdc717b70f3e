#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLOffscreen.h"
#include "foundation/gl3d/BCOGLTextureImage.h"

namespace {

// An off-screen context whose window coordinates equal model x and y (400 x 300 pixels).
class OGLSolids : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(BCOGLOffscreen::IsAvailable(), 1);
        ASSERT_EQ(ogl.SetPrintPixelFormat(&surface), 1);
        ASSERT_EQ(surface.CreateContext(), 1);
        ASSERT_EQ(surface.MakeCurrent(), 1);
        glViewport(0, 0, 400, 300);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 400, 0, 300, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
    }

    struct Polygon {
        std::vector<double> x, y, z, rgba;
    };
    // Polygons drawn by f, from feedback mode (window coordinates and colours); lines are
    // counted in lines.
    template <class F>
    std::vector<Polygon> Feedback(F f)
    {
        std::vector<GLfloat> fb(1 << 16);
        glFeedbackBuffer(static_cast<GLsizei>(fb.size()), GL_3D_COLOR, fb.data());
        glRenderMode(GL_FEEDBACK);
        lines = 0;
        f();
        const GLint n = glRenderMode(GL_RENDER);
        std::vector<Polygon> out;
        for (GLint i = 0; i < n;) {
            const auto token = static_cast<GLint>(fb[static_cast<size_t>(i)]);
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                ++lines;
                i += 1 + 2 * 7;
                continue;
            }
            if (token != GL_POLYGON_TOKEN) {
                ADD_FAILURE() << "unexpected token " << token;
                break;
            }
            const int count = static_cast<int>(fb[static_cast<size_t>(i) + 1]);
            Polygon p;
            for (int k = 0; k < count; ++k) {
                const GLfloat* v = &fb[static_cast<size_t>(i) + 2 + 7 * static_cast<size_t>(k)];
                p.x.push_back(v[0]);
                p.y.push_back(v[1]);
                p.z.push_back(v[2]);
                p.rgba.insert(p.rgba.end(), v + 3, v + 7);
            }
            out.push_back(p);
            i += 2 + 7 * count;
        }
        return out;
    }

    BCOGLOffscreen surface{400, 300};
    BCOGL3D ogl;
    int lines = 0;
};

// A box seen from each side shows that side's colour.
TEST_F(OGLSolids, BoxFacesHaveTheirColours)
{
    struct Case {
        double angle, ax, ay, az;
        unsigned char rgb[3];
    } cases[] = {
        {0, 1, 0, 0, {0, 255, 0}},         // top
        {180, 1, 0, 0, {255, 0, 0}},       // bottom
        {-90, 1, 0, 0, {0, 0, 255}},       // front, y min
        {90, 1, 0, 0, {0, 255, 255}},      // back, y max
        {90, 0, 1, 0, {0, 0, 0}},          // left, x min
        {-90, 0, 1, 0, {255, 255, 255}},   // right, x max
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (const auto& c : cases) {
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glTranslated(200, 150, 0);
        glRotated(c.angle, c.ax, c.ay, c.az);
        OGLDrawBox(0, 0, -50, 100, 100, 100);
        unsigned char px[4];
        glReadPixels(200, 150, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        EXPECT_EQ(px[0], c.rgb[0]) << c.angle << " " << c.ax << c.ay;
        EXPECT_EQ(px[1], c.rgb[1]) << c.angle << " " << c.ax << c.ay;
        EXPECT_EQ(px[2], c.rgb[2]) << c.angle << " " << c.ax << c.ay;
        unsigned char outside[4];
        glReadPixels(390, 290, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
        EXPECT_EQ(outside[0], 128);
    }
    // The textured variant draws the same six faces.
    glLoadIdentity();
    EXPECT_EQ(Feedback([&] { OGLDrawTexturedBox(200, 150, 0, 100, 60, 40, ogl); }).size(), 12u);
    glFeedbackBuffer(0, GL_3D, nullptr);
}

// Outlines: records of x, y, z, w. First side at y = 100, second at y = 200.
struct Outlines {
    std::vector<double> u1, u2, l1, l2;
    void Upper(double x, double z, double lean = 0)
    {
        u1.insert(u1.end(), {x, 100, z, x});
        u2.insert(u2.end(), {x, 200 + lean, z, x});
    }
    void Lower(double x, double z, double lean = 0)
    {
        l1.insert(l1.end(), {x, 100 + lean, z, x});
        l2.insert(l2.end(), {x, 200 + lean, z, x});
    }
    int nu() const { return static_cast<int>(u1.size()); }
    int nl() const { return static_cast<int>(l1.size()); }
};

TEST_F(OGLSolids, OutlineSolidFaceCounts)
{
    Outlines three_two;  // upper edges of 3 points, lower of 2
    three_two.Upper(100, 50);
    three_two.Upper(200, 60);
    three_two.Upper(300, 50);
    three_two.Lower(100, 0);
    three_two.Lower(300, 0);
    Outlines single;  // one point per edge
    single.Upper(100, 50);
    single.Lower(100, 0);
    Outlines two_three;  // the closing triangles on the lower edge
    two_three.Upper(100, 50);
    two_three.Upper(300, 50);
    two_three.Lower(100, 0);
    two_three.Lower(200, -10);
    two_three.Lower(300, 0);

    struct Case {
        const Outlines* o;
        int material, options;
        size_t triangles;  // a quad counts two
    } cases[] = {
        // Per side one quad and one closing triangle; start, end and two top quads.
        {&three_two, -1, 0, 2 * 3 + 2 * 2 + 2 * 2},
        {&two_three, -1, 0, 2 * 3 + 2 * 2 + 1 * 2},
        // Textured, closing triangles suppressed.
        {&three_two, 0, 0x10, 2 * 2 + 2 * 2 + 2 * 2},
        {&three_two, -1, 0x10, 2 * 3 + 2 * 2 + 2 * 2},  // only textured triangles are suppressed
        // Only the start and end faces.
        {&single, -1, 0, 2 * 2},
    };
    for (const auto& c : cases) {
        ogl.m_display_options = c.options;
        const auto polys = Feedback([&] {
            ogl.DrawOutlineSolid(c.o->u1.data(), c.o->u2.data(), c.o->nu(), c.o->l2.data(), c.o->l1.data(), c.o->nl(),
                                 0x0000FF, c.material, 2);
        });
        EXPECT_EQ(polys.size(), c.triangles) << c.o->nu() << " " << c.material << " " << c.options;
        const auto flat = Feedback([&] {
            ogl.DrawOutlineSolidFlatSides(c.o->u1.data(), c.o->u2.data(), c.o->nu(), c.o->l2.data(), c.o->l1.data(),
                                          c.o->nl(), 0x0000FF, c.material);
        });
        EXPECT_EQ(flat.size(), c.triangles);
    }
    ogl.m_display_options = 0;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // The wire alone draws lines only: two side outlines of 3 + 2 + 1 points and 3 + 2 cross lines.
    EXPECT_TRUE(Feedback([&] {
                    ogl.DrawOutlineSolid(three_two.u1.data(), three_two.u2.data(), three_two.nu(), three_two.l2.data(),
                                         three_two.l1.data(), three_two.nl(), 0, -1, 1);
                }).empty());
    EXPECT_EQ(lines, 2 * 5 + 5);
    // Nothing at all for outlines without points.
    EXPECT_TRUE(Feedback([&] {
                    ogl.DrawOutlineSolid(three_two.u1.data(), three_two.u2.data(), 0, three_two.l2.data(),
                                         three_two.l1.data(), 0, 0, -1, 3);
                }).empty());
}

TEST_F(OGLSolids, TranslucentMaterialBlendsAndSwitchesBlendingOff)
{
    Outlines o;
    o.Upper(100, 50);
    o.Upper(300, 50);
    o.Lower(100, 0);
    o.Lower(300, 0);
    const auto polys = Feedback([&] {
        ogl.DrawOutlineSolid(o.u1.data(), o.u2.data(), o.nu(), o.l2.data(), o.l1.data(), o.nl(), 0x00336699, -2, 2);
    });
    ASSERT_FALSE(polys.empty());
    for (const auto& p : polys) {
        EXPECT_NEAR(p.rgba[0], 0x99 / 255.0, 1e-6);  // red is the low byte of the colour word
        EXPECT_NEAR(p.rgba[2], 0x33 / 255.0, 1e-6);
        EXPECT_NEAR(p.rgba[3], 32 / 255.0, 1e-6);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    const auto opaque = Feedback([&] {
        ogl.DrawOutlineSolid(o.u1.data(), o.u2.data(), o.nu(), o.l2.data(), o.l1.data(), o.nl(), 0x00336699, -1, 2);
    });
    EXPECT_NEAR(opaque[0].rgba[3], 1.0, 1e-6);
}

// Lit by a light straight from above, faces with horizontal normals get no light.
TEST_F(OGLSolids, FlatSidesHaveHorizontalNormals)
{
    Outlines o;  // leaning sides: the lower edges lie 40 further in y than the upper ones
    o.Upper(100, 100, 0);
    o.Upper(300, 100, 0);
    o.Lower(100, 0, 40);
    o.Lower(300, 0, 40);
    const float from_above[4] = {0, 0, 1, 0};
    const float black[4] = {0, 0, 0, 1};
    const float white[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, from_above);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    auto side_brightness = [&](bool flat) {
        const auto polys = Feedback([&] {
            if (flat)
                ogl.DrawOutlineSolidFlatSides(o.u1.data(), o.u2.data(), o.nu(), o.l2.data(), o.l1.data(), o.nl(), 0, -1);
            else
                ogl.DrawOutlineSolid(o.u1.data(), o.u2.data(), o.nu(), o.l2.data(), o.l1.data(), o.nl(), 0, -1, 2);
        });
        double most = 0;
        for (const auto& p : polys) {
            // Side faces: all x between the ends and every corner on one side's band of y.
            const bool side1 = std::all_of(p.y.begin(), p.y.end(), [](double y) { return y < 150; });
            const bool side2 = std::all_of(p.y.begin(), p.y.end(), [](double y) { return y > 190; });
            const bool not_end = *std::min_element(p.x.begin(), p.x.end()) < *std::max_element(p.x.begin(), p.x.end()) - 1;
            if ((side1 || side2) && not_end)
                for (size_t k = 0; k < p.rgba.size(); k += 4)
                    most = std::max(most, p.rgba[k]);
        }
        return most;
    };
    EXPECT_GT(side_brightness(false), 0.1);  // leaning faces catch light from above
    EXPECT_LT(side_brightness(true), 1e-6);
    glDisable(GL_LIGHTING);
}

TEST_F(OGLSolids, HexPrismCornersAndCircle)
{
    const auto polys = Feedback([] { OGLDrawHexPrism(200, 150, 0, 100, 10); });
    EXPECT_EQ(polys.size(), 6u + 6u * 2u);  // six top triangles, six side quads
    double ymax = 0, ymin = 1e9, xmax = 0;
    for (const auto& p : polys)
        for (size_t k = 0; k < p.y.size(); ++k) {
            ymax = std::max(ymax, p.y[k]);
            ymin = std::min(ymin, p.y[k]);
            xmax = std::max(xmax, p.x[k]);
        }
    EXPECT_NEAR(ymax - 150, 86.6025, 1e-3);
    EXPECT_NEAR(150 - ymin, 86.6025, 1e-3);
    EXPECT_NEAR(xmax - 200, 100, 1e-3);
    EXPECT_EQ(Feedback([&] { OGLDrawTexturedHexPrism(200, 150, 0, 100, 10, ogl); }).size(), 18u);

    // Outlines and the circle draw lines only.
    std::vector<GLfloat> fb(1 << 14);
    glFeedbackBuffer(static_cast<GLsizei>(fb.size()), GL_2D, fb.data());
    glRenderMode(GL_FEEDBACK);
    OGLDrawCircle(200, 150, 50, 0);
    const GLint n = glRenderMode(GL_RENDER);
    // 120 segments plus the closing one, each a line token with two 2D points.
    int lines = 0;
    for (GLint i = 0; i < n; i += 5) {
        const auto t = static_cast<GLint>(fb[static_cast<size_t>(i)]);
        EXPECT_TRUE(t == GL_LINE_TOKEN || t == GL_LINE_RESET_TOKEN);
        ++lines;
    }
    EXPECT_EQ(lines, 120);
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[0], 0.0f);
}

}  // namespace
