/*
 * Keeps a list of points placed on the elements of an arc line. Each point records its position
 * and the index of the element it lies on. CopyPoints carries another path's points over by
 * finding the matching element here and shifting every element index by the same amount. MovePoint
 * walks the elements from the previous point to place a point a given length further on.
 * AddRayIntersectionPointInRange adds a point where a ray crosses a range of elements.
 */
#include "foundation/geometry/KCPointAL.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/BCGeom.h"
#include "foundation/core/KCOutput.h"

namespace {

// Tolerance for positions and angles when matching elements and when deciding that two crossings
// are the same spot.
constexpr double kTol = 1e-6;

bool Close(double a, double b) { return std::fabs(a - b) <= kTol; }
bool CloseAngle(double a, double b) { return std::fabs(BCNormalizeAngle(a - b)) <= kTol; }

// Position at length u from the start of element e, or at signed angle u for an arc.
void PlaceOnElement(const BCArcLineElement& e, double u, double& x, double& y)
{
    // Straights keep their length in r, so u is a length along the start direction. Arcs use the
    // chord 2r|sin(u/2)| in the direction sa + u/2; for example r = 2 and u = π/2 give a chord of
    // about 2.83.
    if (e.a == 0.0) {
        x = e.sx + u * e.sin_sa;
        y = e.sy + u * e.cos_sa;
        return;
    }
    const double c = 2.0 * e.r * std::fabs(std::sin(u / 2.0));
    x = e.sx + c * std::sin(e.sa + u / 2.0);
    y = e.sy + c * std::cos(e.sa + u / 2.0);
}

}  // namespace

KCPointAL::KCPointAL()
{
    Reset();
}

KCPointAL::~KCPointAL()
{
    m_marker3 = 0;
}

KCPointAL& KCPointAL::operator=(const KCPointAL& other)
{
    m_marker3 = BC_OBJECT_MARKER;
    BCArcLine::operator=(other);
    m_end_kind = other.m_end_kind;
    return *this;
}

void KCPointAL::Reset()
{
    m_marker3 = BC_OBJECT_MARKER;
    AllocElements(KC_POINT_AL_ELEMENTS);  // a new array starts at the origin
    m_cnt = 0;
    // With no elements the end pose equals the start pose.
    m_end_x = m_start_x;
    m_end_y = m_start_y;
    m_end_angle = m_start_angle;
    AllocPoints(KC_POINT_AL_POINTS);
    m_point_cnt = 0;
    m_end_kind = 0;
}

int KCPointAL::CopyPoints(const KCPointAL& source)
{
    // The point array takes the source's capacity even when the source has no points; the list
    // here is then left empty and 1 returned.
    AllocPoints(source.m_point_cap);
    if (source.m_point_cnt < 1)
        return 1;
    // Only the element of the first point is matched; every point is then shifted by the same
    // element offset.
    const int k = source.m_points[0].elem;
    if (k < 0 || k >= source.m_cnt || !m_points || m_point_cap < source.m_point_cnt)
        return KCErrReturnB(u"KCPointAL", u"CopyPoints", 173, m_cnt, 0.0);
    const BCArcLineElement& E = source.m_elements[k];
    int found = -1;
    for (int i = 0; i < m_cnt && found < 0; ++i) {
        const BCArcLineElement& e = m_elements[i];
        const bool same_start = Close(e.sx, E.sx) && Close(e.sy, E.sy) && CloseAngle(e.sa, E.sa);
        const bool same_end = Close(e.ex, E.ex) && Close(e.ey, E.ey) && CloseAngle(e.ea, E.ea);
        const bool both_straight = e.a == 0.0 && E.a == 0.0;
        const bool same_turn = (e.a > 0.0 && E.a > 0.0) || (e.a < 0.0 && E.a < 0.0);
        // An element sharing the start or end pose matches when both are straight, or both turn
        // the same way with equal radius. Otherwise a straight of the same direction, or an arc of
        // the same turn and radius, matches when the source element's start lies on it. The first
        // match wins.
        if (same_start || same_end) {
            if (both_straight || (same_turn && Close(e.r, E.r)))
                found = i;
        } else if (both_straight && CloseAngle(e.sa, E.sa)) {
            if (IsPointOnLineElement(E.sx, E.sy, i))
                found = i;
        } else if (same_turn && Close(e.r, E.r)) {
            if (IsPointOnArcElement(E.sx, E.sy, i))
                found = i;
        }
    }
    if (found < 0)
        return KCErrReturnB(u"KCPointAL", u"CopyPoints", 173, m_cnt, 0.0);
    std::copy(source.m_points, source.m_points + source.m_point_cnt, m_points);
    m_point_cnt = source.m_point_cnt;
    // Example: a source whose first point is on element 2, matched to element 5 here, moves every
    // point's element index up by 3.
    for (int j = 0; j < m_point_cnt; ++j)
        m_points[j].elem += found - k;
    return 1;
}

