/*
 * Draws scale-true texts and dimensions onto a KCGraphics through its Cairo context, with sizes
 * given in paper millimetres and multiplied by m_paper_scale. Each text is drawn by composing a
 * translate, an optional rotation and a uniform scale onto the current world transform, showing
 * the text at the origin and then restoring the saved transform. Length dimensions offset the
 * measured line by the gap and distance members, then stroke extension lines, ticks and the
 * dimension line, and write a text turned by DimTextTurn. Angle dimensions build two rays from the
 * corner, stroke the arc and ticks, and then reuse DrawDimLen along a tangent for their text. To
 * do that they briefly overwrite m_dim_gap, m_dim_distance and m_dim_text_size, which they restore
 * before returning.
 */
#include "foundation/draw2d/BCGDIPrintView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/draw2d/KCGraphics.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "foundation/draw2d/BCGDIWorld.h"
#include "foundation/geometry/BCGeom.h"
#include "foundation/geometry/BCLine.h"

namespace {

using bcgdi::WX;
using bcgdi::WY;

constexpr double kPi = std::numbers::pi;
constexpr double kPrintEm = 18.0;  // em size of print texts before the height scaling

// Sets the width and the COLORREF colour, then strokes the path already built (cairo_stroke
// consumes it) and records any Cairo failure in the graphics' status.
void Stroke(KCGraphics* g, const BCGDIPen& pen)
{
    cairo_t* cr = g->Cairo();
    cairo_set_line_width(cr, pen.width);
    cairo_set_source_rgb(cr, KCColorR(pen.colour), KCColorG(pen.colour), KCColorB(pen.colour));
    cairo_stroke(cr);
    g->CheckStatus();
}

// Text turn of a dimension along a line of that angle, in radians; `turned` tells whether the
// extra half turn that keeps it readable was added.
double DimTextTurn(double angle, bool* turned)
{
    // a lands in (-pi, pi]; exactly pi is then moved to -pi so that it falls inside the range that
    // needs no extra half turn.
    double a = BCNormalizeAngle(angle);
    if (a >= kPi)
        a = -kPi;
    // For example, angle -pi/2 gives 0 degrees and no extra turn, while angle pi/2 gives 180 plus
    // 180, which is 360 degrees, and turned set to true.
    double deg = (angle + kPi / 2) * 180.0 / kPi;
    // The small margins keep angles within 1e-6 of 0 out of the no-turn range, and they let -pi
    // in.
    const bool extra = !(a > -(kPi + 1e-6) && a < -1e-6);
    if (extra)
        deg += 180.0;
    *turned = extra;
    return deg * kPi / 180.0;
}

}  // namespace

void BCGDIPrintView::SetLineWidthMM(float width)
{
    // The factor 0.2 is world units per model millimetre, as in WX. For example, 0.35 mm at scale
    // 100 gives 0.2 · 100 · 0.35 = 7 world units. Widths below m_min_line_width, or below 0, are
    // raised to it.
    m_pen_width_once = static_cast<float>(0.2 * m_paper_scale * std::max({width, 0.0f, m_min_line_width}));
    m_pen_width_base = 1.0f;
}

