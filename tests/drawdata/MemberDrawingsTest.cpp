#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "drawdata/IDMemberHelpers.h"
#include "tests/drawdata/PartsViewFixture.h"

using namespace viewtest;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct Drawing {
    std::unique_ptr<IDStairDataGeneral> d = std::make_unique<IDStairDataGeneral>();
    IDExportMetaData& p = d->m_parts;
    BCDrawBlock* b = nullptr;
    Drawing()
    {
        p.Reset();
        p.m_direction = 1;
        Material(p);
        d->InitDrawing(20);
        b = d->m_registry.AddBlock("member");
    }
};

std::vector<const BCDrawDimLen*> Dims(const BCDrawBlock* b, int kind = BC_DRAW_DIM_LEN)
{
    std::vector<const BCDrawDimLen*> out;
    for (const BCDrawObject* o : Objects(b, kind))
        out.push_back(static_cast<const BCDrawDimLen*>(o));
    return out;
}

std::vector<const BCDrawDimArc1*> Angles(const BCDrawBlock* b, int kind)
{
    std::vector<const BCDrawDimArc1*> out;
    for (const BCDrawObject* o : Objects(b, kind))
        out.push_back(static_cast<const BCDrawDimArc1*>(o));
    return out;
}

// Lines drawn with the style.
std::vector<std::vector<double>> LinesWith(const BCDrawBlock* b, const BCDrawStyle* s)
{
    std::vector<std::vector<double>> out;
    for (const BCDrawObject* o : Objects(b, BC_DRAW_LINE)) {
        const auto* l = static_cast<const BCDrawLine*>(o);
        if (l->m_style == s)
            out.push_back({l->m_line.m_x1, l->m_line.m_y1, l->m_line.m_x2, l->m_line.m_y2});
    }
    return out;
}

// --- Panels ---

TEST(MemberDrawings, Panel)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> outline;  // r, a
        std::size_t lengths;
        std::size_t arc2, arc3;
        double shown;  // the angle the page writes, degrees (the corner's, never its reflex)
    };
    const Case cases[] = {
        {"rectangle", {{800, 0}, {0, -kPi / 2}, {900, 0}, {0, -kPi / 2}, {800, 0}, {0, -kPi / 2}, {900, 0}}, 3, 0, 0, 0},
        {"60 degrees", {{800, 0}, {0, -kPi / 3}, {900, 0}}, 1, 0, 1, 120},
        {"60 degrees the other way", {{800, 0}, {0, kPi / 3}, {900, 0}}, 1, 0, 1, 120},
        {"120 degrees", {{800, 0}, {0, -2 * kPi / 3}, {900, 0}}, 1, 1, 0, 60},
        {"120 degrees the other way", {{800, 0}, {0, 2 * kPi / 3}, {900, 0}}, 1, 1, 0, 60},
        {"a turn first", {{0, -kPi / 3}, {800, 0}, {0, -kPi / 2}, {900, 0}}, 1, 0, 0, 0},
    };
    // The angle the page renderer writes for an angle dimension: from the first ray it draws to
    // the second, clockwise, 0 to 360 degrees.
    const auto shown = [](const BCDrawDimArc1* a) {
        const bool inside = a->m_kind == BC_DRAW_DIM_ARC3;
        const double r1 = inside ? a->m_line1.m_angle + kPi : a->m_line1.m_angle;
        const double r2 = inside ? a->m_line2.m_angle : a->m_line2.m_angle + kPi;
        double deg = (a->m_side < 1 ? r2 - r1 : r1 - r2) * 180.0 / kPi;
        deg = std::fmod(deg, 360.0);
        return deg < 0 ? deg + 360.0 : deg;
    };
    for (const Case& c : cases) {
        Drawing t;
        const int cs = Section(t.p, ID_SECTION_PLATE, 8, 8);
        BCArcLine& o = t.p.GetCrossSection(cs)->m_outline;
        o.AllocElements(8);
        o.SetStart(0, 0, kPi / 2);
        for (const auto& [r, a] : c.outline)
            o.AppendElement(r, a);
        const IDMember& m = Member(t.p, ID_USAGE_FILLING_PANEL, u"1.1.1", cs);
        EXPECT_EQ(t.d->DrawPanelMember(m, t.b, 1), 0.0);
        ASSERT_EQ(Objects(t.b, BC_DRAW_ARC_LINE, 26).size(), 1u) << c.what;
        EXPECT_EQ(Dims(t.b).size(), c.lengths) << c.what;
        const auto a2 = Angles(t.b, BC_DRAW_DIM_ARC2), a3 = Angles(t.b, BC_DRAW_DIM_ARC3);
        EXPECT_EQ(a2.size(), c.arc2) << c.what;
        EXPECT_EQ(a3.size(), c.arc3) << c.what;
        for (const auto* a : a2) {
            EXPECT_TRUE(a->m_offset == 10.0f && a->m_attribute == 28);
            EXPECT_NEAR(shown(a), c.shown, 1e-6) << c.what;
        }
        for (const auto* a : a3) {
            EXPECT_TRUE(a->m_offset == 8.0f && a->m_attribute == 28);
            EXPECT_NEAR(shown(a), c.shown, 1e-6) << c.what;
        }
        for (const auto* d : Dims(t.b))
            EXPECT_TRUE(d->m_side == 1 && d->m_offset == 8.0f && d->m_attribute == 28);
        // Without dimensions: the outline alone.
        BCDrawBlock* plain = t.d->m_registry.AddBlock("plain");
        t.d->DrawPanelMember(m, plain, 0);
        EXPECT_EQ(plain->m_count, 1);
    }
}

