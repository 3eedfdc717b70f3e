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
#include "geometry/KISpiralStrings.h"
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

std::unique_ptr<BoundStair> Own(int kind, int nflights, const std::function<void(ACBanister&)>& edit = {},
                                int dir = 1)
{
    auto b = std::make_unique<BoundStair>();
    b->kind = kind;
    b->dir = dir;
    if (kind == 1000)
        b->stair = realstairs::Stair(nflights, dir, 0, 1);
    else
        b->rect = realstairs::RectStair(nflights, nflights, dir, 0, 1);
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
            // A post under a bend of the handrail adds its note after the coping values.
            std::string remark = c.remark;
            if (r.m_side_part.m_outline_flags & 1)
                remark += (remark.empty() ? "" : "  ") + std::string("Kopf s. Zeichnung");
            EXPECT_EQ(Utf8(r.m_remark), remark) << c.name;
        }
    }
}

// A post whose top (or foot) is two planes meeting under a bend of the handrail (or of the
// stringer) keeps its full length and square cut in the list, and its remark sends the fitter
// to the member drawing; a plain sloped top gets no such remark. Every post of every real stair,
// and the posts set under the handrail's bends of the default stairs.
TEST(RailingPosts, BentTopsAreListedSquareWithARemark)
{
    const auto check = [](const BoundStair& st, int& bent, int& sloped) {
        IDExportMetaData m;
        ASSERT_EQ(st.Build(m), 0) << st.name;
        for (const IDMemberLocation* l : Locations(m, ID_USAGE_POST)) {
            const IDMember& r = *m.GetMember(l->m_member);
            const SidePartGeometry& g = r.m_side_part;
            const std::string remark = Utf8(r.m_remark), what = st.name + " " + Utf8(r.m_position);
            const bool top = (g.m_outline_flags & 1) != 0, foot = (g.m_outline_flags & 2) != 0;
            EXPECT_EQ(remark.find("Kopf") != std::string::npos, top) << what << " \"" << remark << "\"";
            EXPECT_EQ(remark.find("Fu\u00df") != std::string::npos, foot) << what << " \"" << remark << "\"";
            EXPECT_EQ(remark.find("s. Zeichnung") != std::string::npos, top || foot) << what;
            if (top)
                EXPECT_EQ(r.m_end_cut_angle, 90.0) << what;
            if (foot)
                EXPECT_EQ(r.m_start_cut_angle, 90.0) << what;
            const double length = std::max(g.m_edge0.m_start.y, g.m_edge1.m_start.y) -
                                  std::min(g.m_edge0.m_end.y, g.m_edge1.m_end.y);
            EXPECT_NEAR(r.m_length, length, 1e-6) << what;
            bent += top;
            sloped += !top && r.m_end_cut_angle != 90.0;
        }
    };
    int bent = 0, sloped = 0;
    for (const auto& st : AllBoundStairs())
        check(*st, bent, sloped);
    EXPECT_GT(sloped, 0);

    // A post under each inner bend of the handrail line of the default stairs of kind 1000.
    for (int nflights : {2, 3})
        for (int dir : {1, -1}) {
            auto st = Own(1000, nflights, [](ACBanister& b) {
                for (int k = 0; k < 6; ++k) {
                    ACBanisterSidePart& sp = b.m_side_parts[k];
                    // the default posts may stand too close to a bend for another post there
                    while (sp.m_nposts > 0)
                        sp.RemovePost(sp.m_nposts - 1);
                    KCPointLine top;
                    sp.GetHandrail3DTopLine(top, 0);
                    for (int i = 1; top.m_points && i + 1 < top.m_npoints; ++i)
                        b.AddPostAt(k < 3 ? 1 : 0, 0, top.m_points[i].station, k % 3);
                }
            }, dir);
            st->name = "bends " + std::to_string(nflights) + (dir > 0 ? " right" : " left");
            const int before = bent;
            check(*st, bent, sloped);
            EXPECT_GT(bent, before) << st->name;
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
            if (st->spiral) {
                realstairs::SwitchOnSpiralInnerRailing(*st->spiral);
                realstairs::AddSpiralPosts(*st->spiral, 3);
            }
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
            // Square only where both its edges are level (under a level handrail its lower edge
            // may still follow the treads).
            const KCPointLine& u = *g->m_line_a;
            const KCPointLine& d = *g->m_line_b;
            bool level = true;
            for (int i = 1; i < u.m_npoints; ++i)
                level = level && std::fabs(u.m_points[i].z - u.m_points[0].z) < 1e-6;
            for (int i = 1; i < d.m_npoints; ++i)
                level = level && std::fabs(d.m_points[i].z - d.m_points[0].z) < 1e-6;
            panels.emplace_back(AreaUnder(u) - AreaUnder(d), level);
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

// --- Post marks ---------------------------------------------------------------------------------

// A closed outline as a polygon: its element ends, arcs in fine chords.
std::vector<std::pair<double, double>> Polygon(const BCArcLine& o)
{
    std::vector<std::pair<double, double>> pts{{o.m_start_x, o.m_start_y}};
    for (int i = 0; i < o.GetCount(); ++i) {
        const BCArcLineElement& e = o.m_elements[i];
        if (e.IsArc()) {
            const double p0 = std::atan2(e.sx - e.cx, e.sy - e.cy);
            for (int k = 1; k < 512; ++k)
                pts.emplace_back(e.cx + e.r * std::sin(p0 + e.a * k / 512.0), e.cy + e.r * std::cos(p0 + e.a * k / 512.0));
        }
        pts.emplace_back(e.ex, e.ey);
    }
    return pts;
}

// The lowest and highest height of the outline's edges over x: false when none passes there.
bool FaceExtent(const BCArcLine& o, double x, double& lo, double& hi)
{
    const auto pts = Polygon(o);
    lo = 1e300;
    hi = -1e300;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const auto [ax, ay] = pts[i - 1];
        const auto [bx, by] = pts[i];
        if (x < std::min(ax, bx) - 1e-6 || x > std::max(ax, bx) + 1e-6)
            continue;
        const double t = std::abs(bx - ax) < 1e-9 ? 0.0 : (x - ax) / (bx - ax);
        for (double y : {ay + t * (by - ay), std::abs(bx - ax) < 1e-9 ? by : ay + t * (by - ay)}) {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
    return lo <= hi;
}

// Whether (x, y) lies in a closed outline or on its edge.
bool InOutline(const BCArcLine& o, double x, double y)
{
    const auto pts = Polygon(o);
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [ax, ay] = pts[j];
        const auto [bx, by] = pts[i];
        const double len = std::hypot(bx - ax, by - ay);
        if (len > 0.0) {
            const double t = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / (len * len);
            if (t > -1e-9 && t < 1.0 + 1e-9 && std::abs((x - ax) * (by - ay) - (y - ay) * (bx - ax)) / len < 1e-3)
                return true;
        }
        if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay))
            in = !in;
    }
    return in;
}

