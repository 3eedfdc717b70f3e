// Dimensions in DXF files: each dimension is written twice, as an anonymous block "*D<n>" that
// holds its picture (extension lines, dimension line or arc, two oblique ticks, the measured
// value and the definition points) and as a DIMENSION entity that names the block and carries
// the definition points, so that a CAD program shows the picture and can still measure anew.
// The picture is worked out in the coordinates of the block the dimension sits in and then
// placed like everything else; angles of DXF count counter-clockwise from +x.

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/core/KCText.h"
#include "foundation/geometry/BCLine.h"
#include "output/DxfWriter.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = 180.0 / kPi;

double Norm2Pi(double a)
{
    if (!std::isfinite(a))
        return a;
    if (std::fabs(a) > 64.0 * kPi)  // far out: the steps below would take long or not move a
        a = std::fmod(a, 2.0 * kPi);
    while (a < 0.0)
        a += 2.0 * kPi;
    while (a >= 2.0 * kPi)
        a -= 2.0 * kPi;
    return a;
}

// A point as placed.
struct Pt {
    double x, y;
};

Pt At(const DxfPlace& place, double x, double y)
{
    Pt p;
    place.Apply(x, y, p.x, p.y);
    return p;
}

// A ray from (x, y) at the angle (radians from +y, clockwise), of the given length (a negative
// one reaching backwards, so that the point becomes the end).
BCLine Ray(double x, double y, double angle, double length)
{
    BCLine l;
    l.SetFromPointAngleLength(x, y, angle, 0.0);
    l.SetLength(length);
    return l;
}

}  // namespace

void DxfWriter::PlaceDimText(const BCLine& m, const BCLine& d, double a, double b, double& x, double& y,
                             double& angle)
{
    const double m1x = (m.m_x1 + m.m_x2) / 2.0, m1y = (m.m_y1 + m.m_y2) / 2.0;
    const double m2x = (d.m_x1 + d.m_x2) / 2.0, m2y = (d.m_y1 + d.m_y2) / 2.0;
    if (std::hypot(m2x - m1x, m2y - m1y) < 1e-6) {
        // A text-only dimension (offset 0): its text reads along the measured line, as the page
        // shows it, left to right (upwards on a vertical line), standing above the line.
        double ux = m.m_sin, uy = m.m_cos;
        if (ux < -1e-9 || (std::fabs(ux) <= 1e-9 && uy < 0.0))
            ux = -ux, uy = -uy;
        const double dist = a + b;
        x = m1x - uy * dist;
        y = m1y + ux * dist;
        angle = std::atan2(uy, ux) * kDeg;
        return;
    }
    BCLine g;
    g.SetFromPoints(m1x, m1y, m2x, m2y);
    const double gd = g.m_angle * kDeg;
    const bool vertical = std::fabs(m1x - m2x) < 1e-6;
    const bool horizontal = std::fabs(m1y - m2y) < 1e-6;
    const bool right = m2x > m1x, left = m2x < m1x, above = m2y > m1y, below = m2y < m1y;
    double dist;
    if (vertical && above) {
        dist = a + b, angle = 0.0;
    } else if (right && above) {
        dist = a + b, angle = -gd;
    } else if (!horizontal && right && below) {
        dist = a - b, angle = 180.0 - gd;
    } else if (horizontal && right) {
        dist = a - b, angle = 90.0;
    } else if (vertical && below) {
        dist = a - b, angle = 0.0;
    } else if (left && below) {
        dist = a - b, angle = 180.0 - gd;
    } else if (horizontal && left) {
        dist = a + b, angle = 90.0;
    } else {
        dist = a + b, angle = -gd;
    }
    x = g.XAtStation(dist);
    y = g.YAtStation(dist);
}

void DxfWriter::WriteDimension(DxfSink& out, const BCDrawObject* object, const DxfPlace& place)
{
    // A length dimension of nothing ("0") says nothing to the workshop: the page leaves it out
    // too.
    if (object->m_kind <= BC_DRAW_DIM_LEN_ALIGN_FAR &&
        static_cast<const BCDrawDimLen*>(object)->m_line.m_length < DXF_MIN_DIMENSION)
        return;
    const int n = m_dim_counter++;
    if (object->m_kind <= BC_DRAW_DIM_LEN_ALIGN_FAR)
        WriteLinearDimension(out, object, place, n);
    else
        WriteAngleDimension(out, object, place, n);
    ++m_tally.dimensions;
}