// --- Plates ---

TEST(MemberDrawings, Plate)
{
    struct Case {
        const char* what;
        int holes, side_view;
        std::vector<float> length_offsets;  // every length dimension's offset, in order
        std::size_t circles, hole_lines;
    };
    const Case cases[] = {
        {"no holes", 0, 0, {8, 8}, 0, 0},
        {"four holes in plan", 4, 0, {8, 8, 8, 8, 8, 8, 8, 13, 13}, 4, 8},
        {"two holes in plan", 2, 0, {8, 8, 8, 8, 13, 8}, 2, 4},
        {"edge view", 4, 1, {8, 8}, 0, 4},
    };
    for (const Case& c : cases) {
        Drawing t;
        const int cs = Section(t.p, ID_SECTION_PLATE, 120, 10, u"BL10", u"");
        IDMember& m = Member(t.p, ID_USAGE_BASE_PLATE, u"1.1.1", cs);
        m.m_step_length = 200;
        m.m_axes.m_first = BC3DLine(0, 0, 0, 0, 60, 0);
        m.m_axes.m_second = BC3DLine(200, 0, 0, 200, 60, 0);
        const double at[4][2] = {{30, -40}, {170, -40}, {30, 40}, {170, 40}};
        for (int k = 0; k < c.holes; ++k) {
            const int h = t.p.AddHole();
            t.p.GetHole(h)->m_diameter = 13;
            t.p.GetHole(h)->m_origin = BC3DPoint(at[k][0], 0, at[k][1]);
            t.p.GetMember(0)->m_holes.push_back(h);
        }
        const IDMember& mm = *t.p.GetMember(0);
        EXPECT_DOUBLE_EQ(t.d->DrawPlateMember(t.b, mm, 26, 28, c.side_view, 1, 20), 0.0);
        const double w = c.side_view ? 10 : 120;
        const std::vector<std::vector<double>> edges = {
            {0, -w / 2, 0, w / 2}, {200, -w / 2, 200, w / 2}, {0, w / 2, 200, w / 2}, {0, -w / 2, 200, -w / 2}};
        const auto outline = LinesWith(t.b, t.d->m_pen_layer_w035);
        ASSERT_GE(outline.size(), 4u) << c.what;
        EXPECT_EQ(std::vector<std::vector<double>>(outline.begin(), outline.begin() + 4), edges) << c.what;
        const auto dashdot = LinesWith(t.b, t.d->m_pen_c7_dashdot);
        ASSERT_EQ(dashdot.size(), 2 + c.hole_lines) << c.what;
        EXPECT_EQ(dashdot[0], (std::vector<double>{-60, 0, 260, 0}));
        EXPECT_EQ(dashdot[1], (std::vector<double>{100, w / 2 + 60, 100, -w / 2 - 60}));
        EXPECT_EQ(Objects(t.b, BC_DRAW_CIRCLE, 26).size(), c.circles) << c.what;
        std::vector<float> offsets;
        for (const auto* d : Dims(t.b))
            offsets.push_back(d->m_offset);
        EXPECT_EQ(offsets, c.length_offsets) << c.what;
        if (c.holes == 4 && c.side_view == 0) {
            // The chains: top edge 30 / 140 / 30, right edge 20 / 80 / 20, the diameter 13.
            const double lengths[] = {30, 140, 30, 20, 80, 20, 13, 200, 120};
            for (std::size_t i = 0; i < std::size(lengths); ++i)
                EXPECT_NEAR(Dims(t.b)[i]->m_line.m_length, lengths[i], 1e-9) << i;
        }
    }
}

