// DIN 18065 checks of stairs with rectangular steps and with winding steps.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/normcheck/NormFixtures.h"

using namespace normtest;

namespace {

Report RunDin(const ACRectStair& s, int cls)
{
    Report r;
    r.n = CheckRectStairDin18065(s, Limits(cls), r.data());
    ExpectOkRule(r);
    return r;
}

Report RunDin(const ACStair& s, int cls)
{
    Report r;
    r.n = CheckStairDin18065(s, Limits(cls), r.data());
    ExpectOkRule(r);
    return r;
}

std::vector<double> Uniform(const BCArcLine& wl, double g) { return std::vector<double>(wl.m_point_cnt - 1, g); }

void ExpectFinding(const NormReportEntry& e, std::int32_t id, int index, double value, double limit, int flags,
                   const std::string& what)
{
    EXPECT_EQ(e.id, id) << what;
    EXPECT_EQ(e.index, index) << what;
    EXPECT_NEAR(e.value, value, 1e-6) << what;
    EXPECT_NEAR(e.limit, limit, 1e-9) << what;
    EXPECT_EQ(e.flags, flags) << what;
}

TEST(DinStair, SectionsInReportOrder)
{
    using V = std::vector<std::int32_t>;
    // The head height cannot be measured (the model holds no ceiling opening): one hint says so.
    const V rect_one = {NORM_DIN_GOINGS,      NORM_DIN_LANDINGS, NORM_DIN_STEP_RULE, NORM_DIN_UNDERCUTS,
                        NORM_DIN_LEAST_TREAD, NORM_DIN_RISES,    NORM_DIN_WIDTHS,    NORM_DIN_HEADROOM_NOT_CHECKED};
    EXPECT_EQ(RunDin(*RectStair(1, 1), 0).Headings(), rect_one);
    EXPECT_EQ(RunDin(*RectStair(1, 1), 2).Headings(), rect_one);
    const V rect_two = {NORM_DIN_GOINGS,      NORM_DIN_TURN_LANDINGS, NORM_DIN_FIRST_TRY, NORM_DIN_LANDINGS,
                        NORM_DIN_STEP_RULE,   NORM_DIN_UNDERCUTS,     NORM_DIN_LEAST_TREAD, NORM_DIN_RISES,
                        NORM_DIN_WIDTHS,      NORM_DIN_HEADROOM_NOT_CHECKED};
    EXPECT_EQ(RunDin(*RectStair(2, 2), 0).Headings(), rect_two);

    const V winding = {NORM_DIN_GOINGS, NORM_DIN_STEP_RULE,   NORM_DIN_UNDERCUTS, NORM_DIN_LEAST_TREAD,
                       NORM_DIN_RISES,  NORM_DIN_WLINE_RADII, NORM_DIN_WIDTHS,    NORM_DIN_MEASURING_LINE};
    auto stair = WindingStair(2);
    stair->m_dim.m_nrises = 19;
    for (int cls = 0; cls < 4; ++cls) {
        V expected = winding;
        if (cls >= 2)
            expected.push_back(NORM_DIN_MANY_RISES);  // more than 18 rises: buildings in general only
        expected.push_back(NORM_DIN_HEADROOM_NOT_CHECKED);
        EXPECT_EQ(RunDin(*stair, cls).Headings(), expected) << cls;
    }
    const Report r = RunDin(*stair, 3);
    ASSERT_TRUE(r.Has(NORM_DIN_MANY_RISES));
    EXPECT_EQ(r.All(NORM_DIN_MANY_RISES)[0].value, 19.0);
    EXPECT_EQ(r.All(NORM_DIN_MANY_RISES)[0].limit, 18.0);
    stair->m_dim.m_nrises = 18;
    EXPECT_FALSE(RunDin(*stair, 2).Has(NORM_DIN_MANY_RISES));
}

// 2 h + g within 590..650; the last step from the last nosing to the end of the walking line.
TEST(DinStair, StepRule)
{
    struct Case {
        const char* name;
        double h, g, last;
        int top_to_floor;
        std::int32_t id;  // of every regular step, 0 none
        double s;
        std::int32_t last_id;
        double last_s;
        int last_flags;
    };
    const Case cases[] = {
        {"at the lower limit", 175.0, 240.0, 240.0, 0, 0, 0.0, 0, 0.0, 0},
        {"within half a millimetre", 175.0, 239.6, 240.0, 0, 0, 0.0, 0, 0.0, 0},
        {"just below", 175.0, 239.4, 240.0, 0, NORM_DIN_STEP_TOO_SMALL, 589.4, 0, 0.0, 0},
        {"above", 190.0, 271.0, 260.0, 0, NORM_DIN_STEP_TOO_LARGE, 651.0, 0, 0.0, 0},
        {"650.3, within half a millimetre", 175.0, 300.3, 300.0, 0, 0, 0.0, 0, 0.0, 0},
        {"650.6", 175.0, 300.6, 300.0, 0, NORM_DIN_STEP_TOO_LARGE, 650.6, 0, 0.0, 0},
        {"last step above", 175.0, 240.0, 320.0, 0, 0, 0.0, NORM_DIN_STEP_TOO_LARGE, 670.0, NORM_NOTE_MAY_IGNORE},
        {"last step below", 175.0, 240.0, 200.0, 0, 0, 0.0, NORM_DIN_STEP_TOO_SMALL, 550.0, 0},
        {"last step onto the floor", 175.0, 240.0, 200.0, 1, 0, 0.0, NORM_DIN_STEP_TOO_SMALL, 550.0,
         NORM_NOTE_LAST_ON_FLOOR},
    };
    for (const Case& c : cases) {
        auto s = RectStair(1, 1);
        const int points = s->m_wlines[0].m_point_cnt;
        UniformFlight(*s, points, c.g, c.h, c.last);
        s->m_dim.m_top_to_floor = c.top_to_floor;
        const std::vector<NormReportEntry> f = RunDin(*s, 0).FindingsIn(NORM_DIN_STEP_RULE);
        const int regular = c.id ? points - 1 : 0;
        ASSERT_EQ(static_cast<int>(f.size()), regular + (c.last_id ? 1 : 0)) << c.name;
        for (int k = 0; k < regular; ++k)
            ExpectFinding(f[k], c.id, k, c.s, c.id == NORM_DIN_STEP_TOO_SMALL ? 590.0 : 650.0, 0, c.name);
        if (c.last_id)
            ExpectFinding(f.back(), c.last_id, s->m_shapes.m_inner_steps.m_point_cnt - 1, c.last_s,
                          c.last_id == NORM_DIN_STEP_TOO_SMALL ? 590.0 : 650.0, c.last_flags, c.name);
        // The plan warns of the walking rules exactly where the report finds the step rule.
        EXPECT_EQ(ACStair::IsWithinWalkabilityLimits(c.h, c.g, 2.0 * c.h + c.g), c.id ? 0 : 1) << c.name;
    }

    // The stair with winding steps notes a last step above the limit as the last step; its last
    // step ends where its walking line ends.
    auto w = WindingStair(1);
    BCArcLine& path = w->m_wline;
    PointAfterLast(path, 350.0, path.m_end_x, path.m_end_y);
    const std::vector<NormReportEntry> f = RunDin(*w, 0).FindingsIn(NORM_DIN_STEP_RULE);
    ASSERT_EQ(f.size(), 1u);
    ExpectFinding(f[0], NORM_DIN_STEP_TOO_LARGE, w->m_shapes.m_inner_steps.m_point_cnt - 1,
                  350.0 + 2.0 * 2750.0 / w->m_dim.m_nrises, 650.0, NORM_NOTE_LAST, "winding");
}

// Goings on the walking lines (class 0: 230..370, standard going 275).
TEST(DinStair, Goings)
{
    struct Case {
        const char* name;
        int k;         // going changed, -1 none
        double g;      // its going
        double exit;   // last going to the exit
        int top_to_floor;
        std::int32_t id;
        int index;     // -1: the last step
        double value;
        int flags;
    };
    const Case cases[] = {
        {"first too large", 0, 380.0, 305.0, 0, NORM_DIN_STEP_TOO_LARGE, 0, 380.0, NORM_NOTE_FIRST},
        {"first too small", 0, 220.0, 305.0, 0, NORM_DIN_STEP_TOO_SMALL, 0, 220.0, 0},
        {"a landing of two goings", 3, 550.0, 305.0, 0, NORM_DIN_STEP_TOO_LARGE, 3, 550.0, NORM_NOTE_LANDING},
        {"too large", 3, 380.0, 305.0, 0, NORM_DIN_STEP_TOO_LARGE, 3, 380.0, 0},
        {"last too small", -1, 0.0, 200.0, 0, NORM_DIN_STEP_TOO_SMALL, -1, 200.0, 0},
        {"last onto the floor too small", -1, 0.0, 200.0, 1, NORM_DIN_STEP_TOO_SMALL, -1, 200.0,
         NORM_NOTE_LAST_ON_FLOOR},
        {"last too large", -1, 0.0, 400.0, 0, NORM_DIN_STEP_TOO_LARGE, -1, 400.0, NORM_NOTE_LAST},
        {"last too large onto the floor", -1, 0.0, 400.0, 1, NORM_DIN_STEP_TOO_LARGE, -1, 400.0, NORM_NOTE_LAST},
    };
    for (const Case& c : cases) {
        auto s = RectStair(1, 1);
        std::vector<double> goings = Uniform(s->m_wlines[0], 275.0);
        if (c.k >= 0)
            goings[c.k] = c.g;
        SetGoings(s->m_wlines[0], goings);
        PointAfterLast(s->m_wlines[0], c.exit, s->m_wline_ends[6], s->m_wline_ends[9]);
        s->m_dim.m_top_to_floor = c.top_to_floor;
        const std::vector<NormReportEntry> f = RunDin(*s, 0).FindingsIn(NORM_DIN_GOINGS);
        ASSERT_EQ(f.size(), 1u) << c.name;
        const int index = c.index >= 0 ? c.index : s->m_shapes.m_inner_steps.m_point_cnt - 1;
        ExpectFinding(f[0], c.id, index, c.value, c.id == NORM_DIN_STEP_TOO_SMALL ? 230.0 : 370.0, c.flags, c.name);
    }
}

// Steps are numbered along the stair: one per going and one for each landing between the
// walking lines.
TEST(DinStair, StepNumbersOverWalkingLines)
{
    auto s = RectStair(2, 2);
    ASSERT_EQ(s->m_wlines[0].m_point_cnt, 8);
    std::vector<double> g0 = Uniform(s->m_wlines[0], 275.0), g1 = Uniform(s->m_wlines[1], 275.0);
    g0[2] = 380.0;
    g1[1] = 380.0;
    SetGoings(s->m_wlines[0], g0);
    SetGoings(s->m_wlines[1], g1);
    PointAfterLast(s->m_wlines[1], 380.0, s->m_wline_ends[7], s->m_wline_ends[10]);
    const std::vector<NormReportEntry> f = RunDin(*s, 0).FindingsIn(NORM_DIN_GOINGS);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].index, 2);
    EXPECT_EQ(f[1].index, 8 + 1);
    EXPECT_EQ(f[2].index, 8 + 7 - 1);  // the last of 15 steps
    EXPECT_EQ(f[2].flags, NORM_NOTE_LAST);
}

