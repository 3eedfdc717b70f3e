/*
 * Tests for the floor plans that KIFloorPlan and KIRectFloorPlan compute. Each test builds a stair
 * with the fixture's Stair or RectStair, sometimes changes its dimension or construction records,
 * and calls Create, which returns 0 on success. It then checks the plan's lines against the
 * stair's own shapes by parallel angles, signed side distance (SideOf), position along a line
 * (AlongOf) and endpoint distances. WallLengths and CheckWalls hold the wall checks shared by both
 * plan kinds through KIFloorPlanBase. Many expected lengths are a measured distance plus kOvl.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/KIFloorPlan.h"
#include "geometry/KIRectFloorPlan.h"
#include "tests/geometry/GeometryFixture.h"

using namespace geomtest;

namespace {

// Extra length the plans add to many of their lines. An expected length is the measured distance
// plus this: a cross line for a beam distance of 110 measures 110.0001.
constexpr double kOvl = 0.0001;

// Exact comparisons: only a line still in its zero default passes. The angle and end point are not
// looked at.
bool Untouched(const BCLine& l) { return l.m_length == 0.0 && l.m_x1 == 0.0 && l.m_y1 == 0.0; }

// The angle difference goes through Wrap before the 1e-9 test, so the two directions must agree
// after that folding, not merely lie on one axis.
bool Parallel(const BCLine& a, const BCLine& b) { return std::fabs(Wrap(a.m_angle - b.m_angle)) < 1e-9; }

// The stair's lengths at the walls, as its own dimension records convert them.
void WallLengths(const ACStair& s, double (&l)[3])
{
    // A copy, so that adding the turn offsets leaves the stair under test unchanged; the offsets
    // depend on the stair's info record.
    ACStairDim d = s.m_dim;
    d.AddTurnOffsets(s.m_info);
    for (int i = 0; i < 3; ++i)
        l[i] = d.m_l[i];
}

// Rectangular steps: start from the typed lengths, then let the static AddTurnOffsets add into l,
// given the flight count, the dimension record and its turn angles m_a.
void WallLengths(const ACRectStair& s, double (&l)[3])
{
    for (int i = 0; i < 3; ++i)
        l[i] = s.m_dim.m_l[i];
    ACRectStairDim::AddTurnOffsets(s.m_info.m_nflights, s.m_dim, l, s.m_dim.m_a);
}

// Walls beside the outer side at their distances, meeting at the turns, each as long as the
// stair's length at that wall; the wall end lines close the first wall to the inner side.
void CheckWalls(const KIFloorPlanBase& f, const BCLine* outer, const BCLine* inner, int nf, int dir,
                const double (&lengths)[3], const double* dwall, double ovl, double w1, const std::string& at)
{
    // ASSERT here returns only from this helper, so an invalid plan skips the line checks below
    // while the calling test goes on.
    ASSERT_EQ(f.m_valid, 1) << at;
    EXPECT_EQ(f.m_walls_present, 1) << at;
    EXPECT_EQ(f.m_wall_ends_present, 1) << at;
    // Per flight: the wall is parallel to the outer flight line, its start lies the wall distance
    // away, its length is the stair's length at that wall, and each wall ends where the next one
    // starts.
    for (int k = 0; k < nf; ++k) {
        const BCLine& w = f.m_wall_lines[k];
        EXPECT_TRUE(Parallel(w, outer[k])) << at << " wall " << k;
        // The sign follows the run direction. For dir 1 with dwall 100 the wall start lies at -100
        // from the outer line, and for dir -1 it lies at +100.
        EXPECT_NEAR(SideOf(outer[k], w.m_x1, w.m_y1), -dir * dwall[k], 1e-6) << at << " wall " << k;
        EXPECT_NEAR(w.m_length, lengths[k], 1e-6) << at << " wall " << k;
        if (k + 1 < nf) {
            EXPECT_LT(Dist(w.m_x2, w.m_y2, f.m_wall_lines[k + 1].m_x1, f.m_wall_lines[k + 1].m_y1), 1e-6) << at;
        }
    }
    // the first wall starts the wall overlap after the stair's start
    EXPECT_NEAR(AlongOf(outer[0], f.m_wall_lines[0].m_x1, f.m_wall_lines[0].m_y1), ovl, 1e-6) << at;
    // Worked example with a wall overlap of 30: the along line measures 30.0001 and ends 0.0001
    // before the stair's start on the outer line.
    EXPECT_NEAR(f.m_wall_end_along.m_length, ovl + kOvl, 1e-9) << at;
    EXPECT_NEAR(AlongOf(outer[0], f.m_wall_end_along.m_x2, f.m_wall_end_along.m_y2), -kOvl, 1e-6) << at;
    // The across line spans the wall distance plus the first flight's width and ends on the inner
    // side line.
    EXPECT_NEAR(f.m_wall_end_across.m_length, dwall[0] + w1, 1e-9) << at;
    EXPECT_NEAR(SideOf(inner[0], f.m_wall_end_across.m_x2, f.m_wall_end_across.m_y2), 0.0, 1e-6) << at;
}

}  // namespace

TEST(KIFloorPlan, WallsMeasureTheStairsLengthsAtTheWalls)
{
    // Both run directions and one to three flights, for both plan kinds. Where's first argument
    // (1000 or 2000) tags the stair kind in failure messages.
    for (int dir : {1, -1}) {
        for (int nf = 1; nf <= 3; ++nf) {
            const auto s = Stair(nf, dir, 0.0, 0, 1);
            KIFloorPlan f;
            // ASSERT_EQ: a failed Create ends this test, since the plan's fields would be
            // meaningless.
            ASSERT_EQ(f.Create(*s), 0);
            double l[3];
            WallLengths(*s, l);
            // The winding stair passes its m_ovl_wall as the wall overlap. The rectangular one
            // passes m_common_overlap instead.
            CheckWalls(f, s->m_shapes.m_outer_fl, s->m_shapes.m_inner_fl, nf, dir, l, s->m_dim.m_dwall,
                       s->m_dim.m_ovl_wall, s->m_dim.m_w[0], Where(1000, nf, dir));
            // The plan records as many flights as the stair has.
            EXPECT_EQ(f.m_flight_count, nf);
            // the flight lines themselves measure the typed lengths
            for (int k = 0; k < nf; ++k)
                EXPECT_NEAR(f.m_outer_fl[k].m_length, s->m_dim.m_l[k], 1e-6) << Where(1000, nf, dir);

            // The same checks for the rectangular plan, reusing l for its own wall lengths.
            const auto r = RectStair(nf, nf, dir, 0, 1);
            KIRectFloorPlan g;
            ASSERT_EQ(g.Create(*r), 0);
            WallLengths(*r, l);
            CheckWalls(g, r->m_shapes.m_outer_fl, r->m_shapes.m_inner_fl, nf, dir, l, r->m_dim.m_dwall,
                       r->m_dim.m_common_overlap, r->m_dim.m_w[0], Where(2000, nf, dir));
            for (int k = 0; k < nf; ++k)
                EXPECT_NEAR(g.m_outer_fl[k].m_length, r->m_dim.m_l[k], 1e-6) << Where(2000, nf, dir);
        }
    }
}

TEST(KIFloorPlan, ConstructionValuesByTypeAndBottomTread)
{
    // The expected bottom offset, construction width and under-steps flag for one construction
    // type and bottom tread. A negative width means the construction width must be exactly 0.
    struct Case {
        int type;
        int btmtread;
        double offset;
        double width;  // besides the profile width
        int under;
    };
    // dhor 60, dstep_btm 25, dstep_beam 12, step overlap 30 (kind 1000)
    const Case cases[] = {
        {0, 2, 60.0, -1, 1},  {0, 5, 60.0, -1, 1},  {0, 3, 0.0, -1, 1},   {1, 1, 0.0, 12.0, 0},
        {1, 2, 30.0, 12.0, 0}, {1, 3, 25.0, 12.0, 0}, {1, 4, 25.0, 12.0, 0}, {1, 6, 85.0, 12.0, 0},
        {2, 5, 0.0, -1, 1},   {3, 2, 0.0, 12.0, 0},
    };
    // The table follows from the values set below. Type 1 tread 2 gives dhor minus the step
    // overlap (60 - 30 = 30), treads 3 and 4 give dstep_btm (25), and tread 6 gives dhor plus
    // dstep_btm (85).
    for (int dir : {1, -1}) {
        const auto s = Stair(1, dir);
        const auto r = RectStair(1, 1, dir);
        // Both stairs get the same construction values, so the profile width taken from s also
        // serves the rectangular check.
        for (ACConstr* c : {&s->m_constr, &r->m_constr}) {
            c->m_bm_btm_dhor = 60.0;
            c->m_dstep_btm = 25.0;
            c->m_dstep_beam = 12.0;
        }
        // For the rectangular stair's bottom offset: 60 - 45 = 15 is expected.
        r->m_dim.m_common_overlap = 45.0;
        // Profile width b comes from the winding stair's construction and must be positive for the
        // width checks to mean anything.
        const double b = s->m_constr.ProfileWidth();
        ASSERT_GT(b, 0.0);
        for (const Case& c : cases) {
            const std::string at = "type " + std::to_string(c.type) + " tread " + std::to_string(c.btmtread);
            s->m_constr.m_type = c.type;
            s->m_constr.m_btmtread = c.btmtread;
            KIFloorPlan f;
            ASSERT_EQ(f.Create(*s), 0) << at;
            EXPECT_NEAR(f.m_bottom_offset, c.offset, 1e-9) << at;
            // A construction with a width measures the profile plus dstep_beam, for example b +
            // 12. Any other construction measures exactly 0.
            EXPECT_NEAR(f.m_constr_width, c.width < 0.0 ? 0.0 : b + c.width, 1e-9) << at;
            EXPECT_EQ(f.m_under_steps, c.under) << at;
            EXPECT_EQ(f.m_construction_type, c.type) << at;
            // the bottom edge runs from the inner to the outer side and is moved back by the offset
            BCLine edge;
            // The reference edge runs from the start line's start to the start of the outer step
            // path.
            edge.SetFromPoints(s->m_shapes.m_start_line.m_x1, s->m_shapes.m_start_line.m_y1,
                               s->m_shapes.m_outer_steps.m_start_x, s->m_shapes.m_outer_steps.m_start_y);
            // The bottom line's start lies the offset behind that edge, on the side opposite dir.
            // Its end lies the offset before the outer flight line's start.
            EXPECT_NEAR(SideOf(edge, f.m_bottom_line.m_x1, f.m_bottom_line.m_y1), -dir * c.offset, 1e-9) << at;
            EXPECT_NEAR(AlongOf(s->m_shapes.m_outer_fl[0], f.m_bottom_line.m_x2, f.m_bottom_line.m_y2),
                        -c.offset, 1e-9)
                << at;
        }
        // Lateral beams of rectangular steps take the wall overlap off (not the step overlap).
        r->m_constr.m_type = 1;
        // Type 1 with tread 2 on rectangular steps: the expected offset is dhor minus the common
        // overlap, not minus the step overlap.
        r->m_constr.m_btmtread = 2;
        KIRectFloorPlan g;
        ASSERT_EQ(g.Create(*r), 0);
        EXPECT_NEAR(g.m_bottom_offset, 60.0 - 45.0, 1e-9);
        EXPECT_NEAR(g.m_constr_width, b + 12.0, 1e-9);
    }
}

// Without walls, the wall distances carry the construction's width instead. The cross and end
// lines stay at their default, and the first wall line still lies that distance outside the outer
// flight line.
TEST(KIFloorPlan, WithoutWallsTheConstructionStandsForTheWall)
{
    for (int type : {0, 1}) {
        const auto s = Stair(3, 1, 0.0, type, 0);
        KIFloorPlan f;
        ASSERT_EQ(f.Create(*s), 0);
        EXPECT_EQ(f.m_walls_present, 0);
        EXPECT_EQ(f.m_wall_ends_present, 0);
        // For type 1 the width is the profile width plus dstep_beam. For type 0 it is 0, so the
        // first wall then lies on the outer flight line.
        const double width = type == 1 ? s->m_constr.ProfileWidth() + s->m_constr.m_dstep_beam : 0.0;
        for (int k = 0; k < 3; ++k) {
            // EXPECT_EQ on doubles: the test and the plan get the width from the same sum.
            EXPECT_EQ(f.m_wall_dist[k], width) << type;
            EXPECT_TRUE(Untouched(f.m_wall_cross_lines[k])) << type;
        }
        EXPECT_TRUE(Untouched(f.m_wall_end_along));
        EXPECT_TRUE(Untouched(f.m_wall_end_across));
        EXPECT_NEAR(SideOf(s->m_shapes.m_outer_fl[0], f.m_wall_lines[0].m_x1, f.m_wall_lines[0].m_y1), -width, 1e-9);

        const auto r = RectStair(3, 3, 1, type, 0);
        KIRectFloorPlan g;
        ASSERT_EQ(g.Create(*r), 0);
        EXPECT_EQ(g.m_walls_present, 0);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(Untouched(g.m_wall_cross_lines[k]));
    }
}

// Every position gets its own beam distances (inner 110, 120, 130 and outer 150, 160, 170), so a
// cross line placed at the wrong position fails its length check.
TEST(KIFloorPlan, CrossLinesAtEachCrossPosition)
{
    for (int type : {0, 1}) {
        for (int nf = 1; nf <= 3; ++nf) {
            const auto s = Stair(nf, -1, 0.0, type, 1);
            ACConstr& c = s->m_constr;
            for (int k = 0; k < 3; ++k) {
                c.m_dinner_beam[k] = 110.0 + 10.0 * k;
                c.m_douter_beam[k] = 150.0 + 10.0 * k;
            }
            c.m_dstep_beam = 12.0;
            KIFloorPlan f;
            ASSERT_EQ(f.Create(*s), 0);
            const double b = c.ProfileWidth();
            // Position 1 uses the bottom line and position 3 the top line. Position 2 uses the
            // middle line, except with two flights, where it is the top line.
            const BCLine* along[3] = {&f.m_bottom_line, nf == 2 ? &f.m_top_line : &f.m_middle_line, &f.m_top_line};
            for (int k = 0; k < 3; ++k) {
                const std::string at = "type " + std::to_string(type) + " flights " + std::to_string(nf) +
                                       " position " + std::to_string(k + 1);
                const BCLine& in = f.m_inner_cross_lines[k];
                const BCLine& out = f.m_outer_cross_lines[k];
                // Positions past the flight count keep all three cross lines at their default.
                if (k >= nf) {
                    EXPECT_TRUE(Untouched(in) && Untouched(out) && Untouched(f.m_wall_cross_lines[k])) << at;
                    continue;
                }
                const BCLine& l = *along[k];
                EXPECT_TRUE(Parallel(in, l) && Parallel(out, l)) << at;
                // Type 0: the inner cross line starts at the line's inner end, the outer one ends
                // at its outer end, and the profile lines continue from their far ends. Example:
                // position 2 gives an inner length of 120.0001.
                if (type == 0) {
                    // under the steps: the beams' distances from the line's two ends
                    EXPECT_LT(Dist(in.m_x1, in.m_y1, l.m_x1, l.m_y1), 1e-9) << at;
                    EXPECT_NEAR(in.m_length, c.m_dinner_beam[k] + kOvl, 1e-9) << at;
                    EXPECT_LT(Dist(out.m_x2, out.m_y2, l.m_x2, l.m_y2), 1e-6) << at;
                    EXPECT_NEAR(out.m_length, c.m_douter_beam[k] + kOvl, 1e-9) << at;
                    EXPECT_LT(Dist(f.m_inner_profile_lines[k].m_x1, f.m_inner_profile_lines[k].m_y1, in.m_x2, in.m_y2),
                              1e-9)
                        << at;
                    EXPECT_LT(Dist(f.m_outer_profile_lines[k].m_x2, f.m_outer_profile_lines[k].m_y2, out.m_x1,
                                   out.m_y1),
                              1e-6)
                        << at;
                } else {
                    // beside the steps: the gap outside both ends, the profile beyond it
                    EXPECT_LT(Dist(out.m_x1, out.m_y1, l.m_x2, l.m_y2), 1e-9) << at;
                    EXPECT_LT(Dist(in.m_x2, in.m_y2, l.m_x1, l.m_y1), 1e-6) << at;
                    EXPECT_NEAR(in.m_length, 12.0 + kOvl, 1e-9) << at;
                    EXPECT_NEAR(out.m_length, 12.0 + kOvl, 1e-9) << at;
                    EXPECT_LT(Dist(f.m_inner_profile_lines[k].m_x2, f.m_inner_profile_lines[k].m_y2, in.m_x1, in.m_y1),
                              1e-6)
                        << at;
                    EXPECT_LT(Dist(f.m_outer_profile_lines[k].m_x1, f.m_outer_profile_lines[k].m_y1, out.m_x2,
                                   out.m_y2),
                              1e-9)
                        << at;
                }
                // In both types each profile line measures the profile width.
                EXPECT_NEAR(f.m_inner_profile_lines[k].m_length, b, 1e-9) << at;
                EXPECT_NEAR(f.m_outer_profile_lines[k].m_length, b, 1e-9) << at;
                // the wall cross line reaches from the line's outer end to the wall
                const BCLine& wc = f.m_wall_cross_lines[k];
                // The wall cross line starts at the line's outer end and reaches the wall distance
                // plus kOvl.
                EXPECT_LT(Dist(wc.m_x1, wc.m_y1, l.m_x2, l.m_y2), 1e-9) << at;
                EXPECT_NEAR(wc.m_length, s->m_dim.m_dwall[k] + kOvl, 1e-9) << at;
            }
        }
    }
}

TEST(KIFloorPlan, MiddleLineOfThreeFlightsIsBroughtToTheWall)
{
    // A 90-degree turn keeps the default dimensions. 60 and 120 degrees are recomputed with
    // lengths 3000, 4000 and 3000, so the shift of the middle line is tested for all three cases
    // of the angle.
    for (int dir : {1, -1}) {
        for (double a : {90.0, 60.0, 120.0}) {
            const auto s = Stair(3, dir, 0.0, 0, 1);
            if (a != 90.0) {
                ACStairDim d = s->m_dim;
                d.m_a[0] = a;
                d.m_l[0] = 3000.0;
                d.m_l[1] = 4000.0;
                d.m_l[2] = 3000.0;
                // RecalcFromNewDimensions returns 0 on success; ASSERT ends the test before Create
                // runs on a stair that failed to recompute.
                ASSERT_EQ(s->RecalcFromNewDimensions(d, 1, 1), 0) << a;
            }
            KIFloorPlan f;
            ASSERT_EQ(f.Create(*s), 0) << a;
            const BCLine& cross = s->m_shapes.m_cross_line;
            const BCLine& m = f.m_middle_line;
            const BCLine& w1 = f.m_wall_lines[0];
            const std::string at = "dir " + std::to_string(dir) + " turn " + std::to_string(a);
            // The middle line keeps the cross line's direction and length, and its start stays at
            // along position 0, so it only moves sideways.
            EXPECT_TRUE(Parallel(m, cross)) << at;
            EXPECT_NEAR(m.m_length, cross.m_length, 1e-6) << at;
            // moved square to itself
            EXPECT_NEAR(AlongOf(cross, m.m_x1, m.m_y1), 0.0, 1e-6) << at;
            const double moved = SideOf(cross, m.m_x1, m.m_y1);
            if (a == 90.0) {
                // At 90 degrees it moves by the first flight's width plus its wall distance,
                // opposite to dir.
                EXPECT_NEAR(moved, -dir * (s->m_dim.m_w[0] + s->m_dim.m_dwall[0]), 1e-9) << at;
            } else if (a < 90.0) {
                // onto the line through the first wall's start
                BCLine through;
                // A unit helper line through the first wall's start, in the cross line's
                // direction.
                through.SetFromPointAngleLength(w1.m_x1, w1.m_y1, cross.m_angle, 1.0);
                EXPECT_NEAR(SideOf(through, m.m_x1, m.m_y1), 0.0, 1e-6) << at;
            } else {
                // its end onto the first wall (taken before that wall meets the second)
                BCLine wall;
                // The first wall's direction through its start, so the test also covers the part
                // before the second wall meets it.
                wall.SetFromPointAngleLength(w1.m_x1, w1.m_y1, w1.m_angle, 1.0);
                EXPECT_NEAR(SideOf(wall, m.m_x2, m.m_y2), 0.0, 1e-6) << at;
            }
        }
    }
    // An auxiliary line that misses: the computation fails and the plan is not valid.
    const auto s = Stair(3, 1, 0.0, 0, 1);
    ACStairDim d = s->m_dim;
    d.m_a[0] = 60.0;
    ASSERT_EQ(s->RecalcFromNewDimensions(d, 1, 1), 0);
    // Reversing the cross line makes the computation fail, as the test's comment states.
    s->m_shapes.m_cross_line.Reverse();
    KIFloorPlan f;
    // Presetting m_valid to 1 shows that the failing Create clears it itself.
    f.m_valid = 1;
    EXPECT_EQ(f.Create(*s), -1);
    EXPECT_EQ(f.m_valid, 0);
}

TEST(KIFloorPlan, OuterBeamJoiningLine)
{
    for (int joining : {1, 2}) {
        for (double len : {0.0, 150.0}) {
            const auto s = Stair(2, 1);
            ACConstr& c = s->m_constr;
            c.m_bm_outer_joining[0] = joining;
            c.m_bm_outer_len[0] = len;
            c.m_douter_beam[0] = 90.0;
            c.m_douter_beam[1] = 130.0;
            KIFloorPlan f;
            ASSERT_EQ(f.Create(*s), 0);
            const int fl = joining == 1 ? 1 : 0;
            const BCLine& j = f.m_outer_join_line;
            const double back = c.m_douter_beam[fl];
            EXPECT_NEAR(j.m_length, back + (len == 0.0 ? 0.001 : len), 1e-9);
            // The join line stands square to the chosen flight line, turned by -pi/2 from it.
            EXPECT_NEAR(Wrap(j.m_angle - s->m_shapes.m_outer_fl[fl].m_angle), -kPi / 2.0, 1e-9);
            // Outer corner 3 lies on the join line, at the beam distance along it.
            EXPECT_NEAR(AlongOf(j, c.m_outer_corner_x[3], c.m_outer_corner_y[3]), back, 1e-6);
            EXPECT_NEAR(SideOf(j, c.m_outer_corner_x[3], c.m_outer_corner_y[3]), 0.0, 1e-6);
        }
    }
}

TEST(KIFloorPlan, LimitAndWalkingLineDistanceLines)
{
    // One case with both limits negative (inside the stair) and one with both positive.
    for (const auto& [inner, outer] : {std::pair{-50.0, -40.0}, {70.0, 30.0}}) {
        const auto s = Stair(1, 1);
        s->m_dim.m_inner_fllim[0] = inner;
        s->m_dim.m_outer_fllim[0] = outer;
        KIFloorPlan f;
        ASSERT_EQ(f.Create(*s), 0);
        const BCLine& btm = f.m_bottom_line;
        const BCLine& il = f.m_inner_limit_line;
        const BCLine& ol = f.m_outer_limit_line;
        const BCLine& wd = f.m_wline_dist_line;
        EXPECT_TRUE(Parallel(il, btm) && Parallel(ol, btm) && Parallel(wd, btm));
        // measured along the bottom line from its inner end: the limit lies -inner into the stair
        const double limit = -inner;
        // Worked values: for inner -50 the length is 50.0001, and for inner 70 it is 69.9999.
        EXPECT_NEAR(il.m_length, std::fabs(kOvl - inner), 1e-9);
        // A negative limit makes the inner limit line run forward from the bottom line's start,
        // and the walking line distance line starts at its end. A positive limit makes it end at
        // that start, and the distance line starts at its start.
        if (inner < 0.0) {
            EXPECT_LT(Dist(il.m_x1, il.m_y1, btm.m_x1, btm.m_y1), 1e-9);  // forward from the start
            EXPECT_LT(Dist(wd.m_x1, wd.m_y1, il.m_x2, il.m_y2), 1e-9);
        } else {
            EXPECT_LT(Dist(il.m_x2, il.m_y2, btm.m_x1, btm.m_y1), 1e-9);  // back to the start
            EXPECT_LT(Dist(wd.m_x1, wd.m_y1, il.m_x1, il.m_y1), 1e-9);
        }
        // That start lies at -inner + kOvl along the bottom line: 50.0001 for inner -50, -69.9999
        // for inner 70.
        EXPECT_NEAR(AlongOf(btm, wd.m_x1, wd.m_y1), limit + kOvl, 1e-9);
        EXPECT_NEAR(wd.m_length, s->m_dim.m_dwline[0], 1e-9);
        // the outer limit from the outer end, outwards by the outer limit
        const double ends = outer > 0.0 ? AlongOf(btm, ol.m_x2, ol.m_y2) : AlongOf(btm, ol.m_x1, ol.m_y1);
        EXPECT_NEAR(ends, btm.m_length + outer + kOvl, 1e-9);
    }
}

TEST(KIFloorPlan, WalkingLineLines)
{
    // Preconditions: a valid walking line end and at least two points, which the first block below
    // relies on.
    const auto s = Stair(2, 1);
    const ACWLine& wl = s->m_wline;
    const BCArcLine& path = wl;
    ASSERT_EQ(wl.m_end_valid, 1);
    ASSERT_GE(wl.m_point_cnt, 2);
    {
        KIFloorPlan f;
        ASSERT_EQ(f.Create(*s), 0);
        // from the point one going before the top to the walking line's end
        EXPECT_EQ(f.m_wline_end_present, 1);
        // The end line runs from the end read through ACWLine to the end read through its
        // BCArcLine base.
        EXPECT_LT(Dist(f.m_wline_end_line.m_x1, f.m_wline_end_line.m_y1, wl.m_end_x, wl.m_end_y), 1e-9);
        EXPECT_LT(Dist(f.m_wline_end_line.m_x2, f.m_wline_end_line.m_y2, path.m_end_x, path.m_end_y), 1e-9);
        const BCArcLinePoint& last = wl.m_points[wl.m_point_cnt - 1];
        // The last point line runs from the walking line's last point to its end.
        EXPECT_LT(Dist(f.m_last_point_line.m_x1, f.m_last_point_line.m_y1, last.x, last.y), 1e-9);
        EXPECT_LT(Dist(f.m_last_point_line.m_x2, f.m_last_point_line.m_y2, wl.m_end_x, wl.m_end_y), 1e-9);
        EXPECT_EQ(f.m_first_step_present, 1);
        // The first step line is as long as the distance between the first two walking line
        // points.
        EXPECT_NEAR(f.m_first_step_line.m_length,
                    Dist(wl.m_points[0].x, wl.m_points[0].y, wl.m_points[1].x, wl.m_points[1].y), 1e-9);
        // The plan keeps a pointer to the stair's own walking line; the pointer comparison checks
        // that.
        EXPECT_EQ(f.m_walking_line, &wl);
        EXPECT_EQ(f.m_walking_line_present, 1);
    }
    {
        // a last going of its own: from the walking line's end to the exit point
        s->m_dim.m_glast = 250.0;
        KIFloorPlan f;
        ASSERT_EQ(f.Create(*s), 0);
        EXPECT_LT(Dist(f.m_wline_end_line.m_x1, f.m_wline_end_line.m_y1, path.m_end_x, path.m_end_y), 1e-9);
        EXPECT_LT(Dist(f.m_wline_end_line.m_x2, f.m_wline_end_line.m_y2, s->m_shapes.m_wl_x2, s->m_shapes.m_wl_y2),
                  1e-9);
        // Put back to -1 so that the next block runs without the last going.
        s->m_dim.m_glast = -1.0;
    }
    {
        // Without that point the end line starts afresh at the walking line's end, whatever an
        // earlier computation left in it.
        KIFloorPlan f;
        // The first Create fills the end line and the second reuses the same plan, so the checks
        // show that the end line is reset rather than left over.
        ASSERT_EQ(f.Create(*s), 0);
        s->m_wline.m_end_valid = 0;
        ASSERT_EQ(f.Create(*s), 0);
        EXPECT_EQ(f.m_wline_end_present, 0);
        EXPECT_EQ(f.m_wline_end_line.m_length, 0.0);
        EXPECT_LT(Dist(f.m_wline_end_line.m_x1, f.m_wline_end_line.m_y1, path.m_end_x, path.m_end_y), 1e-9);
        EXPECT_LT(Dist(f.m_last_point_line.m_x2, f.m_last_point_line.m_y2, path.m_end_x, path.m_end_y), 1e-9);
        // and a walking line without points: a stub along it from its start
        s->m_wline.m_point_cnt = 0;
        ASSERT_EQ(f.Create(*s), 0);
        EXPECT_NEAR(f.m_last_point_line.m_length, kOvl, 1e-12);
        EXPECT_LT(Dist(f.m_last_point_line.m_x1, f.m_last_point_line.m_y1, path.m_start_x, path.m_start_y), 1e-9);
        EXPECT_NEAR(f.m_last_point_line.m_angle,
                    std::atan2(path.m_end_x - path.m_start_x, path.m_end_y - path.m_start_y), 1e-9);
        // With no points there is no first step line either.
        EXPECT_EQ(f.m_first_step_present, 0);
    }
}

TEST(KIFloorPlan, WalkingAreaBoundaries)
{
    for (int dir : {1, -1}) {
        for (const auto& [inner, outer] : {std::pair{-50.0, -60.0}, {20.0, 30.0}}) {
            const auto s = Stair(2, dir);
            s->m_dim.m_inner_fllim[0] = inner;
            s->m_dim.m_outer_fllim[0] = outer;
            KIFloorPlan f;
            ASSERT_EQ(f.Create(*s), 0);
            const BCArcLine& a = f.m_walking_area_lines[0];
            const BCArcLine& b = f.m_walking_area_lines[1];
            // Both boundary paths must have elements before their starts are checked.
            ASSERT_GT(a.m_cnt, 0);
            ASSERT_GT(b.m_cnt, 0);
            // d x inner to the right of the inner side, -d x outer of the outer side
            EXPECT_NEAR(SideOf(s->m_shapes.m_inner_fl[0], a.m_start_x, a.m_start_y), dir * inner, 1e-6);
            EXPECT_NEAR(SideOf(s->m_shapes.m_outer_fl[0], b.m_start_x, b.m_start_y), -dir * outer, 1e-6);

            const auto r = RectStair(2, 2, dir);
            r->m_info.m_inner_fllim[0] = inner;
            r->m_info.m_outer_fllim[0] = outer;
            KIRectFloorPlan g;
            ASSERT_EQ(g.Create(*r), 0);
            EXPECT_NEAR(SideOf(r->m_shapes.m_inner_fl[0], g.m_walking_area_lines[0].m_start_x,
                               g.m_walking_area_lines[0].m_start_y),
                        dir * inner, 1e-6);
            EXPECT_NEAR(SideOf(r->m_shapes.m_outer_fl[0], g.m_walking_area_lines[1].m_start_x,
                               g.m_walking_area_lines[1].m_start_y),
                        -dir * outer, 1e-6);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Rectangular steps: landing lines

TEST(KIRectFloorPlan, LandingLinesOfTheThreeLayouts)
{
    // corner reads plan corner i. outer_point reads outer step point k, or the path's end when k
    // lies past its last point.
    auto corner = [](const ACRectStairShapes& sh, int i, double& x, double& y) {
        x = sh.m_plan_x[i];
        y = sh.m_plan_y[i];
    };
    auto outer_point = [](const ACRectStairShapes& sh, int k, double& x, double& y) {
        const BCArcLine& p = sh.m_outer_steps;
        x = k < p.m_point_cnt ? p.m_points[k].x : p.m_end_x;
        y = k < p.m_point_cnt ? p.m_points[k].y : p.m_end_y;
    };
    for (int dir : {1, -1}) {
        // One flight with a landing in it: from the flight's start to the landing, over it.
        {
            // One flight with a landing, as the block's comment states.
            const auto r = RectStair(1, 2, dir);
            const ACRectStairShapes& sh = r->m_shapes;
            KIRectFloorPlan g;
            ASSERT_EQ(g.Create(*r), 0);
            const BCLine& c1 = g.m_landing_corner_lines[0];
            const BCLine& c2 = g.m_landing_corner_lines[1];
            double x, y;
            // c1 starts at the outer flight line's start and measures m_ld. c2 starts at corner 0
            // and measures m_lw.
            EXPECT_LT(Dist(c1.m_x1, c1.m_y1, sh.m_outer_fl[0].m_x1, sh.m_outer_fl[0].m_y1), 1e-9);
            EXPECT_NEAR(c1.m_length, r->m_dim.m_ld, 1e-9);
            corner(sh, 0, x, y);
            EXPECT_LT(Dist(c2.m_x1, c2.m_y1, x, y), 1e-9);
            EXPECT_NEAR(c2.m_length, r->m_dim.m_lw, 1e-9);
            const int p = r->m_wlines[0].m_point_cnt;
            double px, py;
            outer_point(sh, p - 1, px, py);
            EXPECT_LT(Dist(g.m_landing_join_lines[0].m_x1, g.m_landing_join_lines[0].m_y1, px, py), 1e-9);
            EXPECT_LT(Dist(g.m_landing_join_lines[0].m_x2, g.m_landing_join_lines[0].m_y2, x, y), 1e-9);
            outer_point(sh, p, px, py);
            corner(sh, 1, x, y);
            EXPECT_LT(Dist(g.m_landing_join_lines[1].m_x1, g.m_landing_join_lines[1].m_y1, x, y), 1e-9);
            EXPECT_LT(Dist(g.m_landing_join_lines[1].m_x2, g.m_landing_join_lines[1].m_y2, px, py), 1e-9);
        }
        // Two flights and three flights with two landings: back from corners 1 (and 3), forward
        // from corners 2 (and 4); a negative distance takes the going of the walking line there.
        for (int nf : {2, 3}) {
            const auto r = RectStair(nf, nf, dir);
            const ACRectStairShapes& sh = r->m_shapes;
            // All four distances are set even for two flights, where only two corner lines are
            // used. A value of -1 makes the plan use the walking line's going at that landing, so
            // want[1] is m_going_of_wline[1].
            r->m_dim.m_dlnd[0] = 200.0;
            r->m_dim.m_dlnd[1] = -1.0;
            r->m_dim.m_dlnd[2] = 120.0;
            r->m_dim.m_dlnd[3] = -1.0;
            const double want[4] = {200.0, r->m_dim.m_going_of_wline[1], 120.0, r->m_dim.m_going_of_wline[2]};
            KIRectFloorPlan g;
            ASSERT_EQ(g.Create(*r), 0);
            EXPECT_EQ(g.m_nlandings, nf - 1);
            const int lines = nf == 2 ? 2 : 4;
            for (int i = 0; i < 4; ++i) {
                const BCLine& l = g.m_landing_corner_lines[i];
                const std::string at = Where(2000, nf, dir) + " corner " + std::to_string(i + 1);
                // Corner lines past the layout's count stay a kOvl stub.
                if (i >= lines) {
                    EXPECT_NEAR(l.m_length, kOvl, 1e-12) << at;
                    continue;
                }
                double x, y;
                corner(sh, i, x, y);
                EXPECT_NEAR(l.m_length, want[i] + kOvl, 1e-9) << at;
                // Each corner line follows the plan direction at its corner. Even indices end at
                // the corner, odd ones start there.
                EXPECT_NEAR(Wrap(l.m_angle - sh.m_plan_dir[i]), 0.0, 1e-9) << at;
                if (i % 2 == 0)
                    EXPECT_LT(Dist(l.m_x2, l.m_y2, x, y), 1e-9) << at;
                else
                    EXPECT_LT(Dist(l.m_x1, l.m_y1, x, y), 1e-9) << at;
            }
            if (nf == 3) {
                const int pq = r->m_wlines[0].m_point_cnt + r->m_wlines[1].m_point_cnt;
                double x, y, px, py;
                corner(sh, 3, x, y);
                outer_point(sh, pq, px, py);
                EXPECT_LT(Dist(g.m_landing_join_lines[2].m_x1, g.m_landing_join_lines[2].m_y1, x, y), 1e-9);
                EXPECT_LT(Dist(g.m_landing_join_lines[2].m_x2, g.m_landing_join_lines[2].m_y2, px, py), 1e-9);
            }
            // A second computation on a stair without landings starts every landing line afresh.
            const auto plain = RectStair(1, 1, dir);
            ASSERT_EQ(g.Create(*plain), 0);
            for (const BCLine& l : g.m_landing_corner_lines)
                EXPECT_TRUE(l.m_x1 == 0.0 && l.m_y1 == 0.0 && l.m_angle == 0.0 && l.m_length == kOvl);
            for (const BCLine& l : g.m_landing_join_lines)
                EXPECT_TRUE(l.m_x1 == 0.0 && l.m_y1 == 0.0 && l.m_angle == 0.0 && l.m_length == kOvl);
        }
    }
}

TEST(KIRectFloorPlan, EndLineOfTheLastWalkingLine)
{
    // Without a last going (-1) and with one of 320.
    for (double glast : {-1.0, 320.0}) {
        const auto r = RectStair(2, 2, 1);
        r->m_dim.m_glast = glast;
        KIRectFloorPlan g;
        ASSERT_EQ(g.Create(*r), 0);
        EXPECT_EQ(g.m_nwlines, 2);
        const KCPointAL& wl = r->m_wlines[1];
        ASSERT_GT(wl.m_point_cnt, 0);
        const BCArcLinePoint& last = wl.m_points[wl.m_point_cnt - 1];
        EXPECT_EQ(g.m_wline_end_present, 1);
        EXPECT_LT(Dist(g.m_wline_end_line.m_x1, g.m_wline_end_line.m_y1, last.x, last.y), 1e-9);
        // With a last going the end point is read from m_wline_ends for the second walking line;
        // otherwise it is that walking line's own end.
        const double ex = glast > 0.0 ? r->m_wline_ends[6 + 1] : wl.m_end_x;
        const double ey = glast > 0.0 ? r->m_wline_ends[9 + 1] : wl.m_end_y;
        EXPECT_LT(Dist(g.m_wline_end_line.m_x2, g.m_wline_end_line.m_y2, ex, ey), 1e-9) << glast;
        // The plan keeps pointers to the stair's walking lines; the second points at r's second
        // one.
        EXPECT_EQ(g.m_wlines[1], &r->m_wlines[1]);
    }
    // A plan never given a stair fails CalcFloorPlan with -1 and stays invalid.
    KIRectFloorPlan unbound;
    EXPECT_EQ(unbound.CalcFloorPlan(), -1);
    EXPECT_EQ(unbound.m_valid, 0);
}
