#pragma once
// Small parts models made by hand for the tests and the benchmark of the exchange and part-list
// writers (no test framework needed).

#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

#include "output/StepWriter.h"
#include "parts/IDExportMetaData.h"

namespace exporttest {

// The header every test writes: a fixed title, organisation and time.
inline StepHeader Header()
{
    StepHeader h;
    h.m_title = u"Treppe 1";
    h.m_organisation = u"Metallbau";
    h.m_year = 2026;
    h.m_month = 3;
    h.m_day = 4;
    h.m_hour = 5;
    h.m_minute = 6;
    h.m_second = 7;
    return h;
}

// An outline from a start point and heading (degrees from +y, clockwise) and elements of
// (length or radius, sweep or turn in degrees).
inline void Outline(BCArcLine& p, double x, double y, double heading,
                    std::initializer_list<std::pair<double, double>> elements)
{
    p.AllocElements(static_cast<int>(elements.size()));
    p.SetStart(x, y, heading * std::numbers::pi / 180.0);
    for (const auto& [r, a] : elements)
        p.AppendElement(r, a * std::numbers::pi / 180.0);
}

inline int Material(IDExportMetaData& m, const char16_t* name)
{
    const int id = m.AddMaterial();
    IDSetText(m.GetMaterial(id)->m_name, name);
    return id;
}

inline int Section(IDExportMetaData& m, int kind, const char16_t* designation, double a = 0.0, double b = 0.0)
{
    const int id = m.AddCrossSection();
    IDCrossSection& cs = *m.GetCrossSection(id);
    cs.m_kind = kind;
    IDSetText(cs.m_designation, designation);
    cs.m_size_a = a;
    cs.m_size_b = b;
    return id;
}

inline int Member(IDExportMetaData& m, int cs, int material, int usage, const char16_t* position,
                  double step_length = 1000.0)
{
    const int id = m.AddMember();
    IDMember& r = *m.GetMember(id);
    r.m_cross_section = cs;
    r.m_material = material;
    r.m_usage = usage;
    r.m_count = 1;
    r.m_step_length = step_length;
    r.m_length = r.m_length2 = step_length;
    r.m_weight = 1.0;
    IDSetText(r.m_position, position);
    return id;
}

inline int Place(IDExportMetaData& m, int member, BC3DPoint origin = {0, 0, 0}, BC3DPoint x = {100, 0, 0},
                 BC3DPoint y = {0, 100, 0})
{
    const int id = m.AddMemberLocation();
    IDMemberLocation& l = *m.GetLocation(id);
    l.m_member = member;
    l.m_usage = m.GetMember(member)->m_usage;
    l.m_origin = origin;
    l.m_x_point = x;
    l.m_y_point = y;
    return id;
}

inline int Hole(IDExportMetaData& m, int member, double diameter, BC3DPoint origin)
{
    const int id = m.AddHole();
    IDHole& h = *m.GetHole(id);
    h.m_diameter = diameter;
    h.m_origin = origin;
    h.m_x_point = origin + BC3DPoint(100, 0, 0);
    h.m_y_point = origin + BC3DPoint(0, 100, 0);
    m.GetMember(member)->m_holes.push_back(id);
    return id;
}

// A model of every kind of statement: a plate with outline, a tube with a mitre and a coped end
// and a hole, placed twice, a U section, a post; the railing on n_groups groups repeats the
// tubes, posts and holes (for the benchmark). 1, or 0 when an append failed.
inline int FillMixed(IDExportMetaData& m, int n_groups)
{
    if (m.Reset() != 0)
        return 0;
    const int steel = Material(m, u"S235JR");
    const int plate = Section(m, ID_SECTION_PLATE, u"BL 10", 10.0, 300.0);
    Outline(m.GetCrossSection(plate)->m_outline, 0, 0, 90,
            {{1000, 0}, {0, 90}, {300, 0}, {0, 90}, {1000, 0}, {0, 90}, {300, 0}});
    const int tube = Section(m, ID_SECTION_ROUND_TUBE, u"RR 42,4x2,6", 42.4, 42.4);
    const int post = Section(m, ID_SECTION_RECT_TUBE, u"QR 40x40x3", 40.0, 40.0);
    const int channel = Section(m, ID_SECTION_U, u"U 200", 200.0, 75.0);
    for (int s = 0; s < 16; ++s)
        Place(m, Member(m, plate, steel, ID_USAGE_STEP, u"1", 1000.0), {0, 250.0 * s, 180.0 * s},
              {100, 250.0 * s, 180.0 * s}, {0, 250.0 * s + 100, 180.0 * s});
    for (int side = 0; side < 2; ++side)
        Place(m, Member(m, channel, steel, ID_USAGE_CHANNEL_STRINGER, side ? u"W2" : u"W1", 4200.0),
              {side * 1000.0, 0, 0}, {side * 1000.0, 100, 70}, {side * 1000.0 + 100, 0, 0});
    for (int g = 0; g < n_groups; ++g) {
        char16_t pos[16];
        FormatText(pos, 16, u"%d.1.1", g + 1);
        const int rail = Member(m, tube, steel, ID_USAGE_HANDRAIL, pos, 3800.0);
        const int cut = m.AddCutout();
        m.GetCutout(cut)->m_y_point = {0, 0, 100};
        m.GetCutout(cut)->m_x_point = {0, -100, 0};
        const int cope = m.AddCutout();
        Outline(m.GetCutout(cope)->m_outline, 0, 0, 90, {{20, 0}, {21.2, 90}, {20, 0}});
        m.GetCutout(cope)->m_origin = {3800, 0, 0};
        m.GetCutout(cope)->m_x_point = {3800, 100, 0};
        m.GetCutout(cope)->m_y_point = {3800, 0, 100};
        m.GetMember(rail)->m_cutouts = {cut, cope};
        Place(m, rail, {0, 0, 1000}, {100, 0, 1070}, {0, 100, 1000});
        for (int p = 0; p < 12; ++p) {
            FormatText(pos, 16, u"%d.2.%d", g + 1, p + 1);
            const int post_member = Member(m, post, steel, ID_USAGE_POST, pos, 1000.0 + p);
            Hole(m, post_member, 9.0, {20, 0, 0});
            Hole(m, post_member, 9.0, {80, 0, 0});
            Place(m, post_member, {300.0 * p, 0, 200}, {300.0 * p, 0, 300}, {300.0 * p + 100, 0, 200});
            FormatText(pos, 16, u"%d.5.%d", g + 1, p + 1);
            const int bar = Member(m, tube, steel, ID_USAGE_FILLING_BAR, pos, 800.0);
            m.GetMember(bar)->m_count = 4;
            for (int b = 0; b < 4; ++b)
                Place(m, bar, {300.0 * p + 60 * b, 0, 300}, {300.0 * p + 60 * b, 0, 400},
                      {300.0 * p + 60 * b + 100, 0, 300});
        }
    }
    return m.m_member_count > 0 ? 1 : 0;
}

}  // namespace exporttest
