/*
 * A plan arc given by its start, start direction, radius and signed sweep, with the end, centre
 * and length derived from them, plus an owned list of BCArcPoint samples with heights.
 * SetFromStartAngleRadiusSweep sets all geometry at once, and the offsets rebuild through it.
 * Points are placed by distance along the arc, by coordinates, or by wrapping a BCLine's stations,
 * and UnrollToLine turns them back into stations. Directions and polar angles are bearings: x uses
 * the sine and y the cosine.
 */
#include "foundation/geometry/BCArc.h"

#include "foundation/geometry/BCRecordList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/geometry/BCLine.h"

// ---------------------------------------------------------------------------------------------
// Construction and copying

BCArc::BCArc() noexcept = default;

BCArc::BCArc(const BCArc& other) : BCObject(other) { *this = other; }

BCArc::BCArc(BCArc&& other) noexcept : BCObject(other) { *this = std::move(other); }

BCArc& BCArc::operator=(const BCArc& other)
{
    if (this == &other)
        return *this;
    BCCopyRecordList(m_points, m_npoints, m_npoints_cap, other.m_points, other.m_npoints, other.m_npoints_cap);
    CopyGeometry(other);
    return *this;
}

BCArc& BCArc::operator=(BCArc&& other) noexcept
{
    if (this == &other)
        return *this;
    BCMoveRecordList(m_points, m_npoints, m_npoints_cap, other.m_points, other.m_npoints, other.m_npoints_cap);
    CopyGeometry(other);
    return *this;
}

BCArc::~BCArc()
{
    FreePoints();
    m_arc_marker = 0;
}

void BCArc::FreePoints() noexcept
{
    BCFreeRecordList(m_points, m_npoints, m_npoints_cap);
}

void BCArc::CopyGeometry(const BCArc& s)
{
    m_x1 = s.m_x1;
    m_y1 = s.m_y1;
    m_angle1 = s.m_angle1;
    m_x2 = s.m_x2;
    m_y2 = s.m_y2;
    m_angle2 = s.m_angle2;
    m_sweep = s.m_sweep;
    m_radius = s.m_radius;
    m_length = s.m_length;
    m_cx = s.m_cx;
    m_cy = s.m_cy;
    m_sin = s.m_sin;
    m_cos = s.m_cos;
    m_user_d1 = s.m_user_d1;
    m_user_d2 = s.m_user_d2;
    m_user_i1 = s.m_user_i1;
}

// Resets the geometry to a default arc's values and sets the marker, which the destructor clears.
void BCArc::Init()
{
    FreePoints();
    CopyGeometry(BCArc());
    m_arc_marker = BC_OBJECT_MARKER;
}

// ---------------------------------------------------------------------------------------------
// Building

int BCArc::SetFromStartAngleRadiusSweep(double x, double y, double start_angle, double radius, double sweep)
{
    // Refused input leaves the arc unchanged, and the sign of radius is ignored. A positive sweep
    // puts the centre to the right of the start direction (sin a, cos a). Example: start (0,0),
    // angle 0, r = 10 and sweep pi/2 give a chord of 14.14 along pi/4, so the end is (10,10), the
    // centre (10,0) and the end angle pi/2.
    if (sweep == 0.0 || radius == 0.0)
        return 0;
    const double r = std::fabs(radius);
    m_x1 = x;
    m_y1 = y;
    m_angle1 = start_angle;
    m_sweep = sweep;
    m_radius = r;
    m_length = std::fabs(sweep * r);
    m_sin = std::sin(start_angle);
    m_cos = std::cos(start_angle);
    // The chord runs in the direction halfway between the start and end directions.
    const double chord = std::fabs(2.0 * r * std::sin(sweep / 2.0));
    const double mid = start_angle + sweep / 2.0;
    m_x2 = x + chord * std::sin(mid);
    m_y2 = y + chord * std::cos(mid);
    m_angle2 = start_angle + sweep;
    if (sweep > 0.0) {
        m_cx = x + r * m_cos;
        m_cy = y - r * m_sin;
    } else {
        m_cx = x - r * m_cos;
        m_cy = y + r * m_sin;
    }
    m_user_d1 = 0.0;
    m_user_d2 = 0.0;
    m_user_i1 = 0;
    return 1;
}

