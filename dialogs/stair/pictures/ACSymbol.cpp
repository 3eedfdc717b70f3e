/*
 * Produces the drawing command lists for picture controls: the profile set's library objects,
 * dimension-line figures, and whole pictures composed from object slots. A DimSizes and two points
 * give a seven-element figure; Joined merges it into one list for a control's object slot, while
 * AppendWhileFits adds it to the sketch buffer under the word limit. Bind resets a control and
 * loads a symbol set and the stock font; ComposePicture works only after a bind with m_setup 1 and
 * fills slots 127, 126 and 125 before sending one scaled display list.
 */
#include "dialogs/stair/pictures/ACSymbol.h"

#include "dialogs/stair/pictures/ProfilePictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pen and brush indices into the symbol set tables; e.g. brush 12 in the profile set is style 1 on
// colour index 12.
constexpr int kPenOutline = 10;
constexpr int kPenFloor = 1;
constexpr int kBrushHollow = 0;
constexpr int kBrushTread = 12;
constexpr int kBrushBeam = 13;
constexpr int kBrushHatch = 14;

short Sh(int v)
{
    return static_cast<short>(v);
}


// The elements of a dimension figure, in drawing order: pen, two extension lines, the
// dimension line, two ticks, the text.
struct DimSizes {
    int pen;
    int tick;       // t
    int overshoot;  // e, positive
    int lo_end;     // the dimension line's first end (x of a horizontal, y of a vertical one)
    int hi_end;
};

// Y = y1 + a, and e takes a's sign so both extension lines pass the dimension line outwards. With
// composer sizes, x1 10, x2 60, y1 and y2 50, a −8: Y 42, e −2, extension lines from y 50 to 40,
// the line from x 8 to 62, ticks (11, 41)–(9, 43) and (59, 43)–(61, 41), text at (10 +
// text_offset, 36).
std::vector<PbdCommandList> DimFigureHorz(const DimSizes& s, int x1, int y1, int x2, int y2, int a, int text_slot,
                                          int text_offset)
{
    const int Y = y1 + a;
    const int e = a > 0 ? s.overshoot : -s.overshoot;
    const int t = s.tick;
    std::vector<PbdCommandList> f(7);
    f[0].Pen(s.pen);
    f[1].Line(x1, y1, x1, Y + e);
    f[2].Line(x2, y2, x2, Y + e);
    f[3].Line(s.lo_end, Y, s.hi_end, Y);
    f[4].Line(x1 + t, Y - t, x1 - t, Y + t);
    f[5].Line(x2 - t, Y + t, x2 + t, Y - t);
    f[6].Text(text_slot, x1 + text_offset, Y - 6);
    return f;
}

// The same figure turned: X = x1 + a, the extension lines run in x to X + e, and both ticks slope
// the same way, at y1 and y2.
std::vector<PbdCommandList> DimFigureVert(const DimSizes& s, int x1, int y1, int x2, int y2, int a, int text_slot,
                                          int text_offset)
{
    const int X = x1 + a;
    const int e = a > 0 ? s.overshoot : -s.overshoot;
    const int t = s.tick;
    std::vector<PbdCommandList> f(7);
    f[0].Pen(s.pen);
    f[1].Line(x1, y1, X + e, y1);
    f[2].Line(x2, y2, X + e, y2);
    f[3].Line(X, s.lo_end, X, s.hi_end);
    f[4].Line(X + t, y1 + t, X - t, y1 - t);
    f[5].Line(X + t, y2 + t, X - t, y2 - t);
    f[6].Text(text_slot, X + 1, y1 + text_offset);
    return f;
}

PbdCommandList Joined(const std::vector<PbdCommandList>& elements)
{
    PbdCommandList all;
    for (const PbdCommandList& e : elements)
        all.Append(e.words());
    return all;
}

// Elements appended before a failing one stay in the sketch, so a return of 0 may leave the figure
// partial.
int AppendWhileFits(PbdCommandList& sketch, const std::vector<PbdCommandList>& elements)
{
    for (const PbdCommandList& e : elements) {
        if (sketch.size() + e.size() > PBD_SKETCH_WORDS_MAX)
            return 0;
        sketch.Append(e.words());
    }
    return 1;
}

// The figures of the composer's own dimension lines (overlays and the profile sketch).
DimSizes ComposerSizesHorz(int x1, int x2)
{
    // Pen 17, tick 1, overshoot 2; for x1 < x2 the line reaches 2 beyond both points.
    return {17, 1, 2, x1 - 2, x2 + 2};
}
DimSizes ComposerSizesVert(int y1, int y2)
{
    // Runs from y1 + 2 to y2 − 2, so y1 is the lower point: y1 80, y2 20 give 82 to 18.
    return {17, 1, 2, y1 + 2, y2 - 2};
}

}  // namespace

// The index and the word count are narrowed to short for PBDObject.
void StoreObject(CPlotbadge& ctrl, int index, const PbdCommandList& list)
{
    ctrl.PBDObject(Sh(index), list.data(), Sh(list.size()));
}

