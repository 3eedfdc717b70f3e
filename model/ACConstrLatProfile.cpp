/*
 * Builds the lateral profile stringers as four groups of m_lp_lines, one line per flight: groups 0
 * and 1 are the inner faces, groups 2 and 3 the outer ones. CalcLateralLines checks the input and
 * works out the bottom lead. It offsets the flight lines, cuts them at the lines across the first
 * and last step points, stores the turn corners and trims each turn by its join kind, then calls
 * CalcOuter3DLine. CalcOuter3DLine fills group 3 with the outer step points moved onto the face,
 * and group 2 with a top edge that follows each walking line's pitch through a level-then-climb
 * run rule, with landing and closing points. CopyOuterProfileToInner moves those points across the
 * stair onto groups 0 and 1. CheckInnerProfileJoins and ExtendInnerProfileAtLandings then adjust
 * the inner join kinds and lengths, and CorrectInner3DLine snaps the inner top edges onto the cut
 * line ends.
 */
#include "model/ACConstrLatProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrPlan.h"

namespace {

// Class name that Fail passes to the traces.
constexpr const char16_t* kClass = u"ACConstrLatProfile";
constexpr double kWorkLength = 20000.0;
constexpr double kMiddleLead = 10000.0;
// Tolerance for the distance comparisons of the run rule, the closing points and the start
// correction.
constexpr double kTol = 1e-6;

int Fail(const char16_t* func, int line, int ival = 0, double dval = 0.0)
{
    return KCErrReturnI(kClass, func, line, ival, dval, -1);
}

using P2 = acconstr::Pt;
using acconstr::Corner;
using acconstr::Dist;
using acconstr::PointOf;
using acconstr::Role;
using acconstr::StartOf;
using acconstr::StoreTurnCorners;
using enum acconstr::Role;

P2 EndOf(const BCLine& l) { return {l.m_x2, l.m_y2}; }

void Par(const BCLine& src, double dist, KCPointLine& target)
{
    src.CalcParallel(dist, target);
    target.m_npoints = 0;
}

// An earlier line ends at p, extra beyond it; a later line starts at p (extra before it) and
// keeps its far end.
void EndAt(BCLine& l, P2 p, double extra = 0.0) { l.SetLength(Dist(StartOf(l), p) + extra); }
// The length is measured back from the kept end point, so p plus extra before it becomes the new
// start.
void StartAt(BCLine& l, P2 p, double extra = 0.0) { l.SetLengthKeepEnd(Dist(EndOf(l), p) + extra); }

// Walking lines that a computation divides by: the first and every one holding points.
bool PitchesUsable(const ACConstrInput& in, const ACConstr& c)
{
    // At most three walking lines are checked; an input of 5 checks three, and 0 still checks the
    // first.
    const int nw = std::clamp<int>(in.m_nwlines, 1, 3);
    for (int w = 0; w < nw; ++w)
        if ((w == 0 || in.m_wline_count[w] > 0) && std::fabs(c.m_rise_sin[w]) < 1e-6)
            return false;
    return true;
}

KCPointLine* Lines(ACConstr& c, int g) { return c.m_lp_lines[g]; }

}  // namespace

