// Vertical bars of a railing side, one at a time: field by field between the posts of a side
// part (the side part spreads them), then the bars that run on round a joint of the flights where
// the fill is joined by an arc, spread along an arc-line path through the joint.

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "geometry/KIBanister.h"
#include "geometry/KIRailingShared.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;
using ki_railing::Raise;

namespace {

constexpr const char16_t* kClass = u"KIBanister";

// Below this the bar size plus the largest gap gives no spacing to divide a joint path by.
constexpr double kMinPitch = 1e-3;
constexpr int kMaxJointBars = 10000;

// Ids of the elements of a joint path: 0..2 the straight of that flight, -1 and -2 the arcs of
// joint 1 and 2. The element's extra value holds its start station on its flight.
constexpr int kArc1 = -1;
constexpr int kArc2 = -2;

// Flag word of a joint path: keep its first point, keep its last point, runs on through flight 2.
constexpr int kKeepFirst = 1;
constexpr int kKeepLast = 2;
constexpr int kThrough = 4;

double SafeAsin(double v) { return std::asin(std::clamp(v, -1.0, 1.0)); }

// Angle travelled on an arc element from its start to a point at chord distance d.
double ArcAngle(const BCArcLineElement& e, double d) { return 2.0 * std::fabs(SafeAsin(d / (2.0 * e.r))); }

int JointFlags(const ACBanisterSidePart* sp, int nflights, int bit, bool fb, int fill)
{
    if (nflights < 2 || !(sp[1].m_valid_mask & bit))
        return 0;
    auto end = [&](int n) { return fb ? sp[n].m_r1fb : sp[n].m_r1b; };
    int flags = 0;
    if (sp[0].m_valid_mask & bit) {
        if (end(0) == 0.0)
            flags = 1;
        else if (end(0) > 0.0)
            flags = 1 | 8;
    }
    if (nflights == 3 && (sp[2].m_valid_mask & bit)) {
        if (end(1) == 0.0)
            flags += 2;
        else if (end(1) > 0.0)
            flags += 2 | 16;
    }
    if ((flags & 1) && (flags & 2) && ((sp[1].m_nposts == 0 && !(sp[1].m_corner_post & 1)) || (fill & 8)))
        flags += 4;
    return flags;
}

// Turns p about the vertical through c by t (clockwise for positive t, as plan angles grow).
BC3DPoint Turn(const BC3DPoint& p, const BC3DPoint& c, double t)
{
    const double x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * std::cos(t) + y * std::sin(t), c.y - x * std::sin(t) + y * std::cos(t), p.z};
}

double PlanAngle(const BC3DPoint& from, const BC3DPoint& to) { return std::atan2(to.x - from.x, to.y - from.y); }

}  // namespace

int KIBanister::GetFillJointFlags() const
{
    return m_bound ? JointFlags(m_sideparts, m_nflights, BAN_ELEM_FILL, false, m_fill) : 0;
}

int KIBanister::GetFBJointFlags() const
{
    return m_bound ? JointFlags(m_sideparts, m_nflights, BAN_ELEM_FOOT_BRACKET, true, m_fill) : 0;
}

double KIBanister::FillShift() const
{
    // The fill lies this far to the right of the side line (left for a negative value).
    const ACBanisterSidePart& first = m_sideparts[0];
    const double t = -m_banister->m_dir * (first.m_dhr + first.m_dhr_post + first.m_post_fill_d);
    return m_inner ? -t : t;
}

double KIBanister::JointArcRadius(double fill_radius, double sweep) const
{
    // The side line's arc parallel to the fill's arc of that radius: the fill lies on the side of
    // the centre for a shift towards the turn.
    return fill_radius + (sweep > 0.0 ? FillShift() : -FillShift());
}

int KIBanister::SegmentCount(int p, bool fb) const
{
    const ACBanisterSidePart& sp = Part(p);
    const int posts = std::clamp(sp.m_nposts, 0, BAN_MAX_POSTS);
    const double end = fb ? sp.m_r1fb : sp.m_r1b;
    return posts > 1 && end == -3.0 ? posts - 1 : posts;
}

