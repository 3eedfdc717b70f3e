// Every stair a user can reach opens again. Random sequences of the user's own commands drive
// the document: every dialog, property row, tree item and design-view click that changes the
// stair (the families of Steps(): new stairs and the plan, construction and steps, measured
// steps and winding, sliders, railing dialogs, posts, the spiral stair and its railing's ends;
// undo and redo), with values at and near the limits of their fields. After every step the
// stair is saved, read back and saved again: the read succeeds, the second file is the first
// byte for byte, and the norm reports (DIN 18065 and DIN EN ISO 14122-3, stair and railing) of
// the stair read are those of the stair saved, line for line. Where the stair is compared whole (after every step in the long
// run, after the last in the test run) the stair read equals the one saved in every value a part
// of the program reads, its export drawing and parts model are those of the stair saved, and the
// next command, given to the stair kept and to the stair read alike, leaves the same file.
//
// The test run plays a fixed seed without the steps that reopen differently today
// (ReopensDifferentlyToday), then the sequences long runs found failing (FoundByLongRuns) as the
// long run plays them. KALVORN_ROUNDTRIP_SECONDS=<s> plays sequences of every step from a
// random seed (KALVORN_ROUNDTRIP_SEED=<n> sets it) for that long and prints its figures, by step
// as well; KALVORN_ROUNDTRIP_SEQUENCE=<n> plays that sequence alone (of the long run with
// KALVORN_ROUNDTRIP_SECONDS set, of the test run without) and prints what differs.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "commands/DlgBanPostsRecord.h"
#include "commands/DlgBanSideParts2Record.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "commands/DlgBanControlsRecord.h"
#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanBoomsRecord.h"
#include "commands/DlgBanConnectRecord.h"
#include "commands/DlgBanConstrRecord.h"
#include "commands/DlgBanHREndingsRecord.h"
#include "commands/DlgBrngRecord.h"
#include "commands/DlgMeasModeStepRecord.h"
#include "commands/DlgSliderRecord.h"
#include "commands/DlgBanCornerPostsRecord.h"
#include "commands/DlgBanCtrlHRecord.h"
#include "commands/DlgBanDistRecord.h"
#include "commands/DlgBanFBRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanInnerConnectRecord.h"
#include "commands/DlgBanMountRecord.h"
#include "commands/DlgBottomTreadRecord.h"
#include "commands/DlgConstructionDataRecord.h"
#include "commands/DlgConstructionRecord.h"
#include "commands/DlgFlightLimitsRecord.h"
#include "commands/DlgLastStepRecord.h"
#include "commands/DlgSpiralBottomTreadRecord.h"
#include "commands/DlgSpiralConstrRecord.h"
#include "commands/DlgSpiralLandingRecord.h"
#include "commands/DlgSpiralStepARecord.h"
#include "commands/DlgSpiralTopTreadRecord.h"
#include "commands/DlgStepMountRecord.h"
#include "commands/DlgStepRecord.h"
#include "commands/DlgStepsDataRecord.h"
#include "commands/DlgTopTreadRecord.h"
#include "commands/DlgSpiralBanDescrRecord.h"
#include "commands/DlgSpiralDimRecord.h"
#include "commands/DlgSpiralRisesRecord.h"
#include "document/DlgNewRecord.h"
#include "document/KCProjectFile.h"
#include "drawdata/IDDrawingText.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "normcheck/NormChecks.h"
#include "normcheck/NormReportView.h"
#include "tests/commands/CommandFixture.h"
#include "tests/commands/RoundTripCheck.h"
#include "tests/document/ProjectFileHelpers.h"
#include "tests/parts/PartsDump.h"

using cmdtest::CommandDoc;
using projtest::Bytes;

