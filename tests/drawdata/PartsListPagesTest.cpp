#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drawdata/IDTextBoxes.h"

#include "tests/common/GermanLocale.h"
#include "tests/common/TraceCapture.h"
#include "tests/drawdata/PartsViewFixture.h"

using namespace viewtest;

namespace {

constexpr double kW = 297.0;  // an A4 page upright at 1:1
// A cell's texts keep this far from its column lines, and a little more from the page frame
// on the table's outer edges.
constexpr double kMargin = 0.6, kFrameMargin = 0.95;

struct ListData {
    std::unique_ptr<IDStairDataGeneral> d = std::make_unique<IDStairDataGeneral>();
    IDExportMetaData& p = d->m_parts;
    int tube = 0, round = 0, other = 0, material = 0;

    ListData()
    {
        p.Reset();
        material = Material(p);
        tube = Section(p, ID_SECTION_RECT_TUBE, 40, 20, u"RR 40x20", u"EN 10219");
        round = Section(p, ID_SECTION_ROUND_TUBE, 42.4, 42.4, u"RO 42,4", u"EN 10220");
        other = Section(p, ID_SECTION_NOT_EXPORTED, 30, 30, u"L 30", u"EN 10056");
    }
    int Build(double h, int sort, int selection, int cut_option = 0, int length_option = 0)
    {
        d->InitDrawing(1);
        d->BuildPartsListPages(kW, h, 1, sort, length_option, cut_option, selection);
        return d->GetPageCount();
    }
    const BCDrawBlock* List(int i) const { return Block(*d, "PARTSLIST_" + std::to_string(i)); }
};

// The position texts of a list block, top row first (right-aligned in the first column).
std::vector<std::u16string> Positions(const BCDrawBlock* list)
{
    std::vector<std::u16string> out;
    for (const BCDrawObject* o : Objects(list, BC_DRAW_TEXT_RIGHT))
        if (Text(o)->m_x == 12.0 - kMargin)
            out.push_back(TextOf(o));
    return out;
}

TEST(PartsListPages, SelectionTakesTheStairOrTheRailingMembers)
{
    ListData l;
    const int usages[] = {1, 2, 10, 15, 21, 22, 23, 25, 27};
    for (int u : usages)
        Member(l.p, u, KCFormatString(u"%d", u).c_str(), l.tube);
    struct Case {
        int selection;
        std::vector<std::u16string> rows;
    };
    const Case cases[] = {{1, {u"15", u"22", u"23", u"25", u"27"}}, {0, {u"1", u"2", u"10", u"15"}}};
    for (const Case& c : cases) {
        EXPECT_EQ(l.Build(297, 7, c.selection), 1);
        EXPECT_EQ(Positions(l.List(0)), c.rows) << c.selection;
    }
    // Nothing selected: no page.
    IDStairDataGeneral empty;
    empty.InitDrawing(1);
    empty.BuildPartsListPages(kW, 297, 1, 0, 0, 0, 1);
    EXPECT_EQ(empty.GetPageCount(), 0);
    EXPECT_EQ(empty.m_registry.GetBlockCount(), 0);
}

TEST(PartsListPages, RowsRunDownFromTheHeaderAndFillPages)
{
    ListData l;
    for (int i = 0; i < 20; ++i)
        Member(l.p, ID_USAGE_HANDRAIL, KCFormatString(u"1.%d", i).c_str(), l.tube);
    const double h = 50.0;  // 9 rows a page
    ASSERT_EQ(l.Build(h, 7, 0), 3);
    const int rows[] = {9, 9, 2};
    for (int page = 0; page < 3; ++page) {
        const BCDrawBlock* list = l.List(page);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Positions(list).size(), static_cast<std::size_t>(rows[page]));
        // The page block holds the list at its lower left corner.
        const BCDrawBlock* p = l.d->GetPage(page);
        ASSERT_EQ(Inserts(p).size(), 1u);
        EXPECT_EQ(Inserts(p)[0]->m_block, list);
        EXPECT_EQ(std::string(p->m_name), "Seite_" + std::to_string(page));
        EXPECT_NEAR(Inserts(p)[0]->m_x, 0.0, 1e-5);  // line boxes are widened by 1e-6
        EXPECT_NEAR(Inserts(p)[0]->m_y, 0.0, 1e-5);
        // Header at the top, the first row below it, the next further down.
        EXPECT_DOUBLE_EQ(FindText(list, u"Pos.")->m_y, h - 5);
        EXPECT_DOUBLE_EQ(FindText(list, KCFormatString(u"1.%d", 9 * page))->m_y, h - 10);
        if (rows[page] > 1) {
            EXPECT_DOUBLE_EQ(FindText(list, KCFormatString(u"1.%d", 9 * page + 1))->m_y, h - 15);
        }
        // The grid covers the page: seven column lines over the height, a row line every 5.
        std::vector<std::vector<double>> expected;
        for (double x : {12, 20, 76, 96, 106, 151, 161})
            expected.push_back({x, 0, x, h});
        for (double y = h - 5; y > 0; y -= 5)
            expected.push_back({0, y, kW, y});
        EXPECT_EQ(Segments(list, 12), expected);
    }
    const char16_t* headers[] = {u"Pos.", u"Stk.", u"Benennung", u"Werkstoff", u"L\u00e4nge", u"Schnitte", u"Gew.",
                                 u"Bemerkung"};
    const double header_x[] = {kFrameMargin, 12, 20, 76, 96, 106, 151, 161};
    for (int i = 0; i < 8; ++i) {
        const BCDrawTextLeft* t = FindText(l.List(0), headers[i]);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->m_kind, BC_DRAW_TEXT_LEFT);
        EXPECT_DOUBLE_EQ(t->m_x, header_x[i] + (i ? kMargin : 0.0));
        EXPECT_EQ(t->m_attribute, 13);
    }
}

