/*
 * Exercises the parameter-dialog base through DlgSampleRailing, a railing dialog built from the
 * kRows item table that binds three measure fields, two option pictures, a sketch and a profile
 * picker to its members. The TEST_F cases run on the Frame fixture, whose factors, notifier, help
 * and browser objects the assertions read and set. The sample is constructed first, and its
 * OnInitDialog runs when kctest::ShowDialog or RunModal shows it. The tests then type, click and
 * press buttons, checking members, shown texts, messages and placement. Members set between
 * construction and showing, such as m_default_ok or m_wall_applies, steer what OnInitDialog does.
 */
#include "dialogs/railing/DlgParamBase.h"

#include "dialogs/stair/pictures/ACSymbol.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "platform/KCComponent.h"
#include "platform/KCWindowless.h"
#include "platform/ui/KCControlHost.h"
#include "platform/ui/KCHelp.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <cstring>
#include <iostream>

#include "tests/common/GermanLocale.h"
#include "tests/common/TestData.h"
#include "tests/platform/KeyStoreFixture.h"
#include "tests/dialogs/DlgFrameFixture.h"
#include "tests/platform/ui/DialogTestSupport.h"

namespace {

using kctest::Rgb;
using kctest::RunModal;
using kctest::Screenshot;
using kctest::SendFocus;
using kctest::Settle;
using kctest::WaitFor;

// Item ids shared by kRows, the sample class and the assertions; each row of kRows uses one of
// them or a standard button id.
enum : int {
    ID_HEIGHT_LABEL = 1436, ID_HEIGHT = 1065, ID_ANGLE_LABEL = 1437, ID_ANGLE = 1066,
    ID_WALL_LABEL = 1438, ID_WALL = 1067, ID_ROUND = 1122, ID_SQUARE = 1123,
    ID_OPTION1 = 1231, ID_OPTION2 = 1232, ID_SKETCH = 1285, ID_PICKER = 1286, ID_PICKER_LABEL = 1439,
    ID_HELP = 1479,
};

// A railing dialog of 436 × 260 dialog units: three fields, two options with pictures, a picture
// that explains the height, a profile picker.
const KCDlgItem kRows[] = {
    {ID_HEIGHT_LABEL, KCDlgKind::Label, u"Static", 7, 9, 110, 8},
    {ID_HEIGHT, KCDlgKind::Edit, u"", 124, 7, 60, 12, KC_DS_RIGHT},
    {ID_ANGLE_LABEL, KCDlgKind::Label, u"Static", 7, 27, 110, 8},
    {ID_ANGLE, KCDlgKind::Edit, u"", 124, 25, 60, 12, KC_DS_RIGHT},
    {ID_WALL_LABEL, KCDlgKind::Label, u"Static", 7, 45, 110, 8},
    {ID_WALL, KCDlgKind::Edit, u"", 124, 43, 60, 12, KC_DS_RIGHT},
    {ID_ROUND, KCDlgKind::Radio, u"Radio1", 7, 70, 100, 10, KC_DS_GROUP},
    {ID_SQUARE, KCDlgKind::Radio, u"Radio2", 110, 70, 100, 10},
    {ID_OPTION1, KCDlgKind::Picture, u"txt_pbd1", 20, 130, 64, 64, KC_DS_PIXELS},
    {ID_OPTION2, KCDlgKind::Picture, u"txt_pbd2", 170, 130, 64, 64, KC_DS_PIXELS},
    {ID_SKETCH, KCDlgKind::Picture, u"txt_pbd3", 360, 20, 128, 128, KC_DS_PIXELS},
    {ID_PICKER_LABEL, KCDlgKind::Label, u"Static", 7, 140, 100, 8},
    {ID_PICKER, KCDlgKind::Picture, u"txt_pbd4", 360, 250, 128, 64, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"OK", 260, 239, 50, 14},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 318, 239, 50, 14},
    {ID_HELP, KCDlgKind::Button, u"IDC_DLG_HELP", 376, 239, 50, 14},
};

