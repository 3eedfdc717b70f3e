// Print and export delegation: binding and recalculating the print data with the real drawing
// data, one print view, page steps, and the export writers, through recording printing fakes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/CKalvornDoc.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "tests/common/TraceCapture.h"
#include "tests/document/DocFixture.h"
#include "tests/document/PrintFakes.h"

namespace {

using Lines = std::vector<std::string>;

// A document of one stair kind with a railing (3 flights for kinds 1000 and 2000), the printing
// fakes installed, and the page area of an A4 portrait page with 10 mm margins and the title
// block at 1:20 in both contexts.
struct PrintDoc {
    explicit PrintDoc(int kind, int constr_type = 2, bool services = true)
    {
        shell.m_app_type = kind;
        KCNewStairSettings& s = shell.m_new_stair;
        s.m_nflights1 = s.m_nflights2 = 3;
        s.m_nwlines2 = 2;
        s.m_constr_type1 = s.m_constr_type2 = constr_type;
        s.m_constr_type3 = constr_type == 3 ? 3 : 4;
        doc = std::make_unique<CKalvornDoc>(&shell);
        if (services)
            fakes.Install(*doc);
        for (PrintContext* pc : {static_cast<PrintContext*>(&doc->m_kc_print_context),
                                 static_cast<PrintContext*>(&doc->m_spiral_print_context)}) {
            pc->m_scale = 20;
            pc->m_page_width = (210.0 - 20.0) * 20;
            pc->m_page_height = (297.0 - 20.0 - 20.0) * 20;
        }
        shell.m_events.clear();
    }
    PrintContext& Context() { return doc->CurrentPrintContext(); }
    IDStairDataGeneral& Data()
    {
        if (shell.m_app_type == KC_KIND_SPIRAL_STAIR)
            return doc->m_spiral_stair_data;
        return doc->m_stair_data;
    }

