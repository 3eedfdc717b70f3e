// Clicks in the design view of stairs with winding or rectangular steps: which command a hit
// code runs by view and pick mode, some of them on the real commands, the railing item clicks
// under the pick modes for posts and control points, and the winding zone commands.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "commands/DlgBrngRecord.h"
#include "commands/KCClickDispatch.h"
#include "model/railing/ACBanister.h"
#include "tests/commands/CommandFixture.h"
#include "tests/model/RealStairs.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

// Packs a hit code with the kind in bits 0-7, the part in bits 8-15 and the index from bit 16, so
// Code(2, 1, 3) is 2 + 256 + 3 * 65536 = 196866.
int Code(int kind, int part = 0, int index = 0) { return kind | (part << 8) | (index << 16); }

using C = KCClickCmd;

// One dispatch row: `kind1000` picks the stair with winding steps (true) or with rectangular
// steps, `args` lists the expected leading arguments and `clears` the expected `clear_selection`
// flag.
struct DispatchCase {
    bool kind1000;
    int view;
    int pick;
    int hit;
    C cmd;
    std::vector<int> args;
    bool clears = false;
};

std::vector<DispatchCase> Cases()
{
    // Rows marked `any` pass pick 0; rows that need a pick mode name it.
    const int any = 0;
    return {
        // Plan of a stair with winding steps.
        {true, 256, any, Code(2, 1, 0), C::StairMeasure, {1, 0}},
        {true, 256, 0x80B, Code(2, 1, 2), C::StairMeasure, {3, 0}},
        {true, 256, any, Code(2, 1, 3), C::None, {}},
        {true, 257, any, Code(2, 2, 1), C::StairMeasure, {8, 0}},
        {true, 256, any, Code(2, 3, 1), C::StairMeasure, {21, 0}},
        {true, 256, any, Code(2, 3, 2), C::None, {}},
        {true, 256, any, Code(2, 4, 2), C::StairMeasure, {12, 0}},
        {true, 256, any, Code(2, 5, 0), C::StairMeasure, {13, 0}},
        {true, 256, any, Code(2, 6, 4), C::StairMeasure, {45, 4}},
        {true, 256, any, Code(2, 19, 2), C::StairMeasure, {46, 2}},
        {true, 256, any, Code(2, 7, 0), C::FlightLimits, {1}},
        {true, 256, any, Code(2, 7, 3), C::FlightLimits, {0}},
        {true, 256, any, Code(2, 7, 1), C::None, {}},
        {true, 258, any, Code(2, 8), C::WalkingLineDistance, {}},
        {true, 256, any, Code(2, 9), C::StairMeasure, {43, 0}},
        {true, 256, any, Code(2, 10), C::StairMeasure, {44, 0}},
        {true, 256, any, Code(2, 11), C::StairMeasure, {41, 0}},
        {true, 256, any, Code(2, 12), C::LastStep, {}},
        {true, 256, any, Code(2, 13), C::None, {}},
        {true, 256, 0x80A, Code(4, 3), C::CycleStringerEnd, {3}},
        {true, 256, 0x2809, Code(4, 3), C::MoveStringer, {3}},
        {true, 256, any, Code(4, 3), C::None, {}},
        {true, 256, 0x80B, Code(1, 5), C::RotateNosing, {5}},
        {true, 256, 0x80D, Code(1, 5), C::ZoneOptions, {5}},
        {true, 256, 0x80C, Code(1, 5), C::ZoneBoundary, {5}},
        {true, 256, any, Code(1, 5), C::None, {}},
        {true, 256, 0x808, Code(1, 5), C::None, {}},
        {true, 256, any, Code(5, 4, 2), C::StepMeasure, {4, 2, 0}},
        {true, 256, any, Code(6, 4, 133), C::StepMeasure, {4, 133, 1}},
        {true, 256, any, Code(3), C::None, {}},
        {true, 256, any, -1, C::None, {}},
        // Plan of a stair with rectangular steps.
        {false, 256, any, Code(2, 1, 1), C::RectStairMeasure, {2, 0}},
        {false, 256, any, Code(2, 6, 1), C::RectStairMeasure, {45, 1}},
        {false, 256, any, Code(2, 13, 0), C::RectStairMeasure, {31, 0}},
        {false, 256, any, Code(2, 13, 2), C::RectStairMeasure, {32, 0}},
        {false, 256, any, Code(2, 14, 3), C::RectStairMeasure, {30, 0}},
        {false, 256, any, Code(2, 14, 4), C::None, {}},
        {false, 256, any, Code(2, 15), C::RectStairMeasure, {24, 0}},
        {false, 256, any, Code(2, 17), C::RectStairMeasure, {26, 0}},
        {false, 256, any, Code(2, 8), C::None, {}},
        {false, 256, any, Code(2, 12), C::LastStep, {}},
        {false, 256, any, Code(2, 7, 3), C::FlightLimits, {0}},
        {false, 256, 0x80A, Code(4, 2), C::CycleStringerEnd, {2}},
        {false, 256, 0x80B, Code(1, 5), C::StepGoing, {5}},
        {false, 256, 0x80D, Code(1, 5), C::None, {}},
        {false, 256, any, Code(1, 5), C::None, {}},
        {false, 256, any, Code(5, 4, 2), C::None, {}},
        // Stringer views, both kinds.
        {true, 1024, any, Code(17, 0, 3), C::StringerPoint, {3, 1, 0}},
        {false, 1024, any, Code(18, 4, 1), C::StringerPoint, {1, 0, 0}},
        {true, 1024, any, Code(19, 1), C::BottomTread, {1}},
        {true, 1024, any, Code(19, 2), C::None, {}},
        {false, 1025, any, Code(33, 0, 2), C::StringerPoint, {2, 1, 1}},
        {true, 1025, any, Code(34, 0, 0), C::StringerPoint, {0, 0, 1}},
        {true, 1025, any, Code(35, 1), C::BottomTread, {1}},
        {true, 1025, any, Code(17, 0, 3), C::None, {}},
        // Railing views: inner kinds 18-23, outer 34-39, each command's own side code.
        {true, 512, any, Code(18, 1, 2), C::BanisterControlPoint, {2, 1, 1}},
        {true, 513, 0x808, Code(34, 0, 1), C::BanisterControlPoint, {1, 0, 0}},
        {false, 512, any, Code(18, 1, 2), C::None, {}},
        {true, 512, any, Code(20, 1, 5), C::HandrailConnection, {1, 5}, true},
        {false, 513, any, Code(36, 2, 0), C::BoomConnection, {0, 0}, true},
        {true, 512, any, Code(20, 3, 1), C::FBConnection, {1, 1}, true},
        {true, 512, any, Code(20, 4, 0), C::None, {}, true},
        {true, 512, any, Code(21, 6, 2), C::HandrailEndings, {2, 1, 0}, true},
        {false, 513, any, Code(37, 7, 1), C::HandrailEndings, {1, 0, 1}, true},
        {true, 512, any, Code(21, 8, 5), C::BoomsAndBeams, {1, 1, 1, 0}, true},
        {true, 513, any, Code(37, 9, 2), C::BoomsAndBeams, {2, 0, 0, 1}, true},
        {true, 512, any, Code(21, 10, 1), C::FBEnds, {1, 1, 0}, true},
        {false, 512, any, Code(37, 11, 0), C::FBEnds, {0, 0, 1}, true},
        {true, 512, any, Code(22, 16, 3), C::PostDistance, {1, 0, 3, 1}, true},
        {true, 513, any, Code(38, 20, 1), C::PostDistance, {0, 1, 1, 2}, true},
        {false, 512, any, Code(22, 13, 0), C::PostDistance, {1, 0, 0, 4}, true},
        {true, 512, any, Code(38, 24, 2), C::PostDistance, {0, 2, 2, 3}, true},
        {true, 512, any, Code(23, 25), C::Handrail, {0, 1}, true},
        {false, 513, any, Code(39, 29), C::Handrail, {1, 5}, true},
        {true, 512, any, Code(23, 30), C::None, {}, true},
        {true, 512, any, Code(19, 1), C::None, {}},
        {true, 512, any, Code(2, 1, 0), C::None, {}},
    };
}