void DxfWriter::DimBlockHead(int n)
{
    DxfSink& out = m_dim_blocks;
    const std::string name = "*D" + std::to_string(n);
    for (const char* l : {" 0", "BLOCK", " 8", "0", " 2"})
        WriteLine(out, l);
    WriteLine(out, name.c_str());
    WriteLine(out, " 70");
    WriteLine(out, "65");
    Point3(out, "10", "20", "30", 0.0, 0.0);
    WriteLine(out, " 3");
    WriteLine(out, name.c_str());
    ++m_tally.blocks;
}

void DxfWriter::DimLine(DxfSink& out, int colour, double x1, double y1, double x2, double y2)
{
    for (const char* l : {" 0", "LINE", " 8", "0", " 6", "BYBLOCK", " 62"})
        WriteLine(out, l);
    Int(out, colour);
    Point3(out, " 10", " 20", " 30", x1, y1);
    Point3(out, " 11", " 21", " 31", x2, y2);
    ++m_tally.lines;
}

void DxfWriter::Tick(DxfSink& out, double x, double y, double angle)
{
    for (const char* l : {" 0", "INSERT", " 8", "0", " 2", "_OBLIQUE"})
        WriteLine(out, l);
    Point3(out, "10", "20", "30", x, y);
    for (const char* l : {"41", "2", "42", "2", "43", "2"})
        WriteLine(out, l);
    Pair(out, "50", angle);
    ++m_tally.inserts;
}

void DxfWriter::DimText(DxfSink& out, int colour, double x, double y, double angle, const char16_t* text)
{
    for (const char* l : {" 0", "TEXT", " 8", "0", " 6", "BYBLOCK", " 62"})
        WriteLine(out, l);
    Int(out, colour);
    Point3(out, " 10", " 20", " 30", x, y);
    Point3(out, " 11", " 21", " 31", x, y);
    Pair(out, " 40", m_dim_styles[0].m_doubles[9] * DXF_EXPORT_SCALE);
    Pair(out, " 50", angle);
    WriteLine(out, " 1");
    TextValue(out, text);
    for (const char* l : {" 72", "1", " 73", "2"})
        WriteLine(out, l);
    ++m_tally.texts;
}

void DxfWriter::DefPoint(DxfSink& out, int colour, double x, double y)
{
    for (const char* l : {" 0", "POINT", " 8", "DEFPOINTS", " 6", "BYBLOCK", " 62"})
        WriteLine(out, l);
    Int(out, colour);
    Point3(out, "10", "20", "30", x, y);
    ++m_tally.points;
}