int KCPointAL::GetPointDistances(int m, double* out, int n) const
{
    if (!out || m_point_cnt < 1)
        return 0;
    // Both ends are clamped into the point range, and the walk may run backwards; m == n gives 0.
    // Example: points (0,0), (3,4), (3,10) with m = 0, n = 2 give 5 and 11.
    m = std::clamp(m, 0, m_point_cnt - 1);
    n = std::clamp(n, 0, m_point_cnt - 1);
    const int step = n > m ? 1 : -1;
    int count = 0;
    double sum = 0.0;
    // out receives at most KC_POINT_AL_POINTS running sums.
    for (int i = m; i != n && count < KC_POINT_AL_POINTS; i += step) {
        sum += std::hypot(m_points[i + step].x - m_points[i].x, m_points[i + step].y - m_points[i].y);
        out[count++] = sum;
    }
    return count;
}

int KCPointAL::SetPoint(int n, int e, double x, double y)
{
    if (n < 0 || n >= m_point_cnt)
        return KCErrReturnB(u"KCPointAL", u"SetPoint", 267, m_point_cnt, x);
    BCArcLinePoint& p = m_points[n];
    p.x = x;
    p.y = y;
    p.elem = e;
    p.flag = 1;
    return 1;
}

void KCPointAL::MovePoint(int n, double d)
{
    if (m_cnt < 1 || m_point_cnt < 1 || n < 0 || n >= m_point_cnt) {
        KCErrReturnV(u"KCPointAL", u"MovePoint", 458, 0, 0.0);
        return;
    }
    // The walk starts at the previous point, or at the path start for point 0, and covers |d|; the
    // sign of d is not used.
    int i = 0;
    double rx = m_start_x, ry = m_start_y;
    double off = 0.0;  // a length on straights, a signed angle on arcs
    if (n > 0) {
        const BCArcLinePoint& ref = m_points[n - 1];
        i = ref.elem;
        if (i < 0 || i >= m_cnt) {
            KCErrReturnV(u"KCPointAL", u"MovePoint", 458, 0, 0.0);
            return;
        }
        const BCArcLineElement& e = m_elements[i];
        // An element with zero r gives no length or radius to measure the reference from.
        if (e.r == 0.0) {
            KCErrReturnV(u"KCPointAL", u"MovePoint", 496, m_point_cnt - 1, e.r);
            return;
        }
        rx = ref.x;
        ry = ref.y;
        // off is recovered from the chord to the element start. On a straight it is the chord's
        // length; on an arc it is w = 2 asin(c / 2r), signed like the turn.
        const double c = std::hypot(rx - e.sx, ry - e.sy);
        if (e.a == 0.0) {
            off = c;
        } else {
            const double w = 2.0 * std::asin(std::clamp(c / (2.0 * e.r), -1.0, 1.0));
            off = BCNormalizeAngle(e.a > 0.0 ? w : -w);
        }
    }
    double rest = std::fabs(d);
    // A d of 0 puts point n on the previous point.
    if (rest == 0.0) {
        SetPoint(n, i, rx, ry);
        return;
    }
    const BCArcLineElement& e = m_elements[i];
    // remain is what is left of element i past the reference. For example, a straight of r = 10
    // with off = 4 leaves 6, so d = 3 puts the point 3 further on element i.
    const double remain = e.a == 0.0 ? e.r - off : std::fabs(e.a - off) * e.r;
    if (rest <= remain) {
        double x, y;
        if (e.a == 0.0) {
            x = rx + rest * e.sin_sa;
            y = ry + rest * e.cos_sa;
        } else {
            PlaceOnElement(e, off + (e.a > 0.0 ? rest : -rest) / e.r, x, y);
        }
        SetPoint(n, i, x, y);
        return;
    }
    rest -= remain;
    // Later elements are used up whole until the rest falls within one; a move past the path's end
    // stops at the end of the last element.
    for (int j = i + 1; j < m_cnt; ++j) {
        const BCArcLineElement& f = m_elements[j];
        const double len = f.a == 0.0 ? f.r : std::fabs(f.a * f.r);
        if (rest <= len) {
            double x, y;
            PlaceOnElement(f, f.a == 0.0 ? rest : (f.a > 0.0 ? rest : -rest) / f.r, x, y);
            SetPoint(n, j, x, y);
            return;
        }
        rest -= len;
    }
    const BCArcLineElement& last = m_elements[m_cnt - 1];
    SetPoint(n, m_cnt - 1, last.ex, last.ey);
}

