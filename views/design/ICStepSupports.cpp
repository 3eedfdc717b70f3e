/*
 * Works out where one tread bears on its beams and whether each side bears enough. ICFlattenPath
 * turns the step's arc paths into polylines, and the two rules build on it. The saddled rule finds
 * the stretches of a beam where both faces lie inside the step's outline. The lateral rule finds
 * the stretch of the step's side edge that runs at the step distance from a beam face.
 * ICCalcStepSupports fetches the outline and side edges from KIStep, applies the rule of the
 * construction type to each beam, tags the pieces and sums them per side.
 */
#include "views/design/ICStepSupports.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/KIStep.h"
#include "model/ACConstr.h"

namespace {

constexpr double kInsideTol = 0.01;  // a face this close to the outline counts as inside
constexpr double kLateralTol = 1.0;  // the step edge's play around the step distance
// One degree in radians. A 90° arc gives ceil(90 − 1e-9) = 90 chords; the small subtraction keeps
// an exact multiple from rounding up to one chord more.
constexpr double kMaxChord = std::numbers::pi / 180.0;

struct Interval {
    double a, b;
};

double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }

// Distance of a point to the segment (x1, y1)-(x2, y2).
double SegmentDistance(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double ll = dx * dx + dy * dy;
    // Projection parameter of the point on the segment; a zero-length segment falls back to its
    // start point, and the clamp keeps the foot on the segment.
    double t = ll > 0.0 ? ((px - x1) * dx + (py - y1) * dy) / ll : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// Inside the closed polygon (even-odd) or within the tolerance of its boundary.
bool InsideOrOn(const std::vector<double>& poly, double x, double y)
{
    const int n = static_cast<int>(poly.size() / 2);
    bool in = false;
    // j trails i, starting at the last corner, so the closing edge from the last corner back to
    // the first is tested as well.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const double xi = poly[2 * i], yi = poly[2 * i + 1], xj = poly[2 * j], yj = poly[2 * j + 1];
        // Tested before the parity, so a point on an edge counts as inside however the ray
        // crossings fall.
        if (SegmentDistance(x, y, xi, yi, xj, yj) <= kInsideTol)
            return true;
        // Even-odd ray to the right; the strict straddle test skips horizontal edges, so yj − yi
        // is never zero here.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            in = !in;
    }
    return in;
}

// The stretches (stations from the line's start) of a line that lie inside the polygon.
std::vector<Interval> InsideStretches(const std::vector<double>& poly, const BCLine& l)
{
    std::vector<Interval> out;
    const int n = static_cast<int>(poly.size() / 2);
    const double len = l.m_length;
    if (n < 3 || len <= 1e-9)
        return out;
    // The line's unit direction, with m_sin as its x part and m_cos as its y part; every station
    // below is a dot product with it.
    const double ux = l.m_sin, uy = l.m_cos;
    // The line's ends and every crossing split it into pieces, each wholly inside or outside.
    // Example: the square 0..10 and the line from (−5, 5) to (15, 5) give the cuts 0, 5, 15, 20,
    // and only 5..15 tests inside.
    std::vector<double> cuts{0.0, len};
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const double xi = poly[2 * i], yi = poly[2 * i + 1], xj = poly[2 * j], yj = poly[2 * j + 1];
        // A corner near the line bounds a stretch that runs along an edge of the outline.
        const double s = (xi - l.m_x1) * ux + (yi - l.m_y1) * uy;
        if (std::fabs(Cross(ux, uy, xi - l.m_x1, yi - l.m_y1)) <= 2.0 * kInsideTol && s > 0.0 && s < len)
            cuts.push_back(s);
        const double ex = xj - xi, ey = yj - yi;
        const double den = Cross(ux, uy, ex, ey);
        // An edge parallel to the line yields no crossing; an edge lying on the line is bounded by
        // the corner cuts above.
        if (std::fabs(den) < 1e-12)
            continue;
        const double wx = xi - l.m_x1, wy = yi - l.m_y1;
        const double t = Cross(wx, wy, ex, ey) / den;  // station on the line
        const double v = Cross(wx, wy, ux, uy) / den;  // parameter on the edge
        if (v >= -1e-9 && v <= 1.0 + 1e-9 && t > 0.0 && t < len)
            cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        if (b - a <= 1e-9)
            continue;
        // A piece has no crossing between its cuts, so testing its midpoint decides the whole
        // piece.
        const double m = (a + b) / 2.0;
        if (!InsideOrOn(poly, l.m_x1 + m * ux, l.m_y1 + m * uy))
            continue;
        // Touching inside pieces merge, so an edge run along the line does not split the stretch.
        if (!out.empty() && std::fabs(out.back().b - a) <= 1e-9)
            out.back().b = b;
        else
            out.push_back({a, b});
    }
    return out;
}