TEST(DinStair, UndercutsAndLeastTread)
{
    // Undercuts below 30: per walking line, or the one undercut of the stair with winding steps.
    auto rect = RectStair(2, 2);
    rect->m_dim.m_overlap[1] = 29.0;
    std::vector<NormReportEntry> f = RunDin(*rect, 0).FindingsIn(NORM_DIN_UNDERCUTS);
    ASSERT_EQ(f.size(), 1u);
    ExpectFinding(f[0], NORM_DIN_WLINE_TOO_SMALL, 1, 29.0, 1.0, 0, "rect");
    auto wind = WindingStair(1);
    wind->m_dim.m_overlap = 29.0;
    f = RunDin(*wind, 0).FindingsIn(NORM_DIN_UNDERCUTS);
    ASSERT_EQ(f.size(), 1u);
    ExpectFinding(f[0], NORM_DIN_TOO_SMALL, 0, 29.0, 1.0, 0, "winding");

    // Least tread g + u: 260 in classes 0 and 2, 240 in classes 1 and 3; the least going 230.
    struct Case {
        int cls;
        double u;
        bool finding;
    };
    const Case cases[] = {{0, 30.0, false}, {0, 29.0, true}, {2, 30.0, false},
                          {1, 10.0, false}, {1, 9.0, true},  {3, 9.0, true}};
    for (const Case& c : cases) {
        auto s = RectStair(1, 1);
        std::vector<double> goings = Uniform(s->m_wlines[0], 275.0);
        goings[4] = 230.0;
        SetGoings(s->m_wlines[0], goings);
        PointAfterLast(s->m_wlines[0], 305.0, s->m_wline_ends[6], s->m_wline_ends[9]);
        s->m_dim.m_overlap[0] = c.u;
        const Report r = RunDin(*s, c.cls);
        const std::vector<NormReportEntry> section = r.All(NORM_DIN_LEAST_TREAD);
        ASSERT_EQ(section.size(), 1u);
        EXPECT_NEAR(section[0].limit, (c.cls == 0 || c.cls == 2 ? 260.0 : 240.0) - 230.0, 1e-6) << c.cls;
        f = r.FindingsIn(NORM_DIN_LEAST_TREAD);
        ASSERT_EQ(f.size(), c.finding ? 1u : 0u) << c.cls << " " << c.u;
        if (c.finding)
            ExpectFinding(f[0], NORM_DIN_TOO_SMALL, 0, c.u, 0.0, 0, "least tread");
    }
}

