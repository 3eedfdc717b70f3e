/*
 * Computes the standard step angle's limits, the centre post picture, and the rule that keeps the
 * step measures consistent.
 */
#include "commands/DlgSpiralStepsRecord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The angle (degrees) under which a chord of length `going` fits a circle of radius r.
double ChordAngle(double going, double r, double none)
{
    // The negated test also sends NaN to `none`.
    if (!(r > 0.0))
        return none;
    // Clamping the sine to 1 gives 180° instead of NaN for a going wider than the diameter; 500 mm
    // at radius 500 give 2 × 30° = 60°.
    return 2.0 * std::asin(std::min(going / (2.0 * r), 1.0)) * 180.0 / std::numbers::pi;
}

}  // namespace

void SpiralStepAngleLimits(double inner_limit, double outer_limit, double& max_angle, double& min_angle)
{
    max_angle = ChordAngle(500.0, inner_limit, 180.0);
    min_angle = ChordAngle(50.0, outer_limit, 0.0);
}

int SpiralPostVariant(const ACSpiralConstr& constr)
{
    if (constr.m_type != 3)
        return 1;
    return constr.m_subtype == 0 ? 3 : 2;
}

void SyncSpiralStepMeasures(DlgSpiralStepsRecord& r)
{
    if (r.m_front_mode == SPIRAL_EDGE_PARALLEL)
        r.m_front_inner = r.m_front_outer;
    if (r.m_back_mode == SPIRAL_EDGE_PARALLEL)
        r.m_back_inner = r.m_back_outer;
    // Runs after the parallel copies, so it sums the updated inner undercuts.
    r.m_undercut_sum = (r.m_front_inner + r.m_back_inner + r.m_back_outer + r.m_front_outer) * 0.5;
}
