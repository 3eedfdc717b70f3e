#pragma once
// The drawer of the design views of a stair with rectangular steps only: the plan with its
// measures (item 257), the step division with the walking lines of the flights and the landing
// measures (258 and the others of the plan family), the landing heights (259) and the
// construction view (261). It follows the plan drawer of stairs with winding steps and shares
// its pieces (ICGDIPlanDrawer); it has no measuring indexes and no winding markers. Landing
// steps are filled in their own colour, every walking line gets its start circle and end arrow,
// and the landings add their measures (kind 2, first index 13 to 17) to the plan's set.
//
// Draw-mode bits as for the stair with winding steps: 0x1 measures get regions, 0x2 steps,
// 0x8 beams, 0x10 beam connections (construction distances grey), 0x20 the railing in the plan.

#include "views/design/ICGDIStair.h"

class ACRectStair;
class KIRectFloorPlan;

inline constexpr std::uint32_t KC_LANDING_FILL = KC_RGB(163, 221, 252);
inline constexpr const char16_t* KC_TEXT_LANDING_HEIGHT = u"Podesthöhe\r\nüber FF";

class ICGDIRectStair : public ICGDIPlanDrawer {
public:
    using ICGDIPlanDrawer::ICGDIPlanDrawer;

    void Prepare(KCGraphics* g, int view_state, const ACRectStair* stair);
    void DrawTypeAndMeasures(KCGraphics* g, const ACRectStair* stair, int flags);
    // variant: 1 walking-line and landing measures, 2 landing heights, 0 neither.
    void DrawStepDivision(KCGraphics* g, const ACRectStair* stair, int variant, int flags);
    void DrawConstruction(KCGraphics* g, const ACRectStair* stair, int flags);

    // The steps that carry a landing: with two or more walking lines the last step of the first,
    // with three also the last step of the second (-1 where none).
    static void LandingSteps(const ACRectStair& stair, int (&steps)[2]);

private:
    enum class Op { Plan, Division, Construction };
    void Draw(KCGraphics* g, const ACRectStair* stair, Op op, int variant, int flags);
    void DrawSteps(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, KIStep& steps,
                   bool landings_only);
    // marks: grey with point circles (else black); labels: the walkability warnings.
    void DrawWalkingLines(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, bool marks, bool labels);
    void DrawConstructionInPlan(KCGraphics* g, const ACRectStair& stair, bool numbers, const KIStep& steps);
    ICPlanMeasureSet MeasureSet(const ACRectStair& stair, bool grey) const;

    // The measure sets of this kind.
    void PlanMeasures(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, bool grey);
    void WalkingLineMeasures(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp);
    void LandingMeasures(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp);
    // Where the landing height `text` stands: beside the walking line of a straight stair, else
    // in the landing's middle, moved across the flight to the nearest place clear of the texts
    // drawn (x, y in: the landing's middle).
    void PlaceLandingHeight(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, const char16_t* text,
                            double& x, double& y);
    void LandingHeights(KCGraphics* g, const ACRectStair& stair, const KIRectFloorPlan& fp, bool pickable);
    // The middle of landing i, where its height is written.
    static void LandingMiddle(const ACRectStair& stair, const KIRectFloorPlan& fp, int i, double& x, double& y);
};
