/*
 * Fills and writes back the ends dialog for a railing's fill or foot bracket, on a flight railing
 * and on a spiral one. On a flight railing, each side has three side parts, indexed 3·side+flight.
 * The piece around the picked flight is found first: its first part gives the start values, its
 * last part the exit values, and the picked part gives the parallel cuts. On a spiral railing,
 * each side holds the values once. Its end offsets are stored as arc lengths on the fill line (3)
 * or the foot bracket line (4), and the dialog shows them as degrees. Each Fill is meant to be
 * paired with the Apply of the same overload and mode.
 */
#include "commands/DlgBanBoomsRecord.h"

#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Side 0 stays 0; every other value is side 1.
int SideIndex(int side) { return side == 0 ? 0 : 1; }

// Cut-mask bits of the parallel ends: 4 is the fill start and 8 the fill exit, 0x10 the foot
// bracket start and 0x20 its exit.
constexpr int kFillCutBits = 4 | 8;
constexpr int kFBCutBits = 0x10 | 0x20;

}  // namespace

// A corner angle within 1e-6 of 0 or π/2 hides the parallel-end option.
bool BanCornerHidesParallel(double angle)
{
    return std::fabs(angle) < 1e-6 || std::fabs(angle - std::numbers::pi / 2.0) < 1e-6;
}

// For example, arc 1570.8 on radius 1000 gives 90 degrees; a radius of 1e-6 or less gives 0.
double BanArcToDegrees(double arc, double r)
{
    return r > 1e-6 ? arc * 180.0 / std::numbers::pi / r : 0.0;
}

double BanDegreesToArc(double degrees, double r, double previous_arc)
{
    // A radius of 1e-6 or less keeps the stored arc instead of writing 0.
    return r > 1e-6 ? degrees * std::numbers::pi / 180.0 * r : previous_arc;
}

void FillDlgBanBooms(const ACBanister& ban, int flight, int side, int picked_end, int boom, int mode,
                     DlgBanBoomsRecord& rec)
{
    const int s = SideIndex(side);
    // The flight is clamped to 0 through m_nflights−1, and a railing with no flights counts as
    // one, so f is 0.
    const int f = std::clamp(flight, 0, std::max(ban.m_nflights, 1) - 1);
    int first = f;
    int last = f;
    if (mode == BAN_ENDS_FOOT_BRACKET)
        ban.GetFBPieceFlights(f, &first, &last, s == 0 ? 1 : 0);
    else
        ban.GetFillPieceFlights(f, &first, &last, s == 0 ? 1 : 0);
    // Piece ends are kept within the three parts of a side.
    first = std::clamp(first, 0, 2);
    last = std::clamp(last, 0, 2);
    const ACBanisterSidePart& picked = ban.m_side_parts[3 * s + f];
    const ACBanisterSidePart& a = ban.m_side_parts[3 * s + first];
    const ACBanisterSidePart& e = ban.m_side_parts[3 * s + last];
    const bool fb = mode == BAN_ENDS_FOOT_BRACKET;

    rec.m_spiral = 0;
    rec.m_picked_end = picked_end;
    rec.m_ends_mode = fb ? BAN_ENDS_FOOT_BRACKET : BAN_ENDS_FILL;
    rec.m_hide_parallel_start = BanCornerHidesParallel(picked.m_angle0) ? 1 : 0;
    rec.m_hide_parallel_exit = BanCornerHidesParallel(picked.m_angle1) ? 1 : 0;
    rec.m_parallel_start = (picked.m_cut_mask & (fb ? 0x10 : 4)) ? 1 : 0;
    rec.m_parallel_exit = (picked.m_cut_mask & (fb ? 0x20 : 8)) ? 1 : 0;
    rec.m_start_kind = fb ? a.m_r0fb : a.m_r0b;
    rec.m_start_offset = fb ? a.m_d0fb : a.m_d0b;
    rec.m_exit_kind = fb ? e.m_r1fb : e.m_r1b;
    rec.m_exit_offset = fb ? e.m_d1fb : e.m_d1b;
    rec.m_bend_mask = e.m_bend_mask;
    if (fb)
        rec.m_post_distance = ban.m_fb_dpost[s];
    else
        rec.m_post_distance = boom == 0 ? ban.m_dboompost0[s] : ban.m_dboompost1[s];
    rec.m_fill_flags = ban.m_fill[s];
    if (fb)
        rec.m_fill_flags = a.m_fb_valid == 2 ? rec.m_fill_flags | 0x80 : rec.m_fill_flags & ~0x80;
    rec.m_middle_bars = a.m_fill_nbeams;
    rec.m_bar_gap_max = a.m_fill_dmax;
    // Corner-post ends are offered only while bit 0x80 of the side's fill is clear.
    rec.m_corner_post_ends = (ban.m_fill[s] & 0x80) ? 0 : (a.m_corner_post | e.m_corner_post);
    int allowed = 0;
    // A mitre or radius end is offered only where that end's radius is not negative. Post ends
    // need at least two posts on the start part and bit 8 clear in its fill flags.
    if (a.m_r0 >= 0.0)
        allowed |= BAN_ALLOW_START_MITRE | BAN_ALLOW_START_RADIUS;
    if (e.m_r1 >= 0.0)
        allowed |= BAN_ALLOW_EXIT_MITRE | BAN_ALLOW_EXIT_RADIUS;
    if (a.m_nposts >= 2 && (a.m_fill_flags & 8) == 0)
        allowed |= BAN_ALLOW_START_POST | BAN_ALLOW_EXIT_POST;
    rec.m_allowed_ends = allowed;
}

