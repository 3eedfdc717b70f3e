#pragma once
// Plane path of straights, circular arcs and pure turns, with an optional list of points
// carried along it.
//
// Plane conventions: an angle a is the direction (sin a, cos a), measured from +y towards +x
// (clockwise seen from above); the right of a direction is (cos a, -sin a); a positive sweep
// or turn is clockwise; a positive offset lies to the right of the direction of travel.
// Stored element angles are normalised into (-pi, pi]. Tolerance 1e-6.

#include <cstdint>
#include <memory>

#include "foundation/core/BCObject.h"
#include "foundation/geometry/BCRecordList.h"

// One element of a path. A straight has a = 0 and r its length (r >= 0); an arc has a != 0
// (its signed sweep) and r > 0 (its radius); a pure turn has a != 0 and r = 0 and changes
// the direction on the spot. Start, end and centre are kept with the element.
struct BCArcLineElement {
    double r = 0.0;        // length of a straight, radius of an arc, 0 for a pure turn
    double a = 0.0;        // sweep of an arc or angle of a turn, in (-pi, pi]; 0 for a straight
    double cx = 0.0;       // centre (the turning point for a pure turn, 0 for a straight)
    double cy = 0.0;
    double sx = 0.0;       // start point and direction
    double sy = 0.0;
    double sa = 0.0;
    double ex = 0.0;       // end point and direction (normalised)
    double ey = 0.0;
    double ea = 0.0;
    double sin_sa = 0.0;   // sine and cosine of the start direction
    double cos_sa = 1.0;
    double extra = 0.0;    // caller data carried with the element
    std::int32_t type = 0;

    bool IsStraight() const { return a == 0.0; }
    bool IsPureTurn() const { return a != 0.0 && r == 0.0; }
    bool IsArc() const { return a != 0.0 && r > 0.0; }
    // Length along the path: r for a straight, |a| r for an arc, 0 for a pure turn.
    double Length() const;
};

// A point carried along a path.
struct BCArcLinePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double dist = 0.0;     // station along the path where the operation that made it says so
    double value = 0.0;    // a further value of the caller
    std::int32_t data = 0; // caller integer
    std::int32_t flag = 0; // caller flag
    std::int32_t elem = 0; // index of the element on which the point lies
};

// Cubic a value runs along over a length: c0 + c1 t + c2 t^2 + c3 t^3 for t in [0, L].
class BCCubicSpline : public BCObject {
public:
    double m_c0 = 0.0, m_c1 = 0.0, m_c2 = 0.0, m_c3 = 0.0;
    double m_length = 0.0;
    double m_start_value = 0.0, m_end_value = 0.0;
    double m_start_slope = 0.0, m_end_slope = 0.0;

    // The cubic that meets both values and both slopes over |length|.
    void SetHermite(double y0, double m0, double y1, double m1, double length);
    double GetValue(double t) const { return m_c0 + t * (m_c1 + t * (m_c2 + t * m_c3)); }
};

class BCArcLine : public BCObject {
public:
    BCArcLineElement* m_elements = nullptr;
    std::int32_t m_cnt = 0;
    double m_start_x = 0.0, m_start_y = 0.0, m_start_angle = 0.0;
    double m_end_x = 0.0, m_end_y = 0.0, m_end_angle = 0.0;
    std::int32_t m_data1 = 0, m_data2 = 0;  // caller data, copied with the path
    BCArcLinePoint* m_points = nullptr;
    std::int32_t m_point_cnt = 0;
    std::int32_t m_element_cap = 0;
    std::int32_t m_point_cap = 0;
    std::uint32_t m_marker2 = BC_OBJECT_MARKER;

    // Copying an empty path over a used one, or allocating a list that fits into the buffer
    // held, reuses the buffer; the capacities seen above stay as they were asked for.
    BCArcLine() = default;
    BCArcLine(const BCArcLine& other);
    // A target whose marker is not set (raw storage) is first put into the constructed state
    // without freeing anything it may point to.
    BCArcLine& operator=(const BCArcLine& other);
    ~BCArcLine() override;

    // ---- storage ----
    void AllocElements(int n);
    void AllocPoints(int n);
    void Clear();
    void CopyElements(const BCArcLine& source);
    // Exchanges everything the two paths hold, lists included, without copying a record.
    void Swap(BCArcLine& other) noexcept;

