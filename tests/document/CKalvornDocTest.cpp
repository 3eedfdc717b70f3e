// The document's members, its default stairs per kind, the kind switch and the hand-back of the
// new-stair settings.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "parts/IDRecords.h"
// The test program's allocation functions (defined here, once): the out-of-memory test makes the
// allocation of a stair model fail.
#include "tests/common/ReplacedAllocation.h"
#include "tests/common/TraceCapture.h"
#include "tests/document/DocFixture.h"
#include "tests/document/PrintFakes.h"
#include "tests/document/StairKinds.h"

using doctest::ExpectOnlyKind;
using doctest::FakeShell;
using doctest::Messages;

namespace {

// Reads a profile's designation so expectations can compare it with a literal.
std::u16string Designation(const ProfileRecord& r) { return r.m_designation; }

// Construction with and without an application. The shared defaults are the same either way. Only
// with an application is the import record zeroed, the shell told its document and a kind-1000
// stair built.
TEST(CKalvornDoc, MembersAtConstruction)
{
    for (bool with_app : {true, false}) {
        const std::string what = with_app ? "application" : "no application";
        FakeShell shell;
        CKalvornDoc doc(with_app ? &shell : nullptr);
        EXPECT_EQ(doc.m_tree_command, 0) << what;
        EXPECT_EQ(doc.m_export_flags, 31) << what;
        EXPECT_EQ(doc.m_export_kind, 100) << what;
        EXPECT_EQ(doc.m_view_request, 0) << what;
        EXPECT_EQ(doc.m_meas_pick[0], 0) << what;
        EXPECT_EQ(doc.m_meas_pick[1], 0) << what;
        EXPECT_EQ(doc.m_3d.m_3d_display_mask, 0xAFFFu) << what;
        EXPECT_EQ(doc.m_3d.m_3d_view_word, 0u) << what;
        EXPECT_EQ(doc.m_3d.m_3d_render_mode, 0xFFFEu) << what;
        EXPECT_EQ(doc.m_stair_ref.m_view_item, 256) << what;
        EXPECT_EQ(doc.m_stair_ref.m_view_sub_item, 0) << what;
        EXPECT_EQ(doc.m_undo, 0) << what;
        EXPECT_EQ(doc.m_redo, 0) << what;
        EXPECT_EQ(doc.m_first_new, 1) << what;
        EXPECT_EQ(doc.IsModified(), 0) << what;
        // Both print contexts start with the same settings and unbound.
        for (const PrintContext* pc : {static_cast<const PrintContext*>(&doc.m_kc_print_context),
                                       static_cast<const PrintContext*>(&doc.m_spiral_print_context)}) {
            EXPECT_EQ(pc->m_view, 1) << what;
            EXPECT_EQ(pc->m_printer_slot, 0) << what;
            EXPECT_EQ(pc->m_scale, 50) << what;
            EXPECT_EQ(pc->m_color, 0) << what;
            EXPECT_EQ(pc->m_title_block, 1) << what;
            EXPECT_EQ(pc->m_centered, 1) << what;
            EXPECT_EQ(pc->m_flag5, 0) << what;
            EXPECT_FALSE(pc->IsBound()) << what;
        }
        for (const IDStairDataGeneral* data : {static_cast<const IDStairDataGeneral*>(&doc.m_stair_data),
                                               static_cast<const IDStairDataGeneral*>(&doc.m_spiral_stair_data)}) {
            // A zero sum means none of the six build flags is set.
            EXPECT_EQ(data->m_steps_built + data->m_stringers_built + data->m_parts_list_built +
                          data->m_banister_side_built + data->m_banister_parts_built + data->m_parts_list2_built,
                      0)
                << what;
            EXPECT_EQ(data->GetPageCount(), 0) << what;
        }
        if (with_app) {
            // The import record is cleared to zero; the application knows its document.
            EXPECT_EQ(doc.m_old_project.m_kind, 0);
            EXPECT_EQ(doc.m_old_project.m_storey_height, 0.0);
            EXPECT_EQ(shell.m_app_type, KC_KIND_STAIR);
            EXPECT_EQ(shell.m_document, &doc);
            ExpectOnlyKind(doc, KC_KIND_STAIR, what);
            EXPECT_TRUE(shell.m_events.empty()) << "the constructor refreshes nothing";
        } else {
            // Without an application the import record keeps kind 1000 and storey height 2750, and
            // no model of any kind exists.
            EXPECT_EQ(doc.m_old_project.m_kind, 1000);
            EXPECT_EQ(doc.m_old_project.m_storey_height, 2750.0);
            ExpectOnlyKind(doc, 0, what);
        }
    }
}

// One row per default stair: the settings it is built from and what the new model holds.
struct DefaultCase {
    const char* name;
    int kind;
    // settings alters the shell's new-stair settings before construction, and check inspects the
    // model the constructor built from them.
    std::function<void(KCNewStairSettings&)> settings;
    std::function<void(const CKalvornDoc&)> check;
};

// Each row builds its kind's default stair through the constructor alone and expects no message to
// the user.
TEST(CKalvornDoc, DefaultStairPerKind)
{
    const DefaultCase cases[] = {
        {"saddled stringers", KC_KIND_STAIR,
         [](KCNewStairSettings& s) {
             s.m_constr_type1 = 2;
             s.m_nflights1 = 2;
             // A direction of -1 in the settings must reach the model's info block unchanged.
             s.m_direction = -1;
         },
         [](const CKalvornDoc& d) {
             const ACStair& s = *d.m_stair;
             // Worked: construction type 2 gives profile BL15 with a bottom distance of 150, and
             // type 1 gives RRO60X40X4 with 20.
             EXPECT_EQ(s.m_constr.m_type, 2);
             EXPECT_EQ(Designation(s.m_constr.m_profile), u"BL15");
             EXPECT_EQ(s.m_constr.m_dstep_btm, 150.0);
             EXPECT_EQ(s.m_nbanisters, 1);
             EXPECT_EQ(s.m_banister_valid, 1);
             EXPECT_EQ(s.m_info.m_nflights, 2);
             EXPECT_EQ(s.m_info.m_direction, -1);
             EXPECT_EQ(s.m_info.m_calc_mode, 1);
             EXPECT_EQ(s.m_calc_state, 6);
         }},
        {"lateral beams", KC_KIND_STAIR, [](KCNewStairSettings& s) { s.m_constr_type1 = 1; },
         [](const CKalvornDoc& d) {
             EXPECT_EQ(d.m_stair->m_constr.m_type, 1);
             EXPECT_EQ(Designation(d.m_stair->m_constr.m_profile), u"RRO60X40X4");
             EXPECT_EQ(d.m_stair->m_constr.m_dstep_btm, 20.0);
         }},
        // No default profile for an unknown type; the stair falls back to saddled beams.
        {"unknown construction", KC_KIND_STAIR, [](KCNewStairSettings& s) { s.m_constr_type1 = 5; },
         [](const CKalvornDoc& d) {
             EXPECT_EQ(d.m_stair->m_constr.m_type, 0);
             EXPECT_EQ(d.m_stair->m_nbanisters, 1);
             EXPECT_EQ(d.m_stair->m_calc_state, 6);
         }},
        {"three flights with landings", KC_KIND_RECT_STAIR,
         [](KCNewStairSettings& s) {
             s.m_nflights2 = 3;
             s.m_nwlines2 = 3;
             s.m_walls2 = 1;
             s.m_constr_type2 = 2;
         },
         [](const CKalvornDoc& d) {
             const ACRectStair& s = *d.m_rect_stair;
             EXPECT_EQ(s.m_info.m_nflights, 3);
             EXPECT_EQ(s.m_info.m_nwlines, 3);
             EXPECT_EQ(s.m_info.m_use_walls, 1);
             EXPECT_EQ(s.m_constr.m_type, 2);
             EXPECT_EQ(Designation(s.m_constr.m_profile), u"BL15");
             EXPECT_EQ(s.m_constr.m_dstep_btm, 150.0);
             EXPECT_EQ(s.m_nbanisters, 1);
             EXPECT_EQ(s.m_calc_state, 6);
         }},
        {"spiral of an unknown type", KC_KIND_SPIRAL_STAIR,
         [](KCNewStairSettings& s) {
             s.m_constr_type3 = 2;
             s.m_direction = -1;
         },
         [](const CKalvornDoc& d) {
             const ACSpiralStair& s = *d.m_spiral_stair;
             // The spiral setting 2 yields construction type 3 with subtype 0 and profile BL15.
             EXPECT_EQ(s.m_constr.m_type, 3);
             EXPECT_EQ(s.m_constr.m_subtype, 0);
             EXPECT_EQ(Designation(s.m_constr.m_profile), u"BL15");
             EXPECT_EQ(s.m_info.m_direction, -1);
             EXPECT_EQ(s.m_nbanisters, 1);
             EXPECT_EQ(s.m_banister_valid, 1);
         }},
        {"self-supporting spindle with a top landing", KC_KIND_SPIRAL_STAIR,
         [](KCNewStairSettings& s) {
             s.m_constr_type3 = 4;
             s.m_landings3 = 1;
         },
         [](const CKalvornDoc& d) {
             EXPECT_EQ(d.m_spiral_stair->m_constr.m_type, 4);
             EXPECT_EQ(d.m_spiral_stair->m_dim.m_lndtop, 1);
             // This row expects calculation state 0, where the other rows that check it expect 6.
             EXPECT_EQ(d.m_spiral_stair->m_calc_state, 0);
         }},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeShell shell;
        shell.m_app_type = c.kind;
        // The settings go into the shell before the document exists, since its constructor reads
        // them.
        c.settings(shell.m_new_stair);
        // Captures any notice the constructor raises; none is expected.
        Messages messages;
        CKalvornDoc doc(&shell);
        ExpectOnlyKind(doc, c.kind, c.name);
        EXPECT_TRUE(messages.Texts().empty());
        c.check(doc);
    }
}

// A rectangular stair with construction type -1 cannot be computed. One notice with the
// no-default-stair text is shown, and the model stays with type -1.
TEST(CKalvornDoc, DefaultStairThatCannotBeComputedStays)
{
    FakeShell shell;
    shell.m_app_type = KC_KIND_RECT_STAIR;
    shell.m_new_stair.m_constr_type2 = -1;
    Messages messages;
    CKalvornDoc doc(&shell);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], KC_TEXT_NO_DEFAULT_STAIR);
    ExpectOnlyKind(doc, KC_KIND_RECT_STAIR, "kept");
    EXPECT_EQ(doc.m_rect_stair->m_constr.m_type, -1);
}

