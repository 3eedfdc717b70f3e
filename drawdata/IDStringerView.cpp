// The stringer and beam view ("Wangen" / "Holme"): beams of a beam construction, sheet and
// saddled stringers laid out with their steps, holes, post crosses and coordinate grid, the
// pieces of channel-section stringers with the stringers assembled from them, and the step
// mounts. Everything is read from the parts model of the drawing data.
//
// Parts-model keys used here: a location's key 1 is its flight, key 2 its side, key 4 the part
// number of a channel piece; its first station is where the member starts in the side view.
// A member's contours are the marks drawn on it (21 step, 26 post cross, 27 label) and its holes
// carry their kind in m_usage (21 stringer hole, 26 post hole).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "drawdata/IDMemberHelpers.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"

namespace {

// Angles arrive in degrees and are turned into radians with this constant before any sine or
// cosine is taken.
constexpr double kPi = std::numbers::pi;
// The layer a block gets once it is finished; PlaceFinished and the inserted part blocks set it,
// replacing kLayerFilling.
constexpr std::int32_t kLayerPlaced = 4;
constexpr std::int32_t kLayerFilling = ID_LAYER_PAGE;  // 31 while a block is being filled
constexpr std::int32_t kLayerStepMount = 16;
constexpr std::int32_t kLayerSteps = 9;
constexpr std::int32_t kLayerDetails = 10;
constexpr std::int32_t kLayerPosNr = 11;
constexpr std::int32_t kLayerHoles = 8;
// The longest span DrawStringer still marks every 200 mm; beyond it, or for a box that is not
// finite, no marks are drawn.
constexpr double kMaxMarkedLength = 100000.0;  // mm

// A length in whole millimetres, cut off as the measures show it; a length no stair has (a
// damaged project) is held at the largest one the text can take.
int WholeMillimetres(double mm)
{
    // NaN becomes 0, and the clamp keeps the value inside int's range so the cast, which cuts
    // toward zero, is defined: 1234.9 gives 1234 and -0.7 gives 0.
    return std::isnan(mm) ? 0 : static_cast<int>(std::clamp(mm, -2.0e9, 2.0e9));
}
constexpr std::int32_t kLayerAngles = 15;

int Flight(const IDMemberLocation& l) { return l.m_keys[1]; }
int Side(const IDMemberLocation& l) { return l.m_keys[2]; }
int PartNumber(const IDMemberLocation& l) { return l.m_keys[4]; }

// m_d is read as xmin, ymin, xmax, ymax; a null block or an inverted box counts as empty, while a
// single point (min equal to max) does not.
bool BoxEmpty(const BCDrawBlock* b) { return !b || b->m_d[0] > b->m_d[2] || b->m_d[1] > b->m_d[3]; }

void Line(BCDrawBlock* block, std::int32_t layer, BCDrawStyle* style, double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    block->AddLine(&l, layer, style);
}

// Kind 16 aligns the dimension near and 17 far; any other kind (15 in this file) adds a plain
// length dimension. The text position is always 0 and the offset goes in as float.
void DimLen(BCDrawBlock* block, int kind, std::int32_t layer, int side, double offset, BCDrawStyle* style,
            double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    const float off = static_cast<float>(offset);
    if (kind == 16)
        block->AddDimLenAlignNear(layer, side, 0.0f, off, nullptr, style, &l);
    else if (kind == 17)
        block->AddDimLenAlignFar(layer, side, 0.0f, off, nullptr, style, &l);
    else
        block->AddDimLen(layer, side, 0.0f, off, nullptr, style, &l);
}

// Turns a point clockwise about (cx, cy) as BCArcLine::RotateAbout does.
void Turn(double& x, double& y, double cx, double cy, double a)
{
    // A rotation matrix with the signs chosen for clockwise turning in a y-up system: turning (1,
    // 0) about the origin by pi/2 gives (0, -1).
    const double c = std::cos(a), s = std::sin(a);
    const double dx = x - cx, dy = y - cy;
    x = cx + c * dx + s * dy;
    y = cy + c * dy - s * dx;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Placing

int IDStairDataGeneral::PlaceFinished(BCDrawBlock* block, int n, int mode, double page_w, double page_h,
                                      std::int32_t layer, double rotation)
{
    // Returns 1 only when the block lands on a page; a null block, an empty box, a failed
    // PlaceBlock or a missing page give 0 and leave the block unplaced.
    if (!block)
        return 0;
    // The extents must exist before the box test and before PlaceBlock reads m_d.
    CalcDrawnExtents(block, n);
    if (BoxEmpty(block))
        return 0;  // nothing to show: an empty box would fill a page with nothing
    if (rotation != 0.0) {
        // The box of the block's box turned as the insert turns it.
        const double a = rotation * kPi / 180.0;
        const double* d = block->m_d;
        double box[4] = {1e300, 1e300, -1e300, -1e300};
        // k & 1 picks xmin or xmax and k & 2 picks ymin or ymax, so k = 0..3 visits the four
        // corners. Box 0,0,100,20 turned by 90 degrees gives corners (0,0), (0,-100), (20,0) and
        // (20,-100), hence the box 0,-100,20,0.
        for (int k = 0; k < 4; ++k) {
            double x = d[k & 1 ? 2 : 0], y = d[k & 2 ? 3 : 1];
            Turn(x, y, 0.0, 0.0, a);
            box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
        }
        // The turned box replaces m_d, so PlaceBlock sizes the space for the block as it will lie
        // on the page.
        std::copy(box, box + 4, block->m_d);
    }
    double x = 0.0, y = 0.0;
    if (PlaceBlock(block, n, mode, page_w, page_h, ID_PAGE_GAP, x, y) != 0)
        return 0;
    // Only here does the block leave kLayerFilling.
    block->m_attribute = layer;
    // The insert goes to the page numbered m_last_page, which is read after PlaceBlock has run.
    BCDrawBlock* page = GetPage(m_last_page);
    return page && page->AddInsertBlock(block, x, y, rotation, 1.0) ? 1 : 0;
}

BCDrawBlock* IDStairDataGeneral::NewViewBlock(const char* format, int a, int b, int c)
{
    // snprintf cuts an over-long name to the capacity and always ends it with a null.
    char name[BC_DRAW_BLOCK_NAME_CAP];
    // The format may use fewer than three of a, b and c; the unused ones are ignored.
    std::snprintf(name, sizeof name, format, a, b, c);
    BCDrawBlock* block = m_registry.AddBlock(name);
    if (!block)
        OutputErrorMessage(u"Zeichnung: kein Platz für den Block %s", name);
    else
        block->m_attribute = kLayerFilling;
    return block;
}

BCDrawBlock* IDStairDataGeneral::MirroredBlock(BCDrawBlock* block)
{
    if (!block)
        return nullptr;
    // The copy takes the source's name. The source block stays in the registry unplaced, and
    // callers replace their pointer with the result.
    BCDrawBlock* mirrored = m_registry.AddBlock(block->m_name);
    if (!mirrored) {
        OutputErrorMessage(u"Zeichnung: kein Platz für den gespiegelten Block");
        return nullptr;
    }
    mirrored->m_attribute = kLayerFilling;
    CopyBlockMirrored(block, mirrored);
    return mirrored;
}

double IDStairDataGeneral::LayFlatTurn(const BCArcLine& outline)
{
    // The height of the outline turned clockwise by t about its start, from the turned element
    // ends and, for arcs, the turned centre's y +/- r where the top or bottom of the circle lies
    // on the arc: the bounding box without copying and turning the path 1,571 times.
    const double sx = outline.m_start_x, sy = outline.m_start_y;
    struct Arc {
        double cx, cy, r, start, sweep;  // polar angles clockwise from +y
    };
    std::vector<std::pair<double, double>> points;
    std::vector<Arc> arcs;
    // The start itself, which is the origin after the shift.
    points.emplace_back(0.0, 0.0);
    for (int i = 0; i < outline.GetCount(); ++i) {
        const BCArcLineElement* e = outline.GetElement(i);
        // Element ends relative to the start. Each element starts where the previous one ended, so
        // the ends plus the origin cover every corner of the path.
        points.emplace_back(e->ex - sx, e->ey - sy);
        // The arc's start angle is atan2(dx, dy), measured from +y towards +x, which matches the
        // clockwise convention of Turn.
        if (e->IsArc())
            arcs.push_back({e->cx - sx, e->cy - sy, e->r, std::atan2(e->sx - e->cx, e->sy - e->cy), e->a});
    }
    // True when the polar angle theta lies on the arc.
    auto on_arc = [](const Arc& a, double theta) {
        // The distance from the arc start to theta in the sweep direction, folded into [0, 2pi).
        // With start 0, sweep pi/2 and theta -0.1 this gives 2pi - 0.1, so theta is not on the
        // arc.
        const double d = a.sweep > 0.0 ? theta - a.start : a.start - theta;
        const double m = std::fmod(std::fmod(d, 2.0 * kPi) + 2.0 * kPi, 2.0 * kPi);
        return m <= std::fabs(a.sweep) + 1e-12;
    };
    double best_t = 0.0, best_h = 0.0;
    // The result is in radians. i runs from 0 to 1570, since 1570 * 0.001 is still below pi/2 and
    // 1571 * 0.001 is not.
    for (int i = 0; i * 0.001 < 1.570796326794896; ++i) {
        const double t = i * 0.001, c = std::cos(t), s = std::sin(t);
        double lo = 1e300, hi = -1e300;
        for (const auto& [x, y] : points) {
            // The same y that Turn gives when it turns the point about the origin.
            const double ty = c * y - s * x;
            lo = std::min(lo, ty);
            hi = std::max(hi, ty);
        }
        for (const Arc& a : arcs) {
            const double cy = c * a.cy - s * a.cx;
            // Turned by t the polar angle phi becomes phi + t: the top at phi = -t, the bottom
            // at phi = pi - t.
            if (on_arc(a, -t))
                hi = std::max(hi, cy + a.r);
            if (on_arc(a, kPi - t))
                lo = std::min(lo, cy - a.r);
        }
        const double h = hi - lo;
        // i == 0 seeds the best with the unturned height. A later t must be lower by more than
        // 1e-9, so among ties the smallest turn wins.
        if (i == 0 || h < best_h - 1e-9) {
            best_h = h;
            best_t = t;
        }
    }
    return best_t;
}

// ---------------------------------------------------------------------------------------------
// Stringer drawing

int IDStairDataGeneral::DrawStringer(BCDrawBlock* block, std::int32_t layer_a, std::int32_t layer_b, int flight,
                                     int side, int n, int dims, int step_mode, int lay_flat, int pos_numbers,
                                     int posts, double* angle_out, int full)
{
    // Returns 0 when the block is null or when no stringer of this flight and side, its member or
    // its cross-section is found, and 1 otherwise; only the first matching location is drawn.
    if (!block)
        return 0;
    IDExportMetaData& m = m_parts;
    const IDMemberLocation* loc = nullptr;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation* l = m.GetLocation(i);
        if (l && (l->m_usage == ID_USAGE_STRINGER || l->m_usage == ID_USAGE_SADDLED_STRINGER) &&
            Flight(*l) == flight && Side(*l) == side) {
            loc = l;
            break;
        }
    }
    if (!loc)
        return 0;
    const IDMember* member = m.GetMember(loc->m_member);
    const IDCrossSection* cs = member ? m.GetCrossSection(member->m_cross_section) : nullptr;
    if (!member || !cs)
        return 0;
    // The member's start in the side view; the outline and every mark and hole are shifted by it
    // along x.
    const double station = loc->m_stations[0];

    BCArcLine outline;
    outline.CopyElements(cs->m_outline);
    outline.MoveTo(outline.m_start_x + station, outline.m_start_y);
    const double sx = outline.m_start_x, sy = outline.m_start_y;
    // A turn is sought only for lay_flat 1 and an outline with elements; otherwise the turn is 0.
    const double t = lay_flat == 1 && outline.GetCount() > 0 ? LayFlatTurn(outline) : 0.0;
    // angle_out receives degrees, and the turn used below is that angle converted back into
    // radians.
    const double angle = t * 180.0 / kPi;
    if (angle_out)
        *angle_out = angle;
    const double turn = angle * kPi / 180.0;
    // The outline turns about its own start, which is the point every mark and hole below also
    // turns about.
    outline.RotateAbout(sx, sy, turn);
    block->AddArcLine(&outline, layer_a, m_pen_layer_w035);

    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    // The turned outline's box gives the origin for every coordinate text below.
    outline.GetBoundingBox(xmin, ymin, xmax, ymax);
    // Marks a point with a radius-5 circle and writes its coordinates, relative to the box's
    // lower-left corner, at (tx, ty).
    auto coord = [&](double x, double y, double tx, double ty) {
        char16_t text[48];
        FormatText(text, 48, u"%.0f/%.0f", x - xmin, y - ymin);
        block->AddCircle(layer_b, x, y, 5.0, m_pen_c7_w018);
        block->AddTextCenter(layer_b, tx, ty, m_text_18, text);
    };
    const bool no_holes = member->m_holes.empty();

    // Steps and step holes are drawn only when full is non-zero; AddStringerDrawings passes 0 for
    // saddled stringers.
    if (full) {
        for (int id : member->m_contours) {
            const IDContour* c = m.GetContour(id);
            if (!c || c->m_usage != ID_USAGE_STEP)
                continue;
            BCArcLine step(c->m_outline);
            step.MoveTo(step.m_start_x + station, step.m_start_y);
            step.RotateAbout(sx, sy, turn);
            block->AddArcLine(&step, kLayerSteps, m_pen_c3_w018);
            const BCArcLineElement* e = nullptr;
            bool reversed = false;
            // Mode 1 always takes the step's first element. Modes 3 and 2 take one only when the
            // member has no holes, and mode 2 then takes element 4 with its ends swapped. Every
            // other case draws the step without coordinates.
            if (step_mode == 1 || (step_mode == 3 && no_holes))
                e = step.GetElement(0);
            else if (step_mode == 2 && no_holes) {
                e = step.GetElement(4);
                reversed = true;
            }
            if (!e)
                continue;
            const double px = reversed ? e->ex : e->sx, py = reversed ? e->ey : e->sy;
            const double qx = reversed ? e->sx : e->ex, qy = reversed ? e->sy : e->ey;
            // The first point's text goes 3.5 n below it and the second point's text 0.5 n above
            // it.
            coord(px, py, px, py - 3.5 * n);
            coord(qx, qy, qx, qy + 0.5 * n);
        }
        int k = 0;
        for (int id : member->m_holes) {
            const IDHole* h = m.GetHole(id);
            // index counts every hole of the member, skipped ones too, so the alternating text
            // rows follow the member's whole hole order.
            const int index = k++;
            if (!h || h->m_usage != ID_USAGE_STEP)
                continue;
            // Holes lie in the member's x/z plane, and z serves as the drawing's y.
            double hx = h->m_origin.x + station, hy = h->m_origin.z;
            Turn(hx, hy, sx, sy, turn);
            block->AddCircle(kLayerHoles, hx, hy, h->m_diameter / 2.0, m_pen_layer_w035);
            // A cross with arms of n each way plus the hole's coordinates, the text below the hole
            // for even indices and above it for odd ones.
            if (step_mode == 2 || step_mode == 3) {
                Line(block, layer_b, m_pen_c7_w018, hx, hy - n, hx, hy + n);
                Line(block, layer_b, m_pen_c7_w018, hx - n, hy, hx + n, hy);
                char16_t text[48];
                FormatText(text, 48, u"%.0f/%.0f", hx - xmin, hy - ymin);
                block->AddTextCenter(layer_b, hx, index % 2 == 0 ? hy - 3.5 * n : hy + 0.5 * n, m_text_18, text);
            }
        }
    }
    // Labels, in their stored place.
    for (int id : member->m_contours) {
        const IDContour* c = m.GetContour(id);
        if (!c || c->m_usage != ID_USAGE_STEP_MOUNT)
            continue;
        // The stored outline is drawn as it is, neither shifted by the station nor turned.
        block->AddArcLine(&c->m_outline, kLayerSteps, m_pen_c1);
        // The label sits at the middle of the first element's x span, at that element's start
        // height.
        if (const BCArcLineElement* e = c->m_outline.GetElement(0))
            block->AddTextCenter(kLayerSteps, (e->sx + e->ex) / 2.0, e->sy, m_text_scaled_18_c1, c->m_text);
    }
    // Post crosses are drawn only with posts 1, and their coordinate texts also need dims 1.
    if (posts == 1) {
        for (int id : member->m_contours) {
            const IDContour* c = m.GetContour(id);
            if (!c || c->m_usage != ID_USAGE_HOLE_OR_MARK)
                continue;
            BCArcLine cross(c->m_outline);
            cross.MoveTo(cross.m_start_x + station, cross.m_start_y);
            cross.RotateAbout(sx, sy, turn);
            block->AddArcLine(&cross, kLayerDetails, m_pen_c7_w018);
            if (dims == 1) {
                char16_t text[48];
                FormatText(text, 48, u"%.0f/%.0f", cross.m_start_x - xmin, cross.m_start_y - ymin);
                block->AddTextCenter(layer_b, cross.m_start_x, cross.m_start_y - 6.0 * n, m_text_18, text);
            }
        }
    }
    // Post holes are drawn whatever posts is.
    for (int id : member->m_holes) {
        const IDHole* h = m.GetHole(id);
        if (!h || h->m_usage != ID_USAGE_HOLE_OR_MARK)
            continue;
        double hx = h->m_origin.x + station, hy = h->m_origin.z;
        Turn(hx, hy, sx, sy, turn);
        block->AddCircle(kLayerHoles, hx, hy, h->m_diameter / 2.0, m_pen_layer_w035);
    }
    // The position number is boxed at the centre of the outline's box.
    if (pos_numbers == 1)
        block->AddTextCenterBox(kLayerPosNr, (xmin + xmax) / 2.0, (ymin + ymax) / 2.0, m_text_scaled_140,
                                member->m_position);

    if (dims == 1) {
        // Length marks start from xmin cut toward zero, so each mark text is a whole number of
        // millimetres from there.
        const double x0 = std::trunc(xmin);
        // Heights of the upper and the lower edge at x: the highest and the lowest crossing of
        // the vertical through x with the outline (arcs taken in chords of at most 2 degrees),
        // whichever way round the parts model writes the outline.
        const std::unique_ptr<BCArcLine> chords = outline.CreatePolygonized(2.0);
        auto crossings = [&](double x, double& upper, double& lower) {
            const BCArcLine& p = chords ? *chords : outline;
            bool found = false;
            for (int i = 0; i < p.GetCount(); ++i) {
                const BCArcLineElement* e = p.GetElement(i);
                const double x1 = std::min(e->sx, e->ex), x2 = std::max(e->sx, e->ex);
                // Elements that do not span x are skipped, with 1e-9 of slack at their ends.
                if (x < x1 - 1e-9 || x > x2 + 1e-9)
                    continue;
                // Sloped elements are interpolated: (0,0)-(100,50) at x = 40 gives 20. A vertical
                // element gives its upper end to the upper result and its lower end to the lower
                // result.
                const double y = x2 - x1 < 1e-12 ? std::max(e->sy, e->ey)
                                                  : e->sy + (e->ey - e->sy) * (x - e->sx) / (e->ex - e->sx);
                const double ylo = x2 - x1 < 1e-12 ? std::min(e->sy, e->ey) : y;
                upper = found ? std::max(upper, y) : y;
                lower = found ? std::min(lower, ylo) : ylo;
                found = true;
            }
            // Returns false when nothing spans x; upper and lower then keep the values of the
            // previous call.
            return found;
        };
        // One buffer is shared by the mark texts and by height, which overwrites it.
        char16_t text[32];
        auto height = [&](double x, double py, double ty) {
            block->AddCircle(layer_b, x, py, 5.0, m_pen_c7_w018);
            FormatText(text, 32, u"%.0f", py - ymin);
            // Heights closer than their texts are wide at this scale: the first one speaks.
            if (iddraw::TextClear(block, n, text, x, ty, m_text_18, 0))
                block->AddTextCenter(layer_b, x, ty, m_text_18, text);
        };
        double upper = 0.0, lower = 0.0;
        // A length mark every 200 mm; an outline that is not finite or longer than any stair's
        // stringer (a damaged project) gets none rather than without end.
        const int marks = std::isfinite(x0) && std::isfinite(xmax) && xmax - x0 <= kMaxMarkedLength
                              ? static_cast<int>(std::ceil((xmax - x0) / 200.0))
                              : 0;
        // Example: xmin 12.7 and xmax 1013 give x0 = 12 and a span of 1001, so ceil(5.005) = 6
        // marks at 0, 200, ..., 1000.
        for (int i = 0; i < marks; ++i) {
            const double x = x0 + 200.0 * i;
            FormatText(text, 32, u"%d", static_cast<int>(x - x0));
            block->AddTextCenter(layer_b, x, ymin - 10.0 * n, m_text_18, text);
            Line(block, layer_b, m_pen_c9, x, ymin, x, ymax);
            // Upper-edge heights go 2 n above the edge at each mark, only when full is set.
            if (full && crossings(x, upper, lower))
                height(x, upper, upper + 2.0 * n);
        }
        // The right end of the outline also gets its upper height, even when no mark falls on it.
        if (full && crossings(xmax, upper, lower))
            height(xmax, upper, upper + 2.0 * n);
        // Without full, the element end corners stand in for the heights; the walk stops at the
        // first element that reaches xmax.
        if (!full) {
            for (int i = 0; i < outline.GetCount(); ++i) {
                const BCArcLineElement* e = outline.GetElement(i);
                if (!(e->ex < xmax))
                    break;
                if (!e->IsPureTurn())  // a turn ends where the element before it ended
                    coord(e->ex, e->ey, e->ex, e->ey + 2.0 * n);
            }
        }
        // Lower-edge heights start at the second mark and go 4 n below the edge; saddled stringers
        // get these too.
        for (int i = 1; i < marks; ++i)
            if (const double x = x0 + 200.0 * i; crossings(x, upper, lower))
                height(x, lower, lower - 4.0 * n);
        // The right, bottom and top sides of the frame around the outline's box.
        Line(block, layer_b, m_pen_c9, xmax, ymin, xmax, ymax);
        Line(block, layer_b, m_pen_c9, xmin, ymin, xmax, ymin);
        Line(block, layer_b, m_pen_c9, xmin, ymax, xmax, ymax);
        // The overall width and height in whole millimetres, written beside the right side at its
        // bottom and top.
        FormatText(text, 32, u"%d", WholeMillimetres(xmax - xmin));
        block->AddTextLeft(layer_b, xmax, ymin, m_text_18, text);
        FormatText(text, 32, u"%d", WholeMillimetres(ymax - ymin));
        block->AddTextLeft(layer_b, xmax, ymax, m_text_18, text);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Beams

int IDStairDataGeneral::DrawBeamParts(BCDrawBlock* beam, std::int32_t layer_a, std::int32_t layer_b, int flight,
                                      int side, int n, int dims, int lay_flat, int pos_numbers, int posts,
                                      double* angle_out, int beam_number)
{
    // Returns -1 when the beam block is null or a part block cannot be made, which makes
    // AddStringerDrawings stop; otherwise returns 0.
    if (!beam)
        return -1;
    beam->m_attribute = kLayerPlaced;
    IDExportMetaData& m = m_parts;
    int part = 0;
    // Stations along the beam, unrolled: each part starts where the previous one ended in plan.
    double station = 0.0;
    double axis_x0 = 0.0, axis_z0 = 0.0, axis_x1 = 0.0, axis_z1 = 0.0;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation* l = m.GetLocation(i);
        if (!l || l->m_usage != ID_USAGE_BEAM || Flight(*l) != flight || Side(*l) != side)
            continue;
        const IDMember* member = m.GetMember(l->m_member);
        if (!member)
            continue;
        // One block per beam part, named by flight, side and the part's running count; layer 23
        // selects the other name prefix.
        BCDrawBlock* pb = NewViewBlock(layer_a == 23 ? "BAN_BEAMPART_F%dS%dP%d" : "BEAMPART_F%dS%dP%d",
                                   flight, side, part);
        if (!pb)
            return -1;
        ++part;
        // The axis from the location's frame: origin and the direction towards its x point.
        const double dx = l->m_x_point.x - l->m_origin.x, dy = l->m_x_point.y - l->m_origin.y;
        const double dz = l->m_x_point.z - l->m_origin.z;
        const double horizontal = std::hypot(dx, dy);
        // The part's slope in its vertical plane: the rise over the horizontal length of the
        // frame's x direction.
        const double slope = std::atan2(dz, horizontal);
        // A stored first station wins; a zero station means the part continues where the previous
        // one ended.
        const double start = l->m_stations[0] != 0.0 ? l->m_stations[0] : station;
        DrawStraightMember(*member, layer_a, pb, layer_b, 0, 0, 0, n);
        // The part's box must exist before the extents loop below reads it through the insert.
        CalcBlockExtents(pb, n, -1, 0.0, 0.0, 0.0);
        pb->m_attribute = kLayerPlaced;
        const double z = l->m_origin.z;
        // The insert turns by minus the slope in degrees, which lifts a rising part.
        beam->AddInsertBlock(pb, start, z, -slope * 180.0 / kPi, 1.0);
        // The part's horizontal advance is the longer of step length and length, projected by
        // cos(slope): a length of 2000 at 30 degrees advances 1732.
        station = start + std::max(member->m_step_length, member->m_length) * std::cos(slope);
        // The beam's own axis: from the first part's start to the last part's end.
        if (part == 1)
            axis_x0 = start, axis_z0 = z;
        // The axis end follows each part, so after the loop it is the last part's end, computed
        // from the length alone. An axis from (0, 0) to (3000, 1500) later yields atan2(1500,
        // 3000), about 26.57 degrees, as angle_out.
        axis_x1 = start + member->m_length * std::cos(slope);
        axis_z1 = z + member->m_length * std::sin(slope);
        if (pos_numbers == 1) {
            // A leader from the part's middle runs 200 to the right and 160 down, with the text 55
            // beyond its end.
            const double x1 = start + std::cos(slope) * member->m_length / 2.0;
            const double y1 = z + std::sin(slope) * member->m_length / 2.0;
            Line(beam, kLayerPosNr, m_pen_c7_w005, x1, y1, x1 + 200.0, y1 - 160.0);
            beam->AddTextCenterBox(kLayerPosNr, x1 + 255.0, y1 - 215.0, m_text_scaled_70, member->m_position);
        }
        if (posts == 1)
            for (int id : member->m_contours)
                if (const IDContour* c = m.GetContour(id))
                    beam->AddArcLine(&c->m_outline, kLayerDetails, m_pen_c7_w005);
    }

    // Extents of the inserted parts; only parts lying level start a dimension chain.
    double xmin = 99999.0, ymin = 99999.0, xmax = -99999.0, ymax = -99999.0;
    std::vector<double> starts;
    for (int i = 0; i < beam->GetCount(); ++i) {
        const BCDrawObject* o = beam->GetObject(i);
        if (!o || o->m_kind != BC_DRAW_INSERT_BLOCK)
            continue;
        const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
        if (!ins->m_block)
            continue;
        const double* d = ins->m_block->m_d;
        // A turned part gives only its insert y to ymin and contributes no x; its ymax adds the
        // part box's top to the insert y.
        const bool level = std::fabs(ins->m_rotation) < 1e-6;
        ymin = std::min(ymin, level ? d[1] + ins->m_y : ins->m_y);
        ymax = std::max(ymax, ins->m_y + d[3]);
        if (level) {
            // The left edges of level parts, in insert order (which is location order); the chain
            // is drawn in that order.
            starts.push_back(d[0] + ins->m_x);
            xmin = std::min(xmin, d[0] + ins->m_x);
            xmax = std::max(xmax, d[2] + ins->m_x);
        }
    }
    if (starts.empty() && part > 0) {
        // A beam of turned parts only: x from the beam block's own box, no chain.
        CalcBlockExtents(beam, n, -1, 0.0, 0.0, 0.0);
        if (!BoxEmpty(beam)) {
            xmin = beam->m_d[0];
            xmax = beam->m_d[2];
            ymin = beam->m_d[1];
            ymax = beam->m_d[3];
        }
    }
    // Dimensions, the number and the lay-flat angle need at least one part and a box that is not
    // inverted.
    const bool measured = part > 0 && xmin <= xmax && ymin <= ymax;
    if (dims == 1 && measured) {
        // The chain of the parts; a piece too short for its text at this scale takes the next
        // row, and the overall length stands above the highest row.
        float top = 8.0f;
        const auto chain = [&](double x0, double x1) {
            DimLen(beam, 15, layer_b, 1, 8.0, m_text_25_extra, x0, ymax, x1, ymax);
            // MoveDimClear returns the row the dimension ended in, and top keeps the highest so
            // the overall length clears every row.
            top = std::max(top, iddraw::MoveDimClear(beam, n, 5.0f, 3));
        };
        for (std::size_t k = 0; k + 1 < starts.size(); ++k)
            chain(starts[k], starts[k + 1]);
        if (!starts.empty()) {
            chain(starts.back(), xmax);
            // The overall length runs from the first level part to the right edge, 5 above the
            // highest chain row.
            DimLen(beam, 15, layer_b, 1, top + 5.0, m_text_25_extra, starts.front(), ymax, xmax, ymax);
        } else {
            // Without level parts, only the overall length is drawn, at row 13.
            DimLen(beam, 15, layer_b, 1, 13.0, m_text_25_extra, xmin, ymax, xmax, ymax);
        }
        // The beam's height, measured down the right side.
        DimLen(beam, 15, layer_b, 1, 8.0, m_text_25_extra, xmax, ymax, xmax, ymin);
        iddraw::MoveDimClear(beam, n, 5.0f, 4);
    }
    if (pos_numbers == 1 && measured) {
        char16_t text[16];
        // beam_number comes from the caller's running count of side and flight pairs.
        FormatText(text, 16, u"%i", beam_number);
        const double x = starts.empty() ? xmin : starts.front();
        beam->AddTextCenterBox(kLayerPosNr, x + 200.0, ymax - 200.0, m_text_scaled_140, text);
    }
    // Laid flat by the direction of its own axis: a level beam stays level (the box of a beam
    // would turn even a level one by its height over its length).
    if (angle_out)
        *angle_out = lay_flat == 1 && measured && axis_x1 > axis_x0
                         ? std::atan2(axis_z1 - axis_z0, axis_x1 - axis_x0) * 180.0 / kPi
                         : 0.0;
    // An axis that does not run towards +x, or an unmeasured beam, leaves angle_out at 0.
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Channel stringer pieces

void IDStairDataGeneral::DrawChannelStringerPart(const IDMember& member, BCDrawBlock* block, std::int32_t layer_a,
                                                 std::int32_t layer_b, int dims, int step_mode, int posts, int n,
                                                 int mirrored)
{
    if (!block)
        return;
    IDExportMetaData& m = m_parts;
    const IDCrossSection* cs = m.GetCrossSection(member.m_cross_section);
    // The section height is 0 when there is no cross-section or its size is not positive; the
    // piece is drawn centred on y = 0, from -h/2 to +h/2.
    const double h = cs && cs->m_size_a > 0.0 ? cs->m_size_a : 0.0;
    // The piece length is the step length unless that is 0.
    const double L = member.m_step_length != 0.0 ? member.m_step_length : member.m_length;
    const double f1 = member.m_end_offset_a, f2 = member.m_end_offset_b;
    // Each end records the top (tx, ty) and bottom (bx, by) points that the long edges join, the
    // drawn cut outline if any, and its cut angle, where 90 marks a square end.
    struct End {
        double tx, ty, bx, by;
        const BCArcLine* visible = nullptr;
        BCArcLine copy;
        double angle = 90.0;
    } ends[2];
    const IDCutout* cuts[2] = {nullptr, nullptr};
    const int ncut = static_cast<int>(member.m_cutouts.size());
    // Two cutouts go to the start and the end in stored order. A single one goes to the end when
    // its origin x is non-zero and to the start otherwise.
    if (ncut == 2) {
        cuts[0] = m.GetCutout(member.m_cutouts[0]);
        cuts[1] = m.GetCutout(member.m_cutouts[1]);
    } else if (ncut == 1) {
        const IDCutout* c = m.GetCutout(member.m_cutouts[0]);
        if (c && c->m_origin.x != 0.0)
            cuts[1] = c;
        else
            cuts[0] = c;
    }
    for (int e = 0; e < 2; ++e) {
        End& end = ends[e];
        const double base = e == 0 ? 0.0 : L;
        const IDCutout* c = cuts[e];
        // A cut without elements is drawn as a square end.
        if (!c || c->m_outline.GetCount() == 0) {
            // A square end runs from +h/2 down to -h/2 at x = base.
            Line(block, layer_a, m_pen_layer_w035, base, h / 2.0, base, -h / 2.0);
            end.tx = base, end.ty = h / 2.0, end.bx = base, end.by = -h / 2.0;
            continue;
        }
        const double a = e == 0 ? member.m_start_cut_angle : member.m_end_cut_angle;
        const double f = e == 0 ? f1 : f2;
        end.angle = a;
        // The cut's start is moved along x by base: 0 for the start end and L for the far end.
        const double x0 = c->m_outline.m_start_x + base, y0 = c->m_outline.m_start_y;
        BCArcLine second;
        end.copy.CopyElements(c->m_outline);
        second.CopyElements(c->m_outline);
        // A cut at 0 or 180 degrees is drawn once; any other angle is drawn as two outlines, f to
        // either side.
        if (a == 0.0 || a == 180.0) {
            end.copy.MoveTo(x0, y0);
            block->AddArcLine(&end.copy, layer_a, m_pen_layer_w035);
        } else {
            // Example: a = 45 and f = 10 put the first outline at x0 - 10 and the second at x0 +
            // 10; a negative angle swaps them.
            const double first = a > 0.0 ? x0 - f : x0 + f;
            const double other = a > 0.0 ? x0 + f : x0 - f;
            end.copy.MoveTo(first, y0);
            second.MoveTo(other, y0);
            block->AddArcLine(&end.copy, layer_a, m_pen_layer_w035);
            // The second outline is dashed for a positive angle on a mirrored piece, or for a
            // non-positive angle on an unmirrored piece.
            const bool dashed = a > 0.0 ? mirrored != 0 : mirrored == 0;
            block->AddArcLine(&second, layer_a, dashed ? m_pen_layer_dashed : m_pen_layer_w035);
        }
        const BCArcLineElement* e0 = end.copy.GetElement(0);
        const BCArcLineElement* el = end.copy.GetElement(end.copy.GetCount() - 1);
        // The edges join the first outline's start and end; the second outline does not move them.
        end.tx = e0->sx, end.ty = e0->sy, end.bx = el->ex, end.by = el->ey;
        end.visible = &end.copy;
    }
    // Row offsets for dimensions above the piece (g), below it (l) and to its right (f), each
    // starting at 8 and growing as rows fill.
    double g = 8.0, l = 8.0, f = 8.0;
    // Cuts at these angles are perpendicular ends and get no cut dimensions; the default angle of
    // 90 makes square ends behave the same way.
    auto suppressed = [](double a) { return a == -90.0 || a == 90.0 || a == 270.0; };
    if (dims == 1) {
        for (int e = 0; e < 2; ++e) {
            const End& end = ends[e];
            if (!end.visible || suppressed(end.angle))
                continue;
            const BCArcLineElement* e0 = end.visible->GetElement(0);
            const BCArcLineElement* el = end.visible->GetElement(end.visible->GetCount() - 1);
            // A start end whose first element runs leftwards has its horizontal run dimensioned
            // above the piece, and the top row moves out to 18.
            if (e == 0 && e0->ex < e0->sx) {
                DimLen(block, 15, layer_b, 1, 8.0, m_text_25_extra, e0->ex, end.ty, e0->sx, end.ty);
                g = std::max(g, 18.0);
            } else if (e == 1 && (end.bx > e0->sx || end.by < e0->ey)) {
                DimLen(block, 15, layer_b, 1, 8.0, m_text_25_extra, e0->sx, end.ty, e0->ex, end.ty);
                g = std::max(g, 18.0);
            }
            // The cut's bottom run is dimensioned along the lower edge, below the piece, and the
            // bottom row moves out to 18.
            if ((e == 0 && el->ex > el->sx) || (e == 1 && (end.tx > el->ex || end.ty > el->sy))) {
                DimLen(block, 15, layer_b, -1, 8.0, m_text_25_extra, el->sx, end.by, el->ex, end.by);
                l = std::max(l, 18.0);
            }
            // At the end of the cut's first piece that lies further into the piece.
            const int inward = e == 0 ? 1 : -1;
            // Inward is +x at the start end and -x at the far end. A start end whose first element
            // runs from x = 5 to x = 0 counts as start_inside, so the angle sits at x = 5.
            const bool start_inside = (e0->sx - e0->ex) * inward >= 0.0;
            const double cx = start_inside ? e0->sx : e0->ex, cy = start_inside ? e0->sy : e0->ey;
            const double ox = start_inside ? e0->ex : e0->sx, oy = start_inside ? e0->ey : e0->sy;
            iddraw::AddCutAngle(block, kLayerAngles, cx, cy, ox, oy, inward, 13.0f, m_text_25_extra);
        }
    }
    // Edges, and for a U section the inner faces of its flanges.
    Line(block, layer_a, m_pen_layer_w035, ends[0].tx, ends[0].ty, ends[1].tx, ends[1].ty);
    Line(block, layer_a, m_pen_layer_w035, ends[0].bx, ends[0].by, ends[1].bx, ends[1].by);
    // The inner flange faces of a U section lie h/15 inside each edge and are dashed; they need a
    // non-zero h.
    if (cs && cs->m_kind == ID_SECTION_U && h / 15.0 != 0.0) {
        const double d = h / 15.0;
        Line(block, layer_a, m_pen_layer_dashed, ends[0].tx, ends[0].ty - d, ends[1].tx, ends[1].ty - d);
        Line(block, layer_a, m_pen_layer_dashed, ends[0].bx, ends[0].by + d, ends[1].bx, ends[1].by + d);
    }
    // xmin and xmax come from what has been drawn so far: the ends, the edges and any cut
    // dimensions.
    CalcBlockExtents(block, n, -1, 0.0, 0.0, 0.0);
    const double xmin = block->m_d[0], xmax = block->m_d[2];
    // Ty and By are the start end's top and bottom, the lines that every top and bottom dimension
    // measures along.
    const double Ty = ends[0].ty, By = ends[0].by;
    const bool holes = !member.m_holes.empty();
    // In mode 3, holes are measured instead of steps: those at the highest z along the top and
    // those at the lowest z along the bottom, each a row further out. The right column then moves
    // to 13.
    if (step_mode == 3 && holes && dims == 1) {
        double hi = -1e300, lo = 1e300;
        for (int id : member.m_holes)
            if (const IDHole* hole = m.GetHole(id))
                hi = std::max(hi, hole->m_origin.z), lo = std::min(lo, hole->m_origin.z);
        for (int id : member.m_holes)
            if (const IDHole* hole = m.GetHole(id); hole && std::fabs(hole->m_origin.z - hi) < 1e-6) {
                DimLen(block, 17, layer_b, 1, g, m_text_25_extra, xmin, Ty, hole->m_origin.x, Ty);
                g += 5.0;
            }
        for (int id : member.m_holes)
            if (const IDHole* hole = m.GetHole(id); hole && std::fabs(hole->m_origin.z - lo) < 1e-6) {
                DimLen(block, 16, layer_b, 1, l, m_text_25_extra, hole->m_origin.x, By, xmin, By);
                l += 5.0;
            }
        // Right-side heights run from the lowest hole down to the bottom edge and from the top
        // edge down to the highest hole.
        DimLen(block, 15, layer_b, 1, 8.0, m_text_25_extra, xmax, lo, xmax, By);
        DimLen(block, 15, layer_b, 1, 8.0, m_text_25_extra, xmax, Ty, xmax, hi);
        f = 13.0;
    }
    // Steps.
    std::vector<const IDContour*> steps;
    for (int id : member.m_contours)
        if (const IDContour* c = m.GetContour(id); c && c->m_usage == ID_USAGE_STEP)
            steps.push_back(c);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const BCArcLine& o = steps[k]->m_outline;
        block->AddArcLine(&o, kLayerSteps, m_pen_c3_w018);
        const BCArcLineElement* e = nullptr;
        bool reversed = false;
        // Element 0 is used for mode 1, for mode 3 without holes and for mode 2 with holes; mode 2
        // without holes takes element 4 reversed. Mode 3 with holes leaves the steps
        // undimensioned, since its holes were measured above.
        if (step_mode == 1 || (step_mode == 3 && !holes) || (step_mode == 2 && holes))
            e = o.GetElement(0);
        else if (step_mode == 2)
            e = o.GetElement(4), reversed = true;  // an outline of under five elements: no dimensions
        if (!e || dims != 1)
            continue;
        const double px = reversed ? e->ex : e->sx, py = reversed ? e->ey : e->sy;
        const double qx = reversed ? e->sx : e->ex, qy = reversed ? e->sy : e->ey;
        // For each step, the top dimension runs from xmin to its first point and the bottom
        // dimension from its second point back to xmin.
        DimLen(block, 17, layer_b, 1, g, m_text_25_extra, xmin, Ty, px, Ty);
        DimLen(block, 16, layer_b, 1, l, m_text_25_extra, qx, By, xmin, By);
        // Only the last step gets the right-side heights, and only after it do all three rows
        // advance.
        if (k + 1 == steps.size()) {
            DimLen(block, 15, layer_b, 1, f, m_text_25_extra, xmax, qy, xmax, By);
            DimLen(block, 15, layer_b, 1, f, m_text_25_extra, xmax, Ty, xmax, py);
            f += 5.0, g += 5.0, l += 5.0;
        }
    }
    for (int id : member.m_contours) {
        const IDContour* c = m.GetContour(id);
        if (!c || c->m_usage != ID_USAGE_STEP_MOUNT)
            continue;
        block->AddArcLine(&c->m_outline, kLayerSteps, m_pen_c1);
        // The step mount's text sits at the middle of its first element.
        if (const BCArcLineElement* e = c->m_outline.GetElement(0))
            block->AddTextCenter(kLayerSteps, (e->sx + e->ex) / 2.0, (e->sy + e->ey) / 2.0, m_text_scaled_18_c1,
                                 c->m_text);
    }
    if (posts == 1) {
        // Every post cross is measured from xmin on row g. Only the first one advances the top row
        // and gets a right-side height to its start.
        bool first = true;
        for (int id : member.m_contours) {
            const IDContour* c = m.GetContour(id);
            if (!c || c->m_usage != ID_USAGE_HOLE_OR_MARK)
                continue;
            block->AddArcLine(&c->m_outline, kLayerDetails, m_pen_c7_w018);
            if (dims == 1) {
                DimLen(block, 17, layer_b, 1, g, m_text_25_extra, xmin, Ty, c->m_outline.m_start_x, Ty);
                if (first) {
                    g += 5.0;
                    DimLen(block, 15, layer_b, 1, f, m_text_25_extra, xmax, Ty, xmax, c->m_outline.m_start_y);
                    f += 5.0;
                }
            }
            first = false;
        }
    }
    // Every hole is drawn, whatever its kind, at its stored x and z.
    for (int id : member.m_holes)
        if (const IDHole* hole = m.GetHole(id))
            block->AddCircle(kLayerHoles, hole->m_origin.x, hole->m_origin.z, hole->m_diameter / 2.0,
                             m_pen_layer_w035);
    // The overall length comes last, on the outermost top row reached.
    if (dims == 1)
        DimLen(block, 15, layer_b, 1, g, m_text_25_extra, xmin, Ty, xmax, Ty);
}

// Draws the first channel-piece location whose part number is piece. Returns 0 in every case,
// drawing nothing when no location matches or its member is missing.
int IDStairDataGeneral::DrawStringerPart(BCDrawBlock* block, int* side_out, std::int32_t layer_a,
                                         std::int32_t layer_b, int piece, int n, int dims, int step_mode,
                                         int pos_numbers, int posts, int mirrored)
{
    IDExportMetaData& m = m_parts;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation* l = m.GetLocation(i);
        if (!l || l->m_usage != ID_USAGE_CHANNEL_STRINGER || PartNumber(*l) != piece)
            continue;
        const IDMember* member = m.GetMember(l->m_member);
        if (!member)
            return 0;
        DrawChannelStringerPart(*member, block, layer_a, layer_b, dims, step_mode, posts, n, mirrored);
        if (side_out)
            *side_out = Side(*l);
        // The position number goes 120 to the right of the drawn box and 30 above the section's
        // top edge.
        if (pos_numbers == 1) {
            const IDCrossSection* cs = m.GetCrossSection(member->m_cross_section);
            const double h = cs ? cs->m_size_a : 0.0;
            block->AddTextCenter(kLayerPosNr, block->m_d[2] + 120.0, h / 2.0 + 30.0, m_text_scaled_100,
                                 member->m_position);
        }
        return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Step mounts

int IDStairDataGeneral::AddStepMountDrawings(double page_w, double page_h, int n, int dims, int pos_numbers,
                                             int pack)
{
    // k counts only step mounts, numbering their blocks 0, 1, and so on.
    int k = 0;
    for (int i = 0; i < m_parts.m_members.GetCount(); ++i) {
        const IDMember* member = m_parts.GetMember(i);
        if (!member || member->m_usage != ID_USAGE_STEP_MOUNT)
            continue;
        BCDrawBlock* block = NewViewBlock("STEPMOUNT_%i", k);
        // -1 stops the loop when the registry has no room; AddStringerDrawings ignores the result.
        if (!block)
            return -1;
        DrawStraightMember(*member, 26, block, 28, 1, dims, 1, n);
        CalcBlockExtents(block, n, -1, 0.0, 0.0, 0.0);
        if (pos_numbers == 1) {
            char16_t text[ID_POSITION_CAP + 16];
            // A member standing for several mounts shows its count, so a count of 3 gives the
            // position followed by "(3x)".
            if (member->m_count > 1)
                FormatText(text, ID_POSITION_CAP + 16, u"%s (%dx)", KCToUtf8(member->m_position).c_str(),
                           member->m_count);
            else
                FormatText(text, ID_POSITION_CAP + 16, u"%s", KCToUtf8(member->m_position).c_str());
            block->AddTextLeft(28, block->m_d[2], block->m_d[3] - 3.5 * n, m_text_35, text);
        }
        // pack is the placing mode. A block that does not fit stays unplaced, and the loop goes
        // on.
        PlaceFinished(block, n, pack, page_w, page_h, kLayerStepMount);
        ++k;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The workers

int IDStairData::AddStringerDrawings(double page_w, double page_h, int n, int dims, int step_mode, int lay_flat,
                                     int pos_numbers, int posts, int pack)
{
    // Every exit returns 0, the early ones included.
    if (!StylesReady())
        return 0;
    IDExportMetaData& m = m_parts;
    int w = 0, pieces = 0, fmax = 0;
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation* l = m.GetLocation(i);
        if (!l)
            continue;
        // The last location whose usage lies in the beam..channel range decides the view's kind
        // for the whole stair.
        if (l->m_usage >= ID_USAGE_BEAM && l->m_usage <= ID_USAGE_CHANNEL_STRINGER)
            w = l->m_usage;
        if (l->m_usage == ID_USAGE_CHANNEL_STRINGER)
            ++pieces;
        // The highest flight is held within 0..2, so each side gets at most three flights; step
        // mount locations do not count.
        if (l->m_usage != ID_USAGE_STEP_MOUNT)
            fmax = std::max(fmax, std::clamp(Flight(*l), 0, 2));
    }
    const int dir = m.m_direction;
    // Blocks of side 0 with direction -1, and of side 1 with direction 1, are mirrored before
    // placing.
    auto mirror_rule = [dir](int side) { return (side == 0 && dir == -1) || (side == 1 && dir == 1); };

    if (w == ID_USAGE_BEAM) {
        // b counts every side and flight pair, side first: with fmax 1 the numbers run S0F0 = 1,
        // S0F1 = 2, S1F0 = 3 and S1F1 = 4.
        int b = 0;
        for (int S = 0; S < 2; ++S)
            for (int F = 0; F <= fmax; ++F) {
                BCDrawBlock* block = NewViewBlock("BEAM_F%dS%d", F, S);
                if (!block)
                    return 0;
                block->m_attribute = kLayerFilling;
                ++b;
                double a = 0.0;
                // a receives the lay-flat angle in degrees, and PlaceFinished turns the insert by
                // it.
                if (DrawBeamParts(block, 8, 10, F, S, n, dims, lay_flat, pos_numbers, posts, &a, b) < 0)
                    return 0;
                PlaceFinished(block, n, pack, page_w, page_h, kLayerPlaced, a);
            }
    } else if (w == ID_USAGE_STRINGER || w == ID_USAGE_SADDLED_STRINGER) {
        for (int S = 0; S < 2; ++S)
            for (int F = 0; F <= fmax; ++F) {
                BCDrawBlock* block = NewViewBlock("STRINGER_F%dS%d", F, S);
                if (!block)
                    return 0;
                // Plain stringers are drawn with steps and holes; saddled stringers get full 0.
                DrawStringer(block, 8, 10, F, S, n, dims, step_mode, lay_flat, pos_numbers, posts, nullptr,
                             w == ID_USAGE_STRINGER ? 1 : 0);
                // The mirrored copy is placed instead, and the unmirrored block stays in the
                // registry.
                if (mirror_rule(S) && !(block = MirroredBlock(block)))
                    return 0;
                PlaceFinished(block, n, pack, page_w, page_h, kLayerPlaced);
            }
    } else if (w == ID_USAGE_CHANNEL_STRINGER) {
        // Pieces are numbered 0 to pieces - 1, where pieces is the count of channel locations.
        for (int p = 0; p < pieces; ++p) {
            BCDrawBlock* block = NewViewBlock("STRINGER_PART_%d", p);
            if (!block)
                return 0;
            // The piece's side decides its hidden lines before it is drawn.
            int side = -1;
            for (int i = 0; i < m.m_locations.GetCount() && side < 0; ++i)
                if (const IDMemberLocation* l = m.GetLocation(i);
                    l && l->m_usage == ID_USAGE_CHANNEL_STRINGER && PartNumber(*l) == p)
                    side = Side(*l);
            // Mirror flag 2 is passed when the piece will be mirrored, and it decides which cut
            // outlines come out dashed.
            DrawStringerPart(block, &side, 8, 10, p, n, dims, step_mode, pos_numbers, posts,
                             mirror_rule(side) ? 2 : 0);
            if (mirror_rule(side) && !(block = MirroredBlock(block)))
                return 0;
            PlaceFinished(block, n, pack, page_w, page_h, kLayerPlaced);
        }
        int r = 0;
        for (int S = 0; S < 2; ++S)
            for (int F = 0; F <= fmax; ++F) {
                BCDrawBlock* block = NewViewBlock("STRINGER_F%dS%d", F, S);
                if (!block)
                    return 0;
                ++r;
                for (int i = 0; i < m.m_locations.GetCount(); ++i) {
                    const IDMemberLocation* l = m.GetLocation(i);
                    if (!l || l->m_usage != ID_USAGE_CHANNEL_STRINGER || Side(*l) != S || Flight(*l) != F)
                        continue;
                    // A fresh block per piece, drawn without dimensions, step marks or position
                    // text; its own boxed number is added below.
                    BCDrawBlock* piece = NewViewBlock("STR_PART_%d", PartNumber(*l));
                    if (!piece)
                        return 0;
                    DrawStringerPart(piece, nullptr, 8, 10, PartNumber(*l), n, 0, 0, 0, posts,
                                     mirror_rule(S) ? 2 : 0);
                    CalcBlockExtents(piece, n, -1, 0.0, 0.0, 0.0);
                    if (pos_numbers == 1)
                        if (const IDMember* mm = m.GetMember(l->m_member))
                            piece->AddTextCenterBox(kLayerPosNr, (piece->m_d[0] + piece->m_d[2]) / 2.0,
                                                    (piece->m_d[1] + piece->m_d[3]) / 2.0, m_text_scaled_70,
                                                    mm->m_position);
                    piece->m_attribute = kLayerPlaced;
                    // The slope runs from the side-view start to the end. atan keeps it between
                    // -90 and 90 degrees, and a run with dx 0 is taken as level.
                    const double dx = l->m_side_view_end.x - l->m_side_view_start.x;
                    const double dy = l->m_side_view_end.y - l->m_side_view_start.y;
                    const double slope = dx != 0.0 ? std::atan(dy / dx) : 0.0;
                    // The piece goes in at its side-view start, turned by minus the slope just as
                    // the beam parts are.
                    block->AddInsertBlock(piece, l->m_side_view_start.x, l->m_side_view_start.y,
                                          -slope * 180.0 / kPi, 1.0);
                }
                if (dims == 1) {
                    // The assembly's overall width along the top and its height down the right
                    // side.
                    CalcBlockExtents(block, n, 8, 0.0, 0.0, 0.0);
                    if (!BoxEmpty(block)) {
                        const double* d = block->m_d;
                        const double x0 = d[0], y0 = d[1], x1 = d[2], y1 = d[3];
                        DimLen(block, 15, 10, 1, 8.0, m_text_25_extra, x0, y1, x1, y1);
                        DimLen(block, 15, 10, 1, 8.0, m_text_25_extra, x1, y1, x1, y0);
                    }
                }
                // The extents are taken again after the dimensions, to place the number.
                CalcBlockExtents(block, n, -1, 0.0, 0.0, 0.0);
                if (pos_numbers == 1 && !BoxEmpty(block)) {
                    char16_t text[16];
                    // r counts side and flight pairs in the same order as b in the beam branch.
                    FormatText(text, 16, u"%i", r);
                    block->AddTextCenterBox(kLayerPosNr, block->m_d[2] + 120.0, block->m_d[3] - 120.0,
                                            m_text_scaled_140, text);
                }
                if (mirror_rule(S) && !(block = MirroredBlock(block)))
                    return 0;
                PlaceFinished(block, n, pack, page_w, page_h, kLayerPlaced);
            }
    }
    // Step mounts follow the stringers in every kind of view.
    AddStepMountDrawings(page_w, page_h, n, dims, pos_numbers, pack);
    return 0;
}

int IDSpiralStairData::AddStringerDrawings(double page_w, double page_h, int n, int dims, int step_mode,
                                           int lay_flat, int pos_numbers, int posts, int pack)
{
    if (!StylesReady())
        return 0;
    IDExportMetaData& m = m_parts;
    const int dir = m.m_direction;
    int r = 0;
    // Every stringer location gets a block, and the flight is always 0.
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation* l = m.GetLocation(i);
        if (!l || l->m_usage != ID_USAGE_STRINGER)
            continue;
        ++r;
        const int side = Side(*l);
        BCDrawBlock* block = NewViewBlock("STRINGER_F%dS%d", 0, side);
        if (!block)
            return 0;
        // The running count r goes in as full, so every spiral stringer is drawn with its steps
        // and holes.
        DrawStringer(block, 8, 10, 0, side, n, dims, step_mode, lay_flat, pos_numbers, posts, nullptr, r);
        // The same mirror rule as mirror_rule in IDStairData::AddStringerDrawings.
        if (((side == 0 && dir == -1) || (side == 1 && dir == 1)) && !(block = MirroredBlock(block)))
            return 0;
        PlaceFinished(block, n, pack, page_w, page_h, kLayerPlaced);
    }
    return 0;
}

int IDStairData::BuildStringersView(double page_w, double page_h, int n, int dims, int step_mode, int lay_flat,
                                    int pos_numbers, int posts, int pack, int centre)
{
    // BuildView runs the lambda to fill the view. AddStringerDrawings' result is dropped, and
    // BuildView's result is returned.
    return BuildView(ID_VIEW_STRINGERS, page_w, page_h, n, centre, [&] {
        AddStringerDrawings(page_w, page_h, n, dims, step_mode, lay_flat, pos_numbers, posts, pack);
    });
}

int IDSpiralStairData::BuildStringersView(double page_w, double page_h, int n, int dims, int step_mode,
                                          int lay_flat, int pos_numbers, int posts, int pack, int centre)
{
    return BuildView(ID_VIEW_STRINGERS, page_w, page_h, n, centre, [&] {
        AddStringerDrawings(page_w, page_h, n, dims, step_mode, lay_flat, pos_numbers, posts, pack);
    });
}
