#pragma once
// A straight plan line carrying a height profile: up to 128 points, each with its plan
// position on the line, its height z and its station (distance along the line from its
// start). Profiles of handrails, booms, beams, stringers and flight side lines.

#include <cstdint>

#include "foundation/geometry/BCLine.h"

class KCPointLine : public BCLine {
public:
    // Room of the point list, allocated once by the constructor.
    static constexpr int kCapacity = 128;

    KCPointLine();
    KCPointLine(const KCPointLine& other);
    KCPointLine& operator=(const KCPointLine& other);
    ~KCPointLine() override;

    // Appends the point |a·c| further along the line than the base point, at height
    // base.z − a·b (flag 1, type 0, station = plan distance from the start). Null when full.
    BCLinePoint* AddPointBySteps(double a, double b, double c, const BCLinePoint& base);

    // Removes point n; an index outside the list changes nothing.
    void RemovePoint(int n);

    // Where station s lies in the profile: 0 at point lower = upper; 1 inside segment
    // (lower, upper) or after the last point (lower = count − 1, upper = count); −1 before
    // the first point or on an empty list (both −1).
    int FindStation(double s, int* lower, int* upper) const;

    // Index of the first inner point strictly between stations s1 and s2, or −1.
    int FindPointBetween(double s1, double s2) const;

    // Height of the profile at station s (the end heights continue outward; 0 when empty).
    double GetZAtStation(double s) const;

    // Moves every point square to the line by d (to the right for d > 0).
    void OffsetPoints(double d);

    // Moves the line and its points square to the line by d.
    void MoveParallel(double d);

    // Lets the profile begin at station s. The new first point, or null.
    BCLinePoint* CutFrontAtStation(double s);

    // Lets the profile end at station length + d. The new last point, or null.
    BCLinePoint* CutEndAtStation(double d);

    // Cuts the start of a rising profile off level at height z. 1 done, 0 failure (traced).
    int ModifyFirstAndInsertZPoint(double z);

    // Carries the last rising slope on to the height of the last point.
    void ExtendLastSlopeToEnd();

    // Folds a level first (last) run into the slope next to it. 1 when a point was removed.
    int RemoveHorizontalStart();
    int RemoveHorizontalEnd();

    // Raises (lowers) every level run by dz, sliding the run ends along the neighbouring
    // slopes. 1 done, 0 failure (traced); on failure the profile is left as it was.
    int DisplaceZOfHorizPoints(double dz);

    // Removes inner points lying within 0.1 of the straight between their neighbours.
    void RemoveCollinearPoints();

    // Removes points that repeat their predecessor's position and height; returns how many.
    int RemoveDuplicatePoints();

    // 1 when the profile reaches into the box of stations [s1, s2] and heights [z1, z2]
    // (or runs below it), else 0.
    int ProfileTouchesBox(double s1, double s2, double z1, double z2) const;

    // Makes target a copy of this line whose profile segments are shifted vertically, each by
    // its own offset (offsets[k] for segment k; a null array counts as zeros) plus common; the
    // new inner points are the intersections of consecutive shifted segments. Offsets that
    // would fold the profile are limited in the caller's array. Returns 1 when the whole
    // profile was built, 0 when nothing was done (no points, more than 20) or the build
    // stopped part-way (the target then holds the points built so far).
    int CopyWithSegmentOffsets(KCPointLine& target, double* offsets, double common) const;

    // The target takes A's plan line and values and a profile p per cent of the way from A
    // towards B (p clamped into [0, 100]), the points of the two profiles paired in order.
    // 0 when A or B has no points, else the number of points made.
    static int CombineByPercent(const KCPointLine& a, const KCPointLine& b, double percent,
                                KCPointLine& target);

    // Two values for the owner's use: 0 after construction, copied with the line.
    std::int32_t m_value1 = 0;
    std::int32_t m_value2 = 0;
    // Third marker word: set while the object is alive.
    std::uint32_t m_marker3 = BC_OBJECT_MARKER;
};