// Each row goes through `KCClickCallOf` alone, with no document; arguments past `args.size()` are
// not checked, so a row with `{}` checks only the command and the clear flag.
TEST(ClickDispatch, CommandAndArgumentsByViewPickAndHit)
{
    for (const DispatchCase& k : Cases()) {
        const KCClickCall c = KCClickCallOf(k.kind1000, k.view, k.pick, k.hit);
        // The failure label splits the hit back into kind, part and index with the same shifts
        // `Code` uses, so a failing row can be told apart.
        const std::string what = std::string(k.kind1000 ? "1000" : "2000") + " view " + std::to_string(k.view) +
                                 " pick " + std::to_string(k.pick) + " kind " + std::to_string(k.hit & 0xFF) +
                                 " part " + std::to_string((k.hit >> 8) & 0xFF) + " index " +
                                 std::to_string((k.hit >> 16) & 0xFF);
        EXPECT_EQ(c.cmd, k.cmd) << what;
        EXPECT_EQ(c.clear_selection, k.clears) << what;
        for (std::size_t i = 0; i < k.args.size(); ++i)
            EXPECT_EQ(c.a[i], k.args[i]) << what << " argument " << i;
    }
}

// Some rows on the real commands: the dialog that opens, the kind and the selection.
TEST(ClickDispatch, RowsOnTheRealCommands)
{
    {
        CommandDoc c(StairSetup{KC_KIND_STAIR, 2});
        CKalvornDoc& d = c.Doc();
        // On the stair with winding steps this hit opens Dlg1Double; the same code through
        // `EditRectStairItem` adds nothing, so the shown list keeps its single entry.
        d.EditByHitCode(Code(2, 1, 0));
        EXPECT_EQ(c.m_runner.m_shown, std::vector<std::string>{"Dlg1Double"});
        d.EditRectStairItem(Code(2, 1, 0));  // another kind: nothing
        EXPECT_EQ(c.m_runner.m_shown.size(), 1u);

        // A connection hit of part 4 only clears the selection.
        d.m_stair_ref.m_view_item = 512;
        ACBanister& ban = d.m_stair->m_banister;
        ban.SelectPost(0, 1, 1);
        int flight = 0;
        ASSERT_EQ(ban.FindSelectedPost(1, flight), 1);
        c.m_runner.m_shown.clear();
        d.EditByHitCode(Code(20, 4, 0));
        EXPECT_EQ(ban.FindSelectedPost(1, flight), -1);
        EXPECT_TRUE(c.m_runner.m_shown.empty());
        // The handrail of the outer side, its focus field by the part.
        int focus = -1, inner = -1;
        // The handler records the focus field and the side the handrail dialog receives, then
        // cancels so the stair stays as it was.
        c.m_runner.On<DlgBanHandrailRecord>([&](DlgBanHandrailRecord& r) {
            focus = r.m_focus_field;
            inner = r.m_inner_side;
            return KC_IDCANCEL;
        });
        // On the outer view 513, hit Code(39, 27) opens the handrail dialog for the outer side
        // (inner 0) with focus field 3.
        d.m_stair_ref.m_view_item = 513;
        d.EditByHitCode(Code(39, 27));
        EXPECT_EQ(focus, 3);
        EXPECT_EQ(inner, 0);
    }
    // A spiral stair opens nothing through either entry for the same hit.
    CommandDoc spiral(StairSetup{KC_KIND_SPIRAL_STAIR});
    spiral.Doc().EditByHitCode(Code(2, 1, 0));
    spiral.Doc().EditRectStairItem(Code(2, 1, 0));
    EXPECT_TRUE(spiral.m_runner.m_shown.empty());

    // On a rectangular-step stair, view 513, hit Code(38, 17, 0) through `EditRectStairItem` opens
    // Dlg1Double.
    CommandDoc rect(StairSetup{KC_KIND_RECT_STAIR, 1});
    rect.Doc().m_stair_ref.m_view_item = 513;
    rect.Doc().EditRectStairItem(Code(38, 17, 0));
    EXPECT_EQ(rect.m_runner.m_shown, std::vector<std::string>{"Dlg1Double"});
}

