// Posts and control points of a railing side part.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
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
        KCPointLine lowered;
        lowered.CopyOffsetHeightProfile(&m_string_line, -m_post_step_ds0, 1, 1);
        return lowered.GetZAtStation(x);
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

// The default handrail of a side part that follows control points: over every nosing it lies
// between the height set and kBand above it, and the lower fill (parallel to it) leaves no
// 150 mm cube through under it; interior control points keep kControlGap from the ends of the
// side line and from each other, and each bends the handrail by at least kMinKink (a smaller
// kink is bent, not sawn, and is left out).
constexpr double kBand = 100.0;
constexpr double kBandMargin = 0.5;
constexpr double kCube = 150.0;
constexpr double kControlGap = 250.0;
constexpr double kMinKink = 3.0 * 3.14159265358979323846 / 180.0;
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

// Heights v at the stations t of the line whose heights over the nosings spread least (largest
// minus smallest), found by reweighted least squares; returns that spread, and in `least` the
// smallest height over a nosing.
double FitHeights(const std::vector<double>& t, const std::vector<NosingPoint>& nosings, std::vector<double>& v,
                  double& least)
{
    // A faint pull towards the line through the nosings at the ends settles a control point
    // that no nosing weighs.
    const double z0 = nosings.front().z, z1 = nosings.back().z;
    const double s0 = nosings.front().s, s1 = nosings.back().s;
    const int n = static_cast<int>(t.size());
    const int m = static_cast<int>(nosings.size());
    std::vector<double> w(m, 1.0 / m), a(n * n), b(n), cur(n);
    std::vector<int> at(m);
    std::vector<double> wa(m), wb(m);
    for (int i = 0; i < m; ++i)
        HatWeights(t, nosings[i].s, at[i], wa[i], wb[i]);
    double best = 1e300;
    for (int it = 0; it < 100; ++it) {
        std::fill(a.begin(), a.end(), 0.0);
        std::fill(b.begin(), b.end(), 0.0);
        for (int i = 0; i < m; ++i) {
            const int j = at[i];
            a[j * n + j] += w[i] * wa[i] * wa[i];
            a[j * n + j + 1] += w[i] * wa[i] * wb[i];
            a[(j + 1) * n + j] += w[i] * wa[i] * wb[i];
            a[(j + 1) * n + j + 1] += w[i] * wb[i] * wb[i];
            b[j] += w[i] * wa[i] * nosings[i].z;
            b[j + 1] += w[i] * wb[i] * nosings[i].z;
        }
        for (int j = 0; j < n; ++j) {
            constexpr double kPull = 1e-9;
            const double prior = s1 - s0 > 1e-6 ? z0 + (t[j] - s0) * (z1 - z0) / (s1 - s0) : z0;
            a[j * n + j] += kPull;
            b[j] += kPull * prior;
        }
        cur = b;
        if (!Solve(a, cur, n))
            break;
        double lo = 1e300, hi = -1e300, sum = 0.0;
        std::vector<double> r(m);
        for (int i = 0; i < m; ++i) {
            r[i] = wa[i] * cur[at[i]] + wb[i] * cur[at[i] + 1] - nosings[i].z;
            lo = std::min(lo, r[i]);
            hi = std::max(hi, r[i]);
        }
        if (hi - lo < best) {
            best = hi - lo;
            least = lo;
            v = cur;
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
    return best;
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

}  // namespace

void ACBanisterSidePart::SetDefaultControlPoints()
{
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
    KCPointLine nosing;
    GetNosingLine(0.0, nosing);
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
