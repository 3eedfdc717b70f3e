/*
 * Turns a path of straights and sharp turns, whose x rises between corners, into an envelope,
 * rounds the envelope's corners, and cuts or extends arc-line paths at a given x or y; two helpers
 * work on point lists. CalcPolylineEnvelope checks the source, then walks it from corner to
 * corner. Each straight between two corners is replaced by lines through one or two points from
 * CalcEnvelopeControlPoints, and corners kept sharp are reported as critical points.
 * RoundPolylineEnvelope then turns each remaining turn into an arc tangent to its straights. The
 * two restrict functions find the element that crosses the given coordinate and cut it through
 * CutElementAt, and each caller numbers the failures in its own way.
 */
#include "foundation/geometry/BCPolylineEnvelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCGeom.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/core/KCOutput.h"

namespace {

constexpr double kTol = 1e-6;
constexpr double kPi = std::numbers::pi;

double Norm(double a) { return BCNormalizeAngle(a); }

bool IsStraight(const BCArcLineElement& e) { return e.a == 0.0; }
bool IsTurn(const BCArcLineElement& e) { return e.a != 0.0 && e.r == 0.0; }
bool IsArc(const BCArcLineElement& e) { return e.a != 0.0 && e.r > 0.0; }

// ----- envelope ----------------------------------------------------------------------------

// Critical points of one envelope build: stored while there is room, reported beyond it.
struct CriticalList {
    // Either may be null, and then Add records nothing; count is the caller's running total and is
    // shared by all adds of one build.
    BCCriticalPoint* points;
    int* count;

