#pragma once
// The solids of posts and vertical bars, straight and spiral alike: the section stood upright
// at the member's axis and cut by its top and bottom, each one plane or two planes meeting at a
// kink, with the section notched under each kink.

#include <cmath>

#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "foundation/geometry/BC3DPlane.h"
#include "foundation/geometry/BC3DPoint.h"

namespace railing_solids {

// One end of a member: the plane through its near corner `a`, its far corner `b` and the
// horizontal direction across the member; with a kink two planes meeting there. The first
// plane holds a, a point across and the kink (or b), so that the sweep takes the lower of the
// two heights where that plane slopes and the higher where it is level.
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

}  // namespace railing_solids
