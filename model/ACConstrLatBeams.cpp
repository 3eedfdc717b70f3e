/*
 * Builds the plan lines and height points of the lateral beams. Each beam face is an array of one
 * line per flight: m_beam_a and m_beam_b for the inner beam, m_beam_c and m_beam_d for the outer
 * one. CalcLateralBeamLines offsets every flight line sideways by the step gap, flight width and
 * profile width. It starts flight 1 at a lead before the first step edge and cuts the last flight
 * at the line square to the stair end. It then stores four corners per turn, trims the lines
 * around each turn and calls the height routine for the flight count. Every height routine runs
 * BeamHeights: it walks the inner and outer step paths, adds a low and a high point per step to
 * both faces of the flight the point belongs to, records which turns the steps pass, and then
 * joins the lines at each turn through JoinAtTurn. The height pass measures stations along the
 * lines and reads the stored corners, so the plan lines must be built first.
 */
#include "model/ACConstrLatBeams.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrPlan.h"

using namespace acconstr;

namespace {

// Class name that Fail passes to the traces.
constexpr const char16_t* kClass = u"ACConstrBeams";
constexpr double kWorkLength = 20000.0;  // working length of a beam line
constexpr double kMiddleLead = 10000.0;  // lead of the middle flight's lines
// Small length added to or taken from every cut, so that the cut reaches just past the computed
// distance.
constexpr double kCutAllowance = 0.0001;

// Hands class, function, trace line and two diagnostic values to KCErrReturnI, with -1 as the
// value to return.
int Fail(const char16_t* func, int line, int ival = 0, double dval = 0.0)
{
    return KCErrReturnI(kClass, func, line, ival, dval, -1);
}

// Geometry of src moved sideways by dist (to the right of its direction), no points.
void Par(const BCLine& src, double dist, BCLine& target)
{
    src.CalcParallel(dist, target);
    // The target starts with no points, whatever CalcParallel leaves in it, so the intersections
    // and height points added later are its only points.
    target.m_npoints = 0;
}

// A line that ends at p keeps its start; one that runs from p keeps its end.
void EndAt(BCLine& l, Pt p) { l.SetLength(StartDist(l, p)); }
// Rebuilds the line from p to its old end point; when p is off the line, the direction changes
// with it.
void StartAt(BCLine& l, Pt p) { l.SetFromPoints(p.x, p.y, l.m_x2, l.m_y2); }

}  // namespace

