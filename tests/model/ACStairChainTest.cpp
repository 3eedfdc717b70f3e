#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "model/ACStair.h"
#include "tests/model/StairCompare.h"
#include "tests/common/TraceCapture.h"

using stair_compare::ExpectStairsEqual;

namespace {

constexpr double kPi = std::numbers::pi;

using Errors = kctest::TraceCapture;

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
        // The default stair can be walked: the search finds its rise count (the middle of the
        // range it falls back to is 17 as well, so the fallback is taken out of the probe).
        EXPECT_EQ(s->IsWithinWalkabilityLimits(), 1) << what;
        EXPECT_EQ(n, c.nflights == 2 ? 17 : 15) << what;
        ACStairDim probe(s->m_dim);
        probe.m_mid_rises = -1;
        BCArcLine scratch;
        scratch.CopyElements(s->m_wline);
        scratch.AllocPoints(128);
        EXPECT_EQ(ACStair::FindBestNRises(scratch, s->m_wline.m_first_going, probe), n) << what;
        // The plan measures the typed flight lengths on the outer side.
        for (int f = 0; f < c.nflights; ++f)
            EXPECT_NEAR(s->m_shapes.m_outer_fl[f].m_length, s->m_dim.m_l[f], 1e-6) << what << " flight " << f;
        // Construction lines of the type.
        for (int f = 0; f < c.nflights; ++f) {
            if (c.type != 3) {
                EXPECT_GT(s->m_constr.m_beam_a[f].m_length, 0.0) << what << " flight " << f;
                EXPECT_GT(s->m_constr.m_beam_d[f].m_length, 0.0) << what << " flight " << f;
            }
            // Railing side lines of the flights in use hold points, on both sides.
            EXPECT_GT(s->m_banister.m_side_parts[f].m_line.m_npoints, 0) << what << " inner " << f;
            EXPECT_GT(s->m_banister.m_side_parts[3 + f].m_line.m_npoints, 0) << what << " outer " << f;
        }
        for (int f = c.nflights; f < 3; ++f)
            EXPECT_EQ(s->m_banister.m_side_parts[f].m_line.m_npoints, 0) << what;
        EXPECT_EQ(s->m_constr.m_type, c.type) << what;
        if (c.type == 3) {
            EXPECT_GE(s->m_constr.m_lat_inner.m_cnt, 1) << what;
        }
        for (const ACStrings& str : s->m_strings) {
            // Stringers exist for saddled and lateral stringers only.
            EXPECT_EQ(str.m_recalculated, c.type >= 2 ? 1 : 0) << what;
            if (c.type >= 2) {
                EXPECT_GE(str.m_nsections, c.nflights) << what;
            }
        }
        if (c.type == 3) {
            for (int f = 0; f < c.nflights; ++f)
                EXPECT_GT(s->m_banister.m_side_parts[f].m_string_line.m_npoints, 0) << what << " stringer line " << f;
        }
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
        for (int type = 0; type <= 3; ++type)
            v.push_back({nf, type});
    return v;
}

std::string CaseName(const ::testing::TestParamInfo<MatrixCase>& info)
{
    std::string name = "F";
    name += static_cast<char>('0' + info.param.nflights);
    name += 'T';
    name += static_cast<char>('0' + info.param.type);
    return name;
}

INSTANTIATE_TEST_SUITE_P(ACStairChain, StairMatrix, ::testing::ValuesIn(AllCases()), CaseName);

TEST(ACStairChain, RefusedDimensionsKeepTheStair)
{
    struct Bad {
        const char* name;
        int nflights;
        double l1, w1, a1;
        int code;
    };
    const Bad cases[] = {
        {"flight shorter than its end triangles", 1, 50.0, 1000.0, 90.0, -21},
        {"no turn", 2, 3000.0, 1000.0, 0.0, -21},
        {"first flight inside its turn square", 2, 900.0, 1000.0, 90.0, -21},
        {"negative width", 2, 3000.0, -500.0, 90.0, -23},
    };
    for (const Bad& c : cases)
        for (int flags : {0, 1}) {
            const std::string what = std::string(c.name) + ", flags " + std::to_string(flags);
            auto s = NewStair(c.nflights, 1, 0);
            const ACStair before(*s);
            ACStairDim bad(s->m_dim);
            bad.m_l[0] = c.l1;
            bad.m_w[0] = c.w1;
            bad.m_a[0] = c.a1;
            Errors errors;
            EXPECT_EQ(s->RecalcFromNewDimensions(bad, flags, flags), c.code) << what;
            EXPECT_TRUE(errors.Has(u"RecalcFromNewDimensions::368::int=1")) << what;
            ExpectStairsEqual(before, *s, flags == 0, what);
        }
}

// The railing count says that the stair has a railing (it is computed and saved); the valid
// flag only says whether its last computation succeeded. A railing whose computation failed
// keeps the user's settings and is computed again by the next recalculation.
TEST(ACStairChain, RailingCountAndValidFlagAreKeptApart)
{
    auto s = NewStair(2, 1, 0);
    EXPECT_EQ(s->m_nbanisters, 1);
    EXPECT_EQ(s->m_banister_valid, 1);
    // The user's settings: a higher handrail and round tube posts.
    ProfileRecord tube = s->m_banister.m_prof_post[0];
    tube.m_kind = 5;
    tube.m_b = tube.m_h = 60.3;
    for (int side = 0; side < 2; ++side)
        s->m_banister.m_prof_post[side] = tube;
    for (ACBanisterSidePart& sp : s->m_banister.m_side_parts)
        sp.m_hhr_step = sp.m_hhr_lnd = 1100.0;
    // What a failed computation of the railing leaves: the flag down, the railing kept.
    s->m_banister_valid = 0;

    // Whole copies (the undo backup) carry both.
    const ACStair backup(*s);
    ACStair assigned;
    assigned = *s;
    for (const ACStair* c : {&backup, static_cast<const ACStair*>(&assigned)}) {
        EXPECT_EQ(c->m_nbanisters, 1);
        EXPECT_EQ(c->m_banister_valid, 0);
    }

    // The next recalculation computes the railing again: valid, with the same settings.
    ACStairDim dims(s->m_dim);
    dims.m_storey_h = 2900.0;
    ASSERT_EQ(s->RecalcFromNewDimensions(dims, 1, 1), 0);
    EXPECT_EQ(s->m_nbanisters, 1);
    EXPECT_EQ(s->m_banister_valid, 1);
    EXPECT_EQ(s->m_banister.m_hr_base, 2900.0);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(s->m_banister.m_prof_post[side].m_kind, 5) << side;
        EXPECT_EQ(s->m_banister.m_prof_post[side].m_b, 60.3) << side;
    }
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(s->m_banister.m_side_parts[k].m_hhr_step, 1100.0) << k;
        EXPECT_EQ(s->m_banister.m_side_parts[k].m_post_d, 60.3) << k;  // the tube in the side parts
    }
    for (int k : {0, 1, 3, 4})
        EXPECT_GT(s->m_banister.m_side_parts[k].m_line.m_npoints, 0) << k;

    // Without a railing nothing is computed and the flag is left alone.
    s->m_nbanisters = 0;
    s->m_banister_valid = 0;
    ASSERT_EQ(s->RecalcFromNewDimensions(backup.m_dim, 1, 1), 0);
    EXPECT_EQ(s->m_nbanisters, 0);
    EXPECT_EQ(s->m_banister_valid, 0);
    EXPECT_EQ(s->m_banister.m_hr_base, 2900.0);
}

