// The default railing of a winding stair whose corner tread is long on the outside: a winder
// the handrail follows over the nosing line across the corner, or a landing it runs level over.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "tests/commands/CommandFixture.h"
#include "tests/model/RealStairs.h"
#include "tests/normcheck/HandrailWalk.h"
#include "tests/normcheck/NormFixtures.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

void Measure(CommandDoc& c, int code, double value)
{
    c.m_runner.On<Dlg1DoubleRecord>([value](Dlg1DoubleRecord& r) {
        r.m_value = value;
        return KC_IDOK;
    });
    c.Doc().EditStairMeasure(code, 0);
}

// Two flights of winders made as new, without a stringer construction, run to the right (1) or
// to the left (-1).
StairSetup TwoWindingFlights(int dir = 1)
{
    StairSetup setup;
    setup.nflights = 2;
    setup.nwlines = 2;
    setup.constr_type = 0;
    setup.direction = dir;
    return setup;
}

// The DIN report's railing-height and handrail-height sections of the stair in class cls.
normtest::Report DinReport(const ACStair& s, int cls)
{
    normtest::Report r;
    r.n = CheckStairBanisterDin18065(s, normtest::Limits(cls), r.data());
    return r;
}

}  // namespace

// Two flights of winders made as new, the turn angle and the width of all flights set as the
// plan measure dialog sets them: at 135 and 120 degrees the outer winder at the corner runs
// 700-1750 mm along the outer edge while the inner side turns the corner on less than one going.
// The handrail follows the nosing line across it on both sides, 900-1150 over it, and the
// stair's DIN report finds the railing and handrail heights right in every class.
TEST(WinderCornerRailing, HandrailFollowsTheNosingLineAcrossALongWinder)
{
    struct Case {
        double angle, width;
    };
    const Case cases[] = {{135.0, 800.0}, {135.0, 1000.0}, {120.0, 800.0}, {90.0, 800.0}};
    for (const Case& k : cases)
        for (int dir : {1, -1}) {
            const std::string at = "angle " + std::to_string(static_cast<int>(k.angle)) + ", width " +
                                   std::to_string(static_cast<int>(k.width)) + ", direction " + std::to_string(dir);
            CommandDoc c(TwoWindingFlights(dir));
            Measure(c, 20, k.angle);
            Measure(c, 7, k.width);
            const ACStair& s = *c.Doc().m_stair;
            ASSERT_NEAR(s.m_dim.m_a_rad[0] * 180.0 / handrail_walk::kPi, k.angle, 1e-6) << at;
            for (int side = 0; side < 2; ++side) {
                const handrail_walk::Measures m = handrail_walk::MeasureRun(s.m_banister, side, 0, 2);
                const std::string where = at + ", side " + std::to_string(side);
                EXPECT_TRUE(m.built) << where;
                EXPECT_GE(m.over_line_lo, 900.0) << where;
                EXPECT_LE(m.over_line_hi, 1150.0) << where;
                EXPECT_GE(m.band_lo, -1e-6) << where;
                EXPECT_LE(m.band_hi, 100.0 + 1e-6) << where;
                EXPECT_LE(m.fill_depth, 1e-6) << where;
                EXPECT_LE(m.corner_step, 1.0) << where;
                EXPECT_LE(m.drop, 1e-6) << where;
            }
            for (int cls = 0; cls <= 3; ++cls) {
                const normtest::Report r = DinReport(s, cls);
                EXPECT_TRUE(r.OkIn(NORM_DIN_RAILING_HEIGHTS)) << at << ", class " << cls << "\n" << r.Dump();
                EXPECT_TRUE(r.OkIn(NORM_DIN_HANDRAIL_HEIGHTS)) << at << ", class " << cls << "\n" << r.Dump();
            }
        }
}

