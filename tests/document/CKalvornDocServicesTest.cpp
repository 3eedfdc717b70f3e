// What the document serves panes, views and commands: view items, selection, railing query, 3D
// words, fill thickness, stair centre, the refresh by hint, the recalculation messages and the
// services beside the shell.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/CKalvornDoc.h"
#include "tests/document/DocFixture.h"

using doctest::FakeShell;
using doctest::Messages;

namespace {

using Events = std::vector<std::string>;

// SetViewItem clamps the code into the range the cases show. 10 is raised to 256, 5000 is lowered
// to 1025, and 512 passes unchanged. The view request takes the request argument as given. The
// document is marked modified only in the case where the shell's view mode is 1. Each case expects
// the same three refresh events: tree, properties, then views with hint 6.
TEST(CKalvornDocServices, ViewItemIsClampedAndRefreshesTheViews)
{
    // Inputs are the code, the request argument and the shell's view mode; the expected results
    // are the stored item, the view request and whether the document ends up modified.
    struct Case {
        int code, request, view_mode;
        int item, view_request;
        bool modified;
    };
    const Case cases[] = {
        {10, 0, 0, 256, 0, false},
        {5000, 1, 0, 1025, 1, false},
        {512, 1, 1, 512, 1, true},
    };
    for (const Case& c : cases) {
        // A fresh shell and document per case, so the recorded events and the modified flag come
        // only from this one call.
        FakeShell shell;
        shell.m_view_mode = c.view_mode;
        CKalvornDoc doc(&shell);
        // The returned pointer must be the document's own stair reference, and that reference must
        // point at the current stair model.
        StairRef* ref = doc.SetViewItem(c.code, c.request);
        EXPECT_EQ(ref, &doc.m_stair_ref);
        EXPECT_EQ(ref->m_view_item, c.item) << c.code;
        EXPECT_EQ(ref->m_stair, doc.m_stair.get());
        EXPECT_EQ(doc.m_view_request, c.view_request) << c.code;
        EXPECT_EQ(doc.IsModified() != 0, c.modified) << c.code;
        EXPECT_EQ(shell.m_events, (Events{"tree", "properties", "views 6"})) << c.code;
    }
    FakeShell shell;
    CKalvornDoc doc(&shell);
    // Unlike the item, the sub-item is stored unclamped: -7, 0 and 99999 come back as given. Each
    // call still refreshes the views with hint 6.
    for (int sub : {-7, 0, 99999}) {
        EXPECT_EQ(doc.SetViewSubItem(sub)->m_view_sub_item, sub);
        EXPECT_EQ(shell.m_events.back(), "views 6");
    }
    // Sub-item changes leave the view request alone.
    EXPECT_EQ(doc.m_view_request, 0);
}

// After a change of the stair, a view item the stair lacks (its tree does not offer it) falls
// back to the overview plan, fitted, and the tree's mode of the view left is dropped; an item
// the stair has stays as it is.
TEST(CKalvornDocServices, ViewItemTheStairLacksFallsBackToThePlan)
{
    // Each case gives the stair kind and a construction type, which is written to the kind-1000
    // and kind-2000 settings alike. It also gives the railing count, the item set before the
    // refresh and the item expected after it.
    struct Case {
        const char* name;
        int kind, constr_type, railings, item, shown;
    };
    const Case cases[] = {
        {"stringer_view_of_beams", 1000, 0, 1, 1024, 256},
        {"stringer_view_of_stringers", 1000, 2, 1, 1025, 1025},
        {"construction_of_beams", 1000, 0, 1, 261, 261},
        {"railing_view_without_railing", 1000, 0, 0, 262, 256},
        {"rect_stringer_view", 2000, 2, 1, 1024, 1024},
        {"rect_stringer_view_of_beams", 2000, 0, 1, 1024, 256},
        {"rect_landing_heights", 2000, 0, 1, 259, 259},
        {"spiral_step_division", 3000, 0, 1, 258, 256},
        {"spiral_railing_plan", 3000, 0, 1, 262, 262},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeShell shell;
        shell.m_app_type = c.kind;
        // The construction type must be in the shell's settings before the document is
        // constructed, because the constructor builds the default stair from them.
        shell.m_new_stair.m_constr_type1 = shell.m_new_stair.m_constr_type2 = c.constr_type;
        CKalvornDoc doc(&shell);
        // Only the model of the kind in force exists, so the railing count is written through
        // whichever of the three pointers is set.
        if (doc.m_stair)
            doc.m_stair->m_nbanisters = c.railings;
        if (doc.m_rect_stair)
            doc.m_rect_stair->m_nbanisters = c.railings;
        if (doc.m_spiral_stair)
            doc.m_spiral_stair->m_nbanisters = c.railings;
        doc.m_stair_ref.m_view_item = c.item;
        // A nonzero tree command lets the test see whether the fallback drops it.
        doc.m_tree_command = 0x15805;
        doc.m_view_request = 0;
        doc.RefreshModelChanged();
        // Worked case "stringer_view_of_beams": item 1024 on a kind-1000 stair of construction
        // type 0 is expected as 256. fell_back is therefore true, so the view request must turn 1
        // and the tree command 0. With construction type 2 the stair is expected to keep its item
        // ("stringer_view_of_stringers" keeps 1025).
        const bool fell_back = c.shown != c.item;
        EXPECT_EQ(doc.m_stair_ref.m_view_item, c.shown);
        EXPECT_EQ(doc.m_view_request, fell_back ? 1 : 0);
        EXPECT_EQ(doc.m_tree_command, fell_back ? 0 : 0x15805);
    }
}

// Sets selection marks of every sort on each kind's model, then expects ClearSelection to remove
// all of them.
TEST(CKalvornDocServices, ClearSelectionClearsEveryMarkOfTheCurrentModel)
{
    {
        FakeShell shell;
        shell.m_new_stair.m_constr_type1 = 2;  // saddled stringers carry control points
        CKalvornDoc doc(&shell);
        ACStair& s = *doc.m_stair;
        // Guards against a stair without upper control points, which would make the string check
        // below pass without checking anything.
        ASSERT_GT(s.m_strings[1].m_nupper, 0);
        // Shape selection slots hold indices, and a cleared slot reads -1.
        s.m_shapes.m_selected[0] = 2;
        s.m_shapes.m_selected[2] = 5;
        s.m_banister.SelectPost(0, 1, 1);
        s.m_banister.SelectControlPoint(0, 0, 0);
        s.m_strings[1].SelectControlPoint(0, 1);
        // These asserts pin down which side part and which record each select call marks, so the
        // clear is tested against flags known to be set.
        ASSERT_TRUE(s.m_banister.m_side_parts[0].m_posts[1].m_flags & POST_FLAG_SELECTED);
        ASSERT_TRUE(s.m_banister.m_side_parts[3].m_controls[0].m_flags & CONTROL_FLAG_SELECTED);
        ASSERT_TRUE(s.m_strings[1].m_upper[0].m_flags & ACSTR_SELECTED);
        doc.ClearSelection();
        for (int i : s.m_shapes.m_selected)
            EXPECT_EQ(i, -1);
        // Walks every side part, not only the ones marked, so a stray selection anywhere fails the
        // test.
        for (const ACBanisterSidePart& sp : s.m_banister.m_side_parts) {
            for (const PostRecord& p : sp.m_posts)
                EXPECT_FALSE(p.m_flags & POST_FLAG_SELECTED);
            for (const ControlRecord& c : sp.m_controls)
                EXPECT_FALSE(c.m_flags & CONTROL_FLAG_SELECTED);
        }
        for (const ACStrings& str : s.m_strings)
            for (int i = 0; i < str.m_nupper; ++i)
                EXPECT_FALSE(str.m_upper[i].m_flags & ACSTR_SELECTED);
    }
    {
        FakeShell shell;
        shell.m_app_type = KC_KIND_RECT_STAIR;
        CKalvornDoc doc(&shell);
        ACRectStair& s = *doc.m_rect_stair;
        // The rectangular stair keeps its selection indices in its info block instead of a shape
        // block.
        s.m_info.m_selected[1] = 3;
        s.m_banister.SelectPost(0, 0, 0);
        doc.ClearSelection();
        for (int i : s.m_info.m_selected)
            EXPECT_EQ(i, -1);
        EXPECT_FALSE(s.m_banister.m_side_parts[3].m_posts[0].m_flags & POST_FLAG_SELECTED);
    }
    {
        FakeShell shell;
        shell.m_app_type = KC_KIND_SPIRAL_STAIR;
        CKalvornDoc doc(&shell);
        ACSpiralStair& s = *doc.m_spiral_stair;
        // The spiral has one selection index and its posts are marked by hand, on post 0 and post
        // 127 of each side.
        s.m_selected = 4;
        for (ACSpiralBanisterSP& side : s.m_banister.m_sides) {
            // 0x400 is set beside the selection bit, so the check can tell that clearing removes
            // only the selection bit.
            side.m_posts[0].m_flags = POST_FLAG_SELECTED | 0x400;
            side.m_posts[127].m_flags = POST_FLAG_SELECTED;
        }
        doc.ClearSelection();
        EXPECT_EQ(s.m_selected, -1);
        for (const ACSpiralBanisterSP& side : s.m_banister.m_sides) {
            EXPECT_EQ(side.m_posts[0].m_flags, 0x400) << "other flags stay";
            EXPECT_EQ(side.m_posts[127].m_flags, 0);
        }
    }
}

// HasBanister follows the railing count of the model of the kind the shell has in force: true at 1
// by default, false at 0, true again at 2. With a kind whose model is absent it is false.
TEST(CKalvornDocServices, HasBanisterByKindAndRailingCount)
{
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        FakeShell shell;
        shell.m_app_type = kind;
        CKalvornDoc doc(&shell);
        EXPECT_TRUE(doc.HasBanister()) << kind;
        // A reference to the count inside the current kind's model, so the writes below change the
        // document's model itself.
        int& count = kind == KC_KIND_STAIR        ? doc.m_stair->m_nbanisters
                     : kind == KC_KIND_RECT_STAIR ? doc.m_rect_stair->m_nbanisters
                                                  : doc.m_spiral_stair->m_nbanisters;
        count = 0;
        EXPECT_FALSE(doc.HasBanister()) << kind;
        count = 2;
        EXPECT_TRUE(doc.HasBanister()) << kind;
        shell.m_app_type = kind == KC_KIND_STAIR ? KC_KIND_RECT_STAIR : KC_KIND_STAIR;
        EXPECT_FALSE(doc.HasBanister()) << "no model of the kind in force";
        // 4000 is none of the three kinds used here, so no model can match it.
        shell.m_app_type = 4000;
        EXPECT_FALSE(doc.HasBanister());
    }
}

