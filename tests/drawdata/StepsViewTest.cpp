/*
 * Tests the steps view of straight and spiral stairs over step members made by hand. Outline turns
 * a list of pieces into a path, and Step puts a step member with that path on its plate section,
 * with one step location per step number. StepsData holds a fresh stair and spiral stair with the
 * run direction set, and Build calls BuildStepsView on one of them. The tests look at the block
 * named after the member: the number runs text, the front mark, the dimensions each mode draws,
 * the corner coordinates and the leaving out of steps without an outline; the last test checks
 * default stairs end to end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "drawdata/IDStepsView.h"
#include "tests/common/TraceCapture.h"
#include "tests/drawdata/PartsViewFixture.h"
#include "tools/drawdump/DDStairs.h"

using namespace viewtest;

namespace {

constexpr double kPi = std::numbers::pi;
// Page size passed to every BuildStepsView call: a 420 x 297 sheet multiplied by 20, which is also
// the n that Build passes by default.
constexpr double kW = 420.0 * 20, kH = 297.0 * 20;

// A step outline from (0, 0) heading +x: straights of the lengths with a turn (radians,
// negative to the left) after each but the last; an arc where the turn is given as {r, sweep}.
struct Piece {
    // Handed unchanged to AppendElement as its two arguments: a straight has a = 0, a turn has r =
    // 0.
    double r, a;
};
BCArcLine Outline(const std::vector<Piece>& pieces)
{
    BCArcLine p;
    // One element per piece and one more, so appending never runs out of room.
    p.AllocElements(static_cast<int>(pieces.size()) + 1);
    p.SetStart(0.0, 0.0, kPi / 2.0);
    for (const Piece& e : pieces)
        p.AppendElement(e.r, e.a);
    return p;
}
// Four straights of 1000 and 280 joined by three quarter turns of -pi/2, so the path closes back
// at (0, 0).
const std::vector<Piece> kRectangle = {{1000, 0}, {0, -kPi / 2}, {280, 0}, {0, -kPi / 2}, {1000, 0}, {0, -kPi / 2}, {280, 0}};

// A step member of that outline placed at the step numbers.
IDMember& Step(IDExportMetaData& p, const BCArcLine& outline, const std::vector<int>& numbers,
               const char16_t* name = u"Stufe_0")
{
    // The section's own outline is replaced on the next line, so only its size and names come from
    // here.
    const int cs = Section(p, ID_SECTION_PLATE, 280, 1000, u"BL40", u"");
    p.GetCrossSection(cs)->m_outline = outline;
    IDMember& m = Member(p, ID_USAGE_STEP, u"0", cs);
    IDSetText(m.m_block_name, name);
    // The member is fetched again by id at the end rather than returning m, so the result does not
    // rest on m staying valid while locations are added.
    const int id = m.m_id;
    // One location per number, its position index the number itself; repeated numbers give
    // repeated locations.
    for (int k : numbers) {
        IDMemberLocation& l = *p.GetLocation(p.AddMemberLocation());
        l.m_member = id;
        l.m_usage = ID_USAGE_STEP;
        l.m_position_index = k;
    }
    return *p.GetMember(id);
}

struct StepsData {
    // Both kinds are made and reset, but Build uses only the one its spiral flag picks.
    std::unique_ptr<IDStairData> d = std::make_unique<IDStairData>();
    std::unique_ptr<IDSpiralStairData> s = std::make_unique<IDSpiralStairData>();
    StepsData(int dir = 1)
    {
        d->m_parts.Reset();
        s->m_parts.Reset();
        d->m_parts.m_direction = s->m_parts.m_direction = dir;
    }
    // Returns BuildStepsView's result, which the tests expect to be 1 for a built view.
    int Build(int spiral, int mode, int n = 20)
    {
        if (spiral)
            return s->BuildStepsView(kW, kH, n, mode, 1, 0);
        return d->BuildStepsView(kW, kH, n, mode, 1, 0);
    }
};

TEST(StepsView, NumberRuns)
{
    // 1, 3, 5 .. 599: no two numbers follow each other, so no run forms and every number is
    // written out.
    std::vector<int> many(300);
    for (int i = 0; i < 300; ++i)
        many[i] = 2 * i + 1;
    const struct {
        std::vector<int> numbers;
        std::u16string text;
    } cases[] = {
        {{1, 2, 3, 5, 7, 8}, u"1-3,5,7-8"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, u"1-15"},
        {{2, 4, 6}, u"2,4,6"},
        {{7}, u"7"},
        {{}, u""},
        {{3, 4, 9, 10, 11}, u"3-4,9-11"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IDStepNumberRuns(c.numbers), c.text);
    // 1, 3 .. 599: 5 numbers of one digit, 45 of two, 250 of three, and 299 commas.
    EXPECT_EQ(IDStepNumberRuns(many).size(), 5u + 45 * 2 + 250 * 3 + 299);

    // On the drawing: the text object keeps 127 characters.
    StepsData t;
    Step(t.d->m_parts, Outline(kRectangle), many);
    ASSERT_EQ(t.Build(0, 0), 1);
    // The number runs are the only centred text on layer 16.
    const auto texts = Objects(Block(*t.d, "Stufe_0"), BC_DRAW_TEXT_CENTER, 16);
    ASSERT_EQ(texts.size(), 1u);
    // The full text is 5 + 90 + 750 + 299 = 1144 characters long, so the drawn text holds only its
    // first 127.
    EXPECT_EQ(TextOf(texts[0]), IDStepNumberRuns(many).substr(0, 127));
}

TEST(StepsView, FrontMarkNumbersAndLayers)
{
    // n picks the number text's colour: 254 at n 1, 7 otherwise.
    for (int n : {1, 20}) {
        StepsData t;
        Step(t.d->m_parts, Outline(kRectangle), {1, 2, 3});
        ASSERT_EQ(t.Build(0, 0, n), 1);
        const BCDrawBlock* b = Block(*t.d, "Stufe_0");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_attribute, 2);
        // Outline, triangle, numbers: nothing more in mode 0.
        ASSERT_EQ(b->m_count, 5);
        EXPECT_EQ(b->m_list[0]->m_kind, BC_DRAW_ARC_LINE);
        EXPECT_EQ(b->m_list[0]->m_attribute, 14);
        // A triangle 80 wide and 40 high with its apex at (500, 60), centred on the middle of the
        // 1000 long edge; the number stands 10 above the apex.
        const std::vector<std::vector<double>> mark = {{500, 60, 460, 20}, {460, 20, 540, 20}, {540, 20, 500, 60}};
        EXPECT_EQ(Segments(b, 14), mark);
        const auto* number = Text(b->m_list[4]);
        EXPECT_EQ(number->m_kind, BC_DRAW_TEXT_CENTER);
        EXPECT_EQ(number->m_attribute, 16);
        EXPECT_EQ(std::u16string(number->m_text), u"1-3");
        EXPECT_DOUBLE_EQ(number->m_x, 500);
        EXPECT_DOUBLE_EQ(number->m_y, 70);
        EXPECT_EQ(number->m_style->m_color, n == 1 ? 254 : 7);
        // Placed on page 0.
        ASSERT_EQ(Inserts(t.d->GetPage(0)).size(), 1u);
        EXPECT_EQ(Inserts(t.d->GetPage(0))[0]->m_block, b);
    }
}

// Modes other than 1 and 2: outline, edge lines (spiral), front mark and numbers only.
TEST(StepsView, OtherModesDrawNoDimensions)
{
    for (int spiral : {0, 1})
        for (int mode : {0, 3, -1}) {
            StepsData t;
            IDExportMetaData& p = spiral ? t.s->m_parts : t.d->m_parts;
            IDMember& m = Step(p, Outline(kRectangle), {1});
            // Edges are set for both kinds, but only the spiral view draws them: two more lines on
            // layer 14, 5 against 3.
            m.m_edge1.SetFromPoints(0, 0, 1000, 0);
            m.m_edge2.SetFromPoints(0, 280, 1000, 280);
            ASSERT_EQ(t.Build(spiral, mode), 1);
            const BCDrawBlock* b = Block(spiral ? static_cast<IDStairDataGeneral&>(*t.s) : *t.d, "Stufe_0");
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->m_count, spiral ? 7 : 5) << spiral << " mode " << mode;
            EXPECT_EQ(Objects(b, BC_DRAW_LINE, 14).size(), spiral ? 5u : 3u);
        }
}

// A dimension stands at the distance it was written with, or, where its text would stand on
// another text, one to three rows of 5 further out.
bool WrittenOrSpread(float offset, float written)
{
    // For written 8 this accepts 8, 13, 18 and 23, each within 1e-4.
    for (int row = 0; row <= 3; ++row)
        if (std::fabs(offset - (written + 5.0f * row)) < 1e-4f)
            return true;
    return false;
}

TEST(StepsView, DimensionsOfStairSteps)
{
    struct Case {
        const char* what;
        std::vector<Piece> outline;
        int dir;
        // chords counts length dimensions on layer 15; arc2 and arc3 count angle dimensions of the
        // two kinds.
        std::size_t chords;
        int arc2, arc3;
    };
    // Right-angle turns give no angle dimension; the 60 degree turns give two of the one kind, the
    // 120 degree turns two of the other.
    const Case cases[] = {
        {"rectangle", kRectangle, 1, 3, 0, 0},
        {"rectangle, run -1", kRectangle, -1, 3, 0, 0},
        {"60 degree turns", {{500, 0}, {0, -kPi / 3}, {500, 0}, {0, -kPi / 3}, {500, 0}}, 1, 2, 0, 2},
        {"120 degree turns", {{500, 0}, {0, -2 * kPi / 3}, {500, 0}, {0, -2 * kPi / 3}, {500, 0}}, 1, 2, 2, 0},
        {"a turn first", {{0, -kPi / 3}, {500, 0}, {0, -kPi / 2}, {300, 0}}, 1, 1, 0, 0},
        {"one element", {{500, 0}}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        StepsData t(c.dir);
        Step(t.d->m_parts, Outline(c.outline), {1});
        ASSERT_EQ(t.Build(0, 1), 1) << c.what;
        const BCDrawBlock* b = Block(*t.d, "Stufe_0");
        const auto dims = Objects(b, BC_DRAW_DIM_LEN, 15);
        EXPECT_EQ(dims.size(), c.chords) << c.what;
        for (const BCDrawObject* o : dims) {
            const auto* dl = static_cast<const BCDrawDimLen*>(o);
            // Length dimensions stand on the side opposite the run direction.
            EXPECT_EQ(dl->m_side, -c.dir) << c.what;
            EXPECT_TRUE(WrittenOrSpread(dl->m_offset, 8.0f)) << c.what << " " << dl->m_offset;
            // An empty text lets the dimension write its own length.
            EXPECT_EQ(dl->m_text[0], 0) << c.what;
        }
        const auto a2 = Objects(b, BC_DRAW_DIM_ARC2, 15), a3 = Objects(b, BC_DRAW_DIM_ARC3, 15);
        EXPECT_EQ(static_cast<int>(a2.size()), c.arc2) << c.what;
        EXPECT_EQ(static_cast<int>(a3.size()), c.arc3) << c.what;
        for (const BCDrawObject* o : a2)
            EXPECT_FLOAT_EQ(static_cast<const BCDrawDimArc1*>(o)->m_offset, 10.0f);
        for (const BCDrawObject* o : a3)
            EXPECT_TRUE(WrittenOrSpread(static_cast<const BCDrawDimArc1*>(o)->m_offset, 8.0f)) << c.what;
    }
}

TEST(StepsView, DimensionsOfSpiralSteps)
{
    for (int dir : {1, -1}) {
        StepsData t(dir);
        // A wedge: a straight edge, a turn, the outer arc, a turn and the edge back.
        IDMember& m = Step(t.s->m_parts, Outline({{800, 0}, {0, -kPi / 2}, {800, -0.4}, {0, -kPi / 2}, {800, 0}}), {1, 2});
        m.m_edge1.SetFromPoints(0, 0, 800, 0);
        // The second edge ends on the arc's far end, 0.4 radians from the first edge.
        m.m_edge2.SetFromPoints(0, 0, 800 * std::cos(0.4), 800 * std::sin(0.4));
        const double offsets[] = {10, 20, 30, 40};
        // These four radii come back below as length dimensions of 10, 20, 30 and 40.
        for (int k = 0; k < 4; ++k)
            m.m_step_radii[k] = offsets[k];
        ASSERT_EQ(t.Build(1, 1), 1);
        const BCDrawBlock* b = Block(*t.s, "Stufe_0");
        // The location lines, 3 n longer at both ends, dash-dotted.
        const auto lines = Segments(b, 14);
        ASSERT_EQ(lines.size(), 5u);
        // The first edge 0 .. 800 lengthened by 60 at each end: 3 times n = 20.
        EXPECT_EQ(lines[0], (std::vector<double>{-60, 0, 860, 0}));
        struct Dim {
            int side;
            float offset;
            std::u16string text;
            double length;
        };
        std::vector<Dim> dims;
        for (const BCDrawObject* o : Objects(b, BC_DRAW_DIM_LEN, 15)) {
            const auto* d = static_cast<const BCDrawDimLen*>(o);
            dims.push_back({d->m_side, d->m_offset, d->m_text, d->m_line.m_length});
        }
        // The arc's chord: 2 x 800 x sin(0.2), about 317.9.
        const double chord = 2 * 800 * std::sin(0.2);
        const std::vector<Dim> expected = {
            {dir, 8, u"", 800},  {-dir, 13, u"", chord}, {dir, 8, u"R 800", chord},
            {-dir, 8, u"", 10},  {-dir, 8, u"", 20},      {dir, 8, u"", 30},
            {dir, 8, u"", 40},
        };
        ASSERT_EQ(dims.size(), expected.size());
        for (std::size_t i = 0; i < dims.size(); ++i) {
            EXPECT_EQ(dims[i].side, expected[i].side) << i;
            EXPECT_TRUE(WrittenOrSpread(dims[i].offset, expected[i].offset)) << i << " " << dims[i].offset;
            EXPECT_EQ(dims[i].text, expected[i].text) << i;
            EXPECT_NEAR(dims[i].length, expected[i].length, 1e-6) << i;
        }
        // The first edge's offsets lie to the right of it for run +1 (-y), the second's to the left.
        const auto* first_offset = static_cast<const BCDrawDimLen*>(Objects(b, BC_DRAW_DIM_LEN, 15)[3]);
        EXPECT_NEAR(first_offset->m_line.m_y2, dir * 10.0, 1e-9);
        const auto angle = Objects(b, BC_DRAW_DIM_ARC3, 15);
        ASSERT_EQ(angle.size(), 1u);
        const auto* a = static_cast<const BCDrawDimArc1*>(angle[0]);
        // 800 / 20 - 8 = 32, or one of the spread rows further out.
        EXPECT_TRUE(WrittenOrSpread(a->m_offset, 800.0f / 20 - 8)) << a->m_offset;
        EXPECT_EQ(a->m_side, -dir);
        // The angle's first line starts at the far end (800, 0) of the first edge.
        EXPECT_DOUBLE_EQ(a->m_line1.m_x1, 800);  // the first edge reversed
    }
}

TEST(StepsView, CornerCoordinates)
{
    struct Case {
        const char* what;
        std::vector<Piece> outline;
        int dir;
        std::vector<std::u16string> texts;
    };
    // The third and fourth straights meet at a turn of -pi/3 instead of a right angle, which gives
    // the one corner that gets a coordinate text.
    const std::vector<Piece> slanted = {{1000, 0}, {0, -kPi / 2}, {300, 0}, {0, -kPi / 3}, {400, 0}, {0, -kPi / 2}, {200, 0}};
    const Case cases[] = {
        {"rectangle", kRectangle, 1, {}},
        {"slanted, run +1", slanted, 1, {u"1000/300"}},
        {"slanted, run -1", slanted, -1, {u"0/300"}},
    };
    for (const Case& c : cases) {
        StepsData t(c.dir);
        Step(t.d->m_parts, Outline(c.outline), {1});
        ASSERT_EQ(t.Build(0, 2), 1);
        const BCDrawBlock* b = Block(*t.d, "Stufe_0");
        std::vector<std::u16string> texts;
        for (const BCDrawObject* o : Objects(b, BC_DRAW_TEXT_CENTER_BOX, 15))
            texts.push_back(TextOf(o));
        EXPECT_EQ(texts, c.texts) << c.what;
        // Mode 2 draws no length dimension on any layer.
        EXPECT_TRUE(Objects(b, BC_DRAW_DIM_LEN).empty()) << c.what;
        if (!texts.empty()) {
            // 20 above the corner of the copy moved 5 n (100) to the side of the run: a mitred
            // corner lies at least 100 from the outline's corner (1000, 300).
            const auto* t0 = Text(Objects(b, BC_DRAW_TEXT_CENTER_BOX, 15)[0]);
            // The distance is measured from the point 20 below the text, that is from the corner
            // the text marks.
            EXPECT_GE(std::hypot(t0->m_x - 1000, t0->m_y - 20 - 300), 100 - 1e-6) << c.what;
            EXPECT_EQ(t0->m_style, t.d->m_text_25);
        }
    }
}

TEST(StepsView, AStepWithoutOutlineIsLeftOutWithATrace)
{
    kctest::TraceCapture trace;
    StepsData t;
    // An empty path: this block must be missing, while the next step is still drawn.
    Step(t.d->m_parts, BCArcLine(), {1}, u"Stufe_0");
    Step(t.d->m_parts, Outline(kRectangle), {2}, u"Stufe_1");
    // A step member with no section at all also must not stop the build.
    IDMember& lost = Member(t.d->m_parts, ID_USAGE_STEP, u"2", 99);
    lost.m_cross_section = -1;
    EXPECT_EQ(t.Build(0, 1), 1);
    EXPECT_EQ(Block(*t.d, "Stufe_0"), nullptr);
    EXPECT_NE(Block(*t.d, "Stufe_1"), nullptr);
    EXPECT_TRUE(trace.Has(u"has no outline"));
}

// The default stairs: a block per step member in member order, named after it; every step
// number stands in exactly one block.
TEST(StepsView, RealStairs)
{
    const drawdump::StairChoice choices[] = {{1000, 1}, {1000, 2, 1, -1, 0, -1}, {1000, 3}, {2000, 1}, {2000, 2, 1, -1, 0, -1},
                                         {3000}};
    for (const auto& choice : choices) {
        drawdump::Stairs stairs;
        std::string error;
        ASSERT_TRUE(stairs.MakeDefault(choice, error)) << error;
        auto d = std::make_unique<IDStairData>();
        auto s = std::make_unique<IDSpiralStairData>();
        // g refers to whichever stair kind this choice builds, so the checks below read from one
        // object.
        IDStairDataGeneral& g = choice.kind == 3000 ? static_cast<IDStairDataGeneral&>(*s) : *d;
        if (choice.kind == 3000) {
            s->Recalc(*stairs.m_spiral_access);
            s->BuildStepsView(kW, kH, 20, 1, 1, 1);
        } else {
            d->Recalc(*stairs.m_access);
            d->BuildStepsView(kW, kH, 20, 1, 1, 1);
        }
        std::vector<std::string> names, blocks;
        for (int i = 0; i < g.m_parts.m_member_count; ++i)
            if (g.m_parts.GetMember(i)->m_usage == ID_USAGE_STEP)
                names.push_back(KCToCp1252(g.m_parts.GetMember(i)->m_block_name).substr(0, 31));
        std::multiset<int> numbers;
        for (int p = 0; p < g.GetPageCount(); ++p)
            for (const BCDrawInsertBlock* i : Inserts(g.GetPage(p))) {
                blocks.push_back(i->m_block->m_name);
                for (const BCDrawObject* o : Objects(i->m_block, BC_DRAW_TEXT_CENTER, 16)) {
                    // Parse the runs back.
                    const std::string text = KCToUtf8(TextOf(o));
                    std::size_t at = 0;
                    while (at < text.size()) {
                        // find gives npos on the last run; min turns that into the text's end.
                        const std::size_t end = std::min(text.find(',', at), text.size());
                        const std::string run = text.substr(at, end - at);
                        const std::size_t dash = run.find('-');
                        // stoi stops at the dash, so "3-5" gives a = 3 and b = 5, while a lone "7"
                        // gives a = b = 7.
                        const int a = std::stoi(run), b = dash == std::string::npos ? a : std::stoi(run.substr(dash + 1));
                        for (int k = a; k <= b; ++k)
                            numbers.insert(k);
                        at = end + 1;
                    }
                }
            }
        EXPECT_EQ(blocks, names) << choice.kind;
        int steps = 0;
        for (int i = 0; i < g.m_parts.m_location_count; ++i)
            steps += g.m_parts.GetLocation(i)->m_usage == ID_USAGE_STEP;
        // The count of parsed numbers equals the count of step locations, and each number 1 ..
        // steps occurs once, so no step is lost or drawn twice.
        EXPECT_EQ(static_cast<int>(numbers.size()), steps) << choice.kind;
        for (int k = 1; k <= steps; ++k)
            EXPECT_EQ(numbers.count(k), 1u) << choice.kind << " step " << k;
    }
}

}  // namespace
