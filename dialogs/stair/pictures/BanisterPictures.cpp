#include "dialogs/stair/pictures/BanisterPictures.h"

#include "dialogs/stair/pictures/ACSymbolSets.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

short Sh(int v)
{
    return static_cast<short>(v);
}

// Railing set: pens and brushes of the library.
constexpr int kPenThin = 1;
constexpr int kPenRail = 10;
constexpr int kPenPost = 11;
constexpr int kPenBoom = 12;
constexpr int kBrushRail = 10;
constexpr int kBrushPost = 11;
constexpr int kBrushBoom = 12;
constexpr int kBrushBar = 13;
constexpr int kBrushDistance = 15;
constexpr int kBrushPlate = 16;
constexpr int kBrushHatch1 = 17;
constexpr int kBrushHatch2 = 18;
constexpr int kBrushHole = 19;

PbdCommandList& Rect(PbdCommandList& l, int x1, int y1, int x2, int y2)
{
    return l.Rectangle(x1, y1, x2, y2);
}

PbdCommandList& Circle(PbdCommandList& l, int x, int y, int r)
{
    return l.Op(PbdOp::Circle, {x, y, r});
}

// An area filled without pen, as the library's filled shapes are.
PbdCommandList& FilledBox(PbdCommandList& l, int brush, int x1, int y1, int x2, int y2)
{
    const int xy[] = {x1, y1, x2, y1, x2, y2, x1, y2};
    return l.Pen(0).Brush(brush).PolygonPath(xy).Op(PbdOp::FillPath);
}

// A closed outline filled with `brush` and stroked with the pen in force.
PbdCommandList& Outlined(PbdCommandList& l, int brush, std::initializer_list<int> xy)
{
    return l.Brush(brush).PolygonPath(std::span<const int>(xy.begin(), xy.size())).Op(PbdOp::StrokeFillPath);
}

// A dimension of the distance between two points (horizontal or vertical): the extension lines
// from the points to the dimension line at `at`, the line reaching 3 beyond them, and a tick at
// each end, with the pen in force.
void Dimension(PbdCommandList& l, bool horizontal, int a, int b, int from, int at)
{
    const int over = at > from ? 2 : -2;
    if (horizontal) {
        l.Line(a, from, a, at + over).Line(b, from, b, at + over).Line(a - 3, at, b + 3, at);
        l.Line(a - 2, at + 2, a + 2, at - 2).Line(b - 2, at + 2, b + 2, at - 2);
    } else {
        l.Line(from, a, at + over, a).Line(from, b, at + over, b).Line(at, a - 3, at, b + 3);
        l.Line(at - 2, a + 2, at + 2, a - 2).Line(at - 2, b + 2, at + 2, b - 2);
    }
}

// The joint mark at the right post's foot: two upright strokes, one across, two slanting.
PbdCommandList JointMark(bool mirrored)
{
    PbdCommandList l;
    l.Pen(kPenThin);
    l.Line(39, 55, 39, 62).Line(44, 55, 44, 62).Line(38, mirrored ? 59 : 58, 45, mirrored ? 59 : 58);
    if (mirrored)
        l.Line(40, 56, 43, 57).Line(40, 61, 43, 62);
    else
        l.Line(40, 57, 43, 56).Line(40, 62, 43, 61);
    return l;
}

PbdCommandList Boom(int x1, int x2)
{
    PbdCommandList l;
    FilledBox(l, kBrushBoom, x1, 31, x2, 34);
    return l.Pen(kPenBoom).Line(x1, 31, x2, 31).Line(x1, 34, x2, 34);
}

PbdCommandList Bar(int brush, int x1, int y1, int x2, int y2)
{
    PbdCommandList l;
    l.Pen(kPenThin).Brush(brush);
    return Rect(l, x1, y1, x2, y2);
}

// The face a post is fixed to, seen from the side.
PbdCommandList& Face(PbdCommandList& l)
{
    return l.Line(7, 3, 7, 60);
}