KCFontDesc ACSymbolFont()
{
    KCFontDesc f;
    f.name = u"System";
    f.size = 10.0;
    f.weight = 400;
    f.charset = 0;
    return f;
}

// The filled library objects: their corners (unit scale) and brush, outlined with pen 10.
struct FilledObject {
    int index;
    int xy[8];
    int brush;
};
// Objects 5, 7 and 8 are built in ACSymbolProfileObject, since none is a single filled and fully
// outlined polygon.
constexpr FilledObject kFilledObjects[] = {
    {0, {0, 0, 29, 0, 29, 4, 0, 4}, kBrushTread},   // tread plate, 29 × 4
    {1, {0, 0, 26, 0, 31, 5, 5, 5}, kBrushBeam},    // flat face of a thin beam
    {2, {0, 0, 5, 5, 5, 31, 0, 26}, kBrushBeam},    // side face of a thin beam
    {3, {0, 0, 26, 0, 34, 8, 8, 8}, kBrushBeam},    // flat face of a thick beam
    {4, {0, 0, 8, 8, 8, 34, 0, 26}, kBrushBeam},    // side face of a thick beam
    {6, {48, 0, 95, 0, 0, 95, 0, 48}, kBrushBeam},  // large stringer: the band between two diagonals
};

// Looks up the table first; an index neither in it nor 5, 7 or 8 returns an empty list.
PbdCommandList ACSymbolProfileObject(int index)
{
    PbdCommandList l;
    for (const FilledObject& o : kFilledObjects)
        if (o.index == index)
            return l.FilledPolygon(o.xy, o.brush, kPenOutline);
    if (index == 5) {
        // stringer piece: stroked along its top, its left edge above y 26 and its lower diagonal
        const int xy[] = {0, 0, 26, 0, 26, 20, 0, 46};
        // Filled with pen 0 first, so the three strokes drawn afterwards lie on top of the fill.
        l.Pen(0).Brush(kBrushBeam).PolygonPath(xy).Op(PbdOp::FillPath);
        l.Pen(kPenOutline).Brush(kBrushHollow);
        l.Line(0, 0, 26, 0).Line(0, 26, 0, 0).Line(26, 20, 0, 46);
    } else if (index == 7) {
        // floor slab piece, open at x = 23: a build-up layer 0..5 and a slab 13..30; the outline
        // first, then the hatched fills without pen
        l.Pen(kPenFloor);
        l.Line(0, 0, 23, 0).Line(0, 0, 0, 5).Line(0, 5, 23, 5);
        l.Line(0, 13, 23, 13).Line(0, 13, 0, 30).Line(0, 30, 23, 30);
        const int layer[] = {0, 0, 23, 0, 23, 5, 0, 5};
        const int slab[] = {0, 13, 23, 13, 23, 30, 0, 30};
        l.Pen(0).Brush(kBrushHatch);
        l.PolygonPath(layer).Op(PbdOp::FillPath);
        l.PolygonPath(slab).Op(PbdOp::FillPath);
    } else if (index == 8) {
        // thin floor piece, 27 × 9
        const int xy[] = {0, 0, 27, 0, 27, 9, 0, 9};
        // The same path twice: stroked with pen 1 and the hollow brush, then filled with hatch
        // brush 14 and pen 0.
        l.Pen(kPenFloor).Brush(kBrushHollow).PolygonPath(xy).Op(PbdOp::StrokePath);
        l.Pen(0).Brush(kBrushHatch).PolygonPath(xy).Op(PbdOp::FillPath);
    }
    return l;
}

ACSymbol::~ACSymbol()
{
    m_ctrl = nullptr;
}

// m_setup is set to 0 before the null test, so after a null control ComposePicture returns 0; the
// reset comes before the set and font are loaded.
void ACSymbol::Bind(CPlotbadge* ctrl, int setup, ACSymbolSet set)
{
    m_ctrl = ctrl;
    m_setup = 0;
    if (!ctrl)
        return;
    ctrl->PBDReset();
    m_setup = setup;
    LoadSymbolSet(*ctrl, set);
    ctrl->SetFont(ACSymbolFont());
}

void ACSymbol::InitProfileSymbol(CPlotbadge* ctrl)
{
    // Objects 0 to 8 go into slots of the same number, then the sketch into slot 20.
    Bind(ctrl, 1, ACSymbolSet::Profile);
    if (!ctrl)
        return;
    for (int i = 0; i <= 8; ++i)
        StoreObject(*ctrl, i, ACSymbolProfileObject(i));
    const PbdCommandList sketch = GetDimensionedProfileSketch();
    StoreObject(*ctrl, AC_SYMBOL_SKETCH_OBJECT, sketch);
}

void ACSymbol::InitLayoutSymbol(CPlotbadge* ctrl)
{
    Bind(ctrl, 2, ACSymbolSet::Layout);
}

// Unlike Bind it touches no ACSymbol and sets no font.
void InitDetailSymbol(CPlotbadge* ctrl)
{
    if (!ctrl)
        return;
    ctrl->PBDReset();
    LoadSymbolSet(*ctrl, ACSymbolSet::Detail);
}

