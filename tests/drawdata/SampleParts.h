/*
 * Fills an IDExportMetaData through its own Add and Get calls and nothing else: Section and Member
 * add one record each and hand back its id or a reference, BarAxes and PostOutline set a member's
 * geometry, and Place adds a location for a member. Fill must run first, because it resets the
 * model and returns early if that fails. Fill makes the two materials once and shares them across
 * every repetition. The placement counter also runs across repetitions, and positions and block
 * names take the round or the id, so repeated rounds give new texts rather than duplicates.
 */
#pragma once
// A parts model made by hand with every kind of member the print views draw, for the render
// and golden tests and the benchmarks of those views (no test framework needed): step shapes
// (a rectangle, a winder with slanted corners; for the spiral stair wedges with an arc and
// their edge lines), stair members (beams with cuts, stringers, step mounts) and railing
// members (handrail, booms, foot bracket, vertical bars, filling boom, panel, posts with holes,
// base plates with holes, bridges). `scale` repeats the members to make a large model.

#include <cmath>
#include <numbers>

#include "foundation/core/KCText.h"
#include "parts/IDExportMetaData.h"

namespace sampleparts {

inline int Section(IDExportMetaData& p, int kind, double a, double b, const char16_t* designation,
                   const char16_t* standard)
{
    // The section is set up through the reference returned for the id that has just been added,
    // and the id is what members store in m_cross_section.
    const int id = p.AddCrossSection();
    IDCrossSection& cs = *p.GetCrossSection(id);
    cs.m_kind = kind;
    cs.m_size_a = a;
    cs.m_size_b = b;
    IDSetText(cs.m_designation, designation);
    IDSetText(cs.m_standard, standard);
    return id;
}

inline IDMember& Member(IDExportMetaData& p, int usage, int section, int material, const std::u16string& position,
                        double length, double weight)
{
    // Starts every member at count 1 with both lengths equal, so callers only set what differs,
    // such as m_count or cut angles.
    const int id = p.AddMember();
    IDMember& m = *p.GetMember(id);
    m.m_usage = usage;
    m.m_cross_section = section;
    m.m_material = material;
    m.m_count = 1;
    m.m_length = m.m_length2 = length;
    m.m_weight = weight;
    IDSetText(m.m_position, position);
    return m;
}

// A bar along x from 0 to length with section height h; the corners' shifts slant the ends.
inline void BarAxes(IDMember& m, double length, double h, double start_shift = 0.0, double end_shift = 0.0)
{
    // Each axis starts on the bar's centre line and runs to y = -h/2, shifted along x by the
    // corner's shift; for the beam below (length 3120, h 160, shift 50) the first axis runs from
    // (0, 0) to (50, -80).
    m.m_axes.m_first = BC3DLine(0, 0, 0, start_shift, -h / 2, 0);
    m.m_axes.m_second = BC3DLine(length, 0, 0, length + end_shift, -h / 2, 0);
    m.m_step_length = length;
}

// A post outline: long edges of the length across 0 .. width (x) in the side geometry.
inline void PostOutline(IDMember& m, double length, double width)
{
    // Edge1 and edge2 are the same line, so both long sides lie at x = width.
    m.m_side_part.m_edge0 = BC3DLine(0, length, 0, 0, 0, 0);
    m.m_side_part.m_edge1 = BC3DLine(width, length, 0, width, 0, 0);
    m.m_side_part.m_edge2 = BC3DLine(width, length, 0, width, 0, 0);
    m.m_side_part.m_origin = BC3DPoint(length - 60, 0, 0);
}

inline void Place(IDExportMetaData& p, int member, int usage, int number)
{
    // m_position_index takes the caller's running number, so the placements of all step shapes are
    // numbered one after another.
    IDMemberLocation& l = *p.GetLocation(p.AddMemberLocation());
    l.m_member = member;
    l.m_usage = usage;
    l.m_position_index = number;
}

// Fills the (reset) model. 1, or 0 when the reset failed.
inline int Fill(IDExportMetaData& p, int spiral, int scale = 1)
{
    // A failed reset leaves the model untouched and returns 0 before any record is added.
    if (p.Reset() != 0)
        return 0;
    constexpr double pi = std::numbers::pi;
    p.m_direction = 1;
    // Both materials are added before the loop, so every repetition uses the same two ids.
    const int wood = p.AddMaterial(), steel = p.AddMaterial();
    IDSetText(p.GetMaterial(wood)->m_name, u"Holz");
    IDSetText(p.GetMaterial(steel)->m_name, u"S235JR");
    // Runs across all repetitions: with scale 2 the first round places steps 1 to 7 and the second
    // round places 8 to 14.
    int number = 1;
    for (int r = 0; r < scale; ++r) {
        // Step shapes.
        const int shapes = spiral ? 1 : 2;
        for (int s = 0; s < shapes; ++s) {
            const int cs = Section(p, 3, 280, 1000, u"BL40", u"");
            BCArcLine& o = p.GetCrossSection(cs)->m_outline;
            // Room for eight elements covers the longest outline below, which has seven appended
            // elements.
            o.AllocElements(8);
            o.SetStart(0, 0, pi / 2);
            // The spiral wedge has two straight runs of 800 with an element of length 0 between
            // them, and is then closed back to the start by LineTo.
            if (spiral) {
                o.AppendElement(800, 0);
                o.AppendElement(0, -pi / 2);
                o.AppendElement(800, -0.4);
                o.LineTo(0, 0);
            } else if (s == 0) {
                // The lengths alternate between 1000 and 280, with a zero-length element of -pi/2
                // between each pair, which gives the four sides of the rectangle.
                o.AppendElement(1000, 0);
                o.AppendElement(0, -pi / 2);
                o.AppendElement(280, 0);
                o.AppendElement(0, -pi / 2);
                o.AppendElement(1000, 0);
                o.AppendElement(0, -pi / 2);
                o.AppendElement(280, 0);
            } else {
                o.AppendElement(1000, 0);
                o.AppendElement(0, -pi / 2);
                o.AppendElement(420, 0);
                o.AppendElement(0, -pi / 3);
                o.AppendElement(700, 0);
                o.LineTo(0, 0);
            }
            // The position text is formatted before Member adds the member, so it holds the member
            // count as it was before this step was added.
            IDMember& m = Member(p, 21, cs, wood, KCFormatString(u"%d", p.m_member_count), 1000, 0);
            IDSetText(m.m_block_name, KCFormatString(u"Stufe_%d", m.m_id));
            // Only the wedge gets edge lines: one along x and one turned by the 0.4 angle of its
            // arc, both of length 800, plus the four step radii.
            if (spiral) {
                m.m_edge1.SetFromPoints(0, 0, 800, 0);
                m.m_edge2.SetFromPoints(0, 0, 800 * std::cos(0.4), 800 * std::sin(0.4));
                const double offsets[] = {15, 25, 15, 25};
                for (int k = 0; k < 4; ++k)
                    m.m_step_radii[k] = offsets[k];
            }
            const int id = m.m_id;
            // The first shape is placed five times and the winder twice; the spiral stair makes
            // only the first shape.
            for (int k = 0; k < (s == 0 ? 5 : 2); ++k)
                Place(p, id, 21, number++);
        }
        // Stair members.
        const int upn = Section(p, 2, 160, 65, u"U 160", u"DIN 1026");
        const int flat = Section(p, 3, 200, 10, u"BL10", u"");
        // Positions 10 + r, 20 + r and 30 + r keep the stair members of each repetition apart.
        IDMember& beam = Member(p, 22, upn, steel, KCFormatString(u"%d", 10 + r), 3120, 58.8);
        beam.m_start_cut_angle = 58.0;
        BarAxes(beam, 3120, 160, 50, 0);
        IDMember& stringer = Member(p, 23, flat, steel, KCFormatString(u"%d.1", 20 + r), 3600, 56.5);
        BarAxes(stringer, 3600, 200);
        IDMember& mount = Member(p, 27, upn, steel, KCFormatString(u"%d", 30 + r), 760, 14.3);
        mount.m_count = 9;
        BarAxes(mount, 760, 160);
        // Railing members.
        const int tube = Section(p, 5, 42.4, 42.4, u"RO 42,4x2", u"EN 10219");
        const int square = Section(p, 6, 40, 40, u"QR 40x3", u"EN 10219");
        const int bar = Section(p, 4, 12, 12, u"RD 12", u"EN 10060");
        const int plate = Section(p, 3, 120, 10, u"BL10", u"");
        const int glass = Section(p, 3, 10, 10, u"VSG 10", u"");
        // The railing positions start with r + 1, so the first round gives "1.1.1", "1.3.1" and so
        // on.
        const std::u16string g = KCFormatString(u"%d", r + 1);
        IDMember& rail = Member(p, 1, tube, steel, g + u".1.1", 3400, 8.4);
        BarAxes(rail, 3400, 42.4, 12, -12);
        rail.m_end_cut_angle = 56.0;
        // The three booms share the square section and differ only in usage; their position texts
        // carry that usage, for example "1.4.1".
        for (int u : {3, 4, 8}) {
            IDMember& boom = Member(p, u, square, steel, g + KCFormatString(u".%d.1", u), 1480, 5.1);
            boom.m_count = 2;
            BarAxes(boom, 1480, 40, 0, 20);
        }
        IDMember& fb = Member(p, 6, square, steel, g + u".6.1", 900, 3.2);
        BarAxes(fb, 900, 40);
        IDMember& vbar = Member(p, 5, bar, steel, g + u".5.1", 820, 0.7);
        vbar.m_count = 14;
        PostOutline(vbar, 820, 12);
        IDMember& panel = Member(p, 7, glass, steel, g + u".7.1", 1200, 24.0);
        {
            // The panel member refers to the glass section by id, so setting the outline after the
            // member is added still gives the panel its shape.
            BCArcLine& o = p.GetCrossSection(glass)->m_outline;
            o.AllocElements(8);
            o.SetStart(0, 0, pi / 2);
            o.AppendElement(1200, 0);
            o.AppendElement(0, -pi / 2 - 0.6);
            o.AppendElement(700, 0);
            o.AppendElement(0, -pi / 2 + 0.6);
            o.LineTo(0, 0);
        }
        (void)panel;
        IDMember& post = Member(p, 2, square, steel, g + u".2.1", 1100, 3.9);
        post.m_count = 4;
        PostOutline(post, 1100, 40);
        post.m_end_joint.m_type = 1;
        post.m_end_joint.m_depth = 15;
        const int post_id = post.m_id;
        // Hole k lies at along[k] on x and at y 30 for even k or 10 for odd k, with the matching
        // usage from types.
        const double along[] = {80, 420, 760, 600};
        const int types[] = {8, 4, 3, 6};
        for (int k = 0; k < 4; ++k) {
            const int h = p.AddHole();
            IDHole& hole = *p.GetHole(h);
            hole.m_diameter = 9;
            hole.m_origin = BC3DPoint(along[k], k % 2 ? 10 : 30, 0);
            hole.m_angle = 0.6;
            hole.m_usage = types[k];
            p.GetMember(post_id)->m_holes.push_back(h);
        }
        IDMember& base = Member(p, 9, plate, steel, g + u".9.1", 160, 1.5);
        base.m_count = 4;
        BarAxes(base, 160, 120);
        const int base_id = base.m_id;
        // Four holes of diameter 13, each 25 from an end of the 160-long plate and 35 either side
        // of z = 0.
        const double holes[4][2] = {{25, -35}, {135, -35}, {25, 35}, {135, 35}};
        for (const auto& at : holes) {
            const int h = p.AddHole();
            p.GetHole(h)->m_diameter = 13;
            p.GetHole(h)->m_origin = BC3DPoint(at[0], 0, at[1]);
            p.GetMember(base_id)->m_holes.push_back(h);
        }
        IDMember& bridge = Member(p, 10, square, steel, g + u".10.1", 220, 0.8);
        BarAxes(bridge, 220, 40);
    }
    return 1;
}

}  // namespace sampleparts
