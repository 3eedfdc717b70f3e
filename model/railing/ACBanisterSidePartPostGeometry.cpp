// Geometry of the posts of a railing side part: the post axis in plan, its plan rectangle, its
// outline in the side view and in space, the way it is fixed to the stair and the frames of its
// plates.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BCGeom.h"
#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

constexpr const char16_t* kClass = u"ACBanisterSidePart";

BC3DPoint Mid(const BC3DPoint& a, const BC3DPoint& b) { return (a + b) * 0.5; }

}  // namespace

int ACBanisterSidePart::PostCount() const { return std::clamp(m_nposts, 0, BAN_MAX_POSTS); }

// The post axis lies beside the post's point on the side line: to the right of the line on the
// inner side, to the left on the outer side (for a stair turning to the right).
void ACBanisterSidePart::PostAxis(const PostRecord& post, double& x, double& y) const
{
    const double d = (m_dhr_post + m_dhr) * SideSign();
    x = post.m_x + d * m_line.m_cos;
    y = post.m_y - d * m_line.m_sin;
}

int ACBanisterSidePart::GetPostPlanPos(int n, double& x, double& y) const
{
    const int count = PostCount();
    if (count == 0)
        return 0;
    PostAxis(m_posts[std::clamp(n, 0, count - 1)], x, y);
    return 1;
}

int ACBanisterSidePart::GetPostOutline(int n, double (&x)[4], double (&y)[4]) const
{
    if (m_post_w <= 0.0)
        return 0;
    double cx = 0.0, cy = 0.0;
    if (!GetPostPlanPos(n, cx, cy))
        return 0;
    m_line.CalcRectangleCorners(cx, cy, m_post_w, m_post_d, x, y);
    return 1;
}

int ACBanisterSidePart::GetPostOutlineSized(double (&x)[4], double (&y)[4], double across, double along, int n) const
{
    const int count = PostCount();
    double cx = 0.0, cy = 0.0;
    PostAxis(m_posts[count == 0 ? 0 : std::clamp(n, 0, count - 1)], cx, cy);
    m_line.CalcRectangleCorners(cx, cy, across, along, x, y);
    return 1;
}

int ACBanisterSidePart::GetPostSideOutline(int n, SidePartGeometry& g) const { return PostOutline(n, g, false); }

int ACBanisterSidePart::GetPost3DOutline(int n, SidePartGeometry& g) const { return PostOutline(n, g, true); }

// Side view: points (station, height, 0), a kink point with 1 as third coordinate. In space:
// plan x, y and height, the near and far corners half the post depth before and behind the
// post axis along the side line.
int ACBanisterSidePart::PostOutline(int n, SidePartGeometry& g, bool in_space) const
{
    const char16_t* fn = in_space ? u"GetPost3DOutline" : u"GetPostSideOutline";
    if (n < 0 || n >= PostCount())
        return KCErrReturnI(kClass, fn, __LINE__, n, m_nposts, -1);
    const PostRecord& post = m_posts[n];
    if (in_space && (post.m_flags & POST_FLAG_NO_BODY))
        return -1;  // a position without a post body
    if (!g.m_line_b || Count(*g.m_line_b) == 0)
        return KCErrReturnI(kClass, fn, __LINE__, n, 0.0, -1);

    // Top line: the handrail's underside, raised square to the slope by a negative top
    // distance, else lowered vertically by it.
    KCPointLine top(*g.m_line_b);
    double lower = m_post_hr_dz;
    if (m_post_hr_dz < 0.0) {
        SquareMove(top, -m_post_hr_dz);
        lower = 0.0;
    }
    const double s = post.m_station;
    const double s0 = s - m_post_d / 2.0;
    const double s1 = s + m_post_d / 2.0;
    double z0 = top.GetZAtStation(s0) - lower;
    double z1 = top.GetZAtStation(s1) - lower;
    int top_kink = -1;
    switch (m_post_ending & 3) {
    case 1:
        z0 = z1 = top.GetZAtStation(s) - lower;
        break;
    case 2:
    case 3: {
        // Level at one corner: the side view shows 2 at the higher corner, the solid is level at
        // the lower one; 3 the reverse.
        const bool higher = ((m_post_ending & 3) == 2) != in_space;
        z0 = z1 = higher ? std::max(z0, z1) : std::min(z0, z1);
        break;
    }
    default:
        top_kink = top.FindPointBetween(s0, s1);
        break;
    }

    double b0 = post.m_z - m_post_step_dl;
    double b1 = b0;
    int bottom_kink = -1;
    KCPointLine stringer;
    if ((m_post_ending & 4) && Count(m_string_line) >= 2) {
        stringer = m_string_line;
        SquareMove(stringer, m_post_step_ds2);
        b0 = stringer.GetZAtStation(s0);
        b1 = stringer.GetZAtStation(s1);
        if (!in_space)
            bottom_kink = stringer.FindPointBetween(s0, s1);
    }

    g.m_outline_flags = 0;
    g.m_station = s;
    if (!in_space) {
        g.m_edge0.SetCoords(s0, z0, 0.0, s0, b0, 0.0);
        g.m_edge1.SetCoords(s1, z1, 0.0, s1, b1, 0.0);
        g.m_edge2.SetPoints(Mid(g.m_edge0.m_start, g.m_edge1.m_start), Mid(g.m_edge0.m_end, g.m_edge1.m_end));
        if (top_kink >= 0) {
            const BCLinePoint& k = Pt(top, top_kink);
            g.m_edge2.m_start.Set(k.station, k.z - lower, 1.0);
            g.m_outline_flags |= 1;
        }
        if (bottom_kink >= 0) {
            const BCLinePoint& k = Pt(stringer, bottom_kink);
            g.m_edge2.m_end.Set(k.station, k.z, 1.0);
            g.m_outline_flags |= 2;
        }
        g.m_segment = post.m_flags;
        g.m_origin.Set(s, post.m_z, 0.0);
        return 0;
    }

    double px = 0.0, py = 0.0;
    PostAxis(post, px, py);
    const double lx = m_line.m_sin, ly = m_line.m_cos;
    auto at = [&](double station, double z) {
        return BC3DPoint(px + (station - s) * lx, py + (station - s) * ly, z);
    };
    g.m_edge0.SetPoints(at(s0, z0), at(s0, b0));
    g.m_edge1.SetPoints(at(s1, z1), at(s1, b1));
    g.m_edge2.SetPoints(Mid(g.m_edge0.m_start, g.m_edge1.m_start), Mid(g.m_edge0.m_end, g.m_edge1.m_end));
    if (top_kink >= 0) {
        // The kink of the handrail line, in the plane of the post.
        const BCLinePoint& k = Pt(top, top_kink);
        g.m_edge2.m_start = at(k.station, k.z - lower);
        g.m_outline_flags = 1;
    }
    g.m_segment = top_kink >= 0 ? 1 : 0;
    g.m_origin.Set(px, py, post.m_z);
    return 0;
}