// Its members, as an opener fills them.
class DlgSampleRailing : public DlgParamBase {
public:
    // The family sets how many characters a field reads: EachFieldHasItsReadLimitMessageAndHooks
    // builds one sample as Stair (63 characters) and one as Railing (253). Fields and hooks are
    // registered here, before the dialog is shown, and accepted entries are written into the
    // members passed to them.
    explicit DlgSampleRailing(DlgFamily family = DlgFamily::Railing)
        : DlgParamBase(family, u"Dialog", 436, 260, kRows)
    {
        // Height limits of -500 to 2000 mm, which kRange reports; in inch mode they read -19.69
        // and 78.74 inches (500 / 25.4 = 19.685, 2000 / 25.4 = 78.74).
        AddLengthField(ID_HEIGHT, m_height, -500.0, 2000.0);
        AddAngleField(ID_ANGLE, m_angle, 0.0, 720.0);
        // ResetTo(60) sets what a rejected entry leaves in the field: in FixedResetValue a typed
        // 301 keeps m_wall at 80, but the field shows 60.0 mm.
        AddLengthField(ID_WALL, m_wall, 0.0, 300.0).ResetTo(60.0);
        // Pressing ID_HELP makes the help fake record topic 2047, as
        // HelpTooltipsAndTheDefaultButton checks.
        SetHelp(ID_HELP, 2047);
        BindClick(ID_ROUND, [this] { Choose(0); });
        BindClick(ID_SQUARE, [this] { Choose(1); });
        // Region form with region 0: a click inside region 0 calls Choose(0), while clicks inside
        // another region or beside all regions are ignored.
        BindPictureClick(ID_OPTION1, DlgClickForm::Region, [this](int) { Choose(0); }, 0);
        // AnyRegion form: a click inside any region of this picture chooses option 1, and a click
        // beside every region does nothing.
        BindPictureClick(ID_OPTION2, DlgClickForm::AnyRegion, [this](int) { Choose(1); });
        // The 1 reaches the browser as its mode (browser.runs[0].m_mode in the picker test). The
        // draw callback runs once from DrawPicker during OnInitDialog and again after each
        // accepted pick; m_picker_draws counts the runs.
        AddProfilePicker(ID_PICKER, m_profile, 1).Draw([this](CPlotbadge& c, const ProfileRecord& r) {
            ++m_picker_draws;
            c.PBDReset();
            c.PBDText(1, r.m_size, 2, 0);
            const std::int16_t list[] = {256, 10, 320, 11, 721, 2, 2, 125, 61, 512, 1, 8, 8};
            c.PBDAdd(list, 13);
            c.PBDRefresh();
        });
    }

    // Order matters here: the three symbols are bound to their picture controls before DrawOptions
    // composes into them. ShowFieldNotApplicable runs after ShowFields and leaves the wall field
    // empty and disabled.
    bool OnInitDialog() override
    {
        DlgParamBase::OnInitDialog();
        SetCaption(u"Handlauf");
        SetItemText(ID_HEIGHT_LABEL, u"Höhe über Stufenvorderkante:");
        SetItemText(ID_ANGLE_LABEL, u"Neigung des Handlaufs:");
        SetItemText(ID_WALL_LABEL, u"Abstand zur Wand:");
        SetItemText(ID_ROUND, u"Handlauf rund");
        SetItemText(ID_SQUARE, u"Handlauf eckig");
        SetItemText(ID_PICKER_LABEL, u"Profil des Handlaufs:");
        // Only a dialog with m_default_ok set makes OK the default button; the rejection-flag and
        // help tests set it.
        if (m_default_ok)
            SetDefaultButton(KC_IDOK);
        // The rect is in coordinates that the correction factors scale: with factors 1500, 500 and
        // 999, the rect 186,11,90,20 becomes 279,16,45,10 (186 × 1.5, 11 × 1.5 = 16.5 floored, 90
        // × 0.5, 20 × 0.5).
        PlaceControl(ID_HEIGHT, 186, 11, 90, 20);
        // Pictures move by the third factor but keep their size: with factor 999, 30,130 becomes
        // 29,129 (29.97 and 129.87 floored).
        PlacePicture(ID_OPTION1, 30, 130);
        PlacePicture(ID_OPTION2, 130, 130);
        m_symbol_sketch.InitProfileSymbol(&Plotbadge(ID_SKETCH));
        m_symbol1.InitProfileSymbol(&Plotbadge(ID_OPTION1));
        m_symbol2.InitProfileSymbol(&Plotbadge(ID_OPTION2));
        DrawOptions();
        DrawPicker(ID_PICKER);
        ShowFields();
        // A field that does not apply shows no text and stays disabled until ShowField fills it
        // again.
        if (!m_wall_applies)
            ShowFieldNotApplicable(ID_WALL);
        SetToolTip(ID_OPTION1, u"Handlauf rund wählen");
        SetToolTip(ID_OPTION2, u"Handlauf eckig wählen");
        // The focus is set explicitly; the tests expect the height field to hold it after showing.
        FocusItem(ID_HEIGHT);
        return false;
    }

    // Shared by the radio buttons and the option pictures: it sets the member, keeps the radio
    // group in step and redraws, so the sketch follows the option.
    void Choose(int option)
    {
        m_option = option;
        // The option is the index within the group that starts at ID_ROUND, so 0 is round and 1 is
        // square.
        SetRadioGroup(ID_ROUND, option);
        DrawOptions();
    }

