// The assembly of whole stairs of every kind and their railing, on the real stairs, through
// the recording call table: what is drawn, in which order, under which display bit.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include "GLRecorder.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "geometry/KISpiralStrings.h"
#include "geometry/KIStep.h"
#include "tests/model/RealStairs.h"
#include "views/view3d/model/ICOGL3DStair.h"

namespace {

// Every slot its own colour, so that a primitive tells its slot.
std::uint32_t SlotColour(int s) { return 0x300000u | (0x10u + static_cast<std::uint32_t>(s)); }

constexpr int kAll = 0xAFFF;  // the document's default display mask

class AssemblyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec.Install(model);
        for (int m = 0; m < BC_OGL_MATERIALS; ++m)
            ogl.m_materials[m].m_texture_name = 100 + m;
        model.m_ogl = &ogl;
        for (int s = 0; s < IC_OGL_SLOTS; ++s) {
            model.m_colors[s] = SlotColour(s);
            model.m_materials[s] = -1;
        }
    }
    // The slot of a primitive (-1: another colour).
    static int SlotOf(std::uint32_t c)
    {
        for (int s = 0; s < IC_OGL_SLOTS; ++s)
            if (SlotColour(s) == c)
                return s;
        return -1;
    }
    // Faces (quads and triangles) per slot.
    std::map<int, int> FacesBySlot() const
    {
        std::map<int, int> m;
        for (const auto& p : rec.prims)
            if (p.mode == GL_QUADS || p.mode == GL_TRIANGLES)
                m[SlotOf(p.Colour())] += p.mode == GL_QUADS ? p.vertices / 4 : p.vertices / 3;
        for (const auto& e : rec.events)
            if (e.name == "outline_solid")
                m[SlotOf(static_cast<std::uint32_t>(e.args[2]))] += 1;
        return m;
    }
    // What was drawn, in order, repeats merged: the slot of each face primitive and of each
    // solid, 100 for a floor circle.
    std::vector<int> Order() const
    {
        std::vector<std::pair<int, int>> seq;
        for (const auto& p : rec.prims)
            if (p.mode == GL_QUADS || p.mode == GL_TRIANGLES)
                seq.emplace_back(p.seq, SlotOf(p.Colour()));
        for (const auto& e : rec.events) {
            if (e.name == "outline_solid")
                seq.emplace_back(e.seq, SlotOf(static_cast<std::uint32_t>(e.args[2])));
            if (e.name == "circle")
                seq.emplace_back(e.seq, 100);
        }
        std::sort(seq.begin(), seq.end());
        std::vector<int> out;
        for (const auto& [n, slot] : seq)
            if (out.empty() || out.back() != slot)
                out.push_back(slot);
        return out;
    }
    int Draw(int kind, const void* stair, int mask, int render)
    {
        if (kind == 1000)
            return model.DrawStair(static_cast<const ACStair*>(stair), mask, render);
        if (kind == 2000)
            return model.DrawRectStair(static_cast<const ACRectStair*>(stair), mask, render);
        return model.DrawSpiralStair(static_cast<const ACSpiralStair*>(stair), mask, render);
    }

    gltest::Recorder rec;
    BCOGL3D ogl;
    ICOGL3DStair model;
};

// One stair of a kind, computed with railing (and walls for kinds 1000 and 2000).
struct AnyStair {
    std::unique_ptr<ACStair> s1;
    std::unique_ptr<ACRectStair> s2;
    std::unique_ptr<ACSpiralStair> s3;
    int kind = 0;
    const void* Get() const
    {
        return kind == 1000 ? static_cast<const void*>(s1.get())
                            : kind == 2000 ? static_cast<const void*>(s2.get()) : static_cast<const void*>(s3.get());
    }
};

AnyStair Make(int kind, int nflights, int dir, int type, int walls = 1)
{
    AnyStair a;
    a.kind = kind;
    if (kind == 1000)
        a.s1 = realstairs::Stair(nflights, dir, type, 1, walls);
    else if (kind == 2000)
        a.s2 = realstairs::RectStair(nflights, nflights, dir, type, 1, walls);
    else
        a.s3 = realstairs::SpiralStair(dir, type, 1);
    return a;
}

