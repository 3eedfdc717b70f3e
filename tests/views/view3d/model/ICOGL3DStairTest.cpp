// Slots, drawers, transparency, picking colours and post mounts of the 3D model, through the
// recording call table.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <GL/gl.h>

#include <vector>

#include "GLRecorder.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "views/view3d/model/ICOGL3DStair.h"

namespace {

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec.Install(model);
        for (int m = 0; m < BC_OGL_MATERIALS; ++m)
            ogl.m_materials[m].m_texture_name = 100 + m;
        model.m_ogl = &ogl;
    }
    // A grid of rows x cols vertices on a cylinder-like sweep.
    ICOGLGrid Grid(int rows, int cols)
    {
        pts.clear();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                pts.emplace_back(10.0 * c, c % 2 ? 5.0 : 0.0, 100.0 * r);
        return {rows, cols, pts.data()};
    }
    int Quads() const
    {
        int n = 0;
        for (const auto& p : rec.prims)
            n += p.Quads();
        return n;
    }
    int Lines() const
    {
        int n = 0;
        for (const auto& p : rec.prims)
            if (p.mode == GL_LINES)
                n += p.vertices / 2;
        return n;
    }

    gltest::Recorder rec;
    BCOGL3D ogl;
    ICOGL3DStair model;
    std::vector<BC3DPoint> pts;
};

TEST_F(ModelTest, ConstructorSetsTheTwentySlots)
{
    const std::uint32_t colours[20] = {0,        0,        0x0000FF, 0,        0xC0C0C0, 0xCC9966, 0xCC9966,
                                       0x664C33, 0xB4FFB4, 0,        0xC0C0C0, 0x247FFF, 0xFF8080, 0xFF8080,
                                       0xFF8080, 0xFF8080, 0x808080, 0xB4B4B4, 0xC8C8C8, 0};
    const int materials[20] = {0, 0, -1, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
    for (int s = 0; s < IC_OGL_SLOTS; ++s) {
        EXPECT_EQ(model.m_colors[s], colours[s]) << "slot " << s;
        EXPECT_EQ(model.m_materials[s], materials[s]) << "slot " << s;
    }
    EXPECT_EQ(model.m_pick_enabled, 0);
    EXPECT_EQ(model.m_id_pass, 0);
    EXPECT_EQ(model.m_ogl, &ogl);
    EXPECT_EQ(model.m_extrusion_drawer, &ICOGL3DStair::DrawExtrusionPlain);
    EXPECT_EQ(model.m_edge_tube_drawer, &ICOGL3DStair::DrawEdgeTubePlain);

    // 0xCC9966 reaches OpenGL as red 0x66, green 0x99, blue 0xCC.
    model.DrawExtrusionPlain(Grid(2, 4), model.m_colors[IC_SLOT_BEAMS], 2);
    ASSERT_FALSE(rec.prims.empty());
    EXPECT_EQ(rec.prims[0].rgba[0], 0x66);
    EXPECT_EQ(rec.prims[0].rgba[1], 0x99);
    EXPECT_EQ(rec.prims[0].rgba[2], 0xCC);
    EXPECT_EQ(rec.prims[0].rgba[3], 255);
}

// A grid of r rows and c columns: (r - 1) c quads with the closing column pair; wire lines
// r c along the rows (closing edge included) and (r - 1) c along the columns.
TEST_F(ModelTest, ExtrusionGridQuadsAndWire)
{
    struct Case {
        int rows, cols, render;
        int quads, lines;
    } cases[] = {
        {2, 4, 2, 4, 0},     {3, 4, 2, 8, 0},   {5, 16, 2, 64, 0}, {2, 4, 1, 0, 8 + 4},
        {3, 6, 3, 12, 18 + 12}, {4, 4, 0, 0, 0},
    };
    model.m_wire_color = 0x123456;
    for (const auto& c : cases) {
        rec.Clear();
        model.DrawExtrusionPlain(Grid(c.rows, c.cols), 0x00FF00, c.render);
        EXPECT_EQ(Quads(), c.quads) << c.rows << "x" << c.cols << " render " << c.render;
        EXPECT_EQ(Lines(), c.lines) << c.rows << "x" << c.cols << " render " << c.render;
        for (const auto& p : rec.prims) {
            if (p.mode == GL_LINES) {
                EXPECT_EQ(p.Colour(), 0x123456u);
            }
        }
        if (c.render == 0) {
            EXPECT_TRUE(rec.prims.empty());
        }
    }
    // The textured twin: the same quads in white with a texture coordinate per vertex.
    rec.Clear();
    model.DrawExtrusionTextured(Grid(3, 4), 0x00FF00, 2);
    EXPECT_EQ(Quads(), 8);
    ASSERT_EQ(rec.prims.size(), 1u);
    EXPECT_EQ(rec.prims[0].Colour(), 0xFFFFFFu);
    EXPECT_TRUE(rec.prims[0].texture);
    EXPECT_EQ(rec.prims[0].tex_coords, rec.prims[0].vertices);
    EXPECT_FALSE(rec.Enabled(GL_TEXTURE_2D));
}

// A tube seen from outside has its far half culled between its end rows (which stay whole, its
// open ends may show them), on the side its faces turn outward; any other grid is drawn whole.
TEST_F(ModelTest, TubesCullTheirFarHalfBetweenTheirEndRows)
{
    // rows x cols points round the z axis, counter-clockwise seen from above when ccw.
    auto tube = [&](int rows, int cols, bool ccw) {
        pts.clear();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const double a = (ccw ? 1.0 : -1.0) * 2.0 * std::numbers::pi * c / cols;
                pts.emplace_back(20.0 * std::cos(a), 20.0 * std::sin(a), 100.0 * r);
            }
        return ICOGLGrid{rows, cols, pts.data()};
    };
    struct Case {
        const char* what;
        int rows, cols;
        bool ccw;
        unsigned culled;  // side culled between the end rows, 0 none
    };
    const Case cases[] = {
        {"counter-clockwise tube", 6, 8, true, GL_BACK},
        {"clockwise tube", 6, 8, false, GL_FRONT},
        {"short tube", 3, 8, true, 0},
    };
    for (const Case& c : cases) {
        rec.Clear();
        const ICOGLGrid grid = tube(c.rows, c.cols, c.ccw);
        model.DrawExtrusionPlain(grid, 0x00FF00, 2);
        EXPECT_EQ(Quads(), (grid.rows - 1) * grid.cols) << c.what;
        int culled = 0, whole = 0;
        for (const auto& p : rec.prims) {
            if (p.cull) {
                EXPECT_EQ(p.cull_mode, c.culled) << c.what;
                culled += p.Quads();
            } else {
                whole += p.Quads();
            }
        }
        EXPECT_EQ(culled, c.culled ? (grid.rows - 3) * grid.cols : 0) << c.what;
        EXPECT_EQ(whole, c.culled ? 2 * grid.cols : (grid.rows - 1) * grid.cols) << c.what;
        EXPECT_FALSE(rec.Enabled(GL_CULL_FACE)) << c.what;
    }
    // A grid that is no tube (a zigzag band folded back on itself) is drawn whole.
    rec.Clear();
    model.DrawExtrusionPlain(Grid(6, 4), 0x00FF00, 2);
    for (const auto& p : rec.prims)
        EXPECT_FALSE(p.cull);
}

