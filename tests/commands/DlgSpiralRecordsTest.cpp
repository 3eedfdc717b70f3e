// The records of the spiral stair's step, step angle, exit landing and exit construction
// dialogs: the openers' fill and write-back.
#include "commands/DlgSpiralLandingRecord.h"
#include "commands/DlgSpiralStepARecord.h"
#include "commands/DlgSpiralStepsRecord.h"
#include "commands/DlgSpiralTopTreadRecord.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/StairCompare.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Step measures

TEST(SpiralStepsLimits, GoingsOf500And50FitTheWalkingAreasLimits)
{
    // inner and outer are the two going limits; SpiralStepAngleLimits turns the inner one into the
    // largest step angle and the outer one into the smallest, both in degrees.
    struct Case {
        double inner, outer;
        double max_angle, min_angle;
    };
    const Case cases[] = {
        // 2 asin(500 / 1000) = 60°, 2 asin(50 / 2000) = 2.8649°
        {500.0, 1000.0, 60.0, 2.0 * std::asin(0.025) * 180.0 / 3.141592653589793},
        {250.0, 25.0, 180.0, 180.0},  // a going as wide as the diameter: half a turn
        // inner limits below 250 mm, and limits of 0 or less, still give limits (no NaN)
        {100.0, 1000.0, 180.0, 2.0 * std::asin(0.025) * 180.0 / 3.141592653589793},
        {0.0, 0.0, 180.0, 0.0},
        {-20.0, -1.0, 180.0, 0.0},
    };
    // hi and lo start at -1, so a call that leaves an output unwritten fails the check.
    for (const Case& c : cases) {
        double hi = -1.0, lo = -1.0;
        SpiralStepAngleLimits(c.inner, c.outer, hi, lo);
        EXPECT_NEAR(hi, c.max_angle, 1e-9) << c.inner;
        EXPECT_NEAR(lo, c.min_angle, 1e-9) << c.outer;
    }
    // A looser check against the rounded 2.865° of the worked example.
    double hi = 0.0, lo = 0.0;
    SpiralStepAngleLimits(500.0, 1000.0, hi, lo);
    EXPECT_NEAR(lo, 2.865, 0.0005);
}

TEST(DlgSpiralStepsRecord, PostVariantAndMeasures)
{
    ACSpiralConstr c;
    // Post variant by type and subtype: 3/0 gives 3, 3/1 gives 2, and type 4 gives 1 whatever the
    // subtype.
    const int expect[][3] = {{3, 0, 3}, {3, 1, 2}, {4, 0, 1}, {4, 1, 1}};
    for (const auto& e : expect) {
        c.m_type = e[0];
        c.m_subtype = e[1];
        EXPECT_EQ(SpiralPostVariant(c), e[2]) << e[0] << "/" << e[1];
    }

    // In every case the sum equals each side's (inner + outer) / 2 after the sync, and mode 0 also
    // copies outer into inner; for example, front mode 2 and back mode 0 give (10 + 35) / 2 + 25 =
    // 47.5.
    struct Case {
        int front_mode, back_mode;
        double front_inner, back_inner, sum;
    };
    // front 10 inner / 35 outer, back 15 inner / 25 outer
    const Case cases[] = {
        {0, 0, 35.0, 25.0, 60.0}, {2, 0, 10.0, 25.0, 47.5}, {1, 2, 10.0, 15.0, 42.5}, {0, 1, 35.0, 15.0, 55.0},
    };
    for (const Case& k : cases) {
        DlgSpiralStepsRecord r;
        r.m_front_inner = 10.0;
        r.m_front_outer = 35.0;
        r.m_back_inner = 15.0;
        r.m_back_outer = 25.0;
        r.m_front_mode = k.front_mode;
        r.m_back_mode = k.back_mode;
        SyncSpiralStepMeasures(r);
        EXPECT_EQ(r.m_front_inner, k.front_inner);
        EXPECT_EQ(r.m_back_inner, k.back_inner);
        EXPECT_EQ(r.m_undercut_sum, k.sum);
    }
}

// ---------------------------------------------------------------------------------------------
// Step angle

TEST(SpiralStepAngle, APickOpensTheAngleOrTheLanding)
{
    ACSpiralStair s;  // 30 steps of 24°
    // Step 4 is given an angle other than the standard 24° to show that the fill reads the step's
    // own angle.
    s.m_steps.m_step_alpha[4] = 30.0;
    DlgSpiralStepARecord r;
    // Set beforehand so the check below shows that the fill clears it.
    r.m_reset = 1;
    EXPECT_EQ(FillDlgSpiralStepA(s, 4, r), SPIRAL_PICK_ANGLE);
    EXPECT_EQ(r.m_angle, 30.0);
    // The lower bound is the standard angle less 0.000001.
    EXPECT_NEAR(r.m_min_angle, 24.0 - 0.000001, 1e-12);
    EXPECT_EQ(r.m_reset, 0);
    // Index 29, the last of the 30 steps, opens the landing instead of the angle.
    EXPECT_EQ(FillDlgSpiralStepA(s, 29, r), SPIRAL_PICK_LANDING);
    for (const int index : {-1, 30, 64})
        EXPECT_EQ(FillDlgSpiralStepA(s, index, r), SPIRAL_PICK_NONE) << index;
}