int CalcLateralBeamLines(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcLateralBeamLines";
    const double b = c.ProfileWidth();
    const double hp = c.ProfileHeight();
    // The gap is stored back as its absolute value, so BeamHeights, which reads m_dstep_beam
    // again, sees the same positive distance.
    c.m_dstep_beam = std::fabs(c.m_dstep_beam);
    const double g = c.m_dstep_beam;
    // The horizontal distance at the bottom is kept only for bottom tread types 2 and 5. For every
    // other type it is zero, which also places the first floor point in BeamHeights at station 0.
    if (c.m_btmtread != 2 && c.m_btmtread != 5)
        c.m_bm_btm_dhor = 0.0;
    // Empties the point lists of all four groups for all three flights before any line is rebuilt.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i)
            c.Group(k)[i].m_npoints = 0;

    const int nf = c.m_nflights;
    // Each validation failure is traced at 2330 with the flight count. All four step and overlap
    // paths must hold at least one point, because their first points are read below.
    if (nf < 1 || nf > 3 || !in.m_flight_lines || !in.m_flight_width || !in.m_inner_steps || !in.m_outer_steps ||
        !in.m_inner_overlaps || !in.m_outer_overlaps || in.m_inner_steps->m_point_cnt < 1 ||
        in.m_outer_steps->m_point_cnt < 1 || in.m_inner_overlaps->m_point_cnt < 1 ||
        in.m_outer_overlaps->m_point_cnt < 1)
        return Fail(func, 2330, nf);
    // At a half turn the faces of both flights are parallel: no corners, no extension length.
    for (int k = 0; k + 1 < nf; ++k)
        if (std::fabs(std::sin(in.m_turn_rad[k])) < 1e-6)
            return Fail(func, 2336, k + 1);

    // s flips the side. Par offsets to the right of a line's direction, and multiplying by s
    // mirrors this for a stair turning the other way.
    const double s = c.m_dir;
    const BCLine* fl = in.m_flight_lines;
    const double* W = in.m_flight_width;
    BCLine* A = c.m_beam_a;
    BCLine* B = c.m_beam_b;
    BCLine* C = c.m_beam_c;
    BCLine* D = c.m_beam_d;

    // Flight 1, bottom end: the beams start the lead before the line through the first rear edge.
    const BCArcLinePoint& is0 = in.m_inner_steps->m_points[0];
    const BCArcLinePoint& io0 = in.m_inner_overlaps->m_points[0];
    const BCArcLinePoint& oo0 = in.m_outer_overlaps->m_points[0];
    const double edge = StepEdgeAngle(is0);
    // The four faces of flight 1 lie at fixed offsets from its flight line: A at W+g+b, B at W+g,
    // C at -g, D at -(g+b). Example with W 900, g 20, b 60 and s = 1: A 980, B 920, C -20, D -80.
    Par(fl[0], s * (W[0] + g + b), A[0]);
    // The ray from the first inner overlap point along the step edge angle must cross A; a null
    // hit fails at 2351.
    const BCLinePoint* hit = A[0].AddIntersectionWithRay(0, io0.x, io0.y, edge, 0.0);
    if (!hit)
        return Fail(func, 2351);
    const Pt ha = PointOf(*hit);
    const double t = std::hypot(io0.x - is0.x, io0.y - is0.y);
    // Bottom tread types 1 and 2 lead by m_bm_btm_dhor only. Other types add t, the plan distance
    // from the first inner step point to its overlap point, and m_dstep_btm. Example: dhor 0, t
    // 30, dstep_btm 10 gives a lead of 40.
    const double lead =
        (c.m_btmtread == 1 || c.m_btmtread == 2) ? c.m_bm_btm_dhor : c.m_bm_btm_dhor + t + c.m_dstep_btm;
    A[0].SetExtentAroundPoint(lead, ha.x, ha.y, kWorkLength);
    Par(fl[0], -s * g, C[0]);
    hit = C[0].AddIntersectionWithRay(0, oo0.x, oo0.y, edge, 0.0);
    if (!hit)
        return Fail(func, 2390);
    const Pt hc = PointOf(*hit);
    C[0].SetExtentAroundPoint(lead, hc.x, hc.y, kWorkLength);
    // The intersection points served only to place the extent and are dropped.
    A[0].m_npoints = 0;
    C[0].m_npoints = 0;
    // B and D are taken from the finished A and C, so both faces of a beam share the same bottom
    // start and working length.
    Par(A[0], -s * b, B[0]);
    Par(C[0], -s * b, D[0]);

    // Top end: the line square to the end of the stair through the end of each step path.
    double top = in.m_outer_steps->m_end_angle + BC_PI / 2.0;
    // Brings the top angle into the range (-π, π].
    while (top > BC_PI)
        top -= 2.0 * BC_PI;
    while (top <= -BC_PI)
        top += 2.0 * BC_PI;
    const Pt ie{in.m_inner_steps->m_end_x, in.m_inner_steps->m_end_y};
    const Pt oe{in.m_outer_steps->m_end_x, in.m_outer_steps->m_end_y};

    // With one flight, B and D are cut at the top line and A and C are rebuilt from them. All four
    // faces then keep the bottom start made above and end at the top edge.
    if (nf == 1) {
        if (!B[0].AddIntersectionWithRay(0, ie.x, ie.y, top, 0.0))
            return Fail(func, 2418);
        B[0].EndAtLastPoint();
        if (!D[0].AddIntersectionWithRay(0, oe.x, oe.y, top, 0.0))
            return Fail(func, 2425);
        D[0].EndAtLastPoint();
        B[0].m_npoints = 0;
        D[0].m_npoints = 0;
        Par(B[0], s * b, A[0]);
        Par(D[0], s * b, C[0]);
        return CalcLateralBeamsFor1Flight(in, c);
    }

    // The last flight runs from the top edge down.
    const int k = nf - 1;
    // The last flight is built from the top. Each line is cut at the top line, reversed so that it
    // runs down from the top edge, and lengthened to the working length so that it reaches past
    // the turn below.
    Par(fl[k], s * (W[k] + g), B[k]);
    if (!B[k].AddIntersectionWithRay(0, ie.x, ie.y, top, 0.0))
        return Fail(func, 2456);
    B[k].EndAtLastPoint();
    B[k].Reverse();
    B[k].SetLength(kWorkLength);
    Par(fl[k], -s * (g + b), D[k]);
    if (!D[k].AddIntersectionWithRay(0, oe.x, oe.y, top, 0.0))
        return Fail(func, 2468);
    D[k].EndAtLastPoint();
    D[k].Reverse();
    D[k].SetLength(kWorkLength);
    B[k].m_npoints = 0;
    D[k].m_npoints = 0;
    Par(B[k], -s * b, A[k]);
    Par(D[k], -s * b, C[k]);

    // The middle flight's lines are taken straight from its flight line and extended on both sides
    // of the start, so they cross both turns before being cut.
    if (nf == 3) {
        Par(fl[1], s * (W[1] + g + b), A[1]);
        Par(fl[1], s * (W[1] + g), B[1]);
        Par(fl[1], -s * g, C[1]);
        Par(fl[1], -s * (g + b), D[1]);
        for (BCLine* l : {&A[1], &B[1], &C[1], &D[1]})
            l->SetExtentAroundStart(kMiddleLead, kWorkLength);
    }

    for (int turn = 0; turn + 1 < nf; ++turn) {
        // StoreTurnCorners writes four corners per turn at index 4*turn. The distance between the
        // first two inner corners becomes m_corner_dist, which JoinAtTurn uses as the mitre width.
        if (!StoreTurnCorners(A[turn], B[turn], A[turn + 1], B[turn + 1], turn, c.m_inner_corner_x,
                              c.m_inner_corner_y) ||
            !StoreTurnCorners(C[turn], D[turn], C[turn + 1], D[turn + 1], turn, c.m_outer_corner_x,
                              c.m_outer_corner_y))
            return Fail(func, 2490, turn + 1);
        const int i0 = 4 * turn;
        c.m_corner_dist[turn] = std::hypot(c.m_inner_corner_x[i0 + 1] - c.m_inner_corner_x[i0],
                                           c.m_inner_corner_y[i0 + 1] - c.m_inner_corner_y[i0]);
    }

    // Flight 1 ends short of the next flight.
    for (int outer = 0; outer < 2; ++outer) {
        BCLine* F1 = outer ? C : A;
        BCLine* F2 = outer ? D : B;
        // Flight 1 is cut at the nearer corner less the profile height. Example: corner distances
        // 1500 and 1560 with hp 200 give a length of 1300.0001 for both faces.
        const double len = std::min(StartDist(F1[0], Corner(c, outer, 0, P12)), StartDist(F2[0], Corner(c, outer, 0, P22))) -
                           hp + kCutAllowance;
        F1[0].SetLength(len);
        F2[0].SetLength(len);
        // The last flight reaches down past the turn before it.
        const int turn = k - 1;
        // The last flight's lines still run downward here, so they are cut at the nearer corner of
        // the turn below and then reversed to run upward from that turn.
        const double len_k = std::min(StartDist(F1[k], Corner(c, outer, turn, P21)),
                                      StartDist(F2[k], Corner(c, outer, turn, P22))) +
                             kCutAllowance;
        F1[k].SetLength(len_k);
        F2[k].SetLength(len_k);
        F1[k].Reverse();
        F2[k].Reverse();
        if (nf == 3) {
            // The middle flight from face 2 of flight 1 to short of flight 3.
            const double back = std::max(StartDist(F1[1], Corner(c, outer, 0, P21)),
                                         StartDist(F2[1], Corner(c, outer, 0, P22))) -
                                kCutAllowance;
            for (BCLine* l : {&F1[1], &F2[1]}) {
                l->SetLength(back);
                l->SetStartPoint(l->m_x2, l->m_y2);
            }
            const double len_m = std::min(StartDist(F1[1], Corner(c, outer, 1, P12)),
                                          StartDist(F2[1], Corner(c, outer, 1, P22))) -
                                 hp + kCutAllowance;
            F1[1].SetLength(len_m);
            F2[1].SetLength(len_m);
        }
    }

    // With three flights, the starts of the trimmed middle lines are stored in m_second_start as
    // x,y pairs in the order A, B, C, D.
    if (nf == 2)
        return CalcLateralBeamsFor2Flights(in, c);
    const BCLine* mids[4] = {&A[1], &B[1], &C[1], &D[1]};
    for (int i = 0; i < 4; ++i) {
        c.m_second_start[2 * i] = mids[i]->m_x1;
        c.m_second_start[2 * i + 1] = mids[i]->m_y1;
    }
    return CalcLateralBeamsFor3Flights(in, c);
}

