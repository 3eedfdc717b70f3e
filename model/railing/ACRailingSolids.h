#pragma once
// Post and bar geometry shared by the straight and the spiral railing: the top of a post under
// the handrail, and the solids of posts and vertical bars, the section stood upright at the
// member's axis and cut by its top and bottom, each one plane or two planes meeting at a kink,
// with the section notched under each kink.

#include <algorithm>
#include <cmath>

#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "foundation/geometry/BC3DPlane.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/railing/ACRailingLineOps.h"
#include "model/railing/SidePartGeometry.h"

namespace railing_solids {

// One end of a member: the plane through its near corner `a`, its far corner `b` and the
// horizontal direction across the member; with a kink two planes meeting there. Each plane
// holds its start, a point across and its end (a and the kink, the kink and b), so that the
// sweep sees which way the kink bends and takes the higher plane under an upward bend and the
// lower one under a downward bend.
struct EndCut {
    BC3DPlane first;
    BC3DPlane second;
    bool kinked = false;

    EndCut(const BC3DPoint& a, const BC3DPoint* kink, const BC3DPoint& b, const BC3DPoint& across)
    {
        if (kink) {
            first.SetPoints(a, a + across, *kink);
            second.SetPoints(*kink, *kink + across, b);
            kinked = true;
        } else {
            first.SetPoints(a, a + across, b);
        }
    }
    const BC3DPlane* Second() const { return kinked ? &second : nullptr; }
};

// Unit plan direction from a to b; `fallback` (a plan angle) when they coincide in plan.
inline BC3DPoint PlanDirection(const BC3DPoint& a, const BC3DPoint& b, double fallback)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::hypot(dx, dy);
    if (d < 1e-6)
        return {std::sin(fallback), std::cos(fallback), 0.0};
    return {dx / d, dy / d, 0.0};
}

// The vertical sweep stands its section seen from below: turned by t, the section's y axis runs
// along (-sin t, cos t). So a member along the plan angle a is swept with t = -a, which lays the
// section's y axis (the size along the member) along (sin a, cos a).
inline double SweepTurn(double plan_angle) { return -plan_angle; }

// Sets the section (a circle of diameter `along` when `across` <= 0, else across x along),
// notches it where kinks lie `top_kink` and `bottom_kink` behind the near face (0: none), and
// sweeps it between the cuts at the middle of the top corners a and c.
inline int SweepMember(BC3DExtrusionPathVert& path, double across, double along, const EndCut& bottom,
                       const EndCut& top, double top_kink, double bottom_kink, const BC3DPoint& a,
                       const BC3DPoint& c, double plan_angle)
{
    const bool round = across <= 0.0;
    if (!(round ? path.SetCircleSection(along / 2.0) : path.SetRectSection(across, along)))
        return 0;
    if (!round) {
        if (top_kink > 0.0)
            path.NotchRectSection(top_kink, bottom_kink);
        else if (bottom_kink > 0.0)
            path.NotchRectSection(bottom_kink, 0.0);
    }
    const BC3DPoint mid = (a + c) * 0.5;
    return path.CalcSweep(&bottom.first, bottom.Second(), &top.first, top.Second(), mid.x, mid.y,
                          SweepTurn(plan_angle));
}

// The top of a post of depth d at station s under the handrail's lower line: `top` becomes that
// line raised square to the slope by a negative top distance hr_dz (`lower` 0), else the line
// as it is with `lower` = hr_dz to take off vertically. The heights at the near and the far
// corner by the post ending's top bits: 1 both at the middle, 2 level at the higher corner (at
// the lower one for a solid), 3 the reverse, 0 following the line, with the index of a kink
// between the corners (else -1).
inline void PostTop(const KCPointLine& underside, double hr_dz, int ending, double s, double d, bool solid,
                    KCPointLine& top, double& lower, double& z0, double& z1, int& kink)
{
    top = underside;
    lower = hr_dz;
    if (hr_dz < 0.0) {
        railing_ops::SquareMove(top, -hr_dz);
        lower = 0.0;
    }
    const double s0 = s - d / 2.0, s1 = s + d / 2.0;
    z0 = top.GetZAtStation(s0) - lower;
    z1 = top.GetZAtStation(s1) - lower;
    kink = -1;
    switch (ending & 3) {
    case 1:
        z0 = z1 = top.GetZAtStation(s) - lower;
        break;
    case 2:
    case 3: {
        const bool higher = ((ending & 3) == 2) != solid;
        z0 = z1 = higher ? std::max(z0, z1) : std::min(z0, z1);
        break;
    }
    default:
        kink = top.FindPointBetween(s0, s1);
        break;
    }
}

// Sweeps the member of a 3D outline (m_edge0 the near, m_edge1 the far edge, top first; the
// kinks in m_edge2 by the outline flags; section g.m_w across and g.m_h along) running along
// the plan angle: its top and bottom cut through the corners and kinks, the section notched
// under each kink; `plate` (three points) takes the place of a bottom without a kink. 1 done,
// 0 failed.
inline int SweepOutline(const SidePartGeometry& g, BC3DExtrusionPathVert& path, double plan_angle,
                        const BC3DPoint* plate)
{
    const BC3DPoint& a = g.m_edge0.m_start;
    const BC3DPoint& b = g.m_edge0.m_end;
    const BC3DPoint& c = g.m_edge1.m_start;
    const BC3DPoint& d = g.m_edge1.m_end;
    const bool top_kink = (g.m_outline_flags & 1) != 0;
    const bool bottom_kink = (g.m_outline_flags & 2) != 0;
    const BC3DPoint along = PlanDirection(a, c, plan_angle);
    const BC3DPoint across(along.y * 1000.0, -along.x * 1000.0, 0.0);
    const EndCut top(a, top_kink ? &g.m_edge2.m_start : nullptr, c, across);
    EndCut bottom(b, bottom_kink ? &g.m_edge2.m_end : nullptr, d, across);
    if (plate && !bottom_kink)
        bottom.first.SetPoints(plate[0], plate[1], plate[2]);
    const double top_notch = top_kink ? (g.m_edge2.m_start - a).Dot(along) : 0.0;
    const double bottom_notch = bottom_kink ? (g.m_edge2.m_end - b).Dot(along) : 0.0;
    return SweepMember(path, g.m_w, g.m_h, bottom, top, top_notch, bottom_notch, a, c, plan_angle);
}

}  // namespace railing_solids