// Each 3D setter stores its word in the document's block and returns that block. Render mode and
// view word refresh tree, properties and views 6, and mark the document modified only in print
// view mode. The display mask refreshes properties and views 7 and never marks it modified.
TEST(CKalvornDocServices, ThreeDWordsAreStoredAndRefreshTheViews)
{
    struct Case {
        const char* name;
        // set wraps one setter, and word is a pointer to the member that setter should have
        // written.
        std::function<KC3DOptionWords*(CKalvornDoc&, unsigned int)> set;
        unsigned int KC3DOptionWords::*word;
        Events events;
        bool modified_in_print_views;
    };
    const Case cases[] = {
        {"render mode", [](CKalvornDoc& d, unsigned int w) { return d.Set3DRenderMode(w); },
         &KC3DOptionWords::m_3d_render_mode, {"tree", "properties", "views 6"}, true},
        {"display mask", [](CKalvornDoc& d, unsigned int w) { return d.Set3DDisplayFlags(w); },
         &KC3DOptionWords::m_3d_display_mask, {"properties", "views 7"}, false},
        {"view word", [](CKalvornDoc& d, unsigned int w) { return d.Set3DViewMode(w); },
         &KC3DOptionWords::m_3d_view_word, {"tree", "properties", "views 6"}, true},
    };
    for (const Case& c : cases)
        for (int mode : {KC_VIEW_MODE_DESIGN, KC_VIEW_MODE_PRINT}) {
            const std::string what = std::string(c.name) + ", view mode " + std::to_string(mode);
            FakeShell shell;
            shell.m_view_mode = mode;
            CKalvornDoc doc(&shell);
            KC3DOptionWords* block = c.set(doc, 0x1234);
            EXPECT_EQ(block, &doc.m_3d) << what;
            EXPECT_EQ(doc.m_3d.*c.word, 0x1234u) << what;
            EXPECT_EQ(shell.m_events, c.events) << what;
            // Worked: the display mask case expects false in both modes; render mode expects false
            // in design mode and true in print mode.
            EXPECT_EQ(doc.IsModified() != 0, c.modified_in_print_views && mode == KC_VIEW_MODE_PRINT) << what;
            // Without a model the word is stored all the same; nothing is refreshed.
            doc.DeleteStair();
            // The events are cleared so that only what the call without a model does is recorded.
            shell.m_events.clear();
            c.set(doc, 0x55);
            EXPECT_EQ(doc.m_3d.*c.word, 0x55u) << what;
            EXPECT_TRUE(shell.m_events.empty()) << what;
        }
}