    void DrawOptions()
    {
        // All three lists are built anew from m_option on every call.
        PbdCommandList round, square, sketch;
        round.Object(1, 10, 20).Object(2, 10, 20).Object(0, 20, 10);
        square.Object(3, 10, 20).Object(4, 10, 20).Object(0, 20, 10);
        // The sketch repeats the first object of the chosen option: 1 from the round list when
        // m_option is 0, otherwise 3 from the square list, which covers the initial -1 too.
        sketch.Object(6, 0, 0).Object(7, 30, 10).Object(m_option == 0 ? 1 : 3, 40, 40);
        m_symbol1.ComposePicture(1, 0, 0, round);
        m_symbol2.ComposePicture(1, 0, 0, square);
        m_symbol_sketch.ComposePicture(1, 10, 5, sketch, 1,
                                       [](ACSymbol& s) { s.DrawDimLineVert(2, 90, 100, 90, 20, 12, 70, 0); });
        // One click region per option picture, defined after composing; the picture test relies on
        // each region covering the whole 64 × 64 picture.
        DefineClickRegion(ID_OPTION1);
        DefineClickRegion(ID_OPTION2);
    }

    // Defaults the tests rely on: 1000 mm shows as 1000.0 mm or 39.37 inches, 42 as 42.000°, and
    // 80 mm as 80.0 mm or 3.15 inches.
    double m_height = 1000.0;
    double m_angle = 42.0;
    double m_wall = 80.0;
    // -1 until Choose runs, meaning no option is chosen.
    int m_option = -1;
    ProfileRecord m_profile;
    bool m_default_ok = false;
    bool m_wall_applies = true;
    int m_picker_draws = 0;
    ACSymbol m_symbol1, m_symbol2, m_symbol_sketch;
};

// The TEST_F cases below share DlgFrameFixture's fakes through this class.
class Frame : public dlgtest::DlgFrameFixture {};

// ---------------------------------------------------------------------------------------------
// Placement

TEST(FramePlacement, CorrectionFactorsFloorTheirProducts)
{
    struct Case {
        int factor, value, expect;
    };
    // Each factor is per mille and the product is floored: 1500 × 125 / 1000 = 187.5 gives 187,
    // 500 × 25 / 1000 = 12.5 gives 12, and 501 × 3 / 1000 = 1.503 gives 1.
    const Case cases[] = {
        {1500, 30, 45}, {1500, 125, 187}, {500, 100, 50}, {500, 25, 12}, {999, 30, 29},
        {999, 50, 49},  {1100, 42, 46},   {1000, 42, 42}, {1999, 1, 1},   {501, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DlgApplyFactor(c.factor, c.value), c.expect) << c.factor << " × " << c.value;
    // With a shell installed, ApplyDlgTxtMv and ApplyDlgTxtScl take its first and second factors;
    // with none installed, they return the value unchanged.
    dlgtest::FakeShell f;
    f.factors = {1500, 500, 999};
    DlgSetAppServices(&f);
    EXPECT_EQ(ApplyDlgTxtMv(125), 187);
    EXPECT_EQ(ApplyDlgTxtScl(25), 12);
    DlgSetAppServices(nullptr);
    EXPECT_EQ(ApplyDlgTxtMv(125), 125);
}

TEST_F(Frame, ControlsMoveByTheFactorsAndPicturesKeepTheirSize)
{
    struct Case {
        DlgFactors factors;
        wxRect height_field, option1;
    };
    // In the third case, 204 = floor(186 × 1.1), while 59 and 259 are floor(30 × 1.999) and
    // floor(130 × 1.999). The height field keeps 90 × 20 because its size factor is 1000.
    const Case cases[] = {
        {{1000, 1000, 1000}, {186, 11, 90, 20}, {30, 130, 64, 64}},
        {{1500, 500, 999}, {279, 16, 45, 10}, {29, 129, 64, 64}},
        {{1100, 1000, 1999}, {204, 12, 90, 20}, {59, 259, 64, 64}},
    };
    for (const Case& c : cases) {
        factors.factors = c.factors;
        DlgSampleRailing d;
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetItemRect(ID_HEIGHT), c.height_field) << c.factors.DlgTxtMv;
        EXPECT_EQ(d.GetItemRect(ID_OPTION1), c.option1) << c.factors.DlgPbdMv;
        EXPECT_EQ(d.GetItemRect(ID_SKETCH).GetSize(), wxSize(128, 128));
    }
    // the factors are read afresh by every dialog
    factors.factors = {1000, 1000, 1000};
    DlgSampleRailing d;
    kctest::ShowDialog(d);
    EXPECT_EQ(d.Factors().DlgTxtMv, 1000);
}

// ---------------------------------------------------------------------------------------------
// Display and checks