    void Add(double x, double y) const
    {
        if (!points || !count)
            return;
        // A negative count is treated as full too: nothing is written, and the message is given
        // again on each call.
        if (*count < 0 || *count >= BC_MAX_CRITICAL_POINTS) {
            OutputErrorMessage(u"CalcPolylineEnvelope: too much critical points");
            return;
        }
        BCCriticalPoint& p = points[(*count)++];
        p.x = x;
        p.y = y;
        p.flag = BC_SHARP_TURN;
    }
};

// Draws the path through the control points between two corners: one point, or the first,
// the midpoint of both and the second.
void DrawControlPoints(BCArcLine& path, int n, const double* x, const double* y)
{
    // Any other count, whether 0 or a failure code below 0, draws nothing.
    if (n == 1) {
        path.LineToNoCheck(x[0], y[0]);
    } else if (n == 2) {
        path.LineToNoCheck(x[0], y[0]);
        path.LineToNoCheck(0.5 * (x[0] + x[1]), 0.5 * (y[0] + y[1]));
        path.LineToNoCheck(x[1], y[1]);
    }
}

// Returns 0 for a finished envelope or a source copied unchanged, 1 when exactly one corner was
// kept sharp, and -1 when the source is refused or the walk fails; before a -1, result may already
// be cleared and partly built.
int BuildEnvelope(BCArcLine& result, const BCArcLine& src, const CriticalList& crit)
{
    const int cnt = src.m_cnt;
    const BCArcLineElement* e = src.m_elements;

    // 1. Straight ends of at least 1e-6.
    for (int end : {0, cnt - 1}) {
        // A straight's r is its length, so both end straights must be at least 1e-6 long; a count
        // of 0 fails here, reported with index 0, before any element is read.
        if (cnt == 0 || !IsStraight(e[end]) || e[end].r < kTol) {
            OutputErrorMessage(u"CalcPolylineEnvelope: m_cnt=%d, m_elements[%d] is no straight", cnt,
                               cnt == 0 ? 0 : end);
            return -1;
        }
    }
    // One or two elements, both straight, have no corner to envelope.
    if (cnt <= 2) {
        result = src;
        return 0;
    }
    // 2. Straights and pure turns, never two turns in a row.
    int turns = 0;
    for (int i = 0; i < cnt; ++i) {
        if (IsArc(e[i])) {
            OutputErrorMessage(u"CalcPolylineEnvelope: arc: m_elements[%d].a=%.1f, m_elements[%d].r=%.1f", i,
                               e[i].a, i, e[i].r);
            return -1;
        }
        // A turn is an element with radius 0 and a nonzero angle; arcs with a radius were already
        // rejected just above.
        if (IsTurn(e[i])) {
            if (i > 0 && IsTurn(e[i - 1])) {
                OutputErrorMessage(u"CalcPolylineEnvelope: 2 arcs: m_elements[%d].a=%.1f, m_elements[%d].a=%.1f",
                                   i - 1, e[i - 1].a, i, e[i].a);
                return -1;
            }
            ++turns;
        } else if (e[i].r < kTol) {
            OutputErrorMessage(u"CalcPolylineEnvelope: line: m_elements[%d].a=%.1f, m_elements[%d].r=%.1f", i,
                               e[i].a, i, e[i].r);
            return -1;
        }
    }
    // 3. No corner or one corner.
    if (turns == 0) {
        result = src;
        return 0;
    }
    // A single corner stays as it is but is marked sharp, so RoundPolylineEnvelope leaves it
    // alone, and its start is reported.
    if (turns == 1) {
        result = src;
        for (int i = 0; i < cnt; ++i) {
            if (IsTurn(result.m_elements[i])) {
                result.m_elements[i].type = BC_SHARP_TURN;
                crit.Add(e[i].sx, e[i].sy);
            }
        }
        return 1;
    }
    // 4. The last corner d and the one before it n.
    int d = -1, n = -1;
    // Scanning from the back, d becomes the last turn and n the one before it; the walk finishes
    // at one of the two.
    for (int i = cnt - 1; i >= 0; --i) {
        if (!IsTurn(e[i]))
            continue;
        if (d < 0) {
            d = i;
        } else {
            n = i;
            break;
        }
    }
    if (n < 0) {
        OutputErrorMessage(u"CalcPolylineEnvelope: 2 arcs expected");
        return 1;
    }
    // Result gets room for three times the source's capacity and a fresh start at the source's
    // start; (px, py, pa) follows the envelope's current end point and direction.
    result.AllocElements(3 * src.m_element_cap);
    result.Clear();
    result.SetStart(src.m_start_x, src.m_start_y, src.m_start_angle);
    double px = e[0].ex, py = e[0].ey, pa = e[0].sa;
    const BCArcLineElement& last = e[cnt - 1];
    // The end counts as level when the last straight's y changes by less than 1e-6.
    const bool lastLevel = std::fabs(last.sy - last.ey) < kTol;
    double cx[2], cy[2];

    // 5. The walk.
    int k = 0;
    while (k < cnt) {
        const BCArcLineElement& el = e[k];
        if (IsStraight(el)) {
            result.AppendElement(el.r, 0.0, 0.0, 0);
            px = el.ex;
            py = el.ey;
            pa = el.ea;
            ++k;
            continue;
        }
        if (el.type == 3) {
            // A corner inside a joint stays sharp; the turn brings the envelope onto the
            // direction of the straight after it.
            result.AppendElement(0.0, Norm(el.ea - result.m_end_angle), el.extra, BC_SHARP_TURN);
            crit.Add(el.sx, el.sy);
            pa = el.ea;
            ++k;
            continue;
        }
        if (el.type == 2) {
            // The envelope reached this corner already in its end direction.
            if (std::fabs(Norm(pa - el.ea)) > kTol) {
                OutputErrorMessage(u"CalcPolylineEnvelope: wrong arc");
                return -1;
            }
            ++k;
            continue;
        }
        // The second-to-last corner ends the walk. With a level end and a single straight before
        // the last corner, the envelope cuts across to the end point. Here pi/2 is the +x
        // direction under end = start + length * (sin, cos), which is the direction of the level
        // last straight.
        if (k == n) {
            if (lastLevel && d == n + 2) {
                const int nc = CalcEnvelopeControlPoints(px, py, pa, src.m_end_x, src.m_end_y, kPi / 2, cx, cy);
                // When there are two control points, only the first is used here, and it is
                // reported as a critical point.
                if (nc >= 1) {
                    result.LineToNoCheck(cx[0], cy[0]);
                    crit.Add(cx[0], cy[0]);
                }
                result.LineToNoCheck(src.m_end_x, src.m_end_y, 0.0, BC_SHARP_TURN);
            } else {
                // Otherwise the envelope keeps half of the straight after corner n, runs straight
                // to the last corner, then goes on to the end, which is marked sharp.
                result.AppendElement(0.5 * e[n + 1].r, 0.0, 0.0, 0);
                result.LineToNoCheck(e[d].sx, e[d].sy);
                result.LineToNoCheck(src.m_end_x, src.m_end_y, 0.0, BC_SHARP_TURN);
                if (result.m_cnt >= 2 && IsTurn(result.m_elements[result.m_cnt - 2]))
                    crit.Add(e[d].sx, e[d].sy);
            }
            return 0;
        }
        // The last corner is reached only when corner n was of type 2 or 3. A non-level end whose
        // turn is at least 0.5 degree is bridged through control points before the end point.
        if (k == d) {
            if (!lastLevel && std::fabs(el.a) >= 0.5 * kPi / 180.0) {
                const int nc = CalcEnvelopeControlPoints(px, py, pa, src.m_end_x, src.m_end_y, last.sa, cx, cy);
                DrawControlPoints(result, nc, cx, cy);
            }
            result.LineToNoCheck(src.m_end_x, src.m_end_y);
            return 0;
        }
        // A middle corner needs the next corner exactly two elements on, so a single straight lies
        // between them; that straight is replaced by the lines through the control points.
        const int j = k + 2;
        if (j >= cnt || !IsTurn(e[j])) {
            OutputErrorMessage(u"CalcPolylineEnvelope: arc expected (j = %d)", j);
            return -1;
        }
        const double qx = e[j].sx, qy = e[j].sy;
        // The direction aimed at the next corner is its end direction for type 2, else the
        // bisector of its turn; for example, sa 0.2 with a 0.4 gives 0.4.
        const double qa = e[j].type == 2 ? e[j].ea : Norm(e[j].sa + 0.5 * e[j].a);
        const int nc = CalcEnvelopeControlPoints(px, py, pa, qx, qy, qa, cx, cy);
        if (nc < 1) {
            OutputErrorMessage(u"CalcPolylineEnvelope: no intermediate points (n = %d, i = %d)", nc, k);
            return -1;
        }
        DrawControlPoints(result, nc, cx, cy);
        result.LineToNoCheck(qx, qy);
        px = qx;
        py = qy;
        pa = qa;
        k = j;
    }
    return 0;
}

// ----- cuts --------------------------------------------------------------------------------

// Codes of one cut; the rising and the falling cut number their failures differently.
struct CutCodes {
    int startEmpty, startShortEmpty, endEmpty, endShortEmpty;
};

// Removes a last element shorter than 1e-6; the code when that empties the path, else 0.
int DropShortLast(BCArcLine& path, int code)
{
    if (path.m_cnt > 0 && path.m_elements[path.m_cnt - 1].r < kTol) {
        path.RemoveLastElements(1);
        if (path.m_cnt == 0)
            return code;
    }
    return 0;
}

// Cuts the path in element k where it reaches the value v of one coordinate (x for the
// vertical cut, y for the horizontal one).
int CutElementAt(BCArcLine& path, int k, double v, bool vertical, const CutCodes& codes)
{
    // Element k is removed and appended again in shortened form, so its data are read from a copy.
    const BCArcLineElement el = path.m_elements[k];
    const double s = vertical ? el.sx : el.sy;
    const double t = vertical ? el.ex : el.ey;
    // A cut within 1e-6 of the element's start drops that element and all after it; near its end
    // the element stays and only the later ones go.
    if (std::fabs(v - s) <= kTol) {
        path.RemoveLastElements(path.m_cnt - k);
        if (path.m_cnt == 0)
            return codes.startEmpty;
        return DropShortLast(path, codes.startShortEmpty);
    }
    if (std::fabs(v - t) <= kTol) {
        path.RemoveLastElements(path.m_cnt - k - 1);
        if (path.m_cnt == 0)
            return codes.endEmpty;
        return DropShortLast(path, codes.endShortEmpty);
    }
    if (IsStraight(el)) {
        if (std::fabs(t - s) < kTol)
            return -13000;
        // A straight keeps the share of its length that matches the share of its coordinate span;
        // for example, r 10, s 2, t 6 and v 3 give 2.5.
        const double length = el.r * (v - s) / (t - s);
        path.RemoveLastElements(path.m_cnt - k);
        if (length > kTol)
            path.AppendElement(length, 0.0, el.extra, el.type);
        return 0;
    }
    // An arc: where the line through v meets the element's circle.
    double hx[2], hy[2];
    const int hits = vertical ? IntersectLineEquationCircle(1.0, 0.0, v, el.cx, el.cy, el.r, &hx[0], &hy[0],
                                                            &hx[1], &hy[1])
                              : IntersectLineEquationCircle(0.0, 1.0, v, el.cx, el.cy, el.r, &hx[0], &hy[0],
                                                            &hx[1], &hy[1]);
    if (hits < 1)
        return -11000;
    int on = -1;
    for (int i = 0; i < hits && i < 2; ++i) {
        if (path.IsPointOnArcElement(hx[i], hy[i], k)) {
            on = i;
            break;
        }
    }
    if (on < 0)
        return -12000;
    // The kept sweep follows from the chord between the start and the hit, with half angle
    // asin(chord / 2r); for example, r 5 and chord 5 give pi/6, so the sweep is pi/3, signed as a.
    const double chord = std::hypot(hx[on] - el.sx, hy[on] - el.sy);
    const double half = std::asin(std::min(1.0, chord / (2.0 * el.r)));
    const double sweep = el.a > 0.0 ? 2.0 * half : -2.0 * half;
    path.RemoveLastElements(path.m_cnt - k);
    if (std::fabs(sweep) * el.r > kTol)
        path.AppendElement(el.r, sweep, el.extra, el.type);
    return 0;
}

}  // namespace

