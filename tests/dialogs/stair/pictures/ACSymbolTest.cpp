/*
 * Tests the picture symbol code against a recording control that logs each call with its id and
 * check result. The recorder also keeps the colours, pens, brushes, font, stored objects, display
 * list and refresh count it receives. Set-up resets the control and loads one of five sets of
 * colours, pens and brushes; profile set-up then adds a font and the library objects.
 * ComposePicture stores the picture as object 127 and its dimension-line overlays in the slots
 * below, then writes a display list. It sends nothing when unbound, when set up for layout, or
 * when the scale is 0 or below. Library objects and dimension figures are read back into paths and
 * texts by the list reader.
 */
#include "dialogs/stair/pictures/ACSymbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "control/CPlotbadgeCtrl.h"
#include "control/PBDRecordingDevice.h"
#include "tests/dialogs/stair/pictures/ListReader.h"
#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using pictest::DrawnPath;
using pictest::Pt;
using pictest::Pts;
using pictest::Read;
using pictest::RecordedCall;
using pictest::RecordingControl;

// ---------------------------------------------------------------------------------------------
// Set-up routines

TEST(ACSymbol, ProfileSetUpResetsLoadsTheSetTheFontAndTheLibraryObjects)
{
    // CPlotbadge wraps the recorder, so every call the symbol makes is logged.
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    ACSymbol sym;
    // A fresh symbol is unbound: set-up state 0 and no control.
    EXPECT_EQ(sym.m_setup, 0);
    EXPECT_EQ(sym.m_ctrl, nullptr);

    // Profile set-up marks state 1; layout set-up marks 2 in the next test.
    sym.InitProfileSymbol(&ctrl);
    EXPECT_EQ(sym.m_setup, 1);
    EXPECT_EQ(sym.m_ctrl, &ctrl);
    ASSERT_FALSE(rec.calls.empty());
    EXPECT_EQ(rec.calls.front().id, 1) << "the control is reset first";
    // Every logged call must have succeeded.
    for (const RecordedCall& c : rec.calls)
        EXPECT_EQ(c.check, KC_S_OK) << "call " << c.id;

    // the order: tables, then the font, then the objects
    auto first = [&](int id) {
        // Returns the index of the first call with the given id.
        return std::find_if(rec.calls.begin(), rec.calls.end(), [&](const RecordedCall& c) { return c.id == id; }) -
               rec.calls.begin();
    };
    // Returns the index, counted from the front, of the last call with the id: rend minus the
    // reverse iterator minus 1.
    auto last = [&](int id) {
        return rec.calls.rend() -
               std::find_if(rec.calls.rbegin(), rec.calls.rend(), [&](const RecordedCall& c) { return c.id == id; }) -
               1;
    };
    // All calls with id 3 or 4 must come before the first -512 call, which must come before the
    // first call with id 6.
    EXPECT_LT(last(4), first(-512));
    EXPECT_LT(last(3), first(-512));
    EXPECT_LT(first(-512), first(6));

    // The font is System, size 10, weight 400, charset 0, with no styling.
    EXPECT_EQ(rec.font.name, u"System");
    EXPECT_DOUBLE_EQ(rec.font.size, 10.0);
    EXPECT_EQ(rec.font.weight, 400);
    EXPECT_EQ(rec.font.charset, 0);
    EXPECT_FALSE(rec.font.italic || rec.font.underline || rec.font.strike);

    std::set<int> stored;
    for (const auto& [index, words] : rec.objects)
        stored.insert(index);
    // Library objects 0 to 8 and the sketch in slot 20 are stored.
    EXPECT_EQ(stored, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 20}));
    EXPECT_EQ(rec.objects[20].size(), 692u) << "the dimensioned profile sketch";
    // Set-up stores everything without asking the control to refresh.
    EXPECT_EQ(rec.refreshes, 0);
}