// A stair of measured steps whose last step in flight 1 is a landing that runs on round the
// corner (long on both sides of the stair): the handrail keeps running level over the landing
// from its last nosing to the corner and on into flight 2.
TEST(WinderCornerRailing, LandingRoundACornerKeepsItsLevelHandrail)
{
    std::unique_ptr<ACStair> s;
    for (const realstairs::StairCase& c : realstairs::StairCases())
        if (c.name == "two_flights_measured")
            s = realstairs::BuildStair(c);
    ASSERT_TRUE(s);
    const ACBanister& b = s->m_banister;
    for (int side = 0; side < 2; ++side) {
        const ACBanisterSidePart& p = b.m_side_parts[3 * side];
        const ACBanisterSidePart& q = b.m_side_parts[3 * side + 1];
        // The landing: at least one going and the step length on both sides.
        const double rise = p.m_going * std::tan(p.m_slope);
        EXPECT_GE(ACBanisterSidePart::CornerTreadLength(p, q), 2.0 * p.m_going + 2.0 * rise) << "side " << side;
        ASSERT_GE(p.m_ncontrols, 2);
        ASSERT_GE(q.m_ncontrols, 1);
        // Level from the landing's end control point round the corner into flight 2.
        const ControlRecord& a = p.m_controls[p.m_ncontrols - 2];
        const ControlRecord& e = p.m_controls[p.m_ncontrols - 1];
        const ControlRecord& n = q.m_controls[0];
        EXPECT_NEAR(e.m_height + e.m_extra_h, n.m_height + n.m_extra_h, 0.01) << "side " << side;
        EXPECT_NEAR(e.m_height + e.m_extra_h, a.m_height + a.m_extra_h, 0.01) << "side " << side;
    }
}

namespace {

void Distances(CommandDoc& c, double edge, double post)
{
    c.m_runner.On<DlgBanHandrailRecord>([edge, post](DlgBanHandrailRecord& r) {
        r.m_dhr = edge;
        r.m_dhr_post = post;
        return KC_IDOK;
    });
    c.Doc().EditBanisterHandrail(0, 0);
}

// The least and greatest height of a flight's handrail over the flight's own nosing line, as the
// railing report reads it: through every nosing of the flight (those beyond a handrail end that
// cuts the inner corner off too) and on to the corners it shares with the flights beside it, at
// every point of the handrail over that line.
std::pair<double, double> OverOwnNosingLine(const ACBanisterSidePart& sp, const KCPointLine& hr)
{
    const KCPointLine& l = sp.m_line;
    std::vector<std::pair<double, double>> line;
    if (sp.m_angle0 > 0.0)
        line.emplace_back(l.m_points[0].station, l.m_user_d1);
    for (int i = 0; i < l.m_npoints; i += 2)
        if (handrail_walk::IsNosing(l, i))
            line.emplace_back(l.m_points[i].station, l.m_points[i].z);
    if (sp.m_angle1 > 0.0)
        line.emplace_back(l.m_points[l.m_npoints - 1].station, l.m_user_d2);
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < hr.m_npoints; ++i) {
        const double g = hr.m_points[i].station;
        if (line.empty() || g < line.front().first - 1e-6 || g > line.back().first + 1e-6)
            continue;
        const double over = hr.m_points[i].z - handrail_walk::At(line, g);
        lo = std::min(lo, over);
        hi = std::max(hi, over);
    }
    return {lo, hi};
}

}  // namespace

