#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "foundation/core/KCText.h"
#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDRailWalk.h"
#include "tests/parts/PartsCheck.h"
#include "tests/parts/PartsDump.h"
#include "tests/parts/PartsFixture.h"

using namespace partstest;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRO48Mass = 3.56;  // RO48.3X3.2, the default handrail: kg/m
constexpr double kRO48Half = 48.3 / 2.0;

std::string Utf8(const char16_t* s) { return KCToUtf8(std::u16string(s, KCTextLength(s, 255))); }

double Deg(double rad) { return rad * 180.0 / kPi; }

double Plan(const KIBanPoint& a, const KIBanPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double Slope(const KIBanPoint& a, const KIBanPoint& b) { return std::atan2(b.z - a.z, Plan(a, b)); }

// Stairs of their own for the tests that change the railing (the shared real stairs stay as
// they are), bound after the change.
std::unique_ptr<BoundStair> Own(int kind, int nflights, const std::function<void(ACBanister&)>& edit = {})
{
    auto b = std::make_unique<BoundStair>();
    b->kind = kind;
    if (kind == 1000)
        b->stair = realstairs::Stair(nflights, 1, 0, 1);
    else
        b->rect = realstairs::RectStair(nflights, nflights, 1, 0, 1);
    if (edit) {
        ACBanister& ban = kind == 1000 ? b->stair->m_banister : b->rect->m_banister;
        edit(ban);
    }
    EXPECT_EQ(b->Bind(), 1);
    return b;
}

std::unique_ptr<BoundStair> OwnSpiral(const std::function<void(ACSpiralBanister&)>& edit = {})
{
    auto b = std::make_unique<BoundStair>();
    b->kind = 3000;
    b->spiral = realstairs::SpiralStair(1, 4, 1);
    realstairs::SwitchOnSpiralInnerRailing(*b->spiral);
    if (edit) {
        edit(b->spiral->m_banister);
        EXPECT_EQ(b->spiral->m_banister.Recalc(1), 0);
    }
    EXPECT_EQ(b->Bind(), 1);
    return b;
}

// Two control points at the ends of every side part: a straight handrail on each flight (the
// default railing has more where the winders change its pitch).
void StraightControls(ACBanister& ban)
{
    for (ACBanisterSidePart& sp : ban.m_side_parts)
        sp.ResetControlPoints(0);
}

// Joints of radius r between all flights of both sides.
void ArcJoints(ACBanister& ban, double r)
{
    for (ACBanisterSidePart& sp : ban.m_side_parts) {
        if (sp.m_flight < ban.m_nflights - 1)
            sp.m_r1 = r;
        if (sp.m_flight > 0)
            sp.m_r0 = r;
    }
    EXPECT_EQ(ban.Recalc(-1, -1), 0);
}

// One of the shared real stairs by name; null when there is none.
const BoundStair* RealStair(const std::string& name)
{
    for (const auto& s : AllBoundStairs())
        if (s->name == name)
            return s.get();
    return nullptr;
}

// The handrail path of side pass s (0 outer) starting at flight f, as the geometry gives it.
std::vector<KIBanPoint> HandrailPath(const BoundStair& st, int s, int f = 0)
{
    KIBanister b;
    EXPECT_EQ(st.access->InitBanister(&b, s), 1);
    const int n = b.CalcHandrailPath(f);
    return std::vector<KIBanPoint>(b.m_points.get(), b.m_points.get() + std::max(n, 0));
}

const IDMember* MemberAt(const IDExportMetaData& m, const std::string& position, int usage = ID_USAGE_HANDRAIL)
{
    for (int i = 0; i < m.m_members.GetCount(); ++i) {
        const IDMember& r = *m.GetMember(i);
        if (r.m_usage == usage && Utf8(r.m_position) == position)
            return &r;
    }
    return nullptr;
}

// The locations of a member.
std::vector<const IDMemberLocation*> LocationsOf(const IDExportMetaData& m, int member)
{
    std::vector<const IDMemberLocation*> out;
    for (int i = 0; i < m.m_locations.GetCount(); ++i)
        if (m.GetLocation(i)->m_member == member)
            out.push_back(m.GetLocation(i));
    return out;
}

int CountLocations(const IDExportMetaData& m, int usage, int side)
{
    int n = 0;
    for (int i = 0; i < m.m_locations.GetCount(); ++i)
        n += m.GetLocation(i)->m_usage == usage && m.GetLocation(i)->m_keys[2] == side;
    return n;
}

// Records of the rail and railing builders; the structure builders' usages start at the step.
bool IsRailUsage(int usage) { return usage < ID_USAGE_STEP; }

void ExpectPoint(const BC3DPoint& p, double x, double y, double z, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 1e-6) << what;
    EXPECT_NEAR(p.y, y, 1e-6) << what;
    EXPECT_NEAR(p.z, z, 1e-6) << what;
}

// No two different members of one rail element share a position text, and the model is sound.
void ExpectSoundRails(const IDExportMetaData& m, const std::string& name)
{
    const auto problems = CheckConsistency(m);
    EXPECT_TRUE(problems.empty()) << name << ": " << problems.front();
    std::map<std::string, int> seen;
    for (int i = 0; i < m.m_members.GetCount(); ++i) {
        const IDMember& r = *m.GetMember(i);
        if (r.m_usage != 1 && r.m_usage != 3 && r.m_usage != 4 && r.m_usage != 6 && r.m_usage != 8)
            continue;
        const auto [it, fresh] = seen.emplace(Utf8(r.m_position), i);
        EXPECT_TRUE(fresh) << name << ": members " << it->second << " and " << i << " both read " << it->first;
    }
}

// --- Group numbers ------------------------------------------------------------------------

