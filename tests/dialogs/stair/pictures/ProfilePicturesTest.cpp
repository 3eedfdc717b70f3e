// The section pictures: the profile picker, the outlines of the section kinds and the
// dimensioned grating-step sketch.

#include "dialogs/stair/pictures/ProfilePictures.h"

#include "control/CPlotbadgeCtrl.h"
#include "control/PBDRecordingDevice.h"
#include "dialogs/stair/pictures/ACSymbol.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/dialogs/stair/pictures/ListReader.h"
#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using pictest::Pt;
using pictest::Pts;
using pictest::Read;
using pictest::RecordedCall;
using pictest::RecordingControl;
using Words = std::vector<std::int16_t>;

Words WordsOf(const PbdCommandList& l)
{
    return {l.words().begin(), l.words().end()};
}

ProfileRecord Record(int kind, std::u16string_view size, std::u16string_view material)
{
    ProfileRecord r;
    r.m_kind = kind;
    SetProfileText(r.m_size, size);
    SetProfileText(r.m_material_name, material);
    return r;
}

TEST(ProfilePicker, TheWorkedExampleOfARectangularHollowSection)
{
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    DrawProfilePicker(&ctrl, Record(1, u"60x40x4", u"S235JR"));
    ASSERT_EQ(rec.calls.size(), 7u);
    EXPECT_EQ(rec.calls[0].id, 1);
    for (int k : {1, 2}) {
        const RecordedCall& t = rec.calls[static_cast<std::size_t>(k)];
        EXPECT_EQ(t.id, 5);
        EXPECT_EQ(t.Int(0), k);
        EXPECT_EQ(t.args[1].text, k == 1 ? u"60x40x4" : u"S235JR");
        EXPECT_EQ(t.Int(2), 1) << "size code";
        EXPECT_EQ(t.Int(3), 22) << "colour";
    }
    const RecordedCall& object = rec.calls[3];
    EXPECT_EQ(object.id, 6);
    EXPECT_EQ(object.Int(0), 10);
    const Words shape = RecordingControl::Words(object, 1);
    EXPECT_EQ(Words(shape.begin(), shape.begin() + 7), (Words{256, 10, 320, 13, 16, 3, 2}));
    EXPECT_EQ(shape, WordsOf(GetProfileShape(1, 3, 2)));
    EXPECT_EQ(rec.calls[4].id, 8);
    EXPECT_EQ(rec.display, (Words{16, 1, 2, 576, 10, 10, 18, 32, 0, 0, 16, 1, 1, 512, 1, 35, 12, 512, 2, 35, 30}));
    EXPECT_EQ(rec.calls[5].id, 7);
    const RecordedCall& region = rec.calls[6];
    EXPECT_EQ(region.id, 10);
    EXPECT_EQ(region.Int(0), 0);
    EXPECT_EQ(RecordingControl::Words(region, 1), (Words{0, 0, 109, 53}));
    EXPECT_EQ(region.Int(2), 2);
    EXPECT_EQ(region.Int(3), 0);

    // no section: the texts and an object of the header alone
    RecordingControl none;
    CPlotbadge nctrl(&none);
    DrawProfilePicker(&nctrl, Record(0, u"", u"S235JR"));
    EXPECT_EQ(none.objects.at(10), (Words{256, 10, 320, 13, 16, 3, 2}));
    EXPECT_EQ(none.calls[2].args[1].text, u"S235JR");
    DrawProfilePicker(nullptr, Record(1, u"x", u"y"));  // no control: nothing
}

TEST(ProfileShape, HeaderAndTheOutlinesTheKindsGive)
{
    struct ShapeCase {
        int kind;
        std::vector<Pt> outline;  // the first figure of the filled path; empty: not checked
    };
    const ShapeCase cases[] = {
        {3, Pts({0, 0, 5, 0, 5, 23, 0, 23})},
        {4, Pts({0, 0, 11, 0, 11, 2, 10, 3, 5, 3, 3, 5, 3, 18, 5, 20, 10, 20, 11, 21, 11, 23, 0, 23})},
        {14, Pts({0, 0, 11, 0, 11, 7, 9, 7, 9, 2, 2, 2, 2, 21, 9, 21, 9, 16, 11, 16, 11, 23, 0, 23})},
    };
    for (const ShapeCase& sc : cases) {
        SCOPED_TRACE(sc.kind);
        const Words w = WordsOf(GetProfileShape(sc.kind, 2, 1));
        EXPECT_EQ(Words(w.begin(), w.begin() + 7), (Words{256, 10, 320, 13, 16, 2, 1}));
        const auto read = Read(w);
        ASSERT_EQ(read.paths.size(), 2u);
        EXPECT_TRUE(read.paths[0].filled);
        EXPECT_EQ(read.paths[0].brush, 13);
        EXPECT_EQ(read.paths[0].points, sc.outline);
        EXPECT_FALSE(read.paths[1].filled);
        EXPECT_EQ(read.paths[1].pen, 10);
        EXPECT_EQ(read.paths[1].points, sc.outline);
    }
    // every kind with an outline stays within its box; others are the header alone
    for (int kind = 0; kind <= 70; ++kind) {
        const Words w = WordsOf(GetProfileShape(kind, 3, 2));
        const bool drawn = (kind >= 1 && kind <= 14) || (kind >= 51 && kind <= 53) || kind == 56 || kind == 57 ||
                           kind == 61 || kind == 62;
        EXPECT_EQ(w.size() > 7, drawn) << kind;
        if (kind >= 1 && kind <= 14)
            for (const auto& p : Read(w).paths)
                for (const Pt& q : p.points) {
                    EXPECT_GE(q.first, 0) << kind;
                    EXPECT_LE(q.first, 23) << kind;
                    EXPECT_GE(q.second, 0) << kind;
                    EXPECT_LE(q.second, 23) << kind;
                }
    }
}

