// Records of the spiral stair (type 300). Reading starts from the model's defaults, overrides
// them with the stored values, recalculates the flight and the step shapes, then reads the
// railing and recalculates it.

#include <algorithm>
#include <cstdint>

#include "document/KIFBNode.h"
#include "document/KIFBProfiles.h"
#include "document/KIFBStair.h"
#include "document/KIFileBuf.h"
#include "document/KIFileKeys.h"
#include "model/ACSpiralStair.h"

namespace {

// Value of the info type that WriteStair stores and ReadStair requires; any other stored value
// makes ReadStair fail with "NO SPIRAL".
constexpr std::int32_t kSpiralInfoType = 7;
// The angles a save of ours writes, in degrees (with what a sum may run over): a tread turns
// by at most two full turns (the dimension dialog's turn on one tread), and all treads together
// by at most what the dialogs give them one by one (a tread's own or common angle up to 180, the
// exit tread's up to 270).
constexpr double kMaxTreadAngle = 720.0 + 0.01;
constexpr double kMaxTurn = ACSPIRAL_MAX_STEPS * 180.0 + 270.0 + 0.01;

}  // namespace

// Writes the spiral stair below the common stair level. It returns 0 when that level cannot be
// written, otherwise FinishWrite's result. The structures and keys must stay in step with
// ReadStair, which reads them in the same order and with the same array positions.
int KISpiralFileBuf::WriteStair(ACSpiralStair& s, BCTreeFile& tree, const KIFile3DData& data,
                                std::u16string_view version)
{
    Start();
    if (!WriteStairLevel(s, tree, KIFB_TYPE_SPIRAL_STAIR, data, version))
        return 0;

    tree.BeginStruct(KF_INFO_STRUCT, 0);
    tree.WriteInt(KF_INFO_TYPE, kSpiralInfoType);
    tree.WriteInt(KF_SPIRAL_INFO_DIRECTION, s.m_info.m_direction);
    tree.WriteInt(KF_INFO_WALLS, s.m_info.m_use_walls);
    tree.EndStruct(KF_INFO_STRUCT, 0);
    tree.WriteInt(KF_GLOBAL_SPIRAL_IS_SPIRAL, s.m_is_spiral);
    tree.WriteInt(KF_GLOBAL_SPIRAL_FROM_STEPS, s.m_from_steps);

    KIFBWriteOrigin(tree, s.m_x0, s.m_y0, s.m_z0, s.m_a0);

    ACSpiralConstr& c = s.m_constr;
    // The write also changes the model: the profile is tagged with the record data type before it
    // is stored, which is why the stair is taken by non-const reference.
    c.m_profile.m_reserved0 = KIFB_DT_RECORD_8I12D4S32;
    tree.BeginStruct(KF_CONSTR_STRUCT, 0);
    tree.WriteInt(KF_CONSTR_VERSION, c.m_version);
    tree.WriteInt(KF_CONSTR_TYPE, c.m_type);
    tree.WriteInt(KF_CONSTR_SUBTYPE, c.m_subtype);
    // The order of this key table decides which m_dist entry goes under which key; ReadStair uses
    // the same table, so both must be changed together.
    const int dist_keys[6] = {KF_CONSTR_DFLOOR,   KF_CONSTR_BM_BTM_DELTA, KF_CONSTR_BM_BTM_DHOR,
                              KF_CONSTR_DSTEP_BEAM, KF_CONSTR_DSTEP_TOP,  KF_CONSTR_DSTEP_BTM};
    for (int k = 0; k < 6; ++k)
        tree.WriteDouble(dist_keys[k], c.m_dist[k]);
    KIFBWriteProfiles(tree, KF_CONSTR_PROFILE_DATA, &c.m_profile, 1);
    tree.WriteInt(KF_CONSTR_DSTEP_POS, c.m_dstep_pos);
    tree.WriteDouble(KF_CONSTR_LND_DSTEP_TOP, c.m_lnd_dstep_top);
    tree.WriteInt(KF_CONSTR_LND_DSTEP_POS, c.m_lnd_dstep_pos);
    tree.WriteDouble(KF_CONSTR_LND_STEP_D, c.m_lnd_step_d);
    tree.WriteInt(KF_CONSTR_TOPTREAD, c.m_toptread);
    tree.WriteInt(KF_CONSTR_BTMTREAD, c.m_btmtread);
    tree.WriteDouble(KF_CONSTR_TOPTREAD_VAL, c.m_toptread_val);
    tree.WriteInt(KF_CONSTR_TOPTREAD_OPT, c.m_toptread_opt);
    tree.EndStruct(KF_CONSTR_STRUCT, 0);

    const ACSpiralStairDim& d = s.m_dim;
    // The dimension fields are packed by position under generic keys, for example widths[1] is the
    // outer radius. ReadStair unpacks them by the same positions.
    const double lengths[3] = {d.m_outer_d, d.m_inner_d, d.m_length3};
    const double widths[3] = {d.m_walk_w, d.m_outer_r, d.m_inner_r};
    const double angles[2] = {d.m_rotation, d.m_angle2};
    const double walls[3] = {d.m_dwall, d.m_inner_add, d.m_dwall3};
    tree.BeginStruct(KF_DIM_STRUCT, 0);
    tree.WriteDouble(KF_DIM_STOREY_H, d.m_storey_h);
    tree.WriteDoubleArray(KF_DIM_L, lengths, 3);
    tree.WriteDoubleArray(KF_DIM_W, widths, 3);
    tree.WriteDoubleArray(KF_DIM_A, angles, 2);
    tree.WriteInt(KF_DIM_LNDTOP, d.m_lndtop);
    tree.WriteDouble(KF_DIM_ALNDTOP, d.m_alndtop);
    tree.WriteDouble(KF_DIM_OVERLAP, d.m_overlap);
    tree.WriteInt(KF_DIM_TOP_TO_FLOOR, d.m_top_to_floor);
    tree.WriteDouble(KF_DIM_DLNDTOP, d.m_dlndtop);
    tree.WriteDouble(KF_DIM_STEP_D, d.m_step_d);
    tree.WriteDoubleArray(KF_DIM_DWALL, walls, 3);
    tree.EndStruct(KF_DIM_STRUCT, 0);

    ACSpiralStairSteps& st = s.m_steps;
    // The three standard step profiles get the same data-type tag as the construction profile.
    for (ProfileRecord& r : st.m_std_step)
        r.m_reserved0 = KIFB_DT_RECORD_8I12D4S32;
    // The count is clamped to the range ReadStair accepts, so a stored file reads back. For
    // example, a count of -3 is written as 0, and no per-step arrays follow.
    const int m = std::clamp(st.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    tree.BeginStruct(KF_STEPS_STRUCT, 0);
    tree.WriteDoubleArray(KF_STEPS_RISES, st.m_rises, 3);
    KIFBWriteProfiles(tree, KF_STEPS_STDSTEP, st.m_std_step, 3);
    tree.WriteInt(KF_STEPS_COUNT, m);
    // The per-step arrays are written only for a positive count; ReadStair reads them only in that
    // case.
    if (m > 0) {
        tree.WriteIntArray(KF_STEPS_TYPE, st.m_step_type, m);
        tree.WriteDoubleArray(KF_STEPS_ALPHA, st.m_step_alpha, m);
        tree.WriteDoubleArray(KF_STEPS_DATA1, st.m_step_data, m);
    }
    tree.EndStruct(KF_STEPS_STRUCT, 0);

    // The walking-line distances and the ceiling distance belong to the stair level, not to the
    // steps structure; ReadStair looks for them there.
    tree.WriteDoubleArray(KF_GLOBAL_DWLINE, st.m_dwline, 3);
    tree.WriteDouble(KF_GLOBAL_DCEILING, st.m_dceiling);
    KIFBWriteFlightLimits(tree, st);

    // The railing is written only when the stair has one.
    if (s.m_nbanisters != 0)
        WriteBanister(s.m_banister, tree);
    return FinishWrite(tree);
}

// Returns 1 on success and 0 when the common stair level fails. Otherwise it returns Fail's
// result, with a label naming the first missing or out-of-range item. The model is recalculated
// only after every stored value has been read and checked.
int KISpiralFileBuf::ReadStair(ACSpiralStair& s, BCTreeFile& tree)
{
    Start();
    KIFBNode obj;
    if (!ReadStairLevel(s, tree, obj))
        return 0;

    // 1. A spiral stair, its direction and walls.
    const KIFBNode info = obj.Child(KF_INFO_STRUCT, 0);
    if (!info.Valid())
        return Fail(u"INFO");
    std::int32_t type = 0;
    // Each lookup returns 1 when the key was found and read.
    if (info.Int(KF_INFO_TYPE, type) != 1)
        return Fail(u"INFO 1");
    if (type != kSpiralInfoType)
        return Fail(u"NO SPIRAL");
    // The direction must be 1 or -1; any other stored number fails like a missing key.
    if (info.Int(KF_SPIRAL_INFO_DIRECTION, s.m_info.m_direction) != 1 ||
        (s.m_info.m_direction != 1 && s.m_info.m_direction != -1))
        return Fail(u"INFO 3");
    if (info.Int(KF_INFO_WALLS, s.m_info.m_use_walls) != 1)
        return Fail(u"INFO 5");

    // 2. The two spiral flags.
    if (obj.Int(KF_GLOBAL_SPIRAL_IS_SPIRAL, s.m_is_spiral) != 1)
        s.m_is_spiral = 1;
    if (obj.Int(KF_GLOBAL_SPIRAL_FROM_STEPS, s.m_from_steps) != 1)
        s.m_from_steps = 0;
    // The two flags are optional and take the defaults 1 and 0. The tree's error state is cleared
    // so that a missing flag does not count against the reads that follow.
    tree.ClearError();

    // 3. The model's defaults, which the stored values override.
    s.SpiralSetDefaultValues();

    // 4. Origin, construction, dimensions, steps.
    const KIFBNode origin = obj.Child(KF_ORIGIN_STRUCT, 0);
    // All four origin values are required; the first one missing names the failure.
    if (!origin.Valid())
        return Fail(u"ORIGIN");
    if (origin.Dbl(KF_ORIGIN_X0, s.m_x0) != 1)
        return Fail(u"ORIGIN 1");
    if (origin.Dbl(KF_ORIGIN_Y0, s.m_y0) != 1)
        return Fail(u"ORIGIN 2");
    if (origin.Dbl(KF_ORIGIN_Z0, s.m_z0) != 1)
        return Fail(u"ORIGIN 3");
    if (origin.Dbl(KF_ORIGIN_A0, s.m_a0) != 1)
        return Fail(u"ORIGIN 4");

    const KIFBNode cs = obj.Child(KF_CONSTR_STRUCT, 0);
    if (!cs.Valid())
        return Fail(u"CONSTR");
    ACSpiralConstr& c = s.m_constr;
    // An absent version is read as 0, and the lookup's error is dropped.
    if (cs.Int(KF_CONSTR_VERSION, c.m_version) != 1) {
        c.m_version = 0;
        tree.ClearError();
    }
    if (cs.Int(KF_CONSTR_TYPE, c.m_type) != 1)
        return Fail(u"CONSTR 1");
    // An absent subtype is likewise read as 0.
    if (cs.Int(KF_CONSTR_SUBTYPE, c.m_subtype) != 1) {
        c.m_subtype = 0;
        tree.ClearError();
    }
    const int dist_keys[6] = {KF_CONSTR_DFLOOR,   KF_CONSTR_BM_BTM_DELTA, KF_CONSTR_BM_BTM_DHOR,
                              KF_CONSTR_DSTEP_BEAM, KF_CONSTR_DSTEP_TOP,  KF_CONSTR_DSTEP_BTM};
    // These labels run parallel to the key table. A missing KF_CONSTR_DSTEP_BEAM (index 3), for
    // example, fails with "CONSTR 7".
    const char16_t* dist_labels[6] = {u"CONSTR 4", u"CONSTR 5", u"CONSTR 6", u"CONSTR 7", u"CONSTR 8", u"CONSTR 9"};
    for (int k = 0; k < 6; ++k)
        if (cs.Dbl(dist_keys[k], c.m_dist[k]) != 1)
            return Fail(dist_labels[k]);
    if (KIFBReadProfiles(cs, KF_CONSTR_PROFILE_DATA, &c.m_profile, 1) != 1)
        return Fail(u"CONSTR 10");
    if (cs.Int(KF_CONSTR_DSTEP_POS, c.m_dstep_pos) != 1)
        return Fail(u"CONSTR 11");
    if (cs.Dbl(KF_CONSTR_LND_DSTEP_TOP, c.m_lnd_dstep_top) != 1)
        return Fail(u"CONSTR 12");
    if (cs.Int(KF_CONSTR_LND_DSTEP_POS, c.m_lnd_dstep_pos) != 1)
        return Fail(u"CONSTR 13");
    if (cs.Dbl(KF_CONSTR_LND_STEP_D, c.m_lnd_step_d) != 1)
        return Fail(u"CONSTR 14");
    if (cs.Int(KF_CONSTR_TOPTREAD, c.m_toptread) != 1)
        return Fail(u"CONSTR 15");
    if (cs.Int(KF_CONSTR_BTMTREAD, c.m_btmtread) != 1)
        return Fail(u"CONSTR 16");
    if (cs.Dbl(KF_CONSTR_TOPTREAD_VAL, c.m_toptread_val) != 1)
        return Fail(u"CONSTR 17");
    if (cs.Int(KF_CONSTR_TOPTREAD_OPT, c.m_toptread_opt) != 1)
        return Fail(u"CONSTR 18");
    // Stringer styles in use are 3 to 8; every recalculation entry raises a lower one.
    if (c.m_string_style < 3)
        c.m_string_style = 3;

    const KIFBNode ds = obj.Child(KF_DIM_STRUCT, 0);
    if (!ds.Valid())
        return Fail(u"DIM");
    ACSpiralStairDim& d = s.m_dim;
    double lengths[3], widths[3], angles[2], walls[3];
    if (ds.Dbl(KF_DIM_STOREY_H, d.m_storey_h) != 1)
        return Fail(u"DIM 1");
    // The arrays are read into locals first and then spread into the named fields at the positions
    // WriteStair used.
    if (ds.Dbls(KF_DIM_L, lengths, 3) != 1)
        return Fail(u"DIM 2");
    d.m_outer_d = lengths[0];
    d.m_inner_d = lengths[1];
    d.m_length3 = lengths[2];
    if (ds.Dbls(KF_DIM_W, widths, 3) != 1)
        return Fail(u"DIM 3");
    d.m_walk_w = widths[0];
    d.m_outer_r = widths[1];
    d.m_inner_r = widths[2];
    if (ds.Dbls(KF_DIM_A, angles, 2) != 1)
        return Fail(u"DIM 4");
    // A turn beyond what the treads can take would draw without end.
    if (!(angles[0] >= 0.0 && angles[0] <= kMaxTurn))
        return Fail(u"DIM 4");
    d.m_rotation = angles[0];
    d.m_angle2 = angles[1];
    if (ds.Int(KF_DIM_LNDTOP, d.m_lndtop) != 1)
        return Fail(u"DIM 6");
    if (ds.Dbl(KF_DIM_ALNDTOP, d.m_alndtop) != 1)
        return Fail(u"DIM 8");
    if (ds.Dbl(KF_DIM_OVERLAP, d.m_overlap) != 1)
        return Fail(u"DIM 9");
    if (ds.Int(KF_DIM_TOP_TO_FLOOR, d.m_top_to_floor) != 1)
        return Fail(u"DIM 10");
    if (ds.Dbl(KF_DIM_DLNDTOP, d.m_dlndtop) != 1)
        return Fail(u"DIM 12");
    if (ds.Dbl(KF_DIM_STEP_D, d.m_step_d) != 1)
        return Fail(u"DIM 17");
    if (ds.Dbls(KF_DIM_DWALL, walls, 3) != 1)
        return Fail(u"DIM 19");
    d.m_dwall = walls[0];
    d.m_inner_add = walls[1];
    d.m_dwall3 = walls[2];

    const KIFBNode ss = obj.Child(KF_STEPS_STRUCT, 0);
    if (!ss.Valid())
        return Fail(u"STEPS");
    ACSpiralStairSteps& st = s.m_steps;
    if (ss.Dbls(KF_STEPS_RISES, st.m_rises, 3) != 1)
        return Fail(u"STEPS 2");
    if (KIFBReadProfiles(ss, KF_STEPS_STDSTEP, st.m_std_step, 3) != 1)
        return Fail(u"STEPS 4");
    std::int32_t m = 0;
    // The count is checked before any per-step array is read, because Ints and Dbls fill m entries
    // of the model's fixed-size arrays.
    if (ss.Int(KF_STEPS_COUNT, m) != 1 || m < 0 || m > ACSPIRAL_MAX_STEPS)
        return Fail(u"STEPS 10");
    st.m_nsteps = m;
    if (m > 0) {
        if (ss.Ints(KF_STEPS_TYPE, st.m_step_type, m) != 1)
            return Fail(u"STEPS 11");
        if (ss.Dbls(KF_STEPS_ALPHA, st.m_step_alpha, m) != 1)
            return Fail(u"STEPS 14");
        // The treads' angles share the stair's turn.
        double sum = 0.0;
        for (int k = 0; k < m; ++k) {
            // The comparison is written negated so that a NaN angle is rejected as well. Each
            // tread is bounded alone, and then the running sum is checked against kMaxTurn.
            if (!(st.m_step_alpha[k] >= 0.0 && st.m_step_alpha[k] <= kMaxTreadAngle))
                return Fail(u"STEPS 14");
            sum += st.m_step_alpha[k];
        }
        if (sum > kMaxTurn)
            return Fail(u"STEPS 14");
        if (ss.Dbls(KF_STEPS_DATA1, st.m_step_data, m) != 1)
            return Fail(u"STEPS 15");
    }
    // Entries past the stored ones are steps of the common angle, as the model keeps them.
    for (int k = m; k < ACSPIRAL_MAX_STEPS; ++k) {
        st.m_step_type[k] = SPIRAL_STEP_COMMON;
        // The common angle is taken after the stored rises and tread angles are in place, so the
        // unstored entries follow the stair as read.
        st.m_step_alpha[k] = st.CommonAngle();
        st.m_step_data[k] = 0.0;
    }

    // 5. Flight limits, walking line, ceiling.
    if (obj.Dbls(KF_GLOBAL_INNER_FLLIM, st.m_inner_fllim, 3) != 1)
        return Fail(u"FLLIM 1");
    // The flight limits are required at the stair level, while the steps' own values come from the
    // steps structure.
    if (obj.Dbls(KF_GLOBAL_OUTER_FLLIM, st.m_outer_fllim, 3) != 1)
        return Fail(u"FLLIM 2");
    if (obj.Dbls(KF_GLOBAL_DWLINE, st.m_dwline, 3) != 1)
        return Fail(u"DWLINE 1");
    // A negative result is a read error and fails. A result of 0 means the key is absent: the
    // ceiling distance then takes 250 and the lookup's error is cleared.
    const int ceiling = obj.Dbl(KF_GLOBAL_DCEILING, st.m_dceiling);
    if (ceiling < 0)
        return Fail(u"GLOBAL_DCEILING");
    if (ceiling == 0) {
        st.m_dceiling = 250.0;
        tree.ClearError();
    }

    // 6., 7. The flight with the stored walking-line distance, then steps and railing.
    if (s.SpiralRecalcFlight(0) != 0)
        return Fail(u"RECALC 1");
    // The flight is recalculated first with the stored walking-line distance; only then is the
    // railing reset and calculated against the new flight.
    s.ResetAndCalculateBanister();

    // 8. The railing.
    if (s.m_nbanisters == 0) {
        // Without a stored railing, one railing is calculated afresh with mode 0. Otherwise the
        // stored railing is read and then calculated and recalculated with mode 1; a read error is
        // reported with the railing's own label.
        s.m_nbanisters = 1;
        s.CalculateBanister(0);
    } else {
        if (const int rc = KIFBReadSpiralBanister(obj, s.m_banister); rc != 0)
            return Fail(KIFBRailingLabel(rc));
        s.CalculateBanister(1);
        s.m_banister.Recalc(1);
    }
    // Reaching this point means every required value was present and in range.
    return 1;
}