// Material 0..12 binds that texture record with the textured hooks; -1, other negatives and
// materials above 12 (never loaded) keep the untextured hooks.
TEST_F(ModelTest, BindTextureSwitchesHooksOnlyForLoadedTextures)
{
    struct Case {
        int material;
        int texture;
    } cases[] = {{0, 0}, {12, 12}, {13, -1}, {15, -1}, {1000, -1}, {-1, -1}, {-2, -1}, {-5, -1}};
    for (const auto& c : cases) {
        model.m_materials[IC_SLOT_HANDRAIL] = c.material;
        EXPECT_EQ(model.SlotTexture(IC_SLOT_HANDRAIL), c.texture) << c.material;
    }
    rec.Clear();
    model.BindTexture(12);
    EXPECT_EQ(rec.bound, 112u);
    EXPECT_EQ(model.m_extrusion_drawer, &ICOGL3DStair::DrawExtrusionTextured);
    EXPECT_EQ(model.m_vert_extrusion_drawer, &ICOGL3DStair::DrawVertExtrusionTextured);
    EXPECT_EQ(model.m_edge_tube_drawer, &ICOGL3DStair::DrawEdgeTubeTextured);
    model.UseUntexturedDrawers();
    EXPECT_EQ(model.m_extrusion_drawer, &ICOGL3DStair::DrawExtrusionPlain);
    EXPECT_EQ(model.m_vert_extrusion_drawer, &ICOGL3DStair::DrawExtrusionPlain);
    EXPECT_EQ(model.m_edge_tube_drawer, &ICOGL3DStair::DrawEdgeTubePlain);
}

// A square step 0..1000 x 0..300 between its two edges, at heights 200 (bottom 160).
const double kEdgeA[] = {0, 0, 0, 300};
const double kEdgeB[] = {1000, 0, 1000, 300};

