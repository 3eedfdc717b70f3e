// Commands of the spiral stair, the dispatch of clicks in its plan and the stair of an old text
// project.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/DlgSpiralBottomTreadRecord.h"
#include "commands/DlgSpiralConstrRecord.h"
#include "commands/DlgSpiralDimRecord.h"
#include "commands/DlgSpiralLandingRecord.h"
#include "commands/DlgSpiralRisesRecord.h"
#include "commands/DlgSpiralStepARecord.h"
#include "commands/DlgSpiralTopTreadRecord.h"
#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgFlightLimitsRecord.h"
#include "commands/DlgSpiralBanDescrRecord.h"
#include "commands/DlgBanBoomsRecord.h"
#include "commands/DlgBanConstrRecord.h"
#include "commands/DlgBanDistRecord.h"
#include "commands/DlgBanFBRecord.h"
#include "commands/DlgBanHREndingsRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "commands/KCCommandOpenHooks.h"
#include "commands/KCSampleStair.h"
#include "document/KCProjectFile.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "model/railing/ACRailingLineOps.h"
#include "normcheck/NormRailing.h"
#include "tests/commands/CommandFixture.h"
#include "tests/common/TestData.h"
#include "tests/model/RealStairs.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

const StairSetup kSpiral{KC_KIND_SPIRAL_STAIR, 1, 0, 3};

struct SpiralCommand {
    const char* name;
    const char* dialog;
    std::function<int(CKalvornDoc&)> run;
};

const std::vector<SpiralCommand>& Commands()
{
    static const std::vector<SpiralCommand> table = {
        {"construction", "DlgSpiralConstr", [](CKalvornDoc& d) { return d.EditSpiralConstruction(0); }},
        {"bottom tread", "DlgSpiralBottomTread", [](CKalvornDoc& d) { return d.EditSpiralBottomTread(); }},
        {"top tread", "DlgSpiralTopTread", [](CKalvornDoc& d) { return d.EditSpiralTopTread(); }},
        {"landing", "DlgSpiralLanding", [](CKalvornDoc& d) { return d.EditSpiralLanding(); }},
        {"dimensions", "DlgSpiralDim", [](CKalvornDoc& d) { return d.EditSpiralDimensions(0); }},
        {"rises", "DlgSpiralRises", [](CKalvornDoc& d) { return d.EditSpiralRises(); }},
        {"step angle", "DlgSpiralStepA", [](CKalvornDoc& d) { return d.EditSpiralStepAngle(0); }},
        {"flight limits", "DlgFlightLimits", [](CKalvornDoc& d) { return d.EditSpiralFlightLimits(1); }},
    };
    return table;
}

// Answers OK to every dialog of the spiral commands, values as filled; the rises dialog with its
// first row chosen.
void OkToAll(cmdtest::ScriptedRunner& r)
{
    const auto ok = [](auto&) { return KC_DLG_OK; };
    r.On<DlgSpiralConstrRecord>(ok);
    r.On<DlgSpiralBottomTreadRecord>(ok);
    r.On<DlgSpiralTopTreadRecord>(ok);
    r.On<DlgSpiralLandingRecord>(ok);
    r.On<DlgSpiralDimRecord>(ok);
    r.On<DlgSpiralStepARecord>(ok);
    r.On<DlgFlightLimitsRecord>(ok);
    r.On<DlgSpiralRisesRecord>([](DlgSpiralRisesRecord& rec) {
        rec.m_choice = 0;
        return KC_DLG_OK;
    });
}

TEST(SpiralCommands, OtherKindsCancelAndOk)
{
    for (const SpiralCommand& c : Commands()) {
        const std::string what = c.name;
        for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
            CommandDoc f({kind, 2, 0, 2});
            OkToAll(f.m_runner);
            EXPECT_EQ(c.run(f.Doc()), KC_CMD_NOT_DONE) << what;
            EXPECT_TRUE(f.m_runner.m_shown.empty()) << what;
        }
        CommandDoc f(kSpiral);
        CKalvornDoc& d = f.Doc();
        const ACSpiralStair* tag = nullptr;
        const auto before = cmdtest::Take(d, tag);
        EXPECT_EQ(c.run(d), KC_CMD_NOT_DONE) << what;  // cancelled
        EXPECT_EQ(f.m_runner.m_shown, std::vector<std::string>{c.dialog}) << what;
        cmdtest::ExpectUnchanged(d, before, what + " cancelled");
        EXPECT_FALSE(f.Refreshed()) << what;

        OkToAll(f.m_runner);
        f.Reset();
        ASSERT_EQ(c.run(d), KC_CMD_DONE) << what;
        cmdtest::ExpectSame(*d.m_spiral_stair_backup, before.model, what + " backup");
        EXPECT_EQ(d.m_undo, 1) << what;
        EXPECT_EQ(d.m_redo, 0) << what;
        EXPECT_TRUE(f.RefreshedOnce()) << what;
        EXPECT_EQ(d.IsModified(), 1) << what;
        EXPECT_TRUE(f.m_notes.m_texts.empty()) << what;
    }
}

TEST(SpiralCommands, UnbuildableValuesRestoreTheStair)
{
    struct Case {
        const char* name;
        std::function<void(cmdtest::ScriptedRunner&)> script;
        std::function<int(CKalvornDoc&)> run;
    };
    const std::vector<Case> cases = {
        {"ceiling diameter too small",
         [](cmdtest::ScriptedRunner& r) {
             r.On<DlgSpiralDimRecord>([](DlgSpiralDimRecord& rec) {
                 rec.m_ceiling_d = 700.0;
                 return KC_DLG_OK;
             });
         },
         [](CKalvornDoc& d) { return d.EditSpiralDimensions(0); }},
        {"storey height far too low",
         [](cmdtest::ScriptedRunner& r) {
             r.On<DlgSpiralDimRecord>([](DlgSpiralDimRecord& rec) {
                 rec.m_storey_height = 100.0;
                 return KC_DLG_OK;
             });
         },
         [](CKalvornDoc& d) { return d.EditSpiralDimensions(3); }},
    };
    for (const Case& c : cases) {
        CommandDoc f(kSpiral);
        CKalvornDoc& d = f.Doc();
        c.script(f.m_runner);
        const ACSpiralStair* tag = nullptr;
        const auto before = cmdtest::Take(d, tag);
        EXPECT_EQ(c.run(d), KC_CMD_FAILED) << c.name;
        cmdtest::ExpectSame(*d.m_spiral_stair, before.model, c.name);
        EXPECT_EQ(d.m_undo, 0) << c.name;
        EXPECT_EQ(d.m_redo, 0) << c.name;
        EXPECT_FALSE(f.Refreshed()) << c.name;
        EXPECT_EQ(d.IsModified(), 0) << c.name;
    }
}

TEST(SpiralCommands, FlightLimitsFailWithTheWalkingLineText)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    f.m_runner.On<DlgFlightLimitsRecord>([](DlgFlightLimitsRecord& rec) {
        rec.m_limit = 20.0;
        return KC_DLG_OK;
    });
    // A stair whose walking width cannot hold a flight any more.
    d.m_spiral_stair->m_dim.m_outer_d = 600.0;
    const ACSpiralStair before(*d.m_spiral_stair);
    EXPECT_EQ(d.EditSpiralFlightLimits(0), KC_CMD_FAILED);
    cmdtest::ExpectSame(*d.m_spiral_stair, before, "flight limits");
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_WLINE_TOO_SHORT)});
    EXPECT_EQ(d.m_undo, 0);
}

TEST(SpiralCommands, ConstructionTypeChangeSetsTheStartAndExit)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    // A stringer stair turned into a spindle stair.
    d.m_spiral_stair->m_constr.m_type = 3;
    d.m_spiral_stair->m_constr.m_dist[0] = 150.0;
    f.m_runner.On<DlgSpiralConstrRecord>([](DlgSpiralConstrRecord& rec) {
        rec.m_constr.m_type = 4;
        rec.m_constr.m_dist[1] = 7.0;
        rec.m_constr.m_btmtread = 5;
        rec.m_constr.m_toptread = 2;
        return KC_DLG_OK;
    });
    ASSERT_EQ(d.EditSpiralConstruction(0), KC_CMD_DONE);
    const ACSpiralConstr& c = d.m_spiral_stair->m_constr;
    EXPECT_EQ(c.m_type, 4);
    EXPECT_EQ(c.m_btmtread, 3);
    EXPECT_EQ(c.m_toptread, 1);
    EXPECT_DOUBLE_EQ(c.m_dist[0], 150.0);
    EXPECT_DOUBLE_EQ(c.m_dist[1], 50.0);
    EXPECT_DOUBLE_EQ(c.m_dist[2], 300.0);

    // An unchanged type keeps what the dialog returned; a type below 2 gets 0 and 0.
    DlgSpiralConstrRecord rec;
    rec.m_constr = c;
    rec.m_constr.m_dist[1] = 7.0;
    EXPECT_DOUBLE_EQ(DlgSpiralConstrResult(rec, c).m_dist[1], 7.0);
    rec.m_constr.m_type = 1;
    const ACSpiralConstr beams = DlgSpiralConstrResult(rec, c);
    EXPECT_DOUBLE_EQ(beams.m_dist[1], 0.0);
    EXPECT_DOUBLE_EQ(beams.m_dist[2], 0.0);
}

TEST(SpiralCommands, BottomTreadRaisesTheOptionInTheDialogOnly)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    d.m_spiral_stair->m_constr.m_btmtread = 1;
    *d.m_spiral_stair_backup = *d.m_spiral_stair;
    int code_seen = 0;
    f.m_runner.On<DlgSpiralBottomTreadRecord>([&](DlgSpiralBottomTreadRecord& rec) {
        code_seen = rec.m_option_code;
        return KC_IDCANCEL;
    });
    EXPECT_EQ(d.EditSpiralBottomTread(), KC_CMD_NOT_DONE);
    EXPECT_EQ(code_seen, 3 + 10 * d.m_spiral_stair->m_constr.m_type);
    EXPECT_EQ(d.m_spiral_stair->m_constr.m_btmtread, 1);  // Cancel keeps the stair's option

    const int before_type = d.m_spiral_stair->m_constr.m_type;
    f.m_runner.On<DlgSpiralBottomTreadRecord>([](DlgSpiralBottomTreadRecord& rec) {
        rec.m_option_code = 35;
        rec.m_floor_buildup = 120.0;
        return KC_DLG_OK;
    });
    ASSERT_EQ(d.EditSpiralBottomTread(), KC_CMD_DONE);
    EXPECT_EQ(d.m_spiral_stair->m_constr.m_btmtread, 5);
    EXPECT_EQ(d.m_spiral_stair->m_constr.m_type, before_type);  // the type is not written back
    EXPECT_DOUBLE_EQ(d.m_spiral_stair->m_constr.m_dist[0], 120.0);

    // The walls setting 3 offers the options in front of the slab only.
    DlgSpiralBottomTreadRecord rec;
    d.m_spiral_stair->m_info.m_use_walls = 3;
    FillDlgSpiralBottomTread(*d.m_spiral_stair, rec);
    EXPECT_EQ(rec.m_front_only, 1);
    // ... and a stringer stair there keeps its option 1 or 2; one it cannot have opens as 1
    d.m_spiral_stair->m_constr.m_type = 3;
    for (const auto& [stored, code] : std::vector<std::pair<int, int>>{{1, 31}, {2, 32}, {0, 31}, {5, 31}}) {
        d.m_spiral_stair->m_constr.m_btmtread = stored;
        FillDlgSpiralBottomTread(*d.m_spiral_stair, rec);
        EXPECT_EQ(rec.m_option_code, code) << stored;
    }
}

TEST(SpiralCommands, LandingKindsRoundTrip)
{
    // (dialog option, stored kind)
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {4, 1}, {2, 2}, {3, 3}};
    for (const auto& [option, kind] : cases) {
        CommandDoc f(kSpiral);
        CKalvornDoc& d = f.Doc();
        f.m_runner.On<DlgSpiralLandingRecord>([option = option](DlgSpiralLandingRecord& rec) {
            rec.m_landing_type = option;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralLanding(), KC_CMD_DONE) << option;
        EXPECT_EQ(d.m_spiral_stair->m_dim.m_lndtop, kind) << option;
        DlgSpiralLandingRecord again;
        FillDlgSpiralLanding(d.m_spiral_stair->m_dim, again);
        EXPECT_EQ(again.m_landing_type, option);
    }
}

TEST(SpiralCommands, StepAngle)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    const int n = d.m_spiral_stair->m_steps.m_nsteps;
    ASSERT_GT(n, 2);
    const double common = d.m_spiral_stair->m_steps.CommonAngle();
    // The last step edits the exit landing; outside the steps nothing opens.
    EXPECT_EQ(d.EditSpiralStepAngle(n - 1), KC_CMD_NOT_DONE);
    EXPECT_EQ(f.m_runner.m_shown, std::vector<std::string>{"DlgSpiralLanding"});
    f.m_runner.m_shown.clear();
    EXPECT_EQ(d.EditSpiralStepAngle(n), KC_CMD_NOT_DONE);
    EXPECT_EQ(d.EditSpiralStepAngle(-1), KC_CMD_NOT_DONE);
    EXPECT_TRUE(f.m_runner.m_shown.empty());

    struct Case {
        double angle;
        int reset;
        int type;
        double stored;
    };
    const std::vector<Case> cases = {{common + 0.0000005, 0, SPIRAL_STEP_COMMON, common},
                                     {common + 2.0, 0, SPIRAL_STEP_OWN, common + 2.0},
                                     {common + 2.0, 1, SPIRAL_STEP_COMMON, common}};
    for (const Case& c : cases) {
        f.m_runner.On<DlgSpiralStepARecord>([c](DlgSpiralStepARecord& rec) {
            rec.m_angle = c.angle;
            rec.m_reset = c.reset;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralStepAngle(0), KC_CMD_DONE) << c.angle;
        EXPECT_EQ(d.m_spiral_stair->m_steps.m_step_type[0], c.type) << c.angle;
        EXPECT_NEAR(d.m_spiral_stair->m_steps.m_step_alpha[0], c.stored, 1e-9) << c.angle;
    }
}