// ---------------------------------------------------------------------------------------------
// Height points and joints

namespace {

// Flight of a step point by the element it lies on: element 0 flight 1, up to the second turn
// flight 2, the rest flight 3.
int FlightOf(int elem, int nf)
{
    // Example with three flights: element 0 or negative gives 0, elements 1 and 2 give 1, element
    // 3 and above give 2. With two flights every element from 1 on gives 1.
    if (nf == 1 || elem <= 0)
        return 0;
    if (nf == 2 || elem < 3)
        return 1;
    return 2;
}

// Joint of one beam (outer: c/d, else a/b) at a turn.
void JoinAtTurn(ACConstr& c, int turn, bool outer, double R)
{
    BCLine* F1 = outer ? c.m_beam_c : c.m_beam_a;
    BCLine* F2 = outer ? c.m_beam_d : c.m_beam_b;
    BCLine& e1 = F1[turn];
    BCLine& e2 = F2[turn];
    BCLine& l1 = F1[turn + 1];
    BCLine& l2 = F2[turn + 1];
    const Pt p11 = Corner(c, outer, turn, P11);
    const Pt p21 = Corner(c, outer, turn, P21);
    const Pt p12 = Corner(c, outer, turn, P12);
    const Pt p22 = Corner(c, outer, turn, P22);
    const double wm = c.m_corner_dist[turn];
    const int kind = outer ? c.m_bm_outer_joining[turn] : c.m_bm_inner_joining[turn];
    const int pass = outer ? c.m_outer_pass[turn] : c.m_inner_pass[turn];

    // Kind 3 mitres the beam at P11 and P22 only when no earlier step point lies past P11 and the
    // later flight's first point lies beyond the mitre width. Otherwise the pass or no-pass joint
    // below is used.
    if (kind == 3) {
        const bool steps_beyond =
            e1.m_npoints > 0 && StartDist(e1, p11) < e1.GetStationOfPoint(e1.m_points[e1.m_npoints - 1]);
        const bool first_within = l1.m_npoints > 0 && wm > l1.GetStationOfPoint(l1.m_points[0]);
        if (!steps_beyond && !first_within) {
            EndAt(e1, p11);
            EndAt(e2, p22);
            StartAt(l1, p11);
            StartAt(l2, p22);
            return;
        }
    }
    // The later flight's first step close to the corner (its points within the mitre width).
    auto first_close = [&]() {
        if (l1.m_npoints <= 0)
            return false;
        const Pt f2 = l2.m_npoints > 0 ? PointOf(l2.m_points[0]) : StartOf(l2);
        return wm > Dist(PointOf(l1.m_points[0]), p21) || Dist(f2, p22) < wm;
    };
    // When the earlier flight's steps pass the corner, it runs on to P12 and P22 and the later
    // flight starts at P11 and P12. A later first step that lies too close gets flag -1 and the
    // later line starts at that step point.
    if (pass) {
        StartAt(l1, p11);
        StartAt(l2, p12);
        EndAt(e1, p12);
        EndAt(e2, p22);
        if (first_close()) {
            l1.m_points[0].flag = -1;
            StartAt(l1, PointOf(l1.m_points[0]));
            if (l2.m_npoints > 0) {
                l2.m_points[0].flag = -1;
                StartAt(l2, PointOf(l2.m_points[0]));
            }
        }
    } else {
        // Without a pass, the earlier flight ends at P11 and P21, and the later one starts at P21
        // and P22.
        EndAt(e1, p11);
        EndAt(e2, p21);
        StartAt(l1, p21);
        StartAt(l2, p22);
    }
    if (!outer)
        return;

    const int j = c.m_bm_outer_joining[turn];
    // The extension pieces use r, which is R clamped at zero; the lengthening of the earlier
    // flight uses R as given.
    const double r = R > 0.0 ? R : 0.0;
    auto lengthen_earlier = [&]() {
        e1.SetLength(StartDist(e1, p12) + R);
        e2.SetLength(StartDist(e2, p22) + R);
    };
    auto piece = [](BCLine& l, Pt p, const BCLine& dir, double back, double len) {
        l.SetFromPointAngleLength(p.x - back * dir.m_sin, p.y - back * dir.m_cos, dir.m_angle, len);
    };
    // Outer joining 1 with a pass lengthens the earlier flight by R past P12 and P22. Joining 2
    // with a pass puts pieces of length r ending at P21 and P22 along the later flight, and the
    // later flight owns them.
    if (pass && j == 1) {
        lengthen_earlier();
    } else if (pass && j == 2) {
        piece(c.m_ext_c[turn], p21, l1, r, r);
        piece(c.m_ext_d[turn], p22, l1, r, r);
        c.m_ext_owner[turn] = turn + 1;
    } else if (!pass && j == 1) {
        // Without a pass, joining 1 either places pieces of length r from P12 and P22 along the
        // earlier flight, owned by the earlier flight, or restarts the later flight at P11 and P12
        // and lengthens the earlier one.
        if (first_close()) {
            piece(c.m_ext_c[turn], p12, e1, 0.0, r);
            piece(c.m_ext_d[turn], p22, e1, 0.0, r);
            c.m_ext_owner[turn] = turn;
        } else {
            l1.SetFromPoints(p11.x, p11.y, l1.m_x2, l1.m_y2);
            l2.SetFromPoints(p12.x, p12.y, l2.m_x2, l2.m_y2);
            lengthen_earlier();
        }
    } else if (!pass && j == 2) {
        // Joining 2 without a pass starts the later flight r before P21 and P22.
        StartAt(l1, {p21.x - r * l1.m_sin, p21.y - r * l1.m_cos});
        StartAt(l2, {p22.x - r * l2.m_sin, p22.y - r * l2.m_cos});
    }
}

// The common scheme of the three height routines for nf flights. Trace lines: the wrong flight
// count, the inner and the outer count check.
int BeamHeights(const ACConstrInput& in, ACConstr& c, int nf, const char16_t* func, int line_count,
                int line_inner, int line_outer)
{
    // The extensions and pass flags are reset, because every call recomputes them from the step
    // points.
    ResetExtensions(c);
    if (nf > 1)
        c.m_inner_pass[0] = c.m_inner_pass[1] = 0;
    const double b = c.ProfileWidth();
    const double hp = c.ProfileHeight();
    const double g = c.m_dstep_beam;
    const double top = c.m_dstep_top;
    // For bottom tread types 1 and 2, flight 1's stations are pulled back by the bottom step
    // distance plus the first overlap.
    const double dbtm = (c.m_btmtread == 1 || c.m_btmtread == 2) ? c.m_dstep_btm + in.m_overlap[0] : 0.0;
    double R[2] = {0.0, 0.0};
    for (int t = 0; t + 1 < nf && t < 2; ++t) {
        const int j = c.m_bm_outer_joining[t];
        const double sn = std::sin(in.m_turn_rad[t]);
        if ((j == 1 || j == 2) && std::fabs(sn) >= 1e-6)
            R[t] = std::fabs(c.m_bm_outer_len[t] / sn);
    }
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < nf && i < 3; ++i)
            c.Group(k)[i].m_npoints = 0;

