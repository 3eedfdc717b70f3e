// The drawing primitives of the 2D surface: texts, dimensions, circles, bands, polygons,
// lines, arcs, bitmaps and railing bands. Geometry comes in model millimetres and is drawn in
// world units (x' = 0.2 · x, y' = −0.2 · y) under the graphics' world transform.

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/draw2d/BCGDI.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "foundation/draw2d/BCGDIWorld.h"
#include "foundation/geometry/BCGeom.h"

namespace {

using bcgdi::WX;
using bcgdi::WY;

constexpr double kPi = std::numbers::pi;

// Adds to the current path an elliptical arc in world units in the box (x, y, w, h), with
// start and sweep angles in degrees measured clockwise on screen from +x (angles of the
// ellipse's points, not of its parameter).
void PathArc(cairo_t* cr, double x, double y, double w, double h, double start, double sweep)
{
    // An empty box adds nothing. This also avoids scaling the matrix by zero.
    if (w <= 0 || h <= 0)
        return;
    const double a = w / 2, b = h / 2;
    // The point (a cos p, b sin p) lies at polar angle t when p = atan2(a sin t, b cos t). Example
    // for a circle: t = 370° is about 6.458 rad, atan2 gives about 0.175, (t − p)/2π rounds to 1,
    // and so p becomes about 6.458.
    auto param = [a, b](double deg) {
        const double t = deg * kPi / 180.0;
        // The parameter of the point at polar angle t, kept in the same turn as t.
        const double p = std::atan2(a * std::sin(t), b * std::cos(t));
        return p + std::round((t - p) / (2 * kPi)) * 2 * kPi;
    };
    const double t1 = param(start);
    double t2 = param(start + sweep);
    // A sweep of a full turn or more is drawn as exactly one turn.
    if (std::abs(sweep) >= 360.0)
        t2 = t1 + (sweep > 0 ? 2 * kPi : -2 * kPi);
    // The unit circle is scaled into the ellipse, and then the matrix is restored. cairo stores
    // path points in device space, so the shape stays as built, and a later stroke's width is not
    // stretched by a and b.
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, x + a, y + b);
    cairo_scale(cr, a, b);
    // Each end angle is kept on the far side of the start in the direction of the sweep, as
    // cairo_arc and cairo_arc_negative need.
    if (sweep >= 0)
        cairo_arc(cr, 0, 0, 1, t1, t2 >= t1 ? t2 : t2 + 2 * kPi);
    else
        cairo_arc_negative(cr, 0, 0, 1, t1, t2 <= t1 ? t2 : t2 - 2 * kPi);
    cairo_set_matrix(cr, &saved);
}

}  // namespace

// --- Texts and dimensions ---

int BCGDI::DrawText(KCGraphics* g, std::uint32_t colour, int flags, int id, const char16_t* text, int size, double x,
                    double y)
{
    // Returns 0 when nothing is drawn and 1 otherwise.
    if (!text || !g)
        return 0;
    const std::string utf8 = KCToUtf8(text);
    double w = 0, h = 0;
    MeasureText(g, utf8.c_str(), size, &w, &h);
    // The text is placed in a frame of its own and the transform set back to what it was, so
    // that drawing after it inside a pushed transform stays in place.
    const cairo_matrix_t saved = g->GetTransform();
    cairo_matrix_t m = saved;
    cairo_matrix_translate(&m, WX(x), WY(y));
    g->SetTransform(m);
    SetColour(g->Cairo(), colour);
    ShowText(g, utf8.c_str(), size, 0.0, -h / 2, 0);
    g->SetTransform(saved);
    // The recorded box is w by h world units, centred on the text's anchor (WX(x), WY(y)).
    // Dimension 0 marks it as plain text.
    const double xs[4] = {WX(x) - w / 2, WX(x) + w / 2, WX(x) + w / 2, WX(x) - w / 2};
    const double ys[4] = {WY(y) - h / 2, WY(y) - h / 2, WY(y) + h / 2, WY(y) + h / 2};
    AddTextBox(xs, ys, text, 0, flags, id);
    return 1;
}