    doctest::FakeShell shell;
    doctest::PrintFakes fakes;
    std::unique_ptr<CKalvornDoc> doc;
};

int ViewsBuilt(const IDStairDataGeneral& d)
{
    return d.m_steps_built + d.m_stringers_built + d.m_parts_list_built + d.m_banister_side_built +
           d.m_banister_parts_built + d.m_parts_list2_built;
}

// Page counts of the steps (packing 0 or 1) and the stringers view, built straight from a stair
// bound to a fresh access at the test page, scale 20, centred, the options as a new context has
// them (step lengths; stringer dimensions only).
struct DirectCounts {
    int steps_packed = 0;
    int steps_single = 0;
    int stringers = 0;
};

template <class Data, class Access, class Model>
DirectCounts CountDirectly(const Model* model)
{
    const double w = 190.0 * 20, h = 257.0 * 20;
    auto access = std::make_unique<Access>();
    auto data = std::make_unique<Data>();
    DirectCounts c;
    if constexpr (std::is_same_v<Model, ACRectStair>)
        EXPECT_EQ(access->CreateRect(model), 0);
    else
        EXPECT_EQ(access->Create(model), 0);
    EXPECT_EQ(data->Recalc(*access), 0);
    c.steps_single = data->BuildStepsView(w, h, 20, 1, 0, 1);
    c.steps_packed = data->BuildStepsView(w, h, 20, 1, 1, 1);
    c.stringers = data->BuildStringersView(w, h, 20, 1, 0, 0, 0, 0, 1, 1);
    return c;
}

DirectCounts CountDirectly(CKalvornDoc& doc)
{
    if (doc.m_stair)
        return CountDirectly<IDStairData, KIStairAccess>(doc.m_stair.get());
    if (doc.m_rect_stair)
        return CountDirectly<IDStairData, KIStairAccess>(doc.m_rect_stair.get());
    return CountDirectly<IDSpiralStairData, KISpiralStairAccess>(doc.m_spiral_stair.get());
}

// The print data of each kind: bound to the model of the kind in force, the steps and stringers
// views built with the context's page area, scale and options and their counts kept; every way
// it cannot be had answers 0 with its developer message.
TEST(RecalcPrintData, BindsRecalculatesAndBuildsStepsAndStringers)
{
    struct Case {
        const char* name;
        int kind;
        int constr;
        bool model;
        bool bind;
        bool services;
        int result;
        const char16_t* error;  // the developer message, or null
        Lines calls;
    };
    const Case cases[] = {
        {"winding steps, stringers", KC_KIND_STAIR, 2, true, true, true, 1, nullptr, {"kc refresh"}},
        {"rectangular steps, beams", KC_KIND_RECT_STAIR, 0, true, true, true, 1, nullptr, {"kc refresh"}},
        {"spiral stair", KC_KIND_SPIRAL_STAIR, 4, true, true, true, 1, nullptr, {"spiral refresh"}},
        {"no model of the kind", KC_KIND_STAIR, 2, false, true, true, 0, nullptr, {}},
        {"the access does not bind", KC_KIND_STAIR, 2, true, false, true, 0,
         u"!m_kc_print_context.m_stair_access.Valid()", {"kc refresh"}},
        {"the spiral access does not bind", KC_KIND_SPIRAL_STAIR, 4, true, false, true, 0,
         u"!m_spiral_print_context.m_stair_access.Valid()", {"spiral refresh"}},
        {"no printing installed", KC_KIND_RECT_STAIR, 2, true, true, false, 0,
         u"!m_kc_print_context.m_stair_access.Valid()", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintDoc p(c.kind, c.constr, c.services);
        if (!c.model)
            p.doc->DeleteStair();
        p.fakes.m_contexts.m_bind = c.bind;
        PrintContext& pc = p.Context();
        pc.m_pages[PRINT_VIEW_STEPS].m_count = pc.m_pages[PRINT_VIEW_STRINGERS].m_count = 99;
        pc.m_pages[PRINT_VIEW_STEPS].m_maximal = 7;
        kctest::TraceCapture trace;
        EXPECT_EQ(p.doc->RecalcPrintData(), c.result);
        EXPECT_EQ(p.fakes.m_contexts.m_calls, c.calls);
        if (c.error)
            EXPECT_TRUE(trace.HasLine(c.error));
        else
            EXPECT_TRUE(trace.Errors().empty());
        EXPECT_TRUE(p.shell.m_events.empty());  // nothing is refreshed
        if (!c.model)
            continue;
        if (c.result == 0) {
            EXPECT_EQ(ViewsBuilt(p.Data()), 0);
            continue;
        }
        if (c.kind == KC_KIND_SPIRAL_STAIR) {
            EXPECT_EQ(p.doc->m_spiral_print_context.m_spiral_stair, p.doc->m_spiral_stair.get());
            EXPECT_EQ(p.doc->m_spiral_print_context.m_data, &p.doc->m_spiral_stair_data);
        } else {
            const PrintContextKCStair& kc = p.doc->m_kc_print_context;
            EXPECT_EQ(kc.m_stair, p.doc->m_stair.get());
            EXPECT_EQ(kc.m_rect_stair, p.doc->m_rect_stair.get());
            EXPECT_EQ(kc.m_data, &p.doc->m_stair_data);
        }
        const DirectCounts direct = CountDirectly(*p.doc);
        EXPECT_GE(direct.steps_packed, 1);
        if (c.kind != KC_KIND_SPIRAL_STAIR) {  // the spiral stair's steps are all of one shape
            EXPECT_GT(direct.steps_single, direct.steps_packed);  // one step per page needs more pages
        }
        EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_maximal, 1);
        EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_count, direct.steps_packed);
        EXPECT_EQ(pc.m_pages[PRINT_VIEW_STRINGERS].m_count, direct.stringers);
        EXPECT_EQ(p.Data().m_steps_built, 1);
        EXPECT_EQ(p.Data().m_stringers_built, 1);
        EXPECT_EQ(ViewsBuilt(p.Data()), 2);

        // one step per page, chosen in the context, reaches the builder
        pc.m_pages[PRINT_VIEW_STEPS].m_packing = 0;
        EXPECT_EQ(p.doc->RecalcPrintData(), 1);
        EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_maximal, 0);
        EXPECT_EQ(pc.m_pages[PRINT_VIEW_STEPS].m_count, direct.steps_single);
    }
}

