// The print task tree: filled into a recording tree, selections on a document with the real
// print operations.

#include <gtest/gtest.h>

#include "app/panes/KCPrintTree.h"
#include "commands/DlgPartListParamsRecord.h"
#include "commands/DlgPrintRecord.h"
#include "output/print/KCPageSetup.h"
#include "tests/app/panes/RecordingPanes.h"
#include "tests/commands/CommandFixture.h"
#include "tests/output/print/PrintFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Counts the page set-ups and cancels them.
class CountingPageSetup : public KCPageSetupDialog {
public:
    // Returns 0 without touching the printer name or the device mode, which this class treats as a
    // cancelled set-up; only the printer name is recorded.
    int Run(std::u16string& printer, KCDevMode&) override
    {
        shown.push_back(printer);
        return 0;
    }
    // One entry per set-up run, in call order; the selection cases compare only its size with
    // their `setups` count.
    std::vector<std::u16string> shown;
};

// Keeps the pages printed.
class CountingPagePrinter : public KCPagePrinter {
public:
    // Builds one line per printed page as "job page/count" in UTF-8, so job "Plan" printing page 2
    // of 5 is kept as "Plan 2/5", and reports 0 for each page.
    int PrintPage(std::u16string_view job, CKalvornDoc&, int page, int count) override
    {
        std::string line = KCToUtf8(job);
        line += ' ';
        line += std::to_string(page);
        line += '/';
        line += std::to_string(count);
        pages.push_back(line);
        return 0;
    }
    Lines pages;
};

// A stair print document whose dialogs go to the scripted runner and whose pages go to the
// counting printer, plus the recording tree that `Tree` fills and `Click` selects on.
struct TreeDoc : printtest::PrintDoc {
    TreeDoc() : printtest::PrintDoc(KC_KIND_STAIR)
    {
        // The services are copied, the dialog runner and page printer replaced in the copy, and
        // the copy set back; nothing reaches the document until `SetServices`.
        KCDocServices s = doc->Services();
        s.m_dialogs = &runner;
        s.m_page_printer = &printer;
        doc->SetServices(s);
        // Print view mode is set before the print data is recalculated, and the recalculation must
        // report 1 before any case reads pages or views.
        shell.m_view_mode = KC_VIEW_MODE_PRINT;
        EXPECT_EQ(doc->RecalcPrintData(), 1);
        // The page set-up dialog is registered globally; the destructor resets it to null, because
        // `setup` is destroyed with this object and must not stay registered.
        KCSetPageSetupDialog(&setup);
    }
    ~TreeDoc() { KCSetPageSetupDialog(nullptr); }
    // A new recording tree each time, so its items and its clear, refill and unselect counters
    // start from zero and the dump shows only this fill.
    Lines Tree()
    {
        tree = panetest::RecordingTree();
        FillPrintTree(tree, doc.get());
        return tree.Dump();
    }
    // Events and the view request are reset first so the checks see only what this selection did;
    // it selects on the tree of the last `Tree` call, so `Tree` must run before it.
    void Click(int code)
    {
        shell.m_events.clear();
        doc->m_view_request = 0;
        OnPrintTreeSelect(tree, *doc, *ops, code);
    }

    // Records the name of each dialog shown; a case compares `m_shown` with its expected dialog
    // list.
    cmdtest::ScriptedRunner runner;
    CountingPagePrinter printer;
    CountingPageSetup setup;
    panetest::RecordingTree tree;
};

// Each dump line reads "text (image, code, bold, expanded)", indented two spaces per level, with
// the bold and expanded flags only where set.
TEST(PrintTree, ItemsInOrderWithDataAndPictures)
{
    TreeDoc d;
    const Lines full = {
        "Druckansichten (2, 0, bold, expanded)",
        "  Treppe (2, 101, bold, expanded)",
        "    Grundriss (11, 101)",
        "    Stufenzuschnitte (8, 102)",
        "    Holme / Wangen (8, 103)",
        "    Stückliste (8, 104)",
        "  Geländer (2, 105, bold, expanded)",
        "    Seitenansichten (8, 105)",
        "    Einzelteile (8, 106)",
        "    Stückliste (8, 107)",
        "  Sonstiges (2, 0, bold, expanded)",
        "    3D-Ansicht (8, 100)",
        "  Allgemein (2, 0, bold, expanded)",
        "    Säge-Einstellungen (4, 150)",
        "  Drucker einrichten (2, 0, bold, expanded)",
        "    Drucker 1 (4, 201)",
        "    Drucker 2 (4, 202)",
        "    Drucker 3 (4, 203)",
        "  Seiten drucken (9, 200)",
    };
    EXPECT_EQ(d.Tree(), full);
    // The background is set once per fill, and each fill clears the tree exactly once before
    // adding items.
    EXPECT_EQ(d.tree.m_background, 0xFEF1E7);
    EXPECT_EQ(d.tree.m_clears, 1);

    // no railing: no "Geländer"
    d.doc->m_stair->m_nbanisters = 0;
    // Without railing the four "Geländer" lines (its header and three children, positions 6 to 9
    // of the full dump) vanish and everything else keeps its order.
    Lines without = full;
    without.erase(without.begin() + 6, without.begin() + 10);
    EXPECT_EQ(d.Tree(), without);

    // no document: the tree is emptied only
    panetest::RecordingTree empty;
    // A null document still clears the tree once, but adds no items.
    FillPrintTree(empty, nullptr);
    EXPECT_TRUE(empty.Dump().empty());
    EXPECT_EQ(empty.m_clears, 1);
}