namespace {

using Rng = std::mt19937;

int Pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
double Between(Rng& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
template <class T>
T OneOf(Rng& rng, std::initializer_list<T> values)
{
    return values.begin()[Pick(rng, 0, static_cast<int>(values.size()) - 1)];
}

int Kind(CKalvornDoc& d) { return d.App()->m_app_type; }
int Flights(CKalvornDoc& d)
{
    if (Kind(d) == KC_KIND_STAIR)
        return d.m_stair->m_info.m_nflights;
    if (Kind(d) == KC_KIND_RECT_STAIR)
        return d.m_rect_stair->m_info.m_nflights;
    return 1;
}

// The railing view of one side, in the pick mode `pick` (the outer side's bit for the outer one).
void PickOnRailing(CKalvornDoc& d, int inner, int pick)
{
    d.SetViewItem(inner ? 512 : 513, 0);
    d.m_tree_command = pick | (inner ? 0 : 0x2000);
}

// A step: its name and what it does with the document (scripts of the dialogs it opens included).
// A step that `replays` is given after an open as well, to the stair opened and to the stair
// saved alike (a new stair, undo and redo are not: an open starts without undo). A step with a
// `then` is always compared whole after it, and `then` is the next command given to both (an
// edit that is undone by hand after a save, such as a count lowered and raised again).
struct Step {
    const char* name;
    std::function<void(CommandDoc&, Rng&)> run;
    bool replays = true;
    std::shared_ptr<const Step> then = nullptr;
};

// The run direction of the stair in force (+1 right, -1 left).
int Direction(CKalvornDoc& d)
{
    if (Kind(d) == KC_KIND_STAIR)
        return d.m_stair->m_info.m_direction;
    if (Kind(d) == KC_KIND_RECT_STAIR)
        return d.m_rect_stair->m_info.m_direction;
    return d.m_spiral_stair->m_info.m_direction;
}

// A value at or near a limit of its field, or one from within it.
double NearLimits(Rng& rng, double lo, double hi)
{
    switch (Pick(rng, 0, 5)) {
    case 0:
        return lo;
    case 1:
        return hi;
    case 2:
        return lo + 1.0;
    case 3:
        return hi - 1.0;
    default:
        return std::round(Between(rng, lo, hi));
    }
}

// A script for a dialog of one number (Dlg1Double) that takes a value at, near or between its
// limits.
void OneNumber(CommandDoc& c, Rng& rng)
{
    const int at = Pick(rng, 0, 5);
    const double share = Between(rng, 0.0, 1.0);
    c.m_runner.On<Dlg1DoubleRecord>([=](Dlg1DoubleRecord& r) {
        const double lo = std::max(r.m_min, -20000.0), hi = std::min(r.m_max, 20000.0);
        r.m_value = at == 0 ? lo : at == 1 ? hi : at == 2 ? lo + 1.0 : at == 3 ? hi - 1.0 : lo + (hi - lo) * share;
        return KC_IDOK;
    });
}

// A script for the live slider: it moves to the middle and then to a value at, near or between
// its ends, and is confirmed there.
void Slide(CommandDoc& c, Rng& rng)
{
    const double share = OneOf(rng, {0.0, 1.0, 0.001, 0.999, Between(rng, 0.0, 1.0)});
    c.m_runner.On<DlgSliderRecord>([=](DlgSliderRecord& r) {
        r.Apply((r.m_min + r.m_max) / 2.0);
        r.m_value = r.m_min + (r.m_max - r.m_min) * share;
        r.Apply(r.m_value);
        return KC_IDOK;
    });
}

// The side a railing dialog opens for (0 inner, 1 outer) and the stair's railing.
int AnySide(Rng& rng) { return Pick(rng, 0, 1); }
bool Spiral(CommandDoc& c) { return Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR; }
// The construction type of a stair with winding or rectangular steps (the tree offers some
// items for some types only), -1 for the spiral stair.
int ConstructionType(CommandDoc& c)
{
    if (Kind(c.Doc()) == KC_KIND_STAIR)
        return c.Doc().m_stair->m_constr.m_type;
    if (Kind(c.Doc()) == KC_KIND_RECT_STAIR)
        return c.Doc().m_rect_stair->m_constr.m_type;
    return -1;
}
bool Stringers(CommandDoc& c) { return ConstructionType(c) == 2 || ConstructionType(c) == 3; }

// The largest distance the handrail dialog takes (either way, of a stair with winding or
// rectangular steps).
constexpr double kHandrailLargest = 300.0;

// A measure of the plan (a click on a dimension and the one-number dialog), at, near or between
// the limits of its field.
void PlanMeasure(CommandDoc& c, Rng& rng)
{
    const int code = OneOf(rng, {1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                 41, 43, 44, 45, 46});
    const int index = Pick(rng, 0, 5);
    OneNumber(c, rng);
    if (Kind(c.Doc()) == KC_KIND_STAIR)
        c.Doc().EditStairMeasure(code, index);
    else
        c.Doc().EditRectStairMeasure(code, index);
}

// The families of steps, each a list; Steps() is all of them.

// New stairs, the plan, rises and walking lines (properties pane, plan clicks).
std::vector<Step> PlanSteps()
{
    // The count "rises lowered" took away from, for the step that types it back.
    const auto lowered_from = std::make_shared<int>(0);
    return {
        {"new stair",
         [](CommandDoc& c, Rng& rng) {
             const int kind = OneOf(rng, {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR});
             const int flights = kind == KC_KIND_SPIRAL_STAIR ? 1 : Pick(rng, 1, 3);
             const int landing = Pick(rng, 0, 1);
             c.m_runner.On<DlgNewRecord>([=](DlgNewRecord& r) {
                 r.m_stair_kind = kind;
                 r.m_nflights = flights;
                 r.m_landing = landing;
                 r.m_measured = 0;
                 return KC_IDOK;
             });
             c.Doc().OnNewDocument();
         },
         false},
        {"new measured stair",
         [](CommandDoc& c, Rng& rng) {
             const int flights = Pick(rng, 1, 3);
             c.m_runner.On<DlgNewRecord>([=](DlgNewRecord& r) {
                 r.m_stair_kind = KC_KIND_STAIR;
                 r.m_nflights = flights;
                 r.m_measured = 1;
                 return KC_IDOK;
             });
             c.Doc().OnNewDocument();
         },
         false},
        {"storey height",
         [](CommandDoc& c, Rng& rng) {
             const double h = Between(rng, 2200.0, 3400.0);
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR)
                 c.Doc().SetSpiralStoreyHeight(h);
             else
                 c.Doc().SetStoreyHeight(h);
         }},
        {"rises",
         [](CommandDoc& c, Rng& rng) {
             c.Doc().SetRises(Pick(rng, 10, 20), Pick(rng, 0, 1));
         }},
        {"rise layout", [](CommandDoc& c, Rng& rng) { c.Doc().SetRises(-1, Pick(rng, 0, 5)); }},
        // "Steigungen" lowered, the stair saved and opened, and the count typed back in both:
        // what lay beyond the lower count comes back alike (or not at all) in both.
        {"rises lowered",
         [lowered_from](CommandDoc& c, Rng& rng) {
             *lowered_from = 0;
             if (Spiral(c))
                 return;
             const int n = Kind(c.Doc()) == KC_KIND_STAIR ? c.Doc().m_stair->m_dim.m_nrises
                                                          : c.Doc().m_rect_stair->m_dim.m_nrises;
             *lowered_from = n;
             c.Doc().SetRises(std::max(2, n - OneOf(rng, {1, 2, Pick(rng, 3, 10)})), 0);
         },
         true, std::make_shared<const Step>(Step{"rises raised again", [lowered_from](CommandDoc& c, Rng&) {
                                                     if (*lowered_from > 0)
                                                         c.Doc().SetRises(*lowered_from, 0);
                                                 }})},
        {"direction", [](CommandDoc& c, Rng& rng) { c.Doc().SetDirection(OneOf(rng, {1, -1})); }},
        {"start direction",
         [](CommandDoc& c, Rng& rng) {
             c.Doc().SetStartDirection(Pick(rng, 0, 1) ? OneOf(rng, {0.0, 90.0, 180.0, 270.0, -90.0, 359.9, 360.0})
                                                       : Between(rng, -360.0, 360.0));
         }},
        {"walls", [](CommandDoc& c, Rng& rng) { c.Doc().SetWalls(Pick(rng, 0, 1)); }},
        {"landing", [](CommandDoc& c, Rng& rng) { c.Doc().SetLandingOption(Pick(rng, 0, 1)); }},
        {"ceiling thickness", [](CommandDoc& c, Rng& rng) { c.Doc().SetCeilingThickness(NearLimits(rng, 0.0, 499.0)); }},
        {"step thickness",
         [](CommandDoc& c, Rng& rng) {
             const double t = NearLimits(rng, 1.0, 120.0);
             if (Spiral(c))
                 c.Doc().SetSpiralStepThickness(t);
             else
                 c.Doc().SetStepThickness(t);
         }},
        {"undercut", [](CommandDoc& c, Rng& rng) { c.Doc().SetUndercut(NearLimits(rng, 0.0, 100.0)); }},
        {"inner radius", [](CommandDoc& c, Rng& rng) { c.Doc().SetInnerRadius(NearLimits(rng, 0.0, 800.0)); }},
        {"walking line steps",
         [](CommandDoc& c, Rng& rng) { c.Doc().SetWalkingLineStepCount(Pick(rng, 0, 2), Pick(rng, 1, 20)); }},
        {"equal goings", [](CommandDoc& c, Rng& rng) { c.Doc().SetEqualGoings(Pick(rng, 0, 1)); }},
        {"walking line distance",
         [](CommandDoc& c, Rng& rng) {
             const int at = Pick(rng, 0, 5);
             c.m_runner.On<Dlg1DoubleRecord>([=](Dlg1DoubleRecord& r) {
                 r.m_value = at == 0 ? r.m_min : at == 1 ? r.m_max : r.m_min + (r.m_max - r.m_min) * at / 6.0;
                 return KC_IDOK;
             });
             c.Doc().EditWalkingLineDistance();
         }},
        {"plan measure", PlanMeasure},
        {"sample stair",
         [](CommandDoc& c, Rng&) {
             c.m_notes.m_answers.push_back(KC_IDYES);
             c.Doc().BuildSampleStair();
             c.m_notes.m_answers.clear();
         },
         false},
        {"step mode",
         [](CommandDoc& c, Rng&) {
             c.m_notes.m_answers.push_back(KC_IDYES);
             c.Doc().SwitchRectStairDimensionMode();
             c.m_notes.m_answers.clear();
         }},
        {"measured mode",
         [](CommandDoc& c, Rng&) {
             if (Kind(c.Doc()) != KC_KIND_STAIR || c.Doc().m_stair->m_info.m_calc_mode != 1 ||
                 c.Doc().m_stair->m_wline.m_method_flags == 0)
                 return;  // offered with the winding zones of a computed stair
             c.m_notes.m_answers.push_back(KC_IDYES);
             c.Doc().SwitchToMeasuredMode();
             c.m_notes.m_answers.clear();
         }},
    };
}

// The construction, the treads and the steps (construction tree and its dialogs).
std::vector<Step> ConstructionSteps()
{
    return {
        {"construction",
         [](CommandDoc& c, Rng& rng) {
             const int type = Pick(rng, 0, 3);
             c.m_runner.On<DlgConstructionRecord>([=](DlgConstructionRecord& r) {
                 r.m_constr.m_type = type;
                 return KC_IDOK;
             });
             c.Doc().EditConstruction();
         }},
        {"construction data",
         [](CommandDoc& c, Rng&) {
             c.m_runner.On<DlgConstructionDataRecord>([](DlgConstructionDataRecord&) { return KC_IDOK; });
             c.Doc().EditConstructionData();
         }},
        {"stringers laid out anew",
         [](CommandDoc& c, Rng&) {
             if (Kind(c.Doc()) != KC_KIND_STAIR || !Stringers(c))
                 return;
             c.m_notes.m_answers.push_back(KC_IDYES);
             c.Doc().ReinitStringers();
             c.m_notes.m_answers.clear();
         }},
        {"stringer end", [](CommandDoc& c, Rng& rng) { c.Doc().CycleStringerEnd(Pick(rng, 0, 3)); }},
        {"stringer options",
         [](CommandDoc& c, Rng& rng) {
             const int word = Pick(rng, 0, 3) << 1;  // "Wangen runden", "Oberseite treppenförmig"
             if (Kind(c.Doc()) == KC_KIND_STAIR && Stringers(c))  // rows of the winding stair's stringer view
                 c.Doc().SetStringerOptions(word);
         }},
        {"last step",
         [](CommandDoc& c, Rng& rng) {
             const int how = Pick(rng, 0, 3), floor = Pick(rng, 0, 1);
             const double width = Between(rng, 0.0, 1.0);
             c.m_runner.On<DlgLastStepRecord>([=](DlgLastStepRecord& r) {
                 r.m_last_width = how == 0 ? 0.0 : how == 1 ? -1.0 : how == 2 ? r.m_min_width : r.m_min_width + 400.0 * width;
                 r.m_ff_level = floor;
                 return KC_IDOK;
             });
             c.Doc().EditLastStep();
         }},
        {"top tread",
         [](CommandDoc& c, Rng& rng) {
             const double measure = NearLimits(rng, 0.0, 100.0), height = NearLimits(rng, 50.0, 400.0);
             const int fittings = Pick(rng, 0, 1), one_rise = Pick(rng, 0, 1);
             if (ConstructionType(c) != 3)
                 return;  // "Austritt" of lateral stringers
             c.m_runner.On<DlgTopTreadRecord>([=](DlgTopTreadRecord& r) {
                 r.m_exit_measure = measure;
                 r.m_exit_stringer_height = height;
                 r.m_fittings_like = fittings;
                 r.m_one_rise = one_rise;
                 return KC_IDOK;
             });
             c.Doc().EditTopTread();
         }},
        {"bottom tread",
         [](CommandDoc& c, Rng& rng) {
             const double buildup = NearLimits(rng, 0.0, 200.0);
             c.m_runner.On<DlgBottomTreadRecord>([=](DlgBottomTreadRecord& r) {
                 r.m_floor_buildup = buildup;
                 return KC_IDOK;
             });
             c.Doc().EditBottomTread(0);
         }},
        {"step supports",
         [](CommandDoc& c, Rng& rng) {
             const int use = Pick(rng, 0, 1);
             if (ConstructionType(c) != 3)
                 return;  // "Stufenauflagen" of lateral stringers
             c.m_runner.On<DlgStepMountRecord>([=](DlgStepMountRecord& r) {
                 r.m_use_supports = use;
                 return KC_IDOK;
             });
             c.Doc().EditStepMount();
         }},
        {"steps data",
         [](CommandDoc& c, Rng& rng) {
             const double length = NearLimits(rng, 500.0, 2000.0), width = NearLimits(rng, 150.0, 400.0);
             const int all = Pick(rng, 0, 1);
             c.m_runner.On<DlgStepsDataRecord>([=](DlgStepsDataRecord& r) {
                 r.m_all_lines_equal = all;
                 r.m_grating_step = 0;
                 r.m_step_length = length;
                 r.m_step_width = width;
                 return KC_IDOK;
             });
             const int line = Pick(rng, 0, 2);
             if (Kind(c.Doc()) == KC_KIND_RECT_STAIR && c.Doc().m_rect_stair->m_dim.m_mode != 0 &&
                 line < c.Doc().m_rect_stair->m_info.m_nwlines)
                 c.Doc().EditStepsData(line);
         }},
        {"step going",
         [](CommandDoc& c, Rng& rng) {
             const int at = Pick(rng, 0, 4);
             const double going = Between(rng, 200.0, 1999.0);
             c.m_runner.On<DlgStepRecord>([=](DlgStepRecord& r) {
                 r.m_going = at == 0 ? r.m_min_going + 1.0 : at == 1 ? 1999.0 : at == 2 ? 1800.0 : going;
                 return KC_IDOK;
             });
             c.Doc().EditStepGoing(Pick(rng, 0, 20));
         }},
        {"flight limits",
         [](CommandDoc& c, Rng& rng) {
             const double share = OneOf(rng, {0.0, 1.0, 0.5, Between(rng, 0.0, 1.0)});
             c.m_runner.On<DlgFlightLimitsRecord>([=](DlgFlightLimitsRecord& r) {
                 r.m_limit = r.m_limit_max * share;
                 return KC_IDOK;
             });
             if (Spiral(c))
                 c.Doc().EditSpiralFlightLimits(Pick(rng, 0, 1));
             else
                 c.Doc().EditFlightLimits(Pick(rng, 0, 1));
         }},
    };
}

// The railing dialogs of both railing kinds (railing view's tree items and properties).
// The railing sides dialog with one side switched off or both on again ("Lage und Verbindungen
// von Geländern"; the spiral stair's railing description).
void RailingSides(CommandDoc& c, int inner, int outer)
{
    c.m_runner.On<DlgBanSidePartsRecord>([=](DlgBanSidePartsRecord& r) {
        r.m_inner_railing = inner < 0 ? r.m_inner_railing : inner;
        r.m_outer_railing = outer < 0 ? r.m_outer_railing : outer;
        return KC_IDOK;
    });
    c.m_runner.On<DlgSpiralBanDescrRecord>([=](DlgSpiralBanDescrRecord& r) {
        r.m_inner_railing = inner < 0 ? r.m_inner_railing : inner;
        r.m_outer_railing = outer < 0 ? r.m_outer_railing : outer;
        return KC_IDOK;
    });
    if (Spiral(c))
        c.Doc().EditSpiralBanisterDescr();
    else
        c.Doc().EditBanisterSideParts();
}

void RailingSideOff(CommandDoc& c, Rng& rng)
{
    const int inner = AnySide(rng);
    RailingSides(c, inner ? 0 : -1, inner ? -1 : 0);
}

// One side off; saved and opened, an edit of the stair in both (the run direction, a step
// thickness, a measure of the plan); saved and opened again, both sides on in both: the side
// comes back laid out alike.
std::shared_ptr<const Step> RailingSideOffThenAnEdit()
{
    const auto on_again = std::make_shared<const Step>(
        Step{"railing sides on again", [](CommandDoc& c, Rng&) { RailingSides(c, 1, 1); }});
    return std::make_shared<const Step>(Step{"edit with a railing side off",
                                             [](CommandDoc& c, Rng& rng) {
                                                 switch (Pick(rng, 0, 2)) {
                                                 case 0:
                                                     c.Doc().SetDirection(-Direction(c.Doc()));
                                                     break;
                                                 case 1:
                                                     if (Spiral(c))
                                                         c.Doc().SetSpiralStepThickness(NearLimits(rng, 1.0, 120.0));
                                                     else
                                                         c.Doc().SetStepThickness(NearLimits(rng, 1.0, 120.0));
                                                     break;
                                                 default:
                                                     if (Spiral(c))
                                                         c.Doc().SetSpiralStoreyHeight(Between(rng, 2200.0, 3400.0));
                                                     else
                                                         PlanMeasure(c, rng);
                                                     break;
                                                 }
                                             },
                                             true, on_again});
}

std::vector<Step> RailingSteps()
{
    return {
        {"railing sides",
         [](CommandDoc& c, Rng& rng) {
             const int inner = Pick(rng, 0, 3) != 0, outer = Pick(rng, 0, 3) != 0, same = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanSidePartsRecord>([=](DlgBanSidePartsRecord& r) {
                 r.m_inner_railing = inner;
                 r.m_outer_railing = outer;
                 r.m_same_type = same;
                 return KC_IDOK;
             });
             c.m_runner.On<DlgSpiralBanDescrRecord>([=](DlgSpiralBanDescrRecord& r) {
                 r.m_inner_railing = inner;
                 r.m_outer_railing = outer;
                 r.m_io_different = !same;
                 return KC_IDOK;
             });
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR)
                 c.Doc().EditSpiralBanisterDescr();
             else
                 c.Doc().EditBanisterSideParts();
         }},
        {"railing side off", RailingSideOff, true, RailingSideOffThenAnEdit()},
        {"railing flights",
         [](CommandDoc& c, Rng& rng) {
             const int m = Pick(rng, 0, 7);
             c.m_runner.On<DlgBanSideParts2Record>([=](DlgBanSideParts2Record& r) {
                 r.m_flight_railing_1 = m & 1;
                 r.m_flight_railing_2 = (m >> 1) & 1;
                 r.m_flight_railing_3 = (m >> 2) & 1;
                 return KC_IDOK;
             });
             c.Doc().EditBanisterSideParts2(Pick(rng, 0, 1));
         }},
        {"railing type",
         [](CommandDoc& c, Rng& rng) {
             const int booms = Pick(rng, 0, 2), beams = OneOf(rng, {0, 1, 50, Pick(rng, 0, 50)});
             const int fill = OneOf(rng, {1, 2, 4, 0x82, 0x101});
             const double dmax = NearLimits(rng, 50.0, 200.0);
             c.m_runner.On<DlgBanConstrRecord>([=](DlgBanConstrRecord& r) {
                 r.m_nbooms = booms;
                 r.m_fill = NormalizeBanFill(fill);
                 r.m_fill_nbeams = beams;
                 r.m_fill_dmax = dmax;
                 return KC_IDOK;
             });
             const int side = AnySide(rng);
             if (Spiral(c))
                 c.Doc().EditSpiralBanisterConstr(side);
             else
                 c.Doc().EditBanisterConstr(side);
         }},
        {"handrail distances",
         [](CommandDoc& c, Rng& rng) {
             const double dhr = NearLimits(rng, -300.0, 300.0), dhr_post = NearLimits(rng, -300.0, 300.0);
             const double dz = NearLimits(rng, -300.0, 300.0), fill = NearLimits(rng, -300.0, 300.0);
             const int straight = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
                 r.m_dhr = dhr;
                 r.m_dhr_post = dhr_post;
                 r.m_post_hr_dz = dz;
                 r.m_post_fill_d = fill;
                 r.m_post_top_straight = straight;
                 return KC_IDOK;
             });
             if (!Spiral(c))
                 c.Doc().EditBanisterHandrail(AnySide(rng), 0);
         }},
        // A handrail far off the flights leaves short side lines, and plan measures change the
        // flights under it (lengths and turn angles the plan takes, typed or tried by a refusal).
        {"far handrail then plan measures",
         [](CommandDoc& c, Rng& rng) {
             if (Spiral(c))
                 return;
             const double dhr =
                 OneOf(rng, {kHandrailLargest, kHandrailLargest - 1.0, 270.0, Between(rng, 200.0, kHandrailLargest)});
             const double dhr_post = OneOf(rng, {0.0, 0.0, NearLimits(rng, -kHandrailLargest, kHandrailLargest)});
             c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
                 r.m_dhr = dhr;
                 r.m_dhr_post = dhr_post;
                 return KC_IDOK;
             });
             c.Doc().EditBanisterHandrail(Pick(rng, 0, 3) == 0 ? 1 : 0, 0);
             for (int n = Pick(rng, 1, 3); n > 0; --n) {
                 if (Pick(rng, 0, 1) == 0) {
                     PlanMeasure(c, rng);
                     continue;
                 }
                 // The lengths of the flights and the turn angles.
                 const int code = OneOf(rng, {1, 2, 3, 20, 21});
                 const double value = code >= 20 ? OneOf(rng, {45.0, 90.0, 135.0, Between(rng, 30.0, 180.0)})
                                                 : OneOf(rng, {0.0, 250.0, 300.0, 500.0, 800.0, 1000.0,
                                                               std::round(Between(rng, 0.0, 3000.0))});
                 c.m_runner.On<Dlg1DoubleRecord>([=](Dlg1DoubleRecord& r) {
                     r.m_value = value;
                     return KC_IDOK;
                 });
                 if (Kind(c.Doc()) == KC_KIND_STAIR)
                     c.Doc().EditStairMeasure(code, 0);
                 else
                     c.Doc().EditRectStairMeasure(code, 0);
             }
         }},
        {"spiral handrail distances",
         [](CommandDoc& c, Rng& rng) {
             const double dhr = NearLimits(rng, -200.0, 200.0), dhr_post = NearLimits(rng, -200.0, 200.0);
             const double dz = NearLimits(rng, -200.0, 200.0);
             c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
                 r.m_dhr = dhr;
                 r.m_dhr_post = dhr_post;
                 r.m_post_hr_dz = dz;
                 return KC_IDOK;
             });
             if (Spiral(c))
                 c.Doc().EditSpiralBanisterHandrail(AnySide(rng), 0);
         }},
        {"railing heights",
         [](CommandDoc& c, Rng& rng) {
             const double step = NearLimits(rng, 600.0, 1500.0), landing = NearLimits(rng, 600.0, 1500.0);
             const double upper = NearLimits(rng, 0.0, 300.0), lower = NearLimits(rng, 0.0, 300.0);
             const int perpendicular = Pick(rng, 0, 1), top = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanDistRecord>([=](DlgBanDistRecord& r) {
                 r.m_hhr_step = step;
                 r.m_hhr_lnd = landing;
                 r.m_upper_boom_dhandrail = upper;
                 r.m_lower_boom_dstep = lower;
                 r.m_upper_perpendicular = perpendicular;
                 r.m_from_handrail_top = top;
                 return KC_IDOK;
             });
             const int side = AnySide(rng);
             if (Spiral(c))
                 c.Doc().EditSpiralBanisterDist(side);
             else
                 c.Doc().EditBanisterDist(side);
         }},
        {"foot brackets",
         [](CommandDoc& c, Rng& rng) {
             const int use = Pick(rng, 0, 2), mask = Pick(rng, 0, 3);
             const double steps = NearLimits(rng, 0.0, 200.0), landing = NearLimits(rng, 0.0, 200.0);
             c.m_runner.On<DlgBanFBRecord>([=](DlgBanFBRecord& r) {
                 r.m_fb_use = use;
                 r.m_fb_mask = mask;
                 r.m_fb_dist_steps = steps;
                 r.m_fb_dist_landing = landing;
                 return KC_IDOK;
             });
             const int side = AnySide(rng);
             if (Spiral(c))
                 c.Doc().EditSpiralBanisterFB(side);
             else
                 c.Doc().EditBanisterFB(side);
         }},
        {"post alignment",
         [](CommandDoc& c, Rng& rng) {
             const double depth = NearLimits(rng, -100.0, 100.0), extension = NearLimits(rng, 0.0, 200.0);
             const int fit = Pick(rng, 0, 1), fixing = Pick(rng, 0, 2);
             c.m_runner.On<DlgBanPostsRecord>([=](DlgBanPostsRecord& r) {
                 r.m_post_depth = depth;
                 r.m_post_extension = extension;
                 r.m_fixing = fixing;
                 r.m_post_options = fit ? (r.m_post_options | BAN_POST_FIT_STRINGER) : (r.m_post_options & ~BAN_POST_FIT_STRINGER);
                 return KC_IDOK;
             });
             const int side = AnySide(rng);
             if (Spiral(c))
                 c.Doc().EditSpiralBanisterPostFixing(side);
             else
                 c.Doc().EditBanisterPostFixing(side);
         }},
        {"post mounts",
         [](CommandDoc& c, Rng& rng) {
             c.m_runner.On<DlgBanMountRecord>([](DlgBanMountRecord&) { return KC_IDOK; });
             c.Doc().EditBanisterMount(AnySide(rng));
         }},
        {"control heights",
         [](CommandDoc& c, Rng& rng) {
             const int lines = Pick(rng, 0, 3);
             const double h1 = NearLimits(rng, 500.0, 1500.0), h2 = NearLimits(rng, 500.0, 1500.0);
             c.m_runner.On<DlgBanCtrlHRecord>([=](DlgBanCtrlHRecord& r) {
                 r.m_ctrl_lines = lines;
                 r.m_ctrl_height_1 = h1;
                 r.m_ctrl_height_2 = h2;
                 return KC_IDOK;
             });
             c.Doc().EditBanisterControlHeights();
         }},
        {"stairwell connection",
         [](CommandDoc& c, Rng& rng) {
             const double extension = NearLimits(rng, 0.0, 500.0), offset = NearLimits(rng, 0.0, 300.0);
             const int no_handrail = Pick(rng, 0, 3) == 0, no_fill = Pick(rng, 0, 3) == 0;
             c.m_runner.On<DlgBanInnerConnectRecord>([=](DlgBanInnerConnectRecord& r) {
                 r.m_handrail_extension = extension;
                 r.m_post_offset = offset;
                 r.m_no_handrail = no_handrail;
                 r.m_no_fill = no_fill;
                 return KC_IDOK;
             });
             if (Flights(c.Doc()) >= 3)
                 c.Doc().EditBanisterInnerConnect();
         }},
        {"handrail ends",
         [](CommandDoc& c, Rng& rng) {
             const int start = Pick(rng, HR_END_SQUARE, HR_END_CRANKED), exit = Pick(rng, HR_END_SQUARE, HR_END_CRANKED);
             const int parallel = Pick(rng, 0, 1);
             const double crank = NearLimits(rng, 0.0, 300.0), offset = NearLimits(rng, -100.0, 300.0);
             c.m_runner.On<DlgBanHREndingsRecord>([=](DlgBanHREndingsRecord& r) {
                 r.m_start_shape = start;
                 r.m_exit_shape = exit;
                 r.m_parallel_start = parallel && !r.m_hide_parallel_start;
                 r.m_start_crank = crank;
                 if (!r.m_spiral)
                     r.m_exit_offset = offset;
                 return KC_IDOK;
             });
             const int inner = AnySide(rng), end = Pick(rng, 0, 1);
             if (Spiral(c))
                 c.Doc().EditSpiralBanisterHandrailEndings(inner, end);
             else
                 c.Doc().EditBanisterHandrailEndings(Pick(rng, 0, Flights(c.Doc()) - 1), inner, end);
         }},
        {"rail and bar ends",
         [](CommandDoc& c, Rng& rng) {
             const double gap = NearLimits(rng, 50.0, 200.0), offset = NearLimits(rng, 0.0, 100.0);
             const int bars = OneOf(rng, {0, 1, 50, Pick(rng, 0, 50)});
             c.m_runner.On<DlgBanBoomsRecord>([=](DlgBanBoomsRecord& r) {
                 r.m_bar_gap_max = gap;
                 r.m_middle_bars = bars;
                 if (!r.m_spiral)
                     r.m_start_offset = offset;
                 return KC_IDOK;
             });
             const int inner = AnySide(rng), upper = Pick(rng, 0, 1), end = Pick(rng, 0, 1);
             if (Spiral(c))
                 c.Doc().EditSpiralBanisterBoomsAndBeams(inner, upper, end);
             else
                 c.Doc().EditBanisterBoomsAndBeams(Pick(rng, 0, Flights(c.Doc()) - 1), inner, upper, end);
         }},
        {"foot bracket ends",
         [](CommandDoc& c, Rng& rng) {
             const double offset = NearLimits(rng, 0.0, 100.0);
             c.m_runner.On<DlgBanBoomsRecord>([=](DlgBanBoomsRecord& r) {
                 if (!r.m_spiral)
                     r.m_start_offset = offset;
                 return KC_IDOK;
             });
             const int inner = AnySide(rng), end = Pick(rng, 0, 1);
             if (Spiral(c))
                 c.Doc().EditSpiralBanisterFBEnds(inner, end);
             else
                 c.Doc().EditBanisterFBEnds(Pick(rng, 0, Flights(c.Doc()) - 1), inner, end);
         }},
        {"railing joints",
         [](CommandDoc& c, Rng& rng) {
             const double upper = NearLimits(rng, 0.0, 200.0), lower = NearLimits(rng, 0.0, 200.0);
             const double connection = OneOf(rng, {0.0, 1.0, 2.0, 3.0});
             const int through = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanConnectRecord>([=](DlgBanConnectRecord& r) {
                 r.m_upper_join = upper;
                 r.m_lower_join = lower;
                 r.m_upper_through = through;
                 r.m_connection = connection;
                 return KC_IDOK;
             });
             const int inner = AnySide(rng), joint = Pick(rng, 0, 1), which = Pick(rng, 0, 2);
             if (which == 0)
                 c.Doc().EditHandrailConnection(inner, joint);
             else if (which == 1)
                 c.Doc().EditBoomConnection(inner, joint);
             else
                 c.Doc().EditFBConnection(joint, inner);
         }},
        {"corner posts",
         [](CommandDoc& c, Rng& rng) {
             const int at12 = Pick(rng, 0, 1), at23 = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanCornerPostsRecord>([=](DlgBanCornerPostsRecord& r) {
                 r.m_corner_post_12 = at12;
                 r.m_corner_post_23 = at23;
                 return KC_IDOK;
             });
             const int side = AnySide(rng);
             if (Flights(c.Doc()) >= 2)
                 c.Doc().EditBanisterCornerPosts(side);
         }},
    };
}

