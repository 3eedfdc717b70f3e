/*
 * Builds and lays out the retained drawing of a stair. InitDrawing registers the pens and text
 * styles from the tables below and resets the page layout. A view's worker then fills registry
 * blocks, and each block is measured, placed on a page and inserted there. CalcBlockExtents walks
 * a block's objects and nested inserts in the caller's frame and grows the box in the block's m_d,
 * and CalcDrawnExtents adds the written texts to that box. PlaceBlock packs the measured boxes
 * into pages or rows using the m_row_* members, CentrePage and TakeDimensionsIn adjust the result,
 * and CopyBlockMirrored and PropagateLayer copy or relabel nested block trees.
 */
#include "drawdata/IDStairDataGeneral.h"
#include "drawdata/IDTextBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"

namespace {

// Starting values of an empty box: min above max, so the first Merge replaces all four sides, and
// a box that keeps min > max afterwards means nothing measurable was found.
constexpr double kEmptyMin = 99999.0;
constexpr double kEmptyMax = -99999.0;

// One pen of the table: the member it is stored in, its colour, line type (index into
// m_line_types), fill colour, fill flag and width on paper in mm.
struct PenDef {
    // Pointer to member, so InitDrawing and StylesReady can walk the same table and reach the same
    // field of this object.
    BCDrawStyle* IDStairDataGeneral::*member;
    std::int32_t colour;
    std::int32_t line_type;
    std::int32_t fill_colour;
    std::int32_t filled;
    float width;
};

// The pens in the order of their registration.
constexpr PenDef kPens[] = {
    {&IDStairDataGeneral::m_pen_layer_w005, 256, ID_LT_CONTINUOUS, 7, 0, 0.05f},
    {&IDStairDataGeneral::m_pen_layer_w018, 256, ID_LT_CONTINUOUS, 7, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_layer_w025, 256, ID_LT_CONTINUOUS, 7, 0, 0.25f},
    {&IDStairDataGeneral::m_pen_layer_w035, 256, ID_LT_CONTINUOUS, 7, 0, 0.35f},
    {&IDStairDataGeneral::m_pen_layer_dashed, 256, ID_LT_DASHED, 5, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c7_w005, 7, ID_LT_CONTINUOUS, 7, 0, 0.05f},
    {&IDStairDataGeneral::m_pen_c7_w018, 7, ID_LT_CONTINUOUS, 7, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c7_w025, 7, ID_LT_CONTINUOUS, 7, 0, 0.25f},
    {&IDStairDataGeneral::m_pen_c7_w035, 7, ID_LT_CONTINUOUS, 7, 0, 0.35f},
    {&IDStairDataGeneral::m_pen_c7_dashed, 7, ID_LT_DASHED, 7, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c7_dashdot, 7, ID_LT_DASHDOT, 7, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c5_w005, 5, ID_LT_CONTINUOUS, 5, 0, 0.05f},
    {&IDStairDataGeneral::m_pen_c5_w018, 5, ID_LT_CONTINUOUS, 5, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c5_w025, 5, ID_LT_CONTINUOUS, 5, 0, 0.25f},
    {&IDStairDataGeneral::m_pen_c5_w035, 5, ID_LT_CONTINUOUS, 5, 0, 0.35f},
    {&IDStairDataGeneral::m_pen_c5_dashed, 5, ID_LT_DASHED, 5, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c255, 255, ID_LT_CONTINUOUS, 9, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c1, 1, ID_LT_CONTINUOUS, 1, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c9, 9, ID_LT_CONTINUOUS, 9, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c9_dashed, 9, ID_LT_DASHED, 9, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c3_w018, 3, ID_LT_CONTINUOUS, 3, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c3_w035, 3, ID_LT_CONTINUOUS, 3, 0, 0.35f},
    {&IDStairDataGeneral::m_pen_c6_dashed, 6, ID_LT_DASHED, 6, 0, 0.18f},
    {&IDStairDataGeneral::m_pen_c9_filled, 9, ID_LT_CONTINUOUS, 254, 1, 0.18f},
    {&IDStairDataGeneral::m_pen_c1_filled, 1, ID_LT_CONTINUOUS, 11, 1, 0.18f},
};

// The five fixed text styles, paired by index with kFixedTextSizes; both arrays must keep the same
// length and order.
constexpr BCDrawStyle* IDStairDataGeneral::*kFixedTexts[] = {
    &IDStairDataGeneral::m_text_18, &IDStairDataGeneral::m_text_25, &IDStairDataGeneral::m_text_35,
    &IDStairDataGeneral::m_text_50, &IDStairDataGeneral::m_text_70,
};
constexpr float kFixedTextSizes[] = {1.8f, 2.5f, 3.5f, 5.0f, 7.0f};

// Grows box (min x, min y, max x, max y) to cover the rectangle given; e.g. box (0,0,10,10) merged
// with (-5,2,4,12) becomes (-5,0,10,12).
void Merge(double* box, double x0, double y0, double x1, double y1)
{
    box[0] = std::min(box[0], x0);
    box[1] = std::min(box[1], y0);
    box[2] = std::max(box[2], x1);
    box[3] = std::max(box[3], y1);
}

// Box of a line moved by the offset and turned about it.
void LineBox(const BCLine& source, double ox, double oy, double rotation, double* box)
{
    BCLine l;
    l.CopyGeometry(source);
    // With no offset and no turn the copy is already in place, so the transform is skipped.
    if (ox != 0.0 || oy != 0.0 || rotation != 0.0) {
        l.Move(ox, oy);
        l.RotateAbout(ox, oy, rotation);
    }
    double x0, y0, x1, y1;
    l.GetBoundingBox(x0, y0, x1, y1);
    Merge(box, x0, y0, x1, y1);
}

// A null style counts as size 0, so a dimension or text without a style is measured at its anchor
// only.
double StyleSize(const BCDrawStyle* style) { return style ? static_cast<double>(style->m_size) : 0.0; }

bool IsStairInfo(const BCDrawBlock* block) { return block && std::strcmp(block->m_name, "stairinfo") == 0; }

}  // namespace