TEST(ACSymbol, LayoutSetUpLoadsNoObjectsAndDetailSetUpNeitherFontNorObjects)
{
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    ACSymbol sym;
    // Layout set-up loads the font but no objects; its colour 17 is 0xFF0000.
    sym.InitLayoutSymbol(&ctrl);
    EXPECT_EQ(sym.m_setup, 2);
    EXPECT_EQ(sym.m_ctrl, &ctrl);
    EXPECT_EQ(rec.calls.front().id, 1);
    EXPECT_EQ(rec.font.name, u"System");
    EXPECT_TRUE(rec.objects.empty());
    EXPECT_EQ(rec.colors.at(17), 0xFF0000u);

    RecordingControl detail;
    CPlotbadge dctrl(&detail);
    // Detail set-up is a free function that sends only the reset (id 1) and table calls (ids 2 to
    // 4).
    InitDetailSymbol(&dctrl);
    ASSERT_FALSE(detail.calls.empty());
    EXPECT_EQ(detail.calls.front().id, 1);
    for (const RecordedCall& c : detail.calls)
        EXPECT_TRUE(c.id >= 1 && c.id <= 4) << "only the reset and the tables, got " << c.id;
    EXPECT_EQ(detail.colors.at(26), 0xFEF1E7u);

    // binding to nothing leaves the symbol unbound; binding again rebinds
    sym.InitProfileSymbol(nullptr);
    EXPECT_EQ(sym.m_setup, 0);
    EXPECT_EQ(sym.m_ctrl, nullptr);
    sym.InitProfileSymbol(&dctrl);
    EXPECT_EQ(sym.m_ctrl, &dctrl);
    EXPECT_EQ(sym.m_setup, 1);
}

// The five sets side by side, as the picture tables give them: how many slots each set lists
// and a sample of entries worked from the tables.
TEST(ACSymbolSets, EachSetLoadsItsColoursPensAndBrushes)
{
    struct Counts {
        ACSymbolSet set;
        std::size_t colors, pens, brushes;
    };
    // Slot counts per set; the total number of calls must equal their sum, so no slot goes out
    // twice.
    const Counts counts[] = {
        {ACSymbolSet::Profile, 16, 9, 9}, {ACSymbolSet::Tread, 10, 6, 7},     {ACSymbolSet::Layout, 23, 15, 9},
        {ACSymbolSet::Detail, 26, 23, 14}, {ACSymbolSet::Railing, 25, 23, 14},
    };
    struct ColorSample {
        ACSymbolSet set;
        int index;
        std::uint32_t value;
    };
    // Each sample is checked only in the loop pass for its own set.
    const ColorSample colors[] = {
        {ACSymbolSet::Profile, 9, 0xFF0000},  {ACSymbolSet::Profile, 32, 0xFEF1E7}, {ACSymbolSet::Profile, 15, 0xB9FFFF},
        {ACSymbolSet::Tread, 13, 0xCC9966},   {ACSymbolSet::Layout, 10, 0xFF0000},  {ACSymbolSet::Layout, 18, 0xFCDDA3},
        {ACSymbolSet::Layout, 25, 0x247FFF},  {ACSymbolSet::Detail, 29, 0xB9FFFF},  {ACSymbolSet::Detail, 12, 0xCD7418},
        {ACSymbolSet::Railing, 27, 0xFE0000}, {ACSymbolSet::Railing, 32, 0xFEF1E7}, {ACSymbolSet::Railing, 8, 0x0000FA},
    };
    struct PenSample {
        ACSymbolSet set;
        int index;
        std::array<int, 3> value;
    };
    const PenSample pens[] = {
        {ACSymbolSet::Profile, 9, {2, 1, 10}},  {ACSymbolSet::Profile, 22, {1, 1, 15}}, {ACSymbolSet::Tread, 1, {1, 1, 0}},
        {ACSymbolSet::Layout, 12, {1, 2, 14}},  {ACSymbolSet::Layout, 4, {0, 1, 3}},    {ACSymbolSet::Layout, 18, {1, 1, 25}},
        {ACSymbolSet::Detail, 8, {0, 1, 7}},    {ACSymbolSet::Detail, 16, {3, 1, 3}},   {ACSymbolSet::Detail, 22, {0, 3, 0}},
        {ACSymbolSet::Railing, 10, {1, 1, 0}},  {ACSymbolSet::Railing, 20, {1, 2, 10}},
    };
    struct BrushSample {
        ACSymbolSet set;
        int index;
        std::array<int, 2> value;
    };
    const BrushSample brushes[] = {
        {ACSymbolSet::Profile, 14, {5, 10}}, {ACSymbolSet::Profile, 17, {1, 15}}, {ACSymbolSet::Tread, 15, {2, 10}},
        {ACSymbolSet::Layout, 10, {1, 11}},  {ACSymbolSet::Layout, 11, {0, 13}},  {ACSymbolSet::Layout, 15, {5, 21}},
        {ACSymbolSet::Detail, 17, {5, 0}},   {ACSymbolSet::Detail, 22, {1, 21}},  {ACSymbolSet::Railing, 18, {2, 0}},
    };
    for (const Counts& n : counts) {
        SCOPED_TRACE(static_cast<int>(n.set));
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        LoadSymbolSet(ctrl, n.set);
        EXPECT_EQ(rec.colors.size(), n.colors);
        EXPECT_EQ(rec.pens.size(), n.pens);
        EXPECT_EQ(rec.brushes.size(), n.brushes);
        EXPECT_EQ(rec.calls.size(), n.colors + n.pens + n.brushes) << "each slot is sent once";
        // pen 0 is "no pen" in every set, brush 0 hollow
        EXPECT_EQ(rec.pens.at(0), (std::array<int, 3>{0, 0, 10}));
        EXPECT_EQ(rec.brushes.at(0), (std::array<int, 2>{0, 10}));
        for (const ColorSample& s : colors)
            if (s.set == n.set) {
                EXPECT_EQ(rec.colors.at(s.index), s.value) << "colour " << s.index;
            }
        for (const PenSample& s : pens)
            if (s.set == n.set) {
                EXPECT_EQ(rec.pens.at(s.index), s.value) << "pen " << s.index;
            }
        for (const BrushSample& s : brushes)
            if (s.set == n.set) {
                EXPECT_EQ(rec.brushes.at(s.index), s.value) << "brush " << s.index;
            }
    }
    // the profile set leaves pen 1 at the control's default
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    LoadSymbolSet(ctrl, ACSymbolSet::Profile);
    // Pen 1 is never sent, even though the set sends nine pens, with indices reaching 22.
    EXPECT_EQ(rec.pens.count(1), 0u);
}

