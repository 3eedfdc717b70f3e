// Edits a user makes in the railing, stringer, step and step-mode commands open as the stair
// they left: each case plays the user's steps, then saves, opens and saves again. The open
// succeeds, the second file is the first, the stair read equals the stair saved, and what the
// user sees of the edit (corner posts, stringer options, a refused going, the step mode's plan)
// is checked on the stair in memory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/DlgBanBoomsRecord.h"
#include "commands/DlgBanCornerPostsRecord.h"
#include "commands/DlgBanFBRecord.h"
#include "commands/DlgSpiralLandingRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgConstructionRecord.h"
#include "commands/DlgStepRecord.h"
#include "model/railing/PostRecord.h"
#include "tests/commands/RoundTripCheck.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;
using projtest::Bytes;

namespace {

// The corner posts of a railing side part.
int CornerPosts(const ACBanisterSidePart& sp)
{
    int n = 0;
    for (int i = 0; i < sp.m_nposts; ++i)
        if (sp.m_posts[i].m_flags & POST_FLAG_CORNER)
            ++n;
    return n;
}

ACBanister& Railing(CommandDoc& c)
{
    return c.Doc().m_stair ? c.Doc().m_stair->m_banister : c.Doc().m_rect_stair->m_banister;
}

// "Eckpfosten setzen" between flights 1 and 2 on one side (0 inner, 1 "Geländer aussen").
void SetCornerPost(CommandDoc& c, int side)
{
    c.m_runner.On<DlgBanCornerPostsRecord>([](DlgBanCornerPostsRecord& r) {
        r.m_corner_post_12 = 1;
        return KC_IDOK;
    });
    ASSERT_EQ(c.Doc().EditBanisterCornerPosts(side), KC_CMD_DONE);
    ASSERT_EQ(CornerPosts(Railing(c).m_side_parts[3 * side]), 1);
}

void SetOuterCornerPost(CommandDoc& c) { SetCornerPost(c, 1); }

// The corner post stands at the end of flight 1 and at the start of flight 2 of that side; the
// other side has none.
void ExpectCornerPost(CommandDoc& c, int side)
{
    const ACBanister& b = Railing(c);
    EXPECT_EQ(CornerPosts(b.m_side_parts[3 * side]), 1);
    EXPECT_EQ(CornerPosts(b.m_side_parts[3 * side + 1]), 1);
    EXPECT_EQ(b.m_side_parts[3 * side].m_corner_post & 2, 2);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(CornerPosts(b.m_side_parts[3 * (1 - side) + f]), 0) << f;
}

void ExpectOuterCornerPost(CommandDoc& c) { ExpectCornerPost(c, 1); }

// "Handlauf": the handrail's distance from the stair edge on the inner side.
void SetHandrailDistance(CommandDoc& c, double d)
{
    c.m_runner.On<DlgBanHandrailRecord>([d](DlgBanHandrailRecord& r) {
        r.m_dhr = d;
        return KC_IDOK;
    });
    ASSERT_EQ(c.Doc().EditBanisterHandrail(0, 0), KC_CMD_DONE);
}

// "Stufen bearbeiten" on step `step`, the going typed.
int SetStepGoing(CommandDoc& c, int step, double going)
{
    c.m_runner.On<DlgStepRecord>([going](DlgStepRecord& r) {
        r.m_going = going;
        return KC_IDOK;
    });
    return c.Doc().EditStepGoing(step);
}

int SwitchStepMode(CommandDoc& c)
{
    c.m_notes.m_answers.push_back(KC_IDYES);
    return c.Doc().SwitchRectStairDimensionMode();
}

struct Case {
    const char* name;
    StairSetup setup;
    std::function<void(CommandDoc&)> steps;   // the user's steps
    std::function<void(CommandDoc&)> check;   // what the user sees of them (may be empty)
    // A command given after the save to the stair kept and to the stair opened alike: both
    // leave the same file (may be empty).
    std::function<void(CommandDoc&)> next = {};
};

std::vector<Case> Cases()
{
    const StairSetup winding2{KC_KIND_STAIR, 2}, rect2{KC_KIND_RECT_STAIR, 2}, rect3{KC_KIND_RECT_STAIR, 3};
    std::vector<Case> cases;
    // Corner posts stay where the posts are laid out anew.
    for (const StairSetup& s : {winding2, rect2}) {
        const std::string kind = s.kind == KC_KIND_STAIR ? "winding steps" : "rectangular steps";
        cases.push_back({"corner post, storey height 1800", s,
                         [](CommandDoc& c) {
                             SetOuterCornerPost(c);
                             EXPECT_EQ(c.Doc().SetStoreyHeight(1800.0), KC_CMD_DONE);
                         },
                         ExpectOuterCornerPost});
        cases.push_back({"corner post, construction type", s,
                         [](CommandDoc& c) {
                             SetOuterCornerPost(c);
                             c.m_runner.On<DlgConstructionRecord>([](DlgConstructionRecord& r) {
                                 r.m_constr.m_type = 0;
                                 return KC_IDOK;
                             });
                             EXPECT_EQ(c.Doc().EditConstruction(), KC_CMD_DONE);
                         },
                         ExpectOuterCornerPost});
        cases.push_back({"corner post, direction", s,
                         [](CommandDoc& c) {
                             SetOuterCornerPost(c);
                             c.Doc().SetDirection(-1);
                         },
                         ExpectOuterCornerPost});
    }
    // The posts of flight 1 deleted (the corner post stays) and the deletion undone: the posts
    // come back selected, the corner post among them.
    for (const StairSetup& s : {winding2, rect2})
        cases.push_back({"corner post, posts deleted and undone", s,
                         [](CommandDoc& c) {
                             SetOuterCornerPost(c);
                             Railing(c).SelectAllPostsOfFlight(0, 0);
                             c.Doc().SetViewItem(513, 0);
                             c.Doc().m_tree_command = 0x802 | 0x2000;
                             c.m_notes.m_answers.push_back(KC_IDYES);
                             c.Doc().DeletePostOrControlPoint(2050);
                             c.Doc().OnEditUndo();
                         },
                         [](CommandDoc& c) {
                             ExpectOuterCornerPost(c);
                             const ACBanisterSidePart& sp = Railing(c).m_side_parts[3];
                             EXPECT_NE(sp.m_posts[sp.m_nposts - 1].m_flags & POST_FLAG_SELECTED, 0);
                         }});
    // Posts copied to the other side: each side keeps the corner posts it asks for.
    for (const StairSetup& s : {winding2, rect2, StairSetup{KC_KIND_STAIR, 3}, rect3})
        for (int side : {0, 1})
            for (int to_outer : {1, 0})
                cases.push_back({"corner post, posts copied to the other side", s,
                                 [side, to_outer](CommandDoc& c) {
                                     SetCornerPost(c, side);
                                     c.m_notes.m_answers.push_back(KC_IDYES);
                                     c.Doc().CopyPostsToOtherSide(to_outer);
                                 },
                                 [side](CommandDoc& c) { ExpectCornerPost(c, side); }});
    // The stringers' edge options.
    for (int constr : {2, 3})
        for (int flags : {0, 0x4, 0x6}) {
            cases.push_back({"stringer options", {KC_KIND_STAIR, 2, 0, constr},
                             [flags](CommandDoc& c) { c.Doc().SetStringerOptions(flags); },
                             [flags](CommandDoc& c) {
                                 EXPECT_EQ(c.Doc().m_stair->m_strings[0].m_edge_options, flags);
                                 EXPECT_EQ(c.Doc().m_stair->m_strings[1].m_edge_options, flags);
                             }});
        }
    // A file without the edge options opens with the rounded stringers of a new stair.
    cases.push_back({"stringer options absent from the file", winding2,
                     [](CommandDoc& c) { c.Doc().SetStringerOptions(0x4); },
                     [](CommandDoc& c) {
                         Bytes f = projtest::SaveBytes(c.Doc());
                         for (int k = 0; k < 2; ++k)
                             projtest::Rename(f, projtest::FindKey(f, {{16, 0}, {1072, k}}, 7545), projtest::kUnusedKey);
                         KCLoadedProject loaded;
                         ASSERT_TRUE(KCReadProjectFromMemory(f.data(), f.size(), loaded).Ok());
                         EXPECT_EQ(loaded.m_stair->m_strings[0].m_edge_options, 2);
                         EXPECT_EQ(loaded.m_stair->m_strings[1].m_edge_options, 2);
                     }});
    // A long going on step 13 of two flights of 7 + 7 steps: kept up to what the flight takes,
    // refused beyond, with the stair as it was.
    for (double going : {274.0, 1700.0}) {
        cases.push_back({"step going", rect2,
                         [going](CommandDoc& c) { EXPECT_EQ(SetStepGoing(c, 13, going), KC_CMD_DONE); },
                         [going](CommandDoc& c) { EXPECT_EQ(c.Doc().m_rect_stair->m_dim.m_gplus[1], going); }});
    }
    for (double going : {1800.0, 1900.0, 1999.0, 2000.0}) {
        cases.push_back({"step going refused", rect2,
                         [going](CommandDoc& c) {
                             const ACRectStairDim before = c.Doc().m_rect_stair->m_dim;
                             c.m_notes.m_texts.clear();
                             EXPECT_EQ(SetStepGoing(c, 13, going), KC_CMD_FAILED);
                             EXPECT_EQ(c.m_notes.m_texts.size(), 1u);
                             const ACRectStairDim& d = c.Doc().m_rect_stair->m_dim;
                             EXPECT_EQ(d.m_gplus[1], before.m_gplus[1]);
                             EXPECT_EQ(d.m_nsteps[0], before.m_nsteps[0]);
                             EXPECT_EQ(d.m_nsteps[1], before.m_nsteps[1]);
                             EXPECT_EQ(d.m_going_of_wline[0], before.m_going_of_wline[0]);
                         },
                         nullptr});
    }
    // The inner handrail joint between flights 2 and 3 after the handrail distance.
    for (double d : {237.0, 245.0, 252.0}) {
        cases.push_back({"handrail distance, storey height", rect3,
                         [d](CommandDoc& c) {
                             SetHandrailDistance(c, d);
                             EXPECT_EQ(c.Doc().SetStoreyHeight(2900.0), KC_CMD_DONE);
                         },
                         nullptr});
        cases.push_back({"handrail distance, start direction", rect3,
                         [d](CommandDoc& c) {
                             SetHandrailDistance(c, d);
                             EXPECT_EQ(c.Doc().SetStartDirection(90.0), KC_CMD_DONE);
                         },
                         nullptr});
    }
    // A handrail distance the middle flight is too short for: its railing is held back, in the
    // stair opened as in the stair saved (the file keeps it as chosen); the distance taken back
    // and a new storey height give it back alike.
    cases.push_back({"handrail distance, middle flight too short", rect3,
                     [](CommandDoc& c) {
                         SetHandrailDistance(c, 300.0);
                         EXPECT_EQ(c.Doc().SetStoreyHeight(2200.0), KC_CMD_DONE);
                     },
                     [](CommandDoc& c) {
                         EXPECT_EQ(Railing(c).m_side_parts[1].m_valid_mask, 0);
                         EXPECT_EQ(Railing(c).m_side_parts[1].ChosenElements(), 7);
                     },
                     [](CommandDoc& c) {
                         SetHandrailDistance(c, 0.0);
                         EXPECT_EQ(c.Doc().SetStoreyHeight(2900.0), KC_CMD_DONE);
                         EXPECT_EQ(Railing(c).m_side_parts[1].m_valid_mask, 7);
                     }});
    // A landing between the three flights with a handrail distance the middle flight is then too
    // short for: its railing is held back at once, as the stair opened holds it (without the
    // distance the middle flight keeps its railing).
    for (const auto& [d, shown] : {std::pair{0.0, 7}, {150.0, 0}, {300.0, 0}})
        cases.push_back({"handrail distance, landing", rect3,
                         [d](CommandDoc& c) {
                             if (d > 0.0)
                                 SetHandrailDistance(c, d);
                             EXPECT_EQ(c.Doc().SetLandingOption(1), KC_CMD_DONE);
                             EXPECT_EQ(c.Doc().m_rect_stair->m_info.m_nwlines, 3);
                         },
                         [shown](CommandDoc& c) {
                             const ACBanisterSidePart& sp = Railing(c).m_side_parts[1];
                             EXPECT_EQ(sp.m_valid_mask, shown);
                             EXPECT_EQ(sp.ChosenElements(), 7);
                             EXPECT_TRUE(sp.IsValid());
                         },
                         [](CommandDoc& c) {
                             SetHandrailDistance(c, 0.0);
                             EXPECT_EQ(c.Doc().SetStoreyHeight(2900.0), KC_CMD_DONE);
                             const ACBanister& b = Railing(c);
                             EXPECT_EQ(b.m_side_parts[1].m_valid_mask, 7);
                             EXPECT_EQ(b.m_side_parts[0].m_r1, 0.0);
                             EXPECT_EQ(b.m_side_parts[1].m_r1, 0.0);
                         }});
    // A spiral railing's fill and foot-bracket ends "Anfang nicht abknicken" / "Ende nicht
    // abknicken" on its outer side (the side with a railing): the stair opened has them as well,
    // and the fill's end along the landing, not bent, is drawn otherwise.
    for (const int fb : {0, 1})
        for (const int ends : {1, 2, 3}) {
            const bool drawn_otherwise = !fb && (ends & 2);
            const int bits = ends << (fb ? 4 : 2);
            const auto drawn_before = std::make_shared<std::string>();
            cases.push_back({fb ? "spiral foot bracket ends not bent" : "spiral fill ends not bent",
                             StairSetup{KC_KIND_SPIRAL_STAIR, 1},
                             [=](CommandDoc& c) {
                                 // A landing at the top: the railing runs level along it.
                                 c.m_runner.On<DlgSpiralLandingRecord>([](DlgSpiralLandingRecord& r) {
                                     r.m_landing_type = SPIRAL_LANDING_RECTANGULAR;
                                     r.m_landing_length = 1000.0;
                                     return KC_IDOK;
                                 });
                                 ASSERT_EQ(c.Doc().EditSpiralLanding(), KC_CMD_DONE);
                                 if (fb) {
                                     c.m_runner.On<DlgBanFBRecord>([](DlgBanFBRecord& r) {
                                         r.m_fb_use = 1;
                                         return KC_IDOK;
                                     });
                                     ASSERT_EQ(c.Doc().EditSpiralBanisterFB(1), KC_CMD_DONE);
                                 }
                                 *drawn_before = roundtrip::SeenText(*c.Doc().m_spiral_stair);
                                 c.m_runner.On<DlgBanBoomsRecord>([=](DlgBanBoomsRecord& r) {
                                     r.m_bend_mask |= bits;
                                     return KC_IDOK;
                                 });
                                 if (fb)
                                     c.Doc().EditSpiralBanisterFBEnds(0, 0);
                                 else
                                     c.Doc().EditSpiralBanisterBoomsAndBeams(0, 0, 0);
                             },
                             [=](CommandDoc& c) {
                                 SCOPED_TRACE("ends " + std::to_string(ends));
                                 EXPECT_EQ(c.Doc().m_spiral_stair->m_banister.m_sides[1].m_bend_mask, bits);
                                 if (drawn_otherwise)
                                     EXPECT_TRUE(roundtrip::SeenText(*c.Doc().m_spiral_stair) != *drawn_before)
                                         << "the end not bent changes nothing drawn";
                                 const Bytes f = projtest::SaveBytes(c.Doc());
                                 EXPECT_NE(projtest::FindKey(f, {{16, 0}, {2010, 0}, {2020, 1}}, 21175), SIZE_MAX);
                                 EXPECT_EQ(projtest::FindKey(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21175), SIZE_MAX);
                             }});
        }
    // A spiral railing side of a file without the ends not bent (as saved before they were kept)
    // opens with none.
    cases.push_back({"spiral ends not bent absent from the file", StairSetup{KC_KIND_SPIRAL_STAIR, 1},
                     [](CommandDoc& c) {
                         c.m_runner.On<DlgBanBoomsRecord>([](DlgBanBoomsRecord& r) {
                             r.m_bend_mask |= 8;
                             return KC_IDOK;
                         });
                         c.Doc().EditSpiralBanisterBoomsAndBeams(1, 0, 1);
                     },
                     [](CommandDoc& c) {
                         Bytes f = projtest::SaveBytes(c.Doc());
                         projtest::Rename(f, projtest::FindKey(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21175),
                                          projtest::kUnusedKey);
                         KCLoadedProject loaded;
                         ASSERT_TRUE(KCReadProjectFromMemory(f.data(), f.size(), loaded).Ok());
                         EXPECT_EQ(loaded.m_spiral_stair->m_banister.m_sides[0].m_bend_mask, 0);
                         EXPECT_EQ(c.Doc().m_spiral_stair->m_banister.m_sides[0].m_bend_mask, 8);
                     }});
    // The step mode and back: no lengths of flights or landings the stair does not have.
    for (int flights = 1; flights <= 3; ++flights) {
        const StairSetup s{KC_KIND_RECT_STAIR, flights};
        cases.push_back({"step mode", s, [](CommandDoc& c) { EXPECT_EQ(SwitchStepMode(c), KC_CMD_DONE); },
                         [flights](CommandDoc& c) {
                             const ACRectStairDim& d = c.Doc().m_rect_stair->m_dim;
                             EXPECT_EQ(d.m_mode, 1);
                             for (int f = flights; f < 3; ++f)
                                 EXPECT_EQ(d.m_l[f], 0.0) << f;
                         }});
        cases.push_back({"step mode and back", s,
                         [](CommandDoc& c) {
                             EXPECT_EQ(SwitchStepMode(c), KC_CMD_DONE);
                             EXPECT_EQ(SwitchStepMode(c), KC_CMD_DONE);
                         },
                         [](CommandDoc& c) { EXPECT_EQ(c.Doc().m_rect_stair->m_dim.m_mode, 0); }});
    }
    return cases;
}

}  // namespace

TEST(ReachableStairs, EditsOpenAsSaved)
{
    roundtrip::Opened again;
    for (const Case& k : Cases()) {
        const StairSetup& s = k.setup;
        SCOPED_TRACE(std::string(k.name) + " (kind " + std::to_string(s.kind) + ", " + std::to_string(s.nflights) +
                     " flights, construction " + std::to_string(s.constr_type) + ")");
        CommandDoc c(s);
        c.Doc().OnNewDocument();
        k.steps(c);
        if (k.check)
            k.check(c);
        std::string field;
        EXPECT_EQ(roundtrip::RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
        if (k.next) {
            k.next(c);
            again.Reset();
            KCSetUserNotifier(&again.m_notes);
            k.next(again);
            KCSetUserNotifier(&c.m_notes);
            again.Doc().m_3d = c.Doc().m_3d;
            EXPECT_TRUE(projtest::SaveBytes(c.Doc()) == projtest::SaveBytes(again.Doc()))
                << "the next command gives the stair opened another file";
        }
    }
}
