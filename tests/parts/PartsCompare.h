/*
 * Compares two parts models field by field for tests, reporting each difference through gtest
 * under a path built from the record kind, its index and the field name. ExpectModelsEqual checks
 * the model's own fields and counters. It then walks each record list through ExpectListsSame,
 * which checks that the counts match and calls a per-record comparer. The per-record comparers
 * descend into points, lines, line pairs, side parts and joints, and they hand outlines and edges
 * to the stair_compare helpers. PC_SAME and PC_TEXT expect parameters named a, b and what in the
 * enclosing function, and both are undefined at the end.
 */
#pragma once
// Deep comparison of parts models and their records for tests: every field of every record,
// outlines element by element and point by point, texts up to their terminator. Doubles compare
// bit for bit, or within the tolerance of a stair_compare::ToleranceScope.

#include <gtest/gtest.h>

#include <string>

#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/BC3DPoint.h"
#include "parts/IDExportMetaData.h"
#include "tests/model/StairCompare.h"

namespace partstest {

using stair_compare::ExpectSame;

// A fixed text buffer up to its terminator.
template <class C, std::size_t N>
std::basic_string<C> Text(const C (&field)[N])
{
    // The scan stops at the first zero or at N, so a buffer with no terminator is read only within
    // its bounds. For example, "ab\0junk" in char[8] gives "ab".
    std::size_t n = 0;
    while (n < N && field[n])
        ++n;
    return std::basic_string<C>(field, n);
}

template <class C, std::size_t N>
void ExpectTextSame(const C (&a)[N], const C (&b)[N], const std::string& what)
{
    // Only the text before the terminator is compared, so leftover characters after it never count
    // as a difference.
    EXPECT_TRUE(Text(a) == Text(b)) << what;
}

// The field name is stringized and joined to the path, so what "member 3" with m_length reports as
// "member 3 m_length". Going through ExpectSame lets a ToleranceScope relax double comparisons.
#define PC_SAME(field) ::partstest::ExpectSame(a.field, b.field, what + " " #field)
#define PC_TEXT(field) ::partstest::ExpectTextSame(a.field, b.field, what + " " #field)

// Coordinates go through ExpectSame one by one, so each differing axis is reported on its own.
inline void ExpectPointsSame(const BC3DPoint& a, const BC3DPoint& b, const std::string& what)
{
    PC_SAME(x);
    PC_SAME(y);
    PC_SAME(z);
}

inline void Expect3DLinesSame(const BC3DLine& a, const BC3DLine& b, const std::string& what)
{
    ExpectPointsSame(a.m_start, b.m_start, what + " start");
    ExpectPointsSame(a.m_end, b.m_end, what + " end");
}

inline void ExpectLinePairsSame(const BC3DLinePair& a, const BC3DLinePair& b, const std::string& what)
{
    Expect3DLinesSame(a.m_first, b.m_first, what + " first");
    Expect3DLinesSame(a.m_second, b.m_second, what + " second");
}

// Scalar fields come first, then the origin and the three edges, which are compared point by
// point.
inline void ExpectSidePartsSame(const SidePartGeometry& a, const SidePartGeometry& b, const std::string& what)
{
    PC_SAME(m_w);
    PC_SAME(m_h);
    PC_SAME(m_w2);
    PC_SAME(m_h2);
    PC_SAME(m_w3);
    PC_SAME(m_h3);
    PC_SAME(m_line_a);
    PC_SAME(m_line_b);
    PC_SAME(m_outline_flags);
    PC_SAME(m_part);
    PC_SAME(m_segment);
    PC_SAME(m_item);
    PC_SAME(m_gap);
    PC_SAME(m_miter);
    PC_SAME(m_angle);
    PC_SAME(m_station);
    ExpectPointsSame(a.m_origin, b.m_origin, what + " m_origin");
    Expect3DLinesSame(a.m_edge0, b.m_edge0, what + " m_edge0");
    Expect3DLinesSame(a.m_edge1, b.m_edge1, what + " m_edge1");
    Expect3DLinesSame(a.m_edge2, b.m_edge2, what + " m_edge2");
}

inline void ExpectJointsSame(const IDMemberJoint& a, const IDMemberJoint& b, const std::string& what)
{
    PC_SAME(m_usage);
    PC_SAME(m_type);
    PC_SAME(m_depth);
    PC_SAME(m_width);
    PC_SAME(m_size);
}

// The cutout, hole and contour id lists are compared as whole vectors, so the same ids in another
// order count as a difference.
inline void ExpectMembersSame(const IDMember& a, const IDMember& b, const std::string& what)
{
    PC_SAME(m_id);
    PC_SAME(m_usage);
    PC_SAME(m_cross_section);
    PC_SAME(m_material);
    PC_SAME(m_count);
    PC_SAME(m_length);
    PC_SAME(m_start_cut_angle);
    PC_SAME(m_start_cut_turn);
    PC_SAME(m_end_cut_angle);
    PC_SAME(m_end_cut_turn);
    PC_SAME(m_cuts_flipped);
    EXPECT_EQ(a.m_cutouts, b.m_cutouts) << what << " m_cutouts";
    EXPECT_EQ(a.m_holes, b.m_holes) << what << " m_holes";
    EXPECT_EQ(a.m_contours, b.m_contours) << what << " m_contours";
    PC_TEXT(m_position);
    PC_TEXT(m_block_name);
    PC_SAME(m_weight);
    PC_SAME(m_spare_value);
    PC_SAME(m_area);
    PC_SAME(m_step_entity);
    PC_TEXT(m_text);
    PC_SAME(m_start_extra);
    PC_SAME(m_end_extra);
    PC_SAME(m_length2);
    PC_SAME(m_step_length);
    ExpectLinePairsSame(a.m_axes, b.m_axes, what + " m_axes");
    ExpectSidePartsSame(a.m_side_part, b.m_side_part, what + " m_side_part");
    PC_TEXT(m_remark);
    PC_SAME(m_bend_angle1);
    PC_SAME(m_bend_angle2);
    PC_SAME(m_bend_radius1);
    PC_SAME(m_bend_radius2);
    ExpectJointsSame(a.m_start_joint, b.m_start_joint, what + " m_start_joint");
    ExpectJointsSame(a.m_end_joint, b.m_end_joint, what + " m_end_joint");
    // Edges use the stair_compare line comparison rather than Expect3DLinesSame.
    stair_compare::ExpectLinesSame(a.m_edge1, b.m_edge1, what + " m_edge1");
    stair_compare::ExpectLinesSame(a.m_edge2, b.m_edge2, what + " m_edge2");
    PC_SAME(m_step_radii);
    PC_SAME(m_values);
    PC_SAME(m_end_offset_a);
    PC_SAME(m_end_offset_b);
    PC_SAME(m_size_choice);
}

inline void ExpectLocationsSame(const IDMemberLocation& a, const IDMemberLocation& b, const std::string& what)
{
    PC_SAME(m_id);
    PC_SAME(m_member);
    PC_SAME(m_usage);
    PC_SAME(m_keys);
    PC_SAME(m_position_index);
    PC_SAME(m_stations);
    ExpectPointsSame(a.m_origin, b.m_origin, what + " m_origin");
    ExpectPointsSame(a.m_x_point, b.m_x_point, what + " m_x_point");
    ExpectPointsSame(a.m_y_point, b.m_y_point, what + " m_y_point");
    PC_SAME(m_place_values);
    PC_TEXT(m_label);
    PC_TEXT(m_drawing_block);
    ExpectPointsSame(a.m_extra_point, b.m_extra_point, what + " m_extra_point");
    PC_SAME(m_values);
    ExpectPointsSame(a.m_side_view_start, b.m_side_view_start, what + " m_side_view_start");
    ExpectPointsSame(a.m_side_view_end, b.m_side_view_end, what + " m_side_view_end");
    PC_SAME(m_spare_int1);
    PC_SAME(m_spare_int2);
    PC_SAME(m_spare_int3);
    PC_SAME(m_spare_ints);
    PC_TEXT(m_spare_text1);
    PC_TEXT(m_spare_text2);
}

// Outlines are compared element by element and point by point through the stair_compare helper.
inline void ExpectCrossSectionsSame(const IDCrossSection& a, const IDCrossSection& b, const std::string& what)
{
    PC_SAME(m_id);
    PC_SAME(m_kind);
    stair_compare::ExpectArcLinesSame(a.m_outline, b.m_outline, what + " m_outline");
    PC_TEXT(m_designation);
    PC_TEXT(m_size_text);
    PC_TEXT(m_standard);
    PC_SAME(m_entity);
    PC_SAME(m_list_entity);
    PC_SAME(m_size_a);
    PC_SAME(m_size_b);
    PC_SAME(m_spare_values);
}

inline void ExpectMaterialsSame(const IDMaterial& a, const IDMaterial& b, const std::string& what)
{
    PC_SAME(m_id);
    PC_TEXT(m_name);
    PC_SAME(m_entity);
}

inline void ExpectCutoutsSame(const IDCutout& a, const IDCutout& b, const std::string& what)
{
    PC_SAME(m_id);
    PC_SAME(m_spare_int1);
    stair_compare::ExpectArcLinesSame(a.m_outline, b.m_outline, what + " m_outline");
    ExpectPointsSame(a.m_origin, b.m_origin, what + " m_origin");
    ExpectPointsSame(a.m_x_point, b.m_x_point, what + " m_x_point");
    ExpectPointsSame(a.m_y_point, b.m_y_point, what + " m_y_point");
    PC_SAME(m_extent1);
    PC_SAME(m_extent2);
    PC_SAME(m_spare_int2);
}

inline void ExpectHolesSame(const IDHole& a, const IDHole& b, const std::string& what)
{
    PC_SAME(m_id);
    PC_SAME(m_spare_int);
    stair_compare::ExpectArcLinesSame(a.m_outline, b.m_outline, what + " m_outline");
    PC_SAME(m_spare_value1);
    PC_SAME(m_diameter);
    PC_SAME(m_spare_values);
    ExpectPointsSame(a.m_origin, b.m_origin, what + " m_origin");
    ExpectPointsSame(a.m_x_point, b.m_x_point, what + " m_x_point");
    ExpectPointsSame(a.m_y_point, b.m_y_point, what + " m_y_point");
    PC_SAME(m_spare_value2);
    PC_SAME(m_angle);
    PC_SAME(m_usage);
}

inline void ExpectContoursSame(const IDContour& a, const IDContour& b, const std::string& what)
{
    PC_SAME(m_id);
    PC_SAME(m_spare_int);
    stair_compare::ExpectArcLinesSame(a.m_outline, b.m_outline, what + " m_outline");
    PC_TEXT(m_text);
    ExpectPointsSame(a.m_origin, b.m_origin, what + " m_origin");
    ExpectPointsSame(a.m_x_point, b.m_x_point, what + " m_x_point");
    ExpectPointsSame(a.m_y_point, b.m_y_point, what + " m_y_point");
    PC_SAME(m_spare_value);
    PC_SAME(m_usage);
}

template <class T, class Compare>
void ExpectListsSame(const IDList<T>& a, const IDList<T>& b, Compare compare, const std::string& what)
{
    // On a count mismatch, ASSERT_EQ returns from this helper alone, so records are never indexed
    // past the shorter list. The remaining lists in ExpectModelsEqual are still compared.
    ASSERT_EQ(a.GetCount(), b.GetCount()) << what << " count";
    for (int i = 0; i < a.GetCount(); ++i)
        compare(*a.GetAt(i), *b.GetAt(i), what + " " + std::to_string(i));
}

// Two whole models: the model's own fields, the seven counters and every record of every list.
inline void ExpectModelsEqual(const IDExportMetaData& a, const IDExportMetaData& b, const std::string& what)
{
    // The counters are checked in addition to the list counts, so a counter that has fallen out of
    // step with its list is reported too.
    PC_SAME(m_direction);
    PC_SAME(m_railing_groups);
    PC_SAME(m_group_location_counts);
    PC_SAME(m_group_member_counts);
    PC_SAME(m_stringer_count);
    PC_SAME(m_location_count);
    PC_SAME(m_member_count);
    PC_SAME(m_cross_section_count);
    PC_SAME(m_material_count);
    PC_SAME(m_cutout_count);
    PC_SAME(m_hole_count);
    PC_SAME(m_contour_count);
    // Lists are compared in the same order as the counters above, each under its own record-kind
    // prefix.
    ExpectListsSame(a.m_locations, b.m_locations, ExpectLocationsSame, what + " location");
    ExpectListsSame(a.m_members, b.m_members, ExpectMembersSame, what + " member");
    ExpectListsSame(a.m_cross_sections, b.m_cross_sections, ExpectCrossSectionsSame, what + " cross section");
    ExpectListsSame(a.m_materials, b.m_materials, ExpectMaterialsSame, what + " material");
    ExpectListsSame(a.m_cutouts, b.m_cutouts, ExpectCutoutsSame, what + " cutout");
    ExpectListsSame(a.m_holes, b.m_holes, ExpectHolesSame, what + " hole");
    ExpectListsSame(a.m_contours, b.m_contours, ExpectContoursSame, what + " contour");
}

#undef PC_SAME
#undef PC_TEXT

}  // namespace partstest
