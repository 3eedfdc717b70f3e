/*
 * Builds the plan lines of the beams or stringers under a stair of one to three flights, then
 * gives each line a height profile step by step. CalcSaddlePlanLines offsets four parallel lines
 * per flight from the flight line: a and b on one side, c and d on the other. It bounds them by
 * the start and end lines, finds the corners where lines of neighbouring flights cross, and trims
 * each line there. CalcSaddleLines runs that, then hands off by flight count to a profile routine.
 * Each profile routine adds two points per step through BeamRun and joins the flights at every
 * turn. The profile routines read the corners, corner distances and trimmed lines that the plan
 * step left in ACConstr, so they expect it to have run first.
 */
#include "model/ACConstrBeams.h"

#include <algorithm>
#include <cmath>

#include "foundation/core/KCOutput.h"
#include "model/ACConstr.h"
#include "model/ACConstrPlan.h"

using namespace acconstr;

namespace {

// Class name given with every error report from the helpers in this file.
constexpr const char16_t* kClass = u"ACConstrBeams";

// Reports a failure through KCErrReturnI under this file's class name; the number passed marks the
// failure site and ival carries an extra value.
int Fail(const char16_t* func, int line, int ival = 0) { return KCErrReturnI(kClass, func, line, ival, 0.0, -1); }

// Start and end line of the stair: through the first rear edges, through the ends of the sides.
struct EndLines {
    // s1 and s2 span the start line, e1 and e2 the end line; only the pairs are used, as two
    // points of an infinite crossing line.
    Pt s1, s2, e1, e2;
};

// Reads the first point of each overlap list and the end of each step list; CalcSaddlePlanLines
// checks that both overlap lists hold at least one point before calling this.
EndLines GetEndLines(const ACConstrInput& in)
{
    EndLines l;
    l.s1 = {in.m_inner_overlaps->m_points[0].x, in.m_inner_overlaps->m_points[0].y};
    l.s2 = {in.m_outer_overlaps->m_points[0].x, in.m_outer_overlaps->m_points[0].y};
    l.e1 = {in.m_inner_steps->m_end_x, in.m_inner_steps->m_end_y};
    l.e2 = {in.m_outer_steps->m_end_x, in.m_outer_steps->m_end_y};
    return l;
}

// The flight line moved sideways by dist to the right of its direction, geometry only.
void ParallelOf(const BCLine& src, double dist, BCLine& target)
{
    // Clears the points of the target first, so crossings added to it earlier cannot stay attached
    // to the new geometry.
    target.m_npoints = 0;
    src.CalcParallel(dist, target);
}

// Line starting at the crossing with the start line (moved back by back) and long length.
bool StartAtStartLine(BCLine& l, const EndLines& el, double back, double length)
{
    // A zero-length line has no direction to intersect with, so the caller reports failure.
    if (l.m_length == 0.0)
        return false;
    // The crossing is added as a point of the line; its coordinates are copied out before the
    // points are cleared on the next steps.
    const BCLinePoint* p = l.AddIntersectionWithPointsLine(el.s1.x, el.s1.y, el.s2.x, el.s2.y, 0.0);
    if (!p)
        return false;
    const double px = p->x, py = p->y;
    l.m_npoints = 0;
    // The start is moved back against the line's direction; x uses m_sin and y uses m_cos. For
    // example, with m_sin 1, m_cos 0 and back 100, the start lies 100 before the crossing in x.
    l.SetStartPoint(px - back * l.m_sin, py - back * l.m_cos);
    l.SetLength(length);
    return true;
}

// Line cut at its crossing with the end line.
bool EndAtEndLine(BCLine& l, const EndLines& el)
{
    if (l.m_length == 0.0)
        return false;
    const BCLinePoint* p = l.AddIntersectionWithPointsLine(el.e1.x, el.e1.y, el.e2.x, el.e2.y, 0.0);
    if (!p)
        return false;
    // The line ends at the crossing just added. The added point is then cleared, so the line
    // leaves geometry only.
    l.EndAtLastPoint();
    l.SetLength(l.m_length);
    l.m_npoints = 0;
    return true;
}

// Only a result of 1 from Intersect counts as a crossing; any other result leaves the turn without
// corners.
bool Cross(const BCLine& l1, const BCLine& l2, Pt& p) { return l1.Intersect(l2, 0, p.x, p.y) == 1; }

// Corners of one side at one turn: lines A0, B0 of the flight before and A1, B1 after.
bool TurnCornersOf(const BCLine& a0, const BCLine& b0, const BCLine& a1, const BCLine& b1, TurnCorners& t)
{
    // The first letter of each corner names the line before the turn and the second the line
    // after: aa is A0 crossed with A1, ba is B0 with A1, ab is A0 with B1, bb is B0 with B1.
    return Cross(a0, a1, t.aa) && Cross(b0, a1, t.ba) && Cross(a0, b1, t.ab) && Cross(b0, b1, t.bb);
}

void StoreCorners(double* x, double* y, int turn, const TurnCorners& t)
{
    // Each turn fills four slots starting at 4 * turn. Turn 0 stores aa, ba, ab, bb; turn 1 swaps
    // the middle two to aa, ab, ba, bb.
    const Pt* order[4] = {&t.aa, &t.ba, &t.ab, &t.bb};
    if (turn == 1) {
        order[1] = &t.ab;
        order[2] = &t.ba;
    }
    for (int i = 0; i < 4; ++i) {
        x[4 * turn + i] = order[i]->x;
        y[4 * turn + i] = order[i]->y;
    }
}

}  // namespace