BCArcLinePoint* KCPointAL::AddRayIntersectionPointInRange(int a, int b, double x, double y, double z, double angle,
                                                          double rx, double ry)
{
    // The range is clamped to the elements, and its end is pushed past trailing pure turns to the
    // next element.
    a = std::max(a, 0);
    b = std::min(b, m_cnt - 1);
    while (b >= 0 && b < m_cnt - 1 && m_elements[b].IsPureTurn())
        ++b;
    const double dx = std::sin(angle), dy = std::cos(angle);
    // The best crossing so far is kept while walking; a crossing on the same spot as it (a
    // joint of two elements) moves it to the later element.
    bool have = false;
    double bx = 0.0, by = 0.0, bd = 0.0;
    int be = 0;
    // Crossings are ranked by their distance to (rx, ry), not to the ray start.
    auto offer = [&](double cx, double cy, int elem) {
        const double dist = std::hypot(cx - rx, cy - ry);
        if (!have || std::hypot(cx - bx, cy - by) <= kTol || dist < bd) {
            have = true;
            bx = cx;
            by = cy;
            bd = dist;
            be = elem;
        }
    };
    for (int i = a; i <= b; ++i) {
        const BCArcLineElement& e = m_elements[i];
        if (e.r == 0.0)
            continue;
        if (e.a == 0.0) {
            // A ray that starts on a straight adds its start point at once, ending the search.
            if (IsPointOnLineElement(x, y, i))
                return AddPoint(x, y, z, i);
            double hx, hy;
            if (IntersectLinesPointAngle(e.sx, e.sy, e.sa, x, y, angle, hx, hy)) {
                if (IsInElementBox(i, hx, hy))
                    offer(hx, hy, i);
            } else if (std::fabs((e.sx - x) * dy - (e.sy - y) * dx) <= 0.01) {
                const bool start = std::hypot(x - e.sx, y - e.sy) <= std::hypot(x - e.ex, y - e.ey);
                offer(start ? e.sx : e.ex, start ? e.sy : e.ey, i);
            }
        } else {
            double x1, y1, x2, y2;
            // Of the circle hits inside the element's box, the one nearer the ray start (x, y) is
            // offered.
            const int hits = IntersectLineCircle(x, y, angle, e.cx, e.cy, e.r, &x1, &y1, &x2, &y2);
            bool cand = false;
            double cx = 0.0, cy = 0.0;
            if (hits >= 1 && IsInElementBox(i, x1, y1)) {
                cand = true;
                cx = x1;
                cy = y1;
            }
            if (hits == 2 && IsInElementBox(i, x2, y2) &&
                (!cand || std::hypot(x2 - x, y2 - y) < std::hypot(cx - x, cy - y))) {
                cand = true;
                cx = x2;
                cy = y2;
            }
            if (cand)
                offer(cx, cy, i);
        }
    }
    // With no crossing nothing is added and null is returned; otherwise the point is added with
    // height z on the chosen element.
    if (!have)
        return nullptr;
    return AddPoint(bx, by, z, be);
}
