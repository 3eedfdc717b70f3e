#include "dialogs/railing/PostsIcons.h"

#include "dialogs/railing/rules/PostsRules.h"
#include "platform/ui/KCDialog.h"

#include <wx/dcmemory.h>

#include <algorithm>

namespace {

const wxColour kBack(KC_DIALOG_RGB[0], KC_DIALOG_RGB[1], KC_DIALOG_RGB[2]);
const wxColour kInk(0x20, 0x20, 0x20);
const wxColour kConcrete(0xC8, 0xC8, 0xC8);   // step
const wxColour kCarrier(0x8C, 0xA6, 0xC8);    // beam or stringer
const wxColour kPostColour(0x4A, 0x6E, 0xA0);  // post
const wxColour kPlateColour(0xE0, 0x8A, 0x2E); // base plate, web, mitre
const wxColour kReference(0xC0, 0x00, 0x00);   // measuring reference

struct Painter {
    wxDC& dc;
    double s;  // pixels per design unit (the design is 300 × 300)
    wxPoint P(double x, double y) const { return wxPoint(static_cast<int>(x * s), static_cast<int>(y * s)); }
    void Box(double x0, double y0, double x1, double y1, const wxColour& fill)
    {
        dc.SetPen(wxPen(kInk));
        dc.SetBrush(wxBrush(fill));
        const wxPoint a = P(x0, y0), b = P(x1, y1);
        dc.DrawRectangle(a.x, a.y, std::max(1, b.x - a.x), std::max(1, b.y - a.y));
    }
    void Poly(std::initializer_list<wxPoint> pts, const wxColour& fill)
    {
        std::vector<wxPoint> v(pts);
        dc.SetPen(wxPen(kInk));
        dc.SetBrush(wxBrush(fill));
        dc.DrawPolygon(static_cast<int>(v.size()), v.data());
    }
    void Line(double x0, double y0, double x1, double y1, const wxColour& c, int style = wxPENSTYLE_SOLID, int w = 1)
    {
        dc.SetPen(wxPen(c, std::max(1, static_cast<int>(w * s)), static_cast<wxPenStyle>(style)));
        dc.DrawLine(P(x0, y0), P(x1, y1));
    }
    void Arrow(double x, double y0, double y1, const wxColour& c)
    {
        Line(x, y0, x, y1, c);
        const double d = y1 > y0 ? -6 : 6;
        Poly({P(x, y1), P(x - 3, y1 + d), P(x + 3, y1 + d)}, c);
    }
};

// The section across the stair: the step, the construction under or beside it. Returns the
// x of the structure's face on the railing side and the level the reference is taken at.
struct Structure {
    double face;      // outer face on the railing side (right)
    double top;       // top of the step
    double carrier;   // top of the beam or stringer
    double bottom;    // lowest edge of the construction
};

Structure DrawStructure(Painter& p, int type)
{
    Structure st{200, 130, 150, 230};
    switch (type) {
    case 0:  // saddled beam under the step
        p.Box(30, 130, 200, 150, kConcrete);
        p.Box(90, 150, 150, 230, kCarrier);
        st = {200, 130, 150, 230};
        break;
    case 1:  // lateral beam beside the step
        p.Box(30, 130, 180, 150, kConcrete);
        p.Box(180, 120, 210, 200, kCarrier);
        st = {210, 130, 120, 200};
        break;
    case 2:  // saddled stringer under the step
        p.Box(30, 130, 200, 150, kConcrete);
        p.Box(170, 150, 184, 240, kCarrier);
        st = {200, 130, 150, 240};
        break;
    default:  // lateral stringer beside the step
        p.Box(30, 130, 190, 150, kConcrete);
        p.Box(190, 90, 204, 240, kCarrier);
        st = {204, 130, 90, 240};
        break;
    }
    return st;
}

void DrawFixing(Painter& p, const PostsIconState& s)
{
    const Structure st = DrawStructure(p, s.constr_type);
    const double ref = s.reference == 0 ? st.top : st.carrier;
    // the reference level and its mark
    p.Line(20, ref, 290, ref, kReference, wxPENSTYLE_SHORT_DASH);
    if (s.reference == 2)
        p.Arrow(270, ref - 60, ref, kReference);
    const double post_w = 16;
    if (s.plate == POSTS_PLATE_ABOVE) {
        // the post stands on a plate on the step (or on the beam or stringer top)
        const double seat = s.reference == 0 || s.constr_type == 0 || s.constr_type == 2 ? st.top : st.carrier;
        const double x = s.constr_type == 1 || s.constr_type == 3 ? st.face - 12 : st.face - 30;
        p.Box(x - post_w / 2, 20, x + post_w / 2, seat - 6, kPostColour);
        p.Box(x - 20, seat - 6, x + 20, seat, kPlateColour);
        if (s.fitted)
            p.Line(x - 20, seat + 2, x + 20, seat + 2, kReference);
        return;
    }
    // the post stands beside the structure's face
    double x0 = st.face + 4;
    if (s.plate == POSTS_PLATE_SIDE) {
        p.Box(st.face, ref - 10, st.face + 6, ref + 50, kPlateColour);
        x0 = st.face + 6;
    }
    const double bottom = s.plate == POSTS_PLATE_SIDE ? ref + 50 : ref + 70;
    if (s.fitted) {
        // the bottom follows the stringer's slope
        p.Poly({p.P(x0 + 14, 20), p.P(x0 + 14 + post_w, 20), p.P(x0 + 14 + post_w, bottom - 10), p.P(x0 + 14, bottom)},
               kPostColour);
        return;
    }
    const double px = s.lateral == POSTS_LATERAL_NONE || s.plate == POSTS_PLATE_SIDE ? x0 : x0 + 26;
    p.Box(px, 20, px + post_w, bottom, kPostColour);
    if (s.lateral == POSTS_LATERAL_MITRE)
        p.Poly({p.P(st.face, ref), p.P(px, ref - 20), p.P(px, ref), p.P(st.face, ref + 20)}, kPlateColour);
    else if (s.lateral == POSTS_LATERAL_WEB)
        for (const double y : {ref + 4.0, ref + 36.0})
            p.Box(s.plate == POSTS_PLATE_SIDE ? st.face + 6 : st.face, y, px, y + 8, kPlateColour);
}

// The distances mode: a flight in plan, steps with their edges, posts on the raster behind
// the edges and spread evenly between the first and the last one.
void DrawDistances(Painter& p, const PostsIconState& s)
{
    const double step = 40;
    for (int i = 0; i < 6; ++i)
        p.Box(20 + i * step, 110, 20 + (i + 1) * step, 210, kConcrete);
    if (s.constr_type == 0 || s.constr_type == 2)
        p.Box(20, 196, 260, 204, kCarrier);
    else
        p.Box(20, 210, 260, 222, kCarrier);
    p.Line(20, 90, 260, 90, kPostColour, wxPENSTYLE_SOLID, 3);
    for (int i = 0; i < 6; i += 2) {
        const double x = 20 + i * step + 14;
        p.Box(x - 5, 85, x + 5, 200, kPostColour);
        p.Line(20 + i * step, 60, 20 + i * step, 80, kReference);
        p.Line(x, 60, x, 80, kReference);
        p.Line(20 + i * step, 70, x, 70, kReference);
    }
}

}  // namespace

wxBitmap DrawPostsIcon(int icon, int size)
{
    wxBitmap b(size, size, 24);
    wxMemoryDC dc(b);
    dc.SetBackground(wxBrush(kBack));
    dc.Clear();
    PostsIconState state;
    if (PostsIconStateOf(icon, state)) {
        Painter p{dc, size / 300.0};
        if (state.distances)
            DrawDistances(p, state);
        else
            DrawFixing(p, state);
    }
    dc.SelectObject(wxNullBitmap);
    return b;
}
