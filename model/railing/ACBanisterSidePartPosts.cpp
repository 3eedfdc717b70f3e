// Posts and control points of a railing side part.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

int ACBanisterSidePart::AddPost(int flags, double station)
{
    if (m_nposts < 0 || m_nposts >= BAN_MAX_POSTS)
        return 0;
    const int n = m_nposts;
    PlacePost(n, station);
    PostRecord& rec = m_posts[n];
    rec.m_word = POST_RECORD_WORD;
    rec.m_flags = flags | m_flight;
    rec.m_reserved8 = 0;
    rec.m_reserved12 = 0;
    rec.m_length_below = m_post_step_dl;
    rec.m_reserved56 = 0.0;
    ++m_nposts;

    // In front of the first earlier post at the same or a greater station.
    for (int i = 0; i < n; ++i) {
        if (m_posts[i].m_station >= rec.m_station) {
            const PostRecord moved = rec;
            for (int k = n; k > i; --k)
                m_posts[k] = m_posts[k - 1];
            m_posts[i] = moved;
            break;
        }
    }
    return 1;
}

// Foot height by the step line: the step point that the post stands behind.
double ACBanisterSidePart::FootHeightFromSteps(double x) const
{
    for (int i = Count(m_step_line) - 1; i >= 1; --i) {
        const BCLinePoint& p = Pt(m_step_line, i);
        const bool nosing = (p.type & BAN_POINT_NOSING) != 0;
        const double s = nosing ? p.station - m_post_d / 2.0 : p.station - m_post_d / 2.0 - m_overlap;
        if (s < x)
            return p.z - m_post_step_ds0;
    }
    const int n = Count(m_line);
    const double z = n >= 2 ? Pt(m_line, 1).z : (n == 1 ? Pt(m_line, 0).z : 0.0);
    return z - m_post_step_ds0;
}

double ACBanisterSidePart::FootHeight(double x) const
{
    // Without a stringer line the post feet come from the steps.
    if (m_post_measurement == 2 || Count(m_string_line) == 0)
        return FootHeightFromSteps(x);
    if ((m_post_measurement == 0 || m_post_measurement == 1) && m_constr_type == 3) {
        if (m_post_measurement == 0)
            return m_string_line.GetZAtStation(x) - m_post_step_ds0;
        return LoweredStringLine().GetZAtStation(x);
    }
    for (int i = Count(m_string_line) - 1; i >= 1; --i) {
        const BCLinePoint& p = Pt(m_string_line, i);
        if (p.station + m_post_step_ds1 < x)
            return p.z - m_post_step_ds0;
    }
    return Pt(m_string_line, 0).z - m_post_step_ds0;
}

int ACBanisterSidePart::PlacePost(int n, double x)
{
    if (n < 0 || n >= BAN_MAX_POSTS)
        return 1;
    if (x < m_post_range0)
        x = m_post_range0;
    if (x > m_post_range1)
        x = m_post_range1;
    PostRecord& rec = m_posts[n];
    rec.m_station = x;
    rec.m_x = m_line.m_x1 + x * m_line.m_sin;
    rec.m_y = m_line.m_y1 + x * m_line.m_cos;
    rec.m_z = FootHeight(x);
    rec.m_length_below = m_post_step_dl;
    return 1;
}

double ACBanisterSidePart::DistributePosts(int flags)
{
    if (m_nposts < 3)
        return 0.0;
    const int k = m_nposts - 1;
    const double first = m_posts[0].m_station;
    const double s = (m_posts[k].m_station - first) / k;
    if (flags & 1) {
        for (int i = 1; i < k; ++i) {
            const int post_flags = m_posts[i].m_flags;
            RemovePost(i);
            AddPost(post_flags, first + i * s);
        }
    }
    if (flags & 2) {
        int j = 2;
        const int nl = Count(m_line);
        for (int i = 1; i < k; ++i) {
            const double station = m_posts[i].m_station;
            int found = -1;
            for (int p = j; p < nl; p += 2) {
                if (Pt(m_line, p).station > station)
                    break;
                found = p;
            }
            if (found >= j) {
                const int post_flags = m_posts[i].m_flags;
                RemovePost(i);
                AddPost(post_flags, Pt(m_line, found).station + m_dstep_raster);
                j += 2;
            }
        }
    }
    // A post moved onto the end of the post range may meet the last one there.
    MergePostsAtOneStation(*this, BAN_MAX_POSTS);
    return s;
}

int ACBanisterSidePart::IsPostPosFree(double x) const
{
    if (x < m_post_range0 || x > m_post_range1)
        return 0;
    for (int i = 0; i < m_nposts; ++i)
        if (std::fabs(m_posts[i].m_station - x) < m_min_dpost + m_post_d)
            return 0;
    if (m_nposts > 0) {
        if ((m_corner_post & 1) && x < m_posts[0].m_station)
            return 0;
        if ((m_corner_post & 2) && x > m_posts[m_nposts - 1].m_station)
            return 0;
    }
    return 1;
}

int ACBanisterSidePart::UpdatePosts()
{
    if (m_post_measurement != 1)
        m_post_ending &= ~4;
    if (m_nposts < 2) {
        if (m_r0b == -3.0)
            m_r0b = -1.0;
        if (m_r1b == -3.0)
            m_r1b = -1.0;
    }
    for (int i = 0; i < m_nposts; ++i)
        PlacePost(i, m_posts[i].m_station);
    MergePostsAtOneStation(*this, BAN_MAX_POSTS);
    return 1;
}

void ACBanisterSidePart::RemovePost(int n)
{
    if (n < 0 || n >= m_nposts)
        return;
    for (int k = n; k + 1 < m_nposts; ++k)
        m_posts[k] = m_posts[k + 1];
    --m_nposts;
    m_posts[m_nposts] = PostRecord{};
}

int ACBanisterSidePart::DeleteSelectedPosts()
{
    for (int i = 0; i < m_nposts;) {
        const int f = m_posts[i].m_flags;
        if ((f & POST_FLAG_SELECTED) && !(f & POST_FLAG_CORNER))
            RemovePost(i);
        else
            ++i;
    }
    return UpdatePosts();
}

int ACBanisterSidePart::UpdateCornerPosts()
{
    // A corner post the user had selected stays selected where it is put again.
    int selected = 0;
    if (m_nposts > 0 && (m_posts[0].m_flags & POST_FLAG_CORNER))
        selected |= (m_posts[0].m_flags & POST_FLAG_SELECTED) ? 1 : 0;
    if (m_nposts > 0 && (m_posts[m_nposts - 1].m_flags & POST_FLAG_CORNER))
        selected |= (m_posts[m_nposts - 1].m_flags & POST_FLAG_SELECTED) ? 2 : 0;
    for (int i = 0; i < m_nposts;) {
        if (m_posts[i].m_flags & POST_FLAG_CORNER)
            RemovePost(i);
        else
            ++i;
    }
    m_corner_post &= 3;
    if (m_angle0 == 0.0)
        m_corner_post &= ~1;
    if (m_angle1 == 0.0)
        m_corner_post &= ~2;
    double upper = 0.0;
    GetPostRange(upper);
    if (m_corner_post & 1) {
        if (!(m_fill_flags & 0x80))
            m_r0b = -3.0;
        AddPost(POST_FLAG_CORNER | ((selected & 1) ? POST_FLAG_SELECTED : 0), m_post_range0);
    }
    if (m_corner_post & 2) {
        if (!(m_fill_flags & 0x80))
            m_r1b = -3.0;
        AddPost(POST_FLAG_CORNER | ((selected & 2) ? POST_FLAG_SELECTED : 0), m_post_range1);
    }
    MergePostsAtOneStation(*this, BAN_MAX_POSTS);
    return 1;
}

