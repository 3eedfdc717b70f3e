// The setters of the properties pane, one table: the value passed, the result, what the model
// stores, the message, the undo state and the refresh.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "document/DlgNewRecord.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "tests/commands/CommandFixture.h"
#include "tests/document/ProjectFileHelpers.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

constexpr double kPi = std::numbers::pi;

// The shell events a setter that changed the model is expected to send, in this order; RunCase
// compares them with the fixture's recorded events exactly, and a non-empty list also means the
// document must be modified and its print contexts cleared.
const std::vector<std::string> kRefresh = {"properties", "views 2"};
// No events at all: expected when a setter refuses or finds nothing to change, so RunCase also
// expects the document unmodified and the print contexts left alone.
const std::vector<std::string> kNone = {};

const std::u16string kStepsFailed =
    u"Bei der Berechnung der Stufen ist ein Fehler aufgetreten.\r\nBitte versuchen Sie es mit veränderten Werten "
    u"erneut.";
// The message expected when the spiral stair cannot be built from the new storey height; that case
// still expects the refresh events but no undo step.
const std::u16string kNoStair =
    u"Mit den gewählten Werten kann keine Treppe berechnet werden.\r\nDie Änderungen wurden rückgängig gemacht. "
    u"Bitte versuchen Sie es mit\r\nveränderten Werten erneut.";

// One row of the setter table; RunCase runs the call on a fresh fixture of the given setup and
// checks every other field against what the document and fixture record afterwards.
struct SetterCase {
    const char* name;
    // Picks both the stair the fixture builds and the model type RunCase is instantiated with.
    StairSetup setup;
    std::function<void(CKalvornDoc&)> prepare;  // before the snapshot; may be empty
    // Returns double so one field holds every setter's result; RunCase compares it exactly, e.g. 0
    // accepted, -1 refused with a message, -2 failed, or the value actually kept, as 1000 for a
    // ceiling of 1200.
    std::function<double(CKalvornDoc&)> call;
    double result;
    // What the model must hold afterwards; empty: the model equals the one before the call.
    std::function<void(CKalvornDoc&, const std::string&)> stored;
    std::u16string message;  // empty: no message
    // Expected value of m_undo; when it is non-zero RunCase also checks that the backup equals the
    // model as it was before the call.
    int undo;
    std::vector<std::string> events;
    // Expected value of the document's m_view_request after the call.
    int view_request;
};

// Three flights by default; the parameter is passed straight into the setup.
StairSetup Kind1000(int nflights = 3) { return {KC_KIND_STAIR, nflights}; }
StairSetup Kind2000(int nflights = 3) { return {KC_KIND_RECT_STAIR, nflights}; }
// Spiral stairs are always set up with a single flight.
StairSetup Spiral() { return {KC_KIND_SPIRAL_STAIR, 1}; }

