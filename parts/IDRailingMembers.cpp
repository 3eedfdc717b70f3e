// Builders of the railing's fill and supports: vertical filling bars, posts, base plates,
// bridges and filling panels, in the railing groups the handrail builders numbered.
//
// Every builder walks the side parts that carry railing (m_railing_groups, outer side first,
// flight by flight) and numbers its members within that group, so two sides with different
// elements never share or skip numbers. Base plates and bridges count their locations and
// members per group in m_group_location_counts and m_group_member_counts. Each builder returns
// 0, or -1 when an append failed.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/geometry/BCGeom.h"
#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KISpiralStrings.h"
#include "geometry/KIStairAccess.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDMemberGeometry.h"
#include "parts/IDRailWalk.h"

namespace {

constexpr double kTol = 0.000001;
constexpr int kElementPost = 2;

// One spiral railing geometry for the builders here (its path tables are large), bound anew
// for every side; builds run on the program's one thread.
KISpiralBanister& SpiralGeometry()
{
    thread_local const std::unique_ptr<KISpiralBanister> geometry = std::make_unique<KISpiralBanister>();
    return *geometry;
}

bool GroupIndex(int group) { return group >= 0 && group < 6; }

// Runs post(b, sp, s, i, group, n, side, space) for every post of every side part with railing
// of the sides `wanted` accepts, with the post's outline in the side view and in space; a post
// without a body (no outline in space) is skipped with a trace. 0, or -1 when post failed.
template <class Wanted, class Post>
int ForEachStairPost(const IDExportMetaData& m, const KIStairAccess& access, const char16_t* fn, Wanted wanted,
                     Post post)
{
    if (!idrail::RailingOf(access))
        return 0;
    auto b = std::make_unique<KIBanister>();
    for (int s = 0; s < 2; ++s) {
        if (!access.InitBanister(b.get(), s) || !wanted(*b))
            continue;
        for (int i = 0; i < b->m_nflights && i < 3; ++i) {
            const int group = m.m_railing_groups[3 * s + i];
            if (!GroupIndex(group) || !(b->m_flight_mask & (1 << i)))
                continue;
            const ACBanisterSidePart& sp = b->m_sideparts[i];
            const SidePartGeometry* lines = b->GetSidePartData(i);
            if (!lines)
                continue;
            const SidePartGeometry base = *lines;
            const int nposts = std::min(sp.m_nposts, BAN_MAX_POSTS);
            for (int n = 0; n < nposts; ++n) {
                SidePartGeometry side = base, space = base;
                if (sp.GetPostSideOutline(n, side) < 0)
                    continue;
                if (sp.GetPost3DOutline(n, space) < 0) {
                    KCErrMsg(u"IDExportMetaData", fn, __LINE__, n, 3.0 * s + i);
                    continue;
                }
                if (post(*b, sp, s, i, group, n, side, space) < 0)
                    return -1;
            }
        }
        b->CloseIteration();
    }
    return 0;
}

// The same for the spiral stair: its one side part per side.
template <class Wanted, class Post>
int ForEachSpiralPost(const IDExportMetaData& m, const KISpiralStairAccess& access, Wanted wanted, Post post)
{
    const ACSpiralBanister* ban = idrail::RailingOf(access);
    if (!ban)
        return 0;
    KISpiralBanister& b = SpiralGeometry();
    for (int s = 0; s < 2; ++s) {
        const int group = m.m_railing_groups[3 * s];
        if (!GroupIndex(group) || !b.Init(s, *ban) || !b.m_sidepart || !wanted(b))
            continue;
        const ACSpiralBanisterSP& sp = *b.m_sidepart;
        const SidePartGeometry* lines = b.GetSidePartData();
        if (!lines)
            continue;
        const SidePartGeometry base = *lines;
        const int nposts = std::min(sp.m_nposts, SPIRAL_MAX_POSTS);
        for (int n = 0; n < nposts; ++n) {
            SidePartGeometry side = base;
            if (sp.GetPostSideOutline(side, n) < 0)
                continue;
            if (post(b, sp, s, group, n, side) < 0)
                return -1;
        }
        b.CloseIteration();
    }
    return 0;
}

bool IsRound(const ProfileRecord& p) { return p.m_kind == 5 || p.m_kind == 7 || p.m_b <= 0.0; }

// How a member end of half size g, set to depth d into a profile of half size l, meets it:
// 1 coped onto the round profile, -1 set in, 0 not set in; the saddle width to `width` (-1 for
// none).
int EndJoint(double d, double g, double l, bool round, double& width)
{
    width = -1.0;
    if (d < kTol)
        return 0;
    if (round) {
        const double q = g * g - d * (2.0 * l - d);
        if (q >= 0.0)
            width = 2.0 * std::sqrt(q);
        if (l >= g && d - kTol < l - std::sqrt(l * l - g * g))
            return 1;
    }
    return -1;
}

// The outline of a post or bar in the side view (station, height): front (left) and back
// (right) corners at top and bottom, and the kink points the flags name.
struct SideOutline {
    BC3DPoint tf, tb, bf, bb, kt, kb;
    bool top_kink = false, bottom_kink = false;

    explicit SideOutline(const SidePartGeometry& g)
        : tf(g.m_edge0.m_start), tb(g.m_edge1.m_start), bf(g.m_edge0.m_end), bb(g.m_edge1.m_end),
          kt(g.m_edge2.m_start), kb(g.m_edge2.m_end), top_kink((g.m_outline_flags & 1) != 0),
          bottom_kink((g.m_outline_flags & 2) != 0)
    {
    }
};

double Lerp(const BC3DPoint& a, const BC3DPoint& b, double x)
{
    const double run = b.x - a.x;
    return run > 0.0 ? a.y + (b.y - a.y) * (x - a.x) / run : a.y;
}

// Height of an outline edge at station x: the mean of its corners, or on the polyline through
// its kink; a kink at the front corner's height holds that height before it.
double EdgeHeight(const BC3DPoint& f, const BC3DPoint& k, const BC3DPoint& b, bool kinked, double x)
{
    if (!kinked)
        return (f.y + b.y) / 2.0;
    if (x < k.x)
        return std::fabs(k.y - f.y) < kTol ? f.y : Lerp(f, k, x);
    return Lerp(k, b, x);
}

// Cut angle of an edge from the front to the back corner: 90 less its slope.
double EdgeCutAngle(const BC3DPoint& f, const BC3DPoint& b)
{
    const double run = b.x - f.x;
    return run > 0.0 ? 90.0 - RadiansToDegreesSnapped(std::atan((b.y - f.y) / run)) : 90.0;
}

// A member is equal to an already placed one only with the same holes.
bool SameHoles(const IDExportMetaData& m, const IDMember& member, const std::vector<IDHole>& holes)
{
    if (member.m_holes.size() != holes.size())
        return false;
    const auto near = [](const BC3DPoint& a, const BC3DPoint& b) {
        return std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol && std::fabs(a.z - b.z) < kTol;
    };
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const IDHole* h = m.GetHole(member.m_holes[i]);
        if (!h || std::fabs(h->m_diameter - holes[i].m_diameter) >= kTol || h->m_usage != holes[i].m_usage ||
            !near(h->m_origin, holes[i].m_origin) || !near(h->m_x_point, holes[i].m_x_point) ||
            !near(h->m_y_point, holes[i].m_y_point))
            return false;
    }
    return true;
}

// Two outlines (relative to their axis bottoms) with the same kinked ends, kinked alike.
bool SameKinks(const SidePartGeometry& a, const SidePartGeometry& b)
{
    if ((a.m_outline_flags & 3) != (b.m_outline_flags & 3))
        return false;
    const auto same = [](const BC3DPoint& p, const BC3DPoint& q) {
        return std::fabs(p.x - q.x) < kTol && std::fabs(p.y - q.y) < kTol;
    };
    return (!(a.m_outline_flags & 1) || (same(a.m_edge2.m_start, b.m_edge2.m_start) &&
                                         same(a.m_edge0.m_start, b.m_edge0.m_start) &&
                                         same(a.m_edge1.m_start, b.m_edge1.m_start))) &&
           (!(a.m_outline_flags & 2) ||
            (same(a.m_edge2.m_end, b.m_edge2.m_end) && same(a.m_edge0.m_end, b.m_edge0.m_end) &&
             same(a.m_edge1.m_end, b.m_edge1.m_end)));
}

// Places the probe with its holes at the location: an equal member of the group with equal
// holes gets one more piece, else the probe becomes a new member with its holes and end cuts.
// The member's id (-1 when an append failed); `added` 1 for a new member.
int PlaceWithHoles(IDExportMetaData& m, int location, IDMember probe, const std::vector<IDHole>& holes, int group,
                   int& added)
{
    added = 0;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation& l = *m.GetLocation(i);
        if (i == location || l.m_keys[3] != group)
            continue;
        IDMember* r = m.GetMember(l.m_member);
        if (!r || r->m_usage != probe.m_usage || !SameHoles(m, *r, holes))
            continue;
        // Narrow the general search to this member's equals; a bent end only equals the same bend.
        if (!SameKinks(r->m_side_part, probe.m_side_part))
            continue;
        if (std::fabs(r->m_length - probe.m_length) < kTol && r->m_cross_section == probe.m_cross_section &&
            r->m_material == probe.m_material && std::fabs(r->m_start_cut_angle - probe.m_start_cut_angle) < kTol &&
            std::fabs(r->m_end_cut_angle - probe.m_end_cut_angle) < kTol &&
            std::fabs(r->m_start_cut_turn - probe.m_start_cut_turn) < kTol &&
            std::fabs(r->m_end_cut_turn - probe.m_end_cut_turn) < kTol) {
            ++r->m_count;
            m.GetLocation(location)->m_member = r->m_id;
            return r->m_id;
        }
    }
    probe.m_holes.clear();
    for (const IDHole& h : holes) {
        const int id = m.AddHole();
        if (id < 0)
            return -1;
        IDHole& r = *m.GetHole(id);
        r = h;
        r.m_id = id;
        probe.m_holes.push_back(id);
    }
    const int id = m.AddMember();
    if (id < 0)
        return -1;
    IDMember& r = *m.GetMember(id);
    r = probe;
    r.m_id = id;
    r.m_side_part.m_line_a = nullptr;
    r.m_side_part.m_line_b = nullptr;
    m.GetLocation(location)->m_member = id;
    added = 1;
    return id;
}

