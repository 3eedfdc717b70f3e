#pragma once
// Deep comparison of stair models for tests: the records a stair is computed from and every
// computed path, line and railing side, value by value. Shared by the stair models' tests.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "model/ACRectStairDim.h"
#include "model/railing/ACBanister.h"

namespace stair_compare {

inline void ExpectPathsEqual(const BCArcLine& a, const BCArcLine& b, const std::string& what)
{
    ASSERT_EQ(a.m_cnt, b.m_cnt) << what << " elements";
    ASSERT_EQ(a.m_point_cnt, b.m_point_cnt) << what << " points";
    EXPECT_EQ(a.m_start_x, b.m_start_x) << what;
    EXPECT_EQ(a.m_start_y, b.m_start_y) << what;
    EXPECT_EQ(a.m_end_x, b.m_end_x) << what;
    EXPECT_EQ(a.m_end_y, b.m_end_y) << what;
    for (int i = 0; i < a.m_cnt; ++i) {
        const BCArcLineElement& x = a.m_elements[i];
        const BCArcLineElement& y = b.m_elements[i];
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

inline void ExpectLinesEqual(const BCLine& a, const BCLine& b, const std::string& what)
{
    EXPECT_TRUE(a.m_x1 == b.m_x1 && a.m_y1 == b.m_y1 && a.m_x2 == b.m_x2 && a.m_y2 == b.m_y2 &&
                a.m_user_d1 == b.m_user_d1 && a.m_user_d2 == b.m_user_d2)
        << what;
    const int na = a.m_points ? a.m_npoints : 0;
    const int nb = b.m_points ? b.m_npoints : 0;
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
    for (int k = 0; k < 6; ++k) {
        const ACBanisterSidePart& x = a.m_side_parts[k];
        const ACBanisterSidePart& y = b.m_side_parts[k];
        const std::string sp = what + " side part " + std::to_string(k);
        ExpectLinesEqual(x.m_line, y.m_line, sp + " line");
        ExpectLinesEqual(x.m_step_line, y.m_step_line, sp + " step line");
        EXPECT_EQ(x.m_valid_mask, y.m_valid_mask) << sp;
        EXPECT_EQ(x.m_cut_mask, y.m_cut_mask) << sp;
        if (with_posts) {
            ASSERT_EQ(x.m_nposts, y.m_nposts) << sp;
            ASSERT_EQ(x.m_ncontrols, y.m_ncontrols) << sp;
            EXPECT_EQ(std::memcmp(x.m_posts, y.m_posts, sizeof(PostRecord) * x.m_nposts), 0) << sp;
        }
    }
    for (int s = 0; s < 2; ++s)
        ExpectPathsEqual(a.m_outlines[s], b.m_outlines[s], what + " outline");
}

// Every field of the dimension record of a stair with rectangular steps, the step description
// and the step data included (bitwise for doubles: a refused setter changes nothing).
inline void ExpectRectDimsEqual(const ACRectStairDim& a, const ACRectStairDim& b, const std::string& what)
{
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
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
    iarr(a.m_steps_descr_kind, b.m_steps_descr_kind, ACRECT_MAX_ENTRIES, "kind");
    arr(a.m_steps_descr_going, b.m_steps_descr_going, ACRECT_MAX_ENTRIES, "going");
    arr(&a.m_steps_descr_lnd_len, &b.m_steps_descr_lnd_len, 1, "lnd len");
    arr(a.m_steps_descr_lnd_delta, b.m_steps_descr_lnd_delta, 2, "lnd delta");
    iarr(a.m_nsteps, b.m_nsteps, 3, "steps");
    arr(a.m_going_of_wline, b.m_going_of_wline, 3, "going of wline");
    EXPECT_EQ(a.m_same_stepdata, b.m_same_stepdata) << what;
    iarr(a.m_use_stdstep, b.m_use_stdstep, 3, "use std");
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

}  // namespace stair_compare