TEST(SpiralCommands, RisesWithoutAndWithARow)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    const ACSpiralStair before(*d.m_spiral_stair);
    f.m_runner.On<DlgSpiralRisesRecord>([](DlgSpiralRisesRecord&) { return KC_DLG_OK; });
    EXPECT_EQ(d.EditSpiralRises(), KC_CMD_NOT_DONE);
    cmdtest::ExpectSame(*d.m_spiral_stair, before, "no row");
    EXPECT_EQ(d.m_undo, 1);  // the backup came with OK
    EXPECT_FALSE(f.Refreshed());

    // A row with another rise count than the stair's.
    int rises = 0;
    f.m_runner.On<DlgSpiralRisesRecord>([&](DlgSpiralRisesRecord& rec) {
        for (std::size_t i = 0; i < rec.m_solutions.size(); ++i)
            if (rec.m_solutions[i].m_rises != rec.m_rise_count) {
                rec.m_choice = static_cast<int>(i);
                rises = rec.m_solutions[i].m_rises;
                break;
            }
        return KC_DLG_OK;
    });
    ASSERT_EQ(d.EditSpiralRises(), KC_CMD_DONE);
    ASSERT_GT(rises, 0);
    const ACSpiralStair& s = *d.m_spiral_stair;
    EXPECT_EQ(s.m_steps.m_nsteps + (s.m_dim.m_top_to_floor == 0 ? 1 : 0), rises);
    EXPECT_NEAR(s.m_steps.m_rises[0], s.m_dim.m_storey_h / rises, 1e-6);
}

TEST(SpiralCommands, TopTreadTakesBitZeroOnly)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    d.m_spiral_stair->m_constr.m_toptread_opt = 6;
    f.m_runner.On<DlgSpiralTopTreadRecord>([](DlgSpiralTopTreadRecord& rec) {
        rec.m_like_steps = 1;
        return KC_DLG_OK;
    });
    ASSERT_EQ(d.EditSpiralTopTread(), KC_CMD_DONE);
    EXPECT_EQ(d.m_spiral_stair->m_constr.m_toptread_opt, 7);
    f.m_runner.On<DlgSpiralTopTreadRecord>([](DlgSpiralTopTreadRecord& rec) {
        rec.m_like_steps = 0;
        return KC_DLG_OK;
    });
    ASSERT_EQ(d.EditSpiralTopTread(), KC_CMD_DONE);
    EXPECT_EQ(d.m_spiral_stair->m_constr.m_toptread_opt, 6);
}

TEST(SpiralCommands, DimensionsRecord)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    ACSpiralStair& s = *d.m_spiral_stair;
    s.m_steps.FrontOuter() = 10.0;
    s.m_steps.FrontInner() = 20.0;
    s.m_steps.RearOuter() = 30.0;
    s.m_steps.RearInner() = 50.0;
    DlgSpiralDimRecord rec;
    FillDlgSpiralDim(s, 3, rec);
    EXPECT_EQ(rec.m_inner_walking, s.m_is_spiral ? 0 : 1);
    EXPECT_DOUBLE_EQ(rec.m_step_data[SPIRAL_DATA_UNDERCUT_SUM], 55.0);  // half of 10 + 20 + 30 + 50
    EXPECT_DOUBLE_EQ(rec.m_step_data[SPIRAL_DATA_STEP_THICKNESS], s.m_dim.m_step_d);
    EXPECT_DOUBLE_EQ(rec.m_step_data[SPIRAL_DATA_WALK_WIDTH], s.m_dim.m_walk_w);

    // The entries against the step measures dialog's members, both ways.
    DlgSpiralStepsRecord steps;
    SpiralStepDataToSteps(rec, steps);
    const std::vector<std::pair<double, double>> pins = {
        {steps.m_walk_width, s.m_dim.m_walk_w}, {steps.m_back_inner, 50.0}, {steps.m_front_inner, 20.0},
        {steps.m_back_outer, 30.0},  {steps.m_front_outer, 10.0}, {steps.m_undercut_sum, 55.0},
        {steps.m_step_thickness, s.m_dim.m_step_d}, {steps.m_std_angle, s.m_steps.CommonAngle()}};
    for (std::size_t i = 0; i < pins.size(); ++i)
        EXPECT_DOUBLE_EQ(pins[i].first, pins[i].second) << "pin " << i;
    steps.m_front_outer = 15.0;
    steps.m_std_angle = s.m_steps.CommonAngle() + 1.0;
    SpiralStepDataFromSteps(steps, rec);
    EXPECT_DOUBLE_EQ(rec.m_step_data[SPIRAL_DATA_FRONT_OUTER], 15.0);

    // The check flag is the walking-area rule turned over; the step angle goes back only while
    // the step count is kept.
    for (const int by_steps : {0, 1})
        for (const int inner : {0, 1}) {
            rec.m_by_steps = by_steps;
            rec.m_inner_walking = inner;
            const SpiralDimResult r = ApplyDlgSpiralDim(rec, s);
            EXPECT_EQ(r.is_spiral, inner ? 0 : 1);
            EXPECT_EQ(r.from_steps, by_steps);
            EXPECT_DOUBLE_EQ(r.steps.CommonAngle(), by_steps ? rec.m_step_angle : s.m_steps.CommonAngle());
            EXPECT_DOUBLE_EQ(r.steps.FrontOuter(), 15.0);
        }
    ACSpiralConstr c;
    const std::vector<std::array<int, 3>> pictures = {{3, 1, 2}, {3, 0, 3}, {4, 0, 1}, {4, 1, 1}};
    for (const auto& [type, subtype, picture] : pictures) {
        c.m_type = type;
        c.m_subtype = subtype;
        EXPECT_EQ(SpiralConstrPicture(c), picture) << type << " " << subtype;
    }
}

// Hit codes of the plan: class | part << 8 | index << 16.
int Hit(int cls, int part, int index) { return cls | (part << 8) | (index << 16); }

TEST(SpiralDispatch, HitCodesOpenTheirCommand)
{
    struct Case {
        int code;
        const char* dialog;  // null: nothing opens
        int focus;           // the dimensions or construction dialog's focus field, -1 not looked at
    };
    const std::vector<Case> cases = {
        {Hit(2, 1, 0), "DlgSpiralDim", 1},        {Hit(2, 1, 1), "DlgSpiralDim", 0},
        {Hit(2, 1, 2), nullptr, -1},              {Hit(2, 4, 0), "DlgSpiralDim", 4},
        {Hit(2, 4, 1), "DlgSpiralDim", 2},        {Hit(2, 6, 0), "DlgSpiralConstr", 1},
        {Hit(2, 6, 1), "DlgSpiralConstr", 1},     {Hit(2, 7, 0), "DlgFlightLimits", 1},
        {Hit(2, 7, 1), "DlgFlightLimits", 0},     {Hit(2, 8, 5), "DlgSpiralRises", -1},
        {Hit(2, 9, 0), nullptr, -1},              {Hit(1, 0, 0), "DlgSpiralStepA", -1},
        {Hit(21, 6, 0), nullptr, -1},             {Hit(3, 0, 0), nullptr, -1},
    };
    for (const Case& c : cases) {
        CommandDoc f(kSpiral);
        CKalvornDoc& d = f.Doc();
        int focus = -1;
        f.m_runner.On<DlgSpiralDimRecord>([&](DlgSpiralDimRecord& r) {
            focus = r.m_focus_field;
            return KC_IDCANCEL;
        });
        f.m_runner.On<DlgSpiralConstrRecord>([&](DlgSpiralConstrRecord& r) {
            focus = r.m_focus_field;
            return KC_IDCANCEL;
        });
        f.m_runner.On<DlgFlightLimitsRecord>([&](DlgFlightLimitsRecord& r) {
            focus = r.m_inner;
            return KC_IDCANCEL;
        });
        d.EditSpiralStairItem(c.code);
        const std::vector<std::string> expect = c.dialog ? std::vector<std::string>{c.dialog} : std::vector<std::string>{};
        EXPECT_EQ(f.m_runner.m_shown, expect) << std::hex << c.code;
        EXPECT_EQ(focus, c.focus) << std::hex << c.code;
    }
    // Another kind: nothing, whatever the code.
    CommandDoc f({KC_KIND_STAIR, 2, 0, 2});
    f.Doc().EditSpiralStairItem(Hit(2, 1, 0));
    f.Doc().EditSpiralStairItem(Hit(1, 0, 0));
    EXPECT_TRUE(f.m_runner.m_shown.empty());
}

// --- Old text projects ---

std::string WriteKvx(const std::string& name, const std::vector<std::string>& lines)
{
    const std::filesystem::path p = std::filesystem::path(kctest::TempDir("spiral_cmd_kvx")) / name;
    std::ofstream out(p, std::ios::binary);
    for (const std::string& l : lines)
        out << l << "\r\n";
    return p.string();
}

std::vector<std::string> Kvx(int plan_type, const std::vector<std::string>& more)
{
    std::vector<std::string> lines = {"[Programminfo]", "Programmname=KALVORN St 3", "[Dateiinfo]", "Client=3",
                                      "[Typen]", "Grundri\xDFTyp=" + std::to_string(plan_type)};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

struct OldProject : CommandDoc {
    explicit OldProject(const StairSetup& s) : CommandDoc(s)
    {
        KCDocServices services = Doc().Services();
        services.m_open_hooks = &m_hooks;
        Doc().SetServices(services);
    }
    int Open(const std::string& path) { return Doc().OnOpenDocument(KCFromUtf8(path).c_str()); }
    KCCommandOpenHooks m_hooks;
};

TEST(OldProject, RectStairTypes)
{
    struct Case {
        int plan_type;
        int flights;
        int wlines;
    };
    // The importer's table: 11 (2000, 1, 0), 12 (2000, 2, 2), 14 (2000, 3, 5).
    const std::vector<Case> cases = {{11, 1, 1}, {12, 2, 2}, {14, 3, 2}};
    for (const Case& c : cases) {
        OldProject f({KC_KIND_STAIR, 2, 0, 2});
        CKalvornDoc& d = f.Doc();
        d.m_undo = 1;
        f.Reset();
        const std::string path = WriteKvx("rect" + std::to_string(c.plan_type) + ".kvx",
                                          Kvx(c.plan_type, {"[Wandma\xDF" "e]", "bo=3000", "bl=2500", "br=2500",
                                                            "[Geb\xE4udedaten]", "gh=2800", "[Stufen]", "sb=1000"}));
        ASSERT_EQ(d.OpenDocumentFile(KCFromUtf8(path).c_str()), 1) << c.plan_type;
        EXPECT_TRUE(d.GetPathName().empty()) << "a save must not write over the old text";
        EXPECT_EQ(f.m_shell.m_app_type, KC_KIND_RECT_STAIR);
        ASSERT_TRUE(d.m_rect_stair);
        EXPECT_FALSE(d.m_stair);
        EXPECT_EQ(d.m_rect_stair->m_info.m_nflights, c.flights) << c.plan_type;
        EXPECT_EQ(d.m_rect_stair->m_info.m_nwlines, c.wlines) << c.plan_type;
        EXPECT_EQ(d.m_undo, 0);
        EXPECT_EQ(d.m_redo, 0);
        EXPECT_EQ(d.IsModified(), 0);
        EXPECT_EQ(d.m_view_request, 1);
        EXPECT_EQ(f.m_shell.m_events, (std::vector<std::string>{"design tab", "tree", "properties", "views 1"}));
        EXPECT_TRUE(doctest::PrintContextsCleared(d));
    }
}

TEST(OldProject, StairSpiralAndRefusedMeasures)
{
    // Kind 1000 (plan type 21: two flights): a wall angle of 30 is not taken.
    {
        OldProject f({KC_KIND_SPIRAL_STAIR, 1, 0, 3});
        CKalvornDoc& d = f.Doc();
        const std::string path = WriteKvx("stair.kvx", Kvx(21, {"[Wandma\xDF" "e]", "bo=3000", "bl=2500", "winl=30",
                                                                "[Geb\xE4udedaten]", "gh=2800", "[Stufen]", "sd=50", "sb=950"}));
        ASSERT_EQ(f.Open(path), 1) << (f.m_notes.m_texts.empty() ? "" : KCToUtf8(f.m_notes.m_texts[0]));
        ASSERT_TRUE(d.m_stair);
        EXPECT_FALSE(d.m_spiral_stair);
        EXPECT_EQ(d.m_stair->m_info.m_nflights, 2);
        EXPECT_DOUBLE_EQ(d.m_stair->m_dim.m_a[0], 90.0);
        EXPECT_DOUBLE_EQ(d.m_stair->m_dim.m_storey_h, 2800.0);
        EXPECT_DOUBLE_EQ(d.m_stair->m_dim.m_step_d, 50.0);
        EXPECT_DOUBLE_EQ(d.m_stair->m_dim.m_w[0], 950.0);
        EXPECT_DOUBLE_EQ(d.m_stair->m_dim.m_l[0], 3000.0);
        EXPECT_TRUE(f.m_notes.m_texts.empty());
    }
    // The spiral stair over a spiral stair: the default stair of the kind with the two diameters,
    // whatever the stair before held.
    {
        OldProject f({KC_KIND_SPIRAL_STAIR, 1, 0, 3});
        CKalvornDoc& d = f.Doc();
        const ACSpiralStair def(*d.m_spiral_stair);
        d.m_spiral_stair->m_constr.m_dist[0] = 99.0;
        const std::string path =
            WriteKvx("spiral.kvx", Kvx(31, {"[Wandma\xDF" "e]", "dSpindel=250", "dWand=2400", "[Geb\xE4udedaten]", "gh=3100", "[Stufen]", "sb=900"}));
        ASSERT_EQ(f.Open(path), 1);
        ASSERT_TRUE(d.m_spiral_stair);
        const ACSpiralStair& s = *d.m_spiral_stair;
        EXPECT_DOUBLE_EQ(s.m_dim.m_storey_h, def.m_dim.m_storey_h);
        EXPECT_DOUBLE_EQ(s.m_dim.m_inner_d, 250.0);
        EXPECT_DOUBLE_EQ(s.m_dim.m_outer_d, 2400.0);
        EXPECT_DOUBLE_EQ(s.m_constr.m_dist[0], def.m_constr.m_dist[0]);
        EXPECT_EQ(s.m_is_spiral, def.m_is_spiral);
        EXPECT_TRUE(f.m_notes.m_texts.empty());
    }
    // Measures the stair cannot take: the default stair of the type, and a message.
    {
        OldProject f({KC_KIND_SPIRAL_STAIR, 1, 0, 3});
        CKalvornDoc& d = f.Doc();
        const ACSpiralStair def(*d.m_spiral_stair);
        const std::string path = WriteKvx("bad.kvx", Kvx(31, {"[Wandma\xDF" "e]", "dSpindel=250", "dWand=500", "[Geb\xE4udedaten]", "gh=2800", "[Stufen]", "sb=900"}));
        ASSERT_EQ(f.Open(path), 1);
        cmdtest::ExpectSame(*d.m_spiral_stair, def, "refused measures");
        EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{u"Die Maße des alten Projekts konnten nicht übernommen werden."});
        EXPECT_EQ(d.IsModified(), 0);
        EXPECT_EQ(d.m_undo, 0);
    }
}
}  // namespace