TEST(ACStairChain, RefusalsAndGates)
{
    // Measured-value mode: walking-line distance and flight limits are refused.
    auto m = NewStair(1, 1, 0, 0);
    EXPECT_EQ(m->m_info.m_calc_mode, 0);
    const ACStair mcopy(*m);
    EXPECT_EQ(m->RecalcFromNewWLineDistance(), -1);
    EXPECT_EQ(m->RecalcFromNewFlightLimits(), -1);
    ExpectStairsEqual(mcopy, *m, true, "measured");

    // Construction switch off: success, construction, stringers and railing untouched.
    auto s = NewStair(2, -1, 0);
    s->m_constr_switch = 0;
    const ACStair copy(*s);
    s->m_constr.m_dinner_beam[0] = 250.0;
    EXPECT_EQ(s->CalculateConstructionAndBanister(1, 1), 0);
    s->m_constr.m_dinner_beam[0] = copy.m_constr.m_dinner_beam[0];
    ExpectStairsEqual(copy, *s, true, "switch off");
    s->m_constr_switch = 1;

    // A rise count above the range is stored as the maximum.
    s->SetNRises(s->m_dim.m_max_rises + 50);
    EXPECT_EQ(s->m_dim.m_nrises, s->m_dim.m_max_rises);
    s->SetNRises(-3);
    EXPECT_EQ(s->m_dim.m_nrises, s->m_dim.m_min_rises);
    EXPECT_EQ(s->SetNRises(copy.m_dim.m_nrises), 0);
    EXPECT_EQ(s->m_wline.GetPointCount(), copy.m_wline.GetPointCount());

    // State gates.
    Errors errors;
    s->m_calc_state = 2;
    EXPECT_EQ(s->SetPointsFromSolutions(0), -4);
    EXPECT_TRUE(errors.Has(u"SetPointsFromSolutions::1241::int=2"));
    s->m_calc_state = 3;
    EXPECT_EQ(s->SetSteps(), -1);
    EXPECT_TRUE(errors.Has(u"SetSteps::867::int=3"));
    s->m_calc_state = 4;
    EXPECT_EQ(s->CalculateConstructionAndBanister(0, 1), -1);
    EXPECT_TRUE(errors.Has(u"CalculateConstructionAndBanister::1849::int=4"));
}

// Every rise count of the derived range can be set in any order, and setting the count found
// at the start again gives the stair back as it was.
TEST(ACStairChain, EveryRiseCountOfTheRangeCanBeSet)
{
    for (int nflights : {2, 3}) {
        const std::string what = std::to_string(nflights) + " flights";
        auto s = NewStair(nflights, -1, 0);
        const ACStair start(*s);
        const int lo = s->m_dim.m_min_rises, hi = s->m_dim.m_max_rises;
        std::vector<int> order;
        for (int n = hi; n >= lo; --n)
            order.push_back(n);
        for (int n = lo + 1; n <= hi; n += 2)
            order.push_back(n);
        for (int n : order) {
            EXPECT_EQ(s->SetNRises(n), 0) << what << ", " << n << " rises";
            EXPECT_EQ(s->m_wline.GetPointCount(), n - 1) << what << ", " << n << " rises";
        }
        EXPECT_EQ(s->SetNRises(start.m_dim.m_nrises), 0) << what;
        ExpectStairsEqual(start, *s, true, what);
    }
}

TEST(ACStairChain, TooManyRisesFailInsteadOfHanging)
{
    auto s = NewStair(1, 1, 0);
    ACStairDim tall(s->m_dim);
    tall.m_storey_h = 30000.0;  // the derived range reaches ceil(H / 100) = 300 rises
    tall.m_l[0] = 9000.0;
    const int r = s->RecalcFromNewDimensions(tall, 1, 1);
    EXPECT_LT(r, 0);
    EXPECT_EQ(s->m_dim.m_storey_h, 2750.0);  // refused, old stair back
    Errors errors;
    s->m_dim.m_max_rises = 300;
    EXPECT_EQ(s->SetNRises(200), -1);
    EXPECT_TRUE(errors.Has(u"SetPointsFromSolutions::1296"));
}

TEST(ACStairChain, InitFallsBackToFixedLengthsAndDefaultConstruction)
{
    ACStair s;
    s.m_constr.m_type = 7;  // no construction of this type can be built
    s.m_nbanisters = 1;
    Errors errors;
    g_debug_switch = 1;
    EXPECT_EQ(s.InitFromNewType(3, 1, 1, 0), 0);
    EXPECT_EQ(g_debug_switch, 1);
    EXPECT_EQ(s.m_dim.m_l[0], 6000.0);
    EXPECT_EQ(s.m_dim.m_l[1], 4000.0);
    EXPECT_EQ(s.m_dim.m_l[2], 4000.0);
    EXPECT_EQ(s.m_dim.m_a[1], 90.0);
    EXPECT_EQ(s.m_constr.m_type, 0);
    EXPECT_EQ(s.m_calc_state, 6);
    // Only the second trial traced its refusal.
    int refusals = 0;
    for (const auto& l : errors.Errors())
        if (l.find(u"RecalcFromNewDimensions::366") != std::u16string::npos)
            ++refusals;
    EXPECT_EQ(refusals, 1);
}

