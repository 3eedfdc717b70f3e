// Construction and tread commands of stairs with winding or rectangular steps: the construction
// kind and its data, the stringers built anew, the start and the exit of the construction, the
// last step, the variants of the beam and stringer ends at the turns, the step data, goings and
// supports, the limits of the usable flight width and the project data.

#include <algorithm>
#include <string_view>

#include "commands/DlgBottomTreadRecord.h"
#include "commands/DlgConstructionDataRecord.h"
#include "commands/DlgConstructionRecord.h"
#include "commands/DlgFlightLimitsRecord.h"
#include "commands/DlgLastStepRecord.h"
#include "commands/DlgPrjDataRecord.h"
#include "commands/DlgStepMountRecord.h"
#include "commands/DlgStepRecord.h"
#include "commands/DlgStepsDataRecord.h"
#include "commands/DlgTopTreadRecord.h"
#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"

namespace {

constexpr std::u16string_view kAskReinitStringers = u"Sind Sie sicher, dass Sie die Wangen neu initialisieren wollen ?";
constexpr std::u16string_view kTextLastStepNotSet =
    u"Fehler beim Setzen der letzten Stufe. Die alten Werte werden beibehalten.";
constexpr std::u16string_view kTextGoingDoesNotFit =
    u"Eine Stufe mit diesem Auftritt hat im Treppenlauf keinen Platz. Bitte geben Sie einen kleineren Auftritt ein.";

// The upper bound of a flight limit: 60, for the outer limit of a stair between walls at most
// the smallest wall distance of its flights.
constexpr double kFlightLimitBound = 60.0;

// The next variant of a beam joint at a turn: 0, 1, 2, 3, 0 (3 a mitre).
int NextBeamJoint(int v) { return (v >= 0 && v < 3) ? v + 1 : 0; }
// The beam end at a turn: mitred (3) or not (0); any value but 0 counts as mitred.
int ToggleBeamEnd(int v) { return v != 0 ? 0 : 3; }
// The joint variant of an outer lateral stringer: 0, 1, 2, 0.
int NextLateralJoint(int v) { return (v >= 0 && v < 2) ? v + 1 : 0; }
// The end of an inner lateral stringer at a turn, a count c (0..2) and a landing bit b:
// (0,0) (1,0) (1,1) (2,0) (2,1) (0,0); any other state goes on as (0,0) would.
void NextLateralEnd(int& c, int& b)
{
    if ((c == 1 || c == 2) && b == 0) {
        b = 1;
        return;
    }
    c = (c == 1) ? 2 : (c == 2) ? 0 : 1;
    b = 0;
}

// The beam variants of turn 1 (n 0, 1) or turn 2 (n 2, 3, three flights only); false for any
// other n.
bool CycleBeamEnd(ACConstr& c, int n, int nflights)
{
    const int turn = n / 2;
    if (n < 0 || n > 3 || (turn == 1 && nflights < 3))
        return false;
    if (n % 2 == 1)
        c.m_bm_outer_joining[turn] = NextBeamJoint(c.m_bm_outer_joining[turn]);
    else
        c.m_bm_inner_joining[turn] = ToggleBeamEnd(c.m_bm_inner_joining[turn]);
    return true;
}

bool CycleLateralEnd(ACConstr& c, int n, int nflights)
{
    const int turn = n / 2;
    if (n < 0 || n > 3 || (turn == 1 && nflights < 3))
        return false;
    if (n % 2 == 1)
        c.m_ojoin[turn] = NextLateralJoint(c.m_ojoin[turn]);
    else
        NextLateralEnd(c.m_ijoin[turn], c.m_lnd_ijoin[turn]);
    return true;
}

// The stair of kind 1000 or 2000 recalculated with a new construction (the backup taken): on
// failure the stair before, by code; else a stringer view is given up unless the construction
// type is at least `stringer_view_from`, and the refresh.
int ApplyConstruction(CKalvornDoc& d, const ACConstr& constr, int stringer_view_from)
{
    const int code = d.m_stair ? d.m_stair->RecalcFromNewConstr(constr) : d.m_rect_stair->RecalcFromNewConstr(constr);
    if (code != 0) {
        RestoreAndReport(d, KCFailPolicy::ByCode, code, KCFailOrder::RestoreFirst);
        return KC_CMD_FAILED;
    }
    const int type = d.m_stair ? d.m_stair->m_constr.m_type : d.m_rect_stair->m_constr.m_type;
    CorrectStringerView(d, type >= stringer_view_from);
    d.RefreshModelChanged();
    return KC_CMD_DONE;
}

}  // namespace

