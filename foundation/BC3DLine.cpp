/*
 * Edits and measures a 3D segment held as a start and an end point: setting it, moving, reversing,
 * scaling to a length, the distance and foot of a point, the angle at the start towards a point,
 * and turning one end about the other in the xy plane. GetDirection is the shared step that yields
 * the unit vector, and SetLength and DistanceToPoint build on it.
 */
#include "foundation/BC3DLine.h"

#include <algorithm>
#include <cmath>

void BC3DLine::SetPoints(const BC3DPoint& start, const BC3DPoint& end) noexcept
{
    m_start = start;
    m_end = end;
}

void BC3DLine::SetCoords(double sx, double sy, double sz, double ex, double ey, double ez) noexcept
{
    m_start.Set(sx, sy, sz);
    m_end.Set(ex, ey, ez);
}

void BC3DLine::SetPointDirLength(const BC3DPoint& s, const BC3DPoint& v, double l) noexcept
{
    m_start = s;
    m_end = s + v * l;
}

void BC3DLine::Move(const BC3DPoint& v) noexcept
{
    m_start = m_start + v;
    m_end = m_end + v;
}

void BC3DLine::Reverse() noexcept
{
    const BC3DPoint s = m_start;
    m_start = m_end;
    m_end = s;
}

double BC3DLine::GetLength() const noexcept { return Distance(m_start, m_end); }

// Returns the length with the unit vector; a zero-length line gives the zero vector and returns
// 1.0, not 0.
double BC3DLine::GetDirection(BC3DPoint& v) const noexcept
{
    const double l = GetLength();
    if (l == 0.0) {
        v.Set(0.0, 0.0, 0.0);
        return 1.0;
    }
    v = (m_end - m_start) * (1.0 / l);
    return l;
}

// On a zero-length line the direction is the zero vector, so the end stays on the start whatever l
// is.
void BC3DLine::SetLength(double l) noexcept
{
    BC3DPoint u;
    GetDirection(u);
    m_end = m_start + u * l;
}

double BC3DLine::DistanceToPoint(const BC3DPoint& p, BC3DPoint& foot) const noexcept
{
    BC3DPoint u;
    const double l = GetLength();
    if (l == 0.0) {
        foot = m_start;
        return Distance(p, m_start);
    }
    GetDirection(u);
    const BC3DPoint sp = p - m_start;
    const BC3DPoint c = Cross(sp, u);
    // A point on the line through both ends (cross product under 1e-6 in every axis) is its own
    // foot, at distance 0, even beyond the ends.
    if (std::fabs(c.x) < 1e-6 && std::fabs(c.y) < 1e-6 && std::fabs(c.z) < 1e-6) {
        foot = p;
        return 0.0;
    }
    // t is the signed projection and is not clamped, so the foot may lie on the extension past
    // either end.
    const double t = sp.Dot(u);
    foot = m_start + u * t;
    return Distance(p, foot);
}

// Angle at a between b and c by the law of cosines; a=(0,0,0), b=(1,0,0), c=(0,1,0) gives ab=1,
// ac=1, bc=√2, cosine 0, angle π/2. Returns 0 when ab·ac is under 1e-6.
double BC3DAngleAt(const BC3DPoint& a, const BC3DPoint& b, const BC3DPoint& c) noexcept
{
    const double ab = Distance(a, b);
    const double ac = Distance(a, c);
    const double bc = Distance(b, c);
    if (ab * ac < 1e-6)
        return 0.0;
    // Rounding can push the cosine of a straight or zero angle just past 1.
    const double cosine = std::clamp((ac * ac + ab * ab - bc * bc) / (2.0 * ab * ac), -1.0, 1.0);
    return std::acos(cosine);
}

double BC3DLine::AngleToPoint(const BC3DPoint& p) const noexcept { return BC3DAngleAt(m_start, m_end, p); }

namespace {

// Turns p about centre by a in x and y only, z unchanged; dx=1, dy=0, a=π/2 gives dx'=0, dy'=-1,
// so a positive angle turns clockwise.
void TurnXY(const BC3DPoint& centre, BC3DPoint& p, double a) noexcept
{
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    const double c = std::cos(a);
    const double s = std::sin(a);
    p.x = centre.x + dx * c + dy * s;
    p.y = centre.y - dx * s + dy * c;
}

}  // namespace

void BC3DLine::RotateEndXY(double a) noexcept { TurnXY(m_start, m_end, a); }

void BC3DLine::RotateStartXY(double a) noexcept { TurnXY(m_end, m_start, a); }