IDStairDataGeneral::IDStairDataGeneral() = default;

IDStairDataGeneral::~IDStairDataGeneral() = default;

// Every style pointer taken before this call refers into the registry that is cleared here, so
// builders must fetch styles again after it.
void IDStairDataGeneral::InitDrawing(int n)
{
    // n is a divisor for the scaled text sizes below, so it must be at least 1.
    if (n < 1)
        n = 1;
    m_registry.Clear();
    // Page pointers are nulled with the registry clear, so GetPage can never hand out a page block
    // from the previous drawing.
    for (BCDrawBlock*& page : m_pages)
        page = nullptr;
    // Line type names written into m_line_types at the index each pen's line_type refers to.
    static constexpr struct {
        int index;
        const char* name;
    } kLineTypes[] = {{0, "CONTINUOUS"}, {1, "DASHED"}, {2, "DOT"}, {3, "DASHDOT"}, {5, "NONE"}, {6, "SOLID"}};
    for (const auto& lt : kLineTypes)
        std::snprintf(m_line_types[lt.index], ID_LINE_TYPE_CAP, "%s", lt.name);
    // The 999999 starts make both row tests in PlaceBlock fail, so the first ID_PLACE_ROWS
    // placement after InitDrawing always opens a new page.
    m_row_x = m_row_y = m_row_top = 999999.0;
    m_used_width = m_row_start_x = 0.0;
    m_last_page = -1;

    // Registration follows table order; a style the registry cannot add is stored as null, and
    // StylesReady reports it.
    for (const PenDef& p : kPens) {
        BCDrawStyle* s = m_registry.AddColorStyle(p.colour, p.width);
        if (s) {
            s->m_line_type = p.line_type;
            s->m_fill_color = p.fill_colour;
            s->m_filled = p.filled;
        }
        // Stored even when null, so a pen from an earlier drawing cannot survive the registry
        // clear.
        this->*p.member = s;
    }
    for (int i = 0; i < 5; ++i)
        this->*kFixedTexts[i] = m_registry.AddStyle(kFixedTextSizes[i]);
    // The scaled sizes are computed in single precision.
    const float nf = static_cast<float>(n);
    // These sizes are paper sizes divided by n so that, multiplied by n, they give a fixed model
    // height; e.g. n = 20 gives 70 / 20 = 3.5 on paper, 70 model mm.
    m_text_scaled_70 = m_registry.AddColorStyle(7, 70.0f / nf);
    m_text_scaled_70_c254 = m_registry.AddColorStyle(254, 70.0f / nf);
    m_text_scaled_100 = m_registry.AddColorStyle(7, 100.0f / nf);
    m_text_scaled_100_c254 = m_registry.AddColorStyle(254, 100.0f / nf);
    m_text_scaled_140 = m_registry.AddColorStyle(7, 140.0f / nf);
    m_text_scaled_140_c254 = m_registry.AddColorStyle(254, 140.0f / nf);
    // 36 / n * 0.5 is 18 / n, an 18 model mm text.
    m_text_scaled_18_c1 = m_registry.AddColorStyle(1, 36.0f / nf * 0.5f);
    m_text_18_extra = m_registry.AddStyle(1.8f);
    m_text_25_extra = m_registry.AddStyle(2.5f);
}

// Checks every pointer InitDrawing sets, through the same two tables plus the nine scaled and
// extra styles; the first null gives 0.
int IDStairDataGeneral::StylesReady() const
{
    for (const PenDef& p : kPens)
        if (!(this->*p.member))
            return 0;
    for (BCDrawStyle* IDStairDataGeneral::*t : kFixedTexts)
        if (!(this->*t))
            return 0;
    for (const BCDrawStyle* s : {m_text_scaled_70, m_text_scaled_70_c254, m_text_scaled_100, m_text_scaled_100_c254,
                                 m_text_scaled_140, m_text_scaled_140_c254, m_text_scaled_18_c1, m_text_18_extra,
                                 m_text_25_extra})
        if (!s)
            return 0;
    return 1;
}

BCDrawBlock* IDStairDataGeneral::GetPage(int i) const
{
    // Valid only for pages made since the last InitDrawing (index up to m_last_page) and inside
    // the page table.
    return i >= 0 && i <= m_last_page && i < ID_MAX_PAGES ? m_pages[i] : nullptr;
}

