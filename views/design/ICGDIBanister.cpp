/*
 * Builds and draws the post mountings of a railing: plates under posts (optionally on a sloped
 * foot), brackets and end plates of posts mounted at the side, and the side-view faces of those
 * plates; it also maps a side-view x to a flight and station. The free shape functions only
 * compute corners and hole centres into plain structs, so they can be used without drawing; the
 * static Draw methods turn those structs into filled quads and hole circles through BCGDI.
 * GetFlightAndStation reads only what SetFlightBounds stored, so it answers -1 until valid bounds
 * were recorded.
 */
#include "views/design/ICGDIBanister.h"

#include <algorithm>
#include <cmath>

#include "model/ProfileRecord.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/PostRecord.h"
#include "model/railing/SidePartGeometry.h"

namespace {

constexpr std::uint32_t kYellow = 0x00FFFF;  // COLORREF of 255, 255, 0
constexpr std::uint32_t kBlack = 0;

// A rectangle from a start point over `length` in direction `along` (from +y), `half` to each
// side across (direction `across`).
void Rectangle(double x, double y, double along, double length, double across, double half, double (&rx)[4],
               double (&ry)[4])
{
    // Angles count from +y, so the unit vector is (sin, cos). Example: start (0,0), along 0,
    // length 100, across pi/2, half 10 gives corners (-10,0), (10,0), (10,100), (-10,100).
    const double ux = std::sin(along), uy = std::cos(along);
    const double vx = std::sin(across), vy = std::cos(across);
    rx[0] = x - half * vx, ry[0] = y - half * vy;
    rx[1] = x + half * vx, ry[1] = y + half * vy;
    rx[2] = rx[1] + length * ux, ry[2] = ry[1] + length * uy;
    rx[3] = rx[0] + length * ux, ry[3] = ry[0] + length * uy;
}

// The ring is closed by repeating corner 0 (five points). The fill alpha is swapped in and put
// back so later fills keep the surface's own alpha.
void DrawQuad(KCGraphics* g, BCGDI& gdi, const double (&x)[4], const double (&y)[4], int alpha)
{
    double pts[10];
    for (int i = 0; i < 4; ++i)
        pts[2 * i] = x[i], pts[2 * i + 1] = y[i];
    pts[8] = x[0], pts[9] = y[0];
    const std::uint8_t old = gdi.m_fill_alpha;
    gdi.m_fill_alpha = static_cast<std::uint8_t>(alpha);
    gdi.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kBlack, kYellow);
    gdi.m_fill_alpha = old;
}

// Indices at or past m_nposts or BAN_MAX_POSTS count as hidden, so m_posts is read only for n in
// range.
bool Hidden(const ACBanisterSidePart& part, int n)
{
    return n < 0 || n >= std::min(part.m_nposts, BAN_MAX_POSTS) || (part.m_posts[n].m_flags & POST_FLAG_NO_BODY);
}

}  // namespace

int ICBasePlateShape(const ACBanisterSidePart& part, int n, const ProfileRecord& plate, double cos_a,
                     ICPlateShape& out)
{
    // Reset first so an early return leaves zero holes and zero corners.
    out = ICPlateShape();
    if (Hidden(part, n))
        return -1;
    const int layout = plate.m_hole_pattern;
    const double P = plate.m_extra_a, g = plate.m_extra_b, q = plate.m_extra_c;
    double A = layout == 2 ? plate.m_h : P;
    const double B = layout == 2 ? P : plate.m_h;
    double two_g = 2.0 * g;
    // Only the along size and the hole spacing 2g shrink with the slope; B stays. Example: P 200,
    // g 30, cos_a 0.8 gives A 160 and 2g 48.
    A *= cos_a;
    two_g *= cos_a;
    out.a = A;
    out.b = B;
    // The hole centres are taken from corners of a second outline, inset by 2g along and/or 2q
    // across; a size of 1.0 nearly collapses one direction, leaving two usable corners for layouts
    // 1 and 2.
    if (!part.GetPostOutlineSized(out.x, out.y, B, A, n))
        return -1;
    out.hole_r = plate.m_hole_d / 2.0;
    double hx[4], hy[4];
    int pick[4] = {};
    switch (layout) {
    case 1:
        part.GetPostOutlineSized(hx, hy, 1.0, A - two_g, n);
        pick[0] = 0, pick[1] = 1, out.holes = 2;
        break;
    case 2:
        part.GetPostOutlineSized(hx, hy, B - 2.0 * q, 1.0, n);
        pick[0] = 0, pick[1] = 2, out.holes = 2;
        break;
    case 3:
        part.GetPostOutlineSized(hx, hy, B - 2.0 * q, A - two_g, n);
        pick[0] = 0, pick[1] = 1, pick[2] = 2, pick[3] = 3, out.holes = 4;
        break;
    default:
        out.holes = 0;
        break;
    }
    // The hole count picked by the layout is also the return value; an unknown layout draws a
    // plate without holes.
    for (int i = 0; i < out.holes; ++i)
        out.hx[i] = hx[pick[i]], out.hy[i] = hy[pick[i]];
    return out.holes;
}

