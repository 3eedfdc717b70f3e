/*
 * Measures the angle between each step's front or rear edge and the side outline element it lies
 * on, for the inner or the outer side, and gives the plan extent of two paths. The angle helpers
 * find the element of a point, subtract the element's start angle from the point's value, and
 * reduce the result to an absolute angle. The outer side adds pi.
 */
#include "model/ACShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/geometry/BCGeom.h"

namespace {

// -1.0 marks a non-finite angle, the same value the callers give for a bad index.
double ReducedAbs(double a)
{
    return std::isfinite(a) ? std::fabs(BCNormalizeAngle(a)) : -1.0;
}

// The element holding point i of a path, or null when the point or its element index is
// outside the lists.
const BCArcLineElement* ElementOfPoint(const BCArcLine& path, int i)
{
    if (i < 0 || i >= path.m_point_cnt || !path.m_points)
        return nullptr;
    const int e = path.m_points[i].elem;
    if (e < 0 || e >= path.m_cnt)
        return nullptr;
    return &path.m_elements[e];
}

}  // namespace

ACShapes::ACShapes()
{
    for (int i = 0; i < 3; ++i) {
        m_outer_fl[i].AllocPoints();
        m_inner_fl[i].AllocPoints();
    }
}

double ACShapes::FrontEdgeAngle(const BCArcLine& path, int i, double extra) const
{
    const BCArcLineElement* e = ElementOfPoint(path, i);
    if (!e)
        return -1.0;
    return ReducedAbs(std::numbers::pi - (path.m_points[i].value - e->sa + extra));
}

double ACShapes::RearEdgeAngle(const BCArcLine& steps, const BCArcLine& overlaps, int i, double extra) const
{
    if (i < 0 || i >= overlaps.m_point_cnt)
        return -1.0;
    double diff;
    // Both sides use the outer outline's point count to decide whether this is the last rear edge.
    if (i + 1 == m_outer_steps.m_point_cnt) {
        // The last step ends at the top edge.
        if (steps.m_cnt < 1)
            return -1.0;
        diff = m_end_edge.m_angle - steps.m_elements[steps.m_cnt - 1].sa;
    } else {
        const BCArcLineElement* e = ElementOfPoint(overlaps, i + 1);
        if (!e)
            return -1.0;
        diff = overlaps.m_points[i + 1].value - e->sa;
    }
    return ReducedAbs(diff + extra);
}

double ACShapes::GetFrontEdgeAngle1(int i) const
{
    return FrontEdgeAngle(m_inner_steps, i, 0.0);
}

double ACShapes::GetFrontEdgeAngle2(int i) const
{
    return FrontEdgeAngle(m_outer_steps, i, std::numbers::pi);
}

double ACShapes::GetRearEdgeAngle1(int i) const
{
    return RearEdgeAngle(m_inner_steps, m_inner_overlaps, i, 0.0);
}

double ACShapes::GetRearEdgeAngle2(int i) const
{
    return RearEdgeAngle(m_outer_steps, m_outer_overlaps, i, std::numbers::pi);
}

void ACShapes::GetPathsBoundingBox(const BCArcLine& a, const BCArcLine& b, double& xmin, double& ymin, double& xmax,
                                   double& ymax)
{
    xmin = ymin = 1e8;
    xmax = ymax = -1e8;
    auto widen = [&](double x, double y) {
        xmin = std::min(xmin, x);
        ymin = std::min(ymin, y);
        xmax = std::max(xmax, x);
        ymax = std::max(ymax, y);
    };
    for (const BCArcLine* p : {&a, &b}) {
        if (p->m_cnt <= 0)
            continue;
        for (int k = 0; k < p->m_cnt; ++k)
            widen(p->m_elements[k].sx, p->m_elements[k].sy);
        // Element starts alone miss the end of the path, so the last element's end is added.
        widen(p->m_elements[p->m_cnt - 1].ex, p->m_elements[p->m_cnt - 1].ey);
    }
}
