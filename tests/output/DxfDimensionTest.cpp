// Dimensions: the anonymous blocks "*D<n>" with their pictures and the DIMENSION entities that
// name them, the placement of the text of a length dimension, and one name per placed copy.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/core/KCText.h"
#include "foundation/file/BCDrawObject.h"
#include "foundation/geometry/BCLine.h"
#include "tests/common/dxf/DxfReadBack.h"
#include "tests/output/DxfFixture.h"

namespace {

using namespace dxftest;
namespace rb = kctest::dxf;

constexpr double kPi = std::numbers::pi;


BCLine Line(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

class DxfDimensions : public testing::Test {
protected:
    // A block of the floor plan group inserted at the origin.
    BCDrawBlock* Plan()
    {
        BCDrawBlock* b = d.Block("floorplan", 1);
        d.page->AddInsertBlock(b, 0, 0, 0, 1);
        return b;
    }
    rb::File Read(int flags, int version = 1009) { return Strict(w, d.data, flags, version); }
    Drawing d;
    DxfWriter w;
    BCDrawStyle* style = d.Style(3, 0, 2.5f);
};

// Three length dimensions: blocks *D0, *D1, *D2 and the DIMENSION entities naming them in that
// order, with their groups in the order of the format; the picture of the first worked by hand.
TEST_F(DxfDimensions, LengthDimensionBlocksAndEntities)
{
    BCDrawBlock* plan = Plan();
    const BCLine m = Line(0, 0, 1234.4, 0);
    plan->AddDimLen(6, 1, 0.0f, 10.0f, nullptr, style, &m);
    const BCLine m2 = Line(0, 0, 0, 800);
    plan->AddDimLen(6, 1, 0.0f, 10.0f, nullptr, style, &m2);
    const BCLine m3 = Line(0, 0, 300, 400);
    plan->AddDimLen(6, -1, 0.0f, 10.0f, nullptr, style, &m3);
    const rb::File f = Read(0x1F);

    std::vector<std::string> dim_blocks;
    for (const rb::Block& b : f.blocks)
        if (b.Name().rfind("*D", 0) == 0) {
            dim_blocks.push_back(b.Name());
            EXPECT_EQ(b.head.Str(70), "65");
            EXPECT_EQ(b.head.Str(3), b.Name());
        }
    EXPECT_EQ(dim_blocks, (std::vector<std::string>{"*D0", "*D1", "*D2"}));
    const auto dims = OfKind(f.FindBlock("floorplan")->entities, "DIMENSION");
    ASSERT_EQ(dims.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dims[i]->Str(2), "*D" + std::to_string(i));

    // The measured line along +x, the dimension line 10 x 20 to its left (above).
    EXPECT_EQ(Of(*dims[0]), (Groups{{8, "floorplan_dim"},
                                    {2, "*D0"},
                                    {6, "CONTINUOUS"},
                                    {62, "3"},
                                    {13, "0.000000"},
                                    {23, "0.000000"},
                                    {33, "0.000000"},
                                    {14, "1234.400000"},
                                    {24, "0.000000"},
                                    {34, "0.000000"},
                                    {3, "kcSTANDARD"},
                                    {10, "0.000000"},
                                    {20, "200.000000"},
                                    {30, "0.000000"},
                                    {11, "617.200000"},
                                    {21, "200.000000"},
                                    {31, "0.000000"},
                                    {70, "1"}}));
    const rb::Block* b = f.FindBlock("*D0");
    ASSERT_NE(b, nullptr);
    std::vector<std::string> kinds;
    for (const rb::Entity& e : b->entities)
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"LINE", "LINE", "LINE", "INSERT", "INSERT", "TEXT", "POINT", "POINT",
                                               "POINT"}));
    auto line = [](const char* x1, const char* y1, const char* x2, const char* y2) {
        return Groups{{8, "0"},    {6, "BYBLOCK"}, {62, "3"}, {10, x1},  {20, y1},
                      {30, "0.000000"}, {11, x2}, {21, y2}, {31, "0.000000"}};
    };
    EXPECT_EQ(Of(b->entities[0]), line("0.000000", "20.000000", "0.000000", "200.000000"));
    EXPECT_EQ(Of(b->entities[1]), line("1234.400000", "20.000000", "1234.400000", "200.000000"));
    EXPECT_EQ(Of(b->entities[2]), line("0.000000", "200.000000", "1234.400000", "200.000000"));
    EXPECT_EQ(Of(b->entities[3]), (Groups{{8, "0"},
                                          {2, "_OBLIQUE"},
                                          {10, "0.000000"},
                                          {20, "200.000000"},
                                          {30, "0.000000"},
                                          {41, "2"},
                                          {42, "2"},
                                          {43, "2"},
                                          {50, "0.000000"}}));
    EXPECT_EQ(b->entities[4].Str(10), "1234.400000");
    EXPECT_EQ(Of(b->entities[5]), (Groups{{8, "0"},
                                          {6, "BYBLOCK"},
                                          {62, "3"},
                                          {10, "617.200000"},
                                          {20, "245.000000"},
                                          {30, "0.000000"},
                                          {11, "617.200000"},
                                          {21, "245.000000"},
                                          {31, "0.000000"},
                                          {40, "50.000000"},
                                          {50, "0.000000"},
                                          {1, "1234"},
                                          {72, "1"},
                                          {73, "2"}}));
    const char* points[3][2] = {{"0.000000", "0.000000"}, {"1234.400000", "0.000000"}, {"1234.400000", "200.000000"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Of(b->entities[6 + i]), (Groups{{8, "DEFPOINTS"},
                                                  {6, "BYBLOCK"},
                                                  {62, "3"},
                                                  {10, points[i][0]},
                                                  {20, points[i][1]},
                                                  {30, "0.000000"}}));
    EXPECT_EQ(f.FindBlock("*D1")->entities[5].Str(1), "800");
    EXPECT_EQ(f.FindBlock("*D2")->entities[5].Str(1), "500");
}

