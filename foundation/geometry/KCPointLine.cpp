/*
 * Edits and queries the height profile of a straight plan line. m_points holds m_npoints points
 * that are read as rising in station, and the points placed here sit at start + station·(m_sin,
 * m_cos). Lookups scan consecutive pairs and take differences under 1e-6 as equal. Edits change
 * points in place, lower the count, append through BCLine's point adders or close gaps with
 * memmove.
 */
#include "foundation/geometry/KCPointLine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/core/KCOutput.h"

namespace {

constexpr double kTol = 1e-6;

bool Level(const BCLinePoint& a, const BCLinePoint& b) { return std::fabs(b.z - a.z) < kTol; }

// Station at which the straight through (s1, z1) and (s2, z2) reaches height z.
double StationAtHeight(const BCLinePoint& p1, const BCLinePoint& p2, double z)
{
    // Callers rule out equal heights. Example: station 0 at height 0 and station 10 at height 5
    // reach z = 2 at 0 + 2·10/5 = 4.
    return p1.station + (z - p1.z) * (p2.station - p1.station) / (p2.z - p1.z);
}

}  // namespace

KCPointLine::KCPointLine() { AllocPoints(); }

KCPointLine::KCPointLine(const KCPointLine& other) : BCLine(other), m_value1(other.m_value1), m_value2(other.m_value2)
{
    AllocPoints();
}

KCPointLine& KCPointLine::operator=(const KCPointLine& other)
{
    if (this == &other)
        return *this;
    BCLine::operator=(other);
    AllocPoints();
    m_value1 = other.m_value1;
    m_value2 = other.m_value2;
    return *this;
}

KCPointLine::~KCPointLine() { m_marker3 = 0; }

// ----- points ------------------------------------------------------------------------------

BCLinePoint* KCPointLine::AddPointBySteps(double a, double b, double c, const BCLinePoint& base)
{
    // The plan step runs along (m_sin, m_cos) and the height falls by a·b. Example: a = 3, b =
    // 0.18, c = 0.28 from height 2 give a point 0.84 further on at height 1.46; a negative a
    // raises the point but still steps forward.
    const double d = std::fabs(a * c);
    return AddPoint(1, 0, base.x + d * m_sin, base.y + d * m_cos, base.z - a * b);
}

void KCPointLine::RemovePoint(int n)
{
    if (n < 0 || n >= m_npoints)
        return;
    std::memmove(m_points + n, m_points + n + 1, sizeof(BCLinePoint) * static_cast<size_t>(m_npoints - n - 1));
    --m_npoints;
}

// Stops at the first station within kTol of s or above it, so it relies on rising stations.
// Example with stations 0, 5, 10: s = 7 gives 1 with (1, 2), and s = 12 gives 1 with (2, 3).
int KCPointLine::FindStation(double s, int* lower, int* upper) const
{
    int lo = -1, hi = -1, result = -1;
    const int n = m_npoints;
    if (n > 0) {
        if (std::fabs(m_points[0].station - s) < kTol) {
            lo = hi = 0;
            result = 0;
        } else if (s > m_points[0].station) {
            lo = n - 1;
            hi = n;
            result = 1;
            for (int i = 1; i < n; ++i) {
                if (std::fabs(m_points[i].station - s) < kTol) {
                    lo = hi = i;
                    result = 0;
                    break;
                }
                if (m_points[i].station > s) {
                    lo = i - 1;
                    hi = i;
                    break;
                }
            }
        }
    }
    if (lower)
        *lower = lo;
    if (upper)
        *upper = hi;
    return result;
}

int KCPointLine::FindPointBetween(double s1, double s2) const
{
    for (int i = 1; i <= m_npoints - 2; ++i) {
        const double s = m_points[i].station;
        if (s1 + kTol < s && s < s2 - kTol)
            return i;
    }
    return -1;
}

double KCPointLine::GetZAtStation(double s) const
{
    const int n = m_npoints;
    if (n == 0)
        return 0.0;
    if (n == 1 || s <= m_points[0].station)
        return m_points[0].z;
    for (int k = 0; k + 1 < n; ++k) {
        const BCLinePoint& p = m_points[k];
        const BCLinePoint& q = m_points[k + 1];
        // The first segment holding s wins, so at a vertical step the height before the step is
        // returned. Example with (station, height) points (0, 0), (5, 0), (5, 2): s = 5 gives 0.
        if (p.station <= s && s <= q.station) {
            if (s - p.station < kTol || q.station - p.station < kTol)
                return p.z;
            return p.z + (s - p.station) * (q.z - p.z) / (q.station - p.station);
        }
    }
    return m_points[n - 1].z;
}