// Two flights of winders whose inner handrail a builder sets a little off the stair edge (30, 60
// or 100 mm, with the post axis as far again or on the handrail): the handrail cuts the inner
// corner off where the winders crowd it. On both sides it stands 900-1150 over the nosing line,
// over each flight's own nosing line too, and no piece of it stands steeper than 80 degrees; a
// corner no handrail within the band can turn is left open, with the warning.
TEST(WinderCornerRailing, HandrailAFewCentimetresOffTheEdgeKeepsItsBandAndSlope)
{
    struct Dist {
        double edge, post;
    };
    const Dist dists[] = {{30.0, 30.0}, {60.0, 60.0}, {100.0, 100.0}, {30.0, 0.0}, {60.0, 0.0}, {100.0, 0.0}};
    for (double angle : {90.0, 120.0, 135.0})
        for (double width : {800.0, 1000.0, 1200.0})
            for (const Dist& d : dists)
                for (int dir : {1, -1}) {
                    const std::string at = "angle " + std::to_string(static_cast<int>(angle)) + ", width " +
                                           std::to_string(static_cast<int>(width)) + ", distances " +
                                           std::to_string(static_cast<int>(d.edge)) + "/" +
                                           std::to_string(static_cast<int>(d.post)) + ", direction " +
                                           std::to_string(dir);
                    CommandDoc c(TwoWindingFlights(dir));
                    Distances(c, d.edge, d.post);
                    Measure(c, 20, angle);
                    Measure(c, 7, width);
                    const ACBanister& b = c.Doc().m_stair->m_banister;
                    for (int side = 0; side < 2; ++side) {
                        const std::string where = at + ", side " + std::to_string(side);
                        const handrail_walk::Measures both = handrail_walk::MeasureRun(b, side, 0, 2, true);
                        const bool joined = both.built && both.corner_gap <= 1.0 && both.corner_step <= 1.0;
                        for (int f = 0; f < 2; f += joined ? 2 : 1) {
                            const handrail_walk::Measures m = handrail_walk::MeasureRun(b, side, f, joined ? 2 : f + 1, true);
                            EXPECT_TRUE(m.built) << where;
                            EXPECT_GE(m.over_line_lo, 900.0 - 1e-6) << where << ", from flight " << f + 1;
                            EXPECT_LE(m.over_line_hi, 1150.0 + 1e-6) << where << ", from flight " << f + 1;
                            EXPECT_LE(m.fill_depth, 1e-3) << where << ", from flight " << f + 1;
                            EXPECT_LE(m.drop, 1e-6) << where << ", from flight " << f + 1;
                        }
                        if (!joined && side == 0) {
                            EXPECT_NE(b.m_open_joints & BAN_OPEN_HANDRAIL1, 0) << where << ": left open, not said";
                        }
                        for (int f = 0; f < 2; ++f) {
                            const ACBanisterSidePart& sp = b.m_side_parts[3 * side + f];
                            KCPointLine hr;
                            ASSERT_EQ(sp.GetHandrail3DTopLine(hr, 0), 1) << where;
                            for (int i = 1; i < hr.m_npoints; ++i) {
                                const double dz = hr.m_points[i].z - hr.m_points[i - 1].z;
                                const double dg = hr.m_points[i].station - hr.m_points[i - 1].station;
                                if (std::fabs(dz) > 1e-3) {
                                    EXPECT_LE(std::atan2(dz, dg) * 180.0 / handrail_walk::kPi, 80.0 + 1e-6)
                                        << where << ", flight " << f + 1 << " at station " << hr.m_points[i - 1].station;
                                }
                            }
                            const auto [lo, hi] = OverOwnNosingLine(sp, hr);
                            EXPECT_GE(lo, 900.0 - 1e-3) << where << ", flight " << f + 1 << " over its own nosing line";
                            EXPECT_LE(hi, 1150.0 + 1e-3) << where << ", flight " << f + 1 << " over its own nosing line";
                        }
                    }
                }
}

// A new user's stair: two flights of winders, storey height 2600, both flights 900 wide, the
// handrail 100 mm off the stair edge on the post axis. The handrail climbed to the corner so
// steeply that it stood 1159 mm over the first flight's nosing line there; the corner is left
// open now, with the warning, and the DIN report finds nothing in the railing and handrail
// heights in any class.
TEST(WinderCornerRailing, NewStairWithTheHandrailOffTheEdgeHasNoHeightFinding)
{
    CommandDoc c(TwoWindingFlights());
    ASSERT_EQ(c.Doc().SetStoreyHeight(2600.0), 0);
    Measure(c, 7, 900.0);
    c.Reset();
    Distances(c, 100.0, 0.0);
    const ACStair& s = *c.Doc().m_stair;
    EXPECT_NE(s.m_banister.m_open_joints & BAN_OPEN_HANDRAIL1, 0);
    EXPECT_EQ(c.m_notes.m_texts.size(), 1u);
    for (int cls = 0; cls <= 3; ++cls) {
        const normtest::Report r = DinReport(s, cls);
        EXPECT_TRUE(r.OkIn(NORM_DIN_RAILING_HEIGHTS)) << "class " << cls << "\n" << r.Dump();
        EXPECT_TRUE(r.OkIn(NORM_DIN_HANDRAIL_HEIGHTS)) << "class " << cls << "\n" << r.Dump();
    }
}
