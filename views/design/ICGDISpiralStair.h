#pragma once
// The plan drawer of spiral stairs: stairwell and newel, the steps on their arcs, the limits of
// the usable width, the bounds of the walking area, the walking line with its start mark and
// end arrow, step numbers and the height of the top step, the stringers, the railing in plan,
// the measures that open the stair's dialogs, and the line of the measuring mode.
//
// A stair that turns by more than 270° is laid out in partial plans of at most 270° each,
// side by side: top left, top right, bottom right, bottom left (and on to the right beyond
// four), a pitch of the stairwell diameter plus 600 mm apart; each plan goes on where the
// previous one ended.
//
// Draw-mode bits: 0x1 the measures get regions; 0x2 the steps get regions (step j: code
// 256 · j + 1). The plan item draws with 35, the railing item with 0. Draw flag 0x2: the
// railing in plan (its elements are never picked here).

#include <cstdint>
#include <vector>

#include "foundation/geometry/BCLine.h"
#include "views/design/ICGDIDrawer.h"

class ACSpiralStair;
class ACSpiralBanister;
class ACSpiralBanisterSP;
class BCArcLine;
class KISpiralStep;
struct ICPlateShape;
struct ICSideMountShape;
struct ProfileRecord;

// The partial plans of a spiral stair.
struct ICSpiralPlans {
    struct Plan {
        int first_step = 0;
        double total = 0.0;  // radians turned by its steps
        double start = 0.0;  // plan angle (radians from +y) where its arcs begin
        double dx = 0.0, dy = 0.0;
    };
    std::vector<Plan> plans;
    int dir = 1;
    double pitch = 0.0;  // stairwell diameter + 600
    double cx = 0.0, cy = 0.0;

    // Splits the steps of the stair (a step whose geometry fails turns by nothing).
    static ICSpiralPlans Of(const ACSpiralStair& stair, KISpiralStep& step);
    int PlanOf(int step) const;
    int Count() const { return static_cast<int>(plans.size()); }
    // The arc range of plan k, clockwise from `from` to `to` (radians from +y), with `before`
    // added at the stair's start (plan 0) and `after` at its end (the last plan).
    void Range(int k, double before, double after, double& from, double& to) const;
    // The plan of a turn (radians from the stair's start): the earlier plan at a boundary.
    int PlanOfTurn(double turn) const;
};

// The base plate under post n of a spiral side part in plan: B (the plate's height h) across
// and A (its length P) along the post line, swapped for hole layout 2; A and the term 2g
// shortened by cos_a (a sloped seat). The holes: layout 1 two at the ends, 2 two across, 3 four;
// returns their count, -1 when the post cannot be placed.
int ICSpiralBasePlateShape(const ACSpiralBanisterSP& sp, int n, const ProfileRecord& plate, double cos_a,
                           ICPlateShape& out);
// The side mounting of post n of side s (0 inner, 1 outer) by the side's mount type: a bracket
// from the post toward the stair (types 36 and 53 from its axis, as wide as the post; 38 and 55
// from its face, the bracket profile's width each side) and, with the bit 0x10, the plate
// between the bracket's end and the stringer. 0 when nothing is drawn (no side mounting, the
// post stands on top, or it cannot be placed).
int ICSpiralSideMountShape(const ACSpiralBanister& railing, int s, int n, ICSideMountShape& out);

class ICGDISpiralStair : public ICGDIDrawer {
public:
    using ICGDIDrawer::ICGDIDrawer;

    void Prepare(KCGraphics* g, int view_state, const ACSpiralStair* stair);
    void Draw(KCGraphics* g, const ACSpiralStair* stair, int flags);

    // The railing in plan: handrail arcs, posts and their fixings, each in its partial plan.
    static void DrawRailingPlan(KCGraphics* g, BCGDI& gdi, const ACSpiralBanister& railing,
                                const ICSpiralPlans& plans);

    int m_mode = 33;

private:
    void DrawStep(KCGraphics* g, const BCArcLine& outline, int j, std::uint32_t fill, bool selected);
    void DrawStepLabels(KCGraphics* g, const ACSpiralStair& stair, KISpiralStep& step, int j, bool with_height,
                        double dx, double dy);
    void DrawDimensionHints(KCGraphics* g, const ACSpiralStair& stair, KISpiralStep& step);
    // A measure of `line` whose dimension line stands `distance` from it.
    void DrawHint(KCGraphics* g, const BCLine& line, int direction, int code, double offset,
                  const char16_t* tooltip, double distance = 200.0);
};