std::vector<SetterCase> Cases()
{
    using D = CKalvornDoc;
    return {
        {"start direction 540 degrees is pi", Kind1000(), {}, [](D& d) { return d.SetStartDirection(540.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_NEAR(d.m_stair->m_a0, kPi, 1e-12) << w; }, u"", 1, kRefresh, 1},
        {"start direction -180 degrees is pi", Kind1000(), {}, [](D& d) { return d.SetStartDirection(-180.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_NEAR(d.m_stair->m_a0, kPi, 1e-12) << w; }, u"", 1, kRefresh, 1},
        {"start direction 0 stays 0", Kind2000(), {}, [](D& d) { return d.SetStartDirection(0.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_a0, 0.0) << w; }, u"", 1, kRefresh, 1},
        {"direction already set", Kind1000(), {}, [](D& d) { return d.SetDirection(1); }, 0.0, {}, u"", 0, kNone, 0},
        {"direction reversed, kind 1000", Kind1000(), {}, [](D& d) { return d.SetDirection(-1); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_info.m_direction, -1) << w; }, u"", 1, kRefresh, 1},
        {"direction reversed, kind 2000", Kind2000(2), {}, [](D& d) { return d.SetDirection(-1); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_info.m_direction, -1) << w; }, u"", 1,
         kRefresh, 1},
        {"direction reversed, spiral stair", Spiral(), {}, [](D& d) { return d.SetDirection(-1); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_spiral_stair->m_info.m_direction, -1) << w; }, u"", 1,
         kRefresh, 1},
        {"ceiling 1200 is kept at 1000", Kind1000(), {}, [](D& d) { return d.SetCeilingThickness(1200.0); }, 1000.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_dim.m_dceiling, 1000.0) << w; }, u"", 0,
         {"views 2"}, 0},
        {"ceiling -5 is kept at 0", Kind2000(), {}, [](D& d) { return d.SetCeilingThickness(-5.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_dceiling, 0.0) << w; }, u"", 0, {"views 2"},
         0},
        {"ceiling of a spiral stair is not stored", Spiral(), {}, [](D& d) { return d.SetCeilingThickness(300.0); },
         300.0, {}, u"", 0, kNone, 0},
        {"step thickness 200, kind 2000", Kind2000(), {}, [](D& d) { return d.SetStepThickness(200.0); }, -1.0, {},
         u"Die Stufenstärke von 200 mm ist zu groß für die Treppe. Der größte Wert, mit dem sich die Treppe "
         u"berechnen lässt, ist 150 mm. Die alten Maße werden beibehalten.",
         0, kNone, 0},
        {"step thickness 60, kind 2000", Kind2000(), {}, [](D& d) { return d.SetStepThickness(60.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_dim.m_step_d, 60.0) << w; }, u"", 1, kRefresh,
         0},
        {"step thickness 60, kind 1000", Kind1000(), {}, [](D& d) { return d.SetStepThickness(60.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_dim.m_step_d, 60.0) << w; }, u"", 1, kRefresh, 0},
        {"equal goings in the step mode", Kind2000(), [](D& d) { d.m_rect_stair->m_dim.m_mode = 1; },
         [](D& d) { return d.SetEqualGoings(0); }, -1.0, {}, u"Der Wert konnte nicht gesetzt werden.", 0, kNone, 0},
        {"equal goings off", Kind2000(), {}, [](D& d) { return d.SetEqualGoings(0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_dim.m_equal_goings, 0) << w; }, u"", 1,
         kRefresh, 0},
        {"landing option of a two-flight stair", Kind2000(2), {}, [](D& d) { return d.SetLandingOption(0); }, 0.0,
         {}, u"", 0, kRefresh, 1},
        {"landing option of a one-flight stair", Kind2000(1), {}, [](D& d) { return d.SetLandingOption(1); }, 0.0,
         [](D& d, const std::string& w) {
             // Landing option 1 on a one-flight stair is expected to leave two walking lines with
             // one landing between them.
             EXPECT_EQ(d.m_rect_stair->m_info.m_nwlines, 2) << w;
             EXPECT_EQ(d.m_rect_stair->m_info.m_nlandings, 1) << w;
         },
         u"", 1, kRefresh, 1},
        // A failed recalculation puts the stair back and refreshes nothing.
        {"undercut the stair cannot take, kind 1000", Kind1000(), {}, [](D& d) { return d.SetUndercut(2000.0); },
         -1.0, {}, u"Die Unterschneidung von 2000 mm ist zu groß für die Treppe. Der größte Wert, mit dem sich die Treppe "
         u"berechnen lässt, ist 1900 mm. Die alten Maße werden beibehalten.",
         0, kNone, 0},
        // Heights that give no rise are refused before anything changes, as the other kinds do.
        {"storey height 0, kind 1000", Kind1000(), {}, [](D& d) { return d.SetStoreyHeight(0.0); }, -1.0, {},
         u"Die Geschosshöhe von 0 mm liegt nicht zwischen 100 mm und 9000 mm. Die alte Höhe wird beibehalten.", 0,
         kNone, 0},
        {"storey height 50000, kind 1000", Kind1000(), {}, [](D& d) { return d.SetStoreyHeight(50000.0); }, -1.0,
         {},
         u"Die Geschosshöhe von 50000 mm liegt nicht zwischen 100 mm und 9000 mm. Die alte Höhe wird beibehalten.",
         0, kNone, 0},
        {"storey height 3000, kind 1000", Kind1000(), {}, [](D& d) { return d.SetStoreyHeight(3000.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_dim.m_storey_h, 3000.0) << w; }, u"", 1, kRefresh,
         0},
        {"storey height 3000, kind 2000", Kind2000(), {}, [](D& d) { return d.SetStoreyHeight(3000.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_dim.m_storey_h, 3000.0) << w; }, u"", 1,
         kRefresh, 0},
        {"storey height 50, kind 2000", Kind2000(), {}, [](D& d) { return d.SetStoreyHeight(50.0); }, -1.0, {},
         u"Die Geschosshöhe von 50 mm ist zu klein für die Treppe. Der kleinste Wert, mit dem sich die Treppe "
         u"berechnen lässt, ist 100 mm. Die alten Maße werden beibehalten.",
         0, kNone, 0},
        {"spiral storey height 9500", Spiral(), {}, [](D& d) { return d.SetSpiralStoreyHeight(9500.0); }, -2.0, {},
         kNoStair, 0, kRefresh, 0},
        {"spiral storey height 3000", Spiral(), {}, [](D& d) { return d.SetSpiralStoreyHeight(3000.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_spiral_stair->m_dim.m_storey_h, 3000.0) << w; }, u"", 1,
         kRefresh, 0},
        {"spiral step thickness 60", Spiral(), {}, [](D& d) { return d.SetSpiralStepThickness(60.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_spiral_stair->m_dim.m_step_d, 60.0) << w; }, u"", 1,
         kRefresh, 0},
        {"rises of kind 1000 are clamped, without backup", Kind1000(), {}, [](D& d) { return d.SetRises(1000, 0); },
         0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_dim.m_nrises, d.m_stair->m_dim.m_max_rises) << w; },
         u"", 0, kRefresh, 0},
        {"rises of kind 2000 outside the range", Kind2000(), {}, [](D& d) { return d.SetRises(1000, 0); }, -1.0, {},
         u"Die Anzahl Steigungen konnte nicht gesetzt werden.", 0, kNone, 0},
        {"rises of kind 2000: one more", Kind2000(), {},
         [](D& d) { return d.SetRises(d.m_rect_stair->m_dim.m_nrises + 1, 0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_dim.m_nrises, 17) << w; }, u"", 1, kRefresh,
         0},
        {"step count of a walking line outside the step mode", Kind2000(),
         {}, [](D& d) { return d.SetWalkingLineStepCount(0, 5); }, -1.0, {},
         u"Die Anzahl der Stufen konnte nicht gesetzt werden.", 0, kNone, 0},
        {"walls on, kind 1000", Kind1000(), {}, [](D& d) { return d.SetWalls(1); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_info.m_use_walls, 1) << w; }, u"", 1, kRefresh, 1},
        {"walls on, spiral stair", Spiral(), {}, [](D& d) { return d.SetWalls(1); }, 0.0,
         [](D& d, const std::string& w) {
             // The document's spiral stair after SetWalls(1) has run.
             const ACSpiralStair& s = *d.m_spiral_stair;
             EXPECT_EQ(s.m_info.m_use_walls, 1) << w;
             // The newel took the inner addition off its diameter: the railing stands on it, as
             // a railing computed anew does.
             ACSpiralStair again(s);
             // A copy of the stored stair computes its railing again; it must succeed with 0
             // before its radii can serve as the expected values below.
             ASSERT_EQ(again.CalculateBanister(1), 0) << w;
             EXPECT_EQ(s.m_banister.m_shapes.m_inner_arc.m_radius, again.m_shapes.m_inner_arc.m_radius) << w;
             // Both railing sides, indices 0 and 1, must keep the post radius a fresh calculation
             // gives.
             for (int side = 0; side < 2; ++side)
                 EXPECT_EQ(s.m_banister.m_sides[side].m_post_radius, again.m_banister.m_sides[side].m_post_radius)
                     << w << side;
         },
         u"", 1, kRefresh, 1},
        {"walls already off, spiral stair", Spiral(), {}, [](D& d) { return d.SetWalls(0); }, 0.0, {}, u"", 0,
         kRefresh, 1},
        {"stringer options, kind 1000, without backup", Kind1000(), {},
         [](D& d) { return d.SetStringerOptions(2); }, 0.0,
         [](D& d, const std::string& w) {
             // Both stringers take the option value; the row expects no undo step, so the setter
             // is expected to change the model without taking a backup.
             EXPECT_EQ(d.m_stair->m_strings[0].m_edge_options, 2) << w;
             EXPECT_EQ(d.m_stair->m_strings[1].m_edge_options, 2) << w;
         },
         u"", 0, kRefresh, 0},
        {"inner radius 150", Kind1000(), {}, [](D& d) { return d.SetInnerRadius(150.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_NEAR(d.m_stair->m_dim.m_inner_r, 150.0, 1e-9) << w; }, u"", 1,
         kRefresh, 0},
        {"inner radius in the measured mode", Kind1000(), [](D& d) { d.m_stair->m_info.m_calc_mode = 0; },
         [](D& d) { return d.SetInnerRadius(150.0); }, -2.0, {},
         u"Bei der Berechnung ist ein fataler Fehler aufgetreten.", 0, kNone, 0},
        {"undercut 40, kind 1000", Kind1000(), {}, [](D& d) { return d.SetUndercut(40.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_stair->m_dim.m_overlap, 40.0) << w; }, u"", 1, kRefresh, 0},
        {"undercut 600, kind 2000", Kind2000(), {}, [](D& d) { return d.SetUndercut(600.0); }, -1.0, {},
         u"Die Unterschneidung von 600 mm ist zu groß für die Treppe. Der größte Wert, mit dem sich die Treppe "
         u"berechnen lässt, ist 500 mm. Die alten Maße werden beibehalten.",
         0, kNone, 0},
        {"undercut 40, kind 2000", Kind2000(), {}, [](D& d) { return d.SetUndercut(40.0); }, 0.0,
         [](D& d, const std::string& w) { EXPECT_EQ(d.m_rect_stair->m_dim.m_overlap[0], 40.0) << w; }, u"", 1,
         kRefresh, 0},
    };
}

