#include "commands/DlgSpiralRisesRecord.h"

#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

#include <gtest/gtest.h>

#include "tests/model/StairCompare.h"

namespace {

// The two stairs of the defaults. Spiral (a new stair, no corrections): usable radii f = 1085
// and e = 77.5, g = 1007.5; the walking area lies h = 0.3 g = 302.25 in from f and is g / 5
// wide: 581.25 .. 782.75, middle 682, where the walking line lies. Curved: f = 2935, e = 2065, g = 870; h = 348 from e, the
// area 2413 .. 2587, middle 2500, the walking line there too.
ACSpiralStair SpiralFixture()
{
    return ACSpiralStair();
}

ACSpiralStair CurvedFixture()
{
    ACSpiralStair s;
    s.m_is_spiral = 0;
    EXPECT_EQ(s.SpiralSetDefaultValues(), 1);
    return s;
}

struct FillCase {
    const char* name;
    bool spiral;
    int from_steps;
    int top_to_floor;
    double walking_r;  // the walking line moved there (0: as the defaults put it)
    double offset;     // expected
    double half_width;
    int angle_given;
    int rises_added;  // rises = treads + this
};

class SpiralRisesFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(SpiralRisesFill, TheRecordTakesTheStairsTableOffsetAndRises)
{
    const FillCase& c = GetParam();
    ACSpiralStair s = c.spiral ? SpiralFixture() : CurvedFixture();
    s.m_from_steps = c.from_steps;
    s.m_dim.m_top_to_floor = c.top_to_floor;
    if (c.walking_r > 0.0)
        s.m_steps.m_dwline[1] = c.walking_r;
    const ACSpiralStair copy(s);

