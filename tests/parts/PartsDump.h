/*
 * Turns an IDExportMetaData into one text to compare with golden files. Dump writes a model line
 * and a counts line, then the locations, members, cross sections, materials, cutouts, holes and
 * contours. Each record goes through Begin, then the typed field writers, then End. All writers
 * append to the one string m_out, and every double passes through Fixed, so the rounding and the
 * negative-zero rule hold throughout. DumpParts wraps a dumper made for one call around a model.
 */
#pragma once
// A parts model as text for golden files (tests/common/Golden.h): a line for the model's own
// fields, then one line per record, list by list in id order. Numbers are written to 0.01
// (-0.00 as 0.00), the sweeps and turns of outline elements in degrees; texts in UTF-8 within
// double quotes. Lines name their fields, so a difference reads on its own.

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/core/KCText.h"
#include "parts/IDExportMetaData.h"

namespace partstest {

// Holds a reference to the model, so the model must outlive the dumper. m_out starts empty and is
// never cleared, so a second Dump on the same dumper returns the text twice over.
class PartsDumper {
public:
    explicit PartsDumper(const IDExportMetaData& m) : m_model(m) {}

    std::string Dump()
    {
        const IDExportMetaData& m = m_model;
        // The model and counts lines call Begin with its default id of -1, so they carry only
        // their kind word.
        Begin("model");
        Int("direction", m.m_direction);
        Int("stringers", m.m_stringer_count);
        // Each group array is written at a fixed width of six entries, comma separated, for
        // example groups=0,1,-1,2,-1,-1.
        Ints("groups", m.m_railing_groups, 6);
        Ints("group_locations", m.m_group_location_counts, 6);
        Ints("group_members", m.m_group_member_counts, 6);
        End();
        // The stored count fields are written as they stand, while the loops below use each list's
        // own GetCount, so a count that disagrees with its list shows up as a difference.
        Begin("counts");
        Int("locations", m.m_location_count);
        Int("members", m.m_member_count);
        Int("cross_sections", m.m_cross_section_count);
        Int("materials", m.m_material_count);
        Int("cutouts", m.m_cutout_count);
        Int("holes", m.m_hole_count);
        Int("contours", m.m_contour_count);
        End();
        for (int i = 0; i < m.m_locations.GetCount(); ++i)
            Location(*m.m_locations.GetAt(i));
        for (int i = 0; i < m.m_members.GetCount(); ++i)
            Member(*m.m_members.GetAt(i));
        for (int i = 0; i < m.m_cross_sections.GetCount(); ++i)
            CrossSection(*m.m_cross_sections.GetAt(i));
        for (int i = 0; i < m.m_materials.GetCount(); ++i) {
            const IDMaterial& r = *m.m_materials.GetAt(i);
            Begin("material", r.m_id);
            Text("name", r.m_name);
            End();
        }
        for (int i = 0; i < m.m_cutouts.GetCount(); ++i) {
            const IDCutout& r = *m.m_cutouts.GetAt(i);
            Begin("cutout", r.m_id);
            // Frame writes three point fields, origin, x and y, so a cutout line carries them
            // before its extents.
            Frame(r.m_origin, r.m_x_point, r.m_y_point);
            Num("extent1", r.m_extent1);
            Num("extent2", r.m_extent2);
            Outline(r.m_outline);
            End();
        }
        for (int i = 0; i < m.m_holes.GetCount(); ++i) {
            const IDHole& r = *m.m_holes.GetAt(i);
            Begin("hole", r.m_id);
            Int("usage", r.m_usage);
            Num("diameter", r.m_diameter);
            Num("angle", r.m_angle);
            Frame(r.m_origin, r.m_x_point, r.m_y_point);
            Outline(r.m_outline);
            End();
        }
        for (int i = 0; i < m.m_contours.GetCount(); ++i) {
            const IDContour& r = *m.m_contours.GetAt(i);
            Begin("contour", r.m_id);
            Int("usage", r.m_usage);
            Text("text", r.m_text);
            Frame(r.m_origin, r.m_x_point, r.m_y_point);
            Outline(r.m_outline);
            End();
        }
        return m_out;
    }

