#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/common/TraceCapture.h"
#include "tests/drawdata/PartsViewFixture.h"

using namespace viewtest;

namespace {

constexpr double kW = 420.0 * 20, kH = 297.0 * 20;

// Switches in the order of the view's arguments.
struct Switches {
    int booms = 1, foot_brackets = 1, fillings = 1, handrails = 1, posts = 1, post_fixings = 1;
};

struct PartsData {
    std::unique_ptr<IDStairDataGeneral> d = std::make_unique<IDStairDataGeneral>();
    IDExportMetaData& p = d->m_parts;
    int tube = 0;
    PartsData()
    {
        p.Reset();
        p.m_direction = 1;
        Material(p);
        tube = Section(p, ID_SECTION_RECT_TUBE, 40, 20);
    }
    // A member of each usage given, with a square bar's axes and a post's outline.
    void Add(const std::vector<int>& usages)
    {
        for (int u : usages) {
            IDMember& m = Member(p, u, KCFormatString(u"1.%d", p.m_member_count).c_str(), tube);
            m.m_axes.m_first = BC3DLine(0, 0, 0, 0, -20, 0);
            m.m_axes.m_second = BC3DLine(800, 0, 0, 800, -20, 0);
            m.m_step_length = 150;
            m.m_side_part.m_edge0 = BC3DLine(0, 1000, 0, 0, 0, 0);
            m.m_side_part.m_edge1 = BC3DLine(40, 1000, 0, 40, 0, 0);
            m.m_side_part.m_edge2 = BC3DLine(40, 1000, 0, 40, 0, 0);
            if (u == ID_USAGE_FILLING_PANEL) {
                BCArcLine& o = p.GetCrossSection(tube)->m_outline;
                o.AllocElements(4);
                o.SetStart(0, 0, 1.5707963267948966);
                o.AppendElement(500, 0);
            }
        }
    }
    int Build(const Switches& s, int labels = 1, int n = 20)
    {
        return d->BuildBanisterPartsView(kW, kH, n, 1, labels, s.booms, s.foot_brackets, s.fillings, s.handrails,
                                         s.posts, s.post_fixings, 0, 1, 0);
    }
    std::vector<std::string> Placed() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < d->GetPageCount(); ++i)
            for (const BCDrawInsertBlock* b : Inserts(d->GetPage(i)))
                out.push_back(b->m_block->m_name);
        return out;
    }
};

TEST(BanisterPartsView, NamesAndSwitches)
{
    struct Case {
        const char* what;
        Switches s;
        std::vector<std::string> placed;
    };
    Switches no_booms, no_fixings, nothing;
    no_booms.booms = 0;
    no_fixings.post_fixings = 0;
    nothing = {0, 0, 0, 0, 0, 0};
    const std::vector<std::string> all = {"HANDRAIL_5",    "UPPERBOOM_6", "LOWERBOOM_7", "FOOTBRACKET_8", "FILLING_9",
                                          "FILLING_10",    "FILLING_11",  "POST_12",     "BASEPLATE_13",  "BRIDGE_14"};
    std::vector<std::string> without_booms = all, without_fixings = all;
    without_booms.erase(without_booms.begin() + 1, without_booms.begin() + 3);
    without_fixings.erase(without_fixings.end() - 2, without_fixings.end());
    const Case cases[] = {{"all", {}, all},
                          {"booms off", no_booms, without_booms},
                          {"post fixings off", no_fixings, without_fixings},
                          {"nothing", nothing, {}}};
    for (const Case& c : cases) {
        PartsData t;
        // Steps 0-4 and the stair members come before and after the railing members.
        t.Add({21, 21, 21, 21, 21, 1, 3, 4, 8, 5, 6, 7, 2, 9, 10, 22, 23, 27});
        const int pages = t.Build(c.s);
        EXPECT_EQ(t.Placed(), c.placed) << c.what;
        EXPECT_EQ(pages, c.placed.empty() ? 0 : t.d->GetPageCount()) << c.what;
        if (c.placed.empty())
            EXPECT_EQ(pages, 0);
    }
}

