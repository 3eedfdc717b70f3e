#pragma once
// A segment in space from m_start to m_end.

#include "foundation/geometry/BC3DPoint.h"
#include "foundation/core/BCObject.h"

class BC3DLine : public BCObject {
public:
    BC3DLine() noexcept : m_start(0.0, 0.0, 0.0), m_end(1.0, 0.0, 0.0) {}
    BC3DLine(double sx, double sy, double sz, double ex, double ey, double ez) noexcept
        : m_start(sx, sy, sz), m_end(ex, ey, ez)
    {
    }
    BC3DLine(const BC3DPoint& start, const BC3DPoint& end) noexcept : m_start(start), m_end(end) {}
    // From start s, length l along v (v is taken as it is, not normalised).
    BC3DLine(double l, const BC3DPoint& s, const BC3DPoint& v) noexcept : m_start(s), m_end(s + v * l) {}
    BC3DLine(const BC3DLine&) noexcept = default;
    BC3DLine& operator=(const BC3DLine&) noexcept = default;
    ~BC3DLine() override = default;

    void SetPoints(const BC3DPoint& start, const BC3DPoint& end) noexcept;
    void SetCoords(double sx, double sy, double sz, double ex, double ey, double ez) noexcept;
    // end = s + l * v (v is not normalised).
    void SetPointDirLength(const BC3DPoint& s, const BC3DPoint& v, double l) noexcept;
    void Move(const BC3DPoint& v) noexcept;
    void Reverse() noexcept;

    double GetLength() const noexcept;
    // Unit direction into v and the length as result; a line of length 0 gives the zero
    // vector and 1.
    double GetDirection(BC3DPoint& v) const noexcept;
    // Keeps start and direction; a line of length 0 keeps its end on its start.
    void SetLength(double l) noexcept;

    // Distance from p to the unbounded line; foot receives the nearest point of that line.
    double DistanceToPoint(const BC3DPoint& p, BC3DPoint& foot) const noexcept;
    // Angle at the start between the line and the direction to p (0 when degenerate).
    double AngleToPoint(const BC3DPoint& p) const noexcept;
    // Turn the end about the start (or the start about the end) in plan by a; a positive
    // angle turns clockwise seen from above. Heights stay.
    void RotateEndXY(double a) noexcept;
    void RotateStartXY(double a) noexcept;

    // Bending round a corner: 16 points of the plan arc of radius |radius| through both ends
    // (for a positive radius the centre lies to the right of the chord start->end, for a
    // negative one to the left). With the two ends they form a polyline whose pieces touch the
    // arc at both ends and at 15 inner points. Ends at different heights take the rising
    // variant. 16, or -1 when the chord is not shorter than 2r or there is no output.
    int CalcArcPoints(double radius, double slope0, double slope1, BC3DPoint* out) const;
    // 16 points on the arc itself (17 equal parts), with heights from the cubic that runs from
    // the start's height at slope0 to the end's height at slope1 along the arc. 16, or -1.
    int CalcRisingArcPoints(double radius, double slope0, double slope1, BC3DPoint* out) const;


    BC3DPoint m_start;
    BC3DPoint m_end;
};

// Angle at a between the directions a->b and a->c, computed from the triangle's sides; 0 when
// |ab| * |ac| < 1e-6.
double BC3DAngleAt(const BC3DPoint& a, const BC3DPoint& b, const BC3DPoint& c) noexcept;
