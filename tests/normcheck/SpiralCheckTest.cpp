// DIN 18065 and DIN EN ISO 14122-3 checks of a spiral stair: goings are chords of the step
// angles, 2 R sin(phi / 2).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/normcheck/NormFixtures.h"

using namespace normtest;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

Report RunDin(const ACSpiralStair& s, int cls)
{
    Report r;
    r.n = CheckSpiralStairDin18065(r.data(), s, Limits(cls));
    ExpectOkRule(r);
    return r;
}

Report RunIso(const ACSpiralStair& s)
{
    Report r;
    r.n = CheckSpiralStairIso14122(s, r.data());
    return r;
}

// Walking-line radius 600, 12 steps of 22.5 degrees, rise 190: goings 234.1, step rule 614.1.
std::unique_ptr<ACSpiralStair> Stair600()
{
    auto s = SpiralStair(12, 30.0);
    ACSpiralStairSteps& st = s->m_steps;
    st.m_dwline[1] = 600.0;
    st.SetCommonAngle(22.5);
    for (int i = 0; i < st.m_nsteps; ++i)
        st.m_step_alpha[i] = 22.5;
    st.m_rises[0] = 190.0;
    return s;
}

TEST(DinSpiral, SectionsInReportOrder)
{
    auto s = SpiralStair();
    using V = std::vector<std::int32_t>;
    const V general = {NORM_DIN_GOINGS, NORM_DIN_STEP_RULE,   NORM_DIN_UNDERCUT_OUTER, NORM_DIN_UNDERCUT_INNER,
                       NORM_DIN_LEAST_TREAD, NORM_DIN_RISES, NORM_DIN_WLINE_RADII, NORM_DIN_WIDTHS, NORM_DIN_HEADROOM};
    // The narrow end of the treads is tested in every class (50 or 100, see below).
    V sections = general;
    sections.insert(sections.end() - 1, NORM_DIN_MEASURING_LINE);
    for (int cls = 0; cls < 4; ++cls)
        EXPECT_EQ(RunDin(*s, cls).Headings(), sections) << cls;
}

TEST(DinSpiral, GoingsAndStepRule)
{
    auto s = Stair600();
    const double g = 1200.0 * std::sin(11.25 * kDeg);
    ASSERT_NEAR(g, 234.1, 0.05);
    Report r = RunDin(*s, 0);
    EXPECT_TRUE(r.OkIn(NORM_DIN_GOINGS)) << r.Dump();
    EXPECT_TRUE(r.OkIn(NORM_DIN_STEP_RULE)) << r.Dump();
    EXPECT_NEAR(r.All(NORM_DIN_LEAST_TREAD)[0].limit, 260.0 - g, 1e-6);

    // A step of 95 degrees is no going, but a step of the step rule: 1200 sin 47.5 + 380.
    s->m_steps.m_step_alpha[3] = 95.0;
    r = RunDin(*s, 0);
    EXPECT_TRUE(r.OkIn(NORM_DIN_GOINGS)) << r.Dump();
    std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_STEP_RULE);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].id, NORM_DIN_STEP_TOO_LARGE);
    EXPECT_EQ(f[0].index, 3);
    EXPECT_NEAR(f[0].value, 1264.7, 0.05);
    EXPECT_EQ(f[0].limit, 650.0);

    // First step too wide: noted as the first; a middle one of twice the standard going as a
    // landing (class 0: 230..370).
    s = Stair600();
    s->m_steps.m_step_alpha[0] = 40.0;
    s->m_steps.m_step_alpha[2] = 47.0;  // 1200 sin 23.5 above twice 1200 sin 11.25
    s->m_steps.m_step_alpha[4] = 40.0;
    f = RunDin(*s, 0).FindingsIn(NORM_DIN_GOINGS);
    ASSERT_EQ(f.size(), 3u);
    const int flags[3] = {NORM_NOTE_FIRST, NORM_NOTE_LANDING, 0};
    const int index[3] = {0, 2, 4};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(f[k].id, NORM_DIN_STEP_TOO_LARGE);
        EXPECT_EQ(f[k].index, index[k]);
        EXPECT_EQ(f[k].flags, flags[k]) << k;
        EXPECT_NEAR(f[k].value, 1200.0 * std::sin(s->m_steps.m_step_alpha[index[k]] / 2.0 * kDeg), 1e-9);
    }
}

