/*
 * Builds the face lines of saddled stringers and turns them into stepped stringer paths.
 * CalcSaddledStrLines makes the plan lines and, by flight count, fills the face lines of the inner
 * (a, b) and outer (c, d) stringers with one point per step: where that step's rear-edge ray
 * crosses each face, at the height of the step's underside. StrRun holds the step data and the
 * rules for each crossing. The points pass from one flight's lines to the next at the step where
 * the walking-line count ends or a crossing is missing, and each side's point total must equal the
 * step count. CalcSaddledStrPath turns one face into a path of alternating rises and treads, and
 * CalcSaddledStringerPaths builds all four paths before handing them to the stringers.
 */
#include "model/ACConstrSaddledStr.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrBeams.h"
#include "model/ACConstrPlan.h"
#include "model/ACStrings.h"

using namespace acconstr;

namespace {

constexpr const char16_t* kClass = u"ACConstrSaddledStr";

// Reports func and the given code (ival as extra value) through KCErrReturnI and returns its
// result, which callers pass on as their failure value.
int Fail(const char16_t* func, int line, int ival = 0) { return KCErrReturnI(kClass, func, line, ival, 0.0, -1); }

// The step runs over the two faces of one stringer: one point per step, at the underside of
// the step.
class StrRun {
public:
    StrRun(const ACConstrInput& in, const char16_t* func) : m_in(in), m_sd(in), m_func(func), m_t(in.m_step_d) {}

    const StepData& Steps() const { return m_sd; }
    // Underside of step m: the front-edge height less the step thickness from the input.
    double Z(int m) const { return m_sd.Z(m) - m_t; }

    bool FirstPoint(BCLine& l)
    {
        // The start height is also kept in m_user_d1, which later flights copy as their entry
        // height.
        l.m_user_d1 = Z(0);
        return l.AddPointAtDistance(0.0, Z(0)) != nullptr;
    }

    void Cross(BCLine& a, BCLine& b, int m, BCLinePoint*& pa, BCLinePoint*& pb)
    {
        const BCArcLinePoint& r = m_sd.Ray(m);
        // Both faces are crossed by the same ray at the same height, so a pair of points describes
        // one step across the stringer.
        pa = a.AddIntersectionWithRay(m, r.x, r.y, StepEdgeAngle(r), Z(m));
        pb = b.AddIntersectionWithRay(m, r.x, r.y, StepEdgeAngle(r), Z(m));
        // When both crossings exist they get the same station, the larger of the two, so the two
        // faces stay level along the run.
        if (pa && pb)
            EqualizeStations(a, pa, b, pb);
    }

    void Tolerate(BCLine& a, BCLine& b, int m, const BCLinePoint* pa, const BCLinePoint* pb)
    {
        FillMissingCrossing(a, b, m, pa, pb, Z(m));
    }

    // The step index goes out as the error value, so the trace shows which step had no room.
    int NoRoom(int m) { return KCErrReturnI(kClass, m_func, 1310, m, 0.0, -1); }

    // Steps m to end - 1 until a crossing is missing (the other face's point is removed).
    // Returns the step at which the next run starts, -1 on no room.
    int RunStrict(BCLine& a, BCLine& b, int m, int end)
    {
        for (; m < end; ++m) {
            if (!HasRoom(a, 1) || !HasRoom(b, 1))
                return NoRoom(m);
            BCLinePoint *pa, *pb;
            Cross(a, b, m, pa, pb);
            if (!pa || !pb) {
                // The lone point is removed so both faces end on the last paired step, and the
                // returned m makes the next flight start with this step.
                DropUnpaired(a, b, pa, pb);
                return m;
            }
        }
        return m;
    }

    int RunTolerant(BCLine& a, BCLine& b, int m, int end)
    {
        for (; m < end; ++m) {
            if (!HasRoom(a, 1) || !HasRoom(b, 1))
                return NoRoom(m);
            BCLinePoint *pa, *pb;
            Cross(a, b, m, pa, pb);
            // Missing crossings are filled, so each step adds one point to each face and the run
            // always reaches end.
            Tolerate(a, b, m, pa, pb);
        }
        return m;
    }

private:
    const ACConstrInput& m_in;
    StepData m_sd;
    const char16_t* m_func;
    double m_t;
};

double LastHeight(const BCLine& l, double fallback)
{
    return l.m_npoints > 0 ? l.m_points[l.m_npoints - 1].z : fallback;
}

}  // namespace

