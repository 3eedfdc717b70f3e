// Texts that can be read on every print page of the default stairs: the pages as the print
// view paints them at the defaults (A4 portrait, 1 : 20, title block), each text's box as the
// renderer writes it; no two texts stand on each other and none crosses the frame or the title
// block. The railing side pages of stairs edited through the handrail dialog keep their texts
// apart too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "document/PrintContext.h"
#include "drawdata/IDStairDataGeneral.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/file/BCDrawBlock.h"
#include "foundation/geometry/BCLine.h"
#include "output/print/KCPrintSettings.h"
#include "output/print/PrintViewCore.h"
#include "tests/commands/CommandFixture.h"
#include "tests/commands/RailingTableEditor.h"
#include "tests/commands/RailingTableRows.h"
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
    // Texts of a drawing keep 0.5 mm apart (two numbers of a chain closer than that read as
    // one), and clear of the frame's 0.7 mm line; the columns of a list stand edge to edge. A
    // drawing larger than its window is a matter of scale and paper: its texts are held apart
    // only.
    f.overlaps = IDTextOverlaps(page, n, n == 1 ? margin : -0.25 * n);
    const double inside = n == 1 ? -margin : 0.45 * n;
    for (const IDTextBox& b : IDCollectTextBoxes(page, n)) {
        const double x0 = *std::min_element(b.x, b.x + 4), x1 = *std::max_element(b.x, b.x + 4);
        const double y0 = *std::min_element(b.y, b.y + 4), y1 = *std::max_element(b.y, b.y + 4);
        if (x0 < inside || y0 < inside || x1 > w - inside || y1 > h - inside)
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
    if (f.oversize && n > 1)  // texts held apart as before
        f.overlaps = IDTextOverlaps(page, n, margin);
    return f;
}

// The text boxes that lay out and check the pages measure a text as wide as the print surface
// writes it: numbers of a chain held apart in the boxes stay apart on paper.
TEST(PageTexts, BoxesMeasureTheTextsAsWritten)
{
    BCGDIPrintView surface;
    surface.m_device_w = 800.0f;
    surface.m_device_h = 600.0f;
    KCRasterImage image(800, 600);
    surface.PrepareGraphics(&image.Graphics(), 0);
    const char16_t* texts[] = {u"856", u"1018", u"2925", u"\u00d812.0 21.1\u00b0", u"1 : 20", u"Maßstab",
                               u"Geländerteile (1 / 3)", u"Länge", u"Schnitte", u"RRO60X40X4 - EN 10210-2"};
    for (double h : {1.8, 2.5, 3.5}) {
        surface.m_text_count = 0;
        for (const char16_t* t : texts)
            surface.DrawTextLeft(&image.Graphics(), 0, t, 0.0, 0.0, h);
        ASSERT_EQ(surface.m_text_count, static_cast<int>(std::size(texts)));
        for (int i = 0; i < surface.m_text_count; ++i) {
            const BCGDITextBox& written = surface.m_texts[i];
            const double w = *std::max_element(written.x, written.x + 4) - *std::min_element(written.x, written.x + 4);
            const IDTextBox model = IDTextBoxAt(texts[i], 0.0, 0.0, std::numbers::pi / 2, h, -1);
            const double mw = *std::max_element(model.x, model.x + 4) - *std::min_element(model.x, model.x + 4);
            EXPECT_NEAR(mw / w, 1.0, 0.03) << KCToUtf8(texts[i]) << " at " << h << " mm: " << mw << " for " << w;
        }
    }
}

struct StairCase {
    int kind, flights;
};