// Steps: colour by picking and material; transparency by material; nothing with render 0
// unless picking is on.
TEST_F(ModelTest, StepColoursByPickingAndMaterial)
{
    struct Case {
        const char* name;
        int pick, id_pass, highlight_green, material, render, step;
        int faces;  // 0 none drawn
        std::uint32_t colour;
        unsigned char alpha;
        bool texture, blend;
    } cases[] = {
        {"plain", 0, 0, 0, -1, 2, 3, 1, 0xC0C0C0, 255, false, false},
        {"texture 12", 0, 0, 0, 12, 2, 3, 1, 0xFFFFFF, 255, true, false},
        {"material 13 plain", 0, 0, 0, 13, 2, 3, 1, 0xC0C0C0, 255, false, false},
        {"glass", 0, 0, 0, -2, 2, 3, 1, 0xC0C0C0, 32, false, true},
        {"minus five glass", 0, 0, 0, -5, 2, 3, 1, 0xC0C0C0, 32, false, true},
        {"render 0", 0, 0, 0, -1, 0, 3, 0, 0, 0, false, false},
        {"picking, render 0", 1, 0, 0, 12, 0, 3, 1, 0xC0C0C0, 255, false, false},
        {"picking, wire only", 1, 0, 0, -2, 1, 3, 1, 0xC0C0C0, 255, false, false},
        {"picked step", 1, 0, 3, -1, 2, 3, 1, 0x0000FF, 255, false, false},
        {"other step", 1, 0, 4, -1, 2, 3, 1, 0xC0C0C0, 255, false, false},
        {"id pass step 7", 1, 1, 0, 12, 0, 7, 1, 0x000704, 255, false, false},
        {"id pass step 0", 1, 1, 0, -2, 0, 0, 1, 0x000004, 255, false, false},
    };
    for (const auto& c : cases) {
        rec.Clear();
        model.m_pick_enabled = c.pick;
        model.m_id_pass = c.id_pass;
        model.m_highlight[0] = c.highlight_green ? 4 : 0;
        model.m_highlight[1] = static_cast<unsigned char>(c.highlight_green);
        model.m_highlight[2] = 0;
        model.m_materials[IC_SLOT_STEPS] = c.material;
        model.DrawStep(c.step, kEdgeA, 2, 1, c.render, 200.0, 160.0, kEdgeB, 2);
        int quads = 0;
        for (const auto& p : rec.prims) {
            if (p.mode != GL_QUADS)
                continue;
            quads += p.Quads();
            EXPECT_EQ(p.Colour(), c.colour) << c.name;
            EXPECT_EQ(p.rgba[3], c.alpha) << c.name;
            EXPECT_EQ(p.texture, c.texture) << c.name;
            EXPECT_EQ(p.blend, c.blend) << c.name;
            if (c.texture) {
                EXPECT_EQ(p.bound, 100u + static_cast<unsigned>(c.material)) << c.name;
            }
        }
        // Top, bottom, two edge sides, two end sides.
        EXPECT_EQ(quads, c.faces ? 6 : 0) << c.name;
        EXPECT_FALSE(rec.Enabled(GL_BLEND)) << c.name;
        EXPECT_FALSE(rec.Enabled(GL_TEXTURE_2D)) << c.name;
        if (c.blend) {
            EXPECT_EQ(rec.CountEvents("blend_func"), 1) << c.name;
        }
    }
}

// Top and bottom faces at their heights; an edge with more points fans its extra points to the
// shorter edge's last point.
TEST_F(ModelTest, StepFacesBetweenEdgesOfUnequalLength)
{
    const double a[] = {0, 0, 0, 100, 0, 200, 0, 300};  // four points
    const double b[] = {1000, 0, 1000, 300};           // two points
    model.DrawStep(0, a, 4, -1, 2, 200.0, 160.0, b, 2);
    int tri = 0, top_quads = 0;
    for (const auto& p : rec.prims) {
        if (p.mode == GL_TRIANGLES)
            tri += p.vertices / 3;
        if (p.mode == GL_QUADS && p.z.size() == 4 && p.z[0] == 200.0 && p.z[3] == 200.0)
            top_quads += 1;
    }
    EXPECT_EQ(tri, 2 * 2);  // two extra points, top and bottom
    EXPECT_EQ(top_quads, 1);
}

