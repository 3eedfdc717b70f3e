#pragma once
// The drawer of the design views of a stair with winding steps: the plan with its measures
// (item 257), the step division with walking line and step numbers (258, 262 and the overview
// 256), the winding view (260) and the construction view (261). While it draws it registers hit
// regions (kind + 256 · first + 65536 · second) through which the view turns a click into an
// edit. What it shares with the drawer of stairs with rectangular steps sits in their common
// base, ICGDIPlanDrawer.
//
// Draw-mode bits: 0x1 measures and the measured line get regions; 0x2 steps get regions (a step
// under edit shows its strip dimensions); 0x4 winding markers; 0x8 beams get regions and turn
// red when hovered; 0x10 beam connections marked, beam distances grey; 0x20 the railing in the
// plan gets a region; 0x40 measured mode: the measured steps are clickable measures.
//
// Nothing is kept between paints but the draw mode, the two measuring indexes and the record
// of the hints of the last paint (what was measured with which code, for the view's tests and
// tools).

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/geometry/BCLine.h"
#include "views/design/ICGDIDrawer.h"

class ACStair;
class ACConstr;
class ACBanister;
class ACShapes;
class BCArcLine;
class KIFloorPlan;
class KIFloorPlanBase;
class KIStep;

// Colours of the design drawing (COLORREF: red in the low byte).
inline constexpr std::uint32_t KC_RGB(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16);
}
inline constexpr std::uint32_t KC_BLUE = KC_RGB(0, 0, 255);
inline constexpr std::uint32_t KC_RED = KC_RGB(255, 0, 0);
inline constexpr std::uint32_t KC_GREY = KC_RGB(128, 128, 128);
inline constexpr std::uint32_t KC_WALL = KC_RGB(0, 255, 0);
inline constexpr std::uint32_t KC_MAGENTA = KC_RGB(255, 0, 255);
inline constexpr std::uint32_t KC_LIGHT_GREY = KC_RGB(200, 200, 200);
inline constexpr std::uint32_t KC_AREA_OUTLINE = KC_RGB(192, 192, 192);
inline constexpr std::uint32_t KC_STEP_FILL = KC_RGB(255, 255, 185);
inline constexpr std::uint32_t KC_SPECIAL_STEP = KC_RGB(160, 240, 160);
inline constexpr std::uint32_t KC_BEAM = KC_RGB(102, 153, 204);
inline constexpr std::uint32_t KC_MOUNT = KC_RGB(200, 100, 100);
inline constexpr std::uint32_t KC_HANDRAIL = KC_RGB(255, 127, 36);
inline constexpr std::uint32_t KC_LABEL = KC_RGB(255, 128, 128);
inline constexpr std::uint32_t KC_HEADROOM = KC_RGB(128, 255, 128);
inline constexpr std::uint32_t KC_ZONE_FILL[5] = {KC_RGB(221, 254, 216), KC_RGB(185, 255, 185),
                                                  KC_RGB(255, 190, 205), KC_RGB(252, 170, 170),
                                                  KC_RGB(160, 240, 160)};

// Texts of the plan.
inline constexpr const char16_t* KC_TEXT_WALKABILITY = u"Werte für Begehbarkeit\r\nausserhalb jeder Norm";
inline constexpr const char16_t* KC_TEXT_IN_WALL = u"Holm/Wange in Wand";
inline constexpr const char16_t* KC_TEXT_HEADROOM = u"Durchgangshöhe auf aktueller Stufe: %.1f";
inline constexpr const char16_t* KC_TEXT_MEASURED_LINE = u"letztes Maß der Funktion >>Messen<<";
inline constexpr const char16_t* KC_TEXT_STEP_OFF_SUPPORT = u"Stufe liegt\r\nnicht an";
inline constexpr const char16_t* KC_TEXT_BEAM_PROBLEM = u"Problem\r\nmit Holm";

// One measure of the last paint.
struct ICHintRecord {
    int code = 255;          // hit code, 255 when it cannot be picked
    double length = 0.0;     // the measured length
    std::uint32_t colour = 0;
    const char16_t* tooltip = nullptr;
    int has_region = 0;
};

// What the plan drawers of stairs with winding and with rectangular steps share: the draw mode,
// the measures with their regions and the record of them, the plan measure sets, the steps'
// outline with its headroom label, nosing lines, walls, walking lines, step numbers, the beams
// in the plan, step mounts, the railing in the plan and the measured line.
struct ICPlanMeasureSet {
    int nflights = 1;
    int dir = 1;
    bool grey = false;                           // the outer measures: grey and without codes
    const BCLine* shortening[2] = {nullptr, nullptr};  // the start and end shortening (9/0, 10/0)
    bool lengths_fixed = false;                  // the lengths follow from the steps: grey, no code
};

class ICGDIPlanDrawer : public ICGDIDrawer {
public:
    using ICGDIDrawer::ICGDIDrawer;

    static void DrawMeasuredLine(const BCLine& line, int mode, BCGDI& gdi, KCGraphics* g, std::uint32_t colour);
    static void DrawRailingInPlan(KCGraphics* g, BCGDI& gdi, int mode, const ACBanister& railing,
                                  const ACShapes* shapes);
    static void DrawStepMounts(KCGraphics* g, KIStep& steps, BCGDI& gdi);