// --- Railing item clicks under the pick modes for posts and control points ---

struct ItemCase {
    // `what` is the single expected effect: one post on a side, one control point, one stringer
    // point, one of the two deletion questions, or nothing.
    const char* name;
    int kind;
    int view;
    int pick;
    int hit;
    enum What { Nothing, InnerPost, OuterPost, ControlPoint, StringerPoint, AskPosts, AskPoints } what;
};

std::vector<ItemCase> ItemCases()
{
    return {
        {"PlanView", 1000, 256, 0x801, -1, ItemCase::Nothing},
        {"NoPickMode", 1000, 512, 0, -1, ItemCase::Nothing},
        {"AddInnerPost", 1000, 512, 0x801, -1, ItemCase::InnerPost},
        {"AddOuterPostRect", 2000, 513, 0x2801, -1, ItemCase::OuterPost},
        {"DeleteWithoutHit", 1000, 512, 0x802, -1, ItemCase::Nothing},
        {"DeletePost", 2000, 512, 0x802, Code(22, 16, 1), ItemCase::AskPosts},
        {"AddControlPoint", 1000, 512, 0x805, -1, ItemCase::ControlPoint},
        {"AddControlPointRect", 2000, 512, 0x805, -1, ItemCase::Nothing},
        {"DeleteControlPoint", 1000, 513, 0x2806, Code(34, 0, 1), ItemCase::AskPoints},
        {"DeleteControlPointRect", 2000, 512, 0x806, Code(18, 0, 1), ItemCase::Nothing},
        {"StringerPointRect", 2000, 1024, 0x805, -1, ItemCase::StringerPoint},
        {"StringerPoint", 1000, 1024, 0x805, -1, ItemCase::StringerPoint},
        {"DeleteStringerPointRect", 2000, 1025, 0x2806, Code(33, 0, 1), ItemCase::AskPoints},
        {"DeleteStringerPointNoHit", 2000, 1025, 0x2806, -1, ItemCase::Nothing},
        {"MovePostHere", 1000, 512, 0x803, Code(22, 16, 1), ItemCase::Nothing},
    };
}

