// The entities of the block set: inserts and block names, lines, polylines, circles, arcs and
// texts as written, exploded inserts with their whole placement, and the group bits.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/common/dxf/DxfReadBack.h"
#include "tests/output/DxfFixture.h"

namespace {

using namespace dxftest;
namespace rb = kctest::dxf;

std::vector<std::string> BlockNames(const rb::File& f)
{
    std::vector<std::string> names;
    for (const rb::Block& b : f.blocks)
        names.push_back(b.Name());
    return names;
}

class DxfEntities : public testing::Test {
protected:
    void SetUp() override { BuildBlockSet(d); }
    rb::File Read(int flags, int version = 1009) { return Strict(w, d.data, flags, version); }
    Drawing d;
    DxfWriter w;
};

// INSERT on layer "0", the rotation negated, no scale groups; every block defined once, also a
// block placed twice; two different blocks of one name told apart in BLOCK and INSERT.
TEST_F(DxfEntities, InsertsAndBlockNames)
{
    const rb::File f = Read(0x1F);
    std::vector<std::string> parts;
    for (const std::string& n : BlockNames(f))
        if (n[0] != '*')
            parts.push_back(n);
    EXPECT_EQ(parts, (std::vector<std::string>{"_OBLIQUE", "floorplan", "detail", "mark", "railparts", "steps", "part",
                                               "part_2"}));
    const auto inserts = OfKind(f.entities, "INSERT");
    ASSERT_EQ(inserts.size(), 6u);
    auto insert = [](const char* name, const char* x, const char* y, const char* rotation) {
        return Groups{{8, "0"}, {2, name}, {10, x}, {20, y}, {30, "0.000000"}, {50, rotation}};
    };
    EXPECT_EQ(Of(*inserts[0]), insert("floorplan", "0.000000", "0.000000", "0.000000"));
    EXPECT_EQ(Of(*inserts[1]), insert("steps", "3000.000000", "0.000000", "0.000000"));
    EXPECT_EQ(Of(*inserts[2]), insert("steps", "3000.000000", "1000.000000", "-180.000000"));
    EXPECT_EQ(Of(*inserts[3]), insert("part", "5000.000000", "0.000000", "0.000000"));
    EXPECT_EQ(Of(*inserts[4]), insert("part_2", "5000.000000", "500.000000", "45.000000"));
    EXPECT_EQ(Of(*inserts[5]), insert("floorplan", "8000.000000", "0.000000", "90.000000"));
    // The nested ones, inside their blocks.
    EXPECT_EQ(Of(*OfKind(f.FindBlock("floorplan")->entities, "INSERT")[0]),
              insert("detail", "300.000000", "300.000000", "-30.000000"));
    EXPECT_EQ(Of(*OfKind(f.FindBlock("detail")->entities, "INSERT")[0]),
              insert("mark", "50.000000", "0.000000", "-90.000000"));
    // The second "part" holds the line, the first the circle.
    EXPECT_EQ(OfKind(f.FindBlock("part")->entities, "CIRCLE").size(), 1u);
    EXPECT_EQ(OfKind(f.FindBlock("part_2")->entities, "LINE").size(), 1u);
}

// Lines, the polyline with its bulges, the circle and the arc of the floor plan block as written.
TEST_F(DxfEntities, GeometryAsWritten)
{
    const rb::File f = Read(0x1F);
    const rb::Block* plan = f.FindBlock("floorplan");
    ASSERT_NE(plan, nullptr);
    const auto lines = OfKind(plan->entities, "LINE");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Of(*lines[0]), (Groups{{8, "floorplan_stair"},
                                     {6, "CONTINUOUS"},
                                     {62, "5"},
                                     {10, "0.000000"},
                                     {20, "0.000000"},
                                     {30, "0.000000"},
                                     {11, "1000.000000"},
                                     {21, "0.000000"},
                                     {31, "0.000000"}}));
    EXPECT_EQ(lines[1]->Str(8), "floorplan_walls");
    EXPECT_EQ(lines[1]->Str(6), "DASHED");
    // A layer and a line type no table holds.
    EXPECT_EQ(lines[2]->Str(8), "0");
    EXPECT_EQ(lines[2]->Str(6), "CONTINUOUS");

