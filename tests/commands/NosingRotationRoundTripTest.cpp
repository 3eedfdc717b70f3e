// The nosing slider ("Stufenvorderkante drehen") and the turned edges a stair keeps: a stair
// whose nosing was turned opens again as it was saved, and the next edit (another nosing, a rise
// count lowered and raised again) leaves the stair kept and the stair opened alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/DlgSliderRecord.h"
#include "tests/commands/CommandFixture.h"
#include "tests/commands/RoundTripCheck.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;
using projtest::Bytes;
using roundtrip::Opened;

namespace {

// The slider as a user drags it: to the middle of its range first, then to `share` of it, OK.
void SlideTo(CommandDoc& c, double share)
{
    c.m_runner.On<DlgSliderRecord>([=](DlgSliderRecord& r) {
        r.Apply((r.m_min + r.m_max) / 2.0);
        r.m_value = r.m_min + (r.m_max - r.m_min) * share;
        r.Apply(r.m_value);
        return KC_IDOK;
    });
}

// A new stair of winding steps ("Neu") of the kind, flights and construction type given.
void NewStair(CommandDoc& c)
{
    c.Doc().OnNewDocument();
    c.Reset();
}

int StepPoints(CKalvornDoc& d) { return d.m_stair->m_wline.GetPointCount(); }

// The same command given to the stair kept and to the stair opened leaves the same file: "" or
// the byte from which they differ.
template <class Edit>
std::string SameFileAfter(CommandDoc& kept, Opened& opened, Edit edit)
{
    edit(kept);
    opened.m_runner.m_scripts.clear();
    edit(opened);
    opened.Doc().m_3d = kept.Doc().m_3d;
    const Bytes a = projtest::SaveBytes(kept.Doc()), b = projtest::SaveBytes(opened.Doc());
    if (a == b)
        return "";
    return "the files differ from byte " + std::to_string(roundtrip::FirstDifferentByte(a, b));
}

struct SliderEnd {
    const char* name;
    StairSetup setup;
    int step;      // -1: the last step
    double share;  // of the slider's range
    // The construction cannot be made under the edge turned that far: the slider keeps the last
    // rotation that computed (its middle) and says so.
    bool refused;
};

void PrintTo(const SliderEnd& k, std::ostream* os) { *os << k.name; }

// The last tread of a saddled beam pinched to nothing refuses; its neighbours (another share,
// another step, the other constructions, more flights) keep the rotation.
std::vector<SliderEnd> SliderEnds()
{
    return {
        {"saddled beams, last step, end", {KC_KIND_STAIR, 1, 0, 0}, -1, 1.0, true},
        {"saddled beams, last step, near the end", {KC_KIND_STAIR, 1, 0, 0}, -1, 0.999, true},
        {"saddled beams, last step, short of the end", {KC_KIND_STAIR, 1, 0, 0}, -1, 0.95, false},
        {"saddled beams, last step, start", {KC_KIND_STAIR, 1, 0, 0}, -1, 0.0, false},
        {"saddled beams, step before the last, end", {KC_KIND_STAIR, 1, 0, 0}, 12, 1.0, false},
        {"saddled beams, first step, end", {KC_KIND_STAIR, 1, 0, 0}, 0, 1.0, false},
        {"lateral beams, last step, end", {KC_KIND_STAIR, 1, 0, 1}, -1, 1.0, false},
        {"saddled stringers, last step, end", {KC_KIND_STAIR, 1, 0, 2}, -1, 1.0, false},
        {"lateral stringers, last step, end", {KC_KIND_STAIR, 1, 0, 3}, -1, 0.999, false},
        {"two flights, saddled beams, last step, end", {KC_KIND_STAIR, 2, 0, 0}, -1, 1.0, false},
        {"three flights, saddled beams, winder, end", {KC_KIND_STAIR, 3, 0, 0}, 5, 1.0, false},
    };
}

class NosingSlider : public testing::TestWithParam<SliderEnd> {};

// The slider keeps only a stair that it could build whole, and that stair opens again as it was
// saved, takes the next nosing as the stair kept takes it, and undo and redo step over it.
TEST_P(NosingSlider, KeepsOnlyAStairThatOpensAgain)
{
    const SliderEnd& k = GetParam();
    CommandDoc c(k.setup), middle(k.setup);
    NewStair(c);
    NewStair(middle);
    const int step = k.step < 0 ? StepPoints(c.Doc()) - 1 : k.step;
    ACStair before(*c.Doc().m_stair);
    before.m_shapes.m_selected[0] = step;  // the slider's step is picked as its dialog opens
    SlideTo(middle, 0.5);
    ASSERT_EQ(middle.Doc().RotateNosingBySlider(step), KC_CMD_DONE);
    KCSetUserNotifier(&c.m_notes);

    SlideTo(c, k.share);
    ASSERT_EQ(c.Doc().RotateNosingBySlider(step), KC_CMD_DONE);
    const ACStair& s = *c.Doc().m_stair;
    EXPECT_EQ(s.m_calc_state, 6) << "the stair in the window has its construction";
    if (k.refused) {
        EXPECT_EQ(c.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_RECALC_FAILED)});
        cmdtest::ExpectSame(s, *middle.Doc().m_stair, "the last rotation that computed");
    } else {
        EXPECT_TRUE(c.m_notes.m_texts.empty());
    }
    EXPECT_EQ(c.Doc().m_undo, 1);
    const ACStair after(s);

    c.Doc().OnEditUndo();
    cmdtest::ExpectSame(*c.Doc().m_stair, before, "undo");
    c.Doc().OnEditRedo();
    cmdtest::ExpectSame(*c.Doc().m_stair, after, "redo");

    Opened again;
    std::string field;
    EXPECT_EQ(roundtrip::RoundTrip(c.Doc(), again, &field), "");
    EXPECT_EQ(field, "");
    const int next = step > 0 ? step - 1 : step + 1;
    EXPECT_EQ(SameFileAfter(c, again,
                            [next](CommandDoc& d) {
                                SlideTo(d, 0.25);
                                d.Doc().RotateNosingBySlider(next);
                            }),
              "")
        << "the next nosing";
}

