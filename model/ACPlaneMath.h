#pragma once
// Small plane helpers shared by the stair, its shapes and its walking line.

#include <cmath>
#include <numbers>

#include "foundation/geometry/BCGeom.h"

namespace acplane {

// Brings an angle into (-pi, pi] (an angle that is not finite is returned as it is).
inline double Normalized(double a) { return BCNormalizeAngle(a); }

// Plan direction of a stair's first flight from its flight count, run direction and first turn
// angle (degrees), so that the stair opens towards +y: one flight +-pi/2, two flights
// 90 - first turn (run direction -1: -pi/2), three flights 90 - first turn, negated for -1.
inline double StartDirection(int nflights, int direction, double first_turn_deg)
{
    constexpr double pi = std::numbers::pi;
    const bool pos = direction > 0;
    double a = 0.0;
    switch (nflights) {
    case 1:
        a = pos ? pi / 2.0 : -pi / 2.0;
        break;
    case 2:
        a = pos ? (90.0 - first_turn_deg) * pi / 180.0 : -pi / 2.0;
        break;
    case 3:
        a = (90.0 - first_turn_deg) * pi / 180.0;
        if (!pos)
            a = -a;
        break;
    default:
        break;
    }
    return std::isfinite(a) ? Normalized(a) : 0.0;
}

inline double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace acplane
