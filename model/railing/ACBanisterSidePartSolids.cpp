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

    const bool kink = (g.m_outline_flags & 1) != 0;
    BC3DPoint frame[3];
    const bool on_plate = plate && !kink && GetBasePlateFrame3D(n, frame, 0.0, nullptr) != 0;
    if (!SweepOutline(g, path, m_line.m_angle, on_plate ? frame : nullptr))
        return KCErrReturnI(kClass, u"BuildPost3D", __LINE__, n, m_post_d, -1);
    if (bottom_angle)
        *bottom_angle = std::atan2(g.m_edge1.m_end.z - g.m_edge0.m_end.z, m_post_d);
    return 0;
}

int BuildVertBeam3D(const SidePartGeometry& g, BC3DExtrusionPathVert& path)
{
    if (!SweepOutline(g, path, g.m_angle, nullptr))
        return KCErrReturnI(kClass, u"BuildVertBeam3D", __LINE__, g.m_part, g.m_station, -1);
    return 0;
}