// Every pairwise overlap of the two lists; overlaps of 1e-9 or less are dropped.
std::vector<Interval> Intersect(const std::vector<Interval>& p, const std::vector<Interval>& q)
{
    std::vector<Interval> out;
    for (const Interval& a : p)
        for (const Interval& b : q) {
            const double lo = std::max(a.a, b.a), hi = std::min(a.b, b.b);
            if (hi - lo > 1e-9)
                out.push_back({lo, hi});
        }
    return out;
}

// The foot of a point on the (unbounded) line.
void Foot(const BCLine& l, double x, double y, double& fx, double& fy)
{
    const double s = (x - l.m_x1) * l.m_sin + (y - l.m_y1) * l.m_cos;
    fx = l.m_x1 + s * l.m_sin;
    fy = l.m_y1 + s * l.m_cos;
}

// The line from the point at station s on the face to its perpendicular foot on the other line,
// which spans the beam's width.
BCLine Across(const BCLine& face, double s, const BCLine& other)
{
    const double x = face.XAtStation(s), y = face.YAtStation(s);
    double fx, fy;
    Foot(other, x, y, fx, fy);
    BCLine l;
    l.SetFromPoints(x, y, fx, fy);
    return l;
}

// The point at half the polyline's length; with no points it is (0, 0), and when every segment has
// zero length it is the first point.
void PointAtHalf(const std::vector<double>& xy, double& x, double& y)
{
    const int n = static_cast<int>(xy.size() / 2);
    double total = 0.0;
    for (int i = 1; i < n; ++i)
        total += std::hypot(xy[2 * i] - xy[2 * i - 2], xy[2 * i + 1] - xy[2 * i - 1]);
    x = n > 0 ? xy[0] : 0.0;
    y = n > 0 ? xy[1] : 0.0;
    double run = 0.0;
    for (int i = 1; i < n; ++i) {
        const double l = std::hypot(xy[2 * i] - xy[2 * i - 2], xy[2 * i + 1] - xy[2 * i - 1]);
        if (run + l >= total / 2.0 && l > 0.0) {
            const double t = (total / 2.0 - run) / l;
            x = xy[2 * i - 2] + t * (xy[2 * i] - xy[2 * i - 2]);
            y = xy[2 * i - 1] + t * (xy[2 * i + 1] - xy[2 * i - 1]);
            return;
        }
        run += l;
    }
}

}  // namespace

// The first pair is the path's start, and each element adds its end point; an arc also adds m − 1
// points in between.
void ICFlattenPath(const BCArcLine& path, std::vector<double>& xy)
{
    xy.clear();
    xy.push_back(path.m_start_x);
    xy.push_back(path.m_start_y);
    for (int i = 0; i < path.m_cnt; ++i) {
        const BCArcLineElement& e = path.m_elements[i];
        if (e.IsArc()) {
            // The sense of the sweep from the start direction: the radius turned towards it.
            const double rx = e.sx - e.cx, ry = e.sy - e.cy;
            // The sign of the cross product gives the turning direction, so the radius is rotated
            // the way the arc sweeps.
            const double sense = Cross(rx, ry, e.sin_sa, e.cos_sa) >= 0.0 ? 1.0 : -1.0;
            const int m = std::max(1, static_cast<int>(std::ceil(std::fabs(e.a) / kMaxChord - 1e-9)));
            for (int k = 1; k < m; ++k) {
                const double phi = sense * std::fabs(e.a) * k / m;
                const double c = std::cos(phi), s = std::sin(phi);
                xy.push_back(e.cx + rx * c - ry * s);
                xy.push_back(e.cy + rx * s + ry * c);
            }
        } else if (e.IsPureTurn()) {
            // A pure turn adds no point.
            continue;
        }
        xy.push_back(e.ex);
        xy.push_back(e.ey);
    }
}