// A context that is valid is not refreshed again; a changed model clears the binding, and the
// next recalculation refreshes and rebinds to the model in force.
TEST(RecalcPrintData, RefreshesOnlyAnUnboundContext)
{
    PrintDoc p(KC_KIND_STAIR);
    auto& calls = p.fakes.m_contexts.m_calls;
    ASSERT_EQ(p.doc->RecalcPrintData(), 1);
    p.doc->m_kc_print_context.m_valid = 1;
    ASSERT_EQ(p.doc->RecalcPrintData(), 1);
    EXPECT_EQ(calls, Lines{"kc refresh"});

    p.doc->TakeBackup();
    p.doc->OnEditUndo();  // another model object is current, the binding words are cleared
    EXPECT_EQ(p.doc->m_kc_print_context.m_stair_access.Valid(), 0);
    ASSERT_EQ(p.doc->RecalcPrintData(), 1);
    EXPECT_EQ(calls, (Lines{"kc refresh", "kc refresh"}));
    EXPECT_EQ(p.doc->m_kc_print_context.m_stair, p.doc->m_stair.get());
    EXPECT_EQ(p.doc->m_kc_print_context.m_stair_access.m_stair, p.doc->m_stair.get());
}

// One print view: views 2..7 run their builder (its view-built flag, at least one page), any
// other view builds nothing; the page count is not kept and the drawing data comes back.
TEST(BuildPrintView, BuildsTheViewOfTheContext)
{
    const IDView built[] = {ID_VIEW_STEPS, ID_VIEW_STRINGERS, ID_VIEW_PARTS_LIST, ID_VIEW_BANISTER_SIDE,
                            ID_VIEW_BANISTER_PARTS, ID_VIEW_PARTS_LIST2};
    for (int kind : {KC_KIND_STAIR, KC_KIND_SPIRAL_STAIR}) {
        PrintDoc p(kind);
        ASSERT_EQ(p.doc->RecalcPrintData(), 1);
        for (int view : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
            SCOPED_TRACE(std::to_string(kind) + " view " + std::to_string(view));
            PrintContext& pc = p.Context();
            pc.m_view = view;
            if (PrintViewPages* pages = pc.Pages(view))
                pages->m_count = 99;
            p.Data().ClearViewsBuilt();
            const IDStairDataGeneral* data = nullptr;
            if (kind == KC_KIND_SPIRAL_STAIR)
                data = p.doc->BuildSpiralPrintView(p.doc->m_spiral_print_context);
            else
                data = p.doc->BuildPrintView(p.doc->m_kc_print_context);
            EXPECT_EQ(data, &p.Data());
            if (view < 2 || view > 7) {
                EXPECT_EQ(ViewsBuilt(p.Data()), 0);
                continue;
            }
            EXPECT_EQ(ViewsBuilt(p.Data()), 1);
            EXPECT_EQ(p.Data().ViewBuilt(built[view - 2]), 1);
            EXPECT_GE(p.Data().GetPageCount(), 1);
            EXPECT_EQ(pc.Pages(view)->m_count, 99);
        }
    }
}

