// Joints and posts of the railing of stairs with winding or rectangular steps: profile
// connections, post spacing, one post distance, deleting picked posts or control points and
// copying posts to the other side.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanConnectRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "model/railing/ACBanister.h"
#include "tests/commands/CommandFixture.h"
#include "tests/model/RealStairs.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

// Tests the railing and stringer commands of stairs with winding and with rectangular steps: joint
// connections of handrail, fill and foot bracket, spacing a flight's posts, setting one post
// distance, deleting picked posts or control points, and copying posts to the other side. Each
// test builds a CommandDoc, adds posts or control points with AddPosts or the realstairs helpers,
// and scripts the dialog records or answers. Results are compared with the same ACBanister or
// ACStrings method applied to a copy. Ban returns the banister of the winding stair when m_stair
// is set, otherwise that of the rectangular one.
ACBanister& Ban(CKalvornDoc& d)
{
    return d.m_stair ? d.m_stair->m_banister : d.m_rect_stair->m_banister;
}

// Posts at the thirds of each flight of both sides besides those at the ends.
void AddPosts(ACBanister& ban)
{
    // Side parts 0–2 go to side 1 and parts 3–5 to side 0, with i % 3 as the flight. A line of
    // length 300 gets posts at stations 100 and 200.
    for (int i = 0; i < 6; ++i) {
        const double l = ban.m_side_parts[i].m_line.m_length;
        for (const double at : {l / 3.0, 2.0 * l / 3.0})
            ban.AddPostAt(i < 3 ? 1 : 0, 0, at, i % 3);
    }
}

// The note expected when an entered post distance lay outside its limits and the command corrected
// it.
const std::u16string kCorrected = u"Der eingegebene Wert wurde innerhalb der zulässigen Grenzwerte korrigiert.";

// --- Connections ---

struct ConnectCase {
    const char* name;
    int element;  // 0 handrail, 1 fill, 2 foot bracket
    int bit;      // the joint's through bit at joint 0 (joint 1: twice as much)
};

// The foot-bracket command takes joint and side in the reverse order from the other two commands.
int Connect(CKalvornDoc& d, int element, int inner, int joint)
{
    return element == 0   ? d.EditHandrailConnection(inner, joint)
           : element == 1 ? d.EditBoomConnection(inner, joint)
                          : d.EditFBConnection(joint, inner);
}

class Connections : public testing::TestWithParam<ConnectCase> {};

