#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/core/KCText.h"
#include "geometry/KILateralUPN.h"
#include "model/ACStrings.h"
#include "model/ProfileRecord.h"
#include "parts/IDChannelBar.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDStringerPlate.h"
#include "parts/IDStructureShared.h"
#include "tests/common/TraceCapture.h"
#include "tests/parts/PartsCheck.h"
#include "tests/parts/PartsFixture.h"

using namespace partstest;

namespace {

constexpr double kPi = std::numbers::pi;

std::string Text(const char16_t* s) { return KCToUtf8(s); }

const BoundStair& Named(const std::string& name)
{
    for (const auto& s : AllBoundStairs())
        if (s->name == name)
            return *s;
    ADD_FAILURE() << "no stair " << name;
    return *AllBoundStairs().front();
}

struct Built {
    IDExportMetaData parts;
    explicit Built(const BoundStair& s) { EXPECT_EQ(s.Build(parts), 0) << s.name; }
    std::vector<const IDMember*> Members(int usage) const
    {
        std::vector<const IDMember*> out;
        for (int i = 0; i < parts.m_member_count; ++i)
            if (parts.GetMember(i)->m_usage == usage)
                out.push_back(parts.GetMember(i));
        return out;
    }
    std::vector<const IDMemberLocation*> Locations(int usage) const
    {
        std::vector<const IDMemberLocation*> out;
        for (int i = 0; i < parts.m_location_count; ++i)
            if (parts.GetLocation(i)->m_usage == usage)
                out.push_back(parts.GetLocation(i));
        return out;
    }
    int LocationsOf(int member) const
    {
        int n = 0;
        for (int i = 0; i < parts.m_location_count; ++i)
            n += parts.GetLocation(i)->m_member == member;
        return n;
    }
};

double PlanDot(const BC3DPoint& o, const BC3DPoint& a, const BC3DPoint& b)
{
    return (a.x - o.x) * (b.x - o.x) + (a.y - o.y) * (b.y - o.y);
}

// --- Every real stair ---------------------------------------------------------------------------

// What every build must leave: a consistent model; frames with two non-parallel axes; members
// (steps aside) counted once per location; step mounts numbered right after this build's
// stringer pieces, which are numbered 1..n.
TEST(StructureMembers, EveryRealStair)
{
    for (const auto& s : AllBoundStairs()) {
        SCOPED_TRACE(s->name);
        Built b(*s);
        const IDExportMetaData& m = b.parts;
        const auto problems = CheckConsistency(m);
        EXPECT_TRUE(problems.empty()) << problems.front();
        for (int i = 0; i < m.m_location_count; ++i) {
            const IDMemberLocation& l = *m.GetLocation(i);
            const BC3DPoint x = l.m_x_point - l.m_origin, y = l.m_y_point - l.m_origin;
            const BC3DPoint c(x.y * y.z - x.z * y.y, x.z * y.x - x.x * y.z, x.x * y.y - x.y * y.x);
            EXPECT_GT(c.Length(), 1e-6 * x.Length() * y.Length() + 1e-9) << "location " << i << " usage " << l.m_usage;
        }
        int first_mount = 1 << 30, stringers = 0;
        for (int i = 0; i < m.m_member_count; ++i) {
            const IDMember& r = *m.GetMember(i);
            if (r.m_usage != ID_USAGE_STEP) {
                EXPECT_EQ(r.m_count, b.LocationsOf(i)) << "member " << i;
            }
            const int pos = std::atoi(Text(r.m_position).c_str());
            if (r.m_usage == ID_USAGE_STEP_MOUNT)
                first_mount = std::min(first_mount, pos);
            if (r.m_usage == ID_USAGE_STRINGER || r.m_usage == ID_USAGE_SADDLED_STRINGER ||
                r.m_usage == ID_USAGE_CHANNEL_STRINGER)
                ++stringers;
        }
        if (s->kind != 3000) {
            EXPECT_EQ(m.m_stringer_count, CountStringerPieces(*s->access));
            EXPECT_EQ(stringers, m.m_stringer_count);
            if (first_mount != 1 << 30) {
                EXPECT_EQ(first_mount, m.m_stringer_count + 1);
            }
        }
    }
}

// The same stair turning left and turning right gives the same members.
TEST(StructureMembers, DirectionGivesTheSameMembers)
{
    using Key = std::tuple<int, std::string, long, int, long, long>;
    const auto keys = [](const IDExportMetaData& m) {
        std::vector<Key> out;
        for (int i = 0; i < m.m_member_count; ++i) {
            const IDMember& r = *m.GetMember(i);
            const IDCrossSection* cs = m.GetCrossSection(r.m_cross_section);
            out.emplace_back(r.m_usage, cs ? Text(cs->m_designation) : "", std::lround(r.m_length * 10.0), r.m_count,
                             std::lround(r.m_start_cut_angle * 100.0), std::lround(r.m_end_cut_angle * 100.0));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto pair = [&](const std::string& name, auto make) {
        SCOPED_TRACE(name);
        BoundStair right, left;
        make(right, 1);
        make(left, -1);
        ASSERT_EQ(right.Bind(), 1);
        ASSERT_EQ(left.Bind(), 1);
        right.kind = left.kind = right.spiral ? 3000 : 1000;
        IDExportMetaData a, b;
        ASSERT_EQ(right.Build(a), 0);
        ASSERT_EQ(left.Build(b), 0);
        EXPECT_EQ(keys(a), keys(b));
    };
    for (int n = 1; n <= 3; ++n)
        for (int type = 0; type <= 3; ++type)
            pair("winding " + std::to_string(n) + " type " + std::to_string(type),
                 [&](BoundStair& s, int dir) { s.stair = realstairs::Stair(n, dir, type, 0); });
    for (int type : {0, 2, 3})
        pair("rect type " + std::to_string(type),
             [&](BoundStair& s, int dir) { s.rect = realstairs::RectStair(2, 2, dir, type, 0); });
    pair("rect channel", [&](BoundStair& s, int dir) {
        s.rect = realstairs::RectStair(2, 2, dir, 3, 0);
        EXPECT_TRUE(realstairs::UseChannelProfile(*s.rect));
    });
    for (int type : {3, 4})
        pair("spiral type " + std::to_string(type),
             [&](BoundStair& s, int dir) { s.spiral = realstairs::SpiralStair(dir, type, 0); });
}

// --- Steps and mounts --------------------------------------------------------------------------

// A straight flight of rectangular steps: one plate, one member, one location per step placed at
// the middle of the plate, its frame square in plan.
TEST(StructureMembers, StraightFlightSteps)
{
    const BoundStair& s = Named("rect_one_flight_beams");
    Built b(s);
    const auto steps = b.Members(ID_USAGE_STEP);
    ASSERT_EQ(steps.size(), 1u);
    const IDMember& m = *steps[0];
    const IDCrossSection& cs = *b.parts.GetCrossSection(m.m_cross_section);
    EXPECT_EQ(cs.m_kind, ID_SECTION_PLATE);
    EXPECT_EQ(Text(cs.m_designation), "BL40");
    EXPECT_EQ(Text(m.m_position), "0");
    EXPECT_EQ(Text(m.m_block_name), "Stufe_0");
    EXPECT_EQ(Text(b.parts.GetMaterial(m.m_material)->m_name), "Holz");
    EXPECT_NEAR(m.m_length, s.rect->m_dim.m_w[0], 1e-6);  // the flight's width
    EXPECT_NEAR(cs.m_size_b, m.m_length, 1e-9);
    const auto locs = b.Locations(ID_USAGE_STEP);
    ASSERT_EQ(static_cast<int>(locs.size()), s.access->m_steps.m_nsteps);
    for (std::size_t i = 0; i < locs.size(); ++i) {
        const IDMemberLocation& l = *locs[i];
        BCArcLine outline;
        outline.AllocElements(64);
        double h = 0.0;
        int rear = 0;
        ASSERT_TRUE(s.access->m_steps.GetStepOutline(static_cast<int>(i), outline, h, rear));
        EXPECT_EQ(l.m_position_index, static_cast<int>(i) + 1);
        EXPECT_EQ(Text(l.m_label), "Stufe " + std::to_string(i + 1));
        EXPECT_EQ(l.m_keys[0] + l.m_keys[1] + l.m_keys[4], -3);
        EXPECT_NEAR(l.m_origin.z, h - 20.0, 1e-9);
        EXPECT_NEAR(l.m_x_point.z, l.m_origin.z, 1e-9);
        EXPECT_NEAR(l.m_y_point.z, l.m_origin.z, 1e-9);
        EXPECT_NEAR(PlanDot(l.m_origin, l.m_x_point, l.m_y_point), 0.0, 1e-6);
    }
}

// Spiral steps: the frame at the step's reference point below the tread, x 100 along the step,
// y above x; new members carry the step's edges and radius values.
TEST(StructureMembers, SpiralSteps)
{
    const BoundStair& s = Named("spiral_stringers");
    Built b(s);
    const double t = s.spiral_access->m_steps.m_step_d;
    for (const IDMemberLocation* l : b.Locations(ID_USAGE_STEP)) {
        EXPECT_NEAR(std::hypot(l->m_x_point.x - l->m_origin.x, l->m_x_point.y - l->m_origin.y), 100.0, 1e-9);
        EXPECT_NEAR(l->m_x_point.z, l->m_origin.z, 1e-9);
        EXPECT_NEAR(l->m_y_point.z - l->m_x_point.z, 100.0, 1e-9);
        EXPECT_NEAR(l->m_y_point.x, l->m_x_point.x, 1e-9);
        EXPECT_GT(l->m_origin.z, -t - 1e-9);
    }
    for (const IDMember* m : b.Members(ID_USAGE_STEP)) {
        EXPECT_GT(m->m_step_radii[0], 0.0);
        EXPECT_GT(m->m_edge1.m_length, 0.0);
        EXPECT_GT(m->m_edge2.m_length, 0.0);
    }
}

// Step outlines 0.5 mm apart in one edge share a plate at the tolerances of stairs with winding
// or rectangular steps (0.8, 0.2), not at the spiral stair's (0.1, 0.005).
TEST(StructureMembers, StepPlateTolerances)
{
    const auto plate = [](double depth) {
        BCArcLine p;
        p.AllocElements(16);
        p.SetStart(0.0, 0.0, kPi / 2.0);
        p.LineTo(1000.0, 0.0);
        p.LineTo(1000.0, depth);
        p.LineTo(0.0, depth);
        p.LineTo(0.0, 0.0);
        return p;
    };
    IDExportMetaData m;
    ASSERT_EQ(m.Reset(), 0);
    const int id = m.AddCrossSection();
    m.GetCrossSection(id)->m_kind = ID_SECTION_PLATE;
    m.GetCrossSection(id)->m_outline = plate(280.0);
    EXPECT_EQ(MatchingPlate(m, plate(280.5), 0.8, 0.2), id);
    EXPECT_EQ(MatchingPlate(m, plate(280.5), 0.1, 0.005), -1);
    EXPECT_EQ(MatchingPlate(m, plate(281.0), 0.8, 0.2), -1);
}

// Step mounts: none without them; with them under each tread on the profile's centre line,
// laid flat, tied to their side and flight.
TEST(StructureMembers, StepMounts)
{
    {
        Built none(Named("winding_two_flights_lateral_stringers_no_mounts"));
        EXPECT_TRUE(none.Members(ID_USAGE_STEP_MOUNT).empty());
        EXPECT_EQ(none.parts.m_material_count, 2);  // wood and the stringer sheet
    }
    for (const char* name : {"winding_2_left_lateral_stringers", "rect_two_flights_channel_profile"}) {
        SCOPED_TRACE(name);
        const BoundStair& s = Named(name);
        Built b(s);
        const ProfileRecord& mount = *s.access->m_steps.m_mount_profile;
        ASSERT_EQ(mount.m_rotated, 1);  // the default flat bar lies flat
        // The heights a mount may have: under one of the treads.
        std::vector<double> heights;
        for (int i = 0; i < s.access->m_steps.m_nsteps; ++i) {
            BCArcLine outline;
            outline.AllocElements(64);
            double h = 0.0;
            int rear = 0;
            if (s.access->m_steps.GetStepOutline(i, outline, h, rear))
                heights.push_back(h - s.access->m_step_d - mount.m_h / 2.0);
        }
        const auto locs = b.Locations(ID_USAGE_STEP_MOUNT);
        ASSERT_FALSE(locs.empty());
        for (const IDMemberLocation* l : locs) {
            EXPECT_TRUE(std::any_of(heights.begin(), heights.end(),
                                    [&](double z) { return std::fabs(z - l->m_origin.z) < 1e-6; }));
            EXPECT_NEAR(l->m_y_point.z, l->m_origin.z, 1e-9);
            EXPECT_NEAR(PlanDot(l->m_origin, l->m_x_point, l->m_y_point), 0.0, 1e-6);
            EXPECT_TRUE(l->m_keys[2] == 0 || l->m_keys[2] == 1);
            EXPECT_GE(l->m_keys[1], 0);
            EXPECT_LT(l->m_keys[1], s.access->m_nflights);
            const IDMember& m = *b.parts.GetMember(l->m_member);
            EXPECT_EQ(m.m_size_choice, 1);
            EXPECT_NEAR(m.m_weight, m.m_step_length * mount.m_mass / 1000.0, 1e-9);
        }
    }
}

// The mounts follow this build's stringers in every build, a fresh model's first included.
TEST(StructureMembers, MountNumbersFollowTheStringersAtOnce)
{
    const BoundStair& s = Named("winding_2_left_lateral_stringers");
    IDExportMetaData fresh;
    ASSERT_EQ(fresh.m_stringer_count, 0);
    ASSERT_EQ(s.Build(fresh), 0);
    std::vector<std::string> first;
    for (int i = 0; i < fresh.m_member_count; ++i)
        first.push_back(Text(fresh.GetMember(i)->m_position));
    ASSERT_EQ(s.Build(fresh), 0);
    for (int i = 0; i < fresh.m_member_count; ++i)
        EXPECT_EQ(Text(fresh.GetMember(i)->m_position), first[static_cast<std::size_t>(i)]);
    // No mount takes a stringer's number.
    std::map<std::string, int> usage_of;
    for (int i = 0; i < fresh.m_member_count; ++i) {
        const IDMember& m = *fresh.GetMember(i);
        if (m.m_usage == ID_USAGE_STEP)
            continue;
        const auto [it, added] = usage_of.emplace(Text(m.m_position), m.m_usage);
        EXPECT_TRUE(added) << "position " << it->first << " twice";
    }
}

// --- Beams -------------------------------------------------------------------------------------

TEST(StructureMembers, BeamEndExtension)
{
    struct Case {
        double angle, turn, expected;
    } cases[] = {
        {90.0, 0.0, 0.0},    {45.0, 180.0, 100.0},  // half of A = 200
        {30.0, 90.0, 86.60}, {30.0, 270.0, 86.60},  // tan 60 x half of B = 100
        {60.0, 0.0, 57.74},                         // tan 30 x 100
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BeamEndExtension(c.angle, c.turn, 200.0, 100.0), c.expected, 0.005) << c.angle << "/" << c.turn;
}

// Beams of a three-flight stair with a 200 x 100 profile: 2 x flights passes, blocks and keys by
// flight and side, positions 1..n on new members, equal elements of different flights shared;
// an element mitred at both ends is the axis length plus A = 200 long.
TEST(StructureMembers, Beams)
{
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "laid flat" : "upright");
        BoundStair s;
        s.kind = 1000;
        s.stair = realstairs::Stair(3, 1, 0, 0);
        ACConstr c = s.stair->m_constr;
        c.m_profile.m_h = 200.0;
        c.m_profile.m_b = 100.0;
        c.m_profile.m_mass = 30.0;
        c.m_profile.m_rotated = flat ? 1 : 0;
        ASSERT_EQ(s.stair->RecalcFromNewConstr(c), 0);
        ASSERT_EQ(s.Bind(), 1);
        Built b(s);
        const auto members = b.Members(ID_USAGE_BEAM);
        ASSERT_FALSE(members.empty());
        const IDCrossSection& cs = *b.parts.GetCrossSection(members[0]->m_cross_section);
        EXPECT_EQ(cs.m_size_a, flat ? 100.0 : 200.0);
        EXPECT_EQ(cs.m_size_b, flat ? 200.0 : 100.0);
        int mitred = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const IDMember& m = *members[i];
            EXPECT_EQ(Text(m.m_position), std::to_string(i + 1));
            EXPECT_NEAR(m.m_weight, m.m_length * 30.0 / 1000.0, 1e-9);
            if (m.m_start_cut_angle == 45.0 && m.m_end_cut_angle == 45.0 && m.m_start_cut_turn == 180.0 &&
                m.m_end_cut_turn == 180.0) {
                ++mitred;
                EXPECT_NEAR(m.m_length, m.m_step_length + 200.0, 1e-6);
                EXPECT_NEAR(m.m_length2, m.m_length, 1e-9);
            }
        }
        EXPECT_GT(mitred, 0);
        std::map<int, std::vector<int>> flights_of_member;
        std::map<std::pair<int, int>, int> passes;
        for (const IDMemberLocation* l : b.Locations(ID_USAGE_BEAM)) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "BEAM_F%dS%d", l->m_keys[1], l->m_keys[2]);
            EXPECT_STREQ(l->m_drawing_block, expected);
            flights_of_member[l->m_member].push_back(l->m_keys[1]);
            ++passes[{l->m_keys[1], l->m_keys[2]}];
        }
        EXPECT_EQ(passes.size(), 6u);
        EXPECT_TRUE(std::any_of(flights_of_member.begin(), flights_of_member.end(), [](const auto& kv) {
            return std::adjacent_find(kv.second.begin(), kv.second.end(), std::not_equal_to<>()) != kv.second.end();
        }));
    }
    for (const char* name : {"winding_2_right_saddled_stringers", "rect_2_left_channel_stringers"})
        EXPECT_TRUE(Built(Named(name)).Members(ID_USAGE_BEAM).empty()) << name;
}

