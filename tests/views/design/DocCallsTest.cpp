// The design view's calls in the program: which command a click on the plan of a stair with
// winding steps runs, and the marks and moves the calls make on the models.

#include "tests/views/design/DesignFixture.h"
#include "views/design/KCDocDesignCalls.h"

namespace {

using designtest::DesignView;

TEST(StairPlanEdit, EachHitRunsTheCommandOfWhatItNames)
{
    // Each case maps a hit code and a selection word to the expected edit; for example, hit (2, 7,
    // 0) selects the flight limits with index 1, (2, 7, 3) with index 0, and (2, 7, 1) gives no
    // edit.
    struct {
        int hit, sub;
        KCPlanEdit edit;
        int code, index, side;
    } cases[] = {
        {KCMakeHitCode(2, 1, 0), 0, KCPlanEdit::Measure, 1, 0, 0},
        {KCMakeHitCode(2, 1, 2), 0, KCPlanEdit::Measure, 3, 0, 0},
        {KCMakeHitCode(2, 2, 1), 0, KCPlanEdit::Measure, 8, 0, 0},
        {KCMakeHitCode(2, 3, 1), 0, KCPlanEdit::Measure, 21, 0, 0},
        {KCMakeHitCode(2, 4, 2), 0, KCPlanEdit::Measure, 12, 0, 0},
        {KCMakeHitCode(2, 5, 0), 0, KCPlanEdit::Measure, 13, 0, 0},
        {KCMakeHitCode(2, 6, 4), 0, KCPlanEdit::Measure, 45, 4, 0},
        {KCMakeHitCode(2, 19, 1), 0, KCPlanEdit::Measure, 46, 1, 0},
        {KCMakeHitCode(2, 7, 0), 0, KCPlanEdit::FlightLimits, 0, 1, 0},
        {KCMakeHitCode(2, 7, 3), 0, KCPlanEdit::FlightLimits, 0, 0, 0},
        {KCMakeHitCode(2, 7, 1), 0, KCPlanEdit::NoEdit, 0, 0, 0},
        {KCMakeHitCode(2, 8), 0, KCPlanEdit::WalkingLineDistance, 0, 0, 0},
        {KCMakeHitCode(2, 9), 0, KCPlanEdit::Measure, 43, 0, 0},
        {KCMakeHitCode(2, 10), 0, KCPlanEdit::Measure, 44, 0, 0},
        {KCMakeHitCode(2, 11), 0, KCPlanEdit::Measure, 41, 0, 0},
        {KCMakeHitCode(2, 12), 0, KCPlanEdit::LastStep, 0, 0, 0},
        {KCMakeHitCode(4, 3), 0x80A, KCPlanEdit::CycleStringerEnd, 0, 3, 0},
        {KCMakeHitCode(4, 3), 0x809, KCPlanEdit::MoveStringer, 0, 3, 0},
        {KCMakeHitCode(4, 3), 0, KCPlanEdit::NoEdit, 0, 0, 0},
        {KCMakeHitCode(1, 5), 0x80B, KCPlanEdit::RotateNosing, 0, 5, 0},
        {KCMakeHitCode(1, 5), 0, KCPlanEdit::NoEdit, 0, 0, 0},
        {KCMakeHitCode(5, 4, 2), 0, KCPlanEdit::StepMeasure, 4, 2, 0},
        {KCMakeHitCode(6, 4, 0x85), 0, KCPlanEdit::StepMeasure, 4, 0x85, 1},
        {-1, 0, KCPlanEdit::NoEdit, 0, 0, 0},
        {KCMakeHitCode(3, 0), 0, KCPlanEdit::NoEdit, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const KCPlanEditCall e = KCStairPlanEditOf(c.hit, c.sub);
        EXPECT_EQ(e.edit, c.edit) << c.hit;
        // For NoEdit cases only the edit is checked; their code, index and side entries are never
        // compared.
        if (e.edit == KCPlanEdit::NoEdit)
            continue;
        EXPECT_EQ(e.code, c.code) << c.hit;
        EXPECT_EQ(e.index, c.index) << c.hit;
        EXPECT_EQ(e.side, c.side) << c.hit;
    }
}

// Marks 0 and 1 are set beforehand so the test can see SelectBeam reset them to -1 while it stores
// beam 3 in mark 2.
TEST(DocCalls, SelectingABeamClearsTheOtherMarks)
{
    DesignView v;
    KCDocDesignCalls calls(v.m_doc.m_shell);
    int* marks = v.Stair().m_shapes.m_selected;
    marks[0] = 0;
    marks[1] = 4;
    calls.SelectBeam(1000, 3);
    EXPECT_EQ(marks[0], -1);
    EXPECT_EQ(marks[1], -1);
    EXPECT_EQ(marks[2], 3);
}

// A flight of -1 makes both moves return 0, and the station of the selected post is unchanged
// afterwards.
TEST(DocCalls, MovesWithoutAFlightMoveNothing)
{
    DesignView v;
    KCDocDesignCalls calls(v.m_doc.m_shell);
    ASSERT_GT(v.Stair().m_banister.m_side_parts[0].m_nposts, 1);
    v.Stair().m_banister.SelectPost(0, 1, 1);
    const double before = v.Stair().m_banister.m_side_parts[0].m_posts[1].m_station;
    EXPECT_EQ(calls.MovePostTo(1000, KCRailingSide::Inner, -1, before + 50), 0);
    EXPECT_EQ(calls.MoveControlPointTo(KCRailingSide::Inner, -1, 100), 0);
    EXPECT_DOUBLE_EQ(v.Stair().m_banister.m_side_parts[0].m_posts[1].m_station, before);
}

// The device size is set directly with no paint, so no regions exist and a click in the railing
// view records no call at all.
TEST(DocCalls, ARailingClickWithoutFlightsIsIgnored)
{
    DesignView v;
    v.Show(512, 0x801);
    v.m_view.m_gdi.m_device_w = 1280;
    v.m_view.m_gdi.m_device_h = 800;
    v.m_view.OnLButtonUp(v.At(500, 100));
    EXPECT_TRUE(v.m_calls.Take().empty());
}

TEST(DocCalls, AHoveredMeasureIsRedAndShowsItsLabel)
{
    DesignView v;
    v.Show(257);
    v.Paint();
    // On the plan of view 257, hit (2, 2, 0) is the region of the flight-width measure, and its
    // text is checked first.
    const int code = KCMakeHitCode(2, 2, 0);
    const BCGDIHitRegion* r = v.Region(code);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(KCToUtf8(r->text), "Laufbreite (Stufen)");
    // The mouse is moved to the pixel of the centre of the region's model bounding box, which
    // makes that region the hovered one.
    v.m_view.OnMouseMove({v.Px((r->min_x + r->max_x) / 2), v.Py((r->min_y + r->max_y) / 2)});
    EXPECT_EQ(v.m_view.m_gdi.m_hover_id, code);
    v.Paint();
    // After the second paint, at least one hint with this code must be drawn in KC_RED.
    bool red = false;
    for (const ICHintRecord& h : v.m_view.m_stair.m_hints)
        red |= h.code == code && h.colour == KC_RED;
    EXPECT_TRUE(red);
}

}  // namespace