double ICSaddledSupport(const BCArcLine& outline, const BCLine& face1, const BCLine& face2,
                        std::vector<ICStepSupport>* pieces)
{
    if (face1.m_length < 1e-6 || face2.m_length < 1e-6)
        return 0.0;
    std::vector<double> poly;
    ICFlattenPath(outline, poly);
    // A closed outline repeats its first point; dropping the copy avoids a zero-length closing
    // edge.
    if (poly.size() >= 4 && std::hypot(poly[0] - poly[poly.size() - 2], poly[1] - poly.back()) < 1e-9) {
        poly.pop_back();
        poly.pop_back();
    }
    const std::vector<Interval> first = InsideStretches(poly, face1);
    std::vector<Interval> second = InsideStretches(poly, face2);
    // The second face's stretches as stations of the first.
    for (Interval& iv : second) {
        // The second face's stretch ends projected onto the first face; min/max orders them when
        // the faces run opposite ways.
        const double a = (face2.XAtStation(iv.a) - face1.m_x1) * face1.m_sin +
                         (face2.YAtStation(iv.a) - face1.m_y1) * face1.m_cos;
        const double b = (face2.XAtStation(iv.b) - face1.m_x1) * face1.m_sin +
                         (face2.YAtStation(iv.b) - face1.m_y1) * face1.m_cos;
        iv = {std::min(a, b), std::max(a, b)};
    }
    double sum = 0.0;
    // Pieces are appended to what the caller passed in; the vector is not cleared.
    for (const Interval& iv : Intersect(first, second)) {
        sum += iv.b - iv.a;
        if (pieces) {
            ICStepSupport p;
            p.start = Across(face1, iv.a, face2);
            p.end = Across(face1, iv.b, face2);
            p.length = iv.b - iv.a;
            pieces->push_back(p);
        }
    }
    return sum;
}

double ICLateralSupport(const BCArcLine& edge, const BCLine& face, const BCLine& other, double distance,
                        std::vector<ICStepSupport>* pieces)
{
    if (face.m_length < 1e-6)
        return 0.0;
    const double ux = face.m_sin, uy = face.m_cos;
    // Signed distance from the face, positive towards the steps (away from the other face).
    const double mx = (other.m_x1 + other.m_x2) / 2.0, my = (other.m_y1 + other.m_y2) / 2.0;
    // The sign is chosen so that the other face's midpoint lies at a negative distance.
    const double sigma = Cross(ux, uy, mx - face.m_x1, my - face.m_y1) > 0.0 ? -1.0 : 1.0;
    auto dist = [&](double x, double y) { return sigma * Cross(ux, uy, x - face.m_x1, y - face.m_y1); };
    auto station = [&](double x, double y) { return (x - face.m_x1) * ux + (y - face.m_y1) * uy; };
    // Keeps t in [lo, hi] where f(t) = f0 + t (f1 - f0) lies in [a, b].
    auto clip = [](double f0, double f1, double a, double b, double& lo, double& hi) {
        const double df = f1 - f0;
        if (std::fabs(df) < 1e-12) {
            if (f0 < a || f0 > b)
                hi = lo - 1.0;
            return;
        }
        double t0 = (a - f0) / df, t1 = (b - f0) / df;
        if (t0 > t1)
            std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    };
    std::vector<double> xy;
    ICFlattenPath(edge, xy);
    double sum = 0.0;
    double run_a = 0.0, run_b = -1.0;  // the stretch being collected, as stations of the face
    double run_len = 0.0;
    auto flush = [&]() {
        if (run_len > 1e-9 && pieces) {
            ICStepSupport p;
            p.start = Across(face, run_a, other);
            p.end = Across(face, run_b, other);
            p.length = run_len;
            pieces->push_back(p);
        }
        run_len = 0.0;
    };
    bool open = false;
    for (size_t i = 2; i + 1 < xy.size(); i += 2) {
        const double x0 = xy[i - 2], y0 = xy[i - 1], x1 = xy[i], y1 = xy[i + 1];
        const double len = std::hypot(x1 - x0, y1 - y0);
        if (len < 1e-12)
            continue;
        double lo = 0.0, hi = 1.0;
        // Keeps the part of the segment within ±1 of the step distance and, on the next line, the
        // part whose foot lies on the face.
        clip(dist(x0, y0), dist(x1, y1), distance - kLateralTol, distance + kLateralTol, lo, hi);
        clip(station(x0, y0), station(x1, y1), 0.0, face.m_length, lo, hi);
        if (hi - lo <= 1e-12) {
            if (open)
                flush();
            open = false;
            continue;
        }
        const double sa = station(x0 + lo * (x1 - x0), y0 + lo * (y1 - y0));
        const double sb = station(x0 + hi * (x1 - x0), y0 + hi * (y1 - y0));
        // A part starting after its segment's start does not join the run before it, so that run
        // is closed first.
        if (open && lo > 1e-9) {
            flush();
            open = false;
        }
        if (!open) {
            run_a = std::min(sa, sb);
            run_b = std::max(sa, sb);
        } else {
            run_a = std::min({run_a, sa, sb});
            run_b = std::max({run_b, sa, sb});
        }
        open = true;
        // The run length is measured along the edge, while run_a and run_b are face stations. An
        // edge parallel to the face from station 100 to 300 gives one piece, 100..300, length 200.
        run_len += (hi - lo) * len;
        sum += (hi - lo) * len;
        // A part ending before its segment's end breaks the run here.
        if (hi < 1.0 - 1e-9) {
            flush();
            open = false;
        }
    }
    if (open)
        flush();
    return sum;
}

