// "Konstruktion im Antritt" on the real widgets and the registered control.

#include "dialogs/stair/DlgBottomTread.h"
#include "dialogs/stair/DlgBottomTreadOptions.h"
#include "dialogs/stair/DlgRecordRun.h"

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using D = DlgBottomTread;
using stairdlg::ClickPicture;
using stairdlg::DisplayList;
using stairdlg::Object;
using stairdlg::Region;
using Words = std::vector<std::int16_t>;

// One option slot: the picture's top left corner (px, py) and the radio button's top left corner
// (rx, ry), with the radio text. Pictures are expected at 64x64 and radios at 100x25, each radio
// 75 pixels below its picture.
struct Place {
    int px, py, rx, ry;
    const char16_t* text;
};

// The option tables worked out for each type: pictures and radio buttons in option order.
const std::vector<Place> kBeamPlaces[2] = {
    {{30, 50, 30, 125, u"senkrecht"}, {30, 160, 30, 235, u"waagerecht"}, {170, 50, 170, 125, u"senkrecht"},
     {310, 50, 310, 125, u"senkrecht"}, {310, 160, 310, 235, u"waagerecht"}},
    {{30, 50, 30, 125, u"senkrecht"}, {30, 160, 30, 235, u"waagerecht"}, {170, 50, 170, 125, u"senkrecht"},
     {310, 50, 310, 125, u"senkrecht"}, {310, 160, 310, 235, u"waagerecht"}},
};
// Five slots for type 2, in the columns at x 30, 170 and 310.
const std::vector<Place> kSaddledStringerPlaces = {
    {30, 50, 30, 125, u"spitz"}, {170, 50, 170, 125, u"spitz"}, {170, 160, 170, 235, u"mit Gehrung"},
    {310, 50, 310, 125, u"spitz"}, {310, 160, 310, 235, u"mit Gehrung"}};
// Eight slots for type 3; only the last two columns use a third row at y 270.
const std::vector<Place> kLateralStringerPlaces = {
    {30, 50, 30, 125, u"kurz"},           {30, 160, 30, 235, u"lang"},   {170, 50, 170, 125, u"kurz"},
    {170, 160, 170, 235, u"kurz mit Gehrung"}, {170, 270, 170, 345, u"lang"}, {310, 50, 310, 125, u"kurz"},
    {310, 160, 310, 235, u"kurz mit Gehrung"}, {310, 270, 310, 345, u"lang"}};

// Test names end in "_sheet" for profile kind 10 and in "_profile" for any other kind.
struct OpenCase {
    int type;
    int profile_kind;
};

class BottomTreadTypes : public stairdlg::StairDialogTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(BottomTreadTypes, OptionsPicturesRadioTextsAndRegions)
{
    const OpenCase c = GetParam();
    D d;
    d.m_constr_type = c.type;
    d.m_profile_kind = c.profile_kind;
    // 10 * type + 1 selects option 1 of the type, for example 31 for type 3.
    d.m_option_code = 10 * c.type + 1;
    kctest::ShowDialog(d);
    // Types 0 and 1 index kBeamPlaces, type 2 uses the saddled table and any higher type uses the
    // lateral one.
    const std::vector<Place>& places = c.type <= 1 ? kBeamPlaces[c.type] : c.type == 2 ? kSaddledStringerPlaces
                                                                                       : kLateralStringerPlaces;
    EXPECT_EQ(places.size(), c.type == 3 ? 8u : 5u);
    // All nine slots are checked, and those past the table's size must be hidden: type 3 shows
    // slots 1 to 8 and hides slot 9.
    for (std::size_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k + 1);
        const bool shown = k < places.size();
        EXPECT_EQ(d.GetItem(D::PICTURES[k])->IsShown(), shown);
        EXPECT_EQ(d.GetItem(D::RADIOS[k])->IsShown(), shown);
        if (shown) {
            EXPECT_EQ(d.GetItemRect(D::PICTURES[k]), wxRect(places[k].px, places[k].py, 64, 64));
            EXPECT_EQ(d.GetItemRect(D::RADIOS[k]), wxRect(places[k].rx, places[k].ry, 100, 25));
            EXPECT_EQ(d.GetItemText(D::RADIOS[k]), places[k].text);
            // the option pictures at scale 1 without their dimension lines
            const Words list = DisplayList(d, D::PICTURES[k]);
            // ASSERT ends the test on a short list, so the seven-word slice below never reads past
            // the end.
            ASSERT_GE(list.size(), 10u);
            EXPECT_EQ(Words(list.begin(), list.begin() + 7), (Words{16, 1, 1, 576, 127, 0, 0}));
            EXPECT_TRUE(Object(d, D::PICTURES[k], 126).empty());
            EXPECT_FALSE(Object(d, D::PICTURES[k], 127).empty());
        }
        // every option picture carries its region, hidden ones too; the sixth none for a
        // channel's lateral stringers
        const bool channel = c.type == 3 && c.profile_kind != 10;
        EXPECT_EQ(Region(d, D::PICTURES[k], static_cast<int>(k)),
                  (k == 5 && channel ? std::vector<int>{0} : std::vector<int>{2, 0, 0, 63, 63}));
    }
    // the chosen option large, at scale 2 with its overlay
    EXPECT_EQ(d.GetItemRect(D::ID_DETAIL), wxRect(480, 120, 128, 128));
    const Words detail = DisplayList(d, D::ID_DETAIL);
    ASSERT_GE(detail.size(), 7u);
    EXPECT_EQ(Words(detail.begin(), detail.begin() + 7), (Words{16, 2, 1, 576, 127, 0, 0}));
    EXPECT_EQ(d.GetItemText(D::ID_BEFORE_SLAB), u"vor Decke");
    EXPECT_EQ(d.GetItemText(D::ID_FINISHED_FLOOR), u"auf Fertigfußboden FF");
    EXPECT_EQ(d.GetItemText(D::ID_RAW_FLOOR), u"auf Rohfußboden RF");
    EXPECT_EQ(d.GetItemText(D::ID_FLOOR_LABEL), u"Fußbodenaufbau");
    d.PressButton(KC_IDCANCEL);
}

