// The tread library and the pictures of the construction dialogs: how a stair is carried
// (DrawConstructionKind), how its construction starts on the floor (DrawBottomTread), how it
// ends at the floor slab (DrawTopTread) and where a landing step sits (DrawLandingStep).

#include "dialogs/stair/pictures/ACSymbol.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace {

constexpr int kPenFloor = 1;
constexpr int kPenOutline = 10;
constexpr int kPenAxis = 12;  // dash-dot
constexpr int kBrushHollow = 0;
constexpr int kBrushTread = 12;
constexpr int kBrushPart = 13;
constexpr int kBrushHatch = 14;

// An outlined piece of the library: its corners (unit scale) and its brush. An open piece
// leaves its first edge (from the last corner back to the first) unstroked: the picture cuts
// the part there.
struct TreadPiece {
    int index;
    int corners;
    int xy[14];
    int brush = kBrushPart;
    bool open = false;
};

constexpr TreadPiece kPieces[] = {
    // upright end plates of a thin beam, bevelled at the top; one with a cut foot; its foot plate
    {9, 4, {0, 0, 5, 5, 5, 22, 0, 22}},
    {10, 4, {0, 0, 5, 5, 5, 35, 0, 35}},
    {11, 4, {0, 0, 5, 5, 5, 40, 0, 40}},
    {13, 4, {0, 0, 5, 5, 5, 35, 0, 30}},
    {14, 4, {0, 0, 20, 0, 25, 5, 0, 5}},
    // the same of a thick beam, its flat end face and a short foot plate
    {16, 4, {0, 0, 8, 8, 8, 28, 0, 28}},
    {17, 4, {0, 0, 8, 8, 8, 41, 0, 41}},
    {18, 4, {0, 0, 8, 8, 8, 46, 0, 46}},
    {19, 4, {0, 0, 8, 8, 8, 41, 0, 33}},
    {20, 4, {0, 0, 20, 0, 28, 8, 0, 8}},
    {21, 4, {0, 0, 21, 0, 29, 8, 8, 8}},
    {22, 4, {0, 0, 15, 0, 23, 8, 0, 8}},
    // lower ends of a side stringer (the band between y = −6 − x and y = 41 − x), cut at the
    // top: pointed on the floor, cut vertical, cut vertical with a short face, cut vertical
    // with a toe down the slab's face, pointed with that toe
    {23, 4, {51, -10, 15, 26, -32, 26, 4, -10}, kBrushPart, true},
    {24, 5, {51, -10, 15, 26, -6, 26, -6, 0, 4, -10}, kBrushPart, true},
    {25, 6, {51, -10, 27, 14, 27, 26, -6, 26, -6, 0, 4, -10}, kBrushPart, true},
    {26, 6, {51, -10, 3, 38, 3, 26, -6, 26, -6, 0, 4, -10}, kBrushPart, true},
    {27, 5, {51, -10, 3, 38, 3, 26, -32, 26, 4, -10}, kBrushPart, true},
    // foot blocks under a side stringer's end, from the finished to the raw floor
    {28, 4, {-6, 26, 15, 26, 15, 39, -6, 39}},
    {29, 4, {-6, 26, 27, 26, 27, 39, -6, 39}},
    {30, 4, {-32, 26, 15, 26, 15, 39, -45, 39}},
    // lower ends of a saddled stringer (lower edge y = 52 − x): running down to a point, cut
    // on the floor, cut with a step
    {31, 5, {3, 4, 29, 4, 29, -10, 62, -10, 3, 49}},
    {32, 6, {3, 4, 29, 4, 29, -10, 62, -10, 26, 26, 3, 26}},
    {33, 7, {3, 4, 29, 4, 29, -10, 62, -10, 36, 16, 36, 26, 3, 26}},
    // foot blocks under a saddled stringer's end
    {34, 4, {3, 26, 26, 26, 26, 39, 3, 39}},
    {35, 4, {3, 26, 36, 26, 36, 39, 3, 39}},
    // upper ends of a side stringer, the last tread plate
    {36, 5, {-41, 35, -1, -5, 26, -5, 26, 15, -41, 82}},
    {37, 4, {0, 0, 26, 0, 26, 4, 0, 4}, kBrushTread},
    {38, 6, {-41, 35, -1, -5, 26, -5, 26, 25, 16, 25, -41, 82}},
    // top plates of a beam's upper end, the upper end of a saddled stringer
    {39, 4, {0, 0, 23, 0, 23, 5, 5, 5}},
    {40, 4, {0, 0, 33, 0, 33, 5, 5, 5}},
    {41, 4, {0, 0, 29, 0, 29, 8, 8, 8}},
    {42, 7, {3, 4, 26, 4, 26, 30, -3, 59, -23, 59, -23, 30, 3, 30}},
};

