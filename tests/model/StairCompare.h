/*
 * Provides gtest checks that two stair models hold the same values, for winding, rectangular and
 * spiral stairs and the railings, stringers, paths and lines inside them. There are two tiers. The
 * Equal checks compare a chosen set of inputs and computed results with plain == or raw bytes. The
 * Same checks walk the members one by one through ExpectSame and ExpectBytesSame, which honour the
 * tolerance in g_tolerance. A test sets that tolerance by holding a ToleranceScope around the
 * compare, and the bit-for-bit default returns when the scope ends. Each helper takes a label that
 * grows at every nesting step, so a failure message spells out the member path.
 */
#pragma once
// Deep comparison of stair models for tests: the records a stair is computed from and every
// computed path, line and railing side, value by value. Shared by the stair models' tests and the
// document's (whose undo copies must equal their source in every member).

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "foundation/geometry/BCArc.h"
#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/ACRectStair.h"
#include "model/ACRectStairDim.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"

namespace stair_compare {

// The tolerance of the whole-model compares for doubles: 0 (the default) compares bit for bit,
// as a copy must give; a model rebuilt by a recalculation (a project read back) is compared with
// a tolerance for its derived geometry while it lives. Integers and texts stay exact.
inline double g_tolerance = 0.0;

// Sets g_tolerance for its lifetime and puts back the value it found, so scopes nest. For example,
// a scope of 1e-6 inside one of 1e-9 restores 1e-9 on exit, and the outer one then restores 0.
// Copying is deleted so each saved value is restored exactly once.
class ToleranceScope {
public:
    explicit ToleranceScope(double tolerance) : m_saved(g_tolerance) { g_tolerance = tolerance; }
    ~ToleranceScope() { g_tolerance = m_saved; }
    ToleranceScope(const ToleranceScope&) = delete;
    ToleranceScope& operator=(const ToleranceScope&) = delete;

private:
    // The tolerance in force when this scope was made, written back by the destructor.
    double m_saved;
};

// Tests the bits first, so a value equals itself even when it is a NaN, and checks the absolute
// difference only when a tolerance is set. With g_tolerance 1e-9, 2.0 against 2.0 + 1e-12 passes
// and 2.0 against 2.001 fails. +0.0 and -0.0 differ in their sign bit, so they fail under a zero
// tolerance but pass under any positive one. Two NaNs with different bits never pass, since any
// comparison with a NaN is false.
inline bool SameDouble(double x, double y)
{
    if (std::memcmp(&x, &y, sizeof x) == 0)
        return true;
    // The g_tolerance > 0 guard keeps the default exact. Without it, a tolerance of 0 would still
    // accept -0.0 against +0.0, because fabs of their difference is 0 and 0 <= 0 holds.
    return g_tolerance > 0.0 && std::fabs(x - y) <= g_tolerance;
}

// Doubles bit for bit (a copy is exact; NaN equals NaN) or within the tolerance in force,
// anything else by ==, arrays element by element.
template <class T>
void ExpectSame(const T& x, const T& y, const std::string& what)
{
    // Arrays, nested ones too, recurse one element at a time and add the index to the label. For
    // example, in a two-by-three array of doubles the last value is reported as what[1][2].
    if constexpr (std::is_array_v<T>) {
        for (std::size_t i = 0; i < std::extent_v<T>; ++i)
            ExpectSame(x[i], y[i], what + "[" + std::to_string(i) + "]");
    } else if constexpr (std::is_floating_point_v<T>) {
        // Float values are promoted to double and go through SameDouble; the failing pair is
        // printed after the label.
        EXPECT_TRUE(SameDouble(x, y)) << what << ": " << x << " vs " << y;
    } else {
        // Every other type needs operator== and whatever gtest can print of it; integers, enums
        // and flags stay exact under any tolerance.
        EXPECT_EQ(x, y) << what;
    }
}

// Plain records (profiles, posts, control points) byte for byte. Under a tolerance the 64-byte
// point records (four ints, six doubles: posts, control points, stringer points) compare their
// doubles within it.
template <class T>
void ExpectBytesSame(const T& x, const T& y, const std::string& what)
{
    // Only trivially copyable types are allowed here; a type with its own copy logic fails to
    // compile instead of being compared as raw bytes.
    static_assert(std::is_trivially_copyable_v<T>);
    // Any single 64-byte record is read as four 32-bit ints followed by six doubles, with no check
    // of its real members. This split is used only while a tolerance is set.
    if constexpr (sizeof(T) == 64 && !std::is_array_v<T>) {
        if (g_tolerance > 0.0) {
            // Local copies let the ints and doubles be compared as typed arrays through
            // ExpectSame.
            std::int32_t ix[4], iy[4];
            double dx[6], dy[6];
            // The first 16 bytes go to the four ints; memcpy is used rather than a cast, so no
            // aliasing or alignment rule is broken.
            std::memcpy(ix, &x, 16);
            std::memcpy(iy, &y, 16);
            // Bytes 16 through 63 hold the six doubles: 16 + 48 makes up the full 64 bytes.
            std::memcpy(dx, reinterpret_cast<const unsigned char*>(&x) + 16, 48);
            std::memcpy(dy, reinterpret_cast<const unsigned char*>(&y) + 16, 48);
            // The ints stay exact and the doubles use the tolerance. Both arrays carry the
            // record's label, so the index in a message counts within the four ints or within the
            // six doubles.
            ExpectSame(ix, iy, what);
            ExpectSame(dx, dy, what);
            return;
        }
    } else if constexpr (std::is_array_v<T> && sizeof(std::remove_extent_t<T>) == 64) {
        if (g_tolerance > 0.0) {
            for (std::size_t i = 0; i < std::extent_v<T>; ++i)
                ExpectBytesSame(x[i], y[i], what + "[" + std::to_string(i) + "]");
            // Returning here skips the whole-object memcmp, which would otherwise fail on any
            // difference within the tolerance.
            return;
        }
    }
    // Otherwise, and always when no tolerance is set, every byte counts, padding included. Both
    // sides must therefore have the same bytes in their padding, as a whole-object memcpy gives.
    EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << what;
}

// Both macros need locals named a, b and what in the calling function. The field text is
// stringized into the label, so SC_SAME(m_info.m_nflights) reports what followed by "
// m_info.m_nflights".
#define SC_SAME(field) ::stair_compare::ExpectSame(a.field, b.field, what + " " #field)
#define SC_BYTES(field) ::stair_compare::ExpectBytesSame(a.field, b.field, what + " " #field)

// Compares counts, end points and the drawing fields of each element and point with plain ==,
// whatever g_tolerance holds. Element centres and angles, point distances and flags, and the
// path's start and end angles are not looked at here. NaN fields never compare equal in this
// check.
inline void ExpectPathsEqual(const BCArcLine& a, const BCArcLine& b, const std::string& what)
{
    // ASSERT_EQ leaves this function on a count mismatch, so the loops below never index past the
    // shorter arrays. The calling test keeps running.
    ASSERT_EQ(a.m_cnt, b.m_cnt) << what << " elements";
    ASSERT_EQ(a.m_point_cnt, b.m_point_cnt) << what << " points";
    EXPECT_EQ(a.m_start_x, b.m_start_x) << what;
    EXPECT_EQ(a.m_start_y, b.m_start_y) << what;
    EXPECT_EQ(a.m_end_x, b.m_end_x) << what;
    EXPECT_EQ(a.m_end_y, b.m_end_y) << what;
    for (int i = 0; i < a.m_cnt; ++i) {
        const BCArcLineElement& x = a.m_elements[i];
        const BCArcLineElement& y = b.m_elements[i];
        // One check per element keeps a long path from flooding the log; the message names the
        // element index, not the field that differed.
        EXPECT_TRUE(x.r == y.r && x.a == y.a && x.sx == y.sx && x.sy == y.sy && x.ex == y.ex && x.ey == y.ey &&
                    x.type == y.type)
            << what << " element " << i;
    }
    for (int i = 0; i < a.m_point_cnt; ++i) {
        const BCArcLinePoint& x = a.m_points[i];
        const BCArcLinePoint& y = b.m_points[i];
        EXPECT_TRUE(x.x == y.x && x.y == y.y && x.z == y.z && x.value == y.value && x.data == y.data &&
                    x.elem == y.elem)
            << what << " point " << i;
    }
}

// Checks only the end points and the two user doubles with exact ==; the angle, length, sine,
// cosine and user ints are left to ExpectLinesSame.
inline void ExpectLinesEqual(const BCLine& a, const BCLine& b, const std::string& what)
{
    EXPECT_TRUE(a.m_x1 == b.m_x1 && a.m_y1 == b.m_y1 && a.m_x2 == b.m_x2 && a.m_y2 == b.m_y2 &&
                a.m_user_d1 == b.m_user_d1 && a.m_user_d2 == b.m_user_d2)
        << what;
    // A null point array counts as no points, whatever m_npoints says. This way m_npoints is never
    // used to index through a null pointer, and a line without an array equals one with zero
    // points.
    const int na = a.m_points ? a.m_npoints : 0;
    const int nb = b.m_points ? b.m_npoints : 0;
    // A count mismatch returns from this function before the loop reads any point.
    ASSERT_EQ(na, nb) << what << " points";
    for (int i = 0; i < na; ++i) {
        const BCLinePoint& x = a.m_points[i];
        const BCLinePoint& y = b.m_points[i];
        EXPECT_TRUE(x.x == y.x && x.y == y.y && x.z == y.z && x.type == y.type) << what << " point " << i;
    }
}

// with_posts false: the posts and control points (which a reset places anew) are left out.
inline void ExpectBanistersEqual(const ACBanister& a, const ACBanister& b, bool with_posts, const std::string& what)
{
    EXPECT_EQ(a.m_nflights, b.m_nflights) << what;
    EXPECT_EQ(a.m_dir, b.m_dir) << what;
    EXPECT_EQ(a.m_mid_offset, b.m_mid_offset) << what;
    // All six side parts are compared whether the stair uses them or not, each with its index in
    // the label.
    for (int k = 0; k < 6; ++k) {
        const ACBanisterSidePart& x = a.m_side_parts[k];
        const ACBanisterSidePart& y = b.m_side_parts[k];
        const std::string sp = what + " side part " + std::to_string(k);
        ExpectLinesEqual(x.m_line, y.m_line, sp + " line");
        ExpectLinesEqual(x.m_step_line, y.m_step_line, sp + " step line");
        EXPECT_EQ(x.m_valid_mask, y.m_valid_mask) << sp;
        EXPECT_EQ(x.m_cut_mask, y.m_cut_mask) << sp;
        // When posts are included, both counts must match before the first m_nposts post records
        // are compared byte for byte. The control count is checked, but the control records
        // themselves are not read here.
        if (with_posts) {
            // A failed ASSERT here returns from the whole function, so the remaining side parts
            // and both outlines go unchecked in that call.
            ASSERT_EQ(x.m_nposts, y.m_nposts) << sp;
            ASSERT_EQ(x.m_ncontrols, y.m_ncontrols) << sp;
            EXPECT_EQ(std::memcmp(x.m_posts, y.m_posts, sizeof(PostRecord) * x.m_nposts), 0) << sp;
        }
    }
    // Both outlines carry the same label; the element or point index in the message is what
    // locates a difference.
    for (int s = 0; s < 2; ++s)
        ExpectPathsEqual(a.m_outlines[s], b.m_outlines[s], what + " outline");
}

// Every field of the dimension record of a stair with rectangular steps, the step description
// and the step data included (bitwise for doubles: a refused setter changes nothing).
inline void ExpectRectDimsEqual(const ACRectStairDim& a, const ACRectStairDim& b, const std::string& what)
{
    // Bitwise regardless of g_tolerance, so this record must match exactly even inside a
    // ToleranceScope.
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    // arr and iarr take a count, so a scalar member is passed by address with a count of 1, as for
    // the constr delta below.
    auto arr = [&](const double* x, const double* y, int n, const char* name) {
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(same(x[i], y[i])) << what << " " << name << "[" << i << "] " << x[i] << " vs " << y[i];
    };
    auto iarr = [&](const int* x, const int* y, int n, const char* name) {
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(x[i], y[i]) << what << " " << name << "[" << i << "]";
    };
    EXPECT_EQ(a.m_mode, b.m_mode) << what;
    arr(&a.m_dimcheck_constr_delta, &b.m_dimcheck_constr_delta, 1, "constr delta");
    EXPECT_EQ(a.m_steps_descr_count, b.m_steps_descr_count) << what;
    // All ACRECT_MAX_ENTRIES description entries are compared even when m_steps_descr_count is
    // lower, so the unused tail must match as well.
    iarr(a.m_steps_descr_kind, b.m_steps_descr_kind, ACRECT_MAX_ENTRIES, "kind");
    arr(a.m_steps_descr_going, b.m_steps_descr_going, ACRECT_MAX_ENTRIES, "going");
    arr(&a.m_steps_descr_lnd_len, &b.m_steps_descr_lnd_len, 1, "lnd len");
    arr(a.m_steps_descr_lnd_delta, b.m_steps_descr_lnd_delta, 2, "lnd delta");
    iarr(a.m_nsteps, b.m_nsteps, 3, "steps");
    arr(a.m_going_of_wline, b.m_going_of_wline, 3, "going of wline");
    EXPECT_EQ(a.m_same_stepdata, b.m_same_stepdata) << what;
    iarr(a.m_use_stdstep, b.m_use_stdstep, 3, "use std");
    // The standard step records are compared as one byte block, padding included.
    EXPECT_EQ(std::memcmp(a.m_stdstep, b.m_stdstep, sizeof a.m_stdstep), 0) << what << " std steps";
    arr(a.m_step_len, b.m_step_len, 3, "step len");
    arr(a.m_step_depth, b.m_step_depth, 3, "step depth");
    arr(a.m_l, b.m_l, 3, "l");
    arr(a.m_w, b.m_w, 3, "w");
    arr(a.m_a, b.m_a, 2, "a");
    arr(a.m_a_rad, b.m_a_rad, 2, "a rad");
    arr(a.m_il, b.m_il, 3, "il");
    arr(&a.m_corner_d, &b.m_corner_d, 1, "corner");
    arr(&a.m_glast, &b.m_glast, 1, "glast");
    arr(a.m_dlnd, b.m_dlnd, 4, "dlnd");
    arr(&a.m_lw, &b.m_lw, 1, "lw");
    arr(&a.m_ld, &b.m_ld, 1, "ld");
    arr(a.m_overlap, b.m_overlap, 3, "overlap");
    arr(a.m_gplus, b.m_gplus, 3, "gplus");
    iarr(a.m_gplus_ix, b.m_gplus_ix, 3, "gplus ix");
    arr(&a.m_step_d, &b.m_step_d, 1, "step d");
    arr(&a.m_common_overlap, &b.m_common_overlap, 1, "common overlap");
    arr(a.m_dwall, b.m_dwall, 3, "dwall");
    arr(&a.m_storey_h, &b.m_storey_h, 1, "storey h");
    arr(a.m_lnd_h, b.m_lnd_h, 2, "landing heights");
    EXPECT_EQ(a.m_top_to_floor, b.m_top_to_floor) << what;
    arr(a.m_rise, b.m_rise, 3, "rise");
    EXPECT_EQ(a.m_nrises, b.m_nrises) << what;
    EXPECT_EQ(a.m_nflights, b.m_nflights) << what;
    EXPECT_EQ(a.m_nwlines, b.m_nwlines) << what;
    EXPECT_EQ(a.m_strategy, b.m_strategy) << what;
    EXPECT_EQ(a.m_surplus, b.m_surplus) << what;
    EXPECT_EQ(a.m_equal_goings, b.m_equal_goings) << what;
}

// Everything the stair is computed from and every computed result.
inline void ExpectStairsEqual(const ACStair& a, const ACStair& b, bool with_posts, const std::string& what)
{
    EXPECT_EQ(a.m_calc_state, b.m_calc_state) << what;
    EXPECT_EQ(a.m_nbanisters, b.m_nbanisters) << what;
    EXPECT_EQ(a.m_banister_valid, b.m_banister_valid) << what;
    EXPECT_EQ(a.m_info.m_nflights, b.m_info.m_nflights) << what;
    EXPECT_EQ(a.m_info.m_direction, b.m_info.m_direction) << what;
    EXPECT_EQ(a.m_info.m_calc_mode, b.m_info.m_calc_mode) << what;
    // Each per-flight array has three entries. These go through EXPECT_EQ, not SameDouble, so a
    // set tolerance does not apply here.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.m_dim.m_l[i], b.m_dim.m_l[i]) << what;
        EXPECT_EQ(a.m_dim.m_w[i], b.m_dim.m_w[i]) << what;
        EXPECT_EQ(a.m_dim.m_dwline[i], b.m_dim.m_dwline[i]) << what;
        EXPECT_EQ(a.m_dim.m_inner_fllim[i], b.m_dim.m_inner_fllim[i]) << what;
        EXPECT_EQ(a.m_dim.m_free_l[i], b.m_dim.m_free_l[i]) << what;
    }
    // Only the first angle is compared in this check.
    EXPECT_EQ(a.m_dim.m_a[0], b.m_dim.m_a[0]) << what;
    EXPECT_EQ(a.m_dim.m_nrises, b.m_dim.m_nrises) << what;
    EXPECT_EQ(a.m_dim.m_inner_r, b.m_dim.m_inner_r) << what;
    EXPECT_EQ(a.m_meas_cnt, b.m_meas_cnt) << what;
    ExpectPathsEqual(a.m_shapes.m_inner_steps, b.m_shapes.m_inner_steps, what + " inner steps");
    ExpectPathsEqual(a.m_shapes.m_outer_steps, b.m_shapes.m_outer_steps, what + " outer steps");
    ExpectPathsEqual(a.m_shapes.m_inner_overlaps, b.m_shapes.m_inner_overlaps, what + " inner overlaps");
    ExpectPathsEqual(a.m_shapes.m_outer_overlaps, b.m_shapes.m_outer_overlaps, what + " outer overlaps");
    // m_wline is compared as a path first and then by its going value.
    ExpectPathsEqual(a.m_wline, b.m_wline, what + " walking line");
    EXPECT_EQ(a.m_wline.m_going, b.m_wline.m_going) << what;
    // For each of the three flights, only beams a and d are compared here; b and c are left to
    // ExpectConstrSame.
    for (int f = 0; f < 3; ++f) {
        ExpectLinesEqual(a.m_constr.m_beam_a[f], b.m_constr.m_beam_a[f], what + " beam a");
        ExpectLinesEqual(a.m_constr.m_beam_d[f], b.m_constr.m_beam_d[f], what + " beam d");
    }
    // with_posts is passed through, so a caller that leaves posts out of the railing also leaves
    // out the post and control counts.
    ExpectBanistersEqual(a.m_banister, b.m_banister, with_posts, what + " railing");
}

