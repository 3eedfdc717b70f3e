// The railing cross-sections: the post set into a round handrail, the filling bars between their
// booms with their cut ends, and the dimensions of both sides, on a two-flight stair whose
// railing values are set by hand so that every figure can be worked out on paper.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "drawdata/IDStairData.h"
#include "model/ACStair.h"
#include "tests/drawdata/PlanFixture.h"

namespace {

using plantest::OfKindOnLayer;
using plantest::StyleOf;
using Points = std::vector<std::pair<double, double>>;

ProfileRecord Profile(int kind, double h, double b, double t)
{
    ProfileRecord p;
    p.m_kind = kind;
    p.m_h = h;
    p.m_b = b;
    p.m_t = t;
    return p;
}

// The corners of a path: its start and the end of every straight.
Points Corners(const BCArcLine& p)
{
    Points out{{p.m_start_x, p.m_start_y}};
    for (int i = 0; i < p.GetCount(); ++i)
        if (p.GetElement(i)->IsStraight())
            out.emplace_back(p.GetElement(i)->ex, p.GetElement(i)->ey);
    return out;
}

void ExpectPoints(const Points& got, const Points& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, want[i].first, 1e-6) << "point " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-6) << "point " << i;
    }
}

// Both sides of a two-flight stair with winding steps, every flight alike:
//   post 40 x 40 (axis at -450 - DHR - DHP), handrail 40 x 40 with its top at 1000,
//   tread 40, DHR 50, DHP 20, DZ 10, DS0 20, DL 100,
//   booms 30 x 30, 100 below the handrail and 100 above the tread, flat bars 12 wide.
// So, on the outer side: PL -540, PR -500, PT 950, PB -160, handrail centre (-500, 980),
// upper boom centre 845, lower boom centre 115, bars from x -526 to -514; the post fixed
// beside a supporting member at the stair edge, q 50 from its face.
class BanisterFrontSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawdump::StairChoice choice;
        choice.flights = 2;
        stairs = plantest::Default(choice);
        stair = stairs->Stair();
        ASSERT_NE(stair, nullptr);
        ACBanister& ban = stair->m_banister;
        for (int k = 0; k < 2; ++k) {
            ban.m_mount_type[k] = 17;
            ban.m_prof_post[k] = Profile(1, 40.0, 40.0, 3.0);
            ban.m_prof_handrail[k] = Profile(1, 40.0, 40.0, 2.0);
            ban.m_prof_upper_boom[k] = Profile(1, 30.0, 30.0, 2.0);
            ban.m_prof_lower_boom[k] = Profile(1, 30.0, 30.0, 2.0);
            ban.m_prof_bar[k] = Profile(3, 12.0, 12.0, 0.0);
            ban.m_nbooms[k] = 2;
            ban.m_fill[k] = 4;
            ban.m_fb_valid[k] = 0;
            ban.m_dbeamboom0[k] = ban.m_dbeamboom1[k] = 0.0;
        }
        for (ACBanisterSidePart& sp : ban.m_side_parts) {
            sp.m_step_d = 40.0;
            sp.m_dhr = 50.0;
            sp.m_dhr_post = 20.0;
            sp.m_hhr_lnd = 1000.0;
            sp.m_post_hr_dz = 10.0;
            sp.m_post_step_ds0 = 20.0;
            sp.m_post_step_dl = 100.0;
            sp.m_upper_boom_dhandrail = 100.0;
            sp.m_lower_boom_dlnd = 100.0;
            sp.m_post_fill_d = 0.0;
            // A supporting member 10 wide at the stair edge: the post (40 wide, its axis
            // DHR + DHP = 70 beyond the edge) is fixed beside it, q = 70 - 20 = 50 from its face.
            sp.m_support_pos = 0.0;
            sp.m_support_w = 10.0;
            sp.m_post_w = 40.0;
        }
    }

    // The two flights' blocks, built with or without dimensions.
    std::vector<const BCDrawBlock*> Build(int dims)
    {
        d.InitDrawing(10);
        d.AddBanisterFrontDrawings(*stairs->m_access, 1e6, 1e6, 10, dims, 1);
        std::vector<const BCDrawBlock*> blocks;
        for (const BCDrawObject* o : OfKindOnLayer(d.GetPage(0), BC_DRAW_INSERT_BLOCK, -1))
            blocks.push_back(static_cast<const BCDrawInsertBlock*>(o)->m_block);
        return blocks;
    }

    // The outlines (paths drawn with the outline pen) on a layer, outer side first.
    std::vector<Points> Outlines(const BCDrawBlock* b, int layer)
    {
        std::vector<Points> out;
        for (const BCDrawObject* o : OfKindOnLayer(b, BC_DRAW_ARC_LINE, layer))
            if (StyleOf(o) == d.m_pen_layer_w035)
                out.push_back(Corners(static_cast<const BCDrawArcLine*>(o)->m_path));
        return out;
    }

    ACBanister& Ban() { return stair->m_banister; }

    std::unique_ptr<drawdump::Stairs> stairs;
    ACStair* stair = nullptr;
    IDStairData d;
};

