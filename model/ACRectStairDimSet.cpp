// Dimension setters of the stair with rectangular steps: the defaults of a new layout, every
// setter, and the floor-plan recalculation of each mode that the setters end in.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "model/ACRectStairDim.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

// Defaults of a new layout in normal mode (m_mode 0), with the flight count clamped to 1..3. The
// walking-line count is kept only when it equals the flight count, else it becomes 2: 3 flights
// with 1 line get 2. Returns -1 when the steps cannot be derived from these dimensions, else 0.
int ACRectStairDim::InitFromNewType(int nflights, int nwlines)
{
    m_mode = 0;
    const int nf = std::clamp(nflights, 1, 3);
    m_nflights = nf;
    m_nwlines = nwlines == nf ? nwlines : 2;
    m_storey_h = 2750.0;
    m_a[0] = m_a[1] = 90.0;
    m_a_rad[0] = m_a_rad[1] = kPi / 2.0;
    m_top_to_floor = 0;
    for (int i = 0; i < 3; ++i) {
        m_gplus_ix[i] = 0;
        m_overlap[i] = 30.0;
        m_gplus[i] = 0.0;
        m_dwall[i] = 50.0;
        m_w[i] = 1000.0;
    }
    m_common_overlap = 30.0;
    // -1 means no last going; InitShapes takes the end overlap only while this is exactly -1.
    m_glast = -1.0;
    for (double& d : m_dlnd)
        d = 0.0;
    m_lnd_h[0] = m_lnd_h[1] = -1.0;
    m_lw = m_ld = 500.0;
    m_step_d = 40.0;
    m_l[0] = 5000.0;
    m_l[1] = 3000.0;
    m_l[2] = 3000.0;

    int counts[3] = {0, 0, 0};
    const int nrises = GetDefaultNRises(nf, m_nwlines, 0, m_storey_h, counts);
    SetDefaultStepData();
    // The default steps give the flight widths (their length) and the goings (depth less overlap).
    double depths[3], lengths[3], goings[3];
    GetWLineGoings(depths, lengths);
    for (int i = 0; i < 3; ++i) {
        m_w[i] = lengths[i];
        // All three overlaps are 30 here, so m_overlap[0] gives every line the same going: a step
        // 270 deep gives 240.
        goings[i] = depths[i] - m_overlap[0];
    }
    SetLengthsFromSteps(counts, goings);
    // Stored before the steps are derived and again after UpdateRises, so a successful return
    // leaves exactly the default count.
    m_nrises = nrises;
    if (InternalSetStepsFromDimensionsAndNRises(nrises) != 0)
        return -1;
    UpdateRises(counts);
    m_nrises = nrises;
    return 0;
}

// A negative delta switches the dimension check off in both recalculations and is always accepted.
// A delta of 0 or more is taken only when DimCheck passes, and that check still runs with the old
// delta stored.
int ACRectStairDim::SetDimCheckConstrDelta(double value)
{
    if (value < 0.0) {
        m_dimcheck_constr_delta = value;
        return 0;
    }
    if (DimCheck() != 0) {
        OutputErrorMessage(u"SetDimCheckConstrDelta: dim check");
        return -1;
    }
    m_dimcheck_constr_delta = value;
    return 0;
}

// Step mode only. With same set, every walking line gets these step data and the overlap of line
// wl (clamped to 0..2); otherwise only line wl changes. Ends in the step-mode recalculation.
int ACRectStairDim::SetStepData(int same, double length, double depth, int wl, int std_flag, const ProfileRecord& rec)
{
    if (m_mode == 0)
        return -1;
    wl = std::clamp(wl, 0, 2);
    m_same_stepdata = same;
    auto set = [&](int w) {
        m_use_stdstep[w] = std_flag;
        m_stdstep[w] = rec;
        m_step_len[w] = length;
        m_step_depth[w] = depth;
    };
    if (same) {
        const double ov = m_overlap[wl];
        for (int w = 0; w < 3; ++w) {
            set(w);
            m_overlap[w] = ov;
        }
    } else {
        set(wl);
    }
    if (m_nflights == 1 && m_nwlines == 2) {
        // Both runs of a straight flight are one flight: the same steps.
        m_stdstep[1] = m_stdstep[0];
        m_step_len[1] = m_step_len[0];
    }
    return InternalRecalcStepModeFloorplan();
}