void ApplyDlgBanBooms(const DlgBanBoomsRecord& rec, ACBanister& ban, int flight, int side, int boom)
{
    const int s = SideIndex(side);
    const int f = std::clamp(flight, 0, std::max(ban.m_nflights, 1) - 1);
    const bool fb = rec.m_ends_mode == BAN_ENDS_FOOT_BRACKET;
    int first = f;
    int last = f;
    if (fb)
        ban.GetFBPieceFlights(f, &first, &last, s == 0 ? 1 : 0);
    else
        ban.GetFillPieceFlights(f, &first, &last, s == 0 ? 1 : 0);
    first = std::clamp(first, 0, 2);
    last = std::clamp(last, 0, 2);
    ACBanisterSidePart& picked = ban.m_side_parts[3 * s + f];
    const int bits = fb ? kFBCutBits : kFillCutBits;
    // Only the current mode's two bits are replaced. For example, mask 0x3C in fill mode with
    // start on and exit off gives (0x3C & ~0xC) | 4 = 0x34.
    picked.m_cut_mask = (picked.m_cut_mask & ~bits) | (rec.m_parallel_start ? (fb ? 0x10 : 4) : 0) |
                        (rec.m_parallel_exit ? (fb ? 0x20 : 8) : 0);
    ACBanisterSidePart& a = ban.m_side_parts[3 * s + first];
    ACBanisterSidePart& e = ban.m_side_parts[3 * s + last];
    if (fb) {
        a.m_r0fb = rec.m_start_kind;
        a.m_d0fb = rec.m_start_offset;
        e.m_r1fb = rec.m_exit_kind;
        e.m_d1fb = rec.m_exit_offset;
    } else {
        a.m_r0b = rec.m_start_kind;
        a.m_d0b = rec.m_start_offset;
        e.m_r1b = rec.m_exit_kind;
        e.m_d1b = rec.m_exit_offset;
    }
    e.m_bend_mask = rec.m_bend_mask;
    // With both sides alike (m_io_different 0), the values go to side 0; the foot bracket distance
    // is written to both sides.
    const int t = ban.m_io_different == 0 ? 0 : s;
    if (fb) {
        // as the foot bracket dialog writes it
        if (ban.m_io_different == 0)
            ban.m_fb_dpost[0] = ban.m_fb_dpost[1] = rec.m_post_distance;
        else
            ban.m_fb_dpost[t] = rec.m_post_distance;
        return;
    }
    // With equal boom profiles, both boom distances take the value; otherwise only the picked
    // boom's does.
    const bool alike = !ban.BoomProfilesDiffer(t);
    if (boom == 0 || alike)
        ban.m_dboompost0[t] = rec.m_post_distance;
    if (boom != 0 || alike)
        ban.m_dboompost1[t] = rec.m_post_distance;
    // Middle bars and the bar gap go to all six parts, or only to this side's three when the sides
    // differ.
    for (int i = 0; i < 6; ++i) {
        if (ban.m_io_different != 0 && i / 3 != s)
            continue;
        ban.m_side_parts[i].m_fill_nbeams = rec.m_middle_bars;
        ban.m_side_parts[i].m_fill_dmax = rec.m_bar_gap_max;
    }
}

