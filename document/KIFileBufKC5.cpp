// Records of the stair with rectangular steps (type 200). Reading fills a fresh ACRectStair,
// recalculates its plan and steps, builds the construction from the stored record, then puts
// the stored stringer control points and the railing on top.

#include <algorithm>
#include <cstdint>

#include "document/KIFBNode.h"
#include "document/KIFBProfiles.h"
#include "document/KIFBStair.h"
#include "document/KIFileBuf.h"
#include "document/KIFileKeys.h"
#include "model/ACRectStair.h"

// Writes one record: the stair-level header, an INFO struct for the layout, origin, construction
// and stringers, and a DIM struct with every dimension. Ceiling, walking-line distances and flight
// limits follow at stair level, with the railing last. ReadStair requires each DIM key written
// here.
int KIFileBufKC5::WriteStair(ACRectStair& s, BCTreeFile& tree, const KIFile3DData& data, std::u16string_view version)
{
    Start();
    if (!WriteStairLevel(s, tree, KIFB_TYPE_RECT_STAIR, data, version))
        return 0;

    tree.BeginStruct(KF_INFO_STRUCT, 0);
    tree.WriteInt(KF_INFO_NFLIGHTS, s.m_info.m_nflights);
    tree.WriteInt(KF_INFO_NWLINES, s.m_info.m_nwlines);
    tree.WriteInt(KF_INFO_DIRECTION, s.m_info.m_direction);
    tree.WriteInt(KF_INFO_USE_WALLS, s.m_info.m_use_walls);
    tree.EndStruct(KF_INFO_STRUCT, 0);

    KIFBWriteOriginConstrStrings(tree, s);

    const ACRectStairDim& d = s.m_dim;
    // Clamped to the range the reader accepts. The kind and going arrays get exactly this many
    // entries, none when it is 0.
    const int c = std::clamp(d.m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    tree.BeginStruct(KF_DIM_STRUCT, 0);
    tree.WriteInt(KF_DIM_DIM_MODE, d.m_mode);
    tree.WriteDouble(KF_DIM_CONSTR_DELTA, d.m_dimcheck_constr_delta);
    tree.WriteInt(KF_DIM_STEPS_DESCR_COUNT, c);
    tree.WriteIntArray(KF_DIM_STEPS_DESCR_TYPE, d.m_steps_descr_kind, c);
    tree.WriteDoubleArray(KF_DIM_STEPS_DESCR_GOING, d.m_steps_descr_going, c);
    tree.WriteDouble(KF_DIM_STEPS_DESCR_LND_LEN, d.m_steps_descr_lnd_len);
    tree.WriteDoubleArray(KF_DIM_STEPS_DESCR_LND_DELTA, d.m_steps_descr_lnd_delta, 2);
    tree.WriteIntArray(KF_DIM_NSTEPS_PER_WLINE, d.m_nsteps, 3);
    tree.WriteDoubleArray(KF_DIM_GOING_OF_WLINE, d.m_going_of_wline, 3);
    tree.WriteInt(KF_DIM_EQUAL_STEPS, d.m_same_stepdata);
    tree.WriteIntArray(KF_DIM_USE_STDSTEP, d.m_use_stdstep, 3);
    KIFBWriteProfiles(tree, KF_DIM_STDSTEP, d.m_stdstep, 3);
    tree.WriteDoubleArray(KF_DIM_STEP_LENGTH, d.m_step_len, 3);
    // Step depth goes under the step-width key, and the reader uses the same pairing.
    tree.WriteDoubleArray(KF_DIM_STEP_WIDTH, d.m_step_depth, 3);
    tree.WriteInt(KF_DIM_NWLINES, d.m_nwlines);
    tree.WriteInt(KF_DIM_NFLIGHTS, d.m_nflights);
    tree.WriteDouble(KF_DIM_STOREY_H, d.m_storey_h);
    tree.WriteDoubleArray(KF_DIM_L, d.m_l, 3);
    tree.WriteDoubleArray(KF_DIM_IL, d.m_il, 3);
    tree.WriteDoubleArray(KF_DIM_W, d.m_w, 3);
    tree.WriteDoubleArray(KF_DIM_A, d.m_a, 2);
    tree.WriteDoubleArray(KF_DIM_OVERLAP, d.m_overlap, 3);
    tree.WriteInt(KF_DIM_TOP_TO_FLOOR, d.m_top_to_floor);
    tree.WriteDouble(KF_DIM_GLAST, d.m_glast);
    tree.WriteIntArray(KF_DIM_GPLUS_IX, d.m_gplus_ix, 3);
    tree.WriteDoubleArray(KF_DIM_GPLUS, d.m_gplus, 3);
    tree.WriteDoubleArray(KF_DIM_DLND, d.m_dlnd, 4);
    tree.WriteDoubleArray(KF_DIM_HLND, d.m_lnd_h, 2);
    tree.WriteDouble(KF_DIM_LW, d.m_lw);
    tree.WriteDouble(KF_DIM_LD, d.m_ld);
    tree.WriteDouble(KF_DIM_STEP_D, d.m_step_d);
    // The common overlap is stored under the wall-overlap key and read back into m_common_overlap.
    tree.WriteDouble(KF_DIM_OVL_WALL, d.m_common_overlap);
    tree.WriteDoubleArray(KF_DIM_DWALL, d.m_dwall, 3);
    tree.WriteDoubleArray(KF_DIM_RISE_OF_WLINE, d.m_rise, 3);
    tree.WriteInt(KF_DIM_NRISES, d.m_nrises);
    tree.WriteInt(KF_DIM_STEP_ADJUST_STRATEGY, d.m_strategy);
    tree.WriteInt(KF_DIM_REDUNDANT_STEPS, d.m_surplus);
    tree.WriteInt(KF_DIM_EQUAL_GOINGS, d.m_equal_goings);
    tree.EndStruct(KF_DIM_STRUCT, 0);

    ACRectStairInfo& in = s.m_info;
    // The ceiling distance belongs to the stair, not to its dimensions, so it is written outside
    // the DIM struct.
    tree.WriteDouble(KF_GLOBAL_DCEILING, s.m_dceiling);
    tree.WriteDoubleArray(KF_GLOBAL_DWLINE, in.m_dwline, 3);
    KIFBWriteFlightLimits(tree, in);

    // The railing is written only for a stair that has banisters.
    if (s.m_nbanisters != 0)
        WriteBanister(s.m_banister, tree);
    return FinishWrite(tree);
}

// Reads a record written by WriteStair. INFO, origin, construction and DIM are required, and each
// missing or out-of-range value fails with its own label. IL, flight limits, walking-line
// distances and ceiling are optional and get defaults. The plan, steps and construction are then
// recalculated in that order, and stringer points and railing are read on top.
int KIFileBufKC5::ReadStair(ACRectStair& s, BCTreeFile& tree)
{
    Start();
    KIFBNode obj;
    if (!ReadStairLevel(s, tree, obj))
        return 0;

    // 1. Layout, normalised.
    const KIFBNode info = obj.Child(KF_INFO_STRUCT, 0);
    if (!info.Valid())
        return Fail(u"INFO");
    ACRectStairInfo& in = s.m_info;
    // Flights and walking lines must each be 1 to 3, and direction exactly 1 or -1. Other values
    // refuse the file rather than being clamped.
    if (info.Int(KF_INFO_NFLIGHTS, in.m_nflights) != 1 || in.m_nflights < 1 || in.m_nflights > 3)
        return Fail(u"INFO 1");
    if (info.Int(KF_INFO_NWLINES, in.m_nwlines) != 1 || in.m_nwlines < 1 || in.m_nwlines > 3)
        return Fail(u"INFO 2");
    if (info.Int(KF_INFO_DIRECTION, in.m_direction) != 1 || (in.m_direction != 1 && in.m_direction != -1))
        return Fail(u"INFO 3");
    if (info.Int(KF_INFO_USE_WALLS, in.m_use_walls) != 1)
        return Fail(u"INFO 5");
    in.Reset();

    // 2. Origin and construction.
    if (KIFBReadOrigin(obj, s.m_x0, s.m_y0, s.m_z0, s.m_a0) != 0)
        return Fail(u"ORIGIN");
    if (KIFBReadConstr(obj, s.m_constr) != 0)
        return Fail(u"CONSTRUCTION");

    // 3. Dimensions and step description.
    const KIFBNode dim = obj.Child(KF_DIM_STRUCT, 0);
    if (!dim.Valid())
        return Fail(u"DIM");
    ACRectStairDim& d = s.m_dim;
    if (dim.Int(KF_DIM_DIM_MODE, d.m_mode) != 1)
        return Fail(u"DIM 1");
    if (dim.Dbl(KF_DIM_CONSTR_DELTA, d.m_dimcheck_constr_delta) != 1)
        return Fail(u"DIM 2");
    std::int32_t c = 0;
    // The count is checked before any array read because it sets how many entries go into the
    // fixed arrays.
    if (dim.Int(KF_DIM_STEPS_DESCR_COUNT, c) != 1 || c < 0 || c > ACRECT_MAX_ENTRIES)
        return Fail(u"DIM 3");
    d.m_steps_descr_count = c;
    // Zeroed in full, so entries past c never keep values the stair held before.
    std::fill(std::begin(d.m_steps_descr_kind), std::end(d.m_steps_descr_kind), 0);
    std::fill(std::begin(d.m_steps_descr_going), std::end(d.m_steps_descr_going), 0.0);
    // Each of the first c kinds must pass IsKnownStepEntry. With c of 0 the check passes
    // trivially.
    if (dim.Ints(KF_DIM_STEPS_DESCR_TYPE, d.m_steps_descr_kind, c) != 1 ||
        !std::all_of(d.m_steps_descr_kind, d.m_steps_descr_kind + c, IsKnownStepEntry))
        return Fail(u"DIM 4");
    if (dim.Dbls(KF_DIM_STEPS_DESCR_GOING, d.m_steps_descr_going, c) != 1)
        return Fail(u"DIM 5");
    if (dim.Dbl(KF_DIM_STEPS_DESCR_LND_LEN, d.m_steps_descr_lnd_len) != 1)
        return Fail(u"DIM 6");
    if (dim.Dbls(KF_DIM_STEPS_DESCR_LND_DELTA, d.m_steps_descr_lnd_delta, 2) != 1)
        return Fail(u"DIM 7");
    if (dim.Ints(KF_DIM_NSTEPS_PER_WLINE, d.m_nsteps, 3) != 1)
        return Fail(u"DIM 8");
    if (dim.Dbls(KF_DIM_GOING_OF_WLINE, d.m_going_of_wline, 3) != 1)
        return Fail(u"DIM 9");
    if (dim.Int(KF_DIM_EQUAL_STEPS, d.m_same_stepdata) != 1)
        return Fail(u"DIM 10");
    if (dim.Ints(KF_DIM_USE_STDSTEP, d.m_use_stdstep, 3) != 1)
        return Fail(u"DIM 11");
    if (KIFBReadProfiles(dim, KF_DIM_STDSTEP, d.m_stdstep, 3) != 1)
        return Fail(u"DIM 12");
    if (dim.Dbls(KF_DIM_STEP_LENGTH, d.m_step_len, 3) != 1)
        return Fail(u"DIM 12a");
    if (dim.Dbls(KF_DIM_STEP_WIDTH, d.m_step_depth, 3) != 1)
        return Fail(u"DIM 12b");
    // The dimensions hold their own walking-line and flight counts, checked with the same range as
    // INFO.
    if (dim.Int(KF_DIM_NWLINES, d.m_nwlines) != 1 || d.m_nwlines < 1 || d.m_nwlines > 3)
        return Fail(u"DIM 14");
    if (dim.Int(KF_DIM_NFLIGHTS, d.m_nflights) != 1 || d.m_nflights < 1 || d.m_nflights > 3)
        return Fail(u"DIM 15");
    if (dim.Dbl(KF_DIM_STOREY_H, d.m_storey_h) != 1)
        return Fail(u"DIM 16");
    if (dim.Dbls(KF_DIM_L, d.m_l, 3) != 1)
        return Fail(u"DIM 17");
    // A result of 1 means read. 0 means absent, so only the tree error is cleared and d.m_il keeps
    // its value. Below 0 fails.
    const int il = dim.Dbls(KF_DIM_IL, d.m_il, 3);
    if (il < 0)
        return Fail(u"DIM_IL");
    if (il == 0)
        tree.ClearError();
    if (dim.Dbls(KF_DIM_W, d.m_w, 3) != 1)
        return Fail(u"DIM 18");
    if (dim.Dbls(KF_DIM_A, d.m_a, 2) != 1)
        return Fail(u"DIM 19");
    // Kept in radians too, so 90 degrees gives about 1.5708.
    for (int i = 0; i < 2; ++i)
        d.m_a_rad[i] = d.m_a[i] * 3.14159265358979323846 / 180.0;
    if (dim.Dbls(KF_DIM_OVERLAP, d.m_overlap, 3) != 1)
        return Fail(u"DIM 20");
    if (dim.Int(KF_DIM_TOP_TO_FLOOR, d.m_top_to_floor) != 1)
        return Fail(u"DIM 21");
    if (dim.Dbl(KF_DIM_GLAST, d.m_glast) != 1)
        return Fail(u"DIM 22");
    if (dim.Ints(KF_DIM_GPLUS_IX, d.m_gplus_ix, 3) != 1)
        return Fail(u"DIM 23");
    if (dim.Dbls(KF_DIM_GPLUS, d.m_gplus, 3) != 1)
        return Fail(u"DIM 24");
    if (dim.Dbls(KF_DIM_DLND, d.m_dlnd, 4) != 1)
        return Fail(u"DIM 25");
    if (dim.Dbls(KF_DIM_HLND, d.m_lnd_h, 2) != 1)
        return Fail(u"DIM 26");
    if (dim.Dbl(KF_DIM_LW, d.m_lw) != 1)
        return Fail(u"DIM 27");
    if (dim.Dbl(KF_DIM_LD, d.m_ld) != 1)
        return Fail(u"DIM 28");
    if (dim.Dbl(KF_DIM_STEP_D, d.m_step_d) != 1)
        return Fail(u"DIM 29");
    if (dim.Dbl(KF_DIM_OVL_WALL, d.m_common_overlap) != 1)
        return Fail(u"DIM 30");
    if (dim.Dbls(KF_DIM_DWALL, d.m_dwall, 3) != 1)
        return Fail(u"DIM 31");
    if (dim.Dbls(KF_DIM_RISE_OF_WLINE, d.m_rise, 3) != 1)
        return Fail(u"DIM 32");
    if (dim.Int(KF_DIM_NRISES, d.m_nrises) != 1)
        return Fail(u"DIM 32a");
    if (dim.Int(KF_DIM_STEP_ADJUST_STRATEGY, d.m_strategy) != 1)
        return Fail(u"DIM 33");
    if (dim.Int(KF_DIM_REDUNDANT_STEPS, d.m_surplus) != 1)
        return Fail(u"DIM 34");
    if (dim.Int(KF_DIM_EQUAL_GOINGS, d.m_equal_goings) != 1)
        return Fail(u"DIM 35");

    // 4. The plan by the dimensioning mode.
    d.RecalcFloorplan();

    // 5. Flight limits, walking-line distances (the middles of the walking areas when absent),
    // ceiling.
    if (obj.Dbls(KF_GLOBAL_INNER_FLLIM, in.m_inner_fllim, 3) < 0 ||
        obj.Dbls(KF_GLOBAL_OUTER_FLLIM, in.m_outer_fllim, 3) < 0 || obj.Dbls(KF_GLOBAL_DWLINE, in.m_dwline, 3) < 0)
        return Fail(u"FLLIM");
    if (obj.Dbls(KF_GLOBAL_INNER_FLLIM, in.m_inner_fllim, 3) != 1)
        std::fill(std::begin(in.m_inner_fllim), std::end(in.m_inner_fllim), 0.0);
    if (obj.Dbls(KF_GLOBAL_OUTER_FLLIM, in.m_outer_fllim, 3) != 1)
        std::fill(std::begin(in.m_outer_fllim), std::end(in.m_outer_fllim), 0.0);
    // Absent distances put each walking line mid-range, so limits of 200 and 600 give 400. Only
    // the first m_nwlines entries are set, up to the array's three.
    if (obj.Dbls(KF_GLOBAL_DWLINE, in.m_dwline, 3) != 1) {
        for (int i = 0; i < in.m_nwlines && i < 3; ++i) {
            double lo = 0.0, hi = 0.0;
            s.GetWLineDistanceLimits(i, lo, hi);
            in.m_dwline[i] = (lo + hi) / 2.0;
        }
    }
    // As with IL, 0 means absent and takes 250, while below 0 fails.
    const int ceiling = obj.Dbl(KF_GLOBAL_DCEILING, s.m_dceiling);
    if (ceiling < 0)
        return Fail(u"GLOBAL_DCEILING");
    if (ceiling == 0)
        s.m_dceiling = 250.0;
    // Clears errors left by the optional keys before recalculation.
    tree.ClearError();

    // 6., 7. Steps, then the construction from the record just read.
    if (s.RecalcRectStair(1, 1) != 0)
        return Fail(u"DIM RC111");
    // The copy hands RecalcFromNewConstr the values as read, even if it writes s.m_constr itself.
    const ACConstr constr(s.m_constr);
    if (s.RecalcFromNewConstr(constr) != 0)
        return Fail(u"CONSTR RC");
    if (s.ConstructStair(1, 1) != 0)
        return Fail(u"CONSTR RC");

    // 8., 9. The stored stringer control points, and the saddled stringers rebuilt on them.
    if (const char16_t* label = KIFBReadStringers(obj, s))
        return Fail(label);
    // Stringer points were read first, so the rebuild uses them. Only the saddled stringers are
    // rebuilt here.
    s.CalculateNewSaddledStrings(0);

    // 10. The railing.
    if (const char16_t* label = KIFBReadRailingOf(obj, s, [] {}))
        return Fail(label);
    return 1;
}