// The upper floor as the last tread takes the last step out of the goings on the walking line
// and on the measuring line, not out of the step rule.
TEST(DinSpiral, LastStepOntoTheFloor)
{
    for (int top : {0, 1}) {
        auto s = Stair600();
        const int last = s->m_steps.m_nsteps - 1;
        s->m_steps.m_step_alpha[last] = 5.0;   // going 52.4, step rule 432.4, measuring line 26.2 < 50
        s->m_steps.m_inner_fllim[1] = 300.0;   // elsewhere 117.1 on the measuring line
        s->m_dim.m_top_to_floor = top;
        const Report r = RunDin(*s, 0);
        auto last_in = [&](std::int32_t section) {
            for (const NormReportEntry& e : r.FindingsIn(section))
                if (e.index == last)
                    return true;
            return false;
        };
        EXPECT_EQ(last_in(NORM_DIN_GOINGS), top == 0) << r.Dump();
        EXPECT_TRUE(last_in(NORM_DIN_STEP_RULE));
        EXPECT_EQ(last_in(NORM_DIN_MEASURING_LINE), top == 0) << r.Dump();
        if (top == 0) {
            EXPECT_EQ(r.FindingsIn(NORM_DIN_GOINGS)[0].flags, 0);  // too small: no note
        }
    }
    // A last step too wide is noted as the last step.
    auto s = Stair600();
    s->m_steps.m_step_alpha[s->m_steps.m_nsteps - 1] = 120.0;
    const std::vector<NormReportEntry> f = RunDin(*s, 0).FindingsIn(NORM_DIN_GOINGS);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].flags, NORM_NOTE_LAST);
}

// The narrow end of the treads, on the inner boundary circle: at least 50 in residential
// buildings with up to two flats (classes 0 and 1), 100 in buildings in general (2 and 3).
TEST(DinSpiral, MeasuringLineOnTheInnerBoundary)
{
    struct Case {
        int cls;
        double r_in, going, limit;  // going on r_in of each 22.5 degree step; limit 0: no finding
    };
    const Case cases[] = {
        {0, 150.0, 58.5, 0.0},    // 300 sin 11.25
        {1, 100.0, 39.0, 50.0},
        {2, 150.0, 58.5, 100.0},
        {3, 150.0, 58.5, 100.0},
        {2, 260.0, 101.5, 0.0},
    };
    for (const Case& c : cases) {
        auto s = Stair600();
        s->m_steps.m_inner_fllim[1] = c.r_in;
        const Report r = RunDin(*s, c.cls);
        ASSERT_EQ(r.All(NORM_DIN_MEASURING_LINE).size(), 1u);
        EXPECT_EQ(r.All(NORM_DIN_MEASURING_LINE)[0].limit, c.cls >= 2 ? 100.0 : 50.0);
        const std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_MEASURING_LINE);
        ASSERT_EQ(static_cast<int>(f.size()), c.limit > 0.0 ? s->m_steps.m_nsteps : 0) << c.cls << " " << c.r_in;
        for (int i = 0; i < static_cast<int>(f.size()); ++i) {
            EXPECT_EQ(f[i].id, NORM_DIN_STEP_TOO_SMALL);
            EXPECT_EQ(f[i].index, i);
            EXPECT_NEAR(f[i].value, c.going, 0.05);
            EXPECT_EQ(f[i].limit, c.limit);
        }
    }
}

TEST(DinSpiral, UndercutsRisesRadiusWidth)
{
    auto s = Stair600();
    ACSpiralStairSteps& st = s->m_steps;
    st.FrontOuter() = 10.0;  // outer undercut 10 + 20
    st.RearOuter() = 20.0;
    st.FrontInner() = 20.0;  // inner undercut 20 + 5
    st.RearInner() = 5.0;
    st.m_rises[0] = 205.0;
    st.m_dwline[1] = 290.0;
    st.m_inner_fllim[1] = st.m_outer_fllim[1] - 700.0;
    const double width = st.m_outer_fllim[1] - st.m_inner_fllim[1];
    ASSERT_LT(width, 800.0);
    const Report r = RunDin(*s, 0);
    EXPECT_TRUE(r.OkIn(NORM_DIN_UNDERCUT_OUTER)) << r.Dump();
    struct Case {
        std::int32_t section, id;
        double value, limit;
    };
    const Case cases[] = {
        {NORM_DIN_UNDERCUT_INNER, NORM_DIN_TOO_SMALL, 25.0, 5.0},
        {NORM_DIN_RISES, NORM_DIN_WLINE_TOO_LARGE, 205.0, 200.0},
        {NORM_DIN_WLINE_RADII, NORM_DIN_WLINE_TOO_SMALL, 290.0, 300.0},
        {NORM_DIN_WIDTHS, NORM_DIN_FLIGHT_TOO_SMALL, width, 800.0},
    };
    for (const Case& c : cases) {
        const std::vector<NormReportEntry> f = r.FindingsIn(c.section);
        ASSERT_EQ(f.size(), 1u) << std::hex << c.section << "\n" << r.Dump();
        EXPECT_EQ(f[0].id, c.id);
        EXPECT_EQ(f[0].index, 0);
        EXPECT_NEAR(f[0].value, c.value, 1e-9);
        EXPECT_NEAR(f[0].limit, c.limit, 1e-9);
    }
}