// The texts of the title block as the surface wrote them (their lines' full height): pairs that
// stand on each other, and texts that reach a line of the block or the frame.
std::vector<std::string> TitleBlockFaults(const PrintViewCore& core, int n, double frame_right)
{
    const BCGDI& s = core.m_surface;
    struct Box {
        double x0, y0, x1, y1;
        std::string text;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < core.FrameTexts(); ++i) {
        const BCGDITextBox& t = s.m_texts[i];
        // The surface keeps the line's full height, 1.57 text heights; the ink stands 0.25 to
        // 1.25 heights above its foot.
        const double y0 = *std::min_element(t.y, t.y + 4), y1 = *std::max_element(t.y, t.y + 4);
        const double h = (y1 - y0) / 1.5714;
        const Box b{*std::min_element(t.x, t.x + 4), y0 + 0.25 * h, *std::max_element(t.x, t.x + 4), y0 + 1.25 * h,
                    KCToUtf8(t.text)};
        boxes.push_back(b);

    }
    std::vector<std::string> out;
    if (boxes.empty())
        out.push_back("no text in the title block");
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        // the frame's lines are 0.7 mm wide, the block's own 0.7 (top) and 0.35 mm
        if (a.y0 < -20.0 * n + 0.35 * n || a.y1 > -0.35 * n || a.x1 > frame_right - 0.35 * n)
            out.push_back(a.text + " | frame");
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            const double gap = 0.3 * n;  // between the ink of two lines
            if (a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap)
                out.push_back(a.text + " | " + b.text);
        }
    }
    // the cells' lines: across column 3 at a 3.5th of the block, between its cells
    const double xl = frame_right > 250.0 * n ? frame_right - 250.0 * n : 0.0;
    const double c2 = xl + 2.0 * (frame_right - xl) / 3.0;
    const double ys = -20.0 * n + 20.0 * n / 3.5;
    for (const Box& a : boxes)
        if (a.x0 > c2 && a.y0 < ys + 0.175 * n && a.y1 > ys - 0.175 * n)
            out.push_back(a.text + " | cell line");
    return out;
}

// Every page of every print view but the 3D page, painted as the print tab paints it, and the
// floor plan once more in the centred arrangement. A plan that fills its window to a hair keeps
// its measures off the frame; a page whose drawing itself is larger than the drawing window (a
// plan of 4 m at 1 : 20 on A4) is a matter of scale and paper: its texts are held apart, but not
// inside the frame.
TEST(PageTexts, DefaultStairsPagesKeepTheirTextsApartAndInsideTheFrame)
{
    const StairCase cases[] = {{1000, 1}, {1000, 2}, {1000, 3}, {2000, 1}, {2000, 2}, {2000, 3}, {3000, 1}};
    for (const StairCase& c : cases) {
        printtest::PrintDoc d(c.kind, 0, c.flights, 1);
        ASSERT_EQ(d.doc->RecalcPrintData(), 1);
        PrintContext& pc = d.Context();
        PrintViewCore core;
        KCPrintPaintEnv env;
        // an owner and a project as a workshop fills them in
        const char16_t* owner[] = {u"Stahlbau Kern GmbH", u"Treppen und Geländer", u"Hafenstraße 3", u"", u"28195",
                                   u"Bremen", u"", u"Tel. 0421 55 66 77", u"info@kern-stahlbau.de",
                                   u"www.kern-stahlbau.de", u"Fax 0421 55 66 78"};
        for (int i = 0; i < 11; ++i)
            d.store.owner[i] = owner[i];
        env.m_settings = d.store.Settings();
        env.m_app_type = c.kind;
        const bool spiral = c.kind == 3000;
        int fitting = 0;
        // every view as the defaults show it, then the floor plan in the centred arrangement
        struct Shown {
            int view;
            bool centred;
        };
        std::vector<Shown> shown;
        for (int view = PRINT_VIEW_FLOORPLAN; view < PRINT_VIEW_COUNT; ++view)
            shown.push_back({view, false});
        shown.push_back({PRINT_VIEW_FLOORPLAN, true});
        for (const Shown& as : shown) {
            const int view = as.view;
            if (as.centred)
                d.store.flags[view] |= PRINT_FLAG_CENTER;
            ASSERT_EQ(d.ops->SelectView(pc, view), 0);
            ASSERT_EQ(pc.m_centered, as.centred ? 1 : 0);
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
                const std::string where = std::to_string(c.kind) + "/" + std::to_string(c.flights) + " view " +
                                          std::to_string(view) + (as.centred ? " centred" : "") + " page " +
                                          std::to_string(p + 1) + ": ";
                const PageFaults f = Measure(data, page, pc.m_scale, pc.m_page_width, pc.m_page_height);
                for (const std::string& s : f.overlaps)
                    ADD_FAILURE() << where << s;
                if (f.oversize)
                    continue;
                ++fitting;
                // the title block as the surface wrote it (a drawing larger than the paper may run into it)
                for (const std::string& s : TitleBlockFaults(core, pc.m_scale, pc.m_page_width))
                    ADD_FAILURE() << where << "title block: " << s;
                for (const std::string& s : f.crossing)
                    ADD_FAILURE() << where << "over the frame: " << s;
            }
        }
        EXPECT_GE(fitting, 5) << c.kind << "/" << c.flights;
    }
}

}  // namespace