bool ICCalcStepSupports(const KIStep& steps, const ACConstr& c, int nflights, int n, ICStepSupportResult& out)
{
    out = ICStepSupportResult{};
    // Other construction types have no step supports.
    if (c.m_type < 0 || c.m_type > 2)
        return false;
    BCArcLine outline, first, second;
    double height = 0.0;
    int rear = 0, arc = 0;
    if (!steps.GetStepOutline(n, outline, height, rear))
        return false;
    // CalcIStep fills the outer edge before the inner one, hence second before first.
    if (!steps.CalcIStep(second, first, n, height, arc))
        return false;
    // At most three flights' beams are read.
    const int nf = std::clamp(nflights, 1, 3);
    const double b = c.ProfileWidth();
    auto add = [&](int beam, int side, const BCLine& f1, const BCLine& f2, const BCLine& face, const BCLine& other) {
        std::vector<ICStepSupport> pieces;
        // Type 1 checks the side's own edge against the face towards the steps; types 0 and 2
        // check the beam's faces against the whole outline.
        const double sum = c.m_type == 1 ? ICLateralSupport(side == 0 ? first : second, face, other, c.m_dstep_beam,
                                                            &pieces)
                                         : ICSaddledSupport(outline, f1, f2, &pieces);
        out.sum[side] += sum;
        for (ICStepSupport& p : pieces) {
            p.beam = beam;
            p.side = side;
            out.supports.push_back(p);
        }
    };
    for (int f = 0; f < nf; ++f) {
        // An inner beam takes even number 2f and the faces a and b, with b towards the steps for
        // the lateral rule. An outer beam takes 2f + 1 and the faces c and d.
        add(2 * f, 0, c.m_beam_a[f], c.m_beam_b[f], c.m_beam_b[f], c.m_beam_a[f]);
        add(2 * f + 1, 1, c.m_beam_c[f], c.m_beam_d[f], c.m_beam_c[f], c.m_beam_d[f]);
    }
    // An extension adds to the outer beam of its owning flight, only when the owner is in range
    // and the extension has length.
    for (int k = 0; k < 2; ++k)
        if (c.m_ext_owner[k] >= 0 && c.m_ext_owner[k] < nf && c.m_ext_c[k].m_length > 0.0)
            add(2 * c.m_ext_owner[k] + 1, 1, c.m_ext_c[k], c.m_ext_d[k], c.m_ext_c[k], c.m_ext_d[k]);
    const BCArcLine* edges[2] = {&first, &second};
    for (int side = 0; side < 2; ++side) {
        // The sum is compared with the profile width within 1e-6.
        out.rests[side] = out.sum[side] >= b - 1e-6;
        std::vector<double> xy;
        ICFlattenPath(*edges[side], xy);
        PointAtHalf(xy, out.label_x[side], out.label_y[side]);
    }
    return true;
}
