// The records of the construction dialogs: what their openers fill in from a stair and write
// back after OK.

#include "commands/DlgBottomTreadRecord.h"
#include "commands/DlgConstructionDataRecord.h"
#include "commands/DlgConstructionRecord.h"
#include "commands/DlgLastStepRecord.h"
#include "commands/DlgStepMountRecord.h"
#include "commands/DlgStepsDataRecord.h"
#include "commands/DlgTopTreadRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A construction whose start values of both families differ, so that a mix-up shows.
ACConstr Construction(int type)
{
    // The two families use different start fields: stringers 55/210, beams 7/9. Both differ from
    // the stringer defaults 50/200, so a mix-up or an unwanted reset shows.
    ACConstr c;
    c.m_type = type;
    c.m_dfloor = 120.0;
    c.m_str_btm_dcut = 55.0;
    c.m_str_btm_dmiter = 210.0;
    c.m_bm_btm_delta = 7.0;
    c.m_bm_btm_dhor = 9.0;
    c.m_btmtread = 4;
    c.m_toptread = 2;
    c.m_toptread_val = 25.0;
    c.m_toptread_strh = 180.0;
    c.m_toptread_opt = 0x6;  // one rise, and a bit the dialog does not know
    return c;
}

TEST(BottomTreadRecord, FillsAndWritesBackTheDimensionsOfTheConstructionsFamily)
{
    // dim1 and dim2 are the start values that the record must show for this type.
    struct Case {
        int type;
        double dim1, dim2;  // the family's fields
    };
    // Types 0 and 1 show the beam fields (delta 7, horizontal 9). Types 2 and 3 show the stringer
    // fields (cut 55, miter 210).
    for (const Case c : {Case{0, 7.0, 9.0}, Case{1, 7.0, 9.0}, Case{2, 55.0, 210.0}, Case{3, 55.0, 210.0}}) {
        SCOPED_TRACE(c.type);
        ACConstr constr = Construction(c.type);
        SetDefaultConstrProfile(c.type, constr.m_profile, 0);
        DlgBottomTreadRecord rec;
        // With 1 as the second argument, the record's m_focus_buildup comes out as 1.
        FillDlgBottomTread(constr, 1, rec);
        EXPECT_EQ(rec.m_constr_type, c.type);
        // Stringer types get profile kind 10, and beam types get kind 1.
        EXPECT_EQ(rec.m_profile_kind, c.type >= 2 ? 10 : 1);
        EXPECT_EQ(rec.m_focus_buildup, 1);
        EXPECT_EQ(rec.m_floor_buildup, 120.0);
        EXPECT_EQ(rec.m_start_dim1, c.dim1);
        EXPECT_EQ(rec.m_start_dim2, c.dim2);
        // The option code is 10 × type + m_btmtread, for example 10 × 2 + 4 = 24 for type 2.
        EXPECT_EQ(rec.m_option_code, 10 * c.type + 4);

        rec.m_floor_buildup = 80.0;
        rec.m_start_dim1 = 11.0;
        rec.m_start_dim2 = 333.0;
        // The last digit, 7, must come back as m_btmtread. The type digit is not written back.
        rec.m_option_code = 10 * c.type + 7;
        const ACConstr before = constr;
        ApplyDlgBottomTread(rec, constr);
        EXPECT_EQ(constr.m_dfloor, 80.0);
        EXPECT_EQ(constr.m_btmtread, 7);
        // The two dimensions go only to the fields of the construction's own family. The other
        // family keeps its values from before.
        const bool stringers = c.type >= 2;
        EXPECT_EQ(constr.m_str_btm_dcut, stringers ? 11.0 : before.m_str_btm_dcut);
        EXPECT_EQ(constr.m_str_btm_dmiter, stringers ? 333.0 : before.m_str_btm_dmiter);
        EXPECT_EQ(constr.m_bm_btm_delta, stringers ? before.m_bm_btm_delta : 11.0);
        EXPECT_EQ(constr.m_bm_btm_dhor, stringers ? before.m_bm_btm_dhor : 333.0);
    }
}

