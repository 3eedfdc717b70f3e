#pragma once
// Plane circular arc: a start point, a start direction, a radius and a signed sweep (positive
// turns clockwise, to the right), with end point, end direction, centre and arc length kept in
// step, and an optional list of points that carry heights. Plane conventions: see
// foundation/BCGeom.h.

#include <cstdint>

#include "foundation/geometry/BCGeom.h"
#include "foundation/core/BCObject.h"

class BCLine;
struct BCArcLineElement;

// One point of an arc's point list.
struct BCArcPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Depending on the operation that made the point: its polar angle about the centre
    // (AddPointXYZ, WrapPointsFromLine), the caller's value (AddPoint), or the signed angle
    // travelled from the arc start (AddPointAtDistance and the divisions).
    double angle = 0.0;
    // Unsigned angle from the start (DivideIntoPointsWithAngles); the spiral stair's step arcs
    // keep their points' unwrapped polar angles here.
    double angle_from_start = 0.0;
    std::int32_t flag = 0;          // 1 for every point added
};

class BCArc : public BCObject {
public:
    BCArc() noexcept;
    BCArc(const BCArc& other);
    BCArc(BCArc&& other) noexcept;
    BCArc& operator=(const BCArc& other);
    BCArc& operator=(BCArc&& other) noexcept;
    ~BCArc() override;

    // Back to the state of a new arc (the list is freed).
    void Init();

    // --- Building ---
    // Returns 1, or 0 with the arc unchanged when the sweep or the radius is 0. The radius is
    // stored as its absolute value; the caller data are set to 0.
    int SetFromStartAngleRadiusSweep(double x, double y, double start_angle, double radius, double sweep);
    // The arc of an arc-line path's element (start, end, angles, sweep, radius, centre taken
    // from it; caller data 0). Returns 1, or 0 with the arc unchanged when the element's sweep
    // or radius is 0 (a straight or a pure turn).
    int SetFromArcLineElement(const BCArcLineElement& element);
    // The radius grows by the distance (positive: away from the centre); centre, start angle and
    // sweep stay, the points move radially. Returns 1, or 0 with nothing changed when the new
    // radius would not be above 0, the arc has no radius, or a point lies at the centre.
    int Offset(double distance);
    // The same without touching the points.
    int OffsetGeometry(double distance);

    // --- Points ---
    // A list of capacity n (kept with its points when it already has that capacity); n below 1
    // leaves the arc without a list.
    void AllocPoints(int n);
    // These return the new record (flag 1), or null when the list is full or absent.
    BCArcPoint* AddPoint(double x, double y, double z, double angle);
    BCArcPoint* AddPointXYZ(double x, double y, double z);
    // The point abs(distance) further along the arc than the previous one (from the start for an
    // empty list); null when it lies past the end by more than BC_TOL in angle.
    BCArcPoint* AddPointAtDistance(double distance, double z);
    // n + 1 equally spaced points from start to end (n limited to the capacity minus 2), heights
    // 0. Returns 0 (also for n = 0), or -1 when the list has no room or a point cannot be placed.
    int DivideIntoPoints(int n);
    // As DivideIntoPoints, then each point gets its angle from the start. Returns the number of
    // parts, 0 for n = 0, -1 on failure.
    int DivideIntoPointsWithAngles(int n);
    // The point at polar angle (angle of point n + angle), its height interpolated between points
    // n and n + 1; an all-zero record when n is out of range or the two points share an angle.
    BCArcPoint InterpolatePoint(double angle, int n) const;
    // Develops the arc onto a line: the arc's start, start angle and length, and a point at
    // station radius * angle for each arc point (those that do not fit are dropped).
    void UnrollToLine(BCLine& line) const;
    // The inverse: each line point of station s becomes the arc point at polar angle
    // P0 + s * sign(sweep) / radius. Returns 0, or -1 for a radius below BC_TOL, a line whose
    // length differs from the arc's by more than BC_TOL, or a list that fills up.
    int WrapPointsFromLine(const BCLine& line);

    // Polar angle of a point about the centre.
    double PolarAngleOf(double x, double y) const;

    // --- Fields ---
    BCArcPoint* m_points = nullptr;  // null when no list is allocated
    std::int32_t m_npoints = 0;
    double m_x1 = 0.0;               // start
    double m_y1 = 0.0;
    double m_angle1 = 0.0;           // direction of travel at the start
    double m_x2 = 0.0;               // end
    double m_y2 = 0.0;
    double m_angle2 = 0.0;           // start angle + sweep, not normalised
    double m_sweep = 0.0;            // signed: positive clockwise
    double m_radius = 0.0;
    double m_length = 0.0;           // abs(sweep * radius)
    double m_cx = 0.0;               // centre
    double m_cy = 0.0;
    double m_sin = 0.0;              // of the start angle
    double m_cos = 1.0;
    double m_user_d1 = 0.0;          // caller data
    double m_user_d2 = 0.0;
    std::int32_t m_user_i1 = 0;
    std::int32_t m_npoints_cap = 0;
    std::uint32_t m_arc_marker = BC_OBJECT_MARKER;

private:
    void CopyGeometry(const BCArc& s);
    void FreePoints() noexcept;
    BCArcPoint* NextSlot();
};