// Posts and control points: the railing views' clicks, their dialogs and the copy to the other
// side.
std::vector<Step> PostSteps()
{
    return {
        {"post set",
         [](CommandDoc& c, Rng& rng) {
             const int inner = Pick(rng, 0, 1);
             const double at = Between(rng, -300.0, 6000.0);
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR) {
                 PickOnRailing(c.Doc(), inner, 2049);
                 c.Doc().EditSpiralBanisterItem(0, Pick(rng, 0, 3), at);
             } else {
                 PickOnRailing(c.Doc(), inner, 0x801);
                 const int f = Pick(rng, 0, Flights(c.Doc()) - 1);
                 if (Kind(c.Doc()) == KC_KIND_STAIR)
                     c.Doc().EditBanisterItem(0, f, at, 0.0);
                 else
                     c.Doc().EditRectBanisterItem(0, f, at, 0.0);
             }
         }},
        {"control point set",
         [](CommandDoc& c, Rng& rng) {
             PickOnRailing(c.Doc(), Pick(rng, 0, 1), 0x805);
             c.Doc().EditBanisterItem(0, Pick(rng, 0, Flights(c.Doc()) - 1), Between(rng, -300.0, 6000.0), 0.0);
         }},
        {"posts spread",
         [](CommandDoc& c, Rng& rng) {
             const int even = Pick(rng, 0, 1), raster = Pick(rng, 0, 1);
             const double step = Between(rng, 0.0, 400.0);
             c.m_runner.On<DlgBanPostsRecord>([=](DlgBanPostsRecord& r) {
                 r.m_distribute_evenly = even;
                 r.m_use_raster = raster;
                 r.m_raster = step;
                 return KC_IDOK;
             });
             const int inner = Pick(rng, 0, 1);
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR) {
                 c.Doc().EditSpiralBanisterPostDistances(inner);
             } else {
                 PickOnRailing(c.Doc(), inner, 0x804);
                 const int f = Pick(rng, 0, Flights(c.Doc()) - 1);
                 if (Kind(c.Doc()) == KC_KIND_STAIR)
                     c.Doc().EditBanisterItem(1, f, 0.0, 0.0);
                 else
                     c.Doc().EditRectBanisterItem(1, f, 0.0, 0.0);
             }
         }},
        {"posts deleted",
         [](CommandDoc& c, Rng& rng) {
             const int inner = Pick(rng, 0, 1);
             c.m_notes.m_answers.push_back(KC_IDYES);
             if (Kind(c.Doc()) == KC_KIND_SPIRAL_STAIR) {
                 ACSpiralBanister& b = c.Doc().m_spiral_stair->m_banister;
                 const int n = b.m_sides[inner ? 0 : 1].m_nposts;
                 if (n > 0)
                     b.SelectPost(Pick(rng, 0, n - 1), inner);
                 PickOnRailing(c.Doc(), inner, 2050);
                 c.Doc().EditSpiralBanisterItem(1, 0, 0.0);
             } else {
                 ACBanister& b =
                     Kind(c.Doc()) == KC_KIND_STAIR ? c.Doc().m_stair->m_banister : c.Doc().m_rect_stair->m_banister;
                 b.SelectAllPostsOfFlight(Pick(rng, 0, Flights(c.Doc()) - 1), inner);
                 PickOnRailing(c.Doc(), inner, 0x802);
                 c.Doc().DeletePostOrControlPoint(2050);
             }
             c.m_notes.m_answers.clear();
             c.Doc().ClearSelection();
         }},
        {"post distance",
         [](CommandDoc& c, Rng& rng) {
             const int inner = AnySide(rng), post = Pick(rng, 0, 12), measure = Pick(rng, 0, 3);
             OneNumber(c, rng);
             if (Spiral(c))
                 c.Doc().EditSpiralPostDistance(inner, post, OneOf(rng, {1, 2, 4}));
             else
                 c.Doc().EditPostDistance(inner, Pick(rng, 0, Flights(c.Doc()) - 1), post, measure);
         }},
        {"posts copied",
         [](CommandDoc& c, Rng& rng) {
             c.m_notes.m_answers.push_back(KC_IDYES);
             c.Doc().CopyPostsToOtherSide(Pick(rng, 0, 1));
             c.m_notes.m_answers.clear();
         }},
        {"control points",
         [](CommandDoc& c, Rng& rng) {
             const int layout = Pick(rng, 0, 1), both = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanControlsRecord>([=](DlgBanControlsRecord& r) {
                 r.m_ctrl_point_layout = layout;
                 r.m_both_sides = both;
                 return KC_IDOK;
             });
             c.Doc().EditBanisterControls(Pick(rng, 0, 1));
         }},
    };
}

