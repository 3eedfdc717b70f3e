// Measure commands of the plan, the walking-line distance and the dimension mode.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

constexpr double kAtLowerBound = -1e300;
const double kAny = std::nan("");

struct MeasureCase {
    const char* name;
    StairSetup setup;
    std::function<void(CKalvornDoc&)> prepare;
    std::function<int(CKalvornDoc&)> call;
    // What the dialog must show: label, range (from the model where `range` is given), the box.
    const char16_t* label;
    double min, max;
    std::function<void(CKalvornDoc&, double&, double&)> range;
    int show_check, check, is_angle;
    double shown;  // the value the field opens with (NaN: not looked at)
    // The answer: value (kAtLowerBound: the range's lower bound) and box.
    double value;
    int answer_check;
    int result;
    std::function<void(CKalvornDoc&, const std::string&)> stored;  // empty: the model unchanged
    std::u16string message;
};

// A stair of kind 1000 with lateral beams 80 mm beside its steps: a 40 mm section 40 mm away.
void LateralBeams80(CKalvornDoc& d)
{
    ACConstr& c = d.m_stair->m_constr;
    c.m_type = 1;
    c.m_profile.m_kind = 1;
    c.m_profile.m_b = 40.0;
    c.m_dstep_beam = 40.0;
}

double LandingHeight(const ACRectStairDim& dim)
{
    // The rises of the steps before the first landing, counted again.
    int steps = 0;
    while (steps < dim.m_steps_descr_count && !IsLandingEntry(dim.m_steps_descr_kind[steps]))
        ++steps;
    return (steps + 1) * dim.m_rise[0];
}