    // ---- element access ----
    int GetCount() const { return m_cnt; }
    int GetPointCount() const { return m_point_cnt; }
    BCArcLineElement* GetElement(int i) { return (i >= 0 && i < m_cnt) ? &m_elements[i] : nullptr; }
    const BCArcLineElement* GetElement(int i) const { return (i >= 0 && i < m_cnt) ? &m_elements[i] : nullptr; }
    BCArcLinePoint* GetPoint(int i) { return (i >= 0 && i < m_point_cnt) ? &m_points[i] : nullptr; }
    const BCArcLinePoint* GetPoint(int i) const { return (i >= 0 && i < m_point_cnt) ? &m_points[i] : nullptr; }

    // ---- building ----
    BCArcLineElement* AppendElement(double r, double a, double extra = 0.0, int type = 0);
    void SetStart(double x, double y, double angle);
    BCArcLineElement* SetLine(double x1, double y1, double x2, double y2);
    int LineTo(double x, double y, double extra = 0.0, int type = 0);
    void LineToNoCheck(double x, double y, double extra = 0.0, int type = 0);
    int TurnTo(double angle);
    int TurnTowards(double x, double y);
    int ArcToAroundCentre(int clockwise, double x, double y, double cx, double cy);
    int Append(const BCArcLine& other);

    // ---- queries ----
    double GetLength() const;
    void GetElementBox(int n, double& xmin, double& ymin, double& xmax, double& ymax) const;
    void GetBoundingBox(double& xmin, double& ymin, double& xmax, double& ymax) const;
    int IsInElementBox(int n, double x, double y) const;
    int IsPointOnLineElement(double x, double y, int n) const;
    int IsPointOnArcElement(double x, double y, int n) const;
    int IsPolyline() const;
    int ElementsEqual(double tol_r, double tol_a, const BCArcLine& other) const;
    double GetYAtX(double x) const;
    double CalcArea() const;
    void DebugDump() const {}

    // ---- editing ----
    void RemoveFirstElements(int n);
    void RemoveLastElements(int n);
    void TrimZeroEnds();
    // Merging rebuilds the chain from the start. Runs of straights join (a run of length 0 is
    // dropped); runs of arcs or turns of equal radius join (MergeElements: turning to the same
    // side), an arc never beyond half a turn. A merged element keeps the data of its run's
    // first element.
    void MergeElements();
    void MergeElementsDropEmpty();
    // Keeps runs of length 0; returns the last element.
    BCArcLineElement* MergeElementsKeepData();
    // Joins straights only (data 0); other elements are copied as they are.
    void MergeLines();
    // Starts at the old end, turned round; 0 when no working copy can be made.
    int Reverse();
    int ReverseWithPoints();
    // Arcs replaced by chords of at most the angle (degrees); null when it cannot be made.
    std::unique_ptr<BCArcLine> CreatePolygonized(double max_chord_angle_deg) const;

    // ---- transforms ----
    void MoveTo(double x, double y);
    void RotateAbout(double cx, double cy, double angle);
    void MirrorX();

    // ---- parallels ----
    // Parallel on the left at d for paths turning clockwise: turns become arcs of radius |d|.
    int CalcParallel(double d, BCArcLine& target) const;
    // Replaces the path by its mitred parallel at d (positive to the right): 0, or -1 with the
    // path unchanged.
    int Offset(double d);
    // This path becomes the mitred parallel at d of a path of straights and pure turns: 0, or
    // -1 with this path unchanged. match (when given) is 1 when the turns agree exactly, and
    // then the elements carry the source's data.
    int SetParallelPolyline(const BCArcLine& source, double d, int* match = nullptr);