double ICPostFootCos(const ACBanisterSidePart& part, int n, double post_height, const SidePartGeometry* lines)
{
    if (!lines)
        return 1.0;
    // A copy is handed on, so the caller's geometry record is not written by GetPostSideOutline.
    SidePartGeometry g = *lines;
    if (part.GetPostSideOutline(n, g) < 0 || post_height <= 0.0)
        return 1.0;
    // Example: edge starts 100 apart in y and post height 1000 give a ≈ 0.0997 and cos ≈ 0.995;
    // angles under 1e-6 return exactly 1.
    const double a = std::atan2(g.m_edge1.m_start.y - g.m_edge0.m_start.y, post_height);
    return std::abs(a) > 1e-6 ? std::cos(a) : 1.0;
}

int ICSideMountShapeOf(const ACBanister& railing, int side, const ACBanisterSidePart& part, int n,
                       ICSideMountShape& out)
{
    out = ICSideMountShape();
    if (Hidden(part, n))
        return 0;
    // Any non-zero side becomes 1 so it can index the two-element profile and mount arrays.
    side = side ? 1 : 0;
    const int type = railing.m_mount_type[side];
    double hw = 0, line_angle = 0, offset = 0, hd = 0, mount_angle = 0;
    const int m = part.GetPostMountOffsets(hw, line_angle, offset, hd, mount_angle);
    if (m == 0)
        return 0;
    const ProfileRecord& post = railing.m_prof_post[side];
    // With m == -1 the offset grows by the post's b on its own side, keeping its sign.
    if (m == -1)
        offset += offset < 0.0 ? -post.m_b : post.m_b;
    const double t = (type & 0x10) ? railing.m_prof_base_plate[side].m_b : 0.0;
    const double d = std::abs(offset);
    // Drawn only when mount bit 0x20 is set and the lateral offset reaches past the plate
    // thickness.
    if (t > d || !(type & 0x20))
        return 0;
    // Types 36 and 53 take the post's height as width and reach half the post's b further.
    const bool post_height_bracket = type == 36 || type == 53;
    out.half_width = post_height_bracket ? post.m_h / 2.0 : railing.m_prof_footbridge[side].m_b / 2.0;
    out.along = 0.0;  // the model gives no offset along the flight
    double x = 0, y = 0;
    if (!part.GetPostPlanPos(n, x, y))
        return 0;
    x += out.along * std::sin(mount_angle);
    y += out.along * std::cos(mount_angle);
    // Example: offset 150, plate 10, other type: the bracket spans 140 and the plate 140 to 150.
    const double length = d - t + (post_height_bracket ? post.m_b / 2.0 : 0.0);
    Rectangle(x, y, mount_angle, length, line_angle, out.half_width, out.bx, out.by);
    // Type 51 draws only the end plate, no bracket.
    out.bracket = type != 51 ? 1 : 0;
    if (type & 0x10) {
        const double ex = x + length * std::sin(mount_angle), ey = y + length * std::cos(mount_angle);
        Rectangle(ex, ey, mount_angle, t, line_angle, railing.m_prof_base_plate[side].m_extra_a / 2.0, out.px,
                  out.py);
        out.plate = 1;
    }
    return 1;
}

// Bounds hold left and right x per flight; an x in the gap between two flights goes to the nearer
// one by the gap's midpoint. Example: bounds 0, 1000, 2000, 3000 and x 1400 give flight 0, station
// 1400; x 1600 gives flight 1, station -400.
int ICGDIBanister::GetFlightAndStation(double x, double& station) const
{
    const int n = m_bound_count;
    if (n < 2 || n > 6)
        return -1;
    const double* b = m_bounds;
    int f;
    if (x < b[1] || n < 4 || x < (b[1] + b[2]) / 2.0)
        f = 0;
    else if (x < b[3] || n < 6 || x < (b[3] + b[4]) / 2.0)
        f = 1;
    else
        f = 2;
    station = x - b[2 * f];
    return f;
}

