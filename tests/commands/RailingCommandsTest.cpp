// Railing dialog commands of stairs with winding or rectangular steps: the railing frame over
// every command, the same-type rule, and each command's own rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "commands/DlgBanBoomsRecord.h"
#include "commands/DlgBanConstrRecord.h"
#include "commands/DlgBanCornerPostsRecord.h"
#include "commands/DlgBanCtrlHRecord.h"
#include "commands/DlgBanDistRecord.h"
#include "commands/DlgBanFBRecord.h"
#include "commands/DlgBanHREndingsRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanInnerConnectRecord.h"
#include "commands/DlgBanMountRecord.h"
#include "commands/DlgBanSideParts2Record.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "commands/Dlg1DoubleRecord.h"
#include "model/railing/ACBanister.h"
#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

ACBanister& Ban(CKalvornDoc& d)
{
    return d.m_stair ? d.m_stair->m_banister : d.m_rect_stair->m_banister;
}

// Answers OK to the dialog of that name without touching its record.
void AcceptAs(CommandDoc& c, const std::string& dialog)
{
    c.m_runner.m_scripts[dialog] = [](KCDialogRecord&) { return KC_IDOK; };
}

const std::u16string kOpenJoints =
    u"Es wurden Profilverbindungen auf offen gesetzt oder offen gelassen. Bitte prüfen Sie die aktuellen "
    u"Verbindungen.";

struct FrameCase {
    const char* name;
    const char* dialog;
    bool only1000;
    std::function<int(CKalvornDoc&)> call;
};

std::vector<FrameCase> FrameCases()
{
    using D = CKalvornDoc;
    return {
        {"SideParts", "DlgBanSideParts", false, [](D& d) { return d.EditBanisterSideParts(); }},
        {"SideParts2", "DlgBanSideParts2", false, [](D& d) { return d.EditBanisterSideParts2(1); }},
        {"CornerPosts", "DlgBanCornerPosts", false, [](D& d) { return d.EditBanisterCornerPosts(0); }},
        {"InnerConnect", "DlgBanInnerConnect", false, [](D& d) { return d.EditBanisterInnerConnect(); }},
        {"Constr", "DlgBanConstr", false, [](D& d) { return d.EditBanisterConstr(1); }},
        {"Handrail", "DlgBanHandrail", false, [](D& d) { return d.EditBanisterHandrail(1, 2); }},
        {"HandrailEndings", "DlgBanHREndings", false, [](D& d) { return d.EditBanisterHandrailEndings(0, 1, 0); }},
        {"Dist", "DlgBanDist", false, [](D& d) { return d.EditBanisterDist(0); }},
        {"FB", "DlgBanFB", false, [](D& d) { return d.EditBanisterFB(1); }},
        {"BoomsAndBeams", "DlgBanBooms", false, [](D& d) { return d.EditBanisterBoomsAndBeams(1, 0, 1, 1); }},
        {"FBEnds", "DlgBanBooms", false, [](D& d) { return d.EditBanisterFBEnds(2, 1, 0); }},
        {"PostFixing", "DlgBanPosts", false, [](D& d) { return d.EditBanisterPostFixing(1); }},
        {"Controls", "DlgBanControls", true, [](D& d) { return d.EditBanisterControls(1); }},
        {"Mount", "DlgBanMount", true, [](D& d) { return d.EditBanisterMount(1); }},
        {"ControlHeights", "DlgBanCtrlH", true, [](D& d) { return d.EditBanisterControlHeights(); }},
    };
}

class RailingFrame : public testing::TestWithParam<FrameCase> {};

