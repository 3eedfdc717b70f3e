// The live slider dialog: captions, ranges and the value shown in every mode, the live step
// called at every move (never at the opening), the middle button, OK and Cancel with the
// window's place kept for the next slider dialog.

#include "dialogs/stair/DlgSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/ACStair.h"
#include "tests/dialogs/stair/PlainDialogs.h"

namespace {

using kctest::RunModal;

class Slider : public plaintest::PlainDialogs {
protected:
    // A record of `mode` with the objects the mode needs and a live step that records.
    DlgSliderRecord Record(int mode, double min, double max, double value)
    {
        // The record points at objects owned by the fixture, so they outlive every dialog a test
        // opens.
        DlgSliderRecord r;
        r.m_mode = mode;
        r.m_min = min;
        r.m_max = max;
        r.m_value = value;
        r.m_banister = &stair->m_banister;
        r.m_banister_point = &railing_point;
        r.m_stringer = &stair->m_strings[0];
        r.m_stringer_point = &stringer_point;
        r.m_stair = stair.get();
        // Only winding mode points the record at the fixture's winding value, seeded with the
        // opening value. A range starting at 0 selects item 2076, and any other range selects
        // 2068.
        if (mode == KC_SLIDER_WINDING) {
            winding = value;
            r.m_winding_value = &winding;
            r.m_winding_item = min == 0.0 ? 2076 : 2068;
        }
        // Each call of the live step appends its value, so tests can count the calls and check
        // their values.
        r.m_live_step = [this](double v) { applied.push_back(v); };
        return r;
    }