// Scaling the start about the centre by f = (r + distance) / r and rebuilding keeps the centre in
// place. Example: r = 10 and distance 2 give f = 1.2. A new radius that is not positive is
// refused.
int BCArc::OffsetGeometry(double distance)
{
    if (distance == 0.0)
        return 1;
    const double r = m_radius;
    const double nr = r + distance;
    if (!(nr > 0.0) || !(r > 0.0))
        return 0;
    const double f = nr / r;
    return SetFromStartAngleRadiusSweep(m_cx + f * (m_x1 - m_cx), m_cy + f * (m_y1 - m_cy), m_angle1, nr, m_sweep);
}

int BCArc::Offset(double distance)
{
    if (distance == 0.0)
        return 1;
    if (!(m_radius + distance > 0.0) || !(m_radius > 0.0))
        return 0;
    // A point at the centre has no radial direction: refuse before anything moves.
    for (int i = 0; i < m_npoints; ++i)
        if (std::hypot(m_points[i].x - m_cx, m_points[i].y - m_cy) == 0.0)
            return 0;
    // Points are scaled about the centre as it stood before the rebuild, and each moves radially
    // by distance from its own radius.
    const double cx = m_cx, cy = m_cy;
    if (!OffsetGeometry(distance))
        return 0;
    for (int i = 0; i < m_npoints; ++i) {
        BCArcPoint& p = m_points[i];
        const double d = std::hypot(p.x - cx, p.y - cy);
        const double f = (d + distance) / d;
        p.x = cx + f * (p.x - cx);
        p.y = cy + f * (p.y - cy);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Points

void BCArc::AllocPoints(int n)
{
    // A matching capacity keeps the buffer and its points. Otherwise the old buffer is freed and a
    // zeroed buffer of n records is allocated, or none for n < 1.
    if (m_points && m_npoints_cap == n)
        return;
    FreePoints();
    if (n < 1)
        return;
    m_points = new BCArcPoint[n]();
    m_npoints_cap = n;
}

BCArcPoint* BCArc::NextSlot()
{
    if (!m_points || m_npoints < 0 || m_npoints >= m_npoints_cap)
        return nullptr;
    return &m_points[m_npoints];
}

double BCArc::PolarAngleOf(double x, double y) const { return std::atan2(x - m_cx, y - m_cy); }

BCArcPoint* BCArc::AddPoint(double x, double y, double z, double angle)
{
    BCArcPoint* p = NextSlot();
    if (!p)
        return nullptr;
    ++m_npoints;
    *p = BCArcPoint{};
    p->x = x;
    p->y = y;
    p->z = z;
    p->angle = angle;
    p->flag = 1;
    return p;
}

BCArcPoint* BCArc::AddPointXYZ(double x, double y, double z) { return AddPoint(x, y, z, PolarAngleOf(x, y)); }

BCArcPoint* BCArc::AddPointAtDistance(double distance, double z)
{
    if (!NextSlot() || !(m_radius > 0.0))
        return nullptr;
    // The new angle continues from the last point's travelled angle (or 0) by |distance| / r in
    // the sweep's direction. h turns this into a bearing from the centre; for a positive sweep the
    // start's bearing is angle1 - pi/2. Example: r = 10 and distance 5 from the start give g =
    // 0.5.
    const double phi = m_npoints > 0 ? m_points[m_npoints - 1].angle : 0.0;
    const double delta = std::fabs(distance) / m_radius;
    double g, h;
    if (m_sweep < 0.0) {
        g = phi - delta;
        h = m_angle1 + g + BC_PI / 2.0;
    } else {
        g = phi + delta;
        h = m_angle1 + g - BC_PI / 2.0;
    }
    if (std::fabs(g) > std::fabs(m_sweep) + BC_TOL)
        return nullptr;
    h = BCNormalizeAngle(h);
    return AddPoint(m_cx + m_radius * std::sin(h), m_cy + m_radius * std::cos(h), z, g);
}

int BCArc::DivideIntoPoints(int n)
{
    // n parts need n + 1 points, so the clamp keeps them within capacity. Example: capacity 10 and
    // n 20 give 8 parts and 9 points. The result is 0 on success, including when n ends up 0 and
    // no points are made, and -1 when filling fails.
    n = std::min(n, m_npoints_cap - 2);
    m_npoints = 0;
    if (n == 0)
        return 0;
    if (m_npoints_cap < 1 || n < 0)
        return -1;
    if (!AddPointAtDistance(0.0, 0.0))
        return -1;
    const double step = m_length / n;
    for (int i = 0; i < n; ++i)
        if (!AddPointAtDistance(step, 0.0))
            return -1;
    return 0;
}

int BCArc::DivideIntoPointsWithAngles(int n)
{
    const int result = DivideIntoPoints(n);
    if (result != 0 || m_npoints < 2)
        return result;
    // The value is the unsigned share of the sweep. Example: a sweep of -pi/2 over 5 points gives
    // 0, pi/8, ..., pi/2.
    const int parts = m_npoints - 1;
    for (int i = 0; i < m_npoints; ++i)
        m_points[i].angle_from_start = std::fabs(m_sweep / parts * i);
    return parts;
}

BCArcPoint BCArc::InterpolatePoint(double angle, int n) const
{
    BCArcPoint r;
    if (n < 0 || n >= m_npoints - 1)
        return r;
    const BCArcPoint& a = m_points[n];
    const BCArcPoint& b = m_points[n + 1];
    const double span = b.angle - a.angle;
    if (std::fabs(span) < BC_TOL)
        return r;
    // The offset is added to point n's stored angle and read as a bearing from the centre, and z
    // is interpolated linearly across the span. An index out of range or a span below BC_TOL gives
    // a default record.
    const double h = a.angle + angle;
    r.x = m_cx + m_radius * std::sin(h);
    r.y = m_cy + m_radius * std::cos(h);
    r.z = a.z + (b.z - a.z) * angle / span;
    r.angle = h;
    r.flag = 1;
    return r;
}

void BCArc::UnrollToLine(BCLine& line) const
{
    line.SetFromPointAngleLength(m_x1, m_y1, BCNormalizeAngle(m_angle1), m_length);
    line.AllocPoints();
    line.m_npoints = 0;
    // The angle travelled is signed with the sweep; along the developed line it counts forward.
    const double sign = m_sweep < 0.0 ? -1.0 : 1.0;
    // Stops at the first station the line refuses. Example: r = 10, a negative sweep and an angle
    // of -0.5 give station 5.
    for (int i = 0; i < m_npoints; ++i)
        if (!line.AddPointAtStation(m_radius * m_points[i].angle * sign, m_points[i].z, 1, 0))
            break;
}

int BCArc::WrapPointsFromLine(const BCLine& line)
{
    // Only a line of the arc's length (within BC_TOL) can be wrapped. Stations become bearings
    // counted from the start's bearing, and a full list returns -1 with the points added so far
    // kept.
    if (m_radius < BC_TOL || std::fabs(line.m_length - m_length) > BC_TOL)
        return -1;
    m_npoints = 0;
    const double p0 = PolarAngleOf(m_x1, m_y1);
    const double sign = m_sweep < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < line.m_npoints; ++i) {
        const BCLinePoint& lp = line.m_points[i];
        const double p = p0 + lp.station * sign / m_radius;
        if (!AddPoint(m_cx + m_radius * std::sin(p), m_cy + m_radius * std::cos(p), lp.z, p))
            return -1;
    }
    return 0;
}