    // A number to 0.01, without a negative zero.
    static std::string Fixed(double v)
    {
        // NaN and the infinities are caught before to_chars and given fixed spellings, so the sign
        // of a NaN never reaches the text.
        if (std::isnan(v))
            return "nan";
        if (std::isinf(v))
            return v > 0 ? "inf" : "-inf";
        char buf[64];
        // Fixed format with precision 2 rounds the exact binary value, so 1.005 (held just under)
        // gives 1.00 and 2.0/3.0 gives 0.67. The text ends at r.ptr and has no terminator, so the
        // string is built from the range.
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        std::string s(buf, r.ptr);
        // A small negative value such as -0.001, or -0.0 itself, rounds to -0.00 and is rewritten
        // here.
        if (s == "-0.00")
            s = "0.00";
        return s;
    }

private:
    void Location(const IDMemberLocation& r)
    {
        Begin("location", r.m_id);
        Int("member", r.m_member);
        Int("usage", r.m_usage);
        Int("index", r.m_position_index);
        Text("label", r.m_label);
        Text8("block", r.m_drawing_block);
        Frame(r.m_origin, r.m_x_point, r.m_y_point);
        // The arrays are written to their full widths (9 keys, 3 stations, 5 place values, 4
        // values), so unused slots appear in the text too.
        Ints("keys", r.m_keys, 9);
        Nums("stations", r.m_stations, 3);
        Nums("place", r.m_place_values, 5);
        Point("extra", r.m_extra_point);
        Nums("values", r.m_values, 4);
        Point("side_view_start", r.m_side_view_start);
        Point("side_view_end", r.m_side_view_end);
        End();
    }

    void Member(const IDMember& r)
    {
        Begin("member", r.m_id);
        Text("pos", r.m_position);
        Int("usage", r.m_usage);
        Int("count", r.m_count);
        Int("cs", r.m_cross_section);
        Int("mat", r.m_material);
        Num("length", r.m_length);
        Num("length2", r.m_length2);
        Num("step_length", r.m_step_length);
        Num("weight", r.m_weight);
        Num("area", r.m_area);
        Num("spare", r.m_spare_value);
        // Related numbers are gathered into local arrays so that each group, such as the two cut
        // angles with their turns, becomes one comma-separated field.
        const double cuts[] = {r.m_start_cut_angle, r.m_start_cut_turn, r.m_end_cut_angle, r.m_end_cut_turn};
        Nums("cuts", cuts, 4);
        Int("flipped", r.m_cuts_flipped);
        const double extras[] = {r.m_start_extra, r.m_end_extra};
        Nums("extras", extras, 2);
        // Id lists are bracketed, so an empty list reads [].
        Ids("cutouts", r.m_cutouts);
        Ids("holes", r.m_holes);
        Ids("contours", r.m_contours);
        Text("block", r.m_block_name);
        Text("remark", r.m_remark);
        Text("text", r.m_text);
        const double bends[] = {r.m_bend_angle1, r.m_bend_angle2, r.m_bend_radius1, r.m_bend_radius2};
        Nums("bends", bends, 4);
        Joint("start_joint", r.m_start_joint);
        Joint("end_joint", r.m_end_joint);
        Point("axis1_start", r.m_axes.m_first.m_start);
        Point("axis1_end", r.m_axes.m_first.m_end);
        Point("axis2_start", r.m_axes.m_second.m_start);
        Point("axis2_end", r.m_axes.m_second.m_end);
        const SidePartGeometry& g = r.m_side_part;
        const double sizes[] = {g.m_w, g.m_h, g.m_w2, g.m_h2, g.m_w3, g.m_h3};
        Nums("side_sizes", sizes, 6);
        Line("edge1", r.m_edge1);
        Line("edge2", r.m_edge2);
        Nums("step_radii", r.m_step_radii, 4);
        Nums("values", r.m_values, 6);
        const double offsets[] = {r.m_end_offset_a, r.m_end_offset_b};
        Nums("end_offsets", offsets, 2);
        Int("size_choice", r.m_size_choice);
        End();
    }

    void CrossSection(const IDCrossSection& r)
    {
        Begin("cross_section", r.m_id);
        Int("kind", r.m_kind);
        Text("designation", r.m_designation);
        Text("standard", r.m_standard);
        Text("size", r.m_size_text);
        Num("size_a", r.m_size_a);
        Num("size_b", r.m_size_b);
        Nums("spare", r.m_spare_values, 2);
        Outline(r.m_outline);
        End();
    }