// ----- envelope ----------------------------------------------------------------------------

int CalcPolylineEnvelope(BCArcLine& result, const BCArcLine& source, BCCriticalPoint* crit, int* count)
{
    const CriticalList list{crit, count};
    // BuildEnvelope reallocates and clears result while it still reads the source, so a source
    // that is also the result is copied first.
    if (&result == &source) {
        const BCArcLine copy(source);
        return BuildEnvelope(result, copy, list);
    }
    return BuildEnvelope(result, source, list);
}

// Needs x1 above x0 by more than 1e-6, and output arrays with room for two points; returns 1 or 2
// as the number of points written, or -1.
int CalcEnvelopeControlPoints(double x0, double y0, double a0, double x1, double y1, double a1, double* x,
                              double* y)
{
    if (!x || !y || !(x1 > x0 + kTol))
        return -1;
    const double dx = x1 - x0;
    BCLine first, second;
    first.SetThroughPointAngle(100000.0, x0, y0, a0, 100000.0);
    second.SetThroughPointAngle(100000.0, x1, y1, a1, 100000.0);
    double ix = 0.0, iy = 0.0;
    // A single crossing point is kept when it lies in the middle three quarters of the x span; for
    // example, x0 0 and x1 8 accept 1 < ix < 7.
    if (first.Intersect(second, 1, ix, iy) && ix > x0 + dx / 8.0 && ix < x1 - dx / 8.0) {
        x[0] = ix;
        y[0] = iy;
        return 1;
    }
    // Straight up through the quarter points.
    if (!first.IntersectRay(x0 + dx / 4.0, -1000000.0, 0.0, x[0], y[0]))
        return -1;
    // Just as the first line is met at x0 + dx/4, the second is met at x0 + 3dx/4 by a ray rising
    // from far below (angle 0 runs toward +y); x0 0 and x1 8 give x 2 and 6.
    if (!second.IntersectRay(x0 + 3.0 * dx / 4.0, -1000000.0, 0.0, x[1], y[1]))
        return -1;
    return 2;
}