struct GroupCase {
    std::string name;
    std::function<std::unique_ptr<BoundStair>()> make;
    std::vector<int> groups;
};

TEST(RailMembers, GroupNumbers)
{
    const std::vector<GroupCase> cases = {
        {"outer 1 and 2, inner 1", [] { return Own(1000, 2, [](ACBanister& b) { b.Recalc(1, 3); }); },
         {0, 1, -1, 2, -1, -1}},
        {"both sides, three flights", [] { return Own(1000, 3); }, {0, 1, 2, 3, 4, 5}},
        {"spiral, both sides", [] { return OwnSpiral(); }, {0, -1, -1, 1, -1, -1}},
        {"spiral, inner side only", [] { return OwnSpiral([](ACSpiralBanister& b) { b.m_sides[1].m_valid_mask = 0; }); },
         {-1, -1, -1, 0, -1, -1}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto st = c.make();
        IDExportMetaData m;
        ASSERT_EQ(st->Build(m), 0);
        EXPECT_EQ(std::vector<int>(m.m_railing_groups, m.m_railing_groups + 6), c.groups);
        ExpectSoundRails(m, c.name);
    }
}

// A second build after the inner side lost its railing numbers the outer side alone.
TEST(RailMembers, GroupsRewrittenByEveryBuild)
{
    const auto st = Own(1000, 2);
    IDExportMetaData m;
    ASSERT_EQ(st->Build(m), 0);
    EXPECT_EQ(std::vector<int>(m.m_railing_groups, m.m_railing_groups + 6), (std::vector<int>{0, 1, -1, 2, 3, -1}));
    st->stair->m_banister.Recalc(0, 3);
    ASSERT_EQ(st->Build(m), 0);
    EXPECT_EQ(std::vector<int>(m.m_railing_groups, m.m_railing_groups + 6), (std::vector<int>{0, 1, -1, -1, -1, -1}));
    EXPECT_EQ(CountLocations(m, ID_USAGE_HANDRAIL, 1), 0);
    ExpectSoundRails(m, "inner side removed");
}

// --- Handrail of stairs ---------------------------------------------------------------------

// One flight, outer side: one straight piece from path point 0 to 1, cut vertically at both free
// ends (cut angle 90 degrees less the slope; the tube reaches r / tan(cut) past each end).
TEST(RailMembers, StraightHandrail)
{
    const auto st = Own(1000, 1, [](ACBanister& b) {
        for (ACBanisterSidePart& sp : b.m_side_parts)
            sp.m_dhr_post = 30.0;
        b.Recalc(-1, -1);
        StraightControls(b);
    });
    const std::vector<KIBanPoint> path = HandrailPath(*st, 0);
    ASSERT_EQ(path.size(), 2u);
    const KIBanPoint& p0 = path[0];
    const KIBanPoint& p1 = path[1];
    IDExportMetaData m;
    ASSERT_EQ(st->Build(m), 0);

    const IDMember* r = MemberAt(m, "1.1.1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_count, 1);
    EXPECT_EQ(Utf8(r->m_remark), "");
    const double step = Distance(BC3DPoint(p0.x, p0.y, p0.z), BC3DPoint(p1.x, p1.y, p1.z));
    const double cut = 90.0 - Deg(Slope(p0, p1));
    EXPECT_NEAR(r->m_step_length, step, 1e-6);
    EXPECT_NEAR(r->m_start_cut_angle, cut, 1e-6);
    EXPECT_NEAR(r->m_end_cut_angle, cut, 1e-6);
    EXPECT_NEAR(r->m_length, step + 2.0 * kRO48Half / std::tan(cut * kPi / 180.0), 1e-6);
    EXPECT_NEAR(r->m_weight, kRO48Mass * step / 1000.0, 1e-9);
    EXPECT_EQ(r->m_start_joint.m_type, 0);
    EXPECT_EQ(r->m_end_joint.m_type, 0);

    const auto locs = LocationsOf(m, r->m_id);
    ASSERT_EQ(locs.size(), 1u);
    const IDMemberLocation& l = *locs[0];
    EXPECT_EQ(l.m_usage, ID_USAGE_HANDRAIL);
    EXPECT_EQ(std::vector<int>(l.m_keys, l.m_keys + 9), (std::vector<int>{0, 0, 0, 0, 0, -1, 0, 0, -1}));
    ExpectPoint(l.m_origin, p0.x, p0.y, p0.z, "origin");
    ExpectPoint(l.m_x_point, p1.x, p1.y, p1.z, "x point");
    ExpectPoint(l.m_y_point, p0.x, p0.y, p0.z + 100.0, "y point");
    EXPECT_NEAR(l.m_stations[0], p0.da, 1e-9);
    EXPECT_NEAR(l.m_stations[1], p1.da, 1e-9);
    EXPECT_EQ(l.m_stations[2], -30.0);

    // One cross section and one material for the handrail of both sides.
    int sections = 0;
    for (int i = 0; i < m.m_cross_sections.GetCount(); ++i)
        sections += Utf8(m.GetCrossSection(i)->m_designation) == "RO48.3X3.2";
    EXPECT_EQ(sections, 1);
    std::set<int> materials;
    for (int i = 0; i < m.m_members.GetCount(); ++i)
        if (IsRailUsage(m.GetMember(i)->m_usage))
            materials.insert(m.GetMember(i)->m_material);
    EXPECT_EQ(materials.size(), 1u);
    EXPECT_NE(MemberAt(m, "2.1.1"), nullptr);  // the inner side's
}

// Two flights of kind 2000 joined by arcs of radius 150 over 90 degrees. On the inner side the
// arc rises: the bend member carries its developed length, the inclinations of the flights
// before and after it (radians) and the rise; the group advances at the bend.
TEST(RailMembers, BendBetweenTwoFlights)
{
    const auto st = Own(2000, 2, [](ACBanister& b) { ArcJoints(b, 150.0); });
    const std::vector<KIBanPoint> p = HandrailPath(*st, 1);
    ASSERT_EQ(p.size(), 5u);
    ASSERT_EQ(p[2].type, KIBAN_PT_ARCTO);
    IDExportMetaData m;
    ASSERT_EQ(st->Build(m), 0);
    ExpectSoundRails(m, "arcs");
    // Outer flights are groups 0 and 1, inner flights 2 and 3.
    const IDMember* before = MemberAt(m, "3.1.1");
    const IDMember* bend = MemberAt(m, "4.1.1");
    const IDMember* after = MemberAt(m, "4.1.2");
    ASSERT_TRUE(before && bend && after);
    EXPECT_EQ(Utf8(bend->m_remark), "Bogen R150 / 90.0°");
    EXPECT_EQ(Utf8(after->m_remark), "");
    EXPECT_EQ(bend->m_start_cut_angle, 90.0);
    EXPECT_EQ(bend->m_end_cut_angle, 90.0);
    EXPECT_NEAR(bend->m_start_cut_turn, Slope(p[0], p[1]), 1e-9);
    EXPECT_NEAR(bend->m_end_cut_turn, Slope(p[2], p[3]), 1e-9);
    const double rise = p[2].z - p[1].z;
    const double developed = std::hypot(150.0 * kPi / 2.0, rise);
    EXPECT_NEAR(bend->m_length, developed, 1e-6);
    EXPECT_NEAR(bend->m_weight, kRO48Mass * developed / 1000.0, 1e-9);
    EXPECT_EQ(bend->m_bend_angle1, 90.0);
    EXPECT_EQ(bend->m_bend_radius1, 150.0);
    EXPECT_EQ(bend->m_bend_angle2 + bend->m_bend_radius2, 0.0);
    EXPECT_NEAR(bend->m_start_joint.m_size, rise, 1e-9);
    EXPECT_EQ(after->m_start_joint.m_size, 0.0);
    const auto at = LocationsOf(m, bend->m_id);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0]->m_stations[0], 0.0);
    EXPECT_EQ(at[0]->m_keys[3], 3);
    EXPECT_EQ(at[0]->m_keys[0], 2 + 1);  // running flight index: 2 flights x side 1 + flight 1
    EXPECT_EQ(LocationsOf(m, after->m_id)[0]->m_keys[3], 3);
    // The outer side's level arc: same text, its own group.
    const IDMember* outer = MemberAt(m, "2.1.1");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(Utf8(outer->m_remark), "Bogen R150 / 90.0°");
}