TEST_F(Frame, FieldsShowTheirMembersInTheCurrentUnit)
{
    {
        DlgSampleRailing d;
        d.m_height = 1100.0;
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetItemText(ID_HEIGHT), u"1100.0 mm");
        EXPECT_EQ(d.GetItemText(ID_ANGLE), u"42.000°");
        EXPECT_EQ(d.GetItemText(ID_WALL), u"80.0 mm");
        EXPECT_EQ(d.GetItemText(KC_IDOK), u"OK");
        EXPECT_EQ(d.GetItemText(KC_IDCANCEL), u"Abbrechen");
        EXPECT_EQ(d.GetItemText(ID_HELP), u"Hilfe");
        EXPECT_EQ(d.GetFocusItem(), ID_HEIGHT);
    }
    // Unit 1 is inches: 1100 mm / 25.4 = 43.307 shows as 43.31 with two decimals, where
    // millimetres show one.
    SetMeasuringUnit(1);
    DlgSampleRailing d;
    d.m_height = 1100.0;
    d.m_wall_applies = false;
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetItemText(ID_HEIGHT), u"43.31 \"");
    EXPECT_EQ(d.GetItemText(ID_WALL), u"") << "a field that does not apply is empty";
    EXPECT_FALSE(d.GetItem(ID_WALL)->IsEnabled());
    // ShowField shows the member again: 80 mm / 25.4 = 3.1496 gives 3.15.
    d.ShowField(ID_WALL);
    EXPECT_TRUE(d.GetItem(ID_WALL)->IsEnabled());
    EXPECT_EQ(d.GetItemText(ID_WALL), u"3.15 \"");
}

// One row of the parameterised focus-loss test. The field ID_HEIGHT + 100 selects the height field
// with its limits narrowed to ±300 mm after showing.
struct CheckCase {
    const char* name;
    int unit;  // 0 mm, 1 inch
    int field;
    std::u16string typed;
    double member;  // afterwards
    std::u16string shown;
    std::u16string message;  // empty: accepted
};

class FrameCheck : public Frame, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(FrameCheck, AFieldIsCheckedWhenItLosesTheFocus)
{
    const CheckCase& c = GetParam();
    kctest::GermanLocale german;  // numbers never follow the process locale
    SetMeasuringUnit(c.unit);
    DlgSampleRailing d;
    std::vector<double> accepted;
    d.Field(ID_HEIGHT)->OnAccepted([&](double v) { accepted.push_back(v); });
    kctest::ShowDialog(d);
    if (c.field == ID_HEIGHT + 100) {  // the height field with limits of ±300 mm
        // The limits change after the dialog is shown, and the message follows them: 300 / 25.4 =
        // 11.81, so a typed 12 inches (304.8 mm) is rejected in InchLimitsOf300.
        d.Field(ID_HEIGHT)->Limits(-300.0, 300.0);
    }
    const int field = c.field == ID_HEIGHT + 100 ? ID_HEIGHT : c.field;
    // The member is read before and after typing, so that a rejected entry can be shown to leave
    // it untouched.
    const double before = field == ID_HEIGHT ? d.m_height : field == ID_ANGLE ? d.m_angle : d.m_wall;
    // Only acceptances that come from the typed entry are counted.
    accepted.clear();
    // The last argument tells the helper whether a message box is expected.
    TypeAndLeave(d, field, c.typed, !c.message.empty());
    const double after = field == ID_HEIGHT ? d.m_height : field == ID_ANGLE ? d.m_angle : d.m_wall;
    EXPECT_NEAR(after, c.member, 1e-9);
    EXPECT_EQ(KCToUtf8(d.GetItemText(field)), KCToUtf8(c.shown));
    if (c.message.empty()) {
        EXPECT_TRUE(notifier.m_messages.empty());
        if (field == ID_HEIGHT) {
            ASSERT_EQ(accepted.size(), 1u);
            EXPECT_NEAR(accepted[0], c.member, 1e-9);
        }
    } else {
        EXPECT_EQ(after, before) << "the member keeps its value";
        ASSERT_EQ(notifier.m_messages.size(), 1u);
        EXPECT_EQ(KCToUtf8(notifier.m_messages[0].text), KCToUtf8(c.message));
        EXPECT_EQ(notifier.m_messages[0].type, KC_MB_OK);
        EXPECT_TRUE(accepted.empty());
        // On rejection the focus returns to the field, and its whole text is selected, ready to be
        // typed over.
        EXPECT_EQ(d.GetFocusItem(), field) << "the focus goes back";
        long from = -1, to = -1;
        static_cast<wxTextCtrl*>(d.GetItem(field))->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, static_cast<long>(c.shown.size())) << "the whole text is selected";
    }
}

