// The print commands that ask first: "Drucken" (the page shown or all pages of the view) and the
// part-list options, through the recording printing fakes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/DlgPartListParamsRecord.h"
#include "commands/DlgPrintRecord.h"
#include "tests/commands/CommandFixture.h"
#include "tests/document/PrintFakes.h"

namespace {

using cmdtest::CommandDoc;
using cmdtest::StairSetup;
using Lines = std::vector<std::string>;

// The print views shown, the fakes installed.
struct PrintCommandDoc : CommandDoc {
    explicit PrintCommandDoc(const StairSetup& setup) : CommandDoc(setup)
    {
        fakes.Install(Doc());
        m_shell.m_view_mode = KC_VIEW_MODE_PRINT;
    }
    doctest::PrintFakes fakes;
};

// "Drucken" in the print views: the page shown, or every page from the first with the page shown
// before shown again after; a page that fails is reported and the rest are printed.
TEST(PrintAllPages, PrintsThePageShownOrAllPages)
{
    struct Case {
        const char* name;
        int view_mode;
        int view;
        int count;
        int page;  // shown, from 0
        int answer;
        int all;
        std::set<int> failing;
        Lines printed;  // "<job> <page>/<count> shown <page shown while printing>"
        int page_after;
        std::vector<std::u16string> messages;
        Lines dialogs;
    };
    const Lines asked = {"DlgPrint"};
    const Case cases[] = {
        {"outside the print views", KC_VIEW_MODE_EXPORT, 3, 3, 1, KC_IDOK, 1, {}, {}, 1, {}, {}},
        {"cancelled", KC_VIEW_MODE_PRINT, 3, 3, 1, KC_IDCANCEL, 1, {}, {}, 1, {}, asked},
        {"the page shown", KC_VIEW_MODE_PRINT, 3, 3, 1, KC_IDOK, 0, {}, {"Wangen 2/3 shown 2"}, 1, {}, asked},
        {"all of 3 pages, page 2 shown", KC_VIEW_MODE_PRINT, 3, 3, 1, KC_IDOK, 1, {},
         {"Wangen 1/3 shown 1", "Wangen 2/3 shown 2", "Wangen 3/3 shown 3"}, 1, {}, asked},
        {"page 2 fails", KC_VIEW_MODE_PRINT, 3, 3, 2, KC_IDOK, 1, {2},
         {"Wangen 1/3 shown 1", "Wangen 2/3 shown 2", "Wangen 3/3 shown 3"}, 2,
         {u"Seite 2 konnte nicht gedruckt werden"}, asked},
        {"all pages from the first", KC_VIEW_MODE_PRINT, 2, 2, 0, KC_IDOK, 1, {},
         {"Stufen 1/2 shown 1", "Stufen 2/2 shown 2"}, 0, {}, asked},
        {"the floor plan", KC_VIEW_MODE_PRINT, 1, 0, 0, KC_IDOK, 1, {}, {"Grundriss 1/1 shown 1"}, 0, {}, asked},
        {"the 3D view is one page", KC_VIEW_MODE_PRINT, 0, 0, 0, KC_IDOK, 1, {}, {"3D-Ansicht 1/1 shown 1"}, 0, {},
         asked},
        {"a view out of range has none", KC_VIEW_MODE_PRINT, 9, 0, 0, KC_IDOK, 1, {}, {}, 0, {}, asked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintCommandDoc d(StairSetup{KC_KIND_STAIR, 3, 0, 2});
        d.m_shell.m_view_mode = c.view_mode;
        PrintContext& pc = d.Doc().m_kc_print_context;
        pc.m_view = c.view;
        if (PrintViewPages* pages = pc.Pages(c.view)) {
            pages->m_count = c.count;
            pages->m_page = c.page;
        }
        d.fakes.m_printer.m_failing = c.failing;
        int preset = -1;
        d.m_runner.On<DlgPrintRecord>([&](DlgPrintRecord& r) {
            preset = r.m_print_all;
            r.m_print_all = c.all;
            return c.answer;
        });
        d.Doc().PrintAllPages();
        EXPECT_EQ(d.m_runner.m_shown, c.dialogs);
        if (!c.dialogs.empty()) {
            EXPECT_EQ(preset, 0);  // "aktuelle Seite drucken" chosen
        }
        EXPECT_EQ(d.fakes.m_printer.m_pages, c.printed);
        if (const PrintViewPages* pages = pc.Pages(c.view)) {
            EXPECT_EQ(pages->m_page, c.page_after);
        }
        EXPECT_EQ(d.m_notes.m_texts, c.messages);
        EXPECT_TRUE(d.m_shell.m_events.empty());
        EXPECT_EQ(d.Doc().IsModified(), 0);
    }
}

// The job name of each print view, its own (the files of the PDF-file printer are named after
// it); the stringers view is "Holme" for beam constructions.
TEST(PrintAllPages, JobNameByViewAndConstruction)
{
    struct Case {
        int kind;
        int constr;
        int view;
        const char* job;
    };
    const Case cases[] = {
        {KC_KIND_STAIR, 2, 0, "3D-Ansicht"},
        {KC_KIND_STAIR, 2, 1, "Grundriss"},
        {KC_KIND_STAIR, 2, 2, "Stufen"},
        {KC_KIND_STAIR, 2, 3, "Wangen"},
        {KC_KIND_STAIR, 3, 3, "Wangen"},
        {KC_KIND_STAIR, 0, 3, "Holme"},
        {KC_KIND_STAIR, 1, 3, "Holme"},
        {KC_KIND_RECT_STAIR, 0, 3, "Holme"},
        {KC_KIND_RECT_STAIR, 3, 3, "Wangen"},
        {KC_KIND_SPIRAL_STAIR, 3, 3, "Wangen"},
        {KC_KIND_STAIR, 2, 4, "Stückliste"},
        {KC_KIND_STAIR, 2, 5, "Geländer-Seitenansicht"},
        {KC_KIND_STAIR, 2, 6, "Geländerteile"},
        {KC_KIND_STAIR, 2, 7, "Geländer-Stückliste"},
        {KC_KIND_SPIRAL_STAIR, 3, 4, "Stückliste"},
        {KC_KIND_SPIRAL_STAIR, 3, 7, "Geländer-Stückliste"},
        {KC_KIND_STAIR, 2, 9, "Kalvorn6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " type " + std::to_string(c.constr) + " view " + std::to_string(c.view));
        PrintCommandDoc d(StairSetup{c.kind, 3, 0, c.constr});
        PrintContext& pc = d.Doc().CurrentPrintContext();
        pc.m_view = c.view;
        if (PrintViewPages* pages = pc.Pages(c.view))
            pages->m_count = 1;
        d.m_runner.On<DlgPrintRecord>([](DlgPrintRecord&) { return KC_IDOK; });
        d.Doc().PrintAllPages();
        const int count = c.view > 7 ? 0 : 1;
        EXPECT_EQ(d.fakes.m_printer.m_pages, Lines{std::string(c.job) + " 1/" + std::to_string(count) + " shown 1"});
    }
}

// Pages larger than the paper: asked once before the run, naming the view and those pages; "Nein"
// prints nothing and leaves the page shown, "Ja" prints every page without asking again.
TEST(PrintAllPages, PagesLargerThanThePaperAskOnce)
{
    struct Case {
        const char* name;
        int all;
        std::set<int> large;
        int answer;
        Lines printed;
        std::vector<std::u16string> messages;
        bool gone = false;  // the printer's queue is gone
    };
    const std::u16string told = u"\nTrotzdem drucken?";
    const std::u16string large = KC_TEXT_DRAWING_TOO_LARGE;
    const Lines all = {"Wangen 1/3 shown 1", "Wangen 2/3 shown 2", "Wangen 3/3 shown 3"};
    const Case cases[] = {
        {"all pages fit", 1, {}, KC_IDNO, all, {}},
        {"two of three pages too large, no", 1, {1, 3}, KC_IDNO, {}, {u"Wangen, Seiten 1, 3: " + large + told}},
        {"two of three pages too large, yes", 1, {1, 3}, KC_IDYES, all, {u"Wangen, Seiten 1, 3: " + large + told}},
        {"the page shown too large, no", 0, {2}, KC_IDNO, {}, {u"Wangen, Seite 2: " + large + told}},
        {"the page shown too large, yes", 0, {2}, KC_IDYES, {"Wangen 2/3 shown 2"},
         {u"Wangen, Seite 2: " + large + told}},
        {"another page too large, the page shown printed", 0, {3}, KC_IDNO, {"Wangen 2/3 shown 2"}, {}},
        // a printer that is gone is said first, and nothing is asked
        {"printer gone, all pages", 1, {1, 3}, KC_IDYES, {}, {u"Der Drucker Weg wurde nicht gefunden"}, true},
        {"printer gone, the page shown", 0, {2}, KC_IDYES, {}, {u"Der Drucker Weg wurde nicht gefunden"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintCommandDoc d(StairSetup{KC_KIND_STAIR, 3, 0, 2});
        PrintContext& pc = d.Doc().m_kc_print_context;
        pc.m_view = PRINT_VIEW_STRINGERS;
        pc.m_pages[PRINT_VIEW_STRINGERS].m_count = 3;
        pc.m_pages[PRINT_VIEW_STRINGERS].m_page = 1;
        d.fakes.m_printer.m_large = c.large;
        d.fakes.m_printer.m_ready = !c.gone;
        d.m_notes.m_answers = {c.answer};
        d.m_runner.On<DlgPrintRecord>([&](DlgPrintRecord& r) {
            r.m_print_all = c.all;
            return KC_IDOK;
        });
        d.Doc().PrintAllPages();
        EXPECT_EQ(d.fakes.m_printer.m_pages, c.printed);
        EXPECT_EQ(d.m_notes.m_texts, c.messages);
        if (!c.messages.empty()) {
            EXPECT_EQ(d.m_notes.m_types, std::vector<int>{c.gone ? KC_MB_OK : KC_MB_YESNO});
        }
        EXPECT_EQ(pc.m_pages[PRINT_VIEW_STRINGERS].m_page, 1) << "the page shown before, shown again";
    }
}

// The part-list options in the print views: preset from bits 0 and 1 of the application's word;
// OK writes the word into the application and the context of the kind in force and rebuilds its
// stair parts list, then the print views' refresh.
TEST(EditPartListParams, BitsZeroAndOneInThePrintViewsOnly)
{
    struct Case {
        const char* name;
        int kind;
        int view_mode;
        int word;
        int answer;
        int length, angle;  // chosen in the dialog
        int preset_length, preset_angle;
        int word_after;
        Lines calls;
        Lines events;
    };
    const Lines refresh = {"properties", "views 4"};
    const Case cases[] = {
        {"length indication", KC_KIND_STAIR, KC_VIEW_MODE_PRINT, 0, KC_IDOK, 1, 0, 0, 0, 1, {"kc update 4 pl 1"}, refresh},
        {"cut angle kept, length added", KC_KIND_RECT_STAIR, KC_VIEW_MODE_PRINT, 2, KC_IDOK, 1, 1, 0, 1, 3,
         {"kc update 4 pl 3"}, refresh},
        {"both cleared", KC_KIND_SPIRAL_STAIR, KC_VIEW_MODE_PRINT, 3, KC_IDOK, 0, 0, 1, 1, 0,
         {"spiral update 4 pl 0"}, refresh},
        {"cancelled", KC_KIND_STAIR, KC_VIEW_MODE_PRINT, 1, KC_IDCANCEL, 0, 1, 1, 0, 1, {}, {}},
        {"outside the print views", KC_KIND_STAIR, KC_VIEW_MODE_DESIGN, 1, KC_IDOK, 0, 1, -1, -1, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintCommandDoc d(StairSetup{c.kind, 3, 0, 2});
        d.m_shell.m_view_mode = c.view_mode;
        d.m_shell.m_pl_params = c.word;
        int length = -1, angle = -1;
        d.m_runner.On<DlgPartListParamsRecord>([&](DlgPartListParamsRecord& r) {
            length = r.m_length_option;
            angle = r.m_angle_option;
            r.m_length_option = c.length;
            r.m_angle_option = c.angle;
            return c.answer;
        });
        d.Doc().EditPartListParams();
        EXPECT_EQ(length, c.preset_length);
        EXPECT_EQ(angle, c.preset_angle);
        EXPECT_EQ(d.m_shell.m_pl_params, c.word_after);
        EXPECT_EQ(d.fakes.m_contexts.m_calls, c.calls);
        EXPECT_EQ(d.m_shell.m_events, c.events);
        EXPECT_EQ(d.Doc().IsModified(), c.events.empty() ? 0 : 1);
        if (!c.calls.empty()) {
            EXPECT_EQ(d.Doc().CurrentPrintContext().m_pl_params, c.word_after);
        }
    }
}

}  // namespace