// The spiral stair's own dialogs.
std::vector<Step> SpiralSteps()
{
    return {
        {"spiral angle",
         [](CommandDoc& c, Rng& rng) {
             const double angle = Pick(rng, 0, 1) ? OneOf(rng, {45.0, 90.0, 200.0, 359.0, 360.0, 361.0, 540.0, 720.0})
                                                  : std::round(Between(rng, 45.0, 720.0));
             c.m_runner.On<DlgSpiralDimRecord>([=](DlgSpiralDimRecord& r) {
                 r.m_stair_angle = angle;
                 r.m_by_steps = 0;
                 return KC_IDOK;
             });
             c.Doc().EditSpiralDimensions(5);
         }},
        {"spiral dimensions",
         [](CommandDoc& c, Rng& rng) {
             const double spindle = NearLimits(rng, 100.0, 400.0), wall = NearLimits(rng, 0.0, 200.0);
             const double ceiling = NearLimits(rng, 1200.0, 3000.0);
             const int front = Pick(rng, 0, 1), back = Pick(rng, 0, 1);
             c.m_runner.On<DlgSpiralDimRecord>([=](DlgSpiralDimRecord& r) {
                 r.m_spindle_d = spindle;
                 r.m_wall_distance = wall;
                 r.m_ceiling_d = ceiling;
                 r.m_front_edge_mode = front ? r.m_front_edge_mode : SPIRAL_EDGE_PARALLEL;
                 r.m_back_edge_mode = back ? r.m_back_edge_mode : SPIRAL_EDGE_PARALLEL;
                 r.m_by_steps = 0;
                 return KC_IDOK;
             });
             c.Doc().EditSpiralDimensions(Pick(rng, 0, 4));
         }},
        {"spiral solution",
         [](CommandDoc& c, Rng& rng) {
             const int row = Pick(rng, 0, 6);
             c.m_runner.On<DlgSpiralRisesRecord>([=](DlgSpiralRisesRecord& r) {
                 if (r.m_solutions.empty())
                     return KC_IDCANCEL;
                 r.m_choice = row % static_cast<int>(r.m_solutions.size());
                 return KC_IDOK;
             });
             c.Doc().EditSpiralRises();
         }},
        {"spiral construction",
         [](CommandDoc& c, Rng&) {
             c.m_runner.On<DlgSpiralConstrRecord>([](DlgSpiralConstrRecord&) { return KC_IDOK; });
             c.Doc().EditSpiralConstruction(0);
         }},
        {"spiral landing",
         [](CommandDoc& c, Rng& rng) {
             const int type = Pick(rng, SPIRAL_LANDING_NONE, SPIRAL_LANDING_LIKE_STEP);
             const double angle = NearLimits(rng, 10.0, 180.0), length = NearLimits(rng, 300.0, 2000.0);
             c.m_runner.On<DlgSpiralLandingRecord>([=](DlgSpiralLandingRecord& r) {
                 r.m_landing_type = type;
                 r.m_landing_angle = angle;
                 r.m_landing_length = length;
                 return KC_IDOK;
             });
             c.Doc().EditSpiralLanding();
         }},
        {"spiral step angle",
         [](CommandDoc& c, Rng& rng) {
             const double more = OneOf(rng, {0.0, 1e-6, 1.0, Between(rng, 0.0, 30.0)});
             c.m_runner.On<DlgSpiralStepARecord>([=](DlgSpiralStepARecord& r) {
                 r.m_angle = r.m_min_angle + more;
                 return KC_IDOK;
             });
             c.Doc().EditSpiralStepAngle(Pick(rng, 0, 20));
         }},
        {"spiral top tread",
         [](CommandDoc& c, Rng& rng) {
             const double width = Between(rng, 0.0, 1.0), offset = NearLimits(rng, 0.0, 100.0);
             const int floor = Pick(rng, 0, 1), like = Pick(rng, 0, 1);
             c.m_runner.On<DlgSpiralTopTreadRecord>([=](DlgSpiralTopTreadRecord& r) {
                 r.m_last_step_width = width < 0.3 ? 0.0 : r.m_min_width + 500.0 * width;
                 r.m_top_to_floor = floor;
                 r.m_tread_offset = offset;
                 r.m_like_steps = like;
                 return KC_IDOK;
             });
             c.Doc().EditSpiralTopTread();
         }},
        {"spiral bottom tread",
         [](CommandDoc& c, Rng& rng) {
             const double buildup = NearLimits(rng, 0.0, 200.0);
             c.m_runner.On<DlgSpiralBottomTreadRecord>([=](DlgSpiralBottomTreadRecord& r) {
                 r.m_floor_buildup = buildup;
                 return KC_IDOK;
             });
             c.Doc().EditSpiralBottomTread();
         }},
    };
}

// The steps of a stair built on measures and the winding of a computed one (kind 1000).
std::vector<Step> MeasuredAndWindingSteps()
{
    return {
        {"measured step appended",
         [](CommandDoc& c, Rng& rng) {
             const double inner = Between(rng, 0.0, 1.0), outer = Between(rng, 0.0, 1.0);
             c.m_runner.On<DlgMeasModeStepRecord>([=](DlgMeasModeStepRecord& r) {
                 r.m_inner = r.m_inner_min + (std::min(r.m_inner_max, r.m_inner_min + 600.0) - r.m_inner_min) * inner;
                 r.m_outer = r.m_outer_min + (std::min(r.m_outer_max, r.m_outer_min + 600.0) - r.m_outer_min) * outer;
                 return KC_IDOK;
             });
             c.Doc().AppendMeasuredStep();
         }},
        {"measured step edited",
         [](CommandDoc& c, Rng& rng) {
             const int step = Pick(rng, 0, 20), entry = Pick(rng, 1, 20), side = Pick(rng, 0, 1);
             OneNumber(c, rng);
             c.Doc().EditStepMeasure(step, entry, side);
         }},
        {"measured steps deleted",
         [](CommandDoc& c, Rng& rng) {
             c.m_notes.m_answers.push_back(KC_IDYES);
             if (Pick(rng, 0, 3) == 0)
                 c.Doc().DeleteAllSteps();
             else
                 c.Doc().DeleteLastStep();
             c.m_notes.m_answers.clear();
         }},
        {"winding zone options",
         [](CommandDoc& c, Rng& rng) {
             c.m_runner.On<DlgBrngRecord>([](DlgBrngRecord&) { return KC_IDOK; });
             c.Doc().EditWindingZoneOptions(Pick(rng, 0, 20));
         }},
        {"winding zone boundary", [](CommandDoc& c, Rng& rng) { c.Doc().MoveWindingZoneBoundary(Pick(rng, 0, 20)); }},
    };
}

// The live sliders of the tree and the design view.
std::vector<Step> SliderSteps()
{
    return {
        {"walking line slider",
         [](CommandDoc& c, Rng& rng) {
             Slide(c, rng);
             c.Doc().MoveWalkingLineBySlider();
         }},
        {"winding slider",
         [](CommandDoc& c, Rng& rng) {
             Slide(c, rng);
             c.Doc().EditWindingBySlider(Pick(rng, 2068, 2076));
         }},
        {"nosing slider",
         [](CommandDoc& c, Rng& rng) {
             Slide(c, rng);
             c.Doc().RotateNosingBySlider(Pick(rng, 0, 20));
         }},
        {"stringer slider",
         [](CommandDoc& c, Rng& rng) {
             Slide(c, rng);
             c.Doc().MoveStringerBySlider(Pick(rng, 0, 5));
         }},
        {"railing control point slider",
         [](CommandDoc& c, Rng& rng) {
             Slide(c, rng);
             c.Doc().EditBanisterControlPointBySlider(Pick(rng, 0, 6), Pick(rng, 0, Flights(c.Doc()) - 1), AnySide(rng));
         }},
        {"stringer control point slider",
         [](CommandDoc& c, Rng& rng) {
             Slide(c, rng);
             const int point = Pick(rng, 0, 8), upper = Pick(rng, 0, 1), stringer = Pick(rng, 0, 1);
             if (Stringers(c))  // the points of the stringer views, which a construction with stringers has
                 c.Doc().EditStringerControlPointBySlider(point, upper, stringer);
         }},
    };
}

// The spiral railing's fill and foot-bracket ends, each end bent into the slope or not ("Anfang
// nicht abknicken", "Ende nicht abknicken"); the other stair kinds have none of these clicks.
std::vector<Step> SpiralRailingEndSteps()
{
    return {
        {"spiral ends not bent",
         [](CommandDoc& c, Rng& rng) {
             if (!Spiral(c))
                 return;
             const int start = Pick(rng, 0, 1), exit = Pick(rng, 0, 1), fb = Pick(rng, 0, 1);
             c.m_runner.On<DlgBanBoomsRecord>([=](DlgBanBoomsRecord& r) {
                 const int shift = r.m_ends_mode == BAN_ENDS_FOOT_BRACKET ? 4 : 2;
                 r.m_bend_mask = (r.m_bend_mask & ~(3 << shift)) | ((start | (exit << 1)) << shift);
                 return KC_IDOK;
             });
             const int inner = AnySide(rng), end = Pick(rng, 0, 1);
             if (fb)
                 c.Doc().EditSpiralBanisterFBEnds(inner, end);
             else
                 c.Doc().EditSpiralBanisterBoomsAndBeams(inner, Pick(rng, 0, 1), end);
         }},
    };
}

std::vector<Step> Steps()
{
    std::vector<Step> all;
    for (auto family :
         {PlanSteps, ConstructionSteps, MeasuredAndWindingSteps, SliderSteps, RailingSteps, PostSteps, SpiralSteps})
        for (Step& s : family())
            all.push_back(std::move(s));
    for (Step& s : SpiralRailingEndSteps())
        all.push_back(std::move(s));
    all.push_back({"undo", [](CommandDoc& c, Rng&) { c.Doc().OnEditUndo(); }, false});
    all.push_back({"redo", [](CommandDoc& c, Rng&) { c.Doc().OnEditRedo(); }, false});
    return all;
}

// The save, open and second save of a stair, and the comparison of the stair read with the
// one saved, are in RoundTripCheck.h.
using namespace roundtrip;

struct Figures {
    long sequences = 0;
    long steps = 0;
    std::vector<std::string> failures;
    struct Differing {
        long steps = 0;
        std::string first;  // the first sequence and step that showed it
    };
    std::map<std::string, Differing> differing;  // steps whose stair read differed, by the first field
    struct OfKind {
        long steps = 0;
        long failures = 0;
        std::string first;  // the first failure
    };
    std::map<std::string, OfKind> kinds;  // by the step's name; a failure counts for the step that showed it
};