    // Straight, right turn (radius 200), pure turn, straight, left turn (radius 100): a vertex
    // at every element's start and one at the end; a right turn bulges negative, the turn on
    // the spot has no bulge.
    const auto polylines = OfKind(plan->entities, "POLYLINE");
    ASSERT_EQ(polylines.size(), 1u);  // the path without elements writes nothing
    const rb::Entity& p = *polylines[0];
    EXPECT_EQ(Of(p), (Groups{{8, "floorplan_stair"},
                             {6, "CONTINUOUS"},
                             {62, "5"},
                             {66, "1"},
                             {10, "0.000000"},
                             {20, "600.000000"},
                             {30, "0.000000"}}));
    const double t = std::tan(std::acos(-1.0) / 8.0);  // a quarter circle
    struct V {
        double x, y;
        bool bulge;
        double b;
    };
    const V expected[] = {{0, 600, false, 0}, {400, 600, true, -t}, {600, 400, false, 0},
                          {600, 400, false, 0}, {900, 400, true, t},  {1000, 500, true, t}};
    ASSERT_EQ(p.vertices.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const rb::Entity& v = p.vertices[i];
        EXPECT_EQ(v.Str(8), "floorplan_stair");
        EXPECT_NEAR(v.Num(10), expected[i].x, 1e-6) << i;
        EXPECT_NEAR(v.Num(20), expected[i].y, 1e-6) << i;
        EXPECT_EQ(v.Has(42), expected[i].bulge) << i;
        if (expected[i].bulge) {
            EXPECT_NEAR(v.Num(42), expected[i].b, 1e-6) << i;
        }
    }
    EXPECT_FALSE(p.Has(70));

    const auto circles = OfKind(plan->entities, "CIRCLE");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(Of(*circles[0]), (Groups{{8, "floorplan_stair"},
                                       {6, "CONTINUOUS"},
                                       {62, "256"},
                                       {10, "500.000000"},
                                       {20, "250.000000"},
                                       {30, "0.000000"},
                                       {40, "120.000000"}}));

    // The quarter from +x clockwise to -y; the elliptical one is left out.
    const auto arcs = OfKind(plan->entities, "ARC");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(Of(*arcs[0]), (Groups{{8, "floorplan_stair"},
                                    {6, "CONTINUOUS"},
                                    {62, "5"},
                                    {10, "200.000000"},
                                    {20, "200.000000"},
                                    {30, "0.000000"},
                                    {40, "50.000000"},
                                    {50, "270.000000"},
                                    {51, "0.000000"}}));
}

// Texts: height of the style times 20, the alignment of each kind, Windows-1252, control
// characters as blanks, the whole text however long.
TEST_F(DxfEntities, Texts)
{
    const rb::File f = Read(0x1F);
    const auto texts = OfKind(f.FindBlock("floorplan")->entities, "TEXT");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(Of(*texts[0]), (Groups{{8, "floorplan_posnr"},
                                     {6, "CONTINUOUS"},
                                     {62, "1"},
                                     {10, "100.000000"},
                                     {20, "-100.000000"},
                                     {30, "0.000000"},
                                     {11, "100.000000"},
                                     {21, "-100.000000"},
                                     {31, "0.000000"},
                                     {40, "36.000000"},
                                     {72, "0"},
                                     {73, "0"},
                                     {1, "Stufe 1 \x96 H\xF6he 180\xB0"}}));
    EXPECT_EQ(texts[1]->Str(40), "50.000000");
    EXPECT_EQ(texts[1]->Str(72), "2");
    EXPECT_EQ(texts[1]->Str(73), "0");
    EXPECT_EQ(texts[1]->Str(1), "Zeile  zwei Ende");
    EXPECT_EQ(texts[2]->Str(72), "1");
    EXPECT_EQ(texts[2]->Str(73), "0");
    EXPECT_EQ(texts[2]->Str(8), "floorplan_dim");
    EXPECT_EQ(texts[2]->Str(1), "Ein Text von mehr als einunddrei\xDF"
                                "ig Zeichen L\xE4nge");
    EXPECT_EQ(texts[3]->Str(72), "1");
    EXPECT_EQ(texts[3]->Str(73), "2");
    EXPECT_EQ(texts[3]->Str(1), "? 12");
    for (const rb::Entity* t : texts)
        EXPECT_FALSE(t->Has(50));
}

