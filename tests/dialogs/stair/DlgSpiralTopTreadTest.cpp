/*
 * Tests the dialog for the exit construction of a spiral stair. It chooses whether the last step
 * sits one rise below the ceiling or at floor level, with or without a mitre, an offset, and a
 * fixing like the steps. Record writes the construction type, level, option and last-step width
 * into the fixture's stair, copies it, and fills a dialog record from it; TearDown checks that the
 * stair still equals that copy. The cases show a tread code whose hundreds follow the type, tens
 * the level and units the mitre option, and the tests trace how buttons and picture clicks change
 * that code, the shown items and the stored option.
 */
#include "dialogs/stair/DlgSpiralTopTread.h"

#include <algorithm>

#include "tests/dialogs/stair/SpiralDialogFixture.h"
#include "tests/model/StairCompare.h"

namespace {

using D = DlgSpiralTopTread;
using kctest::RunModal;
using stairdlg::ClickAuto;
using stairdlg::DisplayList;
using stairdlg::Object;
using stairdlg::Region;
using Words = std::vector<std::int16_t>;

// Whether a list places `object` at (dx, dy).
bool Places(const Words& w, int object, int dx, int dy)
{
    // Scans each start index that has three words after it. Writing i + 3 < size keeps w[i + 3] in
    // range and gives no match on lists shorter than four words, without unsigned underflow.
    for (std::size_t i = 0; i + 3 < w.size(); ++i)
        if (w[i] == 576 && w[i + 1] == object && w[i + 2] == dx && w[i + 3] == dy)
            return true;
    return false;
}

class SpiralTopTread : public spiraltest::Fixture {
protected:
    // The dialog for a stair of construction type `type` whose last step lies at `level` with
    // the stored exit option `option`.
    DlgSpiralTopTreadRecord Record(int type, int level, int option, int like_steps = 0, double width = 600.0)
    {
        stair.m_constr.m_type = type;
        stair.m_constr.m_toptread = option;
        // Every record stores an offset of -35, which the offset field shows as "-35.0 mm".
        stair.m_constr.m_toptread_val = -35.0;
        // like_steps goes into the option word, whose lowest bit a later test reads back.
        stair.m_constr.m_toptread_opt = like_steps;
        stair.m_dim.m_top_to_floor = level;
        stair.m_dim.m_dlndtop = width;
        // The copy is taken after all the writes, so TearDown compares against what the filler
        // read.
        copy = stair;
        DlgSpiralTopTreadRecord r;
        FillDlgSpiralTopTread(stair, r);
        return r;
    }
    void TearDown() override
    {
        stair_compare::ExpectSpiralStairsEqual(stair, copy, "the dialog only reads the stair");
        spiraltest::Fixture::TearDown();
    }

