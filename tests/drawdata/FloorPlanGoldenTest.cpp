// Golden text dumps of floor plans: every layout of stairs of kinds 1000 and 2000 (one to three
// flights, both run directions, the four construction types) in the three plan types with
// their options, and spiral stairs; projects of the test data besides.

#include <gtest/gtest.h>

#include <string>

#include "tests/common/Golden.h"
#include "tests/common/TestData.h"
#include "tests/drawdata/PlanFixture.h"

namespace {

// One stair configuration: the kind code, number of flights, run direction (positive for right)
// and construction type.
struct Layout {
    int kind, flights, dir, type;
};

// Gives both the test name and the golden file stem; for example {1000, 2, -1, 3} yields
// "1000_f2_left_t3". Any direction that is not positive is named left.
std::string Name(const Layout& l)
{
    return std::to_string(l.kind) + "_f" + std::to_string(l.flights) + (l.dir > 0 ? "_right" : "_left") + "_t" +
           std::to_string(l.type);
}

// The three plan types of one stair, each with its options on, at 1:50 on A3.
std::string ThreePlans(const drawdump::Stairs& stairs)
{
    // Each plan's page 0 text follows a "=== plan type N" header, so one golden file holds types
    // 0, 1 and 2 in that order and a difference can be traced to its plan.
    std::string text;
    for (int plan_type = 0; plan_type < 3; ++plan_type) {
        drawdump::PlanOptions o;
        o.plan_type = plan_type;
        drawdump::Plan plan;
        plan.Build(stairs, o);
        text += "=== plan type " + std::to_string(plan_type) + "\n" + plan.Text(0);
    }
    return text;
}

class StairPlanGolden : public testing::TestWithParam<Layout> {};

TEST_P(StairPlanGolden, MatchesItsReference)
{
    const Layout& l = GetParam();
    drawdump::StairChoice choice;
    choice.kind = l.kind;
    choice.flights = l.flights;
    // The wlines choice is set to the flight count for every layout.
    choice.wlines = l.flights;
    choice.dir = l.dir;
    choice.type = l.type;
    auto stairs = plantest::Default(choice);
    // CompareGolden yields an empty string on a match; otherwise its text is printed as the
    // failure message.
    const std::string diff = kctest::CompareGolden(ThreePlans(*stairs), "drawdata/plans/" + Name(l) + ".txt");
    EXPECT_TRUE(diff.empty()) << diff;
}

std::vector<Layout> Layouts()
{
    // 2 kinds times 3 flight counts times 2 directions times 4 types gives 48 layouts, each with
    // its own reference file.
    std::vector<Layout> all;
    for (int kind : {1000, 2000})
        for (int flights = 1; flights <= 3; ++flights)
            for (int dir : {1, -1})
                for (int type = 0; type <= 3; ++type)
                    all.push_back({kind, flights, dir, type});
    return all;
}

// The name generator has to give every parameter a distinct name made of letters, digits and
// underscores, which Name does because each field combination is unique.
INSTANTIATE_TEST_SUITE_P(Layouts, StairPlanGolden, testing::ValuesIn(Layouts()),
                         [](const testing::TestParamInfo<Layout>& i) { return Name(i.param); });

// Spiral stairs: both construction types and run directions, with walls, with a landing; and
// the projects of the test data.
struct Spiral {
    // Used both as the test name and as the reference file stem, so it must stay unique among the
    // values listed below.
    const char* name;
    int type, dir, walls, landing;
};

class SpiralPlanGolden : public testing::TestWithParam<Spiral> {};

TEST_P(SpiralPlanGolden, MatchesItsReference)
{
    const Spiral& s = GetParam();
    drawdump::StairChoice choice;
    choice.kind = 3000;
    choice.type = s.type;
    choice.dir = s.dir;
    choice.walls = s.walls;
    choice.landing = s.landing;
    auto stairs = plantest::Default(choice);
    drawdump::Plan plan;
    // Spiral stairs get a single plan with default options instead of the three plan types used
    // for the other kinds.
    plan.Build(*stairs, drawdump::PlanOptions());
    const std::string diff = kctest::CompareGolden(plan.Text(0), std::string("drawdata/plans/") + s.name + ".txt");
    EXPECT_TRUE(diff.empty()) << diff;
}

INSTANTIATE_TEST_SUITE_P(Spirals, SpiralPlanGolden,
                         testing::Values(Spiral{"3000_spindle_right", 4, 1, 0, 0},
                                         Spiral{"3000_spindle_left_walls", 4, -1, 1, 0},
                                         Spiral{"3000_stringers_right", 3, 1, 0, 0},
                                         Spiral{"3000_stringers_left_walls_landing", 3, -1, 1, 2}),
                         [](const testing::TestParamInfo<Spiral>& i) { return std::string(i.param.name); });

class ProjectPlanGolden : public testing::TestWithParam<const char*> {};

TEST_P(ProjectPlanGolden, MatchesItsReference)
{
    // Projects are read from .kc6 files under the test data's projects directory.
    auto stairs = plantest::Loaded(kctest::DataPath(std::string("projects/") + GetParam() + ".kc6"));
    std::string text;
    // Kind 3000 projects follow the spiral suite with one default plan; all other kinds follow the
    // layout suite with three plans.
    if (stairs->Kind() == 3000) {
        drawdump::Plan plan;
        plan.Build(*stairs, drawdump::PlanOptions());
        text = plan.Text(0);
    } else {
        text = ThreePlans(*stairs);
    }
    // The "project_" prefix keeps project references apart from the generated layout files in the
    // same directory.
    const std::string diff = kctest::CompareGolden(text, std::string("drawdata/plans/project_") + GetParam() + ".txt");
    EXPECT_TRUE(diff.empty()) << diff;
}

INSTANTIATE_TEST_SUITE_P(Projects, ProjectPlanGolden,
                         testing::Values("1000_three_flights_lateral_stringers_rotations",
                                         "1000_two_flights_measured", "2000_one_flight_landing_lateral_beams_left",
                                         "2000_three_flights_one_landing",
                                         "2000_three_flights_two_landings_lateral_stringers",
                                         "2000_two_flights_step_mode", "3000_curved",
                                         "3000_own_step_angles_foot_brackets", "3000_spindle_left_posts"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
