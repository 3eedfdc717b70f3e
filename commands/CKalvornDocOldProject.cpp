// The stair of an old text project: the import area's kind, flights, run direction and measures
// put on the default stair of that kind.

#include "commands/KCCommandOpenHooks.h"
#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"

namespace {

constexpr std::u16string_view kTextOldMeasuresRefused = u"Die Maße des alten Projekts konnten nicht übernommen werden.";

int ImportIntoStair(ACStair& s, const KIOldKVXSupport& old)
{
    s.InitFromNewType(old.m_type, old.m_run_direction, 1, 0);
    ACStairDim dim(s.m_dim);
    const ACStairDim fallback(s.m_dim);
    dim.m_storey_h = old.m_storey_height;
    dim.m_step_d = old.m_step_thickness;
    dim.m_overlap = old.m_undercut;
    for (int i = 0; i < 2; ++i)
        dim.m_a[i] = old.m_wall_angles[i];
    for (int i = 0; i < 3; ++i) {
        dim.m_l[i] = old.m_lengths[i];
        dim.m_w[i] = old.m_widths[i];
    }
    const int code = s.RecalcFromNewDimensions(dim, 1, 1);
    if (code != 0)
        s.RecalcFromNewDimensions(fallback, 1, 1);
    return code;
}

// The record's floor plan after a value was put in directly.
void RecalcPlan(ACRectStairDim& d)
{
    if (d.m_mode == 0)
        d.InternalRecalcNormalModeFloorplan();
    else
        d.InternalRecalcStepModeFloorplan();
}

int ImportIntoRectStair(ACRectStair& s, const KIOldKVXSupport& old)
{
    const int two_lines = (old.m_type == 1 && old.m_landing_code != 0) || (old.m_type == 3 && old.m_landing_code == 5);
    s.InitFromNewType(old.m_type, 0, two_lines ? 2 : old.m_type, old.m_run_direction);
    ACRectStairDim dim(s.m_dim);
    const ACRectStairDim fallback(s.m_dim);
    dim.m_mode = 0;
    dim.SetStoreyHeight(old.m_storey_height);
    dim.SetStepThickness(old.m_step_thickness);
    dim.SetOverlap(0, old.m_undercut);
    dim.SetTurnAngle(0, 0, old.m_wall_angles[0]);
    dim.SetTurnAngle(1, 0, old.m_wall_angles[1]);
    for (int i = 0; i < 3; ++i) {
        dim.m_l[i] = old.m_lengths[i];
        RecalcPlan(dim);
    }
    dim.m_w[0] = old.m_widths[0];
    RecalcPlan(dim);
    dim.SetFlightWidth(old.m_widths[1], 1);
    dim.m_w[2] = old.m_widths[2];
    RecalcPlan(dim);
    dim.ResetFixedLandingHeights();
    for (double& d : dim.m_dlnd)
        d = 0.0;
    RecalcPlan(dim);
    s.m_dim = dim;
    const int code = s.RecalcRectStair(1, 1);
    if (code != 0) {
        s.m_dim = fallback;
        s.RecalcRectStair(1, 1);
    }
    return code;
}

int ImportIntoSpiralStair(ACSpiralStair& s, const KIOldKVXSupport& old)
{
    s.SpiralInitFromNewType(old.m_run_direction, 0);
    ACSpiralStairDim dim(s.m_dim);
    const ACSpiralStairDim fallback(s.m_dim);
    // An old spiral project gives its two diameters only: the spindle's (first) and the wall's
    // (second), which is the outer diameter of the steps.
    dim.m_inner_d = old.m_lengths[0];
    dim.m_outer_d = old.m_lengths[1];
    const ACSpiralStairSteps steps(s.m_steps);
    const int code = s.SpiralRecalcFromNewDimensions(dim, steps, s.m_from_steps, s.m_is_spiral);
    if (code != 0)
        s.SpiralRecalcFromNewDimensions(fallback, steps, s.m_from_steps, s.m_is_spiral);
    return code;
}

}  // namespace

int CKalvornDoc::CreateStairFromOldProject()
{
    if (!m_app)
        return 1;
    const KIOldKVXSupport& old = m_old_project;
    const int kind = old.m_kind == KC_KIND_STAIR || old.m_kind == KC_KIND_RECT_STAIR || old.m_kind == KC_KIND_SPIRAL_STAIR
                         ? old.m_kind
                         : m_app->m_app_type;
    // The import starts from the default stair of its kind, also when that kind is in force:
    // nothing of the project open before (construction, railing) goes over into the old one.
    if (kind == m_app->m_app_type) {
        if (kind == KC_KIND_STAIR)
            DeleteStair();
        else if (kind == KC_KIND_RECT_STAIR)
            DeleteRectStair();
        else
            DeleteSpiralStair();
        m_app->m_app_type = 0;
    }
    SetAppType(kind);
    int code = 0;
    if (kind == KC_KIND_STAIR && m_stair)
        code = ImportIntoStair(*m_stair, old);
    else if (kind == KC_KIND_RECT_STAIR && m_rect_stair)
        code = ImportIntoRectStair(*m_rect_stair, old);
    else if (m_spiral_stair)
        code = ImportIntoSpiralStair(*m_spiral_stair, old);
    if (code != 0)
        KCNotifyUser(kTextOldMeasuresRefused);
    FinishStairReplaced();
    return 1;
}

int KCCommandOpenHooks::CreateStairFromOldProject(CKalvornDoc& doc)
{
    return doc.CreateStairFromOldProject();
}

void KCCommandOpenHooks::WarnOpenConnections(CKalvornDoc& doc, int open_joints)
{
    doc.WarnOpenConnections(open_joints);
}