std::vector<MeasureCase> Cases()
{
    using D = CKalvornDoc;
    return {
        {"kind 1000 first wall distance less X", {KC_KIND_STAIR, 2}, LateralBeams80,
         [](D& d) { return d.EditStairMeasure(13, 0); }, u"Abstand:", -80.0, 920.0, {}, 1, 1, 0, -30.0, -10.0, 0, 0,
         [](D& d, const std::string& w) {
             EXPECT_NEAR(d.m_stair->m_dim.m_dwall[0], 70.0, 1e-9) << w;
             EXPECT_NEAR(d.m_stair->m_dim.m_dwall[1], 50.0, 1e-9) << w;
         },
         u""},
        {"kind 1000 all wall distances less X", {KC_KIND_STAIR, 2}, LateralBeams80,
         [](D& d) { return d.EditStairMeasure(14, 0); }, u"Abstand:", -80.0, 920.0, {}, 1, 1, 0, -30.0, -10.0, 1, 0,
         [](D& d, const std::string& w) {
             for (double dw : d.m_stair->m_dim.m_dwall) {
                 EXPECT_NEAR(dw, 70.0, 1e-9) << w;
             }
         },
         u""},
        {"kind 1000 widths with the box", {KC_KIND_STAIR, 2}, {}, [](D& d) { return d.EditStairMeasure(8, 0); },
         u"Breite:", 100.0, 5000.0, {}, 1, 1, 0, 1000.0, 1100.0, 1, 0,
         [](D& d, const std::string& w) {
             for (double x : d.m_stair->m_dim.m_w) {
                 EXPECT_EQ(x, 1100.0) << w;
             }
         },
         u""},
        {"kind 1000 one width without the box", {KC_KIND_STAIR, 2}, {},
         [](D& d) { return d.EditStairMeasure(8, 0); }, u"Breite:", 100.0, 5000.0, {}, 1, 1, 0, 1000.0, 1100.0, 0, 0,
         [](D& d, const std::string& w) {
             EXPECT_EQ(d.m_stair->m_dim.m_w[0], 1000.0) << w;
             EXPECT_EQ(d.m_stair->m_dim.m_w[1], 1100.0) << w;
         },
         u""},
        {"kind 1000 angle shown as an angle", {KC_KIND_STAIR, 2}, {},
         [](D& d) { return d.EditStairMeasure(20, 0); }, u"Winkel:", 5.0, 135.0, {}, 0, 0, 1, 90.0, 80.0, 0, 0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_dim.m_a[0], 80.0) << w; }, u""},
        {"kind 1000 first going at the lower bound", {KC_KIND_STAIR, 2},
         [](D& d) { d.m_stair->m_dim.m_gfirst[0] = 300.0; }, [](D& d) { return d.EditStairMeasure(41, 0); },
         u"Auftritt:", 0.0, 0.0,
         [](D& d, double& lo, double& hi) {
             lo = std::ceil(d.m_stair->m_wline.m_going);
             hi = d.m_stair->m_dim.m_l[0];
         },
         1, 1, 0, 300.0, kAtLowerBound, 1, 0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_dim.m_gfirst[0], 0.0) << w; },
         u""},
        {"kind 2000 middle width of three flights with two walking lines", {KC_KIND_RECT_STAIR, 3}, {},
         [](D& d) { return d.EditRectStairMeasure(8, 0); }, u"Breite:", 100.0, 5000.0, {}, 0, 0, 0, 1000.0, 1200.0, 0, 0,
         [](D& d, const std::string& w) {
             EXPECT_EQ(d.m_rect_stair->m_dim.m_w[0], 1000.0) << w;
             EXPECT_EQ(d.m_rect_stair->m_dim.m_w[1], 1200.0) << w;
             EXPECT_EQ(d.m_rect_stair->m_dim.m_w[2], 1000.0) << w;
         },
         u""},
        {"kind 2000 length in the step mode", {KC_KIND_RECT_STAIR, 2}, [](D& d) { d.m_rect_stair->m_dim.m_mode = 1; },
         [](D& d) { return d.EditRectStairMeasure(2, 0); }, u"Länge:", 250.0, 10000.0, {}, 0, 0, 0, kAny, 3000.0, 0, -1, {},
         u"Die Länge des 2. Laufes folgt in der Konstruktion nach Stufen aus den Stufenmaßen und wird dort gesetzt. "
         u"Die alten Maße werden beibehalten."},
        // Widths the stair's lengths cannot hold are refused with the figures of the plan.
        {"kind 2000 widths wider than the overall width", {KC_KIND_RECT_STAIR, 3, 3}, {},
         [](D& d) { return d.EditRectStairMeasure(7, 0); }, u"Breite:", 100.0, 5000.0, {}, 1, 1, 0, 1000.0, 1200.0, 1,
         -1, {},
         u"Die Länge des 2. Laufes (die Gesamtbreite der Treppe) von 2275 mm ist zu klein für die Breiten des 1. und "
         u"3. Laufes von 1200 mm und 1200 mm. Die alten Maße werden beibehalten."},
        {"kind 2000 widths that leave the middle landing no room", {KC_KIND_RECT_STAIR, 3, 2}, {},
         [](D& d) { return d.EditRectStairMeasure(9, 0); }, u"Breite:", 100.0, 5000.0, {}, 1, 1, 0, 1000.0, 1250.0, 1,
         -1, {},
         u"Die Länge des 2. Laufes (die Gesamtbreite der Treppe) von 2500 mm ist zu klein für die Breiten des 1. und "
         u"3. Laufes von 1250 mm und 1250 mm. Die alten Maße werden beibehalten."},
        {"kind 2000 second width longer than the first flight", {KC_KIND_RECT_STAIR, 2}, {},
         [](D& d) { return d.EditRectStairMeasure(8, 0); }, u"Breite:", 100.0, 5000.0, {}, 1, 1, 0, 1000.0, 3000.0, 0,
         -1, {},
         u"Die Länge des 1. Laufes von 2925 mm ist zu klein für die Breite des 2. Laufes von 3000 mm. Die alten Maße "
         u"werden beibehalten."},
        {"kind 2000 landing height typed negative", {KC_KIND_RECT_STAIR, 2},
         [](D& d) { d.m_rect_stair->m_dim.m_lnd_h[0] = 1300.0; }, [](D& d) { return d.EditRectStairMeasure(31, 0); },
         u"Podesthöhe:", 0.0, 0.0,
         [](D& d, double& lo, double& hi) {
             const double h = LandingHeight(d.m_rect_stair->m_dim);
             lo = std::max(h - 150.0, 150.0);
             hi = std::min(h + 150.0, d.m_rect_stair->m_dim.m_storey_h - 150.0);
         },
         1, 0, 0, 1300.0, -5.0, 0, 0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_dim.m_lnd_h[0], -1.0) << w; },
         u""},
        {"kind 2000 landing extension of one going", {KC_KIND_RECT_STAIR, 2}, {},
         [](D& d) { return d.EditRectStairMeasure(27, 0); }, u"Podestverlängerung:", 0.0, 10000.0, {}, 1, 0, 0, 0.0,
         200.0, 1, 0, [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_dim.m_dlnd[0], -1.0) << w; }, u""},
        {"kind 2000 all wall distances", {KC_KIND_RECT_STAIR, 2}, {},
         [](D& d) { return d.EditRectStairMeasure(11, 0); }, u"Abstand:", 0.0, 1000.0, {}, 1, 1, 0, 50.0, 70.0, 1, 0,
         [](D& d, const std::string& w) {
             for (double dw : d.m_rect_stair->m_dim.m_dwall) {
                 EXPECT_EQ(dw, 70.0) << w;
             }
         },
         u""},
    };
}