// A post's cross on a stringer plate: the piece's side and number, its place in the piece's
// outline and the holes the member holds.
struct PostMark {
    int side, piece;
    double x, y;
    const BCArcLine* outline;
    const IDMember* member;
};

std::vector<PostMark> PostMarks(const IDExportMetaData& m)
{
    std::vector<PostMark> out;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation& l = *m.GetLocation(i);
        const IDMember& r = *m.GetMember(l.m_member);
        for (std::int32_t id : r.m_contours) {
            const IDContour& c = *m.GetContour(id);
            if (c.m_usage != ID_USAGE_HOLE_OR_MARK)
                continue;
            // Marks go onto stringer plates only.
            EXPECT_TRUE(l.m_usage == ID_USAGE_STRINGER || l.m_usage == ID_USAGE_SADDLED_STRINGER) << l.m_usage;
            out.push_back({l.m_keys[2], l.m_keys[1], c.m_outline.m_start_x, c.m_outline.m_start_y,
                           &m.GetCrossSection(r.m_cross_section)->m_outline, &r});
        }
    }
    return out;
}

// Fixing codes and hole patterns of the plates; the holes a post's plate puts on the stringer,
// about its mark: the default plate is 120 long with its holes 20 from the ends, and for
// pattern 3 its rows 30 from its edges (120 high): x +-40, y 0 or +-30.
struct MarkVariant {
    int mount, pattern;
    std::vector<std::pair<double, double>> holes;
};

