#pragma once
// Plane polylines of the stringer edge: the envelope of a stepped polyline and the rounding
// of its corners (the upper edge of a stringer runs smoothly over the tread corners), cuts of
// a rising or falling path at an x or a height, the offset of a point polyline and the cut of
// a point table at a value. In the stringer plane x is the station along the stair side and
// y the height. Plane conventions as for BCLine (direction (sin a, cos a), right of it
// (cos a, -sin a)).

#include <cstdint>

class BCArcLine;

// A corner of an envelope that the rounding must keep (flag 4096: keep sharp).
struct BCCriticalPoint {
    double x = 0.0;
    double y = 0.0;
    std::int32_t flag = 0;
};

inline constexpr int BC_MAX_CRITICAL_POINTS = 16;
// Element type of a pure turn that must stay sharp.
inline constexpr std::int32_t BC_SHARP_TURN = 0x1000;
// Flag of a polyline point where the polyline runs straight on.
inline constexpr std::int32_t BC_POINT_STRAIGHT_ON = 0x10000;

// A point of a point polyline or table: x, y and a flags word kept in a field of double width.
struct BCPolylinePoint {
    double x = 0.0;
    double y = 0.0;
    std::int32_t flags = 0;
    std::int32_t reserved = 0;
};

// Builds in result the envelope of a source polyline of straights and pure turns whose turns
// are marked by MarkPathJointFlags (2: a turn entering a joint, left out; 3: a turn inside a
// joint, kept sharp; others: corners the envelope cuts across between control points).
// Corners that must stay sharp are added to crit (room for BC_MAX_CRITICAL_POINTS), *count
// advanced. Returns -1 for an unusable source or an envelope that could not be built (the
// caller then keeps the unrounded edge), 0 when result holds the envelope or a copy of the
// source, 1 when the source has exactly one corner (result is a copy, the corner marked
// sharp and critical).
int CalcPolylineEnvelope(BCArcLine& result, const BCArcLine& source, BCCriticalPoint* crit, int* count);

// Control points of the envelope between the corners P0 (direction a0) and P1 (direction
// a1): 1 with the intersection of both directions when it lies well between them, 2 with a
// point on each direction line at a quarter and three quarters of the way in x, -1 when none
// (also unless P1 lies to the right of P0). x, y need room for two points.
int CalcEnvelopeControlPoints(double x0, double y0, double a0, double x1, double y1, double a1, double* x,
                              double* y);

// Replaces the corners of a path of straights and pure turns by tangent arcs; turns typed
// with BC_SHARP_TURN and turns of at most 0.001 degrees stay. 0, or -1 with the path as it
// was.
int RoundPolylineEnvelope(BCArcLine& path);

// Cuts a path whose x runs monotonically so that it ends at x. 0 when cut; -1 when x lies
// before the path's x range and 1 when beyond it (nothing changes); negative codes -1000 to
// -13000 for failures. trace_flag is shown in the trace of an empty path.
int RestrictRisingArcLineEndToX(int trace_flag, BCArcLine& path, double x);

// Cuts a falling path so that it ends at height y, or extends it down to y. 0, or negative
// codes -1000 to -20000 for failures.
int RestrictFallingArcLineEndToY(BCArcLine& path, double y);

// Moves a point polyline by d to the right of its direction; with d = 0 only marks the
// points where it runs straight on. Every segment must be at least |shortest| long. 0, or -1
// with the points unchanged.
int OffsetPolyline(BCPolylinePoint* points, int n, double d, double shortest);

// Cuts a point table whose y rises where it reaches v, or extends its last segment to v.
// Returns the new number of rows, or -1 (v inside the table's heights but not reached, or no
// room for a further row: capacity counts the rows the caller's array can hold).
int InterpolateTable(int n, double v, BCPolylinePoint* rows, int capacity);