    DlgSpiralRisesRecord r;
    r.m_choice = 7;
    ASSERT_EQ(FillDlgSpiralRises(s, r), 0);
    EXPECT_EQ(r.m_stair, &s);
    EXPECT_NEAR(r.m_wline_offset, c.offset, 1e-9);
    EXPECT_NEAR(SpiralHalfWalkWidth(s), c.half_width, 1e-9);
    EXPECT_EQ(r.m_angle_given, c.angle_given);
    EXPECT_EQ(r.m_rise_count, s.m_steps.m_nsteps + c.rises_added);
    EXPECT_EQ(r.m_choice, -1);
    // the table is the stair's own list for its own walking line
    int count = 0;
    const auto list = s.SpiralGetSolutions(0.0, count);
    ASSERT_EQ(static_cast<int>(r.m_solutions.size()), count);
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(r.m_solutions[static_cast<std::size_t>(k)].m_rises, list[k].m_rises);
    stair_compare::ExpectSpiralStairsEqual(s, copy, "filled");
}

void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Stairs, SpiralRisesFill,
    ::testing::Values(FillCase{"SpiralAtTheMiddle", true, 0, 0, 0.0, 0.0, 100.75, 1, 1},
                      FillCase{"SpiralMovedOut", true, 0, 0, 700.0, -18.0, 100.75, 1, 1},
                      FillCase{"SpiralStepAngleGiven", true, 1, 1, 650.0, 32.0, 100.75, 0, 0},
                      FillCase{"CurvedMovedIn", false, 0, 0, 2450.0, 50.0, 87.0, 1, 1}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

TEST(SpiralRisesFill, NoTableNoDialog)
{
    ACSpiralStair s;
    s.m_dim.m_storey_h = 50.0;  // the stair lists nothing for a storey it cannot climb
    DlgSpiralRisesRecord r;
    EXPECT_EQ(FillDlgSpiralRises(s, r), -1);
    EXPECT_FALSE(SpiralSolutionList(s, 0.0).has_value());
}

TEST(SpiralRisesWrite, TheWalkingLineMovesToTheOffsetAndTheChosenRowComesBack)
{
    struct Case {
        bool spiral;
        double offset;
        double radius, distance;  // worked from the fixtures' edges 1085 / 2065
    };
    const Case cases[] = {
        {true, 50.0, 632.0, 1085.0 - 632.0},     // spiral: measured from the outer edge
        {true, -100.75, 782.75, 302.25},         // at the walking area's outer limit
        {false, 50.0, 2450.0, 2450.0 - 2065.0},  // curved: measured from the inner edge
    };
    for (const Case& c : cases) {
        ACSpiralStair s = c.spiral ? SpiralFixture() : CurvedFixture();
        DlgSpiralRisesRecord r;
        ASSERT_EQ(FillDlgSpiralRises(s, r), 0);
        ASSERT_GT(r.m_solutions.size(), 3u);
        r.m_wline_offset = c.offset;
        r.m_choice = 2;
        const SpiralSolution* chosen = ApplyDlgSpiralRises(r, s);
        ASSERT_EQ(chosen, &r.m_solutions[2]);
        EXPECT_NEAR(s.m_steps.m_dwline[1], c.radius, 1e-9);
        EXPECT_NEAR(s.m_steps.m_dwline[0], c.distance, 1e-9);
        // the command applies the row
        EXPECT_EQ(s.ApplySolution(*chosen), 0);
        EXPECT_EQ(s.m_steps.m_nsteps, chosen->m_rises - 1);
    }
}

TEST(SpiralRisesWrite, WithoutAChoiceTheStairStaysAsItWas)
{
    for (const int choice : {-1, 100000}) {
        ACSpiralStair s = SpiralFixture();
        DlgSpiralRisesRecord r;
        ASSERT_EQ(FillDlgSpiralRises(s, r), 0);
        r.m_wline_offset = 40.0;
        r.m_choice = choice == 100000 ? static_cast<int>(r.m_solutions.size()) : choice;
        const ACSpiralStair copy(s);
        EXPECT_EQ(ApplyDlgSpiralRises(r, s), nullptr);
        stair_compare::ExpectSpiralStairsEqual(s, copy, "no choice");
    }
}

TEST(SpiralRisesTable, CellTextsInMillimetresAndDegreesInBothUnits)
{
    const SpiralSolution s{16, 171.875, 488.08, 48.0, 831.83, 19.4, 720.0};
    const std::array<std::u16string, 5> expect = {u"16 x 171.9", u"488.1 (48.00°)", u"831.83", u"19.40°",
                                                  u"720.00°"};
    for (const int unit : {0, 1}) {
        SetMeasuringUnit(unit);
        EXPECT_EQ(SpiralSolutionCells(s), expect) << "unit " << unit;
    }
    SetMeasuringUnit(0);
}

TEST(SpiralRisesTable, ColumnsSortTheRowsStably)
{
    // rises, going, step rule, slope, stair angle; rows 1 and 2 share the going, rows 0 and 3
    // the step rule
    const std::vector<SpiralSolution> rows = {
        {14, 0.0, 300.0, 0.0, 640.0, 30.0, 720.0},
        {15, 0.0, 280.0, 0.0, 620.0, 32.0, 700.0},
        {16, 0.0, 280.0, 0.0, 610.0, 31.0, 710.0},
        {17, 0.0, 260.0, 0.0, 640.0, 29.0, 690.0},
    };
    struct Case {
        int column;
        bool descending;
        std::vector<int> rises;  // the order afterwards
    };
    const Case cases[] = {
        {0, false, {14, 15, 16, 17}}, {0, true, {17, 16, 15, 14}},
        {1, false, {17, 15, 16, 14}}, {1, true, {14, 15, 16, 17}},
        {2, false, {16, 15, 14, 17}}, {2, true, {14, 17, 15, 16}},
        {3, false, {17, 14, 16, 15}}, {4, true, {14, 16, 15, 17}},
        {5, false, {14, 15, 16, 17}}, {-1, true, {14, 15, 16, 17}},
    };
    for (const Case& c : cases) {
        std::vector<SpiralSolution> sorted = rows;
        SortSpiralSolutions(sorted, c.column, c.descending);
        std::vector<int> rises;
        for (const SpiralSolution& s : sorted)
            rises.push_back(s.m_rises);
        EXPECT_EQ(rises, c.rises) << "column " << c.column << (c.descending ? " descending" : " ascending");
    }
}

}  // namespace
