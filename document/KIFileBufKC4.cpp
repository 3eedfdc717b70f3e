// Records of the stair with winding steps (type 100). Reading fills a fresh ACStair and
// replays its recalculation chain: the walking line is rebuilt with the stored rise count and
// winder settings, the stored per-step corrections go on top, then construction, stringers and
// railing follow.

#include <algorithm>
#include <cstdint>

#include "document/KIFBNode.h"
#include "document/KIFBStair.h"
#include "document/KIFileBuf.h"
#include "document/KIFileKeys.h"
#include "foundation/core/KCOutput.h"
#include "model/ACStair.h"

int KIFileBufKC4::WriteStair(ACStair& s, BCTreeFile& tree, const KIFile3DData& data, std::u16string_view version)
{
    Start();
    if (!WriteStairLevel(s, tree, KIFB_TYPE_STAIR, data, version))
        return 0;

    tree.BeginStruct(KF_INFO_STRUCT, 0);
    tree.WriteInt(KF_INFO_NFLIGHTS, s.m_info.m_nflights);
    tree.WriteInt(KF_INFO_DIRECTION, s.m_info.m_direction);
    tree.WriteInt(KF_INFO_TOOLING, s.m_info.m_calc_mode);
    tree.WriteInt(KF_INFO_USE_WALLS, s.m_info.m_use_walls);
    tree.EndStruct(KF_INFO_STRUCT, 0);

    KIFBWriteOriginConstrStrings(tree, s);

    const ACStairDim& d = s.m_dim;
    tree.BeginStruct(KF_DIM_STRUCT, 0);
    tree.WriteDouble(KF_DIM_STOREY_H, d.m_storey_h);
    tree.WriteDoubleArray(KF_DIM_L, d.m_l, 3);
    tree.WriteDoubleArray(KF_DIM_W, d.m_w, 3);
    tree.WriteDoubleArray(KF_DIM_A, d.m_a, 2);
    tree.WriteDoubleArray(KF_DIM_GFIRST, d.m_gfirst, 3);
    tree.WriteDouble(KF_DIM_DBTM, d.m_dbtm);
    tree.WriteDouble(KF_DIM_DTOP, d.m_dtop);
    tree.WriteDouble(KF_DIM_OVERLAP, d.m_overlap);
    tree.WriteInt(KF_DIM_TOP_TO_FLOOR, d.m_top_to_floor);
    tree.WriteDouble(KF_DIM_GLAST, d.m_glast);
    tree.WriteDouble(KF_DIM_STEP_D, d.m_step_d);
    tree.WriteDouble(KF_DIM_OVL_WALL, d.m_ovl_wall);
    tree.WriteDoubleArray(KF_DIM_DWALL, d.m_dwall, 3);
    tree.WriteInt(KF_DIM_NRISES, d.m_nrises);
    tree.EndStruct(KF_DIM_STRUCT, 0);

    tree.WriteDouble(KF_GLOBAL_INNER_R, d.m_inner_r);
    tree.WriteDoubleArray(KF_GLOBAL_DWLINE, d.m_dwline, 3);
    tree.WriteDouble(KF_GLOBAL_DCEILING, d.m_dceiling);
    KIFBWriteFlightLimits(tree, s.m_dim);
    const int nmeas = std::clamp(s.m_meas_cnt, 0, ACSTAIR_MEAS_MAX);
    if (nmeas > 0) {
        tree.WriteInt(KF_GLOBAL_MEAS_VAL_CNT, nmeas);
        tree.WriteDoubleArray(KF_GLOBAL_MEAS_INNER_VALS, s.m_meas_inner, nmeas);
        tree.WriteDoubleArray(KF_GLOBAL_MEAS_OUTER_VALS, s.m_meas_outer, nmeas);
        tree.WriteDoubleArray(KF_GLOBAL_MEAS_Z_VALS, s.m_meas_z, nmeas);
    }

    double dparams[ACSTAIR_WLINE_PARAMS];
    std::int32_t iparams[ACSTAIR_WLINE_PARAMS];
    s.GetWLineDoubleParams(dparams, ACSTAIR_WLINE_PARAMS);
    s.GetWLineIntParams(iparams, ACSTAIR_WLINE_PARAMS);
    tree.WriteDoubleArray(KF_WLINE_DPARAMS0, dparams, ACSTAIR_WLINE_PARAMS);
    tree.WriteIntArray(KF_WLINE_IPARAMS0, iparams, ACSTAIR_WLINE_PARAMS);
    // Per step: as many values as the stair has steps (measured values outside mode 1), zeros
    // past the steps the walking line holds.
    double values[ACSTAIR_STEP_VALUES_MAX] = {};
    const int n = s.GetStepEdgeAngles(values);
    tree.WriteDoubleArray(KF_WLINE0_DPROP, values, n);
    s.GetStepBaseAngles(values);
    tree.WriteDoubleArray(KF_WLINE0_DPROP_SV, values, n);
    s.GetStepRotations(values);
    tree.WriteDoubleArray(KF_WLINE0_ROTA, values, n);
    tree.WriteInt(KF_WLINE0_ROTA_VALID, s.m_wline.m_rot_valid);
    std::int32_t props[ACSTAIR_STEP_VALUES_MAX] = {};
    const int have = std::clamp(s.m_wline.GetPointCount(), 0, ACSTAIR_STEP_VALUES_MAX);
    for (int i = 0; i < n && i < have; ++i)
        props[i] = s.m_wline.m_points[i].data;
    tree.WriteIntArray(KF_WLINE0_IPROP1, props, n);

    if (s.m_nbanisters != 0)
        WriteBanister(s.m_banister, tree);
    return FinishWrite(tree);
}