bool BCGDI::TextFreeAt(KCGraphics* g, const char16_t* text, int size, double x, double y, double gap) const
{
    if (!g || !text)
        return true;
    double w = 0, h = 0;
    MeasureText(g, KCToUtf8(text).c_str(), size, &w, &h);
    // w / 0.4 is half the width in model units. Example: w = 20 world units gives 50 model units
    // on each side, plus the gap.
    return BoxFree(x - w / 0.4 - gap, x + w / 0.4 + gap, y - h / 0.4 - gap, y + h / 0.4 + gap);
}

bool BCGDI::BoxFree(double x0, double x1, double y0, double y1) const
{
    // This is an open-interval overlap test against the axis-aligned bounds of each recorded box,
    // so boxes that only touch count as free. The fixed table size bounds the loop as well as the
    // count.
    for (int i = 0; i < m_text_count && i < BCGDI_MAX_TEXTS; ++i) {
        const BCGDITextBox& t = m_texts[i];
        const double tx0 = *std::min_element(t.x, t.x + 4), tx1 = *std::max_element(t.x, t.x + 4);
        const double ty0 = *std::min_element(t.y, t.y + 4), ty1 = *std::max_element(t.y, t.y + 4);
        if (x0 < tx1 && tx0 < x1 && y0 < ty1 && ty0 < y1)
            return false;
    }
    return true;
}

// The result is in model units, and it is zero when there is no graphics or no text.
void BCGDI::TextExtent(KCGraphics* g, const char16_t* text, int size, double* w, double* h) const
{
    *w = *h = 0.0;
    if (!g || !text)
        return;
    MeasureText(g, KCToUtf8(text).c_str(), size, w, h);
    *w /= 0.2;
    *h /= 0.2;
}

void BCGDI::AddTextBox(const double* wx, const double* wy, const char16_t* text, int dimension, int flags, int id)
{
    // Corners are stored in model units (x / 0.2, −y / 0.2). The text is cut to 31 characters.
    // When the table is full the box is not recorded, but the hit region is still added.
    if (m_text_count < BCGDI_MAX_TEXTS) {
        BCGDITextBox& t = m_texts[m_text_count++];
        for (int i = 0; i < 4; ++i) {
            t.x[i] = wx[i] / 0.2;
            t.y[i] = -wy[i] / 0.2;
        }
        t.dimension = dimension;
        KCCopyText(t.text, 32, std::u16string_view(text, KCTextLength(text, 31)));
    }
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* r = BeginHitRegion(id);
        for (int i = 0; i < 4; ++i)
            AddHitPoint(r, wx[i] / 0.2, -wy[i] / 0.2);
        EndHitRegion();
    }
}

void BCGDI::DrawDimTick(KCGraphics* g, const BCLine& p, int dash, std::uint32_t colour, double size)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    const double d = size / 2;
    const double ex = p.m_x2, ey = p.m_y2;
    const double sx = p.m_sin, sy = p.m_cos;  // direction
    const double rx = p.m_cos, ry = -p.m_sin;  // right normal
    cairo_move_to(cr, WX(p.m_x1), WY(p.m_y1));
    cairo_line_to(cr, WX(ex + d * sx), WY(ey + d * sy));
    cairo_move_to(cr, WX(ex + d * sx + d * rx), WY(ey + d * sy + d * ry));
    cairo_line_to(cr, WX(ex - d * sx - d * rx), WY(ey - d * sy - d * ry));
    StrokeHairline(g, dash, colour);
}

