// Texts that can be read on every print page of the default stairs: the pages as the print
// view paints them at the defaults (A4 portrait, 1 : 20, title block), each text's box as the
// renderer writes it; no two texts stand on each other and none crosses the frame or the title
// block.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/PrintContext.h"
#include "drawdata/IDStairDataGeneral.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/file/BCDrawBlock.h"
#include "foundation/geometry/BCLine.h"
#include "output/print/PrintViewCore.h"
#include "tests/output/print/PrintFixture.h"

namespace {

std::vector<const BCDrawObject*> Objects(const BCDrawBlock* b)
{
    std::vector<const BCDrawObject*> out;
    for (int i = 0; b && i < b->m_count && b->m_list[i]; ++i)
        out.push_back(b->m_list[i]);
    return out;
}

struct PageFaults {
    std::vector<std::string> overlaps;  // "text | text"
    std::vector<std::string> crossing;  // texts over the frame or the title block
    bool oversize = false;              // the drawing itself runs past the drawing window
};

// The faults of a page block drawn at scale n in the drawing window 0..w x 0..h (y = 0 the
// title block's upper edge).
PageFaults Measure(IDStairDataGeneral& data, const BCDrawBlock* page, int n, double w, double h)
{
    PageFaults f;
    const double margin = 0.05 * n;
    f.overlaps = IDTextOverlaps(page, n, margin);
    for (const IDTextBox& b : IDCollectTextBoxes(page, n)) {
        const double x0 = *std::min_element(b.x, b.x + 4), x1 = *std::max_element(b.x, b.x + 4);
        const double y0 = *std::min_element(b.y, b.y + 4), y1 = *std::max_element(b.y, b.y + 4);
        if (x0 < -margin || y0 < -margin || x1 > w + margin || y1 > h + margin)
            f.crossing.push_back(KCToUtf8(b.text));
    }
    data.CalcDrawnExtents(const_cast<BCDrawBlock*>(page), n, 0);
    // The cut sketches of the parts lists stand clear of the angles beside them (the sizes
    // written small inside a sketch belong to it).
    for (const BCDrawObject* o : Objects(page))
        if (o->m_kind == BC_DRAW_INSERT_BLOCK) {
            const auto* list = static_cast<const BCDrawInsertBlock*>(o);
            for (const BCDrawObject* s : Objects(list->m_block)) {
                if (s->m_kind != BC_DRAW_INSERT_BLOCK)
                    continue;
                const auto* sketch = static_cast<const BCDrawInsertBlock*>(s);
                if (!std::string(sketch->m_block->m_name).starts_with("CUTBLOCK_"))
                    continue;
                // in the list's frame
                std::vector<BCLine> lines;
                for (const BCDrawObject* l : Objects(sketch->m_block))
                    if (l->m_kind == BC_DRAW_LINE) {
                        BCLine g = static_cast<const BCDrawLine*>(l)->m_line;
                        g.SetFromPoints(g.m_x1 + sketch->m_x, g.m_y1 + sketch->m_y, g.m_x2 + sketch->m_x,
                                        g.m_y2 + sketch->m_y);
                        lines.push_back(g);
                    }
                for (const IDTextBox& b : IDCollectTextBoxes(list->m_block, n)) {
                    const double x0 = *std::min_element(b.x, b.x + 4), x1 = *std::max_element(b.x, b.x + 4);
                    const double y0 = *std::min_element(b.y, b.y + 4), y1 = *std::max_element(b.y, b.y + 4);
                    if (y1 - y0 < 2.0 * n)
                        continue;  // the sizes inside the sketch
                    bool touches = false;
                    for (const BCLine& g : lines)
                        for (int k = 0; k <= 20 && !touches; ++k) {
                            const double x = g.m_x1 + (g.m_x2 - g.m_x1) * k / 20.0;
                            const double y = g.m_y1 + (g.m_y2 - g.m_y1) * k / 20.0;
                            touches = x > x0 - 0.2 * n && x < x1 + 0.2 * n && y > y0 && y < y1;
                        }
                    if (touches)
                        f.overlaps.push_back(KCToUtf8(b.text) + " | cut sketch");
                }
            }
        }
    const double* e = page->m_d;
    f.oversize = e[0] < -margin || e[1] < -margin || e[2] > w + margin || e[3] > h + margin;
    return f;
}

struct StairCase {
    int kind, flights;
};

// Every page of every print view but the 3D page, painted as the print tab paints it. A page
// whose drawing itself is larger than the drawing window (a plan of 4 m at 1 : 20 on A4) is
// a matter of scale and paper: its texts are held apart, but not inside the frame.
TEST(PageTexts, DefaultStairsPagesKeepTheirTextsApartAndInsideTheFrame)
{
    const StairCase cases[] = {{1000, 1}, {1000, 2}, {1000, 3}, {2000, 1}, {2000, 2}, {2000, 3}, {3000, 1}};
    for (const StairCase& c : cases) {
        printtest::PrintDoc d(c.kind, 0, c.flights, 1);
        ASSERT_EQ(d.doc->RecalcPrintData(), 1);
        PrintContext& pc = d.Context();
        PrintViewCore core;
        KCPrintPaintEnv env;
        env.m_settings = d.store.Settings();
        env.m_app_type = c.kind;
        const bool spiral = c.kind == 3000;
        int fitting = 0;
        for (int view = PRINT_VIEW_FLOORPLAN; view < PRINT_VIEW_COUNT; ++view) {
            ASSERT_EQ(d.ops->SelectView(pc, view), 0);
            const int pages = view == PRINT_VIEW_FLOORPLAN ? 1 : pc.m_pages[view].m_count;
            for (int p = 0; p < pages; ++p) {
                if (view != PRINT_VIEW_FLOORPLAN)
                    pc.m_pages[view].m_page = p;
                KCRasterImage image(300, 420);
                ASSERT_EQ(core.Paint(&image.Graphics(), 300, 420, *d.doc, env), 1);
                IDStairDataGeneral& data =
                    view == PRINT_VIEW_FLOORPLAN
                        ? (spiral ? static_cast<IDStairDataGeneral&>(core.m_spiral_floor_plan.m_data)
                                  : core.m_floor_plan.m_data)
                        : d.Data();
                const BCDrawBlock* page = data.GetPage(view == PRINT_VIEW_FLOORPLAN ? 0 : p);
                ASSERT_NE(page, nullptr);
                const PageFaults f = Measure(data, page, pc.m_scale, pc.m_page_width, pc.m_page_height);
                const std::string where = std::to_string(c.kind) + "/" + std::to_string(c.flights) + " view " +
                                          std::to_string(view) + " page " + std::to_string(p + 1) + ": ";
                for (const std::string& s : f.overlaps)
                    ADD_FAILURE() << where << s;
                if (f.oversize)
                    continue;
                ++fitting;
                for (const std::string& s : f.crossing)
                    ADD_FAILURE() << where << "over the frame: " << s;
            }
        }
        EXPECT_GE(fitting, 5) << c.kind << "/" << c.flights;
    }
}

}  // namespace
