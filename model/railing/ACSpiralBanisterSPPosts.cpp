// The posts of a spiral railing side: stored by their station on the developed post line,
// re-derived after every change, put back onto the post arc for their plan outline and their
// mounting frames.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

#include "foundation/geometry/BCGeom.h"
#include "model/railing/ACRailingLineOps.h"
#include "model/railing/DefaultPosts.h"
#include "model/railing/ACSpiralBanisterSP.h"

using namespace railing_ops;

double ACSpiralBanisterSP::FootHeight(double s)
{
    if (m_constr_type != 3)
        m_post_measurement = 2;
    if (m_post_measurement == 2) {
        // On the treads: the last tread whose front edge lies before the post.
        for (int i = Count(m_post_line) - 1; i >= 1; --i)
            if (Pt(m_post_line, i).station - m_post_d / 2.0 < s)
                return Pt(m_post_line, i).z - m_post_step_ds0;
        const int n = Count(m_edge_line);
        return (n > 1 ? Pt(m_edge_line, 1).z : (n > 0 ? Pt(m_edge_line, 0).z : 0.0)) - m_post_step_ds0;
    }
    if (m_post_measurement == 0 || m_post_measurement == 1) {
        // On the stringer, its stations carried over to the post radius.
        KCPointLine top(m_string_line);
        top.ScaleLength(m_post_line.m_length);
        top.Move(m_post_line.m_x1 - top.m_x1, m_post_line.m_y1 - top.m_y1);
        if (m_post_measurement == 1) {
            SquareMove(top, m_post_step_ds2);
            return top.GetZAtStation(s);
        }
        return top.GetZAtStation(s) - m_post_step_ds2;
    }
    for (int i = Count(m_string_line) - 1; i >= 1; --i)
        if (Pt(m_string_line, i).station + m_post_step_ds1 < s)
            return Pt(m_string_line, i).z - m_post_step_ds0;
    return (Count(m_string_line) > 0 ? Pt(m_string_line, 0).z : 0.0) - m_post_step_ds0;
}

int ACSpiralBanisterSP::SetPostPosition(int n, double s)
{
    if (n < 0 || n >= SPIRAL_MAX_POSTS)
        return 0;
    s = std::min(std::max(s, m_post_range0), m_post_range1);
    PostRecord& p = m_posts[n];
    p.m_z = FootHeight(s);
    p.m_station = s;
    p.m_x = m_post_line.XAtStation(s);
    p.m_y = m_post_line.YAtStation(s);
    p.m_length_below = m_post_step_dl;
    return 1;
}

int ACSpiralBanisterSP::AddPost(int flags, double station)
{
    if (m_nposts >= SPIRAL_MAX_POSTS || m_nposts < 0 || m_valid_mask == 0 || !SetPostPosition(m_nposts, station))
        return 0;
    PostRecord& p = m_posts[m_nposts];
    p.m_word = POST_RECORD_WORD;
    p.m_flags = flags;
    p.m_reserved8 = p.m_reserved12 = 0;
    p.m_length_below = m_post_step_dl;
    p.m_reserved56 = 0.0;
    const PostRecord added = p;
    int at = 0;
    while (at < m_nposts && m_posts[at].m_station < added.m_station)
        ++at;
    for (int k = m_nposts; k > at; --k)
        m_posts[k] = m_posts[k - 1];
    m_posts[at] = added;
    ++m_nposts;
    return 1;
}

void ACSpiralBanisterSP::RemovePost(int n)
{
    if (n < 0 || n >= m_nposts)
        return;
    for (int k = n; k + 1 < m_nposts; ++k)
        m_posts[k] = m_posts[k + 1];
    --m_nposts;
}

int ACSpiralBanisterSP::DeleteSelectedPosts()
{
    for (int i = 0; i < m_nposts;) {
        if (m_posts[i].m_flags & POST_FLAG_SELECTED)
            RemovePost(i);
        else
            ++i;
    }
    UpdatePosts();
    return 1;
}

int ACSpiralBanisterSP::IsPostPosFree(double s) const
{
    if (s < m_post_range0 || s > m_post_range1)
        return 0;
    for (int i = 0; i < m_nposts; ++i)
        if (std::fabs(m_posts[i].m_station - s) < m_min_dpost + m_post_d)
            return 0;
    return 1;
}