void BCGDI::StrokeHairline(KCGraphics* g, int dash, std::uint32_t colour) const
{
    cairo_t* cr = g->Cairo();
    // A width of one over the zoom. The dash is cleared after the stroke, so later strokes are
    // solid.
    const double w = 1.0 / Zoom();
    cairo_set_line_width(cr, w);
    SetDash(cr, dash, w);
    SetColour(cr, colour);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

namespace {

// Angle by which a dimension text along a line of angle `angle` is turned (degrees): upright
// or turned half round, so that it always reads from left to right. `turned` tells whether
// the extra half turn was added.
double DimTextAngle(double angle, bool* turned)
{
    // Examples: angle −π/2 gives 0° with no turn. Angle π/2 gives 90° plus the extra 180°, which
    // is 270°.
    double a = BCNormalizeAngle(angle);
    if (a >= kPi)
        a = -kPi;
    double deg = (angle + kPi / 2) * 180.0 / kPi;
    const bool extra = !(a > -(kPi + 1e-6) && a < -1e-6);
    if (extra)
        deg += 180.0;
    if (turned)
        *turned = extra;
    return deg;
}

}  // namespace

BCGDI::DimTextPlace BCGDI::PlaceDimText(KCGraphics* g, const BCLine& line, const char16_t* text, int direction) const
{
    DimTextPlace p;
    BCLine a(line);
    if (direction < 0)
        a.Reverse();
    p.b = a;
    p.b.MoveParallel(-m_dim_distance);
    p.t = 2.5 * m_dim_text_size;
    if (text)
        KCCopyText(p.buf, 64, std::u16string_view(text, KCTextLength(text, 64)));
    else
        FormatText(p.buf, 64, g_fmt_whole, line.m_length * g_display_factor);
    p.utf8 = KCToUtf8(p.buf);
    MeasureText(g, p.utf8.c_str(), m_dim_text_size, &p.w, &p.h);
    p.turn = DimTextAngle(p.b.m_angle, nullptr) * kPi / 180.0;
    // A text wider than the measure itself stands beyond its second tick, on the dimension line
    // carried on to it, not over the ticks.
    p.text_w = p.w / 0.2;  // model
    double along = 0.0;
    // Example: b of length 100, t = 25 and text_w = 150 give along = 50 + 12.5 + 75 = 137.5. The
    // text's centre then sits 87.5 past the second end: t/2 beyond the tick plus half the text.
    if (p.text_w > p.b.m_length)
        along = p.b.m_length / 2 + p.t / 2 + p.text_w / 2;
    p.mx = WX((p.b.m_x1 + p.b.m_x2) / 2 + along * p.b.m_sin);
    p.my = WY((p.b.m_y1 + p.b.m_y2) / 2 + along * p.b.m_cos);
    const double c = std::cos(p.turn), sn = std::sin(p.turn);
    // In the text's frame the box spans −w/2..w/2 across and −h..0 up, matching ShowText at −h in
    // DrawDimension. It is then rotated by the turn and moved to (mx, my).
    const double us[4] = {-p.w / 2, p.w / 2, p.w / 2, -p.w / 2};
    const double vs[4] = {-p.h, -p.h, 0, 0};
    for (int i = 0; i < 4; ++i) {
        p.wx[i] = p.mx + us[i] * c - vs[i] * sn;
        p.wy[i] = p.my + us[i] * sn + vs[i] * c;
    }
    return p;
}

void BCGDI::DrawDimension(KCGraphics* g, const BCLine& line, const char16_t* text, int flags, int id, int direction,
                          int dash, std::uint32_t colour)
{
    if (!g)
        return;
    BCLine a(line);
    if (direction < 0)
        a.Reverse();
    // Line a is offset by m_dim_gap and marks where the extension lines start, leaving that gap
    // from the measured object. PlaceDimText receives the unreversed line and reverses it itself.
    a.MoveParallel(-m_dim_gap);
    const DimTextPlace p = PlaceDimText(g, line, text, direction);
    const BCLine& b = p.b;
    const double t = p.t;
    if (flags & BCGDI_OUTLINE) {
        BCLine ext;
        ext.SetFromPoints(a.m_x1, a.m_y1, b.m_x1, b.m_y1);
        DrawDimTick(g, ext, dash, colour, t);
        ext.SetFromPoints(a.m_x2, a.m_y2, b.m_x2, b.m_y2);
        DrawDimTick(g, ext, dash, colour, t);
        cairo_t* cr = g->Cairo();
        cairo_move_to(cr, WX(b.m_x1), WY(b.m_y1));
        cairo_line_to(cr, WX(b.m_x2), WY(b.m_y2));
        StrokeHairline(g, dash, colour);
        // The dimension line is carried on only when the text is wider than the measure. It runs
        // t/2 plus the text width past the second end, under the text placed by PlaceDimText.
        if (p.text_w > b.m_length) {
            cairo_move_to(cr, WX(b.m_x2), WY(b.m_y2));
            cairo_line_to(cr, WX(b.m_x2 + (t / 2 + p.text_w) * b.m_sin), WY(b.m_y2 + (t / 2 + p.text_w) * b.m_cos));
            StrokeHairline(g, dash, colour);
        }
    }

    const cairo_matrix_t saved = g->GetTransform();
    cairo_matrix_t m = saved;
    cairo_matrix_translate(&m, p.mx, p.my);
    cairo_matrix_rotate(&m, p.turn);
    g->SetTransform(m);
    SetColour(g->Cairo(), colour);
    ShowText(g, p.utf8.c_str(), m_dim_text_size, 0.0, -p.h, 0);
    g->SetTransform(saved);
    // Dimension 1 marks the recorded box as dimension text.
    AddTextBox(p.wx, p.wy, p.buf, 1, flags, id);
}

void BCGDI::DrawLengthDimension(KCGraphics* g, const BCLine& line, int flags, int dash, std::uint32_t colour)
{
    char16_t buf[64];
    // The angle is measured from +y toward +x; for example, (0, 0)–(100, 0) gives 90.0°. Imperial
    // units apply the display factor, while millimetres print the raw length. Direction 0 leaves
    // the line unreversed.
    const double angle = std::atan2(line.m_x2 - line.m_x1, line.m_y2 - line.m_y1) * 180.0 / kPi;
    if (g_measuring_unit != 0)
        FormatText(buf, 64, u"%.2f\" (%.1f°)", line.m_length * g_display_factor, angle);
    else
        FormatText(buf, 64, u"%.0f (%.1f°)", line.m_length, angle);
    DrawDimension(g, line, buf, flags, 10, 0, dash, colour);
}

void BCGDI::DrawArcBetweenLines(KCGraphics* g, const BCLine& first, const BCLine& second, int dash,
                                std::uint32_t colour)
{
    double sweep = (second.m_angle - first.m_angle) * 180.0 / kPi;
    if (sweep < 0)
        sweep += 360.0;
    const double r = first.m_length;
    // Adding 270° turns a BCLine angle (from +y toward +x) into PathArc's clockwise-from-+x angle,
    // because model y is flipped on screen. The sweep is wrapped into 0..360; for example, angles
    // 0 and π/2 give 90°.
    DrawArc(g, first.m_x1, first.m_y1, 2 * r, 2 * r, first.m_angle * 180.0 / kPi + 270.0, sweep, dash, colour);
}

void BCGDI::DrawAngleDimension(KCGraphics* g, const BCLine& l1, const BCLine& l2, int side, int id, int dash,
                               std::uint32_t colour)
{
    if (!g)
        return;
    const double R = m_angle_radius, gap = m_angle_gap, s = m_dim_text_size;
    const double turn = side < 1 ? kPi / 2 : -kPi / 2;
    BCLine n1, n2;
    // Each radius is a normal of length R, one at l1's end and one at l2's start, turned +90° when
    // side < 1 and −90° otherwise.
    n1.SetFromPointAngleLength(l1.m_x2, l1.m_y2, BCNormalizeAngle(l1.m_angle + turn), R);
    n2.SetFromPointAngleLength(l2.m_x1, l2.m_y1, BCNormalizeAngle(l2.m_angle + turn), R);
    BCLine& first = side < 1 ? n2 : n1;
    BCLine& second = side < 1 ? n1 : n2;
    DrawArcBetweenLines(g, first, second, dash, colour);

    double deg = (second.m_angle - first.m_angle) * 180.0 / kPi;
    if (deg < 0)
        deg += 360.0;
    for (BCLine* n : {&first, &second}) {
        BCLine cut(*n);
        cut.Reverse();
        cut.SetLength(R - gap);
        cut.Reverse();
        // The ticks use the same size as DrawDimension's: 2.5 times the text size.
        DrawDimTick(g, cut, dash, colour, 2.5 * s);
    }
    char16_t text[64];
    FormatText(text, 64, u"%.1f°", deg);

    const double mx = (first.m_x2 + second.m_x2) / 2, my = (first.m_y2 + second.m_y2) / 2;
    // Moving the chord out by q puts it at distance R from l1's end, tangent to the arc's circle.
    // Example: R = 100 with radii 90° apart puts the midpoint at 70.7, so q is about 29.3.
    const double q = R - std::hypot(mx - l1.m_x2, my - l1.m_y2);
    BCLine tangent = AngleDimensionTangent(first, second, side, q);
    // For this call only, the gap is zero and the text sits 20 units out. Only HIT is passed, so
    // DrawDimension draws no lines, only the text and its hit region.
    const float old_gap = m_dim_gap, old_distance = m_dim_distance;
    m_dim_gap = 0.0f;
    m_dim_distance = 20.0f;
    DrawDimension(g, tangent, text, BCGDI_HIT, id, side, dash, colour);
    m_dim_gap = old_gap;
    m_dim_distance = old_distance;
}

// --- Shapes ---

void BCGDI::DrawCircle(KCGraphics* g, std::uint32_t fill, int flags, int id, int dash, std::uint32_t outline, double x,
                       double y, double r)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    // The world box is centred on the point with a radius of 0.2·r. The hit region is the model
    // bounding square, with its first corner repeated to close it.
    PathArc(cr, WX(x) - 0.2 * r, WY(y) - 0.2 * r, 0.4 * r, 0.4 * r, 0.0, 360.0);
    cairo_close_path(cr);
    FillAndStroke(g, flags, fill, outline, dash);
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* h = BeginHitRegion(id);
        AddHitPoint(h, x - r, y - r);
        AddHitPoint(h, x + r, y - r);
        AddHitPoint(h, x + r, y + r);
        AddHitPoint(h, x - r, y + r);
        AddHitPoint(h, x - r, y - r);
        EndHitRegion();
    }
}