constexpr int kSteps = 4, kMounts = 19, kBeams = 5, kStringers = 6, kSpindle = 7, kWalls = 8, kPosts = 10,
              kHandrail = 11, kPanels = 12, kBars = 13, kBooms = 14, kFB = 15, kCircle = 100;

// The parts in their order: construction, railing side 1 then side 0 (handrail, fill, posts
// each), walls, steps with their mounts; the spiral: spindle or stringers, the two floor
// circles, the railing, the steps.
TEST_F(AssemblyTest, PartsInTheirOrder)
{
    struct Case {
        const char* name;
        int kind, nflights, dir, type;
        std::vector<int> head;  // then only steps and mounts
        bool inner = false;     // the spiral's inner railing switched on
    } cases[] = {
        {"winding, one flight, beams", 1000, 1, 1, 0, {kBeams, kHandrail, kBars, kPosts, kHandrail, kBars, kPosts, kWalls, kSteps}},
        {"winding, two flights, lateral stringers", 1000, 2, -1, 3,
         {kStringers, kHandrail, kBars, kPosts, kHandrail, kBars, kPosts, kWalls, kSteps, kMounts}},
        {"winding, three flights, beams", 1000, 3, 1, 1, {kBeams, kHandrail, kBars, kPosts, kHandrail, kBars, kPosts, kWalls, kSteps}},
        {"rectangular, three flights, U-channels", 2000, 3, 1, 3,
         {kBeams, kHandrail, kBars, kPosts, kHandrail, kBars, kPosts, kWalls, kSteps, kMounts}},
        {"rectangular, two flights, saddled stringers", 2000, 2, 1, 2,
         {kStringers, kHandrail, kBars, kPosts, kHandrail, kBars, kPosts, kWalls, kSteps}},
        // A new spiral railing stands on the outer side (the newel is the inner hand hold); an
        // inner railing switched on follows it.
        {"spiral, stringers", 3000, 0, 1, 3, {kStringers, kCircle, kHandrail, kBars, kPosts, kSteps}},
        {"spiral, spindle", 3000, 0, -1, 4, {kSpindle, kCircle, kHandrail, kBars, kPosts, kSteps}},
        {"spiral, spindle, both sides", 3000, 0, -1, 4,
         {kSpindle, kCircle, kHandrail, kBars, kPosts, kHandrail, kBars, kPosts, kSteps}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnyStair st = Make(c.kind, c.nflights, c.dir, c.type);
        if (c.inner)
            realstairs::SwitchOnSpiralInnerRailing(*st.s3);
        rec.Clear();
        ASSERT_EQ(Draw(c.kind, st.Get(), kAll, 3), 0);
        const std::vector<int> order = Order();
        ASSERT_GE(order.size(), c.head.size());
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + c.head.size()), c.head);
        for (size_t i = c.head.size(); i < order.size(); ++i)
            EXPECT_TRUE(order[i] == kSteps || order[i] == kMounts) << "part " << order[i] << " at " << i;
        // The wire colour of the frame is slot 3's.
        EXPECT_EQ(model.m_wire_color, SlotColour(3));
        EXPECT_EQ(ogl.m_wire_colour, SlotColour(3));
        EXPECT_FALSE(rec.Enabled(GL_TEXTURE_2D));
        EXPECT_FALSE(rec.Enabled(GL_BLEND));
        EXPECT_EQ(rec.matrix_depth, 0);
    }
}