template <class Model>
void CheckFrame(CommandDoc& c, const FrameCase& fc, const Model* tag)
{
    CKalvornDoc& d = c.Doc();
    const std::string what = std::string(fc.name) + " kind " + std::to_string(c.m_shell.m_app_type);
    const bool controls = std::string(fc.name) == "Controls";
    const bool heights = std::string(fc.name) == "ControlHeights";

    // Cancel: nothing changes (the control points' command takes its backup before its dialog).
    auto before = cmdtest::Take(d, tag);
    EXPECT_EQ(fc.call(d), KC_CMD_NOT_DONE) << what;
    EXPECT_EQ(c.m_runner.m_shown, std::vector<std::string>{fc.dialog}) << what;
    EXPECT_FALSE(c.Refreshed()) << what;
    if (controls) {
        EXPECT_EQ(d.m_undo, 1) << what;
        const auto now = cmdtest::Take(d, tag);
        cmdtest::ExpectSame(now.backup, before.model, what);
        cmdtest::ExpectSame(now.model, before.model, what);
    } else {
        cmdtest::ExpectUnchanged(d, before, what + " cancelled");
    }

    // OK: backup of the stair before, undo on, redo off, the railing recalculated, refreshed.
    c.Reset();
    d.m_redo = 1;
    d.m_undo = 0;
    AcceptAs(c, fc.dialog);
    before = cmdtest::Take(d, tag);
    EXPECT_EQ(fc.call(d), KC_CMD_DONE) << what;
    EXPECT_EQ(d.IsModified(), 1) << what;
    if (heights) {
        // No backup: the control lines are a display option, saved with the project. They
        // are kept in the railing, which a redo would exchange: the redo ends.
        EXPECT_EQ(d.m_undo, 0) << what;
        EXPECT_EQ(d.m_redo, 0) << what;
        EXPECT_EQ(c.m_shell.m_events.back(), "views 6") << what;
        return;
    }
    cmdtest::ExpectSame(cmdtest::Take(d, tag).backup, before.model, what + " backup");
    EXPECT_EQ(d.m_undo, 1) << what;
    EXPECT_EQ(d.m_redo, 0) << what;
    EXPECT_TRUE(c.RefreshedOnce()) << what;
    EXPECT_TRUE(doctest::PrintContextsCleared(d)) << what;
    const int warnings = static_cast<int>(std::count(c.m_notes.m_texts.begin(), c.m_notes.m_texts.end(), kOpenJoints));
    EXPECT_EQ(warnings, Ban(d).m_open_joints != 0 ? 1 : 0) << what;
}

TEST_P(RailingFrame, KindCancelAndOk)
{
    const FrameCase& fc = GetParam();
    {
        CommandDoc c(StairSetup{KC_KIND_STAIR, 3});
        CheckFrame(c, fc, static_cast<const ACStair*>(nullptr));
    }
    {
        CommandDoc c(StairSetup{KC_KIND_RECT_STAIR, 3});
        if (fc.only1000) {
            const auto before = cmdtest::Take(c.Doc(), static_cast<const ACRectStair*>(nullptr));
            EXPECT_EQ(fc.call(c.Doc()), KC_CMD_NOT_DONE);
            EXPECT_TRUE(c.m_runner.m_shown.empty());
            cmdtest::ExpectUnchanged(c.Doc(), before, "kind 2000");
        } else {
            CheckFrame(c, fc, static_cast<const ACRectStair*>(nullptr));
        }
    }
    CommandDoc spiral(StairSetup{KC_KIND_SPIRAL_STAIR});
    AcceptAs(spiral, fc.dialog);
    EXPECT_EQ(fc.call(spiral.Doc()), KC_CMD_NOT_DONE);
    EXPECT_TRUE(spiral.m_runner.m_shown.empty());
    EXPECT_FALSE(spiral.Refreshed());
}

INSTANTIATE_TEST_SUITE_P(Commands, RailingFrame, testing::ValuesIn(FrameCases()), cmdtest::CaseName<FrameCase>);

// The open-joint warning comes once, after the recalculation and before the refresh.
TEST(RailingFrameWarning, OpenJointsShownOnceBeforeTheRefresh)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 3});
    ACBanister& ban = Ban(c.Doc());
    // A mitre at the first joint that a handrail of this size cannot make.
    c.m_runner.On<DlgBanConstrRecord>([](DlgBanConstrRecord& r) {
        r.m_profile_handrail.m_h = 900.0;
        r.m_profile_handrail.m_b = 900.0;
        return KC_IDOK;
    });
    ban.m_side_parts[0].m_r1 = 0.0;
    ban.m_side_parts[1].m_r0 = 0.0;
    std::vector<std::string> events_at_message;
    c.m_notes.m_on_message = [&](std::u16string_view) { events_at_message = c.m_shell.m_events; };
    EXPECT_EQ(c.Doc().EditBanisterConstr(0), KC_CMD_DONE);
    ASSERT_NE(ban.m_open_joints, 0);
    EXPECT_EQ(c.m_notes.m_texts, std::vector<std::u16string>{kOpenJoints});
    EXPECT_TRUE(events_at_message.empty());
    EXPECT_TRUE(c.RefreshedOnce());
}