TEST_P(Connections, JointClampedThroughBitAndGaps)
{
    const ConnectCase& k = GetParam();
    {
        // A one-flight stair has no joint between flights: the command reports done without
        // showing the dialog or refreshing.
        CommandDoc one(StairSetup{KC_KIND_STAIR, 1});
        one.m_runner.On<DlgBanConnectRecord>([](DlgBanConnectRecord&) { return KC_IDOK; });
        EXPECT_EQ(Connect(one.Doc(), k.element, 1, 0), KC_CMD_DONE);
        EXPECT_TRUE(one.m_runner.m_shown.empty());
        EXPECT_FALSE(one.Refreshed());
    }
    for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        CommandDoc c(StairSetup{kind, 3});
        ACBanister& ban = Ban(c.Doc());
        for (const int side : {0, 1}) {
            // Side 0 is addressed as inner 1 and side 1 as inner 0, both in the commands and in
            // CalcJointGaps.
            const int inner = side == 0 ? 1 : 0;
            struct Step {
                int joint;      // as clicked
                int through;    // "oberer läuft durch"
                double value;   // connection value
            };
            // Clicked joint 5 maps to joint 1 and -3 to joint 0. A negative connection value keeps
            // the dialog's join lengths 33 and 44; 150 lets the recalculation derive the gaps.
            for (const Step st : {Step{5, 1, -1.0}, Step{-3, 1, -1.0}, Step{5, 0, -1.0}, Step{-3, 0, 150.0}}) {
                const int j = st.joint < 0 ? 0 : 1;
                int first_joint = -1;
                // The dialog filled for joint j reports the other joint as its first joint: 1 for
                // joint 0 and 0 for joint 1.
                c.m_runner.On<DlgBanConnectRecord>([&](DlgBanConnectRecord& r) {
                    first_joint = r.m_first_joint;
                    r.m_upper_through = st.through;
                    r.m_connection = st.value;
                    r.m_lower_join = 33.0;
                    r.m_upper_join = 44.0;
                    return KC_IDOK;
                });
                // What the recalculation makes of an arc, computed on a copy.
                ACBanister arc = ban;
                // The expected gaps come from the same dialog values applied to a copy of the
                // banister and recalculated, so the command must match ApplyDlgBanConnect followed
                // by Recalc.
                ApplyDlgBanConnect([&] {
                    DlgBanConnectRecord r;
                    FillDlgBanConnect(arc, side, j, k.element, r);
                    r.m_upper_through = st.through;
                    r.m_connection = st.value;
                    return r;
                }(), arc, side, j, k.element);
                arc.Recalc(-1, -1);
                double expected[4];
                arc.CalcJointGaps(expected, inner, k.element);

                c.Reset();
                EXPECT_EQ(Connect(c.Doc(), k.element, inner, st.joint), KC_CMD_DONE);
                EXPECT_EQ(first_joint, j == 0 ? 1 : 0);
                // Example: the fill's bit is 4, so joint 1 tests 4 << 1 = 8 in the side's corner
                // mask. The bit is set only when upper-through was ticked.
                EXPECT_EQ((ban.m_corner_measurement[side] & (k.bit << j)) != 0, st.through == 1)
                    << "side " << side << " joint " << j;
                EXPECT_EQ(c.Doc().m_undo, 1);
                EXPECT_TRUE(c.RefreshedOnce());
                double gaps[4];
                ban.CalcJointGaps(gaps, inner, k.element);
                // With a negative value the joint's two gaps equal the entered join lengths;
                // otherwise they equal those computed on the copy.
                if (st.value < 0.0) {
                    EXPECT_NEAR(gaps[2 * j], 33.0, 1e-6);
                    EXPECT_NEAR(gaps[2 * j + 1], 44.0, 1e-6);
                } else {
                    EXPECT_NEAR(gaps[2 * j], expected[2 * j], 1e-6);
                    EXPECT_NEAR(gaps[2 * j + 1], expected[2 * j + 1], 1e-6);
                }
            }
        }
        // An element missing on a flight at the joint: no dialog.
        ban.m_side_parts[4].m_valid_mask &= ~(1 << k.element);
        c.Reset();
        // With the element's valid bit cleared on side part 4, the command returns not done before
        // opening its dialog.
        EXPECT_EQ(Connect(c.Doc(), k.element, 0, 0), KC_CMD_NOT_DONE);
        EXPECT_TRUE(c.m_runner.m_shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, Connections,
                         testing::Values(ConnectCase{"Handrail", 0, 1}, ConnectCase{"Fill", 1, 4},
                                         ConnectCase{"FootBracket", 2, 16}),
                         cmdtest::CaseName<ConnectCase>);

// --- Post spacing of a flight ---

TEST(PostSpacing, EvenlyThenOnTheGridWithoutRecalculation)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 3});
    ACBanister& ban = Ban(c.Doc());
    AddPosts(ban);
    // Flight 9 is the last flight; its posts moved off their places first.
    ACBanisterSidePart& sp = ban.m_side_parts[5];
    ASSERT_GE(sp.m_nposts, 3);
    // Moving post 1 off its place makes it visible whether the command redistributes the posts.
    sp.m_posts[1].m_station += 37.0;
    // The command must give the same stations as this copy spaced on a 45 grid with
    // DistributePosts(1) and then DistributePosts(2).
    ACBanisterSidePart expected = sp;
    expected.m_dstep_raster = 45.0;
    expected.DistributePosts(1);
    expected.DistributePosts(2);
    c.m_runner.On<DlgBanPostsRecord>([](DlgBanPostsRecord& r) {
        EXPECT_EQ(r.m_mode, BAN_POSTS_DISTANCES);
        r.m_distribute_evenly = r.m_use_raster = 1;
        r.m_raster = 45.0;
        return KC_IDOK;
    });
    ban.m_open_joints = 1;  // left as it is: no recalculation, no warning
    // Flight 9 addresses side part 5 here; the open-joints flag must survive untouched.
    EXPECT_EQ(c.Doc().EditBanisterPostDistances(9, 0), KC_CMD_DONE);
    EXPECT_EQ(ban.m_open_joints, 1);
    EXPECT_TRUE(c.m_notes.m_texts.empty());
    EXPECT_TRUE(c.RefreshedOnce());
    EXPECT_EQ(c.Doc().m_undo, 1);
    ASSERT_EQ(sp.m_nposts, expected.m_nposts);
    for (int i = 0; i < sp.m_nposts; ++i)
        EXPECT_NEAR(sp.m_posts[i].m_station, expected.m_posts[i].m_station, 1e-9) << i;
}

