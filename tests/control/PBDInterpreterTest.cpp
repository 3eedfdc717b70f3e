/*
 * Feeds display lists of 16-bit words to PBDInterpreter and checks either the calls it makes on a
 * PBDRecordingDevice or, through PBDCairoDevice, the pixels it draws. A Picture holds the tables,
 * state and region table that one control owns. State survives a run, so scale, overrides and the
 * path record carry over to the next Run unless reset. The parameterised cases pair each list with
 * the device calls it must produce. Separate tests cover capacity, texts, nested objects,
 * clamping, regions and the path record's size limit.
 */
#include "control/PBDCairoDevice.h"
#include "control/PBDInterpreter.h"
#include "control/PBDRecordingDevice.h"
#include "foundation/draw2d/KCGraphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Words = std::vector<PbdWord>;
using Calls = std::vector<std::string>;

// Tables, interpreter state and regions of one control, with a recording device.
struct Picture {
    // Each Picture owns its own tables, so cases never see one another's table changes.
    std::unique_ptr<PBDTables> tables = std::make_unique<PBDTables>();
    PBDState state;
    PBDRegionTable regions;
    PBDRecordingDevice device;

    // Runs `list` (capacity: its size unless given) and answers the device calls.
    Calls Run(const Words& list, int x0 = 0, int y0 = 0, int capacity = -1)
    {
        device.calls.clear();
        // A fresh interpreter is built for each run over the same tables, state and regions, so
        // only what those hold lasts between runs.
        PBDInterpreter(*tables, state, regions, device)
            .Run(x0, y0, list.data(), capacity < 0 ? static_cast<int>(list.size()) : capacity);
        return device.calls;
    }
    void SetObject(int index, const Words& words)
    {
        // The object is zeroed before the copy, so the words after the given list read 0, which
        // ends the object's list.
        std::fill(std::begin(tables->objects[index]), std::end(tables->objects[index]), PbdWord{0});
        std::copy(words.begin(), words.end(), tables->objects[index]);
    }
};

struct Case {
    const char* name;
    Words list;
    Calls expected;
    int x0 = 0;
    int y0 = 0;
};

class Interpreter : public ::testing::TestWithParam<Case> {};

TEST_P(Interpreter, DrawsWhatTheListSays)
{
    Picture p;
    // Object 0 becomes a one-pixel rectangle ended by a 0 word, for the cases that draw an object.
    p.SetObject(0, {721, 0, 0, 1, 1, 0});
    EXPECT_EQ(p.Run(GetParam().list, GetParam().x0, GetParam().y0), GetParam().expected);
}

