// The export tab's panes without a window: the options grid and its edits, the task tree with
// the hand-over and return items, and what a selected item runs (export kinds, the export
// commands, the stringer question).

#include "app/panes/KCExportPanes.h"

#include <deque>

#include "model/ACStair.h"
#include "model/ACStrings.h"
#include "tests/app/panes/PaneFixture.h"
#include "tests/document/PrintFakes.h"

namespace {

using panetest::PaneDoc;
using Lines = std::vector<std::string>;

// A pane document whose print contexts bind the real stair access and whose export writers
// record.
struct ExportPaneDoc : PaneDoc {
    // Installs the recording fakes on the document, clears the print binding and recalculates the
    // print data. It then empties the shell's events, so each test's expectations list only the
    // events that its own calls raise.
    explicit ExportPaneDoc(const cmdtest::StairSetup& setup = {}) : PaneDoc(setup)
    {
        fakes.Install(Doc());
        Doc().ClearPrintBinding();
        Doc().RecalcPrintData();
        m_shell.m_events.clear();
    }
    // Fills a fresh recording grid on each call, so the dump holds one fill only. The grid stays
    // in m_grid so a test can read its group background afterwards.
    Lines ExportGrid()
    {
        m_grid = panetest::RecordingGrid();
        FillExportPropertyGrid(m_grid, &Doc());
        return m_grid.Dump();
    }
    // The cad argument goes to the fill as the hand-over mask. The tree stays in m_tree because
    // OnExportTreeSelect takes it and the tests count its refills and unselects.
    Lines ExportTree(int cad = 0)
    {
        m_tree = panetest::RecordingTree();
        FillExportTree(m_tree, &Doc(), cad);
        return m_tree.Dump();
    }
    doctest::PrintFakes fakes;
};

// Suffix of every yes/no row in the dump, after the row id: the option list and the editor type.
const std::string kYesNo = " | Ja,Nein | yes/no";

TEST(ExportPanes, GridByRailingAndFlags)
{
    ExportPaneDoc with;
    // The default setup has a banister, so the two railing rows are expected in the dump.
    ASSERT_TRUE(with.Doc().HasBanister());
    // Bits 0x01 to 0x10 switch rows 1 to 5 on. Bit 0x40 (row 6) stays off and 0x80 (row 7) is set.
    // So the dump reads Ja everywhere except "als einzelne Dateien".
    with.Doc().m_export_flags = 0x1F | 0x80;
    EXPECT_EQ(with.ExportGrid(),
              (Lines{
                  "[Auswahl]",
                  "Grundriss > = Ja | Schaltet den Export des Grundrisses ein oder aus. | 1" + kYesNo,
                  "Stufen > = Ja | Schaltet den Export der Stufen ein oder aus. | 2" + kYesNo,
                  "Holme / Wangen > = Ja | Schaltet den Export der Holme / Wangen ein oder aus. | 3" + kYesNo,
                  "Geländerseiten > = Ja | Schaltet den Export der Geländerseiten ein oder aus. | 4" + kYesNo,
                  "Geländerteile > = Ja | Schaltet den Export der Geländerteile ein oder aus. | 5" + kYesNo,
                  "[Speicher-Optionen]",
                  "als einzelne Dateien > = Nein | Schaltet das Speichern der Auswahl in einzelnen Dateien ein "
                  "oder aus. | 6" + kYesNo,
                  "Blöcke auflösen > = Ja | Schaltet die Gruppierung zusammengehörender Bauteile als Blöcke ein "
                  "oder aus. | 7" + kYesNo,
              }));
    // Besides the rows, the fill sets the grid's group background to this value.
    EXPECT_EQ(with.m_grid.m_group_background, 0xFEF1E7);

    // without railing: rows 4 and 5 are missing, their flags keep their values
    ExportPaneDoc without;
    without.Doc().m_stair->m_nbanisters = 0;
    ASSERT_FALSE(without.Doc().HasBanister());
    without.Doc().m_export_flags = 0x1F;
    // Two group headings plus five option rows give seven lines.
    const Lines grid = without.ExportGrid();
    EXPECT_EQ(grid.size(), 7u);
    EXPECT_FALSE(panetest::Mentions(grid, "Geländer"));
    // Row 3 maps to bit 4, so "Nein" turns 0x1F into 0x1B. Editing goes by row id even while other
    // rows are hidden.
    auto row = without.Row(3, u"Nein");
    ApplyExportPropertyChange(row, without.Doc());
    EXPECT_EQ(without.Doc().m_export_flags, 0x1F & ~4);
}

// Each edit sets or clears its own bit only; the group rows ask for a fit; the pane is refilled
// and the views hear hint 5.
TEST(ExportPanes, EditsSetOneBit)
{
    // Each case gives the row id, the entered text, the flags before and after the edit, and the
    // view request the edit should leave.
    struct Case {
        int id;
        const char16_t* text;
        int before;
        int after;
        int view_request;
    };
    // Rows 1 to 5 map to bit 1 << (id - 1); for example, row 4 clears 0x08, so 0x1F becomes 0x17.
    // Row 6 maps to 0x40 and row 7 to 0x80. Only rows 1 to 5 set view request 1. "Jawohl" sets a
    // bit while lowercase "ja" clears one, so text beyond "Ja" still counts as yes but case
    // matters.
    const Case cases[] = {
        {6, u"Nein", 0x1F | 0x40 | 0x80, 0x1F | 0x80, 0}, {6, u"Ja", 0x03, 0x43, 0},
        {7, u"Ja", 0x1F, 0x9F, 0},                         {1, u"Nein", 0x1F, 0x1E, 1},
        {5, u"Ja", 0x0F, 0x1F, 1},                         {2, u"Jawohl", 0x00, 0x02, 1},
        {4, u"ja", 0x1F, 0x17, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh document per case, so flags, view request and events don't carry over between
        // cases.
        ExportPaneDoc p;
        p.Doc().m_export_flags = c.before;
        auto row = p.Row(c.id, c.text);
        ApplyExportPropertyChange(row, p.Doc());
        EXPECT_EQ(p.Doc().m_export_flags, c.after);
        EXPECT_EQ(p.Doc().m_view_request, c.view_request);
        // Setting and clearing alike raise the property refresh first, then view hint 5.
        EXPECT_EQ(p.m_shell.m_events, (Lines{"properties", "views 5"}));
    }
    ExportPaneDoc p;
    auto other = p.Row(6, u"Nein");
    // A value that is not text is ignored: the flags keep their default 0x1F and no event is
    // raised.
    other.m_is_text = false;
    ApplyExportPropertyChange(other, p.Doc());
    EXPECT_EQ(p.Doc().m_export_flags, 0x1F);
    EXPECT_TRUE(p.m_shell.m_events.empty());
}

TEST(ExportPanes, TreeWithHandOversAndReturn)
{
    ExportPaneDoc p;
    // The first number of each item is its image, and the stored kind's entry gets its own. Komet
    // shows 21 here, and MegaCAD changes from 8 to 11 once it is selected in the next test.
    p.Doc().m_export_kind = 202;
    EXPECT_EQ(p.ExportTree(),
              (Lines{
                  "Exportansicht (2, 0, bold, expanded)",
                  "  DXF-Exporte (2, 0, bold, expanded)",
                  "    Standard (CAD, CNC, Laser) (8, 100)",
                  "    für TENADO (8, 101)",
                  "    für MegaCAD (8, 102)",
                  "  Stücklisten-Exporte (2, 0, bold, expanded)",
                  "    für Komet (21, 202)",
                  "    für NetSoft (18, 203)",
                  "  3D-Exporte (2, 0, bold, expanded)",
                  "    PSS nach DSTV (17, 301)",
                  "    Graitec Advance Steel (17, 304)",
                  "  Exportieren (19, 401, bold)",
                  "  Exportieren + E-Mail (14, 402, bold)",
              }));
    EXPECT_EQ(p.m_tree.m_background, 0xFEF1E7);

    struct Case {
        int mask;
        int client;
        Lines extra;
    };
    // Mask bit 1 adds the MegaCAD hand-over, 2 TENADO, 8 AutoCAD and 16 AutoCAD LT, while 4 adds
    // nothing. Client 1 adds the return to MegaCAD, 3 the return to TENADO, and 2 adds no item.
    const Case cases[] = {
        {1 | 2 | 8 | 16, 0,
         {"  Direktübergabe an MegaCAD (2D) (12, 0x28B)", "  Direktübergabe an TENADO (2D) (13, 0x28C)",
          "  Direktübergabe an AutoCAD (2D) (15, 0x28E)", "  Direktübergabe an AutoCAD LT (2D) (16, 0x28F)"}},
        {4 | 8, 1, {"  Direktübergabe an AutoCAD (2D) (15, 0x28E)", "  Zurück zu MegaCAD (22, 0x2BE, bold)"}},
        {16, 3, {"  Direktübergabe an AutoCAD LT (2D) (16, 0x28F)", "  Zurück zu TENADO (22, 0x2BF, bold)"}},
        {0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // The client is read from the document's old project on each fill, so one document serves
        // every case.
        p.Doc().m_old_project.m_client = c.client;
        const Lines tree = p.ExportTree(c.mask);
        // The fixed part of the tree is 13 lines; only what follows them depends on the mask and
        // the client.
        EXPECT_EQ(Lines(tree.begin() + 13, tree.end()), c.extra);
    }
}

// Kinds are stored (a heading keeps the kind); export, hand-over and return run the document's
// commands after the stringer question of a kind-1000 stair with unrounded stringers.
TEST(ExportPanes, SelectionRunsKindsAndCommands)
{
    {
        ExportPaneDoc p;
        p.ExportTree();
        // Selecting a kind stores it, refills the tree once, sets view request 1, and raises the
        // refresh and view hint 5.
        OnExportTreeSelect(102, p.m_tree, p.Doc());
        EXPECT_EQ(p.Doc().m_export_kind, 102);
        EXPECT_EQ(p.m_tree.m_refills, 1);
        EXPECT_EQ(p.Doc().m_view_request, 1);
        EXPECT_EQ(p.m_shell.m_events, (Lines{"properties", "views 5"}));
        const Lines tree = p.ExportTree();
        // Lines two to four are the DXF kinds; only the newly selected 102 changes its image.
        EXPECT_EQ(Lines(tree.begin() + 2, tree.begin() + 5),
                  (Lines{"    Standard (CAD, CNC, Laser) (8, 100)", "    für TENADO (8, 101)", "    für MegaCAD (11, 102)"}));
        // a heading keeps the kind
        p.m_shell.m_events.clear();
        // Code 0 belongs to a heading. Nothing is stored, no event is raised and no writer is
        // called.
        OnExportTreeSelect(0, p.m_tree, p.Doc());
        EXPECT_EQ(p.Doc().m_export_kind, 102);
        EXPECT_TRUE(p.m_shell.m_events.empty());
        EXPECT_TRUE(p.fakes.m_writers.m_calls.empty());
    }

    const std::u16string question = u"Die Wangen sind nicht ausgerundet, ist das beabsichtigt? \r\n\r\n"
                                    u"(Sie können das in der Entwurfsansicht ändern)";
    // Each case gives the stair kind, the selected code, the answers queued for the note, whether
    // the question is expected, the single writer call, and the shell events.
    struct Case {
        const char* name;
        int kind;
        int code;
        std::deque<int> answers;
        bool asked;
        std::string call;  // empty: nothing runs
        Lines events;
    };
    // An export writes the default kind 100, the default flags 31 (0x1F), then 0 for code 401 and
    // 1 for 402. Answering no stops an export or hand-over. A return also closes the shell.
    // Rectangular and spiral stairs are never asked.
    const Case cases[] = {
        {"export, no", KC_KIND_STAIR, 401, {KC_IDNO}, true, "", {}},
        {"export, yes", KC_KIND_STAIR, 401, {KC_IDYES}, true, "export 100 31 0", {}},
        {"mail", KC_KIND_STAIR, 402, {KC_IDYES}, true, "export 100 31 1", {}},
        {"hand-over AutoCAD LT", KC_KIND_STAIR, 655, {KC_IDYES}, true, "hand over 655 0 0", {}},
        {"hand-over MegaCAD, no", KC_KIND_STAIR, 651, {KC_IDNO}, true, "", {}},
        {"return", KC_KIND_STAIR, 703, {KC_IDYES}, true, "return 703 0 0", {"close"}},
        {"rectangular steps", KC_KIND_RECT_STAIR, 401, {KC_IDNO}, false, "export 100 31 0", {}},
        {"spiral", KC_KIND_SPIRAL_STAIR, 702, {KC_IDNO}, false, "return spiral 702 0 0", {"close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmdtest::StairSetup setup;
        setup.kind = c.kind;
        // The stair kind chosen by the setup decides whether the stringer question comes up at
        // all.
        ExportPaneDoc p(setup);
        p.m_notes.m_answers = c.answers;
        OnExportTreeSelect(c.code, p.m_tree, p.Doc());
        // Each selected command unselects the tree item once, whether or not anything runs.
        EXPECT_EQ(p.m_tree.m_unselects, 1);
        EXPECT_EQ(p.m_notes.m_texts, c.asked ? std::vector<std::u16string>{question} : std::vector<std::u16string>{});
        EXPECT_EQ(p.fakes.m_writers.m_calls, c.call.empty() ? Lines{} : Lines{c.call});
        EXPECT_EQ(p.m_shell.m_events, c.events);
        // None of these commands changes the stored export kind.
        EXPECT_EQ(p.Doc().m_export_kind, 100);
    }

    // rounded stringers are not asked about
    ExportPaneDoc rounded;
    // Setting option bit 2 on the stringers is what keeps the question away. The outer stringer is
    // changed only when the access has one. The casts are needed because the access holds const
    // pointers.
    const_cast<ACStrings*>(rounded.Doc().m_kc_print_context.m_stair_access.m_strings.m_inner)->m_options |= 2;
    if (auto* outer = const_cast<ACStrings*>(rounded.Doc().m_kc_print_context.m_stair_access.m_strings.m_outer))
        outer->m_options |= 2;
    OnExportTreeSelect(401, rounded.m_tree, rounded.Doc());
    EXPECT_TRUE(rounded.m_notes.m_texts.empty());
    // Without the question the export runs at once with the default kind and flags.
    EXPECT_EQ(rounded.fakes.m_writers.m_calls, Lines{"export 100 31 0"});
}

}  // namespace