int RoundPolylineEnvelope(BCArcLine& path)
{
    // Returns 0, or -1 with the path as it was when the first element is not a straight of at
    // least 1e-6 or a turn to be rounded lacks straights on both sides.
    if (path.m_cnt < 1 || !IsStraight(path.m_elements[0]) || path.m_elements[0].r < kTol) {
        OutputErrorMessage(u"RoundPolylineEnvelope: invalid first element");
        return -1;
    }
    // The path never holds more elements than it started with, so its elements in use and its
    // ends are all a refusal has to put back.
    const int cnt = path.m_cnt;
    const std::vector<BCArcLineElement> elems(path.m_elements, path.m_elements + cnt);
    const double ends[6] = {path.m_start_x, path.m_start_y, path.m_start_angle,
                            path.m_end_x,   path.m_end_y,   path.m_end_angle};
    const int point_cnt = path.m_point_cnt;
    auto restore = [&] {
        std::copy(elems.begin(), elems.end(), path.m_elements);
        path.m_cnt = cnt;
        path.m_start_x = ends[0];
        path.m_start_y = ends[1];
        path.m_start_angle = ends[2];
        path.m_end_x = ends[3];
        path.m_end_y = ends[4];
        path.m_end_angle = ends[5];
        path.m_point_cnt = point_cnt;
    };
    // The path is rebuilt from its first element, and each later element is appended again,
    // rounded where that applies.
    path.RemoveLastElements(cnt - 1);
    if (cnt < 2)
        return 0;
    constexpr double kSmallestTurn = 1.7453292519943296e-05;  // 0.001 degrees
    for (int i = 1; i < cnt; ++i) {
        const BCArcLineElement& el = elems[i];
        // A turn is rounded only when it exceeds 0.001 degree and lacks the sharp bit, so corners
        // kept sharp by the envelope stay corners.
        const bool round = IsTurn(el) && std::fabs(el.a) > kSmallestTurn && (el.type & BC_SHARP_TURN) == 0;
        if (!round) {
            path.AppendElement(el.r, el.a, el.extra, el.type);
            continue;
        }
        // prev is the element last appended, so a straight between two rounded corners offers only
        // what the first rounding left of it; when that was used up, prev is an arc and the whole
        // rounding is refused.
        const BCArcLineElement* prev = path.m_cnt > 0 ? &path.m_elements[path.m_cnt - 1] : nullptr;
        const BCArcLineElement* next = i + 1 < cnt ? &elems[i + 1] : nullptr;
        if (!prev || !IsStraight(*prev) || prev->r < kTol || !next || !IsStraight(*next) || next->r < kTol) {
            restore();
            return -1;
        }
        // When either straight is at most 0.01 long, the turn stays sharp and the next straight is
        // handled as an element of its own.
        if (prev->r <= 0.01 || next->r <= 0.01) {
            path.AppendElement(el.r, el.a, el.extra, el.type);
            continue;
        }
        const double w = std::min(prev->r, next->r);
        // The arc's tangent length R * tan(|a|/2) equals the shorter straight w; for example, w 2
        // and a pi/2 give R 2, and both straights lose 2.
        const double radius = std::fabs(w / std::tan(el.a / 2.0));
        // Above radius 100000, the turn and the next straight are copied unchanged.
        if (radius > 100000.0) {
            path.AppendElement(el.r, el.a, el.extra, el.type);
            path.AppendElement(next->r, next->a, next->extra, next->type);
        } else {
            const BCArcLineElement before = *prev;
            path.RemoveLastElements(1);
            // A straight used up to within 1e-6 is dropped instead of kept at zero length.
            if (before.r - w > kTol)
                path.AppendElement(before.r - w, 0.0, before.extra, before.type);
            path.AppendElement(radius, el.a, el.extra, el.type);
            if (next->r - w > kTol)
                path.AppendElement(next->r - w, 0.0, next->extra, next->type);
        }
        ++i;  // the next straight is used up
    }
    return 0;
}

