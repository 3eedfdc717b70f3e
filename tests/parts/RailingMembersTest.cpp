#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/core/KCText.h"
#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"
#include "parts/IDExportMetaData.h"
#include "tests/parts/PartsCheck.h"
#include "tests/parts/PartsCompare.h"
#include "tests/parts/PartsDump.h"
#include "tests/parts/PartsFixture.h"

using namespace partstest;

namespace {

std::string Utf8(const char16_t* s) { return KCToUtf8(std::u16string(s, KCTextLength(s, 255))); }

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
        EXPECT_EQ(ban.Recalc(-1, -1), 0);
    }
    EXPECT_EQ(b->Bind(), 1);
    return b;
}

std::vector<const IDMemberLocation*> Locations(const IDExportMetaData& m, int usage)
{
    std::vector<const IDMemberLocation*> out;
    for (int i = 0; i < m.m_locations.GetCount(); ++i)
        if (m.GetLocation(i)->m_usage == usage)
            out.push_back(m.GetLocation(i));
    return out;
}

// Rails: a round handrail RO48.3 and a round post of first size `post`.
void RoundProfiles(ACBanister& b, double post)
{
    for (int s = 0; s < 2; ++s) {
        b.m_prof_handrail[s].m_kind = 5;
        b.m_prof_handrail[s].m_h = 48.3;
        b.m_prof_post[s].m_kind = 5;
        b.m_prof_post[s].m_h = post;
    }
}

// --- Posts ---------------------------------------------------------------------------------

// Every post with a body of every side part with railing gets one location; members are sound,
// their texts unique in a group, and every hole at a post belongs to exactly one post member.
TEST(RailingPosts, EveryPostOfEveryRealStair)
{
    for (const auto& st : AllBoundStairs()) {
        IDExportMetaData m;
        ASSERT_EQ(st->Build(m), 0) << st->name;
        const auto problems = CheckConsistency(m);
        EXPECT_TRUE(problems.empty()) << st->name << ": " << problems.front();
        const auto posts = Locations(m, ID_USAGE_POST);
        if (st->kind != 3000) {
            if (!st->access->m_has_railing)
                continue;
            KIBanister b;
            std::size_t expected = 0;
            for (int s = 0; s < 2; ++s) {
                if (!st->access->InitBanister(&b, s))
                    continue;
                for (int i = 0; i < b.m_nflights; ++i) {
                    if (m.m_railing_groups[3 * s + i] < 0 || !(b.m_flight_mask & (1 << i)))
                        continue;
                    const SidePartGeometry* g = b.GetSidePartData(i);
                    ASSERT_NE(g, nullptr);
                    for (int n = 0; n < b.m_sideparts[i].m_nposts; ++n) {
                        SidePartGeometry q = *g;
                        expected += b.m_sideparts[i].GetPost3DOutline(n, q) == 0;
                    }
                }
            }
            EXPECT_EQ(posts.size(), expected) << st->name;
            EXPECT_GT(expected, 0u) << st->name;
        } else if (st->spiral_access->m_has_railing && st->spiral->m_banister_valid) {
            std::size_t expected = 0;
            for (int s = 0; s < 2; ++s)
                if (m.m_railing_groups[3 * s] >= 0)
                    expected += st->spiral->m_banister.m_sides[s == 0 ? 1 : 0].m_nposts;
            EXPECT_EQ(posts.size(), expected) << st->name;
        }
        std::map<std::pair<int, std::string>, int> texts;
        std::multiset<int> holes;
        for (const IDMemberLocation* l : posts) {
            const IDMember& r = *m.GetMember(l->m_member);
            EXPECT_EQ(r.m_usage, ID_USAGE_POST);
            EXPECT_GT(r.m_step_length, 0.0) << st->name;
            const auto [it, fresh] = texts.emplace(std::pair(l->m_keys[3], Utf8(r.m_position)), r.m_id);
            EXPECT_EQ(it->second, r.m_id) << st->name << " " << it->first.second;
            // The frame: upward axis, a y axis across it.
            EXPECT_GT(l->m_x_point.z - l->m_origin.z, 0.0) << st->name;
            EXPECT_GT(std::hypot(l->m_y_point.x - l->m_x_point.x, l->m_y_point.y - l->m_x_point.y) +
                          std::fabs(l->m_y_point.z - l->m_x_point.z),
                      1.0)
                << st->name;
            if (fresh)
                holes.insert(r.m_holes.begin(), r.m_holes.end());
        }
        for (int i = 0; i < m.m_holes.GetCount(); ++i) {
            const int usage = m.GetHole(i)->m_usage;
            if (usage == ID_USAGE_UPPER_BOOM || usage == ID_USAGE_LOWER_BOOM || usage == ID_USAGE_FILLING_BOOM ||
                usage == ID_USAGE_FOOT_BRACKET) {
                EXPECT_EQ(holes.count(i), 1u) << st->name << " hole " << i;
            }
        }
    }
}