int CalcSaddlePlanLines(const ACConstrInput& in, ACConstr& c, bool stringers, const char16_t* cls,
                        const char16_t* func)
{
    // Failures are reported under the caller's class and function names, not this file's.
    auto fail = [&](int line, int ival = 0) { return KCErrReturnI(cls, func, line, ival, 0.0, -1); };
    const int nf = c.m_nflights;
    const double w = c.ProfileWidth();
    const double h = c.ProfileHeight();
    const double d = c.m_dir;
    // The flight count must be 1 to 3, since every per-flight array here is indexed up to 2.
    if (!in.m_flight_lines || !in.m_flight_width || !in.m_outer_overlaps || in.m_outer_overlaps->m_point_cnt < 1 ||
        !in.m_inner_overlaps || in.m_inner_overlaps->m_point_cnt < 1 || nf < 1 || nf > 3)
        return fail(40, nf);

    // Step 2: distances within the flight.
    for (int i = 0; i < nf; ++i) {
        // Distances are taken as magnitudes; the side is decided only by m_dir.
        c.m_dinner_beam[i] = std::fabs(c.m_dinner_beam[i]);
        c.m_douter_beam[i] = std::fabs(c.m_douter_beam[i]);
        const double width = in.m_flight_width[i];
        // Width left after the outer distance and two section widths. For example, with width
        // 1000, outer 100 and w 80, room is 740, and an inner distance of 800 is cut to 740.
        const double room = width - c.m_douter_beam[i] - 2.0 * w;
        if (c.m_dinner_beam[i] > room)
            c.m_dinner_beam[i] = room;
        // Without room, the inner distance drops to 0 and the outer takes all the width left. With
        // width 150 and w 80 that gives -10, which fails.
        if (room < 0.0) {
            c.m_dinner_beam[i] = 0.0;
            c.m_douter_beam[i] = width - 2.0 * w;
            if (c.m_douter_beam[i] < 0.0)
                return fail(62);
        }
    }
    // At a half turn the faces of both flights are parallel and have no corner.
    for (int k = 0; k + 1 < nf; ++k)
        if (std::fabs(std::sin(in.m_turn_rad[k])) < 1e-6)
            return fail(140, k);

    // Step 3.
    ClearFaceLines(c, 3);

    const EndLines el = GetEndLines(in);
    // Stringers start right at the start line; beams start moved back by the bottom horizontal
    // distance.
    const double dhor = stringers ? 0.0 : c.m_bm_btm_dhor;
    // 20000 serves as a length long enough to reach past every crossing sought below.
    const double len0 = dhor <= 0.0 ? 20000.0 : dhor + 20000.0;
    const BCLine* fl = in.m_flight_lines;
    const double* fw = in.m_flight_width;

    // Step 4: flight 0 starts at the start line.
    ParallelOf(fl[0], (fw[0] - c.m_dinner_beam[0]) * d, c.m_beam_a[0]);
    if (!StartAtStartLine(c.m_beam_a[0], el, dhor, len0))
        return fail(84);
    ParallelOf(fl[0], (c.m_douter_beam[0] + w) * d, c.m_beam_c[0]);
    if (!StartAtStartLine(c.m_beam_c[0], el, dhor, len0))
        return fail(93);
    ParallelOf(c.m_beam_a[0], -w * d, c.m_beam_b[0]);
    ParallelOf(c.m_beam_c[0], -w * d, c.m_beam_d[0]);

    if (nf == 1) {
        // Step 5: the b- and d-line end at the end line, a and c are their parallels.
        if (!EndAtEndLine(c.m_beam_b[0], el))
            return fail(116);
        if (!EndAtEndLine(c.m_beam_d[0], el))
            return fail(125);
        // a and c are rebuilt from the trimmed b and d so that all four lines end on the end line
        // together.
        ParallelOf(c.m_beam_b[0], w * d, c.m_beam_a[0]);
        ParallelOf(c.m_beam_d[0], w * d, c.m_beam_c[0]);
        return 0;
    }

    // Step 6: the last flight runs from the end line back down.
    const int L = nf - 1;
    ParallelOf(fl[L], (fw[L] - c.m_dinner_beam[L] - w) * d, c.m_beam_b[L]);
    if (!EndAtEndLine(c.m_beam_b[L], el))
        return fail(155);
    // After the reversal the line runs from the end line back toward the turn. Its right side is
    // now the original left, so the offset of -w below still places a at width - dinner.
    c.m_beam_b[L].Reverse();
    c.m_beam_b[L].SetLength(20000.0);
    ParallelOf(fl[L], c.m_douter_beam[L] * d, c.m_beam_d[L]);
    if (!EndAtEndLine(c.m_beam_d[L], el))
        return fail(169);
    c.m_beam_d[L].Reverse();
    c.m_beam_d[L].SetLength(20000.0);
    ParallelOf(c.m_beam_b[L], -w * d, c.m_beam_a[L]);
    ParallelOf(c.m_beam_d[L], -w * d, c.m_beam_c[L]);

    if (nf == 3) {
        ParallelOf(fl[1], (fw[1] - c.m_dinner_beam[1]) * d, c.m_beam_a[1]);
        ParallelOf(fl[1], (fw[1] - c.m_dinner_beam[1] - w) * d, c.m_beam_b[1]);
        ParallelOf(fl[1], (c.m_douter_beam[1] + w) * d, c.m_beam_c[1]);
        ParallelOf(fl[1], c.m_douter_beam[1] * d, c.m_beam_d[1]);
        for (int g = 0; g < 4; ++g)
            c.Group(g)[1].SetExtentAroundStart(10000.0, 20000.0);
    }

    // Corners of every turn, both sides.
    TurnCorners in_t[2], out_t[2];
    for (int k = 0; k + 1 < nf; ++k) {
        if (!TurnCornersOf(c.m_beam_a[k], c.m_beam_b[k], c.m_beam_a[k + 1], c.m_beam_b[k + 1], in_t[k]) ||
            !TurnCornersOf(c.m_beam_c[k], c.m_beam_d[k], c.m_beam_c[k + 1], c.m_beam_d[k + 1], out_t[k]))
            return fail(140, k);
        StoreCorners(c.m_inner_corner_x, c.m_inner_corner_y, k, in_t[k]);
        StoreCorners(c.m_outer_corner_x, c.m_outer_corner_y, k, out_t[k]);
    }
    // Corner distance at turn 0: from aa to ba, measured along A1 across the width of the line
    // pair before the turn. With three flights, turn 1 measures aa to ab along the middle a-line.
    c.m_corner_dist[0] = Dist(in_t[0].aa, in_t[0].ba);
    if (nf == 3)
        c.m_corner_dist[1] = Dist(in_t[1].aa, in_t[1].ab);
    // Clears the face lines once more now that the final line geometry is being set.
    ClearFaceLines(c, 3);

    // Cut the lines at the turns, one side after the other (0 inner a/b, 1 outer c/d).
    for (int side = 0; side < 2; ++side) {
        BCLine* A = side ? c.m_beam_c : c.m_beam_a;
        BCLine* B = side ? c.m_beam_d : c.m_beam_b;
        const TurnCorners* t = side ? out_t : in_t;
        // Stringers: the faces of both flights meet at the aa corners, a hair past them. Beams:
        // the first flight's faces end a section height before the ab corner, the last flight's
        // faces (which run from the end line down) reach a hair past the ba corner.
        const double l0 = stringers ? StartDist(A[0], t[0].aa) + 0.0001 : StartDist(A[0], t[0].ab) - h;
        A[0].SetLength(l0);
        B[0].SetLength(l0);
        // The last flight's corner is taken at the last turn, nf - 2, which is turn 0 for two
        // flights and turn 1 for three.
        const Pt last_corner = stringers ? t[nf - 2].aa : t[nf - 2].ba;
        // Length is taken from the line's start on the end line back to the corner; the reversal
        // then makes the last flight run from the turn up to the end line.
        const double lL = StartDist(A[L], last_corner) + 0.0001;
        A[L].SetLength(lL);
        B[L].SetLength(lL);
        A[L].Reverse();
        B[L].Reverse();
        if (nf == 3) {
            if (stringers) {
                A[1].SetExtentAroundPoint(0.0001, t[0].aa.x, t[0].aa.y, Dist(t[0].aa, t[1].aa) + 0.0001);
            } else {
                // Beams: the middle a-line runs from ba of turn 0 toward ab of turn 1, shortened
                // by the section height h.
                A[1].SetStartPoint(t[0].ba.x, t[0].ba.y);
                A[1].SetLength(std::fabs(Dist(t[0].ba, t[1].ab) + 0.0001 - h));
            }
            // The b-line of the middle flight always follows the a-line at one section width,
            // whichever rule set the a-line.
            ParallelOf(A[1], -w * d, B[1]);
        }
    }
    if (nf == 3 && !stringers) {
        const BCLine* mids[4] = {&c.m_beam_a[1], &c.m_beam_b[1], &c.m_beam_c[1], &c.m_beam_d[1]};
        for (int g = 0; g < 4; ++g) {
            // Stores the start x and y of the middle a, b, c and d lines in pairs, eight values in
            // all.
            c.m_second_start[2 * g] = mids[g]->m_x1;
            c.m_second_start[2 * g + 1] = mids[g]->m_y1;
        }
    }
    return 0;
}