TEST(ConstructionRecord, ANewTypeStartsFromItsFamilysDefaults)
{
    // from and to are the construction types. The rest is what DlgConstructionResult must give for
    // the start fields.
    struct Case {
        int from, to;
        int btmtread, toptread;
        double dcut, dmiter, delta, dhor;
    };
    const Case cases[] = {
        {1, 1, 4, 2, 55.0, 210.0, 7.0, 9.0},  // unchanged: as edited
        {0, 2, 3, 1, 50.0, 200.0, 7.0, 9.0},  // beams to stringers
        {1, 3, 3, 1, 50.0, 200.0, 7.0, 9.0},
        {3, 0, 3, 1, 55.0, 210.0, 0.0, 0.0},  // stringers to beams
        {2, 3, 3, 1, 50.0, 200.0, 7.0, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const ACConstr current = Construction(c.from);
        DlgConstructionRecord rec;
        // The second argument 1 appears in the record as m_stair_rect 1. The focus starts on field
        // 0.
        FillDlgConstruction(current, 1, rec);
        EXPECT_EQ(rec.m_focus_field, 0);
        EXPECT_EQ(rec.m_stair_rect, 1);
        rec.m_constr.m_type = c.to;
        // A field with no family default: it must come through in every case, whether or not the
        // type changed.
        rec.m_constr.m_dstep_beam = 12.0;
        // Any change of type, even 2 → 3 inside the stringer family, resets the treads to 3 and 1.
        // Moving to stringers resets the cut and miter to 50/200. Moving to beams sets delta and
        // horizontal to 0, while the other family's fields stay as they were.
        const ACConstr result = DlgConstructionResult(rec, current);
        EXPECT_EQ(result.m_type, c.to);
        EXPECT_EQ(result.m_dstep_beam, 12.0);
        EXPECT_EQ(result.m_btmtread, c.btmtread);
        EXPECT_EQ(result.m_toptread, c.toptread);
        EXPECT_EQ(result.m_str_btm_dcut, c.dcut);
        EXPECT_EQ(result.m_str_btm_dmiter, c.dmiter);
        EXPECT_EQ(result.m_bm_btm_delta, c.delta);
        EXPECT_EQ(result.m_bm_btm_dhor, c.dhor);
    }
}

TEST(ConstructionDataRecord, LandingsFollowTheStairsLayout)
{
    auto winding = std::make_unique<ACStair>();
    // A winding stair with three flights and stringers of type 3.
    winding->m_info.m_nflights = 3;
    winding->m_constr = Construction(3);
    DlgConstructionDataRecord rec;
    FillDlgConstructionData(*winding, rec);
    EXPECT_EQ(rec.m_flights, 3);
    EXPECT_EQ(rec.m_stair_rect, 0);
    // A winding stair always opens with m_landings 0 here, whatever its flight count.
    // m_fixed_height_last 300 and m_profile_pos −1 come from the opener, not from the
    // construction.
    EXPECT_EQ(rec.m_landings, 0);
    EXPECT_EQ(rec.m_constr.m_type, 3);
    EXPECT_EQ(rec.m_fixed_height_last, 300.0);
    EXPECT_EQ(rec.m_profile_pos, -1);

    struct Case {
        int flights, wlines, landings;
    };
    // A rectangular stair gets one landing when it has more than one flight or more than one
    // walking line. One flight with one line gives 0.
    for (const Case c : {Case{1, 1, 0}, Case{1, 2, 1}, Case{2, 2, 1}, Case{3, 3, 1}}) {
        auto rect = std::make_unique<ACRectStair>();
        rect->m_info.m_nflights = c.flights;
        rect->m_info.m_nwlines = c.wlines;
        // The record is reused, so each row also checks that the opener overwrites the previous
        // stair's values.
        FillDlgConstructionData(*rect, rec);
        EXPECT_EQ(rec.m_stair_rect, 1);
        EXPECT_EQ(rec.m_flights, c.flights);
        EXPECT_EQ(rec.m_landings, c.landings) << c.flights << "/" << c.wlines;
    }
    // Applying copies the record's construction into the target, so a changed field arrives there.
    rec.m_constr.m_profile_type10_height = 420.0;
    ACConstr target;
    ApplyDlgConstructionData(rec, target);
    EXPECT_EQ(target.m_profile_type10_height, 420.0);
}

TEST(TopTreadRecord, CodeMeasuresAndTheTwoFlagBits)
{
    auto winding = std::make_unique<ACStair>();
    winding->m_constr = Construction(3);
    winding->m_dim.m_top_to_floor = 1;
    DlgTopTreadRecord rec;
    FillDlgTopTread(*winding, rec);
    // The record keeps a pointer to the stair's own construction, so the stair must outlive the
    // use of the record.
    EXPECT_EQ(rec.m_constr, &winding->m_constr);
    // 312 = type 3 × 100 + floor level 1 × 10 + exit option 2.
    EXPECT_EQ(rec.m_exit_code, 312);
    EXPECT_EQ(rec.m_constr_type, 3);
    EXPECT_EQ(rec.m_ff_level, 1);
    EXPECT_EQ(rec.m_landing_fittings, 0);
    EXPECT_EQ(rec.m_exit_measure, 25.0);
    EXPECT_EQ(rec.m_exit_stringer_height, 180.0);
    // From the flags 0x6, bit 0 is clear, giving m_fittings_like 0, and bit 1 is set, giving
    // m_one_rise 1.
    EXPECT_EQ(rec.m_fittings_like, 0);
    EXPECT_EQ(rec.m_one_rise, 1);

    // The last digit of 311 gives m_toptread 1. The measure and stringer height are written back
    // as typed.
    rec.m_exit_code = 311;
    rec.m_exit_measure = -40.0;
    rec.m_exit_stringer_height = 250.0;
    rec.m_fittings_like = 1;
    rec.m_one_rise = 0;
    ApplyDlgTopTread(rec, winding->m_constr);
    EXPECT_EQ(winding->m_constr.m_toptread, 1);
    EXPECT_EQ(winding->m_constr.m_toptread_val, -40.0);
    EXPECT_EQ(winding->m_constr.m_toptread_strh, 250.0);
    // Bits 0 and 1 come from the record and bit 2 is kept: 0x6 & ~0x3 = 0x4, and with fittings 0x1
    // that gives 0x5.
    EXPECT_EQ(winding->m_constr.m_toptread_opt, 0x5) << "bit 2 stays";

    // A winding stair gave m_landing_fittings 0. A rectangular stair gives 1 from one landing
    // upwards.
    for (const int landings : {0, 1, 2}) {
        auto rect = std::make_unique<ACRectStair>();
        rect->m_info.m_nlandings = landings;
        FillDlgTopTread(*rect, rec);
        EXPECT_EQ(rec.m_landing_fittings, landings >= 1 ? 1 : 0);
    }
}

TEST(LastStepRecord, WindingStairsRecalculateTheConstructionAloneWhenOnlyTheOptionChanged)
{
    // A width of −1 means unchanged, since the stair starts with m_glast −1. recalc is the
    // recalculation that ApplyDlgLastStep must report.
    struct Case {
        const char* name;
        int calc_mode;
        int ff_before, ff_after;
        double width_after;
        DlgLastStepRecalc recalc;
        int ff_in_dim;
        double width_in_dim;
        bool exit_cleared;
    };
    // In calc mode 1, a change of option alone asks for the construction only, while a width or
    // level change asks for the dimensions. In mode 0 the dimensions are always asked for, and the
    // width is never written.
    const Case cases[] = {
        {"option only", 1, 0, 0, -1.0, DlgLastStepRecalc::Construction, 0, -1.0, false},
        {"width", 1, 0, 0, 280.0, DlgLastStepRecalc::Dimensions, 0, 280.0, false},
        {"to the floor", 1, 0, 1, -1.0, DlgLastStepRecalc::Dimensions, 1, -1.0, true},
        {"width at the floor", 1, 1, 1, 20.0, DlgLastStepRecalc::Dimensions, 1, 20.0, true},
        {"measured mode, unchanged", 0, 1, 1, 300.0, DlgLastStepRecalc::Dimensions, 1, -1.0, false},
        {"measured mode, to the floor", 0, 0, 1, 300.0, DlgLastStepRecalc::Dimensions, 1, -1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stair = std::make_unique<ACStair>();
        stair->m_constr = Construction(1);
        stair->m_info.m_calc_mode = c.calc_mode;
        stair->m_dim.m_top_to_floor = c.ff_before;
        stair->m_dim.m_glast = -1.0;
        DlgLastStepRecord rec;
        FillDlgLastStep(*stair, rec);
        EXPECT_EQ(rec.m_constr, &stair->m_constr);
        // 102 + 10 × level, from type 1 × 100 and exit option 2.
        EXPECT_EQ(rec.m_exit_code, 102 + 10 * c.ff_before);
        EXPECT_EQ(rec.m_last_width, -1.0);
        EXPECT_EQ(rec.m_min_width, 50.0);
        // The width field is shown only in calc mode 1.
        EXPECT_EQ(rec.m_hide_width, c.calc_mode == 1 ? 0 : 1);

        // Changes the option from 2 to 1 and keeps the type and level digits.
        rec.m_exit_code = 101 + 10 * c.ff_before;  // the option changes to 1
        rec.m_ff_level = c.ff_after;
        rec.m_last_width = c.width_after;
        // ApplyDlgLastStep writes the level and width into this separate copy, while the stair's
        // own m_dim keeps its value.
        ACStairDim dim = stair->m_dim;
        EXPECT_EQ(ApplyDlgLastStep(rec, *stair, dim), c.recalc);
        EXPECT_EQ(stair->m_constr.m_toptread, 1);
        EXPECT_EQ(dim.m_top_to_floor, c.ff_in_dim);
        EXPECT_EQ(dim.m_glast, c.width_in_dim);
        // The exit flags and measure are cleared in the rows that set the floor level, except in
        // mode 0 when the level was already 1.
        EXPECT_EQ(stair->m_constr.m_toptread_opt, c.exit_cleared ? 0 : 0x6);
        EXPECT_EQ(stair->m_constr.m_toptread_val, c.exit_cleared ? 0.0 : 25.0);
        EXPECT_EQ(stair->m_dim.m_top_to_floor, c.ff_before) << "the stair's own dimensions are not touched";
    }
}

TEST(LastStepRecord, RectangularStairsTakeLevelAndWidthIntoTheirDimensions)
{
    auto stair = std::make_unique<ACRectStair>();
    ASSERT_EQ(stair->InitFromNewType(1, 0, 1, 1), 0);
    stair->m_constr = Construction(2);
    DlgLastStepRecord rec;
    FillDlgLastStep(*stair, rec);
    // 202 is type 2 with level 0 and option 2. A rectangular stair shows the width, filled from
    // its own m_glast.
    EXPECT_EQ(rec.m_exit_code, 202);
    EXPECT_EQ(rec.m_hide_width, 0);
    EXPECT_EQ(rec.m_last_width, stair->m_dim.m_glast);

    // only the option: the dimensions stay
    const ACRectStairDim before = stair->m_dim;
    rec.m_exit_code = 201;
    // The rectangular version returns 0 and writes straight into the stair's own dimensions. A
    // change of option alone leaves m_glast alone and keeps the flags at 0x6.
    EXPECT_EQ(ApplyDlgLastStep(rec, *stair), 0);
    EXPECT_EQ(stair->m_constr.m_toptread, 1);
    EXPECT_EQ(stair->m_dim.m_glast, before.m_glast);
    EXPECT_EQ(stair->m_constr.m_toptread_opt, 0x6);

    // to the floor with a typed width
    rec.m_ff_level = 1;
    rec.m_last_width = 280.0;
    // Reaching the floor with a typed width of 280 stores both in the dimensions and clears the
    // exit flags and measure.
    EXPECT_EQ(ApplyDlgLastStep(rec, *stair), 0);
    EXPECT_EQ(stair->m_dim.m_top_to_floor, 1);
    EXPECT_EQ(stair->m_dim.m_glast, 280.0);
    EXPECT_EQ(stair->m_constr.m_toptread_opt, 0);
    EXPECT_EQ(stair->m_constr.m_toptread_val, 0.0);
}

TEST(StepMountRecord, TheProfileAndItsSupportSettingsGoBothWays)
{
    // A fresh record defaults to profile kind 3, size 30x5, with the supports off.
    DlgStepMountRecord fresh;
    EXPECT_EQ(fresh.m_support_profile.m_kind, 3) << "a flat bar 30 x 5";
    EXPECT_EQ(std::u16string(fresh.m_support_profile.m_size), u"30x5");
    EXPECT_EQ(fresh.m_use_supports, 0);

    ACConstr constr;
    constr.m_use_step_mount = 1;
    constr.m_profile_step_mount.m_hole_pattern = 1;
    constr.m_profile_step_mount.m_extra_a = 15.0;
    constr.m_profile_step_mount.m_extra_b = 25.0;
    constr.m_profile_step_mount.m_extra_c = 3.0;
    DlgStepMountRecord rec;
    // The use flag and every profile value are copied into the record.
    FillDlgStepMount(constr, rec);
    EXPECT_EQ(rec.m_use_supports, 1);
    EXPECT_EQ(rec.m_support_profile.m_hole_pattern, 1);
    EXPECT_EQ(rec.m_support_profile.m_extra_b, 25.0);
    rec.m_use_supports = 0;
    rec.m_support_profile.m_extra_a = 40.0;
    // Writing back copies the use flag and the whole profile. m_extra_c, which was left alone in
    // the record, stays at 3.
    ApplyDlgStepMount(rec, constr);
    EXPECT_EQ(constr.m_use_step_mount, 0);
    EXPECT_EQ(constr.m_profile_step_mount.m_extra_a, 40.0);
    EXPECT_EQ(constr.m_profile_step_mount.m_extra_c, 3.0);
}

TEST(StepsDataRecord, TheLineIsClampedAndTheStepDataGoThroughTheStepMode)
{
    auto stair = std::make_unique<ACRectStair>();
    ASSERT_EQ(stair->InitFromNewType(2, 0, 2, 1), 0);
    stair->m_dim.m_overlap[1] = 40.0;
    stair->m_dim.m_step_len[1] = 900.0;
    stair->m_dim.m_step_depth[1] = 290.0;
    stair->m_dim.m_use_stdstep[1] = 1;
    SetDefaultGratingStep(stair->m_dim.m_stdstep[1]);
    DlgStepsDataRecord rec;
    for (const auto& [asked, used] : std::vector<std::pair<int, int>>{{5, 1}, {1, 1}, {-3, 0}})
        EXPECT_EQ(FillDlgStepsData(*stair, asked, rec), used) << asked;
    FillDlgStepsData(*stair, 1, rec);
    EXPECT_EQ(rec.m_step_length, 900.0);
    EXPECT_EQ(rec.m_step_width, 290.0);
    EXPECT_EQ(rec.m_grating_step, 1);
    EXPECT_EQ(rec.m_grating_profile.m_kind, 51);
    EXPECT_EQ(rec.m_undercut, 40.0);
    EXPECT_EQ(rec.m_all_lines_equal, stair->m_dim.m_same_stepdata);

    // the dimensions take step data only in the step mode
    rec.m_all_lines_equal = 0;
    rec.m_grating_step = 0;
    rec.m_step_width = 300.0;
    // Outside the step mode the apply returns −1 and the step width stays at 290.
    EXPECT_EQ(ApplyDlgStepsData(rec, 1, *stair), -1);
    EXPECT_EQ(stair->m_dim.m_step_depth[1], 290.0);
    // The dimensions take landings from the step data, then switch to mode 1, after which the same
    // record applies.
    stair->m_dim.TakeLandingsFromStepData();
    stair->m_dim.m_mode = 1;
    EXPECT_EQ(ApplyDlgStepsData(rec, 1, *stair), 0);
    EXPECT_EQ(stair->m_dim.m_step_depth[1], 300.0);
    EXPECT_EQ(stair->m_dim.m_use_stdstep[1], 0);
    EXPECT_EQ(stair->m_dim.m_same_stepdata, 0);
}

}  // namespace