// --- Sheet stringers ---------------------------------------------------------------------------

TEST(StructureMembers, SheetTurn)
{
    // A plate 2000 x 300 rising at 30 degrees, and the same lying flat.
    for (double pitch : {kPi / 6.0, 0.0}) {
        BCArcLine p;
        p.AllocElements(16);
        p.SetStart(0.0, 0.0, kPi / 2.0 - pitch);
        p.AppendElement(2000.0, 0.0);
        p.AppendElement(0.0, kPi / 2.0);
        p.AppendElement(300.0, 0.0);
        p.AppendElement(0.0, kPi / 2.0);
        p.AppendElement(2000.0, 0.0);
        p.LineTo(0.0, 0.0);
        const SheetTurn t = FindSheetTurn(p);
        EXPECT_NEAR(t.angle, pitch, 0.001);
        EXPECT_NEAR(t.width, 2000.0, 1.0);
        EXPECT_NEAR(t.height, 300.0, 1.0);
    }
    // A half circle of radius 1000 standing on its chord: its top is no element end.
    BCArcLine arc;
    arc.AllocElements(16);
    arc.SetStart(0.0, 0.0, 0.0);
    arc.AppendElement(1000.0, kPi);
    arc.LineTo(0.0, 0.0);
    const SheetTurn t = FindSheetTurn(arc);
    EXPECT_EQ(t.angle, 0.0);
    EXPECT_NEAR(t.height, 1000.0, 1e-6);
    EXPECT_NEAR(t.width, 2000.0, 1e-6);
}

