// The document's norm-check commands: the check parameters through the dialog runner, the
// checks of the current stair and of its railing, and the report window over their reports.
// They read the model only: no backup, no undo, no recalculation, no refresh.

#include <vector>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"
#include "normcheck/DlgNormCheck1Record.h"
#include "normcheck/DlgNormCheck3Record.h"
#include "normcheck/DlgRichEditRecord.h"
#include "normcheck/NormChecks.h"

namespace {

// The DIN parameters, preset with the choice the application keeps (class 0 and the residential
// railing check without one). False when cancelled; else the limits of the chosen class with the
// chosen railing check kind, and the choice is kept for the next check.
bool AskDin(CKalvornDoc& doc, int has_railing, DinLimits& limits)
{
    KCDocShell* app = doc.App();
    DlgNormCheck1Record ask;
    ask.m_class = app ? app->m_din_class : 0;
    ask.m_railing_kind = app ? app->m_din_railing_kind : 1;
    ask.m_has_railing = has_railing;
    if (doc.RunDialog(ask) != KC_IDOK)
        return false;
    GetDinLimits(ask.m_class, limits);
    limits.m_railing_kind = ask.m_railing_kind;
    if (app) {
        app->m_din_class = limits.m_class;
        app->m_din_railing_kind = ask.m_railing_kind == 0 ? 0 : 1;
    }
    return true;
}

bool AskIso(CKalvornDoc& doc, int has_railing)
{
    DlgNormCheck3Record ask;
    ask.m_has_railing = has_railing;
    return doc.RunDialog(ask) == KC_IDOK;
}

DlgRichEditRecord DinWindow(const DinLimits& limits)
{
    DlgRichEditRecord w;
    w.m_din_mode = 1;
    w.m_norm_mode = limits.m_class;
    w.m_caption_text = GetDinClassName(limits.m_class);
    return w;
}

DlgRichEditRecord IsoWindow()
{
    DlgRichEditRecord w;
    w.m_din_mode = 0;
    w.m_norm_mode = 5;
    w.m_caption_text = NORM_ISO_CAPTION;
    return w;
}

// Runs the stair check and, when the stair has a railing, the railing check, and shows their
// reports (the spiral stair's ISO reports in their own slots). A railing check that refuses
// names itself in the error list; the window shows the stair report and says that the railing
// could not be checked.
template <class StairCheck, class RailingCheck>
void RunChecks(CKalvornDoc& doc, DlgRichEditRecord& window, bool spiral_slots, int has_railing, StairCheck stair_check,
               const char16_t* stair_name, RailingCheck railing_check, const char16_t* railing_name)
{
    std::vector<NormReportEntry> stair(NORM_REPORT_SIZE);
    const int n = stair_check(stair.data());
    if (n < 0) {
        OutputErrorMessage(u"%s() failed", stair_name);
        return;
    }
    (spiral_slots ? window.m_spiral_stair_report : window.m_stair_report) = stair.data();
    window.m_stair_count = n;

    std::vector<NormReportEntry> railing;
    if (has_railing) {
        railing.resize(NORM_REPORT_SIZE);
        const int m = railing_check(railing.data());
        if (m < 0) {
            OutputErrorMessage(u"%s() failed", railing_name);
            window.m_railing_refused = 1;
        } else {
            (spiral_slots ? window.m_spiral_railing_report : window.m_railing_report) = railing.data();
            window.m_railing_count = m;
        }
    }
    doc.RunDialog(window);
}

}  // namespace

void CKalvornDoc::CheckNormDIN18065()
{
    const bool winding = IsActiveKind(KC_KIND_STAIR);
    if (!winding && !IsActiveKind(KC_KIND_RECT_STAIR))
        return;
    DinLimits limits;
    if (!AskDin(*this, winding ? m_stair->m_nbanisters : m_rect_stair->m_nbanisters, limits))
        return;
    DlgRichEditRecord window = DinWindow(limits);
    if (winding) {
        const ACStair& s = *m_stair;
        RunChecks(
            *this, window, false, s.m_nbanisters,
            [&](NormReportEntry* r) { return CheckStairDin18065(s, limits, r); }, u"CheckStairDin18065",
            [&](NormReportEntry* r) { return CheckStairBanisterDin18065(s, limits, r); },
            u"CheckStairBanisterDin18065");
    } else {
        const ACRectStair& s = *m_rect_stair;
        RunChecks(
            *this, window, false, s.m_nbanisters,
            [&](NormReportEntry* r) { return CheckRectStairDin18065(s, limits, r); }, u"CheckRectStairDin18065",
            [&](NormReportEntry* r) { return CheckRectStairBanisterDin18065(s, limits, r); },
            u"CheckRectStairBanisterDin18065");
    }
}

void CKalvornDoc::CheckNormISO14122()
{
    const bool winding = IsActiveKind(KC_KIND_STAIR);
    if (!winding && !IsActiveKind(KC_KIND_RECT_STAIR))
        return;
    if (!AskIso(*this, winding ? m_stair->m_nbanisters : m_rect_stair->m_nbanisters))
        return;
    DlgRichEditRecord window = IsoWindow();
    if (winding) {
        const ACStair& s = *m_stair;
        RunChecks(
            *this, window, false, s.m_nbanisters, [&](NormReportEntry* r) { return CheckStairIso14122(s, r); },
            u"CheckStairIso14122", [&](NormReportEntry* r) { return CheckStairBanisterIso14122(s, r); },
            u"CheckStairBanisterIso14122");
    } else {
        const ACRectStair& s = *m_rect_stair;
        RunChecks(
            *this, window, false, s.m_nbanisters, [&](NormReportEntry* r) { return CheckRectStairIso14122(s, r); },
            u"CheckRectStairIso14122", [&](NormReportEntry* r) { return CheckRectStairBanisterIso14122(s, r); },
            u"CheckRectStairBanisterIso14122");
    }
}

void CKalvornDoc::CheckSpiralNormDIN18065()
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return;
    const ACSpiralStair& s = *m_spiral_stair;
    DinLimits limits;
    if (!AskDin(*this, s.m_nbanisters, limits))
        return;
    // The spiral stair's DIN reports go into the common slots, as every DIN report does.
    DlgRichEditRecord window = DinWindow(limits);
    RunChecks(
        *this, window, false, s.m_nbanisters, [&](NormReportEntry* r) { return CheckSpiralStairDin18065(r, s, limits); },
        u"CheckSpiralStairDin18065",
        [&](NormReportEntry* r) { return CheckSpiralStairBanisterDin18065(s, limits, r); },
        u"CheckSpiralStairBanisterDin18065");
}

void CKalvornDoc::CheckSpiralNormISO14122()
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return;
    const ACSpiralStair& s = *m_spiral_stair;
    if (!AskIso(*this, s.m_nbanisters))
        return;
    DlgRichEditRecord window = IsoWindow();
    RunChecks(
        *this, window, true, s.m_nbanisters, [&](NormReportEntry* r) { return CheckSpiralStairIso14122(s, r); },
        u"CheckSpiralStairIso14122", [&](NormReportEntry* r) { return CheckSpiralStairBanisterIso14122(s, r); },
        u"CheckSpiralStairBanisterIso14122");
}