double ACSpiralBanisterSP::DistributePosts(int flags)
{
    const int n = m_nposts;
    // One post has no spacing: nothing moves.
    if (n < 2)
        return 0.0;
    const double first = m_posts[0].m_station;
    const double spacing = (m_posts[n - 1].m_station - first) / (n - 1);
    if ((flags & 1) && n >= 3)
        for (int i = 1; i < n - 1; ++i)
            SetPostPosition(i, first + i * spacing);
    if (flags & 2) {
        // Each inner post stands the raster angle past the front edge of the tread it stands
        // on, from the second tread on; no two posts take the same tread.
        const double r = m_dstep_raster * m_post_arc.m_radius;
        const int count = Count(m_post_line);
        int c = 2;
        for (int i = 1; i < n - 1; ++i) {
            const double s = m_posts[i].m_station;
            int j = -1;
            for (int k = c; k < count; k += 2) {
                if (Pt(m_post_line, k).station > s)
                    break;
                j = k;
            }
            if (j < c)
                continue;
            SetPostPosition(i, Pt(m_post_line, j).station + r);
            c = j + 2;
        }
        std::stable_sort(m_posts, m_posts + n,
                         [](const PostRecord& a, const PostRecord& b) { return a.m_station < b.m_station; });
    }
    // A post moved onto the end of the post range may meet the last one there.
    MergePostsAtOneStation(*this, SPIRAL_MAX_POSTS);
    return spacing;
}

namespace {

// Length along a developed top line (stations and heights) from station a to station b: its
// slopes where it runs, level beyond its ends; a vertical piece between a and b counts whole.
double LengthAlong(const KCPointLine& top, double a, double b)
{
    if (b < a)
        std::swap(a, b);
    const int n = Count(top);
    if (n < 2)
        return b - a;
    double length = 0.0;
    const double first = Pt(top, 0).station, last = Pt(top, n - 1).station;
    length += std::max(0.0, std::min(b, first) - a) + std::max(0.0, b - std::max(a, last));
    for (int i = 0; i + 1 < n; ++i) {
        const BCLinePoint& p = Pt(top, i);
        const BCLinePoint& q = Pt(top, i + 1);
        const double ds = q.station - p.station;
        if (ds <= kTol) {
            if (p.station > a && p.station < b)
                length += std::fabs(q.z - p.z);
            continue;
        }
        const double s0 = std::max(a, p.station), s1 = std::min(b, q.station);
        if (s1 > s0)
            length += (s1 - s0) * std::hypot(1.0, (q.z - p.z) / ds);
    }
    return length;
}

}  // namespace

int ACSpiralBanisterSP::PostFields(double a, double b) const
{
    const double run = b - a;
    int fields = std::max(1, static_cast<int>(std::ceil(run / RAILING_DEFAULT_POST_DISTANCE - 1e-9)));
    KCPointLine top;
    const double r = m_post_arc.m_radius;
    if (!(run > kTol) || !(r > kTol) || GetHandrail3DTopLine(top) == 0)
        return fields;
    // Post stations carried over to the handrail's radius (the same angles).
    const double k = m_hr_arc.m_radius / r;
    const double room = m_post_d + m_min_dpost;
    auto longest = [&](int n) {
        double most = 0.0;
        for (int i = 0; i < n; ++i)
            most = std::max(most, LengthAlong(top, (a + run * i / n) * k, (a + run * (i + 1) / n) * k));
        return most;
    };
    while (fields + 1 < SPIRAL_MAX_POSTS && run / (fields + 1) >= room && longest(fields) > SPIRAL_MAX_RAIL_SPAN)
        ++fields;
    return fields;
}

double ACSpiralBanisterSP::RailLengthBetween(double a, double b) const
{
    KCPointLine top;
    const double r = m_post_arc.m_radius;
    if (!(r > kTol) || GetHandrail3DTopLine(top) == 0)
        return std::fabs(b - a);
    const double k = m_hr_arc.m_radius / r;
    return LengthAlong(top, a * k, b * k);
}

int ACSpiralBanisterSP::AddSpacedPosts(double a, double b, bool ends)
{
    const int fields = PostFields(a, b);
    int added = 0;
    for (int i = ends ? 0 : 1; i <= (ends ? fields : fields - 1); ++i)
        added += AddPost(0, a + (b - a) * i / fields);
    return added;
}