void BCGDI::DrawLineBand(KCGraphics* g, const BCLine& line, double depth, int flags, int id, std::uint32_t outline,
                         std::uint32_t fill)
{
    if (!g)
        return;
    const double xs[5] = {line.m_x1, line.m_x2, line.m_x2, line.m_x1, line.m_x1};
    // The band is the line and its copy moved down by depth in model y. The hit list repeats the
    // first corner; the path is closed instead.
    const double ys[5] = {line.m_y1, line.m_y2, line.m_y2 - depth, line.m_y1 - depth, line.m_y1};
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    cairo_move_to(cr, WX(xs[0]), WY(ys[0]));
    for (int i = 1; i < 4; ++i)
        cairo_line_to(cr, WX(xs[i]), WY(ys[i]));
    cairo_close_path(cr);
    FillAndStroke(g, flags, fill, outline, 0);
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* h = BeginHitRegion(id);
        for (int i = 0; i < 5; ++i)
            AddHitPoint(h, xs[i], ys[i]);
        EndHitRegion();
    }
}

void BCGDI::DrawBand(KCGraphics* g, std::uint32_t fill, int flags, int id, int dash, std::uint32_t outline, double x,
                     double y, double width, double height)
{
    if (!g)
        return;
    const double l = x - width / 2, r = x + width / 2, b = y - height / 2, t = y + height / 2;
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    cairo_move_to(cr, WX(l), WY(b));
    cairo_line_to(cr, WX(r), WY(b));
    cairo_line_to(cr, WX(r), WY(t));
    cairo_line_to(cr, WX(l), WY(t));
    cairo_close_path(cr);
    FillAndStroke(g, flags, fill, outline, dash, false);
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* h = BeginHitRegion(id);
        AddHitPoint(h, l, b);
        AddHitPoint(h, r, b);
        AddHitPoint(h, r, t);
        AddHitPoint(h, l, t);
        AddHitPoint(h, l, b);
        EndHitRegion();
    }
}

