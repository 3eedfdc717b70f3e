/*
 * Moves the values of the handrail endings dialog between a railing and its record, for straight
 * and spiral railings. For a straight railing, FindHandrail first finds the handrail through the
 * clicked flight and the flights it spans. Start values are then read from and written to the
 * first flight's side part, exit values to the last flight's, and the parallel cut bits to the
 * clicked flight's. The spiral variant uses its single side part for both ends and turns arc
 * offsets into degrees. Apply runs FindHandrail again and does nothing when it fails.
 */
#include "commands/DlgBanHREndingsRecord.h"

#include "commands/DlgBanBoomsRecord.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACSpiralBanister.h"

#include <algorithm>

namespace {

// Any side value other than 0 is the outer side; for example, side 2 gives index 1.
int SideIndex(int side) { return side == 0 ? 0 : 1; }

// After FindHandrail succeeds, clicked is never past last.
struct HandrailFlights {
    int clicked = 0, first = 0, last = 0;
};

// The flights of the handrail through the clicked flight, or false when no dialog opens.
bool FindHandrail(const ACBanister& ban, int flight, int s, HandrailFlights& out)
{
    // Each side has three side parts (index 3 * s + flight), so a flight past the stair's count or
    // past the third is rejected.
    const int n = ban.m_nflights;
    if (flight < 0 || flight >= n || flight > 2)
        return false;
    // Example: flight 1 of the outer side (s = 1) is side part 4.
    const ACBanisterSidePart& c = ban.m_side_parts[3 * s + flight];
    if (!(c.m_valid_mask & BAN_ELEM_HANDRAIL) || c.m_hr_piece < 0)
        return false;
    // The railing finds a handrail's flights from the flight it begins in: walk back from the
    // clicked flight over the corners the handrail runs through.
    const ACBanisterSidePart* sp = &ban.m_side_parts[3 * s];
    // Trace: clicked flight 2 with m_r0 >= 0 and a handrail on flight 1 moves start to 1. A
    // negative m_r0 at the current flight, or no handrail on the previous one, stops the walk.
    int start = flight;
    while (start > 0 && sp[start].m_r0 >= 0.0 && (sp[start - 1].m_valid_mask & BAN_ELEM_HANDRAIL))
        --start;
    int last = -1;
    // The flag passed is 1 for the inner side and 0 for the outer, the reverse of the index; last
    // stays -1 unless the call sets it.
    const int first = ban.GetHandrailStartFlight(start, s == 0 ? 1 : 0, &last);
    // This check keeps both flights inside the side's three side parts, so the indexing below
    // stays in range.
    if (first < 0 || first >= n || last < first || last >= n || last > 2 || flight > last)
        return false;
    out = {flight, first, last};
    return true;
}

// A crank that is not positive still shows HR_DEFAULT_CRANK. For example, m_cr0 = -1 fills as
// square with crank 200.
template <class SidePart>
void FillShapes(const SidePart& a, const SidePart& e, DlgBanHREndingsRecord& rec)
{
    rec.m_start_shape = HandrailShapeOf(a.m_cr0);
    rec.m_start_crank = a.m_cr0 > 0.0 ? a.m_cr0 : HR_DEFAULT_CRANK;
    rec.m_exit_shape = HandrailShapeOf(e.m_cr1);
    rec.m_exit_crank = e.m_cr1 > 0.0 ? e.m_cr1 : HR_DEFAULT_CRANK;
}

// Only m_cr0 of the start part and m_cr1 of the exit part are written.
template <class SidePart>
void ApplyShapes(const DlgBanHREndingsRecord& rec, SidePart& a, SidePart& e)
{
    a.m_cr0 = HandrailCrankValue(rec.m_start_shape, rec.m_start_crank);
    e.m_cr1 = HandrailCrankValue(rec.m_exit_shape, rec.m_exit_crank);
}

}  // namespace

int HandrailShapeOf(double crank)
{
    // Example: 150 gives cranked, 0 gives vertical, -1 gives square.
    return crank > 0.0 ? HR_END_CRANKED : crank == 0.0 ? HR_END_VERTICAL : HR_END_SQUARE;
}

double HandrailCrankValue(int shape, double crank)
{
    switch (shape) {
    case HR_END_VERTICAL:
        return 0.0;
    case HR_END_CRANKED:
        // Examples: 0.5 and 0 both become 1.0. Any other shape value, including unknown ones,
        // gives -1 (square).
        return std::max(crank, HR_MIN_CRANK);
    default:
        return -1.0;
    }
}

