/*
 * Draws the PBD device calls on a Cairo context, with Pango for text. Pen, brush, font and text
 * colour are kept on the device and turned into Cairo state only when a figure is painted. Figures
 * are painted at once, or, between BeginPath and EndPath, collected into one path that EndPath
 * copies out and FillPath, StrokePath or StrokeAndFillPath paint once. Shape coordinates are moved
 * half a pixel onto pixel centres so one-pixel lines cover whole pixels, and the context's state
 * is saved on construction and restored on destruction.
 */
#include "control/PBDCairoDevice.h"

#include "control/PBDCommands.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Splits the stored colour into Cairo's 0..1 channels through the KCColor helpers.
void SetColor(cairo_t* cr, std::uint32_t c)
{
    cairo_set_source_rgb(cr, KCColorR(c), KCColorG(c), KCColorB(c));
}

// Pixel centres: a pixel coordinate names the pixel whose centre is half a unit further.
constexpr double C = 0.5;

// Puts a rectangle's corners in order.
void Order(int& l, int& t, int& r, int& b)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
}

// Says whether pixel x,y of the 8x8 hatch tile is set. Forward diagonal x == y runs from top left
// to bottom right and backward diagonal x + y == 7 the other way, so in row 3 they set pixels 3
// and 4.
bool HatchPixel(int style, int x, int y)
{
    switch (style) {
    case PBD_HS_HORIZONTAL: return y == 0;
    case PBD_HS_VERTICAL: return x == 0;
    case PBD_HS_FDIAGONAL: return x == y;
    case PBD_HS_BDIAGONAL: return x + y == 7;
    case PBD_HS_CROSS: return x == 0 || y == 0;
    case PBD_HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

}  // namespace

PBDCairoDevice::PBDCairoDevice(cairo_t* cr) : m_cr(cr)
{
    // Two nested saves: the outer one is restored by the destructor, and the inner one is the
    // baseline RemoveClip returns to, which keeps the KCGraphics settings made between them.
    cairo_save(m_cr);
    m_graphics = std::make_unique<KCGraphics>(m_cr);  // no antialiasing for shapes, even-odd fill
    cairo_set_miter_limit(m_cr, 10.0);
    cairo_save(m_cr);  // the state RemoveClip goes back to
    m_layout = pango_cairo_create_layout(m_cr);
    SetFont(PBDFontSpec{"MS Sans Serif", 8.0, 400});
}

PBDCairoDevice::~PBDCairoDevice()
{
    // Undoes the constructor in reverse: frees the held path, tile and layout, restores the inner
    // save, drops KCGraphics, then restores the outer save, leaving the context's state as the
    // caller passed it.
    if (m_closed_path)
        cairo_path_destroy(m_closed_path);
    if (m_hatch)
        cairo_pattern_destroy(m_hatch);
    if (m_layout)
        g_object_unref(m_layout);
    cairo_new_path(m_cr);
    cairo_restore(m_cr);
    m_graphics.reset();
    cairo_restore(m_cr);
}

std::string PBDCairoDevice::DrawnFace(const std::string& face)
{
    // fontconfig answers DejaVu Sans for these; the pictures were laid out for Arial's metrics.
    static const char* const mapped[] = {"MS Sans Serif", "System", "MS Shell Dlg", "MS Shell Dlg 2"};
    for (const char* m : mapped)
        if (g_ascii_strcasecmp(face.c_str(), m) == 0)
            return "Liberation Sans";
    return face;
}

void PBDCairoDevice::FillSolidRect(int l, int t, int r, int b, std::uint32_t color)
{
    cairo_new_path(m_cr);
    // Integer edges without the half-pixel offset: 0,0,10,10 fills exactly pixels 0..9 in both
    // directions, and no pen is drawn.
    cairo_rectangle(m_cr, l, t, r - l, b - t);
    SetColor(m_cr, color);
    cairo_fill(m_cr);
}

void PBDCairoDevice::SetPen(const PBDPenSpec& pen)
{
    // Only stored; ApplyPen turns it into Cairo state when a figure is stroked.
    m_pen = pen;
}

void PBDCairoDevice::SetBrush(const PBDBrushSpec& brush)
{
    m_brush = brush;
    // Any earlier tile is freed first, so solid and hollow brushes leave no pattern behind.
    if (m_hatch) {
        cairo_pattern_destroy(m_hatch);
        m_hatch = nullptr;
    }
    if (brush.kind != PBD_BRUSH_SOLID && brush.kind != PBD_BRUSH_HOLLOW) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const std::uint32_t c = brush.color;
        // Moves the colour's low byte into the red position of Cairo's ARGB32 and its third byte
        // into blue, fully opaque; unset tile pixels stay transparent so the hatching shows what
        // lies beneath.
        const std::uint32_t argb = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = HatchPixel(brush.hatch, x, y) ? argb : 0;
        cairo_surface_mark_dirty(s);
        m_hatch = cairo_pattern_create_for_surface(s);
        cairo_surface_destroy(s);
        // Repeat tiles the 8x8 pattern across any fill, and nearest filtering keeps its lines one
        // pixel sharp; the tile lines up with the context's origin.
        cairo_pattern_set_extend(m_hatch, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(m_hatch, CAIRO_FILTER_NEAREST);
    }
}

void PBDCairoDevice::SetFont(const PBDFontSpec& font)
{
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, DrawnFace(font.face).c_str());
    // Weight is limited to 100..1000 before being taken as a Pango weight.
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(std::clamp(font.weight, 100, 1000)));
    pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Points become pixels at 96 per inch after limiting to 1..500 pt: 8 pt gives about 10.7 px.
    const double px = std::clamp(font.points, 1.0, 500.0) * 96.0 / 72.0;
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, desc);
    pango_font_description_free(desc);
    // Underline and strike-through go in as attributes over the whole layout text.
    PangoAttrList* attrs = pango_attr_list_new();
    if (font.underline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.strike)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(m_layout, attrs);
    pango_attr_list_unref(attrs);
}