void PrintTo(const MeasureCase& c, std::ostream* os) { *os << c.name; }

class MeasureTest : public testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureTest, RowShownAndValueApplied)
{
    const MeasureCase& c = GetParam();
    CommandDoc f(c.setup);
    CKalvornDoc& d = f.Doc();
    if (c.prepare)
        c.prepare(d);
    double min = c.min, max = c.max;
    if (c.range)
        c.range(d, min, max);
    const bool kind1000 = c.setup.kind == KC_KIND_STAIR;
    const ACStair before1000 = kind1000 ? *d.m_stair : ACStair();
    const ACRectStair before2000 = kind1000 ? ACRectStair() : *d.m_rect_stair;
    f.Reset();
    bool shown = false;
    f.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& r) {
        shown = true;
        EXPECT_EQ(std::u16string(r.m_caption), u"Treppenmaß bearbeiten") << c.name;
        EXPECT_EQ(std::u16string(r.m_label), c.label) << c.name;
        EXPECT_NEAR(r.m_min, min, 1e-9) << c.name;
        EXPECT_NEAR(r.m_max, max, 1e-9) << c.name;
        EXPECT_EQ(r.m_show_check, c.show_check) << c.name;
        if (c.show_check) {
            EXPECT_EQ(r.m_check, c.check) << c.name;
        }
        EXPECT_EQ(r.m_is_angle, c.is_angle) << c.name;
        if (!std::isnan(c.shown)) {
            EXPECT_NEAR(r.m_value, c.shown, 1e-9) << c.name;
        }
        r.m_value = c.value == kAtLowerBound ? r.m_min : c.value;
        r.m_check = c.answer_check;
        return KC_IDOK;
    });
    EXPECT_EQ(c.call(d), c.result) << c.name;
    EXPECT_TRUE(shown) << c.name;
    if (c.stored)
        c.stored(d, c.name);
    else if (kind1000)
        cmdtest::ExpectSame(*d.m_stair, before1000, c.name);
    else
        cmdtest::ExpectSame(*d.m_rect_stair, before2000, c.name);
    if (c.message.empty()) {
        EXPECT_TRUE(f.m_notes.m_texts.empty()) << c.name;
    }
    else {
        EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{c.message}) << c.name;
    }
    EXPECT_EQ(f.Refreshed(), c.result == 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Measures, MeasureTest, testing::ValuesIn(Cases()), cmdtest::CaseName<MeasureCase>);