// When the stair read is compared whole with the one saved, by what the user sees and by the
// next command given to both: after every step, or after the last step of each sequence (the
// test run's share of the time; then one step more is drawn for the next command).
enum class Whole { AfterEveryStep, AtTheEnd };

// The next command, given to the stair kept in memory and to the stair opened alike (the same
// values drawn for both), leaves the same file: "" or what differs.
std::string NextCommandOnBoth(const Step& s, CommandDoc& c, Opened& opened, Rng& rng)
{
    Rng same(rng);
    s.run(c, rng);
    opened.Reset();
    opened.m_runner.m_scripts.clear();
    KCSetUserNotifier(&opened.m_notes);
    s.run(opened, same);
    KCSetUserNotifier(&c.m_notes);
    opened.Doc().m_3d = c.Doc().m_3d;
    const Bytes kept = projtest::SaveBytes(c.Doc()), other = projtest::SaveBytes(opened.Doc());
    if (kept == other)
        return "";
    return "the next command gives the stair opened another file than the stair saved, from byte " +
           std::to_string(FirstDifferentByte(kept, other));
}

// Plays `sequences` sequences (or until `until`) of up to `length` steps from `seed`, with the
// steps named in `left_out` left out of the mix; the sequences `given` instead of those the seed
// draws, when there are any.
Figures Play(unsigned seed, long sequences, std::chrono::steady_clock::time_point until, int length, Whole whole,
             const std::set<std::string>& left_out = {}, std::vector<unsigned> given = {})
{
    Figures fig;
    Rng rng(seed);
    std::vector<Step> steps;
    for (Step& s : Steps())
        if (!left_out.count(s.name))
            steps.push_back(std::move(s));
    Opened again;
    const char* one = std::getenv("KALVORN_ROUNDTRIP_SEQUENCE");  // plays that sequence alone
    if (one)
        given = {static_cast<unsigned>(std::strtoul(one, nullptr, 10))};
    while (fig.sequences < sequences && std::chrono::steady_clock::now() < until) {
        if (!given.empty() && fig.sequences >= static_cast<long>(given.size()))
            break;
        const unsigned start = given.empty() ? static_cast<unsigned>(rng()) : given[static_cast<std::size_t>(fig.sequences)];
        Rng seq(start);
        CommandDoc c({OneOf(seq, {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}), Pick(seq, 1, 3)});
        c.Doc().OnNewDocument();
        std::string path;
        int n = Pick(seq, 1, length);
        bool opened = false;  // the stair of the step before was opened and compared whole
        const Step* then = nullptr;  // the step the one before asked to follow it
        for (int i = 0; i < n || (i == n && opened); ++i) {
            const Step& s = then ? *then : steps[static_cast<std::size_t>(Pick(seq, 0, static_cast<int>(steps.size()) - 1))];
            then = s.then.get();
            if (then)  // the step that follows is played, and the stair saved after it
                n = std::max(n, i + 2);
            path += std::string(i ? ", " : "") + s.name;
            c.m_runner.m_scripts.clear();
            std::string fault;
            if (opened && s.replays)
                fault = NextCommandOnBoth(s, c, again, seq);
            else
                s.run(c, seq);
            ++fig.steps;
            Figures::OfKind& kind = fig.kinds[s.name];
            ++kind.steps;
            if (one)
                std::printf("step %d: %s (kind %d, %d flights%s)\n", i + 1, s.name, Kind(c.Doc()), Flights(c.Doc()),
                            Kind(c.Doc()) == KC_KIND_STAIR && c.Doc().m_stair->m_info.m_calc_mode == 0 ? ", measured" : "");
            std::string field;
            const bool compare = whole == Whole::AfterEveryStep || i + 1 == n || then;
            if (fault.empty() && i < n)
                fault = RoundTrip(c.Doc(), again, compare ? &field : nullptr);
            if (!field.empty()) {
                Figures::Differing& d = fig.differing[field];
                if (d.steps++ == 0)
                    d.first = "sequence " + std::to_string(start) + ", step " + std::to_string(i + 1) + " (" + path + ")";
            }
            if (!fault.empty()) {
                std::ostringstream o;
                o << "sequence " << start << " (" << path << "): " << fault;
                fig.failures.push_back(o.str());
                if (kind.failures++ == 0)
                    kind.first = o.str();
                break;
            }
            opened = compare;
        }
        ++fig.sequences;
    }
    return fig;
}

}  // namespace

// A stair "nach Aufmaß" after the edits that lay out its steps anew opens with the steps it was
// saved with, and its second save is the first.
TEST(ReachableStairs, MeasuredStairOpensAsSaved)
{
    struct Case {
        const char* name;
        int measured;
        std::function<void(CommandDoc&)> edit;
    };
    const Case cases[] = {
        {"new rise count", 1, [](CommandDoc& c) { EXPECT_EQ(c.Doc().SetRises(12, 0), KC_CMD_DONE); }},
        {"rise count after steps measured", 1,
         [](CommandDoc& c) {
             c.Doc().SetRises(17, 0);
             c.Doc().SetRises(13, 1);
         }},
        {"measured mode chosen for a computed stair", 0,
         [](CommandDoc& c) {
             c.m_notes.m_answers.push_back(KC_IDYES);
             EXPECT_EQ(c.Doc().SwitchToMeasuredMode(), 1);
         }},
    };
    Opened again;
    for (const Case& k : cases)
        for (int flights = 1; flights <= 3; ++flights) {
            SCOPED_TRACE(std::string(k.name) + ", " + std::to_string(flights) + " flights");
            CommandDoc c({KC_KIND_STAIR, flights});
            c.m_runner.On<DlgNewRecord>([&](DlgNewRecord& r) {
                r.m_stair_kind = KC_KIND_STAIR;
                r.m_nflights = flights;
                r.m_measured = k.measured;
                return KC_IDOK;
            });
            c.Doc().OnNewDocument();
            c.Doc().OnNewDocument();
            k.edit(c);
            const ACStair& s = *c.Doc().m_stair;
            ASSERT_EQ(s.m_info.m_calc_mode, 0);
            const Bytes f = projtest::SaveBytes(c.Doc());
            KCLoadedProject loaded;
            ASSERT_TRUE(KCReadProjectFromMemory(f.data(), f.size(), loaded).Ok());
            for (int side = 0; side < 2; ++side) {
                const BCArcLine& saved = side ? s.m_shapes.m_outer_steps : s.m_shapes.m_inner_steps;
                const BCArcLine& read = side ? loaded.m_stair->m_shapes.m_outer_steps : loaded.m_stair->m_shapes.m_inner_steps;
                ASSERT_EQ(read.GetPointCount(), saved.GetPointCount()) << side;
                for (int i = 0; i < saved.GetPointCount(); ++i) {
                    EXPECT_NEAR(read.GetPoint(i)->x, saved.GetPoint(i)->x, 1e-6) << side << " " << i;
                    EXPECT_NEAR(read.GetPoint(i)->y, saved.GetPoint(i)->y, 1e-6) << side << " " << i;
                    EXPECT_NEAR(read.GetPoint(i)->z, saved.GetPoint(i)->z, 1e-6) << side << " " << i;
                }
            }
            EXPECT_DOUBLE_EQ(loaded.m_stair->GetWLineRise(), s.GetWLineRise());
            EXPECT_EQ(RoundTrip(c.Doc(), again, nullptr), "");
        }
}

// Lateral beams take no rounded inner corners: a stair with an inner radius that gets them has
// its steps laid out without the rounding, as it opens; the other construction types keep the
// radius. Either way the stair opens as it was saved.
TEST(ReachableStairs, InnerRadiusWithNewConstructionOpensAsSaved)
{
    struct Case {
        int flights, type;
        bool rounded;  // the inner corners keep their radius
    };
    const Case cases[] = {{2, 1, false}, {3, 1, false}, {3, 0, true}, {2, 2, true}, {3, 3, true}, {2, 3, true}};
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.flights) + " flights, construction type " + std::to_string(k.type));
        CommandDoc c({KC_KIND_STAIR, k.flights});
        c.Doc().OnNewDocument();
        ASSERT_EQ(c.Doc().SetInnerRadius(300.0), KC_CMD_DONE);
        const double radius = c.Doc().m_stair->m_dim.m_inner_r;
        ASSERT_GT(radius, 0.0);
        c.m_runner.On<DlgConstructionRecord>([&](DlgConstructionRecord& r) {
            r.m_constr.m_type = k.type;
            return KC_IDOK;
        });
        ASSERT_EQ(c.Doc().EditConstruction(), KC_CMD_DONE);
        EXPECT_EQ(c.Doc().m_stair->m_constr.m_type, k.type);
        EXPECT_DOUBLE_EQ(c.Doc().m_stair->m_dim.m_inner_r, k.rounded ? radius : 0.0);
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// Stringers laid out anew on a three-flight stair whose inner radius leaves a flight little or
// no length: the railing's default control points stay finite numbers (the handrail fitted over
// the flights as one gave none there, and the file saved was refused on open), and the stair
// opens as saved.
TEST(ReachableStairs, StringersLaidOutAnewOnAShortFlightOpenAsSaved)
{
    Opened again;
    for (int type : {2, 3})
        for (double radius : {300.0, 600.0, 800.0}) {
            SCOPED_TRACE("construction type " + std::to_string(type) + ", inner radius " + std::to_string(radius));
            CommandDoc c({KC_KIND_STAIR, 3});
            c.Doc().OnNewDocument();
            c.m_runner.On<DlgConstructionRecord>([=](DlgConstructionRecord& r) {
                r.m_constr.m_type = type;
                return KC_IDOK;
            });
            c.Doc().EditConstruction();
            c.Doc().SetInnerRadius(radius);
            c.m_notes.m_answers.push_back(KC_IDYES);
            c.Doc().ReinitStringers();
            c.m_notes.m_answers.clear();
            for (const ACBanisterSidePart& sp : c.Doc().m_stair->m_banister.m_side_parts)
                for (int i = 0; i < sp.m_ncontrols; ++i)
                    EXPECT_TRUE(std::isfinite(sp.m_controls[i].m_extra_h) && std::isfinite(sp.m_controls[i].m_height));
            std::string field;
            EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
            EXPECT_EQ(field, "");
        }
}

// A railing dialog on a stair whose inner radius leaves the middle flight's inner side too short
// for its elements: the side part holds them back as the stair opened does (it kept them, and the
// export drawing of the stair opened had four objects less).
TEST(ReachableStairs, RailingDialogOnAShortInnerFlightOpensAsSaved)
{
    Opened again;
    for (double radius : {700.0, 800.0})
        for (double offset : {-44.0, 0.0, 300.0}) {
            SCOPED_TRACE("inner radius " + std::to_string(radius) + ", exit offset " + std::to_string(offset));
            CommandDoc c({KC_KIND_STAIR, 3});
            c.Doc().OnNewDocument();
            c.Doc().SetInnerRadius(radius);
            c.m_runner.On<DlgBanHREndingsRecord>([=](DlgBanHREndingsRecord& r) {
                r.m_start_shape = HR_END_SQUARE;
                r.m_exit_shape = HR_END_SQUARE;
                r.m_parallel_start = 0;
                r.m_start_crank = 300.0;
                r.m_exit_offset = offset;
                return KC_IDOK;
            });
            c.Doc().EditBanisterHandrailEndings(1, 1, 0);
            std::string field;
            EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
            EXPECT_EQ(field, "");
        }
}