    ACSpiralStair stair;
    ACSpiralStair copy;
};

TEST_F(SpiralTopTread, ANarrowLastStepBelowTheCeilingIsWidenedAtOpening)
{
    struct Case {
        int level;
        double width, opened;
        bool message;
    };
    // At the level below the ceiling, a width of 30 is widened to 50 with a message, while 0 and
    // 50 are left alone. At floor level the 30 stays until the below-ceiling level is chosen.
    const Case cases[] = {{0, 30.0, 50.0, true}, {0, 0.0, 0.0, false}, {0, 50.0, 50.0, false}, {1, 30.0, 30.0, false}};
    for (const Case& c : cases) {
        notifier.m_messages.clear();
        D d(Record(3, c.level, 1, 0, c.width));
        kctest::ShowDialog(d);
        EXPECT_EQ(d.m_last_step_width, c.opened) << c.level << " " << c.width;
        EXPECT_EQ(notifier.m_messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(LastMessage(), u"Die Breite der letzten Stufe wurde geändert");
        }
        if (c.level == 1) {
            // choosing the ceiling level widens it then
            d.PressButton(D::ID_BELOW_CEILING);
            EXPECT_EQ(d.m_last_step_width, 50.0);
            EXPECT_EQ(LastMessage(), u"Die Breite der letzten Stufe wurde geändert");
        }
    }
}

TEST_F(SpiralTopTread, OpeningTextsFocusAndPictures)
{
    D d(Record(3, 0, 1, 1));
    kctest::ShowDialog(d);
    EXPECT_EQ(KCFromUtf8(std::string(d.GetTitle().utf8_str())), u"Konstruktion im Austritt");
    EXPECT_EQ(d.GetItemText(D::ID_BELOW_CEILING), u"letzte Stufe eine Steigung vor Decke");
    EXPECT_EQ(d.GetItemText(D::ID_FLOOR_LEVEL), u"letzte Stufe auf FF-Niveau");
    EXPECT_EQ(d.GetItemText(D::ID_NO_MITER), u"ohne Gehrung (falls möglich)");
    EXPECT_EQ(d.GetItemText(D::ID_MITER), u"mit Gehrung");
    EXPECT_EQ(d.GetItemText(D::ID_LIKE_STEPS), u"Besteck wie Stufen");
    EXPECT_EQ(d.GetFocusItem(), KC_IDOK) << "the fixing like the steps leaves no field to type in";
    EXPECT_EQ(d.GetDefaultButton(), KC_IDOK);
    EXPECT_EQ(d.GetCheck(D::ID_BELOW_CEILING), 1);
    EXPECT_EQ(d.GetCheck(D::ID_FLOOR_LEVEL), 0);
    EXPECT_EQ(d.GetCheck(D::ID_LIKE_STEPS), 1);
    // 301: type 3, level 0 below the ceiling, option 1 without a mitre.
    EXPECT_EQ(d.m_tread_code, 301);
    stairdlg::ScreenshotAndFit(d, "DlgSpiralTopTread", {KC_IDOK, KC_IDCANCEL, D::ID_HELP},
                               {D::ID_BELOW_CEILING, D::ID_FLOOR_LEVEL, D::ID_NO_MITER, D::ID_MITER});

    // the small pictures: the exit of the construction type at both levels, x 10, scale 1, no
    // dimension lines, and one region each over the whole picture
    const Words below = DisplayList(d, D::ID_PICTURE_BELOW_CEILING);
    // The ASSERT guards the seven-word slice that follows.
    ASSERT_GE(below.size(), 7u);
    EXPECT_EQ(Words(below.begin(), below.begin() + 7), (Words{16, 1, 1, 576, 127, 10, 0}));
    EXPECT_TRUE(Places(Object(d, D::ID_PICTURE_BELOW_CEILING, 127), 36, 20, 33)) << "the stringer end, 301";
    EXPECT_TRUE(Places(Object(d, D::ID_PICTURE_FLOOR_LEVEL, 127), 36, 20, 7)) << "the stringer end, 311";
    EXPECT_TRUE(Object(d, D::ID_PICTURE_BELOW_CEILING, 126).empty());
    EXPECT_EQ(Region(d, D::ID_PICTURE_BELOW_CEILING, 1), (std::vector<int>{2, 0, 0, 69, 69}));
    EXPECT_EQ(Region(d, D::ID_PICTURE_FLOOR_LEVEL, 2), (std::vector<int>{2, 0, 0, 69, 69}));
    // the large one: scale 2 at x 0 with its dimension line
    const Words large = DisplayList(d, D::ID_PICTURE);
    ASSERT_GE(large.size(), 7u);
    EXPECT_EQ(Words(large.begin(), large.begin() + 7), (Words{16, 2, 1, 576, 127, 0, 0}));
    EXPECT_FALSE(Object(d, D::ID_PICTURE, 126).empty());

    d.PressButton(D::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{51});
}

TEST_F(SpiralTopTread, ASelfSupportingSpindleHasNoMitreFixingOrOffset)
{
    for (const int type : {3, 4}) {
        D d(Record(type, 0, 2));
        kctest::ShowDialog(d);
        // The large picture sits at x 310 for type 3 and at x 270 for type 4.
        EXPECT_EQ(d.GetItemRect(D::ID_PICTURE), wxRect(type == 3 ? 310 : 270, 45, 128, 128));
        // Type 3 only checks the picture position; the hidden items and codes are checked for type
        // 4.
        if (type == 3)
            continue;
        const auto hidden = [&] {
            for (int id : {D::ID_NO_MITER, D::ID_MITER, D::ID_LIKE_STEPS, D::ID_OFFSET})
                EXPECT_FALSE(d.GetItem(id)->IsShown()) << id << " code " << d.m_tread_code;
        };
        hidden();
        // The stored option 2 still shows up in the units digit, although type 4 offers no mitre.
        EXPECT_EQ(d.m_tread_code, 402);
        d.PressButton(D::ID_FLOOR_LEVEL);
        hidden();
        // Choosing floor level sets the option back to 1, so the code is 411.
        EXPECT_EQ(d.m_tread_code, 411);
        EXPECT_TRUE(Object(d, D::ID_PICTURE, 126).empty()) << "no dimension line above 400";
        d.PressButton(D::ID_MITER);  // not offered: nothing
        // The mitre button is hidden here, so pressing it leaves 411 unchanged.
        EXPECT_EQ(d.m_tread_code, 411);
        // A click on the small below-ceiling picture chooses that level and gives 401.
        dlgtest::ClickPicture(d, D::ID_PICTURE_BELOW_CEILING, 30, 30);
        hidden();
        EXPECT_EQ(d.m_tread_code, 401);
    }
}

TEST_F(SpiralTopTread, FieldBoxAndRadioFollowTheCode)
{
    struct Case {
        int level, option;
        int code;
        wxRect field, box;
        int radio;
    };
    // At floor level the offset field and the box sit 52 higher (97 to 45, 77 to 25). The radio is
    // 0 for option 1 and 1 for option 2. Option 0 reads as 301.
    const Case cases[] = {
        {0, 1, 301, {248, 97, 60, 18}, {248, 77, 130, 18}, 0},
        {0, 2, 302, {248, 97, 60, 18}, {248, 77, 130, 18}, 1},
        {1, 1, 311, {248, 45, 60, 18}, {248, 25, 130, 18}, 0},
        {1, 2, 312, {248, 45, 60, 18}, {248, 25, 130, 18}, 1},
        {0, 0, 301, {248, 97, 60, 18}, {248, 77, 130, 18}, 0},  // no option stored yet
    };
    for (const Case& c : cases) {
        D d(Record(3, c.level, c.option));
        kctest::ShowDialog(d);
        EXPECT_EQ(d.m_tread_code, c.code);
        EXPECT_TRUE(d.GetItem(D::ID_OFFSET)->IsShown());
        EXPECT_EQ(d.GetItemRect(D::ID_OFFSET), c.field) << c.code;
        EXPECT_EQ(d.GetItemRect(D::ID_LIKE_STEPS), c.box) << c.code;
        EXPECT_EQ(d.GetRadioGroup(D::ID_NO_MITER), c.radio) << c.code;
        EXPECT_EQ(d.GetItemText(D::ID_OFFSET), u"-35.0 mm");
        EXPECT_EQ(d.GetFocusItem(), D::ID_OFFSET) << "the fixing is not like the steps";
    }
}

TEST_F(SpiralTopTread, ChoosingALevelSetsTheOptionBackWithoutMitre)
{
    D d(Record(3, 0, 1));
    const int result = RunModal(d, [&] {
        d.PressButton(D::ID_MITER);
        EXPECT_EQ(d.m_tread_code, 302);
        EXPECT_EQ(d.GetRadioGroup(D::ID_NO_MITER), 1);
        // Choosing a level resets the radio to the first choice, so the code ends at 311 and not
        // 312.
        d.PressButton(D::ID_FLOOR_LEVEL);
        EXPECT_EQ(d.GetRadioGroup(D::ID_NO_MITER), 0) << "ohne Gehrung (falls möglich)";
        EXPECT_EQ(d.GetCheck(D::ID_FLOOR_LEVEL), 1);
        EXPECT_EQ(d.GetCheck(D::ID_BELOW_CEILING), 0);
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_tread_code, 311);
    EXPECT_EQ(d.m_top_to_floor, 1);
    ACSpiralConstr constr(stair.m_constr);
    // Applying writes the option back as 1 and the floor level as 1.
    const ACSpiralStairDim dim = ApplyDlgSpiralTopTread(d, constr, stair.m_dim);
    EXPECT_EQ(constr.m_toptread, 1);
    EXPECT_EQ(dim.m_top_to_floor, 1);
}

TEST_F(SpiralTopTread, FixingLikeTheStepsKeepsTheOffset)
{
    D d(Record(3, 0, 1));
    const int result = RunModal(d, [&] {
        EXPECT_EQ(d.GetFocusItem(), D::ID_OFFSET);
        // Ticking the box shows 0 mm and disables the field, while the stored offset stays -35.
        ClickAuto(d, D::ID_LIKE_STEPS);
        EXPECT_EQ(d.GetItemText(D::ID_OFFSET), u"0 mm");
        EXPECT_FALSE(d.GetItem(D::ID_OFFSET)->IsEnabled());
        d.PressButton(D::ID_MITER);
        EXPECT_EQ(d.GetItemText(D::ID_OFFSET), u"0 mm") << "while the fixing is like the steps'";
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_TRUE(notifier.m_messages.empty());
    EXPECT_EQ(d.m_like_steps, 1);
    // The typed offset survives the tick and is applied unchanged.
    EXPECT_EQ(d.m_tread_offset, -35.0);
    ACSpiralConstr constr(stair.m_constr);
    ApplyDlgSpiralTopTread(d, constr, stair.m_dim);
    EXPECT_EQ(constr.m_toptread_opt & 1, 1);
    EXPECT_EQ(constr.m_toptread_val, -35.0);
    // 2 comes from the mitre pressed while the fixing was like the steps.
    EXPECT_EQ(constr.m_toptread, 2);

    // unticked again: the field shows the offset, takes the focus
    D again(Record(3, 0, 1, 1));
    kctest::ShowDialog(again);
    ClickAuto(again, D::ID_LIKE_STEPS);
    EXPECT_EQ(again.GetItemText(D::ID_OFFSET), u"-35.0 mm");
    EXPECT_TRUE(again.GetItem(D::ID_OFFSET)->IsEnabled());
    EXPECT_EQ(again.GetFocusItem(), D::ID_OFFSET);
    EXPECT_EQ(again.m_like_steps, 0);
}

TEST_F(SpiralTopTread, TheOffsetLiesBetweenMinus200And300Millimetres)
{
    for (const int unit : {0, 1}) {
        // Runs for unit 0 and unit 1; only unit 0 is given the offset as a bare number.
        SetMeasuringUnit(unit);
        notifier.m_messages.clear();
        D d(Record(3, 0, 1));
        kctest::ShowDialog(d);
        TypeAndLeave(d, D::ID_OFFSET, unit == 0 ? u"-200" : u"-200 mm", false);
        EXPECT_EQ(d.m_tread_offset, -200.0);
        // -200,1 lies just below the bound, so it is refused, the offset stays at -200 and the
        // focus stays on the field.
        TypeAndLeave(d, D::ID_OFFSET, u"-200,1 mm", true);
        EXPECT_EQ(d.m_tread_offset, -200.0);
        // the limits as plain millimetres whatever the unit shown
        EXPECT_EQ(LastMessage(), u"Der Wert muss zwischen -200.0 und 300.0 mm liegen.");
        EXPECT_EQ(d.GetFocusItem(), D::ID_OFFSET);
        // 300 is the upper bound and is accepted.
        TypeAndLeave(d, D::ID_OFFSET, u"300 mm", false);
        EXPECT_EQ(d.m_tread_offset, 300.0);
    }
}

}  // namespace
