#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "drawdata/IDStairDataGeneral.h"
#include "tests/common/TraceCapture.h"

namespace {

// The entry sequence of a view, open to the tests.
class Data : public IDStairDataGeneral {
public:
    using IDStairDataGeneral::BuildView;
};

BCLine Line(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

// A registry block whose box is w x h from (x0, y0).
BCDrawBlock* Box(IDStairDataGeneral& d, double w, double h, double x0 = 0.0, double y0 = 0.0)
{
    BCDrawBlock* b = d.m_registry.AddBlock("part");
    const BCLine diag = Line(x0, y0, x0 + w, y0 + h);
    b->AddLine(&diag, 14, d.m_pen_c7_w018);
    d.CalcBlockExtents(b, 20, -1, 0, 0, 0);
    // The line's box is widened by 1e-6; the page layout works with the exact box.
    b->m_d[0] = x0, b->m_d[1] = y0, b->m_d[2] = x0 + w, b->m_d[3] = y0 + h;
    return b;
}

TEST(IDStairDataGeneral, InitDrawingMakesPensTextStylesAndLineTypes)
{
    auto d = std::make_unique<Data>();
    d->InitDrawing(20);
    EXPECT_EQ(d->m_registry.GetStyleCount(), 39);
    EXPECT_EQ(d->StylesReady(), 1);
    EXPECT_EQ(d->m_last_page, -1);
    EXPECT_EQ(d->GetPageCount(), 0);
    // Pens in member order; a few rows of the table.
    struct Pen {
        const BCDrawStyle* s;
        int colour, type, fill, filled;
        float width;
    };
    const Pen pens[] = {{d->m_pen_layer_w005, 256, 0, 7, 0, 0.05f}, {d->m_pen_layer_dashed, 256, 1, 5, 0, 0.18f},
                        {d->m_pen_c7_dashdot, 7, 3, 7, 0, 0.18f},   {d->m_pen_c255, 255, 0, 9, 0, 0.18f},
                        {d->m_pen_c9_filled, 9, 0, 254, 1, 0.18f},  {d->m_pen_c1_filled, 1, 0, 11, 1, 0.18f}};
    for (const Pen& p : pens) {
        EXPECT_EQ(p.s->m_color, p.colour);
        EXPECT_EQ(p.s->m_line_type, p.type);
        EXPECT_EQ(p.s->m_fill_color, p.fill);
        EXPECT_EQ(p.s->m_filled, p.filled);
        EXPECT_FLOAT_EQ(p.s->m_size, p.width);
    }
    EXPECT_EQ(d->m_registry.m_styles[0], d->m_pen_layer_w005);
    EXPECT_EQ(d->m_registry.m_styles[24], d->m_pen_c1_filled);
    EXPECT_EQ(d->m_registry.m_styles[25], d->m_text_18);
    EXPECT_EQ(d->m_registry.m_styles[38], d->m_text_25_extra);
    // Scaled text sizes in single precision: 70, 100, 140 and 18 model millimetres.
    EXPECT_EQ(d->m_text_scaled_70->m_size, 3.5f);
    EXPECT_EQ(d->m_text_scaled_100->m_size, 5.0f);
    EXPECT_EQ(d->m_text_scaled_140->m_size, 7.0f);
    EXPECT_EQ(d->m_text_scaled_18_c1->m_size, 0.9f);
    EXPECT_EQ(d->m_text_scaled_140_c254->m_color, 254);
    EXPECT_EQ(d->m_text_scaled_18_c1->m_color, 1);
    d->InitDrawing(1);
    EXPECT_EQ(d->m_text_scaled_70->m_size, 70.0f);
    EXPECT_EQ(d->m_text_scaled_100->m_size, 100.0f);
    EXPECT_EQ(d->m_text_scaled_140->m_size, 140.0f);
    EXPECT_EQ(d->m_text_scaled_18_c1->m_size, 18.0f);
    EXPECT_EQ(d->m_registry.GetStyleCount(), 39) << "the previous drawing's styles are gone";
    const char* types[] = {"CONTINUOUS", "DASHED", "DOT", "DASHDOT", "", "NONE", "SOLID", "", "", ""};
    for (int i = 0; i < ID_LINE_TYPES; ++i)
        EXPECT_STREQ(d->m_line_types[i], types[i]) << i;
}

TEST(IDStairDataGeneral, EntrySequenceRebuildsAndCountsPages)
{
    auto d = std::make_unique<Data>();
    int calls = 0;
    // A worker that places three blocks of 1000 x 500 on a page of 4000 x 2800 (one page).
    auto worker = [&] {
        ++calls;
        for (int i = 0; i < 3; ++i)
            d->PlaceAndInsert(Box(*d, 1000, 500), 20, ID_PLACE_ROWS, 4000, 2800);
    };
    EXPECT_EQ(d->BuildView(ID_VIEW_STEPS, 4000, 2800, 20, 0, worker), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(d->m_steps_built, 1);
    BCDrawBlock* first_page = d->GetPage(0);
    ASSERT_NE(first_page, nullptr);
    EXPECT_EQ(first_page->GetObject(0)->m_kind, BC_DRAW_INSERT_BLOCK);
    EXPECT_NEAR(static_cast<BCDrawInsertBlock*>(first_page->GetObject(0))->m_x, 100.0, 1e-5);

    // A second view on the same object: a page of its own per block, pages counted from 0.
    auto one_page_each = [&] {
        for (int i = 0; i < 2; ++i)
            d->PlaceAndInsert(Box(*d, 1000, 500), 20, ID_PLACE_PAGE, 4000, 2800);
    };
    EXPECT_EQ(d->BuildView(ID_VIEW_STRINGERS, 4000, 2800, 20, 1, one_page_each), 2);
    EXPECT_EQ(d->m_registry.GetBlockCount(), 4) << "the first view's blocks are gone";
    EXPECT_EQ(d->GetPage(2), nullptr);
    // Centred: the block's box lies in the middle of the page.
    const auto* ins = static_cast<BCDrawInsertBlock*>(d->GetPage(0)->GetObject(0));
    EXPECT_NEAR(ins->m_x, 1500.0, 1e-5);
    EXPECT_NEAR(ins->m_y, 1150.0, 1e-5);

    // The parts lists never centre, whatever they are asked.
    for (IDView view : {ID_VIEW_PARTS_LIST, ID_VIEW_PARTS_LIST2}) {
        d->BuildView(view, 4000, 2800, 20, 1, one_page_each);
        EXPECT_NEAR(static_cast<BCDrawInsertBlock*>(d->GetPage(0)->GetObject(0))->m_x, 100.0, 1e-5);
        EXPECT_EQ(d->ViewBuilt(view), 1);
    }
    d->BuildView(ID_VIEW_BANISTER_SIDE, 4000, 2800, 20, 0, nullptr);
    d->BuildView(ID_VIEW_BANISTER_PARTS, 4000, 2800, 20, 0, nullptr);
    EXPECT_EQ(d->GetPageCount(), 0) << "a view that places nothing has no page";
    d->ClearViewsBuilt();
    for (int v = 0; v < ID_VIEW_FLAGS; ++v)
        EXPECT_EQ(d->ViewBuilt(static_cast<IDView>(v)), 0) << v;
}

// A text of c characters: the box the page layout gives it.
TEST(IDStairDataGeneral, BlockExtentsPerKind)
{
    auto d = std::make_unique<Data>();
    d->InitDrawing(20);
    struct Case {
        const char* what;
        std::function<void(BCDrawBlock*)> fill;
        double ox, oy, rot;
        double x0, y0, x1, y1;
    };
    BCDrawStyle* s25 = d->m_text_25;
    const double pi = 3.14159265358979323846;
    const Case cases[] = {
        {"empty", [](BCDrawBlock*) {}, 0, 0, 0, 99999, 99999, -99999, -99999},
        {"line moved and turned a quarter about the offset",
         [&](BCDrawBlock* b) {
             const BCLine l = Line(0, 0, 100, 0);
             b->AddLine(&l, 1, d->m_pen_c7_w018);
         },
         10, 20, pi / 2, 10, -80, 10, 20},
        {"path", [&](BCDrawBlock* b) {
             BCArcLine p;
             p.AllocElements(4);
             p.SetStart(0, 0, 0);
             p.LineTo(0, 200);
             p.LineTo(50, 200);
             b->AddArcLine(&p, 1, d->m_pen_c7_w018);
         },
         100, 0, 0, 100, 0, 150, 200},
        // an elliptical arc counts the part drawn (angles clockwise from +x, as the surface
        // draws them), not its whole ellipse
        {"circle and the quarter of an ellipse from its left end to its top", [&](BCDrawBlock* b) {
             b->AddCircle(1, 0, 0, 10, d->m_pen_c7_w018);
             b->AddEllipticalArc(1, 100, 0, 60, 40, -180, 90, d->m_pen_c7_w018);
         },
         0, 0, 0, -10, -10, 100, 20},
        {"half an ellipse over its top, swept the other way", [&](BCDrawBlock* b) {
             b->AddEllipticalArc(1, 100, 0, 60, 40, 0, -180, d->m_pen_c7_w018);
         },
         0, 0, 0, 70, 0, 130, 20},
        {"a whole ellipse", [&](BCDrawBlock* b) {
             b->AddEllipticalArc(1, 100, 0, 60, 40, 30, 360, d->m_pen_c7_w018);
         },
         0, 0, 0, 70, -20, 130, 20},
        {"dimension: moved by (size + offset) to its side, times n",
         [&](BCDrawBlock* b) {
             const BCLine l = Line(0, 0, 1000, 0);
             b->AddDimLen(6, 1, 0.0f, 8.0f, nullptr, d->m_text_25_extra, &l);
         },
         0, 0, 0, 0, 210, 1000, 210},
        {"centred text of 5 characters, 2.5 at 1:20", [&](BCDrawBlock* b) { b->AddTextCenter(1, 0, 0, s25, u"12345"); },
         0, 0, 0, -80, 0, 80, 50},
        {"left, right and boxed texts", [&](BCDrawBlock* b) {
             b->AddTextLeft(1, 0, 0, s25, u"ab");
             b->AddTextRight(1, 0, 0, s25, u"abc");
             b->AddTextCenterBox(1, 0, -100, s25, u"abcd");
         },
         0, 0, 0, -120, -125, 80, 50},
        {"angle dimensions count nothing", [&](BCDrawBlock* b) {
             const BCLine l1 = Line(0, 0, 100, 0), l2 = Line(100, 0, 100, 100);
             b->AddDimArc2(6, &l1, &l2, 1, 0.0f, 13.0f, nullptr, s25);
         },
         0, 0, 0, 99999, 99999, -99999, -99999},
    };
    for (const Case& c : cases) {
        BCDrawBlock* b = d->m_registry.AddBlock("case");
        c.fill(b);
        d->CalcBlockExtents(b, 20, -1, c.ox, c.oy, c.rot);
        EXPECT_NEAR(b->m_d[0], c.x0, 1e-5) << c.what;
        EXPECT_NEAR(b->m_d[1], c.y0, 1e-5) << c.what;
        EXPECT_NEAR(b->m_d[2], c.x1, 1e-5) << c.what;
        EXPECT_NEAR(b->m_d[3], c.y1, 1e-5) << c.what;
    }
}

TEST(IDStairDataGeneral, BlockExtentsThroughInsertsAndLayers)
{
    auto d = std::make_unique<Data>();
    d->InitDrawing(20);
    BCDrawBlock* page = d->m_registry.AddBlock("Seite_0");
    BCDrawBlock* plan = d->m_registry.AddBlock("floorplan");
    BCDrawBlock* info = d->m_registry.AddBlock("stairinfo");
    const BCLine l = Line(0, 0, 100, 50);
    plan->AddLine(&l, 1, d->m_pen_c7_w018);
    plan->AddCircle(3, 0, 0, 500, d->m_pen_c7_w018);
    info->AddLine(&l, 31, d->m_pen_c7_w018);
    page->AddInsertBlock(plan, 1000, 2000, 0, 1);
    page->AddInsertBlock(info, 0, 0, 0, 1);
    d->CalcBlockExtents(page, 20, 1, 0, 0, 0);
    EXPECT_NEAR(page->m_d[0], 1000, 1e-5);
    EXPECT_NEAR(page->m_d[1], 2000, 1e-5);
    EXPECT_NEAR(page->m_d[2], 1100, 1e-5);
    EXPECT_NEAR(page->m_d[3], 2050, 1e-5) << "layer 1 only; the stair information strip counts nothing";
    d->CalcBlockExtents(page, 20, -1, 0, 0, 0);
    EXPECT_NEAR(page->m_d[0], 500, 1e-5);

    // Layers pass down to every inserted block at any depth; the block keeps its own.
    BCDrawBlock* inner = d->m_registry.AddBlock("inner");
    plan->AddInsertBlock(inner, 0, 0, 0, 1);
    page->m_attribute = 31;
    d->PropagateLayer(page);
    EXPECT_EQ(plan->m_attribute, 31);
    EXPECT_EQ(inner->m_attribute, 31);
    EXPECT_EQ(info->m_attribute, 31);
}

TEST(IDStairDataGeneral, NestedInsertsComposeOffsetsAndTurns)
{
    // A page holds a piece at (1000, 2000), the piece a part at (300, 0) turned a quarter
    // against the clock (-90): the part's line along x stands upright at x 1300 and its circle
    // at (50, 0) comes to (1300, 2050). A mirrored piece lies left of its origin and must keep
    // its place (measured in its own frame it would reach to x -100 + 1000 - 1000).
    auto d = std::make_unique<Data>();
    d->InitDrawing(20);
    BCDrawBlock* page = d->m_registry.AddBlock("Seite_0");
    BCDrawBlock* piece = d->m_registry.AddBlock("piece");
    BCDrawBlock* part = d->m_registry.AddBlock("part");
    const BCLine l = Line(0, 0, 100, 0);
    part->AddLine(&l, 1, d->m_pen_c7_w018);
    part->AddCircle(1, 50, 0, 5, d->m_pen_c7_w018);
    piece->AddInsertBlock(part, 300, 0, -90, 1);
    page->AddInsertBlock(piece, 1000, 2000, 0, 1);
    d->CalcBlockExtents(page, 20, -1, 0, 0, 0);
    EXPECT_NEAR(page->m_d[0], 1295, 1e-5);
    EXPECT_NEAR(page->m_d[1], 2000, 1e-5);
    EXPECT_NEAR(page->m_d[2], 1305, 1e-5);
    EXPECT_NEAR(page->m_d[3], 2100, 1e-5);

    BCDrawBlock* mirrored = d->m_registry.AddBlock("mirrored");
    mirrored->AddInsertBlock(part, -100, 0, 0, 1);
    BCDrawBlock* page1 = d->m_registry.AddBlock("Seite_1");
    page1->AddInsertBlock(mirrored, 1000, 0, 0, 1);
    d->CalcBlockExtents(page1, 20, -1, 0, 0, 0);
    EXPECT_NEAR(page1->m_d[0], 900, 1e-5);
    EXPECT_NEAR(page1->m_d[2], 1000, 1e-5);
}

TEST(IDStairDataGeneral, PlaceBlockPacksRowsAndPages)
{
    auto d = std::make_unique<Data>();
    d->InitDrawing(20);
    double x = 0, y = 0;
    const double expected[4][2] = {{100, 100}, {1200, 100}, {2300, 100}, {100, 700}};
    for (const auto& e : expected) {
        EXPECT_EQ(d->PlaceBlock(Box(*d, 1000, 500), 20, ID_PLACE_ROWS, 4000, 2800, 5, x, y), 0);
        EXPECT_DOUBLE_EQ(x, e[0]);
        EXPECT_DOUBLE_EQ(y, e[1]);
    }
    EXPECT_EQ(d->m_last_page, 0);
    EXPECT_STREQ(d->GetPage(0)->m_name, "Seite_0");
    EXPECT_EQ(d->GetPage(0)->m_attribute, 31);

    // Exactly the remaining width still joins the row: 1100 + 2700 + 200 = 4000.
    d->InitDrawing(20);
    d->PlaceBlock(Box(*d, 1000, 500, -30, -40), 20, ID_PLACE_ROWS, 4000, 2800, 5, x, y);
    EXPECT_DOUBLE_EQ(x, 130.0) << "the box's corner lands at e";
    EXPECT_DOUBLE_EQ(y, 140.0);
    d->PlaceBlock(Box(*d, 2700, 500), 20, ID_PLACE_ROWS, 4000, 2800, 5, x, y);
    EXPECT_EQ(d->m_last_page, 0);
    EXPECT_DOUBLE_EQ(x, 1200.0);
    // Fits the row's width but not the page's height: a new page, no new row tried.
    d->InitDrawing(20);
    d->PlaceBlock(Box(*d, 1000, 500), 20, ID_PLACE_ROWS, 4000, 2800, 5, x, y);
    d->PlaceBlock(Box(*d, 1000, 2650), 20, ID_PLACE_ROWS, 4000, 2800, 5, x, y);
    EXPECT_EQ(d->m_last_page, 1);
    EXPECT_STREQ(d->GetPage(1)->m_name, "Seite_1");
    EXPECT_DOUBLE_EQ(x, 100.0);
    // Mode 0: a page each, numbered on; the row state stays.
    const double row_x = d->m_row_x;
    d->PlaceBlock(Box(*d, 10, 10), 20, ID_PLACE_PAGE, 4000, 2800, 5, x, y);
    d->PlaceBlock(Box(*d, 10, 10), 20, ID_PLACE_PAGE, 4000, 2800, 5, x, y);
    EXPECT_EQ(d->m_last_page, 3);
    EXPECT_EQ(d->m_row_x, row_x);
    // A block larger than the page still gets a page of its own, unscaled.
    d->PlaceBlock(Box(*d, 9000, 9000), 20, ID_PLACE_ROWS, 4000, 2800, 5, x, y);
    EXPECT_EQ(d->m_last_page, 4);
}

TEST(IDStairDataGeneral, CentrePageMovesInsertsOnly)
{
    auto d = std::make_unique<Data>();
    d->InitDrawing(20);
    BCDrawBlock* block = Box(*d, 1000, 500);
    ASSERT_EQ(d->PlaceAndInsert(block, 20, ID_PLACE_ROWS, 4000, 2800), 1);
    BCDrawBlock* info = d->m_registry.AddBlock("stairinfo");
    d->GetPage(0)->AddInsertBlock(info, 3000, 0, 0, 1);
    const BCLine l = Line(0, 0, 10, 10);
    d->GetPage(0)->AddLine(&l, 31, d->m_pen_c7_w018);
    d->CentrePage(20, 4000, 2800, "stairinfo");
    const auto* ins = static_cast<BCDrawInsertBlock*>(d->GetPage(0)->GetObject(0));
    // Page box: the line (0..10) and the block (100..1100, 100..600): w 1100, h 600, moved from
    // where it stands into the middle.
    EXPECT_NEAR(ins->m_x, 100 + (4000 - 1100) * 0.5, 1e-5);
    EXPECT_NEAR(ins->m_y, 100 + (2800 - 600) * 0.5, 1e-5);
    EXPECT_DOUBLE_EQ(static_cast<BCDrawInsertBlock*>(d->GetPage(0)->GetObject(1))->m_x, 3000.0);
    EXPECT_DOUBLE_EQ(static_cast<BCDrawLine*>(d->GetPage(0)->GetObject(2))->m_line.m_x2, 10.0);
}

// A centred page keeps its drawing in the middle of the page, also one that fits the page only
// without the gaps (placed in the middle already): it is not pushed past the page's edge.
TEST(IDStairDataGeneral, CentrePageCentresWhatStandsOnThePage)
{
    struct Case {
        double w, h;
    };
    for (const Case c : {Case{1000, 500}, Case{3950, 500}, Case{1000, 2790}, Case{3990, 2795}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        auto d = std::make_unique<Data>();
        d->InitDrawing(20);
        ASSERT_EQ(d->PlaceAndInsert(Box(*d, c.w, c.h), 20, ID_PLACE_ROWS, 4000, 2800), 1);
        d->CentrePage(20, 4000, 2800);
        d->CalcDrawnExtents(d->GetPage(0), 20);
        const double* b = d->GetPage(0)->m_d;
        EXPECT_NEAR(b[0], (4000 - c.w) / 2, 1e-5);
        EXPECT_NEAR(b[1], (2800 - c.h) / 2, 1e-5);
        EXPECT_NEAR(b[2], 4000 - (4000 - c.w) / 2, 1e-5);
    }
}

// A drawing a little larger than the page takes its outer dimensions in, row by row, where the
// nearer rows are free; one that would not fit so, or whose nearer row is taken, keeps them.
TEST(IDStairDataGeneral, OuterDimensionsComeInWhereTheDrawingIsALittleTooLarge)
{
    constexpr int n = 20;
    struct Case {
        const char* name;
        double over;       // how much the drawn box is too wide, paper mm
        float least;       // the nearest row allowed
        int chain;         // a chain on the row 13 of the overall length
        int wall;          // a line drawn where the row 13 would stand
        int angle;         // a right angle at the upper right corner, radius 13, reaching furthest right
        int moved;         // rows moved
        float offset;      // where the overall length ends
        float radius;      // and the angle
    };
    const Case cases[] = {
        {"fits as it is", -0.5, 8.0f, 0, 0, 0, 0, 18.0f, 0.0f},
        {"a row in", 2.0, 8.0f, 0, 0, 0, 1, 13.0f, 0.0f},
        {"two rows in", 7.0, 8.0f, 0, 0, 0, 2, 8.0f, 0.0f},
        {"too large for the rows there are", 11.0, 8.0f, 0, 0, 0, 0, 18.0f, 0.0f},
        {"not nearer than asked", 7.0, 13.0f, 0, 0, 0, 0, 18.0f, 0.0f},
        {"the nearer row holds a chain", 2.0, 8.0f, 1, 0, 0, 0, 18.0f, 0.0f},
        {"the nearer row lies on the drawing", 2.0, 8.0f, 0, 1, 0, 0, 18.0f, 0.0f},
        {"an angle on the other side takes a smaller radius", 1.0, 8.0f, 1, 0, 1, 1, 18.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = std::make_unique<Data>();
        d->InitDrawing(n);
        BCDrawBlock* b = d->m_registry.AddBlock("plan");
        // a plan of 3000 x 2000, its length measured on the left at 18 mm, its width on top at 13
        const BCLine edges[] = {Line(0, 0, 3000, 0), Line(3000, 0, 3000, 2000), Line(3000, 2000, 0, 2000),
                                Line(0, 2000, 0, 0)};
        for (const BCLine& e : edges)
            b->AddLine(&e, 1, d->m_pen_c7_w025);
        if (c.wall) {
            const BCLine wall = Line(-14.0 * n, 0, -14.0 * n, 500);
            b->AddLine(&wall, 3, d->m_pen_c3_w035);
        }
        const int first = b->m_count;
        const BCLine length = Line(0, 0, 0, 2000), width = Line(0, 2000, 3000, 2000);
        b->AddDimLen(6, 1, 0.0f, 18.0f, nullptr, d->m_text_25_extra, &length);
        b->AddDimLen(6, 1, 0.0f, 13.0f, nullptr, d->m_text_25_extra, &width);
        if (c.chain) {
            const BCLine part = Line(0, 1200, 0, 2000);
            b->AddDimLen(6, 1, 0.0f, 13.0f, nullptr, d->m_text_25_extra, &part);
        }
        BCDrawDimArc1* angle = nullptr;
        if (c.angle) {
            const BCLine up = Line(3000, 1900, 3000, 2000), right = Line(3000, 2000, 2900, 2000);
            b->AddDimArc2(6, &up, &right, 1, 0.0f, 13.0f, nullptr, d->m_text_25_extra);
            angle = static_cast<BCDrawDimArc1*>(b->GetObject(b->m_count - 1));
        }
        auto* overall = static_cast<BCDrawDimLen*>(b->GetObject(first));
        d->CalcDrawnExtents(b, n);
        ASSERT_LT(b->m_d[0], -18.0 * n) << "the length is measured on the left";
        ASSERT_GT(b->m_d[3], 2000 + 13.0 * n) << "the width on top";
        if (angle)
            ASSERT_GT(b->m_d[2], 3000 + 8.0 * n) << "the angle's text stands right of the corner";
        const double w = b->m_d[2] - b->m_d[0], h = b->m_d[3] - b->m_d[1];
        const double page_w = w - c.over * n;
        EXPECT_EQ(d->TakeDimensionsIn(b, n, first, page_w, h, 5.0f, c.least), c.moved);
        EXPECT_FLOAT_EQ(overall->m_offset, c.offset);
        if (angle)
            EXPECT_FLOAT_EQ(angle->m_offset, c.radius);
        EXPECT_FLOAT_EQ(static_cast<BCDrawDimLen*>(b->GetObject(first + 1))->m_offset, 13.0f) << "the width stays";
        d->CalcDrawnExtents(b, n);
        if (c.moved)
            EXPECT_LE(b->m_d[2] - b->m_d[0], page_w);
        else
            EXPECT_NEAR(b->m_d[2] - b->m_d[0], w, 1e-6);
    }
}

TEST(IDStairDataGeneral, MirroredCopy)
{
    auto d = std::make_unique<Data>();
    d->InitDrawing(20);
    BCDrawBlock* src = d->m_registry.AddBlock("side");
    BCDrawBlock* part = d->m_registry.AddBlock("post");
    const BCLine l = Line(100, 0, 300, 50);
    part->AddLine(&l, 21, d->m_pen_c3_w018);
    src->AddInsertBlock(part, 500, 20, 30, 1);
    src->AddLine(&l, 5, d->m_pen_c1);
    src->AddCircle(5, 40, 50, 7, d->m_pen_c1);
    src->AddDimLen(24, 1, 0.0f, 8.0f, nullptr, d->m_text_25_extra, &l);
    src->AddDimLenAlignNear(24, 1, 0.0f, 8.0f, u"x", d->m_text_25_extra, &l);
    src->AddDimLenAlignFar(24, -1, 0.0f, 8.0f, nullptr, d->m_text_25_extra, &l);
    const BCLine tiny = Line(0, 0, 0.4, 0);
    src->AddDimLen(24, 1, 0.0f, 8.0f, nullptr, d->m_text_25_extra, &tiny);
    const BCLine l2 = Line(300, 50, 300, 400);
    src->AddDimArc2(24, &l, &l2, 1, 0.0f, 13.0f, nullptr, d->m_text_25_extra);
    src->AddTextCenter(25, 60, 70, d->m_text_25, u"1.2.3");
    BCDrawBlock* dst = d->m_registry.AddBlock("side mirrored");
    const int blocks = d->m_registry.GetBlockCount();
    d->CopyBlockMirrored(src, dst);
    ASSERT_EQ(dst->GetCount(), 8) << "the dimension under 0.5 is dropped";
    EXPECT_EQ(d->m_registry.GetBlockCount(), blocks + 1);
    const auto* ins = static_cast<BCDrawInsertBlock*>(dst->GetObject(0));
    EXPECT_STREQ(ins->m_block->m_name, "post");
    EXPECT_NE(ins->m_block, part);
    EXPECT_DOUBLE_EQ(ins->m_x, -500.0);
    EXPECT_DOUBLE_EQ(ins->m_y, 20.0);
    EXPECT_DOUBLE_EQ(ins->m_rotation, -30.0);
    const auto* copied = static_cast<BCDrawLine*>(ins->m_block->GetObject(0));
    EXPECT_DOUBLE_EQ(copied->m_line.m_x1, -100.0);
    EXPECT_EQ(copied->m_attribute, 21);
    const auto* line = static_cast<BCDrawLine*>(dst->GetObject(1));
    EXPECT_DOUBLE_EQ(line->m_line.m_x2, -300.0);
    EXPECT_NEAR(line->m_line.m_angle, -l.m_angle, 1e-12);
    EXPECT_EQ(line->m_style, d->m_pen_c1);
    EXPECT_DOUBLE_EQ(static_cast<BCDrawCircle*>(dst->GetObject(2))->m_cx, -40.0);
    const auto* dim = static_cast<BCDrawDimLen*>(dst->GetObject(3));
    EXPECT_EQ(dim->m_kind, BC_DRAW_DIM_LEN);
    EXPECT_DOUBLE_EQ(dim->m_line.m_x1, -300.0) << "reversed, then mirrored";
    EXPECT_EQ(dim->m_side, 1);
    EXPECT_EQ(dst->GetObject(4)->m_kind, BC_DRAW_DIM_LEN_ALIGN_FAR);
    EXPECT_EQ(static_cast<BCDrawDimLen*>(dst->GetObject(4))->m_text[0], u'x');
    EXPECT_EQ(dst->GetObject(5)->m_kind, BC_DRAW_DIM_LEN_ALIGN_NEAR);
    const auto* angle = static_cast<BCDrawDimArc1*>(dst->GetObject(6));
    EXPECT_EQ(angle->m_kind, BC_DRAW_DIM_ARC2);
    EXPECT_EQ(angle->m_side, -1);
    EXPECT_DOUBLE_EQ(angle->m_line1.m_x1, -100.0) << "not reversed";
    const auto* text = static_cast<BCDrawTextLeft*>(dst->GetObject(7));
    EXPECT_EQ(text->m_kind, BC_DRAW_TEXT_CENTER);
    EXPECT_DOUBLE_EQ(text->m_x, -60.0);
    EXPECT_EQ(text->m_attribute, 25);
}

// The fault the limits guard against: a view needing more than 100 pages, or more blocks than
// the registry holds, never writes past either; blocks without a page are dropped with a trace.
TEST(IDStairDataGeneral, PageAndRegistryLimits)
{
    kctest::TraceCapture trace;
    auto d = std::make_unique<Data>();
    const int pages = d->BuildView(ID_VIEW_STEPS, 4000, 2800, 20, 1, [&] {
        for (int i = 0; i < 150; ++i)
            d->PlaceAndInsert(Box(*d, 10, 10), 20, ID_PLACE_PAGE, 4000, 2800);
    });
    EXPECT_EQ(pages, 100);
    EXPECT_EQ(d->GetPage(99)->GetCount(), 1);
    EXPECT_EQ(d->GetPage(100), nullptr);
    EXPECT_TRUE(trace.Has(u"no page after page 100"));

    // The registry full of blocks: further blocks and pages are refused, nothing overruns.
    d->InitDrawing(20);
    int made = 0;
    while (d->m_registry.AddBlock("filler"))
        ++made;
    EXPECT_EQ(made, 1024);
    double x, y;
    EXPECT_EQ(d->PlaceBlock(nullptr, 20, ID_PLACE_ROWS, 4000, 2800, 5, x, y), -1);
    EXPECT_EQ(d->GetPageCount(), 0);
    EXPECT_EQ(d->PlaceAndInsert(nullptr, 20, ID_PLACE_ROWS, 4000, 2800), 0);
    BCDrawBlock* src = d->m_registry.GetBlock(0);
    BCDrawBlock* part = d->m_registry.GetBlock(1);
    src->AddInsertBlock(part, 0, 0, 0, 1);
    d->CopyBlockMirrored(src, d->m_registry.GetBlock(2));
    EXPECT_EQ(d->m_registry.GetBlock(2)->GetCount(), 0);

    // A page table of a previous drawing is emptied: no page survives InitDrawing.
    d->InitDrawing(20);
    for (int i = 0; i < ID_MAX_PAGES; ++i)
        EXPECT_EQ(d->m_pages[i], nullptr) << i;
    EXPECT_EQ(d->GetPage(0), nullptr);
}

}  // namespace