int CalcLateralLines(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcLateralLines";
    // Only type 3 constructions that have a lateral profile are built; anything else is traced at
    // 35.
    if (!c.m_lat_profile || c.m_type != 3)
        return Fail(func, 35);
    const int nf = c.m_nflights;
    if (nf < 1 || nf > 3 || !in.m_flight_lines || !in.m_flight_width || !in.m_inner_steps || !in.m_outer_steps ||
        in.m_inner_steps->m_point_cnt < 1 || in.m_outer_steps->m_point_cnt < 1)
        return Fail(func, 36, nf);
    // A flight without pitch gives no top edge: the lead and the profiles divide by its sine.
    if (!PitchesUsable(in, c))
        return Fail(func, 37);
    // At a half turn the faces are parallel: no corners, no outer extension length.
    for (int k = 0; k + 1 < nf; ++k)
        if (std::fabs(std::sin(in.m_turn_rad[k])) < 1e-6)
            return Fail(func, 38, k + 1);

    c.m_dstep_beam = std::fabs(c.m_dstep_beam);
    const double g = c.m_dstep_beam;
    const double b = c.ProfileWidth();
    // Every line carries its flight index in m_user_i1 and starts with no points.
    for (int grp = 0; grp < 4; ++grp) {
        for (int i = 0; i < 3; ++i) {
            KCPointLine& l = c.m_lp_lines[grp][i];
            l.m_user_i1 = i;
            l.m_value2 = 0;
            l.m_npoints = 0;
        }
    }
    // Bottom tread 6 becomes 7 unless the profile kind is 10.
    if (c.m_btmtread == 6 && c.m_profile.m_kind != 10)
        c.m_btmtread = 7;

    const double z0 = in.m_inner_steps->m_points[0].z;
    double lead = c.m_str_btm_dcut;
    // For bottom tread types 2, 5 and 8, the lead is the horizontal run from the floor to where
    // the pitch line reaches the top edge over the first step. Example: m_dstep 50, cos 0.8, sin
    // 0.6, z0 200, floor 0 gives l = 240 and a lead of 240·0.8/0.6 + 30 = 350.
    if (c.m_btmtread == 2 || c.m_btmtread == 5 || c.m_btmtread == 8) {
        double l = c.m_dstep * c.m_rise_cos[0] + z0;
        if (c.m_btmtread == 8)
            l += c.m_dfloor;
        lead = (l - c.m_floor_z) * c.m_rise_cos[0] / c.m_rise_sin[0] + c.m_dstep * c.m_rise_sin[0];
    }

    const double s = c.m_dir;
    const BCLine* fl = in.m_flight_lines;
    const double* W = in.m_flight_width;
    KCPointLine* PA = Lines(c, 0);
    KCPointLine* PB = Lines(c, 1);
    KCPointLine* PC = Lines(c, 2);
    KCPointLine* PD = Lines(c, 3);
    const BCArcLinePoint& i0 = in.m_inner_steps->m_points[0];
    const BCArcLinePoint& o0 = in.m_outer_steps->m_points[0];

    // Each line is cut across the segment through the first inner and outer step points, and its
    // lead and working length are set around the crossing. A zero-length parallel counts as a miss
    // and fails at the given trace line.
    auto start_line = [&](KCPointLine& l, double dist, int line) {
        Par(fl[0], dist, l);
        const BCLinePoint* hit =
            l.m_length > 0.0 ? l.AddIntersectionWithPointsLine(i0.x, i0.y, o0.x, o0.y, 0.0) : nullptr;
        if (!hit)
            return Fail(func, line);
        const P2 h = PointOf(*hit);
        l.m_npoints = 0;
        l.SetExtentAroundPoint(lead, h.x, h.y, kWorkLength);
        return 0;
    };
    if (start_line(PA[0], s * (g + b + W[0]), 136) < 0)
        return -1;
    if (start_line(PC[0], -s * g, 142) < 0)
        return -1;
    // B and D follow A and C, so both faces of each stringer share the bottom extent.
    Par(PA[0], -s * b, PB[0]);
    Par(PC[0], -s * b, PD[0]);

    const P2 ie{in.m_inner_steps->m_end_x, in.m_inner_steps->m_end_y};
    const P2 oe{in.m_outer_steps->m_end_x, in.m_outer_steps->m_end_y};
    // Cuts at the line through the end points of both step paths and clears the crossing point.
    auto end_at_edge = [&](KCPointLine& l) {
        if (!l.AddIntersectionWithPointsLine(ie.x, ie.y, oe.x, oe.y, 0.0))
            return false;
        l.EndAtLastPoint();
        l.m_npoints = 0;
        return true;
    };

    if (nf == 1) {
        if (!end_at_edge(PB[0]))
            return Fail(func, 169);
        if (!end_at_edge(PD[0]))
            return Fail(func, 179);
        Par(PB[0], s * b, PA[0]);
        Par(PD[0], s * b, PC[0]);
    } else {
        const int k = nf - 1;
        // The last flight is built from the top edge down and lengthened past the turn, as in the
        // beam construction.
        Par(fl[k], s * (g + W[k]), PB[k]);
        if (!end_at_edge(PB[k]))
            return Fail(func, 209);
        PB[k].Reverse();
        PB[k].SetLength(kWorkLength);
        Par(fl[k], -s * (g + b), PD[k]);
        if (!end_at_edge(PD[k]))
            return Fail(func, 223);
        PD[k].Reverse();
        PD[k].SetLength(kWorkLength);
        Par(PB[k], -s * b, PA[k]);
        Par(PD[k], -s * b, PC[k]);
        if (nf == 3) {
            Par(fl[1], s * (W[1] + g + b), PA[1]);
            Par(fl[1], s * (W[1] + g), PB[1]);
            Par(fl[1], -s * g, PC[1]);
            Par(fl[1], -s * (g + b), PD[1]);
            for (int grp = 0; grp < 4; ++grp)
                c.m_lp_lines[grp][1].SetExtentAroundStart(kMiddleLead, kWorkLength);
        }
        for (int t = 0; t + 1 < nf; ++t) {
            if (!StoreTurnCorners(PA[t], PB[t], PA[t + 1], PB[t + 1], t, c.m_inner_corner_x, c.m_inner_corner_y) ||
                !StoreTurnCorners(PC[t], PD[t], PC[t + 1], PD[t + 1], t, c.m_outer_corner_x, c.m_outer_corner_y))
                return Fail(func, 240, t + 1);
            // The distance between the first two inner corners of each turn is stored as the
            // turn's corner distance.
            const int i = 4 * t;
            c.m_corner_dist[t] = std::hypot(c.m_inner_corner_x[i + 1] - c.m_inner_corner_x[i],
                                            c.m_inner_corner_y[i + 1] - c.m_inner_corner_y[i]);
        }
        // The later flight's lines still start at their far end: turn them so that they run
        // from the turn, then cut both flights at every turn.
        for (int grp = 0; grp < 4; ++grp)
            c.m_lp_lines[grp][k].Reverse();
        for (int t = 0; t + 1 < nf; ++t) {
            const int e = t, l = t + 1;
            // Inner stringer.
            const P2 i11 = Corner(c, false, t, P11), i21 = Corner(c, false, t, P21);
            const P2 i12 = Corner(c, false, t, P12), i22 = Corner(c, false, t, P22);
            // Inner join kind 0 mitres at P11 and P22. Kind 1 runs the earlier flight to P12 and
            // starts the later one at P11 and P12. Any other kind ends the earlier flight at P11
            // and P21 and starts the later one at P21 and P22.
            if (c.m_lp_ijoin[t] == 0) {
                EndAt(PA[e], i11);
                EndAt(PB[e], i22);
                StartAt(PA[l], i11);
                StartAt(PB[l], i22);
            } else if (c.m_lp_ijoin[t] == 1) {
                EndAt(PA[e], i12);
                EndAt(PB[e], i22);
                StartAt(PA[l], i11);
                StartAt(PB[l], i12);
            } else {
                EndAt(PA[e], i11);
                EndAt(PB[e], i21);
                StartAt(PA[l], i21);
                StartAt(PB[l], i22);
            }
            // Outer stringer.
            const P2 o11 = Corner(c, true, t, P11), o21 = Corner(c, true, t, P21);
            const P2 o12 = Corner(c, true, t, P12), o22 = Corner(c, true, t, P22);
            // R is the length along the line that covers m_olen across the turn. Example: 100 at
            // 60° gives about 115.5. Kind 1 lengthens the earlier flight by R, and kind 2 starts
            // the later flight R before its corners.
            const double R = std::fabs(c.m_olen[t] / std::sin(in.m_turn_rad[t]));
            if (c.m_ojoin[t] == 0) {
                EndAt(PC[e], o11);
                EndAt(PD[e], o22);
                StartAt(PC[l], o11);
                StartAt(PD[l], o22);
            } else if (c.m_ojoin[t] == 1) {
                EndAt(PC[e], o12, R);
                EndAt(PD[e], o22, R);
                StartAt(PC[l], o11);
                StartAt(PD[l], o12);
            } else {
                EndAt(PC[e], o11);
                EndAt(PD[e], o21);
                StartAt(PC[l], o21, R);
                StartAt(PD[l], o22, R);
            }
        }
    }
    // The plan lines are finished; the outer height points are built next, and their result is
    // returned.
    return CalcOuter3DLine(in, c);
}