// ---------------------------------------------------------------------------------------------
// Whole models, member by member: what a copy must give (undo copies, dialog records).

inline void ExpectArcLinesSame(const BCArcLine& a, const BCArcLine& b, const std::string& what)
{
    SC_SAME(m_cnt);
    SC_SAME(m_start_x);
    SC_SAME(m_start_y);
    SC_SAME(m_start_angle);
    SC_SAME(m_end_x);
    SC_SAME(m_end_y);
    SC_SAME(m_end_angle);
    SC_SAME(m_data1);
    SC_SAME(m_data2);
    SC_SAME(m_point_cnt);
    // The counts were checked with non-fatal SC_SAME so that both mismatches get reported. This
    // return then keeps the loops from reading past the shorter arrays, which leaves element
    // contents unchecked for that pair.
    if (a.m_cnt != b.m_cnt || a.m_point_cnt != b.m_point_cnt)
        return;
    for (int i = 0; i < a.m_cnt; ++i) {
        const BCArcLineElement& x = a.m_elements[i];
        const BCArcLineElement& y = b.m_elements[i];
        // The doubles of an element are packed into one array so ExpectSame applies SameDouble to
        // each. A failure names the element and the index in this list: for example, [2] is cx and
        // [12] is extra.
        const double vx[] = {x.r, x.a, x.cx, x.cy, x.sx, x.sy, x.sa, x.ex, x.ey, x.ea, x.sin_sa, x.cos_sa, x.extra};
        const double vy[] = {y.r, y.a, y.cx, y.cy, y.sx, y.sy, y.sa, y.ex, y.ey, y.ea, y.sin_sa, y.cos_sa, y.extra};
        ExpectSame(vx, vy, what + " element " + std::to_string(i));
        EXPECT_EQ(x.type, y.type) << what << " element " << i;
    }
    for (int i = 0; i < a.m_point_cnt; ++i) {
        const BCArcLinePoint& x = a.m_points[i];
        const BCArcLinePoint& y = b.m_points[i];
        // In this list [3] is dist and [4] is value; data, flag and elem below stay exact.
        const double vx[] = {x.x, x.y, x.z, x.dist, x.value};
        const double vy[] = {y.x, y.y, y.z, y.dist, y.value};
        ExpectSame(vx, vy, what + " point " + std::to_string(i));
        EXPECT_TRUE(x.data == y.data && x.flag == y.flag && x.elem == y.elem) << what << " point " << i;
    }
}