// The post top where it meets a round handrail RO48.3: the depth is the negative post-top
// offset; a lateral handrail offset overrides the type.
TEST(RailingPosts, TopJoint)
{
    struct Case {
        const char* name;
        double post, top_offset, lateral;
        int type;
        double width;
        const char* remark;
    };
    // RO42.4 set 10 into RO48.3: g 21.2, l 24.15; l - sqrt(l² - g²) = 12.58 > 10, so coped;
    // saddle 2 sqrt(21.2² - 10 (48.3 - 10)) = 2 sqrt(66.44) = 16.302.
    // RO26.9 set 10: l - sqrt(l² - 13.45²) = 4.093 < 10, set in without coping.
    const Case cases[] = {
        {"coped", 42.4, -10.0, 0.0, 1, 16.302, "                   10/48.3"},
        {"set_in", 26.9, -10.0, 0.0, -1, -1.0, ""},
        {"below", 42.4, 5.0, 0.0, 0, -1.0, ""},
        {"flush", 42.4, 0.0, 0.0, 0, -1.0, ""},
        {"handrail_left", 42.4, -10.0, -20.0, 2, 16.302, ""},
        {"handrail_right", 42.4, -10.0, 20.0, 3, 16.302, ""},
    };
    for (const Case& c : cases) {
        const auto st = Own(1000, 1, [&](ACBanister& b) {
            RoundProfiles(b, c.post);
            for (ACBanisterSidePart& sp : b.m_side_parts) {
                sp.m_post_hr_dz = c.top_offset;
                sp.m_dhr_post = c.lateral;
            }
        });
        IDExportMetaData m;
        ASSERT_EQ(st->Build(m), 0);
        const auto posts = Locations(m, ID_USAGE_POST);
        ASSERT_FALSE(posts.empty()) << c.name;
        for (const IDMemberLocation* l : posts) {
            const IDMember& r = *m.GetMember(l->m_member);
            EXPECT_EQ(r.m_end_joint.m_usage, ID_USAGE_HANDRAIL) << c.name;
            EXPECT_EQ(r.m_end_joint.m_type, c.type) << c.name;
            EXPECT_NEAR(r.m_end_joint.m_width, c.width, 1e-3) << c.name;
            EXPECT_EQ(r.m_end_joint.m_size, 48.3) << c.name;
            EXPECT_EQ(Utf8(r.m_remark), c.remark) << c.name;
        }
    }
}

// --- Vertical bars ---------------------------------------------------------------------------

constexpr double kPi = std::numbers::pi;

// The slope of the handrail over the straight flight, from its path in the geometry (degrees).
double HandrailSlope(const BoundStair& st, int s)
{
    KIBanister b;
    EXPECT_EQ(st.access->InitBanister(&b, s), 1);
    const int n = b.CalcHandrailPath(0);
    double best = 0.0, run = 0.0;
    for (int i = 1; i < n; ++i) {
        const KIBanPoint &a = b.m_points[i - 1], &c = b.m_points[i];
        const double d = std::hypot(c.x - a.x, c.y - a.y);
        if (d > run) {
            run = d;
            best = std::atan2(std::fabs(c.z - a.z), d) * 180.0 / kPi;
        }
    }
    return best;
}

// The side-view bars of flight c of side s.
int CountBars(const BoundStair& st, int s, int c)
{
    KIBanister b;
    if (!st.access->InitBanister(&b, s))
        return 0;
    int n = 0;
    const int h = b.OpenVertBeams(c, 0);
    for (const SidePartGeometry* g = h >= 0 ? b.ReadNextVertBeam(h) : nullptr; g && g->m_segment != -2;
         g = b.ReadNextVertBeam(h))
        ++n;
    return n;
}

