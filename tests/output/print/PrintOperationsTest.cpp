// The print contexts' operations: the settings of a view, the page area from the slot's paper,
// binding, rebuilding and page stepping, on real stairs of every kind; and the printer slots over
// a fake backend and the PDF-file printer.

#include <gtest/gtest.h>

#include "drawdata/IDDrawingText.h"
#include "foundation/core/KCNotifier.h"
#include "tests/common/TraceCapture.h"
#include "tests/output/print/PrintFixture.h"

namespace {

using printtest::PrintDoc;
using printtest::PrintSettingsStore;

// Each case builds its own store with every slot initialised and changes only view 1. The numbers
// show the flag bits: 0x18 has colour and title block, 0x08 drops the title block, and 0x58 adds
// centring. So bit 3 is colour, bit 4 is the title block and bit 6 is centring. Without the title
// block the height grows by 5538.52 − 5138.52 = 400, which is 20 mm at scale 20.
TEST(PrintContexts, PageAreaOfANewContext)
{
    struct Case {
        const char* name;
        // true passes the initialised slots to Settings; false makes the operations fall back to
        // the default A4 metrics.
        bool printers;       // the slots name the PDF-file printer; else the default A4 metrics
        int flags;
        int stored_scale;
        double width, height;
        int colour, title_block, centred;
    };
    const Case cases[] = {
        {"default A4 metrics, 10 mm margins", false, 0x18, 20, 3799.47, 5138.52, 1, 1, 0},
        {"title block off adds 20 mm", false, 0x08, 20, 3799.47, 5538.52, 1, 0, 0},
        {"the PDF-file printer's A4 (2480 x 3508 dots)", true, 0x18, 20, 3799.47, 5140.21, 1, 1, 0},
        {"a stored scale below 1 reads as 20", false, 0x18, 0, 3799.47, 5138.52, 1, 1, 0},
        {"centring bit 6", false, 0x58, 20, 3799.47, 5138.52, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettingsStore store;
        for (PrintDevice& d : store.printers)
            d.Init();
        store.flags[1] = c.flags;
        store.scale[1] = c.stored_scale;
        // The operations keep the settings built from this store, so the flags and scale written
        // above must be in place before construction.
        KCPrintOperations ops(store.Settings(c.printers));
        PrintContextKCStair pc;
        // A fresh context already sits on view 1, slot 0, scale 20, before any SetView.
        EXPECT_EQ(pc.m_view, 1);
        EXPECT_EQ(pc.m_printer_slot, 0);
        EXPECT_EQ(pc.m_scale, 20);
        // All -1 means change nothing and keep view 1, so the context only takes view 1's stored
        // flags and scale and computes its page area.
        ops.SetView(pc, -1, -1, -1, -1, -1, -1);
        EXPECT_EQ(pc.m_scale, 20);
        EXPECT_NEAR(pc.m_page_width, c.width, 0.01);
        EXPECT_NEAR(pc.m_page_height, c.height, 0.01);
        EXPECT_EQ(pc.m_color, c.colour);
        EXPECT_EQ(pc.m_title_block, c.title_block);
        EXPECT_EQ(pc.m_centered, c.centred);
    }
}

// Bits 0-2 of a view's flags hold its printer slot. Slots 0-2 overwrite them, e.g. 0x18 with slot
// 2 gives 0x1A. Slots 3 and -1 keep them. The switches map to bits 3, 4 and 6: colour 1, title
// block 0 and centred 1 on 0x00 give 0x48. Views 4 and 7 always store scale 1.
TEST(PrintContexts, SetViewTakesAndStoresTheSettingsOfOneView)
{
    struct Case {
        const char* name;
        int view, flags_before, scale_before;
        int slot, colour, title_block, scale, centred;
        // context_slot is the slot the context ends on. A stored low-bit value of 7 (0x1F) yields
        // slot 2.
        int flags_after, scale_after, context_slot;
    };
    const Case cases[] = {
        {"slot 2 replaces bits 0-2", 2, 0x18, 20, 2, -1, -1, -1, -1, 0x1A, 20, 2},
        {"slot 0 replaces bits 0-2", 2, 0x1A, 20, 0, -1, -1, -1, -1, 0x18, 20, 0},
        {"slot 3 keeps the stored slot", 2, 0x19, 20, 3, -1, -1, -1, -1, 0x19, 20, 1},
        {"slot -1 keeps the stored slot", 2, 0x19, 20, -1, -1, -1, -1, -1, 0x19, 20, 1},
        {"switches 1 set, 0 clear", 3, 0x00, 20, -1, 1, 0, -1, 1, 0x48, 20, 0},
        {"switches -1 keep", 3, 0x58, 20, -1, -1, -1, -1, -1, 0x58, 20, 0},
        {"switches 0 clear", 3, 0x58, 20, -1, 0, 0, -1, 0, 0x00, 20, 0},
        {"a scale above 0 is stored", 2, 0x18, 20, -1, -1, -1, 50, -1, 0x18, 50, 0},
        {"scale 0 keeps the stored one", 2, 0x18, 25, -1, -1, -1, 0, -1, 0x18, 25, 0},
        {"the stair's parts list ends at 1", 4, 0x18, 20, -1, -1, -1, 50, -1, 0x18, 1, 0},
        {"the railing's parts list ends at 1", 7, 0x18, 20, -1, -1, -1, -1, -1, 0x18, 1, 0},
        {"stored slot bits 7 are slot 2", 5, 0x1F, 20, -1, -1, -1, -1, -1, 0x1F, 20, 2},
        {"bit 5 is kept", 6, 0x38, 20, -1, 0, -1, -1, -1, 0x30, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettingsStore store;
        store.flags[c.view] = c.flags_before;
        store.scale[c.view] = c.scale_before;
        KCPrintOperations ops(store.Settings(false));
        PrintContextKCStair pc;
        ops.SetView(pc, c.slot, c.view, c.colour, c.title_block, c.scale, c.centred);
        EXPECT_EQ(pc.m_view, c.view);
        EXPECT_EQ(store.flags[c.view], c.flags_after);
        EXPECT_EQ(store.scale[c.view], c.scale_after);
        EXPECT_EQ(pc.m_scale, c.scale_after);
        EXPECT_EQ(pc.m_printer_slot, c.context_slot);
        // m_flag5 mirrors bit 5, which the switches never touch: 0x38 with colour 0 gives 0x30 and
        // keeps it.
        EXPECT_EQ(pc.m_flag5, (c.flags_after & 0x20) ? 1 : 0);
        // SetView writes only the chosen view's entries. Every other view must still hold the
        // store's starting 0x18 and scale 20.
        for (int other = 0; other < KC_PRINT_SETTING_VIEWS; ++other)
            if (other != c.view) {
                EXPECT_EQ(store.flags[other], 0x18) << "view " << other;
                EXPECT_EQ(store.scale[other], 20) << "view " << other;
            }
    }
}

// A printer that is gone: the slot keeps its names, the first view change reports it once (also
// in the error list), the page area comes from the default A4 metrics, and a job on it fails.
TEST(PrinterSlots, AVanishedPrinterIsReportedOncePerSlot)
{
    kctest::TraceCapture traces;
    KCRecordingNotifier notifier;
    KCSetUserNotifier(&notifier);
    PrintSettingsStore store;
    store.printers[0].m_device_name = u"Plotter";
    store.printers[0].m_driver_name = u"Plotter";
    // Init returns 0 and leaves a stored device name alone, even when no backend offers that
    // printer.
    EXPECT_EQ(store.printers[0].Init(), 0) << "a stored name is kept";
    KCPrintOperations ops(store.Settings());
    PrintContextKCStair pc;
    // Four colour changes on view 1 and one view change must together raise a single message, not
    // one per SetView.
    for (int colour : {1, 0, 1, -1})
        ops.SetView(pc, -1, 1, colour, -1, -1, -1);
    ops.SetView(pc, -1, 2, -1, -1, -1, -1);
    const std::u16string text = u"Der Drucker Plotter wurde nicht gefunden";
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text, text);
    EXPECT_TRUE(traces.Has(text));
    EXPECT_EQ(store.printers[0].m_device_name, u"Plotter");
    // With the printer missing, the height matches the default A4 case of the first test, 5138.52
    // at scale 20.
    EXPECT_NEAR(pc.m_page_height, 5138.52, 0.01);
    EXPECT_EQ(store.printers[0].Refresh(), -1) << "a job on it still fails";
    // another printer and back: reported again
    store.printers[0].m_device_name = u"PDF-Datei";
    EXPECT_EQ(store.printers[0].Refresh(), 0);
    store.printers[0].m_device_name = u"Plotter";
    EXPECT_EQ(store.printers[0].Refresh(), -1);
    EXPECT_EQ(notifier.m_messages.size(), 2u);
    KCSetUserNotifier(nullptr);
}

TEST(PrinterSlots, InitRefreshAndPaperNames)
{
    KCRecordingNotifier notifier;
    KCSetUserNotifier(&notifier);
    {
        // No backend is registered in this block, so Init picks the PDF-file printer and resets
        // the zeroed margin to 1000.
        PrintDevice d;
        d.m_margin_left = 0;
        EXPECT_EQ(d.Init(), 0);
        EXPECT_EQ(d.m_device_name, u"PDF-Datei") << "the default printer without others";
        EXPECT_EQ(d.m_margin_left, 1000);
        EXPECT_TRUE(d.IsStored());
    }
    {
        // The fake backend registers itself in its constructor and unregisters in its destructor,
        // so it is seen only inside this block.
        printtest::FakeBackend backend({u"Büro", u"Plotter"});
        PrintDevice d;
        ASSERT_EQ(d.Init(), 0);
        EXPECT_EQ(d.m_device_name, u"Büro") << "the first printer of the backends";
        EXPECT_EQ(d.m_orientation, 2);
        KCCurrentPrinter current;
        ASSERT_EQ(d.Refresh(&current), 0);
        EXPECT_EQ(current.m_name, u"Büro");
        EXPECT_EQ(current.m_dev_mode.m_orientation, 2);
        // The fake's caps are traced here. The page is 3000 dots wide at 254 dpi: 3000 / 254 ×
        // 25.4 = 300 mm. The 100-dot offset gives a 10 mm left margin. The bottom margin is 2000 −
        // 1800 − 100 = 100 dots, also 10 mm.
        EXPECT_EQ(d.m_metrics.m_horz_res, 2800);
        EXPECT_NEAR(d.m_metrics.m_paper_width, 300.0, 1e-9);
        EXPECT_NEAR(d.m_metrics.m_left_margin, 10.0, 1e-9);
        EXPECT_NEAR(d.m_metrics.m_bottom_margin, 10.0, 1e-9);
        ASSERT_EQ(d.m_paper_count, 2);
        ASSERT_NE(d.GetPaperSizeString(), nullptr);
        EXPECT_EQ(std::u16string(d.GetPaperSizeString()), u"A4 Fake");
        // The paper code is looked up in the backend's id list and its name is taken from the same
        // position. KC_PAPER_LETTER is not listed, so the lookup returns null with one info trace.
        d.m_paper_size = KC_PAPER_A3;
        EXPECT_EQ(std::u16string(d.GetPaperSizeString()), u"A3 Fake");
        d.m_paper_size = KC_PAPER_LETTER;
        kctest::TraceCapture traces;
        EXPECT_EQ(d.GetPaperSizeString(), nullptr) << "an unlisted paper code";
        EXPECT_EQ(traces.Infos().size(), 1u);
        EXPECT_TRUE(notifier.m_messages.empty()) << "no message box at a pane fill";
    }
    KCSetUserNotifier(nullptr);
}

TEST(PrintContexts, UpdateViewBindsAndAdjustsThePlanOptions)
{
    // no model: -1, binding words cleared
    {
        PrintSettingsStore store;
        KCPrintOperations ops(store.Settings(false));
        PrintContextKCStair pc;
        pc.m_valid = pc.m_access_valid = 1;
        // The contexts have no stair bound, so UpdateView fails with -1 on both the straight and
        // the spiral context.
        EXPECT_EQ(ops.UpdateView(pc, 1), -1);
        PrintContextKCSpiral sp;
        EXPECT_EQ(ops.UpdateView(sp, 1), -1);
    }
    // a stair that cannot be bound (no rises)
    {
        PrintDoc d(KC_KIND_STAIR);
        PrintContextKCStair& pc = d.doc->m_kc_print_context;
        // A measured calc mode with a top-to-floor distance but no steps cannot be bound. The
        // failed UpdateView must clear all three valid words and the railing word.
        ACStair broken;  // measured rises over no steps
        broken.m_info.m_calc_mode = 0;
        broken.m_dim.m_top_to_floor = 1;
        pc.m_stair = &broken;
        pc.m_data = &d.doc->m_stair_data;
        pc.m_valid = pc.m_access_valid = 1;
        pc.m_stair_access.m_valid = 1;
        EXPECT_EQ(d.ops->UpdateView(pc, 2), -1);
        EXPECT_EQ(pc.m_valid, 0);
        EXPECT_EQ(pc.m_access_valid, 0);
        EXPECT_EQ(pc.m_stair_access.m_valid, 0);
        EXPECT_EQ(pc.m_stair_access.m_has_railing, 0);
    }
    struct Case {
        int kind, constr_type;
        bool railing;
        int plan_mode_after, beam_dims_after, banister_after;
    };
    const Case cases[] = {
        {KC_KIND_STAIR, 0, true, 2, 1, 1},  {KC_KIND_STAIR, 2, true, 0, 0, 1},
        {KC_KIND_STAIR, 3, false, 0, 0, 0}, {KC_KIND_RECT_STAIR, 2, true, 0, 0, 1},
        {KC_KIND_RECT_STAIR, 1, true, 2, 1, 1}, {KC_KIND_SPIRAL_STAIR, 0, true, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " construction " << c.constr_type);
        PrintDoc d(c.kind, c.constr_type);
        ASSERT_EQ(d.doc->RecalcPrintData(), 1);
        PrintContext& pc = d.Context();
        if (!c.railing)
            d.doc->m_kc_print_context.m_stair_access.m_has_railing = 0, pc.m_pl_params = 0;
        pc.m_plan_mode = 2;
        pc.m_plan_beam_dims = 1;
        pc.m_plan_banister = 1;
        if (!c.railing) {
            // the binding holds; only the railing word says there is none
            auto& kc = d.doc->m_kc_print_context;
            // Updating to view 2 rebinds the stair and sets the railing word again, so it is
            // cleared afterwards. The view-1 update then sees a bound stair without a railing.
            ASSERT_EQ(d.ops->UpdateView(pc, 2), 0);
            kc.m_stair_access.m_has_railing = 0;
        }
        // Every case starts from mode 2 with beam dimensions and banister on. Construction 0 (or 1
        // for the rectangular kind) keeps them. Construction 2 or 3 resets mode and beam
        // dimensions to 0. A missing railing turns the banister off.
        ASSERT_EQ(d.ops->UpdateView(pc, 1), 0);
        EXPECT_EQ(pc.m_plan_mode, c.plan_mode_after);
        EXPECT_EQ(pc.m_plan_beam_dims, c.beam_dims_after);
        EXPECT_EQ(pc.m_plan_banister, c.banister_after);
    }
}

TEST(PrintContexts, PartsListsTakeTheSawBitsIntoBothPairs)
{
    // Bit 0 of pl_params goes to switch [0] and bit 1 to switch [1] of both pairs. For example,
    // bits 2 gives 0 and 1. The switches are preset to 9 so a skipped write shows.
    for (int bits : {0, 1, 2, 3}) {
        PrintDoc d(KC_KIND_STAIR);
        d.store.pl_params = bits;
        ASSERT_EQ(d.doc->RecalcPrintData(), 1);
        PrintContext& pc = d.Context();
        for (int view : {4, 7}) {
            pc.m_list_switches[0] = pc.m_list_switches[1] = pc.m_list2_switches[0] = pc.m_list2_switches[1] = 9;
            ASSERT_EQ(d.ops->SelectView(pc, view), 0);
            EXPECT_EQ(pc.m_list_switches[0], bits & 1);
            EXPECT_EQ(pc.m_list_switches[1], bits >> 1);
            EXPECT_EQ(pc.m_list2_switches[0], bits & 1);
            EXPECT_EQ(pc.m_list2_switches[1], bits >> 1);
            EXPECT_EQ(pc.m_scale, 1);
        }
    }
}

TEST(PrintContexts, BuildViewStepsAndClampsPages)
{
    PrintDoc d(KC_KIND_STAIR);
    PrintContext& pc = d.Context();
    ASSERT_EQ(d.doc->RecalcPrintData(), 1);
    // one step per page: several pages
    pc.m_pages[PRINT_VIEW_STEPS].m_packing = 0;
    // Packing 0 puts one step per page, so the straight stair of three flights gives more than two
    // pages. A step of 0 rebuilds without moving.
    const int count = d.ops->BuildView(pc, 1, 0);
    ASSERT_GT(count, 2);
    EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_maximal, 0);
    // Page steps are clamped, not wrapped: +1000 stops at the last page and −1000 at page 0. −1
    // from the last page gives count − 2.
    EXPECT_EQ(d.ops->BuildView(pc, 1, 1000), count);
    EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_page, count - 1);
    d.ops->BuildView(pc, 1, -1);
    EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_page, count - 2);
    d.ops->BuildView(pc, 1, -1000);
    EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_page, 0);
    pc.m_pages[PRINT_VIEW_STEPS].m_packing = 1;
    d.ops->BuildView(pc, 1, 0);
    EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_maximal, 1);
    // the maximal word follows the packing for kinds 1, 2, 4, 5 only
    for (int kind : {2, 4, 5}) {
        // BuildView's kind k keeps its pages in slot k + 1 of m_pages.
        PrintViewPages& p = pc.m_pages[kind + 1];
        p.m_packing = 0;
        p.m_maximal = 1;
        d.ops->BuildView(pc, kind, 0);
        EXPECT_EQ(p.m_maximal, 0) << "kind " << kind;
    }
    // For the parts list, packing is a sort key rather than a page packing, so a value of 2 must
    // not set the maximal word.
    pc.m_pages[PRINT_VIEW_PARTSLIST].m_packing = 2;  // a sort key
    d.ops->BuildView(pc, 3, 0);
    EXPECT_EQ(pc.m_pages[PRINT_VIEW_PARTSLIST].m_maximal, 0);
    // kind 0 builds nothing; a view without pages stays on page 0
    EXPECT_EQ(d.ops->BuildView(pc, 0, 5), 0);
    // A context without a bound stair builds no pages. Its stale page number 3 is reset to 0 even
    // though a step of +1 was asked.
    PrintContextKCStair empty;
    empty.m_pages[PRINT_VIEW_STEPS].m_page = 3;
    EXPECT_EQ(d.ops->BuildView(empty, 1, 1), 0);
    EXPECT_EQ(empty.m_pages[PRINT_VIEW_STEPS].m_page, 0);
}

