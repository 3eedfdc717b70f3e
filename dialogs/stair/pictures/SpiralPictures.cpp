#include "dialogs/stair/pictures/SpiralPictures.h"

#include "dialogs/stair/pictures/ACSymbolSets.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

#include <cmath>
#include <numbers>

namespace {

short Sh(int v)
{
    return static_cast<short>(v);
}

constexpr int kPenNone = 0;
constexpr int kPenOutline = 10;
constexpr int kPenDimension = 23;  // red
constexpr int kPenAngle = 24;      // blue
constexpr int kPenHidden = 25;     // dashed
constexpr int kBrushLanding = 12;
constexpr int kBrushPart = 13;
constexpr int kBrushStep = 17;
constexpr int kBrushTube = 19;

void Store(CPlotbadge& ctrl, int index, const PbdCommandList& l)
{
    ctrl.PBDObject(Sh(index), l.data(), Sh(l.size()));
}

void Add(CPlotbadge& ctrl, const PbdCommandList& l)
{
    ctrl.PBDAdd(l.data(), Sh(l.size()));
}

// A circle's point at angle `deg` (y downwards: positive angles turn clockwise on the screen).
int At(double c, double r, double deg, bool y)
{
    const double a = deg * std::numbers::pi / 180.0;
    return static_cast<int>(std::lround(c + r * (y ? std::sin(a) : std::cos(a))));
}

// An arc of the circle about (cx, cy) from angle `from` back to angle `to` (to < from), as the
// control draws arcs: counter-clockwise on the screen, from radial to radial.
PbdCommandList& ArcBack(PbdCommandList& l, int cx, int cy, int r, double from, double to)
{
    return l.Op(PbdOp::Arc, {cx - r, cy - r, cx + r - 1, cy + r - 1, At(cx, r, from, false), At(cy, r, from, true),
                             At(cx, r, to, false), At(cy, r, to, true)});
}

// A stroke with a short tick across each end.
PbdCommandList& Ticked(PbdCommandList& l, int x1, int y1, int x2, int y2)
{
    l.Line(x1, y1, x2, y2);
    return l.Line(x1 - 2, y1 + 2, x1 + 2, y1 - 2).Line(x2 - 2, y2 + 2, x2 + 2, y2 - 2);
}

// ---- Step plan (object coordinates; the display list moves the edges by the column offset)

constexpr int kPostX = 160, kPostY = 220;  // the centre post in the edges' coordinates
constexpr int kOuterR = 310;              // the step's outer end about the post
constexpr int kBackOuterY = 140, kFrontOuterY = 300, kOuterX = 460;

int BackInnerY(int mode)
{
    return mode == 1 ? 185 : mode == 2 ? 195 : 205;
}

int FrontInnerY(int mode)
{
    return mode == 1 ? 255 : mode == 2 ? 245 : 235;
}

// An edge from its inner end to its outer end; a freely chosen edge carries three strokes
// across it near the inner end.
PbdCommandList Edge(int inner_y, int outer_y, bool free)
{
    PbdCommandList l;
    l.Pen(kPenOutline);
    if (!free)
        return l.Line(kPostX, inner_y, kOuterX, outer_y);
    l.Op(PbdOp::MoveTo, {kPostX, inner_y}).Op(PbdOp::LineTo, {kOuterX, outer_y});
    for (const int x : {200, 230, 260}) {
        const double along = double(x - kPostX) / (kOuterX - kPostX);
        const int y = static_cast<int>(std::lround(inner_y + (outer_y - inner_y) * along));
        l.Op(PbdOp::MoveTo, {x - 4, y - 8}).Op(PbdOp::LineTo, {x + 4, y + 8});
    }
    return l;
}

// The angle (degrees, y downwards) of an edge's outer end seen from the post.
double OuterAngle(int outer_y)
{
    return std::atan2(double(outer_y - kPostY), double(kOuterX - kPostX)) * 180.0 / std::numbers::pi;
}

}  // namespace