// SetFillThickness writes both railing sides and returns the thickness in force afterwards. By
// these cases 0, -3 and 500 are refused while 499.9 is taken.
TEST(CKalvornDocServices, FillThicknessOnBothSidesWithinItsLimits)
{
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        FakeShell shell;
        shell.m_app_type = kind;
        CKalvornDoc doc(&shell);
        // Points at the two-element fill array of the current kind's railing.
        const double* fill_d = kind == KC_KIND_STAIR        ? doc.m_stair->m_banister.m_fill_d
                               : kind == KC_KIND_RECT_STAIR ? doc.m_rect_stair->m_banister.m_fill_d
                                                            : doc.m_spiral_stair->m_banister.m_fill_d;
        // The default of 10 is what each refused call must return and leave on both sides.
        ASSERT_EQ(fill_d[0], 10.0);
        for (double refused : {0.0, 500.0, -3.0}) {
            EXPECT_EQ(doc.SetFillThickness(refused), 10.0) << kind << " " << refused;
            EXPECT_EQ(fill_d[1], 10.0);
        }
        EXPECT_EQ(doc.SetFillThickness(499.9), 499.9) << kind;
        EXPECT_EQ(fill_d[0], 499.9);
        EXPECT_EQ(fill_d[1], 499.9);
    }
}

