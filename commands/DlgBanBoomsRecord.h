#pragma once
// The rails and bars dialog ("Gurte / Stäbe", and in its foot bracket mode "Fußleiste") of one
// piece of a railing side, and its spiral twin: the end kinds and offsets at the piece's start
// and exit, the post distance of an end in the last post, the bars' count or largest gap.
//
// End kinds: a bend radius (> 0), 0 a mitre, -1 "90°", -2 "vertikal", -3 "In letzten Pfosten".

#include "document/KCDocServices.h"

class ACBanister;
class ACSpiralBanister;

enum : int { BAN_ENDS_FILL = 0, BAN_ENDS_FOOT_BRACKET = 1 };
inline constexpr double BAN_END_SQUARE = -1.0, BAN_END_VERTICAL = -2.0, BAN_END_IN_POST = -3.0;

// Bits of m_allowed_ends.
inline constexpr int BAN_ALLOW_START_MITRE = 1, BAN_ALLOW_START_RADIUS = 2, BAN_ALLOW_START_POST = 4;
inline constexpr int BAN_ALLOW_EXIT_MITRE = 8, BAN_ALLOW_EXIT_RADIUS = 0x10, BAN_ALLOW_EXIT_POST = 0x20;

struct DlgBanBoomsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanBooms"; }

    int m_spiral = 0;        // in: the spiral twin (offsets in degrees, only -1, -2, -3)
    int m_picked_end = 0;    // in: 0 the start, else the exit (first focus)
    int m_ends_mode = BAN_ENDS_FILL;
    int m_hide_parallel_start = 0;
    int m_hide_parallel_exit = 0;
    int m_parallel_start = 0;  // in, out
    int m_parallel_exit = 0;   // in, out
    double m_bar_gap_max = 100.0;  // in, out
    int m_middle_bars = 0;         // in, out: 0..50
    int m_fill_flags = 1;          // in
    int m_allowed_ends = 0;        // in
    int m_corner_post_ends = 0;    // in: 1 a corner post at the start, 2 at the exit
    double m_start_kind = 0.0;     // in, out
    double m_exit_kind = 0.0;      // in, out
    double m_start_offset = 0.0;   // in, out: mm (spiral: degrees)
    double m_exit_offset = 0.0;    // in, out
    int m_bend_mask = 0;           // in, out: the side part's whole bend mask
    double m_post_distance = 0.0;  // in, out
};

// Side index: 0 inner, 1 outer; `boom` 0 the lower, 1 the upper boom was picked.
void FillDlgBanBooms(const ACBanister& ban, int flight, int side, int picked_end, int boom, int mode,
                     DlgBanBoomsRecord& rec);
void ApplyDlgBanBooms(const DlgBanBoomsRecord& rec, ACBanister& ban, int flight, int side, int boom);
// The spiral railing: offsets as degrees on the side part's fill line (foot bracket line in
// the foot bracket mode); a line without radius shows 0° and keeps the offsets.
void FillDlgBanBooms(const ACSpiralBanister& ban, int side, int picked_end, int boom, int mode, DlgBanBoomsRecord& rec);
void ApplyDlgBanBooms(const DlgBanBoomsRecord& rec, ACSpiralBanister& ban, int side, int boom);

// Whether a corner angle (radians) hides the "parallel zum Nachbarlauf" box: none, or a right angle.
bool BanCornerHidesParallel(double angle);
// Arc length on radius r as degrees, and back; a radius of at most 1e-6 gives 0° and keeps
// the arc length.
double BanArcToDegrees(double arc, double r);
double BanDegreesToArc(double degrees, double r, double previous_arc);