// Normal mode only. A count below 1 keeps the current one, and the count must lie in the
// GetNRisesRange bounds: lo 14 and hi 18 reject 19. A strategy outside 0..5 keeps the stored one.
int ACRectStairDim::SetNRises(int strategy, int nrises)
{
    if (m_mode != 0)
        return -1;
    if (nrises < 1)
        nrises = m_nrises;
    int hi = 0;
    const int lo = GetNRisesRange(hi);
    if (nrises < lo || nrises > hi)
        return -1;
    if (strategy >= 0 && strategy <= 5)
        m_strategy = strategy;
    m_nrises = nrises;
    if (InternalRecalcNormalModeFloorplan() != 0)
        return -1;
    return UpdateRises(m_nsteps);
}

// The copy of the lengths goes through AddTurnOffsets with the values before the change and
// RemoveTurnOffsets with those after it. The result replaces m_l even when the following DimCheck
// fails, and that check's result is returned.
int ACRectStairDim::ChangeKeepingWallLengths(const std::function<void()>& change)
{
    double len[3] = {m_l[0], m_l[1], m_l[2]};
    AddTurnOffsets(m_nflights, *this, len, m_a);
    change();
    RemoveTurnOffsets(m_nflights, *this, len, m_a);
    std::copy(std::begin(len), std::end(len), m_l);
    // The check reads the inner lengths of the new values.
    CalcInnerLengths();
    return DimCheck();
}

// Any turn other than 0 means the second turn. Step mode only stores the angle and refreshes the
// outer lengths and corner distance, with no check.
int ACRectStairDim::SetTurnAngle(int turn, int keep_wall_lengths, double deg)
{
    const int t = turn == 0 ? 0 : 1;
    auto store = [&] {
        m_a[t] = deg;
        m_a_rad[t] = deg * kPi / 180.0;
    };
    if (m_mode != 0) {
        store();
        m_corner_d = CalcOuterLengths(m_nflights, m_w, m_l, m_il, m_a_rad);
        return 0;
    }
    if (keep_wall_lengths) {
        if (ChangeKeepingWallLengths(store) != 0)
            return -1;
    } else {
        store();
    }
    return InternalRecalcNormalModeFloorplan();
}

// A negative flight sets all three widths, 0..2 sets one of them, and above 2 fails.
int ACRectStairDim::SetFlightWidth(double width, int flight)
{
    if (flight > 2)
        return -1;
    if (m_mode != 0) {
        // In step mode the widths follow the step lengths, except the middle flight that only
        // holds the landing.
        if (!(m_nflights == 3 && m_nwlines == 2 && flight == 1))
            return -1;
        m_w[1] = width;
        m_corner_d = CalcOuterLengths(m_nflights, m_w, m_l, m_il, m_a_rad);
        return 0;
    }
    for (int i = 0; i < 3; ++i)
        if (flight < 0 || i == flight)
            m_w[i] = width;
    return InternalRecalcNormalModeFloorplan();
}

int ACRectStairDim::SetWallDistance(double d, int flight)
{
    if (flight > 2)
        return -1;
    auto store = [&] {
        for (int i = 0; i < 3; ++i)
            if (flight < 0 || i == flight)
                m_dwall[i] = d;
    };
    if (m_mode != 0) {
        store();
        return 0;
    }
    if (ChangeKeepingWallLengths(store) != 0)
        return -1;
    return InternalRecalcNormalModeFloorplan();
}

int ACRectStairDim::SetGLast(double g)
{
    m_glast = g;
    return RecalcFloorplan();
}