// Three flights of kind 2000 joined by arcs of radius 120: on the inner side the short middle
// flight lies between the two arcs (an arc-line-arc run); arc, short straight and arc are one
// member whose length is the sum of the three, its weight from that length.
TEST(RailMembers, TransitionOverAShortMiddleFlight)
{
    const auto st = Own(2000, 3, [](ACBanister& b) { ArcJoints(b, 120.0); });
    const std::vector<KIBanPoint> p = HandrailPath(*st, 1);
    ASSERT_EQ(p.size(), 7u);
    ASSERT_EQ(p[2].type, KIBAN_PT_ALNTO);
    ASSERT_EQ(p[4].type, KIBAN_PT_ARCTO);
    IDExportMetaData m;
    ASSERT_EQ(st->Build(m), 0);
    ExpectSoundRails(m, "transition");
    // Inner groups 3, 4, 5: the flight in 3, the transition in 4, the rest in 5.
    const IDMember* t = MemberAt(m, "5.1.1");
    ASSERT_NE(t, nullptr);
    const double straight = Distance(BC3DPoint(p[2].x, p[2].y, p[2].z), BC3DPoint(p[3].x, p[3].y, p[3].z));
    const double length = std::hypot(120.0 * std::fabs(p[2].a), p[2].z - p[1].z) + straight +
                          std::hypot(120.0 * std::fabs(p[4].a), p[4].z - p[3].z);
    EXPECT_NEAR(t->m_length, length, 1e-6);
    EXPECT_NEAR(t->m_length2, length, 1e-6);
    EXPECT_NEAR(t->m_weight, kRO48Mass * length / 1000.0, 1e-9);
    EXPECT_EQ(Utf8(t->m_remark), "");
    EXPECT_EQ(t->m_bend_angle1, 90.0);
    EXPECT_EQ(t->m_bend_angle2, 90.0);
    EXPECT_EQ(t->m_bend_radius1, 120.0);
    EXPECT_EQ(t->m_bend_radius2, 120.0);
    EXPECT_NEAR(t->m_start_joint.m_size, p[4].z - p[1].z, 1e-9);
    EXPECT_NEAR(t->m_start_cut_turn, Slope(p[0], p[1]), 1e-9);
    EXPECT_NEAR(t->m_end_cut_turn, Slope(p[4], p[5]), 1e-9);
    ASSERT_EQ(LocationsOf(m, t->m_id).size(), 1u);
    EXPECT_NE(MemberAt(m, "4.1.1"), nullptr);
    const IDMember* next = MemberAt(m, "6.1.1");
    ASSERT_NE(next, nullptr);
    // The level end at the top (under 50 mm) goes with the last flight's piece.
    const BC3DPoint p4(p[4].x, p[4].y, p[4].z), p5(p[5].x, p[5].y, p[5].z), p6(p[6].x, p[6].y, p[6].z);
    ASSERT_LT(Distance(p5, p6), 50.0);
    EXPECT_NEAR(next->m_step_length, Distance(p4, p5) + Distance(p5, p6), 1.0);
    EXPECT_NEAR(next->m_length, Distance(p4, p5) + Distance(p5, p6), 1.0);
    EXPECT_EQ(CountLocations(m, ID_USAGE_HANDRAIL, 1), 3);  // of six pieces, two folded, one joined
}