int CheckInnerProfileJoins(const ACConstrInput& /*in*/, ACConstr& c)
{
    const int nf = c.m_nflights;
    // With one flight, a kind 10 profile, or two flights in layout 5, there is nothing to check
    // and the result is 1.
    if (nf <= 1 || c.m_profile.m_kind == 10)
        return 1;
    if (nf == 2 && c.m_layout == 5)
        return 1;
    const double hp = c.ProfileHeight();
    KCPointLine* PA = Lines(c, 0);
    const double inf = std::numeric_limits<double>::infinity();
    int result = 1;
    for (int t = 0; t + 1 < nf && t < 2; ++t) {
        // In layout 5 with three flights, flight 1 and flight 3 are compared, using the P11
        // corners of turns 0 and 1.
        const bool layout5 = nf == 3 && c.m_layout == 5;
        const int de = layout5 ? 0 : t;          // line that gives d
        const int ve = layout5 ? 2 : t + 1;      // later line that gives v
        const P2 pd = Corner(c, false, layout5 ? 0 : t, P11);
        const P2 pv = Corner(c, false, layout5 ? 1 : t, P11);
        double d = inf, v = inf;
        const KCPointLine& a = PA[de];
        if (a.m_npoints >= 2) {
            const P2 r = (t == 0 || a.m_npoints < 1) ? StartOf(a) : PointOf(a.m_points[0]);
            // d is how far P11 lies beyond the earlier line's second-to-last point, seen from the
            // line start at turn 0 and from the first point otherwise. A negative d means that
            // point has passed the corner.
            d = Dist(r, pd) - Dist(r, PointOf(a.m_points[a.m_npoints - 2]));
        }
        const KCPointLine& lv = PA[ve];
        if (lv.m_npoints >= 2) {
            const P2 f = PointOf(lv.m_points[0]);
            // v is the gap from the later line's second point back to P11. It is negative when the
            // corner lies farther from the first point than the second point does.
            v = Dist(f, PointOf(lv.m_points[1])) - Dist(f, pv);
        }
        const double sa = c.m_rise_sin[std::min(t, 2)];
        const double ca = c.m_rise_cos[std::min(t, 2)];
        // m is the margin the profile height needs at this pitch. Example: hp 200, cos 0.8, sin
        // 0.6 gives 200·0.2/0.6 ≈ 66.7. A zero pitch gives 0.
        const double m = std::fabs(sa) > 1e-12 ? std::fabs(hp * (1.0 - ca) / sa) : 0.0;
        bool changed = false;
        // A mitre (kind 0) becomes kind 2 when the earlier step passes the corner, and kind 1 when
        // it stays within m. Otherwise a negative v makes it kind 2, except at the first turn of
        // layout 5.
        if (c.m_lp_ijoin[t] == 0) {
            if (d < 0.0) {
                c.m_lp_ijoin[t] = 2;
                changed = true;
            } else if (d < m) {
                c.m_lp_ijoin[t] = 1;
                changed = true;
            }
            if (!(layout5 && t == 0) && c.m_lp_ijoin[t] == 0 && v < 0.0) {
                c.m_lp_ijoin[t] = 2;
                changed = true;
            }
        } else if (c.m_lp_ijoin[t] == 2 && c.m_lp_lnd_ijoin[t] == 1 && v < 0.0) {
            c.m_lp_lnd_ijoin[t] = 0;
            changed = true;
        }
        // The result is 0 when any kind changed. A change at the second turn returns at once, and
        // a change at the first turn still lets the second one be checked.
        if (changed) {
            result = 0;
            if (t == 1)
                return 0;
        }
    }
    return result;
}

