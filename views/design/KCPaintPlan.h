#pragma once
// Which drawer paints what: by stair kind, the document's view item, the sub-item of the
// selection word (low 12 bits) and the display flags. The view looks the call up before each
// paint; later drawers plug into the same table.

enum class KCDrawer { NoDrawer, Stair, RectStair, Banister, RectBanister, Strings, SpiralStair, SpiralBanister };
enum class KCDrawOp { NoOp, TypeAndMeasures, StepDivision, Winding, Construction, SideView, StringerView, SpiralPlan };

struct KCPaintCall {
    KCDrawer drawer = KCDrawer::NoDrawer;
    KCDrawOp op = KCDrawOp::NoOp;
    int mode = -1;          // the draw mode written into the drawer; -1 leaves it
    int slot = 0;           // the view slot of the drawing surface
    int side = 0;           // side views: 1 inner, 0 outer
    int flags = 0;          // the display flags handed to the drawing
    int wline_measures = 0; // the step division's second argument
    int item_to_plan = 0;   // the document's stringer item falls back to the overview 256
};

KCPaintCall KCPlanPaint(int kind, int item, int sub, int flags);

// Draw modes of the side views by the sub-item.
int KCRailingSubMode(int sub);
int KCStringerSubMode(int sub);