// ---------------------------------------------------------------------------------------------
// Library objects

TEST(ACSymbol, FilledObjectsAreFilledWithoutPenThenOutlinedWithPen10)
{
    struct ObjectCase {
        int index;
        std::vector<Pt> outline;
        int brush;
    };
    // Outlines are listed as x, y pairs. Object 0 uses brush 12 and the others brush 13; objects
    // 5, 7 and 8 are checked separately.
    const ObjectCase cases[] = {
        {0, Pts({0, 0, 29, 0, 29, 4, 0, 4}), 12},  {1, Pts({0, 0, 26, 0, 31, 5, 5, 5}), 13},
        {2, Pts({0, 0, 5, 5, 5, 31, 0, 26}), 13},  {3, Pts({0, 0, 26, 0, 34, 8, 8, 8}), 13},
        {4, Pts({0, 0, 8, 8, 8, 34, 0, 26}), 13},  {6, Pts({48, 0, 95, 0, 0, 95, 0, 48}), 13},
    };
    for (const ObjectCase& oc : cases) {
        SCOPED_TRACE(oc.index);
        // The object's words are read back into drawn paths and texts.
        const auto read = Read(ACSymbolProfileObject(oc.index).words());
        EXPECT_EQ(read.paths.size(), 2u);
        pictest::ExpectFilledThenOutlined(read, oc.outline, oc.brush);
    }
}

