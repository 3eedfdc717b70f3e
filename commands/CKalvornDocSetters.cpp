// The setters of the properties pane: one value each, written into the model of the stair kind
// in force, recalculated and refreshed. Stairs of kind 1000 report a failed recalculation by its
// code before they put the backup back (their result is the code); stairs of kind 2000 refuse a
// value through the model's own setter before anything changes (undo included), and report a
// failed recalculation before they put the backup back. A refused dimension is named with its
// value and the value nearest to it that the stair takes.
// A failure refreshes nothing: the views still show the stair that was put back.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

#include "commands/KCEditFrame.h"
#include "commands/KCRailingFrame.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

namespace {

constexpr double kPi = std::numbers::pi;

constexpr const char16_t* kStoreyHeight = u"Die Geschosshöhe";
constexpr const char16_t* kStepThickness = u"Die Stufenstärke";
constexpr const char16_t* kUndercut = u"Die Unterschneidung";
constexpr const char16_t* kInnerRadius = u"Der Innenradius";
constexpr std::u16string_view kTextBadRises = u"Die Anzahl Steigungen konnte nicht gesetzt werden.";
constexpr std::u16string_view kTextBadStepCount = u"Die Anzahl der Stufen konnte nicht gesetzt werden.";
constexpr std::u16string_view kTextValueNotSet = u"Der Wert konnte nicht gesetzt werden.";
constexpr std::u16string_view kTextLandingHeightsReset =
    u"Es wurden alle festen Podesthöhen zurückgesetzt.\r\nBitte überprüfen Sie die Podeste und setzen\r\nSie die "
    u"Höhen bei Bedarf erneut.";

// Degrees into radians within (-pi, pi].
double StartAngle(double degrees)
{
    double a = degrees * kPi / 180.0;
    while (a > kPi)
        a -= 2.0 * kPi;
    while (a <= -kPi)
        a += 2.0 * kPi;
    return a;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Small steps shared by the setters

namespace {

// Kind 2000: a refused value or a failed recalculation: the text, then the backup, then `result`.
int RefuseAfterBackup(CKalvornDoc& doc, std::u16string_view text, int result)
{
    KCNotifyUser(text);
    doc.RestoreBackup();
    return result;
}

// Kind 2000: the model's own setter of a dimension, tried on a copy first. A refused value shows
// its text and changes nothing, the backup and undo included; a taken one goes into the model
// after the backup. True when taken.
template <class Set>
bool TakeRectDim(CKalvornDoc& doc, std::u16string_view refused, Set set)
{
    ACRectStairDim trial(doc.m_rect_stair->m_dim);
    if (set(trial) != 0) {
        KCNotifyUser(refused);
        return false;
    }
    doc.TakeBackup();
    doc.m_rect_stair->m_dim = trial;
    return true;
}

// Kind 2000 after the setter took the value: the fixed landing heights go, the stair is
// recalculated; a failure shows the fixed text and puts the backup back (`fail_result`).
int RecalcRectAfterSetter(CKalvornDoc& doc, bool reset_landings, int fail_result)
{
    if (reset_landings)
        doc.ResetFixedLandingHeights();
    if (doc.m_rect_stair->RecalcRectStair(1, 1) != 0)
        return RefuseAfterBackup(doc, KC_TEXT_RECALC_FAILED, fail_result);
    doc.RefreshModelChanged();
    return KC_CMD_DONE;
}

// A dimension of kind 1000 or 2000 typed in the properties pane: what a refusal calls it, the
// value typed and the value the stair has.
struct TypedValue {
    const char16_t* subject;
    double typed, shown;
};

// Kind 1000: `apply` writes a value into a stair and recalculates it (0 or the code). The value
// typed goes into the model after the backup; a failure shows the refusal (the measure, and the
// value nearest to the one typed that the stair takes, looked for on copies of the stair as it
// was), then puts the backup back (no refresh). The result is the recalculation's code.
int RecalcStairValue(CKalvornDoc& doc, const TypedValue& t, const std::function<int(ACStair&, double)>& apply)
{
    doc.TakeBackup();
    int code = 0;
    {
        KCWaitCursorScope wait(doc.Services().m_wait);
        code = apply(*doc.m_stair, t.typed);
        if (code != 0) {
            std::u16string why;
            {
                const KCQuietOutput quiet;
                KCProbeStair<ACStair> probe(*doc.m_stair_backup);
                why = KCRefusalText(t.subject, t.typed, t.shown, false, KCPartOfCode(code), {},
                                    [&](double v) { return apply(probe.Fresh(), v) == 0; });
            }
            KCNotifyUser(why);
            doc.RestoreBackup();
        }
    }
    if (code == 0)
        doc.RefreshModelChanged();
    return code;
}

// Kind 2000: the model's setter of a dimension (`set` on the dimensions with a value), tried on
// a copy first; then the stair is recalculated (after the fixed landing heights went, where
// `reset_landings`). A value the setter refuses changes nothing, the backup and undo included;
// one the stair cannot be computed with puts the backup back and gives `fail_result`. Either
// refusal names the measure and the value nearest to the one typed that the stair takes.
int SetRectValue(CKalvornDoc& doc, const TypedValue& t, const std::function<int(ACRectStairDim&, double)>& set,
                 bool reset_landings, int fail_result)
{
    const ACRectStairDim before_dim(doc.m_rect_stair->m_dim);
    ACRectStairDim trial(before_dim);
    if (set(trial, t.typed) != 0) {
        const KCQuietOutput quiet;
        KCNotifyUser(KCRefusalText(t.subject, t.typed, t.shown, false, KCPartOfCode(0), {}, [&](double v) {
            ACRectStairDim d(before_dim);
            return set(d, v) == 0;
        }));
        return KC_CMD_NOT_DONE;
    }
    // The stair as it was is the backup from here on: no copy of a whole stair on the way of a
    // value the stair takes.
    doc.TakeBackup();
    doc.m_rect_stair->m_dim = trial;
    if (reset_landings)
        doc.ResetFixedLandingHeights();
    if (doc.m_rect_stair->RecalcRectStair(1, 1) == 0) {
        doc.RefreshModelChanged();
        return KC_CMD_DONE;
    }
    std::u16string why;
    {
        KCWaitCursorScope wait(doc.Services().m_wait);
        const KCQuietOutput quiet;
        KCProbeStair<ACRectStair> tries(*doc.m_rect_stair_backup);
        why = KCRefusalText(t.subject, t.typed, t.shown, false, KCPartOfCode(0), {}, [&](double v) {
            ACRectStair& probe = tries.Fresh();
            if (set(probe.m_dim, v) != 0)
                return false;
            if (reset_landings)
                probe.m_dim.ResetFixedLandingHeights();
            return probe.RecalcRectStair(1, 1) == 0;
        });
    }
    return RefuseAfterBackup(doc, why, fail_result);
}

// A setter that ends with the view request and the refresh.
int FinishWithViewRequest(CKalvornDoc& doc)
{
    doc.m_view_request = 1;
    doc.RefreshModelChanged();
    return KC_CMD_DONE;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Direction, start direction, walls

int CKalvornDoc::SetDirection(int direction)
{
    const int want = direction > 0 ? 1 : -1;
    int code = 0;
    ACBanister* ban = ActiveRailing(*this);
    const HandrailCornerGaps corners = ban ? MeasureHandrailCorners(*ban) : HandrailCornerGaps{};
    KCFailPolicy policy = KCFailPolicy::ByCode;
    if (IsActiveKind(KC_KIND_STAIR)) {
        if (m_stair->m_info.m_direction == want)
            return KC_CMD_DONE;
        TakeBackup();
        code = m_stair->ReverseRunDirection();
    } else if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        if (m_rect_stair->m_info.m_direction == want)
            return KC_CMD_DONE;
        TakeBackup();
        code = m_rect_stair->ReverseRunDirection();
        policy = KCFailPolicy::FixedText;
    } else if (IsActiveKind(KC_KIND_SPIRAL_STAIR)) {
        if (m_spiral_stair->m_info.m_direction == want)
            return KC_CMD_DONE;
        TakeBackup();
        if (m_spiral_stair->ReverseRunDirection() != 0) {
            RestoreBackup();
            return KC_CMD_NOT_DONE;
        }
    } else {
        return KC_CMD_NOT_DONE;
    }
    if (code != 0) {
        RestoreAndReport(*this, policy, code, KCFailOrder::MessageFirst);
        return KC_CMD_NOT_DONE;
    }
    // The railing mirrored with the stair: a corner it could no longer join is left open and
    // reported, as the railing commands report it.
    if (ban)
        WarnOpenConnections(OpenPartedHandrailCorners(*ban, corners));
    return FinishWithViewRequest(*this);
}

int CKalvornDoc::SetStartDirection(double degrees)
{
    if (!std::isfinite(degrees))
        return KC_CMD_NOT_DONE;
    const double angle = StartAngle(degrees);
    int code = 0;
    KCFailPolicy policy = KCFailPolicy::ByCode;
    if (IsActiveKind(KC_KIND_STAIR)) {
        TakeBackup();
        m_stair->m_a0 = angle;
        code = m_stair->RecalcKC4Stair(0, 0, 0);
    } else if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        TakeBackup();
        code = m_rect_stair->SetStartDirection(angle);
        policy = KCFailPolicy::FixedText;
    } else {
        return KC_CMD_NOT_DONE;
    }
    if (code != 0) {
        RestoreAndReport(*this, policy, code, KCFailOrder::MessageFirst);
        return KC_CMD_FAILED;
    }
    return FinishWithViewRequest(*this);
}

int CKalvornDoc::SetWalls(int walls)
{
    const int want = walls != 0 ? 1 : 0;
    if (IsActiveKind(KC_KIND_STAIR)) {
        TakeBackup();
        m_stair->m_info.m_use_walls = want;
    } else if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        TakeBackup();
        m_rect_stair->m_info.m_use_walls = want;
    } else if (IsActiveKind(KC_KIND_SPIRAL_STAIR)) {
        // The spiral stair only switches its walls over: switched when they differ.
        if ((m_spiral_stair->m_info.m_use_walls != 0 ? 1 : 0) != want) {
            TakeBackup();
            if (m_spiral_stair->ToggleWalls() != 0) {
                RestoreBackup();
                return KC_CMD_NOT_DONE;
            }
        }
    } else {
        return KC_CMD_NOT_DONE;
    }
    return FinishWithViewRequest(*this);
}

// ---------------------------------------------------------------------------------------------
// Storey height, ceiling, step thickness, undercut, inner radius

int CKalvornDoc::SetStoreyHeight(double height)
{
    if (!std::isfinite(height))
        return KC_CMD_NOT_DONE;
    // The height in force typed again changes nothing, as the direction does: a recalculation
    // would choose the rise count anew and clear fixed landing heights.
    if ((IsActiveKind(KC_KIND_STAIR) && height == m_stair->m_dim.m_storey_h) ||
        (IsActiveKind(KC_KIND_RECT_STAIR) && height == m_rect_stair->m_dim.m_storey_h))
        return KC_CMD_DONE;
    if (IsActiveKind(KC_KIND_STAIR)) {
        // The same storey heights as the other kinds take: below 100 mm no stair has a rise.
        if (!(height >= 100.0 && height <= 9000.0)) {
            KCNotifyUser(KCFormatString(u"Die Geschosshöhe von %s liegt nicht zwischen %s und %s. Die alte Höhe wird "
                                        u"beibehalten.",
                                        KCRefusalValue(height, false), KCRefusalValue(100.0, false),
                                        KCRefusalValue(9000.0, false)));
            return KC_CMD_NOT_DONE;
        }
        return RecalcStairValue(*this, {kStoreyHeight, height, m_stair->m_dim.m_storey_h}, [](ACStair& s, double v) {
            s.m_dim.m_storey_h = v;
            const ACStairDim dim(s.m_dim);
            return s.RecalcFromNewDimensions(dim, 1, 1);
        });
    }
    if (IsActiveKind(KC_KIND_RECT_STAIR))
        return SetRectValue(*this, {kStoreyHeight, height, m_rect_stair->m_dim.m_storey_h},
                            [](ACRectStairDim& d, double v) { return d.SetStoreyHeight(v); }, true, KC_CMD_NOT_DONE);
    return KC_CMD_NOT_DONE;
}

double CKalvornDoc::SetCeilingThickness(double thickness)
{
    const double t = std::isnan(thickness) ? 0.0 : std::clamp(thickness, 0.0, 1000.0);
    bool stored = false;
    if (IsActiveKind(KC_KIND_STAIR)) {
        m_stair->m_dim.m_dceiling = t;
        stored = true;
    } else if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        m_rect_stair->SetCeilingThickness(t);
        stored = true;
    }
    // The ceiling is part of the project: it is marked modified and the drawings follow. The
    // stair itself is not recalculated, so neither backup nor panes change.
    if (stored)
        StairChanged();
    if (stored && m_app) {
        ClearPrintBinding();
        SetModifiedFlag(1);
        m_app->UpdateAllViews(KC_HINT_MODEL_CHANGED);
    }
    return t;
}

