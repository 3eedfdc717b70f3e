// Origin, construction and stringer records of the stairs with winding or rectangular steps.

#include <cstring>
#include <vector>

#include "document/KIFBNode.h"
#include "document/KIFBProfiles.h"
#include "document/KIFileBuf.h"
#include "document/KIFileKeys.h"
#include "model/ACConstr.h"
#include "model/ACStrings.h"

// Writes the four doubles as one origin struct with instance 0, under the keys KIFBReadOrigin
// looks up; it always returns 0.
int KIFBWriteOrigin(BCTreeFile& tree, double x0, double y0, double z0, double a0)
{
    tree.BeginStruct(KF_ORIGIN_STRUCT, 0);
    tree.WriteDouble(KF_ORIGIN_X0, x0);
    tree.WriteDouble(KF_ORIGIN_Y0, y0);
    tree.WriteDouble(KF_ORIGIN_Z0, z0);
    tree.WriteDouble(KF_ORIGIN_A0, a0);
    tree.EndStruct(KF_ORIGIN_STRUCT, 0);
    return 0;
}

int KIFBReadOrigin(const KIFBNode& obj, double& x0, double& y0, double& z0, double& a0)
{
    const KIFBNode s = obj.Child(KF_ORIGIN_STRUCT, 0);
    // Reads land in a local array first, so the four outputs stay untouched unless every value is
    // present and finite; one missing or non-finite value makes the result -1.
    double v[4];
    if (!s.Valid() || s.Dbl(KF_ORIGIN_X0, v[0]) != 1 || s.Dbl(KF_ORIGIN_Y0, v[1]) != 1 ||
        s.Dbl(KF_ORIGIN_Z0, v[2]) != 1 || s.Dbl(KF_ORIGIN_A0, v[3]) != 1)
        return -1;
    x0 = v[0];
    y0 = v[1];
    z0 = v[2];
    a0 = v[3];
    return 0;
}

// Writes one construction struct under instance 0; the beam offsets are three doubles each and
// every joining and length field exactly two, the same counts KIFBReadConstr demands, so a change
// to an array length must be made on both sides.
int KIFBWriteConstr(const ACConstr& c, BCTreeFile& tree)
{
    tree.BeginStruct(KF_CONSTR_STRUCT, 0);
    tree.WriteInt(KF_CONSTR_VERSION, c.m_version);
    tree.WriteInt(KF_CONSTR_TYPE, c.m_type);
    tree.WriteDoubleArray(KF_CONSTR_DINNER_BEAM, c.m_dinner_beam, 3);
    tree.WriteDoubleArray(KF_CONSTR_DOUTER_BEAM, c.m_douter_beam, 3);
    tree.WriteDouble(KF_CONSTR_DFLOOR, c.m_dfloor);
    tree.WriteDouble(KF_CONSTR_BM_BTM_DELTA, c.m_bm_btm_delta);
    tree.WriteDouble(KF_CONSTR_BM_BTM_DHOR, c.m_bm_btm_dhor);
    tree.WriteDouble(KF_CONSTR_STR_BTM_DCUT, c.m_str_btm_dcut);
    tree.WriteDouble(KF_CONSTR_STR_BTM_DMITER, c.m_str_btm_dmiter);
    tree.WriteDouble(KF_CONSTR_DSTEP_BEAM, c.m_dstep_beam);
    tree.WriteDouble(KF_CONSTR_DSTEP_TOP, c.m_dstep_top);
    tree.WriteDouble(KF_CONSTR_DSTEP_BTM, c.m_dstep_btm);
    tree.WriteDouble(KF_CONSTR_PROFILE_TYPE10_HEIGHT, c.m_profile_type10_height);
    // Each profile goes through KIFBWriteProfiles with a count of one; the reader treats the first
    // as required and the second as optional.
    KIFBWriteProfiles(tree, KF_CONSTR_PROFILE_DATA, &c.m_profile, 1);
    KIFBWriteProfiles(tree, KF_CONSTR_PROFILE_STEP_MOUNT, &c.m_profile_step_mount, 1);
    tree.WriteInt(KF_CONSTR_DSTEP_POS, c.m_dstep_pos);
    tree.WriteInt(KF_CONSTR_USE_STEP_MOUNT, c.m_use_step_mount);
    tree.WriteDouble(KF_CONSTR_LND_DSTEP_TOP, c.m_lnd_dstep_top);
    tree.WriteInt(KF_CONSTR_LND_DSTEP_POS, c.m_lnd_dstep_pos);
    tree.WriteDouble(KF_CONSTR_LND_STEP_D, c.m_lnd_step_d);
    tree.WriteInt(KF_CONSTR_TOPTREAD, c.m_toptread);
    tree.WriteInt(KF_CONSTR_BTMTREAD, c.m_btmtread);
    tree.WriteDouble(KF_CONSTR_TOPTREAD_VAL, c.m_toptread_val);
    tree.WriteDouble(KF_CONSTR_TOPTREAD_STRH, c.m_toptread_strh);
    tree.WriteInt(KF_CONSTR_TOPTREAD_OPT, c.m_toptread_opt);
    tree.WriteIntArray(KF_CONSTR_BM_OUTER_JOINING, c.m_bm_outer_joining, 2);
    tree.WriteIntArray(KF_CONSTR_BM_INNER_JOINING, c.m_bm_inner_joining, 2);
    tree.WriteDoubleArray(KF_CONSTR_BM_OUTER_LEN, c.m_bm_outer_len, 2);
    tree.WriteDoubleArray(KF_CONSTR_OLEN, c.m_olen, 2);
    tree.WriteIntArray(KF_CONSTR_IJOIN, c.m_ijoin, 2);
    tree.WriteIntArray(KF_CONSTR_OJOIN, c.m_ojoin, 2);
    tree.WriteIntArray(KF_CONSTR_LND_IJOIN, c.m_lnd_ijoin, 2);
    tree.EndStruct(KF_CONSTR_STRUCT, 0);
    return 0;
}