// --- The same-type rule: an outer edit goes to the inner side while the sides are one type ---

struct SameTypeCase {
    const char* name;
    std::function<int(CommandDoc&)> edit_outer;   // sets the value 77 (or -77) on the outer side
    std::function<double(const ACBanister&, int)> value;  // the value of a side (index)
    double set;
};

std::vector<SameTypeCase> SameTypeCases()
{
    return {
        {"Constr",
         [](CommandDoc& c) {
             c.m_runner.On<DlgBanConstrRecord>([](DlgBanConstrRecord& r) { r.m_dboompost0 = 77.0; return KC_IDOK; });
             return c.Doc().EditBanisterConstr(1);
         },
         [](const ACBanister& b, int s) { return b.m_dboompost0[s]; }, 77.0},
        {"Dist",
         [](CommandDoc& c) {
             c.m_runner.On<DlgBanDistRecord>([](DlgBanDistRecord& r) { r.m_hhr_step = 977.0; return KC_IDOK; });
             return c.Doc().EditBanisterDist(1);
         },
         [](const ACBanister& b, int s) { return b.m_side_parts[3 * s].m_hhr_step; }, 977.0},
        {"FB",
         [](CommandDoc& c) {
             c.m_runner.On<DlgBanFBRecord>([](DlgBanFBRecord& r) { r.m_fb_dist_steps = -77.0; return KC_IDOK; });
             return c.Doc().EditBanisterFB(1);
         },
         [](const ACBanister& b, int s) { return b.m_side_parts[3 * s].m_fb_dstep; }, -77.0},
        {"Handrail",
         [](CommandDoc& c) {
             c.m_runner.On<DlgBanHandrailRecord>([](DlgBanHandrailRecord& r) { r.m_dhr_post = 77.0; return KC_IDOK; });
             return c.Doc().EditBanisterHandrail(1, 0);
         },
         [](const ACBanister& b, int s) { return b.m_side_parts[3 * s].m_dhr_post; }, 77.0},
    };
}

class SameType : public testing::TestWithParam<SameTypeCase> {};

TEST_P(SameType, OuterEditGoesInnerWhileTheSidesAreOneType)
{
    const SameTypeCase& tc = GetParam();
    for (int differ : {0, 1}) {
        CommandDoc c(StairSetup{KC_KIND_RECT_STAIR, 2});
        ACBanister& ban = Ban(c.Doc());
        ban.m_io_different = differ;
        const double inner_before = tc.value(ban, 0);
        ASSERT_NE(inner_before, tc.set);
        EXPECT_EQ(tc.edit_outer(c), KC_CMD_DONE);
        EXPECT_EQ(tc.value(ban, 1), tc.set) << "differ " << differ;
        EXPECT_EQ(tc.value(ban, 0), differ ? inner_before : tc.set) << "differ " << differ;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, SameType, testing::ValuesIn(SameTypeCases()), cmdtest::CaseName<SameTypeCase>);

// --- Each command's own rules ---

TEST(RailingSides, InnerOffAndOnAgain)
{
    struct Case {
        int nflights;
        int mask_on;
    };
    for (const Case k : {Case{3, 7}, Case{2, 3}, Case{1, 1}}) {
        CommandDoc c(StairSetup{KC_KIND_STAIR, k.nflights});
        ACBanister& ban = Ban(c.Doc());
        int inner = 0;
        c.m_runner.On<DlgBanSidePartsRecord>([&](DlgBanSidePartsRecord& r) {
            r.m_inner_railing = inner;
            return KC_IDOK;
        });
        EXPECT_EQ(c.Doc().EditBanisterSideParts(), KC_CMD_DONE);
        EXPECT_EQ(ban.GetInnerFlightMask(), 0) << k.nflights;
        EXPECT_EQ(ban.m_io_different, 1);
        if (k.nflights == 3) {
            EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, 0);
        }
        inner = 1;
        EXPECT_EQ(c.Doc().EditBanisterSideParts(), KC_CMD_DONE);
        EXPECT_EQ(ban.GetInnerFlightMask(), k.mask_on) << k.nflights;
        if (k.nflights == 3) {
            EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, 7);
        }
        EXPECT_NE(ban.GetOuterFlightMask(), 0);
    }
}