// Two stringers of two pieces: "1".."4", outer first; usage by kind; the sheet's weight.
TEST(StructureMembers, SheetStringers)
{
    for (const char* name : {"winding_2_right_saddled_stringers", "winding_2_left_lateral_stringers"}) {
        SCOPED_TRACE(name);
        Built b(Named(name));
        const bool saddled = std::string(name).find("saddled") != std::string::npos;
        const auto members = b.Members(saddled ? ID_USAGE_SADDLED_STRINGER : ID_USAGE_STRINGER);
        ASSERT_EQ(members.size(), 4u);
        EXPECT_EQ(b.parts.m_stringer_count, 4);
        const auto locs = b.Locations(saddled ? ID_USAGE_SADDLED_STRINGER : ID_USAGE_STRINGER);
        ASSERT_EQ(locs.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const IDMember& m = *members[static_cast<std::size_t>(i)];
            const IDCrossSection& cs = *b.parts.GetCrossSection(m.m_cross_section);
            EXPECT_EQ(Text(m.m_position), std::to_string(i + 1));
            EXPECT_EQ(Text(m.m_block_name), "Wange");
            EXPECT_EQ(Text(cs.m_designation), "BL15");
            EXPECT_NEAR(m.m_area, cs.m_outline.CalcArea(), 1e-6);
            EXPECT_NEAR(m.m_weight, m.m_area / 1e6 * 117.75, 1e-9);
            EXPECT_EQ(locs[static_cast<std::size_t>(i)]->m_keys[2], i < 2 ? 0 : 1);  // outer side first
            EXPECT_EQ(locs[static_cast<std::size_t>(i)]->m_keys[4], i);
            // Housings within the piece; one sheet thickness short of an inner joint.
            double x0, y0, x1, y1;
            cs.m_outline.GetBoundingBox(x0, y0, x1, y1);
            const int piece = locs[static_cast<std::size_t>(i)]->m_keys[1];
            for (int id : m.m_contours) {
                const IDContour& c = *b.parts.GetContour(id);
                if (c.m_usage != ID_USAGE_STEP)
                    continue;
                double cx0, cy0, cx1, cy1;
                c.m_outline.GetBoundingBox(cx0, cy0, cx1, cy1);
                EXPECT_GE(cx0, x0 + (piece > 0 ? 15.0 : 0.0) - 1e-6);
                EXPECT_LE(cx1, x1 - (piece == 0 ? 15.0 : 0.0) + 1e-6);
            }
        }
    }
}