// Failure output names each case by its name instead of dumping its fields.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::u16string kRange = u"Das Maß muss hier zwischen -500.0 mm und 2000.0 mm liegen.";

// German input: a comma is the decimal sign, and m and cm are converted (1,5 m = 1500 mm). An
// empty entry keeps the member, and text without a number reads as 0. In inch mode a bare number
// is inches (2 × 25.4 = 50.8 mm), while a typed mm is taken as millimetres (254 mm shows as
// 10.00).
INSTANTIATE_TEST_SUITE_P(
    Entries, FrameCheck,
    ::testing::Values(
        CheckCase{"Metres", 0, ID_HEIGHT, u"1,5 m", 1500.0, u"1500.0 mm", u""},
        CheckCase{"Centimetres", 0, ID_HEIGHT, u"2 cm", 20.0, u"20.0 mm", u""},
        CheckCase{"LowerLimit", 0, ID_HEIGHT, u"-500", -500.0, u"-500.0 mm", u""},
        CheckCase{"EmptyKeepsTheMember", 0, ID_HEIGHT, u"", 1000.0, u"1000.0 mm", u""},
        CheckCase{"Above", 0, ID_HEIGHT, u"2000,1", 1000.0, u"1000.0 mm", kRange},
        CheckCase{"Below", 0, ID_HEIGHT, u"-1 m", 1000.0, u"1000.0 mm", kRange},
        CheckCase{"NoNumberReadsAsZero", 0, ID_WALL, u"abc", 0.0, u"0.0 mm", u""},
        CheckCase{"FixedResetValue", 0, ID_WALL, u"301", 80.0, u"60.0 mm",
                  u"Das Maß muss hier zwischen 0.0 mm und 300.0 mm liegen."},
        CheckCase{"InchesWithoutUnit", 1, ID_HEIGHT, u"2", 50.8, u"2.00 \"", u""},
        CheckCase{"MillimetresInInchMode", 1, ID_HEIGHT, u"254 mm", 254.0, u"10.00 \"", u""},
        CheckCase{"InchLimits", 1, ID_HEIGHT, u"100", 1000.0, u"39.37 \"",
                  u"Das Maß muss hier zwischen -19.69 \" und 78.74 \" liegen."},
        CheckCase{"InchLimitsOf300", 1, ID_HEIGHT + 100, u"12", 1000.0, u"39.37 \"",
                  u"Das Maß muss hier zwischen -11.81 \" und 11.81 \" liegen."},
        CheckCase{"Angle", 0, ID_ANGLE, u"45,5", 45.5, u"45.500°", u""},
        CheckCase{"AngleAbove", 0, ID_ANGLE, u"800", 42.0, u"42.000°",
                  u"Das Maß muss hier zwischen 0.000° und 720.000° liegen."}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// The read limit counts spaces as well: 60 spaces plus 1234 give 123 when 63 characters are read,
// and the whole 1234 when 253 are.
TEST_F(Frame, EachFieldHasItsReadLimitMessageAndHooks)
{
    {
        // the family's read limit: a stair dialog reads 63 characters, a railing dialog 253
        const std::u16string padded = std::u16string(60, u' ') + u"1234";
        DlgSampleRailing stair(DlgFamily::Stair);
        kctest::ShowDialog(stair);
        TypeAndLeave(stair, ID_HEIGHT, padded, false);
        EXPECT_EQ(stair.m_height, 123.0);
        DlgSampleRailing railing(DlgFamily::Railing);
        kctest::ShowDialog(railing);
        TypeAndLeave(railing, ID_HEIGHT, padded, false);
        EXPECT_EQ(railing.m_height, 1234.0);
    }
    DlgSampleRailing d;
    // A read limit of 2, set before showing, reads only the 12 of 1234.
    d.Field(ID_HEIGHT)->ReadLimit(2);
    kctest::ShowDialog(d);
    TypeAndLeave(d, ID_HEIGHT, u"1234", false);
    EXPECT_EQ(d.m_height, 12.0);
    // Message replaces the range text. Each %s receives a limit formatted as the field shows it,
    // unit included, and the rest of the template is kept word for word.
    d.Field(ID_HEIGHT)->ReadLimit(62).Message(u"Der Wert muss zwischen zwischen %s und %s mm liegen.");
    TypeAndLeave(d, ID_HEIGHT, u"-999", true);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text, u"Der Wert muss zwischen zwischen -500.0 mm und 2000.0 mm mm liegen.");
}

// ---------------------------------------------------------------------------------------------
// OK and the cancel paths

TEST_F(Frame, EnterChecksTheTypedEntryBeforeTheDialogEnds)
{
    struct Case {
        int field;
        std::u16string typed;
        double height, angle;
        std::vector<std::u16string> messages;
    };
    // 3 m = 3000 mm is above 2000, so Enter reports kRange and keeps 1000, and the dialog still
    // ends with OK.
    const Case cases[] = {
        {ID_ANGLE, u"37,5", 1000.0, 37.5, {}},
        {ID_HEIGHT, u"3 m", 1000.0, 42.0, {kRange}},  // rejected: the previous value, still OK
    };
    for (const Case& c : cases) {
        notifier.m_messages.clear();
        DlgSampleRailing d;
        // RunModal runs the lambda once the dialog is modal, and the dialog's result becomes its
        // return value.
        const int result = RunModal(d, [&] {
            SendFocus(d.GetItem(c.field), wxEVT_SET_FOCUS);
            d.SetItemText(c.field, c.typed);
            d.PressEnter();
        });
        EXPECT_EQ(result, KC_IDOK);
        EXPECT_EQ(d.m_height, c.height);
        EXPECT_EQ(d.m_angle, c.angle);
        std::vector<std::u16string> messages;
        for (const auto& m : notifier.m_messages)
            messages.push_back(m.text);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(Frame, ARejectionFlagKeepsTheDialogOpenOnce)
{
    DlgSampleRailing d;
    d.m_default_ok = true;
    int rejected = 0;
    // A rejected entry sets the flag to 1. Pressing OK while the flag is set clears it to 0 and
    // keeps the dialog open with the focus back on the field. The later Enter with 900 closes
    // normally, and only the 5000 produced a message.
    d.SetRejectionFlag(&rejected);
    std::vector<int> flags_seen;
    const int result = RunModal(d, [&] {
        // clicked OK: the field lost the focus to the button, then the click
        SendFocus(d.GetItem(ID_HEIGHT), wxEVT_SET_FOCUS);
        d.SetItemText(ID_HEIGHT, u"5000");
        SendFocus(d.GetItem(ID_HEIGHT), wxEVT_KILL_FOCUS);
        SendFocus(d.GetItem(KC_IDOK), wxEVT_SET_FOCUS);
        flags_seen.push_back(rejected);
        d.PressButton(KC_IDOK);
        flags_seen.push_back(rejected);
        EXPECT_FALSE(d.IsClosing()) << "stays open";
        EXPECT_EQ(d.GetFocusItem(), ID_HEIGHT);
        // the user types a good entry and presses Enter
        d.SetItemText(ID_HEIGHT, u"900");
        d.PressEnter();
    });
    EXPECT_EQ(flags_seen, (std::vector<int>{1, 0}));
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_height, 900.0);
    EXPECT_EQ(notifier.m_messages.size(), 1u) << "one message per rejected entry";
}

TEST_F(Frame, CancelEscapeAndTheCloseBoxCheckNothing)
{
    const std::function<void(DlgSampleRailing&)> ways[] = {
        [](DlgSampleRailing& d) { d.PressButton(KC_IDCANCEL); },
        [](DlgSampleRailing& d) { d.PressEscape(); },
        [](DlgSampleRailing& d) { d.Close(); },
    };
    // Each cancel path must leave m_height at 1000 with no message, although -3 m (-3000 mm) is
    // below -500 and the field loses the focus after the cancel.
    for (const auto& way : ways) {
        DlgSampleRailing d;
        const int result = RunModal(d, [&] {
            SendFocus(d.GetItem(ID_HEIGHT), wxEVT_SET_FOCUS);
            d.SetItemText(ID_HEIGHT, u"-3 m");
            way(d);
            SendFocus(d.GetItem(ID_HEIGHT), wxEVT_KILL_FOCUS);
        });
        EXPECT_EQ(result, KC_IDCANCEL);
        EXPECT_EQ(d.m_height, 1000.0);
    }
    // Lets any message the late focus loss might still post be delivered before checking that none
    // came.
    Settle(50);
    EXPECT_TRUE(notifier.m_messages.empty());

    // a field checked while closing reports even then
    DlgSampleRailing d;
    // CheckWhileClosing makes Escape still report the -3 m entry, yet the result stays Cancel.
    d.Field(ID_HEIGHT)->CheckWhileClosing();
    const int result = RunModal(d, [&] {
        SendFocus(d.GetItem(ID_HEIGHT), wxEVT_SET_FOCUS);
        d.SetItemText(ID_HEIGHT, u"-3 m");
        d.PressEscape();
    });
    EXPECT_EQ(result, KC_IDCANCEL);
    EXPECT_EQ(notifier.m_messages.size(), 1u);
}

TEST_F(Frame, HelpTooltipsAndTheDefaultButton)
{
    DlgSampleRailing d;
    d.m_default_ok = true;
    kctest::ShowDialog(d);
    // Help neither closes the dialog nor ends it with a result; the help fake records the topic.
    d.PressButton(ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{2047});
    EXPECT_EQ(d.GetToolTip(ID_OPTION2), u"Handlauf eckig wählen");
    EXPECT_EQ(d.GetDefaultButton(), KC_IDOK);
    EXPECT_FALSE(d.IsClosing());
}

// ---------------------------------------------------------------------------------------------
// Pictures

// A click on a picture as the control reports it: moved onto (x, y), pressed and released.
using dlgtest::ClickPicture;

TEST_F(Frame, PicturesAreCreatedByClassIdAndAnswerClicksInThreeForms)
{
    DlgSampleRailing d;
    std::vector<int> whole;
    // WholePicture form: every click calls back, with the region id inside a region and -1 beside
    // all regions.
    d.BindPictureClick(ID_SKETCH, DlgClickForm::WholePicture, [&](int region) { whole.push_back(region); });
    kctest::ShowDialog(d);
    // Only Picture items get a bound plot control; an edit item does not.
    for (int id : {ID_OPTION1, ID_OPTION2, ID_SKETCH, ID_PICKER})
        EXPECT_TRUE(d.Plotbadge(id).IsBound()) << id;
    EXPECT_FALSE(d.Plotbadge(ID_HEIGHT).IsBound());

    // the option pictures: one region over the whole picture each
    ClickPicture(d, ID_OPTION2, 63, 63);
    EXPECT_EQ(d.m_option, 1);
    ClickPicture(d, ID_OPTION1, 0, 0);
    EXPECT_EQ(d.m_option, 0);
    EXPECT_EQ(d.GetRadioGroup(ID_ROUND), 0);

    // a second region beside the first: clicks beside all regions give pixel coordinates, which
    // the region forms ignore, even where x equals a region id
    const std::int16_t small[] = {0, 0, 9, 9};
    d.Plotbadge(ID_OPTION2).PBDReset();
    // After PBDReset, only region 5 over the small square remains, so (40,40) falls beside every
    // region.
    d.Plotbadge(ID_OPTION2).PBDMRegion(5, small, 2);
    ClickPicture(d, ID_OPTION2, 40, 40);
    EXPECT_EQ(d.m_option, 0);
    d.Plotbadge(ID_OPTION1).PBDReset();
    d.Plotbadge(ID_OPTION1).PBDMRegion(5, small, 2);
    d.m_option = -1;
    ClickPicture(d, ID_OPTION1, 0, 30);  // pixel x 0 = region id 0
    ClickPicture(d, ID_OPTION1, 5, 5);   // region 5, not the given region 0
    EXPECT_EQ(d.m_option, -1);

    // the whole picture reacts to every click: -1 beside the regions
    ClickPicture(d, ID_SKETCH, 100, 100);
    d.Plotbadge(ID_SKETCH).PBDMRegion(2, small, 2);
    ClickPicture(d, ID_SKETCH, 3, 3);
    EXPECT_EQ(whole, (std::vector<int>{-1, 2}));
}

TEST_F(Frame, ProfilePickersRunTheBrowserAndTakeAnAcceptedSection)
{
    DlgSampleRailing d;
    KCCopyText(d.m_profile.m_size, 32, u"42.4x2.6");
    d.m_profile.m_kind = 5;
    // The browser fake answers with this record, while the picker starts from 42.4x2.6 of kind 5.
    browser.chosen.m_kind = 1;
    KCCopyText(browser.chosen.m_size, 32, u"40x40x3");
    std::vector<std::u16string> checked;
    int changed = 0;
    // the acceptance check and the change hook, as a dialog sets them
    d.Picker(ID_PICKER)
        ->Accept([&](const ProfileRecord& r) {
            checked.emplace_back(r.m_size);
            // An empty text accepts; kind 7 is rejected with this message.
            return r.m_kind == 7 ? std::u16string(u"Rundstahl ist hier nicht möglich.") : std::u16string();
        })
        .OnChanged([&] { ++changed; });
    kctest::ShowDialog(d);
    const int draws = d.m_picker_draws;
    EXPECT_EQ(draws, 1) << "drawn when the dialog initialised";

    // One click runs the browser in the picker's mode 1 on the current profile. The chosen record
    // goes to the check, then into m_profile, followed by one redraw and one call of the change
    // hook.
    ClickPicture(d, ID_PICKER, 30, 30);
    ASSERT_EQ(browser.runs.size(), 1u);
    EXPECT_EQ(browser.runs[0].m_mode, 1);
    EXPECT_EQ(browser.runs[0].m_sub_kind, 0);
    EXPECT_EQ(browser.runs[0].m_sheet_only, 0);
    EXPECT_EQ(std::u16string(browser.runs[0].m_profile.m_size), u"42.4x2.6");
    EXPECT_EQ(checked, std::vector<std::u16string>{u"40x40x3"});
    EXPECT_EQ(std::u16string(d.m_profile.m_size), u"40x40x3");
    EXPECT_EQ(d.m_picker_draws, draws + 1);
    EXPECT_EQ(changed, 1);

    // rejected by the dialog's check: its message, nothing changes
    browser.chosen.m_kind = 7;
    KCCopyText(browser.chosen.m_size, 32, u"20");
    d.PickProfile(ID_PICKER);
    // The check's text is the only message, and m_profile, the draw count and the change hook stay
    // as they were.
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text, u"Rundstahl ist hier nicht möglich.");
    EXPECT_EQ(std::u16string(d.m_profile.m_size), u"40x40x3");
    EXPECT_EQ(changed, 1);

    // cancelled: nothing changes, no check
    browser.answer = KC_IDCANCEL;
    d.PickProfile(ID_PICKER);
    // Three runs (the click, the rejected pick and this cancelled one), but the check ran only for
    // the first two.
    EXPECT_EQ(browser.runs.size(), 3u);
    EXPECT_EQ(checked.size(), 2u);
    EXPECT_EQ(std::u16string(d.m_profile.m_size), u"40x40x3");
    EXPECT_EQ(d.m_picker_draws, draws + 1);

    // no browser installed: a click changes nothing
    DlgSetProfileBrowser(nullptr);
    ClickPicture(d, ID_PICKER, 30, 30);
    EXPECT_EQ(browser.runs.size(), 3u);
    EXPECT_EQ(std::u16string(d.m_profile.m_size), u"40x40x3");
}

// With the plot control's library unregistered, picture items stay unbound and the symbols set up
// on an inert wrapper. The fields and OK still work, and the whole dialog shows a single message
// that names the control's class id.
TEST_F(Frame, WithoutTheControlTheDialogShowsEmptyFramesAndStillWorks)
{
    std::string error;
    ASSERT_EQ(KCUnregisterLibrary(KC_PLOTBADGE_LIBRARY, &error), KC_S_OK) << error;
    DlgSampleRailing d;
    const int result = RunModal(d, [&] {
        EXPECT_FALSE(d.Plotbadge(ID_SKETCH).IsBound());
        EXPECT_EQ(d.m_symbol_sketch.m_setup, 1) << "bound to a wrapper that calls nothing";
        SendFocus(d.GetItem(ID_HEIGHT), wxEVT_SET_FOCUS);
        // 1,2 m reads as 1200 mm.
        d.SetItemText(ID_HEIGHT, u"1,2 m");
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(d.m_height, 1200.0);
    ASSERT_EQ(notifier.m_messages.size(), 1u) << "one message for the dialog";
    EXPECT_NE(KCToUtf8(notifier.m_messages[0].text).find("{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}"), std::string::npos);
}

// The sample dialog on the screen: German texts inside their controls, the composed pictures.
TEST_F(Frame, SampleDialogOnTheScreen)
{
    DlgSampleRailing d;
    KCCopyText(d.m_profile.m_size, 32, u"RRo 42,4x2,6");
    kctest::ShowDialog(d);
    d.Choose(1);
    Settle(300);
    const wxImage shot = Screenshot(&d);
    const std::string dir = kctest::TempDir("dialog-frame-shots");
    shot.SaveFile(wxString::FromUTF8(dir + "/sample-railing-dialog.png"), wxBITMAP_TYPE_PNG);
    std::cout << "screenshot: " << dir << "/sample-railing-dialog.png" << std::endl;
    for (int id : std::initializer_list<int>{ID_HEIGHT_LABEL, ID_ANGLE_LABEL, ID_WALL_LABEL, ID_ROUND, ID_SQUARE,
                                             ID_PICKER_LABEL, KC_IDOK, KC_IDCANCEL, ID_HELP}) {
        wxWindow* w = d.GetItem(id);
        // Radio buttons need 17 more pixels beside their text for the indicator.
        const int indicator = id == ID_ROUND || id == ID_SQUARE ? 17 : 0;
        EXPECT_LE(w->GetTextExtent(w->GetLabel()).x + indicator, w->GetSize().x) << KCToUtf8(d.GetItemText(id));
    }
    // the beam faces of the chosen option (colour 13, 0xCC9966) in the second option picture
    const wxRect option2 = d.GetItemRect(ID_OPTION2);
    // Rgb returns the pixel with its bytes in the opposite order to the colour value given in the
    // comment above.
    EXPECT_EQ(Rgb(shot, option2.x + 20, option2.y + 24), 0x6699CCu);
    // the picture background is the dialog colour
    EXPECT_EQ(Rgb(shot, option2.x + 60, option2.y + 60), 0xE7F1FEu);
}

}  // namespace
