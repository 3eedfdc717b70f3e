// The slider commands: six values of a stair changed with the live slider dialog. The backup is
// taken before the dialog opens, since the model follows the slider while it is open. OK keeps
// the last value that computed; Cancel returns to the state before the dialog.

#include <algorithm>
#include <cmath>
#include <functional>

#include "commands/DlgSliderRecord.h"
#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"

namespace {

// Winding items of the construction tree and the walking-line parameter each moves (the
// position in the walking line's parameter array).
struct WindingItem {
    int code;
    int param;
};
constexpr WindingItem kWindingItems[] = {
    {2068, 8},   // balance, first zone
    {2069, 24},  // widths 1 (increasing distribution), first zone
    {2070, 16},  // widths 2 (decreasing distribution), first zone
    {2071, 9},   // balance, second zone
    {2072, 25},  // widths 1, second zone
    {2073, 17},  // widths 2, second zone
    {2074, 26},  // entry ("Antritt")
    {2075, 19},  // exit ("Austritt")
    {2076, 32},  // zone balance ("Bereichsbalance")
};
constexpr int kZoneBalanceItem = 2076;

constexpr double kControlPointRange = 500.0;

// What a slider command hands to the common run.
struct SliderRun {
    // Writes the value into the model and recalculates: true when the model computed.
    std::function<bool(double)> compute;
    // Brings panes and views up to date after a step.
    std::function<void()> refresh;
    // Mode 5 keeps its nosing selected after Cancel.
    bool clear_selection_on_cancel = true;
    // Runs after OK (mode 4 refreshes once more).
    std::function<void()> after_ok;
};

// Views updated with hint 3 after a live step changed the stair: binding words, modified flag,
// the views; not the properties pane.
void RefreshHint3(CKalvornDoc& doc)
{
    doc.StairChanged();
    doc.RefreshViews(KC_HINT_PRINT_DATA);
}

int RunSlider(CKalvornDoc& doc, DlgSliderRecord& rec, const SliderRun& run)
{
    KCDocShell* app = doc.App();
    rec.m_document = &doc;
    rec.m_placement = &app->m_dlg_sl_placement;
    rec.m_placement_valid = app->m_dlg_sl_valid;

    // The last value whose recalculation succeeded, and whether the last step did.
    bool last_ok = true, have_good = false;
    double good = 0.0;
    rec.m_live_step = [&](double v) {
        last_ok = run.compute(v);
        if (last_ok) {
            good = v;
            have_good = true;
        }
        run.refresh();
    };

    doc.TakeBackup();
    const int answer = doc.RunDialog(rec);
    rec.m_live_step = nullptr;
    app->m_dlg_sl_valid = rec.m_placement_valid;

    if (answer == KC_DLG_OK) {
        int result = KC_CMD_DONE;
        if (!last_ok) {
            // The stair the slider left cannot be kept: the last value that computed, applied
            // to the stair before the dialog, else that stair itself.
            KCNotifyUser(KC_TEXT_RECALC_FAILED);
            doc.RestoreBackup();
            if (have_good && run.compute(good)) {
                doc.m_undo = 1;
            } else {
                doc.RestoreBackup();
                result = KC_CMD_FAILED;
            }
            doc.RefreshModelChanged();
        }
        doc.ClearSelection();
        if (run.after_ok)
            run.after_ok();
        return result;
    }
    doc.RestoreBackup();
    if (run.clear_selection_on_cancel)
        doc.ClearSelection();
    doc.RefreshModelChanged();
    return KC_CMD_NOT_DONE;
}

}  // namespace