// Model is only used for its type: it chooses which stair the snapshot helpers read and compare.
template <class Model>
void RunCase(const SetterCase& c)
{
    CommandDoc f(c.setup);
    CKalvornDoc& d = f.Doc();
    // prepare runs before Reset and the snapshot, so its edits, such as switching to the step
    // mode, belong to the starting state and only the setter's own effects are checked.
    if (c.prepare)
        c.prepare(d);
    f.Reset();
    // A null pointer of the model type, passed to Take and Current so they read the matching
    // stair.
    const Model* tag = nullptr;
    // before.model is the model ahead of the call; it serves both as the expected model when
    // nothing may change and as the expected backup when an undo step was recorded.
    const auto before = cmdtest::Take(d, tag);
    const std::string what = c.name;

    // The call is made exactly once; everything checked below is what that single call left
    // behind.
    EXPECT_EQ(c.call(d), c.result) << what;
    // When stored is given it checks just the fields the setter should have written; otherwise the
    // whole model must equal the snapshot.
    if (c.stored)
        c.stored(d, what);
    else
        cmdtest::ExpectSame(cmdtest::Current(d, tag), before.model, what + " (model)");
    // Exactly one message, equal to the expected text, when one is expected; any other note fails
    // the case.
    if (c.message.empty())
        EXPECT_TRUE(f.m_notes.m_texts.empty()) << what;
    else
        EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{c.message}) << what;
    EXPECT_EQ(d.m_undo, c.undo) << what;
    // A setter never leaves anything to redo, whatever its outcome.
    EXPECT_EQ(d.m_redo, 0) << what;
    // The backup is what an undo restores, so it must be the model as it was before the call.
    if (c.undo)
        cmdtest::ExpectSame(cmdtest::Take(d, tag).backup, before.model, what + " (backup)");
    EXPECT_EQ(f.m_shell.m_events, c.events) << what;
    EXPECT_EQ(d.m_view_request, c.view_request) << what;
    // Modified exactly when the views were told of a change.
    EXPECT_EQ(d.IsModified(), c.events.empty() ? 0 : 1) << what;
    // Print contexts are expected to be cleared under the same condition as the modified flag.
    EXPECT_EQ(doctest::PrintContextsCleared(d), !c.events.empty()) << what;
    // Every wait cursor a setter begins must be ended by the time it returns, on success and on
    // failure alike.
    EXPECT_EQ(f.m_wait.m_depth, 0) << what;
    // No setter may open a dialog through the runner.
    EXPECT_TRUE(f.m_runner.m_shown.empty()) << what;
}