void PBDCairoDevice::SetTextColor(std::uint32_t color)
{
    m_text_color = color;
}

bool PBDCairoDevice::ApplyPen()
{
    const int style = m_pen.style;
    const bool geometric = (style & PBD_PS_GEOMETRIC) != 0;
    // A null plain pen strokes nothing, and Paint then skips the stroke.
    if (!geometric && style == PBD_PS_NULL)
        return false;
    // Width 0 is drawn as 1.
    const double width = std::max(1, m_pen.width);
    cairo_set_line_width(m_cr, width);
    // The dash is cleared every time, so a dashed pen does not carry over to the next stroke.
    cairo_set_dash(m_cr, nullptr, 0, 0);
    if (geometric) {
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, (style & 0x2000) != 0 ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    } else if (width > 1) {
        // Wide plain pens are solid, with round ends and joins.
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    } else {
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_MITER);
        // Only one-pixel plain pens are dashed: dash 18 on and 6 off, dot 3 and 3, dash-dot 9, 6,
        // 3, 6.
        static const double dash[] = {18, 6};
        static const double dot[] = {3, 3};
        static const double dashdot[] = {9, 6, 3, 6};
        if (style == PBD_PS_DASH)
            cairo_set_dash(m_cr, dash, 2, 0);
        else if (style == PBD_PS_DOT)
            cairo_set_dash(m_cr, dot, 2, 0);
        else if (style == PBD_PS_DASHDOT)
            cairo_set_dash(m_cr, dashdot, 4, 0);
    }
    SetColor(m_cr, m_pen.color);
    return true;
}

bool PBDCairoDevice::ApplyBrush()
{
    if (m_brush.kind == PBD_BRUSH_HOLLOW)
        return false;
    // A hatched brush without a built tile fills nothing.
    if (m_brush.kind == PBD_BRUSH_SOLID)
        SetColor(m_cr, m_brush.color);
    else if (m_hatch)
        cairo_set_source(m_cr, m_hatch);
    else
        return false;
    return true;
}

void PBDCairoDevice::Paint(bool fill, bool stroke)
{
    // Fill, then stroke the same preserved path, so the outline lies on top of the fill; the path
    // is cleared either way.
    if (fill && ApplyBrush())
        cairo_fill_preserve(m_cr);
    if (stroke && ApplyPen())
        cairo_stroke_preserve(m_cr);
    cairo_new_path(m_cr);
}

void PBDCairoDevice::AddRect(double l, double t, double r, double b)
{
    // Moves to pixel centres and shortens by one: 0,0,10,10 becomes 0.5..9.5, so a one-pixel
    // outline covers pixels 0 to 9 and leaves out pixel 10 on the right and bottom.
    cairo_rectangle(m_cr, l + C, t + C, r - l - 1, b - t - 1);
}

