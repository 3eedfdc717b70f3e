/*
 * Keeps one factory per tab in a fixed table; an index outside 0..3 is ignored when set and
 * answers an empty factory when read.
 */
#include "platform/ui/KCTabView.h"

namespace {
KCTabViewFactory g_factories[KC_TAB_VIEWS];
const KCTabViewFactory g_none;
}  // namespace

void KCSetTabViewFactory(int index, KCTabViewFactory factory)
{
    if (index >= 0 && index < KC_TAB_VIEWS)
        g_factories[index] = std::move(factory);
}

const KCTabViewFactory& KCGetTabViewFactory(int index)
{
    return index >= 0 && index < KC_TAB_VIEWS ? g_factories[index] : g_none;
}
