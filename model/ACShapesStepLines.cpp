// Side paths with their tread profile and the step lines of a side, shared by the step
// outlines of both stair kinds: they read only the base's paths and flight lines.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "foundation/core/KCOutput.h"
#include "model/ACPlaneMath.h"
#include "model/ACShapes.h"

namespace {

constexpr double kTol = 1e-6;

using acplane::Dist;

// A line element holds its length in r; an arc's length is its angle times its radius, so a of
// pi/2 and r 2 give about 3.14.
double ElementLength(const BCArcLineElement& e)
{
    return e.a == 0.0 ? e.r : std::fabs(e.a) * e.r;
}

bool AtXY(double x1, double y1, double x2, double y2)
{
    return std::fabs(x1 - x2) < kTol && std::fabs(y1 - y2) < kTol;
}

// A turning element of radius 0 is a turn on the spot, so only its start point lies on it.
bool OnElement(const BCArcLine& path, double x, double y, int e)
{
    const BCArcLineElement& el = path.m_elements[e];
    if (el.a == 0.0)
        return path.IsPointOnLineElement(x, y, e) != 0;
    if (el.r > 0.0)
        return path.IsPointOnArcElement(x, y, e) != 0;
    return AtXY(x, y, el.sx, el.sy);  // a turn on the spot
}

// Trims two consecutive lines to the crossing of their infinite lines.
void TrimLines(BCLine& a, BCLine& b)
{
    double x, y;
    if (a.Intersect(b, 0, x, y) != 1)
        return;
    a.SetFromPoints(a.m_x1, a.m_y1, x, y);
    b.SetFromPoints(x, y, b.m_x2, b.m_y2);
}

bool HasPointOfHeightBefore(const BCLine& l, int end, double z)
{
    for (int j = end - 1; j >= 0; --j)
        if (l.m_points[j].z == z)
            return true;
    return false;
}

}  // namespace