// Real stairs of every kind: every paged view has content (the railing views with a railing),
// and a refresh done twice builds the same drawing.
TEST(PrintContexts, EveryViewOfEveryKindHasContent)
{
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR})
        for (int constr : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " construction " << constr);
            PrintDoc d(kind, constr);
            ASSERT_EQ(d.doc->RecalcPrintData(), 1);
            PrintContext& pc = d.Context();
            // Views 2 to 7 are each selected on their own. Each must have a page count of at least
            // 1, and its current page block must hold drawn objects.
            for (int view = 2; view <= 7; ++view) {
                ASSERT_EQ(d.ops->SelectView(pc, view), 0) << "view " << view;
                EXPECT_EQ(pc.m_view, view);
                EXPECT_GE(pc.m_pages[view].m_count, 1) << "view " << view;
                EXPECT_GT(d.Data().GetPage(pc.m_pages[view].m_page)->m_count, 0) << "view " << view;
            }
            for (int view : {2, 5}) {
                d.ops->SelectView(pc, view);
                d.ops->Refresh(pc);
                // The drawing of page 0 is turned into text after the first refresh. A second
                // refresh must give identical text, so refreshing leaves no drawing behind.
                const std::string first = IDDrawingText(d.Data(), 0);
                d.ops->Refresh(pc);
                EXPECT_EQ(IDDrawingText(d.Data(), 0), first) << "view " << view;
            }
        }
}

