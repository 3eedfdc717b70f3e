// Measure commands of the plan of stairs with winding or rectangular steps, the walking-line
// distance and the dimension mode of a stair with rectangular steps.

#include <string_view>

#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"

namespace {

constexpr std::u16string_view kAskOuterMeasures = u"In den Modus für die Konstruktion nach Aussenmaßen wechseln ?";
constexpr std::u16string_view kAskSteps = u"In den Modus für die Konstruktion nach Stufen wechseln ?";

}  // namespace

int CKalvornDoc::SwitchRectStairDimensionMode()
{
    if (!IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    ACRectStairDim& dim = m_rect_stair->m_dim;
    const bool to_steps = dim.m_mode == 0;
    if (KCNotifyUser(to_steps ? kAskSteps : kAskOuterMeasures, u"", KC_MB_YESNO) != KC_IDYES)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    if (to_steps) {
        // The landings the step description holds become the step mode's landing values; the
        // description itself stays as the outer measures divided it.
        dim.TakeLandingsFromStepData();
        dim.m_mode = 1;
    } else {
        dim.m_mode = 0;
    }
    return FinishEdit(*this, m_rect_stair->RecalcRectStair(0, 0), KCFailPolicy::FixedText);
}
