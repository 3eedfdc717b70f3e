// Arc-line paths on the 2D surface: outlined, filled, hatched, as the area between two paths
// and with point marks and a direction arrow.

#include <cmath>
#include <numbers>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/draw2d/BCGDI.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/BCGDIWorld.h"

namespace {

using bcgdi::WX;
using bcgdi::WY;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180.0 / kPi;

// Starts a new figure at (x, y) when the path has no current point, and otherwise draws a line to
// it. A path's first element therefore opens the figure, and any gap before a later element is
// bridged by a straight line.
void LineToOrMove(cairo_t* cr, double x, double y)
{
    if (cairo_has_current_point(cr))
        cairo_line_to(cr, x, y);
    else
        cairo_move_to(cr, x, y);
}

// Appends the path's elements to the current figure, x negated when m = −1. An arc is the arc
// of its circle from the start angle through the sweep (angles clockwise on screen from +x);
// elements with r ≤ 1e-6 (pure turns) add nothing.
void AddPathElements(cairo_t* cr, const BCArcLine& path, int m)
{
    for (int i = 0; i < path.GetCount(); ++i) {
        const BCArcLineElement& e = *path.GetElement(i);
        if (e.r <= 1e-6)
            continue;
        // A zero angle marks a straight element. It runs from its start to its end point, both in
        // world units; x is negated first when the path is mirrored.
        if (e.a == 0.0) {
            LineToOrMove(cr, WX(m * e.sx), WY(e.sy));
            cairo_line_to(cr, WX(m * e.ex), WY(e.ey));
            continue;
        }
        // Mirroring flips the sign of the sweep. For a non-negative sweep, 180° is taken off the
        // start. Example: m = 1, sa = π/2, a = π/2 gives sweep 90°, start −90°, a1 = −π/2, a2 = 0.
        // With a = −π/2 instead, sweep is −90° and start is 90°, so a1 = π/2 and a2 = 0.
        const double sweep = m * e.a * kDeg;
        const double start = sweep < 0 ? m * e.sa * kDeg : m * e.sa * kDeg - 180.0;
        const double a1 = start / kDeg, a2 = (start + sweep) / kDeg;
        const double cx = WX(m * e.cx), cy = WY(e.cy), r = 0.2 * e.r;
        // When the arc opens the figure, it begins exactly at its first point. Otherwise cairo_arc
        // itself adds a line from the current point to the arc's start, which joins it to the
        // previous element.
        if (!cairo_has_current_point(cr))
            cairo_move_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        // cairo_arc runs toward increasing angles and cairo_arc_negative toward decreasing ones,
        // so the sign of the mirrored sweep picks between them.
        if (sweep >= 0)
            cairo_arc(cr, cx, cy, r, a1, a2);
        else
            cairo_arc_negative(cr, cx, cy, r, a1, a2);
    }
}

}  // namespace

// The hit outline is the path's start point, then the end point of each element whose radius
// passes the same 1e-6 test as drawing. An arc therefore adds only its end, so the region follows
// the chord rather than the curve.
void BCGDI::AddPathHitPoints(BCGDIHitRegion* region, const BCArcLine& path, int m)
{
    AddHitPoint(region, m * path.m_start_x, path.m_start_y);
    for (int i = 0; i < path.GetCount(); ++i) {
        const BCArcLineElement& e = *path.GetElement(i);
        if (e.r > 1e-6)
            AddHitPoint(region, m * e.ex, e.ey);
    }
}

// Used by both DrawArcLine and DrawArcLineHatched. The steps run in order: optional construction
// radii, the path itself, fill and stroke, the hit region, then the point marks.
void BCGDI::DrawArcLineFigure(KCGraphics* g, const BCArcLine& path, int flags, int id, int dash,
                              std::uint32_t outline, std::uint32_t fill, bool hatched)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    const int m = (flags & BCGDI_MIRROR) ? -1 : 1;
    if (m_construction_lines) {
        // The radius lines of every arc, red and dashed; the pen width meant for the path is
        // kept for it.
        const float once = m_pen_width_once, base = m_pen_width_base;
        for (int i = 0; i < path.GetCount(); ++i) {
            const BCArcLineElement& e = *path.GetElement(i);
            // Only true arcs get radius lines, one from the centre to the start and one from the
            // centre to the end. Straight elements and turns are skipped.
            if (e.r <= 1e-6 || e.a == 0.0)
                continue;
            BCLine radius;
            radius.SetFromPoints(m * e.cx, e.cy, m * e.sx, e.sy);
            m_pen_width_once = 0.0f;
            DrawLine(g, radius, 1, 0x0000FF);
            radius.SetFromPoints(m * e.cx, e.cy, m * e.ex, e.ey);
            m_pen_width_once = 0.0f;
            DrawLine(g, radius, 1, 0x0000FF);
        }
        m_pen_width_once = once;
        m_pen_width_base = base;
    }
    // Clears any path left over from earlier drawing, so the fill and stroke cover only this
    // path's elements.
    cairo_new_path(cr);
    AddPathElements(cr, path, m);
    if (hatched) {
        // The hatch lines are fully transparent: only the light yellow background shows.
        if (flags & BCGDI_FILL) {
            // The opacity is m_fill_alpha out of 255; for example, 128 gives about 0.5. Using
            // fill_preserve keeps the path for the outline stroke that follows.
            cairo_set_source_rgba(cr, 1.0, 1.0, 0xB9 / 255.0, m_fill_alpha / 255.0);
            cairo_fill_preserve(cr);
        }
        // Only the outline bit of the flags is passed on, with no fill and no dash, so the path
        // that was just filled is only stroked.
        FillAndStroke(g, flags & BCGDI_OUTLINE, 0, outline, 0);
    } else {
        FillAndStroke(g, flags, fill, outline, dash);
    }
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* r = BeginHitRegion(id);
        AddPathHitPoints(r, path, m);
        EndHitRegion();
    }
    // Each of the path's points gets a circle of model radius 15 in the outline colour. The id is
    // −1 and the flags hold only OUTLINE, so no hit region is added for the marks.
    if (flags & BCGDI_POINT_MARKS) {
        for (int i = 0; i < path.GetPointCount(); ++i) {
            const BCArcLinePoint& p = *path.GetPoint(i);
            DrawCircle(g, 0, BCGDI_OUTLINE, -1, 0, outline, p.x, p.y, 15);
        }
    }
}

