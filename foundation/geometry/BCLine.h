#pragma once
// Plane line segment: a start point, a direction angle and a length, with the end point and
// the direction's sine and cosine kept in step (end = start + length * (sin, cos)), and an
// optional list of up to 128 points that carry a height and a station along the line.
// Plane conventions: see foundation/BCGeom.h.

#include <cstdint>

#include "foundation/geometry/BCGeom.h"
#include "foundation/core/BCObject.h"

struct BCArcLineElement;

// One point of a line's point list.
struct BCLinePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;        // height
    double station = 0.0;  // distance along the line from its start (signed where an operation says so)
    std::int32_t flag = 0; // 1 when the point was found on the segment
    std::int32_t type = 0; // caller's code; AddEndPoint uses 3
};

inline constexpr std::int32_t BC_LINE_MAX_POINTS = 128;

class BCLine : public BCObject {
public:
    BCLine() noexcept;
    BCLine(const BCLine& other);
    BCLine(BCLine&& other) noexcept;
    BCLine& operator=(const BCLine& other);
    BCLine& operator=(BCLine&& other) noexcept;
    ~BCLine() override;

    // --- Setters (all keep end = start + length * (sin, cos)) ---
    void SetStartPoint(double x, double y);
    void SetStartAndAngle(double x, double y, double angle);  // angle normalised into (-pi, pi]
    // Angle normalised into [-pi, pi] (exactly -pi or pi is kept); a negative length becomes 0.
    void SetFromPointAngleLength(double x, double y, double angle, double length);
    // Length = distance; the angle is taken from the points only when the length is above 0.
    void SetFromPoints(double x1, double y1, double x2, double y2);
    // Length = abs(length); a negative value extends backwards from the old start.
    void SetLength(double length);
    void SetLengthKeepEnd(double length);
    void SetExtentAroundPoint(double back, double x, double y, double forward);
    void SetExtentAroundStart(double back, double forward);
    void SetThroughPointAngle(double back, double x, double y, double angle, double forward);
    // Geometry and caller data, not the points.
    void CopyGeometry(const BCLine& source);
    // A straight element of an arc-line path as it is; an arc element as its chord.
    void SetFromArcLineElement(const BCArcLineElement& element);

    // --- Moves and transforms ---
    void Reverse();
    void MoveParallel(double distance);                           // positive: to the right
    void CalcParallel(double distance, BCLine& target) const;     // geometry only, target's points kept
    void CopyParallel(double distance, BCLine& target) const;     // full copy, then moved
    void Rotate(double angle);                                    // about the start
    void RotateAbout(double cx, double cy, double angle);         // points turned too
    void Move(double dx, double dy);                              // points shifted too
    void MirrorX();                                               // at the y axis, points too
    // New length abs(length), start kept, points placed again at scaled stations. Returns 1,
    // or 0 with nothing changed for a line of length 0 (no scale exists).
    int ScaleLength(double length);

    // --- Queries and intersections ---
    void GetBoundingBox(double& xmin, double& ymin, double& xmax, double& ymax) const;
    int ContainsPoint(double x, double y) const;
    int ContainsPointTol(double x, double y, double tolerance) const;
    // Intersection of the two infinite lines; with bounded set, 0 (point still written) when it
    // lies outside this segment. 0 without a point for a zero-length line or parallel lines.
    int Intersect(const BCLine& other, int bounded, double& x, double& y) const;
    int IntersectRay(double x0, double y0, double angle, double& x, double& y) const;
    int IntersectLineThroughPoints(double x1, double y1, double x2, double y2, double& x, double& y) const;
    int IntersectCircle(double cx, double cy, double radius, double& x, double& y) const;
    // Number of intersections on the segment (0, 1 or 2), the first found in (x1, y1).
    int IntersectCircleBoth(double cx, double cy, double radius, double& x1, double& y1, double& x2,
                            double& y2) const;
    // Distance from the start, negative for a point behind it.
    double GetStationOfXY(double x, double y) const;
    double GetStationOfPoint(const BCLinePoint& point) const;
    // Corners of a rectangle centred at (cx, cy), width square to the line, length along it;
    // order: right ahead, right behind, left behind, left ahead.
    void CalcRectangleCorners(double cx, double cy, double width, double length, double (&x)[4],
                              double (&y)[4]) const;
    void DebugDump() const;