// With a model present but its backup dropped, CreateDefault must add only the backup and leave
// the current model's object and contents as they were.
template <class Model>
void CheckOnlyTheBackupIsAdded()
{
    using Ops = doctest::KindOps<Model>;
    SCOPED_TRACE(Ops::kKind);
    FakeShell shell;
    shell.m_app_type = Ops::kKind;
    CKalvornDoc doc(&shell);
    Model* model = Ops::Current(doc).get();
    // A set name would be lost if the model were rebuilt, so it shows that nothing was rebuilt.
    model->SetName(u"Treppe A");
    const Model before(*model);
    Ops::Backup(doc).reset();
    Ops::CreateDefault(doc);
    // Same pointer: the existing model was not replaced.
    EXPECT_EQ(Ops::Current(doc).get(), model);
    Ops::ExpectEqual(before, *model, "model");
    ExpectOnlyKind(doc, Ops::kKind, "backup added");
}

TEST(CKalvornDoc, ExistingModelGetsOnlyItsMissingBackup)
{
    CheckOnlyTheBackupIsAdded<ACStair>();
    CheckOnlyTheBackupIsAdded<ACRectStair>();
    CheckOnlyTheBackupIsAdded<ACSpiralStair>();
}

// The kind switch builds the new kind from the settings first and deletes the others after, so
// each deleted model's type settings reach the application.
TEST(CKalvornDoc, KindSwitchBuildsFirstAndHandsBackEachDeletedModel)
{
    FakeShell shell;
    // Direction -1 and three flights build the first stair.
    shell.m_new_stair.m_direction = -1;
    shell.m_new_stair.m_nflights1 = 3;
    CKalvornDoc doc(&shell);
    ASSERT_EQ(doc.m_stair->m_info.m_direction, -1);
    doc.m_stair->m_info.m_use_walls = 1;
    doc.m_stair->m_constr.m_type = 3;
    // The settings change before the switch. The spiral is then built with direction 1 while the
    // settings end with the deleted stair's -1, which shows the order of build and delete.
    shell.m_new_stair.m_direction = 1;
    shell.m_new_stair.m_nflights1 = 1;

    doc.SetAppType(KC_KIND_SPIRAL_STAIR);
    ExpectOnlyKind(doc, KC_KIND_SPIRAL_STAIR, "to 3000");
    EXPECT_EQ(shell.m_app_type, KC_KIND_SPIRAL_STAIR);
    EXPECT_EQ(doc.m_spiral_stair->m_info.m_direction, 1) << "built with the setting before the delete";
    // The deleted stair's values are written back: its direction, flight count, use of walls as
    // m_walls1 and construction type as m_constr_type1.
    EXPECT_EQ(shell.m_new_stair.m_direction, -1);
    EXPECT_EQ(shell.m_new_stair.m_nflights1, 3);
    EXPECT_EQ(shell.m_new_stair.m_walls1, 1);
    EXPECT_EQ(shell.m_new_stair.m_constr_type1, 3);
    EXPECT_TRUE(shell.m_events.empty()) << "a kind switch alone refreshes nothing";

    ACSpiralStair& spiral = *doc.m_spiral_stair;
    spiral.m_info.m_direction = 1;
    spiral.m_info.m_use_walls = 1;
    // The spiral hands back its top-landing value as m_landings3 and its wall use as m_walls3.
    spiral.m_dim.m_lndtop = 2;
    spiral.m_constr.m_type = 3;
    doc.SetAppType(KC_KIND_RECT_STAIR);
    ExpectOnlyKind(doc, KC_KIND_RECT_STAIR, "to 2000");
    EXPECT_EQ(shell.m_new_stair.m_direction, 1);
    EXPECT_EQ(shell.m_new_stair.m_walls3, 1);
    EXPECT_EQ(shell.m_new_stair.m_landings3, 2);
    EXPECT_EQ(shell.m_new_stair.m_constr_type3, 3);

    ACRectStair& rect = *doc.m_rect_stair;
    rect.m_info.m_nflights = 2;
    rect.m_info.m_nwlines = 2;
    rect.m_info.m_direction = -1;
    rect.m_info.m_use_walls = 1;
    rect.m_constr.m_type = 1;
    doc.SetAppType(KC_KIND_STAIR);
    ExpectOnlyKind(doc, KC_KIND_STAIR, "to 1000");
    // Three flights come from the settings written back at the first switch, not from the
    // rectangular stair's two.
    EXPECT_EQ(doc.m_stair->m_info.m_nflights, 3) << "the settings kept from the first stair";
    const KCNewStairSettings& s = shell.m_new_stair;
    EXPECT_EQ(s.m_nflights2, 2);
    EXPECT_EQ(s.m_nwlines2, 2);
    EXPECT_EQ(s.m_direction, -1);
    EXPECT_EQ(s.m_walls2, 1);
    EXPECT_EQ(s.m_constr_type2, 1);

    // The same kind or no kind at all: nothing.
    ACStair* model = doc.m_stair.get();
    // The undo flag is set so a switch that did anything would be seen resetting it; 1500 and 0
    // are not switched to.
    doc.m_undo = 1;
    for (int kind : {KC_KIND_STAIR, 1500, 0}) {
        doc.SetAppType(kind);
        EXPECT_EQ(doc.m_stair.get(), model) << kind;
        EXPECT_EQ(doc.m_undo, 1) << kind;
        EXPECT_EQ(shell.m_app_type, KC_KIND_STAIR) << kind;
    }
}

