// The shared steps of the editing commands: failure messages, restore, refresh, view correction.

#include "commands/KCEditFrame.h"

#include <cmath>
#include <memory>

#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "geometry/KISpiralStairAccess.h"

namespace {

// The outline failure: ByCode shows its own text for it instead of ShowRecalcError's.
constexpr int KC_OUTLINES_FAILED = -21;
// Lets a ratio such as 1999.9999999 count as the whole step 2000 in floor and ceil.
constexpr double kEps = 0.000001;

// Between the value typed (refused) and the value the stair has (taken), the value nearest to
// the typed one that `works` takes, in whole steps (1 mm, 0.1°) where that holds. False when
// the stair's own value is not taken either or the typed one is: then no single bound exists.
bool NearestTaken(double typed, double shown, double step, const std::function<bool(double)>& works, double& bound)
{
    // A bound exists only when the values differ by more than one step, the typed value is refused
    // and the shown one is taken. Typed 1500 and shown 2500 with the stair taking 2000 and up
    // qualify.
    if (!(std::fabs(typed - shown) > step) || works(typed) || !works(shown))
        return false;
    // Invariant: `bad` is refused and `good` taken. The loop halves the gap until it is under half
    // a step, at most 40 times, so `works` is called at most 40 more times.
    double bad = typed, good = shown;
    for (int i = 0; i < 40 && std::fabs(good - bad) > step / 2.0; ++i) {
        const double mid = (bad + good) / 2.0;
        (works(mid) ? good : bad) = mid;
    }
    // The whole step nearest to the typed value that is taken (the bisection ends within half a
    // step of the bound, on either side of a whole step).
    const double towards = (typed < shown ? std::floor(good / step + kEps) : std::ceil(good / step - kEps)) * step;
    // With good at 1999.6 and typed below shown, `towards` is 1999 and `away` is 2000. 1999 is
    // tried first and 2000 if the stair refuses 1999.
    const double away = (typed < shown ? std::ceil(good / step - kEps) : std::floor(good / step + kEps)) * step;
    // When neither whole step is inside the range and taken, the bisection's own value stands.
    bound = good;
    for (const double whole : {towards, away}) {
        // The typed value itself is excluded and the shown one included, so the bound lies between
        // them.
        const bool inside = typed < shown ? (whole > typed && whole <= shown) : (whole < typed && whole >= shown);
        if (inside && works(whole)) {
            bound = whole;
            break;
        }
    }
    return true;
}

// The view-item bit shared by the stringer views.
constexpr int KC_VIEW_FAMILY_STRINGERS = 0x400;

}  // namespace

KCFailOrder DefaultFailOrder(KCFailPolicy policy)
{
    // Only the fixed text is shown before the restore.
    return policy == KCFailPolicy::FixedText ? KCFailOrder::MessageFirst : KCFailOrder::RestoreFirst;
}

void ShowFailMessage(KCFailPolicy policy, int code)
{
    switch (policy) {
    case KCFailPolicy::ByCode:
        if (code == KC_OUTLINES_FAILED)
            KCNotifyUser(KC_TEXT_OUTLINES_FAILED);
        else
            ShowRecalcError(code);
        break;
    case KCFailPolicy::FixedText:
        KCNotifyUser(KC_TEXT_RECALC_FAILED);
        break;
    case KCFailPolicy::WalkingLine:
        KCNotifyUser(KC_TEXT_WLINE_TOO_SHORT);
        break;
    case KCFailPolicy::Silent:
        break;
    }
}

void RestoreAndReport(CKalvornDoc& doc, KCFailPolicy policy, int code, KCFailOrder order)
{
    if (order == KCFailOrder::MessageFirst)
        ShowFailMessage(policy, code);
    // The restore sits between the two possible message points, so the order chooses which state
    // the message is shown over.
    doc.RestoreBackup();
    if (order == KCFailOrder::RestoreFirst)
        ShowFailMessage(policy, code);
}

int FinishEdit(CKalvornDoc& doc, int code, KCFailPolicy policy)
{
    if (code == 0) {
        // Only success refreshes; a failure leaves panes and views on the stair they showed
        // before.
        doc.RefreshModelChanged();
        return KC_CMD_DONE;
    }
    RestoreAndReport(doc, policy, code, DefaultFailOrder(policy));
    return KC_CMD_FAILED;
}

bool SpiralStairBuildable(const ACSpiralStair& stair)
{
    const auto access = std::make_unique<KISpiralStairAccess>();
    // Both the creation (0) and the validity check must hold.
    return access->Create(&stair) == 0 && access->Valid();
}

