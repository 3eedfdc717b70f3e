/*
 * Checks the spiral stair picture routines by pointing a CPlotbadge at a RecordingControl and
 * comparing what the dispatch calls leave behind: colour, pen and brush tables, object word lists,
 * the display list and slot texts. FindCall and Text0 search the recorded calls. ExpectStepTables
 * holds the table checks that both step pictures share. ListReader's Read decodes word lists into
 * paths, texts and other records. SetMeasuringUnit changes global state, so the plan test loops
 * over units 0 and 1 and then restores unit 0 for the tests that follow.
 */
#include "dialogs/stair/pictures/SpiralPictures.h"

#include "foundation/core/KCUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/dialogs/stair/pictures/ListReader.h"
#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using pictest::Pt;
using pictest::Read;
using pictest::RecordedCall;
using pictest::RecordingControl;

// Passed to every drawing routine as the background colour; each test expects it back in colour
// slot 32.
constexpr std::uint32_t kBackground = 0x00D0E0F0;

// Returns the first recorded call with the given dispatch id, or null when none was made. The
// pointer points into rec.calls, so it is only valid while no further calls are recorded.
const RecordedCall* FindCall(const RecordingControl& rec, int id)
{
    const auto it = std::find_if(rec.calls.begin(), rec.calls.end(), [&](const RecordedCall& c) { return c.id == id; });
    return it == rec.calls.end() ? nullptr : &*it;
}

// Takes the text argument of the first id-5 call whose first argument is 0. When no such call
// exists it returns "(none)", so a missing text can be told apart from an empty one.
std::u16string Text0(const RecordingControl& rec)
{
    for (const RecordedCall& c : rec.calls)
        if (c.id == 5 && c.Int(0) == 0)
            return std::u16string(c.args[1].text);
    return u"(none)";
}

// The section flag chooses whether pen 25 must be present: the section sets it and the plan must
// not.
void ExpectStepTables(RecordingControl& rec, bool section)
{
    // A call rejected by the type check returns before Apply and leaves no table entry. Checking
    // each call first names the failing id, instead of only a missing map entry further down.
    for (const RecordedCall& c : rec.calls)
        EXPECT_EQ(c.check, KC_S_OK) << c.id;
    // the profile set, then the pictures' own entries
    EXPECT_EQ(rec.colors.at(15), 0xB9FFFFu);
    EXPECT_EQ(rec.colors.at(32), kBackground);
    EXPECT_EQ(rec.colors.at(16), 0xFEF1E7u);
    EXPECT_EQ(rec.pens.at(9), (std::array<int, 3>{2, 1, 9}));
    EXPECT_EQ(rec.pens.at(23), (std::array<int, 3>{1, 1, 20}));
    EXPECT_EQ(rec.pens.at(24), (std::array<int, 3>{1, 1, 9}));
    // The count is checked before at(), so the plan case also proves that pen 25 is absent, not
    // just that it is left unread.
    EXPECT_EQ(rec.pens.count(25), section ? 1u : 0u);
    if (section) {
        EXPECT_EQ(rec.pens.at(25), (std::array<int, 3>{1, 2, 10}));
    }
    EXPECT_EQ(rec.brushes.at(18), (std::array<int, 2>{1, 9}));
    EXPECT_EQ(rec.brushes.at(19), (std::array<int, 2>{1, 16}));
    EXPECT_EQ(rec.brushes.at(20), (std::array<int, 2>{2, 14}));
    // Ids 7 and -550 both raise this counter, so exactly one refresh by either route is required.
    EXPECT_EQ(rec.refreshes, 1);
}

// ---------------------------------------------------------------------------------------------
// Step measures