    // An id is written only when it is zero or more, so any negative id leaves the line with its
    // kind word alone.
    void Begin(const char* kind, int id = -1)
    {
        m_out += kind;
        if (id >= 0)
            m_out.append(" ").append(std::to_string(id));
    }
    void End() { m_out += "\n"; }
    // Every field begins with a space, so a line reads kind id name=value name=value with no
    // trailing space before End's newline.
    void Field(const char* name, const std::string& value)
    {
        m_out += " ";
        m_out += name;
        m_out += "=";
        m_out += value;
    }
    void Int(const char* name, long long v) { Field(name, std::to_string(v)); }
    void Num(const char* name, double v) { Field(name, Fixed(v)); }
    template <class T>
    void Ints(const char* name, const T* v, int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s.append(i ? "," : "").append(std::to_string(v[i]));
        Field(name, s);
    }
    void Ids(const char* name, const std::vector<std::int32_t>& ids)
    {
        std::string s = "[";
        for (std::size_t i = 0; i < ids.size(); ++i)
            s.append(i ? "," : "").append(std::to_string(ids[i]));
        Field(name, s.append("]"));
    }
    // Unlike Ids, number lists have no brackets: {1, 2.5, -0.001} with n 3 gives 1.00,2.50,0.00.
    void Nums(const char* name, const double* v, int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s.append(i ? "," : "").append(Fixed(v[i]));
        Field(name, s);
    }
    // A point reads (x,y,z) with each coordinate through Fixed, for example (0.00,-100.00,170.00).
    static std::string P3(const BC3DPoint& p)
    {
        return std::string("(").append(Fixed(p.x)).append(",").append(Fixed(p.y)).append(",").append(Fixed(p.z)).append(")");
    }
    void Point(const char* name, const BC3DPoint& p) { Field(name, P3(p)); }
    void Frame(const BC3DPoint& o, const BC3DPoint& x, const BC3DPoint& y)
    {
        Point("origin", o);
        Point("x", x);
        Point("y", y);
    }
    template <std::size_t N>
    void Text(const char* name, const char16_t (&t)[N])
    {
        // The length comes from KCTextLength bounded by the array size N, and the UTF-16 text is
        // converted to UTF-8 before it is quoted.
        Field(name, std::string("\"").append(KCToUtf8(std::u16string_view(t, KCTextLength(t, N)))).append("\""));
    }
    template <std::size_t N>
    void Text8(const char* name, const char (&t)[N])
    {
        // Counts bytes up to the first NUL or the end of the array, so a full array without a
        // terminator is read only within its N bytes. The bytes are copied without conversion.
        std::size_t n = 0;
        while (n < N && t[n])
            ++n;
        Field(name, std::string("\"").append(t, n).append("\""));
    }
    void Joint(const char* name, const IDMemberJoint& j)
    {
        // Five slash-separated parts, usage/type/depth/width/size. A joint with usage 2, type 1,
        // depth 3.5, width 28 and size 40 reads 2/1/3.50/28.00/40.00.
        Field(name, std::to_string(j.m_usage) + "/" + std::to_string(j.m_type) + "/" + Fixed(j.m_depth) + "/" +
                        Fixed(j.m_width) + "/" + Fixed(j.m_size));
    }
    void Line(const char* name, const BCLine& l)
    {
        std::string s = std::string("(").append(Fixed(l.m_x1)).append(",").append(Fixed(l.m_y1)).append(")-(");
        s.append(Fixed(l.m_x2)).append(",").append(Fixed(l.m_y2)).append(")");
        // Intermediate points are written only when the pointer is set and the count is positive,
        // so a line without them ends after its two end points.
        const int n = l.m_points ? l.m_npoints : 0;
        if (n > 0) {
            s += "[";
            for (int i = 0; i < n; ++i) {
                const BCLinePoint& p = l.m_points[i];
                s.append(i ? " " : "").append(Fixed(p.x)).append(",").append(Fixed(p.y)).append(",").append(Fixed(p.z));
            }
            s += "]";
        }
        Field(name, s);
    }
    // An outline: its start (point and direction), then each element: "s" length for a straight,
    // "a" radius/sweep for an arc, "t" angle for a pure turn; angles in degrees.
    void Outline(const BCArcLine& p)
    {
        // Angles are held in radians and shown in degrees, so pi/2 prints as 90.00.
        const double deg = 180.0 / std::numbers::pi;
        // The element count leads, so an empty outline reads 0@(x,y,angle) with no elements.
        std::string s = std::to_string(p.m_cnt) + "@(" + Fixed(p.m_start_x) + "," + Fixed(p.m_start_y) + "," +
                        Fixed(p.m_start_angle * deg) + ")";
        for (int i = 0; i < p.m_cnt; ++i) {
            const BCArcLineElement& e = p.m_elements[i];
            // A zero sweep marks a straight whose r is its length. This test runs first, so an
            // element with both values zero prints s0.00. A zero r with a sweep is a turn in
            // place. Anything else is an arc: r 150 with sweep pi/2 prints a150.00/90.00.
            if (e.a == 0.0)
                s.append(" s").append(Fixed(e.r));
            else if (e.r == 0.0)
                s.append(" t").append(Fixed(e.a * deg));
            else
                s.append(" a").append(Fixed(e.r)).append("/").append(Fixed(e.a * deg));
        }
        // The end point and the stored point count close the field, so a change in either shows
        // even when the elements agree.
        s.append(" end(").append(Fixed(p.m_end_x)).append(",").append(Fixed(p.m_end_y)).append(") points=");
        s.append(std::to_string(p.m_point_cnt));
        Field("outline", s);
    }

    const IDExportMetaData& m_model;
    std::string m_out;
};

// The model as golden text.
inline std::string DumpParts(const IDExportMetaData& m) { return PartsDumper(m).Dump(); }

}  // namespace partstest