// Exploded: no part block and no INSERT; objects of nested, turned inserts where the inserts
// put them (worked by hand: the mark turned by 90 at (50, 0) in the detail, the detail turned
// by 30 at (300, 300) in the plan).
TEST_F(DxfEntities, ExplodedInsertsCarryTheirWholePlacement)
{
    const rb::File f = Read(0x1F | 0x80);
    for (const std::string& n : BlockNames(f))
        EXPECT_TRUE(n == "_OBLIQUE" || n.rfind("*D", 0) == 0) << n;
    EXPECT_TRUE(OfKind(f.entities, "INSERT").empty());

    // The mark's line (-10, 0)-(10, 0) and text at (0, 20), drawn first by the plan at (0, 0).
    const auto lines = OfKind(f.entities, "LINE");
    auto has_line = [&](double x1, double y1, double x2, double y2) {
        for (const rb::Entity* l : lines)
            if (std::fabs(l->Num(10) - x1) < 1e-6 && std::fabs(l->Num(20) - y1) < 1e-6 &&
                std::fabs(l->Num(11) - x2) < 1e-6 && std::fabs(l->Num(21) - y2) < 1e-6)
                return true;
        return false;
    };
    EXPECT_TRUE(has_line(348.301270, 283.660254, 338.301270, 266.339746));
    const auto texts = OfKind(f.entities, "TEXT");
    const rb::Entity* m = nullptr;
    for (const rb::Entity* t : texts)
        if (t->Str(1) == "M" && !m)
            m = t;
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->Num(10), 360.621778, 1e-6);
    EXPECT_NEAR(m->Num(20), 265.0, 1e-6);
    EXPECT_NEAR(m->Num(11), 360.621778, 1e-6);
    EXPECT_NEAR(m->Num(50), 240.0, 1e-6);
    // The detail's circle (100, 50) and its arc from 30 clockwise by 120 (from 300 to 60 once
    // turned by 30).
    bool circle = false, arc = false;
    for (const rb::Entity* c : OfKind(f.entities, "CIRCLE"))
        circle |= std::fabs(c->Num(10) - 411.602540) < 1e-6 && std::fabs(c->Num(20) - 293.301270) < 1e-6;
    for (const rb::Entity* a : OfKind(f.entities, "ARC"))
        arc |= std::fabs(a->Num(10) - 411.602540) < 1e-6 && std::fabs(a->Num(50) - 300.0) < 1e-6 &&
               std::fabs(a->Num(51) - 60.0) < 1e-6;
    EXPECT_TRUE(circle);
    EXPECT_TRUE(arc);
    // Unturned, the same arc runs from 330 to 90.
    const rb::File blocks = Read(0x1F);
    const auto detail_arcs = OfKind(blocks.FindBlock("detail")->entities, "ARC");
    ASSERT_EQ(detail_arcs.size(), 1u);
    EXPECT_EQ(detail_arcs[0]->Str(50), "330.000000");
    EXPECT_EQ(detail_arcs[0]->Str(51), "90.000000");
}

// An insert whose block misses the flags' groups is left out with everything in it, at any
// depth, exploded or not.
TEST_F(DxfEntities, GroupBitsSelectInsertsAtAnyDepth)
{
    auto layer_used = [](const rb::File& f, const std::string& layer) {
        int n = 0;
        for (const rb::Block& b : f.blocks)
            for (const rb::Entity& e : b.entities)
                n += e.Str(8) == layer;
        for (const rb::Entity& e : f.entities)
            n += e.Str(8) == layer;
        return n;
    };
    const rb::File plan_only = Read(1);
    EXPECT_EQ(plan_only.FindBlock("railparts"), nullptr);
    EXPECT_EQ(plan_only.FindBlock("steps"), nullptr);
    EXPECT_EQ(plan_only.FindBlock("part"), nullptr);
    EXPECT_NE(plan_only.FindBlock("detail"), nullptr);
    EXPECT_EQ(OfKind(plan_only.entities, "INSERT").size(), 2u);
    EXPECT_EQ(OfKind(plan_only.FindBlock("floorplan")->entities, "INSERT").size(), 1u);
    EXPECT_EQ(layer_used(plan_only, "banister_post"), 0);

    const rb::File exploded = Read(1 | 0x80);
    EXPECT_EQ(layer_used(exploded, "banister_post"), 0);
    EXPECT_EQ(layer_used(exploded, "steps_contur"), 0);
    EXPECT_GT(layer_used(exploded, "floorplan_stair"), 0);

    const rb::File with_parts = Read(1 | 16 | 0x80);
    EXPECT_EQ(layer_used(with_parts, "banister_post"), 2);  // the plan is placed twice
}

}  // namespace

namespace {

// Where the drawing model leaves the file open: an elliptical arc of a whole turn is a circle,
// one without sweep nothing; an object without a style takes the layer's colour and the
// continuous line type, a text without one height 0.
TEST(DxfEntityEdges, WholeTurnsEmptySweepsAndMissingStyles)
{
    Drawing d;
    BCDrawBlock* b = d.Block("floorplan", 1);
    d.page->AddInsertBlock(b, 0, 0, 0, 1);
    BCDrawStyle* pen = d.Style(5);
    b->AddEllipticalArc(1, 100, 100, 80, 80, 30, 360, pen);
    b->AddEllipticalArc(1, 100, 100, 80, 80, 30, -400, pen);
    b->AddEllipticalArc(1, 100, 100, 80, 80, 30, 0, pen);
    BCLine l;
    l.SetFromPoints(0, 0, 10, 0);
    b->AddLine(&l, 1, nullptr);
    b->AddTextLeft(7, 0, 0, nullptr, u"x");
    DxfWriter w;
    const kctest::dxf::File f = Strict(w, d.data, 0x1F);
    const kctest::dxf::Block* plan = f.FindBlock("floorplan");
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(OfKind(plan->entities, "ARC").empty());
    const auto circles = OfKind(plan->entities, "CIRCLE");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0]->Str(40), "40.000000");
    const auto lines = OfKind(plan->entities, "LINE");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Str(62), "256");
    EXPECT_EQ(lines[0]->Str(6), "CONTINUOUS");
    EXPECT_EQ(OfKind(plan->entities, "TEXT")[0]->Str(40), "0.000000");
}

}  // namespace
