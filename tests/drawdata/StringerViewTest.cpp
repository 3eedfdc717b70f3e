// The stringer and beam view and the export drawing over parts models made by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "drawdata/IDDrawingText.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "foundation/core/KCText.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "tests/drawdata/PlanFixture.h"
#include "tests/drawdata/StringerParts.h"

namespace {

using stringertest::Parts;
using stringertest::Rect;
using plantest::OfKindOnLayer;
using plantest::TextOf;

std::vector<std::u16string> Texts(const BCDrawBlock* b, int kind, int layer)
{
    std::vector<std::u16string> out;
    for (const BCDrawObject* o : OfKindOnLayer(b, kind, layer))
        out.push_back(TextOf(o));
    return out;
}

const BCDrawInsertBlock* Insert(const BCDrawBlock* b, int i)
{
    return static_cast<const BCDrawInsertBlock*>(OfKindOnLayer(b, BC_DRAW_INSERT_BLOCK, -1).at(i));
}

std::vector<std::string> PlacedNames(const IDStairDataGeneral& d)
{
    std::vector<std::string> out;
    for (int p = 0; p < d.GetPageCount(); ++p)
        for (const BCDrawObject* o : OfKindOnLayer(d.GetPage(p), BC_DRAW_INSERT_BLOCK, -1))
            out.push_back(static_cast<const BCDrawInsertBlock*>(o)->m_block->m_name);
    return out;
}

// The box of a placed block on its page: the block's own box turned and moved as the insert
// places it.
// The box of all an inserted block draws (its texts as written), where the insert puts it.
std::vector<double> PlacedBox(IDStairDataGeneral& d, const BCDrawInsertBlock* ins)
{
    d.CalcDrawnExtents(ins->m_block, 20);
    const double* b = ins->m_block->m_d;
    const double a = ins->m_rotation * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    std::vector<double> box{1e300, 1e300, -1e300, -1e300};
    for (int k = 0; k < 4; ++k) {
        const double x = b[k & 1 ? 2 : 0], y = b[k & 2 ? 3 : 1];
        const double px = ins->m_x + c * x + s * y, py = ins->m_y + c * y - s * x;
        box = {std::min(box[0], px), std::min(box[1], py), std::max(box[2], px), std::max(box[3], py)};
    }
    return box;
}

class StringerView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(d.m_parts.Reset(), 0);
        d.InitDrawing(20);
    }
    BCDrawBlock* Block(const char* name) { return d.m_registry.AddBlock(name); }

    IDStairData d;
    Parts parts{d.m_parts};
};

TEST_F(StringerView, GridLabelsLengthAndOrigin)
{
    struct Case {
        double station;  // the outline's start lies here
        int first_label_x10;
    } cases[] = {{0.0, 0}, {-150.7, -1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        SetUp();
        parts.Stringer(0, 0, 3050.0, 300.0);
        d.m_parts.GetLocation(0)->m_stations[0] = c.station;
        BCDrawBlock* b = Block("S");
        double angle = -7.0;
        ASSERT_EQ(d.DrawStringer(b, 8, 10, 0, 0, 20, 1, 0, 0, 0, 0, &angle, 1), 1);
        EXPECT_EQ(angle, 0.0);
        std::vector<std::u16string> labels;
        double first_x = 1e9;
        for (const BCDrawObject* o : OfKindOnLayer(b, BC_DRAW_TEXT_CENTER, 10)) {
            const auto* t = static_cast<const BCDrawTextLeft*>(o);
            if (std::fabs(t->m_y - (0.0 - 200.0)) < 1e-9) {  // ymin - 10 n
                labels.push_back(t->m_text);
                first_x = std::min(first_x, t->m_x);
            }
        }
        ASSERT_EQ(labels.size(), 16u);
        EXPECT_EQ(labels.front(), u"0");
        EXPECT_EQ(labels.back(), u"3000");
        EXPECT_NEAR(first_x * 10.0, c.first_label_x10, 1e-6);
        const auto left = OfKindOnLayer(b, BC_DRAW_TEXT_LEFT, 10);
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(TextOf(left[0]), u"3050");
        EXPECT_NEAR(static_cast<const BCDrawTextLeft*>(left[0])->m_x, c.station + 3050.0, 1e-9);
        EXPECT_EQ(TextOf(left[1]), u"300");
        // Upper edge 300 at every grid line (the right end's, 50 further on, would stand on the
        // last one's text at 1:20 and is left out); lower edge 0 from x0 + 200.
        EXPECT_EQ(Texts(b, BC_DRAW_TEXT_CENTER, 10).size(), 16u + 16u + 15u);
    }
}

// A damaged project can put a stringer far out or make it kilometres long: the view draws its
// outline without the grid (where 200 mm no longer move a coordinate, the grid never ended).
TEST_F(StringerView, NoGridOnAnOutlineNoStairHas)
{
    struct Case {
        double station, length;
    } cases[] = {{1e20, 3050.0}, {0.0, 1e7}, {-1e18, 1e6}, {0.0, 4e304}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.station << " " << c.length);
        SetUp();
        parts.Stringer(0, 0, c.length, 300.0);
        d.m_parts.GetLocation(0)->m_stations[0] = c.station;
        BCDrawBlock* b = Block("S");
        ASSERT_EQ(d.DrawStringer(b, 8, 10, 0, 0, 20, 1, 0, 0, 0, 0, nullptr, 1), 1);
        EXPECT_EQ(OfKindOnLayer(b, BC_DRAW_ARC_LINE, 8).size(), 1u);
        EXPECT_LE(Texts(b, BC_DRAW_TEXT_CENTER, 10).size(), 1u);
    }
}

TEST_F(StringerView, LayFlatFindsTheTurnAndTheLowerOfEqualHeights)
{
    struct Case {
        double rise;
        double expected_deg;
    } cases[] = {{0.0, 0.0}, {0.6, 0.6 * 180.0 / M_PI}, {-0.2, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rise);
        SetUp();
        parts.Stringer(0, 0, 3000.0, 250.0, c.rise);
        double angle = -1.0;
        ASSERT_EQ(d.DrawStringer(Block("S"), 8, 10, 0, 0, 20, 0, 0, 1, 0, 0, &angle, 1), 1);
        EXPECT_NEAR(angle, c.expected_deg, 0.06);
    }
    // A square turned by 45 degrees: every quarter turn gives the same height, the smaller wins.
    BCArcLine sq;
    sq.AllocElements(5);
    sq.SetStart(0.0, 0.0, 0.0);
    sq.LineTo(100.0, 0.0);
    sq.LineTo(100.0, 100.0);
    sq.LineTo(0.0, 100.0);
    sq.LineTo(0.0, 0.0);
    EXPECT_EQ(IDStairDataGeneral::LayFlatTurn(sq), 0.0);
}

// The turn search measured the plain way: the path copied, turned and boxed at every step.
double ReferenceTurn(const BCArcLine& outline)
{
    double best_t = 0.0, best_h = 0.0;
    for (int i = 0; i * 0.001 < 1.570796326794896; ++i) {
        BCArcLine work(outline);
        work.RotateAbout(outline.m_start_x, outline.m_start_y, i * 0.001);
        double x0, y0, x1, y1;
        work.GetBoundingBox(x0, y0, x1, y1);
        if (i == 0 || y1 - y0 < best_h - 1e-9)
            best_h = y1 - y0, best_t = i * 0.001;
    }
    return best_t;
}