// Page steps go to the context of the kind in force with page kind view - 1; step 0 and the 3D
// view only refresh (properties and the modified flag in the print views, hint 4).
TEST(MovePrintPage, StepsThePageOfTheViewShown)
{
    struct Case {
        const char* name;
        int kind;
        int view_mode;
        int view;
        int step;
        Lines calls;
        Lines events;
        int modified;
    };
    const Lines print_refresh = {"properties", "views 4"};
    const Case cases[] = {
        {"next page", KC_KIND_STAIR, KC_VIEW_MODE_PRINT, 3, 1, {"kc build 2 1"}, print_refresh, 1},
        {"step 0 only refreshes", KC_KIND_STAIR, KC_VIEW_MODE_PRINT, 3, 0, {}, print_refresh, 1},
        {"the 3D view has no pages", KC_KIND_STAIR, KC_VIEW_MODE_PRINT, 0, 1, {}, print_refresh, 1},
        {"spiral stair", KC_KIND_SPIRAL_STAIR, KC_VIEW_MODE_PRINT, 2, -1, {"spiral build 1 -1"}, print_refresh, 1},
        {"outside the print views", KC_KIND_RECT_STAIR, KC_VIEW_MODE_EXPORT, 7, 1000, {"kc build 6 1000"},
         {"views 4"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintDoc p(c.kind);
        p.shell.m_view_mode = c.view_mode;
        p.Context().m_view = c.view;
        p.doc->MovePrintPage(c.step);
        EXPECT_EQ(p.fakes.m_contexts.m_calls, c.calls);
        EXPECT_EQ(p.shell.m_events, c.events);
        EXPECT_EQ(p.doc->IsModified(), c.modified);
    }
}

// Export, hand-over and return reach the writer of the kind in force with the document's drawing
// data, export kind and groups and a paths record, and hand its result on; a return that wrote
// its files then closes the program through the shell's exit, a failed one leaves it open.
// Without writers nothing happens.
TEST(ExportDelegation, WriterByKindAndTheReturnClosesOnSuccess)
{
    struct Case {
        const char* name;
        int kind;
        int op;  // 0 export, 1 export by e-mail, 2 hand-over 651, 3 return 703
        std::string call;
        bool closes;
    };
    const Case cases[] = {
        {"export", KC_KIND_STAIR, 0, "export 105 7 0", false},
        {"export by e-mail", KC_KIND_RECT_STAIR, 1, "export 105 7 1", false},
        {"spiral export", KC_KIND_SPIRAL_STAIR, 1, "export spiral 105 7 1", false},
        {"hand-over", KC_KIND_STAIR, 2, "hand over 651 0 0", false},
        {"spiral hand-over", KC_KIND_SPIRAL_STAIR, 2, "hand over spiral 651 0 0", false},
        {"return", KC_KIND_RECT_STAIR, 3, "return 703 0 0", true},
        {"spiral return", KC_KIND_SPIRAL_STAIR, 3, "return spiral 703 0 0", true},
    };
    for (int written : {0, -1}) {
        for (bool writers : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (writers ? "" : ", no writers") +
                             (written == 0 ? ", written" : ", failed"));
                PrintDoc p(c.kind, 2, writers);
                p.doc->m_export_kind = 105;
                p.doc->m_export_flags = 7;
                p.fakes.m_writers.m_result = written;
                int result = -99;
                switch (c.op) {
                case 0: result = p.doc->ExportToFile(0); break;
                case 1: result = p.doc->ExportToFile(1); break;
                case 2: result = p.doc->HandOverToCadProgram(651); break;
                default: result = p.doc->ReturnToCadProgram(703); break;
                }
                if (!writers) {
                    EXPECT_EQ(result, -1);
                    EXPECT_TRUE(p.fakes.m_writers.m_calls.empty());
                    EXPECT_TRUE(p.shell.m_events.empty());
                    continue;
                }
                EXPECT_EQ(result, written);
                EXPECT_EQ(p.fakes.m_writers.m_calls, Lines{c.call});
                ASSERT_EQ(p.fakes.m_writers.m_data.size(), 1u);
                EXPECT_EQ(p.fakes.m_writers.m_data[0], static_cast<const void*>(&p.Data()));
                EXPECT_TRUE(p.fakes.m_writers.m_all_had_paths);
                // the export drawing was built for the writer
                EXPECT_NE(p.Data().GetPage(0), nullptr);
                EXPECT_EQ(p.shell.m_events, (c.closes && written == 0 ? Lines{"close"} : Lines{}));
            }
        }
    }
}

}  // namespace