// Kind 2000 with landings, corners between the flights: each corner advances the group at the
// piece that ends in it, whose start station is its end station less its plan length.
TEST(RailMembers, CornersOfALandingStair)
{
    const BoundStair* st = RealStair("rect_3_right_channel_stringers");
    ASSERT_NE(st, nullptr);
    const std::vector<KIBanPoint> p = HandrailPath(*st, 0);
    IDExportMetaData m;
    ASSERT_EQ(st->Build(m), 0);
    int group = 0, corners = 0;
    for (std::size_t j = 0; j + 1 < p.size(); ++j) {
        SCOPED_TRACE(j);
        const bool corner = p[j + 1].type == KIBAN_PT_CORNERTO;
        group += corner;
        corners += corner;
        const IDMemberLocation* l = nullptr;
        for (int i = 0; i < m.m_locations.GetCount(); ++i)
            if (m.GetLocation(i)->m_usage == ID_USAGE_HANDRAIL && m.GetLocation(i)->m_keys[2] == 0 &&
                m.GetLocation(i)->m_keys[7] == static_cast<int>(j))
                l = m.GetLocation(i);
        if (!l && (j == 0 || j + 2 == p.size())) {  // a short end, joined to the piece it ends
            EXPECT_LT(Distance(BC3DPoint(p[j].x, p[j].y, p[j].z), BC3DPoint(p[j + 1].x, p[j + 1].y, p[j + 1].z)), 50.0);
            continue;
        }
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->m_keys[3], group);
        EXPECT_EQ(l->m_keys[0], group);  // running flight index of the outer side
        EXPECT_NEAR(l->m_stations[0], corner ? p[j + 1].da - Plan(p[j], p[j + 1]) : p[j].da, 1e-9);
    }
    EXPECT_EQ(corners, 2);
}

// Kind 2000 with the second flight starting one rise up: on the inner side the handrail climbs
// plumb at the corner. That piece is a member of its own (the tube must be cut for it); its
// frame's y lies horizontal, square to the piece and as the member's own axes lie, so the frame
// takes the member's upper end line back onto the end line of the geometry.
TEST(RailMembers, PlumbPieceAtACorner)
{
    const BoundStair* found = RealStair("rect_two_flights_step_mode");
    ASSERT_NE(found, nullptr);
    const BoundStair& st = *found;
    KIBanister b;
    ASSERT_EQ(st.access->InitBanister(&b, 1), 1);
    const int n = b.CalcHandrailPath(0);
    IDExportMetaData m;
    ASSERT_EQ(st.Build(m), 0);
    int plumb = 0;
    for (int j = 0, k = -1; j + 1 < n; ++j) {
        const KIBanPoint& p0 = b.m_points[j];
        const KIBanPoint& p1 = b.m_points[j + 1];
        if (p1.type == KIBAN_PT_MOVETO)
            continue;
        ++k;
        if (Plan(p0, p1) > 1e-6)
            continue;
        SCOPED_TRACE(j);
        ++plumb;
        const double rise = p1.z - p0.z;
        EXPECT_GT(rise, 140.0);  // one rise of the stair
        EXPECT_LT(rise, 210.0);
        const IDMemberLocation* l = nullptr;
        for (int i = 0; i < m.m_locations.GetCount(); ++i)
            if (m.GetLocation(i)->m_usage == ID_USAGE_HANDRAIL && m.GetLocation(i)->m_keys[2] == 1 &&
                m.GetLocation(i)->m_keys[7] == j)
                l = m.GetLocation(i);
        ASSERT_NE(l, nullptr);
        const IDMember& r = *m.GetMember(l->m_member);
        EXPECT_NEAR(r.m_step_length, rise, 1e-6);

        const BC3DPoint x = (l->m_x_point - l->m_origin) * (1.0 / rise);
        const BC3DPoint y = (l->m_y_point - l->m_origin) * 0.01;
        EXPECT_NEAR(y.z, 0.0, 1e-9);
        EXPECT_NEAR(std::hypot(y.x, y.y), 1.0, 1e-9);
        const BC3DPoint z = Cross(x, y);
        BC3DLinePair axes;
        const KIBanPoint *first = nullptr, *second = nullptr;
        ASSERT_GE(b.GetPieceCutLines(k, axes, first, second), 0);
        BC3DPoint end = axes.m_second.m_end - axes.m_second.m_start;
        if (axes.GetEndAngle() > kPi / 2.0)
            end = end * -1.0;
        const BC3DPoint local = r.m_axes.m_second.m_end - r.m_axes.m_second.m_start;
        const BC3DPoint back = x * local.x + y * local.y + z * local.z;
        ExpectPoint(back, end.x, end.y, end.z, "upper end line");
    }
    EXPECT_EQ(plumb, 1);
}

