// The records of the railing side dialogs (type, rails and bars, foot bracket, spacing,
// handrail, handrail endings): the openers' fill and write-back over the straight railing of
// the stand-in stair and over a spiral railing.
#include "commands/DlgBanBoomsRecord.h"
#include "commands/DlgBanConstrRecord.h"
#include "commands/DlgBanDistRecord.h"
#include "commands/DlgBanFBRecord.h"
#include "commands/DlgBanHREndingsRecord.h"
#include "commands/DlgBanHandrailRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/railing/ACSpiralBanister.h"
#include "tests/model/railing/FakeStair.h"

namespace {

struct Railing {
    // io_different is set after Place, so it replaces whatever placement left. By default the
    // sides differ.
    explicit Railing(int flights, int io_different = 1)
    {
        stair.nflights = flights;
        stair.Place(ban, 0);
        ban.m_io_different = io_different;
    }
    FakeStair stair;
    ACBanister ban;
    // Sp maps a side and flight to the part index 3 · side + f, so Sp(1, 2) is part 5.
    ACBanisterSidePart& Sp(int side, int f) { return ban.m_side_parts[3 * side + f]; }
};

// ---------------------------------------------------------------------------------------------
// Railing type

TEST(DlgBanConstrRecord, FillNormalisedToOneKind)
{
    // Each case pairs an input with the value NormalizeBanFill keeps. 0x80 and 0x100 stay and 0x40
    // goes. Of the kinds 1, 2 and 4 only one stays, with 1 before 4 and 4 before 2.
    const struct {
        int in, out;
    } cases[] = {
        {1 | 4 | 2 | 0x80, 1 | 0x80}, {4 | 2, 4}, {2 | 0x100 | 0x40, 2 | 0x100}, {0x101, 0x101}, {0x80, 0x80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeBanFill(c.in), c.out) << c.in;
}

TEST(DlgBanConstrRecord, SameSidesWriteTheInnerSideAndTheBarsEverywhere)
{
    // io 0 makes the sides alike, and Apply then writes index 0 of the per-side arrays and all six
    // parts. io 1 writes index 1 and only the outer parts 3 to 5.
    for (int io : {0, 1}) {
        Railing r(3, io);
        r.ban.m_fb_valid[1] = 2;
        DlgBanConstrRecord rec;
        FillDlgBanConstr(r.ban, 1, rec);
        EXPECT_EQ(rec.m_fb_valid, 2);
        // On Apply, 4 | 2 | 0x80 is reduced to 4 | 0x80, as in the cases above.
        rec.m_fill = 4 | 2 | 0x80;
        rec.m_nbooms = 1;
        rec.m_fill_nbeams = 7;
        rec.m_fill_dmax = 88.0;
        rec.m_fill_delta = 33.0;
        rec.m_dboompost0 = 12.0;
        rec.m_fb_valid = 0;  // carried through: the dialog never changes it
        ApplyDlgBanConstr(rec, r.ban, 1);
        const int t = io == 0 ? 0 : 1;
        EXPECT_EQ(r.ban.m_fill[t], 4 | 0x80) << io;
        EXPECT_EQ(r.ban.m_nbooms[t], 1);
        EXPECT_EQ(r.ban.m_dboompost0[t], 12.0);
        EXPECT_EQ(r.ban.m_fill_delta[0], io == 0 ? 33.0 : 20.0) << "gaps to both sides when alike";
        EXPECT_EQ(r.ban.m_fill_delta[1], 33.0);
        EXPECT_EQ(r.ban.m_fb_valid[1], 2) << "the foot bracket is not this dialog's";
        for (int i = 0; i < 6; ++i) {
            const bool written = io == 0 || i >= 3;
            // Parts left unwritten keep the 4 beams and the maximum of 100 that placement gave
            // them.
            EXPECT_EQ(r.ban.m_side_parts[i].m_fill_nbeams, written ? 7 : 4) << io << " part " << i;
            EXPECT_EQ(r.ban.m_side_parts[i].m_fill_dmax, written ? 88.0 : 100.0);
        }
    }
}

TEST(DlgBanConstrRecord, CornerPostChecksFromTheRailing)
{
    Railing r(2);
    DlgBanConstrRecord rec;
    // A fresh railing has no part with a corner post, so the box is clear.
    FillDlgBanConstr(r.ban, 0, rec);
    EXPECT_EQ(rec.m_corner_posts, 0);
    r.Sp(0, 0).m_corner_post = 2;
    r.ban.m_right_corners = 0;
    FillDlgBanConstr(r.ban, 0, rec);
    // One part of side 0 with a corner post ticks the box. With m_right_corners 0, round posts
    // only is ticked as well.
    EXPECT_EQ(rec.m_corner_posts, 1);
    EXPECT_EQ(rec.m_round_posts_only, 1);
    r.ban.m_right_corners = 1;
    FillDlgBanConstr(r.ban, 0, rec);
    EXPECT_EQ(rec.m_round_posts_only, 0);

    ACSpiralBanister spiral;
    // A spiral railing is flagged as such and has neither corner box.
    FillDlgBanConstr(spiral, 1, rec);
    EXPECT_EQ(rec.m_spiral, 1);
    EXPECT_EQ(rec.m_corner_posts, 0);
    EXPECT_EQ(rec.m_round_posts_only, 0);
}

// ---------------------------------------------------------------------------------------------
// Rails and bars

TEST(DlgBanBoomsRecord, EndsOfThePieceAroundThePickedFlight)
{
    Railing r(3);
    // the fill of the outer side runs through the corner between flights 1 and 2
    r.Sp(1, 0).m_r1b = 0.0;
    r.Sp(1, 1).m_r0b = 0.0;
    r.Sp(1, 0).m_r0b = -2.0;
    r.Sp(1, 0).m_d0b = -40.0;
    r.Sp(1, 1).m_r1b = -3.0;
    r.Sp(1, 1).m_d1b = 15.0;
    r.Sp(1, 1).m_bend_mask = 8 | 1;
    r.Sp(1, 0).m_r0 = -1.0;   // handrail free at the start
    r.Sp(1, 1).m_r1 = 50.0;   // joined at the exit
    r.ban.m_fill[1] = 4;
    r.ban.m_dboompost0[1] = 7.0;
    r.ban.m_dboompost1[1] = 9.0;
    r.Sp(1, 1).m_corner_post = 1;
    r.Sp(1, 1).m_angle0 = std::numbers::pi / 2.0;
    r.Sp(1, 1).m_angle1 = 0.7;
    r.Sp(1, 1).m_cut_mask = 8;
    DlgBanBoomsRecord rec;
    // Fill finds the fill piece around flight 1 of side 1. Its start values come from part (1, 0),
    // where the piece begins, and its exit values from part (1, 1).
    FillDlgBanBooms(r.ban, 1, 1, 1, 1, BAN_ENDS_FILL, rec);
    EXPECT_EQ(rec.m_start_kind, -2.0);
    EXPECT_EQ(rec.m_start_offset, -40.0);
    EXPECT_EQ(rec.m_exit_kind, -3.0);
    EXPECT_EQ(rec.m_exit_offset, 15.0);
    // Part (1, 1)'s bend mask 8 | 1 reads back as 9.
    EXPECT_EQ(rec.m_bend_mask, 9);
    EXPECT_EQ(rec.m_post_distance, 9.0) << "the upper boom was picked";
    // angle0 of π/2 hides the parallel start, while angle1 of 0.7 leaves the exit shown. Cut-mask
    // bit 8 reads as parallel exit.
    EXPECT_EQ(rec.m_hide_parallel_start, 1) << "a right angle";
    EXPECT_EQ(rec.m_hide_parallel_exit, 0);
    EXPECT_EQ(rec.m_parallel_exit, 1);
    EXPECT_EQ(rec.m_corner_post_ends, 1);
    // Post ends are allowed only when the start part has two or more posts, and that count comes
    // from placement.
    const int posts = r.Sp(1, 0).m_nposts >= 2 ? BAN_ALLOW_START_POST | BAN_ALLOW_EXIT_POST : 0;
    EXPECT_EQ(rec.m_allowed_ends, BAN_ALLOW_EXIT_MITRE | BAN_ALLOW_EXIT_RADIUS | posts);

    r.ban.m_fill[1] = 4 | 0x80;
    FillDlgBanBooms(r.ban, 1, 1, 1, 1, BAN_ENDS_FILL, rec);
    EXPECT_EQ(rec.m_corner_post_ends, 0) << "continuous booms pass the corner posts";

    // write-back: kinds into the piece's first and last flight, parallel into the picked one
    rec.m_start_kind = -1.0;
    rec.m_exit_kind = -2.0;
    rec.m_exit_offset = 3.0;
    rec.m_parallel_exit = 0;
    rec.m_parallel_start = 1;
    rec.m_middle_bars = 5;
    ApplyDlgBanBooms(rec, r.ban, 1, 1, 1);
    EXPECT_EQ(r.Sp(1, 0).m_r0b, -1.0);
    EXPECT_EQ(r.Sp(1, 1).m_r1b, -2.0);
    EXPECT_EQ(r.Sp(1, 1).m_d1b, 3.0);
    // Parallel exit 0 with parallel start 1 leaves only bit 4 of the two cut-mask bits 4 and 8 on
    // the picked part.
    EXPECT_EQ(r.Sp(1, 1).m_cut_mask & 0xC, 4);
    // The middle bar count is written to every flight of side 1 and to no other side.
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(r.Sp(1, f).m_fill_nbeams, 5);
        EXPECT_EQ(r.Sp(0, f).m_fill_nbeams, 4) << "sides set separately";
    }
}

TEST(DlgBanBoomsRecord, PostDistanceToThePickedBoomAndItsTwin)
{
    const struct {
        bool alike;
        int boom;
        double lower, upper;
    } cases[] = {{true, 0, 25.0, 25.0}, {false, 0, 25.0, 9.0}, {false, 1, 7.0, 25.0}};
    // Each row holds whether the two boom profiles match, the picked boom, and the expected lower
    // and upper post distances after 25 is entered.
    for (const auto& c : cases) {
        Railing r(1);
        r.ban.m_fill[1] = 4;
        r.ban.m_nbooms[1] = 2;
        r.ban.m_dboompost0[1] = 7.0;
        r.ban.m_dboompost1[1] = 9.0;
        r.ban.m_prof_upper_boom[1] = r.ban.m_prof_lower_boom[1];
        if (!c.alike)
            r.ban.m_prof_upper_boom[1].m_b += 10.0;
        DlgBanBoomsRecord rec;
        FillDlgBanBooms(r.ban, 0, 1, 0, c.boom, BAN_ENDS_FILL, rec);
        rec.m_post_distance = 25.0;
        ApplyDlgBanBooms(rec, r.ban, 0, 1, c.boom);
        EXPECT_EQ(r.ban.m_dboompost0[1], c.lower) << c.alike << c.boom;
        EXPECT_EQ(r.ban.m_dboompost1[1], c.upper) << c.alike << c.boom;
    }
}

TEST(DlgBanBoomsRecord, FootBracketModeTakesItsOwnValues)
{
    Railing r(1, 0);
    r.Sp(0, 0).m_r0fb = -3.0;
    r.Sp(0, 0).m_d1fb = 44.0;
    r.Sp(0, 0).m_fb_valid = 2;
    r.ban.m_fb_dpost[0] = 6.0;
    r.ban.m_fill[0] = 1;
    DlgBanBoomsRecord rec;
    // Foot bracket mode reads r0fb, d1fb and m_fb_dpost instead of the fill's own fields.
    FillDlgBanBooms(r.ban, 0, 0, 0, 0, BAN_ENDS_FOOT_BRACKET, rec);
    EXPECT_EQ(rec.m_ends_mode, BAN_ENDS_FOOT_BRACKET);
    EXPECT_EQ(rec.m_start_kind, -3.0);
    EXPECT_EQ(rec.m_exit_offset, 44.0);
    EXPECT_EQ(rec.m_post_distance, 6.0);
    // The fill 1 reads back with 0x80 added while the part's m_fb_valid is 2.
    EXPECT_EQ(rec.m_fill_flags, 0x81) << "a continuous foot bracket sets the continuity bit";
    rec.m_post_distance = 11.0;
    ApplyDlgBanBooms(rec, r.ban, 0, 0, 0);
    EXPECT_EQ(r.ban.m_fb_dpost[0], 11.0);
    EXPECT_EQ(r.ban.m_fb_dpost[1], 11.0) << "sides alike: both, as the foot bracket dialog writes it";
    // In this mode the fill's own post distance stays at 0.
    EXPECT_EQ(r.ban.m_dboompost0[0], 0.0);
}

TEST(DlgBanBoomsRecord, SpiralOffsetsAsDegrees)
{
    ACSpiralBanister ban;
    ACSpiralBanisterSP& sp = ban.m_sides[1];
    sp.m_fill_arc.m_radius = 600.0;
    sp.m_r0b = -1;
    // The offset is stored as an arc length: 10° on a radius of 600 is 10 · π / 180 · 600 ≈
    // 104.72.
    sp.m_d0b = 10.0 * std::numbers::pi / 180.0 * 600.0;
    DlgBanBoomsRecord rec;
    FillDlgBanBooms(ban, 1, 0, 0, BAN_ENDS_FILL, rec);
    // Fill divides by the radius and shows degrees again. A spiral hides both parallel options.
    EXPECT_NEAR(rec.m_start_offset, 10.0, 1e-9);
    EXPECT_EQ(rec.m_hide_parallel_start, 1);
    EXPECT_EQ(rec.m_hide_parallel_exit, 1);
    rec.m_start_offset = 20.0;
    // 20° is stored as 20 · π / 180 · 600 ≈ 209.44.
    ApplyDlgBanBooms(rec, ban, 1, 0);
    EXPECT_NEAR(sp.m_d0b, 209.44, 0.01);

    // a fill line without radius: 0° shown, the arc kept
    sp.m_fill_arc.m_radius = 0.0;
    sp.m_d0b = 55.0;
    FillDlgBanBooms(ban, 1, 0, 0, BAN_ENDS_FILL, rec);
    EXPECT_EQ(rec.m_start_offset, 0.0);
    // With radius 0, Apply leaves the stored 55 in place, and the exit offset stays a finite
    // number.
    ApplyDlgBanBooms(rec, ban, 1, 0);
    EXPECT_EQ(sp.m_d0b, 55.0);
    EXPECT_TRUE(std::isfinite(sp.m_d1b));
}

// ---------------------------------------------------------------------------------------------
// Foot bracket

TEST(DlgBanFBRecord, DistancesToTheSidesByTheSidesSetting)
{
    for (int io : {0, 1}) {
        Railing r(2, io);
        DlgBanFBRecord rec;
        FillDlgBanFB(r.ban, 1, rec);
        rec.m_fb_use = 2;
        rec.m_fb_dist_steps = -120.0;
        rec.m_fb_dist_landing = 15.0;
        rec.m_post_distance = 8.0;
        rec.m_fb_mask = 3;
        // io 0 makes the sides alike: the settings land on index 0 and the inner parts even though
        // side 1 was opened. io 1 writes index 1 and the outer parts.
        ApplyDlgBanFB(rec, r.ban, 1);
        const int t = io == 0 ? 0 : 1;
        EXPECT_EQ(r.ban.m_fb_valid[t], 2) << io;
        EXPECT_EQ(r.ban.m_fb_valid[1 - t], 0);
        EXPECT_EQ(r.ban.m_fb_dpost[0], io == 0 ? 8.0 : 0.0);
        EXPECT_EQ(r.ban.m_fb_dpost[1], 8.0);
        for (int i = 0; i < 6; ++i) {
            const bool side = i / 3 == t;
            // The steps distance of -120 reaches all six parts when the sides are alike, otherwise
            // only the opened side's parts; the rest keep -150.
            EXPECT_EQ(r.ban.m_side_parts[i].m_fb_dstep, io == 0 || side ? -120.0 : -150.0) << io << i;
            // The bracket mask goes only to the written side's parts, and the others hold 0.
            EXPECT_EQ(r.ban.m_side_parts[i].m_fb_mask, side ? 3 : 0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Spacing

TEST(DlgBanDistRecord, FlagsAndKinkWordRebuilt)
{
    Railing r(1);
    ACBanisterSidePart& sp = r.Sp(1, 0);
    // 0x43 holds bits 1, 2 and 0x40. 0x200 is carried through untouched.
    sp.m_measure_booms = 0x43 | 0x200;
    // The align mask packs three fields in steps of 8: handrail 2, lower 0 and upper 1, which
    // makes 66.
    sp.m_align_mask = 2 + 8 * 0 + 64 * 1;
    r.ban.m_fill[1] = 2;
    r.ban.m_prof_bar[1].m_h = 12.0;
    DlgBanDistRecord rec;
    FillDlgBanDist(r.ban, 1, rec);
    // Bits 1 and 2 read as the upper and lower perpendicular boxes. Bit 4 is absent, so measuring
    // from the handrail top is off, and 0x40 makes lower over step 0.
    EXPECT_EQ(rec.m_upper_perpendicular, 1);
    EXPECT_EQ(rec.m_lower_perpendicular, 1);
    EXPECT_EQ(rec.m_from_handrail_top, 0);
    EXPECT_EQ(rec.m_lower_over_step, 0);
    EXPECT_EQ(rec.m_align_handrail, 2);
    EXPECT_EQ(rec.m_align_upper, 1);
    EXPECT_EQ(rec.m_lower_member_h, 12.0) << "along-running bars: the lowest bar";

    rec.m_align_handrail = rec.m_align_lower = rec.m_align_upper = 1;
    rec.m_lower_over_step = 1;
    rec.m_from_handrail_top = 1;
    rec.m_lower_perpendicular = 0;
    ApplyDlgBanDist(rec, r.ban, 1);
    // Upper perpendicular gives 1 and the top box gives 4. Lower over step 1 clears 0x40, and
    // 0x200 stays.
    EXPECT_EQ(sp.m_measure_booms, 1 | 4 | 0x200);
    // 1 + 8 + 64 = 73 puts 1 in each of the three fields.
    EXPECT_EQ(sp.m_align_mask, 1 + 8 + 64);
    rec.m_lower_over_step = 0;
    ApplyDlgBanDist(rec, r.ban, 1);
    // Unticking lower over step sets 0x40 again.
    EXPECT_EQ(sp.m_measure_booms, 1 | 4 | 0x40 | 0x200);
}

TEST(DlgBanDistRecord, SpiralKeepsTheHangingBitItself)
{
    ACSpiralBanister ban;
    ban.m_sides[0].m_measure_booms = 0x41;
    DlgBanDistRecord rec;
    FillDlgBanDist(ban, 0, rec);
    // On the spiral, bit 0x40 reads as lower from top. Clearing the box removes it and leaves bit
    // 1.
    EXPECT_EQ(rec.m_lower_from_top, 1);
    rec.m_lower_from_top = 0;
    ApplyDlgBanDist(rec, ban, 0);
    EXPECT_EQ(ban.m_sides[0].m_measure_booms, 1);
}

// ---------------------------------------------------------------------------------------------
// Handrail

TEST(DlgBanHandrailRecord, PostEndingValueOneOnlyInTheFirstFlight)
{
    Railing r(3);
    r.Sp(0, 0).m_post_ending = 2;
    DlgBanHandrailRecord rec;
    // The third argument comes back as the focus field, and side 0 is reported as the inner side.
    FillDlgBanHandrail(r.ban, 0, 3, rec);
    EXPECT_EQ(rec.m_post_top_straight, 1) << "value 2 alone ticks the box";
    EXPECT_EQ(rec.m_focus_field, 3);
    EXPECT_EQ(rec.m_inner_side, 1);
    rec.m_dhr = 44.0;
    ApplyDlgBanHandrail(rec, r.ban, 0);
    // With the box ticked, the first flight's ending becomes 3 and later flights get 0. The
    // handrail height goes to every flight.
    EXPECT_EQ(r.Sp(0, 0).m_post_ending, 3);
    EXPECT_EQ(r.Sp(0, 1).m_post_ending, 0);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(r.Sp(0, f).m_dhr, 44.0);
    rec.m_post_top_straight = 0;
    ApplyDlgBanHandrail(rec, r.ban, 0);
    // Unticking stores 2 in the first flight. Fill, even with focus 0, reads that as ticked again.
    EXPECT_EQ(r.Sp(0, 0).m_post_ending, 2);
    FillDlgBanHandrail(r.ban, 0, 0, rec);
    EXPECT_EQ(rec.m_post_top_straight, 1);
}

TEST(DlgBanHandrailRecord, MirroredBySideAndTurn)
{
    // Side 1 is mirrored unless the turn is 1. Side 0 is mirrored for turn 1 and not for turn -1.
    EXPECT_EQ(BanHandrailMirrored(1, -1), 1);
    EXPECT_EQ(BanHandrailMirrored(1, 0), 1);
    EXPECT_EQ(BanHandrailMirrored(1, 1), 0);
    EXPECT_EQ(BanHandrailMirrored(0, 1), 1);
    EXPECT_EQ(BanHandrailMirrored(0, -1), 0);
}

// ---------------------------------------------------------------------------------------------
// Handrail endings

TEST(DlgBanHREndingsRecord, ShapesAndCranks)
{
    Railing r(1);
    ACBanisterSidePart& sp = r.Sp(1, 0);
    sp.m_cr0 = 150.0;
    sp.m_cr1 = 0.0;
    sp.m_d0 = 30.0;
    DlgBanHREndingsRecord rec;
    // Fill for flight 0 of side 1 returns 0 because that flight has a handrail.
    ASSERT_EQ(FillDlgBanHREndings(r.ban, 0, 1, 1, rec), 0);
    // A crank of 150 reads as cranked with that crank. A crank of 0 reads as vertical, and the
    // default crank is shown.
    EXPECT_EQ(rec.m_start_shape, HR_END_CRANKED);
    EXPECT_EQ(rec.m_start_crank, 150.0);
    EXPECT_EQ(rec.m_exit_shape, HR_END_VERTICAL);
    EXPECT_EQ(rec.m_exit_crank, HR_DEFAULT_CRANK);
    EXPECT_EQ(rec.m_start_offset, 30.0);
    EXPECT_EQ(rec.m_inner_side, 0);
    EXPECT_EQ(rec.m_show_invisible, 0);

    rec.m_start_shape = HR_END_SQUARE;
    rec.m_exit_shape = HR_END_CRANKED;
    rec.m_exit_crank = 0.0;  // a cranked end never reads back as vertical
    ApplyDlgBanHREndings(rec, r.ban, 0, 1);
    // A square end is stored as a crank of -1. A cranked end entered with 0 is raised to
    // HR_MIN_CRANK.
    EXPECT_EQ(sp.m_cr0, -1.0);
    EXPECT_EQ(sp.m_cr1, HR_MIN_CRANK);
}

TEST(DlgBanHREndingsRecord, HandrailFoundFromTheClickedFlight)
{
    Railing r(3);
    // the inner handrail runs through flights 2 and 3: a click on flight 3 finds its start in 2
    r.Sp(0, 1).m_r1 = 0.0;
    r.Sp(0, 2).m_r0 = 0.0;
    r.Sp(0, 1).m_r0 = -1.0;
    r.Sp(0, 1).m_d0 = 12.0;
    r.Sp(0, 2).m_d1 = 34.0;
    r.Sp(0, 2).m_hr_piece = r.Sp(0, 1).m_hr_piece = 1;
    DlgBanHREndingsRecord rec;
    // A click on flight 2 of side 0 reads the start offset from part (0, 1), where the piece
    // begins, and the exit offset from part (0, 2). It also reads their shared piece number.
    ASSERT_EQ(FillDlgBanHREndings(r.ban, 2, 0, 0, rec), 0);
    EXPECT_EQ(rec.m_start_offset, 12.0);
    EXPECT_EQ(rec.m_exit_offset, 34.0);
    EXPECT_EQ(rec.m_handrail_no, 1);
    EXPECT_EQ(rec.m_show_invisible, 0);

    r.Sp(0, 0).m_valid_mask = BAN_ELEM_FILL;
    EXPECT_EQ(FillDlgBanHREndings(r.ban, 0, 0, 0, rec), -1) << "no handrail in the clicked flight";
    EXPECT_EQ(FillDlgBanHREndings(r.ban, 3, 0, 0, rec), -1) << "flight outside the railing";
}

TEST(DlgBanHREndingsRecord, StairwellHandrailMayBeInvisible)
{
    Railing r(3);
    ACBanisterSidePart& mid = r.Sp(0, 1);
    // The middle flight's handrail is free at both ends, and so are its neighbours' ends toward
    // it. Together with mask bit 2, this makes the inner side show the invisible box, ticked.
    mid.m_r0 = mid.m_r1 = -1.0;
    r.Sp(0, 0).m_r1 = -1.0;
    r.Sp(0, 2).m_r0 = -1.0;
    mid.m_mask = 2;
    DlgBanHREndingsRecord rec;
    ASSERT_EQ(FillDlgBanHREndings(r.ban, 1, 0, 0, rec), 0);
    EXPECT_EQ(rec.m_show_invisible, 1);
    EXPECT_EQ(rec.m_invisible, 1);
    rec.m_invisible = 0;
    // Unticking the box clears bit 2 of the middle part's mask.
    ApplyDlgBanHREndings(rec, r.ban, 1, 0);
    EXPECT_EQ(mid.m_mask & 2, 0);

    // the outer side's middle flight: no box, and OK makes the handrail visible
    r.Sp(1, 1).m_mask = 2;
    r.Sp(1, 1).m_r0 = r.Sp(1, 1).m_r1 = -1.0;
    r.Sp(1, 0).m_r1 = -1.0;
    r.Sp(1, 2).m_r0 = -1.0;
    ASSERT_EQ(FillDlgBanHREndings(r.ban, 1, 1, 0, rec), 0);
    EXPECT_EQ(rec.m_show_invisible, 0);
    // Apply clears bit 2 even though the box was not offered.
    ApplyDlgBanHREndings(rec, r.ban, 1, 1);
    EXPECT_EQ(r.Sp(1, 1).m_mask & 2, 0);
}

TEST(DlgBanHREndingsRecord, SpiralOffsetsAsDegreesOnTheHandrailLine)
{
    ACSpiralBanister ban;
    ACSpiralBanisterSP& sp = ban.m_sides[1];
    // Side 1 gets a radius of 600 and a hidden handrail, set by mask bit 2.
    sp.m_hr_arc.m_radius = 600.0;
    sp.m_mask = 2;
    DlgBanHREndingsRecord rec;
    ASSERT_EQ(FillDlgBanHREndings(ban, 1, 0, rec), 0);
    rec.m_start_offset = 10.0;
    ApplyDlgBanHREndings(rec, ban, 1);
    // 10° on a radius of 600 is stored as 10 · π / 180 · 600 ≈ 104.72, and Apply clears bit 2.
    EXPECT_NEAR(sp.m_d0, 104.72, 0.005);
    EXPECT_EQ(sp.m_mask & 2, 0);
    sp.m_hr_arc.m_radius = 0.0;
    // Without a radius, Fill shows 0 and Apply leaves the stored 104.72 in place.
    ASSERT_EQ(FillDlgBanHREndings(ban, 1, 0, rec), 0);
    EXPECT_EQ(rec.m_start_offset, 0.0);
    ApplyDlgBanHREndings(rec, ban, 1);
    EXPECT_NEAR(sp.m_d0, 104.72, 0.005) << "no radius: the arc stays";
    sp.m_valid_mask = 0;
    // A side with no elements returns -1.
    EXPECT_EQ(FillDlgBanHREndings(ban, 1, 0, rec), -1);
}

}  // namespace