// Lets googletest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class SetterTest : public testing::TestWithParam<SetterCase> {};

TEST_P(SetterTest, ResultStoreMessageUndoRefresh)
{
    const SetterCase& c = GetParam();
    // Chooses the snapshot type from the stair kind; any kind other than the two listed is run as
    // a spiral stair.
    switch (c.setup.kind) {
    case KC_KIND_STAIR:
        RunCase<ACStair>(c);
        break;
    case KC_KIND_RECT_STAIR:
        RunCase<ACRectStair>(c);
        break;
    default:
        RunCase<ACSpiralStair>(c);
        break;
    }
}

// Every row of Cases() becomes one test instance, named by CaseName from the row.
INSTANTIATE_TEST_SUITE_P(Setters, SetterTest, testing::ValuesIn(Cases()), cmdtest::CaseName<SetterCase>);

// Kind-1000 setters that recalculate run under the wait cursor, which is off again afterwards,
// also when the recalculation fails.
TEST(SetterWaitCursor, OnAroundTheRecalculationOffOnEveryPath)
{
    CommandDoc f(Kind1000());
    CKalvornDoc& d = f.Doc();
    // A successful storey height change on this kind begins the wait cursor once.
    EXPECT_EQ(d.SetStoreyHeight(3000.0), 0);
    EXPECT_EQ(f.m_wait.m_begun, 1);
    // The same undercut the table expects to be refused still begins the wait cursor, so m_begun
    // rises to 2 while the depth returns to 0.
    EXPECT_NE(d.SetUndercut(2000.0), 0);
    EXPECT_EQ(f.m_wait.m_begun, 2);
    EXPECT_EQ(f.m_wait.m_depth, 0);
}

