// Workshop drawings of single members of the parts model: straight bars and tubes, posts,
// base plates and filling panels. Each draws into the caller's block at its origin; the views
// (railing parts, railing sides, stringers and beams) choose the layers and place the block.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "drawdata/IDDrawHelpers.h"
#include "drawdata/IDMemberHelpers.h"
#include "drawdata/IDStairDataGeneral.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCText.h"
#include "parts/IDMemberReading.h"

using iddraw::FromTo;

namespace {

constexpr double kPi = std::numbers::pi;

// An end whose edges lie `run` apart along the member, across a width `across`, is cut at an
// angle only beyond 0.2 degrees from square, as the parts list keeps it (within them: square).
bool Slanted(double run, double across)
{
    return std::atan2(std::fabs(run), std::fabs(across)) > 0.2 / 180.0 * kPi;
}
constexpr std::int32_t kPanelOutline = 26;  // "banisterparts_contur"
constexpr std::int32_t kPanelDims = 28;     // "banisterparts_posnr"

// Slope of the axis: the rise between the first points of the two axis lines over their plan
// distance.
double AxisSlope(const IDMember& m)
{
    const BC3DPoint& a = m.m_axes.m_first.m_start;
    const BC3DPoint& b = m.m_axes.m_second.m_start;
    const double run = std::hypot(b.x - a.x, b.y - a.y);
    if (run < 1e-9)
        return b.z > a.z ? kPi / 2 : b.z < a.z ? -kPi / 2 : 0.0;
    return std::atan((b.z - a.z) / run);
}

// Angle between two lines regardless of their sense, radians 0 .. pi/2.
double LineAngle(const BCLine& a, const BCLine& b)
{
    double d = std::fabs(std::remainder(a.m_angle - b.m_angle, kPi));
    return std::min(d, kPi - d);
}

}  // namespace

int iddraw::ReadableAngleSide(const BCLine& l1, const BCLine& l2, int inside, int side)
{
    const double a1 = inside ? l1.m_angle + kPi : l1.m_angle, a2 = inside ? l2.m_angle : l2.m_angle + kPi;
    double sweep = side < 1 ? a1 - a2 : a2 - a1;  // from the first ray drawn to the second
    sweep = std::remainder(-sweep, 2.0 * kPi);
    if (sweep < 0.0)
        sweep += 2.0 * kPi;
    return sweep > kPi + 1e-9 ? -side : side;
}

std::u16string iddraw::CutAngleText(double degrees, bool top_short)
{
    return KCFormatString(u"%.1f\u00b0 %s kurz", degrees, top_short ? u"oben" : u"unten");
}

void iddraw::AddCutAngle(BCDrawBlock* b, std::int32_t layer, double cx, double cy, double ox, double oy, int inward,
                         float offset, BCDrawStyle* style)
{
    if (!b)
        return;
    // The cut carried on beyond the corner and the square line standing on the corner's edge.
    const double up = cy > oy ? 1.0 : -1.0;
    const BCLine cut = FromTo(ox, oy, cx, cy), square = FromTo(cx, cy, cx, cy - 10.0 * up);
    const int side = ReadableAngleSide(cut, square, 0, 1);
    // The corner lies on the short edge when it is set back into the member.
    const bool set_back = (cx - ox) * inward > 0.0;
    const bool top_short = (cy > oy) == set_back;
    const std::u16string text = CutAngleText(BCDimArcDegrees(cut, square, side, false), top_short);
    b->AddDimArc2(layer, &cut, &square, side, 0.0f, offset, text.c_str(), style);
}

float iddraw::MoveDimClear(BCDrawBlock* b, int n, float step, int rows)
{
    if (!b || b->m_count < 1)
        return 0.0f;
    BCDrawObject* last = b->m_list[b->m_count - 1];
    if (last->m_kind != BC_DRAW_DIM_LEN && last->m_kind != BC_DRAW_DIM_LEN_ALIGN_NEAR &&
        last->m_kind != BC_DRAW_DIM_LEN_ALIGN_FAR)
        return 0.0f;
    auto* dim = static_cast<BCDrawDimLen*>(last);
    std::vector<IDTextBox> others = IDCollectTextBoxes(b, n);
    std::erase_if(others, [&](const IDTextBox& t) { return t.object == last; });
    const double margin = 0.4 * n;  // on each box: 0.8 paper mm between texts
    for (int row = 0; row < rows; ++row) {
        IDTextBox box;
        if (!IDDimTextBox(dim, n, box))
            break;
        bool clear = true;
        for (const IDTextBox& t : others)
            if (IDTextBoxesOverlap(box, t, -margin)) {
                clear = false;
                break;
            }
        if (clear)
            break;
        dim->m_offset += step;
    }
    return dim->m_offset;
}