TEST(PartsListPages, SortModes)
{
    struct Row {
        const char16_t* pos;
        double length, start_angle;
        int section;  // 0 tube, 1 round
    };
    struct Case {
        int sort, selection;
        std::vector<Row> rows;
        std::vector<std::u16string> expected;
    };
    const Case cases[] = {
        // Railing by position text, its numbers counted as numbers: "1.5.2" before "1.5.10",
        // "2.1" before "10.1".
        {0,
         0,
         {{u"2.1", 0, 90, 0}, {u"10.1", 0, 90, 0}, {u"1.5.10", 0, 90, 0}, {u"1.5.2", 0, 90, 0}, {u"1.5", 0, 90, 0}},
         {u"1.5", u"1.5.2", u"1.5.10", u"2.1", u"10.1"}},
        // Stair by the leading number only: 1.3 and 1.12 tie and keep their order.
        {0,
         1,
         {{u"10.1", 0, 90, 0}, {u"1.3", 0, 90, 0}, {u"2.1", 0, 90, 0}, {u"1.12", 0, 90, 0}},
         {u"1.3", u"1.12", u"2.1", u"10.1"}},
        // By length, then the start cut.
        {1, 0, {{u"a", 1200, 90, 0}, {u"b", 800, 90, 0}, {u"c", 800, 60, 0}}, {u"c", u"b", u"a"}},
        // By profile ("RO" before "RR"), then the cut code.
        {2, 0, {{u"a", 1000, 90, 0}, {u"b", 1000, 90, 1}, {u"c", 1000, 60, 1}}, {u"b", u"c", u"a"}},
        {13, 0, {{u"a", 1000, 90, 0}, {u"b", 1000, 90, 1}, {u"c", 1000, 60, 1}}, {u"b", u"c", u"a"}},
        // Any other mode: member order.
        {5, 0, {{u"b", 1000, 90, 0}, {u"a", 500, 90, 1}}, {u"b", u"a"}},
    };
    for (const Case& c : cases) {
        ListData l;
        for (const Row& r : c.rows) {
            IDMember& m = Member(l.p, c.selection ? ID_USAGE_BEAM : ID_USAGE_HANDRAIL, r.pos, r.section ? l.round : l.tube);
            m.m_length = r.length;
            m.m_start_cut_angle = r.start_angle;
        }
        ASSERT_EQ(l.Build(297, c.sort, c.selection), 1);
        EXPECT_EQ(Positions(l.List(0)), c.expected) << "sort " << c.sort;
    }
    // A precision drops the 0 flag of an integer key.
    EXPECT_EQ(KCFormatString(u"%08.2i", 20), u"      20");
}