// ---------------------------------------------------------------------------------------------
// Refusals: each measure the stair does not take is named with its value, what it is too small
// or too large for, and the nearest value the stair takes, which is taken (and one step beyond
// it is not); a value without such a bound names the part that cannot be built.

constexpr double kNoBound = -1.0;

struct RefusalCase {
    const char* name;
    StairSetup setup;
    std::function<void(CKalvornDoc&)> prepare;
    // The command with a value: a measure of the plan answered in its dialog, or a setter.
    std::function<int(cmdtest::CommandDoc&, double)> call;
    double typed;
    int refused;   // the command's result for the value typed
    double bound;  // the nearest value taken (kNoBound: none)
    double step;   // the step of the bound (1 mm, 0.1°)
    std::u16string message;
};

// A measure of the plan (code, as the design view's click gives it), answered with `v` (and the
// dialog's box as it opens, or `check`).
std::function<int(cmdtest::CommandDoc&, double)> Measure(int code, int check = -1)
{
    return [code, check](cmdtest::CommandDoc& f, double v) {
        f.m_runner.On<Dlg1DoubleRecord>([v, check](Dlg1DoubleRecord& r) {
            r.m_value = v;
            if (check >= 0)
                r.m_check = check;
            return KC_IDOK;
        });
        CKalvornDoc& d = f.Doc();
        return d.m_stair ? d.EditStairMeasure(code, 0) : d.EditRectStairMeasure(code, 0);
    };
}

std::function<int(cmdtest::CommandDoc&, double)> Setter(int (CKalvornDoc::*set)(double))
{
    return [set](cmdtest::CommandDoc& f, double v) { return (f.Doc().*set)(v); };
}

// The plan of a stair of kind 1000 set directly: every turn angle, or the width of every flight.
std::function<void(CKalvornDoc&)> TurnedBy(double angle)
{
    return [angle](CKalvornDoc& d) {
        ACStairDim dim(d.m_stair->m_dim);
        dim.m_a[0] = dim.m_a[1] = angle;
        ASSERT_EQ(d.m_stair->RecalcFromNewDimensions(dim, 1, 1), 0);
        d.m_stair->UpdateTurnAngle();
        ASSERT_EQ(d.m_stair->RecalcKC4Stair(0, 0, 0), 0);
    };
}

std::function<void(CKalvornDoc&)> WidthsOf(double width)
{
    return [width](CKalvornDoc& d) {
        ACStairDim dim(d.m_stair->m_dim);
        dim.m_w[0] = dim.m_w[1] = dim.m_w[2] = width;
        ASSERT_EQ(d.m_stair->RecalcFromNewDimensions(dim, 1, 1), 0);
    };
}