// A post mount: screws by arrangement on the plate (z = thickness, height 5); arrangement 2
// exchanges width and depth first; wire outlines in slot 3's colour.
TEST_F(ModelTest, PostMountScrewsByArrangement)
{
    struct Case {
        int arrangement;
        std::vector<std::pair<double, double>> screws;
        double w, d;
    } cases[] = {
        // width 120, depth 100, offsets 20 / 15: x = +-(60 - 20), y = +-(50 - 15)
        {1, {{-40, 0}, {40, 0}}, 120, 100},
        // exchanged: width 100, depth 120: y = +-(60 - 15)
        {2, {{0, -45}, {0, 45}}, 100, 120},
        {3, {{-40, -35}, {40, -35}, {40, 35}, {-40, 35}}, 120, 100},
        {0, {}, 120, 100},
        {7, {}, 120, 100},
    };
    ICPostMount m;
    m.width = 120;
    m.depth = 100;
    m.thickness = 8;
    m.x_offset = 20;
    m.y_offset = 15;
    m.screw_r = 6.5;
    model.m_colors[IC_SLOT_WIRE] = 0x010203;
    for (const auto& c : cases) {
        rec.Clear();
        m.arrangement = c.arrangement;
        model.DrawPostMount(m, 3);
        std::vector<const gltest::Event*> boxes, screws, box_lines, screw_lines;
        for (const auto& e : rec.events) {
            if (e.name == "box")
                boxes.push_back(&e);
            if (e.name == "hex_prism")
                screws.push_back(&e);
            if (e.name == "box_outline")
                box_lines.push_back(&e);
            if (e.name == "hex_prism_outline")
                screw_lines.push_back(&e);
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->colour, 0x808080u);
        EXPECT_EQ(boxes[0]->args, (std::vector<double>{0, 0, 0, c.w, c.d, 8}));
        ASSERT_EQ(screws.size(), c.screws.size()) << c.arrangement;
        for (size_t i = 0; i < screws.size(); ++i) {
            EXPECT_EQ(screws[i]->colour, 0xC8C8C8u);
            EXPECT_EQ(screws[i]->args, (std::vector<double>{c.screws[i].first, c.screws[i].second, 8, 6.5, 5}))
                << c.arrangement << " screw " << i;
        }
        ASSERT_EQ(box_lines.size(), 1u);
        EXPECT_EQ(box_lines[0]->colour, 0x010203u);
        EXPECT_EQ(screw_lines.size(), c.screws.size());
    }
    // Nothing for render 0 without picking; a textured plate with slot 16's texture.
    rec.Clear();
    model.DrawPostMount(m, 0);
    EXPECT_TRUE(rec.events.empty());
    model.m_materials[IC_SLOT_BASE_PLATES] = 4;
    model.DrawPostMount(m, 2);
    EXPECT_EQ(rec.CountEvents("textured_box"), 1);
    EXPECT_EQ(rec.bound, 104u);
    EXPECT_FALSE(rec.Enabled(GL_TEXTURE_2D));
}

// Walls always draw faces, back faces culled, also in wire mode; the cylinder wall follows the
// render word: 20 quads, 20 vertical edges and two rings.
TEST_F(ModelTest, WallsAndCylinderWall)
{
    BCLine walls[2];
    walls[0].SetFromPoints(0, 0, 0, 2000);
    walls[1].SetFromPoints(0, 2000, 1500, 2000);
    model.DrawWalls(2, 1, 2750.0, walls);
    ASSERT_EQ(rec.prims.size(), 1u);
    EXPECT_EQ(rec.prims[0].Quads(), 2);
    EXPECT_TRUE(rec.prims[0].cull);
    EXPECT_EQ(rec.prims[0].cull_mode, static_cast<unsigned>(GL_BACK));
    EXPECT_EQ(rec.prims[0].Colour(), 0xB4FFB4u);
    EXPECT_FALSE(rec.Enabled(GL_CULL_FACE));
    // Direction +1: each wall from its end to its start.
    EXPECT_EQ(rec.prims[0].y[0], 2000.0);
    EXPECT_EQ(rec.prims[0].y[3], 0.0);

    struct Case {
        int render, quads, edges, loops;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 20, 2}, {2, 20, 0, 0}, {3, 20, 20, 2}};
    for (const auto& c : cases) {
        rec.Clear();
        model.DrawCylinderWall(0x336699, c.render, 0, 0, 100, 0, 3750);
        int quads = 0, edges = 0, loops = 0;
        for (const auto& p : rec.prims) {
            quads += p.Quads();
            if (p.mode == GL_LINES)
                edges += p.vertices / 2;
            if (p.mode == GL_LINE_LOOP)
                ++loops;
        }
        EXPECT_EQ(quads, c.quads) << c.render;
        EXPECT_EQ(edges, c.edges) << c.render;
        EXPECT_EQ(loops, c.loops) << c.render;
    }
}

}  // namespace