void LoadSpiralPictureTables(CPlotbadge& ctrl, std::uint32_t background, bool section, bool pen9_blue)
{
    LoadSymbolSet(ctrl, ACSymbolSet::Profile);
    ctrl.PBDColor(32, static_cast<std::int32_t>(background));
    if (pen9_blue)
        ctrl.PBDPen(9, 2, 1, 9);
    ctrl.PBDPen(23, 1, 1, 20);
    ctrl.PBDPen(24, 1, 1, 9);
    if (section)
        ctrl.PBDPen(25, 1, 2, 10);
    ctrl.PBDBrush(18, 1, 9);
    ctrl.PBDBrush(19, 1, 16);
    ctrl.PBDBrush(20, 2, 14);
    ctrl.PBDColor(16, static_cast<std::int32_t>(AC_DIALOG_BACKGROUND));
}

PbdCommandList SpiralStepPlanObject(int index, int front_mode, int back_mode, int post_variant)
{
    PbdCommandList l;
    switch (index) {
    case 0:
        l.Pen(kPenOutline).Brush(kBrushPart).Op(PbdOp::Circle, {0, 0, 35});
        if (post_variant == 3)
            l.Brush(kBrushTube).Op(PbdOp::Circle, {0, 0, 27});
        return l;
    case 1: return Edge(FrontInnerY(front_mode), kFrontOuterY, front_mode == 2);
    case 2: return Edge(BackInnerY(back_mode), kBackOuterY, back_mode == 2);
    case 3:
        // the flight width along the middle of the step, from the post to the outer end
        l.Pen(kPenDimension);
        return Ticked(l, kPostX + 35, kPostY, kPostX + kOuterR, kPostY);
    case 4: {
        // the step angle between the edges' outer ends
        const int r = 270;
        l.Pen(kPenAngle).Op(PbdOp::BeginPath);
        ArcBack(l, kPostX, kPostY, r, OuterAngle(kFrontOuterY), OuterAngle(kBackOuterY));
        l.Op(PbdOp::EndPath).Op(PbdOp::StrokePath);
        for (const int y : {kBackOuterY, kFrontOuterY}) {
            const double a = OuterAngle(y);
            l.Line(At(kPostX, r - 5, a, false), At(kPostY, r - 5, a, true), At(kPostX, r + 5, a, false),
                   At(kPostY, r + 5, a, true));
        }
        return l;
    }
    case 5: {
        // the step's face between the edges, out to its arc (filled with the brush in force)
        const int front = FrontInnerY(front_mode), back = BackInnerY(back_mode);
        l.Pen(kPenNone).Op(PbdOp::BeginPath).Op(PbdOp::MoveTo, {kPostX, front});
        l.Op(PbdOp::LineTo, {kOuterX, kFrontOuterY});
        ArcBack(l, kPostX, kPostY, kOuterR, OuterAngle(kFrontOuterY), OuterAngle(kBackOuterY));
        l.Op(PbdOp::LineTo, {kPostX, back}).Op(PbdOp::CloseFigure).Op(PbdOp::EndPath).Op(PbdOp::FillPath);
        l.Pen(kPenOutline).Op(PbdOp::BeginPath);
        ArcBack(l, kPostX, kPostY, kOuterR, OuterAngle(kFrontOuterY), OuterAngle(kBackOuterY));
        return l.Op(PbdOp::EndPath).Op(PbdOp::StrokePath);
    }
    default: return l;
    }
}

void DrawSpiralStepPlan(CPlotbadge* ctrl, std::uint32_t background, int front_mode, int back_mode, int post_variant,
                        double walk_width)
{
    if (!ctrl)
        return;
    LoadSpiralPictureTables(*ctrl, background, false, true);
    for (int i = 0; i <= 5; ++i)
        Store(*ctrl, i, SpiralStepPlanObject(i, front_mode, back_mode, post_variant));
    ctrl->PBDText(0, KCFormatString(g_fmt_length_unit, walk_width * g_display_factor), 2, 0);
    ctrl->PBDReset();
    PbdCommandList l;
    l.Brush(kBrushStep);
    for (const int object : {5, 1, 2, 3, 4})
        l.Object(object, SPIRAL_STEP_COLUMN_OFFSET, SPIRAL_STEP_ROW_OFFSET);
    l.Object(0, kPostX + SPIRAL_STEP_COLUMN_OFFSET, kPostY + SPIRAL_STEP_ROW_OFFSET);
    l.Text(0, 170, 202).Op(PbdOp::End);
    Add(*ctrl, l);
    ctrl->PBDRefresh();
}

