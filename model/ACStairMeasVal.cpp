// Measured-value mode: the steps follow lengths measured along the inner and the outer side
// of the stair, step after step, and the measured heights.

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "model/ACStair.h"

namespace {

constexpr double kTol = 1e-6;

// Straight distance from (x, y) to the end of element k.
double DistToElementEnd(const BCArcLine& path, int k, double x, double y)
{
    const BCArcLineElement* e = path.GetElement(k);
    return e ? std::hypot(e->ex - x, e->ey - y) : 0.0;
}

}  // namespace

double ACStair::MeasValAppendStepCheck(int nflights, double value, int elem, const BCArcLine* path)
{
    // Returns -1 on any rejection. Values under 5 mm, a missing path and an empty path are
    // refused.
    if (value < 5.0 || !path || path->GetCount() < 1) {
        OutputErrorMessage(u"MeasValAppendStepCheck: al/val");
        return -1.0;
    }
    // The last edge placed so far, or the start of the path.
    double lx = path->m_start_x, ly = path->m_start_y;
    int lelem = 0;
    if (const BCArcLinePoint* p = path->GetPoint(path->GetPointCount() - 1)) {
        lx = p->x;
        ly = p->y;
        lelem = std::clamp(p->elem, 0, path->GetCount() - 1);
    }
    const int last_index = path->GetCount() - 1;
    // An element before that of the last placed edge is raised to it, so a new edge never goes
    // back along the side. Only even (straight) pieces up to 2·nflights − 2 are accepted.
    elem = std::clamp(std::max(elem, lelem), 0, last_index);
    const int last_piece = 2 * nflights - 2;
    if (elem > last_piece) {
        OutputErrorMessage(u"MeasValAppendStepCheck: elemix 1");
        return -1.0;
    }
    if (elem % 2 != 0) {
        OutputErrorMessage(u"MeasValAppendStepCheck: elemix 2");
        return -1.0;
    }
    // d is the distance from the last edge to the end of its piece. A jump from piece 0 to piece 4
    // also adds the whole of piece 2.
    double d = DistToElementEnd(*path, lelem, lx, ly);
    if (lelem == 0 && elem == 4)
        if (const BCArcLineElement* e = path->GetElement(2))
            d += e->Length();

    int k = lelem;
    if (elem == lelem) {
        // The result is measured from the last edge. A value ending 5 mm or more short of the
        // piece end is kept as it is. On the last piece anything closer to the end is refused.
        if (value < d - 5.0)
            return value;
        if (k >= last_piece)
            return -1.0;
        if (std::fabs(value - d) < kTol)
            return d;
        if (value <= d)
            return value;
        // Example: d = 1000 and value 1200 spill onto piece 2. If piece 2 is 2000 long, 1200 is
        // read from its start and 2200 is returned.
        k += 2;
    } else {
        k = elem;
    }
    // On a later piece: the value is measured from that piece's start.
    while (k <= last_index) {
        const BCArcLineElement* e = path->GetElement(k);
        const double P = e ? e->Length() : 0.0;
        if (value < P - 5.0)
            return value + d;
        if (k >= last_piece)
            return -1.0;
        if (std::fabs(value - P) < kTol)
            return P + d;
        if (value <= P)
            return value + d;
        d += P;
        k += 2;
    }
    return -1.0;
}

double ACStair::MeasValUpperLimit(const double* vals, int count, int i, const BCArcLine* path)
{
    // Needs 2..ACSTAIR_MEAS_CAP values. The index is clamped to 1..count−1, since entry 0 is the
    // start.
    if (count <= 1 || count > ACSTAIR_MEAS_CAP)
        return -1.0;
    i = std::clamp(i, 1, count - 1);
    if (i < count - 1)
        return vals[i] + vals[i + 1];
    // The last value reaches at most the end of the side.
    const BCArcLinePoint* p = path ? path->GetPoint(i - 1) : nullptr;
    if (!p)
        return vals[i];
    const int k = std::clamp(p->elem, 0, std::max(path->GetCount() - 1, 0));
    // For the last value: the rest of its element from the previous edge, plus every later element
    // of the side.
    double d = DistToElementEnd(*path, k, p->x, p->y);
    for (int j = k + 1; j < path->GetCount(); ++j)
        d += path->GetElement(j)->Length();
    return d;
}

int ACStair::MeasValSetStepValue(double* vals, int count, int i, double value, double upper)
{
    // An upper of -1 from MeasValUpperLimit rejects the change here.
    if (count <= 1 || count > ACSTAIR_MEAS_CAP || upper < 0.0)
        return -1;
    i = std::clamp(i, 1, count - 1);
    const double v = std::min(std::max(value, 0.0), upper);
    // The next value absorbs the difference so their sum stays the same. Example: 250 and 280,
    // with 300 set, become 300 and 230.
    if (i < count - 1)
        vals[i + 1] += vals[i] - v;
    vals[i] = v;
    return 0;
}