TEST_F(BanisterFrontSection, PostSetIntoARoundHandrailLeavesTheTopInsideTheCircleOut)
{
    // A round handrail of 50 (r 25): the post top at PT = 1000 - 50 - DZ. With DZ -5 the top lies
    // 20 below the centre, where the circle is 2 * sqrt(25^2 - 20^2) = 30 wide; the joint rule
    // (first flight's gap 5 below the sagitta 25 - sqrt(25^2 - 20^2) = 10) asks for the cut.
    struct Case {
        const char* name;
        int round;
        double dhp, dz0, dz1;  // first flight's and drawn (second) flight's DZ
        Points post;           // outer post outline of the second flight
    } cases[] = {
        // Centred (DHP 0): PL -520, PR -480, the circle from -515 to -485.
        {"centred", 1, 0.0, -5.0, -5.0, {{-515, 955}, {-520, 955}, {-520, -160}, {-480, -160}, {-480, 955}, {-485, 955}}},
        // Deeper than the sagitta: set in without a coping, the top straight.
        {"too deep", 1, 0.0, -12.0, -12.0, {{-520, 962}, {-520, -160}, {-480, -160}, {-480, 962}, {-520, 962}}},
        {"below the handrail", 1, 0.0, 0.0, 0.0, {{-520, 950}, {-520, -160}, {-480, -160}, {-480, 950}, {-520, 950}}},
        {"square handrail", 0, 0.0, -5.0, -5.0, {{-520, 955}, {-520, -160}, {-480, -160}, {-480, 955}, {-520, 955}}},
        // The joint is judged by the first flight, the cut drawn with the drawn flight's DZ -2:
        // 23 below the centre the circle is 2 * sqrt(625 - 529) = 2 * 9.798 wide.
        {"drawn flight's gap", 1, 0.0, -5.0, -2.0,
         {{-500 - std::sqrt(96.0), 952}, {-520, 952}, {-520, -160}, {-480, -160}, {-480, 952}, {-500 + std::sqrt(96.0), 952}}},
        // The drawn flight's post stays below the circle: straight.
        {"drawn flight clear", 1, 0.0, -5.0, 30.0, {{-520, 920}, {-520, -160}, {-480, -160}, {-480, 920}, {-520, 920}}},
        // The handrail 20 beside the post axis (PL -540, PR -500, centre -500): only the left part
        // of the top, to -515, lies outside the circle.
        {"handrail beside the axis", 1, 20.0, -5.0, -5.0, {{-515, 955}, {-540, 955}, {-540, -160}, {-500, -160}, {-500, 955}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 2; ++k)
            Ban().m_prof_handrail[k] = c.round ? Profile(5, 50.0, 50.0, 3.0) : Profile(1, 50.0, 50.0, 3.0);
        for (int i = 0; i < 6; ++i) {
            Ban().m_side_parts[i].m_dhr_post = c.dhp;
            Ban().m_side_parts[i].m_post_hr_dz = i % 3 == 0 ? c.dz0 : c.dz1;
        }
        const auto blocks = Build(0);
        ASSERT_EQ(blocks.size(), 2u);
        const auto posts = Outlines(blocks[1], 21);
        ASSERT_EQ(posts.size(), 2u);
        ExpectPoints(posts[0], c.post);
        // The inner side is the mirror image.
        Points mirrored;
        for (const auto& [x, y] : c.post)
            mirrored.emplace_back(-x, y);
        ExpectPoints(posts[1], mirrored);
    }
}

TEST_F(BanisterFrontSection, FillingBarsBetweenTheirBoomsWithCutEnds)
{
    // Bars 12 wide at the post axis (-526 ... -514); the lower boom's top at 130, the upper boom's
    // underside at 830. A bar set g deep into a round of radius R is cut back at each corner by
    // 6 - sqrt(R^2 - (R - g)^2); it is cut only while g stays below the sagitta of its width
    // (R 15: 15 - sqrt(225 - 36) = 1.252; R 20: 20 - sqrt(400 - 36) = 0.921).
    const double c15 = 6.0 - std::sqrt(225.0 - 14.5 * 14.5);  // 2.1595
    const double c20 = 6.0 - std::sqrt(400.0 - 19.5 * 19.5);  // 1.5559
    const double xa = -526, xb = -514;
    struct Case {
        const char* name;
        int nbooms, round_upper, round_lower, round_handrail;
        double gap_top, gap_bottom;  // the side's stored gaps to the member above / the lower boom
        std::vector<Points> outline;
        std::vector<double> gap_dims;  // y of the measured gaps' ends, at the post's left edge
    } cases[] = {
        {"square booms", 2, 0, 0, 0, 0.5, 0.5, {{{xa, 130}, {xa, 830}, {xb, 830}, {xb, 130}, {xa, 130}}}, {}},
        {"into a round upper boom", 2, 1, 0, 0, 0.5, 0.5,
         {{{xb - c15, 830.5}, {xb, 830.5}, {xb, 130}, {xa, 130}, {xa, 830.5}, {xa + c15, 830.5}}}, {830, 830.5}},
        {"deeper than the sagitta", 2, 1, 0, 0, 3.0, 0.5, {{{xa, 130}, {xa, 833}, {xb, 833}, {xb, 130}, {xa, 130}}},
         {830, 833}},
        {"into a round lower boom", 2, 0, 1, 0, 0.5, 0.5,
         {{{xa + c15, 129.5}, {xa, 129.5}, {xa, 830}, {xb, 830}, {xb, 129.5}, {xb - c15, 129.5}}}, {129.5, 130}},
        {"both ends", 2, 1, 1, 0, 0.5, 0.5,
         {{{xa + c15, 129.5}, {xa, 129.5}, {xa, 830.5}, {xa + c15, 830.5}},
          {{xb - c15, 129.5}, {xb, 129.5}, {xb, 830.5}, {xb - c15, 830.5}}},
         {830, 830.5, 129.5, 130}},
        // One boom: up to the underside of the handrail (1000 - 40), into a round one of R 20.
        {"into a round handrail", 1, 0, 0, 1, 0.5, 0.0,
         {{{xb - c20, 960.5}, {xb, 960.5}, {xb, 130}, {xa, 130}, {xa, 960.5}, {xa + c20, 960.5}}}, {960, 960.5}},
        // No boom: from where the lower boom's top would be (100 + 30) to the handrail.
        {"no booms", 0, 0, 0, 0, 0.5, 0.5, {{{xa, 130}, {xa, 960}, {xb, 960}, {xb, 130}, {xa, 130}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 2; ++k) {
            Ban().m_nbooms[k] = c.nbooms;
            Ban().m_prof_upper_boom[k] = Profile(c.round_upper ? 5 : 1, 30.0, 30.0, 2.0);
            Ban().m_prof_lower_boom[k] = Profile(c.round_lower ? 5 : 1, 30.0, 30.0, 2.0);
            Ban().m_prof_handrail[k] = Profile(c.round_handrail ? 5 : 1, 40.0, 40.0, 3.0);
            Ban().m_dbeamboom0[k] = c.gap_top;
            Ban().m_dbeamboom1[k] = c.gap_bottom;
        }
        const auto blocks = Build(1);
        ASSERT_EQ(blocks.size(), 2u);
        const auto bars = Outlines(blocks[0], 20);
        ASSERT_EQ(bars.size(), 2 * c.outline.size());
        for (std::size_t i = 0; i < c.outline.size(); ++i)
            ExpectPoints(bars[i], c.outline[i]);
        // The gaps are measured upwards at the post's left edge (x -540), so they stand left of
        // it, in the second row (the gap DZ under the handrail, in the first, is 10 long).
        std::vector<double> gap_dims;
        for (const BCDrawObject* o : OfKindOnLayer(blocks[0], BC_DRAW_DIM_LEN, 24)) {
            const BCLine& l = static_cast<const BCDrawDimLen*>(o)->m_line;
            if (l.m_x1 == -540.0 && l.m_x2 == -540.0 && std::fabs(l.m_y2 - l.m_y1) < 5.0 && l.m_y1 > 100.0 &&
                l.m_y1 < 1000.0) {
                EXPECT_EQ(static_cast<const BCDrawDimLen*>(o)->m_offset, 13.0f);
                gap_dims.push_back(l.m_y1);
                gap_dims.push_back(l.m_y2);
            }
        }
        ASSERT_EQ(gap_dims.size(), c.gap_dims.size());
        for (std::size_t i = 0; i < gap_dims.size(); ++i)
            EXPECT_NEAR(gap_dims[i], c.gap_dims[i], 1e-9);
    }
}

TEST_F(BanisterFrontSection, DimensionsOfBothSidesKeepTheirSide)
{
    struct Dim {
        double x1, y1, x2, y2;
        int side;
        double offset;
    };
    // The outer side, in the order drawn: horizontal measures run left to right, over the
    // handrail (side 1) or under the foot (side -1); vertical ones upwards, left of the post.
    std::vector<Dim> outer = {
        {-520, 1000, -500, 1000, 1, 8},   // post axis to handrail axis (DHP 20)
        {-500, 1000, -450, 1000, 1, 13},  // handrail axis to the stair edge (DHR 50)
        {-540, 950, -540, 960, 1, 8},     // the gap DZ under the handrail
        {-540, -60, -540, -40, 1, 13},    // DS0 under the tread
        {-540, -160, -540, -60, 1, 8},    // DL below the fixing axis
        {-500, -160, -450, -160, -1, 8},  // post face to the stair edge
        {-500, -160, -450, -160, -1, 13}, // the fixing's reach q = 50 to the supporting member
        {-250, 1000, -250, 0, 1, 8},      // handrail height above the tread
    };

    EXPECT_TRUE(OfKindOnLayer(Build(0)[0], BC_DRAW_DIM_LEN, 24).empty());
    const auto blocks = Build(1);
    ASSERT_EQ(blocks.size(), 2u);
    const auto dims = OfKindOnLayer(blocks[0], BC_DRAW_DIM_LEN, 24);
    ASSERT_EQ(dims.size(), 2 * outer.size());
    for (std::size_t i = 0; i < dims.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* dim = static_cast<const BCDrawDimLen*>(dims[i]);
        Dim want = outer[i % outer.size()];
        if (i >= outer.size())  // the inner side: mirrored and turned round
            want = {-want.x2, want.y2, -want.x1, want.y1, want.side, want.offset};
        EXPECT_NEAR(dim->m_line.m_x1, want.x1, 1e-9);
        EXPECT_NEAR(dim->m_line.m_y1, want.y1, 1e-9);
        EXPECT_NEAR(dim->m_line.m_x2, want.x2, 1e-9);
        EXPECT_NEAR(dim->m_line.m_y2, want.y2, 1e-9);
        EXPECT_EQ(dim->m_side, want.side);
        EXPECT_EQ(dim->m_offset, want.offset);
        EXPECT_EQ(dim->m_style, d.m_text_25_extra);
    }
}

TEST_F(BanisterFrontSection, FootBracketAndFillingOffsetsAreMeasuredUnderTheFoot)
{
    // A foot bracket 30 and the filling 15 in front of the post axis (-500 with DHP 0): measured
    // from the axis along the foot (-160), in the rows under it after the post face's distance to
    // the stair edge (PR -480 to -450) and the fixing's reach (q = 50 - 20 = 30), 5 further out
    // each.
    for (int k = 0; k < 2; ++k)
        Ban().m_fb_valid[k] = 1;
    for (ACBanisterSidePart& sp : Ban().m_side_parts) {
        sp.m_post_fb_d = 30.0;
        sp.m_post_fill_d = 15.0;
        sp.m_dhr_post = 0.0;
    }
    const std::vector<std::vector<double>> want{{-480, -450, 8}, {-480, -450, 13}, {-530, -500, 18}, {-515, -500, 23}};

    const auto blocks = Build(1);
    ASSERT_EQ(blocks.size(), 2u);
    std::vector<std::vector<double>> foot;
    for (const BCDrawObject* o : OfKindOnLayer(blocks[0], BC_DRAW_DIM_LEN, 24)) {
        const auto* dim = static_cast<const BCDrawDimLen*>(o);
        if (dim->m_line.m_y1 == -160.0 && dim->m_line.m_y2 == -160.0 && dim->m_line.m_x1 < 0) {
            EXPECT_EQ(dim->m_side, -1);
            foot.push_back({dim->m_line.m_x1, dim->m_line.m_x2, dim->m_offset});
        }
    }
    EXPECT_EQ(foot, want);
    // The bar's axis is drawn when it stands off the post's axis: x -515, 3n beyond its ends.
    bool axis = false;
    for (const BCDrawObject* o : OfKindOnLayer(blocks[0], BC_DRAW_LINE, 20)) {
        const BCLine& l = static_cast<const BCDrawLine*>(o)->m_line;
        axis = axis || (l.m_x1 == -515.0 && l.m_y1 == 130.0 - 30.0 && l.m_y2 == 830.0 + 30.0);
    }
    EXPECT_TRUE(axis);
}

}  // namespace