int CalcSaddleLines(const ACConstrInput& in, ACConstr& c)
{
    // Only bottom tread kinds 2 and 5 keep the bottom horizontal distance; all others start the
    // beams at the start line.
    if (c.m_btmtread != 2 && c.m_btmtread != 5)
        c.m_bm_btm_dhor = 0.0;
    if (CalcSaddlePlanLines(in, c, false, kClass, u"CalcSaddleLines") < 0)
        return -1;
    switch (c.m_nflights) {
    case 1: return CalcSaddledBeamsFor1Flight(in, c);
    case 2: return CalcSaddledBeamsFor2Flights(in, c);
    // Any count other than 1 or 2 reaches here as 3, because the plan step rejects counts outside
    // 1 to 3.
    default: return CalcSaddledBeamsFor3Flights(in, c);
    }
}

// ---------------------------------------------------------------------------------------------
// Height profiles

namespace {

// The runs over the steps of one side (a- and b-line, or c- and d-line).
class BeamRun {
public:
    // m_h is the section height and m_t the step value from the input; both are subtracted from
    // step heights in RayZ and AfterZ.
    BeamRun(const ACConstrInput& in, ACConstr& c, const char16_t* func)
        : m_in(in), m_c(c), m_sd(in), m_func(func), m_h(c.ProfileHeight()), m_t(in.m_step_d)
    {
    }