void PBDCairoDevice::AddEllipse(double l, double t, double r, double b)
{
    // Radii use the same one-pixel shrink, at least 0.25: box 0,0,10,10 gives centre 5,5 and
    // radius 4.5.
    const double rx = std::max((r - l - 1) / 2, 0.25);
    const double ry = std::max((b - t - 1) / 2, 0.25);
    cairo_new_sub_path(m_cr);
    // The scale only shapes the arc; restoring it before any stroke keeps the pen width unscaled.
    cairo_save(m_cr);
    cairo_translate(m_cr, (l + r) / 2, (t + b) / 2);
    cairo_scale(m_cr, rx, ry);
    cairo_arc(m_cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(m_cr);
    cairo_close_path(m_cr);
}

void PBDCairoDevice::AddRoundRect(double l, double t, double r, double b, double cw, double ch)
{
    const double x0 = l + C, y0 = t + C, x1 = r - C, y1 = b - C;
    // Corner radii are at most half the box, and a zero radius falls back to a plain rectangle.
    const double rx = std::clamp(cw / 2, 0.0, (x1 - x0) / 2);
    const double ry = std::clamp(ch / 2, 0.0, (y1 - y0) / 2);
    if (rx <= 0 || ry <= 0) {
        AddRect(l, t, r, b);
        return;
    }
    const double pi = std::numbers::pi;
    cairo_new_sub_path(m_cr);
    auto corner = [&](double cx, double cy, double a0) {
        cairo_save(m_cr);
        cairo_translate(m_cr, cx, cy);
        cairo_scale(m_cr, rx, ry);
        cairo_arc(m_cr, 0, 0, 1, a0, a0 + pi / 2);
        cairo_restore(m_cr);
    };
    // Corners go clockwise from the top right, and Cairo joins each arc to the last with a
    // straight edge.
    corner(x1 - rx, y0 + ry, -pi / 2);
    corner(x1 - rx, y1 - ry, 0);
    corner(x0 + rx, y1 - ry, pi / 2);
    corner(x0 + rx, y0 + ry, pi);
    cairo_close_path(m_cr);
}

void PBDCairoDevice::AddPoints(const PBDPoint* p, int n, bool close)
{
    if (n <= 0)
        return;
    cairo_move_to(m_cr, p[0].x + C, p[0].y + C);
    for (int i = 1; i < n; ++i)
        cairo_line_to(m_cr, p[i].x + C, p[i].y + C);
    if (close)
        cairo_close_path(m_cr);
}

void PBDCairoDevice::Figure(bool fill, const std::function<void()>& add)
{
    // Inside a path bracket the figure is only added to the path; outside it a fresh path is
    // painted at once, always stroked and filled only when asked.
    if (!m_in_path)
        cairo_new_path(m_cr);
    add();
    if (!m_in_path)
        Paint(fill, true);
}

void PBDCairoDevice::Rectangle(int l, int t, int r, int b)
{
    Order(l, t, r, b);
    Figure(true, [&] { AddRect(l, t, r, b); });
}

void PBDCairoDevice::RoundRect(int l, int t, int r, int b, int cw, int ch)
{
    Order(l, t, r, b);
    Figure(true, [&] { AddRoundRect(l, t, r, b, cw, ch); });
}

void PBDCairoDevice::Ellipse(int l, int t, int r, int b)
{
    Order(l, t, r, b);
    Figure(true, [&] { AddEllipse(l, t, r, b); });
}

void PBDCairoDevice::Polygon(const PBDPoint* p, int n)
{
    Figure(true, [&] { AddPoints(p, n, true); });
}

void PBDCairoDevice::Polyline(const PBDPoint* p, int n)
{
    // Polylines are never filled.
    Figure(false, [&] { AddPoints(p, n, false); });
}

void PBDCairoDevice::MoveTo(int x, int y)
{
    // Outside a path only the point is remembered; the next LineTo, ArcTo or BezierTo starts from
    // it.
    m_current = {x, y};
    if (m_in_path)
        cairo_move_to(m_cr, x + C, y + C);
}

void PBDCairoDevice::LineTo(int x, int y)
{
    // Outside a path each segment is a path of its own, from the current point, stroked at once.
    if (!m_in_path) {
        cairo_new_path(m_cr);
        cairo_move_to(m_cr, m_current.x + C, m_current.y + C);
    }
    cairo_line_to(m_cr, x + C, y + C);
    m_current = {x, y};
    if (!m_in_path)
        Paint(false, true);
}

void PBDCairoDevice::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    Order(l, t, r, b);
    const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    const double rx = std::max((r - l - 1) / 2.0, 0.25);
    const double ry = std::max((b - t - 1) / 2.0, 0.25);
    // Start and end angles are measured in the unit circle the ellipse is scaled from, so the rays
    // through the given points fix where the arc begins and ends.
    const double a0 = std::atan2((ys + C - cy) / ry, (xs + C - cx) / rx);
    double a1 = std::atan2((ye + C - cy) / ry, (xe + C - cx) / rx);
    // Counter-clockwise on screen is towards smaller angles with y downwards; equal rays make
    // the whole ellipse.
    if (a1 >= a0)
        a1 -= 2 * std::numbers::pi;
    // With a current point in the path, Cairo joins it to the arc's start with a line, so the arc
    // is drawn on from the current point.
    if (!m_in_path) {
        cairo_new_path(m_cr);
        cairo_move_to(m_cr, m_current.x + C, m_current.y + C);
    }
    cairo_save(m_cr);
    cairo_translate(m_cr, cx, cy);
    cairo_scale(m_cr, rx, ry);
    cairo_arc_negative(m_cr, 0, 0, 1, a0, a1);
    cairo_restore(m_cr);
    // The arc's end, rounded back to pixel coordinates, becomes the current point: box 0,0,10,10
    // with the end ray towards 20,5 ends at 9,5.
    m_current = {static_cast<int>(std::lround(cx + rx * std::cos(a1) - C)),
                 static_cast<int>(std::lround(cy + ry * std::sin(a1) - C))};
    if (!m_in_path)
        Paint(false, true);
}