void DxfWriter::WriteLinearDimension(DxfSink& out, const BCDrawObject* object, const DxfPlace& place, int n)
{
    const auto* dim = static_cast<const BCDrawDimLen*>(object);
    const int colour = dim->m_style ? dim->m_style->m_color : 256;
    const double scale = DXF_EXPORT_SCALE;
    const DxfDimStyle& st = m_dim_styles[0];
    const double ext_offset = st.m_doubles[2] * scale;                                  // group 42
    const double text_dist = (st.m_doubles[9] * 0.5 + st.m_doubles[16]) * scale;        // 140, 147
    BCLine m;
    m.CopyGeometry(dim->m_line);
    const double side = dim->m_side < 0 ? -1.0 : 1.0;
    BCLine d, e;
    m.CalcParallel(dim->m_offset * scale * -side, d);
    m.CalcParallel(ext_offset * -side, e);
    double tx, ty, tangle;
    PlaceDimText(m, d, dim->m_offset * scale, text_dist, tx, ty, tangle);
    const double dmx = (d.m_x1 + d.m_x2) / 2.0, dmy = (d.m_y1 + d.m_y2) / 2.0;

    // Every point and angle as placed.
    auto at = [&](double x, double y) { return At(place, x, y); };
    const Pt ms = at(m.m_x1, m.m_y1), me = at(m.m_x2, m.m_y2);
    const Pt ds = at(d.m_x1, d.m_y1), de = at(d.m_x2, d.m_y2), dm = at(dmx, dmy);
    const Pt es = at(e.m_x1, e.m_y1), ee = at(e.m_x2, e.m_y2), t = at(tx, ty);
    const double angle = tangle - place.deg;
    const std::u16string value = KCFormatString(u"%.0f", m.m_length);

    DimBlockHead(n);
    DxfSink& b = m_dim_blocks;
    DimLine(b, colour, es.x, es.y, ds.x, ds.y);
    DimLine(b, colour, ee.x, ee.y, de.x, de.y);
    DimLine(b, colour, ds.x, ds.y, de.x, de.y);
    Tick(b, ds.x, ds.y, angle);
    Tick(b, de.x, de.y, angle);
    DimText(b, colour, t.x, t.y, angle, value.c_str());
    DefPoint(b, colour, ms.x, ms.y);
    DefPoint(b, colour, me.x, me.y);
    DefPoint(b, colour, de.x, de.y);
    EndBlock(b);

    const std::string name = "*D" + std::to_string(n);
    WriteLine(out, " 0");
    WriteLine(out, "DIMENSION");
    WriteLine(out, " 8");
    WriteLine(out, LayerName(object->m_attribute));
    WriteLine(out, " 2");
    WriteLine(out, name.c_str());
    WriteLine(out, " 6");
    WriteLine(out, LineTypeName(0));
    WriteLine(out, " 62");
    Int(out, colour);
    Point3(out, " 13", " 23", " 33", ms.x, ms.y);
    Point3(out, " 14", " 24", " 34", me.x, me.y);
    WriteLine(out, " 3");
    WriteLine(out, st.m_name);
    Point3(out, " 10", " 20", " 30", ds.x, ds.y);
    Point3(out, " 11", " 21", " 31", dm.x, dm.y);
    WriteLine(out, " 70");
    WriteLine(out, "1");
}