TEST(DinStair, Rises)
{
    auto rect = RectStair(2, 2);
    rect->m_dim.m_rise[1] = 195.0;  // class 2 allows 140..190
    std::vector<NormReportEntry> f = RunDin(*rect, 2).FindingsIn(NORM_DIN_RISES);
    ASSERT_EQ(f.size(), 1u);
    ExpectFinding(f[0], NORM_DIN_WLINE_TOO_LARGE, 1, 195.0, 190.0, 0, "rect");
    auto wind = WindingStair(1);
    wind->m_wline.m_rise = 139.0;
    f = RunDin(*wind, 0).FindingsIn(NORM_DIN_RISES);
    ASSERT_EQ(f.size(), 1u);
    ExpectFinding(f[0], NORM_DIN_WLINE_TOO_SMALL, 0, 139.0, 140.0, 0, "winding");
    // A stair built on measures has no rise of its walking line (as it is opened from its file,
    // it holds 0): its rises are the storey height's share of each step, as the plan shows them.
    auto measured = WindingStair(2);
    ASSERT_EQ(measured->MeasValInitFromCurrentStair(), 0);
    ASSERT_EQ(measured->m_info.m_calc_mode, 0);
    measured->m_wline.m_rise = 0.0;
    ASSERT_NEAR(measured->GetWLineRise(), 2750.0 / 17.0, 1e-9);
    EXPECT_TRUE(RunDin(*measured, 0).FindingsIn(NORM_DIN_RISES).empty());
    measured->m_dim.m_storey_h = 3500.0;  // rises of 205.9
    f = RunDin(*measured, 0).FindingsIn(NORM_DIN_RISES);
    ASSERT_EQ(f.size(), 1u);
    ExpectFinding(f[0], NORM_DIN_WLINE_TOO_LARGE, 0, measured->GetWLineRise(), 200.0, 0, "measured");
}