int CalcSaddledStrLines(const ACConstrInput& in, ACConstr& c)
{
    // Values above 5 are replaced by 3 before the plan lines use them.
    if (c.m_btmtread > 5)
        c.m_btmtread = 3;
    if (CalcSaddlePlanLines(in, c, true, kClass, u"CalcSaddledStrLines") < 0)
        return -1;
    switch (c.m_nflights) {
    case 1: return CalcSaddledStrLinePointsFor1Flight(in, c);
    case 2: return CalcSaddledStrLinePointsFor2Flights(in, c);
    // Counts other than 1 and 2 go here, and the three-flight builder fails unless the count is
    // exactly 3.
    default: return CalcSaddledStrLinePointsFor3Flights(in, c);
    }
}

int CalcSaddledStrLinePointsFor1Flight(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcSaddledStrLinePointsFor1Flight";
    ResetExtensions(c);
    BCLine& a = c.m_beam_a[0];
    BCLine& b = c.m_beam_b[0];
    BCLine& cl = c.m_beam_c[0];
    BCLine& dl = c.m_beam_d[0];
    ClearFaceLines(c, 1);
    StrRun run(in, func);
    const int n = run.Steps().n;
    // The single flight must cover every step, so a missing crossing on any face fails below
    // instead of being filled.
    if (c.m_nflights >= 2 || n < 1)
        return Fail(func, 458);
    for (BCLine* l : {&a, &b, &cl, &dl})
        if (!run.FirstPoint(*l))
            return run.NoRoom(0);
    // Step 0 was placed by FirstPoint, so the crossings start at step 1 and every line ends with n
    // points.
    for (int m = 1; m < n; ++m) {
        for (BCLine* l : {&a, &b, &cl, &dl})
            if (!HasRoom(*l, 1))
                return run.NoRoom(m);
        BCLinePoint *pa, *pb;
        run.Cross(a, b, m, pa, pb);
        if (!pa || !pb)
            return Fail(func, 496);
        run.Cross(cl, dl, m, pa, pb);
        if (!pa || !pb)
            return Fail(func, 521);
    }
    return 0;
}

int CalcSaddledStrLinePointsFor2Flights(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcSaddledStrLinePointsFor2Flights";
    ResetExtensions(c);
    ClearFaceLines(c, 2);
    StrRun run(in, func);
    const StepData& sd = run.Steps();
    const int n = sd.n;
    for (int side = 0; side < 2; ++side) {
        if (c.m_nflights != 2 || n < 1)
            return Fail(func, side ? 673 : 556);
        BCLine* A = side ? c.m_beam_c : c.m_beam_a;
        BCLine* B = side ? c.m_beam_d : c.m_beam_b;
        if (!run.FirstPoint(A[0]) || !run.FirstPoint(B[0]))
            return run.NoRoom(0);
        // Flight 1 takes steps up to the first walking-line count and can stop earlier at a
        // missing crossing. Example: n = 12, wc[0] = 6, face b missing at step 4: A[0] keeps 4
        // points, m = 4, and flight 2 takes steps 4 to 11.
        const int m = run.RunStrict(A[0], B[0], 1, sd.wc[0]);
        if (m < 0)
            return -1;
        // The second flight enters at the last height of the first, or at step 0's underside if
        // the first flight has no points.
        A[1].m_user_d1 = B[1].m_user_d1 = LastHeight(A[0], run.Z(0));
        if (run.RunTolerant(A[1], B[1], m, n) < 0)
            return -1;
        // Every step must be on exactly one flight: in the example 4 + 8 = 12.
        if (A[0].m_npoints + A[1].m_npoints != n)
            return Fail(func, side ? 774 : 661);
    }
    return 0;
}

