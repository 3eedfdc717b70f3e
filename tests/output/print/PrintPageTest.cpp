// Print pages: the frame and title block on the preview (pixels of a picture) and on paper
// (texts of a PDF page of the PDF-file printer), the page layouts, the fit of the preview, the
// floor-plan page and the 3D page.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "document/PrintContext.h"
#include "drawdata/IDStairDataGeneral.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/BCGDIPrintView.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/KCPicture.h"
#include "output/print/ICGDIPrintPages.h"
#include "output/print/PrintDevice.h"
#include "output/print/PrintViewCore.h"
#include "tests/common/TestData.h"
#include "tests/common/TraceCapture.h"
#include "tests/output/print/PrintFixture.h"

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, GREY = 0xC8C8C8;

PageMetrics Landscape(PageMetrics m)
{
    std::swap(m.m_horz_res, m.m_vert_res);
    std::swap(m.m_phys_width, m.m_phys_height);
    std::swap(m.m_paper_width, m.m_paper_height);
    std::swap(m.m_printable_width, m.m_printable_height);
    return m;
}

// A preview picture of w x h pixels with one page renderer on its surface.
struct Preview {
    Preview(int w = 1000, int h = 1400) : image(w, h)
    {
        surface.m_device_w = static_cast<float>(w);
        surface.m_device_h = static_cast<float>(h);
        page.m_surface = &surface;
    }
    void Begin(int scale, int title_block, const PageMetrics& m = KCDefaultPageMetrics(), int view_state = 1)
    {
        page.SetPageLayout(scale, 1000, 1000, 1000, 1000);
        page.BeginPreviewPage(u"Grundriss (1 / 1)", nullptr, &image.Graphics(), view_state, m, 1, title_block);
    }
    std::uint32_t At(double x, double y) const
    {
        return image.GetPixel(surface.ModelToDeviceX(x), surface.ModelToDeviceY(y));
    }
    // Black pixels on the model segment from (x1, y1) to (x2, y2), of `samples` points.
    int BlackOn(double x1, double y1, double x2, double y2, int samples = 50) const
    {
        int n = 0;
        for (int i = 1; i < samples; ++i) {
            const double t = static_cast<double>(i) / samples;
            n += At(x1 + t * (x2 - x1), y1 + t * (y2 - y1)) == BLACK;
        }
        return n;
    }
    BCGDIPrintView surface;
    KCRasterImage image;
    ICGDI3DPrint page;  // a page renderer (the 3D page adds only its picture)
};

// The print tab's picture: the document's current page of its current view, fitted into a
// window of w x h pixels as the tab shows it.
struct TabPreview {
    explicit TabPreview(printtest::PrintDoc& d, int w = 800, int h = 600) : doc(d), image(w, h) {}
    void Paint()
    {
        doc.doc->m_view_request = 1;
        KCPrintPaintEnv env;
        env.m_settings = doc.store.Settings();
        env.m_app_type = doc.shell.m_app_type;
        core.Paint(&image.Graphics(), image.Width(), image.Height(), *doc.doc, env);
    }
    printtest::PrintDoc& doc;
    PrintViewCore core;
    KCRasterImage image;
};

// The solid lines of a layer in a block and the blocks it inserts, in the block's frame.
void SolidLines(const BCDrawBlock* block, std::int32_t layer, double ox, double oy, double turn,
                std::vector<BCLine>& out)
{
    const double c = std::cos(turn), s = std::sin(turn);  // turned clockwise, as an insert turns
    for (int i = 0; block && i < block->m_count && block->m_list[i]; ++i) {
        const BCDrawObject* o = block->m_list[i];
        if (o->m_kind == BC_DRAW_INSERT_BLOCK) {
            const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
            SolidLines(ins->m_block, layer, ox + c * ins->m_x + s * ins->m_y, oy + c * ins->m_y - s * ins->m_x,
                       turn + ins->m_rotation * std::numbers::pi / 180.0, out);
        } else if (o->m_kind == BC_DRAW_LINE && o->m_attribute == layer) {
            const auto* l = static_cast<const BCDrawLine*>(o);
            if (l->m_style && l->m_style->m_line_type != 0)
                continue;  // dashed
            const BCLine& m = l->m_line;
            BCLine placed;
            placed.SetFromPoints(ox + c * m.m_x1 + s * m.m_y1, oy + c * m.m_y1 - s * m.m_x1,
                                 ox + c * m.m_x2 + s * m.m_y2, oy + c * m.m_y2 - s * m.m_x2);
            out.push_back(placed);
        }
    }
}