TEST(SpiralStepAngle, TheStepsCopyTakesAnOwnAngleOrTheStandardAngle)
{
    // An angle within the tolerance of 24° makes the step common and snaps it to 24°; an angle
    // 0.0005 off keeps it as the step's own; reset makes it common whatever the field holds.
    struct Case {
        double angle;
        int reset;
        int type;
        double alpha;
    };
    const Case cases[] = {
        {30.0, 0, SPIRAL_STEP_OWN, 30.0},
        {24.0, 0, SPIRAL_STEP_COMMON, 24.0},
        {24.0 - 0.0000005, 0, SPIRAL_STEP_COMMON, 24.0},  // within the tolerance
        {24.0 - 0.0005, 0, SPIRAL_STEP_OWN, 24.0 - 0.0005},
        {30.0, 1, SPIRAL_STEP_COMMON, 24.0},  // reset, whatever the field held
    };
    const ACSpiralStair s;
    for (const Case& c : cases) {
        DlgSpiralStepARecord r;
        r.m_angle = c.angle;
        r.m_reset = c.reset;
        // ApplyDlgSpiralStepA answers a changed copy of the steps; the comparison below requires
        // every step but the given one to match the input.
        const ACSpiralStairSteps copy = ApplyDlgSpiralStepA(r, s.m_steps, 4);
        EXPECT_EQ(copy.m_step_type[4], c.type) << c.angle;
        EXPECT_DOUBLE_EQ(copy.m_step_alpha[4], c.alpha) << c.angle;
        ACSpiralStairSteps expect(s.m_steps);
        expect.m_step_type[4] = copy.m_step_type[4];
        expect.m_step_alpha[4] = copy.m_step_alpha[4];
        stair_compare::ExpectSpiralStepsSame(copy, expect, "only step 4");
    }
    DlgSpiralStepARecord r;
    r.m_angle = 40.0;
    // For indices 30 and -1, the copy equals the input.
    stair_compare::ExpectSpiralStepsSame(ApplyDlgSpiralStepA(r, s.m_steps, 30), s.m_steps, "no such step");
    stair_compare::ExpectSpiralStepsSame(ApplyDlgSpiralStepA(r, s.m_steps, -1), s.m_steps, "no such step");
}

// ---------------------------------------------------------------------------------------------
// Exit landing

TEST(SpiralLanding, KindsAndTypesMapBothWays)
{
    // Landing kind and type map one to one: kind 0 to type 1, 1 to 4, 2 to 2 and 3 to 3.
    const int pairs[][2] = {{0, 1}, {1, 4}, {2, 2}, {3, 3}};
    for (const auto& p : pairs) {
        EXPECT_EQ(SpiralLandingTypeOfKind(p[0]), p[1]);
        // The second argument is the kind kept when the type is unknown; for known types it is
        // ignored, as the 9 shows.
        EXPECT_EQ(SpiralLandingKindOfType(p[1], 9), p[0]);
    }
    // Kinds outside 0..3 open as type 0.
    EXPECT_EQ(SpiralLandingTypeOfKind(7), 0) << "opens as no landing";
    EXPECT_EQ(SpiralLandingTypeOfKind(-1), 0);
    EXPECT_EQ(SpiralLandingKindOfType(7, 2), 2) << "an unknown type keeps the kind";
}

TEST(SpiralLanding, FillAndTheDimensionsCopy)
{
    ACSpiralStairDim dim;
    // With kind 3 stored, the fill reports the rectangular landing type.
    dim.m_lndtop = 3;
    dim.m_alndtop = 75.0;
    dim.m_dlndtop = 1200.0;
    DlgSpiralLandingRecord r;
    FillDlgSpiralLanding(dim, r);
    EXPECT_EQ(r.m_landing_type, SPIRAL_LANDING_RECTANGULAR);
    EXPECT_EQ(r.m_landing_angle, 75.0);
    EXPECT_EQ(r.m_landing_length, 1200.0);

    // no landing: angle and length are written all the same
    r.m_landing_type = SPIRAL_LANDING_NONE;
    r.m_landing_angle = 90.0;
    r.m_landing_length = 800.0;
    // ApplyDlgSpiralLanding answers a copy and leaves the dimensions it was given as they were.
    const ACSpiralStairDim copy = ApplyDlgSpiralLanding(r, dim);
    EXPECT_EQ(copy.m_lndtop, 0);
    EXPECT_EQ(copy.m_alndtop, 90.0);
    EXPECT_EQ(copy.m_dlndtop, 800.0);
    ACSpiralStairDim expect(dim);
    expect.m_lndtop = 0;
    expect.m_alndtop = 90.0;
    expect.m_dlndtop = 800.0;
    stair_compare::ExpectSpiralDimsSame(copy, expect, "landing copy");
    EXPECT_EQ(dim.m_lndtop, 3) << "the stair's record is not touched";
}

