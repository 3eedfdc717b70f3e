#pragma once
// Parts models of stringers, beams and channel pieces made by hand for the tests of the stringer
// and beam view and of the export drawing: the records as the parts model writes them
// (location key 1 the flight, key 2 the side, key 4 the part number; member contours the marks).

#include <cmath>
#include <utility>

#include "parts/IDExportMetaData.h"

namespace stringertest {

// Records of a parts model, appended by hand.
struct Parts {
    IDExportMetaData& m;

    int Section(double a, double b, int kind = ID_SECTION_PLATE)
    {
        const int id = m.AddCrossSection();
        IDCrossSection& cs = *m.GetCrossSection(id);
        cs.m_size_a = a;
        cs.m_size_b = b;
        cs.m_kind = kind;
        return id;
    }
    int Member(int usage, int section, double length, const char16_t* pos, int count = 1)
    {
        const int id = m.AddMember();
        IDMember& r = *m.GetMember(id);
        r.m_usage = usage;
        r.m_cross_section = section;
        r.m_length = length;
        r.m_count = count;
        // A bar along x with square ends: the axis points and the lower corners below them.
        const double h = m.GetCrossSection(section) ? m.GetCrossSection(section)->m_size_a : 0.0;
        r.m_axes.m_first = BC3DLine(0.0, 0.0, 0.0, 0.0, -h / 2.0, 0.0);
        r.m_axes.m_second = BC3DLine(length, 0.0, 0.0, length, -h / 2.0, 0.0);
        IDSetText(r.m_position, pos);
        return id;
    }
    int Location(int usage, int member, int flight, int side, double station = 0.0, BC3DPoint o = {},
                 BC3DPoint x = {100.0, 0.0, 0.0}, int part = -1)
    {
        const int id = m.AddMemberLocation();
        IDMemberLocation& l = *m.GetLocation(id);
        l.m_usage = usage;
        l.m_member = member;
        l.m_keys[1] = flight;
        l.m_keys[2] = side;
        l.m_keys[4] = part;
        l.m_stations[0] = station;
        l.m_origin = o;
        l.m_x_point = x;
        return id;
    }
    void Contour(int member, int usage, const BCArcLine& outline, const char16_t* text = u"")
    {
        const int id = m.AddContour();
        IDContour& c = *m.GetContour(id);
        c.m_outline = outline;
        c.m_usage = usage;
        IDSetText(c.m_text, text);
        m.GetMember(member)->m_contours.push_back(id);
    }
    void Hole(int member, int usage, double x, double z, double d)
    {
        const int id = m.AddHole();
        IDHole& h = *m.GetHole(id);
        h.m_usage = usage;
        h.m_origin.Set(x, 0.0, z);
        h.m_diameter = d;
        m.GetMember(member)->m_holes.push_back(id);
    }
    // A sheet stringer whose outline is the rectangle w x h turned counter-clockwise by rise
    // (radians) about (0, 0), written upper edge first as the parts model writes it.
    int Stringer(int flight, int side, double w, double h, double rise = 0.0, int usage = ID_USAGE_STRINGER)
    {
        const int cs = Section(h, 10.0);
        BCArcLine& o = m.GetCrossSection(cs)->m_outline;
        o.AllocElements(8);
        const double c = std::cos(rise), s = std::sin(rise);
        auto P = [&](double x, double y) { return std::pair{c * x - s * y, s * x + c * y}; };
        const auto [sx, sy] = P(0.0, h);
        o.SetStart(sx, sy, 0.0);
        for (auto [x, y] : {P(w, h), P(w, 0.0), P(0.0, 0.0), P(0.0, h)})
            o.LineTo(x, y);
        const int member = Member(usage, cs, w, u"7");
        Location(usage, member, flight, side);
        return member;
    }
};

inline BCArcLine Rect(double x0, double y0, double x1, double y1)
{
    BCArcLine o;
    o.AllocElements(8);
    o.SetStart(x0, y1, M_PI / 2.0);
    o.LineTo(x1, y1);
    o.LineTo(x1, y0);
    o.LineTo(x0, y0);
    o.LineTo(x0, y1);
    return o;
}


}  // namespace stringertest