void KCPointLine::OffsetPoints(double d)
{
    // (m_cos, −m_sin) is the line direction turned a quarter clockwise; stations and heights stay
    // as they are. Example: on a line along +y, d = 2 moves each point by (2, 0).
    const double dx = d * m_cos, dy = -d * m_sin;
    for (int i = 0; i < m_npoints; ++i) {
        m_points[i].x += dx;
        m_points[i].y += dy;
    }
}

void KCPointLine::MoveParallel(double d)
{
    BCLine::MoveParallel(d);
    OffsetPoints(d);
}

// ----- cuts --------------------------------------------------------------------------------

BCLinePoint* KCPointLine::CutFrontAtStation(double s)
{
    // Points before s are dropped and the first kept point moves to station s, its height taken
    // along the first kept segment, extended backwards when s lies before the profile. Returns
    // null with nothing changed when s is at or past the last point, or when s lies before a
    // vertical first segment.
    const int n = m_npoints;
    if (n == 0)
        return nullptr;
    if (n == 1) {
        const double z = m_points[0].z;
        m_npoints = 0;
        return AddPoint(0, 0, m_x1 + s * m_sin, m_y1 + s * m_cos, z);
    }
    int lo = 0, hi = 0;
    const int where = FindStation(s, &lo, &hi);
    if (where == 0) {
        if (lo >= n - 1)
            return nullptr;
        if (lo > 0) {
            std::memmove(m_points, m_points + lo, sizeof(BCLinePoint) * static_cast<size_t>(n - lo));
            m_npoints = n - lo;
        }
        return &m_points[0];
    }
    if (where < 0) {
        BCLinePoint& p = m_points[0];
        const BCLinePoint& q = m_points[1];
        if (std::fabs(q.station - p.station) < kTol)
            return nullptr;
        p.z = p.z + (q.z - p.z) * (s - p.station) / (q.station - p.station);
    } else {
        if (hi == n)
            return nullptr;
        // Point lo, the start of the segment holding s, becomes point 0 and slides forward.
        // Example: stations 0, 4, 8 with heights 0, 2, 2 and s = 2 give height 1.
        if (lo > 0) {
            std::memmove(m_points, m_points + lo, sizeof(BCLinePoint) * static_cast<size_t>(n - lo));
            m_npoints = n - lo;
        }
        BCLinePoint& p = m_points[0];
        const BCLinePoint& q = m_points[1];
        const double ds = q.station - p.station;
        if (std::fabs(ds) >= kTol)
            p.z = p.z + (s - p.station) * (q.z - p.z) / ds;
    }
    BCLinePoint& p = m_points[0];
    p.x = m_x1 + s * m_sin;
    p.y = m_y1 + s * m_cos;
    p.station = s;
    return &p;
}

BCLinePoint* KCPointLine::CutEndAtStation(double d)
{
    const int n = m_npoints;
    if (n == 0)
        return nullptr;
    const double t = m_length + d;
    const double x = m_x1 + t * m_sin, y = m_y1 + t * m_cos;
    if (n == 1) {
        const double z = m_points[0].z;
        m_npoints = 0;
        return AddPoint(0, 0, x, y, z);
    }
    int lo = 0, hi = 0;
    const int where = FindStation(t, &lo, &hi);
    if (where == 0) {
        m_npoints = lo + 1;
        return &m_points[lo];
    }
    if (where < 0)
        return nullptr;
    double z;
    // Inside segment (lo, hi) the height at t is interpolated, the points from hi on are dropped
    // and the end is appended. Example: stations 0, 4, 8 with heights 0, 2, 2 and t = 6 keep two
    // points and append one at height 2.
    if (hi < n) {
        const BCLinePoint& p = m_points[lo];
        const BCLinePoint& q = m_points[hi];
        const double ds = q.station - p.station;
        z = std::fabs(ds) <= kTol ? p.z : p.z + (t - p.station) * (q.z - p.z) / ds;
        m_npoints = hi;
    } else {
        z = m_points[n - 1].z;
        // Past the last point the end keeps the last height; when the last segment is level its
        // end point is dropped, so the appended point prolongs that run.
        if (Level(m_points[n - 2], m_points[n - 1]))
            m_npoints = n - 1;
    }
    return AddPoint(0, 0, x, y, z);
}