// A coping of a kinked end: the end's polyline in the member's frame, closed by a 1000 mm square
// on the side away from the member (quarter turns `turn`).
int AddCoping(IDExportMetaData& m, IDMember& member, const std::vector<BC3DPoint>& points, double turn, double shift)
{
    const int id = m.AddCutout();
    if (id < 0)
        return -1;
    IDCutout& c = *m.GetCutout(id);
    BCArcLine& o = c.m_outline;
    o.SetStart(points[0].x, points[0].y, 0.0);
    for (std::size_t i = 1; i < points.size(); ++i)
        o.LineTo(points[i].x, points[i].y);
    o.TurnTo(std::numbers::pi);
    o.AppendElement(500.0, 0.0);
    for (int i = 0; i < 3; ++i) {
        o.AppendElement(0.0, turn);
        o.AppendElement(1000.0, 0.0);
    }
    o.AppendElement(0.0, turn);
    o.AppendElement(500.0, 0.0);
    o.LineTo(points[0].x, points[0].y);
    c.m_origin = BC3DPoint(shift, 0.0, 0.0);
    c.m_x_point = BC3DPoint(shift + 100.0, 0.0, 0.0);
    c.m_y_point = BC3DPoint(shift, 0.0, 100.0);
    member.m_cutouts.push_back(id);
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Vertical filling bars

namespace {

constexpr int kElementBar = 5;

// What a bar builder needs of one side.
struct BarSide {
    const ProfileRecord* bar = nullptr;
    const ProfileRecord* lower = nullptr;  // the lower boom
    const ProfileRecord* upper = nullptr;  // the handrail, or the upper boom with two booms
    int upper_usage = ID_USAGE_HANDRAIL;
    bool evaluate = false;  // the ends are set into booms
    double lower_depth = 0.0, upper_depth = 0.0;
    double fill_offset = 0.0;

    template <class Geometry>
    explicit BarSide(const Geometry& b)
        : bar(b.m_prof_bar), lower(b.m_prof_lower_boom), upper(b.m_nbooms == 2 ? b.m_prof_upper_boom : b.m_prof_handrail),
          upper_usage(b.m_nbooms == 2 ? ID_USAGE_UPPER_BOOM : ID_USAGE_HANDRAIL),
          evaluate(!(b.m_fill & 2) && (b.m_fill & 4) && (b.m_nbooms == 1 || b.m_nbooms == 2)),
          lower_depth(b.m_fill_dlower), upper_depth(b.m_fill_dupper)
    {
    }
};

// The joint of a bar end with the profile it is set into.
IDMemberJoint BarJoint(const BarSide& bs, int usage, const ProfileRecord& into, double depth)
{
    IDMemberJoint j;
    j.m_usage = usage;
    j.m_size = into.m_h;
    if (!bs.evaluate) {
        j.m_type = 0;
        j.m_depth = 0.0;
        return j;
    }
    j.m_depth = depth;
    const double bar_w = GetProfileWidth(*bs.bar);
    const double g = (bar_w > 0.0 ? bar_w : bs.bar->m_h) / 2.0;
    j.m_type = EndJoint(depth, g, into.m_h / 2.0, GetProfileWidth(into) <= 0.0, j.m_width);
    return j;
}

// The probe of a bar: profile, joints, remark, count; lengths and cuts by the caller.
bool BarProbe(IDExportMetaData& m, const BarSide& bs, int group, int members, IDMember& p)
{
    p.SetDefaults();
    p.m_usage = ID_USAGE_FILLING_BAR;
    p.m_count = 1;
    idrail::RailElement el;
    if (!idrail::FindOrAddProfile(m, *bs.bar, false, el))
        return false;
    p.m_cross_section = el.cross_section;
    p.m_material = el.material;
    FormatText(p.m_position, ID_POSITION_CAP, u"%d.%d.%d", group + 1, kElementBar, members + 1);
    p.m_start_joint = BarJoint(bs, ID_USAGE_LOWER_BOOM, *bs.lower, bs.lower_depth);
    p.m_end_joint = BarJoint(bs, bs.upper_usage, *bs.upper, bs.upper_depth);
    const IDMemberJoint &a = p.m_start_joint, &b = p.m_end_joint;
    if (a.m_type == 1 && b.m_type == 1)
        FormatText(p.m_remark, ID_TEXT_CAP, u"%.0f/%.1f         %.0f/%.1f", a.m_depth, a.m_size, b.m_depth, b.m_size);
    else if (a.m_type == 0 && b.m_type == 1)
        FormatText(p.m_remark, ID_TEXT_CAP, u"                   %.0f/%.1f", b.m_depth, b.m_size);
    return true;
}

// Lengths and cuts of a bar from its side-view record; h and e, the lower and upper line
// heights at its centre, to `lower` and `upper`.
void BarValues(const SidePartGeometry& g, double mass, IDMember& p, double& lower, double& upper)
{
    const SideOutline o(g);
    const double mid = (o.tf.x + o.tb.x) / 2.0;
    upper = EdgeHeight(o.tf, o.kt, o.tb, o.top_kink, mid);
    lower = EdgeHeight(o.bf, o.kb, o.bb, o.bottom_kink, mid);
    p.m_length = p.m_length2 = std::fabs(std::max(o.tf.y, o.tb.y) - std::min(o.bf.y, o.bb.y));
    p.m_step_length = upper - lower;
    p.m_weight = p.m_step_length * mass / 1000.0;
    p.m_start_cut_angle = o.bottom_kink ? 90.0 : EdgeCutAngle(o.bf, o.bb);
    p.m_start_cut_turn = o.bottom_kink ? 0.0 : 180.0;
    p.m_end_cut_angle = o.top_kink ? 90.0 : EdgeCutAngle(o.tf, o.tb);
    p.m_end_cut_turn = 0.0;
    p.m_side_part = g;
    const double centre = g.m_station;
    for (BC3DLine* e : {&p.m_side_part.m_edge0, &p.m_side_part.m_edge1, &p.m_side_part.m_edge2}) {
        e->m_start.x -= centre;
        e->m_start.y -= lower;
        e->m_end.x -= centre;
        e->m_end.y -= lower;
    }
}

// Appends a bar location with its usage, stations and keys 0 to 6 (6: its railing piece).
IDMemberLocation* BarLocation(IDExportMetaData& m, double station, double offset, int k0, int k1, int k2, int group,
                              int bars, int members, int piece)
{
    const int id = m.AddMemberLocation();
    if (id < 0)
        return nullptr;
    IDMemberLocation& l = *m.GetLocation(id);
    l.m_usage = ID_USAGE_FILLING_BAR;
    l.m_stations[0] = l.m_stations[1] = station;
    l.m_stations[2] = offset;
    const int keys[] = {k0, k1, k2, group, bars, members, piece, 0};
    for (int i = 0; i < 8; ++i)
        l.m_keys[i] = keys[i];
    return &l;
}

// Places a bar probe at its location and counts: -1 when an append failed.
int PlaceBar(IDExportMetaData& m, IDMemberLocation& l, const IDMember& probe, int& bars, int& members)
{
    int added = 0;
    if (m.PlaceMember(l.m_id, probe, l.m_keys[3], &added) < 0)
        return -1;
    members += added;
    ++bars;
    return 0;
}

constexpr int kMaxBarReads = 100000;
constexpr int kJointBar = -2;  // the piece index of a bar on the joint arc after a flight

}  // namespace

int IDExportMetaData::AddFillingBarMembers(const KIStairAccess& access)
{
    const ACBanister* ban = idrail::RailingOf(access);
    if (!ban)
        return 0;
    auto b = std::make_unique<KIBanister>();
    for (int s = 0; s < 2; ++s) {
        if (!access.InitBanister(b.get(), s) || !(b->m_fill & 4))
            continue;
        const BarSide bs(*b);
        const double offset = b->m_sideparts[0].m_post_fill_d;
        for (int c = 0; c < b->m_nflights && c < 3; ++c) {
            const int group = m_railing_groups[3 * s + c];
            if (group < 0 || !(b->m_sideparts[c].m_valid_mask & BAN_ELEM_FILL))
                continue;
            const int piece = idrail::RailingPiece(*ban, s, c);
            int bars = 0, members = 0;
            // The bars on the joint arc before this flight, given by the previous flight's
            // iteration in space: square ends, on the side of the railing they stand in.
            if (c > 0) {
                const int h = b->OpenVertBeams(c - 1, 1);
                int reads = 0;
                for (const SidePartGeometry* g = h >= 0 ? b->ReadNextVertBeam3DData(h) : nullptr;
                     g && reads < kMaxBarReads; g = b->ReadNextVertBeam3DData(h), ++reads) {
                    if (g->m_segment != kJointBar)
                        continue;
                    IDMemberLocation* l =
                        BarLocation(*this, g->m_station, offset, c, c - 1, s, group, bars, members, piece);
                    IDMember p;
                    if (!l || !BarProbe(*this, bs, group, members, p))
                        return -1;
                    const BC3DPoint &ul = g->m_edge0.m_start, &ll = g->m_edge0.m_end;
                    const BC3DPoint &ur = g->m_edge1.m_start, &lr = g->m_edge1.m_end;
                    p.m_length = p.m_length2 = std::fabs(std::max(ul.z, ur.z) - std::min(ll.z, lr.z));
                    p.m_step_length = (ul.z + ur.z) / 2.0 - (ll.z + lr.z) / 2.0;
                    p.m_weight = p.m_step_length * bs.bar->m_mass / 1000.0;
                    p.m_side_part = *g;
                    const double cx = (ul.x + ur.x) / 2.0, cy = (ul.y + ur.y) / 2.0;
                    l->m_origin = BC3DPoint(cx, cy, ll.z);
                    l->m_x_point = BC3DPoint(cx, cy, ul.z);
                    l->m_y_point = BC3DPoint(ul.x, ul.y, ll.z);
                    if (std::hypot(ul.x - cx, ul.y - cy) < kTol)
                        l->m_y_point = BC3DPoint(cx + 100.0 * std::sin(g->m_angle), cy + 100.0 * std::cos(g->m_angle), ll.z);
                    if (PlaceBar(*this, *l, p, bars, members) < 0)
                        return -1;
                }
                b->CloseIteration();
            }
            // The flight's own bars: plan positions from the iteration in space, the rest
            // from the side view, record by record.
            std::vector<std::pair<BC3DPoint, BC3DPoint>> plan;  // centre, upper-left corner
            int h = b->OpenVertBeams(c, 1);
            int reads = 0;
            for (const SidePartGeometry* g = h >= 0 ? b->ReadNextVertBeam3DData(h) : nullptr;
                 g && reads < kMaxBarReads; g = b->ReadNextVertBeam3DData(h), ++reads) {
                if (g->m_segment == kJointBar)
                    continue;
                const BC3DPoint &ul = g->m_edge0.m_start, &ur = g->m_edge1.m_start;
                plan.emplace_back(BC3DPoint((ul.x + ur.x) / 2.0, (ul.y + ur.y) / 2.0, 0.0), ul);
            }
            b->CloseIteration();
            h = b->OpenVertBeams(c, 0);
            std::size_t j = 0;
            reads = 0;
            for (const SidePartGeometry* g = h >= 0 ? b->ReadNextVertBeam(h) : nullptr;
                 g && j < plan.size() && reads < kMaxBarReads; g = b->ReadNextVertBeam(h), ++reads) {
                if (g->m_segment == kJointBar)
                    break;
                IDMemberLocation* l = BarLocation(*this, g->m_station, offset, 0, c, s, group, bars, members, piece);
                IDMember p;
                if (!l || !BarProbe(*this, bs, group, members, p))
                    return -1;
                double lower = 0.0, upper = 0.0;
                BarValues(*g, bs.bar->m_mass, p, lower, upper);
                const auto& [centre, corner] = plan[j++];
                l->m_origin = BC3DPoint(centre.x, centre.y, lower);
                l->m_x_point = BC3DPoint(centre.x, centre.y, upper);
                l->m_y_point = BC3DPoint(corner.x, corner.y, lower);
                l->m_values[0] = g->m_segment;
                l->m_values[1] = g->m_item;
                l->m_values[2] = g->m_gap;
                l->m_values[3] = g->m_miter;
                if (PlaceBar(*this, *l, p, bars, members) < 0)
                    return -1;
            }
            b->CloseIteration();
        }
    }
    return 0;
}

int IDExportMetaData::AddSpiralFillingBarMembers(const KISpiralStairAccess& access)
{
    const ACSpiralBanister* ban = idrail::RailingOf(access);
    if (!ban)
        return 0;
    KISpiralBanister* b = &SpiralGeometry();
    for (int s = 0; s < 2; ++s) {
        const int group = m_railing_groups[3 * s];
        if (group < 0 || !b->Init(s, *ban) || !(b->m_fill & 4) || !b->m_sidepart ||
            !(b->m_sidepart->m_valid_mask & BAN_ELEM_FILL))
            continue;
        const BarSide bs(*b);
        const double offset = b->m_sidepart->m_post_fill_d;
        int bars = 0, members = 0;
        const int h = b->OpenVertBeams(0);
        int reads = 0;
        for (const SidePartGeometry* g = h >= 0 ? b->ReadNextVertBeam(h) : nullptr; g && reads < kMaxBarReads;
             g = b->ReadNextVertBeam(h), ++reads) {
            IDMemberLocation* l = BarLocation(*this, g->m_station, offset, s, 0, s, group, bars, members, 0);
            IDMember p;
            if (!l || !BarProbe(*this, bs, group, members, p))
                return -1;
            double lower = 0.0, upper = 0.0;
            BarValues(*g, bs.bar->m_mass, p, lower, upper);
            const double s0 = g->m_station;
            l->m_origin = BC3DPoint(s0, 0.0, lower);
            l->m_x_point = BC3DPoint(s0, 0.0, upper);
            l->m_y_point = BC3DPoint(s0, 100.0, upper);
            l->m_values[0] = g->m_segment;
            l->m_values[1] = g->m_item;
            l->m_values[2] = g->m_gap;
            l->m_values[3] = g->m_miter;
            if (PlaceBar(*this, *l, p, bars, members) < 0)
                return -1;
        }
        b->CloseIteration();
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Posts

namespace {

// What a post builder needs of one side: the profiles, the fixing code and the first side
// part's handrail offsets.
struct PostSide {
    const ProfileRecord* post = nullptr;
    const ProfileRecord* handrail = nullptr;
    int mount = 0;
    double top_offset = 0.0;  // post top against the handrail line, negative into the handrail
    double lateral = 0.0;     // handrail beside the post axis
    int side = 0;
    bool turned = false;
};

// The member of a post from its side-view outline; t the bottom axis height to `bottom`.
IDMember PostProbe(const IDExportMetaData& m, const PostSide& ps, const SidePartGeometry& g, double& top,
                   double& bottom)
{
    const SideOutline o(g);
    const double rx = g.m_origin.x;
    top = EdgeHeight(o.tf, o.kt, o.tb, o.top_kink, rx);
    bottom = EdgeHeight(o.bf, o.kb, o.bb, o.bottom_kink, rx);
    const bool mitred = ps.mount == 36 || ps.mount == 53;
    if (mitred)
        bottom = g.m_origin.y;

    IDMember p;
    p.SetDefaults();
    p.m_usage = ID_USAGE_POST;
    p.m_count = 1;
    p.m_length = p.m_length2 = std::fabs(std::max(o.tf.y, o.tb.y) - std::min(o.bf.y, o.bb.y));
    p.m_step_length = top - bottom;
    p.m_weight = p.m_step_length * ps.post->m_mass / 1000.0;
    if (o.bottom_kink) {
        p.m_start_cut_angle = 90.0;
        p.m_start_cut_turn = 0.0;
    } else if (mitred) {
        p.m_start_cut_angle = 45.0;
        const bool plus = (ps.side == 0 && m.m_direction == 1) || (ps.side == 1 && m.m_direction == -1);
        p.m_start_cut_turn = plus ? 90.0 : -90.0;
    } else {
        p.m_start_cut_angle = EdgeCutAngle(o.bf, o.bb);
        p.m_start_cut_turn = 180.0;
    }
    p.m_end_cut_angle = o.top_kink ? 90.0 : EdgeCutAngle(o.tf, o.tb);
    p.m_end_cut_turn = 0.0;
    p.m_cuts_flipped = ps.turned ? 1 : 0;

    // The top where it meets the handrail.
    IDMemberJoint& j = p.m_end_joint;
    j.m_usage = ID_USAGE_HANDRAIL;
    j.m_size = ps.handrail->m_h;
    if (ps.top_offset > 0.0) {
        j.m_type = 0;
        j.m_depth = 0.0;
        j.m_width = -1.0;
    } else {
        j.m_depth = -ps.top_offset;
        const bool round_post = ps.post->m_kind == 5 || ps.post->m_kind == 7;
        const double half = (round_post ? ps.post->m_h : ps.post->m_b) / 2.0;
        j.m_type = EndJoint(j.m_depth, half, ps.handrail->m_h / 2.0, IsRound(*ps.handrail), j.m_width);
    }
    if (ps.lateral < 0.0)
        j.m_type = 2;
    else if (ps.lateral > 0.0)
        j.m_type = 3;
    // A top or foot of two planes under a bend keeps the square cut and the full length in the
    // list; its row sends the fitter to the member drawing, which shows both planes.
    const char16_t* kink = o.top_kink && o.bottom_kink ? u"Kopf/Fu\u00df s. Zeichnung"
                           : o.top_kink                ? u"Kopf s. Zeichnung"
                           : o.bottom_kink             ? u"Fu\u00df s. Zeichnung"
                                                       : nullptr;
    // The coping values stand clear of the shape symbols the list draws in the column's start.
    if (j.m_type == 1)
        FormatText(p.m_remark, ID_TEXT_CAP, u"                   %.0f/%.1f%s%s", j.m_depth, j.m_size,
                   kink ? u"  " : u"", kink ? kink : u"");
    else if (kink)
        IDSetText(p.m_remark, kink);

    // The outline relative to the axis bottom; of the iteration fields only the post's own.
    p.m_side_part = g;
    p.m_side_part.m_item = 0;
    p.m_side_part.m_gap = p.m_side_part.m_miter = 0.0;
    for (BC3DLine* e : {&p.m_side_part.m_edge0, &p.m_side_part.m_edge1, &p.m_side_part.m_edge2}) {
        e->m_start.x -= rx;
        e->m_start.y -= bottom;
        e->m_end.x -= rx;
        e->m_end.y -= bottom;
    }
    p.m_side_part.m_origin = BC3DPoint(0.0, g.m_origin.y - bottom, 0.0);
    return p;
}

// The holes where the rails of the post's side and flight pass its faces x_f and x_b (all rails
// of the side for the spiral stair, flight -1), in the post's frame.
std::vector<IDHole> PostHoles(const IDExportMetaData& m, const IDMemberLocation& post, int side, int flight,
                              double xf, double xb, double size_a, double size_b, bool turned)
{
    std::vector<IDHole> holes;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation& r = *m.GetLocation(i);
        if (r.m_usage != ID_USAGE_UPPER_BOOM && r.m_usage != ID_USAGE_LOWER_BOOM && r.m_usage != ID_USAGE_FILLING_BOOM &&
            r.m_usage != ID_USAGE_FOOT_BRACKET)
            continue;
        if (r.m_keys[2] != side || (flight >= 0 && r.m_keys[0] != flight && r.m_keys[1] != flight))
            continue;
        if (!(r.m_stations[0] < xf && r.m_stations[1] > xf))
            continue;
        const IDMember* rail = m.GetMember(r.m_member);
        const IDCrossSection* cs = rail ? m.GetCrossSection(rail->m_cross_section) : nullptr;
        if (!cs)
            continue;
        const double dz = r.m_x_point.z - r.m_origin.z;
        const double run = std::hypot(r.m_x_point.x - r.m_origin.x, r.m_x_point.y - r.m_origin.y);
        const double phi = run > 0.0 ? std::atan(std::fabs(dz) / run) : 0.0;
        const double q = run > 0.0 ? dz / run : 0.0;
        const double c = 100.0 * std::cos(phi), sn = 100.0 * std::sin(phi);
        const auto add = [&](double x, double face) {
            IDHole h;
            h.m_diameter = cs->m_size_a;
            h.m_usage = rail->m_usage;
            h.m_angle = phi;
            const double z = (x - r.m_stations[0]) * q + r.m_origin.z - post.m_origin.z;
            if (!turned) {
                const double a = face * size_a / 2.0;
                h.m_origin = BC3DPoint(z, 0.0, a);
                h.m_x_point = BC3DPoint(z + c, 0.0, sn + a);
                h.m_y_point = BC3DPoint(z, face * 100.0, a);
            } else {
                const double b = -face * size_b / 2.0;
                h.m_origin = BC3DPoint(z, b, 0.0);
                h.m_x_point = BC3DPoint(z + c, b - sn, 0.0);
                h.m_y_point = BC3DPoint(z, b, face * 100.0);
            }
            holes.push_back(h);
        };
        add(xf, 1.0);
        if (r.m_stations[1] > xb)
            add(xb, -1.0);
    }
    return holes;
}

// The end cuts of a new post: plane cuts (turned by 90 for a turned post) and copings of
// kinked ends.
int AddPostCutouts(IDExportMetaData& m, int id, const SidePartGeometry& g, double top, double bottom)
{
    IDMember& r = *m.GetMember(id);
    const double turn = r.m_cuts_flipped ? 90.0 : 0.0;
    r.m_start_cut_turn += turn;
    r.m_end_cut_turn += turn;
    const int result = m.AddEndCutCutouts(id);
    IDMember& p = *m.GetMember(id);
    p.m_start_cut_turn -= turn;
    p.m_end_cut_turn -= turn;
    if (result < 0)
        return -1;
    const SideOutline o(g);
    const double rx = g.m_origin.x;
    const auto frame = [rx](const BC3DPoint& q, double base) { return BC3DPoint(q.y - base, rx - q.x, 0.0); };
    if (o.bottom_kink &&
        AddCoping(m, *m.GetMember(id), {frame(o.bf, bottom), frame(o.kb, bottom), frame(o.bb, bottom)},
                  std::numbers::pi / 2.0, 0.0) < 0)
        return -1;
    if (o.top_kink) {
        IDMember& q = *m.GetMember(id);
        if (AddCoping(m, q, {frame(o.tf, top), frame(o.kt, top), frame(o.tb, top)}, -std::numbers::pi / 2.0,
                      q.m_step_length) < 0)
            return -1;
    }
    return 0;
}

// One post: location (keys 0 to 3 and 7 set by the caller), member and holes.
int PlacePost(IDExportMetaData& m, const PostSide& ps, const SidePartGeometry& side_outline, int location, int flight,
              int group, int& members, int& locations)
{
    double top = 0.0, bottom = 0.0;
    IDMember probe = PostProbe(m, ps, side_outline, top, bottom);
    idrail::RailElement el;
    if (!idrail::FindOrAddProfile(m, *ps.post, ps.turned, el))
        return -1;
    probe.m_cross_section = el.cross_section;
    probe.m_material = el.material;
    FormatText(probe.m_position, ID_POSITION_CAP, u"%d.%d.%d", group + 1, kElementPost, members + 1);
    const IDCrossSection& cs = *m.GetCrossSection(el.cross_section);
    IDMemberLocation& l = *m.GetLocation(location);
    l.m_keys[4] = locations;
    l.m_keys[5] = members;
    const double rx = side_outline.m_origin.x;
    const double half = (side_outline.m_edge1.m_start.x - side_outline.m_edge0.m_start.x) / 2.0;
    BC3DPoint origin = l.m_origin;
    origin.z = bottom;
    l.m_origin = origin;
    IDMemberLocation frame = l;
    const std::vector<IDHole> holes =
        PostHoles(m, frame, ps.side, flight, rx - half, rx + half, cs.m_size_a, cs.m_size_b, ps.turned);
    int added = 0;
    const int id = PlaceWithHoles(m, location, probe, holes, group, added);
    if (id < 0)
        return -1;
    if (added) {
        if (AddPostCutouts(m, id, side_outline, top, bottom) < 0)
            return -1;
        ++members;
    }
    ++locations;
    return 0;
}

}  // namespace

int IDExportMetaData::AddPostMembers(const KIStairAccess& access)
{
    // Posts and locations made per side part (its group).
    int members[6] = {}, locations[6] = {};
    const ACBanister* ban = idrail::RailingOf(access);
    const auto any = [](const KIBanister&) { return true; };
    return ForEachStairPost(*this, access, u"AddPostMembers", any,
                            [&](const KIBanister& b, const ACBanisterSidePart& sp, int s, int i, int group, int n,
                                const SidePartGeometry& side, const SidePartGeometry& space) {
        PostSide ps;
        ps.post = b.m_prof_post;
        ps.handrail = b.m_prof_handrail;
        ps.mount = b.m_mount_type;
        ps.side = s;
        ps.turned = ps.post->m_rotated == 1;
        ps.top_offset = b.m_sideparts[0].m_post_hr_dz;
        ps.lateral = b.m_sideparts[0].m_dhr_post;
        const int loc = AddMemberLocation();
        if (loc < 0)
            return -1;
        IDMemberLocation& l = *GetLocation(loc);
        l.m_usage = ID_USAGE_POST;
        l.m_stations[0] = l.m_stations[1] = side.m_origin.x;
        l.m_keys[0] = 3 * s + i;
        l.m_keys[1] = i;
        l.m_keys[2] = s;
        l.m_keys[3] = group;
        l.m_keys[6] = idrail::RailingPiece(*ban, s, i);
        l.m_keys[7] = n;
        // Frame: the axis upward from the bottom, y along the side line (across it for a
        // turned post).
        const BC3DPoint q = space.m_origin;
        double dx = space.m_edge1.m_start.x - q.x, dy = space.m_edge1.m_start.y - q.y;
        if (std::hypot(dx, dy) < kTol) {
            dx = 100.0 * sp.m_line.m_sin;
            dy = 100.0 * sp.m_line.m_cos;
        }
        if (ps.turned) {
            // +90 degrees in the plan's sense (clockwise from +y).
            const double tx = dy, ty = -dx;
            dx = tx;
            dy = ty;
        }
        l.m_origin = BC3DPoint(q.x, q.y, 0.0);
        l.m_x_point = BC3DPoint(q.x, q.y, 0.0);
        l.m_y_point = BC3DPoint(q.x + dx, q.y + dy, 0.0);
        const SideOutline o(side);
        const double top_z = EdgeHeight(o.tf, o.kt, o.tb, o.top_kink, side.m_origin.x);
        if (PlacePost(*this, ps, side, loc, i, group, members[group], locations[group]) < 0)
            return -1;
        IDMemberLocation& placed = *GetLocation(loc);
        placed.m_x_point.z = top_z;
        placed.m_y_point.z = ps.turned ? placed.m_origin.z : top_z;
        return 0;
    });
}

int IDExportMetaData::AddSpiralPostMembers(const KISpiralStairAccess& access)
{
    int members[6] = {}, locations[6] = {};
    const auto any = [](const KISpiralBanister&) { return true; };
    return ForEachSpiralPost(*this, access, any,
                             [&](const KISpiralBanister& b, const ACSpiralBanisterSP& sp, int s, int group, int n,
                                 const SidePartGeometry& side) {
        PostSide ps;
        ps.post = b.m_prof_post;
        ps.handrail = b.m_prof_handrail;
        ps.mount = b.m_mount_type;
        ps.side = s;
        ps.top_offset = sp.m_post_hr_dz;
        ps.lateral = sp.m_dhr_post;
        const int loc = AddMemberLocation();
        if (loc < 0)
            return -1;
        const SideOutline o(side);
        const double rx = side.m_origin.x;
        const double top = EdgeHeight(o.tf, o.kt, o.tb, o.top_kink, rx);
        IDMemberLocation& l = *GetLocation(loc);
        l.m_usage = ID_USAGE_POST;
        l.m_stations[0] = l.m_stations[1] = rx;
        l.m_keys[0] = s;
        l.m_keys[1] = 0;
        l.m_keys[2] = s;
        l.m_keys[3] = group;
        l.m_keys[6] = 0;  // a spiral side is one railing piece
        l.m_keys[7] = n;
        // In the developed side view: the axis upward, y across the side.
        l.m_origin = BC3DPoint(rx, 0.0, 0.0);
        l.m_x_point = BC3DPoint(rx, 0.0, top);
        l.m_y_point = BC3DPoint(rx, 100.0, top);
        return PlacePost(*this, ps, side, loc, -1, group, members[group], locations[group]);
    });
}

// ---------------------------------------------------------------------------------------------
// Base plates

namespace {

constexpr int kElementPlate = 7;
constexpr int kMountPlate = 16;    // the posts stand on base plates
constexpr int kMountUpright = 32;  // the plate stands at the side of the stringer

// The plate's sizes from its profile and the base plate dialog's values.
struct Plate {
    const ProfileRecord* profile = nullptr;
    int pattern = 0;
    double length = 0.0, end = 0.0, edge = 0.0, diameter = 0.0;

    explicit Plate(const ProfileRecord& p)
        : profile(&p), pattern(p.m_hole_pattern), length(p.m_extra_a), end(p.m_extra_b), edge(p.m_extra_c),
          diameter(p.m_hole_d)
    {
    }
};

// The holes of a plate in its frame (x along it, y through it, z across it).
std::vector<IDHole> PlateHoles(const Plate& plate)
{
    std::vector<IDHole> holes;
    if (plate.pattern <= 0)
        return holes;
    const double u = plate.pattern >= 3 ? plate.edge - plate.profile->m_h / 2.0 : 0.0;
    const double y = -plate.profile->m_b / 2.0;
    std::vector<std::pair<double, double>> at = {{plate.end, u}, {plate.length - plate.end, u}};
    if (plate.pattern >= 3) {
        at.emplace_back(plate.end, -u);
        at.emplace_back(plate.length - plate.end, -u);
    }
    for (const auto& [x, z] : at) {
        IDHole h;
        h.m_diameter = plate.diameter;
        h.m_usage = ID_USAGE_BASE_PLATE;
        h.m_origin = BC3DPoint(x, y, z);
        h.m_x_point = BC3DPoint(x + 100.0, y, z);
        h.m_y_point = BC3DPoint(x, y, z + 100.0);
        holes.push_back(h);
    }
    return holes;
}

// The member of a plate, placed at the location with the group's counters.
int PlacePlate(IDExportMetaData& m, const Plate& plate, int location, int group)
{
    IDMember p;
    p.SetDefaults();
    p.m_usage = ID_USAGE_BASE_PLATE;
    p.m_count = 1;
    idrail::RailElement el;
    if (!idrail::FindOrAddProfile(m, *plate.profile, false, el))
        return -1;
    p.m_cross_section = el.cross_section;
    p.m_material = el.material;
    std::int32_t& members = m.m_group_member_counts[group];
    std::int32_t& locations = m.m_group_location_counts[group];
    FormatText(p.m_position, ID_POSITION_CAP, u"%d.%d.%d", group + 1, kElementPlate, members + 1);
    p.m_length = p.m_length2 = p.m_step_length = plate.length;
    p.m_weight = plate.length * plate.profile->m_mass / 1000.0;
    p.m_start_joint.m_type = 0;
    p.m_start_joint.m_depth = p.m_start_joint.m_width = p.m_start_joint.m_size = 0.0;
    IDMemberLocation& l = *m.GetLocation(location);
    l.m_keys[4] = locations;
    l.m_keys[5] = members;
    int added = 0;
    if (PlaceWithHoles(m, location, p, PlateHoles(plate), group, added) < 0)
        return -1;
    members += added;
    ++locations;
    return 0;
}

}  // namespace

int IDExportMetaData::AddBasePlateMembers(const KIStairAccess& access)
{
    const ACBanister* ban = idrail::RailingOf(access);
    const auto plates = [](const KIBanister& b) { return (b.m_mount_type & kMountPlate) != 0; };
    return ForEachStairPost(*this, access, u"AddBasePlateMembers", plates,
                            [&](const KIBanister& b, const ACBanisterSidePart& sp, int s, int i, int group, int n,
                                const SidePartGeometry& side, const SidePartGeometry& space) {
        const Plate plate(*b.m_prof_base_plate);
        const bool upright = (b.m_mount_type & kMountUpright) != 0;
        double half_width = 0.0, edge = 0.0, offset = 0.0, half_depth = 0.0, mount = 0.0;
        sp.GetPostMountOffsets(half_width, edge, offset, half_depth, mount);
        const BC3DPoint f = space.m_origin;
        const BC3DPoint &a = space.m_edge0.m_end, &c = space.m_edge1.m_end;
        const double run = std::hypot(c.x - a.x, c.y - a.y);
        const double t = upright || run <= 0.0 ? 0.0 : std::atan((c.z - a.z) / run);
        const double half = plate.length / 2.0;

        const int loc = AddMemberLocation();
        if (loc < 0)
            return -1;
        IDMemberLocation& l = *GetLocation(loc);
        l.m_usage = ID_USAGE_BASE_PLATE;
        const int keys[] = {3 * s + i, i, s, group};
        for (int k = 0; k < 4; ++k)
            l.m_keys[k] = keys[k];
        l.m_keys[6] = idrail::RailingPiece(*ban, s, i);
        l.m_keys[7] = n;
        const double s0 = side.m_origin.x;
        l.m_stations[1] = s0;
        l.m_stations[0] = plate.pattern == 2 ? s0 : s0 - half * std::cos(t);
        if (upright) {
            const double ax = mount + std::numbers::pi / 2.0;
            const double d = GetProfileWidth(*b.m_prof_post) / 2.0 + offset - plate.profile->m_b / 2.0;
            const BC3DPoint centre(f.x - std::cos(ax) * d, f.y + std::sin(ax) * d, f.z);
            const BC3DPoint along(centre.x - half * std::sin(ax), centre.y - half * std::cos(ax), f.z);
            l.m_x_point = centre;
            if (plate.pattern == 2) {
                l.m_origin = BC3DPoint(centre.x, centre.y, f.z - half);
                l.m_y_point = along;
            } else {
                l.m_origin = along;
                l.m_y_point = BC3DPoint(centre.x, centre.y, f.z + 100.0);
            }
        } else {
            // Lying on its support, tilted with it: x along the edge, y up from it.
            const double ux = std::sin(edge) * std::cos(t), uy = std::cos(edge) * std::cos(t), uz = std::sin(t);
            const double nx = -std::sin(edge) * std::sin(t), ny = -std::cos(edge) * std::sin(t),
                         nz = std::cos(t);
            const double lift = plate.profile->m_b / 2.0;
            const BC3DPoint centre(f.x + nx * lift, f.y + ny * lift, f.z + nz * lift);
            l.m_origin = BC3DPoint(centre.x - ux * half, centre.y - uy * half, centre.z - uz * half);
            l.m_x_point = centre;
            l.m_y_point = BC3DPoint(centre.x + nx * 100.0, centre.y + ny * 100.0, centre.z + nz * 100.0);
        }
        return PlacePlate(*this, plate, loc, group);
    });
}

int IDExportMetaData::AddSpiralBasePlateMembers(const KISpiralStairAccess& access)
{
    const auto plates = [](const KISpiralBanister& b) { return (b.m_mount_type & kMountPlate) != 0; };
    return ForEachSpiralPost(*this, access, plates,
                             [&](const KISpiralBanister& b, const ACSpiralBanisterSP&, int s, int group, int n,
                                 const SidePartGeometry& side) {
        const Plate plate(*b.m_prof_base_plate);
        const int loc = AddMemberLocation();
        if (loc < 0)
            return -1;
        IDMemberLocation& l = *GetLocation(loc);
        l.m_usage = ID_USAGE_BASE_PLATE;
        const int keys[] = {s, 0, s, group};
        for (int k = 0; k < 4; ++k)
            l.m_keys[k] = keys[k];
        l.m_keys[6] = 0;
        l.m_keys[7] = n;
        // In the developed side view: upright along the side, or lying under the foot.
        const double s0 = side.m_origin.x, f0 = side.m_origin.y, half = plate.length / 2.0;
        l.m_stations[0] = s0 - half;
        l.m_stations[1] = s0;
        l.m_origin = BC3DPoint(s0 - half, 0.0, f0);
        l.m_x_point = BC3DPoint(s0, 0.0, f0);
        l.m_y_point = (b.m_mount_type & kMountUpright) ? BC3DPoint(s0, 0.0, f0 + 100.0) : BC3DPoint(s0, 100.0, f0);
        return PlacePlate(*this, plate, loc, group);
    });
}

// ---------------------------------------------------------------------------------------------
// Bridges

namespace {

bool HasBridges(int code) { return code == 36 || code == 53 || code == 38 || code == 55; }

bool Mitred(int code) { return code == 36 || code == 53; }

// A bridge of profile p (sizes a, b) of length L from the stringer side to the post axis: a
// square web ("mit Steg") or a piece of the post profile mitred onto the post ("auf Gehrung").
int PlaceBridge(IDExportMetaData& m, const ProfileRecord& p, double size_a, double size_b, bool mitred, double length,
                bool turned, int location, int group)
{
    IDMember r;
    r.SetDefaults();
    r.m_usage = ID_USAGE_BRIDGE;
    r.m_count = 1;
    IDCrossSection probe;
    probe.SetFromProfile(p);
    probe.m_size_a = size_a;
    probe.m_size_b = size_b;
    int cs = m.FindCrossSectionSized(probe);
    if (cs < 0) {
        cs = m.AddCrossSection();
        if (cs < 0)
            return -1;
        IDCrossSection& c = *m.GetCrossSection(cs);
        c.SetFromProfile(p);
        c.m_size_a = size_a;
        c.m_size_b = size_b;
    }
    idrail::RailElement el;
    if (!idrail::FindOrAddProfile(m, p, false, el))  // the material; the profile is found above
        return -1;
    r.m_cross_section = cs;
    r.m_material = el.material;
    std::int32_t& members = m.m_group_member_counts[group];
    std::int32_t& locations = m.m_group_location_counts[group];
    FormatText(r.m_position, ID_POSITION_CAP, u"%d.%d.%d", group + 1, kElementPlate, members + 1);
    r.m_length = r.m_length2 = length;
    r.m_step_length = mitred ? length - p.m_b / 2.0 : length;
    r.m_weight = r.m_step_length * p.m_mass / 1000.0;
    r.m_end_cut_angle = mitred ? 45.0 : 90.0;
    const double a = r.m_step_length;
    if (mitred) {
        r.m_axes.m_first.SetCoords(0.0, 0.0, 0.0, 0.0, 0.0, -p.m_b / 2.0);
        r.m_axes.m_second.SetCoords(a, 0.0, 0.0, a - p.m_b / 2.0, p.m_b / 2.0, 0.0);
    } else {
        r.m_axes.m_first.SetCoords(0.0, 0.0, 0.0, 0.0, 0.0, p.m_h / 2.0);
        r.m_axes.m_second.SetCoords(length, 0.0, 0.0, length, p.m_h / 2.0, 0.0);
    }
    r.m_cuts_flipped = turned ? 1 : 0;
    IDMemberLocation& l = *m.GetLocation(location);
    l.m_keys[4] = locations;
    l.m_keys[5] = members;
    int id = m.FindEqualMember(group, r, location);
    if (id < 0) {
        id = m.AddMember();
        if (id < 0)
            return -1;
        IDMember& n = *m.GetMember(id);
        n = r;
        n.m_id = id;
        const double turn = turned ? 90.0 : 0.0;
        n.m_start_cut_turn += turn;
        n.m_end_cut_turn += turn;
        const int cut = m.AddEndCutCutouts(id);
        IDMember& back = *m.GetMember(id);
        back.m_start_cut_turn -= turn;
        back.m_end_cut_turn -= turn;
        if (cut < 0)
            return -1;
        ++members;
    }
    m.GetLocation(location)->m_member = id;
    ++locations;
    return 0;
}

}  // namespace

int IDExportMetaData::AddBridgeMembers(const KIStairAccess& access)
{
    const ACBanister* ban = idrail::RailingOf(access);
    const auto bridges = [](const KIBanister& b) { return HasBridges(b.m_mount_type); };
    return ForEachStairPost(*this, access, u"AddBridgeMembers", bridges,
                            [&](const KIBanister& b, const ACBanisterSidePart& sp, int s, int i, int group, int n,
                                const SidePartGeometry& side, const SidePartGeometry& space) {
        const int code = b.m_mount_type;
        const bool mitred = Mitred(code);
        const ProfileRecord& post = *b.m_prof_post;
        const ProfileRecord& p = mitred ? post : *b.m_prof_footbridge;
        const bool turned = mitred ? post.m_rotated != 1 : p.m_rotated == 1;
        const double t = (code & kMountPlate) ? b.m_prof_base_plate->m_b : 0.0;
        double half_width = 0.0, edge = 0.0, d = 0.0, half_depth = 0.0, alpha = 0.0;
        sp.GetPostMountOffsets(half_width, edge, d, half_depth, alpha);
        const int loc = AddMemberLocation();
        if (loc < 0)
            return -1;
        IDMemberLocation& l = *GetLocation(loc);
        l.m_usage = ID_USAGE_BRIDGE;
        l.m_stations[0] = l.m_stations[1] = side.m_origin.x;
        const int keys[] = {3 * s + i, i, s, group};
        for (int k = 0; k < 4; ++k)
            l.m_keys[k] = keys[k];
        l.m_keys[6] = idrail::RailingPiece(*ban, s, i);
        l.m_keys[7] = n;
        // From the stringer side to the post axis Q.
        const BC3DPoint q = space.m_origin;
        const double a = alpha + std::numbers::pi / 2.0;
        const double e = GetProfileWidth(post) / 2.0 + d - t;
        const double ux = std::cos(a), uy = -std::sin(a);  // from the stringer to the post
        const double reach = std::fabs(e) > kTol ? e : 100.0;
        l.m_origin = BC3DPoint(q.x - ux * reach, q.y - uy * reach, q.z);
        l.m_x_point = std::fabs(e) > kTol ? q : BC3DPoint(q.x, q.y, q.z);
        l.m_y_point = turned ? BC3DPoint(l.m_origin.x - uy * 100.0, l.m_origin.y + ux * 100.0, q.z)
                             : BC3DPoint(l.m_origin.x, l.m_origin.y, q.z + 100.0);
        const double length = mitred ? p.m_b + d - t : d - t;
        return PlaceBridge(*this, p, p.m_h, p.m_b, mitred, length, turned, loc, group);
    });
}

int IDExportMetaData::AddSpiralBridgeMembers(const KISpiralStairAccess& access)
{
    const auto bridges = [](const KISpiralBanister& b) { return HasBridges(b.m_mount_type); };
    return ForEachSpiralPost(*this, access, bridges,
                             [&](const KISpiralBanister& b, const ACSpiralBanisterSP& sp, int s, int group, int n,
                                 const SidePartGeometry& side) {
        const int code = b.m_mount_type;
        const bool mitred = Mitred(code);
        const ProfileRecord& p = mitred ? *b.m_prof_post : *b.m_prof_footbridge;
        const double t = (code & kMountPlate) ? b.m_prof_base_plate->m_b : 0.0;
        double hw = 0.0, hd = 0.0, d = 0.0;
        sp.GetPostMountOffsets(t, hw, hd, d);
        const double length = mitred ? p.m_b + d : d;
        const int loc = AddMemberLocation();
        if (loc < 0)
            return -1;
        IDMemberLocation& l = *GetLocation(loc);
        l.m_usage = ID_USAGE_BRIDGE;
        l.m_stations[0] = l.m_stations[1] = side.m_origin.x;
        const int keys[] = {s, 0, s, group};
        for (int k = 0; k < 4; ++k)
            l.m_keys[k] = keys[k];
        l.m_keys[6] = 0;
        l.m_keys[7] = n;
        // In the developed side view: across the side to the post, y up.
        const double x = side.m_origin.x, z = side.m_origin.y;
        const double reach = length > kTol ? length : 100.0;
        l.m_origin = BC3DPoint(x, -reach, z);
        l.m_x_point = BC3DPoint(x, 0.0, z);
        l.m_y_point = BC3DPoint(x, -reach, z + 100.0);
        const double a = mitred ? p.m_b : p.m_h, bb = mitred ? p.m_h : p.m_b;
        return PlaceBridge(*this, p, a, bb, mitred, length, false, loc, group);
    });
}

// ---------------------------------------------------------------------------------------------
// Filling panels

namespace {

constexpr double kSheetThickness = 10.0;
constexpr double kSheetMass = 78.5;  // kg/m² of a 10 mm steel sheet
constexpr int kPanelFill = 0x100;

struct PanelPoint {
    double x, y;
};

// The panel's outline in its side view (station, height): the upper edge in order, the lower
// edge back; collinear and repeated points dropped.
std::vector<PanelPoint> PanelOutline(const KCPointLine& upper, const KCPointLine& lower)
{
    std::vector<PanelPoint> pts;
    const auto add = [&pts](const BCLinePoint& p) {
        if (pts.empty() || std::hypot(p.station - pts.back().x, p.z - pts.back().y) > kTol)
            pts.push_back({p.station, p.z});
    };
    for (int i = 0; i < upper.m_npoints; ++i)
        add(upper.m_points[i]);
    for (int i = lower.m_npoints - 1; i >= 0; --i)
        add(lower.m_points[i]);
    if (pts.size() > 1 && std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y) <= kTol)
        pts.pop_back();
    return pts;
}

double PolygonArea(const std::vector<PanelPoint>& pts)
{
    double a = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const PanelPoint &p = pts[i], &q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2.0;
}

// Whether every corner of the outline is square (straight runs through a point do not count).
bool IsRectangle(const std::vector<PanelPoint>& pts)
{
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PanelPoint &a = pts[(i + n - 1) % n], &b = pts[i], &c = pts[(i + 1) % n];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        if (lu <= kTol || lv <= kTol)
            continue;
        const double cross = (ux * vy - uy * vx) / (lu * lv), dot = (ux * vx + uy * vy) / (lu * lv);
        if (std::fabs(cross) < 1e-9 && dot > 0.0)
            continue;  // straight on
        if (std::fabs(dot) > 1e-9)
            return false;
    }
    return true;
}

// One panel: its own plate section, member, cutout (when not a rectangle) and location.
int AddPanel(IDExportMetaData& m, const KCPointLine& upper, const KCPointLine& lower, const ProfileRecord& bar,
             bool size_text, int group, int n, IDMemberLocation& frame)
{
    std::vector<PanelPoint> pts = PanelOutline(upper, lower);
    if (pts.size() < 3)
        return 0;
    const PanelPoint start = pts.front();
    for (PanelPoint& p : pts) {
        p.x -= start.x;
        p.y -= start.y;
    }
    double min_x = pts[0].x, max_x = pts[0].x, min_y = pts[0].y, max_y = pts[0].y;
    for (const PanelPoint& p : pts) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    const double height = max_y - min_y;

    const int cs = m.AddCrossSection();
    if (cs < 0)
        return -1;
    {
        IDCrossSection& c = *m.GetCrossSection(cs);
        c.m_kind = ID_SECTION_PLATE;
        c.m_outline.AllocElements(2 * static_cast<int>(pts.size()) + 2);  // a turn and a run per corner
        c.m_outline.SetStart(0.0, 0.0, 0.0);
        for (std::size_t i = 1; i < pts.size(); ++i)
            c.m_outline.LineTo(pts[i].x, pts[i].y);
        c.m_outline.LineTo(0.0, 0.0);
        IDSetText(c.m_designation, u"BL10");
        if (size_text)
            IDSetText(c.m_size_text, u"BL10");
        c.m_size_a = kSheetThickness;
        c.m_size_b = height;
    }
    idrail::RailElement el;
    if (!idrail::FindOrAddProfile(m, bar, false, el))
        return -1;

    const int id = m.AddMember();
    if (id < 0)
        return -1;
    // A fresh record: nothing of an earlier build's member in the same place stays.
    *m.GetMember(id) = IDMember();
    m.GetMember(id)->m_id = id;
    if (!IsRectangle(pts)) {
        // The waste of a sheet 100 mm larger all round: the outline without its closing run
        // (backwards for a stair turning the other way), round the box.
        const int cut = m.AddCutout();
        if (cut < 0)
            return -1;
        IDCutout& c = *m.GetCutout(cut);
        std::vector<PanelPoint> run = pts;
        if (m.m_direction == -1)
            std::reverse(run.begin(), run.end());
        c.m_outline.AllocElements(2 * static_cast<int>(run.size()) + 12);
        c.m_outline.SetStart(max_x + 100.0, run[0].y, 0.0);
        for (std::size_t i = 1; i < run.size(); ++i)
            c.m_outline.LineTo(run[i].x, run[i].y);
        c.m_outline.LineTo(min_x - 100.0, min_y);
        c.m_outline.LineTo(min_x - 100.0, max_y + 100.0);
        c.m_outline.LineTo(max_x + 100.0, max_y + 100.0);
        c.m_outline.LineTo(max_x + 100.0, min_y);
        c.m_origin = BC3DPoint(-min_x, 0.0, -height / 2.0);
        c.m_x_point = BC3DPoint(100.0 - min_x, 0.0, -height / 2.0);
        c.m_y_point = BC3DPoint(100.0 - min_x, 0.0, 100.0 - height / 2.0);
        c.m_extent1 = 500.0;
        c.m_extent2 = -500.0;
        IDMember& r = *m.GetMember(id);
        r.m_cutouts.push_back(cut);
        r.m_start_extra = r.m_end_extra = 100.0;
    }
    IDMember& r = *m.GetMember(id);
    r.m_usage = ID_USAGE_FILLING_PANEL;
    r.m_count = 1;
    r.m_cross_section = cs;
    r.m_material = el.material;
    IDSetText(r.m_block_name, u"Füllung");
    FormatText(r.m_position, ID_POSITION_CAP, u"%d.%d.%d", group + 1, kElementBar, n + 1);
    r.m_length = r.m_length2 = kSheetThickness;
    r.m_start_cut_angle = r.m_end_cut_angle = 90.0;
    r.m_start_cut_turn = r.m_end_cut_turn = 0.0;
    const double area = PolygonArea(pts) / 1e6;
    r.m_area = area * 1e6;
    r.m_weight = area * kSheetMass;
    FormatText(r.m_remark, ID_TEXT_CAP, u"%.2f m²", area);
    for (IDMemberJoint* j : {&r.m_start_joint, &r.m_end_joint}) {
        j->m_usage = j->m_type = 0;
        j->m_depth = j->m_width = j->m_size = 0.0;
    }
    const int loc = m.AddMemberLocation();
    if (loc < 0)
        return -1;
    IDMemberLocation& l = *m.GetLocation(loc);
    frame.m_id = loc;
    frame.m_member = id;
    l = frame;
    return 0;
}

}  // namespace