TEST(StringerLayFlat, TurnSearchEqualsThePlainSearchWithArcs)
{
    for (double rise : {0.0, 0.3, 0.7, 1.2, -0.4}) {
        for (int clockwise : {0, 1}) {
            SCOPED_TRACE(rise * 10 + clockwise);
            // A stringer with two rounded corners (quarter arcs), turned by rise about the
            // origin; the other way round it is the same outline reversed.
            BCArcLine o;
            o.AllocElements(16);
            const double c = std::cos(rise), s = std::sin(rise);
            auto X = [&](double x, double y) { return c * x - s * y; };
            auto Y = [&](double x, double y) { return s * x + c * y; };
            o.SetStart(X(0, 300), Y(0, 300), 0.0);
            o.LineTo(X(2500, 300), Y(2500, 300));
            ASSERT_EQ(o.ArcToAroundCentre(1, X(2800, 0), Y(2800, 0), X(2500, 0), Y(2500, 0)), 1);
            o.LineTo(X(2800, -300), Y(2800, -300));
            o.LineTo(X(0, -300), Y(0, -300));
            ASSERT_EQ(o.ArcToAroundCentre(1, X(-300, 0), Y(-300, 0), X(0, 0), Y(0, 0)), 1);
            o.LineTo(X(0, 300), Y(0, 300));
            if (!clockwise) {
                ASSERT_EQ(o.Reverse(), 1);
            }
            int arcs = 0;
            for (int i = 0; i < o.GetCount(); ++i)
                arcs += o.GetElement(i)->IsArc() ? 1 : 0;
            ASSERT_EQ(arcs, 2);
            EXPECT_NEAR(IDStairDataGeneral::LayFlatTurn(o), ReferenceTurn(o), 1e-12);
        }
    }
}

TEST_F(StringerView, FullFlagStepsHolesAndFixedLayers)
{
    const int member = parts.Stringer(0, 1, 2000.0, 300.0);
    parts.Contour(member, ID_USAGE_STEP, Rect(100.0, 200.0, 400.0, 240.0));
    parts.Contour(member, ID_USAGE_STEP, Rect(600.0, 250.0, 900.0, 290.0));
    parts.Contour(member, ID_USAGE_STEP_MOUNT, Rect(100.0, 100.0, 300.0, 140.0), u"M1");
    parts.Contour(member, ID_USAGE_HOLE_OR_MARK, Rect(1000.0, 290.0, 1020.0, 310.0));
    for (double x : {200.0, 500.0, 800.0})
        parts.Hole(member, ID_USAGE_STEP, x, 150.0, 14.0);
    parts.Hole(member, ID_USAGE_HOLE_OR_MARK, 1010.0, 260.0, 11.0);

    struct Case {
        int full, step_mode, layer_a, layer_b, options;
        std::size_t steps, step_holes, crosses, labels;
    } cases[] = {
        {1, 1, 8, 10, 1, 2, 3, 0, 1},
        {1, 2, 8, 10, 1, 2, 3, 6, 1},  // holes: crosses, no step corners
        {1, 3, 8, 10, 1, 2, 3, 6, 1},
        {0, 1, 8, 10, 1, 0, 0, 0, 1},  // saddled: no steps, no stringer holes
        {1, 0, 23, 24, 0, 2, 3, 0, 1},  // railing side view: no options
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step_mode * 10 + c.full);
        BCDrawBlock* b = Block("S");
        const int o = c.options;
        ASSERT_EQ(d.DrawStringer(b, c.layer_a, c.layer_b, 0, 1, 20, o, c.step_mode, 0, o, o, nullptr, c.full), 1);
        EXPECT_EQ(OfKindOnLayer(b, BC_DRAW_ARC_LINE, c.layer_a).size(), 1u);
        EXPECT_EQ(OfKindOnLayer(b, BC_DRAW_ARC_LINE, 9).size(), c.steps + c.labels);
        EXPECT_EQ(OfKindOnLayer(b, BC_DRAW_CIRCLE, 8).size(), c.step_holes + 1);  // + the post hole
        EXPECT_EQ(OfKindOnLayer(b, BC_DRAW_LINE, c.layer_b).size() >= c.crosses, true);
        EXPECT_EQ(OfKindOnLayer(b, BC_DRAW_TEXT_CENTER, 9).size(), c.labels);
        EXPECT_EQ(OfKindOnLayer(b, BC_DRAW_ARC_LINE, 10).size(), static_cast<std::size_t>(o));  // post cross
        EXPECT_EQ(OfKindOnLayer(b, BC_DRAW_TEXT_CENTER_BOX, 11).size(), static_cast<std::size_t>(o));
        if (c.step_mode >= 2) {
            // Hole texts alternate below and above their centres.
            std::vector<double> dy;
            for (const BCDrawObject* t : OfKindOnLayer(b, BC_DRAW_TEXT_CENTER, 10)) {
                const auto* tt = static_cast<const BCDrawTextLeft*>(t);
                for (double x : {200.0, 500.0, 800.0})
                    if (tt->m_x == x && std::fabs(tt->m_y - 150.0) < 100.0)
                        dy.push_back(tt->m_y - 150.0);
            }
            ASSERT_EQ(dy.size(), 3u);
            EXPECT_EQ(dy[0], -70.0);
            EXPECT_EQ(dy[1], 10.0);
            EXPECT_EQ(dy[2], -70.0);
        }
        // Everything drawn lies within 1 mm of the outline's box (but texts and the frame).
        double x0, y0, x1, y1;
        static_cast<const BCDrawArcLine*>(OfKindOnLayer(b, BC_DRAW_ARC_LINE, c.layer_a)[0])->m_path.GetBoundingBox(
            x0, y0, x1, y1);
        for (const BCDrawObject* s : OfKindOnLayer(b, BC_DRAW_ARC_LINE, 9)) {
            double a0, b0, a1, b1;
            static_cast<const BCDrawArcLine*>(s)->m_path.GetBoundingBox(a0, b0, a1, b1);
            EXPECT_TRUE(a0 >= x0 - 1 && b0 >= y0 - 1 && a1 <= x1 + 1 && b1 <= y1 + 1);
        }
    }
}

// A post's cross and its plate holes are kept in the frame of the piece's outline, which the
// view draws from the piece's start station on: they move with it.
TEST_F(StringerView, PostMarksDrawnWithTheOutline)
{
    for (double station : {0.0, 230.0, -150.5}) {
        SCOPED_TRACE(station);
        SetUp();
        const int member = parts.Stringer(0, 0, 2000.0, 300.0);
        d.m_parts.GetLocation(0)->m_stations[0] = station;
        BCArcLine cross;
        cross.AllocElements(4);
        cross.SetStart(500.0, 150.0, 0.0);
        cross.LineTo(500.0, 160.0);
        parts.Contour(member, ID_USAGE_HOLE_OR_MARK, cross);
        parts.Hole(member, ID_USAGE_HOLE_OR_MARK, 540.0, 150.0, 13.0);
        BCDrawBlock* b = Block("S");
        ASSERT_EQ(d.DrawStringer(b, 8, 10, 0, 0, 20, 0, 0, 0, 0, 1, nullptr, 1), 1);
        const auto outline = OfKindOnLayer(b, BC_DRAW_ARC_LINE, 8);
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_NEAR(static_cast<const BCDrawArcLine*>(outline[0])->m_path.m_start_x, station, 1e-9);
        const auto marks = OfKindOnLayer(b, BC_DRAW_ARC_LINE, 10);
        ASSERT_EQ(marks.size(), 1u);
        const BCArcLine& drawn = static_cast<const BCDrawArcLine*>(marks[0])->m_path;
        EXPECT_NEAR(drawn.m_start_x, station + 500.0, 1e-9);
        EXPECT_NEAR(drawn.m_start_y, 150.0, 1e-9);
        const auto holes = OfKindOnLayer(b, BC_DRAW_CIRCLE, 8);
        ASSERT_EQ(holes.size(), 1u);
        EXPECT_NEAR(static_cast<const BCDrawCircle*>(holes[0])->m_cx, station + 540.0, 1e-9);
        EXPECT_NEAR(static_cast<const BCDrawCircle*>(holes[0])->m_cy, 150.0, 1e-9);
    }
}

TEST_F(StringerView, NoLocationDrawsNothingAndLeavesTheAngle)
{
    parts.Stringer(0, 0, 1000.0, 200.0);
    double angle = 42.0;
    BCDrawBlock* b = Block("S");
    EXPECT_EQ(d.DrawStringer(b, 8, 10, 1, 0, 20, 1, 1, 1, 1, 1, &angle, 1), 0);
    EXPECT_EQ(angle, 42.0);
    EXPECT_EQ(b->GetCount(), 0);
}