TEST(PartsListPages, CellsOfARow)
{
    kctest::GermanLocale german;
    ListData l;
    // Row 0: a round tube cut in two planes (code 38); row 1: square ends (code 20), three
    // pieces, turned, with a remark and both end shapes; row 2: a section without cut code.
    IDMember& a = Member(l.p, ID_USAGE_HANDRAIL, u"1.1", l.round);
    a.m_start_cut_angle = a.m_end_cut_angle = 60.0;
    a.m_end_cut_turn = 90.0;
    IDMember& b = Member(l.p, ID_USAGE_HANDRAIL, u"1.2", l.tube);
    b.m_count = 3;
    b.m_size_choice = 1;
    b.m_length2 = 990.0;
    IDSetText(b.m_remark, u"  70/42.4");
    b.m_start_joint.m_type = 1;
    b.m_end_joint.m_type = 1;
    Member(l.p, ID_USAGE_HANDRAIL, u"1.3", l.other);

    for (int option : {0, 1}) {
        ASSERT_EQ(l.Build(297, 7, 0, option, option), 1);
        const BCDrawBlock* list = l.List(0);
        const double y0 = 297 - 10, y1 = 297 - 15, y2 = 297 - 20;
        struct Cell {
            const char16_t* text;
            int kind;
            double x, y;
        };
        const std::u16string square = option ? u"90.0\u00b0" : u"0.0\u00b0";
        const std::u16string tilted = option ? u"60.0\u00b0" : u"30.0\u00b0";
        const std::vector<Cell> cells = {
            {u"1", BC_DRAW_TEXT_RIGHT, 20 - kMargin, y0},
            {u"RO 42,4 - EN 10220", BC_DRAW_TEXT_LEFT, 20 + kMargin, y0},
            {u"S235JR", BC_DRAW_TEXT_LEFT, 76 + kMargin, y0},
            {u"1000", BC_DRAW_TEXT_RIGHT, 106 - kMargin, y0},
            {tilted.c_str(), BC_DRAW_TEXT_RIGHT, 115.25, y0},
            {tilted.c_str(), BC_DRAW_TEXT_LEFT, 129.75, y0},
            {u"42", BC_DRAW_TEXT_RIGHT, 122, y0 + 0.8},
            {u"42", BC_DRAW_TEXT_RIGHT, 126.5, y0 + 0.8},
            {u"90.0\u00b0", BC_DRAW_TEXT_LEFT, 141.75, y0},
            {u"2.5", BC_DRAW_TEXT_RIGHT, 161 - kMargin, y0},
            {u"3", BC_DRAW_TEXT_RIGHT, 20 - kMargin, y1},
            {option ? u"990" : u"1000", BC_DRAW_TEXT_RIGHT, 106 - kMargin, y1},
            {square.c_str(), BC_DRAW_TEXT_RIGHT, 115.25, y1},
            {square.c_str(), BC_DRAW_TEXT_LEFT, 129.75, y1},
            {u"20", BC_DRAW_TEXT_RIGHT, 122, y1 + 0.8},  // turned: the second size
            {u"7.5", BC_DRAW_TEXT_RIGHT, 161 - kMargin, y1},
            {u"  70/42.4", BC_DRAW_TEXT_LEFT, 161 + kMargin, y1},
        };
        for (const Cell& c : cells) {
            bool found = false;
            for (const BCDrawTextLeft* t : Texts(list))
                found |= t->m_kind == c.kind && std::abs(t->m_x - c.x) < 1e-9 && std::abs(t->m_y - c.y) < 1e-9 &&
                         c.text == std::u16string(t->m_text);
            EXPECT_TRUE(found) << KCToUtf8(c.text) << " at " << c.x << ", " << c.y;
        }
        // Rows 1 and 2: no second size, no third angle; no remark text in rows 0 and 2.
        int row_texts[3] = {};
        for (const BCDrawTextLeft* t : Texts(list))
            for (int r = 0; r < 3; ++r)
                row_texts[r] += std::abs(t->m_y - (297 - 10 - 5 * r)) < 1e-9 || std::abs(t->m_y - (297 - 10 - 5 * r + 0.8)) < 1e-9;
        EXPECT_EQ(row_texts[0], 11);
        EXPECT_EQ(row_texts[1], 10);
        EXPECT_EQ(row_texts[2], 9);

        // Symbols: the cut bars, the arc of row 0, the end shapes of row 1.
        struct Insert {
            const char* name;
            double x, y;
            int objects;
        };
        const Insert inserts[] = {{"CUTBLOCK_0", 116, y0 + 1, 8}, {"CUTBLOCK_0arc", 138.5, y0 + 1, 3},
                                  {"CUTBLOCK_1", 116, y1 + 1, 4}, {"CUTBLOCK_61", 173, y1 + 1, 3},
                                  {"CUTBLOCK_62", 177, y1 + 1, 3}, {"CUTBLOCK_2", 116, y2 + 1, 0}};
        const auto list_inserts = Inserts(list);
        EXPECT_EQ(list_inserts.size(), std::size(inserts));
        for (const Insert& e : inserts) {
            bool found = false;
            for (const BCDrawInsertBlock* i : list_inserts)
                if (std::string(i->m_block->m_name) == e.name && i->m_x == e.x && std::abs(i->m_y - e.y) < 1e-9) {
                    found = true;
                    EXPECT_EQ(i->m_block->m_count, e.objects) << e.name;
                }
            EXPECT_TRUE(found) << e.name;
        }
    }
}