// Returns 0 on success and -1 at the first failure. Required values are read straight into c, so
// on failure the fields read before the failing key already hold file values and the rest keep
// their old ones.
int KIFBReadConstr(const KIFBNode& obj, ACConstr& c)
{
    const KIFBNode s = obj.Child(KF_CONSTR_STRUCT, 0);
    if (!s.Valid())
        return -1;
    BCTreeFile& tree = s.Tree();
    // An optional value: its default when absent, a failure when present but not finite.
    auto opt = [&](int key, double& v, double dflt) {
        const int r = s.Dbl(key, v);
        // Dbl gives 1 for a finite value, 0 when absent and -1 when present but not finite; only
        // the absent case takes the default, and the error left by the missed lookup is cleared so
        // later reads don't see it.
        if (r == 0) {
            v = dflt;
            tree.ClearError();
        }
        return r >= 0;
    };
    if (s.Int(KF_CONSTR_VERSION, c.m_version) != 1 || s.Int(KF_CONSTR_TYPE, c.m_type) != 1 ||
        s.Dbls(KF_CONSTR_DINNER_BEAM, c.m_dinner_beam, 3) != 1 || s.Dbls(KF_CONSTR_DOUTER_BEAM, c.m_douter_beam, 3) != 1 ||
        s.Dbl(KF_CONSTR_DFLOOR, c.m_dfloor) != 1 || s.Dbl(KF_CONSTR_BM_BTM_DELTA, c.m_bm_btm_delta) != 1 ||
        s.Dbl(KF_CONSTR_BM_BTM_DHOR, c.m_bm_btm_dhor) != 1)
        return -1;
    // The defaults come from m_bm_btm_delta and m_bm_btm_dhor, which is why those two are read
    // first: a file without the stringer cut values gets the beam values, e.g. a delta of 30 read
    // above becomes m_str_btm_dcut = 30.
    if (!opt(KF_CONSTR_STR_BTM_DCUT, c.m_str_btm_dcut, c.m_bm_btm_delta) ||
        !opt(KF_CONSTR_STR_BTM_DMITER, c.m_str_btm_dmiter, c.m_bm_btm_dhor))
        return -1;
    if (s.Dbl(KF_CONSTR_DSTEP_BEAM, c.m_dstep_beam) != 1 || s.Dbl(KF_CONSTR_DSTEP_TOP, c.m_dstep_top) != 1 ||
        s.Dbl(KF_CONSTR_DSTEP_BTM, c.m_dstep_btm) != 1)
        return -1;
    if (!opt(KF_CONSTR_PROFILE_TYPE10_HEIGHT, c.m_profile_type10_height, 0.0))
        return -1;
    if (KIFBReadProfiles(s, KF_CONSTR_PROFILE_DATA, &c.m_profile, 1) != 1)
        return -1;
    // 1 means read, 0 means absent and is tolerated after clearing the error, and a negative
    // result fails the whole read.
    const int mount = KIFBReadProfiles(s, KF_CONSTR_PROFILE_STEP_MOUNT, &c.m_profile_step_mount, 1);
    if (mount < 0)
        return -1;
    if (mount == 0)
        tree.ClearError();
    // Int returns only 0 or 1, so absence sets the flag to 0 rather than failing.
    if (!s.Int(KF_CONSTR_USE_STEP_MOUNT, c.m_use_step_mount)) {
        c.m_use_step_mount = 0;
        tree.ClearError();
    }
    if (s.Int(KF_CONSTR_DSTEP_POS, c.m_dstep_pos) != 1 || s.Dbl(KF_CONSTR_LND_DSTEP_TOP, c.m_lnd_dstep_top) != 1 ||
        s.Int(KF_CONSTR_LND_DSTEP_POS, c.m_lnd_dstep_pos) != 1 || s.Dbl(KF_CONSTR_LND_STEP_D, c.m_lnd_step_d) != 1 ||
        s.Int(KF_CONSTR_TOPTREAD, c.m_toptread) != 1 || s.Int(KF_CONSTR_BTMTREAD, c.m_btmtread) != 1 ||
        s.Dbl(KF_CONSTR_TOPTREAD_VAL, c.m_toptread_val) != 1)
        return -1;
    // A missing top-tread value falls back to 200.0; a non-finite one fails the read.
    if (!opt(KF_CONSTR_TOPTREAD_STRH, c.m_toptread_strh, 200.0))
        return -1;
    if (s.Int(KF_CONSTR_TOPTREAD_OPT, c.m_toptread_opt) != 1 ||
        s.Ints(KF_CONSTR_BM_OUTER_JOINING, c.m_bm_outer_joining, 2) != 1 ||
        s.Ints(KF_CONSTR_BM_INNER_JOINING, c.m_bm_inner_joining, 2) != 1 ||
        s.Dbls(KF_CONSTR_BM_OUTER_LEN, c.m_bm_outer_len, 2) != 1 || s.Dbls(KF_CONSTR_OLEN, c.m_olen, 2) != 1 ||
        s.Ints(KF_CONSTR_IJOIN, c.m_ijoin, 2) != 1 || s.Ints(KF_CONSTR_OJOIN, c.m_ojoin, 2) != 1 ||
        s.Ints(KF_CONSTR_LND_IJOIN, c.m_lnd_ijoin, 2) != 1)
        return -1;
    return 0;
}

