#include "parts/IDMemberGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/BC3DMatrix.h"

namespace {

constexpr double kPi = std::numbers::pi;

void Apply(const BC3DMatrix& m, BC3DPoint* const (&points)[4])
{
    for (BC3DPoint* p : points)
        m.TransformPoint(*p);
}

}  // namespace

std::int32_t GetCrossSectionKind(std::int32_t profile_kind)
{
    static constexpr std::int32_t kKinds[14] = {6, 6, 3, 2, 5, 3, 4, 1, 1, 3, 8, 0, 0, 7};
    if (profile_kind < 1 || profile_kind > 14)
        return 16;
    return kKinds[profile_kind - 1];
}

void TransformLinePairToLocal(BC3DLinePair& axes, int turn_flag)
{
    BC3DPoint& s1 = axes.m_first.m_start;
    BC3DPoint& e1 = axes.m_first.m_end;
    BC3DPoint& s2 = axes.m_second.m_start;
    BC3DPoint& e2 = axes.m_second.m_end;
    BC3DPoint* const all[4] = {&s1, &e1, &s2, &e2};

    // Obtuse end lines point back over the member: take their mirror images.
    if (axes.GetStartAngle() > kPi / 2.0)
        e1 = s1 * 2.0 - e1;
    if (axes.GetEndAngle() > kPi / 2.0)
        e2 = s2 * 2.0 - e2;

    const BC3DPoint start = s1;
    for (BC3DPoint* p : all)
        *p = *p - start;

    // Plan turn: along the member, or for a plumb member along its upper end line.
    BC3DMatrix m;
    if (std::fabs(s2.x) >= 1e-6 || std::fabs(s2.y) >= 1e-6)
        m.SetRotationZToDirection(s2);
    else if (s2.z > 0.0)
        m.SetRotationZToDirection(e2);
    else
        m.SetRotationZToDirection(e1);
    Apply(m, all);

    if (turn_flag) {
        m.SetRotationZ(-axes.m_first.AngleToPoint(s2));
        Apply(m, all);
    }

    // Tilt x onto the member; the start point stays at the origin.
    m.SetRotationYToDirection(s2);
    m.TransformPoint(e1);
    m.TransformPoint(s2);
    m.TransformPoint(e2);

    m.SetRotationX(kPi / 2.0);
    Apply(m, all);
}

double CalcMemberLength(double radius, double sweep, double rise, const BC3DLinePair& axes)
{
    if (radius != 0.0) {
        const double arc = radius * std::fabs(sweep);
        if (std::fabs(rise) < 1e-6)
            return arc;
        return std::sqrt(arc * arc + rise * rise);
    }
    const BC3DPoint& s1 = axes.m_first.m_start;
    const BC3DPoint& e1 = axes.m_first.m_end;
    const BC3DPoint& s2 = axes.m_second.m_start;
    const BC3DPoint& e2 = axes.m_second.m_end;
    const double lo = std::min({s1.x, e1.x, 2.0 * s1.x - e1.x});
    const double hi = std::max({s2.x, e2.x, 2.0 * s2.x - e2.x});
    return std::fabs(hi - lo);
}

double RadiansToDegreesSnapped(double radians)
{
    const double d = radians * 360.0 / (2.0 * kPi);
    for (double right : {0.0, 90.0, 180.0, 270.0, 360.0})
        if (std::fabs(d - right) < 1e-6)
            return right == 360.0 ? 0.0 : right;
    return d;
}

double CalcLineRoll(const BC3DLine& line)
{
    const double dy = line.m_end.y - line.m_start.y;
    const double dz = line.m_end.z - line.m_start.z;
    // The extent across the member (the part of the line square to x).
    const double across = std::hypot(dy, dz);
    if (!(across > 1e-9))
        return 0.0;
    const double c = std::clamp(dy / across, -1.0, 1.0);
    if (std::fabs(c - 1.0) < 1e-6)
        return 0.0;
    if (std::fabs(c + 1.0) < 1e-6)
        return kPi;
    // The angle from +y towards +z, on both sides of the member.
    return dz > 0.0 ? kPi / 2.0 - std::asin(c) : 3.0 * kPi / 2.0 + std::asin(c);
}

double CalcStartLineRoll(const BC3DLinePair& axes) { return CalcLineRoll(axes.m_first); }

double CalcEndLineRoll(const BC3DLinePair& axes) { return CalcLineRoll(axes.m_second); }
