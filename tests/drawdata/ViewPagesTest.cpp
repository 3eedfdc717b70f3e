// The print views of the parts model on whole pages as the drawing dump builds and renders
// them: every page of the steps view, the railing parts view and both parts lists of a
// hand-made parts model renders without a Cairo error with its ink inside the page; golden
// text dumps of them; and the views of the default stairs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/draw2d/KCGraphics.h"
#include "tests/common/Golden.h"
#include "tests/drawdata/PlanFixture.h"
#include "tests/drawdata/SampleParts.h"
#include "tools/drawdump/DDViews.h"

namespace {

const char* const kViewNames[] = {"plan", "steps", "banisterparts", "partslist", "partslist2"};

struct ViewCase {
    int spiral, view;
};

std::string Name(const ViewCase& c) { return std::string(c.spiral ? "spiral_" : "stair_") + kViewNames[c.view]; }

class ViewPages : public testing::TestWithParam<ViewCase> {};

TEST_P(ViewPages, RenderInsideThePageAndMatchTheirReference)
{
    const ViewCase& c = GetParam();
    auto plan = std::make_unique<drawdump::Plan>();
    IDStairDataGeneral& data = c.spiral ? static_cast<IDStairDataGeneral&>(plan->m_spiral_data) : plan->m_stair_data;
    ASSERT_EQ(sampleparts::Fill(data.m_parts, c.spiral), 1);
    drawdump::PlanOptions o;
    o.scale = 20;
    o.view = c.view;
    const int pages = plan->BuildViewOnParts(c.spiral, o);
    ASSERT_GT(pages, 0);
    std::string text;
    for (int page = 0; page < pages; ++page) {
        text += "=== page " + std::to_string(page) + "\n" + plan->Text(page);
        // The ink inside the page (a margin of a paper millimetre for pen widths and text).
        BCDrawBlock* p = data.GetPage(page);
        data.CalcBlockExtents(p, plan->Scale(), -1, 0, 0, 0);
        const double e = plan->Scale() * 1.0;
        EXPECT_GE(p->m_d[0], -e) << page;
        EXPECT_GE(p->m_d[1], -e) << page;
        EXPECT_LE(p->m_d[2], plan->PageWidth() + e) << page;
        EXPECT_LE(p->m_d[3], plan->PageHeight() + e) << page;
        const int px = std::getenv("KALVORN_VIEW_PNG") ? 8 : 2;  // pixels a paper millimetre
        KCRasterImage image(420 * px, 297 * px);
        plan->Render(image.Graphics(), page, image.Width(), image.Height());
        EXPECT_EQ(image.Graphics().m_status, 0) << page;
        int ink = 0;
        for (int y = 0; y < image.Height(); y += 2)
            for (int x = 0; x < image.Width(); x += 2)
                ink += image.GetPixel(x, y) != 0xFFFFFF;
        EXPECT_GT(ink, 50) << page;
        if (const char* dir = std::getenv("KALVORN_VIEW_PNG"))
            image.WritePng(std::string(dir) + "/" + Name(c) + "_" + std::to_string(page) + ".png");
    }
    const std::string diff = kctest::CompareGolden(text, "drawdata/views/" + Name(c) + ".txt");
    EXPECT_TRUE(diff.empty()) << diff;
}

INSTANTIATE_TEST_SUITE_P(Views, ViewPages,
                         testing::Values(ViewCase{0, 1}, ViewCase{0, 2}, ViewCase{0, 3}, ViewCase{0, 4},
                                         ViewCase{1, 1}, ViewCase{1, 2}, ViewCase{1, 4}),
                         [](const testing::TestParamInfo<ViewCase>& i) { return Name(i.param); });

// The default stairs through the dump: every page of each view renders without error. (The
// landed build makes no members yet, so the views stay empty until the member builders come.)
TEST(ViewPages, DefaultStairs)
{
    for (int kind : {1000, 2000, 3000}) {
        drawdump::StairChoice choice;
        choice.kind = kind;
        choice.flights = kind == 3000 ? 1 : 2;
        auto stairs = plantest::Default(choice);
        for (int view = 1; view <= 4; ++view) {
            drawdump::Plan plan;
            drawdump::PlanOptions o;
            o.view = view;
            const int pages = plan.Build(*stairs, o);
            EXPECT_GE(pages, 0);
            int blocks = 0;
            for (int page = 0; page < pages; ++page) {
                KCRasterImage image(420, 297);
                plan.Render(image.Graphics(), page, image.Width(), image.Height());
                EXPECT_EQ(image.Graphics().m_status, 0) << kind << " view " << view << " page " << page;
                for (int i = 0; i < plan.Data().GetPage(page)->m_count; ++i)
                    blocks += plan.Data().GetPage(page)->m_list[i]->m_kind == BC_DRAW_INSERT_BLOCK;
            }
            // The railing parts view: a block per railing member record; the lists: a row (a
            // cut block) per member record of their selection.
            const IDExportMetaData& parts = plan.Data().m_parts;
            int railing = 0, stair = 0, rows = 0;
            for (int i = 0; i < parts.m_member_count; ++i) {
                const int u = parts.GetMember(i)->m_usage;
                railing += u >= 1 && u <= 10;
                stair += u >= 15 && u != ID_USAGE_STEP;
                rows += u <= 15;
            }
            if (view == drawdump::DD_VIEW_BANISTER_PARTS)
                EXPECT_EQ(blocks, railing) << kind;
            int cut_blocks = 0;
            for (int i = 0; i < plan.Data().m_registry.GetBlockCount(); ++i)
                cut_blocks += std::string(plan.Data().m_registry.GetBlock(i)->m_name).starts_with("CUTBLOCK_") &&
                              !std::string(plan.Data().m_registry.GetBlock(i)->m_name).ends_with("arc");
            if (view == drawdump::DD_VIEW_PARTS_LIST || view == drawdump::DD_VIEW_PARTS_LIST2) {
                int shapes = 0;
                for (int i = 0; i < parts.m_member_count; ++i)
                    if (view == drawdump::DD_VIEW_PARTS_LIST ? parts.GetMember(i)->m_usage >= 15 &&
                                                                   parts.GetMember(i)->m_usage != ID_USAGE_STEP
                                                             : parts.GetMember(i)->m_usage <= 15)
                        shapes += (parts.GetMember(i)->m_start_joint.m_type == 1) +
                                  (parts.GetMember(i)->m_end_joint.m_type == 1);
                EXPECT_EQ(cut_blocks, (view == drawdump::DD_VIEW_PARTS_LIST ? stair : rows) + shapes) << kind;
            }
        }
    }
}

}  // namespace