    std::unique_ptr<ACStair> stair = std::make_unique<ACStair>();
    ControlRecord railing_point{};
    ACStringsControlPoint stringer_point{};
    double winding = 0.0;
    std::vector<double> applied;
};

TEST_F(Slider, ModesShowTheirCaptionRangeAndValue)
{
    struct Case {
        const char* name;
        int mode;
        int unit;
        double min, max, value;
        const char* caption;
        const char* text;    // the field at the opening
        int position;        // the slider at the opening
        int moved_to;        // a move of the user's
        double applied;      // what the move hands to the live step
        const char* moved_text;
    };
    // The position is floor((value − min) · 1000 / (max − min)), after clamping the value to the
    // range. A move to position p applies p · (max − min) / 1000 + min. For inches: 254 mm gives
    // 298.8, so position 298, and a move to 300 applies 255 mm, shown as 255 / 25.4 = 10.04 ".
    // Walking line: (400 − 150) · 1000 / 500 = 500, and a move to 250 applies 250 · 500 / 1000 +
    // 150 = 275.
    const Case cases[] = {
        // position floor((12.3 + 500) · 1000 / 1000) = 512; 501 → 1 · 1000 / 1000 − 500 + 500 = 1
        {"RailingPoint", 1, 0, -500, 500, 12.3, "Kontrollpunkt bearbeiten", "12.3 mm", 512, 501, 1.0, "1.0 mm"},
        {"StringerPointAboveRangeIsClamped", 2, 0, -500, 500, 600, "Kontrollpunkt bearbeiten", "500.0 mm", 1000, 0,
         -500.0, "-500.0 mm"},
        // 100 · 1000 / 850 = 117.6; 1000 → 850
        {"Stringer", 3, 0, 0, 850, 100, "Holm / Wange verschieben", "100.0 mm", 117, 1000, 850.0, "850.0 mm"},
        {"StringerInInches", 3, 1, 0, 850, 254, "Holm / Wange verschieben", "10.00 \"", 298, 300, 255.0,
         "10.04 \""},
        {"WalkingLine", 4, 0, 150, 650, 400, "Lauflinie verschieben", "400.0 mm", 500, 250, 275.0, "275.0 mm"},
        {"Nosing", 5, 0, 0, 120, 30, "Stufenvorderkante drehen", "30.0 mm", 250, 750, 90.0, "90.0 mm"},
        // 36 · 1000 / 99 = 363.6
        {"Winding", 6, 0, 1, 100, 37, "Verziehung bearbeiten", "37.0 mm", 363, 1000, 100.0, "100.0 mm"},
        // 200 · 1000 / 255 = 784.3; 501 · 255 / 1000 = 127.755: the field shows one decimal
        {"Light1", 7, 0, 0, 255, 200, "Helligkeit Licht 1", "200.0", 784, 501, 127.755, "127.8"},
        {"Light2InInchesIsNoLength", 8, 1, 0, 255, 100, "Helligkeit Licht 2", "100.0", 392, 0, 0.0, "0.0"},
        {"TextureX", 9, 0, 0, 255, 128, "Texturskalierung X", "128.0", 501, 1000, 255.0, "255.0"},
        {"TextureY", 10, 0, 0, 255, 128, "Texturskalierung Y", "128.0", 501, 1000, 255.0, "255.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unit 1 shows lengths in inches. Light and texture modes show a bare number in any unit.
        SetMeasuringUnit(c.unit);
        applied.clear();
        DlgSlider d(Record(c.mode, c.min, c.max, c.value));
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetTitle().utf8_string(), c.caption);
        EXPECT_EQ(KCToUtf8(d.GetItemText(DlgSlider::ID_VALUE)), c.text);
        // The value field is disabled in every known mode, so it only displays the value.
        EXPECT_FALSE(d.GetItem(DlgSlider::ID_VALUE)->IsEnabled());
        EXPECT_EQ(d.SliderPosition(), c.position);
        EXPECT_TRUE(applied.empty());  // the opening applies nothing
        d.MoveSlider(c.moved_to);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_NEAR(applied[0], c.applied, 1e-9);
        EXPECT_NEAR(d.m_value, c.applied, 1e-9);
        EXPECT_EQ(KCToUtf8(d.GetItemText(DlgSlider::ID_VALUE)), c.moved_text);
        d.MoveSlider(c.moved_to);  // the same place again changes nothing
        EXPECT_EQ(applied.size(), 1u);
    }
}

TEST_F(Slider, TheMiddleButtonAppliesTheMiddleOfTheRange)
{
    struct Case {
        const char* name;
        int mode;
        double min, max, value;
        double middle;
    };
    // The middle is (min + max) / 2 at position 500. For example, 1 to 100 gives 50.5, and −500 to
    // 500 gives 0.
    const Case cases[] = {
        {"WindingFrom1", 6, 1, 100, 20, 50.5},
        {"ZoneBalanceFrom0", 6, 0, 100, 20, 50.0},
        {"ControlPoint", 1, -500, 500, 12.3, 0.0},
        {"Light", 7, 0, 255, 3, 127.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applied.clear();
        DlgSlider d(Record(c.mode, c.min, c.max, c.value));
        kctest::ShowDialog(d);
        EXPECT_EQ(KCToUtf8(d.GetItemText(DlgSlider::ID_MIDDLE)), "V");
        d.PressButton(DlgSlider::ID_MIDDLE);
        EXPECT_EQ(d.SliderPosition(), 500);
        EXPECT_EQ(applied, std::vector<double>{c.middle});
    }
}

TEST_F(Slider, WithoutItsObjectsOrRangeNothingIsApplied)
{
    struct Case {
        const char* name;
        DlgSliderRecord record;
        const char* caption;
    };
    DlgSliderRecord no_stair = Record(4, 0, 1000, 500);
    no_stair.m_stair = nullptr;
    DlgSliderRecord no_point = Record(1, -500, 500, 0);
    no_point.m_banister_point = nullptr;
    DlgSliderRecord unknown = Record(11, 0, 1000, 500);
    DlgSliderRecord empty_range = Record(3, 100, 100, 100);
    // A missing stair or point, and an unknown mode, give the "Dialog" caption with an enabled,
    // empty value field. A zero-width range keeps its mode caption. In every case, moves and the
    // middle button apply nothing, and the value must not become NaN.
    const Case cases[] = {
        {"WalkingLineWithoutStair", no_stair, "Dialog"},
        {"RailingPointWithoutPoint", no_point, "Dialog"},
        {"UnknownMode", unknown, "Dialog"},
        {"EmptyRange", empty_range, "Holm / Wange verschieben"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applied.clear();
        DlgSlider d(c.record);
        kctest::ShowDialog(d);
        EXPECT_EQ(d.GetTitle().utf8_string(), c.caption);
        const bool known = std::string(c.caption) != "Dialog";
        EXPECT_EQ(d.GetItem(DlgSlider::ID_VALUE)->IsEnabled(), !known);
        if (!known) {
            EXPECT_EQ(KCToUtf8(d.GetItemText(DlgSlider::ID_VALUE)), "");
        }
        d.MoveSlider(700);
        d.PressButton(DlgSlider::ID_MIDDLE);
        EXPECT_TRUE(applied.empty());
        EXPECT_FALSE(std::isnan(d.m_value));
    }
    // The caption is computed from the mode alone, even for a dialog that is never shown.
    EXPECT_EQ(KCToUtf8(DlgSlider(empty_range).ModeCaption()), "Holm / Wange verschieben");
}

TEST_F(Slider, OkAndCancelKeepThePlaceForTheNextSliderDialog)
{
    // place and valid carry over from the first dialog, which is cancelled, to the second, which
    // is confirmed. This is how the tests check that the second dialog opens where the first one
    // closed.
    KCWindowRect place;
    int valid = 0;
    wxRect first;
    for (int answer : {KC_IDCANCEL, KC_IDOK}) {
        SCOPED_TRACE(answer);
        applied.clear();
        DlgSliderRecord r = Record(4, 150, 650, 400);
        r.m_placement = &place;
        r.m_placement_valid = valid;
        DlgSlider d(r);
        wxRect opened;
        const int result = RunModal(d, [&] {
            opened = d.GetRect();
            d.MoveSlider(600);
            if (answer == KC_IDCANCEL) {
                // the user moves the window before cancelling
                d.Move(40, 60);
                kctest::Settle(100);
                first = d.GetRect();
                KeepShot(d, "slider", {DlgSlider::ID_MIDDLE, KC_IDOK, KC_IDCANCEL, DlgSlider::ID_HELP});
            }
            d.PressButton(answer);
        });
        EXPECT_EQ(result, answer);
        EXPECT_EQ(applied, std::vector<double>{450.0});  // 600 · 500 / 1000 + 150
        EXPECT_EQ(d.m_placement_valid, 1);
        valid = d.m_placement_valid;
        // The place written is the window's when it closed; the second dialog opens there.
        EXPECT_EQ(wxRect(place.m_left, place.m_top, place.m_right - place.m_left, place.m_bottom - place.m_top),
                  first);
        if (answer == KC_IDOK) {
            EXPECT_EQ(opened, first);
        }
    }
}

TEST_F(Slider, APlaceNoDisplayShowsIsNotTaken)
{
    // This rectangle lies far outside every display. The dialog must open at a non-negative
    // position and write back the place where it closed.
    KCWindowRect place{-5000, -5000, -4562, -4868};
    DlgSliderRecord r = Record(7, 0, 255, 100);
    r.m_placement = &place;
    r.m_placement_valid = 1;
    DlgSlider d(r);
    wxPoint opened;
    RunModal(d, [&] {
        opened = d.GetPosition();
        d.PressButton(KC_IDOK);
    });
    EXPECT_GE(opened.x, 0);
    EXPECT_GE(opened.y, 0);
    EXPECT_GE(place.m_left, 0);  // the place it closed at
}

TEST_F(Slider, HelpShowsItsTopic)
{
    DlgSlider d(Record(5, 0, 100, 10));
    kctest::ShowDialog(d);
    EXPECT_EQ(KCToUtf8(d.GetItemText(DlgSlider::ID_HELP)), "Hilfe");
    EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDCANCEL)), "Abbrechen");
    d.PressButton(DlgSlider::ID_HELP);
    // Help requests topic 18 only.
    EXPECT_EQ(help.topics, std::vector<int>{18});
}

}  // namespace