int KIBanister::BarLines(int k, KCPointLine& upper, KCPointLine& lower) const
{
    const ACBanisterSidePart& sp = Part(k);
    const ACBanister& ban = *m_banister;
    if (!sp.GetLowerFill3DLine(lower))
        return 0;
    Raise(lower, m_prof_lower_boom->m_h - ban.m_dbeamboom1[m_side]);
    if (m_nbooms == 1)
        upper = m_top_lines[k];
    else if (!sp.GetUpperFill3DLine(upper))
        return 0;
    if (Count(upper) == 0)
        return 0;
    const double h2 = m_nbooms == 1 ? m_prof_handrail->m_h : m_prof_upper_boom->m_h;
    Raise(upper, ban.m_dbeamboom0[m_side] - h2);
    return 1;
}

int KIBanister::OpenVertBeams(int p, int flag3d)
{
    if (!m_bound || !IsFlight(p))
        return KCErrReturnI(kClass, u"OpenVertBeams", __LINE__, p, m_nflights, -1);
    CloseIteration();
    const ACBanisterSidePart& sp = Part(p);
    SidePartGeometry& g = m_geom;
    ki_railing::SetSections(g, *m_prof_bar, m_nbooms == 1 ? *m_prof_handrail : *m_prof_upper_boom,
                            *m_prof_lower_boom);
    // At a joint the bars move sideways by the mitre of the lower boom.
    g.m_miter = sp.m_angle1 == 0.0 ? 0.0 : std::tan(sp.m_angle1 / 2.0) * g.m_w3 / 2.0;
    if (!sp.GetLowerFill3DLine(ItLine(6)) || !BarLines(p, ItLine(0), ItLine(1))) {
        CloseIteration();
        return KCErrReturnI(kClass, u"OpenVertBeams", __LINE__, p, 0.0, -1);
    }
    g.m_angle = sp.m_line.m_angle;

    // The bar paths through the joints where the fill runs round an arc.
    const int joints = GetFillJointFlags();
    m_it_through = 0;
    m_arc_bars0 = m_arc_bars1 = 0;
    if ((joints & 8) && m_nflights > 1 && Part(0).m_r1b > 0.0) {
        if (GetVertBeamsArc0() >= 0.0 && (ItArc(0).m_data1 & kThrough))
            m_it_through = 1;
    }
    if (m_nflights == 3 && (joints & 2) && (joints & 16) && !m_it_through && Part(1).m_r1b > 0.0)
        GetVertBeamsArc1();

    if (!flag3d) {
        // The joint bars that stand on this flight, in plan, each with its number in its path
        // (type) and the path (flag).
        KCPointLine& line = ItLine(7);
        line = KCPointLine();
        line.CopyGeometry(sp.m_line);
        for (int j = 0; j < 2; ++j) {
            const KCPointAL* path = m_it_arcs[j].get();
            if (!path)
                continue;
            bool on_flight = false;
            for (int e = 0; e < path->GetCount(); ++e)
                on_flight = on_flight || (path->m_elements[e].type == p && path->m_elements[e].IsStraight());
            if (!on_flight)
                continue;
            for (int i = 0; i < path->GetPointCount(); ++i) {
                const BCArcLinePoint& pt = path->m_points[i];
                const BCArcLineElement* e = path->GetElement(pt.elem);
                if (!e)
                    continue;
                if (e->type == p && e->IsStraight())
                    line.AddPoint(j, i, pt.x, pt.y, 0.0);
                else if (e->type == kArc1)
                    ++m_arc_bars0;
                else if (e->type == kArc2)
                    ++m_arc_bars1;
            }
        }
        line.UpdateStations();
    }

    m_it_part = p;
    m_it_item = 0;
    m_boom_index = 0;
    m_it_segment = sp.m_r0b == -3.0 ? 0 : -1;
    g.m_line_a = &ItLine(0);
    g.m_line_b = &ItLine(1);
    return flag3d ? Begin(kBars3D, 19999) : Begin(kBars, 0);
}

double KIBanister::GetVertBeamsArc0() { return ArcPath(0); }

double KIBanister::GetVertBeamsArc1() { return ArcPath(1); }