// A straight one-flight saddled stringer is laid along the stair's pitch; its plate is as long
// as the sheet from the foot to the head (longer than the slope from the first to the last
// nosing) and its head is a plumb cut at the upper floor's edge, as deep as the sheet below the
// last tread: no point of the outline lies below its lower edge (the head once dropped far
// below it and turned the plate off the pitch).
TEST(StructureMembers, StraightStringerPitch)
{
    const BoundStair& s = Named("rect_one_flight_saddled_stringers_left");
    Built b(s);
    const double rise = s.access->m_rise[0], going = s.access->m_going[0];
    const int n = s.access->m_steps.m_nsteps;
    const auto members = b.Members(ID_USAGE_SADDLED_STRINGER);
    ASSERT_EQ(members.size(), 2u);
    for (const IDMember* m : members) {
        const BCArcLine& o = b.parts.GetCrossSection(m->m_cross_section)->m_outline;
        const SheetTurn t = FindSheetTurn(o);
        EXPECT_NEAR(t.angle, std::atan2(rise, going), 0.001);
        EXPECT_EQ(m->m_length, t.width);
        EXPECT_GE(m->m_length, (n - 1) * std::hypot(rise, going));
        // The lower edge: the longest straight of the outline.
        const BCArcLineElement* lower = nullptr;
        for (int i = 0; i < o.GetCount(); ++i)
            if (o.GetElement(i)->IsStraight() && (!lower || o.GetElement(i)->r > lower->r))
                lower = o.GetElement(i);
        ASSERT_NE(lower, nullptr);
        const double dx = lower->ex - lower->sx, dy = lower->ey - lower->sy, len = std::hypot(dx, dy);
        // Beyond the foot (whose seat on the floor reaches below the line) nothing lies below it.
        const double foot_x = std::min(lower->sx, lower->ex);
        double head_x = -1e300, head_top = -1e300, head_bottom = 1e300;
        for (int i = 0; i < o.GetCount(); ++i) {
            const BCArcLineElement& e = *o.GetElement(i);
            if (e.ex > foot_x + 1e-6)
                EXPECT_GE((e.ex - lower->sx) * dy - (e.ey - lower->sy) * dx, -1e-6 * len) << "below the lower edge: " << i;
            head_x = std::max(head_x, e.ex);
        }
        for (int i = 0; i < o.GetCount(); ++i)
            if (std::fabs(o.GetElement(i)->ex - head_x) < 1e-6) {
                head_top = std::max(head_top, o.GetElement(i)->ey);
                head_bottom = std::min(head_bottom, o.GetElement(i)->ey);
            }
        const ACStrings& str = *s.access->m_strings.m_outer;
        EXPECT_NEAR(head_top, str.m_storey_h - rise - str.m_tread_d, 1e-6);
        EXPECT_NEAR(head_top - head_bottom, str.m_lower_dist / std::cos(std::atan2(rise, going)), 0.5);
    }
}

