#pragma once
// A point or vector in space, in millimetres; x and y are the plan axes, z points up.

#include "foundation/core/BCObject.h"

class BC3DPoint : public BCObject {
public:
    BC3DPoint() noexcept = default;
    BC3DPoint(double px, double py, double pz) noexcept : x(px), y(py), z(pz) {}
    BC3DPoint(const BC3DPoint&) noexcept = default;
    BC3DPoint& operator=(const BC3DPoint&) noexcept = default;
    ~BC3DPoint() override = default;

    void Set(double px, double py, double pz) noexcept
    {
        x = px;
        y = py;
        z = pz;
    }

    // Euclidean length of the point taken as a vector.
    double Length() const noexcept;
    // Scalar product with v.
    double Dot(const BC3DPoint& v) const noexcept { return x * v.x + y * v.y + z * v.z; }

    // A point on the bisector of the angle A-V-B: the midpoint between B and the point on the
    // ray V->A at the distance of B from V. 0 (out untouched) when V coincides with A or B.
    static int BisectorPoint(const BC3DPoint& a, const BC3DPoint& v, const BC3DPoint& b, BC3DPoint& out) noexcept;
    // out = b x a (note the order: the second argument is crossed with the first).
    static void CrossProduct(const BC3DPoint& a, const BC3DPoint& b, BC3DPoint& out) noexcept;
    // Angle of v above the plan plane, -pi/2 ... pi/2; 0 for the zero vector.
    static double GetElevationAngle(const BC3DPoint& v) noexcept;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline BC3DPoint operator+(const BC3DPoint& a, const BC3DPoint& b) noexcept { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline BC3DPoint operator-(const BC3DPoint& a, const BC3DPoint& b) noexcept { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline BC3DPoint operator*(const BC3DPoint& a, double f) noexcept { return {a.x * f, a.y * f, a.z * f}; }
inline BC3DPoint operator*(double f, const BC3DPoint& a) noexcept { return {a.x * f, a.y * f, a.z * f}; }
// The usual right-handed cross product a x b.
inline BC3DPoint Cross(const BC3DPoint& a, const BC3DPoint& b) noexcept
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Distance between two points.
double Distance(const BC3DPoint& a, const BC3DPoint& b) noexcept;
