/*
 * Moves the posts dialog's values between a railing and its record in two modes. The distances
 * mode works on one side part: it reads the raster, both flags and the offsets, and Apply writes
 * the raster and flags and then respaces the posts. The alignment mode reads the side's profiles
 * and fixing and its first flight's offsets. It writes them back to the side and to every flight
 * of a straight side, or to the single spiral side part. A spiral raster is stored as an angle and
 * shown as an arc on the post line.
 */
#include "commands/DlgBanPostsRecord.h"

#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"

#include <cmath>

namespace {

int SideIndex(int side) { return side == 0 ? 0 : 1; }

// The offsets and options that both railings keep per side part under the same names.
template <class SidePart>
void FillOffsets(const SidePart& sp, DlgBanPostsRecord& rec)
{
    rec.m_post_depth = sp.m_post_step_ds0;
    rec.m_ref_shift = sp.m_post_step_ds1;
    rec.m_fit_offset = sp.m_post_step_ds2;
    rec.m_post_extension = sp.m_post_step_dl;
    rec.m_measure_ref = sp.m_post_measurement;
    rec.m_post_options = sp.m_post_ending;
}

template <class SidePart>
void ApplyOffsets(const DlgBanPostsRecord& rec, SidePart& sp)
{
    sp.m_post_step_ds0 = rec.m_post_depth;
    sp.m_post_step_ds1 = rec.m_ref_shift;
    sp.m_post_step_ds2 = rec.m_fit_offset;
    sp.m_post_step_dl = rec.m_post_extension;
    sp.m_post_measurement = rec.m_measure_ref;
    sp.m_post_ending = rec.m_post_options;
}

template <class Railing>
void FillSide(const Railing& ban, int s, DlgBanPostsRecord& rec)
{
    rec.m_web_profile = ban.m_prof_footbridge[s];
    rec.m_plate_profile = ban.m_prof_base_plate[s];
    // The post profile is only read; ApplySide does not write it back.
    rec.m_post_profile = ban.m_prof_post[s];
    rec.m_fixing = ban.m_mount_type[s];
}

template <class Railing>
void ApplySide(const DlgBanPostsRecord& rec, Railing& ban, int s)
{
    ban.m_prof_footbridge[s] = rec.m_web_profile;
    ban.m_prof_base_plate[s] = rec.m_plate_profile;
    ban.m_mount_type[s] = rec.m_fixing;
}

// The post line's radius of a spiral side, 0 when it has none.
double PostRadius(const ACSpiralBanister& ban, int s)
{
    // Radii within 1e-6 of zero count as none. Then Fill shows a raster of 0 and Apply keeps the
    // stored angle instead of dividing.
    const double r = ban.GetArcRadius(2, ban.m_sides[s]);
    return std::fabs(r) > 1e-6 ? r : 0.0;
}

}  // namespace

void FillDlgBanPostsDistances(const ACBanisterSidePart& sp, int constr_type, DlgBanPostsRecord& rec)
{
    rec.m_mode = BAN_POSTS_DISTANCES;
    rec.m_constr_type = constr_type;
    rec.m_raster = sp.m_dstep_raster;
    rec.m_distribute_evenly = sp.m_post_strat;
    rec.m_use_raster = sp.m_use_raster;
    FillOffsets(sp, rec);
}

void ApplyDlgBanPostsDistances(const DlgBanPostsRecord& rec, ACBanisterSidePart& sp)
{
    // In this mode only the raster and the two flags are written; the offsets filled by
    // FillOffsets are not.
    sp.m_dstep_raster = rec.m_raster;
    sp.m_post_strat = rec.m_distribute_evenly;
    sp.m_use_raster = rec.m_use_raster;
    // DistributePosts runs with 1 and then with 2, in that order, for each option that is set.
    if (rec.m_distribute_evenly)
        sp.DistributePosts(1);
    if (rec.m_use_raster)
        sp.DistributePosts(2);
}

void FillDlgBanPostsDistances(const ACSpiralBanister& ban, int side, int constr_type, DlgBanPostsRecord& rec)
{
    const int s = SideIndex(side);
    const ACSpiralBanisterSP& sp = ban.m_sides[s];
    rec.m_mode = BAN_POSTS_DISTANCES;
    rec.m_constr_type = constr_type;
    // Example: an angle of 0.1 on a post line of radius 1200 shows as 120.
    rec.m_raster = sp.m_dstep_raster * PostRadius(ban, s);
    rec.m_distribute_evenly = sp.m_post_strat;
    rec.m_use_raster = sp.m_use_raster;
    FillOffsets(sp, rec);
}

void ApplyDlgBanPostsDistances(const DlgBanPostsRecord& rec, ACSpiralBanister& ban, int side)
{
    const int s = SideIndex(side);
    ACSpiralBanisterSP& sp = ban.m_sides[s];
    if (const double r = PostRadius(ban, s); r != 0.0)
        sp.m_dstep_raster = rec.m_raster / r;
    sp.m_post_strat = rec.m_distribute_evenly;
    sp.m_use_raster = rec.m_use_raster;
    if (rec.m_distribute_evenly)
        sp.DistributePosts(1);
    if (rec.m_use_raster)
        sp.DistributePosts(2);
}

void FillDlgBanPostsAlignment(const ACBanister& ban, int side, int constr_type, DlgBanPostsRecord& rec)
{
    const int s = SideIndex(side);
    rec.m_mode = BAN_POSTS_ALIGNMENT;
    rec.m_constr_type = constr_type;
    FillSide(ban, s, rec);
    FillOffsets(ban.m_side_parts[3 * s], rec);
}

void ApplyDlgBanPostsAlignment(const DlgBanPostsRecord& rec, ACBanister& ban, int side)
{
    const int s = SideIndex(side);
    ApplySide(rec, ban, s);
    // Every flight of the side gets the same offsets and options.
    for (int f = 0; f < 3; ++f)
        ApplyOffsets(rec, ban.m_side_parts[3 * s + f]);
}

void FillDlgBanPostsAlignment(const ACSpiralBanister& ban, int side, int constr_type, DlgBanPostsRecord& rec)
{
    const int s = SideIndex(side);
    rec.m_mode = BAN_POSTS_ALIGNMENT;
    rec.m_constr_type = constr_type;
    FillSide(ban, s, rec);
    FillOffsets(ban.m_sides[s], rec);
}

void ApplyDlgBanPostsAlignment(const DlgBanPostsRecord& rec, ACSpiralBanister& ban, int side)
{
    const int s = SideIndex(side);
    ApplySide(rec, ban, s);
    ApplyOffsets(rec, ban.m_sides[s]);
}