TEST(SpiralStepPictures, ThePlanShowsTheEdgesByModeThePostAndTheFlightWidth)
{
    // Each case sets the two edge modes and the post variant, and gives the expected inner end of
    // each edge and the number of post circles.
    struct Case {
        int front_mode, back_mode, post_variant;
        Pt front_inner, back_inner;  // a freely chosen edge is drawn with strokes across it
        int post_circles;
    };
    // Inner ends vary only in y: mode 0 gives 235 in front and 205 at the back, mode 1 gives 255
    // and 185, mode 2 gives 245 and 195.
    const Case cases[] = {
        {0, 0, 3, {160, 235}, {160, 205}, 2},
        {1, 1, 1, {160, 255}, {160, 185}, 1},
        {0, 1, 2, {160, 235}, {160, 185}, 1},
        {2, 0, 3, {160, 245}, {160, 205}, 2},
        {1, 2, 1, {160, 255}, {160, 195}, 1},
    };
    // Only the width text should depend on the unit: 1100 mm is shown as "1100.0 mm", and in the
    // other unit as 43.31, since 1100 / 25.4 = 43.307.
    for (const int unit : {0, 1}) {
        SetMeasuringUnit(unit);
        for (const Case& c : cases) {
            // Each case gets a fresh recorder, so no table or display entry carries over from an
            // earlier case.
            RecordingControl rec;
            CPlotbadge ctrl(&rec);
            DrawSpiralStepPlan(&ctrl, kBackground, c.front_mode, c.back_mode, c.post_variant, 1100.0);
            ExpectStepTables(rec, false);
            EXPECT_EQ(Text0(rec), unit == 0 ? u"1100.0 mm" : u"43.31 \"");
            // For mode 2 the edge object is expected as raw words: 26 in all, and its first eight
            // words include the inner y and both outer coordinates. For any other mode it must
            // decode as one pen-10 path running from the inner point to the outer point.
            const auto edge = [&](int object, int mode, Pt inner, Pt outer) {
                const std::vector<std::int16_t>& w = rec.objects.at(object);
                if (mode == 2) {
                    EXPECT_EQ(w.size(), 26u) << "a freely chosen edge, object " << object;
                    EXPECT_EQ(std::vector<int>(w.begin(), w.begin() + 8),
                              (std::vector<int>{256, 10, 652, 160, inner.second, 660, outer.first, outer.second}));
                } else {
                    const auto r = Read(w);
                    ASSERT_EQ(r.paths.size(), 1u);
                    EXPECT_EQ(r.paths[0].pen, 10);
                    EXPECT_EQ(r.paths[0].points, (std::vector<Pt>{inner, outer})) << "object " << object;
                }
            };
            edge(1, c.front_mode, c.front_inner, {460, 300});
            edge(2, c.back_mode, c.back_inner, {460, 140});
            // the post: a circle of 35, a tube inside it for variant 3
            std::vector<std::vector<int>> circles;
            const auto& post = rec.objects.at(0);
            // Treats each word equal to 720 as the start of a circle and takes the next three
            // words as x, y and radius. The i + 3 bound keeps the three reads inside the list.
            for (std::size_t i = 0; i + 3 < post.size(); ++i)
                if (post[i] == 720)
                    circles.push_back({post[i + 1], post[i + 2], post[i + 3]});
            // ASSERT stops the case here, so circles[0] is never read from an empty list.
            ASSERT_EQ(static_cast<int>(circles.size()), c.post_circles);
            EXPECT_EQ(circles[0], (std::vector<int>{0, 0, 35}));
            if (c.post_circles == 2) {
                EXPECT_EQ(circles[1], (std::vector<int>{0, 0, 27}));
            }
            // the display list: brush 17, the step at the column offset, the post, the width
            const std::vector<std::int16_t> expect = {320, 17, 576, 5, -100, 0, 576, 1, -100, 0, 576, 2, -100, 0,
                                                      576, 3, -100, 0, 576, 4, -100, 0, 576, 0, 60, 220,
                                                      512, 0, 170, 202, 0};
            EXPECT_EQ(rec.display, expect);
        }
    }
    // Puts the unit back to 0, because the later tests expect texts in millimetres.
    SetMeasuringUnit(0);
}

TEST(SpiralStepPictures, TheSectionShowsTheUndercutSum)
{
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    // 55.0 must appear as "55.00" in slot 0, with no unit text.
    DrawSpiralStepSection(&ctrl, kBackground, 55.0);
    ExpectStepTables(rec, true);
    EXPECT_EQ(Text0(rec), u"55.00");
    EXPECT_EQ(rec.display, (std::vector<std::int16_t>{16, 20, 13, 576, 0, 40, 60, 0}));
    // Object 0 carries the text placement; both coordinates negative place it at the drawing's
    // upper left.
    const auto r = Read(rec.objects.at(0));
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0].slot, 0);
    EXPECT_LT(r.texts[0].x, 0) << "the text stands at the drawing's upper left";
    EXPECT_LT(r.texts[0].y, 0);
}

// ---------------------------------------------------------------------------------------------
// Exit landing