// One straight flight of L = 4000 (kind 1000) or 4155 (kind 2000, from its steps) and width
// 1000 runs from the origin along +x with its sides at y = 0 and y = -1000; the spiral stands
// on its axis. z is half of storey height plus origin height.
TEST(CKalvornDocServices, StairCentreFor3D)
{
    // Each case holds the expected x and y and the storey height that sets z.
    struct Case {
        int kind;
        double x, y, storey;
    };
    // Worked: kind 1000 gives x = 4000 / 2 = 2000 and y = (0 + -1000) / 2 = -500. With the origin
    // height of 300, z = (2750 + 300) / 2 = 1525. The spiral gives (5500 + 300) / 2 = 2900.
    const Case cases[] = {
        {KC_KIND_STAIR, 2000.0, -500.0, 2750.0},
        {KC_KIND_RECT_STAIR, 4155.0 / 2.0, -500.0, 2750.0},
        {KC_KIND_SPIRAL_STAIR, 0.0, 0.0, 5500.0},
    };
    for (const Case& c : cases) {
        FakeShell shell;
        shell.m_app_type = c.kind;
        CKalvornDoc doc(&shell);
        double& z0 = c.kind == KC_KIND_STAIR        ? doc.m_stair->m_z0
                     : c.kind == KC_KIND_RECT_STAIR ? doc.m_rect_stair->m_z0
                                                    : doc.m_spiral_stair->m_z0;
        // A nonzero origin height, so z shows both of its terms.
        z0 = 300.0;
        // Start values that would survive if GetStairCenter3D wrote nothing.
        BC3DPoint p(7.0, 7.0, 7.0);
        doc.GetStairCenter3D(p);
        EXPECT_NEAR(p.x, c.x, 1e-6) << c.kind;
        EXPECT_NEAR(p.y, c.y, 1e-6) << c.kind;
        EXPECT_NEAR(p.z, (c.storey + 300.0) / 2.0, 1e-9) << c.kind;
        // Another kind in force than the model's: the point stays.
        shell.m_app_type = c.kind == KC_KIND_STAIR ? KC_KIND_SPIRAL_STAIR : KC_KIND_STAIR;
        BC3DPoint q(7.0, 8.0, 9.0);
        doc.GetStairCenter3D(q);
        EXPECT_EQ(q.x, 7.0);
        EXPECT_EQ(q.y, 8.0);
        EXPECT_EQ(q.z, 9.0);
    }
}

