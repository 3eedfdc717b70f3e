// Solids of posts and vertical bars: the section stood upright at the member's axis and cut by
// its top and bottom, each one plane or two planes meeting at a kink.

#include <cmath>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "foundation/geometry/BC3DPlane.h"
#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

constexpr const char16_t* kClass = u"ACBanisterSidePart";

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
BC3DPoint PlanDirection(const BC3DPoint& a, const BC3DPoint& b, double fallback)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::hypot(dx, dy);
    if (d < kTol)
        return {std::sin(fallback), std::cos(fallback), 0.0};
    return {dx / d, dy / d, 0.0};
}

// The vertical sweep stands its section seen from below: turned by t, the section's y axis runs
// along (-sin t, cos t). So a member along the plan angle a is swept with t = -a, which lays the
// section's y axis (the size along the member) along (sin a, cos a).
double SweepTurn(double plan_angle) { return -plan_angle; }

// Sets the section (a circle of diameter `along` when `across` <= 0, else across x along),
// notches it where a kink lies `kink_from_near` behind the near face, and sweeps it between the
// cuts at the middle of the top corners.
int SweepMember(BC3DExtrusionPathVert& path, double across, double along, const EndCut& bottom, const EndCut& top,
                double kink_from_near, const BC3DPoint& a, const BC3DPoint& c, double plan_angle)
{
    const bool round = across <= 0.0;
    if (!(round ? path.SetCircleSection(along / 2.0) : path.SetRectSection(across, along)))
        return 0;
    if (!round && kink_from_near > 0.0)
        path.NotchRectSection(kink_from_near, 0.0);
    const BC3DPoint mid = (a + c) * 0.5;
    return path.CalcSweep(&bottom.first, bottom.Second(), &top.first, top.Second(), mid.x, mid.y,
                          SweepTurn(plan_angle));
}

}  // namespace

int ACBanisterSidePart::BuildPost3D(const KCPointLine* handrail_underside, int n, BC3DExtrusionPathVert& path,
                                    int plate, double* bottom_angle) const
{
    if (n < 0 || n >= PostCount() || !handrail_underside || Count(*handrail_underside) == 0)
        return KCErrReturnI(kClass, u"BuildPost3D", __LINE__, n, m_nposts, -1);
    if (m_posts[n].m_flags & POST_FLAG_NO_BODY)
        return -1;
    SidePartGeometry g;
    g.m_w = m_post_w;
    g.m_h = m_post_d;
    g.m_line_b = handrail_underside;
    if (GetPost3DOutline(n, g) != 0)
        return -1;

    const BC3DPoint& a = g.m_edge0.m_start;
    const BC3DPoint& b = g.m_edge0.m_end;
    const BC3DPoint& c = g.m_edge1.m_start;
    const BC3DPoint& d = g.m_edge1.m_end;
    const bool kink = (g.m_outline_flags & 1) != 0;
    const BC3DPoint along = PlanDirection(a, c, m_line.m_angle);
    const BC3DPoint across(along.y * 1000.0, -along.x * 1000.0, 0.0);
    const EndCut top(a, kink ? &g.m_edge2.m_start : nullptr, c, across);
    EndCut bottom(b, nullptr, d, across);
    if (plate && !kink) {
        BC3DPoint frame[3];
        if (GetBasePlateFrame3D(n, frame, 0.0, nullptr) != 0)
            bottom.first.SetPoints(frame[0], frame[1], frame[2]);
    }
    const double notch = kink ? (g.m_edge2.m_start - a).Dot(along) : 0.0;
    if (!SweepMember(path, m_post_w, m_post_d, bottom, top, notch, a, c, m_line.m_angle))
        return KCErrReturnI(kClass, u"BuildPost3D", __LINE__, n, m_post_d, -1);
    if (bottom_angle)
        *bottom_angle = std::atan2(d.z - b.z, m_post_d);
    return 0;
}

int BuildVertBeam3D(const SidePartGeometry& g, BC3DExtrusionPathVert& path)
{
    const BC3DPoint& a = g.m_edge0.m_start;
    const BC3DPoint& b = g.m_edge0.m_end;
    const BC3DPoint& c = g.m_edge1.m_start;
    const BC3DPoint& d = g.m_edge1.m_end;
    const bool top_kink = (g.m_outline_flags & 1) != 0;
    const bool bottom_kink = (g.m_outline_flags & 2) != 0;
    const BC3DPoint along = PlanDirection(a, c, g.m_angle);
    const BC3DPoint across(along.y * 1000.0, -along.x * 1000.0, 0.0);
    const EndCut top(a, top_kink ? &g.m_edge2.m_start : nullptr, c, across);
    const EndCut bottom(b, bottom_kink ? &g.m_edge2.m_end : nullptr, d, across);
    // One notch fits the section: the top kink's, else the bottom kink's.
    double notch = 0.0;
    if (top_kink)
        notch = (g.m_edge2.m_start - a).Dot(along);
    else if (bottom_kink)
        notch = (g.m_edge2.m_end - b).Dot(along);
    if (!SweepMember(path, g.m_w, g.m_h, bottom, top, notch, a, c, g.m_angle))
        return KCErrReturnI(kClass, u"BuildVertBeam3D", __LINE__, g.m_part, g.m_station, -1);
    return 0;
}