// Compares every scalar of the line through the tolerance, including the derived angle, length,
// sine and cosine. Points are handled as in ExpectLinesEqual, where a null array means no points.
inline void ExpectLinesSame(const BCLine& a, const BCLine& b, const std::string& what)
{
    SC_SAME(m_x1);
    SC_SAME(m_y1);
    SC_SAME(m_angle);
    SC_SAME(m_length);
    SC_SAME(m_x2);
    SC_SAME(m_y2);
    SC_SAME(m_sin);
    SC_SAME(m_cos);
    SC_SAME(m_user_d1);
    SC_SAME(m_user_d2);
    SC_SAME(m_user_i1);
    SC_SAME(m_user_i2);
    const int na = a.m_points ? a.m_npoints : 0;
    const int nb = b.m_points ? b.m_npoints : 0;
    // A mismatch in point count returns before the loop, because indexing the shorter array would
    // read past its end.
    ASSERT_EQ(na, nb) << what << " points";
    for (int i = 0; i < na; ++i) {
        const BCLinePoint& x = a.m_points[i];
        const BCLinePoint& y = b.m_points[i];
        // In this list [3] is station; flag and type are compared exactly below.
        const double vx[] = {x.x, x.y, x.z, x.station};
        const double vy[] = {y.x, y.y, y.z, y.station};
        ExpectSame(vx, vy, what + " point " + std::to_string(i));
        EXPECT_TRUE(x.flag == y.flag && x.type == y.type) << what << " point " << i;
    }
}

// The KCPointLine is passed where a BCLine reference is expected, so its line members go through
// ExpectLinesSame under the same label, and only its two values are added here.
inline void ExpectPointLinesSame(const KCPointLine& a, const KCPointLine& b, const std::string& what)
{
    ExpectLinesSame(a, b, what);
    SC_SAME(m_value1);
    SC_SAME(m_value2);
}

// Follows the line pattern for an arc: all scalars first, then the points, where a null array
// means none. A point-count mismatch returns early.
inline void ExpectArcsSame(const BCArc& a, const BCArc& b, const std::string& what)
{
    SC_SAME(m_x1);
    SC_SAME(m_y1);
    SC_SAME(m_angle1);
    SC_SAME(m_x2);
    SC_SAME(m_y2);
    SC_SAME(m_angle2);
    SC_SAME(m_sweep);
    SC_SAME(m_radius);
    SC_SAME(m_length);
    SC_SAME(m_cx);
    SC_SAME(m_cy);
    SC_SAME(m_user_d1);
    SC_SAME(m_user_d2);
    SC_SAME(m_user_i1);
    const int na = a.m_points ? a.m_npoints : 0;
    const int nb = b.m_points ? b.m_npoints : 0;
    // A fatal check again, so the loop below never reads past the shorter point array.
    ASSERT_EQ(na, nb) << what << " points";
    for (int i = 0; i < na; ++i) {
        const BCArcPoint& x = a.m_points[i];
        const BCArcPoint& y = b.m_points[i];
        const double vx[] = {x.x, x.y, x.z, x.angle, x.angle_from_start};
        const double vy[] = {y.x, y.y, y.z, y.angle, y.angle_from_start};
        ExpectSame(vx, vy, what + " point " + std::to_string(i));
        EXPECT_EQ(x.flag, y.flag) << what << " point " << i;
    }
}