// --- One post distance ---

struct DistanceCase {
    const char* name;
    int measure;
    const char16_t* prompt;
};

class PostDistance : public testing::TestWithParam<DistanceCase> {};

// The dialog's title, prompt and value by measure kind; OK moves the post and recalculates.
TEST_P(PostDistance, PromptValueAndMove)
{
    const DistanceCase& k = GetParam();
    CommandDoc c(StairSetup{KC_KIND_RECT_STAIR, 1});
    ACBanister& ban = Ban(c.Doc());
    AddPosts(ban);
    const ACBanisterSidePart& sp = ban.m_side_parts[0];
    ASSERT_GE(sp.m_nposts, 4);
    const int n = 1;
    const double x = sp.m_posts[n].m_station;
    double nosing = 0.0;  // the nosing the post stands behind
    // Nosing stations sit at the even line points from index 2 on, and the last one not past the
    // post is kept. Example: stations 250 and 500 with the post at 320 give nosing 250, so measure
    // 3 shows 70.
    for (int p = 2; p < sp.m_line.m_npoints; p += 2)
        if (sp.m_line.m_points[p].station <= x)
            nosing = sp.m_line.m_points[p].station;
    // The value each measure should show, indexed by measure; index 0 is not used by the cases.
    const double shown[5] = {0.0, sp.m_posts[0].m_station, sp.m_line.m_length - sp.m_posts[sp.m_nposts - 1].m_station,
                             x - nosing, sp.m_posts[n + 1].m_station - x};
    std::u16string caption, label;
    double value = 0.0;
    c.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& r) {
        caption = r.m_caption;
        label = r.m_label;
        value = r.m_value;
        // Every case adds 10 to the shown value before OK.
        r.m_value += 10.0;
        return KC_IDOK;
    });
    const double last_before = sp.m_posts[sp.m_nposts - 1].m_station;
    EXPECT_EQ(c.Doc().EditPostDistance(1, 0, n, k.measure), KC_CMD_DONE);
    EXPECT_EQ(caption, u"Pfostenabstand setzen");
    EXPECT_EQ(label, k.prompt);
    EXPECT_NEAR(value, shown[k.measure], 1e-9);
    EXPECT_EQ(c.Doc().m_undo, 1);
    EXPECT_EQ(c.Doc().IsModified(), 1);  // the first post too
    EXPECT_TRUE(c.RefreshedOnce());
    // Measure 1 moves the first post 10 further, and measure 2 moves the last post 10 back because
    // its distance to the line end grew. Measure 3 moves the post 10 past its nosing, and measure
    // 4 widens its gap to the next post by 10.
    switch (k.measure) {
    case 1:
        EXPECT_NEAR(sp.m_posts[0].m_station, shown[1] + 10.0, 1e-6);
        break;
    case 2:
        EXPECT_NEAR(sp.m_posts[sp.m_nposts - 1].m_station, last_before - 10.0, 1e-6);
        break;
    case 3:
        EXPECT_NEAR(sp.m_posts[n].m_station, x + 10.0, 1e-6);
        break;
    default:
        EXPECT_NEAR(sp.m_posts[n + 1].m_station - sp.m_posts[n].m_station, shown[4] + 10.0, 1e-6);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PostDistance,
    testing::Values(DistanceCase{"FirstPost", 1, u"Abstand zur ersten Stufenvorderkante des Treppenlaufes:"},
                    DistanceCase{"LastPost", 2, u"Abstand zum Ende der Projektion der letzten Stufe des Treppenlaufes:"},
                    DistanceCase{"FromNosing", 3, u"Abstand zur zugehörigen Stufenvorderkante:"},
                    DistanceCase{"ToPrevious", 4, u"Abstand zum vorherigen Pfosten:"}),
    cmdtest::CaseName<DistanceCase>);

