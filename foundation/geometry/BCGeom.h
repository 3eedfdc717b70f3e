#pragma once
// Plane conventions shared by the geometry classes, and free functions that intersect
// straight lines and circles in the plane.
//
// Plane angles are measured from the +y axis towards +x: a direction of angle a is
// (sin a, cos a), the angle of a direction (dx, dy) is atan2(dx, dy), angles grow clockwise
// seen from above, and the right of a direction is (cos a, -sin a). Coordinates are
// millimetres; coordinates and lengths are compared with BC_TOL.

#include <numbers>

inline constexpr double BC_PI = std::numbers::pi;
inline constexpr double BC_TOL = 1e-6;

// Normalises an angle into (-pi, pi].
double BCNormalizeAngle(double a);

// Line through (px, py) at the angle, circle about (cx, cy). Returns 0, 1 (touching) or 2;
// with two, the point farther along the direction comes first. -1 when an output is null.
int IntersectLineCircle(double px, double py, double angle, double cx, double cy, double radius,
                        double* x1, double* y1, double* x2, double* y2);

// Line y = m*x + b and a circle. Returns 0, 1 (the two hits lie within BC_TOL in x) or 2, the
// hit with the smaller x first; -1 when an output is null.
int IntersectSlopeLineCircle(double m, double b, double cx, double cy, double radius, double* x1, double* y1,
                             double* x2, double* y2);

// Line A*x + B*y = C and a circle. Returns 0, 1 or 2; for a vertical line (B = 0) the upper
// hit first. -1 when an output is null or A and B are both 0.
int IntersectLineEquationCircle(double a, double b, double c, double cx, double cy, double radius, double* x1,
                                double* y1, double* x2, double* y2);

// Two circles. Returns -1 when an output is null or a radius is not above 0; 3 when the
// circles coincide; 1 when they touch (outside or inside); 0 when they are apart or one lies
// inside the other; 2 for two crossings: the one with the smaller x first, or, for centres at
// the same height, the upper one first.
int IntersectCircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double* x1,
                          double* y1, double* x2, double* y2);

// Two lines, each through a point at an angle. Returns 0 when they are parallel, else 1 with
// the intersection.
int IntersectLinesPointAngle(double x1, double y1, double angle1, double x2, double y2, double angle2, double& x,
                             double& y);
