/*
 * Implements a straight segment kept as start point, angle, length, cached sine and cosine and a
 * derived end, together with a fixed-capacity list of points that each carry a station along it
 * and a height. Most setters change the start, angle or length and then call UpdateEnd, so the end
 * follows start + length * (sin, cos); SetFromPoints keeps a given end as passed. Points are
 * placed through NextSlot or NextCheckedSlot, which hand out the slot after the last counted
 * point. The height-profile functions treat station and height as a second plane, which BCLine
 * itself also handles. Two free functions work out offset corner distances and a dimensioning
 * angle.
 */
#include "foundation/geometry/BCLine.h"

#include "foundation/geometry/BCRecordList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace {

double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Normalises into [-pi, pi]: exactly -pi or pi stays as it is.
double NormalizeClosed(double a)
{
    if (!std::isfinite(a))
        return a;
    // remainder brings large values near the range first so the loops stay short. Unlike
    // BCNormalizeAngle, this leaves exactly -pi as -pi.
    if (std::fabs(a) > 64.0 * BC_PI)
        a = std::remainder(a, 2.0 * BC_PI);
    while (a > BC_PI)
        a -= 2.0 * BC_PI;
    while (a < -BC_PI)
        a += 2.0 * BC_PI;
    return a;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and copying

BCLine::BCLine() noexcept = default;

// Starts from the base-class copy, then takes the point list and the geometry through copy
// assignment.
BCLine::BCLine(const BCLine& other) : BCObject(other) { *this = other; }

BCLine::BCLine(BCLine&& other) noexcept : BCObject(other) { *this = std::move(other); }

BCLine& BCLine::operator=(const BCLine& other)
{
    if (this == &other)
        return *this;
    // The point list is copied first through BCCopyRecordList; CopyGeometry then takes the segment
    // and user data, which carry no list.
    BCCopyRecordList(m_points, m_npoints, m_npoints_cap, other.m_points, other.m_npoints, other.m_npoints_cap);
    CopyGeometry(other);
    return *this;
}

BCLine& BCLine::operator=(BCLine&& other) noexcept
{
    if (this == &other)
        return *this;
    // Moving hands the list over through BCMoveRecordList, while the geometry is still copied
    // field by field.
    BCMoveRecordList(m_points, m_npoints, m_npoints_cap, other.m_points, other.m_npoints, other.m_npoints_cap);
    CopyGeometry(other);
    return *this;
}

BCLine::~BCLine()
{
    FreePoints();
    m_line_marker = 0;
}

void BCLine::FreePoints() noexcept
{
    BCFreeRecordList(m_points, m_npoints, m_npoints_cap);
}

// ---------------------------------------------------------------------------------------------
// Setters

void BCLine::UpdateEnd()
{
    // The end is derived from the start, the length and the cached sine and cosine, so those must
    // be set before this is called.
    m_x2 = m_x1 + m_length * m_sin;
    m_y2 = m_y1 + m_length * m_cos;
}

void BCLine::SetAngleValue(double angle)
{
    // Stores the angle as given and refreshes the cached sine and cosine, which the other methods
    // use in place of the angle.
    m_angle = angle;
    m_sin = std::sin(angle);
    m_cos = std::cos(angle);
}

void BCLine::SetStartPoint(double x, double y)
{
    m_x1 = x;
    m_y1 = y;
    UpdateEnd();
}

void BCLine::SetStartAndAngle(double x, double y, double angle)
{
    m_x1 = x;
    m_y1 = y;
    SetAngleValue(BCNormalizeAngle(angle));
    UpdateEnd();
}

void BCLine::SetFromPointAngleLength(double x, double y, double angle, double length)
{
    m_x1 = x;
    m_y1 = y;
    // Unlike SetStartAndAngle, this normalises with NormalizeClosed, so an angle of exactly -pi
    // stays -pi; a negative length becomes 0.
    SetAngleValue(NormalizeClosed(angle));
    m_length = length < 0.0 ? 0.0 : length;
    UpdateEnd();
}

void BCLine::SetFromPoints(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_length = Dist(x1, y1, x2, y2);
    // The end comes from the given points only when they differ; otherwise the length is 0.
    if (m_length > 0.0) {
        SetAngleValue(BCNormalizeAngle(std::atan2(x2 - x1, y2 - y1)));
        m_x2 = x2;  // the given end, free of the rounding of the angle
        m_y2 = y2;
    } else {
        // A zero-length segment keeps its previous angle: the sine and cosine are recomputed from
        // it, and the end collapses onto the start.
        SetAngleValue(m_angle);
        UpdateEnd();
    }
}

void BCLine::SetLength(double length)
{
    // A negative length keeps the direction but moves the start back by |length|, so the old start
    // becomes the end. For example, start (0, 0) at angle 0 with length -3 gives start (0, -3),
    // length 3 and end (0, 0).
    if (length >= 0.0) {
        m_length = length;
    } else {
        m_length = -length;
        m_x1 -= m_length * m_sin;
        m_y1 -= m_length * m_cos;
    }
    UpdateEnd();
}

void BCLine::SetLengthKeepEnd(double length)
{
    // The end stays fixed: the start moves back along the direction by |length|, and UpdateEnd
    // then recomputes the end from it.
    m_length = std::fabs(length);
    m_x1 = m_x2 - m_length * m_sin;
    m_y1 = m_y2 - m_length * m_cos;
    UpdateEnd();
}

void BCLine::SetExtentAroundPoint(double back, double x, double y, double forward)
{
    m_x1 = x - back * m_sin;
    m_y1 = y - back * m_cos;
    // The start lies back behind (x, y), and the length counts back only when it is positive. For
    // example, back 2 and forward 5 give a start 2 behind the point and a length of 7.
    m_length = back > 0.0 ? std::fabs(forward) + back : std::fabs(forward);
    UpdateEnd();
}

void BCLine::SetExtentAroundStart(double back, double forward) { SetExtentAroundPoint(back, m_x1, m_y1, forward); }

void BCLine::SetThroughPointAngle(double back, double x, double y, double angle, double forward)
{
    // The angle is stored without normalising; the start lies |back| behind (x, y), and the length
    // is |back| + |forward|.
    SetAngleValue(angle);
    m_x1 = x - std::fabs(back) * m_sin;
    m_y1 = y - std::fabs(back) * m_cos;
    m_length = std::fabs(back) + std::fabs(forward);
    UpdateEnd();
}

// Copies the geometry and the user data only; this line's own point list is left as it is.
void BCLine::CopyGeometry(const BCLine& s)
{
    m_x1 = s.m_x1;
    m_y1 = s.m_y1;
    m_angle = s.m_angle;
    m_length = s.m_length;
    m_x2 = s.m_x2;
    m_y2 = s.m_y2;
    m_sin = s.m_sin;
    m_cos = s.m_cos;
    m_user_d1 = s.m_user_d1;
    m_user_d2 = s.m_user_d2;
    m_user_i1 = s.m_user_i1;
    m_user_i2 = s.m_user_i2;
}

// ---------------------------------------------------------------------------------------------
// Moves and transforms

void BCLine::Reverse()
{
    // The ends swap and the direction turns by pi; the sine and cosine are negated instead of
    // recomputed. The points and their stations are left as they are.
    std::swap(m_x1, m_x2);
    std::swap(m_y1, m_y2);
    m_angle = BCNormalizeAngle(m_angle + BC_PI);
    m_sin = -m_sin;
    m_cos = -m_cos;
}

void BCLine::MoveParallel(double distance)
{
    if (distance == 0.0)
        return;
    // A positive distance moves to the right, along (cos, -sin); only the two ends move, not the
    // points.
    const double dx = distance * m_cos;
    const double dy = -distance * m_sin;
    m_x1 += dx;
    m_y1 += dy;
    m_x2 += dx;
    m_y2 += dy;
}

void BCLine::CalcParallel(double distance, BCLine& target) const
{
    // Only the geometry and user data reach the target, not the points. The qualified call uses
    // BCLine's own MoveParallel even where a derived class overrides it.
    target.CopyGeometry(*this);
    target.BCLine::MoveParallel(distance);
}

void BCLine::CopyParallel(double distance, BCLine& target) const
{
    // A distance of 0 leaves the target untouched; otherwise the full copy, points included, is
    // moved.
    if (distance == 0.0)
        return;
    target.BCLine::operator=(*this);
    target.BCLine::MoveParallel(distance);
}

void BCLine::Rotate(double angle)
{
    // Turns about the start: the end follows the new direction at the same length.
    SetAngleValue(BCNormalizeAngle(m_angle + angle));
    UpdateEnd();
}

void BCLine::RotateAbout(double cx, double cy, double angle)
{
    // A positive angle turns clockwise, as the plane angles do: the point (0, 1) turned about the
    // origin by pi/2 goes to (1, 0).
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    auto turn = [&](double& x, double& y) {
        const double dx = x - cx;
        const double dy = y - cy;
        x = cx + (c * dx + s * dy);
        y = cy + (c * dy - s * dx);
    };
    double x1 = m_x1, y1 = m_y1, x2 = m_x2, y2 = m_y2;
    turn(x1, y1);
    turn(x2, y2);
    // The angle and length are rebuilt from the turned ends. The stations need no update, since a
    // rotation keeps distances.
    SetFromPoints(x1, y1, x2, y2);
    for (int i = 0; i < m_npoints; ++i)
        turn(m_points[i].x, m_points[i].y);
}

void BCLine::Move(double dx, double dy)
{
    m_x1 += dx;
    m_y1 += dy;
    m_x2 += dx;
    m_y2 += dy;
    for (int i = 0; i < m_npoints; ++i) {
        m_points[i].x += dx;
        m_points[i].y += dy;
    }
}

void BCLine::MirrorX()
{
    // Negating x mirrors in the y axis; SetFromPoints then gives the mirrored angle, so a becomes
    // -a.
    SetFromPoints(-m_x1, m_y1, -m_x2, m_y2);
    for (int i = 0; i < m_npoints; ++i)
        m_points[i].x = -m_points[i].x;
}

int BCLine::ScaleLength(double length)
{
    const double new_length = std::fabs(length);
    // Returns 1 without change when the length already matches within BC_TOL.
    if (std::fabs(new_length - m_length) < BC_TOL)
        return 1;
    if (m_length < BC_TOL)
        return 0;  // a line without length has no scale: nothing changes
    // Every station is scaled by the same factor, and each point is placed on the line again at
    // its new station, so a point off the line lands on it. For example, scaling a length of 10 to
    // 20 moves a point at station 4 to station 8.
    const double f = new_length / m_length;
    SetLength(new_length);
    for (int i = 0; i < m_npoints; ++i) {
        BCLinePoint& p = m_points[i];
        p.station *= f;
        p.x = XAtStation(p.station);
        p.y = YAtStation(p.station);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Queries and intersections

bool BCLine::InBox(double x, double y, double widen) const
{
    return x >= std::min(m_x1, m_x2) - widen && x <= std::max(m_x1, m_x2) + widen &&
           y >= std::min(m_y1, m_y2) - widen && y <= std::max(m_y1, m_y2) + widen;
}

void BCLine::GetBoundingBox(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    // The box is widened by BC_TOL on every side, so a segment along an axis still has a box of
    // non-zero size.
    xmin = std::min(m_x1, m_x2) - BC_TOL;
    ymin = std::min(m_y1, m_y2) - BC_TOL;
    xmax = std::max(m_x1, m_x2) + BC_TOL;
    ymax = std::max(m_y1, m_y2) + BC_TOL;
}

int BCLine::ContainsPoint(double x, double y) const { return ContainsPointTol(x, y, BC_TOL); }

int BCLine::ContainsPointTol(double x, double y, double tolerance) const
{
    // The box test, widened by the tolerance and BC_TOL, rejects far points before any distance is
    // computed.
    if (!InBox(x, y, tolerance + BC_TOL))
        return 0;
    // The point's straight distance from the start is carried along the direction. The point
    // counts as on the line when the place reached lies within the tolerance of it.
    const double d = Dist(m_x1, m_y1, x, y);
    return Dist(XAtStation(d), YAtStation(d), x, y) <= tolerance ? 1 : 0;
}

int BCLine::Intersect(const BCLine& other, int bounded, double& x, double& y) const
{
    // A zero-length line or lines within BC_TOL of parallel give 0 without writing x and y.
    if (m_length == 0.0)
        return 0;
    const double cross = m_sin * other.m_cos - m_cos * other.m_sin;
    if (std::fabs(cross) < BC_TOL)
        return 0;
    // start + t * d = other.start + u * d2
    const double t = ((other.m_x1 - m_x1) * other.m_cos - (other.m_y1 - m_y1) * other.m_sin) / cross;
    x = XAtStation(t);
    y = YAtStation(t);
    // bounded checks only this line's range, with BC_TOL; x and y are written even when the
    // bounded test then gives 0.
    if (bounded && (t < -BC_TOL || t > m_length + BC_TOL))
        return 0;
    return 1;
}

int BCLine::IntersectRay(double x0, double y0, double angle, double& x, double& y) const
{
    if (m_length == 0.0)
        return 0;
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const double cross = m_sin * c - m_cos * s;
    if (std::fabs(cross) < BC_TOL)
        return 0;
    const double t = ((x0 - m_x1) * c - (y0 - m_y1) * s) / cross;
    x = XAtStation(t);
    y = YAtStation(t);
    // Only the position t along this segment is checked, exactly within [0, length]; x and y are
    // written before that check.
    return t >= 0.0 && t <= m_length ? 1 : 0;
}

namespace {

// Intersection of two lines given by two points each, in slope form: y = m*x + b, or x = b for
// a line whose x values count as equal (exactly, or within the tolerance when tolerant is set).
// Returns false for equal slopes.
bool SlopeIntersect(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2,
                    bool tolerant, double& x, double& y)
{
    // av and bv mark lines that count as vertical. A vertical line takes its x from its first
    // point, and the other line's slope gives y.
    const bool av = tolerant ? std::fabs(ax2 - ax1) < BC_TOL : ax2 == ax1;
    const bool bv = tolerant ? std::fabs(bx2 - bx1) < BC_TOL : bx2 == bx1;
    if (av && bv)
        return false;
    if (av) {
        const double m = (by2 - by1) / (bx2 - bx1);
        x = ax1;
        y = m * (x - bx1) + by1;
        return true;
    }
    const double ma = (ay2 - ay1) / (ax2 - ax1);
    const double ba = ay1 - ma * ax1;
    if (bv) {
        x = bx1;
        y = ma * x + ba;
        return true;
    }
    const double mb = (by2 - by1) / (bx2 - bx1);
    const double bb = by1 - mb * bx1;
    // Equal slopes give false, whether the lines are parallel or the same.
    if (ma == mb)
        return false;
    x = (bb - ba) / (ma - mb);
    y = ma * x + ba;
    return true;
}

}  // namespace

int BCLine::IntersectLineThroughPoints(double x1, double y1, double x2, double y2, double& x, double& y) const
{
    if (m_length == 0.0)
        return 0;
    // The vertical test is exact here. A crossing counts when it falls within this segment's box
    // widened by BC_TOL, and x, y are written either way.
    if (!SlopeIntersect(m_x1, m_y1, m_x2, m_y2, x1, y1, x2, y2, false, x, y))
        return 0;
    return InBox(x, y, BC_TOL) ? 1 : 0;
}

int BCLine::IntersectCircle(double cx, double cy, double radius, double& x, double& y) const
{
    const double ex = cx - m_x1;
    const double ey = cy - m_y1;
    // t is the station of the foot of the perpendicular from the centre, and d is the squared half
    // chord.
    const double t = ex * m_sin + ey * m_cos;
    const double d = radius * radius - (ex * ex + ey * ey) + t * t;
    const double widen = 2.0 * BC_TOL;
    // Near tangency the foot is used when it lies in the box; otherwise the code goes on to the
    // two-hit case.
    if (std::fabs(d) <= BC_TOL) {
        const double px = XAtStation(t), py = YAtStation(t);
        if (InBox(px, py, widen)) {
            x = px;
            y = py;
            return 1;
        }
    }
    if (d < 0.0)
        return 0;
    const double h = std::sqrt(d);
    const double ta = t + h, tb = t - h;
    const double ax = XAtStation(ta), ay = YAtStation(ta);
    const double bx = XAtStation(tb), by = YAtStation(tb);
    const bool a_in = InBox(ax, ay, widen);
    const bool b_in = InBox(bx, by, widen);
    // Of two hits inside the box (widened by 2 BC_TOL), the one nearer the start by station wins.
    // For example, from (0, 0) at angle 0 with length 10, a circle about (0, 5) of radius 3 gives
    // stations 8 and 2, so (0, 2) is returned.
    if (a_in && (!b_in || std::fabs(ta) <= std::fabs(tb))) {
        x = ax;
        y = ay;
        return 1;
    }
    if (b_in) {
        x = bx;
        y = by;
        return 1;
    }
    return 0;
}

int BCLine::IntersectCircleBoth(double cx, double cy, double radius, double& x1, double& y1, double& x2,
                                double& y2) const
{
    const double ex = cx - m_x1;
    const double ey = cy - m_y1;
    const double t = ex * m_sin + ey * m_cos;
    const double d = radius * radius - (ex * ex + ey * ey) + t * t;
    // Near tangency only the foot can be returned; when it lies outside the box the result is 0,
    // without trying two hits.
    if (std::fabs(d) <= BC_TOL) {
        const double px = XAtStation(t), py = YAtStation(t);
        if (!InBox(px, py, BC_TOL))
            return 0;
        x1 = px;
        y1 = py;
        return 1;
    }
    if (d < 0.0)
        return 0;
    const double h = std::sqrt(d);
    int n = 0;
    // Hits are tried farther along first and packed from x1 on, so a single hit inside the box
    // always lands in x1, y1.
    for (double s : {t + h, t - h}) {
        const double px = XAtStation(s), py = YAtStation(s);
        if (!InBox(px, py, BC_TOL))
            continue;
        (n == 0 ? x1 : x2) = px;
        (n == 0 ? y1 : y2) = py;
        ++n;
    }
    return n;
}

double BCLine::GetStationOfXY(double x, double y) const
{
    const double d = Dist(m_x1, m_y1, x, y);
    bool behind;
    // The distance from the start turns negative when the point lies behind the start. This is
    // judged on the coordinate the direction changes most: x when |sin| >= 0.5, y otherwise. For
    // angle 0 and a start at the origin, the point (0, -2) gives -2.
    if (m_sin >= 0.5)
        behind = x < m_x1 - BC_TOL;
    else if (m_sin <= -0.5)
        behind = x > m_x1 + BC_TOL;
    else if (m_cos >= 0.5)
        behind = y < m_y1 - BC_TOL;
    else
        behind = y > m_y1 + BC_TOL;
    return behind ? -d : d;
}

double BCLine::GetStationOfPoint(const BCLinePoint& p) const { return GetStationOfXY(p.x, p.y); }

void BCLine::CalcRectangleCorners(double cx, double cy, double width, double length, double (&x)[4],
                                  double (&y)[4]) const
{
    // The corners run front-right, back-right, back-left, front-left about the centre, with the
    // length along the direction and the width across it, both taken as absolute values.
    const double hw = std::fabs(width / 2.0);
    const double hl = std::fabs(length / 2.0);
    const double rx = hw * m_cos, ry = -hw * m_sin;  // to the right
    const double ax = hl * m_sin, ay = hl * m_cos;   // ahead
    x[0] = cx + rx + ax;
    y[0] = cy + ry + ay;
    x[1] = cx + rx - ax;
    y[1] = cy + ry - ay;
    x[2] = cx - rx - ax;
    y[2] = cy - ry - ay;
    x[3] = cx - rx + ax;
    y[3] = cy - ry + ay;
}

void BCLine::DebugDump() const {}

// ---------------------------------------------------------------------------------------------
// Point list

void BCLine::AllocPoints()
{
    // A list that already has the fixed capacity is kept with its points and count.
    if (m_points && m_npoints_cap == BC_LINE_MAX_POINTS)
        return;
    // The new zeroed list is made before the old one is freed, so a failing allocation leaves the
    // old list in place.
    BCLinePoint* list = new BCLinePoint[BC_LINE_MAX_POINTS]();
    FreePoints();
    m_points = list;
    m_npoints_cap = BC_LINE_MAX_POINTS;
}

BCLinePoint* BCLine::NextSlot()
{
    // Hands out the slot after the last counted point without counting it. Returns null when there
    // is no list, the list is full or the count is negative.
    if (!m_points || m_npoints >= m_npoints_cap || m_npoints < 0)
        return nullptr;
    return &m_points[m_npoints];
}

BCLinePoint* BCLine::NextCheckedSlot()
{
    // Keeps the last slot spare, so at most capacity - 1 points enter through the adders that use
    // this.
    if (!m_points || m_npoints >= m_npoints_cap - 1 || m_npoints < 0)
        return nullptr;
    return &m_points[m_npoints];
}

namespace {

BCLinePoint* Put(BCLinePoint* p, double x, double y, double z, double station, std::int32_t flag,
                 std::int32_t type)
{
    // Fills the slot's fields but never the count; each caller increments that itself.
    p->x = x;
    p->y = y;
    p->z = z;
    p->station = station;
    p->flag = flag;
    p->type = type;
    return p;
}

}  // namespace

BCLinePoint* BCLine::AddPoint(std::int32_t flag, std::int32_t type, double x, double y, double z)
{
    BCLinePoint* p = NextSlot();
    if (!p)
        return nullptr;
    ++m_npoints;
    // The station is the unsigned straight distance from the start, whether or not the point lies
    // on the line.
    return Put(p, x, y, z, Dist(m_x1, m_y1, x, y), flag, type);
}

BCLinePoint* BCLine::AddPointAtStation(double station, double z, std::int32_t flag, std::int32_t type)
{
    BCLinePoint* p = NextSlot();
    if (!p)
        return nullptr;
    ++m_npoints;
    // The point is placed on the line at the station, which is not checked against the ends.
    return Put(p, XAtStation(station), YAtStation(station), z, station, flag, type);
}

BCLinePoint* BCLine::AddPointSigned(std::int32_t type, double x, double y, double z)
{
    BCLinePoint* p = NextSlot();
    if (!p)
        return nullptr;
    ++m_npoints;
    // The station is signed, so a point behind the start gets a negative one, and the flag is 1.
    return Put(p, x, y, z, GetStationOfXY(x, y), 1, type);
}

BCLinePoint* BCLine::AppendPoint(double x, double y, double z)
{
    BCLinePoint* p = NextSlot();
    if (!p)
        return nullptr;
    ++m_npoints;
    // Works like AddPointSigned, but with flag 0 and type 0.
    return Put(p, x, y, z, GetStationOfXY(x, y), 0, 0);
}

BCLinePoint* BCLine::InsertPoint(std::int32_t flag, std::int32_t type, double x, double y, double z, int index)
{
    if (!NextSlot())
        return nullptr;
    // The index is clamped into 0..count, and the tail shifts up one slot; the free slot was
    // checked first, so the shift stays inside the list.
    index = std::clamp(index, 0, static_cast<int>(m_npoints));
    std::move_backward(m_points + index, m_points + m_npoints, m_points + m_npoints + 1);
    ++m_npoints;
    return Put(&m_points[index], x, y, z, Dist(m_x1, m_y1, x, y), flag, type);
}

BCLinePoint* BCLine::InsertFirstPoint(double x, double y, double z)
{
    BCLinePoint* p = InsertPoint(0, 0, x, y, z, 0);
    // The signed station replaces the unsigned one that InsertPoint gives.
    if (p)
        p->station = GetStationOfXY(x, y);
    return p;
}

BCLinePoint* BCLine::AddStartPoint(double z, std::int32_t type)
{
    BCLinePoint* p = NextSlot();
    if (!p)
        return nullptr;
    ++m_npoints;
    // The start point gets flag 1 and station 0; the end point below gets flag 1, type 3 and the
    // length as its station.
    return Put(p, m_x1, m_y1, z, 0.0, 1, type);
}

BCLinePoint* BCLine::AddEndPoint(double z)
{
    BCLinePoint* p = NextSlot();
    if (!p)
        return nullptr;
    ++m_npoints;
    return Put(p, m_x2, m_y2, z, m_length, 1, 3);
}

BCLinePoint* BCLine::AddPointAtDistance(double distance, double z)
{
    BCLinePoint* p = NextCheckedSlot();
    if (!p)
        return nullptr;
    // The station runs on from the last point, and a negative distance counts as 0. A station past
    // the end by more than BC_TOL puts the point at the end with flag 0. For example, length 10,
    // last station 8 and distance 5 give station 13, so the end with station 10.
    double station = std::max(distance, 0.0);
    if (m_npoints > 0)
        station += m_points[m_npoints - 1].station;
    if (station > m_length + BC_TOL)
        Put(p, m_x2, m_y2, z, m_length, 0, 0);
    else
        Put(p, XAtStation(station), YAtStation(station), z, station, 1, 0);
    ++m_npoints;
    return p;
}

BCLinePoint* BCLine::AddPointAtStationChecked(std::int32_t type, double station, double z)
{
    BCLinePoint* p = NextCheckedSlot();
    if (!p)
        return nullptr;
    // The sign of the station is dropped; flag 1 marks a place within the segment's box.
    const double s = std::fabs(station);
    const double x = XAtStation(s), y = YAtStation(s);
    ++m_npoints;
    return Put(p, x, y, z, s, InBox(x, y, BC_TOL) ? 1 : 0, type);
}

BCLinePoint* BCLine::AddPointAfterLast(std::int32_t type, double distance, double z)
{
    BCLinePoint* p = NextCheckedSlot();
    if (!p)
        return nullptr;
    // Starts at the last point's position and station (the start and 0 when there are no points)
    // and steps |distance| along the direction, so any offset of the last point from the line
    // carries over.
    double x0 = m_x1, y0 = m_y1, s0 = 0.0;
    if (m_npoints > 0) {
        const BCLinePoint& last = m_points[m_npoints - 1];
        x0 = last.x;
        y0 = last.y;
        s0 = last.station;
    }
    const double d = std::fabs(distance);
    const double x = x0 + d * m_sin, y = y0 + d * m_cos;
    ++m_npoints;
    return Put(p, x, y, z, s0 + d, InBox(x, y, BC_TOL) ? 1 : 0, type);
}

BCLinePoint* BCLine::AddIntersectionPoint(const BCLine& other, double z)
{
    BCLinePoint* p = NextCheckedSlot();
    // Returns null for a zero-length line, for parallel lines, or for a crossing outside this
    // segment's range widened by BC_TOL.
    if (!p || m_length == 0.0)
        return nullptr;
    const double cross = m_sin * other.m_cos - m_cos * other.m_sin;
    if (std::fabs(cross) < BC_TOL)
        return nullptr;
    const double t = ((other.m_x1 - m_x1) * other.m_cos - (other.m_y1 - m_y1) * other.m_sin) / cross;
    const double x = XAtStation(t), y = YAtStation(t);
    // Out of range, the crossing is still written into the free slot with flag 0 and its station
    // clamped to at least 0, but it is not counted.
    if (t < -BC_TOL || t > m_length + BC_TOL) {
        Put(p, x, y, z, std::max(t, 0.0), 0, 0);  // left beyond the count
        return nullptr;
    }
    ++m_npoints;
    return Put(p, x, y, z, t, 1, 0);
}

BCLinePoint* BCLine::AddIntersectionWithRay(std::int32_t type, double x0, double y0, double angle, double z)
{
    BCLine ray;
    // A unit-length segment stands for the ray. AddIntersectionPoint treats the other line as
    // unbounded, so only the ray's start and direction matter.
    ray.SetFromPointAngleLength(x0, y0, angle, 1.0);
    BCLinePoint* p = AddIntersectionPoint(ray, z);
    if (p)
        p->type = type;
    return p;
}

BCLinePoint* BCLine::AddIntersectionWithPointsLine(double x1, double y1, double x2, double y2, double z)
{
    BCLinePoint* p = NextCheckedSlot();
    if (!p || m_length == 0.0)
        return nullptr;
    double x, y;
    // The vertical test is tolerant here, and the range test is this segment's box.
    if (!SlopeIntersect(m_x1, m_y1, m_x2, m_y2, x1, y1, x2, y2, true, x, y))
        return nullptr;
    const double station = Dist(m_x1, m_y1, x, y);
    if (!InBox(x, y, BC_TOL)) {
        Put(p, x, y, z, station, 0, 0);  // left beyond the count
        return nullptr;
    }
    ++m_npoints;
    return Put(p, x, y, z, station, 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Stations and height profiles

void BCLine::UpdateStations()
{
    // These are unsigned distances; UpdateSignedStations below gives points behind the start
    // negative stations.
    for (int i = 0; i < m_npoints; ++i)
        m_points[i].station = Dist(m_x1, m_y1, m_points[i].x, m_points[i].y);
}

void BCLine::UpdateSignedStations()
{
    for (int i = 0; i < m_npoints; ++i)
        m_points[i].station = GetStationOfPoint(m_points[i]);
}

void BCLine::ProjectPointsTo(BCLine& target) const
{
    // Read from a copy: the target may be this line.
    BCLinePoint copy[BC_LINE_MAX_POINTS];
    const int n = std::min<int>(m_npoints, BC_LINE_MAX_POINTS);
    std::copy(m_points, m_points + n, copy);
    const double x1 = m_x1, y1 = m_y1;
    // The target's list is emptied by its count only and refilled through
    // AddPointAtStationChecked. Each point keeps its distance from this line's start but is placed
    // on the target's line. A target without a list gets no points, and one with less room gets
    // fewer.
    target.m_npoints = 0;
    for (int i = 0; i < n; ++i)
        target.AddPointAtStationChecked(copy[i].type, Dist(x1, y1, copy[i].x, copy[i].y), copy[i].z);
}

void BCLine::EndAtLastPoint()
{
    if (m_npoints <= 0)
        return;
    const BCLinePoint& last = m_points[m_npoints - 1];
    // The last point becomes the end. The length takes its station and the angle is kept, so the
    // end is not derived again.
    m_length = last.station;
    m_x2 = last.x;
    m_y2 = last.y;
}

namespace {

// Height at station s on the straight line through points a and b (a's height when the two
// share a station).
double HeightOnLine(const BCLinePoint& a, const BCLinePoint& b, double s)
{
    const double ds = b.station - a.station;
    if (std::fabs(ds) < BC_TOL)
        return a.z;
    // The slope between a and b is carried to s, which may lie outside them. For example, a at
    // station 0 with height 0, b at station 10 with height 5, and s = 5 give 2.5.
    return a.z + (s - a.station) * (b.z - a.z) / ds;
}

}  // namespace

int BCLine::ClipPointsToStations(int clip_start, int clip_end, double a, double b)
{
    // The loops assume that stations increase along the list. Fewer than two points, or equal
    // bounds, return 0 with nothing changed.
    if (m_npoints < 2 || std::fabs(a - b) < BC_TOL)
        return 0;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    auto place = [this](BCLinePoint& p, double s, double z) {
        p.x = XAtStation(s);
        p.y = YAtStation(s);
        p.z = z;
        p.station = s;
    };
    auto remove_front = [this](int k) {
        if (k <= 0)
            return;
        std::move(m_points + k, m_points + m_npoints, m_points);
        m_npoints -= k;
    };

    if (clip_start) {
        int i = 0;
        for (; i < m_npoints; ++i) {
            BCLinePoint& p = m_points[i];
            // A point at lo drops all points before it. For the first point past lo, the point
            // before it is moved to lo with its height on their segment and becomes the first. A
            // first point already past lo is itself moved to lo, with its height extrapolated from
            // the first two points.
            if (std::fabs(p.station - lo) < BC_TOL) {
                remove_front(i);
                break;
            }
            if (p.station > lo) {
                if (i > 0) {
                    BCLinePoint& q = m_points[i - 1];
                    place(q, lo, HeightOnLine(q, p, lo));
                    remove_front(i - 1);
                } else {
                    place(p, lo, HeightOnLine(m_points[0], m_points[1], lo));
                }
                break;
            }
        }
        // When no point reaches lo, the last point is moved there.
        if (i == m_npoints) {
            BCLinePoint& last = m_points[m_npoints - 1];
            const double z = m_npoints >= 2 ? HeightOnLine(m_points[m_npoints - 2], last, lo) : last.z;
            place(last, lo, z);
        }
    }

    if (clip_end) {
        int i = 0;
        for (; i < m_npoints; ++i) {
            BCLinePoint& p = m_points[i];
            if (std::fabs(p.station - hi) < BC_TOL) {
                m_npoints = i + 1;
                break;
            }
            if (p.station > hi) {
                // A first point already past hi returns 0; any clipping at the start stays done.
                if (i == 0)
                    return 0;
                place(p, hi, HeightOnLine(m_points[i - 1], p, hi));
                m_npoints = i + 1;
                break;
            }
        }
        if (i == m_npoints) {
            BCLinePoint& last = m_points[m_npoints - 1];
            const double z = m_npoints >= 2 ? HeightOnLine(m_points[m_npoints - 2], last, hi) : last.z;
            place(last, hi, z);
        }
    }
    // For example, stations 0, 10, 20 with heights 0, 5, 10 clipped to 5..15 give 5/2.5, 10/5 and
    // 15/7.5, and the call returns 3.
    return m_npoints;
}

void BCLine::CopyOffsetHeightProfile(const BCLine* source, double g, int keep_start, int keep_end)
{
    // Offsets the source's height profile (height against station) by g at right angles in that
    // plane, with a positive g raising it. Points move in plan only through changes of station.
    if (!source)
        return;
    if (source != this)
        BCLine::operator=(*source);
    // An empty or overfull list, or g = 0, ends the work after the copy; a single point is just
    // raised by g.
    if (m_npoints <= 0 || m_npoints > BC_LINE_MAX_POINTS || g == 0.0)
        return;
    if (m_npoints == 1) {
        m_points[0].z += g;
        return;
    }
    // Keep the source's profile: the source may be this line.
    const int n = m_npoints;
    BCLinePoint src[BC_LINE_MAX_POINTS];
    std::copy(m_points, m_points + n, src);

    // An end segment whose two stations lie within BC_TOL counts as vertical. Such an end is not
    // clipped and later takes back its original height.
    const bool first_vertical = !(std::fabs(src[1].station - src[0].station) >= BC_TOL);
    const bool last_vertical = !(std::fabs(src[n - 1].station - src[n - 2].station) >= BC_TOL);
    const double first_z = src[0].z, last_z = src[n - 1].z;
    const double first_s = src[0].station, last_s = src[n - 1].station;

    // Extended copy: both end points pushed far out along their segments in space.
    BCLinePoint ext[BC_LINE_MAX_POINTS];
    std::copy(src, src + n, ext);
    auto extend = [this](BCLinePoint& p, const BCLinePoint& from) {
        const double dx = p.x - from.x, dy = p.y - from.y, dz = p.z - from.z;
        const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (len > 0.0) {
            // The end is pushed 1000000 further along its segment in space, so the offset end
            // segment still spans the original end station before the clip back.
            const double f = 1000000.0 / len;
            p.x += f * dx;
            p.y += f * dy;
            p.z += f * dz;
        }
        p.station = GetStationOfPoint(p);
    };
    extend(ext[0], ext[1]);
    extend(ext[n - 1], ext[n - 2]);

    auto move_along = [this](BCLinePoint& p, double d) {
        p.x += d * m_sin;
        p.y += d * m_cos;
    };

    // First point.
    {
        BCLinePoint p = ext[0];
        const double plan = Dist(ext[0].x, ext[0].y, ext[1].x, ext[1].y);
        const double dz = ext[1].z - ext[0].z;
        // A vertical first segment moves the point back by g in plan, and a flat one raises it by
        // g. A sloped one raises it by g times the slope length over the plan length, which is the
        // vertical shift of a perpendicular offset; for example, plan 3 and rise 4 raise it by
        // 5g/3.
        if (plan < BC_TOL && std::fabs(dz) >= BC_TOL)
            move_along(p, -g);
        else if (std::fabs(dz) < BC_TOL)
            p.z += g;
        else
            p.z += g * std::sqrt(plan * plan + dz * dz) / plan;
        m_points[0] = p;
    }
    // Last point.
    {
        BCLinePoint p = ext[n - 1];
        const double s = ext[n - 1].station - ext[n - 2].station;
        const double dz = ext[n - 1].z - ext[n - 2].z;
        // The last point uses the signed station difference, so a segment running back along the
        // stations shifts the other way.
        if (std::fabs(s) < BC_TOL && std::fabs(dz) >= BC_TOL)
            move_along(p, g);
        else if (std::fabs(dz) < BC_TOL)
            p.z += s >= 0.0 ? g : -g;
        else
            p.z += g * std::sqrt(s * s + dz * dz) / s;
        m_points[n - 1] = p;
    }
    // Interior points: meet the neighbouring segments, each moved by g to its left in the plane
    // of station and height.
    for (int i = 1; i <= n - 2; ++i) {
        BCLine sa, sb;
        // Each neighbouring segment is built as a BCLine in the plane x = station, y = height.
        // MoveParallel(-g) moves it to the left, which for a segment towards larger stations is
        // upwards by g.
        sa.SetFromPoints(ext[i - 1].station, ext[i - 1].z, ext[i].station, ext[i].z);
        sb.SetFromPoints(ext[i].station, ext[i].z, ext[i + 1].station, ext[i + 1].z);
        sa.MoveParallel(-g);
        sb.MoveParallel(-g);
        double s, z;
        // Parallel neighbours meet nowhere, so the moved start of the second segment is used. If
        // Intersect fails, the work stops there, and the points not yet reached keep their copied
        // values.
        if (std::fabs(sa.m_sin * sb.m_cos - sa.m_cos * sb.m_sin) < BC_TOL) {
            s = sb.m_x1;
            z = sb.m_y1;
        } else if (!sa.Intersect(sb, 0, s, z)) {
            UpdateSignedStations();
            return;
        }
        BCLinePoint& p = m_points[i];
        p = ext[i];
        p.z = z;
        // The new station s is applied by moving the point in plan along the direction by the
        // change in station.
        move_along(p, s - ext[i].station);
    }

    UpdateSignedStations();
    if (m_npoints >= 2) {
        const BCLinePoint& a = m_points[m_npoints - 2];
        const BCLinePoint& b = m_points[m_npoints - 1];
        // A last point that matches the one before in station and height is dropped.
        if (std::fabs(a.station - b.station) < BC_TOL && std::fabs(a.z - b.z) < BC_TOL)
            --m_npoints;
    }

    // Clips back to the source's station range, except at an end whose segment is vertical.
    ClipPointsToStations(first_vertical ? 0 : 1, last_vertical ? 0 : 1, first_s, last_s);

    // Ends: square to the plan as cut, or square to the profile.
    if (m_npoints >= 1) {
        BCLinePoint& p = m_points[0];
        // A vertical end takes back its original height. Otherwise, unless it is kept, the end is
        // rebuilt from the source's end point moved square to the slope u of the end segment: back
        // by g sin u in plan and up by g cos u.
        if (first_vertical) {
            p.z = first_z;
        } else if (!keep_start && m_npoints >= 2) {
            const double plan = Dist(p.x, p.y, m_points[1].x, m_points[1].y);
            if (plan > BC_TOL) {
                const double u = std::atan2(m_points[1].z - p.z, plan);
                p = src[0];
                move_along(p, -g * std::sin(u));
                p.z += g * std::cos(u);
                p.station = GetStationOfPoint(p);
            }
        }
    }
    if (m_npoints >= 1) {
        const int k = m_npoints - 1;
        BCLinePoint& p = m_points[k];
        if (last_vertical) {
            p.z = last_z;
        } else if (!keep_end && m_npoints >= 2 && k < n) {
            const double plan = Dist(m_points[k - 1].x, m_points[k - 1].y, p.x, p.y);
            if (plan > BC_TOL) {
                const double u = std::atan2(p.z - m_points[k - 1].z, plan);
                p = src[k];
                move_along(p, -g * std::sin(u));
                p.z += g * std::cos(u);
                p.station = GetStationOfPoint(p);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------

double CalcOffsetCornerDistances(double turn, double d1, double d2, double& after)
{
    // Builds a corner at the origin: the first leg arrives along +y, and the second leaves at the
    // turn. Each leg is moved to its right by d1 or d2, and the moved legs meet. The return value
    // is how far the meeting point lies before the corner along the first leg, and after is how
    // far it lies past the corner along the second. For example, a turn of pi/2 with d1 = d2 = 1
    // meets at (1, -1), giving 1 and 1.
    const double leg = 100000.0;
    BCLine first, second;
    first.SetFromPointAngleLength(0.0, -leg, 0.0, leg);
    second.SetFromPointAngleLength(0.0, 0.0, turn, leg);
    first.MoveParallel(d1);
    second.MoveParallel(d2);
    double x, y;
    // Parallel legs, a turn of 0 or pi, give 0 for both.
    if (!first.Intersect(second, 0, x, y)) {
        after = 0.0;
        return 0.0;
    }
    // Unsigned distances from the far ends of the legs give signed results while the meeting point
    // lies within the leg length of the corner.
    after = leg - Dist(second.m_x2, second.m_y2, x, y);
    return leg - Dist(first.m_x1, first.m_y1, x, y);
}

double BCDimArcDegrees(const BCLine& line1, const BCLine& line2, int side, bool inside)
{
    constexpr double pi = std::numbers::pi;
    // One line's angle is turned by pi (line1 when inside, otherwise line2), and the difference,
    // in the order set by side, is folded into [0, 360) degrees. For example, angles 0 and pi/2,
    // not inside, with side 0, give 270.
    const double r1 = inside ? line1.m_angle + pi : line1.m_angle;
    const double r2 = inside ? line2.m_angle : line2.m_angle + pi;
    double deg = std::fmod((side < 1 ? r2 - r1 : r1 - r2) * 180.0 / pi, 360.0);
    if (deg < 0.0)
        deg += 360.0;
    return deg;
}