// Less than a full turn: no step above another, the clear head height is the storey height.
TEST(SpiralHeadroom, DinAndIso)
{
    struct Case {
        double storey;
        bool din, iso;
    };
    const Case cases[] = {{2000.0, false, true}, {1999.0, true, true}, {2300.0, false, false}, {2299.0, false, true}};
    for (const Case& c : cases) {
        auto s = SpiralStair(12, 24.0);
        s->m_dim.m_storey_h = c.storey;
        double h = 0.0;
        ASSERT_EQ(s->SpiralCheckHeadroom(h, 0.0), 1);
        ASSERT_EQ(h, c.storey);
        std::vector<NormReportEntry> f = RunDin(*s, 0).FindingsIn(NORM_DIN_HEADROOM);
        ASSERT_EQ(f.size(), c.din ? 1u : 0u) << c.storey;
        if (c.din) {
            EXPECT_EQ(f[0].id, NORM_DIN_FLIGHT_TOO_SMALL);
            EXPECT_EQ(f[0].value, c.storey);
            EXPECT_EQ(f[0].limit, 2000.0);
        }
        f = RunIso(*s).All(NORM_ISO_HEADROOM_TOO_SMALL);
        ASSERT_EQ(f.size(), c.iso ? 1u : 0u) << c.storey;
        if (c.iso) {
            EXPECT_EQ(f[0].value, c.storey);
            EXPECT_EQ(f[0].limit, 2300.0);
        }
    }
    // A head height that cannot be computed (the walking line misses the steps) is said so,
    // and nothing is compared.
    auto s = SpiralStair(12, 24.0);
    s->m_steps.m_dwline[1] = 5000.0;
    double h = 0.0;
    ASSERT_EQ(s->SpiralCheckHeadroom(h, 0.0), 0);
    const Report din = RunDin(*s, 0);
    const std::vector<NormReportEntry> f = din.FindingsIn(NORM_DIN_HEADROOM);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].id, NORM_DIN_HEADROOM_UNKNOWN);
    EXPECT_FALSE(din.OkIn(NORM_DIN_HEADROOM));
    const Report iso = RunIso(*s);
    EXPECT_TRUE(iso.Has(NORM_ISO_HEADROOM_UNKNOWN));
    EXPECT_FALSE(iso.Has(NORM_ISO_HEADROOM_TOO_SMALL));
}

// Step rule 600..660: the first step, the last step, a step of at least twice the standard
// step angle (degrees against degrees); undercut at least 10; usable width at least 450.
TEST(IsoSpiral, StepRuleUndercutWidth)
{
    auto s = Stair600();  // standard step 22.5 degrees, rise 190: 614.1
    ACSpiralStairSteps& st = s->m_steps;
    const int last = st.m_nsteps - 1;
    st.m_step_alpha[0] = 10.0;     // 104.6 + 380 too small, the first
    st.m_step_alpha[3] = 45.0;     // twice the standard angle: a landing
    st.m_step_alpha[5] = 44.9;     // too large, nothing to note
    st.m_step_alpha[last] = 40.0;  // too large, the last
    s->m_dim.m_overlap = 9.0;
    st.m_inner_fllim[1] = st.m_outer_fllim[1] - 449.0;
    const Report r = RunIso(*s);
    struct Case {
        std::int32_t id;
        int index, flags;
        double value, limit;
    };
    auto chord = [](double phi) { return 1200.0 * std::sin(phi / 2.0 * kDeg) + 380.0; };
    const Case cases[] = {
        {NORM_ISO_STEP_RULE_TOO_SMALL, 0, NORM_NOTE_FIRST, chord(10.0), 600.0},
        {NORM_ISO_STEP_RULE_TOO_LARGE, 3, NORM_NOTE_LANDING, chord(45.0), 660.0},
        {NORM_ISO_STEP_RULE_TOO_LARGE, 5, 0, chord(44.9), 660.0},
        {NORM_ISO_STEP_RULE_TOO_LARGE, last, NORM_NOTE_LAST, chord(40.0), 660.0},
        {NORM_ISO_UNDERCUT_TOO_SMALL, 0, 0, 9.0, 10.0},
        {NORM_ISO_WIDTH_TOO_SMALL, 0, 0, 449.0, 600.0},
    };
    ASSERT_EQ(r.n, 1 + 6) << r.Dump();
    for (int i = 0; i < 6; ++i) {
        const NormReportEntry& e = r.e[1 + i];
        EXPECT_EQ(e.id, cases[i].id) << i;
        EXPECT_EQ(e.index, cases[i].index) << i;
        EXPECT_EQ(e.flags, cases[i].flags) << i;
        EXPECT_NEAR(e.value, cases[i].value, 1e-9) << i;
        EXPECT_EQ(e.limit, cases[i].limit) << i;
    }
}

}  // namespace