// Kinds 1000 and 2000 need the step outlines (state 5); the construction only at state 6.
TEST_F(AssemblyTest, CalculationStateAndMissingStairOrDevice)
{
    struct Case {
        int kind, state, result;
        bool construction, rest;
    } cases[] = {
        {1000, 6, 0, true, true}, {1000, 5, 0, false, true}, {1000, 4, -1, false, false}, {1000, 0, -1, false, false},
        {2000, 6, 0, true, true}, {2000, 5, 0, false, true}, {2000, -1, -1, false, false},
    };
    for (const auto& c : cases) {
        AnyStair st = Make(c.kind, 2, 1, 0);
        (c.kind == 1000 ? st.s1->m_calc_state : st.s2->m_calc_state) = c.state;
        rec.Clear();
        EXPECT_EQ(Draw(c.kind, st.Get(), kAll, 3), c.result) << c.kind << " state " << c.state;
        const auto faces = FacesBySlot();
        EXPECT_EQ(faces.count(kBeams) != 0, c.construction) << c.kind << " state " << c.state;
        for (int slot : {kHandrail, kWalls, kSteps})
            EXPECT_EQ(faces.count(slot) != 0, c.rest) << c.kind << " state " << c.state << " slot " << slot;
    }
    rec.Clear();
    EXPECT_EQ(model.DrawStair(nullptr, kAll, 3), -1);
    EXPECT_EQ(model.DrawRectStair(nullptr, kAll, 3), -1);
    EXPECT_EQ(model.DrawSpiralStair(nullptr, kAll, 3), -1);
    const AnyStair st = Make(1000, 1, 1, 0);
    model.m_ogl = nullptr;
    EXPECT_EQ(model.DrawStair(st.s1.get(), kAll, 3), -1);
    EXPECT_TRUE(rec.prims.empty());
    EXPECT_TRUE(rec.events.empty());
}

// Render word 0 with picking off: the walls of kinds 1000 and 2000 as faces (back faces
// culled), the spiral's two floor circles at 0 and the storey height; nothing else.
TEST_F(AssemblyTest, RenderZeroDrawsOnlyWallsAndCircles)
{
    for (int kind : {1000, 2000}) {
        const AnyStair st = Make(kind, 3, 1, 0);
        rec.Clear();
        EXPECT_EQ(Draw(kind, st.Get(), kAll, 0), 0);
        ASSERT_EQ(rec.prims.size(), 1u) << kind;
        EXPECT_EQ(SlotOf(rec.prims[0].Colour()), kWalls);
        EXPECT_EQ(rec.prims[0].Quads(), 3);  // one wall a flight
        EXPECT_TRUE(rec.prims[0].cull);
        EXPECT_EQ(rec.prims[0].cull_mode, static_cast<unsigned>(GL_BACK));
        EXPECT_EQ(rec.CountEvents("outline_solid"), 0);
    }
    const AnyStair sp = Make(3000, 0, 1, 3);
    rec.Clear();
    EXPECT_EQ(Draw(3000, sp.Get(), kAll, 0), 0);
    EXPECT_TRUE(rec.prims.empty());
    std::vector<std::vector<double>> circles;
    for (const auto& e : rec.events)
        if (e.name == "circle")
            circles.push_back(e.args);
    // The default spiral stair: outer diameter 2200 about the centre (0, 0), two turns to a
    // storey height of 5500.
    ASSERT_EQ(sp.s3->m_dim.m_outer_d, 2200.0);
    ASSERT_EQ(sp.s3->m_dim.m_storey_h, 5500.0);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0], (std::vector<double>{0, 0, 1100, 0}));
    EXPECT_EQ(circles[1], (std::vector<double>{0, 0, 1100, 5500}));
}