// Measured at the walls, the first flight keeps its length when the undercut changes.
TEST(SetterUndercut, WallsKeepTheFirstFlightAtTheWall)
{
    // One flight with walls, so the first flight's length at the wall and the stair's own length
    // differ.
    StairSetup setup = Kind1000(1);
    setup.walls = 1;
    CommandDoc f(setup);
    ACStair& s = *f.Doc().m_stair;
    // Works on a copy of the dimensions, so applying the turn offsets never alters the stair; it
    // returns the first flight's length as measured at the walls.
    auto at_wall = [&s] {
        ACStairDim dim(s.m_dim);
        dim.AddTurnOffsets(s.m_info);
        return dim.m_l[0];
    };
    const double before = at_wall();
    const double stair_before = s.m_dim.m_l[0];
    // ASSERT because the length checks below mean nothing if the undercut was refused.
    ASSERT_EQ(f.Doc().SetUndercut(50.0), 0);
    EXPECT_NEAR(at_wall(), before, 1e-9);
    // The stair's own length takes the 20 mm more undercut (default 30), measured along the
    // oblique bottom edge of the stair between walls.
    const double w = s.m_dim.m_w[0], b = s.m_dim.m_dbtm;
    // The extra undercut is scaled by the slope of the bottom edge: with w = 1000 and b = 200,
    // hypot gives about 1019.8, so the stair's length would grow by about 20.4 mm rather than 20.
    EXPECT_NEAR(s.m_dim.m_l[0], stair_before + 20.0 * std::hypot(w, b) / w, 1e-9);
}

