/*
 * Draws every picture of the program in code on a wxGraphicsContext, each one through Draw, which
 * hands a drawing callback and the bitmap's size to KCPaintBitmap. The stair plans of the
 * new-project dialog go through Plan, which maps unit coordinates (0..1) onto a centred square and
 * offers outlines, straight step lines, winders and a walking line with an arrowhead; one function
 * per stair kind composes these. Toolbar glyphs (chosen by command number) and tree glyphs (chosen
 * by image index) draw directly in pixels, as fractions of the square's side s. The program icon
 * is a blue rounded square with a white four-step stair, and the wxIcon is copied from its
 * 48-pixel bitmap.
 */
#include "app/KCAppPictures.h"


#include <algorithm>
#include <cmath>
#include <vector>

#include "app/KCCommands.h"
#include "platform/ui/KCPaintBitmap.h"

#include <wx/brush.h>
#include <wx/pen.h>

namespace {

// The shared palette as the code uses it: kSteel for outlines and step lines, kTread for the stair
// and cube fills, kLine for the toolbar's blue parts, the window title bar and the icon's ground,
// kWalk for walking lines and the magnifier marks, kLanding for landing fills.
const wxColour kSteel(0x2E, 0x4A, 0x6B);
const wxColour kTread(0xDD, 0xE8, 0xF4);
const wxColour kLine(0x1F, 0x6F, 0xC5);
const wxColour kWalk(0xC0, 0x39, 0x2B);
const wxColour kLanding(0xF3, 0xE3, 0xC3);

// A point; in Plan it is in unit coordinates, in the glyph tables a fraction of the side s.
struct P {
    double x, y;
};

// The one way a picture reaches a bitmap: stair plans pass white as ground, the toolbar, tree and
// icon pictures pass null.
wxBitmap Draw(int width, int height, const wxColour* ground, const KCPainter& paint)
{
    return KCPaintBitmap(width, height, ground, paint);
}

// A plan in unit coordinates (0..1 both ways) drawn into a square in the middle of the picture.
class Plan {
public:
    // The square takes the shorter side less 4 pixels, leaving a 2-pixel margin there, and is
    // centred on the longer side; for 120 × 100 pixels the side is 96 and the origin (12, 2).
    Plan(wxGraphicsContext& gc, double w, double h) : m_gc(gc)
    {
        m_size = std::min(w, h) - 4.0;
        m_x0 = (w - m_size) / 2;
        m_y0 = (h - m_size) / 2;
    }
    double X(double u) const { return m_x0 + u * m_size; }
    double Y(double v) const { return m_y0 + v * m_size; }
    // Needs at least one point, since pts[0] opens the path; the subpath is closed back to it,
    // filled with fill and outlined in steel.
    void Polygon(const std::vector<P>& pts, const wxColour& fill)
    {
        wxGraphicsPath path = m_gc.CreatePath();
        path.MoveToPoint(X(pts[0].x), Y(pts[0].y));
        for (std::size_t i = 1; i < pts.size(); ++i)
            path.AddLineToPoint(X(pts[i].x), Y(pts[i].y));
        path.CloseSubpath();
        m_gc.SetBrush(wxBrush(fill));
        m_gc.SetPen(wxPen(kSteel, 1.5));
        m_gc.DrawPath(path);
    }
    void Line(P a, P b, const wxColour& c = kSteel, double width = 1.0)
    {
        // The pen width is rounded to whole pixels, so the default 1.0 stays 1.
        m_gc.SetPen(wxPen(c, static_cast<int>(std::lround(width))));
        m_gc.StrokeLine(X(a.x), Y(a.y), X(b.x), Y(b.y));
    }
    // Step lines across a straight flight: from a to b on one side, c to d on the other, n steps.
    void Steps(P a, P b, P c, P d, int n)
    {
        // Draws n − 1 lines at t = k/n, leaving out both ends, which the outline or a separate
        // Line draws; with n = 3 there are lines at 1/3 and 2/3.
        for (int k = 1; k < n; ++k) {
            const double t = static_cast<double>(k) / n;
            Line({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, {c.x + (d.x - c.x) * t, c.y + (d.y - c.y) * t});
        }
    }
    // Winders between two polylines walked with the same number of steps.
    void Winders(const std::vector<P>& outer, const std::vector<P>& inner, int n)
    {
        // Each end is found by arc length along its own polyline, so the same t lands farther
        // along the longer outer one and the treads fan out. In WindingTwo the outer path is 1.3
        // long and the inner 0.66; with n = 6, k = 3 gives t = 0.5, landing exactly on the corners
        // (0.05, 0.05) and (0.37, 0.37), so the middle winder is the diagonal.
        for (int k = 1; k < n; ++k) {
            const double t = static_cast<double>(k) / n;
            Line(At(outer, t), At(inner, t));
        }
    }
    // The walking line with an arrow at its end.
    void Walk(const std::vector<P>& pts)
    {
        // Needs at least two points: the arrowhead is taken from the direction of the last
        // segment.
        m_gc.SetPen(wxPen(kWalk, 1));
        for (std::size_t i = 1; i < pts.size(); ++i)
            m_gc.StrokeLine(X(pts[i - 1].x), Y(pts[i - 1].y), X(pts[i].x), Y(pts[i].y));
        const P a = pts[pts.size() - 2], b = pts.back();
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // A last segment of zero length gives no direction, so the head is left out.
        if (len <= 0)
            return;
        // The head is s = 0.06 units long and 0.03 wide on each side of the line. For the segment
        // (0.5, 0.95) to (0.5, 0.06), u is (0, −1), and the base corners come out at (0.53, 0.12)
        // and (0.47, 0.12).
        const double ux = dx / len, uy = dy / len, s = 0.06;
        wxGraphicsPath head = m_gc.CreatePath();
        head.MoveToPoint(X(b.x), Y(b.y));
        head.AddLineToPoint(X(b.x - ux * s - uy * s * 0.5), Y(b.y - uy * s + ux * s * 0.5));
        head.AddLineToPoint(X(b.x - ux * s + uy * s * 0.5), Y(b.y - uy * s - ux * s * 0.5));
        head.CloseSubpath();
        m_gc.SetBrush(wxBrush(kWalk));
        m_gc.FillPath(head);
    }
    wxGraphicsContext& Gc() { return m_gc; }
    double Size() const { return m_size; }

private:
    // Returns the point a fraction t of the polyline's total length from its start. Segments of
    // zero length are passed over, and a want left past the end (rounding at t near 1) returns the
    // last point.
    static P At(const std::vector<P>& path, double t)
    {
        double total = 0;
        for (std::size_t i = 1; i < path.size(); ++i)
            total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        double want = t * total;
        for (std::size_t i = 1; i < path.size(); ++i) {
            const double len = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
            if (want <= len && len > 0) {
                const double f = want / len;
                return {path[i - 1].x + (path[i].x - path[i - 1].x) * f, path[i - 1].y + (path[i].y - path[i - 1].y) * f};
            }
            want -= len;
        }
        return path.back();
    }
    wxGraphicsContext& m_gc;
    double m_size, m_x0, m_y0;
};

void WindingOne(Plan& p)
{
    // Outer side 0.94 long, inner 0.80, so with 12 steps the first line runs from y 0.892 outside
    // to 0.833 inside, while at t = 0.5 both ends meet y = 0.5.
    p.Polygon({{0.34, 0.97}, {0.34, 0.03}, {0.66, 0.03}, {0.66, 0.97}}, kTread);
    // straight in the middle, the first and last steps turned a little
    p.Winders({{0.34, 0.97}, {0.34, 0.03}}, {{0.66, 0.90}, {0.66, 0.10}}, 12);
    p.Walk({{0.5, 0.95}, {0.5, 0.06}});
}

void WindingTwo(Plan& p)
{
    p.Polygon({{0.05, 0.97}, {0.05, 0.05}, {0.97, 0.05}, {0.97, 0.37}, {0.37, 0.37}, {0.37, 0.97}}, kTread);
    // Three straight steps up to y 0.70; the line at 0.70 closes the flight, then six winders turn
    // the corner and three straight steps lead to the right.
    p.Steps({0.05, 0.97}, {0.05, 0.70}, {0.37, 0.97}, {0.37, 0.70}, 3);
    p.Line({0.05, 0.70}, {0.37, 0.70});
    p.Winders({{0.05, 0.70}, {0.05, 0.05}, {0.70, 0.05}}, {{0.37, 0.70}, {0.37, 0.37}, {0.70, 0.37}}, 6);
    p.Line({0.70, 0.05}, {0.70, 0.37});
    p.Steps({0.70, 0.05}, {0.97, 0.05}, {0.70, 0.37}, {0.97, 0.37}, 3);
    p.Walk({{0.21, 0.95}, {0.21, 0.21}, {0.95, 0.21}});
}

void WindingThree(Plan& p)
{
    // A U-shaped plan: two straight flights at the sides, joined across the top by two sets of six
    // winders that meet at x = 0.5.
    p.Polygon({{0.03, 0.97}, {0.03, 0.05}, {0.97, 0.05}, {0.97, 0.97}, {0.65, 0.97}, {0.65, 0.37}, {0.35, 0.37}, {0.35, 0.97}},
              kTread);
    p.Steps({0.03, 0.97}, {0.03, 0.72}, {0.35, 0.97}, {0.35, 0.72}, 3);
    p.Line({0.03, 0.72}, {0.35, 0.72});
    p.Winders({{0.03, 0.72}, {0.03, 0.05}, {0.5, 0.05}}, {{0.35, 0.72}, {0.35, 0.37}, {0.5, 0.37}}, 6);
    p.Line({0.5, 0.05}, {0.5, 0.37});
    p.Winders({{0.5, 0.05}, {0.97, 0.05}, {0.97, 0.72}}, {{0.5, 0.37}, {0.65, 0.37}, {0.65, 0.72}}, 6);
    p.Line({0.65, 0.72}, {0.97, 0.72});
    p.Steps({0.65, 0.72}, {0.65, 0.97}, {0.97, 0.72}, {0.97, 0.97}, 3);
    p.Walk({{0.19, 0.95}, {0.19, 0.21}, {0.81, 0.21}, {0.81, 0.95}});
}

void RectOne(Plan& p)
{
    // The same outline as WindingOne, but with 12 steps square across.
    p.Polygon({{0.34, 0.97}, {0.34, 0.03}, {0.66, 0.03}, {0.66, 0.97}}, kTread);
    p.Steps({0.34, 0.97}, {0.34, 0.03}, {0.66, 0.97}, {0.66, 0.03}, 12);
    p.Walk({{0.5, 0.95}, {0.5, 0.06}});
}

void RectTwo(Plan& p)
{
    p.Polygon({{0.05, 0.97}, {0.05, 0.05}, {0.97, 0.05}, {0.97, 0.37}, {0.37, 0.37}, {0.37, 0.97}}, kTread);
    // The landing fills the corner square over the tread, with the two straight flights of six
    // steps meeting it.
    p.Polygon({{0.05, 0.37}, {0.05, 0.05}, {0.37, 0.05}, {0.37, 0.37}}, kLanding);
    p.Steps({0.05, 0.97}, {0.05, 0.37}, {0.37, 0.97}, {0.37, 0.37}, 6);
    p.Steps({0.37, 0.05}, {0.97, 0.05}, {0.37, 0.37}, {0.97, 0.37}, 6);
    p.Walk({{0.21, 0.95}, {0.21, 0.21}, {0.95, 0.21}});
}

void RectThree(Plan& p)
{
    p.Polygon({{0.03, 0.97}, {0.03, 0.05}, {0.97, 0.05}, {0.97, 0.97}, {0.65, 0.97}, {0.65, 0.37}, {0.35, 0.37}, {0.35, 0.97}},
              kTread);
    // One landing runs the whole width across the top and joins the two side flights.
    p.Polygon({{0.03, 0.37}, {0.03, 0.05}, {0.97, 0.05}, {0.97, 0.37}}, kLanding);
    p.Steps({0.03, 0.97}, {0.03, 0.37}, {0.35, 0.97}, {0.35, 0.37}, 6);
    p.Steps({0.65, 0.37}, {0.65, 0.97}, {0.97, 0.37}, {0.97, 0.97}, 6);
    p.Walk({{0.19, 0.95}, {0.19, 0.21}, {0.81, 0.21}, {0.81, 0.95}});
}

void Spiral(Plan& p)
{
    wxGraphicsContext& gc = p.Gc();
    // Radii in pixels: the outer circle is 0.47 of the plan's side, the core 0.07.
    const double cx = p.X(0.5), cy = p.Y(0.5), r = p.Size() * 0.47, core = p.Size() * 0.07;
    gc.SetPen(wxPen(kSteel, 1.5));
    gc.SetBrush(wxBrush(kTread));
    gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    gc.SetPen(wxPen(kSteel, 1));
    // Fourteen treads, one every 2π/14 rad, running from the core out to the rim; the core is
    // filled afterwards, on top of their inner ends.
    for (int k = 0; k < 14; ++k) {
        const double a = k * 2 * M_PI / 14;
        gc.StrokeLine(cx + core * std::cos(a), cy + core * std::sin(a), cx + r * std::cos(a), cy + r * std::sin(a));
    }
    gc.SetBrush(wxBrush(kSteel));
    gc.DrawEllipse(cx - core, cy - core, 2 * core, 2 * core);
    gc.SetPen(wxPen(kWalk, 1));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    const double rw = r * 0.62;
    wxGraphicsPath walk = gc.CreatePath();
    // The walking line is an arc at 0.62 of the radius, starting below the centre (angle π/2) and
    // spanning 1.6π, without an arrowhead.
    walk.AddArc(cx, cy, rw, M_PI * 0.5, M_PI * 2.1, true);
    gc.StrokePath(walk);
}

// Toolbar and tree glyphs, drawn into a square of side s.
void Page(wxGraphicsContext& gc, double s, const wxColour& fill)
{
    // A page with its top-right corner folded; the two lines after the outline draw the fold.
    wxGraphicsPath path = gc.CreatePath();
    path.MoveToPoint(s * 0.2, s * 0.08);
    path.AddLineToPoint(s * 0.6, s * 0.08);
    path.AddLineToPoint(s * 0.8, s * 0.28);
    path.AddLineToPoint(s * 0.8, s * 0.92);
    path.AddLineToPoint(s * 0.2, s * 0.92);
    path.CloseSubpath();
    gc.SetPen(wxPen(kSteel, 1));
    gc.SetBrush(wxBrush(fill));
    gc.DrawPath(path);
    gc.StrokeLine(s * 0.6, s * 0.08, s * 0.6, s * 0.28);
    gc.StrokeLine(s * 0.6, s * 0.28, s * 0.8, s * 0.28);
}

// The back of the folder always; open adds a lighter front flap that leans out to the right edge.
void Folder(wxGraphicsContext& gc, double s, bool open)
{
    gc.SetPen(wxPen(wxColour(0x9A, 0x6B, 0x1F), 1));
    gc.SetBrush(wxBrush(wxColour(0xF2, 0xC2, 0x4E)));
    wxGraphicsPath back = gc.CreatePath();
    back.MoveToPoint(s * 0.08, s * 0.25);
    back.AddLineToPoint(s * 0.38, s * 0.25);
    back.AddLineToPoint(s * 0.46, s * 0.35);
    back.AddLineToPoint(s * 0.92, s * 0.35);
    back.AddLineToPoint(s * 0.92, s * 0.85);
    back.AddLineToPoint(s * 0.08, s * 0.85);
    back.CloseSubpath();
    gc.DrawPath(back);
    if (open) {
        gc.SetBrush(wxBrush(wxColour(0xFB, 0xDD, 0x8A)));
        wxGraphicsPath front = gc.CreatePath();
        front.MoveToPoint(s * 0.2, s * 0.5);
        front.AddLineToPoint(s * 1.0, s * 0.5);
        front.AddLineToPoint(s * 0.9, s * 0.85);
        front.AddLineToPoint(s * 0.08, s * 0.85);
        front.CloseSubpath();
        gc.DrawPath(front);
    }
}

void Window(wxGraphicsContext& gc, double s, bool small)
{
    // The small window keeps a 0.2 margin, the large one 0.08. At s = 16 the small one is 9.6 × 8
    // pixels at (3.2, 4) with a 2.88-pixel title bar, and its two text lines at y 9.28 and 11.84
    // stay inside it.
    const double m = small ? 0.2 : 0.08;
    gc.SetPen(wxPen(kSteel, 1));
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.DrawRectangle(s * m, s * (m + 0.05), s * (1 - 2 * m), s * (0.9 - 2 * m));
    gc.SetBrush(wxBrush(kLine));
    gc.DrawRectangle(s * m, s * (m + 0.05), s * (1 - 2 * m), s * 0.18);
    gc.SetPen(wxPen(wxColour(0x88, 0x99, 0xAA), 1));
    for (int k = 0; k < 2; ++k)
        gc.StrokeLine(s * (m + 0.1), s * (m + 0.38 + 0.16 * k), s * (1 - m - 0.1), s * (m + 0.38 + 0.16 * k));
}

void Pointer(wxGraphicsContext& gc, double s, const wxColour& fill)
{
    wxGraphicsPath path = gc.CreatePath();
    path.MoveToPoint(s * 0.3, s * 0.08);
    path.AddLineToPoint(s * 0.3, s * 0.8);
    path.AddLineToPoint(s * 0.47, s * 0.63);
    path.AddLineToPoint(s * 0.6, s * 0.92);
    path.AddLineToPoint(s * 0.7, s * 0.87);
    path.AddLineToPoint(s * 0.57, s * 0.59);
    path.AddLineToPoint(s * 0.8, s * 0.59);
    path.CloseSubpath();
    gc.SetPen(wxPen(*wxBLACK, 1));
    gc.SetBrush(wxBrush(fill));
    gc.DrawPath(path);
}

void Magnifier(wxGraphicsContext& gc, double s, char mark)
{
    gc.SetPen(wxPen(kSteel, 2));
    gc.SetBrush(wxBrush(wxColour(0xEE, 0xF4, 0xFB)));
    gc.DrawEllipse(s * 0.1, s * 0.1, s * 0.55, s * 0.55);
    gc.SetPen(wxPen(kSteel, 3));
    gc.StrokeLine(s * 0.58, s * 0.58, s * 0.9, s * 0.9);
    gc.SetPen(wxPen(kSteel, 2));
    // c is the lens centre (0.1 + 0.55/2 = 0.375 of s) and d the half length of the marks. '−'
    // draws the bar, '+' adds the upright, 'w' a dotted frame, 'a' an A; any other character
    // leaves the lens bare.
    const double c = s * 0.375, d = s * 0.15;
    if (mark == '+' || mark == '-')
        gc.StrokeLine(c - d, c, c + d, c);
    if (mark == '+')
        gc.StrokeLine(c, c - d, c, c + d);
    if (mark == 'w') {
        gc.SetPen(wxPen(kWalk, 1, wxPENSTYLE_DOT));
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.DrawRectangle(c - d, c - d * 0.7, 2 * d, 1.4 * d);
    }
    if (mark == 'a') {
        gc.SetPen(wxPen(kWalk, 1));
        gc.StrokeLine(c - d, c + d, c, c - d);
        gc.StrokeLine(c, c - d, c + d, c + d);
        gc.StrokeLine(c - d * 0.5, c + d * 0.2, c + d * 0.5, c + d * 0.2);
    }
}

void Arrow(wxGraphicsContext& gc, double s, bool left)
{
    gc.SetPen(wxPen(kLine, 3));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxGraphicsPath arc = gc.CreatePath();
    // Both arcs run from the side where the head sits: for left the arc's centre is 0.55s and its
    // start lies at angle π, x = 0.25s; for right the centre is 0.45s and its start at angle 0, x
    // = 0.75s.
    if (left)
        arc.AddArc(s * 0.55, s * 0.6, s * 0.3, M_PI * 1.0, M_PI * 0.1, false);
    else
        arc.AddArc(s * 0.45, s * 0.6, s * 0.3, 0.0, M_PI * 0.9, true);
    gc.StrokePath(arc);
    // the head at the arc's start
    gc.SetBrush(wxBrush(kLine));
    gc.SetPen(*wxTRANSPARENT_PEN);
    wxGraphicsPath head = gc.CreatePath();
    // The head is a triangle pointing down from the arc's start, 0.32s wide and 0.22s high.
    const double x = left ? s * 0.25 : s * 0.75, y = s * 0.6;
    head.MoveToPoint(x - s * 0.16, y - s * 0.02);
    head.AddLineToPoint(x + s * 0.16, y - s * 0.02);
    head.AddLineToPoint(x, y + s * 0.2);
    head.CloseSubpath();
    gc.FillPath(head);
}

void Glyph(wxGraphicsContext& gc, double s, int command)
{
    // Commands with no case here, such as save as, give an empty picture.
    switch (command) {
    case KC_ID_FILE_NEW:
        Page(gc, s, *wxWHITE);
        break;
    case KC_ID_FILE_OPEN:
        Folder(gc, s, true);
        break;
    case KC_ID_FILE_SAVE:
        gc.SetPen(wxPen(kSteel, 1));
        gc.SetBrush(wxBrush(kLine));
        gc.DrawRoundedRectangle(s * 0.12, s * 0.12, s * 0.76, s * 0.76, s * 0.06);
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(s * 0.25, s * 0.12, s * 0.5, s * 0.3);
        gc.SetBrush(wxBrush(wxColour(0xCC, 0xD6, 0xE0)));
        gc.DrawRectangle(s * 0.3, s * 0.58, s * 0.4, s * 0.3);
        break;
    case KC_ID_EDIT_UNDO_CMD:
        Arrow(gc, s, true);
        break;
    case KC_ID_EDIT_REDO_CMD:
        Arrow(gc, s, false);
        break;
    case KC_ID_VIEW_PAN: {
        gc.SetPen(wxPen(kSteel, 2));
        gc.StrokeLine(s * 0.5, s * 0.1, s * 0.5, s * 0.9);
        gc.StrokeLine(s * 0.1, s * 0.5, s * 0.9, s * 0.5);
        gc.SetBrush(wxBrush(kSteel));
        // One arrowhead per direction: tip first, then the two base corners.
        const P tips[4][3] = {{{0.5, 0.04}, {0.38, 0.2}, {0.62, 0.2}},
                              {{0.5, 0.96}, {0.38, 0.8}, {0.62, 0.8}},
                              {{0.04, 0.5}, {0.2, 0.38}, {0.2, 0.62}},
                              {{0.96, 0.5}, {0.8, 0.38}, {0.8, 0.62}}};
        for (const auto& t : tips) {
            wxGraphicsPath head = gc.CreatePath();
            head.MoveToPoint(s * t[0].x, s * t[0].y);
            head.AddLineToPoint(s * t[1].x, s * t[1].y);
            head.AddLineToPoint(s * t[2].x, s * t[2].y);
            head.CloseSubpath();
            gc.FillPath(head);
        }
        break;
    }
    case KC_ID_VIEW_ZOOM_IN:
        Magnifier(gc, s, '+');
        break;
    case KC_ID_VIEW_ZOOM_OUT:
        Magnifier(gc, s, '-');
        break;
    case KC_ID_VIEW_ZOOM_WINDOW:
        Magnifier(gc, s, 'w');
        break;
    case KC_ID_VIEW_ZOOM_AUTO:
        Magnifier(gc, s, 'a');
        break;
    case KC_ID_VIEW_MEASURE:
        gc.SetPen(wxPen(kSteel, 1));
        gc.SetBrush(wxBrush(wxColour(0xF7, 0xD8, 0x6A)));
        gc.DrawRectangle(s * 0.05, s * 0.35, s * 0.9, s * 0.3);
        // Eight ticks at a tenth of the length apart; odd k ends at 0.45s, even k reaches deeper,
        // to 0.52s.
        for (int k = 1; k < 9; ++k)
            gc.StrokeLine(s * (0.05 + 0.1 * k), s * 0.35, s * (0.05 + 0.1 * k), s * (k % 2 ? 0.45 : 0.52));
        break;
    case KC_ID_HELP_TOPICS:
        gc.SetPen(wxPen(kLine, 1));
        gc.SetBrush(wxBrush(kLine));
        gc.DrawEllipse(s * 0.08, s * 0.08, s * 0.84, s * 0.84);
        // The point size is 0.45 of the side, truncated: 10 for the 24-pixel button. The extent
        // centres the mark in both directions.
        gc.SetFont(wxFont(wxFontInfo(static_cast<int>(s * 0.45)).Bold().FaceName("Liberation Sans")), *wxWHITE);
        {
            double tw = 0, th = 0;
            gc.GetTextExtent("?", &tw, &th);
            gc.DrawText("?", (s - tw) / 2, (s - th) / 2);
        }
        break;
    default:
        break;
    }
}

void TreeGlyph(wxGraphicsContext& gc, double s, int index)
{
    // Indices 0 to 11 have their own glyphs; the rest of the KC_TREE_IMAGES range, 12 to 22, falls
    // to the default.
    switch (index) {
    case 0:
        Folder(gc, s, false);
        break;
    case 1:
        Page(gc, s, *wxWHITE);
        break;
    case 2:
        Folder(gc, s, true);
        break;
    case 3:
        Window(gc, s, false);
        break;
    case 4:
        gc.SetPen(wxPen(wxColour(0x2E, 0x8B, 0x57), 2));
        gc.StrokeLine(s * 0.15, s * 0.55, s * 0.4, s * 0.8);
        gc.StrokeLine(s * 0.4, s * 0.8, s * 0.85, s * 0.2);
        break;
    case 5:
        gc.SetPen(wxPen(kSteel, 2));
        gc.StrokeLine(s * 0.1, s * 0.5, s * 0.9, s * 0.5);
        gc.SetBrush(wxBrush(kLine));
        gc.SetPen(wxPen(kSteel, 1));
        gc.DrawRectangle(s * 0.4, s * 0.2, s * 0.2, s * 0.6);
        break;
    case 6:
        Pointer(gc, s, *wxWHITE);
        break;
    case 7:
        Pointer(gc, s, wxColour(0xE0, 0x20, 0x20));
        break;
    case 8:
        gc.SetPen(wxPen(kSteel, 1));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(s * 0.25, s * 0.08, s * 0.5, s * 0.35);
        gc.SetBrush(wxBrush(wxColour(0x88, 0x99, 0xAA)));
        gc.DrawRectangle(s * 0.08, s * 0.4, s * 0.84, s * 0.35);
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(s * 0.25, s * 0.65, s * 0.5, s * 0.27);
        break;
    case 9:
        Page(gc, s, wxColour(0xF4, 0xF8, 0xFC));
        gc.SetPen(wxPen(wxColour(0x88, 0x99, 0xAA), 1));
        for (int k = 0; k < 3; ++k)
            gc.StrokeLine(s * 0.3, s * (0.45 + 0.13 * k), s * 0.7, s * (0.45 + 0.13 * k));
        break;
    case 10:
        Window(gc, s, true);
        break;
    case 11: {
        gc.SetPen(wxPen(kSteel, 1));
        gc.SetBrush(wxBrush(kTread));
        wxGraphicsPath cube = gc.CreatePath();
        // A hexagon outline, then three edges meeting at (0.5, 0.48) that show the cube's near
        // corner.
        cube.MoveToPoint(s * 0.5, s * 0.08);
        cube.AddLineToPoint(s * 0.9, s * 0.28);
        cube.AddLineToPoint(s * 0.9, s * 0.72);
        cube.AddLineToPoint(s * 0.5, s * 0.92);
        cube.AddLineToPoint(s * 0.1, s * 0.72);
        cube.AddLineToPoint(s * 0.1, s * 0.28);
        cube.CloseSubpath();
        gc.DrawPath(cube);
        gc.StrokeLine(s * 0.1, s * 0.28, s * 0.5, s * 0.48);
        gc.StrokeLine(s * 0.9, s * 0.28, s * 0.5, s * 0.48);
        gc.StrokeLine(s * 0.5, s * 0.48, s * 0.5, s * 0.92);
        break;
    }
    default: {
        // further images: a small coloured tile each
        const wxColour colours[] = {wxColour(0x1F, 0x6F, 0xC5), wxColour(0x2E, 0x8B, 0x57), wxColour(0xC0, 0x39, 0x2B),
                                    wxColour(0xE6, 0x7E, 0x22), wxColour(0x8E, 0x44, 0xAD)};
        gc.SetPen(wxPen(kSteel, 1));
        // The colour repeats every five indices: index 12 gets the third, 17 the third again.
        gc.SetBrush(wxBrush(colours[index % 5]));
        gc.DrawRoundedRectangle(s * 0.15, s * 0.15, s * 0.7, s * 0.7, s * 0.15);
        break;
    }
    }
}

}  // namespace

wxBitmap KCDrawNewStairPicture(KCNewStairPicture picture, int width, int height)
{
    return Draw(width, height, wxWHITE, [picture](wxGraphicsContext& gc, double w, double h) {
        // A Plan is built for each drawing, from the size the callback is given.
        Plan p(gc, w, h);
        switch (picture) {
        case KCNewStairPicture::WindingOneFlight:
            WindingOne(p);
            break;
        case KCNewStairPicture::WindingTwoFlights:
            WindingTwo(p);
            break;
        case KCNewStairPicture::WindingThreeFlights:
            WindingThree(p);
            break;
        case KCNewStairPicture::RectOneFlight:
            RectOne(p);
            break;
        case KCNewStairPicture::RectTwoFlights:
            RectTwo(p);
            break;
        case KCNewStairPicture::RectThreeFlights:
            RectThree(p);
            break;
        case KCNewStairPicture::Spiral:
            Spiral(p);
            break;
        }
    });
}

wxBitmap KCDrawToolbarPicture(int command)
{
    // The glyph uses only the width as its side: the bitmap is square, 24 × 24.
    return Draw(24, 24, nullptr, [command](wxGraphicsContext& gc, double w, double) { Glyph(gc, w, command); });
}

wxImageList* KCMakeTreeImages()
{
    // Made with new and returned, so the caller owns the list; true asks for masks, and
    // KC_TREE_IMAGES is the initial size.
    auto* list = new wxImageList(16, 15, true, KC_TREE_IMAGES);
    for (int i = 0; i < KC_TREE_IMAGES; ++i)
        list->Add(Draw(16, 15, nullptr, [i](wxGraphicsContext& gc, double w, double) { TreeGlyph(gc, w, i); }));
    return list;
}

wxBitmap KCDrawProgramIcon(int size)
{
    return Draw(size, size, nullptr, [](wxGraphicsContext& gc, double w, double h) {
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(kLine));
        gc.DrawRoundedRectangle(0, 0, w, h, w * 0.18);
        // a stair rising to the right
        gc.SetPen(wxPen(*wxWHITE, std::max(1, static_cast<int>(w / 16))));
        wxGraphicsPath steps = gc.CreatePath();
        const int n = 4;
        // The stair fills 0.64 of the side from a corner at 0.18 and 0.82. At 48 pixels each rise
        // and going is 7.68: the path starts at (8.64, 39.36), climbs to 31.68, runs to x 16.32,
        // and ends at (39.36, 8.64).
        const double x0 = w * 0.18, y0 = h * 0.82, go = w * 0.64 / n, rise = h * 0.64 / n;
        steps.MoveToPoint(x0, y0);
        for (int k = 0; k < n; ++k) {
            steps.AddLineToPoint(x0 + go * k, y0 - rise * (k + 1));
            steps.AddLineToPoint(x0 + go * (k + 1), y0 - rise * (k + 1));
        }
        gc.StrokePath(steps);
    });
}

wxIcon KCProgramIcon()
{
    wxIcon icon;
    // The icon is always taken from the 48-pixel bitmap.
    icon.CopyFromBitmap(KCDrawProgramIcon(48));
    return icon;
}