    // One measure: a dimension of the line with the German tooltip; code 255 cannot be picked.
    void Hint(KCGraphics* g, const BCLine& line, int side, int code, double offset, double distance, double text,
              std::uint32_t colour, const char16_t* tooltip);
    void AngleHint(KCGraphics* g, const BCLine& first, const BCLine& second, int code, int direction,
                   std::uint32_t colour, const char16_t* tooltip);

    int m_mode = 33;
    std::vector<ICHintRecord> m_hints;

protected:
    // The plan measures (lengths, widths, turn angles, wall and construction distances).
    void PlanMeasures(KCGraphics* g, const KIFloorPlanBase& fp, const ICPlanMeasureSet& set);
    // The last going with the rest of the walking line beyond it (when given), and the inner and
    // outer limits of the walking area (texts of the given height).
    void LastGoingAndLimits(KCGraphics* g, const KIFloorPlanBase& fp, const BCLine* last_going, const BCLine* rest,
                            int dir);
    void LimitMeasures(KCGraphics* g, const KIFloorPlanBase& fp, int dir, double text);
    // The construction measures of the construction view and the beam extensions at landings.
    void ConstructionMeasures(KCGraphics* g, const KIFloorPlanBase& fp, const ACConstr& c, int nflights, int dir);
    // A step's outline, with its region (code) when regions are on; hovered red with the
    // headroom over it (storey height minus ceiling minus the tread height).
    void DrawStep(KCGraphics* g, const BCArcLine& outline, int code, std::uint32_t fill, double headroom);
    // The step under edit hatched on top; false when there is none to draw.
    bool DrawStepUnderEdit(KCGraphics* g, const KIStep& steps, int edit, int count);
    // The nosing lines (the steps' rear edges), the one before the first step lighter.
    void DrawNosingLines(KCGraphics* g, const KIFloorPlanBase& fp);
    void DrawWalls(KCGraphics* g, const KIFloorPlanBase& fp);
    // A walking line with start circle and end arrow (with point circles when asked).
    void DrawWalkingPath(KCGraphics* g, const BCArcLine& path, std::uint32_t colour, bool point_marks);
    void DrawStepNumbers(KCGraphics* g, const KIFloorPlanBase& fp, int count);
    // Beams and stringers in the plan (beam b: even inner, odd outer), with their numbers; with
    // the step geometry also the step supports of beam types (and their warnings).
    void DrawConstructionInPlan(KCGraphics* g, const ACConstr& c, int nflights, int selected, bool numbers,
                                const KIStep* steps);
    // Each step's supports as two lines across the beam in the beam's colour; a side that does
    // not rest gets its warning at the middle of its edge.
    void DrawStepSupports(KCGraphics* g, const ACConstr& c, int nflights, const KIStep& steps,
                          const std::function<std::uint32_t(int)>& beam_colour);
    // The stair's area between its two outer lines (the plan's background of the steps).
    void DrawStairArea(KCGraphics* g, const KIFloorPlanBase& fp);
    // The plan's last layers: railing (display flag 0x2), walls, labels, measured line, tooltip.
    void DrawPlanFinish(KCGraphics* g, const KIFloorPlanBase& fp, const ACBanister& railing, bool has_railing,
                        const ACShapes* shapes, int flags);
    // Railing (display flag 0x2), labels, measured line and the hovered tooltip.
    void DrawFinish(KCGraphics* g, const ACBanister& railing, bool has_railing, const ACShapes* shapes, int flags);
};

class ICGDIStair : public ICGDIPlanDrawer {
public:
    using ICGDIPlanDrawer::ICGDIPlanDrawer;

    void Prepare(KCGraphics* g, int view_state, const ACStair* stair);
    void DrawTypeAndMeasures(KCGraphics* g, const ACStair* stair, int flags);
    void DrawStepDivision(KCGraphics* g, const ACStair* stair, int with_wline_measures, int flags);
    void DrawWinding(KCGraphics* g, const ACStair* stair, int flags);
    void DrawConstruction(KCGraphics* g, const ACStair* stair, int flags);

    int m_meas[2] = {0, 0};  // measuring start indexes on the inner and outer limit

private:
    enum class Op { Plan, Division, Winding, Construction };
    void Draw(KCGraphics* g, const ACStair* stair, Op op, int with_wline_measures, int flags);
    void DrawSteps(KCGraphics* g, const ACStair& stair, const KIFloorPlan& fp, KIStep& steps, bool measured);
    void DrawWalkingLine(KCGraphics* g, const ACStair& stair, const KIFloorPlan& fp);
    void DrawStepStrip(KCGraphics* g, const ACStair& stair);
    ICPlanMeasureSet MeasureSet(const ACStair& stair, const KIFloorPlan& fp, bool grey) const;

    // The measure sets of this kind.
    void WalkingLineMeasures(KCGraphics* g, const KIFloorPlan& fp);
    void StepMeasuring(KCGraphics* g, const KIFloorPlan& fp, bool for_editing);
};
