/*
 * Gives the property page its fixed type information and nothing more.
 */
#include "control/CPlotbadgePropPage.h"

#include "control/PlotbadgeTypeLib.h"

namespace {

// An empty member list, so no dispatch id names a member.
constexpr KCInterfaceInfo kPageInfo{PLOTBADGE_CLSID_PROPPAGE, "PlotbadgePropPage", "Plotbadge Property Page", {}};

}  // namespace

CPlotbadgePropPage::CPlotbadgePropPage(KCModuleCount* module) : KCDispatchObject(module) {}

const KCInterfaceInfo& CPlotbadgePropPage::DispatchInfo() const
{
    return kPageInfo;
}

KCResult CPlotbadgePropPage::DoInvoke(int, KCInvokeKind, std::span<const KCVariant>, KCVariant&)
{
    return KC_E_MEMBER_NOT_FOUND;  // no members: Invoke never gets here
}
