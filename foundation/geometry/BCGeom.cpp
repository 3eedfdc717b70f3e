/*
 * Implements the angle normalising and the line and circle intersection functions declared with
 * the plane conventions. Each intersection works from the foot of the perpendicular from a
 * circle's centre, or from the common chord of two circles. It returns the number of hits and
 * writes only as many output points as it reports.
 */
#include "foundation/geometry/BCGeom.h"

#include <algorithm>
#include <cmath>

double BCNormalizeAngle(double a)
{
    // Infinite and NaN values come back unchanged, since the loops below would never end for them.
    if (!std::isfinite(a))
        return a;
    // Values already in (-pi, pi] skip all work. For example, 3 pi steps down once to pi, and -pi
    // steps up once to pi because the lower bound is open.
    if (a > BC_PI || a <= -BC_PI) {
        // Large values: bring them near the range first so the loops below stay short.
        if (std::fabs(a) > 64.0 * BC_PI)
            a = std::remainder(a, 2.0 * BC_PI);
        while (a > BC_PI)
            a -= 2.0 * BC_PI;
        while (a <= -BC_PI)
            a += 2.0 * BC_PI;
    }
    return a;
}

int IntersectLineCircle(double px, double py, double angle, double cx, double cy, double radius, double* x1,
                        double* y1, double* x2, double* y2)
{
    if (!x1 || !y1 || !x2 || !y2)
        return -1;
    // t is the distance along the direction to the foot of the perpendicular from the centre, and
    // q is r^2 minus the squared perpendicular distance, which is the squared half chord. For
    // example, from (0, 0) at angle 0 towards a circle about (0, 5) of radius 3: t = 5 and q = 9,
    // so the hits lie at y = 8 and then y = 2.
    const double dx = std::sin(angle);
    const double dy = std::cos(angle);
    const double ex = cx - px;
    const double ey = cy - py;
    const double t = ex * dx + ey * dy;
    const double q = radius * radius - (ex * ex + ey * ey) + t * t;
    // A squared half chord within BC_TOL counts as touching, and the foot of the perpendicular is
    // the single hit; BC_TOL is compared with a squared length here.
    if (std::fabs(q) <= BC_TOL) {
        *x1 = px + t * dx;
        *y1 = py + t * dy;
        return 1;
    }
    if (q < 0.0)
        return 0;
    const double h = std::sqrt(q);
    *x1 = px + (t + h) * dx;
    *y1 = py + (t + h) * dy;
    *x2 = px + (t - h) * dx;
    *y2 = py + (t - h) * dy;
    return 2;
}

int IntersectSlopeLineCircle(double m, double b, double cx, double cy, double radius, double* x1, double* y1,
                             double* x2, double* y2)
{
    if (!x1 || !y1 || !x2 || !y2)
        return -1;
    // Work along the line's unit direction from its point at x = 0; the direction's x component
    // is positive, so the hit behind comes first.
    const double n = std::sqrt(1.0 + m * m);
    const double ux = 1.0 / n;
    const double uy = m / n;
    // The line's reference point is (0, b), so the offset of the centre from it is (cx, cy - b).
    const double ex = cx;
    const double ey = cy - b;
    const double t = ex * ux + ey * uy;
    const double q = radius * radius - (ex * ex + ey * ey) + t * t;
    if (q < 0.0)
        return 0;
    const double h = std::sqrt(q);
    *x1 = (t - h) * ux;
    *y1 = b + (t - h) * uy;
    // The two hits count as one when they lie less than BC_TOL apart in x; the foot of the
    // perpendicular is returned then, and x2, y2 stay unwritten.
    if (2.0 * h * ux < BC_TOL) {
        *x1 = t * ux;
        *y1 = b + t * uy;
        return 1;
    }
    *x2 = (t + h) * ux;
    *y2 = b + (t + h) * uy;
    return 2;
}