// Five runs: types 0 and 1, type 2, and type 3 both with profile kind 10 and with kind 4.
INSTANTIATE_TEST_SUITE_P(Types, BottomTreadTypes,
                         testing::Values(OpenCase{0, 1}, OpenCase{1, 1}, OpenCase{2, 10}, OpenCase{3, 10},
                                         OpenCase{3, 4}),
                         [](const testing::TestParamInfo<OpenCase>& i) {
                             return "type" + std::to_string(i.param.type) + (i.param.profile_kind == 10 ? "_sheet" : "_profile");
                         });

class BottomTread : public stairdlg::StairDialogTest {};

// What an option shows: the fields at their places, the floor build-up field, the focus.
TEST_F(BottomTread, EachOptionShowsItsFieldsAndFocus)
{
    // For one option code: which of the two dimension fields show and where (both are 62x18),
    // whether the floor field is enabled, and which item has the focus. A focus of 0 means that
    // the focus is not checked.
    struct CodeCase {
        int profile_kind;
        int code;
        bool first;
        wxPoint first_at;
        bool second;
        wxPoint second_at;
        bool floor_enabled;
        int focus;
    };
    // The tens digit is the type and the units digit the option, so 34 is type 3, option 4. With
    // profile kind 10, code 34 shows both fields, but with kind 4 it shows only the first, so the
    // profile kind shapes the layout as well.
    const CodeCase cases[] = {
        {1, 1, true, {570, 190}, false, {}, false, D::ID_FIRST},
        {1, 2, false, {}, true, {470, 130}, true, D::ID_SECOND},
        {1, 4, false, {}, false, {}, true, 0},
        {1, 11, true, {573, 190}, false, {}, false, D::ID_FIRST},
        {1, 15, false, {}, true, {464, 130}, true, D::ID_SECOND},
        {10, 23, false, {}, true, {530, 180}, false, D::ID_SECOND},
        {10, 34, true, {470, 130}, true, {530, 180}, false, D::ID_SECOND},
        {4, 34, true, {470, 130}, false, {}, false, D::ID_FIRST},
        {4, 37, true, {470, 130}, false, {}, true, D::ID_FIRST},
        {10, 38, false, {}, false, {}, true, 0},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        D d;
        // The type is taken from the code, for example 23 / 10 = 2.
        d.m_constr_type = c.code / 10;
        d.m_profile_kind = c.profile_kind;
        d.m_option_code = c.code;
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetItem(D::ID_FIRST)->IsShown(), c.first);
        if (c.first) {
            EXPECT_EQ(d.GetItemRect(D::ID_FIRST), wxRect(c.first_at, wxSize(62, 18)));
        }
        EXPECT_EQ(d.GetItem(D::ID_SECOND)->IsShown(), c.second);
        if (c.second) {
            EXPECT_EQ(d.GetItemRect(D::ID_SECOND), wxRect(c.second_at, wxSize(62, 18)));
        }
        EXPECT_EQ(d.GetItem(D::ID_FLOOR)->IsEnabled(), c.floor_enabled);
        if (c.focus) {
            EXPECT_EQ(d.GetFocusItem(), c.focus);
        }
        // Radio indexes count from zero: code 23 selects index 2.
        EXPECT_EQ(d.GetRadioGroup(D::RADIOS[0]), c.code % 10 - 1);
        d.PressButton(KC_IDCANCEL);
    }
}