// --- The sample stair ---

namespace {

int FailingRecalc(ACStair&, const ACStairDim&) { return -3; }

struct SampleRecalcGuard {
    explicit SampleRecalcGuard(KCSampleStairRecalc r) : before(KCSetSampleStairRecalc(r)) {}
    ~SampleRecalcGuard() { KCSetSampleStairRecalc(before); }
    KCSampleStairRecalc before;
};

TEST(SampleStair, BuiltOverAStairOfKind1000)
{
    CommandDoc f({KC_KIND_STAIR, 2, 0, 2});
    CKalvornDoc& d = f.Doc();
    const ACStair before(*d.m_stair);
    ASSERT_EQ(d.BuildSampleStair(), 1);
    EXPECT_TRUE(f.m_notes.m_texts.empty());  // no question over a stair of the same kind
    const ACStair& s = *d.m_stair;
    EXPECT_EQ(s.m_calc_state, 6);
    EXPECT_EQ(s.m_info.m_nflights, 3);
    EXPECT_EQ(s.m_constr.m_type, 3);
    EXPECT_DOUBLE_EQ(s.m_dim.m_storey_h, 2999.0);
    EXPECT_DOUBLE_EQ(s.m_dim.m_a[0], 77.3);
    EXPECT_DOUBLE_EQ(s.m_dim.m_a[1], 90.1);
    EXPECT_DOUBLE_EQ(s.m_dim.m_l[1], 2745.0);
    EXPECT_DOUBLE_EQ(s.m_dim.m_w[2], 1007.0);
    EXPECT_DOUBLE_EQ(s.m_dim.m_overlap, 31.7);
    EXPECT_EQ(d.m_view_request, 1);
    EXPECT_EQ(f.m_shell.m_events, (std::vector<std::string>{"tree", "properties", "views 1"}));
    EXPECT_EQ(d.IsModified(), 0);
    // A stair a builder would climb: rise h = storey height / rises, 2h + g within 590..650.
    const int rises = s.m_dim.m_nrises;
    ASSERT_GT(rises, 0);
    const double h = 2999.0 / rises;
    EXPECT_GE(h, 140.0);
    EXPECT_LE(h, 210.0);
    const ACWLine& wl = s.m_wline;
    std::printf("sample stair: %d rises of %.1f mm, going %.1f mm, 2h + g %.1f mm\n", rises, h, wl.m_going,
                2.0 * h + wl.m_going);
    EXPECT_NEAR(wl.m_rise, h, 1e-6);
    EXPECT_GE(wl.m_going, 210.0);
    EXPECT_LE(wl.m_going, 370.0);
    EXPECT_GE(2.0 * h + wl.m_going, 590.0);
    EXPECT_LE(2.0 * h + wl.m_going, 650.0);
    // Undo brings the stair before back.
    EXPECT_EQ(d.m_undo, 1);
    d.OnEditUndo();
    cmdtest::ExpectSame(*d.m_stair, before, "undo of the sample stair");
}

TEST(SampleStair, OverAnotherKindOnlyAfterTheQuestion)
{
    for (const int kind : {KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        CommandDoc f({kind, 2, 0, 3});
        CKalvornDoc& d = f.Doc();
        f.m_notes.m_answers = {KC_IDNO};
        EXPECT_EQ(d.BuildSampleStair(), 0);
        EXPECT_EQ(f.m_notes.m_texts,
                  std::vector<std::u16string>{u"Die aktuelle Treppe wird durch die Beispieltreppe ersetzt. Fortfahren ?"});
        EXPECT_EQ(f.m_notes.m_types, std::vector<int>{KC_MB_YESNO});
        EXPECT_EQ(f.m_shell.m_app_type, kind);
        EXPECT_TRUE(kind == KC_KIND_RECT_STAIR ? d.m_rect_stair != nullptr : d.m_spiral_stair != nullptr);
        EXPECT_FALSE(f.Refreshed());

        f.m_notes.m_answers = {KC_IDYES};
        ASSERT_EQ(d.BuildSampleStair(), 1) << kind;
        EXPECT_EQ(f.m_shell.m_app_type, KC_KIND_STAIR);
        ASSERT_TRUE(d.m_stair);
        EXPECT_FALSE(d.m_rect_stair);
        EXPECT_FALSE(d.m_spiral_stair);
        EXPECT_EQ(d.m_stair->m_calc_state, 6);
        EXPECT_EQ(d.m_undo, 1);
    }
}

TEST(SampleStair, FailingRecalculationPutsTheStairBack)
{
    CommandDoc f({KC_KIND_STAIR, 2, 0, 2});
    CKalvornDoc& d = f.Doc();
    const ACStair before(*d.m_stair);
    SampleRecalcGuard guard(&FailingRecalc);
    EXPECT_EQ(d.BuildSampleStair(), 0);
    cmdtest::ExpectSame(*d.m_stair, before, "failed sample stair");
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_EQ(d.m_redo, 0);
    EXPECT_EQ(f.m_notes.m_texts.size(), 1u);  // ShowRecalcError's text of -3
    EXPECT_FALSE(f.Refreshed());
}

}  // namespace

// --- The spiral railing ---

namespace {

// Both railings of the spiral stair with four posts each.
void WithPosts(CommandDoc& f)
{
    ACSpiralStair& s = *f.Doc().m_spiral_stair;
    for (ACSpiralBanisterSP& sp : s.m_banister.m_sides)
        sp.m_valid_mask = 7;
    ASSERT_EQ(s.m_banister.Recalc(0), 0);
    realstairs::AddSpiralPosts(s, 4);
    *f.Doc().m_spiral_stair_backup = s;
    f.Reset();
}

TEST(SpiralRailing, LayoutWithBothBoxesClear)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    f.m_runner.On<DlgSpiralBanDescrRecord>([](DlgSpiralBanDescrRecord& rec) {
        rec.m_inner_railing = rec.m_outer_railing = 0;
        return KC_DLG_OK;
    });
    ASSERT_EQ(d.EditSpiralBanisterDescr(), KC_CMD_DONE);
    EXPECT_EQ(d.m_spiral_stair->m_banister.m_sides[0].m_valid_mask, 0);
    EXPECT_EQ(d.m_spiral_stair->m_banister.m_sides[1].m_valid_mask, 0);
    EXPECT_EQ(d.m_undo, 1);
    EXPECT_TRUE(f.RefreshedOnce());
    CommandDoc other({KC_KIND_STAIR, 2, 0, 2});
    EXPECT_EQ(other.Doc().EditSpiralBanisterDescr(), KC_CMD_NOT_DONE);
    EXPECT_TRUE(other.m_runner.m_shown.empty());
}

// A new spiral stair has no inner railing: its inner edge lies on the newel. Switched on in the
// dialog, the side gets the posts of a new railing, at most 1300 apart along its steep
// handrail; a side that stays on keeps its posts.
TEST(SpiralRailing, ASideSwitchedOnGetsItsPosts)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    ACSpiralBanister& b = d.m_spiral_stair->m_banister;
    ASSERT_EQ(b.m_sides[0].m_valid_mask, 0);
    ASSERT_EQ(b.m_sides[0].m_nposts, 0);
    b.m_sides[1].RemovePost(5);  // the outer posts as a user left them
    const ACSpiralBanisterSP outer(b.m_sides[1]);
    f.m_runner.On<DlgSpiralBanDescrRecord>([](DlgSpiralBanDescrRecord& rec) {
        EXPECT_EQ(rec.m_inner_railing, 0);
        EXPECT_EQ(rec.m_outer_railing, 1);
        rec.m_inner_railing = 1;
        return KC_DLG_OK;
    });
    ASSERT_EQ(d.EditSpiralBanisterDescr(), KC_CMD_DONE);
    EXPECT_EQ(d.m_undo, 1);
    EXPECT_TRUE(f.RefreshedOnce());
    const ACSpiralBanisterSP& inner = b.m_sides[0];
    EXPECT_EQ(inner.m_valid_mask, 7);
    ASSERT_GE(inner.m_nposts, 2);
    EXPECT_NEAR(inner.m_posts[0].m_station, inner.m_post_range0 + 120.0, 1e-6);
    EXPECT_NEAR(inner.m_posts[inner.m_nposts - 1].m_station, inner.m_post_range1 - 120.0, 1e-6);
    for (int i = 1; i < inner.m_nposts; ++i)
        EXPECT_LE(inner.RailLengthBetween(inner.m_posts[i - 1].m_station, inner.m_posts[i].m_station),
                  SPIRAL_MAX_RAIL_SPAN)
            << i;
    ASSERT_EQ(b.m_sides[1].m_nposts, outer.m_nposts);
    for (int i = 0; i < outer.m_nposts; ++i)
        EXPECT_EQ(b.m_sides[1].m_posts[i].m_station, outer.m_posts[i].m_station) << i;
}

// The new stair's two turns set to one in the dimensions dialog, and back: each side with
// railing keeps its last post at the end of its railing, one post there and none beyond it,
// and no span longer than 1300 along its steeper handrail, after saving and opening too.
TEST(SpiralRailing, OneEndPostAfterTheAngleChanges)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    f.m_runner.On<DlgSpiralBanDescrRecord>([](DlgSpiralBanDescrRecord& rec) {
        rec.m_inner_railing = 1;
        return KC_DLG_OK;
    });
    ASSERT_EQ(d.EditSpiralBanisterDescr(), KC_CMD_DONE);
    const std::string path = std::string(kctest::TempDir("spiral_end_posts")) + "/angle.kc6";
    for (const double angle : {360.0, 720.0}) {
        SCOPED_TRACE(angle);
        f.m_runner.On<DlgSpiralDimRecord>([=](DlgSpiralDimRecord& rec) {
            rec.m_stair_angle = angle;
            rec.m_by_steps = 0;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralDimensions(5), KC_CMD_DONE);
        ASSERT_NEAR(d.m_spiral_stair->m_dim.m_rotation, angle, 1e-9);
        const ACSpiralBanister saved(d.m_spiral_stair->m_banister);
        ASSERT_TRUE(KCSaveProject(d, KCFromUtf8(path).c_str()).Ok());
        ASSERT_TRUE(KCLoadProject(d, KCFromUtf8(path).c_str()).Ok());
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k ? "outer" : "inner");
            const ACSpiralBanisterSP* both[] = {&saved.m_sides[k], &d.m_spiral_stair->m_banister.m_sides[k]};
            for (const ACSpiralBanisterSP* sp : both) {
                ASSERT_GE(sp->m_nposts, 2);
                const double last = sp->m_posts[sp->m_nposts - 1].m_station;
                EXPECT_NEAR(last, sp->m_post_range1 - 120.0, 1e-6);
                EXPECT_GE(last - sp->m_posts[sp->m_nposts - 2].m_station, sp->m_post_d + sp->m_min_dpost);
                for (int i = 1; i < sp->m_nposts; ++i)
                    EXPECT_LE(sp->RailLengthBetween(sp->m_posts[i - 1].m_station, sp->m_posts[i].m_station),
                              SPIRAL_MAX_RAIL_SPAN)
                        << i;
            }
            EXPECT_EQ(d.m_spiral_stair->m_banister.m_sides[k].m_nposts, saved.m_sides[k].m_nposts);
        }
    }
}