int IDExportMetaData::AddFillingMembers(const KIStairAccess& access)
{
    const ACBanister* ban = idrail::RailingOf(access);
    if (!ban)
        return 0;
    auto b = std::make_unique<KIBanister>();
    for (int s = 0; s < 2; ++s) {
        if (!access.InitBanister(b.get(), s) || !(b->m_fill & kPanelFill))
            continue;
        const double offset = b->m_sideparts[0].m_post_fill_d;
        for (int f = 0; f < b->m_nflights && f < 3; ++f) {
            const int group = m_railing_groups[3 * s + f];
            if (group < 0)
                continue;
            const KCPointLine& side_line = b->m_sideparts[f].m_line;
            const int h = b->OpenFills(f);
            if (h < 1)
                continue;
            int n = 0;
            for (const SidePartGeometry* g = b->ReadNextFill(h); g && n < kMaxBarReads; g = b->ReadNextFill(h), ++n) {
                if (!g->m_line_a || !g->m_line_b || g->m_line_a->m_npoints < 1)
                    continue;
                const BCLinePoint& p = g->m_line_a->m_points[0];
                IDMemberLocation l;
                l.m_usage = ID_USAGE_FILLING_PANEL;
                l.m_origin = BC3DPoint(p.x, p.y, p.z);
                l.m_x_point = BC3DPoint(p.x + 100.0 * side_line.m_sin, p.y + 100.0 * side_line.m_cos, p.z);
                l.m_y_point = BC3DPoint(p.x, p.y, p.z + 100.0);
                l.m_stations[0] = p.station;
                l.m_stations[2] = offset;
                const int keys[] = {3 * s + f, f, s, group, n};
                for (int k = 0; k < 5; ++k)
                    l.m_keys[k] = keys[k];
                l.m_keys[6] = idrail::RailingPiece(*ban, s, f);
                if (AddPanel(*this, *g->m_line_a, *g->m_line_b, *b->m_prof_bar, true, group, n, l) < 0)
                    return -1;
            }
        }
        b->CloseIteration();
    }
    return 0;
}