// --- Straight members ---

// A bar of length 1000 with section a x b lying along x; the ends slanted by the corners'
// shifts (positive: the lower corner lies further along x).
IDMember& Bar(Drawing& t, int kind, double a, double b, double start_shift = 0, double end_shift = 0)
{
    const int cs = Section(t.p, kind, a, b);
    IDMember& m = Member(t.p, ID_USAGE_HANDRAIL, u"1.1.1", cs);
    m.m_axes.m_first = BC3DLine(0, 0, 0, start_shift, -a / 2, 0);
    m.m_axes.m_second = BC3DLine(1000, 0, 0, 1000 + end_shift, -a / 2, 0);
    return m;
}

TEST(MemberDrawings, StraightSquareEndsAndViews)
{
    for (int kind : {ID_SECTION_RECT_TUBE, ID_SECTION_ROUND_TUBE}) {
        const bool round = kind == ID_SECTION_ROUND_TUBE;
        Drawing t;
        const double a = round ? 42.4 : 40, b = round ? 42.4 : 20;
        const IDMember& m = Bar(t, kind, a, b);
        EXPECT_DOUBLE_EQ(t.d->DrawStraightMember(m, 26, t.b, 28, 1, 1, 1, 20), 0.0);
        EXPECT_TRUE(Angles(t.b, BC_DRAW_DIM_ARC2).empty());
        const auto dims = Dims(t.b);
        // View 0: the length at 8 and the height at the far end; view 1 its height when the
        // sizes differ.
        ASSERT_EQ(dims.size(), round ? 2u : 3u);
        EXPECT_NEAR(dims[0]->m_line.m_length, 1000, 1e-9);
        EXPECT_FLOAT_EQ(dims[0]->m_offset, 8);
        EXPECT_NEAR(dims[1]->m_line.m_x1, 1000, 1e-9);
        EXPECT_NEAR(dims[1]->m_line.m_length, a, 1e-9);
        EXPECT_EQ(std::u16string(dims[1]->m_text), round ? u"\u00d842" : u"");
        // The second view stands 6 n below the first, edge to edge: its centre line at
        // -(a/2 + b/2 + 120).
        const auto centre = LinesWith(t.b, t.d->m_pen_c7_dashdot);
        ASSERT_EQ(centre.size(), 2u);
        EXPECT_EQ(centre[0], (std::vector<double>{-60, 0, 1060, 0}));
        EXPECT_NEAR(centre[1][1], -(a / 2 + b / 2 + 120), 1e-9);
        if (!round)
            EXPECT_NEAR(dims[2]->m_line.m_length, b, 1e-9);
    }
    // No cross section: nothing, result 0.
    Drawing t;
    IDMember& m = Bar(t, ID_SECTION_RECT_TUBE, 40, 20);
    m.m_axes.m_second = BC3DLine(1000, 0, 100, 1000, -20, 100);
    m.m_cross_section = 5;
    EXPECT_EQ(t.d->DrawStraightMember(m, 26, t.b, 28, 1, 1, 1, 20), 0.0);
    EXPECT_EQ(t.b->m_count, 0);
    // The result is the axis slope.
    m.m_cross_section = 0;
    EXPECT_NEAR(t.d->DrawStraightMember(m, 26, t.b, 28, 0, 0, 0, 20), std::atan(0.1), 1e-12);
}

