/*
 * Binds to the step outlines of one stair and derives the geometry of single steps from them.
 * Create or CreateRect clears the old binding and calls Bind, which keeps pointers into the
 * stair's shapes and construction, so every later query reads the stair's live data.
 * GetStepOutline joins both sides into one closed plan outline, and CalcIStep returns the two side
 * edges as separate paths. CalcMountLinesA or B turns such an edge into mount bars in the work
 * lines, which are allocated on the first request; the bars may then be shifted sideways and cut
 * square. Each request overwrites the bars of the one before.
 */
#include "geometry/KIStep.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "foundation/core/KCOutput.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"

namespace {

// Used for the half-turns and quarter-turns of the bisectors and perpendiculars of the mount
// lines.
constexpr double kPi = std::numbers::pi;
// Tolerance for lengths and stations: an element shorter than this counts as empty, and a point
// this close to another counts as on it.
constexpr double kTol = 1e-6;
// Room of an outline or edge path: the step paths hold at most five elements.
constexpr int kPathRoom = 32;

double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
double Dist(const BCArcLinePoint& p, double x, double y) { return Dist(p.x, p.y, x, y); }
double Dist(const BCArcLinePoint& p, const BCArcLinePoint& q) { return Dist(p.x, p.y, q.x, q.y); }

// An output path emptied (no elements, no points, end on start) with room for a step's edges.
void Empty(BCArcLine& p, double x, double y, double angle)
{
    // The buffer only grows, so a path reused step after step keeps its room and is not
    // reallocated.
    if (p.m_element_cap < kPathRoom)
        p.AllocElements(kPathRoom);
    p.SetStart(x, y, angle);
    p.Clear();
}

// Half the centre angle of a chord c on radius r, the asin kept inside its domain.
double HalfChordAngle(double c, double r) { return std::asin(std::clamp(c / (2.0 * r), -1.0, 1.0)); }

// Zero counts as positive, so a chord on an element with a zero angle turns the positive way.
double Sign(double a) { return a < 0.0 ? -1.0 : 1.0; }

// An arc of the radius and sweep; a sweep too small to turn adds nothing (the path would take
// it for a straight as long as the radius).
void AppendArc(BCArcLine& p, double r, double sweep)
{
    // AppendElement reads a zero sweep as a straight, so an arc sweep below the tolerance must not
    // be passed to it.
    if (std::fabs(sweep) >= kTol)
        p.AppendElement(r, sweep);
}

// The element index of a point, clamped into the path.
int ElemOf(const BCArcLine& path, const BCArcLinePoint& p) { return std::clamp(p.elem, 0, std::max(0, path.m_cnt - 1)); }

// An edge along a polygonal side from the front point on element a to the rear point on
// element b: to the end of a, the elements between as they stand, from the start of b.
void PolygonalEdge(BCArcLine& edge, const BCArcLine& side, const BCArcLinePoint& front, const BCArcLinePoint& rear,
                   int a, int b)
{
    // Front and rear on the same element, or the rear earlier than the front: one straight chord
    // from front to rear.
    if (a >= b) {
        edge.AppendElement(Dist(front, rear), 0.0);
        return;
    }
    const BCArcLineElement& ea = side.m_elements[a];
    // Example with a = 0 and b = 2: a straight from the front point to the end of element 0,
    // element 1 copied with its radius, angle, extra data and type, then a straight from the start
    // of element 2 to the rear point.
    edge.AppendElement(Dist(front, ea.ex, ea.ey), 0.0);
    for (int k = a + 1; k < b; ++k)
        edge.AppendElement(side.m_elements[k].r, side.m_elements[k].a, side.m_elements[k].extra, side.m_elements[k].type);
    const BCArcLineElement& eb = side.m_elements[b];
    edge.AppendElement(Dist(rear, eb.sx, eb.sy), 0.0);
}

// Cuts a line to the stretch between its crossings with two limit lines (unbounded); a side
// without a crossing keeps its own end.
void CutBetween(BCLine& l, const BCLine& from, const BCLine& to)
{
    // Limit mode 0 makes the crossings unbounded, so a limit line may lie beyond either end of l
    // and still move it.
    double x1 = l.m_x1, y1 = l.m_y1, x2 = l.m_x2, y2 = l.m_y2;
    double x, y;
    const bool a = l.Intersect(from, 0, x, y) != 0;
    if (a) {
        x1 = x;
        y1 = y;
    }
    const bool b = l.Intersect(to, 0, x, y) != 0;
    if (b) {
        x2 = x;
        y2 = y;
    }
    // With no crossing on either limit, for example two parallel lines, l keeps its geometry as it
    // was.
    if (a || b)
        l.SetFromPoints(x1, y1, x2, y2);
}

// Crossing of the unbounded line `cut` with `target`, counted only within target's extent.
bool CrossWithin(const BCLine& target, const BCLine& cut, double& x, double& y)
{
    if (!target.Intersect(cut, 0, x, y))
        return false;
    // The crossing counts only if its station lies between the start and the length of target,
    // with the tolerance at both ends.
    const double s = target.GetStationOfXY(x, y);
    return s >= -kTol && s <= target.m_length + kTol;
}

}  // namespace