    const int n = in.m_outer_steps ? in.m_outer_steps->m_point_cnt : 0;
    // Both inputs must agree on the flight count, and both paths must hold the same number of
    // points n; a mismatch is traced with the input's count.
    if (in.m_nflights != nf || c.m_nflights != nf || n < 1 || !in.m_inner_steps ||
        in.m_inner_steps->m_point_cnt != n)
        return Fail(func, line_count, in.m_nflights);

    const double z0 = in.m_outer_steps->m_points[0].z;
    for (int outer = 0; outer < 2; ++outer) {
        if (nf > 1 && outer)
            c.m_outer_pass[0] = c.m_outer_pass[1] = 0;
        BCLine* F1 = outer ? c.m_beam_c : c.m_beam_a;
        BCLine* F2 = outer ? c.m_beam_d : c.m_beam_b;
        const BCArcLine& path = outer ? *in.m_outer_steps : *in.m_inner_steps;
        int* pass = outer ? c.m_outer_pass : c.m_inner_pass;
        // How far along each line of the flight before a turn its steps may reach.
        double limit[2][2] = {};
        // A step whose high point has a station beyond these corner stations makes its flight pass
        // the turn.
        for (int t = 0; t + 1 < nf; ++t) {
            limit[t][0] = StartDist(F1[t], Corner(c, outer, t, P11));
            limit[t][1] = StartDist(F2[t], Corner(c, outer, t, P21));
        }
        // Distance along a later flight's line from the turn point S to its start.
        double lead[3] = {};
        Pt turn_start[3] = {};
        for (int f = 1; f < nf; ++f) {
            const BCArcLineElement* el = path.GetElement(2 * f - 1);
            turn_start[f] = el ? Pt{el->sx, el->sy} : Pt{path.m_start_x, path.m_start_y};
            const double off = outer ? g + b : g;
            const double d = StartDist(F2[f], turn_start[f]);
            // d is the distance from the line's start to the turn point S. off is the sideways
            // distance of this face from the path, so lead is the along-line part of d. Example: d
            // 500 and off 300 give 400.
            lead[f] = std::sqrt(std::max(0.0, d * d - off * off));
        }
        auto check_pass = [&](int f, int face, const BCLinePoint* q) {
            if (q && nf > 1 && f + 1 < nf && q->station > limit[f][face])
                pass[f] = 1;
        };

        // Flight 1 starts at floor height. Its first points are the floor point at m_bm_btm_dhor
        // and a high point hp further along, at the first step's height plus the top offset.
        F1[0].m_user_d1 = F2[0].m_user_d1 = in.m_floor_z;
        for (int face = 0; face < 2; ++face) {
            BCLine& l = face ? F2[0] : F1[0];
            l.AddPointAtDistance(c.m_bm_btm_dhor, in.m_floor_z);
            check_pass(0, face, l.AddPointAfterLast(0, hp, z0 + top));
        }
        double last_z = z0 + top;
        int cur = 0;
        // Each newly reached flight takes the last high point's height as its base, and so do the
        // outer extension pieces of the turn before it. Because cur only grows, a point never
        // falls back to an earlier flight.
        auto start_flights = [&](int upto) {
            for (int f = cur + 1; f <= upto; ++f) {
                F1[f].m_user_d1 = F2[f].m_user_d1 = last_z;
                if (outer && f >= 1 && f <= 2) {
                    c.m_ext_c[f - 1].m_user_d1 = last_z - hp;
                    c.m_ext_d[f - 1].m_user_d1 = last_z - hp;
                }
            }
            cur = std::max(cur, upto);
        };
        for (int u = 1; u < n; ++u) {
            const BCArcLinePoint& p = path.m_points[u];
            const int f = std::max(FlightOf(p.elem, nf), cur);
            start_flights(f);
            double st;
            if (f == 0) {
                st = std::hypot(p.x - path.m_start_x, p.y - path.m_start_y) + c.m_bm_btm_dhor - dbtm;
            } else {
                // Later flights measure from their turn point S. The lead is added on the outer
                // path and taken off on the inner path, because the two faces meet S from opposite
                // sides.
                const double dist = Dist(turn_start[f], Pt{p.x, p.y}) - c.m_dstep_btm;
                st = outer ? dist + lead[f] : dist - lead[f];
            }
            // Each step gives a low point at the previous step's height plus the top offset less
            // hp, and a high point hp further along at this step's height plus the top offset.
            const double zlo = path.m_points[u - 1].z + top - hp;
            const double zhi = p.z + top;
            for (int face = 0; face < 2; ++face) {
                BCLine& l = face ? F2[f] : F1[f];
                // With several flights the station is held within the line, so steps beyond a cut
                // end stay on it; a single flight is left unclamped.
                const double sl = nf > 1 ? std::max(0.0, std::min(st, l.m_length)) : st;
                l.AddPointAtStationChecked(u, sl, zlo);
                check_pass(f, face, l.AddPointAfterLast(u, hp, zhi));
            }
            last_z = zhi;
        }
        start_flights(nf - 1);

        for (int t = 0; t + 1 < nf; ++t)
            JoinAtTurn(c, t, outer != 0, R[t]);

        int count = 0;
        // Every step adds two points per face, and the floor point plus the first high point make
        // two more, so the first face of every flight must hold 2n in total. Example: 12 steps
        // give 24.
        for (int f = 0; f < nf; ++f)
            count += F1[f].m_npoints;
        if (count != 2 * n)
            return Fail(func, outer ? line_outer : line_inner, count);
    }
    // Stations are refreshed only for several flights, because only then have the joints moved
    // line starts and lengths.
    if (nf > 1)
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i)
                c.Group(k)[i].UpdateStations();
    return 0;
}

}  // namespace

int CalcLateralBeamsFor1Flight(const ACConstrInput& in, ACConstr& c)
{
    // A flight of more than 63 steps does not fit the lines: the count check reports it.
    return BeamHeights(in, c, 1, u"CalcLateralBeamsFor1Flight", 2820, 2871, 2872);
}

int CalcLateralBeamsFor2Flights(const ACConstrInput& in, ACConstr& c)
{
    return BeamHeights(in, c, 2, u"CalcLateralBeamsFor2Flights", 2925, 3076, 3293);
}

int CalcLateralBeamsFor3Flights(const ACConstrInput& in, ACConstr& c)
{
    return BeamHeights(in, c, 3, u"CalcLateralBeamsFor3Flights", 3374, 3639, 3923);
}