TEST(SpiralLandingPicture, SmallPicturesAreRegionsOneToFourTheLargeOneIsNone)
{
    struct Case {
        int x, y, shape, num, den, region;
    };
    // The first four cases use scale 2/1 with a region request. The last four use 25/5 without
    // one, and cover each shape 0 to 3 in both groups.
    const Case cases[] = {
        {5, 5, 0, 2, 1, 1}, {10, 7, 1, 2, 1, 1}, {5, 5, 2, 2, 1, 1}, {13, 2, 3, 2, 1, 1},
        {15, 0, 0, 25, 5, 0}, {0, 7, 1, 25, 5, 0}, {0, 0, 2, 25, 5, 0}, {0, 0, 3, 25, 5, 0},
    };
    for (const Case& c : cases) {
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        DrawSpiralLandingPicture(c.x, c.y, &ctrl, c.shape, c.num, c.den, c.region, kBackground);
        for (const RecordedCall& k : rec.calls)
            EXPECT_EQ(k.check, KC_S_OK) << k.id;
        EXPECT_EQ(rec.colors.at(32), kBackground);
        EXPECT_EQ(rec.colors.at(16), 0xFEF1E7u);
        EXPECT_EQ(rec.pens.at(9), (std::array<int, 3>{2, 1, 10})) << "the profile set's pen 9";
        EXPECT_EQ(rec.pens.at(24), (std::array<int, 3>{1, 1, 9}));
        EXPECT_EQ(rec.brushes.at(20), (std::array<int, 2>{2, 14}));
        EXPECT_EQ(rec.resets, 1);
        EXPECT_EQ(rec.refreshes, 1);
        EXPECT_EQ(rec.calls.back().id, 7);
        ASSERT_GE(rec.display.size(), 4u);
        // The num and den arguments reach the display list unchanged, right after the leading word
        // 16.
        EXPECT_EQ(std::vector<int>(rec.display.begin(), rec.display.begin() + 3), (std::vector<int>{16, c.num, c.den}));
        // Shape 0 draws nothing but a text placement at (x, y + 25) with the text "ohne Podest".
        // For example, case {5, 5, 0, 2, 1, 1} expects {16, 2, 1, 512, 0, 5, 30, 0}.
        if (c.shape == 0) {
            EXPECT_EQ(Text0(rec), u"ohne Podest");
            EXPECT_EQ(rec.display, (std::vector<std::int16_t>{16, std::int16_t(c.num), std::int16_t(c.den), 512, 0,
                                                              std::int16_t(c.x), std::int16_t(c.y + 25), 0}));
        } else {
            EXPECT_EQ(Text0(rec), u"(none)");
            // Every other shape must draw at least three paths, and each of their points must lie
            // in the square from (x, y) to (x + 55, y + 55).
            const auto r = Read(rec.display);
            EXPECT_GE(r.paths.size(), 3u) << "the last steps and the landing";
            for (const auto& p : r.paths)
                for (const Pt& q : p.points) {
                    // the drawing keeps to the picture: 120 pixels at 2/1 from the offset
                    EXPECT_GE(q.first, c.x);
                    EXPECT_LE(q.first, c.x + 55);
                    EXPECT_GE(q.second, c.y);
                    EXPECT_LE(q.second, c.y + 55);
                }
        }
        // The id-10 call appears only when a region is asked for. Its first argument is shape + 1,
        // so shapes 0 to 3 give regions 1 to 4, and its rectangle is 120 wide and high. For (13,
        // 2) the words are {13, 2, 133, 122}.
        const RecordedCall* region = FindCall(rec, 10);
        if (c.region) {
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(region->Int(0), c.shape + 1);
            EXPECT_EQ(RecordingControl::Words(*region, 1),
                      (std::vector<std::int16_t>{std::int16_t(c.x), std::int16_t(c.y), std::int16_t(c.x + 120),
                                                 std::int16_t(c.y + 120)}));
            EXPECT_EQ(region->Int(2), 2);
            EXPECT_EQ(region->Int(3), 0);
        } else {
            EXPECT_EQ(region, nullptr);
        }
    }
    // With a null control the routine must return without touching anything; the test passes as
    // long as this call does not crash.
    DrawSpiralLandingPicture(0, 0, nullptr, 1, 2, 1, 1, kBackground);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dimensions dialog

namespace {

// The circles of a list as (x, y, r).
std::vector<std::vector<int>> Circles(const std::vector<std::int16_t>& w)
{
    // Keeps only the other records that are exactly four words long and start with 720, as (x, y,
    // r).
    std::vector<std::vector<int>> c;
    for (const std::vector<int>& o : Read(w).other)
        if (o.size() == 4 && o[0] == 720)
            c.push_back({o[1], o[2], o[3]});
    return c;
}

}  // namespace

TEST(SpiralDimPictures, ThePlanByModeAndConstruction)
{
    struct Case {
        int wall_mode, picture;
        std::vector<std::vector<int>> circles;  // in drawing order
    };
    const int cx = SPIRAL_PLAN_CX, cy = SPIRAL_PLAN_CY;
    // Circles are listed in drawing order. Wall mode 1 adds radii 132 and 118 in front of the
    // stair's 100. Picture 2 adds a 14 after the 20, and wall mode 1 with picture 3 adds a 12.
    const Case cases[] = {
        {0, 1, {{cx, cy, 106}, {cx, cy, 100}, {cx, cy, 20}}},              // opening, stair, spindle
        {0, 2, {{cx, cy, 106}, {cx, cy, 100}, {cx, cy, 20}, {cx, cy, 14}}},  // a tube
        {0, 3, {{cx, cy, 106}, {cx, cy, 100}, {cx, cy, 20}}},              // the open middle
        {1, 1, {{cx, cy, 132}, {cx, cy, 118}, {cx, cy, 100}, {cx, cy, 20}}},  // the wall ring first
        {1, 3, {{cx, cy, 132}, {cx, cy, 118}, {cx, cy, 100}, {cx, cy, 20}, {cx, cy, 12}}},  // and the inner wall
    };
    for (const Case& c : cases) {
        // The trace number joins the two inputs, so 13 means wall mode 1 with picture 3.
        SCOPED_TRACE(c.wall_mode * 10 + c.picture);
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        DrawSpiralDimPlan(&ctrl, kBackground, c.wall_mode, c.picture);
        for (const RecordedCall& call : rec.calls)
            EXPECT_EQ(call.check, KC_S_OK) << call.id;
        EXPECT_EQ(rec.colors.at(32), kBackground);
        EXPECT_EQ(rec.pens.at(25), (std::array<int, 3>{1, 1, 2}));
        EXPECT_EQ(rec.refreshes, 1);
        // The display list must fit the control's word limit even with the most circles drawn.
        EXPECT_LE(static_cast<int>(rec.display.size()), PBD_DISPLAY_WORDS_MAX);
        EXPECT_EQ(Circles(rec.display), c.circles);
        // the fields of the mode: the wall fields in wall mode only, the inner wall's without spindle
        const SpiralDimFieldPlaces at = SpiralDimPlaces(c.wall_mode, c.picture);
        EXPECT_EQ(at.spindle_x, cx - 30);
        EXPECT_EQ(at.wall_x >= 0, c.wall_mode == 1);
        EXPECT_EQ(at.inner_wall_x >= 0, c.wall_mode == 1 && c.picture == 3);
    }
}

TEST(SpiralDimPictures, TheStepPictureShowsAFreeEdgesDimensionOnly)
{
    for (const int front_mode : {0, 2}) {
        RecordingControl rec;
        CPlotbadge ctrl(&rec);
        // Of these six values the back edge's 25.0 is never shown. The last value, 23.456, must be
        // rounded to two places: "23.46°".
        DrawSpiralDimStep(&ctrl, kBackground, front_mode, 1, 1, {1000.0, 15.0, 25.0, 20.0, 30.0, 23.456});
        // Texts are keyed by slot. operator[] yields an empty string for a slot that was never
        // set, so "" covers both a missing text and an empty one.
        std::map<int, std::u16string> texts;
        for (const RecordedCall& call : rec.calls)
            if (call.id == 5)
                texts[call.Int(0)] = call.args[1].text;
        EXPECT_EQ(texts[0], u"1000.0 mm");
        EXPECT_EQ(texts[1], front_mode == 2 ? u"15.0 mm" : u"");
        EXPECT_EQ(texts[2], u"") << "the back edge is tangential";
        EXPECT_EQ(texts[3], u"20.0 mm");
        EXPECT_EQ(texts[4], u"30.0 mm");
        EXPECT_EQ(texts[5], u"23.46°");
        // Six placements in slots 0 to 5 are required in both modes, so slot 1 keeps its placement
        // even when its text is empty.
        int placed = 0;
        for (const pictest::DrawnText& t : Read(rec.display).texts)
            placed += t.slot >= 0 && t.slot <= 5;
        EXPECT_EQ(placed, 6);
    }
}