TEST_F(StringerView, StringersMirroredByRunDirectionAndEmptyBlocksNotPlaced)
{
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        SetUp();
        d.m_parts.m_direction = dir;
        parts.Stringer(0, 0, 2000.0, 300.0);
        parts.Stringer(0, 1, 2000.0, 300.0);
        parts.Stringer(1, 0, 1500.0, 300.0);  // flight 1 side 1 has none: its block stays off the pages
        d.AddStringerDrawings(420.0 * 20, 297.0 * 20, 20, 1, 0, 0, 1, 1, 1);
        EXPECT_EQ(PlacedNames(d), (std::vector<std::string>{"STRINGER_F0S0", "STRINGER_F1S0", "STRINGER_F0S1"}));
        // The mirrored outline lies left of its origin.
        std::map<std::string, bool> mirrored;
        for (int p = 0; p < d.GetPageCount(); ++p)
            for (const BCDrawObject* o : OfKindOnLayer(d.GetPage(p), BC_DRAW_INSERT_BLOCK, -1)) {
                const BCDrawBlock* blk = static_cast<const BCDrawInsertBlock*>(o)->m_block;
                double x0, y0, x1, y1;
                static_cast<const BCDrawArcLine*>(OfKindOnLayer(blk, BC_DRAW_ARC_LINE, 8).at(0))
                    ->m_path.GetBoundingBox(x0, y0, x1, y1);
                mirrored[blk->m_name] = x1 <= 1e-9;
                EXPECT_EQ(blk->m_attribute, 4);
            }
        EXPECT_EQ(mirrored["STRINGER_F0S0"], dir == -1);
        EXPECT_EQ(mirrored["STRINGER_F0S1"], dir == 1);
    }
}

TEST_F(StringerView, BeamsNamedNumberedAndLaidFlat)
{
    const int cs = parts.Section(120.0, 80.0);
    // Two flights, two sides, one part each; flight 0 side 0 has two parts, the second rising.
    for (int side = 0; side < 2; ++side)
        for (int flight = 0; flight < 2; ++flight) {
            const int m = parts.Member(ID_USAGE_BEAM, cs, 1000.0, u"5");
            parts.Location(ID_USAGE_BEAM, m, flight, side, 0.0, {0.0, 0.0, 0.0}, {100.0, 0.0, 0.0});
            if (side == 0 && flight == 0) {
                const int m2 = parts.Member(ID_USAGE_BEAM, cs, 2000.0, u"6");
                parts.Location(ID_USAGE_BEAM, m2, 0, 0, 1000.0, {1000.0, 0.0, 0.0}, {1100.0, 0.0, 50.0});
            }
        }
    for (int flat : {0, 1}) {
        SCOPED_TRACE(flat);
        d.InitDrawing(20);
        d.AddStringerDrawings(1e6, 1e6, 20, 1, 0, flat, 1, 1, 1);
        EXPECT_EQ(PlacedNames(d), (std::vector<std::string>{"BEAM_F0S0", "BEAM_F1S0", "BEAM_F0S1", "BEAM_F1S1"}));
        const BCDrawBlock* page = d.GetPage(0);
        std::vector<std::u16string> numbers;
        for (int i = 0; i < 4; ++i) {
            const BCDrawBlock* beam = Insert(page, i)->m_block;
            for (const BCDrawObject* o : OfKindOnLayer(beam, BC_DRAW_TEXT_CENTER_BOX, 11))
                if (static_cast<const BCDrawTextLeft*>(o)->m_style == d.m_text_scaled_140)
                    numbers.push_back(TextOf(o));
        }
        EXPECT_EQ(numbers, (std::vector<std::u16string>{u"1", u"2", u"3", u"4"}));
        const BCDrawBlock* first = Insert(page, 0)->m_block;
        EXPECT_STREQ(Insert(first, 0)->m_block->m_name, "BEAMPART_F0S0P0");
        EXPECT_STREQ(Insert(first, 1)->m_block->m_name, "BEAMPART_F0S0P1");
        EXPECT_NEAR(Insert(first, 1)->m_rotation, -std::atan2(50.0, 100.0) * 180.0 / M_PI, 1e-9);
        // Laid flat a beam turns by the direction of its own axis, from its first part's start
        // to its last part's end: the level part 1000 x 120 stays level (its box would turn it
        // by atan(120 / 1000)), the beam that rises in its second part turns by its axis;
        // every placed beam lies on the page, 100 from its corner or more.
        const double rise = std::atan2(50.0, 100.0);
        const double axis = std::atan2(2000.0 * std::sin(rise), 1000.0 + 2000.0 * std::cos(rise)) * 180.0 / M_PI;
        EXPECT_NEAR(Insert(page, 0)->m_rotation, flat ? axis : 0.0, 1e-6);
        EXPECT_NEAR(Insert(page, 1)->m_rotation, 0.0, 1e-9);
        for (int i = 0; i < 4; ++i) {
            const auto box = PlacedBox(d, Insert(page, i));
            EXPECT_GE(box[0], 100.0 - 1e-6) << i;
            EXPECT_GE(box[1], 100.0 - 1e-6) << i;
        }
    }
}

TEST_F(StringerView, BeamOfTurnedPartsOnlyMeasuresItsOwnBox)
{
    const int cs = parts.Section(120.0, 80.0);
    const int m = parts.Member(ID_USAGE_BEAM, cs, 3000.0, u"9");
    parts.Location(ID_USAGE_BEAM, m, 0, 0, 0.0, {0.0, 0.0, 0.0}, {100.0, 0.0, 60.0});
    BCDrawBlock* beam = Block("BEAM_F0S0");
    double angle = -1.0;
    ASSERT_EQ(d.DrawBeamParts(beam, 8, 10, 0, 0, 20, 1, 1, 1, 0, &angle, 1), 0);
    d.CalcBlockExtents(beam, 20, -1, 0, 0, 0);
    EXPECT_LT(beam->m_d[2] - beam->m_d[0], 5000.0);  // no 99999 reaches the drawing
    const auto dims = OfKindOnLayer(beam, BC_DRAW_DIM_LEN, 10);
    EXPECT_EQ(dims.size(), 2u);  // the overall length and the height, no chain
    EXPECT_GT(angle, 20.0);
    EXPECT_LT(angle, 35.0);
}

TEST_F(StringerView, StepMountLabels)
{
    const int cs = parts.Section(60.0, 40.0);
    parts.Member(ID_USAGE_STEP_MOUNT, cs, 800.0, u"12", 4);
    parts.Member(ID_USAGE_STEP_MOUNT, cs, 800.0, u"12", 1);
    d.AddStringerDrawings(1e6, 1e6, 20, 1, 0, 0, 1, 1, 1);
    EXPECT_EQ(PlacedNames(d), (std::vector<std::string>{"STEPMOUNT_0", "STEPMOUNT_1"}));
    std::vector<std::u16string> labels;
    for (int i = 0; i < 2; ++i) {
        const auto* ins = Insert(d.GetPage(0), i);
        EXPECT_EQ(ins->m_block->m_attribute, 16);
        for (const auto& t : Texts(ins->m_block, BC_DRAW_TEXT_LEFT, 28))
            labels.push_back(t);
    }
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"12 (4x)", u"12"}));
}

