// The construction tree of the design mode: the trees of real stairs, the winding zone items and
// the dispatch of a clicked code.

#include "tests/app/panes/PaneFixture.h"

#include "app/panes/KCWindingItems.h"

using namespace panetest;

namespace {

using Lines = std::vector<std::string>;

// Every railing side part in use, the railing the same on both sides, no control points.
void PlainRailing(ACBanister& b)
{
    b.m_io_different = 0;
    b.m_type = 0;
    for (auto& sp : b.m_side_parts)
        sp.m_valid_mask = 7;
}

TEST(ConstructionTree, MeasuredStairWithLateralStringersOnItsInnerStringerView)
{
    PaneDoc d({KC_KIND_STAIR, 3, 0, 3}, [](CKalvornDoc& doc) {
        doc.m_stair->m_info.m_calc_mode = 0;
        doc.m_stair->m_nbanisters = 1;
        PlainRailing(doc.m_stair->m_banister);
        doc.m_stair->m_banister.m_nflights = 3;
        doc.m_stair_ref.m_view_item = 1024;
    });
    const Lines expected = {
        "Entwurfsansichten (2, 366, bold, expanded)",
        "  1. Bauart und Maße (2, 367)",
        "    Bauart wählen (3, 296)",
        "  2. Stufenaufteilung (2, 368)",
        "    letzte Stufe (3, 316)",
        "    Lauflinie verschieben (5, 322)",
        "    Stufe anhängen (3, 327)",
        "    letzte Stufe löschen (3, 328)",
        "    alle Stufen löschen (3, 329)",
        "    Maß bearbeiten (6/7, 0x1080B)",
        "  3. Wangen (allgemein) (2, 371, bold, expanded)",
        "    Antritt (3, 314)",
        "    Bestecke (3, 297)",
        "    Austritt (3, 315)",
        "    Stufenauflagen (3, 318)",
        "    Wangen initialisieren (10, 0x5158)",
        "  4. Innenwangen (2, 375, bold, expanded)",
        "    Kontrollpunkte (2, 375, expanded)",
        "      setzen (6/7, 0x15805)",
        "      löschen (6/7, 0x15806)",
        "      verschieben (6/7, 0x15807)",
        "      bearbeiten (6/7, 0x15808)",
        "  5. Aussenwangen (2, 376)",
        "    Kontrollpunkte (2, 376)",
        "      setzen (6/7, 0x16805)",
        "      löschen (6/7, 0x16806)",
        "      verschieben (6/7, 0x16807)",
        "      bearbeiten (6/7, 0x16808)",
        "  6. Geländer allgemein (2, 372)",
        "    Grundeinstellungen (3, 331)",
        "    Parameter einlesen (3, 342)",
        "    Geländertyp (3, 335)",
        "    Abstände 1 (3, 336)",
        "    Abstände 2 (3, 337)",
        "    Pfosten (3, 338)",
        "    opt. Fußleiste (3, 339)",
        "  7. Geländer innen (2, 373)",
        "    Geländerseiten (10, 0x114E)",
        "    Treppenauge (10, 0x114C)",
        "    Pfosten (2, 386)",
        "      Eckpfosten (10, 0x114D)",
        "      setzen (6/7, 0x11801)",
        "      löschen (6/7, 0x11802)",
        "      verschieben (6/7, 0x11803)",
        "      verteilen (6/7, 0x11804)",
        "      kopieren (10, 0x1135)",
        "  8. Geländer aussen (2, 374)",
        "    Geländerseiten (10, 0x214E)",
        "    Pfosten (2, 388)",
        "      Eckpfosten (10, 0x214D)",
        "      setzen (6/7, 0x12801)",
        "      löschen (6/7, 0x12802)",
        "      verschieben (6/7, 0x12803)",
        "      verteilen (6/7, 0x12804)",
        "      kopieren (10, 0x2135)",
        "Allgemein (2, 0, bold, expanded)",
        "  Projektdaten (3, 311)",
        "Normprüfungen (2, 0, bold, expanded)",
        "  DIN18065 (Juni 2011) (3, 347)",
        "  EN ISO 14122-3 (Juni 2002) (3, 349)",
    };
    EXPECT_EQ(d.Tree(), expected);
    EXPECT_EQ(d.m_tree.m_background, 0xFEF1E7);
}

struct TreeCase {
    const char* name;
    cmdtest::StairSetup setup;
    std::function<void(CKalvornDoc&)> shape;
    Lines present;
    std::vector<std::string> absent;
};

class TreeOfStair : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeOfStair, ShowsItsItems)
{
    const TreeCase& c = GetParam();
    PaneDoc d(c.setup, c.shape);
    const Lines tree = d.Tree();
    for (const auto& l : c.present)
        EXPECT_TRUE(Contains(tree, l)) << l;
    for (const auto& t : c.absent)
        EXPECT_FALSE(Mentions(tree, t)) << t;
}

