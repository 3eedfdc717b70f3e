/*
 * Copies the handrail dialog's values between one railing side and its record, for straight and
 * spiral railings, through shared templates. Fill reads profiles, counts and the fill flag from
 * the railing's per-side arrays, and distances from one side part. ApplyDistances and ApplyEnding
 * write those distances back. When the sides are not set separately, writes go to side index 0
 * whichever side was opened.
 */
#include "commands/DlgBanHandrailRecord.h"

#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"

namespace {

int SideIndex(int side) { return side == 0 ? 0 : 1; }

template <class Railing, class SidePart>
void Fill(const Railing& ban, int s, const SidePart& sp, int focus_field, DlgBanHandrailRecord& rec)
{
    rec.m_focus_field = focus_field;
    rec.m_nbooms = ban.m_nbooms[s];
    rec.m_fill = ban.m_fill[s];
    rec.m_handrail_profile = ban.m_prof_handrail[s];
    rec.m_post_profile = ban.m_prof_post[s];
    rec.m_post_fill_d = sp.m_post_fill_d;
    rec.m_dhr_post = sp.m_dhr_post;
    rec.m_post_hr_dz = sp.m_post_hr_dz;
    rec.m_dhr = sp.m_dhr;
    // All four field bits are set, so every distance field is offered.
    rec.m_field_mask = 15;
    rec.m_inner_side = s == 0 ? 1 : 0;
    // Examples: inner side with m_dir 0 gives 1, outer side with m_dir 0 gives 0.
    rec.m_mirrored = BanHandrailMirrored(rec.m_inner_side, ban.m_dir);
    rec.m_fb_valid = ban.m_fb_valid[s];
    rec.m_post_fb_offset = sp.m_post_fb_d;
    // Either bit 1 or bit 2 checks the box.
    rec.m_post_top_straight = (sp.m_post_ending & 3) ? 1 : 0;
}

template <class SidePart>
void ApplyDistances(const DlgBanHandrailRecord& rec, SidePart& sp)
{
    sp.m_post_fill_d = rec.m_post_fill_d;
    sp.m_dhr_post = rec.m_dhr_post;
    sp.m_post_hr_dz = rec.m_post_hr_dz;
    sp.m_dhr = rec.m_dhr;
    sp.m_post_fb_d = rec.m_post_fb_offset;
}

template <class SidePart>
void ApplyEnding(const DlgBanHandrailRecord& rec, SidePart& sp)
{
    // Only bit 1 is written; bit 2 and the other bits stay.
    sp.m_post_ending = rec.m_post_top_straight ? sp.m_post_ending | 1 : sp.m_post_ending & ~1;
}

}  // namespace

int BanHandrailMirrored(int inner_side, int turn)
{
    return inner_side ? (turn <= 0 ? 1 : 0) : (turn > 0 ? 1 : 0);
}

void FillDlgBanHandrail(const ACBanister& ban, int side, int focus_field, DlgBanHandrailRecord& rec)
{
    const int s = SideIndex(side);
    // The straight railing shows the first flight of the side.
    Fill(ban, s, ban.m_side_parts[3 * s], focus_field, rec);
    rec.m_spiral = 0;
}

void ApplyDlgBanHandrail(const DlgBanHandrailRecord& rec, ACBanister& ban, int side)
{
    const int t = ban.m_io_different == 0 ? 0 : SideIndex(side);
    // The five distances go to all three flights of the target side.
    for (int f = 0; f < 3; ++f)
        ApplyDistances(rec, ban.m_side_parts[3 * t + f]);
    // The post ending goes to the first flight only.
    ApplyEnding(rec, ban.m_side_parts[3 * t]);
}

void FillDlgBanHandrail(const ACSpiralBanister& ban, int side, int focus_field, DlgBanHandrailRecord& rec)
{
    const int s = SideIndex(side);
    Fill(ban, s, ban.m_sides[s], focus_field, rec);
    rec.m_spiral = 1;
}

void ApplyDlgBanHandrail(const DlgBanHandrailRecord& rec, ACSpiralBanister& ban, int side)
{
    const int t = ban.m_io_different == 0 ? 0 : SideIndex(side);
    ApplyDistances(rec, ban.m_sides[t]);
    ApplyEnding(rec, ban.m_sides[t]);
}