TEST(ACStairChain, FailedConstructionFailsTheEntry)
{
    auto s = NewStair(2, 1, 0);
    s->m_constr.m_type = 7;
    EXPECT_EQ(s->RecalcFromNewWLineDistance(), -23);
    EXPECT_EQ(s->RecalcFromNewFlightLimits(), -23);
    EXPECT_EQ(s->RebalanceAndRecalc(), 0);
}

TEST(ACStairChain, MeasuredValues)
{
    auto s = NewStair(2, 1, 0, 0);
    ASSERT_EQ(s->m_meas_cnt, 1);
    Errors errors;
    EXPECT_EQ(s->MeasValAppendStep(0, 0, 4.0, 300.0), -1);
    EXPECT_TRUE(errors.Has(u"MeasValAppendStepCheck: al/val"));
    EXPECT_EQ(s->m_meas_cnt, 1);
    EXPECT_EQ(s->MeasValAppendStep(1, 0, 300.0, 300.0), -1);
    EXPECT_TRUE(errors.Has(u"MeasValAppendStepCheck: elemix 2"));
    for (int k = 0; k < 3; ++k)
        ASSERT_EQ(s->MeasValAppendStep(0, 0, 250.0, 280.0), 0) << k;
    EXPECT_EQ(s->m_meas_cnt, 4);
    EXPECT_EQ(s->m_shapes.m_outer_steps.GetPointCount(), 4);

    // Without a walking line the rise is the storey over the steps and the top step (4 step
    // edges: 5 rises, 4 when the top step is the floor), with a going of 240 for the
    // construction and the railing.
    const double H = s->m_dim.m_storey_h;
    EXPECT_DOUBLE_EQ(s->GetWLineRise(), H / 5);
    EXPECT_DOUBLE_EQ(s->m_constr.m_going[0], 240.0);
    EXPECT_NEAR(s->m_constr.m_rise_alpha[1], std::atan2(H / 5, 240.0), 1e-12);
    EXPECT_DOUBLE_EQ(s->m_banister.m_side_parts[4].m_going, 240.0);
    EXPECT_NEAR(s->m_banister.m_side_parts[4].m_slope, std::atan2(H / 5, 240.0), 1e-12);
    s->m_dim.m_top_to_floor = 1;
    EXPECT_DOUBLE_EQ(s->GetWLineRise(), H / 4);
    s->m_dim.m_top_to_floor = 0;

    // Value 1 above value 1 + value 2 takes the sum; value 2 becomes 0.
    double lower = -1.0;
    EXPECT_DOUBLE_EQ(s->MeasValGetStepLimits(1, 0, lower), 500.0);
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(s->MeasValSetStep(1, 0, 900.0), 0);
    EXPECT_DOUBLE_EQ(s->m_meas_inner[1], 500.0);
    EXPECT_DOUBLE_EQ(s->m_meas_inner[2], 0.0);
    s->m_meas_inner[1] = s->m_meas_inner[2] = 250.0;

    // A full rebuild keeps the values only with the even-rise switch, which spreads the heights.
    s->m_even_rise = 1;
    s->m_calc_state = 0;
    EXPECT_EQ(s->RecalcKC4Stair(0, 1, 0), 0);
    EXPECT_EQ(s->m_meas_cnt, 4);
    EXPECT_DOUBLE_EQ(s->m_meas_z[0], s->m_dim.m_storey_h / 5.0);
    s->m_even_rise = 0;

    EXPECT_EQ(s->MeasValRemoveLastStep(), 0);
    EXPECT_EQ(s->m_meas_cnt, 3);
    EXPECT_EQ(s->MeasValRemoveAllSteps(), 0);
    EXPECT_EQ(s->m_meas_cnt, 1);
    EXPECT_EQ(s->MeasValRemoveLastStep(), 0);  // one value: the same as removing all
    EXPECT_EQ(s->m_meas_cnt, 1);
    EXPECT_EQ(s->MeasValSetStep(1, 0, 10.0), -1);
    s->m_meas_cnt = 3;
    s->m_calc_state = 0;  // a full rebuild without the switch starts again from one value
    EXPECT_EQ(s->RecalcKC4Stair(0, 1, 0), 0);
    EXPECT_EQ(s->m_meas_cnt, 1);
    EXPECT_EQ(s->m_calc_state, 6);

    // Appends stop at 127 steps.
    s->m_meas_cnt = ACSTAIR_MEAS_MAX;
    EXPECT_EQ(s->MeasValAppendStep(0, 0, 250.0, 280.0), -1);
    EXPECT_EQ(s->m_meas_cnt, ACSTAIR_MEAS_MAX);

    // A standard stair taken over as measured values keeps its steps.
    auto t = NewStair(2, -1, 0);
    const int steps = t->m_shapes.m_outer_steps.GetPointCount();
    EXPECT_EQ(t->MeasValInitFromCurrentStair(), 0);
    EXPECT_EQ(t->m_info.m_calc_mode, 0);
    EXPECT_EQ(t->m_meas_cnt, steps);
    EXPECT_EQ(t->m_shapes.m_outer_steps.GetPointCount(), steps);
    double buf[ACSTAIR_STEP_VALUES_MAX];
    EXPECT_EQ(t->GetStepEdgeAngles(buf), steps);
    // Its going is the mean of its goings on the walking line, whatever the walking line's own
    // going holds (a stair opened from its file holds 0 there).
    const double going = t->GetWLineGoing();
    t->m_wline.m_going = 0.0;
    EXPECT_DOUBLE_EQ(t->GetWLineGoing(), going);
    EXPECT_NEAR(going, NewStair(2, -1, 0)->m_wline.m_going, 1e-6);

    // A rise count set on a measured stair becomes its measures: a rebuild (as an open does)
    // keeps the steps of that count.
    for (int rises : {10, 17}) {
        auto m = NewStair(2, 1, 0, 0);
        ASSERT_EQ(m->SetNRises(rises), 0) << rises;
        EXPECT_EQ(m->m_info.m_calc_mode, 0);
        EXPECT_EQ(m->m_meas_cnt, rises - 1) << rises;
        const ACStair set(*m);
        m->m_calc_state = 0;
        ASSERT_EQ(m->RecalcKC4Stair(0, 0, 1), 0);
        EXPECT_EQ(m->m_shapes.m_outer_steps.GetPointCount(), rises - 1) << rises;
        EXPECT_DOUBLE_EQ(m->GetWLineRise(), set.GetWLineRise()) << rises;
    }
}