// An inner radius given to a stair with lateral stringers (the sample stair) makes its inner
// stringer run on through the turns, up to a radius that leaves the middle flight no length:
// nothing of the jointed stringer before stays in it or in the railing lines laid on it.
TEST(ReachableStairs, InnerRadiusOnLateralStringersOpensAsSaved)
{
    const std::vector<std::vector<double>> cases = {{300.0}, {800.0}, {800.0, 0.0}, {300.0, 800.0}};
    Opened again;
    for (const std::vector<double>& radii : cases) {
        std::string trace = "radii";
        for (double r : radii)
            trace += " " + std::to_string(r);
        SCOPED_TRACE(trace);
        CommandDoc c({KC_KIND_STAIR, 3});
        c.Doc().OnNewDocument();
        c.m_notes.m_answers.push_back(KC_IDYES);
        ASSERT_EQ(c.Doc().BuildSampleStair(), 1);
        ASSERT_EQ(c.Doc().m_stair->m_constr.m_type, 3);
        for (double r : radii)
            ASSERT_EQ(c.Doc().SetInnerRadius(r), KC_CMD_DONE);
        EXPECT_EQ(c.Doc().m_stair->m_strings[0].m_continuous, radii.back() > 0.0 ? 1 : 0);
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// The sample stair, built over a stair of any kind and construction, opens as it was shown: it
// is computed in the start direction its first turn angle gives, which is the one its file
// holds, and keeps nothing computed for the stair before.
// Moves the walking line of a stair with winding steps to the end of its range, so that its
// stringers and railing lie elsewhere than a new stair's.
void MoveStairAside(CommandDoc& c)
{
    c.m_runner.On<DlgSliderRecord>([](DlgSliderRecord& r) {
        r.m_value = r.m_max;
        r.Apply(r.m_value);
        return KC_IDOK;
    });
    c.Doc().MoveWalkingLineBySlider();
}

TEST(ReachableStairs, SampleStairOpensAsSaved)
{
    Opened again;
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR})
      for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(std::to_string(kind) + ", construction type before " + std::to_string(type));
        cmdtest::StairSetup before{kind, 3};
        before.constr_type = type;
        CommandDoc c(before);
        c.Doc().OnNewDocument();
        c.m_runner.On<DlgConstructionRecord>([&](DlgConstructionRecord& r) {
            r.m_constr.m_type = (type + 2) % 4;
            return KC_IDOK;
        });
        c.Doc().EditConstruction();
        MoveStairAside(c);
        c.m_notes.m_answers.push_back(KC_IDYES);
        ASSERT_EQ(c.Doc().BuildSampleStair(), 1);
        const ACStair& s = *c.Doc().m_stair;
        EXPECT_NEAR(s.m_a0, (90.0 - 77.3) * std::numbers::pi / 180.0, 1e-9);
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// A control point of a lateral stringer moved with the slider takes the railing's posts on that
// stringer along, as the stair opened lays them.
TEST(ReachableStairs, StringerControlPointSliderOpensAsSaved)
{
    struct Case {
        int point, upper, stringer;
        double share;  // of the slider's range
    };
    const Case cases[] = {{1, 1, 0, 1.0}, {2, 1, 1, 0.0}, {1, 0, 0, 0.999}, {3, 1, 1, 0.75}};
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE("point " + std::to_string(k.point) + (k.upper ? " upper" : " lower") + ", stringer " +
                     std::to_string(k.stringer) + ", share " + std::to_string(k.share));
        CommandDoc c({KC_KIND_STAIR, 3});
        c.Doc().OnNewDocument();
        c.m_notes.m_answers.push_back(KC_IDYES);
        ASSERT_EQ(c.Doc().BuildSampleStair(), 1);
        ASSERT_EQ(c.Doc().m_stair->m_constr.m_type, 3);
        c.m_runner.On<DlgSliderRecord>([&](DlgSliderRecord& r) {
            r.m_value = r.m_min + (r.m_max - r.m_min) * k.share;
            r.Apply(r.m_value);
            return KC_IDOK;
        });
        ASSERT_EQ(c.Doc().EditStringerControlPointBySlider(k.point, k.upper, k.stringer), KC_CMD_DONE);
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// A stringer control point moved with the slider, the stair saved and opened, and the point moved
// again on both: the two files are equal. A construction changed from saddled stringers to one
// that builds no stringers keeps the stringers of before in memory only; the slider leaves them
// alone, as it finds them on the stair opened.
TEST(ReachableStairs, StringerControlPointSliderAgainOnStairOpened)
{
    struct Case {
        int kind, type;  // the construction chosen after the stair was made with saddled stringers
        bool moves;      // the slider changes the stair
    };
    const Case cases[] = {{KC_KIND_RECT_STAIR, 2, true},  {KC_KIND_RECT_STAIR, 3, false},
                          {KC_KIND_RECT_STAIR, 0, false}, {KC_KIND_STAIR, 3, true},
                          {KC_KIND_STAIR, 1, false}};
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind) + ", construction type " + std::to_string(k.type));
        CommandDoc c({k.kind, 2});
        c.Doc().OnNewDocument();
        c.m_runner.On<DlgConstructionRecord>([&](DlgConstructionRecord& r) {
            r.m_constr.m_type = k.type;
            return KC_IDOK;
        });
        if (k.type != 2)
            ASSERT_EQ(c.Doc().EditConstruction(), KC_CMD_DONE);
        const auto file = projtest::SaveBytes(c.Doc());
        const Step slide{"stringer control point slider", [](CommandDoc& d, Rng& rng) {
                             const double share = Between(rng, 0.0, 1.0);
                             d.m_runner.On<DlgSliderRecord>([=](DlgSliderRecord& r) {
                                 r.m_value = r.m_min + (r.m_max - r.m_min) * share;
                                 r.Apply(r.m_value);
                                 return KC_IDOK;
                             });
                             d.Doc().EditStringerControlPointBySlider(1, 0, 0);
                         }};
        Rng rng(k.kind + k.type);
        slide.run(c, rng);
        EXPECT_EQ(projtest::SaveBytes(c.Doc()) != file, k.moves);
        std::string field;
        ASSERT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
        EXPECT_EQ(NextCommandOnBoth(slide, c, again, rng), "");
    }
}

// Posts or railing control points deleted in a railing view: the railing settles on what is
// left as the stair opened does (a flight whose posts are all deleted but its corner post ends
// its fill at that post in both).
TEST(ReachableStairs, PostsAndControlPointsDeletedOpenAsSaved)
{
    struct Case {
        int kind, inner, flight;
        int corner12, corner23;  // corner posts between flights 1 and 2, 2 and 3
        bool points;             // a control point deleted, else the posts of the flight
    };
    const Case cases[] = {{KC_KIND_STAIR, 0, 1, 0, 1, false},     {KC_KIND_STAIR, 1, 0, 1, 0, false},
                          {KC_KIND_RECT_STAIR, 0, 1, 1, 1, false}, {KC_KIND_RECT_STAIR, 1, 2, 0, 1, false},
                          {KC_KIND_STAIR, 0, 1, 0, 1, true},       {KC_KIND_STAIR, 1, 0, 1, 1, true}};
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind) + (k.inner ? ", inner" : ", outer") + " side, flight " +
                     std::to_string(k.flight + 1) + (k.points ? ", control point" : ", posts"));
        CommandDoc c({k.kind, 3});
        c.Doc().OnNewDocument();
        c.m_runner.On<DlgBanConstrRecord>([](DlgBanConstrRecord& r) {
            r.m_fill = NormalizeBanFill(0x101);  // a fill that ends at a corner post
            return KC_IDOK;
        });
        c.m_runner.On<DlgBanCornerPostsRecord>([&](DlgBanCornerPostsRecord& r) {
            r.m_corner_post_12 = k.corner12;
            r.m_corner_post_23 = k.corner23;
            return KC_IDOK;
        });
        for (int side : {0, 1}) {
            ASSERT_EQ(c.Doc().EditBanisterConstr(side), KC_CMD_DONE);
            c.Doc().EditBanisterCornerPosts(side);
        }
        ACBanister& b = k.kind == KC_KIND_STAIR ? c.Doc().m_stair->m_banister : c.Doc().m_rect_stair->m_banister;
        if (k.points) {
            c.m_runner.On<DlgBanControlsRecord>([](DlgBanControlsRecord& r) {
                r.m_ctrl_point_layout = 1;  // a control point at every step
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditBanisterControls(k.inner), KC_CMD_DONE);
            const int n = b.m_side_parts[(k.inner ? 0 : 3) + k.flight].m_ncontrols;
            ASSERT_GT(n, 2);
            b.SelectControlPoint(n / 2, k.flight, k.inner);
        } else {
            b.SelectAllPostsOfFlight(k.flight, k.inner);
        }
        const int pick = k.points ? 2054 : 2050;
        PickOnRailing(c.Doc(), k.inner, pick);
        c.m_notes.m_answers.push_back(KC_IDYES);
        c.Doc().DeletePostOrControlPoint(pick);
        c.m_notes.m_answers.clear();
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// A landing added to a stair with rectangular steps whose handrail stands back from the flight
// ends: the short middle flight holds back its railing elements in the stair edited as in the
// stair opened.
TEST(ReachableStairs, LandingWithShortRailingOpensAsSaved)
{
    struct Case {
        int flights, landing, side;
        double dhr, dhr_post, fill;  // handrail distances, fill distance
    };
    const Case cases[] = {{3, 1, 1, 300.0, 299.0, -259.0}, {3, 1, 0, 300.0, 299.0, -259.0},
                          {3, 1, 1, 0.0, 0.0, 0.0},         {2, 0, 1, 300.0, 299.0, -259.0},
                          {1, 1, 1, 300.0, 299.0, -259.0}};
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.flights) + " flights, landing " + std::to_string(k.landing) + ", side " +
                     std::to_string(k.side) + ", handrail distance " + std::to_string(k.dhr));
        CommandDoc c({KC_KIND_RECT_STAIR, k.flights});
        c.Doc().OnNewDocument();
        c.m_runner.On<DlgBanHandrailRecord>([&](DlgBanHandrailRecord& r) {
            r.m_dhr = k.dhr;
            r.m_dhr_post = k.dhr_post;
            r.m_post_fill_d = k.fill;
            return KC_IDOK;
        });
        ASSERT_EQ(c.Doc().EditBanisterHandrail(k.side, 0), KC_CMD_DONE);
        c.Doc().SetLandingOption(k.landing);
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// Handrail distances given twice on the sample stair with a wide inner radius, whose last flight
// has no step edge on the inner side: the heights at the flight joints of the side lines are the
// same in the stair edited and in the stair opened, whatever the lines held before.
TEST(ReachableStairs, HandrailDistancesTwiceOpenAsSaved)
{
    struct Distances {
        double dhr, dhr_post, dz, fill;
    };
    struct Case {
        double radius;
        Distances first, second;
    };
    const Case cases[] = {{799.0, {-54.0, -227.0, 299.0, 147.0}, {-185.0, -299.0, -225.0, -293.0}},
                          {799.0, {0.0, -100.0, 0.0, 0.0}, {-200.0, 0.0, 0.0, 0.0}},
                          {300.0, {-54.0, -227.0, 299.0, 147.0}, {-185.0, -299.0, -225.0, -293.0}}};
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE("inner radius " + std::to_string(k.radius) + ", handrail distance " +
                     std::to_string(k.first.dhr) + " then " + std::to_string(k.second.dhr));
        CommandDoc c({KC_KIND_STAIR, 3});
        c.Doc().OnNewDocument();
        c.m_notes.m_answers.push_back(KC_IDYES);
        ASSERT_EQ(c.Doc().BuildSampleStair(), 1);
        c.m_notes.m_answers.clear();
        ASSERT_EQ(c.Doc().SetInnerRadius(k.radius), 0);
        for (const Distances& d : {k.first, k.second}) {
            c.m_runner.On<DlgBanHandrailRecord>([&](DlgBanHandrailRecord& r) {
                r.m_dhr = d.dhr;
                r.m_dhr_post = d.dhr_post;
                r.m_post_hr_dz = d.dz;
                r.m_post_fill_d = d.fill;
                r.m_post_top_straight = 0;
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditBanisterHandrail(1, 0), KC_CMD_DONE);
        }
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// A stair with winding steps whose inner handrail stands far off the flights, given a plan
// measure afterwards: the railing laid out anew (for the value typed and for the values the
// refusal tries) keeps every flight's control points, with finite heights, and opens as saved.
// The side lines of such a railing leave a flight few nosings or none, which broke the handrail
// layout that runs over the whole side.
TEST(ReachableStairs, FarHandrailThenPlanMeasureOpensAsSaved)
{
    struct Distance {
        double dhr, extension;  // the handrail dialog's distance, the stairwell connection's extension
    };
    // The largest the handrail dialog takes, and 600: that and the extension at the stairwell.
    const Distance distances[] = {{270.0, 0.0}, {kHandrailLargest, 0.0}, {kHandrailLargest, 300.0}};
    struct Measure {
        int flights, code, index;
        double value;
        const char* name;
    };
    const Measure measures[] = {
        {3, 2, 0, 0.0, "flight 2 length 0"},      {3, 2, 0, 250.0, "flight 2 length 250"},
        {3, 2, 0, 800.0, "flight 2 length 800"},  {3, 2, 0, 1000.0, "flight 2 length 1000"},
        {3, 3, 0, 300.0, "flight 3 length 300"},  {3, 21, 0, 135.0, "second turn angle 135"},
        {3, 1, 0, 500.0, "flight 1 length 500"},  {2, 2, 0, 800.0, "flight 2 length 800"},
    };
    Opened again;
    for (int type = 0; type <= 3; ++type)
        for (int dir : {1, -1})
            for (const Distance& d : distances)
                for (const Measure& m : measures) {
                    if (m.flights < 3 && d.extension > 0.0)
                        continue;  // the stairwell connection joins flights 1 and 2 of three
                    SCOPED_TRACE("construction type " + std::to_string(type) + ", direction " + std::to_string(dir) +
                                 ", handrail distance " + std::to_string(d.dhr + d.extension) + ", " +
                                 std::to_string(m.flights) + " flights, " + m.name);
                    CommandDoc c({KC_KIND_STAIR, m.flights});
                    c.Doc().OnNewDocument();
                    c.m_runner.On<DlgConstructionRecord>([&](DlgConstructionRecord& r) {
                        r.m_constr.m_type = type;
                        return KC_IDOK;
                    });
                    c.Doc().EditConstruction();
                    c.Doc().SetDirection(dir);
                    c.m_runner.On<DlgBanHandrailRecord>([&](DlgBanHandrailRecord& r) {
                        r.m_dhr = d.dhr;
                        return KC_IDOK;
                    });
                    ASSERT_EQ(c.Doc().EditBanisterHandrail(0, 0), KC_CMD_DONE);
                    if (d.extension > 0.0) {
                        c.m_runner.On<DlgBanInnerConnectRecord>([&](DlgBanInnerConnectRecord& r) {
                            r.m_handrail_extension = d.extension;
                            return KC_IDOK;
                        });
                        c.Doc().EditBanisterInnerConnect();
                    }
                    c.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& r) {
                        r.m_value = m.value;
                        return KC_IDOK;
                    });
                    c.Doc().EditStairMeasure(m.code, m.index);
                    const ACBanister& ban = c.Doc().m_stair->m_banister;
                    ASSERT_NE(ban.m_type, 0);
                    for (int f = 0; f < c.Doc().m_stair->m_info.m_nflights; ++f)
                        for (int side = 0; side < 2; ++side) {
                            const ACBanisterSidePart& sp = ban.m_side_parts[f + 3 * side];
                            if (sp.m_valid_mask == 0)
                                continue;
                            EXPECT_GE(sp.m_ncontrols, 2) << "flight " << f + 1 << ", side " << side;
                            for (int j = 0; j < sp.m_ncontrols; ++j)
                                EXPECT_TRUE(std::isfinite(sp.m_controls[j].m_height) &&
                                            std::isfinite(sp.m_controls[j].m_extra_h) &&
                                            std::isfinite(sp.m_controls[j].m_station))
                                    << "flight " << f + 1 << ", side " << side << ", control point " << j;
                        }
                    std::string field;
                    EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
                    EXPECT_EQ(field, "");
                }
}