void BCGDIPrintView::DrawPrintText(KCGraphics* g, std::uint32_t colour, const char16_t* text, double x, double y,
                                   double height, int align, int valign)
{
    if (!g || !text)
        return;
    // For example, height 2.5 at scale 100 gives k = 3.90625, so the em of 18 becomes 70.3125
    // world units, which is 351.5625 model mm or 3.515625 paper mm, that is 1.40625 · 2.5.
    const double k = m_paper_scale * height / 64.0;
    // The saved transform is put back after the text is drawn, so later drawing sees the caller's
    // transform unchanged.
    const cairo_matrix_t saved = g->GetTransform();
    cairo_matrix_t m = saved;
    cairo_matrix_translate(&m, WX(x), WY(y));
    cairo_matrix_scale(&m, k, k);
    g->SetTransform(m);
    SetColour(g->Cairo(), colour);
    const std::string utf8 = KCToUtf8(text);
    ShowText(g, utf8.c_str(), kPrintEm, 0.0, 0.0, align, valign);
    g->SetTransform(saved);
    // Past BCGDI_MAX_TEXTS the text is still drawn, but its box is no longer recorded.
    if (m_text_count >= BCGDI_MAX_TEXTS)
        return;
    // The text's box as written (its line's full height), kept with the texts of the paint.
    double w = 0.0, h = 0.0;
    MeasureText(g, utf8.c_str(), kPrintEm, &w, &h);
    w *= k;
    h *= k;
    // align -1 puts the left edge at x, align 1 puts the right edge there, and anything else
    // centres the box on x.
    const double left = WX(x) - (align < 0 ? 0.0 : align > 0 ? w : w / 2);
    // valign 1 centres the box on y, valign 2 puts its far edge at y, and anything else starts it
    // at y.
    const double top = WY(y) - (valign == 1 ? h / 2 : valign == 2 ? h : 0.0);
    // The corners run clockwise from the top left: top left, top right, bottom right, bottom left.
    const double xs[4] = {left, left + w, left + w, left};
    const double ys[4] = {top, top, top + h, top + h};
    AddTextBox(xs, ys, text, 0, 0, 0);
}

void BCGDIPrintView::DrawTextCenter(KCGraphics* g, std::uint32_t colour, const char16_t* text, int centre_vertically,
                                    double x, double y, double height)
{
    // Vertically the text is either centred on the point (valign 1) or placed with valign 2, as
    // the left and right variants are.
    DrawPrintText(g, colour, text, x, y, height, 0, centre_vertically ? 1 : 2);
}

void BCGDIPrintView::DrawTextLeft(KCGraphics* g, std::uint32_t colour, const char16_t* text, double x, double y,
                                  double height)
{
    DrawPrintText(g, colour, text, x, y, height, -1, 2);
}

void BCGDIPrintView::DrawTextRight(KCGraphics* g, std::uint32_t colour, const char16_t* text, double x, double y,
                                   double height)
{
    DrawPrintText(g, colour, text, x, y, height, 1, 2);
}

void BCGDIPrintView::DrawDimTick(KCGraphics* g, const BCGDIPen& pen, const BCLine& p, double size)
{
    if (!g)
        return;
    cairo_t* cr = g->Cairo();
    // d is half the tick size. For size 10, the line runs on 5 units past its end and the slash
    // reaches 5 units along each of the two offsets built from the line's sine and cosine.
    const double d = size / 2;
    const double ex = p.m_x2, ey = p.m_y2;
    const double sx = p.m_sin, sy = p.m_cos, rx = p.m_cos, ry = -p.m_sin;
    // Both segments go into one path, so a single Stroke call draws them with the same pen.
    cairo_new_path(cr);
    cairo_move_to(cr, WX(p.m_x1), WY(p.m_y1));
    cairo_line_to(cr, WX(ex + d * sx), WY(ey + d * sy));
    cairo_move_to(cr, WX(ex + d * sx + d * rx), WY(ey + d * sy + d * ry));
    cairo_line_to(cr, WX(ex - d * sx - d * rx), WY(ey - d * sy - d * ry));
    Stroke(g, pen);
}

void BCGDIPrintView::DrawDimArcCurve(KCGraphics* g, const BCGDIPen& pen, const BCLine& first, const BCLine& second)
{
    if (!g)
        return;
    // The angle difference is turned into degrees and wrapped so that the sweep is never negative.
    // For example, angles 0 and pi/2 give a sweep of 90 degrees, and pi/2 and 0 give 270.
    double sweep = (second.m_angle - first.m_angle) * 180.0 / kPi;
    if (sweep < 0)
        sweep += 360.0;
    // The arc starts at the first ray's angle plus 270 degrees.
    const double start = (first.m_angle * 180.0 / kPi + 270.0) * kPi / 180.0;
    // 0.2 · length is the ray's length in world units, so the arc's radius reaches the ray's far
    // end. A ray of zero length draws nothing.
    const double r = 0.2 * first.m_length;
    if (r <= 0)
        return;
    cairo_t* cr = g->Cairo();
    cairo_new_path(cr);
    cairo_arc(cr, WX(first.m_x1), WY(first.m_y1), r, start, start + sweep * kPi / 180.0);
    Stroke(g, pen);
}

