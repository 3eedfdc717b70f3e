// The default railing of a winding stair whose corner tread is long on the outside: a winder
// the handrail follows over the nosing line across the corner, or a landing it runs level over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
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
            StairSetup setup;
            setup.nflights = 2;
            setup.nwlines = 2;
            setup.constr_type = 0;
            setup.direction = dir;
            CommandDoc c(setup);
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