TEST(MemberDrawings, StraightCutAngles)
{
    const double h = 40, d01 = 20 * std::tan(0.1 * kDeg), d3 = 20 * std::tan(0.3 * kDeg), d = 20 * std::tan(30 * kDeg);
    struct Case {
        const char* what;
        double start_shift, end_shift;
        int angles;
        int angle_side, proj_side;
        bool bottom;  // dimensioned on the bottom side of view 0
    };
    const Case cases[] = {
        {"0.1 degrees", d01, 0, 0, 0, 0, false},
        {"0.3 degrees", d3, 0, 1, -1, 1, true},
        {"start, top side", -d, 0, 1, 1, 1, false},
        {"start, bottom side", d, 0, 1, -1, 1, true},
        {"far, top side", 0, d, 1, -1, -1, false},
        {"far, bottom side", 0, -d, 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        Drawing t;
        const IDMember& m = Bar(t, ID_SECTION_RECT_TUBE, h, 20, c.start_shift, c.end_shift);
        t.d->DrawStraightMember(m, 26, t.b, 28, 1, 1, 1, 20);
        const auto a2 = Angles(t.b, BC_DRAW_DIM_ARC2);
        ASSERT_EQ(static_cast<int>(a2.size()), c.angles) << c.what;
        if (c.angles) {
            EXPECT_EQ(a2[0]->m_side, c.angle_side) << c.what;
            EXPECT_FLOAT_EQ(a2[0]->m_offset, 13) << c.what;
            const auto* proj = Dims(t.b)[0];
            EXPECT_EQ(proj->m_side, c.proj_side) << c.what;
            EXPECT_FLOAT_EQ(proj->m_offset, 8) << c.what;
            EXPECT_NEAR(proj->m_line.m_length, 2 * std::fabs(c.start_shift + c.end_shift), 1e-9) << c.what;
            // The overall length on the top side: after the cut when it stood there.
            EXPECT_FLOAT_EQ(Dims(t.b)[1]->m_offset, c.bottom ? 8 : 18) << c.what;
        }
        // The second view moves 10 n further down for a cut dimensioned on view 0's bottom.
        const auto centre = LinesWith(t.b, t.d->m_pen_c7_dashdot);
        EXPECT_NEAR(centre[1][1], -(h / 2 + 10 + 120 + (c.bottom ? 200 : 0)), 1e-9) << c.what;
    }
}

// The label of a cut: the slant from square that the fitter sets on the saw and the edge the
// cut leaves short, read off the member's own cut (angle to the axis, turn 0: the upper edge
// short at either end, 180: the lower one), and the arc spans what the label says.
TEST(MemberDrawings, CutLabelsFollowTheMembersCut)
{
    struct Case {
        const char* what;
        bool far;             // the far end, else the start
        double cut, turn;     // the member's cut at that end
        const char16_t* label;  // null: no angle dimension
    };
    const Case cases[] = {
        {"58 turned 0 at the start", false, 58.0, 0.0, u"32.0° oben kurz"},
        {"58 turned 180 at the start", false, 58.0, 180.0, u"32.0° unten kurz"},
        {"58 turned 0 at the far end", true, 58.0, 0.0, u"32.0° oben kurz"},
        {"58 turned 180 at the far end", true, 58.0, 180.0, u"32.0° unten kurz"},
        {"nearly square", false, 88.0, 180.0, u"2.0° unten kurz"},
        {"nearly along the axis", true, 1.0, 0.0, u"89.0° oben kurz"},
        {"a mitre", true, 45.0, 180.0, u"45.0° unten kurz"},
        {"square", false, 90.0, 0.0, nullptr},
        {"within 0.2 degrees of square", true, 89.9, 0.0, nullptr},
    };
    const double h = 40;
    for (const Case& c : cases) {
        // The lower corner's shift along x: a short upper edge sets the upper corner inwards.
        const double slant = (90.0 - c.cut) * kDeg, inward = c.far ? -1.0 : 1.0;
        const double shift = -(c.turn == 0.0 ? 1.0 : -1.0) * inward * h / 2 * std::tan(slant);
        Drawing t;
        IDMember& m = Bar(t, ID_SECTION_RECT_TUBE, h, 20, c.far ? 0.0 : shift, c.far ? shift : 0.0);
        (c.far ? m.m_end_cut_angle : m.m_start_cut_angle) = c.cut;
        (c.far ? m.m_end_cut_turn : m.m_start_cut_turn) = c.turn;
        t.d->DrawStraightMember(m, 26, t.b, 28, 0, 1, 0, 20);
        const auto a2 = Angles(t.b, BC_DRAW_DIM_ARC2);
        ASSERT_EQ(a2.size(), c.label ? 1u : 0u) << c.what;
        if (!c.label)
            continue;
        EXPECT_EQ(std::u16string(a2[0]->m_text), c.label) << c.what;
        EXPECT_EQ(std::u16string(a2[0]->m_text), iddraw::CutAngleText(90.0 - c.cut, c.turn == 0.0)) << c.what;
        // What the page, the text boxes and the DXF write, and what the arc spans.
        EXPECT_EQ(BCDimArcText(*a2[0]), c.label) << c.what;
        EXPECT_NEAR(BCDimArcDegrees(a2[0]->m_line1, a2[0]->m_line2, a2[0]->m_side, false), 90.0 - c.cut, 1e-9)
            << c.what;
    }
}

// A sloped tube whose far end is cut upright on the bisector of a turn in plan (as a handrail
// where it meets the next flight's at a corner): its cut line leans both up and across. The side
// view draws the end plumb over the tube's full height, unlabelled; the second view shows the
// cut as it is sawn, at its slant from square, labelled; the overall length reaches the far
// end of the cut face.
TEST(MemberDrawings, CutTurnedAcrossShownAsSawn)
{
    const double h = 48.3;
    for (double slope : {0.0, 20.0, 40.0})
        for (double turn : {90.0, 60.0}) {
            const std::string what = std::to_string(slope) + " / " + std::to_string(turn);
            // The cut plane's normal in the member's frame (x along, y up, z across) and the cut
            // line: the axis brought into that plane, down, reaching the tube's surface.
            const double s = slope * kDeg, t = turn / 2 * kDeg;
            const double nx = std::cos(t) * std::cos(s), ny = -std::cos(t) * std::sin(s), nz = std::sin(t);
            double dx = 1.0 - nx * nx, dy = -nx * ny, dz = -nx * nz;
            const double k = -h / 2 / std::hypot(dy, dz);
            dx *= k, dy *= k, dz *= k;
            Drawing dr;
            IDMember& m = Bar(dr, ID_SECTION_ROUND_TUBE, h, h);
            m.m_axes.m_second = BC3DLine(1000, 0, 0, 1000 + dx, dy, dz);
            m.m_end_cut_angle = std::asin(nx) / kDeg;
            m.m_end_cut_turn = 100.0;
            dr.d->DrawStraightMember(m, 26, dr.b, 28, 1, 1, 1, 20);
            const bool across = slope > 0.0;  // a level tube's cut lies in its second view already
            // The side view: the far end over the full height, slanted from square by the slope
            // (a level tube's end is seen as its face's outline).
            int ends = across ? 0 : 1;
            for (const auto& l : LinesWith(dr.b, dr.d->m_pen_layer_w035))
                if (across && l[0] > 900 && std::fabs(std::fabs(l[1] - l[3]) - h) < 1e-9 && l[1] > -h && l[3] > -h) {
                    EXPECT_NEAR(std::atan2(std::fabs(l[0] - l[2]), h) / kDeg, slope, 1e-9) << what;
                    ++ends;
                }
            EXPECT_EQ(ends, 1) << what;
            // One label, in the second view: the slant from square.
            const auto a2 = Angles(dr.b, BC_DRAW_DIM_ARC2);
            ASSERT_EQ(a2.size(), 1u) << what;
            EXPECT_LT(a2[0]->m_line1.m_y1, -h) << what;
            EXPECT_NEAR(BCDimArcDegrees(a2[0]->m_line1, a2[0]->m_line2, a2[0]->m_side, false), 90.0 - m.m_end_cut_angle,
                        1e-9)
                << what;
            const auto dims = Dims(dr.b);
            ASSERT_FALSE(dims.empty()) << what;
            EXPECT_NEAR(dims[0]->m_line.m_length, 1000 + std::fabs(dx), 1e-9) << what;
        }
}

// --- Posts ---

// A post from x 0 to 1000 across y 0 .. -40 in the drawing (side geometry: x across, y along).
IDMember& Post(Drawing& t, int kind = ID_SECTION_RECT_TUBE)
{
    const int cs = Section(t.p, kind, 40, 30);
    IDMember& m = Member(t.p, ID_USAGE_POST, u"1.1.1", cs);
    m.m_side_part.m_edge0 = BC3DLine(0, 1000, 0, 0, 0, 0);
    m.m_side_part.m_edge1 = BC3DLine(40, 1000, 0, 40, 0, 0);
    m.m_side_part.m_edge2 = BC3DLine(40, 1000, 0, 40, 0, 0);
    m.m_side_part.m_origin = BC3DPoint(900, 0, 0);
    return m;
}

TEST(MemberDrawings, PostEnds)
{
    struct Case {
        const char* what;
        double extension;
        int shape;
        int second_view;
        bool dashed_piece, end_edge, cross_line;
    };
    const Case cases[] = {
        {"extension, set in", 30, -1, 1, true, true, false},
        {"no extension", 0, -1, 1, false, true, false},
        {"shape 3", 30, 3, 1, false, true, false},
        {"shape 1 with the second view", 30, 1, 1, true, false, true},
        {"shape 1 alone", 30, 1, 0, false, false, false},
    };
    for (const Case& c : cases) {
        Drawing t;
        IDMember& m = Post(t);
        m.m_start_joint.m_depth = c.extension;
        m.m_start_joint.m_type = c.shape;
        EXPECT_DOUBLE_EQ(t.d->DrawPostMember(m, t.b, 26, 28, c.second_view, 0, 0, 20), kPi / 2);
        const auto dashed = LinesWith(t.b, t.d->m_pen_layer_dashed);
        const auto solid = LinesWith(t.b, t.d->m_pen_layer_w035);
        const std::vector<double> piece = {0, 0, 30, 0};
        bool has_piece = false, has_edge = false, has_cross = false;
        for (const auto& l : dashed) {
            has_piece |= l == piece;
            has_cross |= l == std::vector<double>{30, -40, 30, 0};
        }
        for (const auto& l : c.dashed_piece ? dashed : solid)
            has_edge |= l == std::vector<double>{0, 0, 0, -40};
        EXPECT_EQ(has_piece, c.dashed_piece) << c.what;
        EXPECT_EQ(has_edge, c.end_edge) << c.what;
        EXPECT_EQ(has_cross, c.cross_line) << c.what;
        // The post mark at x 900 across the post, n inside its edges.
        EXPECT_EQ(LinesWith(t.b, t.d->m_pen_c7_dashdot)[0], (std::vector<double>{900, 20, 900, -60}));
    }
}

// An end line along the post (no run across it) keeps the extension as it is, instead of
// dividing it by a cosine of nearly 0.
TEST(MemberDrawings, PostEndLineAlongThePostKeepsTheExtension)
{
    Drawing t;
    IDMember& m = Post(t);
    m.m_side_part.m_edge2 = BC3DLine(0, 1000, 0, 0, 50, 0);
    m.m_start_joint.m_depth = 30;
    t.d->DrawPostMember(m, t.b, 26, 28, 0, 0, 0, 20);
    for (const auto& l : Segments(t.b))
        for (double v : l)
            EXPECT_LT(std::fabs(v), 2000);
    EXPECT_EQ(LinesWith(t.b, t.d->m_pen_layer_dashed)[0], (std::vector<double>{0, 0, 30, 0}));
}

// A post top of two planes meeting under a bend of the handrail: each sloped plane gets its own
// cut-angle label (its slant from square), a level one none; a plain sloped top gets one.
TEST(MemberDrawings, PostTopOfTwoPlanesLabelsEach)
{
    struct Case {
        const char* what;
        double front, kink_x, kink, back;  // top heights at the front, the bend, the back
        bool kinked;
        std::vector<std::u16string> angles;  // the labels' angles, as the texts begin
    };
    const Case cases[] = {
        {"two slopes", 940, 15, 960, 1010, true, {u"53.1\u00b0", u"63.4\u00b0"}},
        {"level, then rising", 960, 15, 960, 1010, true, {u"63.4\u00b0"}},
        {"plain slope", 960, 20, 985, 1010, false, {u"51.3\u00b0"}},
    };
    for (const Case& c : cases) {
        Drawing t;
        IDMember& m = Post(t);
        m.m_side_part.m_edge0.m_start.y = c.front;
        m.m_side_part.m_edge1.m_start.y = c.back;
        if (c.kinked) {
            m.m_side_part.m_edge2.m_start = BC3DPoint(c.kink_x, c.kink, 1);
            m.m_side_part.m_outline_flags = 1;
        }
        t.d->DrawPostMember(m, t.b, 26, 28, 0, 1, 0, 20);
        std::vector<std::u16string> got;
        for (const BCDrawDimArc1* a : Angles(t.b, BC_DRAW_DIM_ARC2)) {
            const std::u16string text(a->m_text);
            got.push_back(text.substr(0, text.find(u' ')));
        }
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.angles) << c.what;
    }
}