// Runs `WhatAClickAddsOrAsks` once per entry of `ItemCases`, each named by `CaseName`.
class ItemClicks : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemClicks, WhatAClickAddsOrAsks)
{
    const ItemCase& k = GetParam();
    CommandDoc c(StairSetup{k.kind, 2});
    CKalvornDoc& d = c.Doc();
    // The banister and first stringer are taken from whichever stair the kind built.
    ACBanister& ban = d.m_stair ? d.m_stair->m_banister : d.m_rect_stair->m_banister;
    ACStrings& str = (d.m_stair ? d.m_stair->m_strings : d.m_rect_stair->m_strings)[0];
    d.m_stair_ref.m_view_item = k.view;
    d.m_tree_command = k.pick;
    // Every question is answered with `KC_IDNO`, so a deletion only asks and leaves the counts as
    // they were.
    c.m_notes.m_answers = {KC_IDNO};
    // Counts before the click for side parts 0 and 3, side part 0's control points and the
    // stringer's upper and lower points; side 0 is read for control points because the sides start
    // with different counts.
    const int posts[2] = {ban.m_side_parts[0].m_nposts, ban.m_side_parts[3].m_nposts};
    const int points = ban.m_side_parts[0].m_ncontrols;  // the sides' default counts differ
    const int string_points = str.m_nupper + str.m_nlower;
    // Zeroed so the check afterwards sees only what the click backed up.
    d.m_undo = 0;
    // The click lands 40% along side part 0's line, with y far above the treads so a stringer
    // click meets the upper edge.
    const double at = ban.m_side_parts[0].m_line.m_length * 0.4;
    const double y = 1e6;  // above the treads: the upper edge of the stringer
    // Stairs of kind 1000 go through `EditBanisterItem`, all others through
    // `EditRectBanisterItem`, with the same hit, side 0 and position.
    if (k.kind == 1000)
        d.EditBanisterItem(k.hit, 0, at, y);
    else
        d.EditRectBanisterItem(k.hit, 0, at, y);
    // Each count rises by exactly one in its own case and stays the same in every other case,
    // including the deletion cases.
    EXPECT_EQ(ban.m_side_parts[0].m_nposts, posts[0] + (k.what == ItemCase::InnerPost ? 1 : 0));
    EXPECT_EQ(ban.m_side_parts[3].m_nposts, posts[1] + (k.what == ItemCase::OuterPost ? 1 : 0));
    EXPECT_EQ(ban.m_side_parts[0].m_ncontrols, points + (k.what == ItemCase::ControlPoint ? 1 : 0));
    EXPECT_EQ(str.m_nupper + str.m_nlower, string_points + (k.what == ItemCase::StringerPoint ? 1 : 0));
    const bool added = k.what == ItemCase::InnerPost || k.what == ItemCase::OuterPost ||
                       k.what == ItemCase::ControlPoint || k.what == ItemCase::StringerPoint;
    // Only an addition refreshes, and then exactly once; a question or a miss refreshes nothing.
    EXPECT_EQ(c.RefreshedOnce(), added);
    EXPECT_EQ(d.m_undo, 0);  // adding is not undone; a declined deletion takes no backup
    // A deletion case expects exactly its one question; every other case expects none.
    std::vector<std::u16string> asked;
    if (k.what == ItemCase::AskPosts)
        asked = {u"Pfosten löschen ?"};
    if (k.what == ItemCase::AskPoints)
        asked = {u"Kontrollpunkt löschen ?"};
    EXPECT_EQ(c.m_notes.m_texts, asked);
}