int CalcSaddledStrLinePointsFor3Flights(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcSaddledStrLinePointsFor3Flights";
    // The passing flags say what these steps do: none is left from an earlier calculation.
    c.m_inner_pass[0] = c.m_inner_pass[1] = 0;
    c.m_outer_pass[0] = c.m_outer_pass[1] = 0;
    ResetExtensions(c);
    ClearFaceLines(c, 3);
    StrRun run(in, func);
    const StepData& sd = run.Steps();
    const int n = sd.n;
    for (int side = 0; side < 2; ++side) {
        if (c.m_nflights != 3 || n < 1)
            return Fail(func, side ? 1081 : 812);
        BCLine* A = side ? c.m_beam_c : c.m_beam_a;
        BCLine* B = side ? c.m_beam_d : c.m_beam_b;
        int* pass = side ? c.m_outer_pass : c.m_inner_pass;
        const TurnCorners t2 = GetCorners(c, side, 1);
        if (!run.FirstPoint(A[0]) || !run.FirstPoint(B[0]))
            return run.NoRoom(0);
        int m = run.RunStrict(A[0], B[0], 1, sd.wc[0]);
        if (m < 0)
            return -1;
        A[1].m_user_d1 = B[1].m_user_d1 = LastHeight(A[0], run.Z(0));

        // Distances from each middle-flight face line's start to its corner at the second turn; a
        // step point beyond them lies past that turn.
        const double da2 = StartDist(A[1], t2.aa), db2 = StartDist(B[1], t2.ba);
        bool first = true;
        // With layout 5 the middle flight gets no points. With three or more walking lines it
        // stops after wc[0] + wc[1] steps; otherwise it runs until a crossing is missing.
        while (in.m_layout != 5 && m < n && (in.m_nwlines < 3 || m < sd.wc[0] + sd.wc[1])) {
            if (!HasRoom(A[1], 1) || !HasRoom(B[1], 1))
                return run.NoRoom(m);
            BCLinePoint *pa, *pb;
            run.Cross(A[1], B[1], m, pa, pb);
            if (!pa || !pb) {
                // A gap on the middle flight's first step is filled so the flight has at least one
                // point; a later gap ends the flight and hands that step to the third.
                if (!first) {
                    DropUnpaired(A[1], B[1], pa, pb);
                    break;
                }
                run.Tolerate(A[1], B[1], m, pa, pb);
            }
            const BCLinePoint& qa = A[1].m_points[A[1].m_npoints - 1];
            const BCLinePoint& qb = B[1].m_points[B[1].m_npoints - 1];
            if (qa.station > da2 || qb.station > db2)
                pass[1] = 1;
            first = false;
            ++m;
        }
        // When the middle flight is empty, as with layout 5, the third flight takes its entry
        // height from the first.
        const BCLine& before = A[1].m_npoints > 0 ? A[1] : A[0];
        A[2].m_user_d1 = B[2].m_user_d1 = LastHeight(before, run.Z(0));
        if (run.RunTolerant(A[2], B[2], m, n) < 0)
            return -1;
        // The three flights must share all n steps, each step on exactly one.
        if (A[0].m_npoints + A[1].m_npoints + A[2].m_npoints != n)
            return Fail(func, side ? 1299 : 1072);
    }
    return 0;
}