// Builds one side's step path: a copy of its front-edge outline whose points alternate front and
// rear edge of each step, then the outline's end. When the top flight ends above the last step, a
// final front and rear pair follows at the top height. Each point's data holds its type bit and
// step index; afterwards the path is offset sideways and stations are set.
int ACShapes::GetSidePathWithStepPoints(const char16_t* cls, int side, int direction, double distance,
                                        BCArcLine& out) const
{
    // Room for two points per step for up to 128 steps, plus four for the end and top points.
    constexpr int kProfilePoints = 2 * 128 + 4;
    const BCArcLine& steps = side == 0 ? m_inner_steps : m_outer_steps;
    const BCArcLine& ovl = side == 0 ? m_inner_overlaps : m_outer_overlaps;
    out = steps;
    if (out.m_point_cap < kProfilePoints)
        out.AllocPoints(kProfilePoints);
    out.m_point_cnt = 0;
    if (out.m_cnt > 0)
        out.m_elements[0].type = 0;
    // One slot is held back so that the top point at index n still lies in the list.
    const int n = std::min(steps.m_point_cnt, steps.m_point_cap - 1);
    if (n <= 0 || out.m_cnt <= 0)
        return 0;

    int failed_at = -1;
    // After the first failed add nothing more is added; failed_at keeps the point count at that
    // moment for the trace.
    auto push = [&](const BCArcLinePoint& src, int type) {
        if (failed_at >= 0)
            return;
        BCArcLinePoint* p = out.AddPoint(src.x, src.y, src.z, src.elem);
        if (!p || out.m_point_cap <= 1) {
            failed_at = out.m_point_cnt;
            return;
        }
        *p = src;
        p->data = type;
    };
    push(steps.m_points[0], ACSTEP_FRONT);
    int d = 0;
    // Example: three front points give front 0, rear 0, front 1, rear 1, front 2, and the end
    // point as rear 2.
    for (int i = 0; i + 2 <= n; ++i) {
        push(ovl.m_points[i + 1], i | ACSTEP_REAR);
        push(steps.m_points[i + 1], (i + 1) | ACSTEP_FRONT);
        d = i + 1;
    }
    BCArcLinePoint end{};
    end.x = steps.m_end_x;
    end.y = steps.m_end_y;
    end.z = out.m_point_cnt > 0 ? out.m_points[out.m_point_cnt - 1].z : 0.0;
    end.elem = steps.m_cnt - 1;
    push(end, d | ACSTEP_REAR);
    const double ztop = m_outer_fl[std::clamp(m_nflights, 1, 3) - 1].m_user_d2;
    if (ztop > m_outer_steps.m_points[std::min(m_outer_steps.m_point_cnt, m_outer_steps.m_point_cap) - 1].z + kTol) {
        BCArcLinePoint top = steps.m_points[n];
        top.z = ztop;
        push(top, d | ACSTEP_FRONT);
        end.z = ztop;
        push(end, d | ACSTEP_REAR);
    }
    if (failed_at >= 0)
        return KCErrReturnI(cls, u"GetSidePathWithStepPoints", 742, failed_at, 0.0, -1);

    // Points on the boundary between two elements belong to the element of their tread.
    const int cnt = out.m_cnt;
    for (int i = 0; i < out.m_point_cnt; ++i) {
        BCArcLinePoint& p = out.m_points[i];
        if (p.elem < 0 || p.elem >= cnt)
            p.elem = std::clamp(p.elem, 0, cnt - 1);
        const BCArcLineElement& el = out.m_elements[p.elem];
        // A boundary point moves to the neighbouring element, and skips one further when that
        // neighbour has zero length.
        if ((p.data & ACSTEP_REAR) && AtXY(p.x, p.y, el.sx, el.sy)) {
            if (p.elem - 1 >= 0 && ElementLength(out.m_elements[p.elem - 1]) > 0.0)
                p.elem -= 1;
            else if (p.elem - 2 >= 0)
                p.elem -= 2;
        } else if ((p.data & ACSTEP_FRONT) && AtXY(p.x, p.y, el.ex, el.ey)) {
            if (p.elem + 1 < cnt && ElementLength(out.m_elements[p.elem + 1]) > 0.0)
                p.elem += 1;
            else if (p.elem + 2 < cnt)
                p.elem += 2;
        }
    }

    // The two sides move in opposite directions: direction 1 and distance 50 shift the inner side
    // by 50 and the outer side by -50.
    const double shift = std::fabs(distance) * (side == 0 ? direction : -direction);
    if (shift != 0.0) {
        out.OffsetPoints(shift);
        out.Offset(shift);
    }

    // Stations along the outline; points pushed off their element go onto its nearer end.
    for (int i = 0; i < out.m_point_cnt; ++i) {
        BCArcLinePoint& p = out.m_points[i];
        p.elem = std::clamp(p.elem, 0, out.m_cnt - 1);
        const BCArcLineElement& el = out.m_elements[p.elem];
        if (!OnElement(out, p.x, p.y, p.elem)) {
            if (Dist(p.x, p.y, el.sx, el.sy) <= Dist(p.x, p.y, el.ex, el.ey)) {
                p.x = el.sx;
                p.y = el.sy;
            } else {
                p.x = el.ex;
                p.y = el.ey;
            }
            p.data |= ACSTEP_MOVED;
        }
        // The station is the length of all earlier elements plus the point's offset in its own
        // element, which is multiplied by the radius on an arc.
        double station = 0.0;
        for (int k = 0; k < p.elem; ++k)
            station += ElementLength(out.m_elements[k]);
        const double off = out.GetPointOffsetInElement(i);
        station += el.a == 0.0 ? off : std::fabs(off) * el.r;
        p.dist = station;
    }
    return 0;
}

