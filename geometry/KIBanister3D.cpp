// 3D paths of the handrail, the booms and the foot bracket (sweeps along their point paths),
// the extrusion of bars and posts between two planes, and the cut lines of the pieces of a path
// for the part export.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BC3DExtrusionPath.h"
#include "foundation/geometry/BCArcLine.h"
#include "geometry/KIBanister.h"
#include "geometry/KIRailingShared.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACHandrailCut.h"

namespace {

// The sweep's plan angle of an end cut at the turn `cut` (0 a square end): the sweep takes an
// end's angle to its square (0 or a right angle: square), the turn its slant.
double SweepCutAngle(double cut)
{
    return std::fabs(cut) < 1e-6 ? 0.0 : std::numbers::pi / 2.0 + HandrailCutSlant(cut);
}

bool IsArc(const KIBanPoint& p) { return p.type == KIBAN_PT_ARCTO || p.type == KIBAN_PT_ALNTO; }

double PlanDistance(const KIBanPoint& a, const KIBanPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Slope of the piece a -> b (rise over plan length); 0 for a piece without plan length.
double Slope(const KIBanPoint& a, const KIBanPoint& b)
{
    const double l = PlanDistance(a, b);
    return l < 1e-6 ? 0.0 : (b.z - a.z) / l;
}

// Sets the sweep's section: a circle of the height for round profiles, else width by height.
void SetSection(BC3DExtrusionPath& path, const ProfileRecord& profile)
{
    const double w = GetProfileWidth(profile);
    if (w <= 0.0)
        path.SetCircleSection(profile.m_h / 2.0);
    else
        path.SetRectSection(w, profile.m_h);
}

// A plan path from the start point in the given direction, with room for a sweep's divisions.
BCArcLine PlanPath(const KIBanPoint& start, double direction)
{
    BCArcLine path;
    path.AllocElements(16);
    path.AllocPoints(128);
    path.SetStart(start.x, start.y, direction);
    return path;
}

}  // namespace

int KIBanister::SweepPoints(BC3DExtrusionPath& path, const KIBanPoint* table, int count, bool round) const
{
    // A path that does not fit the sweep fails rather than being swept cut short.
    bool full = false;
    auto add = [&](double x, double y, double z, const BCArcLine* plan = nullptr) {
        if (path.m_path_cnt >= path.m_path_cap)
            full = true;
        else
            path.AddPathPoint(x, y, z, plan);
    };
    add(table[0].x, table[0].y, table[0].z);
    int d = 1;
    for (; d < count; ++d) {
        const KIBanPoint& q = table[d];
        if (q.type == KIBAN_PT_MOVETO)
            break;
        if (q.type == KIBAN_PT_STRGHTTO || q.type == KIBAN_PT_CORNERTO) {
            add(q.x, q.y, q.z);
            continue;
        }
        if (!IsArc(q) || q.r < 1e-6)
            return -1;
        // Incoming slope and direction: of the piece before the arc, or for an arc right after
        // the first point of the arc's chord (its start tangent is the chord turned back by half
        // the sweep).
        const KIBanPoint& p = table[d - 1];
        double s1 = 0.0, direction = 0.0;
        if (d >= 2) {
            const KIBanPoint& pp = table[d - 2];
            if (PlanDistance(pp, p) < 1e-6)
                return -1;
            s1 = Slope(pp, p);
            direction = std::atan2(p.x - pp.x, p.y - pp.y);
        } else {
            s1 = Slope(p, q);
            direction = std::atan2(q.x - p.x, q.y - p.y) - q.a / 2.0;
        }
        auto next_slope = [&](int from) {
            return from + 1 < count && table[from + 1].type != KIBAN_PT_MOVETO ? Slope(table[from], table[from + 1])
                                                                                : 0.0;
        };
        if (q.type == KIBAN_PT_ALNTO && d < count - 2) {
            // Arc, short straight and arc as one run.
            const KIBanPoint& q1 = table[d + 1];
            const KIBanPoint& q2 = table[d + 2];
            const double s2 = next_slope(d + 2);
            BCArcLine run = PlanPath(p, direction);
            run.AppendElement(q.r, q.a);
            run.AppendElement(PlanDistance(q, q1), 0.0);
            run.AppendElement(q2.r, q2.a);
            if (round) {
                if (run.AddDividingPointsWithSpline(32, p.z, q2.z, s1, s2) < 0)
                    return -1;
                for (int i = 1; i < run.GetPointCount(); ++i)
                    add(run.m_points[i].x, run.m_points[i].y, run.m_points[i].z);
            } else {
                run.AddPoint(s1, s2, 0.0, 0);
                add(q2.x, q2.y, q2.z, &run);
            }
            d += 2;
            continue;
        }
        const double s2 = next_slope(d);
        if (round) {
            BC3DPoint arc[20];
            const BC3DLine chord(ki_railing::At(p), ki_railing::At(q));
            const int n = chord.CalcArcPoints(m_banister->m_dir * q.r, s1, s2, arc);
            if (n < 0)
                return -1;
            for (int i = 0; i < n; ++i)
                add(arc[i].x, arc[i].y, arc[i].z);
            add(q.x, q.y, q.z);
        } else {
            BCArcLine bend = PlanPath(p, direction);
            bend.AppendElement(q.r, q.a);
            bend.AddPoint(s1, s2, 0.0, 0);
            add(q.x, q.y, q.z, &bend);
        }
    }
    return full ? -1 : d;
}

double KIBanister::JointTurn(int sel, int flight, bool start, bool fb) const
{
    int joint = sel;
    if (sel == -2)
        joint = start ? flight - 1 : flight;
    else if (sel != 0 && sel != 1)
        return 0.0;
    if (joint < 0 || joint > 1 || !IsFlight(joint + 1))
        return 0.0;
    const int bit = start ? (fb ? 16 : 4) : (fb ? 32 : 8);
    if (!(Part(start ? joint + 1 : joint).m_cut_mask & bit))
        return 0.0;
    return m_banister->m_dir * m_banister->m_corner_angle[joint];
}

int KIBanister::GetHandrail3DPath(BC3DExtrusionPath& path, int n, const KIBanPoint* table, int count)
{
    if (!m_bound || !table || count <= 0 || count > KIBAN_MAX_POINTS || table[0].type != KIBAN_PT_MOVETO)
        return -1;
    const ACBanister& ban = *m_banister;
    double cut0 = 0.0, cut1 = 0.0;
    ban.GetHandrailPieceCutAngles(m_inner, n, &cut0, &cut1);
    cut0 = SweepCutAngle(cut0);
    cut1 = SweepCutAngle(cut1);
    path.EmptyPath();
    SetSection(path, *m_prof_handrail);
    if (SweepPoints(path, table, count, GetProfileWidth(*m_prof_handrail) <= 0.0) < 0)
        return -1;
    // Vertical end faces, unless the handrail ends in a vertical piece there.
    int last = -1;
    const int first = ban.GetHandrailStartFlight(n, m_inner, &last);
    const int start_mode = (!IsFlight(first) || Part(first).m_cr0 == 0.0) ? 1 : 0;
    const int end_mode = (!IsFlight(last) || Part(last).m_cr1 == 0.0) ? 1 : 0;
    return path.CalcSweep(start_mode, end_mode, cut0, cut1) ? 0 : -1;
}

int KIBanister::GetBoom3DPath(int start_sel, const ProfileRecord& profile, BC3DExtrusionPath& path,
                              const KIBanPoint* table, int count, int start_mode, int end_mode, int end_sel, int fb)
{
    if (!m_bound || !table || count < 1)
        return 0;
    count = std::min(count, KIBAN_MAX_POINTS);
    if (table[0].type != KIBAN_PT_MOVETO)
        DumpPoints(table, count);
    path.EmptyPath();
    SetSection(path, profile);

    // Plan cuts at the joints the piece starts and ends at, slanted as the handrail's.
    const double a0 = SweepCutAngle(JointTurn(start_sel, table[0].index & 3, true, fb != 0));
    const int stop = SweepPoints(path, table, count, GetProfileWidth(profile) <= 0.0);
    if (stop < 0)
        return -1;
    const double a1 = SweepCutAngle(JointTurn(end_sel, table[stop - 1].index & 3, false, fb != 0));
    if (!path.CalcSweep(start_mode, end_mode, a0, a1))
        return -1;
    return count - stop;
}

int MakeVertExtrusionPath(BC3DExtrusionPath& path, const BC3DPlane& bottom, const BC3DPlane& top,
                          const ProfileRecord& profile, int turned)
{
    path.EmptyPath();
    const double w = GetProfileWidth(profile);
    if (w <= 0.0)
        path.SetCircleSection(profile.m_h / 2.0);
    else if (turned)
        path.SetRectSection(profile.m_h, w);
    else
        path.SetRectSection(w, profile.m_h);
    const int n = path.m_section_cnt;
    if (!path.m_path || !path.m_vertices || n < 3 || path.m_path_cap < 2)
        return 0;
    const BC3DLine axis(bottom.m_p1, top.m_p1);
    BC3DPoint u;
    axis.GetDirection(u);
    BC3DPoint ring[BC_SWEEP_SECTION_CAP];
    BC3DSweep::PlaceSection(path.m_section, n, axis, ring);
    if (!BC3DSweep::ProjectRow(ring, n, u, bottom, path.m_vertices) ||
        !BC3DSweep::ProjectRow(ring, n, u, top, path.m_vertices + n))
        return 0;
    path.m_path[0] = bottom.m_p1;
    path.m_path[1] = top.m_p1;
    path.m_path_cnt = 2;
    path.m_swept = 1;
    return 2;
}

// ---------------------------------------------------------------------------------------------
// Cut lines of the pieces of a path.

namespace {

// Which free ends the cut-line variants take from where.
enum CutRule { kHandrail, kBoomPath, kFBPath, kBoomWithEnds, kFBWithEnds };

ki_railing::FreeCut FromEndValue(double v)
{
    if (v <= -2.0)
        return ki_railing::FreeCut::Vertical;
    if (v == -1.0)
        return ki_railing::FreeCut::Square;
    return ki_railing::FreeCut::Refused;
}

ki_railing::FreeCut FromCallerValue(int v)
{
    return v == 1 ? ki_railing::FreeCut::Vertical : v == 0 ? ki_railing::FreeCut::Square : ki_railing::FreeCut::Refused;
}

double Dot(const BC3DPoint& a, const BC3DPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The cut line at a free end of a handrail, boom or foot bracket piece cut in plan at the turn
// `cut` (signed as the turn): the plane of the plain cut (square to the piece, or upright when
// `upright`) turned about the vertical by the end's slant, so that its longer edge lies outside
// the turn. As a line it is the one of that plane that lies in one plane with the piece's axis,
// pointing the way of the plain line `line` (across a level piece: towards the inside of the
// turn). False for a piece without a run in plan; `line` then stays.
bool SlantedEndCut(const BC3DPoint& end, const BC3DPoint& inner, bool start, bool upright, double cut, BC3DLine& line)
{
    BC3DPoint u = inner - end;  // into the member
    const double l = u.Length(), run = std::hypot(u.x, u.y);
    if (l < 1e-6 || run < 1e-6)
        return false;
    u = u * (1.0 / l);
    const double sgn = start ? 1.0 : -1.0;  // `u` along the path at the start, against it at the end
    const double fx = sgn * u.x / run * l, fy = sgn * u.y / run * l;
    const BC3DPoint n0 = upright ? BC3DPoint(fx, fy, 0.0) : u * sgn;
    // Turned clockwise in plan by the slant at the end, anticlockwise at the start.
    const double t = start ? HandrailCutSlant(cut) : -HandrailCutSlant(cut);
    const BC3DPoint n(n0.x * std::cos(t) - n0.y * std::sin(t), n0.x * std::sin(t) + n0.y * std::cos(t), n0.z);
    BC3DPoint d = u - n * Dot(u, n);
    const double dl = d.Length();
    if (dl < 1e-9)
        return false;
    d = d * (1.0 / dl);
    BC3DPoint plain = line.m_end - line.m_start;
    if (std::fabs(Dot(d, plain)) < 1e-6 * plain.Length())
        plain = cut > 0.0 ? BC3DPoint(fy, -fx, 0.0) : BC3DPoint(-fy, fx, 0.0);  // inside the turn
    if (Dot(d, plain) < 0.0)
        d = d * -1.0;
    line.SetPoints(end, end + d * 100.0);
    return true;
}

}  // namespace

int KIBanister::CutLines(int a, int kind, int rule, int start_value, int end_value, BC3DLinePair& cuts,
                         const KIBanPoint*& first, const KIBanPoint*& second) const
{
    using ki_railing::FreeCut;
    const int c = m_npoints;
    if (!m_bound || m_path_kind != kind || c < 2 || c > KIBAN_MAX_POINTS || a < 0)
        return -1;
    const KIBanPoint* t = m_points.get();
    // Piece a of the path, the breaks skipped.
    int breaks = 0;
    for (int i = 1; i < c; ++i)
        breaks += t[i].type == KIBAN_PT_MOVETO;
    if (breaks > 2 || a >= c - 1 - breaks)
        return -1;
    int k = 0;
    for (int piece = -1;; ++k)
        if (t[k + 1].type != KIBAN_PT_MOVETO && ++piece == a)
            break;
    first = &t[k];
    second = &t[k + 1];

    // How a free end of this piece is cut.
    auto free_cut = [&](bool start) -> FreeCut {
        switch (rule) {
        case kHandrail: {
            const ACBanisterSidePart* sp = start ? m_path_first : m_path_last;
            const double cr = sp ? (start ? sp->m_cr0 : sp->m_cr1) : 0.0;
            return cr != 0.0 ? FreeCut::Square : FreeCut::Vertical;
        }
        case kBoomPath:
        case kFBPath: {
            const int p = t[k].index & 3;
            if (!IsFlight(p))
                return FreeCut::Refused;
            const ACBanisterSidePart& sp = Part(p);
            if (rule == kBoomPath)
                return FromEndValue(start ? sp.m_r0b : sp.m_r1b);
            return FromEndValue(start ? sp.m_r0fb : sp.m_r1fb);
        }
        default:
            return FromCallerValue(start ? start_value : end_value);
        }
    };

    int flags = ki_railing::PieceCutLines(
        t, c, k, free_cut(true), free_cut(false), [&](int i) { return IsArc(t[i]); },
        [&](int i, double& cx, double& cy) { GetArcCentre(t[i - 1], t[i], cx, cy); }, cuts);
    if (flags < 0)
        return -1;
    // Free ends of a piece cut in plan at a turn.
    double cut0 = 0.0, cut1 = 0.0;
    if (rule != kHandrail) {
        const bool fb = rule == kFBPath || rule == kFBWithEnds;
        const bool read = rule == kBoomWithEnds || rule == kFBWithEnds;
        cut0 = JointTurn(read ? m_piece_joints[0] : -2, t[k].index & 3, true, fb);
        cut1 = JointTurn(read ? m_piece_joints[1] : -2, t[k + 1].index & 3, false, fb);
    } else if (m_path_first) {
        int masks[3] = {0, 0, 0};
        const int pieces = m_banister->GetHandrailPieces(masks, m_inner);
        const int flight = static_cast<int>(m_path_first - m_sideparts);
        for (int n = 0; n < pieces; ++n)
            if (masks[n] & (1 << flight)) {
                m_banister->GetHandrailPieceCutAngles(m_inner, n, &cut0, &cut1);
                break;
            }
    }
    const bool free_start = k == 0 || t[k].type == KIBAN_PT_MOVETO;
    const bool free_end = k + 2 == c || t[k + 2].type == KIBAN_PT_MOVETO;
    if (free_start && std::fabs(cut0) > 1e-6 &&
        SlantedEndCut(ki_railing::At(t[k]), ki_railing::At(t[k + 1]), true, free_cut(true) == FreeCut::Vertical, cut0, cuts.m_first))
        flags &= ~1;
    if (free_end && std::fabs(cut1) > 1e-6 &&
        SlantedEndCut(ki_railing::At(t[k + 1]), ki_railing::At(t[k]), false, free_cut(false) == FreeCut::Vertical, cut1, cuts.m_second))
        flags &= ~2;

    // The member's size across (t) and in the railing's plane (h).
    double w = 0.0, h = 0.0;
    if (rule == kHandrail) {
        w = GetProfileWidth(*m_prof_handrail);
        h = m_prof_handrail->m_h;
    } else if ((rule == kBoomWithEnds || rule == kFBWithEnds) && !(m_fill & (2 | 128)) &&
               (m_boom_index == -1 || m_boom_index == -3)) {
        w = m_geom.m_w3;
        h = m_geom.m_h3;
    } else {
        w = m_geom.m_w;
        h = m_geom.m_h;
    }
    ki_railing::SetCutLengths(cuts, flags, w == 0.0 ? h : w, h);
    return flags;
}

int KIBanister::GetPieceCutLines(int a, BC3DLinePair& cuts, const KIBanPoint*& first, const KIBanPoint*& second) const
{
    return CutLines(a, 1, kHandrail, 0, 0, cuts, first, second);
}

int KIBanister::GetBoomPathPieceCutLines(int a, BC3DLinePair& cuts, const KIBanPoint*& first,
                                         const KIBanPoint*& second) const
{
    return CutLines(a, 2, kBoomPath, 0, 0, cuts, first, second);
}

int KIBanister::GetFBPathPieceCutLines(int a, BC3DLinePair& cuts, const KIBanPoint*& first,
                                       const KIBanPoint*& second) const
{
    return CutLines(a, 3, kFBPath, 0, 0, cuts, first, second);
}

int KIBanister::GetBoomPieceCutLinesWithEnds(int a, BC3DLinePair& cuts, const KIBanPoint*& first,
                                             const KIBanPoint*& second, int start_value, int end_value) const
{
    return CutLines(a, 2, kBoomWithEnds, start_value, end_value, cuts, first, second);
}

int KIBanister::GetFBPieceCutLinesWithEnds(int a, BC3DLinePair& cuts, const KIBanPoint*& first,
                                           const KIBanPoint*& second, int start_value, int end_value) const
{
    return CutLines(a, 3, kFBWithEnds, start_value, end_value, cuts, first, second);
}