TEST(RailingSides, OneFlightIgnoresBoxesTwoAndThree)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 1});
    ACBanister& ban = Ban(c.Doc());
    c.m_runner.On<DlgBanSideParts2Record>([](DlgBanSideParts2Record& r) {
        r.m_flight_railing_1 = r.m_flight_railing_2 = r.m_flight_railing_3 = 1;
        return KC_IDOK;
    });
    EXPECT_EQ(c.Doc().EditBanisterSideParts2(1), KC_CMD_DONE);
    EXPECT_EQ(ban.GetOuterFlightMask(), 1);
    EXPECT_EQ(ban.GetInnerFlightMask(), 1);
}

TEST(RailingCornerPosts, WordsBySetBoxesAndTheProfileMessage)
{
    const std::u16string replaced =
        u"Wegen gesetzter Eckpfosten wurde das Pfostenprofil verändert. Bitte prüfen Sie das gesetzte Profil.";
    CommandDoc c(StairSetup{KC_KIND_STAIR, 2});
    ACBanister& ban = Ban(c.Doc());
    // Box 2 on two flights: nothing there.
    c.m_runner.On<DlgBanCornerPostsRecord>([](DlgBanCornerPostsRecord& r) {
        r.m_corner_post_12 = 0;
        r.m_corner_post_23 = 1;
        return KC_IDOK;
    });
    EXPECT_EQ(c.Doc().EditBanisterCornerPosts(1), KC_CMD_DONE);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(ban.m_side_parts[3 + f].m_corner_post, 0) << f;
    // Box 1: a post at the end of flight 1 and at the start of flight 2.
    c.m_runner.On<DlgBanCornerPostsRecord>([](DlgBanCornerPostsRecord& r) {
        r.m_corner_post_12 = 1;
        return KC_IDOK;
    });
    // Corner posts must be round: every confirmation puts the default post back and says so.
    for (int round = 0; round < 2; ++round) {
        ban.m_right_corners = 0;
        c.Reset();
        EXPECT_EQ(c.Doc().EditBanisterCornerPosts(1), KC_CMD_DONE);
        EXPECT_EQ(ban.m_side_parts[3].m_corner_post, 2);
        EXPECT_EQ(ban.m_side_parts[4].m_corner_post, 1);
        EXPECT_EQ(std::count(c.m_notes.m_texts.begin(), c.m_notes.m_texts.end(), replaced), 1) << round;
    }
}

TEST(RailingStairwell, ThreeFlightsOnlyAndTheWreathClamped)
{
    CommandDoc two(StairSetup{KC_KIND_STAIR, 2});
    AcceptAs(two, "DlgBanInnerConnect");
    EXPECT_EQ(two.Doc().EditBanisterInnerConnect(), KC_CMD_NOT_DONE);
    EXPECT_TRUE(two.m_runner.m_shown.empty());

    CommandDoc c(StairSetup{KC_KIND_RECT_STAIR, 3});
    for (const auto& [typed, stored] : {std::pair{5000.0, 1000.0}, std::pair{0.0, 1.0}, std::pair{300.0, 300.0}}) {
        c.m_runner.On<DlgBanInnerConnectRecord>([typed](DlgBanInnerConnectRecord& r) {
            r.m_wreath = typed;
            return KC_IDOK;
        });
        EXPECT_EQ(c.Doc().EditBanisterInnerConnect(), KC_CMD_DONE);
        EXPECT_EQ(Ban(c.Doc()).m_inner_min_ala_len, stored) << typed;
    }
}

TEST(RailingType, TypeWordNormalisedWithItsThroughBits)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 2});
    c.m_runner.On<DlgBanConstrRecord>([](DlgBanConstrRecord& r) {
        r.m_fill = 1 | 4 | 0x80 | 0x100;
        return KC_IDOK;
    });
    EXPECT_EQ(c.Doc().EditBanisterConstr(0), KC_CMD_DONE);
    EXPECT_EQ(Ban(c.Doc()).m_fill[0] & (1 | 2 | 4 | 0x80 | 0x100), 1 | 0x80 | 0x100);
}

