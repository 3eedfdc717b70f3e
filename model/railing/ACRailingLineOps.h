#pragma once
// Small operations on height-profile lines shared by the railing model's computations.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/geometry/KCPointLine.h"

namespace railing_ops {

inline constexpr double kTol = 1e-6;
// A level run of a railing line at least this long is a landing; a shorter one may be the end of
// a flight (the undercut of its last tread) or a corner.
inline constexpr double kLandingRun = 200.0;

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

// Drops the points whose keep flag is 0.
inline void DropUnflagged(BCLine& l)
{
    for (int i = 0; i < Count(l);) {
        if (Pt(l, i).flag == 0)
            Remove(l, i);
        else
            ++i;
    }
}

// Of neighbouring points that agree in x, y and z within 1e-6 the earlier goes.
inline void DropRepeated(BCLine& l)
{
    for (int i = 1; i < Count(l);) {
        const BCLinePoint& a = Pt(l, i - 1);
        const BCLinePoint& b = Pt(l, i);
        if (std::fabs(a.x - b.x) < kTol && std::fabs(a.y - b.y) < kTol && std::fabs(a.z - b.z) < kTol)
            Remove(l, i - 1);
        else
            ++i;
    }
}

// The upper fill line from the handrail's top line: lowered by the handrail's height h (not with
// measuring bit 4) and by the upper boom's distance u, square to the slope with bit 1, else
// vertically.
inline void LowerToUpperFill(KCPointLine& l, int measure_bits, double u, double h)
{
    const double t = (measure_bits & 4) ? 0.0 : h;
    if (measure_bits & 1) {
        SquareMove(l, -(u + t));
    } else {
        SquareMove(l, -t);
        AddZ(l, -u);
    }
}

// The 150 mm test cube at tread k of a line with two points per tread: with less than 150
// between two treads it stands on tread k against the next nosing, else at the tread's second
// point. Its right station and its bottom height.
inline void CubeAtStep(const KCPointLine& steps, bool under_nosing, int k, double& s, double& z)
{
    if (under_nosing) {
        s = Pt(steps, 2 * k + 2).station;
        z = Pt(steps, 2 * k).z;
    } else {
        s = Pt(steps, 2 * k + 1).station;
        z = Pt(steps, 2 * k + 1).z;
    }
}

// Smallest and largest slope (the angle of the rise over the run) of a height profile's
// segments at least `least` long; when none is that long, of all its segments. A slope that is
// level within kTol becomes 0, and two that agree within kTol become one. A line without
// segments gives pi and -pi.
inline void SlopeRange(const BCLine& l, double least, double& lo, double& hi)
{
    for (const bool all : {false, true}) {
        lo = 3.14159265358979323846;
        hi = -lo;
        bool any = false;
        for (int i = 0; i + 1 < Count(l); ++i) {
            const BCLinePoint& a = Pt(l, i);
            const BCLinePoint& b = Pt(l, i + 1);
            if (!all && std::hypot(b.station - a.station, b.z - a.z) < least)
                continue;
            const double slope = std::atan2(b.z - a.z, b.station - a.station);
            lo = std::min(lo, slope);
            hi = std::max(hi, slope);
            any = true;
        }
        if (any || all)
            break;
    }
    if (std::fabs(lo) < kTol)
        lo = 0.0;
    if (std::fabs(lo - hi) < kTol)
        hi = lo;
}

// Folds a level first run (start) and a level last run (end) into the slope next to it.
inline void MergeLevelEnds(KCPointLine& l, bool start, bool end)
{
    if (start)
        l.RemoveHorizontalStart();
    if (end)
        l.RemoveHorizontalEnd();
}

// Drops the first point when it shares its station with the second, and the last when it shares
// it with the one before.
inline void DropSameStationEnds(BCLine& l)
{
    if (Count(l) >= 2 && std::fabs(Pt(l, 0).station - Pt(l, 1).station) < kTol)
        Remove(l, 0);
    const int n = Count(l);
    if (n >= 2 && std::fabs(Pt(l, n - 1).station - Pt(l, n - 2).station) < kTol)
        Remove(l, n - 1);
}

inline bool SamePlan(const BCLinePoint& a, const BCLinePoint& b, double tol = kTol)
{
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

inline double PlanDistance(const BCLinePoint& a, const BCLinePoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// No nosing lies under the line whose depth below them is asked.
inline constexpr double kNoNosingBelow = -1000000.0;

// Largest depth of `line` below the nosings (the even points) of the step line `steps` that lie
// within the stations of `line`, positive where it runs below a nosing; kNoNosingBelow when no
// nosing lies there. `skip(i)` leaves even point i out.
template <class Skip>
double DepthBelowNosings(const KCPointLine& line, const KCPointLine& steps, Skip skip)
{
    double depth = kNoNosingBelow;
    if (Count(line) < 2)
        return depth;
    const double s0 = Pt(line, 0).station, s1 = Last(line).station;
    for (int i = 0; i < Count(steps); i += 2) {
        const BCLinePoint& p = Pt(steps, i);
        if (p.station < s0 - kTol || p.station > s1 + kTol || skip(i))
            continue;
        depth = std::max(depth, p.z - line.GetZAtStation(p.station));
    }
    return depth;
}

// Where the nosing line runs on beyond the nosings of a step line: at a flight corner, from the
// flight's last nosing to the next flight's first (or from the flight before), at the height the
// stair gives the corner. `on` false: the nosing line ends at the nosing.
struct NosingLineEnd {
    bool on = false;
    double station = 0.0, z = 0.0;
};

// Least and greatest height of `line` over the polyline through the nosings (the even points of
// `steps` that `skip(i)` keeps), from the first nosing to the last, or on to the corners `before`
// and `after` where they are given: both are polylines, so their height difference is extreme at
// a nosing or at a point of `line` between them. A nosing or corner is read only where `line`
// runs over it: a handrail that ends short of its flight's last nosings (a handrail off the edge
// cut off where it meets the next flight's at an inner corner of winders) stands over none of
// them. Points of `line` that share a station (a step in its height) count each with its own
// height. false when `line` has no point, or stands over no nosing and no stretch of the nosing
// line.
template <class Skip>
bool HeightOverNosingLine(const KCPointLine& line, const KCPointLine& steps, Skip skip, double& least, double& greatest,
                          NosingLineEnd before = {}, NosingLineEnd after = {})
{
    struct Nosing {
        double station, z;
        bool read;  // the height of `line` is read over it
    };
    if (Count(line) == 0)
        return false;
    const double l0 = Pt(line, 0).station, l1 = Last(line).station;
    const auto over_line = [&](double s) { return s >= l0 - kTol && s <= l1 + kTol; };
    // The nosings beyond the line's ends stay in the nosing line that its points are read over.
    std::vector<Nosing> nosings;
    for (int i = 0; i < Count(steps); i += 2)
        if (!skip(i))
            nosings.push_back({Pt(steps, i).station, Pt(steps, i).z, over_line(Pt(steps, i).station)});
    std::stable_sort(nosings.begin(), nosings.end(), [](const Nosing& a, const Nosing& b) { return a.station < b.station; });
    if (before.on && (nosings.empty() || before.station < nosings.front().station))
        nosings.insert(nosings.begin(), {before.station, before.z, over_line(before.station)});
    if (after.on && (nosings.empty() || after.station > nosings.back().station))
        nosings.push_back({after.station, after.z, over_line(after.station)});
    if (nosings.empty())
        return false;
    const double first = nosings.front().station, last = nosings.back().station;
    // Height of the nosing line at station s within [first, last].
    const auto nosing_z = [&](double s) {
        for (std::size_t k = 1; k < nosings.size(); ++k) {
            const Nosing& a = nosings[k - 1];
            const Nosing& b = nosings[k];
            if (s <= b.station) {
                if (b.station - a.station < kTol)
                    return std::max(a.z, b.z);
                return a.z + (std::max(s, a.station) - a.station) * (b.z - a.z) / (b.station - a.station);
            }
        }
        return nosings.back().z;
    };
    least = 1e300;
    greatest = -1e300;
    const auto keep = [&](double d) {
        least = std::min(least, d);
        greatest = std::max(greatest, d);
    };
    for (const Nosing& p : nosings)
        if (p.read)
            keep(line.GetZAtStation(p.station) - p.z);
    for (int i = 0; i < Count(line); ++i) {
        const BCLinePoint& p = Pt(line, i);
        if (p.station > first && p.station < last)
            keep(p.z - nosing_z(p.station));
    }
    return least < 1e299;
}

// Largest depth of `line` below the treads of `steps` (tread k level at the height of even point
// 2k from its station to that of point 2k + 1, its rear edge) where it runs over them: at the
// tread's edges and at the points of `line` over the tread, where a level tread and a polyline
// are farthest apart. Positive where the line runs into a tread; kNoNosingBelow when no tread
// lies under it.
inline double DepthBelowTreads(const KCPointLine& line, const KCPointLine& steps)
{
    double depth = kNoNosingBelow;
    if (Count(line) < 2)
        return depth;
    const double s0 = Pt(line, 0).station, s1 = Last(line).station;
    for (int k = 0; 2 * k + 1 < Count(steps); ++k) {
        const BCLinePoint& front = Pt(steps, 2 * k);
        const BCLinePoint& rear = Pt(steps, 2 * k + 1);
        const double a = std::max(std::min(front.station, rear.station), s0);
        const double b = std::min(std::max(front.station, rear.station), s1);
        if (a > b + kTol)
            continue;
        depth = std::max({depth, front.z - line.GetZAtStation(a), front.z - line.GetZAtStation(b)});
        for (int i = 0; i < Count(line); ++i) {
            const BCLinePoint& p = Pt(line, i);
            if (p.station >= a - kTol && p.station <= b + kTol)
                depth = std::max(depth, front.z - p.z);
        }
    }
    return depth;
}

}  // namespace railing_ops