// The work lines are not copied, so the copy allocates its own on its first mount request.
KIStep::KIStep(const KIStep& other) : KIObject(other) { CopyValues(other); }

KIStep& KIStep::operator=(const KIStep& other)
{
    // The target keeps whatever work lines it had, because CopyValues leaves m_work alone.
    if (this != &other)
        CopyValues(other);
    return *this;
}

void KIStep::CopyValues(const KIStep& o)
{
    m_use_step_mount = o.m_use_step_mount;
    m_mount_profile = o.m_mount_profile;
    m_first_front = o.m_first_front;
    m_first_rear = o.m_first_rear;
    m_second_front = o.m_second_front;
    m_second_rear = o.m_second_rear;
    m_end_step1 = o.m_end_step1;
    m_end_step2 = o.m_end_step2;
    m_valid = o.m_valid;
    m_dir = o.m_dir;
    m_nflights = o.m_nflights;
    m_nsteps = o.m_nsteps;
    m_step_d = o.m_step_d;
    m_dstep_beam = o.m_dstep_beam;
    m_stair = o.m_stair;
    m_rect_stair = o.m_rect_stair;
}

// ---------------------------------------------------------------------------------------------
// Binding

int KIStep::Create(const ACStair* stair)
{
    // The binding is reset before the null check, so a failed call leaves the object unbound and
    // not half bound to the old stair.
    m_valid = 0;
    m_stair = nullptr;
    m_rect_stair = nullptr;
    if (!stair)
        return KCErrReturnI(u"KIStep", u"Create", 52, 0, 0.0, 0);
    m_stair = stair;
    Bind(stair->m_shapes, stair->m_constr, stair->m_info.m_direction, stair->m_dim.m_step_d);
    // Winding steps have no handover steps. With -1 the corner-step and pre-handover cases in
    // CalcIStep never apply, because n + 1 is never below 1.
    m_end_step1 = m_end_step2 = -1;
    return 1;
}

int KIStep::CreateRect(const ACRectStair* stair)
{
    m_valid = 0;
    m_stair = nullptr;
    m_rect_stair = nullptr;
    if (!stair)
        return KCErrReturnI(u"KIStep", u"Create", 102, 0, 0.0, 0);
    m_rect_stair = stair;
    Bind(stair->m_shapes, stair->m_constr, stair->m_info.m_direction, stair->m_dim.m_step_d);
    // Rectangular steps take their handover step indices from the shapes. CalcIStep uses them to
    // spot the corner steps.
    m_end_step1 = stair->m_shapes.m_handover[0];
    m_end_step2 = stair->m_shapes.m_handover[1];
    return 1;
}

