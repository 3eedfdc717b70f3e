// Railing records: the railing of the stairs with winding or rectangular steps (six side parts)
// and the railing of the spiral stair (two sides), their full readers, the import subsets and
// the writers.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "document/KIFBNode.h"
#include "document/KIFBProfiles.h"
#include "document/KIFileBuf.h"
#include "document/KIFileKeys.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"

namespace {

// The file's size of one post or control record: the byte arrays hold count × 64 bytes, e.g. 3
// posts are 192 bytes.
constexpr int kRecordSize = 64;  // posts and control points

// The side's posts: a count of 0..128 and, when above 0, exactly that many records whose
// doubles are finite and whose stations do not go back. Two posts at one station (earlier
// saves wrote them where a side's post range had shrunk) are read as one, the corner post
// where one of them is, with a line in the error list. 1 read, 0 otherwise.
int ReadPosts(const KIFBNode& s, std::int32_t& count, PostRecord* posts, int max)
{
    std::int32_t n = 0;
    // A missing count fails here, unlike the optional control count.
    if (s.Int(KF_BANSP_POSTS_COUNT, n) != 1 || n < 0 || n > max)
        return 0;
    // Records are read into a buffer first, so a failure returns before `posts` or `count` change.
    std::vector<PostRecord> read(static_cast<std::size_t>(n));
    if (n > 0) {
        if (s.Bytes(KF_BANSP_POSTS, read.data(), n * kRecordSize) != 1 ||
            !KIFBRecordsFinite(read.data(), n, kRecordSize, 16, 6))
            return 0;
        // The first record is always kept. A later one with a greater station is appended, a
        // smaller station fails the whole read, and an equal one merges with the last kept record.
        // Example: stations 0, 500, 500, 1000 keep 3 records and write one error line.
        std::size_t kept = 1;
        for (std::size_t i = 1; i < read.size(); ++i) {
            PostRecord& last = read[kept - 1];
            if (read[i].m_station < last.m_station)
                return 0;
            if (read[i].m_station > last.m_station) {
                read[kept++] = read[i];
                continue;
            }
            OutputErrorMessage(u"Zwei Pfosten bei Station %.1f: einer wurde entfernt.", last.m_station);
            // KeptOfTwoPosts decides which of the two records survives; the other is dropped.
            if (KeptOfTwoPosts(last, read[i]))
                last = read[i];
        }
        read.resize(kept);
        // From here on, the count after merging is the one stored and the one the tail clearing
        // starts from.
        n = static_cast<std::int32_t>(kept);
        std::memcpy(posts, read.data(), sizeof(PostRecord) * read.size());
    }
    // Records past the count are reset, so no stale posts stay behind after reading fewer; with a
    // count of 0 all of them are reset.
    for (int i = n; i < max; ++i)
        posts[i] = PostRecord{};
    count = n;
    return 1;
}

// The control points: an optional count (0 when absent) of 0..16 and its records.
int ReadControls(const KIFBNode& s, std::int32_t& count, ControlRecord* controls)
{
    std::int32_t n = 0;
    // A control count that cannot be read counts as 0. The tree's error is cleared so it does not
    // fail the reads that follow.
    if (s.Int(KF_BANSP_CONTROL_COUNT, n) != 1) {
        n = 0;
        s.Tree().ClearError();
    }
    // A negative count or one above BAN_MAX_CONTROLS fails the read before anything is copied.
    if (n < 0 || n > BAN_MAX_CONTROLS)
        return 0;
    if (n > 0) {
        std::vector<ControlRecord> read(static_cast<std::size_t>(n));
        if (s.Bytes(KF_BANSP_CONTROLS, read.data(), n * kRecordSize) != 1 ||
            !KIFBRecordsFinite(read.data(), n, kRecordSize, 16, 6))
            return 0;
        std::memcpy(controls, read.data(), sizeof(ControlRecord) * static_cast<std::size_t>(n));
    }
    for (int i = n; i < BAN_MAX_CONTROLS; ++i)
        controls[i] = ControlRecord{};
    count = n;
    return 1;
}

// A spiral foot-bracket mode: stored as a double holding a whole number within int range.
int ReadWholeMode(const KIFBNode& s, int key, int& mode)
{
    double v = 0.0;
    // Dbl answering 0 is taken as an absent key: the mode becomes 0 and the tree's error is
    // cleared.
    const int r = s.Dbl(key, v);
    if (r == 0) {
        mode = 0;
        s.Tree().ClearError();
        return 1;
    }
    // Example: 2.0 gives 2, while 2.5 or a value beyond int range fails the read.
    if (r < 0 || v != std::trunc(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    mode = static_cast<int>(v);
    return 1;
}

int CheckWritten(BCTreeFile& tree, const char16_t* message)
{
    // The writes before this are not checked one by one; the tree's error state is looked at once,
    // and the message goes to the user.
    if (tree.GetError() != BCTF_ERR_NONE) {
        KCNotifyUser(message);
        return -1;
    }
    return 0;
}

// The six profile pairs the railings of every kind carry, in file order.
template <class Banister>
void WriteProfilePairs(BCTreeFile& tree, const Banister& b)
{
    // The order must match ReadProfilePairs, which reads the same six keys.
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_HANDRAIL, b.m_prof_handrail, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_POST, b.m_prof_post, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_BEAM, b.m_prof_bar, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_UPPER_BOOM, b.m_prof_upper_boom, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_LOWER_BOOM, b.m_prof_lower_boom, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_FOOT_BRACKET, b.m_prof_fb, 2);
}

// The post and fill settings both kinds of side part store alike, from the post distances to
// the steps to the largest gap between bars.
template <class SidePart>
void WritePostSettings(BCTreeFile& tree, const SidePart& sp)
{
    tree.WriteDouble(KF_BANSP_POST_STEP_DS0, sp.m_post_step_ds0);
    tree.WriteDouble(KF_BANSP_POST_STEP_DS1, sp.m_post_step_ds1);
    tree.WriteDouble(KF_BANSP_POST_STEP_DS2, sp.m_post_step_ds2);
    tree.WriteDouble(KF_BANSP_POST_STEP_DL, sp.m_post_step_dl);
    tree.WriteInt(KF_BANSP_POST_MEASUREMENT, sp.m_post_measurement);
    tree.WriteDouble(KF_BANSP_DHR_POST, sp.m_dhr_post);
    tree.WriteDouble(KF_BANSP_POST_HR_DZ, sp.m_post_hr_dz);
    tree.WriteInt(KF_BANSP_POST_ENDING, sp.m_post_ending);
    tree.WriteInt(KF_BANSP_POST_STRAT, sp.m_post_strat);
    tree.WriteInt(KF_BANSP_USE_RASTER, sp.m_use_raster);
    tree.WriteDouble(KF_BANSP_DSTEP_RASTER, sp.m_dstep_raster);
    tree.WriteDouble(KF_BANSP_MIN_DPOST, sp.m_min_dpost);
    tree.WriteDouble(KF_BANSP_POST_FILL_D, sp.m_post_fill_d);
    // Capped on writing, so a saved file never holds a fill-beam count that ReadSideParts refuses.
    tree.WriteInt(KF_BANSP_FILL_NBEAMS, std::min(sp.m_fill_nbeams, KIFB_MAX_FILL_BEAMS));
    tree.WriteDouble(KF_BANSP_FILL_DMAX, sp.m_fill_dmax);
}

template <class SidePart>
void ReadPostSettings(KIFBReadSeq& r, SidePart& sp)
{
    // Same keys as WritePostSettings, all required. The fill-beam count is taken as it stands
    // here; ReadSideParts checks it afterwards.
    r.Dbl(KF_BANSP_POST_STEP_DS0, sp.m_post_step_ds0);
    r.Dbl(KF_BANSP_POST_STEP_DS1, sp.m_post_step_ds1);
    r.Dbl(KF_BANSP_POST_STEP_DS2, sp.m_post_step_ds2);
    r.Dbl(KF_BANSP_POST_STEP_DL, sp.m_post_step_dl);
    r.Int(KF_BANSP_POST_MEASUREMENT, sp.m_post_measurement);
    r.Dbl(KF_BANSP_DHR_POST, sp.m_dhr_post);
    r.Dbl(KF_BANSP_POST_HR_DZ, sp.m_post_hr_dz);
    r.Int(KF_BANSP_POST_ENDING, sp.m_post_ending);
    r.Int(KF_BANSP_POST_STRAT, sp.m_post_strat);
    r.Int(KF_BANSP_USE_RASTER, sp.m_use_raster);
    r.Dbl(KF_BANSP_DSTEP_RASTER, sp.m_dstep_raster);
    r.Dbl(KF_BANSP_MIN_DPOST, sp.m_min_dpost);
    r.Dbl(KF_BANSP_POST_FILL_D, sp.m_post_fill_d);
    r.Int(KF_BANSP_FILL_NBEAMS, sp.m_fill_nbeams);
    r.Dbl(KF_BANSP_FILL_DMAX, sp.m_fill_dmax);
}

// The six profile pairs of a railing; `keep_fb`: the foot-bracket pair is left as it was when
// absent.
template <class Banister>
void ReadProfilePairs(KIFBReadSeq& r, Banister& b, bool keep_fb)
{
    r.Profiles(KF_BAN_PROFILE_HANDRAIL, b.m_prof_handrail, 2);
    r.Profiles(KF_BAN_PROFILE_POST, b.m_prof_post, 2);
    r.Profiles(KF_BAN_PROFILE_BEAM, b.m_prof_bar, 2);
    r.Profiles(KF_BAN_PROFILE_UPPER_BOOM, b.m_prof_upper_boom, 2);
    r.Profiles(KF_BAN_PROFILE_LOWER_BOOM, b.m_prof_lower_boom, 2);
    // Only the foot-bracket pair may be kept when absent; the other five pairs are always read.
    r.Profiles(KF_BAN_PROFILE_FOOT_BRACKET, b.m_prof_fb, 2, keep_fb);
}

// Side parts 0..n-1 of a railing structure, each by `read` (0 read): 0 when all were there and
// read, -1 at the first missing or failing one, KIFB_FILL_BEAMS_REFUSED when one holds more
// fill beams than the railing dialog gives (the drawings and parts of each beam count grow
// with its square).
template <class SidePart, int N, class Read>
int ReadSideParts(const KIFBNode& s, SidePart (&parts)[N], Read read)
{
    // Side parts are found by instance 0..N-1, with N from the array: 6 for the railings of kinds
    // 1000 and 2000, 2 for the spiral stair.
    for (int k = 0; k < N; ++k) {
        const KIFBNode sp = s.Child(KF_BANSP_STRUCT, k);
        if (!sp.Valid() || read(sp, parts[k]) != 0)
            return -1;
        // Checked after the side part was read, so the refused count stays in the side part and
        // the earlier parts stay read.
        if (parts[k].m_fill_nbeams > KIFB_MAX_FILL_BEAMS) {
            OutputErrorMessage(u"BANSP_FILL_NBEAMS: %d Füllstäbe (höchstens %d).", parts[k].m_fill_nbeams,
                               KIFB_MAX_FILL_BEAMS);
            return KIFB_FILL_BEAMS_REFUSED;
        }
    }
    return 0;
}

// The seven side-part values the railing import takes (all required).
template <class SidePart>
void ReadImportedSideValues(KIFBReadSeq& r, SidePart& sp)
{
    // The import reads only these values; every other field of the side part keeps its value.
    r.Dbl(KF_BANSP_DHR, sp.m_dhr);
    r.Dbl(KF_BANSP_DHR_POST, sp.m_dhr_post);
    r.Dbl(KF_BANSP_POST_HR_DZ, sp.m_post_hr_dz);
    r.Int(KF_BANSP_POST_ENDING, sp.m_post_ending);
    r.Dbl(KF_BANSP_POST_FILL_D, sp.m_post_fill_d);
    r.Int(KF_BANSP_FILL_NBEAMS, sp.m_fill_nbeams);
    r.Dbl(KF_BANSP_FILL_DMAX, sp.m_fill_dmax);
}

// The railing values shared by the full reader and the import of kinds 1000 and 2000, up to
// the beam-to-boom and boom-to-post distances.
template <class Banister>
void ReadFillAndBooms(KIFBReadSeq& r, Banister& b, bool fill_d_first)
{
    // True for kinds 1000 and 2000, false for the spiral stair. FILL_D is optional and becomes
    // 10.0 when absent; FILL_DELTA is required.
    if (fill_d_first) {
        r.OptDbls(KF_BAN_FILL_D, b.m_fill_d, 2, 10.0);
        r.Dbls(KF_BAN_FILL_DELTA, b.m_fill_delta, 2);
    } else {
        r.Dbls(KF_BAN_FILL_DELTA, b.m_fill_delta, 2);
        r.OptDbls(KF_BAN_FILL_D, b.m_fill_d, 2, 10.0);
    }
    r.OptDbls(KF_BAN_FILL_DLOWER, b.m_fill_dlower, 2, 0.0);
    r.OptDbls(KF_BAN_FILL_DUPPER, b.m_fill_dupper, 2, 0.0);
    r.Dbls(KF_BAN_DBEAMBOOM0, b.m_dbeamboom0, 2);
    r.Dbls(KF_BAN_DBEAMBOOM1, b.m_dbeamboom1, 2);
    r.Dbls(KF_BAN_DBOOMPOST0, b.m_dboompost0, 2);
    r.Dbls(KF_BAN_DBOOMPOST1, b.m_dboompost1, 2);
}

}  // namespace

const char16_t* KIFBRailingLabel(int result)
{
    // The refused fill-beam count gets its own key as label; any other non-zero result reads
    // "BANISTER".
    return result == KIFB_FILL_BEAMS_REFUSED ? u"BANSP_FILL_NBEAMS" : u"BANISTER";
}

// ---------------------------------------------------------------------------------------------
// Kinds 1000 and 2000

namespace {

// A side part with the end modes `r1` (handrail, fill, foot bracket) in place of its own.
int WriteSidePartWithEnds(const ACBanisterSidePart& sp, const double r1[3], BCTreeFile& tree, int instance)
{
    // Both R1 values and R1FB come from `r1`, and VALID_MASK from ChosenElements(), not from
    // m_valid_mask, so the file carries the chosen state rather than the stored fields.
    tree.BeginStruct(KF_BANSP_STRUCT, instance);
    tree.WriteInt(KF_BANSP_TYPE, sp.m_type);
    tree.WriteInt(KF_BANSP_VALID_MASK, sp.ChosenElements());
    tree.WriteInt(KF_BANSP_MASK, sp.m_mask);
    tree.WriteDouble(KF_BANSP_R0, sp.m_r0);
    tree.WriteDouble(KF_BANSP_R1, r1[0]);
    tree.WriteDouble(KF_BANSP_D0, sp.m_d0);
    tree.WriteDouble(KF_BANSP_D1, sp.m_d1);
    tree.WriteDouble(KF_BANSP_CR0, sp.m_cr0);
    tree.WriteDouble(KF_BANSP_CR1, sp.m_cr1);
    tree.WriteDouble(KF_BANSP_HHR_LND, sp.m_hhr_lnd);
    tree.WriteDouble(KF_BANSP_HHR_STEP, sp.m_hhr_step);
    tree.WriteDouble(KF_BANSP_DHR, sp.m_dhr);
    tree.WriteDouble(KF_BANSP_UPPER_BOOM_DHANDRAIL, sp.m_upper_boom_dhandrail);
    tree.WriteDouble(KF_BANSP_LOWER_BOOM_DSTEP, sp.m_lower_boom_dstep);
    tree.WriteDouble(KF_BANSP_LOWER_BOOM_DLND, sp.m_lower_boom_dlnd);
    tree.WriteInt(KF_BANSP_MEASURE_BOOMS, sp.m_measure_booms);
    tree.WriteInt(KF_BANSP_BASELINE, sp.m_baseline);
    tree.WriteInt(KF_BANSP_ALIGN_MASK, sp.m_align_mask);
    tree.WriteInt(KF_BANSP_FILL_SUB, sp.m_fill_sub);
    tree.WriteDouble(KF_BANSP_R0B, sp.m_r0b);
    tree.WriteDouble(KF_BANSP_R1B, r1[1]);
    tree.WriteDouble(KF_BANSP_D0B, sp.m_d0b);
    tree.WriteDouble(KF_BANSP_D1B, sp.m_d1b);
    tree.WriteInt(KF_BANSP_BEND_MASK, sp.m_bend_mask);
    tree.WriteInt(KF_BANSP_XYCUT_MASK, sp.m_cut_mask);
    tree.WriteInt(KF_BANSP_CORNER_POST, sp.m_corner_post);
    WritePostSettings(tree, sp);
    // Counts are clamped to 0..max before writing, so count and byte length agree. Example:
    // m_nposts -1 writes 0 and an empty array; a count above BAN_MAX_POSTS writes only the first
    // BAN_MAX_POSTS records.
    const int np = sp.m_nposts < 0 ? 0 : sp.m_nposts > BAN_MAX_POSTS ? BAN_MAX_POSTS : sp.m_nposts;
    const int nc = sp.m_ncontrols < 0 ? 0 : sp.m_ncontrols > BAN_MAX_CONTROLS ? BAN_MAX_CONTROLS : sp.m_ncontrols;
    tree.WriteInt(KF_BANSP_POSTS_COUNT, np);
    tree.WriteByteArray(KF_BANSP_POSTS, sp.m_posts, np * kRecordSize);
    tree.WriteInt(KF_BANSP_CONTROL_COUNT, nc);
    tree.WriteByteArray(KF_BANSP_CONTROLS, sp.m_controls, nc * kRecordSize);
    tree.WriteInt(KF_BANSP_CONTROL_MASK, sp.m_control_mask);
    tree.WriteInt(KF_BANSP_FB_MASK, sp.m_fb_mask);
    tree.WriteDouble(KF_BANSP_R0FB, sp.m_r0fb);
    tree.WriteDouble(KF_BANSP_R1FB, r1[2]);
    tree.WriteDouble(KF_BANSP_D0FB, sp.m_d0fb);
    tree.WriteDouble(KF_BANSP_D1FB, sp.m_d1fb);
    tree.WriteDouble(KF_BANSP_POST_FB_D, sp.m_post_fb_d);
    tree.WriteDouble(KF_BANSP_FB_DSTEP, sp.m_fb_dstep);
    tree.WriteDouble(KF_BANSP_FB_DLND, sp.m_fb_dlnd);
    tree.EndStruct(KF_BANSP_STRUCT, instance);
    return CheckWritten(tree, u"WriteBanisterSidePart: m_bctf_error");
}

}  // namespace

int WriteBanisterSidePart(const ACBanisterSidePart& sp, BCTreeFile& tree, int instance)
{
    // The side part's own end modes, for a side part written outside a railing.
    const double own[3] = {sp.m_r1, sp.m_r1b, sp.m_r1fb};
    return WriteSidePartWithEnds(sp, own, tree, instance);
}

int WriteBanister(const ACBanister& b, BCTreeFile& tree)
{
    tree.BeginStruct(KF_BANISTER_STRUCT, 0);
    tree.WriteInt(KF_BAN_TYPE, b.m_type);
    tree.WriteInt(KF_BAN_IO_DIFFERENT, b.m_io_different);
    tree.WriteIntArray(KF_BAN_FILL, b.m_fill, 2);
    tree.WriteIntArray(KF_BAN_NBOOMS, b.m_nbooms, 2);
    tree.WriteDoubleArray(KF_BAN_FILL_D, b.m_fill_d, 2);
    tree.WriteDoubleArray(KF_BAN_FILL_DELTA, b.m_fill_delta, 2);
    tree.WriteDoubleArray(KF_BAN_FILL_DLOWER, b.m_fill_dlower, 2);
    tree.WriteDoubleArray(KF_BAN_FILL_DUPPER, b.m_fill_dupper, 2);
    tree.WriteDoubleArray(KF_BAN_DBEAMBOOM0, b.m_dbeamboom0, 2);
    tree.WriteDoubleArray(KF_BAN_DBEAMBOOM1, b.m_dbeamboom1, 2);
    tree.WriteDoubleArray(KF_BAN_DBOOMPOST0, b.m_dboompost0, 2);
    tree.WriteDoubleArray(KF_BAN_DBOOMPOST1, b.m_dboompost1, 2);
    tree.WriteIntArray(KF_BAN_FB_VALID, b.m_fb_valid, 2);
    tree.WriteDoubleArray(KF_BAN_FB_DPOST, b.m_fb_dpost, 2);
    tree.WriteIntArray(KF_BAN_CORNER_MEASUREMENT, b.m_corner_measurement, 2);
    tree.WriteDoubleArray(KF_BAN_INNER_LND_DELTAS, b.m_inner_lnd_deltas, 5);
    tree.WriteDouble(KF_BAN_INNER_MIN_ALA_LEN, b.m_inner_min_ala_len);
    WriteProfilePairs(tree, b);
    tree.WriteIntArray(KF_BAN_USE_MOUNT, b.m_use_mount, 2);
    tree.WriteIntArray(KF_BAN_MOUNT_TYPE, b.m_mount_type, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_FOOTBRIDGE, b.m_prof_footbridge, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_BASE_PLATE, b.m_prof_base_plate, 2);
    tree.WriteIntArray(KF_BAN_PRINT_PARAMS, b.m_print_params, 32);
    tree.WriteInt(KF_BAN_CTRL_MASK, b.m_ctrl_mask);
    tree.WriteDouble(KF_BAN_CTRL_H0, b.m_ctrl_h0);
    tree.WriteDouble(KF_BAN_CTRL_H1, b.m_ctrl_h1);
    for (int k = 0; k < 6; ++k) {
        double r1[3];
        // Each side part is written with the end modes the railing chooses for it, in place of its
        // own.
        b.ChosenEndModes(k, r1);
        // The first failing side part ends the write with -1; the rest are not written.
        if (WriteSidePartWithEnds(b.m_side_parts[k], r1, tree, k) != 0)
            return -1;
    }
    tree.EndStruct(KF_BANISTER_STRUCT, 0);
    return CheckWritten(tree, u"WriteBanister: m_bctf_error");
}

int KIFBReadBanisterSidePart(const KIFBNode& s, ACBanisterSidePart& sp)
{
    KIFBReadSeq r(s);
    r.Int(KF_BANSP_TYPE, sp.m_type);
    r.Int(KF_BANSP_VALID_MASK, sp.m_valid_mask);
    // Reset on every read, so nothing of a previous state carries over to the loaded side part.
    sp.m_held = {};
    r.Int(KF_BANSP_MASK, sp.m_mask);
    r.Dbl(KF_BANSP_R0, sp.m_r0);
    r.Dbl(KF_BANSP_R1, sp.m_r1);
    r.Dbl(KF_BANSP_D0, sp.m_d0);
    r.Dbl(KF_BANSP_D1, sp.m_d1);
    r.Dbl(KF_BANSP_CR0, sp.m_cr0);
    r.Dbl(KF_BANSP_CR1, sp.m_cr1);
    r.Dbl(KF_BANSP_HHR_LND, sp.m_hhr_lnd);
    // A file without HHR_STEP takes the landing height just read: HHR_LND 900 gives 900 for both.
    r.OptDbl(KF_BANSP_HHR_STEP, sp.m_hhr_step, sp.m_hhr_lnd);
    r.Dbl(KF_BANSP_DHR, sp.m_dhr);
    r.Dbl(KF_BANSP_UPPER_BOOM_DHANDRAIL, sp.m_upper_boom_dhandrail);
    r.Dbl(KF_BANSP_LOWER_BOOM_DSTEP, sp.m_lower_boom_dstep);
    r.Dbl(KF_BANSP_LOWER_BOOM_DLND, sp.m_lower_boom_dlnd);
    r.Int(KF_BANSP_MEASURE_BOOMS, sp.m_measure_booms);
    r.OptInt(KF_BANSP_BASELINE, sp.m_baseline, 0);
    r.Int(KF_BANSP_ALIGN_MASK, sp.m_align_mask);
    r.Int(KF_BANSP_FILL_SUB, sp.m_fill_sub);
    r.Dbl(KF_BANSP_R0B, sp.m_r0b);
    r.Dbl(KF_BANSP_R1B, sp.m_r1b);
    r.Dbl(KF_BANSP_D0B, sp.m_d0b);
    r.Dbl(KF_BANSP_D1B, sp.m_d1b);
    r.OptInt(KF_BANSP_BEND_MASK, sp.m_bend_mask, 0);
    r.OptInt(KF_BANSP_XYCUT_MASK, sp.m_cut_mask, 0);
    r.Int(KF_BANSP_CORNER_POST, sp.m_corner_post);
    ReadPostSettings(r, sp);
    // Posts and controls are read only when every value before them succeeded.
    r.ok = r.ok && ReadPosts(s, sp.m_nposts, sp.m_posts, BAN_MAX_POSTS);
    r.ok = r.ok && ReadControls(s, sp.m_ncontrols, sp.m_controls);
    r.OptInt(KF_BANSP_CONTROL_MASK, sp.m_control_mask, 0);
    r.OptInt(KF_BANSP_FB_MASK, sp.m_fb_mask, 0);
    r.OptDbl(KF_BANSP_R0FB, sp.m_r0fb, 0.0);
    r.OptDbl(KF_BANSP_R1FB, sp.m_r1fb, 0.0);
    r.OptDbl(KF_BANSP_D0FB, sp.m_d0fb, 0.0);
    r.OptDbl(KF_BANSP_D1FB, sp.m_d1fb, 0.0);
    r.OptDbl(KF_BANSP_POST_FB_D, sp.m_post_fb_d, 0.0);
    r.OptDbl(KF_BANSP_FB_DSTEP, sp.m_fb_dstep, 0.0);
    r.OptDbl(KF_BANSP_FB_DLND, sp.m_fb_dlnd, 0.0);
    return r.ok ? 0 : -1;
}

int KIFBReadBanister(const KIFBNode& obj, ACBanister& b)
{
    const KIFBNode s = obj.Child(KF_BANISTER_STRUCT, 0);
    KIFBReadSeq r(s);
    r.Int(KF_BAN_TYPE, b.m_type);
    r.Int(KF_BAN_IO_DIFFERENT, b.m_io_different);
    r.Ints(KF_BAN_FILL, b.m_fill, 2);
    r.Ints(KF_BAN_NBOOMS, b.m_nbooms, 2);
    ReadFillAndBooms(r, b, true);
    r.OptDbls(KF_BAN_FB_DPOST, b.m_fb_dpost, 2, 0.0);
    r.OptInts(KF_BAN_FB_VALID, b.m_fb_valid, 2, 0);
    r.OptInts(KF_BAN_CORNER_MEASUREMENT, b.m_corner_measurement, 2, 0);
    r.OptDbls(KF_BAN_INNER_LND_DELTAS, b.m_inner_lnd_deltas, 5, 0.0);
    r.OptDbl(KF_BAN_INNER_MIN_ALA_LEN, b.m_inner_min_ala_len, 0.0);
    ReadProfilePairs(r, b, false);
    r.OptInts(KF_BAN_USE_MOUNT, b.m_use_mount, 2, 0);
    r.OptInts(KF_BAN_MOUNT_TYPE, b.m_mount_type, 2, 0);
    r.Profiles(KF_BAN_PROFILE_FOOTBRIDGE, b.m_prof_footbridge, 2, true);
    r.Profiles(KF_BAN_PROFILE_BASE_PLATE, b.m_prof_base_plate, 2, true);
    r.OptInts(KF_BAN_PRINT_PARAMS, b.m_print_params, 32, 0);
    r.OptDbl(KF_BAN_CTRL_H0, b.m_ctrl_h0, 900.0);
    r.OptDbl(KF_BAN_CTRL_H1, b.m_ctrl_h1, 1100.0);
    r.OptInt(KF_BAN_CTRL_MASK, b.m_ctrl_mask, 3);
    // Side parts are read only when the railing's own values all succeeded.
    if (!r.ok)
        return -1;
    return ReadSideParts(s, b.m_side_parts, KIFBReadBanisterSidePart);
}

int KIFBReadSidePartParameters(const KIFBNode& s, ACBanisterSidePart& sp)
{
    KIFBReadSeq r(s);
    // Used only by the import, which takes these seven values and leaves the rest of the side part
    // alone.
    ReadImportedSideValues(r, sp);
    return r.ok ? 0 : -1;
}

int KIFBReadBanisterParameters(const KIFBNode& obj, ACBanister& b)
{
    const KIFBNode s = obj.Child(KF_BANISTER_STRUCT, 0);
    KIFBReadSeq r(s);
    // Unlike the full reader, the import skips type, IO flag, corner measurement, landing deltas,
    // print parameters and control heights, so `b` keeps those.
    r.Ints(KF_BAN_FILL, b.m_fill, 2);
    r.Ints(KF_BAN_NBOOMS, b.m_nbooms, 2);
    ReadFillAndBooms(r, b, true);
    r.OptDbls(KF_BAN_FB_DPOST, b.m_fb_dpost, 2, 0.0);
    r.OptInts(KF_BAN_FB_VALID, b.m_fb_valid, 2, 0);
    ReadProfilePairs(r, b, false);
    r.OptInts(KF_BAN_USE_MOUNT, b.m_use_mount, 2, 0);
    r.OptInts(KF_BAN_MOUNT_TYPE, b.m_mount_type, 2, 0);
    r.Profiles(KF_BAN_PROFILE_FOOTBRIDGE, b.m_prof_footbridge, 2, true);
    r.Profiles(KF_BAN_PROFILE_BASE_PLATE, b.m_prof_base_plate, 2, true);
    if (!r.ok)
        return -1;
    return ReadSideParts(s, b.m_side_parts, KIFBReadSidePartParameters);
}

// ---------------------------------------------------------------------------------------------
// Spiral stair

int WriteBanisterSidePart(ACSpiralBanisterSP& sp, BCTreeFile& tree, int instance)
{
    tree.BeginStruct(KF_BANSP_STRUCT, instance);
    tree.WriteInt(KF_BANSP_TYPE, sp.m_type);
    tree.WriteInt(KF_BANSP_VALID_MASK, sp.m_valid_mask);
    tree.WriteInt(KF_BANSP_MASK, sp.m_mask);
    tree.WriteDouble(KF_BANSP_D0, sp.m_d0);
    tree.WriteDouble(KF_BANSP_D1, sp.m_d1);
    tree.WriteDouble(KF_BANSP_CR0, sp.m_cr0);
    tree.WriteDouble(KF_BANSP_CR1, sp.m_cr1);
    tree.WriteDouble(KF_BANSP_HHR_STEP, sp.m_hhr_step);
    tree.WriteDouble(KF_BANSP_HHR_LND, sp.m_hhr_lnd);
    tree.WriteDouble(KF_BANSP_DHR, sp.m_dhr);
    tree.WriteDouble(KF_BANSP_UPPER_BOOM_DHANDRAIL, sp.m_upper_boom_dhandrail);
    tree.WriteDouble(KF_BANSP_LOWER_BOOM_DSTEP, sp.m_lower_boom_dstep);
    tree.WriteDouble(KF_BANSP_LOWER_BOOM_DLND, sp.m_lower_boom_dlnd);
    tree.WriteInt(KF_BANSP_MEASURE_BOOMS, sp.m_measure_booms);
    tree.WriteInt(KF_BANSP_ALIGN_MASK, sp.m_align_mask);
    tree.WriteInt(KF_BANSP_FILL_SUB, sp.m_fill_sub);
    // The spiral side part's fill end modes are stored as ints under the E keys, not as the
    // doubles R0B/R1B of the other kinds.
    tree.WriteInt(KF_BANSP_E0B, sp.m_r0b);
    tree.WriteInt(KF_BANSP_E1B, sp.m_r1b);
    tree.WriteDouble(KF_BANSP_D0B, sp.m_d0b);
    tree.WriteDouble(KF_BANSP_D1B, sp.m_d1b);
    // The ends not bent into the slope ("Anfang/Ende nicht abknicken" of the fill and foot-bracket
    // ends), where the other stair kinds keep them. Written only when one is chosen: a side
    // without them is stored as before they were kept, and reads as 0.
    if (sp.m_bend_mask != 0)
        tree.WriteInt(KF_BANSP_BEND_MASK, sp.m_bend_mask);
    WritePostSettings(tree, sp);
    // Clamped like the other kinds but to SPIRAL_MAX_POSTS; the spiral side part writes no control
    // points.
    const int np = sp.m_nposts < 0 ? 0 : sp.m_nposts > SPIRAL_MAX_POSTS ? SPIRAL_MAX_POSTS : sp.m_nposts;
    tree.WriteInt(KF_BANSP_POSTS_COUNT, np);
    tree.WriteByteArray(KF_BANSP_POSTS, sp.m_posts, np * kRecordSize);
    tree.WriteInt(KF_BANSP_FB_MASK_SPIRAL, sp.m_fb_mask);
    // The foot-bracket end modes go out as doubles; the reader takes them back through
    // ReadWholeMode.
    tree.WriteDouble(KF_BANSP_E0FB, sp.m_r0fb);
    tree.WriteDouble(KF_BANSP_E1FB, sp.m_r1fb);
    tree.WriteDouble(KF_BANSP_D0FB, sp.m_d0fb);
    tree.WriteDouble(KF_BANSP_D1FB, sp.m_d1fb);
    tree.WriteDouble(KF_BANSP_POST_FB_D, sp.m_post_fb_d);
    tree.WriteDouble(KF_BANSP_FB_DSTEP, sp.m_fb_dstep);
    tree.WriteDouble(KF_BANSP_FB_DLND, sp.m_fb_dlnd);
    tree.EndStruct(KF_BANSP_STRUCT, instance);
    return CheckWritten(tree, u"WriteBanisterSidePart: m_bctf_error");
}

int WriteBanister(ACSpiralBanister& b, BCTreeFile& tree)
{
    // Every profile pair is tagged with the record layout before writing, so saving changes the
    // model itself, which is why the railing is taken non-const.
    for (ProfileRecord* pair : {b.m_prof_handrail, b.m_prof_post, b.m_prof_bar, b.m_prof_upper_boom,
                                b.m_prof_lower_boom, b.m_prof_fb, b.m_prof_footbridge, b.m_prof_base_plate})
        pair[0].m_reserved0 = pair[1].m_reserved0 = KIFB_DT_RECORD_8I12D4S32;
    tree.BeginStruct(KF_BANISTER_STRUCT, 0);
    tree.WriteInt(KF_BAN_TYPE, b.m_type);
    tree.WriteInt(KF_BAN_IO_DIFFERENT, b.m_io_different);
    tree.WriteIntArray(KF_BAN_FILL, b.m_fill, 2);
    tree.WriteIntArray(KF_BAN_NBOOMS, b.m_nbooms, 2);
    tree.WriteDoubleArray(KF_BAN_FILL_D, b.m_fill_d, 2);
    tree.WriteDoubleArray(KF_BAN_FILL_DELTA, b.m_fill_delta, 2);
    tree.WriteDoubleArray(KF_BAN_FILL_DLOWER, b.m_fill_dlower, 2);
    tree.WriteDoubleArray(KF_BAN_FILL_DUPPER, b.m_fill_dupper, 2);
    tree.WriteDoubleArray(KF_BAN_DBEAMBOOM0, b.m_dbeamboom0, 2);
    tree.WriteDoubleArray(KF_BAN_DBEAMBOOM1, b.m_dbeamboom1, 2);
    tree.WriteDoubleArray(KF_BAN_DBOOMPOST0, b.m_dboompost0, 2);
    tree.WriteDoubleArray(KF_BAN_DBOOMPOST1, b.m_dboompost1, 2);
    tree.WriteDoubleArray(KF_BAN_FB_DPOST, b.m_fb_dpost, 2);
    tree.WriteIntArray(KF_BAN_FB_VALID_SPIRAL, b.m_fb_valid, 2);
    WriteProfilePairs(tree, b);
    tree.WriteIntArray(KF_BAN_MOUNT_TYPE, b.m_mount_type, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_FOOTBRIDGE, b.m_prof_footbridge, 2);
    KIFBWriteProfiles(tree, KF_BAN_PROFILE_BASE_PLATE, b.m_prof_base_plate, 2);
    // The two sides go out as instances 0 and 1, which is what ReadSideParts looks for.
    for (int k = 0; k < 2; ++k)
        if (WriteBanisterSidePart(b.m_sides[k], tree, k) != 0)
            return -1;
    tree.EndStruct(KF_BANISTER_STRUCT, 0);
    return CheckWritten(tree, u"WriteBanister: m_bctf_error");
}

int KIFBReadSpiralSidePart(const KIFBNode& s, ACSpiralBanisterSP& sp)
{
    KIFBReadSeq r(s);
    r.Int(KF_BANSP_TYPE, sp.m_type);
    r.Int(KF_BANSP_VALID_MASK, sp.m_valid_mask);
    r.Int(KF_BANSP_MASK, sp.m_mask);
    r.Dbl(KF_BANSP_D0, sp.m_d0);
    r.Dbl(KF_BANSP_D1, sp.m_d1);
    r.Dbl(KF_BANSP_CR0, sp.m_cr0);
    r.Dbl(KF_BANSP_CR1, sp.m_cr1);
    r.Dbl(KF_BANSP_HHR_STEP, sp.m_hhr_step);
    r.Dbl(KF_BANSP_HHR_LND, sp.m_hhr_lnd);
    r.Dbl(KF_BANSP_DHR, sp.m_dhr);
    r.Dbl(KF_BANSP_UPPER_BOOM_DHANDRAIL, sp.m_upper_boom_dhandrail);
    r.Dbl(KF_BANSP_LOWER_BOOM_DSTEP, sp.m_lower_boom_dstep);
    r.Dbl(KF_BANSP_LOWER_BOOM_DLND, sp.m_lower_boom_dlnd);
    r.Int(KF_BANSP_MEASURE_BOOMS, sp.m_measure_booms);
    r.Int(KF_BANSP_ALIGN_MASK, sp.m_align_mask);
    r.Int(KF_BANSP_FILL_SUB, sp.m_fill_sub);
    r.Int(KF_BANSP_E0B, sp.m_r0b);
    r.Int(KF_BANSP_E1B, sp.m_r1b);
    r.Dbl(KF_BANSP_D0B, sp.m_d0b);
    r.Dbl(KF_BANSP_D1B, sp.m_d1b);
    // Absent in files saved without a chosen end, as the writer skips a zero mask; such a file
    // reads 0.
    r.OptInt(KF_BANSP_BEND_MASK, sp.m_bend_mask, 0);
    ReadPostSettings(r, sp);
    r.ok = r.ok && ReadPosts(s, sp.m_nposts, sp.m_posts, SPIRAL_MAX_POSTS);
    r.OptInt(KF_BANSP_FB_MASK_SPIRAL, sp.m_fb_mask, 0);
    // Both modes must be whole numbers within int range; an absent one becomes 0.
    r.ok = r.ok && ReadWholeMode(s, KF_BANSP_E0FB, sp.m_r0fb) && ReadWholeMode(s, KF_BANSP_E1FB, sp.m_r1fb);
    r.OptDbl(KF_BANSP_D0FB, sp.m_d0fb, 0.0);
    r.OptDbl(KF_BANSP_D1FB, sp.m_d1fb, 0.0);
    r.OptDbl(KF_BANSP_POST_FB_D, sp.m_post_fb_d, 0.0);
    r.OptDbl(KF_BANSP_FB_DSTEP, sp.m_fb_dstep, 0.0);
    r.OptDbl(KF_BANSP_FB_DLND, sp.m_fb_dlnd, 0.0);
    return r.ok ? 0 : -1;
}

int KIFBReadSpiralBanister(const KIFBNode& obj, ACSpiralBanister& b)
{
    const KIFBNode s = obj.Child(KF_BANISTER_STRUCT, 0);
    KIFBReadSeq r(s);
    r.Int(KF_BAN_TYPE, b.m_type);
    r.Int(KF_BAN_IO_DIFFERENT, b.m_io_different);
    r.Ints(KF_BAN_FILL, b.m_fill, 2);
    r.Ints(KF_BAN_NBOOMS, b.m_nbooms, 2);
    ReadFillAndBooms(r, b, false);
    r.OptDbls(KF_BAN_FB_DPOST, b.m_fb_dpost, 2, 0.0);
    r.OptInts(KF_BAN_FB_VALID_SPIRAL, b.m_fb_valid, 2, 0);
    // Unlike the other kinds, a spiral file without the foot-bracket pair keeps the railing's
    // current one.
    ReadProfilePairs(r, b, true);
    // Mount types, footbridge and base plate are required here, where the other kinds' reader
    // takes them as optional.
    r.Ints(KF_BAN_MOUNT_TYPE, b.m_mount_type, 2);
    r.Profiles(KF_BAN_PROFILE_FOOTBRIDGE, b.m_prof_footbridge, 2);
    r.Profiles(KF_BAN_PROFILE_BASE_PLATE, b.m_prof_base_plate, 2);
    if (!r.ok)
        return -1;
    return ReadSideParts(s, b.m_sides, KIFBReadSpiralSidePart);
}

int KIFBReadSpiralSidePartParameters(const KIFBNode& s, ACSpiralBanisterSP& sp)
{
    KIFBReadSeq r(s);
    ReadImportedSideValues(r, sp);
    return r.ok ? 0 : -1;
}

int KIFBReadSpiralBanisterParameters(const KIFBNode& obj, ACSpiralBanister& b)
{
    const KIFBNode s = obj.Child(KF_BANISTER_STRUCT, 0);
    KIFBReadSeq r(s);
    r.Ints(KF_BAN_FILL, b.m_fill, 2);
    r.Ints(KF_BAN_NBOOMS, b.m_nbooms, 2);
    ReadFillAndBooms(r, b, false);
    r.OptDbls(KF_BAN_FB_DPOST, b.m_fb_dpost, 2, 0.0);
    r.OptInts(KF_BAN_FB_VALID_SPIRAL, b.m_fb_valid, 2, 0);
    // The import reads the foot-bracket pair like any other pair, unlike the full spiral reader,
    // which keeps it when absent.
    ReadProfilePairs(r, b, false);
    r.Ints(KF_BAN_MOUNT_TYPE, b.m_mount_type, 2);
    r.Profiles(KF_BAN_PROFILE_FOOTBRIDGE, b.m_prof_footbridge, 2);
    r.Profiles(KF_BAN_PROFILE_BASE_PLATE, b.m_prof_base_plate, 2);
    if (!r.ok)
        return -1;
    return ReadSideParts(s, b.m_sides, KIFBReadSpiralSidePartParameters);
}

// ---------------------------------------------------------------------------------------------
// The railing import

namespace {

template <class Banister, class Subset>
int ReadBanisterOnlyWith(KIFileBuf& buf, Banister& b, BCTreeFile& tree, Subset subset)
{
    // The result is reset and the label emptied first, so a success leaves no label from a
    // previous failure.
    buf.m_result = 0;
    buf.m_label[0] = 0;
    auto fail = [&](const char16_t* label) {
        KCCopyText(buf.m_label, KIFB_LABEL_CAP, label);
        return 0;
    };
    if (!KIFBCheckTree(tree))
        return fail(u"TREE");
    const unsigned char* root = tree.FindStruct(tree.GetRecords(), tree.GetCapacity(), KF_ROOT, 0);
    if (!root)
        return fail(u"ROOT");
    const KIFBNode obj = KIFBNode(tree, root).Child(KF_STAIR_OBJ, 0);
    if (!obj.Valid())
        return fail(u"STAIR");
    std::int32_t count = 0;
    // A railing count read as 0, or an Int that answers 0, fails with "NO BANISTER" before any
    // railing value is touched.
    if (!obj.Int(KF_NBANISTERS, count) || count == 0)
        return fail(u"NO BANISTER");
    // Values read before a failure stay in `b`: the subset fills the railing in place, not through
    // a copy.
    if (const int rc = subset(obj, b); rc != 0)
        return fail(KIFBRailingLabel(rc));
    return 1;
}

}  // namespace

int KIFileBuf::ReadBanisterOnly(ACBanister& banister, BCTreeFile& tree)
{
    // The railing type of the argument picks the subset: this one for kinds 1000 and 2000, the
    // next for the spiral stair.
    return ReadBanisterOnlyWith(*this, banister, tree, KIFBReadBanisterParameters);
}

int KIFileBuf::ReadBanisterOnly(ACSpiralBanister& banister, BCTreeFile& tree)
{
    return ReadBanisterOnlyWith(*this, banister, tree, KIFBReadSpiralBanisterParameters);
}
