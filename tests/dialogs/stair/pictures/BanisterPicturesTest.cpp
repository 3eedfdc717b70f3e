/*
 * Checks the banister pictures by drawing them into a RecordingControl and reading back what it
 * received: the library objects that DrawBanisterSymbol stores, the railing-type list that
 * DrawBanisterTypeSymbol places, the base-plate picture with its length text, and the spiral
 * layout shape. Two helpers pull commands out of a word list: Objects goes through Read and keeps
 * the object placements, while Commands walks the raw words and keeps pen and brush commands too.
 * The mount test sets the measuring unit, which the other tests read, so it puts unit 0 back when
 * it ends.
 */
#include "dialogs/stair/pictures/BanisterPictures.h"

#include "foundation/core/KCUnits.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "tests/dialogs/stair/pictures/ListReader.h"
#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using pictest::Pt;
using pictest::Read;
using pictest::RecordedCall;
using pictest::RecordingControl;

using Placed = std::array<int, 3>;  // object, x, y

// Collects each 576 command as object, x and y. It goes through Read, so an unknown opcode throws
// here as well, and it stops at the first 0 word.
std::vector<Placed> Objects(std::span<const std::int16_t> words)
{
    std::vector<Placed> out;
    for (const auto& c : Read(words).other)
        if (c[0] == 576)
            out.push_back({c[1], c[2], c[3]});
    return out;
}