TEST_F(StringerView, ChannelPieceEndsEdgesAndCuts)
{
    const int cs = parts.Section(200.0, 75.0, ID_SECTION_U);
    const int m = parts.Member(ID_USAGE_CHANNEL_STRINGER, cs, 1500.0, u"3");
    d.m_parts.GetMember(m)->m_step_length = 1500.0;
    BCDrawBlock* b = Block("P");
    d.DrawChannelStringerPart(*d.m_parts.GetMember(m), b, 8, 10, 1, 1, 1, 20, 0);
    std::vector<std::pair<double, double>> solid_y, dashed_y;
    for (const BCDrawObject* o : OfKindOnLayer(b, BC_DRAW_LINE, 8)) {
        const auto* l = static_cast<const BCDrawLine*>(o);
        auto& list = l->m_style == d.m_pen_layer_dashed ? dashed_y : solid_y;
        list.push_back({l->m_line.m_y1, l->m_line.m_y2});
    }
    using P = std::pair<double, double>;
    EXPECT_EQ(solid_y, (std::vector<P>{{100, -100}, {100, -100}, {100, 100}, {-100, -100}}));
    ASSERT_EQ(dashed_y.size(), 2u);
    EXPECT_NEAR(dashed_y[0].first, 100.0 - 200.0 / 15.0, 1e-9);
    EXPECT_NEAR(dashed_y[1].first, -100.0 + 200.0 / 15.0, 1e-9);

    // A start cut at 30 degrees with f1 = 20: two copies at x0 -/+ 20, the second dashed when
    // the block will be mirrored.
    const int cut = d.m_parts.AddCutout();
    BCArcLine& o = d.m_parts.GetCutout(cut)->m_outline;
    o.AllocElements(4);
    o.SetStart(50.0, 100.0, 0.0);
    o.LineTo(0.0, -100.0);
    IDMember& r = *d.m_parts.GetMember(m);
    r.m_cutouts = {cut};
    r.m_start_cut_angle = 30.0;
    r.m_end_offset_a = 20.0;
    for (int mirrored : {0, 2}) {
        BCDrawBlock* c = Block("C");
        d.DrawChannelStringerPart(r, c, 8, 10, 1, 0, 1, 20, mirrored);
        const auto cuts = OfKindOnLayer(c, BC_DRAW_ARC_LINE, 8);
        ASSERT_EQ(cuts.size(), 2u);
        const auto* a = static_cast<const BCDrawArcLine*>(cuts[0]);
        const auto* s = static_cast<const BCDrawArcLine*>(cuts[1]);
        EXPECT_EQ(a->m_path.m_start_x, 30.0);
        EXPECT_EQ(s->m_path.m_start_x, 70.0);
        EXPECT_EQ(a->m_style, d.m_pen_layer_w035);
        EXPECT_EQ(s->m_style == d.m_pen_layer_dashed, mirrored != 0);
        const auto angles = OfKindOnLayer(c, BC_DRAW_DIM_ARC2, 15);
        ASSERT_EQ(angles.size(), 1u);
        // The cut's slant from square, 50 across 200, and the upper edge left short.
        const auto* dim = static_cast<const BCDrawDimArc1*>(angles[0]);
        EXPECT_EQ(std::u16string(dim->m_text), u"14.0° oben kurz");
        EXPECT_NEAR(BCDimArcDegrees(dim->m_line1, dim->m_line2, dim->m_side, false), std::atan(0.25) * 180.0 / M_PI, 1e-9);
    }
    for (double a : {-90.0, 90.0, 270.0}) {
        r.m_start_cut_angle = a;
        BCDrawBlock* c = Block("C");
        d.DrawChannelStringerPart(r, c, 8, 10, 1, 0, 1, 20, 0);
        EXPECT_EQ(OfKindOnLayer(c, BC_DRAW_DIM_ARC2, 15).size(), 0u) << a;
    }
}

TEST_F(StringerView, ChannelPieceStepDimensionsByMode)
{
    const int cs = parts.Section(200.0, 75.0, ID_SECTION_U);
    const int m = parts.Member(ID_USAGE_CHANNEL_STRINGER, cs, 1500.0, u"3");
    d.m_parts.GetMember(m)->m_step_length = 1500.0;
    for (double x : {200.0, 600.0, 1000.0})
        parts.Contour(m, ID_USAGE_STEP, Rect(x, 60.0, x + 250.0, 100.0));
    struct Case {
        int mode;
        bool holes;
        std::size_t far, near_, right;  // aligned-far, aligned-near, plain length dims
    } cases[] = {
        {1, false, 3, 3, 2 + 1},   // + the overall length
        {2, true, 3 + 1, 3 + 1, 2 + 2 + 1},  // like mode 1; the hole rows come with mode 3 only
        {3, true, 1, 1, 2 + 1},   // the holes only
        {3, false, 3, 3, 2 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.holes);
        IDMember& r = *d.m_parts.GetMember(m);
        r.m_holes.clear();
        if (c.holes)
            parts.Hole(m, ID_USAGE_STEP, 400.0, 0.0, 13.0);
        BCDrawBlock* b = Block("P");
        d.DrawChannelStringerPart(*d.m_parts.GetMember(m), b, 8, 10, 1, c.mode, 0, 20, 0);
        const std::size_t far = OfKindOnLayer(b, BC_DRAW_DIM_LEN_ALIGN_FAR, 10).size();
        const std::size_t near_ = OfKindOnLayer(b, BC_DRAW_DIM_LEN_ALIGN_NEAR, 10).size();
        const std::size_t plain = OfKindOnLayer(b, BC_DRAW_DIM_LEN, 10).size();
        if (c.mode == 2) {
            EXPECT_EQ(far, 3u);  // no hole rows in mode 2
            EXPECT_EQ(near_, 3u);
            EXPECT_EQ(plain, 3u);
        } else {
            EXPECT_EQ(far, c.far);
            EXPECT_EQ(near_, c.near_);
            EXPECT_EQ(plain, c.right);
        }
    }
    // Mode 1: the overall length lies at g + 5 = 13 (the step chain at 8).
    BCDrawBlock* b = Block("P");
    d.m_parts.GetMember(m)->m_holes.clear();
    d.DrawChannelStringerPart(*d.m_parts.GetMember(m), b, 8, 10, 1, 1, 0, 20, 0);
    const auto plain = OfKindOnLayer(b, BC_DRAW_DIM_LEN, 10);
    EXPECT_EQ(static_cast<const BCDrawDimLen*>(plain.back())->m_offset, 13.0f);
    // Mode 2 on outlines of under five elements: no step dimensions.
    for (int id : d.m_parts.GetMember(m)->m_contours) {
        BCArcLine& o = d.m_parts.GetContour(id)->m_outline;
        o.SetLine(o.m_start_x, o.m_start_y, o.m_start_x + 250.0, o.m_start_y);
    }
    BCDrawBlock* e = Block("P");
    d.DrawChannelStringerPart(*d.m_parts.GetMember(m), e, 8, 10, 1, 2, 0, 20, 0);
    EXPECT_EQ(OfKindOnLayer(e, BC_DRAW_DIM_LEN_ALIGN_FAR, 10).size(), 0u);
}

