#include "dialogs/stair/pictures/ProfilePictures.h"

#include "dialogs/stair/pictures/ACSymbol.h"
#include "foundation/core/KCText.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr int kPenOutline = 10;
constexpr int kPenGrating = 9;
constexpr int kBrushPart = 13;
constexpr int kPickerColor = 22;

std::u16string_view Text32(const char16_t (&field)[32])
{
    return {field, KCTextLength(field, 32)};
}

// A closed figure of a path (move, lines, close).
void Figure(PbdCommandList& l, std::initializer_list<int> xy)
{
    const auto* p = xy.begin();
    l.Op(PbdOp::MoveTo, {p[0], p[1]});
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2)
        l.Op(PbdOp::LineTo, {p[i], p[i + 1]});
    l.Op(PbdOp::CloseFigure);
}

// A filled outline: the path of its figures filled with the brush in force, then the same
// path stroked with the pen in force.
template <class Figures>
void FilledOutline(PbdCommandList& l, Figures figures)
{
    for (const PbdOp stroke : {PbdOp::FillPath, PbdOp::StrokePath}) {
        l.Op(PbdOp::BeginPath);
        figures(l);
        l.Op(PbdOp::EndPath).Op(stroke);
    }
}

// A dimension symbol of the profile browser's sketch: the line at y = 3 (or x = 3) with end
// strokes and ticks, and its text slot beside it.
void DimensionSymbol(PbdCommandList& l, bool vertical, int length, int slot, int tx, int ty)
{
    if (!vertical) {
        l.Line(0, 3, length, 3).Line(0, 0, 0, 6).Line(length, 0, length, 6);
        l.Line(-1, 4, 1, 2).Line(length - 1, 4, length + 1, 2);
    } else {
        l.Line(3, 0, 3, length).Line(0, 0, 6, 0).Line(0, length, 6, length);
        l.Line(4, 1, 2, -1).Line(4, length + 1, 2, length - 1);
    }
    l.Text(slot, tx, ty);
}

// The hole of the step's side plate: a 16-sided polygon of radius 3 about (18, 45), running
// against the plate's outline.
void HoleFigure(PbdCommandList& l)
{
    for (int k = 0; k < 16; ++k) {
        const double a = -2.0 * std::numbers::pi * k / 16.0;
        const int x = static_cast<int>(std::lround(18 + 3 * std::cos(a)));
        const int y = static_cast<int>(std::lround(45 + 3 * std::sin(a)));
        l.Op(k == 0 ? PbdOp::MoveTo : PbdOp::LineTo, {x, y});
    }
    l.Op(PbdOp::CloseFigure);
}

// The side plate's path: its outline, the hole and the slot from x 70 to 86, its ends pointed.
void PlatePath(PbdCommandList& l)
{
    l.Op(PbdOp::BeginPath);
    Figure(l, {0, 18, 120, 18, 120, 38, 105, 53, 0, 53});
    HoleFigure(l);
    Figure(l, {70, 42, 67, 45, 70, 48, 86, 48, 89, 45, 86, 42});
    l.Op(PbdOp::EndPath);
}

std::vector<std::int16_t> BuildSketchTable()
{
    PbdCommandList l;
    // the side plate, filled, stroked with the pen in force and again with pen 10
    l.Op(PbdOp::Sizes, {0, 0}).Brush(kBrushPart);
    PlatePath(l);
    l.Op(PbdOp::FillPath);
    PlatePath(l);
    l.Op(PbdOp::StrokePath);
    l.Pen(kPenOutline);
    PlatePath(l);
    l.Op(PbdOp::StrokePath);
    // the grating: its outline and six bearing bars seen edge-on
    l.Pen(kPenGrating).Op(PbdOp::BeginPath);
    l.Op(PbdOp::MoveTo, {5, 43}).Op(PbdOp::LineTo, {0, 33}).Op(PbdOp::LineTo, {0, 18});
    l.Op(PbdOp::LineTo, {120, 18}).Op(PbdOp::LineTo, {120, 33});
    l.Op(PbdOp::EndPath).Op(PbdOp::StrokePath);
    for (const int x : {17, 34, 51, 68, 84, 101})
        l.Rectangle(x, 18, x + 1, 33);
    l.Text(8, 131, 19).Text(9, -9, 24).Text(10, -19, 27);
    std::vector<std::int16_t> table(l.words().begin(), l.words().end());
    table.push_back(0);
    return table;
}

}  // namespace