void BCGDI::DrawArcLine(KCGraphics* g, const BCArcLine& path, int flags, int id, int dash, std::uint32_t outline,
                        std::uint32_t fill)
{
    DrawArcLineFigure(g, path, flags, id, dash, outline, fill, false);
}

void BCGDI::DrawArcLineHatched(KCGraphics* g, const BCArcLine& path, int flags, int id, std::uint32_t outline)
{
    // A hatched figure has no dash and no fill colour of its own. Its fill comes from the fixed
    // colour set in DrawArcLineFigure.
    DrawArcLineFigure(g, path, flags, id, 0, outline, 0, true);
}

void BCGDI::DrawArcLineArea(KCGraphics* g, const BCArcLine& first, const BCArcLine& second, int flags, int id,
                            std::uint32_t outline, std::uint32_t fill)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    const int m = (flags & BCGDI_MIRROR) ? -1 : 1;
    cairo_new_path(cr);
    // The second path is appended right after the first. Its opening element is therefore joined
    // to the first path's end by a line.
    AddPathElements(cr, first, m);
    AddPathElements(cr, second, m);
    // Back from the end of the second path to the start of the first.
    const BCArcLineElement* head = first.GetCount() > 0 ? first.GetElement(0) : nullptr;
    const BCArcLineElement* tail = second.GetCount() > 0 ? second.GetElement(second.GetCount() - 1) : nullptr;
    if (head && tail) {
        LineToOrMove(cr, WX(m * tail->ex), WY(tail->ey));
        cairo_line_to(cr, WX(m * head->sx), WY(head->sy));
    }
    FillAndStroke(g, flags, fill, outline, 0);
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* r = BeginHitRegion(id);
        AddPathHitPoints(r, first, m);
        AddPathHitPoints(r, second, m);
        // Repeating the first path's start closes the hit polygon where it began.
        AddHitPoint(r, m * first.m_start_x, first.m_start_y);
        EndHitRegion();
    }
}

void BCGDI::DrawArcLineWithMarks(KCGraphics* g, const BCArcLine& path, int flags, std::uint32_t outline,
                                 std::uint32_t fill)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    // One pen for the path, the marks and the arrow.
    const double width = m_pen_width_once > 0.0f ? m_pen_width_once : m_pen_width_base / Zoom();
    // Both widths are reset once they have been read. The one-off width therefore serves this call
    // only, and later drawing starts from a base of 1.
    m_pen_width_once = 0.0f;
    m_pen_width_base = 1.0f;
    // cairo_stroke clears the path, so each group of marks that follows starts on an empty path.
    auto stroke = [&] {
        cairo_set_line_width(cr, width);
        SetColour(cr, outline);
        cairo_stroke(cr);
    };
    cairo_new_path(cr);
    AddPathElements(cr, path, 1);
    if (flags & BCGDI_FILL) {
        SetColour(cr, fill, m_fill_alpha);
        cairo_fill_preserve(cr);
    }
    if (flags & BCGDI_OUTLINE)
        stroke();
    // Without this, a fill with no outline would leave its preserved path to be stroked along with
    // the marks.
    cairo_new_path(cr);
    if (flags & BCGDI_POINT_MARKS) {
        for (int i = 0; i < path.GetPointCount(); ++i) {
            const BCArcLinePoint& p = *path.GetPoint(i);
            // Each circle starts its own sub-path, so it is not joined to the previous one by a
            // line.
            cairo_new_sub_path(cr);
            // The radius is 2 world units, which is 10 model units. The start circle below is 8
            // world units, or 40 model units.
            cairo_arc(cr, WX(p.x), WY(p.y), 0.2 * 10.0, 0, 2 * kPi);
        }
        stroke();
    }
    if (flags & BCGDI_START_END_MARKS) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, WX(path.m_start_x), WY(path.m_start_y), 0.2 * 40.0, 0, 2 * kPi);
        stroke();
        // The arrowhead is a triangle with its tip at the end point. Its other corners lie 100
        // model units back along the angles a ± 0.6. With a = 0 they are at about (ex − 56.5, ey −
        // 82.5) and (ex + 56.5, ey − 82.5), so the arrow points toward +y.
        const double ex = path.m_end_x, ey = path.m_end_y, a = path.m_end_angle;
        cairo_move_to(cr, WX(ex), WY(ey));
        cairo_line_to(cr, WX(ex - 100 * std::sin(a + 0.6)), WY(ey - 100 * std::cos(a + 0.6)));
        cairo_line_to(cr, WX(ex - 100 * std::sin(a - 0.6)), WY(ey - 100 * std::cos(a - 0.6)));
        cairo_close_path(cr);
        stroke();
    }
    g->CheckStatus();
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* r = BeginHitRegion(0);
        AddPathHitPoints(r, path, 1);
        EndHitRegion();
    }
}