TEST(PostDistanceRules, LastPostRefusedCorrectionAndRefusedMove)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 1});
    ACBanister& ban = Ban(c.Doc());
    AddPosts(ban);
    ACBanisterSidePart& sp = ban.m_side_parts[3];
    // Posts of side part 3; the last index must leave at least one post between it and the first.
    const int last = sp.m_nposts - 1;
    ASSERT_GE(last, 2);
    // The distance to the next post of the last one: no dialog.
    EXPECT_EQ(c.Doc().EditPostDistance(0, 0, last, 4), KC_CMD_NOT_DONE);
    EXPECT_TRUE(c.m_runner.m_shown.empty());

    // 0 from the end of the projection: the last post goes there.
    c.m_runner.On<Dlg1DoubleRecord>([](Dlg1DoubleRecord& r) {
        r.m_value = 0.0;
        return KC_IDOK;
    });
    EXPECT_EQ(c.Doc().EditPostDistance(0, 0, 0, 2), KC_CMD_DONE);
    EXPECT_NEAR(sp.m_posts[sp.m_nposts - 1].m_station, sp.m_line.m_length, 1e-6);

    // Far before the flight: corrected, said, done.
    c.Reset();
    c.m_runner.On<Dlg1DoubleRecord>([](Dlg1DoubleRecord& r) {
        r.m_value = -5000.0;
        return KC_IDOK;
    });
    // -5000 lies before the flight: the command clamps it, shows kCorrected, and still completes
    // with one refresh.
    EXPECT_EQ(c.Doc().EditPostDistance(0, 0, 0, 1), KC_CMD_DONE);
    EXPECT_EQ(c.m_notes.m_texts, std::vector<std::u16string>{kCorrected});
    EXPECT_TRUE(c.RefreshedOnce());

    // A corner post does not move: not done, no message, no refresh, the backup stays.
    c.Reset();
    // Zeroed so the check below proves the command saved a backup before it refused.
    c.Doc().m_undo = 0;
    // Measure 4 on post 0 would move post 1, which is now a corner post, so the command reports
    // not done. The undo entry and backup it made stay.
    sp.m_posts[1].m_flags |= POST_FLAG_CORNER;
    const ACStair before = *c.Doc().m_stair;
    EXPECT_EQ(c.Doc().EditPostDistance(0, 0, 0, 4), KC_CMD_NOT_DONE);
    EXPECT_TRUE(c.m_notes.m_texts.empty());
    EXPECT_FALSE(c.Refreshed());
    EXPECT_EQ(c.Doc().m_undo, 1);
    cmdtest::ExpectSame(*c.Doc().m_stair_backup, before, "backup");
}

// --- Deleting picked posts and control points ---

struct DeleteCase {
    const char* name;
    int kind;
    int view;
    int pick;
    int answer;                 // KC_IDYES or KC_IDNO
    const char16_t* question;   // null: not asked
    int deleted;                // posts or points gone
};

// Selected items: post 1 of the first flight of each railing side, control point 1 of each
// railing side (kind 1000) and upper control point 2 of each stringer (the points at the ends
// and the stringer's first two upper ones stay).
int Items(CKalvornDoc& d, int view, int pick)
{
    // Views 512 and 513 count posts or control points over the three flights of side part 0 or 3.
    // The other views count the upper and lower points of one stringer.
    if (view == 512 || view == 513) {
        const ACBanisterSidePart* sp = &Ban(d).m_side_parts[view == 512 ? 0 : 3];
        int n = 0;
        for (int f = 0; f < 3; ++f)
            n += pick == 2050 ? sp[f].m_nposts : sp[f].m_ncontrols;
        return n;
    }
    // View 1024 reads stringer 0, and any other non-railing view stringer 1.
    const ACStrings& s = (d.m_stair ? d.m_stair->m_strings : d.m_rect_stair->m_strings)[view == 1024 ? 0 : 1];
    return s.m_nupper + s.m_nlower;
}