std::vector<RefusalCase> RefusalCases()
{
    const StairSetup k1000{KC_KIND_STAIR, 3};
    const StairSetup k2000{KC_KIND_RECT_STAIR, 3};
    const StairSetup k2000u{KC_KIND_RECT_STAIR, 3, 3};
    const std::u16string kept = u" Die alten Maße werden beibehalten.";
    const std::u16string smallest = u" Der kleinste Wert, mit dem sich die Treppe berechnen lässt, ist ";
    const std::u16string largest = u" Der größte Wert, mit dem sich die Treppe berechnen lässt, ist ";
    const std::u16string overall = u"Die Länge des 2. Laufes (die Gesamtbreite der Treppe) von ";
    const std::u16string beside = u" mm ist zu klein für die Breiten des 1. und 3. Laufes von 1000 mm und 1000 mm.";
    return {
        // the default winding stair of three flights: 3000 long in the middle, 1000 wide
        {"kind 1000 second length 1500", k1000, {}, Measure(2), 1500.0, KC_CMD_FAILED, 2000.0, 1.0,
         overall + u"1500" + beside + smallest + u"2000 mm." + kept},
        {"kind 1000 second length 1900", k1000, {}, Measure(2), 1900.0, KC_CMD_FAILED, 2000.0, 1.0,
         overall + u"1900" + beside + smallest + u"2000 mm." + kept},
        {"kind 1000 first length 500", k1000, {}, Measure(1), 500.0, KC_CMD_FAILED, 1001.0, 1.0,
         u"Die Länge des 1. Laufes von 500 mm ist zu klein für die Breite des 2. Laufes von 1000 mm." + smallest +
             u"1001 mm." + kept},
        // The outlines take 1500 mm, but from 1439 mm on the winders of the middle flight meet on its
        // inner side.
        {"kind 1000 all widths 2000", k1000, {}, Measure(7, 1), 2000.0, KC_CMD_FAILED, 1438.0, 1.0,
         u"Die Breite der Läufe von 2000 mm ist zu groß für die Aussenlinien der Treppe." + largest + u"1438 mm." +
             kept},
        // Two flights turned by 135 degrees, 3000 long on the outside: 1200 wide, each flight keeps
        // 103 mm of its inner side and the winders meet there at one point (going 0.0 mm, 91.9 mm
        // on the walking line); no handrail and no stringer follows them.
        {"kind 1000 two flights at 135 degrees, widths 1200", {KC_KIND_STAIR, 2}, TurnedBy(135.0), Measure(7, 1),
         1200.0, KC_CMD_FAILED, 1141.0, 1.0,
         u"Die Breite der Läufe von 1200 mm ist zu groß für die Verziehung: innen träfen sich 15 Stufen auf 11.1 mm, "
         u"ihre Kanten stiegen dort steiler als 80° an (kleinster Auftritt innen 0.0 mm), so dass weder ein Handlauf "
         u"noch eine Wange ihnen folgen kann." +
             largest + u"1141 mm." + kept},
        {"kind 1000 two flights 1200 wide, turn angle 135", {KC_KIND_STAIR, 2}, WidthsOf(1200.0), Measure(20), 135.0,
         KC_CMD_FAILED, 132.9, 0.1,
         u"Der Winkel zwischen dem 1. und 2. Lauf von 135.0° ist zu groß für die Verziehung: innen träfen sich 15 "
         u"Stufen auf 11.1 mm, ihre Kanten stiegen dort steiler als 80° an (kleinster Auftritt innen 0.0 mm), so dass "
         u"weder ein Handlauf noch eine Wange ihnen folgen kann." +
             largest + u"132.9°." + kept},
        {"kind 1000 turn angle 135", k1000, {}, Measure(21), 135.0, KC_CMD_FAILED, 112.6, 0.1,
         u"Der Winkel zwischen dem 2. und 3. Lauf von 135.0° ist zu groß für die Aussenlinien der Treppe." + largest +
             u"112.6°." + kept},
        {"kind 1000 undercut 2000", k1000, {}, Setter(&CKalvornDoc::SetUndercut), 2000.0, -1, 1900.0, 1.0,
         u"Die Unterschneidung von 2000 mm ist zu groß für die Treppe." + largest + u"1900 mm." + kept},
        {"kind 1000 storey height 9500", k1000, {}, Setter(&CKalvornDoc::SetStoreyHeight), 9500.0, KC_CMD_NOT_DONE,
         9000.0, 1.0, u"Die Geschosshöhe von 9500 mm liegt nicht zwischen 100 mm und 9000 mm. Die alte Höhe wird "
         u"beibehalten."},
        // the default stair with rectangular steps of three flights and walking lines, 2275 wide
        {"kind 2000 overall width 1900", k2000u, {}, Measure(2), 1900.0, KC_CMD_NOT_DONE, 2000.0, 1.0,
         overall + u"1900" + beside + smallest + u"2000 mm." + kept},
        {"kind 2000 first length 500", k2000, {}, Measure(1), 500.0, KC_CMD_NOT_DONE, 1000.0, 1.0,
         u"Die Länge des 1. Laufes von 500 mm ist zu klein für die Breite des 2. Laufes von 1000 mm." + smallest +
             u"1000 mm." + kept},
        {"kind 2000 landing extension 3000", k2000, {}, Measure(27, 0), 3000.0, KC_CMD_NOT_DONE, 1925.0, 1.0,
         u"Die Podestverlängerung von 3000 mm ist zu groß für die Treppe." + largest + u"1925 mm." + kept},
        {"kind 2000 storey height 50", k2000, {}, Setter(&CKalvornDoc::SetStoreyHeight), 50.0, KC_CMD_NOT_DONE,
         100.0, 1.0, u"Die Geschosshöhe von 50 mm ist zu klein für die Treppe." + smallest + u"100 mm." + kept},
        {"kind 2000 undercut 600", k2000, {}, Setter(&CKalvornDoc::SetUndercut), 600.0, KC_CMD_NOT_DONE, 500.0, 1.0,
         u"Die Unterschneidung von 600 mm ist zu groß für die Treppe." + largest + u"500 mm." + kept},
        {"kind 2000 step thickness 200", k2000, {}, Setter(&CKalvornDoc::SetStepThickness), 200.0, KC_CMD_NOT_DONE,
         150.0, 1.0, u"Die Stufenstärke von 200 mm ist zu groß für die Treppe." + largest + u"150 mm." + kept},
        // no bound between the value typed and the one shown: with the box, the width shown is
        // too wide for all flights as well
        {"kind 1000 all widths of a narrow-winged stair", k1000,
         [](CKalvornDoc& d) {
             ACStairDim dim(d.m_stair->m_dim);
             dim.m_w[0] = dim.m_w[2] = 600.0;
             dim.m_w[1] = 1400.0;
             dim.m_l[1] = 2000.0;
             ASSERT_EQ(d.m_stair->RecalcFromNewDimensions(dim, 1, 1), 0);
         },
         Measure(8, 1), 1500.0, KC_CMD_FAILED, kNoBound, 1.0,
         u"Die Breite der Läufe von 1500 mm passt nicht: die Aussenlinien der Treppe lassen sich damit nicht "
         u"berechnen." + kept},
        // no bound: the lengths of a stair built by its steps follow from them
        {"kind 2000 length in the step mode", {KC_KIND_RECT_STAIR, 2},
         [](CKalvornDoc& d) { d.m_rect_stair->m_dim.m_mode = 1; }, Measure(2), 3000.0, KC_CMD_NOT_DONE, kNoBound,
         1.0,
         u"Die Länge des 2. Laufes folgt in der Konstruktion nach Stufen aus den Stufenmaßen und wird dort "
         u"gesetzt." + kept},
    };
}

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheMeasureAndTheNearestValueTaken)
{
    const RefusalCase& c = GetParam();
    const bool kind1000 = c.setup.kind == KC_KIND_STAIR;
    {
        CommandDoc f(c.setup);
        CKalvornDoc& d = f.Doc();
        if (c.prepare)
            c.prepare(d);
        const ACStair before1000 = kind1000 ? *d.m_stair : ACStair();
        const ACRectStair before2000 = kind1000 ? ACRectStair() : *d.m_rect_stair;
        f.Reset();
        EXPECT_EQ(c.call(f, c.typed), c.refused) << c.name;
        EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{c.message}) << c.name;
        if (kind1000)
            cmdtest::ExpectSame(*d.m_stair, before1000, c.name);
        else
            cmdtest::ExpectSame(*d.m_rect_stair, before2000, c.name);
        EXPECT_FALSE(f.Refreshed()) << c.name;
    }
    if (c.bound == kNoBound)
        return;
    // The bound is taken; one step beyond it, towards the value typed, is not.
    const double beyond = c.bound + (c.typed < c.bound ? -c.step : c.step);
    for (const auto& [v, taken] : {std::pair{c.bound, true}, std::pair{beyond, false}}) {
        CommandDoc f(c.setup);
        if (c.prepare)
            c.prepare(f.Doc());
        f.Reset();
        EXPECT_EQ(c.call(f, v) == KC_CMD_DONE, taken) << c.name << " at " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest, testing::ValuesIn(RefusalCases()), cmdtest::CaseName<RefusalCase>);

