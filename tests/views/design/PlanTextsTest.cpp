// The texts of the plan on the stairs a new project starts with: no measure's text stands on
// a step number or another free text of the plan, in any view of the plan, with and without
// the outer measures.

#include "drawdata/IDTextBoxes.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/KCHitCode.h"

namespace {

using designtest::DesignView;

IDTextBox Box(const BCGDITextBox& t)
{
    IDTextBox b;
    for (int i = 0; i < 4; ++i) {
        b.x[i] = t.x[i];
        b.y[i] = t.y[i];
    }
    b.text = t.text;
    return b;
}

// "measure | text" for every measure's text that stands on a free text of the last paint.
std::vector<std::string> MeasuresOnTexts(const BCGDI& s)
{
    std::vector<std::string> out;
    for (int i = 0; i < s.m_text_count; ++i)
        for (int j = 0; j < s.m_text_count; ++j)
            if (s.m_texts[i].dimension && !s.m_texts[j].dimension &&
                IDTextBoxesOverlap(Box(s.m_texts[i]), Box(s.m_texts[j]), 0.0))
                out.push_back(KCToUtf8(s.m_texts[i].text) + " | " + KCToUtf8(s.m_texts[j].text));
    return out;
}

struct NewStair {
    const char* name;
    int kind, flights, type;
};

class PlanTexts : public testing::TestWithParam<NewStair> {};

TEST_P(PlanTexts, NoMeasureStandsOnAStepNumber)
{
    const NewStair& c = GetParam();
    cmdtest::StairSetup setup;
    setup.kind = c.kind;
    setup.nflights = c.flights;
    setup.constr_type = c.type;
    DesignView v(setup);
    for (int item : {256, 257, 258, 259, 260, 261, 262})
        for (int flags : {0, KC_SHOW_OUTER_DIMS}) {
            v.Show(item, 0, flags);
            v.Doc().m_view_request = 1;
            v.Paint();
            const BCGDI& s = v.m_view.m_gdi;
            if (item == 256) {
                int numbers = 0;
                for (int i = 0; i < s.m_text_count; ++i)
                    numbers += !s.m_texts[i].dimension;
                ASSERT_GT(numbers, 0) << "the plan writes its step numbers";
            }
            EXPECT_EQ(MeasuresOnTexts(s), std::vector<std::string>{}) << "view " << item << ", flags " << flags;
        }
}

// The kinds with their usual flight counts and construction, and the constructions beside the
// steps that add measures across the last flight.
const NewStair kNewStairs[] = {
    {"winding_1", KC_KIND_STAIR, 1, 0},
    {"winding_2", KC_KIND_STAIR, 2, 0},
    {"winding_3", KC_KIND_STAIR, 3, 0},
    {"winding_3_lateral_stringers", KC_KIND_STAIR, 3, 3},
    {"rect_1", KC_KIND_RECT_STAIR, 1, 0},
    {"rect_2", KC_KIND_RECT_STAIR, 2, 0},
    {"rect_3", KC_KIND_RECT_STAIR, 3, 0},
    {"rect_2_lateral_beams", KC_KIND_RECT_STAIR, 2, 1},
    {"spiral", KC_KIND_SPIRAL_STAIR, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, PlanTexts, testing::ValuesIn(kNewStairs), cmdtest::CaseName<NewStair>);

}  // namespace