// Returns -1 when x lies at or before the start and 1 when it lies at or beyond the end, both with
// the path unchanged; otherwise returns the cut's code, 0 or a negative failure.
int RestrictRisingArcLineEndToX(int trace_flag, BCArcLine& path, double x)
{
    if (path.m_cnt < 1 || !path.m_elements) {
        OutputErrorMessage(u"RestrictRisingArcLineEndToX 1 show_dbg_info=%d ret=%d", trace_flag, -1000);
        return -1000;
    }
    // A path whose x falls is handled as its mirror image.
    const double sign = path.m_end_x >= path.m_start_x ? 1.0 : -1.0;
    // Multiplying by sign handles a falling path as a rising one; for example, start 10, end 0 and
    // x 4 compare -4 against -10 and 0.
    const double u = sign * x;
    if (u < sign * path.m_start_x + kTol)
        return -1;
    if (u > sign * path.m_end_x - kTol)
        return 1;
    int k = -1;
    for (int i = 0; i < path.m_cnt; ++i) {
        const double s = sign * path.m_elements[i].sx, t = sign * path.m_elements[i].ex;
        // The chosen element is the first whose x span holds x, open at its start, so a cut at a
        // shared end point falls into the earlier element.
        if ((s < u && u <= t) || (t <= u && u < s)) {
            k = i;
            break;
        }
    }
    if (k < 0)
        return -4000;
    return CutElementAt(path, k, x, true, CutCodes{-5000, -6000, -7000, -8000});
}