// The walking-line distance that cannot be computed: the stair back first, then the text.
TEST(WalkingLineDistance, FailureRestoresThenTheWalkingLineText)
{
    CommandDoc f({KC_KIND_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    const ACStair before(*d.m_stair);
    double lo = 0.0, hi = 0.0;
    before.GetWLineDistanceLimits(lo, hi);
    double seen = 0.0;
    f.m_notes.m_on_message = [&](std::u16string_view) { seen = d.m_stair->m_dim.m_dwline[0]; };
    f.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& r) {
        EXPECT_EQ(std::u16string(r.m_caption), u"Lauflinienabstand setzen");
        EXPECT_EQ(std::u16string(r.m_label), u"Lauflinienabstand:");
        EXPECT_EQ(r.m_min, lo);
        EXPECT_EQ(r.m_max, hi);
        EXPECT_EQ(r.m_value, before.m_dim.m_dwline[0]);
        r.m_value = 5000.0;
        return KC_IDOK;
    });
    EXPECT_EQ(d.EditWalkingLineDistance(), KC_CMD_FAILED);
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_WLINE_TOO_SHORT)});
    EXPECT_EQ(seen, before.m_dim.m_dwline[0]);
    cmdtest::ExpectSame(*d.m_stair, before, "restored");
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_FALSE(f.Refreshed());
}