// The destructor writes the rectangular stair's settings back and takes the document off the
// shell.
TEST(CKalvornDoc, DestructionHandsTheSettingsBack)
{
    FakeShell shell;
    shell.m_app_type = KC_KIND_RECT_STAIR;
    {
        CKalvornDoc doc(&shell);
        doc.m_rect_stair->m_info.m_nflights = 3;
        doc.m_rect_stair->m_info.m_nwlines = 2;
        doc.m_rect_stair->m_constr.m_type = 3;
    }
    EXPECT_EQ(shell.m_new_stair.m_nflights2, 3);
    EXPECT_EQ(shell.m_new_stair.m_nwlines2, 2);
    EXPECT_EQ(shell.m_new_stair.m_constr_type2, 3);
    EXPECT_EQ(shell.m_document, nullptr);
}

// With a null application every call leaves things as they are. Nothing is built, ReplaceStair and
// TakeBackup fail, SetFillThickness returns 0, the centre is untouched and the flag stays clear.
TEST(CKalvornDoc, WithoutApplicationNothingIsBuiltOrRefreshed)
{
    CKalvornDoc doc(nullptr);
    doc.CreateDefaultStair();
    doc.SetAppType(KC_KIND_SPIRAL_STAIR);
    EXPECT_FALSE(doc.ReplaceStair(std::make_unique<ACStair>()));
    doc.ClearSelection();
    doc.RefreshViews(KC_HINT_MODEL_CHANGED);
    doc.OnEditUndo();
    EXPECT_FALSE(doc.TakeBackup());
    EXPECT_FALSE(doc.HasBanister());
    BC3DPoint centre(1.0, 2.0, 3.0);
    doc.GetStairCenter3D(centre);
    EXPECT_EQ(centre.x, 1.0);
    EXPECT_EQ(centre.z, 3.0);
    EXPECT_EQ(doc.SetFillThickness(20.0), 0.0);
    EXPECT_EQ(doc.IsModified(), 0);
    ExpectOnlyKind(doc, 0, "no application");
}