std::span<const std::int16_t> ProfileSketchTable()
{
    static const std::vector<std::int16_t> table = BuildSketchTable();
    return table;
}

PbdCommandList GetProfileShape(int kind, int num, int den)
{
    PbdCommandList l;
    l.Pen(kPenOutline).Brush(kBrushPart).Scale(num, den);
    switch (kind) {
    case 1:  // rectangular hollow section: the wall between the outer and the inner rectangle
        FilledOutline(l, [](PbdCommandList& p) {
            Figure(p, {1, 0, 10, 0, 11, 1, 11, 22, 10, 23, 1, 23, 0, 22, 0, 1});
            Figure(p, {2, 2, 2, 21, 9, 21, 9, 2});
        });
        break;
    case 2:  // square hollow section
        FilledOutline(l, [](PbdCommandList& p) {
            Figure(p, {1, 0, 10, 0, 11, 1, 11, 10, 10, 11, 1, 11, 0, 10, 0, 1});
            Figure(p, {2, 2, 2, 9, 9, 9, 9, 2});
        });
        break;
    case 3:  // flat
        FilledOutline(l, [](PbdCommandList& p) { Figure(p, {0, 0, 5, 0, 5, 23, 0, 23}); });
        break;
    case 4:  // channel
        FilledOutline(l, [](PbdCommandList& p) {
            Figure(p, {0, 0, 11, 0, 11, 2, 10, 3, 5, 3, 3, 5, 3, 18, 5, 20, 10, 20, 11, 21, 11, 23, 0, 23});
        });
        break;
    case 5:  // circular hollow section: the ring between the radii 6 and 4
        FilledOutline(l, [](PbdCommandList& p) {
            p.Op(PbdOp::Circle, {5, 5, 6});
            p.Op(PbdOp::Circle, {5, 5, 4});
        });
        break;
    case 6:  // square bar
        FilledOutline(l, [](PbdCommandList& p) { Figure(p, {0, 0, 11, 0, 11, 11, 0, 11}); });
        break;
    case 7:  // circular bar
        l.Op(PbdOp::Circle, {5, 5, 6});
        break;
    case 8:  // angle, its inner corner bevelled
        FilledOutline(l, [](PbdCommandList& p) { Figure(p, {0, 0, 2, 0, 2, 19, 4, 21, 11, 21, 11, 23, 0, 23}); });
        break;
    case 9:  // small angle
        FilledOutline(l, [](PbdCommandList& p) { Figure(p, {0, 0, 2, 0, 2, 7, 4, 9, 11, 9, 11, 11, 0, 11}); });
        break;
    case 10:  // sheet, shown broken off: the rectangle and its long sides continued above and below
        FilledOutline(l, [](PbdCommandList& p) { Figure(p, {0, 6, 5, 6, 5, 17, 0, 17}); });
        l.Line(0, 1, 0, 5).Line(5, 0, 5, 4).Line(0, 18, 0, 23).Line(5, 19, 5, 22);
        break;
    case 11:  // T-section
        FilledOutline(l, [](PbdCommandList& p) { Figure(p, {0, 0, 11, 0, 11, 2, 6, 2, 6, 11, 5, 11, 5, 2, 0, 2}); });
        break;
    case 12:  // I-section
        FilledOutline(l, [](PbdCommandList& p) {
            Figure(p, {0, 0, 11, 0, 11, 2, 6, 2, 6, 21, 11, 21, 11, 23, 0, 23, 0, 21, 5, 21, 5, 2, 0, 2});
        });
        break;
    case 13:  // wide I-section
        FilledOutline(l, [](PbdCommandList& p) {
            Figure(p, {0, 0, 23, 0, 23, 2, 12, 2, 12, 21, 23, 21, 23, 23, 0, 23, 0, 21, 11, 21, 11, 2, 0, 2});
        });
        break;
    case 14:  // lipped channel
        FilledOutline(l, [](PbdCommandList& p) {
            Figure(p, {0, 0, 11, 0, 11, 7, 9, 7, 9, 2, 2, 2, 2, 21, 9, 21, 9, 16, 11, 16, 11, 23, 0, 23});
        });
        break;
    case 51:
    case 52:
    case 53: {  // horizontal dimension symbols of the browser's sketch
        const int length[] = {13, 25, 7};
        const int tx[] = {3, 10, 1};
        DimensionSymbol(l, false, length[kind - 51], 1, tx[kind - 51], 0);
        break;
    }
    case 56:
    case 57: {  // vertical ones, text 2 beside them
        const int length = kind == 56 ? 13 : 25;
        DimensionSymbol(l, true, length, 2, 8, length / 2 - 4);
        break;
    }
    case 61:
    case 62:
        DimensionSymbol(l, false, kind == 61 ? 10 : 11, 3, 0, 0);
        break;
    default:
        break;
    }
    return l;
}