int FillDlgBanHREndings(const ACBanister& ban, int flight, int side, int picked_end, DlgBanHREndingsRecord& rec)
{
    const int s = SideIndex(side);
    HandrailFlights h;
    // Here rec is left untouched.
    if (!FindHandrail(ban, flight, s, h))
        return -1;
    const ACBanisterSidePart& a = ban.m_side_parts[3 * s + h.first];
    const ACBanisterSidePart& e = ban.m_side_parts[3 * s + h.last];
    const ACBanisterSidePart& c = ban.m_side_parts[3 * s + h.clicked];
    rec.m_spiral = 0;
    rec.m_picked_end = picked_end;
    rec.m_inner_side = s == 0 ? 1 : 0;
    rec.m_handrail_no = c.m_hr_piece;
    rec.m_hide_parallel_start = BanCornerHidesParallel(c.m_angle0) ? 1 : 0;
    rec.m_hide_parallel_exit = BanCornerHidesParallel(c.m_angle1) ? 1 : 0;
    // Bit 1 of the clicked part's cut mask is the start and bit 2 the exit.
    rec.m_parallel_start = (c.m_cut_mask & 1) ? 1 : 0;
    rec.m_parallel_exit = (c.m_cut_mask & 2) ? 1 : 0;
    rec.m_start_offset = a.m_d0;
    rec.m_exit_offset = e.m_d1;
    FillShapes(a, e, rec);
    rec.m_bend_mask = 0;
    // A not-bent bit is only shown where that end's radius is negative; any other end shows 0.
    if (a.m_r0 < 0.0 && (a.m_bend_mask & 1))
        rec.m_bend_mask |= 1;
    if (e.m_r1 < 0.0 && (e.m_bend_mask & 2))
        rec.m_bend_mask |= 2;
    // Only a single-flight handrail on the middle flight of three on the inner side, with both
    // radii negative, offers "unsichtbar". Its state is bit 2 of the first part's m_mask.
    const bool stairwell = s == 0 && h.first == h.last && a.m_r0 < 0.0 && a.m_r1 < 0.0 && ban.m_nflights == 3 &&
                           h.first == 1;
    rec.m_show_invisible = stairwell ? 1 : 0;
    rec.m_invisible = stairwell && (a.m_mask & 2) ? 1 : 0;
    return 0;
}

void ApplyDlgBanHREndings(const DlgBanHREndingsRecord& rec, ACBanister& ban, int flight, int side)
{
    const int s = SideIndex(side);
    HandrailFlights h;
    if (!FindHandrail(ban, flight, s, h))
        return;
    ACBanisterSidePart& a = ban.m_side_parts[3 * s + h.first];
    ACBanisterSidePart& e = ban.m_side_parts[3 * s + h.last];
    ACBanisterSidePart& c = ban.m_side_parts[3 * s + h.clicked];
    // Bits other than 1 and 2 of the cut mask are kept.
    c.m_cut_mask = (c.m_cut_mask & ~3) | (rec.m_parallel_start ? 1 : 0) | (rec.m_parallel_exit ? 2 : 0);
    a.m_d0 = rec.m_start_offset;
    e.m_d1 = rec.m_exit_offset;
    ApplyShapes(rec, a, e);
    // Bit 2 is cleared whenever the option was not shown.
    a.m_mask = rec.m_show_invisible && rec.m_invisible ? a.m_mask | 2 : a.m_mask & ~2;
    // As in Fill, a bend bit is only set where that end's radius is negative.
    a.m_bend_mask = a.m_r0 < 0.0 && (rec.m_bend_mask & 1) ? a.m_bend_mask | 1 : a.m_bend_mask & ~1;
    e.m_bend_mask = e.m_r1 < 0.0 && (rec.m_bend_mask & 2) ? e.m_bend_mask | 2 : e.m_bend_mask & ~2;
}

int FillDlgBanHREndings(const ACSpiralBanister& ban, int side, int picked_end, DlgBanHREndingsRecord& rec)
{
    const int s = SideIndex(side);
    const ACSpiralBanisterSP& sp = ban.m_sides[s];
    if (sp.m_valid_mask == 0)
        return -1;
    // This is the radius of the handrail line that the offsets are measured on.
    const double r = ban.GetArcRadius(1, sp);
    rec.m_spiral = 1;
    rec.m_picked_end = picked_end;
    rec.m_inner_side = s == 0 ? 1 : 0;
    rec.m_handrail_no = 0;
    // A spiral railing offers neither parallel option, numbering, bends nor "unsichtbar".
    rec.m_hide_parallel_start = rec.m_hide_parallel_exit = 1;
    rec.m_parallel_start = rec.m_parallel_exit = 0;
    rec.m_start_offset = BanArcToDegrees(sp.m_d0, r);
    rec.m_exit_offset = BanArcToDegrees(sp.m_d1, r);
    FillShapes(sp, sp, rec);
    rec.m_bend_mask = 0;
    rec.m_show_invisible = 0;
    rec.m_invisible = 0;
    return 0;
}

void ApplyDlgBanHREndings(const DlgBanHREndingsRecord& rec, ACSpiralBanister& ban, int side)
{
    const int s = SideIndex(side);
    ACSpiralBanisterSP& sp = ban.m_sides[s];
    const double r = ban.GetArcRadius(1, sp);
    // The current arc is passed in so that it can stay when the line has no radius.
    sp.m_d0 = BanDegreesToArc(rec.m_start_offset, r, sp.m_d0);
    sp.m_d1 = BanDegreesToArc(rec.m_exit_offset, r, sp.m_d1);
    ApplyShapes(rec, sp, sp);
    // A spiral handrail is never left invisible.
    sp.m_mask &= ~2;
}