// Any value outside the enum falls to the default and selects the second parts-list flag.
std::int32_t& IDStairDataGeneral::ViewBuilt(IDView view)
{
    switch (view) {
    case ID_VIEW_STEPS:
        return m_steps_built;
    case ID_VIEW_STRINGERS:
        return m_stringers_built;
    case ID_VIEW_PARTS_LIST:
        return m_parts_list_built;
    case ID_VIEW_BANISTER_SIDE:
        return m_banister_side_built;
    case ID_VIEW_BANISTER_PARTS:
        return m_banister_parts_built;
    case ID_VIEW_PARTS_LIST2:
    default:
        return m_parts_list2_built;
    }
}

void IDStairDataGeneral::ClearViewsBuilt()
{
    m_steps_built = m_stringers_built = m_parts_list_built = 0;
    m_banister_side_built = m_banister_parts_built = m_parts_list2_built = 0;
}

int IDStairDataGeneral::BuildView(IDView view, double page_w, double page_h, int n, int centre,
                                  const std::function<void()>& worker)
{
    // InitDrawing runs first, so the worker always starts on an empty registry with fresh styles
    // and no page.
    InitDrawing(n);
    if (worker)
        worker();
    // Parts lists are never centred, whatever the centre flag says.
    const bool parts_list = view == ID_VIEW_PARTS_LIST || view == ID_VIEW_PARTS_LIST2;
    if (centre && !parts_list)
        CentrePage(n, page_w, page_h);
    ViewBuilt(view) = 1;
    // m_last_page is -1 when the worker placed nothing, giving 0 pages.
    return m_last_page + 1;
}

// ---------------------------------------------------------------------------------------------
// Block extents