std::u16string SpiralFillWithoutRoomText(const ACSpiralStair& now, const ACSpiralStair* before)
{
    // Half a millimetre is a line's rounding, not a fill in the handrail.
    constexpr double kRoom = 0.5;
    // k is the side: 0 inner, 1 outer, as the message's side word shows.
    for (int k = 0; k < 2; ++k) {
        double hr_deg = 0.0, fill_deg = 0.0, was_hr = 0.0, was_fill = 0.0;
        const double over = now.m_banister.m_sides[k].GetUpperFillOverHandrail(hr_deg, fill_deg);
        // A fill at most half a millimetre over counts as fitting. The negated test also skips a
        // NaN.
        if (!(over > kRoom))
            continue;
        // Without a stair before the edit, -1e300 makes any rise over 0.5 mm a refusal. With 3.0
        // mm before, 3.4 mm is let through and 3.6 mm refused.
        const double was = before ? before->m_banister.m_sides[k].GetUpperFillOverHandrail(was_hr, was_fill) : -1e300;
        if (was > kRoom && over <= was + kRoom)
            continue;
        return KCFormatString(u"Die Füllung des Geländers %s passt bei diesen Maßen nicht unter den Handlauf: ihre "
                              u"Oberkante läge bis zu %.1f mm über der Unterkante des Handlaufs (Handlauf %.1f°, "
                              u"Füllung %.1f° steil).\r\nBitte prüfen Sie die Handlaufabstände und die Maße der "
                              u"Treppe. Die alten Werte werden beibehalten.",
                              k ? u"aussen" : u"innen", over, hr_deg, fill_deg);
    }
    return {};
}

int FinishSpiralEdit(CKalvornDoc& doc, int code, KCFailPolicy policy)
{
    // The steepness check comes first and fails without FinishEdit, so the policy's message is not
    // shown, only the steep text.
    if (code == 0 && doc.m_spiral_stair && !SpiralStairBuildable(*doc.m_spiral_stair)) {
        doc.RestoreBackup();
        KCNotifyUser(KC_TEXT_SPIRAL_TOO_STEEP);
        return KC_CMD_FAILED;
    }
    if (code == 0 && doc.m_spiral_stair) {
        const std::u16string text = SpiralFillWithoutRoomText(*doc.m_spiral_stair, doc.m_spiral_stair_backup.get());
        if (!text.empty()) {
            doc.RestoreBackup();
            KCNotifyUser(text);
            return KC_CMD_FAILED;
        }
    }
    return FinishEdit(doc, code, policy);
}

void CorrectStringerView(CKalvornDoc& doc, bool stringers_kept)
{
    // Switches to KC_VIEW_ITEM_MIN only when the stringers are gone and a stringer view is shown.
    if (!stringers_kept && (doc.m_stair_ref.m_view_item & KC_VIEW_FAMILY_STRINGERS))
        doc.SetViewItem(KC_VIEW_ITEM_MIN, 1);
}

// ---------------------------------------------------------------------------------------------
// Refusals

// A measure as the refusal shows it: whole millimetres (inches as the dialog shows them), an
// angle with one decimal.
std::u16string KCRefusalValue(double v, bool angle)
{
    if (angle)
        return KCFormatString(u"%.1f°", v);
    // Unit 0 gives whole millimetres; any other unit uses FormatLength.
    return g_measuring_unit == 0 ? KCFormatString(u"%.0f mm", v) : std::u16string(FormatLength(v));
}

KCFailedPart KCPartOfCode(int code)
{
    switch (code) {
    // The plural flag picks "lassen" or "lässt" in KCRefusalText's sentence without a bound.
    case -21: return {u"die Aussenlinien der Treppe", true};
    case -22: return {u"die Aufteilung der Stufen", false};
    case -23: return {u"die Unterkonstruktion und das Geländer", true};
    case -3: return {u"die Lauflinie", false};
    case -4:
    case -6: return {u"die Stufen", true};
    case -5: return {u"die Verziehung", false};
    case -7: return {u"die Unterkonstruktion", false};
    default: return {u"die Treppe", false};
    }
}

// Saves the output switch and turns it off; the destructor restores the saved value, also when a
// try throws.
KCQuietOutput::KCQuietOutput() : m_was(KCGetOutputEnabled()) { KCSetOutputEnabled(0); }

KCQuietOutput::~KCQuietOutput() { KCSetOutputEnabled(m_was); }

std::u16string KCRefusalText(const std::u16string& subject, double typed, double shown, bool angle, KCFailedPart part,
                             const std::u16string& reason, const std::function<bool(double)>& works)
{
    const std::u16string value = KCRefusalValue(typed, angle);
    constexpr std::u16string_view kKept = u" Die alten Maße werden beibehalten.";
    double bound = 0.0;
    // The search step is 0.1 for angles and 1 for lengths, the same precision KCRefusalValue
    // shows.
    if (!NearestTaken(typed, shown, angle ? 0.1 : 1.0, works, bound))
        return KCFormatString(u"%s von %s passt nicht: %s %s sich damit nicht berechnen.%s", subject, value, part.name,
                              part.plural ? u"lassen" : u"lässt", std::u16string(kKept));
    // Typed below shown reads "zu klein" and "kleinste", otherwise "zu groß" and "größte".
    const bool small = typed < shown;
    // A nonempty reason stands in for the part's " für …" phrase.
    const std::u16string what = reason.empty() ? KCFormatString(u" für %s", part.name) : reason;
    return KCFormatString(u"%s von %s ist zu %s%s. Der %s Wert, mit dem sich die Treppe berechnen lässt, ist %s.%s",
                          subject, value, small ? u"klein" : u"groß", what, small ? u"kleinste" : u"größte",
                          KCRefusalValue(bound, angle), std::u16string(kKept));
}