void ACSpiralBanisterSP::FollowRailingEnd(double was, double length)
{
    const double room = m_post_d + m_min_dpost;
    if (m_nposts >= 2) {
        // The last post keeps its distance to the end; the posts it passes go, and it goes
        // itself where the railing is too short to hold it beside the first.
        const double last = m_posts[m_nposts - 1].m_station + length - was;
        m_posts[m_nposts - 1].m_station = last;
        for (int i = m_nposts - 2; i >= 1; --i)
            if (m_posts[i].m_station > last - room)
                RemovePost(i);
        if (last < m_posts[0].m_station + room)
            RemovePost(m_nposts - 1);
    }
    if (length <= was)
        return;
    // The stretch the railing grew by gets posts as a new railing would; a post left alone gets
    // its end post again.
    if (m_nposts >= 2)
        AddSpacedPosts(m_posts[m_nposts - 2].m_station, m_posts[m_nposts - 1].m_station, false);
    else if (m_nposts == 1) {
        const double a = m_posts[0].m_station, b = m_post_range1 - RAILING_DEFAULT_POST_INSET;
        if (b >= a + room) {
            AddSpacedPosts(a, b, false);
            AddPost(0, b);
        }
    }
}

void ACSpiralBanisterSP::DropStringerFitUnlessMeasured()
{
    if (m_nposts > 0 && m_post_measurement != 1)
        m_post_ending &= ~4;
}

namespace {

// Height a developed line climbs from its first to its last point.
double Rise(const KCPointLine& line)
{
    const int n = Count(line);
    return n > 1 ? Pt(line, n - 1).z - Pt(line, 0).z : 0.0;
}

}  // namespace

bool ACSpiralBanisterSP::HasDefaultLayout(double start, double length) const
{
    // Stations of a file round to nothing like this; posts a user set or moved miss it by more.
    constexpr double tol = 1e-3;
    const int n = m_nposts;
    // The post range on that line, as the railing derives it from the line.
    const double a = start - 100.0 + RAILING_DEFAULT_POST_INSET;
    const double b = length + 100.0 - RAILING_DEFAULT_POST_INSET;
    const double run = b - a;
    if (n == 0)
        return run <= DEFAULT_ONE_POST_RUN;
    if (n == 1)
        return std::fabs(m_posts[0].m_station - (a + run / 2.0)) < tol;
    for (int i = 0; i < n; ++i)
        if (std::fabs(m_posts[i].m_station - (a + run * i / (n - 1))) > tol)
            return false;
    return true;
}

void ACSpiralBanisterSP::SplitLongSpans()
{
    KCPointLine top;
    const double r = m_post_arc.m_radius;
    if (m_nposts < 2 || !(r > kTol) || GetHandrail3DTopLine(top) == 0)
        return;
    // Post stations carried over to the handrail's radius (the same angles).
    const double k = m_hr_arc.m_radius / r;
    double from[SPIRAL_MAX_POSTS], to[SPIRAL_MAX_POSTS];
    int spans = 0;
    for (int i = 1; i < m_nposts; ++i) {
        const double a = m_posts[i - 1].m_station, b = m_posts[i].m_station;
        if (LengthAlong(top, a * k, b * k) > SPIRAL_MAX_RAIL_SPAN + 1e-6)
            from[spans] = a, to[spans++] = b;
    }
    for (int j = 0; j < spans; ++j)
        AddSpacedPosts(from[j], to[j], false);
}

int ACSpiralBanisterSP::LayOutDefaultPosts()
{
    m_nposts = 0;
    std::fill(std::begin(m_posts), std::end(m_posts), PostRecord{});
    AdoptPostLine();
    int placed = 0;
    if (m_valid_mask != 0) {
        // As on the straight railing: 120 mm inside the post range at both ends, and one post in
        // the middle of a short side; short along the handrail, where a steep side climbs far
        // over a short plan.
        const double a = m_post_range0 + RAILING_DEFAULT_POST_INSET;
        const double b = m_post_range1 - RAILING_DEFAULT_POST_INSET;
        const double run = b - a;
        const double rail = run > 0.0 ? RailLengthBetween(a, b) : 0.0;
        if (rail > DEFAULT_END_POSTS_RUN && run >= m_post_d + m_min_dpost)
            placed = AddSpacedPosts(a, b, true);
        else if (rail > DEFAULT_ONE_POST_RUN)
            placed = AddPost(0, a + run / 2.0) ? 1 : 0;
    }
    UpdatePosts();
    return placed;
}