void KIStep::Bind(const ACShapes& sh, const ACConstr& c, int dir, double step_d)
{
    // All path pointers point into the stair's own shapes, so the stair must outlive this binding.
    m_nflights = sh.m_nflights;
    m_first_front = &sh.m_inner_steps;
    m_first_rear = &sh.m_inner_overlaps;
    m_second_front = &sh.m_outer_steps;
    m_second_rear = &sh.m_outer_overlaps;
    // The step count comes from the number of front points on the second side.
    m_nsteps = sh.m_outer_steps.m_point_cnt;
    m_step_d = step_d;
    // The direction becomes 1 or -1. A direction of 0 counts as -1.
    m_dir = dir >= 1 ? 1 : -1;
    m_dstep_beam = c.m_dstep_beam;
    m_use_step_mount = c.m_use_step_mount;
    m_mount_profile = &c.m_profile_step_mount;
    m_valid = 1;
}

const BCArcLinePoint* KIStep::RearPoint(const BCArcLine& rear, int n)
{
    // Rear point n + 1 closes step n. The bound lets k equal m_point_cnt, the closing record after
    // the list, as long as it lies within the allocated room.
    const int k = n + 1;
    if (k < 0 || k > rear.m_point_cnt || k >= rear.m_point_cap || !rear.m_points)
        return nullptr;
    return &rear.m_points[k];
}

// ---------------------------------------------------------------------------------------------
// Step outline