TEST(PartsListPages, CellTextsStayInsideTheirColumns)
{
    // Rows whose texts are longer than their columns: a long position, many pieces, a long
    // designation and material, a long length, cuts in two planes with negative angles, a heavy
    // weight, remarks with and without blanks and one beside the end-shape symbols. Every text
    // stands inside its column and row, clear of the lines, and on no other text.
    ListData l;
    const int wide = Section(l.p, ID_SECTION_ROUND_TUBE, 42.4, 42.4, u"RRO 1200X1200X40", u"EN 10219-2 SP");
    const int steel = Material(l.p, u"S355J2+N feuerverzinkt");
    struct Row {
        const char16_t* pos;
        int count, section, material;
        double length, angle, weight;
        const char16_t* remark;
        int shapes;
    };
    const Row rows[] = {
        {u"1.10.123", 1234, wide, steel, 123456, -45, 12.3, u"Kopf s. Zeichnung", 0},
        {u"2.2.3", 14, l.tube, l.material, 1270, 60, 3.9, u"Kopf s. Zeichnung, Bohrung nach Angabe", 0},
        {u"2.2.4", 1, l.round, l.material, 975, -73.1, 1.1, u"Kopfplatte_nach_Zeichnung_des_Kunden_Blatt_7", 0},
        {u"3.1", 2, l.round, l.material, 1161, 0, 4.0, u"Ende s. Zeichnung Blatt 2", 3},
    };
    for (const Row& r : rows) {
        IDMember& m = Member(l.p, ID_USAGE_HANDRAIL, r.pos, r.section, r.material);
        m.m_count = r.count;
        m.m_length = r.length;
        m.m_weight = r.weight;
        m.m_start_cut_angle = m.m_end_cut_angle = r.angle;
        m.m_end_cut_turn = r.angle != 0 ? 90.0 : 0.0;
        IDSetText(m.m_remark, r.remark);
        m.m_start_joint.m_type = r.shapes & 1;
        m.m_end_joint.m_type = (r.shapes & 2) / 2;
    }
    for (double page_w : {190.0, kW}) {
        SCOPED_TRACE(page_w);
        l.d->InitDrawing(1);
        l.d->BuildPartsListPages(page_w, 297, 1, 7, 0, 0, 0);
        const BCDrawBlock* list = l.List(0);
        ASSERT_NE(list, nullptr);
        const double lines[] = {0, 12, 20, 76, 96, 106, 151, 161, page_w};
        const std::vector<IDTextBox> boxes = IDCollectTextBoxes(list, 1);
        for (const IDTextBox& b : boxes) {
            const double x0 = std::min(b.x[0], b.x[1]), x1 = std::max(b.x[0], b.x[1]);
            const double y0 = std::min(b.y[0], b.y[2]), y1 = std::max(b.y[0], b.y[2]);
            const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            std::size_t c = 0;
            while (c + 2 < std::size(lines) && cx > lines[c + 1])
                ++c;
            const double left = lines[c] + (c == 0 ? kFrameMargin : kMargin);
            const double right = lines[c + 1] - (c + 2 == std::size(lines) ? kFrameMargin : kMargin);
            EXPECT_GE(x0, left - 1e-9) << KCToUtf8(b.text);
            EXPECT_LE(x1, right + 1e-9) << KCToUtf8(b.text);
            const double row_top = 297 - 5 * std::floor((297 - cy) / 5);
            EXPECT_GE(y0, row_top - 5 + 0.1) << KCToUtf8(b.text);
            EXPECT_LE(y1, row_top - 0.1) << KCToUtf8(b.text);
            // none smaller than the two-line height
            EXPECT_GE(static_cast<const BCDrawTextLeft*>(b.object)->m_style->m_size, 1.6f - 1e-6) << KCToUtf8(b.text);
        }
        EXPECT_EQ(IDTextOverlaps(list, 1, 0.0), std::vector<std::string>());
        // Whatever the row holds beside its remark: the remark stops before the end shapes.
        for (const IDTextBox& b : boxes)
            if (b.y[0] < 297 - 25 && b.y[0] > 297 - 30)
                EXPECT_LE(std::max(b.x[0], b.x[1]), 173.0 - kMargin + 1e-9) << KCToUtf8(b.text);
    }
    // A remark too long for one line is broken at a blank into two lines, cut short only where
    // even two do not hold it; a remark without a blank is cut short; a long designation and a
    // long weight are set smaller, a long material name is broken into two lines.
    l.d->InitDrawing(1);
    l.d->BuildPartsListPages(190, 297, 1, 7, 0, 0, 0);
    const BCDrawBlock* list = l.List(0);
    std::vector<std::u16string> remarks[4];
    for (const BCDrawTextLeft* t : Texts(list))
        if (t->m_x > 161 && t->m_y < 292)
            remarks[static_cast<int>(std::floor((289.6 - t->m_y) / 5))].push_back(t->m_text);
    EXPECT_EQ(remarks[0], std::vector<std::u16string>{u"Kopf s. Zeichnung"});
    ASSERT_EQ(remarks[1].size(), 2u);
    EXPECT_EQ(remarks[1][0] + u" " + remarks[1][1], rows[1].remark);
    ASSERT_EQ(remarks[2].size(), 1u);
    EXPECT_TRUE(remarks[2][0].starts_with(u"Kopfplatte_nach") && remarks[2][0].ends_with(u"\u2026"));
    EXPECT_EQ(remarks[3].size(), 2u);
    const BCDrawTextLeft* designation = FindText(list, u"RRO 1200X1200X40 - EN 10219-2 SP");
    const BCDrawTextLeft* weight = FindText(list, u"15178.2");
    ASSERT_NE(designation, nullptr);
    ASSERT_NE(weight, nullptr);
    EXPECT_LT(designation->m_style->m_size, 2.5f);
    EXPECT_LT(weight->m_style->m_size, 2.5f);
    EXPECT_NE(FindText(list, u"S355J2+N"), nullptr);
    EXPECT_NE(FindText(list, u"feuerverzinkt"), nullptr);
}