void IDStairDataGeneral::CalcBlockExtents(BCDrawBlock* block, int n, int filter, double ox, double oy,
                                          double rotation)
{
    if (!block)
        return;
    // The box is written into the block itself; callers read it back from m_d.
    double* box = block->m_d;
    box[0] = box[1] = kEmptyMin;
    box[2] = box[3] = kEmptyMax;
    // m_cursor follows the object being measured and is set back to 0 at the end.
    block->m_cursor = 0;
    // A point of the block where the caller's frame shows it: turned (clockwise) and moved.
    const double rc = std::cos(rotation), rs = std::sin(rotation);
    // Turns clockwise by rotation, then moves by (ox, oy); e.g. rotation pi/2 takes (1, 0) to (ox,
    // oy - 1).
    const auto at = [&](double x, double y) { return std::pair(ox + rc * x + rs * y, oy + rc * y - rs * x); };
    for (int i = 0; i < block->m_count; ++i) {
        const BCDrawObject* o = block->m_list[i];
        // A null entry ends the object list even if m_count is larger.
        if (!o)
            break;
        block->m_cursor = i + 1;
        // Inserts bypass the layer filter; their own objects are filtered in the recursive call.
        if (filter != -1 && o->m_kind != BC_DRAW_INSERT_BLOCK && o->m_attribute != filter)
            continue;
        switch (o->m_kind) {
        case BC_DRAW_INSERT_BLOCK: {
            const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
            // A block measured in its own frame leaves its box in its m_d, which is merged below
            // after the recursion.
            if (!ins->m_block || IsStairInfo(ins->m_block))
                break;
            // Nested inserts compose: the inner block's origin and turn in this block's frame.
            const auto [ix, iy] = at(ins->m_x, ins->m_y);
            // The insert's rotation is given in degrees and added, converted to radians, to the
            // turn already in force.
            CalcBlockExtents(ins->m_block, n, filter, ix, iy, rotation + ins->m_rotation * std::numbers::pi / 180.0);
            const double* b = ins->m_block->m_d;
            Merge(box, b[0], b[1], b[2], b[3]);
            break;
        }
        case BC_DRAW_LINE:
            LineBox(static_cast<const BCDrawLine*>(o)->m_line, ox, oy, rotation, box);
            break;
        case BC_DRAW_ARC_LINE: {
            const BCArcLine& source = static_cast<const BCDrawArcLine*>(o)->m_path;
            double x0, y0, x1, y1;
            // The path's own box is used when there is nothing to move or turn.
            if (ox == 0.0 && oy == 0.0 && rotation == 0.0) {
                source.GetBoundingBox(x0, y0, x1, y1);
            } else {
                BCArcLine p(source);
                // The start point is moved by the offset and the start angle kept, so the whole
                // path shifts before it is turned about the new origin.
                p.SetStart(p.m_start_x + ox, p.m_start_y + oy, p.m_start_angle);
                p.RotateAbout(ox, oy, rotation);
                p.GetBoundingBox(x0, y0, x1, y1);
            }
            Merge(box, x0, y0, x1, y1);
            break;
        }
        case BC_DRAW_CIRCLE: {
            const auto* c = static_cast<const BCDrawCircle*>(o);
            const auto [cx, cy] = at(c->m_cx, c->m_cy);
            Merge(box, cx - c->m_radius, cy - c->m_radius, cx + c->m_radius, cy + c->m_radius);
            break;
        }
        case BC_DRAW_ELLIPTICAL_ARC: {
            // The part of the ellipse that is drawn: from the start angle through the sweep
            // (degrees, clockwise as the surface draws them), point by point.
            const auto* e = static_cast<const BCDrawEllipticalArc*>(o);
            // a and b are the half axes; a degenerate ellipse adds nothing to the box.
            const double a = e->m_width / 2.0, b = e->m_height / 2.0;
            if (a <= 0.0 || b <= 0.0)
                break;
            // Turns a polar angle in degrees into the ellipse parameter of the point at that angle
            // (x = a cos q, y = b sin q).
            const auto param = [a, b](double deg) {
                const double t = deg * std::numbers::pi / 180.0;
                const double q = std::atan2(a * std::sin(t), b * std::cos(t));
                // Whole turns are added back so that the parameter keeps the turn of t; with a = b
                // and t of 400 degrees the result stays near 400 degrees rather than the 40 that
                // atan2 returns.
                return q + std::round((t - q) / (2.0 * std::numbers::pi)) * 2.0 * std::numbers::pi;
            };
            const double t1 = param(e->m_start);
            double t2 = param(e->m_start + e->m_sweep);
            // A sweep of a full turn or more covers the whole ellipse; otherwise t2 is pushed a
            // turn along the sweep's direction so the range runs from t1 towards the sweep's side.
            if (std::fabs(e->m_sweep) >= 360.0)
                t2 = t1 + (e->m_sweep > 0 ? 2.0 : -2.0) * std::numbers::pi;
            else if (e->m_sweep >= 0.0 && t2 < t1)
                t2 += 2.0 * std::numbers::pi;
            else if (e->m_sweep < 0.0 && t2 > t1)
                t2 -= 2.0 * std::numbers::pi;
            const auto point = [&](double t) {
                // The minus makes positive parameters run towards -y, matching the clockwise
                // degrees of the arc.
                const auto [x, y] = at(e->m_cx + a * std::cos(t), e->m_cy - b * std::sin(t));
                Merge(box, x, y, x, y);
            };
            // its ends, its ends of the axes on the way and, turned, the points between
            constexpr int kSteps = 720;
            // 721 sampled points, ends included; after a turn the true extremes may lie between
            // them.
            for (int k = 0; k <= kSteps; ++k)
                point(t1 + (t2 - t1) * k / kSteps);
            const double quarter = std::numbers::pi / 2.0;
            const double lo = std::min(t1, t2), hi = std::max(t1, t2);
            // The first multiple of pi/2 at or above lo; e.g. lo = 0.3 gives pi/2, the first axis
            // end inside the range.
            const double first = std::ceil(lo / quarter) * quarter;
            for (int k = 0; k <= 8 && first + k * quarter <= hi; ++k)  // at most a turn and a bit
                point(first + k * quarter);
            break;
        }
        case BC_DRAW_DIM_LEN:
        case BC_DRAW_DIM_LEN_ALIGN_NEAR:
        case BC_DRAW_DIM_LEN_ALIGN_FAR: {
            const auto* d = static_cast<const BCDrawDimLen*>(o);
            BCLine moved;
            moved.CopyGeometry(d->m_line);
            // The dimension line is measured where it is drawn: moved (style size + offset) * n to
            // the side opposite m_side; e.g. size 2.5, offset 10, side 1 and n = 20 move it 250
            // mm.
            moved.MoveParallel((StyleSize(d->m_style) + d->m_offset) * -d->m_side * n);
            LineBox(moved, ox, oy, rotation, box);
            break;
        }
        case BC_DRAW_TEXT_LEFT:
        case BC_DRAW_TEXT_RIGHT:
        case BC_DRAW_TEXT_CENTER:
        case BC_DRAW_TEXT_CENTER_BOX: {
            if (m_extents_without_texts)
                break;  // the caller boxes the texts as they are written
            const auto* t = static_cast<const BCDrawTextLeft*>(o);
            // c is the text length as KCTextLength counts it, limited to BC_DRAW_TEXT_CAP.
            const double c = static_cast<double>(KCTextLength(t->m_text, BC_DRAW_TEXT_CAP));
            const double s = StyleSize(t->m_style);
            const auto [x, y] = at(t->m_x, t->m_y);
            // A rough width of 0.8 text heights per character; e.g. 5 characters, size 2.5 and n =
            // 20 give 200 model mm.
            const double w = c * s * 0.8 * n;
            // Half-width of a centred text from whole pairs of characters; the same 5 characters
            // give floor(2.5) = 2, i.e. 80 mm each side.
            const double h = std::floor(c / 2.0) * s * 0.8 * n;
            // Left texts extend right from the anchor, right texts left, centred texts both ways,
            // and boxed centred texts are also centred vertically on the anchor.
            if (o->m_kind == BC_DRAW_TEXT_LEFT)
                Merge(box, x, y, x + w, y + s * n);
            else if (o->m_kind == BC_DRAW_TEXT_RIGHT)
                Merge(box, x - w, y, x, y + s * n);
            else if (o->m_kind == BC_DRAW_TEXT_CENTER)
                Merge(box, x - h, y, x + h, y + s * n);
            else
                Merge(box, x - h, y - s * 0.5 * n, x + h, y + s * 0.5 * n);
            break;
        }
        default:  // angle dimensions and anything else count nothing
            break;
        }
    }
    block->m_cursor = 0;
}