// A fixed landing height that is cleared is reported once; none cleared, nothing said.
TEST(SetterLandingHeights, ClearedHeightsAreReported)
{
    CommandDoc f(Kind2000(2));
    CKalvornDoc& d = f.Doc();
    // The return value is the number of heights cleared; with none fixed it is 0 and no note is
    // shown.
    EXPECT_EQ(d.ResetFixedLandingHeights(), 0);
    EXPECT_TRUE(f.m_notes.m_texts.empty());
    // Fixes the first landing at 1200 mm; the check below shows that a cleared height is stored as
    // -1.
    d.m_rect_stair->m_dim.m_lnd_h[0] = 1200.0;
    EXPECT_EQ(d.ResetFixedLandingHeights(), 1);
    EXPECT_EQ(d.m_rect_stair->m_dim.m_lnd_h[0], -1.0);
    // ASSERT first, so the message can be read at index 0.
    ASSERT_EQ(f.m_notes.m_texts.size(), 1u);
    EXPECT_EQ(f.m_notes.m_texts[0],
              u"Es wurden alle festen Podesthöhen zurückgesetzt.\r\nBitte überprüfen Sie die Podeste und setzen\r\nSie "
              u"die Höhen bei Bedarf erneut.");
}

// The storey height in force typed again into the pane, as a number or as the text the pane
// shows, changes nothing: after a rise count of the user's own the stair keeps it, its file,
// the modified flag, the backup and undo stay. A different height still lets a computed stair
// choose its rise count anew.
TEST(SetterStoreyHeight, TheHeightInForceTypedAgainKeepsTheStair)
{
    // measured is handed to the new-record dialog as its measured flag.
    struct Kind {
        const char* name;
        int kind;
        int measured;
    };
    // The winding kind is run both computed and measured; the rectangular kind only with measured
    // set to 0.
    const Kind kinds[] = {{"winding", KC_KIND_STAIR, 0}, {"winding measured", KC_KIND_STAIR, 1},
                          {"rectangular", KC_KIND_RECT_STAIR, 0}};
    // Three kinds, three flight counts and both forms of input give eighteen runs, each on its own
    // fixture.
    for (const Kind& k : kinds)
        for (int flights = 1; flights <= 3; ++flights)
            for (const bool as_text : {false, true}) {
                const std::string what = std::string(k.name) + ", " + std::to_string(flights) + " flights" +
                                         (as_text ? ", the text shown" : ", the number");
                CommandDoc f({k.kind, flights});
                CKalvornDoc& d = f.Doc();
                // Answers the new-record dialog with this run's kind, flight count and measured
                // flag, and confirms it.
                f.m_runner.On<DlgNewRecord>([&](DlgNewRecord& r) {
                    r.m_stair_kind = k.kind;
                    r.m_nflights = flights;
                    r.m_measured = k.measured;
                    return KC_IDOK;
                });
                d.OnNewDocument();  // the first call shows the stair built, the next asks
                // The second call must show the dialog and return 1, so the stair under test comes
                // from the answers above.
                ASSERT_EQ(d.OnNewDocument(), 1) << what;
                // A rise count of the user's own, which an unchanged height must keep; 13 is also
                // what the final check expects to change.
                d.SetRises(13, 0);
                // The height currently in force, read from the stair of this run's kind.
                const double h = k.kind == KC_KIND_STAIR ? d.m_stair->m_dim.m_storey_h : d.m_rect_stair->m_dim.m_storey_h;
                double typed = h;
                if (as_text) {
                    std::u16string shown = KCFormatString(u"%.1f mm", h);  // "2750.0 mm", as the pane shows it
                    // Set to -1 first, so a parse that writes nothing cannot pass as the same
                    // height.
                    typed = -1.0;
                    // The shown text must parse inside the pane's range of 100 mm to 9000 mm into
                    // the value passed to the setter.
                    ASSERT_EQ(KCCheckLengthText(shown, 100.0, 9000.0, typed), 1) << what;
                }
                // Reset comes before the snapshots, so the checks below count only what
                // SetStoreyHeight does.
                f.Reset();
                const projtest::Bytes before = projtest::SaveBytes(d);
                const int undo = d.m_undo;
                // Only the backup of this run's kind is copied; the other pointer stays empty and
                // picks the comparison below.
                std::unique_ptr<ACStair> backup;
                std::unique_ptr<ACRectStair> rect_backup;
                if (k.kind == KC_KIND_STAIR)
                    backup = std::make_unique<ACStair>(*d.m_stair_backup);
                else
                    rect_backup = std::make_unique<ACRectStair>(*d.m_rect_stair_backup);

                // Giving the height in force is accepted with 0, though it must change nothing.
                EXPECT_EQ(d.SetStoreyHeight(typed), 0) << what;
                EXPECT_TRUE(projtest::SaveBytes(d) == before) << what << ": the file changed";
                EXPECT_EQ(d.IsModified(), 0) << what;
                EXPECT_EQ(d.m_undo, undo) << what;
                EXPECT_EQ(d.m_redo, 0) << what;
                if (backup)
                    cmdtest::ExpectSame(*d.m_stair_backup, *backup, what + " (backup)");
                else
                    cmdtest::ExpectSame(*d.m_rect_stair_backup, *rect_backup, what + " (backup)");
                EXPECT_TRUE(f.m_notes.m_texts.empty()) << what;
                EXPECT_TRUE(f.m_shell.m_events.empty()) << what;
                // No wait cursor begun means no recalculation was started.
                EXPECT_EQ(f.m_wait.m_begun, 0) << what << ": recalculated";

                // One millimetre more: a computed stair chooses its rise count as a stair of
                // that height does.
                if (k.kind != KC_KIND_STAIR || k.measured || as_text)
                    continue;
                // A stair just built with the same kind and flights, given h + 1, provides the
                // rise count a stair of that height chooses.
                CommandDoc fresh({k.kind, flights});
                ASSERT_EQ(fresh.Doc().SetStoreyHeight(h + 1.0), 0) << what;
                EXPECT_EQ(d.SetStoreyHeight(h + 1.0), 0) << what;
                EXPECT_EQ(d.m_stair->m_dim.m_nrises, fresh.Doc().m_stair->m_dim.m_nrises) << what;
                // The user's 13 rises must give way to the computed count once the height really
                // changes.
                EXPECT_NE(d.m_stair->m_dim.m_nrises, 13) << what;
                EXPECT_EQ(d.IsModified(), 1) << what;
                // Exactly one undo step is expected after the change of height.
                EXPECT_EQ(d.m_undo, 1) << what;
            }
}

}  // namespace