    const StepData& Steps() const { return m_sd; }
    double H() const { return m_h; }

    // Start height and the first two points of a line.
    bool FirstPoints(BCLine& l)
    {
        // Each line starts at floor height: one point at the bottom distance on the floor, then
        // one at step 0.
        l.m_user_d1 = m_in.m_floor_z;
        if (!l.AddPointAtDistance(m_c.m_bm_btm_dhor, m_in.m_floor_z))
            return false;
        // The second point sits at step 0's height less m_t; for example, Z(0) 180 and m_t 40 give
        // 140.
        return l.AddPointAfterLast(0, m_h, m_sd.Z(0) - m_t) != nullptr;
    }

    // Height of the crossing with step m's ray: the previous step's height less m_t and the
    // section height. With Z(0) 180, m_t 40 and h 200, step 1 gives -60.
    double RayZ(int m) const { return m_sd.Z(m - 1) - m_t - m_h; }
    double AfterZ(int m) const { return m_sd.Z(m) - m_t; }

    // Crossings of step m with both lines; both found: equalised.
    void Cross(BCLine& a, BCLine& b, int m, BCLinePoint*& pa, BCLinePoint*& pb)
    {
        const BCArcLinePoint& r = m_sd.Ray(m);
        const double z = RayZ(m);
        // Both lines are crossed with the same ray of step m at the same height, so the two points
        // describe one step edge.
        pa = a.AddIntersectionWithRay(m, r.x, r.y, StepEdgeAngle(r), z);
        pb = b.AddIntersectionWithRay(m, r.x, r.y, StepEdgeAngle(r), z);
        if (pa && pb)
            EqualizeStations(a, pa, b, pb);
    }

    // A missing crossing takes the station of the other; both missing: station 0, the a-line's
    // point flagged -1.
    void CrossTolerant(BCLine& a, BCLine& b, int m)
    {
        BCLinePoint *pa, *pb;
        Cross(a, b, m, pa, pb);
        FillMissingCrossing(a, b, m, pa, pb, RayZ(m));
    }

    BCLinePoint* After(BCLine& l, int m) { return l.AddPointAfterLast(m, m_h, AfterZ(m)); }

    // The error is tagged with step m, so a report shows at which step the lines ran out of point
    // capacity.
    int NoRoom(int m) { return KCErrReturnI(kClass, m_func, 590, m, 0.0, -1); }

    // Flight 0: steps 1 to wc0 - 1 until a crossing is missing, with the passing test against
    // the turn's corners. Returns the step at which the next flight starts; -1 on no room.
    int RunFirst(BCLine& a, BCLine& b, const TurnCorners& t, double cd, int& pass, bool& mitre, double& last_z)
    {
        // Stations of the turn corners on each line; a point past them means the profile reaches
        // into the turn.
        const double da = StartDist(a, t.aa), db = StartDist(b, t.ba);
        last_z = AfterZ(0);
        int m = 1;
        for (; m < m_sd.wc[0]; ++m) {
            // Each step adds two points to each line, so two free slots are needed before the step
            // begins.
            if (!HasRoom(a, 2) || !HasRoom(b, 2))
                return NoRoom(m);
            BCLinePoint *pa, *pb;
            Cross(a, b, m, pa, pb);
            if (!pa || !pb) {
                // The first missing crossing ends flight 0. Any single point found is dropped so
                // both lines keep matching point counts.
                DropUnpaired(a, b, pa, pb);
                last_z = RayZ(m);
                return m;
            }
            BCLinePoint* qa = After(a, m);
            BCLinePoint* qb = After(b, m);
            last_z = AfterZ(m);
            if (qa->station > da || qb->station > db) {
                // Passing on the a-line rules out a mitre joint for this side.
                if (qa->station > da)
                    mitre = false;
                pass = 1;
                // Past the corner by at least the corner distance, the lines end at the new
                // points. Otherwise they are held at corner + cd, e.g. da 1000, cd 60 and qa at
                // 1030 gives a length of 1060.
                if (qa->station >= da + cd) {
                    a.SetLength(qa->station);
                    b.SetLength(qb->station);
                } else {
                    a.SetLength(da + cd);
                    b.SetLength(std::max(db + cd, qb->station));
                }
            }
        }
        // Returns wc[0] when every step of flight 0 was crossed.
        return m;
    }