int KCPointLine::ModifyFirstAndInsertZPoint(double z)
{
    static const char16_t* const cls = u"KCPointLine";
    static const char16_t* const fn = u"ModifyFirstAndInsertZPoint";
    // Failures go through KCErrReturnB with a code and two values. A z not above the first height
    // needs nothing; a z at the second height levels the first segment; a level first segment is
    // left alone; a falling or vertical first segment, or a z above the second point, fails.
    const int n = m_npoints;
    if (n < 2)
        return KCErrReturnB(cls, fn, 692, n, z);
    BCLinePoint& p0 = m_points[0];
    BCLinePoint& p1 = m_points[1];
    if (z < p0.z + kTol)
        return 1;
    if (std::fabs(p1.station - p0.station) < kTol || !(p1.z - p0.z > -kTol))
        return KCErrReturnB(cls, fn, 707, n, p1.z - p0.z);
    if (std::fabs(z - p1.z) < kTol) {
        p0.z = z;
        p1.z = z;
        return 1;
    }
    if (p1.z - p0.z < kTol)
        return 1;
    if (z > p1.z)
        return KCErrReturnB(cls, fn, 732, n, z);
    const double h = (p1.station - p0.station) * (z - p0.z) / (p1.z - p0.z);
    const double x = p0.x + h * m_sin, y = p0.y + h * m_cos;
    if (!InsertPoint(0, 0, x, y, z, 1))
        return KCErrReturnB(cls, fn, 740, n, z);
    m_points[0].z = z;
    UpdateSignedStations();
    return 1;
}

void KCPointLine::ExtendLastSlopeToEnd()
{
    // Finds the last segment that rises by more than kTol over a real station run. Its upper point
    // p slides along that slope to the last point's height, or only as far as the last station
    // when the room is short. The points after p are dropped, and the last is written back unless
    // p reached it or fell short. No such slope, or one ending at the last point, changes nothing.
    const int cnt = m_npoints;
    int n = -1;
    for (int k = cnt - 1; k >= 1; --k) {
        const BCLinePoint& a = m_points[k - 1];
        const BCLinePoint& b = m_points[k];
        if (b.station - a.station > kTol && b.z - a.z > kTol) {
            n = k;
            break;
        }
    }
    if (n < 0 || n == cnt - 1)
        return;
    const BCLinePoint last = m_points[cnt - 1];
    BCLinePoint& p = m_points[n];
    const BCLinePoint& prev = m_points[n - 1];
    const double q = (p.z - prev.z) / (p.station - prev.station);
    // c is negative when the last point is lower, which slides p back. Example: (0, 0), (4, 2),
    // (8, 1) give c = −2, so p moves to (2, 1) and (8, 1) follows level.
    const double c = (last.z - p.z) / q;
    const double room = last.station - p.station;
    const double delta = room < c ? room : c;
    p.x += delta * m_sin;
    p.y += delta * m_cos;
    p.z = room < c ? p.z + q * delta : last.z;
    p.station += delta;
    m_npoints = n + 1;
    if (room < c)
        return;
    if (std::fabs(p.station - last.station) < kTol && std::fabs(p.z - last.z) < kTol)
        return;
    m_points[m_npoints++] = last;
}

int KCPointLine::RemoveHorizontalEnd()
{
    // Needs a level last segment after a sloped, non-vertical one. Example: (0, 0), (4, 2), (6, 2)
    // become (0, 0), (6, 3).
    const int n = m_npoints;
    if (n < 3)
        return 0;
    const BCLinePoint& a = m_points[n - 3];
    const BCLinePoint& b = m_points[n - 2];
    BCLinePoint& c = m_points[n - 1];
    if (std::fabs(c.z - b.z) > kTol)
        return 0;
    if (std::fabs(b.z - a.z) < kTol || std::fabs(b.station - a.station) < kTol ||
        std::fabs(c.station - b.station) < kTol)
        return 0;
    c.z = b.z + (c.station - b.station) * (b.z - a.z) / (b.station - a.station);
    m_points[n - 2] = c;
    m_npoints = n - 1;
    return 1;
}

int KCPointLine::RemoveHorizontalStart()
{
    // Mirrors RemoveHorizontalEnd at the start. Example: (0, 1), (2, 1), (6, 3) become (0, 0), (6,
    // 3).
    const int n = m_npoints;
    if (n < 3)
        return 0;
    BCLinePoint& a = m_points[0];
    const BCLinePoint& b = m_points[1];
    const BCLinePoint& c = m_points[2];
    if (!Level(a, b) || std::fabs(b.station - a.station) < kTol)
        return 0;
    if (std::fabs(c.z - b.z) < kTol || std::fabs(c.station - b.station) < kTol)
        return 0;
    a.z = b.z - (c.z - b.z) * (b.station - a.station) / (c.station - b.station);
    RemovePoint(1);
    return 1;
}