int CKalvornDoc::EditBanisterControlPointBySlider(int point, int flight, int inner)
{
    if (!IsActiveKind(KC_KIND_STAIR))
        return KC_CMD_NOT_DONE;
    ACStair& s = *m_stair;
    ACBanister& railing = s.m_banister;
    const int f = std::clamp(flight, 0, std::max(railing.m_nflights, 1) - 1);
    ACBanisterSidePart& part = railing.m_side_parts[(inner ? 0 : 3) + f];
    if (point < 0 || point >= std::min(part.m_ncontrols, BAN_MAX_CONTROLS))
        return KC_CMD_NOT_DONE;
    ControlRecord& cp = part.m_controls[point];

    DlgSliderRecord rec;
    rec.m_mode = KC_SLIDER_RAILING_POINT;
    rec.m_banister = &railing;
    rec.m_banister_point = &cp;
    rec.m_min = -kControlPointRange;
    rec.m_max = kControlPointRange;
    rec.m_value = cp.m_extra_h;
    SliderRun run;
    run.compute = [&](double v) {
        cp.m_extra_h = v;
        return railing.Recalc(-1, -1) == 0;
    };
    run.refresh = [this] { RefreshHint3(*this); };
    return RunSlider(*this, rec, run);
}

int CKalvornDoc::EditStringerControlPointBySlider(int point, int first_list, int stringer)
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if ((!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR)) || stringer < 0 || stringer > 1)
        return KC_CMD_NOT_DONE;
    // Only a construction that computes its stringers from these points has points to move. The
    // stringers an earlier construction left in memory are not computed again and their outlines
    // are not in the project file: moving their points would change a stair the user does not see.
    const int type = kind1000 ? m_stair->m_constr.m_type : m_rect_stair->m_constr.m_type;
    if (type != 2 && !(kind1000 && type == 3))
        return KC_CMD_NOT_DONE;
    ACStrings& str = kind1000 ? m_stair->m_strings[stringer] : m_rect_stair->m_strings[stringer];
    const int count = std::min(first_list ? str.m_nupper : str.m_nlower, ACSTR_MAX_POINTS);
    if (point < 0 || point >= count)
        return KC_CMD_NOT_DONE;
    ACStringsControlPoint& cp = first_list ? str.m_upper[point] : str.m_lower[point];

    DlgSliderRecord rec;
    rec.m_mode = KC_SLIDER_STRINGER_POINT;
    rec.m_stringer = &str;
    rec.m_stringer_point = &cp;
    rec.m_stair = kind1000 ? m_stair.get() : nullptr;
    rec.m_rect_stair = kind1000 ? nullptr : m_rect_stair.get();
    rec.m_min = -kControlPointRange;
    rec.m_max = kControlPointRange;
    rec.m_value = cp.m_lift;
    SliderRun run;
    ACStair* stair = kind1000 ? m_stair.get() : nullptr;
    run.compute = [&str, &cp, stair, stringer](double v) {
        cp.m_lift = v;
        const int r = str.Recalc();
        if (r == 0 && stair)
            stair->RailingOnMovedStringer(0, stringer);
        return r == 0;
    };
    run.refresh = [this] { RefreshHint3(*this); };
    return RunSlider(*this, rec, run);
}

int CKalvornDoc::MoveStringerBySlider(int n)
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    const int nflights = kind1000 ? m_stair->m_info.m_nflights : m_rect_stair->m_info.m_nflights;
    const int flight = n / 2, side = n % 2;
    if (n < 0 || n > 5 || flight >= nflights)
        return KC_CMD_NOT_DONE;
    ACConstr& constr = kind1000 ? m_stair->m_constr : m_rect_stair->m_constr;
    const double width = kind1000 ? m_stair->m_dim.m_w[flight] : m_rect_stair->m_dim.m_w[flight];
    double* distances[2] = {constr.m_dinner_beam, constr.m_douter_beam};
    double& distance = distances[side][flight];
    const double other = distances[1 - side][flight];
    const double max = std::floor(width - other - 2.0 * constr.m_profile.m_b);
    // No room to move the beam or stringer: nothing to offer.
    if (!(max > 0.0))
        return KC_CMD_NOT_DONE;

    DlgSliderRecord rec;
    rec.m_mode = KC_SLIDER_STRINGER;
    rec.m_stair = kind1000 ? m_stair.get() : nullptr;
    rec.m_rect_stair = kind1000 ? nullptr : m_rect_stair.get();
    rec.m_index = n;
    rec.m_min = 0.0;
    rec.m_max = max;
    rec.m_value = distance;
    SliderRun run;
    run.compute = [this, kind1000, &distance](double v) {
        distance = v;
        const int r = kind1000 ? m_stair->CalculateConstructionAndBanister(0, 1) : m_rect_stair->ConstructStair(0, 0);
        return r == 0;
    };
    run.refresh = [this] { RefreshHint3(*this); };
    return RunSlider(*this, rec, run);
}