// One straight flight, bars from the lower boom to the handrail: the bars between parallel lines
// are one member counting them, cut at both ends to the slope.
TEST(RailingBars, OneFlightBetweenParallelLines)
{
    const auto st = Own(1000, 1, [](ACBanister& b) {
        for (int s : {0, 1}) {
            b.m_fill[s] = 4 | 128;
            b.m_nbooms[s] = 1;
        }
    });
    IDExportMetaData m;
    ASSERT_EQ(st->Build(m), 0);
    EXPECT_TRUE(CheckConsistency(m).empty());
    for (int s : {0, 1}) {
        SCOPED_TRACE(s);
        const double slope = HandrailSlope(*st, s);
        ASSERT_GT(slope, 20.0);
        const int group = m.m_railing_groups[3 * s];
        ASSERT_GE(group, 0);
        const int expected = CountBars(*st, s, 0);
        ASSERT_GT(expected, 2);
        std::map<int, int> members;
        for (const IDMemberLocation* l : Locations(m, ID_USAGE_FILLING_BAR))
            if (l->m_keys[2] == s)
                ++members[l->m_member];
        // The bars between the end posts are alike; those beside a flight end may not be.
        int most = 0, id = -1;
        for (const auto& [member, n] : members)
            if (n > most)
                most = n, id = member;
        int total = 0;
        for (const auto& [member, n] : members)
            total += n;
        EXPECT_EQ(total, expected) << s;
        const IDMember& r = *m.GetMember(id);
        EXPECT_EQ(r.m_count, most);
        EXPECT_EQ(Utf8(r.m_position).substr(0, 4), std::to_string(group + 1) + ".5.");
        EXPECT_NEAR(r.m_start_cut_angle, 90.0 - slope, 1e-6);
        EXPECT_EQ(r.m_start_cut_turn, 180.0);
        EXPECT_NEAR(r.m_end_cut_angle, 90.0 - slope, 1e-6);
        EXPECT_EQ(r.m_end_cut_turn, 0.0);
        ASSERT_EQ(r.m_cutouts.size(), 2u);
        EXPECT_NEAR(m.GetCutout(r.m_cutouts[1])->m_origin.x, r.m_step_length, 1e-9);
        EXPECT_EQ(r.m_start_joint.m_usage, ID_USAGE_LOWER_BOOM);
        EXPECT_EQ(r.m_end_joint.m_usage, ID_USAGE_HANDRAIL);
        EXPECT_NEAR(r.m_weight, r.m_step_length * 0.89 / 1000.0, 1e-6);  // RD12: 0.89 kg/m
    }
}

// --- Base plates and bridges --------------------------------------------------------------

// One flight, both sides fixed alike.
std::unique_ptr<BoundStair> Fixed(int code, int pattern)
{
    return Own(1000, 1, [=](ACBanister& b) {
        for (int s : {0, 1}) {
            b.m_mount_type[s] = code;
            b.m_prof_base_plate[s].m_hole_pattern = pattern;
        }
    });
}

std::vector<const IDMember*> Members(const IDExportMetaData& m, int usage)
{
    std::vector<const IDMember*> out;
    for (int i = 0; i < m.m_members.GetCount(); ++i)
        if (m.GetMember(i)->m_usage == usage)
            out.push_back(m.GetMember(i));
    return out;
}