int iddraw::TextClear(const BCDrawBlock* b, int n, const char16_t* text, double x, double y, const BCDrawStyle* style,
                      int align)
{
    if (!b || !text)
        return 1;
    const double h = (style && style->m_size > 0.0f ? style->m_size : 0.5) * n;
    const IDTextBox box = IDTextBoxAt(text, x, y, kPi / 2, h, align);
    for (const IDTextBox& t : IDCollectTextBoxes(b, n))
        if (IDTextBoxesOverlap(box, t, -0.4 * n))
            return 0;
    return 1;
}

void iddraw::PathDimensions(BCDrawBlock* b, const BCArcLine& o, std::int32_t layer, int side, BCDrawStyle* style)
{
    if (!b)
        return;
    for (int k = 0; k + 1 < o.m_cnt; ++k) {
        const BCArcLineElement& e = o.m_elements[k];
        if (e.r != 0.0) {
            const BCLine c = FromTo(e.sx, e.sy, e.ex, e.ey);
            b->AddDimLen(layer, side, 0.0f, 8.0f, nullptr, style, &c);
            continue;
        }
        const double a = std::fabs(e.a);
        if (k == 0 || std::fabs(kPi / 2 - a) < 0.001 || std::fabs(1.5 * kPi - a) < 0.001)
            continue;
        const BCArcLineElement& p = o.m_elements[k - 1];
        const BCArcLineElement& q = o.m_elements[k + 1];
        const BCLine before = FromTo(p.sx, p.sy, p.ex, p.ey), after = FromTo(q.sx, q.sy, q.ex, q.ey);
        if (a > kPi / 2)
            b->AddDimArc2(layer, &before, &after, ReadableAngleSide(before, after, 0, side), 0.0f, 10.0f, nullptr,
                          style);
        else
            b->AddDimArc3(layer, &before, &after, ReadableAngleSide(before, after, 1, side), 0.0f, 8.0f, style);
    }
}

// ---------------------------------------------------------------------------------------------
// Panels

double IDStairDataGeneral::DrawPanelMember(const IDMember& m, BCDrawBlock* b, int dims)
{
    const IDCrossSection* cs = m_parts.GetCrossSection(m.m_cross_section);
    if (!b || !cs)
        return 0.0;
    b->AddArcLine(&cs->m_outline, kPanelOutline, m_pen_c5_w035);
    if (dims)
        iddraw::PathDimensions(b, cs->m_outline, kPanelDims, 1, m_text_25_extra);
    return 0.0;
}

// ---------------------------------------------------------------------------------------------
// Plates