int ACSpiralBanisterSP::UpdatePosts()
{
    const double c = m_post_arc.m_radius;
    const double length = m_post_line.m_length;
    // The posts keep their angles on the arc when its radius changed; stations that belong to no
    // radius yet (a new side, posts from a file) stay as they are.
    const double f =
        (std::fabs(c - m_post_radius) > 1e-6 && m_post_radius > 1e-6 && c > 1e-6) ? c / m_post_radius : 1.0;
    // Another angle, other rises or another radius: the railing the posts stood on changed.
    const bool changed = m_valid_mask != 0 && m_post_length > 1e-6 &&
                         (f != 1.0 || std::fabs(length - m_post_length * f) > 1e-6 ||
                          std::fabs(Rise(m_post_line) - m_post_rise) > 1e-6);
    // Posts as a new railing had them (none on a side too short for one) are those of a new
    // railing on the new lines.
    if (changed && HasDefaultLayout(m_post_start, m_post_length))
        return LayOutDefaultPosts();
    if (m_nposts > 0) {
        DropStringerFitUnlessMeasured();
        if (m_nposts < 2) {
            if (m_r0b == -3)
                m_r0b = -1;
            if (m_r1b == -3)
                m_r1b = -1;
        }
        for (int i = 0; i < m_nposts; ++i)
            m_posts[i].m_station *= f;
        // Another angle or other rises move the railing's end: its end post goes with it.
        const double was = m_post_length * f;
        if (m_post_length > 1e-6 && std::fabs(length - was) > 1e-6)
            FollowRailingEnd(was, length);
        for (int i = 0; i < m_nposts; ++i)
            SetPostPosition(i, m_posts[i].m_station);
        MergePostsAtOneStation(*this, SPIRAL_MAX_POSTS);
        // A steeper or wider railing keeps its spans within reach of a hand and a load.
        if (changed)
            SplitLongSpans();
    }
    AdoptPostLine();
    return 1;
}

void ACSpiralBanisterSP::AdoptPostLine()
{
    m_post_radius = m_post_arc.m_radius;
    m_post_length = m_post_line.m_length;
    m_post_rise = Rise(m_post_line);
    m_post_start = Count(m_post_line) > 0 ? Pt(m_post_line, 0).station : 0.0;
}

int ACSpiralBanisterSP::GetPostPlanPos(int n, double& x, double& y, double& a0) const
{
    if (n < 0 || n >= m_nposts)
        return -1;
    KCPointLine one;
    one.CopyGeometry(m_post_line);
    one.AllocPoints();
    one.m_npoints = 0;
    one.AddPointAtStation(m_posts[n].m_station, 0.0, 1, 0);
    KCPointArc arc(m_post_arc);
    if (arc.WrapPointsFromLine(one) != 0 || arc.m_npoints < 1)
        return -1;
    x = arc.m_points[0].x;
    y = arc.m_points[0].y;
    a0 = std::atan2(arc.m_cx - x, arc.m_cy - y);
    return m_post_w > 0.0 ? 1 : 0;
}

namespace {

// Rectangle about (x, y): w/2 along the direction a0 (radial), d/2 square to it (tangential).
void Rectangle(double x, double y, double a0, double w, double d, double (&px)[4], double (&py)[4])
{
    const double s = std::sin(a0), k = std::cos(a0);
    px[0] = x + k * d + s * w, py[0] = y - s * d + k * w;
    px[1] = x + k * d - s * w, py[1] = y - s * d - k * w;
    px[2] = x - k * d - s * w, py[2] = y + s * d - k * w;
    px[3] = x - k * d + s * w, py[3] = y + s * d + k * w;
}

}  // namespace

int ACSpiralBanisterSP::GetPostOutline(int n, double (&x)[4], double (&y)[4]) const
{
    double px = 0.0, py = 0.0, a0 = 0.0;
    const int r = GetPostPlanPos(n, px, py, a0);
    if (r < 0)
        return -1;
    if (r == 0) {
        for (int i = 0; i < 4; ++i)
            x[i] = px, y[i] = py;
        x[1] = m_post_d / 2.0;
        return 0;
    }
    Rectangle(px, py, a0, m_post_w / 2.0, m_post_d / 2.0, x, y);
    return 1;
}