// Slot 12 "Glas": the panels first as grey unlit wire outlines, last as transparent faces
// after the steps; lighting and the wire colour are given back.
TEST_F(AssemblyTest, GlassPanelsPreviewThenFaces)
{
    auto s = realstairs::Stair(2, 1, 0, 1, 0);
    s->m_banister.m_fill[0] = s->m_banister.m_fill[1] = 0x101;  // panel fill
    ASSERT_EQ(s->m_banister.Recalc(-1, -1), 0);
    model.m_materials[kPanels] = -2;
    rec.enabled.insert(GL_LIGHTING);
    ASSERT_EQ(model.DrawStair(s.get(), kAll, 3), 0);
    int first_step = -1, last_step = -1, preview = 0, preview_lit = 0, glass = 0, first_glass = -1;
    for (const auto& p : rec.prims) {
        const int slot = SlotOf(p.Colour());
        if (slot == kSteps) {
            last_step = p.seq;
            if (first_step < 0)
                first_step = p.seq;
        }
        if (p.Colour() == 0x808080 && (p.mode == GL_LINE_STRIP || p.mode == GL_LINES)) {
            ++preview;
            preview_lit += p.lighting ? 1 : 0;
            EXPECT_LT(p.seq, first_step < 0 ? 1 << 30 : first_step);
        }
        if (slot == kPanels && p.mode == GL_QUADS) {
            ++glass;
            EXPECT_EQ(p.rgba[3], 32);
            EXPECT_TRUE(p.blend);
            if (first_glass < 0)
                first_glass = p.seq;
        }
    }
    EXPECT_GT(preview, 0);
    EXPECT_EQ(preview_lit, 0);
    EXPECT_GT(glass, 0);
    EXPECT_GT(first_glass, last_step);
    EXPECT_TRUE(rec.Enabled(GL_LIGHTING));
    EXPECT_FALSE(rec.Enabled(GL_BLEND));
    EXPECT_EQ(model.m_wire_color, SlotColour(3));

    // Opaque panels: no preview, the faces in slot 12's colour.
    rec.Clear();
    model.m_materials[kPanels] = -1;
    ASSERT_EQ(model.DrawStair(s.get(), kAll, 3), 0);
    EXPECT_EQ(rec.CountColour(0x808080), 0);
    EXPECT_GT(FacesBySlot()[kPanels], 0);
}

// Stringers in wire mode: lower edges red, upper edges green, joins blue; no solid.
TEST_F(AssemblyTest, StringerWireColours)
{
    const AnyStair st = Make(1000, 2, 1, 2, 0);
    ASSERT_EQ(model.DrawStair(st.s1.get(), kAll, 1), 0);
    std::map<std::uint32_t, int> lines;
    for (const auto& p : rec.prims)
        if (p.mode == GL_LINE_STRIP || p.mode == GL_LINES)
            ++lines[p.Colour()];
    EXPECT_GT(lines[0x0000FF], 0);
    EXPECT_GT(lines[0x00FF00], 0);
    EXPECT_GT(lines[0xFF0000], 0);
    EXPECT_EQ(rec.CountEvents("outline_solid"), 0);
}

// A winding step whose inner edge runs on an arc is drawn polygonised (1 degree chords) and gets
// no mounts; the other steps keep their mounts. Steps are told apart by their identification
// colours (4, i, 0).
TEST_F(AssemblyTest, WindingStepsWithArcsHaveNoMounts)
{
    auto s = realstairs::Stair(2, 1, 3, 0, 0, 300.0);
    KIStep steps;
    ASSERT_EQ(steps.Create(s.get()), 1);
    ASSERT_TRUE(steps.m_use_step_mount);
    std::set<int> curved;
    std::map<int, double> bottom;
    BCArcLine a, b;
    for (int i = 0; i < steps.m_nsteps; ++i) {
        double h = 0.0;
        int arc = 0;
        ASSERT_EQ(steps.CalcIStep(a, b, i, h, arc), 1);
        if (arc)
            curved.insert(i);
        bottom[i] = h - s->m_dim.m_step_d;
    }
    ASSERT_FALSE(curved.empty());
    ASSERT_LT(curved.size(), static_cast<size_t>(steps.m_nsteps));

    model.m_pick_enabled = 1;
    model.m_id_pass = 1;
    ASSERT_EQ(model.DrawStair(s.get(), kSteps | 0x8, 0), 0);
    std::set<int> drawn;
    std::map<int, int> fan;  // triangles fanning the polygonised arc's extra points
    std::set<double> mount_tops;
    for (const auto& p : rec.prims) {
        if (p.rgba[0] == 4 && p.rgba[2] == 0 && p.mode == GL_QUADS && !p.z.empty())
            drawn.insert(p.rgba[1]);
        if (p.rgba[0] == 4 && p.rgba[2] == 0 && p.mode == GL_TRIANGLES)
            fan[p.rgba[1]] += p.vertices / 3;
        if (SlotOf(p.Colour()) == kMounts)
            mount_tops.insert(*std::max_element(p.z.begin(), p.z.end()));
    }
    EXPECT_EQ(static_cast<int>(drawn.size()), steps.m_nsteps);
    for (int i = 0; i < steps.m_nsteps; ++i) {
        const bool has_mount = mount_tops.count(bottom[i]) != 0;
        EXPECT_EQ(has_mount, curved.count(i) == 0) << "step " << i;
        if (curved.count(i)) {
            EXPECT_GT(fan[i], 2) << "step " << i << " polygonised";
        }
    }
}