void IDStairDataGeneral::CalcDrawnExtents(BCDrawBlock* block, int n, int texts)
{
    if (!block)
        return;
    // The flag makes CalcBlockExtents, and its recursive calls, skip the free texts, which are
    // then added from their written boxes below.
    m_extents_without_texts = true;
    CalcBlockExtents(block, n, -1, 0.0, 0.0, 0.0);
    m_extents_without_texts = false;
    if (!texts)
        return;
    double* box = block->m_d;
    // Each text box contributes its four corners, so a turned text is covered by its true corners.
    for (const IDTextBox& t : IDCollectTextBoxes(block, n, "stairinfo"))
        for (int k = 0; k < 4; ++k)
            Merge(box, t.x[k], t.y[k], t.x[k], t.y[k]);
}

// ---------------------------------------------------------------------------------------------
// Page layout

int IDStairDataGeneral::NewPage()
{
    // The page table has ID_MAX_PAGES slots; nothing is changed when it is full.
    if (m_last_page + 1 >= ID_MAX_PAGES) {
        OutputErrorMessage(u"IDStairDataGeneral::PlaceBlock: no page after page %d", m_last_page + 1);
        return 0;
    }
    char name[BC_DRAW_BLOCK_NAME_CAP];
    // The page block is named by its index, starting at Seite_0.
    std::snprintf(name, sizeof name, "Seite_%d", m_last_page + 1);
    BCDrawBlock* page = m_registry.AddBlock(name);
    if (!page) {
        OutputErrorMessage(u"IDStairDataGeneral::PlaceBlock: the registry holds no further page");
        return 0;
    }
    page->m_attribute = ID_LAYER_PAGE;
    // The counter moves only once a page block exists, so m_last_page always names a non-null
    // slot.
    ++m_last_page;
    m_pages[m_last_page] = page;
    return 1;
}

int IDStairDataGeneral::PlaceBlock(BCDrawBlock* block, int n, int mode, double page_w, double page_h, double gap,
                                   double& x, double& y)
{
    // The gap becomes model mm; e.g. n = 20 and gap 5 give 100 mm.
    const double e = n * gap;
    double x0 = 0.0, y0 = 0.0, w = 0.0, h = 0.0;
    // A block without a measurable object (its box empty) is placed as a point at its origin.
    if (block && block->m_d[0] <= block->m_d[2] && block->m_d[1] <= block->m_d[3]) {
        x0 = block->m_d[0];
        y0 = block->m_d[1];
        w = std::fabs(block->m_d[2] - block->m_d[0]);
        h = std::fabs(block->m_d[3] - block->m_d[1]);
    }
    // Before the first page every mode opens one: a row on no page would be lost.
    if (mode == ID_PLACE_ROWS && m_last_page >= 0) {
        // Both tests allow a gap before and after the block; the first branch keeps it in the
        // current row.
        const bool fits_width = m_row_x + w + 2 * e <= page_w;
        if (fits_width && m_row_y + h + 2 * e <= page_h) {
            // The block's lower left corner (x0, y0) lands one gap right of the row's end and one
            // gap above the row's base.
            x = m_row_start_x + m_row_x + e - x0;
            y = m_row_y + e - y0;
            // m_row_top tracks the highest block so that a new row starts above every block of the
            // current one.
            m_row_top = std::max(m_row_top, m_row_y + e + h);
            m_used_width = std::max(m_used_width, m_row_x + e + w);
            m_row_x += e + w;
            return 0;
        }
        // Only a block too wide for the row opens a new row, since the new row's base m_row_top
        // lies at or above the current base; a block too high here also fails the new row and goes
        // to a new page.
        if (!fits_width && m_row_top + h + 2 * e <= page_h) {
            m_row_y = m_row_top;
            x = m_row_start_x + e - x0;
            // A block that fits the page's width only without the gaps stands in its middle.
            if (w + 2 * e > page_w && w <= page_w)
                x = m_row_start_x + (page_w - w) / 2 - x0;
            y = m_row_y + e - y0;
            m_row_top = m_row_y + e + h;
            m_used_width = std::max(m_used_width, m_row_start_x + e + w);
            m_row_x = e + w;
            return 0;
        }
    }
    // A failed NewPage leaves x, y and the row state unchanged.
    if (!NewPage())
        return -1;
    // On a new page the block stands one gap in from the lower left corner.
    x = e - x0;
    y = e - y0;
    // A block that fits the page only without the gaps stands in its middle, clear of the frame.
    if (w + 2 * e > page_w && w <= page_w)
        x = (page_w - w) / 2 - x0;
    if (h + 2 * e > page_h && h <= page_h)
        y = (page_h - h) / 2 - y0;
    // Only row mode starts row state on the new page; page mode leaves it for the next row
    // placement.
    if (mode == ID_PLACE_ROWS) {
        m_row_x = w + e;
        m_row_top = h + e;
        m_used_width = w + e;
        m_row_y = 0.0;
    }
    return 0;
}