namespace spiralin {

// The spiral stair's construction type and its landing, as their dialogs set them.
bool SetTypeAndLanding(CommandDoc& f, int type, int landing)
{
    f.m_runner.On<DlgSpiralConstrRecord>([=](DlgSpiralConstrRecord& rec) {
        rec.m_constr.m_type = type;
        return KC_DLG_OK;
    });
    f.m_runner.On<DlgSpiralLandingRecord>([=](DlgSpiralLandingRecord& rec) {
        rec.m_landing_type = landing;
        return KC_DLG_OK;
    });
    return f.Doc().EditSpiralConstruction(0) == KC_CMD_DONE && f.Doc().EditSpiralLanding() == KC_CMD_DONE;
}

// How far the members of a railing side reach into what stands beyond the steps' inner edge
// (the newel, or the stringer beside it), mm toward the centre: positive inside it. Measured on
// the solids' plan: the handrail's and the fill's arcs less half the member's width, the posts'
// plan outlines.
double DepthIntoTheNewel(const ACSpiralStair& s, const ACSpiralBanisterSP& sp)
{
    const ACSpiralBanister& b = s.m_banister;
    const int k = &sp == &b.m_sides[0] ? 0 : 1;
    double inside = s.m_dim.m_inner_d / 2.0;
    if (sp.m_constr_type == 3)
        inside += std::fabs(s.m_constr.StringerThickness());
    double nearest = 1e300;
    if (sp.m_valid_mask & 1)
        nearest = std::min(nearest, sp.m_hr_arc.m_radius - b.m_prof_handrail[k].m_b / 2.0);
    if (sp.m_valid_mask & 2) {
        const double w = std::max({b.m_prof_bar[k].m_b, b.m_prof_lower_boom[k].m_b, b.m_prof_upper_boom[k].m_b});
        nearest = std::min(nearest, sp.m_fill_arc.m_radius - w / 2.0);
    }
    if ((sp.m_valid_mask & 4) && b.m_fb_valid[k])
        nearest = std::min(nearest, sp.m_fb_arc.m_radius - b.m_prof_fb[k].m_b / 2.0);
    for (int i = 0; i < sp.m_nposts; ++i) {
        // A post's face toward the centre: its first size runs radially, a round post's is its
        // diameter.
        double x = 0.0, y = 0.0, a0 = 0.0;
        const int r = sp.GetPostPlanPos(i, x, y, a0);
        EXPECT_GE(r, 0) << "post " << i;
        const double half = (r == 1 ? sp.m_post_w : sp.m_post_d) / 2.0;
        nearest = std::min(nearest, std::hypot(x - sp.m_post_arc.m_cx, y - sp.m_post_arc.m_cy) - half);
    }
    return inside - nearest;
}

// The stretches of handrail a side's posts leave unsupported, mm along the handrail: before the
// first post, between two posts, beyond the last post; with each stretch the room its post line
// leaves for one more post (the plan distance of its two posts, or of its post from the
// handrail's end, less the post's width and least gap).
struct RailStretch {
    double rail = 0.0;
    double room = 0.0;
};
std::vector<RailStretch> UnsupportedRail(const ACSpiralBanisterSP& sp)
{
    std::vector<RailStretch> out;
    KCPointLine top;
    if (sp.m_nposts < 1 || sp.GetHandrail3DTopLine(top) == 0 || top.m_npoints < 2)
        return out;
    // Handrail stations at the post line's radius (the same angles).
    const double k = sp.m_post_arc.m_radius / sp.m_hr_arc.m_radius;
    const double post = sp.m_post_d + sp.m_min_dpost;
    const double start = top.m_points[0].station * k, end = top.m_points[top.m_npoints - 1].station * k;
    const double first = sp.m_posts[0].m_station, last = sp.m_posts[sp.m_nposts - 1].m_station;
    out.push_back({sp.RailLengthBetween(start, first), first - start - post});
    for (int i = 1; i < sp.m_nposts; ++i) {
        const double a = sp.m_posts[i - 1].m_station, b = sp.m_posts[i].m_station;
        out.push_back({sp.RailLengthBetween(a, b), b - a - 2.0 * post});
    }
    out.push_back({sp.RailLengthBetween(last, end), end - last - post});
    return out;
}

// The stair angle typed into the dimensions dialog: whether the stair took it.
bool SetSpiralAngle(CommandDoc& f, double angle)
{
    f.m_runner.On<DlgSpiralDimRecord>([=](DlgSpiralDimRecord& rec) {
        rec.m_stair_angle = angle;
        rec.m_by_steps = 0;
        return KC_DLG_OK;
    });
    if (f.Doc().EditSpiralDimensions(5) != KC_CMD_DONE)
        return false;
    EXPECT_NEAR(f.Doc().m_spiral_stair->m_dim.m_rotation, angle, 1e-9);
    return true;
}

void SwitchInnerRailingOn(CommandDoc& f)
{
    f.m_runner.On<DlgSpiralBanDescrRecord>([](DlgSpiralBanDescrRecord& rec) {
        rec.m_inner_railing = 1;
        return KC_DLG_OK;
    });
    ASSERT_EQ(f.Doc().EditSpiralBanisterDescr(), KC_CMD_DONE);
}

}  // namespace spiralin

// The inner railing switched on beside the newel of a spindle stair (type 4) or beside the
// inner stringer (type 3), at the stair angles the dimensions dialog takes (those the stair can
// be built with), with the exit step and without, switched on before the angle is set or after:
// no handrail, post or fill member reaches into the newel or the stringer; on both sides no
// stretch of handrail before the first post, between two posts or beyond the last post is longer
// than 1300 where the post line still has room for a post in it. The outer side stays as it was.
TEST(SpiralRailing, AnInnerSideSwitchedOnStandsBesideTheNewel)
{
    const double angles[] = {45.0, 90.0, 180.0, 270.0, 360.0, 540.0, 720.0};
    int built = 0;
    for (const int type : {3, 4})
        for (const int landing : {SPIRAL_LANDING_NONE, SPIRAL_LANDING_LIKE_STEP})
            for (const double angle : angles)
                for (const bool on_first : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "type " << type
                                                    << (landing == SPIRAL_LANDING_NONE ? "" : ", exit step") << ", "
                                                    << angle << " degrees"
                                                    << (on_first ? ", switched on before" : ""));
                    CommandDoc f(kSpiral);
                    CKalvornDoc& d = f.Doc();
                    ASSERT_TRUE(spiralin::SetTypeAndLanding(f, type, landing));
                    if (on_first)
                        spiralin::SwitchInnerRailingOn(f);
                    if (!spiralin::SetSpiralAngle(f, angle))
                        continue;  // no stair of these steps at this angle
                    ++built;
                    const ACSpiralBanisterSP outer(d.m_spiral_stair->m_banister.m_sides[1]);
                    if (!on_first)
                        spiralin::SwitchInnerRailingOn(f);
                    const ACSpiralStair& s = *d.m_spiral_stair;
                    const ACSpiralBanister& b = s.m_banister;
                    ASSERT_EQ(s.m_constr.m_type, type);
                    ASSERT_EQ(b.m_sides[0].m_valid_mask, 7);
                    const double into = spiralin::DepthIntoTheNewel(s, b.m_sides[0]);
                    EXPECT_NEAR(into, -SPIRAL_SIDE_CLEAR_GAP, 1e-6) << "clear of the newel by the gap, no more";
                    for (int k = 0; k < 2; ++k) {
                        SCOPED_TRACE(k ? "outer" : "inner");
                        const std::vector<spiralin::RailStretch> stretches = spiralin::UnsupportedRail(b.m_sides[k]);
                        ASSERT_GE(stretches.size(), 2u);
                        for (std::size_t i = 0; i < stretches.size(); ++i) {
                            if (stretches[i].room >= 0.0) {
                                EXPECT_LE(stretches[i].rail, SPIRAL_MAX_RAIL_SPAN + 1e-6) << "stretch " << i;
                            }
                        }
                    }
                    if (!on_first) {
                        const ACSpiralBanisterSP& now = b.m_sides[1];
                        EXPECT_EQ(now.m_dhr, outer.m_dhr);
                        ASSERT_EQ(now.m_nposts, outer.m_nposts);
                        for (int i = 0; i < outer.m_nposts; ++i)
                            EXPECT_EQ(now.m_posts[i].m_station, outer.m_posts[i].m_station) << i;
                    }
                }
    EXPECT_GE(built, 30) << "the stairs the table meant to build";
}

// A handrail distance typed for the inner side beside the newel (type 4) or the inner stringer
// (type 3) that would put its members into them is taken as far as they leave room, 10 mm clear,
// and the message names the distance taken and the one typed; a distance onto the steps is taken
// as typed, and the outer side's dialog leaves the inner side where it stands.
TEST(SpiralRailing, AHandrailDistanceIntoTheNewelIsTakenAsFarAsTheNewelLeavesRoom)
{
    struct Case {
        int type;
        double dhr, dhr_post;
        bool corrected;
    };
    const Case cases[] = {
        {4, 0.0, 0.0, true}, {3, 0.0, 0.0, true}, {4, 200.0, 0.0, true}, {4, 0.0, 100.0, true},
        {4, -100.0, 0.0, false}, {3, -100.0, -50.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", distances " << c.dhr << ", " << c.dhr_post);
        CommandDoc f(kSpiral);
        CKalvornDoc& d = f.Doc();
        f.m_runner.On<DlgSpiralConstrRecord>([=](DlgSpiralConstrRecord& rec) {
            rec.m_constr.m_type = c.type;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralConstruction(0), KC_CMD_DONE);
        spiralin::SwitchInnerRailingOn(f);
        f.m_notes.m_texts.clear();
        f.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& rec) {
            rec.m_dhr = c.dhr;
            rec.m_dhr_post = c.dhr_post;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralBanisterHandrail(0, 0), KC_CMD_DONE);
        const ACSpiralStair& s = *d.m_spiral_stair;
        const ACSpiralBanisterSP& inner = s.m_banister.m_sides[0];
        EXPECT_EQ(inner.m_dhr_post, c.dhr_post);
        const double into = spiralin::DepthIntoTheNewel(s, inner);
        if (!c.corrected) {
            EXPECT_EQ(inner.m_dhr, c.dhr);
            EXPECT_LT(into, -SPIRAL_SIDE_CLEAR_GAP);
            EXPECT_TRUE(f.m_notes.m_texts.empty());
            continue;
        }
        EXPECT_LT(inner.m_dhr, c.dhr);
        EXPECT_NEAR(into, -SPIRAL_SIDE_CLEAR_GAP, 1e-6);
        ASSERT_EQ(f.m_notes.m_texts.size(), 1u);
        const std::string text = KCToUtf8(f.m_notes.m_texts[0]);
        EXPECT_NE(text.find("korrigiert"), std::string::npos) << text;
        EXPECT_NE(text.find(KCToUtf8(FormatLength(inner.m_dhr)) + " statt " + KCToUtf8(FormatLength(c.dhr))),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(c.type == 3 ? "Wange" : "Spindel"), std::string::npos) << text;
        EXPECT_TRUE(f.RefreshedOnce() || f.Refreshed());

        // The outer side's dialog moves nothing of the inner side.
        const ACSpiralBanisterSP kept(inner);
        f.m_notes.m_texts.clear();
        ASSERT_EQ(d.EditSpiralBanisterHandrail(1, 0), KC_CMD_DONE);
        EXPECT_EQ(s.m_banister.m_sides[0].m_dhr, kept.m_dhr);
        EXPECT_TRUE(f.m_notes.m_texts.empty());
    }
}

// The outer side's handrail distances reach across the steps toward the newel (type 4) or the
// inner stringer (type 3): on a stair of diameter 1000, -200 and -200 put its round posts 16.3
// clear of the newel, but 13.7 into the stringer. Typed in the handrail dialog on that stair,
// or standing when the dimensions dialog makes the stair that small, the side is taken as far
// as its members stay 10 mm clear, and the message names the distance taken and the one it
// had; a side clear of them stays as typed. The inner side, switched off, is not moved.
TEST(SpiralRailing, AnOuterSideAcrossTheStepsStaysClearOfTheNewel)
{
    for (const int type : {3, 4})
        for (const bool distances_first : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << type << (distances_first ? ", distances first" : ""));
            CommandDoc f(kSpiral);
            CKalvornDoc& d = f.Doc();
            f.m_runner.On<DlgSpiralConstrRecord>([=](DlgSpiralConstrRecord& rec) {
                rec.m_constr.m_type = type;
                return KC_DLG_OK;
            });
            ASSERT_EQ(d.EditSpiralConstruction(0), KC_CMD_DONE);
            f.m_runner.On<DlgBanHandrailRecord>([](DlgBanHandrailRecord& rec) {
                rec.m_dhr = rec.m_dhr_post = -200.0;
                return KC_DLG_OK;
            });
            f.m_runner.On<DlgSpiralDimRecord>([](DlgSpiralDimRecord& rec) {
                rec.m_stair_angle = 360.0;
                rec.m_by_steps = 0;
                rec.m_ceiling_d = 1000.0;
                return KC_DLG_OK;
            });
            f.m_notes.m_texts.clear();
            if (distances_first) {
                ASSERT_EQ(d.EditSpiralBanisterHandrail(1, 0), KC_CMD_DONE);
                EXPECT_TRUE(f.m_notes.m_texts.empty()) << "clear on the stair as made";
                ASSERT_EQ(d.EditSpiralDimensions(5), KC_CMD_DONE);
            } else {
                ASSERT_EQ(d.EditSpiralDimensions(5), KC_CMD_DONE);
                ASSERT_EQ(d.EditSpiralBanisterHandrail(1, 0), KC_CMD_DONE);
            }
            const ACSpiralStair& s = *d.m_spiral_stair;
            ASSERT_NEAR(s.m_dim.m_outer_d, 1000.0, 1e-9);
            const ACSpiralBanisterSP& outer = s.m_banister.m_sides[1];
            EXPECT_EQ(outer.m_dhr_post, -200.0);
            EXPECT_EQ(s.m_banister.m_sides[0].m_valid_mask, 0);
            if (type == 4) {
                EXPECT_NEAR(spiralin::DepthIntoTheNewel(s, outer), -16.3, 1e-6);
                EXPECT_EQ(outer.m_dhr, -200.0);
                EXPECT_TRUE(f.m_notes.m_texts.empty());
                continue;
            }
            EXPECT_NEAR(spiralin::DepthIntoTheNewel(s, outer), -SPIRAL_SIDE_CLEAR_GAP, 1e-6);
            EXPECT_NEAR(outer.m_dhr, -200.0 + 13.7 + SPIRAL_SIDE_CLEAR_GAP, 1e-6);
            ASSERT_EQ(f.m_notes.m_texts.size(), 1u);
            const std::string text = KCToUtf8(f.m_notes.m_texts[0]);
            EXPECT_NE(text.find(distances_first ? "Treppenmaßen angepasst" : "korrigiert"), std::string::npos) << text;
            EXPECT_NE(text.find("aussen zur Stufenkante: " + KCToUtf8(FormatLength(outer.m_dhr)) + " statt " +
                                KCToUtf8(FormatLength(-200.0))),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("Wange"), std::string::npos) << text;
        }
}

