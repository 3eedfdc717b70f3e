#pragma once
// Small helpers shared by the saddled and lateral beam and stringer computations.

#include <algorithm>
#include <cmath>

#include "foundation/geometry/BCLine.h"
#include "model/ACConstr.h"

namespace acconstr {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

inline Pt StartOf(const BCLine& l) { return {l.m_x1, l.m_y1}; }
inline Pt PointOf(const BCLinePoint& p) { return {p.x, p.y}; }

inline double Dist(double x1, double y1, Pt p) { return std::hypot(p.x - x1, p.y - y1); }
inline double Dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }
inline double StartDist(const BCLine& l, Pt p) { return Dist(l.m_x1, l.m_y1, p); }

// The four corners of one side at one turn, named by the lines that meet (first letter: the
// line of the flight before the turn).
struct TurnCorners {
    Pt aa, ba, ab, bb;
};

inline TurnCorners GetCorners(const ACConstr& c, int outer, int turn)
{
    const double* x = outer ? c.m_outer_corner_x : c.m_inner_corner_x;
    const double* y = outer ? c.m_outer_corner_y : c.m_inner_corner_y;
    TurnCorners t;
    if (turn == 0) {
        t.aa = {x[0], y[0]};
        t.ba = {x[1], y[1]};
        t.ab = {x[2], y[2]};
        t.bb = {x[3], y[3]};
    } else {
        t.aa = {x[4], y[4]};
        t.ab = {x[5], y[5]};
        t.ba = {x[6], y[6]};
        t.bb = {x[7], y[7]};
    }
    return t;
}

// Corner indexes of a turn by role: P11, P21, P12, P22 (first digit: face of the flight before
// the turn, second: face of the flight after it).
inline constexpr int kCornerIndex[2][4] = {{0, 1, 2, 3}, {4, 6, 5, 7}};
enum Role { P11 = 0, P21 = 1, P12 = 2, P22 = 3 };

inline Pt Corner(const ACConstr& c, bool outer, int turn, Role role)
{
    const int i = kCornerIndex[turn][role];
    return outer ? Pt{c.m_outer_corner_x[i], c.m_outer_corner_y[i]} : Pt{c.m_inner_corner_x[i], c.m_inner_corner_y[i]};
}

// Crossings of the faces 1 and 2 of flights e and l (unbounded lines) into the corners of a turn.
inline bool StoreTurnCorners(const BCLine& e1, const BCLine& e2, const BCLine& l1, const BCLine& l2, int turn, double* x,
                             double* y)
{
    const BCLine* pairs[4][2] = {{&e1, &l1}, {&e2, &l1}, {&e1, &l2}, {&e2, &l2}};
    for (int r = 0; r < 4; ++r) {
        double px, py;
        if (pairs[r][0]->Intersect(*pairs[r][1], 0, px, py) != 1)
            return false;
        x[kCornerIndex[turn][r]] = px;
        y[kCornerIndex[turn][r]] = py;
    }
    return true;
}

// The step data the height profiles read: n = points of the outer overlap path, the rays of
// the rear edges and the front-edge heights of the outer step path.
struct StepData {
    const BCArcLine* ov = nullptr;
    const BCArcLine* st = nullptr;
    int n = 0;
    int wc[3] = {};  // walking-line point counts, clamped to n

    explicit StepData(const ACConstrInput& in)
        : ov(in.m_outer_overlaps), st(in.m_outer_steps), n(in.m_outer_overlaps ? in.m_outer_overlaps->m_point_cnt : 0)
    {
        for (int i = 0; i < 3; ++i)
            wc[i] = std::clamp<int>(in.m_wline_count[i], 0, n);
    }
    // Height of front edge j (the nearest existing point for an index outside the path).
    double Z(int j) const
    {
        if (!st || st->m_point_cnt < 1)
            return 0.0;
        return st->m_points[std::clamp(j, 0, st->m_point_cnt - 1)].z;
    }
    const BCArcLinePoint& Ray(int m) const { return ov->m_points[m]; }
};

// The point with the smaller station is moved to the larger station along its own line.
inline void EqualizeStations(BCLine& la, BCLinePoint* pa, BCLine& lb, BCLinePoint* pb)
{
    if (pa->station < pb->station) {
        pa->station = pb->station;
        pa->x = la.XAtStation(pa->station);
        pa->y = la.YAtStation(pa->station);
    } else if (pb->station < pa->station) {
        pb->station = pa->station;
        pb->x = lb.XAtStation(pb->station);
        pb->y = lb.YAtStation(pb->station);
    }
}

// Whether a line's checked adders still take k points.
inline bool HasRoom(const BCLine& l, int k) { return l.m_npoints + k <= BC_LINE_MAX_POINTS - 1; }

// A crossing found on one face only is taken back (the run ends before that step).
inline void DropUnpaired(BCLine& a, BCLine& b, const BCLinePoint* pa, const BCLinePoint* pb)
{
    if (pa)
        --a.m_npoints;
    if (pb)
        --b.m_npoints;
}

// A crossing missing on one face takes the station of the other; missing on both: station 0,
// the first face's point flagged -1.
inline void FillMissingCrossing(BCLine& a, BCLine& b, int m, const BCLinePoint* pa, const BCLinePoint* pb, double z)
{
    if (pa && !pb) {
        b.AddPointAtStationChecked(m, pa->station, z);
    } else if (!pa && pb) {
        a.AddPointAtStationChecked(m, pb->station, z);
    } else if (!pa && !pb) {
        if (BCLinePoint* p = a.AddPointAtStationChecked(m, 0.0, z))
            p->flag = -1;
        b.AddPointAtStationChecked(m, 0.0, z);
    }
}

// Empties the point lists of the first nflights lines of all four faces.
inline void ClearFaceLines(ACConstr& c, int nflights)
{
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < nflights; ++i)
            c.Group(g)[i].m_npoints = 0;
}

inline void ResetExtensions(ACConstr& c)
{
    for (int k = 0; k < 2; ++k) {
        for (BCLine* l : {&c.m_ext_c[k], &c.m_ext_d[k]}) {
            l->m_x1 = l->m_y1 = l->m_x2 = l->m_y2 = 0.0;
            l->m_angle = l->m_length = 0.0;
            l->m_sin = 0.0;
            l->m_cos = 1.0;
            l->m_user_d1 = l->m_user_d2 = 0.0;
            l->m_user_i2 = 0;
            l->m_npoints = 0;
        }
        c.m_ext_owner[k] = -1;
    }
}

}  // namespace acconstr