// RefreshViews by hint and view mode: which shell events follow, whether the print contexts are
// cleared and whether the document is marked modified. Hint 1 clears but does not modify. Hints 2
// and 3 clear and modify. Hints 4, 5, 6 and 99 modify only in view mode 1, and hint 7 in mode 1
// does not modify.
TEST(CKalvornDocServices, RefreshByHint)
{
    struct Case {
        int hint, view_mode;
        Events events;
        bool cleared, modified;
    };
    const Case cases[] = {
        {1, 0, {"tree", "properties", "views 1"}, true, false},
        {2, 0, {"properties", "views 2"}, true, true},
        {3, 0, {"views 3"}, true, true},
        {4, 0, {"views 4"}, false, false},
        {4, 1, {"properties", "views 4"}, false, true},
        {5, 0, {"views 5"}, false, false},
        {5, 1, {"properties", "views 5"}, false, true},
        {6, 0, {"tree", "properties", "views 6"}, false, false},
        {6, 1, {"tree", "properties", "views 6"}, false, true},
        {7, 1, {"properties", "views 7"}, false, false},
        {99, 0, {"views 99"}, false, false},
        {99, 1, {"views 99"}, false, true},
    };
    for (const Case& c : cases) {
        const std::string what = "hint " + std::to_string(c.hint) + ", view mode " + std::to_string(c.view_mode);
        FakeShell shell;
        shell.m_view_mode = c.view_mode;
        CKalvornDoc doc(&shell);
        // Binding the print contexts first makes it visible whether the refresh clears them.
        doctest::BindPrintContexts(doc);
        doc.RefreshViews(c.hint);
        EXPECT_EQ(shell.m_events, c.events) << what;
        EXPECT_EQ(doctest::PrintContextsCleared(doc), c.cleared) << what;
        EXPECT_EQ(doc.IsModified() != 0, c.modified) << what;

        // Without a model nothing happens.
        doc.DeleteStair();
        // Contexts are bound again and events and the modified flag reset, so any effect seen
        // afterwards would have to come from this call.
        doctest::BindPrintContexts(doc);
        shell.m_events.clear();
        doc.SetModifiedFlag(0);
        doc.RefreshViews(c.hint);
        EXPECT_TRUE(shell.m_events.empty()) << what;
        EXPECT_FALSE(doctest::PrintContextsCleared(doc)) << what;
        EXPECT_EQ(doc.IsModified(), 0) << what;
    }
}