const MarkVariant kMarkVariants[] = {
    {53, 1, {{-40, 0}, {40, 0}}},
    {55, 2, {{-40, 0}, {40, 0}}},
    {51, 3, {{-40, -30}, {40, -30}, {-40, 30}, {40, 30}}},
    {36, 1, {}},
    {0, 1, {}},
};

// A mark lies on its piece: its centre inside the outline, its arms up and down too where the face
// is tall enough; where the post's bottom lies on the face (and no plate holes need room) the mark
// is there.
void ExpectOnPiece(const PostMark& k, const MarkVariant& v, double bottom)
{
    EXPECT_TRUE(InOutline(*k.outline, k.x, k.y)) << k.x << " " << k.y;
    double lo = 0.0, hi = 0.0;
    ASSERT_TRUE(FaceExtent(*k.outline, k.x, lo, hi));
    if (hi - lo >= 20.0) {
        EXPECT_TRUE(InOutline(*k.outline, k.x, k.y + 10.0)) << k.x << " " << k.y;
        EXPECT_TRUE(InOutline(*k.outline, k.x, k.y - 10.0)) << k.x << " " << k.y;
    }
    if (v.holes.empty() && InOutline(*k.outline, k.x, bottom + 10.0) && InOutline(*k.outline, k.x, bottom - 10.0)) {
        EXPECT_NEAR(k.y, bottom, 1e-6);
    }
}

// Each piece holds the holes of its marks' plates that lie wholly on it (diameter 13), and no
// others.
void ExpectHolesOnPieces(const IDExportMetaData& m, const std::vector<PostMark>& marks, const MarkVariant& v)
{
    std::map<const IDMember*, std::vector<std::pair<double, double>>> expected;
    for (const PostMark& k : marks) {
        auto& at = expected[k.member];
        for (const auto& [dx, dy] : v.holes)
            if (InOutline(*k.outline, k.x + dx, k.y + dy + 6.5) && InOutline(*k.outline, k.x + dx, k.y + dy - 6.5))
                at.emplace_back(k.x + dx, k.y + dy);
    }
    for (const auto& [r, at] : expected) {
        std::vector<std::pair<double, double>> held;
        for (std::int32_t id : r->m_holes) {
            const IDHole& h = *m.GetHole(id);
            if (h.m_usage != ID_USAGE_HOLE_OR_MARK)
                continue;
            EXPECT_EQ(h.m_diameter, 13.0);
            held.emplace_back(h.m_origin.x, h.m_origin.z);
        }
        ASSERT_EQ(held.size(), at.size());
        for (std::size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(held[i].first, at[i].first, 1e-6);
            EXPECT_NEAR(held[i].second, at[i].second, 1e-6);
        }
    }
}