void BCGDIPrintView::DrawDimLenAt(KCGraphics* g, const BCLine& line, int direction, const char16_t* text,
                                  std::uint32_t colour, int lines, int where)
{
    if (!g)
        return;
    const BCGDIPen pen = DimPen(colour);
    BCLine a(line);
    // Reversing the line swaps the side that the negative parallel offsets move toward.
    if (direction < 0)
        a.Reverse();
    BCLine b(a);
    // a is the line moved by the gap, where the extension lines start. b is the line moved by the
    // full distance, where the dimension line lies.
    a.MoveParallel(-m_dim_gap * m_paper_scale);
    b.MoveParallel(-m_dim_distance * m_paper_scale);
    const double t = m_dim_text_size * m_paper_scale;
    if (lines) {
        BCLine ext;
        ext.SetFromPoints(a.m_x1, a.m_y1, b.m_x1, b.m_y1);
        DrawDimTick(g, pen, ext, t);
        ext.SetFromPoints(a.m_x2, a.m_y2, b.m_x2, b.m_y2);
        DrawDimTick(g, pen, ext, t);
        cairo_t* cr = g->Cairo();
        cairo_new_path(cr);
        cairo_move_to(cr, WX(b.m_x1), WY(b.m_y1));
        cairo_line_to(cr, WX(b.m_x2), WY(b.m_y2));
        Stroke(g, pen);
    }
    bool turned = false;
    const double turn = DimTextTurn(b.m_angle, &turned);
    // Given texts are copied up to 64 characters. Without one, the original line's length (not the
    // offset copy's) times g_display_factor is formatted.
    if (text)
        KCCopyText(m_last_dim_text, 64, std::u16string_view(text, KCTextLength(text, 64)));
    else
        FormatText(m_last_dim_text, 64, g_fmt_whole, line.m_length * g_display_factor);

    double px = (b.m_x1 + b.m_x2) / 2, py = (b.m_y1 + b.m_y2) / 2;
    int align = 0;
    if (where < 0) {
        px = b.m_x1, py = b.m_y1;
        // The half turn reverses the text's direction along the line, so the alignment is swapped
        // to keep the text on the line's side of the end point.
        align = turned ? -1 : 1;
    } else if (where > 0) {
        px = b.m_x2, py = b.m_y2;
        align = turned ? 1 : -1;
    }
    const double k = m_dim_text_size * m_paper_scale / 64.0;
    const cairo_matrix_t saved = g->GetTransform();
    cairo_matrix_t m = saved;
    cairo_matrix_translate(&m, WX(px), WY(py));
    cairo_matrix_rotate(&m, turn);
    cairo_matrix_scale(&m, k, k);
    g->SetTransform(m);
    SetColour(g->Cairo(), colour);
    ShowText(g, KCToUtf8(m_last_dim_text).c_str(), kPrintEm, 0.0, 0.0, align, 2);
    g->SetTransform(saved);
}

void BCGDIPrintView::DrawDimLen(KCGraphics* g, const BCLine& line, int direction, const char16_t* text,
                                std::uint32_t colour, int lines)
{
    DrawDimLenAt(g, line, direction, text, colour, lines, 0);
}

void BCGDIPrintView::DrawDimLenAlignNear(KCGraphics* g, const BCLine& line, int direction, const char16_t* text,
                                         std::uint32_t colour)
{
    DrawDimLenAt(g, line, direction, text, colour, 1, -1);
}

