// "Konstruktion im Antritt" of the spiral stair on the real widgets and the registered control.

#include "dialogs/stair/DlgSpiralBottomTread.h"

#include <algorithm>

#include "tests/dialogs/stair/SpiralDialogFixture.h"

namespace {

using D = DlgSpiralBottomTread;
using kctest::RunModal;
using stairdlg::DisplayList;
using stairdlg::Region;
using Words = std::vector<std::int16_t>;

// The option code is 10 · type + option, so type 3 with option 7 gives 37. By default, front_only
// is 0 and the profile kind is 10.
DlgSpiralBottomTreadRecord Record(int type, int option, int front_only = 0, int profile_kind = 10)
{
    DlgSpiralBottomTreadRecord r;
    r.m_constr_type = type;
    r.m_profile_kind = profile_kind;
    r.m_front_only = front_only;
    r.m_floor_buildup = 150.0;
    r.m_start_dim1 = 50.0;
    r.m_start_dim2 = 300.0;
    r.m_option_code = 10 * type + option;
    return r;
}

class SpiralBottomTread : public spiraltest::Fixture {};

// Which options a stair offers: greyed picture and radio, no hot region for the others.
TEST_F(SpiralBottomTread, OfferedOptionsByTypeAndSlab)
{
    struct Case {
        int type, front_only, profile_kind;
        std::vector<int> offered;  // options 1..9
    };
    const Case cases[] = {
        {3, 0, 10, {3, 4, 5, 6, 7, 8}},
        {3, 0, 4, {3, 4, 5, 7, 8}},  // a channel: no mitred end on the raw floor
        {3, 1, 10, {1, 2}},
        {3, 1, 4, {1, 2}},
        {2, 0, 10, {2, 3, 4, 5}},
        {2, 1, 10, {1}},
        {0, 0, 1, {3, 4, 5}},
        {0, 1, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(10 * c.type + c.front_only);
        D d(Record(c.type, c.offered.front(), c.front_only, c.profile_kind));
        kctest::ShowDialog(d);
        // Stairs of type 3 have eight pictures and radios, and the other types have five. The
        // enabled state is checked only within those.
        const int count = c.type == 3 ? 8 : 5;
        for (int k = 0; k < 9; ++k) {
            SCOPED_TRACE(k + 1);
            const bool offered = std::find(c.offered.begin(), c.offered.end(), k + 1) != c.offered.end();
            EXPECT_EQ(d.OptionOffered(k + 1), offered);
            // An offered picture must report the region {2, 0, 0, 63, 63}, and a withheld picture
            // {0}.
            const std::vector<int> region = offered ? std::vector<int>{2, 0, 0, 63, 63} : std::vector<int>{0};
            EXPECT_EQ(Region(d, D::PICTURES[k], k), region);
            if (k < count) {
                EXPECT_EQ(d.GetItem(D::PICTURES[k])->IsEnabled(), offered);
                EXPECT_EQ(d.GetItem(D::RADIOS[k])->IsEnabled(), offered);
            }
        }
        // The radio group opens on the first offered option, at index option − 1.
        EXPECT_EQ(d.GetRadioGroup(D::RADIOS[0]), c.offered.front() - 1);
    }
}

TEST_F(SpiralBottomTread, AStringerStairOpensOnTheFinishedFloor)
{
    // option 1 or 2 stored: the record arrives with 33
    ACSpiralStair stair;
    stair.m_constr.m_type = 3;
    // A stored btmtread of 1 leads FillDlgSpiralBottomTread to code 33, which is option 3 and
    // radio index 2.
    stair.m_constr.m_btmtread = 1;
    stair.m_constr.m_profile.m_kind = 10;
    DlgSpiralBottomTreadRecord r;
    FillDlgSpiralBottomTread(stair, r);
    ASSERT_EQ(r.m_option_code, 33);
    D d(r);
    kctest::ShowDialog(d);
    EXPECT_EQ(KCFromUtf8(std::string(d.GetTitle().utf8_str())), u"Konstruktion im Antritt");
    EXPECT_EQ(d.GetRadioGroup(D::RADIOS[0]), 2);
    EXPECT_EQ(d.GetItemText(D::RADIOS[2]), u"kurz");
    EXPECT_FALSE(d.GetItem(D::RADIOS[0])->IsEnabled());
    EXPECT_FALSE(d.GetItem(D::RADIOS[1])->IsEnabled());
    EXPECT_EQ(d.GetFocusItem(), D::ID_FIRST) << "option 33 focuses its first field";
    const char16_t* texts[] = {u"kurz", u"lang", u"kurz", u"kurz mit Gehrung", u"lang", u"kurz", u"kurz mit Gehrung", u"lang"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(d.GetItemText(D::RADIOS[k]), texts[k]) << k + 1;
    stairdlg::ScreenshotAndFit(d, "DlgSpiralBottomTread",
                               {D::ID_BEFORE_SLAB, D::ID_FINISHED_FLOOR, D::ID_RAW_FLOOR, D::ID_FLOOR_LABEL, KC_IDOK,
                                KC_IDCANCEL, D::ID_HELP},
                               {D::RADIOS[0], D::RADIOS[1], D::RADIOS[2], D::RADIOS[3], D::RADIOS[4], D::RADIOS[5],
                                D::RADIOS[6], D::RADIOS[7]});
    // a click on an offered picture chooses it; a withheld one reacts to none
    dlgtest::ClickPicture(d, D::PICTURES[6], 30, 30);
    EXPECT_EQ(d.m_option_code, 37);
    dlgtest::ClickPicture(d, D::PICTURES[0], 30, 30);
    EXPECT_EQ(d.m_option_code, 37);
    d.PressButton(D::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{47});
}

TEST_F(SpiralBottomTread, ASpindleStairShowsItsPictureAlone)
{
    // Type 4 with option 3 gives code 43. The dialog then shows no picture, radio or dimension
    // field.
    D d(Record(4, 3));
    kctest::ShowDialog(d);
    EXPECT_EQ(d.m_option_code, 43);
    for (int k = 0; k < 9; ++k) {
        EXPECT_FALSE(d.GetItem(D::PICTURES[k])->IsShown()) << k + 1;
        EXPECT_FALSE(d.GetItem(D::RADIOS[k])->IsShown()) << k + 1;
        EXPECT_EQ(Region(d, D::PICTURES[k], k), std::vector<int>{0});
    }
    EXPECT_FALSE(d.GetItem(D::ID_FIRST)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_SECOND)->IsShown());
    stairdlg::ScreenshotAndFit(d, "DlgSpiralBottomTread-spindle", {D::ID_FLOOR_LABEL, KC_IDOK, KC_IDCANCEL, D::ID_HELP});
}

TEST_F(SpiralBottomTread, EditChecksAndClosing)
{
    struct Case {
        int type;
        int id;
        const char16_t* text;
        bool accepted;
        const char16_t* message;
    };
    // The bounds are inclusive: the second field takes 10 to 500, the first −200 to 200, and the
    // floor 0 to 10000. A refused entry shows the message with its range.
    const Case cases[] = {
        {3, D::ID_SECOND, u"5", false, u"Der Wert muss zwischen 10.0 und 500.0 mm liegen."},
        {3, D::ID_SECOND, u"10", true, nullptr},
        {3, D::ID_FIRST, u"-200", true, nullptr},
        {3, D::ID_FIRST, u"-201", false, u"Der Wert muss zwischen -200.0 und 200.0 mm liegen."},
        {3, D::ID_FLOOR, u"-5", false, u"Der Wert muss zwischen 0.0 und 10000.0 mm liegen."},
        {3, D::ID_FLOOR, u"10000", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KCToUtf8(c.text));
        // Option 7 is used because it shows both dimension fields and the floor field.
        D d(Record(c.type, 7));  // short and mitred on the raw floor: both fields and the floor
        kctest::ShowDialog(d);
        notifier.m_messages.clear();
        TypeAndLeave(d, c.id, c.text, !c.accepted);
        if (c.message)
            EXPECT_EQ(LastMessage(), c.message);
        else
            EXPECT_TRUE(notifier.m_messages.empty());
    }
    for (const int button : {KC_IDOK, KC_IDCANCEL}) {
        D d(Record(3, 3));
        const int result = RunModal(d, [&] {
            d.PressButton(D::RADIOS[7]);
            d.PressButton(button);
        });
        EXPECT_EQ(result, button);
        // After either button, the dialog's own record holds the chosen option 38. The floor
        // build-up and front-only stay as they were when it opened.
        const DlgSpiralBottomTreadRecord out = d.Record();
        EXPECT_EQ(out.m_option_code, 38);
        EXPECT_EQ(out.m_floor_buildup, 150.0);
        EXPECT_EQ(out.m_front_only, 0);
    }
}

}  // namespace
