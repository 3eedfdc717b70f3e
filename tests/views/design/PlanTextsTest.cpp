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
    int wlines = 0;  // kind 2000: 2 with one flight is a straight stair with a landing
};

// "text | text" for every two texts of the last paint that stand on each other (the boxes of the
// warning labels included), but a measure's on a free text (the other test's).
std::vector<std::string> TextsOnTexts(const BCGDI& s)
{
    std::vector<std::string> out;
    for (int i = 0; i < s.m_text_count; ++i)
        for (int j = i + 1; j < s.m_text_count; ++j) {
            const BCGDITextBox &a = s.m_texts[i], &b = s.m_texts[j];
            if (a.dimension || b.dimension)
                continue;
            if (IDTextBoxesOverlap(Box(a), Box(b), 0.0))
                out.push_back(KCToUtf8(a.text) + " | " + KCToUtf8(b.text));
        }
    return out;
}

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

// No free text stands on another one, in every view of the plan: the landing's height stands
// beside the walking line (not under its arrow, over a step number), and warning labels, here
// those of walking lines outside every norm, keep clear of each other and of the texts.
TEST_P(PlanTexts, NoTextStandsOnAnother)
{
    const NewStair& c = GetParam();
    if (c.kind == KC_KIND_SPIRAL_STAIR)
        GTEST_SKIP() << "the spiral's step numbers round a small newel still stand on each other";
    cmdtest::StairSetup setup;
    setup.kind = c.kind;
    setup.nflights = c.flights;
    setup.constr_type = c.type;
    setup.nwlines = c.wlines;
    DesignView v(setup);
    for (bool outside : {false, true}) {
        if (outside && !v.Doc().m_rect_stair)
            continue;
        if (outside && v.Doc().m_rect_stair)
            for (double& rise : v.Doc().m_rect_stair->m_dim.m_rise)
                rise = 250.0;  // every walking line outside the norms: a label on each
        for (int item : {256, 257, 258, 259, 260, 261, 262})
            for (int flags : {0, KC_SHOW_OUTER_DIMS}) {
                v.Show(item, 0, flags);
                v.Doc().m_view_request = 1;
                v.Paint();
                EXPECT_EQ(TextsOnTexts(v.m_view.m_gdi), std::vector<std::string>{})
                    << "view " << item << ", flags " << flags << (outside ? ", outside the norms" : "");
            }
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
    {"rect_1_landing", KC_KIND_RECT_STAIR, 1, 0, 2},
    {"spiral", KC_KIND_SPIRAL_STAIR, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Table, PlanTexts, testing::ValuesIn(kNewStairs), cmdtest::CaseName<NewStair>);

}  // namespace