// The dimensions dialog makes the spiral stair a curved one (its inner edge walked on).
void MakeCurved(CommandDoc& f)
{
    f.m_runner.On<DlgSpiralDimRecord>([](DlgSpiralDimRecord& rec) {
        rec.m_inner_walking = 1;
        return KC_DLG_OK;
    });
    ASSERT_EQ(f.Doc().EditSpiralDimensions(0), KC_CMD_DONE);
    ASSERT_EQ(f.Doc().m_spiral_stair->m_is_spiral, 0);
}

// The inner edge of a curved stair borders its well, not a newel: the handrail dialog's
// distances 0 put its inner side on the steps' edge, as typed, without a message.
TEST(SpiralRailing, ACurvedStairsInnerHandrailTakesTheDistanceTyped)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    ASSERT_NO_FATAL_FAILURE(MakeCurved(f));
    spiralin::SwitchInnerRailingOn(f);
    for (const double v : {-50.0, 0.0}) {
        f.m_notes.m_texts.clear();
        f.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& rec) {
            rec.m_dhr = v;
            rec.m_dhr_post = 0.0;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralBanisterHandrail(0, 0), KC_CMD_DONE);
        EXPECT_EQ(d.m_spiral_stair->m_banister.m_sides[0].m_dhr, v);
        EXPECT_TRUE(f.m_notes.m_texts.empty());
    }
}

// The railing checks read the usable width between the railings: with the inner side switched
// on beside the newel it is narrower by the inner members standing on the steps, 10 mm off the
// newel with the 48.3 handrail: 58.3 from the steps' edge.
TEST(SpiralRailing, AnInnerSideSwitchedOnNarrowsTheUsableWidth)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    const ACSpiralBanister& b = d.m_spiral_stair->m_banister;
    const double handrail = b.m_prof_handrail[0].m_b;
    ASSERT_NEAR(handrail, 48.3, 1e-9);
    const double steps = normcheck::ReadRailing(*d.m_spiral_stair)->FlightWidth(0);
    spiralin::SwitchInnerRailingOn(f);
    const auto railing = normcheck::ReadRailing(*d.m_spiral_stair);
    EXPECT_NEAR(railing->FlightWidth(0), steps, 1e-9);
    EXPECT_NEAR(railing->Clearance(0), -(SPIRAL_SIDE_CLEAR_GAP + handrail), 1e-6);
    EXPECT_NEAR(railing->Clearance(1), -handrail / 2.0, 1e-6) << "the outer side on the steps' edge";
}

// The inner edge of a curved stair borders its well: its inner side switched off and on again
// stands on the steps' edge, as a new curved stair has it.
TEST(SpiralRailing, ACurvedStairsInnerSideStaysOnTheEdge)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    ASSERT_NO_FATAL_FAILURE(MakeCurved(f));
    for (const int on : {0, 1}) {
        f.m_runner.On<DlgSpiralBanDescrRecord>([=](DlgSpiralBanDescrRecord& rec) {
            rec.m_inner_railing = on;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralBanisterDescr(), KC_CMD_DONE);
    }
    const ACSpiralBanisterSP& inner = d.m_spiral_stair->m_banister.m_sides[0];
    EXPECT_EQ(inner.m_valid_mask, 7);
    EXPECT_EQ(inner.m_dhr, 0.0);
    EXPECT_GE(inner.m_nposts, 2);
}

// Projects saved with an inner railing keep it where it stood: confirming the layout dialog
// with that side on moves nothing, even where it stands in the newel.
TEST(SpiralRailing, AStoredInnerRailingKeepsItsPlace)
{
    for (const char* name : {"3000_spindle_left_posts.kc6", "3000_spiral_360.kc6"}) {
        SCOPED_TRACE(name);
        CommandDoc f(kSpiral);
        CKalvornDoc& d = f.Doc();
        ASSERT_TRUE(KCLoadProject(d, KCFromUtf8(kctest::DataPath(std::string("projects/") + name)).c_str()).Ok());
        ASSERT_TRUE(d.m_spiral_stair);
        const ACSpiralBanister opened(d.m_spiral_stair->m_banister);
        f.m_runner.On<DlgSpiralBanDescrRecord>([](DlgSpiralBanDescrRecord& rec) {
            rec.m_inner_railing = rec.m_outer_railing = 1;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralBanisterDescr(), KC_CMD_DONE);
        const ACSpiralBanister& b = d.m_spiral_stair->m_banister;
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k ? "outer" : "inner");
            if (opened.m_sides[k].m_valid_mask == 0)
                continue;
            EXPECT_EQ(b.m_sides[k].m_dhr, opened.m_sides[k].m_dhr);
            ASSERT_EQ(b.m_sides[k].m_nposts, opened.m_sides[k].m_nposts);
            for (int i = 0; i < b.m_sides[k].m_nposts; ++i)
                EXPECT_NEAR(b.m_sides[k].m_posts[i].m_station, opened.m_sides[k].m_posts[i].m_station, 1e-9) << i;
        }
    }
}

namespace spiraltable {

// One stair of the table: the construction, the exit, the inner side switched on first or not,
// the two distances of the handrail dialog (on every side that carries railing) before or after
// the plan (the dimensions dialog's angle and outer diameter, 0 as made, then the rises dialog's
// rise count two more or two less).
struct Row {
    int type = 4;
    int landing = SPIRAL_LANDING_NONE;
    bool inner_on = false;
    bool distance_first = true;
    double distance = 0.0;
    double angle = 90.0;
    double diameter = 0.0;
    int rises = 2;
};

std::string Describe(const Row& r)
{
    std::ostringstream o;
    o << "type " << r.type << (r.landing == SPIRAL_LANDING_NONE ? "" : ", exit step")
      << (r.inner_on ? ", inner side on" : "") << (r.distance_first ? ", distances " : ", plan first, distances ")
      << r.distance << ", " << r.angle << " degrees, diameter ";
    if (r.diameter > 0.0)
        o << r.diameter;
    else
        o << "as made";
    o << ", rises " << (r.rises > 0 ? "+" : "") << r.rises;
    return o.str();
}

// What a stair's railing shows, measured along its whole lines (mm; a positive value breaks
// the rule):
//  - newel: how far a member of the inner side reaches into the newel or the inner stringer;
//  - order: how far the upper fill line rises above the handrail's underside, the lower fill line
//    above the upper one, or the lower fill line runs into a tread;
//  - extent: how far a member stands beyond the stair's plan circle grown by 1000, below the
//    floor or more than 1300 above the storey height.
struct Findings {
    double newel = -1e300;
    double order = -1e300;
    double extent = -1e300;
    std::string where;  // the worst finding's line
    void Note(double& rule, double value, const std::string& what)
    {
        if (value > rule) {
            rule = value;
            if (value > kTolerance)
                where = what;
        }
    }
    static constexpr double kTolerance = 0.5;
};

// The height of line b at the angle of station s of line a (both developed from arcs that start
// at the same angle: stations carry over by the ratio of their base lines' lengths).
double ZAtAngle(const KCPointLine& b, double s, double ka_to_b) { return b.GetZAtStation(s * ka_to_b); }

// The largest height of `high`'s rival `low` over `high`, at every point of both lines where
// both run (stations of `low` carried onto `high` by k).
double Overrun(const KCPointLine& high, const KCPointLine& low, double k)
{
    if (high.m_npoints < 2 || low.m_npoints < 2)
        return -1e300;
    const double h0 = high.m_points[0].station, h1 = high.m_points[high.m_npoints - 1].station;
    double worst = -1e300;
    auto at = [&](double s_high) {
        if (s_high < h0 - 1e-6 || s_high > h1 + 1e-6)
            return;
        const double sl = s_high / k;
        const double l0 = low.m_points[0].station, l1 = low.m_points[low.m_npoints - 1].station;
        if (sl < l0 - 1e-6 || sl > l1 + 1e-6)
            return;
        worst = std::max(worst, low.GetZAtStation(sl) - high.GetZAtStation(s_high));
    };
    for (int i = 0; i < high.m_npoints; ++i)
        at(high.m_points[i].station);
    for (int i = 0; i < low.m_npoints; ++i)
        at(low.m_points[i].station * k);
    return worst;
}

void MeasureSide(const ACSpiralStair& s, int k, Findings& f)
{
    const ACSpiralBanister& b = s.m_banister;
    const ACSpiralBanisterSP& sp = b.m_sides[k];
    if (sp.m_valid_mask == 0)
        return;
    const std::string side = k ? "outer " : "inner ";
    if (s.m_is_spiral != 0)
        f.Note(f.newel, spiralin::DepthIntoTheNewel(s, sp), side + "members in the newel");

    // Plan: every member's arc, less or more half its width, and the posts' plan points.
    const double limit_r = s.m_dim.m_outer_d / 2.0 + 1000.0;
    const double widest = std::max({b.m_prof_handrail[k].m_b, b.m_prof_post[k].m_b, b.m_prof_bar[k].m_b,
                                    b.m_prof_lower_boom[k].m_b, b.m_prof_upper_boom[k].m_b});
    for (const KCPointArc* arc : {&sp.m_hr_arc, &sp.m_post_arc, &sp.m_fill_arc})
        f.Note(f.extent, arc->m_radius + widest / 2.0 - limit_r, side + "beyond the plan circle");

    // Heights along the whole lines.
    const double floor = 0.0, top = s.m_dim.m_storey_h + 1300.0;
    auto heights = [&](const KCPointLine& line, const std::string& what) {
        for (int i = 0; i < line.m_npoints; ++i) {
            f.Note(f.extent, floor - line.m_points[i].z, side + what + " below the floor");
            f.Note(f.extent, line.m_points[i].z - top, side + what + " above the storey");
        }
    };
    KCPointLine hr, upper, lower;
    const bool has_hr = sp.GetHandrail3DTopLine(hr) != 0;
    EXPECT_TRUE(has_hr) << side << "handrail line";
    if (has_hr)
        heights(hr, "handrail");
    const double hr_to_fill = sp.m_fill_line.m_length / std::max(1e-9, sp.m_hr_line.m_length);
    if (sp.m_valid_mask & 2) {
        const bool has_upper = sp.GetUpperFill3DLine(upper) != 0;
        const bool has_lower = sp.GetLowerFill3DLine(lower) != 0;
        EXPECT_TRUE(has_upper && has_lower) << side << "fill lines";
        if (has_upper) {
            heights(upper, "upper fill");
            if (has_hr) {
                KCPointLine underside(hr);
                for (int i = 0; i < underside.m_npoints; ++i)
                    underside.m_points[i].z -= sp.m_handrail_h;
                f.Note(f.order, Overrun(underside, upper, 1.0 / hr_to_fill), side + "upper fill above the handrail");
            }
        }
        if (has_lower) {
            heights(lower, "lower fill");
            if (has_upper)
                f.Note(f.order, Overrun(upper, lower, 1.0), side + "lower fill above the upper fill");
            const double depth = sp.GetLowerFillDepthBelowTreads();
            if (depth != railing_ops::kNoNosingBelow)
                f.Note(f.order, depth, side + "lower fill in a tread");
        }
    }
    if ((sp.m_valid_mask & 4) && b.m_fb_valid[k]) {
        KCPointLine fb;
        if (sp.GetLowerFB3DLine(fb) != 0)
            heights(fb, "foot bracket");
    }
    // Posts: the foot and the top under the handrail.
    const double hr_per_post = sp.m_hr_line.m_length / std::max(1e-9, sp.m_post_line.m_length);
    for (int i = 0; i < sp.m_nposts; ++i) {
        double x = 0.0, y = 0.0, a0 = 0.0;
        if (sp.GetPostPlanPos(i, x, y, a0) >= 0)
            f.Note(f.extent, std::hypot(x - sp.m_post_arc.m_cx, y - sp.m_post_arc.m_cy) + widest / 2.0 - limit_r,
                   side + "post beyond the plan circle");
        const double foot = sp.m_posts[i].m_z;
        f.Note(f.extent, floor - foot, side + "post foot below the floor");
        if (has_hr) {
            const double head = ZAtAngle(hr, sp.m_posts[i].m_station, hr_per_post);
            f.Note(f.extent, head - top, side + "post above the storey");
        }
    }
}

Findings Measure(const ACSpiralStair& s)
{
    Findings f;
    for (int k = 0; k < 2; ++k)
        MeasureSide(s, k, f);
    return f;
}

// An edit through a dialog answered with OK: taken, or refused with a message that says why.
// The number refused.
int Refused(CommandDoc& f, const std::function<int()>& edit, const char* what)
{
    const std::size_t said = f.m_notes.m_texts.size();
    if (edit() == KC_CMD_DONE)
        return 0;
    EXPECT_GT(f.m_notes.m_texts.size(), said) << what << " refused without a message";
    return 1;
}

// The handrail dialog's two distances on every side that carries railing.
int SetDistances(CommandDoc& f, double v)
{
    int refused = 0;
    for (int side = 0; side < 2; ++side) {
        if (f.Doc().m_spiral_stair->m_banister.m_sides[side].m_valid_mask == 0)
            continue;
        f.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& rec) {
            rec.m_dhr = v;
            rec.m_dhr_post = v;
            return KC_DLG_OK;
        });
        refused += Refused(f, [&] { return f.Doc().EditSpiralBanisterHandrail(side, 0); }, "handrail");
    }
    return refused;
}