double KIBanister::ArcPath(int which)
{
    const char16_t* fn = which == 0 ? u"GetVertBeamsArc0" : u"GetVertBeamsArc1";
    if (!m_bound || m_nflights < which + 2)
        return KCErrReturnD(kClass, fn, __LINE__, which, m_nflights, -1.0);
    KCPointAL& path = ItArc(which);
    path.Reset();
    path.m_data1 = 0;
    auto fail = [&](int line, double value) {
        path.Reset();
        path.m_data1 = 0;
        return KCErrReturnD(kClass, fn, line, which, value, -1.0);
    };

    const ACBanister& ban = *m_banister;
    const bool through = (m_fill & 8) != 0;
    const double bar_h = m_prof_bar->m_h;
    const double hb = bar_h / 2.0;
    const bool round = GetProfileWidth(*m_prof_bar) <= 0.0;
    const double lw = GetProfileWidth(*m_prof_lower_boom);
    const double hw = (lw != 0.0 ? lw : m_prof_lower_boom->m_h) / 2.0;
    const double hp = m_prof_post->m_h / 2.0;
    const double free_end = round ? hw : hb;  // inset of the first or last bar at a free end
    auto fso = [](const ACBanisterSidePart& s) { return s.GetFillStartOffset(s.m_dboompost0); };
    auto feo = [](const ACBanisterSidePart& s) { return s.GetFillEndOffset(s.m_dboompost0); };
    auto has_posts = [&](const ACBanisterSidePart& s) { return s.m_nposts > 0 && !through; };

    // The stretch before the joint, on the flight of the path's first side part A.
    const ACBanisterSidePart& A = Part(which);
    int flags = 0;
    double start;
    if (has_posts(A)) {
        start = A.m_posts[std::min(A.m_nposts, BAN_MAX_POSTS) - 1].m_station + hp - hb;
    } else if (which == 0 || A.m_r0b < 0.0) {
        start = free_end - fso(A);
        flags = kKeepFirst;
    } else {
        // A flight that continues from the joint before (its start value 0 or more).
        start = round ? hw - fso(A) : GetProfileWidth(*m_prof_bar) / 2.0 - fso(A) - hb;
    }
    const double e1 = feo(A) + A.m_line.m_length;
    if (which == 0 ? start + 1e-6 > e1 : start > e1)
        return fail(__LINE__, start - e1);
    const double s0 = start < e1 ? start : e1;
    path.SetStart(A.m_line.XAtStation(s0), A.m_line.YAtStation(s0), A.m_line.m_angle);
    if (start < e1)
        path.AppendElement(e1 - start, 0.0, start, which);
    // The joints' arcs run on the side line, parallel to the fill's arcs of the end values' radius.
    auto joint_arc = [&](const ACBanisterSidePart& sp, double station, int id) {
        const double sweep = ban.m_dir * sp.m_angle1;
        const double r = JointArcRadius(sp.m_r1b, sweep);
        return r >= 1e-6 && path.AppendElement(r, sweep, station, id) != nullptr;
    };
    if (!joint_arc(A, e1, which == 0 ? kArc1 : kArc2))
        return fail(__LINE__, A.m_r1b);

    // The stretch after a joint, on flight n, from the joint to its first post or its end; with
    // `last` the flight's end is taken as a free end. Its end station to `end`.
    auto stretch = [&](int n, int id, bool last, double& end) -> bool {
        const ACBanisterSidePart& B = Part(n);
        const double s2 = -fso(B);
        if (has_posts(B)) {
            end = hb + B.m_posts[0].m_station - hp;
        } else if (!last && B.m_r1b == 0.0) {
            end = feo(B) + B.m_line.m_length - (round ? 0.0 : hb - m_geom.m_miter);
            flags |= kKeepLast;
        } else if (!last && B.m_r1b > 0.0 && m_nflights == 3) {
            end = feo(B) + B.m_line.m_length;
            flags |= kThrough;
        } else {
            end = feo(B) + B.m_line.m_length - free_end;
            flags |= kKeepLast;
        }
        if (last ? end < s2 + 1e-6 : s2 > end)
            return false;
        if (s2 < end)
            path.AppendElement(end - s2, 0.0, s2, id);
        return true;
    };
    double e2 = 0.0;
    if (which == 0) {
        if (!stretch(1, 1, false, e2))
            return fail(__LINE__, 1);
        if (flags & kThrough) {
            if (!joint_arc(Part(1), e2, kArc2) || !stretch(2, 2, true, e2))
                return fail(__LINE__, 2);
        }
    } else if (!stretch(2, 2, true, e2)) {
        return fail(__LINE__, 2);
    }

    // The bars: the fewest equal chords that keep every clear gap within the largest one.
    const double pitch = A.m_fill_dmax + bar_h;
    if (pitch < kMinPitch)
        return fail(__LINE__, pitch);
    int n = std::max(1, static_cast<int>(std::min(path.GetLength() / pitch, 1e9)));
    if (n > kMaxJointBars)
        return fail(__LINE__, n);
    double step = path.FindStepForCount(n, 0.0);
    while (step > pitch) {
        if (++n > kMaxJointBars)
            return fail(__LINE__, n);
        step = path.FindStepForCount(n, 0.0);
    }
    if (step < 0.0)
        return fail(__LINE__, n);
    if (!(flags & kKeepFirst))
        path.RemoveFirstPoint();
    if (!(flags & kKeepLast) && path.GetPointCount() > 0)
        --path.m_point_cnt;
    // Each bar's direction: the tangent of the path at it.
    for (int i = 0; i < path.GetPointCount(); ++i) {
        BCArcLinePoint& pt = path.m_points[i];
        const BCArcLineElement* e = path.GetElement(pt.elem);
        if (!e)
            continue;
        pt.value = e->sa;
        if (e->IsArc()) {
            const double w = ArcAngle(*e, std::hypot(pt.x - e->sx, pt.y - e->sy));
            pt.value += e->a > 0.0 ? w : -w;
        }
    }
    path.m_data1 = flags;
    return step;
}