int ACBanisterSidePart::GetPostMountOffsets(double& half_width, double& line_angle, double& offset,
                                            double& half_depth, double& mount_angle) const
{
    const double hw = m_post_w > 0.0 ? m_post_w / 2.0 : m_post_d / 2.0;
    const double p = m_dhr_post + m_dhr;
    double o = p - m_support_pos - hw;
    int result;
    if (m_support_w / 2.0 + hw + kTol > std::fabs(m_support_pos - m_support_w / 2.0 - p)) {
        o = 0.0;  // the post stands on the supporting member
        result = 0;
    } else {
        result = 1;
        if (o <= kTol - m_support_w) {
            o += m_support_w;  // beside the member's other face
            result = -1;
        }
    }
    double q = (1 - 2 * m_side) * m_dir;
    if (o < 0.0)
        q = -q;
    half_width = hw;
    half_depth = m_post_d / 2.0;
    offset = o;
    line_angle = m_step_line.m_angle;
    mount_angle = BCNormalizeAngle(m_step_line.m_angle - q * std::numbers::pi / 2.0);
    return result;
}

int ACBanisterSidePart::GetBasePlateFrame3D(int n, BC3DPoint* first, double distance, BC3DPoint* second) const
{
    return PostFrame(n, first, distance, second, false);
}

int ACBanisterSidePart::GetSideMountFrame3D(int n, BC3DPoint* first, double distance, BC3DPoint* second) const
{
    return PostFrame(n, first, distance, second, true);
}

// The plates of a side-mounted post. The first frame sits at the post (base plate) or at its
// face towards the member (side mount); the second at the member, `distance` further off.
int ACBanisterSidePart::PostFrame(int n, BC3DPoint* first, double distance, BC3DPoint* second, bool side_mount) const
{
    if (!first || n < 0 || n >= PostCount())
        return 0;
    double hw = 0.0, angle = 0.0, o = 0.0, hd = 0.0, mount = 0.0;
    const int m = GetPostMountOffsets(hw, angle, o, hd, mount);
    if (m == 0)
        return 0;
    const double p = m_dhr_post + m_dhr;
    const double quarter = m_dir * std::numbers::pi / 2.0;
    const double c = BCNormalizeAngle(m_side != 0 ? angle + quarter : angle - quarter);
    const BC3DPoint toward(std::sin(c), std::cos(c), 0.0);
    const BC3DPoint l(std::sin(angle), std::cos(angle), 0.0);
    const BC3DPoint k(std::sin(mount), std::cos(mount), 0.0);
    const BC3DPoint up(0.0, 0.0, hw);
    const PostRecord& post = m_posts[n];
    const BC3DPoint at(post.m_x, post.m_y, post.m_z);

    BC3DPoint a;
    double t;
    if (side_mount) {
        a = at - toward * (p - m * hw);
        first[0] = a;
        first[1] = a - up;
        first[2] = a + l * hd;
        t = m < 0 ? (o + 2.0 * hw) * m : o;
    } else {
        a = at - toward * p;
        first[0] = a;
        first[1] = a + l * hd;
        first[2] = a + k * hw + up;
        t = (hw + o) * m;
    }
    if (second) {
        const double r = std::fabs(distance);
        const BC3DPoint b = a + k * (r <= t ? t - r : t + r);
        second[0] = b;
        second[1] = b - up;
        second[2] = b + l * hd;
    }
    return m;
}