TEST_F(BottomTread, OptionsChangeByRadioAndByPictureButNotByTheRemovedRegion)
{
    // Starting from code 31, a click on picture 3 gives 33. Picture 6 has no region with this
    // profile kind, so clicking it changes nothing, while radio 6 gives 36.
    D d;
    d.m_constr_type = 3;
    d.m_profile_kind = 4;  // a channel
    d.m_option_code = 31;
    kctest::ShowDialog(d);
    ClickPicture(d, D::PICTURES[2], 20, 20);
    EXPECT_EQ(d.m_option_code, 33);
    EXPECT_EQ(d.GetRadioGroup(D::RADIOS[0]), 2);
    ClickPicture(d, D::PICTURES[5], 20, 20);
    EXPECT_EQ(d.m_option_code, 33) << "the sixth picture has no region with a channel";
    d.PressButton(D::RADIOS[5]);
    EXPECT_EQ(d.m_option_code, 36) << "its radio button still chooses it";
    EXPECT_EQ(d.GetRadioGroup(D::RADIOS[0]), 5);
    // the detail picture follows
    EXPECT_FALSE(Object(d, D::ID_DETAIL, 126).empty()) << "option 36 explains its cut";
    // (60, 60) lies inside the 128x128 detail, so the unchanged code shows that the detail has no
    // option region.
    ClickPicture(d, D::ID_DETAIL, 60, 60);
    EXPECT_EQ(d.m_option_code, 36) << "a click on the detail does nothing";
    d.PressButton(KC_IDCANCEL);
}

TEST_F(BottomTread, OpeningCorrectsTheSecondDimensionAndFocusesAsAsked)
{
    {
        // Each block builds, shows and cancels its own dialog inside a scope, so no state carries
        // over between blocks.
        D d;
        d.m_constr_type = 3;
        d.m_profile_kind = 10;
        d.m_start_dim2 = 0.0;
        d.m_option_code = 34;
        kctest::ShowDialog(d);
        // Opening writes the corrected 300 back into m_start_dim2 itself, not only into the field
        // text.
        EXPECT_EQ(d.m_start_dim2, 300.0);
        EXPECT_EQ(d.GetItemText(D::ID_SECOND), u"300.0 mm");
        d.PressButton(KC_IDCANCEL);
    }
    {
        D d;
        d.m_constr_type = 1;
        d.m_start_dim2 = -5.0;
        d.m_option_code = 12;
        kctest::ShowDialog(d);
        // Only the shown text is checked here: -5 appears as 0.0 mm.
        EXPECT_EQ(d.GetItemText(D::ID_SECOND), u"0.0 mm");
        d.PressButton(KC_IDCANCEL);
    }
    {
        // option 9 of type 1 is not offered: no radio button, the fields as the template has them
        D d;
        d.m_constr_type = 1;
        d.m_option_code = 19;
        kctest::ShowDialog(d);
        // -1 means that no radio button of the group is selected.
        EXPECT_EQ(d.GetRadioGroup(D::RADIOS[0]), -1);
        EXPECT_FALSE(d.GetItem(D::ID_FIRST)->IsShown());
        EXPECT_FALSE(d.GetItem(D::ID_SECOND)->IsShown());
        d.PressButton(KC_IDCANCEL);
    }
    {
        D d;
        d.m_constr_type = 2;
        d.m_option_code = 23;
        // A nonzero m_focus_buildup sends the first focus to the floor field.
        d.m_focus_buildup = 1;
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetFocusItem(), D::ID_FLOOR);
        d.PressButton(KC_IDCANCEL);
    }
}