// Builds one side's step lines, one straight line per flight from the even elements of its path,
// with the corners trimmed. Each step edge, drawn from the first path's point to the second's, is
// crossed with the lines and added at the step's height. Treads are then closed at the line ends,
// joint heights interpolated and moved lines put back.
int ACShapes::GetStepLines(const char16_t* cls, const BCArcLine& first, const BCArcLine& second, int on_first,
                           int direction, KCPointLine& line1, KCPointLine& line2, KCPointLine& line3, double offset1,
                           double offset2, double offset3)
{
    const int K = first.m_cnt;
    if (first.m_point_cnt != second.m_point_cnt || K != second.m_cnt || (K != 1 && K != 3 && K != 5))
        return KCErrReturnI(cls, u"GetStepLines", 2470, K, static_cast<double>(first.m_point_cnt - second.m_point_cnt),
                            -1);
    KCPointLine* lines[3] = {&line1, &line2, &line3};
    // Flights are the even elements and turns the odd ones, so 1, 3 and 5 elements give 1, 2 and 3
    // lines.
    const int nlines = (K + 1) / 2;
    for (KCPointLine* l : lines)
        l->m_npoints = 0;
    const double sign = (on_first ? 1.0 : -1.0) * direction;
    // Only offsets of zero or less move a line; a positive offset counts as 0.
    double o[3] = {(offset1 <= 0.0 ? offset1 : 0.0) * sign, (offset2 <= 0.0 ? offset2 : 0.0) * sign,
                   (offset3 <= 0.0 ? offset3 : 0.0) * sign};

    const BCArcLine& path = on_first ? first : second;
    for (int i = 0; i < nlines; ++i) {
        const BCArcLineElement& el = path.m_elements[2 * i];
        lines[i]->SetFromPoints(el.sx, el.sy, el.ex, el.ey);
    }
    // Corners are trimmed only on the first path, and only when its first element has a length.
    const bool trim = on_first && ElementLength(path.m_elements[0]) > 0.0;
    if (trim)
        for (int i = 0; i + 1 < nlines; ++i)
            TrimLines(*lines[i], *lines[i + 1]);

    BCLine saved[3];
    bool moved[3] = {false, false, false};
    for (int i = 0; i < nlines; ++i)
        saved[i].CopyGeometry(*lines[i]);
    // Element flags come from the first path: bit 1 keeps the line's end and takes the second
    // path's element length, and bit 2 sets the length of the last line.
    auto flag_of = [&](int e) { return first.m_elements[e].type; };
    if (o[0] != 0.0) {
        line1.BCLine::MoveParallel(o[0]);
        moved[0] = true;
        const double len = ElementLength(second.m_elements[0]);
        if (flag_of(0) & 1)
            line1.SetLengthKeepEnd(len);
        if (nlines == 1 && (flag_of(0) & 2))
            line1.SetLength(len);
    }
    // The second line is moved, even by 0, and trimmed again whenever the first one moved, so the
    // corner between them follows.
    if (nlines >= 2 && (o[0] != 0.0 || o[1] != 0.0)) {
        line2.BCLine::MoveParallel(o[1]);
        moved[1] = true;
        if (on_first)
            TrimLines(line1, line2);
        if (nlines == 2 && (flag_of(2) & 2))
            line2.SetLength(ElementLength(second.m_elements[2]));
    }
    if (nlines == 3 && (o[1] != 0.0 || o[2] != 0.0)) {
        line3.BCLine::MoveParallel(o[2]);
        moved[2] = true;
        if (on_first)
            TrimLines(line2, line3);
        if (flag_of(4) & 2)
            line3.SetLength(ElementLength(second.m_elements[4]));
    }

    // Where the step edges cross the (moved) lines.
    for (int k = 0; k < first.m_point_cnt; ++k) {
        const BCArcLinePoint& p = first.m_points[k];
        const BCArcLinePoint& q = second.m_points[k];
        BCLine edge;
        edge.SetFromPoints(p.x, p.y, q.x, q.y);
        const int a = p.elem, b = q.elem;
        const bool tries[3] = {a < 2 || b <= 1, (a > 0 || b > 0) && (a < 4 || b <= 3), a > 2 || b > 2};
        for (int i = 0; i < nlines; ++i) {
            if (!tries[i])
                continue;
            KCPointLine& l = *lines[i];
            double x, y;
            if (edge.Intersect(l, 1, x, y) != 1)
                continue;
            double xmin, ymin, xmax, ymax;
            l.GetBoundingBox(xmin, ymin, xmax, ymax);
            // A crossing outside the line's bounding box by more than the tolerance is not on the
            // line.
            if (x < xmin - kTol || x > xmax + kTol || y < ymin - kTol || y > ymax + kTol)
                continue;
            // The first rear edge at a height starts that tread at the line's start.
            if ((p.data & ACSTEP_REAR) && !HasPointOfHeightBefore(l, l.m_npoints, p.z))
                l.AddPoint(1, ACSTEP_CLOSE, l.m_x1, l.m_y1, p.z);
            l.AddPoint(1, p.data, x, y, p.z);
        }
    }

    // Close the treads at the line ends.
    for (int i = 0; i < nlines; ++i) {
        KCPointLine& l = *lines[i];
        for (int j = 0; j < l.m_npoints; ++j) {
            if (!(l.m_points[j].type & ACSTEP_FRONT))
                continue;
            // A front edge whose height comes again later is closed on the line; otherwise its
            // tread runs to the line's end, where a close point is put right after it.
            const double z = l.m_points[j].z;
            bool later = false;
            for (int m = j + 1; m < l.m_npoints && !later; ++m)
                later = l.m_points[m].z == z;
            if (later)
                continue;
            if (j + 1 >= l.m_npoints)
                l.AddPoint(1, ACSTEP_CLOSE, l.m_x2, l.m_y2, z);
            else
                l.InsertPoint(1, ACSTEP_CLOSE, l.m_x2, l.m_y2, z, j + 1);
            ++j;
        }
        l.UpdateSignedStations();
    }
    // The first line starts at its first point's height, or at the path's start when it has no
    // points.
    if (line1.m_npoints > 0)
        line1.m_user_d1 = line1.m_points[0].z;
    else if (path.m_point_cnt > 0)
        line1.m_user_d1 = path.m_points[0].z;

    if (nlines == 3) {
        const double zl1 = line1.m_npoints > 0 ? line1.m_points[line1.m_npoints - 1].z : line1.m_user_d1;
        if (line2.m_npoints > 0) {
            const BCLinePoint& f = line2.m_points[0];
            if ((f.type & ACSTEP_FRONT) && Dist(f.x, f.y, line2.m_x1, line2.m_y1) > kTol) {
                line2.InsertPoint(1, ACSTEP_CLOSE, line2.m_x1, line2.m_y1, zl1, 0);
                line2.InsertPoint(1, ACSTEP_CLOSE, line2.m_x2, line2.m_y2, zl1, 1);
            }
        } else {
            line2.AddPoint(1, ACSTEP_CLOSE, line2.m_x1, line2.m_y1, zl1);
            line2.AddPoint(1, ACSTEP_CLOSE, line2.m_x2, line2.m_y2, zl1);
        }
        line2.UpdateSignedStations();
    }

    // The last line ends at the height of its last point, a last line without step edges at the
    // height of the outline's end: it joins the line before at that height (the joints below read
    // it), whatever the line held before.
    KCPointLine& last = *lines[nlines - 1];
    if (last.m_npoints > 0)
        last.m_user_d2 = last.m_points[last.m_npoints - 1].z;
    else if (path.m_point_cnt > 0)
        last.m_user_d2 = path.m_points[path.m_point_cnt - 1].z;

    // Heights at the joints, interpolated over the horizontal run between the nearest edges.
    auto first_front = [](const KCPointLine& l, double& h, double& s) {
        // Gives the first front edge's height and station; without one, the line's end height and
        // full length, and false.
        for (int j = 0; j < l.m_npoints; ++j)
            if (l.m_points[j].type & ACSTEP_FRONT) {
                h = l.m_points[j].z;
                s = l.m_points[j].station;
                return true;
            }
        h = l.m_user_d2;
        s = l.m_length;
        return false;
    };
    // Gives the last front edge's height and the run from it to the line's last point; without
    // one, the start height and no run.
    auto last_front = [](const KCPointLine& l, double& h, double& run) {
        for (int j = l.m_npoints - 1; j >= 0; --j)
            if (l.m_points[j].type & ACSTEP_FRONT) {
                h = l.m_points[j].z;
                run = l.m_points[l.m_npoints - 1].station - l.m_points[j].station;
                return true;
            }
        h = l.m_user_d1;
        run = 0.0;
        return false;
    };
    // The joint of an earlier line (last edge at height h1, run r1 before the joint) and a later
    // one (first edge at h2, t2 after it): without a run between the edges each line keeps its
    // own height.
    auto join = [](KCPointLine& earlier, double h1, double r1, KCPointLine& later, double h2, double t2) {
        if (std::fabs(r1 + t2) < kTol) {
            earlier.m_user_d2 = h1;
            later.m_user_d1 = h2;
        } else {
            // Example: h1 1000, r1 100, h2 1175 and t2 150 give 1000 + 100 * 175 / 250 = 1070.
            earlier.m_user_d2 = later.m_user_d1 = h1 + r1 * (h2 - h1) / (r1 + t2);
        }
    };
    if (nlines >= 2) {
        double h1, r1;
        last_front(line1, h1, r1);
        if (nlines == 2) {
            double h2, t2;
            first_front(line2, h2, t2);
            join(line1, h1, r1, line2, h2, t2);
        } else {
            double h3, t3;
            first_front(line3, h3, t3);
            double h2, t2;
            // A middle line without front edges is bridged by one slope over r1 + L2 + t3: h1
            // 1000, r1 100, L2 500, t3 100 and h3 1350 give 1050 and 1300 at its two ends.
            if (!first_front(line2, h2, t2)) {
                const double L2 = line2.m_length;
                const double u = t3 + r1 + L2;
                if (std::fabs(u) < kTol) {
                    line1.m_user_d2 = line2.m_user_d1 = line2.m_user_d2 = h1;
                    line3.m_user_d1 = h3;
                } else {
                    line1.m_user_d2 = line2.m_user_d1 = h1 + r1 * (h3 - h1) / u;
                    line2.m_user_d2 = line3.m_user_d1 = h1 + (h3 - h1) * (r1 + L2) / u;
                }
            } else {
                join(line1, h1, r1, line2, h2, t2);
                double g, r2;
                last_front(line2, g, r2);
                join(line2, g, r2, line3, h3, t3);
            }
        }
    }
    // The crossings were found on the moved lines; they belong to the unmoved ones.
    for (int i = 0; i < nlines; ++i) {
        if (!moved[i])
            continue;
        KCPointLine& l = *lines[i];
        // The heights are kept across the restore, and the points go back by the offset they were
        // found with.
        const double z1 = l.m_user_d1, z2 = l.m_user_d2;
        l.OffsetPoints(-o[i]);
        l.CopyGeometry(saved[i]);
        l.m_user_d1 = z1;
        l.m_user_d2 = z2;
        l.UpdateSignedStations();
    }
    return 0;
}