    // Remaining steps from m to the last, tolerant of missing crossings.
    int RunTolerant(BCLine& a, BCLine& b, int m, int end, double& last_z)
    {
        // Each step from m to end adds a crossing pair and two after-points to each line, even
        // when a crossing was filled in.
        for (; m < end; ++m) {
            if (!HasRoom(a, 2) || !HasRoom(b, 2))
                return NoRoom(m);
            CrossTolerant(a, b, m);
            After(a, m);
            After(b, m);
            last_z = AfterZ(m);
        }
        return m;
    }

private:
    const ACConstrInput& m_in;
    ACConstr& m_c;
    StepData m_sd;
    const char16_t* m_func;
    double m_h;
    double m_t;
};

// Joint of the flight after a turn with the flight before (two-flight rules). a0, b0 before the
// turn, a1, b1 after it.
void JoinTurn(BCLine& a0, BCLine& b0, BCLine& a1, BCLine& b1, const TurnCorners& t, bool butt, int pass, double cd,
              double da, double db)
{
    // Mitre joint: the lines before end at aa and bb, and the lines after start there, so both
    // meet at the same corners.
    if (!butt) {
        a0.SetLength(StartDist(a0, t.aa));
        b0.SetLength(StartDist(b0, t.bb));
        a1.SetFromPoints(t.aa.x, t.aa.y, a1.m_x2, a1.m_y2);
        b1.SetFromPoints(t.bb.x, t.bb.y, b1.m_x2, b1.m_y2);
    } else if (pass) {
        a1.SetFromPoints(t.aa.x, t.aa.y, a1.m_x2, a1.m_y2);
        b1.SetFromPoints(t.ab.x, t.ab.y, b1.m_x2, b1.m_y2);
    } else {
        a0.SetLength(std::fabs(da));
        b0.SetLength(std::fabs(db));
        // u is the part of a1 past its first profile point, and v the distance from a1's end back
        // to corner aa. Only when u exceeds v + cd do the lines after start at their first points;
        // otherwise they start at ba and bb.
        const double u = a1.m_length - (a1.m_npoints > 0 ? a1.m_points[0].station : 0.0);
        const double v = std::hypot(a1.m_x2 - t.aa.x, a1.m_y2 - t.aa.y);
        if (u > v + cd) {
            const Pt pa = a1.m_npoints > 0 ? Pt{a1.m_points[0].x, a1.m_points[0].y} : Pt{a1.m_x1, a1.m_y1};
            const Pt pb = b1.m_npoints > 0 ? Pt{b1.m_points[0].x, b1.m_points[0].y} : Pt{b1.m_x1, b1.m_y1};
            a1.SetFromPoints(pa.x, pa.y, a1.m_x2, a1.m_y2);
            b1.SetFromPoints(pb.x, pb.y, b1.m_x2, b1.m_y2);
        } else {
            a1.SetFromPoints(t.ba.x, t.ba.y, a1.m_x2, a1.m_y2);
            b1.SetFromPoints(t.bb.x, t.bb.y, b1.m_x2, b1.m_y2);
        }
    }
}

// Extension of the outer beam at turn k by its joint kind. c0, d0 before the turn, c1, d1
// after it; owner_before and owner_after are the flight indexes.
void ExtendOuter(ACConstr& c, int k, BCLine& c0, BCLine& d0, BCLine& c1, BCLine& d1, const TurnCorners& t, int pass,
                 double e, double cd, int owner_before, int owner_after)
{
    // Only joint kinds 1 and 2 change anything; any other kind leaves every line as it is.
    const int joint = c.m_bm_outer_joining[k];
    // Sets a line to start back along dir's direction from p, then gives it length len.
    auto piece = [](BCLine& l, Pt p, const BCLine& dir, double back, double len) {
        l.SetFromPointAngleLength(p.x - back * dir.m_sin, p.y - back * dir.m_cos, dir.m_angle, 0.0);
        l.SetLength(len);
    };
    auto lengthen_before = [&]() {
        c0.SetLength(StartDist(c0, t.ab) + e);
        d0.SetLength(StartDist(d0, t.bb) + e);
    };
    if (joint == 2) {
        if (pass) {
            const double len = e > 0.0 ? e : 0.0;
            piece(c.m_ext_c[k], t.ba, c1, len, len);
            piece(c.m_ext_d[k], t.bb, c1, len, len);
            c.m_ext_owner[k] = owner_after;
        } else {
            // The new start lies e before the corner and the length adds e to the old span, so the
            // end of c1 and d1 stays where it was.
            const double lc = e + std::hypot(c1.m_x2 - t.ba.x, c1.m_y2 - t.ba.y);
            const double ld = e + std::hypot(d1.m_x2 - t.bb.x, d1.m_y2 - t.bb.y);
            const double ac = c1.m_angle, ad = d1.m_angle;
            c1.SetFromPointAngleLength(t.ba.x - e * c1.m_sin, t.ba.y - e * c1.m_cos, ac, 0.0);
            c1.SetLength(lc);
            d1.SetFromPointAngleLength(t.bb.x - e * d1.m_sin, t.bb.y - e * d1.m_cos, ad, 0.0);
            d1.SetLength(ld);
        }
    } else if (joint == 1) {
        if (pass) {
            c1.SetFromPoints(t.aa.x, t.aa.y, c1.m_x2, c1.m_y2);
            d1.SetFromPoints(t.ab.x, t.ab.y, d1.m_x2, d1.m_y2);
            lengthen_before();
        } else {
            // A first profile point within the corner distance of its corner makes joint 1 use
            // separate pieces along the lines before the turn instead of moving the lines after
            // it.
            const bool close_c = c1.m_npoints > 0 && Dist(c1.m_points[0].x, c1.m_points[0].y, t.ba) < cd;
            const bool close_d = d1.m_npoints > 0 && Dist(d1.m_points[0].x, d1.m_points[0].y, t.bb) < cd;
            if (close_c || close_d) {
                piece(c.m_ext_c[k], t.ab, c0, 0.0, 0.0);
                piece(c.m_ext_d[k], t.bb, c0, 0.0, 0.0);
                // A negative e is kept as the length; a positive one passes through fabs
                // unchanged.
                c.m_ext_c[k].SetLength(e < 0.0 ? e : std::fabs(e));
                c.m_ext_d[k].SetLength(e < 0.0 ? e : std::fabs(e));
                c.m_ext_owner[k] = owner_before;
            } else {
                c1.SetFromPoints(t.aa.x, t.aa.y, c1.m_x2, c1.m_y2);
                d1.SetFromPoints(t.ab.x, t.ab.y, d1.m_x2, d1.m_y2);
                lengthen_before();
            }
        }
    }
}

// Extension length of the outer beam at turn k.
double ExtensionLength(const ACConstr& c, const ACConstrInput& in, int k)
{
    const int joint = c.m_bm_outer_joining[k];
    if (joint != 1 && joint != 2)
        return 0.0;
    // Joint 1 uses the outer distance of the flight after the turn, joint 2 that of the flight
    // before.
    const double dist = joint == 1 ? c.m_douter_beam[k + 1] : c.m_douter_beam[k];
    // The span is divided by the turn's sine, e.g. 300 + 100 at 90 degrees gives 400 and at 30
    // degrees gives 800. The plan step rejects sines near zero.
    return std::fabs((c.m_bm_outer_len[k] + dist) / std::sin(in.m_turn_rad[k]));
}

}  // namespace