int CKalvornDoc::ReinitStringers()
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    if (KCNotifyUser(kAskReinitStringers, u"", KC_MB_YESNO) != KC_IDYES)
        return KC_CMD_NOT_DONE;
    // No backup step: the stair before is kept here in case the construction fails.
    if (kind1000) {
        const ACStair before(*m_stair);
        const int code = m_stair->CalculateConstructionAndBanister(1, 1);
        return FinishWithoutBackup(*this, *m_stair, before, code, KCFailPolicy::ByCode);
    }
    const ACRectStair before(*m_rect_stair);
    const int code = m_rect_stair->ConstructStair(1, 1);
    return FinishWithoutBackup(*this, *m_rect_stair, before, code, KCFailPolicy::FixedText);
}

int CKalvornDoc::CycleStringerEnd(int n)
{
    if (IsActiveKind(KC_KIND_STAIR)) {
        ACStair& s = *m_stair;
        const int type = s.m_constr.m_type;
        if (s.m_info.m_nflights < 2 || (type != 0 && type != 1))
            return KC_CMD_NOT_DONE;
        const ACStair before(s);
        if (!CycleBeamEnd(s.m_constr, n, s.m_info.m_nflights))
            return KC_CMD_NOT_DONE;
        return FinishWithoutBackup(*this, s, before, s.CalculateConstructionAndBanister(0, 1), KCFailPolicy::ByCode);
    }
    if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        ACRectStair& s = *m_rect_stair;
        const int type = s.m_constr.m_type;
        if (s.m_info.m_nflights < 2 || type == 2)
            return KC_CMD_NOT_DONE;
        const ACRectStair before(s);
        const bool changed = type == 3 ? CycleLateralEnd(s.m_constr, n, s.m_info.m_nflights)
                                       : CycleBeamEnd(s.m_constr, n, s.m_info.m_nflights);
        if (!changed)
            return KC_CMD_NOT_DONE;
        return FinishWithoutBackup(*this, s, before, s.ConstructStair(0, 0), KCFailPolicy::FixedText);
    }
    return KC_CMD_NOT_DONE;
}

// ---------------------------------------------------------------------------------------------
// Project data

int CKalvornDoc::EditProjectData()
{
    ACProjectData* data = IsActiveKind(KC_KIND_STAIR)          ? &m_stair->m_prj_data
                          : IsActiveKind(KC_KIND_RECT_STAIR)   ? &m_rect_stair->m_prj_data
                          : IsActiveKind(KC_KIND_SPIRAL_STAIR) ? &m_spiral_stair->m_prj_data
                                                               : nullptr;
    if (!data)
        return KC_CMD_NOT_DONE;
    DlgPrjDataRecord rec;
    rec.m_project_data = *data;
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    // The texts belong to the project: no backup and no recalculation, but a change to save.
    *data = rec.m_project_data;
    StairChanged();
    SetModifiedFlag(1);
    return KC_CMD_DONE;
}

// ---------------------------------------------------------------------------------------------
// Construction kind and data

int CKalvornDoc::EditConstruction()
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    ACConstr& current = kind1000 ? m_stair->m_constr : m_rect_stair->m_constr;
    DlgConstructionRecord rec;
    FillDlgConstruction(current, kind1000 ? 0 : 1, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    // Only lateral stringers keep a stringer view.
    return ApplyConstruction(*this, DlgConstructionResult(rec, current), 3);
}