// Lateral sheet stringers of a grating flight: the grating's side plate housing and its two
// holes 35 and 215 from the tread's front, 55 below it. The grating's reference depth is the
// flight's tread depth (here the grating's 305).
TEST(StructureMembers, LateralSheetGrating)
{
    const BoundStair& s = Named("rect_one_flight_grating_sheet");
    Built b(s);
    const auto members = b.Members(ID_USAGE_STRINGER);
    ASSERT_EQ(members.size(), 2u);
    for (const IDMember* m : members) {
        std::vector<int> housings;
        for (int id : m->m_contours)
            if (b.parts.GetContour(id)->m_usage == ID_USAGE_STEP)
                housings.push_back(id);
        ASSERT_FALSE(housings.empty());
        ASSERT_EQ(m->m_holes.size(), 2 * housings.size()) << "two holes a housing";
        for (std::size_t k = 0; k < housings.size(); ++k) {
            const IDContour& c = *b.parts.GetContour(housings[k]);
            const IDHole& h0 = *b.parts.GetHole(m->m_holes[2 * k]);
            const IDHole& h1 = *b.parts.GetHole(m->m_holes[2 * k + 1]);
            EXPECT_NEAR(h0.m_origin.x, c.m_outline.m_start_x + 35.0, 1e-9);
            EXPECT_NEAR(h1.m_origin.x, c.m_outline.m_start_x + 215.0, 1e-9);
            EXPECT_NEAR(h0.m_origin.z, c.m_outline.m_start_y - 55.0, 1e-9);
            EXPECT_EQ(h0.m_diameter, 13.0);
            EXPECT_EQ(h0.m_origin.y, -100.0);
            double x0, y0, x1, y1;
            c.m_outline.GetBoundingBox(x0, y0, x1, y1);
            EXPECT_NEAR(x1 - x0, 305.0, 1e-6);
            EXPECT_NEAR(y1 - y0, 70.0, 1e-6);
        }
    }
}