TEST(BanisterPartsView, DrawingsByKind)
{
    PartsData t;
    t.Add({5, 6, 7, 9});
    t.Build({});
    // A vertical bar is drawn as a post (its outline from the side geometry, 1000 long), a
    // filling boom as a straight member (800 long), a panel as its outline, a plate in plan.
    // Outlines and centre lines (layer 26) reach 3 n beyond the member.
    const auto length = [&](const char* name) {
        auto* b = const_cast<BCDrawBlock*>(Block(*t.d, name));
        t.d->CalcBlockExtents(b, 20, 26, 0, 0, 0);
        return b->m_d[2] - b->m_d[0];
    };
    EXPECT_NEAR(length("FILLING_0"), 1120, 1e-3);
    EXPECT_NEAR(length("FILLING_1"), 920, 1e-3);
    EXPECT_EQ(Objects(Block(*t.d, "FILLING_2"), BC_DRAW_ARC_LINE, 26).size(), 1u);
    EXPECT_FALSE(Objects(Block(*t.d, "BASEPLATE_3"), BC_DRAW_LINE, 26).empty());
    for (const char* name : {"FILLING_0", "FILLING_1", "BASEPLATE_3"})
        for (const BCDrawObject* o : Objects(Block(*t.d, name), BC_DRAW_DIM_LEN))
            EXPECT_EQ(o->m_attribute, 28) << name;
}

TEST(BanisterPartsView, Labels)
{
    for (int count : {1, 3}) {
        PartsData t;
        t.Add({1});
        t.p.GetMember(0)->m_count = count;
        IDSetText(t.p.GetMember(0)->m_position, u"12");
        t.Build({});
        const BCDrawBlock* b = Block(*t.d, "HANDRAIL_0");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_attribute, 16);
        const auto labels = Objects(b, BC_DRAW_TEXT_LEFT, 28);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(TextOf(labels[0]), count == 1 ? u"12" : u"12 (3x)");
        EXPECT_EQ(Text(labels[0])->m_style, t.d->m_text_35);
        // At the drawing's right edge, hanging 3.5 n from its top: the box of the same drawing
        // without its label.
        PartsData plain;
        plain.Add({1});
        plain.Build({}, 0);
        BCDrawBlock* u = const_cast<BCDrawBlock*>(Block(*plain.d, "HANDRAIL_0"));
        // (placed, the block holds the box of all it draws: its box as the label saw it)
        plain.d->CalcBlockExtents(u, 20, -1, 0.0, 0.0, 0.0);
        EXPECT_DOUBLE_EQ(Text(labels[0])->m_x, u->m_d[2]);
        EXPECT_DOUBLE_EQ(Text(labels[0])->m_y, u->m_d[3] - 3.5 * 20);
    }
    // Labels off: no text of the label style.
    PartsData t;
    t.Add({1});
    t.Build({}, 0);
    EXPECT_TRUE(Objects(Block(*t.d, "HANDRAIL_0"), BC_DRAW_TEXT_LEFT, 28).empty());
}

TEST(BanisterPartsView, AFullRegistryEndsTheViewAndKeepsItsPages)
{
    kctest::TraceCapture trace;
    PartsData t;
    t.Add(std::vector<int>(30, ID_USAGE_HANDRAIL));
    for (int room : {0, 3, 10}) {
        t.d->InitDrawing(20);
        while (t.d->m_registry.GetBlockCount() < BC_DRAW_REGISTRY_CAP - room)
            t.d->m_registry.AddBlock("filler");
        t.d->BuildBanisterPartBlocks(kW, kH, 20, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0);
        EXPECT_TRUE(trace.Has(u"BuildBanisterPartBlocks")) << room;
        // A page per block (packing off): each page holds its block.
        EXPECT_EQ(t.d->GetPageCount(), room / 2) << room;
        for (int p = 0; p < t.d->GetPageCount(); ++p)
            EXPECT_EQ(Inserts(t.d->GetPage(p)).size(), 1u);
    }
}

}  // namespace