INSTANTIATE_TEST_SUITE_P(Commands, ItemClicks, testing::ValuesIn(ItemCases()), cmdtest::CaseName<ItemCase>);

// Runs once with cancel and once with OK; the handler checks while the dialog is open that every
// post of side part 4 is selected.
TEST(ItemClicks, SpreadingSelectsTheFlightsPostsForTheDialogOnly)
{
    for (const int answer : {KC_IDCANCEL, KC_IDOK}) {
        CommandDoc c(StairSetup{KC_KIND_RECT_STAIR, 2});
        CKalvornDoc& d = c.Doc();
        ACBanister& ban = d.m_rect_stair->m_banister;
        d.m_stair_ref.m_view_item = 513;
        d.m_tree_command = 0x2804;
        int selected = 0;
        c.m_runner.On<DlgBanPostsRecord>([&](DlgBanPostsRecord&) {
            const ACBanisterSidePart& sp = ban.m_side_parts[4];
            for (int i = 0; i < sp.m_nposts; ++i)
                selected += (sp.m_posts[i].m_flags & POST_FLAG_SELECTED) ? 1 : 0;
            EXPECT_EQ(selected, sp.m_nposts);
            return answer;
        });
        // The selection is made for the dialog only: afterwards no selected post is found in
        // either case, and a backup is taken only on OK.
        d.EditRectBanisterItem(Code(38, 17, 0), 1, 100.0, 0.0);
        EXPECT_GT(selected, 0);
        int flight = 0;
        EXPECT_EQ(ban.FindSelectedPost(0, flight), -1);
        EXPECT_EQ(d.m_undo, answer == KC_IDOK ? 1 : 0);
        // Refreshed before and after the dialog (and by the dialog's own command on OK).
        EXPECT_EQ(c.m_shell.m_events.size(), answer == KC_IDOK ? 6u : 4u);
    }
}

// --- Winding zones ---