int CalcSaddledBeamsFor1Flight(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcSaddledBeamsFor1Flight";
    ResetExtensions(c);
    BCLine& a = c.m_beam_a[0];
    BCLine& b = c.m_beam_b[0];
    BCLine& cl = c.m_beam_c[0];
    BCLine& dl = c.m_beam_d[0];
    ClearFaceLines(c, 1);
    BeamRun run(in, c, func);
    const int n = run.Steps().n;
    // Checked after the four lines are bound, but before any point is added.
    if (c.m_nflights != 1 || n < 1)
        return Fail(func, 474);
    for (BCLine* l : {&a, &b, &cl, &dl})
        if (!run.FirstPoints(*l))
            return run.NoRoom(0);
    for (int m = 1; m < n; ++m) {
        for (BCLine* l : {&a, &b, &cl, &dl})
            if (!HasRoom(*l, 2))
                return run.NoRoom(m);
        BCLinePoint *pa, *pb;
        run.Cross(a, b, m, pa, pb);
        if (pa && pb) {
            const BCLinePoint* qa = run.After(a, m);
            const BCLinePoint* qb = run.After(b, m);
            // A flag other than 1 on an after-point fails the whole run.
            if (qa->flag != 1)
                return Fail(func, 515);
            if (qb->flag != 1)
                return Fail(func, 517);
        } else if (pa || pb) {
            const double z = run.RayZ(m);
            // When only one crossing was found, the other line takes a point at the same station
            // and height, so both lines keep matching points.
            if (pa)
                b.AddPointAtStationChecked(m, pa->station, z);
            else
                a.AddPointAtStationChecked(m, pb->station, z);
            run.After(a, m);
            run.After(b, m);
        } else {
            return Fail(func, 539);
        }
        BCLinePoint *pc, *pd;
        run.Cross(cl, dl, m, pc, pd);
        // The c- and d-lines have no fallback: both crossings are required at every step.
        if (!pc || !pd)
            return Fail(func, 571);
        const BCLinePoint* qc = run.After(cl, m);
        const BCLinePoint* qd = run.After(dl, m);
        if (qc->flag != 1)
            return Fail(func, 562);
        if (qd->flag != 1)
            return Fail(func, 564);
    }
    // Every step leaves two points on each line.
    if (a.m_npoints != 2 * n || cl.m_npoints != 2 * n)
        return Fail(func, 585, a.m_npoints);
    return 0;
}

