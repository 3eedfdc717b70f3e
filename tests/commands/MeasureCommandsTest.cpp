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
         u"Fehler beim Setzen des Maßes. Die alten Maße werden beibehalten."},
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