void BCGDI::DrawPolygon(KCGraphics* g, const double* pts, int n, int flags, int id, int dash, std::uint32_t outline,
                        std::uint32_t fill)
{
    // Points are interleaved x, y pairs, so n points take 2n values. A single point gives a
    // degenerate closed path.
    if (!g || !pts || n < 1)
        return;
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    cairo_move_to(cr, WX(pts[0]), WY(pts[1]));
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, WX(pts[2 * i]), WY(pts[2 * i + 1]));
    cairo_close_path(cr);
    FillAndStroke(g, flags, fill, outline, dash);
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* h = BeginHitRegion(id);
        for (int i = 0; i < n; ++i)
            AddHitPoint(h, pts[2 * i], pts[2 * i + 1]);
        AddHitPoint(h, pts[0], pts[1]);
        EndHitRegion();
    }
}

void BCGDI::DrawPolyline(KCGraphics* g, const double* pts, int n, int dash, std::uint32_t colour)
{
    // At least two points are needed. The polyline is left open.
    if (!g || !pts || n < 2)
        return;
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    cairo_move_to(cr, WX(pts[0]), WY(pts[1]));
    for (int i = 1; i < n; ++i)
        cairo_line_to(cr, WX(pts[2 * i]), WY(pts[2 * i + 1]));
    FillAndStroke(g, BCGDI_OUTLINE, 0, colour, dash);
}

