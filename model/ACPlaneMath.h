#pragma once
// Small plane helpers shared by the stair, its shapes and its walking line.

#include <cmath>
#include <numbers>

namespace acplane {

// Brings an angle into (-pi, pi] by whole turns, one turn at a time.
inline double Normalized(double a)
{
    constexpr double pi = std::numbers::pi;
    while (a > pi)
        a -= 2.0 * pi;
    while (a <= -pi)
        a += 2.0 * pi;
    return a;
}

inline double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace acplane