// The last step of a measured stair with lateral stringers whose top follows the treads, made
// narrow and set to the finished-floor level: where the stringers cannot be built on the stair so
// changed, the stair edited shows none, as the stair opened does (not those of the stair before).
TEST(ReachableStairs, LastStepWithStringersOpensAsSaved)
{
    struct Case {
        int type, options;
        bool narrow;  // the narrowest last step the dialog takes, else one going
        int ff_level;
    };
    const Case cases[] = {{3, 4, true, 1}, {3, 0, true, 1}, {3, 4, false, 1}, {2, 4, true, 1}, {3, 4, true, 0}};
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE("construction type " + std::to_string(k.type) + ", stringer options " + std::to_string(k.options) +
                     (k.narrow ? ", narrow" : ", one going") + ", finished-floor level " + std::to_string(k.ff_level));
        CommandDoc c({KC_KIND_STAIR, 2});
        c.Doc().OnNewDocument();  // the program's first stair, then a new measured one
        c.m_runner.On<DlgNewRecord>([](DlgNewRecord& r) {
            r.m_stair_kind = KC_KIND_STAIR;
            r.m_nflights = 2;
            r.m_measured = 1;
            return KC_IDOK;
        });
        c.Doc().OnNewDocument();
        c.Doc().SetStringerOptions(k.options);
        c.m_runner.On<Dlg1DoubleRecord>([](Dlg1DoubleRecord& r) {
            r.m_value = r.m_max;
            return KC_IDOK;
        });
        c.Doc().EditStairMeasure(15, 4);
        c.m_runner.On<DlgConstructionRecord>([&](DlgConstructionRecord& r) {
            r.m_constr.m_type = k.type;
            return KC_IDOK;
        });
        c.Doc().EditConstruction();
        c.m_runner.On<DlgLastStepRecord>([&](DlgLastStepRecord& r) {
            r.m_last_width = k.narrow ? r.m_min_width : 0.0;
            r.m_ff_level = k.ff_level;
            return KC_IDOK;
        });
        c.Doc().EditLastStep();
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// A spiral railing whose sides become one railing type again gives its outer side the inner
// side's foot bracket at once, as the railing opened has it.
TEST(ReachableStairs, SpiralFootBracketOfSidesMadeOneOpensAsSaved)
{
    Opened again;
    for (int inner_use = 0; inner_use <= 2; ++inner_use)
        for (int outer_use = 0; outer_use <= 2; ++outer_use) {
            SCOPED_TRACE("foot bracket inner " + std::to_string(inner_use) + ", outer " + std::to_string(outer_use));
            CommandDoc c({KC_KIND_SPIRAL_STAIR, 1});
            c.Doc().OnNewDocument();
            for (int different : {1, 0}) {
                c.m_runner.On<DlgSpiralBanDescrRecord>([=](DlgSpiralBanDescrRecord& r) {
                    r.m_inner_railing = r.m_outer_railing = 1;
                    r.m_io_different = different;
                    return KC_IDOK;
                });
                c.Doc().EditSpiralBanisterDescr();
                if (!different)
                    break;
                for (int side : {0, 1}) {
                    c.m_runner.On<DlgBanFBRecord>([=](DlgBanFBRecord& r) {
                        r.m_fb_use = side ? outer_use : inner_use;
                        return KC_IDOK;
                    });
                    c.Doc().EditSpiralBanisterFB(side);
                }
            }
            const ACSpiralBanister& b = c.Doc().m_spiral_stair->m_banister;
            ASSERT_EQ(b.m_io_different, 0);
            EXPECT_EQ(b.m_fb_valid[1], inner_use);
            EXPECT_EQ(b.m_sides[1].m_fb_valid, inner_use);
            std::string field;
            EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
            EXPECT_EQ(field, "");
        }
}

// Posts fitted to the stringer on a spiral railing whose sides are one type: a side with posts
// keeps the fit only while its posts are measured on the stringer, in the railing edited and in
// the railing opened, which takes the inner side's values for the outer side without laying its
// posts out again.
TEST(ReachableStairs, SpiralPostFitOfSidesAsOneOpensAsSaved)
{
    struct Case {
        int inner_railing, outer_railing, dialog_side, fit;
    };
    const Case cases[] = {{0, 1, 1, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 1, 1, 0}};
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE("railings " + std::to_string(k.inner_railing) + std::to_string(k.outer_railing) + ", dialog of side " +
                     std::to_string(k.dialog_side) + ", fit " + std::to_string(k.fit));
        CommandDoc c({KC_KIND_SPIRAL_STAIR, 1});
        c.Doc().OnNewDocument();
        c.m_runner.On<DlgSpiralBanDescrRecord>([&](DlgSpiralBanDescrRecord& r) {
            r.m_inner_railing = k.inner_railing;
            r.m_outer_railing = k.outer_railing;
            r.m_io_different = 0;
            return KC_IDOK;
        });
        c.Doc().EditSpiralBanisterDescr();
        c.m_runner.On<DlgBanPostsRecord>([&](DlgBanPostsRecord& r) {
            r.m_post_options = k.fit ? (r.m_post_options | BAN_POST_FIT_STRINGER) : (r.m_post_options & ~BAN_POST_FIT_STRINGER);
            return KC_IDOK;
        });
        ASSERT_EQ(c.Doc().EditSpiralBanisterPostFixing(k.dialog_side), KC_CMD_DONE);
        const ACSpiralBanisterSP& outer = c.Doc().m_spiral_stair->m_banister.m_sides[1];
        ASSERT_GT(outer.m_nposts, 0);
        if (outer.m_post_measurement != 1) {
            EXPECT_EQ(outer.m_post_ending & 4, 0);
        }
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// Whether the inner side part of a flight holds its railing back follows from what the file
// keeps: a rectangular stair whose handrail stood far off the flights while the middle flight
// was short (or narrow) and which then took a nearer handrail, a rise count or another width
// gives back (or keeps back) the middle flight's railing as the stair opened does. The stair
// kept held it back on the side lines of the calculation before, the stair opened gave it back.
TEST(ReachableStairs, HeldBackRailingOfARectangularStairOpensAsSaved)
{
    struct Measure {
        int code;
        double value;  // then back to the value shown before
    };
    const Measure measures[] = {{8, 300.0}, {2, 500.0}, {2, 800.0}, {2, 0.0}};
    enum Last { kDistance47, kRises17, kDistance0 };
    Opened again;
    for (double far : {150.0, 300.0})
        for (const Measure& m : measures)
            for (Last last : {kDistance47, kRises17, kDistance0}) {
                SCOPED_TRACE("handrail distance " + std::to_string(far) + ", measure " + std::to_string(m.code) +
                             " at " + std::to_string(m.value) + " and back, then " +
                             (last == kDistance47 ? "distance 47" : last == kRises17 ? "17 rises" : "distance 0"));
                CommandDoc c({KC_KIND_RECT_STAIR, 3});
                c.Doc().OnNewDocument();
                auto distance = [&](double d) {
                    c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
                        r.m_dhr = d;
                        return KC_IDOK;
                    });
                    ASSERT_EQ(c.Doc().EditBanisterHandrail(0, 0), KC_CMD_DONE);
                };
                double shown = 0.0;
                auto measure = [&](double v) {
                    c.m_runner.On<Dlg1DoubleRecord>([&shown, v](Dlg1DoubleRecord& r) {
                        shown = r.m_value;
                        r.m_value = v;
                        return KC_IDOK;
                    });
                    return c.Doc().EditRectStairMeasure(m.code, 0);
                };
                distance(far);
                ASSERT_EQ(measure(m.value), KC_CMD_DONE);
                ASSERT_EQ(measure(shown), KC_CMD_DONE);
                if (last == kRises17)
                    ASSERT_EQ(c.Doc().SetRises(17, 0), KC_CMD_DONE);
                else
                    distance(last == kDistance47 ? 47.0 : 0.0);
                std::string field;
                EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
                EXPECT_EQ(field, "");
            }
}

// The winding zone options answered OK on a stair whose inner flight 1 has no post left but its
// corner post, with a fill that ends at the corner post: the recalculation keeps the fill's end
// at that post as the stair opened does (the stair kept ended it freely, and the DIN report gave
// the gap between boom and handrail as 774.3 against 936.7 in the stair opened). Other edits
// that lay the stair out anew (the step thickness, the rise count) alike.
TEST(ReachableStairs, WindingZoneOptionsAfterPostsDeletedOpenAsSaved)
{
    const std::vector<std::pair<const char*, std::function<void(CommandDoc&)>>> edits = {
        {"winding zone options",
         [](CommandDoc& c) {
             c.m_runner.On<DlgBrngRecord>([](DlgBrngRecord&) { return KC_IDOK; });
             int done = KC_CMD_NOT_DONE;
             for (int step = 0; step < 20 && done != KC_CMD_DONE; ++step)
                 done = c.Doc().EditWindingZoneOptions(step);
             EXPECT_EQ(done, KC_CMD_DONE);
         }},
        {"step thickness", [](CommandDoc& c) { c.Doc().SetStepThickness(60.0); }},
        {"rises", [](CommandDoc& c) { c.Doc().SetRises(17, 0); }},
    };
    Opened again;
    for (const auto& [name, edit] : edits)
        for (int sample : {1, 0}) {
            SCOPED_TRACE(std::string(name) + (sample ? ", sample stair" : ", new stair"));
            CommandDoc c({KC_KIND_STAIR, 3});
            c.Doc().OnNewDocument();
            if (sample) {
                c.m_notes.m_answers.push_back(KC_IDYES);
                ASSERT_EQ(c.Doc().BuildSampleStair(), 1);
                c.m_notes.m_answers.clear();
            }
            c.m_runner.On<DlgBanCornerPostsRecord>([](DlgBanCornerPostsRecord& r) {
                r.m_corner_post_12 = 1;
                r.m_corner_post_23 = 1;
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditBanisterCornerPosts(0), KC_CMD_DONE);
            ACBanister& b = c.Doc().m_stair->m_banister;
            b.SelectAllPostsOfFlight(0, 1);
            PickOnRailing(c.Doc(), 1, 2050);
            c.m_notes.m_answers.push_back(KC_IDYES);
            c.Doc().DeletePostOrControlPoint(2050);
            c.m_notes.m_answers.clear();
            c.m_runner.On<DlgBanConstrRecord>([](DlgBanConstrRecord& r) {
                r.m_fill = NormalizeBanFill(0x101);  // a fill that ends at a corner post
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditBanisterConstr(0), KC_CMD_DONE);
            ASSERT_EQ(b.m_side_parts[0].m_nposts, 1);
            ASSERT_EQ(b.m_side_parts[0].m_r1b, -3.0);
            edit(c);
            EXPECT_EQ(c.Doc().m_stair->m_banister.m_side_parts[0].m_r1b, -3.0);
            std::string field;
            EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
            EXPECT_EQ(field, "");
        }
}

// The inner railing of a stair with winding steps switched on ("Lage und Verbindungen von
// Geländern": inner on, outer off, one type) after a far handrail and a sharp turn: where the
// handrail has no length left on the inner flights, the stair kept holds them back as the stair
// opened does (it showed and drew them), and the user is told which flights and why; elsewhere
// the inner railing is shown in both.
TEST(ReachableStairs, InnerRailingSwitchedOnAfterAFarHandrailOpensAsSaved)
{
    const std::u16string told = u"Das Geländer innen im ";
    Opened again;
    for (double d : {0.0, 150.0, 290.0})
        for (double angle : {90.0, 135.0})
            for (int flights : {2, 3})
                for (int measured : {0, 1}) {
                    SCOPED_TRACE("handrail distance " + std::to_string(d) + ", first turn " + std::to_string(angle) +
                                 ", " + std::to_string(flights) + " flights" + (measured ? ", measured" : ""));
                    CommandDoc c({KC_KIND_STAIR, flights});
                    c.Doc().OnNewDocument();
                    if (measured) {
                        c.m_runner.On<DlgNewRecord>([=](DlgNewRecord& r) {
                            r.m_stair_kind = KC_KIND_STAIR;
                            r.m_nflights = flights;
                            r.m_measured = 1;
                            return KC_IDOK;
                        });
                        c.Doc().OnNewDocument();
                    }
                    c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
                        r.m_dhr = d;
                        return KC_IDOK;
                    });
                    ASSERT_EQ(c.Doc().EditBanisterHandrail(0, 0), KC_CMD_DONE);
                    c.m_runner.On<Dlg1DoubleRecord>([=](Dlg1DoubleRecord& r) {
                        r.m_value = angle;
                        return KC_IDOK;
                    });
                    c.Doc().EditStairMeasure(20, 0);
                    c.m_notes.m_texts.clear();
                    const ACBanister& b = c.Doc().m_stair->m_banister;
                    // Flights held back by the turn were said then; the dialog shows them switched
                    // on, as chosen, and they stay held back without a word.
                    int held_before = 0;
                    for (int f = 0; f < flights; ++f)
                        if (b.m_side_parts[f].m_valid_mask == 0 && b.m_side_parts[f].m_held.mask != 0)
                            held_before |= 1 << f;
                    int shown = -1;
                    c.m_runner.On<DlgBanSidePartsRecord>([&shown](DlgBanSidePartsRecord& r) {
                        shown = r.m_inner_railing;
                        r.m_inner_railing = 1;
                        r.m_outer_railing = 0;
                        r.m_same_type = 1;
                        return KC_IDOK;
                    });
                    ASSERT_EQ(c.Doc().EditBanisterSideParts(), KC_CMD_DONE);
                    if (held_before != 0)
                        EXPECT_EQ(shown, 1);
                    int held = 0;
                    for (int f = 0; f < flights; ++f)
                        if (b.m_side_parts[f].m_valid_mask == 0 && b.m_side_parts[f].m_held.mask != 0)
                            held |= 1 << f;
                    EXPECT_EQ(held & held_before, held_before);
                    const bool said = std::any_of(c.m_notes.m_texts.begin(), c.m_notes.m_texts.end(),
                                                  [&](const std::u16string& t) { return t.starts_with(told); });
                    EXPECT_EQ(said, (held & ~held_before) != 0);
                    std::string field;
                    EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
                    EXPECT_EQ(field, "");
                }
}