int CalcSaddledStrPath(int face, BCArcLine& path, const ACConstr& c, int side)
{
    // A path without lists gets the room of a stringer path; a path with lists keeps them and
    // refuses what does not fit.
    if (!path.m_elements)
        path.AllocElements(5);
    if (!path.m_points)
        path.AllocPoints(ACCONSTR_LAT_POINTS);
    path.Clear();
    const int nf = std::clamp<int>(c.m_nflights, 1, 3);
    // Side 0 uses the inner lines and corners, side 1 the outer; face 0 takes the a or c lines,
    // face 1 the b or d lines.
    const BCLine* lines = side == 0 ? (face == 0 ? c.m_beam_a : c.m_beam_b) : (face == 0 ? c.m_beam_c : c.m_beam_d);
    const double* cx = side == 0 ? c.m_inner_corner_x : c.m_outer_corner_x;
    const double* cy = side == 0 ? c.m_inner_corner_y : c.m_outer_corner_y;
    // Corners 0 and 4 are where face-1 lines meet at turns 1 and 2, corners 3 and 7 where face-2
    // lines meet.
    const int k1 = face == 0 ? 0 : 3;
    const int k2 = face == 0 ? 4 : 7;

    // Plan: flight 1, turn 1, flight 2, turn 2, flight 3.
    path.SetStart(lines[0].m_x1, lines[0].m_y1, lines[0].m_angle);
    if (nf >= 2)
        path.LineTo(cx[k1], cy[k1]);
    if (nf == 3)
        path.LineTo(cx[k2], cy[k2]);
    const BCLine& last = lines[nf - 1];
    path.LineTo(last.m_x2, last.m_y2);
    const int last_elem = std::max(0, path.m_cnt - 1);

    // Heights: a rise and a tread at every point of the face lines.
    const BCLine& l0 = lines[0];
    // The profile starts one step_d above the first face point's height, or above the stored start
    // height when the line has no points.
    double H = (l0.m_npoints > 0 ? l0.m_points[0].z : l0.m_user_d1) + c.m_step_d;
    auto add = [&](double x, double y, double z, int elem, int type) {
        // Each point's element is 2 * i capped at the last element of the plan path.
        BCArcLinePoint* p = path.AddPoint(x, y, z, std::min(elem, last_elem));
        if (!p)
            return false;
        p->data = type;
        return true;
    };
    if (!add(l0.m_npoints > 0 ? l0.m_points[0].x : l0.m_x1, l0.m_npoints > 0 ? l0.m_points[0].y : l0.m_y1, H, 0,
             0x200))
        return -1;
    int k = 0;
    for (int i = 0; i < nf; ++i) {
        const BCLine& li = lines[i];
        // Flight 1's first point was already added as the start, so it is skipped here.
        for (int j = i == 0 ? 1 : 0; j < li.m_npoints; ++j) {
            const BCLinePoint& p = li.m_points[j];
            if (!add(p.x, p.y, H, 2 * i, k | 0x400))
                return -1;
            // Each face point gives a rise: a point at the old height (flag 0x400), then one at
            // p.z + step_d (flag 0x200), with the step counter in the low bits. Example: start z
            // 0.10 and step_d 0.05 give H = 0.15; a point at z 0.30 adds 0.15, then 0.35.
            H = p.z + c.m_step_d;
            if (!add(p.x, p.y, H, 2 * i, (k + 1) | 0x200))
                return -1;
            ++k;
        }
    }
    // The path closes at the end of the last flight's line at the last tread height.
    if (!add(last.m_x2, last.m_y2, H, 2 * (nf - 1), k | 0x400))
        return -1;

    // Stations along the developed path.
    for (int i = 0; i < path.m_point_cnt; ++i) {
        BCArcLinePoint& p = path.m_points[i];
        double s = 0.0;
        // The station is the sum of the lengths of the earlier elements plus the point's offset in
        // its own element; an arc element adds r times the absolute offset.
        for (int e = 0; e < p.elem && e < path.m_cnt; ++e)
            s += path.m_elements[e].Length();
        const double off = path.GetPointOffsetInElement(i);
        const BCArcLineElement* e = path.GetElement(p.elem);
        s += (e && e->IsArc()) ? e->r * std::fabs(off) : off;
        p.dist = s;
    }
    return 0;
}

namespace {

// The four stringer paths in the order they are filled: inner reference profile, inner side
// path, outer reference profile, outer side path.
int FillSaddledStringerPaths(BCArcLine* const (&paths)[4], const ACConstr& c)
{
    static const char16_t* const kMsg[4] = {
        u"CalculateNewSaddledStrings [inner 1]", u"CalculateNewSaddledStrings [inner 2]",
        u"CalculateNewSaddledStrings [outer 1]", u"CalculateNewSaddledStrings [outer 2]"};
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the face, k / 2 the side; the first failing path stops the rest.
        if (CalcSaddledStrPath(k % 2, *paths[k], c, k / 2) != 0) {
            OutputErrorMessage(kMsg[k]);
            return -1;
        }
    }
    return 0;
}

}  // namespace

int CalcSaddledStringerPaths(ACStrings (&strings)[2], const ACConstr& c)
{
    // Built on copies of the current paths (whose room and contents the builders start from),
    // moved into the stringers once all four are built.
    BCArcLine ref[2] = {strings[0].m_ref_profile, strings[1].m_ref_profile};
    // The stringers keep their old paths when any of the four builds fails, since the swaps below
    // happen only after all succeed.
    BCArcLine side[2] = {strings[0].m_side_path, strings[1].m_side_path};
    if (CalcSaddledStringerPaths(ref, side, c) != 0)
        return -1;
    for (int i = 0; i < 2; ++i) {
        strings[i].m_ref_profile.Swap(ref[i]);
        strings[i].m_side_path.Swap(side[i]);
    }
    return 0;
}

int CalcSaddledStringerPaths(BCArcLine (&ref)[2], BCArcLine (&side)[2], const ACConstr& c)
{
    BCArcLine* const paths[4] = {&ref[0], &side[0], &ref[1], &side[1]};
    return FillSaddledStringerPaths(paths, c);
}