// A floor piece 23 wide: the build-up layer from 0 to 5 and the slab from 13 to 30, hatched;
// outlined along their tops and bottoms and, for the slab's end, along the face at x = 23.
PbdCommandList FloorPiece(bool face)
{
    PbdCommandList l;
    l.Pen(kPenFloor);
    for (const int y : {0, 5, 13, 30})
        l.Line(0, y, 23, y);
    if (face)
        l.Line(23, 0, 23, 5).Line(23, 13, 23, 30);
    const int layer[] = {0, 0, 23, 0, 23, 5, 0, 5};
    const int slab[] = {0, 13, 23, 13, 23, 30, 0, 30};
    l.Pen(0).Brush(kBrushHatch);
    l.PolygonPath(layer).Op(PbdOp::FillPath);
    l.PolygonPath(slab).Op(PbdOp::FillPath);
    return l;
}

PbdCommandList PieceObject(const TreadPiece& p)
{
    const std::span<const int> xy(p.xy, static_cast<std::size_t>(2 * p.corners));
    PbdCommandList l;
    if (!p.open) {
        l.FilledPolygon(xy, p.brush, kPenOutline);
    } else {
        l.Pen(0).Brush(p.brush).PolygonPath(xy).Op(PbdOp::FillPath);
        // stroked from the first corner round to the last: the edge back to the first stays open
        l.Pen(kPenOutline).Brush(kBrushHollow).Op(PbdOp::BeginPath);
        for (int i = 0; i < p.corners; ++i)
            l.Op(i == 0 ? PbdOp::MoveTo : PbdOp::LineTo, {p.xy[2 * i], p.xy[2 * i + 1]});
        l.Op(PbdOp::EndPath).Op(PbdOp::StrokePath);
    }
    if (p.index == 38)
        l.Line(-1, -5, 16, 25);  // the edge of the lower stringer end behind the tread
    return l;
}

struct Placed {
    int object, dx, dy;
};

PbdCommandList Place(PbdCommandList l, std::initializer_list<Placed> objects)
{
    for (const Placed& p : objects)
        l.Object(p.object, p.dx, p.dy);
    return l;
}

// A dimension line of a picture: horizontal at line_y from x1 to x2, measured from points on
// base_y, or vertical at line_x from y1 (the lower point) to y2, measured from points on
// base_x. Its text slot is left empty by the dialogs: the line carries no label.
struct Dim {
    bool vertical;
    int line, from, to, base;
};

Dim Horz(int line_y, int x1, int x2, int base_y)
{
    return {false, line_y, x1, x2, base_y};
}
Dim Vert(int line_x, int y1, int y2, int base_x)
{
    return {true, line_x, y1, y2, base_x};
}

void DrawDim(ACSymbol& s, int n, const Dim& d)
{
    if (d.vertical)
        s.DrawDimLineVert(n, d.base, d.from, d.base, d.to, d.line - d.base, 0, 0);
    else
        s.DrawDimLineHorz(n, d.from, d.base, d.to, d.base, d.line - d.base, 0, 0);
}

// What a routine composes for one variant: the picture, how many overlay slots it shows and
// the dimension lines drawn into them.
struct Composition {
    bool known = false;
    PbdCommandList picture;
    int slots = 0;
    PbdCommandList strokes;  // an overlay of plain strokes (construction kinds)
    Dim dims[2] = {};
    int ndims = 0;
};

Composition Known(PbdCommandList picture, int slots)
{
    Composition c;
    c.known = true;
    c.picture = std::move(picture);
    c.slots = slots;
    return c;
}