// A stair built on measures is checked on the goings where its step edges cross the walking
// line: the measures of a stair laid out by rise count give that stair's findings (but for the
// last step's step rule: such a stair has no last going, its walking line runs to the upper
// floor's edge).
TEST(DinStair, GoingsOfAStairBuiltOnMeasures)
{
    for (int nf = 1; nf <= 3; ++nf) {
        SCOPED_TRACE(nf);
        auto computed = WindingStair(nf);
        computed->m_dim.m_storey_h = 3200.0;  // rises of 188 and more: step rule findings in class 2
        ASSERT_EQ(computed->RecalcFromNewDimensions(ACStairDim(computed->m_dim), 1, 1), 0);
        auto measured = std::make_unique<ACStair>(*computed);
        ASSERT_EQ(measured->MeasValInitFromCurrentStair(), 0);
        measured->m_wline.m_going = measured->m_wline.m_rise = 0.0;  // as a stair opened from its file
        EXPECT_NEAR(measured->GetWLineGoing(), computed->m_wline.m_going, 1.0);
        const Report a = RunDin(*computed, 2), b = RunDin(*measured, 2);
        for (std::int32_t section : {NORM_DIN_GOINGS, NORM_DIN_STEP_RULE, NORM_DIN_RISES}) {
            const int last = computed->m_shapes.m_inner_steps.m_point_cnt - 1;
            auto but_last = [&](std::vector<NormReportEntry> f) {
                if (section == NORM_DIN_STEP_RULE)
                    std::erase_if(f, [&](const NormReportEntry& e) { return e.index >= last; });
                return f;
            };
            const std::vector<NormReportEntry> x = but_last(a.FindingsIn(section)), y = but_last(b.FindingsIn(section));
            ASSERT_EQ(x.size(), y.size()) << section << "\n" << a.Dump() << "\n" << b.Dump();
            for (std::size_t i = 0; i < x.size(); ++i) {
                EXPECT_EQ(x[i].id, y[i].id) << section;
                EXPECT_EQ(x[i].index, y[i].index) << section;
                EXPECT_NEAR(x[i].value, y[i].value, 1e-6) << section;
            }
        }
    }
}

