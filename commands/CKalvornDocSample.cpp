// The sample stair: a stair with winding steps in three flights of fixed measures.

#include "commands/KCEditFrame.h"
#include "commands/KCSampleStair.h"
#include "foundation/core/KCNotifier.h"

namespace {

constexpr std::u16string_view kAskReplaceBySample = u"Die aktuelle Treppe wird durch die Beispieltreppe ersetzt. Fortfahren ?";

int RecalcSample(ACStair& stair, const ACStairDim& dim)
{
    return stair.RecalcFromNewDimensions(dim, 1, 1);
}

KCSampleStairRecalc g_recalc = &RecalcSample;

}  // namespace

KCSampleStairRecalc KCSetSampleStairRecalc(KCSampleStairRecalc recalc)
{
    const KCSampleStairRecalc before = g_recalc;
    g_recalc = recalc ? recalc : &RecalcSample;
    return before;
}

void SetSampleStairValues(ACStair& s)
{
    // Lateral stringers keep nothing of the construction of another type before them.
    if (s.m_constr.m_type != 3)
        s.m_constr.ResetGeometry();
    s.m_constr.m_type = 3;
    ACStairDim& d = s.m_dim;
    d.m_a[0] = 77.3;
    d.m_a[1] = 90.1;
    const double lengths[3] = {1789.0, 2745.0, 2345.0};
    for (int i = 0; i < 3; ++i) {
        d.m_w[i] = 1007.0;
        d.m_l[i] = lengths[i];
        d.m_gfirst[i] = 0.0;
    }
    d.m_storey_h = 2999.0;
    d.m_top_to_floor = 0;
    d.m_dbtm = 12.0;
    d.m_dtop = 0.0;
    d.m_overlap = 31.7;
    d.m_glast = -1.0;
    d.CalcDerivedDims(s.m_info.m_calc_mode, 3);
    s.m_constr.m_profile_type10_height = 0.0;
    for (ACStrings& str : s.m_strings)
        str.m_constr_mask = 2;
}

int CKalvornDoc::BuildSampleStair()
{
    if (!m_app)
        return 0;
    if (m_app->m_app_type != KC_KIND_STAIR || !m_stair) {
        // The stair of another kind would go with the switch: only after the question.
        if (HasModel() && KCNotifyUser(kAskReplaceBySample, u"", KC_MB_YESNO) != KC_IDYES)
            return 0;
        if (m_app->m_app_type != KC_KIND_STAIR)
            SetAppType(KC_KIND_STAIR);
        else
            CreateDefaultStair();
        if (!m_stair)
            return 0;
    }
    // The stair before the sample (after a switch the default stair) is what undo brings back.
    TakeBackup();
    // A model of its own, as a new stair has: nothing computed for the stair before (stringer
    // envelopes, construction lines) stays in the sample, which its file would not give back.
    RenewStair(3, 0, 0);
    if (!m_stair)
        return 0;
    m_stair->InitFromNewType(3, 1, 1, 0);
    SetSampleStairValues(*m_stair);
    // The start direction follows the first turn angle: the stair is computed in it (computed in
    // the one before, its steps would lie elsewhere than its file rebuilds them).
    m_stair->UpdateTurnAngle();
    const ACStairDim dim(m_stair->m_dim);
    const int code = g_recalc(*m_stair, dim);
    m_stair->UpdateTurnAngle();
    if (code != 0) {
        ShowFailMessage(KCFailPolicy::ByCode, code);
        RestoreBackup();
        return 0;
    }
    m_view_request = 1;
    RefreshStairReplaced();
    return 1;
}
