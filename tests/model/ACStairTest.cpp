/*
 * Unit tests for ACStair and its ACStairDim helpers check expected outcomes worked out by hand.
 * The areas covered are fresh defaults, text truncation, the turn angle, walking-line distance
 * limits, the rise-count search, walkability, banister corners and the measured-value helpers.
 * Most tests build a default stair or dimension set, change only the fields the method under test
 * reads, and compare results against those worked numbers. Tests that expect an error install a
 * local KCCaptureSink and enable output before the call, then detach the sink before reading it,
 * because the sink goes out of scope while still registered otherwise. Path-based tests build
 * BCArcLine walking lines with StraightPath and StepPath.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/core/KCOutput.h"
#include "model/ACStair.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Reads up to the first zero, so comparisons ignore the unused tail of fixed-size text buffers.
std::u16string Text(const char16_t* buf) { return std::u16string(buf); }

TEST(ACStair, FreshStair)
{
    ACStair s;
    EXPECT_EQ(s.m_calc_state, 0);
    EXPECT_EQ(s.m_info.m_nflights, 1);
    EXPECT_EQ(s.m_info.m_direction, 1);
    EXPECT_EQ(s.m_info.m_calc_mode, 1);
    EXPECT_EQ(s.m_info.m_use_walls, 0);
    EXPECT_EQ(Text(s.m_name), u"UNNAMED");
    EXPECT_EQ(Text(s.m_sys_info), u"NOT SPECIFIED HERE");
    EXPECT_EQ(s.m_constr_switch, 1);
    EXPECT_EQ(s.m_nbanisters, 0);
    EXPECT_EQ(s.m_banister_valid, 0);
    EXPECT_EQ(s.m_meas_cnt, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.m_dim.m_inner_fllim[i], 0.0);
        EXPECT_EQ(s.m_dim.m_outer_fllim[i], 0.0);
        EXPECT_EQ(s.m_dim.m_dwline[i], 300.0);
    }
    // One assertion per slot covers all three measured arrays at once, and ASSERT stops at the
    // first failing index, which is streamed into the message.
    for (int i = 0; i < ACSTAIR_MEAS_CAP; ++i)
        ASSERT_EQ(s.m_meas_inner[i] + s.m_meas_outer[i] + s.m_meas_z[i], 0.0) << i;
    EXPECT_DOUBLE_EQ(s.m_dim.m_dceiling, 250.0);
    EXPECT_DOUBLE_EQ(s.m_dim.m_l[0], 4000.0);   // one-flight defaults
    EXPECT_DOUBLE_EQ(s.m_dim.m_dbtm, 500.0);
    EXPECT_EQ(s.m_constr.m_bm_outer_joining[1], 3);
    EXPECT_EQ(s.m_constr.m_profile_type10_height, 0.0);
    EXPECT_EQ(s.m_a0, 0.0);
}

TEST(ACStair, SetDefaultValuesRefusesFlightCount)
{
    ACStair s;
    s.m_info.m_nflights = 4;
    s.m_dim.m_l[0] = 1234.0;
    KCCaptureSink sink;
    KCSetOutputSink(&sink);
    KCSetOutputEnabled(1);
    // With four flights SetDefaultValues returns 0 and must leave the first length as set, so the
    // refusal happens before any default is written.
    EXPECT_EQ(s.SetDefaultValues(), 0);
    KCSetOutputSink(nullptr);
    EXPECT_EQ(s.m_dim.m_l[0], 1234.0);
    ASSERT_FALSE(sink.Lines(KCOutputList::Errors).empty());
    // Only the last error line is searched for the text 1362; earlier lines may hold anything.
    EXPECT_NE(sink.Lines(KCOutputList::Errors).back().find(u"1362"), std::u16string::npos);
}

TEST(ACStair, TextsKeep255Characters)
{
    ACStair s;
    const std::u16string long_text(300, u'x');
    // 300 characters go in, 255 stay, and slot 255 holds the terminator.
    s.SetName(long_text);
    EXPECT_EQ(Text(s.m_name), std::u16string(255, u'x'));
    EXPECT_EQ(s.m_name[255], 0);
    s.SetName(u"Treppe Müller");
    EXPECT_EQ(Text(s.m_name), u"Treppe Müller");
    // The 13-character name must zero every slot after it up to ACSTAIR_TEXT_CAP, so nothing of
    // the longer text survives.
    for (int i = 13; i < ACSTAIR_TEXT_CAP; ++i)
        ASSERT_EQ(s.m_name[i], 0) << i;
    s.SetSysInfo(long_text);
    EXPECT_EQ(Text(s.m_sys_info).size(), 255u);
}

TEST(ACStair, ProjectDataFieldsKeepCapacity)
{
    ACStair s;
    ACProjectData::Field t[ACProjectData::FIELD_COUNT];
    // GetFieldTable1 fills one descriptor per field; each is then overfilled with 600 characters
    // and must keep capacity minus one, leaving room for the terminator.
    s.m_prj_data.GetFieldTable1(t);
    const std::u16string long_text(600, u'y');
    for (const auto& f : t)
        ACProjectData::SetField(f, long_text);
    for (const auto& f : t) {
        EXPECT_EQ(std::u16string(f.text).size(), static_cast<std::size_t>(f.capacity - 1));
    }
    EXPECT_EQ(sizeof(s.m_prj_data), sizeof(ACProjectData));
}

struct TurnCase {
    // dir is the direction sign, a1 the first angle in degrees, and expected the radians m_a0 must
    // hold.
    int flights, dir;
    double a1;
    double expected;
};

TEST(ACStair, UpdateTurnAngle)
{
    // For one flight, 90 degrees becomes ±π/2 by direction. With two flights, 270 gives π and 90
    // gives 0. With three flights, 45 becomes ±π/4 by direction. With four flights, 90 gives 0.
    const TurnCase cases[] = {
        {1, 1, 90.0, kPi / 2},  {1, -1, 90.0, -kPi / 2}, {2, -1, 45.0, -kPi / 2}, {3, -1, 45.0, -kPi / 4},
        {3, 1, 45.0, kPi / 4},  {2, 1, 270.0, kPi},      {2, 1, 90.0, 0.0},       {4, 1, 90.0, 0.0},
    };
    for (const TurnCase& c : cases) {
        // A fresh stair per case keeps one case's settings from leaking into the next.
        ACStair s;
        s.m_info.m_nflights = c.flights;
        s.m_info.m_direction = c.dir;
        s.m_dim.m_a[0] = c.a1;
        s.UpdateTurnAngle();
        EXPECT_NEAR(s.m_a0, c.expected, 1e-12) << c.flights << " " << c.dir << " " << c.a1;
    }
}

struct LimitCase {
    int flights;
    // w holds the three flight widths; lim is written to both the inner and outer limit of the
    // first flight only.
    double w[3];
    double lim;
    double dmin, dmax;
};

TEST(ACStair, WLineDistanceLimits)
{
    const LimitCase cases[] = {
        {1, {1000, 1000, 1000}, -50.0, 360.0, 540.0},
        {1, {1200, 1000, 1000}, 0.0, 400.0, 600.0},
        {2, {800, 1200, 1000}, 0.0, 400.0, 560.0},
        {2, {800, 900, 1000}, 0.0, 320.0, 500.0},
        {3, {1000, 1000, 1100}, 0.0, 400.0, 600.0},
    };
    for (const LimitCase& c : cases) {
        ACStair s;
        s.m_info.m_nflights = c.flights;
        for (int i = 0; i < 3; ++i)
            s.m_dim.m_w[i] = c.w[i];
        s.m_dim.m_inner_fllim[0] = s.m_dim.m_outer_fllim[0] = c.lim;
        // The outputs start at 0, so a call that wrote nothing fails the expected bounds.
        double lo = 0, hi = 0;
        s.GetWLineDistanceLimits(lo, hi);
        EXPECT_NEAR(lo, c.dmin, 1e-9) << c.flights << " " << c.w[0];
        EXPECT_NEAR(hi, c.dmax, 1e-9) << c.flights << " " << c.w[0];
    }
}

BCArcLine StraightPath(double length)
{
    BCArcLine p;
    // Room for 4 elements and 128 points; only one straight element of the given length is
    // appended, starting at the origin.
    p.AllocElements(4);
    p.AllocPoints(128);
    p.SetStart(0.0, 0.0, 0.0);
    p.AppendElement(length, 0.0);
    return p;
}

TEST(ACStair, FindBestNRises)
{
    ACStairDim dim;
    dim.m_storey_h = 2750.0;
    dim.m_top_to_floor = 0;
    dim.CalcDerivedDims(1, 1);
    // 14 treads of 262 mm: 14 rises give 196.4 (too steep for the first pass), 15 fit.
    BCArcLine wl = StraightPath(14 * 262.0);
    // At 2750 mm the 15 rises the search settles on are about 183.3 mm each.
    EXPECT_EQ(ACStair::FindBestNRises(wl, 0.0, dim), 15);

    // A storey no count between 1 and 127 can climb: the middle of the range.
    dim.m_storey_h = 100000.0;
    dim.CalcDerivedDims(1, 1);
    BCArcLine wl2 = StraightPath(3000.0);
    EXPECT_EQ(ACStair::FindBestNRises(wl2, 0.0, dim), dim.m_mid_rises);
    EXPECT_GT(dim.m_mid_rises, 127);

    // One rise without a top tread has no going to measure: skipped, not divided by zero.
    dim.m_storey_h = 150.0;
    dim.m_top_to_floor = 0;
    dim.CalcDerivedDims(1, 1);
    BCArcLine wl3 = StraightPath(300.0);
    EXPECT_EQ(ACStair::FindBestNRises(wl3, 0.0, dim), dim.m_mid_rises);
}

TEST(ACStair, WalkabilityRules)
{
    struct Case {
        double rise, going, step_rule;
        int within;
    };
    const Case cases[] = {
        {180.0, 270.0, 630.0, 1}, {210.0, 210.0, 630.0, 1}, {211.0, 210.0, 632.0, 0},
        {180.0, 209.0, 620.0, 0}, {180.0, 300.0, 660.0, 0},
        // Half a millimetre past a limit is still within it, as in the norm reports.
        {180.0, 290.3, 650.3, 1}, {180.0, 290.6, 650.6, 0}, {180.0, 229.6, 589.6, 1}, {180.0, 229.4, 589.4, 0},
        {210.4, 210.0, 630.8, 1}, {139.6, 310.0, 589.2, 0}, {139.6, 311.0, 590.2, 1}, {160.0, 209.6, 529.6, 0},
        {150.0, 370.4, 670.4, 0}, {120.0, 370.4, 610.4, 0}, {140.0, 370.4, 650.4, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ACStair::IsWithinWalkabilityLimits(c.rise, c.going, c.step_rule), c.within)
            << c.rise << " " << c.going << " " << c.step_rule;
}

TEST(ACStair, BanisterCornerValues)
{
    ACStairDim d;
    d.m_w[0] = 900.0;
    d.m_w[1] = 1100.0;
    d.m_a[0] = 90.0;
    d.m_a[1] = 90.0;
    // With widths 900 and 1100 and right angles, both turns take the first width as corner
    // distance and count as square.
    EXPECT_EQ(ACStair::BanisterCornerDistance(1, d), 900.0);
    EXPECT_EQ(ACStair::BanisterSquareTurns(1, d), 1);
    EXPECT_EQ(ACStair::BanisterCornerDistance(2, d), 900.0);
    d.m_a[1] = 60.0;
    EXPECT_EQ(ACStair::BanisterSquareTurns(2, d), 1);
    EXPECT_EQ(ACStair::BanisterSquareTurns(3, d), 0);
    // At 80 degrees the first turn is no longer square, yet its corner distance stays 900.
    d.m_a[0] = 80.0;
    EXPECT_EQ(ACStair::BanisterSquareTurns(1, d), 0);
    EXPECT_EQ(ACStair::BanisterCornerDistance(1, d), 900.0);
    // Receives CalcOffsetCornerDistances' second result, which the test does not compare.
    double after = 0.0;
    EXPECT_DOUBLE_EQ(ACStair::BanisterCornerDistance(2, d),
                     CalcOffsetCornerDistances(80.0 * kPi / 180.0, 900.0, 1100.0, after));
}

// --- Measured values ---

// Two flights: 2000 mm along +y, a quarter turn, 1500 mm along +x; edges as points.
BCArcLine StepPath(std::initializer_list<BCArcLinePoint> edges)
{
    BCArcLine p;
    p.AllocElements(5);
    p.AllocPoints(128);
    p.SetStart(0.0, 0.0, 0.0);
    p.AppendElement(2000.0, 0.0);
    // A zero-length element with a π/2 angle is the pure quarter turn. Elements are therefore 0
    // for the first straight, 1 for the turn and 2 for the second straight, as the odd-element
    // case relies on.
    p.AppendElement(0.0, kPi / 2);
    p.AppendElement(1500.0, 0.0);
    for (const BCArcLinePoint& e : edges)
        p.AddPoint(e.x, e.y, 0.0, e.elem);
    return p;
}

// Only x, y and elem are set; the path helper reads just these.
BCArcLinePoint Edge(double x, double y, int elem)
{
    BCArcLinePoint p;
    p.x = x;
    p.y = y;
    p.elem = elem;
    return p;
}

struct CheckCase {
    const char* name;
    int flights;
    // last is the edge placed after the start edge; elem and value are what is passed in, and
    // expected is the return, -1 when refused.
    BCArcLinePoint last;
    int elem;
    double value;
    double expected;
    const char16_t* message;  // expected in the error list, or null
};

TEST(ACStair, MeasValAppendStepCheck)
{
    const CheckCase cases[] = {
        {"too short", 2, Edge(0, 0, 0), 0, 4.0, -1.0, u"MeasValAppendStepCheck: al/val"},
        {"odd element", 2, Edge(0, 0, 0), 1, 300.0, -1.0, u"MeasValAppendStepCheck: elemix 2"},
        {"beyond the flights", 1, Edge(0, 0, 0), 2, 300.0, -1.0, u"MeasValAppendStepCheck: elemix 1"},
        {"within the piece", 2, Edge(0, 500, 0), 0, 300.0, 300.0, nullptr},
        {"exactly the rest", 2, Edge(0, 500, 0), 0, 1500.0, 1500.0, nullptr},
        {"3 short of the rest", 2, Edge(0, 500, 0), 0, 1497.0, 1497.0, nullptr},
        {"on past the turn", 2, Edge(0, 1800, 0), 0, 300.0, 500.0, nullptr},
        {"on the next piece", 2, Edge(0, 1800, 0), 2, 300.0, 500.0, nullptr},
        {"index raised to the last edge", 2, Edge(100, 2000, 2), 0, 300.0, 300.0, nullptr},
        {"last piece within 5 mm", 2, Edge(1400, 2000, 2), 2, 97.0, -1.0, nullptr},
        {"last piece too long", 2, Edge(1400, 2000, 2), 2, 150.0, -1.0, nullptr},
        {"last piece short of the end", 2, Edge(1400, 2000, 2), 2, 94.0, 94.0, nullptr},
    };
    for (const CheckCase& c : cases) {
        BCArcLine path = StepPath({Edge(0, 0, 0), c.last});
        KCCaptureSink sink;
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
        const double r = ACStair::MeasValAppendStepCheck(c.flights, c.value, c.elem, &path);
        KCSetOutputSink(nullptr);
        EXPECT_NEAR(r, c.expected, 1e-9) << c.name;
        const auto& lines = sink.Lines(KCOutputList::Errors);
        // A null message means no error line at all, even for the -1 results of the last-piece
        // rows.
        if (c.message) {
            ASSERT_FALSE(lines.empty()) << c.name;
            EXPECT_EQ(lines.back(), c.message) << c.name;
        } else {
            EXPECT_TRUE(lines.empty()) << c.name;
        }
    }
    // A null path is refused with -1.
    EXPECT_EQ(ACStair::MeasValAppendStepCheck(2, 300.0, 0, nullptr), -1.0);
}

TEST(ACStair, MeasValLimitsAndSetStep)
{
    BCArcLine path = StepPath({Edge(0, 0, 0), Edge(0, 300, 0), Edge(0, 550, 0), Edge(0, 750, 0)});
    double vals[ACSTAIR_MEAS_CAP] = {0.0, 300.0, 250.0, 200.0};
    // For value 1 the limit is value 1 plus value 2, 300 + 250 = 550, the distance from the edge
    // at 0 to the edge at 550.
    EXPECT_DOUBLE_EQ(ACStair::MeasValUpperLimit(vals, 4, 1, &path), 550.0);
    EXPECT_DOUBLE_EQ(ACStair::MeasValUpperLimit(vals, 4, 0, &path), 550.0);   // clamped to 1
    // The last value reaches to the end of the side from the edge before it.
    EXPECT_DOUBLE_EQ(ACStair::MeasValUpperLimit(vals, 4, 3, &path), 1450.0 + 1500.0);
    // Indexes past the count act as the last one.
    EXPECT_DOUBLE_EQ(ACStair::MeasValUpperLimit(vals, 4, 9, &path), 1450.0 + 1500.0);
    // Nothing to change with one value or none.
    EXPECT_EQ(ACStair::MeasValUpperLimit(vals, 1, 1, &path), -1.0);
    EXPECT_EQ(ACStair::MeasValSetStepValue(vals, 1, 1, 10.0, 100.0), -1);
    EXPECT_EQ(ACStair::MeasValSetStepValue(vals, 0, 1, 10.0, 100.0), -1);

    // Above value 1 + value 2: value 1 takes the sum, value 2 becomes 0.
    EXPECT_EQ(ACStair::MeasValSetStepValue(vals, 4, 1, 700.0, 550.0), 0);
    EXPECT_DOUBLE_EQ(vals[1], 550.0);
    EXPECT_DOUBLE_EQ(vals[2], 0.0);
    EXPECT_DOUBLE_EQ(vals[3], 200.0);
    // The last value leaves what follows alone; below 0 is raised to 0.
    EXPECT_EQ(ACStair::MeasValSetStepValue(vals, 4, 3, -5.0, 2950.0), 0);
    EXPECT_DOUBLE_EQ(vals[3], 0.0);
    EXPECT_DOUBLE_EQ(vals[4], 0.0);
}

TEST(ACStair, MeasValStartValueAndHeights)
{
    ACStair s;
    s.m_z0 = 100.0;
    s.m_dim.m_storey_h = 2800.0;
    s.m_dim.m_top_to_floor = 0;
    s.m_meas_cnt = 7;
    // The stored count of 7 drops back to 1. With top_to_floor 0 the start height is m_z0 plus
    // half the storey, 100 + 1400.
    s.MeasValResetToStart();
    EXPECT_EQ(s.m_meas_cnt, 1);
    EXPECT_EQ(s.m_meas_inner[0], 0.0);
    EXPECT_DOUBLE_EQ(s.m_meas_z[0], 100.0 + 1400.0);
    s.m_dim.m_top_to_floor = 1;
    s.MeasValResetToStart();
    // With top_to_floor 1 the start height is m_z0 plus the full storey, 2900.
    EXPECT_DOUBLE_EQ(s.m_meas_z[0], 100.0 + 2800.0);

    s.m_meas_cnt = 4;
    s.MeasValSpreadHeights(4);  // top exit: k = 4
    // The height rises by storey/k per value: 2800/4 = 700, so value 3 reaches 4 × 700 = 2800,
    // without m_z0 added.
    EXPECT_DOUBLE_EQ(s.m_meas_z[3], 2800.0);
    s.m_dim.m_top_to_floor = 0;
    s.MeasValSpreadHeights(4);  // one tread fewer: k = 5
    EXPECT_DOUBLE_EQ(s.m_meas_z[0], 560.0);
    // With k 5 the step is 560, so values 0 and 3 get 560 and 2240.
    EXPECT_DOUBLE_EQ(s.m_meas_z[3], 2240.0);
}

}  // namespace