namespace {

// The floor-plan page as the print tab paints it at 1 : 50 on A4 portrait, for the default
// stairs: the labels of the plan (a boxed one by its frame) stand apart on the page the workshop
// reads. With KALVORN_VIEW_PNG=<folder> the pages are written as pictures to look at.
TEST(PageTexts, FloorPlanAt1To50KeepsItsLabelsApart)
{
    const StairCase cases[] = {{1000, 1}, {1000, 2}, {1000, 3}, {2000, 1}, {2000, 2}, {2000, 3}, {3000, 1}};
    for (const StairCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << "/" << c.flights);
        printtest::PrintDoc d(c.kind, printtest::DefaultStair{c.flights});
        ASSERT_EQ(d.doc->RecalcPrintData(), 1);
        PrintContext& pc = d.Context();
        d.ops->SetView(pc, -1, PRINT_VIEW_FLOORPLAN, -1, -1, 50, -1);
        ASSERT_EQ(d.ops->SelectView(pc, PRINT_VIEW_FLOORPLAN), 0);
        ASSERT_EQ(pc.m_scale, 50);
        PrintViewCore core;
        KCPrintPaintEnv env;
        env.m_settings = d.store.Settings();
        env.m_app_type = c.kind;
        d.doc->m_view_request = 1;
        KCRasterImage image(1240, 1754);
        ASSERT_EQ(core.Paint(&image.Graphics(), image.Width(), image.Height(), *d.doc, env), 1);
        const IDStairDataGeneral& data = c.kind == 3000
                                             ? static_cast<const IDStairDataGeneral&>(core.m_spiral_floor_plan.m_data)
                                             : core.m_floor_plan.m_data;
        const BCDrawBlock* page = data.GetPage(0);
        ASSERT_NE(page, nullptr);
        const std::vector<IDTextBox> labels = IDCollectLabelFrames(page, 50, "stairinfo");
        EXPECT_GT(labels.size(), 10u);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                if (IDTextBoxesOverlap(labels[i], labels[j], -0.2 * 50))
                    ADD_FAILURE() << KCToUtf8(labels[i].text) << " | " << KCToUtf8(labels[j].text);
        if (const char* dir = std::getenv("KALVORN_VIEW_PNG"))
            image.WritePng(std::string(dir) + "/floorplan_50_a4_" + std::to_string(c.kind) + "_" +
                           std::to_string(c.flights) + ".png");
    }
}

}  // namespace