// Each case starts from one shown view and printer slot, clicks one item code and checks the new
// view, the shell's refreshes, the view request, the tree's refills and unselects, the page
// set-ups and the dialogs.
TEST(PrintTree, SelectionRunsItsItem)
{
    struct Case {
        const char* name;
        int view_before;
        // The slot is OR'd into the view's print flags before the view is selected, and the
        // assertion below checks that the selection took it up.
        int slot_of_view;  // printer slot of the view shown
        int code;
        int view_after;
        Lines events;      // the shell's refreshes
        int view_request;
        // Refills and unselects are counted on the recording tree, since `Click` uses the tree
        // filled just before it.
        int refills;
        int unselects;
        size_t setups;
        Lines dialogs;
    };
    // The three events a view change causes; a printer item on the view's own slot causes only the
    // last two.
    const Lines refreshed = {"properties", "properties", "views 4"};
    const Case cases[] = {
        {"Stufenzuschnitte", 1, 0, 102, 2, refreshed, 1, 1, 0, 0, {}},
        {"Treppe", 3, 0, 101, 1, refreshed, 1, 1, 0, 0, {}},
        {"Geländer", 1, 0, 105, 5, refreshed, 1, 1, 0, 0, {}},
        {"3D-Ansicht", 2, 0, 100, 0, refreshed, 1, 1, 0, 0, {}},
        {"Sonstiges keeps the view", 3, 0, 0, 3, refreshed, 1, 1, 0, 0, {}},
        {"Säge-Einstellungen", 2, 0, 150, 2, {}, 0, 0, 1, 0, {"DlgPartListParams"}},
        {"Seiten drucken", 2, 0, 200, 2, {}, 0, 0, 1, 0, {"DlgPrint"}},
        {"Drucker 2 while the view prints on slot 0", 2, 0, 202, 2, {}, 0, 0, 1, 1, {}},
        {"Drucker 1 on the view's slot", 2, 0, 201, 2, {"properties", "views 4"}, 1, 0, 1, 1, {}},
        {"Drucker 3 on the view's slot 2", 1, 2, 203, 1, {"properties", "views 4"}, 1, 0, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeDoc d;
        // The view's flags are written before `SelectView`, so the selection reads the chosen
        // printer slot from them.
        d.store.flags[static_cast<std::size_t>(c.view_before)] = PRINT_FLAGS_DEFAULT | c.slot_of_view;
        d.ops->SelectView(d.Context(), c.view_before);
        ASSERT_EQ(d.Context().m_printer_slot, c.slot_of_view);
        // Kept so the Drucker 2 case can show that a printer on another slot does not rebuild the
        // steps view.
        const int count_before = d.Context().m_pages[PRINT_VIEW_STEPS].m_count;
        d.Tree();
        // Cleared after the fill, so the comparison sees only the dialogs the click opened.
        d.runner.m_shown.clear();
        d.Click(c.code);
        EXPECT_EQ(d.Context().m_view, c.view_after);
        EXPECT_EQ(d.shell.m_events, c.events);
        EXPECT_EQ(d.doc->m_view_request, c.view_request);
        EXPECT_EQ(d.tree.m_refills, c.refills);
        EXPECT_EQ(d.tree.m_unselects, c.unselects);
        EXPECT_EQ(d.setup.shown.size(), c.setups);
        EXPECT_EQ(d.runner.m_shown, c.dialogs);
        // Selecting 102 builds the steps view and makes it current, so on the next fill picture 11
        // moves from Grundriss (now 8) to Stufenzuschnitte (now 11).
        if (c.code == 102) {
            EXPECT_GT(d.Context().m_pages[PRINT_VIEW_STEPS].m_count, 0) << "the steps view is built";
            // the current view's picture moves on the next fill
            const Lines t = d.Tree();
            EXPECT_EQ(t[2], "    Grundriss (8, 101)");
            EXPECT_EQ(t[3], "    Stufenzuschnitte (11, 102)");
        }
        // Slot 2 differs from the view's slot 0: the set-up runs once, yet the steps view keeps
        // its page count.
        if (c.code == 202) {
            EXPECT_EQ(d.Context().m_pages[PRINT_VIEW_STEPS].m_count, count_before) << "no rebuild";
        }
    }
}

}  // namespace