// Stairs with stringers at the side: every post gets its cross on the stringer piece beside it
// (on both pieces where it stands on their joint), on that piece's face, with its plate's holes.
// The pieces a post stands beside are found through the stringer's own flight lines (or a
// lateral piece's own direction) in plan, and the mark must sit at the post's station on them.
void ExpectEveryPostMarked(const BoundStair& st, const IDExportMetaData& m, const MarkVariant& v)
{
    // Channel stringers keep their marks in each bar's own frame: the goldens hold them.
    if (!Locations(m, ID_USAGE_CHANNEL_STRINGER).empty())
        return;
    const std::vector<PostMark> marks = PostMarks(m);
    const std::vector<const IDMemberLocation*> posts = Locations(m, ID_USAGE_POST);
    const int usage = !Locations(m, ID_USAGE_SADDLED_STRINGER).empty() ? ID_USAGE_SADDLED_STRINGER : ID_USAGE_STRINGER;
    if (Locations(m, usage).empty()) {
        EXPECT_TRUE(marks.empty());
        return;
    }
    // The plan point of station x of a piece: on the stringer's own flight line, or along
    // a lateral piece's own direction.
    const auto to_plan = [&](int side, int piece, double x, double& px, double& py) {
        if (st.access->m_strings_valid) {
            const ACStrings* str = side == 0 ? st.access->m_strings.m_outer : st.access->m_strings.m_inner;
            str->GetPointAtX(x + str->m_upper_sections[piece].m_start_x, px, py, piece);
            return;
        }
        for (const IDMemberLocation* l : Locations(m, ID_USAGE_STRINGER))
            if (l->m_keys[2] == side && l->m_keys[1] == piece) {
                const BC3DPoint dir = l->m_x_point - l->m_origin;
                px = l->m_origin.x + x * dir.x / dir.Length();
                py = l->m_origin.y + x * dir.y / dir.Length();
            }
    };
    // Each post's pieces: those it stands beside (within the piece's length along its
    // plan line, less than 300 mm across it and above or below its face), the nearest
    // across, both pieces of a joint; with the post's station on each.
    struct Expected {
        int piece;
        double x, across;
        const BCArcLine* outline;
    };
    std::vector<std::vector<Expected>> expected(posts.size());
    for (const IDMemberLocation* l : Locations(m, usage)) {
        const BCArcLine& o = m.GetCrossSection(m.GetMember(l->m_member)->m_cross_section)->m_outline;
        double x0, y0, x1, y1;
        o.GetBoundingBox(x0, y0, x1, y1);
        double ax, ay, bx, by;
        to_plan(l->m_keys[2], l->m_keys[1], x0, ax, ay);
        to_plan(l->m_keys[2], l->m_keys[1], x1, bx, by);
        const double len = std::hypot(bx - ax, by - ay);
        for (std::size_t p = 0; p < posts.size(); ++p) {
            const BC3DPoint q = posts[p]->m_origin;
            const double t = ((q.x - ax) * (bx - ax) + (q.y - ay) * (by - ay)) / len;
            const double across = std::abs((q.x - ax) * (by - ay) - (q.y - ay) * (bx - ax)) / len;
            double lo = 0.0, hi = 0.0;
            if (posts[p]->m_keys[2] == l->m_keys[2] && t > -1e-6 && t < len + 1e-6 && across < 300.0 &&
                FaceExtent(o, x0 + t, lo, hi) && q.z > lo - 300.0 && q.z < hi + 300.0)
                expected[p].push_back({l->m_keys[1], x0 + t, across, &o});
        }
    }
    std::size_t total = 0;
    int lone = 0;
    for (std::size_t p = 0; p < posts.size(); ++p) {
        SCOPED_TRACE("post " + std::to_string(p));
        double nearest = 1e300;
        for (const Expected& e : expected[p])
            nearest = std::min(nearest, e.across);
        std::set<int> pieces;
        for (const Expected& e : expected[p]) {
            if (e.across > nearest + 1.0)
                continue;
            pieces.insert(e.piece);
            std::vector<const PostMark*> at;
            for (const PostMark& k : marks)
                if (k.side == posts[p]->m_keys[2] && k.piece == e.piece && std::abs(k.x - e.x) < 1e-6)
                    at.push_back(&k);
            ASSERT_EQ(at.size(), 1u) << "piece " << e.piece << " x " << e.x;
            ExpectOnPiece(*at[0], v, posts[p]->m_origin.z);
            ++total;
        }
        EXPECT_LE(pieces.size(), 2u);
        if (pieces.size() == 2) {
            EXPECT_EQ(*pieces.rbegin() - *pieces.begin(), 1);  // a joint
        }
        lone += pieces.empty() ? 1 : 0;
    }
    EXPECT_EQ(marks.size(), total);
    EXPECT_LE(lone, 2);  // the posts at the foot may stand before the stringers
    ExpectHolesOnPieces(m, marks, v);
}