// The dimensions dialog's angle and outer diameter (0: as it is), then the rises dialog's row
// with `more` rises more (negative: fewer); a rises dialog without such a row is cancelled.
int SetPlan(CommandDoc& f, double angle, double diameter, int more)
{
    f.m_runner.On<DlgSpiralDimRecord>([=](DlgSpiralDimRecord& rec) {
        rec.m_stair_angle = angle;
        rec.m_by_steps = 0;
        if (diameter > 0.0)
            rec.m_ceiling_d = diameter;
        return KC_DLG_OK;
    });
    int refused = Refused(f, [&] { return f.Doc().EditSpiralDimensions(5); }, "dimensions");
    bool chosen = false;
    f.m_runner.On<DlgSpiralRisesRecord>([&](DlgSpiralRisesRecord& rec) {
        for (std::size_t i = 0; i < rec.m_solutions.size(); ++i)
            if (rec.m_solutions[i].m_rises == rec.m_rise_count + more) {
                rec.m_choice = static_cast<int>(i);
                chosen = true;
                return KC_DLG_OK;
            }
        return static_cast<int>(KC_IDCANCEL);
    });
    const int rises = f.Doc().EditSpiralRises();
    if (chosen && rises != KC_CMD_DONE) {
        EXPECT_FALSE(f.m_notes.m_texts.empty()) << "rises refused without a message";
        ++refused;
    }
    return refused;
}

std::vector<Row> Table()
{
    std::vector<Row> rows;
    for (const int type : {3, 4})
        for (const int landing : {SPIRAL_LANDING_NONE, SPIRAL_LANDING_LIKE_STEP})
            for (const bool inner_on : {false, true})
                for (const bool distance_first : {true, false})
                    for (const double distance : {-200.0, -100.0, 0.0, 100.0, 200.0})
                        for (const double angle : {45.0, 180.0, 360.0, 720.0})
                            for (const double diameter : {1000.0, 0.0, 20000.0})
                                for (const int rises : {-2, 2})
                                    rows.push_back({type, landing, inner_on, distance_first, distance, angle,
                                                    diameter, rises});
    return rows;
}

}  // namespace spiraltable

namespace spiralsw {

// Every point of a railing a user sees: the distance of its handrail, the handrail's and the
// fill's lines and the posts (foot, station, plan point), side by side.
struct SidePoints {
    bool on = false;
    std::vector<double> values;
    std::vector<std::string> names;
};

SidePoints PointsOf(const ACSpiralBanisterSP& sp)
{
    SidePoints p;
    p.on = sp.m_valid_mask != 0;
    if (!p.on)
        return p;
    auto add = [&](double v, const std::string& n) {
        p.values.push_back(v);
        p.names.push_back(n);
    };
    add(sp.m_dhr, "handrail distance");
    add(sp.m_dhr_post, "post distance");
    auto line = [&](int got, const KCPointLine& l, const char* what) {
        add(got, std::string(what) + " present");
        add(l.m_npoints, std::string(what) + " points");
        for (int i = 0; i < l.m_npoints; ++i) {
            const std::string at = std::string(what) + " point " + std::to_string(i);
            add(l.m_points[i].x, at + " x");
            add(l.m_points[i].y, at + " y");
            add(l.m_points[i].z, at + " z");
        }
    };
    KCPointLine hr, upper, lower;
    line(sp.GetHandrail3DTopLine(hr), hr, "handrail");
    line(sp.GetUpperFill3DLine(upper), upper, "upper fill");
    line(sp.GetLowerFill3DLine(lower), lower, "lower fill");
    add(sp.m_nposts, "posts");
    for (int i = 0; i < sp.m_nposts; ++i) {
        const std::string at = "post " + std::to_string(i);
        double x = 0.0, y = 0.0, a = 0.0;
        sp.GetPostPlanPos(i, x, y, a);
        add(sp.m_posts[i].m_station, at + " station");
        add(sp.m_posts[i].m_z, at + " foot");
        add(x, at + " x");
        add(y, at + " y");
    }
    return p;
}

// The largest difference and where; a side on in one and off in the other, or with other
// counts, differs by 1e9.
std::pair<double, std::string> Difference(const SidePoints& a, const SidePoints& b)
{
    if (a.on != b.on)
        return {1e9, "switched on in one only"};
    if (a.values.size() != b.values.size())
        return {1e9, "another number of points or posts"};
    double worst = 0.0;
    std::string at;
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        const double d = std::fabs(a.values[i] - b.values[i]);
        if (d > worst) {
            worst = d;
            at = a.names[i];
        }
        if (a.names[i].find("points") != std::string::npos || a.names[i] == "posts")
            if (d > 0.0)
                return {1e9, a.names[i]};
    }
    return {worst, at};
}

// "Lage und Verbindungen von Geländern" with one side's box set or cleared.
void Switch(CommandDoc& f, int side, int on)
{
    f.m_runner.On<DlgSpiralBanDescrRecord>([=](DlgSpiralBanDescrRecord& rec) {
        (side ? rec.m_outer_railing : rec.m_inner_railing) = on;
        return KC_DLG_OK;
    });
    ASSERT_EQ(f.Doc().EditSpiralBanisterDescr(), KC_CMD_DONE);
}

// The handrail dialog's two distances on the sides in `sides`; false when one was refused.
bool SetDistancesOn(CommandDoc& f, double v, const bool (&sides)[2])
{
    bool done = true;
    for (int side = 0; side < 2; ++side) {
        if (!sides[side])
            continue;
        f.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& rec) {
            rec.m_dhr = v;
            rec.m_dhr_post = v;
            return KC_DLG_OK;
        });
        done = f.Doc().EditSpiralBanisterHandrail(side, 0) == KC_CMD_DONE && done;
    }
    return done;
}

// The storey height the stair has, set again: how far the railing moved, and where.
double NoOp(CommandDoc& f, std::string& at)
{
    const ACSpiralStair& s = *f.Doc().m_spiral_stair;
    const SidePoints before[2] = {PointsOf(s.m_banister.m_sides[0]), PointsOf(s.m_banister.m_sides[1])};
    EXPECT_EQ(f.Doc().SetSpiralStoreyHeight(s.m_dim.m_storey_h), KC_CMD_DONE);
    double worst = 0.0;
    for (int k = 0; k < 2; ++k) {
        const auto [d, where] = Difference(before[k], PointsOf(s.m_banister.m_sides[k]));
        if (d > worst) {
            worst = d;
            at = (k ? "outer " : "inner ") + where;
        }
    }
    return worst;
}

}  // namespace spiralsw

// Every spiral stair a user reaches through the handrail dialog's two distances, the stair
// angle, the outer diameter and the rise count, in both orders, on both constructions, with and
// without the exit step, with the inner side as made (off) or switched on first: on each side
// with railing no member stands in the newel or the inner stringer, the upper fill line runs
// under the handrail, the lower one under it and over the treads, and every member stays within
// the stair's plan circle grown by 1000 and between the floor and 1300 over the storey height.
// An edit that cannot keep that is refused with a message, and the stair kept is judged. The
// storey height the stair has, set again as the properties pane sets it, moves no railing point
// or post.
TEST(SpiralRailing, EveryStairOfTheTableIsSound)
{
    const std::vector<spiraltable::Row> rows = spiraltable::Table();
    ASSERT_EQ(rows.size(), 1920u);
    int sound = 0, refused = 0, failed[3] = {0, 0, 0};
    double worst[3] = {0.0, 0.0, 0.0};
    for (const spiraltable::Row& r : rows) {
        SCOPED_TRACE(spiraltable::Describe(r));
        CommandDoc f(kSpiral);
        CKalvornDoc& d = f.Doc();
        f.m_runner.On<DlgSpiralConstrRecord>([=](DlgSpiralConstrRecord& rec) {
            rec.m_constr.m_type = r.type;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralConstruction(0), KC_CMD_DONE);
        f.m_runner.On<DlgSpiralLandingRecord>([=](DlgSpiralLandingRecord& rec) {
            rec.m_landing_type = r.landing;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralLanding(), KC_CMD_DONE);
        if (r.inner_on)
            spiralin::SwitchInnerRailingOn(f);
        f.m_notes.m_texts.clear();
        if (r.distance_first) {
            refused += spiraltable::SetDistances(f, r.distance);
            refused += spiraltable::SetPlan(f, r.angle, r.diameter, r.rises);
        } else {
            refused += spiraltable::SetPlan(f, r.angle, r.diameter, r.rises);
            refused += spiraltable::SetDistances(f, r.distance);
        }
        const spiraltable::Findings m = spiraltable::Measure(*d.m_spiral_stair);
        std::string moved;
        EXPECT_LE(spiralsw::NoOp(f, moved), 0.01) << "the storey height it has moved the " << moved;
        const double values[3] = {m.newel, m.order, m.extent};
        bool ok = true;
        for (int i = 0; i < 3; ++i)
            if (values[i] > spiraltable::Findings::kTolerance) {
                ++failed[i];
                worst[i] = std::max(worst[i], values[i]);
                ok = false;
            }
        if (ok)
            ++sound;
        EXPECT_TRUE(ok) << m.where << ": newel " << m.newel << ", order " << m.order << ", extent " << m.extent;
    }
    std::printf("spiral railing table: %d of %zu sound, %d edits refused; newel %d (worst %.1f), order %d (worst %.1f), "
                "extent %d (worst %.1f)\n",
                sound, rows.size(), refused, failed[0], worst[0], failed[1], worst[1], failed[2], worst[2]);
}

// A side switched off in "Lage und Verbindungen von Geländern", the stair edited (the
// dimensions dialog's angle or outer diameter, the rises dialog's rise count, the handrail
// dialog's distances on the sides on, or the switched side's own), then switched on again: both
// sides are the ones the same edits give with the side left on (its posts laid as on a new
// railing: the side off kept none), the storey height it has moves nothing, and the railing is
// sound by the table's rules. An edit refused while the side was off is left out of the
// comparison (that stair stays as it was).
TEST(SpiralRailing, ASideSwitchedOnAgainIsLaidOutAsTheStairLaysIt)
{
    struct Edit {
        const char* name;
        double angle = 0.0, diameter = 0.0;
        int rises = 0;
        double distance = 1e9;
        bool own = false;  // the switched side's distances too, while it is off
    };
    const Edit edits[] = {{"nothing"},
                          {"angle 45", 45.0},
                          {"angle 360", 360.0},
                          {"angle 720", 720.0},
                          {"diameter 1000", 0.0, 1000.0},
                          {"diameter 20000", 0.0, 20000.0},
                          {"rises -2", 0.0, 0.0, -2},
                          {"rises +2", 0.0, 0.0, 2},
                          {"distances -200", 0.0, 0.0, 0, -200.0},
                          {"distances 100", 0.0, 0.0, 0, 100.0},
                          {"own distances -100", 0.0, 0.0, 0, -100.0, true}};
    int compared = 0;
    for (const int type : {3, 4})
        for (const int landing : {SPIRAL_LANDING_NONE, SPIRAL_LANDING_LIKE_STEP})
            for (const int side : {0, 1})
                for (const int sides_differ : {0, 1})
                    for (const Edit& e : edits) {
                        SCOPED_TRACE(std::string("type ") + std::to_string(type) +
                                     (landing == SPIRAL_LANDING_NONE ? "" : ", exit step") +
                                     (side ? ", outer" : ", inner") + (sides_differ ? ", sides differ" : "") + ", " +
                                     e.name);
                        spiralsw::SidePoints result[2][2];
                        bool refused = false;
                        for (int detour = 0; detour < 2; ++detour) {
                            CommandDoc f(kSpiral);
                            CKalvornDoc& d = f.Doc();
                            ASSERT_TRUE(spiralin::SetTypeAndLanding(f, type, landing));
                            f.m_runner.On<DlgSpiralBanDescrRecord>([=](DlgSpiralBanDescrRecord& rec) {
                                rec.m_io_different = sides_differ;
                                rec.m_inner_railing = rec.m_outer_railing = 1;
                                return KC_DLG_OK;
                            });
                            ASSERT_EQ(d.EditSpiralBanisterDescr(), KC_CMD_DONE);
                            if (detour)
                                spiralsw::Switch(f, side, 0);
                            bool done = true;
                            if (e.angle > 0.0 || e.diameter > 0.0) {
                                const double angle = e.angle > 0.0 ? e.angle : d.m_spiral_stair->m_dim.m_rotation;
                                f.m_runner.On<DlgSpiralDimRecord>([=](DlgSpiralDimRecord& rec) {
                                    rec.m_stair_angle = angle;
                                    rec.m_by_steps = 0;
                                    if (e.diameter > 0.0)
                                        rec.m_ceiling_d = e.diameter;
                                    return KC_DLG_OK;
                                });
                                done = d.EditSpiralDimensions(5) == KC_CMD_DONE;
                            }
                            if (e.rises != 0) {
                                f.m_runner.On<DlgSpiralRisesRecord>([&](DlgSpiralRisesRecord& rec) {
                                    for (std::size_t i = 0; i < rec.m_solutions.size(); ++i)
                                        if (rec.m_solutions[i].m_rises == rec.m_rise_count + e.rises) {
                                            rec.m_choice = static_cast<int>(i);
                                            return KC_DLG_OK;
                                        }
                                    return static_cast<int>(KC_IDCANCEL);
                                });
                                const std::size_t said = f.m_notes.m_texts.size();
                                d.EditSpiralRises();
                                done = f.m_notes.m_texts.size() == said;
                            }
                            if (e.distance < 1e8) {
                                bool sides[2] = {true, true};
                                sides[side] = e.own;
                                done = spiralsw::SetDistancesOn(f, e.distance, sides);
                            }
                            refused = refused || !done;
                            if (detour) {
                                spiralsw::Switch(f, side, 1);
                                std::string at;
                                EXPECT_LE(spiralsw::NoOp(f, at), 0.01) << at;
                                const spiraltable::Findings m = spiraltable::Measure(*d.m_spiral_stair);
                                EXPECT_LE(std::max({m.newel, m.order, m.extent}), spiraltable::Findings::kTolerance)
                                    << m.where;
                            }
                            for (int k = 0; k < 2; ++k)
                                result[detour][k] = spiralsw::PointsOf(d.m_spiral_stair->m_banister.m_sides[k]);
                        }
                        if (refused)
                            continue;
                        ++compared;
                        for (int k = 0; k < 2; ++k) {
                            const auto [dd, at] = spiralsw::Difference(result[0][k], result[1][k]);
                            EXPECT_LE(dd, 0.01) << (k ? "outer " : "inner ") << at;
                        }
                    }
    EXPECT_GE(compared, 120);
}

// Posts 200 toward the newel from an inner handrail on the steps of a 45 degree stair of ten
// treads (type 4, no exit step): the handrail would rise at 87 degrees, the fill nearer the
// newel at 89, and the fill's nosing line would run far above the handrail's, so no fill fits
// under the handrail. Whichever edit comes last, the dimensions dialog's angle or the handrail
// dialog's distance, is refused with the side, how far the fill would rise over the handrail's
// underside and how steep both would stand; the stair stays as it was.
TEST(SpiralRailing, AnEditThatLeavesTheFillNoRoomUnderTheHandrailIsRefusedWithItsFigures)
{
    const std::u16string lead = u"Die Füllung des Geländers innen passt bei diesen Maßen nicht unter den Handlauf: ihre "
                                u"Oberkante läge bis zu ";
    for (const bool distance_first : {true, false}) {
        SCOPED_TRACE(distance_first ? "distances, then the angle" : "the angle, then the distances");
        CommandDoc f(kSpiral);
        CKalvornDoc& d = f.Doc();
        f.m_runner.On<DlgSpiralConstrRecord>([](DlgSpiralConstrRecord& rec) {
            rec.m_constr.m_type = 4;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralConstruction(0), KC_CMD_DONE);
        f.m_runner.On<DlgSpiralLandingRecord>([](DlgSpiralLandingRecord& rec) {
            rec.m_landing_type = SPIRAL_LANDING_NONE;
            return KC_DLG_OK;
        });
        ASSERT_EQ(d.EditSpiralLanding(), KC_CMD_DONE);
        spiralin::SwitchInnerRailingOn(f);
        auto distances = [&] {
            f.m_runner.On<DlgBanHandrailRecord>([](DlgBanHandrailRecord& rec) {
                rec.m_dhr = 200.0;
                rec.m_dhr_post = 200.0;
                return KC_DLG_OK;
            });
            return d.EditSpiralBanisterHandrail(0, 0);
        };
        auto angle = [&] {
            f.m_runner.On<DlgSpiralDimRecord>([](DlgSpiralDimRecord& rec) {
                rec.m_stair_angle = 45.0;
                rec.m_by_steps = 0;
                return KC_DLG_OK;
            });
            return d.EditSpiralDimensions(5);
        };
        ASSERT_EQ(distance_first ? distances() : angle(), KC_CMD_DONE);
        f.Reset();
        const ACSpiralStair before(*d.m_spiral_stair);
        EXPECT_NE(distance_first ? angle() : distances(), KC_CMD_DONE);
        ASSERT_EQ(f.m_notes.m_texts.size(), 1u);
        const std::u16string& text = f.m_notes.m_texts[0];
        EXPECT_TRUE(text.starts_with(lead)) << std::string(text.begin(), text.end());
        // "... bis zu 17.8 mm über der Unterkante des Handlaufs (Handlauf 87.x°, Füllung 89.x° steil)."
        const std::size_t at = text.find(u" mm über der Unterkante des Handlaufs (Handlauf 8");
        ASSERT_NE(at, std::u16string::npos);
        const double over = std::stod(std::string(text.begin() + lead.size(), text.begin() + at));
        EXPECT_GT(over, 0.5);
        EXPECT_NE(text.find(u"°, Füllung 8"), std::u16string::npos);
        EXPECT_NE(text.find(u"° steil).\r\nBitte prüfen Sie die Handlaufabstände und die Maße der Treppe. Die alten "
                            u"Werte werden beibehalten."),
                  std::u16string::npos);
        cmdtest::ExpectSame(*d.m_spiral_stair, before, "refused");
        EXPECT_FALSE(f.Refreshed());
    }
}

TEST(SpiralRailing, ARailingThatCannotBeComputedIsPutBackWithTheText)
{
    CommandDoc f(kSpiral);
    CKalvornDoc& d = f.Doc();
    // A handrail so far off the steps that its arcs turn inside out.
    for (ACSpiralBanisterSP& sp : d.m_spiral_stair->m_banister.m_sides)
        sp.m_dhr = 1.0e6;
    ASSERT_NE(ACSpiralStair(*d.m_spiral_stair).m_banister.Recalc(0), 0);
    const ACSpiralStair before(*d.m_spiral_stair);
    f.m_runner.On<DlgSpiralBanDescrRecord>([](DlgSpiralBanDescrRecord& rec) {
        rec.m_inner_railing = 1;
        return KC_DLG_OK;
    });
    EXPECT_EQ(d.EditSpiralBanisterDescr(), KC_CMD_NOT_DONE);
    cmdtest::ExpectSame(*d.m_spiral_stair, before, "railing put back");
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_RECALC_FAILED)});
    EXPECT_EQ(d.m_undo, 0);
    EXPECT_FALSE(f.Refreshed());
}