void ACStair::MeasValResetToStart()
{
    m_meas_cnt = 0;
    m_meas_inner[0] = 0.0;
    m_meas_outer[0] = 0.0;
    // The first height is half a storey above m_z0, or a whole storey when the upper floor is the
    // last tread.
    m_meas_z[0] = m_dim.m_top_to_floor == 0 ? m_z0 + m_dim.m_storey_h / 2.0 : m_z0 + m_dim.m_storey_h;
    m_meas_cnt = 1;
}

void ACStair::MeasValSpreadHeights(int k)
{
    // k counts rises; when the upper floor is not a tread, one more rise goes above the last step.
    if (m_dim.m_top_to_floor == 0)
        ++k;
    if (k < 1)
        return;
    const int n = std::clamp(m_meas_cnt, 0, ACSTAIR_MEAS_CAP);
    // Example: storey 2750 with k = 10 and no top tread gives 11 rises of 250 each.
    for (int i = 0; i < n; ++i)
        m_meas_z[i] = (i + 1) * m_dim.m_storey_h / k;
}


double ACStair::MeasValGetStepLimits(int i, int side, double& lower) const
{
    // The lower limit is always 0. Side 0 is the inner side; any other side is the outer one.
    lower = 0.0;
    const BCArcLine& path = side == 0 ? m_shapes.m_inner_steps : m_shapes.m_outer_steps;
    return MeasValUpperLimit(side == 0 ? m_meas_inner : m_meas_outer, m_meas_cnt, i, &path);
}

int ACStair::MeasValSetStep(int i, int side, double value)
{
    double lower = 0.0;
    const double upper = MeasValGetStepLimits(i, side, lower);
    return MeasValSetStepValue(side == 0 ? m_meas_inner : m_meas_outer, m_meas_cnt, i, value, upper);
}

int ACStair::MeasValInitFromCurrentStair()
{
    if (MeasValTakeCurrentSteps() != 0)
        return -1;
    return RecalcKC4Stair(0, 1, 0);
}

int ACStair::MeasValTakeCurrentSteps()
{
    const int n = m_shapes.GetStepDistances(m_meas_inner, m_meas_outer, m_meas_z);
    if (n < 1) {
        OutputErrorMessage(u"MeasValInitFromCurrentStair 1");
        return -1;
    }
    // Taking the current steps switches to measured mode and re-derives the dimensions for it.
    m_info.m_calc_mode = 0;
    m_dim.CalcDerivedDims(0, m_info.m_nflights);
    m_meas_cnt = std::min(n, ACSTAIR_MEAS_MAX);
    // Nothing of a longer set of measures stays behind the new one.
    for (double* vals : {m_meas_inner, m_meas_outer, m_meas_z})
        std::fill(vals + m_meas_cnt, vals + ACSTAIR_MEAS_CAP, 0.0);
    return 0;
}

int ACStair::MeasValAppendStep(int inner_elem, int outer_elem, double inner_val, double outer_val)
{
    if (m_meas_cnt >= ACSTAIR_MEAS_MAX) {
        OutputErrorMessage(u"MeasValAppendStep: too many steps");
        return -1;
    }
    const int nf = m_info.m_nflights;
    const double iv = MeasValAppendStepCheck(nf, inner_val, inner_elem, &m_shapes.m_inner_steps);
    if (iv <= 0.0) {
        OutputErrorMessage(u"MeasValAppendStep: ret_ival");
        return -1;
    }
    const double ov = MeasValAppendStepCheck(nf, outer_val, outer_elem, &m_shapes.m_outer_steps);
    if (ov <= 0.0) {
        OutputErrorMessage(u"MeasValAppendStep: ret_oval");
        return -1;
    }
    // The new edge goes after the last one, then every height is spread over the new count before
    // recalculating.
    const int i = std::max(m_meas_cnt, 0);
    m_meas_inner[i] = iv;
    m_meas_outer[i] = ov;
    m_meas_cnt = i + 1;
    MeasValSpreadHeights(m_meas_cnt);
    return RecalcKC4Stair(0, 1, 0);
}

int ACStair::MeasValRemoveLastStep()
{
    // Removing the only remaining step resets the measures to the start.
    if (m_meas_cnt <= 1)
        return MeasValRemoveAllSteps();
    --m_meas_cnt;
    // Heights are spread over the outer point count of the shapes as they stand before
    // recalculating.
    MeasValSpreadHeights(m_shapes.m_outer_steps.GetPointCount());
    return RecalcKC4Stair(0, 1, 0);
}

int ACStair::MeasValRemoveAllSteps()
{
    MeasValResetToStart();
    return RecalcKC4Stair(0, 1, 0);
}

int ACStair::SetStepsFromMeasuredValues(int full)
{
    if (full) {
        // A full run either spreads heights evenly or resets to the single start entry.
        if (m_even_rise)
            MeasValSpreadHeights(m_shapes.m_outer_steps.GetPointCount());
        else
            MeasValResetToStart();  // no recalculation: this runs inside one
    }
    const int n = std::clamp(m_meas_cnt, 0, ACSTAIR_MEAS_MAX);
    if (m_shapes.SetStepsFromStations(m_meas_inner, m_meas_outer, m_meas_z, n) != 0)
        return -1;
    // Marks the steps as built from measured values; failure returns -1 without changing the
    // state.
    m_calc_state = 5;
    return 0;
}