// Returns -1000 for an empty path, -2000 unless y falls by at least 1e-6 from start to end, -3000
// when y is not below the start by more than 1e-6, and otherwise 0 or the cut's code.
int RestrictFallingArcLineEndToY(BCArcLine& path, double y)
{
    if (path.m_cnt < 1 || !path.m_elements)
        return -1000;
    if (!(path.m_start_y - path.m_end_y >= kTol))
        return -2000;
    if (y > path.m_start_y - kTol)
        return -3000;
    // For a last straight, the new one is drawn from its start, and its length is the drop divided
    // by the absolute cosine of its direction; for example, a drop of 4 at cos -0.8 gives 5.
    if (y <= path.m_end_y) {
        // Extend the path down to y along its last direction.
        const BCArcLineElement last = path.m_elements[path.m_cnt - 1];
        if (IsStraight(last)) {
            // A lone straight would leave nothing to extend: refused with the path as it was.
            if (path.m_cnt == 1)
                return -20000;
            path.RemoveLastElements(1);
        }
        const double c = std::cos(last.sa);
        // A cosine within 1e-6 of 0 gives no usable length, so the path instead runs to the point
        // at y directly below its end.
        if (std::fabs(c) <= kTol) {
            path.LineTo(path.m_end_x, y, last.extra, last.type);
        } else {
            const double length = std::fabs((path.m_end_y - y) / c);
            path.AppendElement(length, 0.0, length, last.type);
        }
        return 0;
    }
    int k = -1;
    // Searching from the back finds the last element that falls through y, counting its start but
    // not its end.
    for (int i = path.m_cnt - 1; i >= 0; --i) {
        const BCArcLineElement& el = path.m_elements[i];
        if (el.sy >= y && y > el.ey) {
            k = i;
            break;
        }
    }
    if (k < 0)
        return -5000;
    return CutElementAt(path, k, y, false, CutCodes{-6000, -7000, -8000, -9000});
}

// ----- point polylines ---------------------------------------------------------------------