void FillDlgBanBooms(const ACSpiralBanister& ban, int side, int picked_end, int boom, int mode, DlgBanBoomsRecord& rec)
{
    const int s = SideIndex(side);
    const ACSpiralBanisterSP& sp = ban.m_sides[s];
    const bool fb = mode == BAN_ENDS_FOOT_BRACKET;
    const double r = ban.GetArcRadius(fb ? 4 : 3, sp);
    rec.m_spiral = 1;
    rec.m_picked_end = picked_end;
    rec.m_ends_mode = fb ? BAN_ENDS_FOOT_BRACKET : BAN_ENDS_FILL;
    // Spiral pieces have no parallel cuts or corner posts; the only ends offered are post ends.
    rec.m_hide_parallel_start = rec.m_hide_parallel_exit = 1;
    rec.m_parallel_start = rec.m_parallel_exit = 0;
    rec.m_corner_post_ends = 0;
    rec.m_start_kind = fb ? sp.m_r0fb : sp.m_r0b;
    rec.m_exit_kind = fb ? sp.m_r1fb : sp.m_r1b;
    rec.m_start_offset = BanArcToDegrees(fb ? sp.m_d0fb : sp.m_d0b, r);
    rec.m_exit_offset = BanArcToDegrees(fb ? sp.m_d1fb : sp.m_d1b, r);
    rec.m_bend_mask = sp.m_bend_mask;
    if (fb)
        rec.m_post_distance = ban.m_fb_dpost[s];
    else
        rec.m_post_distance = boom == 0 ? ban.m_dboompost0[s] : ban.m_dboompost1[s];
    rec.m_fill_flags = ban.m_fill[s];
    if (fb)
        rec.m_fill_flags = ban.m_fb_valid[s] == 2 ? rec.m_fill_flags | 0x80 : rec.m_fill_flags & ~0x80;
    rec.m_middle_bars = sp.m_fill_nbeams;
    rec.m_bar_gap_max = sp.m_fill_dmax;
    rec.m_allowed_ends =
        sp.m_nposts >= 2 && (sp.m_fill_flags & 8) == 0 ? BAN_ALLOW_START_POST | BAN_ALLOW_EXIT_POST : 0;
}

void ApplyDlgBanBooms(const DlgBanBoomsRecord& rec, ACSpiralBanister& ban, int side, int boom)
{
    const int s = SideIndex(side);
    ACSpiralBanisterSP& sp = ban.m_sides[s];
    const bool fb = rec.m_ends_mode == BAN_ENDS_FOOT_BRACKET;
    const double r = ban.GetArcRadius(fb ? 4 : 3, sp);
    // The end kinds are rounded to the nearest whole number before being stored.
    const int k0 = static_cast<int>(std::lround(rec.m_start_kind));
    const int k1 = static_cast<int>(std::lround(rec.m_exit_kind));
    if (fb) {
        sp.m_r0fb = k0;
        sp.m_r1fb = k1;
        sp.m_d0fb = BanDegreesToArc(rec.m_start_offset, r, sp.m_d0fb);
        sp.m_d1fb = BanDegreesToArc(rec.m_exit_offset, r, sp.m_d1fb);
    } else {
        sp.m_r0b = k0;
        sp.m_r1b = k1;
        sp.m_d0b = BanDegreesToArc(rec.m_start_offset, r, sp.m_d0b);
        sp.m_d1b = BanDegreesToArc(rec.m_exit_offset, r, sp.m_d1b);
    }
    sp.m_bend_mask = rec.m_bend_mask;
    const int t = ban.m_io_different == 0 ? 0 : s;
    if (fb) {
        ban.m_fb_dpost[t] = rec.m_post_distance;
        return;
    }
    (boom == 0 ? ban.m_dboompost0 : ban.m_dboompost1)[t] = rec.m_post_distance;
    // Middle bars and the bar gap go to both sides, or only to this one when the sides differ.
    for (int i = 0; i < 2; ++i) {
        if (ban.m_io_different != 0 && i != s)
            continue;
        ban.m_sides[i].m_fill_nbeams = rec.m_middle_bars;
        ban.m_sides[i].m_fill_dmax = rec.m_bar_gap_max;
    }
}
