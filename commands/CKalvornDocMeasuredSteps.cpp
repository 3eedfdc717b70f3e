// The measured-value mode of a stair with winding steps: its steps are entered one by one from
// measures taken on site, an inner and an outer measure each. A failed change of the measured
// steps puts the backup back with the fixed text and refreshes nothing.

#include <string_view>

#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"

namespace {

constexpr std::u16string_view kAskSwitch =
    u"Möchten Sie in den Aufmaßmodus wechseln?\r\nBeachten Sie bitte, dass eine Rückkehr\r\nnicht möglich ist !";
constexpr std::u16string_view kAskDeleteLast = u"Letzte Stufe löschen ?";
constexpr std::u16string_view kAskDeleteAll = u"Alle Stufen löschen ?";

// The reference pick of a side in the plan.
constexpr int kReferenceEntry = 133;

bool AskYes(std::u16string_view question) { return KCNotifyUser(question, u"", KC_MB_YESNO) == KC_IDYES; }

}  // namespace

int CKalvornDoc::SwitchToMeasuredMode()
{
    if (!IsActiveKind(KC_KIND_STAIR) || !AskYes(kAskSwitch))
        return 0;
    TakeBackup();
    if (m_stair->MeasValInitFromCurrentStair() != 0) {
        RestoreAndReport(*this, KCFailPolicy::FixedText, -1, KCFailOrder::MessageFirst);
        return 0;
    }
    // What the construction tree lists changes with the mode; the project counts as unchanged.
    RefreshStairReplaced();
    return 1;
}

int CKalvornDoc::DeleteLastStep()
{
    if (!IsActiveKind(KC_KIND_STAIR) || m_stair->m_meas_cnt <= 1 || !AskYes(kAskDeleteLast))
        return KC_CMD_NOT_DONE;
    TakeBackup();
    const int code = m_stair->MeasValRemoveLastStep();
    m_meas_pick[0] = m_meas_pick[1] = 0;
    return FinishEdit(*this, code, KCFailPolicy::FixedText);
}

int CKalvornDoc::DeleteAllSteps()
{
    if (!IsActiveKind(KC_KIND_STAIR) || m_stair->m_meas_cnt <= 1 || !AskYes(kAskDeleteAll))
        return KC_CMD_NOT_DONE;
    TakeBackup();
    const int code = m_stair->MeasValRemoveAllSteps();
    m_meas_pick[0] = m_meas_pick[1] = 0;
    return FinishEdit(*this, code, KCFailPolicy::FixedText);
}