int ACRectStairDim::SetGPlus(double g, int step, int wl)
{
    wl = std::clamp(wl, 0, 2);
    if (step >= 0) {
        m_gplus_ix[wl] = step;
        ClampGPlusIndices();
    }
    if (g >= 0.0)
        m_gplus[wl] = g;
    return RecalcFloorplan();
}

// The index is clamped to 0..3. The value must be 0..10000 or exactly -1, and the shapes read -1
// as no extension. NaN fails the test.
int ACRectStairDim::SetDLnd(int i, double value)
{
    i = std::clamp(i, 0, 3);
    if (!((value >= 0.0 && value <= 10000.0) || value == -1.0))
        return -1;
    m_dlnd[i] = value;
    return RecalcFloorplan();
}

// Returns 1 when a landing the layout has held a fixed height (landing 1 from two walking lines
// on, landing 2 only with three), else 0. Both are cleared either way.
int ACRectStairDim::ResetFixedLandingHeights()
{
    const int was = (m_nwlines >= 2 && m_lnd_h[0] >= 0.0) || (m_nwlines == 3 && m_lnd_h[1] >= 0.0) ? 1 : 0;
    m_lnd_h[0] = m_lnd_h[1] = -1.0;
    UpdateRises(m_nsteps);
    return was;
}

int ACRectStairDim::SetLdLw(double ld, double lw)
{
    if (m_mode == 0 && ld >= 0.0)
        m_ld = ld;
    if (lw >= 0.0)
        m_lw = lw;
    return RecalcFloorplan();
}

int ACRectStairDim::SetLw(double lw)
{
    if (m_mode == 0)
        return -1;
    lw = std::max(lw, 0.0);
    m_il[1] = m_lw = lw;
    return InternalRecalcStepModeFloorplan();
}

// The negated range test also rejects NaN. When the rises cannot be updated, the old height is put
// back.
int ACRectStairDim::SetStoreyHeight(double h)
{
    if (!(h >= 100.0 && h <= 9000.0))
        return -1;
    const double old = m_storey_h;
    m_storey_h = h;
    if (UpdateRises(m_nsteps) != 0) {
        m_storey_h = old;
        return -1;
    }
    return 0;
}

int ACRectStairDim::SetStepThickness(double t)
{
    if (!(t >= 1.0 && t <= 150.0))
        return -1;
    m_step_d = t;
    return 0;
}

// The shift is measured against the common overlap: going from 30 to 50 with the wall length held
// in normal mode lengthens the first flight by 20.
int ACRectStairDim::SetOverlap(int keep_wall_length, double overlap)
{
    if (!(overlap >= 0.0 && overlap <= 500.0))
        return -1;
    const double change = overlap - m_common_overlap;
    for (double& o : m_overlap)
        o = overlap;
    m_common_overlap = overlap;
    if (m_mode == 0 && keep_wall_length) {
        m_l[0] += change;
        CalcInnerLengths();
        if (DimCheck() != 0)
            return -1;
    }
    return RecalcFloorplan();
}

// Step mode only. The steps of all lines plus one entry per landing must fit: two lines with 10
// and 8 steps need 1 + 10 + 8 = 19 entries. An extra going is dropped when its line gets no steps,
// or only the exit step on the last line. Otherwise its index is pulled into range: n = 5 on the
// last line moves an index of 4 to 3.
int ACRectStairDim::SetNStepsOfWLine(int n, int wl)
{
    if (m_mode == 0)
        return -1;
    n = std::clamp(n, 0, ACRECT_MAX_STEPS);
    const int nw = std::clamp(m_nwlines, 1, 3);
    wl = std::clamp(wl, 0, nw - 1);
    // The description must hold the steps of all walking lines and their landings.
    int total = nw - 1 + n;
    for (int w = 0; w < nw; ++w)
        if (w != wl)
            total += m_nsteps[w];
    if (total > ACRECT_MAX_ENTRIES)
        return -1;
    const bool last = wl == nw - 1;
    if (m_gplus[wl] > 0.0) {
        if (n == 0 || (last && n == 1)) {
            m_gplus[wl] = 0.0;
            m_gplus_ix[wl] = 0;
        } else if (m_gplus_ix[wl] >= (last ? n - 1 : n)) {
            // On the last walking line the last step is the exit step, which keeps its own going.
            m_gplus_ix[wl] = last ? n - 2 : n - 1;
        }
    }
    m_nsteps[wl] = n;
    if (BuildStepsDescrFromCounts() != 0)
        return -1;
    return InternalRecalcStepModeFloorplan();
}