class DeleteItems : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteItems, AskedDeletedUndoable)
{
    const DeleteCase& k = GetParam();
    CommandDoc c(StairSetup{k.kind, 2});
    CKalvornDoc& d = c.Doc();
    ACBanister& ban = Ban(d);
    // Railing points are added only on the winding stair; both kinds get stringer points.
    if (d.m_stair) {
        realstairs::AddRailingPoints(ban, true);
        realstairs::AddStringerPoints(d.m_stair->m_strings);
    } else {
        realstairs::AddStringerPoints(d.m_rect_stair->m_strings);
    }
    for (int side : {1, 0}) {
        ban.SelectPost(0, 1, side);
        ban.SelectControlPoint(1, 0, side);
    }
    for (ACStrings& s : d.m_stair ? d.m_stair->m_strings : d.m_rect_stair->m_strings) {
        // Adds an upper point midway between upper point 1 and the last, so point 2 can be
        // selected while the ends and the first two stay.
        s.AddControlPoint((s.m_upper[1].m_station + s.m_upper[s.m_nupper - 1].m_station) / 2.0, 1e6);
        ASSERT_GE(s.m_nupper, 4);
        s.SelectControlPoint(2, 1);
    }
    // The view item decides which items are considered. A view or pick with no matching selection
    // asks nothing and deletes nothing.
    d.m_stair_ref.m_view_item = k.view;
    c.m_notes.m_answers = {k.answer};
    c.Reset();
    d.m_undo = 0;
    const int before = Items(d, k.view, k.pick);
    d.DeletePostOrControlPoint(k.pick | 0x2000);
    const std::vector<std::u16string> asked = k.question ? std::vector<std::u16string>{k.question}
                                                         : std::vector<std::u16string>{};
    EXPECT_EQ(c.m_notes.m_texts, asked);
    EXPECT_EQ(Items(d, k.view, k.pick), before - k.deleted);
    // An undo entry and a refresh only when something was deleted.
    EXPECT_EQ(d.m_undo, k.deleted ? 1 : 0);
    EXPECT_EQ(c.Refreshed(), k.deleted != 0);
    if (k.deleted) {
        EXPECT_TRUE(c.RefreshedOnce());
        // After any deletion, no post is left selected on either side.
        int flight = 0;
        EXPECT_EQ(ban.FindSelectedPost(1, flight), -1);
        EXPECT_EQ(ban.FindSelectedPost(0, flight), -1);
    }
}

// A no answer deletes nothing. Railing points of the rectangular stair, and picks that do not
// match the view, are neither asked about nor deleted.
INSTANTIATE_TEST_SUITE_P(
    Commands, DeleteItems,
    testing::Values(DeleteCase{"InnerPosts", 1000, 512, 2050, KC_IDYES, u"Pfosten löschen ?", 1},
                    DeleteCase{"OuterPostsRect", 2000, 513, 2050, KC_IDYES, u"Pfosten löschen ?", 1},
                    DeleteCase{"PostsNo", 1000, 513, 2050, KC_IDNO, u"Pfosten löschen ?", 0},
                    DeleteCase{"RailingPoints", 1000, 513, 2054, KC_IDYES, u"Kontrollpunkt löschen ?", 1},
                    DeleteCase{"RailingPointsRect", 2000, 512, 2054, KC_IDYES, nullptr, 0},
                    DeleteCase{"StringerPoints", 1000, 1024, 2054, KC_IDYES, u"Kontrollpunkt löschen ?", 1},
                    DeleteCase{"StringerPointsRect", 2000, 1025, 2054, KC_IDYES, u"Kontrollpunkt löschen ?", 1},
                    DeleteCase{"PostsInTheStringerView", 1000, 1024, 2050, KC_IDYES, nullptr, 0},
                    DeleteCase{"PlanView", 1000, 256, 2050, KC_IDYES, nullptr, 0}),
    cmdtest::CaseName<DeleteCase>);

TEST(CopyPosts, AskedAndNoDoesNothing)
{
    // A fresh stair for each answer: the question is asked either way. Yes must give side part 3
    // the posts of CopyPostsToOtherSide(1) applied to the earlier copy, no leaves them, and only
    // yes refreshes.
    for (const int answer : {KC_IDNO, KC_IDYES}) {
        CommandDoc c(StairSetup{KC_KIND_STAIR, 1});
        ACBanister& ban = Ban(c.Doc());
        realstairs::AddRailingPoints(ban, false);
        ban.m_side_parts[0].m_posts[1].m_station += 20.0;  // the inner side differs
        const ACBanister before = ban;
        c.m_notes.m_answers = {answer};
        c.Reset();
        c.Doc().CopyPostsToOtherSide(1);
        EXPECT_EQ(c.m_notes.m_texts, std::vector<std::u16string>{u"Pfosten auf andere Seite kopieren?"});
        ACBanister expected = before;
        if (answer == KC_IDYES)
            expected.CopyPostsToOtherSide(1);
        ASSERT_EQ(ban.m_side_parts[3].m_nposts, expected.m_side_parts[3].m_nposts);
        for (int i = 0; i < ban.m_side_parts[3].m_nposts; ++i)
            EXPECT_EQ(ban.m_side_parts[3].m_posts[i].m_station, expected.m_side_parts[3].m_posts[i].m_station);
        EXPECT_EQ(c.Refreshed(), answer == KC_IDYES);
    }
}

}  // namespace