    // --- Point list (capacity 128 once allocated) ---
    // Allocates room for 128 points and empties the list; nothing when already allocated.
    void AllocPoints();
    // These return the new record, or null (nothing written) when the list is full or absent.
    BCLinePoint* AddPoint(std::int32_t flag, std::int32_t type, double x, double y, double z);
    BCLinePoint* AddPointAtStation(double station, double z, std::int32_t flag, std::int32_t type);
    BCLinePoint* AddPointSigned(std::int32_t type, double x, double y, double z);
    BCLinePoint* AppendPoint(double x, double y, double z);
    BCLinePoint* InsertPoint(std::int32_t flag, std::int32_t type, double x, double y, double z, int index);
    BCLinePoint* InsertFirstPoint(double x, double y, double z);
    BCLinePoint* AddStartPoint(double z, std::int32_t type);
    BCLinePoint* AddEndPoint(double z);
    // These hold at most 127 points: with 127 points (or no list) they return null and write
    // nothing.
    BCLinePoint* AddPointAtDistance(double distance, double z);
    BCLinePoint* AddPointAtStationChecked(std::int32_t type, double station, double z);
    BCLinePoint* AddPointAfterLast(std::int32_t type, double distance, double z);
    BCLinePoint* AddIntersectionPoint(const BCLine& other, double z);
    BCLinePoint* AddIntersectionWithRay(std::int32_t type, double x, double y, double angle, double z);
    BCLinePoint* AddIntersectionWithPointsLine(double x1, double y1, double x2, double y2, double z);

    // --- Stations and height profiles ---
    void UpdateStations();
    void UpdateSignedStations();
    void ProjectPointsTo(BCLine& target) const;
    void EndAtLastPoint();
    // Cuts the height profile to the stations between a and b; returns the number of points, or
    // 0 with nothing changed.
    int ClipPointsToStations(int clip_start, int clip_end, double a, double b);
    // This line becomes the source with its height profile offset by g at right angles (positive
    // above); a flag at 0 cuts that end square to the profile, at 1 square to the plan.
    void CopyOffsetHeightProfile(const BCLine* source, double g, int keep_start, int keep_end);

    // Point at a station along the direction.
    double XAtStation(double station) const { return m_x1 + station * m_sin; }
    double YAtStation(double station) const { return m_y1 + station * m_cos; }

    // --- Fields ---
    BCLinePoint* m_points = nullptr;  // null when no list is allocated
    std::int32_t m_npoints = 0;
    double m_x1 = 0.0;                // start
    double m_y1 = 0.0;
    double m_angle = 0.0;             // radians
    double m_length = 0.0;
    double m_x2 = 0.0;                // end
    double m_y2 = 0.0;
    double m_sin = 0.0;
    double m_cos = 1.0;
    double m_user_d1 = 0.0;           // caller data, copied with the geometry
    double m_user_d2 = 0.0;
    std::int32_t m_user_i1 = 0;
    std::int32_t m_user_i2 = 0;
    std::int32_t m_npoints_cap = 0;   // 0 or 128
    std::uint32_t m_line_marker = BC_OBJECT_MARKER;

private:
    void UpdateEnd();
    void SetAngleValue(double angle);
    bool InBox(double x, double y, double widen) const;
    // Slot for the second family of adders (at most 127 points), or null.
    BCLinePoint* NextCheckedSlot();
    BCLinePoint* NextSlot();
    void FreePoints() noexcept;
};

// For a path that runs along a first leg and turns by the angle into a second leg, with the
// legs offset by d1 and d2 (positive to the right): returns how far before the corner, along
// the first leg, the offset legs meet, and writes to after how far after the corner, along
// the second leg. Both are negative on the outer side of a turn; parallel legs give 0, 0.
double CalcOffsetCornerDistances(double turn, double d1, double d2, double& after);

// The angle an angle dimension between two lines spans as the page draws it, 0 to 360 degrees:
// from its first ray to its second. The rays leave the corner (the first line's end) back along
// the first line and on along the second (inside), else along the lines carried on beyond the
// corner; side 1 takes the second ray first.
double BCDimArcDegrees(const BCLine& line1, const BCLine& line2, int side, bool inside);