int IDStairDataGeneral::PlaceAndInsert(BCDrawBlock* block, int n, int mode, double page_w, double page_h,
                                       std::int32_t layer)
{
    if (!block)
        return 0;
    // The box used for placing is the drawn box, texts included, so texts stay on the page.
    CalcDrawnExtents(block, n);
    double x = 0.0, y = 0.0;
    // -1 from PlaceBlock means no page could be made; the block is then not inserted.
    if (PlaceBlock(block, n, mode, page_w, page_h, ID_PAGE_GAP, x, y) != 0)
        return 0;
    // The layer is set only after the block was placed, so a block that finds no page keeps its
    // old layer.
    if (layer >= 0)
        block->m_attribute = layer;
    BCDrawBlock* page = GetPage(m_last_page);
    // The result is what AddInsertBlock returns.
    return page ? page->AddInsertBlock(block, x, y, 0.0, 1.0) : 0;
}

void IDStairDataGeneral::CentrePage(int n, double page_w, double page_h, const char* except)
{
    BCDrawBlock* page = GetPage(0);
    if (!page)
        return;
    CalcDrawnExtents(page, n);
    const double* b = page->m_d;
    // An empty box (min > max) means nothing to centre, and the inserts stay as they are.
    if (b[0] > b[2] || b[1] > b[3])
        return;  // nothing measurable on the page
    // From where the content stands: the page gap as a rule, less for a block that fits the
    // page only without it and was centred when placed.
    const double dx = (page_w - (b[2] - b[0])) * 0.5 - b[0];
    // Worked example: page width 4000 with content from 100 to 3100 gives dx = (4000 - 3000) / 2 -
    // 100 = 400.
    const double dy = (page_h - (b[3] - b[1])) * 0.5 - b[1];
    // Only inserts are moved; any other object drawn directly on the page keeps its place.
    for (int i = 0; i < page->m_count && page->m_list[i]; ++i) {
        BCDrawObject* o = page->m_list[i];
        if (o->m_kind != BC_DRAW_INSERT_BLOCK)
            continue;
        auto* ins = static_cast<BCDrawInsertBlock*>(o);
        if (except && ins->m_block && std::strcmp(ins->m_block->m_name, except) == 0)
            continue;
        // Every moved insert gets the same shift, so the layout among the blocks is kept.
        ins->m_x += dx;
        ins->m_y += dy;
    }
}