void ExtendInnerProfileAtLandings(const ACConstrInput& in, ACConstr& c)
{
    const int nf = c.m_nflights;
    if (nf <= 1)
        return;
    const double g = c.m_dstep_beam;
    KCPointLine* PA = Lines(c, 0);
    KCPointLine* PB = Lines(c, 1);
    for (int t = 0; t + 1 < nf && t < 2; ++t) {
        // Only turns marked in m_lp_lnd_ijoin are extended.
        if (!c.m_lp_lnd_ijoin[t])
            continue;
        const double sn = std::sin(in.m_turn_rad[t]);
        auto across = [&](double width) {
            const double x = width + 2.0 * g;
            const bool square = in.m_turn_deg ? in.m_turn_deg[t] == 90.0 : std::fabs(std::fabs(sn) - 1.0) < 1e-12;
            // The width across the landing is the flight width plus both gaps. It is divided by
            // the sine unless the turn is square or the sine is near zero. Example: width 900, g
            // 20 gives 940, or about 1085.4 at 60°.
            return square || std::fabs(sn) < 1e-6 ? x : x / sn;
        };
        const int e = t, l = t + 1;
        // Kind 1 lengthens the earlier flight past P12 and P22 by the later flight's width across.
        // Kind 2 starts the later flight before P21 and P22 by the earlier flight's width across
        // and refreshes its stations.
        if (c.m_lp_ijoin[t] == 1) {
            const double x = across(in.m_flight_width[l]);
            PA[e].SetLength(Dist(StartOf(PA[e]), Corner(c, false, t, P12)) + x);
            PB[e].SetLength(Dist(StartOf(PB[e]), Corner(c, false, t, P22)) + x);
        } else if (c.m_lp_ijoin[t] == 2) {
            const double x = across(in.m_flight_width[e]);
            StartAt(PA[l], Corner(c, false, t, P21), x);
            StartAt(PB[l], Corner(c, false, t, P22), x);
            PA[l].UpdateStations();
            PB[l].UpdateStations();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Height profiles

namespace {

// The profile builder of the outer stringer of one flight.
class OuterProfile {
public:
    explicit OuterProfile(ACConstr& c) : m_c(c) {}

    // Binds flight k with the pitch of walking line w.
    void Bind(int k, int w)
    {
        // Binds the outer faces, groups 2 and 3, of flight k.
        m_pc = &m_c.m_lp_lines[2][k];
        m_pd = &m_c.m_lp_lines[3][k];
        const double g = m_c.m_dstep_beam;
        const double s = m_c.m_dir;
        // The offset has length g and is square to the line's direction (sin, cos); adding it
        // moves an outer path point onto the face.
        m_ox = -s * g * m_pc->m_cos;
        m_oy = s * g * m_pc->m_sin;
        SetPitch(w);
    }
    void SetPitch(int w)
    {
        m_sa = m_c.m_rise_sin[w];
        m_ca = m_c.m_rise_cos[w];
    }

    KCPointLine& PC() { return *m_pc; }
    KCPointLine& PD() { return *m_pd; }
    double Sa() const { return m_sa; }
    double Ca() const { return m_ca; }

    // A point of the outer step path moved onto the face, then along the line by t.
    P2 OnFace(const BCArcLinePoint& p, double t = 0.0) const
    {
        return {p.x + m_ox + t * m_pc->m_sin, p.y + m_oy + t * m_pc->m_cos};
    }
    P2 FlightEndOnFace(const BCLine& fl) const { return {fl.m_x2 + m_ox, fl.m_y2 + m_oy}; }
    P2 Moved(P2 p) const { return {p.x + m_ox, p.y + m_oy}; }

    static BCLinePoint* Add(KCPointLine& l, std::int32_t flag, std::int32_t type, P2 p, double z)
    {
        // The station is derived from the position, so points added off the line's start still
        // sort along it.
        BCLinePoint* q = l.AddPoint(flag, type, p.x, p.y, z);
        if (q)
            q->station = l.GetStationOfXY(p.x, p.y);
        return q;
    }

    // Steps 1 to 3 of the run rule for a point t at height z, type ty; removal accepts the
    // types given. False when the list is full.
    bool RunPrepare(P2 t, double z, int ty, int accept1, int accept2)
    {
        KCPointLine& l = *m_pc;
        if (l.m_npoints <= 0)
            return true;
        BCLinePoint& q = l.m_points[l.m_npoints - 1];
        // D is the plan distance to t less the run that the rise needs at this pitch. Example with
        // cos 0.8 and sin 0.6: a rise of 150 needs 200. A distance of 250 gives D = 50, so the
        // edge runs level for 50 and then climbs into t.
        const double D = Dist(PointOf(q), t) - (z - q.z) * m_ca / m_sa;
        // The last point becomes type 3 and a level point flagged 2 is added D further along at
        // the same height; the remaining run then meets t exactly at the pitch.
        if (D > kTol) {
            q.type = 3;
            const P2 at{q.x + D * l.m_sin, q.y + D * l.m_cos};
            const double qz = q.z;
            return Add(l, 2, ty, at, qz) != nullptr;
        }
        // When D is about 0, the last point already lies on the pitch line through t. If it is
        // unflagged and of an accepted type, it is removed so that the run stays one straight
        // segment.
        if (q.flag != 2 && (q.type == accept1 || q.type == accept2) && std::fabs(D) <= kTol)
            l.RemovePoint(l.m_npoints - 1);
        return true;
    }

    // The run rule: a top point of type ty.
    bool AddTop(P2 t, double z, int ty)
    {
        if (!RunPrepare(t, z, ty, ty, ty))
            return false;
        KCPointLine& l = *m_pc;
        // The point after a level point of the same type gets flag 1; every other top point gets
        // flag 2.
        int flag = 2;
        if (l.m_npoints > 0) {
            const BCLinePoint& q = l.m_points[l.m_npoints - 1];
            if (q.flag == 2 && q.type == ty)
                flag = 1;
        }
        return Add(l, flag, ty, t, z) != nullptr;
    }

    // A closing point (end of the stair or landing) along the line: pulled back onto the end
    // when it overshoots, else continued horizontally to the end.
    bool AddClosing(P2 p, double z, int ty, bool accept_2)
    {
        KCPointLine& l = *m_pc;
        const double st = l.GetStationOfXY(p.x, p.y);
        int type = ty;
        // Overshoot moves p onto the end and lowers z along the pitch. Example: 40 past the end
        // with sin 0.6 and cos 0.8 lowers it by 30.
        if (st > l.m_length + kTol) {
            const double over = st - l.m_length;
            p = EndOf(l);
            z -= over * m_sa / m_ca;
        } else if (st < l.m_length - kTol) {
            // A point short of the end becomes type 3, and an end point at the same height makes
            // the edge continue level to the line's end.
            type = 3;
        }
        if (!RunPrepare(p, z, ty, 1, accept_2 ? 2 : 1))
            return false;
        if (!Add(l, 1, type, p, z))
            return false;
        if (type == 3 && !l.AddEndPoint(z))
            return false;
        return true;
    }

    // Top point T(p), landing point L(p) and end point E(p) of a step point with the offset cx
    // above the step.
    P2 Top(const BCArcLinePoint& p, double& z) const
    {
        const double cc = m_c.m_dstep;
        // The top point lies the distance m_dstep square to the pitch above the step point:
        // m_dstep·cos higher and m_dstep·sin back along the line.
        z = p.z + cc * m_ca;
        return OnFace(p, -cc * m_sa);
    }
    P2 Level(const BCArcLinePoint& p, double cx, double& z) const
    {
        const double cc = m_c.m_dstep;
        // The level point lies on the same pitch line as the top point, at height cx. Example:
        // m_dstep 50, cos 0.8, sin 0.6, cx 100: the top point is at -30 and 40 higher, and the
        // level point at +50 and 100 higher, which is 80 run for 60 rise.
        const double e = -cc * m_sa + m_ca * (cx - cc * m_ca) / m_sa;
        z = p.z + cx;
        return OnFace(p, e);
    }

private:
    ACConstr& m_c;
    KCPointLine* m_pc = nullptr;
    KCPointLine* m_pd = nullptr;
    double m_ox = 0.0, m_oy = 0.0;
    double m_sa = 0.0, m_ca = 1.0;
};

}  // namespace

int CalcOuter3DLine(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcOuter3DLine";
    for (int grp = 0; grp < 4; ++grp) {
        for (int i = 0; i < 3; ++i) {
            c.m_lp_lines[grp][i].m_npoints = 0;
            c.m_lp_lines[grp][i].m_user_i1 = i;
        }
    }
    const int nf = c.m_nflights;
    const BCArcLine& path = *in.m_outer_steps;
    const int n = path.m_point_cnt;
    if (nf < 1 || nf > 3 || n < 1)
        return Fail(func, 860, nf);
    const int nw = std::clamp<int>(in.m_nwlines, 1, 3);
    // Several flights need at least two walking lines.
    if (nf > 1 && in.m_nwlines < 2)
        return Fail(func, 862, in.m_nwlines);
    // Point ranges of the walking lines, bounded by the step path.
    int first[3] = {}, count[3] = {};
    {
        // The step points are shared out in order among the walking lines, clamped to the points
        // left. Example: 20 points with counts 8, 10, 5 give first 0, 8, 18 and counts 8, 10, 2.
        int at = 0;
        for (int w = 0; w < 3; ++w) {
            const int k = w < nw ? std::clamp<int>(in.m_wline_count[w], 0, n - at) : 0;
            first[w] = at;
            count[w] = k;
            at += k;
        }
    }
    // Walking line of each flight (-1: a landing without step points).
    int wl[3] = {-1, -1, -1};
    if (nf == 1) {
        wl[0] = 0;
    } else if (nf == 3 && c.m_layout == 5) {
        wl[0] = 0;
        wl[2] = nw > 1 ? 1 : -1;
    } else {
        for (int k = 0; k < nf; ++k)
            wl[k] = k < nw ? k : -1;
    }
    // The flight that closes the stair: the last one whose walking line holds points.
    int top_flight = 0;
    for (int k = 0; k < nf; ++k)
        if (wl[k] >= 0 && count[wl[k]] > 0)
            top_flight = k;

    const double cL = c.m_lnd_dstep;
    const double cT = c.m_toptread_d;
    const double cc = c.m_dstep;
    OuterProfile op(c);
    auto point = [&](int j) -> const BCArcLinePoint& { return path.m_points[std::clamp(j, 0, n - 1)]; };
    auto full = [&](int line) { return Fail(func, line); };

    // Flight 1, bottom end.
    op.Bind(0, 0);
    const int k0 = count[0];
    const BCArcLinePoint& p0 = point(0);
    const double sa = op.Sa(), ca = op.Ca();
    // With two or more steps, the edge starts at the top point of the first step; otherwise it
    // starts at the landing point at height cL. The line must be at least that long.
    const double U = k0 >= 2 ? -cc * sa : -cc * sa + ca * (cL - cc * ca) / sa;
    if (op.PC().m_length < U)
        return Fail(func, 874, 0, op.PC().m_length);
    const P2 t0 = op.OnFace(p0, U);
    const double zt0 = k0 >= 2 ? p0.z + cc * ca : p0.z + cL;
    // The outer step profile starts 200 before the first step at floor height, then at the first
    // step point itself.
    if (!OuterProfile::Add(op.PD(), 1, -1, op.OnFace(p0, -200.0), c.m_floor_z) ||
        !OuterProfile::Add(op.PD(), 1, 0, op.OnFace(p0), p0.z))
        return full(890);
    const P2 bcut = op.OnFace(p0, -c.m_str_btm_dcut);
    auto on_floor = [&](double zf) {  // where the pitch line through T0 meets height zf
        return P2{t0.x - (zt0 - zf) * ca / sa * op.PC().m_sin, t0.y - (zt0 - zf) * ca / sa * op.PC().m_cos};
    };
    // t0b is t0 moved along the pitch to the bottom cut. Example: cut 100 and U -30 give a shift
    // of -70 and a drop of 52.5 with sin 0.6, cos 0.8.
    const double shift = -c.m_str_btm_dcut - U;
    const P2 t0b{t0.x + shift * op.PC().m_sin, t0.y + shift * op.PC().m_cos};
    const double zt0b = zt0 + shift * sa / ca;
    KCPointLine& pc0 = op.PC();
    bool ok = true;
    // Types 1 and 3 start the pitch at the cut. Types 2, 5 and 8 start where the pitch meets the
    // floor, which is lower by m_dfloor for 8. Types 4, 6 and 7 rise square from the floor (4) or
    // from the floor less m_dfloor at the cut. Other types are traced at 1011 or 1116.
    switch (c.m_btmtread) {
    case 1:
    case 3:
        ok = k0 >= 2 ? OuterProfile::Add(pc0, 2, 1, t0b, zt0b) : OuterProfile::Add(pc0, 1, 3, bcut, p0.z + cL);
        break;
    case 2:
    case 5:
    case 8: {
        const double zf = c.m_btmtread == 8 ? c.m_floor_z - c.m_dfloor : c.m_floor_z;
        ok = OuterProfile::Add(pc0, 2, 1, on_floor(zf), zf) && OuterProfile::Add(pc0, 1, k0 >= 2 ? 1 : 3, t0, zt0);
        break;
    }
    case 4:
    case 6:
    case 7: {
        const double zf = c.m_btmtread == 4 ? c.m_floor_z : c.m_floor_z - c.m_dfloor;
        if (k0 >= 2)
            ok = OuterProfile::Add(pc0, 1, 4, t0b, zf) && OuterProfile::Add(pc0, 2, 1, t0b, zt0b);
        else
            ok = OuterProfile::Add(pc0, 1, 4, bcut, zf) && OuterProfile::Add(pc0, 1, 3, bcut, p0.z + cL);
        break;
    }
    default:
        return Fail(func, k0 >= 2 ? 1011 : 1116);
    }
    if (!ok)
        return full(1020);

    // Flights in order; each closes at a landing or, the last one, at the top of the stair.
    for (int k = 0; k < nf; ++k) {
        const int w = wl[k];
        // Every flight from the last one with steps onward closes at the top with cT instead of
        // the landing offset cL.
        const bool closes_stair = k >= top_flight;
        double last_step_z = op.PD().m_npoints > 0 ? op.PD().m_points[op.PD().m_npoints - 1].z : c.m_floor_z;
        int closing = -1;  // step point that closes the flight
        int type = 1;      // type of the walking line in use
        if (w >= 0 && count[w] > 0) {
            // One flight may hold further walking lines behind intermediate landings.
            const int wlast = nf == 1 ? nw - 1 : w;
            for (int ww = w; ww <= wlast; ++ww) {
                if (count[ww] <= 0)
                    continue;
                if (ww > w && closing >= 0) {
                    // The landing between two walking lines of the flight.
                    const BCArcLinePoint& p = point(closing);
                    double z;
                    // The landing between two walking lines adds its step point to group 3 and a
                    // level point of type 3 to group 2.
                    const P2 lp = op.Level(p, cL, z);
                    if (!OuterProfile::Add(op.PD(), 1, closing, op.OnFace(p), p.z) ||
                        !op.RunPrepare(lp, z, type, type, type) || !OuterProfile::Add(op.PC(), 1, 3, lp, z))
                        return full(1210);
                }
                op.SetPitch(ww);
                type = ww == w ? 1 : 2;
                // Point 0 of the first walking line is skipped, because the bottom end already
                // placed it.
                const int jfrom = (k == 0 && ww == 0) ? 1 : first[ww];
                // The last point of each walking line is left out here; it becomes the closing
                // point.
                for (int j = jfrom; j <= first[ww] + count[ww] - 2; ++j) {
                    const BCArcLinePoint& p = point(j);
                    double z;
                    const P2 tp = op.Top(p, z);
                    if (!OuterProfile::Add(op.PD(), 1, j, op.OnFace(p), p.z) || !op.AddTop(tp, z, type))
                        return full(1300);
                }
                closing = first[ww] + count[ww] - 1;
            }
        }
        const BCLine& flk = in.m_flight_lines[k];
        const bool landing_flight = w < 0 || count[w] < 2;
        if (closing >= 0) {
            const BCArcLinePoint& p = point(closing);
            last_step_z = p.z;
            // Point 0 was already added at the bottom, so it is not added twice.
            if (closing > 0 && !OuterProfile::Add(op.PD(), 1, closing, op.OnFace(p), p.z))
                return full(1400);
            if (!OuterProfile::Add(op.PD(), 1, closing, op.FlightEndOnFace(flk), p.z))
                return full(1410);
            double z;
            const P2 lp = op.Level(p, closes_stair ? cT : cL, z);
            // A flight with fewer than two steps closes with level points instead of the run rule.
            // Only the top of the stair lets AddClosing remove a type 2 point.
            if (landing_flight && k == 0) {
                // Flight 1 holds no steps: its top edge runs level from the bottom points.
                const double zl = op.PC().m_npoints > 0 ? op.PC().m_points[op.PC().m_npoints - 1].z : z;
                if (!op.PC().AddEndPoint(zl))
                    return full(1420);
            } else if (landing_flight) {
                if (!OuterProfile::Add(op.PC(), 1, 3, lp, z) || !op.PC().AddEndPoint(z))
                    return full(1430);
            } else if (!op.AddClosing(lp, z, type, closes_stair)) {
                return full(1440);
            }
        } else {
            // A landing without step points: level from its start to its end.
            const double zl = op.PC().m_npoints > 0 ? op.PC().m_points[op.PC().m_npoints - 1].z : last_step_z;
            if (!op.PC().AddEndPoint(zl) || !OuterProfile::Add(op.PD(), 1, 0, op.FlightEndOnFace(flk), last_step_z))
                return full(1450);
        }
        if (k + 1 < nf) {
            const KCPointLine& pc = op.PC();
            const double zs = pc.m_npoints > 0 ? pc.m_points[pc.m_npoints - 1].z : last_step_z;
            // The next flight takes its own walking line's pitch, or this flight's when it has
            // none. Its start points follow the new binding's offset, and the edge resumes at the
            // last height as type 3.
            op.Bind(k + 1, wl[k + 1] >= 0 ? wl[k + 1] : std::max(0, w));
            if (!op.PC().AddStartPoint(zs, 3) ||
                !OuterProfile::Add(op.PD(), 1, 0, op.Moved(EndOf(flk)), last_step_z))
                return full(1500);
        }
    }
    return 0;
}

void CopyOuterProfileToInner(ACConstr& c, const double* widths)
{
    const double g = c.m_dstep_beam;
    const double b = c.ProfileWidth();
    const double s = c.m_dir;
    for (int i = 0; i < c.m_nflights && i < 3; ++i) {
        // e is the distance from the outer faces to the inner faces: both gaps, the flight width
        // and the profile width. The given widths replace m_flight_width when not null.
        const double e = 2.0 * g + (widths ? widths[i] : c.m_flight_width[i]) + b;
        for (int pair = 0; pair < 2; ++pair) {
            const KCPointLine& src = c.m_lp_lines[pair ? 3 : 2][i];
            KCPointLine& dst = c.m_lp_lines[pair ? 1 : 0][i];
            // The copy is limited to the smaller capacity of source and target.
            const int cnt = std::clamp<int>(src.m_npoints, 0, std::min(src.m_npoints_cap, dst.m_npoints_cap));
            std::copy(src.m_points, src.m_points + cnt, dst.m_points);
            dst.m_npoints = cnt;
            // The shift is square to the source line, so every copied point keeps its height and
            // its place along the flight.
            const double dx = s * e * src.m_cos, dy = -s * e * src.m_sin;
            for (int j = 0; j < cnt; ++j) {
                dst.m_points[j].x += dx;
                dst.m_points[j].y += dy;
            }
        }
        c.m_lp_lines[1][i].UpdateStations();
        c.m_lp_lines[3][i].UpdateStations();
    }
}

namespace {

// The top edge ends on the line's end: a point beyond it is drawn back along the pitch.
int CorrectEnd(KCPointLine& l, double sa, double ca, const char16_t* msg)
{
    if (l.m_npoints <= 0)
        return 1;
    BCLinePoint& last = l.m_points[l.m_npoints - 1];
    // The last point is always moved onto the line end.
    last.x = l.m_x2;
    last.y = l.m_y2;
    last.station = l.m_length;
    // When the end lies before the second-to-last point, that point is drawn back along the pitch
    // onto the end and the last point is dropped. This is allowed only when the point before it is
    // a pitch point (type 1); otherwise a message is given and 0 is returned.
    if (l.m_npoints > 2 && l.m_length < l.m_points[l.m_npoints - 2].station) {
        if (l.m_points[l.m_npoints - 3].type != 1) {
            OutputErrorMessage(msg);
            return 0;
        }
        BCLinePoint& p = l.m_points[l.m_npoints - 2];
        p.z -= (p.station - l.m_length) * sa / ca;
        p.x = l.m_x2;
        p.y = l.m_y2;
        p.type = 1;
        p.station = l.m_length;
        --l.m_npoints;
    }
    return 1;
}

// The top edge starts on the line's start: a point before it is drawn forward along the pitch.
int CorrectStart(KCPointLine& l, double sa, double ca, const char16_t* msg)
{
    if (l.m_npoints <= 0)
        return 1;
    // The first point is moved onto the line start.
    l.m_points[0].x = l.m_x1;
    l.m_points[0].y = l.m_y1;
    l.m_points[0].station = 0.0;
    l.UpdateStations();
    if (l.m_npoints > 2) {
        BCLinePoint& p = l.m_points[1];
        const double st = l.GetStationOfPoint(p);
        // A second point before the start is raised along the pitch to the start and replaces the
        // first point. This needs a pitch point (type 1); otherwise the result is 0, with a
        // message only when one is given.
        if (st < -kTol) {
            if (p.type != 1) {
                if (msg)
                    OutputErrorMessage(msg);
                return 0;
            }
            p.z += std::fabs(st) * sa / ca;
            p.x = l.m_x1;
            p.y = l.m_y1;
            p.station = 0.0;
            l.RemovePoint(0);
            l.UpdateStations();
        }
    }
    return 1;
}

}  // namespace

int CorrectInner3DLine(ACConstr& c)
{
    const int nf = c.m_nflights;
    // Only two or three flights have inner lines to correct; everything else returns 1.
    if (nf != 2 && nf != 3)
        return 1;
    KCPointLine* PA = c.m_lp_lines[0];
    if (!CorrectEnd(PA[0], c.m_rise_sin[0], c.m_rise_cos[0], u"CorrectInner3DLine 1"))
        return 0;
    if (!CorrectStart(PA[1], c.m_rise_sin[1], c.m_rise_cos[1], nullptr))
        return 0;
    if (nf == 3) {
        if (!CorrectEnd(PA[1], c.m_rise_sin[1], c.m_rise_cos[1], u"CorrectInner3DLine 3"))
            return 0;
        const int w = c.m_layout == 5 ? 1 : 2;
        if (!CorrectStart(PA[2], c.m_rise_sin[w], c.m_rise_cos[w], u"CorrectInner3DLine 4"))
            return 0;
    }
    return 1;
}