// The control draws the outlines: a tube as a ring (filled between its radii), a round bar as a
// disc, a sheet broken off above and below.
TEST(ProfileShape, TheControlDrawsTubeBarAndSheet)
{
    struct DrawCase {
        int kind;
        std::size_t ellipses, fills, lines;
    };
    for (const DrawCase dc : {DrawCase{5, 4, 1, 0}, DrawCase{7, 1, 0, 0}, DrawCase{10, 0, 1, 4}}) {
        SCOPED_TRACE(dc.kind);
        KCPtr<CPlotbadgeCtrl> control(new CPlotbadgeCtrl());
        CPlotbadge ctrl(control.get());
        ACSymbol sym;
        sym.InitProfileSymbol(&ctrl);
        DrawProfilePicker(&ctrl, Record(dc.kind, u"48.3x3.2", u"S235JR"));
        PBDRecordingDevice dev;
        control->OnDraw(dev, KCRect{0, 0, 126, 59});
        EXPECT_EQ(dev.Only("Ellipse").size(), dc.ellipses);
        EXPECT_EQ(dev.Only("FillPath").size(), dc.fills);
        EXPECT_EQ(dev.Only("TextOut").size(), 2u);
        if (dc.kind == 10) {
            EXPECT_EQ(dev.Only("StrokePath").size(), 1u + dc.lines) << "the rectangle and four strokes";
        }
    }
}

TEST(ProfileSketch, SixHundredNinetyTwoWordsWithItsDimensionLinesDrawn)
{
    const Words first = WordsOf(GetDimensionedProfileSketch());
    ASSERT_EQ(first.size(), 692u);
    EXPECT_EQ(WordsOf(GetDimensionedProfileSketch()), first) << "the same at every call";
    EXPECT_EQ(Words(first.begin(), first.begin() + 4), (Words{256, 9, 320, 13}));
    EXPECT_EQ(first.back(), 0);

    const auto table = ProfileSketchTable();
    ASSERT_EQ(table.size(), 331u);
    EXPECT_EQ(table.back(), 0);
    EXPECT_TRUE(std::equal(table.begin(), table.end() - 1, first.begin() + 4)) << "the table follows the header";

    // read as the control reads it: the table's end word no longer stops the list, so the
    // seven dimension lines (pen 17, text slots 0 to 6) come after the step's texts 8 to 10
    const auto read = Read(first);
    std::vector<int> slots;
    for (const auto& t : read.texts)
        slots.push_back(t.slot);
    EXPECT_EQ(slots, (std::vector<int>{8, 9, 10, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(read.texts[0].x, 131);
    EXPECT_EQ(read.texts[0].y, 19);
    EXPECT_EQ(read.texts[1].x, -9);
    EXPECT_EQ(read.texts[2].x, -19);
    // the side plate: filled, stroked with the pen in force (9), then with pen 10
    ASSERT_GE(read.paths.size(), 3u);
    EXPECT_TRUE(read.paths[0].filled);
    EXPECT_EQ(read.paths[0].brush, 13);
    EXPECT_EQ(Pts({0, 18, 120, 18, 120, 38, 105, 53, 0, 53}),
              std::vector<Pt>(read.paths[0].points.begin(), read.paths[0].points.begin() + 5));
    EXPECT_EQ(read.paths[0].points.size(), 5u + 16u + 6u) << "outline, hole, slot";
    EXPECT_EQ(read.paths[1].pen, 9);
    EXPECT_EQ(read.paths[2].pen, 10);
    // the dimension line of b lies 8 above the plate's top edge, from −2 to 122
    int dims = 0;
    for (const auto& p : read.paths)
        if (p.pen == 17)
            ++dims;
    EXPECT_EQ(dims, 7 * 5);

    // the control stores it as object 20 of the profile set and draws every dimension line
    KCPtr<CPlotbadgeCtrl> control(new CPlotbadgeCtrl());
    CPlotbadge ctrl(control.get());
    ACSymbol sym;
    sym.InitProfileSymbol(&ctrl);
    const std::int16_t list[] = {576, 20, 10, 10};
    ctrl.PBDAdd(list, 4);
    PBDRecordingDevice dev;
    control->OnDraw(dev, KCRect{0, 0, 300, 120});
    // plate twice stroked, grating outline, and five lines of each dimension; six bars
    EXPECT_EQ(dev.Only("StrokePath").size(), 2u + 1u + 35u);
    EXPECT_EQ(dev.Only("Rectangle").size(), 6u);

    RecordingControl rec;
    CPlotbadge rctrl(&rec);
    sym.InitProfileSymbol(&rctrl);
    EXPECT_EQ(rec.objects.at(20), first);
}

}  // namespace