int CKalvornDoc::SetStepThickness(double thickness)
{
    if (!std::isfinite(thickness))
        return KC_CMD_NOT_DONE;
    if (IsActiveKind(KC_KIND_STAIR))
        return RecalcStairValue(*this, {kStepThickness, thickness, m_stair->m_dim.m_step_d}, [](ACStair& s, double v) {
            s.m_dim.m_step_d = v;
            return s.RecalcKC4Stair(1, 0, 0);
        });
    if (IsActiveKind(KC_KIND_RECT_STAIR))
        return SetRectValue(*this, {kStepThickness, thickness, m_rect_stair->m_dim.m_step_d},
                            [](ACRectStairDim& d, double v) { return d.SetStepThickness(v); }, false, KC_CMD_FAILED);
    return KC_CMD_NOT_DONE;
}

int CKalvornDoc::SetUndercut(double undercut)
{
    if (!std::isfinite(undercut))
        return KC_CMD_NOT_DONE;
    if (IsActiveKind(KC_KIND_STAIR))
        return RecalcStairValue(*this, {kUndercut, undercut, m_stair->m_dim.m_overlap}, [](ACStair& s, double v) {
            ACStairDim& dim = s.m_dim;
            const double offset_before = dim.m_ovl_wall;
            dim.m_overlap = v;
            if (s.m_info.m_use_walls) {
                // Measured at the walls the first flight keeps its length: the stair length
                // takes the change of the undercut along the bottom edge.
                dim.CalcDerivedDims(s.m_info.m_calc_mode, s.m_info.m_nflights);
                dim.m_l[0] += dim.m_ovl_wall - offset_before;
            }
            const int reset = dim.m_glast == -1.0 ? 1 : 0;
            const ACStairDim copy(dim);
            return s.RecalcFromNewDimensions(copy, reset, reset);
        });
    if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        const int walls = m_rect_stair->m_info.m_use_walls;
        return SetRectValue(*this, {kUndercut, undercut, m_rect_stair->m_dim.m_common_overlap},
                            [walls](ACRectStairDim& d, double v) { return d.SetOverlap(walls, v); }, false,
                            KC_CMD_FAILED);
    }
    return KC_CMD_NOT_DONE;
}