// Spiral stair of type 4: the spindle from 0 to the storey height + 1000 (20 faces, slot 7),
// no stringers; a wall about the stair culls front faces and follows the render word.
TEST_F(AssemblyTest, SpiralSpindleAndWall)
{
    const AnyStair st = Make(3000, 0, 1, 4);
    ACSpiralStair& s = *const_cast<ACSpiralStair*>(st.s3.get());
    s.m_info.m_use_walls = 1;
    ASSERT_EQ(model.DrawSpiralStair(&s, kAll, 3), 0);
    EXPECT_EQ(rec.CountEvents("outline_solid"), 0);
    int spindle = 0, wall = 0;
    double zmin = 1e9, zmax = -1e9;
    for (const auto& p : rec.prims) {
        if (SlotOf(p.Colour()) == kSpindle && p.mode == GL_QUADS) {
            spindle += p.Quads();
            zmin = std::min(zmin, *std::min_element(p.z.begin(), p.z.end()));
            zmax = std::max(zmax, *std::max_element(p.z.begin(), p.z.end()));
            EXPECT_FALSE(p.cull);
        }
        if (SlotOf(p.Colour()) == kWalls && p.mode == GL_QUADS) {
            wall += p.Quads();
            EXPECT_TRUE(p.cull);
            EXPECT_EQ(p.cull_mode, static_cast<unsigned>(GL_FRONT));
        }
    }
    EXPECT_EQ(spindle, 20);
    EXPECT_EQ(zmin, 0.0);
    EXPECT_EQ(zmax, 5500.0 + 1000.0);
    EXPECT_EQ(wall, 20);
    EXPECT_FALSE(rec.Enabled(GL_CULL_FACE));
    // Wire only: the wall's lines, no faces.
    rec.Clear();
    ASSERT_EQ(model.DrawSpiralStair(&s, kAll, 1), 0);
    EXPECT_EQ(FacesBySlot().count(kWalls), 0u);
    int wall_lines = 0;
    for (const auto& p : rec.prims)
        if (p.mode == GL_LINES || p.mode == GL_LINE_LOOP)
            wall_lines += SlotOf(p.Colour()) == 3 ? 1 : 0;
    EXPECT_GT(wall_lines, 0);
}

// The railing by display mask and railing settings, on a two-flight winding stair with beams.
TEST_F(AssemblyTest, RailingByDisplayMask)
{
    struct Case {
        const char* name;
        int fill, fb, mount, mask;
        std::set<int> shown, hidden;
        int boxes;
    } cases[] = {
        {"all", 130, 0, 0, kAll, {kHandrail, kPosts, kBars}, {kBooms, kFB}, 0},
        {"railing bit clear", 130, 2, 0x12, kAll & ~0x40, {kSteps}, {kHandrail, kPosts, kBars, kBooms, kFB}, 0},
        {"posts with mounts", 130, 0, 0x12, kAll, {kPosts}, {}, 14},
        {"posts without mounts", 130, 0, 0x12, kAll & ~0x200, {kPosts}, {}, 0},
        {"mounts without posts", 130, 0, 0x12, kAll & ~0x100, {kHandrail}, {kPosts}, 0},
        {"continuous foot bracket", 130, 2, 0, kAll, {kFB}, {}, 0},
        {"foot bracket hidden with the fill", 130, 2, 0, kAll & ~0x400, {kHandrail}, {kFB, kBars}, 0},
        {"foot bracket pieces", 130, 1, 0, kAll, {kFB}, {}, 0},
        {"handrail hidden", 130, 0, 0, kAll & ~0x80, {kBars}, {kHandrail}, 0},
        {"booms only", 0x80, 0, 0, kAll, {kBooms}, {kBars}, 0},
        {"horizontal bars", 130, 0, 0, kAll, {kBars}, {kBooms}, 0},
        {"vertical bars", 0x84, 0, 0, kAll, {kBars, kBooms}, {}, 0},
    };
    for (const auto& c : cases) {
        auto s = realstairs::Stair(2, 1, 0, 1, 0);
        ACBanister& b = s->m_banister;
        b.m_fill[0] = b.m_fill[1] = c.fill;
        b.m_fb_valid[0] = b.m_fb_valid[1] = c.fb;
        b.m_mount_type[0] = b.m_mount_type[1] = c.mount;
        ASSERT_EQ(b.Recalc(-1, -1), 0) << c.name;
        rec.Clear();
        ASSERT_EQ(model.DrawStair(s.get(), c.mask, 3), 0) << c.name;
        const auto faces = FacesBySlot();
        for (int slot : c.shown)
            EXPECT_GT(faces.count(slot) ? faces.at(slot) : 0, 0) << c.name << ": slot " << slot;
        for (int slot : c.hidden)
            EXPECT_EQ(faces.count(slot), 0u) << c.name << ": slot " << slot;
        EXPECT_EQ(rec.CountEvents("box") + rec.CountEvents("textured_box"), c.boxes) << c.name;
        EXPECT_EQ(rec.CountEvents("hex_prism"), 2 * c.boxes) << c.name;  // two screws a plate
        EXPECT_EQ(rec.matrix_depth, 0) << c.name;
    }
}