// Compares one railing side part field by field. Its three point lines each get their own label
// suffix and the full KCPointLine compare.
inline void ExpectSidePartsSame(const ACBanisterSidePart& a, const ACBanisterSidePart& b, const std::string& what)
{
    SC_SAME(m_ban_type);
    SC_SAME(m_side);
    SC_SAME(m_constr_type);
    SC_SAME(m_flight);
    SC_SAME(m_dir);
    SC_SAME(m_step_d);
    SC_SAME(m_going_split);
    SC_SAME(m_going);
    SC_SAME(m_going2);
    SC_SAME(m_slope);
    SC_SAME(m_slope2);
    SC_SAME(m_overlap);
    SC_SAME(m_overlap2);
    SC_SAME(m_support_pos);
    SC_SAME(m_support_w);
    ExpectPointLinesSame(a.m_line, b.m_line, what + " line");
    ExpectPointLinesSame(a.m_string_line, b.m_string_line, what + " string line");
    ExpectPointLinesSame(a.m_step_line, b.m_step_line, what + " step line");
    SC_SAME(m_angle0);
    SC_SAME(m_angle1);
    SC_SAME(m_fill_flags);
    SC_SAME(m_nbooms);
    SC_SAME(m_dboompost0);
    SC_SAME(m_dboompost1);
    SC_SAME(m_fb_dpost);
    SC_SAME(m_post_w);
    SC_SAME(m_post_d);
    SC_SAME(m_handrail_h);
    SC_SAME(m_lower_fill_h);
    SC_SAME(m_upper_fill_h);
    SC_SAME(m_type);
    SC_SAME(m_valid_mask);
    SC_SAME(m_hr_piece);
    SC_SAME(m_mask);
    SC_SAME(m_r0);
    SC_SAME(m_r1);
    SC_SAME(m_d0);
    SC_SAME(m_d1);
    SC_SAME(m_cr0);
    SC_SAME(m_cr1);
    SC_SAME(m_hhr_lnd);
    SC_SAME(m_hhr_step);
    SC_SAME(m_dhr);
    SC_SAME(m_dhr_post);
    SC_SAME(m_dhr_prev);
    SC_SAME(m_dhr_next);
    SC_SAME(m_dhr_post_prev);
    SC_SAME(m_dhr_post_next);
    SC_SAME(m_upper_boom_dhandrail);
    SC_SAME(m_lower_boom_dstep);
    SC_SAME(m_lower_boom_dlnd);
    SC_SAME(m_measure_booms);
    SC_SAME(m_baseline);
    SC_SAME(m_align_mask);
    SC_SAME(m_fill_sub);
    SC_SAME(m_r0b);
    SC_SAME(m_r1b);
    SC_SAME(m_d0b);
    SC_SAME(m_d1b);
    SC_SAME(m_bend_mask);
    SC_SAME(m_cut_mask);
    SC_SAME(m_cut_allow);
    SC_SAME(m_fb_valid);
    SC_SAME(m_fb_mask);
    SC_SAME(m_r0fb);
    SC_SAME(m_r1fb);
    SC_SAME(m_d0fb);
    SC_SAME(m_d1fb);
    SC_SAME(m_post_fb_d);
    SC_SAME(m_fb_dstep);
    SC_SAME(m_fb_dlnd);
    SC_SAME(m_corner_post);
    SC_SAME(m_post_step_ds0);
    SC_SAME(m_post_step_ds1);
    SC_SAME(m_post_step_ds2);
    SC_SAME(m_post_step_dl);
    SC_SAME(m_post_measurement);
    SC_SAME(m_post_hr_dz);
    SC_SAME(m_post_ending);
    SC_SAME(m_post_strat);
    SC_SAME(m_use_raster);
    SC_SAME(m_dstep_raster);
    SC_SAME(m_min_dpost);
    SC_SAME(m_post_fill_d);
    SC_SAME(m_fill_nbeams);
    SC_SAME(m_fill_dmax);
    SC_SAME(m_nposts);
    // m_posts and m_controls go through SC_BYTES, so the bytes of the members themselves are
    // compared, not just the first m_nposts or m_ncontrols entries. Under a tolerance, an array of
    // 64-byte records is split per element.
    SC_BYTES(m_posts);
    SC_SAME(m_ncontrols);
    SC_BYTES(m_controls);
    SC_SAME(m_control_mask);
    SC_SAME(m_post_range0);
    SC_SAME(m_post_range1);
    SC_SAME(m_lnd_start);
}

// Compares railing-wide settings and profiles first, then all six side parts and both outlines,
// each with its index in the label.
inline void ExpectBanistersSame(const ACBanister& a, const ACBanister& b, const std::string& what)
{
    SC_SAME(m_print_params);
    SC_SAME(m_open_joints);
    SC_SAME(m_type);
    SC_SAME(m_io_different);
    SC_SAME(m_fill);
    SC_SAME(m_nbooms);
    SC_SAME(m_fill_d);
    SC_SAME(m_fill_delta);
    SC_SAME(m_fill_dlower);
    SC_SAME(m_fill_dupper);
    SC_SAME(m_dbeamboom0);
    SC_SAME(m_dbeamboom1);
    SC_SAME(m_dboompost0);
    SC_SAME(m_dboompost1);
    SC_SAME(m_fb_valid);
    SC_SAME(m_fb_dpost);
    SC_SAME(m_corner_measurement);
    SC_SAME(m_inner_lnd_deltas);
    SC_SAME(m_inner_min_ala_len);
    // Profiles are plain records and are compared by bytes; under a tolerance, only 64-byte ones
    // are split into ints and doubles.
    SC_BYTES(m_prof_handrail);
    SC_BYTES(m_prof_post);
    SC_BYTES(m_prof_bar);
    SC_BYTES(m_prof_upper_boom);
    SC_BYTES(m_prof_lower_boom);
    SC_BYTES(m_prof_fb);
    SC_SAME(m_ctrl_h0);
    SC_SAME(m_ctrl_h1);
    SC_SAME(m_ctrl_mask);
    SC_SAME(m_use_mount);
    SC_SAME(m_mount_type);
    SC_BYTES(m_prof_footbridge);
    SC_BYTES(m_prof_base_plate);
    SC_SAME(m_dir);
    SC_SAME(m_nflights);
    SC_SAME(m_stair_code);
    SC_SAME(m_corner_angle);
    SC_SAME(m_hr_base);
    SC_SAME(m_right_corners);
    SC_SAME(m_string_rise_step);
    SC_SAME(m_string_rise_lnd);
    // All six side parts are walked, as in ExpectBanistersEqual, but here every field of each one
    // is compared.
    for (int k = 0; k < 6; ++k)
        ExpectSidePartsSame(a.m_side_parts[k], b.m_side_parts[k], what + " side part " + std::to_string(k));
    for (int s = 0; s < 2; ++s)
        ExpectArcLinesSame(a.m_outlines[s], b.m_outlines[s], what + " outline " + std::to_string(s));
    SC_SAME(m_mid_offset);
    // m_step_lines is only tested for presence: its conversion to bool must match on both sides,
    // and its contents are not compared.
    EXPECT_EQ(static_cast<bool>(a.m_step_lines), static_cast<bool>(b.m_step_lines)) << what << " step lines";
}