int ACSymbol::ComposePicture(int scale, int x, int y, const PbdCommandList& picture, int overlay_slots,
                             const std::function<void(ACSymbol&)>& overlays)
{
    if (m_setup != 1 || !m_ctrl || scale < 1)
        return 0;
    // Clamped to 0 to 2: 2 shows slots 126 and 125, 0 shows only the picture.
    overlay_slots = std::clamp(overlay_slots, 0, 2);
    CPlotbadge& ctrl = *m_ctrl;
    ctrl.PBDReset();
    // The overlay object 126 is always emptied, and so is every further slot the picture shows,
    // so that no dimension line of an earlier picture stays when this one has none.
    for (int k = 0; k < std::max(overlay_slots, 1); ++k)
        StoreObject(ctrl, AC_SYMBOL_OVERLAY_OBJECT - k, PbdCommandList());
    StoreObject(ctrl, AC_SYMBOL_PICTURE_OBJECT, picture);
    // Runs after the slots are emptied and the picture stored, so its DrawDimLineHorz or Vert
    // calls with n 2 or 3 fill fresh overlays.
    if (overlays)
        overlays(*this);
    PbdCommandList display;
    // The overlays get the picture's (x, y) and scale; Scale(1, 1) after them returns the scale to
    // 1.
    display.Scale(scale, 1).Object(AC_SYMBOL_PICTURE_OBJECT, x, y);
    for (int k = 0; k < overlay_slots; ++k)
        display.Object(AC_SYMBOL_OVERLAY_OBJECT - k, x, y);
    display.Scale(1, 1);
    ctrl.PBDAdd(display.data(), Sh(display.size()));
    ctrl.PBDRefresh();
    return 1;
}

void ACSymbol::DrawDimLineHorz(int n, int x1, int y1, int x2, int y2, int offset, int text_slot, int text_offset)
{
    if (!m_ctrl)
        return;
    // n 2 writes slot 126 and n 3 slot 125; m_setup is not consulted.
    StoreObject(*m_ctrl, 128 - n,
                Joined(DimFigureHorz(ComposerSizesHorz(x1, x2), x1, y1, x2, y2, offset, text_slot, text_offset)));
}

void ACSymbol::DrawDimLineVert(int n, int x1, int y1, int x2, int y2, int offset, int text_slot, int text_offset)
{
    if (!m_ctrl)
        return;
    StoreObject(*m_ctrl, 128 - n,
                Joined(DimFigureVert(ComposerSizesVert(y1, y2), x1, y1, x2, y2, offset, text_slot, text_offset)));
}

void DrawSymbolDimLineHorz(CPlotbadge* ctrl, int object, int x1, int y1, int x2, int y2, int offset, int text_slot,
                           int text_offset, double scale, int shift)
{
    if (!ctrl)
        return;
    // With scale 1.5, offset 10 and shift 4: m 6, a 15, s 6; the points move 6 down, the line sits
    // at y1 + 21, from min(x1, x2) − 6 to max + 6. trunc cuts toward zero, so offset −3 gives −4.
    const int m = static_cast<int>(std::trunc(4.0 * scale));
    const int a = static_cast<int>(std::trunc(offset * scale));
    const int s = static_cast<int>(std::trunc(shift * scale));
    const DimSizes sizes{1, m, m, std::min(x1, x2) - m, std::max(x1, x2) + m};
    StoreObject(*ctrl, object, Joined(DimFigureHorz(sizes, x1, y1 + s, x2, y2 + s, a, text_slot, text_offset)));
}

void DrawSymbolDimLineVert(CPlotbadge* ctrl, int object, int x1, int y1, int x2, int y2, int offset, int text_slot,
                           int text_offset, double scale, int shift)
{
    if (!ctrl)
        return;
    const int m = static_cast<int>(std::trunc(4.0 * scale));
    const int a = static_cast<int>(std::trunc(offset * scale));
    const int s = static_cast<int>(std::trunc(shift * scale));
    // Runs from the larger y to the smaller, whatever order the points come in.
    const DimSizes sizes{1, m, m, std::max(y1, y2) + m, std::min(y1, y2) - m};
    StoreObject(*ctrl, object, Joined(DimFigureVert(sizes, x1 + s, y1, x2 + s, y2, a, text_slot, text_offset)));
}

// The figure of DrawDimLineHorz, appended element by element instead of stored in a slot.
int AddSketchDimLineHorz(PbdCommandList& sketch, int x1, int y1, int x2, int y2, int offset, int text_slot,
                         int text_offset)
{
    return AppendWhileFits(sketch,
                           DimFigureHorz(ComposerSizesHorz(x1, x2), x1, y1, x2, y2, offset, text_slot, text_offset));
}

int AddSketchDimLineVert(PbdCommandList& sketch, int x1, int y1, int x2, int y2, int offset, int text_slot,
                         int text_offset)
{
    return AppendWhileFits(sketch,
                           DimFigureVert(ComposerSizesVert(y1, y2), x1, y1, x2, y2, offset, text_slot, text_offset));
}