// The turns' walking areas: the middle of the area first, its outer limit when that fails.
TEST(DinStair, TurnLandings)
{
    EXPECT_FALSE(RunDin(*RectStair(1, 2), 2).Has(NORM_DIN_TURN_LANDINGS));

    // Three walking lines: both turns; class 0 needs 2.5 goings, class 2 three.
    auto three = RectStair(3, 3);
    Report r = RunDin(*three, 0);
    EXPECT_TRUE(r.OkIn(NORM_DIN_TURN_LANDINGS));
    EXPECT_FALSE(r.Has(NORM_DIN_SECOND_TRY));
    r = RunDin(*three, 2);
    std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_TURN_LANDINGS);
    ASSERT_EQ(f.size(), 2u) << r.Dump();
    for (int t = 0; t < 2; ++t) {
        double goings = 0.0;
        EXPECT_EQ(three->GetWalkingAreaOfTurn(t, goings, 0, 3.0), 0);
        ExpectFinding(f[t], NORM_DIN_LANDING_TOO_SMALL, t, goings, 3.0, 0, "first try");
    }
    EXPECT_TRUE(r.OkIn(NORM_DIN_SECOND_TRY));

    // Two flights: turn 0 only; a turn too tight for either try.
    auto two = RectStair(2, 2);
    two->m_dim.m_a_rad[0] = 0.3;
    r = RunDin(*two, 2);
    const std::vector<NormReportEntry> first = r.FindingsIn(NORM_DIN_TURN_LANDINGS);
    const std::vector<NormReportEntry> second = r.FindingsIn(NORM_DIN_SECOND_TRY);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    double middle = 0.0, outer = 0.0;
    two->GetWalkingAreaOfTurn(0, middle, 0, 3.0);
    two->GetWalkingAreaOfTurn(0, outer, 1, 3.0);
    EXPECT_GT(outer, middle);  // the outer limit of the walking area offers more
    ExpectFinding(first[0], NORM_DIN_LANDING_TOO_SMALL, 0, middle, 3.0, 0, "middle");
    ExpectFinding(second[0], NORM_DIN_LANDING_TOO_SMALL, 0, outer, 3.0, 0, "outer");
}