int IDStairDataGeneral::TakeDimensionsIn(BCDrawBlock* block, int n, int from, double page_w, double page_h,
                                         float step, float least)
{
    // A step of zero or less would never shrink anything, so the block is left untouched.
    if (!block || step <= 0.0f)
        return 0;
    // Measures afresh on every call and leaves the new box in block->m_d; an empty box counts as
    // fitting.
    const auto fits = [&] {
        CalcDrawnExtents(block, n);
        const double* b = block->m_d;
        return b[0] > b[2] || (b[2] - b[0] <= page_w && b[3] - b[1] <= page_h);
    };
    if (fits())
        return 0;
    // What the block draws besides its dimensions and texts: a dimension taken in keeps out of it.
    double drawing[4] = {kEmptyMin, kEmptyMin, kEmptyMax, kEmptyMax};
    // The dimensions with their offsets (the row of a linear one, the radius of an angle) and
    // where each stood.
    struct Dim {
        BCDrawObject* object;
        float* offset;
        float start;
    };
    // Pointers into the block's own objects, valid while no object is added or removed.
    std::vector<Dim> dims;
    for (int i = 0; i < block->m_count && block->m_list[i]; ++i) {
        BCDrawObject* o = block->m_list[i];
        double x0, y0, x1, y1;
        switch (o->m_kind) {
        // Lines, paths and circles form the drawing box that a moved dimension must keep clear of.
        case BC_DRAW_LINE:
            LineBox(static_cast<const BCDrawLine*>(o)->m_line, 0.0, 0.0, 0.0, drawing);
            break;
        case BC_DRAW_ARC_LINE:
            static_cast<const BCDrawArcLine*>(o)->m_path.GetBoundingBox(x0, y0, x1, y1);
            Merge(drawing, x0, y0, x1, y1);
            break;
        case BC_DRAW_CIRCLE: {
            const auto* c = static_cast<const BCDrawCircle*>(o);
            Merge(drawing, c->m_cx - c->m_radius, c->m_cy - c->m_radius, c->m_cx + c->m_radius, c->m_cy + c->m_radius);
            break;
        }
        case BC_DRAW_DIM_LEN:
        case BC_DRAW_DIM_LEN_ALIGN_NEAR:
        case BC_DRAW_DIM_LEN_ALIGN_FAR:
        case BC_DRAW_DIM_ARC1:
        case BC_DRAW_DIM_ARC2:
        case BC_DRAW_DIM_ARC3:
            if (i >= from) {
                // The choice of offset field relies on the linear kinds being numbered no higher
                // than BC_DRAW_DIM_LEN_ALIGN_FAR and the arc kinds above it.
                float* offset = o->m_kind <= BC_DRAW_DIM_LEN_ALIGN_FAR ? &static_cast<BCDrawDimLen*>(o)->m_offset
                                                                        : &static_cast<BCDrawDimArc1*>(o)->m_offset;
                dims.push_back({o, offset, *offset});
            }
            break;
        default:
            break;
        }
    }
    // Dimensions taken in do not make the drawing itself smaller.
    if (drawing[0] <= drawing[2] && (drawing[2] - drawing[0] > page_w || drawing[3] - drawing[1] > page_h))
        return 0;
    // How far a dimension reaches as the block's box counts it: the line of a linear one, and
    // its text.
    const auto reach = [n](const BCDrawObject* o, double* box) {
        box[0] = box[1] = kEmptyMin;
        box[2] = box[3] = kEmptyMax;
        if (o->m_kind == BC_DRAW_DIM_LEN || o->m_kind == BC_DRAW_DIM_LEN_ALIGN_NEAR ||
            o->m_kind == BC_DRAW_DIM_LEN_ALIGN_FAR) {
            const auto* d = static_cast<const BCDrawDimLen*>(o);
            BCLine moved;
            moved.CopyGeometry(d->m_line);
            moved.MoveParallel((StyleSize(d->m_style) + d->m_offset) * -d->m_side * n);
            LineBox(moved, 0.0, 0.0, 0.0, box);
        }
        IDTextBox t;
        if (IDDimTextBox(o, n, t))
            for (int k = 0; k < 4; ++k)
                Merge(box, t.x[k], t.y[k], t.x[k], t.y[k]);
    };
    // Edge tolerance of 0.01 paper mm in model mm.
    const double tol = 0.01 * n;
    int moved = 0;
    // At most 100 single-row moves; each round moves one dimension by one step.
    for (int round = 0; round < 100; ++round) {
        // The box of the previous measurement, from the first fits call or the one that ended the
        // last round.
        const double b[4] = {block->m_d[0], block->m_d[1], block->m_d[2], block->m_d[3]};
        const bool wide = b[2] - b[0] > page_w, high = b[3] - b[1] > page_h;
        // One row per round, of a dimension that stands at an edge of the box too large and
        // gives way there; then the box is measured again.
        bool any = false;
        for (Dim& d : dims) {
            const float was = *d.offset;
            // The tolerance lets a float offset reach least exactly; e.g. step 2, least 6: 8 may
            // go to 6, and 7 may not go to 5.
            if (was - step < least - 1e-4f)
                continue;
            double e[4], f[4];
            reach(d.object, e);
            // Only edges of a side that is too large count, and a dimension counts when its reach
            // lies within tol of that edge.
            const bool left = wide && e[0] <= b[0] + tol, right = wide && e[2] >= b[2] - tol;
            const bool bottom = high && e[1] <= b[1] + tol, top = high && e[3] >= b[3] - tol;
            if (!left && !right && !bottom && !top)
                continue;
            *d.offset = was - step;
            reach(d.object, f);
            // The move counts only when the dimension's reach really draws back at an edge it
            // stood on.
            const bool gives = (left && f[0] > e[0] + tol) || (right && f[2] < e[2] - tol) ||
                               (bottom && f[1] > e[1] + tol) || (top && f[3] < e[3] - tol);
            // The first dimension in list order that gives way and stands clear is kept; every
            // other trial is undone.
            if (gives && IDDimensionStandsClear(block, n, d.object, drawing, 1)) {
                any = true;
                break;
            }
            *d.offset = was;
        }
        if (!any)
            break;
        ++moved;
        // Success returns at once with the offsets left at their new rows.
        if (fits())
            return moved;
    }
    // Not enough room: everything stays as it was.
    for (Dim& d : dims)
        *d.offset = d.start;
    // Re-measures so that m_d matches the restored offsets.
    CalcDrawnExtents(block, n);
    return 0;
}

void IDStairDataGeneral::PropagateLayer(BCDrawBlock* block)
{
    if (!block)
        return;
    // Depth first: each inserted block gets the parent's layer before its own inserts are visited,
    // so a block inserted at several places keeps the layer of the one visited last.
    for (int i = 0; i < block->m_count && block->m_list[i]; ++i) {
        const BCDrawObject* o = block->m_list[i];
        if (o->m_kind != BC_DRAW_INSERT_BLOCK)
            continue;
        BCDrawBlock* inner = static_cast<const BCDrawInsertBlock*>(o)->m_block;
        if (!inner)
            continue;
        inner->m_attribute = block->m_attribute;
        PropagateLayer(inner);
    }
}

// ---------------------------------------------------------------------------------------------
// Mirrored copies

