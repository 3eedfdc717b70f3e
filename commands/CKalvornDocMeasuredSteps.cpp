// The measured-value mode of a stair with winding steps: its steps are entered one by one from
// measures taken on site, an inner and an outer measure each. A failed change of the measured
// steps puts the backup back with the fixed text and refreshes nothing.

#include <algorithm>
#include <string>
#include <string_view>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgMeasModeStepRecord.h"
#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

constexpr std::u16string_view kAskSwitch =
    u"Möchten Sie in den Aufmaßmodus wechseln?\r\nBeachten Sie bitte, dass eine Rückkehr\r\nnicht möglich ist !";
constexpr std::u16string_view kAskDeleteLast = u"Letzte Stufe löschen ?";
constexpr std::u16string_view kAskDeleteAll = u"Alle Stufen löschen ?";

// The reference pick of a side in the plan.
constexpr int kReferenceEntry = 133;
constexpr std::size_t kLabelCap = 255;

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

namespace {

// A deletion of measured steps: only with more than one measured value and when the question is
// answered Yes; both reference steps start again from 0.
int DeleteMeasuredSteps(CKalvornDoc& d, std::u16string_view question, int (ACStair::*remove)())
{
    if (!d.IsActiveKind(KC_KIND_STAIR) || d.m_stair->m_meas_cnt <= 1 || !AskYes(question))
        return KC_CMD_NOT_DONE;
    d.TakeBackup();
    const int code = (d.m_stair.get()->*remove)();
    d.m_meas_pick[0] = d.m_meas_pick[1] = 0;
    return FinishEdit(d, code, KCFailPolicy::FixedText);
}

}  // namespace

int CKalvornDoc::DeleteLastStep() { return DeleteMeasuredSteps(*this, kAskDeleteLast, &ACStair::MeasValRemoveLastStep); }

int CKalvornDoc::DeleteAllSteps() { return DeleteMeasuredSteps(*this, kAskDeleteAll, &ACStair::MeasValRemoveAllSteps); }

int CKalvornDoc::AppendMeasuredStep()
{
    if (!IsActiveKind(KC_KIND_STAIR))
        return KC_CMD_NOT_DONE;
    DlgMeasModeStepRecord rec;
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    const int code = m_stair->MeasValAppendStep(m_meas_pick[0], m_meas_pick[1], rec.m_inner, rec.m_outer);
    return FinishEdit(*this, code, KCFailPolicy::FixedText);
}

int CKalvornDoc::EditStepMeasure(int step, int entry, int side)
{
    if (!IsActiveKind(KC_KIND_STAIR) || side < 0 || side > 1)
        return KC_CMD_NOT_DONE;
    if (entry == kReferenceEntry) {
        m_meas_pick[side] = step;
        RefreshModelShown();  // the document's pick word, not the stair
        return KC_CMD_DONE;
    }
    ACStair& s = *m_stair;
    // Entry 0 is the start edge; below two measured values there is no step to edit.
    const int count = std::min(s.m_meas_cnt, ACSTAIR_MEAS_MAX);
    if (count < 2)
        return KC_CMD_NOT_DONE;
    const int i = std::clamp(entry, 1, count - 1);

    Dlg1DoubleRecord rec;
    rec.m_caption = u"Stufenmaß setzen";
    rec.m_value = side == 0 ? s.m_meas_inner[i] : s.m_meas_outer[i];
    rec.m_max = s.MeasValGetStepLimits(i, side, rec.m_min);
    std::u16string label = KCFormatString(u"Stufenmaß (%s - %s):", FormatLength(rec.m_min), FormatLength2(rec.m_max));
    label.resize(std::min(label.size(), kLabelCap));
    rec.m_label = label.c_str();
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    int code = s.MeasValSetStep(i, side, rec.m_value);
    // Built again from the measured values as they are now (a full rebuild would start the
    // measured steps afresh).
    if (code == 0)
        code = s.RecalcKC4Stair(0, 0, 0);
    return FinishEdit(*this, code, KCFailPolicy::FixedText);
}