TEST(SpiralRailing, PostDistanceAsAnAngle)
{
    CommandDoc f(kSpiral);
    WithPosts(f);
    CKalvornDoc& d = f.Doc();
    ACSpiralBanister& ban = d.m_spiral_stair->m_banister;
    const ACSpiralBanisterSP& sp = ban.m_sides[1];
    ASSERT_GE(sp.m_nposts, 3) << "the default spiral stair has an outer railing with posts";
    const double r = ban.GetArcRadius(2, sp);
    ASSERT_GT(r, 0.0);
    const double gap = sp.m_posts[1].m_station - sp.m_posts[0].m_station;
    double shown = 0.0;
    Dlg1DoubleRecord seen;
    f.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& rec) {
        seen = rec;
        shown = rec.m_value;
        rec.m_value -= 1.0;  // one degree closer
        return KC_DLG_OK;
    });
    d.EditSpiralPostDistance(0, 0, 4);
    EXPECT_NEAR(shown, gap / r * 180.0 / 3.141592653589793, 1e-9);
    EXPECT_EQ(seen.m_is_angle, 1);
    EXPECT_DOUBLE_EQ(seen.m_min, 0.0);
    EXPECT_DOUBLE_EQ(seen.m_max, 720.0);
    EXPECT_EQ(std::u16string(seen.m_caption), u"Pfostenabstand setzen");
    EXPECT_NEAR(sp.m_posts[1].m_station - sp.m_posts[0].m_station, gap - r * 3.141592653589793 / 180.0, 1e-6);
    EXPECT_TRUE(f.RefreshedOnce());
    EXPECT_EQ(d.m_undo, 0);  // no backup

    // The first post: recalculated and refreshed as well.
    f.Reset();
    f.m_runner.On<Dlg1DoubleRecord>([](Dlg1DoubleRecord&) { return KC_DLG_OK; });
    d.EditSpiralPostDistance(0, 0, 1);
    EXPECT_TRUE(f.RefreshedOnce());

    // 90° on a radius of 1000 mm is an arc of 1570.796...
    EXPECT_NEAR(90.0 * 3.141592653589793 / 180.0 * 1000.0, 1570.7963267948966, 1e-9);
}

// The distance of a post from the nosing of its tread, shown as the angle between them: the
// nosing is found on the steps' edge arc (on its own radius), the post is moved on its line.
TEST(SpiralRailing, PostDistanceFromItsNosing)
{
    CommandDoc f(kSpiral);
    WithPosts(f);
    CKalvornDoc& d = f.Doc();
    ACSpiralBanister& ban = d.m_spiral_stair->m_banister;
    const ACSpiralBanisterSP& sp = ban.m_sides[1];
    const double r = sp.m_post_arc.m_radius;
    constexpr double kDeg = 180.0 / 3.141592653589793;
    // The tread a post stands on, from the edge arc's point angles: the last front edge (even
    // points) at or before the post.
    auto front_edge = [&](int post) {
        const double a = sp.m_posts[post].m_station / r;
        int k = -1;
        for (int i = 0; i < sp.m_edge_arc.m_npoints; i += 2)
            if (std::fabs(sp.m_edge_arc.m_points[i].angle) <= a)
                k = i;
        return k;
    };
    // A fifth post on the first tread, which has no nosing before it but the first.
    ASSERT_EQ(ban.m_sides[1].AddPost(0, 0.25 * std::fabs(sp.m_edge_arc.m_points[1].angle) * r), 1);
    ASSERT_EQ(sp.m_nposts, 5);
    ASSERT_EQ(front_edge(0), 0);
    for (int post = 0; post < 5; ++post) {
        f.Reset();
        const int k = front_edge(post);
        const double nosing = std::fabs(sp.m_edge_arc.m_points[std::max(k, 0)].angle);
        const double at = sp.m_posts[post].m_station / r;
        double shown = -1.0;
        Dlg1DoubleRecord seen;
        f.m_runner.On<Dlg1DoubleRecord>([&](Dlg1DoubleRecord& rec) {
            seen = rec;
            shown = rec.m_value;
            rec.m_value = 1.5;
            return KC_DLG_OK;
        });
        d.EditSpiralPostDistance(0, post, 3);
        if (k <= 0) {
            // measured from the first nosing by the first post's distance
            EXPECT_TRUE(f.m_runner.m_shown.empty()) << post;
            continue;
        }
        SCOPED_TRACE(post);
        EXPECT_EQ(std::u16string(seen.m_label), u"Abstand zur zugehörigen Stufenvorderkante:");
        EXPECT_NEAR(shown, (at - nosing) * kDeg, 1e-6);
        EXPECT_NEAR(sp.m_posts[post].m_station, (nosing + 1.5 / kDeg) * r, 1e-6);
        EXPECT_TRUE(f.RefreshedOnce());
        EXPECT_EQ(d.m_undo, 0);
    }
}

TEST(SpiralRailing, PickModes)
{
    CommandDoc f(kSpiral);
    WithPosts(f);
    CKalvornDoc& d = f.Doc();
    d.SetViewItem(513, 0);
    const int before = d.m_spiral_stair->m_banister.m_sides[1].m_nposts;
    f.Reset();
    d.m_tree_command = 2050 | 0x2000;
    d.EditSpiralBanisterItem(0, 2, 500.0);  // delete without a hit: nothing
    EXPECT_TRUE(f.m_notes.m_texts.empty());
    EXPECT_FALSE(f.Refreshed());

    d.m_tree_command = 2049 | 0x2000;
    const double mid = 0.5 * (d.m_spiral_stair->m_banister.m_sides[1].m_posts[0].m_station +
                              d.m_spiral_stair->m_banister.m_sides[1].m_posts[1].m_station);
    d.EditSpiralBanisterItem(0, 2, mid);
    EXPECT_EQ(d.m_spiral_stair->m_banister.m_sides[1].m_nposts, before + 1);
    EXPECT_TRUE(f.RefreshedOnce());

    // Delete the selected posts after the question.
    f.Reset();
    d.m_tree_command = 2050 | 0x2000;
    f.m_notes.m_answers = {KC_IDYES};
    d.EditSpiralBanisterItem(1, 2, 0.0);
    EXPECT_EQ(f.m_notes.m_texts, std::vector<std::u16string>{u"Pfosten löschen ?"});
    EXPECT_EQ(d.m_undo, 1);
    EXPECT_TRUE(f.RefreshedOnce());
}

TEST(SpiralRailing, ClicksOnRailingItems)
{
    CommandDoc f(kSpiral);
    WithPosts(f);
    CKalvornDoc& d = f.Doc();
    // A plan view: nothing opens and the selection stays.
    d.m_spiral_stair->m_selected = 2;
    d.EditSpiralStairItem(Hit(38, 13, 0));
    EXPECT_TRUE(f.m_runner.m_shown.empty());
    EXPECT_EQ(d.m_spiral_stair->m_selected, 2);
    // A railing view: the selection is cleared first; class 21 part 12 opens nothing.
    d.SetViewItem(512, 0);
    d.EditSpiralStairItem(Hit(21, 12, 0));
    EXPECT_EQ(d.m_spiral_stair->m_selected, -1);
    EXPECT_TRUE(f.m_runner.m_shown.empty());
    d.EditSpiralStairItem(Hit(38, 13, 0));
    EXPECT_EQ(f.m_runner.m_shown, std::vector<std::string>{"Dlg1Double"});
}

// One dialog command of a side of the spiral railing (the outer side, which both spiral stairs
// of the fixture carry): the value the dialog changes, read back through the dialog's own fill,
// and, where the dialog has one, a value the railing cannot be computed with.
struct SpiralRailingCommand {
    const char* name;
    const char* dialog;
    bool has_result;
    std::function<int(CKalvornDoc&)> run;
    std::function<void(cmdtest::ScriptedRunner&, bool spoil)> script;
    std::function<double(const ACSpiralBanister&)> read;
    double written;
    bool spoils;  // false: the stair is made uncomputable before the dialog instead
};

template <class Record>
std::function<void(cmdtest::ScriptedRunner&, bool)> Answer(std::function<void(Record&)> set,
                                                           std::function<void(Record&)> spoil = {})
{
    return [=](cmdtest::ScriptedRunner& r, bool bad) {
        r.On<Record>([=](Record& rec) {
            set(rec);
            if (bad && spoil)
                spoil(rec);
            return KC_DLG_OK;
        });
    };
}

