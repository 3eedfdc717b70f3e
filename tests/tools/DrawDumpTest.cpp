// The drawing dump renders the default floor plan of every stair kind: no Cairo error, the plan
// whole on the sheet, and its ink where the page layout measured the plan: never more than 2
// pixels beyond the plan's box (the tips of the dimension ticks overhang their lines by less
// than a millimetre), and reaching the box but where a dimension's text, which the box counts
// beyond its dimension line, lies on the measured side (at most its height inside).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/draw2d/KCGraphics.h"
#include "tests/common/TestData.h"
#include "tools/drawdump/DDPlan.h"
#include "tools/drawdump/DDViews.h"
#include "tools/drawdump/DDStairs.h"

namespace {

struct Layout {
    const char* name;
    int kind, flights, type;
};

class DrawDump : public testing::TestWithParam<Layout> {};

TEST_P(DrawDump, RendersTheDefaultPlanWhereItWasMeasured)
{
    const Layout& l = GetParam();
    drawdump::StairChoice choice;
    choice.kind = l.kind;
    choice.flights = choice.wlines = l.flights;
    choice.type = l.type;
    drawdump::Stairs stairs;
    std::string error;
    ASSERT_EQ(stairs.MakeDefault(choice, error), 1) << error;
    drawdump::Plan plan;
    ASSERT_EQ(plan.Build(stairs, drawdump::PlanOptions()), 1);

    const int w = 840, h = 594;  // 2 pixels a millimetre
    KCRasterImage image(w, h);
    plan.Render(image.Graphics(), 0, w, h);
    EXPECT_EQ(image.Graphics().m_status, 0);

    // The plan's box as the page layout computed it (the strip left out), in pixels.
    IDStairDataGeneral& data = const_cast<IDStairDataGeneral&>(plan.Data());
    data.CalcBlockExtents(data.GetPage(0), plan.Scale(), -1, 0, 0, 0);
    const double* box = data.GetPage(0)->m_d;
    const double k = w / plan.PageWidth();
    const double left = box[0] * k, right = box[2] * k, top = h - box[3] * k, bottom = h - box[1] * k;
    // Ink outside the stair information strip (the lowest 5 mm of the sheet's right 250 mm).
    const int strip_top = h - 5 * 2 - 2, strip_left = w - 250 * 2 - 2;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (y >= strip_top && x >= strip_left)
                continue;
            if (image.GetPixel(x, y) != 0xFFFFFF) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    ASSERT_GE(x1, 0) << "no ink";
    EXPECT_GT(x0, 0);
    EXPECT_GT(y0, 0);
    EXPECT_LT(x1, w - 1);
    EXPECT_LT(y1, h - 1) << "the plan lies inside the sheet";
    const double text = 2.5 * 2;  // the dimension texts' height in pixels
    EXPECT_GE(x0, left - 2.0);
    EXPECT_LE(x1, right + 2.0);
    EXPECT_GE(y0, top - 2.0);
    EXPECT_LE(y1, bottom + 2.0);
    EXPECT_LE(x0, left + text + 2.0);
    EXPECT_GE(x1, right - text - 2.0);
    EXPECT_LE(y0, top + text + 2.0);
    EXPECT_GE(y1, bottom - text - 2.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawDump,
                         testing::Values(Layout{"winding_one_flight", 1000, 1, -1},
                                         Layout{"winding_three_flights_lateral", 1000, 3, 1},
                                         Layout{"rectangular_two_flights", 2000, 2, -1},
                                         Layout{"rectangular_three_flights_channels", 2000, 3, 3},
                                         Layout{"spiral_spindle", 3000, 1, -1}, Layout{"spiral_stringers", 3000, 1, 3}),
                         [](const testing::TestParamInfo<Layout>& i) { return std::string(i.param.name); });

TEST(DrawDump, WritesPngAndSvg)
{
    drawdump::Stairs stairs;
    std::string error;
    drawdump::StairChoice choice;
    ASSERT_EQ(stairs.MakeDefault(choice, error), 1) << error;
    drawdump::Plan plan;
    plan.Build(stairs, drawdump::PlanOptions());
    const std::string dir = kctest::TempDir("drawdump");
    ASSERT_EQ(plan.WritePng(dir + "/plan.png", 2.0, error), 1) << error;
    ASSERT_EQ(plan.WriteSvg(dir + "/plan.svg", 2.0, error), 1) << error;
    std::ifstream png(dir + "/plan.png", std::ios::binary), svg(dir + "/plan.svg", std::ios::binary);
    const std::string p((std::istreambuf_iterator<char>(png)), {}), s((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_EQ(p.substr(1, 3), "PNG");
    EXPECT_NE(s.find("<svg"), std::string::npos);
    EXPECT_EQ(plan.WritePng(dir + "/missing/plan.png", 2.0, error), 0);
    EXPECT_EQ(stairs.Load(dir + "/plan.png", error), 0) << "a picture is no project";
    EXPECT_FALSE(error.empty());
}

}  // namespace

// The stringer view, the export drawing and the railing side view of every kind: every page
// renders without a Cairo error; the export drawing fits its sheet.
TEST(DrawDump, RendersEveryPageOfTheFurtherViews)
{
    for (int kind : {1000, 2000, 3000})
        for (int view : {drawdump::DD_VIEW_STRINGERS, drawdump::DD_VIEW_EXPORT, drawdump::DD_VIEW_BANISTER_SIDES}) {
            SCOPED_TRACE(kind * 10 + view);
            drawdump::StairChoice choice;
            choice.kind = kind;
            choice.flights = choice.wlines = kind == 3000 ? 1 : 2;
            drawdump::Stairs stairs;
            std::string error;
            ASSERT_EQ(stairs.MakeDefault(choice, error), 1) << error;
            drawdump::PlanOptions options;
            options.view = view;
            options.scale = 20;
            drawdump::Plan plan;
            const int pages = plan.Build(stairs, options);
            if (view == drawdump::DD_VIEW_EXPORT) {
                EXPECT_EQ(pages, 1);
                const IDStairDataGeneral& d = plan.Data();
                EXPECT_LE(d.m_total_width, plan.PageWidth() + 1e-6);
                EXPECT_LE(d.m_total_height, plan.PageHeight() + 1e-6);
            }
            for (int p = 0; p < pages; ++p) {
                KCRasterImage image(420, 297);
                plan.Render(image.Graphics(), p, 420, 297);
                EXPECT_EQ(image.Graphics().m_status, 0) << p;
            }
        }
}