// Prints the document's message, so that the death test sees it.
class StderrNotifier : public KCUserNotifier {
public:
    // Writes the text as UTF-8 to stderr, where EXPECT_EXIT matches it, and answers OK.
    int Notify(std::u16string_view text, std::u16string_view, int) override
    {
        std::fputs(KCToUtf8(text).c_str(), stderr);
        return KC_IDOK;
    }
};

TEST(CKalvornDocDeathTest, NoMemoryForAModelEndsTheProgram)
{
    // The threadsafe style runs each death statement in a freshly started copy of the test
    // program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        // In the child process every allocation of 32 KiB or more fails. Constructing the document
        // must then end the process with code 1 after the memory message.
        EXPECT_EXIT(
            {
                StderrNotifier notifier;
                KCSetUserNotifier(&notifier);
                FakeShell shell;
                shell.m_app_type = kind;
                kctest::g_fail_allocations_from = 32 * 1024;  // every stair model is larger
                CKalvornDoc doc(&shell);
            },
            ::testing::ExitedWithCode(1), "Fataler Fehler: nicht genügend Speicherplatz")
            << kind;
    }
}

// Drawing data that cannot be recalculated (memory runs out while the parts model is built):
// the print data is not ready, with the developer message of each kind.
TEST(RecalcPrintData, AFailedRecalculationIsReported)
{
    struct Case {
        int kind;
        const char16_t* message;
    };
    // The general and spiral print data each report through their own trace line when their
    // recalculation fails.
    for (const Case& c : {Case{KC_KIND_STAIR, u"m_stair_data.Recalc(&m_kc_print_context) != 0"},
                          Case{KC_KIND_SPIRAL_STAIR, u"m_spiral_stair_data.Recalc(&m_spiral_print_context) != 0"}}) {
        SCOPED_TRACE(c.kind);
        FakeShell shell;
        shell.m_app_type = c.kind;
        auto doc = std::make_unique<CKalvornDoc>(&shell);
        doctest::PrintFakes fakes;
        // The fakes are installed so the calls made on the print side are recorded.
        fakes.Install(*doc);
        // The first recalculation makes the parts model's room (a later one keeps it): memory is
        // out there.
        kctest::TraceCapture trace;
        // The limit is 200 parts members, so the first recalculation fails while making room for
        // the parts model.
        kctest::g_fail_allocations_from = sizeof(IDMember) * 200;
        const int result = doc->RecalcPrintData();
        // The limit is lifted at once so the checks and teardown can allocate again.
        kctest::g_fail_allocations_from = SIZE_MAX;
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(trace.HasLine(c.message));
        // Only the context's refresh was recorded, so nothing went on after the failed
        // recalculation.
        EXPECT_EQ(fakes.m_contexts.m_calls.size(), 1u);  // the context's refresh only
    }
}

}  // namespace