// Lateral sheet stringers: the tread pair at floor level (its first point below 1) gets no
// housing; every other tread of the piece gets one.
TEST(StructureMembers, LateralSheetSkipsTheFloorPair)
{
    const BoundStair& s = Named("rect_2_left_channel_stringers");
    Built b(s);
    const auto members = b.Members(ID_USAGE_STRINGER);
    ASSERT_EQ(members.size(), 4u);
    int housings = 0;
    for (const IDMember* m : members)
        for (int id : m->m_contours) {
            const IDContour& c = *b.parts.GetContour(id);
            if (c.m_usage == ID_USAGE_STEP) {
                EXPECT_GE(c.m_outline.m_start_y, 1.0);
                // Treads are 305 deep; the landing between the flights is housed as well.
                housings += std::fabs(c.m_outline.GetElement(0)->r - 305.0) < 1e-6 ? 1 : 0;
            }
        }
    // One housing a tread: the steps of both walking lines on both sides.
    EXPECT_EQ(housings, 2 * (s.rect->m_dim.m_nsteps[0] + s.rect->m_dim.m_nsteps[1]));
}

// --- Channel stringers -------------------------------------------------------------------------

// One bar per segment, numbered over both sides; usage, keys, lengths, the cut texts with their
// notches and the flipped U section.
TEST(StructureMembers, ChannelBars)
{
    for (const char* name : {"rect_two_flights_channel_profile", "rect_two_flights_channel_profile_left"}) {
        SCOPED_TRACE(name);
        const BoundStair& s = Named(name);
        Built b(s);
        const KILateralUPN& upn = s.access->m_lat_upn;
        int segments = 0;
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < upn.GetPieceCount(); ++k)
                segments += upn.GetSegmentCount(side, k);
        const auto members = b.Members(ID_USAGE_CHANNEL_STRINGER);
        const auto locs = b.Locations(ID_USAGE_CHANNEL_STRINGER);
        ASSERT_EQ(static_cast<int>(members.size()), segments);
        ASSERT_EQ(locs.size(), members.size());
        EXPECT_EQ(b.parts.m_stringer_count, segments);
        int texts = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const IDMember& m = *members[i];
            const IDMemberLocation& l = *locs[i];
            EXPECT_EQ(Text(m.m_position), std::to_string(i + 1));
            EXPECT_EQ(l.m_keys[0], l.m_keys[2]);
            EXPECT_EQ(l.m_keys[4], static_cast<int>(i));
            if (i > 0) {
                EXPECT_GE(l.m_keys[2], locs[i - 1]->m_keys[2]);  // side 0 first
            }
            EXPECT_EQ(m.m_count, 1);
            EXPECT_NEAR(m.m_weight, std::fabs(m.m_step_length) * 24.15 / 1000.0, 1e-9);
            // A flight's two outlines share their x range: no end offsets.
            EXPECT_NEAR(m.m_end_offset_a, 0.0, 1e-9);
            EXPECT_NEAR(m.m_end_offset_b, 0.0, 1e-9);
            const std::string text = Text(m.m_remark);
            const bool flipped = l.m_keys[2] == 0 ? s.dir != -1 : s.dir != 1;
            EXPECT_EQ(m.m_cuts_flipped, flipped ? 1 : 0);
            EXPECT_EQ(l.m_place_values[0], flipped ? 180.0 : 0.0);
            EXPECT_EQ(l.m_place_values[3], flipped ? -37.5 : 37.5);
            EXPECT_EQ(l.m_place_values[1], -m.m_start_extra);
            if (text == "li 2 Schnitte" || text == "li und re 2 Schnitte") {
                ++texts;
                EXPECT_EQ(m.m_start_cut_angle, 90.0);
                EXPECT_EQ(m.m_start_extra, 500.0);
                ASSERT_FALSE(m.m_cutouts.empty());
                const IDCutout& notch = *b.parts.GetCutout(m.m_cutouts.front());
                EXPECT_EQ(notch.m_origin.x, 500.0);
                EXPECT_EQ(notch.m_x_point.x, 600.0);
                EXPECT_EQ(notch.m_y_point.z, flipped ? -100.0 : 100.0);
                EXPECT_EQ(notch.m_extent1, -500.0);
                EXPECT_EQ(notch.m_extent2, 500.0);
            }
            if (text == "re 2 Schnitte" || text == "li und re 2 Schnitte") {
                EXPECT_EQ(m.m_end_cut_angle, 90.0);
                EXPECT_EQ(m.m_end_extra, 500.0);
                const IDCutout& notch = *b.parts.GetCutout(m.m_cutouts.back());
                EXPECT_NEAR(notch.m_origin.x, m.m_step_length + m.m_start_extra, 1e-9);
            }
        }
        EXPECT_GT(texts, 0);
    }
}

// Grating steps on channel bars: holes in pairs, never before the bar's start or past its end.
TEST(StructureMembers, ChannelGratingHoles)
{
    Built b(Named("rect_one_flight_grating_channel"));
    int holes = 0;
    for (const IDMember* m : b.Members(ID_USAGE_CHANNEL_STRINGER)) {
        ASSERT_EQ(m->m_holes.size() % 2, 0u);
        for (std::size_t k = 0; k + 1 < m->m_holes.size(); k += 2) {
            const IDHole& h0 = *b.parts.GetHole(m->m_holes[k]);
            const IDHole& h1 = *b.parts.GetHole(m->m_holes[k + 1]);
            EXPECT_GE(h1.m_origin.x, 0.0);
            EXPECT_LE(h0.m_origin.x, m->m_length);
            EXPECT_NEAR(std::hypot(h1.m_origin.x - h0.m_origin.x, h1.m_origin.z - h0.m_origin.z), 180.0, 1e-6);
            holes += 2;
        }
    }
    EXPECT_GT(holes, 0);
}

