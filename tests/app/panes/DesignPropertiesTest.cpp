// The properties pane of the design mode: the groups and rows of every layout, the value formats
// and the rows that depend on the stair.

#include "tests/app/panes/PaneFixture.h"

#include "foundation/core/KCUnits.h"

using namespace panetest;

namespace {

using Lines = std::vector<std::string>;

// The measures of the default stairs (storey height 2750, ceiling 250, steps 40, undercut 30).
const std::string kStoreyEdit = "Geschosshöhe = 2750.0 mm | Ändern Sie hier die Geschosshöhe. | 4 |  | edit";
const std::string kStoreyShown = "Geschosshöhe = 2750.0 mm | Zeigt die Geschosshöhe an. | 4 |  | display";
const std::string kCeiling = "Deckenstärke = 250.0 mm | Ändern Sie hier die Deckenstärke. | 5 |  | edit";
const std::string kStepShown = "Stufenstärke = 40.0 mm | Zeigt die Stufenstärke an. | 6 |  | display";
const std::string kDirection =
    "Laufrichtung = 1: rechts | Wählen Sie hier die Laufrichtung der Treppe. | 1 | 1: rechts,2: links | edit";
const std::string kStart = "Startrichtung = 0.0 ° | Wählen Sie hier die Startrichtung der Treppe. | 2 |  | edit";
const std::string kOuterDims =
    "Aussenmaße anzeigen = Nein | Schaltet die Anzeige der Aussenmaße im Grundriss ein oder aus. | 22 | Ja,Nein | yes/no";
const std::string kRailingShown =
    "Geländer anzeigen = Ja | Schaltet die Anzeige des Geländers im Grundriss ein oder aus. | 20 | Ja,Nein | yes/no";

TEST(DesignProperties, StairWithWindingStepsOnTypeAndMeasures)
{
    PaneDoc d({KC_KIND_STAIR, 1, 0, 2}, [](CKalvornDoc& doc) {
        doc.m_stair_ref.m_view_item = 257;
        doc.m_stair_ref.m_view_sub_item = 0x2;
        doc.m_stair->m_nbanisters = 1;
    });
    // One flight starts upwards in the plan.
    const Lines expected = {
        "[Allgemein]",
        kDirection,
        "Startrichtung = 90.0 ° | Wählen Sie hier die Startrichtung der Treppe. | 2 |  | edit",
        "Bemaßung über Wände = Nein | Schaltet die Bemaßung über Wände im Grundriss ein oder aus. | 3 | Ja,Nein | yes/no",
        "[Maße]",
        kStoreyEdit,
        kCeiling,
        "Stufenstärke = 40.0 mm | Ändern Sie hier die Stufenstärke. | 6 |  | edit",
        "Unterschneidung = 30.0 mm | Ändern Sie hier die Unterschneidung. | 7 |  | edit",
        "[Ansicht]",
        kRailingShown,
    };
    EXPECT_EQ(d.Grid(), expected);  // one flight: no inner radius
    EXPECT_EQ(d.m_grid.m_group_background, 0xFEF1E7);
    EXPECT_EQ(d.m_grid.m_description_background, 0xFEF1E7);
}

struct GridCase {
    const char* name;
    cmdtest::StairSetup setup;
    std::function<void(CKalvornDoc&)> shape;
    Lines groups;
    Lines present;
    Lines absent;  // labels
};

class GridOfStair : public testing::TestWithParam<GridCase> {};

TEST_P(GridOfStair, ShowsItsRows)
{
    const GridCase& c = GetParam();
    PaneDoc d(c.setup, c.shape);
    const Lines grid = d.Grid();
    EXPECT_EQ(d.m_grid.Groups(), c.groups);
    for (const auto& l : c.present)
        EXPECT_TRUE(Contains(grid, l)) << l;
    for (const auto& a : c.absent)
        EXPECT_FALSE(Mentions(grid, a + " = ")) << a;
}

// A stair of kind 1000 with three flights whose turn allows an inner radius, on `item`.
std::function<void(CKalvornDoc&)> OnItem(int item, std::function<void(CKalvornDoc&)> more = {})
{
    return [item, more](CKalvornDoc& doc) {
        doc.m_stair_ref.m_view_item = item;
        if (more)
            more(doc);
    };
}

const Lines kWalk1 = {"[Allgemein]", "[Maße]", "[Begehbarkeit (1. Lauflinie)]", "[Ansicht]"};
const Lines kWalk3 = {"[Allgemein]", "[Maße]", "[Begehbarkeit (1. Lauflinie)]", "[Begehbarkeit (2. Lauflinie)]",
                      "[Begehbarkeit (3. Lauflinie)]", "[Ansicht]"};

Lines Bracketed(Lines l)
{
    for (auto& s : l)
        s = s.substr(1, s.size() - 2);
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GridOfStair,
    testing::Values(
        GridCase{"Winding_StepDivision",
                 {KC_KIND_STAIR, 3, 0, 2},
                 OnItem(258),
                 Bracketed(kWalk1),
                 {kStoreyShown, kCeiling, kStepShown,
                  "Steigungen = 15 | Wählen Sie hier die Anzahl der Steigungen. | 9 | "
                  "9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28 | edit",
                  "Innenradius = 0.0 mm | Zeigt den Innenradius an. | 8 |  | display",
                  "Winkel = 33.21° | Zeigt den Steigungswinkel der 1. Lauflinie an. | 0 |  | display", kOuterDims},
                 {"Bemaßung über Wände", "Würfel anzeigen"}},
        GridCase{"Winding_Measured",
                 {KC_KIND_STAIR, 3, 0, 2},
                 OnItem(262,
                        [](CKalvornDoc& doc) {
                            doc.m_stair->m_info.m_calc_mode = 0;
                            doc.m_stair->m_dim.m_top_to_floor = 0;
                            doc.m_stair->m_nbanisters = 0;
                        }),
                 {"Allgemein", "Maße", "Begehbarkeit (1. Lauflinie)", "Ansicht"},
                 // 14 steps plus the exit rise: 2750 / 15
                 {"Auftritt = ??? | Zeigt den Auftritt der 1. Lauflinie an. | 0 |  | display",
                  "Steigung = 183.3 mm | Zeigt die Steigung der 1. Lauflinie an. | 0 |  | display",
                  "Schrittmaß = ??? | Zeigt das Schrittmaß der 1. Lauflinie an. | 0 |  | display",
                  "Winkel = ??? | Zeigt den Steigungswinkel der 1. Lauflinie an. | 0 |  | display", kOuterDims},
                 {"Innenradius", "Geländer anzeigen"}},
        GridCase{"Winding_InnerStringers_Type0",
                 {KC_KIND_STAIR, 3, 0, 2},
                 OnItem(1024,
                        [](CKalvornDoc& doc) {
                            doc.m_stair->m_strings[0].m_edge_options = 0x4;
                        }),
                 {"Allgemein", "Maße", "Begehbarkeit (1. Lauflinie)", "Wangen"},
                 {"Laufrichtung = 1: rechts | Wählen Sie hier die Laufrichtung der Treppe. | 1 | 1: rechts,2: links | "
                  "display",
                  "Startrichtung = 0.0 ° | Wählen Sie hier die Startrichtung der Treppe. | 2 |  | display",
                  "Wangen runden = Nein | Schaltet das Abrunden der Wangen ein oder aus. | 30 | Ja,Nein | yes/no",
                  "Oberseite treppenförmig = Ja | Schaltet die Treppenform der Oberseite der Wangen ein oder aus. | "
                  "31 | Ja,Nein | yes/no"},
                 {"Steigungen"}},
        GridCase{"Winding_StringerViewOfBeams",
                 {KC_KIND_STAIR, 3, 0, 0},
                 OnItem(1024),
                 {"Allgemein", "Maße", "Begehbarkeit (1. Lauflinie)"},
                 {},
                 {"Wangen runden"}},
        GridCase{"Winding_Railing",
                 {KC_KIND_STAIR, 3, 0, 2},
                 OnItem(512, [](CKalvornDoc& doc) { doc.m_stair_ref.m_view_sub_item = 0x4; }),
                 Bracketed(kWalk1),
                 {"Steigungen = 15 | Wählen Sie hier die Anzahl der Steigungen. | 9 | "
                  "9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28 | display",
                  "Würfel anzeigen = Ja | Schaltet die Anzeige der Geländerwürfel in den Seitenansichten ein oder "
                  "aus. | 21 | Ja,Nein | yes/no"},
                 {"Aussenmaße anzeigen", "Geländer anzeigen"}},
        GridCase{"Winding_TypeAndMeasuresWithoutRailing",
                 {KC_KIND_STAIR, 1, 0, 2},
                 OnItem(257, [](CKalvornDoc& doc) { doc.m_stair->m_nbanisters = 0; }),
                 {"Allgemein", "Maße"},
                 {},
                 {"Geländer anzeigen"}},
        GridCase{"Rect_TypeAndMeasures",
                 {KC_KIND_RECT_STAIR, 3, 3, 2},
                 OnItem(257),
                 {"Allgemein", "Maße", "Ansicht"},
                 {"Bemaßung nach = Aussenmaßen | Zeigt an ob die Konstruktion nach Aussenmaßen oder Stufen gesetzt "
                  "ist. | 0 |  | display",
                  kDirection, kStart, kStoreyEdit, kCeiling,
                  "Unterschneidung = 30.0 mm | Ändern Sie hier die Unterschneidung. | 7 |  | edit",
                  "Geländer anzeigen = Nein | Schaltet die Anzeige des Geländers im Grundriss ein oder aus. | 20 | "
                  "Ja,Nein | yes/no"},
                 {"Innenradius", "Steigungen", "Aussenmaße anzeigen"}},
        GridCase{"Rect_StepDivision_SixStrategies",
                 {KC_KIND_RECT_STAIR, 3, 3, 2},
                 OnItem(258, [](CKalvornDoc& doc) { doc.m_rect_stair->m_dim.m_surplus = 2; }),
                 Bracketed(kWalk3),
                 {"Bemaßung nach = Aussenmaßen | Zeigt an ob die Konstruktion nach Aussenmaßen oder Stufen gesetzt "
                  "ist. | 0 |  | display",
                  "gleiche Auftritte = Ja | Schaltet die Verwendung gleicher Auftritte ein oder aus. | 14 | Ja,Nein | "
                  "yes/no",
                  "Verteilungsstrategie = 1: Typ A | Wählen Sie hier die Strategie für die Verteilung der Stufen auf "
                  "die Lauflinien. | 13 | 1: Typ A,2: Typ B,3: Typ C,4: Typ D,5: Typ E,6: Typ F | edit",
                  // 2750 / 16 rises, goings of 275: 2h + g and atan(h / g)
                  "Schrittmaß = 618.8 mm | Zeigt das Schrittmaß der 3. Lauflinie an. | 0 |  | display",
                  "Winkel = 32.01° | Zeigt den Steigungswinkel der 2. Lauflinie an. | 0 |  | display"},
                 {"Anzahl Stufen", "Innenradius"}},
        GridCase{"Rect_StepMode",
                 {KC_KIND_RECT_STAIR, 3, 3, 2},
                 OnItem(258, [](CKalvornDoc& doc) { doc.m_rect_stair->m_dim.m_mode = 1; }),
                 Bracketed(kWalk3),
                 {"Bemaßung nach = Stufen | Zeigt an ob die Konstruktion nach Aussenmaßen oder Stufen gesetzt ist. | "
                  "0 |  | display",
                  "Steigungen = 16 | Zeigt die Anzahl der Steigungen an. | 0 | "
                  "9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28 | display",
                  "Anzahl Stufen = 6 | Geben Sie hier die Anzahl der Stufen der 1. Lauflinie ein. | 10 |  | edit",
                  "Anzahl Stufen = 6 | Geben Sie hier die Anzahl der Stufen der 3. Lauflinie ein. | 12 |  | edit"},
                 {"gleiche Auftritte", "Verteilungsstrategie"}},
        GridCase{"Rect_Landings_StepDivision",
                 {KC_KIND_RECT_STAIR, 3, 3, 2},
                 OnItem(260),
                 Bracketed(kWalk3),
                 {"gleiche Auftritte = Ja | Schaltet die Verwendung gleicher Auftritte ein oder aus. | 14 | Ja,Nein | "
                  "yes/no"},
                 {"Verteilungsstrategie"}},
        GridCase{"Rect_Construction",
                 {KC_KIND_RECT_STAIR, 3, 3, 2},
                 OnItem(261, [](CKalvornDoc& doc) { doc.m_rect_stair->m_dim.m_mode = 1; }),
                 Bracketed(kWalk3),
                 {kDirection, kStart, kOuterDims},
                 {"Bemaßung nach", "Steigungen", "Anzahl Stufen"}},
        GridCase{"Rect_Railing",
                 {KC_KIND_RECT_STAIR, 1, 1, 2},
                 OnItem(513),
                 {"Allgemein", "Maße", "Begehbarkeit (1. Lauflinie)", "Ansicht"},
                 {"Steigungen = 16 | Zeigt die Anzahl der Steigungen an. | 0 | "
                  "9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28 | display"},
                 {"gleiche Auftritte", "Aussenmaße anzeigen"}},
        GridCase{"Spiral_WithRailing",
                 {KC_KIND_SPIRAL_STAIR},
                 [](CKalvornDoc& doc) { doc.m_spiral_stair->m_nbanisters = 1; },
                 {"Allgemein", "Maße", "Begehbarkeit", "Info", "Ansicht"},
                 {kDirection, "Geschosshöhe = 5500.0 mm | Ändern Sie hier die Geschosshöhe. | 4 |  | edit",
                  "Stufenstärke = 40.0 mm | Ändern Sie hier die Stufenstärke. | 6 |  | edit"},
                 {"Startrichtung", "Deckenstärke", "Würfel anzeigen"}},
        GridCase{"Spiral_WithoutRailing",
                 {KC_KIND_SPIRAL_STAIR},
                 [](CKalvornDoc& doc) { doc.m_spiral_stair->m_nbanisters = 0; },
                 {"Allgemein", "Maße", "Begehbarkeit", "Info"},
                 {},
                 {"Geländer anzeigen"}}),
    [](const testing::TestParamInfo<GridCase>& i) { return std::string(i.param.name); });

TEST(DesignProperties, SpiralWalkingLineAndInfo)
{
    PaneDoc d({KC_KIND_SPIRAL_STAIR});
    d.Grid();
    const ACSpiralStair& s = *d.Doc().m_spiral_stair;
    const double g = s.GetMinGoing();
    const double h = s.m_steps.m_rises[0];
    ASSERT_GT(g, 100.0);
    EXPECT_EQ(d.m_grid.Row(u"Schrittmaß")->value, KCFormatString(u"%.1f mm", 2.0 * h + g));
    EXPECT_EQ(d.m_grid.Row(u"Winkel")->value, KCFormatString(u"%.2f°", std::atan(h / g) * 180.0 / M_PI));
    EXPECT_EQ(d.m_grid.Row(u"Schrittmaß")->description, u"Zeigt das Schrittmaß der Lauflinie an.");
    EXPECT_EQ(d.m_grid.Row(u"Drehwinkel")->value, KCFormatString(u"%.2f°", s.m_dim.m_rotation));
    double headroom = 0.0;
    ASSERT_EQ(s.SpiralCheckHeadroom(headroom, 0.0), 1);
    EXPECT_EQ(d.m_grid.Row(u"lichte Durchgangshöhe")->value, KCFormatString(u"%.1f mm", headroom));
    // A headroom that cannot be computed (no step on the walking-line circle) shows "???".
    d.Doc().m_spiral_stair->m_steps.m_dwline[1] = 1e6;
    d.Grid();
    EXPECT_EQ(d.m_grid.Row(u"lichte Durchgangshöhe")->value, u"???");
}

TEST(DesignProperties, FormatsInInchesAndAngles)
{
    PaneDoc d({KC_KIND_STAIR, 3, 0, 2}, OnItem(258, [](CKalvornDoc& doc) {
                  doc.m_stair->m_a0 = 0.5;
                  doc.m_stair->m_info.m_direction = -1;
              }));
    SetMeasuringUnit(1);
    d.Grid();
    SetMeasuringUnit(0);
    EXPECT_EQ(d.m_grid.Row(u"Geschosshöhe")->value, u"108.27 \"");  // 2750 / 25.4
    EXPECT_EQ(d.m_grid.Row(u"Startrichtung")->value, u"28.6 °");     // 0.5 rad
    EXPECT_EQ(d.m_grid.Row(u"Laufrichtung")->value, u"2: links");
    EXPECT_EQ(d.m_grid.Row(u"Winkel")->value.back(), u'°');
    EXPECT_EQ(d.m_grid.Row(u"Steigungen")->value, u"15");
    EXPECT_EQ(KCStartDirectionText(-1e-12), u"0.0 °");
    EXPECT_EQ(KCStartDirectionText(-0.5), u"-28.6 °");
}

TEST(DesignProperties, NothingWithoutTheModelOfTheKind)
{
    PaneDoc d;
    d.m_shell.m_app_type = KC_KIND_SPIRAL_STAIR;
    EXPECT_TRUE(d.Grid().empty());
    RecordingGrid g;
    FillPropertyGrid(g, nullptr);
    EXPECT_TRUE(g.m_groups.empty());
}

}  // namespace
