#pragma once
// The spacing dialog ("Abstände / Stäbe") of one railing side, and its spiral twin: handrail
// heights, the distances of the booms, how they are measured, and the kink codes of handrail
// and booms.

#include "document/KCDocServices.h"

class ACBanister;
class ACSpiralBanister;

struct DlgBanDistRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanDist"; }

    int m_spiral = 0;                // in
    int m_ban_type = 0;              // in: the handrail follows control points
    int m_fill = 1;                  // in
    int m_nbooms = 0;                // in
    int m_upper_perpendicular = 1;   // in, out: measuring value 1
    int m_lower_perpendicular = 0;   // in, out: value 2
    int m_from_handrail_top = 0;     // in, out: value 4
    int m_lower_over_step = 0;       // in, out: the inverse of value 0x40 (straight)
    int m_lower_from_top = 0;        // in, out: value 0x40 itself (spiral)
    int m_align_handrail = 0;        // in, out: kink codes
    int m_align_upper = 0;
    int m_align_lower = 0;
    int m_baseline = 0;              // in, out: 1 tread-centre line (straight)
    double m_upper_boom_dhandrail = 100.0;
    double m_lower_boom_dstep = 10.0;
    double m_lower_boom_dlnd = 10.0;
    double m_hhr_lnd = 1000.0;
    double m_hhr_step = 1000.0;
    double m_going = 0.0;        // in
    double m_pitch = 0.0;        // in: radians
    double m_handrail_h = 0.0;   // in
    double m_lower_member_h = 0.0;  // in
    int m_measure_booms = 0;     // in: the whole measuring word (its other bits are kept)
    // The spiral's remembered landing values of the two states of m_lower_from_top.
    double m_dlnd_from_top = 900.0;
    double m_dlnd_landing = 10.0;
};

// The measuring word rebuilt from the record's flags, other bits of `previous` kept.
int BanDistMeasureWord(const DlgBanDistRecord& rec, int previous);
// The kink word: handrail + 8 × lower + 64 × upper.
int BanDistAlignWord(const DlgBanDistRecord& rec);

// Side index: 0 inner, 1 outer; the first flight's side part (the inner side's when the sides
// are not set separately is written).
void FillDlgBanDist(const ACBanister& ban, int side, DlgBanDistRecord& rec);
void ApplyDlgBanDist(const DlgBanDistRecord& rec, ACBanister& ban, int side);
void FillDlgBanDist(const ACSpiralBanister& ban, int side, DlgBanDistRecord& rec);
void ApplyDlgBanDist(const DlgBanDistRecord& rec, ACSpiralBanister& ban, int side);