int ACSpiralBanisterSP::GetPostOutlineSized(double w, double d, int n, double (&x)[4], double (&y)[4]) const
{
    if (n < 0 || n >= m_nposts)
        return -1;
    double px = 0.0, py = 0.0, a0 = 0.0;
    if (GetPostPlanPos(n, px, py, a0) < 0)
        px = py = a0 = 0.0;
    Rectangle(px, py, a0, w / 2.0, d / 2.0, x, y);
    return 1;
}

int ACSpiralBanisterSP::GetPostMountOffsets(double t, double& hw, double& hd, double& offset) const
{
    const double dist = m_dhr + m_dhr_post;
    hw = (m_post_w > 0.0 ? m_post_w : m_post_d) / 2.0;
    hd = m_post_d / 2.0;
    const double f = std::fabs(t);
    const double h = f + m_support_pos;
    const double g2 = m_support_pos - m_support_w - f;
    if (dist - hw - f > h + 1e-6) {
        offset = dist - h;
        return 1;  // plate on the stringer's outer face
    }
    if (g2 - 1e-6 > dist + hw) {
        offset = dist - g2;
        return -1;  // plate on the stringer's inner face
    }
    if (dist - hw > h - 1e-6) {
        offset = 0.0;
        return 1;
    }
    if (dist + hw < g2 + 1e-6) {
        offset = 0.0;
        return -1;
    }
    offset = dist;
    return 0;  // the post stands on top
}

namespace {

struct MountPlace {
    int k = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    double hw = 0.0, hd = 0.0, offset = 0.0;
    BC3DPoint u, v;  // toward the stair, along the arc
};

}  // namespace

static bool MountPlaceOf(const ACSpiralBanisterSP& sp, int n, double t, MountPlace& m)
{
    double a0 = 0.0;
    if (sp.GetPostPlanPos(n, m.x, m.y, a0) < 0)
        return false;
    m.z = sp.m_posts[n].m_z;
    const bool outer = sp.m_side != 0;
    const double a = outer ? a0 : BCNormalizeAngle(a0 + std::numbers::pi);
    const double d = BCNormalizeAngle(outer ? a + sp.m_dir * std::numbers::pi / 2.0 : a - sp.m_dir * std::numbers::pi / 2.0);
    m.u.Set(std::sin(a), std::cos(a), 0.0);
    m.v.Set(std::sin(d), std::cos(d), 0.0);
    m.k = sp.GetPostMountOffsets(t, m.hw, m.hd, m.offset);
    return true;
}

int ACSpiralBanisterSP::GetBasePlateFrame3D(int n, double t, BC3DPoint* frame, BC3DPoint* frame2) const
{
    MountPlace m;
    if (!frame || n < 0 || n >= m_nposts || !MountPlaceOf(*this, n, t, m) || m.k == 0)
        return 0;
    const BC3DPoint o(m.x, m.y, m.z);
    frame[0] = o;
    frame[1] = o + m.hd * m.v;
    frame[2] = BC3DPoint(m.x, m.y, m.z + m.hw) + (m.k * m.hw) * m.u;
    if (frame2) {
        const BC3DPoint o2 = o + m.offset * m.u;
        frame2[0] = o2;
        frame2[1] = BC3DPoint(o2.x, o2.y, m.z - m.hw);
        frame2[2] = o2 + m.hd * m.v;
    }
    return m.k;
}

int ACSpiralBanisterSP::GetSideMountFrame3D(int n, double t, BC3DPoint* frame, BC3DPoint* frame2) const
{
    MountPlace m;
    if (!frame || n < 0 || n >= m_nposts || !MountPlaceOf(*this, n, t, m) || m.k == 0)
        return 0;
    const BC3DPoint o = BC3DPoint(m.x, m.y, m.z) + (m.k * m.hw) * m.u;
    frame[0] = o;
    frame[1] = BC3DPoint(o.x, o.y, m.z - m.hw);
    frame[2] = o + m.hd * m.v;
    if (frame2) {
        const BC3DPoint o2 = BC3DPoint(m.x, m.y, m.z) + m.offset * m.u;
        frame2[0] = o2;
        frame2[1] = BC3DPoint(o2.x, o2.y, m.z - m.hw);
        frame2[2] = o2 + m.hd * m.v;
    }
    return m.k;
}
