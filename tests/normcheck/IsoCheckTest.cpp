// DIN EN ISO 14122-3 checks of stairs with rectangular or winding steps and of the railings of
// all three stair kinds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/normcheck/NormFixtures.h"

using namespace normtest;

namespace {

void Expect(const NormReportEntry& e, std::int32_t id, int index, double value, double limit, int flags,
            const std::string& what)
{
    EXPECT_EQ(e.id, id) << what;
    EXPECT_EQ(e.index, index) << what;
    EXPECT_NEAR(e.value, value, 1e-6) << what;
    EXPECT_EQ(e.limit, limit) << what;
    EXPECT_EQ(e.flags, flags) << what;
}

void ExpectRailing(const NormReportEntry& e, std::int32_t id, int side, int flight, double value, double limit,
                   const std::string& what)
{
    EXPECT_EQ(e.id, id) << what;
    EXPECT_EQ(e.side, side) << what;
    EXPECT_EQ(e.flight, flight) << what;
    EXPECT_NEAR(e.value, value, 1e-6) << what;
    EXPECT_EQ(e.limit, limit) << what;
}

// Findings only, no sections and no "OK".
void ExpectFindingsOnly(const Report& r)
{
    const std::set<std::int32_t> stair = {NORM_ISO_STEP_RULE_TOO_SMALL, NORM_ISO_STEP_RULE_TOO_LARGE,
                                          NORM_ISO_UNDERCUT_TOO_SMALL,  NORM_ISO_WIDTH_TOO_SMALL,
                                          NORM_ISO_HEADROOM_TOO_SMALL,  NORM_ISO_HEADROOM_UNKNOWN,
                                          NORM_ISO_PITCH_TOO_STEEP,     NORM_ISO_PITCH_TOO_FLAT,
                                          NORM_ISO_CLIMB_TOO_HIGH};
    for (int i = 1; i < r.n; ++i)
        EXPECT_EQ(stair.count(r.e[i].id), 1u) << r.Dump();
}

// Step rule 600..660 (rise 171.875, standard going 275): the first going, a going of two
// standard goings, the last step to the end of the walking line unless the floor is the last tread.
TEST(IsoStair, StepRule)
{
    struct Case {
        const char* name;
        int k;
        double g, last;
        int top_to_floor;
        std::int32_t id;
        int index;  // -1 the last step
        int flags;
    };
    const Case cases[] = {
        {"first too small", 0, 250.0, 305.0, 0, NORM_ISO_STEP_RULE_TOO_SMALL, 0, NORM_NOTE_FIRST},
        {"first too large", 0, 320.0, 305.0, 0, NORM_ISO_STEP_RULE_TOO_LARGE, 0, NORM_NOTE_FIRST},
        {"a landing", 4, 550.0, 305.0, 0, NORM_ISO_STEP_RULE_TOO_LARGE, 4, NORM_NOTE_LANDING},
        {"too large", 4, 549.0, 305.0, 0, NORM_ISO_STEP_RULE_TOO_LARGE, 4, 0},
        {"too small", 4, 250.0, 305.0, 0, NORM_ISO_STEP_RULE_TOO_SMALL, 4, 0},
        {"last too small", -1, 0.0, 250.0, 0, NORM_ISO_STEP_RULE_TOO_SMALL, -1, 0},
        {"last too large", -1, 0.0, 320.0, 0, NORM_ISO_STEP_RULE_TOO_LARGE, -1, NORM_NOTE_LAST},
        {"last onto the floor", -1, 0.0, 320.0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto s = RectStair(1, 1);
        std::vector<double> goings(s->m_wlines[0].m_point_cnt - 1, 275.0);
        if (c.k >= 0)
            goings[c.k] = c.g;
        SetGoings(s->m_wlines[0], goings);
        PointAfterLast(s->m_wlines[0], c.last, s->m_wlines[0].m_end_x, s->m_wlines[0].m_end_y);
        s->m_dim.m_top_to_floor = c.top_to_floor;
        Report r;
        r.n = CheckRectStairIso14122(*s, r.data());
        ExpectFindingsOnly(r);
        ASSERT_EQ(r.n, c.id ? 2 : 1) << c.name << "\n" << r.Dump();
        if (!c.id)
            continue;
        const double g = c.index >= 0 ? c.g : c.last;
        Expect(r.e[1], c.id, c.index >= 0 ? c.index : s->m_shapes.m_inner_steps.m_point_cnt - 1, g + 2.0 * 171.875,
               c.id == NORM_ISO_STEP_RULE_TOO_SMALL ? 600.0 : 660.0, c.flags, c.name);
    }
}

TEST(IsoStair, UndercutsAndWidths)
{
    auto rect = RectStair(2, 2);
    rect->m_dim.m_overlap[1] = 9.0;
    rect->m_dim.m_w[1] = 440.0;
    Report r;
    r.n = CheckRectStairIso14122(*rect, r.data());
    ExpectFindingsOnly(r);
    ASSERT_EQ(r.n, 3) << r.Dump();
    Expect(r.e[1], NORM_ISO_UNDERCUT_TOO_SMALL, 1, 9.0, 10.0, 0, "rect undercut");
    Expect(r.e[2], NORM_ISO_WIDTH_TOO_SMALL, 1, 440.0, 600.0, 0, "rect width");

    // Winding steps: the width between the flight limits.
    auto w = WindingStair(2);
    w->m_dim.m_overlap = 9.0;
    w->m_dim.m_w[1] = 540.0;
    r.n = CheckStairIso14122(*w, r.data());
    ExpectFindingsOnly(r);
    ASSERT_EQ(r.All(NORM_ISO_UNDERCUT_TOO_SMALL).size(), 1u) << r.Dump();
    Expect(r.All(NORM_ISO_UNDERCUT_TOO_SMALL)[0], NORM_ISO_UNDERCUT_TOO_SMALL, 0, 9.0, 10.0, 0, "winding undercut");
    ASSERT_EQ(r.All(NORM_ISO_WIDTH_TOO_SMALL).size(), 1u);
    Expect(r.All(NORM_ISO_WIDTH_TOO_SMALL)[0], NORM_ISO_WIDTH_TOO_SMALL, 1, 540.0 - 100.0, 600.0, 0, "winding width");
}

// Pitch 20..45 degrees (rise over the mean going of the walking line) and a landing at least
// every 3000 of height: the rises up to each nosing and one more onto the floor, none more when
// the floor is the last tread.
TEST(IsoStair, PitchAndHeightBetweenLandings)
{
    struct Case {
        const char* name;
        int treads;
        double h, g;
        int top_to_floor;
        std::int32_t pitch_id;  // 0 none
        double pitch, limit;
        double climb;  // reported climb, 0 none
    };
    const Case cases[] = {
        {"47.7 degrees", 12, 220.0, 200.0, 0, NORM_ISO_PITCH_TOO_STEEP, 47.726, 45.0, 0.0},
        {"45 degrees", 12, 200.0, 200.0, 0, 0, 0.0, 0.0, 0.0},
        // The pitch of two lengths, each within half a millimetre: 45.06 and 19.97 degrees.
        {"a going 0.4 short of the rise", 12, 200.0, 199.6, 0, 0, 0.0, 0.0, 0.0},
        {"a going 0.6 short of the rise", 12, 200.0, 199.4, 0, NORM_ISO_PITCH_TOO_STEEP, 45.086, 45.0, 0.0},
        {"a going 0.4 long for 20 degrees", 12, 100.0, 275.15, 0, 0, 0.0, 0.0, 0.0},
        {"a going 0.6 long for 20 degrees", 12, 100.0, 275.35, 0, NORM_ISO_PITCH_TOO_FLAT, 19.960, 20.0, 0.0},
        {"20 degrees", 12, 100.0, 274.7, 0, 0, 0.0, 0.0, 0.0},
        {"18.4 degrees", 12, 100.0, 300.0, 0, NORM_ISO_PITCH_TOO_FLAT, 18.435, 20.0, 0.0},
        {"3150 without landing", 17, 175.0, 250.0, 0, 0, 0.0, 0.0, 18 * 175.0},
        {"2975, the floor the last tread", 17, 175.0, 250.0, 1, 0, 0.0, 0.0, 0.0},
        {"3000.4 within half a millimetre", 15, 187.525, 250.0, 0, 0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        auto s = RectStair(1, 1);
        UniformFlight(*s, c.treads, c.g, c.h, c.g);
        s->m_dim.m_top_to_floor = c.top_to_floor;
        Report r;
        r.n = CheckRectStairIso14122(*s, r.data());
        ExpectFindingsOnly(r);
        const std::vector<NormReportEntry> steep = r.All(NORM_ISO_PITCH_TOO_STEEP), flat = r.All(NORM_ISO_PITCH_TOO_FLAT);
        ASSERT_EQ(steep.size() + flat.size(), c.pitch_id ? 1u : 0u) << c.name << "\n" << r.Dump();
        if (c.pitch_id) {
            const NormReportEntry& e = steep.empty() ? flat[0] : steep[0];
            EXPECT_EQ(e.id, c.pitch_id) << c.name;
            EXPECT_NEAR(e.value, c.pitch, 1e-3) << c.name;
            EXPECT_EQ(e.limit, c.limit) << c.name;
        }
        const std::vector<NormReportEntry> climb = r.All(NORM_ISO_CLIMB_TOO_HIGH);
        ASSERT_EQ(climb.size(), c.climb > 0.0 ? 1u : 0u) << c.name << "\n" << r.Dump();
        if (c.climb > 0.0)
            Expect(climb[0], NORM_ISO_CLIMB_TOO_HIGH, 0, c.climb, 3000.0, 0, c.name);
    }

    // Two flights with a landing between them: each run climbs its own height.
    auto two = RectStair(2, 2);
    Report r;
    r.n = CheckRectStairIso14122(*two, r.data());
    EXPECT_FALSE(r.Has(NORM_ISO_CLIMB_TOO_HIGH)) << r.Dump();
    EXPECT_FALSE(r.Has(NORM_ISO_PITCH_TOO_STEEP));
}

// The default stairs of every kind and flight count are neither too steep nor too flat, and
// none climbs more than 3000 without a landing.
TEST(IsoStair, DefaultStairsHaveNoPitchOrClimbFinding)
{
    Report spiral;
    spiral.n = CheckSpiralStairIso14122(*SpiralStair(), spiral.data());
    EXPECT_FALSE(spiral.Has(NORM_ISO_PITCH_TOO_STEEP) || spiral.Has(NORM_ISO_PITCH_TOO_FLAT) ||
                 spiral.Has(NORM_ISO_CLIMB_TOO_HIGH))
        << spiral.Dump();
    for (int nf = 1; nf <= 3; ++nf) {
        Report r;
        r.n = CheckStairIso14122(*WindingStair(nf), r.data());
        EXPECT_FALSE(r.Has(NORM_ISO_PITCH_TOO_STEEP) || r.Has(NORM_ISO_PITCH_TOO_FLAT) ||
                     r.Has(NORM_ISO_CLIMB_TOO_HIGH))
            << nf << "\n" << r.Dump();
        r.n = CheckRectStairIso14122(*RectStair(nf, nf), r.data());
        EXPECT_FALSE(r.Has(NORM_ISO_PITCH_TOO_STEEP) || r.Has(NORM_ISO_PITCH_TOO_FLAT) ||
                     r.Has(NORM_ISO_CLIMB_TOO_HIGH))
            << nf << "\n" << r.Dump();
    }
}

Report IsoRailing(const ACRectStair& s)
{
    Report r;
    r.n = CheckRectStairBanisterIso14122(s, r.data());
    return r;
}

// Stored heights without control points: over the steps 900..1000, over landings at least 1100,
// the landing test only where the side part runs along a landing.
TEST(IsoRailing, StoredHeights)
{
    auto s = RectStair(2, 1);  // one landing between the flights, along the outer side
    for (ACBanisterSidePart& sp : s->m_banister.m_side_parts) {
        sp.m_hhr_step = 950.0;
        sp.m_hhr_lnd = 1100.0;
    }
    s->m_banister.m_side_parts[0].m_hhr_lnd = 1050.0;  // inner side: no landing, not tested
    s->m_banister.m_side_parts[3].m_hhr_lnd = 1050.0;
    s->m_banister.m_side_parts[3].m_hhr_step = 890.0;
    Report r = IsoRailing(*s);
    ASSERT_EQ(r.All(NORM_ISO_HEIGHT_LANDINGS_LOW).size(), 1u) << r.Dump();
    ExpectRailing(r.All(NORM_ISO_HEIGHT_LANDINGS_LOW)[0], NORM_ISO_HEIGHT_LANDINGS_LOW, 1, 0, 1050.0, 1100.0, "landing");
    ASSERT_EQ(r.All(NORM_ISO_HEIGHT_STEPS_LOW).size(), 1u);
    ExpectRailing(r.All(NORM_ISO_HEIGHT_STEPS_LOW)[0], NORM_ISO_HEIGHT_STEPS_LOW, 1, 0, 890.0, 900.0, "steps");
    EXPECT_FALSE(r.Has(NORM_ISO_HEIGHT_STEPS_HIGH));
    s->m_banister.m_side_parts[3].m_hhr_step = 1010.0;
    r = IsoRailing(*s);
    ASSERT_EQ(r.All(NORM_ISO_HEIGHT_STEPS_HIGH).size(), 1u);
    ExpectRailing(r.All(NORM_ISO_HEIGHT_STEPS_HIGH)[0], NORM_ISO_HEIGHT_STEPS_HIGH, 1, 0, 1010.0, 1000.0, "high");
    s->m_banister.m_side_parts[3].m_hhr_step = 1000.4;  // within half a millimetre
    EXPECT_FALSE(IsoRailing(*s).Has(NORM_ISO_HEIGHT_STEPS_HIGH));

    // The default straight flight has no landing: its stored 1000 over landings is not tested.
    EXPECT_FALSE(IsoRailing(*RectStair(1, 1)).Has(NORM_ISO_HEIGHT_LANDINGS_LOW));
}

// With control points the heights over the line through the nosings count. The default railing
// of a stair with winding steps keeps them within 900..1000; moved down or up by 150 it leaves
// them.
TEST(IsoRailing, HeightsOverTheNosings)
{
    // The default handrail lies 1000 to 1100 over the nosings (the height a residential stair
    // needs, in few pieces): above the 1000 that machinery stairs allow, never below.
    for (int nf = 1; nf <= 3; ++nf) {
        auto w = WindingStair(nf);
        Report r;
        r.n = CheckStairBanisterIso14122(*w, r.data());
        EXPECT_FALSE(r.Has(NORM_ISO_HEIGHT_STEPS_LOW)) << nf << "\n" << r.Dump();
        for (const NormReportEntry& e : r.All(NORM_ISO_HEIGHT_STEPS_HIGH)) {
            EXPECT_GT(e.value, 1000.0) << nf << "\n" << r.Dump();
            EXPECT_LE(e.value, 1100.0 + 1e-6) << nf << "\n" << r.Dump();
        }
        EXPECT_FALSE(r.Has(NORM_ISO_HEIGHT_LANDINGS_LOW)) << nf << r.Dump();  // no landing on these stairs
    }
    auto w = WindingStair(1);
    for (int k : {0, 3}) {
        ACBanisterSidePart& sp = w->m_banister.m_side_parts[k];
        for (int c = 0; c < sp.m_ncontrols; ++c)
            sp.m_controls[c].m_extra_h += k == 0 ? -150.0 : 150.0;
    }
    Report r;
    r.n = CheckStairBanisterIso14122(*w, r.data());
    double greatest = 0.0;
    const double least = w->m_banister.m_side_parts[0].GetHandrailHeightOverNosingLine(greatest);
    ASSERT_EQ(r.All(NORM_ISO_HEIGHT_STEPS_LOW).size(), 1u) << r.Dump();
    ExpectRailing(r.All(NORM_ISO_HEIGHT_STEPS_LOW)[0], NORM_ISO_HEIGHT_STEPS_LOW, 0, 0, least, 900.0, "least");
    w->m_banister.m_side_parts[3].GetHandrailHeightOverNosingLine(greatest);
    ASSERT_EQ(r.All(NORM_ISO_HEIGHT_STEPS_HIGH).size(), 1u) << r.Dump();
    ExpectRailing(r.All(NORM_ISO_HEIGHT_STEPS_HIGH)[0], NORM_ISO_HEIGHT_STEPS_HIGH, 1, 0, greatest, 1000.0, "greatest");
}

// Landings need a toe plate of at least 100 (the foot bracket); a side part without a landing
// needs none. With control points the height over a landing is measured on the handrail line.
TEST(IsoRailing, ToePlatesAndHeightsOnLandings)
{
    auto s = RectStair(2, 1);  // the landing lies along the outer side of both flights
    ACBanister& b = s->m_banister;
    ASSERT_EQ(b.m_fb_valid[1], 0);  // the default railing has no foot bracket
    Report r = IsoRailing(*s);
    ASSERT_EQ(r.All(NORM_ISO_NO_TOE_PLATE).size(), 2u) << r.Dump();
    ExpectRailing(r.All(NORM_ISO_NO_TOE_PLATE)[0], NORM_ISO_NO_TOE_PLATE, 1, 0, 0.0, 100.0, "none");
    ExpectRailing(r.All(NORM_ISO_NO_TOE_PLATE)[1], NORM_ISO_NO_TOE_PLATE, 1, 1, 0.0, 100.0, "none");

    b.m_fb_valid[0] = b.m_fb_valid[1] = 1;
    ASSERT_GE(b.m_prof_fb[1].m_h, 100.0);
    r = IsoRailing(*s);
    EXPECT_FALSE(r.Has(NORM_ISO_NO_TOE_PLATE) || r.Has(NORM_ISO_TOE_PLATE_LOW)) << r.Dump();
    b.m_prof_fb[1].m_h = 80.0;
    r = IsoRailing(*s);
    ASSERT_EQ(r.All(NORM_ISO_TOE_PLATE_LOW).size(), 2u) << r.Dump();
    ExpectRailing(r.All(NORM_ISO_TOE_PLATE_LOW)[1], NORM_ISO_TOE_PLATE_LOW, 1, 1, 80.0, 100.0, "low");
    b.m_prof_fb[1].m_h = 99.6;  // within half a millimetre
    EXPECT_FALSE(IsoRailing(*s).Has(NORM_ISO_TOE_PLATE_LOW));
    b.m_side_parts[3].m_valid_mask &= ~4;  // this side part without its foot bracket
    r = IsoRailing(*s);
    ASSERT_EQ(r.All(NORM_ISO_NO_TOE_PLATE).size(), 1u) << r.Dump();
    EXPECT_EQ(r.All(NORM_ISO_NO_TOE_PLATE)[0].flight, 0);

    // The same railing following control points: the handrail over the landing as measured on
    // its line. Flight 1's handrail rises to the stored 1050 only beyond the landing's start
    // (1000 there); flight 2's runs level over its landing.
    auto cp = RectStair(2, 1);
    cp->m_banister.m_type = 1;
    cp->m_banister.Create(1);
    for (ACBanisterSidePart& sp : cp->m_banister.m_side_parts)
        sp.m_hhr_lnd = 1050.0;
    r = IsoRailing(*cp);
    const std::vector<NormReportEntry> low = r.All(NORM_ISO_HEIGHT_LANDINGS_LOW);
    ASSERT_EQ(low.size(), 2u) << r.Dump();
    ExpectRailing(low[0], NORM_ISO_HEIGHT_LANDINGS_LOW, 1, 0, 1000.0, 1100.0, "measured");
    ExpectRailing(low[1], NORM_ISO_HEIGHT_LANDINGS_LOW, 1, 1, 1050.0, 1100.0, "measured");

    // Flight 2's handrail on its control points, one a quarter along the landing moved 200
    // down: the handrail's least height over the landing is where it bends there, as a rule
    // laid along the landing finds it.
    ACBanisterSidePart& sp = cp->m_banister.m_side_parts[4];
    sp.m_ban_type = 1;
    const BCLinePoint* run = nullptr;
    for (int i = 0; i + 1 < sp.m_line.m_npoints && !run; ++i) {
        const BCLinePoint& a = sp.m_line.m_points[i];
        const BCLinePoint& b = sp.m_line.m_points[i + 1];
        if (std::fabs(a.z - b.z) < 1e-6 && b.station - a.station >= 400.0)
            run = &a;
    }
    ASSERT_NE(run, nullptr);
    const double s0 = run[0].station, s1 = run[1].station, z = run[0].z;
    ASSERT_EQ(sp.AddControlPoint(s0 + (s1 - s0) / 4.0), 1);
    for (int i = 0; i < sp.m_ncontrols; ++i)
        if (std::fabs(sp.m_controls[i].m_station - (s0 + (s1 - s0) / 4.0)) < 1e-9)
            sp.m_controls[i].m_extra_h = -200.0;
    KCPointLine top;
    ASSERT_EQ(sp.GetHandrail3DTopLine(top, 0), 1);
    double least = 1e300;
    for (double st = s0; st <= s1; st += 0.25)
        least = std::min(least, top.GetZAtStation(st) - z);
    ASSERT_LT(least, 1000.0);
    r = IsoRailing(*cp);
    const std::vector<NormReportEntry> bent = r.All(NORM_ISO_HEIGHT_LANDINGS_LOW);
    ASSERT_EQ(bent.size(), 2u) << r.Dump();
    EXPECT_EQ(bent[1].flight, 1);
    EXPECT_NEAR(bent[1].value, least, 0.5);
}

// A landing inside one flight is a landing wherever the stair check counts one, also one shorter
// than two treads at the side of the stair: the railing beside it is tested over landings and
// needs a toe plate on both sides.
TEST(IsoRailing, LandingInsideAFlight)
{
    for (double length : {500.0, 800.0}) {
        auto s = RectStair(1, 2);
        ASSERT_EQ(s->m_dim.SetLdLw(-1.0, length), 0);
        ASSERT_EQ(s->RecalcRectStair(1, 1), 0);
        const std::string what = std::to_string(length);
        const Report r = IsoRailing(*s);
        for (std::int32_t id : {NORM_ISO_HEIGHT_LANDINGS_LOW, NORM_ISO_NO_TOE_PLATE}) {
            const std::vector<NormReportEntry> found = r.All(id);
            ASSERT_EQ(found.size(), 2u) << what << "\n" << r.Dump();
            for (int side = 0; side < 2; ++side)
                ExpectRailing(found[side], id, side, 0, id == NORM_ISO_NO_TOE_PLATE ? 0.0 : 1000.0,
                              id == NORM_ISO_NO_TOE_PLATE ? 100.0 : 1100.0, what);
        }
    }
}

// Knee rails and the gaps beside them: kind 0 has none; with one boom the boom-to-handrail gap
// counts only with a fill of booms; with two the gap between the booms too. At most 500.
TEST(IsoRailing, KneeRails)
{
    struct Case {
        int booms, fill;
        std::vector<std::int32_t> ids;
    };
    const Case cases[] = {
        {0, 1, {NORM_ISO_NO_KNEE_RAIL}},
        {1, 130, {NORM_ISO_GAP_BOOM_STRINGER}},
        {1, 1, {NORM_ISO_GAP_BOOM_HANDRAIL, NORM_ISO_GAP_BOOM_STRINGER}},
        {2, 130, {NORM_ISO_GAP_BOOM_HANDRAIL, NORM_ISO_GAP_BOOM_STRINGER}},
        {2, 1, {NORM_ISO_GAP_BOOM_HANDRAIL, NORM_ISO_GAP_BOOM_STRINGER, NORM_ISO_GAP_BOOMS}},
    };
    for (const Case& c : cases) {
        auto s = RectStair(1, 1);
        ACBanister& b = s->m_banister;
        for (int side = 0; side < 2; ++side) {
            b.m_nbooms[side] = c.booms;
            b.m_fill[side] = c.fill;
        }
        for (ACBanisterSidePart& sp : b.m_side_parts) {
            sp.m_hhr_step = sp.m_hhr_lnd = 2400.0;  // room for wide gaps
            sp.m_upper_boom_dhandrail = 600.0;      // boom to handrail: 600
            sp.m_lower_boom_dstep = sp.m_lower_boom_dlnd = 600.0;  // boom to stringer: 600 at the landing
        }
        const Report r = IsoRailing(*s);
        std::vector<std::int32_t> ids;
        for (int i = 1; i < r.n; ++i)
            if (r.e[i].id >= NORM_ISO_GAP_BOOM_HANDRAIL)
                ids.push_back(r.e[i].id);
        std::vector<std::int32_t> both = c.ids;
        both.insert(both.end(), c.ids.begin(), c.ids.end());  // inner, then outer side
        EXPECT_EQ(ids, both) << c.booms << " " << c.fill << "\n" << r.Dump();
        for (int i = 1; i < r.n; ++i) {
            const NormReportEntry& e = r.e[i];
            double largest = 0.0;
            if (e.id == NORM_ISO_GAP_BOOM_HANDRAIL) {
                b.GetBoomHandrailGapRange(e.flight, e.side, largest);
                EXPECT_EQ(e.value, c.booms == 2 ? 600.0 : largest);
            } else if (e.id == NORM_ISO_GAP_BOOM_STRINGER) {
                EXPECT_EQ(e.value, 600.0);
            } else if (e.id == NORM_ISO_GAP_BOOMS) {
                b.GetBoomGapRange(e.flight, e.side, largest);
                EXPECT_EQ(e.value, largest);
            } else {
                continue;
            }
            EXPECT_EQ(e.limit, 500.0);
        }
    }
}

// With control points the gaps are the sloped ones of the side part, the stringer rising by the
// railing's stringer rise over the steps of that side.
TEST(IsoRailing, SlopedGapsWithControlPoints)
{
    auto w = WindingStair(1);
    ACBanister& b = w->m_banister;
    for (ACBanisterSidePart& sp : b.m_side_parts)
        sp.m_measure_booms = 3;  // the lower boom stands on the steps
    b.m_string_rise_step[0] = -600.0;  // inside, the gap to the stringer grows by 600
    b.m_string_rise_step[1] = 0.0;
    Report r;
    r.n = CheckStairBanisterIso14122(*w, r.data());
    const std::vector<NormReportEntry> f = r.All(NORM_ISO_GAP_BOOM_STRINGER);
    ASSERT_EQ(f.size(), 1u) << r.Dump();
    double at = 0.0;
    const double g = std::max(b.m_side_parts[0].GetBoomStringerGapSloped(at, -600.0), at);
    ASSERT_GT(g, 500.0);
    ExpectRailing(f[0], NORM_ISO_GAP_BOOM_STRINGER, 0, 0, g, 500.0, "sloped");
}

// Boundaries: a side without railing elements bounds nothing and adds nothing to the width.
TEST(IsoRailing, BoundariesAndWidth)
{
    const double c = -48.3 / 2.0;
    auto s = RectStair(1, 1);
    s->m_dim.m_w[0] = 470.0;
    Report r = IsoRailing(*s);
    ASSERT_EQ(r.All(NORM_ISO_BOUNDARY_INNER).size(), 1u);
    ExpectRailing(r.All(NORM_ISO_BOUNDARY_INNER)[0], NORM_ISO_BOUNDARY_INNER, 0, 0, c, 0.0, "inner");
    ASSERT_EQ(r.All(NORM_ISO_BOUNDARY_OUTER).size(), 1u);
    ExpectRailing(r.All(NORM_ISO_BOUNDARY_OUTER)[0], NORM_ISO_BOUNDARY_OUTER, 1, 0, c, 0.0, "outer");
    ASSERT_EQ(r.All(NORM_ISO_RAILING_WIDTH).size(), 1u);
    ExpectRailing(r.All(NORM_ISO_RAILING_WIDTH)[0], NORM_ISO_RAILING_WIDTH, 0, 0, 470.0 + 2.0 * c, 600.0, "width");

    for (int f = 0; f < 3; ++f)
        s->m_banister.m_side_parts[3 + f].m_valid_mask = 0;
    r = IsoRailing(*s);
    EXPECT_FALSE(r.Has(NORM_ISO_BOUNDARY_OUTER));
    ASSERT_EQ(r.All(NORM_ISO_RAILING_WIDTH).size(), 1u);
    ExpectRailing(r.All(NORM_ISO_RAILING_WIDTH)[0], NORM_ISO_RAILING_WIDTH, 0, 0, 470.0 + c, 600.0, "one side");

    // Winding steps: against the flight limits.
    auto w = WindingStair(1);
    Report rw;
    rw.n = CheckStairBanisterIso14122(*w, rw.data());
    EXPECT_FALSE(rw.Has(NORM_ISO_BOUNDARY_INNER));  // -24.15 leaves more than the limit -50
    w->m_dim.m_outer_fllim[0] = 0.0;
    rw.n = CheckStairBanisterIso14122(*w, rw.data());
    ASSERT_EQ(rw.All(NORM_ISO_BOUNDARY_OUTER).size(), 1u);
    ExpectRailing(rw.All(NORM_ISO_BOUNDARY_OUTER)[0], NORM_ISO_BOUNDARY_OUTER, 1, 0, c, 0.0, "winding");
    w->m_dim.m_outer_fllim[0] = 10.0;  // the limit outside the stair, and no railing there
    for (int f = 0; f < 3; ++f)
        w->m_banister.m_side_parts[3 + f].m_valid_mask = 0;
    rw.n = CheckStairBanisterIso14122(*w, rw.data());
    EXPECT_FALSE(rw.Has(NORM_ISO_BOUNDARY_OUTER)) << rw.Dump();
}

// The spiral railing: handrail and booms one above the other, stored heights, no knee rail.
TEST(IsoRailing, SpiralRailing)
{
    auto sp = SpiralStair();
    ACSpiralBanister& b = sp->m_banister;
    b.m_nbooms[0] = b.m_nbooms[1] = 0;
    b.m_sides[1].m_dhr_post = 50.0;  // the fill 50 outside the handrail
    b.m_sides[1].m_post_fill_d = -50.0 + 1e-7;
    b.m_sides[0].m_dhr_post = 50.0;
    b.m_sides[0].m_post_fill_d = 0.0;
    b.m_sides[0].m_hhr_lnd = 1100.0;
    Report r;
    r.n = CheckSpiralStairBanisterIso14122(*sp, r.data());
    ASSERT_EQ(r.All(NORM_ISO_NOT_ABOVE_EACH_OTHER).size(), 1u) << r.Dump();
    EXPECT_EQ(r.All(NORM_ISO_NOT_ABOVE_EACH_OTHER)[0].side, 0);
    const std::vector<NormReportEntry> knee = r.All(NORM_ISO_NO_KNEE_RAIL);
    ASSERT_EQ(knee.size(), 2u);
    EXPECT_EQ(knee[0].side, 0);
    EXPECT_EQ(knee[1].side, 1);
    EXPECT_FALSE(r.Has(NORM_ISO_GAP_BOOM_HANDRAIL));
    EXPECT_FALSE(r.Has(NORM_ISO_GAP_BOOM_STRINGER));
    EXPECT_FALSE(r.Has(NORM_ISO_GAP_BOOMS));
    // No landing on this spiral stair: the stored 1000 over landings is not tested.
    EXPECT_FALSE(r.Has(NORM_ISO_HEIGHT_LANDINGS_LOW));
}

}  // namespace