int ACRectStairDim::RecalcFloorplan()
{
    return m_mode != 0 ? InternalRecalcStepModeFloorplan() : InternalRecalcNormalModeFloorplan();
}

// The limit excludes the exit step on the last walking line. An index left negative, as on a line
// with no steps (limit 0 gives -1), becomes 0 and its extra going is dropped.
void ACRectStairDim::ClampGPlusIndices()
{
    const int nw = std::clamp(m_nwlines, 1, 3);
    for (int w = 0; w < 3; ++w) {
        const int limit = w == nw - 1 ? m_nsteps[w] - 1 : m_nsteps[w];
        if (m_gplus_ix[w] >= limit)
            m_gplus_ix[w] = limit - 1;
        if (m_gplus_ix[w] < 0) {
            m_gplus_ix[w] = 0;
            m_gplus[w] = 0.0;
        }
    }
}

int ACRectStairDim::InternalRecalcNormalModeFloorplan()
{
    if (m_mode != 0)
        return -1;
    CalcInnerLengths();
    if ((m_dimcheck_constr_delta >= 0.0 && DimCheck() != 0) || InternalSetStepsFromDimensionsAndNRises(m_nrises) != 0) {
        OutputErrorMessage(u"InternalRecalcNormalModeFloorplan: dim check");
        return -1;
    }
    CountStepsOfWLines();
    return UpdateRises(m_nsteps);
}

// Step mode: the goings come from the step data after the extra goings are reapplied. Their sums
// give the inner lengths, and SumGoingsOfWLines must report one sum per walking line.
int ACRectStairDim::InternalRecalcStepModeFloorplan()
{
    if (m_mode == 0)
        return -1;
    const int nf = m_nflights, nw = m_nwlines;
    double lnd_len = 0.0;
    if (nf == 1 && nw == 2)
        lnd_len = m_lw;
    else if (nf == 3 && nw == 2)
        lnd_len = m_il[1];
    if (ReapplyGPlus() != 0 || SetGoingsFromStepData(lnd_len) != 0) {
        OutputErrorMessage(u"InternalRecalcStepModeFloorplan 111");
        return -1;
    }
    const int n = SumGoingsOfWLines(m_il);
    if (n != nw) {
        OutputErrorMessage(u"InternalRecalcStepModeFloorplan 222 (m_nwlines=%d, n=%d", nw, n);
        return -1;
    }
    // The first sum is the run before the landing, kept as its distance. The inner length then
    // spans the whole flight: 1500 + 500 + 2000 = 4000.
    if (nf == 1 && nw == 2) {
        m_ld = m_il[0];
        m_il[0] = m_ld + m_lw + m_il[1];
    }
    double depths[3], lengths[3];
    GetWLineGoings(depths, lengths);
    m_w[0] = lengths[0];
    // With one line per flight, each line gives its flight's width. With two lines, the second
    // line's length goes to m_w[2], and m_w[1] keeps the value SetFlightWidth gives it for three
    // flights.
    if (nw == nf) {
        m_w[1] = lengths[1];
        m_w[2] = lengths[2];
    } else {
        m_w[2] = lengths[1];
    }
    m_corner_d = CalcOuterLengths(nf, m_w, m_l, m_il, m_a_rad);
    if (m_dimcheck_constr_delta >= 0.0 && DimCheck() != 0) {
        OutputErrorMessage(u"InternalRecalcStepModeFloorplan: dim check");
        return -1;
    }
    return UpdateRises(m_nsteps);
}
