#pragma once
// Small operations on height-profile lines shared by the railing model's computations.

#include <cmath>
#include <cstdint>

#include "foundation/geometry/KCPointLine.h"

namespace railing_ops {

inline constexpr double kTol = 1e-6;

inline int Count(const BCLine& l) { return l.m_points ? l.m_npoints : 0; }
inline BCLinePoint& Pt(BCLine& l, int i) { return l.m_points[i]; }
inline const BCLinePoint& Pt(const BCLine& l, int i) { return l.m_points[i]; }
inline BCLinePoint& Last(BCLine& l) { return l.m_points[l.m_npoints - 1]; }
inline const BCLinePoint& Last(const BCLine& l) { return l.m_points[l.m_npoints - 1]; }

inline void ClearPoints(BCLine& l)
{
    l.AllocPoints();
    l.m_npoints = 0;
}

// Appends a point with the given values as they stand; false when the list is full.
inline bool Push(BCLine& l, double x, double y, double z, double station, std::int32_t flag, std::int32_t type)
{
    BCLinePoint* p = l.AddPoint(flag, type, x, y, z);
    if (!p)
        return false;
    p->station = station;
    return true;
}

inline bool Push(BCLine& l, const BCLinePoint& p) { return Push(l, p.x, p.y, p.z, p.station, p.flag, p.type); }

// Removes point i (later points move down).
inline void Remove(BCLine& l, int i)
{
    const int n = Count(l);
    if (i < 0 || i >= n)
        return;
    for (int k = i; k + 1 < n; ++k)
        l.m_points[k] = l.m_points[k + 1];
    l.m_npoints = n - 1;
}

inline void AddZ(BCLine& l, double dz)
{
    for (int i = 0; i < Count(l); ++i)
        l.m_points[i].z += dz;
}

// Moves the height profile by d square to each segment (positive up), ends kept at their
// stations.
inline void SquareMove(KCPointLine& l, double d)
{
    if (d == 0.0 || Count(l) == 0)
        return;
    const KCPointLine source(l);
    l.CopyOffsetHeightProfile(&source, d, 1, 1);
}

// Drops each inner point whose station is not below its successor's (the last two points
// excepted), looking again at the same place after a removal; with `last` and at least three
// points left, then drops the last point when the one before it is not below it in station.
inline void DropNonRising(KCPointLine& l, bool last)
{
    int j = 1;
    while (j < Count(l) - 1) {
        if (Pt(l, j - 1).station >= Pt(l, j).station)
            Remove(l, j - 1);
        else
            ++j;
    }
    const int n = Count(l);
    if (last && n >= 3 && Pt(l, n - 1).station <= Pt(l, n - 2).station)
        Remove(l, n - 1);
}

inline bool SamePlan(const BCLinePoint& a, const BCLinePoint& b, double tol = kTol)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

inline double PlanDistance(const BCLinePoint& a, const BCLinePoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace railing_ops