INSTANTIATE_TEST_SUITE_P(
    Stairs, TreeOfStair,
    testing::Values(
        TreeCase{"Winding_beams_computed",
                 {KC_KIND_STAIR, 3, 0, 0},
                 [](CKalvornDoc& doc) {
                     ACStair& s = *doc.m_stair;
                     s.m_info.m_calc_mode = 1;
                     s.m_info.m_direction = 1;
                     s.m_wline.m_nturns = 2;
                     s.m_wline.m_method_flags = 0x1 | 0x100 | 0x200 | 0x20000;
                     s.m_nbanisters = 1;
                     PlainRailing(s.m_banister);
                     s.m_banister.m_io_different = 1;
                     s.m_banister.m_type = 1;
                     s.m_banister.m_nflights = 3;
                     doc.m_stair_ref.m_view_item = 260;
                 },
                 {"  3. Verziehung (2, 370, bold, expanded)", "    Bereichsoptionen (6/7, 0x1080D)",
                  "    verzogene Stufen setzen (6/7, 0x1080C)", "    Antritt (5, 0x1081A)",
                  "    Balance links (5, 0x814)", "    Breiten2 links (5, 0x816)", "    Bereichsbalance (5, 0x81C)",
                  "    Balance rechts (5, 0x817)", "    Breiten2 rechts (5, 0x819)", "    Stufen bearbeiten (6/7, 0x1080B)",
                  "    in Aufmaßmodus schalten (3, 326)", "  4. Holme (2, 371)", "    Holme verschieben (6/7, 0x10809)",
                  "    Holmanschlüsse (6/7, 0x1080A)", "    Geländertyp (3, 0x114F)", "    opt. Fußleiste (3, 0x2153)",
                  "    Kontrollpunkte (2, 387)", "      initialisieren (10, 0x1154)", "      setzen (6/7, 0x12805)",
                  "  Höhenlinien (10, 0x2155)"},
                 {"Stufe anhängen", "Bestecke", "Wangen", "Austritt"}},
        TreeCase{"Rect_one_walking_line_step_mode",
                 {KC_KIND_RECT_STAIR, 1, 1, 2},
                 [](CKalvornDoc& doc) {
                     doc.m_rect_stair->m_dim.m_mode = 1;
                     doc.m_rect_stair->m_nbanisters = 0;
                 },
                 {"    Stufenmodus ausschalten (3, 298)", "    Stufendaten der 1. Lauflinie (3, 323)",
                  "  3. Podesthöhen (2, 369)", "  4. Wangen (allgemein) (2, 371)", "    Wangen verschieben (6/7, 0x10809)"},
                 {"2. Lauflinie", "3. Lauflinie", "Geländer", "Innenwangen", "Kontrollpunkte", "Höhenlinien"}},
        TreeCase{"Rect_three_walking_lines",
                 {KC_KIND_RECT_STAIR, 3, 3, 3},
                 [](CKalvornDoc& doc) {
                     doc.m_rect_stair->m_dim.m_mode = 1;
                     doc.m_rect_stair->m_info.m_nwlines = 3;
                     doc.m_rect_stair->m_nbanisters = 1;
                     PlainRailing(doc.m_rect_stair->m_banister);
                     doc.m_rect_stair->m_banister.m_type = 1;
                 },
                 {"    Stufendaten der 2. Lauflinie (3, 324)", "    Stufendaten der 3. Lauflinie (3, 325)",
                  "    Wangenanschlüsse (6/7, 0x1080A)", "  5. Geländer allgemein (2, 372)"},
                 {"Kontrollpunkte", "Wangen initialisieren", "Höhenlinien"}},
        TreeCase{"Spiral_with_railing",
                 {KC_KIND_SPIRAL_STAIR},
                 [](CKalvornDoc& doc) {
                     ACSpiralStair& s = *doc.m_spiral_stair;
                     s.m_nbanisters = 1;
                     s.m_constr.m_type = 3;
                     s.m_banister.m_io_different = 1;
                     s.m_banister.m_sides[0].m_valid_mask = 7;
                     s.m_banister.m_sides[1].m_valid_mask = 7;
                 },
                 {"Entwurfsansichten (2, 0, bold, expanded)", "  1. Grundriss (2, 366, bold, expanded)",
                  "    Bauart (3, 313)", "    Antritt (3, 314)", "    Treppenmaße (3, 312)",
                  "    Podest im Austritt (3, 320)", "  2. Geländer allgemein (2, 372)", "  3. Geländer innen (2, 373)",
                  "    Geländertyp (3, 0x114F)", "    Pfosten (2, 386, expanded)", "      verteilen (6/7, 0x12804)"},
                 {"kopieren", "Eckpfosten", "Kontrollpunkte"}},
        TreeCase{"Spiral_without_railing",
                 {KC_KIND_SPIRAL_STAIR},
                 [](CKalvornDoc& doc) {
                     doc.m_spiral_stair->m_nbanisters = 0;
                     doc.m_spiral_stair->m_constr.m_type = 4;
                 },
                 {"    Auftritte/Steigungen (3, 317)", "  DIN18065 (Juni 2011) (3, 347)"},
                 {"Geländer", "Pfosten", "Antritt"}}),
    [](const testing::TestParamInfo<TreeCase>& i) { return std::string(i.param.name); });

