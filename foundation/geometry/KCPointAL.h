#pragma once
// Arc-line point path with room for 16 elements and 128 points: the base of the walking
// line, whose points are the step points. Places, moves, copies and measures those points
// along the path; the capacities never grow.

#include <cstdint>

#include "foundation/geometry/BCArcLine.h"

inline constexpr int KC_POINT_AL_ELEMENTS = 16;
inline constexpr int KC_POINT_AL_POINTS = 128;

class KCPointAL : public BCArcLine {
public:
    std::uint32_t m_marker3 = BC_OBJECT_MARKER;
    // How the path ends, set by its users (the stringer outlines: 4 an outline down to the
    // lower edge, 3 a cut end, 6 an outline carried on to the top end).
    std::int32_t m_end_kind = 0;

    KCPointAL();
    KCPointAL(const KCPointAL& other) = default;
    KCPointAL& operator=(const KCPointAL& other);
    ~KCPointAL() override;

    // Empties the path, keeping arrays of the right room (and then the start point and angle).
    void Reset();
    // Takes over the points of a path whose elements partly coincide with this path's: the
    // element indexes are shifted to this path's matching element. 1 done, 0 failure.
    int CopyPoints(const KCPointAL& source);
    // Cumulative chord distances between consecutive points from point m towards point n (at
    // most 128 values). Returns the number of values written.
    int GetPointDistances(int m, double* out, int n) const;
    // Point n gets the position, element index e and flag 1. 1 done, 0 failure.
    int SetPoint(int n, int e, double x, double y);
    // Adds the crossing of the line through (x, y) at the angle with elements a to b nearest to
    // (rx, ry). Null when there is none or the list is full.
    BCArcLinePoint* AddRayIntersectionPointInRange(int a, int b, double x, double y, double z, double angle,
                                                   double rx, double ry);
    // Places point n at the path distance |d| after point n - 1 (after the start for n = 0).
    void MovePoint(int n, double d);
};