int KIStep::GetStepOutline(int n, BCArcLine& out, double& height, int& rear_edge) const
{
    // n must be a valid front point on both sides.
    if (!m_valid || n < 0 || n >= m_first_front->m_point_cnt || n >= m_second_front->m_point_cnt)
        return 0;
    // A null rear point, that is one past the allocated room, fails the step even when n is in
    // range.
    const BCArcLinePoint* fr = RearPoint(*m_first_rear, n);
    const BCArcLinePoint* sr = RearPoint(*m_second_rear, n);
    if (!fr || !sr)
        return 0;
    const BCArcLine& first = *m_first_front;
    const BCArcLine& second = *m_second_front;
    const BCArcLinePoint& ff = first.m_points[n];
    const BCArcLinePoint& sf = second.m_points[n];
    height = ff.z;
    // e..i is the element range of the first side under the step. The max keeps i from falling
    // below e when the rear point lies on an earlier element; b..d is the same range on the second
    // side.
    const int e = ElemOf(first, ff);
    const int i = std::max(e, ElemOf(first, *fr));
    const int b = ElemOf(second, sf);
    const int d = std::max(b, ElemOf(second, *sr));

    // A range counts as curved only if one of its elements has a real turn, a nonzero angle with a
    // positive radius. A zero-radius corner alone keeps the straight walk.
    bool curved = false;
    for (int k = e; k <= i; ++k)
        if (first.m_elements[k].a != 0.0 && first.m_elements[k].r > 0.0)
            curved = true;

    // The outline opens with the front edge, from the second-side front point to the first-side
    // front point.
    Empty(out, sf.x, sf.y, 0.0);
    out.LineTo(ff.x, ff.y);
    auto arc_to = [&out](const BCArcLineElement& el, double x, double y) {
        // A point off the arc by rounding falls back to the straight.
        if (!out.ArcToAroundCentre(el.a > 0.0, x, y, el.cx, el.cy))
            out.LineTo(x, y);
    };
    // Front and rear on one arc: a single arc around that element's centre.
    if (curved && e == i) {
        arc_to(first.m_elements[e], fr->x, fr->y);
    } else if (curved) {
        // Straights go to their element end and rounded turns follow their arc. A zero-radius
        // corner adds nothing, because the next line already meets it.
        for (int k = e; k < i; ++k) {
            const BCArcLineElement& el = first.m_elements[k];
            if (el.a == 0.0)
                out.LineTo(el.ex, el.ey);
            else if (el.r > 0.0)
                arc_to(el, el.ex, el.ey);
        }
        const BCArcLineElement& el = first.m_elements[i];
        if (el.a != 0.0 && el.r > 0.0)
            arc_to(el, fr->x, fr->y);
        else
            out.LineTo(fr->x, fr->y);
    } else {
        // Polygonal side: a line to each element end in the range, then to the rear point.
        for (int k = e; k < i; ++k)
            out.LineTo(first.m_elements[k].ex, first.m_elements[k].ey);
        out.LineTo(fr->x, fr->y);
    }
    out.LineTo(sr->x, sr->y);  // the rear edge
    // Back along the second side, to the start of each element from d down to b + 1, then closing
    // at the second-side front point.
    for (int k = d; k > b; --k)
        out.LineTo(second.m_elements[k].sx, second.m_elements[k].sy);
    out.LineTo(sf.x, sf.y);
    // Merging may join or drop elements, so the element indices of the outline are known only
    // after it.
    out.MergeElements();

    // The rear edge is the first straight that starts at the first-side rear point, taken
    // after merging, which may join or drop earlier elements.
    rear_edge = out.m_cnt - 1;
    for (int k = 0; k < out.m_cnt; ++k) {
        const BCArcLineElement& el = out.m_elements[k];
        if (el.a == 0.0 && el.r > 0.0 && Dist(el.sx, el.sy, fr->x, fr->y) <= kTol) {
            rear_edge = k;
            break;
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Side edges

int KIStep::CalcIStep(BCArcLine& second, BCArcLine& first, int n, double& height, int& arc) const
{
    // The rear points are read only when the step is bound, because the rear path pointers are
    // null before binding.
    const BCArcLinePoint* fr = m_valid ? RearPoint(*m_first_rear, n) : nullptr;
    const BCArcLinePoint* sr = m_valid ? RearPoint(*m_second_rear, n) : nullptr;
    if (!m_valid || n < 0 || n >= m_first_front->m_point_cnt || n >= m_second_front->m_point_cnt || !fr || !sr) {
        OutputErrorMessage(u"CalcIStep 0");
        return 0;
    }
    const BCArcLine& fpath = *m_first_front;
    const BCArcLine& spath = *m_second_front;
    const BCArcLinePoint& ff = fpath.m_points[n];
    const BCArcLinePoint& sf = spath.m_points[n];
    // Both outputs are emptied and placed at their front points before any case returns.
    Empty(first, ff.x, ff.y, 0.0);
    Empty(second, sf.x, sf.y, 0.0);
    height = ff.z;
    arc = 0;

    // One flight, or a side without turns: each edge is a single straight chord, both along the
    // second path's start angle.
    if (m_nflights <= 1 || fpath.m_cnt < 2 || spath.m_cnt < 2) {
        const double a = spath.m_start_angle;
        first.SetStart(ff.x, ff.y, a);
        second.SetStart(sf.x, sf.y, a);
        first.AppendElement(Dist(ff, *fr), 0.0);
        second.AppendElement(Dist(sf, *sr), 0.0);
        return 1;
    }

    // Second side: straights and corner turns only; a point on a turn counts on the flight
    // before it (a turn to either side, so that mirrored stairs give mirrored edges).
    {
        // A point on a corner element counts on the element before it, so the edge leaves along
        // the straight that leads into the turn.
        int z = ElemOf(spath, sf), x = ElemOf(spath, *sr);
        if (spath.m_elements[z].a != 0.0)
            z = std::max(0, z - 1);
        if (spath.m_elements[x].a != 0.0)
            x = std::max(0, x - 1);
        second.SetStart(sf.x, sf.y, spath.m_elements[z].sa);
        PolygonalEdge(second, spath, sf, *sr, z, x);
        second.MergeElementsKeepData();
        second.TrimZeroEnds();
    }

    // First side.
    int v = ElemOf(fpath, ff), w = ElemOf(fpath, *fr);
    // Element 1, the first element after the opening straight, decides the case. A radius above
    // the tolerance means the first side runs round rounded turns.
    const bool curved = fpath.m_elements[1].r > kTol;
    if (!curved) {
        // A point on a sharp corner moves to the straight before it. On element 0 it moves to
        // element 1 instead.
        if (fpath.m_elements[v].a != 0.0)
            v = v == 0 ? 1 : v - 1;
        if (fpath.m_elements[w].a != 0.0)
            w = w == 0 ? 1 : w - 1;
    }
    const BCArcLineElement& ev = fpath.m_elements[v];
    const double c = Dist(ff, *fr);
    first.SetStart(ff.x, ff.y, ev.sa);

    if (m_nflights == 3 && n == m_end_step1 && n + 1 == m_end_step2) {
        // The corner step of three flights with rectangular steps.
        if (v >= 1) {
            first.SetStart(ff.x, ff.y, ev.ea);
            first.AppendElement(c, 0.0);
            return 1;
        }
        const BCArcLineElement& e1 = fpath.m_elements[1];
        first.AppendElement(Dist(ff, e1.ex, e1.ey), 0.0);
        first.AppendElement(0.0, e1.a);
        first.AppendElement(c, 0.0);
        first.MergeElementsKeepData();
        first.TrimZeroEnds();
        return 1;
    }
    // The step just before a handover gets a plain straight chord as its first-side edge.
    if (n + 1 == m_end_step1 || n + 1 == m_end_step2) {
        first.AppendElement(c, 0.0);
        return 1;
    }

    bool has_arc = false;
    if (curved) {
        // Example: r = 1000 and a front point 500 from the element start give used = 2 *
        // asin(0.25), about 0.505 rad. The edge then starts along the tangent at the front point,
        // sa + used.
        const double r = ev.r;
        const bool v_arc = ev.a != 0.0 && r > 0.0;
        double used = 0.0;
        if (v_arc) {
            used = 2.0 * HalfChordAngle(Dist(ff, ev.sx, ev.sy), r) * Sign(ev.a);
            first.SetStart(ff.x, ff.y, BCArcLine::NormAngle(ev.sa + used));
            has_arc = true;
        }
        // Front and rear on one arc: one arc whose sweep follows from the chord c between them.
        if (v == w) {
            if (v_arc)
                AppendArc(first, r, 2.0 * HalfChordAngle(c, r) * Sign(ev.a));
            else
                first.AppendElement(c, 0.0);
        } else {
            // The rest of the front arc (its angle minus the part already used), the elements
            // between copied whole, then on w the part from its start to the rear point.
            if (v_arc)
                AppendArc(first, r, ev.a - used);
            else
                first.AppendElement(Dist(ff, ev.ex, ev.ey), 0.0);
            for (int k = v + 1; k < w; ++k) {
                const BCArcLineElement& ek = fpath.m_elements[k];
                if (ek.a != 0.0 && ek.r > 0.0)
                    has_arc = true;
                first.AppendElement(ek.r, ek.a, ek.extra, ek.type);
            }
            const BCArcLineElement& ew = fpath.m_elements[w];
            const double c1 = Dist(*fr, ew.sx, ew.sy);
            if (ew.a != 0.0 && ew.r > 0.0) {
                AppendArc(first, ew.r, 2.0 * HalfChordAngle(c1, ew.r) * Sign(ew.a));
                has_arc = true;
            } else {
                first.AppendElement(c1, 0.0);
            }
        }
    } else {
        PolygonalEdge(first, fpath, ff, *fr, v, w);
    }
    // The merge keeps the element data, and the zero-length ends from empty first or last pieces
    // are trimmed away.
    first.MergeElementsKeepData();
    first.TrimZeroEnds();
    if (has_arc)
        arc = 1;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Step mounts

int KIStep::CalcMountLinesA(const BCArcLine& second, int /*n*/, const BCArcLine& first)
{
    // A passes its edges in swapped order, so both variants reach CalcMountLines as (first,
    // second). Side 0 builds the mounts along the first-side edge.
    return CalcMountLines(first, second, 0);
}

int KIStep::CalcMountLinesB(const BCArcLine& first, int /*n*/, const BCArcLine& second)
{
    return CalcMountLines(first, second, 1);
}

int KIStep::CalcMountLines(const BCArcLine& first, const BCArcLine& second, int side)
{
    // The work lines are allocated once, without throwing. -1 reports an allocation failure.
    if (!m_work) {
        m_work.reset(new (std::nothrow) BCLine[KISTEP_WORK_LINES]);
        if (!m_work)
            return -1;
    }
    BCLine* L = m_work.get();
    // L6 joins the two edge starts (the step front) and L7 the two edge ends (the step rear). L8
    // and L9 start as copies of them and become the mount limits.
    L[6].SetFromPoints(first.m_start_x, first.m_start_y, second.m_start_x, second.m_start_y);
    L[7].SetFromPoints(first.m_end_x, first.m_end_y, second.m_end_x, second.m_end_y);
    L[8].CopyGeometry(L[6]);
    L[9].CopyGeometry(L[7]);

    const BCArcLine& edge = side == 0 ? first : second;
    // Empty first or last elements (radius below the tolerance) are skipped before the shape is
    // judged.
    int i0 = 0, i1 = edge.m_cnt - 1;
    if (i1 >= i0 && edge.m_elements[i0].r < kTol)
        ++i0;
    if (i1 >= i0 && edge.m_elements[i1].r < kTol)
        --i1;
    const int count = i1 - i0 + 1;
    // Straights alternate with corners, so 1, 3 or 5 elements give 1, 2 or 3 pieces. Any other
    // shape gives no mounts.
    if (count != 1 && count != 3 && count != 5)
        return 0;
    const int pieces = (count + 1) / 2;

    const double w = m_mount_profile ? std::fabs(m_mount_profile->m_b) : 0.0;
    // Example: m_dir = 1 and a bar width of 40 shift side 0 by -40 and side 1 by +40.
    const double shift = side == 0 ? -m_dir * w : m_dir * w;
    // Which line of a piece holds the edge itself.
    const bool edge_first = (m_dir < 0) == (side == 0 && count == 1);
    for (int p = 0; p < pieces; ++p) {
        BCLine element;
        element.SetFromArcLineElement(edge.m_elements[i0 + 2 * p]);
        BCLine copy;
        element.CalcParallel(shift, copy);
        L[2 * p].CopyGeometry(edge_first ? element : copy);
        L[2 * p + 1].CopyGeometry(edge_first ? copy : element);
    }

    const double f = m_mount_profile ? StepMountFrontDistance(*m_mount_profile) : 0.0;
    const double r = m_mount_profile ? StepMountRearDistance(*m_mount_profile) : 0.0;
    // The front limit moves forward into the step by the front distance, and the rear limit moves
    // back by the rear distance.
    L[8].MoveParallel(m_dir * f);
    L[9].MoveParallel(-m_dir * r);

    // Bisectors of the corners between the straight pieces.
    for (int k = 0; k + 1 < pieces; ++k) {
        const BCArcLineElement& before = edge.m_elements[i0 + 2 * k];
        const BCArcLineElement& corner = edge.m_elements[i0 + 2 * k + 1];
        const BCArcLineElement& after = edge.m_elements[i0 + 2 * k + 2];
        // Mean of the reversed incoming direction and the outgoing direction. Example: ea = 0 and
        // sa = pi/2 give 3pi/4, which halves the inner corner.
        const double a = BCArcLine::NormAngle((before.ea + kPi + after.sa) / 2.0);
        L[10 + k].SetThroughPointAngle(5000.0, corner.sx, corner.sy, a, 5000.0);
    }
    // Each piece is cut between the front limit or the previous bisector and the next bisector or
    // the rear limit, so neighbouring pieces meet on the bisectors.
    for (int p = 0; p < pieces; ++p) {
        const BCLine& from = p == 0 ? L[8] : L[10 + p - 1];
        const BCLine& to = p + 1 == pieces ? L[9] : L[10 + p];
        CutBetween(L[2 * p], from, to);
        CutBetween(L[2 * p + 1], from, to);
    }

    if (m_dstep_beam > kTol)
        MoveParallelMountLines(0, pieces, side, m_dstep_beam);
    if (m_mount_profile && StepMountSquareEnds(*m_mount_profile) != 0)
        CutMountLinesSquare(0, pieces);
    return pieces;
}

int KIStep::MoveParallelMountLines(int /*n*/, int count, int side, double distance)
{
    if (count < 1 || count > 3 || !m_work)
        return count;
    // The shift runs opposite to the bar-width shift in CalcMountLines: side 0 by +distance *
    // m_dir.
    const double e = (side == 0 ? 1.0 : -1.0) * distance * m_dir;
    BCLine* L = m_work.get();
    for (int p = 0; p < count; ++p) {
        BCLine& a = L[2 * p];
        BCLine& b = L[2 * p + 1];
        BCLine cap0, cap1;
        // The caps join the start points and the end points of the piece's two lines. Each moved
        // line is cut back to them, so the piece keeps its front and rear ends.
        cap0.SetFromPoints(a.m_x1, a.m_y1, b.m_x1, b.m_y1);
        cap1.SetFromPoints(a.m_x2, a.m_y2, b.m_x2, b.m_y2);
        for (int j = 0; j < 2; ++j) {
            BCLine& l = j == 0 ? a : b;
            BCLine moved;
            l.CalcParallel(e, moved);
            double x1, y1, x2, y2;
            // A zero-length cap or a missing crossing leaves that line in place, with a trace
            // naming the line and the piece.
            if (cap0.m_length > 0.0 && cap1.m_length > 0.0 && moved.Intersect(cap0, 0, x1, y1) &&
                moved.Intersect(cap1, 0, x2, y2))
                l.SetFromPoints(x1, y1, x2, y2);
            else
                OutputErrorMessage(j == 0 ? u"MoveParallelMountLines 0,%d" : u"MoveParallelMountLines 1,%d", p);
        }
    }
    return count;
}

int KIStep::CutMountLinesSquare(int /*n*/, int count)
{
    if (count < 1 || count > 3 || !m_work)
        return count;
    BCLine* L = m_work.get();
    double x, y;
    BCLine perp;
    // The start of the first piece.
    perp.SetFromPointAngleLength(L[0].m_x1, L[0].m_y1, BCArcLine::NormAngle(L[0].m_angle + kPi / 2.0), 10000.0);
    if (CrossWithin(L[1], perp, x, y)) {
        L[1].SetFromPoints(x, y, L[1].m_x2, L[1].m_y2);
    } else {
        perp.SetFromPointAngleLength(L[1].m_x1, L[1].m_y1, BCArcLine::NormAngle(L[1].m_angle - kPi / 2.0), 10000.0);
        if (CrossWithin(L[0], perp, x, y))
            L[0].SetFromPoints(x, y, L[0].m_x2, L[0].m_y2);
    }
    // The end of the last piece.
    BCLine& a = L[2 * (count - 1)];
    BCLine& b = L[2 * (count - 1) + 1];
    perp.SetFromPointAngleLength(a.m_x2, a.m_y2, BCArcLine::NormAngle(a.m_angle + kPi / 2.0), 10000.0);
    if (CrossWithin(b, perp, x, y)) {
        b.SetFromPoints(b.m_x1, b.m_y1, x, y);
    } else {
        perp.SetFromPointAngleLength(b.m_x2, b.m_y2, BCArcLine::NormAngle(b.m_angle - kPi / 2.0), 10000.0);
        if (CrossWithin(a, perp, x, y))
            a.SetFromPoints(a.m_x1, a.m_y1, x, y);
    }
    return count;
}