int CalcSaddledBeamsFor2Flights(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcSaddledBeamsFor2Flights";
    // Joint kind 3 asks for a mitre. RunFirst may still clear the flag when the a-line passes the
    // corner.
    bool mitre[2] = {c.m_bm_inner_joining[0] == 3, c.m_bm_outer_joining[0] == 3};
    c.m_inner_pass[0] = c.m_inner_pass[1] = 0;
    c.m_outer_pass[0] = c.m_outer_pass[1] = 0;
    ResetExtensions(c);
    // Only the outer side uses this extension; it is computed once before both sides run.
    const double e = ExtensionLength(c, in, 0);
    ClearFaceLines(c, 2);
    BeamRun run(in, c, func);
    const int n = run.Steps().n;
    const double h = run.H();
    const double cd = c.m_corner_dist[0];

    for (int side = 0; side < 2; ++side) {
        // Checked inside the loop so each side reports under its own failure site.
        if (c.m_nflights != 2 || n < 1)
            return Fail(func, side ? 839 : 624);
        BCLine* A = side ? c.m_beam_c : c.m_beam_a;
        BCLine* B = side ? c.m_beam_d : c.m_beam_b;
        int& pass = side ? c.m_outer_pass[0] : c.m_inner_pass[0];
        const TurnCorners t = GetCorners(c, side, 0);
        const double da = StartDist(A[0], t.aa), db = StartDist(B[0], t.ba);
        if (!run.FirstPoints(A[0]) || !run.FirstPoints(B[0]))
            return run.NoRoom(0);
        if (side) {
            // The extension pieces take the floor height as their start height, then the height
            // where flight 0 ended.
            c.m_ext_c[0].m_user_d1 = c.m_ext_d[0].m_user_d1 = in.m_floor_z;
        }
        double last_z = 0.0;
        const int m = run.RunFirst(A[0], B[0], t, cd, pass, mitre[side], last_z);
        if (m < 0)
            return -1;
        // Flight 1 starts its profile at the height where flight 0 stopped.
        A[1].m_user_d1 = B[1].m_user_d1 = last_z;
        if (side)
            c.m_ext_c[0].m_user_d1 = c.m_ext_d[0].m_user_d1 = last_z;
        if (run.RunTolerant(A[1], B[1], m, n, last_z) < 0)
            return -1;
        // A butt joint is used when flight 1's first point lies closer to its start than h - 20,
        // or when no mitre is allowed.
        const bool butt = (A[1].m_npoints > 0 && h - 20.0 > A[1].m_points[0].station) || !mitre[side];
        JoinTurn(A[0], B[0], A[1], B[1], t, butt, pass, cd, da, db);
        // Both flights together must hold two points for every step, or the profile lost a step.
        if (A[0].m_npoints + A[1].m_npoints != 2 * n)
            return Fail(func, side ? 1076 : 819);
        if (side)
            ExtendOuter(c, 0, A[0], B[0], A[1], B[1], t, pass, e, cd, 0, 1);
    }
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 2; ++i)
            c.Group(g)[i].UpdateStations();
    return 0;
}

