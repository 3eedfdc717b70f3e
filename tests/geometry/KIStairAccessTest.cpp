/*
 * Checks that the stair access facades bind to a winding stair through Create, a rectangular stair
 * through CreateRect, and a spiral stair through KISpiralStairAccess::Create, returning 0 on
 * success and -1 on failure. Each facade then exposes the members the build derived: steps, beams,
 * stringers, U-channels and the railing. The helpers build railed stairs, and QueryEverything
 * walks every part of a bound facade. The cases cover null input, rise derivation, which
 * construction member each stair type yields, rebinding the same object after a failure, and
 * railing binding.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/KIBanister.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "model/ACSpiralStair.h"
#include "tests/common/TraceCapture.h"
#include "tests/geometry/GeometryFixture.h"
#include "tests/model/railing/SpiralRailing.h"

using namespace geomtest;

namespace {

// Stairs with a railing (the document presets it before the first computation).
std::unique_ptr<ACStair> RailedStair(int nflights, int dir, int type)
{
    // The trailing 1 is the only difference from the plain Stair and RectStair builders used
    // elsewhere in these tests.
    return realstairs::Stair(nflights, dir, type, 1);
}

std::unique_ptr<ACRectStair> RailedRectStair(int nflights, int nwlines, int dir, int type)
{
    return realstairs::RectStair(nflights, nwlines, dir, type, 1);
}

// Asks every member of a bound facade for every part: the steps, each segment of both beams,
// each section of both stringers, each piece and segment of the U-channels, both railing sides.
void QueryEverything(KIStairAccess& a, const std::string& where)
{
    // An ASSERT inside a void helper returns from the helper only, so an unbound facade skips the
    // part queries but the calling test loop goes on.
    ASSERT_EQ(a.Valid(), 1) << where;
    // Every step must give both its outline and its CalcIStep lines; with zero steps this loop is
    // empty, and the EXPECT_GT just below catches that.
    for (int n = 0; n < a.m_steps.m_nsteps; ++n) {
        BCArcLine out, first, second;
        double height = 0.0;
        int rear = 0, arc = 0;
        EXPECT_EQ(a.m_steps.GetStepOutline(n, out, height, rear), 1) << where << " step " << n;
        EXPECT_EQ(a.m_steps.CalcIStep(second, first, n, height, arc), 1) << where << " step " << n;
    }
    EXPECT_GT(a.m_steps.m_nsteps, 0) << where;
    if (a.m_beams_valid) {
        // The queries run on a heap copy of the facade's beams, made through KIBeam's copy
        // constructor, so the facade's own member is not the object being queried.
        auto beams = std::make_unique<KIBeam>(a.m_beams);
        for (int side = 0; side < 2; ++side)
            for (int seg = 0; seg < a.m_nflights; ++seg) {
                EXPECT_EQ(beams->CalcSegmentParts(side, seg), 1) << where << " beam " << side << "/" << seg;
                EXPECT_EQ(beams->CalcSegmentOutline(side, seg), 1) << where << " beam " << side << "/" << seg;
                EXPECT_EQ(beams->CalcSegment3D(side, seg), 1) << where << " beam " << side << "/" << seg;
            }
    }
    if (a.m_strings_valid) {
        for (int side = 0; side < 2; ++side) {
            // Side 0 reads the inner section count and side 1 the outer one.
            const int sections = side == 0 ? a.m_strings.m_ninner : a.m_strings.m_nouter;
            for (int sec = 0; sec < sections; ++sec) {
                // These calls return counts rather than a 0/1 flag, so only a positive result is
                // required; the lower value written by SetWire3DCoords is not checked.
                EXPECT_GT(a.m_strings.CalcStringCoords(side, sec), 0) << where << " stringer " << side << "/" << sec;
                int lower = 0;
                EXPECT_GT(a.m_strings.SetWire3DCoords(side, sec, lower), 0) << where << " stringer " << side;
            }
        }
    }
    if (a.m_lat_upn_valid) {
        // One U-channel piece per flight.
        EXPECT_EQ(a.m_lat_upn.GetPieceCount(), a.m_nflights) << where;
        for (int side = 0; side < 2; ++side)
            for (int f = 0; f < a.m_nflights; ++f) {
                BCArcLine piece;
                EXPECT_EQ(a.m_lat_upn.GetArcLine(piece, side, f), 1) << where;
                // Each segment is asked for both of its faces, back 0 and back 1, reusing the same
                // path object.
                for (int j = 0; j < a.m_lat_upn.GetSegmentCount(side, f); ++j)
                    for (int back = 0; back < 2; ++back) {
                        KCPointAL path;
                        EXPECT_EQ(a.m_lat_upn.GetSegmentLine(side, f, j, path, back), 1) << where << " segment " << j;
                        EXPECT_EQ(a.m_lat_upn.GetSegmentOutline(side, f, j, path, back), 1) << where;
                    }
            }
    }
    for (int side : {1, 0}) {
        KIBanister ban;
        // The banister binds exactly when the facade recorded a railing, so an unrailed stair must
        // refuse both sides.
        EXPECT_EQ(a.InitBanister(&ban, side), a.m_has_railing) << where << " railing side " << side;
    }
}

}  // namespace

TEST(KIStairAccess, NoStair)
{
    // A default-constructed facade is unbound, with one flight and direction 1.
    KIStairAccess a;
    EXPECT_EQ(a.Valid(), 0);
    EXPECT_EQ(a.m_nflights, 1);
    EXPECT_EQ(a.m_dir, 1);
    a.m_has_railing = 1;
    // A null stair returns -1 and also clears a railing flag that was set beforehand.
    EXPECT_EQ(a.Create(nullptr), -1);
    EXPECT_EQ(a.Valid(), 0);
    EXPECT_EQ(a.m_has_railing, 0);
    a.m_has_railing = 1;
    EXPECT_EQ(a.CreateRect(nullptr), -1);
    EXPECT_EQ(a.m_has_railing, 0);
    KIBanister ban;
    EXPECT_EQ(a.InitBanister(&ban, 1), 0);

    KISpiralStairAccess sa;
    sa.m_has_railing = 1;
    // The spiral facade also leaves its floor plan invalid on a null stair.
    EXPECT_EQ(sa.Create(nullptr), -1);
    EXPECT_EQ(sa.Valid(), 0);
    EXPECT_EQ(sa.m_has_railing, 0);
    EXPECT_EQ(sa.m_floor_plan.m_valid, 0);
}

TEST(KIStairAccess, RiseOfAStairWithMeasuredValues)
{
    // Twelve steps in a storey of 2600: thirteen rises when the exit onto the upper floor is
    // one, twelve when the upper floor is the last tread.
    auto s = Stair(1, 1);
    // Precondition: the stair has at least 12 outline points, so setting the count to 12 only
    // shrinks it.
    ASSERT_GE(s->m_shapes.m_outer_steps.m_point_cnt, 12);
    s->m_info.m_calc_mode = 0;
    s->m_dim.m_storey_h = 2600.0;
    s->m_shapes.m_outer_steps.m_point_cnt = 12;
    struct Case {
        int top_to_floor;
        double rise;
    };
    // With the exit as its own rise, 12 steps give 13 rises, 2600 / 13 = 200; with the upper floor
    // as the last tread, 2600 / 12 ≈ 216.67.
    for (const Case& t : {Case{0, 200.0}, Case{1, 2600.0 / 12.0}}) {
        s->m_dim.m_top_to_floor = t.top_to_floor;
        auto a = std::make_unique<KIStairAccess>();
        ASSERT_EQ(a->Create(s.get()), 0);
        EXPECT_NEAR(a->m_rise[0], t.rise, 1e-9);
        EXPECT_EQ(a->m_nwlines, 1);
        EXPECT_EQ(a->m_layout, 0);
    }
    // Without steps and the upper floor as the last tread there are no rises to divide by.
    s->m_dim.m_top_to_floor = 1;
    s->m_shapes.m_outer_steps.m_point_cnt = 0;
    auto a = std::make_unique<KIStairAccess>();
    // Zero points with top_to_floor 1 leave zero rises to divide the storey by, so the build
    // returns -1 and the facade stays unbound.
    EXPECT_EQ(a->Create(s.get()), -1);
    EXPECT_EQ(a->Valid(), 0);

    // Step-count solutions take the walking line's rise.
    auto w = Stair(2, -1);
    // The same facade object that just failed is reused, which also shows a failed binding can be
    // followed by a successful one.
    ASSERT_EQ(a->Create(w.get()), 0);
    EXPECT_EQ(a->m_rise[0], w->GetWLineRise());
    EXPECT_EQ(a->m_going[0], w->m_wline.m_going);
    EXPECT_EQ(a->m_nflights, 2);
    EXPECT_EQ(a->m_dir, -1);
    // The facade points into the stair's own profile data rather than holding its own copy.
    EXPECT_EQ(a->m_profile, &w->m_constr.m_profile);
}

TEST(KIStairAccess, ConstructionGeometryByKindAndType)
{
    struct Case {
        const char* name;
        int kind, type;
        int beams, strings, upn;
    };
    // Kind 1000 is bound through Create and kind 2000 through CreateRect; the last three fields
    // say which of beams, stringers and U-channels must come out valid.
    const Case cases[] = {
        {"winding, saddled beams", 1000, 0, 1, 0, 0},   {"winding, lateral beams", 1000, 1, 1, 0, 0},
        {"winding, saddled stringers", 1000, 2, 0, 1, 0}, {"winding, lateral stringers", 1000, 3, 0, 1, 0},
        {"rect, saddled beams", 2000, 0, 1, 0, 0},      {"rect, saddled stringers", 2000, 2, 0, 1, 0},
        {"rect, U-channels", 2000, 3, 0, 0, 1},         {"rect, type 4", 2000, 4, 0, 0, 0},
    };
    for (const Case& t : cases) {
        auto a = std::make_unique<KIStairAccess>();
        std::unique_ptr<ACStair> s;
        std::unique_ptr<ACRectStair> r;
        if (t.kind == 1000) {
            s = Stair(2, 1, 0.0, t.type);
            ASSERT_EQ(a->Create(s.get()), 0) << t.name;
            EXPECT_EQ(a->m_stair, s.get());
            EXPECT_EQ(a->m_rect_stair, nullptr);
        } else {
            // Type 4 is built as type 0 and then overwritten on the next line; with it none of the
            // three members is valid, yet the facade still reports Valid.
            r = RectStair(2, 2, 1, t.type == 4 ? 0 : t.type);
            r->m_constr.m_type = t.type;
            ASSERT_EQ(a->CreateRect(r.get()), 0) << t.name;
            EXPECT_EQ(a->m_rect_stair, r.get());
            EXPECT_EQ(a->m_stair, nullptr);
        }
        EXPECT_EQ(a->Valid(), 1) << t.name;
        EXPECT_EQ(a->m_beams_valid, t.beams) << t.name;
        EXPECT_EQ(a->m_strings_valid, t.strings) << t.name;
        EXPECT_EQ(a->m_lat_upn_valid, t.upn) << t.name;
        if (t.strings) {
            // Stringers share the facade's profile pointer.
            EXPECT_EQ(a->m_strings.m_profile, a->m_profile) << t.name;
        }
        if (t.upn) {
            EXPECT_EQ(a->m_lat_upn.GetPieceCount(), 2) << t.name;
        }
    }
}

TEST(KIStairAccess, WalkingLinesOfARectStair)
{
    auto r = RectStair(2, 2, 1);
    // Only the first m_nwlines entries are copied, so index 2 must stay at zero below.
    r->m_dim.m_rise[2] = 999.0;  // beyond the walking-line count: not read
    auto a = std::make_unique<KIStairAccess>();
    ASSERT_EQ(a->CreateRect(r.get()), 0);
    EXPECT_EQ(a->m_nwlines, 2);
    EXPECT_EQ(a->m_layout, r->m_info.m_layout);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a->m_going[i], r->m_dim.m_going_of_wline[i]);
        EXPECT_EQ(a->m_rise[i], r->m_dim.m_rise[i]);
    }
    EXPECT_EQ(a->m_going[2], 0.0);
    EXPECT_EQ(a->m_rise[2], 0.0);
    EXPECT_EQ(a->m_overlap, r->m_dim.m_overlap[0]);
}

TEST(KIStairAccess, FailedMemberAndRebinding)
{
    // Type 3 on a rectangular stair gives U-channels, with a railing.
    auto r = RailedRectStair(2, 2, 1, 3);
    auto a = std::make_unique<KIStairAccess>();
    ASSERT_EQ(a->CreateRect(r.get()), 0);
    EXPECT_EQ(a->m_has_railing, 1);
    // The U-channels cannot be derived: the binding fails, the railing flag stays.
    r->m_constr.m_lat_profile = 0;
    EXPECT_EQ(a->CreateRect(r.get()), -1);
    EXPECT_EQ(a->Valid(), 0);
    EXPECT_EQ(a->m_lat_upn_valid, 0);
    EXPECT_EQ(a->m_has_railing, 1);
    // Restoring the profile lets the same object bind again.
    r->m_constr.m_lat_profile = 1;
    EXPECT_EQ(a->CreateRect(r.get()), 0);
    EXPECT_EQ(a->Valid(), 1);
    EXPECT_EQ(a->m_lat_upn_valid, 1);
}

TEST(KIStairAccess, InitBanister)
{
    auto s = RailedStair(2, 1, 0);
    // Precondition: the railing computation succeeded.
    ASSERT_EQ(s->m_banister_valid, 1);
    auto a = std::make_unique<KIStairAccess>();
    ASSERT_EQ(a->Create(s.get()), 0);
    for (int side : {1, 0}) {
        KIBanister ban;
        EXPECT_EQ(a->InitBanister(&ban, side), 1);
        EXPECT_EQ(ban.m_bound, 1);
        // The banister's m_inner takes the side argument as given.
        EXPECT_EQ(ban.m_inner, side);
    }
    // A null banister pointer is refused with 0.
    EXPECT_EQ(a->InitBanister(nullptr, 1), 0);
    // The railing's last computation failed: nothing is bound.
    s->m_banister_valid = 0;
    {
        KIBanister ban;
        // The facade was bound while the railing was valid, so this shows InitBanister reads the
        // stair's flag at call time, not the state captured by Create.
        EXPECT_EQ(a->InitBanister(&ban, 1), 0);
        EXPECT_EQ(ban.m_bound, 0);
    }
    // A stair without a railing.
    auto plain = Stair(2, 1);
    // Rebinding to a plain stair resets m_has_railing to 0.
    ASSERT_EQ(a->Create(plain.get()), 0);
    EXPECT_EQ(a->m_has_railing, 0);
    KIBanister ban;
    EXPECT_EQ(a->InitBanister(&ban, 0), 0);
    EXPECT_EQ(ban.m_bound, 0);
}

TEST(KIStairAccess, SpiralStair)
{
    ACSpiralStair s = spiral_test::MakeStair();
    auto a = std::make_unique<KISpiralStairAccess>();
    ASSERT_EQ(a->Create(&s), 0);
    EXPECT_EQ(a->Valid(), 1);
    EXPECT_EQ(a->m_has_railing, 1);
    EXPECT_EQ(a->m_floor_plan.m_valid, 1);
    EXPECT_EQ(a->m_steps.m_valid, 1);
    EXPECT_EQ(a->m_strings.m_valid, 1);
    // The spiral facade builds its stringer for side 0.
    EXPECT_EQ(a->m_strings.m_side, 0);
    EXPECT_EQ(a->m_rise, s.m_steps.m_rises[0]);
    EXPECT_EQ(a->m_min_going, s.GetMinGoing());
    EXPECT_EQ(a->m_dwline, s.m_steps.m_dwline);
    // Index 0 holds the inner kind and index 1 the outer kind.
    EXPECT_EQ(a->m_side_codes[0], s.m_inner_kind);
    EXPECT_EQ(a->m_side_codes[1], s.m_outer_kind);
    for (int i = 0; i < s.m_steps.m_nsteps; ++i) {
        BCArcLine path;
        double height = 0.0;
        int rear = 0;
        EXPECT_EQ(a->m_steps.CalcSpiralStep(i, &path, &height, &rear), 1) << i;
    }
    // Stringers that cannot be built fail the binding; the railing flag stays.
    kctest::TraceCapture trace;
    // With zero steps the stringers cannot be built; the trace capture collects the error trace
    // that failure emits.
    s.m_steps.m_nsteps = 0;
    EXPECT_EQ(a->Create(&s), -1);
    EXPECT_EQ(a->Valid(), 0);
    // The railing flag from the previous successful binding is kept.
    EXPECT_EQ(a->m_has_railing, 1);
}

TEST(KIStairAccess, EveryStairBindsAndAnswersEveryQuery)
{
    // 3 flight counts × 2 directions × 4 types give 24 winding stairs, each bound and fully
    // queried.
    for (int nf = 1; nf <= 3; ++nf)
        for (int dir : {1, -1})
            for (int type = 0; type <= 3; ++type) {
                auto s = RailedStair(nf, dir, type);
                auto a = std::make_unique<KIStairAccess>();
                const std::string where = Where(1000, nf, dir) + " type " + std::to_string(type);
                ASSERT_EQ(a->Create(s.get()), 0) << where;
                QueryEverything(*a, where);
            }
    struct Layout {
        int nflights, nwlines;
    };
    // 5 layouts × 2 directions × 4 types give 40 rectangular stairs.
    for (const Layout& l : {Layout{1, 1}, Layout{1, 2}, Layout{2, 2}, Layout{3, 2}, Layout{3, 3}})
        for (int dir : {1, -1})
            for (int type = 0; type <= 3; ++type) {
                auto r = RailedRectStair(l.nflights, l.nwlines, dir, type);
                auto a = std::make_unique<KIStairAccess>();
                const std::string where = Where(2000, l.nflights, dir) + " walking lines " +
                                          std::to_string(l.nwlines) + " type " + std::to_string(type);
                ASSERT_EQ(a->CreateRect(r.get()), 0) << where;
                QueryEverything(*a, where);
            }
    // The spiral stair in both directions, with every step answering both step queries.
    for (int dir : {1, -1}) {
        ACSpiralStair s = spiral_test::MakeStair(dir);
        auto a = std::make_unique<KISpiralStairAccess>();
        ASSERT_EQ(a->Create(&s), 0) << "spiral dir " << dir;
        for (int i = 0; i < s.m_steps.m_nsteps; ++i) {
            BCArcLine path, inner, outer;
            double height = 0.0;
            int rear = 0;
            EXPECT_EQ(a->m_steps.CalcSpiralStep(i, &path, &height, &rear), 1) << i;
            EXPECT_EQ(a->m_steps.CalcInnerOuterSpiralStep(i, &inner, &outer, &height), 1) << i;
        }
    }
}