TEST_F(BottomTread, RangesByTypeWithTheirMessageInMillimetres)
{
    struct RangeCase {
        int type, field;
        const char16_t* typed;
        const char16_t* message;  // empty: accepted
    };
    // One field's range depends on the type. ID_SECOND refuses 5 for type 3 (10 to 500) but
    // accepts it for type 1. ID_FIRST accepts -150 for type 3 but refuses it for type 1 (0 to
    // 200). 10001 lies just above the floor field's maximum.
    const RangeCase cases[] = {
        {3, D::ID_SECOND, u"5", u"Der Wert muss zwischen 10.0 und 500.0 mm liegen."},
        {1, D::ID_SECOND, u"5", u""},
        {3, D::ID_FIRST, u"-150", u""},
        {1, D::ID_FIRST, u"-150", u"Der Wert muss zwischen 0.0 und 200.0 mm liegen."},
        {2, D::ID_FLOOR, u"10001", u"Der Wert muss zwischen -200.0 und 10000.0 mm liegen."},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(stairdlg::Utf8(c.typed));
        notifier.m_messages.clear();
        D d;
        d.m_constr_type = c.type;
        d.m_profile_kind = 10;
        // Gives codes 34, 24 and 12 for types 3, 2 and 1.
        d.m_option_code = 10 * c.type + (c.type == 3 ? 4 : c.type == 2 ? 4 : 2);  // options with the floor field
        kctest::ShowDialog(d);
        // Shows the field whatever the option hides, so every row can type into it.
        d.ShowItem(c.field, true);
        // A non-empty expected message marks the entry as one that must be refused, and
        // TypeAndLeave is told so.
        const bool rejected = c.message[0] != 0;
        TypeAndLeave(d, c.field, c.typed, rejected);
        if (rejected) {
            ASSERT_EQ(notifier.m_messages.size(), 1u);
            EXPECT_EQ(LastMessage(), c.message);
        } else {
            EXPECT_TRUE(notifier.m_messages.empty());
        }
        d.PressButton(KC_IDCANCEL);
    }
    // in inch mode the fields show inches and the message still names millimetres
    SetMeasuringUnit(1);
    notifier.m_messages.clear();
    D d;
    d.m_constr_type = 3;
    d.m_profile_kind = 10;
    // 254 mm appears as 10.00 ", and 0.2 inch is 5.08 mm, below the minimum of 10 mm, so the entry
    // is refused with the limits given in mm.
    d.m_start_dim2 = 254.0;
    d.m_option_code = 34;
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetItemText(D::ID_SECOND), u"10.00 \"");
    TypeAndLeave(d, D::ID_SECOND, u"0.2", true);
    EXPECT_EQ(LastMessage(), u"Der Wert muss zwischen 10.0 und 500.0 mm liegen.");
    d.PressButton(KC_IDCANCEL);
}

TEST_F(BottomTread, OkReturnsTheValuesAndTheCodeThroughTheRecord)
{
    DlgBottomTreadRecord rec;
    rec.m_constr_type = 2;
    rec.m_profile_kind = 10;
    rec.m_floor_buildup = 100.0;
    rec.m_start_dim2 = 200.0;
    rec.m_option_code = 22;
    // the dialog on the record: option 5, a miter length typed, OK
    D d;
    // Assigning through the base reference copies only the record members into the dialog; rec = d
    // later copies them back out.
    static_cast<DlgBottomTreadRecord&>(d) = rec;
    const int result = kctest::RunModal(d, [&] {
        d.PressButton(D::RADIOS[4]);
        d.SetItemText(D::ID_SECOND, u"250");
        d.PressButton(KC_IDOK);
    });
    rec = d;
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(rec.m_option_code, 25);
    EXPECT_EQ(rec.m_start_dim2, 250.0) << "OK checks the focused field first";

    // the runner of the record: values in, the dialog, after OK the values back; Cancel keeps them
    for (const int button : {KC_IDOK, KC_IDCANCEL}) {
        rec.m_option_code = 21;
        // The clicks are queued to run from the event loop once DlgRunOnRecord's modal dialog is
        // up; that dialog is found among the top-level windows by its type and by IsModal.
        wxTheApp->CallAfter([button] {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* running = dynamic_cast<D*>(w); running && running->IsModal()) {
                    EXPECT_EQ(running->m_option_code, 21);
                    running->PressButton(D::RADIOS[2]);
                    running->PressButton(button);
                }
        });
        EXPECT_EQ((DlgRunOnRecord<D>(rec)), button);
        // OK copies option 3 back as 23, while Cancel leaves the record's 21 untouched.
        EXPECT_EQ(rec.m_option_code, button == KC_IDOK ? 23 : 21);
    }
}

TEST_F(BottomTread, OnTheScreen)
{
    // Type 3 with profile kind 10, option 7, and every value set, so the screenshot shows filled
    // fields.
    D d;
    d.m_constr_type = 3;
    d.m_profile_kind = 10;
    d.m_floor_buildup = 120.0;
    d.m_start_dim1 = 50.0;
    d.m_start_dim2 = 200.0;
    d.m_option_code = 37;
    kctest::ShowDialog(d);
    stairdlg::ScreenshotAndFit(d, "bottom-tread", {D::ID_BEFORE_SLAB, D::ID_FINISHED_FLOOR, D::ID_RAW_FLOOR,
                                                   D::ID_FLOOR_LABEL, KC_IDOK, KC_IDCANCEL, D::ID_HELP},
                               {D::RADIOS[0], D::RADIOS[1], D::RADIOS[2], D::RADIOS[3], D::RADIOS[4], D::RADIOS[5],
                                D::RADIOS[6], D::RADIOS[7]});
    d.PressButton(KC_IDCANCEL);
}

}  // namespace