int CalcSaddledBeamsFor3Flights(const ACConstrInput& in, ACConstr& c)
{
    const char16_t* func = u"CalcSaddledBeamsFor3Flights";
    // Mitre flags indexed by side, then turn.
    bool mitre[2][2] = {{c.m_bm_inner_joining[0] == 3, c.m_bm_inner_joining[1] == 3},
                        {c.m_bm_outer_joining[0] == 3, c.m_bm_outer_joining[1] == 3}};
    c.m_inner_pass[0] = c.m_inner_pass[1] = 0;
    c.m_outer_pass[0] = c.m_outer_pass[1] = 0;
    ResetExtensions(c);
    const double e[2] = {ExtensionLength(c, in, 0), ExtensionLength(c, in, 1)};
    ClearFaceLines(c, 3);
    BeamRun run(in, c, func);
    const StepData& sd = run.Steps();
    const int n = sd.n;
    const double h = run.H();
    const double cd[2] = {c.m_corner_dist[0], c.m_corner_dist[1]};

    for (int side = 0; side < 2; ++side) {
        if (c.m_nflights != 3 || n < 1)
            return Fail(func, side ? 1754 : 1159, side ? 0 : n);
        BCLine* A = side ? c.m_beam_c : c.m_beam_a;
        BCLine* B = side ? c.m_beam_d : c.m_beam_b;
        int* pass = side ? c.m_outer_pass : c.m_inner_pass;
        const TurnCorners t1 = GetCorners(c, side, 0);
        const TurnCorners t2 = GetCorners(c, side, 1);
        const double da1 = StartDist(A[0], t1.aa), db1 = StartDist(B[0], t1.ba);

        if (!run.FirstPoints(A[0]) || !run.FirstPoints(B[0]))
            return run.NoRoom(0);
        if (side)
            c.m_ext_c[0].m_user_d1 = c.m_ext_d[0].m_user_d1 = in.m_floor_z;
        double last_z = 0.0;
        int m = run.RunFirst(A[0], B[0], t1, cd[0], pass[0], mitre[side][0], last_z);
        if (m < 0)
            return -1;
        A[1].m_user_d1 = B[1].m_user_d1 = last_z;
        if (side)
            c.m_ext_c[0].m_user_d1 = c.m_ext_d[0].m_user_d1 = last_z;

        // Middle flight.
        const double da2 = StartDist(A[1], t2.aa), db2 = StartDist(B[1], t2.ba);
        // The middle lines' ends start as their plan ends; passing turn 2's corners moves them in
        // the loop below.
        Pt end_a{A[1].m_x2, A[1].m_y2}, end_b{B[1].m_x2, B[1].m_y2};
        const int run_start = m;
        // With layout 5 the middle flight is profiled only if the last step of flight 0 is higher
        // than the step before run_start.
        const bool middle = in.m_layout != 5 || sd.Z(sd.wc[0] - 1) > sd.Z(run_start - 1);
        bool first = true;
        // With three or more nwlines the middle flight stops at the steps of flights 0 and 1
        // together, wc[0] + wc[1].
        while (middle && m < n && (in.m_nwlines < 3 || m < sd.wc[0] + sd.wc[1])) {
            if (!HasRoom(A[1], 2) || !HasRoom(B[1], 2))
                return run.NoRoom(m);
            BCLinePoint *pa, *pb;
            run.Cross(A[1], B[1], m, pa, pb);
            if (!pa || !pb) {
                // Only the middle flight's first step may fill a missing crossing; a later miss
                // ends the flight at the ray height.
                if (!first) {
                    DropUnpaired(A[1], B[1], pa, pb);
                    last_z = run.RayZ(m);
                    break;
                }
                FillMissingCrossing(A[1], B[1], m, pa, pb, run.RayZ(m));
            }
            const BCLinePoint* qa = run.After(A[1], m);
            const BCLinePoint* qb = run.After(B[1], m);
            last_z = run.AfterZ(m);
            if (qa->station > da2 || qb->station > db2) {
                pass[1] = 1;
                // Past the corner by more than cd, the end moves to the new point; otherwise it is
                // held at the corner, ab for a and bb for b.
                end_a = qa->station > da2 + cd[1] ? Pt{qa->x, qa->y} : t2.ab;
                end_b = qb->station > db2 + cd[1] ? Pt{qb->x, qb->y} : t2.bb;
            }
            first = false;
            ++m;
        }
        A[2].m_user_d1 = B[2].m_user_d1 = last_z;
        if (side)
            c.m_ext_c[1].m_user_d1 = c.m_ext_d[1].m_user_d1 = last_z;
        if (run.RunTolerant(A[2], B[2], m, n, last_z) < 0)
            return -1;

        // Without passing at turn 1, flight 0 ends at its corner stations.
        if (!pass[0]) {
            A[0].SetLength(da1);
            B[0].SetLength(db1);
        }
        // Turn 2: the last flight's lines; the middle lines' ends.
        const bool butt2 = (A[2].m_npoints > 0 && h > A[2].m_points[0].station) || !mitre[side][1] ||
                           (A[1].m_npoints > 0 && A[1].m_points[A[1].m_npoints - 1].station > A[1].m_length);
        {
            BCLine mid_a = A[1], mid_b = B[1];  // scratch: the middle lines are set below
            // JoinTurn reshapes the last flight's lines as with two flights. Only its effect on
            // A[2] and B[2] is kept here; the middle ends are chosen in the next steps.
            JoinTurn(mid_a, mid_b, A[2], B[2], t2, butt2, pass[1], cd[1], StartDist(A[1], t2.aa),
                     StartDist(B[1], t2.ba));
            if (!butt2) {
                end_a = t2.aa;
                end_b = t2.bb;
            } else if (!pass[1]) {
                end_a = t2.aa;
                end_b = t2.ba;
            }
        }
        // Turn 1: flight 0's lines, then the middle lines from their start corners.
        const bool butt1 = (A[1].m_npoints > 0 && h > A[1].m_points[0].station) || !mitre[side][0];
        Pt start_a, start_b;
        // Same three cases as JoinTurn at turn 1, except that the middle lines' start points are
        // recorded rather than set, so each middle line is rebuilt once with both ends.
        if (!butt1) {
            A[0].SetLength(StartDist(A[0], t1.aa));
            B[0].SetLength(StartDist(B[0], t1.bb));
            start_a = t1.aa;
            start_b = t1.bb;
        } else if (pass[0]) {
            start_a = t1.aa;
            start_b = t1.ab;
        } else {
            A[0].SetLength(std::fabs(da1));
            B[0].SetLength(std::fabs(db1));
            const double u = A[1].m_length - (A[1].m_npoints > 0 ? A[1].m_points[0].station : 0.0);
            const double v = std::hypot(A[1].m_x2 - t1.aa.x, A[1].m_y2 - t1.aa.y);
            if (u > v + cd[0]) {
                start_a = A[1].m_npoints > 0 ? Pt{A[1].m_points[0].x, A[1].m_points[0].y} : Pt{A[1].m_x1, A[1].m_y1};
                start_b = B[1].m_npoints > 0 ? Pt{B[1].m_points[0].x, B[1].m_points[0].y} : Pt{B[1].m_x1, B[1].m_y1};
            } else {
                start_a = t1.ba;
                start_b = t1.bb;
            }
        }
        // Both ends of the middle lines are set here together, after turn 2 chose the ends and
        // turn 1 the starts.
        A[1].SetFromPoints(start_a.x, start_a.y, end_a.x, end_a.y);
        B[1].SetFromPoints(start_b.x, start_b.y, end_b.x, end_b.y);

        if (A[0].m_npoints + A[1].m_npoints + A[2].m_npoints != 2 * n)
            return Fail(func, side ? 2141 : 1735);
        if (side) {
            // Outer extensions for both turns: turn 0 owned by flight 0 or 1, turn 1 by flight 1
            // or 2, by joint kind.
            ExtendOuter(c, 0, A[0], B[0], A[1], B[1], t1, pass[0], e[0], cd[0], 0, 1);
            ExtendOuter(c, 1, A[1], B[1], A[2], B[2], t2, pass[1], e[1], cd[1], 1, 2);
        }
    }
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 3; ++i)
            c.Group(g)[i].UpdateStations();
    return 0;
}