// New handrail distances move the railing's lines; the gaps at the joints, the inner
// handrail's among them, stay as they were: handrail ends that met at a corner meet there again.
TEST(RailingHandrail, TheJointGapsAreKept)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 3});
    ACBanister& ban = Ban(c.Doc());
    double before[2][3][4];
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k)
            ban.CalcJointGaps(before[s][k], s == 0 ? 1 : 0, k);
    c.m_runner.On<DlgBanHandrailRecord>([](DlgBanHandrailRecord& r) {
        r.m_dhr += 40.0;
        r.m_dhr_post += 25.0;
        return KC_IDOK;
    });

    EXPECT_EQ(c.Doc().EditBanisterHandrail(0, 0), KC_CMD_DONE);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k) {
            double now[4];
            ban.CalcJointGaps(now, s == 0 ? 1 : 0, k);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(now[i], before[s][k][i], 1e-6) << "side " << s << " kind " << k << " gap " << i;
        }
}

TEST(RailingHandrailEndings, NoHandrailRefusedAndTheEndKinds)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 1});
    ACBanister& ban = Ban(c.Doc());
    struct Case {
        int shape;
        double crank;
        double stored;
    };
    for (const Case k : {Case{HR_END_CRANKED, 150.0, 150.0}, Case{HR_END_VERTICAL, 150.0, 0.0},
                         Case{HR_END_SQUARE, 150.0, -1.0}}) {
        double shown = 0.0;
        c.m_runner.On<DlgBanHREndingsRecord>([&](DlgBanHREndingsRecord& r) {
            shown = r.m_start_crank;
            r.m_start_shape = k.shape;
            r.m_start_crank = k.crank;
            return KC_IDOK;
        });
        const double old = ban.m_side_parts[3].m_cr0;
        EXPECT_EQ(c.Doc().EditBanisterHandrailEndings(0, 0, 0), KC_CMD_DONE);
        EXPECT_EQ(shown, old > 0.0 ? old : 200.0);
        EXPECT_EQ(ban.m_side_parts[3].m_cr0, k.stored) << k.shape;
    }
    ban.m_side_parts[3].m_valid_mask &= ~1;
    c.Reset();
    const auto before = cmdtest::Take(c.Doc(), static_cast<const ACStair*>(nullptr));
    EXPECT_EQ(c.Doc().EditBanisterHandrailEndings(0, 0, 0), KC_CMD_NOT_DONE);
    EXPECT_TRUE(c.m_runner.m_shown.empty());
    cmdtest::ExpectUnchanged(c.Doc(), before, "no handrail");
}

TEST(RailingEnds, AFlightBeyondTheLastIsTheLast)
{
    for (const bool fb : {false, true}) {
        CommandDoc c(StairSetup{KC_KIND_RECT_STAIR, 3});
        ACBanister& ban = Ban(c.Doc());
        const int last = ban.m_nflights - 1;
        // Only the last flight's exit runs parallel to its neighbour.
        for (int f = 0; f < 3; ++f)
            ban.m_side_parts[f].m_cut_mask &= ~(fb ? 0x20 : 8);
        ban.m_side_parts[last].m_cut_mask |= fb ? 0x20 : 8;
        int parallel = -1;
        c.m_runner.On<DlgBanBoomsRecord>([&](DlgBanBoomsRecord& r) {
            parallel = r.m_parallel_exit;
            return KC_IDCANCEL;
        });
        const int r = fb ? c.Doc().EditBanisterFBEnds(7, 1, 1) : c.Doc().EditBanisterBoomsAndBeams(7, 1, 0, 1);
        EXPECT_EQ(r, KC_CMD_NOT_DONE);
        EXPECT_EQ(parallel, 1) << fb;
    }
}