void ACBanisterSidePart::ResetControlPoints(int flag)
{
    if (flag == 1) {
        SetControlPointsAtSteps();
        return;
    }
    const int n = Count(m_line);
    if (n < 2)
        return;
    for (int i = 0; i < 2; ++i) {
        const BCLinePoint& p = Pt(m_line, i == 0 ? 0 : n - 1);
        ControlRecord& c = m_controls[i];
        c = ControlRecord{};
        c.m_word = CONTROL_RECORD_WORD;
        c.m_flags = m_flight;
        c.m_station = i == 0 ? p.station + 0.01 : p.station - 0.01;
        c.m_height = p.z;
    }
    m_ncontrols = 2;
    UpdateEndControlPoints();
}

void ACBanisterSidePart::UpdateEndControlPoints()
{
    const int n = Count(m_line);
    if (n < 2 || m_ncontrols < 2)
        return;
    ControlRecord& first = m_controls[0];
    ControlRecord& last = m_controls[m_ncontrols - 1];
    first.m_station = Pt(m_line, 0).station + 0.01;
    last.m_station = Pt(m_line, n - 1).station - 0.01;
    first.m_height = GetHandrailHeightAt(first.m_station);
    last.m_height = GetHandrailHeightAt(last.m_station);
}

namespace {

// The default handrail of a side that follows control points: over every nosing it lies between
// the height set and kBand above it, and the lower fill (parallel to it) leaves no 150 mm cube
// through under it; interior control points keep kControlGap from the ends of their side line
// and from each other, and each bends the handrail by at least kMinKink (a smaller kink is bent,
// not sawn, and is left out). The flights of one side are fitted as one handrail: where two side
// parts meet, both end at the same height.
constexpr double kBand = 100.0;
constexpr double kBandMargin = 0.5;
constexpr double kCube = 150.0;
constexpr double kControlGap = 250.0;
// A level run round a corner longer than this is a landing, not a winder that turns the corner.
constexpr double kLanding = 1000.0;
constexpr double kMinKink = 3.0 * 3.14159265358979323846 / 180.0;
constexpr int kLayouts = 8;  // the narrowing bands a layout of the control points is tried in
// Horizontal bars lie at most this far apart, square to them, where the flight climbs steeply
// enough for it (a little below the 120 of the railing checks).
constexpr double kBarGap = 115.0;

// A nosing, or the upper corner of a test cube that the lower fill must not pass over (`cube`:
// the handrail's height, less the one set, must not exceed z there), on the side's run.
struct FitPoint {
    double g, z;
    int part;
    bool cube;
};

// A station where a control point may stand, and the stations where one must.
struct Knot {
    double g;
    int part;
    bool fixed;
};

// Weights of the two knots around x among t[lo..hi] (beyond the first and the last the line runs
// on with the slope of its end piece, as the handrail line does to the ends of the side line).
void HatWeights(const std::vector<Knot>& t, int lo, int hi, double x, int& j, double& wj, double& wk)
{
    j = lo;
    while (j + 1 < hi && x > t[j + 1].g)
        ++j;
    wk = (x - t[j].g) / (t[j + 1].g - t[j].g);
    wj = 1.0 - wk;
}

// Solves the small symmetric system m x = b in place (Gaussian elimination with pivoting).
bool Solve(std::vector<double>& m, std::vector<double>& b, int n)
{
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(m[r * n + c]) > std::fabs(m[p * n + c]))
                p = r;
        if (std::fabs(m[p * n + c]) < 1e-300)
            return false;
        if (p != c) {
            for (int k = 0; k < n; ++k)
                std::swap(m[c * n + k], m[p * n + k]);
            std::swap(b[c], b[p]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = m[r * n + c] / m[c * n + c];
            if (f == 0.0)
                continue;
            for (int k = c; k < n; ++k)
                m[r * n + k] -= f * m[c * n + k];
            b[r] -= f * b[c];
        }
    }
    for (int c = n - 1; c >= 0; --c) {
        for (int k = c + 1; k < n; ++k)
            b[c] -= m[c * n + k] * b[k];
        b[c] /= m[c * n + c];
    }
    return true;
}

// The least slope of the handrail between two stations of the side's run.
struct SlopeFloor {
    double slope = 0.0, from = 0.0, to = 0.0;
};

struct SideFit {
    std::vector<Knot> knots;
    std::vector<int> first;  // per part: index of the knot where it starts (it ends at the next fixed one)
    std::vector<double> v;
    // per part: the least slope of a piece over its steps, where its fill of horizontal bars
    // needs one to keep its bars close enough (slope 0 none)
    std::vector<SlopeFloor> floor;
    double spread = 1e300, least = 0.0;
    bool ok = false;
    int Part(int part, int& hi) const
    {
        int lo = first[part];
        hi = lo + 1;
        while (!knots[hi].fixed)
            ++hi;
        return lo;
    }
    double HeightAt(int part, double g) const
    {
        int hi = 0;
        const int lo = Part(part, hi);
        int j = 0;
        double wj = 0.0, wk = 0.0;
        HatWeights(knots, lo, hi, g, j, wj, wk);
        return wj * v[j] + wk * v[j + 1];
    }
};