TEST(ConstructionTree, NothingWithoutTheModelOfTheKind)
{
    PaneDoc d;
    d.m_shell.m_app_type = KC_KIND_RECT_STAIR;  // the document holds a stair of kind 1000
    EXPECT_TRUE(d.Tree().empty());
    RecordingTree t;
    FillConstructionTree(t, nullptr);
    EXPECT_TRUE(t.m_items.empty());
}

struct ZoneCase {
    int layout;
    int flags;
    int direction;
    std::vector<std::pair<std::string, int>> items;
};

TEST(ConstructionTree, WindingZoneParameters)
{
    const ZoneCase cases[] = {
        {1, 0x1, 1, {{"Balance", 0x814}, {"Breiten1", 0x815}, {"Breiten2", 0x816}}},
        {0, 0x1000, -1, {{"Balance", 0x814}, {"Breiten1", 0x815}, {"Breiten2", 0x816}}},
        {1, 0x2, 1, {{"Breiten1", 0x815}}},
        {1, 0x4, 1, {{"Breiten2", 0x816}}},
        {1, 0x100, 1, {}},
        {0, 0x1 | 0x100 | 0x200, 1,
         {{"Balance links", 0x814}, {"Breiten1 links", 0x815}, {"Breiten2 links", 0x816}, {"Bereichsbalance", 0x81C},
          {"Balance rechts", 0x817}, {"Breiten1 rechts", 0x818}, {"Breiten2 rechts", 0x819}}},
        {0, 0x1 | 0x100, -1,
         {{"Balance rechts", 0x814}, {"Breiten1 rechts", 0x815}, {"Breiten2 rechts", 0x816},
          {"Balance links", 0x817}, {"Breiten1 links", 0x818}, {"Breiten2 links", 0x819}}},
        {0, 0x2 | 0x400, 1, {{"Breiten1 links", 0x815}, {"Breiten2 rechts", 0x819}}},
        {0, 0x2 | 0x400, -1, {{"Breiten1 rechts", 0x815}, {"Breiten2 links", 0x819}}},
        {0, 0x4, 1, {}},
    };
    for (const ZoneCase& c : cases) {
        std::vector<std::pair<std::string, int>> got;
        for (const KCWindingItem& w : KCWindingZoneItems(c.layout, c.flags, c.direction))
            got.emplace_back(U8(w.text), w.code);
        EXPECT_EQ(got, c.items) << c.layout << " " << Hex(c.flags) << " " << c.direction;
    }
}

