// The railing of a spiral stair in its plan: per side the handrail as a band of its width on the
// handrail arc, the posts (discs or filled outlines) over their fixings: base plates with their
// holes (shortened in plan on a sloped seat), side brackets and the plates at their ends. Every
// element lies in the partial plan its angle falls into. Nothing of it is picked here.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "geometry/KISpiralBanister.h"
#include "model/ProfileRecord.h"
#include "model/railing/ACSpiralBanister.h"
#include "views/design/ICGDIBanister.h"
#include "views/design/ICGDISpiralStair.h"
#include "views/design/ICGDIStair.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kYellow = KC_RGB(255, 255, 0);

void Quad(KCGraphics* g, BCGDI& gdi, const double (&x)[4], const double (&y)[4], double dx, double dy, int alpha)
{
    double pts[10];
    for (int i = 0; i < 5; ++i)
        pts[2 * i] = x[i % 4] + dx, pts[2 * i + 1] = y[i % 4] + dy;
    gdi.m_fill_alpha = static_cast<std::uint8_t>(alpha);
    gdi.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kBlack, kYellow);
    gdi.m_fill_alpha = 255;
}

// A rectangle over [a0, a1] along d and ±half along the perpendicular, from (x, y).
void Bar(double x, double y, double ux, double uy, double a0, double a1, double half, double (&rx)[4],
         double (&ry)[4])
{
    const double nx = uy, ny = -ux;
    rx[0] = x + a0 * ux - half * nx, ry[0] = y + a0 * uy - half * ny;
    rx[1] = x + a1 * ux - half * nx, ry[1] = y + a1 * uy - half * ny;
    rx[2] = x + a1 * ux + half * nx, ry[2] = y + a1 * uy + half * ny;
    rx[3] = x + a0 * ux + half * nx, ry[3] = y + a0 * uy + half * ny;
}

// The cosine of the seat slope of post n, atan2(seat height difference, post height); 1 when
// the side outline is missing or level.
double SeatCos(const ACSpiralBanisterSP& sp, int n, double post_height, const SidePartGeometry* lines)
{
    if (!lines || post_height <= 0.0)
        return 1.0;
    SidePartGeometry g = *lines;
    if (sp.GetPostSideOutline(g, n) < 0)
        return 1.0;
    const double a = std::atan2(g.m_edge1.m_start.y - g.m_edge0.m_start.y, post_height);
    return std::abs(a) > 1e-6 ? std::cos(a) : 1.0;
}

}  // namespace

int ICSpiralBasePlateShape(const ACSpiralBanisterSP& sp, int n, const ProfileRecord& plate, double cos_a,
                           ICPlateShape& out)
{
    out = ICPlateShape();
    const int layout = plate.m_hole_pattern;
    const double P = plate.m_extra_a, gap = plate.m_extra_b, q = plate.m_extra_c;
    out.a = (layout == 2 ? plate.m_h : P) * cos_a;
    out.b = layout == 2 ? P : plate.m_h;
    const double A = out.a, B = out.b, two_g = 2.0 * gap * cos_a;
    if (n < 0 || n >= std::min(sp.m_nposts, SPIRAL_MAX_POSTS) || sp.GetPostOutlineSized(B, A, n, out.x, out.y) != 1)
        return -1;
    double w = 0.0, d = 0.0;
    switch (layout) {
    case 1:
        w = 1.0, d = A - two_g, out.holes = 2;
        break;
    case 2:
        w = B - 2.0 * q, d = 1.0, out.holes = 2;
        break;
    case 3:
        w = B - 2.0 * q, d = A - two_g, out.holes = 4;
        break;
    default:
        return 0;
    }
    double x[4], y[4];
    if (sp.GetPostOutlineSized(w, d, n, x, y) != 1) {
        out.holes = 0;
        return 0;
    }
    // Two holes at the two ends (first and third corner), four at every corner.
    for (int i = 0; i < out.holes; ++i) {
        const int c = out.holes == 2 ? 2 * i : i;
        out.hx[i] = x[c], out.hy[i] = y[c];
    }
    out.hole_r = plate.m_hole_d / 2.0;
    return out.holes;
}

int ICSpiralSideMountShape(const ACSpiralBanister& railing, int s, int n, ICSideMountShape& out)
{
    out = ICSideMountShape();
    s = s ? 1 : 0;
    const ACSpiralBanisterSP& sp = railing.m_sides[s];
    const int type = railing.m_mount_type[s];
    if (!(type & 0x20))
        return 0;
    const ProfileRecord& plate = railing.m_prof_base_plate[s];
    const double t = (type & 0x10) ? std::fabs(plate.m_b) : 0.0;
    double hw = 0, hd = 0, offset = 0, x = 0, y = 0, a0 = 0;
    if (sp.GetPostMountOffsets(t, hw, hd, offset) == 0 || sp.GetPostPlanPos(n, x, y, a0) < 0)
        return 0;
    // Toward the stair: the centre for the outer side, away from it for the inner side.
    const double w = s == 0 ? a0 + kPi : a0;
    const double ux = std::sin(w), uy = std::cos(w);
    const double sign = offset < 0.0 ? -1.0 : 1.0;
    const bool on_axis = type == 36 || type == 53;
    out.half_width = on_axis ? hw : railing.m_prof_footbridge[s].m_b;
    if ((on_axis || type == 38 || type == 55) && out.half_width > 1e-6) {
        Bar(x, y, ux, uy, on_axis ? 0.0 : sign * hw, offset, out.half_width, out.bx, out.by);
        out.bracket = 1;
    }
    // The plate lies between the bracket's end and the stringer.
    if (type & 0x10) {
        Bar(x, y, ux, uy, offset, offset + sign * t, plate.m_extra_a / 2.0, out.px, out.py);
        out.plate = 1;
    }
    return 1;
}

