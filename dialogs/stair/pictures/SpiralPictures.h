#pragma once
// The pictures of the spiral stair's step measures and exit landing dialogs, drawn with command
// lists of their own after the standard tables of the profile set.
//
// Step measures: the plan of the standard step (its edges, the centre post, the flight width)
// and a section through two steps (their overlap, the undercut sum). Exit landing: the last
// steps and the landing of each landing shape.

#include "dialogs/stair/pictures/CPlotbadge.h"
#include "dialogs/stair/pictures/PbdCommandList.h"

#include <cstdint>
#include <string>

// The tables of both step pictures and of the landing pictures: the profile set with the given
// background (colour 32), colour 16 the dialogs' background, pens 23 (red) and 24 (blue),
// brushes 18 (blue), 19 (background) and 20 (hatched green); with `section` also the dashed
// pen 25. `pen9_blue` draws pen 9 in colour 9.
void LoadSpiralPictureTables(CPlotbadge& ctrl, std::uint32_t background, bool section, bool pen9_blue);

// ---- Step measures

// Offsets the edges (and the fields beside them) are placed with in the plan.
inline constexpr int SPIRAL_STEP_COLUMN_OFFSET = -100;
inline constexpr int SPIRAL_STEP_ROW_OFFSET = 0;

// The plan's stored objects: 0 the centre post (a tube for post variant 3), 1 the front edge,
// 2 the back edge (by edge mode: 0 parallel, 1 tangential, 2 freely chosen), 3 and 4 the fixed
// dimension marks, 5 the step's face between the edges.
PbdCommandList SpiralStepPlanObject(int index, int front_mode, int back_mode, int post_variant);

// Draws the plan: tables, objects, text 0 (the flight width in the current unit), the display
// list, refresh.
void DrawSpiralStepPlan(CPlotbadge* ctrl, std::uint32_t background, int front_mode, int back_mode, int post_variant,
                        double walk_width);
// The section's object 0: two steps, their overlap and text 0 (the undercut sum) at its upper
// left.
PbdCommandList SpiralStepSectionObject();
// Draws the section: tables, text 0 ("%.2f" of the undercut sum), object 0, the display list
// (scale 20/13, object 0 at (40, 60)), refresh.
void DrawSpiralStepSection(CPlotbadge* ctrl, std::uint32_t background, double undercut_sum);

// ---- Exit landing

// Landing shapes of the pictures.
enum SpiralLandingShape : int {
    SPIRAL_SHAPE_NONE = 0,
    SPIRAL_SHAPE_SYMMETRIC = 1,
    SPIRAL_SHAPE_RECTANGULAR = 2,
    SPIRAL_SHAPE_LIKE_STEP = 3,
};
inline constexpr char16_t SPIRAL_NO_LANDING_TEXT[] = u"ohne Podest";

// The command list of a landing shape at the offset (x, y), scaled num / den.
PbdCommandList SpiralLandingList(int x, int y, int shape, int num, int den);
// The landing picture: tables, reset, the list, and with `region` the hot region shape + 1 over
// (x, y) and (x + 120, y + 120); refresh.
void DrawSpiralLandingPicture(int x, int y, CPlotbadge* ctrl, int shape, int num, int den, int region,
                              std::uint32_t background);

// ---- Dimensions dialog

// The plan's centre and the places of its fields (picture pixels; a field's top left, 64 × 18).
inline constexpr int SPIRAL_PLAN_CX = 193, SPIRAL_PLAN_CY = 240;
struct SpiralDimFieldPlaces {
    int spindle_x, spindle_y;
    int ceiling_x, ceiling_y;
    int wall_x, wall_y;          // wall mode only
    int inner_wall_x, inner_wall_y;  // wall mode with construction picture 3 only
};
SpiralDimFieldPlaces SpiralDimPlaces(int wall_mode, int constr_picture);

// The plan of the dimensions dialog: the stair about the centre with its spindle (picture 1 a
// solid spindle, 2 a tube, 3 an open middle), in wall mode the walls around it (and the inner
// wall of picture 3), and the dimension lines leading to the fields' places.
void DrawSpiralDimPlan(CPlotbadge* ctrl, std::uint32_t background, int wall_mode, int constr_picture);

// The small step picture of the dimensions dialog: the step plan of the step measures dialog
// scaled down, with six texts: 0 the step length, 1 the front-edge and 2 the back-edge
// dimension (empty unless that edge is freely chosen), 3 the front and 4 the back undercut at
// the outer end, 5 the step angle.
struct SpiralDimStepTexts {
    double step_length, front_dim, back_dim, front_outer, back_outer, step_angle;
};
void DrawSpiralDimStep(CPlotbadge* ctrl, std::uint32_t background, int front_mode, int back_mode, int post_variant,
                       const SpiralDimStepTexts& texts);