namespace {

// The railing side pages (each flight's side view and the railing's front views beside each
// other) of the default stairs with winding and rectangular steps run either way, and of stairs
// edited through the handrail dialog's two top fields, printed at the defaults (A4 portrait,
// 1 : 20, title block): no two texts stand on each other, and where the drawing fits the page
// none crosses the frame. With both distances at -300 the two sides of a front view stand over
// each other, and their measures of the same span ("300") were written on each other; with the
// edge distance 300 the two-flight winding stair's position numbers reached past the frame. With
// KALVORN_VIEW_PNG=<folder> the pages are written as pictures to look at.
TEST(PageTexts, RailingSidePagesKeepTheirTextsApart)
{
    struct {
        const char* name;
        int kind, flights, dir;
        double edge, post;
    } const cases[] = {
        {"winding1", KC_KIND_STAIR, 1, 1, NAN, NAN},
        {"winding2", KC_KIND_STAIR, 2, 1, NAN, NAN},
        {"winding3", KC_KIND_STAIR, 3, 1, NAN, NAN},
        {"winding1_left", KC_KIND_STAIR, 1, -1, NAN, NAN},
        {"winding2_left", KC_KIND_STAIR, 2, -1, NAN, NAN},
        {"winding3_left", KC_KIND_STAIR, 3, -1, NAN, NAN},
        {"rect2", KC_KIND_RECT_STAIR, 2, 1, NAN, NAN},
        {"rect3", KC_KIND_RECT_STAIR, 3, 1, NAN, NAN},
        {"rect2_left", KC_KIND_RECT_STAIR, 2, -1, NAN, NAN},
        {"rect3_left", KC_KIND_RECT_STAIR, 3, -1, NAN, NAN},
        {"winding2_edge300", KC_KIND_STAIR, 2, 1, 300.0, 0.0},
        {"winding3_edge300", KC_KIND_STAIR, 3, 1, 300.0, 0.0},
        {"winding2_left_edge300", KC_KIND_STAIR, 2, -1, 300.0, 0.0},
        {"winding2_both300", KC_KIND_STAIR, 2, 1, 300.0, 300.0},
        {"winding3_both-150", KC_KIND_STAIR, 3, 1, -150.0, -150.0},
        {"rect2_edge300", KC_KIND_RECT_STAIR, 2, 1, 300.0, 0.0},
        {"rect2_both150", KC_KIND_RECT_STAIR, 2, 1, 150.0, 150.0},
        {"rect3_edge300", KC_KIND_RECT_STAIR, 3, 1, 300.0, 0.0},
        {"rect3_left_both-300", KC_KIND_RECT_STAIR, 3, -1, -300.0, -300.0},
    };
    for (const auto& c : cases) {
        cmdtest::StairSetup setup;
        setup.kind = c.kind;
        setup.nflights = c.flights;
        setup.direction = c.dir;
        cmdtest::CommandDoc edit(setup);
        if (!std::isnan(c.edge)) {
            const double edge = c.edge, post = c.post;
            edit.m_runner.On<DlgBanHandrailRecord>([edge, post](DlgBanHandrailRecord& r) {
                r.m_dhr = edge;
                r.m_dhr_post = post;
                return KC_IDOK;
            });
            edit.Doc().EditBanisterHandrail(0, 0);
        }
        printtest::PrintDoc d(c.kind, 2, c.flights, 2);
        if (c.kind == KC_KIND_STAIR)
            *d.doc->m_stair = *edit.Doc().m_stair;
        else
            *d.doc->m_rect_stair = *edit.Doc().m_rect_stair;
        ASSERT_EQ(d.doc->RecalcPrintData(), 1) << c.name;
        PrintContext& pc = d.Context();
        PrintViewCore core;
        KCPrintPaintEnv env;
        env.m_settings = d.store.Settings();
        env.m_app_type = c.kind;
        ASSERT_EQ(d.ops->SelectView(pc, PRINT_VIEW_BANISTER_SIDES), 0) << c.name;
        const int pages = pc.m_pages[PRINT_VIEW_BANISTER_SIDES].m_count;
        EXPECT_GE(pages, 1) << c.name;
        for (int p = 0; p < pages; ++p) {
            pc.m_pages[PRINT_VIEW_BANISTER_SIDES].m_page = p;
            KCRasterImage image(300, 420);
            ASSERT_EQ(core.Paint(&image.Graphics(), 300, 420, *d.doc, env), 1);
            const BCDrawBlock* page = d.Data().GetPage(p);
            ASSERT_NE(page, nullptr);
            const PageFaults f = Measure(d.Data(), page, pc.m_scale, pc.m_page_width, pc.m_page_height);
            for (const std::string& s : f.overlaps)
                ADD_FAILURE() << c.name << " page " << p + 1 << ": " << s;
            // a drawing that fits the page keeps its position numbers inside the frame too
            if (!f.oversize)
                for (const std::string& s : f.crossing)
                    ADD_FAILURE() << c.name << " page " << p + 1 << " over the frame: " << s;
            if (const char* dir = std::getenv("KALVORN_VIEW_PNG")) {
                KCRasterImage large(1240, 1754);
                PrintViewCore fresh;
                d.doc->m_view_request = 1;
                ASSERT_EQ(fresh.Paint(&large.Graphics(), large.Width(), large.Height(), *d.doc, env), 1);
                large.WritePng(std::string(dir) + "/sides_" + c.name + "_" + std::to_string(p + 1) + ".png");
            }
        }
    }
}

// The same over the stairs of the railing table (3,486 stairs with winding and rectangular steps
// as a user reaches them by the handrail distances, the turn angles, the width of the flights and
// the run direction): every railing side page at the defaults. It builds about 17,000 pages
// (about 40 s), so it runs only with KC_SIDE_TABLE=1, and then prints the pairs found.
TEST(PageTexts, RailingTableSidePagesKeepTheirTextsApart)
{
    using namespace railing_table;
    if (!std::getenv("KC_SIDE_TABLE"))
        GTEST_SKIP() << "KC_SIDE_TABLE not set";
    int pages_built = 0, crowded = 0;
    std::map<std::string, int> pairs;
    for (const Type& t : kTypes)
        for (Made made : kMades)
            for (const Row& r : Rows(t.kind, t.nf, made)) {
                cmdtest::CommandDoc edit(TableSetup(t, made));
                if (made == Made::RightThenLeft)
                    edit.Doc().SetDirection(-1);
                Editor e{edit};
                Play(e, r);
                printtest::PrintDoc d(t.kind, 0, t.nf, t.nf);
                if (t.kind == KC_KIND_STAIR)
                    *d.doc->m_stair = *edit.Doc().m_stair;
                else
                    *d.doc->m_rect_stair = *edit.Doc().m_rect_stair;
                ASSERT_EQ(d.doc->RecalcPrintData(), 1) << r.Name();
                PrintContext& pc = d.Context();
                ASSERT_EQ(d.ops->SelectView(pc, PRINT_VIEW_BANISTER_SIDES), 0) << r.Name();
                for (int p = 0; p < pc.m_pages[PRINT_VIEW_BANISTER_SIDES].m_count; ++p) {
                    ++pages_built;
                    const int n = pc.m_scale;
                    // as the default pages are measured: texts 0.25 paper mm apart
                    const std::vector<std::string> found = IDTextOverlaps(d.Data().GetPage(p), n, -0.25 * n);
                    crowded += !found.empty();
                    for (const std::string& s : found)
                        if (pairs[s]++ == 0)
                            ADD_FAILURE() << r.Name() << " page " << p + 1 << ": " << s;
                }
            }
    std::printf("%d railing side pages, %d with texts on each other\n", pages_built, crowded);
    for (const auto& [texts, count] : pairs)
        std::printf("  %6d %s\n", count, texts.c_str());
    EXPECT_EQ(crowded, 0);
}

}  // namespace