Composition WithDims(Composition c, std::initializer_list<Dim> dims)
{
    for (const Dim& d : dims)
        c.dims[c.ndims++] = d;
    return c;
}

// ---------------------------------------------------------------------------------------------
// The pictures

Composition ConstructionKind(int type)
{
    PbdCommandList strokes;
    strokes.Pen(kPenOutline);
    switch (type) {
    case 0:  // saddled beams: thin beam pieces under three treads
        return Known(Place({}, {{2, 3, 52}, {1, 3, 52}, {2, 29, 26}, {1, 29, 26}, {2, 55, 0}, {0, 0, 48}, {0, 26, 22}}),
                     0);
    case 1: {  // lateral beams: thick beam pieces, the treads beside them, welds at the middle joint
        Composition c = Known(
            Place({}, {{4, 3, 52}, {3, 3, 52}, {4, 29, 26}, {3, 29, 26}, {4, 55, 0}, {0, 5, 54}, {0, 31, 28}}), 1);
        strokes.Line(29, 20, 29, 25).Line(31, 20, 31, 25).Line(21, 26, 28, 26).Line(21, 28, 28, 28);
        strokes.Line(33, 20, 37, 24).Line(35, 20, 39, 24).Line(21, 29, 25, 33).Line(23, 29, 27, 33);
        c.strokes = strokes;
        return c;
    }
    case 2: {  // saddled stringers
        Composition c = Known(Place({}, {{5, 3, 52}, {5, 29, 26}, {5, 55, 0}, {0, 0, 48}, {0, 26, 22}}), 1);
        strokes.Line(29, 52, 43, 38).Line(36, 40, 51, 55).Line(36, 43, 41, 43).Line(46, 53, 51, 53);
        c.strokes = strokes;
        return c;
    }
    case 3: {  // one large side stringer, its strokes as plain moves and lines
        Composition c = Known(Place({}, {{6, 0, 0}, {0, 6, 48}, {0, 32, 22}}), 1);
        const int lines[8][4] = {{35, 52, 49, 38}, {39, 43, 48, 52}, {39, 46, 44, 46}, {43, 50, 48, 50},
                                 {15, 39, 32, 22}, {19, 23, 28, 32}, {19, 26, 24, 26}, {23, 29, 28, 29}};
        for (const auto& l : lines)
            strokes.Op(PbdOp::MoveTo, {l[0], l[1]}).Op(PbdOp::LineTo, {l[2], l[3]});
        c.strokes = strokes;
        return c;
    }
    case 4: {  // a newel stair: the newel's axis and two treads
        PbdCommandList p;
        p.Pen(kPenAxis).Line(26, 0, 26, 78);
        return Known(Place(p, {{0, 0, 48}, {0, 26, 22}}), 0);
    }
    default:
        return {};
    }
}

