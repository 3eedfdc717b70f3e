/*
 * Builds drawing data for the DXF writer tests, writes it with DxfWriter and reads it back with
 * the strict reader. Drawing registers an empty block as export page 0; tests then fill it with
 * their own blocks through Block, Style and AddInsertBlock. BuildBlockSet adds a fixed set of
 * blocks and inserts on that page. Strict turns a drawing into a parsed file, and Of and OfKind
 * pick entities and groups out of it. RealDrawings instead builds the floor plans of default
 * stairs.
 */
#include "tests/output/DxfFixture.h"

#include <cstdio>
#include <numbers>

namespace dxftest {

namespace {

// The start heading and the turn angles of the arc paths are given in radians.
constexpr double kPi = std::numbers::pi;

void AddLine(BCDrawBlock* b, double x1, double y1, double x2, double y2, int layer, BCDrawStyle* style)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    b->AddLine(&l, layer, style);
}

// Returned by value, because the dimension calls take a pointer to a line that the caller keeps.
BCLine Line(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

}  // namespace

Drawing::Drawing()
{
    data.InitDrawing(20);
    page = data.m_registry.AddBlock("Seite_0");
    // 31 is 1|2|4|8|16, every group bit the block set uses, so the page is never what filters its
    // inserts out.
    page->m_attribute = 31;
    data.m_pages[0] = page;
    data.m_last_page = 0;
}

BCDrawBlock* Drawing::Block(const char* name, int groups)
{
    BCDrawBlock* b = data.m_registry.AddBlock(name);
    // The writer selects blocks by these group bits: read with flags 1, the blocks of groups 2, 4
    // and 16 and their inserts are left out.
    b->m_attribute = groups;
    return b;
}

BCDrawStyle* Drawing::Style(int colour, int line_type, float size)
{
    BCDrawStyle* s = data.m_registry.AddColorStyle(colour, size);
    s->m_line_type = line_type;
    return s;
}

std::string Write(DxfWriter& writer, const IDStairDataGeneral& data, int flags, int version, bool spiral)
{
    std::string text;
    const int rc = spiral ? writer.WriteSpiralText(flags, &data, version, text)
                          : writer.WriteStairText(flags, &data, version, text);
    // EXPECT rather than ASSERT, so the text is still returned and the caller's own checks still
    // run.
    EXPECT_EQ(rc, 0);
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\n\r\nb" gives "a", "" and "b"; a closing CR LF adds no empty last line, and a tail
    // without CR LF is kept.
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::size_t Find(const std::vector<std::string>& lines, const std::string& line, std::size_t from)
{
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line)
            return i;
    return std::string::npos;
}

void BuildBlockSet(Drawing& d)
{
    // Colour 256 is written as 62=256 and line type 42 as CONTINUOUS. Sizes are multiplied by 20,
    // so 1.8 gives text height 36 and 2.5 gives 50.
    BCDrawStyle* pen = d.Style(5, 0, 0.25f);
    BCDrawStyle* dashed = d.Style(7, 1);
    BCDrawStyle* by_layer = d.Style(256, 0);
    BCDrawStyle* odd_type = d.Style(3, 42);
    BCDrawStyle* text18 = d.Style(1, 0, 1.8f);
    BCDrawStyle* text25 = d.Style(7, 0, 2.5f);
    BCDrawStyle* dims = d.Style(7, 0, 2.5f);

    // The floor plan group.
    BCDrawBlock* plan = d.Block("floorplan", 1);
    AddLine(plan, 0, 0, 1000, 0, 1, pen);
    AddLine(plan, 0, 0, 0, 500, 3, dashed);
    // Layer 40 is written on layer "0".
    AddLine(plan, 1000, 0, 1000, 500, 40, odd_type);  // no such layer, no such line type
    {
        // Straight, right turn, a pure turn, straight, left turn.
        BCArcLine p;
        p.AllocElements(8);
        // Each element is (size, turn): turn 0 is a straight of that length, and any other turn is
        // an arc of that radius. Read back, 400 runs from (0, 600) to (400, 600), and the turn of
        // 200 by pi/2 ends at (600, 400) with bulge -tan(pi/8).
        p.SetStart(0, 600, kPi / 2);
        p.AppendElement(400, 0);
        p.AppendElement(200, kPi / 2);
        // Size 0 turns on the spot and only repeats the vertex (600, 400), with no bulge.
        p.AppendElement(0, -kPi / 2);
        p.AppendElement(300, 0);
        p.AppendElement(100, -kPi / 2);
        plan->AddArcLine(&p, 1, pen);
        // A path without elements writes no POLYLINE, so the block holds one.
        BCArcLine empty;
        empty.AllocElements(4);
        plan->AddArcLine(&empty, 1, pen);
    }
    plan->AddCircle(1, 500, 250, 120, by_layer);
    // The axes are full lengths, so 100 gives radius 50. Angles come out negated: the sweep 0 to
    // 90 is written as 270 to 0.
    plan->AddEllipticalArc(1, 200, 200, 100, 100, 0, 90, pen);
    plan->AddEllipticalArc(1, 200, 200, 100, 60, 0, 90, pen);  // not circular: left out
    plan->AddTextLeft(7, 100, -100, text18, u"Stufe 1 – Höhe 180°");
    // CR, LF and tab each become one blank, giving "Zeile  zwei Ende".
    plan->AddTextRight(7, 900, -100, text25, u"Zeile\r\nzwei\tEnde");
    plan->AddTextCenter(6, 500, -200, text25, u"Ein Text von mehr als einunddreißig Zeichen Länge");
    // The omega has no Windows-1252 code and is written as "?".
    plan->AddTextCenterBox(7, 500, -400, text25, u"Ω 12");
    {
        const BCLine h = Line(0, -600, 1234.4, -600);
        const BCLine v = Line(1500, 0, 1500, 800);
        const BCLine s = Line(0, 1000, 600, 1800);
        plan->AddDimLen(6, 1, 0.0f, 10.0f, nullptr, dims, &h);
        plan->AddDimLenAlignNear(6, -1, 0.0f, 8.0f, nullptr, dims, &v);
        plan->AddDimLenAlignFar(6, 1, 0.0f, 12.0f, nullptr, dims, &s);
        const BCLine a = Line(2000, 1000, 2000, 1500);
        const BCLine b = Line(2000, 1500, 2500, 1500);
        plan->AddDimArc1(6, &a, &b, 1, 0.0f, 15.0f, nullptr, dims);
        plan->AddDimArc2(6, &a, &b, 1, 0.0f, 15.0f, nullptr, dims);
        plan->AddDimArc3(6, &a, &b, 1, 0.0f, 15.0f, dims);
    }

    // A detail turned into the plan, with a mark turned into the detail.
    BCDrawBlock* detail = d.Block("detail", 1);
    AddLine(detail, 0, 0, 200, 0, 1, pen);
    AddLine(detail, 200, 0, 200, 100, 1, pen);
    detail->AddCircle(1, 100, 50, 40, pen);
    // The negative sweep is written as 330 to 90 in the block. Exploded under the detail's turn of
    // 30, it becomes 300 to 60.
    detail->AddEllipticalArc(1, 100, 50, 60, 60, 30, -120, pen);
    detail->AddTextCenter(7, 100, 150, text25, u"Detail");
    {
        BCArcLine p;
        p.AllocElements(4);
        p.SetStart(0, 0, 0);
        p.AppendElement(100, 0);
        p.AppendElement(50, kPi / 2);
        detail->AddArcLine(&p, 1, pen);
        const BCLine m = Line(0, -50, 200, -50);
        detail->AddDimLen(6, -1, 0.0f, 5.0f, nullptr, dims, &m);
    }
    BCDrawBlock* mark = d.Block("mark", 1);
    AddLine(mark, -10, 0, 10, 0, 7, pen);
    mark->AddTextLeft(7, 0, 20, text18, u"M");
    detail->AddInsertBlock(mark, 50, 0, 90, 1);
    // Traced by hand, the mark's point (-10, 0) turned by -90 becomes (0, 10) and moves to (50,
    // 10). Turned by -30 and moved by (300, 300), it lands at (348.30, 283.66), the point the
    // exploded test expects.
    plan->AddInsertBlock(detail, 300, 300, 30, 1);

    // A railing parts block nested in the plan: written only with its own group bit.
    BCDrawBlock* rail = d.Block("railparts", 16);
    AddLine(rail, 0, 0, 0, 300, 21, pen);
    // Group 16 inside a group 1 block: with flags 1 the plan keeps only the detail's insert.
    plan->AddInsertBlock(rail, 800, 100, 0, 1);

    // The steps group: one block placed twice.
    BCDrawBlock* steps = d.Block("steps", 2);
    AddLine(steps, 0, 0, 900, 0, 14, pen);
    AddLine(steps, 900, 0, 900, 280, 14, pen);
    steps->AddTextLeft(16, 10, 10, text25, u"Pos. 1");
    const BCLine sm = Line(0, 0, 900, 0);
    steps->AddDimLen(15, 1, 0.0f, 10.0f, nullptr, dims, &sm);

    // Two different blocks of one name.
    BCDrawBlock* part1 = d.Block("part", 4);
    part1->AddCircle(8, 0, 0, 50, pen);
    // A second block of the same name is written as "part_2", so BLOCK and INSERT can tell the two
    // apart.
    BCDrawBlock* part2 = d.Block("part", 4);
    AddLine(part2, 0, 0, 100, 0, 8, pen);

    // Six page inserts, read back in this order with their rotations negated: 180 is written as
    // -180 and -45 as 45.
    d.page->AddInsertBlock(plan, 0, 0, 0, 1);
    d.page->AddInsertBlock(steps, 3000, 0, 0, 1);
    d.page->AddInsertBlock(steps, 3000, 1000, 180, 1);
    d.page->AddInsertBlock(part1, 5000, 0, 0, 1);
    d.page->AddInsertBlock(part2, 5000, 500, -45, 1);
    d.page->AddInsertBlock(plan, 8000, 0, -90, 1);
}

kctest::dxf::File Strict(DxfWriter& writer, const IDStairDataGeneral& data, int flags, int version)
{
    kctest::dxf::File f;
    // A non-empty reader message fails the test and is printed, but the partly filled file is
    // still returned.
    const std::string error = kctest::dxf::ReadStrict(Write(writer, data, flags, version), f);
    EXPECT_TRUE(error.empty()) << error;
    return f;
}

Groups Of(const kctest::dxf::Entity& e)
{
    Groups g;
    for (const kctest::dxf::Group& x : e.groups)
        g.emplace_back(x.code, x.value);
    return g;
}

// The pointers point into `list` and are valid only as long as it lives unchanged.
std::vector<const kctest::dxf::Entity*> OfKind(const std::vector<kctest::dxf::Entity>& list, const std::string& kind)
{
    std::vector<const kctest::dxf::Entity*> out;
    for (const kctest::dxf::Entity& e : list)
        if (e.kind == kind)
            out.push_back(&e);
    return out;
}

const IDStairDataGeneral& RealDrawing::Data() const
{
    // A spiral stair's data takes precedence over the straight stair's data.
    if (spiral_data)
        return *spiral_data;
    return *stair_data;
}

std::vector<RealDrawing> RealDrawings()
{
    struct Choice {
        int kind, flights, type;
    };
    std::vector<Choice> choices;
    // Twelve straight-stair choices, plus one of kind 2000 and one of kind 3000: fourteen in all.
    for (int flights = 1; flights <= 3; ++flights)
        for (int type = 0; type <= 3; ++type)
            choices.push_back({1000, flights, type});
    choices.push_back({2000, 2, 1});
    choices.push_back({3000, 1, -1});
    std::vector<RealDrawing> out;
    for (const Choice& s : choices) {
        RealDrawing r;
        r.kind = s.kind;
        char name[64];
        std::snprintf(name, sizeof name, "k%d_f%d_t%d", s.kind, s.flights, s.type);
        r.name = name;
        drawdump::StairChoice choice;
        choice.kind = s.kind;
        choice.flights = choice.wlines = s.flights;
        choice.type = s.type;
        r.stairs = std::make_unique<drawdump::Stairs>();
        std::string error;
        // A stair that fails to build records a failure and is left out of the result.
        if (!r.stairs->MakeDefault(choice, error)) {
            ADD_FAILURE() << r.name << ": " << error;
            continue;
        }
        // As the export drawing builds its floor plan group: 1:20 on a page 1 wide and
        // 100000 high, everything shown.
        if (s.kind == 3000) {
            r.spiral_data = std::make_unique<IDSpiralStairData>();
            r.spiral_data->InitDrawing(20);
            r.spiral_data->BuildFloorPlan(1.0, 100000.0, *r.stairs->m_spiral_access, 20, 1, 1, 1);
        } else {
            r.stair_data = std::make_unique<IDStairData>();
            r.stair_data->InitDrawing(20);
            r.stair_data->BuildFloorPlan(1, 1.0, 100000.0, *r.stairs->m_access, 20, 0, 1, 1, 1);
        }
        // A missing page 0 only records a failure; the drawing is still returned.
        if (!r.Data().GetPage(0))
            ADD_FAILURE() << r.name << ": no export block";
        // Moved, because the stairs and the drawing data are held by unique_ptr.
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace dxftest