TEST(PartsListPages, CutSymbols)
{
    IDStairDataGeneral d;
    d.InitDrawing(1);
    struct Case {
        int code;
        std::vector<std::vector<double>> first_last;  // first and last segment
        std::size_t segments;
        int paths;
    };
    const Case cases[] = {
        {20, {{0, 0, 13, 0}, {0, 3, 0, 0}}, 4, 0},      {22, {{0, 0, 13, 0}, {0, 3, 0, 0}}, 4, 0},
        {23, {{0, 0, 10, 0}, {0, 3, 0, 0}}, 4, 0},      {24, {{3, 0, 13, 0}, {0, 3, 3, 0}}, 4, 0},
        {25, {{0, 0, 13, 0}, {3, 3, 0, 0}}, 4, 0},      {26, {{0, 0, 13, 0}, {3, 3, 0, 0}}, 4, 0},
        {27, {{3, 0, 10, 0}, {0, 3, 3, 0}}, 4, 0},      {28, {{3, 0, 13, 0}, {0, 3, 3, 0}}, 4, 0},
        {29, {{0, 0, 10, 0}, {3, 3, 0, 0}}, 4, 0},      {32, {{0, 0, 6, 0}, {7, 3.5, 7, -0.5}}, 8, 0},
        {38, {{3, 0, 6, 0}, {7, 3.5, 7, -0.5}}, 8, 0},  {50, {{1, 1.5, 0.7, 2.5}, {1, 1.5, 1.7, 2.4}}, 2, 1},
        {60, {{0, 0, 1.5, 0}, {0, 3, 1.5, 3}}, 2, 1},   {61, {{0, 0, -1.5, 0}, {0, 3, -1.5, 3}}, 2, 1},
    };
    for (const Case& c : cases) {
        BCDrawBlock* b = d.m_registry.AddBlock("sym");
        d.DrawCutSymbol(c.code, b);
        const auto s = Segments(b);
        ASSERT_EQ(s.size(), c.segments) << c.code;
        EXPECT_EQ(s.front(), c.first_last[0]) << c.code;
        EXPECT_EQ(s.back(), c.first_last[1]) << c.code;
        EXPECT_EQ(static_cast<int>(Objects(b, BC_DRAW_ARC_LINE).size()), c.paths) << c.code;
        for (int i = 0; i < b->m_count; ++i)
            EXPECT_EQ(b->m_list[i]->m_attribute, 13);
    }
    // The end-shape half circles: 60 from (0, 3) round through x 1.5 to (0, 0), 61 the mirror.
    for (int code : {60, 61}) {
        BCDrawBlock* b = d.m_registry.AddBlock("sym");
        d.DrawCutSymbol(code, b);
        const BCArcLine& arc = static_cast<const BCDrawArcLine*>(Objects(b, BC_DRAW_ARC_LINE)[0])->m_path;
        EXPECT_NEAR(arc.m_end_x, 0.0, 1e-9) << code;
        EXPECT_NEAR(arc.m_end_y, code == 60 ? 0.0 : 3.0, 1e-9) << code;
        double x0, y0, x1, y1;
        arc.GetBoundingBox(x0, y0, x1, y1);
        EXPECT_NEAR(code == 60 ? x1 : x0, code == 60 ? 1.5 : -1.5, 1e-6) << code;
    }
    for (int code : {0, 21, 30, 31, 39, 51, 62, -1}) {
        BCDrawBlock* b = d.m_registry.AddBlock("none");
        d.DrawCutSymbol(code, b);
        EXPECT_EQ(b->m_count, 0) << code;
    }
}

TEST(PartsListPages, AFullRegistryEndsTheListAndKeepsItsPages)
{
    kctest::TraceCapture trace;
    ListData l;
    for (int i = 0; i < 40; ++i)
        Member(l.p, ID_USAGE_HANDRAIL, KCFormatString(u"1.%d", i).c_str(), l.tube);
    // Room for two pages of 9 rows (each row one symbol block, each page two blocks) and a
    // few rows more.
    for (int room : {0, 5, 22, 25}) {
        l.d->InitDrawing(1);
        while (l.d->m_registry.GetBlockCount() < BC_DRAW_REGISTRY_CAP - room)
            l.d->m_registry.AddBlock("filler");
        l.d->BuildPartsListPages(kW, 50, 1, 7, 0, 0, 0);
        EXPECT_TRUE(trace.Has(u"BuildPartsListPages")) << room;
        const int pages = l.d->GetPageCount();
        EXPECT_EQ(pages, room >= 22 ? 2 : 0) << room;
        for (int p = 0; p < pages; ++p)
            EXPECT_EQ(Inserts(l.d->GetPage(p)).size(), 1u);
    }
}

}  // namespace
