#pragma once
// The handrail endings dialog ("Enden des %d. Handlaufes innen/aussen") of one handrail, and
// its spiral twin: the shape of the start and of the exit ("90°", "vertikal", "gekröpft"),
// their offsets and crank lengths, "parallel zum Nachbarlauf", "Anfang/Ende nicht abknicken"
// and, for the stairwell handrail, "unsichtbar".

#include "document/KCDocServices.h"

class ACBanister;
class ACSpiralBanister;

enum HandrailEndShape : int { HR_END_SQUARE = 2, HR_END_VERTICAL = 3, HR_END_CRANKED = 4 };
// The crank length offered for an end that is not cranked.
inline constexpr double HR_DEFAULT_CRANK = 200.0;
// The smallest crank length: a cranked end of 0 would read back as "vertikal".
inline constexpr double HR_MIN_CRANK = 1.0;

struct DlgBanHREndingsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanHREndings"; }

    int m_spiral = 0;       // in: offsets in degrees, no options
    int m_picked_end = 0;   // in
    int m_inner_side = 0;   // in
    int m_handrail_no = 0;  // in
    int m_hide_parallel_start = 0;
    int m_hide_parallel_exit = 0;
    int m_parallel_start = 0;  // in, out
    int m_parallel_exit = 0;   // in, out
    int m_start_shape = HR_END_SQUARE;
    int m_exit_shape = HR_END_SQUARE;
    double m_start_crank = 1.0;
    double m_exit_crank = 1.0;
    double m_exit_offset = 1.0;
    double m_start_offset = 1.0;
    int m_show_invisible = 0;  // in
    int m_bend_mask = 0;       // in, out: 1 start, 2 exit not bent
    int m_invisible = 0;       // in, out
};

// The shape of a model crank value (> 0 cranked, 0 vertical, < 0 square) and back.
int HandrailShapeOf(double crank);
double HandrailCrankValue(int shape, double crank);

// The handrail through the clicked flight of a side (index 0 inner, 1 outer). -1 when that
// flight's side part has no handrail or its handrail's flights lie outside the railing (then no
// dialog opens), else 0.
int FillDlgBanHREndings(const ACBanister& ban, int flight, int side, int picked_end, DlgBanHREndingsRecord& rec);
void ApplyDlgBanHREndings(const DlgBanHREndingsRecord& rec, ACBanister& ban, int flight, int side);
// The spiral railing: offsets as degrees on the side part's handrail line (a line without
// radius shows 0° and keeps the offsets). -1 when the side part has no railing elements.
int FillDlgBanHREndings(const ACSpiralBanister& ban, int side, int picked_end, DlgBanHREndingsRecord& rec);
void ApplyDlgBanHREndings(const DlgBanHREndingsRecord& rec, ACSpiralBanister& ban, int side);
