// The vertical bar in the railing's cross-section: notched onto round booms and handrails where
// the joint copes it, straight at the set-in depth where it does not, at the face of a square
// neighbour.

#include <cstdlib>

#include "geometry/KIBanister.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIBanister.h"

namespace {

using designtest::DesignView;

ProfileRecord Tube(double d)
{
    ProfileRecord p;
    p.m_kind = 5;
    p.m_h = d;
    p.m_b = 0.0;
    p.m_t = 2.6;
    return p;
}

ProfileRecord Rect(double b, double h, int kind = 1)
{
    ProfileRecord p;
    p.m_kind = kind;
    p.m_b = b;
    p.m_h = h;
    p.m_t = 2.0;
    return p;
}

struct BarCase {
    const char* name;
    ProfileRecord lower, upper, handrail;
    int nbooms;
    double gap_lower, gap_upper;  // set-in depth into the lower boom and into the member above
    int corners;
    bool apex_bottom, apex_top;   // a notch corner on the axis at the neighbour's surface
    double g_bottom, g_top;       // the depth of the ends at the faces
};

std::vector<BarCase> Cases()
{
    // Bar 20 × 20 onto tubes of 33.7: the sagitta of half the bar's width is 3.29.
    return {
        {"TubeBooms", Tube(33.7), Tube(33.7), Tube(42.4), 2, 2.0, 2.0, 6, true, true, 2.0, 2.0},
        {"RectangularBooms", Rect(40, 20), Rect(40, 20), Tube(42.4), 2, 2.0, 2.0, 4, false, false, 0.0, 0.0},
        {"OneBoomUnderARoundHandrail", Rect(40, 20), Rect(40, 20), Tube(42.4), 1, 0.0, 2.0, 5, false, true, 0.0, 2.0},
        {"GapBeyondTheSagitta", Tube(33.7), Tube(33.7), Tube(42.4), 2, 5.0, 5.0, 4, false, false, 5.0, 5.0},
        {"NoGapIntoATube", Tube(33.7), Tube(33.7), Tube(42.4), 2, 0.0, 0.0, 4, false, false, 0.0, 0.0},
    };
}

class CrossSectionBar : public testing::TestWithParam<BarCase> {};

TEST_P(CrossSectionBar, NotchedWhereCopedElseStraight)
{
    const BarCase& c = GetParam();
    DesignView v;
    ACStair& st = v.Stair();
    ASSERT_GT(st.m_nbanisters, 0);
    ACBanister& rail = st.m_banister;
    const int s = 0;  // inner side
    rail.m_prof_lower_boom[s] = c.lower;
    rail.m_prof_upper_boom[s] = c.upper;
    rail.m_prof_handrail[s] = c.handrail;
    rail.m_prof_bar[s] = Rect(20, 20, 2);
    rail.m_nbooms[s] = c.nbooms;
    rail.m_fill[s] = 4 | 0x80;
    rail.m_dbeamboom1[s] = c.gap_lower;
    rail.m_dbeamboom0[s] = c.gap_upper;
    KIBanister kb;
    ASSERT_EQ(kb.Init(rail, &st.m_shapes, 1), 1);
    ASSERT_EQ(kb.m_nbooms, c.nbooms);
    const ACBanisterSidePart& sp = rail.m_side_parts[0];
    const double h = 0.0;
    double pts[14];
    const int n = ICGDIBanister::CrossSectionBar(kb, sp, h, pts);
    ASSERT_EQ(n, c.corners);
    // Closed: the first corner repeated.
    EXPECT_EQ(pts[2 * n], pts[0]);
    EXPECT_EQ(pts[2 * n + 1], pts[1]);

    const double top = h + sp.m_hhr_step;
    const double hr_bottom = top - c.handrail.m_h;
    const double lower_surface = h + sp.m_lower_boom_dlnd + c.lower.m_h;
    const double upper_surface = c.nbooms >= 2 ? hr_bottom - sp.m_upper_boom_dhandrail - c.upper.m_h : hr_bottom;
    // Corners: faces at ±10, the notch corners on the axis.
    int k = 0;
    EXPECT_DOUBLE_EQ(pts[2 * k], -10.0);
    EXPECT_NEAR(pts[2 * k + 1], lower_surface - c.g_bottom, 1e-9);
    ++k;
    if (c.apex_bottom) {
        EXPECT_DOUBLE_EQ(pts[2 * k], 0.0);
        EXPECT_NEAR(pts[2 * k + 1], lower_surface, 1e-9);
        ++k;
    }
    EXPECT_DOUBLE_EQ(pts[2 * k], 10.0);
    ++k;
    EXPECT_DOUBLE_EQ(pts[2 * k], 10.0);
    EXPECT_NEAR(pts[2 * k + 1], upper_surface + c.g_top, 1e-9);
    ++k;
    if (c.apex_top) {
        EXPECT_DOUBLE_EQ(pts[2 * k], 0.0);
        EXPECT_NEAR(pts[2 * k + 1], upper_surface, 1e-9);
        ++k;
    }
    EXPECT_DOUBLE_EQ(pts[2 * k], -10.0);
    EXPECT_EQ(k + 1, n);
}

INSTANTIATE_TEST_SUITE_P(Railing, CrossSectionBar, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
