// The tread library and the construction, start, exit and landing-step pictures, against the
// recording stand-in of the control.

#include "dialogs/stair/pictures/ACSymbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/dialogs/stair/pictures/ListReader.h"
#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using pictest::DrawnPath;
using pictest::Pt;
using pictest::Pts;
using pictest::Read;
using pictest::RecordedCall;
using pictest::RecordingControl;
using Words = std::vector<std::int16_t>;

// A list of placements (object, dx, dy, ...) as words.
Words Placements(std::initializer_list<int> odxdy)
{
    Words w;
    // Reads the list three values at a time, so its length must be a multiple of three; each
    // triple becomes four words, the constant 576 and then object, dx and dy. For example, {5, 3,
    // 52} gives 576, 5, 3, 52.
    for (auto it = odxdy.begin(); it != odxdy.end(); it += 3) {
        w.push_back(576);
        w.push_back(static_cast<std::int16_t>(*it));
        w.push_back(static_cast<std::int16_t>(*(it + 1)));
        w.push_back(static_cast<std::int16_t>(*(it + 2)));
    }
    return w;
}

// Concatenates the word lists in the order given. The variant cases use this to put the floor or
// slab placements before the variant's own pieces, matching the order the picture is expected to
// hold them in.
Words Join(std::initializer_list<Words> parts)
{
    Words all;
    for (const Words& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The members are built in declaration order, so rec exists before ctrl receives its address.
// Moving rec below ctrl would hand the control a pointer to an unbuilt recorder. Every test that
// makes this fixture starts after InitTreadSymbol has already sent its calls.
struct TreadFixture {
    TreadFixture() : ctrl(&rec) { sym.InitTreadSymbol(&ctrl); }
    // Returns the calls recorded after the first n, so a test can note calls.size() before a draw
    // and look only at what that draw sent; n must not exceed calls.size().
    std::vector<RecordedCall> SentSince(std::size_t n) const
    {
        return {rec.calls.begin() + static_cast<long>(n), rec.calls.end()};
    }
    RecordingControl rec;
    CPlotbadge ctrl;
    ACSymbol sym;
};

// ---------------------------------------------------------------------------------------------
// The tread library

TEST(TreadLibrary, SetUpBindsLoadsTheTreadSetTheFontAndObjects0To42)
{
    TreadFixture f;
    EXPECT_EQ(f.sym.m_setup, 1);
    EXPECT_EQ(f.sym.m_ctrl, &f.ctrl);
    // Setup opens with call id 1, the same id that opens every drawing checked below.
    EXPECT_EQ(f.rec.calls.front().id, 1);
    // Every call made while setting up, not just the last, must report KC_S_OK.
    for (const RecordedCall& c : f.rec.calls)
        EXPECT_EQ(c.check, KC_S_OK) << "call " << c.id;
    EXPECT_EQ(f.rec.font.name, u"System");
    EXPECT_EQ(f.rec.colors.size(), 10u) << "the tread set";
    // One entry from each table is spot-checked: colour 13, pen 1 and brush 14, which is the brush
    // the floor pieces fill with further down.
    EXPECT_EQ(f.rec.colors.at(13), 0xCC9966u);
    EXPECT_EQ(f.rec.pens.at(1), (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(f.rec.brushes.at(14), (std::array<int, 2>{5, 10}));
    // The stored indices must be exactly 0 to 42, with no gaps and no extras. Each object must be
    // non-empty and at most 1254 words long.
    std::set<int> stored;
    for (const auto& [index, words] : f.rec.objects) {
        stored.insert(index);
        EXPECT_FALSE(words.empty()) << "object " << index;
        EXPECT_LE(words.size(), 1254u);
    }
    std::set<int> expected;
    for (int i = 0; i <= 42; ++i)
        expected.insert(i);
    EXPECT_EQ(stored, expected);
    // The first nine objects must match the profile set's objects word for word, not just in size.
    for (int i = 0; i <= 8; ++i) {
        const PbdCommandList profile = ACSymbolProfileObject(i);
        EXPECT_EQ(f.rec.objects.at(i), Words(profile.words().begin(), profile.words().end()))
            << "objects 0 to 8 are the profile set's";
    }

    // Binding to null leaves m_setup at 0; later tests rely on this when they expect an unbound
    // symbol to send nothing.
    ACSymbol unbound;
    unbound.InitTreadSymbol(nullptr);
    EXPECT_EQ(unbound.m_setup, 0);
}

// The pieces whose outline the tables give whole: filled without pen in their brush, then
// outlined with pen 10.
TEST(TreadLibrary, PiecesHaveTheirOutlinesAndBrushes)
{
    struct PieceCase {
        int index;
        std::vector<Pt> outline;
        int brush;
    };
    // Each outline is a flat x,y list read in pairs by Pts. Every piece uses brush 13 except
    // object 37, which uses brush 12.
    const PieceCase cases[] = {
        {9, Pts({0, 0, 5, 5, 5, 22, 0, 22}), 13},
        {10, Pts({0, 0, 5, 5, 5, 35, 0, 35}), 13},
        {11, Pts({0, 0, 5, 5, 5, 40, 0, 40}), 13},
        {13, Pts({0, 0, 5, 5, 5, 35, 0, 30}), 13},
        {14, Pts({0, 0, 20, 0, 25, 5, 0, 5}), 13},
        {16, Pts({0, 0, 8, 8, 8, 28, 0, 28}), 13},
        {17, Pts({0, 0, 8, 8, 8, 41, 0, 41}), 13},
        {18, Pts({0, 0, 8, 8, 8, 46, 0, 46}), 13},
        {19, Pts({0, 0, 8, 8, 8, 41, 0, 33}), 13},
        {20, Pts({0, 0, 20, 0, 28, 8, 0, 8}), 13},
        {21, Pts({0, 0, 21, 0, 29, 8, 8, 8}), 13},
        {22, Pts({0, 0, 15, 0, 23, 8, 0, 8}), 13},
        {34, Pts({3, 26, 26, 26, 26, 39, 3, 39}), 13},
        {35, Pts({3, 26, 36, 26, 36, 39, 3, 39}), 13},
        {36, Pts({-41, 35, -1, -5, 26, -5, 26, 15, -41, 82}), 13},
        {37, Pts({0, 0, 26, 0, 26, 4, 0, 4}), 12},
        {38, Pts({-41, 35, -1, -5, 26, -5, 26, 25, 16, 25, -41, 82}), 13},
        {39, Pts({0, 0, 23, 0, 23, 5, 5, 5}), 13},
        {40, Pts({0, 0, 33, 0, 33, 5, 5, 5}), 13},
        {41, Pts({0, 0, 29, 0, 29, 8, 8, 8}), 13},
        {42, Pts({3, 4, 26, 4, 26, 30, -3, 59, -23, 59, -23, 30, 3, 30}), 13},
    };
    for (const PieceCase& pc : cases) {
        // Tags any failure with the object index, since one loop covers 21 pieces.
        SCOPED_TRACE(pc.index);
        pictest::ExpectFilledThenOutlined(Read(ACSymbolTreadObject(pc.index).words()), pc.outline, pc.brush);
    }
    // the upper stringer end reaching lower has an extra stroke behind the tread
    const auto read = Read(ACSymbolTreadObject(38).words());
    ASSERT_EQ(read.paths.size(), 3u);
    EXPECT_EQ(read.paths[2].points, Pts({-1, -5, 16, 25}));
}

// Inclusive minimum and maximum corners of a point set.
struct Box {
    int x0, y0, x1, y1;
};

Box Bounds(const std::vector<Pt>& pts)
{
    // Seeding from pts[0] means pts must not be empty. For piece 14's outline {0,0, 20,0, 25,5,
    // 0,5} the result is {0, 0, 25, 5}.
    Box b{pts[0].first, pts[0].second, pts[0].first, pts[0].second};
    for (const Pt& p : pts) {
        b.x0 = std::min(b.x0, p.first);
        b.y0 = std::min(b.y0, p.second);
        b.x1 = std::max(b.x1, p.first);
        b.y1 = std::max(b.y1, p.second);
    }
    return b;
}

bool HasSegment(const DrawnPath& p, Pt a, Pt b)
{
    // Matches a segment in either direction between consecutive points. For a closed path it also
    // tests the closing edge from the last point back to the first.
    for (std::size_t i = 0; i + 1 < p.points.size(); ++i)
        if ((p.points[i] == a && p.points[i + 1] == b) || (p.points[i] == b && p.points[i + 1] == a))
            return true;
    return p.closed && ((p.points.front() == a && p.points.back() == b) || (p.points.front() == b && p.points.back() == a));
}

bool HasCorner(const std::vector<Pt>& pts, Pt c)
{
    // Only an exact vertex counts; a point lying partway along an edge does not.
    return std::find(pts.begin(), pts.end(), c) != pts.end();
}

// The stringer ends: their extents, and what the table says of each.
TEST(TreadLibrary, StringerEndsKeepTheirTopOpenAndTheirExtents)
{
    struct EndCase {
        int index;
        Box box;
        std::vector<Pt> corners;  // corners the table names
    };
    // All five side ends share a top at y = -10 and a right side at x = 51. They differ in how far
    // left they reach (-32 or -6) and how low (26 or 38).
    const EndCase side_ends[] = {
        {23, {-32, -10, 51, 26}, {}},
        {24, {-6, -10, 51, 26}, {}},
        {25, {-6, -10, 51, 26}, Pts({27, 14, 27, 26})},
        {26, {-6, -10, 51, 38}, {}},
        {27, {-32, -10, 51, 38}, {}},
    };
    for (const EndCase& ec : side_ends) {
        SCOPED_TRACE(ec.index);
        const auto read = Read(ACSymbolTreadObject(ec.index).words());
        // Each side end is exactly two paths: the fill first, then the stroke.
        ASSERT_EQ(read.paths.size(), 2u);
        const DrawnPath& fill = read.paths[0];
        EXPECT_TRUE(fill.filled);
        EXPECT_EQ(fill.brush, 13);
        const Box b = Bounds(fill.points);
        EXPECT_EQ(b.x0, ec.box.x0);
        EXPECT_EQ(b.y0, ec.box.y0);
        EXPECT_EQ(b.x1, ec.box.x1);
        EXPECT_EQ(b.y1, ec.box.y1);
        EXPECT_TRUE(HasCorner(fill.points, {4, -10}) && HasCorner(fill.points, {51, -10}));
        for (const Pt& c : ec.corners)
            EXPECT_TRUE(HasCorner(fill.points, c)) << c.first << "," << c.second;
        const DrawnPath& stroke = read.paths[1];
        EXPECT_EQ(stroke.pen, 10);
        EXPECT_FALSE(stroke.closed);
        // An open stroke with as many points as the fill has one segment fewer than the closed
        // outline. This check asserts that the top edge is not among those segments.
        EXPECT_FALSE(HasSegment(stroke, {4, -10}, {51, -10})) << "the top edge stays unstroked";
        EXPECT_EQ(stroke.points.size(), fill.points.size());
    }
    // 24: cut vertical at x = −6; 26: its toe down to y = 38
    EXPECT_TRUE(HasSegment(Read(ACSymbolTreadObject(24).words()).paths[1], {-6, 26}, {-6, 0}));
    EXPECT_TRUE(HasCorner(Read(ACSymbolTreadObject(26).words()).paths[0].points, {3, 38}));

    // The blocks 28 to 30 and the saddled ends 31 to 33 are checked only by the bounds of their
    // first path. Their path count and stroke are left unchecked here.
    const EndCase blocks_and_saddled[] = {
        {28, {-6, 26, 15, 39}, {}}, {29, {-6, 26, 27, 39}, {}}, {30, {-45, 26, 15, 39}, {}},
        {31, {3, -10, 62, 49}, {}}, {32, {3, -10, 62, 26}, {}}, {33, {3, -10, 62, 26}, {}},
    };
    for (const EndCase& ec : blocks_and_saddled) {
        SCOPED_TRACE(ec.index);
        const DrawnPath fill = Read(ACSymbolTreadObject(ec.index).words()).paths[0];
        const Box b = Bounds(fill.points);
        EXPECT_EQ(b.x0, ec.box.x0);
        EXPECT_EQ(b.y0, ec.box.y0);
        EXPECT_EQ(b.x1, ec.box.x1);
        EXPECT_EQ(b.y1, ec.box.y1);
    }
}

TEST(TreadLibrary, FloorPiecesAreHatchedAndOutlinedWithPen1)
{
    // Objects 12 and 15 are the floor pieces the start pictures place under the stair.
    for (const int index : {12, 15}) {
        SCOPED_TRACE(index);
        const auto read = Read(ACSymbolTreadObject(index).words());
        int fills = 0;
        bool face = false;
        for (const DrawnPath& p : read.paths) {
            // Fills carry brush 14 and no pen, and every outline uses pen 1.
            if (p.filled) {
                ++fills;
                EXPECT_EQ(p.brush, 14);
                EXPECT_EQ(p.pen, 0);
            } else {
                EXPECT_EQ(fills, 0) << "the outline comes first";
                EXPECT_EQ(p.pen, 1);
                // A face is an outline whose first two points both lie at x = 23, the right limit
                // that every path of the piece must respect.
                face = face || (p.points[0].first == 23 && p.points[1].first == 23);
            }
            // Every path, whether filled or not, must fit within x 0 to 23 and reach no lower than
            // y = 30. No upper y limit is checked.
            const Box b = Bounds(p.points);
            EXPECT_GE(b.x0, 0);
            EXPECT_LE(b.x1, 23);
            EXPECT_LE(b.y1, 30);
        }
        EXPECT_EQ(fills, 2) << "the build-up layer and the slab";
        EXPECT_EQ(face, index == 12) << "only the slab's end shows its face";
    }
}

// ---------------------------------------------------------------------------------------------
// Construction kinds

TEST(ConstructionKind, TheWorkedExampleOfSaddledStringers)
{
    TreadFixture f;
    const std::size_t before = f.rec.calls.size();
    // The arguments are construction type 2, overlay flag 1, position (0, -10) and scale 2.
    f.sym.DrawConstructionKind(2, 1, 0, -10, 2);
    const auto sent = f.SentSince(before);
    // Exactly six calls are expected: reset (1); a call 6 naming slot 126 with third argument 0;
    // the picture into slot 127; the strokes into slot 126; the display list (8); and the refresh
    // (7).
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].id, 1);
    EXPECT_EQ(sent[1].id, 6);
    EXPECT_EQ(sent[1].Int(0), 126);
    EXPECT_EQ(sent[1].Int(2), 0);
    EXPECT_EQ(sent[2].Int(0), 127);
    // Object 5 is placed three times, at (3,52), (29,26) and (55,0), each step being (26,-26).
    // Object 0 follows at (0,48) and (26,22).
    EXPECT_EQ(RecordingControl::Words(sent[2], 1),
              Placements({5, 3, 52, 5, 29, 26, 5, 55, 0, 0, 0, 48, 0, 26, 22}));
    EXPECT_EQ(sent[3].Int(0), 126);
    const auto strokes = Read(RecordingControl::Words(sent[3], 1));
    ASSERT_EQ(strokes.paths.size(), 4u);
    // Each of the four overlay strokes is a single two-point segment in pen 10.
    const std::vector<Pt> expected[] = {Pts({29, 52, 43, 38}), Pts({36, 40, 51, 55}), Pts({36, 43, 41, 43}),
                                        Pts({46, 53, 51, 53})};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(strokes.paths[k].pen, 10);
        EXPECT_EQ(strokes.paths[k].points, expected[k]);
    }
    EXPECT_EQ(sent[4].id, 8);
    // The second word follows the scale, 2 here and 1 in the scale-1 lists below. Slots 127 and
    // 126 are then both placed at the position passed in, (0, -10).
    EXPECT_EQ(RecordingControl::Words(sent[4], 0),
              (Words{16, 2, 1, 576, 127, 0, -10, 576, 126, 0, -10, 16, 1, 1}));
    EXPECT_EQ(sent[5].id, 7);
}

TEST(ConstructionKind, EachTypeHisPiecesAndOverlay)
{
    struct KindCase {
        int type;
        Words picture;
        // A display of 10 words is the 3-word header, one 4-word placement of slot 127 and the
        // 3-word trailer; 14 words adds a placement of slot 126.
        std::size_t display;  // words of the display list with the overlay flag
        std::size_t overlay_paths;
    };
    // Type 4's picture begins with its own drawn words, ahead of its two placements of object 0.
    // Type 2 is left to the worked example above.
    const KindCase cases[] = {
        {0, Placements({2, 3, 52, 1, 3, 52, 2, 29, 26, 1, 29, 26, 2, 55, 0, 0, 0, 48, 0, 26, 22}), 10, 0},
        {1, Placements({4, 3, 52, 3, 3, 52, 4, 29, 26, 3, 29, 26, 4, 55, 0, 0, 5, 54, 0, 31, 28}), 14, 8},
        {3, Placements({6, 0, 0, 0, 6, 48, 0, 32, 22}), 14, 0},
        {4, Join({{256, 12, 640, 652, 26, 0, 660, 26, 78, 642, 649}, Placements({0, 0, 48, 0, 26, 22})}), 10, 0},
    };
    for (const KindCase& kc : cases) {
        SCOPED_TRACE(kc.type);
        TreadFixture f;
        f.sym.DrawConstructionKind(kc.type, 1, 0, -10, 1);
        EXPECT_EQ(f.rec.objects.at(127), kc.picture);
        EXPECT_EQ(f.rec.display.size(), kc.display);
        EXPECT_EQ(Read(f.rec.objects.at(126)).paths.size(), kc.overlay_paths);
        // without the flag the slot stays empty
        f.sym.DrawConstructionKind(kc.type, 0, 0, -10, 1);
        EXPECT_TRUE(f.rec.objects.at(126).empty());
        EXPECT_EQ(f.rec.display.size(), kc.display);
    }
    // the side stringer's eight strokes are plain moves and lines
    TreadFixture f;
    f.sym.DrawConstructionKind(3, 1, 0, -10, 2);
    const Words& strokes = f.rec.objects.at(126);
    // 50 words in all: a two-word pen selection, then eight strokes of six words each. Each stroke
    // is a three-word move followed by a three-word line, the first running from (35,52) to
    // (49,38) and the last from (23,29) to (28,29).
    ASSERT_EQ(strokes.size(), 2u + 8u * 6u) << "the pen, then eight moves and lines";
    EXPECT_EQ(Words(strokes.begin(), strokes.begin() + 8), (Words{256, 10, 652, 35, 52, 660, 49, 38}));
    EXPECT_EQ(Words(strokes.end() - 6, strokes.end()), (Words{652, 23, 29, 660, 28, 29}));
}

TEST(ConstructionKind, SendsNothingWithoutScaleOrBinding)
{
    TreadFixture f;
    std::size_t before = f.rec.calls.size();
    // A scale of 0 makes the call return before even the reset is sent.
    f.sym.DrawConstructionKind(2, 1, 0, -10, 0);
    EXPECT_EQ(f.rec.calls.size(), before) << "scale 0";

    ACSymbol unbound;
    // None of these draws may touch a control, because the unbound symbol has none.
    unbound.DrawConstructionKind(2, 1, 0, -10, 2);
    unbound.DrawBottomTread(31, 1, 2);
    unbound.DrawTopTread(301, 1, 2, 0);
    unbound.DrawLandingStep(3, 0);

    RecordingControl layout_rec;
    CPlotbadge layout_ctrl(&layout_rec);
    ACSymbol layout;
    // A symbol set up with the layout set must ignore both the construction and landing-step
    // drawings.
    layout.InitLayoutSymbol(&layout_ctrl);
    before = layout_rec.calls.size();
    layout.DrawConstructionKind(2, 1, 0, -10, 2);
    layout.DrawLandingStep(3, 0);
    EXPECT_EQ(layout_rec.calls.size(), before) << "the layout set";

    // the profile set's symbol draws them too
    RecordingControl prec;
    CPlotbadge pctrl(&prec);
    ACSymbol profile;
    profile.InitProfileSymbol(&pctrl);
    profile.DrawConstructionKind(0, 0, 0, -10, 1);
    // The profile-set symbol places only slot 127, at (0, -10), at scale 1, and adds no overlay
    // placement.
    EXPECT_EQ(prec.display, (Words{16, 1, 1, 576, 127, 0, -10, 16, 1, 1}));
}

// ---------------------------------------------------------------------------------------------
// Start, exit and landing-step pictures

// A dimension line as the picture shows it: horizontal at y from x1 to x2, or vertical at x.
struct DimAt {
    bool vertical;
    int line, from, to;
};

void ExpectDimension(const Words& words, const DimAt& d)
{
    // Every dimension picture is exactly 51 words and five paths. The third path is the dimension
    // line itself.
    ASSERT_EQ(words.size(), 51u);
    const auto read = Read(words);
    ASSERT_EQ(read.paths.size(), 5u);
    const DrawnPath& line = read.paths[2];
    if (d.vertical) {
        EXPECT_EQ(line.points[0].first, d.line);
        EXPECT_EQ(line.points[1].first, d.line);
        // Vertical lines shrink by 2 at each end. {true, 38, 48, 30} expects a line at x = 38 from
        // y = 50 up to y = 28; top5 {true, 2, 7, 2} expects y = 9 to y = 0.
        EXPECT_EQ(line.points[0].second, d.from + 2) << "from the lower point";
        EXPECT_EQ(line.points[1].second, d.to - 2);
    } else {
        EXPECT_EQ(line.points[0].second, d.line);
        EXPECT_EQ(line.points[1].second, d.line);
        // Horizontal lines extend 2 past each end, so beam_foot {false, 20, 3, 23} expects a line
        // at y = 20 from x = 1 to x = 25.
        EXPECT_EQ(line.points[0].first, d.from - 2);
        EXPECT_EQ(line.points[1].first, d.to + 2);
    }
}

struct VariantCase {
    // slots counts the overlay placements beyond the picture. dims gives the expected dimension
    // for slot 126, then 125, one per entry.
    int variant;
    Words picture;
    int slots;
    std::vector<DimAt> dims;
};

void CheckVariant(ACSymbol& sym, RecordingControl& rec, const VariantCase& vc,
                  const std::function<void(int variant, int flags)>& draw)
{
    SCOPED_TRACE(vc.variant);
    // The variant is always drawn with the overlay flag set. Each slot adds one 4-word placement
    // to the base 10 words.
    draw(vc.variant, 1);
    EXPECT_EQ(rec.objects.at(127), vc.picture);
    EXPECT_EQ(rec.display.size(), 10u + 4u * static_cast<std::size_t>(vc.slots));
    for (std::size_t k = 0; k < vc.dims.size(); ++k)
        ExpectDimension(rec.objects.at(126 - static_cast<int>(k)), vc.dims[k]);
    // Variants with a slot but no dimension, such as exit 101 and landing 1, must still leave slot
    // 126 empty.
    if (vc.slots > 0 && vc.dims.empty()) {
        EXPECT_TRUE(rec.objects.at(126).empty()) << "an empty overlay slot";
    }
    (void)sym;
}

const Words kSlabEnd30 = Placements({12, 0, 30});
// Three floor pieces 23 apart along y = 30, matching the 23-wide floor piece checked above.
const Words kFloor30 = Placements({15, 0, 30, 15, 23, 30, 15, 46, 30});
const Words kSlabEnd33 = Placements({12, 0, 33});
const Words kFloor33 = Placements({15, 0, 33, 15, 23, 33, 15, 46, 33});
// The floor piece at x = -11 ends at 12, exactly where the slab end is placed.
const Words kBeforeSlab = Placements({15, -11, 33, 12, 12, 33});

TEST(BottomTread, EveryVariantPlacesItsPiecesOnItsFloor)
{
    const DimAt beam_foot{false, 20, 3, 23};
    const DimAt stringer_miter{false, 25, 23, 56};
    const DimAt side_cut{false, 18, 26, 32};
    const VariantCase cases[] = {
        {1, Join({kSlabEnd30, Placements({11, 23, 8, 1, 23, 8, 2, 49, -18, 0, 20, 4})}), 1, {{true, 38, 48, 30}}},
        {2, Join({kSlabEnd30, Placements({13, 23, 8, 14, 3, 38, 1, 23, 8, 2, 49, -18, 0, 20, 4})}), 1, {beam_foot}},
        {3, Join({kFloor30, Placements({9, 23, 8, 1, 23, 8, 2, 49, -18, 0, 20, 4})}), 0, {}},
        {4, Join({kFloor30, Placements({10, 23, 8, 1, 23, 8, 2, 49, -18, 0, 20, 4})}), 0, {}},
        {5, Join({kFloor30, Placements({13, 23, 8, 14, 3, 38, 1, 23, 8, 2, 49, -18, 0, 20, 4})}), 1, {beam_foot}},
        {11, Join({kSlabEnd30, Placements({18, 23, 2, 21, 23, 2, 4, 44, -24, 0, 20, 4})}), 1, {{true, 41, 48, 30}}},
        {12, Join({kSlabEnd30, Placements({19, 23, 2, 20, 3, 35, 21, 23, 2, 4, 44, -24, 0, 20, 4})}), 1, {beam_foot}},
        {13, Join({kFloor30, Placements({16, 18, 2, 3, 18, 2, 4, 44, -24, 0, 20, 4})}), 0, {}},
        {14, Join({kFloor30, Placements({17, 18, 2, 3, 18, 2, 4, 44, -24, 0, 20, 4})}), 0, {}},
        {15, Join({kFloor30, Placements({19, 18, 2, 22, 3, 35, 3, 18, 2, 4, 44, -24, 0, 20, 4})}), 1,
         {{false, 20, 3, 18}}},
        {21, Join({kSlabEnd33, Placements({31, 20, 7, 0, 20, 7})}), 0, {}},
        {22, Join({kFloor33, Placements({32, 20, 7, 0, 20, 7})}), 0, {}},
        {23, Join({kFloor33, Placements({33, 20, 7, 0, 20, 7})}), 1, {stringer_miter}},
        {24, Join({kFloor33, Placements({32, 20, 7, 34, 20, 7, 0, 20, 7})}), 0, {}},
        {25, Join({kFloor33, Placements({33, 20, 7, 35, 20, 7, 0, 20, 7})}), 1, {stringer_miter}},
        {31, Join({kBeforeSlab, Placements({26, 32, 7, 0, 32, 7})}), 1, {side_cut}},
        {32, Join({kBeforeSlab, Placements({27, 32, 7, 0, 32, 7})}), 0, {}},
        {33, Join({kFloor33, Placements({24, 32, 7, 0, 32, 7})}), 1, {side_cut}},
        {34, Join({kFloor33, Placements({25, 32, 7, 0, 32, 7})}), 2, {side_cut, {false, -9, 26, 59}}},
        {35, Join({kFloor33, Placements({23, 32, 7, 0, 32, 7})}), 0, {}},
        {36, Join({kFloor33, Placements({24, 32, 7, 28, 32, 7, 0, 32, 7})}), 1, {side_cut}},
        {37, Join({kFloor33, Placements({25, 32, 7, 29, 32, 7, 0, 32, 7})}), 2, {side_cut, {false, -12, 26, 59}}},
        {38, Join({kFloor33, Placements({23, 32, 7, 30, 32, 7, 0, 32, 7})}), 0, {}},
    };
    // One fixture serves every variant, so the exact sizes and contents hold only if each draw
    // replaces the picture, the slots and the display list rather than adding to them.
    TreadFixture f;
    for (const VariantCase& vc : cases)
        CheckVariant(f.sym, f.rec, vc, [&](int v, int flags) { f.sym.DrawBottomTread(v, flags, 2); });
    // the second dimension of 34 rises from y = 30
    f.sym.DrawBottomTread(34, 1, 2);
    const auto ext = Read(f.rec.objects.at(125)).paths[0];
    EXPECT_EQ(ext.points[0], Pt(26, 30));
    // the 64-pixel option pictures: scale 1 without overlays
    f.sym.DrawBottomTread(34, 0, 1);
    EXPECT_EQ(f.rec.display, (Words{16, 1, 1, 576, 127, 0, 0, 576, 126, 0, 0, 576, 125, 0, 0, 16, 1, 1}));
    EXPECT_TRUE(f.rec.objects.at(125).empty());
    EXPECT_TRUE(f.rec.objects.at(126).empty());
}

TEST(TopTread, EveryVariantPlacesTheStairAgainstTheSlab)
{
    // one rise below the slab (tens 0) the stair lies 26 lower than flush (tens 1)
    auto stair = [](int low, std::initializer_list<int> parts) {
        // Object 7 stays at (46,7) whatever the height. Objects 37 and 0 move down by low, so
        // stair(26, ...) puts 37 at (20,33) and 0 at (-6,59).
        return Join({Placements(parts), Placements({7, 46, 7, 37, 20, 7 + low, 0, -6, 33 + low})});
    };
    // top5_low expects a vertical line at x = 2 from y = 35 up to y = 26; top5 expects one from y
    // = 9 up to y = 0.
    const DimAt top5_low{true, 2, 33, 28}, top5{true, 2, 7, 2};
    // Exits 401 to 412 have no stair parts of their own, only the slab group written out for low
    // 26 or low 0.
    const VariantCase cases[] = {
        {1, stair(26, {39, 23, 37, 2, 23, 37, 1, -3, 63, 2, -3, 63}), 0, {}},
        {11, stair(0, {39, 23, 11, 2, 23, 11, 1, -3, 37, 2, -3, 37}), 0, {}},
        {12, stair(0, {40, 23, 11, 2, 23, 11, 1, -3, 37, 2, -3, 37}), 1, {{false, 1, 46, 56}}},
        {101, stair(26, {41, 17, 31, 4, 17, 31, 3, -9, 57}), 1, {}},
        {111, stair(0, {41, 17, 5, 4, 17, 5, 3, -9, 31}), 1, {}},
        {201, stair(26, {42, 20, 33}), 0, {}},
        {211, stair(0, {42, 20, 7}), 0, {}},
        {301, stair(26, {36, 20, 33}), 1, {top5_low}},
        {302, stair(26, {38, 20, 33}), 1, {top5_low}},
        {311, stair(0, {36, 20, 7}), 1, {top5}},
        {312, stair(0, {38, 20, 7}), 1, {top5}},
        {401, Placements({7, 46, 7, 37, 20, 33, 0, -6, 59}), 1, {top5_low}},
        {402, Placements({7, 46, 7, 37, 20, 33, 0, -6, 59}), 1, {top5_low}},
        {411, Placements({7, 46, 7, 37, 20, 7, 0, -6, 33}), 1, {top5}},
        {412, Placements({7, 46, 7, 37, 20, 7, 0, -6, 33}), 1, {top5}},
    };
    TreadFixture f;
    for (const VariantCase& vc : cases)
        CheckVariant(f.sym, f.rec, vc, [&](int v, int flags) { f.sym.DrawTopTread(v, flags, 2, 0); });

    // variants 1 and 11 differ only by 26 in y of the stair's parts; the slab stays
    f.sym.DrawTopTread(1, 0, 1, 10);
    const Words low = f.rec.objects.at(127);
    EXPECT_EQ(f.rec.display, (Words{16, 1, 1, 576, 127, 10, 0, 16, 1, 1}));
    f.sym.DrawTopTread(11, 0, 1, 10);
    const Words flush = f.rec.objects.at(127);
    ASSERT_EQ(low.size(), flush.size());
    // The step of 4 walks the placements: i+1 is the object, i+2 is dx and i+3 is dy. This only
    // works because both pictures consist of placements alone. For example, part 1 sits at y = 63
    // in exit 1 and at y = 37 in exit 11.
    for (std::size_t i = 0; i < low.size(); i += 4) {
        EXPECT_EQ(low[i + 2], flush[i + 2]) << "x of object " << low[i + 1];
        EXPECT_EQ(low[i + 3] - flush[i + 3], low[i + 1] == 7 ? 0 : 26) << "y of object " << low[i + 1];
    }
}

TEST(LandingStep, EveryVariantAtScale2WithItsDimension)
{
    const VariantCase cases[] = {
        {1, Placements({36, 20, 10, 37, 20, 5}), 1, {}},
        {2, Placements({36, 20, 15, 37, 20, 6}), 1, {}},
        {3, Placements({36, 20, 7, 7, 46, 7, 37, 20, 7, 0, -6, 33}), 1, {{true, 2, 7, 2}}},
        {4, Placements({36, 20, 7, 7, 46, 7, 37, 20, 7, 0, -6, 33}), 1, {{true, 2, 7, 2}}},
        {5, Placements({36, 20, 7, 7, 46, 7, 37, 20, 7, 0, -6, 33}), 1, {{true, 2, 7, 2}}},
        {6, Placements({38, 20, 7}), 1, {{true, 2, 31, 2}}},
    };
    TreadFixture f;
    for (const VariantCase& vc : cases)
        CheckVariant(f.sym, f.rec, vc, [&](int v, int) { f.sym.DrawLandingStep(v, 0); });
    f.sym.DrawLandingStep(4, 110);
    // With no scale argument, the landing step still writes scale 2 into the header. Both slots
    // are placed at the x offset of 110.
    EXPECT_EQ(f.rec.display, (Words{16, 2, 1, 576, 127, 110, 0, 576, 126, 110, 0, 16, 1, 1}));
}

// Variants a picture does not know leave the control reset and refreshed, empty.
TEST(TreadPictures, UnknownVariantsLeaveTheControlEmptyButRefreshed)
{
    struct Unknown {
        const char* name;
        std::function<void(ACSymbol&)> draw;
    };
    const Unknown cases[] = {
        {"construction kind 5", [](ACSymbol& s) { s.DrawConstructionKind(5, 1, 0, -10, 2); }},
        {"start 6", [](ACSymbol& s) { s.DrawBottomTread(6, 1, 2); }},
        {"start 39", [](ACSymbol& s) { s.DrawBottomTread(39, 1, 2); }},
        {"exit 102", [](ACSymbol& s) { s.DrawTopTread(102, 1, 2, 0); }},
        {"exit 2", [](ACSymbol& s) { s.DrawTopTread(2, 1, 2, 0); }},
        {"exit 321", [](ACSymbol& s) { s.DrawTopTread(321, 1, 2, 0); }},
        {"landing 7", [](ACSymbol& s) { s.DrawLandingStep(7, 0); }},
    };
    for (const Unknown& u : cases) {
        SCOPED_TRACE(u.name);
        TreadFixture f;
        // A known start is drawn first so that the slots and display list are not already empty,
        // which makes the emptiness check below meaningful.
        f.sym.DrawBottomTread(31, 1, 2);
        const std::size_t before = f.rec.calls.size();
        u.draw(f.sym);
        const auto sent = f.SentSince(before);
        // Only the reset (1) and the refresh (7) may be sent, and the display list must end up
        // empty.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].id, 1);
        EXPECT_EQ(sent[1].id, 7);
        EXPECT_TRUE(f.rec.display.empty());
    }
    // scale 0 sends nothing at all
    TreadFixture f;
    const std::size_t before = f.rec.calls.size();
    // Scale 0 sends nothing for both the start and the exit pictures, not even the reset.
    f.sym.DrawBottomTread(31, 1, 0);
    f.sym.DrawTopTread(301, 1, 0, 0);
    EXPECT_EQ(f.rec.calls.size(), before);
}

}  // namespace