// A base plate seen from above: the plate, a square post and the holes.
PbdCommandList Plate(std::initializer_list<int> plate, std::initializer_list<int> post, int hole_r,
                     std::initializer_list<int> holes)
{
    PbdCommandList l;
    const int* p = plate.begin();
    const int* q = post.begin();
    l.Brush(kBrushPlate);
    Rect(l, p[0], p[1], p[2], p[3]);
    l.Brush(kBrushPost);
    Rect(l, q[0], q[1], q[2], q[3]);
    l.Brush(kBrushHole);
    for (const int* h = holes.begin(); h + 1 < holes.end(); h += 2)
        Circle(l, h[0], h[1], hole_r);
    return l;
}

}  // namespace

PbdCommandList BanisterSymbolObject(int index)
{
    PbdCommandList l;
    switch (index) {
    case 0:
        // the handrail on two posts
        FilledBox(l, kBrushRail, 0, 6, 55, 10);
        FilledBox(l, kBrushPost, 12, 10, 15, 55);
        FilledBox(l, kBrushPost, 40, 10, 43, 55);
        l.Pen(kPenRail).Line(0, 6, 55, 6).Line(0, 10, 55, 10);
        l.Pen(kPenPost).Line(12, 10, 12, 55).Line(15, 10, 15, 55).Line(40, 10, 40, 55).Line(43, 10, 43, 55);
        l.Pen(kPenThin).Line(0, 6, 55, 6).Line(0, 10, 55, 10);
        return l;
    case 1: return Boom(14, 42);
    case 20: return Boom(5, 51);
    case 2: return Bar(kBrushBar, 14, 26, 42, 27);
    case 19: return Bar(kBrushBoom, 14, 26, 42, 27);
    case 21: return Bar(kBrushBar, 5, 26, 51, 27);
    case 22: return Bar(kBrushBoom, 5, 26, 51, 27);
    case 3: return Bar(kBrushBar, 17, 8, 18, 51);
    case 4: return Bar(kBrushBar, 17, 15, 18, 51);
    case 23: return JointMark(false);
    case 24: return JointMark(true);
    case 25:
        // the joint mark lying across a boom
        l.Pen(kPenThin).Line(9, 31, 16, 31).Line(9, 35, 16, 35).Line(12, 31, 12, 35);
        return l.Line(4, 35, 8, 31).Line(16, 35, 20, 31);
    // Objects 5 to 18 draw with the pen in force where they are placed.
    case 5:
        // a post held off the face by a bracket
        Face(l);
        Outlined(l, kBrushPost, {15, 25, 36, 25, 47, 37, 15, 37});
        return Outlined(l, kBrushPost, {36, 2, 48, 2, 48, 37, 36, 24});
    case 6:
        // a post held off the face by a plate and a distance piece
        Face(l).Brush(kBrushPlate);
        Rect(l, 7, 9, 14, 52).Brush(kBrushDistance);
        Rect(l, 14, 18, 33, 43).Brush(kBrushPost);
        return Rect(l, 34, 0, 46, 59);
    case 7:
        // a post fixed to the face through a plate
        Face(l).Brush(kBrushPlate);
        Rect(l, 7, 9, 14, 52).Brush(kBrushPost);
        return Rect(l, 15, 0, 27, 59);
    case 8:
        // a post between two hatched bands
        l.Brush(kBrushHatch1);
        Rect(l, 37, 3, 42, 58).Brush(kBrushHatch2);
        Rect(l, 19, 5, 24, 59).Brush(kBrushPost);
        Rect(l, 24, 3, 36, 58);
        return l.Pen(kPenThin).Line(24, 3, 24, 58).Line(36, 3, 36, 58);
    case 9: return Plate({8, 14, 54, 49}, {25, 26, 37, 37}, 3, {19, 23, 19, 40, 43, 23, 43, 40});
    case 10: return Plate({20, 6, 39, 57}, {24, 26, 35, 37}, 4, {30, 14, 30, 49});
    case 11: return Plate({8, 22, 54, 40}, {25, 25, 37, 37}, 4, {19, 31, 43, 31});
    case 12:
        l.Brush(kBrushPlate);
        Rect(l, 8, 14, 54, 49).Brush(kBrushPost);
        return Circle(l, 31, 31, 10);
    case 13:
        // a round post with twelve radial strokes around it
        l.Brush(kBrushPost);
        Circle(l, 31, 31, 10);
        for (int k = 0; k < 12; ++k) {
            const double a = k * std::numbers::pi / 6.0;
            const auto at = [&](double r, bool y) {
                return static_cast<int>(std::lround(31.0 + r * (y ? std::sin(a) : std::cos(a))));
            };
            l.Line(at(13.0, false), at(13.0, true), at(18.0, false), at(18.0, true));
        }
        return l;
    case 14:
        l.Brush(kBrushPlate);
        Rect(l, 8, 22, 54, 40).Brush(kBrushHole);
        Circle(l, 15, 31, 4);
        Circle(l, 47, 31, 4);
        l.Brush(kBrushPost);
        return Circle(l, 31, 31, 8);
    // 9, 10, 11 and 14 with their hole distances dimensioned
    case 15:
        l.Object(9, 0, 0);
        Dimension(l, true, 19, 43, 44, 55);
        Dimension(l, false, 23, 40, 48, 59);
        return l;
    case 16:
        l.Object(10, 0, 0);
        Dimension(l, false, 14, 49, 35, 46);
        return l;
    case 17:
        l.Object(11, 0, 0);
        Dimension(l, true, 19, 43, 35, 47);
        return l;
    case 18:
        l.Object(14, 0, 0);
        Dimension(l, true, 15, 47, 35, 47);
        return l;
    default: return l;
    }
}