// --- Dispatch ------------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    int kind;
    int code;
    std::map<KCCmd, int> results;
    Lines calls;
    int view_item;      // afterwards
    int fit;            // the view request afterwards
    int selection;      // the selection word afterwards
    bool unselected;    // the tree removed its selection
    int refills;
};

class TreeClick : public testing::TestWithParam<ClickCase> {};

TEST_P(TreeClick, RunsItsCode)
{
    const ClickCase& c = GetParam();
    PaneDoc d({c.kind, 3, 0, 2});
    d.Tree();
    d.m_commands.m_results = c.results;
    d.Doc().m_tree_command = 0x999;  // a click clears it
    d.Click(c.code);
    EXPECT_EQ(d.m_commands.m_calls, c.calls);
    EXPECT_EQ(d.Doc().GetStairRef()->m_view_item, c.view_item);
    EXPECT_EQ(d.Doc().m_view_request, c.fit);
    EXPECT_EQ(d.Doc().m_tree_command, c.selection);
    EXPECT_EQ(d.m_tree.m_unselects, c.unselected ? 1 : 0);
    EXPECT_EQ(d.m_tree.m_refills, c.refills);
    if (c.code != 0 && c.selection == c.code) {
        EXPECT_EQ(d.m_shell.m_events, (Lines{"views 0"}));
    }
}

constexpr int K1 = KC_KIND_STAIR;
constexpr int K2 = KC_KIND_RECT_STAIR;
constexpr int K3 = KC_KIND_SPIRAL_STAIR;

INSTANTIATE_TEST_SUITE_P(
    Codes, TreeClick,
    testing::Values(
        ClickCase{"PostsSet", K1, 0x11801, {}, {}, 256, 0, 0x11801, false, 0},
        ClickCase{"MeasureMode", K1, 0x1080B, {}, {}, 256, 0, 0x1080B, false, 0},
        ClickCase{"InnerRailingType", K1, 0x114F, {}, {"EditBanisterConstr(0)"}, 256, 0, 0, true, 0},
        ClickCase{"OuterRailingType", K2, 0x214F, {}, {"EditBanisterConstr(1)"}, 256, 0, 0, true, 0},
        ClickCase{"ReinitStringers", K1, 0x5158, {}, {"SetViewItem(1024, 1)", "ReinitStringers()"}, 1024, 1, 0, true,
                  0},
        ClickCase{"ConstructionDone", K1, 296, {}, {"EditConstruction()"}, 256, 0, 0, true, 1},
        ClickCase{"ConstructionCancelled", K1, 296, {{KCCmd::EditConstruction, -1}}, {"EditConstruction()"}, 256, 0, 0,
                  true, 0},
        ClickCase{"MeasuredSwitched", K1, 326, {{KCCmd::SwitchToMeasuredMode, 1}},
                  {"SwitchToMeasuredMode()", "SetViewItem(258, 1)"}, 258, 1, 0, true, 0},
        ClickCase{"MeasuredNotSwitched", K1, 326, {{KCCmd::SwitchToMeasuredMode, 0}}, {"SwitchToMeasuredMode()"}, 256,
                  0, 0, true, 0},
        ClickCase{"CopyInnerPosts", K1, 0x1135, {}, {"CopyPostsToOtherSide(1)", "SetViewItem(513, 1)"}, 513, 1, 0, true,
                  0},
        ClickCase{"CopyOuterPosts", K2, 0x2135, {}, {"CopyPostsToOtherSide(0)", "SetViewItem(512, 1)"}, 512, 1, 0, true,
                  0},
        ClickCase{"WindingBalance", K1, 0x814, {}, {"EditWindingBySlider(2068)"}, 256, 0, 0, true, 0},
        ClickCase{"WindingZoneBalance", K1, 0x81C, {}, {"EditWindingBySlider(2076)"}, 256, 0, 0, true, 0},
        ClickCase{"WindingEntryStaysSelected", K1, 0x1081A, {}, {"EditWindingBySlider(2074)"}, 256, 0, 0, false, 0},
        ClickCase{"WindingCodeOnRectStair", K2, 0x814, {}, {}, 256, 0, 0x814, true, 0},
        ClickCase{"Overview", K1, 366, {}, {"SetViewItem(256, 0)"}, 256, 0, 0, true, 0},
        ClickCase{"StepDivision", K2, 368, {}, {"SetViewItem(258, 1)"}, 258, 1, 0, true, 0},
        ClickCase{"LandingHeightsOnWinding", K1, 369, {}, {}, 256, 0, 0, true, 0},
        ClickCase{"InnerRailingView", K1, 373, {}, {"SetViewItem(512, 0)"}, 512, 0, 0, true, 0},
        ClickCase{"ThirdWalkingLine", K2, 325, {}, {"EditStepsData(2)"}, 256, 0, 0, true, 0},
        ClickCase{"RailingBasics", K1, 331, {}, {"EditBanisterSideParts()"}, 256, 0, 0, true, 1},
        ClickCase{"HeightLinesFromOverview", K1, 0x2155, {}, {"SetViewItem(513, 1)", "EditBanisterControlHeights()"},
                  513, 1, 0, true, 0},
        ClickCase{"NormCheck", K2, 347, {}, {"CheckNormDIN18065()"}, 256, 0, 0, true, 0},
        ClickCase{"SpiralDimensions", K3, 312, {}, {"SetViewItem(256, 0)", "EditSpiralDimensions()"}, 256, 0, 0, true,
                  0},
        ClickCase{"SpiralRailingType", K3, 0x114F, {}, {"SetViewItem(512, 0)", "EditSpiralBanisterConstr(0)"}, 512, 0,
                  0, true, 0},
        ClickCase{"SpiralNormCheck", K3, 349, {}, {"CheckSpiralNormISO14122()"}, 256, 0, 0, true, 0},
        ClickCase{"SpiralConstructionType", K3, 296, {}, {}, 256, 0, 0, true, 0},
        ClickCase{"CodeZero", K1, 0, {}, {}, 256, 0, 0x999, false, 0}),
    [](const testing::TestParamInfo<ClickCase>& i) { return std::string(i.param.name); });