PbdCommandList SpiralStepSectionObject()
{
    // Two treads seen from the side, the upper one reaching over the lower one: their overlap
    // is the undercut.
    PbdCommandList l;
    const int lower[] = {5, 22, 36, 22, 36, 27, 5, 27};
    const int upper[] = {25, -4, 56, -4, 56, 1, 25, 1};
    l.FilledPolygon(lower, kBrushPart, kPenOutline);
    l.FilledPolygon(upper, kBrushPart, kPenOutline);
    l.Pen(kPenHidden).Line(25, 1, 25, 22).Line(36, 1, 36, 22);
    l.Pen(kPenDimension).Line(25, -4, 25, -13).Line(36, 1, 36, -13);
    Ticked(l, 25, -10, 36, -10);
    // the step thickness at the lower tread's front
    Ticked(l, 2, 22, 2, 27);
    return l.Text(0, -25, -30);
}

void DrawSpiralStepSection(CPlotbadge* ctrl, std::uint32_t background, double undercut_sum)
{
    if (!ctrl)
        return;
    LoadSpiralPictureTables(*ctrl, background, true, true);
    ctrl->PBDText(0, KCFormatString(u"%.2f", undercut_sum), 2, 0);
    Store(*ctrl, 0, SpiralStepSectionObject());
    ctrl->PBDReset();
    PbdCommandList l;
    l.Scale(20, 13).Object(0, 40, 60).Op(PbdOp::End);
    Add(*ctrl, l);
    ctrl->PBDRefresh();
}

PbdCommandList SpiralLandingList(int x, int y, int shape, int num, int den)
{
    PbdCommandList l;
    l.Scale(num, den);
    if (shape < SPIRAL_SHAPE_SYMMETRIC || shape > SPIRAL_SHAPE_LIKE_STEP) {
        l.Text(0, x, y + 25);
        return l.Op(PbdOp::End);
    }
    // The newel at C, the last two steps turning towards the exit, then the landing.
    const int cx = x + 10, cy = y + 22, r = 30;
    const auto wedge = [&](double from, double to) {
        l.Op(PbdOp::BeginPath).Op(PbdOp::MoveTo, {cx, cy});
        l.Op(PbdOp::LineTo, {At(cx, r, to, false), At(cy, r, to, true)});
        ArcBack(l, cx, cy, r, to, from);
        l.Op(PbdOp::CloseFigure).Op(PbdOp::EndPath).Op(PbdOp::StrokeFillPath);
    };
    const auto box = [&](int x2, int y2) {
        const int xy[] = {cx, cy, x2, cy, x2, y2, cx, y2};
        l.PolygonPath(xy).Op(PbdOp::StrokeFillPath);
    };
    l.Pen(kPenOutline).Brush(kBrushPart);
    wedge(-40.0, -20.0);
    wedge(-20.0, 0.0);
    l.Brush(kBrushLanding);
    if (shape == SPIRAL_SHAPE_SYMMETRIC)
        box(cx + r, cy + r);
    else if (shape == SPIRAL_SHAPE_RECTANGULAR)
        box(cx + 40, cy + r);
    else
        wedge(0.0, 90.0);
    // the landing's angle, and its length where it has one
    l.Pen(kPenAngle).Op(PbdOp::BeginPath);
    ArcBack(l, cx, cy, 14, 90.0, 0.0);
    l.Op(PbdOp::EndPath).Op(PbdOp::StrokePath);
    l.Pen(kPenDimension);
    if (shape == SPIRAL_SHAPE_SYMMETRIC)
        Ticked(l, cx, cy - 3, cx + r, cy - 3);
    else if (shape == SPIRAL_SHAPE_RECTANGULAR)
        Ticked(l, cx + 42, cy, cx + 42, cy + r);
    l.Pen(kPenOutline).Brush(kBrushPart).Op(PbdOp::Circle, {cx, cy, 4});
    return l.Op(PbdOp::End);
}

