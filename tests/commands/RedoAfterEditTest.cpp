// Redo after an edit: an undone state never comes back over a change made after the undo. Every
// command that changes the stair ends the redo, also those that take no backup (a post set with
// a click, the ceiling thickness, the stringer options ...); their undo stays as it was: after
// an undo there is none, otherwise it goes back to the state before the command before them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands/DlgBanCtrlHRecord.h"
#include "commands/DlgPrjDataRecord.h"
#include "commands/DlgStepMountRecord.h"
#include "tests/commands/CommandFixture.h"
#include "tests/document/ProjectFileHelpers.h"
#include "tests/model/RealStairs.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;
using projtest::Bytes;

namespace {

ACBanister& Railing(CKalvornDoc& d) { return d.m_stair ? d.m_stair->m_banister : d.m_rect_stair->m_banister; }

// The middle of the railing line of flight 1 of a side (1 inner, 0 outer).
double MiddleOfFlight1(CKalvornDoc& d, int inner) { return Railing(d).m_side_parts[inner ? 0 : 3].m_line.m_length / 2.0; }

// The middle between the first two posts of a side part (where a click sets a post).
template <class SidePart>
double BetweenFirstPosts(const SidePart& sp)
{
    EXPECT_GE(sp.m_nposts, 2);
    return (sp.m_posts[0].m_station + sp.m_posts[1].m_station) / 2.0;
}

// The railing view of a side in a pick mode, as the construction tree leaves it.
void PickOn(CKalvornDoc& d, int view, int pick)
{
    d.SetViewItem(view, 0);
    d.m_tree_command = pick;
}

struct RedoCase {
    const char* name;
    StairSetup setup;
    // What the stair has before the first edit (a post picked, points to delete).
    std::function<void(CommandDoc&)> prepare;
    // The command after the undo.
    std::function<void(CommandDoc&)> edit;
    // The command takes a backup of its own (then undo gives back the stair before it).
    bool backup = false;
};

// The first edit, which takes a backup and is undone: the run direction reversed.
void ReverseDirection(CKalvornDoc& d)
{
    const int dir = d.m_stair        ? d.m_stair->m_info.m_direction
                    : d.m_rect_stair ? d.m_rect_stair->m_info.m_direction
                                     : d.m_spiral_stair->m_info.m_direction;
    ASSERT_EQ(d.SetDirection(dir > 0 ? -1 : 1), KC_CMD_DONE);
}

const StairSetup kStair{KC_KIND_STAIR, 2};
const StairSetup kRect{KC_KIND_RECT_STAIR, 2};
const StairSetup kSpiral{KC_KIND_SPIRAL_STAIR, 1};

std::vector<RedoCase> Cases()
{
    return {
        {"post set", kStair, nullptr,
         [](CommandDoc& c) {
             PickOn(c.Doc(), 512, 0x801);
             c.Doc().EditBanisterItem(0, 0, BetweenFirstPosts(Railing(c.Doc()).m_side_parts[0]), 0.0);
         }},
        {"post set rect", kRect, nullptr,
         [](CommandDoc& c) {
             PickOn(c.Doc(), 513, 0x801 | 0x2000);
             c.Doc().EditRectBanisterItem(0, 0, BetweenFirstPosts(Railing(c.Doc()).m_side_parts[3]), 0.0);
         }},
        {"control point set on the railing", kStair, nullptr,
         [](CommandDoc& c) {
             PickOn(c.Doc(), 512, 0x805);
             c.Doc().EditBanisterItem(0, 0, MiddleOfFlight1(c.Doc(), 1), 0.0);
         }},
        {"control point set on a stringer", kStair, nullptr,
         [](CommandDoc& c) {
             const ACStrings& s = c.Doc().m_stair->m_strings[0];
             PickOn(c.Doc(), 1024, 0x805);
             c.Doc().EditBanisterItem(0, 0, (s.m_upper[0].m_station + s.m_upper[s.m_nupper - 1].m_station) / 2.0, 1e6);
         }},
        {"posts deleted",
         kStair,
         [](CommandDoc& c) { Railing(c.Doc()).SelectAllPostsOfFlight(0, 1); },
         [](CommandDoc& c) {
             c.m_notes.m_answers = {KC_IDYES};
             PickOn(c.Doc(), 512, 0x802);
             c.Doc().DeletePostOrControlPoint(2050);
         },
         true},
        {"control points deleted",
         kStair,
         [](CommandDoc& c) {
             realstairs::AddStringerPoints(c.Doc().m_stair->m_strings);
             ACStrings& s = c.Doc().m_stair->m_strings[0];
             s.AddControlPoint((s.m_upper[1].m_station + s.m_upper[s.m_nupper - 1].m_station) / 2.0, 1e6);
             s.SelectControlPoint(2, 1);
         },
         [](CommandDoc& c) {
             c.m_notes.m_answers = {KC_IDYES};
             PickOn(c.Doc(), 1024, 0x806);
             c.Doc().DeletePostOrControlPoint(2054);
         },
         true},
        {"posts copied",
         kStair,
         [](CommandDoc& c) {
             Railing(c.Doc()).AddPostAt(1, 0, MiddleOfFlight1(c.Doc(), 1), 0);
             Railing(c.Doc()).Recalc(-1, -1);
         },
         [](CommandDoc& c) {
             c.m_notes.m_answers = {KC_IDYES};
             c.Doc().CopyPostsToOtherSide(1);
         }},
        {"ceiling thickness", kStair, nullptr, [](CommandDoc& c) { c.Doc().SetCeilingThickness(333.0); }},
        {"ceiling thickness rect", kRect, nullptr, [](CommandDoc& c) { c.Doc().SetCeilingThickness(333.0); }},
        {"rises", kStair, nullptr,
         [](CommandDoc& c) { c.Doc().SetRises(c.Doc().m_stair->m_dim.m_nrises + 1, 0); }},
        {"stringer options", kStair, nullptr,
         [](CommandDoc& c) { c.Doc().SetStringerOptions(c.Doc().m_stair->m_strings[0].m_options ^ 2); }},
        {"stringer options rect", kRect, nullptr,
         [](CommandDoc& c) { c.Doc().SetStringerOptions(c.Doc().m_rect_stair->m_strings[0].m_options ^ 4); }},
        {"stringer end", StairSetup{KC_KIND_RECT_STAIR, 2, 0, 3}, nullptr,
         [](CommandDoc& c) { ASSERT_EQ(c.Doc().CycleStringerEnd(0), KC_CMD_DONE); }},
        {"step supports", kStair, nullptr,
         [](CommandDoc& c) {
             c.m_runner.On<DlgStepMountRecord>([](DlgStepMountRecord& r) {
                 r.m_use_supports = r.m_use_supports ? 0 : 1;
                 return KC_IDOK;
             });
             ASSERT_EQ(c.Doc().EditStepMount(), KC_CMD_DONE);
         }},
        {"project data", kRect, nullptr,
         [](CommandDoc& c) {
             c.m_runner.On<DlgPrjDataRecord>([](DlgPrjDataRecord& r) {
                 ACProjectData::Field fields[ACProjectData::FIELD_COUNT];
                 r.m_project_data.GetFieldTable1(fields);
                 ACProjectData::SetField(fields[1], u"Treppe Haus 2");
                 return KC_IDOK;
             });
             ASSERT_EQ(c.Doc().EditProjectData(), KC_CMD_DONE);
         }},
        {"control heights", kStair, nullptr,
         [](CommandDoc& c) {
             c.m_runner.On<DlgBanCtrlHRecord>([](DlgBanCtrlHRecord& r) {
                 r.m_ctrl_height_1 = 1050.0;
                 return KC_IDOK;
             });
             ASSERT_EQ(c.Doc().EditBanisterControlHeights(), KC_CMD_DONE);
         }},
        {"fill thickness", kSpiral, nullptr, [](CommandDoc& c) { c.Doc().SetFillThickness(37.0); }},
        {"spiral post set", kSpiral, nullptr,
         [](CommandDoc& c) {
             // The click's position on the handrail's line, for a station on the post line.
             const ACSpiralBanister& b = c.Doc().m_spiral_stair->m_banister;
             const ACSpiralBanisterSP& sp = b.m_sides[1];
             PickOn(c.Doc(), 513, 2049 | 0x2000);
             c.Doc().EditSpiralBanisterItem(0, 0, BetweenFirstPosts(sp) * b.GetArcRadius(0, sp) / sp.m_post_arc.m_radius);
         }},
    };
}

class RedoAfterEdit : public testing::TestWithParam<RedoCase> {};

// After an undo: the command disables redo, undo stays as the undo left it, and a redo does
// nothing, so the command's change is kept.
TEST_P(RedoAfterEdit, AfterAnUndoTheEditIsKept)
{
    const RedoCase& k = GetParam();
    CommandDoc c(k.setup);
    CKalvornDoc& d = c.Doc();
    if (k.prepare)
        k.prepare(c);
    ReverseDirection(d);
    d.OnEditUndo();
    ASSERT_EQ(d.m_undo, 0);
    ASSERT_EQ(d.m_redo, 1);
    const Bytes undone = projtest::SaveBytes(d);

    k.edit(c);
    const Bytes edited = projtest::SaveBytes(d);
    ASSERT_FALSE(edited == undone) << "the command changed nothing";
    EXPECT_EQ(d.m_redo, 0);
    EXPECT_EQ(d.m_undo, k.backup ? 1 : 0);

    d.OnEditRedo();
    EXPECT_TRUE(projtest::SaveBytes(d) == edited) << "redo threw the edit away";
    EXPECT_EQ(d.m_redo, 0);
}

// Without an undo before it: the command leaves the undo of the command before it (or takes
// its own); undo and redo then go as they went before.
TEST_P(RedoAfterEdit, UndoAfterTheEditAsBefore)
{
    const RedoCase& k = GetParam();
    CommandDoc c(k.setup);
    CKalvornDoc& d = c.Doc();
    if (k.prepare)
        k.prepare(c);
    const Bytes first = projtest::SaveBytes(d);
    ReverseDirection(d);
    const Bytes reversed = projtest::SaveBytes(d);
    k.edit(c);
    const Bytes edited = projtest::SaveBytes(d);
    ASSERT_FALSE(edited == reversed) << "the command changed nothing";
    EXPECT_EQ(d.m_undo, 1);
    EXPECT_EQ(d.m_redo, 0);

    d.OnEditUndo();
    EXPECT_TRUE(projtest::SaveBytes(d) == (k.backup ? reversed : first));
    EXPECT_EQ(d.m_redo, 1);
    d.OnEditRedo();
    EXPECT_TRUE(projtest::SaveBytes(d) == edited);
    EXPECT_EQ(d.m_undo, 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, RedoAfterEdit, testing::ValuesIn(Cases()), cmdtest::CaseName<RedoCase>);

// What does not change the stair leaves the redo: the posts of a flight marked for the distance
// dialog, which is cancelled, and another dialog cancelled.
TEST(RedoAfterEdit, WhatChangesNothingKeepsTheRedo)
{
    CommandDoc c(kStair);
    CKalvornDoc& d = c.Doc();
    ReverseDirection(d);
    d.OnEditUndo();
    const Bytes undone = projtest::SaveBytes(d);

    PickOn(d, 512, 0x804);
    d.EditBanisterItem(1, 0, 0.0, 0.0);  // the distance dialog, cancelled
    EXPECT_EQ(c.m_runner.m_shown, std::vector<std::string>{"DlgBanPosts"});
    EXPECT_EQ(d.EditStepMount(), KC_CMD_NOT_DONE);
    EXPECT_EQ(d.m_redo, 1);

    d.OnEditRedo();
    EXPECT_FALSE(projtest::SaveBytes(d) == undone);
    d.OnEditUndo();
    EXPECT_TRUE(projtest::SaveBytes(d) == undone);
}

}  // namespace