// FL100X8 plates of 120 mm (6.28 kg/m: 0.754 kg), holes 13 mm, 20 mm from the ends and edges.
TEST(RailingPlates, OneMemberPerSideWithTheHolesOfItsPattern)
{
    struct Case {
        int code, pattern;
        std::vector<std::pair<double, double>> holes;  // x, z
    };
    const Case cases[] = {
        {53, 1, {{20, 0}, {100, 0}}},
        {55, 2, {{20, 0}, {100, 0}}},
        {51, 3, {{20, -30}, {100, -30}, {20, 30}, {100, 30}}},
        {17, 0, {}},
        {0, 1, {}},
        {36, 1, {}},
        {38, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.pattern);
        const auto st = Fixed(c.code, c.pattern);
        IDExportMetaData m;
        ASSERT_EQ(st->Build(m), 0);
        EXPECT_TRUE(CheckConsistency(m).empty());
        const auto plates = Members(m, ID_USAGE_BASE_PLATE);
        if (!(c.code & 16)) {
            EXPECT_TRUE(plates.empty());
            continue;
        }
        ASSERT_EQ(plates.size(), 2u);  // one per side
        const int posts = static_cast<int>(Locations(m, ID_USAGE_POST).size());
        EXPECT_EQ(plates[0]->m_count + plates[1]->m_count, posts);
        EXPECT_EQ(Utf8(plates[0]->m_position), "1.7.1");
        EXPECT_EQ(Utf8(plates[1]->m_position), "2.7.1");
        for (const IDMember* r : plates) {
            EXPECT_EQ(r->m_length, 120.0);
            EXPECT_NEAR(r->m_weight, 0.7536, 1e-9);
            EXPECT_EQ(r->m_start_cut_angle + r->m_end_cut_angle, 180.0);
            EXPECT_EQ(r->m_start_cut_turn + r->m_end_cut_turn, 0.0);
            EXPECT_TRUE(r->m_cutouts.empty());
            ASSERT_EQ(r->m_holes.size(), c.holes.size());
            for (std::size_t i = 0; i < c.holes.size(); ++i) {
                const IDHole& h = *m.GetHole(r->m_holes[i]);
                EXPECT_EQ(h.m_diameter, 13.0);
                EXPECT_NEAR(h.m_origin.x, c.holes[i].first, 1e-9);
                EXPECT_NEAR(h.m_origin.z, c.holes[i].second, 1e-9);
                EXPECT_NEAR(h.m_origin.y, -4.0, 1e-9);
            }
        }
        int n = 0;
        for (const IDMemberLocation* l : Locations(m, ID_USAGE_BASE_PLATE)) {
            if (l->m_keys[2] != 0)
                continue;
            EXPECT_EQ(l->m_keys[7], n++);
            EXPECT_GT(std::hypot(l->m_x_point.x - l->m_origin.x, l->m_x_point.y - l->m_origin.y,
                                 l->m_x_point.z - l->m_origin.z),
                      1.0);
        }
    }
}

// Bridges: a web ("mit Steg") is square; a piece of the post mitred onto it ("auf Gehrung") is
// the post's size b longer, cut at 45 degrees at its end; a plate at the side shortens both by
// its thickness (8 mm).
TEST(RailingBridges, KindsAndLengths)
{
    std::map<int, double> length;
    for (int code : {36, 53, 38, 55, 0, 17, 18}) {
        SCOPED_TRACE(code);
        const auto st = Fixed(code, 1);
        IDExportMetaData m;
        ASSERT_EQ(st->Build(m), 0);
        EXPECT_TRUE(CheckConsistency(m).empty());
        const auto bridges = Members(m, ID_USAGE_BRIDGE);
        if (code < 36) {
            EXPECT_TRUE(bridges.empty());
            continue;
        }
        ASSERT_FALSE(bridges.empty());
        const IDMember& r = *bridges.front();
        length[code] = r.m_length;
        const bool mitred = code == 36 || code == 53;
        EXPECT_EQ(r.m_end_cut_angle, mitred ? 45.0 : 90.0);
        EXPECT_EQ(r.m_cutouts.size(), mitred ? 1u : 0u);
        // Plates and bridges of a group share one running number.
        EXPECT_EQ(Utf8(r.m_position), code & 16 ? "1.7.2" : "1.7.1");
        const auto posts = Locations(m, ID_USAGE_POST);
        EXPECT_EQ(Locations(m, ID_USAGE_BRIDGE).size(), posts.size());
    }
    EXPECT_NEAR(length[36] - length[53], 8.0, 1e-9);
    EXPECT_NEAR(length[38] - length[55], 8.0, 1e-9);
}

// --- The whole build ---------------------------------------------------------------------------

struct RailingVariant {
    const char* name;
    int fill, nbooms, mount;  // fill -1: no railing
};

template <class Banister>
void ApplyVariant(Banister& b, const RailingVariant& v)
{
    for (int s : {0, 1}) {
        b.m_fill[s] = v.fill;
        b.m_nbooms[s] = v.nbooms;
        b.m_mount_type[s] = v.mount;
    }
}