// A handrail laid turned by 90 degrees: sizes b by h, the reference point to the left of the
// piece, size choice 1, the cut turns a quarter on; lengths and cut angles as laid upright.
TEST(RailMembers, TurnedRectangularHandrail)
{
    const auto with = [](int rotated) {
        return Own(1000, 1, [rotated](ACBanister& b) {
            for (ProfileRecord& pr : b.m_prof_handrail) {
                pr.m_kind = 1;
                pr.m_h = 60.0;
                pr.m_b = 40.0;
                pr.m_rotated = rotated;
                IDSetText(pr.m_designation, u"RR 60x40x3");
            }
            b.Recalc(-1, -1);
        });
    };
    const auto upright = with(0);
    const auto turned = with(1);
    IDExportMetaData a, b;
    ASSERT_EQ(upright->Build(a), 0);
    ASSERT_EQ(turned->Build(b), 0);
    const IDMember* u = MemberAt(a, "1.1.1");
    const IDMember* t = MemberAt(b, "1.1.1");
    ASSERT_TRUE(u && t);
    EXPECT_EQ(u->m_size_choice, 0);
    EXPECT_EQ(t->m_size_choice, 1);
    EXPECT_NEAR(t->m_length, u->m_length, 1e-6);
    EXPECT_NEAR(t->m_start_cut_angle, u->m_start_cut_angle, 1e-6);
    EXPECT_NEAR(std::fmod(t->m_start_cut_turn - u->m_start_cut_turn + 360.0, 360.0), 90.0, 1e-6);
    EXPECT_EQ(b.GetCrossSection(t->m_cross_section)->m_size_a, 40.0);
    EXPECT_EQ(b.GetCrossSection(t->m_cross_section)->m_size_b, 60.0);
    EXPECT_EQ(a.GetCrossSection(u->m_cross_section)->m_size_a, 60.0);
    const IDMemberLocation& l = *LocationsOf(b, t->m_id)[0];
    const double w = std::atan2(l.m_x_point.x - l.m_origin.x, l.m_x_point.y - l.m_origin.y);
    ExpectPoint(l.m_y_point, l.m_origin.x - 100.0 * std::cos(w), l.m_origin.y + 100.0 * std::sin(w), l.m_origin.z,
                "y point");
}

// --- The walk on hand-made paths --------------------------------------------------------------

// Axis lines of a hand-made path: a plumb line of 20 mm at each end of a piece.
idrail::FacesQuery PlumbFaces(const std::vector<KIBanPoint>& t, std::vector<int> failing = {})
{
    return [&t, failing](int k, BC3DLinePair& axes) {
        int j = -1;
        for (int piece = -1; piece < k;)
            if (t[++j + 1].type != KIBAN_PT_MOVETO)
                ++piece;
        for (int f : failing)
            if (f == k)
                return -1;
        const KIBanPoint& a = t[j];
        const KIBanPoint& b = t[j + 1];
        axes.m_first = BC3DLine(BC3DPoint(a.x, a.y, a.z), BC3DPoint(a.x, a.y, a.z + 20.0));
        axes.m_second = BC3DLine(BC3DPoint(b.x, b.y, b.z), BC3DPoint(b.x, b.y, b.z + 20.0));
        return 0;
    };
}

struct HandPath {
    IDExportMetaData m;
    ProfileRecord profile{};
    idrail::RailCounters counters;
    idrail::RailWalk w;

    explicit HandPath(idrail::WalkKind kind)
    {
        EXPECT_EQ(m.Reset(), 0);
        profile.m_kind = 5;
        profile.m_h = profile.m_b = 40.0;
        profile.m_mass = 2.0;
        w.kind = kind;
        w.element = {kind == idrail::WalkKind::Handrail ? ID_USAGE_HANDRAIL : ID_USAGE_FILLING_BOOM,
                     kind == idrail::WalkKind::Handrail ? 1 : 5, &profile};
        EXPECT_TRUE(idrail::FindOrAddProfile(m, profile, false, w.element));
        w.group = 0;
    }
    int Walk(const std::vector<KIBanPoint>& t, std::vector<int> failing = {})
    {
        return idrail::WalkRailPath(m, t.data(), static_cast<int>(t.size()), w, counters, PlumbFaces(t, failing));
    }
    std::vector<std::string> Positions() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < m.m_locations.GetCount(); ++i)
            out.push_back(Utf8(m.GetMember(m.GetLocation(i)->m_member)->m_position));
        return out;
    }
};

KIBanPoint Pt(int type, double x, double y, double z, double a = 0.0, double r = 0.0)
{
    return KIBanPoint{type, 0, x, y, z, 0.0, a, r};
}

// Two equal pieces of a group share one member; a merged piece does not count as made, so the
// next distinct piece is number 2; the same pieces in the next group make members of their own.
TEST(RailWalk, EqualPiecesCountedPerGroup)
{
    HandPath h(idrail::WalkKind::Handrail);
    const std::vector<KIBanPoint> t = {Pt(KIBAN_PT_MOVETO, 0, 0, 0), Pt(KIBAN_PT_STRGHTTO, 1000, 0, 500),
                                       Pt(KIBAN_PT_STRGHTTO, 2000, 0, 1000), Pt(KIBAN_PT_STRGHTTO, 2500, 0, 1000)};
    ASSERT_EQ(h.Walk(t), 0);
    h.w.group = 1;
    ASSERT_EQ(h.Walk(t), 0);
    EXPECT_EQ(h.Positions(), (std::vector<std::string>{"1.1.1", "1.1.1", "1.1.2", "2.1.1", "2.1.1", "2.1.2"}));
    EXPECT_EQ(h.m.m_member_count, 4);
    EXPECT_EQ(h.m.GetMember(0)->m_count, 2);
    EXPECT_EQ(h.m.GetMember(2)->m_count, 2);
    EXPECT_TRUE(CheckConsistency(h.m).empty());

    // Two plumb pieces of one height in a group are one member; their frames' y lies
    // horizontal, back along the path (their end lines here are plumb as well).
    HandPath v(idrail::WalkKind::Handrail);
    const std::vector<KIBanPoint> rises = {Pt(KIBAN_PT_MOVETO, 0, 0, 0), Pt(KIBAN_PT_STRGHTTO, 0, 0, 172),
                                           Pt(KIBAN_PT_STRGHTTO, 1000, 0, 672), Pt(KIBAN_PT_STRGHTTO, 1000, 0, 844)};
    ASSERT_EQ(v.Walk(rises), 0);
    EXPECT_EQ(v.Positions(), (std::vector<std::string>{"1.1.1", "1.1.2", "1.1.1"}));
    EXPECT_EQ(v.m.GetMember(0)->m_count, 2);
    EXPECT_NEAR(v.m.GetMember(0)->m_step_length, 172.0, 1e-9);
    for (int i : {0, 2}) {
        const IDMemberLocation& l = *v.m.GetLocation(i);
        ExpectPoint(l.m_y_point, l.m_origin.x - 100.0, l.m_origin.y, l.m_origin.z, "y point");
    }
    ExpectPoint(v.m.GetLocation(1)->m_y_point, 0.0, 0.0, 272.0, "y point of the sloping piece");
    EXPECT_TRUE(CheckConsistency(v.m).empty());

    // A piece without faces is left out; the others are placed.
    HandPath f(idrail::WalkKind::Handrail);
    ASSERT_EQ(f.Walk(t, {0}), 0);
    EXPECT_EQ(f.Positions(), (std::vector<std::string>{"1.1.1", "1.1.2"}));
    EXPECT_EQ(f.m.GetLocation(0)->m_keys[7], 1);
}

