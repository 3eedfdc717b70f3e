/*
 * Tests the member geometry helpers against tables of expected values. The helpers covered are
 * snapping radians to degrees, mapping profile kinds to cross-section kinds, member length from a
 * bend or from an axis pair, the roll of a line, and moving an axis pair into a member's own
 * frame. Each row carries a label that is streamed into its failure message. ExpectLocal states
 * what any pair must look like after the frame transform. The last test runs that check over every
 * beam piece of the fixture's bound stairs, not only over hand-made pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/geometry/BC3DLinePair.h"
#include "parts/IDMemberGeometry.h"
#include "tests/parts/PartsByHand.h"
#include "tests/parts/PartsFixture.h"

using namespace partstest;

namespace {

constexpr double kPi = std::numbers::pi;

// Offsets of 1e-9 radians around a quarter turn must come back as the exact quarter-turn degree
// value, while other angles only need to be within 1e-9.
TEST(MemberGeometry, RadiansToDegreesSnapped)
{
    struct Row {
        double radians, degrees;
    };
    const Row rows[] = {
        {2.0 * kPi, 0.0},        {kPi / 2.0 + 1e-9, 90.0}, {-kPi / 2.0, -90.0},
        {kPi, 180.0},            {3.0 * kPi / 2.0, 270.0}, {1e-9, 0.0},
        {kPi / 4.0, 45.0},       {kPi / 3.0, 60.0},        {kPi / 2.0 + 1e-6, 90.0 + 1e-6 * 180.0 / kPi},
    };
    for (const Row& r : rows) {
        const double d = RadiansToDegreesSnapped(r.radians);
        // Rows whose expected value is a multiple of 90 (or -90) demand bit-exact equality, since
        // snapping must land exactly on them. All other rows use a tolerance.
        if (r.degrees == 0.0 || r.degrees == 90.0 || r.degrees == 180.0 || r.degrees == 270.0 || r.degrees == -90.0)
            EXPECT_EQ(d, r.degrees) << r.radians;
        else
            EXPECT_NEAR(d, r.degrees, 1e-9) << r.radians;
    }
    // Snapped values are exact; 90 + 1e-6 * 57.3 degrees is not within 1e-6 of 90.
    EXPECT_NE(RadiansToDegreesSnapped(kPi / 2.0 + 1e-6), 90.0);
}

// The out-of-range kinds 0, 15, -1 and 51 all map to 16. Kinds 8 and 9 share 1, and 12 and 13
// share 0.
TEST(MemberGeometry, CrossSectionKindOfEveryProfileKind)
{
    // profile kind -> cross-section kind (rectangular and square tubes 6, flat bar and sheet
    // plates 3, U sections 2, circular tubes 5, round bars 4).
    const int table[][2] = {{1, 6}, {2, 6},  {3, 3},  {4, 2},  {5, 5},  {6, 3},  {7, 4},   {8, 1},  {9, 1},
                            {10, 3}, {11, 8}, {12, 0}, {13, 0}, {14, 7}, {0, 16}, {15, 16}, {-1, 16}, {51, 16}};
    for (const auto& r : table)
        EXPECT_EQ(GetCrossSectionKind(r[0]), r[1]) << "profile kind " << r[0];
}

TEST(MemberGeometry, MemberLength)
{
    // Both end lines are square to the member, and their starts are 1000 apart along x.
    const BC3DLinePair square = Pair({0, 0, 0}, {0, 100, 0}, {1000, 0, 0}, {1000, 100, 0});
    // The start line reaches 100 along the member, and the table expects 1000 + 100 = 1100.
    const BC3DLinePair long_start = Pair({0, 0, 0}, {100, 100, 0}, {1000, 0, 0}, {1000, 100, 0});
    // The start line reaches back 50 along x and the end line reaches back 30, and the table
    // expects 1000 + 50 + 30 = 1080.
    const BC3DLinePair both = Pair({0, 0, 0}, {-50, 0, 86.6}, {1000, 0, 0}, {1000 - 30.0, 40.0, 0});
    struct Row {
        const char* what;
        double radius, sweep, rise;
        const BC3DLinePair& axes;
        double length;
    };
    // A bent member's expected length is the arc radius times sweep, 150 * pi / 2 = 235.619. With
    // a rise, it is the hypotenuse with the rise: hypot(235.619, 100) = 255.962. A negative sweep
    // and rise give the same length.
    const Row rows[] = {
        {"quarter bend", 150.0, kPi / 2.0, 0.0, square, 150.0 * kPi / 2.0},                       // 235.619
        {"rising quarter bend", 150.0, kPi / 2.0, 100.0, square, std::hypot(150.0 * kPi / 2.0, 100.0)},  // 255.962
        {"bend turning the other way", 150.0, -kPi / 2.0, -100.0, square, std::hypot(150.0 * kPi / 2.0, 100.0)},
        {"square ends", 0.0, 0.0, 0.0, square, 1000.0},
        {"start line ending at (100, 100, 0)", 0.0, 0.0, 0.0, long_start, 1100.0},
        {"both ends over their mirror images", 0.0, 0.0, 0.0, both, 1080.0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(CalcMemberLength(r.radius, r.sweep, r.rise, r.axes), r.length, 1e-9) << r.what;
    // These literals check the table's own formulas against independently rounded numbers.
    EXPECT_NEAR(CalcMemberLength(150.0, kPi / 2.0, 0.0, square), 235.619, 5e-4);
    EXPECT_NEAR(CalcMemberLength(150.0, kPi / 2.0, 100.0, square), 255.962, 5e-4);
}

TEST(MemberGeometry, LineRolls)
{
    struct Row {
        const char* what;
        BC3DPoint end;
        double roll;
    };
    // 70.71 on each of two axes gives a 45-degree direction of length 100.
    const double r = std::sqrt(0.5) * 100.0;
    // The expected roll is the angle from +y towards +z in [0, 2 pi). The x part of the line does
    // not change it, as the leaning row (300, 0, 100) shows with pi / 2.
    const Row rows[] = {
        {"along +y", {0, 100, 0}, 0.0},
        {"along -y", {0, -100, 0}, kPi},
        {"up", {0, 0, 100}, kPi / 2.0},
        {"down", {0, 0, -100}, 3.0 * kPi / 2.0},
        {"up and +y", {0, r, r}, kPi / 4.0},
        {"up and -y", {0, -r, r}, 3.0 * kPi / 4.0},
        // Below the member the roll goes on from pi to 2 pi (the angle from +y towards +z).
        {"down and -y", {0, -r, -r}, 5.0 * kPi / 4.0},
        {"down and +y", {0, r, -r}, 7.0 * kPi / 4.0},
        {"leaning along the member", {300, 0, 100}, kPi / 2.0},
        // No extent across the member: nothing to divide by.
        {"along the member", {100, 0, 0}, 0.0},
        {"a point", {0, 0, 0}, 0.0},
        // Nearly along +y on a long member: the part across it is rounded off in l^2 - dx^2, but
        // the roll stays a number.
        {"hair across a long line", {1e8, 1.0, 1e-9}, 0.0},
        {"hair across, pointing back", {1e8, -1.0, 1e-9}, kPi},
    };
    for (const Row& row : rows) {
        const BC3DLine line(BC3DPoint(0, 0, 0), row.end);
        const double roll = CalcLineRoll(line);
        EXPECT_FALSE(std::isnan(roll)) << row.what;
        EXPECT_NEAR(roll, row.roll, 1e-9) << row.what;
        BC3DLinePair pair;
        pair.m_first = line;
        // The second line has the same direction as the first, moved 500 along x. Both the start
        // roll and the end roll must then equal the single line's roll exactly.
        pair.m_second = BC3DLine(BC3DPoint(500, 0, 0), BC3DPoint(500, 0, 0) + row.end);
        EXPECT_EQ(CalcStartLineRoll(pair), roll) << row.what;
        EXPECT_EQ(CalcEndLineRoll(pair), roll) << row.what;
    }
}

// What a pair must look like in the member's frame: S1 at the origin, S2 on +x at the member's
// length, both lines as long as before, both cut angles at most a right angle.
void ExpectLocal(const BC3DLinePair& before, const BC3DLinePair& after, const std::string& what)
{
    // The member length is taken as the distance between the two start points before the
    // transform.
    const double length = Distance(before.m_first.m_start, before.m_second.m_start);
    // The tolerance grows with the member, for example 2e-6 for a length of 2000, and never drops
    // below 1e-9.
    const double tol = 1e-9 * std::max(1.0, length);
    EXPECT_NEAR(after.m_first.m_start.x, 0.0, tol) << what;
    EXPECT_NEAR(after.m_first.m_start.y, 0.0, tol) << what;
    EXPECT_NEAR(after.m_first.m_start.z, 0.0, tol) << what;
    EXPECT_NEAR(after.m_second.m_start.x, length, tol) << what;
    EXPECT_NEAR(after.m_second.m_start.y, 0.0, tol) << what;
    EXPECT_NEAR(after.m_second.m_start.z, 0.0, tol) << what;
    EXPECT_NEAR(after.m_first.GetLength(), before.m_first.GetLength(), tol) << what;
    EXPECT_NEAR(after.m_second.GetLength(), before.m_second.GetLength(), tol) << what;
    // A cut angle may exceed a right angle only by 1e-12 of rounding.
    EXPECT_LE(after.GetStartAngle(), kPi / 2.0 + 1e-12) << what;
    EXPECT_LE(after.GetEndAngle(), kPi / 2.0 + 1e-12) << what;
}

// The pair placed somewhere in the stair: turned in plan and moved.
BC3DLinePair Placed(BC3DLinePair p, double turn, BC3DPoint shift)
{
    // Each of the four points is turned about the z axis by `turn` and then shifted; z keeps its
    // value apart from the shift.
    for (BC3DPoint* q : {&p.m_first.m_start, &p.m_first.m_end, &p.m_second.m_start, &p.m_second.m_end}) {
        const double x = q->x * std::cos(turn) - q->y * std::sin(turn);
        const double y = q->x * std::sin(turn) + q->y * std::cos(turn);
        *q = BC3DPoint(x, y, q->z) + shift;
    }
    return p;
}

TEST(MemberGeometry, LinePairToLocalFrame)
{
    // Cosine and sine of 60 degrees, scaled to lines of length 100.
    const double c60 = 50.0, s60 = 86.60254037844386;
    struct Row {
        const char* what;
        BC3DLinePair pair;
        double start_angle, end_angle;  // expected cut angles afterwards (radians)
    };
    // In the "obtuse ends" row, both lines lean past a right angle, yet pi / 3 is expected for
    // both, so the transform reports the acute side. In the "rising bar" row, the member direction
    // is (800, 0, 600) with length 1000 and the start line is vertical, so the cut angle is
    // acos(600 / 1000) = acos(0.6).
    const Row rows[] = {
        {"square", Pair({0, 0, 0}, {0, 100, 0}, {1000, 0, 0}, {1000, 100, 0}), kPi / 2.0, kPi / 2.0},
        {"tilted start", Pair({0, 0, 0}, {c60, s60, 0}, {1000, 0, 0}, {1000, 100, 0}), kPi / 3.0, kPi / 2.0},
        {"tilted end", Pair({0, 0, 0}, {0, 100, 0}, {1000, 0, 0}, {1000 - c60, s60, 0}), kPi / 2.0, kPi / 3.0},
        {"square end line across in elevation", Pair({0, 0, 0}, {0, 100, 0}, {1000, 0, 0}, {1000, 0, 100}),
         kPi / 2.0, kPi / 2.0},
        {"tilted end in elevation", Pair({0, 0, 0}, {0, 0, 100}, {1000, 0, 0}, {1000 - c60, 0, s60}), kPi / 2.0,
         kPi / 3.0},
        {"obtuse ends", Pair({0, 0, 0}, {-c60, s60, 0}, {1000, 0, 0}, {1000 + c60, 0, s60}), kPi / 3.0, kPi / 3.0},
        {"rising bar", Pair({0, 0, 0}, {0, 0, 100}, {800, 0, 600}, {800, 0, 700}), std::acos(0.6), std::acos(0.6)},
        {"plumb bar", Pair({100, 100, 0}, {100, 150, 0}, {100, 100, 2000}, {100, 150, 2000}), kPi / 2.0, kPi / 2.0},
        {"plumb bar downwards", Pair({100, 100, 0}, {150, 100, 0}, {100, 100, -900}, {150, 100, -900}), kPi / 2.0,
         kPi / 2.0},
    };
    for (const Row& r : rows) {
        // Each row is tried at three turns, together with a shift off the origin, so that the
        // results do not depend on an axis-aligned or origin-based placement.
        for (double turn : {0.0, 0.7, -2.5}) {
            const BC3DLinePair before = Placed(r.pair, turn, BC3DPoint(300, -200, 50));
            BC3DLinePair after = before;
            TransformLinePairToLocal(after, 0);
            const std::string what = std::string(r.what) + " turned " + std::to_string(turn);
            ExpectLocal(before, after, what);
            EXPECT_NEAR(after.GetStartAngle(), r.start_angle, 1e-9) << what;
            EXPECT_NEAR(after.GetEndAngle(), r.end_angle, 1e-9) << what;
        }
    }
    // In the frame, a cut tilted in plan leans out of the member's side view: its roll is a
    // quarter turn; a cut tilted in elevation stays in it (roll 0 or pi).
    BC3DLinePair plan = Pair({0, 0, 0}, {c60, s60, 0}, {1000, 0, 0}, {1000, 100, 0});
    // A cut tilted in plan must end up with a roll of 90 or 270 after snapping.
    TransformLinePairToLocal(plan, 0);
    const double plan_roll = RadiansToDegreesSnapped(CalcStartLineRoll(plan));
    EXPECT_TRUE(plan_roll == 90.0 || plan_roll == 270.0) << plan_roll;
    BC3DLinePair elevation = Pair({0, 0, 0}, {0, 0, 100}, {1000, 0, 0}, {1000 - c60, 0, s60});
    // A cut tilted in elevation must end up with a roll of 0 or 180 after snapping.
    TransformLinePairToLocal(elevation, 0);
    const double elevation_roll = RadiansToDegreesSnapped(CalcEndLineRoll(elevation));
    EXPECT_TRUE(elevation_roll == 0.0 || elevation_roll == 180.0) << elevation_roll;
}

TEST(MemberGeometry, AxisPairsOfEveryBeamPieceOfRealStairs)
{
    int pieces = 0;
    for (const auto& s : AllBoundStairs()) {
        // Stairs of kind 3000, and stairs whose beams are not valid, are skipped.
        if (s->kind == 3000 || !s->access->m_beams_valid)
            continue;
        auto beam = std::make_unique<KIBeam>(s->access->m_beams);
        for (int side = 0; side < 2; ++side)
            for (int seg = 0; seg < s->access->m_nflights; ++seg) {
                // Each side and flight must split into its pieces successfully before those pieces
                // are read.
                ASSERT_EQ(beam->CalcSegmentParts(side, seg), 1) << s->name;
                for (int n = 0; n < beam->GetPieceCount(); ++n) {
                    const BC3DLinePair before = PieceAxes(*beam, n);
                    // Pieces whose two starts coincide have no member length to build a frame
                    // from, so they are left out.
                    if (Distance(before.m_first.m_start, before.m_second.m_start) < 1e-6)
                        continue;
                    BC3DLinePair after = before;
                    TransformLinePairToLocal(after, 0);
                    ExpectLocal(before, after,
                                s->name + " side " + std::to_string(side) + " flight " + std::to_string(seg) +
                                    " piece " + std::to_string(n));
                    ++pieces;
                }
            }
    }
    // More than 100 checked pieces shows that the loops really reached the stairs' beams.
    EXPECT_GT(pieces, 100);
}

}  // namespace