void DrawBanisterSymbol(CPlotbadge* ctrl)
{
    if (!ctrl)
        return;
    ctrl->PBDReset();
    LoadSymbolSet(*ctrl, ACSymbolSet::Railing);
    for (int i = 0; i < BAN_SYMBOL_OBJECTS; ++i) {
        const PbdCommandList o = BanisterSymbolObject(i);
        ctrl->PBDObject(Sh(i), o.data(), Sh(o.size()));
    }
}

PbdCommandList BanisterTypeList(int picture_form, int x, int boom_kind, int fill, int along_bars, int num, int den,
                                int y, int button_form)
{
    PbdCommandList l;
    l.Scale(num, den);
    const auto at = [&](int object, int dx, int dy) { l.Object(object, x + dx, y + dy); };
    if (button_form) {
        const int pb = along_bars ? 11 : 12;
        l.Pen(pb).Brush(pb);
        if (boom_kind == 1)
            at(1, 0, 0);
        if (boom_kind == 2) {
            at(1, 0, -11);
            at(1, 0, 13);
        }
        at(0, 0, 0);
        l.Op(PbdOp::End);
        return l;
    }

    const bool continuous = (fill & BAN_FILL_CONTINUOUS) != 0;
    const int kind = fill & ~BAN_FILL_CONTINUOUS;
    const bool area = (kind & 0x100) != 0;
    const bool vertical = !area && (kind & BAN_FILL_VERTICAL) != 0;
    const bool along = !area && !vertical && (kind & BAN_FILL_ALONG) != 0;
    const int boom = continuous ? 20 : 1;
    const auto area_fill = [&](int top, int bottom) {
        l.Pen(9).Brush(0).Rectangle(x + 19, y + top, x + 36, y + bottom);
    };
    // the booms' offsets, for the joint marks
    std::vector<int> booms;
    bool parts = true;
    if (boom_kind == 0 && !vertical && !along) {
        at(0, 0, 0);
        if (area)
            area_fill(13, 52);
    } else if (boom_kind == 1 && !along && !vertical) {
        l.Pen(1).Brush(12);
        at(0, 0, 0);
        at(boom, 0, 15);
        booms = {15};
        if (area)
            area_fill(13, 43);
    } else if (boom_kind == 1 && vertical) {
        l.Pen(12).Brush(12);
        at(0, 0, 0);
        at(boom, 0, 18);
        booms = {18};
        for (int dx : {2, 10, 18})
            at(3, dx, 0);
    } else if (boom_kind == 2 && !along && !vertical) {
        at(0, 0, 0);
        l.Pen(1).Brush(12);
        at(boom, 0, -10);
        at(boom, 0, 15);
        booms = {-10, 15};
        if (area)
            area_fill(27, 43);
    } else if (boom_kind == 2 && vertical) {
        l.Pen(12).Brush(12);
        at(0, 0, 0);
        at(boom, 0, -17);
        at(boom, 0, 18);
        booms = {-17, 18};
        for (int dx : {2, 10, 18})
            at(4, dx, 0);
    } else if (boom_kind == 2 && along) {
        at(0, 0, 0);
        at(continuous ? 22 : 19, 0, -9);
        at(continuous ? 22 : 19, 0, 23);
        for (int dy : {-3, 4, 10, 17})
            at(continuous ? 21 : 2, 0, dy);
    } else {
        parts = false;  // combinations the dialogs never offer
    }

    if (picture_form == 1 && parts) {
        l.Pen(1);
        if (!continuous && boom_kind >= 1) {
            at(23, 0, 0);
            if (boom_kind == 2 && !along)
                at(24, 0, vertical ? -37 : -30);
            if (vertical) {
                if (boom_kind == 1) {
                    at(25, -7, -24);
                    at(25, -3, 17);
                } else {
                    at(25, -3, -17);
                    at(25, -3, 17);
                }
            }
        }
        if (area || vertical)
            at(23, -25, 0);
        if (area && !continuous)
            for (int dy : booms)
                at(25, 0, dy);
    }
    l.Op(PbdOp::End);
    return l;
}