void BCGDIPrintView::DrawDimLenAlignFar(KCGraphics* g, const BCLine& line, int direction, const char16_t* text,
                                        std::uint32_t colour)
{
    DrawDimLenAt(g, line, direction, text, colour, 1, 1);
}

void BCGDIPrintView::DrawDimArc(KCGraphics* g, const BCLine& l1, const BCLine& l2, int side, std::uint32_t colour,
                                bool inside, const char16_t* own_text)
{
    if (!g)
        return;
    const BCGDIPen pen = DimPen(colour);
    const double R = m_angle_radius * m_paper_scale, gap = m_angle_gap * m_paper_scale;
    // The corner is where the first line ends. Inside the corner the rays run back along the
    // first leg and on along the second; otherwise the vertically opposite angle is measured.
    BCLine r1, r2;
    // The corner is at l1's end point and at l2's start point. Each ray has length R, and the
    // inside flag picks which way each one points.
    r1.SetFromPointAngleLength(l1.m_x2, l1.m_y2, BCNormalizeAngle(inside ? l1.m_angle + kPi : l1.m_angle), R);
    r2.SetFromPointAngleLength(l2.m_x1, l2.m_y1, BCNormalizeAngle(inside ? l2.m_angle : l2.m_angle + kPi), R);
    // side below 1 sweeps from r1 to r2, otherwise from r2 to r1. side is also passed on to
    // DrawDimLen as the text's direction.
    const BCLine& first = side < 1 ? r1 : r2;
    const BCLine& second = side < 1 ? r2 : r1;
    DrawDimArcCurve(g, pen, first, second);
    for (const BCLine* ray : {&first, &second}) {
        // Reversing before and after SetLength makes the length change act at the ray's other end,
        // not where a plain SetLength would. The tick is then drawn at the cut's end point.
        BCLine cut(*ray);
        cut.Reverse();
        cut.SetLength(R - gap);
        cut.Reverse();
        DrawDimTick(g, pen, cut, m_angle_text_size * m_paper_scale);
    }
    char16_t text[65];
    // An empty own text counts as none, so the measured angle is written with one decimal.
    if (own_text && own_text[0])
        KCCopyText(text, 65, std::u16string_view(own_text, KCTextLength(own_text, 64)));
    else
        FormatText(text, 65, u"%.1f°", BCDimArcDegrees(l1, l2, side, inside));

    const double mx = (first.m_x2 + second.m_x2) / 2, my = (first.m_y2 + second.m_y2) / 2;
    // q is R minus the distance from the corner to the midpoint of the chord between the ray ends.
    // For a right angle with R = 10, that is 10 − 7.07 = 2.93.
    const double q = std::hypot(first.m_x2 - l1.m_x2, first.m_y2 - l1.m_y2) - std::hypot(mx - l1.m_x2, my - l1.m_y2);
    BCLine tangent = AngleDimensionTangent(first, second, side, q);
    const float old_gap = m_dim_gap, old_distance = m_dim_distance, old_size = m_dim_text_size;
    m_dim_gap = 0.0f;
    m_dim_distance = 0.0f;
    m_dim_text_size = m_angle_text_size;
    DrawDimLen(g, tangent, side, text, colour, 0);
    m_dim_gap = old_gap;
    m_dim_distance = old_distance;
    m_dim_text_size = old_size;
}

void BCGDIPrintView::DrawDimArc2(KCGraphics* g, const BCLine& first, const BCLine& second, int side,
                                 std::uint32_t colour, const char16_t* text)
{
    // Measures the angle outside the corner, the vertically opposite one.
    DrawDimArc(g, first, second, side, colour, false, text);
}

void BCGDIPrintView::DrawDimArc3(KCGraphics* g, const BCLine& first, const BCLine& second, int side,
                                 std::uint32_t colour, const char16_t* text)
{
    // Measures the angle inside the corner formed by the two lines.
    DrawDimArc(g, first, second, side, colour, true, text);
}
