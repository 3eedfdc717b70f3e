/*
 * Picks the drawer, operation and draw mode for one paint from the stair kind, view item,
 * selection sub-item and display flags. Railing side items (512, 513) and stringer items (1024,
 * 1025) go through Side, which also sets the view slot and the side. Plan items in 0x100..0x1FF go
 * to the stair kind's own drawer. Combinations that match nothing return the default call:
 * NoDrawer with mode -1.
 */
#include "views/design/KCPaintPlan.h"

#include "views/design/KCHitCode.h"

// Example: KC_SUB_POST_MOVE gives 1 and KC_SUB_POINT_EDIT gives 2. Any sub-item not listed,
// including none, gives 56.
int KCRailingSubMode(int sub)
{
    switch (sub) {
    case KC_SUB_POST_SET:
    case KC_SUB_POINT_SET:
        return 0;
    case KC_SUB_POST_DELETE:
    case KC_SUB_POST_MOVE:
    case KC_SUB_POST_SPREAD:
        return 1;
    case KC_SUB_POINT_DELETE:
    case KC_SUB_POINT_MOVE:
    case KC_SUB_POINT_EDIT:
        return 2;
    default:
        return 56;
    }
}

// Stringers have no posts, so post sub-items fall to 56 with everything else not listed.
int KCStringerSubMode(int sub)
{
    if (sub == KC_SUB_POINT_DELETE || sub == KC_SUB_POINT_MOVE || sub == KC_SUB_POINT_EDIT)
        return 2;
    return sub == KC_SUB_POINT_SET ? 0 : 56;
}

namespace {

KCPaintCall Call(KCDrawer drawer, KCDrawOp op, int mode, int flags, int wline = 0)
{
    KCPaintCall c;
    c.drawer = drawer;
    c.op = op;
    c.mode = mode;
    c.flags = flags;
    c.wline_measures = wline;
    return c;
}

KCPaintCall Side(KCDrawer drawer, int item, int mode, int flags)
{
    KCPaintCall c = Call(drawer, drawer == KCDrawer::Strings ? KCDrawOp::StringerView : KCDrawOp::SideView, mode,
                         flags);
    // Item 512 or 1024 is the inner side (slot 1, side 1); 513 or 1025 the outer side (slot 2,
    // side 0).
    const bool inner = item == 512 || item == 1024;
    c.slot = inner ? 1 : 2;
    c.side = inner ? 1 : 0;
    return c;
}

}  // namespace

KCPaintCall KCPlanPaint(int kind, int item, int sub, int flags)
{
    using D = KCDrawer;
    using O = KCDrawOp;
    bool to_plan = false;
    // For a rect stair, item 1024 has bit 0x400 and becomes 256. Being a plan item, it is then
    // drawn as step division 0 with flag 0x1 added, and item_to_plan is set to 1.
    if ((kind == 2000 || kind == 3000) && (item & 0x400)) {
        item = 256;  // only stairs with winding steps have stringer views
        to_plan = true;
    }
    KCPaintCall c;
    // Kind 1000 returns from inside this branch, so item_to_plan stays 0 for it; to_plan is never
    // set for this kind anyway.
    if (kind == 1000) {
        if (KCIsRailingItem(item))
            return Side(D::Banister, item, KCRailingSubMode(sub), flags);
        if (KCIsStringerItem(item))
            return Side(D::Strings, item, KCStringerSubMode(sub), flags);
        switch (item) {
        case 257:
            return Call(D::Stair, O::TypeAndMeasures, 1, flags);
        case 258:
            // The measure-edit sub-item switches the division to mode 65, otherwise mode 1;
            // wline_measures is 1 here.
            return Call(D::Stair, O::StepDivision, sub == KC_SUB_MEASURE_EDIT ? 65 : 1, flags, 1);
        case 260:
            // Measure edit and zone options give mode 2, setting winders gives 4, and any other
            // sub-item gives 0.
            return Call(D::Stair, O::Winding,
                        sub == KC_SUB_MEASURE_EDIT || sub == KC_SUB_ZONE_OPTIONS ? 2
                        : sub == KC_SUB_WINDERS_SET                              ? 4
                                                                                 : 0,
                        flags);
        case 261:
            return Call(D::Stair, O::Construction,
                        sub == KC_SUB_BEAMS_MOVE ? 9 : sub == KC_SUB_BEAM_JOINTS ? 25 : 1, flags);
        case 262:
            return Call(D::Stair, O::StepDivision, 0, flags | 0x2, 0);
        default:
            // Plan items not listed here, such as 256 or 259, get mode -1, which leaves the
            // drawer's mode unchanged, with flag 0x1 added.
            if (item & 0x100)
                return Call(D::Stair, O::StepDivision, -1, flags | 0x1, 0);
            return c;
        }
    }
    if (kind == 2000) {
        if (KCIsRailingItem(item))
            c = Side(D::RectBanister, item, KCRailingSubMode(sub), flags);
        else if (item == 257)
            c = Call(D::RectStair, O::TypeAndMeasures, 1, flags);
        else if (item == 258)
            c = Call(D::RectStair, O::StepDivision, sub == KC_SUB_MEASURE_EDIT ? 2 : 1, flags, 1);
        else if (item == 259)
            c = Call(D::RectStair, O::StepDivision, 1, flags, 2);
        else if (item == 261)
            c = Call(D::RectStair, O::Construction, sub == KC_SUB_BEAMS_MOVE ? 9 : sub == KC_SUB_BEAM_JOINTS ? 25 : 1,
                     flags);
        else if (item == 262)
            c = Call(D::RectStair, O::StepDivision, 0, flags | 0x2, 0);
        else if (item & 0x100)
            c = Call(D::RectStair, O::StepDivision, 0, flags | 0x1, 0);
    } else if (kind == 3000) {
        if (KCIsRailingItem(item))
            c = Side(D::SpiralBanister, item, KCRailingSubMode(sub), flags);
        else if (item == 256)
            c = Call(D::SpiralStair, O::SpiralPlan, 35, flags);
        else if (item == 262)
            c = Call(D::SpiralStair, O::SpiralPlan, 0, 2);
    }
    c.item_to_plan = to_plan ? 1 : 0;
    return c;
}