int OffsetPolyline(BCPolylinePoint* points, int n, double d, double shortest)
{
    if (!points)
        return -1;
    // An offset of 0 moves nothing and only flags each inner point that lies on the straight
    // through its neighbours, meaning its two legs add up to the direct distance within 1e-6.
    if (d == 0.0) {
        for (int i = 1; i + 1 < n; ++i) {
            const BCPolylinePoint& a = points[i - 1];
            const BCPolylinePoint& b = points[i];
            const BCPolylinePoint& c = points[i + 1];
            const double ab = std::hypot(b.x - a.x, b.y - a.y), bc = std::hypot(c.x - b.x, c.y - b.y);
            if (std::fabs(ab + bc - std::hypot(c.x - a.x, c.y - a.y)) < kTol)
                points[i].flags |= BC_POINT_STRAIGHT_ON;
        }
        return 0;
    }
    if (n < 2)
        return -1;
    struct Seg {
        double angle, x1, y1, x2, y2;
    };
    std::vector<Seg> segs(static_cast<size_t>(n - 1));
    for (int i = 0; i + 1 < n; ++i) {
        const BCPolylinePoint& a = points[i];
        const BCPolylinePoint& b = points[i + 1];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // With more than two points, any leg shorter than |shortest| fails the whole offset before
        // any point has moved.
        if (n > 2 && len < std::fabs(shortest))
            return -1;
        const double angle = std::atan2(b.x - a.x, b.y - a.y);
        // The angle is measured from +y as atan2(dx, dy), and the offset (d cos, -d sin) lies to
        // the right for positive d; for example, a leg from (0,0) to (0,10) with d 2 becomes (2,0)
        // to (2,10).
        const double rx = d * std::cos(angle), ry = -d * std::sin(angle);
        segs[static_cast<size_t>(i)] = Seg{angle, a.x + rx, a.y + ry, b.x + rx, b.y + ry};
    }
    // New positions first, so that a parallel pair leaves the points as they were.
    std::vector<BCPolylinePoint> out(points, points + n);
    out[0].x = segs[0].x1;
    out[0].y = segs[0].y1;
    out[static_cast<size_t>(n - 1)].x = segs.back().x2;
    out[static_cast<size_t>(n - 1)].y = segs.back().y2;
    for (int i = 1; i + 1 < n; ++i) {
        const Seg& before = segs[static_cast<size_t>(i - 1)];
        const Seg& after = segs[static_cast<size_t>(i)];
        BCPolylinePoint& p = out[static_cast<size_t>(i)];
        // Offset legs that already meet end to start mean the point lies on a straight.
        if (std::fabs(before.x2 - after.x1) < kTol && std::fabs(before.y2 - after.y1) < kTol) {
            p.x = before.x2;
            p.y = before.y2;
            p.flags |= BC_POINT_STRAIGHT_ON;
        } else if (!IntersectLinesPointAngle(before.x1, before.y1, before.angle, after.x1, after.y1, after.angle,
                                             p.x, p.y)) {
            // Parallel within the tolerance: a point that lies on the line through its neighbours
            // up to rounding moves by d square to that line; a turn back has no offset point.
            if (std::cos(after.angle - before.angle) <= 0.0)
                return -1;
            p.x = (before.x2 + after.x1) / 2.0;
            p.y = (before.y2 + after.y1) / 2.0;
            p.flags |= BC_POINT_STRAIGHT_ON;
        }
    }
    std::copy(out.begin(), out.end(), points);
    return 0;
}

int InterpolateTable(int n, double v, BCPolylinePoint* rows, int capacity)
{
    if (!rows || n < 0 || n > capacity)
        return -1;
    double highest = -HUGE_VAL;
    for (int i = 0; i < n; ++i)
        highest = std::max(highest, rows[i].y);
    for (int i = 0; i + 1 < n; ++i) {
        const BCPolylinePoint& a = rows[i];
        BCPolylinePoint& b = rows[i + 1];
        // The first pair that brackets v decides, and the return is the number of rows ending at
        // v; for example, rows (0,0) and (5,10) with v 4 turn row 2 into (2,4) and return 2.
        if (!(a.y <= v && v <= b.y))
            continue;
        if (v == a.y)
            return i + 1;
        if (v == b.y)
            return i + 2;
        // A flat pair that brackets v without equalling either row ends at its first row.
        if (b.y - a.y < kTol)
            return i + 1;
        b.x = a.x + (b.x - a.x) * (v - a.y) / (b.y - a.y);
        b.y = v;
        return i + 2;
    }
    // With no bracket, a v that is not above every row gives -1.
    if (v <= highest)
        return -1;
    // Above every row, a last pair with a slope is carried on to v in rows[n]; for example, (0,0)
    // and (5,10) with v 20 add (10,20) and return 3. A full table then gives -1, while a flat last
    // pair or fewer than two rows return n.
    if (n >= 2 && std::fabs(rows[n - 1].y - rows[n - 2].y) >= kTol) {
        if (n >= capacity)
            return -1;
        const BCPolylinePoint& a = rows[n - 2];
        const BCPolylinePoint& b = rows[n - 1];
        BCPolylinePoint& c = rows[n];
        c.x = b.x + (b.x - a.x) * (v - b.y) / (b.y - a.y);
        c.y = v;
        c.flags = 0;
        c.reserved = 0;
        return n + 1;
    }
    return n;
}
