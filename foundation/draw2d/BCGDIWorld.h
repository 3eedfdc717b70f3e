#pragma once
// Helpers of the drawing surface's source files: model millimetres to world units (the fixed
// world scale, y turned to point down) and plane angles brought into (-pi, pi].

#include <numbers>

namespace bcgdi {

inline double WX(double x) { return 0.2 * x; }
inline double WY(double y) { return -0.2 * y; }

inline double NormAngle(double a)
{
    constexpr double pi = std::numbers::pi;
    while (a > pi)
        a -= 2 * pi;
    while (a <= -pi)
        a += 2 * pi;
    return a;
}

}  // namespace bcgdi