TEST_F(StringerView, ChannelStringerAssembledFromTurnedPieces)
{
    const int cs = parts.Section(200.0, 75.0, ID_SECTION_U);
    for (int p = 0; p < 2; ++p) {
        const int m = parts.Member(ID_USAGE_CHANNEL_STRINGER, cs, 1500.0, p ? u"2" : u"1");
        d.m_parts.GetMember(m)->m_step_length = 1500.0;
        const int l = parts.Location(ID_USAGE_CHANNEL_STRINGER, m, 0, 0, 0.0, {}, {100.0, 0.0, 0.0}, p);
        IDMemberLocation& loc = *d.m_parts.GetLocation(l);
        loc.m_side_view_start.Set(p * 1300.0, p * 750.0, 0.0);
        loc.m_side_view_end.Set(p * 1300.0 + 1300.0, p * 750.0 + 750.0, 0.0);
    }
    d.m_parts.m_direction = 1;
    d.AddStringerDrawings(1e6, 1e6, 20, 1, 0, 0, 1, 1, 1);
    EXPECT_EQ(PlacedNames(d), (std::vector<std::string>{"STRINGER_PART_0", "STRINGER_PART_1", "STRINGER_F0S0"}));
    const BCDrawBlock* stringer = Insert(d.GetPage(0), 2)->m_block;
    ASSERT_EQ(OfKindOnLayer(stringer, BC_DRAW_INSERT_BLOCK, -1).size(), 2u);
    EXPECT_STREQ(Insert(stringer, 1)->m_block->m_name, "STR_PART_1");
    EXPECT_NEAR(Insert(stringer, 1)->m_rotation, -std::atan(750.0 / 1300.0) * 180.0 / M_PI, 1e-9);
    EXPECT_EQ(Texts(stringer, BC_DRAW_TEXT_CENTER_BOX, 11), (std::vector<std::u16string>{u"1"}));
    EXPECT_EQ(OfKindOnLayer(stringer, BC_DRAW_DIM_LEN, 10).size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Export drawing

class ExportDrawing : public ::testing::Test {
protected:
    // The stair's own railing is left out of the parts model, so that the railing group holds
    // only the members the tests add.
    ExportDrawing() : stairs(plantest::Default(drawdump::StairChoice{})) { stairs->m_access->m_has_railing = false; }
    void Stringers()
    {
        Parts p{d.m_parts};
        p.Stringer(0, 0, 3000.0, 300.0);
        p.Stringer(0, 1, 3200.0, 300.0);
    }
    std::unique_ptr<drawdump::Stairs> stairs;
    IDStairData d;
};

TEST_F(ExportDrawing, FlagsZeroLeavesTheDrawing)
{
    d.InitDrawing(50);
    BCDrawBlock* keep = d.m_registry.AddBlock("keep");
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(d.BuildExportDrawing(*stairs->m_access, 0), 0);
    EXPECT_EQ(d.m_registry.GetBlockCount(), 1);
    EXPECT_EQ(d.GetPageCount(), 0);
}

TEST_F(ExportDrawing, ColumnsSideBySideOnPageZero)
{
    ASSERT_EQ(d.Recalc(*stairs->m_access), 0);
    Stringers();
    Parts p{d.m_parts};
    p.Member(ID_USAGE_HANDRAIL, p.Section(42.4, 42.4, ID_SECTION_ROUND_TUBE), 1500.0, u"H", 2);
    // What the steps and railing parts groups place: a block per step member (named after its
    // part) and one per railing member record, in member order.
    std::vector<std::string> steps, railing;
    for (int i = 0; i < d.m_parts.m_members.GetCount(); ++i) {
        const IDMember* m = d.m_parts.GetMember(i);
        if (m->m_usage == ID_USAGE_STEP)
            steps.push_back(KCToCp1252(m->m_block_name));
        else if (m->m_usage == ID_USAGE_HANDRAIL)
            railing.push_back("HANDRAIL_" + std::to_string(i));
    }
    ASSERT_FALSE(steps.empty());
    ASSERT_EQ(railing.size(), 1u);
    const std::vector<std::string> plan{"floorplan", "stairinfo"}, stringers{"STRINGER_F0S0", "STRINGER_F0S1"};
    auto join = [](std::initializer_list<const std::vector<std::string>*> groups) {
        std::vector<std::string> out;
        for (const auto* g : groups)
            out.insert(out.end(), g->begin(), g->end());
        return out;
    };
    struct Case {
        int flags;
        std::vector<std::string> names;
        const char* left_of_stringers;  // the block whose column the stringers stand right of
    } cases[] = {
        {1, plan, nullptr},
        {4, stringers, nullptr},
        {2 | 4, join({&steps, &stringers}), "steps"},
        {1 | 4, join({&plan, &stringers}), "floorplan"},
        {1 | 2 | 4, join({&plan, &steps, &stringers}), "steps"},
        {16, railing, nullptr},
        {2 | 4 | 16, join({&steps, &stringers, &railing}), "steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        d.BuildExportDrawing(*stairs->m_access, c.flags);
        EXPECT_EQ(d.GetPageCount(), 1);
        EXPECT_EQ(PlacedNames(d), c.names);
        const BCDrawBlock* page = d.GetPage(0);
        // Every top-level box inside (0, 0)-(total width, total height), on the layer of its
        // group; each column to the right of the previous ones.
        std::map<std::string, std::vector<double>> boxes;
        double steps_right = -1e300;
        for (const BCDrawObject* o : OfKindOnLayer(page, BC_DRAW_INSERT_BLOCK, -1)) {
            const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
            BCDrawBlock* b = ins->m_block;
            const std::string name = b->m_name;
            if (name == "stairinfo")
                continue;
            const std::vector<double> box = PlacedBox(d, ins);
            EXPECT_GE(box[0], -1e-6);
            EXPECT_GE(box[1], -1e-6);
            EXPECT_LE(box[2], d.m_total_width + 1e-6);
            EXPECT_LE(box[3], d.m_total_height + 1e-6);
            boxes[name] = box;
            const bool step = std::find(steps.begin(), steps.end(), name) != steps.end();
            if (step)
                steps_right = std::max(steps_right, box[2]);
            const bool rail = name == railing[0];
            EXPECT_EQ(b->m_attribute, name == "floorplan" ? 1 : step ? 2 : rail ? 16 : 4) << name;
            if (rail) {  // labelled with its position and count
                EXPECT_EQ(Texts(b, BC_DRAW_TEXT_LEFT, 28), (std::vector<std::u16string>{u"H (2x)"}));
                if (c.flags & 4) {
                    EXPECT_NEAR(box[0], std::max(boxes["STRINGER_F0S0"][2], boxes["STRINGER_F0S1"][2]) + 100.0, 1e-6);
                }
            }
        }
        if (c.flags & 4) {
            const auto& s0 = boxes["STRINGER_F0S0"];
            const auto& s1 = boxes["STRINGER_F0S1"];
            EXPECT_NEAR(s1[1], s0[3] + 100.0, 1e-6);
            const std::string left = c.left_of_stringers ? c.left_of_stringers : "";
            const double x0 = left == "steps"       ? steps_right + 100.0
                              : left == "floorplan" ? boxes["floorplan"][2] + 100.0
                                                    : 100.0;
            EXPECT_NEAR(s0[0], x0, 1e-6);
        } else if (c.flags & 16) {
            EXPECT_NEAR(boxes[railing[0]][0], 100.0, 1e-6);
        }
        double right = 0.0;  // the right end of the last column
        for (const auto& [name, box] : boxes)
            right = std::max(right, box[2]);
        EXPECT_NEAR(d.m_total_width, right, 1e-6);
    }
}

TEST_F(ExportDrawing, AColumnHigherThanTheOldPageStaysOnPageZero)
{
    ASSERT_EQ(d.m_parts.Reset(), 0);
    Parts p{d.m_parts};
    for (int f = 0; f < 3; ++f)
        for (int s = 0; s < 2; ++s)
            p.Stringer(f, s, 3000.0, 20000.0);
    d.BuildExportDrawing(*stairs->m_access, 4);
    EXPECT_EQ(d.GetPageCount(), 1);
    EXPECT_EQ(PlacedNames(d).size(), 6u);
    // Each 20 m part is taller than a column may grow: six columns side by side, one part high.
    EXPECT_GT(d.m_total_height, 20000.0);
    EXPECT_LT(d.m_total_height, 2 * 20000.0);
    EXPECT_GT(d.m_total_width, 6 * 3000.0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Railing side view

class BanisterSide : public ::testing::Test {
protected:
    BanisterSide() : stairs(plantest::Default(drawdump::StairChoice{}))
    {
        d.m_parts.Reset();
        d.InitDrawing(20);
        post = parts.Section(60.0, 60.0, ID_SECTION_RECT_TUBE);
        rail = parts.Section(42.4, 42.4, ID_SECTION_ROUND_TUBE);
    }
    // A railing part of the flight at the station, its axis rising by `rise` (radians) over 100.
    int Part(int usage, int section, double length, const char16_t* pos, double station, double z, double rise,
             int side = 1, int flight = 0)
    {
        const int m = parts.Member(usage, section, length, pos);
        d.m_parts.GetMember(m)->m_id = m;
        return parts.Location(usage, m, flight, side, station, {0.0, 0.0, z},
                              {100.0 * std::cos(rise), 0.0, z + 100.0 * std::sin(rise)});
    }
    int Build(int pack = 1)
    {
        d.InitDrawing(20);
        d.AddBanisterSideDrawings(1e6, 1e6, *stairs->m_access, 20, 1, 1, 1, pack);
        return d.GetPageCount();
    }
    const BCDrawBlock* Piece(int i = 0) { return Insert(d.GetPage(i), 0)->m_block; }
    std::vector<const BCDrawObject*> FootDims(double foot)
    {
        return plantest::Select(Piece(), [&](const BCDrawObject* o) {
            if (o->m_kind != BC_DRAW_DIM_LEN || o->m_attribute != 24)
                return false;
            const auto* dim = static_cast<const BCDrawDimLen*>(o);
            return dim->m_line.m_y1 == foot && dim->m_line.m_y2 == foot;
        });
    }

    std::unique_ptr<drawdump::Stairs> stairs;
    IDStairData d;
    Parts parts{d.m_parts};
    int post = 0, rail = 0;
};

TEST_F(BanisterSide, PostChainSlopeAngleAndNumbers)
{
    struct Case {
        int posts;
        std::vector<double> rail_slopes;
        std::size_t foot_dims;  // widths, gaps and the two end distances at the post foot
        std::size_t angles;
    } cases[] = {
        {1, {0.6}, 1 + 2, 1},
        {3, {0.6, 0.6}, 3 + 2 + 2, 1},
        {2, {0.0}, 2 + 1 + 2, 0},       // level: no angle
        {2, {0.5, 0.6}, 2 + 1 + 2, 0},  // two slopes: no angle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posts * 10 + c.rail_slopes.size());
        d.m_parts.Reset();
        for (int k = 0; k < c.posts; ++k)
            Part(ID_USAGE_POST, post, 1000.0, u"P", 300.0 + 900.0 * k, 100.0 + 50.0 * k, M_PI / 2.0);
        for (std::size_t k = 0; k < c.rail_slopes.size(); ++k)
            Part(ID_USAGE_HANDRAIL, rail, 1500.0, u"H", 200.0 + 1500.0 * k, 1000.0, c.rail_slopes[k]);
        ASSERT_EQ(Build(), 1);
        EXPECT_STREQ(Piece()->m_name, "Banister_3");  // flight 0 of the inner side
        // (these posts have no section: their widths measure 0, draw nothing and are left out)
        EXPECT_EQ(FootDims(100.0).size(), c.foot_dims - c.posts);
        EXPECT_EQ(OfKindOnLayer(Piece(), BC_DRAW_DIM_ARC2, 24).size(), c.angles);
        // Each member numbered once in the piece, its box 255 right and 215 below its middle.
        const auto boxes = OfKindOnLayer(Piece(), BC_DRAW_TEXT_CENTER_BOX, 11);
        EXPECT_EQ(boxes.size(), static_cast<std::size_t>(c.posts) + c.rail_slopes.size());
        const auto* first = static_cast<const BCDrawTextLeft*>(boxes.at(0));
        EXPECT_NEAR(first->m_x, 300.0 + std::cos(M_PI / 2.0) * 500.0 + 255.0, 1e-9);
        EXPECT_NEAR(first->m_y, 100.0 + 500.0 - 215.0, 1e-9);
    }
}

TEST_F(BanisterSide, MemberNumberedOncePerPieceAndPagesPerPiece)
{
    const int l = Part(ID_USAGE_POST, post, 1000.0, u"P", 300.0, 100.0, M_PI / 2.0);
    const int member = d.m_parts.GetLocation(l)->m_member;
    for (int flight : {0, 1})
        for (double x : {1200.0, 2100.0}) {
            const int k = d.m_parts.AddMemberLocation();
            *d.m_parts.GetLocation(k) = *d.m_parts.GetLocation(l);
            IDMemberLocation& loc = *d.m_parts.GetLocation(k);
            loc.m_stations[0] = x;
            loc.m_keys[1] = flight;
            loc.m_member = member;
        }
    EXPECT_EQ(Build(0), 2);
    EXPECT_EQ(OfKindOnLayer(Piece(0), BC_DRAW_TEXT_CENTER_BOX, 11).size(), 1u);
    EXPECT_EQ(OfKindOnLayer(Insert(d.GetPage(1), 0)->m_block, BC_DRAW_TEXT_CENTER_BOX, 11).size(), 1u);
    EXPECT_EQ(Build(1), 1);
}

TEST_F(BanisterSide, EachPieceBlockHoldsOneSideAndFlight)
{
    // Stations start anew on every flight of a side, and the steeper inner side must not share
    // the outer side's block: a block per side and flight, whatever railing piece the parts
    // model gives (a handrail running on over both flights is one piece).
    for (int side : {0, 1})
        for (int flight : {0, 1}) {
            const int l = Part(ID_USAGE_HANDRAIL, rail, 1500.0, u"H", 200.0, 1000.0, side ? 0.7 : 0.5, side, flight);
            d.m_parts.GetLocation(l)->m_keys[6] = 0;
        }
    ASSERT_EQ(Build(0), 4);
    std::set<std::string> names;
    for (int page = 0; page < 4; ++page) {
        const BCDrawBlock* block = Piece(page);
        names.insert(block->m_name);
        const auto parts = plantest::Select(block, [](const BCDrawObject* o) {
            return o->m_kind == BC_DRAW_INSERT_BLOCK &&
                   std::string(static_cast<const BCDrawInsertBlock*>(o)->m_block->m_name).rfind("BAN_PART_", 0) == 0;
        });
        EXPECT_EQ(parts.size(), 1u) << block->m_name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"Banister_0", "Banister_1", "Banister_3", "Banister_4"}));
}

TEST_F(BanisterSide, MirroredByRunDirectionAndSide)
{
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        d.m_parts.Reset();
        Part(ID_USAGE_HANDRAIL, rail, 1500.0, u"H", 200.0, 1000.0, 0.5, side);
        ASSERT_EQ(Build(), 1);
        // The default stair runs with +1: the outer side (0) is mirrored.
        const BCDrawBlock* piece = Piece();
        const BCDrawBlock* part = Insert(piece, 0)->m_block;
        double x = Insert(piece, 0)->m_x;
        EXPECT_EQ(x < 0.0, side == 0) << part->m_name;
    }
}

TEST_F(BanisterSide, PartsDrawnByTheirMemberDrawings)
{
    // Straight parts along their axis with the dash-dot axis on the part's layer; a base plate
    // seen on its edge (10 high) unless it is mounted at the side with a plate (its face, 120).
    struct Case {
        int usage;
        double a, b;
        int kind, mount_type, layer;
        double height;  // of the part block's outline without the axis
    } cases[] = {
        {ID_USAGE_HANDRAIL, 42.4, 42.4, ID_SECTION_ROUND_TUBE, 0, 17, 42.4},
        {ID_USAGE_UPPER_BOOM, 40.0, 20.0, ID_SECTION_RECT_TUBE, 0, 18, 40.0},
        {ID_USAGE_FOOT_BRACKET, 60.0, 60.0, ID_SECTION_RECT_TUBE, 0, 22, 60.0},
        {ID_USAGE_BASE_PLATE, 120.0, 10.0, ID_SECTION_PLATE, 0, 32, 10.0},
        {ID_USAGE_BASE_PLATE, 120.0, 10.0, ID_SECTION_PLATE, 0x30, 32, 120.0},
    };
    ACStair* stair = stairs->Stair();
    ASSERT_NE(stair, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usage * 1000 + c.mount_type);
        d.m_parts.Reset();
        stair->m_banister.m_mount_type[0] = stair->m_banister.m_mount_type[1] = c.mount_type;
        const int l = Part(c.usage, parts.Section(c.a, c.b, c.kind), 800.0, u"X", 200.0, 1000.0, 0.0);
        d.m_parts.GetMember(d.m_parts.GetLocation(l)->m_member)->m_step_length = 800.0;  // the plate's length
        ASSERT_EQ(Build(), 1);
        const BCDrawBlock* part = nullptr;
        for (const BCDrawObject* o : OfKindOnLayer(Piece(), BC_DRAW_INSERT_BLOCK, -1))
            if (std::string(static_cast<const BCDrawInsertBlock*>(o)->m_block->m_name).rfind("BAN_PART_", 0) == 0)
                part = static_cast<const BCDrawInsertBlock*>(o)->m_block;
        ASSERT_NE(part, nullptr);
        double ymin = 1e300, ymax = -1e300, xmax = -1e300;
        std::size_t axes = 0;
        for (const BCDrawObject* o : OfKindOnLayer(part, BC_DRAW_LINE, c.layer)) {
            const auto* line = static_cast<const BCDrawLine*>(o);
            if (plantest::StyleOf(o) == d.m_pen_c7_dashdot) {
                ++axes;
                continue;
            }
            ymin = std::min({ymin, line->m_line.m_y1, line->m_line.m_y2});
            ymax = std::max({ymax, line->m_line.m_y1, line->m_line.m_y2});
            xmax = std::max({xmax, line->m_line.m_x1, line->m_line.m_x2});
        }
        EXPECT_NEAR(ymax - ymin, c.height, 1e-9);
        EXPECT_NEAR(xmax, 800.0, 1e-9);
        EXPECT_GE(axes, 1u);
    }
}

TEST_F(BanisterSide, UpperBoomDistanceToTheHandrail)
{
    // From the boom's upper face (half its height 40 above the axis) to the handrail's distance
    // 150 above it, at right angles to the boom rising by 0.3; none without dimensions.
    ACStair* stair = stairs->Stair();
    ASSERT_NE(stair, nullptr);
    stair->m_banister.m_side_parts[0].m_upper_boom_dhandrail = 150.0;  // first side part, inner side
    const int boom = parts.Section(40.0, 20.0, ID_SECTION_RECT_TUBE);
    Part(ID_USAGE_UPPER_BOOM, boom, 1500.0, u"O", 500.0, 800.0, 0.3);
    Part(ID_USAGE_LOWER_BOOM, boom, 1500.0, u"U", 500.0, 300.0, 0.3);
    ASSERT_EQ(Build(), 1);
    const auto dims = plantest::Select(Piece(), [](const BCDrawObject* o) {
        if (o->m_kind != BC_DRAW_DIM_LEN || o->m_attribute != 24)
            return false;
        const BCLine& l = static_cast<const BCDrawDimLen*>(o)->m_line;
        return l.m_y1 != l.m_y2;  // not the level overall length
    });
    ASSERT_EQ(dims.size(), 1u);
    const BCLine& l = static_cast<const BCDrawDimLen*>(dims[0])->m_line;
    const double s = 0.3;
    EXPECT_NEAR(l.m_x1, 500.0 - std::sin(s) * 20.0, 1e-9);
    EXPECT_NEAR(l.m_y1, 800.0 + std::cos(s) * 20.0, 1e-9);
    EXPECT_NEAR(l.m_x2, 500.0 - std::sin(s) * 150.0, 1e-9);
    EXPECT_NEAR(l.m_y2, 800.0 + std::cos(s) * 150.0, 1e-9);
    EXPECT_NEAR(l.m_length, 130.0, 1e-9);
    d.InitDrawing(20);
    d.AddBanisterSideDrawings(1e6, 1e6, *stairs->m_access, 20, 0, 0, 0, 1);
    EXPECT_TRUE(OfKindOnLayer(Piece(), BC_DRAW_DIM_LEN, 24).empty());
}

TEST_F(BanisterSide, TreadsOfTheFlightUnderThePiece)
{
    // The default stair's inner railing over each flight: the flight's treads, as thick as the
    // stair's, each one rise (storey height over the rises) above the one before, from the
    // flight's start (x 0) forwards; all flights together hold a tread a rise, but for the last
    // when the upper floor is the last tread.
    ACStair* stair = stairs->Stair();
    ASSERT_NE(stair, nullptr);
    const double t = stairs->m_access->m_step_d;
    ASSERT_GT(t, 0.0);
    const double rise = stair->m_dim.m_storey_h / stair->m_dim.m_nrises;
    std::size_t all = 0;
    for (int flight = 0; flight < stair->m_info.m_nflights; ++flight) {
        SCOPED_TRACE(flight);
        d.m_parts.Reset();
        Part(ID_USAGE_HANDRAIL, rail, 1500.0, u"H", 200.0, 1000.0, 0.5, 1, flight);
        ASSERT_EQ(Build(), 1);
        std::vector<std::array<double, 4>> treads;  // x0, y0, x1, y1
        for (const BCDrawObject* o : OfKindOnLayer(Piece(), BC_DRAW_ARC_LINE, 23)) {
            if (plantest::StyleOf(o) != d.m_pen_c9_filled)
                continue;
            double x0, y0, x1, y1;
            static_cast<const BCDrawArcLine*>(o)->m_path.GetBoundingBox(x0, y0, x1, y1);
            treads.push_back({x0, y0, x1, y1});
        }
        ASSERT_GE(treads.size(), 2u);
        all += treads.size();
        for (std::size_t k = 0; k < treads.size(); ++k) {
            EXPECT_NEAR(treads[k][3] - treads[k][1], t, 1e-6);
            EXPECT_GE(treads[k][0], -1e-6);
            EXPECT_GT(treads[k][2], treads[k][0]);
            if (k > 0) {
                EXPECT_NEAR(treads[k][3] - treads[k - 1][3], rise, 1e-6);
            }
        }
    }
    EXPECT_EQ(static_cast<int>(all), stair->m_dim.m_nrises - (stair->m_dim.m_top_to_floor == 1 ? 1 : 0));
    // Without substructure no treads.
    d.InitDrawing(20);
    d.AddBanisterSideDrawings(1e6, 1e6, *stairs->m_access, 20, 1, 1, 0, 1);
    for (const BCDrawObject* o : OfKindOnLayer(Piece(), BC_DRAW_ARC_LINE, 23))
        EXPECT_NE(plantest::StyleOf(o), d.m_pen_c9_filled);
}

TEST_F(BanisterSide, WithoutPostsTheAngleStandsAtThePiecesFoot)
{
    Part(ID_USAGE_HANDRAIL, rail, 1500.0, u"H", 200.0, 1000.0, 0.5);
    ASSERT_EQ(Build(), 1);
    const auto angles = OfKindOnLayer(Piece(), BC_DRAW_DIM_ARC2, 24);
    ASSERT_EQ(angles.size(), 1u);
    const double y = static_cast<const BCDrawDimArc1*>(angles[0])->m_line1.m_y1;
    EXPECT_LT(y, 1500.0);
    EXPECT_GT(y, -1000.0);
}

TEST_F(BanisterSide, BridgesRoundOrRectangular)
{
    const int round = parts.Section(30.0, 30.0, ID_SECTION_ROUND_BAR);
    const int flat = parts.Section(40.0, 10.0, ID_SECTION_PLATE);
    Part(ID_USAGE_BRIDGE, round, 100.0, u"B", 500.0, 300.0, 0.0);
    const int l = Part(ID_USAGE_BRIDGE, flat, 100.0, u"C", 900.0, 300.0, 0.0);
    d.m_parts.GetMember(d.m_parts.GetLocation(l)->m_member)->m_size_choice = 1;
    ASSERT_EQ(Build(), 1);
    const auto circles = OfKindOnLayer(Piece(), BC_DRAW_CIRCLE, 33);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(static_cast<const BCDrawCircle*>(circles[0])->m_radius, 15.0);
    const auto rects = OfKindOnLayer(Piece(), BC_DRAW_ARC_LINE, 33);
    ASSERT_EQ(rects.size(), 1u);
    double x0, y0, x1, y1;
    static_cast<const BCDrawArcLine*>(rects[0])->m_path.GetBoundingBox(x0, y0, x1, y1);
    EXPECT_NEAR(x1 - x0, 40.0, 1e-9);  // turned: a across, b high
    EXPECT_NEAR(y1 - y0, 10.0, 1e-9);
    EXPECT_EQ(OfKindOnLayer(Piece(), BC_DRAW_LINE, 33).size(), 4u);
}

TEST_F(StringerView, AFullRegistryEndsTheBuildersCleanly)
{
    for (int f = 0; f < 3; ++f)
        for (int s = 0; s < 2; ++s)
            parts.Stringer(f, s, 3000.0, 300.0);
    const int cs = parts.Section(60.0, 40.0);
    parts.Member(ID_USAGE_STEP_MOUNT, cs, 800.0, u"12");
    const int beam_cs = parts.Section(120.0, 80.0);
    parts.Location(ID_USAGE_BEAM, parts.Member(ID_USAGE_BEAM, beam_cs, 1000.0, u"5"), 0, 0);
    // Room left for 0 to 12 more blocks: every builder stops where the registry is full.
    for (int room = 0; room <= 12; ++room) {
        SCOPED_TRACE(room);
        d.InitDrawing(20);
        while (d.m_registry.AddBlock("filler"))
            ;
        const int full = d.m_registry.GetBlockCount();
        d.InitDrawing(20);
        for (int k = 0; k < full - room; ++k)
            d.m_registry.AddBlock("filler");
        d.AddStringerDrawings(1e6, 1e6, 20, 1, 1, 1, 1, 1, 1);
        EXPECT_LE(d.m_registry.GetBlockCount(), full);
        d.BuildExportColumns(4, [&](int) {
            for (int k = 0; k < full - room; ++k)
                d.m_registry.AddBlock("filler");
            d.AddStringerDrawings(1, 1e12, 20, 1, 0, 0, 1, 1, 1);
        });
        EXPECT_LE(d.m_registry.GetBlockCount(), full);
    }
}

TEST(BanisterSideSpiral, PartsUnrolledByTheFactorAndNoPagesWithoutRailing)
{
    drawdump::StairChoice choice;
    choice.kind = 3000;
    auto stairs = plantest::Default(choice);
    IDSpiralStairData d;
    d.m_parts.Reset();
    d.InitDrawing(20);
    d.AddBanisterSideDrawings(1e6, 1e6, *stairs->m_spiral_access, 20, 1, 1, 0, 1);
    EXPECT_EQ(d.GetPageCount(), 0);

    Parts parts{d.m_parts};
    const int cs = parts.Section(42.4, 42.4, ID_SECTION_ROUND_TUBE);
    const int m = parts.Member(ID_USAGE_HANDRAIL, cs, 1500.0, u"H");
    parts.Location(ID_USAGE_HANDRAIL, m, 0, 1, 1000.0, {0.0, 0.0, 900.0}, {100.0, 0.0, 960.0});
    d.m_parts.GetLocation(0)->m_keys[6] = 0;
    EXPECT_EQ(d.BuildBanisterSideView(1e6, 1e6, *stairs->m_spiral_access, 20, 1, 1, 0, 1, 0), 1);
    // One block a side: the inner side's is the second.
    // The inner side (1) of a stair turning +1: not mirrored; without substructure the reduced
    // diameter D - b over 2 (r + DHR) of the inner side part.
    const ACSpiralStair& stair = *stairs->m_spiral_access->m_stair;
    const ACSpiralBanisterSP& sp = stair.m_banister.m_sides[0];
    const double b = stairs->m_spiral_access->m_profile ? stairs->m_spiral_access->m_profile->m_b : 0.0;
    const double f = (stair.m_dim.m_outer_d - b) / (2.0 * (stair.m_dim.m_outer_r + sp.m_dhr));
    const BCDrawBlock* piece = Insert(d.GetPage(0), 0)->m_block;
    EXPECT_STREQ(piece->m_name, "Banister_1");
    const auto* part = Insert(piece, 0);
    EXPECT_NEAR(part->m_x, f * 1000.0, 1e-9);
    EXPECT_NEAR(part->m_rotation, -std::atan2(60.0, f * 100.0) * 180.0 / M_PI, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Railing cross-sections

TEST(BanisterFront, SidesNumberedAndMountsByType)
{
    drawdump::StairChoice choice;
    choice.flights = 2;
    auto stairs = plantest::Default(choice);
    ACStair* stair = stairs->Stair();
    ASSERT_NE(stair, nullptr);
    IDStairData d;
    auto build = [&] {
        d.InitDrawing(10);
        d.AddBanisterFrontDrawings(*stairs->m_access, 1e6, 1e6, 10, 1, 1);
        std::vector<const BCDrawBlock*> blocks;
        for (const BCDrawObject* o : OfKindOnLayer(d.GetPage(0), BC_DRAW_INSERT_BLOCK, -1))
            blocks.push_back(static_cast<const BCDrawInsertBlock*>(o)->m_block);
        return blocks;
    };
    auto blocks = build();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_STREQ(blocks[0]->m_name, "Banister_front_0");
    EXPECT_EQ(Texts(blocks[0], BC_DRAW_TEXT_CENTER, 24), (std::vector<std::u16string>{u"1", u"2"}));
    EXPECT_EQ(Texts(blocks[1], BC_DRAW_TEXT_CENTER, 24), (std::vector<std::u16string>{u"3", u"4"}));
    // The outer post's axis stands at the stair edge or beyond it (x <= -450), the inner one
    // mirrored (x >= 450).
    const auto posts = OfKindOnLayer(blocks[0], BC_DRAW_ARC_LINE, 21);
    ASSERT_EQ(posts.size(), 2u);
    double x0, y0, x1, y1;
    static_cast<const BCDrawArcLine*>(posts[0])->m_path.GetBoundingBox(x0, y0, x1, y1);
    EXPECT_LE((x0 + x1) / 2.0, -450.0 + 1e-9);
    static_cast<const BCDrawArcLine*>(posts[1])->m_path.GetBoundingBox(x0, y0, x1, y1);
    EXPECT_GE((x0 + x1) / 2.0, 450.0 - 1e-9);

    struct Case {
        int mount, pattern;
        std::size_t plates, fixings, bolt_axes;  // paths on 32, paths on 33, dash-dot lines on 33
    } cases[] = {
        {55, 1, 1, 1, 1}, {55, 3, 1, 1, 2}, {36, 1, 0, 1, 0}, {17, 1, 0, 0, 0}, {18, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mount * 10 + c.pattern);
        for (int s = 0; s < 2; ++s) {
            stair->m_banister.m_mount_type[s] = c.mount;
            stair->m_banister.m_prof_base_plate[s].m_hole_pattern = c.pattern;
        }
        blocks = build();
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(OfKindOnLayer(blocks[0], BC_DRAW_ARC_LINE, 32).size(), 2 * c.plates);
        EXPECT_EQ(OfKindOnLayer(blocks[0], BC_DRAW_ARC_LINE, 33).size(), 2 * c.fixings);
        std::size_t axes = 0;
        for (const BCDrawObject* o : OfKindOnLayer(blocks[0], BC_DRAW_LINE, 33))
            axes += plantest::StyleOf(o) == d.m_pen_c7_dashdot ? 1 : 0;
        EXPECT_EQ(axes, 2 * c.bolt_axes);
    }
}

TEST_F(ExportDrawing, TheSameDumpTwiceAndAfterAPrintView)
{
    ASSERT_EQ(d.Recalc(*stairs->m_access), 0);
    Stringers();
    d.BuildExportDrawing(*stairs->m_access, 31);
    const std::string first = IDDrawingText(d, 0);
    d.BuildExportDrawing(*stairs->m_access, 31);
    EXPECT_EQ(IDDrawingText(d, 0), first);
    d.BuildStringersView(8400, 5940, 20, 1, 1, 1, 1, 1, 0, 1);
    d.BuildBanisterSideView(8400, 5940, *stairs->m_access, 20, 1, 1, 1, 0, 1);
    d.BuildExportDrawing(*stairs->m_access, 31);
    EXPECT_EQ(IDDrawingText(d, 0), first);
}
