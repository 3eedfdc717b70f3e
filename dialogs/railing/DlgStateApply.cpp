/*
 * Applies the five maps in a fixed order: placements, texts, check marks, enabling, visibility.
 * Any id the dialog lacks is skipped silently.
 */
#include "dialogs/railing/DlgStateApply.h"

void DlgApplyState(DlgParamBase& d, const DlgStateView& v)
{
    for (const auto& [id, p] : v.places)
        if (d.HasItem(id))
            d.PlaceControl(id, p[0], p[1], p[2], p[3]);
    for (const auto& [id, text] : v.texts)
        if (d.HasItem(id))
            d.SetItemText(id, text);
    for (const auto& [id, mark] : v.checks)
        if (d.HasItem(id))
            d.SetCheck(id, mark);
    for (const auto& [id, on] : v.enabled)
        if (d.HasItem(id))
            d.EnableItem(id, on);
    for (const auto& [id, on] : v.visible)
        if (d.HasItem(id))
            d.ShowItem(id, on);
}