SidePartGeometry* KIBanister::ReadNextVertBeam(int handle) { return ReadBar(handle, false); }

SidePartGeometry* KIBanister::ReadNextVertBeam3DData(int handle) { return ReadBar(handle, true); }

SidePartGeometry* KIBanister::ReadBar(int handle, bool in_space)
{
    if (!StartRead(in_space ? kBars3D : kBars, handle, false))
        return nullptr;
    const ACBanisterSidePart& sp = Part(m_it_part);
    SidePartGeometry& g = m_geom;
    if (m_it_segment == -2)
        return JointBar(in_space, false);
    g.m_w = GetProfileWidth(*m_prof_bar);
    g.m_h = m_prof_bar->m_h;
    g.m_line_a = m_it_lines[0].get();
    g.m_line_b = m_it_lines[1].get();
    if (in_space)
        g.m_angle = sp.m_line.m_angle;
    for (;;) {
        const int left = in_space ? sp.GetNextVertBeam3D(m_it_segment, g, m_it_item)
                                  : sp.GetNextVertBeam(m_it_segment, g, m_it_item);
        if (left > 0) {
            g.m_segment = m_it_segment;
            g.m_item = m_it_item;
            ++m_it_item;
            return &g;
        }
        if (left < 0)
            break;
        ++m_it_segment;
        m_it_item = 0;
    }
    // No further field: the bars round the joints.
    m_it_segment = -2;
    m_it_item = 0;
    return JointBar(in_space, true);
}

SidePartGeometry* KIBanister::JointBar(bool in_space, bool first)
{
    if (!first)
        ++m_it_item;
    const int p = m_it_part;
    if (!in_space) {
        // The 2D iteration stays open at the end of its joint bars.
        const KCPointLine* joints = m_it_lines[7].get();
        if (!joints || m_it_item >= Count(*joints))
            return nullptr;
        const BCLinePoint& pt = Pt(*joints, m_it_item);
        const KCPointAL* path = (pt.flag == 0 || pt.flag == 1) ? m_it_arcs[pt.flag].get() : nullptr;
        SidePartGeometry* g = path ? ReadNextArcVertBeam(pt.type, *path) : nullptr;
        if (g) {
            g->m_segment = -2;
            g->m_item = m_it_item;
        }
        return g;
    }
    if (p > 1) {
        KCErrReturnI(kClass, u"ReadNextVertBeam3DData", __LINE__, p, m_it_item, 0);
        CloseIteration();
        return nullptr;
    }
    const KCPointAL* path = m_it_arcs[p].get();
    SidePartGeometry* g = path && m_it_item < path->GetPointCount() ? ReadNextArcVertBeam3DData(*path) : nullptr;
    if (!g) {
        CloseIteration();
        return nullptr;
    }
    g->m_segment = -2;
    g->m_item = m_it_item;
    return g;
}