TEST(MemberDrawings, PostHolesAndSecondView)
{
    Drawing t;
    IDMember& post = Post(t);
    const int types[] = {6, 3, 4, 8};
    const double along[] = {700, 500, 300, 100};
    for (int k = 0; k < 4; ++k) {
        const int h = t.p.AddHole();
        IDHole& hole = *t.p.GetHole(h);
        hole.m_diameter = 13;
        hole.m_origin = BC3DPoint(along[k], 0, 0);  // along the post from its start
        hole.m_angle = 30 * kDeg;
        hole.m_usage = types[k];
        t.p.GetMember(post.m_id)->m_holes.push_back(h);
    }
    const IDMember& m = *t.p.GetMember(0);
    t.d->DrawPostMember(m, t.b, 26, 28, 1, 1, 0, 20);
    // Hole groups in the order 8, 4, 3, 6: each on the far side (y 0 above the middle -20) with
    // its label "Ø13.0 30.0°" further out each time.
    const auto far = Dims(t.b, BC_DRAW_DIM_LEN_ALIGN_FAR);
    ASSERT_EQ(far.size(), 4u);
    const double expected_x[] = {100, 300, 500, 700};
    const float expected_offset[] = {8, 13, 18, 23};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(far[k]->m_line.m_x2, expected_x[k], 1e-9) << k;
        EXPECT_FLOAT_EQ(far[k]->m_offset, expected_offset[k]) << k;
    }
    std::vector<double> label_y;
    for (const BCDrawObject* o : Objects(t.b, BC_DRAW_TEXT_RIGHT, 28)) {
        EXPECT_EQ(TextOf(o), u"\u00d813.0 30.0\u00b0");
        label_y.push_back(Text(o)->m_y);
    }
    EXPECT_EQ(label_y, (std::vector<double>{20 * 13, 20 * 18, 20 * 23, 20 * 28}));
    // The overall length after the labels, beyond them; then the second view's width.
    const auto dims = Dims(t.b);
    ASSERT_GE(dims.size(), 2u);
    EXPECT_FLOAT_EQ(dims[dims.size() - 2]->m_offset, 28);
    EXPECT_NEAR(dims[dims.size() - 2]->m_line.m_length, 1000, 1e-9);
    EXPECT_NEAR(dims.back()->m_line.m_length, 30, 1e-9);
    // Second view: its upper edge at y2 - (4 n + 8 n), 30 high.
    const double top = -40 - 12 * 20;
    bool upper = false, lower = false;
    for (const auto& l : LinesWith(t.b, t.d->m_pen_layer_w035)) {
        upper |= l[1] == top && l[3] == top;
        lower |= l[1] == top - 30 && l[3] == top - 30;
    }
    EXPECT_TRUE(upper && lower);
    // Its holes: lines across it, beyond the middle dash-dotted.
    int across = 0;
    for (const auto& l : LinesWith(t.b, t.d->m_pen_c7_dashdot))
        across += l[1] > top && l[3] < top - 30;
    EXPECT_EQ(across, 4);
}

}  // namespace