void DrawBanisterTypeSymbol(int picture_form, int x, CPlotbadge* ctrl, int boom_kind, int fill, int along_bars,
                            int num, int den, int y, int button_form)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    ctrl->PBDReset();
    const PbdCommandList l = BanisterTypeList(picture_form, x, boom_kind, fill, along_bars, num, den, y, button_form);
    ctrl->PBDAdd(l.data(), Sh(l.size()));
    ctrl->PBDRefresh();
}

void DrawBanisterMountSymbol(CPlotbadge* ctrl, int type, int num, int den, double length, int x, int y)
{
    if (!ctrl)
        return;
    DrawBanisterSymbol(ctrl);
    ctrl->PBDReset();
    ctrl->PBDText(1, KCFormatString(g_fmt_length_unit, length * g_display_factor), 4, 2);
    PbdCommandList l;
    l.Scale(num, den);
    const int objects[][2] = {{5, 9}, {6, 10}, {7, 11}, {11, 15}, {12, 16}, {13, 17}};
    for (const auto& o : objects)
        if (o[0] == type)
            l.Object(o[1], x, y);
    if (type == 11 || type == 13)
        l.Text(1, x - 20, y + 28);
    if (type == 12)
        l.Text(1, x + 20, y - 6);
    l.Op(PbdOp::End);
    ctrl->PBDAdd(l.data(), Sh(l.size()));
    ctrl->PBDRefresh();
}

PbdCommandList GetBanisterLayoutShape(int flags)
{
    constexpr int cx = 120, cy = 80;
    // a full circle as an arc (equal radials)
    const auto ring = [&](PbdCommandList& l, int r) {
        l.Op(PbdOp::Arc, {cx - r, cy - r, cx + r - 1, cy + r - 1, cx + r, cy, cx + r, cy});
    };
    PbdCommandList l;
    // the stair, the newel, the start of the flight
    l.Pen(10).Brush(10);
    Circle(l, cx, cy, 80);
    Circle(l, cx, cy, 26);
    l.Line(40, 80, 94, 80);
    if (flags) {
        l.Pen(18).Brush(17);
        if (flags & 2) {
            // the outer railing: the band between radii 78 and 83, and its inner edge
            l.Op(PbdOp::BeginPath);
            ring(l, 83);
            ring(l, 78);
            l.Op(PbdOp::EndPath).Op(PbdOp::FillPath);
            l.Op(PbdOp::BeginPath);
            ring(l, 78);
            l.Op(PbdOp::EndPath).Op(PbdOp::StrokePath);
        }
        if (flags & 1) {
            // the railing at the newel
            Circle(l, cx, cy, 28);
            l.Pen(10).Brush(10);
            Circle(l, cx, cy, 23);
        }
    }
    // the walking line with its direction and its start
    l.Pen(13).Brush(12);
    Circle(l, cx, cy, 53);
    l.Op(PbdOp::Arrow, {67, 82, 67, 80, 7});
    l.Op(PbdOp::CircleR, {67, 76, 6});
    return l;
}