void DrawSpiralLandingPicture(int x, int y, CPlotbadge* ctrl, int shape, int num, int den, int region,
                              std::uint32_t background)
{
    if (!ctrl)
        return;
    LoadSpiralPictureTables(*ctrl, background, false, false);
    if (shape < SPIRAL_SHAPE_SYMMETRIC || shape > SPIRAL_SHAPE_LIKE_STEP)
        ctrl->PBDText(0, SPIRAL_NO_LANDING_TEXT, 2, 0);
    ctrl->PBDReset();
    Add(*ctrl, SpiralLandingList(x, y, shape, num, den));
    if (region) {
        const std::int16_t points[] = {Sh(x), Sh(y), Sh(x + 120), Sh(y + 120)};
        ctrl->PBDMRegion(Sh(shape + 1), points, 2);
    }
    ctrl->PBDRefresh();
}

// ---- Dimensions dialog

namespace {

constexpr int kPlanStairR = 100;   // the stair's outer edge
constexpr int kPlanSpindleR = 20;
constexpr int kPlanWallR = 118;    // the wall's face in wall mode
constexpr int kPlanWallThick = 14;
constexpr int kPlanInnerWall = 8;  // the inner wall of a stair without spindle
constexpr int kPenStair = 24;
constexpr int kPenDim = 23;
constexpr int kPenOpening = 13;
constexpr int kPenWalk = 25;
constexpr int kBrushHollow = 0;
constexpr int kBrushWall = 15;
constexpr int kBrushSpindle = 13;
constexpr int kBrushBackground = 19;

// A dimension between two points with extension lines from the measured points up to it.
void Dimension(PbdCommandList& l, int x1, int x2, int from_y, int y)
{
    l.Pen(kPenDim).Line(x1, from_y, x1, y - 4).Line(x2, from_y, x2, y - 4);
    l.Op(PbdOp::Arrow, {(x1 + x2) / 2, y, x1, y, 6}).Op(PbdOp::Arrow, {(x1 + x2) / 2, y, x2, y, 6});
}

}  // namespace

SpiralDimFieldPlaces SpiralDimPlaces(int wall_mode, int constr_picture)
{
    const int cx = SPIRAL_PLAN_CX, cy = SPIRAL_PLAN_CY;
    if (!wall_mode)
        return {cx - 30, cy - 135, cx - 30, cy - 170, -1, -1, -1, -1};
    const int wall_y = constr_picture == 1 ? cy + 99 : cy + 102;
    return {cx - 30, cy - 155, cx - 30, cy - 180, cx - 180, wall_y, constr_picture == 3 ? cx + 140 : -1,
            constr_picture == 3 ? cy + 2 : -1};
}