// A right angle between a leg running up into the vertex and one running right out of it,
// worked by hand: kind 20 measures between the legs, kind 18 between their lines carried on
// beyond the vertex; both read "90.0°", as the page writes them.
TEST_F(DxfDimensions, AngleDimensionBlocksAndEntities)
{
    BCDrawBlock* plan = Plan();
    const BCLine a = Line(0, -500, 0, 0);
    const BCLine b = Line(0, 0, 500, 0);
    plan->AddDimArc3(6, &a, &b, 1, 0.0f, 15.0f, style);
    plan->AddDimArc1(6, &a, &b, 1, 0.0f, 15.0f, nullptr, style);
    const rb::File f = Read(0x1F);
    const auto dims = OfKind(f.FindBlock("floorplan")->entities, "DIMENSION");
    ASSERT_EQ(dims.size(), 2u);
    const double g = 300.0 / std::sqrt(2.0);
    const Groups all = Of(*dims[0]);
    ASSERT_EQ(all.size(), 21u);
    const Groups head(all.begin(), all.begin() + 5);
    EXPECT_EQ(head, (Groups{{8, "floorplan_dim"}, {6, "CONTINUOUS"}, {62, "3"}, {3, "kcSTANDARD"}, {2, "*D0"}}));
    EXPECT_NEAR(dims[0]->Num(10), g, 1e-6);
    EXPECT_NEAR(dims[0]->Num(20), -g, 1e-6);
    EXPECT_NEAR(dims[0]->Num(11), g / 2, 1e-6);
    EXPECT_NEAR(dims[0]->Num(21), -g / 2, 1e-6);
    EXPECT_EQ(dims[0]->Str(70), "5");
    EXPECT_NEAR(dims[0]->Num(13), 20.0, 1e-6);
    EXPECT_NEAR(dims[0]->Num(23), 0.0, 1e-6);
    EXPECT_NEAR(dims[0]->Num(14), 0.0, 1e-6);
    EXPECT_NEAR(dims[0]->Num(24), -20.0, 1e-6);
    EXPECT_NEAR(dims[0]->Num(15), 0.0, 1e-6);
    EXPECT_NEAR(dims[0]->Num(25), 0.0, 1e-6);
    std::vector<int> order;
    for (const auto& [code, value] : all)
        order.push_back(code);
    EXPECT_EQ(order, (std::vector<int>{8, 6, 62, 3, 2, 10, 20, 30, 11, 21, 31, 70, 13, 23, 33, 14, 24, 34, 15, 25, 35}));

    const rb::Block* blk = f.FindBlock("*D0");
    ASSERT_NE(blk, nullptr);
    std::vector<std::string> kinds;
    for (const rb::Entity& e : blk->entities)
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"LINE", "LINE", "ARC", "INSERT", "INSERT", "TEXT", "POINT", "POINT",
                                               "POINT"}));
    const auto& e = blk->entities;
    // Extension lines from 20 to 300 along each ray.
    EXPECT_NEAR(e[0].Num(10), 0, 1e-6);
    EXPECT_NEAR(e[0].Num(20), -20, 1e-6);
    EXPECT_NEAR(e[0].Num(21), -300, 1e-6);
    EXPECT_NEAR(e[1].Num(10), 20, 1e-6);
    EXPECT_NEAR(e[1].Num(11), 300, 1e-6);
    // The arc about the vertex from -y counter-clockwise to +x.
    EXPECT_NEAR(e[2].Num(40), 300, 1e-6);
    EXPECT_NEAR(e[2].Num(50), -90, 1e-6);
    EXPECT_NEAR(e[2].Num(51), 0, 1e-6);
    EXPECT_NEAR(e[3].Num(20), -300, 1e-6);
    EXPECT_NEAR(e[3].Num(50), -90, 1e-6);
    EXPECT_NEAR(e[4].Num(10), 300, 1e-6);
    EXPECT_NEAR(e[4].Num(50), 0, 1e-6);
    // The text inside the arc on the bisector, 255 from the vertex.
    EXPECT_EQ(e[5].Str(1), "90.0\xB0");
    EXPECT_NEAR(e[5].Num(11), 255 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(e[5].Num(21), -255 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(e[5].Num(50), 45, 1e-6);
    EXPECT_NEAR(e[8].Num(10), 0, 1e-6);
    EXPECT_NEAR(e[8].Num(20), 0, 1e-6);

    // Kind 18: up and left of the vertex, the text outside the arc.
    const rb::Block* far = f.FindBlock("*D1");
    ASSERT_NE(far, nullptr);
    EXPECT_NEAR(far->entities[2].Num(50), -270, 1e-6);
    EXPECT_NEAR(far->entities[2].Num(51), -180, 1e-6);
    EXPECT_EQ(far->entities[5].Str(1), "90.0\xB0");
    EXPECT_NEAR(far->entities[5].Num(11), -345 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(far->entities[5].Num(21), 345 / std::sqrt(2.0), 1e-6);
}

// An angle dimension writes the page's text: its own (a member drawing's cut label) as it
// stands, else the angle from the first ray of its side to the second, so that a dimension
// whose side takes the reflex reads the same in both.
TEST_F(DxfDimensions, AngleTextIsThePages)
{
    BCDrawBlock* plan = Plan();
    const BCLine a = Line(0, -500, 0, 0);
    const BCLine b = Line(0, 0, 500, 0);
    plan->AddDimArc2(6, &a, &b, 1, 0.0f, 15.0f, u"32.0\u00b0 oben kurz", style);
    plan->AddDimArc2(6, &a, &b, 1, 0.0f, 15.0f, nullptr, style);
    plan->AddDimArc2(6, &a, &b, -1, 0.0f, 15.0f, nullptr, style);
    const rb::File f = Read(0x1F);
    const char* expected[] = {"32.0\xB0 oben kurz", "90.0\xB0", "270.0\xB0"};
    for (int i = 0; i < 3; ++i) {
        const rb::Block* blk = f.FindBlock("*D" + std::to_string(i));
        ASSERT_NE(blk, nullptr);
        EXPECT_EQ(blk->entities[5].Str(1), expected[i]) << i;
        EXPECT_EQ(KCToUtf8(BCDimArcText(*static_cast<const BCDrawDimArc1*>(plan->m_list[i]))),
                  i == 0 ? "32.0\u00b0 oben kurz" : i == 1 ? "90.0\u00b0" : "270.0\u00b0");
    }
}

// The arc of an angle dimension spans the angle its text reads, also where the side takes the
// reflex (a 60° corner read from the other side is a 300° arc, not a 60° one under "300.0°"); the
// text and the DIMENSION's arc point stand on that arc's side.
TEST_F(DxfDimensions, AngleArcSpansTheAngleItsTextReads)
{
    struct Case {
        const char* what;
        double bx, by;  // the second leg runs from the vertex to here
        int side;
        bool inside;  // kind 20, else kind 19
        const char* text;
    };
    const double c30 = 500 * std::sqrt(3.0) / 2;
    const Case cases[] = {
        {"right angle, inside", 500, 0, 1, true, "90.0\xB0"},
        {"right angle, inside, reflex", 500, 0, -1, true, "270.0\xB0"},
        {"right angle, far", 500, 0, 1, false, "90.0\xB0"},
        {"right angle, far, reflex", 500, 0, -1, false, "270.0\xB0"},
        {"60°, inside", c30, -250, 1, true, "60.0\xB0"},
        {"60°, inside, reflex", c30, -250, -1, true, "300.0\xB0"},
        {"60°, far, reflex", c30, -250, -1, false, "300.0\xB0"},
        {"120°, inside", -c30, 250, -1, true, "120.0\xB0"},
        {"120°, inside, reflex", -c30, 250, 1, true, "240.0\xB0"},
    };
    BCDrawBlock* plan = Plan();
    const BCLine a = Line(0, -500, 0, 0);
    for (const Case& c : cases) {
        const BCLine b = Line(0, 0, c.bx, c.by);
        if (c.inside)
            plan->AddDimArc3(6, &a, &b, c.side, 0.0f, 15.0f, style);
        else
            plan->AddDimArc2(6, &a, &b, c.side, 0.0f, 15.0f, nullptr, style);
    }
    const rb::File f = Read(0x1F);
    const auto dims = OfKind(f.FindBlock("floorplan")->entities, "DIMENSION");
    ASSERT_EQ(dims.size(), std::size(cases));
    // Whether the direction of (x, y) from the vertex lies on the arc from `from` to `to`.
    const auto on_arc = [](double x, double y, double from, double to) {
        const auto norm = [](double deg) { return std::fmod(std::fmod(deg, 360.0) + 360.0, 360.0); };
        return norm(std::atan2(y, x) * 180.0 / kPi - from) < norm(to - from);
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const rb::Block* blk = f.FindBlock("*D" + std::to_string(i));
        ASSERT_NE(blk, nullptr);
        const rb::Entity& arc = blk->entities[2];
        const rb::Entity& text = blk->entities[5];
        ASSERT_EQ(arc.kind, "ARC");
        EXPECT_EQ(text.Str(1), c.text);
        const double from = arc.Num(50), to = arc.Num(51);
        EXPECT_NEAR(std::fmod(to - from + 720.0, 360.0), std::stod(c.text), 1e-6);
        EXPECT_TRUE(on_arc(text.Num(11), text.Num(21), from, to));
        EXPECT_TRUE(on_arc(dims[i]->Num(10), dims[i]->Num(20), from, to));
    }
}

// Kinds 16 and 17 write exactly the lines of kind 15; kind 19 those of kind 18.
TEST_F(DxfDimensions, KindsWrittenAlike)
{
    const BCLine m = Line(100, 200, 700, 1000);
    const BCLine a = Line(0, -500, 300, 0);
    const BCLine b = Line(300, 0, 900, 100);
    auto file = [&](int kind) {
        Drawing x;
        BCDrawBlock* plan = x.Block("floorplan", 1);
        x.page->AddInsertBlock(plan, 0, 0, 0, 1);
        BCDrawStyle* s = x.Style(3, 0, 2.5f);
        switch (kind) {
        case 15: plan->AddDimLen(6, -1, 0.0f, 7.0f, nullptr, s, &m); break;
        case 16: plan->AddDimLenAlignNear(6, -1, 0.0f, 7.0f, nullptr, s, &m); break;
        case 17: plan->AddDimLenAlignFar(6, -1, 0.0f, 7.0f, nullptr, s, &m); break;
        case 18: plan->AddDimArc1(6, &a, &b, 1, 0.0f, 12.0f, nullptr, s); break;
        case 19: plan->AddDimArc2(6, &a, &b, 1, 0.0f, 12.0f, nullptr, s); break;
        default: plan->AddDimArc3(6, &a, &b, 1, 0.0f, 12.0f, s); break;
        }
        DxfWriter wr;
        return Write(wr, x.data, 0x1F, 1009);
    };
    EXPECT_EQ(file(16), file(15));
    EXPECT_EQ(file(17), file(15));
    EXPECT_EQ(file(19), file(18));
    EXPECT_NE(file(20), file(18));
}

// The text point of a length dimension: for every direction of the measured line and both
// sides, the text reads along the measured line with its centre 45 above the dimension line in
// its reading direction (angles worked by hand).
TEST(DxfPlaceDimText, EightCases)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        double side;      // the dimension line to the left (+1) or the right (-1)
        double angle;     // degrees
        bool between;     // the text between the measured and the dimension line
    };
    const Case cases[] = {
        {"horizontal, dimension line above", 0, 0, 1000, 0, 1, 0, false},
        {"horizontal, dimension line below", 0, 0, 1000, 0, -1, 0, true},
        {"vertical, dimension line right", 0, 0, 0, 1000, -1, 90, true},
        {"vertical, dimension line left", 0, 0, 0, 1000, 1, 90, false},
        {"rising, dimension line right below", 0, 0, 1000, 1000, -1, 45, true},
        {"rising, dimension line left above", 0, 0, 1000, 1000, 1, 45, false},
        {"falling, dimension line left below", 0, 0, 1000, -1000, -1, -45, true},
        {"falling, dimension line right above", 0, 0, 1000, -1000, 1, -45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BCLine m = Line(c.x1, c.y1, c.x2, c.y2);
        BCLine d;
        m.CalcParallel(200.0 * -c.side, d);
        double x = 0, y = 0, angle = 0;
        DxfWriter::PlaceDimText(m, d, 200.0, 45.0, x, y, angle);
        const double a = std::fmod(angle + 720.0, 360.0), e = std::fmod(c.angle + 720.0, 360.0);
        EXPECT_NEAR(a, e, 1e-9);
        // 45 above the dimension line's middle in the reading direction.
        const double t = c.angle * kPi / 180.0;
        const double dx = (d.m_x1 + d.m_x2) / 2 - 45.0 * std::sin(t);
        const double dy = (d.m_y1 + d.m_y2) / 2 + 45.0 * std::cos(t);
        EXPECT_NEAR(x, dx, 1e-9);
        EXPECT_NEAR(y, dy, 1e-9);
        const double from_m = std::hypot(x - (c.x1 + c.x2) / 2, y - (c.y1 + c.y2) / 2);
        EXPECT_NEAR(from_m, c.between ? 155.0 : 245.0, 1e-9);
    }
}

// A length dimension of nothing (the "0" of a mark at a post's start) is left out: no block, no
// entity, and the names of the others run on without a gap.
TEST_F(DxfDimensions, ZeroLengthDimensionsAreLeftOut)
{
    BCDrawBlock* plan = Plan();
    const BCLine zero = Line(0, 41.2, 0, 41.2), shortest = Line(0, 0, 0.3, 0), m = Line(0, 0, 500, 0);
    plan->AddDimLen(6, 1, 0.0f, 8.0f, nullptr, style, &zero);
    plan->AddDimLenAlignFar(6, 1, 0.0f, 8.0f, nullptr, style, &shortest);
    plan->AddDimLen(6, 1, 0.0f, 8.0f, nullptr, style, &m);
    for (int flags : {0x1F, 0x1F | DXF_EXPLODE}) {
        const rb::File f = Read(flags);
        int blocks = 0;
        for (const rb::Block& b : f.blocks)
            blocks += b.Name().rfind("*D", 0) == 0;
        EXPECT_EQ(blocks, 1) << flags;
        const auto& entities = flags & DXF_EXPLODE ? f.entities : f.FindBlock("floorplan")->entities;
        const auto dims = OfKind(entities, "DIMENSION");
        ASSERT_EQ(dims.size(), 1u) << flags;
        EXPECT_EQ(dims[0]->Str(2), "*D0");
    }
}

// A dimension at offset 0 (its text only, as the plans write side widths along a beam): the
// text reads along the measured line whichever way the line runs, 45 above its middle.
TEST(DxfPlaceDimText, OffsetZeroReadsAlongTheLine)
{
    struct Case {
        double x1, y1, x2, y2;
        double angle;  // degrees
    } cases[] = {
        {0, 0, 1000, 0, 0},      {1000, 0, 0, 0, 0},       {0, 0, 0, 1000, 90},   {0, 1000, 0, 0, 90},
        {0, 0, 1000, 1000, 45},  {1000, 1000, 0, 0, 45},   {0, 0, 1000, -1000, -45}, {1000, -1000, 0, 0, -45},
        {0, 0, 264, 80, 16.858}, {264, 80, 0, 0, 16.858},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        const BCLine m = Line(c.x1, c.y1, c.x2, c.y2);
        double x = 0, y = 0, angle = 0;
        DxfWriter::PlaceDimText(m, m, 0.0, 45.0, x, y, angle);
        EXPECT_NEAR(angle, c.angle, 1e-3);
        const double t = angle * kPi / 180.0;
        EXPECT_NEAR(x, (c.x1 + c.x2) / 2 - 45.0 * std::sin(t), 1e-9);
        EXPECT_NEAR(y, (c.y1 + c.y2) / 2 + 45.0 * std::cos(t), 1e-9);
    }
}

// One name per placed copy, in the order the entity pass meets the dimensions: a block placed
// twice keeps one picture per dimension in its definition and gets one per copy exploded; a
// filtered nested insert takes its dimensions with it; a dimension straight on the export block
// gets its block too. Every DIMENSION's picture holds its own measured points.
TEST_F(DxfDimensions, OneNamePerPlacedCopy)
{
    BCDrawBlock* plan = d.Block("floorplan", 1);
    BCDrawBlock* rail = d.Block("railparts", 16);
    const BCLine m1 = Line(0, 0, 1000, 0), m2 = Line(0, 0, 0, 500), m3 = Line(0, 0, 600, 800);
    plan->AddDimLen(6, 1, 0.0f, 10.0f, nullptr, style, &m1);
    rail->AddDimLen(27, 1, 0.0f, 10.0f, nullptr, style, &m2);
    plan->AddInsertBlock(rail, 100, 100, 90, 1);
    plan->AddDimLen(6, -1, 0.0f, 10.0f, nullptr, style, &m3);
    d.page->AddInsertBlock(plan, 0, 0, 0, 1);
    d.page->AddInsertBlock(plan, 5000, 0, 30, 1);
    const BCLine m4 = Line(-500, -500, 500, -500);
    d.page->AddDimLen(31, 1, 0.0f, 10.0f, nullptr, style, &m4);

    auto check = [&](const rb::File& f, int expected_dims) {
        std::vector<const rb::Entity*> dims;
        for (const rb::Block& b : f.blocks)
            for (const rb::Entity* e : OfKind(b.entities, "DIMENSION"))
                dims.push_back(e);
        for (const rb::Entity* e : OfKind(f.entities, "DIMENSION"))
            dims.push_back(e);
        ASSERT_EQ(static_cast<int>(dims.size()), expected_dims);
        for (int i = 0; i < expected_dims; ++i) {
            EXPECT_EQ(dims[i]->Str(2), "*D" + std::to_string(i));
            const rb::Block* pic = f.FindBlock(dims[i]->Str(2));
            ASSERT_NE(pic, nullptr);
            const auto points = OfKind(pic->entities, "POINT");
            ASSERT_EQ(points.size(), 3u);
            EXPECT_NEAR(points[0]->Num(10), dims[i]->Num(13), 1e-6) << i;
            EXPECT_NEAR(points[0]->Num(20), dims[i]->Num(23), 1e-6) << i;
            EXPECT_NEAR(points[1]->Num(10), dims[i]->Num(14), 1e-6) << i;
            EXPECT_NEAR(points[1]->Num(20), dims[i]->Num(24), 1e-6) << i;
        }
    };
    // Defined once: the plan's two, the rail's one, the one on the export block.
    check(Read(0x1F), 4);
    check(Read(0x1F, 0), 4);
    // Exploded: three in each copy of the plan, and the one on the export block.
    check(Read(0x1F | 0x80), 7);
    // Without the railing parts: two in each copy, and the one on the export block.
    check(Read(0x01 | 0x80), 5);
    check(Read(0x01), 3);
}

}  // namespace