// Heights at the knots of the line whose heights over the nosings spread least (largest minus
// smallest), by reweighted least squares; the spread, and the smallest height over a nosing.
void FitHeights(SideFit& f, const std::vector<FitPoint>& pts, bool thorough = false)
{
    const int n = static_cast<int>(f.knots.size());
    std::vector<int> at;
    std::vector<double> wa, wb, z;
    // The test cubes: a cube the line passes too high over is held down from then on.
    struct CubeRow {
        int j;
        double a, b, top;
        bool held;
    };
    std::vector<CubeRow> cubes;
    double g0 = 0.0, z0 = 0.0, g1 = 0.0, z1 = 0.0;
    for (const FitPoint& p : pts) {
        int hi = 0;
        const int lo = f.Part(p.part, hi);
        int j = 0;
        double a = 0.0, b = 0.0;
        HatWeights(f.knots, lo, hi, p.g, j, a, b);
        if (p.cube) {
            cubes.push_back({j, a, b, p.z - 2.0 * kBandMargin, false});
            continue;
        }
        if (at.empty()) {
            g0 = p.g;
            z0 = p.z;
        }
        g1 = p.g;
        z1 = p.z;
        at.push_back(j);
        wa.push_back(a);
        wb.push_back(b);
        z.push_back(p.z);
    }
    const int m = static_cast<int>(at.size());
    f.ok = false;
    if (m < 2)
        return;
    std::vector<double> w(m, 1.0 / m), a(n * n), rhs(n), cur(n), r(m);
    double best = 1e300, least = 0.0;
    int stale = 0;
    auto row = [&](int j, double pa, double pb, double weight, double target) {
        a[j * n + j] += weight * pa * pa;
        a[j * n + j + 1] += weight * pa * pb;
        a[(j + 1) * n + j] += weight * pa * pb;
        a[(j + 1) * n + j + 1] += weight * pb * pb;
        rhs[j] += weight * pa * target;
        rhs[j + 1] += weight * pb * target;
    };
    for (int it = 0; it < 100 && (thorough || stale < 4); ++it) {
        std::fill(a.begin(), a.end(), 0.0);
        std::fill(rhs.begin(), rhs.end(), 0.0);
        for (int i = 0; i < m; ++i)
            row(at[i], wa[i], wb[i], w[i], z[i]);
        for (const CubeRow& c : cubes)
            if (c.held)
                row(c.j, c.a, c.b, 1.0, c.top + least);
        // A faint pull towards the line through the first and last nosing settles a knot that
        // no nosing weighs.
        for (int j = 0; j < n; ++j) {
            constexpr double kPull = 1e-9;
            const double prior = g1 - g0 > 1e-6 ? z0 + (f.knots[j].g - g0) * (z1 - z0) / (g1 - g0) : z0;
            a[j * n + j] += kPull;
            rhs[j] += kPull * prior;
        }
        cur = rhs;
        if (!Solve(a, cur, n))
            break;
        double lo = 1e300, hi = -1e300, sum = 0.0;
        for (int i = 0; i < m; ++i) {
            r[i] = wa[i] * cur[at[i]] + wb[i] * cur[at[i] + 1] - z[i];
            lo = std::min(lo, r[i]);
            hi = std::max(hi, r[i]);
        }
        least = lo;
        bool held = false;
        for (CubeRow& c : cubes)
            if (!c.held && c.a * cur[c.j] + c.b * cur[c.j + 1] - lo > c.top + kBandMargin)
                held = c.held = true;
        stale = hi - lo < best - 1e-2 ? 0 : stale + 1;
        if (held) {
            // Fitted anew with the cubes held down: the spreads before do not count.
            best = 1e300;
            stale = 0;
        }
        if (hi - lo < best) {
            best = hi - lo;
            f.least = lo;
            f.v = cur;
            f.ok = true;
        }
        // Weigh the nosings by their distance from the middle of the band.
        const double mid = (hi + lo) / 2.0;
        for (int i = 0; i < m; ++i) {
            w[i] *= std::fabs(r[i] - mid) + 1e-9;
            sum += w[i];
        }
        for (double& x : w)
            x /= sum;
    }
    f.spread = best;
}

// The least slope of the piece from knot j to the next one (0 none): a piece that reaches
// beyond the steps of its part (round a corner, over a landing) has none.
double Floor(const SideFit& f, std::size_t j)
{
    const int part = f.knots[j + 1].part;
    if (part < 0 || part >= static_cast<int>(f.floor.size()))
        return 0.0;
    const SlopeFloor& s = f.floor[part];
    return f.knots[j].g >= s.from - 1.0 && f.knots[j + 1].g <= s.to + 1.0 ? s.slope : 0.0;
}

// The spread of the heights over the nosings, and the smallest of them.
void Spread(SideFit& f, const std::vector<FitPoint>& pts)
{
    double lo = 1e300, hi = -1e300;
    for (const FitPoint& p : pts) {
        if (p.cube)
            continue;
        const double r = f.HeightAt(p.part, p.g) - p.z;
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    f.least = lo;
    f.spread = hi - lo;
}

// Moves the fitted heights, as little as it can, until every nosing lies in the band and every
// test cube under the fill (projecting onto one broken rule after the other); the spread and the
// least height over a nosing follow.
void Project(SideFit& f, const std::vector<FitPoint>& pts)
{
    struct Rule {
        int j;
        double a, b, lo, hi;
    };
    std::vector<Rule> rules;
    for (const FitPoint& p : pts) {
        int hi = 0;
        const int lo = f.Part(p.part, hi);
        Rule r{};
        HatWeights(f.knots, lo, hi, p.g, r.j, r.a, r.b);
        if (p.cube) {
            r.lo = -1e300;
            r.hi = p.z - 2.0 * kBandMargin;
        } else {
            r.lo = p.z + kBandMargin;
            r.hi = p.z + kBand - 2.0 * kBandMargin;
        }
        rules.push_back(r);
    }
    for (std::size_t j = 0; j + 1 < f.knots.size(); ++j) {
        const double s = Floor(f, j);
        if (s > 0.0)
            rules.push_back({static_cast<int>(j), -1.0, 1.0, s * (f.knots[j + 1].g - f.knots[j].g), 1e300});
    }
    for (double& x : f.v)
        x -= f.least;
    for (int sweep = 0; sweep < 60; ++sweep) {
        double worst = 0.0;
        for (const Rule& r : rules) {
            const double val = r.a * f.v[r.j] + r.b * f.v[r.j + 1];
            const double miss = val > r.hi ? val - r.hi : (val < r.lo ? val - r.lo : 0.0);
            if (miss == 0.0)
                continue;
            worst = std::max(worst, std::fabs(miss));
            const double d = miss / (r.a * r.a + r.b * r.b);
            f.v[r.j] -= d * r.a;
            f.v[r.j + 1] -= d * r.b;
        }
        if (worst < 1e-2)
            break;
    }
    Spread(f, pts);
}

// How far the fitted line keeps the rules: 2 all of them, 1 all but a test cube, 0 not the band
// or a kink; `kink` gets the first interior knot that bends the line too little (-1 for none).
int Keeps(const SideFit& f, const std::vector<FitPoint>& pts, int& kink)
{
    kink = -1;
    if (!f.ok)
        return 0;
    for (std::size_t j = 1; j + 1 < f.knots.size(); ++j) {
        if (f.knots[j].fixed)
            continue;
        const double a = std::atan2(f.v[j] - f.v[j - 1], f.knots[j].g - f.knots[j - 1].g);
        const double b = std::atan2(f.v[j + 1] - f.v[j], f.knots[j + 1].g - f.knots[j].g);
        if (std::fabs(a - b) < kMinKink) {
            kink = static_cast<int>(j);
            break;
        }
    }
    if (f.spread > kBand - kBandMargin || kink >= 0)
        return 0;
    for (const FitPoint& p : pts)
        if (p.cube && f.HeightAt(p.part, p.g) - f.least > p.z - kBandMargin)
            return 1;
    for (std::size_t j = 0; j + 1 < f.knots.size(); ++j) {
        const double s = Floor(f, j);
        if (s > 0.0 && f.v[j + 1] - f.v[j] < s * (f.knots[j + 1].g - f.knots[j].g) - kBandMargin)
            return 1;
    }
    return 2;
}

// Lays the knots out from the start of the side: each piece runs on from the knot before, at a
// slope that keeps every nosing it passes within `band` (narrower than kBand, so the fit that
// follows has room), to the farthest station where a knot may stand; each side part's end is a
// knot, where the next part's handrail starts.
std::vector<Knot> LayKnots(const std::vector<FitPoint>& pts, const std::vector<Knot>& cand, double band,
                           std::vector<double>& heights)
{
    std::vector<Knot> out;
    heights.clear();
    std::size_t p = 0, c = 0;
    // The first knot, mid-band over the first nosing.
    double g0 = cand.front().g, h0 = 0.0;
    for (const FitPoint& q : pts)
        if (!q.cube) {
            h0 = q.z + kBand / 2.0;
            break;
        }
    out.push_back(cand.front());
    heights.push_back(h0);
    c = 1;
    while (c < cand.size()) {
        double slo = -1e300, shi = 1e300, s_at = 0.0;
        std::size_t reach = 0;
        bool have = false;
        std::size_t pi = p, ci = c;
        const double margin = (kBand - band) / 2.0;
        double last_slope = 0.0;
        for (; ci < cand.size(); ++ci) {
            const Knot& k = cand[ci];
            // The nosings and cubes up to this station.
            bool empty = false;
            for (; pi < pts.size() && pts[pi].g <= k.g + 1e-9; ++pi) {
                const FitPoint& q = pts[pi];
                const double d = q.g - g0;
                if (d < 1e-6)
                    continue;
                // The lowest nosing ends up at the band's foot: a cube's limit counts from there.
                const double top = q.cube ? q.z + margin - kBandMargin : q.z + kBand - margin;
                shi = std::min(shi, (top - h0) / d);
                if (!q.cube)
                    slo = std::max(slo, (q.z + margin - h0) / d);
                if (slo > shi) {
                    empty = true;
                    break;
                }
            }
            if (empty)
                break;
            last_slope = slo > -1e299 ? (shi < 1e299 ? (slo + shi) / 2.0 : slo) : (shi < 1e299 ? shi : 0.0);
            if (k.g - g0 >= kControlGap - 1e-9 || k.fixed) {
                reach = ci;
                s_at = last_slope;
                have = true;
            }
            if (k.fixed)
                break;
        }
        if (!have) {
            // No station within reach: the next one where a knot may stand, at the slope that
            // served last.
            reach = c;
            while (reach < cand.size() && !cand[reach].fixed && cand[reach].g - g0 < kControlGap - 1e-9)
                ++reach;
            if (reach >= cand.size())
                reach = cand.size() - 1;
            s_at = last_slope;
        }
        const Knot& k = cand[reach];
        h0 += s_at * (k.g - g0);
        g0 = k.g;
        out.push_back(k);
        heights.push_back(h0);
        c = reach + 1;
        while (p < pts.size() && pts[p].g <= g0 + 1e-9)
            ++p;
    }
    return out;
}

// The least slope of the handrail over the steps of a flight with a fill of horizontal bars
// that keeps the bars within kBarGap of each other, square to them; none where the flight's
// nosings climb too little for it (or it has a level run), or the bars lie close enough at any
// slope.
SlopeFloor BarFloor(const ACBanisterSidePart& sp, const std::vector<FitPoint>& nosings)
{
    if (!(sp.m_valid_mask & BAN_ELEM_FILL) || !(sp.m_fill_flags & 2) || nosings.size() < 2)
        return {};
    for (std::size_t i = 0; i + 1 < nosings.size(); ++i)
        if (nosings[i + 1].z - nosings[i].z < 0.1 * (nosings[i + 1].g - nosings[i].g))
            return {};
    const double climb =
        std::atan2(nosings.back().z - nosings.front().z, nosings.back().g - nosings.front().g);
    if (sp.GetFillGapAtSlope(0.0, 0) <= kBarGap || sp.GetFillGapAtSlope(climb, 0) > kBarGap)
        return {};
    double lo = 0.0, hi = climb;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2.0;
        (sp.GetFillGapAtSlope(mid, 0) > kBarGap ? lo : hi) = mid;
    }
    return {std::tan(hi), nosings.front().g, nosings.back().g};
}

