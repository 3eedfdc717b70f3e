#pragma once
// Deep comparison of stair models for tests: the records a stair is computed from and every
// computed path, line and railing side, value by value. Shared by the stair models' tests.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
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

}  // namespace stair_compare