TEST(WindingZones, OptionsOnACopyBoundaryRestoredOnFailure)
{
    // The first zone whose kind has the dialog's bits gives the step to click; the assertion stops
    // the test if no zone has them.
    CommandDoc c(StairSetup{KC_KIND_STAIR, 2});
    CKalvornDoc& d = c.Doc();
    ACWLine& w = d.m_stair->m_wline;
    int step = -1;
    for (int z = 0; z < w.m_nzones && step < 0; ++z)
        if (w.m_zones[z].m_kind & DLG_BRNG_ZONE_BITS)
            step = w.m_zones[z].m_middle;
    ASSERT_GE(step, 0);

    // Cancel: the dialog's edits stay in its copy.
    c.m_runner.On<DlgBrngRecord>([](DlgBrngRecord& r) {
        // The cancelled dialog writes into its own walking line copy, so the snapshot comparison
        // below shows that cancelling leaves the stair as it was.
        EXPECT_NE(r.m_wline, nullptr);
        DlgBrngWrite(r.m_zone->m_kind, 4, *r.m_wline);
        return KC_IDCANCEL;
    });
    auto before = cmdtest::Take(d, static_cast<const ACStair*>(nullptr));
    d.m_tree_command = 0x80D;
    // Pick 0x80D with hit Code(1, step) dispatches to `ZoneOptions`, as the Code(1, 5) row of the
    // dispatch table shows, and opens DlgBrng.
    d.EditByHitCode(Code(1, step));
    EXPECT_EQ(c.m_runner.m_shown, std::vector<std::string>{"DlgBrng"});
    cmdtest::ExpectUnchanged(d, before, "options cancelled");

    // OK: backup, the choice written and balanced, the tree and the views refreshed.
    int method = 0;
    // OK keeps the method the zone already has, so the stair still balances and the call succeeds.
    c.m_runner.On<DlgBrngRecord>([&](DlgBrngRecord& r) {
        r.m_method = method = DlgBrngLayoutOf(r.m_zone->m_kind, r.m_zone->m_flags, r.m_wline->m_method_flags).method;
        return KC_IDOK;
    });
    c.Reset();
    // Called directly, the options command takes one backup equal to the stair before, then
    // refreshes the tree, the properties and the views.
    EXPECT_EQ(d.EditWindingZoneOptions(step), KC_CMD_DONE);
    EXPECT_EQ(d.m_undo, 1);
    cmdtest::ExpectSame(*d.m_stair_backup, before.model, "backup");
    EXPECT_EQ(c.m_shell.m_events, (std::vector<std::string>{"tree", "properties", "views 2"}));

    // A walking line that cannot be balanced: the stair before, the message by code, no refresh.
    w.m_inner_edge_angles[1] -= std::numbers::pi / 2;
    // After one inner edge angle is turned by a quarter turn, the walking line no longer balances;
    // this snapshot is the state both failing calls must leave.
    before = cmdtest::Take(d, static_cast<const ACStair*>(nullptr));
    c.Reset();
    // The failed boundary move restores the stair, takes no backup, shows one message, refreshes
    // nothing and leaves the document unmodified.
    EXPECT_EQ(d.MoveWindingZoneBoundary(step), KC_CMD_FAILED);
    cmdtest::ExpectSame(*d.m_stair, before.model, "boundary failed");
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_EQ(c.m_notes.m_texts.size(), 1u);
    EXPECT_FALSE(c.Refreshed());
    EXPECT_EQ(d.IsModified(), 0);

    c.Reset();
    // The options command fails on the same stair with the stated message and no refresh.
    EXPECT_EQ(d.EditWindingZoneOptions(step), KC_CMD_FAILED);
    cmdtest::ExpectSame(*d.m_stair, before.model, "options failed");
    EXPECT_EQ(c.m_notes.m_texts,
              std::vector<std::u16string>{u"Fehler beim Berechnen der Treppe. Die alten Maße werden beibehalten."});
    EXPECT_FALSE(c.Refreshed());
}

// A zone whose kind lacks the dialog's bits returns `KC_CMD_NOT_DONE` without showing the dialog,
// even though a handler ready to answer OK is set.
TEST(WindingZones, ZoneTheDialogDoesNotServeShowsNothing)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 2});
    CKalvornDoc& d = c.Doc();
    ACWLine& w = d.m_stair->m_wline;
    ASSERT_GE(w.m_nzones, 1);
    const int step = w.m_zones[0].m_middle;
    w.m_zones[0].m_kind &= ~DLG_BRNG_ZONE_BITS;
    const auto before = cmdtest::Take(d, static_cast<const ACStair*>(nullptr));
    c.m_runner.On<DlgBrngRecord>([](DlgBrngRecord&) { return KC_IDOK; });
    EXPECT_EQ(d.EditWindingZoneOptions(step), KC_CMD_NOT_DONE);
    EXPECT_TRUE(c.m_runner.m_shown.empty());
    cmdtest::ExpectUnchanged(d, before, "zone without options");
}

}  // namespace