// Whether the knots run part after part: each part's knots after the fixed knot where it starts,
// up to the fixed knot where it ends (the fit finds a part's pieces so). A side line that a far
// handrail distance leaves short, or runs back behind the end of the flight before, can bring a
// station of one part among those of another.
bool Chained(const std::vector<Knot>& knots, int nparts)
{
    if (knots.size() < 2 || !knots.front().fixed || knots.front().part != 0 || !knots.back().fixed)
        return false;
    int part = 0;
    for (std::size_t j = 1; j < knots.size(); ++j) {
        if (knots[j].part != part)
            return false;
        if (knots[j].fixed)
            ++part;
    }
    return part == nparts;
}

void Index(SideFit& f, int nparts)
{
    f.first.assign(nparts, 0);
    for (std::size_t j = 0; j + 1 < f.knots.size(); ++j)
        if (f.knots[j].fixed)
            f.first[f.knots[j + 1].part] = static_cast<int>(j);
}


// The fit of a single side part: the fewest interior control points that keep the rules, found
// among all layouts at its nosings (the layout with the longest shortest piece among them).
namespace alone {

constexpr int kMaxInterior = 6;
constexpr int kMaxFits = 4000;  // bounds the search on a very long flight

struct NosingPoint {
    double s, z;
};

// Weights of the two control points around station x (stations t ascending; beyond the first
// and the last the line runs on with the slope of its end piece, as the handrail line does to
// the ends of the side line).
void HatWeights(const std::vector<double>& t, double x, int& j, double& wj, double& wk)
{
    const int n = static_cast<int>(t.size());
    j = 0;
    while (j + 2 < n && x > t[j + 1])
        ++j;
    wk = (x - t[j]) / (t[j + 1] - t[j]);
    wj = 1.0 - wk;
}

// Heights v at the stations t of the line whose heights over the nosings spread least (largest
// minus smallest), all the reweighting through; returns that spread, and in `least` the smallest
// height over a nosing.
double FitHeights(const std::vector<double>& t, const std::vector<NosingPoint>& nosings, std::vector<double>& v,
                  double& least)
{
    SideFit f;
    for (std::size_t j = 0; j < t.size(); ++j)
        f.knots.push_back({t[j], 0, j == 0 || j + 1 == t.size()});
    f.first.assign(1, 0);
    std::vector<FitPoint> pts;
    for (const NosingPoint& p : nosings)
        pts.push_back({p.s, p.z, 0, false});
    FitHeights(f, pts, true);
    if (f.ok) {
        v = f.v;
        least = f.least;
    }
    return f.spread;
}

// Height of the line through the heights v at the stations t at station x.
double HeightAt(const std::vector<double>& t, const std::vector<double>& v, double x)
{
    int j = 0;
    double wj = 0.0, wk = 0.0;
    HatWeights(t, x, j, wj, wk);
    return wj * v[j] + wk * v[j + 1];
}

// A test cube at a step: the lower fill must pass below `top` at `station` (the cube's upper
// corner on the side towards the stair's start).
struct CubeLimit {
    double station, top;
};

struct ControlFit {
    std::vector<double> t, v;
    double spread = 1e300, least = 0.0, shortest = 0.0;
};

}  // namespace alone

}  // namespace