// ----- level runs --------------------------------------------------------------------------

int KCPointLine::DisplaceZOfHorizPoints(double dz)
{
    static const char16_t* const cls = u"KCPointLine";
    static const char16_t* const fn = u"DisplaceZOfHorizPoints";
    // Every segment met must have a real station run and must not fall, or the call fails. Each
    // level run is handled by where it sits (the only segment, the first, the last or an inner
    // one), and k then skips past it.
    int count = m_npoints;
    if (std::fabs(dz) < kTol || count < 2)
        return 1;

    // The runs are moved on a working copy that replaces the profile only when every run
    // could be moved, so that a failure leaves the profile as it was.
    BCLinePoint work[kCapacity];
    std::copy(m_points, m_points + count, work);
    auto place = [this](BCLinePoint& p, double station, double z) {
        p.station = station;
        p.z = z;
        p.x = m_x1 + station * m_sin;
        p.y = m_y1 + station * m_cos;
    };

    int k = 0;
    while (k < count - 1) {
        BCLinePoint& a = work[k];
        BCLinePoint& b = work[k + 1];
        if (std::fabs(b.station - a.station) < kTol)
            return KCErrReturnB(cls, fn, 1315, k, count);
        if (a.z - kTol > b.z)
            return KCErrReturnB(cls, fn, 1321, k, count);
        if (!Level(a, b)) {
            ++k;
            continue;
        }
        if (count == 2) {
            a.z += dz;
            b.z += dz;
            break;
        }
        // First run: a keeps its station at the new height m, and b slides along the slope b→c
        // until it reaches m. Example: (0, 1), (2, 1), (6, 3) with dz = 0.5 put b at station 2 +
        // 0.5·4/2 = 3.
        if (k == 0) {
            const BCLinePoint& c = work[2];
            if (Level(b, c))
                return KCErrReturnB(cls, fn, 1344, 0, count);
            const double m = a.z + dz;
            if (m > c.z)
                return KCErrReturnB(cls, fn, 1354, 0, count);
            const double l = StationAtHeight(b, c, m);
            if (l < a.station)
                return KCErrReturnB(cls, fn, 1365, 0, count);
            a.z = m;
            place(b, l, m);
            k = 2;
        } else if (k == count - 2) {
            const BCLinePoint& p = work[k - 1];
            const double m = a.z + dz;
            if (Level(p, a))
                return KCErrReturnB(cls, fn, 1383, k, count);
            if (m < p.z)
                return KCErrReturnB(cls, fn, 1393, k, count);
            const double u = StationAtHeight(p, a, m);
            // The run would start past b, so it vanishes: a goes to b's station on the old slope
            // p→a and b is dropped. Example: (0, 0), (4, 2), (5, 2) with dz = 1 give u = 6, so the
            // profile ends at (5, 2.5).
            if (u > b.station) {
                const double s = b.station;
                place(a, s, p.z + (s - p.station) * (a.z - p.z) / (a.station - p.station));
                --count;
                break;
            }
            place(a, u, m);
            b.z = m;
            k += 1;
        } else {
            // Inner run: b slides along the next slope and a along the previous one. Both
            // neighbours must be slopes, m must lie between p's and c's heights, and the ends must
            // not cross.
            const BCLinePoint& c = work[k + 2];
            const BCLinePoint& p = work[k - 1];
            const double m = a.z + dz;
            if (Level(b, c))
                return KCErrReturnB(cls, fn, 1428, k, count);
            if (m > c.z)
                return KCErrReturnB(cls, fn, 1438, k, count);
            const double l = StationAtHeight(b, c, m);
            if (l < a.station)
                return KCErrReturnB(cls, fn, 1450, k, a.station - l);
            place(b, l, m);
            if (m < p.z)
                return KCErrReturnB(cls, fn, 1466, k, count);
            // A level piece before the run cannot carry its start: its line never reaches m.
            if (std::fabs(a.z - p.z) < kTol)
                return KCErrReturnB(cls, fn, 1477, k, count);
            const double u = StationAtHeight(p, a, m);
            if (u > b.station)
                return KCErrReturnB(cls, fn, 1477, k, count);
            place(a, u, m);
            k += 2;
        }
    }
    std::copy(work, work + count, m_points);
    m_npoints = count;
    return 1;
}