void ICGDIBanister::SetFlightBounds(const double* bounds, int count)
{
    // Any other count or a null array clears the bounds, so the next lookup returns -1.
    m_bound_count = (count == 2 || count == 4 || count == 6) && bounds ? count : 0;
    for (int i = 0; i < m_bound_count; ++i)
        m_bounds[i] = bounds[i];
}

void ICGDIBanister::DrawBasePlatePlan(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate,
                                      const ACBanisterSidePart& part, int n)
{
    DrawSlopedBasePlatePlan(g, gdi, plate, part, n, 0.0, nullptr);
}

void ICGDIBanister::DrawSlopedBasePlatePlan(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate,
                                            const ACBanisterSidePart& part, int n, double post_height,
                                            const SidePartGeometry* lines)
{
    // With null lines the cosine is 1, which is the plain plan case used by DrawBasePlatePlan.
    const double c = ICPostFootCos(part, n, post_height, lines);
    ICPlateShape s;
    if (ICBasePlateShape(part, n, plate, c, s) < 0)
        return;
    // The plate is filled translucent (alpha 64) so the post under it stays visible; holes are
    // drawn as hairline outlines.
    DrawQuad(g, gdi, s.x, s.y, 64);
    gdi.SetLineWidth(0.0f);
    for (int i = 0; i < s.holes; ++i)
        gdi.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, kBlack, s.hx[i], s.hy[i], s.hole_r);
}

void ICGDIBanister::DrawSideMountPlan(KCGraphics* g, BCGDI& gdi, const ACBanister& railing, int side)
{
    side = side ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
        // Each side owns three consecutive side parts, starting at 3 * side; parts with an empty
        // valid mask are skipped.
        const ACBanisterSidePart& part = railing.m_side_parts[3 * side + k];
        if (part.m_valid_mask == 0)
            continue;
        const int np = std::min(part.m_nposts, BAN_MAX_POSTS);
        for (int n = 0; n < np; ++n) {
            ICSideMountShape s;
            if (!ICSideMountShapeOf(railing, side, part, n, s))
                continue;
            if (s.bracket)
                DrawQuad(g, gdi, s.bx, s.by, 255);
            if (s.plate)
                DrawQuad(g, gdi, s.px, s.py, 255);
        }
    }
}

void ICGDIBanister::DrawSidePlateView(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate, double x, double y)
{
    const int layout = plate.m_hole_pattern;
    const double A = layout == 2 ? plate.m_h : plate.m_extra_a, B = layout == 2 ? plate.m_extra_a : plate.m_h;
    // Hole offsets from the centre are half the size less the end or edge distance. In layout 3
    // bit 0 of i picks the x sign and bit 1 the y sign, giving four corners.
    const double gx = A / 2.0 - plate.m_extra_b, qy = B / 2.0 - plate.m_extra_c;
    const double rx[4] = {x - A / 2.0, x + A / 2.0, x + A / 2.0, x - A / 2.0};
    const double ry[4] = {y - B / 2.0, y - B / 2.0, y + B / 2.0, y + B / 2.0};
    DrawQuad(g, gdi, rx, ry, 64);
    double hx[4] = {}, hy[4] = {};
    int holes = 0;
    if (layout == 1)
        hx[0] = x - gx, hy[0] = y, hx[1] = x + gx, hy[1] = y, holes = 2;
    else if (layout == 2)
        hx[0] = x, hy[0] = y - qy, hx[1] = x, hy[1] = y + qy, holes = 2;
    else if (layout == 3)
        for (int i = 0; i < 4; ++i)
            hx[i] = x + (i & 1 ? gx : -gx), hy[i] = y + (i & 2 ? qy : -qy), holes = 4;
    gdi.SetLineWidth(0.0f);
    for (int i = 0; i < holes; ++i)
        gdi.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, kBlack, hx[i], hy[i], plate.m_hole_d / 2.0);
}

void ICGDIBanister::DrawBasePlateView(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate, double x, double y,
                                      double a)
{
    const double d = plate.m_hole_pattern == 2 ? plate.m_h : plate.m_extra_a, t = plate.m_b;
    // Near-zero slopes are snapped to 0 so a level plate is drawn axis-aligned; the plate is
    // length d across and thickness t, rotated by a and filled opaque.
    if (std::abs(a) < 1e-6)
        a = 0.0;
    const double c = std::cos(a), s = std::sin(a);
    const double px[4] = {x - d / 2.0 * c, x + d / 2.0 * c, x + d / 2.0 * c + t * s, x - d / 2.0 * c + t * s};
    const double py[4] = {y - d / 2.0 * s, y + d / 2.0 * s, y + d / 2.0 * s - t * c, y - d / 2.0 * s - t * c};
    DrawQuad(g, gdi, px, py, 255);
}
