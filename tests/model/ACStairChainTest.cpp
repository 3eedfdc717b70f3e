#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/KCOutput.h"
#include "model/ACStair.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Captures the error list for the life of the object.
struct Errors {
    KCCaptureSink sink;
    Errors()
    {
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
    }
    ~Errors() { KCSetOutputSink(nullptr); }
    const std::vector<std::u16string>& Lines() { return sink.Lines(KCOutputList::Errors); }
    bool Has(std::u16string_view part)
    {
        for (const auto& l : Lines())
            if (l.find(part) != std::u16string::npos)
                return true;
        return false;
    }
};

std::unique_ptr<ACStair> NewStair(int nflights, int dir, int type, int mode = 1)
{
    auto s = std::make_unique<ACStair>();
    s->m_constr.m_type = type;
    s->m_nbanisters = 1;  // the document presets the railing
    EXPECT_EQ(s->InitFromNewType(nflights, dir, mode, 0), 0);
    return s;
}

double LineLen(const BCLine& l) { return l.m_length; }

// Measures of a stair that do not change when it is mirrored.
struct Measures {
    double inner_len, outer_len, going, rise;
    std::vector<double> front1, front2, beams;
};

Measures Measure(const ACStair& s)
{
    Measures m;
    m.inner_len = s.m_shapes.m_inner_steps.GetLength();
    m.outer_len = s.m_shapes.m_outer_steps.GetLength();
    m.going = s.m_wline.m_going;
    m.rise = s.m_wline.m_rise;
    for (int i = 0; i < s.m_shapes.m_inner_steps.GetPointCount(); ++i) {
        m.front1.push_back(s.m_shapes.GetFrontEdgeAngle1(i));
        m.front2.push_back(s.m_shapes.GetFrontEdgeAngle2(i));
    }
    for (int f = 0; f < s.m_info.m_nflights; ++f)
        for (const BCLine* g : {s.m_constr.m_beam_a, s.m_constr.m_beam_b, s.m_constr.m_beam_c, s.m_constr.m_beam_d})
            m.beams.push_back(LineLen(g[f]));
    return m;
}

void ExpectSame(const Measures& a, const Measures& b, const std::string& what)
{
    EXPECT_NEAR(a.inner_len, b.inner_len, 1e-6) << what;
    EXPECT_NEAR(a.outer_len, b.outer_len, 1e-6) << what;
    EXPECT_NEAR(a.going, b.going, 1e-6) << what;
    EXPECT_NEAR(a.rise, b.rise, 1e-9) << what;
    ASSERT_EQ(a.front1.size(), b.front1.size()) << what;
    for (std::size_t i = 0; i < a.front1.size(); ++i) {
        EXPECT_NEAR(a.front1[i], b.front1[i], 1e-6) << what << " step " << i;
        EXPECT_NEAR(a.front2[i], b.front2[i], 1e-6) << what << " step " << i;
    }
    ASSERT_EQ(a.beams.size(), b.beams.size()) << what;
    for (std::size_t i = 0; i < a.beams.size(); ++i)
        EXPECT_NEAR(a.beams[i], b.beams[i], 1e-6) << what << " beam " << i;
}

struct MatrixCase {
    int nflights;
    int type;
};

class StairMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(StairMatrix, NewStairInBothDirections)
{
    const MatrixCase c = GetParam();
    const std::string what = std::to_string(c.nflights) + " flights, type " + std::to_string(c.type);
    Errors errors;
    auto plus = NewStair(c.nflights, 1, c.type);
    auto minus = NewStair(c.nflights, -1, c.type);
    for (ACStair* s : {plus.get(), minus.get()}) {
        EXPECT_EQ(s->m_calc_state, 6) << what;
        EXPECT_EQ(s->m_nbanisters, 1) << what;
        EXPECT_EQ(s->m_info.m_nflights, c.nflights);
        const int n = s->m_dim.m_nrises;
        const int pts = s->m_wline.GetPointCount();
        EXPECT_EQ(pts, n - 1 + s->m_dim.m_top_to_floor) << what;
        const double H = s->m_dim.m_storey_h;
        for (int k = 0; k < pts; ++k) {
            const BCArcLinePoint* p = s->m_wline.GetPoint(k);
            EXPECT_NEAR(p->z, s->m_z0 + (k + 1) * H / n, 1e-6) << what << " step " << k;
            EXPECT_TRUE(std::isfinite(p->value)) << what << " step " << k;
        }
        EXPECT_EQ(s->m_shapes.m_inner_steps.GetPointCount(), s->m_shapes.m_outer_steps.GetPointCount()) << what;
        EXPECT_EQ(s->m_shapes.m_inner_steps.GetPointCount(), pts) << what;
        const double h = s->m_wline.m_rise, g = s->m_wline.m_going;
        EXPECT_EQ(s->IsWithinWalkabilityLimits(), ACStair::IsWithinWalkabilityLimits(h, g, 2 * h + g)) << what;
        // Construction lines of the type.
        for (int f = 0; f < c.nflights; ++f) {
            if (c.type == 0 || c.type == 2) {
                EXPECT_GT(s->m_constr.m_beam_a[f].m_length, 0.0) << what << " flight " << f;
                EXPECT_GT(s->m_constr.m_beam_d[f].m_length, 0.0) << what << " flight " << f;
            }
            // Railing side lines of the flights in use hold points, on both sides.
            EXPECT_GT(s->m_banister.m_side_parts[f].m_line.m_npoints, 0) << what << " inner " << f;
            EXPECT_GT(s->m_banister.m_side_parts[3 + f].m_line.m_npoints, 0) << what << " outer " << f;
        }
        for (int f = c.nflights; f < 3; ++f)
            EXPECT_EQ(s->m_banister.m_side_parts[f].m_line.m_npoints, 0) << what;
        EXPECT_EQ(s->m_banister.m_nflights, c.nflights);
        EXPECT_EQ(s->m_banister.m_dir, s->m_info.m_direction);
    }
    // The mirrored stair has the same intrinsic measures.
    ExpectSame(Measure(*plus), Measure(*minus), what + " mirrored");

    // Reversing twice restores the direction, the rotations and the measures.
    const Measures before = Measure(*plus);
    plus->m_wline.m_rotations[2] = 0.05;
    plus->m_wline.m_rot_valid = 1;
    ASSERT_EQ(plus->ReverseRunDirection(), 0) << what;
    EXPECT_EQ(plus->m_info.m_direction, -1);
    EXPECT_DOUBLE_EQ(plus->m_wline.m_rotations[2], -0.05);
    ASSERT_EQ(plus->ReverseRunDirection(), 0) << what;
    EXPECT_EQ(plus->m_info.m_direction, 1);
    EXPECT_DOUBLE_EQ(plus->m_wline.m_rotations[2], 0.05);
    plus->m_wline.m_rotations[2] = 0.0;
    plus->m_wline.m_rot_valid = 0;
    ASSERT_EQ(plus->ReverseRunDirection(), 0);
    ASSERT_EQ(plus->ReverseRunDirection(), 0);
    ExpectSame(before, Measure(*plus), what + " reversed twice");
}

std::vector<MatrixCase> AllCases()
{
    std::vector<MatrixCase> v;
    for (int nf = 1; nf <= 3; ++nf)
        for (int type : {0, 2, 3})
            v.push_back({nf, type});
    return v;
}

INSTANTIATE_TEST_SUITE_P(ACStairChain, StairMatrix, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return "F" + std::to_string(info.param.nflights) + "T" + std::to_string(info.param.type);
                         });

}  // namespace