void ACShapes::HandSidesToRailing(const char16_t* cls, int direction, ACBanister& railing, ACStepLinesFunction builder,
                                  KCPointLine (&lines)[2][3]) const
{
    GetSidePathWithStepPoints(cls, 0, direction, 0.0, railing.m_outlines[0]);
    GetSidePathWithStepPoints(cls, 1, direction, 0.0, railing.m_outlines[1]);
    railing.m_step_lines = std::move(builder);
    // Side argument 1 fills the inner lines and 0 the outer ones.
    railing.GetSideStepLines(1, lines[0][0], lines[0][1], lines[0][2], 0.0, 0.0, 0.0);
    railing.GetSideStepLines(0, lines[1][0], lines[1][1], lines[1][2], 0.0, 0.0, 0.0);
}

double RailingCornerWidth(int nflights, const double (&turn_deg)[2], const double (&widths)[3])
{
    // A single flight, or a first turn within 1e-6 of 90 degrees, gives flight 1's width;
    // otherwise the result is that turn's corner distance, with the value after the corner
    // discarded.
    if (nflights == 1 || std::fabs(turn_deg[0] - 90.0) < kTol)
        return widths[0];
    double after = 0.0;
    return CalcOffsetCornerDistances(turn_deg[0] * std::numbers::pi / 180.0, widths[0], widths[1], after);
}

int RailingSquareTurns(int nflights, const double (&turn_deg)[2])
{
    // With two flights only the first angle is read.
    if (std::fabs(turn_deg[0] - 90.0) >= kTol)
        return 0;
    if (nflights == 3 && std::fabs(turn_deg[1] - 90.0) >= kTol)
        return 0;
    return 1;
}
