// The properties pane of the print views over a print context and a recorder of the printer
// slots and of the calls it makes: the rows of every view by stair kind and stair, and the
// edits with the operations, refills and refreshes they run.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/panes/KCPrintProperties.h"
#include "document/PrintContext.h"
#include "foundation/core/KCUnits.h"
#include "tests/app/panes/RecordingPanes.h"

using namespace panetest;

namespace {

using Lines = std::vector<std::string>;

// Takes the place of the print view behind the pane: it answers the queries from plain fields and
// keeps a real PrintContext. It appends every setter call as a text line to calls, so each case
// can compare the exact order of operations.
class RecordingPrintPane : public KCPrintPaneCalls {
public:
    int Kind() const override { return kind; }
    // With has_context false there is no context, and both the fill and the edits then do nothing.
    PrintContext* Context() override { return has_context ? &pc : nullptr; }
    // Indexes slot_names directly, so the slot must be 0, 1 or 2.
    std::u16string SlotName(int slot) const override { return slot_names[slot]; }
    // Only paper_slot names a paper. Any other slot gives an empty name, and the fill then leaves
    // out the paper row.
    std::u16string PaperName(int slot) const override { return slot == paper_slot ? u"A4" : u""; }
    // Margins in hundredths of a millimetre. Slot 0 gives 1000, 1025, 1050 and 1075 for sides 0 to
    // 3 (left, right, top, bottom), shown as 10.0, 10.2, 10.5 and 10.8 mm. Slot 1, left, gives
    // 1100, which shows in inches as 0.43.
    int Margin(int slot, int side) const override { return 1000 + 100 * slot + 25 * side; }
    int ConstructionType() const override { return constr_type; }
    bool HasRailing() const override { return railing; }
    int PlParams() const override { return pl_params; }

    // Records the view and reports 0.
    int UpdateView(int view) override
    {
        Record("UpdateView " + std::to_string(view));
        return 0;
    }
    // Edits pass -1 for each argument they leave alone, as in "SetView -1 -1 -1 -1 35 -1" for a
    // new scale.
    void SetView(int slot, int view, int colour, int title_block, int scale, int centred) override
    {
        Record("SetView " + Args({slot, view, colour, title_block, scale, centred}));
        // What the context keeps of it (the parts lists always at 1 : 1).
        if (scale > 0)
            pc.m_scale = pc.m_view == 4 || pc.m_view == 7 ? 1 : scale;
        // A negative title block means unchanged, so 0 is the only value that switches it off.
        if (title_block >= 0)
            pc.m_title_block = title_block;
    }
    void SetPrinterSlot(int slot) override
    {
        Record("SetPrinterSlot " + std::to_string(slot));
        // Stored in the context so a later fill shows the new slot.
        pc.m_printer_slot = slot;
    }
    void SetBanisterSideOptions(int packing, int page, int dims, int posnr, int substructure, int jig_values,
                                int bent_segments) override
    {
        Record("SetBanisterSideOptions " + Args({packing, page, dims, posnr, substructure, jig_values, bent_segments}));
    }
    void SetPartsListOptions(int page, int sort) override { Record("SetPartsListOptions " + Args({page, sort})); }
    void RefillGrid() override { Record("RefillGrid"); }
    void SetViewState(int state) override { Record("ViewState " + std::to_string(state)); }
    void RefreshViews(int hint) override { Record("RefreshViews " + std::to_string(hint)); }

    void Record(std::string s) { calls.push_back(std::move(s)); }
    // Joins the numbers with single spaces and no trailing one: {3, -1} gives "3 -1".
    static std::string Args(std::initializer_list<int> v)
    {
        std::string s;
        for (int a : v) {
            if (!s.empty())
                s += ' ';
            s += std::to_string(a);
        }
        return s;
    }