int CKalvornDoc::MoveWalkingLineBySlider()
{
    if (!IsActiveKind(KC_KIND_STAIR) || m_stair->m_info.m_calc_mode != 1)
        return KC_CMD_NOT_DONE;
    ACStair& s = *m_stair;
    double lo = 0.0, hi = 0.0;
    s.GetWLineDistanceLimits(lo, hi);
    s.m_shapes.m_selected[0] = 0;
    RefreshModelChanged();

    DlgSliderRecord rec;
    rec.m_mode = KC_SLIDER_WALKING_LINE;
    rec.m_stair = &s;
    rec.m_min = lo;
    rec.m_max = hi;
    rec.m_value = s.m_dim.m_dwline[0];
    SliderRun run;
    run.compute = [&s](double v) {
        s.m_dim.m_dwline[0] = v;
        return s.RecalcFromNewWLineDistance() == 0;
    };
    run.refresh = [this] { RefreshModelChanged(); };
    run.after_ok = [this] { RefreshModelChanged(); };
    return RunSlider(*this, rec, run);
}

int CKalvornDoc::RotateNosingBySlider(int step)
{
    if (!IsActiveKind(KC_KIND_STAIR) || m_stair->m_info.m_calc_mode != 1)
        return KC_CMD_NOT_DONE;
    ACStair& s = *m_stair;
    if (step < 0 || step >= s.m_shapes.m_outer_steps.GetPointCount())
        return KC_CMD_NOT_DONE;
    double max = 0.0, current = 0.0;
    if (s.GetNosingRotationRange(step, max, current) == 0)
        return KC_CMD_NOT_DONE;
    s.m_shapes.m_selected[0] = step;
    RefreshModelChanged();

    DlgSliderRecord rec;
    rec.m_mode = KC_SLIDER_NOSING;
    rec.m_stair = &s;
    rec.m_min = 0.0;
    rec.m_max = max;
    rec.m_value = current;
    SliderRun run;
    run.compute = [&s, step](double v) {
        double length = 0.0;
        // The stair rebuilds its steps and construction on the turned edge without a word: an
        // edge turned so far that the construction cannot be made under it (a saddled beam
        // under a last tread pinched to nothing) leaves a stair without its construction, which
        // its own file could not give back. Such a value counts as one that did not compute.
        return s.SetNosingRotation(step, length, v) != 0 && s.m_calc_state >= 6;
    };
    run.refresh = [this] { RefreshModelChanged(); };
    run.clear_selection_on_cancel = false;
    return RunSlider(*this, rec, run);
}

int CKalvornDoc::EditWindingBySlider(int code)
{
    if (!IsActiveKind(KC_KIND_STAIR) || m_stair->m_info.m_calc_mode != 1)
        return KC_CMD_NOT_DONE;
    const auto item = std::find_if(std::begin(kWindingItems), std::end(kWindingItems),
                                   [code](const WindingItem& w) { return w.code == code; });
    if (item == std::end(kWindingItems))
        return KC_CMD_NOT_DONE;
    ACStair& s = *m_stair;
    double* value = s.m_wline.ParamSlot(item->param);

    DlgSliderRecord rec;
    rec.m_mode = KC_SLIDER_WINDING;
    rec.m_stair = &s;
    rec.m_winding_item = code;
    rec.m_winding_value = value;
    rec.m_min = code == kZoneBalanceItem ? 0.0 : 1.0;
    rec.m_max = 100.0;
    rec.m_value = *value;
    SliderRun run;
    run.compute = [&s, value](double v) {
        *value = v;
        return s.RebalanceAndRecalc() != 0;
    };
    run.refresh = [this] { RefreshModelChanged(); };
    return RunSlider(*this, rec, run);
}