// An edit that leaves an inner flight too short for the handrail at the distances set holds its
// railing back and says so once, before the refresh, naming the flights and the handrail's
// length there; an edit after it that leaves it held back says nothing more, and the turn as
// made gives the railing back without a word.
TEST(RailingHeldBack, SaidOnceWithTheFlightsAndTheLength)
{
    CommandDoc c(StairSetup{KC_KIND_STAIR, 2});
    c.Doc().OnNewDocument();
    ACBanister& ban = Ban(c.Doc());
    auto distance = [&](double d) {
        c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
            r.m_dhr = d;
            r.m_dhr_post = d;
            return KC_IDOK;
        });
        return c.Doc().EditBanisterHandrail(0, 0);
    };
    ASSERT_EQ(distance(300.0), KC_CMD_DONE);
    c.Reset();
    std::vector<std::string> events_at_message;
    c.m_notes.m_on_message = [&](std::u16string_view) { events_at_message = c.m_shell.m_events; };
    c.m_runner.On<Dlg1DoubleRecord>([](Dlg1DoubleRecord& r) {
        r.m_value = 135.0;
        return KC_IDOK;
    });
    ASSERT_EQ(c.Doc().EditStairMeasure(20, 0), KC_CMD_DONE);
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(ban.m_side_parts[f].m_valid_mask, 0) << f;
        EXPECT_EQ(ban.m_side_parts[f].m_held.mask, 7) << f;
        EXPECT_EQ(ban.m_side_parts[3 + f].m_valid_mask, 7) << f;
    }
    ASSERT_EQ(c.m_notes.m_texts.size(), 1u);
    const std::u16string& text = c.m_notes.m_texts[0];
    // The posts stand 300 mm beyond the handrail: their lines meet before the corner, so no post
    // finds room under the handrail, whose length is named too.
    EXPECT_TRUE(text.starts_with(u"Das Geländer innen im 1. und 2. Lauf wurde weggelassen: mit den gesetzten "
                                 u"Abständen und Enden hätte der Handlauf dort eine Länge von 285.8 mm und 285.8 mm, "
                                 u"und unter ihm bliebe mit Pfostenachsen 600.0 mm und 600.0 mm neben der "
                                 u"Stufenkante kein Platz für einen Pfosten. Es wird wieder gebaut"))
        << KCToUtf8(text);
    EXPECT_TRUE(events_at_message.empty());
    // The tree drops the inner railing's group with the refresh.
    EXPECT_EQ(c.m_shell.m_events, (std::vector<std::string>{"tree", "properties", "views 2"}));
    EXPECT_EQ(ban.m_held_back, 0);

    // Still held back after an edit of the outer side: nothing more is said.
    c.Reset();
    AcceptAs(c, "DlgBanConstr");
    ASSERT_EQ(c.Doc().EditBanisterConstr(1), KC_CMD_DONE);
    EXPECT_EQ(ban.m_side_parts[0].m_valid_mask, 0);
    EXPECT_TRUE(c.m_notes.m_texts.empty());

    // The turn as made: the railing is back on both flights, without a word.
    c.Reset();
    c.m_runner.On<Dlg1DoubleRecord>([](Dlg1DoubleRecord& r) {
        r.m_value = 90.0;
        return KC_IDOK;
    });
    ASSERT_EQ(c.Doc().EditStairMeasure(20, 0), KC_CMD_DONE);
    EXPECT_EQ(ban.m_side_parts[0].m_valid_mask, 7);
    EXPECT_EQ(ban.m_side_parts[1].m_valid_mask, 7);
    EXPECT_TRUE(c.m_notes.m_texts.empty());
}

}  // namespace

