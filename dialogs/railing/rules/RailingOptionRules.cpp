/*
 * Small rules of the railing option dialogs: the sides, the stairwell wreath value and the spiral
 * stair's plan picture.
 */
#include "dialogs/railing/rules/RailingOptionRules.h"

#include "dialogs/stair/pictures/BanisterPictures.h"
#include "dialogs/stair/pictures/CPlotbadge.h"

namespace {
// The plan is stored under this object number; the display list refers to it, so replacing the
// object keeps the placement.
constexpr int kLayoutObject = 17;
}

bool SidePartsSameTypeOffered(const DlgBanSidePartsRecord& r)
{
    return r.m_inner_railing == 1 && r.m_outer_railing == 1;
}

bool InnerConnectWreathMarked(double wreath)
{
    return wreath >= BAN_WREATH;
}

double InnerConnectWreathOf(int marked)
{
    return marked ? BAN_WREATH : 0.0;
}

int SpiralLayoutFlags(const DlgSpiralBanDescrRecord& r)
{
    // Both railings ticked give 1 + 2 = 3.
    return (r.m_inner_railing ? 1 : 0) + (r.m_outer_railing ? 2 : 0);
}

void DrawSpiralLayoutPicture(CPlotbadge* ctrl, const DlgSpiralBanDescrRecord& r, bool compose)
{
    if (!ctrl)
        return;
    const PbdCommandList plan = GetBanisterLayoutShape(SpiralLayoutFlags(r));
    ctrl->PBDObject(kLayoutObject, plan.data(), static_cast<short>(plan.size()));
    if (compose) {
        PbdCommandList display;
        display.Scale(4, 3).Op(PbdOp::Sizes, {5, 5}).Object(kLayoutObject, 12, 12);
        ctrl->PBDAdd(display.data(), static_cast<short>(display.size()));
    }
    ctrl->PBDRefresh();
}
