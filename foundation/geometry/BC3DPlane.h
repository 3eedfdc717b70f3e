#pragma once
// A plane through three points p1, p2, p3; its axes run from p1 to p2 and from p1 to p3.

#include "foundation/geometry/BC3DLine.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/core/BCObject.h"

class BC3DPlane : public BCObject {
public:
    BC3DPlane() noexcept : m_p1(0.0, 0.0, 0.0), m_p2(1.0, 0.0, 0.0), m_p3(0.0, 1.0, 0.0) {}
    BC3DPlane(const BC3DPlane&) noexcept = default;
    BC3DPlane& operator=(const BC3DPlane&) noexcept = default;
    ~BC3DPlane() override = default;

    void SetPoints(const BC3DPoint& p1, const BC3DPoint& p2, const BC3DPoint& p3) noexcept;
    // The plane through the line's end square to the line. With vertical set (and a line that
    // is not vertical) the plane stands upright, square to the line's plan direction.
    void SetPerpendicularToLine(const BC3DLine& line, int vertical) noexcept;
    // Unit axes p1->p2 and p1->p3 (the zero vector for two coinciding points).
    void GetAxes(BC3DPoint& u, BC3DPoint& w) const noexcept;
    // u x w (a unit vector only when the axes are square to each other).
    void GetNormal(BC3DPoint& n) const noexcept;
    // p1 + d * normal.
    void GetNormalPoint(double d, BC3DPoint& out) const noexcept;
    // Intersection of the unbounded line with the plane: 1, or 0 (out untouched) when the line
    // runs parallel to the plane.
    int IntersectLine(const BC3DLine& line, BC3DPoint& out) const noexcept;
    // Turns the plane into the mitre plane of the directions p1->p2 and p1->p3: it then holds
    // p1, the old normal and the bisector of the angle p2-p1-p3. 1 done, 0 unchanged.
    int RebuildAxes() noexcept;

    BC3DPoint m_p1;
    BC3DPoint m_p2;
    BC3DPoint m_p3;
};