int KIBanister::ArcBar(const KCPointAL& path, int j, int& k, double& station, double& turn)
{
    const BCArcLinePoint* pt = path.GetPoint(j);
    const BCArcLineElement* e = pt ? path.GetElement(pt->elem) : nullptr;
    if (!e)
        return 0;
    SidePartGeometry& g = m_geom;
    const int id = e->type;
    g.m_part = id;
    g.m_w = GetProfileWidth(*m_prof_bar);
    g.m_h = m_prof_bar->m_h;
    const double lw = GetProfileWidth(*m_prof_lower_boom);
    g.m_w3 = lw;
    g.m_h3 = m_prof_lower_boom->m_h;
    if (path.GetPointCount() >= 2)
        g.m_gap = std::hypot(path.m_points[1].x - path.m_points[0].x, path.m_points[1].y - path.m_points[0].y) - g.m_h;
    const double d = std::hypot(pt->x - e->sx, pt->y - e->sy);
    turn = 0.0;
    if (id >= 0) {
        k = id;
        station = e->extra + d;
    } else {
        k = id == kArc1 ? 0 : 1;
        // The station on the developed fill: along the fill's own arc.
        turn = ArcAngle(*e, d);
        station = e->extra + turn * JointArcRadius(e->r, -e->a);
    }
    if (k >= m_nflights)
        return 0;
    KCPointLine& upper = ItLine(4);
    KCPointLine& lower = ItLine(5);
    // The lines serve every bar of the same flight, or of the same arc, in turn.
    const int key = 2 * k + (id < 0 ? 1 : 0);
    if (key == m_arc_lines_key) {
        g.m_line_a = &upper;
        g.m_line_b = &lower;
        g.m_station = station;
        return 1;
    }
    m_arc_lines_key = -1;
    if (!BarLines(k, upper, lower))
        return 0;
    m_arc_lines_key = key;
    if (id < 0) {
        // Bars on the arc lie past the flight's end: its lines run on level.
        for (KCPointLine* l : {&upper, &lower}) {
            const int n = Count(*l);
            if (n >= 2 && std::fabs(Pt(*l, n - 1).z - Pt(*l, n - 2).z) < 1e-6)
                Remove(*l, n - 1);
            if (Count(*l) > 0) {
                const BCLinePoint last = Last(*l);
                const double s = last.station + 10000.0;
                l->AppendPoint(l->XAtStation(s), l->YAtStation(s), last.z);
            }
        }
    }
    g.m_line_a = &upper;
    g.m_line_b = &lower;
    g.m_station = station;
    return 1;
}

SidePartGeometry* KIBanister::ReadNextArcVertBeam(int j, const KCPointAL& path)
{
    if (!m_bound)
        return nullptr;
    int k = 0;
    double station = 0.0, turn = 0.0;
    if (!ArcBar(path, j, k, station, turn) || Part(k).CalcVertBeamOutline(station, m_geom) != 0)
        return nullptr;
    return &m_geom;
}

SidePartGeometry* KIBanister::ReadNextArcVertBeam3DData(const KCPointAL& path)
{
    if (!m_bound)
        return nullptr;
    int k = 0;
    double station = 0.0, turn = 0.0;
    const int j = m_it_item;
    if (!ArcBar(path, j, k, station, turn) || Part(k).CalcArcVertBeamOutline(station, m_geom) != 0) {
        KCErrMsg(kClass, u"ReadNextArcVertBeam3DData", __LINE__, j, station);
        return nullptr;
    }
    SidePartGeometry& g = m_geom;
    const BCArcLinePoint& pt = path.m_points[j];
    const BCArcLineElement& e = path.m_elements[pt.elem];
    if (!e.IsArc()) {
        g.m_angle = PlanAngle(g.m_edge0.m_start, g.m_edge1.m_start);
        return &g;
    }
    // On the arc: turned to the arc's tangent and stood at the bar point, moved out to the fill.
    const ACBanister& ban = *m_banister;
    const double t_turn = ban.m_dir * turn;
    const BC3DPoint mid = (g.m_edge0.m_start + g.m_edge1.m_start) * 0.5;
    auto turn_point = [&](BC3DPoint& q) { q = Turn(q, mid, t_turn); };
    turn_point(g.m_origin);
    for (BC3DLine* l : {&g.m_edge0, &g.m_edge1, &g.m_edge2}) {
        turn_point(l->m_start);
        turn_point(l->m_end);
    }
    g.m_angle = PlanAngle(g.m_edge0.m_start, g.m_edge1.m_start);
    const double t = FillShift();
    const double a = pt.value;
    const BC3DPoint to(pt.x + t * std::cos(a), pt.y - t * std::sin(a), 0.0);
    const BC3DPoint shift(to.x - mid.x, to.y - mid.y, 0.0);
    g.m_origin = g.m_origin + shift;
    for (BC3DLine* l : {&g.m_edge0, &g.m_edge1, &g.m_edge2})
        l->Move(shift);
    return &g;
}