// Compares one stringer: its settings, three guiding paths, control records, sections, flight
// lines, turn arcs, edges and envelope.
inline void ExpectStringsSame(const ACStrings& a, const ACStrings& b, const std::string& what)
{
    SC_SAME(m_recalculated);
    SC_SAME(m_version);
    SC_SAME(m_constr_mask);
    SC_SAME(m_side);
    SC_SAME(m_dir);
    SC_SAME(m_top_exit);
    SC_SAME(m_storey_h);
    SC_SAME(m_continuous);
    SC_SAME(m_tread_d);
    SC_SAME(m_reserved_d);
    SC_SAME(m_base_h);
    ExpectArcLinesSame(a.m_ref_profile, b.m_ref_profile, what + " reference profile");
    ExpectArcLinesSame(a.m_side_path, b.m_side_path, what + " side path");
    ExpectArcLinesSame(a.m_railing_path, b.m_railing_path, what + " railing path");
    SC_SAME(m_str_offset);
    SC_SAME(m_str_dist);
    SC_SAME(m_profile_mode);
    SC_SAME(m_no_cut);
    SC_SAME(m_simple);
    SC_SAME(m_lower_par_dist);
    SC_SAME(m_upper_dist);
    SC_SAME(m_lower_dist);
    SC_SAME(m_floor_offset);
    SC_SAME(m_options);
    SC_SAME(m_height_offset);
    SC_SAME(m_extend);
    SC_SAME(m_round_min_r);
    SC_SAME(m_round_max_r);
    SC_SAME(m_round_min_l);
    SC_SAME(m_round_min_a);
    SC_SAME(m_nupper);
    SC_SAME(m_nlower);
    // The control records go by bytes as whole members, independent of m_nupper and m_nlower.
    SC_BYTES(m_upper);
    SC_BYTES(m_lower);
    SC_SAME(m_min_ctrl_dist);
    SC_SAME(m_max_ctrl_dist0);
    SC_SAME(m_max_ctrl_dist1);
    SC_SAME(m_edge_options);
    SC_SAME(m_nsections);
    // All five upper and lower sections are compared whatever m_nsections holds; every section of
    // a side shares one label.
    for (int i = 0; i < 5; ++i) {
        ExpectArcLinesSame(a.m_upper_sections[i], b.m_upper_sections[i], what + " upper section");
        ExpectArcLinesSame(a.m_lower_sections[i], b.m_lower_sections[i], what + " lower section");
    }
    SC_SAME(m_joint_counts);
    for (int f = 0; f < 3; ++f)
        ExpectLinesSame(a.m_flight_lines[f], b.m_flight_lines[f], what + " flight line");
    for (int t = 0; t < 2; ++t)
        ExpectArcsSame(a.m_turn_arcs[t], b.m_turn_arcs[t], what + " turn arc");
    SC_SAME(m_section_station);
    SC_SAME(m_corner_dist);
    ExpectArcLinesSame(a.m_upper_edge, b.m_upper_edge, what + " upper edge");
    ExpectArcLinesSame(a.m_lower_edge, b.m_lower_edge, what + " lower edge");
    SC_SAME(m_nenvelope);
    // The envelope is walked over its full BC_MAX_CRITICAL_POINTS capacity, not just m_nenvelope
    // points, so unused points must agree too. x and y use the tolerance; flag is exact.
    for (int i = 0; i < BC_MAX_CRITICAL_POINTS; ++i) {
        const double vx[] = {a.m_envelope[i].x, a.m_envelope[i].y};
        const double vy[] = {b.m_envelope[i].x, b.m_envelope[i].y};
        ExpectSame(vx, vy, what + " envelope");
        EXPECT_EQ(a.m_envelope[i].flag, b.m_envelope[i].flag) << what << " envelope";
    }
}

// Compares construction settings and profiles first, then the derived geometry: lateral profile
// lines, four beam lines per flight, two pairs of extensions, the lateral paths, and the corner
// and rise results.
inline void ExpectConstrSame(const ACConstr& a, const ACConstr& b, const std::string& what)
{
    SC_SAME(m_version);
    SC_SAME(m_type);
    SC_SAME(m_dinner_beam);
    SC_SAME(m_douter_beam);
    SC_SAME(m_dfloor);
    SC_SAME(m_str_btm_dcut);
    SC_SAME(m_str_btm_dmiter);
    SC_SAME(m_dstep_beam);
    SC_SAME(m_dstep_top);
    SC_SAME(m_dstep_btm);
    SC_BYTES(m_profile);
    SC_SAME(m_profile_type10_height);
    SC_SAME(m_use_step_mount);
    SC_BYTES(m_profile_step_mount);
    SC_SAME(m_dstep_pos);
    SC_SAME(m_lnd_dstep_top);
    SC_SAME(m_lnd_dstep_pos);
    SC_SAME(m_lnd_step_d);
    SC_SAME(m_toptread);
    SC_SAME(m_btmtread);
    SC_SAME(m_toptread_val);
    SC_SAME(m_toptread_opt);
    SC_SAME(m_toptread_strh);
    SC_SAME(m_join_flights);
    SC_SAME(m_floor_z);
    SC_SAME(m_nflights);
    SC_SAME(m_dir);
    SC_SAME(m_layout);
    SC_SAME(m_flight_width);
    SC_SAME(m_lat_profile);
    SC_SAME(m_step_d);
    SC_SAME(m_inner_step_count);
    SC_SAME(m_overlap);
    SC_SAME(m_inner_r);
    SC_SAME(m_wline_count);
    SC_SAME(m_bm_btm_delta);
    SC_SAME(m_bm_btm_dhor);
    SC_SAME(m_bm_outer_joining);
    SC_SAME(m_bm_inner_joining);
    SC_SAME(m_bm_outer_len);
    SC_SAME(m_ijoin);
    SC_SAME(m_ojoin);
    SC_SAME(m_lnd_ijoin);
    SC_SAME(m_olen);
    SC_SAME(m_lp_ijoin);
    SC_SAME(m_lp_lnd_ijoin);
    // Four groups of three flights make twelve point lines, all reported under one label.
    for (int g = 0; g < 4; ++g)
        for (int f = 0; f < 3; ++f)
            ExpectPointLinesSame(a.m_lp_lines[g][f], b.m_lp_lines[g][f], what + " lateral profile line");
    // Per flight, the four beam lines a to d are compared; ExpectStairsEqual checks only a and d.
    for (int f = 0; f < 3; ++f) {
        ExpectLinesSame(a.m_beam_a[f], b.m_beam_a[f], what + " beam a");
        ExpectLinesSame(a.m_beam_b[f], b.m_beam_b[f], what + " beam b");
        ExpectLinesSame(a.m_beam_c[f], b.m_beam_c[f], what + " beam c");
        ExpectLinesSame(a.m_beam_d[f], b.m_beam_d[f], what + " beam d");
    }
    for (int t = 0; t < 2; ++t) {
        ExpectLinesSame(a.m_ext_c[t], b.m_ext_c[t], what + " extension c");
        ExpectLinesSame(a.m_ext_d[t], b.m_ext_d[t], what + " extension d");
    }
    SC_SAME(m_ext_owner);
    ExpectArcLinesSame(a.m_lat_inner, b.m_lat_inner, what + " lateral inner");
    ExpectArcLinesSame(a.m_lat_outer, b.m_lat_outer, what + " lateral outer");
    SC_SAME(m_handover);
    SC_SAME(m_inner_corner_x);
    SC_SAME(m_inner_corner_y);
    SC_SAME(m_outer_corner_x);
    SC_SAME(m_outer_corner_y);
    SC_SAME(m_corner_dist);
    SC_SAME(m_inner_pass);
    SC_SAME(m_outer_pass);
    SC_SAME(m_second_start);
    SC_SAME(m_going);
    SC_SAME(m_rise_alpha);
    SC_SAME(m_rise_sin);
    SC_SAME(m_rise_cos);
    SC_SAME(m_str_need);
    SC_SAME(m_str_need_max);
    SC_SAME(m_str_height);
    SC_SAME(m_dstep);
    SC_SAME(m_lnd_dstep);
    SC_SAME(m_toptread_d);
}