void ACBanisterSidePart::SetDefaultControlPoints()
{
    using namespace alone;
    ResetControlPoints(0);
    if (m_ncontrols < 2)
        return;
    const double first = m_controls[0].m_station;
    const double last = m_controls[m_ncontrols - 1].m_station;
    // The nosings, and the end of a landing that ends the side line.
    std::vector<NosingPoint> nosings;
    for (int i = 0; i < Count(m_line); i += 2)
        if (!IsCornerPoint(m_line, i))
            nosings.push_back({Pt(m_line, i).station, Pt(m_line, i).z});
    if (!nosings.empty() && Last(m_line).station - nosings.back().s > kControlGap)
        nosings.push_back({Last(m_line).station, Last(m_line).z});
    if (nosings.size() < 2)
        return;
    // The test cubes of the lower fill at every step, as the railing checks place them.
    std::vector<CubeLimit> cubes;
    const int np = Count(m_line);
    if (np >= 3) {
        const bool under_nosing = Pt(m_line, 2).z - Pt(m_line, 0).z - m_step_d < kCube;
        for (int k = 0; under_nosing ? 2 * k < np - 2 : 2 * k + 1 < np - 2; ++k) {
            if (IsCornerPoint(m_line, 2 * k))
                continue;
            double x = 0.0, z = 0.0;
            CubeAtStep(m_line, under_nosing, k, x, z);
            cubes.push_back({x - kCube, z + kCube - m_lower_boom_dstep});
        }
    }
    // Interior stations at the nosings, kControlGap inside the ends of the side line.
    const double lo = Pt(m_line, 0).station + kControlGap;
    const double hi = Last(m_line).station - kControlGap;
    std::vector<double> cand;
    for (const NosingPoint& p : nosings)
        if (p.s >= lo && p.s <= hi)
            cand.push_back(p.s);

    ControlFit best, closest;
    auto consider = [&](const std::vector<double>& inner) {
        ControlFit f;
        f.t.push_back(first);
        f.t.insert(f.t.end(), inner.begin(), inner.end());
        f.t.push_back(last);
        f.spread = FitHeights(f.t, nosings, f.v, f.least);
        if (f.spread < closest.spread)
            closest = f;
        if (f.spread > kBand - kBandMargin)
            return;
        for (const CubeLimit& c : cubes)
            if (HeightAt(f.t, f.v, c.station) - f.least > c.top - kBandMargin)
                return;
        f.shortest = 1e300;
        double prev = 0.0;
        for (std::size_t j = 1; j < f.t.size(); ++j) {
            const double ds = f.t[j] - f.t[j - 1], dz = f.v[j] - f.v[j - 1];
            f.shortest = std::min(f.shortest, std::hypot(ds, dz));
            const double slope = std::atan2(dz, ds);
            if (j >= 2 && std::fabs(slope - prev) < kMinKink)
                return;
            prev = slope;
        }
        if (best.t.empty() || f.shortest > best.shortest + 1.0 ||
            (f.shortest > best.shortest - 1.0 && f.spread < best.spread))
            best = f;
    };
    // The fewest interior points that serve: none, then one, two, ... at the nosings.
    std::vector<double> inner;
    int fits = 0;
    std::function<void(std::size_t, int)> choose = [&](std::size_t from, int k) {
        if (k == 0) {
            ++fits;
            consider(inner);
            return;
        }
        for (std::size_t c = from; c < cand.size() && fits < kMaxFits; ++c) {
            if (!inner.empty() && cand[c] - inner.back() < kControlGap)
                continue;
            inner.push_back(cand[c]);
            choose(c + 1, k - 1);
            inner.pop_back();
        }
    };
    for (int k = 0; k <= kMaxInterior && best.t.empty(); ++k)
        choose(0, k);
    const ControlFit& fit = best.t.empty() ? closest : best;
    if (fit.t.empty())
        return;
    // The lowest nosing gets the handrail at the height set.
    m_ncontrols = 0;
    for (std::size_t j = 0; j < fit.t.size(); ++j) {
        ControlRecord& c = m_controls[m_ncontrols++];
        c = ControlRecord{};
        c.m_word = CONTROL_RECORD_WORD;
        c.m_flags = m_flight;
        c.m_station = fit.t[j];
        c.m_height = GetHandrailHeightAt(c.m_station);
        c.m_extra_h = fit.v[j] - fit.least - c.m_height;
    }
    // Measured on the handrail line itself (its ends run on to the ends of the side line).
    double greatest = 0.0;
    const double least = GetHandrailHeightOverSteps(greatest);
    if (least < 1e5)
        for (int j = 0; j < m_ncontrols; ++j)
            m_controls[j].m_extra_h += m_hhr_step - least;
}