TEST(ACSymbol, StringerPieceIsStrokedOnlyAlongThreeEdgesAndFloorsOutlineFirst)
{
    const auto stringer = Read(ACSymbolProfileObject(5).words());
    ASSERT_EQ(stringer.paths.size(), 4u);
    EXPECT_TRUE(stringer.paths[0].filled);
    EXPECT_EQ(stringer.paths[0].points, Pts({0, 0, 26, 0, 26, 20, 0, 46}));
    EXPECT_EQ(stringer.paths[0].brush, 13);
    // The right edge from (26, 0) to (26, 20) gets no stroke, and the left stroke covers only y 0
    // to 26 of the fill's 46.
    const std::vector<Pt> strokes[] = {Pts({0, 0, 26, 0}), Pts({0, 26, 0, 0}), Pts({26, 20, 0, 46})};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(stringer.paths[k + 1].filled);
        EXPECT_EQ(stringer.paths[k + 1].pen, 10);
        EXPECT_EQ(stringer.paths[k + 1].points, strokes[k]);
    }

    struct FloorCase {
        int index;
        int width, height;
    };
    // Object 7 must span 23 × 30 and object 8 27 × 9, taken as the largest x and y over all their
    // paths.
    for (const FloorCase fc : {FloorCase{7, 23, 30}, FloorCase{8, 27, 9}}) {
        SCOPED_TRACE(fc.index);
        const auto floor = Read(ACSymbolProfileObject(fc.index).words());
        bool seen_fill = false;
        int max_x = 0, max_y = 0;
        for (const DrawnPath& p : floor.paths) {
            if (p.filled) {
                seen_fill = true;
                EXPECT_EQ(p.pen, 0);
                EXPECT_EQ(p.brush, 14) << "hatched";
            } else {
                EXPECT_FALSE(seen_fill) << "the outline comes before the fills";
                EXPECT_EQ(p.pen, 1);
            }
            for (const Pt& q : p.points) {
                max_x = std::max(max_x, q.first);
                max_y = std::max(max_y, q.second);
            }
        }
        EXPECT_TRUE(seen_fill);
        EXPECT_EQ(max_x, fc.width);
        EXPECT_EQ(max_y, fc.height);
    }
    // the slab piece is open at x = 23: no outline runs along it
    for (const DrawnPath& p : Read(ACSymbolProfileObject(7).words()).paths)
        if (!p.filled) {
            // Only the first two points of each outline path are compared with x = 23.
            EXPECT_FALSE(p.points[0].first == 23 && p.points[1].first == 23);
        }
}

// ---------------------------------------------------------------------------------------------
// Composition

PbdCommandList SamplePicture()
{
    // Object 1 is placed at the origin and object 0 at (10, 5); each placement becomes four words
    // in the stored picture.
    PbdCommandList p;
    p.Object(1, 0, 0).Object(0, 10, 5);
    return p;
}

TEST(ACSymbol, ComposingSendsNothingUnboundWithTheLayoutSetOrWithoutScale)
{
    // An unbound symbol returns 0 and has no control to send to.
    ACSymbol unbound;
    EXPECT_EQ(unbound.ComposePicture(1, 0, 0, SamplePicture()), 0);

    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    ACSymbol layout;
    layout.InitLayoutSymbol(&ctrl);
    // Comparing call counts before and after shows that nothing was sent.
    std::size_t before = rec.calls.size();
    EXPECT_EQ(layout.ComposePicture(1, 0, 0, SamplePicture()), 0);
    EXPECT_EQ(rec.calls.size(), before);

    ACSymbol profile;
    profile.InitProfileSymbol(&ctrl);
    before = rec.calls.size();
    // With the profile set bound, scales of 0 and -1 are still refused.
    for (int scale : {0, -1}) {
        EXPECT_EQ(profile.ComposePicture(scale, 0, 0, SamplePicture()), 0);
        EXPECT_EQ(rec.calls.size(), before);
    }
}