TEST(PrintContexts, SlotChangeAndRailingSideOptions)
{
    PrintDoc d(KC_KIND_STAIR);
    PrintContext& pc = d.Context();
    ASSERT_EQ(d.doc->RecalcPrintData(), 1);
    d.ops->SelectView(pc, 5);
    // The slot is stored in bits 0-2 of view 5's flags only. View 1 keeps slot 0.
    EXPECT_EQ(d.ops->SetPrinterSlot(pc, 2), 0);
    EXPECT_EQ(pc.m_printer_slot, 2);
    EXPECT_EQ(d.store.flags[5] & 7, 2);
    EXPECT_EQ(d.store.flags[1] & 7, 0) << "the other views keep their slot";
    EXPECT_EQ(d.ops->SetBanisterSideOptions(pc, 0, -1, 0, 0, -1, 1, 1), 0);
    EXPECT_EQ(pc.m_pages[5].m_packing, 0);
    EXPECT_EQ(pc.m_ban_dims, 0);
    EXPECT_EQ(pc.m_ban_posnr, 0);
    EXPECT_EQ(pc.m_ban_substructure, 1);
    EXPECT_EQ(pc.m_ban_jig_values, 1);
    d.ops->SelectView(pc, 7);
    // On view 7 the -1 leaves its other option alone and 2 becomes view 7's packing. View 4's
    // packing stays 0, so the two parts lists keep separate settings.
    EXPECT_EQ(d.ops->SetPartsListOptions(pc, -1, 2), 0);
    EXPECT_EQ(pc.m_pages[7].m_packing, 2);
    EXPECT_EQ(pc.m_pages[4].m_packing, 0);
}

}  // namespace
