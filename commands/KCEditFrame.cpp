// The shared steps of the editing commands: failure messages, restore, refresh, view correction.

#include "commands/KCEditFrame.h"

#include <memory>

#include "foundation/core/KCNotifier.h"
#include "geometry/KISpiralStairAccess.h"

namespace {

constexpr int KC_OUTLINES_FAILED = -21;
constexpr int KC_VIEW_FAMILY_STRINGERS = 0x400;

}  // namespace

KCFailOrder DefaultFailOrder(KCFailPolicy policy)
{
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
    doc.RestoreBackup();
    if (order == KCFailOrder::RestoreFirst)
        ShowFailMessage(policy, code);
}

int FinishEdit(CKalvornDoc& doc, int code, KCFailPolicy policy)
{
    if (code == 0) {
        doc.RefreshModelChanged();
        return KC_CMD_DONE;
    }
    RestoreAndReport(doc, policy, code, DefaultFailOrder(policy));
    return KC_CMD_FAILED;
}

bool SpiralStairBuildable(const ACSpiralStair& stair)
{
    const auto access = std::make_unique<KISpiralStairAccess>();
    return access->Create(&stair) == 0 && access->Valid();
}

int FinishSpiralEdit(CKalvornDoc& doc, int code, KCFailPolicy policy)
{
    if (code == 0 && doc.m_spiral_stair && !SpiralStairBuildable(*doc.m_spiral_stair)) {
        doc.RestoreBackup();
        KCNotifyUser(KC_TEXT_SPIRAL_TOO_STEEP);
        return KC_CMD_FAILED;
    }
    return FinishEdit(doc, code, policy);
}

void CorrectStringerView(CKalvornDoc& doc, bool stringers_kept)
{
    if (!stringers_kept && (doc.m_stair_ref.m_view_item & KC_VIEW_FAMILY_STRINGERS))
        doc.SetViewItem(KC_VIEW_ITEM_MIN, 1);
}
