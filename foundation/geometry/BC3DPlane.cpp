/*
 * Operations on a plane held as three points: building one square to a line, taking its unit axes
 * and normal, intersecting it with lines and turning it into a mitre plane. Every derived value
 * comes through GetAxes, so the direction of the normal follows the order p1, p2, p3.
 */
#include "foundation/geometry/BC3DPlane.h"

#include <cmath>

void BC3DPlane::SetPoints(const BC3DPoint& p1, const BC3DPoint& p2, const BC3DPoint& p3) noexcept
{
    m_p1 = p1;
    m_p2 = p2;
    m_p3 = p3;
}

void BC3DPlane::SetPerpendicularToLine(const BC3DLine& line, int vertical) noexcept
{
    BC3DPoint d;
    line.GetDirection(d);
    const bool sx = std::fabs(d.x) < 1e-6;
    const bool sy = std::fabs(d.y) < 1e-6;
    const bool sz = std::fabs(d.z) < 1e-6;
    BC3DPoint va, vb;
    // Each case picks two directions square to d, avoiding near-zero components that would leave a
    // null vector. The two need not be square to each other, and a zero-length line (d = 0) falls
    // to the level x/y pair.
    if (!sx && !sy) {
        va.Set(-d.y, d.x, 0.0);
        vb = sz ? BC3DPoint(0.0, 0.0, 1.0) : BC3DPoint(-d.z, 0.0, d.x);
    } else if (!sx) {
        va.Set(0.0, 1.0, 0.0);
        vb = sz ? BC3DPoint(0.0, 0.0, 1.0) : BC3DPoint(-d.z, 0.0, d.x);
    } else if (sy) {
        va.Set(1.0, 0.0, 0.0);
        vb.Set(0.0, 1.0, 0.0);
    } else {
        va.Set(1.0, 0.0, 0.0);
        vb = sz ? BC3DPoint(0.0, 0.0, 1.0) : BC3DPoint(0.0, -d.z, d.y);
    }
    if (vertical && (!sx || !sy))
        vb.Set(0.0, 0.0, 1.0);
    const BC3DPoint& e = line.m_end;
    m_p1 = e;
    m_p2 = e + va * 1000.0;
    m_p3 = e + vb * 1000.0;
}

void BC3DPlane::GetAxes(BC3DPoint& u, BC3DPoint& w) const noexcept
{
    const BC3DPoint a = m_p2 - m_p1;
    const BC3DPoint b = m_p3 - m_p1;
    const double la = a.Length();
    const double lb = b.Length();
    u = a * (1.0 / (la == 0.0 ? 1.0 : la));
    w = b * (1.0 / (lb == 0.0 ? 1.0 : lb));
}

void BC3DPlane::GetNormal(BC3DPoint& n) const noexcept
{
    BC3DPoint u, w;
    GetAxes(u, w);
    n = Cross(u, w);
}

void BC3DPlane::GetNormalPoint(double d, BC3DPoint& out) const noexcept
{
    BC3DPoint n;
    GetNormal(n);
    out = m_p1 + n * d;
}

int BC3DPlane::IntersectLine(const BC3DLine& line, BC3DPoint& out) const noexcept
{
    BC3DPoint n, d;
    GetNormal(n);
    line.GetDirection(d);
    const double dn = d.Dot(n);
    if (dn == 0.0)
        return 0;
    const double t = (m_p1 - line.m_start).Dot(n) / dn;
    out = line.m_start + d * t;
    return 1;
}

int BC3DPlane::RebuildAxes() noexcept
{
    BC3DPoint np, bis;
    // The normal point is taken from the old axes before p2 and p3 are replaced. If the bisector
    // fails, nothing has changed.
    GetNormalPoint(1000.0, np);
    if (!BC3DPoint::BisectorPoint(m_p3, m_p1, m_p2, bis))
        return 0;
    m_p2 = np;
    m_p3 = bis;
    return 1;
}