TEST(ACStairChain, EdgeRotationsAndZones)
{
    auto s = NewStair(2, 1, 0);
    const int n = s->m_wline.GetPointCount();
    ASSERT_GT(n, 4);

    // Step 0 stores no rotation but the steps are rebuilt.
    double len = 0.0, pos = 0.0;
    s->m_calc_state = 5;
    EXPECT_EQ(s->SetNosingRotation(0, len, 10.0), 1);
    EXPECT_EQ(s->m_wline.m_rot_valid, 0);
    EXPECT_EQ(s->m_calc_state, 6);

    // A position beyond the segment puts the edge at its end.
    const int i = n / 2;
    EXPECT_EQ(s->GetNosingRotationRange(i, len, pos), 1);
    ASSERT_GT(len, 0.0);
    EXPECT_GE(pos, 0.0);
    EXPECT_LE(pos, len);
    EXPECT_EQ(s->SetNosingRotation(i, len, len + 500.0), 1);
    EXPECT_EQ(s->m_wline.m_rot_valid, 1);
    double len2 = 0.0, pos2 = 0.0;
    s->GetNosingRotationRange(i, len2, pos2);
    EXPECT_NEAR(pos2, len2, 1e-3);

    // Fewer values than step points are refused and change nothing; from more values one per
    // step point is taken and nothing past the step points is written.
    enum { kEdge, kBase, kRotation, kTag };
    for (int which : {kEdge, kBase, kRotation, kTag}) {
        SCOPED_TRACE(which);
        ACStair t(*s);
        auto value = [&](int i) -> double {
            switch (which) {
            case kEdge: return t.m_wline.m_points[i].value;
            case kBase: return t.m_wline.m_base_angles[i];
            case kRotation: return t.m_wline.m_rotations[i];
            default: return t.m_wline.m_points[i].data;
            }
        };
        auto set = [&](const double* v, int count) {
            int tags[ACSTAIR_STEP_VALUES_MAX];
            for (int i = 0; i < count; ++i)
                tags[i] = static_cast<int>(v[i]);
            switch (which) {
            case kEdge: return t.SetStepEdgeAngles(v, count);
            case kBase: return t.SetStepBaseAngles(v, count);
            case kRotation: return t.SetStepRotations(v, count);
            default: return t.SetStepIntProps(tags, count);
            }
        };
        const std::vector<double> before = [&] {
            std::vector<double> v;
            for (int i = 0; i < n + 3; ++i)
                v.push_back(value(i));
            return v;
        }();
        double vals[ACSTAIR_STEP_VALUES_MAX];
        for (int i = 0; i < ACSTAIR_STEP_VALUES_MAX; ++i)
            vals[i] = 7.0 + i;
        EXPECT_EQ(set(vals, n - 1), -1);
        for (int i = 0; i < n + 3; ++i)
            EXPECT_EQ(value(i), before[i]) << i;
        EXPECT_EQ(set(vals, n + 3), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(value(i), 7.0 + i) << i;
        for (int i = n; i < n + 3; ++i)
            EXPECT_EQ(value(i), before[i]) << i;
    }
    double vals[ACSTAIR_STEP_VALUES_MAX] = {};
    EXPECT_EQ(s->GetStepRotations(vals), n);

    // The last step point stores its rotation.
    const int last = s->m_wline.m_edge_copy.GetPointCount() - 1;
    if (last > 0 && last < n) {
        s->m_wline.m_rotations[last] = 0.0;
        EXPECT_EQ(s->SetNosingRotation(last, len, 0.0), 1);
        EXPECT_NE(s->m_wline.m_rotations[last], 0.0);
    }

    // Zone table: one row per zone, rows beyond with -1 and their own index.
    int first[4], lastz[4], middle[4], place[4], index[4], split = 0;
    const int nz = s->GetWindingZoneTable(first, lastz, middle, place, index, split);
    EXPECT_EQ(nz, s->m_wline.m_nzones);
    for (int r = nz; r < 4; ++r) {
        EXPECT_EQ(first[r], -1);
        EXPECT_EQ(index[r], r);
    }

    // A zone edit in the middle of a zone changes nothing but rebalances.
    ASSERT_GE(s->m_wline.m_nzones, 1);
    ACWZone* z = &s->m_wline.m_zones[s->m_wline.m_nzones > 1 ? 1 : 0];
    const ACWZone before = *z;
    EXPECT_EQ(s->ChangeWindingZoneAtStep(z, z->m_middle), 0);
    EXPECT_EQ(z->m_before, before.m_before);
    EXPECT_EQ(z->m_after, before.m_after);
    EXPECT_EQ(s->m_wline.m_rot_valid, 0);

    // A failing distribution: -5 and the rotations as they were.
    s->m_wline.m_rotations[3] = 0.02;
    s->m_wline.m_rot_valid = 1;
    z->m_first = -1;
    z->m_last = -1;
    EXPECT_EQ(s->ChangeWindingZoneAtStep(z, 200), -5);
    EXPECT_EQ(s->m_wline.m_rotations[3], 0.02);
    EXPECT_EQ(s->m_wline.m_rot_valid, 1);
}

// Moving a winding zone's boundary by one step. Every row starts from a copy of one of the
// stairs below, sets the steps added before and after as the row gives them, and edits zone z
// at step s twice: once with a distribution that fails at once (one edge spoiled so that it
// misses the inner side), which leaves the zones as the edit made them, and once for real,
// after which the zone limits have run again. The expected numbers follow the edit rules and
// the zone limits by hand from the first and last step of each zone on its arc.
TEST(ACStairChain, ZoneEditsMoveOneBoundary)
{
    struct Zone {
        int kind, first, last;
    };
    struct Stair {
        const char* name;
        int nflights;
        double dbtm, dtop;
        std::vector<Zone> zones;
    };
    // Steps counted on the edge copy; N - 2 is the last step.
    const Stair stairs[] = {
        {"one flight, oblique ends", 1, 500.0, 500.0, {{ACWZONE_BOTTOM, 0, 0}, {ACWZONE_TOP, 13, 13}}},
        {"two flights", 2, 0.0, 0.0, {{ACWZONE_TURN, 6, 9}}},
        {"two flights, oblique bottom", 2, 500.0, 0.0, {{ACWZONE_BOTTOM, 0, 0}, {ACWZONE_TURN, 5, 8}}},
        {"two flights, oblique top", 2, 0.0, 500.0, {{ACWZONE_TURN, 6, 9}, {ACWZONE_TOP, 14, 14}}},
        {"three flights", 3, 0.0, 0.0, {{ACWZONE_TURN_FIRST, 3, 5}, {ACWZONE_TURN_LATER, 9, 12}}},
        {"three flights, oblique top",
         3,
         0.0,
         500.0,
         {{ACWZONE_TURN_FIRST, 3, 6}, {ACWZONE_TURN_LATER, 10, 13}, {ACWZONE_TOP, 13, 13}}},
    };
    std::vector<std::unique_ptr<ACStair>> built;
    for (const Stair& st : stairs) {
        auto s = NewStair(st.nflights, 1, 0);
        ACStairDim d(s->m_dim);
        d.m_dbtm = st.dbtm;
        d.m_dtop = st.dtop;
        ASSERT_EQ(s->RecalcFromNewDimensions(d, 1, 1), 0) << st.name;
        const ACWLine& w = s->m_wline;
        const int n = w.m_edge_copy.GetPointCount() - 2;
        ASSERT_EQ(w.m_nzones, static_cast<int>(st.zones.size())) << st.name;
        for (int k = 0; k < w.m_nzones; ++k) {
            const ACWZone& z = w.m_zones[k];
            const Zone& e = st.zones[k];
            ASSERT_EQ(z.m_kind, e.kind) << st.name << " zone " << k;
            ASSERT_EQ(z.m_first, e.first) << st.name << " zone " << k;
            ASSERT_EQ(z.m_last, e.last) << st.name << " zone " << k;
            // The room: a turn with no turn before it reaches back to step 0, one with no turn
            // after it up to the last step; an end zone and a turn next to another turn stop
            // before the neighbour's arc.
            const Zone* prev = k > 0 ? &st.zones[k - 1] : nullptr;
            const Zone* next = k + 1 < w.m_nzones ? &st.zones[k + 1] : nullptr;
            int before = e.first, after = n - e.last;
            if (e.kind == ACWZONE_BOTTOM)
                before = 0;
            if ((e.kind == ACWZONE_TURN_LATER || e.kind == ACWZONE_TOP) && prev)
                before = std::max(0, e.first - prev->last - 1);
            if ((e.kind == ACWZONE_TURN_FIRST || e.kind == ACWZONE_BOTTOM) && next)
                after = std::max(0, next->first - e.last - 1);
            if (e.kind == ACWZONE_TOP)
                after = 0;
            EXPECT_EQ(z.m_max_before, before) << st.name << " zone " << k;
            EXPECT_EQ(z.m_max_after, after) << st.name << " zone " << k;
        }
        built.push_back(std::move(s));
    }

    constexpr int U = -100;  // as the stair has it; no neighbour
    struct Side {
        int before, after;            // of the zone
        int next_before, prev_after;  // of its neighbours
    };
    struct Row {
        const char* what;
        int stair, zone;
        std::vector<std::array<int, 3>> preset;  // zone, steps before, steps after
        int s;
        Side edited, limited;
        int split;
    };
    const Row rows[] = {
        // Two flights: one turn, steps 6 .. 9 on the arc, 2 + 2 added, room 6 and 6 (N - 2 = 15).
        {"grow before", 1, 0, {}, 4, {3, 2, U, U}, {3, 2, U, U}, -1},
        {"grow after", 1, 0, {}, 11, {2, 3, U, U}, {2, 3, U, U}, -1},
        {"shrink after", 1, 0, {}, 10, {2, 1, U, U}, {2, 1, U, U}, -1},
        {"shrink before", 1, 0, {}, 5, {1, 2, U, U}, {1, 2, U, U}, -1},
        {"middle of the zone", 1, 0, {}, 8, {2, 2, U, U}, {2, 2, U, U}, -1},
        {"already at the most steps after", 1, 0, {{0, 2, 6}}, 15, {2, 6, U, U}, {2, 6, U, U}, -1},
        {"already at the first step", 1, 0, {{0, 6, 2}}, 0, {6, 2, U, U}, {6, 2, U, U}, -1},

        // One flight: bottom zone 0 .. 1 and top zone 12 .. 13 (N - 2 = 13), no turn, room 12.
        {"one-step top zone at the last step grows before", 0, 1, {{1, 0, U}}, 13, {1, 0, U, 1}, {1, 0, U, 1}, -1},
        {"bottom zone without a turn grows after", 0, 0, {}, 1, {0, 2, 1, U}, {0, 2, 1, U}, -1},
        {"bottom zone reaching the top zone: the room is shared", 0, 0, {{0, 0, 11}, {1, 1, U}}, 11, {0, 12, 1, U},
         {0, 6, 6, U}, -1},
        {"top zone growing into the bottom zone", 0, 1, {{0, 0, 11}, {1, 1, U}}, 12, {2, 0, U, 10}, {2, 0, U, 10}, -1},

        // Oblique bottom: bottom zone 0 .. 1, turn 3 .. 10 (steps 5 .. 8 on its arc, room 5 before).
        {"bottom zone before a turn grows after", 2, 0, {}, 1, {0, 2, 2, U}, {0, 2, 2, U}, -1},
        {"bottom zone next to the turn stays", 2, 0, {{0, 0, 2}}, 2, {0, 2, 2, U}, {0, 2, 2, U}, -1},
        {"turn grows before, the bottom zone out of reach", 2, 1, {}, 3, {3, 2, U, 1}, {3, 2, U, 1}, -1},
        {"turn grows before and takes a step of the bottom zone", 2, 1, {{0, 0, 2}}, 3, {3, 2, U, 1}, {3, 2, U, 1}, -1},
        {"turn grows before a bottom zone of no step after", 2, 1, {{0, 0, 0}, {1, 4, U}}, 1, {5, 2, U, -1},
         {5, 2, U, -1}, -1},
        {"turn shrinks before, the bottom zone gets its step back", 2, 1, {{0, 0, -1}, {1, 5, U}}, 1, {4, 2, U, 0},
         {4, 2, U, 0}, -1},
        {"turn shrinks before a bottom zone of no step after", 2, 1, {{0, 0, 0}, {1, 4, U}}, 2, {3, 2, U, 0},
         {3, 2, U, 0}, -1},
        {"a turn reaching into the bottom zone cuts it back", 2, 1, {{0, 0, 2}, {1, 3, U}}, 7, {3, 2, U, 2},
         {3, 2, U, 1}, -1},
        {"a bottom zone that gave its step to the turn keeps it given", 2, 1, {{0, 0, -1}, {1, 4, U}}, 7,
         {4, 2, U, -1}, {4, 2, U, -1}, -1},

        // Oblique top: turn 4 .. 11 (steps 6 .. 9 on its arc, room 5 after), top zone 13 .. 14.
        {"one-step top zone after a turn grows before", 3, 1, {{1, 0, U}}, 14, {1, 0, U, 2}, {1, 0, U, 2}, -1},
        {"top zone meeting the turn is cut back", 3, 1, {{0, 2, 4}, {1, 0, U}}, 14, {1, 0, U, 4}, {0, 0, U, 4}, -1},
        {"top zone does not grow into the turn", 3, 1, {{0, 2, 5}, {1, 1, U}}, 13, {1, 0, U, 5}, {-1, 0, U, 5}, -1},
        {"turn grows after, the top zone out of reach", 3, 0, {}, 11, {2, 3, 1, U}, {2, 3, 1, U}, -1},
        {"turn grows after and takes a step of the top zone", 3, 0, {{0, 2, 3}}, 12, {2, 4, 0, U}, {2, 4, 0, U}, -1},
        {"turn grows after a top zone of no step before", 3, 0, {{0, 2, 4}, {1, 0, U}}, 13, {2, 5, -1, U},
         {2, 5, -1, U}, -1},
        {"turn shrinks after, the top zone gets its step back", 3, 0, {{0, 2, 5}, {1, -1, U}}, 13, {2, 4, 0, U},
         {2, 4, 0, U}, -1},
        {"turn shrinks after next to a top zone of no step before", 3, 0, {{0, 2, 4}, {1, 0, U}}, 12, {2, 3, 0, U},
         {2, 3, 0, U}, -1},
        {"a top zone that gave its step to the turn keeps it given", 3, 0, {{0, 2, 4}, {1, -1, U}}, 8, {2, 4, -1, U},
         {2, 4, -1, U}, -1},

        // Three flights: first turn 1 .. 7 (arc 3 .. 5), second turn 7 .. 13 (arc 9 .. 12),
        // split at 7 (N - 2 = 13).
        {"first turn grows after: the split moves up", 4, 0, {}, 7, {2, 3, 1, U}, {2, 3, 1, U}, 8},
        {"second turn grows before: the split moves down", 4, 1, {}, 7, {3, 1, U, 1}, {3, 1, U, 1}, 6},
        {"second turn grows before, the first out of reach", 4, 1, {{0, 2, 1}, {1, 2, U}}, 7, {3, 1, U, 1},
         {3, 1, U, 1}, 6},
        {"first turn shrinks after: no split", 4, 0, {}, 6, {2, 1, 2, U}, {2, 1, 2, U}, -1},
        {"second turn shrinks before: no split", 4, 1, {}, 8, {1, 1, U, 2}, {1, 1, U, 2}, -1},
        {"first turn grows after up to the second", 4, 0, {{0, 2, 1}}, 6, {2, 2, 2, U}, {2, 2, 2, U}, 7},

        // Three flights, oblique top: the top zone lies on the second turn's last step 13.
        {"top zone on the last step of a turn does not grow", 5, 2, {{2, 0, U}}, 13, {0, 0, U, 0},
         {-1, 0, U, 0}, 8},
    };
    for (const Row& r : rows) {
        for (int spoiled : {1, 0}) {
            SCOPED_TRACE(::testing::Message() << stairs[r.stair].name << ": " << r.what
                                              << (spoiled ? ", as edited" : ", after the zone limits"));
            ACStair s(*built[r.stair]);
            ACWLine& w = s.m_wline;
            for (const auto& [k, before, after] : r.preset) {
                if (before != U)
                    w.m_zones[k].m_before = before;
                if (after != U)
                    w.m_zones[k].m_after = after;
            }
            if (spoiled)
                w.m_inner_edge_angles[1] -= kPi / 2;  // along the walking line: misses the inner side
            ACWZone& z = w.m_zones[r.zone];
            Errors errors;
            ASSERT_EQ(s.ChangeWindingZoneAtStep(&z, r.s), spoiled ? -5 : 0);
            const Side& e = spoiled ? r.edited : r.limited;
            EXPECT_EQ(z.m_before, e.before);
            EXPECT_EQ(z.m_after, e.after);
            if (e.next_before != U) {
                EXPECT_EQ(w.m_zones[r.zone + 1].m_before, e.next_before);
            }
            if (e.prev_after != U) {
                EXPECT_EQ(w.m_zones[r.zone - 1].m_after, e.prev_after);
            }
            EXPECT_EQ(w.m_split_step, r.split);
        }
    }
}

TEST(ACStairChain, WLineParamsRoundTrip)
{
    auto s = NewStair(3, 1, 0);
    int ip[ACSTAIR_WLINE_PARAMS];
    double dp[ACSTAIR_WLINE_PARAMS];
    ASSERT_EQ(s->GetWLineIntParams(ip, ACSTAIR_WLINE_PARAMS), 1);
    ASSERT_EQ(s->GetWLineDoubleParams(dp, ACSTAIR_WLINE_PARAMS), 1);
    EXPECT_EQ(ip[4], 1);
    EXPECT_EQ(ip[0], 0);
    EXPECT_EQ(ip[127], 0);
    EXPECT_EQ(dp[0], 50.0);
    EXPECT_EQ(dp[64], 20.0);
    EXPECT_EQ(dp[67], 200.0);
    EXPECT_EQ(dp[127], 50.0);
    for (int k : {4, 5, 9, 10, 32, 33, 34, 35, 64, 65, 66, 67})
        ip[k] = k + 1;
    for (int k : {8, 11, 16, 19, 24, 27, 32, 34, 64, 67})
        dp[k] = 100.0 + k;
    ip[7] = 99;   // not a parameter: not taken
    dp[7] = 99.0;
    ACStair t(*s);
    ASSERT_EQ(t.SetWLineIntParams(ip, ACSTAIR_WLINE_PARAMS), 1);
    ASSERT_EQ(t.SetWLineDoubleParams(dp, ACSTAIR_WLINE_PARAMS), 1);
    int ip2[ACSTAIR_WLINE_PARAMS];
    double dp2[ACSTAIR_WLINE_PARAMS];
    t.GetWLineIntParams(ip2, ACSTAIR_WLINE_PARAMS);
    t.GetWLineDoubleParams(dp2, ACSTAIR_WLINE_PARAMS);
    ip[7] = 0;
    dp[7] = 50.0;
    for (int k = 0; k < ACSTAIR_WLINE_PARAMS; ++k) {
        EXPECT_EQ(ip2[k], ip[k]) << k;
        EXPECT_EQ(dp2[k], dp[k]) << k;
    }
}

TEST(ACStairChain, HandOver)
{
    auto s = NewStair(1, 1, 0);
    EXPECT_EQ(s->m_banister.m_mid_offset, s->m_dim.m_w[0]);
    // One flight has no turn: its derived first turn angle is 0, not 90.
    EXPECT_EQ(s->m_banister.m_right_corners, ACStair::BanisterSquareTurns(1, s->m_dim));
    EXPECT_EQ(s->m_banister.m_type, 1);
    EXPECT_EQ(s->m_banister.m_hr_base, s->m_dim.m_storey_h);
    EXPECT_EQ(s->m_banister.m_side_parts[0].m_ban_type, 1);
    EXPECT_EQ(s->m_banister.m_side_parts[3].m_side, 1);
    EXPECT_EQ(s->m_banister.m_string_rise_step[1], 0.0);

    auto t = NewStair(2, 1, 0);
    EXPECT_EQ(t->m_banister.m_right_corners, 1);
    EXPECT_EQ(t->m_banister.m_mid_offset, t->m_dim.m_w[0]);
    ACStairDim d(t->m_dim);
    d.m_a[0] = 80.0;
    ASSERT_EQ(t->RecalcFromNewDimensions(d, 0, 0), 0);
    EXPECT_EQ(t->m_banister.m_right_corners, 0);
    EXPECT_EQ(t->m_banister.m_side_parts[0].m_cut_mask, 42);
    EXPECT_EQ(t->m_banister.m_side_parts[1].m_cut_mask, 21);
    EXPECT_EQ(t->m_banister.m_side_parts[4].m_cut_allow, 21);
    EXPECT_NEAR(t->m_banister.m_side_parts[0].m_angle1, 80.0 * kPi / 180.0, 1e-12);

    // Three flights turning 80 and 70 degrees: each corner's angle at the end of the flight
    // before it and the start of the flight after it, on both sides; the cut masks of the
    // flights at the turns that are not square (42 ending, 21 starting, or-ed in between).
    auto three = NewStair(3, 1, 0);
    ACStairDim d3(three->m_dim);
    d3.m_a[0] = 80.0;
    d3.m_a[1] = 70.0;
    d3.m_l[1] = 4000.0;
    ASSERT_EQ(three->RecalcFromNewDimensions(d3, 0, 0), 0);
    EXPECT_EQ(three->m_banister.m_right_corners, 0);
    EXPECT_EQ(ACStair::BanisterSquareTurns(3, three->m_dim), 0);
    for (int side = 0; side < 2; ++side) {
        const ACBanisterSidePart* sp = &three->m_banister.m_side_parts[3 * side];
        EXPECT_NEAR(sp[0].m_angle1, 80.0 * kPi / 180.0, 1e-12) << side;
        EXPECT_NEAR(sp[1].m_angle0, 80.0 * kPi / 180.0, 1e-12) << side;
        EXPECT_NEAR(sp[1].m_angle1, 70.0 * kPi / 180.0, 1e-12) << side;
        EXPECT_NEAR(sp[2].m_angle0, 70.0 * kPi / 180.0, 1e-12) << side;
        EXPECT_EQ(sp[0].m_cut_allow, 42) << side;
        EXPECT_EQ(sp[1].m_cut_allow, 21 | 42) << side;
        EXPECT_EQ(sp[2].m_cut_allow, 21) << side;
    }
    ACStairDim square(three->m_dim);
    square.m_a[0] = square.m_a[1] = 90.0;
    EXPECT_EQ(ACStair::BanisterSquareTurns(3, square), 1);
    square.m_a[1] = 89.0;
    EXPECT_EQ(ACStair::BanisterSquareTurns(3, square), 0);
    EXPECT_EQ(ACStair::BanisterSquareTurns(2, square), 1);  // the second turn belongs to no stair of two flights

    // Stringer builders refuse the wrong type or a stair without finished steps, and leave
    // the stringers as they were.
    EXPECT_EQ(t->CalculateNewSaddledStrings(1), -1);
    EXPECT_EQ(t->CalculateNewLateralStrings(1), -1);
    EXPECT_EQ(t->CopyStringLinesToBanister(17, 0), 17);
    auto lat = NewStair(2, 1, 3);
    const ACStrings inner = lat->m_strings[0];
    EXPECT_EQ(lat->CalculateNewSaddledStrings(1), -1);
    lat->m_calc_state = 4;
    EXPECT_EQ(lat->CalculateNewLateralStrings(1), -1);
    lat->m_calc_state = 6;
    stair_compare::ExpectPathsEqual(inner.m_upper_edge, lat->m_strings[0].m_upper_edge, "stringer kept");
    EXPECT_EQ(lat->CalculateNewLateralStrings(0), 0);
    EXPECT_NE(lat->CopyStringLinesToBanister(17, 1), 17);
    EXPECT_EQ(lat->m_banister.m_string_rise_step[0], lat->m_constr.m_dstep);
    EXPECT_EQ(lat->m_banister.m_string_rise_lnd[1], lat->m_constr.m_lnd_dstep);

    // Beam offsets: finite for the beam types, 0 for a type without beams.
    for (int side : {0, 1})
        for (int f : {-1, 0, 1, 5})
            EXPECT_TRUE(std::isfinite(t->GetBeamOffset(f, side))) << side << " " << f;
    t->m_constr.m_type = 9;
    EXPECT_EQ(t->GetBeamOffset(0, 1), 0.0);
    t->m_constr.m_type = 0;

    // With the railing count 0 nothing is handed over.
    t->m_nbanisters = 0;
    const ACBanister before(t->m_banister);
    t->m_dim.m_storey_h = 3000.0;
    t->CalculateBanister(1);
    EXPECT_EQ(t->m_banister.m_hr_base, before.m_hr_base);
    stair_compare::ExpectBanistersEqual(before, t->m_banister, true, "railing off");
}

// After storey-height changes up and down, every post foot and every control point's height
// is what a side part that never saw the lines before reads from the lines as they are now:
// the post feet on the lowered stringer top, the control points on the nosing line.
TEST(ACStairChain, StoreyHeightChangesLeavePostsAndControlPointsOnTheLinesOfNow)
{
    for (int nflights = 1; nflights <= 3; ++nflights)
        for (int type = 0; type <= 3; ++type) {
            SCOPED_TRACE(::testing::Message() << nflights << " flights, type " << type);
            auto s = NewStair(nflights, 1, type);
            for (double h : {2900.0, 2760.0, 2500.0}) {
                SCOPED_TRACE(h);
                ACStairDim d(s->m_dim);
                d.m_storey_h = h;
                ASSERT_EQ(s->RecalcFromNewDimensions(d, 1, 1), 0);
                int posts = 0, controls = 0;
                for (const ACBanisterSidePart& sp : s->m_banister.m_side_parts) {
                    ACBanisterSidePart probe;
                    probe.m_line = sp.m_line;
                    probe.m_step_line = sp.m_step_line;
                    probe.m_string_line = sp.m_string_line;
                    probe.m_constr_type = sp.m_constr_type;
                    probe.m_post_measurement = sp.m_post_measurement;
                    probe.m_post_step_ds0 = sp.m_post_step_ds0;
                    probe.m_post_step_ds1 = sp.m_post_step_ds1;
                    probe.m_post_d = sp.m_post_d;
                    probe.m_overlap = sp.m_overlap;
                    probe.m_post_range0 = sp.m_post_range0;
                    probe.m_post_range1 = sp.m_post_range1;
                    for (int i = 0; i < sp.m_nposts; ++i, ++posts) {
                        probe.PlacePost(0, sp.m_posts[i].m_station);
                        EXPECT_EQ(sp.m_posts[i].m_z, probe.m_posts[0].m_z) << "post " << i;
                    }
                    for (int i = 0; i < sp.m_ncontrols; ++i, ++controls)
                        EXPECT_EQ(sp.m_controls[i].m_height, probe.GetHandrailHeightAt(sp.m_controls[i].m_station))
                            << "control point " << i;
                }
                EXPECT_GT(posts, 0);
                EXPECT_GT(controls, 0);
            }
        }
}

// A construction of another type keeps nothing of the one before: its lines are those built
// from nothing with the same settings, as an opened project builds them.
TEST(ACStairChain, ConstructionTypeChangeLeavesNothingOfTheTypeBefore)
{
    for (int from = 0; from <= 3; ++from)
        for (int to = 0; to <= 3; ++to) {
            if (from == to)
                continue;
            SCOPED_TRACE(::testing::Message() << "type " << from << " to " << to);
            auto s = NewStair(2, 1, from);
            ACConstr other(s->m_constr);
            other.m_type = to;
            ASSERT_EQ(s->RecalcFromNewConstr(other), 0);
            // The lines built from nothing, as an opened project builds them.
            auto fresh = NewStair(2, 1, to);
            ACConstr settings(other);
            settings.ResetGeometry();
            ASSERT_EQ(fresh->m_constr.m_type, to);
            ASSERT_EQ(fresh->RecalcFromNewConstr(settings), 0);
            stair_compare::ExpectConstrSame(fresh->m_constr, s->m_constr, "construction");
        }
}

// The beam offset of a flight and side: the start of the stair's side line of the flight,
// moved square onto the beam face the construction type puts there (the inner beam's face
// towards the inner edge, the outer beam's face towards the outer edge), and measured back
// from the start of that face along it. At the bottom of the first flight both beams start
// alike; the simple lateral stringers have no beam faces.
TEST(ACStairChain, BeamOffsets)
{
    for (int type = 0; type <= 3; ++type) {
        for (int dir : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "type " << type << ", direction " << dir);
            auto s = NewStair(2, dir, type);
            ACConstr other(s->m_constr);
            other.m_dinner_beam[1] += 70.0;  // the second flight's beams lie elsewhere
            other.m_douter_beam[1] += 45.0;
            ASSERT_EQ(s->RecalcFromNewConstr(other), 0);
            const ACConstr& c = s->m_constr;
            for (int f = 0; f < 2; ++f) {
                for (int side : {0, 1}) {
                    if (type == 3) {
                        EXPECT_EQ(s->GetBeamOffset(f, side), 0.0);
                        continue;
                    }
                    const double lateral = c.ProfileWidth() + c.m_dstep_beam;
                    double e = 0.0;
                    if (side == 1)
                        e = type == 1 ? dir * lateral : -dir * c.m_dinner_beam[f];
                    else
                        e = type == 1 ? -dir * lateral : dir * c.m_douter_beam[f];
                    const BCLine& l = side == 1 ? s->m_shapes.m_inner_fl[f] : s->m_shapes.m_outer_fl[f];
                    const BCLine& face = side == 1 ? c.m_beam_a[f] : c.m_beam_d[f];
                    const double px = l.m_x1 + e * l.m_cos, py = l.m_y1 - e * l.m_sin;
                    // The moved point lies on the face, which runs along the flight.
                    EXPECT_NEAR((px - face.m_x1) * face.m_cos - (py - face.m_y1) * face.m_sin, 0.0, 1e-6)
                        << "flight " << f << " side " << side;
                    EXPECT_NEAR(face.m_sin * l.m_sin + face.m_cos * l.m_cos, 1.0, 1e-9);
                    const double along = (px - face.m_x1) * face.m_sin + (py - face.m_y1) * face.m_cos;
                    EXPECT_NEAR(s->GetBeamOffset(f, side), -along, 1e-6) << "flight " << f << " side " << side;
                }
            }
            EXPECT_NEAR(s->GetBeamOffset(0, 0), s->GetBeamOffset(0, 1), 1e-6);
            // Flights outside the stair are clamped to its first and last flight.
            for (int side : {0, 1}) {
                EXPECT_EQ(s->GetBeamOffset(-1, side), s->GetBeamOffset(0, side));
                EXPECT_EQ(s->GetBeamOffset(5, side), s->GetBeamOffset(1, side));
            }
        }
    }
    // Beam faces left from an earlier construction type are not measured for type 3.
    auto s = NewStair(2, 1, 0);
    ASSERT_NE(s->GetBeamOffset(0, 0), 0.0);
    s->m_constr.m_type = 3;
    EXPECT_EQ(s->GetBeamOffset(0, 0), 0.0);
    EXPECT_EQ(s->GetBeamOffset(1, 1), 0.0);
}

}  // namespace
