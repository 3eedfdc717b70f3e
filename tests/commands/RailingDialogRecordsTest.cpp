// The records of the posts, mounting, control line and point, railing sides, corner posts,
// spiral layout, connections and stairwell dialogs: the openers' fill and write-back over the
// straight railing of the stand-in stair and over a spiral railing.
#include "commands/DlgBanConnectRecord.h"
#include "commands/DlgBanControlsRecord.h"
#include "commands/DlgBanCornerPostsRecord.h"
#include "commands/DlgBanCtrlHRecord.h"
#include "commands/DlgBanInnerConnectRecord.h"
#include "commands/DlgBanMountRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "commands/DlgBanSideParts2Record.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "commands/DlgSpiralBanDescrRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/railing/ACSpiralBanister.h"
#include "tests/model/railing/FakeStair.h"

namespace {

// A railing placed on the stand-in stair with `flights` flights.
struct Railing {
    explicit Railing(int flights)
    {
        stair.nflights = flights;
        stair.Place(ban, 0);
    }
    FakeStair stair;
    ACBanister ban;
};

// ---------------------------------------------------------------------------------------------
// Posts

TEST(DlgBanPostsRecord, DistancesOfASidePart)
{
    Railing r(1);
    // Part 3 is the outer side's first flight. The tests index parts as three inner flights, 0 to
    // 2, then three outer flights, 3 to 5.
    ACBanisterSidePart& sp = r.ban.m_side_parts[3];
    sp.m_dstep_raster = 45.0;
    sp.m_post_strat = 0;
    sp.m_use_raster = 1;
    sp.m_post_step_ds0 = 11.0;
    DlgBanPostsRecord rec;
    // Fill copies the raster, the raster flag and the depth from the part, turns m_post_strat 0
    // into m_distribute_evenly 0, and stores the passed 2 as m_constr_type.
    FillDlgBanPostsDistances(sp, 2, rec);
    EXPECT_EQ(rec.m_mode, BAN_POSTS_DISTANCES);
    EXPECT_EQ(rec.m_constr_type, 2);
    EXPECT_EQ(rec.m_raster, 45.0);
    EXPECT_EQ(rec.m_distribute_evenly, 0);
    EXPECT_EQ(rec.m_use_raster, 1);
    EXPECT_EQ(rec.m_post_depth, 11.0) << "the alignment values come along, shown only";

    // evenly spread: four posts at 0, 100, 700 and 900 become 0, 300, 600 and 900
    while (sp.m_nposts > 0)
        sp.RemovePost(0);
    // The loop above removed every existing post, so the part holds exactly these four stations.
    for (double s : {0.0, 100.0, 700.0, 900.0})
        sp.AddPost(0, s);
    rec.m_distribute_evenly = 1;
    rec.m_use_raster = 0;
    rec.m_raster = 60.0;
    // Even spreading keeps the end stations 0 and 900 and spaces the others equally: 900 / 3 =
    // 300, giving 0, 300, 600 and 900. The raster and flags are written back too, and
    // m_distribute_evenly 1 becomes m_post_strat 1.
    ApplyDlgBanPostsDistances(rec, sp);
    ASSERT_EQ(sp.m_nposts, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(sp.m_posts[i].m_station, 300.0 * i, 1e-9);
    EXPECT_EQ(sp.m_dstep_raster, 60.0);
    EXPECT_EQ(sp.m_post_strat, 1);
    EXPECT_EQ(sp.m_use_raster, 0);

    // on the step raster: each inner post 60 behind a nosing (goings of 250 from 0)
    rec.m_distribute_evenly = 0;
    rec.m_use_raster = 1;
    // With the raster flag on and even spreading off, Apply moves the inner posts onto the step
    // raster, using the raster of 60 that the previous Apply stored.
    ApplyDlgBanPostsDistances(rec, sp);
    for (int i = 1; i < 3; ++i) {
        // A post at 560 gives fmod(500, 250) = 0. Only posts 1 and 2 are checked here; the end
        // posts are not.
        const double behind = std::fmod(sp.m_posts[i].m_station - 60.0, 250.0);
        EXPECT_NEAR(behind, 0.0, 1e-9) << i;
    }
}

TEST(DlgBanPostsRecord, SpiralRasterAsItsArc)
{
    ACSpiralBanister ban;
    ACSpiralBanisterSP& outer = ban.m_sides[1];
    outer.m_post_arc.m_radius = 1000.0;
    // The spiral side keeps its raster as an angle in radians, here 2°.
    outer.m_dstep_raster = 2.0 * std::numbers::pi / 180.0;
    DlgBanPostsRecord rec;
    // Fill shows the angle as an arc length on the post line: 2 · π / 180 · 1000 ≈ 34.906585.
    FillDlgBanPostsDistances(ban, 1, 3, rec);
    EXPECT_NEAR(rec.m_raster, 34.906585, 1e-6) << "2° on a radius of 1000";
    rec.m_raster = 50.0;
    rec.m_distribute_evenly = 0;
    rec.m_use_raster = 0;
    // Apply turns the length back into an angle by dividing by the radius: 50 / 1000 = 0.05 rad.
    // m_distribute_evenly 0 stores m_post_strat 0.
    ApplyDlgBanPostsDistances(rec, ban, 1);
    EXPECT_NEAR(outer.m_dstep_raster, 0.05, 1e-12);
    EXPECT_EQ(outer.m_post_strat, 0);

    // a post line without radius keeps its angle
    ACSpiralBanisterSP& inner = ban.m_sides[0];
    // With radius 0 there is no arc length to show or to divide back. Fill shows 0 and Apply
    // leaves the stored angle as it was.
    inner.m_post_arc.m_radius = 0.0;
    const double angle = inner.m_dstep_raster;
    FillDlgBanPostsDistances(ban, 0, 3, rec);
    EXPECT_EQ(rec.m_raster, 0.0);
    rec.m_raster = 80.0;
    ApplyDlgBanPostsDistances(rec, ban, 0);
    EXPECT_EQ(inner.m_dstep_raster, angle);
}

TEST(DlgBanPostsRecord, AlignmentOfASideGoesToEveryFlight)
{
    Railing r(3);
    ACBanister& ban = r.ban;
    // Index 1 of the per-side arrays is the outer side, the side of part 3 below.
    ban.m_mount_type[1] = 53;
    ban.m_prof_base_plate[1].m_b = 12.0;
    ban.m_side_parts[3].m_post_step_ds0 = 7.0;
    ban.m_side_parts[3].m_post_measurement = 0;
    // The ending value travels as a whole into m_post_options and back, whatever bits it holds.
    ban.m_side_parts[3].m_post_ending = 0x11;
    DlgBanPostsRecord rec;
    FillDlgBanPostsAlignment(ban, 1, 3, rec);
    EXPECT_EQ(rec.m_mode, BAN_POSTS_ALIGNMENT);
    EXPECT_EQ(rec.m_fixing, 53);
    EXPECT_EQ(rec.m_plate_profile.m_b, 12.0);
    // The test sets neither profile, so these sizes are the ones the placed railing already
    // carries.
    EXPECT_EQ(std::u16string(rec.m_web_profile.m_size), u"80x8");
    EXPECT_EQ(std::u16string(rec.m_post_profile.m_size), u"42.4x3.2");
    EXPECT_EQ(rec.m_post_depth, 7.0);
    EXPECT_EQ(rec.m_measure_ref, 0);
    EXPECT_EQ(rec.m_post_options, 0x11);

    rec.m_fixing = 18;
    rec.m_post_depth = -12.0;
    rec.m_ref_shift = 5.0;
    rec.m_fit_offset = 12.0;
    rec.m_post_extension = 0.0;
    rec.m_measure_ref = 1;
    rec.m_post_options = 0x15;
    rec.m_plate_profile.m_h = 140.0;
    // Apply writes side 1's mount type and plate profile. It copies the record's lengths to every
    // flight of that side: depth to ds0, shift to ds1, fit offset to ds2 and extension to dl.
    ApplyDlgBanPostsAlignment(rec, ban, 1);
    EXPECT_EQ(ban.m_mount_type[1], 18);
    EXPECT_EQ(ban.m_mount_type[0], 0) << "the other side stays";
    EXPECT_EQ(ban.m_prof_base_plate[1].m_h, 140.0);
    for (int f = 3; f < 6; ++f) {
        const ACBanisterSidePart& sp = ban.m_side_parts[f];
        EXPECT_EQ(sp.m_post_step_ds0, -12.0) << f;
        EXPECT_EQ(sp.m_post_step_ds1, 5.0);
        EXPECT_EQ(sp.m_post_step_ds2, 12.0);
        EXPECT_EQ(sp.m_post_step_dl, 0.0);
        EXPECT_EQ(sp.m_post_measurement, 1);
        EXPECT_EQ(sp.m_post_ending, 0x15);
    }
    // Part 0 is on the inner side and keeps the 20 it was placed with.
    EXPECT_EQ(ban.m_side_parts[0].m_post_step_ds0, 20.0);

    // A spiral railing has one entry per side in m_sides, not one part per flight.
    ACSpiralBanister spiral;
    spiral.m_mount_type[0] = 17;
    FillDlgBanPostsAlignment(spiral, 0, 4, rec);
    EXPECT_EQ(rec.m_fixing, 17);
    // The spiral side already carries a fit offset of 40; the test does not set it.
    EXPECT_EQ(rec.m_fit_offset, 40.0);
    rec.m_post_depth = -8.0;
    ApplyDlgBanPostsAlignment(rec, spiral, 0);
    EXPECT_EQ(spiral.m_sides[0].m_post_step_ds0, -8.0);
    // Only side 0 is written. Side 1 keeps its depth of 20.
    EXPECT_EQ(spiral.m_sides[1].m_post_step_ds0, 20.0);
}

// ---------------------------------------------------------------------------------------------
// Mounting, control lines and points

TEST(RailingOptionRecords, MountControlLinesAndControlPoints)
{
    Railing r(2);
    ACBanister& ban = r.ban;
    DlgBanMountRecord mount;
    EXPECT_EQ(std::u16string(mount.m_plate_profile.m_size), u"100x8") << "the dialog's own default";
    ban.m_prof_base_plate[0].m_hole_d = 17.0;
    // Fill copies side 0's plate profile over the record's default, here with a hole diameter of
    // 17.
    FillDlgBanMount(ban, 0, mount);
    EXPECT_EQ(mount.m_plate_profile.m_hole_d, 17.0);
    mount.m_web_profile.m_h = 90.0;
    // The web profile goes only to m_prof_footbridge of the given side, so side 1 keeps its 80.
    ApplyDlgBanMount(mount, ban, 0);
    EXPECT_EQ(ban.m_prof_footbridge[0].m_h, 90.0);
    EXPECT_EQ(ban.m_prof_footbridge[1].m_h, 80.0);

    DlgBanCtrlHRecord lines;
    ban.m_ctrl_mask = 2;
    // m_ctrl_mask is copied unchanged into m_ctrl_lines. The two heights come from the railing,
    // which the test did not change.
    FillDlgBanCtrlH(ban, lines);
    EXPECT_EQ(lines.m_ctrl_lines, 2);
    EXPECT_EQ(lines.m_ctrl_height_1, 900.0) << "line 1: the first control height";
    EXPECT_EQ(lines.m_ctrl_height_2, 1100.0);
    lines.m_ctrl_lines = 0;
    lines.m_ctrl_height_1 = 850.0;
    // Apply writes m_ctrl_lines straight back as the mask and puts the first height into
    // m_ctrl_h0.
    ApplyDlgBanCtrlH(lines, ban);
    EXPECT_EQ(ban.m_ctrl_mask, 0);
    EXPECT_EQ(ban.m_ctrl_h0, 850.0);

    DlgBanControlsRecord points;
    EXPECT_EQ(points.m_ctrl_point_layout, -1);
    // Fill takes no railing. It replaces the record's -1 layout with 0 and ticks both sides.
    FillDlgBanControls(points);
    EXPECT_EQ(points.m_ctrl_point_layout, 0);
    EXPECT_EQ(points.m_both_sides, 1);
    points.m_ctrl_point_layout = 1;
    points.m_both_sides = 0;
    // Every part starts with no control points, so the counts below come only from Apply.
    for (ACBanisterSidePart& sp : ban.m_side_parts)
        sp.m_ncontrols = 0;
    // Layout 1 with both sides unticked places points only on the given side 1, one per nosing, so
    // part 3 gets more than two.
    ApplyDlgBanControls(points, ban, 1);
    EXPECT_EQ(ban.m_side_parts[0].m_ncontrols, 0) << "the inner side stays";
    EXPECT_GT(ban.m_side_parts[3].m_ncontrols, 2) << "one point on every nosing of the outer side";
    points.m_ctrl_point_layout = 0;
    points.m_both_sides = 1;
    // Layout 0 on both sides gives each side's first part two points and replaces the nosing
    // points on part 3.
    ApplyDlgBanControls(points, ban, 1);
    EXPECT_EQ(ban.m_side_parts[0].m_ncontrols, 2);
    EXPECT_EQ(ban.m_side_parts[3].m_ncontrols, 2);
}

// ---------------------------------------------------------------------------------------------
// Railing sides, flights and corner posts

TEST(RailingSideRecords, SidesOnAndOff)
{
    // Each row holds the flight count, each side's flight mask and m_io_different before the
    // dialog, and the three answers put into the record. It then holds the masks Apply returns,
    // the stored m_io_different and part 1's elements; -1 leaves part 1 unchecked.
    struct Case {
        int flights;
        int inner_before, outer_before;  // side masks before
        int io_different;
        int inner, outer, same;          // the dialog's answers
        int inner_mask, outer_mask, io_after, middle_elements;
    };
    // Row one traced: three flights, both sides on every flight, and the inner side answered 0
    // with same ticked. Apply returns inner 0 and outer 7, sets m_io_different to 1 and empties
    // part 1.
    const Case cases[] = {
        // switching the inner side off: mask 0, the sides differ, flight 2's inner part empties
        {3, 7, 7, 0, 0, 1, 1, 0, 7, 1, 0},
        // and on again: all three flights, flight 2's inner part gets every element
        {3, 0, 7, 1, 1, 1, 1, 7, 7, 0, 7},
        {2, 0, 3, 1, 1, 1, 1, 3, 3, 0, -1},
        {1, 0, 1, 0, 1, 1, 1, 1, 1, 0, -1},
        // a side kept keeps its flights; clearing the box makes the sides differ
        {3, 5, 3, 0, 1, 1, 0, 5, 3, 1, -1},
        {2, 3, 3, 0, 1, 0, 1, 3, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flights << " flights " << c.inner << c.outer << c.same);
        Railing r(c.flights);
        ACBanister& ban = r.ban;
        for (int f = 0; f < 3; ++f) {
            // Bit f of a before-mask gives flight f's part either all three elements, 7, or none.
            ban.m_side_parts[f].m_valid_mask = (c.inner_before >> f) & 1 ? 7 : 0;
            ban.m_side_parts[3 + f].m_valid_mask = (c.outer_before >> f) & 1 ? 7 : 0;
        }
        ban.m_io_different = c.io_different;
        DlgBanSidePartsRecord rec;
        FillDlgBanSideParts(ban, rec);
        // Fill reads a side as present when any of its flights has elements. It reads same type as
        // the inverse of m_io_different.
        EXPECT_EQ(rec.m_inner_railing, c.inner_before ? 1 : 0);
        EXPECT_EQ(rec.m_outer_railing, c.outer_before ? 1 : 0);
        EXPECT_EQ(rec.m_same_type, c.io_different ? 0 : 1);
        rec.m_inner_railing = c.inner;
        rec.m_outer_railing = c.outer;
        rec.m_same_type = c.same;
        // Apply returns one flight mask per side, and each is checked against the row.
        const DlgBanRecalcMasks m = ApplyDlgBanSideParts(rec, ban);
        EXPECT_EQ(m.inner, c.inner_mask);
        EXPECT_EQ(m.outer, c.outer_mask);
        EXPECT_EQ(ban.m_io_different, c.io_after);
        if (c.middle_elements >= 0) {
            EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, c.middle_elements);
        }
    }
}

TEST(RailingSideRecords, FlightsOfOneSideAndCornerPosts)
{
    Railing one(1);
    DlgBanSideParts2Record flights;
    // A one-flight railing reports one flight for side 1.
    FillDlgBanSideParts2(one.ban, 1, flights);
    EXPECT_EQ(flights.m_nflights, 1);
    flights.m_flight_railing_1 = 0;
    flights.m_flight_railing_2 = 1;
    flights.m_flight_railing_3 = 1;
    // With one flight only box 1 counts, and it is off, so side 1's mask is 0. The side that was
    // not passed comes back as -1.
    DlgBanRecalcMasks m = ApplyDlgBanSideParts2(flights, one.ban, 1);
    EXPECT_EQ(m.outer, 0) << "boxes of flights the stair lacks count for nothing";
    EXPECT_EQ(m.inner, -1);

    Railing three(3);
    // Emptying the inner part of flight 2 is what makes box 2 read as unticked.
    three.ban.m_side_parts[1].m_valid_mask = 0;
    FillDlgBanSideParts2(three.ban, 0, flights);
    EXPECT_EQ(flights.m_flight_railing_1, 1);
    EXPECT_EQ(flights.m_flight_railing_2, 0);
    EXPECT_EQ(flights.m_flight_railing_3, 1);
    flights.m_flight_railing_2 = 1;
    // Ticking box 2 again returns the inner mask 7, covering all three flights, and -1 for the
    // outer side, which was not passed.
    m = ApplyDlgBanSideParts2(flights, three.ban, 0);
    EXPECT_EQ(m.inner, 7);
    EXPECT_EQ(m.outer, -1);

    DlgBanCornerPostsRecord corners;
    // Box 12 is the corner between flights 1 and 2, and box 23 the corner between flights 2 and 3.
    // A fresh three-flight railing has neither.
    FillDlgBanCornerPosts(three.ban, 1, corners);
    EXPECT_EQ(corners.m_nflights, 3);
    EXPECT_EQ(corners.m_corner_post_12, 0);
    EXPECT_EQ(corners.m_corner_post_23, 0);
    corners.m_corner_post_23 = 1;
    three.ban.m_right_corners = 1;
    // A return of 0 means the post profile was left alone; compare the 1 returned further down,
    // where the profile is replaced.
    EXPECT_EQ(ApplyDlgBanCornerPosts(corners, three.ban, 1), 0) << "a round post may stay";
    EXPECT_EQ(three.ban.m_side_parts[3].m_corner_post, 0);
    EXPECT_EQ(three.ban.m_side_parts[4].m_corner_post, 2);
    // With only corner 23 ticked, the three outer parts hold 0, 2 and 1, the values Apply writes
    // for this case.
    EXPECT_EQ(three.ban.m_side_parts[5].m_corner_post, 1);
    FillDlgBanCornerPosts(three.ban, 1, corners);
    EXPECT_EQ(corners.m_corner_post_23, 1);
    corners.m_corner_post_12 = 1;
    ApplyDlgBanCornerPosts(corners, three.ban, 1);
    EXPECT_EQ(three.ban.m_side_parts[3].m_corner_post, 2);
    // Ticking corner 12 as well gives parts 3 and 4 the values 2 and 3, so each part's value
    // depends on both of its neighbouring corners.
    EXPECT_EQ(three.ban.m_side_parts[4].m_corner_post, 3);

    // with two flights the second box sets nothing; a rectangular post is replaced where
    // corner posts allow only round ones
    Railing two(2);
    two.ban.m_right_corners = 0;
    // Side 0's post profile is reset with SetDefaultBanisterProfile and the value 0 before the
    // corner checks.
    SetDefaultBanisterProfile(0, two.ban.m_prof_post[0]);
    DlgBanCornerPostsRecord c2;
    c2.m_corner_post_23 = 1;
    // Two flights have no corner 23, so that box writes nothing to part 1 and Apply returns 0.
    EXPECT_EQ(ApplyDlgBanCornerPosts(c2, two.ban, 0), 0);
    EXPECT_EQ(two.ban.m_side_parts[1].m_corner_post, 0);
    c2.m_corner_post_12 = 1;
    // Ticking corner 12 with m_right_corners 0 replaces the post profile with one of kind 5, and
    // Apply reports this with 1.
    EXPECT_EQ(ApplyDlgBanCornerPosts(c2, two.ban, 0), 1);
    EXPECT_EQ(two.ban.m_prof_post[0].m_kind, 5);
}

TEST(RailingSideRecords, SpiralLayout)
{
    ACSpiralBanister ban;
    ban.m_sides[0].m_valid_mask = 1;
    ban.m_sides[1].m_valid_mask = 0;
    DlgSpiralBanDescrRecord rec;
    // Fill reads a side as ticked when its mask is nonzero. Here the masks 1 and 0 give
    // m_io_different 1.
    FillDlgSpiralBanDescr(ban, rec);
    EXPECT_EQ(rec.m_inner_railing, 1);
    EXPECT_EQ(rec.m_outer_railing, 0);
    EXPECT_EQ(rec.m_io_different, 1);
    rec.m_io_different = 0;
    // Apply rewrites a ticked side's mask to 7 even though it was 1, leaves the unticked side at 0
    // and stores the cleared m_io_different.
    ApplyDlgSpiralBanDescr(rec, ban);
    EXPECT_EQ(ban.m_sides[0].m_valid_mask, 7) << "a ticked side gets all three elements";
    EXPECT_EQ(ban.m_sides[1].m_valid_mask, 0);
    EXPECT_EQ(ban.m_io_different, 0);
}

// ---------------------------------------------------------------------------------------------
// Connections

TEST(DlgBanConnectRecord, OneFlightOrAMissingElementOpensNoDialog)
{
    DlgBanConnectRecord rec;
    Railing one(1);
    // One flight has no joint between flights, so Fill returns 0.
    EXPECT_EQ(FillDlgBanConnect(one.ban, 0, 0, BAN_CONNECT_HANDRAIL, rec), 0);
    Railing two(2);
    two.ban.m_side_parts[4].m_valid_mask = BAN_ELEM_HANDRAIL | BAN_ELEM_FILL;
    // Part 4, outer flight 2, lacks the foot bracket element, so a request for that element
    // returns -1.
    EXPECT_EQ(FillDlgBanConnect(two.ban, 1, 0, BAN_CONNECT_FOOT_BRACKET, rec), -1);
    // Two flights have only joint 1. Joint 5 is clamped to it, and Fill returns 1 for an element
    // that part 4 has.
    EXPECT_EQ(FillDlgBanConnect(two.ban, 1, 5, BAN_CONNECT_FILL, rec), 1) << "the joint is clamped";
    // A fill request ticks neither the handrail flag nor the foot bracket flag.
    EXPECT_EQ(rec.m_is_handrail, 0);
    EXPECT_EQ(rec.m_is_foot_bracket, 0);
    EXPECT_EQ(rec.m_first_joint, 1);
}

TEST(DlgBanConnectRecord, ThroughBitValuesAndJoinLengthsBeforeTheRecalculation)
{
    // The same checks run for each of the three connectable elements on a fresh three-flight
    // railing.
    for (int element : {BAN_CONNECT_HANDRAIL, BAN_CONNECT_FILL, BAN_CONNECT_FOOT_BRACKET}) {
        SCOPED_TRACE(element);
        Railing r(3);
        ACBanister& ban = r.ban;
        ban.m_type = 1;
        const int flag = 1;  // the inner side
        double before[4];
        // CalcJointGaps fills four join lengths for the side. The test reads indices 2 and 3 as
        // joint 1's lower and upper join, and 0 and 1 as the other joint.
        ban.CalcJointGaps(before, flag, element);

        DlgBanConnectRecord rec;
        // Fill for side 0 at joint 1 reads those same lengths into the record before anything
        // changes.
        ASSERT_EQ(FillDlgBanConnect(ban, 0, 1, element, rec), 1);
        EXPECT_EQ(rec.m_first_joint, 0);
        EXPECT_EQ(rec.m_no_mitre, 1);
        EXPECT_EQ(rec.m_direction, 1);
        EXPECT_EQ(rec.m_upper_through, 1) << "the recalculation marks every joint";
        EXPECT_LT(rec.m_connection, 0.0);
        EXPECT_EQ(rec.m_lower_join, before[2]);
        EXPECT_EQ(rec.m_upper_join, before[3]);

        // the lower profile runs through now, with new join lengths
        rec.m_upper_through = 0;
        rec.m_connection = -1.0;
        rec.m_lower_join = -60.0;
        rec.m_upper_join = 20.0;
        ApplyDlgBanConnect(rec, ban, 0, 1, element);
        // Elements 0, 1 and 2 use bits 2, 8 and 32 of m_corner_measurement. Setting
        // m_upper_through to 0 clears the element's bit.
        const int bit = element == 0 ? 2 : element == 1 ? 8 : 32;
        EXPECT_EQ(ban.m_corner_measurement[0] & bit, 0);
        // 63 has all six low bits set, and the outer side still holds it.
        EXPECT_EQ(ban.m_corner_measurement[1], 63) << "the outer side stays";
        double after[4];
        // Recomputing after Apply shows that joint 1 took the entered -60 and 20 while the other
        // joint is unchanged.
        ban.CalcJointGaps(after, flag, element);
        EXPECT_NEAR(after[2], -60.0, 1e-9);
        EXPECT_NEAR(after[3], 20.0, 1e-9);
        EXPECT_NEAR(after[0], before[0], 1e-9) << "the other joint keeps its lengths";
        EXPECT_NEAR(after[1], before[1], 1e-9);
        const ACBanisterSidePart& lower = ban.m_side_parts[1];
        const ACBanisterSidePart& upper = ban.m_side_parts[2];
        const double lower_end = element == 0 ? lower.m_r1 : element == 1 ? lower.m_r1b : lower.m_r1fb;
        const double upper_start = element == 0 ? upper.m_r0 : element == 1 ? upper.m_r0b : upper.m_r0fb;
        // A connection of -1 becomes the end kind of the lower part and the start kind of the
        // upper part, in the chosen element's fields.
        EXPECT_EQ(lower_end, -1.0);
        EXPECT_EQ(upper_start, -1.0);

        // a mitre: 0 at both ends, the join lengths as they are
        ACBanisterSidePart kept = ban.m_side_parts[1];
        rec.m_connection = 0.0;
        rec.m_lower_join = 999.0;
        // With connection 0, Apply leaves the lower part's join lengths untouched, so the entered
        // 999 is not stored.
        ApplyDlgBanConnect(rec, ban, 0, 1, element);
        EXPECT_EQ(ban.m_side_parts[1].m_d1, kept.m_d1);
        EXPECT_EQ(ban.m_side_parts[1].m_d1b, kept.m_d1b);
        EXPECT_EQ(ban.m_side_parts[1].m_d1fb, kept.m_d1fb);
    }
}

// ---------------------------------------------------------------------------------------------
// Stairwell

TEST(DlgBanInnerConnectRecord, StairwellValuesAndTheMiddleFlight)
{
    DlgBanInnerConnectRecord rec;
    Railing two(2);
    // Two flights have no middle flight, so Fill returns -1.
    EXPECT_EQ(FillDlgBanInnerConnect(two.ban, rec), -1);

    Railing r(3);
    ACBanister& ban = r.ban;
    ban.m_inner_min_ala_len = 500.0;
    ban.m_inner_lnd_deltas[0] = 30.0;
    ban.m_inner_lnd_deltas[1] = -20.0;
    ban.m_side_parts[1].m_valid_mask = BAN_ELEM_FILL;
    // Fill maps m_inner_min_ala_len to the wreath and the first delta to the handrail extension.
    // It maps the middle flight's elements to the three no-boxes; with only the fill element
    // present, only m_no_fill is 0.
    ASSERT_EQ(FillDlgBanInnerConnect(ban, rec), 0);
    EXPECT_EQ(rec.m_wreath, 500.0);
    // The stair code, which the test has not set, leaves the length fields disabled.
    EXPECT_EQ(rec.m_lengths_enabled, 0);
    EXPECT_EQ(rec.m_handrail_extension, 30.0);
    EXPECT_EQ(rec.m_no_handrail, 1);
    EXPECT_EQ(rec.m_no_fill, 0);
    EXPECT_EQ(rec.m_no_foot_bracket, 1);

    // lengths not offered stay; the wreath value is clamped into 1..1000; the boxes give the
    // middle flight its elements
    struct Case {
        double wreath, stored;
    };
    // The wreath is clamped into 1..1000: 5000 is stored as 1000, 0 as 1, and 500 unchanged.
    for (const Case& c : {Case{5000.0, 1000.0}, Case{0.0, 1.0}, Case{500.0, 500.0}}) {
        rec.m_wreath = c.wreath;
        rec.m_handrail_extension = 99.0;
        rec.m_no_handrail = 0;
        rec.m_no_fill = 1;
        rec.m_no_foot_bracket = 1;
        // With lengths disabled, the extension of 99 is not stored. m_no_handrail 0 with the other
        // boxes ticked leaves part 1 only the handrail, and both sides come back as 7.
        const DlgBanRecalcMasks m = ApplyDlgBanInnerConnect(rec, ban);
        EXPECT_EQ(ban.m_inner_min_ala_len, c.stored);
        EXPECT_EQ(ban.m_inner_lnd_deltas[0], 30.0);
        EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, BAN_ELEM_HANDRAIL);
        EXPECT_EQ(m.inner, 7);
        EXPECT_EQ(m.outer, 7);
    }
    // This stair code enables the length fields, so Apply now stores the post offset in the second
    // delta.
    ban.m_stair_code = BAN_STAIRWELL_LENGTHS_LAYOUT;
    FillDlgBanInnerConnect(ban, rec);
    EXPECT_EQ(rec.m_lengths_enabled, 1);
    rec.m_post_offset = 45.0;
    rec.m_no_handrail = 1;
    // All three boxes ticked empty part 1. The inner mask 5 covers flights 1 and 3 (bits 0 and 2),
    // with flight 2 dropped.
    const DlgBanRecalcMasks m = ApplyDlgBanInnerConnect(rec, ban);
    EXPECT_EQ(ban.m_inner_lnd_deltas[1], 45.0);
    EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, 0);
    EXPECT_EQ(m.inner, 5) << "flight 2 without elements leaves the mask";
}

}  // namespace