// ----- clean-up ----------------------------------------------------------------------------

void KCPointLine::RemoveCollinearPoints()
{
    if (m_npoints < 3)
        return;
    // Works in the (station, height) plane. After a removal j stays where it is, so the next point
    // is tested against the same kept predecessor; the two end points are never removed.
    BCLine chord;
    int j = 1;
    while (j <= m_npoints - 2) {
        const BCLinePoint& a = m_points[j - 1];
        const BCLinePoint& b = m_points[j + 1];
        chord.SetFromPoints(a.station, a.z, b.station, b.z);
        if (chord.ContainsPointTol(m_points[j].station, m_points[j].z, 0.1))
            RemovePoint(j);
        else
            ++j;
    }
}

int KCPointLine::RemoveDuplicatePoints()
{
    // Compares plan position and height, not station, and only between neighbours; three equal
    // points in a row lose two.
    int removed = 0;
    int i = 1;
    while (i < m_npoints) {
        const BCLinePoint& a = m_points[i - 1];
        const BCLinePoint& b = m_points[i];
        if (std::fabs(b.x - a.x) < kTol && std::fabs(b.y - a.y) < kTol && std::fabs(b.z - a.z) < kTol) {
            RemovePoint(i);
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

// ----- queries -----------------------------------------------------------------------------

int KCPointLine::ProfileTouchesBox(double s1, double s2, double z1, double z2) const
{
    const int n = m_npoints;
    if (n == 0)
        return 0;
    const double smin = std::min(s1, s2), smax = std::max(s1, s2);
    const double zmin = std::min(z1, z2), zmax = std::max(z1, z2);
    // Both profile ends at or below the box bottom count as touching, whatever their stations.
    if (m_points[0].z <= zmin && m_points[n - 1].z <= zmin)
        return 1;
    auto inside = [&](const BCLinePoint& p) {
        return smin < p.station && p.station < smax && zmin < p.z && p.z < zmax;
    };
    for (int k = 0; k + 1 < n; ++k) {
        const BCLinePoint& a = m_points[k];
        const BCLinePoint& b = m_points[k + 1];
        if (!(a.station <= smax && b.station >= smin))
            continue;
        const double ds = b.station - a.station;
        const double dz = b.z - a.z;
        // A vertical segment in the station range touches when its span from a.z up to b.z
        // overlaps the box heights.
        if (std::fabs(ds) < kTol && smin < a.station && a.station < smax) {
            if (a.z <= zmax && b.z >= zmin)
                return 1;
            continue;
        }
        if (std::fabs(dz) < kTol && zmin < a.z && a.z < zmax)
            return 1;
        if (inside(a) || inside(b))
            return 1;
        // The tests along the segment's line need a line that is neither vertical (heights
        // at a station) nor level (station at a height).
        if (std::fabs(ds) >= kTol) {
            const double zlo = a.z + (smin - a.station) * dz / ds;
            const double zhi = a.z + (smax - a.station) * dz / ds;
            // Example: stations [2, 6], heights [1, 3] and segment (0, 0) to (8, 4) give height 1
            // at station 2, on the bottom, so the result is 1. At the far station any height not
            // above the top is enough, which also covers passing below the box.
            if (zmin <= zlo && zlo <= zmax)
                return 1;
            if (zhi <= zmax)
                return 1;
        }
        if (std::fabs(dz) >= kTol && std::fabs(ds) >= kTol) {
            const double s = a.station + (zmin - a.z) * ds / dz;
            if (smin <= s && s <= smax)
                return 1;
        }
    }
    return 0;
}

// ----- derived profiles --------------------------------------------------------------------

int KCPointLine::CopyWithSegmentOffsets(KCPointLine& target, double* offsets, double common) const
{
    const int n = m_npoints;
    if (n == 0 || n > 20)
        return 0;
    if (&target == this) {
        const KCPointLine source(*this);
        return source.CopyWithSegmentOffsets(target, offsets, common);
    }
    auto offset = [offsets](int k) { return offsets ? offsets[k] : 0.0; };
    target = *this;
    if (n == 1) {
        target.m_points[0].z += offset(0);
        return 1;
    }
    const BCLinePoint* p = m_points;
    const double d0 = offset(0) + common;
    target.m_npoints = 0;
    target.AddPointAtStation(p[0].station, p[0].z + d0, 1, p[0].type);

    BCLine prev, cur;
    prev.SetFromPoints(p[0].station, p[0].z + d0, p[1].station, p[1].z + d0);
    double dLast = d0;
    // Each inner point i is where the shifted segments i − 1 and i meet. Segment i's offset is
    // first limited to m, which is worked from both segments' absolute slopes and the shorter
    // station run. g is zero when both segments have the same absolute slope, two level ones for
    // example, and the build stops there.
    for (int i = 1; i <= n - 2; ++i) {
        const double dsp = p[i].station - p[i - 1].station, dzp = p[i].z - p[i - 1].z;
        const double ds = p[i + 1].station - p[i].station, dz = p[i + 1].z - p[i].z;
        const double lenp = std::hypot(dsp, dzp), len = std::hypot(ds, dz);
        if (lenp < kTol || len < kTol)
            return 0;
        const double sinA = std::fabs(dzp) / lenp, cosA = std::fabs(dsp) / lenp;
        const double sinB = std::fabs(dz) / len, cosB = std::fabs(ds) / len;
        // The denominator is kept as the railing has always computed it.
        const double g = (cosB * sinA - sinB * cosA) / (cosB * cosA + sinA * sinA);
        if (std::fabs(g) < kTol)
            return 0;
        // Example: (0, 0), (4, 2), (8, 2) with offsets {0, 1}: sinA ≈ 0.447 and cosA ≈ 0.894, a
        // level B gives g ≈ 0.409, and m = 2/((0.5 + 2.446)·0.8) ≈ 0.849 replaces offsets[1]. The
        // shifted lines meet at about (5.70, 2.85), and the end point is (8, 2.85).
        const double m = std::min(std::fabs(ds), std::fabs(dsp)) * 0.5 / ((sinA / cosA + 1.0 / g) * cosA * cosA);
        if (offsets && std::fabs(offsets[i]) > std::fabs(m))
            offsets[i] = m;
        const double di = offset(i) + common;
        cur.SetFromPoints(p[i].station, p[i].z + di, p[i + 1].station, p[i + 1].z + di);
        double xs = 0.0, zs = 0.0;
        if (!prev.Intersect(cur, 0, xs, zs))
            return 0;
        target.AddPointAtStation(xs, zs, 1, p[i].type);
        prev = cur;
        dLast = di;
    }
    target.AddPointAtStation(p[n - 1].station, p[n - 1].z + dLast, 1, p[n - 1].type);
    return 1;
}

int KCPointLine::CombineByPercent(const KCPointLine& a, const KCPointLine& b, double percent, KCPointLine& target)
{
    if (&target == &a || &target == &b) {
        const KCPointLine ca(a), cb(b);
        return CombineByPercent(ca, cb, percent, target);
    }
    const double p = std::clamp(percent, 0.0, 100.0);
    target = a;
    target.m_npoints = 0;
    const int na = a.m_npoints, nb = b.m_npoints;
    if (na == 0 || nb == 0)
        return 0;
    // f runs from 0 at A to 1 at B on plan x, y and height, and the stations come from
    // UpdateSignedStations. Example: 25 per cent between heights 1 and 3 gives 1.5.
    const double f = p / 100.0;
    auto mix = [&](int i, int j) {
        const BCLinePoint& u = a.m_points[i];
        const BCLinePoint& v = b.m_points[j];
        target.AddPoint(1, 0, u.x + (v.x - u.x) * f, u.y + (v.y - u.y) * f, u.z + (v.z - u.z) * f);
    };
    mix(0, 0);
    int i = 1, j = 1;
    if (na >= 2 && nb >= 2) {
        const bool levelA = std::fabs(a.m_points[1].z - a.m_points[0].z) <= kTol;
        const bool levelB = std::fabs(b.m_points[1].z - b.m_points[0].z) <= kTol;
        // When only one profile starts level, the one whose second point lies further along waits
        // a step. Its first point is paired with the other's second point, so the first slopes
        // line up.
        if (levelA != levelB) {
            if (b.m_points[1].station > a.m_points[1].station) {
                mix(1, 0);
                i = 2;
            } else {
                mix(0, 1);
                j = 2;
            }
        }
    }
    for (; i < na && j < nb; ++i, ++j)
        mix(i, j);
    // Leftover points pair with the other profile's last point. Example: 3 and 5 points give the
    // pairs (0, 0), (1, 1), (2, 2), (2, 3), (2, 4).
    for (; i < na; ++i)
        mix(i, nb - 1);
    for (; j < nb; ++j)
        mix(na - 1, j);
    target.UpdateSignedStations();
    return target.m_npoints;
}