// A post beside the stringer ends square at its foot unless its mount is the base plate that
// meets it in a mitre (the plate's frame slants 45 degrees): a web or a screwed side mount
// leaves the post's end square.
TEST_F(AssemblyTest, SideMountedPostBottoms)
{
    struct Case {
        const char* name;
        int mount;
        bool mitred;
    } cases[] = {
        {"on top", 0, false},
        {"base plate", 0x24, true},
        {"base plate with screws", 0x35, true},
        {"web", 0x26, false},
        {"web with screws", 0x37, false},
        {"side mount", 0x20, false},
    };
    for (const auto& c : cases) {
        auto s = realstairs::Stair(1, 1, 0, 1, 0);
        ACBanister& b = s->m_banister;
        b.m_mount_type[0] = b.m_mount_type[1] = c.mount;
        b.m_side_parts[0].m_dhr_post = 120.0;  // beside the stringer
        ASSERT_EQ(b.Recalc(-1, -1), 0) << c.name;
        double hw = 0, angle = 0, offset = 0, hd = 0, mount = 0;
        ASSERT_NE(b.m_side_parts[0].GetPostMountOffsets(hw, angle, offset, hd, mount), 0) << c.name;
        rec.Clear();
        ASSERT_EQ(model.DrawStair(s.get(), 0x40 | 0x100, 2), 0) << c.name;
        double low = 1e9;
        for (const auto& p : rec.prims)
            if (SlotOf(p.Colour()) == kPosts && !p.z.empty())
                low = std::min(low, *std::min_element(p.z.begin(), p.z.end()));
        // The lowest foot: a square end lies the post's length below it, a mitre hw below.
        double foot = 1e9;
        for (const ACBanisterSidePart& sp : b.m_side_parts)
            for (int l = 0; sp.m_valid_mask && l < sp.m_nposts; ++l)
                foot = std::min(foot, sp.m_posts[l].m_z);
        const double below = c.mitred ? hw : b.m_side_parts[0].m_post_step_dl;
        EXPECT_NEAR(low, foot - below, 0.5) << c.name;  // the tube's facets reach the mitre's foot within 0.2
    }
}

// A side part whose first post is the corner post of the flight before starts at post 1.
TEST_F(AssemblyTest, CornerPostAtTheStartIsDrawnOnce)
{
    auto s = realstairs::Stair(2, 1, 0, 1, 0);
    ASSERT_EQ(model.DrawStair(s.get(), 0x40 | 0x100, 2), 0);
    int posts = 0;
    for (const ACBanisterSidePart& sp : s->m_banister.m_side_parts)
        posts += sp.m_valid_mask ? sp.m_nposts : 0;
    const int before = FacesBySlot()[kPosts];
    ASSERT_GT(posts, 1);
    ASSERT_EQ(before % posts, 0);
    ACBanisterSidePart& second = s->m_banister.m_side_parts[1];
    ASSERT_GT(second.m_nposts, 1);
    second.m_posts[0].m_flags |= POST_FLAG_CORNER;
    rec.Clear();
    ASSERT_EQ(model.DrawStair(s.get(), 0x40 | 0x100, 2), 0);
    EXPECT_EQ(FacesBySlot()[kPosts], before - before / posts);
}