// Intermediate landings and steps of their own going, in standard goings of their flight.
TEST(DinStair, LandingsAndWidenedSteps)
{
    // A landing in a straight flight: 500 / 275 goings.
    std::vector<NormReportEntry> f = RunDin(*RectStair(1, 2), 0).FindingsIn(NORM_DIN_LANDINGS);
    ASSERT_EQ(f.size(), 1u);
    ExpectFinding(f[0], NORM_DIN_LANDING_TOO_SMALL, 0, 500.0 / 275.0, 2.5, 0, "landing");

    struct Case {
        const char* name;
        double glast;      // last going set
        double last;       // the description's last going
        int top_to_floor;
        double set_going;  // a step of its own going at entry 3 (0 none)
        double std_going;
        std::vector<std::pair<int, double>> findings;  // index, goings
    };
    auto s0 = RectStair(1, 1);
    const int last = s0->m_dim.m_steps_descr_count - 1;
    const Case cases[] = {
        {"last step of one going", 275.0, 275.0, 0, 0.0, 275.0, {}},
        {"last step of its own going", 300.0, 300.0, 0, 0.0, 275.0, {{last, 300.0 / 275.0}}},
        {"last step onto the floor", 300.0, 300.0, 1, 0.0, 275.0, {}},
        {"last step automatic", -1.0, 300.0, 0, 0.0, 275.0, {}},
        {"widened step", -1.0, 305.0, 0, 600.0, 275.0, {{3, 600.0 / 275.0}}},
        {"no standard going", -1.0, 305.0, 0, 600.0, 0.0, {}},
    };
    for (const Case& c : cases) {
        auto s = RectStair(1, 1);
        ACRectStairDim& d = s->m_dim;
        d.m_glast = c.glast;
        d.m_steps_descr_going[last] = c.last;
        d.m_top_to_floor = c.top_to_floor;
        if (c.set_going > 0.0) {
            d.m_steps_descr_kind[3] = STEP_SET0;
            d.m_steps_descr_going[3] = c.set_going;
        }
        d.m_going_of_wline[0] = c.std_going;
        f = RunDin(*s, 0).FindingsIn(NORM_DIN_LANDINGS);
        ASSERT_EQ(f.size(), c.findings.size()) << c.name;
        for (std::size_t i = 0; i < f.size(); ++i)
            ExpectFinding(f[i], NORM_DIN_STEP_TOO_SMALL, c.findings[i].first, c.findings[i].second, 2.5, 0, c.name);
    }
}

// More than 18 rises between landings (classes 2 and 3): the run after the last landing counts
// too, also when the last step has a going of its own that passes.
TEST(DinStair, RunsOfRisesBetweenLandings)
{
    struct Case {
        int entries;
        int landing;  // entry of a landing in the flight, -1 none
        int cls;
        bool warn;
    };
    const Case cases[] = {
        {20, -1, 2, true}, {20, -1, 3, true}, {20, -1, 0, false}, {19, -1, 2, false},
        {30, 10, 2, true}, {30, 11, 2, false}, {30, 19, 2, true},
    };
    for (const Case& c : cases) {
        auto s = RectStair(1, 1);
        ACRectStairDim& d = s->m_dim;
        d.m_steps_descr_count = c.entries;
        for (int i = 0; i < c.entries; ++i) {
            d.m_steps_descr_kind[i] = i == c.landing ? STEP_LND1 : STEP_STD0;
            d.m_steps_descr_going[i] = 275.0;
        }
        d.m_steps_descr_kind[c.entries - 1] = STEP_LST;
        d.m_glast = 275.0;
        EXPECT_EQ(RunDin(*s, c.cls).Has(NORM_DIN_MANY_RISES), c.warn) << c.entries << " " << c.landing << " " << c.cls;
    }
}