// The railing piece (key 6) of each location against the handrail's on its side and flight:
// every post, bar, plate, bridge and panel of a side and flight, and with `field` every boom
// between posts, lies in the piece of the handrail over it (bars on a joint arc and rails that
// end in another flight aside; booms laid along whole paths count the fill's own pieces); a
// spiral side is piece 0.
void ExpectPiecesOfTheHandrail(const IDExportMetaData& m, bool spiral, bool field)
{
    std::map<std::pair<int, int>, std::set<int>> handrail;
    for (const IDMemberLocation* l : Locations(m, ID_USAGE_HANDRAIL))
        handrail[{l->m_keys[2], l->m_keys[1]}].insert(l->m_keys[6]);
    for (const auto& [at, pieces] : handrail)
        EXPECT_EQ(pieces.size(), 1u) << "side " << at.first << " flight " << at.second;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation& l = *m.GetLocation(i);
        if (l.m_usage < ID_USAGE_HANDRAIL || l.m_usage > ID_USAGE_BRIDGE)
            continue;
        if (spiral) {
            EXPECT_EQ(l.m_keys[6], 0) << "location " << i << " usage " << l.m_usage;
            continue;
        }
        const bool rail = l.m_usage == ID_USAGE_FILLING_BOOM || l.m_usage == ID_USAGE_UPPER_BOOM ||
                          l.m_usage == ID_USAGE_LOWER_BOOM || l.m_usage == ID_USAGE_FOOT_BRACKET;
        if (l.m_usage == ID_USAGE_HANDRAIL || (l.m_usage == ID_USAGE_FILLING_BAR && l.m_keys[0] != 0) ||
            (rail && (!field || l.m_keys[0] != l.m_keys[1])))
            continue;
        const auto it = handrail.find({l.m_keys[2], l.m_keys[1]});
        if (it != handrail.end())
            EXPECT_EQ(l.m_keys[6], *it->second.begin()) << "location " << i << " usage " << l.m_usage;
    }
}

// Every default stair with every railing: two builds give the same model, the model is sound,
// no location has a degenerate frame, no two members of one group and element share a text, and
// every part carries the railing piece of the handrail over it.
TEST(RailingBuild, EveryStairWithEveryRailing)
{
    const RailingVariant variants[] = {
        {"none", -1, 2, 0},        {"default", 130, 2, 0},   {"bars", 4 | 128, 1, 0},
        {"bars_two_booms", 4 | 128, 2, 0}, {"panels", 1 | 0x100, 2, 0}, {"code17", 130, 2, 17},
        {"code36", 130, 2, 36},    {"code38", 130, 2, 38},   {"code51", 130, 2, 51},
        {"code53", 4 | 128, 1, 53}, {"code55", 1 | 0x100, 2, 55}, {"field_booms", 2, 2, 0},
    };
    for (const realstairs::DefaultCase& c : realstairs::DefaultCases()) {
        for (const RailingVariant& v : variants) {
            const std::string name = c.name + "/" + v.name;
            SCOPED_TRACE(name);
            auto st = std::make_unique<BoundStair>();
            st->kind = c.kind;
            if (c.kind == 1000)
                st->stair = realstairs::Stair(c.nflights, c.dir, c.type, 1);
            else if (c.kind == 2000)
                st->rect = realstairs::RectStair(c.nflights, c.nwlines, c.dir, c.type, 1);
            else
                st->spiral = realstairs::SpiralStair(c.dir, c.type, 1);
            if (st->spiral)
                realstairs::AddSpiralPosts(*st->spiral, 3);
            if (v.fill >= 0) {
                if (st->spiral) {
                    ApplyVariant(st->spiral->m_banister, v);
                    st->spiral->m_banister.Recalc(1);
                } else {
                    ACBanister& b = st->stair ? st->stair->m_banister : st->rect->m_banister;
                    ApplyVariant(b, v);
                    b.Recalc(-1, -1);
                }
            }
            ASSERT_EQ(st->Bind(), 1);
            if (v.fill < 0) {
                st->access->m_has_railing = 0;
                st->spiral_access->m_has_railing = 0;
            }
            IDExportMetaData a, b;
            ASSERT_EQ(st->Build(a), 0);
            ASSERT_EQ(st->Build(b), 0);
            ExpectModelsEqual(a, b, name);
            const auto problems = CheckConsistency(a);
            EXPECT_TRUE(problems.empty()) << problems.front();
            ExpectPiecesOfTheHandrail(a, st->spiral != nullptr, !(v.fill & 128));
            std::map<std::tuple<int, int, std::string>, int> texts;
            int railing = 0;
            for (int i = 0; i < a.m_locations.GetCount(); ++i) {
                const IDMemberLocation& l = *a.GetLocation(i);
                if (l.m_usage != ID_USAGE_POST && l.m_usage != ID_USAGE_FILLING_BAR && l.m_usage != ID_USAGE_BASE_PLATE &&
                    l.m_usage != ID_USAGE_BRIDGE && l.m_usage != ID_USAGE_FILLING_PANEL)
                    continue;
                ++railing;
                const BC3DPoint x = l.m_x_point - l.m_origin, y = l.m_y_point - l.m_origin;
                EXPECT_GT(x.Length() * y.Length(), 1e-6) << "location " << i << " usage " << l.m_usage;
                const IDMember& r = *a.GetMember(l.m_member);
                const auto [it, fresh] =
                    texts.emplace(std::tuple(l.m_keys[3], r.m_usage, Utf8(r.m_position)), r.m_id);
                EXPECT_EQ(it->second, r.m_id) << Utf8(r.m_position);
            }
            if (v.fill < 0)
                EXPECT_EQ(railing, 0);
            const int posts = static_cast<int>(Locations(a, ID_USAGE_POST).size());
            if (v.fill >= 0)
                EXPECT_GT(posts, 0);
            if (v.mount & 16)
                EXPECT_EQ(static_cast<int>(Locations(a, ID_USAGE_BASE_PLATE).size()), posts);
            if (v.mount >= 36 && v.mount != 51)
                EXPECT_EQ(static_cast<int>(Locations(a, ID_USAGE_BRIDGE).size()), posts);
            if (v.fill >= 0 && (v.fill & 0x100))
                EXPECT_GT(Locations(a, ID_USAGE_FILLING_PANEL).size(), 0u);
        }
    }
}