TEST(ConstructionTree, ClickWithoutTheModelOfTheKindDoesNothing)
{
    PaneDoc d;
    d.m_shell.m_app_type = KC_KIND_SPIRAL_STAIR;
    d.Doc().m_tree_command = 5;
    d.Click(0x114F);
    d.Click(0x11801);
    EXPECT_TRUE(d.m_commands.m_calls.empty());
    EXPECT_EQ(d.Doc().m_tree_command, 5);
    EXPECT_EQ(d.m_tree.m_unselects, 0);
    RecordingTree t;
    RecordingCommands c;
    OnConstructionTreeSelect(0x114F, t, 0, nullptr, c);
    EXPECT_TRUE(c.m_calls.empty());
}

TEST(ConstructionTree, PostsGroupKeepsItsExpansionAcrossRebuilds)
{
    PaneDoc d({K1, 3, 0, 2}, [](CKalvornDoc& doc) {
        doc.m_stair->m_nbanisters = 1;
        PlainRailing(doc.m_stair->m_banister);
    });
    d.Tree();
    int posts = d.m_tree.Find(u"Pfosten", 386);
    ASSERT_GT(posts, 0);
    EXPECT_FALSE(d.m_tree.IsExpanded(posts));
    d.Click(386, posts);
    EXPECT_TRUE(d.m_tree.IsExpanded(posts));
    EXPECT_EQ(KCTreeExpansionWord(0), KC_TREE_EXPAND_POSTS);
    EXPECT_TRUE(Contains(d.Tree(), "    Pfosten (2, 386, expanded)"));
    posts = d.m_tree.Find(u"Pfosten", 386);
    d.Click(386, posts);
    EXPECT_EQ(KCTreeExpansionWord(0), 0);
    EXPECT_TRUE(Contains(d.Tree(), "    Pfosten (2, 386)"));
    // The expander button of the outer group counts as a click.
    KCTreeGroupExpanded(388, true);
    EXPECT_TRUE(Contains(d.Tree(), "    Pfosten (2, 388, expanded)"));
    KCTreeGroupExpanded(388, false);
    EXPECT_EQ(KCTreeExpansionWord(1), 0);
    EXPECT_TRUE(d.m_commands.m_calls.empty());
}

}  // namespace