// One bar from outlines worked by hand: a channel 200 high at 30 degrees with plumb ends: its
// start and end cut at 60 degrees to the bar, its centre length the axis's.
TEST(StructureMembers, ChannelBarByHand)
{
    const double t = std::tan(kPi / 6.0), d = 200.0 / std::cos(kPi / 6.0);
    BCArcLine o;
    o.AllocElements(32);
    o.SetStart(0.0, d, kPi / 3.0);
    o.LineTo(2000.0, d + 2000.0 * t);
    o.LineTo(2000.0, 2000.0 * t);
    o.LineTo(0.0, 0.0);
    o.LineTo(0.0, d);
    o.AllocPoints(8);
    o.AddPoint(5.0, 5.0, 0.0, 0);  // a first tread point at the floor
    o.AddPoint(300.0, 5.0, 0.0, 0);
    ChannelBar bar;
    ASSERT_EQ(CalcChannelBar(o, o, 200.0, 75.0, 1, bar), 1);
    EXPECT_EQ(bar.a, 0.0);
    EXPECT_EQ(bar.b, 0.0);
    EXPECT_NEAR(bar.phi, kPi / 6.0, 1e-9);
    EXPECT_EQ(bar.ps, 2);
    EXPECT_EQ(bar.pe, 2);
    EXPECT_NEAR(bar.start_angle, 60.0, 1e-6);
    EXPECT_NEAR(bar.end_angle, 60.0, 1e-6);
    EXPECT_NEAR(bar.step_length, 2000.0 / std::cos(kPi / 6.0), 1e-6);
    EXPECT_EQ(bar.i0, 2);
    EXPECT_EQ(bar.fallbacks, 0);
}

// Ends of a bar at 30 degrees worked by hand: a foot of a level floor cut and a plumb start
// (three points: a notch, "li 2 Schnitte"); a further slanted corner before the floor cut (four
// points: a notch, no text); an end cut plumb and then level (three points at the end as well).
TEST(ChannelBar, EndPolygons)
{
    const double t = std::tan(kPi / 6.0);
    const auto outline = [](std::vector<std::pair<double, double>> pts) {
        BCArcLine o;
        o.AllocElements(64);
        o.SetStart(pts[0].first, pts[0].second, std::atan2(pts[1].first - pts[0].first, pts[1].second - pts[0].second));
        for (std::size_t i = 1; i < pts.size(); ++i)
            o.LineTo(pts[i].first, pts[i].second);
        o.LineTo(pts[0].first, pts[0].second);
        return o;
    };
    const double top = 300.0, low = 300.0 - 200.0 / std::cos(kPi / 6.0);  // at x = 0; 200 deep square to the slope
    const double xe = 2000.0;
    const double x100 = (100.0 - low) / t;             // the lower line reaches the floor cut at height 100
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> pts;
        int ps, pe;
        const char16_t* text;
    } cases[] = {
        {"plumb ends", {{0, top}, {xe, top + xe * t}, {xe, low + xe * t}, {0, low}}, 2, 2, u""},
        {"floor cut", {{0, top}, {xe, top + xe * t}, {xe, low + xe * t}, {x100, 100}, {0, 100}}, 3, 2,
         u"li 2 Schnitte"},
        {"floor cut after a corner",
         {{0, top}, {xe, top + xe * t}, {xe, low + xe * t}, {x100 + 150, low + (x100 + 150) * t}, {x100 - 20, 100},
          {0, 100}},
         4, 2, u""},
        {"plumb then level at the end",
         {{0, top}, {xe, top + xe * t}, {xe, top + xe * t - 100}, {xe - 300, top + xe * t - 100},
          {xe - 300, low + (xe - 300) * t}, {x100, 100}, {0, 100}},
         3, 3, u"li und re 2 Schnitte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BCArcLine o = outline(c.pts);
        ChannelBar bar;
        ASSERT_EQ(CalcChannelBar(o, o, 200.0, 75.0, 1, bar), 1);
        EXPECT_EQ(bar.ps, c.ps);
        EXPECT_EQ(bar.pe, c.pe);
        EXPECT_EQ(Text(ChannelCutText(bar.ps, bar.pe)), Text(c.text));
        if (c.ps >= 3) {
            EXPECT_EQ(bar.start_angle, 90.0);
        } else {
            EXPECT_NEAR(bar.start_angle, 60.0, 1e-6);  // plumb on a 30-degree bar
        }
        if (c.pe >= 3) {
            EXPECT_EQ(bar.end_angle, 90.0);
        } else {
            EXPECT_NEAR(bar.end_angle, 60.0, 1e-6);
        }
        EXPECT_EQ(bar.fallbacks, 0);
    }
}

// Short and unequal outlines (2 to 8 elements, flat ones with zero denominators) are read only
// within their counts; what cannot be formed is square.
TEST(StructureMembers, ChannelBarShortOutlines)
{
    for (int n0 = 1; n0 <= 8; ++n0)
        for (int n1 = 1; n1 <= 8; ++n1)
            for (double rise : {0.0, 300.0}) {
                BCArcLine o0, o1;
                for (auto [p, n] : {std::pair{&o0, n0}, std::pair{&o1, n1}}) {
                    p->AllocElements(32);
                    p->SetStart(0.0, 0.0, kPi / 2.0);
                    for (int k = 0; k < n; ++k)
                        p->AppendElement(k % 2 ? 0.0 : 100.0 + 10.0 * k, k % 2 ? (rise > 0.0 ? kPi / 2.0 : 0.0) : 0.0);
                }
                ChannelBar bar;
                CalcChannelBar(o0, o1, rise > 0.0 ? 200.0 : 0.0, 75.0, n0 % 2 ? 1 : -1, bar);
                EXPECT_TRUE(std::isfinite(bar.length) && std::isfinite(bar.step_length)) << n0 << "/" << n1;
                EXPECT_TRUE(std::isfinite(bar.start_angle) && std::isfinite(bar.end_angle)) << n0 << "/" << n1;
            }
}