double IDStairDataGeneral::DrawPlateMember(BCDrawBlock* b, const IDMember& m, std::int32_t outline_layer,
                                           std::int32_t dim_layer, int side_view, int dims, int n)
{
    const IDCrossSection* cs = m_parts.GetCrossSection(m.m_cross_section);
    if (!b || !cs)
        return 0.0;
    const double w = side_view == 1 ? cs->m_size_b : cs->m_size_a;
    const double l = IDNetLength(m);
    const auto line = [&](double x1, double y1, double x2, double y2, std::int32_t layer, BCDrawStyle* s) {
        iddraw::Line(b, x1, y1, x2, y2, layer, s);
    };
    line(0, -w / 2, 0, w / 2, outline_layer, m_pen_layer_w035);
    line(l, -w / 2, l, w / 2, outline_layer, m_pen_layer_w035);
    line(0, w / 2, l, w / 2, outline_layer, m_pen_layer_w035);
    line(0, -w / 2, l, -w / 2, outline_layer, m_pen_layer_w035);
    line(-3.0 * n, 0, l + 3.0 * n, 0, outline_layer, m_pen_c7_dashdot);
    line(l / 2, w / 2 + 3.0 * n, l / 2, -w / 2 - 3.0 * n, outline_layer, m_pen_c7_dashdot);

    double xmin = 99999, xmax = -99999, ymin = 99999, ymax = -99999, d = 0.0;
    int holes = 0;
    for (std::int32_t id : m.m_holes) {
        const IDHole* h = m_parts.GetHole(id);
        if (!h)
            continue;
        ++holes;
        const double x = h->m_origin.x, y = h->m_origin.z;
        d = h->m_diameter;
        if (side_view == 1) {
            line(x, -w / 2 - 2.0 * n, x, w / 2 + 2.0 * n, outline_layer, m_pen_c7_dashdot);
            continue;
        }
        b->AddCircle(outline_layer, x, y, d / 2, m_pen_layer_w035);
        line(x - d / 2 - 2.0 * n, y, x + d / 2 + 2.0 * n, y, outline_layer, m_pen_c7_dashdot);
        line(x, y - d / 2 - 2.0 * n, x, y + d / 2 + 2.0 * n, outline_layer, m_pen_c7_dashdot);
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    if (dims) {
        BCDrawStyle* s = m_text_25_extra;
        const auto dim = [&](double x1, double y1, double x2, double y2, float offset) {
            const BCLine c = FromTo(x1, y1, x2, y2);
            b->AddDimLen(dim_layer, 1, 0.0f, offset, nullptr, s, &c);
        };
        const bool plan_holes = side_view != 1 && holes > 0;
        if (plan_holes) {
            dim(0, w / 2, xmin, w / 2, 8);
            dim(xmin, w / 2, xmax, w / 2, 8);
            dim(xmax, w / 2, l, w / 2, 8);
            if (holes > 2) {
                dim(l, ymin, l, -w / 2, 8);
                dim(l, ymax, l, ymin, 8);
                dim(l, w / 2, l, ymax, 8);
            }
            dim(xmin, ymax - d / 2, xmin, ymax + d / 2, 8);
        }
        dim(0, w / 2, l, w / 2, plan_holes ? 13 : 8);
        dim(l, w / 2, l, -w / 2, plan_holes && holes > 2 ? 13 : 8);
    }
    return AxisSlope(m);
}

// ---------------------------------------------------------------------------------------------
// Straight members

double IDStairDataGeneral::DrawStraightMember(const IDMember& m, std::int32_t outline_layer, BCDrawBlock* b,
                                              std::int32_t dim_layer, int view_mode, int dims, int centre_line,
                                              int n)
{
    const IDCrossSection* cs = m_parts.GetCrossSection(m.m_cross_section);
    if (!b || !cs)
        return 0.0;
    const bool round = IDIsRound(cs);
    const double tilt = IDTiltAngle(m) / 360.0 * 2.0 * kPi;
    const double tilt_offset = IDTiltOffset(m);
    const bool flanges = m.m_start_cut_turn != 0.0 || m.m_end_cut_turn != 0.0;
    const bool no_edges = tilt_offset > 0.0 && flanges;
    const auto line = [&](double x1, double y1, double x2, double y2, BCDrawStyle* s) {
        iddraw::Line(b, x1, y1, x2, y2, outline_layer, s);
    };
    // An end cut turned across the member: its cut line leans both up and sideways, as the plan
    // mitre of a sloped handrail where it meets the next flight's on the bisector. The cut plane
    // holds the cut line and the line square to it and to the axis. The side view draws the
    // face's edge where that plane meets the member's upper and lower edges, without a label;
    // the second view shows the cut as it is sawn, the member turned about its axis until the
    // face is seen on edge: at its true slant, labelled there.
    const auto turned = [](const BC3DLine& l) {
        const BC3DPoint d = l.m_end - l.m_start;
        const double len = d.Length();
        return len > 1e-9 && std::fabs(d.y) > 1e-6 * len && std::fabs(d.z) > 1e-6 * len;
    };
    const bool turned_start = turned(m.m_axes.m_first), turned_end = turned(m.m_axes.m_second);
    // The end's cut line as the view sees it: the edge in the side view (v 0) of the section's
    // height h, the sawn slant in the second view (v 1) of the section's width there.
    const auto turned_line = [](int v, const BC3DPoint& a, BC3DPoint& b, double h) {
        const BC3DPoint d = b - a;
        const double len2 = d.x * d.x + d.y * d.y + d.z * d.z, across = std::hypot(d.y, d.z);
        if (v == 0) {
            const double nx = 1.0 - d.x * d.x / len2, ny = -d.x * d.y / len2;  // the plane's normal
            if (std::fabs(nx) > 1e-9)
                b = BC3DPoint(a.x + ny * h / (2.0 * nx), a.y - h / 2.0, a.z);
        } else if (across > 1e-9) {
            b = BC3DPoint(a.x + d.x * h / (2.0 * across), a.y, a.z + h / 2.0);
        }
    };
    // The overall length runs between the farthest points of the ends' faces.
    const BC3DLine& first = m.m_axes.m_first;
    const BC3DLine& second = m.m_axes.m_second;
    const double reach0 = std::min(first.m_end.x, 2.0 * first.m_start.x - first.m_end.x);
    const double reach1 = std::max(second.m_end.x, 2.0 * second.m_start.x - second.m_end.x);
    int bottom_of_view0 = 8;
    // On a short member the second view's cut labels above it may stand on the side view's
    // below it: the second view is then drawn once more, lower by the rows its labels take
    // above it, and by a row more at a time while they still meet.
    int view1_drop = 0, redrawn = 0;
    int view1_from = -1;
    for (int v = 0; v < (view_mode == 1 ? 2 : 1); ++v) {
        if (v == 1)
            view1_from = b->m_count;
        BC3DPoint a1 = m.m_axes.m_first.m_start, b1 = m.m_axes.m_first.m_end;
        BC3DPoint a2 = m.m_axes.m_second.m_start, b2 = m.m_axes.m_second.m_end;
        double h = IDViewHeight(m, cs, 0), h_other = IDViewHeight(m, cs, 1);
        if (turned_start)
            turned_line(v, a1, b1, v == 0 ? h : h_other);
        if (turned_end)
            turned_line(v, a2, b2, v == 0 ? h : h_other);
        if (v == 1) {
            for (BC3DPoint* p : {&a1, &b1, &a2, &b2})
                p->Set(p->x, -p->z, p->y);
            std::swap(h, h_other);
        }
        if (tilt_offset != 0.0 && view_mode == 2) {
            const double phi = -(kPi / 2 - tilt), c = std::cos(phi), s = std::sin(phi);
            const double keep = a2.x;
            for (BC3DPoint* p : {&a1, &b1, &a2, &b2})
                p->Set(p->x * c + p->z * s, p->y, -p->x * s + p->z * c);
            const double dx = keep - a2.x;
            for (BC3DPoint* p : {&a1, &b1, &a2, &b2})
                p->x += dx;
        }
        // Corners below their axis points; the top corners mirrored.
        if (b1.y > a1.y + 0.001)
            b1 = a1 * 2.0 - b1;
        if (b2.y > a2.y + 0.001)
            b2 = a2 * 2.0 - b2;
        BC3DPoint t1 = a1 * 2.0 - b1, t2 = a2 * 2.0 - b2;
        if (v == 1) {
            const double dy = -(IDViewHeight(m, cs, 0) / 2 + IDViewHeight(m, cs, 1) / 2 + 6.0 * n +
                                n * (bottom_of_view0 - 8) + n * view1_drop);
            for (BC3DPoint* p : {&a1, &b1, &a2, &b2, &t1, &t2})
                p->y += dy;
        }

        // The two ends: their upper and lower points and their outline.
        struct End {
            double ux, uy, lx, ly;
            bool usual;
        };
        const auto draw_end = [&](bool start, const BC3DPoint& a, const BC3DPoint& c, const BC3DPoint& t) -> End {
            const bool vertical = std::fabs(c.x - a.x) < 1e-6;
            const bool on_edge = std::fabs(std::fabs(c.y - a.y) - h / 2) < 1e-6;
            const bool flat = std::fabs(c.y - a.y) < 1e-6 && !vertical && tilt_offset == 0.0;
            // Square, flat and tilted ends carry no cut-angle dimension.
            const End square{a.x, a.y + h / 2, a.x, a.y - h / 2, false};
            // Hidden: the cut face turns away from the viewer.
            bool hidden = false;
            for (const BC3DPoint* p : {&c, &t})
                hidden |= (start ? p->x > a.x : p->x < a.x) && p->z < a.z;
            if (view_mode == 2)
                hidden = !hidden;
            BCDrawStyle* hidden_pen = hidden ? m_pen_layer_dashed : m_pen_layer_w035;
            if (start && tilt_offset != 0.0 && std::fabs(c.y - a.y) >= 1e-6) {
                if (!no_edges) {
                    const double cc = std::cos(tilt) * tilt_offset + (a.y - tilt_offset);
                    const double sx = std::fabs(std::sin(tilt)) * h / 2, sy = std::cos(tilt) * h / 2;
                    line(a.x - sx, cc + sy, a.x + sx, cc - sy, m_pen_layer_w035);
                }
                return square;
            }
            if (vertical) {
                line(a.x, a.y + h / 2, a.x, a.y - h / 2, m_pen_layer_w035);
                return square;
            }
            if (flat) {
                if (round) {
                    const double wx = std::fabs(c.x - t.x);
                    b->AddEllipticalArc(outline_layer, a.x, a.y, wx, h, -90, -180, start ? m_pen_c5_w035 : hidden_pen);
                    b->AddEllipticalArc(outline_layer, a.x, a.y, wx, h, -90, 180, start ? hidden_pen : m_pen_layer_w035);
                } else {
                    const double near = start ? std::min(c.x, t.x) : t.x, far = start ? std::max(c.x, t.x) : c.x;
                    line(a.x, a.y + h / 2, near, a.y + h / 2, m_pen_layer_w035);
                    line(near, a.y + h / 2, near, a.y - h / 2, m_pen_layer_w035);
                    line(near, a.y - h / 2, a.x, a.y - h / 2, m_pen_layer_w035);
                    line(far, a.y - h / 2, far, a.y + h / 2, hidden_pen);
                }
                return square;
            }
            // A slanted cut seen across (or any other end, drawn as its cut line is seen).
            line(t.x, t.y, c.x, c.y, m_pen_layer_w035);
            return {t.x, t.y, c.x, c.y, on_edge};
        };
        const End s = draw_end(true, a1, b1, t1);
        const End f = draw_end(false, a2, b2, t2);
        if (!no_edges) {
            line(s.ux, s.uy, f.ux, f.uy, m_pen_layer_w035);
            line(s.lx, s.ly, f.lx, f.ly, m_pen_layer_w035);
        }
        if (centre_line)
            iddraw::Line(b, a1.x - 3.0 * n, a1.y, a2.x + 3.0 * n, a2.y, outline_layer, m_pen_c7_dashdot);

        if (!dims)
            continue;
        BCDrawStyle* st = m_text_25_extra;
        int top = 8, bottom = 8;
        // Cut angles of slanted ends, on the side of the set-back corner.
        const auto cut = [&](bool start, const BC3DPoint& c, const BC3DPoint& t, const End& e) {
            if (!e.usual || std::fabs(c.x - t.x) < 1e-9)
                return;
            const bool top_side = start ? t.x > c.x : t.x < c.x;
            BCLine proj;
            int proj_side;
            if (start && top_side)
                proj = FromTo(c.x, t.y, t.x, t.y), proj_side = 1;
            else if (start)
                proj = FromTo(c.x, c.y, t.x, c.y), proj_side = 1;
            else if (top_side)
                proj = FromTo(c.x, t.y, t.x, t.y), proj_side = -1;
            else
                proj = FromTo(t.x, c.y, c.x, c.y), proj_side = 1;
            // Within 0.2 degrees of square: no angle.
            const double slant = LineAngle(FromTo(t.x, t.y, c.x, c.y), FromTo(0, 0, 0, 10));
            if (slant <= 0.2 / 180.0 * kPi)
                return;
            int& counter = top_side ? top : bottom;
            // At the set-back corner, on the side of the short edge.
            const BC3DPoint& corner = top_side ? t : c;
            const BC3DPoint& other = top_side ? c : t;
            iddraw::AddCutAngle(b, dim_layer, corner.x, corner.y, other.x, other.y, start ? 1 : -1,
                                static_cast<float>(counter + 5), st);
            b->AddDimLen(dim_layer, proj_side, 0.0f, static_cast<float>(counter), nullptr, st, &proj);
            // A steep slant's label stands up across its arc: one row more beyond it.
            counter += slant > kPi / 4 ? 15 : 10;
        };
        if (v == 1 || !turned_start)
            cut(true, b1, t1, s);
        if (v == 1 || !turned_end)
            cut(false, b2, t2, f);
        if (v == 0) {
            const double x0 = turned_start ? reach0 : std::min(b1.x, t1.x);
            const double x1 = turned_end ? reach1 : std::max(b2.x, t2.x);
            const BCLine length = FromTo(x0, s.uy, x1, f.uy);
            b->AddDimLen(dim_layer, 1, 0.0f, static_cast<float>(top), nullptr, st, &length);
        }
        if (v == 0 || IDViewHeight(m, cs, 0) != IDViewHeight(m, cs, 1)) {
            const double x = std::max(b2.x, t2.x);
            const BCLine height = FromTo(x, f.uy, x, f.ly);
            const std::u16string text = round ? KCFormatString(u"%s%.0f", u"\u00d8", h) : std::u16string();
            b->AddDimLen(dim_layer, 1, 0.0f, 8.0f, round ? text.c_str() : nullptr, st, &height);
        }
        if (v == 0)
            bottom_of_view0 = bottom;
        if (v == 1 && top > 8 && redrawn < 4) {
            // a label of the second view on a text of the side view
            const std::vector<IDTextBox> boxes = IDCollectTextBoxes(b, n);
            std::vector<bool> second(boxes.size(), false);
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (int k = view1_from; k < b->m_count; ++k)
                    second[i] = second[i] || b->m_list[k] == boxes[i].object;
            bool crowded = false;
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = 0; j < boxes.size() && second[i]; ++j)
                    crowded = crowded || (!second[j] && IDTextBoxesOverlap(boxes[i], boxes[j], -0.25 * n));
            if (crowded) {
                for (int i = view1_from; i < b->m_count; ++i) {
                    delete b->m_list[i];
                    b->m_list[i] = nullptr;
                }
                b->m_count = view1_from;
                view1_drop = redrawn++ == 0 ? top : view1_drop + 5;
                --v;
            }
        }
    }
    return AxisSlope(m);
}