// A transition is compared whole: walked twice in one group it is one member of two pieces with
// the length of all three of its pieces, and nothing is added to another member. A transition
// whose first or folded piece has no faces is left out whole; the groups still advance.
TEST(RailWalk, TransitionsCompletedBeforeTheyAreCompared)
{
    const std::vector<KIBanPoint> t = {
        Pt(KIBAN_PT_MOVETO, 0, 0, 0),           Pt(KIBAN_PT_STRGHTTO, 1000, 0, 0),
        Pt(KIBAN_PT_ALNTO, 1100, 100, 0, kPi / 2, 100), Pt(KIBAN_PT_STRGHTTO, 1100, 130, 0),
        Pt(KIBAN_PT_ARCTO, 1000, 230, 0, kPi / 2, 100), Pt(KIBAN_PT_STRGHTTO, 0, 230, 0)};
    const double length = 100.0 * kPi / 2.0 + 30.0 + 100.0 * kPi / 2.0;
    {
        HandPath h(idrail::WalkKind::Handrail);
        ASSERT_EQ(h.Walk(t), 0);
        h.w.group = 0;
        ASSERT_EQ(h.Walk(t), 0);
        EXPECT_EQ(h.Positions(), (std::vector<std::string>{"1.1.1", "2.1.1", "3.1.1", "1.1.1", "2.1.1", "3.1.1"}));
        const IDMember& tr = *h.m.GetMember(1);
        EXPECT_NEAR(tr.m_length, length, 1e-9);
        EXPECT_EQ(tr.m_count, 2);
        EXPECT_NEAR(h.m.GetMember(0)->m_length, 1000.0, 1e-9);
        EXPECT_NEAR(h.m.GetMember(2)->m_length, 1000.0, 1e-9);
    }
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        HandPath h(idrail::WalkKind::Handrail);
        ASSERT_EQ(h.Walk(t, {failing}), 0);
        EXPECT_EQ(h.Positions(), (std::vector<std::string>{"1.1.1", "3.1.1"}));
        EXPECT_TRUE(CheckConsistency(h.m).empty());
    }
}

// Boom paths: a jump places nothing; the piece after it reads the jump's angle (a corner, the
// group advances), and groups past the six side parts are counted too. Field walks never
// advance the group.
TEST(RailWalk, JumpsAndFieldGroups)
{
    const std::vector<KIBanPoint> t = {Pt(KIBAN_PT_MOVETO, 0, 0, 0), Pt(KIBAN_PT_STRGHTTO, 1000, 0, 500),
                                       Pt(KIBAN_PT_MOVETO, 1200, 0, 600, kPi / 2, -1),
                                       Pt(KIBAN_PT_STRGHTTO, 1200, 800, 1000)};
    HandPath path(idrail::WalkKind::BoomPath);
    ASSERT_EQ(path.Walk(t), 0);
    EXPECT_EQ(path.Positions(), (std::vector<std::string>{"1.5.1", "2.5.1"}));
    EXPECT_EQ(path.m.GetLocation(1)->m_keys[7], 1);  // the second piece of the path without the jump

    // Corners raise the group past the six side parts: counted all the same.
    std::vector<KIBanPoint> zigzag = {Pt(KIBAN_PT_MOVETO, 0, 0, 0)};
    for (int i = 1; i <= 9; ++i)
        zigzag.push_back(Pt(i == 1 ? KIBAN_PT_STRGHTTO : KIBAN_PT_CORNERTO, 500.0 * i, 300.0 * (i % 2), 0,
                            i == 1 ? 0.0 : 0.5, 0.0));
    HandPath many(idrail::WalkKind::BoomPath);
    ASSERT_EQ(many.Walk(zigzag), 0);
    ASSERT_EQ(many.Positions().size(), 9u);
    EXPECT_EQ(many.Positions().back(), "9.5.1");
    EXPECT_EQ(many.m.GetLocation(8)->m_keys[5], 0);

    HandPath field(idrail::WalkKind::Field);
    ASSERT_EQ(field.Walk(t), 0);
    EXPECT_EQ(field.Positions(), (std::vector<std::string>{"1.5.1", "1.5.2"}));
}

// --- Booms and foot brackets ---------------------------------------------------------------

struct BoomCase {
    std::string name;
    int fill;
    int nbooms;
    int fb;
    double fill_offset;
    // Members on the outer side: fill booms, upper, lower booms, foot brackets, each laid
    // continuously (one piece) or field by field (one piece a field between the posts).
    int fill_booms, upper, lower, foot;
    bool booms_by_field, foot_by_field;
    int joint;
};