Composition BottomTread(int variant)
{
    // the floor: the slab's end or three pieces of floor, at y 30, or 33 for the stringers'
    // start options; side stringers before the slab stand in front of the slab's face
    const bool stringer_floor = (variant >= 21 && variant <= 25) || (variant >= 33 && variant <= 38);
    const int fy = stringer_floor ? 33 : 30;
    PbdCommandList slab_end = Place({}, {{12, 0, fy}});
    PbdCommandList floor = Place({}, {{15, 0, fy}, {15, 23, fy}, {15, 46, fy}});
    PbdCommandList before_slab = Place({}, {{15, -11, 33}, {12, 12, 33}});
    const Dim beam_foot = Horz(20, 3, 23, 30);
    const Dim stringer_miter = Horz(25, 23, 56, 33);
    const Dim side_cut = Horz(18, 26, 32, 7);
    switch (variant) {
    case 1:
        return WithDims(Known(Place(slab_end, {{11, 23, 8}, {1, 23, 8}, {2, 49, -18}, {0, 20, 4}}), 1),
                        {Vert(38, 48, 30, 28)});
    case 2:
        return WithDims(Known(Place(slab_end, {{13, 23, 8}, {14, 3, 38}, {1, 23, 8}, {2, 49, -18}, {0, 20, 4}}), 1),
                        {beam_foot});
    case 3:
        return Known(Place(floor, {{9, 23, 8}, {1, 23, 8}, {2, 49, -18}, {0, 20, 4}}), 0);
    case 4:
        return Known(Place(floor, {{10, 23, 8}, {1, 23, 8}, {2, 49, -18}, {0, 20, 4}}), 0);
    case 5:
        return WithDims(Known(Place(floor, {{13, 23, 8}, {14, 3, 38}, {1, 23, 8}, {2, 49, -18}, {0, 20, 4}}), 1),
                        {beam_foot});
    case 11:
        return WithDims(Known(Place(slab_end, {{18, 23, 2}, {21, 23, 2}, {4, 44, -24}, {0, 20, 4}}), 1),
                        {Vert(41, 48, 30, 31)});
    case 12:
        return WithDims(
            Known(Place(slab_end, {{19, 23, 2}, {20, 3, 35}, {21, 23, 2}, {4, 44, -24}, {0, 20, 4}}), 1),
            {beam_foot});
    case 13:
        return Known(Place(floor, {{16, 18, 2}, {3, 18, 2}, {4, 44, -24}, {0, 20, 4}}), 0);
    case 14:
        return Known(Place(floor, {{17, 18, 2}, {3, 18, 2}, {4, 44, -24}, {0, 20, 4}}), 0);
    case 15:
        return WithDims(Known(Place(floor, {{19, 18, 2}, {22, 3, 35}, {3, 18, 2}, {4, 44, -24}, {0, 20, 4}}), 1),
                        {Horz(20, 3, 18, 30)});
    case 21:
        return Known(Place(slab_end, {{31, 20, 7}, {0, 20, 7}}), 0);
    case 22:
        return Known(Place(floor, {{32, 20, 7}, {0, 20, 7}}), 0);
    case 23:
        return WithDims(Known(Place(floor, {{33, 20, 7}, {0, 20, 7}}), 1), {stringer_miter});
    case 24:
        return Known(Place(floor, {{32, 20, 7}, {34, 20, 7}, {0, 20, 7}}), 0);
    case 25:
        return WithDims(Known(Place(floor, {{33, 20, 7}, {35, 20, 7}, {0, 20, 7}}), 1), {stringer_miter});
    case 31:
        return WithDims(Known(Place(before_slab, {{26, 32, 7}, {0, 32, 7}}), 1), {side_cut});
    case 32:
        return Known(Place(before_slab, {{27, 32, 7}, {0, 32, 7}}), 0);
    case 33:
        return WithDims(Known(Place(floor, {{24, 32, 7}, {0, 32, 7}}), 1), {side_cut});
    case 34:
        return WithDims(Known(Place(floor, {{25, 32, 7}, {0, 32, 7}}), 2), {side_cut, Horz(-9, 26, 59, 30)});
    case 35:
        return Known(Place(floor, {{23, 32, 7}, {0, 32, 7}}), 0);
    case 36:
        return WithDims(Known(Place(floor, {{24, 32, 7}, {28, 32, 7}, {0, 32, 7}}), 1), {side_cut});
    case 37:
        return WithDims(Known(Place(floor, {{25, 32, 7}, {29, 32, 7}, {0, 32, 7}}), 2),
                        {side_cut, Horz(-12, 26, 59, 30)});
    case 38:
        return Known(Place(floor, {{23, 32, 7}, {30, 32, 7}, {0, 32, 7}}), 0);
    default:
        return {};
    }
}