// --- Filling panels ----------------------------------------------------------------------------

// The area under a line of the side view (station, height) by trapezoids.
double AreaUnder(const KCPointLine& l)
{
    double a = 0.0;
    for (int i = 1; i < l.m_npoints; ++i)
        a += (l.m_points[i].station - l.m_points[i - 1].station) * (l.m_points[i].z + l.m_points[i - 1].z) / 2.0;
    return a;
}

// One 10 mm sheet per panel, never merged: its area exact, its weight 78.5 kg/m²; a sloping
// panel is cut from a sheet 100 mm larger all round.
TEST(RailingPanels, OneSheetPerPanel)
{
    for (int kind : {1000, 2000}) {
        const auto st = Own(kind, 2, [](ACBanister& b) {
            for (int s : {0, 1})
                b.m_fill[s] = 1 | 0x100;
        });
        IDExportMetaData m;
        ASSERT_EQ(st->Build(m), 0);
        // The panels of the outer side's first flight, as the geometry gives them.
        KIBanister b;
        ASSERT_EQ(st->access->InitBanister(&b, 0), 1);
        std::vector<std::pair<double, bool>> panels;  // area, level
        const int h = b.OpenFills(0);
        for (const SidePartGeometry* g = h >= 1 ? b.ReadNextFill(h) : nullptr; g; g = b.ReadNextFill(h)) {
            const KCPointLine& u = *g->m_line_a;
            bool level = true;
            for (int i = 1; i < u.m_npoints; ++i)
                level = level && std::fabs(u.m_points[i].z - u.m_points[0].z) < 1e-6;
            panels.emplace_back(AreaUnder(u) - AreaUnder(*g->m_line_b), level);
        }
        ASSERT_FALSE(panels.empty()) << kind;
        std::vector<const IDMemberLocation*> first;
        for (const IDMemberLocation* l : Locations(m, ID_USAGE_FILLING_PANEL))
            if (l->m_keys[2] == 0 && l->m_keys[1] == 0)
                first.push_back(l);
        ASSERT_EQ(first.size(), panels.size()) << kind;
        for (std::size_t i = 0; i < panels.size(); ++i) {
            const IDMember& r = *m.GetMember(first[i]->m_member);
            const double area = panels[i].first / 1e6;
            EXPECT_EQ(r.m_count, 1);
            EXPECT_EQ(Utf8(r.m_position), "1.5." + std::to_string(i + 1));
            EXPECT_NEAR(r.m_weight, area * 78.5, 1e-9);
            char text[32];
            std::snprintf(text, sizeof text, "%.2f m\u00b2", area);
            EXPECT_EQ(Utf8(r.m_remark), text);
            const IDCrossSection& cs = *m.GetCrossSection(r.m_cross_section);
            EXPECT_EQ(Utf8(cs.m_designation), "BL10");
            EXPECT_EQ(cs.m_size_a, 10.0);
            // The sheet as drawn and exported: a closed outline round the panel's area.
            const BCArcLine& o = cs.m_outline;
            ASSERT_GE(o.m_cnt, 5) << i;
            EXPECT_NEAR(o.m_end_x, o.m_start_x, 1e-9) << i;
            EXPECT_NEAR(o.m_end_y, o.m_start_y, 1e-9) << i;
            EXPECT_NEAR(o.CalcArea(), panels[i].first, 1e-6 * panels[i].first) << i;
            // The waste runs round to the box's edge it started from.
            for (int c : r.m_cutouts)
                EXPECT_NEAR(m.GetCutout(c)->m_outline.m_end_x, m.GetCutout(c)->m_outline.m_start_x, 1e-9) << i;
            EXPECT_EQ(r.m_cutouts.size(), panels[i].second ? 0u : 1u) << i;
            EXPECT_EQ(r.m_start_extra, panels[i].second ? 0.0 : 100.0);
        }
    }
}

}  // namespace