// ---------------------------------------------------------------------------------------------
// Posts

double IDStairDataGeneral::DrawPostMember(const IDMember& m, BCDrawBlock* b, std::int32_t outline_layer,
                                          std::int32_t dim_layer, int second_view, int dims, int hole_mode, int n)
{
    const IDCrossSection* cs = m_parts.GetCrossSection(m.m_cross_section);
    if (!b || !cs)
        return 0.0;
    const SidePartGeometry& g = m.m_side_part;
    const bool round = IDIsRound(cs);
    const double h = IDViewHeight(m, cs, 0), h2 = IDViewHeight(m, cs, 1);
    // Geometry (x, y) becomes the drawing's (y, -x); the B points are the post's start.
    const double y1 = -g.m_edge0.m_end.x, b1 = g.m_edge0.m_end.y, a1 = g.m_edge0.m_start.y;
    const double y2 = -g.m_edge1.m_end.x, b2 = g.m_edge1.m_end.y, a2 = g.m_edge1.m_start.y;
    const double tbx = g.m_edge2.m_end.y, tby = -g.m_edge2.m_end.x;      // third line's B point
    const double tax = g.m_edge2.m_start.y, tay = -g.m_edge2.m_start.x;  // and its A point
    const double mid = y1 - h / 2;
    const int start_shape = IDStartShape(m), end_shape = IDEndShape(m);
    const double start_ext = IDStartExtension(m), end_ext = IDEndExtension(m);
    BCDrawStyle* start_pen = start_ext == 0.0 || start_shape == 3 ? m_pen_layer_w035 : m_pen_layer_dashed;
    BCDrawStyle* end_pen = end_ext == 0.0 || end_shape == 3 ? m_pen_layer_w035 : m_pen_layer_dashed;
    const auto line = [&](double x1, double yy1, double x2, double yy2, BCDrawStyle* s) {
        iddraw::Line(b, x1, yy1, x2, yy2, outline_layer, s);
    };
    // The extension measured along the post: through the slant of the end line from a long
    // edge's end to the third line (an end line along the post keeps it as it is).
    const auto along = [](double ext, const BC3DPoint& from, const BC3DPoint& to) {
        const double dx = std::fabs(to.x - from.x), dy = std::fabs(to.y - from.y);
        if (dy == 0.0)
            return ext;
        const double c = std::cos(std::atan2(dy, dx));
        return std::fabs(c) < 1e-6 ? ext : ext / c;
    };
    const double eb = along(start_ext, g.m_edge0.m_end, g.m_edge2.m_end);
    const double ea = along(end_ext, g.m_edge0.m_start, g.m_edge2.m_start);

    // The side view: long edges in three pieces, the end edges, the mark, the centre line.
    const auto side = [&](double yy1, double yy2, bool second) {
        for (const auto& [yy, bb, aa] : {std::tuple{yy1, b1, a1}, std::tuple{yy2, b2, a2}}) {
            if (start_shape != 1 || second_view)
                line(bb, yy, bb + eb, yy, start_pen);
            line(bb + eb, yy, aa - ea, yy, m_pen_layer_w035);
            if (end_shape != 1 || second_view)
                line(aa - ea, yy, aa, yy, end_pen);
        }
        if (start_shape == 1 && second_view)
            line(std::min(b1, b2) + eb, yy2, std::min(b1, b2) + eb, yy1, m_pen_layer_dashed);
        if (end_shape == 1 && second_view)
            line(std::max(a1, a2) - ea, yy2, std::max(a1, a2) - ea, yy1, m_pen_layer_dashed);
        const bool rounded_start = round && m.m_start_cut_angle == 45.0;
        if (rounded_start) {
            const double cx = std::min(b1, b2), cy = (yy1 + yy2) / 2, r = std::fabs(yy1 - yy2);
            b->AddEllipticalArc(outline_layer, cx, cy, r, r, -90, -180, m_pen_layer_w035);
            b->AddEllipticalArc(outline_layer, cx, cy, r, r, 90, -180,
                                m.m_start_cut_turn == -90.0 ? m_pen_layer_dashed : m_pen_layer_w035);
        } else if (start_shape != 1) {
            if (!second && (g.m_outline_flags & 2)) {
                line(b1, yy1, tbx, tby, start_pen);
                line(tbx, tby, b2, yy2, start_pen);
            } else {
                line(b1, yy1, b2, yy2, start_pen);
            }
        }
        if (end_shape != 1) {
            if (!second && (g.m_outline_flags & 1)) {
                line(a1, yy1, tax, tay, end_pen);
                line(tax, tay, a2, yy2, end_pen);
            } else {
                line(a1, yy1, a2, yy2, end_pen);
            }
        }
    };
    side(y1, y2, false);
    if (m.m_usage == ID_USAGE_POST)
        line(g.m_origin.x, y1 + n, g.m_origin.x, y2 - n, m_pen_c7_dashdot);
    const double x0 = std::min(b1, b2), x1 = std::max(a1, a2);
    iddraw::Line(b, x0 - 3.0 * n, mid, x1 + 3.0 * n, mid, outline_layer, m_pen_c7_dashdot);

    // Hole axes: across the post, reaching 2 n beyond it and 4 n more on the side the hole leans to.
    struct HoleAt {
        const IDHole* hole;
        double x, y;
    };
    std::vector<HoleAt> holes;
    for (std::int32_t id : m.m_holes) {
        const IDHole* hole = m_parts.GetHole(id);
        if (!hole)
            continue;
        const double xh = (b1 + b2) / 2 + hole->m_origin.x;
        const double yh = IDTurned(m) ? hole->m_origin.z : hole->m_origin.y;
        holes.push_back({hole, xh, yh});
        const double up = hole->m_angle > 0 ? 6.0 * n : 2.0 * n, down = hole->m_angle < 0 ? 6.0 * n : 2.0 * n;
        line(xh, y1 + up, xh, y2 - down, m_pen_c7_dashdot);
    }

    int far = 8, near = 8;
    if (dims) {
        BCDrawStyle* st = m_text_25_extra;
        const auto dim = [&](double xa, double ya, double xb, double yb, int side_, float offset,
                             const char16_t* text = nullptr) {
            const BCLine c = FromTo(xa, ya, xb, yb);
            b->AddDimLen(dim_layer, side_, 0.0f, offset, text, st, &c);
        };
        // A mark at the post's start needs no dimension.
        if (m.m_usage == ID_USAGE_POST && std::fabs(g.m_origin.x - x0) >= 0.5)
            dim(x0, y1 + n, g.m_origin.x, y1 + n, m_parts.m_direction == -1 ? -1 : 1, 8);
        if (g.m_outline_flags & 2) {
            // A foot of two planes over a bend of the stringer: each plane that is not square
            // labelled, the one at the front as a plain slanted foot, the other on the back edge.
            if (std::fabs(b1 - tbx) > 1e-6) {
                dim(std::min(b1, tbx), y2, std::max(b1, tbx), y2, 1, 8);
                iddraw::AddCutAngle(b, dim_layer, tbx, tby, b1, y1, 1, 13.0f, st);
                near = 18;
            }
            if (std::fabs(b2 - tbx) > 1e-6) {
                dim(std::min(b2, tbx), y2, std::max(b2, tbx), y2, -1, static_cast<float>(near));
                near += 5;
                iddraw::AddCutAngle(b, dim_layer, b2, y2, tbx, tby, 1, static_cast<float>(near), st);
                near += 5;
            }
        } else if (b1 < b2 && Slanted(b2 - b1, y1 - y2)) {
            dim(b1, y2, b2, y2, 1, 8);
            iddraw::AddCutAngle(b, dim_layer, b2, y2, b1, y1, 1, 13.0f, st);
            near = 18;
        }
        if (g.m_outline_flags & 1) {
            // A top of two planes under a bend: each plane that is not square measured along its
            // own edge from the bend and labelled at its corner.
            if (std::fabs(a1 - tax) > 1e-6) {
                dim(std::min(a1, tax), y1, std::max(a1, tax), y1, 1, static_cast<float>(far));
                far += 5;
                iddraw::AddCutAngle(b, dim_layer, a1, y1, tax, tay, -1, static_cast<float>(far), st);
                far += 5;
            }
            if (std::fabs(a2 - tax) > 1e-6) {
                dim(std::min(a2, tax), y2, std::max(a2, tax), y2, -1, static_cast<float>(near));
                near += 5;
                iddraw::AddCutAngle(b, dim_layer, a2, y2, tax, tay, -1, static_cast<float>(near), st);
                near += 5;
            }
        } else if (a1 < a2 && Slanted(a2 - a1, y1 - y2)) {
            dim(a1, y1, a2, y1, 1, static_cast<float>(far));
            far += 5;
            iddraw::AddCutAngle(b, dim_layer, a1, y1, a2, y2, -1, static_cast<float>(far), st);
            far += 5;
        }
        const std::u16string width = KCFormatString(u"%s%.0f", u"\u00d8", std::fabs(y1 - y2));
        dim(x1, y1, x1, y2, 1, 8, round ? width.c_str() : nullptr);
        // Hole positions by rail: foot bracket, lower boom, upper boom, filling boom. Each
        // position is measured from the post's start; a text that would stand on another one
        // at the drawing's scale moves out to the next row (5 paper mm further). The holes are
        // taken from the post's start on, so that no extension line runs through a text of a
        // lower row.
        for (int type : {8, 4, 3, 6}) {
            const HoleAt* last_far = nullptr;
            const HoleAt* last_near = nullptr;
            std::vector<std::pair<double, const HoleAt*>> group;
            for (const HoleAt& p : holes) {
                if (IDHoleType(*p.hole) != type)
                    continue;
                const bool beyond = p.y > mid;
                const double shift = hole_mode == 0 ? 0.0 : std::tan(p.hole->m_angle) * h / 2;
                group.emplace_back(beyond ? p.x + shift : p.x - shift, &p);
            }
            std::stable_sort(group.begin(), group.end(),
                             [](const auto& a, const auto& c) { return a.first < c.first; });
            int top_far = far - 5, top_near = near - 5;
            for (const auto& [xp, p] : group) {
                const bool beyond = p->y > mid;
                const BCLine c = beyond ? FromTo(x0, p->y, xp, p->y) : FromTo(xp, p->y, x0, p->y);
                const int start = beyond ? far : near;
                const int added = beyond
                                      ? b->AddDimLenAlignFar(dim_layer, 1, 0.0f, static_cast<float>(start), nullptr, st, &c)
                                      : b->AddDimLenAlignNear(dim_layer, 1, 0.0f, static_cast<float>(start), nullptr, st, &c);
                const int used = added ? static_cast<int>(std::lround(iddraw::MoveDimClear(b, n, 5.0f, 24))) : start;
                int& top = beyond ? top_far : top_near;
                top = std::max(top, used);
                (beyond ? last_far : last_near) = p;
            }
            for (const HoleAt* p : {last_far, last_near}) {
                if (!p)
                    continue;
                int& c = p == last_far ? far : near;
                c = std::max(c, (p == last_far ? top_far : top_near) + 5) - 5;
                const double ly = p == last_far ? p->y + n * (c + 5) : p->y - n * (c + 5);
                b->AddTextRight(dim_layer, x0, ly, hole_mode == 0 ? m_text_18 : m_text_25,
                                KCFormatString(u"%s%.1f %.1f\u00b0", u"\u00d8", p->hole->m_diameter,
                                               p->hole->m_angle * 180.0 / kPi)
                                    .c_str());
                c += 5;
            }
        }
        dim(x0, y1, x1, y1, 1, static_cast<float>(far));
        if (a1 < a2)  // beyond a steep far cut's angle
            iddraw::MoveDimClear(b, n, 5.0f, 3);
    }

    if (second_view) {
        // Turned by 90 degrees about the axis: the other section size across.
        const double top = y2 - (4.0 * n + n * near), bottom = top - h2;
        side(top, bottom, true);
        for (const HoleAt& p : holes)
            line(p.x, top + 2.0 * n, p.x, bottom - 2.0 * n, p.y > mid ? m_pen_c7_dashdot : m_pen_c7_w025);
        if (dims && h != h2) {
            const std::u16string width = KCFormatString(u"%s%.0f", u"\u00d8", h2);
            const BCLine c = FromTo(x1, top, x1, bottom);
            b->AddDimLen(dim_layer, 1, 0.0f, 8.0f, round ? width.c_str() : nullptr, m_text_25_extra, &c);
        }
    }
    return kPi / 2;
}