// ---------------------------------------------------------------------------------------------
// Exit construction

TEST(SpiralTopTread, FillMakesThePictureCode)
{
    // The picture code is type × 100 + top_to_floor × 10 + option; for example, type 3,
    // top_to_floor 1 and option 2 give 312. like_steps is bit 0 of the option bits (bits 2 → 0,
    // bits 3 → 1).
    struct Case {
        int type, option, top_to_floor, opt_bits;
        int code, like_steps;
    };
    const Case cases[] = {{3, 1, 0, 0, 301, 0}, {3, 2, 1, 1, 312, 1}, {4, 1, 1, 2, 411, 0}, {4, 2, 0, 3, 402, 1}};
    for (const Case& c : cases) {
        ACSpiralStair s;
        s.m_constr.m_type = c.type;
        s.m_constr.m_toptread = c.option;
        // The offset is passed through as stored, and the last step width comes from m_dlndtop;
        // the minimum width is 50 in every case.
        s.m_constr.m_toptread_val = -35.0;
        s.m_constr.m_toptread_opt = c.opt_bits;
        s.m_dim.m_top_to_floor = c.top_to_floor;
        s.m_dim.m_dlndtop = 30.0;
        DlgSpiralTopTreadRecord r;
        FillDlgSpiralTopTread(s, r);
        EXPECT_EQ(r.m_constr, &s.m_constr);
        EXPECT_EQ(r.m_tread_code, c.code);
        EXPECT_EQ(r.m_top_to_floor, c.top_to_floor);
        EXPECT_EQ(r.m_last_step_width, 30.0);
        EXPECT_EQ(r.m_tread_offset, -35.0);
        EXPECT_EQ(r.m_min_width, 50.0);
        EXPECT_EQ(r.m_like_steps, c.like_steps);
    }
}

// The exit offset as the dialog offers it: a new stair's 20 mm; a stair saved with the earlier
// start value -1 is offered 20 mm too (the stair keeps -1 until OK); a typed offset as it stands.
TEST(SpiralTopTread, FillOffersTheExitOffsetABuilderExpects)
{
    struct Case {
        double stored, offered;
    };
    // The first row reads the stored value of a new stair, so it follows whatever start value the
    // construction sets.
    const Case cases[] = {{ACSpiralStair().m_constr.m_toptread_val, 20.0}, {-1.0, 20.0}, {-1.5, -1.5}, {0.0, 0.0},
                          {-200.0, -200.0}};
    for (const Case& c : cases) {
        ACSpiralStair s;
        s.m_constr.m_toptread_val = c.stored;
        DlgSpiralTopTreadRecord r;
        FillDlgSpiralTopTread(s, r);
        EXPECT_EQ(r.m_tread_offset, c.offered) << c.stored;
        // Filling changes only the record, never the stair's stored offset.
        EXPECT_EQ(s.m_constr.m_toptread_val, c.stored);
    }
}

TEST(SpiralTopTread, WriteBackSetsTheConstructionAndAnswersADimensionsCopy)
{
    struct Case {
        int code, like_steps, opt_before;
        int option, opt_after;
    };
    // Decoding on write-back: the option is the code's last digit, and like_steps sets or clears
    // bit 0 of the option bits, leaving the other bits; for example, 312 with like_steps 1 turns
    // bits 2 into 3, and 301 with like_steps 0 turns 3 into 2.
    const Case cases[] = {{312, 1, 2, 2, 3}, {301, 0, 3, 1, 2}, {411, 1, 0, 1, 1}};
    for (const Case& c : cases) {
        ACSpiralStair s;
        s.m_constr.m_toptread_opt = c.opt_before;
        DlgSpiralTopTreadRecord r;
        r.m_tread_code = c.code;
        r.m_tread_offset = 120.0;
        r.m_like_steps = c.like_steps;
        r.m_last_step_width = 600.0;
        // The code's tens digit, so the record's switch matches its picture code.
        r.m_top_to_floor = c.code / 10 % 10;
        ACSpiralConstr expect(s.m_constr);
        // The construction is written in place, while the dimensions come back as a copy whose
        // last step width and top_to_floor are taken from the record.
        const ACSpiralStairDim copy = ApplyDlgSpiralTopTread(r, s.m_constr, s.m_dim);
        expect.m_toptread = c.option;
        expect.m_toptread_val = 120.0;
        expect.m_toptread_opt = c.opt_after;
        stair_compare::ExpectSpiralConstrSame(s.m_constr, expect, "construction");
        ACSpiralStairDim dim(s.m_dim);
        dim.m_dlndtop = 600.0;
        dim.m_top_to_floor = r.m_top_to_floor;
        stair_compare::ExpectSpiralDimsSame(copy, dim, "dimensions copy");
    }
}

}  // namespace