int CKalvornDoc::SetInnerRadius(double radius)
{
    if (!m_stair || !std::isfinite(radius))
        return KC_CMD_NOT_DONE;
    if (m_stair->m_info.m_calc_mode != 1) {
        TakeBackup();
        RestoreAndReport(*this, KCFailPolicy::ByCode, -1, KCFailOrder::MessageFirst);
        return KC_CMD_FAILED;
    }
    const int code = RecalcStairValue(*this, {kInnerRadius, radius, m_stair->m_dim.m_inner_r}, [](ACStair& s, double v) {
        s.m_dim.m_inner_r = v;
        const int r = s.CalculateSolutionsBalancingAndSteps(1, 0);
        // A construction that cannot be built fails the change as well.
        if (r == 0 && s.CalculateConstructionAndBanister(0, 1) != 0)
            return -23;
        return r;
    });
    return code == 0 ? KC_CMD_DONE : KC_CMD_FAILED;
}

// ---------------------------------------------------------------------------------------------
// Rises, steps, goings, landings

int CKalvornDoc::SetRises(int count, int strategy)
{
    if (IsActiveKind(KC_KIND_STAIR)) {
        // No backup: the count is clamped into the admissible range, never refused.
        const ACStair before(*m_stair);
        return FinishWithoutBackup(*this, *m_stair, before, m_stair->SetNRises(count), KCFailPolicy::ByCode);
    }
    if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        if (!TakeRectDim(*this, kTextBadRises, [&](ACRectStairDim& d) { return d.SetNRises(strategy, count); }))
            return KC_CMD_NOT_DONE;
        return RecalcRectAfterSetter(*this, true, KC_CMD_NOT_DONE);
    }
    return KC_CMD_NOT_DONE;
}