int IntersectLineEquationCircle(double a, double b, double c, double cx, double cy, double radius, double* x1,
                                double* y1, double* x2, double* y2)
{
    if (!x1 || !y1 || !x2 || !y2)
        return -1;
    if (a == 0.0 && b == 0.0)
        return -1;
    // A vertical line x = C/A is solved directly; any other line is rewritten in slope form, y =
    // (-A/B) x + C/B.
    if (b == 0.0) {
        const double x = c / a;
        const double d = std::fabs(x - cx);
        if (d > radius)
            return 0;
        // Touching is tested with exact equality here, not with BC_TOL.
        if (d == radius) {
            *x1 = x;
            *y1 = cy;
            return 1;
        }
        const double h = std::sqrt(radius * radius - d * d);
        *x1 = x;
        *y1 = cy + h;
        *x2 = x;
        *y2 = cy - h;
        return 2;
    }
    return IntersectSlopeLineCircle(-a / b, c / b, cx, cy, radius, x1, y1, x2, y2);
}

int IntersectCircleCircle(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double* x1,
                          double* y1, double* x2, double* y2)
{
    if (!x1 || !y1 || !x2 || !y2)
        return -1;
    if (!(r1 > 0.0) || !(r2 > 0.0))
        return -1;
    // Coincident circles are tested first, so they give 3 instead of falling into the touching
    // cases.
    if (std::fabs(cx1 - cx2) < BC_TOL && std::fabs(cy1 - cy2) < BC_TOL && std::fabs(r1 - r2) < BC_TOL)
        return 3;
    const double dx = cx2 - cx1;
    const double dy = cy2 - cy1;
    const double d = std::hypot(dx, dy);
    if (d == 0.0)
        return 0;  // concentric, different radii: one inside the other
    const double ux = dx / d;
    const double uy = dy / d;
    if (std::fabs(d - (r1 + r2)) < BC_TOL) {
        // f = r1 / (r1 + r2) puts the touching point on the line of centres at distance r1 from
        // centre 1.
        const double f = r1 / (r1 + r2);
        *x1 = cx1 + f * dx;
        *y1 = cy1 + f * dy;
        return 1;
    }
    if (std::fabs(d - std::fabs(r1 - r2)) < BC_TOL) {
        // Touching from inside: the point lies on the line of centres, on the outer circle.
        const double s = r1 > r2 ? r1 : -r1;
        *x1 = cx1 + s * ux;
        *y1 = cy1 + s * uy;
        return 1;
    }
    if (d > r1 + r2 || d < std::fabs(r1 - r2))
        return 0;
    // Two crossings on the common chord: at distance a from centre 1 along the line of centres,
    // half a chord h to either side.
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    // The max keeps a small negative value from rounding out of the square root.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double mx = cx1 + a * ux;
    const double my = cy1 + a * uy;
    // p and q lie h to either side of the chord's midpoint, at right angles to the line of
    // centres.
    double px = mx - h * uy, py = my + h * ux;
    double qx = mx + h * uy, qy = my - h * ux;
    // For centres at the same height (dy within BC_TOL) the chord is vertical, so the upper point
    // goes first. For example, circles of radius 5 about (0, 0) and (8, 0) give a = 4 and h = 3,
    // so (4, 3) comes before (4, -3).
    if (std::fabs(dy) >= BC_TOL) {
        if (qx < px) {
            std::swap(px, qx);
            std::swap(py, qy);
        }
    } else if (qy > py) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    *x1 = px;
    *y1 = py;
    *x2 = qx;
    *y2 = qy;
    return 2;
}

int IntersectLinesPointAngle(double x1, double y1, double angle1, double x2, double y2, double angle2, double& x,
                             double& y)
{
    const double s1 = std::sin(angle1), c1 = std::cos(angle1);
    const double s2 = std::sin(angle2), c2 = std::cos(angle2);
    const double cross = s2 * c1 - c2 * s1;
    if (std::fabs(cross) < BC_TOL)
        return 0;
    // (x1, y1) + t * (s1, c1) = (x2, y2) + u * (s2, c2)
    const double t = ((x2 - x1) * c2 - (y2 - y1) * s2) / (s1 * c2 - c1 * s2);
    x = x1 + t * s1;
    y = y1 + t * c1;
    return 1;
}
