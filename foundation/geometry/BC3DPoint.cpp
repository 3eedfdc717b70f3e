/*
 * Length, distance, bisector, cross product and elevation helpers for points used as vectors.
 */
#include "foundation/geometry/BC3DPoint.h"

#include <cmath>
#include <numbers>

double BC3DPoint::Length() const noexcept { return std::sqrt(x * x + y * y + z * z); }

double Distance(const BC3DPoint& a, const BC3DPoint& b) noexcept { return (a - b).Length(); }

int BC3DPoint::BisectorPoint(const BC3DPoint& a, const BC3DPoint& v, const BC3DPoint& b, BC3DPoint& out) noexcept
{
    const double vb = Distance(v, b);
    const double va = Distance(v, a);
    if (vb == 0.0 || va == 0.0)
        return 0;
    // Example: v at the origin, a (2,0,0) and b (0,1,0) give onray (1,0,0) and out (0.5,0.5,0).
    // The triangle v, onray, b is isosceles, so this midpoint lies on the bisector.
    const BC3DPoint onray = v + (a - v) * (vb / va);
    out = (onray + b) * 0.5;
    return 1;
}

void BC3DPoint::CrossProduct(const BC3DPoint& a, const BC3DPoint& b, BC3DPoint& out) noexcept
{
    const double ox = a.z * b.y - b.z * a.y;
    const double oy = b.z * a.x - b.x * a.z;
    const double oz = b.x * a.y - a.x * b.y;
    out.Set(ox, oy, oz);
}

double BC3DPoint::GetElevationAngle(const BC3DPoint& v) noexcept
{
    if (std::fabs(v.x) < 1e-6 && std::fabs(v.y) < 1e-6) {
        if (v.z > 0.0)
            return std::numbers::pi / 2.0;
        if (v.z < 0.0)
            return -std::numbers::pi / 2.0;
        return 0.0;
    }
    // Example: (1,0,1) gives asin(1/sqrt 2) = pi/4.
    return std::asin(v.z / v.Length());
}
