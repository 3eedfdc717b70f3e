// Typed point paths of the handrail, the booms and the foot bracket of one railing side: the
// member's axis over the flights of its piece, joined at corners and arcs.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "geometry/KIBanister.h"
#include "geometry/KIRailingShared.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;
using ki_railing::Raise;

namespace {

// Class name that KCErrMsg and KCErrReturnI report with every error raised in this file.
constexpr const char16_t* kClass = u"KIBanister";

// Both arc types count, so a merge or an arc-line-arc check also sees an arc that was already made
// the start of such a run.
bool IsArc(const KIBanPoint& p) { return p.type == KIBAN_PT_ARCTO || p.type == KIBAN_PT_ALNTO; }

// Distance in plan only; a steep straight counts by its horizontal run.
double PlanDistance(const KIBanPoint& a, const KIBanPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

// Appends one point and returns 1. It returns 0 and leaves the table unchanged when the object is
// unbound, the count is negative or KIBAN_MAX_POINTS points are already stored. da takes the
// point's station, a its turning or sweep angle and r its radius.
int KIBanister::AddPoint(int type, int index, double x, double y, double z, double da, double a, double r)
{
    if (!m_bound || m_npoints < 0 || m_npoints >= KIBAN_MAX_POINTS)
        return 0;
    m_points[m_npoints] = KIBanPoint{type, index, x, y, z, da, a, r};
    ++m_npoints;
    return 1;
}

// Appends line's points as one run: the first point takes kind, the sweep and r, and the rest are
// straight points. It returns 0 only when unbound or when the run would not fit, and in both cases
// the table stays as it was. An empty line adds nothing and still succeeds. The m-th point written
// gets index + 4 * m, which DumpPoints splits back as index & 3 and index / 4; for flight 2, the
// third point written gets 10.
int KIBanister::AddLinePoints(int kind, int index, double a, double r, const KCPointLine& line)
{
    if (!m_bound)
        return 0;
    const int n = Count(line);
    if (n == 0)
        return 1;
    // What happens at the joint: an arc of the same radius as the last merges with it; an arc
    // after a short straight behind an arc makes that arc the start of an arc-line-arc run; a
    // corner at equal height turns on the line's second point.
    bool merge = false;
    int first = 0;
    if (m_npoints > 0) {
        const KIBanPoint& last = m_points[m_npoints - 1];
        // Radii are compared exactly, so two arcs merge only when their radius values are
        // identical.
        if (kind == KIBAN_PT_ARCTO && IsArc(last) && last.r == r)
            merge = true;
        // The line's first point lies at the height of the path's last point and is skipped; its
        // second point becomes the corner.
        if (kind == KIBAN_PT_CORNERTO && std::fabs(Pt(line, 0).z - last.z) < 1e-6)
            first = 1;
    }
    // The check comes before any change: a merged point is replaced and a skipped point takes no
    // slot. Because of this, every AddPoint below finds room.
    if (m_npoints - (merge ? 1 : 0) + (n - first) > KIBAN_MAX_POINTS)
        return 0;
    double sweep = a;
    // The new arc continues the last one: its sweep adds to the last point's, and that point is
    // dropped so that the line's first point takes its slot. Sweeps 0.3 and 0.2 give one point
    // with 0.5.
    if (merge) {
        sweep += m_points[m_npoints - 1].a;
        --m_npoints;
    } else if (kind == KIBAN_PT_ARCTO && m_npoints >= 2) {
        KIBanPoint& arc = m_points[m_npoints - 2];
        const KIBanPoint& last = m_points[m_npoints - 1];
        // The arc two points back becomes ALNTO when the straight from it to the last point is
        // shorter in plan than the railing's m_inner_min_ala_len.
        if (IsArc(arc) && last.type == KIBAN_PT_STRGHTTO && PlanDistance(arc, last) < m_banister->m_inner_min_ala_len)
            arc.type = KIBAN_PT_ALNTO;
    }
    int m = 0;
    for (int j = first; j < n; ++j, ++m) {
        const BCLinePoint& p = Pt(line, j);
        int type = KIBAN_PT_STRGHTTO;
        double pa = 0.0, pr = 0.0;
        if (j == 0) {
            type = kind;
            pa = sweep;
            pr = r;
        } else if (first == 1 && j == 1) {
            type = KIBAN_PT_CORNERTO;
            pa = a;
        }
        // m counts the points written rather than j, so a skipped point leaves no gap in the
        // indexes.
        AddPoint(type, index + 4 * m, p.x, p.y, p.z, p.station, pa, pr);
    }
    return 1;
}

// Finds the plan centre of the circle of radius q.r through p and q, on the side of the chord
// given by the sign of q.a. The centre lies d = sqrt(r*r - c*c) from the chord's midpoint, along
// the chord turned by a quarter turn. For p = (0, 0), q = (2, 0), r = sqrt(2) and a > 0: c = 1, d
// = 1, t = pi, so the centre is (1, -1); with a < 0 it is (1, 1).
int KIBanister::GetArcCentre(const KIBanPoint& p, const KIBanPoint& q, double& cx, double& cy) const
{
    const double mx = (p.x + q.x) / 2.0, my = (p.y + q.y) / 2.0;
    const double c = std::hypot(q.x - mx, q.y - my);
    // This also catches a zero or negative radius; the caller gets the midpoint and 0.
    if (q.r < c) {
        // No circle of that radius runs through both points.
        cx = mx;
        cy = my;
        KCErrMsg(kClass, u"GetArcCentre", __LINE__, q.type, q.r);
        return 0;
    }
    // atan2 takes dx first, so t is measured from the +y axis and sin and cos below give the x and
    // y offsets.
    const double t = std::atan2(q.x - mx, q.y - my) + (q.a > 0.0 ? 1.0 : -1.0) * std::numbers::pi / 2.0;
    const double d = std::sqrt(q.r * q.r - c * c);
    cx = mx + d * std::sin(t);
    cy = my + d * std::cos(t);
    return 1;
}

int KIBanister::GetLowerFBLine(int p, KCPointLine& line) const
{
    if (!m_bound || !IsFlight(p))
        return 0;
    return Part(p).GetLowerFB3DLine(line);
}

// Returns 1 untouched for the outer side, an empty line, or b already starting at or above a's
// end. A first point less than 1e-6 too low is lifted; for a larger drop, the result of
// ModifyFirstAndInsertZPoint is returned.
int KIBanister::FixUp(const KCPointLine& a, KCPointLine& b) const
{
    // On the inner side a flight must not start below the end of the flight before it.
    if (!m_inner || Count(a) == 0 || Count(b) == 0)
        return 1;
    const double z = Last(a).z;
    if (Pt(b, 0).z >= z)
        return 1;
    if (z - Pt(b, 0).z < 1e-6) {
        Pt(b, 0).z = z;
        return 1;
    }
    return b.ModifyFirstAndInsertZPoint(z);
}

// Builds one piece's path from the axes of flights first..last, indexed by flight number. FixUp
// aligns all heights before any point is added. Each later flight n joins by flight n - 1's end
// radius in joints: 0 gives a corner, a positive value gives an arc at the side part's end angle,
// and a negative value gives a new start only when breaks is set (otherwise an arc).
int KIBanister::AppendPiece(int first, int last, KCPointLine (&axes)[3], const double (&joints)[3], bool breaks)
{
    for (int n = first + 1; n <= last; ++n)
        if (!FixUp(axes[n - 1], axes[n]))
            return 0;
    if (!AddLinePoints(KIBAN_PT_MOVETO, first, 0.0, 0.0, axes[first]))
        return 0;
    const ACBanister& ban = *m_banister;
    for (int n = first + 1; n <= last; ++n) {
        const double r = joints[n - 1];
        // A corner between the two flights of a two-flight piece turns by the railing's first
        // corner angle; everything else by the side part's own end angle.
        const double own = ban.m_dir * Part(n - 1).m_angle1;
        int kind = KIBAN_PT_ARCTO;
        double angle = own;
        if (r == 0.0) {
            kind = KIBAN_PT_CORNERTO;
            if (last - first == 1)
                angle = ban.m_dir * ban.m_corner_angle[0];
        } else if (r < 0.0 && breaks) {
            kind = KIBAN_PT_MOVETO;
        }
        if (!AddLinePoints(kind, n, angle, r, axes[n]))
            return 0;
    }
    // If the first axis was empty, the first point came from a later flight with a corner or arc
    // type; the path must still begin with a move.
    if (m_npoints > 0)
        m_points[0].type = KIBAN_PT_MOVETO;
    return 1;
}

// Builds the handrail path of the piece holding flight f. It returns the point count, 0 when the
// first flight's mask has bit 2 set, or -1 on failure. m_path_kind is cleared first and set to 1
// only on success.
int KIBanister::CalcHandrailPath(int f)
{
    m_path_kind = 0;
    if (!m_bound)
        return -1;
    m_npoints = 0;
    if (f < 0)
        return -1;
    int last = -1;
    const int first = m_banister->GetHandrailStartFlight(f, m_inner, &last);
    if (first < 0 || last < first || last >= m_nflights)
        return -1;
    const ACBanisterSidePart& F = Part(first);
    const ACBanisterSidePart& L = Part(last);
    if (F.m_mask & 2)
        return 0;
    m_path_first = &F;
    m_path_last = &L;
    const double half = m_prof_handrail->m_h / 2.0;
    // A zero start or end drop (m_cr0, m_cr1) gives Raise flag 1 at that outer end; joints inside
    // the piece always get 1.
    const int start_flag = F.m_cr0 == 0.0 ? 1 : 0;
    const int end_flag = L.m_cr1 == 0.0 ? 1 : 0;
    KCPointLine axes[3];
    double joints[3] = {0.0, 0.0, 0.0};
    for (int n = first; n <= last; ++n) {
        KCPointLine& axis = axes[n];
        axis = m_top_lines[n];
        // A positive drop adds a point m_cr0 straight below the first point; the end gets the same
        // with m_cr1.
        if (Count(axis) > 0 && n == first && F.m_cr0 > 0.0)
            axis.InsertFirstPoint(Pt(axis, 0).x, Pt(axis, 0).y, Pt(axis, 0).z - F.m_cr0);
        if (Count(axis) > 0 && n == last && L.m_cr1 > 0.0)
            axis.AppendPoint(Last(axis).x, Last(axis).y, Last(axis).z - L.m_cr1);
        // Lowering by half the handrail height puts the path through the profile's middle: with
        // m_h = 50, it lies 25 below the top line.
        Raise(axis, -half, n == first ? start_flag : 1, n == last ? end_flag : 1);
        // Flight n's end radius, which AppendPiece uses to join flight n + 1.
        joints[n] = Part(n).m_r1;
    }
    if (!AppendPiece(first, last, axes, joints, false))
        return KCErrReturnI(kClass, u"CalcHandrailPath", __LINE__, first, m_npoints, -1);
    m_path_kind = 1;
    return m_npoints;
}

// Puts the line of member b of flight n into out and always returns 1. h is used only for b = -3,
// where the lower FB line is raised by it. Fill booms 0 and up come from FillBoomTop, using the
// middle beam between the fill lines.
int KIBanister::BoomMemberLine(int n, int b, double h, KCPointLine& out) const
{
    const ACBanisterSidePart& sp = Part(n);
    switch (b) {
    case -3:
        sp.GetLowerFB3DLine(out);
        Raise(out, h);
        break;
    case -2:
        sp.GetUpperFill3DLine(out);
        break;
    case -1:
        sp.GetLowerFill3DLine(out);
        Raise(out, m_prof_lower_boom->m_h);
        break;
    default:
        // Fill boom 0 lies nearest the lower boom.
        ki_railing::FillBoomTop(
            sp, *this, b,
            [&](int n, const KCPointLine& upper, const KCPointLine& lower, KCPointLine& line) {
                sp.GetMiddleBeam3DLine(n, &upper, &lower, line);
            },
            out);
        break;
    }
    return 1;
}

// Builds the path of the upper boom (b = -2), the lower boom (-1), a fill boom (0 and up) or the
// foot bracket (-3) over the piece holding flight f. It returns the point count, 0 when no piece
// starts at f, or -1 on error. start_flag and end_flag return 0 at an outer end whose value is -1.
int KIBanister::CalcBoomPath(int f, int b, int& start_flag, int& end_flag)
{
    m_path_kind = 0;
    if (!m_bound || f < 0 || b < -3)
        return -1;
    m_npoints = 0;
    const bool fb = b == -3;
    int last = -1;
    const int first = fb ? m_banister->GetFBStartFlight(f, m_inner, &last)
                         : m_banister->GetFillStartFlight(f, m_inner, &last);
    if (first < 0)
        return 0;
    if (last < first || last >= m_nflights)
        return -1;
    // All fill booms share index 0; their member lines still differ by b.
    m_boom_index = b < 0 ? b : 0;
    const ProfileRecord& prof = fb ? *m_prof_fb : b == -2 ? *m_prof_upper_boom : b == -1 ? *m_prof_lower_boom : *m_prof_bar;
    const double h = prof.m_h;
    const double w = GetProfileWidth(prof);
    // A profile without width is taken as square.
    m_geom.m_w = w == 0.0 ? h : w;
    m_geom.m_h = h;

    const ACBanisterSidePart& F = Part(first);
    const ACBanisterSidePart& L = Part(last);
    m_path_first = &F;
    m_path_last = &L;
    start_flag = (fb ? F.m_r0fb : F.m_r0b) == -1.0 ? 0 : 1;
    end_flag = (fb ? L.m_r1fb : L.m_r1b) == -1.0 ? 0 : 1;
    KCPointLine axes[3];
    double joints[3] = {0.0, 0.0, 0.0};
    for (int n = first; n <= last; ++n) {
        BoomMemberLine(n, b, h, axes[n]);
        // Each line is lowered by half its profile height. The foot bracket, raised by h first,
        // ends up h / 2 above the lower FB line: 20 when h = 40.
        Raise(axes[n], -h / 2.0, n == first ? start_flag : 1, n == last ? end_flag : 1);
        joints[n] = fb ? Part(n).m_r1fb : Part(n).m_r1b;
    }
    if (!AppendPiece(first, last, axes, joints, true))
        return KCErrReturnI(kClass, u"CalcBoomPath", __LINE__, b, m_npoints, -1);
    m_path_kind = fb ? 3 : 2;
    // -2 marks a whole path; ReadPiece3D stores flight numbers or -1 here.
    m_piece_joints[0] = m_piece_joints[1] = -2;
    return m_npoints;
}

// For each point, formats its side part (index & 3), point index (index / 4), type with angle in
// degrees, and coordinates into one buffer. A null table stops after the header, and count is
// capped at KIBAN_MAX_POINTS. An angle of pi/2 prints as 90.000°.
void DumpPoints(const KIBanPoint* table, int count)
{
    char16_t line[258];
    FormatText(line, 258, u"KIBanister::DumpPoints: %s (%d)", u"params2", 0);
    if (!table)
        return;
    static const char16_t* const kinds[] = {
        u"%d: type=KIBAN_PT_MOVETO / a=%.3f° / r=%.3f", u"%d: type=KIBAN_PT_STRGHTTO / a=%.3f° / r=%.3f",
        u"%d: type=KIBAN_PT_CORNERTO / a=%.3f° / r=%.3f", u"%d: type=KIBAN_PT_ARCTO / a=%.3f° / r=%.3f",
        u"%d: type=KIBAN_PT_ALNTO / a=%.3f° / r=%.3f"};
    count = std::min(count, KIBAN_MAX_POINTS);
    for (int p = 0; p < count; ++p) {
        const KIBanPoint& pt = table[p];
        FormatText(line, 258, u"%d: Seitenteil=%d / Punktindex=%d", p, pt.index & 3, pt.index / 4);
        if (pt.type >= KIBAN_PT_MOVETO && pt.type <= KIBAN_PT_ALNTO)
            FormatText(line, 258, kinds[pt.type - 1], p, pt.a * 180.0 / std::numbers::pi, pt.r);
        FormatText(line, 258, u"%d: x=%.3f / y=%.3f / z=%.3f / da=%.3f", p, pt.x, pt.y, pt.z, pt.da);
    }
}