// An inner railing held back for want of length is still the railing the user chose: the sides
// dialog shows it switched on (the stairwell dialog of three flights its elements), and OK
// without a change keeps it held back, so that it is built
// again (and the tree shows it again) once the flights are long enough; switched off there, it
// is given up and stays off.
TEST(RailingHeldBack, TheSidesDialogKeepsItAsChosen)
{
    struct Case {
        const char* name;
        StairSetup setup;
        double width, angle;  // width 0: as made
    };
    const Case cases[] = {
        {"two flights, winding steps", {KC_KIND_STAIR, 2}, 0.0, 135.0},
        {"three flights, winding steps, 800 wide", {KC_KIND_STAIR, 3}, 800.0, 120.0},
        {"two flights, rectangular steps", {KC_KIND_RECT_STAIR, 2, 2, 0}, 0.0, 135.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CommandDoc c(k.setup);
        c.Doc().OnNewDocument();
        ACBanister& ban = Ban(c.Doc());
        const int nfl = k.setup.nflights;
        auto distance = [&](double d) {
            c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
                r.m_dhr = d;
                r.m_dhr_post = d;
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditBanisterHandrail(0, 0), KC_CMD_DONE);
        };
        auto held = [&] {
            int mask = 0;
            for (int f = 0; f < nfl; ++f)
                if (ban.m_side_parts[f].m_valid_mask == 0 && ban.m_side_parts[f].m_held.mask != 0)
                    mask |= 1 << f;
            return mask;
        };
        auto built = [&] {
            int mask = 0;
            for (int f = 0; f < nfl; ++f)
                if (ban.m_side_parts[f].m_valid_mask != 0)
                    mask |= 1 << f;
            return mask;
        };
        int shown = -1;
        auto sides = [&](int inner) {
            c.m_runner.On<DlgBanSidePartsRecord>([&shown, inner](DlgBanSidePartsRecord& r) {
                shown = r.m_inner_railing;
                if (inner >= 0)
                    r.m_inner_railing = inner;
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditBanisterSideParts(), KC_CMD_DONE);
        };
        auto tree_filled = [&] {
            return std::count(c.m_shell.m_events.begin(), c.m_shell.m_events.end(), "tree") > 0;
        };
        const int all = (1 << nfl) - 1;
        ASSERT_EQ(built(), all);
        distance(300.0);
        if (k.width > 0.0) {
            c.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& r) {
                r.m_value = k.width;
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditStairMeasure(7, 0), KC_CMD_DONE);
        }
        c.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& r) {
            r.m_value = k.angle;
            return KC_IDOK;
        });
        for (int t = 0; t + 1 < nfl; ++t)
            ASSERT_EQ(c.Doc().m_stair ? c.Doc().EditStairMeasure(20 + t, 0) : c.Doc().EditRectStairMeasure(20 + t, 0),
                      KC_CMD_DONE);
        const int was_held = held();
        ASSERT_NE(was_held, 0);
        const int elements = ban.m_side_parts[0].ChosenElements();

        // OK as shown: still held back, nothing said, nothing lost.
        c.Reset();
        sides(-1);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(held(), was_held);
        EXPECT_EQ(built() | held(), all);
        EXPECT_EQ(ban.m_side_parts[0].ChosenElements(), elements);
        EXPECT_EQ(ban.m_io_different, 0);
        EXPECT_TRUE(c.m_notes.m_texts.empty());
        // The stairwell dialog of three flights alike: its elements as chosen, kept held back.
        if (nfl == 3) {
            bool handrail_off = true;
            c.m_runner.On<DlgBanInnerConnectRecord>([&handrail_off](DlgBanInnerConnectRecord& r) {
                handrail_off = r.m_no_handrail != 0;
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditBanisterInnerConnect(), KC_CMD_DONE);
            EXPECT_FALSE(handrail_off);
            EXPECT_EQ(held(), was_held);
            EXPECT_EQ(ban.m_side_parts[1].ChosenElements(), 7);
            EXPECT_TRUE(c.m_notes.m_texts.empty());
        }

        // The handrail back at the edge: the flights are long enough again, the railing is built
        // on every inner flight and the tree shows it.
        c.Reset();
        distance(0.0);
        EXPECT_EQ(held(), 0);
        EXPECT_EQ(built(), all);
        EXPECT_TRUE(tree_filled()) << ::testing::PrintToString(c.m_shell.m_events);
        EXPECT_TRUE(c.m_notes.m_texts.empty());

        // An edit that gives nothing back leaves the tree as it is.
        c.Reset();
        AcceptAs(c, "DlgBanConstr");
        ASSERT_EQ(c.Doc().EditBanisterConstr(1), KC_CMD_DONE);
        EXPECT_FALSE(tree_filled()) << ::testing::PrintToString(c.m_shell.m_events);

        // Held back again and switched off by the user: given up for good.
        distance(300.0);
        ASSERT_EQ(held(), was_held);
        sides(0);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(held(), 0);
        EXPECT_EQ(built(), 0);
        distance(0.0);
        EXPECT_EQ(built(), 0);
        sides(-1);
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(built(), 0);
        // Switched on again: every flight as a new railing.
        sides(1);
        EXPECT_EQ(built(), all);
    }
}
