// Commands of the spiral stair: construction, start and exit of the construction, exit landing,
// dimensions, rises, the angle of one step and the limits of the walking area, and the dispatch
// of a click in its plan.

#include <algorithm>

#include "commands/DlgFlightLimitsRecord.h"
#include "commands/DlgSpiralBottomTreadRecord.h"
#include "commands/DlgSpiralConstrRecord.h"
#include "commands/DlgSpiralDimRecord.h"
#include "commands/DlgSpiralLandingRecord.h"
#include "commands/DlgSpiralRisesRecord.h"
#include "commands/DlgSpiralStepARecord.h"
#include "commands/DlgSpiralTopTreadRecord.h"
#include "commands/KCEditFrame.h"
#include "commands/KCRailingFrame.h"
#include "foundation/core/KCNotifier.h"

namespace {

// Upper end of the range offered for a walking-area limit, unless EditSpiralFlightLimits replaces
// it with the wall distance.
constexpr double kFlightLimitBound = 60.0;

// The spiral stair recalculated with dimension and steps records and its own two options.
int RecalcSpiral(ACSpiralStair& s, const ACSpiralStairDim& dim, const ACSpiralStairSteps& steps)
{
    // Only the dimensions and the steps change; the stair's own from-steps and spiral options are
    // passed back unchanged.
    return s.SpiralRecalcFromNewDimensions(dim, steps, s.m_from_steps, s.m_is_spiral);
}

}  // namespace

// The backup is taken only after OK, so a cancelled dialog leaves the stair as it was and adds no
// undo step.
int CKalvornDoc::EditSpiralConstruction(int focus_item)
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    DlgSpiralConstrRecord rec;
    FillDlgSpiralConstr(*m_spiral_stair, focus_item, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    const ACSpiralConstr constr = DlgSpiralConstrResult(rec, m_spiral_stair->m_constr);
    return FinishSpiralEdit(*this, m_spiral_stair->SpiralRecalcFromNewConstr(constr), KCFailPolicy::ByCode);
}

int CKalvornDoc::EditSpiralBottomTread()
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    // The bottom option is raised to 3 in the record only: Cancel leaves the stair untouched.
    DlgSpiralBottomTreadRecord rec;
    FillDlgSpiralBottomTread(*m_spiral_stair, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    // The write-back goes straight into the stair's construction; a copy of it is then handed to
    // the recalculation, so the argument is not the member being recalculated.
    ApplyDlgSpiralBottomTread(rec, m_spiral_stair->m_constr);
    const ACSpiralConstr constr(m_spiral_stair->m_constr);
    return FinishSpiralEdit(*this, m_spiral_stair->SpiralRecalcFromNewConstr(constr), KCFailPolicy::ByCode);
}

int CKalvornDoc::EditSpiralTopTread()
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    DlgSpiralTopTreadRecord rec;
    FillDlgSpiralTopTread(*m_spiral_stair, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    ACSpiralStair& s = *m_spiral_stair;
    // The top tread dialog reads the construction but writes only into a copy of the dimensions;
    // the steps are passed on unchanged.
    const ACSpiralStairDim dim = ApplyDlgSpiralTopTread(rec, s.m_constr, s.m_dim);
    const ACSpiralStairSteps steps(s.m_steps);
    return FinishSpiralEdit(*this, RecalcSpiral(s, dim, steps), KCFailPolicy::ByCode);
}

int CKalvornDoc::EditSpiralLanding()
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    DlgSpiralLandingRecord rec;
    FillDlgSpiralLanding(m_spiral_stair->m_dim, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    ACSpiralStair& s = *m_spiral_stair;
    const ACSpiralStairDim dim = ApplyDlgSpiralLanding(rec, s.m_dim);
    const ACSpiralStairSteps steps(s.m_steps);
    return FinishSpiralEdit(*this, RecalcSpiral(s, dim, steps), KCFailPolicy::ByCode);
}

// focus_item chooses the field the dialog opens on; EditSpiralStairItem passes 0, 1, 2 or 4.
int CKalvornDoc::EditSpiralDimensions(int focus_item)
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    DlgSpiralDimRecord rec;
    FillDlgSpiralDim(*m_spiral_stair, focus_item, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    // A railing side that stood clear of the newel and the stringer on it stays clear of them on
    // the new measures (a smaller diameter brings the outer side's members across the steps).
    bool clear[2] = {false, false};
    // The clear sides are taken before the new measures are written, so they describe the railing
    // as it stood on the old ones.
    SpiralSidesClear(*m_spiral_stair, clear);
    const SpiralDimResult r = ApplyDlgSpiralDim(rec, *m_spiral_stair);
    // Unlike RecalcSpiral, the from-steps and spiral options come from the dialog's result, not
    // from the stair.
    int code = m_spiral_stair->SpiralRecalcFromNewDimensions(r.dim, r.steps, r.from_steps, r.is_spiral);
    std::u16string kept;
    // The railing is checked only on a stair that recalculated; if a handrail distance was
    // changed, the railing's own code replaces the stair's.
    if (code == 0) {
        kept = KeepSpiralSidesClear(*m_spiral_stair, clear, u"Das Geländer wurde den neuen Treppenmaßen angepasst.");
        if (!kept.empty())
            code = m_spiral_stair->m_banister.Recalc(0);
    }
    const int result = FinishSpiralEdit(*this, code, KCFailPolicy::ByCode);
    // The message follows only a finished edit, so a stair put back on failure shows no
    // adjustment.
    if (result == KC_CMD_DONE && !kept.empty())
        KCNotifyUser(kept);
    return result;
}

