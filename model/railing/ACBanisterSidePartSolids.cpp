// Solids of posts and vertical bars: the section stood upright at the member's axis and cut by
// its top and bottom, each one plane or two planes meeting at a kink.

#include <cmath>

#include "foundation/core/KCOutput.h"
#include "foundation/geometry/BC3DExtrusionPathVert.h"
#include "foundation/geometry/BC3DPlane.h"
#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"
#include "model/railing/ACRailingSolids.h"

using namespace railing_ops;
using namespace railing_solids;

namespace {

constexpr const char16_t* kClass = u"ACBanisterSidePart";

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
    if (!SweepMember(path, m_post_w, m_post_d, bottom, top, notch, 0.0, a, c, m_line.m_angle))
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
    // The section is notched under each kink.
    const double top_notch = top_kink ? (g.m_edge2.m_start - a).Dot(along) : 0.0;
    const double bottom_notch = bottom_kink ? (g.m_edge2.m_end - b).Dot(along) : 0.0;
    if (!SweepMember(path, g.m_w, g.m_h, bottom, top, top_notch, bottom_notch, a, c, g.m_angle))
        return KCErrReturnI(kClass, u"BuildVertBeam3D", __LINE__, g.m_part, g.m_station, -1);
    return 0;
}
