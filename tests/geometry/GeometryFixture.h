#pragma once
// Stairs and path helpers the part geometry tests share: default stairs of both kinds (from
// tests/model/RealStairs.h), and measures on paths and lines worked independently of the code
// under test.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "tests/model/RealStairs.h"

namespace geomtest {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kEps = 1e-6;

// A default stair with winding steps; inner_r > 0 rounds the inner corners; type sets the
// construction after the first computation.
inline std::unique_ptr<ACStair> Stair(int nflights, int dir, double inner_r = 0.0, int type = 0, int walls = 0)
{
    return realstairs::Stair(nflights, dir, type, 0, walls, inner_r, true);
}

// A default stair with rectangular steps and the given number of walking lines.
inline std::unique_ptr<ACRectStair> RectStair(int nflights, int nwlines, int dir, int type = 0, int walls = 0)
{
    return realstairs::RectStair(nflights, nwlines, dir, type, 0, walls);
}

inline double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Signed distance of a point to the right of a line's direction (the line taken unbounded).
inline double SideOf(const BCLine& l, double x, double y)
{
    return (x - l.m_x1) * std::cos(l.m_angle) - (y - l.m_y1) * std::sin(l.m_angle);
}

// Distance of a point's foot along a line's direction from its start.
inline double AlongOf(const BCLine& l, double x, double y)
{
    return (x - l.m_x1) * std::sin(l.m_angle) + (y - l.m_y1) * std::cos(l.m_angle);
}

// An angle brought into (-pi, pi].
inline double Wrap(double a)
{
    while (a > kPi)
        a -= 2.0 * kPi;
    while (a <= -kPi)
        a += 2.0 * kPi;
    return a;
}

// The path's end, walked element by element from its start with each element's own length,
// sweep and radius (independent of the end the path keeps).
inline void WalkEnd(const BCArcLine& p, double& x, double& y)
{
    x = p.m_start_x;
    y = p.m_start_y;
    double a = p.m_start_angle;
    for (int i = 0; i < p.m_cnt; ++i) {
        const BCArcLineElement& e = p.m_elements[i];
        if (e.a == 0.0) {
            x += e.r * std::sin(a);
            y += e.r * std::cos(a);
        } else {
            const double chord = std::fabs(2.0 * e.r * std::sin(e.a / 2.0));
            x += chord * std::sin(a + e.a / 2.0);
            y += chord * std::cos(a + e.a / 2.0);
            a += e.a;
        }
    }
}

// True when no two neighbouring straights of the path could have been joined (a merged path).
inline bool Merged(const BCArcLine& p)
{
    for (int i = 0; i + 1 < p.m_cnt; ++i)
        if (p.m_elements[i].a == 0.0 && p.m_elements[i + 1].a == 0.0)
            return false;
    return true;
}

inline std::string Where(int kind, int nf, int dir, int n = -1)
{
    return "kind " + std::to_string(kind) + " flights " + std::to_string(nf) + " dir " + std::to_string(dir) +
           (n >= 0 ? " step " + std::to_string(n) : "");
}

}  // namespace geomtest