// Answered No, the switch changes nothing, the undo state included; Yes switches both ways.
TEST(SwitchRectStairDimensionMode, AskedBothWays)
{
    CommandDoc f({KC_KIND_RECT_STAIR, 2});
    CKalvornDoc& d = f.Doc();
    const ACRectStair before(*d.m_rect_stair);
    f.m_notes.m_answers = {KC_IDNO};
    EXPECT_EQ(d.SwitchRectStairDimensionMode(), KC_CMD_NOT_DONE);
    EXPECT_EQ(f.m_notes.m_texts,
              std::vector<std::u16string>{u"In den Modus für die Konstruktion nach Stufen wechseln ?"});
    EXPECT_EQ(f.m_notes.m_types, std::vector<int>{KC_MB_YESNO});
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_FALSE(f.Refreshed());
    cmdtest::ExpectSame(*d.m_rect_stair, before, "answered No");

    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.SwitchRectStairDimensionMode(), KC_CMD_DONE);
    EXPECT_EQ(d.m_rect_stair->m_dim.m_mode, 1);
    EXPECT_EQ(d.m_undo, 1);
    EXPECT_TRUE(f.RefreshedOnce());
    // The stair keeps its steps: the step mode starts from the division it had.
    EXPECT_EQ(d.m_rect_stair->m_dim.m_steps_descr_count, before.m_dim.m_steps_descr_count);
    EXPECT_EQ(d.m_rect_stair->m_dim.m_l[0], before.m_dim.m_l[0]);

    f.Reset();
    f.m_notes.m_answers = {KC_IDYES};
    EXPECT_EQ(d.SwitchRectStairDimensionMode(), KC_CMD_DONE);
    EXPECT_EQ(f.m_notes.m_texts,
              std::vector<std::u16string>{u"In den Modus für die Konstruktion nach Aussenmaßen wechseln ?"});
    EXPECT_EQ(d.m_rect_stair->m_dim.m_mode, 0);
}

}  // namespace