void ICGDISpiralStair::DrawRailingPlan(KCGraphics* g, BCGDI& gdi, const ACSpiralBanister& railing,
                                       const ICSpiralPlans& plans)
{
    const int count = plans.Count();
    if (count == 0)
        return;
    // Handrails, inner side first.
    for (int s = 0; s < 2; ++s) {
        const ACSpiralBanisterSP& sp = railing.m_sides[s];
        const KCPointArc& arc = sp.m_hr_arc;
        if (!(sp.m_valid_mask & 1) || arc.m_radius <= 0.0)
            continue;
        const ProfileRecord& prof = railing.m_prof_handrail[s];
        double width = GetProfileWidth(prof);
        if (width <= 0.0)
            width = std::max(prof.m_b, prof.m_h);
        const double r = arc.m_radius;
        for (int k = 0; k < count; ++k) {
            double from = 0, to = 0;
            plans.Range(k, sp.m_d0 / r, sp.m_d1 / r, from, to);
            const double x = arc.m_cx + plans.plans[k].dx, y = arc.m_cy + plans.plans[k].dy;
            BCLine first, second;
            first.SetFromPointAngleLength(x, y, from, r);
            second.SetFromPointAngleLength(x, y, to, r);
            gdi.SetLineWidth(static_cast<float>(width));
            gdi.DrawArcBetweenLines(g, first, second, 0, KC_HANDRAIL);
            if (k == 0 && s == 1) {
                gdi.DrawLine(g, first, 0, KC_HANDRAIL);
                gdi.DrawLine(g, second, 0, kBlack);
            }
        }
    }
    // Posts over their fixings, inner side first.
    for (int s = 0; s < 2; ++s) {
        const ACSpiralBanisterSP& sp = railing.m_sides[s];
        const int type = railing.m_mount_type[s];
        const ProfileRecord& plate = railing.m_prof_base_plate[s];
        const int np = std::clamp(sp.m_nposts, 0, SPIRAL_MAX_POSTS);
        const double r = sp.m_post_arc.m_radius;
        // Where the post arc begins, as a turn from the start of the stair.
        double lead = 0.0;
        if (r > 0.0) {
            const double a = std::atan2(sp.m_post_arc.m_x1 - sp.m_post_arc.m_cx, sp.m_post_arc.m_y1 - sp.m_post_arc.m_cy);
            lead = std::remainder(plans.dir * (a - plans.plans[0].start), 2.0 * kPi);
        }
        // The side part's lines only for plates seated on the stringer (the geometry is large).
        std::unique_ptr<KISpiralBanister> geometry;
        const SidePartGeometry* lines = nullptr;
        if (type == 18 && sp.m_valid_mask != 0) {
            geometry = std::make_unique<KISpiralBanister>();
            if (geometry->Init(s == 0 ? 1 : 0, railing) == 1)
                lines = geometry->GetSidePartData();
        }
        for (int n = 0; n < np; ++n) {
            const double turn = r > 0.0 ? sp.m_posts[n].m_station / r + lead : 0.0;
            const ICSpiralPlans::Plan& p = plans.plans[plans.PlanOfTurn(turn)];
            ICSideMountShape mount;
            ICPlateShape base;
            if (ICSpiralSideMountShape(railing, s, n, mount)) {
                if (mount.bracket)
                    Quad(g, gdi, mount.bx, mount.by, p.dx, p.dy, 255);
                if (mount.plate)
                    Quad(g, gdi, mount.px, mount.py, p.dx, p.dy, 255);
            } else if ((type == 17 && sp.m_valid_mask != 0) || (type == 18 && lines)) {
                const double c = type == 18 ? SeatCos(sp, n, railing.m_prof_post[s].m_h, lines) : 1.0;
                if (ICSpiralBasePlateShape(sp, n, plate, c, base) >= 0) {
                    Quad(g, gdi, base.x, base.y, p.dx, p.dy, 64);
                    for (int i = 0; i < base.holes; ++i)
                        gdi.DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, kBlack, base.hx[i] + p.dx, base.hy[i] + p.dy,
                                       base.hole_r);
                }
            }
            double px[4], py[4];
            const int shape = sp.GetPostOutline(n, px, py);
            if (shape == 1) {
                double pts[10];
                for (int i = 0; i < 5; ++i)
                    pts[2 * i] = px[i % 4] + p.dx, pts[2 * i + 1] = py[i % 4] + p.dy;
                gdi.DrawPolygon(g, pts, 5, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kBlack, kBlack);
            } else if (shape == 0) {
                gdi.DrawCircle(g, kBlack, BCGDI_OUTLINE | BCGDI_FILL, -1, 0, kBlack, px[0] + p.dx, py[0] + p.dy, px[1]);
            }
        }
    }
}