// Writes one stringer struct under the given instance, so several stringers can sit in the same
// parent; KIFBReadStrings must be passed the same instance to find it.
int KIFBWriteStrings(BCTreeFile& tree, const ACStrings& s, int instance)
{
    tree.BeginStruct(KF_STRINGS_STRUCT, instance);
    tree.WriteInt(KF_STR_VERSION, s.m_version);
    tree.WriteDouble(KF_STR_ROUND_MIN_R, s.m_round_min_r);
    tree.WriteDouble(KF_STR_ROUND_MAX_R, s.m_round_max_r);
    tree.WriteDouble(KF_STR_ROUND_MIN_L, s.m_round_min_l);
    tree.WriteDouble(KF_STR_ROUND_MIN_A, s.m_round_min_a);
    // Counts are clamped to 0..ACSTR_MAX_POINTS before writing and the byte array holds exactly
    // that many records: m_nupper = -3 writes 0 and an empty array, a count above the maximum
    // writes only ACSTR_MAX_POINTS records, which keeps the file within the range
    // ReadControlPoints accepts.
    const int nu = s.m_nupper < 0 ? 0 : s.m_nupper > ACSTR_MAX_POINTS ? ACSTR_MAX_POINTS : s.m_nupper;
    const int nl = s.m_nlower < 0 ? 0 : s.m_nlower > ACSTR_MAX_POINTS ? ACSTR_MAX_POINTS : s.m_nlower;
    tree.WriteInt(KF_STR_UPPER_CTRL_CNT, nu);
    // Control points are stored as raw record bytes, so the memory layout of ACStringsControlPoint
    // is their file format.
    tree.WriteByteArray(KF_STR_UPPER_CTRLS, s.m_upper, nu * static_cast<int>(sizeof(ACStringsControlPoint)));
    tree.WriteInt(KF_STR_LOWER_CTRL_CNT, nl);
    tree.WriteByteArray(KF_STR_LOWER_CTRLS, s.m_lower, nl * static_cast<int>(sizeof(ACStringsControlPoint)));
    tree.WriteDouble(KF_STR_MIN_CTRL_DIST, s.m_min_ctrl_dist);
    tree.WriteDouble(KF_STR_MAX_CTRL_DIST0, s.m_max_ctrl_dist0);
    tree.WriteDouble(KF_STR_MAX_CTRL_DIST1, s.m_max_ctrl_dist1);
    tree.WriteInt(KF_STR_CONSTR_MASK, s.m_constr_mask);
    tree.WriteInt(KF_STR_EDGE_OPTIONS, s.m_edge_options);
    tree.EndStruct(KF_STRINGS_STRUCT, instance);
    return 0;
}