TEST(ACSymbol, CompositionResetsStoresThePictureAndItsOverlayAndAppendsFourteenWords)
{
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    ACSymbol sym;
    sym.InitProfileSymbol(&ctrl);
    const std::size_t before = rec.calls.size();

    // Scale 2 at offset (3, 4), with one overlay that the callback draws into slot 126.
    ASSERT_EQ(sym.ComposePicture(2, 3, 4, SamplePicture(), 1,
                                 [](ACSymbol& s) { s.DrawDimLineHorz(2, 10, 40, 60, 40, 12, 7, 5); }),
              1);
    // Keeps only the calls this composition made.
    std::vector<RecordedCall> sent(rec.calls.begin() + static_cast<long>(before), rec.calls.end());
    // The six calls are: reset, empty slot 126, store 127 with the picture, store 126 with the
    // 51-word dimension line, then ids 8 and 7. The display list repeats the offset (3, 4) for
    // both objects, and its second word follows the scale: 2 here, 1 after the recomposition
    // below.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].id, 1);
    EXPECT_EQ(sent[1].id, 6);
    EXPECT_EQ(sent[1].Int(0), 126);
    EXPECT_EQ(sent[1].Int(2), 0) << "the overlay slot is emptied";
    EXPECT_EQ(sent[2].id, 6);
    EXPECT_EQ(sent[2].Int(0), 127);
    EXPECT_EQ(RecordingControl::Words(sent[2], 1), (std::vector<std::int16_t>{576, 1, 0, 0, 576, 0, 10, 5}));
    EXPECT_EQ(sent[3].id, 6);
    EXPECT_EQ(sent[3].Int(0), 126) << "the dimension line goes to the overlay";
    EXPECT_EQ(sent[3].Int(2), 51);
    EXPECT_EQ(sent[4].id, 8);
    EXPECT_EQ(rec.display, (std::vector<std::int16_t>{16, 2, 1, 576, 127, 3, 4, 576, 126, 3, 4, 16, 1, 1}));
    EXPECT_EQ(sent[5].id, 7);

    // a second composition replaces the first
    PbdCommandList other;
    // This recomposition uses scale 1, one overlay and no callback.
    other.Object(3, 0, 0);
    sym.ComposePicture(1, 0, 0, other);
    EXPECT_EQ(rec.display, (std::vector<std::int16_t>{16, 1, 1, 576, 127, 0, 0, 576, 126, 0, 0, 16, 1, 1}));
    EXPECT_EQ(rec.objects.at(127), (std::vector<std::int16_t>{576, 3, 0, 0}));
    EXPECT_TRUE(rec.objects.at(126).empty()) << "no dimension line of the first picture stays";
}

TEST(ACSymbol, APictureWithTwoOverlaysShowsAndEmptiesBothSlots)
{
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    ACSymbol sym;
    sym.InitProfileSymbol(&ctrl);
    // The two overlays land in 126 and 125, which is 128 less the first argument of each draw
    // call.
    sym.ComposePicture(1, 0, 0, SamplePicture(), 2, [](ACSymbol& s) {
        s.DrawDimLineHorz(2, 0, 10, 50, 10, 5, 1, 0);
        s.DrawDimLineVert(3, 0, 60, 0, 10, -5, 2, 0);
    });
    // A dimension figure always takes 51 words.
    EXPECT_EQ(rec.objects.at(125).size(), 51u);
    // The second overlay adds four words, making the list 18 words long.
    EXPECT_EQ(rec.display,
              (std::vector<std::int16_t>{16, 1, 1, 576, 127, 0, 0, 576, 126, 0, 0, 576, 125, 0, 0, 16, 1, 1}));
    // Recomposing with two overlays but no callback empties both slots.
    sym.ComposePicture(1, 0, 0, SamplePicture(), 2);
    EXPECT_TRUE(rec.objects.at(125).empty());
    EXPECT_TRUE(rec.objects.at(126).empty());
}