void DxfWriter::WriteAngleDimension(DxfSink& out, const BCDrawObject* object, const DxfPlace& place, int n)
{
    const auto* dim = static_cast<const BCDrawDimArc1*>(object);
    const int colour = dim->m_style ? dim->m_style->m_color : 256;
    const double scale = DXF_EXPORT_SCALE;
    const DxfDimStyle& st = m_dim_styles[0];
    const double ext_offset = st.m_doubles[2] * scale;
    const double r = dim->m_offset;
    const double len = r * scale;

    // The rays from the vertex: the first leg runs into the vertex (its end), the second leg
    // out of it (its start). The first two kinds measure the angle between the legs' lines
    // carried on beyond the vertex, the third the angle between the legs themselves.
    const BCLine& a0 = dim->m_line1;
    const BCLine& b0 = dim->m_line2;
    const bool far_side = object->m_kind != BC_DRAW_DIM_ARC3;
    const BCLine a = Ray(a0.m_x2, a0.m_y2, far_side ? a0.m_angle : a0.m_angle + kPi, len);
    const BCLine b = Ray(b0.m_x1, b0.m_y1, far_side ? b0.m_angle + kPi : b0.m_angle, len);
    const double vx = a.m_x1, vy = a.m_y1;
    // The angle the dimension's side measures may be the reflex one (above 180°): then its arc
    // runs the long way round and the bisector and the text stand on that side, so that the
    // arc, the page and the text agree.
    const bool reflex = BCDimArcDegrees(a0, b0, dim->m_side, !far_side) > 180.0;
    const double mx = (a.m_x2 + b.m_x2) / 2.0, my = (a.m_y2 + b.m_y2) / 2.0;
    BCLine g;
    g.SetFromPoints(vx, vy, reflex ? 2.0 * vx - mx : mx, reflex ? 2.0 * vy - my : my);
    g.SetLength(len);

    double h = std::fabs(Norm2Pi(a.m_angle) - Norm2Pi(b.m_angle));
    if (h > kPi)
        h = 2.0 * kPi - h;
    h /= 2.0;
    const double ga = Norm2Pi(reflex ? g.m_angle + kPi : g.m_angle);
    auto reduce = [](double v) { return v > 360.0 ? v - 360.0 : v < -360.0 ? v + 360.0 : v; };
    // d and e: the directions of the two rays (counter-clockwise from +x); the arc runs
    // counter-clockwise from d to e, or from e to d round the reflex.
    const double d = reduce(90.0 - (ga + h) * kDeg);
    const double e = reduce(90.0 - (ga - h) * kDeg);
    const double f = reduce(90.0 - Norm2Pi(g.m_angle) * kDeg);

    double text_angle, t;
    const double half_text = st.m_doubles[9] * 0.5, gap = st.m_doubles[16];
    if ((f > 0.0 && f <= 180.0) || (f > -360.0 && f <= -180.0)) {
        text_angle = f - 90.0;
        t = (r + gap + half_text) * scale;
    } else {
        text_angle = f + 90.0;
        t = (r - gap - half_text) * scale;
    }
    const double txm = t < 0.0 ? vx : g.XAtStation(t), tym = t < 0.0 ? vy : g.YAtStation(t);
    // The text the page writes: the dimension's own, else the angle from its side's first ray
    // to its second (the angle the arc spans).
    const std::u16string value = BCDimArcText(*dim);

    auto at = [&](double x, double y) { return At(place, x, y); };
    const Pt v = at(vx, vy), ae = at(a.m_x2, a.m_y2), be = at(b.m_x2, b.m_y2);
    const Pt ax = at(a.XAtStation(ext_offset), a.YAtStation(ext_offset));
    const Pt bx = at(b.XAtStation(ext_offset), b.YAtStation(ext_offset));
    const Pt gm = at((g.m_x1 + g.m_x2) / 2.0, (g.m_y1 + g.m_y2) / 2.0), gend = at(g.m_x2, g.m_y2);
    const Pt txt = at(txm, tym);
    // The points 20 from the vertex along each ray.
    const Pt p13 = at(b.XAtStation(20.0), b.YAtStation(20.0));
    const Pt p14 = at(a.XAtStation(20.0), a.YAtStation(20.0));

    DimBlockHead(n);
    DxfSink& blk = m_dim_blocks;
    DimLine(blk, colour, ax.x, ax.y, ae.x, ae.y);
    DimLine(blk, colour, bx.x, bx.y, be.x, be.y);
    for (const char* l : {" 0", "ARC", " 8", "0", " 6", "BYBLOCK", " 62"})
        WriteLine(blk, l);
    Int(blk, colour);
    Point3(blk, " 10", " 20", " 30", v.x, v.y);
    Pair(blk, " 40", std::fabs(len));
    Pair(blk, " 50", (reflex ? e : d) - place.deg);
    Pair(blk, " 51", (reflex ? d : e) - place.deg);
    ++m_tally.arcs;
    Tick(blk, ae.x, ae.y, d - place.deg);
    Tick(blk, be.x, be.y, e - place.deg);
    DimText(blk, colour, txt.x, txt.y, text_angle - place.deg, value.c_str());
    DefPoint(blk, colour, ae.x, ae.y);
    DefPoint(blk, colour, be.x, be.y);
    DefPoint(blk, colour, v.x, v.y);
    EndBlock(blk);

    const std::string name = "*D" + std::to_string(n);
    Head(out, "DIMENSION", object->m_attribute, LineTypeName(0), colour);
    WriteLine(out, " 3");
    WriteLine(out, st.m_name);
    WriteLine(out, " 2");
    WriteLine(out, name.c_str());
    Point3(out, " 10", " 20", " 30", gend.x, gend.y);
    Point3(out, " 11", " 21", " 31", gm.x, gm.y);
    WriteLine(out, " 70");
    WriteLine(out, "5");
    Point3(out, " 13", " 23", " 33", p13.x, p13.y);
    Point3(out, " 14", " 24", " 34", p14.x, p14.y);
    Point3(out, " 15", " 25", " 35", v.x, v.y);
}
