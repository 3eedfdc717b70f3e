#pragma once
// Areas of plan polygons for tests that compare outlines (bands of handrail pieces, cuts).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kctest {

struct P2 {
    double x, y;
};

inline double Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Signed area (positive counter-clockwise).
inline double Area(const std::vector<P2>& p)
{
    double a = 0.0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2.0;
}

// The area two convex polygons share (clipping one by the other's edges).
inline double OverlapArea(std::vector<P2> a, std::vector<P2> b)
{
    if (Area(a) < 0.0)
        std::reverse(a.begin(), a.end());
    if (Area(b) < 0.0)
        std::reverse(b.begin(), b.end());
    std::vector<P2> out = a;
    for (std::size_t i = 0; i < b.size() && !out.empty(); ++i) {
        const P2 c = b[i], d = b[(i + 1) % b.size()];
        std::vector<P2> in;
        in.swap(out);
        for (std::size_t k = 0; k < in.size(); ++k) {
            const P2 p = in[k], q = in[(k + 1) % in.size()];
            const double sp = Cross(c, d, p), sq = Cross(c, d, q);
            if (sp >= 0.0)
                out.push_back(p);
            if ((sp >= 0.0) != (sq >= 0.0)) {
                const double t = sp / (sp - sq);
                out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
            }
        }
    }
    return out.size() < 3 ? 0.0 : std::fabs(Area(out));
}

}  // namespace kctest