TEST(StepLineFeatures, EveryPostMarkedOnThePieceBesideIt)
{
    for (const realstairs::DefaultCase& c : realstairs::DefaultCases()) {
        if (c.kind == 3000)
            continue;
        for (const MarkVariant& v : kMarkVariants) {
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
            if (c.type != 2 && c.type != 3) {
                EXPECT_TRUE(PostMarks(m).empty());
            }
            ExpectEveryPostMarked(*st, m, v);
        }
    }
    // The named stairs as they are (crosses only).
    for (const auto& st : AllBoundStairs()) {
        if (st->kind == 3000)
            continue;
        SCOPED_TRACE(st->name);
        IDExportMetaData m;
        ASSERT_EQ(st->Build(m), 0);
        ExpectEveryPostMarked(*st, m, kMarkVariants[4]);
    }
}

// The spiral stair: a post at station S of the post arc of radius R stands at the plan angle
// S / R past the first step's front line; the stringer of centre radius r is developed from that
// line, so the post's cross sits at r S / R less the outline's start, on the stringer of the
// post's side; the spindle carries none. The angle is checked again against the post's plan
// point.
TEST(StepLineFeatures, SpiralPostsMarkedAtTheirAngle)
{
    struct Case {
        const char* name;
        int dir, type;
    };
    const Case cases[] = {{"right_stringers", 1, 3}, {"left_stringers", -1, 3}, {"left_spindle", -1, 4}};
    for (const Case& c : cases) {
        for (const MarkVariant& v : kMarkVariants) {
            SCOPED_TRACE(std::string(c.name) + "/" + std::to_string(v.mount));
            auto st = std::make_unique<BoundStair>();
            st->kind = 3000;
            st->spiral = realstairs::SpiralStair(c.dir, c.type, 1);
            ACSpiralBanister& b = st->spiral->m_banister;
            for (int s : {0, 1}) {
                b.m_mount_type[s] = v.mount;
                b.m_prof_base_plate[s].m_hole_pattern = v.pattern;
            }
            realstairs::SwitchOnSpiralInnerRailing(*st->spiral);
            realstairs::AddSpiralPosts(*st->spiral, 3);
            ASSERT_EQ(st->Bind(), 1);
            IDExportMetaData m;
            ASSERT_EQ(st->Build(m), 0);
            EXPECT_TRUE(CheckConsistency(m).empty());
            const std::vector<PostMark> marks = PostMarks(m);
            if (c.type != 3) {
                EXPECT_TRUE(marks.empty());
                continue;
            }
            int marked = 0;
            for (int s : {0, 1}) {
                KISpiralStrings g;
                ASSERT_EQ(g.Create(*st->spiral, 1 - s, 0), 1);
                const ACSpiralBanisterSP& sp = b.m_sides[s == 0 ? 1 : 0];
                const double R = sp.m_post_arc.m_radius;
                ASSERT_EQ(sp.m_nposts, 3);
                for (int n = 0; n < sp.m_nposts; ++n) {
                    SCOPED_TRACE("side " + std::to_string(s) + " post " + std::to_string(n));
                    const double x = g.m_r * sp.m_posts[n].m_station / R - g.m_upper.m_start_x;
                    std::vector<const PostMark*> at;
                    for (const PostMark& k : marks)
                        if (k.side == s && std::abs(k.x - x) < 1e-6)
                            at.push_back(&k);
                    ASSERT_EQ(at.size(), 1u);
                    ++marked;
                    double px = 0.0, py = 0.0, a0 = 0.0;
                    ASSERT_GE(sp.GetPostPlanPos(n, px, py, a0), 0);
                    const double post_angle = std::atan2(px - g.m_step0.m_cx, py - g.m_step0.m_cy);
                    const double mark_angle = g.m_step0.m_angle0 + c.dir * (at[0]->x + g.m_upper.m_start_x) / g.m_r;
                    EXPECT_NEAR(std::remainder(post_angle - mark_angle, 2.0 * std::numbers::pi), 0.0, 1e-9);
                    const IDMemberLocation* post = nullptr;
                    for (const IDMemberLocation* l : Locations(m, ID_USAGE_POST))
                        if (l->m_keys[2] == s && l->m_keys[7] == n)
                            post = l;
                    ASSERT_NE(post, nullptr);
                    ExpectOnPiece(*at[0], v, post->m_origin.z);
                }
            }
            EXPECT_EQ(marked, static_cast<int>(marks.size()));
            ExpectHolesOnPieces(m, marks, v);
        }
    }
}