void ACBanisterSidePart::SetDefaultControlPoints(ACBanisterSidePart* const* parts, int nparts,
                                                 const KCPointLine* const* cube_lines)
{
    // Every part starts with its two end points; they stay when nothing better is found.
    for (int k = 0; k < nparts; ++k) {
        parts[k]->ResetControlPoints(0);
        if (parts[k]->m_ncontrols < 2)
            return;
    }
    // The side's run: each part's stations moved on by where the part before ends.
    std::vector<double> offset(nparts, 0.0);
    std::vector<FitPoint> pts;
    std::vector<Knot> cand;
    std::vector<double> zone_lo, zone_hi;
    std::vector<SlopeFloor> floors;
    int nosing_count = 0;
    for (int k = 0; k < nparts; ++k) {
        ACBanisterSidePart& sp = *parts[k];
        const KCPointLine& line = sp.m_line;
        if (k > 0) {
            const ACBanisterSidePart& pr = *parts[k - 1];
            offset[k] = offset[k - 1] + Last(pr.m_line).station + pr.GetHandrailEndOffset() +
                        sp.GetHandrailStartOffset(0) - Pt(line, 0).station;
        }
        const double at = offset[k];
        const double first = sp.m_controls[0].m_station;
        const double last = sp.m_controls[sp.m_ncontrols - 1].m_station;
        // The nosings, and the end of a landing that ends the side (at a corner the next
        // flight's nosings take over).
        std::vector<FitPoint> nosings;
        for (int i = 0; i < Count(line); i += 2)
            if (!IsCornerPoint(line, i))
                nosings.push_back({Pt(line, i).station + at, Pt(line, i).z, k, false});
        if (k + 1 == nparts && !nosings.empty() && Last(line).station + at - nosings.back().g > kControlGap)
            nosings.push_back({Last(line).station + at, Last(line).z, k, false});
        // A landing that runs on level round the corner into the next flight holds the handrail
        // in its band at the corner too, as the nosings do (a winder that turns the corner is
        // shorter).
        if (k + 1 < nparts && !nosings.empty() && Count(parts[k + 1]->m_line) > 0 &&
            std::fabs(Last(line).z - nosings.back().z) < 1e-6 &&
            std::fabs(Pt(parts[k + 1]->m_line, 0).z - Last(line).z) < 1e-6) {
            const KCPointLine& next = parts[k + 1]->m_line;
            double on = Last(next).station;
            for (int i = 0; i < Count(next); i += 2)
                if (!IsCornerPoint(next, i)) {
                    on = Pt(next, i).station;
                    break;
                }
            const double before = Last(line).station + at - nosings.back().g;
            if (before > kControlGap && before + on - Pt(next, 0).station > kLanding)
                nosings.push_back({Last(line).station + at, Last(line).z, k, false});
        }
        nosing_count += static_cast<int>(nosings.size());
        floors.push_back(BarFloor(sp, nosings));
        // The test cubes of the lower fill at every step, as the railing checks place them.
        const KCPointLine& steps = cube_lines && cube_lines[k] && Count(*cube_lines[k]) >= 3 ? *cube_lines[k] : line;
        const int np = Count(steps);
        if (np >= 3) {
            const bool under_nosing = Pt(steps, 2).z - Pt(steps, 0).z - sp.m_step_d < kCube;
            for (int s = 0; under_nosing ? 2 * s < np - 2 : 2 * s + 1 < np - 2; ++s) {
                if (IsCornerPoint(steps, 2 * s))
                    continue;
                double x = 0.0, z = 0.0;
                CubeAtStep(steps, under_nosing, s, x, z);
                // A cube that stands before the side line's start is under the flight before.
                const int under = k > 0 && x - kCube < Pt(line, 0).station ? k - 1 : k;
                pts.push_back({x - kCube + at, z + kCube - sp.m_lower_boom_dstep, under, true});
            }
        }
        // Knots: the part's ends (shared with the parts before and after), and the nosings
        // kControlGap inside its side line.
        const double lo = Pt(line, 0).station + kControlGap;
        const double hi = Last(line).station - kControlGap;
        zone_lo.push_back(lo + 1.0 + at);
        zone_hi.push_back(hi - 1.0 + at);
        if (k == 0)
            cand.push_back({first + at, k, true});
        // Near a corner the handrail may have to turn where no nosing is: the first and the last
        // station where a control point may stand are candidates too.
        std::vector<double> inner;
        if (lo + 1.0 <= hi - 1.0) {
            inner.push_back(lo + 1.0 + at);
            inner.push_back(hi - 1.0 + at);
        }
        for (const FitPoint& q : nosings)
            if (q.g - at >= lo && q.g - at <= hi)
                inner.push_back(q.g);
        std::sort(inner.begin(), inner.end());
        for (std::size_t i = 0; i < inner.size(); ++i)
            if (i == 0 || inner[i] - inner[i - 1] > 1.0)
                cand.push_back({inner[i], k, false});
        if (k + 1 < nparts)
            cand.push_back({Last(line).station + sp.GetHandrailEndOffset() + at, k, true});
        else
            cand.push_back({last + at, k, true});
        pts.insert(pts.end(), nosings.begin(), nosings.end());
    }
    if (nosing_count < 2)
        return;
    if (!Chained(cand, nparts)) {
        for (int k = 0; k < nparts; ++k)
            parts[k]->SetDefaultControlPoints();
        return;
    }
    std::stable_sort(pts.begin(), pts.end(), [](const FitPoint& a, const FitPoint& b) { return a.g < b.g; });
    // Where no layout at the nosings keeps every rule, control points may also stand where the
    // test cubes stand, so that the handrail can run low over a long tread and climb to the next
    // nosing; and where the bars cannot be kept close as well, the handrail keeps the other rules.
    std::vector<Knot> more = cand;
    for (const FitPoint& q : pts)
        if (q.cube && q.g >= zone_lo[q.part] && q.g <= zone_hi[q.part])
            more.push_back({q.g, q.part, false});
    std::stable_sort(more.begin(), more.end(), [](const Knot& a, const Knot& b) { return a.g < b.g; });
    for (std::size_t i = 1; i < more.size();) {
        if (!more[i].fixed && more[i].g - more[i - 1].g <= 1.0)
            more.erase(more.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Stations out of order, part against part, are laid out at the nosings only.
    if (!Chained(more, nparts))
        more = cand;
    struct Stage {
        const std::vector<Knot>* cand;
        std::vector<SlopeFloor> floor;
    };
    std::vector<Stage> stages{{&cand, floors}};
    if (more.size() > cand.size())
        stages.push_back({&more, floors});
    if (std::any_of(floors.begin(), floors.end(), [](const SlopeFloor& x) { return x.slope > 0.0; })) {
        stages.push_back({&cand, {}});
        if (more.size() > cand.size())
            stages.push_back({&more, {}});
    }
    // The widest band whose layout keeps every rule; else the first that keeps all but a test
    // cube (where the handrail climbs round a corner); else the layout that came closest.
    auto search = [&](const std::vector<FitPoint>& fp, SideFit& best, SideFit& band_only, SideFit& closest) {
        double band = kBand - 2.0 * kBandMargin;
        const int layouts = kLayouts * static_cast<int>(stages.size());
        for (int attempt = 0; attempt < layouts && !best.ok; ++attempt, band *= 0.8) {
            const Stage& stage = stages[attempt / kLayouts];
            if (attempt % kLayouts == 0)
                band = kBand - 2.0 * kBandMargin;
            SideFit f;
            f.floor = stage.floor;
            std::vector<double> laid;
            f.knots = LayKnots(fp, *stage.cand, band, laid);
            Index(f, nparts);
            // The heights the layout found keep every rule where it kept every nosing in its band;
            // the fit below spreads the heights more evenly and is taken where it keeps them too.
            SideFit as_laid = f;
            as_laid.v = laid;
            as_laid.ok = true;
            Spread(as_laid, fp);
            int laid_kink = -1;
            if (Keeps(as_laid, fp, laid_kink) == 2)
                best = as_laid;
            for (;;) {
                FitHeights(f, fp);
                int kink = -1;
                int level = Keeps(f, fp, kink);
                if (level < 2 && kink < 0 && f.ok) {
                    // Held to the rules where the even spread broke one.
                    SideFit held = f;
                    Project(held, fp);
                    int held_kink = -1;
                    const int held_level = Keeps(held, fp, held_kink);
                    if (held_level > level || (held_level == level && held_kink < 0)) {
                        f = held;
                        level = held_level;
                        kink = held_kink;
                    }
                }
                const bool keeps = level == 2;
                if (level == 1 && !band_only.ok)
                    band_only = f;

                // Closest: the narrowest spread among the layouts without a slight kink.
                if (f.ok && kink < 0 && f.spread < closest.spread)
                    closest = f;
                if (keeps) {
                    best = f;
                    break;
                }
                if (best.ok)
                    break;
                if (kink < 0)
                    break;
                // A knot that hardly bends the line is left out, and the rest fitted again.
                f.knots.erase(f.knots.begin() + kink);
                Index(f, nparts);
            }
        }
        // Fewer pieces where the rules allow: each interior knot left out in turn, kept out when the
        // heights fitted again still keep every rule.
        for (std::size_t j = 1; best.ok && j + 1 < best.knots.size();) {
            if (best.knots[j].fixed) {
                ++j;
                continue;
            }
            SideFit f = best;
            f.knots.erase(f.knots.begin() + static_cast<std::ptrdiff_t>(j));
            Index(f, nparts);
            FitHeights(f, fp);
            int kink = -1;
            int level = Keeps(f, fp, kink);
            if (level < 2 && kink < 0 && f.ok) {
                Project(f, fp);
                level = Keeps(f, fp, kink);
            }
            if (level == 2)
                best = f;
            else
                ++j;
        }
    };
    SideFit best, band_only, closest;
    search(pts, best, band_only, closest);
    SideFit fit = best.ok ? best : (band_only.ok ? band_only : closest);
    const std::vector<ControlRecord> ends = [&] {
        std::vector<ControlRecord> e;
        for (int k = 0; k < nparts; ++k) {
            e.push_back(parts[k]->m_controls[0]);
            e.push_back(parts[k]->m_controls[parts[k]->m_ncontrols - 1]);
        }
        return e;
    }();
    auto lay = [&](const SideFit& laid) {
        for (int k = 0; k < nparts; ++k) {
            ACBanisterSidePart& sp = *parts[k];
            const double at = offset[k];
            std::vector<double> st;
            st.push_back(ends[2 * k].m_station);
            int hi = 0;
            const int lo = laid.Part(k, hi);
            for (int j = lo + 1; j < hi; ++j)
                st.push_back(laid.knots[j].g - at);
            st.push_back(ends[2 * k + 1].m_station);
            sp.m_ncontrols = 0;
            for (double x : st) {
                ControlRecord& c = sp.m_controls[sp.m_ncontrols++];
                c = ControlRecord{};
                c.m_word = CONTROL_RECORD_WORD;
                c.m_flags = sp.m_flight;
                c.m_station = x;
                c.m_height = sp.GetHandrailHeightAt(x);
                c.m_extra_h = laid.HeightAt(k, x + at) - laid.least - c.m_height;
            }
        }
        // Measured on the handrail lines themselves (their ends run on to the ends of the side
        // lines): the lowest nosing of the side gets the handrail at the height set.
        double least = 1e300;
        for (int k = 0; k < nparts; ++k) {
            double greatest = 0.0;
            const double l = parts[k]->GetHandrailHeightOverSteps(greatest);
            if (l < 1e5)
                least = std::min(least, l - parts[k]->m_hhr_step);
        }
        if (least < 1e5)
            for (int k = 0; k < nparts; ++k)
                for (int j = 0; j < parts[k]->m_ncontrols; ++j)
                    parts[k]->m_controls[j].m_extra_h -= least;
    };
    // Where the fit had to give up a rule the lines themselves are measured: the handrail in its
    // band over every nosing and the railing checks' cubes under the fill. Where they break a
    // rule after all, each flight is fitted on its own, its handrail split at the corners.
    // The rules the laid handrail breaks, measured on its lines: first the test cubes that pass
    // under the fill, then the nosings out of the band and the slight kinks.
    auto broken = [&] {
        std::pair<int, int> count{0, 0};
        for (int k = 0; k < nparts; ++k) {
            const ACBanisterSidePart& sp = *parts[k];
            for (int j = 1; j + 1 < sp.m_ncontrols; ++j) {
                const ControlRecord& a = sp.m_controls[j - 1];
                const ControlRecord& b = sp.m_controls[j];
                const ControlRecord& c = sp.m_controls[j + 1];
                const double za = a.m_height + a.m_extra_h, zb = b.m_height + b.m_extra_h;
                const double zc = c.m_height + c.m_extra_h;
                const double s0 = std::atan2(zb - za, b.m_station - a.m_station);
                const double s1 = std::atan2(zc - zb, c.m_station - b.m_station);
                if (std::fabs(s1 - s0) < kMinKink - 1e-9)
                    ++count.second;
            }
            double greatest = 0.0;
            const double least = sp.GetHandrailHeightOverSteps(greatest);
            if (least < sp.m_hhr_step - 1e-6 || greatest > sp.m_hhr_step + kBand + 1e-6)
                ++count.second;
            const KCPointLine* steps = cube_lines ? cube_lines[k] : nullptr;
            if (!sp.CheckGapBelowFill(steps && Count(*steps) >= 3 ? *steps : sp.m_line))
                ++count.first;
        }
        return count;
    };
    if (fit.ok)
        lay(fit);
    // How far the lower fill of each part passes above the test cube of each step, as the railing
    // checks place them (0 where it holds the cube back), with the run's station of each cube.
    auto cube_excess = [&] {
        std::vector<std::pair<double, double>> out;
        for (int k = 0; k < nparts && cube_lines; ++k) {
            const KCPointLine* steps = cube_lines[k];
            KCPointLine fill;
            if (!steps || Count(*steps) < 3 || parts[k]->GetLowerFill3DLine(fill) != 1 || Count(fill) < 2)
                continue;
            for (int n = 0; 2 * n < Count(*steps) - 2; ++n) {
                if (IsCornerPoint(*steps, 2 * n))
                    continue;
                double left = 0.0, right = 0.0, top = 0.0;
                if (parts[k]->GetGapCubeAtStep(n, *steps, fill, left, right, top) || left < Pt(fill, 0).station ||
                    left > Last(fill).station)
                    continue;
                out.emplace_back(left + offset[k], std::max(0.0, fill.GetZAtStation(left) - top));
            }
        }
        return out;
    };
    // The most the cube passes the fill by on each part.
    auto per_part = [&](const std::vector<std::pair<double, double>>& excess) {
        std::vector<double> worst(nparts, 0.0);
        for (const auto& [g, e] : excess)
            for (int k = nparts - 1; k >= 0; --k)
                if (g >= offset[k] + Pt(parts[k]->m_line, 0).station - 1e-6) {
                    worst[k] = std::max(worst[k], e);
                    break;
                }
        return worst;
    };
    // What each test cube may pass the fill by (0 for none), in the order of `pts`.
    std::vector<double> allowance(pts.size(), 0.0);
    if (!best.ok && nparts > 1) {
        const std::pair<int, int> joined = fit.ok ? broken() : std::pair<int, int>{nparts + 1, 0};
        if (joined.first != 0 || joined.second != 0) {
            // Each flight fitted on its own, its handrail split at the corners, where that keeps
            // the test cubes better; else the handrail round the corners stays.
            std::vector<std::vector<ControlRecord>> kept(nparts);
            for (int k = 0; k < nparts; ++k) {
                kept[k].assign(parts[k]->m_controls, parts[k]->m_controls + parts[k]->m_ncontrols);
                parts[k]->SetDefaultControlPoints();
            }
            const std::pair<int, int> split = broken();
            auto restore = [&](const std::vector<std::vector<ControlRecord>>& from) {
                for (int k = 0; k < nparts; ++k) {
                    std::copy(from[k].begin(), from[k].end(), parts[k]->m_controls);
                    parts[k]->m_ncontrols = static_cast<int>(from[k].size());
                }
            };
            if (split.first > 0 && split.second > 0) {
                // Treads too long for their rise let the cube through under the flights' own
                // handrails too, and those bend slightly at their nosings. A handrail round the
                // corners may let the cube through on the same flights, its fill no higher over
                // it than theirs, where it keeps every other rule.
                const std::vector<std::pair<double, double>> own = cube_excess();
                const std::vector<double> worst = per_part(own);
                std::vector<FitPoint> eased = pts;
                bool any = false;
                for (std::size_t i = 0; i < eased.size(); ++i)
                    if (eased[i].cube && worst[eased[i].part] > 0.0) {
                        allowance[i] = worst[eased[i].part] + 2.0 * kBandMargin;
                        eased[i].z += allowance[i];
                        any = true;
                    }
                SideFit eased_best, eased_band, eased_closest;
                if (any)
                    search(eased, eased_best, eased_band, eased_closest);
                if (eased_best.ok) {
                    std::vector<std::vector<ControlRecord>> own_fit(nparts);
                    for (int k = 0; k < nparts; ++k)
                        own_fit[k].assign(parts[k]->m_controls, parts[k]->m_controls + parts[k]->m_ncontrols);
                    lay(eased_best);
                    // Measured on the lines: on no flight does the cube pass where the flights'
                    // own fill holds it back, nor by more (within the fit's margin), and the other
                    // rules are kept.
                    const std::vector<double> joined_worst = per_part(cube_excess());
                    bool no_worse = broken().second == 0;
                    for (int k = 0; no_worse && k < nparts; ++k)
                        no_worse = worst[k] > 0.0 ? joined_worst[k] <= worst[k] + 2.0 * kBandMargin
                                                  : joined_worst[k] == 0.0;
                    if (no_worse) {
                        fit = eased_best;
                        pts = eased;
                        best = eased_best;
                    } else {
                        restore(own_fit);
                    }
                }
            }
            if (!best.ok) {
                if (!fit.ok || split.first < joined.first || (split.first == joined.first && split.second == 0))
                    return;
                restore(kept);
                return;
            }
        }
    }
    if (!fit.ok)
        return;
    // The railing checks test the cubes on the fill lines themselves: a cube they find passing
    // under the fill holds the fill down by as much more, and the heights are fitted again.
    int fit_kink = -1;
    int fit_level = Keeps(fit, pts, fit_kink);
    for (int round = 0; round < 6 && fit_level > 0 && cube_lines; ++round) {
        bool tightened = false;
        for (int k = 0; k < nparts; ++k) {
            const KCPointLine* steps = cube_lines[k];
            KCPointLine fill;
            if (!steps || Count(*steps) < 3 || parts[k]->GetLowerFill3DLine(fill) != 1)
                continue;
            for (int n = 0; 2 * n < Count(*steps) - 2; ++n) {
                if (IsCornerPoint(*steps, 2 * n))
                    continue;
                double left = 0.0, right = 0.0, top = 0.0;
                if (parts[k]->GetGapCubeAtStep(n, *steps, fill, left, right, top) || Count(fill) < 2 ||
                    left < Pt(fill, 0).station || left > Last(fill).station)
                    continue;
                const double excess = fill.GetZAtStation(left) - top;
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    FitPoint& q = pts[i];
                    if (q.cube && std::fabs(q.g - (left + offset[k])) < 1e-6 && excess > allowance[i]) {
                        q.z -= excess - allowance[i] + kBandMargin;
                        tightened = true;
                    }
                }
            }
        }
        if (!tightened)
            break;
        SideFit again = fit;
        Project(again, pts);
        int kink = -1;
        const int level = Keeps(again, pts, kink);
        if (level < 1)
            break;
        fit = again;
        fit_level = level;
        lay(fit);
    }
}

int ACBanisterSidePart::GetNosingLine(double b, KCPointLine& out) const
{
    if (&out == &m_line)
        return 0;
    out = m_line;
    ClearPoints(out);
    const int n = Count(m_line);
    for (int i = 0; i < n; ++i) {
        const BCLinePoint& p = Pt(m_line, i);
        if (!(i == 0 || i == n - 1 || (p.type & BAN_POINT_NOSING)))
            continue;
        const int m = Count(out);
        if (m >= 2) {
            const BCLinePoint& l1 = Pt(out, m - 2);
            const BCLinePoint& l2 = Pt(out, m - 1);
            if (std::fabs((l2.z - l1.z) * (p.station - l2.station) - (l2.station - l1.station) * (p.z + b - l2.z)) <
                1e-6)
                Remove(out, m - 1);
        }
        Push(out, p.x, p.y, p.z + b, p.station, 1, 0);
    }
    if (Count(out) > 0) {
        Pt(out, 0).z = b + m_line.m_user_d1;
        Last(out).z = b + m_line.m_user_d2;
    }
    out.UpdateSignedStations();
    return 1;
}

double ACBanisterSidePart::GetHandrailHeightAt(double x) const
{
    if (Count(m_line) < 2)
        return 0.0;
    const KCPointLine& nosing = NosingLine();
    const int n = Count(nosing);
    if (n == 0)
        return 0.0;
    for (int i = 1; i < n; ++i) {
        const BCLinePoint& b = Pt(nosing, i);
        if (b.station > x) {
            const BCLinePoint& a = Pt(nosing, i - 1);
            if (std::fabs(b.station - a.station) < 1e-6)
                return a.z;
            return a.z + (x - a.station) * (b.z - a.z) / (b.station - a.station);
        }
    }
    return Last(nosing).z;
}

int ACBanisterSidePart::AddControlPoint(double x)
{
    if (m_ncontrols < 0 || m_ncontrols >= BAN_MAX_CONTROLS)
        return 0;
    const int n = Count(m_line);
    if (n == 0)
        return 0;
    const double lo = Pt(m_line, 0).station;
    const double hi = Pt(m_line, n - 1).station;
    if (x < lo)
        x = lo;
    if (x > hi)
        x = hi;
    for (int i = 0; i < m_ncontrols; ++i)
        if (std::fabs(m_controls[i].m_station - x) < 1.0)
            return 0;
    ControlRecord rec;
    rec.m_word = CONTROL_RECORD_WORD;
    rec.m_flags = m_flight;
    rec.m_station = x;
    rec.m_height = GetHandrailHeightAt(x);
    int at = m_ncontrols;
    for (int i = 0; i < m_ncontrols; ++i) {
        if (m_controls[i].m_station >= x) {
            at = i;
            break;
        }
    }
    for (int k = m_ncontrols; k > at; --k)
        m_controls[k] = m_controls[k - 1];
    m_controls[at] = rec;
    ++m_ncontrols;
    return 1;
}

int ACBanisterSidePart::SetControlPointsAtSteps()
{
    m_ncontrols = 0;
    const int n = Count(m_line);
    for (int i = 0; i + 1 < n; ++i) {
        const BCLinePoint& p = Pt(m_line, i);
        if (i == 0 || (p.type & BAN_POINT_NOSING))
            AddControlPoint(p.station + 0.01);
    }
    if (n > 0 && !(Last(m_line).type & BAN_POINT_NOSING))
        AddControlPoint(Last(m_line).station - 0.01);
    return 1;
}

void ACBanisterSidePart::DeleteSelectedControlPoints()
{
    if (m_ncontrols <= 0)
        return;
    m_controls[0].m_flags &= ~CONTROL_FLAG_SELECTED;
    m_controls[m_ncontrols - 1].m_flags &= ~CONTROL_FLAG_SELECTED;
    for (int i = 0; i < m_ncontrols;) {
        if (m_controls[i].m_flags & CONTROL_FLAG_SELECTED) {
            for (int k = i; k + 1 < m_ncontrols; ++k)
                m_controls[k] = m_controls[k + 1];
            --m_ncontrols;
            m_controls[m_ncontrols] = ControlRecord{};
        } else {
            ++i;
        }
    }
}