int CKalvornDoc::EditSpiralRises()
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    DlgSpiralRisesRecord rec;
    // A non-zero fill result means there is nothing to offer, and no dialog opens.
    if (FillDlgSpiralRises(*m_spiral_stair, rec) != 0)
        return KC_CMD_NOT_DONE;
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    // The backup comes with OK, also when no row was chosen (undo is then on, the stair unchanged).
    TakeBackup();
    const SpiralSolution* chosen = ApplyDlgSpiralRises(rec, *m_spiral_stair);
    if (!chosen)
        return KC_CMD_NOT_DONE;
    // The chosen row is copied out of the pointer before ApplySolution changes the stair.
    const SpiralSolution solution = *chosen;
    return FinishSpiralEdit(*this, m_spiral_stair->ApplySolution(solution), KCFailPolicy::ByCode);
}

int CKalvornDoc::EditSpiralStepAngle(int index)
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    DlgSpiralStepARecord rec;
    // The pick decides the dialog: none ends the command, a landing pick opens the landing dialog
    // instead, and an angle pick goes on to the step angle dialog.
    switch (FillDlgSpiralStepA(*m_spiral_stair, index, rec)) {
    case SPIRAL_PICK_NONE:
        return KC_CMD_NOT_DONE;
    case SPIRAL_PICK_LANDING: {
        const int r = EditSpiralLanding();
        if (r == KC_CMD_DONE)
            RefreshModelChanged();
        return r;
    }
    case SPIRAL_PICK_ANGLE:
        break;
    }
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    ACSpiralStair& s = *m_spiral_stair;
    // Only the step at index takes the new angle; the dimensions go in unchanged.
    const ACSpiralStairSteps steps = ApplyDlgSpiralStepA(rec, s.m_steps, index);
    const ACSpiralStairDim dim(s.m_dim);
    return FinishSpiralEdit(*this, RecalcSpiral(s, dim, steps), KCFailPolicy::ByCode);
}

int CKalvornDoc::EditSpiralFlightLimits(int inner)
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    ACSpiralStair& s = *m_spiral_stair;
    ACSpiralStairSteps& st = s.m_steps;
    DlgFlightLimitsRecord rec;
    rec.m_inner = inner ? 1 : 0;
    rec.m_limit_max = kFlightLimitBound;
    // With walls in use, the wall distance bounds the outer limit always, and the inner one only
    // when the construction subtype is non-zero.
    if (s.m_info.m_use_walls != 0 && (!inner || s.m_constr.m_subtype != 0))
        rec.m_limit_max = s.m_dim.m_dwall;
    rec.m_limit = inner ? st.m_inner_fllim[0] : st.m_outer_fllim[0];
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    (inner ? st.m_inner_fllim : st.m_outer_fllim)[0] = rec.m_limit;
    for (double* limit : {st.m_inner_fllim, st.m_outer_fllim})
        limit[1] = limit[2] = limit[0];
    // The walking line is recalculated before the railing, which is then reset and recalculated
    // from it.
    int code = s.SpiralRecalcFlight(1);
    if (code == 0)
        code = s.ResetAndCalculateBanister();
    return FinishSpiralEdit(*this, code, KCFailPolicy::WalkingLine);
}

// The hit code packs three bytes: class in bits 0–7, part in bits 8–15, index in bits 16–23. For
// example, 0x00010402 gives class 2, part 4 and index 1, which opens the dimensions on field 2.
void CKalvornDoc::EditSpiralStairItem(int hit_code)
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return;
    const int cls = hit_code & 0xff;
    const int part = (hit_code >> 8) & 0xff;
    const int index = (hit_code >> 16) & 0xff;
    // In class 2, an index above 1 is ignored except for part 8. Index 0 opens the inner variant
    // (field 1, field 4, inner limits), and index 1 the other.
    if (cls == 2) {
        switch (part) {
        case 1:
            if (index <= 1)
                EditSpiralDimensions(index == 0 ? 1 : 0);
            break;
        case 4:
            if (index <= 1)
                EditSpiralDimensions(index == 0 ? 4 : 2);
            break;
        case 6:
            if (index <= 1)
                EditSpiralConstruction(1);
            break;
        case 7:
            if (index <= 1)
                EditSpiralFlightLimits(index == 0 ? 1 : 0);
            break;
        case 8:
            EditSpiralRises();
            break;
        default:
            break;
        }
        return;
    }
    if (cls == 1) {
        // Class 1 is a step; its part is the step index.
        EditSpiralStepAngle(part);
        return;
    }
    // Every other class goes to the railing, which checks the class range itself.
    EditSpiralBanisterHit(cls, part, index);
}