void BCGDI::DrawLine(KCGraphics* g, const BCLine& line, int dash, std::uint32_t colour)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    cairo_move_to(cr, WX(line.m_x1), WY(line.m_y1));
    cairo_line_to(cr, WX(line.m_x2), WY(line.m_y2));
    FillAndStroke(g, BCGDI_OUTLINE, 0, colour, dash);
}

void BCGDI::DrawThinLine(KCGraphics* g, const BCLine& line, int flags, int id, double half_width, std::uint32_t colour)
{
    DrawLine(g, line, 1, colour);
    if ((flags & BCGDI_HIT) && half_width > 0) {
        // The hit region is the line's axis-aligned bounding box grown by half_width. For a
        // diagonal line it covers the whole box, not only a strip along the line.
        const double l = std::min(line.m_x1, line.m_x2) - half_width, r = std::max(line.m_x1, line.m_x2) + half_width;
        const double b = std::min(line.m_y1, line.m_y2) - half_width, t = std::max(line.m_y1, line.m_y2) + half_width;
        BCGDIHitRegion* h = BeginHitRegion(id);
        AddHitPoint(h, l, b);
        AddHitPoint(h, r, b);
        AddHitPoint(h, r, t);
        AddHitPoint(h, l, t);
        AddHitPoint(h, l, b);
        EndHitRegion();
    }
}

void BCGDI::DrawLinePair(KCGraphics* g, const BCLine& first, const BCLine& second, int flags, int id,
                         std::uint32_t colour)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    // Each segment starts with a move, so the segments are separate sub-paths and are never joined
    // to one another.
    auto seg = [cr](double x1, double y1, double x2, double y2) {
        cairo_move_to(cr, WX(x1), WY(y1));
        cairo_line_to(cr, WX(x2), WY(y2));
    };
    seg(second.m_x1, second.m_y1, second.m_x2, second.m_y2);
    seg(first.m_x1, first.m_y1, first.m_x2, first.m_y2);
    if (flags & BCGDI_END_CONNECTIONS) {
        seg(second.m_x1, second.m_y1, first.m_x1, first.m_y1);
        seg(second.m_x2, second.m_y2, first.m_x2, first.m_y2);
    }
    FillAndStroke(g, BCGDI_OUTLINE, 0, colour, 0);
    if (flags & BCGDI_HIT) {
        BCGDIHitRegion* h = BeginHitRegion(id);
        AddHitPoint(h, second.m_x1, second.m_y1);
        AddHitPoint(h, second.m_x2, second.m_y2);
        AddHitPoint(h, first.m_x2, first.m_y2);
        AddHitPoint(h, first.m_x1, first.m_y1);
        AddHitPoint(h, second.m_x1, second.m_y1);
        EndHitRegion();
    }
}