// Compares the outline members that both the winding and the rectangular shape records share;
// ExpectStairShapesSame and ExpectRectStairShapesSame call it first with their records.
inline void ExpectShapesSame(const ACShapes& a, const ACShapes& b, const std::string& what)
{
    SC_SAME(m_nflights);
    SC_SAME(m_direction);
    for (int f = 0; f < 3; ++f) {
        ExpectLinesSame(a.m_outer_fl[f], b.m_outer_fl[f], what + " outer flight line");
        ExpectLinesSame(a.m_inner_fl[f], b.m_inner_fl[f], what + " inner flight line");
    }
    ExpectArcLinesSame(a.m_outer_steps, b.m_outer_steps, what + " outer steps");
    ExpectArcLinesSame(a.m_inner_steps, b.m_inner_steps, what + " inner steps");
    ExpectArcLinesSame(a.m_outer_overlaps, b.m_outer_overlaps, what + " outer overlaps");
    ExpectArcLinesSame(a.m_inner_overlaps, b.m_inner_overlaps, what + " inner overlaps");
    ExpectLinesSame(a.m_cross_line, b.m_cross_line, what + " cross line");
    ExpectLinesSame(a.m_end_edge, b.m_end_edge, what + " end edge");
}

// The project and owner texts are compared as two fixed-size raw blocks through ProjectBytes and
// OwnerBytes, so bytes past any text end must match too.
inline void ExpectProjectTextsSame(const ACProjectData& a, const ACProjectData& b, const std::string& what)
{
    EXPECT_EQ(std::memcmp(a.ProjectBytes(), b.ProjectBytes(), ACProjectData::PROJECT_BLOCK_BYTES), 0)
        << what << " project block";
    EXPECT_EQ(std::memcmp(a.OwnerBytes(), b.OwnerBytes(), ACProjectData::OWNER_BLOCK_BYTES), 0)
        << what << " owner block";
}

// Checks the walking line as a path through ExpectArcLinesSame first, then its stepping
// parameters, zone and element tables, and auxiliary paths.
inline void ExpectWLinesSame(const ACWLine& a, const ACWLine& b, const std::string& what)
{
    ExpectArcLinesSame(a, b, what + " path");
    SC_SAME(m_first_going);
    SC_SAME(m_going);
    SC_SAME(m_rise);
    SC_SAME(m_rise_angle);
    SC_SAME(m_step_rule);
    SC_SAME(m_btm_zone);
    SC_SAME(m_top_zone);
    SC_SAME(m_thresholds);
    SC_SAME(m_balance_mode);
    SC_SAME(m_end_method);
    SC_SAME(m_nzones);
    // All ACWLINE_MAX_ZONES zones are compared, not only the first m_nzones. Ints and doubles go
    // into separate arrays so the tolerance touches only the doubles; in the int list, [4] is
    // m_first and [11] is m_place.
    for (int z = 0; z < ACWLINE_MAX_ZONES; ++z) {
        const ACWZone& x = a.m_zones[z];
        const ACWZone& y = b.m_zones[z];
        const int ix[] = {x.m_kind, x.m_flags, x.m_index, x.m_elem, x.m_first, x.m_middle, x.m_last,
                          x.m_max_before, x.m_before, x.m_max_after, x.m_after, x.m_place};
        const int iy[] = {y.m_kind, y.m_flags, y.m_index, y.m_elem, y.m_first, y.m_middle, y.m_last,
                          y.m_max_before, y.m_before, y.m_max_after, y.m_after, y.m_place};
        const double dx[] = {x.m_turn, x.m_inner_arc, x.m_straight_before, x.m_straight_after};
        const double dy[] = {y.m_turn, y.m_inner_arc, y.m_straight_before, y.m_straight_after};
        ExpectSame(ix, iy, what + " zone " + std::to_string(z));
        ExpectSame(dx, dy, what + " zone " + std::to_string(z));
    }
    SC_SAME(m_nturns);
    SC_SAME(m_split_step);
    SC_SAME(m_end_x);
    SC_SAME(m_end_y);
    SC_SAME(m_end_valid);
    SC_SAME(m_params);
    SC_SAME(m_method_flags);
    SC_SAME(m_base_angles);
    SC_SAME(m_rotations);
    SC_SAME(m_rot_valid);
    SC_SAME(m_tangents);
    SC_SAME(m_first_step_sw);
    SC_SAME(m_inner_edge_angles);
    // The element table is split the same way over all ACWLINE_MAX_ELEMENTS entries; in its double
    // list, [2] is m_cx and [5] is m_my.
    for (int e = 0; e < ACWLINE_MAX_ELEMENTS; ++e) {
        const ACWElement& x = a.m_etab[e];
        const ACWElement& y = b.m_etab[e];
        const int ix[] = {x.m_kind, x.m_first, x.m_middle, x.m_last};
        const int iy[] = {y.m_kind, y.m_first, y.m_middle, y.m_last};
        const double dx[] = {x.m_length, x.m_sweep, x.m_cx, x.m_cy, x.m_mx, x.m_my};
        const double dy[] = {y.m_length, y.m_sweep, y.m_cx, y.m_cy, y.m_mx, y.m_my};
        ExpectSame(ix, iy, what + " element " + std::to_string(e));
        ExpectSame(dx, dy, what + " element " + std::to_string(e));
    }
    SC_SAME(m_middle_override);
    SC_SAME(m_built);
    ExpectArcLinesSame(a.m_offset_path, b.m_offset_path, what + " offset path");
    ExpectArcLinesSame(a.m_inner_path, b.m_inner_path, what + " inner path");
    SC_SAME(m_offset);
    SC_SAME(m_inner_r);
    SC_SAME(m_zones_valid);
    SC_SAME(m_direction);
    SC_SAME(m_dbtm_set);
    SC_SAME(m_dtop_set);
    ExpectArcLinesSame(a.m_edge_copy, b.m_edge_copy, what + " edge copy");
    ExpectArcLinesSame(a.m_inner_cross, b.m_inner_cross, what + " inner cross");
    SC_SAME(m_inner_len);
    SC_SAME(m_total_turn);
    SC_SAME(m_reversed);
}

// with_stair_values false: the ten values the record keeps for its stair (walking-line distances,
// flight limits, ceiling thickness), which its own copy leaves alone, are left out.
inline void ExpectStairDimsSame(const ACStairDim& a, const ACStairDim& b, const std::string& what,
                                bool with_stair_values = true)
{
    SC_SAME(m_l);
    SC_SAME(m_w);
    SC_SAME(m_a);
    SC_SAME(m_dbtm);
    SC_SAME(m_dtop);
    SC_SAME(m_inner_r);
    SC_SAME(m_storey_h);
    SC_SAME(m_gfirst);
    SC_SAME(m_overlap);
    SC_SAME(m_top_to_floor);
    SC_SAME(m_glast);
    SC_SAME(m_step_d);
    SC_SAME(m_ovl_wall);
    SC_SAME(m_dwall);
    SC_SAME(m_nrises);
    SC_SAME(m_a_rad);
    SC_SAME(m_free_l);
    SC_SAME(m_corner_d);
    SC_SAME(m_max_inner_r);
    SC_SAME(m_min_rises);
    SC_SAME(m_max_rises);
    SC_SAME(m_mid_rises);
    // With the default true, the four members holding those stair values are compared as well;
    // false ends the check here.
    if (!with_stair_values)
        return;
    SC_SAME(m_dwline);
    SC_SAME(m_outer_fllim);
    SC_SAME(m_inner_fllim);
    SC_SAME(m_dceiling);
}