int CKalvornDoc::EditConstructionData()
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    DlgConstructionDataRecord rec;
    if (kind1000)
        FillDlgConstructionData(*m_stair, rec);
    else
        FillDlgConstructionData(*m_rect_stair, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    ACConstr edited(kind1000 ? m_stair->m_constr : m_rect_stair->m_constr);
    ApplyDlgConstructionData(rec, edited);
    return ApplyConstruction(*this, edited, 2);
}

// ---------------------------------------------------------------------------------------------
// Start and exit of the construction, last step

int CKalvornDoc::EditLastStep()
{
    if (IsActiveKind(KC_KIND_STAIR)) {
        ACStair& s = *m_stair;
        DlgLastStepRecord rec;
        FillDlgLastStep(s, rec);
        if (RunDialog(rec) != KC_DLG_OK)
            return KC_CMD_NOT_DONE;
        TakeBackup();
        ACStairDim dim(s.m_dim);
        const DlgLastStepRecalc recalc = ApplyDlgLastStep(rec, s, dim);
        int code = 0;
        if (s.m_info.m_calc_mode != 1) {
            // Outside the solutions the rises are spread anew over the measured steps.
            s.m_even_rise = 1;
            code = s.RecalcFromNewDimensions(dim, 1, 1);
            s.m_even_rise = 0;
        } else if (recalc == DlgLastStepRecalc::Construction) {
            const ACConstr constr(s.m_constr);
            code = s.RecalcFromNewConstr(constr);
        } else {
            code = s.RecalcFromNewDimensions(dim, 1, 1);
        }
        return FinishEdit(*this, code, KCFailPolicy::ByCode);
    }
    if (!IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    ACRectStair& s = *m_rect_stair;
    DlgLastStepRecord rec;
    FillDlgLastStep(s, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    if (ApplyDlgLastStep(rec, s) != 0) {
        RestoreBackup();
        KCNotifyUser(kTextLastStepNotSet);
        return KC_CMD_NOT_DONE;
    }
    if (s.RecalcRectStair(1, 1) != 0) {
        RestoreAndReport(*this, KCFailPolicy::FixedText, -1, KCFailOrder::MessageFirst);
        return KC_CMD_NOT_DONE;
    }
    RefreshModelChanged();
    return KC_CMD_DONE;
}

int CKalvornDoc::EditTopTread()
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    DlgTopTreadRecord rec;
    if (kind1000)
        FillDlgTopTread(*m_stair, rec);
    else
        FillDlgTopTread(*m_rect_stair, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    if (kind1000) {
        ApplyDlgTopTread(rec, m_stair->m_constr);
        const ACConstr constr(m_stair->m_constr);
        return FinishEdit(*this, m_stair->RecalcFromNewConstr(constr), KCFailPolicy::ByCode);
    }
    ApplyDlgTopTread(rec, m_rect_stair->m_constr);
    if (m_rect_stair->RecalcRectStair(1, 1) != 0) {
        RestoreAndReport(*this, KCFailPolicy::FixedText, -1, KCFailOrder::MessageFirst);
        return KC_CMD_NOT_DONE;
    }
    RefreshModelChanged();
    return KC_CMD_DONE;
}

int CKalvornDoc::EditBottomTread(int source)
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    ACConstr& constr = kind1000 ? m_stair->m_constr : m_rect_stair->m_constr;
    DlgBottomTreadRecord rec;
    FillDlgBottomTread(constr, source, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    ApplyDlgBottomTread(rec, constr);
    int code = 0;
    if (kind1000) {
        code = m_stair->CalculateConstructionAndBanister(0, 0);
    } else {
        const ACConstr own(constr);
        code = m_rect_stair->RecalcFromNewConstr(own);
    }
    return FinishEdit(*this, code, KCFailPolicy::ByCode);
}

// ---------------------------------------------------------------------------------------------
// Step data, goings and supports

int CKalvornDoc::EditStepsData(int wline)
{
    if (!m_rect_stair)
        return KC_CMD_NOT_DONE;
    ACRectStair& s = *m_rect_stair;
    DlgStepsDataRecord rec;
    const int line = FillDlgStepsData(s, wline, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    const int code = ApplyDlgStepsData(rec, line, s) != 0 ? -1 : s.RecalcRectStair(1, 1);
    return FinishEdit(*this, code, KCFailPolicy::FixedText);
}

int CKalvornDoc::EditStepGoing(int step)
{
    if (!IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    ACRectStair& s = *m_rect_stair;
    int wline = 0, kind = 0;
    double going = 0.0;
    const int index = s.m_dim.GetStepIXAndData(step, wline, going, kind);
    if (index < 0 || IsLandingEntry(kind))
        return KC_CMD_NOT_DONE;
    if (kind == STEP_LST)
        return EditLastStep();
    wline = std::clamp(wline, 0, 2);
    double depths[3], lengths[3];
    s.m_dim.GetWLineGoings(depths, lengths);
    DlgStepRecord rec;
    rec.m_going = going;
    rec.m_min_going = depths[wline] - s.m_dim.GetOverlap(wline) - 1.0;
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    const int code = s.SetGPlus(rec.m_going, index, wline);
    // A going so long that the step division leaves its walking line no step to carry it
    // divides the stair with it and then drops it: refused, the stair stays as it was.
    if (code == 0 && s.m_dim.m_gplus[wline] != rec.m_going) {
        KCNotifyUser(kTextGoingDoesNotFit);
        return FinishEdit(*this, -1, KCFailPolicy::Silent);
    }
    return FinishEdit(*this, code, KCFailPolicy::ByCode);
}

int CKalvornDoc::EditStepMount()
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    ACConstr& constr = kind1000 ? m_stair->m_constr : m_rect_stair->m_constr;
    DlgStepMountRecord rec;
    FillDlgStepMount(constr, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    // The supports are used when the stair is next computed or drawn: no backup, no recalculation.
    ApplyDlgStepMount(rec, constr);
    RefreshModelChanged();
    return KC_CMD_DONE;
}

// ---------------------------------------------------------------------------------------------
// Limits of the usable flight width

int CKalvornDoc::EditFlightLimits(int inner)
{
    double* inner_limits = nullptr;
    double* outer_limits = nullptr;
    const double* walls = nullptr;
    int nflights = 1, use_walls = 0;
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (kind1000 && m_stair->m_info.m_calc_mode == 1) {
        inner_limits = m_stair->m_dim.m_inner_fllim;
        outer_limits = m_stair->m_dim.m_outer_fllim;
        walls = m_stair->m_dim.m_dwall;
        nflights = m_stair->m_info.m_nflights;
        use_walls = m_stair->m_info.m_use_walls;
    } else if (!kind1000 && IsActiveKind(KC_KIND_RECT_STAIR)) {
        inner_limits = m_rect_stair->m_info.m_inner_fllim;
        outer_limits = m_rect_stair->m_info.m_outer_fllim;
        walls = m_rect_stair->m_dim.m_dwall;
        nflights = m_rect_stair->m_info.m_nflights;
        use_walls = m_rect_stair->m_info.m_use_walls;
    } else {
        return KC_CMD_NOT_DONE;
    }
    DlgFlightLimitsRecord rec;
    rec.m_inner = inner ? 1 : 0;
    rec.m_limit = inner ? inner_limits[0] : outer_limits[0];
    rec.m_limit_max = kFlightLimitBound;
    if (!inner && use_walls)
        rec.m_limit_max = std::min(rec.m_limit_max, *std::min_element(walls, walls + std::clamp(nflights, 1, 3)));
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    (inner ? inner_limits : outer_limits)[0] = rec.m_limit;
    for (int f = 1; f < 3; ++f) {
        inner_limits[f] = inner_limits[0];
        outer_limits[f] = outer_limits[0];
    }
    // The stair with rectangular steps reads its limits when it is next computed.
    const int code = kind1000 ? m_stair->RecalcFromNewFlightLimits() : 0;
    return FinishEdit(*this, code, KCFailPolicy::WalkingLine);
}