namespace {

// A stringer's control points: the count (0..128) and, when above 0, exactly that many records
// whose doubles are finite. 1 read, 0 otherwise.
int ReadControlPoints(const KIFBNode& s, int count_key, int key, std::int32_t& count, ACStringsControlPoint* points)
{
    std::int32_t n = 0;
    // A missing count or one outside 0..ACSTR_MAX_POINTS fails before any byte array is read.
    if (s.Int(count_key, n) != 1 || n < 0 || n > ACSTR_MAX_POINTS)
        return 0;
    constexpr int kSize = static_cast<int>(sizeof(ACStringsControlPoint));
    if (n > 0) {
        // Bytes are validated in a scratch buffer and only then copied, so points and count stay
        // unchanged on failure; the finiteness check covers six doubles starting at byte 16 of
        // each record.
        std::vector<unsigned char> bytes(static_cast<std::size_t>(n) * kSize);
        if (s.Bytes(key, bytes.data(), n * kSize) != 1 || !KIFBRecordsFinite(bytes.data(), n, kSize, 16, 6))
            return 0;
        std::memcpy(points, bytes.data(), bytes.size());
    }
    // Slots past n are reset to value-initialized records, so points from an earlier stringer
    // don't survive behind the new count.
    for (int i = n; i < ACSTR_MAX_POINTS; ++i)
        points[i] = ACStringsControlPoint{};
    count = n;
    return 1;
}

}  // namespace

// Returns 0 or -1; like KIFBReadConstr it writes required fields directly into str, so a failure
// can leave str partly updated.
int KIFBReadStrings(const KIFBNode& obj, int instance, ACStrings& str)
{
    const KIFBNode s = obj.Child(KF_STRINGS_STRUCT, instance);
    if (!s.Valid() || s.Int(KF_STR_VERSION, str.m_version) != 1 || s.Dbl(KF_STR_ROUND_MIN_R, str.m_round_min_r) != 1 ||
        s.Dbl(KF_STR_ROUND_MAX_R, str.m_round_max_r) != 1 || s.Dbl(KF_STR_ROUND_MIN_L, str.m_round_min_l) != 1 ||
        s.Dbl(KF_STR_ROUND_MIN_A, str.m_round_min_a) != 1)
        return -1;
    // Upper points are read before lower ones; a failure in either, including a count out of
    // range, fails the whole read.
    if (!ReadControlPoints(s, KF_STR_UPPER_CTRL_CNT, KF_STR_UPPER_CTRLS, str.m_nupper, str.m_upper) ||
        !ReadControlPoints(s, KF_STR_LOWER_CTRL_CNT, KF_STR_LOWER_CTRLS, str.m_nlower, str.m_lower))
        return -1;
    if (s.Dbl(KF_STR_MIN_CTRL_DIST, str.m_min_ctrl_dist) != 1 || s.Dbl(KF_STR_MAX_CTRL_DIST0, str.m_max_ctrl_dist0) != 1 ||
        s.Dbl(KF_STR_MAX_CTRL_DIST1, str.m_max_ctrl_dist1) != 1 || s.Int(KF_STR_CONSTR_MASK, str.m_constr_mask) != 1)
        return -1;
    // The edge options ("Wangen runden", "Oberseite treppenförmig"): a file written without them
    // leaves the stringer's own as the stair's computation set them.
    if (s.Int(KF_STR_EDGE_OPTIONS, str.m_edge_options) != 1)
        s.Tree().ClearError();
    return 0;
}