// The control itself draws a composed picture: the object placed and scaled as composed.
TEST(ACSymbol, TheControlDrawsAComposedPictureScaledAtItsPlace)
{
    // The real control is used here rather than the recorder, so its drawing can be checked.
    KCPtr<CPlotbadgeCtrl> control(new CPlotbadgeCtrl());
    CPlotbadge ctrl(control.get());
    ACSymbol sym;
    sym.InitProfileSymbol(&ctrl);
    PbdCommandList picture;
    picture.Object(1, 0, 0);
    ASSERT_EQ(sym.ComposePicture(2, 3, 4, picture), 1);
    // After profile set-up, colour 13 holds 0xCC9966.
    EXPECT_EQ(control->Tables().colors[13], 0xCC9966u);
    PBDRecordingDevice dev;
    control->OnDraw(dev, KCRect{0, 0, 128, 128});
    // object 1 at (3, 4) × 2: its corners (0,0) (26,0) (31,5) (5,5) doubled from (6, 8)
    const std::vector<std::string> moves = {"MoveTo(6,8)", "MoveTo(6,8)"};
    EXPECT_EQ(dev.Only("MoveTo"), moves) << "filled, then outlined";
    // The six LineTo calls are three for the fill and three for the outline; only the fill's three
    // are compared.
    const std::vector<std::string> lines = {"LineTo(58,8)", "LineTo(68,18)", "LineTo(16,18)"};
    auto drawn = dev.Only("LineTo");
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 3), lines);
    // One fill and one stroke, matching the two paths every filled object holds.
    EXPECT_EQ(dev.Only("FillPath").size(), 1u);
    EXPECT_EQ(dev.Only("StrokePath").size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Dimension lines

struct DimExpect {
    int pen;
    std::vector<Pt> ext1, ext2, line, tick1, tick2;
    pictest::DrawnText text;
};

// A figure is 51 words, beginning with 256 and the pen. It reads back as five open paths (two
// extension lines, the line and two ticks) and one text at a slot and position.
void ExpectFigure(const std::vector<std::int16_t>& words, const DimExpect& e)
{
    ASSERT_EQ(words.size(), 51u);
    EXPECT_EQ(words[0], 256);
    EXPECT_EQ(words[1], e.pen);
    const auto read = Read(words);
    ASSERT_EQ(read.paths.size(), 5u);
    const std::vector<Pt>* expected[] = {&e.ext1, &e.ext2, &e.line, &e.tick1, &e.tick2};
    const char* names[] = {"extension 1", "extension 2", "dimension line", "tick 1", "tick 2"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(read.paths[k].filled);
        EXPECT_EQ(read.paths[k].points, *expected[k]) << names[k];
    }
    ASSERT_EQ(read.texts.size(), 1u);
    EXPECT_EQ(read.texts[0].slot, e.text.slot);
    EXPECT_EQ(read.texts[0].x, e.text.x);
    EXPECT_EQ(read.texts[0].y, e.text.y);
}

TEST(DimensionLines, SymbolDimensionLinesScaleOffsetAndShiftAndOvershootOutwards)
{
    struct Case {
        const char* name;
        bool vertical;
        int x1, y1, x2, y2, offset, text_offset;
        double scale;
        int shift;
        DimExpect expect;
    };
    // Expected results list the pen, the five paths and the text as (slot, x, y). In the first
    // case, tick 1 runs from (28, 58) to (12, 74), 8 either side of (20, 66) on the line.
    const Case cases[] = {
        // scale 2: m = 8, offset 20, shift 6: the line at y 46 + 20 = 66, from 20 − 8 to 100 + 8
        {"horizontal at scale 2", false, 20, 40, 100, 60, 10, 4, 2.0, 3,
         {1, Pts({20, 46, 20, 74}), Pts({100, 66, 100, 74}), Pts({12, 66, 108, 66}), Pts({28, 58, 12, 74}),
          Pts({92, 74, 108, 58}), {9, 24, 60}}},
        // points given right to left: still 8 beyond each end, outwards
        {"horizontal right to left", false, 100, 40, 20, 60, 10, 0, 2.0, 0,
         {1, Pts({100, 40, 100, 68}), Pts({20, 60, 20, 68}), Pts({12, 60, 108, 60}), Pts({108, 52, 92, 68}),
          Pts({12, 68, 28, 52}), {9, 100, 54}}},
        // a negative offset: the line above the points, the extension lines overshoot upwards
        {"horizontal above", false, 20, 40, 60, 40, -10, 0, 1.0, 0,
         {1, Pts({20, 40, 20, 26}), Pts({60, 40, 60, 26}), Pts({16, 30, 64, 30}), Pts({24, 26, 16, 34}),
          Pts({56, 34, 64, 26}), {9, 20, 24}}},
        // vertical at scale 1.5: m = 6, offset 15, shift 3 (x + 3): the line at x 13 + 15 = 28
        {"vertical at scale 1.5", true, 10, 80, 10, 20, 10, 2, 1.5, 2,
         {1, Pts({13, 80, 34, 80}), Pts({13, 20, 34, 20}), Pts({28, 86, 28, 14}), Pts({34, 86, 22, 74}),
          Pts({34, 26, 22, 14}), {9, 29, 82}}},
    };
    // The ternary picks one of two free functions with the same signature; 40 is the object slot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        (c.vertical ? DrawSymbolDimLineVert : DrawSymbolDimLineHorz)(&ctrl, 40, c.x1, c.y1, c.x2, c.y2, c.offset, 9,
                                                                     c.text_offset, c.scale, c.shift);
        // Exactly one call is made: storing object 40.
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].Int(0), 40);
        ExpectFigure(rec.objects.at(40), c.expect);
    }
    // With a null control the call must simply return.
    DrawSymbolDimLineHorz(nullptr, 40, 0, 0, 1, 1, 1, 1, 0, 1.0, 0);  // no control: nothing
}

