#pragma once
// Compares an arc-line path element by element against the expected chain.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "foundation/geometry/BCArcLine.h"

namespace kctest {

struct ElemSpec {
    double r;
    double a;
};

inline bool Near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// The path starts at (sx, sy) with angle sa and holds exactly the given elements (r and a
// within tol); every element starts where the previous ended (point and angle) and the
// path ends where its last element ends.
inline ::testing::AssertionResult PathMatches(const BCArcLine& p, double sx, double sy, double sa,
                                              std::initializer_list<ElemSpec> elems, double tol = 1e-9)
{
    if (!Near(p.m_start_x, sx, tol) || !Near(p.m_start_y, sy, tol) ||
        !Near(BCArcLine::NormAngle(p.m_start_angle - sa), 0.0, tol))
        return ::testing::AssertionFailure() << "start (" << p.m_start_x << ", " << p.m_start_y << ", "
                                             << p.m_start_angle << ") expected (" << sx << ", " << sy << ", "
                                             << sa << ")";
    if (p.m_cnt != static_cast<int>(elems.size()))
        return ::testing::AssertionFailure() << "count " << p.m_cnt << " expected " << elems.size();
    double x = p.m_start_x, y = p.m_start_y, ang = p.m_start_angle;
    int i = 0;
    for (const ElemSpec& s : elems) {
        const BCArcLineElement& e = p.m_elements[i];
        if (!Near(e.r, s.r, tol) || !Near(e.a, s.a, tol))
            return ::testing::AssertionFailure() << "element " << i << " r=" << e.r << " a=" << e.a
                                                 << " expected r=" << s.r << " a=" << s.a;
        if (!Near(e.sx, x, tol) || !Near(e.sy, y, tol) || !Near(BCArcLine::NormAngle(e.sa - ang), 0.0, tol))
            return ::testing::AssertionFailure() << "element " << i << " does not start at the previous end";
        x = e.ex;
        y = e.ey;
        ang = e.ea;
        ++i;
    }
    if (!Near(p.m_end_x, x, tol) || !Near(p.m_end_y, y, tol) || !Near(BCArcLine::NormAngle(p.m_end_angle - ang), 0.0, tol))
        return ::testing::AssertionFailure() << "path end (" << p.m_end_x << ", " << p.m_end_y << ", "
                                             << p.m_end_angle << ") is not the last element's end";
    return ::testing::AssertionSuccess();
}

// The end point and angle of a path.
inline ::testing::AssertionResult EndsAt(const BCArcLine& p, double ex, double ey, double ea, double tol = 1e-9)
{
    if (Near(p.m_end_x, ex, tol) && Near(p.m_end_y, ey, tol) && Near(BCArcLine::NormAngle(p.m_end_angle - ea), 0.0, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "end (" << p.m_end_x << ", " << p.m_end_y << ", " << p.m_end_angle
                                         << ") expected (" << ex << ", " << ey << ", " << ea << ")";
}

// A path with room for n elements (and m points), started at (x, y, angle).
inline BCArcLine MakePath(double x, double y, double angle, int n = 32, int m = 0)
{
    BCArcLine p;
    p.AllocElements(n);
    if (m > 0)
        p.AllocPoints(m);
    p.SetStart(x, y, angle);
    return p;
}

}  // namespace kctest