// One flight with its posts: continuous members are one piece each, members laid field by field
// one piece a field.
TEST(RailMembers, BoomsByFillWord)
{
    const std::vector<BoomCase> cases = {
        {"default: bars along the handrail, continuous", 130, 2, 0, 0.0, 6, 0, 0, 0, false, false, 0},
        {"continuous, upper and lower boom", 128, 2, 0, -20.0, 0, 1, 1, 0, false, false, 2},
        {"continuous, lower boom only", 128, 1, 0, 20.0, 0, 0, 1, 0, false, false, 3},
        {"fill booms field by field", 2, 2, 0, 0.0, 6, 0, 0, 0, true, false, 0},
        {"upper and lower boom field by field", 0, 2, 0, 0.0, 0, 1, 1, 0, true, false, 0},
        // The foot bracket ends in a level piece of 14.7 mm at the top, which goes with the piece
        // it ends: one piece continuous, one a field laid field by field.
        {"continuous foot bracket", 130, 2, 2, 0.0, 6, 0, 0, 1, false, false, 0},
        {"foot bracket field by field", 130, 2, 1, 0.0, 6, 0, 0, 1, false, true, 0},
    };
    for (const BoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto st = Own(1000, 1, [&c](ACBanister& b) {
            for (int s : {0, 1}) {
                b.m_fill[s] = c.fill;
                b.m_nbooms[s] = c.nbooms;
                b.m_fb_valid[s] = c.fb;
            }
            b.Recalc(-1, -1);
            StraightControls(b);
            for (ACBanisterSidePart& sp : b.m_side_parts)
                sp.m_post_fill_d = c.fill_offset;
        });
        const int fields = st->stair->m_banister.m_side_parts[3].m_nposts + 1;
        ASSERT_GE(fields, 2);
        const int booms = c.booms_by_field ? fields : 1;
        IDExportMetaData m;
        ASSERT_EQ(st->Build(m), 0);
        ExpectSoundRails(m, c.name);
        EXPECT_EQ(CountLocations(m, ID_USAGE_FILLING_BOOM, 0), c.fill_booms * booms);
        EXPECT_EQ(CountLocations(m, ID_USAGE_UPPER_BOOM, 0), c.upper * booms);
        EXPECT_EQ(CountLocations(m, ID_USAGE_LOWER_BOOM, 0), c.lower * booms);
        EXPECT_EQ(CountLocations(m, ID_USAGE_FOOT_BRACKET, 0), c.foot_by_field ? fields : c.foot);
        for (int i = 0; i < m.m_locations.GetCount(); ++i) {
            const IDMemberLocation& l = *m.GetLocation(i);
            if (!IsRailUsage(l.m_usage))
                continue;  // steps, stringers and their mounts
            if (l.m_usage == ID_USAGE_POST || l.m_usage == ID_USAGE_FILLING_BAR || l.m_usage == ID_USAGE_BASE_PLATE ||
                l.m_usage == ID_USAGE_BRIDGE || l.m_usage == ID_USAGE_FILLING_PANEL)
                continue;  // posts and fill: their own builders
            const IDMember& r = *m.GetMember(l.m_member);
            const std::string pos = Utf8(r.m_position);
            const int middle = std::stoi(pos.substr(pos.find('.') + 1));
            const std::map<int, int> numbers = {{1, 1}, {3, 3}, {4, 4}, {6, 5}, {8, 6}};
            ASSERT_TRUE(numbers.count(l.m_usage)) << l.m_usage;
            EXPECT_EQ(middle, numbers.at(l.m_usage)) << pos;
            EXPECT_EQ(std::stoi(pos), l.m_keys[3] + 1) << pos;
            if (l.m_usage == ID_USAGE_HANDRAIL) {
                EXPECT_EQ(r.m_start_joint.m_type, 0);
                continue;
            }
            EXPECT_EQ(r.m_start_joint.m_type, c.joint) << pos;
            EXPECT_EQ(r.m_end_joint.m_type, c.joint) << pos;
            EXPECT_EQ(l.m_stations[2], c.fill_offset);
            EXPECT_EQ(l.m_keys[2], l.m_keys[3]);  // side pass, here also the group
            if (l.m_usage == ID_USAGE_FILLING_BOOM) {
                EXPECT_EQ(Utf8(m.GetCrossSection(r.m_cross_section)->m_designation), "RD12");
            }
        }
    }
}

// --- The spiral stair ------------------------------------------------------------------------

// Pieces of a developed helix: four equal ones and a shorter last one.
TEST(RailWalk, SpiralPiecesNumberedByPiecesPlaced)
{
    HandPath h(idrail::WalkKind::Handrail);
    std::vector<SpiralPathPoint> t;
    for (int i = 0; i <= 4; ++i)
        t.push_back({i ? KIBAN_PT_STRGHTTO : KIBAN_PT_MOVETO, 0.0, 400.0 * i, 180.0 * i, 400.0 * i});
    t.push_back({KIBAN_PT_STRGHTTO, 0.0, 1800.0, 810.0, 1800.0});
    const auto faces = [&t](int k, BC3DLinePair& axes) {
        const SpiralPathPoint& a = t[static_cast<std::size_t>(k)];
        const SpiralPathPoint& b = t[static_cast<std::size_t>(k) + 1];
        axes.m_first = BC3DLine(BC3DPoint(a.x, a.y, a.z), BC3DPoint(a.x, a.y, a.z + 20.0));
        axes.m_second = BC3DLine(BC3DPoint(b.x, b.y, b.z), BC3DPoint(b.x, b.y, b.z + 20.0));
        return 0;
    };
    ASSERT_EQ(idrail::WalkSpiralPath(h.m, t.data(), static_cast<int>(t.size()), h.w, h.counters, faces), 0);
    EXPECT_EQ(h.Positions(), (std::vector<std::string>{"1.1.1", "1.1.1", "1.1.1", "1.1.1", "1.1.5"}));
    EXPECT_EQ(h.m.GetMember(0)->m_count, 4);
    for (int i = 0; i < 5; ++i) {
        const IDMemberLocation& l = *h.m.GetLocation(i);
        EXPECT_EQ(l.m_keys[4], i);
        ExpectPoint(l.m_y_point, 0.0, t[i + 1].y, t[i + 1].z + 20.0 + 1000.0, "y point");
    }
}