// --- Post marks and fixing holes on stringers ---------------------------------------------------

// The stair kinds with stringers at the side: every post of a side with a stringer gets its cross
// (and, fixed by plates bolted to the stringer's side, the plate's holes) on the stringer piece
// under it, inside that piece; stairs without stringers get none.
TEST(StepLineFeatures, EveryPostMarkedOnTheStringerUnderIt)
{
    struct Variant {
        int mount, pattern;
        std::size_t holes;  // per post
    };
    const Variant variants[] = {{53, 1, 2}, {55, 2, 2}, {51, 3, 4}, {36, 1, 0}, {0, 1, 0}};
    for (const realstairs::DefaultCase& c : realstairs::DefaultCases()) {
        if (c.kind == 3000)
            continue;
        for (const Variant& v : variants) {
            const std::string name = c.name + "/" + std::to_string(v.mount);
            SCOPED_TRACE(name);
            auto st = std::make_unique<BoundStair>();
            st->kind = c.kind;
            if (c.kind == 1000)
                st->stair = realstairs::Stair(c.nflights, c.dir, c.type, 1);
            else
                st->rect = realstairs::RectStair(c.nflights, c.nwlines, c.dir, c.type, 1);
            ACBanister& b = st->stair ? st->stair->m_banister : st->rect->m_banister;
            for (int s : {0, 1}) {
                b.m_mount_type[s] = v.mount;
                b.m_prof_base_plate[s].m_hole_pattern = v.pattern;
            }
            b.Recalc(-1, -1);
            ASSERT_EQ(st->Bind(), 1);
            IDExportMetaData m;
            ASSERT_EQ(st->Build(m), 0);
            EXPECT_TRUE(CheckConsistency(m).empty());
            int marks = 0, holes = 0;
            for (int i = 0; i < m.m_members.GetCount(); ++i) {
                const IDMember& r = *m.GetMember(i);
                for (std::int32_t id : r.m_contours)
                    if (m.GetContour(id)->m_usage == ID_USAGE_HOLE_OR_MARK) {
                        ++marks;
                        const IDContour& k = *m.GetContour(id);
                        const bool stringer = r.m_usage == ID_USAGE_STRINGER || r.m_usage == ID_USAGE_SADDLED_STRINGER ||
                                              r.m_usage == ID_USAGE_CHANNEL_STRINGER;
                        EXPECT_TRUE(stringer);
                        // In the frame of the piece's step housings: from its start on.
                        EXPECT_GE(k.m_outline.m_start_x, -1e-6);
                    }
                for (std::int32_t id : r.m_holes)
                    if (m.GetHole(id)->m_usage == ID_USAGE_HOLE_OR_MARK)
                        ++holes;
            }
            const int posts = static_cast<int>(Locations(m, ID_USAGE_POST).size());
            if (c.type == 2 || c.type == 3) {
                // A post on the joint of two pieces marks both.
                EXPECT_GE(marks, posts);
                EXPECT_LE(marks, 2 * posts);
            } else {
                EXPECT_EQ(marks, 0);
            }
            EXPECT_EQ(holes, marks * static_cast<int>(v.holes));
        }
    }
}
