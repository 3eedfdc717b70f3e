/*
 * Tests ACConstr itself. It covers constructor defaults and copying, the common steps Create runs
 * before it chooses a branch by m_type, and the values CalcWLineData derives for lateral
 * stringers: height, step position, top tread and landing steps. It also covers the lateral string
 * lines, flights beyond the stair's count being left untouched, and GetBanisterBaseLine. Failures
 * are checked through -1 returns and UTF-16 trace entries that TraceCapture records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrBeams.h"
#include "model/ACConstrSaddledStr.h"
#include "tests/model/ConstrFixture.h"
#include "tests/common/TraceCapture.h"

namespace {

using F = ConstrPlan::Flight;

using Capture = kctest::TraceCapture;

// Widening each char works because to_string of an int yields only ASCII digits and a minus sign.
std::u16string U16(int v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

std::u16string Trace(const char16_t* cls, const char16_t* func, int line, int ival = 0)
{
    return u"KCErrReturnI::" + std::u16string(cls) + u"::" + func + u"::" + U16(line) + u"::int=" + U16(ival) +
           u",double=0.0000000000";
}

TEST(ACConstr, ConstructorDefaults)
{
    ACConstr c;
    EXPECT_EQ(c.m_version, 5001);
    EXPECT_EQ(c.m_type, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.m_dinner_beam[i], 100.0);
        EXPECT_EQ(c.m_douter_beam[i], 100.0);
    }
    EXPECT_EQ(c.m_dfloor, 150.0);
    EXPECT_EQ(c.m_str_btm_dcut, 50.0);
    EXPECT_EQ(c.m_str_btm_dmiter, 200.0);
    EXPECT_EQ(c.m_dstep_top, 20.0);
    EXPECT_EQ(c.m_dstep_btm, 20.0);
    EXPECT_EQ(std::u16string(c.m_profile.m_designation), u"RRO60X40X4");
    EXPECT_EQ(std::u16string(c.m_profile_step_mount.m_designation), u"FL30X5");
    EXPECT_EQ(c.m_lnd_step_d, -1.0);
    EXPECT_EQ(c.m_bm_outer_joining[0], 3);
    EXPECT_EQ(c.m_bm_outer_joining[1], 3);
    EXPECT_EQ(c.m_bm_inner_joining[0], 3);
    EXPECT_EQ(c.m_bm_inner_joining[1], 3);
    EXPECT_EQ(c.m_ijoin[0], 2);
    EXPECT_EQ(c.m_ijoin[1], 2);
    EXPECT_EQ(c.m_ojoin[0], 2);
    EXPECT_EQ(c.m_ojoin[1], 2);
    EXPECT_EQ(c.m_lnd_ijoin[0], 0);  // defined even when neither loaded nor edited
    EXPECT_EQ(c.m_lnd_ijoin[1], 0);
    EXPECT_EQ(c.m_toptread, 2);
    EXPECT_EQ(c.m_btmtread, 3);
    EXPECT_EQ(c.m_beam_a[2].m_npoints_cap, 128);
    EXPECT_EQ(c.m_lat_inner.m_element_cap, 16);

    // Copies carry the point lists.
    c.m_beam_c[1].AddPoint(1, 0, 1.0, 2.0, 3.0);
    // The copy gets point arrays of its own, so its point pointer differs from the source's.
    ACConstr copy(c);
    ASSERT_EQ(copy.m_beam_c[1].m_npoints, 1);
    EXPECT_EQ(copy.m_beam_c[1].m_points[0].z, 3.0);
    EXPECT_NE(copy.m_beam_c[1].m_points, c.m_beam_c[1].m_points);
}

TEST(ACConstr, CreateUnknownTypeFailsAfterTheCommonSteps)
{
    Capture cap;
    ConstrPlan plan({F{}});
    ACConstr c;
    // Type 4 has no branch in Create, so it fails only after the common steps.
    c.m_type = 4;
    c.m_str_btm_dcut = -5.0;
    c.m_bm_btm_delta = -3.0;
    c.m_lnd_step_d = 12.0;
    c.m_beam_a[0].SetFromPointAngleLength(1.0, 2.0, 0.0, 3.0);
    EXPECT_EQ(c.Create(plan.in), -1);
    EXPECT_TRUE(cap.HasLine(Trace(u"ACConstr", u"Create", 292, 4)));
    EXPECT_EQ(c.m_str_btm_dcut, 0.0);  // steps 1 to 3 ran
    EXPECT_EQ(c.m_bm_btm_delta, 0.0);
    EXPECT_EQ(c.m_nflights, 1);
    EXPECT_EQ(c.m_handover[1], 9);
    EXPECT_EQ(c.m_lnd_step_d, 12.0);  // nothing of step 4
    EXPECT_EQ(c.m_beam_a[0].m_length, 3.0);
}

// More than three flights, or no overlap points, make Create return -1.
TEST(ACConstr, CreateRefusesInputItCannotIndex)
{
    Capture cap;
    ConstrPlan plan({F{}});
    ACConstr c;
    plan.in.m_nflights = 4;
    EXPECT_EQ(c.Create(plan.in), -1);
    plan.in.m_nflights = 1;
    plan.in.m_outer_overlaps = nullptr;
    EXPECT_EQ(c.Create(plan.in), -1);
}

// A zero pitch makes CalcWLineData return 0 and report it, yet Create with the default type still
// succeeds and fills the beam points.
TEST(ACConstr, ZeroPitchIsReportedAndCreateGoesOn)
{
    Capture cap;
    ConstrPlan plan({F{}});
    plan.in.m_pitch[0] = 0.0;
    ACConstr c;
    EXPECT_EQ(c.CalcWLineData(plan.in), 0);
    EXPECT_TRUE(cap.HasLine(u"CalcWLineData: m_rise_alpha[0]=0.0, m_rise_alpha[0]=0.0"));
    EXPECT_EQ(c.Create(plan.in), 0);
    EXPECT_GT(c.m_beam_a[0].m_npoints, 0);
}

struct LateralCase {
    int kind;
    double h;
    int pos;
    double going;
};

// For kind 10 the height is what the step needs plus 40, and the step sits 20 down. For a 60 high
// section the step is centred (position 0), 20 down (position 1), or 20 above the bottom (position
// 2).
TEST(ACConstr, LateralStringerHeightsAndStepPositions)
{
    const LateralCase cases[] = {
        {10, 0.0, 0, 250.0}, {10, 0.0, 1, 250.0}, {10, 0.0, 2, 250.0},
        {1, 60.0, 0, 250.0}, {1, 60.0, 0, 20.0}, {1, 60.0, 1, 250.0}, {1, 60.0, 2, 250.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kind * 100 + k.pos);
        ConstrPlan plan({F{}});
        plan.in.m_going[0] = k.going;
        ACConstr c;
        c.m_type = 3;
        c.m_profile.m_kind = k.kind;
        c.m_profile.m_h = k.h;
        c.m_dstep_pos = k.pos;
        c.m_toptread_opt = 0;
        ASSERT_EQ(c.CalcWLineData(plan.in), 1);
        const double a = plan.in.m_pitch[0];
        // What a step needs at pitch a: cos(a) · 40 + (30 + going) · sin(a). The short going of 20
        // makes this small.
        const double need = std::cos(a) * 40.0 + (30.0 + k.going) * std::sin(a);
        EXPECT_NEAR(c.m_str_need_max, need, 1e-9);
        if (k.kind == 10) {
            EXPECT_NEAR(c.m_str_height, need + 40.0, 1e-9);
            EXPECT_EQ(c.m_dstep, 20.0);
        } else {
            EXPECT_EQ(c.m_str_height, 60.0);
            const double expect = k.pos == 0 ? (60.0 - need) / 2.0 : k.pos == 1 ? 20.0 : 60.0 - need - 20.0;
            EXPECT_NEAR(c.m_dstep, expect, 1e-9);
        }
    }
    // A steep short step needs more than the hollow section: the step sits above its top.
    ConstrPlan plan({F{}});
    ACConstr c;
    c.m_type = 3;
    c.m_profile.m_kind = 1;
    c.m_profile.m_h = 60.0;
    c.CalcWLineData(plan.in);
    EXPECT_LT(c.m_dstep, 0.0);
}

TEST(ACConstr, TopTreadOptions)
{
    ConstrPlan plan({F{}});
    ACConstr c;
    c.m_type = 3;
    c.m_toptread_opt = 2;
    ASSERT_EQ(c.CalcWLineData(plan.in), 1);
    // Option 2 sets the top tread one rise up: going · tan(pitch) = 250 · tan(pitch).
    EXPECT_NEAR(c.m_toptread_val, 250.0 * std::tan(plan.in.m_pitch[0]), 1e-9);
    EXPECT_EQ(c.m_toptread_d, c.m_toptread_val);
    c.m_toptread_opt = 3;  // bit 1 wins
    c.CalcWLineData(plan.in);
    EXPECT_EQ(c.m_toptread_d, c.m_dstep_top);
}

// Without a top tread option the result does not depend on what earlier runs on the same
// record chose: it is that of a fresh record.
TEST(ACConstr, TopTreadOptionZeroGivesWhatAFreshRecordGives)
{
    ConstrPlan plan({F{}});
    ACConstr fresh;
    fresh.m_type = 3;
    fresh.m_toptread_opt = 0;
    ASSERT_EQ(fresh.CalcWLineData(plan.in), 1);
    EXPECT_EQ(fresh.m_toptread_d, 0.0);
    for (int earlier : {1, 2, 3}) {
        ACConstr c;
        c.m_type = 3;
        c.m_toptread_opt = earlier;
        ASSERT_EQ(c.CalcWLineData(plan.in), 1);
        ASSERT_NE(c.m_toptread_d, 0.0) << earlier;
        c.m_toptread_opt = 0;
        ASSERT_EQ(c.CalcWLineData(plan.in), 1);
        EXPECT_EQ(c.m_toptread_d, fresh.m_toptread_d) << earlier;
    }
}

TEST(ACConstr, LandingStepPositions)
{
    struct Case {
        int pos;
        double lnd_d;
        double expect;
    };
    // Position 1 gives 0. Position 2 gives -40 with no landing step distance (-1) and -50 with 50.
    // Position 3 takes m_lnd_dstep_top (33).
    const Case cases[] = {{1, -1.0, 0.0}, {2, -1.0, -40.0}, {2, 50.0, -50.0}, {3, -1.0, 33.0}};
    for (const auto& k : cases) {
        ConstrPlan plan({F{}});
        ACConstr c;
        c.m_type = 3;
        c.m_profile.m_kind = 10;
        c.m_lnd_dstep_pos = k.pos;
        c.m_lnd_step_d = k.lnd_d;
        c.m_lnd_dstep_top = 33.0;
        c.CalcWLineData(plan.in);
        EXPECT_EQ(c.m_lnd_dstep, k.expect) << k.pos;
    }
}

TEST(ACConstr, EndHeightsComeFromTheLastPoints)
{
    ConstrPlan plan({F{}});
    ACConstr c;
    ASSERT_EQ(c.Create(plan.in), 0);
    for (int g = 0; g < 4; ++g) {
        const BCLine& l = c.Group(g)[0];
        ASSERT_GT(l.m_npoints, 0);
        EXPECT_EQ(l.m_user_d2, l.m_points[l.m_npoints - 1].z);
    }
    // Flight 1 does not exist here, so its line has no points and its end height equals its start
    // height.
    EXPECT_EQ(c.m_beam_a[1].m_user_d2, c.m_beam_a[1].m_user_d1);  // no points: the start height
}

TEST(ACConstr, LateralStringLines)
{
    ConstrPlan plan({F{}});
    ACConstr c;
    c.m_type = 3;
    c.m_profile.m_kind = 10;
    c.m_profile.m_b = 15.0;
    c.m_dstep_beam = 0.0;
    ASSERT_EQ(c.Create(plan.in), 0);
    const int n = plan.m_n;
    // Each step gives two points on each line: at the step, and 40 below the overlap.
    ASSERT_EQ(c.m_lat_inner.m_point_cnt, 2 * n);
    ASSERT_EQ(c.m_lat_outer.m_point_cnt, 2 * n);
    // The plan runs along +y with the inner side at x = 1000.
    EXPECT_NEAR(c.m_lat_inner.m_start_x, 1015.0, 1e-9);
    EXPECT_NEAR(c.m_lat_outer.m_start_x, 0.0, 1e-9);
    for (int j = 0; j < n; ++j) {
        EXPECT_NEAR(c.m_lat_inner.m_points[2 * j].x, 1015.0, 1e-9);
        EXPECT_NEAR(c.m_lat_inner.m_points[2 * j].z, plan.m_inner_steps.m_points[j].z, 1e-12);
        EXPECT_NEAR(c.m_lat_inner.m_points[2 * j + 1].z, plan.m_inner_overlaps.m_points[j].z - 40.0, 1e-12);
        EXPECT_NEAR(c.m_lat_outer.m_points[2 * j].x, 0.0, 1e-9);
    }
    EXPECT_EQ(c.m_lnd_step_d, -1.0);
    EXPECT_EQ(c.m_lnd_dstep, c.m_dstep);

    // A stair with a radius larger than the section places the line's middle at the gap.
    plan.in.m_inner_r = 100.0;
    ASSERT_EQ(c.Create(plan.in), 0);
    EXPECT_NEAR(c.m_lat_inner.m_start_x, 1007.5, 1e-9);
}

TEST(ACConstr, LateralStringLineWithoutParallelFails)
{
    // Two small arcs in a row, turning either way: offset by more than their radius both
    // become corners, and a corner cannot follow a corner. The inner line lies at the gap and
    // the whole section (the gap and half the section when the stair's radius is larger than
    // the section), the outer one at the gap.
    struct Case {
        bool outer;
        double inner_r;
        const char16_t* trace;
    };
    const Case cases[] = {
        {false, 0.0, u"KCErrReturnI::ACConstr::CalcLateralStringLines::548::int=3,double=15.0000000000"},
        {false, 100.0, u"KCErrReturnI::ACConstr::CalcLateralStringLines::536::"},
        {true, 0.0, u"KCErrReturnI::ACConstr::CalcLateralStringLines::578::"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.outer ? "outer" : "inner") << ", radius " << k.inner_r);
        Capture cap;
        ConstrPlan plan({F{}});
        plan.in.m_inner_r = k.inner_r;
        BCArcLine& p = k.outer ? plan.m_outer_steps : plan.m_inner_steps;
        p.SetStart(k.outer ? 0.0 : 1000.0, 0.0, 0.0);
        p.Clear();
        // A long straight followed by two arcs of length 5 that turn opposite ways.
        p.AppendElement(3000.0, 0.0);
        p.AppendElement(5.0, 0.3);
        p.AppendElement(5.0, -0.3);
        ACConstr c;
        c.m_type = 3;
        c.m_profile.m_kind = 10;
        c.m_profile.m_b = 15.0;
        c.m_dstep_beam = k.outer ? 15.0 : 0.0;
        EXPECT_EQ(c.Create(plan.in), -1);
        EXPECT_TRUE(cap.Has(k.trace));
        EXPECT_TRUE(cap.HasLine(Trace(u"ACConstr", u"Create", 288, 3)));
    }
}

// A half turn makes type 1 fail, which Create reports with type 1. Type 3 with a lateral profile
// then fails as well, with type 3.
TEST(ACConstr, LateralBranchesReportTheirFailures)
{
    Capture cap;
    ConstrPlan plan({F{}, F{}}, {90.0});
    ACConstr c;
    c.m_type = 1;
    plan.in.m_turn_rad[0] = std::acos(-1.0);  // a half turn gives the beam faces no corner
    EXPECT_EQ(c.Create(plan.in), -1);
    EXPECT_TRUE(cap.HasLine(Trace(u"ACConstr", u"Create", 193, 1)));
    c.m_type = 3;
    plan.in.m_lat_profile = 1;
    EXPECT_EQ(c.Create(plan.in), -1);
    EXPECT_TRUE(cap.HasLine(Trace(u"ACConstr", u"Create", 241, 3)));
}

// Whatever the construction type, the settings and lines of a flight the stair does not have
// are left as they were.
TEST(ACConstr, FlightsTheStairDoesNotHaveAreLeftAlone)
{
    for (int type = 0; type <= 3; ++type) {
        for (int nf : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << "type " << type << ", " << nf << " flights");
            ConstrPlan plan(nf == 1 ? std::vector<F>{F{}} : std::vector<F>{F{}, F{}}, {90.0});
            ACConstr c;
            c.m_type = type;
            if (type == 2)
                SetDefaultConstrProfile(2, c.m_profile, 0);
            for (int k = nf; k < 3; ++k) {
                c.m_dinner_beam[k] = 555.0;
                c.m_douter_beam[k] = 444.0;
                c.m_going[k] = 123.0;
                c.m_rise_alpha[k] = 0.5;
                for (int g = 0; g < 4; ++g) {
                    c.Group(g)[k].SetFromPointAngleLength(7.0, 8.0, 0.3, 9.0);
                    c.Group(g)[k].m_user_d1 = 77.0;
                }
            }
            ASSERT_EQ(c.Create(plan.in), 0);
            for (int k = nf; k < 3; ++k) {
                EXPECT_EQ(c.m_dinner_beam[k], 555.0) << k;
                EXPECT_EQ(c.m_douter_beam[k], 444.0) << k;
                EXPECT_EQ(c.m_going[k], 123.0) << k;
                EXPECT_EQ(c.m_rise_alpha[k], 0.5) << k;
                for (int g = 0; g < 4; ++g) {
                    const BCLine& l = c.Group(g)[k];
                    EXPECT_TRUE(l.m_x1 == 7.0 && l.m_y1 == 8.0 && l.m_angle == 0.3 && l.m_length == 9.0) << g << k;
                    EXPECT_EQ(l.m_user_d1, 77.0) << g << k;
                }
            }
        }
    }
}

// --- GetBanisterBaseLine ---

BCLine SourceLine(int npoints)
{
    BCLine s;
    s.SetFromPointAngleLength(0.0, 0.0, 0.0, 1000.0);
    s.AllocPoints();
    s.m_user_d1 = 5.0;
    s.m_user_d2 = 500.0;
    for (int i = 0; i < npoints; ++i)
        s.AddPointAtStation(100.0 * (i + 1), 10.0 * (i + 1), 1, 0);
    return s;
}

struct BaseCase {
    int type;
    int flight;
    int npoints;
    std::vector<std::pair<double, double>> expect;  // (y, z) of the target points
    std::vector<int> types;
};

TEST(ACConstr, BanisterBaseLine)
{
    // Type 0 with no point or a single point yields only the start and end heights. Type 2 turns
    // the points into steps, each running level at the previous height to the next station and
    // then rising there.
    const BaseCase cases[] = {
        {0, 0, 0, {{0, 5}, {1000, 500}}, {0, 0}},
        {0, 0, 1, {{0, 5}, {1000, 500}}, {0, 0}},  // one point: as a line without points
        {0, 0, 4, {{100, 20}, {300, 20}, {300, 40}}, {0, 1, 0}},
        {1, 1, 4, {{0, 70}, {100, 70}, {100, 20}, {300, 20}, {300, 40}}, {0, 0, 0, 1, 0}},
        {2, 0, 0, {{0, 5}, {1000, 500}}, {0, 0}},
        {2, 0, 3, {{0, 5}, {100, 5}, {100, 10}, {200, 10}, {200, 20}, {300, 20}, {300, 30}}, {0, 0, 0, 1, 0, 1, 1}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type * 100 + k.npoints);
        ACConstr c;
        c.m_type = k.type;
        const BCLine src = SourceLine(k.npoints);
        BCLine target;
        target.SetFromPointAngleLength(50.0, 0.0, 0.0, 1000.0);
        ASSERT_EQ(c.GetBanisterBaseLine(k.flight, src, 0, target), 0);
        // The target's start is moved back to where it was before the call.
        EXPECT_EQ(target.m_x1, 50.0);  // moved back
        ASSERT_EQ(target.m_npoints, static_cast<int>(k.expect.size()));
        for (int i = 0; i < target.m_npoints; ++i) {
            EXPECT_NEAR(target.m_points[i].y, k.expect[i].first, 1e-9) << i;
            EXPECT_NEAR(target.m_points[i].z, k.expect[i].second, 1e-9) << i;
            EXPECT_EQ(target.m_points[i].type, k.types[i]) << i;
        }
    }
}

TEST(ACConstr, BanisterBaseLineOfLateralStringersFails)
{
    // The target is left shifted by the distance of its side's beam: the outer distance to
    // the right of the run direction for side 0, the inner one to the left for side 1.
    struct Case {
        int side, dir;
        double x1;
    };
    // 50 ± 70 for the outer side and 50 ∓ 30 for the inner side, the sign following the run
    // direction.
    const Case cases[] = {{0, 1, 50.0 + 70.0}, {0, -1, 50.0 - 70.0}, {1, 1, 50.0 - 30.0}, {1, -1, 50.0 + 30.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << k.side << ", direction " << k.dir);
        ACConstr c;
        c.m_type = 3;
        c.m_dir = k.dir;
        c.m_douter_beam[0] = 70.0;
        c.m_dinner_beam[0] = 30.0;
        const BCLine src = SourceLine(4);
        BCLine target;
        target.SetFromPointAngleLength(50.0, 0.0, 0.0, 1000.0);
        target.AllocPoints();
        target.AddPoint(0, 0, 1, 1, 1);
        EXPECT_EQ(c.GetBanisterBaseLine(0, src, k.side, target), -1);
        // On failure, the points the target had are cleared.
        EXPECT_EQ(target.m_npoints, 0);
        EXPECT_EQ(target.m_x1, k.x1);
    }
}

}  // namespace