// The real spiral stair: straight members along the developed paths, no remarks or bends, the
// reference point 1000 mm above the end of each piece's second axis line; a turned profile
// changes nothing.
TEST(RailMembers, SpiralStair)
{
    const auto plain = OwnSpiral([](ACSpiralBanister& b) {
        b.m_fb_valid[0] = b.m_fb_valid[1] = 2;
    });
    const auto turned = OwnSpiral([](ACSpiralBanister& b) {
        b.m_fb_valid[0] = b.m_fb_valid[1] = 2;
        for (ProfileRecord& pr : b.m_prof_handrail)
            pr.m_rotated = 1;
    });
    IDExportMetaData m, t;
    ASSERT_EQ(plain->Build(m), 0);
    ASSERT_EQ(turned->Build(t), 0);
    ExpectSoundRails(m, "spiral");
    EXPECT_EQ(DumpParts(m), DumpParts(t));

    KISpiralBanister b;
    ASSERT_EQ(b.Init(0, plain->spiral->m_banister), 1);
    const int n = b.CalcHandrailPath(1);
    ASSERT_GE(n, 2);
    int handrail = 0;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation& l = *m.GetLocation(i);
        const IDMember& r = *m.GetMember(l.m_member);
        // (A post under a bend of the handrail carries the note to its drawing.)
        const bool bent_top = l.m_usage == ID_USAGE_POST && (r.m_side_part.m_outline_flags & 1);
        EXPECT_EQ(Utf8(r.m_remark), bent_top ? "Kopf s. Zeichnung" : "");
        EXPECT_EQ(r.m_bend_angle1 + r.m_bend_radius1 + r.m_start_joint.m_size, 0.0);
        EXPECT_EQ(r.m_size_choice, 0);
        if (l.m_usage != ID_USAGE_HANDRAIL || l.m_keys[0] != 0)
            continue;
        const int j = l.m_keys[7];
        BC3DLinePair axes;
        const SpiralPathPoint *first = nullptr, *second = nullptr;
        ASSERT_GE(b.GetPieceCutLines(j, axes, first, second), 0);
        ExpectPoint(l.m_y_point, axes.m_second.m_end.x, axes.m_second.m_end.y, axes.m_second.m_end.z + 1000.0, "y");
        EXPECT_EQ(l.m_keys[4], handrail);
        EXPECT_EQ(Utf8(r.m_position), "1.1." + std::to_string(handrail + 1));
        EXPECT_EQ(l.m_stations[0], 0.0);
        ++handrail;
    }
    // Every piece but a short end (under 50 mm), which goes with the piece it ends.
    int ends = 0;
    for (int j : {0, n - 2}) {
        BC3DLinePair axes;
        const SpiralPathPoint *first = nullptr, *second = nullptr;
        ASSERT_GE(b.GetPieceCutLines(j, axes, first, second), 0);
        ends += n > 2 && Distance(BC3DPoint(first->x, first->y, first->z), BC3DPoint(second->x, second->y, second->z)) < 50.0;
    }
    EXPECT_EQ(handrail, n - 1 - ends);
    EXPECT_GT(CountLocations(m, ID_USAGE_FOOT_BRACKET, 0), 0);
    EXPECT_GT(CountLocations(m, ID_USAGE_FILLING_BOOM, 1), 0);
}

// --- Failures ------------------------------------------------------------------------------

// Without railing, with the railing switch off or with a side without railing the builders place
// nothing there and the rest is built.
TEST(RailMembers, NothingPlacedWithoutRailing)
{
    auto off = Own(1000, 2);
    off->access->m_has_railing = 0;
    IDExportMetaData m;
    ASSERT_EQ(off->Build(m), 0);
    for (int usage : {1, 3, 4, 6, 8})
        EXPECT_EQ(CountLocations(m, usage, 0) + CountLocations(m, usage, 1), 0);
    EXPECT_TRUE(CheckConsistency(m).empty());

    const auto outer_only = Own(1000, 2, [](ACBanister& b) {
        b.Recalc(0, 3);
        StraightControls(b);
    });
    ASSERT_EQ(outer_only->Build(m), 0);
    EXPECT_EQ(CountLocations(m, ID_USAGE_HANDRAIL, 0), 2);
    EXPECT_EQ(CountLocations(m, ID_USAGE_HANDRAIL, 1), 0);
    EXPECT_EQ(CountLocations(m, ID_USAGE_FILLING_BOOM, 1), 0);
    ExpectSoundRails(m, "outer side only");
}

// Every real stair: every rail member's text is its own and the model is sound.
TEST(RailMembers, PositionsUniqueOnEveryRealStair)
{
    for (const auto& s : AllBoundStairs()) {
        IDExportMetaData m;
        ASSERT_EQ(s->Build(m), 0) << s->name;
        ExpectSoundRails(m, s->name);
        EXPECT_GT(CountLocations(m, ID_USAGE_HANDRAIL, 0), 0) << s->name;
    }
}

}  // namespace