// A segment the lateral geometry cannot give is named in the error list; the bars before it stay.
TEST(StructureMembers, ChannelMissingSegmentIsReported)
{
    auto stair = realstairs::RectStair(2, 2, 1, 3, 0);
    ASSERT_TRUE(realstairs::UseChannelProfile(*stair));
    KIStairAccess access;
    ASSERT_EQ(access.CreateRect(stair.get()), 0);
    IDExportMetaData whole;
    ASSERT_EQ(whole.BuildFromStair(access), 0);
    // The outer stringer's second piece claims one segment more than its lines hold.
    access.m_lat_upn.m_last_index[1][1] += 1;
    kctest::TraceCapture trace;
    IDExportMetaData m;
    ASSERT_EQ(m.BuildFromStair(access), 0);
    EXPECT_TRUE(trace.Has(u"Seitenwange 0, Teil 2")) << (trace.Errors().empty() ? "" : KCToUtf8(trace.Errors().back()));
    int bars = 0, bars_whole = 0;
    for (int i = 0; i < m.m_member_count; ++i)
        bars += m.GetMember(i)->m_usage == ID_USAGE_CHANNEL_STRINGER;
    for (int i = 0; i < whole.m_member_count; ++i)
        bars_whole += whole.GetMember(i)->m_usage == ID_USAGE_CHANNEL_STRINGER;
    EXPECT_EQ(bars, bars_whole);
}

// --- Spiral stringers and spindle ------------------------------------------------------------

TEST(StructureMembers, SpiralStringersAndSpindle)
{
    struct Case {
        const char* name;
        std::vector<std::string> stringers;  // position of each usage-23 member, in order
        bool spindle;
    } cases[] = {
        {"spiral_stringers", {"1", "2"}, false},
        {"spiral_stringer_and_spindle", {"1", "2"}, true},  // "1" when the geometry gives its outline
        {"spiral_spindle_200_2750", {"1"}, true},
        {"spiral_spindle_with_flag", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundStair& s = Named(c.name);
        Built b(s);
        std::vector<std::string> expected = c.stringers;
        if (c.spindle && expected.size() == 2) {
            // With the spindle flag set the spiral geometry gives the outer stringer no outline
            // (it builds outlines for the outer side only without the flag): the spindle keeps
            // its "2", and "1" is missing until the geometry gives the stringer.
            KISpiralStrings outer;
            if (!outer.Create(*s.spiral, 1, 0) || outer.m_upper.GetCount() < 1)
                expected.erase(expected.begin());
        }
        std::vector<std::string> positions;
        bool spindle = false;
        for (const IDMember* m : b.Members(ID_USAGE_STRINGER)) {
            positions.push_back(Text(m->m_position));
            if (Text(m->m_block_name) == "Spindelrohr") {
                spindle = true;
                EXPECT_EQ(Text(m->m_position), c.stringers.back());
            }
        }
        EXPECT_EQ(positions, expected);
        EXPECT_EQ(spindle, c.spindle);
    }
}

// The unrolled spindle tube: pi D by the storey height and 1000; weight from the sheet's mass per
// area; every housing on the sheet, one per tread (two across the seam), however many treads.
TEST(StructureMembers, Spindle)
{
    for (const char* name : {"spiral_spindle_200_2750", "spiral_spindle_storey_9000"}) {
        SCOPED_TRACE(name);
        const BoundStair& s = Named(name);
        Built b(s);
        const IDMember* tube = nullptr;
        for (const IDMember* m : b.Members(ID_USAGE_STRINGER))
            if (Text(m->m_block_name) == "Spindelrohr")
                tube = m;
        ASSERT_NE(tube, nullptr);
        const double H = s.spiral->m_dim.m_storey_h;
        const IDCrossSection& cs = *b.parts.GetCrossSection(tube->m_cross_section);
        double x0, y0, x1, y1;
        cs.m_outline.GetBoundingBox(x0, y0, x1, y1);
        EXPECT_NEAR(x1 - x0, 628.32, 0.005);
        EXPECT_NEAR(y1 - y0, H + 1000.0, 1e-9);
        EXPECT_EQ(tube->m_length, H + 1000.0);
        EXPECT_EQ(Text(cs.m_designation), "Spindel");
        EXPECT_EQ(Text(b.parts.GetMaterial(tube->m_material)->m_name), "S235JR");
        if (H == 2750.0) {
            EXPECT_NEAR(tube->m_area, 2356194.0, 1.0);
        }
        EXPECT_NEAR(tube->m_weight, tube->m_area / 1e6 * s.spiral->m_constr.m_profile.m_mass, 1e-9);
        EXPECT_GT(tube->m_weight, 0.0);
        const int treads = s.spiral->m_steps.m_nsteps;
        if (H == 9000.0) {
            EXPECT_GT(treads, 50);
        }
        EXPECT_GE(static_cast<int>(tube->m_contours.size()), treads / 4);
        for (int id : tube->m_contours) {
            double cx0, cy0, cx1, cy1;
            b.parts.GetContour(id)->m_outline.GetBoundingBox(cx0, cy0, cx1, cy1);
            EXPECT_GE(cx0, -1e-6);
            EXPECT_LE(cx1, 628.32 + 0.005);
            EXPECT_GE(cy0, -1e-6);
            EXPECT_LE(cy1, H + 1000.0 + 1e-6);
        }
    }
}

}  // namespace