const std::vector<SpiralRailingCommand>& RailingCommands()
{
    constexpr int kOuter = 1, kOuterFlag = 0;
    static const std::vector<SpiralRailingCommand> table = {
        {"construction", "DlgBanConstr", true, [](CKalvornDoc& d) { return d.EditSpiralBanisterConstr(kOuter); },
         Answer<DlgBanConstrRecord>([](DlgBanConstrRecord& r) { r.m_fill_dmax = 120.0; }),
         [](const ACSpiralBanister& b) {
             DlgBanConstrRecord r;
             FillDlgBanConstr(b, kOuter, r);
             return r.m_fill_dmax;
         },
         120.0, false},
        {"handrail", "DlgBanHandrail", true, [](CKalvornDoc& d) { return d.EditSpiralBanisterHandrail(kOuter, 2); },
         // (a distance across the stair is taken as far as the newel leaves room: a distance
         // that is no number spoils the railing)
         Answer<DlgBanHandrailRecord>([](DlgBanHandrailRecord& r) { r.m_dhr_post = 55.0; },
                                      [](DlgBanHandrailRecord& r) { r.m_dhr = std::nan(""); }),
         [](const ACSpiralBanister& b) {
             DlgBanHandrailRecord r;
             FillDlgBanHandrail(b, kOuter, 0, r);
             return r.m_dhr_post;
         },
         55.0, true},
        {"handrail endings", "DlgBanHREndings", false,
         [](CKalvornDoc& d) {
             d.EditSpiralBanisterHandrailEndings(kOuterFlag, 0);
             return 0;
         },
         Answer<DlgBanHREndingsRecord>([](DlgBanHREndingsRecord& r) { r.m_start_offset = 10.0; }),
         [](const ACSpiralBanister& b) {
             DlgBanHREndingsRecord r;
             FillDlgBanHREndings(b, kOuter, 0, r);
             return r.m_start_offset;
         },
         10.0, false},
        {"spacing", "DlgBanDist", true, [](CKalvornDoc& d) { return d.EditSpiralBanisterDist(kOuter); },
         Answer<DlgBanDistRecord>([](DlgBanDistRecord& r) { r.m_hhr_step = 950.0; }),
         [](const ACSpiralBanister& b) {
             DlgBanDistRecord r;
             FillDlgBanDist(b, kOuter, r);
             return r.m_hhr_step;
         },
         950.0, false},
        {"foot bracket", "DlgBanFB", true, [](CKalvornDoc& d) { return d.EditSpiralBanisterFB(kOuter); },
         Answer<DlgBanFBRecord>([](DlgBanFBRecord& r) { r.m_fb_dist_steps = -120.0; },
                                [](DlgBanFBRecord& r) { r.m_post_fb_offset = -1.0e6; }),
         [](const ACSpiralBanister& b) {
             DlgBanFBRecord r;
             FillDlgBanFB(b, kOuter, r);
             return r.m_fb_dist_steps;
         },
         -120.0, true},
        {"foot bracket ends", "DlgBanBooms", false,
         [](CKalvornDoc& d) {
             d.EditSpiralBanisterFBEnds(kOuterFlag, 1);
             return 0;
         },
         Answer<DlgBanBoomsRecord>([](DlgBanBoomsRecord& r) { r.m_exit_offset = 5.0; }),
         [](const ACSpiralBanister& b) {
             DlgBanBoomsRecord r;
             FillDlgBanBooms(b, kOuter, 1, 0, BAN_ENDS_FOOT_BRACKET, r);
             return r.m_exit_offset;
         },
         5.0, false},
        {"booms and bars", "DlgBanBooms", false,
         [](CKalvornDoc& d) {
             d.EditSpiralBanisterBoomsAndBeams(kOuterFlag, 1, 0);
             return 0;
         },
         Answer<DlgBanBoomsRecord>([](DlgBanBoomsRecord& r) { r.m_start_offset = 7.0; }),
         [](const ACSpiralBanister& b) {
             DlgBanBoomsRecord r;
             FillDlgBanBooms(b, kOuter, 0, 1, BAN_ENDS_FILL, r);
             return r.m_start_offset;
         },
         7.0, false},
        {"post fixing", "DlgBanPosts", true, [](CKalvornDoc& d) { return d.EditSpiralBanisterPostFixing(kOuter); },
         Answer<DlgBanPostsRecord>([](DlgBanPostsRecord& r) { r.m_post_depth = 33.0; }),
         [](const ACSpiralBanister& b) {
             DlgBanPostsRecord r;
             FillDlgBanPostsAlignment(b, kOuter, 0, r);
             return r.m_post_depth;
         },
         33.0, false},
    };
    return table;
}

TEST(SpiralRailing, DialogCommandsOfOneSide)
{
    for (const SpiralRailingCommand& c : RailingCommands()) {
        const std::string what = c.name;
        for (const int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
            CommandDoc f({kind, 2, 0, 2});
            c.script(f.m_runner, false);
            const int result = c.run(f.Doc());
            if (c.has_result) {
                EXPECT_EQ(result, KC_CMD_NOT_DONE) << what;
            }
            EXPECT_TRUE(f.m_runner.m_shown.empty()) << what;
        }

        // Cancel: nothing changed.
        CommandDoc f(kSpiral);
        WithPosts(f);
        CKalvornDoc& d = f.Doc();
        const ACSpiralStair* tag = nullptr;
        const auto before = cmdtest::Take(d, tag);
        const int cancelled = c.run(d);
        if (c.has_result) {
            EXPECT_EQ(cancelled, KC_CMD_NOT_DONE) << what;
        }
        EXPECT_EQ(f.m_runner.m_shown, std::vector<std::string>{c.dialog}) << what;
        cmdtest::ExpectUnchanged(d, before, what + " cancelled");
        EXPECT_FALSE(f.Refreshed()) << what;

        // OK: written, recalculated, undo on.
        f.Reset();
        c.script(f.m_runner, false);
        const int done = c.run(d);
        if (c.has_result) {
            EXPECT_EQ(done, KC_CMD_DONE) << what;
        }
        EXPECT_NEAR(c.read(d.m_spiral_stair->m_banister), c.written, 1e-9) << what;
        cmdtest::ExpectSame(*d.m_spiral_stair_backup, before.model, what + " backup");
        ACSpiralStair again(*d.m_spiral_stair);
        ASSERT_EQ(again.m_banister.Recalc(0), 0) << what;
        cmdtest::ExpectSame(*d.m_spiral_stair, again, what + " recalculated");
        EXPECT_EQ(d.m_undo, 1) << what;
        EXPECT_EQ(d.m_redo, 0) << what;
        EXPECT_TRUE(f.RefreshedOnce()) << what;
        EXPECT_TRUE(f.m_notes.m_texts.empty()) << what;

        // A value the railing cannot take: the stair as before the dialog, with the text.
        CommandDoc g(kSpiral);
        WithPosts(g);
        CKalvornDoc& e = g.Doc();
        if (!c.spoils) {
            for (ACSpiralBanisterSP& sp : e.m_spiral_stair->m_banister.m_sides)
                sp.m_dhr = 1.0e6;
        }
        const ACSpiralStair kept(*e.m_spiral_stair);
        c.script(g.m_runner, true);
        const int failed = c.run(e);
        if (c.has_result) {
            EXPECT_EQ(failed, KC_CMD_NOT_DONE) << what;
        }
        cmdtest::ExpectSame(*e.m_spiral_stair, kept, what + " put back");
        EXPECT_EQ(g.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_RECALC_FAILED)}) << what;
        EXPECT_EQ(e.m_undo, 0) << what;
        EXPECT_EQ(e.m_redo, 0) << what;
        EXPECT_FALSE(g.Refreshed()) << what;
    }
}

TEST(SpiralRailing, ClicksOpenTheSideDialogs)
{
    struct Case {
        int hit;
        const char* dialog;
        std::function<void(cmdtest::ScriptedRunner&, std::string&)> watch;
    };
    const auto booms = [](int picked_end, int mode) {
        return [=](cmdtest::ScriptedRunner& r, std::string& seen) {
            r.On<DlgBanBoomsRecord>([&seen, picked_end, mode](DlgBanBoomsRecord& rec) {
                if (rec.m_picked_end != picked_end || rec.m_ends_mode != mode)
                    seen = "wrong end or mode";
                return KC_IDCANCEL;
            });
        };
    };
    const auto handrail = [](int focus) {
        return [=](cmdtest::ScriptedRunner& r, std::string& seen) {
            r.On<DlgBanHandrailRecord>([&seen, focus](DlgBanHandrailRecord& rec) {
                if (rec.m_focus_field != focus || rec.m_inner_side != 0)
                    seen = "wrong focus or side";
                return KC_IDCANCEL;
            });
        };
    };
    const auto none = [](cmdtest::ScriptedRunner&, std::string&) {};
    const std::vector<Case> cases = {
        {Hit(37, 6, 0), "DlgBanHREndings", none}, {Hit(37, 7, 0), "DlgBanHREndings", none},
        {Hit(37, 8, 4), "DlgBanBooms", booms(0, BAN_ENDS_FILL)},
        {Hit(37, 9, 0), "DlgBanBooms", booms(1, BAN_ENDS_FILL)},
        {Hit(37, 10, 0), "DlgBanBooms", booms(0, BAN_ENDS_FOOT_BRACKET)},
        {Hit(37, 11, 0), "DlgBanBooms", booms(1, BAN_ENDS_FOOT_BRACKET)},
        {Hit(39, 25, 0), "DlgBanHandrail", handrail(1)}, {Hit(39, 29, 0), "DlgBanHandrail", handrail(5)},
        {Hit(39, 30, 0), nullptr, none}, {Hit(37, 5, 0), nullptr, none},
    };
    for (const Case& c : cases) {
        CommandDoc f(kSpiral);
        WithPosts(f);
        CKalvornDoc& d = f.Doc();
        d.SetViewItem(513, 0);
        std::string seen;
        c.watch(f.m_runner, seen);
        d.EditSpiralStairItem(c.hit);
        const std::vector<std::string> expected = c.dialog ? std::vector<std::string>{c.dialog}
                                                           : std::vector<std::string>{};
        EXPECT_EQ(f.m_runner.m_shown, expected) << c.hit;
        EXPECT_EQ(seen, "") << c.hit;
    }
}

// Booms and bars of the inner railing change the inner side part, not the outer one.
TEST(SpiralRailing, BoomsAndBarsOfTheClickedSide)
{
    CommandDoc f(kSpiral);
    WithPosts(f);
    CKalvornDoc& d = f.Doc();
    const ACSpiralBanister& ban = d.m_spiral_stair->m_banister;
    const double outer_before = ban.m_sides[1].m_d0b;
    d.SetViewItem(512, 0);
    f.m_runner.On<DlgBanBoomsRecord>([](DlgBanBoomsRecord& rec) {
        rec.m_start_offset = 12.0;
        return KC_DLG_OK;
    });
    d.EditSpiralStairItem(Hit(21, 8, 0));
    DlgBanBoomsRecord inner;
    FillDlgBanBooms(ban, 0, 0, 0, BAN_ENDS_FILL, inner);
    EXPECT_NEAR(inner.m_start_offset, 12.0, 1e-9);
    EXPECT_DOUBLE_EQ(ban.m_sides[1].m_d0b, outer_before);
    EXPECT_EQ(d.m_undo, 1);
}

}  // namespace

// --- Railing settings from another project ---

namespace {

struct FileDialogScope {
    FileDialogScope() { KCSetFileDialogService(&dialog); }
    ~FileDialogScope() { KCSetFileDialogService(nullptr); }
    KCRecordingFileDialog dialog;
};

// A project of the given kind saved by the project writer, its railing's post profile marked.
std::u16string SavedProject(int kind, const std::string& name, double handrail_h)
{
    CommandDoc src({kind, 2, 0, 3});
    CKalvornDoc& d = src.Doc();
    if (d.m_stair)
        d.m_stair->m_banister.m_prof_handrail[0].m_h = handrail_h;
    else if (d.m_rect_stair)
        d.m_rect_stair->m_banister.m_prof_handrail[0].m_h = handrail_h;
    else
        d.m_spiral_stair->m_banister.m_prof_handrail[0].m_h = handrail_h;
    const std::u16string path = KCFromUtf8(std::string(kctest::TempDir("railing_import")) + "/" + name);
    EXPECT_TRUE(KCSaveProject(d, path.c_str()).Ok()) << name;
    return path;
}

TEST(RailingImport, AcrossKindsWithUndo)
{
    struct Case {
        int from, into;
    };
    const std::vector<Case> cases = {{KC_KIND_RECT_STAIR, KC_KIND_STAIR},
                                     {KC_KIND_SPIRAL_STAIR, KC_KIND_STAIR},
                                     {KC_KIND_STAIR, KC_KIND_SPIRAL_STAIR}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.from) + " into " + std::to_string(c.into);
        const std::u16string path = SavedProject(c.from, "from" + std::to_string(c.from) + ".kc6", 47.5);
        CommandDoc f({c.into, 2, 0, 3});
        CKalvornDoc& d = f.Doc();
        FileDialogScope files;
        files.dialog.m_answers.push_back(path);
        const auto handrail = [&d] {
            return d.m_stair ? d.m_stair->m_banister.m_prof_handrail[0].m_h
                             : d.m_spiral_stair->m_banister.m_prof_handrail[0].m_h;
        };
        const double before = handrail();
        ASSERT_EQ(d.ImportBanisterParameters(), 1) << what;
        EXPECT_DOUBLE_EQ(handrail(), 47.5) << what;
        EXPECT_EQ(d.m_undo, 1) << what;
        EXPECT_EQ(d.IsModified(), 1) << what;
        ASSERT_EQ(files.dialog.m_requests.size(), 1u);
        EXPECT_EQ(files.dialog.m_requests[0].m_filter, u"Kalvorn6 (*.kc6)|*.kc6|");
        d.OnEditUndo();
        EXPECT_DOUBLE_EQ(handrail(), before) << what;
    }
}

TEST(RailingImport, CancelAndRefusedFiles)
{
    CommandDoc f({KC_KIND_STAIR, 2, 0, 3});
    CKalvornDoc& d = f.Doc();
    const ACStair before(*d.m_stair);
    FileDialogScope files;
    EXPECT_EQ(d.ImportBanisterParameters(), 0);  // cancelled
    const std::string text = std::string(kctest::TempDir("railing_import_bad")) + "/text.kc6";
    std::ofstream(text) << "no project";
    files.dialog.m_answers.push_back(KCFromUtf8(text));
    EXPECT_EQ(d.ImportBanisterParameters(), 0);
    EXPECT_EQ(f.m_notes.m_texts.size(), 1u);
    cmdtest::ExpectSame(*d.m_stair, before, "refused file");
    EXPECT_EQ(d.m_undo, 0);
}

}  // namespace
