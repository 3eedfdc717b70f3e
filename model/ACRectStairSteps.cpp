// The step description of the stair with rectangular steps: the step division of normal
// mode (free lengths, one or several goings, surplus steps), writing and balancing the
// description, and the step-mode operations that build it from step counts and step data.

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "model/ACRectStairDim.h"

namespace {

// Length tolerance for every comparison here: residues within 1e-6 count as zero, and floors are
// taken with the going 1e-6 short.
constexpr double kTol = 1e-6;

// floor(length / going) as a step count; a going too small to count with gives a count far
// beyond any description (the callers then refuse it) instead of an overflow.
int FloorCount(double length, double going)
{
    // A zero or NaN going fails both tests, so a non-negative length then has no step and a
    // negative one gives -1.
    if (!(going > 0.0) && !(going < 0.0))
        return length >= 0.0 ? 0 : -1;
    const double q = std::floor(length / going);
    if (!(q == q))
        return 0;
    // The clamp keeps the cast defined: 1000 over a going of 1e-9 gives 1e12, which becomes 1e6.
    return static_cast<int>(std::clamp(q, -1.0e6, 1.0e6));
}

// Does the going fit n steps into the lengths? The floors take the going 1e-6 short, so that a
// going that divides a length exactly counts that length's steps whole.
bool Fits(double g, int n, const double* lengths, int count)
{
    // Example: lengths 900 and 600 with g 300 and n 5 floor to 3 and 2, which sum to 5, so the
    // going fits.
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += FloorCount(lengths[i], g - kTol);
    return sum >= n;
}

int WLineOfEntry(int kind) { return kind & 3; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Landing values and entries

int ACRectStairDim::LandingCount() const { return std::clamp(m_nwlines, 1, 3) - 1; }

void ACRectStairDim::SetLandingOffsets()
{
    m_steps_descr_lnd_delta[0] = m_dlnd[1] >= 0.0 ? m_dlnd[1] : m_going_of_wline[1];
    m_steps_descr_lnd_delta[1] = m_dlnd[3] >= 0.0 ? m_dlnd[3] : m_going_of_wline[2];
}

double ACRectStairDim::LastGoing(int wl) const
{
    wl = std::clamp(wl, 0, 2);
    // A positive m_glast is the last step's own going, a negative one adds the walking line's
    // overlap to the regular going (going 250 and overlap 30 give 280), and zero keeps the regular
    // going.
    if (m_glast > 0.0)
        return m_glast;
    if (m_glast < 0.0)
        return m_going_of_wline[wl] + m_overlap[wl];
    return m_going_of_wline[wl];
}

double ACRectStairDim::StepDataGoing(int wl) const
{
    // Depth 300 with overlap 30 gives a going of 270.
    const double depth = m_use_stdstep[wl] ? m_stdstep[wl].m_h : m_step_depth[wl];
    return depth - m_overlap[wl];
}

bool ACRectStairDim::AppendStepEntries(int wl, int n, double going)
{
    // Within one call only step j == m_gplus_ix can take the own going m_gplus, and only while
    // that going is positive.
    for (int j = 0; j < n; ++j) {
        // On a full description the writing stops and false is returned, with the entries written
        // so far left in place; WriteEntries checks the total beforehand.
        if (m_steps_descr_count >= ACRECT_MAX_ENTRIES)
            return false;
        const int k = m_steps_descr_count++;
        if (j == m_gplus_ix[wl] && m_gplus[wl] > 0.0) {
            m_steps_descr_kind[k] = STEP_SET0 + wl;
            m_steps_descr_going[k] = m_gplus[wl];
        } else {
            m_steps_descr_kind[k] = STEP_STD0 + wl;
            m_steps_descr_going[k] = going;
        }
    }
    return true;
}

int ACRectStairDim::WriteEntries(const int (&counts)[3])
{
    const int nw = std::clamp(m_nwlines, 1, 3);
    // One landing entry sits between each pair of walking lines: counts 10, 3 and 5 make 18 + 2 =
    // 20 entries.
    int total = nw - 1;
    for (int w = 0; w < nw; ++w) {
        if (counts[w] < 0 || counts[w] > ACRECT_MAX_ENTRIES)
            return -1;
        total += counts[w];
    }
    // Every walking line may hold up to 64 steps in step mode: what does not fit the
    // description is refused before anything is written.
    if (total > ACRECT_MAX_ENTRIES)
        return -1;
    m_steps_descr_count = 0;
    std::fill(std::begin(m_steps_descr_kind), std::end(m_steps_descr_kind), 0);
    std::fill(std::begin(m_steps_descr_going), std::end(m_steps_descr_going), 0.0);
    AppendStepEntries(0, counts[0], m_going_of_wline[0]);
    if (nw >= 2) {
        const int k = m_steps_descr_count++;
        if (m_nflights == 1) {
            m_steps_descr_kind[k] = STEP_LND0;
            m_steps_descr_going[k] = m_lw;
        } else {
            m_steps_descr_kind[k] = nw == m_nflights ? STEP_LND1 : STEP_LND12;
            m_steps_descr_going[k] = m_dlnd[0] >= 0.0 ? m_dlnd[0] : m_going_of_wline[0];
        }
        AppendStepEntries(1, counts[1], m_going_of_wline[1]);
    }
    if (nw == 3) {
        const int k = m_steps_descr_count++;
        m_steps_descr_kind[k] = STEP_LND2;
        m_steps_descr_going[k] = m_dlnd[2] >= 0.0 ? m_dlnd[2] : m_going_of_wline[1];
        AppendStepEntries(2, counts[2], m_going_of_wline[2]);
    }
    // The final entry becomes STEP_LST only when the last walking line has a step; otherwise it is
    // a landing and stays as written.
    if (counts[nw - 1] >= 1 && m_steps_descr_count > 0) {
        const int k = m_steps_descr_count - 1;
        m_steps_descr_kind[k] = STEP_LST;
        m_steps_descr_going[k] = LastGoing(nw - 1);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Step division of normal mode

int ACRectStairDim::InternalSetStepsFromDimensionsAndNRises(int nrises)
{
    // Normal mode: divides the free lengths of the walking lines among the regular steps, stores
    // the goings and counts, removes any surplus steps and writes the balanced description. It
    // returns -1 for a layout out of range, a negative free length, no regular step, or a division
    // that cannot give K steps.
    const int nw = m_nwlines, nf = m_nflights;
    if (nw < 1 || nw > 3 || nf < 1 || nf > 3)
        return -1;
    const int landings = nw == nf ? nf - 1 : 1;
    // 16 rises with one landing and m_top_to_floor 0 give K = 16 - 1 - 1 = 14 steps.
    const int K = nrises - landings - (m_top_to_floor ? 0 : 1);

    // Free lengths: each walking line's run less what is not a regular going.
    double free[3] = {0.0, 0.0, 0.0};
    int special[3] = {0, 0, 0};  // steps with their own going
    int one_going[3] = {0, 0, 0};  // landing extensions of one going
    int N = K;
    // A landing extension of zero or more is a length taken off the run. A negative one counts as
    // one regular going, so it raises N and one_going, and the counts below take that going off
    // again.
    auto extension = [&](int w, double v) {
        if (v >= 0.0)
            return v;
        ++N;
        ++one_going[w];
        return 0.0;
    };
    // With one flight the run splits at the landing: m_ld lies before it, and after it lies the
    // rest of m_l[0] past the landing width m_lw.
    if (nw == 1) {
        free[0] = m_l[0];
    } else if (nf == 1) {
        free[0] = m_ld;
        free[1] = m_l[0] - m_ld - m_lw;
    } else if (nw == 2) {
        free[0] = m_il[0] - extension(0, m_dlnd[0]);
        free[1] = (nf == 2 ? m_il[1] : m_il[2]) - extension(1, m_dlnd[1]);
    } else {
        free[0] = m_il[0] - extension(0, m_dlnd[0]);
        free[1] = m_il[1] - extension(1, m_dlnd[1]) - extension(1, m_dlnd[2]);
        free[2] = m_il[2] - extension(2, m_dlnd[3]);
    }
    for (int w = 0; w < nw; ++w) {
        // A step with its own going takes that going off the free length and stops counting as a
        // regular step; special adds it back to the step count.
        if (m_gplus[w] > 0.0) {
            free[w] -= m_gplus[w];
            --N;
            ++special[w];
        }
    }
    // A negative m_glast lengthens the last step by an overlap, so that overlap comes off the last
    // free length.
    if (m_glast > 0.0) {
        free[nw - 1] -= m_glast;
        --N;
        ++special[nw - 1];
    } else if (m_glast < 0.0) {
        free[nw - 1] -= m_overlap[0];
    }
    for (int w = 0; w < nw; ++w) {
        // Free lengths down to -1e-6 are treated as rounding and set to zero.
        if (free[w] < -kTol) {
            OutputErrorMessage(u"InternalSetStepsFromDimensionsAndNRises: l[%d] = %.10f", w, free[w]);
            return -1;
        }
        if (free[w] < 0.0)
            free[w] = 0.0;
    }
    // No regular step to divide the free lengths into.
    if (N < 1)
        return -1;

    double goings[3] = {0.0, 0.0, 0.0};
    int counts[3] = {0, 0, 0};
    m_surplus = 0;
    // Example: free 3000 and N 12 give a going of 250, and floor(3000 / 249.999999) = 12 must
    // equal K.
    if (nw == 1) {
        goings[0] = free[0] / N;
        counts[0] = special[0] + FloorCount(free[0], goings[0] - kTol);
        if (counts[0] != K)
            return -1;
    } else if (m_equal_goings) {
        // Equal goings: one going for all lines, the largest that fits N steps, whose floors may
        // give more steps than K. Free 1000 and 1000 with N 7 give 250, counts 4 and 4, and a
        // surplus of 1.
        double g;
        if (nw == 2) {
            g = StaticGetMaxGoingFor2WLinesFromNSteps(N, free[0], free[1]);
        } else {
            g = StaticGetMaxGoingFor3WLinesFromNSteps(free[0], free[1], free[2], N);
            if (g < 0.0) {
                OutputErrorMessage(u"InternalSetStepsFromDimensionsAndNRises: m_going_of_wline[0] < 0.0");
                return -1;
            }
        }
        if (!(g > kTol))
            return -1;  // no going found: fewer steps than needed
        int sum = 0;
        for (int w = 0; w < nw; ++w) {
            goings[w] = g;
            counts[w] = FloorCount(free[w], g - kTol) + special[w] - one_going[w];
            sum += counts[w];
        }
        m_surplus = sum - K;
        if (m_surplus < 0)
            return -1;
    } else {
        if (nw == 2) {
            // Different goings: the split fixes the regular count of each line and gives each line
            // a going that fills its free length exactly.
            const int c0 = SplitStepsFor2WLines(N, goings[0], goings[1], free[0], free[1]);
            if (c0 < 0)
                return -1;
            counts[0] = c0;
            counts[1] = N - c0;
        } else if (SplitStepsFor3WLines(goings, N, free[0], free[1], free[2], counts) != 0) {
            return -1;
        }
        // The split divides the regular steps only: the steps with their own going are added
        // and the one-going landing extensions taken off, as with one going.
        for (int w = 0; w < nw; ++w)
            counts[w] += special[w] - one_going[w];
    }
    for (int w = 0; w < 3; ++w) {
        m_going_of_wline[w] = goings[w];
        m_nsteps[w] = counts[w];
    }
    // m_surplus is only set above zero in the equal-goings branch.
    if (m_surplus > 0) {
        if (nw == 2)
            RemoveSurplusSteps2(K, m_strategy);
        else
            RemoveSurplusSteps3(K, m_strategy);
    }

    ClampGPlusIndices();
    // The step data follows the division: the depth is the overlap plus the going, the length is
    // the walking line's width, and the standard profile is switched off.
    for (int w = 0; w < 3; ++w) {
        m_step_depth[w] = m_overlap[w] + m_going_of_wline[w];
        m_step_len[w] = m_w[w];
        m_use_stdstep[w] = 0;
    }
    if (InternalSetStepsFromDimensionsAndNRisesSub(m_nsteps) != 0) {
        OutputErrorMessage(u"InternalSetStepsFromDimensionsAndNRises: sub");
        return -1;
    }
    return 0;
}

// Writes the description and then balances it, so that each line's goings add up to its length.
// The slack left by the floored divisions goes to the landing entry or to the landing offset next
// to it. It returns -1 when the entries are refused, the landing count does not match, or a line's
// steps run past its length.
int ACRectStairDim::InternalSetStepsFromDimensionsAndNRisesSub(const int (&counts)[3])
{
    m_steps_descr_lnd_len = m_il[1];
    SetLandingOffsets();
    if (WriteEntries(counts) != 0)
        return -1;
    double sum[3];
    if (SumGoingsOfWLines(sum) != m_nwlines)
        return -1;

    // The floor divisions leave slack: each walking line is made to end exactly at its length.
    const int nf = m_nflights, nw = m_nwlines;
    auto landing_entry = [&](int n) {
        int seen = 0;
        for (int i = 0; i < m_steps_descr_count; ++i)
            if (IsLandingEntry(m_steps_descr_kind[i]) && ++seen == n)
                return i;
        return -1;
    };
    auto fail = [](const char16_t* text) {
        OutputErrorMessage(text);
        return -1;
    };
    if (nw == 1) {
        // A single walking line has no landing to take the slack, so its goings must already sum
        // to m_l[0].
        if (std::fabs(sum[0] - m_l[0]) > kTol)
            return fail(u"InternalSetStepsFromDimensionsAndNRisesSub: 111");
        return 0;
    }
    const int l1 = landing_entry(1);
    if (l1 < 0)
        return -1;
    if (nf == 1) {
        // Example: m_l[0] 4000, m_ld 1500, m_lw 1000 and sums of 1480 and 1490 give d 20 and t 10,
        // a landing going of 1030 and an offset of 10.
        const double d = m_ld - sum[0];
        if (d < -kTol)
            return fail(u"InternalSetStepsFromDimensionsAndNRisesSub: 222");
        const double t = m_l[0] - m_ld - m_lw - sum[1];
        if (t < -kTol)
            return fail(u"InternalSetStepsFromDimensionsAndNRisesSub: 333");
        m_steps_descr_going[l1] = m_lw + d + t;
        m_steps_descr_lnd_delta[0] = t;
        return 0;
    }
    if (nw == nf) {
        const double d = m_il[0] - sum[0];
        if (d < -kTol)
            return fail(u"InternalSetStepsFromDimensionsAndNRisesSub: 444");
        m_steps_descr_going[l1] += d;
        const double d1 = m_il[1] - sum[1];
        if (d1 < -kTol)
            return fail(u"InternalSetStepsFromDimensionsAndNRisesSub: 555");
        m_steps_descr_lnd_delta[0] += d1;
    } else {
        // STEP_LND12 makes the summing jump to index 2, so that line is measured against m_il[2].
        const double d = m_il[0] - sum[0];
        if (d < -kTol)
            return fail(u"InternalSetStepsFromDimensionsAndNRisesSub: 666");
        m_steps_descr_going[l1] += d;
        const double d2 = m_il[2] - sum[2];
        if (d2 < -kTol)
            return fail(u"InternalSetStepsFromDimensionsAndNRisesSub: 777");
        m_steps_descr_lnd_delta[0] += d2;
    }
    if (nw == 3) {
        const double d3 = m_il[2] - sum[2];
        if (d3 < -kTol) {
            OutputErrorMessage(u"InternalSetStepsFromDimensionsAndNRisesSub: 999 (m_il[2]=%.1f, il[2]=%.1f)", m_il[2],
                               d3);
            return -1;
        }
        m_steps_descr_lnd_delta[1] += d3;
    }
    return 0;
}

// Sums the goings of each walking line along the description and returns one plus the landing
// count. STEP_LND0 adds its going to no line. STEP_LND1 and STEP_LND2 add theirs to the line they
// end and start the next line at their offset. Example: 250, 250, LND1 300, 250, 260 with offset
// 40 give 800 and 550, and return 2.
int ACRectStairDim::SumGoingsOfWLines(double (&sums)[3]) const
{
    sums[0] = sums[1] = sums[2] = 0.0;
    int cur = 0, landings = 0;
    const int n = std::clamp(m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    for (int i = 0; i < n; ++i) {
        const int kind = m_steps_descr_kind[i];
        const double g = m_steps_descr_going[i];
        switch (kind) {
        case STEP_LND0:
            ++landings;
            cur = std::min(cur + 1, 2);
            break;
        case STEP_LND1:
        case STEP_LND2:
            sums[cur] += g;
            ++landings;
            cur = std::min(cur + 1, 2);
            sums[cur] = m_steps_descr_lnd_delta[kind == STEP_LND1 ? 0 : 1];
            break;
        case STEP_LND12:
            sums[0] += g;
            ++landings;
            sums[1] = m_steps_descr_lnd_len;
            cur = 2;
            sums[2] = m_steps_descr_lnd_delta[0];
            break;
        default:
            sums[cur] += g;
            break;
        }
    }
    return 1 + landings;
}

// Returns the largest going with which two lengths hold n steps together, or 0. It tries the even
// share, then the share less 0.1, then the goings that put one more step on either length, larger
// first. For 1000 and 1000 with n 7, 285.7 and 285.6 hold only 3 + 3, so 1000 / 4 = 250 is
// returned.
double ACRectStairDim::StaticGetMaxGoingFor2WLinesFromNSteps(int n, double a, double b)
{
    if (n < 1)
        return 0.0;
    if (a < kTol)
        return b / n;
    if (b < kTol)
        return a / n;
    const double len[2] = {a, b};
    const double g = (a + b) / n;
    if (Fits(g, n, len, 2))
        return g;
    if (!(g - 0.1 > kTol))
        return 0.0;
    if (Fits(g - 0.1, n, len, 2))
        return g - 0.1;
    const int p = FloorCount(a, g - 0.1);
    const int q = FloorCount(b, g - 0.1);
    double c1 = a / (p + 1), c2 = b / (q + 1);
    if (c2 > c1)
        std::swap(c1, c2);
    if (Fits(c1, n, len, 2))
        return c1;
    if (Fits(c2, n, len, 2))
        return c2;
    return 0.0;
}

// Returns the largest going with which three lengths hold n steps, or -1 with a trace. Example:
// 1000 each with n 10; 300 holds 3 each, 9 in all, so the first round tries 250, which holds 4
// each.
double ACRectStairDim::StaticGetMaxGoingFor3WLinesFromNSteps(double x, double y, double z, int n)
{
    if (n < 1 || x < 0.0 || y < 0.0 || z < 0.0) {
        OutputErrorMessage(u"StaticGetMaxGoingFor3WLinesFromNSteps: params");
        return -1.0;
    }
    const double len[3] = {x, y, z};
    const int used = (x >= kTol) + (y >= kTol) + (z >= kTol);
    if (used <= 1) {
        const double l = x >= kTol ? x : y >= kTol ? y : z;
        return l / n;
    }
    const double r = (x + y + z) / n;
    int cnt[3];
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        cnt[i] = FloorCount(len[i], r - kTol);
        sum += cnt[i];
    }
    if (sum >= n)
        return r;
    // Each round one more step on every length; the largest candidate that fits wins. The x
    // count alone reaches n after n rounds, so the search ends.
    for (int round = 0; round <= n + 1; ++round) {
        double cand[3];
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            ++cnt[i];
            cand[i] = cnt[i] > 0 ? len[i] / cnt[i] : 0.0;
            any = any || cand[i] > kTol;
        }
        if (!any)
            break;
        std::sort(cand, cand + 3, [](double u, double v) { return u > v; });
        for (double g : cand)
            if (g > kTol && Fits(g, n, len, 3))
                return g;
    }
    OutputErrorMessage(u"StaticGetMaxGoingFor3WLinesFromNSteps: no result");
    return -1.0;
}

// Splits n regular steps between two lengths and returns the first length's count or -1. In exact
// arithmetic the floors of the even share add to n or n - 1, because their fractional parts sum to
// a whole number below 2. Example: 1000 and 1700 with n 10 give a share of 270, floors 3 and 6 and
// remainders 0.70 and 0.30, hence 4 steps of 250 and 6 of 283.3.
int ACRectStairDim::SplitStepsFor2WLines(int n, double& going0, double& going1, double a, double b) const
{
    if (n < 1 || !(a + b > kTol))
        return -1;
    const double f = (a + b) / n;
    int p = FloorCount(a, f), q = FloorCount(b, f);
    if (p + q != n) {
        const double fa = a / f - p, fb = b / f - q;
        if (fa >= fb)
            p = n - q;
        else
            q = n - p;
    }
    // A length without a step has no going.
    if (p < 1 || q < 1)
        return -1;
    going0 = a / p;
    going1 = b / q;
    return p;
}

// Splits n between x and y + z, then splits that share between y and z: 1000 each with n 12 gives
// 4 and 8, then 4 and 4.
int ACRectStairDim::SplitStepsFor3WLines(double (&goings)[3], int n, double x, double y, double z,
                                         int (&counts)[3]) const
{
    double gx = 0.0, gyz = 0.0, gy = 0.0, gz = 0.0;
    const int p = SplitStepsFor2WLines(n, gx, gyz, x, y + z);
    if (p < 0)
        return -1;
    const int q = SplitStepsFor2WLines(n - p, gy, gz, y, z);
    if (q < 0)
        return -1;
    counts[0] = p;
    counts[1] = q;
    counts[2] = n - p - q;
    goings[0] = gx;
    goings[1] = gy;
    goings[2] = gz;
    return 0;
}

void ACRectStairDim::RemoveSurplusSteps2(int target, int strategy)
{
    if (m_surplus <= 0)
        return;
    auto total = [&] { return m_nsteps[0] + m_nsteps[1]; };
    auto take = [&](int w) {
        if (total() > target && m_nsteps[w] > 0)
            --m_nsteps[w];
    };
    // "Typ A" (and C) takes the step from the first walking line, "Typ B" (and D to F) from
    // the second.
    take(strategy == 1 || strategy >= 3 ? 1 : 0);
    // Example: counts 5 and 4 with target 7 and strategy 1: the take leaves 5 and 3, and the loop
    // then leaves 4 and 3.
    while (total() > target) {
        const int w = m_nsteps[0] > 0 ? 0 : m_nsteps[1] > 0 ? 1 : -1;
        if (w < 0)
            break;
        --m_nsteps[w];
    }
}

void ACRectStairDim::RemoveSurplusSteps3(int target, int strategy)
{
    if (m_surplus <= 0)
        return;
    auto total = [&] { return m_nsteps[0] + m_nsteps[1] + m_nsteps[2]; };
    auto take = [&](int w) {
        if (total() > target && m_nsteps[w] > 0)
            --m_nsteps[w];
    };
    static const int kFirst[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
    const int s = strategy >= 0 && strategy <= 4 ? strategy : 5;
    take(kFirst[s][0]);
    take(kFirst[s][1]);
    while (total() > target) {
        const int w = m_nsteps[0] > 0 ? 0 : m_nsteps[1] > 0 ? 1 : m_nsteps[2] > 0 ? 2 : -1;
        if (w < 0)
            break;
        --m_nsteps[w];
    }
}

// ---------------------------------------------------------------------------------------------
// Step mode

int ACRectStairDim::BuildStepsDescrFromCounts()
{
    // Writes the description straight from m_nsteps without balancing slack, so it returns -1 when
    // the counts do not fit.
    SetLandingOffsets();
    return WriteEntries(m_nsteps);
}

// In mode 0 this returns -1. First every entry flagged 0x200 becomes a regular step of its walking
// line again; then the entry at position m_gplus_ix of each line takes m_gplus.
int ACRectStairDim::ReapplyGPlus()
{
    if (m_mode == 0)
        return -1;
    for (int w = 0; w < 3; ++w)
        m_going_of_wline[w] = StepDataGoing(w);
    const int n = std::clamp(m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    for (int i = 0; i < n; ++i) {
        int& kind = m_steps_descr_kind[i];
        if (kind & 0x200) {
            kind = STEP_STD0 + WLineOfEntry(kind);
            m_steps_descr_going[i] = m_going_of_wline[WLineOfEntry(kind)];
        }
    }
    // Positions count all non-landing entries since the last landing, and the walking line follows
    // the landings up to 2.
    int w = 0, pos = 0;
    for (int i = 0; i < n; ++i) {
        int& kind = m_steps_descr_kind[i];
        if (IsLandingEntry(kind)) {
            w = std::min(w + 1, 2);
            pos = 0;
            continue;
        }
        if ((kind & 0x100) && pos == m_gplus_ix[w] && m_gplus[w] > 0.0) {
            kind = STEP_SET0 + w;
            m_steps_descr_going[i] = m_gplus[w];
        }
        ++pos;
    }
    return 0;
}

// In mode 0 this returns -1. It takes the goings from the step data and rewrites each entry's
// going by its kind; entries that are not landings or STEP_LST and lack flag 0x100 keep their
// going.
int ACRectStairDim::SetGoingsFromStepData(double lnd_len)
{
    if (m_mode == 0)
        return -1;
    for (int w = 0; w < 3; ++w)
        m_going_of_wline[w] = StepDataGoing(w);
    m_steps_descr_lnd_len = lnd_len;
    SetLandingOffsets();
    const int n = std::clamp(m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    int w = 0;
    for (int i = 0; i < n; ++i) {
        const int kind = m_steps_descr_kind[i];
        double& g = m_steps_descr_going[i];
        switch (kind) {
        case STEP_LND0:
            g = lnd_len;
            break;
        case STEP_LND1:
        case STEP_LND12:
            g = m_dlnd[0] >= 0.0 ? m_dlnd[0] : m_going_of_wline[0];
            break;
        case STEP_LND2:
            g = m_dlnd[2] >= 0.0 ? m_dlnd[2] : m_going_of_wline[1];
            break;
        case STEP_LST:
            g = LastGoing(w);
            break;
        default:
            if (kind & 0x100)
                g = m_going_of_wline[WLineOfEntry(kind)];
            break;
        }
        if (IsLandingEntry(kind))
            w = std::min(w + 1, 2);
    }
    return 0;
}

void ACRectStairDim::CountStepsOfWLines()
{
    m_nsteps[0] = m_nsteps[1] = m_nsteps[2] = 0;
    const int n = std::clamp(m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    int w = 0;
    for (int i = 0; i < n; ++i) {
        const int kind = m_steps_descr_kind[i];
        if (IsLandingEntry(kind))
            w = std::min(w + 1, 2);
        else if (IsStepEntry(kind))
            ++m_nsteps[w];
    }
}

// Reads the landing values back into m_lw and m_ld, or into m_dlnd, the reverse of
// SetLandingOffsets and WriteEntries.
void ACRectStairDim::TakeLandingsFromStepData()
{
    if (m_nwlines <= 1)
        return;
    const int n = std::clamp(m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    // A value of one going of its walking line is kept as -1.
    auto store = [&](double v, int wl) { return std::fabs(v - m_going_of_wline[wl]) <= kTol ? -1.0 : v; };
    double before = 0.0;
    for (int i = 0; i < n; ++i) {
        const int kind = m_steps_descr_kind[i];
        const double g = m_steps_descr_going[i];
        // STEP_LND0 gives the landing width, and the sum of the goings before it gives its
        // distance; WriteEntries writes STEP_LND0 only for one flight, so the scan ends here.
        if (kind == STEP_LND0) {
            m_lw = g;
            m_ld = before;
            return;
        }
        if (kind == STEP_LND1 || kind == STEP_LND12) {
            m_dlnd[0] = store(g, 0);
            m_dlnd[1] = store(m_steps_descr_lnd_delta[0], 1);
        } else if (kind == STEP_LND2) {
            m_dlnd[2] = store(g, 1);
            m_dlnd[3] = store(m_steps_descr_lnd_delta[1], 2);
        }
        before += g;
    }
}

void ACRectStairDim::GetWLineGoings(double (&depths)[3], double (&lengths)[3]) const
{
    for (int w = 0; w < 3; ++w) {
        depths[w] = m_use_stdstep[w] ? m_stdstep[w].m_h : m_step_depth[w];
        lengths[w] = m_use_stdstep[w] ? m_stdstep[w].m_b : m_step_len[w];
    }
}

// The profile is returned whatever std_flag holds.
const ProfileRecord& ACRectStairDim::GetStepData(int wl, double& length, double& depth, int& std_flag,
                                                 int& same) const
{
    wl = std::clamp(wl, 0, 2);
    length = m_step_len[wl];
    depth = m_step_depth[wl];
    std_flag = m_use_stdstep[wl];
    same = m_same_stepdata;
    return m_stdstep[wl];
}

// Returns the position of entry i within its walking line and the number of landings before it.
// Example: step, step, landing, step, step with i 4 give nlandings 1 and position 1.
int ACRectStairDim::GetStepIXAndData(int i, int& nlandings, double& going, int& kind) const
{
    if (i < 0 || i >= m_steps_descr_count || i >= ACRECT_MAX_ENTRIES) {
        OutputErrorMessage(u"GetStepIXAndData: step >= m_steps_descr_count");
        return -1;
    }
    nlandings = 0;
    int since = 0;
    for (int k = 0; k < i; ++k) {
        if (IsLandingEntry(m_steps_descr_kind[k])) {
            ++nlandings;
            since = 0;
        } else {
            ++since;
        }
    }
    going = m_steps_descr_going[i];
    kind = m_steps_descr_kind[i];
    return since;
}

// Each entry up to and including the wanted landing adds the rise of its walking line: three steps
// and a landing with rise 175 give 700. The result is -1.0 when that landing is absent.
double ACRectStairDim::GetLandingHeight(int n) const
{
    const int wanted = n == 0 ? 1 : 2;
    const int count = std::clamp(m_steps_descr_count, 0, ACRECT_MAX_ENTRIES);
    double h = 0.0;
    int w = 0, seen = 0;
    for (int i = 0; i < count; ++i) {
        h += m_rise[w];
        if (IsLandingEntry(m_steps_descr_kind[i])) {
            if (++seen == wanted)
                return h;
            w = std::min(w + 1, 2);
        }
    }
    return -1.0;
}