int CKalvornDoc::SetWalkingLineStepCount(int wline, int count)
{
    if (!IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    if (!TakeRectDim(*this, kTextBadStepCount, [&](ACRectStairDim& d) { return d.SetNStepsOfWLine(count, wline); }))
        return KC_CMD_NOT_DONE;
    return RecalcRectAfterSetter(*this, true, KC_CMD_NOT_DONE);
}

int CKalvornDoc::SetEqualGoings(int equal)
{
    if (!IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    ACRectStairDim& dim = m_rect_stair->m_dim;
    if (dim.m_mode != 0) {
        KCNotifyUser(kTextValueNotSet);
        return KC_CMD_NOT_DONE;
    }
    TakeBackup();
    dim.m_equal_goings = equal != 0 ? 1 : 0;
    if (dim.InternalRecalcNormalModeFloorplan() != 0)
        return RefuseAfterBackup(*this, kTextValueNotSet, KC_CMD_NOT_DONE);
    dim.UpdateRises(dim.m_nsteps);
    return RecalcRectAfterSetter(*this, true, KC_CMD_NOT_DONE);
}

int CKalvornDoc::SetLandingOption(int landing)
{
    if (IsActiveKind(KC_KIND_STAIR))
        return FinishWithViewRequest(*this);
    if (!IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    const ACRectStairInfo& info = m_rect_stair->m_info;
    int wlines = info.m_nwlines;
    if (info.m_nflights == 1)
        wlines = landing ? 2 : 1;
    else if (info.m_nflights == 3)
        wlines = landing ? 3 : 2;
    // Only a new layout is a change (and worth an undo step).
    if (wlines != info.m_nwlines) {
        TakeBackup();
        if (m_rect_stair->InitFromNewType(info.m_nflights, info.m_use_walls, wlines, info.m_direction) != 0) {
            RestoreAndReport(*this, KCFailPolicy::FixedText, -1, KCFailOrder::MessageFirst);
            return KC_CMD_FAILED;
        }
    }
    return FinishWithViewRequest(*this);
}

int CKalvornDoc::ResetFixedLandingHeights()
{
    if (!IsActiveKind(KC_KIND_RECT_STAIR))
        return 0;
    const int cleared = m_rect_stair->m_dim.ResetFixedLandingHeights();
    if (cleared > 0)
        KCNotifyUser(kTextLandingHeightsReset);
    return cleared;
}

// ---------------------------------------------------------------------------------------------
// Stringer options

namespace {

// The flag word into both stringers and each rebuilt; the first failure's code (0: none).
template <class Stair, class AfterRecalc>
int SetStringerWords(Stair& stair, int flags, AfterRecalc after)
{
    int code = 0;
    for (int side = 0; side < 2; ++side) {
        ACStrings& s = stair.m_strings[side];
        s.m_edge_options = flags;
        const int r = s.Recalc();
        if (r == 0)
            after(side);
        else if (code == 0)
            code = r;
    }
    return code;
}

}  // namespace

int CKalvornDoc::SetStringerOptions(int flags)
{
    if (IsActiveKind(KC_KIND_STAIR)) {
        const ACStair before(*m_stair);
        ACStair& s = *m_stair;
        const int code = SetStringerWords(s, flags, [](int) {});
        // Posts standing on lateral stringers follow their new top lines, as in an opened project.
        if (code == 0)
            s.RailingOnMovedStringer(0, -1);
        return FinishWithoutBackup(*this, s, before, code, KCFailPolicy::ByCode);
    }
    if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        const ACRectStair before(*m_rect_stair);
        const int code = SetStringerWords(*m_rect_stair, flags, [](int) {});
        return FinishWithoutBackup(*this, *m_rect_stair, before, code, KCFailPolicy::FixedText);
    }
    return KC_CMD_NOT_DONE;
}

// ---------------------------------------------------------------------------------------------
// The spiral stair's two setters: they act on its model whenever it exists.

namespace {

bool TakeSpiralBackup(CKalvornDoc& doc)
{
    if (!doc.m_spiral_stair || !doc.m_spiral_stair_backup)
        return false;
    *doc.m_spiral_stair_backup = *doc.m_spiral_stair;
    doc.m_undo = 1;
    doc.m_redo = 0;
    return true;
}

template <class Recalc>
int SpiralRecalcAndRefresh(CKalvornDoc& doc, Recalc recalc)
{
    int code = 0;
    {
        KCWaitCursorScope wait(doc.Services().m_wait);
        code = recalc(*doc.m_spiral_stair);
        if (code != 0) {
            ShowFailMessage(KCFailPolicy::ByCode, code);
            *doc.m_spiral_stair = *doc.m_spiral_stair_backup;
            doc.m_undo = doc.m_redo = 0;
        } else if (!SpiralStairBuildable(*doc.m_spiral_stair)) {
            KCNotifyUser(KC_TEXT_SPIRAL_TOO_STEEP);
            *doc.m_spiral_stair = *doc.m_spiral_stair_backup;
            doc.m_undo = doc.m_redo = 0;
            code = KC_CMD_FAILED;
        }
    }
    doc.RefreshModelChanged();
    return code;
}

}  // namespace

int CKalvornDoc::SetSpiralStoreyHeight(double height)
{
    if (!std::isfinite(height) || !TakeSpiralBackup(*this))
        return KC_CMD_NOT_DONE;
    m_spiral_stair->m_dim.m_storey_h = height;
    return SpiralRecalcAndRefresh(*this, [](ACSpiralStair& s) {
        const ACSpiralStairDim dim(s.m_dim);
        const ACSpiralStairSteps steps(s.m_steps);
        return s.SpiralRecalcFromNewDimensions(dim, steps, s.m_from_steps, s.m_is_spiral);
    });
}

int CKalvornDoc::SetSpiralStepThickness(double thickness)
{
    if (!std::isfinite(thickness) || !TakeSpiralBackup(*this))
        return KC_CMD_NOT_DONE;
    m_spiral_stair->m_dim.m_step_d = thickness;
    return SpiralRecalcAndRefresh(*this, [](ACSpiralStair& s) {
        const ACSpiralConstr constr(s.m_constr);
        return s.SpiralRecalcFromNewConstr(constr);
    });
}