// Extends ExpectShapesSame with the winding stair's side paths, overlap guides, corners, inner
// route and walking-line end points.
inline void ExpectStairShapesSame(const ACStairShapes& a, const ACStairShapes& b, const std::string& what)
{
    ExpectShapesSame(a, b, what);
    SC_SAME(m_overlap);
    ExpectLinesSame(a.m_start_line, b.m_start_line, what + " start line");
    ExpectLinesSame(a.m_end_line, b.m_end_line, what + " end line");
    SC_SAME(m_end_width);
    ExpectArcLinesSame(a.m_outer_side, b.m_outer_side, what + " outer side");
    ExpectArcLinesSame(a.m_inner_side, b.m_inner_side, what + " inner side");
    ExpectArcLinesSame(a.m_outer_ovl_guide, b.m_outer_ovl_guide, what + " outer guide");
    ExpectArcLinesSame(a.m_inner_ovl_guide, b.m_inner_ovl_guide, what + " inner guide");
    SC_SAME(m_outer_corner1);
    SC_SAME(m_outer_corner2);
    SC_SAME(m_inner_corner1);
    SC_SAME(m_inner_corner2);
    SC_SAME(m_end_overlap);
    ExpectArcLinesSame(a.m_inner_route, b.m_inner_route, what + " inner route");
    SC_SAME(m_selected);
    SC_SAME(m_wl_x1);
    SC_SAME(m_wl_y1);
    SC_SAME(m_wl_x2);
    SC_SAME(m_wl_y2);
}

// Every member of a stair with winding steps.
inline void ExpectWholeStairsEqual(const ACStair& a, const ACStair& b, const std::string& what)
{
    SC_SAME(m_constr_switch);
    SC_SAME(m_meas_cnt);
    SC_SAME(m_even_rise);
    SC_SAME(m_meas_inner);
    SC_SAME(m_meas_outer);
    SC_SAME(m_meas_z);
    ExpectBanistersSame(a.m_banister, b.m_banister, what + " railing");
    SC_SAME(m_nbanisters);
    SC_SAME(m_banister_valid);
    for (int s = 0; s < 2; ++s)
        ExpectStringsSame(a.m_strings[s], b.m_strings[s], what + " stringer " + std::to_string(s));
    SC_SAME(m_calc_state);
    SC_SAME(m_name);
    SC_SAME(m_sys_info);
    // The project texts go through their own byte-block compare, which adds the block name to the
    // label.
    ExpectProjectTextsSame(a.m_prj_data, b.m_prj_data, what);
    SC_SAME(m_x0);
    SC_SAME(m_y0);
    SC_SAME(m_z0);
    SC_SAME(m_a0);
    ExpectConstrSame(a.m_constr, b.m_constr, what + " construction");
    SC_SAME(m_info.m_nflights);
    SC_SAME(m_info.m_direction);
    SC_SAME(m_info.m_calc_mode);
    SC_SAME(m_info.m_use_walls);
    // The default with_stair_values applies, so the stair's own walking-line distances, flight
    // limits and ceiling thickness are included.
    ExpectStairDimsSame(a.m_dim, b.m_dim, what + " dimensions");
    ExpectStairShapesSame(a.m_shapes, b.m_shapes, what + " shapes");
    ExpectWLinesSame(a.m_wline, b.m_wline, what + " walking line");
}

// Adds the plan position, handover, landing height and overlap data that only the rectangular
// shapes keep.
inline void ExpectRectStairShapesSame(const ACRectStairShapes& a, const ACRectStairShapes& b, const std::string& what)
{
    ExpectShapesSame(a, b, what);
    SC_SAME(m_plan_x);
    SC_SAME(m_plan_y);
    SC_SAME(m_plan_dir);
    SC_SAME(m_handover);
    SC_SAME(m_lnd_height);
    SC_SAME(m_overlaps);
    SC_SAME(m_end_overlap);
}

// Every member of a stair with rectangular steps.
inline void ExpectRectStairsEqual(const ACRectStair& a, const ACRectStair& b, const std::string& what)
{
    ExpectBanistersSame(a.m_banister, b.m_banister, what + " railing");
    SC_SAME(m_nbanisters);
    SC_SAME(m_banister_valid);
    for (int s = 0; s < 2; ++s)
        ExpectStringsSame(a.m_strings[s], b.m_strings[s], what + " stringer " + std::to_string(s));
    SC_SAME(m_calc_state);
    SC_SAME(m_name);
    SC_SAME(m_sys_info);
    ExpectProjectTextsSame(a.m_prj_data, b.m_prj_data, what);
    ExpectConstrSame(a.m_constr, b.m_constr, what + " construction");
    SC_SAME(m_info.m_nflights);
    SC_SAME(m_info.m_nwlines);
    SC_SAME(m_info.m_direction);
    SC_SAME(m_info.m_use_walls);
    SC_SAME(m_info.m_nlandings);
    SC_SAME(m_info.m_layout);
    SC_SAME(m_info.m_selected);
    SC_SAME(m_info.m_dwline);
    SC_SAME(m_info.m_inner_fllim);
    SC_SAME(m_info.m_outer_fllim);
    ExpectRectStairShapesSame(a.m_shapes, b.m_shapes, what + " shapes");
    // Dimensions go through ExpectRectDimsEqual, which compares doubles bitwise, so they stay
    // exact even inside a ToleranceScope.
    ExpectRectDimsEqual(a.m_dim, b.m_dim, what + " dimensions");
    SC_SAME(m_dceiling);
    SC_SAME(m_x0);
    SC_SAME(m_y0);
    SC_SAME(m_z0);
    SC_SAME(m_a0);
    SC_SAME(m_wline_ends);
    // Three walking lines, each with its index in the label.
    for (int w = 0; w < 3; ++w)
        ExpectArcLinesSame(a.m_wlines[w], b.m_wlines[w], what + " walking line " + std::to_string(w));
}

// Compares the centre, placement, storey values, inner and outer arcs, radii and rotation of a
// spiral stair's shape.
inline void ExpectSpiralShapesSame(const ACSpiralStairShapes& a, const ACSpiralStairShapes& b,
                                   const std::string& what)
{
    SC_SAME(m_cx);
    SC_SAME(m_cy);
    SC_SAME(m_z0);
    SC_SAME(m_a0);
    SC_SAME(m_dir);
    SC_SAME(m_top_to_floor);
    SC_SAME(m_storey_h);
    ExpectArcsSame(a.m_inner_arc, b.m_inner_arc, what + " inner arc");
    ExpectArcsSame(a.m_outer_arc, b.m_outer_arc, what + " outer arc");
    SC_SAME(m_inner_r);
    SC_SAME(m_outer_r);
    SC_SAME(m_rotation);
}