// A value the kind-2000 model refuses leaves the document as it was, undo included: the edit
// before it can still be undone.
TEST(SetterRefusal, Kind2000KeepsTheUndoOfTheEditBefore)
{
    CommandDoc f(Kind2000());
    CKalvornDoc& d = f.Doc();
    // Remembered so the final undo can be checked against the height before the first edit.
    const double first = d.m_rect_stair->m_dim.m_storey_h;
    // One accepted edit, giving exactly one undo step that the refusals below must leave in place.
    ASSERT_EQ(d.SetStoreyHeight(3000.0), 0);
    ASSERT_EQ(d.m_undo, 1);
    // Three values the rectangular model refuses, each of a different setter; every one must
    // return KC_CMD_NOT_DONE.
    const struct {
        const char* name;
        std::function<int(CKalvornDoc&)> call;
    } refusals[] = {
        {"storey height 50", [](CKalvornDoc& doc) { return doc.SetStoreyHeight(50.0); }},
        {"step thickness 0", [](CKalvornDoc& doc) { return doc.SetStepThickness(0.0); }},
        {"undercut 600", [](CKalvornDoc& doc) { return doc.SetUndercut(600.0); }},
    };
    for (const auto& r : refusals) {
        // Reset on each pass, so each refusal is counted on its own and shows exactly one message.
        f.Reset();
        EXPECT_EQ(r.call(d), KC_CMD_NOT_DONE) << r.name;
        EXPECT_EQ(f.m_notes.m_texts.size(), 1u) << r.name;
        EXPECT_EQ(d.m_undo, 1) << r.name;
        // The accepted height of 3000 stays through every refusal, including those of other
        // fields.
        EXPECT_EQ(d.m_rect_stair->m_dim.m_storey_h, 3000.0) << r.name;
        EXPECT_TRUE(f.m_shell.m_events.empty()) << r.name;
    }
    // Undo must still restore the first height, so no refusal replaced the backup or added an undo
    // step.
    d.OnEditUndo();
    EXPECT_EQ(d.m_rect_stair->m_dim.m_storey_h, first);
}