// An inner railing held back by a handrail far from the edge at a sharp turn comes back once
// its flights are long enough again, by the distances set back or by a wider stair, in either
// order of the edits: the sides stay set alike (the general handrail dialog, "Abstände 1" of
// "Geländer allgemein", still moves both), the flights given back stand on posts laid for them,
// the handrail is the one the same stair reaches without holding it back, nothing more is said when
// it comes back, and the stair opens as saved.
TEST(ReachableStairs, HeldBackInnerRailingComesBackWhenTheFlightIsLongEnough)
{
    struct Step {
        char what;  // 'd': the handrail dialog's two top fields, 'a': every turn angle, 'w': the width
        double value, post = 0.0;
    };
    struct Case {
        const char* name;
        int flights;
        std::vector<Step> steps;
        std::vector<Step> direct;  // the same stair reached without the railing held back
    };
    const Case cases[] = {
        {"distances 300, angle 135, distances 0", 2, {{'d', 300, 300}, {'a', 135}, {'d', 0}}, {{'a', 135}}},
        {"angle 135, distances 300, distances 0", 2, {{'a', 135}, {'d', 300, 300}, {'d', 0}}, {{'a', 135}}},
        {"edge distance 300, angle 135, distances 0", 2, {{'d', 300}, {'a', 135}, {'d', 0}}, {{'a', 135}}},
        {"distances 300, width 1100, angle 135, width 1000, distances 0",
         2,
         {{'d', 300, 300}, {'w', 1100}, {'a', 135}, {'w', 1000}, {'d', 0}},
         {{'w', 1100}, {'a', 135}, {'w', 1000}}},
        {"edge distance 300, angle 135, width 800",
         2,
         {{'d', 300}, {'a', 135}, {'w', 800}},
         {{'a', 135}, {'w', 800}, {'d', 300}}},
        {"distances 300, width 800, angle 120, distances 0",
         3,
         {{'d', 300, 300}, {'w', 800}, {'a', 120}, {'d', 0}},
         {{'w', 800}, {'a', 120}, {'d', 300, 300}, {'d', 0}}},
    };
    const std::u16string told = u"Das Geländer innen im ";
    auto play = [](CommandDoc& c, const Step& s) {
        if (s.what == 'd') {
            c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
                r.m_dhr = s.value;
                r.m_dhr_post = s.post;
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditBanisterHandrail(0, 0), KC_CMD_DONE);
            return;
        }
        c.m_runner.On<Dlg1DoubleRecord>([=](Dlg1DoubleRecord& r) {
            r.m_value = s.value;
            return KC_IDOK;
        });
        if (s.what == 'w')
            ASSERT_EQ(c.Doc().EditStairMeasure(7, 0), KC_CMD_DONE);
        else
            for (int k = 0; k + 1 < c.Doc().m_stair->m_info.m_nflights; ++k)
                ASSERT_EQ(c.Doc().EditStairMeasure(20 + k, 0), KC_CMD_DONE);
    };
    Opened again;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CommandDoc c({KC_KIND_STAIR, k.flights}), direct({KC_KIND_STAIR, k.flights});
        c.Doc().OnNewDocument();
        direct.Doc().OnNewDocument();
        const ACBanister& b = c.Doc().m_stair->m_banister;
        const ACBanister& d = direct.Doc().m_stair->m_banister;
        int held = 0;  // the inner flights held back on the way
        for (const Step& s : k.steps) {
            c.Reset();
            KCSetUserNotifier(&c.m_notes);
            const int before = held;
            play(c, s);
            for (int f = 0; f < k.flights; ++f)
                if (b.m_side_parts[f].m_valid_mask == 0 && b.m_side_parts[f].m_held.mask != 0)
                    held |= 1 << f;
            const bool said = std::any_of(c.m_notes.m_texts.begin(), c.m_notes.m_texts.end(),
                                          [&](const std::u16string& t) { return t.starts_with(told); });
            EXPECT_EQ(said, held != before) << s.what << s.value;
        }
        ASSERT_NE(held, 0) << "the case holds the inner railing back on the way";
        KCSetUserNotifier(&direct.m_notes);
        for (const Step& s : k.direct)
            play(direct, s);
        for (int f = 0; f < k.flights; ++f)
            ASSERT_EQ(d.m_side_parts[f].m_held.mask, 0) << "flight " << f + 1 << " held back without the detour";

        EXPECT_EQ(b.m_io_different, 0);
        for (int i = 0; i < 6; ++i) {
            const ACBanisterSidePart& p = b.m_side_parts[i];
            const ACBanisterSidePart& q = d.m_side_parts[i];
            const std::string at = "side part " + std::to_string(i);
            EXPECT_EQ(p.m_held.mask, 0) << at;
            EXPECT_EQ(p.m_valid_mask, q.m_valid_mask) << at;
            if (i < 3 && (held & (1 << i))) {
                // Posts as a new railing has them: at most 1200 apart, one at least on a range
                // over 250 mm.
                if (p.m_post_range1 - p.m_post_range0 > 250.0)
                    EXPECT_GT(p.m_nposts, 0) << at;
                double last = p.m_post_range0;
                for (int n = 0; n < p.m_nposts; ++n) {
                    const double x = p.m_posts[n].m_station;
                    EXPECT_GE(x, p.m_post_range0 - 1e-6) << at << " post " << n;
                    EXPECT_LE(x, p.m_post_range1 + 1e-6) << at << " post " << n;
                    EXPECT_LE(x - last, 1200.0 + 1e-6) << at << " post " << n;
                    last = x;
                }
                EXPECT_LE(p.m_post_range1 - last, 1200.0 + 1e-6) << at;
            }
            KCPointLine mine, theirs;
            if (!(p.m_valid_mask & BAN_ELEM_HANDRAIL))
                continue;
            ASSERT_EQ(p.GetHandrail3DTopLine(mine, 0), 1) << at;
            ASSERT_EQ(q.GetHandrail3DTopLine(theirs, 0), 1) << at;
            ASSERT_EQ(mine.m_npoints, theirs.m_npoints) << at;
            for (int n = 0; n < mine.m_npoints; ++n) {
                const BCLinePoint& u = mine.m_points[n];
                const BCLinePoint& v = theirs.m_points[n];
                EXPECT_LT(std::hypot(u.x - v.x, u.y - v.y, u.z - v.z), 0.01) << at << " handrail point " << n;
            }
        }
        std::string field;
        EXPECT_EQ(RoundTrip(c.Doc(), again, &field), "");
        EXPECT_EQ(field, "");
    }
}

// Steps the test run leaves out of its mix: they reopen differently today (the long run plays
// them all and counts their failures by step).
const std::set<std::string>& ReopensDifferentlyToday()
{
    static const std::set<std::string> steps = {
        // none today
    };
    return steps;
}

// Sequences that long runs found failing, played in the test run as the long run plays them
// (up to 12 steps, each compared whole). A sequence is drawn from the mix of steps of its day:
// steps added to the mix since are left out when it plays (add each new step's name here).
namespace {

struct FoundSequence {
    unsigned seed;  // of the long run that found it
    unsigned sequence;
};

const std::vector<FoundSequence>& FoundByLongRuns()
{
    static const std::vector<FoundSequence> found = {
        {3803026486u, 175758035u},   // the nosing turned by the slider to an end
        {3803026486u, 3178924471u},  // a railing side switched on again after a plan edit
        {3803026486u, 1675445693u},  // the same
        {20261223u, 844566998u},     // a turned nosing beyond a rise count lowered and raised again
    };
    return found;
}

const std::set<std::string>& NewerThanTheFoundSequences()
{
    static const std::set<std::string> steps = {"rises lowered", "railing side off"};
    return steps;
}

}  // namespace

TEST(ReachableStairs, OpenAgainAsSaved)
{
    const char* seconds = std::getenv("KALVORN_ROUNDTRIP_SECONDS");
    const auto now = std::chrono::steady_clock::now();
    Figures fig;
    if (seconds && std::atoi(seconds) > 0) {
        const char* given = std::getenv("KALVORN_ROUNDTRIP_SEED");
        const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
        fig = Play(seed, 1L << 60, now + std::chrono::seconds(std::atoi(seconds)), 12, Whole::AfterEveryStep);
        std::printf("seed %u: %ld sequences, %ld steps, %zu failures\n", seed, fig.sequences, fig.steps,
                    fig.failures.size());
        for (const std::string& f : fig.failures)
            std::printf("%s\n", f.c_str());
        std::printf("by step (steps, failures, first failure):\n");
        for (const auto& [name, k] : fig.kinds)
            std::printf("  %-28s %7ld %5ld  %s\n", name.c_str(), k.steps, k.failures, k.first.c_str());
        for (const auto& [field, d] : fig.differing)
            std::printf("derived value differing after a read: %s (%ld steps; first: %s)\n", field.c_str(), d.steps,
                        d.first.c_str());
    } else {
        fig = Play(20261215u, 700, now + std::chrono::hours(1), 8, Whole::AtTheEnd, ReopensDifferentlyToday());
        if (!std::getenv("KALVORN_ROUNDTRIP_SEQUENCE"))
            for (const FoundSequence& found : FoundByLongRuns()) {
                const Figures more = Play(found.seed, 1, now + std::chrono::hours(1), 12, Whole::AfterEveryStep,
                                          NewerThanTheFoundSequences(), {found.sequence});
                fig.sequences += more.sequences;
                for (const std::string& f : more.failures)
                    fig.failures.push_back("seed " + std::to_string(found.seed) + ", " + f);
                for (const auto& [field, d] : more.differing)
                    if (fig.differing[field].steps++ == 0)
                        fig.differing[field].first = d.first;
            }
    }
    for (std::size_t i = 0; i < fig.failures.size() && i < 20; ++i)
        ADD_FAILURE() << fig.failures[i];
    EXPECT_TRUE(fig.failures.empty()) << fig.failures.size() << " of " << fig.sequences << " sequences failed";
    for (const auto& [field, d] : fig.differing)
        ADD_FAILURE() << "the stair read differs from the one saved in " << field << " (" << d.steps
                      << " steps; first: " << d.first << ")";
}