INSTANTIATE_TEST_SUITE_P(Ends, NosingSlider, testing::ValuesIn(SliderEnds()), cmdtest::CaseName<SliderEnd>);

struct RisesLowered {
    const char* name;
    int flights;
    int step;
    double share;
    int rises;  // lowered to (the stair raises it to its least count), then back to the count it had
};

void PrintTo(const RisesLowered& k, std::ostream* os) { *os << k.name; }

// A turned edge whose step a lower rise count took away: beyond the steps left (the fault of
// every such case) and, as neighbours, within them.
std::vector<RisesLowered> RisesLoweredCases()
{
    return {
        {"one flight, step 9 at the start, 9 rises", 1, 9, 0.0, 9},
        {"one flight, step 9 at the end, 9 rises", 1, 9, 1.0, 9},
        {"one flight, step 13 at a quarter, 5 rises", 1, 13, 0.25, 5},
        {"one flight, step 3 at the start, 5 rises (kept)", 1, 3, 0.0, 5},
        {"one flight, step 3 at the start, 9 rises (kept)", 1, 3, 0.0, 9},
        {"two flights, step 15 at the end, 9 rises", 2, 15, 1.0, 9},
        {"two flights, step 3 at a quarter, 9 rises (kept)", 2, 3, 0.25, 9},
        {"three flights, step 13 at the start, 9 rises", 3, 13, 0.0, 9},
        {"three flights, step 9 at a quarter, 5 rises", 3, 9, 0.25, 5},
    };
}

class NosingRises : public testing::TestWithParam<RisesLowered> {};

// The stair forgets the rotations of steps it no longer has, as its file does: raised again, the
// stair kept and the stair opened build the same steps; the rotations of the steps left stay.
TEST_P(NosingRises, RotationBeyondALoweredCountIsForgotten)
{
    const RisesLowered& k = GetParam();
    CommandDoc c({KC_KIND_STAIR, k.flights, 0, 0});
    NewStair(c);
    const int rises = c.Doc().m_stair->m_dim.m_nrises;
    ASSERT_LT(k.step, StepPoints(c.Doc()));
    SlideTo(c, k.share);
    ASSERT_EQ(c.Doc().RotateNosingBySlider(k.step), KC_CMD_DONE);
    ASSERT_TRUE(c.m_notes.m_texts.empty());
    const double turned = c.Doc().m_stair->m_wline.m_rotations[k.step];
    ASSERT_NE(turned, 0.0);

    c.Doc().SetRises(k.rises, 0);
    const ACWLine& w = c.Doc().m_stair->m_wline;
    ASSERT_LT(c.Doc().m_stair->m_dim.m_nrises, rises);
    const bool kept = k.step < w.GetPointCount();
    for (int i = w.GetPointCount(); i < ACWLINE_MAX_STEPS; ++i)
        ASSERT_EQ(w.m_rotations[i], 0.0) << "step " << i << " beyond the " << w.GetPointCount() << " steps left";
    if (kept) {
        EXPECT_EQ(w.m_rotations[k.step], turned);
    }

    Opened again;
    std::string field;
    ASSERT_EQ(roundtrip::RoundTrip(c.Doc(), again, &field), "");
    EXPECT_EQ(field, "");
    EXPECT_EQ(SameFileAfter(c, again, [rises](CommandDoc& d) { d.Doc().SetRises(rises, 0); }), "")
        << "the rise count raised again";
    for (CommandDoc* d : {&c, &again})
        EXPECT_EQ(d->Doc().m_stair->m_wline.m_rotations[k.step], kept ? turned : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Lowered, NosingRises, testing::ValuesIn(RisesLoweredCases()), cmdtest::CaseName<RisesLowered>);

}  // namespace