inline void ExpectSpiralSidesSame(const ACSpiralBanisterSP& a, const ACSpiralBanisterSP& b, const std::string& what)
{
    SC_SAME(m_side);
    SC_SAME(m_constr_type);
    SC_SAME(m_dir);
    SC_SAME(m_step_d);
    SC_SAME(m_string_offset);
    const KCPointArc* arcs_a[] = {&a.m_edge_arc, &a.m_hr_arc, &a.m_post_arc, &a.m_fill_arc, &a.m_fb_arc};
    const KCPointArc* arcs_b[] = {&b.m_edge_arc, &b.m_hr_arc, &b.m_post_arc, &b.m_fill_arc, &b.m_fb_arc};
    const KCPointLine* lines_a[] = {&a.m_edge_line, &a.m_hr_line, &a.m_post_line, &a.m_fill_line, &a.m_fb_line,
                                    &a.m_string_line};
    const KCPointLine* lines_b[] = {&b.m_edge_line, &b.m_hr_line, &b.m_post_line, &b.m_fill_line, &b.m_fb_line,
                                    &b.m_string_line};
    // Pointers into both sides keep the pairs aligned, so index i always compares the same member
    // of a and b.
    for (int i = 0; i < 5; ++i)
        ExpectArcsSame(*arcs_a[i], *arcs_b[i], what + " arc " + std::to_string(i));
    for (int i = 0; i < 6; ++i)
        ExpectPointLinesSame(*lines_a[i], *lines_b[i], what + " line " + std::to_string(i));
    SC_SAME(m_fill_flags);
    SC_SAME(m_nbooms);
    SC_SAME(m_post_w);
    SC_SAME(m_post_d);
    SC_SAME(m_handrail_h);
    SC_SAME(m_lower_fill_h);
    SC_SAME(m_upper_fill_h);
    SC_SAME(m_dboompost0);
    SC_SAME(m_dboompost1);
    SC_SAME(m_fb_dpost);
    SC_SAME(m_type);
    SC_SAME(m_valid_mask);
    SC_SAME(m_mask);
    SC_SAME(m_d0);
    SC_SAME(m_d1);
    SC_SAME(m_cr0);
    SC_SAME(m_cr1);
    SC_SAME(m_hhr_lnd);
    SC_SAME(m_hhr_step);
    SC_SAME(m_dhr);
    SC_SAME(m_upper_boom_dhandrail);
    SC_SAME(m_lower_boom_dstep);
    SC_SAME(m_lower_boom_dlnd);
    SC_SAME(m_measure_booms);
    SC_SAME(m_align_mask);
    SC_SAME(m_fill_sub);
    SC_SAME(m_r0b);
    SC_SAME(m_r1b);
    SC_SAME(m_d0b);
    SC_SAME(m_d1b);
    SC_SAME(m_bend_mask);
    SC_SAME(m_fb_valid);
    SC_SAME(m_fb_mask);
    SC_SAME(m_r0fb);
    SC_SAME(m_r1fb);
    SC_SAME(m_d0fb);
    SC_SAME(m_d1fb);
    SC_SAME(m_post_fb_d);
    SC_SAME(m_fb_dstep);
    SC_SAME(m_fb_dlnd);
    SC_SAME(m_support_pos);
    SC_SAME(m_support_w);
    SC_SAME(m_post_step_ds0);
    SC_SAME(m_post_step_ds1);
    SC_SAME(m_post_step_ds2);
    SC_SAME(m_post_step_dl);
    SC_SAME(m_post_measurement);
    SC_SAME(m_dhr_post);
    SC_SAME(m_post_hr_dz);
    SC_SAME(m_post_ending);
    SC_SAME(m_post_strat);
    SC_SAME(m_use_raster);
    SC_SAME(m_dstep_raster);
    SC_SAME(m_min_dpost);
    SC_SAME(m_post_fill_d);
    SC_SAME(m_fill_nbeams);
    SC_SAME(m_fill_dmax);
    SC_SAME(m_nposts);
    // The posts go through SC_BYTES as a whole member, as in the side parts of the other stairs.
    SC_BYTES(m_posts);
    SC_SAME(m_post_range0);
    SC_SAME(m_post_range1);
    SC_SAME(m_post_radius);
    SC_SAME(m_post_length);
}

// Compares railing settings and profiles, then the railing's own copy of the shapes and both
// sides, each with its index.
inline void ExpectSpiralBanistersSame(const ACSpiralBanister& a, const ACSpiralBanister& b, const std::string& what)
{
    SC_SAME(m_type);
    SC_SAME(m_io_different);
    SC_SAME(m_fill);
    SC_SAME(m_nbooms);
    SC_SAME(m_fill_d);
    SC_SAME(m_fill_delta);
    SC_SAME(m_fill_dlower);
    SC_SAME(m_fill_dupper);
    SC_SAME(m_dbeamboom0);
    SC_SAME(m_dbeamboom1);
    SC_SAME(m_dboompost0);
    SC_SAME(m_dboompost1);
    SC_SAME(m_fb_valid);
    SC_SAME(m_fb_dpost);
    SC_BYTES(m_prof_handrail);
    SC_BYTES(m_prof_post);
    SC_BYTES(m_prof_bar);
    SC_BYTES(m_prof_upper_boom);
    SC_BYTES(m_prof_lower_boom);
    SC_BYTES(m_prof_fb);
    SC_SAME(m_use_mount);
    SC_SAME(m_mount_type);
    SC_BYTES(m_prof_footbridge);
    SC_BYTES(m_prof_base_plate);
    SC_SAME(m_dir);
    SC_SAME(m_shapes_value);
    // The railing holds its own shape record, which is compared separately from the stair's shapes
    // in ExpectSpiralStairsEqual.
    ExpectSpiralShapesSame(a.m_shapes, b.m_shapes, what + " shapes");
    for (int s = 0; s < 2; ++s)
        ExpectSpiralSidesSame(a.m_sides[s], b.m_sides[s], what + " side " + std::to_string(s));
}

// Compares the spiral construction settings, with its profile compared by bytes.
inline void ExpectSpiralConstrSame(const ACSpiralConstr& a, const ACSpiralConstr& b, const std::string& what)
{
    SC_SAME(m_state);
    SC_SAME(m_version);
    SC_SAME(m_type);
    SC_SAME(m_subtype);
    SC_SAME(m_reserved);
    SC_SAME(m_dist);
    SC_BYTES(m_profile);
    SC_SAME(m_dstep_pos);
    SC_SAME(m_string_style);
    SC_SAME(m_lnd_dstep_top);
    SC_SAME(m_lnd_dstep_pos);
    SC_SAME(m_toptread);
    SC_SAME(m_lnd_step_d);
    SC_SAME(m_btmtread);
    SC_SAME(m_toptread_val);
    SC_SAME(m_toptread_opt);
}

// Compares the spiral dimension record field by field through the tolerance.
inline void ExpectSpiralDimsSame(const ACSpiralStairDim& a, const ACSpiralStairDim& b, const std::string& what)
{
    SC_SAME(m_storey_h);
    SC_SAME(m_outer_d);
    SC_SAME(m_inner_d);
    SC_SAME(m_length3);
    SC_SAME(m_walk_w);
    SC_SAME(m_outer_r);
    SC_SAME(m_inner_r);
    SC_SAME(m_lndtop);
    SC_SAME(m_rotation);
    SC_SAME(m_angle2);
    SC_SAME(m_alndtop);
    SC_SAME(m_dlndtop);
    SC_SAME(m_dwall);
    SC_SAME(m_inner_add);
    SC_SAME(m_dwall3);
    SC_SAME(m_overlap);
    SC_SAME(m_top_to_floor);
    SC_SAME(m_step_d);
}

// Compares rise and step data: the standard step goes by bytes, and the other members go through
// ExpectSame, element by element for arrays.
inline void ExpectSpiralStepsSame(const ACSpiralStairSteps& a, const ACSpiralStairSteps& b, const std::string& what)
{
    SC_SAME(m_rises);
    SC_BYTES(m_std_step);
    SC_SAME(m_nsteps);
    SC_SAME(m_step_type);
    SC_SAME(m_step_alpha);
    SC_SAME(m_step_data);
    SC_SAME(m_dwline);
    SC_SAME(m_outer_fllim);
    SC_SAME(m_inner_fllim);
    SC_SAME(m_dceiling);
}

// Every member of a spiral stair.
inline void ExpectSpiralStairsEqual(const ACSpiralStair& a, const ACSpiralStair& b, const std::string& what)
{
    ExpectSpiralBanistersSame(a.m_banister, b.m_banister, what + " railing");
    SC_SAME(m_nbanisters);
    SC_SAME(m_banister_valid);
    ExpectSpiralShapesSame(a.m_shapes, b.m_shapes, what + " shapes");
    SC_SAME(m_is_spiral);
    SC_SAME(m_from_steps);
    SC_SAME(m_inner_kind);
    SC_SAME(m_outer_kind);
    SC_SAME(m_name);
    SC_SAME(m_sys_info);
    ExpectProjectTextsSame(a.m_prj_data, b.m_prj_data, what);
    SC_SAME(m_calc_state);
    SC_SAME(m_x0);
    SC_SAME(m_y0);
    SC_SAME(m_z0);
    SC_SAME(m_a0);
    ExpectSpiralConstrSame(a.m_constr, b.m_constr, what + " construction");
    SC_SAME(m_info.m_direction);
    SC_SAME(m_info.m_use_walls);
    ExpectSpiralDimsSame(a.m_dim, b.m_dim, what + " dimensions");
    ExpectSpiralStepsSame(a.m_steps, b.m_steps, what + " steps");
    // Three paths, each with its index in the label.
    for (int p = 0; p < 3; ++p)
        ExpectArcLinesSame(a.m_paths[p], b.m_paths[p], what + " path " + std::to_string(p));
    SC_SAME(m_selected);
}

}  // namespace stair_compare

#undef SC_SAME
#undef SC_BYTES