Composition TopTread(int variant)
{
    const int type = variant / 100;
    const int flush = (variant / 10) % 10;
    const int option = variant % 10;
    if (variant < 0 || flush > 1 || type > 4)
        return {};
    // the parts of the stair lie 26 lower when the last tread is one rise below the slab
    const int low = flush ? 0 : 26;
    PbdCommandList parts;
    int slots = 0;
    Dim dim{};
    bool has_dim = false;
    const Dim stringer_top = Vert(2, 7 + low, 2 + low, 19);
    if (type == 0 && option == 1) {
        parts = Place({}, {{39, 23, 11 + low}, {2, 23, 11 + low}, {1, -3, 37 + low}, {2, -3, 37 + low}});
    } else if (type == 0 && option == 2 && flush) {
        parts = Place({}, {{40, 23, 11}, {2, 23, 11}, {1, -3, 37}, {2, -3, 37}});
        slots = 1;
        dim = Horz(1, 46, 56, 11);
        has_dim = true;
    } else if (type == 1 && option == 1) {
        parts = Place({}, {{41, 17, 5 + low}, {4, 17, 5 + low}, {3, -9, 31 + low}});
        slots = 1;
    } else if (type == 2 && option == 1) {
        parts = Place({}, {{42, 20, 7 + low}});
    } else if (type == 3 && (option == 1 || option == 2)) {
        parts = Place({}, {{option == 1 ? 36 : 38, 20, 7 + low}});
        slots = 1;
        dim = stringer_top;
        has_dim = true;
    } else if (type == 4 && (option == 1 || option == 2)) {
        slots = 1;
        dim = stringer_top;
        has_dim = true;
    } else {
        return {};
    }
    Composition c = Known(Place(parts, {{7, 46, 7}, {37, 20, 7 + low}, {0, -6, 33 + low}}), slots);
    return has_dim ? WithDims(std::move(c), {dim}) : c;
}

Composition LandingStep(int variant)
{
    switch (variant) {
    case 1:
        return Known(Place({}, {{36, 20, 10}, {37, 20, 5}}), 1);
    case 2:
        return Known(Place({}, {{36, 20, 15}, {37, 20, 6}}), 1);
    case 3:
    case 4:
    case 5:
        return WithDims(Known(Place({}, {{36, 20, 7}, {7, 46, 7}, {37, 20, 7}, {0, -6, 33}}), 1), {Vert(2, 7, 2, 19)});
    case 6:
        return WithDims(Known(Place({}, {{38, 20, 7}}), 1), {Vert(2, 31, 2, 19)});
    default:
        return {};
    }
}

}  // namespace

PbdCommandList ACSymbolTreadObject(int index)
{
    if (index >= 0 && index <= 8)
        return ACSymbolProfileObject(index);
    if (index == 12 || index == 15)
        return FloorPiece(index == 12);
    for (const TreadPiece& p : kPieces)
        if (p.index == index)
            return PieceObject(p);
    return {};
}

void ACSymbol::InitTreadSymbol(CPlotbadge* ctrl)
{
    Bind(ctrl, 1, ACSymbolSet::Tread);
    if (!ctrl)
        return;
    for (int i = 0; i < AC_SYMBOL_TREAD_OBJECTS; ++i)
        StoreObject(*ctrl, i, ACSymbolTreadObject(i));
}

namespace {

// Sends a composition by the composition protocol, with its overlays only when the flag asks
// for them; a variant the picture does not know leaves the control reset and refreshed.
void Compose(ACSymbol& s, const Composition& c, int scale, int x, int y, bool overlay)
{
    if (!c.known) {
        s.m_ctrl->PBDReset();
        s.m_ctrl->PBDRefresh();
        return;
    }
    s.ComposePicture(scale, x, y, c.picture, c.slots, [&](ACSymbol& sym) {
        if (!overlay || c.slots == 0)
            return;
        for (int k = 0; k < c.ndims && k < c.slots; ++k)
            DrawDim(sym, 2 + k, c.dims[k]);
        if (!c.strokes.empty())
            StoreObject(*sym.m_ctrl, AC_SYMBOL_OVERLAY_OBJECT, c.strokes);
    });
}

}  // namespace

void ACSymbol::DrawConstructionKind(int type, int flags, int x, int y, int scale)
{
    if (m_setup == 1 && m_ctrl && scale >= 1)
        Compose(*this, ConstructionKind(type), scale, x, y, (flags & 1) != 0);
}

void ACSymbol::DrawBottomTread(int variant, int flags, int scale)
{
    if (m_setup == 1 && m_ctrl && scale >= 1)
        Compose(*this, BottomTread(variant), scale, 0, 0, (flags & 1) != 0);
}

void ACSymbol::DrawTopTread(int variant, int flags, int scale, int x)
{
    if (m_setup == 1 && m_ctrl && scale >= 1)
        Compose(*this, TopTread(variant), scale, x, 0, (flags & 1) != 0);
}

void ACSymbol::DrawLandingStep(int variant, int x)
{
    if (m_setup == 1 && m_ctrl)
        Compose(*this, LandingStep(variant), 2, x, 0, true);
}