// Every command `op` of a list with its operands, pens and brushes included.
std::vector<std::vector<int>> Commands(std::span<const std::int16_t> words, int op)
{
    std::vector<std::vector<int>> out;
    // Steps command by command, using Operands to size each one, and stops at the end of the span
    // or at a 0 word. For example, {256, 10, 721, 0, 0, 10, 10, 0} with op 721 skips 256 and its
    // one operand, takes {0, 0, 10, 10}, then stops at the 0 at index 7.
    for (std::size_t i = 0; i < words.size() && words[i] != 0;) {
        const int n = pictest::Operands(words[i]);
        if (words[i] == op)
            out.emplace_back(words.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             words.begin() + static_cast<std::ptrdiff_t>(i) + 1 + n);
        i += 1 + static_cast<std::size_t>(n);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The library

TEST(BanisterSymbol, ResetRailingSetAndTheLibraryObjects)
{
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    // Only stores the library objects and colours into the control; the picture display stays
    // untouched.
    DrawBanisterSymbol(&ctrl);
    ASSERT_FALSE(rec.calls.empty());
    // Call id 1 is the reset, so the railing set starts from an empty control.
    EXPECT_EQ(rec.calls.front().id, 1);
    for (const RecordedCall& c : rec.calls)
        EXPECT_EQ(c.check, KC_S_OK) << c.id;
    // the railing set: the dialogs' background, pen 10 black, the hole brush in colour 26
    EXPECT_EQ(rec.colors.at(32), 0xFEF1E7u);
    EXPECT_EQ(rec.colors.at(10), 0x247FFFu);
    EXPECT_EQ(rec.pens.at(10), (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(rec.brushes.at(19), (std::array<int, 2>{1, 26}));
    std::set<int> stored;
    for (const auto& [index, words] : rec.objects) {
        stored.insert(index);
        EXPECT_FALSE(words.empty()) << index;
        EXPECT_NO_THROW(Read(words)) << index;
        // objects 5 to 18 draw with the pen where they are placed
        const bool selects_first = words[0] == 256;
        // Objects 5 to 18 draw with the pen in force where they are placed, so they must not begin
        // with a pen of their own.
        EXPECT_EQ(selects_first, index < 5 || index > 18) << index;
    }
    // Together with the largest index being 25, this holds the library to 26 distinct objects.
    EXPECT_EQ(stored.size(), 26u);
    EXPECT_EQ(*stored.rbegin(), 25);
    EXPECT_TRUE(rec.display.empty());
    EXPECT_EQ(rec.refreshes, 0) << "the library draws nothing itself";

    // A null control must return without touching anything; the test only checks that it does not
    // crash.
    DrawBanisterSymbol(nullptr);  // nothing to draw into
}

TEST(BanisterSymbol, TheGivenOutlines)
{
    // object 0: the handrail filled with brush 10, the posts with brush 11
    const auto field = Read(BanisterSymbolObject(0).words());
    ASSERT_GE(field.paths.size(), 3u);
    EXPECT_EQ(field.paths[0].brush, 10);
    EXPECT_EQ(field.paths[0].points, (std::vector<Pt>{{0, 6}, {55, 6}, {55, 10}, {0, 10}}));
    EXPECT_EQ(field.paths[1].brush, 11);
    EXPECT_EQ(field.paths[1].points, (std::vector<Pt>{{12, 10}, {15, 10}, {15, 55}, {12, 55}}));
    EXPECT_EQ(field.paths[2].points, (std::vector<Pt>{{40, 10}, {43, 10}, {43, 55}, {40, 55}}));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(field.paths[k].filled && field.paths[k].pen == 0);

    // booms and bars: filled area or rectangle, with their brushes
    struct Box {
        int object, brush;
        // Used as the operands of a 721 command, or as the first and third corners of a filled
        // path.
        std::vector<int> rect;  // 721 operands, or the filled path's corners
    };
    const Box boxes[] = {
        {1, 12, {14, 31, 42, 34}}, {20, 12, {5, 31, 51, 34}}, {2, 13, {14, 26, 42, 27}}, {19, 12, {14, 26, 42, 27}},
        {21, 13, {5, 26, 51, 27}}, {22, 12, {5, 26, 51, 27}}, {3, 13, {17, 8, 18, 51}},  {4, 13, {17, 15, 18, 51}},
    };
    for (const Box& b : boxes) {
        const auto r = Read(BanisterSymbolObject(b.object).words());
        const auto rects = Commands(BanisterSymbolObject(b.object).words(), 721);
        // A box may be drawn either as a 721 rectangle or as a filled path. In the second case,
        // points 0 and 2 are the opposite corners that the rectangle would have.
        if (!rects.empty()) {
            EXPECT_EQ(rects[0], b.rect) << b.object;
        } else {
            ASSERT_FALSE(r.paths.empty()) << b.object;
            EXPECT_EQ(r.paths[0].brush, b.brush) << b.object;
            EXPECT_EQ(r.paths[0].points.front(), Pt(b.rect[0], b.rect[1])) << b.object;
            EXPECT_EQ(r.paths[0].points[2], Pt(b.rect[2], b.rect[3])) << b.object;
        }
    }
    // base plates: the holes
    const auto holes = Commands(BanisterSymbolObject(9).words(), 720);
    EXPECT_EQ(holes, (std::vector<std::vector<int>>{{19, 23, 3}, {19, 40, 3}, {43, 23, 3}, {43, 40, 3}}));
    using Holes = std::vector<std::vector<int>>;
    EXPECT_EQ(Commands(BanisterSymbolObject(10).words(), 720), (Holes{{30, 14, 4}, {30, 49, 4}}));
    EXPECT_EQ(Commands(BanisterSymbolObject(11).words(), 720), (Holes{{19, 31, 4}, {43, 31, 4}}));
    // the dimensioned plates draw the plain ones
    for (const auto& [dimensioned, plain] : {std::pair{15, 9}, {16, 10}, {17, 11}, {18, 14}})
        EXPECT_EQ(Objects(BanisterSymbolObject(dimensioned).words()), (std::vector<Placed>{{plain, 0, 0}}));
}

// ---------------------------------------------------------------------------------------------
// The railing type picture

struct TypeCase {
    const char* name;
    int picture_form, boom_kind, fill, button_form;
    // The test adds 5 to x and 3 to y before comparing. For example, {1, 0, 15} is expected at (5,
    // 18).
    std::vector<Placed> objects;   // relative to the origin (5, 3)
    std::vector<int> area;         // the area fill's rectangle, relative (empty: none)
};

class BanisterType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(BanisterType, TheListPlacesTheLibraryObjects)
{
    const TypeCase& c = GetParam();
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    // The list must come out starting with 16, 3, 2 and with every placement moved by (5, 3).
    DrawBanisterTypeSymbol(c.picture_form, 5, &ctrl, c.boom_kind, c.fill, 0, 3, 2, 3, c.button_form);
    // the library, then a reset, one list and a refresh
    EXPECT_EQ(rec.objects.size(), 26u);
    // One reset comes before the library objects are stored and one before the list is added.
    EXPECT_EQ(rec.resets, 2);
    // The last two calls are an add (8) and then a refresh (7), so the list is added before the
    // display is redrawn.
    EXPECT_EQ(rec.calls.back().id, 7);
    EXPECT_EQ(rec.calls[rec.calls.size() - 2].id, 8);
    ASSERT_GE(rec.display.size(), 4u);
    EXPECT_EQ(std::vector<int>(rec.display.begin(), rec.display.begin() + 3), (std::vector<int>{16, 3, 2}));
    // The list ends with its 0 word.
    EXPECT_EQ(rec.display.back(), 0);
    std::vector<Placed> expect;
    for (const Placed& p : c.objects)
        expect.push_back({p[0], p[1] + 5, p[2] + 3});
    EXPECT_EQ(Objects(rec.display), expect);
    // At most one area fill is allowed. Its rectangle is shifted by the same origin on both
    // corners.
    const auto rects = Commands(rec.display, 721);
    if (c.area.empty()) {
        EXPECT_TRUE(rects.empty());
    } else {
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0], (std::vector<int>{c.area[0] + 5, c.area[1] + 3, c.area[2] + 5, c.area[3] + 3}));
    }
}

// Lets gtest print a case by its name only in failure messages.
void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case becomes a test named by its name field, so the names must be unique and valid test
// names. For example, OneBoomBars expects object 0 at (5, 3), object 1 at (5, 21), and object 3 at
// x 7, 15 and 23 with y 3.
INSTANTIATE_TEST_SUITE_P(
    Forms, BanisterType,
    ::testing::Values(
        // the button form looks at the boom kind only
        TypeCase{"ButtonNoBoom", 0, 0, BAN_FILL_AREA, 1, {{0, 0, 0}}, {}},
        TypeCase{"ButtonOneBoom", 1, 1, BAN_FILL_VERTICAL, 1, {{1, 0, 0}, {0, 0, 0}}, {}},
        TypeCase{"ButtonTwoBoomsWhateverTheFill", 0, 2, BAN_FILL_NONE, 1, {{1, 0, -11}, {1, 0, 13}, {0, 0, 0}}, {}},
        TypeCase{"ButtonTwoBoomsAlong", 1, 2, BAN_FILL_ALONG | BAN_FILL_CONTINUOUS, 1,
                 {{1, 0, -11}, {1, 0, 13}, {0, 0, 0}}, {}},
        // the full form by boom kind and fill
        TypeCase{"NoBoom", 0, 0, BAN_FILL_NONE, 0, {{0, 0, 0}}, {}},
        TypeCase{"NoBoomArea", 0, 0, BAN_FILL_AREA, 0, {{0, 0, 0}}, {19, 13, 36, 52}},
        TypeCase{"OneBoom", 0, 1, BAN_FILL_NONE, 0, {{0, 0, 0}, {1, 0, 15}}, {}},
        TypeCase{"OneBoomArea", 0, 1, BAN_FILL_AREA, 0, {{0, 0, 0}, {1, 0, 15}}, {19, 13, 36, 43}},
        TypeCase{"OneBoomBars", 0, 1, BAN_FILL_VERTICAL, 0,
                 {{0, 0, 0}, {1, 0, 18}, {3, 2, 0}, {3, 10, 0}, {3, 18, 0}}, {}},
        TypeCase{"TwoBooms", 0, 2, BAN_FILL_NONE, 0, {{0, 0, 0}, {1, 0, -10}, {1, 0, 15}}, {}},
        TypeCase{"TwoBoomsArea", 0, 2, BAN_FILL_AREA, 0, {{0, 0, 0}, {1, 0, -10}, {1, 0, 15}}, {19, 27, 36, 43}},
        TypeCase{"TwoBoomsBars", 0, 2, BAN_FILL_VERTICAL, 0,
                 {{0, 0, 0}, {1, 0, -17}, {1, 0, 18}, {4, 2, 0}, {4, 10, 0}, {4, 18, 0}}, {}},
        TypeCase{"TwoBoomsAlong", 0, 2, BAN_FILL_ALONG, 0,
                 {{0, 0, 0}, {19, 0, -9}, {19, 0, 23}, {2, 0, -3}, {2, 0, 4}, {2, 0, 10}, {2, 0, 17}}, {}},
        // running through the posts
        TypeCase{"ContinuousAlong", 0, 2, BAN_FILL_ALONG | BAN_FILL_CONTINUOUS, 0,
                 {{0, 0, 0}, {22, 0, -9}, {22, 0, 23}, {21, 0, -3}, {21, 0, 4}, {21, 0, 10}, {21, 0, 17}}, {}},
        TypeCase{"ContinuousBooms", 0, 2, BAN_FILL_NONE | BAN_FILL_CONTINUOUS, 0,
                 {{0, 0, 0}, {20, 0, -10}, {20, 0, 15}}, {}},
        // combinations no dialog offers draw no railing parts
        TypeCase{"OneBoomAlong", 1, 1, BAN_FILL_ALONG, 0, {}, {}},
        TypeCase{"NoBoomBars", 1, 0, BAN_FILL_VERTICAL, 0, {}, {}},
        // joint marks
        TypeCase{"JointsTwoBooms", 1, 2, BAN_FILL_NONE, 0,
                 {{0, 0, 0}, {1, 0, -10}, {1, 0, 15}, {23, 0, 0}, {24, 0, -30}}, {}},
        TypeCase{"JointsTwoBoomsBars", 1, 2, BAN_FILL_VERTICAL, 0,
                 {{0, 0, 0}, {1, 0, -17}, {1, 0, 18}, {4, 2, 0}, {4, 10, 0}, {4, 18, 0},
                  {23, 0, 0}, {24, 0, -37}, {25, -3, -17}, {25, -3, 17}, {23, -25, 0}}, {}},
        TypeCase{"JointsOneBoomBars", 1, 1, BAN_FILL_VERTICAL, 0,
                 {{0, 0, 0}, {1, 0, 18}, {3, 2, 0}, {3, 10, 0}, {3, 18, 0},
                  {23, 0, 0}, {25, -7, -24}, {25, -3, 17}, {23, -25, 0}}, {}},
        TypeCase{"JointsOneBoomArea", 1, 1, BAN_FILL_AREA, 0,
                 {{0, 0, 0}, {1, 0, 15}, {23, 0, 0}, {23, -25, 0}, {25, 0, 15}}, {19, 13, 36, 43}},
        TypeCase{"JointsAlong", 1, 2, BAN_FILL_ALONG, 0,
                 {{0, 0, 0}, {19, 0, -9}, {19, 0, 23}, {2, 0, -3}, {2, 0, 4}, {2, 0, 10}, {2, 0, 17}, {23, 0, 0}}, {}},
        // continuous: no joint marks at the booms, the post's foot keeps its mark
        TypeCase{"JointsContinuousArea", 1, 2, BAN_FILL_AREA | BAN_FILL_CONTINUOUS, 0,
                 {{0, 0, 0}, {20, 0, -10}, {20, 0, 15}, {23, -25, 0}}, {19, 27, 36, 43}},
        TypeCase{"JointsContinuousBooms", 1, 2, BAN_FILL_NONE | BAN_FILL_CONTINUOUS, 0,
                 {{0, 0, 0}, {20, 0, -10}, {20, 0, 15}}, {}}),
    [](const ::testing::TestParamInfo<TypeCase>& i) { return std::string(i.param.name); });

// With the button form, the single pen command and the single brush command both take 11 when the
// along flag is set, and 12 otherwise.
TEST(BanisterType, ButtonPenAndBrushFollowTheAlongBarsFlag)
{
    for (const int along : {0, 1}) {
        const PbdCommandList l = BanisterTypeList(0, 0, 2, BAN_FILL_NONE, along, 1, 1, 0, 1);
        const int pb = along ? 11 : 12;
        EXPECT_EQ(Commands(l.words(), 256), (std::vector<std::vector<int>>{{pb}}));
        EXPECT_EQ(Commands(l.words(), 320), (std::vector<std::vector<int>>{{pb}}));
    }
}

// ---------------------------------------------------------------------------------------------
// The base plate picture

TEST(BanisterMount, TheLengthAsTextAndThePlateByType)
{
    struct Case {
        int type;
        std::vector<Placed> objects;
        // Each text is given as slot and position, compared with the 512 commands read from the
        // display.
        std::vector<std::vector<int>> texts;  // slot, x, y
    };
    const Case cases[] = {
        {5, {{9, 30, 20}}, {}},
        {6, {{10, 30, 20}}, {}},
        {7, {{11, 30, 20}}, {}},
        {11, {{15, 30, 20}}, {{1, 10, 48}}},
        {12, {{16, 30, 20}}, {{1, 50, 14}}},
        {13, {{17, 30, 20}}, {{1, 10, 48}}},
        {8, {}, {}},
        {0, {}, {}},
    };
    // Both units are run. 1100 mm becomes 1100 / 25.4 = 43.307, shown as 43.31 with an inch mark.
    for (const int unit : {0, 1}) {
        SetMeasuringUnit(unit);
        for (const Case& c : cases) {
            RecordingControl rec;
            CPlotbadge ctrl(&rec);
            // One reset is for the library and one is for the picture, and each case is followed
            // by a single refresh.
            DrawBanisterMountSymbol(&ctrl, c.type, 2, 1, 1100.0, 30, 20);
            EXPECT_EQ(rec.objects.size(), 26u);
            EXPECT_EQ(rec.resets, 2);
            EXPECT_EQ(rec.refreshes, 1);
            // Call id 5 is the text call. The length goes into slot 1, with 4 and 2 as its last
            // two arguments.
            const auto text =
                std::find_if(rec.calls.begin(), rec.calls.end(), [](const RecordedCall& k) { return k.id == 5; });
            ASSERT_NE(text, rec.calls.end());
            EXPECT_EQ(text->Int(0), 1);
            EXPECT_EQ(std::u16string(text->args[1].text), unit == 0 ? u"1100.0 mm" : u"43.31 \"");
            EXPECT_EQ(text->Int(2), 4);
            EXPECT_EQ(text->Int(3), 2);
            EXPECT_EQ(Objects(rec.display), c.objects) << c.type;
            std::vector<std::vector<int>> texts;
            for (const auto& t : Read(rec.display).texts)
                texts.push_back({t.slot, t.x, t.y});
            EXPECT_EQ(texts, c.texts) << c.type;
            // Types with no plate, such as 8 and 0 here, leave only the 16 command (2, 1) and the
            // terminator.
            if (c.objects.empty()) {
                EXPECT_EQ(rec.display, (std::vector<std::int16_t>{16, 2, 1, 0})) << "only the scale";
            }
        }
    }
    // Puts back unit 0, which later tests expect for their text.
    SetMeasuringUnit(0);
}

// ---------------------------------------------------------------------------------------------
// The spiral railing layout

TEST(BanisterLayout, StairNewelStartAndWalkingLinePlusTheChosenRailings)
{
    struct Case {
        int flags;
        // Each circle is centre x, centre y and radius, in the order the list draws them.
        std::vector<std::vector<int>> circles;  // 720 operands in order
        int arcs;                               // 670 commands
    };
    // All circles share the centre (120, 80). The stair, the newel and the walking line have radii
    // 80, 26 and 53.
    const std::vector<int> stair{120, 80, 80}, newel{120, 80, 26}, walking{120, 80, 53};
    // Flag 1 adds two circles of radius 28 and 23 between the newel and the walking line. Flag 2
    // adds three 670 arcs. Flag 3 does both.
    const Case cases[] = {
        {0, {stair, newel, walking}, 0},
        {2, {stair, newel, walking}, 3},  // the band (two arcs) and its inner edge
        {1, {stair, newel, {120, 80, 28}, {120, 80, 23}, walking}, 0},
        {3, {stair, newel, {120, 80, 28}, {120, 80, 23}, walking}, 3},
    };
    for (const Case& c : cases) {
        const PbdCommandList l = GetBanisterLayoutShape(c.flags);
        EXPECT_EQ(Commands(l.words(), 720), c.circles) << c.flags;
        const auto arcs = Commands(l.words(), 670);
        ASSERT_EQ(static_cast<int>(arcs.size()), c.arcs) << c.flags;
        if (c.arcs) {
            // The start and end points coincide at (203, 80), which makes the arc a full circle.
            EXPECT_EQ(arcs[0], (std::vector<int>{37, -3, 202, 162, 203, 80, 203, 80})) << "radius 83, a full circle";
            EXPECT_EQ(arcs[1], (std::vector<int>{42, 2, 197, 157, 198, 80, 198, 80})) << "radius 78";
        }
        const auto r = Read(l.words());
        ASSERT_FALSE(r.paths.empty());
        // The first path is the straight start of the flight, from (40, 80) to (94, 80).
        EXPECT_EQ(r.paths[0].points, (std::vector<Pt>{{40, 80}, {94, 80}})) << "the start of the flight";
        EXPECT_EQ(Commands(l.words(), 750), (std::vector<std::vector<int>>{{67, 82, 67, 80, 7}}));
        EXPECT_EQ(Commands(l.words(), 760), (std::vector<std::vector<int>>{{67, 76, 6}}));
        // The layout must fit within 1512 words.
        EXPECT_LE(l.size(), 1512);
        // The second pen command picks pen 18 only when some railing flag is set.
        const bool railing_pen = !Commands(l.words(), 256).empty() &&
                                 Commands(l.words(), 256)[1] == std::vector<int>{18};
        EXPECT_EQ(railing_pen, c.flags != 0);
    }
}

}  // namespace