PbdCommandList GetDimensionedProfileSketch()
{
    constexpr int x0 = 0, y0 = 18;
    PbdCommandList sketch;
    sketch.Pen(kPenGrating).Brush(kBrushPart);
    // the vertex table without its end word, so that the dimension lines behind it are drawn
    const std::span<const std::int16_t> table = ProfileSketchTable();
    sketch.Append(table.first(table.size() - 1));
    AddSketchDimLineHorz(sketch, x0, y0 + 37, x0 + 18, y0 + 37, 8, 0, 2);        // l3
    AddSketchDimLineHorz(sketch, x0 + 18, y0 + 37, x0 + 78, y0 + 37, 8, 1, 25);  // n
    AddSketchDimLineHorz(sketch, x0, y0 - 2, x0 + 120, y0 - 2, -8, 2, 55);       // b
    AddSketchDimLineVert(sketch, x0 + 122, y0 + 15, x0 + 122, y0, 8, 3, -8);     // h
    AddSketchDimLineVert(sketch, x0 - 2, y0 + 27, x0 - 2, y0, -8, 4, -15);       // l2
    AddSketchDimLineVert(sketch, x0 - 2, y0 + 35, x0 - 2, y0, -18, 5, -20);      // l1
    AddSketchDimLineVert(sketch, x0 + 20, y0 + 24, x0 + 20, y0 + 30, 8, 6, -1);  // d
    sketch.Op(PbdOp::End);
    return sketch;
}

void DrawProfilePicker(CPlotbadge* ctrl, const ProfileRecord& rec)
{
    if (!ctrl)
        return;
    ctrl->PBDReset();
    ctrl->PBDText(1, Text32(rec.m_size), 1, kPickerColor);
    ctrl->PBDText(2, Text32(rec.m_material_name), 1, kPickerColor);
    StoreObject(*ctrl, 10, GetProfileShape(rec.m_kind, 3, 2));
    PbdCommandList display;
    display.Scale(1, 2).Object(10, 10, 18).Op(PbdOp::Sizes, {0, 0}).Scale(1, 1);
    display.Text(1, 35, 12).Text(2, 35, 30);
    ctrl->PBDAdd(display.data(), static_cast<short>(display.size()));
    ctrl->PBDRefresh();
    const std::int16_t region[] = {0, 0, 109, 53};
    ctrl->PBDMRegion(0, region, 2);
}