void BCGDI::DrawArc(KCGraphics* g, double x, double y, double width, double height, double start, double sweep,
                    int dash, std::uint32_t colour)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    PathArc(cr, WX(x) - 0.1 * width, WY(y) - 0.1 * height, 0.2 * width, 0.2 * height, start, sweep);
    FillAndStroke(g, BCGDI_OUTLINE, 0, colour, dash);
}

void BCGDI::DrawBitmap(KCGraphics* g, cairo_surface_t* bitmap, double x, double y, double width, double height)
{
    if (!g)
        return;
    if (!bitmap || cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(bitmap) != CAIRO_SURFACE_TYPE_IMAGE) {
        // A null surface is reported as NULL_POINTER, a failed surface by its own status, and a
        // non-image surface as SURFACE_TYPE_MISMATCH.
        const int state = bitmap ? (cairo_surface_status(bitmap) != CAIRO_STATUS_SUCCESS
                                        ? static_cast<int>(cairo_surface_status(bitmap))
                                        : static_cast<int>(CAIRO_STATUS_SURFACE_TYPE_MISMATCH))
                                 : static_cast<int>(CAIRO_STATUS_NULL_POINTER);
        OutputErrorMessage(u"DrawBitmap: state = %d", state);
        return;
    }
    const int bmw = cairo_image_surface_get_width(bitmap);
    const int bmh = cairo_image_surface_get_height(bitmap);
    // Images under 10 pixels on either side are rejected.
    if (bmw < 10 || bmh < 10) {
        OutputErrorMessage(u"DrawBitmap: bmw = %d, bmh = %d", bmw, bmh);
        return;
    }
    // y is the bottom edge in model units. Example: x = 100, y = 50, width 500, height 250 gives
    // left 20, top −60, w 100 and h 50.
    const double left = std::trunc(0.2 * x), top = std::trunc(-0.2 * y - 0.2 * height);
    const double w = std::trunc(0.2 * width), h = std::trunc(0.2 * height);
    if (w <= 0 || h <= 0)
        return;
    cairo_t* cr = g->Cairo();
    cairo_save(cr);
    cairo_rectangle(cr, left, top, w, h);
    cairo_clip(cr);
    cairo_translate(cr, left, top);
    // Example: a 200 by 100 image is scaled by 0.5 on each axis. The clip keeps the PAD extension,
    // which repeats edge pixels under filtering, inside the rectangle.
    cairo_scale(cr, w / bmw, h / bmh);
    cairo_set_source_surface(cr, bitmap, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
    g->CheckStatus();
}

namespace {

// The figure of a railing band: the first profile forwards, the second backwards, closed.
void BanisterPath(cairo_t* cr, const BCLine& f, const BCLine& s, int side, double u, double v, double factor)
{
    // x = ±(u + factor·station), negated on the side < 1, and y = v + z. A null point list counts
    // as zero points, and the path is closed only when at least one point was added.
    auto px = [&](const BCLinePoint& p) { return side < 1 ? -(factor * p.station + u) : u + factor * p.station; };
    auto add = [&](const BCLinePoint& p, bool& first) {
        const double x = WX(px(p)), y = WY(v + p.z);
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    };
    bool first = true;
    const int nf = f.m_points ? f.m_npoints : 0;
    const int ns = s.m_points ? s.m_npoints : 0;
    for (int i = 0; i < nf; ++i)
        add(f.m_points[i], first);
    for (int i = ns - 1; i >= 0; --i)
        add(s.m_points[i], first);
    if (!first)
        cairo_close_path(cr);
}

}  // namespace

void BCGDI::DrawBanisterPathBand(KCGraphics* g, const BCLine& first, const BCLine& second, int side,
                                 std::uint32_t outline, std::uint32_t fill, double x_offset, double y_offset)
{
    DrawSpiralBanisterPathBand(g, first, second, side, outline, fill, x_offset, y_offset, 1.0);
}

void BCGDI::DrawSpiralBanisterPathBand(KCGraphics* g, const BCLine& first, const BCLine& second, int side,
                                       std::uint32_t outline, std::uint32_t fill, double x_offset, double y_offset,
                                       double factor)
{
    if (!g)
        return;
    // With the factor 1 this is the side view's band; the mirrored side negates the sum of
    // offset and station, the spiral's form −u − f · station, which is the same.
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    BanisterPath(cr, first, second, side, x_offset, y_offset, factor);
    FillAndStroke(g, BCGDI_FILL | BCGDI_OUTLINE, fill, outline, 0);
}

void BCGDI::DimRecordText(const BCGDIDimRecord& d, char16_t (&text)[64])
{
    switch (d.format) {
    case 1:
        FormatText(text, 64, g_fmt_one_decimal, d.value * g_display_factor);
        break;
    case 2:
        FormatText(text, 64, g_fmt_length_unit, d.value * g_display_factor);
        break;
    case 3:
        FormatText(text, 64, u"%.2f°", d.value);
        break;
    // Only formats 1 to 3 have their own cases.
    default:  // 0, and any format the table does not know
        FormatText(text, 64, g_fmt_whole, d.value * g_display_factor);
        break;
    }
}

void BCGDI::DrawDimensions(KCGraphics* g) { DrawDimensionsApart(g, 0); }

void BCGDI::DrawDimensionsApart(KCGraphics* g, int rows)
{
    // The gap applies to every record, and the distance is set per record.
    m_dim_gap = 5.0f;
    BCLine line;
    for (int i = 0; i < m_dim_count && i < BCGDI_MAX_DIMS; ++i) {
        BCGDIDimRecord& d = m_dims[i];
        line.SetFromPoints(d.x1, d.y1, d.x2, d.y2);
        char16_t text[64];
        DimRecordText(d, text);
        m_dim_distance = static_cast<float>(d.distance);
        if (rows > 0 && g) {
            // The first level out from the asked one whose text keeps clear of every text
            // written so far; none clear within reach: the asked level.
            const DimTextPlace asked = PlaceDimText(g, line, text, d.direction);
            // Example: a text 4 world units high gives a step of 22 model units. The free test
            // then keeps a margin of 1 model unit.
            const double step = 1.1 * asked.h / 0.2;
            for (int k = 0; k <= rows; ++k) {
                m_dim_distance = static_cast<float>(d.distance + k * step);
                const DimTextPlace p = k == 0 ? asked : PlaceDimText(g, line, text, d.direction);
                if (TextBoxFree(p.wx, p.wy, 0.05 * asked.h / 0.2)) {
                    // A clear level is written back into the record, so it is kept for later
                    // calls.
                    d.distance = m_dim_distance;
                    break;
                }
            }
            m_dim_distance = static_cast<float>(d.distance);
        }
        if (d.text[0])
            m_pending_text = d.text;
        DrawDimension(g, line, text, d.flags, d.id, d.direction, 0, d.colour);
        // A record without a hit region leaves no tooltip behind for a later region.
        m_pending_text = nullptr;
    }
    // The records are consumed. Each batch is drawn once, and the next batch starts with an empty
    // list.
    m_dim_count = 0;
}

bool BCGDI::TextBoxFree(const double* wx, const double* wy, double gap) const
{
    // World corners are turned into model bounds, which are then grown by gap on every side.
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        x0 = std::min(x0, wx[i] / 0.2), x1 = std::max(x1, wx[i] / 0.2);
        y0 = std::min(y0, -wy[i] / 0.2), y1 = std::max(y1, -wy[i] / 0.2);
    }
    return BoxFree(x0 - gap, x1 + gap, y0 - gap, y1 + gap);
}

BCLine BCGDI::AngleDimensionTangent(const BCLine& first, const BCLine& second, int side, double q)
{
    BCLine tangent;
    double offset;
    if (side < 1) {
        tangent.SetFromPoints(second.m_x2, second.m_y2, first.m_x2, first.m_y2);
        offset = q;
    } else {
        tangent.SetFromPoints(first.m_x2, first.m_y2, second.m_x2, second.m_y2);
        offset = -q;
    }
    // A zero offset leaves the chord in place.
    if (offset != 0)
        tangent.MoveParallel(offset);
    return tangent;
}