    // ---- points ----
    // Operations that place points append to the list and start from its last point, so that
    // successive calls walk along the path. They return null (or -1) instead of writing past a
    // full list; a list of capacity 1 is overwritten by AddPoint.
    BCArcLinePoint* AddPoint(double x, double y, double z, int elem);
    void RemoveFirstPoint();
    // Points at n equal parts by length (the list grows to n + 1 when smaller): the part length,
    // or -1. The last point carries the last element's index.
    double AddDividingPoints(int n);
    // Next point at the distance from the path's start: its element index, or -1 (outside the
    // path, on a pure turn, or no room).
    int AddPointAtStation(double distance);
    int CountDivisions(double step) const;
    // n points with heights of a cubic from the start to the end height and slopes: 0 or -1.
    int AddDividingPointsWithSpline(int n, double start_h, double end_h, double start_slope, double end_slope);
    // Next point at the straight distance g from the last one (or the start).
    BCArcLinePoint* AddPointAtChordFromLast(double g, double z);
    // Next point the distance further along the path than the last one; the end when past it.
    // Null for a path without elements.
    BCArcLinePoint* AddPointAfterLast(double distance, double z);
    // Points from the start at chords of the step (the first chord at first when above 0);
    // returns (points - 1) * step and writes the distance from the last point to the end.
    double DivideByStep(double first, double& step);
    // The chord step that gives exactly n parts, 0 for a path of length 0, -1 when none does
    // or the list cannot hold n + 1 points.
    double FindStepForCount(int n, double first);
    // First crossing, from the last point's element on, of the ray from (x, y) at the angle
    // (or of the ray backwards).
    BCArcLinePoint* AddRayIntersectionPoint(double x, double y, double z, double angle);
    BCArcLinePoint* AddBackRayIntersectionPoint(double x, double y, double z, double angle);
    // Crossing of element n with a circle, and its offset in the element: 1 or 0. Of two
    // crossings on an arc, the one nearer the element's start.
    int IntersectElementWithCircle(int n, double cx, double cy, double radius, double& x, double& y,
                                   double& offset) const;
    // Cuts the path behind its last point; returns the shortened element.
    BCArcLineElement* CutAtLastPoint();
    // Cuts the path before its first point.
    void CutAtFirstPoint();

    // ---- measuring points ----
    // Station of point n (n clamped into the list); -1 for an empty list or a point whose
    // element index lies outside the path.
    double GetPointStation(int n) const;
    // |station(m) - station(n)|; -1 when either index or element index is outside.
    double GetDistanceBetweenPoints(int m, int n) const;
    // Offset in its element (a length on straights, a signed angle on arcs, 0 on pure turns);
    // 0 for an index outside the list.
    double GetPointOffsetInElement(int n) const;
    // Direction of the path at point n (the start angle of a pure turn it lies on); 0 for an
    // index outside the list.
    double GetPointAngle(int n) const;
    // Moves every point by d to the right of the path's direction at it.
    void OffsetPoints(double d);
    // Moves point n by d along its element's start direction: 1 when it stays on the element,
    // 0 when not, -1 for an index outside the list.
    int MovePointAlong(double d, int n);

    // Angle normalised into (-pi, pi].
    static double NormAngle(double a);

protected:
    // What appending a joining line and turn may change at the end of the path, so that a
    // refused append can put it back.
    struct EndState {
        int cnt;
        BCArcLineElement last;
        double end_x, end_y, end_angle, start_angle;
    };
    EndState SaveEnd() const;
    void RestoreEnd(const EndState& state);
    // Element index and position of the last point; unchanged when there is no point, false
    // when the last point names no element of the path.
    bool LastPointPlace(int& k, double& x, double& y) const;

    // Puts raw storage into the constructed state without freeing anything.
    void InitRaw();
    void FreeArrays();
    // Exchanges the element lists (pointer, capacity and buffer) with a working path.
    void SwapElementList(BCArcLine& work) noexcept;
    // Point at distance t along the path: element index and position; false when t lies
    // outside the path or on a pure turn.
    bool PlaceAtDistance(double t, double& x, double& y, int& elem) const;
    // Offset of a position in element k: a length on straights, a signed angle on arcs.
    double OffsetInElement(int k, double x, double y) const;
    BCArcLinePoint* AddRayPoint(double x, double y, double z, double angle, bool backward);
    // Rebuilds the chain from the start with the runs joined (mode: 0 same sign, 1 equal r,
    // 2 equal r keeping zero straights).
    BCArcLineElement* MergeRuns(int mode);

private:
    // Buffers behind m_elements and m_points, kept for reuse when a list is emptied or made
    // anew (see BCRecordList.h).
    BCRecordStore<BCArcLineElement> m_element_store;
    BCRecordStore<BCArcLinePoint> m_point_store;
};