void IDStairDataGeneral::CopyBlockMirrored(BCDrawBlock* source, BCDrawBlock* target)
{
    // Copying a block into itself would append to the list being read, so that case does nothing.
    if (!source || !target || source == target)
        return;
    for (int i = 0; i < source->m_count && source->m_list[i]; ++i) {
        const BCDrawObject* o = source->m_list[i];
        const std::int32_t layer = o->m_attribute;
        switch (o->m_kind) {
        case BC_DRAW_INSERT_BLOCK: {
            const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
            if (!ins->m_block)
                break;
            // The nested block is copied into a new registry block of the same name, leaving the
            // original unchanged for its other users.
            BCDrawBlock* copy = m_registry.AddBlock(ins->m_block->m_name);
            if (!copy) {
                OutputErrorMessage(u"IDStairDataGeneral::CopyBlockMirrored: the registry holds no further block");
                break;
            }
            CopyBlockMirrored(ins->m_block, copy);
            // Mirroring at the y axis negates the insert's x and its turn; the scale is set to 1.
            const float x = static_cast<float>(-ins->m_x), y = static_cast<float>(ins->m_y);
            const float r = static_cast<float>(-ins->m_rotation);
            target->AddInsertBlock(copy, x, y, r, 1.0);
            break;
        }
        case BC_DRAW_LINE: {
            const auto* l = static_cast<const BCDrawLine*>(o);
            BCLine m;
            m.CopyGeometry(l->m_line);
            m.MirrorX();
            target->AddLine(&m, layer, l->m_style);
            break;
        }
        case BC_DRAW_ARC_LINE: {
            const auto* p = static_cast<const BCDrawArcLine*>(o);
            BCArcLine m(p->m_path);
            m.MirrorX();
            target->AddArcLine(&m, layer, p->m_style);
            break;
        }
        case BC_DRAW_CIRCLE: {
            const auto* c = static_cast<const BCDrawCircle*>(o);
            target->AddCircle(layer, -c->m_cx, c->m_cy, c->m_radius, c->m_style);
            break;
        }
        case BC_DRAW_ELLIPTICAL_ARC: {
            // Platform degrees run from +x towards -y of the model: the mirror of the start
            // angle a is 180 - a, and the sweep turns the other way.
            const auto* e = static_cast<const BCDrawEllipticalArc*>(o);
            target->AddEllipticalArc(layer, -e->m_cx, e->m_cy, e->m_width, e->m_height, 180.0 - e->m_start,
                                     -e->m_sweep, e->m_style);
            break;
        }
        case BC_DRAW_DIM_LEN:
        case BC_DRAW_DIM_LEN_ALIGN_NEAR:
        case BC_DRAW_DIM_LEN_ALIGN_FAR: {
            const auto* d = static_cast<const BCDrawDimLen*>(o);
            BCLine m;
            m.CopyGeometry(d->m_line);
            // The line is reversed before mirroring, so its direction after the mirror keeps the
            // dimension on the same side; m_side is passed on unchanged.
            m.Reverse();
            m.MirrorX();
            // Lines shorter than half a millimetre after mirroring are left out.
            if (m.m_length < 0.5)
                break;
            // The near-aligned kind is added as far-aligned and the far-aligned kind as
            // near-aligned.
            if (o->m_kind == BC_DRAW_DIM_LEN)
                target->AddDimLen(layer, d->m_side, d->m_value_a, d->m_offset, d->m_text, d->m_style, &m);
            else if (o->m_kind == BC_DRAW_DIM_LEN_ALIGN_NEAR)
                target->AddDimLenAlignFar(layer, d->m_side, d->m_value_a, d->m_offset, d->m_text, d->m_style, &m);
            else
                target->AddDimLenAlignNear(layer, d->m_side, d->m_value_a, d->m_offset, d->m_text, d->m_style, &m);
            break;
        }
        case BC_DRAW_DIM_ARC1:
        case BC_DRAW_DIM_ARC2:
        case BC_DRAW_DIM_ARC3: {
            const auto* d = static_cast<const BCDrawDimArc1*>(o);
            BCLine a, b;
            a.CopyGeometry(d->m_line1);
            b.CopyGeometry(d->m_line2);
            a.MirrorX();
            b.MirrorX();
            // The arc dimensions get their side negated, since mirroring reverses the turn between
            // the two lines.
            if (o->m_kind == BC_DRAW_DIM_ARC1)
                target->AddDimArc1(layer, &a, &b, -d->m_side, d->m_value_a, d->m_offset, d->m_text, d->m_style);
            else if (o->m_kind == BC_DRAW_DIM_ARC2)
                target->AddDimArc2(layer, &a, &b, -d->m_side, d->m_value_a, d->m_offset, d->m_text, d->m_style);
            else
                target->AddDimArc3(layer, &a, &b, -d->m_side, d->m_value_a, d->m_offset, d->m_style);
            break;
        }
        case BC_DRAW_TEXT_LEFT:
        case BC_DRAW_TEXT_RIGHT:
        case BC_DRAW_TEXT_CENTER:
        case BC_DRAW_TEXT_CENTER_BOX: {
            const auto* t = static_cast<const BCDrawTextLeft*>(o);
            // Only the anchor's x is mirrored; the kind of alignment is kept, e.g. a left text at
            // x 30 becomes a left text at x -30.
            if (o->m_kind == BC_DRAW_TEXT_LEFT)
                target->AddTextLeft(layer, -t->m_x, t->m_y, t->m_style, t->m_text);
            else if (o->m_kind == BC_DRAW_TEXT_RIGHT)
                target->AddTextRight(layer, -t->m_x, t->m_y, t->m_style, t->m_text);
            else if (o->m_kind == BC_DRAW_TEXT_CENTER)
                target->AddTextCenter(layer, -t->m_x, t->m_y, t->m_style, t->m_text);
            else
                target->AddTextCenterBox(layer, -t->m_x, t->m_y, t->m_style, t->m_text);
            break;
        }
        default:
            break;
        }
    }
}