// One pattern for every part: a material of 0 to 12 binds that texture (white faces), any
// other draws in the slot colour; transparency only for steps and panels; every emitter
// leaves texturing, blending and the textured hooks off.
TEST_F(AssemblyTest, MaterialsOfEveryPart)
{
    struct Kind {
        int kind, nflights, type;
    } kinds[] = {{1000, 3, 0}, {1000, 2, 3}, {2000, 3, 3}, {3000, 0, 3}};
    for (const auto& k : kinds) {
        const AnyStair st = Make(k.kind, k.nflights, 1, k.type);
        for (int material : {0, 12, 13, -1, -2, -5}) {
            SCOPED_TRACE(testing::Message() << k.kind << " type " << k.type << " material " << material);
            for (int s = 0; s < IC_OGL_SLOTS; ++s)
                model.m_materials[s] = material;
            rec.Clear();
            ASSERT_EQ(Draw(k.kind, st.Get(), kAll, 3), 0);
            const bool textured = material >= 0 && material <= 12;
            int tex = 0, glass = 0, faces = 0;
            std::set<int> glass_slots;
            for (const auto& p : rec.prims) {
                if (p.mode != GL_QUADS && p.mode != GL_TRIANGLES)
                    continue;
                ++faces;
                if (p.texture) {
                    ++tex;
                    EXPECT_EQ(p.bound, 100u + static_cast<unsigned>(material));
                }
                if (p.blend) {
                    ++glass;
                    glass_slots.insert(SlotOf(p.Colour()));
                    EXPECT_EQ(p.rgba[3], 32);
                }
            }
            EXPECT_GT(faces, 0);
            EXPECT_EQ(tex > 0, textured);
            EXPECT_EQ(glass > 0, material == -2 || material == -5);
            for (int slot : glass_slots)
                EXPECT_TRUE(slot == kSteps || slot == kPanels) << "slot " << slot;
            for (const auto& e : rec.events)
                if (e.name == "outline_solid") {
                    EXPECT_EQ(e.args[3], textured ? material : -1);
                }
            EXPECT_FALSE(rec.Enabled(GL_TEXTURE_2D));
            EXPECT_FALSE(rec.Enabled(GL_BLEND));
            EXPECT_EQ(model.m_extrusion_drawer, &ICOGL3DStair::DrawExtrusionPlain);
            EXPECT_EQ(model.m_vert_extrusion_drawer, &ICOGL3DStair::DrawExtrusionPlain);
            EXPECT_EQ(model.m_edge_tube_drawer, &ICOGL3DStair::DrawEdgeTubePlain);
        }
    }
}

// A spiral stringer that turns more than six pieces of about 174 degrees (three turns here)
// still draws: all its faces, then the railing and the steps.
TEST_F(AssemblyTest, SpiralStringerOfManyTurns)
{
    auto s = realstairs::SpiralStair(1, 3, 1);
    ACSpiralStairDim d = s->m_dim;
    d.m_rotation = 1100.0;
    d.m_storey_h = 2750.0 * 1100.0 / 360.0;
    ASSERT_EQ(s->SpiralRecalcFromNewDimensions(d, s->m_steps, 0, 1), 0);
    // 1100 degrees less the first piece need 19 rad / (pi - 0.1) = 7 pieces a side.
    ASSERT_EQ(KISpiralStrings::WireArcCount(1100.0 * 3.14159265 / 180.0 - 0.3), 7);
    ASSERT_EQ(model.DrawSpiralStair(s.get(), kAll, 3), 0);
    EXPECT_GE(rec.CountEvents("outline_solid"), 14);
    const auto faces = FacesBySlot();
    EXPECT_GT(faces.count(kHandrail) ? faces.at(kHandrail) : 0, 0);
    EXPECT_GT(faces.count(kSteps) ? faces.at(kSteps) : 0, 0);
}

}  // namespace