int KIFileBufKC4::ReadStair(ACStair& s, BCTreeFile& tree)
{
    Start();
    KIFBNode obj;
    if (!ReadStairLevel(s, tree, obj))
        return 0;

    // 1. Flights, direction, calculation mode, walls.
    const KIFBNode info = obj.Child(KF_INFO_STRUCT, 0);
    if (!info.Valid())
        return Fail(u"INFO");
    ACStairInfo& in = s.m_info;
    if (info.Int(KF_INFO_NFLIGHTS, in.m_nflights) != 1 || in.m_nflights < 1 || in.m_nflights > 3)
        return Fail(u"INFO 1");
    if (info.Int(KF_INFO_DIRECTION, in.m_direction) != 1 || (in.m_direction != 1 && in.m_direction != -1))
        return Fail(u"INFO 3");
    if (info.Int(KF_INFO_TOOLING, in.m_calc_mode) != 1) {
        in.m_calc_mode = 1;
        tree.ClearError();
    }
    if (info.Int(KF_INFO_USE_WALLS, in.m_use_walls) != 1)
        return Fail(u"INFO 4");

    // 2. Origin and construction.
    if (KIFBReadOrigin(obj, s.m_x0, s.m_y0, s.m_z0, s.m_a0) != 0)
        return Fail(u"ORIGIN");
    if (KIFBReadConstr(obj, s.m_constr) != 0)
        return Fail(u"CONSTRUCTION");

    // 3. Dimensions.
    const KIFBNode dim = obj.Child(KF_DIM_STRUCT, 0);
    if (!dim.Valid())
        return Fail(u"DIM");
    ACStairDim& d = s.m_dim;
    if (dim.Dbl(KF_DIM_STOREY_H, d.m_storey_h) != 1)
        return Fail(u"DIM 1");
    if (dim.Dbls(KF_DIM_L, d.m_l, 3) != 1)
        return Fail(u"DIM 2");
    if (dim.Dbls(KF_DIM_W, d.m_w, 3) != 1)
        return Fail(u"DIM 3");
    if (dim.Dbls(KF_DIM_A, d.m_a, 2) != 1)
        return Fail(u"DIM 4");
    if (dim.Dbls(KF_DIM_GFIRST, d.m_gfirst, 3) != 1)
        return Fail(u"DIM 5");
    if (dim.Dbl(KF_DIM_DBTM, d.m_dbtm) != 1)
        return Fail(u"DIM 7");
    if (dim.Dbl(KF_DIM_DTOP, d.m_dtop) != 1)
        return Fail(u"DIM 8");
    if (dim.Dbl(KF_DIM_OVERLAP, d.m_overlap) != 1)
        return Fail(u"DIM 9");
    if (dim.Int(KF_DIM_TOP_TO_FLOOR, d.m_top_to_floor) != 1)
        return Fail(u"DIM 10");
    if (dim.Dbl(KF_DIM_GLAST, d.m_glast) != 1)
        return Fail(u"DIM 12");
    if (dim.Dbl(KF_DIM_STEP_D, d.m_step_d) != 1)
        return Fail(u"DIM 17");
    const int ovl = dim.Dbl(KF_DIM_OVL_WALL, d.m_ovl_wall);
    if (ovl < 0)
        return Fail(u"DIM_OVL_WALL");
    if (ovl == 0) {
        d.m_ovl_wall = d.m_overlap;
        tree.ClearError();
    }
    if (dim.Dbls(KF_DIM_DWALL, d.m_dwall, 3) != 1)
        return Fail(u"DIM 19");
    // Without the count, a stair of calculation mode 1 still tells it: it stores one value per
    // step point of its walking line (the count is found below). Measured stairs take their
    // steps from the measures.
    std::int32_t stored_points = 0;
    if (dim.Int(KF_DIM_NRISES, d.m_nrises) != 1) {
        tree.ClearError();
        d.m_nrises = 20;
        double probe = 0.0;
        if (in.m_calc_mode == 1 && obj.Dbls(KF_WLINE0_DPROP, &probe, 0) == 1)
            stored_points = tree.GetLastArrayLength();
        tree.ClearError();
        if (stored_points < 1 || stored_points > ACSTAIR_STEP_VALUES_MAX)
            stored_points = 0;
    }

    // 4. Derived dimensions.
    d.CalcDerivedDims(in.m_calc_mode, in.m_nflights);

    // 5. Stair-level values.
    if (obj.Dbl(KF_GLOBAL_INNER_R, d.m_inner_r) != 1)
        return Fail(u"INNER_R");
    std::int32_t nmeas = 0;
    if (obj.Int(KF_GLOBAL_MEAS_VAL_CNT, nmeas) != 1) {
        nmeas = 0;
        tree.ClearError();
    }
    if (nmeas < 0 || nmeas > ACSTAIR_MEAS_MAX)
        return Fail(u"MEAS_VAL_CNT");
    std::fill(std::begin(s.m_meas_inner), std::end(s.m_meas_inner), 0.0);
    std::fill(std::begin(s.m_meas_outer), std::end(s.m_meas_outer), 0.0);
    std::fill(std::begin(s.m_meas_z), std::end(s.m_meas_z), 0.0);
    s.m_meas_cnt = nmeas;
    if (nmeas > 0) {
        if (obj.Dbls(KF_GLOBAL_MEAS_INNER_VALS, s.m_meas_inner, nmeas) != 1)
            return Fail(u"MEAS_INNER_VALS");
        if (obj.Dbls(KF_GLOBAL_MEAS_OUTER_VALS, s.m_meas_outer, nmeas) != 1)
            return Fail(u"MEAS_OUTER_VALS");
        if (obj.Dbls(KF_GLOBAL_MEAS_Z_VALS, s.m_meas_z, nmeas) != 1)
            return Fail(u"MEAS_Z_VALS");
    }
    if (obj.Dbls(KF_GLOBAL_DWLINE, d.m_dwline, 3) != 1)
        return Fail(u"DWLINE 1");
    if (obj.Dbls(KF_GLOBAL_INNER_FLLIM, d.m_inner_fllim, 3) != 1)
        return Fail(u"FLLIM 1");
    if (obj.Dbls(KF_GLOBAL_OUTER_FLLIM, d.m_outer_fllim, 3) != 1)
        return Fail(u"FLLIM 2");
    const int ceiling = obj.Dbl(KF_GLOBAL_DCEILING, d.m_dceiling);
    if (ceiling < 0)
        return Fail(u"GLOBAL_DCEILING");
    if (ceiling == 0) {
        d.m_dceiling = 250.0;
        tree.ClearError();
    }

    // 6. The walking line's settings (rise count and winders) in calculation mode 1 (a measured
    // stair takes them after its steps, below).
    const bool solutions = in.m_calc_mode == 1;
    double dparams[ACSTAIR_WLINE_PARAMS];
    std::int32_t iparams[ACSTAIR_WLINE_PARAMS];
    if (solutions) {
        if (obj.Dbls(KF_WLINE_DPARAMS0, dparams, ACSTAIR_WLINE_PARAMS) != 1)
            return Fail(u"WLINEDP 0");
        s.SetWLineDoubleParams(dparams, ACSTAIR_WLINE_PARAMS);
        if (obj.Ints(KF_WLINE_IPARAMS0, iparams, ACSTAIR_WLINE_PARAMS) != 1)
            return Fail(u"WLINEIP 0");
        s.SetWLineIntParams(iparams, ACSTAIR_WLINE_PARAMS);
    }

    // 7. The stair without its construction, keeping the stored number of rises.
    s.m_constr_switch = 0;
    int recalc = -1;
    if (stored_points > 0) {
        // The rise count whose walking line has as many step points as were stored: the points
        // lie one or two below the rises, by the top step and the floor exit.
        for (int extra : {1, 2, 0, 3}) {
            d.m_nrises = stored_points + extra;
            recalc = s.RecalcKC4Stair(0, 0, 1);
            if (recalc == 0 && s.m_wline.GetPointCount() == stored_points)
                break;
        }
    } else {
        recalc = s.RecalcKC4Stair(0, 0, 1);
    }
    s.m_constr_switch = 1;
    if (recalc != 0)
        return Fail(u"DIM RC11");

    // 8. Winders distributed with the stored settings, then the stored per-step corrections. A
    // measured stair's steps follow its measures: its walking line only keeps the settings saved
    // with it (a file without them leaves the defaults).
    if (!solutions) {
        if (obj.Dbls(KF_WLINE_DPARAMS0, dparams, ACSTAIR_WLINE_PARAMS) == 1)
            s.SetWLineDoubleParams(dparams, ACSTAIR_WLINE_PARAMS);
        if (obj.Ints(KF_WLINE_IPARAMS0, iparams, ACSTAIR_WLINE_PARAMS) == 1)
            s.SetWLineIntParams(iparams, ACSTAIR_WLINE_PARAMS);
        tree.ClearError();
    } else {
        s.SetWLineDoubleParams(dparams, ACSTAIR_WLINE_PARAMS);
        s.SetWLineIntParams(iparams, ACSTAIR_WLINE_PARAMS);
        s.RebalanceAndRecalc();
        const int n = std::clamp(s.m_wline.GetPointCount(), 0, ACSTAIR_STEP_VALUES_MAX);
        double values[ACSTAIR_STEP_VALUES_MAX];
        if (obj.Dbls(KF_WLINE0_DPROP, values, n) != 1) {
            OutputErrorMessage(u"size=%d", n);
            return Fail(u"WLINEDPROP 0");
        }
        s.SetStepEdgeAngles(values, n);
        if (obj.Dbls(KF_WLINE0_DPROP_SV, values, n) != 1)
            return Fail(u"WLINEDP0SV 0");
        s.SetStepBaseAngles(values, n);
        if (obj.Dbls(KF_WLINE0_ROTA, values, n) != 1)
            return Fail(u"WLINE0ROTA 0");
        s.SetStepRotations(values, n);
        if (obj.Int(KF_WLINE0_ROTA_VALID, s.m_wline.m_rot_valid) != 1)
            return Fail(u"WLINE0ROTAV 1");
        std::int32_t props[ACSTAIR_STEP_VALUES_MAX];
        if (obj.Ints(KF_WLINE0_IPROP1, props, n) != 1)
            return Fail(u"WLINEIP0 1");
        s.SetStepIntProps(props, n);
        if (s.SetSteps() != 0)
            return Fail(u"STEPS RC");
    }

    // 9. Construction and railing.
    if (s.CalculateConstructionAndBanister(0, 0) != 0)
        return Fail(u"CONSTR RC");

    // 10., 11. The stored stringer control points, and the stringers rebuilt on them.
    if (const char16_t* label = KIFBReadStringers(obj, s))
        return Fail(label);
    s.CalculateNewLateralStrings(0);
    s.CalculateNewSaddledStrings(0);

    // 12. The railing: a fresh one for a stair saved without, else the stored one. Lateral
    // stringers carry its posts: it takes the stringers as their stored control points shaped
    // them, not as they stood before.
    if (const char16_t* label = KIFBReadRailingOf(obj, s, [&] {
            if (s.m_info.m_calc_mode != 0) {
                s.CopyStringLinesToBanister(0, 0);
                s.CopyStringLinesToBanister(0, 1);
            }
        }))
        return Fail(label);
    return 1;
}