// The fitted preview of the default floor plans draws every step line that the printed page
// has: a line thinner than a pixel is drawn one pixel wide.
TEST(PrintPages, FittedPreviewShowsEveryStepLine)
{
    struct Case {
        const char* name;
        int kind;
        int flights;  // 0: the default
    };
    const Case cases[] = {{"winding", KC_KIND_STAIR, 0},
                          {"rectangular", KC_KIND_RECT_STAIR, 0},
                          {"rectangular, two flights", KC_KIND_RECT_STAIR, 2},
                          {"winding, two flights", KC_KIND_STAIR, 2},
                          {"spiral", KC_KIND_SPIRAL_STAIR, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printtest::PrintDoc d(c.kind, printtest::DefaultStair{c.flights});
        ASSERT_EQ(d.doc->RecalcPrintData(), 1);
        ASSERT_EQ(d.ops->SelectView(d.Context(), PRINT_VIEW_FLOORPLAN), 0);
        TabPreview p(d);
        p.Paint();
        const IDStairDataGeneral& plan = c.kind == KC_KIND_SPIRAL_STAIR
                                             ? static_cast<const IDStairDataGeneral&>(p.core.m_spiral_floor_plan.m_data)
                                             : p.core.m_floor_plan.m_data;
        std::vector<BCLine> lines;
        SolidLines(plan.GetPage(0), ID_LAYER_FLOORPLAN_STAIR, 0.0, 0.0, 0.0, lines);
        ASSERT_GE(lines.size(), 8u);
        const BCGDIPrintView& s = p.core.m_surface;
        // a line is found when each of its probes has a drawn pixel at most one pixel away
        auto drawn_near = [&](double x, double y) {
            const int px = s.ModelToDeviceX(x), py = s.ModelToDeviceY(y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (p.image.GetPixel(px + dx, py + dy) != WHITE)
                        return true;
            return false;
        };
        int missing = 0;
        for (const BCLine& l : lines) {
            if (l.m_length < 100.0)
                continue;  // shorter than a few pixels
            bool found = true;
            for (double t : {0.3, 0.5, 0.7})
                found = found && drawn_near(l.m_x1 + t * (l.m_x2 - l.m_x1), l.m_y1 + t * (l.m_y2 - l.m_y1));
            if (!found) {
                ++missing;
                ADD_FAILURE() << "step line (" << l.m_x1 << ", " << l.m_y1 << ") - (" << l.m_x2 << ", " << l.m_y2
                              << ") not on the preview";
            }
        }
        EXPECT_EQ(missing, 0) << "of " << lines.size() << " step lines";
        if (c.flights == 0)
            p.image.WritePng(kctest::TempDir("print_preview") + "/floorplan_" + std::to_string(c.kind) + ".png");
    }
}

// Where a drawing may lie on A4 at 1 : 20: inside the printable area of the paper and, with the
// title block, clear of it; on a wide frame the block takes only the frame's right 250 mm.
TEST(PrintPages, DrawingFitsThePrintableAreaClearOfTheTitleBlock)
{
    struct Case {
        const char* name;
        bool landscape;
        int title_block;
        double box[4];  // paper millimetres from the frame's lower left corner
        bool fits;
    };
    const Case cases[] = {
        {"in the drawing window", false, 1, {0, 20, 190, 277}, true},
        {"nothing measurable", false, 1, {99999, 99999, -99999, -99999}, true},
        {"into the title block", false, 1, {10, 15, 100, 100}, false},
        {"past the frame, inside the printable area", false, 1, {-3, 20, 193, 280}, true},
        {"past the printable area on the left", false, 1, {-4.5, 30, 100, 100}, false},
        {"past the printable area at the top", false, 1, {0, 30, 100, 284}, false},
        {"36 mm past the right edge", false, 1, {0, 30, 226, 100}, false},
        {"without title block down to the frame", false, 0, {0, 0, 190, 277}, true},
        {"left of a wide frame's title block", true, 1, {0, 0, 25, 100}, true},
        {"into a wide frame's title block", true, 1, {0, 0, 60, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview p;
        p.Begin(20, c.title_block, c.landscape ? Landscape(KCDefaultPageMetrics()) : KCDefaultPageMetrics());
        const double y0 = p.page.m_origin_y;
        const double box[4] = {c.box[0] * 20, y0 + c.box[1] * 20, c.box[2] * 20, y0 + c.box[3] * 20};
        EXPECT_EQ(p.page.DrawingFits(box), c.fits);
    }
}

// Whether anything drawn of a page block at scale n runs off the paper of the slot's metrics
// (margins 10 mm, title block on; the model's y = 0 the title block's upper edge): a line, path,
// circle or dimension line, or a text as written, outside the printable area or in the title
// block.
bool RunsOffThePaper(IDStairDataGeneral& data, BCDrawBlock* page, int n, const PageMetrics& m)
{
    std::vector<std::array<double, 4>> boxes;
    data.CalcDrawnExtents(page, n, 0);
    if (page->m_d[0] <= page->m_d[2])
        boxes.push_back({page->m_d[0], page->m_d[1], page->m_d[2], page->m_d[3]});
    for (const IDTextBox& t : IDCollectTextBoxes(page, n, "stairinfo"))
        boxes.push_back({*std::min_element(t.x, t.x + 4), *std::min_element(t.y, t.y + 4),
                         *std::max_element(t.x, t.x + 4), *std::max_element(t.y, t.y + 4)});
    // the printable area: the paper less its unprintable edges, from the frame's corner 10 mm in
    const double y0 = -20.0 * n;
    const double left = n * (m.m_left_margin - 10.0), bottom = y0 + n * (m.m_bottom_margin - 10.0);
    const double right = left + n * m.m_printable_width, top = bottom + n * m.m_printable_height;
    const double frame_right = n * (m.m_paper_width - 20.0);
    const double block_left = frame_right > 250.0 * n ? frame_right - 250.0 * n : 0.0;
    const double tol = 1e-6 * n;
    for (const auto& b : boxes) {
        if (b[0] < left - tol || b[1] < bottom - tol || b[2] > right + tol || b[3] > top + tol)
            return true;
        if (b[1] < -tol && b[2] > block_left + tol && b[0] < frame_right - tol)
            return true;
    }
    return false;
}

// The preview says a drawing is larger than the paper (in red) exactly when something drawn
// runs off it: the default stairs of every kind, every page, at 1 : 20 and 1 : 50 on A4 and A3
// portrait. Drawings that fit say nothing, though the rough widths of their texts would not.
TEST(PrintPages, DrawingsLargerThanThePaperAreTold)
{
    struct Case {
        const char* name;
        int kind;
        int flights;
    };
    const Case cases[] = {
        {"winding", KC_KIND_STAIR, 0},          {"winding, two flights", KC_KIND_STAIR, 2},
        {"rectangular", KC_KIND_RECT_STAIR, 0}, {"rectangular, two flights", KC_KIND_RECT_STAIR, 2},
        {"spiral", KC_KIND_SPIRAL_STAIR, 0},
    };
    struct Sheet {
        int paper;
        int scale;
    };
    const Sheet sheets[] = {{KC_PAPER_A4, 20}, {KC_PAPER_A4, 50}, {KC_PAPER_A3, 20}, {KC_PAPER_A3, 50}};
    const std::string shots = kctest::TempDir("print_too_large");
    int told_a4_20 = 0, fitting_a4_20 = 0, fitting = 0;
    for (const Case& c : cases)
        for (const Sheet& sheet : sheets) {
            SCOPED_TRACE(std::string(c.name) + (sheet.paper == KC_PAPER_A3 ? ", A3" : ", A4") + " 1 : " +
                         std::to_string(sheet.scale));
            printtest::PrintDoc d(c.kind, printtest::DefaultStair{c.flights});
            d.store.flags.fill(PRINT_FLAGS_DEFAULT & ~8);  // without colour the red line is the page's only red
            d.store.scale.fill(sheet.scale);
            d.store.printers[0].m_paper_size = sheet.paper;
            ASSERT_EQ(d.doc->RecalcPrintData(), 1);
            PrintContext& pc = d.Context();
            TabPreview p(d, 600, 800);
            for (int view = PRINT_VIEW_FLOORPLAN; view < PRINT_VIEW_COUNT; ++view) {
                if (view == PRINT_VIEW_PARTSLIST || view == PRINT_VIEW_PARTSLIST2 || d.ops->SelectView(pc, view) != 0)
                    continue;
                ASSERT_EQ(pc.m_scale, sheet.scale);
                const PageMetrics& metrics = d.store.printers[0].m_metrics;
                ASSERT_NEAR(metrics.m_paper_width, sheet.paper == KC_PAPER_A3 ? 297.0 : 210.0, 1.0);
                int shown = 0;
                const int count = pc.GetPageCount(shown);
                for (int page = 0; page < count; ++page) {
                    if (view != PRINT_VIEW_FLOORPLAN)
                        d.ops->BuildView(pc, view - 1, page == 0 ? -1000 : 1);
                    p.Paint();
                    const bool spiral = c.kind == KC_KIND_SPIRAL_STAIR;
                    IDStairDataGeneral& data =
                        view != PRINT_VIEW_FLOORPLAN
                            ? d.Data()
                            : spiral ? static_cast<IDStairDataGeneral&>(p.core.m_spiral_floor_plan.m_data)
                                     : p.core.m_floor_plan.m_data;
                    BCDrawBlock* block = data.GetPage(view == PRINT_VIEW_FLOORPLAN ? 0 : page);
                    ASSERT_NE(block, nullptr);
                    const bool off = RunsOffThePaper(data, block, sheet.scale, metrics);
                    int red = 0;
                    for (int y = 0; y < p.image.Height(); ++y)
                        for (int x = 0; x < p.image.Width(); ++x)
                        {
                            const std::uint32_t px = p.image.GetPixel(x, y);
                            red += (px >> 16 & 0xFF) > 200 && (px >> 8 & 0xFF) < 90 && (px & 0xFF) < 90;
                        }
                    const std::string title = KCToUtf8(p.core.Title());
                    EXPECT_EQ(p.core.TooLarge(), off) << title;
                    EXPECT_EQ(red > 20, p.core.TooLarge()) << title << ": " << red << " red pixels";
                    if (p.core.TooLarge()) {
                        told_a4_20 += sheet.paper == KC_PAPER_A4 && sheet.scale == 20;
                        p.image.WritePng(shots + "/" + std::to_string(c.kind) + "_" + std::to_string(c.flights) +
                                         "_" + std::to_string(sheet.paper) + "_" + std::to_string(sheet.scale) +
                                         "_" + std::to_string(view) + "_" + std::to_string(page + 1) + ".png");
                    } else {
                        ++fitting;
                        fitting_a4_20 += sheet.paper == KC_PAPER_A4 && sheet.scale == 20;
                    }
                }
            }
        }
    // both answers occur on the defaults
    EXPECT_GT(told_a4_20, 0);
    EXPECT_GT(fitting_a4_20, 0);
    EXPECT_GT(fitting, told_a4_20);
}

// A spiral stair 1800 across at 360 degrees with 16 rises: both its plans lie inside the frame
// of A4 portrait at 1 : 20 (the quarter of the floor above is boxed by the arcs drawn, not by
// their whole ellipses), and the page says nothing of a drawing larger than the paper.
TEST(PrintPages, ASpiralStairOf1800AcrossFitsA4At1To20)
{
    printtest::PrintDoc d(KC_KIND_SPIRAL_STAIR, printtest::DefaultStair{});
    ACSpiralStair& s = *d.doc->m_spiral_stair;
    ACSpiralStairDim dim(s.m_dim);
    dim.m_outer_d = 1800.0;
    dim.m_rotation = 360.0;
    ACSpiralStairSteps steps(s.m_steps);
    steps.m_nsteps = dim.m_top_to_floor == 0 ? 15 : 16;
    dim.m_lndtop = 0;  // every step of the same angle
    steps.SetCommonAngle(360.0 / steps.m_nsteps);
    ASSERT_EQ(s.SpiralRecalcFromNewDimensions(dim, steps, 1, 1), 0);
    ASSERT_NEAR(s.m_dim.m_rotation, 360.0, 1e-6);
    ASSERT_EQ(d.doc->RecalcPrintData(), 1);
    PrintContext& pc = d.Context();
    ASSERT_EQ(d.ops->SelectView(pc, PRINT_VIEW_FLOORPLAN), 0);
    ASSERT_EQ(pc.m_scale, 20);
    TabPreview p(d, 600, 800);
    p.Paint();
    BCDrawBlock* block = p.core.m_spiral_floor_plan.m_data.GetPage(0);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(RunsOffThePaper(p.core.m_spiral_floor_plan.m_data, block, 20, d.store.printers[0].m_metrics));
    EXPECT_FALSE(p.core.TooLarge());
}

TEST(PrintPages, FrameAndTitleBlock)
{
    struct Case {
        const char* name;
        bool landscape;
        int title_block;
    };
    const Case cases[] = {{"A4 portrait", false, 1}, {"A4 landscape", true, 1}, {"title block off", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageMetrics m = c.landscape ? Landscape(KCDefaultPageMetrics()) : KCDefaultPageMetrics();
        Preview p(c.landscape ? 1400 : 1000, c.landscape ? 1000 : 1400);
        p.Begin(20, c.title_block, m);
        const double n = 20;
        const double x0 = 0, y0 = c.title_block ? -20 * n : 0;
        const double xr = n * (m.m_paper_width - 20), yt = y0 + n * (m.m_paper_height - 20);
        EXPECT_EQ(p.page.m_origin_y, y0);
        EXPECT_EQ(p.page.m_window_bottom, 0.0) << "the drawing starts at y = 0";
        EXPECT_NEAR(p.page.m_window_top - p.page.m_window_bottom, (m.m_paper_height - 20 - 20 * c.title_block) * n,
                    1e-6);
        EXPECT_GT(p.BlackOn(x0, y0 + 50, x0, yt - 50), 20) << "left edge of the frame";
        EXPECT_GT(p.BlackOn(x0 + 50, yt, xr - 50, yt), 20) << "top edge";
        const double yh = y0 + 20 * n;
        if (!c.title_block) {
            EXPECT_LT(p.BlackOn(x0 + 50, y0, xr - 50, y0), 49) << "a thin dashed frame";
            EXPECT_EQ(p.BlackOn(x0 + 50, 20 * n, xr - 50, 20 * n), 0) << "no title block";
            continue;
        }
        const double xl = c.landscape ? xr - 250 * n : x0;
        const double w = xr - xl;
        EXPECT_GT(p.BlackOn(xl + 50, yh, xr - 50, yh), 45) << "upper edge of the title block";
        for (double col : {xl + w / 3, xl + 2 * w / 3})
            EXPECT_GT(p.BlackOn(col, y0 + 0.45 * n, col, yh - 0.45 * n, 40), 30) << "column line at " << col;
        if (c.landscape) {
            EXPECT_GT(p.BlackOn(xl, y0 + 50, xl, yh - 50), 40) << "left edge of the block";
            EXPECT_EQ(p.BlackOn(x0 + 50, yh, xl - 100, yh), 0) << "nothing left of the block";
        }
        // the preview: grey around white paper
        EXPECT_EQ(p.image.GetPixel(1, 1), GREY);
        EXPECT_EQ(p.At(-5 * n, yt + 5 * n), WHITE) << "paper margin";
    }
}

TEST(PrintPages, PreviewFitsThePaperOrTheTrack)
{
    Preview p(800, 600);
    const PageMetrics m = KCDefaultPageMetrics();
    p.Begin(20, 1, m, 1);
    const double n = 20;
    // the paper's height fits the window's at 0.98
    EXPECT_NEAR(p.surface.m_zoom, 600.0 / (0.2 * n * m.m_paper_height) * 0.98, 1e-4);
    const float fitted = p.surface.m_zoom;
    p.Begin(20, 1, m, 0);
    EXPECT_EQ(p.surface.m_zoom, fitted) << "view state 0 keeps the zoom";
    p.surface.m_track_start_x = 100, p.surface.m_track_start_y = 100;
    p.surface.m_track_end_x = 300, p.surface.m_track_end_y = 200;
    double max_x, min_x, max_y, min_y;
    p.surface.GetTrackRectModel(&max_x, &min_x, &max_y, &min_y);
    p.Begin(20, 1, m, 2);
    EXPECT_NEAR(p.surface.m_zoom,
                std::min(800 / (0.2 * (max_x - min_x)), 600 / (0.2 * (max_y - min_y))) * 0.95, 1e-3);
}

std::string PdfText(const std::string& path)
{
#ifdef KC_PDFTOTEXT
    const std::string out = path + ".txt";
    const std::string cmd = std::string(KC_PDFTOTEXT) + " -layout '" + path + "' '" + out + "'";
    if (std::system(cmd.c_str()) != 0)
        return {};
    std::FILE* f = std::fopen(out.c_str(), "rb");
    std::string text;
    if (f) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
#else
    (void)path;
    return {};
#endif
}

// One page printed by the PDF-file printer: its texts.
std::string PrintedTexts(ICGDIPrintView& page, int scale, int title_block, const ACProjectData* project,
                         const std::u16string* owner, const std::u16string* web, const std::string& name)
{
    const std::string path = kctest::TempDir("print_page") + "/" + name + ".pdf";
    KCDevMode mode;
    auto dc = KCCreatePrinterDC(u"PDF-Datei", &mode, KCFromUtf8(path).c_str());
    if (!dc)
        return {};
    PageMetrics m;
    if (GetPageMetrics(&m, dc.get()) != 0)
        return {};
    BCGDIPrintView surface;
    page.m_surface = &surface;
    page.m_project = project;
    page.m_owner_texts = owner;
    page.m_web_address = web;
    page.SetPageLayout(scale, 1000, 1000, 1000, 1000);
    page.BeginPrinterPage(u"Stufen (2 / 3)", m, dc->StartPage(), 1, title_block, nullptr);
    page.EndPrinterPage();
    dc->EndPage();
    if (dc->EndDoc() != 1)
        return {};
    return PdfText(path);
}

TEST(PrintPages, TitleBlockTextsOnPaper)
{
#ifndef KC_PDFTOTEXT
    GTEST_SKIP() << "pdftotext is not installed";
#endif
    ACProjectData project;
    ACProjectData::Field f[ACProjectData::FIELD_COUNT];
    project.GetFieldTable1(f);
    ACProjectData::SetField(f[1], u"Treppe Müller");
    ACProjectData::SetField(f[8], u"P-4711");
    ACProjectData::SetField(f[9], u"15.12.2026");
    std::u16string owner[11];
    owner[0] = u"Stahlbau Kern GmbH";
    owner[2] = u"Hafenstraße 3";
    owner[4] = u"28195";
    owner[5] = u"Bremen";
    const std::u16string web = u"www.example.org";
    struct Case {
        int scale;
        bool scaled;
    };
    for (const Case c : {Case{20, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.scale);
        ICGDIPrintView page;
        const std::string t = PrintedTexts(page, c.scale, 1, &project, owner, &web, "scale" + std::to_string(c.scale + 1));
        ASSERT_FALSE(t.empty());
        for (const char* s : {"Stufen (2 / 3)", "Alle Angaben sind auf Plausibilität zu prüfen.",
                              "Statische Aspekte werden nicht berücksichtigt.", "KALVORN KALVORN 6.0.4 - www.example.org",
                              "Stahlbau Kern GmbH", "Hafenstraße 3, 28195 Bremen", "Projektnummer:", "P-4711",
                              "Treppe Müller", "Datum", "15.12.2026", "Bearbeiter"})
            EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
        EXPECT_EQ(t.find("Maßstab") != std::string::npos, c.scaled) << t;
        EXPECT_EQ(t.find("1 : 20") != std::string::npos, c.scaled);
        EXPECT_EQ(page.m_scale, c.scale > 0 ? 20 : c.scale == 0 ? 1 : 50);
    }
    // empty fields and no web address: nothing in their place, no lone separators
    ICGDIPrintView page;
    const std::string t = PrintedTexts(page, 20, 1, nullptr, nullptr, nullptr, "empty");
    EXPECT_NE(t.find("KALVORN KALVORN 6.0.4"), std::string::npos);
    EXPECT_EQ(t.find("6.0.4 -"), std::string::npos);
    EXPECT_EQ(t.find(", "), std::string::npos) << t;
    // without the title block the paper shows no frame and no texts
    ICGDIPrintView bare;
    EXPECT_EQ(PrintedTexts(bare, 20, 0, &project, owner, &web, "bare").find("Stufen"), std::string::npos);
}

// The floor-plan page builds the plan of the context's stair; centring moves every insert but
// the stair information strip; an invalid context says so in red, once in the error list.
TEST(PrintPages, FloorPlanPage)
{
    printtest::PrintDoc d(KC_KIND_STAIR);
    ASSERT_EQ(d.doc->RecalcPrintData(), 1);
    PrintContextKCStair& pc = d.doc->m_kc_print_context;
    auto inserts = [](const BCDrawBlock* page) {
        std::vector<std::pair<std::string, std::pair<double, double>>> v;
        for (int i = 0; i < page->m_count && page->m_list[i]; ++i)
            if (page->m_list[i]->m_kind == BC_DRAW_INSERT_BLOCK) {
                const auto* ins = static_cast<const BCDrawInsertBlock*>(page->m_list[i]);
                v.push_back({ins->m_block->m_name, {ins->m_x, ins->m_y}});
            }
        return v;
    };
    Preview p;
    ICGDIFloorPlan plan;
    plan.m_surface = &p.surface;
    plan.SetPageLayout(20, 1000, 1000, 1000, 1000);
    plan.BeginPreviewPage(u"Grundriss", nullptr, &p.image.Graphics(), 1, KCDefaultPageMetrics(), 1, 1);
    pc.m_centered = 0;
    ASSERT_EQ(plan.Draw(pc), 0);
    const auto plain = inserts(plan.m_data.GetPage(0));
    pc.m_centered = 1;
    ASSERT_EQ(plan.Draw(pc), 0);
    const auto centred = inserts(plan.m_data.GetPage(0));
    ASSERT_EQ(plain.size(), centred.size());
    ASSERT_GE(plain.size(), 2u);
    int moved = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i].first == "stairinfo") {
            EXPECT_EQ(plain[i].second, centred[i].second);
            continue;
        }
        EXPECT_NE(plain[i].second, centred[i].second) << plain[i].first;
        ++moved;
    }
    EXPECT_GT(moved, 0);

    kctest::TraceCapture traces;
    pc.m_access_valid = 0;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(plan.Draw(pc), -1);
    int reported = 0;
    for (const auto& l : traces.Errors())
        reported += l == KC_TEXT_PRINT_CONTEXT_INVALID;
    EXPECT_EQ(reported, 1) << "once, however often the page is painted";
    plan.EndPreviewPage();
    EXPECT_EQ(plan.Draw(pc), -1);
}

// The 3D page: its messages and traces, and a tall narrow picture on a landscape page at the
// left of the drawing window plus the margin, clear of the title block.
TEST(PrintPages, ThreeDPage)
{
    printtest::PrintDoc d(KC_KIND_STAIR);
    ASSERT_EQ(d.doc->RecalcPrintData(), 1);
    PrintContextKCStair& pc = d.doc->m_kc_print_context;
    std::vector<std::uint8_t> pixels(36 * 400, 0);
    for (std::size_t i = 2; i < pixels.size(); i += 3)
        pixels[i] = 255;  // red, BGR
    KCPicture tall{12, 400, 36, pixels.data()};
    KCPicture small{9, 400, 27, pixels.data()};
    KCPicture no_pixels{40, 40, 120, nullptr};
    struct Case {
        const char* name;
        const KCPicture* picture;
        const char16_t* trace;
    };
    const Case cases[] = {{"no picture", nullptr, u"ICGDI3DPrint::Draw: no bm struct"},
                          {"no pixels", &no_pixels, u"ICGDI3DPrint::Draw: no bm handle"},
                          {"under 10 pixels", &small, u"ICGDI3DPrint::Draw: bm too small"}};
    for (const Case& c : cases) {
        kctest::TraceCapture traces;
        Preview p;
        p.Begin(-1, 1);
        EXPECT_EQ(p.page.Draw(pc, c.picture), -1) << c.name;
        ASSERT_EQ(traces.Infos().size(), 1u) << c.name;
        EXPECT_EQ(traces.Infos()[0], c.trace);
    }
    Preview p(1400, 1000);
    p.Begin(-1, 1, Landscape(KCDefaultPageMetrics()));
    ASSERT_EQ(p.page.Draw(pc, &tall), 0);
    const double d10 = 10 * 50;
    const int left = p.surface.ModelToDeviceX(p.page.m_window_left + d10);
    const int bottom = p.surface.ModelToDeviceY(p.page.m_window_bottom + d10);
    const int top = p.surface.ModelToDeviceY(p.page.m_window_top - d10);
    int first_red = -1, lowest_red = -1, highest_red = 100000;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1400; ++x)
            if (p.image.GetPixel(x, y) == 0xFF0000) {
                if (first_red < 0 || x < first_red)
                    first_red = x;
                lowest_red = std::max(lowest_red, y);
                highest_red = std::min(highest_red, y);
            }
    EXPECT_NEAR(first_red, left, 2);
    EXPECT_LE(lowest_red, bottom + 1) << "clear of the title block";
    EXPECT_GE(highest_red, top - 1);
    // an invalid context: red text on the page and one line in the error list
    kctest::TraceCapture traces;
    pc.m_access_valid = 0;
    EXPECT_EQ(p.page.Draw(pc, &tall), -1);
    EXPECT_EQ(p.page.Draw(pc, &tall), -1);
    ASSERT_EQ(traces.Errors().size(), 1u);
    EXPECT_EQ(traces.Errors()[0], KC_TEXT_PRINT_CONTEXT_INVALID);
}

}  // namespace