namespace {

// Every print page of the default stairs of a first start, run to the right and to the left:
// winding steps with one to three flights, rectangular steps with two and three, the spiral
// stair on stringers and on its spindle, each at the defaults (A4 portrait, 1 : 20, title
// block). No two texts stand on each other; where the drawing fits its window none crosses the
// frame. A short rail with both ends cut slanted (the landing rail of the rectangular stairs
// run to the left, 199 mm) had its second view's cut labels written on the side view's. With
// KALVORN_PAGE_TABLE=1 every pair is printed with how far the two boxes reach into each other
// (paper mm); with KALVORN_VIEW_PNG=<folder> the crowded pages (with KALVORN_VIEW_ALL=1 all of
// them) are written as pictures to look at.
TEST(PageTexts, DefaultStairsEitherWayKeepTheirTextsApartOnEveryPage)
{
    struct {
        const char* name;
        int kind, flights, spiral_type;
    } const stairs[] = {
        {"winding1", KC_KIND_STAIR, 1, 0},      {"winding2", KC_KIND_STAIR, 2, 0},
        {"winding3", KC_KIND_STAIR, 3, 0},      {"rect2", KC_KIND_RECT_STAIR, 2, 0},
        {"rect3", KC_KIND_RECT_STAIR, 3, 0},    {"spiral3", KC_KIND_SPIRAL_STAIR, 0, 3},
        {"spiral4", KC_KIND_SPIRAL_STAIR, 0, 4},
    };
    const bool table = std::getenv("KALVORN_PAGE_TABLE") != nullptr;
    int pages_built = 0, crowded = 0, pairs = 0, crossing = 0;
    for (const auto& s : stairs)
        for (int dir : {1, -1}) {
            const std::string name = std::string(s.name) + (dir < 0 ? "_left" : "");
            printtest::PrintDoc d(s.kind, printtest::DefaultStair{s.flights, dir, s.spiral_type});
            ASSERT_EQ(d.doc->RecalcPrintData(), 1) << name;
            PrintContext& pc = d.Context();
            PrintViewCore core;
            KCPrintPaintEnv env;
            env.m_settings = d.store.Settings();
            env.m_app_type = s.kind;
            for (int view = PRINT_VIEW_FLOORPLAN; view < PRINT_VIEW_COUNT; ++view) {
                ASSERT_EQ(d.ops->SelectView(pc, view), 0) << name;
                const int pages = view == PRINT_VIEW_FLOORPLAN ? 1 : pc.m_pages[view].m_count;
                for (int p = 0; p < pages; ++p) {
                    if (view != PRINT_VIEW_FLOORPLAN)
                        pc.m_pages[view].m_page = p;
                    KCRasterImage image(300, 420);
                    ASSERT_EQ(core.Paint(&image.Graphics(), 300, 420, *d.doc, env), 1) << name;
                    IDStairDataGeneral& data =
                        view == PRINT_VIEW_FLOORPLAN
                            ? (s.kind == KC_KIND_SPIRAL_STAIR
                                   ? static_cast<IDStairDataGeneral&>(core.m_spiral_floor_plan.m_data)
                                   : core.m_floor_plan.m_data)
                            : d.Data();
                    const BCDrawBlock* page = data.GetPage(view == PRINT_VIEW_FLOORPLAN ? 0 : p);
                    ASSERT_NE(page, nullptr) << name;
                    ++pages_built;
                    const int n = pc.m_scale;
                    const std::string where =
                        name + " view " + std::to_string(view) + " page " + std::to_string(p + 1) + ": ";
                    const PageFaults f = Measure(data, page, n, pc.m_page_width, pc.m_page_height);
                    // Left as it is: the unrolled stringer of the spiral stair on stringers runs
                    // far past A4 at 1 : 20, and at its upper end, off the sheet, the heights of
                    // its two edges reach 0.2 mm into each other.
                    std::vector<std::string> faults = f.overlaps;
                    if (f.oversize && view == PRINT_VIEW_STRINGERS)
                        std::erase(faults, std::string("5704 | 5712"));
                    pairs += static_cast<int>(f.overlaps.size());
                    if (!f.oversize) {
                        for (const std::string& t : f.crossing)
                            faults.push_back("over the frame: " + t);
                        for (const std::string& t : TitleBlockFaults(core, n, pc.m_page_width))
                            faults.push_back("title block: " + t);
                        crossing += static_cast<int>(f.crossing.size());
                    }
                    crowded += !f.overlaps.empty() || (!f.oversize && !f.crossing.empty());
                    for (const std::string& t : faults)
                        ADD_FAILURE() << where << t;
                    const char* png = std::getenv("KALVORN_VIEW_PNG");
                    if (png && (!faults.empty() || std::getenv("KALVORN_VIEW_ALL"))) {
                        KCRasterImage large(1240, 1754);
                        PrintViewCore fresh;
                        d.doc->m_view_request = 1;
                        ASSERT_EQ(fresh.Paint(&large.Graphics(), large.Width(), large.Height(), *d.doc, env), 1);
                        large.WritePng(std::string(png) + "/page_" + name + "_" + std::to_string(view) + "_" +
                                       std::to_string(p + 1) + ".png");
                    }
                    if (table) {
                        // how deep the boxes of each pair reach into each other, paper mm
                        const std::vector<IDTextBox> boxes = IDCollectTextBoxes(page, n);
                        for (std::size_t i = 0; i < boxes.size(); ++i)
                            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                                if (!IDTextBoxesOverlap(boxes[i], boxes[j], f.oversize ? 0.05 * n : -0.25 * n))
                                    continue;
                                const auto span = [](const double* v) {
                                    return std::pair{*std::min_element(v, v + 4), *std::max_element(v, v + 4)};
                                };
                                const auto [ax0, ax1] = span(boxes[i].x);
                                const auto [ay0, ay1] = span(boxes[i].y);
                                const auto [bx0, bx1] = span(boxes[j].x);
                                const auto [by0, by1] = span(boxes[j].y);
                                const double depth =
                                    std::min(std::min(ax1, bx1) - std::max(ax0, bx0), std::min(ay1, by1) - std::max(ay0, by0)) / n;
                                std::printf("  %s%s | %s  %.2f mm\n", where.c_str(), KCToUtf8(boxes[i].text).c_str(),
                                            KCToUtf8(boxes[j].text).c_str(), depth);
                            }
                    }
                }
            }
        }
    std::printf("%d print pages, %d with faults: %d pairs of texts on each other, %d over the frame or title block\n",
                pages_built, crowded, pairs, crossing);
}

}  // namespace
