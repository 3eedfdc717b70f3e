/*
 * Unit tests for ACBanister, the railing model, covering its defaults, per-flight initialisation,
 * the piece tables, joint gaps and cut angles, default post spacing, control points and the
 * repeated Recalc pass. Many tests place the banister on a FakeStair with Place or HandOver before
 * calling Recalc. Others set side-part fields by hand and call one method directly. Side parts 0
 * to 2 belong to the inner side's flights and 3 to 5 to the outer side's, and a side argument of 1
 * selects parts 0 to 2. Parameterised fixtures run each case for stair directions 1 and -1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/railing/ACBanister.h"
#include "tests/model/RealStairs.h"
#include "tests/model/railing/FakeStair.h"

namespace {

// Expected turn angles are multiples of this: dir·π/2 for a right-angle corner, π/3 for the 60
// degree turn and π for a half turn.
constexpr double kPi = std::numbers::pi;

// Each per-side array must hold the same default at index 0 and index 1. Every member profile
// defaults to the S235JR material.
TEST(ACBanister, Defaults)
{
    const ACBanister ban;
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(ban.m_fill[s], 130);
        EXPECT_EQ(ban.m_nbooms[s], 2);
        EXPECT_EQ(ban.m_fill_d[s], 10.0);
        EXPECT_EQ(ban.m_fill_delta[s], 20.0);
        EXPECT_EQ(ban.m_fill_dlower[s], 20.0);
        EXPECT_EQ(ban.m_fill_dupper[s], 20.0);
        EXPECT_EQ(ban.m_corner_measurement[s], 63);
        EXPECT_EQ(ban.m_use_mount[s], 1);
        EXPECT_EQ(ban.m_mount_type[s], 0);

        // A reference to each profile record, with its expected values, lets one loop check every
        // member role the same way.
        struct Row {
            const ProfileRecord& rec;
            int kind;
            const char16_t* size;
            double b, h, mass;
        };
        const Row rows[] = {
            {ban.m_prof_handrail[s], 5, u"48.3x3.2", 48.3, 48.3, 3.56},
            {ban.m_prof_post[s], 5, u"42.4x3.2", 42.4, 42.4, 3.09},
            {ban.m_prof_bar[s], 7, u"12", 12.0, 12.0, 0.89},
            {ban.m_prof_upper_boom[s], 3, u"30x5", 30.0, 5.0, 1.18},
            {ban.m_prof_lower_boom[s], 3, u"30x5", 30.0, 5.0, 1.18},
            {ban.m_prof_fb[s], 3, u"100x10", 10.0, 100.0, 4.71},
            {ban.m_prof_footbridge[s], 3, u"80x8", 10.0, 80.0, 6.28},
            {ban.m_prof_base_plate[s], 3, u"100x8", 8.0, 100.0, 6.28},
        };
        for (const Row& r : rows) {
            // The size literals are ASCII, so copying each char16_t into a char gives a readable
            // trace label.
            SCOPED_TRACE(std::string(r.size, r.size + std::char_traits<char16_t>::length(r.size)));
            EXPECT_EQ(r.rec.m_kind, r.kind);
            EXPECT_EQ(std::u16string(r.rec.m_size), r.size);
            EXPECT_EQ(r.rec.m_b, r.b);
            EXPECT_EQ(r.rec.m_h, r.h);
            EXPECT_EQ(r.rec.m_mass, r.mass);
            EXPECT_EQ(std::u16string(r.rec.m_material_name), u"S235JR");
        }
        // Only the base plate carries a hole pattern and hole sizes, so these fields are checked
        // on it alone.
        const ProfileRecord& plate = ban.m_prof_base_plate[s];
        EXPECT_EQ(plate.m_hole_pattern, 1);
        EXPECT_EQ(plate.m_extra_a, 120.0);
        EXPECT_EQ(plate.m_extra_b, 20.0);
        EXPECT_EQ(plate.m_extra_c, 20.0);
        EXPECT_EQ(plate.m_hole_d, 13.0);
    }
    // These fields are single values, not per side, so they sit outside the side loop.
    EXPECT_EQ(ban.m_inner_min_ala_len, 50.0);
    EXPECT_EQ(ban.m_ctrl_h0, 900.0);
    EXPECT_EQ(ban.m_ctrl_h1, 1100.0);
    EXPECT_EQ(ban.m_ctrl_mask, 3);
    // A default-constructed banister has no side lines yet: zero points and zero length.
    EXPECT_EQ(ban.m_side_parts[4].m_line.m_npoints, 0);
    EXPECT_EQ(ban.m_side_parts[4].m_line.m_length, 0.0);
}

TEST(ACBanister, RecalcBeforeAnyStair)
{
    // No stair has placed the railing: no side lines, no flights; nothing may break.
    for (int nflights : {0, 1, 7}) {
        ACBanister ban;
        ban.m_nflights = nflights;
        // With no stair, Recalc still returns 0 and Create returns 1. No control points are made
        // on any side part.
        EXPECT_EQ(ban.Recalc(-1, -1), 0);
        EXPECT_EQ(ban.Create(1), 1);
        for (const ACBanisterSidePart& sp : ban.m_side_parts)
            EXPECT_EQ(sp.m_ncontrols, 0);
    }
}

// For n flights, the first n side parts of each side get mask 7 (all three element bits) and the
// rest get 0. With railing type 0, every flight but the last is joined to the next (r1 = 0).
// Railing type 1 leaves every r1 at -1, and every r0 stays -1 in all cases.
TEST(ACBanister, InitFromNumberOfFlights)
{
    struct Case {
        int n;
        int masks[6];
        double r1[6];
    };
    const Case cases[] = {
        {1, {7, 0, 0, 7, 0, 0}, {-1, -1, -1, -1, -1, -1}},
        {2, {7, 7, 0, 7, 7, 0}, {0, -1, -1, 0, -1, -1}},
        {3, {7, 7, 7, 7, 7, 7}, {0, 0, -1, 0, 0, -1}},
        {0, {0, 0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        for (int type : {0, 1}) {
            // The trace value is 10·n + type, so 21 means two flights with railing type 1.
            SCOPED_TRACE(c.n * 10 + type);
            ACBanister ban;
            ban.m_type = type;
            ban.InitFromNumberOfFlights(c.n);
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(ban.m_side_parts[i].m_valid_mask, c.masks[i]) << i;
                EXPECT_EQ(ban.m_side_parts[i].m_r1, type ? -1.0 : c.r1[i]) << i;
                EXPECT_EQ(ban.m_side_parts[i].m_r0, -1.0) << i;
            }
        }
    }
}

TEST(ACBanister, PostProfileForCornerPosts)
{
    ACBanister ban;
    ban.m_nflights = 2;
    // With no corner post anywhere, nothing changes and 0 is returned.
    EXPECT_EQ(ban.SetPostProfileForCornerPosts(), 0);
    ban.m_side_parts[2].m_corner_post = 1;  // beyond the flights
    // Part 2 lies beyond m_nflights = 2, so its corner post does not count.
    EXPECT_FALSE(ban.HasCornerPosts(0));
    EXPECT_EQ(ban.SetPostProfileForCornerPosts(), 0);

    ban.m_side_parts[0].m_corner_post = 2;
    EXPECT_TRUE(ban.HasCornerPosts(0));
    ProfileRecord square;
    SetDefaultBanisterProfile(0, square);
    square.m_b = square.m_h = 40.0;
    ban.m_prof_post[0] = square;
    // With m_right_corners set, a square 40 post is kept and 0 is returned.
    ban.m_right_corners = 1;
    EXPECT_EQ(ban.SetPostProfileForCornerPosts(), 0);
    EXPECT_EQ(ban.m_prof_post[0].m_b, 40.0);
    ban.m_right_corners = 0;
    // Without right corners, a corner post gets the default round 42.4 tube (kind 5) and 1 is
    // returned.
    EXPECT_EQ(ban.SetPostProfileForCornerPosts(), 1);
    EXPECT_EQ(ban.m_prof_post[0].m_kind, 5);
    EXPECT_EQ(ban.m_prof_post[0].m_b, 42.4);
    ban.m_prof_post[0].m_b = ban.m_prof_post[0].m_h = 60.3;  // a round tube of another size
    EXPECT_EQ(ban.SetPostProfileForCornerPosts(), 1);
    EXPECT_EQ(ban.m_prof_post[0].m_h, 42.4);
}

TEST(ACBanister, OffsetStepLines)
{
    struct Call {
        int on_first = -1;
        int dir = 0;
        double d[3] = {};
    };
    // The lambda is copied into ban, so a shared record is needed for the test to see what the
    // copy captured.
    auto last = std::make_shared<Call>();
    ACBanister ban;
    ban.m_dir = -1;
    ban.m_step_lines = [last](const BCArcLine&, const BCArcLine&, int on_first, int dir, KCPointLine&,
                              KCPointLine&, KCPointLine&, double d1, double d2, double d3) {
        *last = {on_first, dir, {d1, d2, d3}};
        // The builder's -1 is not passed on: GetOffsetStepLines still returns 0 below.
        return -1;
    };
    // Each offset field has its own power of ten, so every expected sum shows which offsets were
    // added.
    for (int i = 0; i < 6; ++i) {
        ACBanisterSidePart& sp = ban.m_side_parts[i];
        sp.m_dhr = -1.0 - i;
        sp.m_dhr_post = -10.0;
        sp.m_post_fill_d = -100.0;
        sp.m_post_fb_d = -1000.0;
    }
    KCPointLine l1, l2, l3;
    // Side 0 reads parts 3 to 5, whose m_dhr values are -4, -5 and -6. Kind 0 adds nothing and
    // kind 1 adds m_dhr. Kind 2 also adds m_dhr_post (-4 - 10 = -14) and kind 3 adds m_post_fill_d
    // on top (-114). Kind 4 adds m_dhr, m_dhr_post and m_post_fb_d but not the fill distance: -4 -
    // 10 - 1000 = -1014.
    const double expected[][3] = {{0, 0, 0}, {-4, -5, -6}, {-14, -15, -16}, {-114, -115, -116}, {-1014, -1015, -1016}};
    for (int kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ban.GetOffsetStepLines(0, kind, l1, l2, l3), 0);
        EXPECT_EQ(last->on_first, 0);
        EXPECT_EQ(last->dir, -1);
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(last->d[f], expected[kind][f]) << f;
    }
    // Side 1 reads parts 0 to 2, so the third offset is part 2's m_dhr of -3, and on_first passes
    // the side on as 1.
    ban.GetOffsetStepLines(1, 1, l1, l2, l3);
    EXPECT_EQ(last->on_first, 1);
    EXPECT_EQ(last->d[2], -3.0);
}

// Each railing builds its side lines with the builder its own stair handed over; two stairs
// of different kinds side by side do not see each other's, and a copy keeps its stair's.
TEST(ACBanister, StepLinesComeFromTheRailingsOwnStair)
{
    FakeStair short_stair, long_stair;
    short_stair.steps[0] = 4;
    long_stair.steps[0] = 9;
    // With four goings of the default 250 against nine of 270, each railing's expected line length
    // shows whose stair built it.
    long_stair.going = 270.0;
    ACBanister a, b;
    ASSERT_EQ(short_stair.Place(a, 1), 1);
    ASSERT_EQ(long_stair.Place(b, 1), 1);  // placed after a: a must keep its own lines
    // The copy is taken before any Recalc and is copied once more below. Its lines must still come
    // from the short stair: 8 points.
    const ACBanister copy_of_a(a);
    ASSERT_EQ(a.Recalc(-1, -1), 0);
    ASSERT_EQ(b.Recalc(-1, -1), 0);
    ACBanister copy(copy_of_a);
    ASSERT_EQ(copy.Recalc(-1, -1), 0);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // k is 0 or 3, the first flight's side part on each side.
        const int k = 3 * side;
        // Two points per step; the walked length is the number of goings.
        EXPECT_EQ(a.m_side_parts[k].m_line.m_npoints, 8);
        EXPECT_NEAR(a.m_side_parts[k].m_line.m_length, 4 * 250.0, 1e-9);
        EXPECT_EQ(b.m_side_parts[k].m_line.m_npoints, 18);
        EXPECT_NEAR(b.m_side_parts[k].m_line.m_length, 9 * 270.0, 1e-9);
        EXPECT_EQ(copy.m_side_parts[k].m_line.m_npoints, 8);
    }

    // A railing that no stair has placed has no side lines.
    ACBanister loose;
    // l1 starts as a's eight-point line, so the final check shows the call empties it when it
    // fails.
    KCPointLine l1 = a.m_side_parts[0].m_line, l2, l3;
    EXPECT_EQ(loose.GetSideStepLines(1, l1, l2, l3, 0.0, 0.0, 0.0), -1);
    EXPECT_EQ(l1.m_npoints, 0);
}

// --- Pieces ---

TEST(ACBanister, PiecesTable)
{
    // m is the bitmask of flights carrying the element (bit f for flight f). j1 and j2 tell
    // whether the joints after flights 0 and 1 are joined. count and masks give the expected
    // pieces as flight bitmasks. For example, m 7 with j1 joined and j2 open gives two pieces, {3,
    // 4}: flights 0 and 1 together, then flight 2 alone.
    struct Case {
        int m;
        bool j1, j2;
        int count;
        int masks[3];
    };
    const Case cases[] = {
        {0, true, true, 0, {0, 0, 0}},   {1, true, true, 1, {1, 0, 0}},   {2, true, true, 1, {2, 0, 0}},
        {4, true, true, 1, {4, 0, 0}},   {3, true, false, 1, {3, 0, 0}},  {3, false, true, 2, {1, 2, 0}},
        {5, true, true, 2, {1, 4, 0}},   {6, false, true, 1, {6, 0, 0}},  {6, true, false, 2, {2, 4, 0}},
        {7, true, true, 1, {7, 0, 0}},   {7, true, false, 2, {3, 4, 0}},  {7, false, true, 2, {1, 6, 0}},
        {7, false, false, 3, {1, 2, 4}},
    };
    using Mode = double ACBanisterSidePart::*;
    struct Element {
        int bit;
        Mode r1;
        int (ACBanister::*pieces)(int*, int) const;
    };
    // The handrail (bit 1), the fill (bit 2) and the flat bar (bit 4) each read their own joint
    // mode field.
    const Element elements[] = {
        {1, &ACBanisterSidePart::m_r1, &ACBanister::GetHandrailPieces},
        {2, &ACBanisterSidePart::m_r1b, &ACBanister::GetFillPieces},
        {4, &ACBanisterSidePart::m_r1fb, &ACBanister::GetFBPieces},
    };
    for (const Element& el : elements) {
        for (const Case& c : cases) {
            for (int side : {1, 0}) {
                SCOPED_TRACE(testing::Message() << "bit " << el.bit << " m " << c.m << " j " << c.j1 << c.j2
                                                << " side " << side);
                ACBanister ban;
                ACBanisterSidePart* sp = &ban.m_side_parts[side ? 0 : 3];
                for (int f = 0; f < 3; ++f)
                    sp[f].m_valid_mask = (c.m & (1 << f)) ? el.bit : 0;
                // Both 0.0 and 50.0 count as joined, and both -1.0 and -2.0 as open.
                sp[0].*el.r1 = c.j1 ? 0.0 : -1.0;
                sp[1].*el.r1 = c.j2 ? 50.0 : -2.0;
                // Slots start at 9 so the test sees the unused ones written as 0. A null array
                // must give the same count.
                int masks[3] = {9, 9, 9};
                EXPECT_EQ((ban.*el.pieces)(masks, side), c.count);
                EXPECT_EQ((ban.*el.pieces)(nullptr, side), c.count);
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(masks[i], c.masks[i]) << i;
            }
        }
    }
}

TEST(ACBanister, StartFlightAndPieceFlights)
{
    ACBanister ban;
    ban.m_nflights = 3;
    ACBanisterSidePart* sp = ban.m_side_parts;
    // Flight 0's handrail is joined to flight 1, and flight 2 carries no elements.
    sp[0].m_r1 = 0.0;
    sp[1].m_r0 = 0.0;
    sp[2].m_valid_mask = 0;
    sp[2].m_r0 = -1.0;
    int last = 9;
    EXPECT_EQ(ban.GetHandrailStartFlight(1, 1, &last), 2);  // flight 3 has no handrail
    // From flight 0 the run starts at 0 and its last flight is 1.
    EXPECT_EQ(ban.GetHandrailStartFlight(0, 1, &last), 0);
    EXPECT_EQ(last, 1);
    last = 9;
    // Flight 3 is past m_nflights, so -1 comes back and last is left as it was.
    EXPECT_EQ(ban.GetHandrailStartFlight(3, 1, &last), -1);
    EXPECT_EQ(last, 9);

    // The fill of flight 0 is joined to flight 1, and the joint between flights 1 and 2 is open.
    sp[0].m_r1b = 0.0;
    sp[1].m_r0b = 0.0;
    sp[1].m_r1b = -1.0;
    sp[2].m_r0b = -1.0;
    int first = 9;
    last = 9;
    // The first argument is a flight, and the piece containing it is reported: flight 1 lies in
    // the piece 0 to 1, flight 2 stands alone.
    ban.GetFillPieceFlights(1, &first, &last, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);
    ban.GetFillPieceFlights(2, &first, &last, 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 2);
}

// A banister placed on a stair of N flights that runs in the direction of the parameter.
template <int N>
class PlacedBanister : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        stair.nflights = N;
        stair.dir = GetParam();
        // The flight masks are set up first, so Place builds the railing for N flights.
        ban.InitFromNumberOfFlights(N);
        stair.Place(ban, 1);
    }
    FakeStair stair;
    ACBanister ban;
};

using TwoFlights = PlacedBanister<2>;

TEST_P(TwoFlights, HandrailPiecePlanLine)
{
    // No joint is opened, so both flights form a single handrail piece.
    ASSERT_EQ(ban.m_open_joints, 0);
    BCArcLine path;
    path.AllocElements(16);
    // c0 and c1 start at 1 so the test sees both end cut angles written as 0.
    double c0 = 1.0;
    double c1 = 1.0;
    ASSERT_EQ(ban.GetHandrailPiecePlanLine(path, 1, 0, &c0, &c1), 1);
    // The first flight, then a corner element with r 0 and the turn dir·π/2 as its angle, then the
    // second flight. The flight lengths are held in r.
    ASSERT_EQ(path.GetCount(), 3);
    EXPECT_EQ(path.GetElement(0)->a, 0.0);
    EXPECT_NEAR(path.GetElement(0)->r, stair.FlightLength(0, 0), 1e-9);
    EXPECT_EQ(path.GetElement(1)->r, 0.0);
    EXPECT_NEAR(path.GetElement(1)->a, GetParam() * kPi / 2.0, 1e-12);
    EXPECT_NEAR(path.GetElement(2)->r, stair.FlightLength(0, 1), 1e-9);
    EXPECT_EQ(c0, 0.0);
    EXPECT_EQ(c1, 0.0);
    // There is no second piece, so 0 is returned.
    EXPECT_EQ(ban.GetHandrailPiecePlanLine(path, 1, 1, &c0, &c1), 0);
}

TEST_P(TwoFlights, JointGapsRoundTrip)
{
    for (int side : {1, 0}) {
        ACBanisterSidePart& a = ban.m_side_parts[side ? 0 : 3];
        ACBanisterSidePart& b = ban.m_side_parts[side ? 1 : 4];
        // Every joint is open (negative mode), so each element keeps its own end offsets on both
        // flights.
        a.m_r1 = a.m_r1b = a.m_r1fb = -1.0;
        b.m_r0 = b.m_r0b = b.m_r0fb = -2.0;
        a.m_d1 = 37.0;
        b.m_d0 = 13.0;
        a.m_d1b = -21.0;
        b.m_d0b = 4.5;
        a.m_d1fb = 8.0;
        b.m_d0fb = -3.0;
        ban.m_corner_measurement[side ? 0 : 1] = 0x05;  // some joints measured the other way
        // For each element, CalcJointGaps followed by ApplyJointGaps must give back the offsets
        // exactly, whatever the measurement bits say.
        for (int element = 0; element < 3; ++element) {
            double gaps[4];
            ban.CalcJointGaps(gaps, side, element);
            ban.ApplyJointGaps(gaps, side, element);
        }
        EXPECT_NEAR(a.m_d1, 37.0, 1e-9);
        EXPECT_NEAR(b.m_d0, 13.0, 1e-9);
        EXPECT_NEAR(a.m_d1b, -21.0, 1e-9);
        EXPECT_NEAR(b.m_d0b, 4.5, 1e-9);
        EXPECT_NEAR(a.m_d1fb, 8.0, 1e-9);
        EXPECT_NEAR(b.m_d0fb, -3.0, 1e-9);
    }
}

TEST_P(TwoFlights, CutAnglesOfSeparatePieces)
{
    ACBanisterSidePart* sp = ban.m_side_parts;
    // With the joint open, the two flights are separate pieces.
    sp[0].m_r1 = -1.0;
    sp[1].m_r0 = -1.0;
    // Cut mask bit 2 marks the end of flight 0 and bit 1 the start of flight 1. Those ends get the
    // turn angle dir·π/2, and uncut ends get 0.
    sp[0].m_cut_mask = 2;
    sp[1].m_cut_mask = 1;
    double c0 = 9.0;
    double c1 = 9.0;
    ASSERT_EQ(ban.GetHandrailPieceCutAngles(1, 0, &c0, &c1), 1);
    EXPECT_EQ(c0, 0.0);
    EXPECT_NEAR(c1, GetParam() * kPi / 2.0, 1e-12);
    ASSERT_EQ(ban.GetHandrailPieceCutAngles(1, 1, &c0, &c1), 1);
    EXPECT_NEAR(c0, GetParam() * kPi / 2.0, 1e-12);
    EXPECT_EQ(c1, 0.0);
    // Only two pieces exist, so piece 2 returns 0.
    EXPECT_EQ(ban.GetHandrailPieceCutAngles(1, 2, &c0, &c1), 0);
}

TEST_P(TwoFlights, HalfTurnStoresNoJointOffsets)
{
    // At a half turn the two legs are parallel: no gap is measured and no offset is written.
    ban.m_corner_angle[0] = kPi;
    ban.m_side_parts[0].m_d1 = 11.0;
    ban.m_side_parts[1].m_d0 = 12.0;
    // The gaps are prefilled so the test sees every slot written as 0.
    double gaps[4] = {1, 2, 3, 4};
    ban.CalcJointGaps(gaps, 1, 0);
    for (double g : gaps)
        EXPECT_EQ(g, 0.0);
    const double wanted[4] = {5.0, 6.0, 0.0, 0.0};
    ban.ApplyJointGaps(wanted, 1, 0);
    // RecalcJoints must not bring the offsets back either.
    ban.RecalcJoints();
    EXPECT_EQ(ban.m_side_parts[0].m_d1, 11.0);
    EXPECT_EQ(ban.m_side_parts[1].m_d0, 12.0);
}

// The parameter is the stair's direction, and expected turn angles scale with its sign.
INSTANTIATE_TEST_SUITE_P(BothDirections, TwoFlights, ::testing::Values(1, -1));

TEST(ACBanister, RecalcJointsOneFlight)
{
    // With one flight there is no corner: the measurement bits and the end offset stay as set.
    FakeStair stair;
    ACBanister ban;
    stair.Place(ban, 0);
    ban.m_corner_measurement[0] = 5;
    ban.m_side_parts[0].m_d1 = 7.0;
    ban.RecalcJoints();
    EXPECT_EQ(ban.m_corner_measurement[0], 5);
    EXPECT_EQ(ban.m_side_parts[0].m_d1, 7.0);
}

// --- Create ---

TEST(ACBanister, CreateDefaultPosts)
{
    // run is the post range length. inner and outer hold the post offsets expected on side parts 0
    // and 3. Ranges of 500 or less get one post in their middle. Longer ranges get posts 120
    // inside both ends, split evenly into gaps of at most 1200. For 3900, the span between end
    // posts is 3660, which needs four gaps of 915. For 1441 the span is 1201, just over 1200, so
    // three posts stand 600.5 apart.
    struct Case {
        double run;
        std::vector<double> inner;  // offsets from the range start
        std::vector<double> outer;
    };
    const Case cases[] = {
        {600.0, {120.0, 480.0}, {120.0, 480.0}},
        {400.0, {200.0}, {200.0}},
        // A short range under a handrail still carries one post in its middle, on either side.
        {240.0, {120.0}, {120.0}},
        {500.0, {250.0}, {250.0}},
        // Longer runs: 120 inside both ends and at most 1200 apart, evenly.
        {1440.0, {120.0, 1320.0}, {120.0, 1320.0}},
        {1441.0, {120.0, 720.5, 1321.0}, {120.0, 720.5, 1321.0}},
        {3900.0, {120.0, 1035.0, 1950.0, 2865.0, 3780.0}, {120.0, 1035.0, 1950.0, 2865.0, 3780.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        FakeStair stair;
        stair.steps[0] = 2;
        // For run 600 the going is 290. Two goings give 580, and the post adds the last 20.
        stair.going = (c.run - 20.0) / 2.0;  // with a 40 mm post the range reaches 20 past the end
        ACBanister ban;
        ban.m_prof_post[0].m_h = 40.0;
        EXPECT_EQ(stair.Place(ban, 1), 1);
        for (int k = 0; k < 2; ++k) {
            const ACBanisterSidePart& sp = ban.m_side_parts[3 * k];
            const std::vector<double>& want = k == 0 ? c.inner : c.outer;
            // Exact equality: the range length must come out as run with no rounding.
            EXPECT_EQ(sp.m_post_range1 - sp.m_post_range0, c.run);
            ASSERT_EQ(sp.m_nposts, static_cast<int>(want.size())) << k;
            for (size_t i = 0; i < want.size(); ++i)
                EXPECT_NEAR(sp.m_posts[i].m_station - sp.m_post_range0, want[i], 1e-9);
        }
    }
}

// The new stairs with winding and with rectangular steps: on every flight side whose post range
// holds two posts, they stand 120 inside its ends and at most 1200 apart.
TEST(ACBanister, DefaultPostsOfNewStairs)
{
    for (const realstairs::DefaultCase& c : realstairs::DefaultCases()) {
        // Cases of kind 3000 are left out of this check.
        if (c.kind == 3000)
            continue;
        // Kind 1000 builds an ACStair and every other kind an ACRectStair. Both carry a banister
        // in m_banister.
        std::unique_ptr<ACStair> w;
        std::unique_ptr<ACRectStair> r;
        if (c.kind == 1000)
            w = realstairs::Stair(c.nflights, c.dir, c.type, 1);
        else
            r = realstairs::RectStair(c.nflights, c.nwlines, c.dir, c.type, 1);
        const ACBanister& ban = w ? w->m_banister : r->m_banister;
        for (int k = 0; k < 6; ++k) {
            const ACBanisterSidePart& sp = ban.m_side_parts[k];
            // Side parts beyond the flights, without elements, or with a range of 500 or less are
            // skipped. Per the test above, short ranges hold a single middle post.
            if (k % 3 >= c.nflights || sp.m_valid_mask == 0 || sp.m_post_range1 - sp.m_post_range0 <= 500.0)
                continue;
            const std::string at = c.name + ", side part " + std::to_string(k);
            ASSERT_GE(sp.m_nposts, 2) << at;
            int own = 0;  // the posts set by the defaults, the corner posts left out
            double prev = 0.0;
            for (int i = 0; i < sp.m_nposts; ++i) {
                const PostRecord& p = sp.m_posts[i];
                // Corner posts are extra and are not spaced by the default rule, so they are
                // skipped.
                if (p.m_flags & POST_FLAG_CORNER)
                    continue;
                if (own == 0)
                    EXPECT_NEAR(p.m_station, sp.m_post_range0 + 120.0, 1e-6) << at;
                else
                    EXPECT_LE(p.m_station - prev, 1200.0 + 1e-6) << at << ", post " << i;
                prev = p.m_station;
                ++own;
            }
            // The last default post must stand 120 inside the range's end.
            EXPECT_NEAR(prev, sp.m_post_range1 - 120.0, 1e-6) << at;
        }
    }
}

TEST(ACBanister, CreateDropsInvalidInnerSidePart)
{
    FakeStair stair;
    stair.steps[0] = 2;
    ACBanister ban;
    // A start offset of -1000 is more than the two default steps provide, so the inner part cannot
    // hold its elements.
    ban.m_side_parts[0].m_d0 = -1000.0;
    ban.m_side_parts[3].m_d0 = -1000.0;
    EXPECT_EQ(stair.Place(ban, 1), 1);
    EXPECT_EQ(ban.m_side_parts[0].m_valid_mask, 0);
    EXPECT_EQ(ban.m_side_parts[3].m_valid_mask, 7);  // the outer side is not checked
}

// An inner side part too short for its elements loses them only until a later dimension makes
// it long enough: then they come back, and so do the joints that were opened for them. The
// element word the user chose stays what the file stores and the dialog shows.
TEST(ACBanister, CreateHoldsElementsOfShortSidePart)
{
    FakeStair stair;
    stair.nflights = 2;
    ACBanister ban;
    ban.InitFromNumberOfFlights(2);
    ban.m_side_parts[1].m_valid_mask = 3;   // handrail and fill
    ban.m_side_parts[1].m_d1 = -1000.0;     // the handrail stops 1000 before the flight's end
    ban.m_side_parts[0].m_r1b = 0.0;        // fill joined at the corner too
    struct Step {
        int steps;   // of flight 2: its inner line is 500 + steps x 250 long
        int mask;    // element word of side part 1 afterwards
        double hr_joint, fill_joint;  // handrail and fill mode at the end of flight 1
    };
    // Short and long flights alternate to show that holding and restoring repeat. While the
    // elements are held, the handrail and fill joints at flight 1's end read -2 on both sides of
    // the corner.
    const Step steps[] = {
        {1, 0, -2.0, -2.0},  // 750: too short, held
        {6, 3, 0.0, 0.0},    // 2000: back, joints closed again
        {1, 0, -2.0, -2.0},
        {4, 3, 0.0, 0.0},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.steps);
        stair.steps[1] = st.steps;
        EXPECT_EQ(stair.Place(ban, 0), 1);
        const ACBanisterSidePart& sp = ban.m_side_parts[1];
        EXPECT_EQ(sp.m_valid_mask, st.mask);
        // The chosen element word stays 3 whether or not the elements are held.
        EXPECT_EQ(sp.ChosenElements(), 3);
        EXPECT_EQ(ban.m_side_parts[0].m_r1, st.hr_joint);
        EXPECT_EQ(ban.m_side_parts[0].m_r1b, st.fill_joint);
        EXPECT_EQ(sp.m_r0, st.hr_joint);
        // The outer side part of flight 2 keeps all its elements throughout.
        EXPECT_EQ(ban.m_side_parts[4].m_valid_mask, 7);
    }
    // A mask the user sets gives up what was held.
    stair.steps[1] = 1;
    EXPECT_EQ(stair.Place(ban, 0), 1);
    // Recalc's first argument is the inner flight mask. Giving only flight 0 drops flight 1's
    // elements for good.
    ban.Recalc(1, -1);
    EXPECT_EQ(ban.m_side_parts[1].ChosenElements(), 0);
    stair.steps[1] = 6;
    EXPECT_EQ(stair.Place(ban, 0), 1);
    EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, 0);
}

TEST(ACBanister, CreateWithControlPoints)
{
    FakeStair stair;
    stair.type = 1;
    stair.nflights = 3;
    ACBanister ban;
    ban.m_type = 1;
    ban.InitFromNumberOfFlights(3);
    EXPECT_EQ(stair.Place(ban, 1), 1);
    // Huge starting values, so the first side part's least height replaces them.
    double side_least[2] = {1e300, 1e300};
    for (int i = 0; i < 6; ++i) {
        const ACBanisterSidePart& sp = ban.m_side_parts[i];
        ASSERT_GE(sp.m_ncontrols, 2) << i;
        // The first and last control points stand 0.01 inside the ends of the side line.
        EXPECT_NEAR(sp.m_controls[0].m_station, 0.01, 1e-9);
        EXPECT_NEAR(sp.m_controls[sp.m_ncontrols - 1].m_station, sp.m_line.m_length - 0.01, 1e-9);
        // Where the pitch changes more control points keep the handrail within 100 above its
        // height (and the lower fill over the nosings): at least 1000, at most 1100 over each,
        // the lowest nosing of each side at 1000.
        double greatest = 0.0;
        const double least = sp.GetHandrailHeightOverSteps(greatest);
        EXPECT_GE(least, 1000.0 - 1e-6) << i;
        // i / 3 is the side, so each side's lowest nosing height is gathered.
        side_least[i / 3] = std::min(side_least[i / 3], least);
        // (The later flights of this stand-in start with a riser in their corner and carry no
        // nosing marks: the handrail cannot follow that riser.)
        if (i % 3 == 0) {
            EXPECT_LE(greatest, 1100.0 + 1e-6) << i;
        }
        KCPointLine top, upper, lower, fb;
        // Each 3D line getter returns 1 for a placed side part with control points.
        EXPECT_EQ(sp.GetHandrail3DTopLine(top, 0), 1) << i;
        EXPECT_EQ(sp.GetUpperFill3DLine(upper), 1) << i;
        EXPECT_EQ(sp.GetLowerFill3DLine(lower), 1) << i;
        EXPECT_EQ(sp.GetLowerFB3DLine(fb), 1) << i;
        // The handrail runs through the control points, 1000 and their extra height above the
        // nosing line.
        const ControlRecord& c = sp.m_controls[0];
        EXPECT_NEAR(top.GetZAtStation(c.m_station), sp.GetHandrailHeightAt(c.m_station) + 1000.0 + c.m_extra_h, 1e-6)
            << i;
    }
    for (const double least : side_least)
        EXPECT_NEAR(least, 1000.0, 1e-6);
}

// --- Recalc ---

using ThreeFlights = PlacedBanister<3>;

TEST_P(ThreeFlights, ElementMasks)
{
    // Flight mask 5 gives flights 0 and 2 all elements and clears flight 1. The outer mask of -1
    // leaves the outer side as it is.
    ban.Recalc(5, -1);
    EXPECT_EQ(ban.m_side_parts[0].m_valid_mask, 7);
    EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, 0);
    EXPECT_EQ(ban.m_side_parts[2].m_valid_mask, 7);
    // A partial mask set by hand on a flight that the next mask includes survives Recalc.
    ban.m_side_parts[1].m_valid_mask = 3;
    ban.Recalc(7, -1);
    EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, 3);
    EXPECT_EQ(ban.GetInnerFlightMask(), 7);

    // Sides stay unlinked-off until an outer mask is given. Passing 0 sets m_io_different and
    // clears the outer flights.
    EXPECT_EQ(ban.m_io_different, 0);
    ban.Recalc(7, 0);
    EXPECT_EQ(ban.m_io_different, 1);
    EXPECT_EQ(ban.GetOuterFlightMask(), 0);
    EXPECT_FALSE(ban.HasRailingElements(1));
}

TEST_P(ThreeFlights, FillDistanceRules)
{
    struct Case {
        int fill, nbooms;
        double expected;
    };
    // Fill 2 with two booms gives 0. Fill 4, or 0x84 with one boom, gives -m_dhr_post. Fill 0x84
    // with two booms keeps the 30 that was set. Only part 0's values are set, yet all three inner
    // parts must get the result.
    const double dhr_post = 25.0;
    const Case cases[] = {{2, 2, 0.0}, {4, 1, -dhr_post}, {0x84, 1, -dhr_post}, {0x84, 2, 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        ban.m_fill[0] = c.fill;
        ban.m_nbooms[0] = c.nbooms;
        ban.m_side_parts[0].m_dhr_post = dhr_post;
        ban.m_side_parts[0].m_post_fill_d = 30.0;
        ban.Recalc(-1, -1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ban.m_side_parts[i].m_post_fill_d, c.expected) << i;
    }
}

TEST_P(ThreeFlights, SecondRecalcChangesNothing)
{
    // Every field Recalc may touch is gathered as a double, so one vector comparison catches any
    // change made by the second pass.
    auto snapshot = [this] {
        std::vector<double> v{static_cast<double>(ban.m_open_joints), static_cast<double>(ban.m_fill[0]),
                              static_cast<double>(ban.m_io_different)};
        for (const ACBanisterSidePart& sp : ban.m_side_parts) {
            const double vals[] = {static_cast<double>(sp.m_valid_mask), sp.m_r0, sp.m_r1, sp.m_r0b, sp.m_r1b,
                                   sp.m_r0fb, sp.m_r1fb, sp.m_d0, sp.m_d1, sp.m_d0b, sp.m_d1b, sp.m_d0fb,
                                   sp.m_d1fb, sp.m_post_range0, sp.m_post_range1,
                                   static_cast<double>(sp.m_nposts), static_cast<double>(sp.m_hr_piece),
                                   static_cast<double>(sp.m_cut_mask), static_cast<double>(sp.m_fill_flags),
                                   static_cast<double>(sp.m_measure_booms), sp.m_dhr_prev, sp.m_dhr_next};
            v.insert(v.end(), std::begin(vals), std::end(vals));
            for (int i = 0; i < sp.m_nposts; ++i) {
                v.push_back(sp.m_posts[i].m_station);
                v.push_back(sp.m_posts[i].m_z);
            }
        }
        return v;
    };
    // A corner post on flight 1 also makes Recalc set part 2's corner post to 1 and add a post on
    // part 1.
    ban.m_side_parts[1].m_corner_post = 2;
    ban.Recalc(-1, -1);
    const std::vector<double> before = snapshot();
    ban.Recalc(-1, -1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ban.m_side_parts[2].m_corner_post, 1);
    EXPECT_EQ(ban.m_side_parts[1].m_nposts, 4);  // three default posts and the corner post
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ThreeFlights, ::testing::Values(1, -1));

TEST(ACBanister, HandrailOnFirstFlightOnly)
{
    FakeStair stair;
    stair.nflights = 2;
    ACBanister ban;
    ban.InitFromNumberOfFlights(2);
    stair.HandOver(ban);
    // Mask 6 is fill and flat bar without the handrail bit.
    ban.m_side_parts[1].m_valid_mask = 6;
    ban.m_side_parts[0].m_r1b = -3.0;
    ban.m_side_parts[1].m_r0b = -1.0;
    // With no handrail on flight 1, Recalc sets the handrail joint to -2 at both ends of the
    // corner. The fill's -1 start stays as it was.
    ban.Recalc(-1, -1);
    EXPECT_EQ(ban.m_side_parts[0].m_r1, -2.0);
    EXPECT_EQ(ban.m_side_parts[1].m_r0, -2.0);
    EXPECT_EQ(ban.m_side_parts[1].m_r0b, -1.0);  // the fill keeps its own start
}

// Joint tests on two hand-made member lines: A runs level along +y and ends at (0, 500); B
// starts there, `jump` higher, and runs along +x. Segment lengths 500 unless the row says.
TEST(ACBanister, JointTests)
{
    // type is the railing type, angle the corner angle passed in, jump the height step of B, and
    // seg_b its length. width and height give the profile, and a width of 0 is the round profile
    // case. The four flags give the expected result of each join check.
    struct Case {
        const char* what;
        int type;
        double angle_deg, jump, seg_b, width, height;
        bool mitred, square, round, profiles;
    };
    // The mitre's set-back is half the width times tan(angle / 2): 20 at 90 degrees and
    // 11.5 at 60 degrees for a width of 40.
    const Case cases[] = {
        {"level corner", 0, 90.0, 0.0, 500.0, 40.0, 40.0, true, true, true, true},
        {"level corner, railing type 1", 1, 90.0, 0.0, 500.0, 40.0, 40.0, true, false, true, false},
        {"segments shorter than the set-back", 0, 90.0, 0.0, 15.0, 40.0, 40.0, false, false, true, false},
        {"the same segments at 60 degrees", 0, 60.0, 0.0, 15.0, 40.0, 40.0, true, true, true, true},
        {"right angle, 50 higher", 0, 90.0, 50.0, 500.0, 40.0, 40.0, false, true, true, true},
        {"right angle, 50 higher, railing type 1", 1, 90.0, 50.0, 500.0, 40.0, 40.0, false, false, true, false},
        {"right angle, 30 higher", 0, 90.0, 30.0, 500.0, 40.0, 40.0, false, false, false, false},
        {"60 degrees, 50 higher", 0, 60.0, 50.0, 500.0, 40.0, 40.0, false, false, true, false},
        {"right angle, 50 higher, short second segment", 0, 90.0, 50.0, 30.0, 40.0, 40.0, false, false, false, false},
        {"round profile, 60 degrees, 50 higher", 0, 60.0, 50.0, 500.0, 0.0, 40.0, false, false, true, true},
        {"flat profile, level corner", 0, 90.0, 0.0, 500.0, 40.0, 60.0, true, true, true, true},
        {"flat profile, level corner, railing type 1", 1, 90.0, 0.0, 500.0, 40.0, 60.0, true, false, true, false},
    };
    // The plan geometry of the two lines is the same in every case; only the angle passed in
    // changes. Each check runs on its own, so one can pass while another fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ACBanister ban;
        ban.m_type = c.type;
        KCPointLine a, b;
        a.SetFromPointAngleLength(0.0, 0.0, 0.0, 500.0);
        // Both of A's points are at height 1000, so A is level.
        a.AddPointAtStation(0.0, 1000.0, 1, 0);
        a.AddPointAtStation(500.0, 1000.0, 1, 0);
        b.SetFromPointAngleLength(0.0, 500.0, std::numbers::pi / 2.0, c.seg_b);
        // B's points both sit jump above A, so the step lies at the shared point.
        b.AddPointAtStation(0.0, 1000.0 + c.jump, 1, 0);
        b.AddPointAtStation(c.seg_b, 1000.0 + c.jump, 1, 0);
        const double angle = c.angle_deg * std::numbers::pi / 180.0;
        EXPECT_EQ(ban.CanJoinMitred(angle, c.width, a, b), c.mitred);
        EXPECT_EQ(ban.CanJoinSquare(angle, c.width, c.height, a, b), c.square);
        EXPECT_EQ(ban.CanJoinRound(c.height, a, b), c.round);
        EXPECT_EQ(ban.CanJoinProfiles(angle, c.width, c.height, a, b), c.profiles);
    }
}

// The first flight of the piece that starts at flight f, and the last flight it reaches: -1
// (and last -1) when no run of the element starts there.
TEST(ACBanister, StartFlightWithoutARun)
{
    // masks, r0 and r1 set the first three inner side parts. f is the flight asked about, and
    // start and last are the expected answers.
    struct Case {
        const char* what;
        int nflights;
        int masks[3];
        double r0[3], r1[3];
        int f, start, last;
    };
    const Case cases[] = {
        {"one flight without handrail", 1, {0, 7, 7}, {-1, -1, -1}, {-1, -1, -1}, 0, -1, -1},
        {"the first handrail on the third flight", 3, {0, 0, 7}, {-1, -1, -1}, {-1, -1, -1}, 0, 2, 2},
        {"a joined start is no run start", 3, {7, 7, 7}, {-1, 0, 0}, {0, 0, -1}, 1, -1, -1},
        {"second flight without handrail, two flights", 2, {7, 0, 7}, {-1, -1, -1}, {-1, -1, -1}, 1, -1, -1},
        {"second flight without handrail, three flights", 3, {7, 0, 7}, {-1, -1, -1}, {-1, -1, -1}, 1, 2, 2},
        {"third flight without handrail", 3, {7, 7, 0}, {-1, -1, -1}, {-1, -1, -1}, 2, -1, -1},
        {"a run over all three flights", 3, {7, 7, 7}, {-1, 0, 0}, {0, 0, -1}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ACBanister ban;
        ban.m_nflights = c.nflights;
        for (int k = 0; k < 3; ++k) {
            ACBanisterSidePart& sp = ban.m_side_parts[k];
            sp.m_valid_mask = c.masks[k];
            sp.m_r0 = c.r0[k];
            sp.m_r1 = c.r1[k];
        }
        // last starts at 9 so the test sees it written, including as -1 when no run starts at f.
        int last = 9;
        EXPECT_EQ(ban.GetHandrailStartFlight(c.f, 1, &last), c.start);
        EXPECT_EQ(last, c.last);
    }
}

// The fill members' sizes of each side come from that side's profiles: the bars along the
// handrail (fill bit 2) or the lower and upper booms; without sides set apart the outer side
// takes the inner side's.
TEST(ACBanister, FillProfilesPerSide)
{
    struct Case {
        int fill, io_different;
        double inner_lower, inner_upper, outer_lower, outer_upper;
    };
    // Fill 2 | 0x80 takes both heights from the bars, and 0x100 takes them from the lower and
    // upper booms. With m_io_different 0, the outer side gets the inner side's values.
    const Case cases[] = {
        {2 | 0x80, 1, 12.0, 12.0, 20.0, 20.0},
        {2 | 0x80, 0, 12.0, 12.0, 12.0, 12.0},
        {0x100, 1, 5.0, 8.0, 6.0, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fill " << c.fill << ", sides apart " << c.io_different);
        FakeStair stair;
        stair.nflights = 2;
        ACBanister ban;
        ban.InitFromNumberOfFlights(2);
        stair.HandOver(ban);
        ban.m_io_different = c.io_different;
        ban.m_fill[0] = ban.m_fill[1] = c.fill;
        // Each side and member gets its own height, so every result shows which profile it came
        // from.
        ban.m_prof_bar[0].m_h = 12.0;
        ban.m_prof_bar[1].m_h = 20.0;
        ban.m_prof_lower_boom[0].m_h = 5.0;
        ban.m_prof_lower_boom[1].m_h = 6.0;
        ban.m_prof_upper_boom[0].m_h = 8.0;
        ban.m_prof_upper_boom[1].m_h = 9.0;
        ban.Recalc(-1, -1);
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(ban.m_side_parts[f].m_lower_fill_h, c.inner_lower) << f;
            EXPECT_EQ(ban.m_side_parts[f].m_upper_fill_h, c.inner_upper) << f;
            EXPECT_EQ(ban.m_side_parts[3 + f].m_lower_fill_h, c.outer_lower) << f;
            EXPECT_EQ(ban.m_side_parts[3 + f].m_upper_fill_h, c.outer_upper) << f;
        }
    }
}

// Sharp handrail corners of a three-flight stair turning 90 and then 60 degrees, with level
// landings; a step of 50 in a landing (more than the 40 mm square handrail) can be joined
// square at the right angle only.
TEST(ACBanister, JointsOfTurnsOf90And60Degrees)
{
    struct Case {
        const char* what;
        double lift1, lift2;
        // open_bits holds one bit per corner: bit 1 for the corner after flight 0 and bit 2 for
        // the one after flight 1.
        int open_bits;
    };
    const Case cases[] = {
        {"level landings", 0.0, 0.0, 0},
        {"a step in the first landing", 50.0, 0.0, 0},
        {"a step in the second landing", 0.0, 50.0, 2},
    };
    for (const Case& c : cases) {
        for (int dir : {1, -1}) {
            SCOPED_TRACE(testing::Message() << c.what << ", direction " << dir);
            FakeStair stair;
            stair.nflights = 3;
            stair.dir = dir;
            stair.turn_deg[1] = 60.0;
            stair.lift_after_first = c.lift1;
            stair.lift_after_second = c.lift2;
            ACBanister ban;
            ban.InitFromNumberOfFlights(3);
            stair.Place(ban, 1);
            SetDefaultBanisterProfile(0, ban.m_prof_handrail[0]);  // a square tube
            ban.m_prof_handrail[0].m_b = 40.0;
            ban.m_prof_handrail[0].m_h = 40.0;
            // Both corners are joined on both sides, so Recalc alone decides which joints to open.
            for (int i : {0, 1, 3, 4})
                ban.m_side_parts[i].m_r1 = 0.0;
            ban.Recalc(-1, -1);
            // The stored corner angle of the 60 degree turn is π/3.
            EXPECT_NEAR(ban.m_corner_angle[1], std::numbers::pi / 3.0, 1e-12);
            EXPECT_EQ(ban.m_open_joints & 0x3, c.open_bits);
            EXPECT_EQ(ban.m_side_parts[0].m_r1, 0.0);
            // An opened joint is marked -1 on the end of one flight and on the start of the next.
            EXPECT_EQ(ban.m_side_parts[1].m_r1, c.open_bits & 2 ? -1.0 : 0.0);
            EXPECT_EQ(ban.m_side_parts[2].m_r0, c.open_bits & 2 ? -1.0 : 0.0);
            EXPECT_EQ(ban.m_side_parts[4].m_r1, 0.0);  // the outer side is never opened
            // An opened joint starts a new handrail piece.
            EXPECT_EQ(ban.m_side_parts[0].m_hr_piece, 0);
            EXPECT_EQ(ban.m_side_parts[1].m_hr_piece, 0);
            EXPECT_EQ(ban.m_side_parts[2].m_hr_piece, c.open_bits & 2 ? 1 : 0);
        }
    }
}
TEST(ACBanister, SharpJoints)
{
    struct Case {
        const char* name;
        int type;
        double b, h;  // handrail profile
        double lift;
        int open_bits;
    };
    // A lift of 10 at a level corner opens the joint. A 40 by 60 rectangular handrail on control
    // points opens it even with level ends.
    const Case cases[] = {
        {"level ends at one height", 0, 40.0, 40.0, 0.0, 0},
        {"second flight 10 higher", 0, 40.0, 40.0, 10.0, 1},
        {"rectangular handrail on control points", 1, 40.0, 60.0, 0.0, 1},
    };
    for (const Case& c : cases) {
        for (int dir : {1, -1}) {
            SCOPED_TRACE(testing::Message() << c.name << " dir " << dir);
            FakeStair stair;
            stair.nflights = 2;
            stair.dir = dir;
            stair.type = c.type;
            stair.lift_after_first = c.lift;
            ACBanister ban;
            ban.m_type = c.type;
            ban.InitFromNumberOfFlights(2);
            stair.Place(ban, 1);
            SetDefaultBanisterProfile(0, ban.m_prof_handrail[0]);
            ban.m_prof_handrail[0].m_b = c.b;
            ban.m_prof_handrail[0].m_h = c.h;
            // Only the first flight's end is joined on each side, since two flights have a single
            // corner.
            for (int i : {0, 3}) {
                ban.m_side_parts[i].m_r1 = 0.0;
            }
            ban.Recalc(-1, -1);
            EXPECT_EQ(ban.m_open_joints & 0x3, c.open_bits);
            const double expected = c.open_bits ? -1.0 : 0.0;
            EXPECT_EQ(ban.m_side_parts[0].m_r1, expected);
            EXPECT_EQ(ban.m_side_parts[1].m_r0, expected);
            EXPECT_EQ(ban.m_side_parts[3].m_r1, 0.0);  // the outer side is never opened
            EXPECT_EQ(ban.m_side_parts[4].m_r0, 0.0);
            EXPECT_EQ(ban.m_side_parts[0].m_hr_piece, 0);
            // The second flight starts handrail piece 1 only when the joint was opened. The outer
            // side stays a single piece.
            EXPECT_EQ(ban.m_side_parts[1].m_hr_piece, c.open_bits ? 1 : 0);
            EXPECT_EQ(ban.m_side_parts[4].m_hr_piece, 0);
        }
    }
}

}  // namespace
