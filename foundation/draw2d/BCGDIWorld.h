#pragma once
// Helpers of the drawing surface's source files: model millimetres to world units (the fixed
// world scale, y turned to point down) and plane angles brought into (-pi, pi].

#include <cmath>
#include <numbers>

namespace bcgdi {

inline double WX(double x) { return 0.2 * x; }
inline double WY(double y) { return -0.2 * y; }

inline double NormAngle(double a)
{
    constexpr double pi = std::numbers::pi;
    if (!std::isfinite(a))
        return a;
    if (std::fabs(a) > 64.0 * pi)  // far out: the steps below would take long or not move a
        a = std::remainder(a, 2.0 * pi);
    while (a > pi)
        a -= 2 * pi;
    while (a <= -pi)
        a += 2 * pi;
    return a;
}

}  // namespace bcgdi