// Traces: 16,2,1 doubles both axes, so 721 0,0,10,5 ends at 20 + 1 and 10 + 1 because corners are
// inclusive. 16,1,2 halves, and 7 and -7 truncate to 3 and -3. The origin 100,50 is added after
// scaling, giving 103,47. 32,6 sets an arrow head of 6 that ignores scale 3, while 32,1 is off and
// the scaled head 4 × 3 = 12 is used. Polylines of 1 or 129 points end the list with nothing
// drawn.
INSTANTIATE_TEST_SUITE_P(
    Commands, Interpreter,
    ::testing::Values(
        Case{"RectangleIncludesBothCorners", {16, 2, 1, 721, 0, 0, 10, 5}, {"Rectangle(0,0,21,11)"}},
        Case{"CornersArePutInOrder", {721, 10, 5, 0, 0}, {"Rectangle(0,0,11,6)"}},
        Case{"HalfScaleTruncatesTowardZero", {16, 1, 2, 652, 7, -7}, {"MoveTo(3,-3)"}},
        Case{"OriginIsAddedAfterScaling", {16, 1, 2, 652, 7, -7}, {"MoveTo(103,47)"}, 100, 50},
        Case{"ScaleOfZeroOverNegativeIsOne", {16, 0, -5, 652, 7, 7}, {"MoveTo(7,7)"}},
        Case{"NegativeXScaleMirrors", {17, -1, 1, 652, 7, 7}, {"MoveTo(-7,7)"}, 0, 0},
        Case{"XScaleOfZeroIsOne", {16, 2, 1, 17, 0, 3, 652, 9, 9}, {"MoveTo(3,18)"}},
        Case{"YScaleAlone", {18, 3, 2, 652, 9, 9}, {"MoveTo(9,13)"}},
        Case{"Arrow", {750, 10, 10, 10, 50, 4}, {"Polygon(10,10 10,50 14,46 6,46 10,50)"}},
        Case{"ArrowReversed", {750, 10, 50, 10, 10, 4}, {"Polygon(10,50 10,10 14,14 6,14 10,10)"}},
        Case{"ArrowHorizontal", {750, 10, 20, 50, 20, 4}, {"Polygon(10,20 50,20 46,16 46,24 50,20)"}},
        Case{"SlantedArrowDrawsNothing", {750, 10, 10, 20, 50, 4, 751, 0, 0, 5, 5, 2}, {}},
        Case{"DoubleArrowHorizontal", {751, 50, 20, 10, 20, 4},
             {"Polygon(10,20 14,16 14,24 10,20 50,20 46,24 46,16 50,20)"}},
        Case{"DoubleArrowVertical", {751, 5, 40, 5, 0, 2}, {"Polygon(5,0 7,2 3,2 5,0 5,40 7,38 3,38 5,40)"}},
        Case{"ArrowOverrideIgnoresScale", {32, 6, 0, 16, 3, 1, 750, 10, 10, 10, 50, 4},
             {"Polygon(30,30 30,150 36,144 24,144 30,150)"}},
        Case{"ArrowOverrideOfOneIsOff", {32, 1, 0, 16, 3, 1, 750, 10, 10, 10, 50, 4},
             {"Polygon(30,30 30,150 42,138 18,138 30,150)"}},
        Case{"CircleRadiusScales", {16, 2, 1, 720, 10, 10, 3}, {"Ellipse(14,14,26,26)"}},
        Case{"CircleOverrideOnlyForItsOwnCommand", {32, 0, 5, 720, 10, 10, 3, 760, 10, 10, 3},
             {"Ellipse(7,7,13,13)", "Ellipse(5,5,15,15)"}},
        Case{"RoundRectCornerScales", {16, 2, 1, 722, 0, 0, 4, 4, 3}, {"RoundRect(0,0,9,9,6,6)"}},
        Case{"PolylineOfOnePointEndsTheList", {690, 1, 0, 0, 721, 0, 0, 1, 1}, {}},
        Case{"PolylineOf129PointsEndsTheList", {690, 129, 0, 0, 721, 0, 0, 1, 1}, {}},
        Case{"PolylineOfTwoTakesSixWords", {690, 2, 0, 0, 5, 5, 721, 0, 0, 1, 1},
             {"Polyline(0,0 5,5)", "Rectangle(0,0,2,2)"}},
        Case{"PolygonNeedsThreePoints", {730, 2, 0, 0, 5, 5, 721, 0, 0, 1, 1}, {}},
        Case{"Polygon", {730, 3, 0, 0, 5, 0, 5, 5}, {"Polygon(0,0 5,0 5,5)"}},
        Case{"ObjectIndexOutOfRangeIsObjectZero", {576, 200, 10, 20}, {"Rectangle(10,20,12,22)"}},
        Case{"ObjectOriginIsScaled", {16, 2, 1, 576, -1, 5, 5}, {"Rectangle(10,10,13,13)"}},
        Case{"UnknownOpcodeEndsTheList", {721, 0, 0, 1, 1, 999, 721, 0, 0, 1, 1}, {"Rectangle(0,0,2,2)"}},
        Case{"NegativeOpcodeEndsTheList", {-721, 0, 0, 1, 1}, {}},
        Case{"ReplayBeforeAnyPathDrawsNothing", {643, 649}, {"StrokePath()"}},
        Case{"PathIsFilledThenReplayedAndStroked",
             {640, 652, 0, 0, 660, 10, 0, 660, 10, 10, 641, 642, 648, 643, 649},
             {"BeginPath()", "MoveTo(0,0)", "LineTo(10,0)", "LineTo(10,10)", "CloseFigure()", "EndPath()",
              "FillPath()", "BeginPath()", "MoveTo(0,0)", "LineTo(10,0)", "LineTo(10,10)", "CloseFigure()",
              "EndPath()", "StrokePath()"}},
        Case{"ReplayUsesTheRecordedDeviceCoordinates",
             {16, 2, 1, 640, 652, 1, 1, 670, 0, 0, 4, 4, 4, 2, 2, 0, 642, 16, 5, 1, 643},
             {"BeginPath()", "MoveTo(12,12)", "ArcTo(10,10,19,19,18,14,14,10)", "EndPath()", "BeginPath()",
              "MoveTo(12,12)", "ArcTo(10,10,19,19,18,14,14,10)", "EndPath()"},
             10, 10},
        Case{"ClipsNarrowUntilUnclip",
             {360, 10, 10, 0, 0, 360, 5, 5, 20, 20, 721, 0, 0, 30, 30, 361, 721, 0, 0, 30, 30},
             {"IntersectClipRect(0,0,11,11)", "IntersectClipRect(5,5,21,21)", "Rectangle(0,0,31,31)",
              "RemoveClip()", "Rectangle(0,0,31,31)"}},
        Case{"PenAndBrushIndexesOutOfRangeAreEntryZero", {256, 32, 320, -1},
             {"Pen(0,1,0xFFFFFF)", "Brush(0,3,0xFFFFFF)"}},
        Case{"PenTakesTheColourTableAsItIsNow", {256, 4}, {"Pen(0,1,0x0000FF)"}},
        Case{"Bezier", {652, 0, 0, 680, 1, 2, 3, 4, 5, 6}, {"MoveTo(0,0)", "BezierTo(1,2,3,4,5,6)"}},
        Case{"TextIndexOutOfRangeIsTextZero", {512, 70, 3, 4},
             {"TextColor(0x000000)", "TextOut(3,4) "}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Interpreter, OperandsBeyondTheCapacityReadAsZero)
{
    Picture p;
    // The last command is cut short by the capacity: its missing operands are 0.
    EXPECT_EQ(p.Run({721, 5, 5, 7, 7}, 0, 0, 3), Calls{"Rectangle(0,0,6,6)"});
    // Only the first polyline point, 1,1, lies inside the capacity of 4; the other two read 0,0.
    EXPECT_EQ(p.Run({690, 3, 1, 1}, 0, 0, 4), Calls{"Polyline(1,1 0,0 0,0)"});
}

TEST(Interpreter, TextsUseTheirSizeCodeFontAndColour)
{
    Picture p;
    // Size code 3 gives a 12-point bold font, and size code 9 falls back to 8-point regular. Text
    // colours 4 and 2 are looked up in the default colour table.
    p.tables->texts[5] = {"Maß", 3, 4};
    p.tables->texts[6] = {"plain", 9, 2};
    EXPECT_EQ(p.Run({512, 5, 10, 20, 512, 6, 1, 2}),
              (Calls{"Font(MS Sans Serif,12,700)", "TextColor(0x0000FF)", "TextOut(10,20) Maß", "Font(MS Sans Serif,8,400)",
                     "TextColor(0x808080)", "TextOut(1,2) plain"}));
}

TEST(Interpreter, ObjectsShareTheStateOfTheirCaller)
{
    Picture p;
    p.SetObject(1, {256, 9, 16, 2, 1, 999, 721, 0, 0, 5, 5});  // pen 9, scale 2, then a bad opcode
    // The bad opcode ends only the object's list. The caller goes on and draws its rectangle at
    // the scale the object left, 1 × 2 + 1 = 3, and pen 9 takes colour 9, 0xFFFFFF.
    EXPECT_EQ(p.Run({576, 1, 0, 0, 721, 0, 0, 1, 1}), (Calls{"Pen(0,1,0xFFFFFF)", "Rectangle(0,0,3,3)"}));
    EXPECT_EQ(p.state.x_num, 2);
}

TEST(Interpreter, NestedObjectsStopAtDepthSixteen)
{
    Picture p;
    // Object 0 calls itself with the origin one pixel further on before drawing. Nesting stops at
    // depth 16 and the deepest level draws first, so the first rectangle is at x = 15 and the
    // outermost is at 0.
    p.SetObject(0, {576, 0, 1, 0, 721, 0, 0, 0, 0});  // draws itself one pixel further on
    const Calls calls = p.Run({576, 0, 0, 0});
    ASSERT_EQ(calls.size(), 16u);
    EXPECT_EQ(calls.front(), "Rectangle(15,0,16,1)");
    EXPECT_EQ(calls.back(), "Rectangle(0,0,1,1)");
}

TEST(Interpreter, DeepOriginsAndLargeScalesDoNotOverflow)
{
    Picture p;
    p.SetObject(0, {576, 0, 32767, -32767, 652, 32767, -32767});
    // With scale 32767, each of the 16 levels adds a scaled 32767 to the origin. Every MoveTo
    // comes out clamped to PBD_COORD_LIMIT and its negative.
    const Calls calls = p.Run({16, 32767, 1, 576, 0, 32767, -32767});
    ASSERT_EQ(calls.size(), 16u);
    for (const std::string& c : calls)
        EXPECT_EQ(c, "MoveTo(" + std::to_string(PBD_COORD_LIMIT) + ",-" + std::to_string(PBD_COORD_LIMIT) + ")");
}

TEST(Interpreter, ScaleAndOverridesLastFromOnePaintToTheNext)
{
    Picture p;
    // The scale command comes after the rectangle, so it takes effect on the next run: 1 + 1 = 2
    // first, then 1 × 3 + 1 = 4. After Reset the scale is 1/1 again.
    const Words list = {721, 0, 0, 1, 1, 16, 3, 1};
    EXPECT_EQ(p.Run(list), Calls{"Rectangle(0,0,2,2)"});
    EXPECT_EQ(p.Run(list), Calls{"Rectangle(0,0,4,4)"});
    p.state.Reset();
    EXPECT_EQ(p.Run(list), Calls{"Rectangle(0,0,2,2)"});
}

TEST(Interpreter, RectRegionIsDefinedFromScaledCoordinates)
{
    Picture p;
    // Scale 2 and origin 1,1 turn region 3's corner 5,6 into 11,13, and its size 10,10 is only
    // scaled, to 20,20. Id 40 falls to region 0, and width -1 scales to -2.
    p.Run({16, 2, 1, 128, 3, 5, 6, 10, 10, 128, 40, 0, 0, -1, 4}, 1, 1);
    const PBDRegion& r = p.regions[3];
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(r.x[0], 11);
    EXPECT_EQ(r.y[0], 13);
    EXPECT_EQ(r.x[1], 20);
    EXPECT_EQ(r.y[1], 20);
    EXPECT_EQ(p.regions[0].x[1], -2);  // id 40 means region 0; a negative size is kept
}

TEST(Interpreter, PathRecordStopsAppendingWhenFull)
{
    // 82 lines fill the record to 247 words; the 83rd is not recorded, the marks still are.
    Picture p;
    Words list = {640};
    for (int i = 0; i < 83; ++i)
        list.insert(list.end(), {660, static_cast<PbdWord>(i), 1});
    list.insert(list.end(), {641, 642});
    // The opening mark takes word 0 and each line three words, so 1 + 82 × 3 = 247. The 83rd line
    // would reach 250 and is dropped, while the two one-word marks still fit at 247 and 248.
    p.Run(list);
    EXPECT_EQ(p.state.record.length, 249);
    EXPECT_EQ(p.state.record.words[245], 81);  // x of the last line recorded
    EXPECT_EQ(p.state.record.words[247], 641);
    EXPECT_EQ(p.state.record.words[248], 642);
    EXPECT_EQ(p.state.record.words[249], 0);
    EXPECT_FALSE(p.state.record.recording);

    // An arc brings it to 253 words: then the marks are not recorded either, but recording ends.
    Picture q;
    Words arc = {640};
    for (int i = 0; i < 81; ++i)
        arc.insert(arc.end(), {660, 1, 1});
    arc.insert(arc.end(), {670, 0, 0, 9, 9, 9, 5, 5, 0, 641, 642});
    // 1 + 81 × 3 = 244 words, then the arc's nine words, its opcode and eight operands, bring the
    // record to 253, so neither closing mark fits any more.
    q.Run(arc, 0, 0);
    EXPECT_EQ(q.state.record.length, 253);
    EXPECT_EQ(q.state.record.words[247], 10);  // right edge recorded with its + 1
    EXPECT_EQ(q.state.record.words[252], 0);   // ye
    EXPECT_FALSE(q.state.record.recording);
}

// --- Cairo: pixel probes -----------------------------------------------------------------

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

struct Canvas {
    KCRasterImage image;
    Picture pic;
    explicit Canvas(int w = 64, int h = 64) : image(w, h) {}
    void Run(const Words& list)
    {
        // A one-pixel black pen and a white solid brush are set before each run, so the probes can
        // tell outline from fill.
        PBDCairoDevice dev(image.Graphics().Cairo());
        dev.SetPen(PBDPenSpec{PBD_PS_SOLID, 1, 0x000000});
        dev.SetBrush(PBDBrushSpec{PBD_BRUSH_SOLID, 0, 0xFFFFFF});
        PBDInterpreter(*pic.tables, pic.state, pic.regions, dev).Run(0, 0, list.data(), static_cast<int>(list.size()));
    }
    std::uint32_t At(int x, int y) const { return image.GetPixel(x, y); }
};

TEST(InterpreterCairo, RectangleCoversBothCornersAndNoMore)
{
    Canvas c(40, 20);
    c.Run({16, 2, 1, 721, 0, 0, 10, 5});
    // At scale 2 the corners are 0,0 and 20,10, both inclusive: column 20 and row 10 are outlined,
    // column 21 and row 11 stay white.
    EXPECT_EQ(c.At(0, 0), kBlack);
    EXPECT_EQ(c.At(20, 10), kBlack);
    EXPECT_EQ(c.At(20, 0), kBlack);
    EXPECT_EQ(c.At(21, 10), kWhite);
    EXPECT_EQ(c.At(20, 11), kWhite);
    EXPECT_EQ(c.At(10, 5), kWhite);  // filled with the white brush
}

TEST(InterpreterCairo, OnePixelLinesLieOnPixelCentres)
{
    Canvas c(20, 10);
    // A one-pixel line on y = 5 from x = 2 to 12 covers only pixel row 5, at x = 2..11.
    c.Run({652, 2, 5, 660, 12, 5});
    for (int x = 2; x < 12; ++x)
        EXPECT_EQ(c.At(x, 5), kBlack) << x;
    EXPECT_EQ(c.At(1, 5), kWhite);
    EXPECT_EQ(c.At(12, 5), kWhite);  // the end point is not drawn
    EXPECT_EQ(c.At(5, 4), kWhite);
    EXPECT_EQ(c.At(5, 6), kWhite);
}

TEST(InterpreterCairo, HatchedBrushesLeaveTheBackgroundShowing)
{
    Canvas c(32, 32);
    c.pic.tables->brushes[2] = {PBD_BRUSH_HATCHED, PBD_HS_VERTICAL, 4};
    c.pic.tables->pens[2] = {PBD_PS_NULL, 1, 0};
    // Pen 2 draws nothing, so only brush 2's vertical hatch shows. The probes at x = 8 and 16 hit
    // hatch lines, and those at x = 9 and 12 fall between them.
    c.Run({256, 2, 320, 2, 721, 0, 0, 31, 31});
    EXPECT_EQ(c.At(8, 5), 0xFF0000u);  // colour 4 is COLORREF 0x0000FF: red
    EXPECT_EQ(c.At(16, 20), 0xFF0000u);
    EXPECT_EQ(c.At(9, 5), kWhite);
    EXPECT_EQ(c.At(12, 20), kWhite);
}

TEST(InterpreterCairo, PathBracketOnlyBuildsThePathUntilItIsFilledAndStroked)
{
    Canvas c(20, 20);
    c.pic.tables->brushes[5] = {PBD_BRUSH_SOLID, 0, 5};  // green
    c.pic.tables->pens[6] = {PBD_PS_SOLID, 1, 4};        // red
    // The bracket alone draws nothing.
    c.Run({320, 5, 256, 6, 640, 652, 2, 2, 660, 14, 2, 660, 14, 14, 641, 642});
    EXPECT_EQ(c.At(14, 8), kWhite);
    EXPECT_EQ(c.At(11, 5), kWhite);
    // The same bracket followed by fill, replay and stroke now paints the triangle: brush 5
    // inside, pen 6 on its edge.
    c.Run({320, 5, 256, 6, 640, 652, 2, 2, 660, 14, 2, 660, 14, 14, 641, 642, 648, 643, 649});
    EXPECT_EQ(c.At(11, 5), 0x00FF00u);  // inside: filled
    EXPECT_EQ(c.At(14, 8), 0xFF0000u);  // right edge: outlined
    EXPECT_EQ(c.At(4, 10), kWhite);     // outside the triangle
}

TEST(InterpreterCairo, ClipsNarrowTheDrawableAreaUntilUnclip)
{
    Canvas c(40, 40);
    c.pic.tables->pens[1] = {PBD_PS_NULL, 1, 0};
    c.pic.tables->brushes[1] = {PBD_BRUSH_SOLID, 0, 1};  // black
    // The second clip is intersected with the first, leaving 10..20 inclusive. After the unclip,
    // brush 4 fills the corner rectangle outside the old clip.
    c.Run({256, 1, 320, 1, 360, 0, 0, 20, 20, 360, 10, 10, 30, 30, 721, 0, 0, 39, 39,  //
           361, 320, 4, 721, 30, 30, 39, 39});
    EXPECT_EQ(c.At(10, 10), kBlack);
    EXPECT_EQ(c.At(20, 20), kBlack);
    EXPECT_EQ(c.At(21, 21), kWhite);
    EXPECT_EQ(c.At(9, 15), kWhite);
    EXPECT_EQ(c.At(35, 35), 0xFF0000u);  // after the unclip: brush 4, red
}

TEST(InterpreterCairo, ArcsRunCounterClockwiseOnScreen)
{
    Canvas c(40, 40);
    // From the ray to the right to the ray upwards: the upper right quarter.
    c.Run({652, 39, 20, 670, 0, 0, 39, 39, 39, 20, 20, 0});
    // Black pixels within a pixel of either centre line are skipped. The rest are counted per
    // quadrant, indexed [y > 20][x > 20].
    int quarter[2][2] = {};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (c.At(x, y) == kBlack && (x < 19 || x > 21) && (y < 19 || y > 21))
                ++quarter[y > 20][x > 20];
    EXPECT_GT(quarter[0][1], 20);  // upper right: the arc
    EXPECT_EQ(quarter[0][0], 0);
    EXPECT_EQ(quarter[1][0], 0);
    EXPECT_EQ(quarter[1][1], 0);
}

TEST(InterpreterCairo, GeometricPensDrawWide)
{
    Canvas c(30, 30);
    c.pic.tables->pens[3] = {PBD_PS_GEOMETRIC_MITER, 5, 1};
    // A geometric pen of width 5 along y = 15 reaches rows 13 and 17 but not row 19.
    c.Run({256, 3, 690, 2, 5, 15, 25, 15});
    EXPECT_EQ(c.At(15, 13), kBlack);
    EXPECT_EQ(c.At(15, 17), kBlack);
    EXPECT_EQ(c.At(15, 19), kWhite);
}

TEST(InterpreterCairo, TextIsDrawnInItsColour)
{
    Canvas c(80, 30);
    // Text 1 uses size code 3 and colour 4, which the default table makes red on screen.
    c.pic.tables->texts[1] = {"WWW", 3, 4};
    c.Run({512, 1, 2, 2});
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const std::uint32_t px = c.At(x, y);
            // A pixel counts as red when its high byte is above 200 and its low byte below 100.
            red += ((px >> 16) & 0xFF) > 200 && (px & 0xFF) < 100 ? 1 : 0;
        }
    EXPECT_GT(red, 30);
    // The faces MS Sans Serif and system are drawn with Liberation Sans, and System resolves to
    // the same family.
    EXPECT_EQ(PBDCairoDevice::DrawnFace("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(PBDCairoDevice::DrawnFace("system"), "Liberation Sans");
    EXPECT_EQ(KCResolveFontFamily(PBDCairoDevice::DrawnFace("System").c_str()), "Liberation Sans");
}

}  // namespace