int IDExportMetaData::AddSpiralFillingMembers(const KISpiralStairAccess& access)
{
    const ACSpiralBanister* ban = idrail::RailingOf(access);
    if (!ban)
        return 0;
    KISpiralBanister* b = &SpiralGeometry();
    for (int s = 0; s < 2; ++s) {
        const int group = m_railing_groups[3 * s];
        if (group < 0 || !b->Init(s, *ban) || !(b->m_fill & kPanelFill) || !b->m_sidepart)
            continue;
        const double offset = b->m_sidepart->m_post_fill_d;
        const int h = b->OpenFills();
        int n = 0;
        for (const SidePartGeometry* g = h >= 1 ? b->ReadNextFill(h) : nullptr; g && n < kMaxBarReads;
             g = b->ReadNextFill(h), ++n) {
            if (!g->m_line_a || !g->m_line_b || g->m_line_a->m_npoints < 1)
                continue;
            const BCLinePoint& p = g->m_line_a->m_points[0];
            // In the developed side view.
            IDMemberLocation l;
            l.m_usage = ID_USAGE_FILLING_PANEL;
            l.m_origin = BC3DPoint(p.station, 0.0, p.z);
            l.m_x_point = BC3DPoint(p.station + 100.0, 0.0, p.z);
            l.m_y_point = BC3DPoint(p.station, 0.0, p.z + 100.0);
            l.m_stations[0] = p.station;
            l.m_stations[2] = offset;
            const int keys[] = {s, 0, s, group, n};
            for (int k = 0; k < 5; ++k)
                l.m_keys[k] = keys[k];
            l.m_keys[6] = 0;
            if (AddPanel(*this, *g->m_line_a, *g->m_line_b, *b->m_prof_bar, false, group, n, l) < 0)
                return -1;
        }
        b->CloseIteration();
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Post marks and fixing holes on stringers

namespace {

constexpr double kMarkHalf = 10.0;        // half the arm of the cross that marks a post
constexpr double kStringerReach = 300.0;  // farthest a post stands from its stringer: across its
                                          // side line, or above or below its face
constexpr double kJointTol = 1.0;          // two pieces as near to a post as this share it

// Whether the member already holds a mark or fixing hole at (x, y) (a stringer member placed
// twice gets each post's features once).
bool HasMark(const IDExportMetaData& m, const IDMember& member, double x, double y)
{
    for (const std::int32_t id : member.m_contours) {
        const IDContour* c = m.GetContour(id);
        if (c && c->m_usage == ID_USAGE_HOLE_OR_MARK && std::abs(c->m_outline.m_start_x - x) < kTol &&
            std::abs(c->m_outline.m_start_y - y) < kTol)
            return true;
    }
    return false;
}

// The cross of 20 by 20 centred at (x, y) in the stringer's frame: 0, or -1 when the append failed.
int AddPostMark(IDExportMetaData& m, int member, double x, double y)
{
    const int id = m.AddContour();
    if (id < 0)
        return -1;
    IDContour& c = *m.GetContour(id);
    c.m_usage = ID_USAGE_HOLE_OR_MARK;
    c.m_origin.Set(0.0, 0.0, 0.0);
    BCArcLine& o = c.m_outline;
    o.AllocElements(8);
    o.Clear();
    o.SetStart(0.0, 0.0, 0.0);
    o.LineTo(0.0, kMarkHalf);
    o.LineTo(0.0, -kMarkHalf);
    o.LineTo(0.0, 0.0);
    o.LineTo(-kMarkHalf, 0.0);
    o.LineTo(kMarkHalf, 0.0);
    o.MoveTo(x, y);
    m.GetMember(member)->m_contours.push_back(id);
    return 0;
}

// Rows of a plate's holes about its centre: x along the plate, y across it; one level row for
// patterns 1 and 2, two rows symmetric about the centre for pattern 3.
std::vector<std::pair<double, double>> PlateHoleOffsets(const Plate& plate)
{
    const double dx = plate.length / 2.0 - plate.end;
    const double u = plate.edge - plate.profile->m_h / 2.0;
    if (plate.pattern >= 3)
        return {{-dx, u}, {dx, u}, {-dx, -u}, {dx, -u}};
    return {{-dx, 0.0}, {dx, 0.0}};
}

// The lowest and highest point where the vertical through x meets a closed outline: false when
// it misses the outline.
bool FaceAt(const BCArcLine& o, double x, double& lo, double& hi)
{
    lo = std::numeric_limits<double>::max();
    hi = std::numeric_limits<double>::lowest();
    const auto at = [&](double y) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    };
    for (int i = 0; i < o.GetCount(); ++i) {
        const BCArcLineElement& e = o.m_elements[i];
        if (e.IsPureTurn())
            continue;
        if (!e.IsArc()) {
            if (x < std::min(e.sx, e.ex) - kTol || x > std::max(e.sx, e.ex) + kTol)
                continue;
            if (std::abs(e.ex - e.sx) < kTol) {
                at(e.sy);
                at(e.ey);
            } else {
                at(e.sy + (e.ey - e.sy) * (x - e.sx) / (e.ex - e.sx));
            }
            continue;
        }
        // An arc's crossings with the vertical, where their polar angle about the centre (which
        // grows with a clockwise sweep) lies within the arc.
        const double dx = x - e.cx, q = e.r * e.r - dx * dx;
        if (q < 0.0)
            continue;
        const double p0 = std::atan2(e.sx - e.cx, e.sy - e.cy);
        for (const double dy : {std::sqrt(q), -std::sqrt(q)}) {
            const double t = std::remainder(std::atan2(dx, dy) - p0 - e.a / 2.0, 2.0 * std::numbers::pi);
            if (std::abs(t) <= std::abs(e.a) / 2.0 + kTol)
                at(e.cy + dy);
        }
    }
    return lo <= hi;
}

// The holes of the base plate bolted to the stringer's side, centred at (x, y) and turned by
// the stringer's slope; on a plate with outline only those that lie on it (a plate across the
// joint of two pieces leaves each piece its own holes). 0, or -1 when an append failed.
int AddPlateHoles(IDExportMetaData& m, int member, const Plate& plate, double x, double y, double slope,
                  const BCArcLine* outline)
{
    const double c = std::cos(slope), sn = std::sin(slope);
    const double w = -plate.profile->m_b / 2.0;
    for (const auto& [ax, ay] : PlateHoleOffsets(plate)) {
        const double hx = x + ax * c - ay * sn, hy = y + ax * sn + ay * c;
        double lo = 0.0, hi = 0.0;
        const double r = plate.diameter / 2.0;
        if (outline && !(FaceAt(*outline, hx, lo, hi) && hy - r > lo - kTol && hy + r < hi + kTol))
            continue;
        const int id = m.AddHole();
        if (id < 0)
            return -1;
        IDHole& h = *m.GetHole(id);
        h.m_diameter = plate.diameter;
        h.m_usage = ID_USAGE_HOLE_OR_MARK;
        h.m_origin = BC3DPoint(hx, w, hy);
        h.m_x_point = BC3DPoint(hx + 100.0, w, hy);
        h.m_y_point = BC3DPoint(hx, w, hy + 100.0);
        m.GetMember(member)->m_holes.push_back(id);
    }
    return 0;
}

// The reach of a post's features about the mark: the cross's upright arm, and with plate
// holes each hole (offset along, offset up, radius).
struct Feature {
    double along, up, radius;
};

std::vector<Feature> PostFeatures(const Plate* plate)
{
    std::vector<Feature> out = {{0.0, 0.0, kMarkHalf}};
    if (plate)
        for (const auto& [ax, ay] : PlateHoleOffsets(*plate))
            out.push_back({ax, ay, plate->diameter / 2.0});
    return out;
}

// Where a post's features go on a stringer plate of outline `outline` (in the piece's frame):
// at x, at the post's bottom y when they all lie on the plate's face there, else moved up or down
// by the least that brings them onto it (a post standing on the treads above a saddled stringer
// ends above it; its fixing then sits just under the top edge). Features beyond the piece's end
// (a post on the joint of two pieces) do not count; where the face is too narrow for them the
// mark goes to the middle of the face. False when the post stands beyond this piece: x off its
// outline, or y farther than the reach from its face.
bool OntoFace(const BCArcLine& outline, double x, double& y, const std::vector<Feature>& features)
{
    double lo = 0.0, hi = 0.0;
    if (!FaceAt(outline, x, lo, hi) || y > hi + kStringerReach || y < lo - kStringerReach)
        return false;
    double low = std::numeric_limits<double>::lowest(), high = std::numeric_limits<double>::max();
    for (const Feature& f : features) {
        double flo = 0.0, fhi = 0.0;
        if (!FaceAt(outline, x + f.along, flo, fhi))
            continue;
        low = std::max(low, flo - f.up + f.radius);
        high = std::min(high, fhi - f.up - f.radius);
    }
    y = low <= high ? std::clamp(y, low, high) : (lo + hi) / 2.0;
    return true;
}

// The post's cross and, with a plate, its holes on a stringer member at (x, y), unless the
// member holds them already. 0, or -1 when an append failed.
int MarkStringer(IDExportMetaData& m, int member, double x, double y, double slope, const Plate* plate,
                 const BCArcLine* outline)
{
    const IDMember* r = m.GetMember(member);
    if (!r || HasMark(m, *r, x, y))
        return 0;
    if (AddPostMark(m, member, x, y) < 0)
        return -1;
    return plate ? AddPlateHoles(m, member, *plate, x, y, slope, outline) : 0;
}

// The outline of a stringer plate member, or null for a member of another section.
const BCArcLine* PlateOutline(const IDExportMetaData& m, int member)
{
    const IDMember* r = m.GetMember(member);
    const IDCrossSection* cs = r ? m.GetCrossSection(r->m_cross_section) : nullptr;
    return cs && cs->m_kind == ID_SECTION_PLATE && cs->m_outline.GetCount() > 0 ? &cs->m_outline : nullptr;
}

// The location of post n of a side part: null when the post builder placed none.
const IDMemberLocation* PostLocation(const IDExportMetaData& m, int side, int flight, int n)
{
    for (int li = 0; li < m.m_location_count; ++li) {
        const IDMemberLocation& l = *m.GetLocation(li);
        if (l.m_usage == ID_USAGE_POST && l.m_keys[2] == side && l.m_keys[1] == flight && l.m_keys[7] == n)
            return &l;
    }
    return nullptr;
}

bool IsStringer(int usage)
{
    return usage == ID_USAGE_STRINGER || usage == ID_USAGE_SADDLED_STRINGER || usage == ID_USAGE_CHANNEL_STRINGER;
}

// The base plate of posts fixed by plates bolted to the stringer's side (both plate bits and a
// hole pattern), or none.
std::optional<Plate> BoltedPlate(int mount, const ProfileRecord* plate)
{
    if ((mount & (kMountPlate | kMountUpright)) != (kMountPlate | kMountUpright) || !plate || plate->m_hole_pattern < 1)
        return std::nullopt;
    return Plate(*plate);
}

double AlongLine(const BCLine& line, double x, double y)
{
    return (x - line.m_x1) * line.m_sin + (y - line.m_y1) * line.m_cos;
}

double AcrossLine(const BCLine& line, double x, double y)
{
    return (x - line.m_x1) * line.m_cos - (y - line.m_y1) * line.m_sin;
}

}  // namespace

int IDExportMetaData::AddStepLineFeatures(const KIStairAccess& access)
{
    const BCLine* side_lines[2] = {access.m_floor_plan.m_outer_fl, access.m_floor_plan.m_inner_fl};
    if (access.m_rect_stair) {
        side_lines[0] = access.m_rect_floor_plan.m_outer_fl;
        side_lines[1] = access.m_rect_floor_plan.m_inner_fl;
    }
    const int nlines = std::min<int>(access.m_nflights, 3);
    if (nlines < 1)
        return 0;
    const auto any = [](const KIBanister&) { return true; };
    return ForEachStairPost(*this, access, u"AddStepLineFeatures", any,
                            [&](const KIBanister& b, const ACBanisterSidePart&, int s, int i, int, int n,
                                const SidePartGeometry&, const SidePartGeometry&) {
        // The post's location placed by the post builder: where it stands in plan, its bottom.
        const IDMemberLocation* post = PostLocation(*this, s, i, n);
        if (!post || !side_lines[s])
            return 0;
        const BC3DPoint p = post->m_origin;
        const std::optional<Plate> plate = BoltedPlate(b.m_mount_type, b.m_prof_base_plate);
        const std::vector<Feature> features = PostFeatures(plate ? &*plate : nullptr);
        // The pieces beside the post: its station within theirs along the flight's side line
        // the stringer builders measure from, its height within reach of their face. The post
        // goes to the pieces of the line nearest to it (the bars of a channel stringer share
        // one), to those of two lines where it stands on their joint.
        struct Candidate {
            int member, line;
            double x, y, slope, across;
            const BCArcLine* outline;
        };
        std::vector<Candidate> near;
        for (int li = 0; li < m_location_count; ++li) {
            const IDMemberLocation r = *GetLocation(li);
            if (!IsStringer(r.m_usage) || r.m_keys[2] != s || r.m_member < 0)
                continue;
            const BCLine& line = side_lines[s][std::clamp<int>(r.m_keys[1], 0, nlines - 1)];
            const double st = AlongLine(line, p.x, p.y);
            if (st < r.m_stations[0] - kTol || st > r.m_stations[1] + kTol)
                continue;
            const double across = std::abs(AcrossLine(line, p.x, p.y) - AcrossLine(line, r.m_origin.x, r.m_origin.y));
            if (across > kStringerReach)
                continue;
            Candidate c{r.m_member, r.m_keys[1], st - r.m_stations[0], p.z, 0.0, across, PlateOutline(*this, r.m_member)};
            if (r.m_usage == ID_USAGE_CHANNEL_STRINGER) {
                const double run = std::hypot(r.m_x_point.x - r.m_origin.x, r.m_x_point.y - r.m_origin.y);
                const double slope = run > kTol ? std::atan((r.m_x_point.z - r.m_origin.z) / run) : 0.0;
                // Into the bar's own frame: x along the slope from its start, y across it; the
                // level plate's rows then lie turned against the slope.
                const double d = st - r.m_stations[0], dz = p.z - r.m_origin.z;
                c.x = d * std::cos(slope) + dz * std::sin(slope);
                c.y = dz * std::cos(slope) - d * std::sin(slope);
                c.slope = -slope;
                c.outline = nullptr;
            } else if (c.outline && !OntoFace(*c.outline, c.x, c.y, features)) {
                continue;
            }
            near.push_back(c);
        }
        const auto line_across = [&](int line) {
            double a = std::numeric_limits<double>::max();
            for (const Candidate& c : near)
                if (c.line == line)
                    a = std::min(a, c.across);
            return a;
        };
        double nearest = std::numeric_limits<double>::max();
        for (const Candidate& c : near)
            nearest = std::min(nearest, c.across);
        for (const Candidate& c : near)
            if (line_across(c.line) < nearest + kJointTol &&
                MarkStringer(*this, c.member, c.x, c.y, c.slope, plate ? &*plate : nullptr, c.outline) < 0)
                return -1;
        return 0;
    });
}

int IDExportMetaData::AddSpiralStepLineFeatures(const KISpiralStairAccess& access)
{
    if (!access.Valid() || !access.m_stair)
        return 0;
    // The spindle carries no posts: only stringer plates get marks.
    const auto spindle = [&](const IDMemberLocation& r) {
        const IDMember* member = GetMember(r.m_member);
        return !member ||
               std::u16string_view(member->m_block_name, KCTextLength(member->m_block_name, ID_TEXT_CAP)) == u"Spindelrohr";
    };
    bool stringers = false;
    for (int li = 0; li < m_location_count && !stringers; ++li) {
        const IDMemberLocation& r = *GetLocation(li);
        stringers = IsStringer(r.m_usage) && !spindle(r);
    }
    if (!stringers)
        return 0;
    // The stringer of each side as its builder develops it: stations r times the plan angle from
    // the first step's front line, with the run; the piece's outline starts at station x0.
    struct Developed {
        bool valid = false;
        double r = 0.0, x0 = 0.0, angle0 = 0.0;
    };
    Developed strings[2];
    for (int s = 0; s < 2; ++s) {
        const auto geo = std::make_unique<KISpiralStrings>();
        if (geo->Create(*access.m_stair, 1 - s, 0) && geo->m_upper.GetCount() > 0 && geo->m_r > kTol)
            strings[s] = {true, geo->m_r, geo->m_upper.m_start_x, geo->m_step0.m_angle0};
    }
    if (!strings[0].valid && !strings[1].valid)
        return 0;
    const ACSpiralBanister* ban = idrail::RailingOf(access);
    if (!ban)
        return 0;
    const double dir = m_direction >= 1 ? 1.0 : -1.0;
    const int count = m_location_count;
    for (int pi = 0; pi < count; ++pi) {
        const IDMemberLocation post = *GetLocation(pi);
        const int s = post.m_keys[2];
        if (post.m_usage != ID_USAGE_POST || s < 0 || s > 1 || !strings[s].valid)
            continue;
        // The railing keeps its inner side first.
        const int k = s == 0 ? 1 : 0;
        const Developed& g = strings[s];
        const KCPointArc& arc = ban->m_sides[k].m_post_arc;
        if (!(arc.m_radius > kTol))
            continue;
        // The post's plan angle: its station along the post arc from the arc's start, which
        // lies on (or within a turn of) the first step's front line.
        const double start = BCNormalizeAngle(arc.PolarAngleOf(arc.m_x1, arc.m_y1) - g.angle0);
        const double turn = arc.m_sweep < 0.0 ? -1.0 : 1.0;
        const double angle = dir * start + dir * turn * post.m_stations[0] / arc.m_radius;
        const double x = g.r * angle - g.x0;
        const std::optional<Plate> plate = BoltedPlate(ban->m_mount_type[k], &ban->m_prof_base_plate[k]);
        const std::vector<Feature> features = PostFeatures(plate ? &*plate : nullptr);
        for (int li = 0; li < count; ++li) {
            const IDMemberLocation r = *GetLocation(li);
            if (!IsStringer(r.m_usage) || r.m_keys[2] != s || r.m_member < 0 || spindle(r))
                continue;
            const BCArcLine* outline = PlateOutline(*this, r.m_member);
            double y = post.m_origin.z;
            if (!outline || !OntoFace(*outline, x, y, features))
                continue;
            if (MarkStringer(*this, r.m_member, x, y, 0.0, plate ? &*plate : nullptr, outline) < 0)
                return -1;
        }
    }
    return 0;
}