// ShowRecalcError shows a text with an OK button for codes -1 to -7, -22 and -23 and returns the
// answer it gets. Any other code shown here (-21, -8, 0, 3) shows nothing and comes back
// unchanged.
TEST(CKalvornDocServices, RecalculationErrorMessages)
{
    // Codes -4 and -6 share this text.
    const std::u16string steps = u"Bei der Berechnung der Stufen ist ein Fehler aufgetreten.\r\nBitte versuchen Sie es "
                                 u"mit veränderten Werten erneut.";
    struct Case {
        int code;
        std::u16string text;  // empty: nothing shown, the code comes back
    };
    const Case cases[] = {
        {-1, u"Bei der Berechnung ist ein fataler Fehler aufgetreten."},
        {-2, u"Mit den gewählten Werten kann keine Treppe berechnet werden.\r\nDie Änderungen wurden rückgängig "
             u"gemacht. Bitte versuchen Sie es mit\r\nveränderten Werten erneut."},
        {-3, u"Bei den gewählten Treppenmaßen und der gewählten DIN ist\r\ndie Lauflinie zu kurz für eine "
             u"Unterteilung in Auftritte.\r\nBitte versuchen Sie es mit veränderten Werten erneut."},
        {-4, steps},
        {-5, u"Bei der Berechnung der Verziehung ist ein Fehler aufgetreten.\r\nBitte versuchen Sie es mit "
             u"veränderten Werten erneut."},
        {-6, steps},
        {-7, u"Bei der Berechnung der Unterkonstruktion ist ein Fehler aufgetreten.\r\nBitte versuchen Sie es mit "
             u"veränderten Werten erneut."},
        {-22, u"Die Aufteilung der Stufen konnte mit den aktuellen Maßen und Einstellungen nicht berechnet werden."},
        {-23, u"Unterkonstruktion bzw. Geländer konnten mit den aktuellen Maßen und Einstellungen nicht berechnet "
              u"werden."},
        {-21, u""},
        {-8, u""},
        {0, u""},
        {3, u""},
    };
    for (const Case& c : cases) {
        Messages messages;
        // The recorder answers cancel, and a shown message must return exactly that answer.
        messages.m_rec.m_answer = KC_IDCANCEL;
        const int answer = ShowRecalcError(c.code);
        if (c.text.empty()) {
            EXPECT_EQ(answer, c.code);
            EXPECT_TRUE(messages.Texts().empty()) << c.code;
        } else {
            EXPECT_EQ(answer, KC_IDCANCEL) << c.code;
            ASSERT_EQ(messages.Texts().size(), 1u) << c.code;
            EXPECT_EQ(messages.Texts()[0], c.text) << c.code;
            EXPECT_EQ(messages.m_rec.m_messages[0].type, KC_MB_OK);
        }
    }
}

// Its name is the key under which the fake dialog runner looks up its answer.
class NamedRecord : public KCDialogRecord {
public:
    std::string_view DialogName() const override { return "DlgNew"; }
};

// Without services RunDialog cancels and ShowHelpTopic returns 0. After SetServices both go
// through the fakes. The wait-cursor scope raises the depth while it lives, lowers it on exit and
// counts one beginning.
TEST(CKalvornDocServices, DialogsHelpAndWaitCursorThroughTheirServices)
{
    FakeShell shell;
    CKalvornDoc doc(&shell);
    NamedRecord record;
    EXPECT_EQ(doc.RunDialog(record), KC_IDCANCEL) << "no runner: cancelled";
    EXPECT_EQ(doc.ShowHelpTopic(417), 0);

    doctest::FakeDialogRunner dialogs;
    dialogs.m_answers["DlgNew"] = KC_IDOK;
    doctest::FakeWaitCursor wait;
    doctest::FakeHelp help;
    // The services are given in the order dialog runner, wait cursor, help.
    doc.SetServices({&dialogs, &wait, &help});
    EXPECT_EQ(doc.RunDialog(record), KC_IDOK);
    EXPECT_EQ(dialogs.m_shown, (std::vector<std::string>{"DlgNew"}));
    EXPECT_EQ(doc.ShowHelpTopic(417), 1);
    EXPECT_EQ(help.m_topics, (std::vector<int>{417}));
    {
        KCWaitCursorScope busy(doc.Services().m_wait);
        EXPECT_EQ(wait.m_depth, 1);
    }
    EXPECT_EQ(wait.m_depth, 0);
    EXPECT_EQ(wait.m_begun, 1);
}

}  // namespace
