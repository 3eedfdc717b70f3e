/*
 * Segment operations, plan rotations and the sampling of a plan arc bent between a segment's ends.
 * SetLength, DistanceToPoint and the arc code all build on the unit vector from GetDirection. Both
 * arc methods get the centre and sweep from one chord helper, and each writes 16 points into the
 * caller's array.
 */
#include "foundation/geometry/BC3DLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"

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

// Only the unit vector is used. Example: start (0,0,0), end (3,4,0), l = 10 gives u = (0.6,0.8,0)
// and a new end of (6,8,0).
void BC3DLine::SetLength(double l) noexcept
{
    BC3DPoint u;
    GetDirection(u);
    m_end = m_start + u * l;
}

// Because u is a unit vector, |sp x u| is already the distance. When each of its components is
// below 1e-6, p counts as on the line and is its own foot; otherwise the foot is p projected onto
// u. Example: line (0,0,0)-(10,0,0) and p (3,4,0) give t = 3, foot (3,0,0) and distance 4.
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
    if (std::fabs(c.x) < 1e-6 && std::fabs(c.y) < 1e-6 && std::fabs(c.z) < 1e-6) {
        foot = p;
        return 0.0;
    }
    const double t = sp.Dot(u);
    foot = m_start + u * t;
    return Distance(p, foot);
}

// Uses the law of cosines. Example: a at the origin, b (1,0,0) and c (0,1,0) give a cosine of (1 +
// 1 - 2) / 2 = 0, so the angle is pi/2.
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

// With a = pi/2, an offset (1,0) from the centre becomes (0,-1), which is clockwise seen from
// above.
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

namespace {

// Sweep and centre of the plan arc of radius r through the line's ends (a positive radius puts
// the centre to the right of the chord). False when the chord is not shorter than 2r.
bool ArcCentre(const BC3DPoint& s, const BC3DPoint& e, double radius, double& phi, double& cx, double& cy)
{
    const double r = std::fabs(radius);
    const double c = std::hypot(e.x - s.x, e.y - s.y);
    if (c >= 2.0 * r - 1e-6)
        return false;
    // This is the sweep of the shorter arc, below pi. Example: chord 6 and r = 5 give phi = 2
    // asin(0.6), about 1.287. Coinciding plan ends give phi = 0 and are refused next.
    phi = 2.0 * std::fabs(std::asin((c / 2.0) / r));
    if (phi * r == 0.0)
        return false;
    const double mx = (s.x + e.x) / 2.0, my = (s.y + e.y) / 2.0;
    // The centre lies on the chord's perpendicular bisector. A line from the midpoint to the end
    // is turned a quarter turn to the radius's side and cut to sqrt(r^2 - (c/2)^2), which is 4 in
    // the example, so its far end is the centre.
    BCLine to_centre;
    to_centre.SetFromPoints(mx, my, e.x, e.y);
    to_centre.RotateAbout(mx, my, radius > 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0);
    to_centre.SetLength(std::sqrt(r * r - (c / 2.0) * (c / 2.0)));
    cx = to_centre.m_x2;
    cy = to_centre.m_y2;
    return true;
}

// (x, y) turned by a (clockwise for a positive angle).
void Turn(double& x, double& y, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    const double nx = x * c + y * s;
    const double ny = y * c - x * s;
    x = nx;
    y = ny;
}

}  // namespace

int BC3DLine::CalcArcPoints(double radius, double slope0, double slope1, BC3DPoint* out) const
{
    // Only ends that are level within 1e-6 get the tangent polyline below.
    if (std::fabs(m_end.z - m_start.z) > 1e-6)
        return CalcRisingArcPoints(radius, slope0, slope1, out);
    const double r = std::fabs(radius);
    double phi = 0.0, cx = 0.0, cy = 0.0;
    if (!out || r < 1e-6 || !ArcCentre(m_start, m_end, radius, phi, cx, cy))
        return -1;
    if ((m_end.z - m_start.z) / (phi * r) > 0.1)
        return CalcRisingArcPoints(radius, slope0, slope1, out);
    // Each point sits at the mid-angle (k + 0.5)t on radius r / cos(t/2), where the tangents at
    // angles kt and (k+1)t meet. Example: phi 1.287 gives t of about 0.080 and a radius factor of
    // about 1.0008.
    const double t = radius < 0.0 ? -phi / 16.0 : phi / 16.0;
    const double scale = 1.0 / std::cos(t / 2.0);
    for (int k = 0; k < 16; ++k) {
        double vx = m_start.x - cx, vy = m_start.y - cy;
        Turn(vx, vy, (k + 0.5) * t);
        out[k].Set(cx + vx * scale, cy + vy * scale, m_start.z + (k + 0.5) * (m_end.z - m_start.z) / 16.0);
    }
    return 16;
}

int BC3DLine::CalcRisingArcPoints(double radius, double slope0, double slope1, BC3DPoint* out) const
{
    const double r = std::fabs(radius);
    double phi = 0.0, cx = 0.0, cy = 0.0;
    // A chord of 2r or more has no arc of this radius (asin would leave its domain).
    if (!out || r < 1e-6 || !ArcCentre(m_start, m_end, radius, phi, cx, cy))
        return -1;
    // The sweep is cut into 17 equal parts. The 16 inner division points lie on radius r itself,
    // and the ends are left out.
    const double t = radius < 0.0 ? -phi / 17.0 : phi / 17.0;
    const double length = phi * r;
    // Heights come from the cubic at each point's distance along the arc, k * length / 17. For r =
    // 5 and phi 1.287 that is about 0.378 per part.
    BCCubicSpline h;
    h.SetHermite(m_start.z, slope0, m_end.z, slope1, length);
    for (int k = 1; k <= 16; ++k) {
        double vx = m_start.x - cx, vy = m_start.y - cy;
        Turn(vx, vy, k * t);
        out[k - 1].Set(cx + vx, cy + vy, h.GetValue(k * length / 17.0));
    }
    return 16;
}