void DrawSpiralDimPlan(CPlotbadge* ctrl, std::uint32_t background, int wall_mode, int constr_picture)
{
    if (!ctrl)
        return;
    LoadSpiralPictureTables(*ctrl, background, false, true);
    ctrl->PBDPen(25, 1, 1, 2);
    ctrl->PBDReset();
    const int cx = SPIRAL_PLAN_CX, cy = SPIRAL_PLAN_CY;
    const SpiralDimFieldPlaces at = SpiralDimPlaces(wall_mode, constr_picture);
    PbdCommandList l;
    if (wall_mode) {
        // the wall around the stair: a hatched ring
        l.Pen(kPenOutline).Brush(kBrushWall).Op(PbdOp::Circle, {cx, cy, kPlanWallR + kPlanWallThick});
        l.Brush(kBrushBackground).Op(PbdOp::Circle, {cx, cy, kPlanWallR});
    } else {
        // the ceiling opening the stair stands in
        l.Pen(kPenOpening).Brush(kBrushHollow).Op(PbdOp::Circle, {cx, cy, kPlanStairR + 6});
    }
    l.Pen(kPenStair).Brush(kBrushStep).Op(PbdOp::Circle, {cx, cy, kPlanStairR});
    // the treads: radial edges over three quarters of a turn, the walking line with its arrow
    l.Pen(kPenOutline);
    for (int k = 0; k <= 12; ++k) {
        const double a = -90.0 + 22.5 * k;
        l.Line(At(cx, kPlanSpindleR, a, false), At(cy, kPlanSpindleR, a, true), At(cx, kPlanStairR, a, false),
               At(cy, kPlanStairR, a, true));
    }
    const int walk_r = 62;
    l.Pen(kPenWalk).Op(PbdOp::BeginPath);
    ArcBack(l, cx, cy, walk_r, 180.0, -90.0);
    l.Op(PbdOp::EndPath).Op(PbdOp::StrokePath);
    l.Op(PbdOp::Arrow, {At(cx, walk_r, 170.0, false), At(cy, walk_r, 170.0, true), At(cx, walk_r, 180.0, false),
                        At(cy, walk_r, 180.0, true), 6});
    // the middle: a solid spindle, a tube, or the open middle of a stair without spindle
    if (constr_picture == 3) {
        l.Pen(kPenStair).Brush(wall_mode ? kBrushWall : kBrushBackground).Op(PbdOp::Circle, {cx, cy, kPlanSpindleR});
        if (wall_mode)
            l.Brush(kBrushBackground).Op(PbdOp::Circle, {cx, cy, kPlanSpindleR - kPlanInnerWall});
    } else {
        l.Pen(kPenStair).Brush(kBrushSpindle).Op(PbdOp::Circle, {cx, cy, kPlanSpindleR});
        if (constr_picture == 2)
            l.Brush(kBrushBackground).Op(PbdOp::Circle, {cx, cy, kPlanSpindleR - 6});
    }
    // the diameters: the ceiling (in wall mode the wall's face) and the spindle, each under
    // its field
    const int outer = wall_mode ? kPlanWallR : kPlanStairR;
    Dimension(l, cx - outer, cx + outer, cy, at.ceiling_y + 9);  // through the field
    Dimension(l, cx - kPlanSpindleR, cx + kPlanSpindleR, cy, at.spindle_y + 22);
    if (wall_mode) {
        // the wall distance at the lower left, led to its field
        const double a = 135.0;
        const int x1 = At(cx, kPlanStairR, a, false), y1 = At(cy, kPlanStairR, a, true);
        const int x2 = At(cx, kPlanWallR, a, false), y2 = At(cy, kPlanWallR, a, true);
        l.Pen(kPenDim).Op(PbdOp::Arrow, {x2, y2, x1, y1, 5}).Op(PbdOp::Arrow, {x1, y1, x2, y2, 5});
        l.Line(x2, y2, at.wall_x + 40, at.wall_y);
        if (at.inner_wall_x >= 0) {
            // the inner wall's thickness, led to its field at the right
            const int xi = cx + kPlanSpindleR - kPlanInnerWall / 2;
            l.Line(xi, cy, at.inner_wall_x - 2, at.inner_wall_y + 9);
        }
    }
    l.Op(PbdOp::End);
    Add(*ctrl, l);
    ctrl->PBDRefresh();
}

void DrawSpiralDimStep(CPlotbadge* ctrl, std::uint32_t background, int front_mode, int back_mode, int post_variant,
                       const SpiralDimStepTexts& texts)
{
    if (!ctrl)
        return;
    LoadSpiralPictureTables(*ctrl, background, false, true);
    for (int i = 0; i <= 5; ++i)
        Store(*ctrl, i, SpiralStepPlanObject(i, front_mode, back_mode, post_variant));
    const auto length = [](double mm) { return KCFormatString(g_fmt_length_unit, mm * g_display_factor); };
    ctrl->PBDText(0, length(texts.step_length), 0, 0);
    ctrl->PBDText(1, front_mode == 2 ? length(texts.front_dim) : std::u16string(), 0, 0);
    ctrl->PBDText(2, back_mode == 2 ? length(texts.back_dim) : std::u16string(), 0, 0);
    ctrl->PBDText(3, length(texts.front_outer), 0, 0);
    ctrl->PBDText(4, length(texts.back_outer), 0, 0);
    ctrl->PBDText(5, KCFormatString(u"%.2f°", texts.step_angle), 0, 0);
    ctrl->PBDReset();
    PbdCommandList l;
    // the step plan at a little under half its size, the post at the left
    constexpr int dx = -120, dy = -95;
    l.Scale(1, 2).Brush(kBrushStep);
    for (const int object : {5, 1, 2, 3, 4})
        l.Object(object, dx, dy);
    l.Object(0, kPostX + dx, kPostY + dy);
    l.Text(0, 120, 132).Text(1, 20, 160).Text(2, 20, 70).Text(3, 250, 210).Text(4, 250, 20).Text(5, 372, 116);
    l.Op(PbdOp::End);
    Add(*ctrl, l);
    ctrl->PBDRefresh();
}