// Usable widths between the flight limits, walking-line radii.
TEST(DinStair, WidthsAndRadiiOfWindingSteps)
{
    auto s = WindingStair(2);
    EXPECT_TRUE(RunDin(*s, 0).OkIn(NORM_DIN_WIDTHS));
    std::vector<NormReportEntry> f = RunDin(*s, 2).FindingsIn(NORM_DIN_WIDTHS);
    ASSERT_EQ(f.size(), 2u);
    for (int i = 0; i < 2; ++i)
        ExpectFinding(f[i], NORM_DIN_FLIGHT_TOO_SMALL, i, 1000.0 - 50.0 - 50.0, 1000.0, 0, "class 2");

    ASSERT_EQ(s->m_wline.m_cnt, 3);
    ASSERT_NE(s->m_wline.m_elements[1].a, 0.0);
    s->m_wline.m_elements[0].r = 250.0;  // a straight 250 long is no radius
    s->m_wline.m_elements[1].r = 250.0;
    f = RunDin(*s, 0).FindingsIn(NORM_DIN_WLINE_RADII);
    ASSERT_EQ(f.size(), 1u);
    ExpectFinding(f[0], NORM_DIN_WLINE_TOO_SMALL, 0, 250.0, 300.0, 0, "radius");
}

// Goings on the measuring line at the inner flight limit: at least 50 mm in residential
// buildings with up to two flats, 100 mm in buildings in general.
TEST(DinStair, MeasuringLine)
{
    auto s = WindingStair(3);
    for (int i = 0; i < 3; ++i)
        s->m_dim.m_inner_fllim[i] = 0.0;  // the measuring line runs on the inner side
    const BCArcLine& inner = s->m_shapes.m_inner_side;
    double narrowest = 1e9;
    int below = 0;
    for (int k = 0; k + 1 < inner.m_point_cnt; ++k) {
        const double g = std::hypot(inner.m_points[k + 1].x - inner.m_points[k].x,
                                    inner.m_points[k + 1].y - inner.m_points[k].y);
        narrowest = std::min(narrowest, g);
        below += g < 100.0;
    }
    ASSERT_GT(narrowest, 50.0);
    ASSERT_LT(narrowest, 100.0);
    for (int cls = 0; cls < 4; ++cls) {
        const Report r = RunDin(*s, cls);
        const std::vector<NormReportEntry> section = r.All(NORM_DIN_MEASURING_LINE);
        ASSERT_EQ(section.size(), 1u);
        if (cls < 2) {
            EXPECT_EQ(section[0].limit, 50.0);
            EXPECT_TRUE(r.OkIn(NORM_DIN_MEASURING_LINE)) << r.Dump();
            continue;
        }
        EXPECT_EQ(section[0].limit, 100.0);
        const std::vector<NormReportEntry> f = r.FindingsIn(NORM_DIN_MEASURING_LINE);
        ASSERT_EQ(static_cast<int>(f.size()), below) << r.Dump();
        double least = 1e9;
        for (const NormReportEntry& e : f) {
            EXPECT_EQ(e.id, NORM_DIN_STEP_TOO_SMALL);
            EXPECT_EQ(e.limit, 100.0);
            least = std::min(least, e.value);
        }
        EXPECT_NEAR(least, narrowest, 1e-6);
    }
}

}  // namespace