TEST(DimensionLines, OverlayDimensionLinesUsePen17AndGoToObject128LessN)
{
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    ACSymbol sym;
    // The symbol is still unbound, so nothing is sent.
    sym.DrawDimLineHorz(2, 10, 10, 50, 10, 8, 3, 0);
    EXPECT_TRUE(rec.calls.empty()) << "nothing while unbound";
    sym.InitProfileSymbol(&ctrl);
    // The overlay uses pen 17 rather than a pen argument and goes to slot 126 for n = 2.
    sym.DrawDimLineHorz(2, 10, 20, 50, 30, 8, 3, 5);
    // The line lies at y 20 + 8 = 28 and runs 2 beyond each point, from 10 − 2 to 50 + 2, with
    // ticks 1 either side. The text goes in slot 3 at x 10 + 5.
    ExpectFigure(rec.objects.at(126), {17, Pts({10, 20, 10, 30}), Pts({50, 30, 50, 30}), Pts({8, 28, 52, 28}),
                                       Pts({11, 27, 9, 29}), Pts({49, 29, 51, 27}), {3, 15, 22}});
    // vertical: the lower point first; the line runs from y1 + 2 up to y2 − 2
    sym.DrawDimLineVert(3, 40, 70, 40, 30, -6, 4, -3);
    // n = 3 gives slot 125; the negative offset puts the line at x 40 − 6 = 34.
    ExpectFigure(rec.objects.at(125), {17, Pts({40, 70, 32, 70}), Pts({40, 30, 32, 30}), Pts({34, 72, 34, 28}),
                                       Pts({35, 71, 33, 69}), Pts({35, 31, 33, 29}), {4, 35, 67}});
}

TEST(DimensionLines, SketchDimensionLinesStopAt1512Words)
{
    PbdCommandList sketch;
    // Each line adds 51 words and returns 1.
    EXPECT_EQ(AddSketchDimLineHorz(sketch, 0, 0, 40, 0, 10, 1, 0), 1);
    EXPECT_EQ(sketch.size(), 51);
    EXPECT_EQ(AddSketchDimLineVert(sketch, 0, 40, 0, 0, 10, 2, 0), 1);
    EXPECT_EQ(sketch.size(), 102);

    // 1500 words: the pen (2) and one line (9) fit, the next line would pass 1512
    PbdCommandList full;
    // 500 times a one-operand pen plus an end gives 1500 words.
    for (int i = 0; i < 500; ++i)
        full.Op(PbdOp::Pen, {1}).Op(PbdOp::End);
    ASSERT_EQ(full.size(), 1500);
    // The call returns 0 yet leaves 11 words: 1500 + 2 + 9 = 1511, and the next line would pass
    // 1512.
    EXPECT_EQ(AddSketchDimLineHorz(full, 0, 0, 40, 0, 10, 1, 0), 0);
    EXPECT_EQ(full.size(), 1511);
    // 1511 + 2 = 1513 would exceed the cap, so nothing is added.
    EXPECT_EQ(AddSketchDimLineVert(full, 0, 40, 0, 0, 10, 2, 0), 0);
    EXPECT_EQ(full.size(), 1511) << "not even the pen fits beside a full buffer of 1511";

    PbdCommandList exact;
    // 1461 + 51 = 1512, exactly the cap, so this line is still accepted whole.
    for (int i = 0; i < 1461; ++i)
        exact.Op(PbdOp::End);
    EXPECT_EQ(AddSketchDimLineHorz(exact, 0, 0, 40, 0, 10, 1, 0), 1);
    EXPECT_EQ(exact.size(), 1512);
}

}  // namespace