    // Defaults: a kind-1000 stair with railing and a context. Each case overrides only what it
    // varies.
    int kind = 1000;
    bool has_context = true;
    PrintContext pc;
    std::u16string slot_names[3] = {u"Büro", u"Plotter", u"PDF-Datei"};
    // Equal to the context's default printer slot, so the paper row shows A4 until a case moves
    // one of the two.
    int paper_slot = 0;
    int constr_type = 0;
    bool railing = true;
    // The scale edit case expects the context's m_pl_params to equal this value afterwards.
    int pl_params = 3;
    Lines calls;
};

// A fresh grid per call, so repeated fills of the same pane don't pile up rows.
Lines Fill(RecordingPrintPane& pane)
{
    RecordingGrid grid;
    FillPrintPropertyGrid(grid, pane);
    return grid.Dump();
}

// Collects only the row labels, converted to UTF-8 in group order, so cases can check which rows
// exist without their values.
std::vector<std::string> Labels(RecordingPrintPane& pane)
{
    RecordingGrid grid;
    FillPrintPropertyGrid(grid, pane);
    Lines labels;
    for (const auto& g : grid.m_groups)
        for (const KCGridRow& r : g.rows)
            labels.push_back(U8(r.label));
    return labels;
}

bool Has(const Lines& lines, const std::string& s)
{
    return std::find(lines.begin(), lines.end(), s) != lines.end();
}

// The printer row for slot 0: value "1: Büro", row id 1, and options numbered from 1 as "n: name".
const std::string kSlotRow = "Drucker wählen > = 1: Büro | Wählen Sie hier den Drucker für diese Druckansicht. | 1 | "
                             "1: Büro,2: Plotter,3: PDF-Datei | choice";

TEST(PrintProperties, StringerViewOfALateralStringerStairDumpsWhole)
{
    RecordingPrintPane pane;
    // Construction type 3 with view 3 gives the stringer rows, including the four-option step
    // dimensions.
    pane.constr_type = 3;
    pane.pc.m_view = 3;
    pane.pc.m_scale = 25;
    pane.pc.m_color = 1;
    // Pages are stored from 0: count 3 and page 1 show as "Seite (von 3) = 2" with the options 1,
    // 2 and 3.
    pane.pc.m_pages[3].m_count = 3;
    pane.pc.m_pages[3].m_page = 1;
    // Stored from 0, so 3 shows as the fourth option, "4: Bohrungen".
    pane.pc.m_str_step_dims = 3;
    const Lines expected = {
        "[Drucker]",
        kSlotRow,
        "Papierformat: = A4 | Zeigt die aktuelle Einstellung für das Papierformat an. | 0 |  | display",
        "linker Rand: = 10.0 mm | Zeigt die Einstellung für den linken Rand an. | 0 |  | display",
        "rechter Rand: = 10.2 mm | Zeigt die Einstellung für den rechten Rand an. | 0 |  | display",
        "oberer Rand: = 10.5 mm | Zeigt die Einstellung für den oberen Rand an. | 0 |  | display",
        "unterer Rand: = 10.8 mm | Zeigt die Einstellung für den unteren Rand an. | 0 |  | display",
        "[Seiteneinstellungen]",
        "Maßstab > = 1 : 25 | Wählen Sie hier den Maßstab für diese Druckansicht, Sie können auch einen Zwischenwert "
        "eingeben. | 2 | 1 : 1,1 : 2,1 : 5,1 : 10,1 : 20,1 : 50 | edit",
        "Rahmen/Schriftfeld > = Ja | Schaltet die Anzeige Rahmen/Schriftfeld ein oder aus. | 3 | Ja,Nein | yes/no",
        "Zentriert anordnen > = Ja | Schaltet die zentrierte Anordnung beim Drucken ein oder aus. | 4 | Ja,Nein | yes/no",
        "Farbe > = Ja | Schaltet die Anzeige für Farbe ein oder aus. | 5 | Ja,Nein | yes/no",
        "[Darstellung]",
        "Darstellung > = 2: maximal | Wählen Sie hier die Anzahl der Stufen pro Seite für diese Druckansicht. | 6 | "
        "1: einzeln,2: maximal | choice",
        "Seite (von 3) > = 2 | Wählen Sie hier die Seite für diese Druckansicht. | 11 | 1,2,3 | choice",
        "Holme liegend > = Nein | Schaltet die Darstellung der Holme zwischen liegend und aufrecht um. | 12 | Ja,Nein | "
        "yes/no",
        "Positionsnummern anzeigen > = Nein | Schaltet die Anzeige der Positionsnummern ein oder aus. | 13 | Ja,Nein | "
        "yes/no",
        "Pfostenpositionen anzeigen > = Nein | Schaltet die Anzeige der Pfostenpositionen ein oder aus. | 14 | Ja,Nein | "
        "yes/no",
        "[Bemaßung]",
        "Maße anzeigen > = Ja | Schaltet die Anzeige der Maße ein oder aus. | 7 | Ja,Nein | yes/no",
        "Stufenmaße anzeigen > = 4: Bohrungen | Wählen Sie hier die Art der Stufenbemassung. | 8 | "
        "1: ohne,2: oben,3: unten,4: Bohrungen | choice",
    };
    EXPECT_EQ(Fill(pane), expected);
}

TEST(PrintProperties, RowsByKindViewAndStair)
{
    // Each case sets kind, view, construction type, railing and plan mode, then lists labels that
    // must appear and labels that must not.
    struct Case {
        const char* name;
        int kind;
        int view;
        int constr_type;
        bool railing;
        int plan_mode;
        Lines present;
        Lines absent;
    } cases[] = {
        {"beam stair, 3D page", 1000, 0, 0, true, 0, {"Rahmen/Schriftfeld >", "Farbe >"}, {"Maßstab >", "Darstellung >"}},
        {"beam stair, parts list", 1000, 4, 0, true, 0, {"Sortierung >", "Seite (von 0) >", "Rahmen/Schriftfeld >"},
         {"Maßstab >", "Zentriert anordnen >", "Farbe >"}},
        {"rect stair, railing list", 2000, 7, 2, true, 0, {"Sortierung >"}, {"Maßstab >", "Zentriert anordnen >", "Farbe >"}},
        {"spiral, parts list has every page row", 3000, 4, 4, true, 0,
         {"Maßstab >", "Zentriert anordnen >", "Farbe >", "Sortierung >"}, {}},
        {"spiral, 3D page", 3000, 0, 4, true, 0, {"Maßstab >"}, {}},
        {"beam plan, mode 0", 1000, 1, 1, true, 0,
         {"Darstellung >", "Geländer anzeigen >", "Grundrissmaße anzeigen >", "Gehbereichsmaße anzeigen >",
          "Holmmaße anzeigen >"},
         {"Stufenmaße anzeigen >"}},
        {"stringer plan without railing", 2000, 1, 2, false, 0,
         {"Grundrissmaße anzeigen >", "Gehbereichsmaße anzeigen >"}, {"Geländer anzeigen >", "Holmmaße anzeigen >"}},
        {"plan mode 1 names row 8 for the steps", 1000, 1, 0, true, 1, {"Stufenmaße anzeigen >"},
         {"Grundrissmaße anzeigen >", "Gehbereichsmaße anzeigen >", "Holmmaße anzeigen >"}},
        {"plan mode 2: beam dimensions only", 1000, 1, 0, true, 2, {"Holmmaße anzeigen >"},
         {"Grundrissmaße anzeigen >", "Stufenmaße anzeigen >"}},
        {"spiral plan: no display choice", 3000, 1, 4, true, 0, {"Geländer anzeigen >"}, {"Darstellung >"}},
        {"saddled stringers: no step dimensions", 1000, 3, 2, true, 0, {"Maße anzeigen >"}, {"Stufenmaße anzeigen >"}},
        {"beam stair: no step dimensions", 2000, 3, 0, true, 0, {"Holme liegend >"}, {"Stufenmaße anzeigen >"}},
        {"spiral stringers: step dimensions", 3000, 3, 4, true, 0, {"Stufenmaße anzeigen >"}, {}},
        {"railing sides", 1000, 5, 0, true, 0,
         {"Unterkonstruktion anzeigen >", "Segmente als Biegeteile >", "Einstellwerte Jigmora >"}, {}},
        {"railing parts", 1000, 6, 0, true, 0,
         {"Handlauf anzeigen >", "Pfostenbefestigungen anzeigen >", "zus. Fußleiste/Gurt anzeigen >", "Bohrungen >"},
         {}},
    };
    // A fresh pane per case so no setting leaks into the next one.
    for (const Case& c : cases) {
        RecordingPrintPane pane;
        pane.kind = c.kind;
        pane.pc.m_view = c.view;
        pane.constr_type = c.constr_type;
        pane.railing = c.railing;
        pane.pc.m_plan_mode = c.plan_mode;
        const Lines labels = Labels(pane);
        for (const auto& l : c.present)
            EXPECT_TRUE(Has(labels, l)) << c.name << ": " << l;
        for (const auto& l : c.absent)
            EXPECT_FALSE(Has(labels, l)) << c.name << ": " << l;
    }

    // The options and states that differ by kind and stair.
    RecordingPrintPane beam, stringer, spiral;
    stringer.constr_type = 2;
    spiral.kind = 3000;
    spiral.constr_type = 3;
    // The views stay on printer slot 0 while the paper is named for slot 1, so the beam stair's
    // fill has no paper row.
    for (RecordingPrintPane* p : {&beam, &stringer, &spiral})
        p->paper_slot = 1;  // the view's slot 0 names no paper
    // The beam stair offers three display choices, the stringer stair with construction type 2
    // only two.
    const Lines b = Fill(beam), s = Fill(stringer), sp = Fill(spiral);
    EXPECT_TRUE(Has(b, "Darstellung > = 1: Standard | Wählen Sie hier die Darstellung für diese Druckansicht. | 6 | "
                       "1: Standard,2: Stufenorientiert,3: Montageorientiert | choice"));
    EXPECT_TRUE(Has(s, "Darstellung > = 1: Standard | Wählen Sie hier die Darstellung für diese Druckansicht. | 6 | "
                       "1: Standard,2: Stufenorientiert | choice"));
    EXPECT_FALSE(Has(Labels(beam), "Papierformat:"));
    // For the spiral, the margins are read-only instead of display, and the scale row lacks the
    // note about intermediate values.
    EXPECT_TRUE(Has(sp, "linker Rand: = 10.0 mm | Zeigt die Einstellung für den linken Rand an. | 0 |  | read-only"));
    EXPECT_TRUE(Has(sp, "Maßstab > = 1 : 20 | Wählen Sie hier den Maßstab für diese Druckansicht. | 2 | "
                        "1 : 1,1 : 2,1 : 5,1 : 10,1 : 20,1 : 50 | edit"));
    spiral.pc.m_view = 3;
    // The spiral has three step-dimension options, so the stored value 3 is shown as the last one,
    // "3: unten".
    spiral.pc.m_str_step_dims = 3;  // beyond the spiral's options: shown as the last
    EXPECT_TRUE(Has(Fill(spiral), "Stufenmaße anzeigen > = 3: unten | Wählen Sie hier die Art der Stufenbemassung. | 8 "
                                  "| 1: ohne,2: oben,3: unten | choice"));

    // The slot rows follow the view's slot; the margins the current unit.
    beam.pc.m_printer_slot = 1;
    // The measuring unit is global; it goes back to 0 right after the fill so everything after it
    // keeps millimetres.
    SetMeasuringUnit(1);
    const Lines inch = Fill(beam);
    SetMeasuringUnit(0);
    EXPECT_TRUE(Has(inch, "Drucker wählen > = 2: Plotter | Wählen Sie hier den Drucker für diese Druckansicht. | 1 | "
                          "1: Büro,2: Plotter,3: PDF-Datei | choice"));
    EXPECT_TRUE(Has(inch, "Papierformat: = A4 | Zeigt die aktuelle Einstellung für das Papierformat an. | 0 |  | display"));
    // Slot 1's left margin of 1100 (11 mm) shows in inches as 0.43.
    EXPECT_TRUE(Has(inch, "linker Rand: = 0.43 \" | Zeigt die Einstellung für den linken Rand an. | 0 |  | display"));

    // No print context: nothing.
    beam.has_context = false;
    // Without a context the fill adds nothing, not even the printer group.
    EXPECT_TRUE(Fill(beam).empty());
}

TEST(PrintProperties, EditsRunTheirOperations)
{
    // Each case gives the stair kind, the view, the row id, the entered text, the exact calls
    // expected, and an optional check of the context afterwards.
    struct Case {
        const char* name;
        int kind;
        int view;
        int id;
        std::u16string text;
        Lines calls;
        std::function<void(const PrintContext&)> check = nullptr;
    } cases[] = {
        {"slot 2", 1000, 1, 1, u"2: Plotter", {"SetPrinterSlot 1", "RefillGrid", "ViewState 1", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_printer_slot, 1); }},
        {"slot by a third option", 1000, 1, 1, u"3: PDF-Datei", {"SetPrinterSlot 2", "RefillGrid", "ViewState 1", "RefreshViews 4"}},
        {"scale 1 : 35", 1000, 2, 2, u"1 : 35",
         {"UpdateView 2", "SetView -1 -1 -1 -1 35 -1", "UpdateView 2", "RefillGrid", "ViewState 1", "RefreshViews 4"},
         [](const PrintContext& p) {
             // 1 : 35 is stored as 35, between the listed choices, so intermediate scales are
             // accepted.
             EXPECT_EQ(p.m_scale, 35);
             EXPECT_EQ(p.m_pl_params, 3);
         }},
        {"scale 1 : 250 is 100", 1000, 1, 2, u"1 : 250",
         {"UpdateView 1", "SetView -1 -1 -1 -1 100 -1", "UpdateView 1", "RefillGrid", "ViewState 1", "RefreshViews 4"}},
        {"scale 1 : x changes nothing", 1000, 1, 2, u"1 : x", {"RefillGrid"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_scale, 20); }},
        {"spiral parts list back to 1 : 1", 3000, 4, 2, u"1 : 50",
         {"UpdateView 4", "SetView -1 -1 -1 -1 50 -1", "UpdateView 4", "RefillGrid", "ViewState 1", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_scale, 1); }},
        {"frame off refills", 1000, 2, 3, u"Nein",
         {"UpdateView 2", "SetView -1 -1 -1 0 -1 -1", "UpdateView 2", "RefillGrid", "ViewState 1", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_title_block, 0); }},
        {"centred refills", 1000, 2, 4, u"Ja",
         {"UpdateView 2", "SetView -1 -1 -1 -1 -1 1", "UpdateView 2", "RefillGrid", "ViewState 1", "RefreshViews 4"}},
        {"colour does not refill", 1000, 2, 5, u"Nein",
         {"UpdateView 2", "SetView -1 -1 0 -1 -1 -1", "UpdateView 2", "RefreshViews 4"}},
        {"page 3 is page 2", 1000, 2, 11, u"3", {"UpdateView 2", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_pages[2].m_page, 2); }},
        {"plan mode by first character", 1000, 1, 6, u"2: Stufenorientiert", {"UpdateView 1", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_plan_mode, 1); }},
        {"plan mode from anything else is 2", 1000, 1, 6, u"x", {"UpdateView 1", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_plan_mode, 2); }},
        {"the spiral plan has no display choice", 3000, 1, 6, u"2: Stufenorientiert", {},
         [](const PrintContext& p) { EXPECT_EQ(p.m_plan_mode, 0); }},
        {"steps dimensions number - 1", 1000, 2, 7, u"3: Koordinaten", {"UpdateView 2", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_steps_dims, 2); }},
        {"step dimensions of the stringers: 4: Bohrungen is 3", 1000, 3, 8, u"4: Bohrungen",
         {"UpdateView 3", "RefreshViews 4"}, [](const PrintContext& p) { EXPECT_EQ(p.m_str_step_dims, 3); }},
        {"number 0 leaves the field", 1000, 3, 8, u"0: nichts", {"UpdateView 3", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_str_step_dims, 0); }},
        {"beams lying", 1000, 3, 12, u"Ja", {"UpdateView 3", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_str_lying, 1); }},
        {"parts list sort", 1000, 4, 15, u"3: nach Profil", {"UpdateView 4", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_pages[4].m_packing, 2); }},
        {"railing sides through their options", 1000, 5, 18, u"Ja",
         {"SetBanisterSideOptions -1 -1 -1 -1 -1 1 -1", "RefreshViews 4"}},
        {"railing side page", 2000, 5, 11, u"2", {"SetBanisterSideOptions -1 1 -1 -1 -1 -1 -1", "RefreshViews 4"}},
        {"railing parts holes", 1000, 6, 24, u"2: Mittellinie", {"UpdateView 6", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_parts_holes, 1); }},
        {"railing parts filling off", 1000, 6, 22, u"Nein", {"UpdateView 6", "RefreshViews 4"},
         [](const PrintContext& p) { EXPECT_EQ(p.m_parts_filling, 0); }},
        {"railing list through its options", 3000, 7, 15, u"2: nach Bauteilen",
         {"SetPartsListOptions -1 1", "RefreshViews 4"}},
        {"railing list page", 1000, 7, 11, u"4", {"SetPartsListOptions 3 -1", "RefreshViews 4"}},
        {"an id the view lacks", 1000, 2, 12, u"Ja", {}},
        {"an id no view has", 1000, 6, 99, u"Ja", {}},
    };
    // A fresh pane per case, so the recorded calls hold only this edit's operations.
    for (const Case& c : cases) {
        RecordingPrintPane pane;
        pane.kind = c.kind;
        pane.pc.m_view = c.view;
        RecordingRow row(c.id, c.text);
        // Kind 3000 goes through the spiral variant; every other kind uses the general apply.
        if (c.kind == 3000)
            ApplySpiralPrintPropertyChange(row, pane);
        else
            ApplyPrintPropertyChange(row, pane);
        // Exact sequence: scale, title block and centring refill the grid and set view state 1,
        // colour does not, and pages and modes only update and refresh.
        EXPECT_EQ(pane.calls, c.calls) << c.name;
        if (c.check) {
            SCOPED_TRACE(c.name);
            c.check(pane.pc);
        }
    }

    // A value that is not text, and a pane without a context, change nothing.
    RecordingPrintPane pane;
    RecordingRow row(1, u"2: Plotter");
    // The same row is reused: first as a value that is not text, then as text while the pane has
    // no context.
    row.m_is_text = false;
    ApplyPrintPropertyChange(row, pane);
    pane.has_context = false;
    row.m_is_text = true;
    ApplyPrintPropertyChange(row, pane);
    // Neither edit reaches any operation, so nothing is recorded.
    EXPECT_TRUE(pane.calls.empty());
}

}  // namespace