void PBDCairoDevice::BezierTo(PBDPoint c1, PBDPoint c2, PBDPoint end)
{
    if (!m_in_path) {
        cairo_new_path(m_cr);
        cairo_move_to(m_cr, m_current.x + C, m_current.y + C);
    }
    cairo_curve_to(m_cr, c1.x + C, c1.y + C, c2.x + C, c2.y + C, end.x + C, end.y + C);
    m_current = end;
    if (!m_in_path)
        Paint(false, true);
}

void PBDCairoDevice::TextOut(int x, int y, std::string_view utf8)
{
    if (utf8.empty())
        return;
    // Brings the layout up to the context's current transformation and font options before the
    // text is set.
    pango_cairo_update_layout(m_cr, m_layout);
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
    // Inside a path the text outlines are added to it, with the layout's top left at x,y, to be
    // filled or stroked later.
    if (m_in_path) {
        cairo_move_to(m_cr, x, y);
        pango_cairo_layout_path(m_cr, m_layout);
        return;
    }
    // Outside a path the text is shown in the text colour; the path is cleared before and after so
    // it does not mix with figures.
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, x, y);
    SetColor(m_cr, m_text_color);
    pango_cairo_show_layout(m_cr, m_layout);
    cairo_new_path(m_cr);
}

void PBDCairoDevice::BeginPath()
{
    // An earlier closed path that was never painted is discarded.
    if (m_closed_path) {
        cairo_path_destroy(m_closed_path);
        m_closed_path = nullptr;
    }
    cairo_new_path(m_cr);
    m_in_path = true;
}

void PBDCairoDevice::CloseFigure()
{
    if (m_in_path)
        cairo_close_path(m_cr);
}

void PBDCairoDevice::EndPath()
{
    if (!m_in_path)
        return;
    // The finished path is copied out and the context's path cleared, so figures drawn after
    // EndPath do not join it.
    m_closed_path = cairo_copy_path(m_cr);
    cairo_new_path(m_cr);
    m_in_path = false;
}

void PBDCairoDevice::PaintClosedPath(bool fill, bool stroke)
{
    if (!m_closed_path || m_in_path)
        return;  // no path, or its bracket is still open
    cairo_new_path(m_cr);
    cairo_append_path(m_cr, m_closed_path);
    // A closed path is painted once; a second FillPath or StrokePath finds nothing.
    cairo_path_destroy(m_closed_path);
    m_closed_path = nullptr;
    Paint(fill, stroke);
}

void PBDCairoDevice::FillPath()
{
    PaintClosedPath(true, false);
}

void PBDCairoDevice::StrokePath()
{
    PaintClosedPath(false, true);
}

void PBDCairoDevice::StrokeAndFillPath()
{
    PaintClosedPath(true, true);
}

void PBDCairoDevice::KeepPathAcross(const std::function<void()>& op)
{
    // Clipping consumes the context's path, so an open bracket's figures are copied before and
    // re-appended after, keeping the bracket intact.
    cairo_path_t* kept = m_in_path ? cairo_copy_path(m_cr) : nullptr;
    cairo_new_path(m_cr);
    op();
    cairo_new_path(m_cr);
    if (kept) {
        cairo_append_path(m_cr, kept);
        cairo_path_destroy(kept);
    }
}

void PBDCairoDevice::IntersectClipRect(int l, int t, int r, int b)
{
    KeepPathAcross([&] {
        // Negative sizes become 0, so an inverted rectangle clips everything away.
        cairo_rectangle(m_cr, l, t, std::max(0, r - l), std::max(0, b - t));
        cairo_clip(m_cr);
    });
}

void PBDCairoDevice::RemoveClip()
{
    KeepPathAcross([&] {
        // Goes back to the constructor's inner save and saves again, dropping every clip and any
        // other state set since; pen and brush are applied anew at each paint, so they are not
        // lost.
        cairo_restore(m_cr);
        cairo_save(m_cr);
    });
}
