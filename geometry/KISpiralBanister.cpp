// Railing geometry of one side of a spiral stair: binding, base lines, the paths of the handrail,
// the booms and the foot bracket on the arcs or developed, their sweeps, end cuts and cut lines.

#include "geometry/KISpiralBanister.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/BC3DExtrusionPath.h"
#include "geometry/KIRailingShared.h"
#include "model/railing/ACRailingLineOps.h"
#include "model/railing/ACSpiralBanister.h"

using namespace railing_ops;
using ki_railing::Raise;

// Owns four point tables of KI_SPIRAL_TABLE_SIZE each; the builders write through the raw
// m_path_tables views. Table 0 is the one swept and cut; tables 1 to 3 are filled only for
// rectangular arc paths.
KISpiralBanister::KISpiralBanister()
{
    for (int i = 0; i < 4; ++i) {
        m_table_store[i] = std::make_unique<SpiralPathPoint[]>(KI_SPIRAL_TABLE_SIZE);
        m_path_tables[i] = m_table_store[i].get();
    }
}

KISpiralBanister::~KISpiralBanister()
{
    // Frees the iteration lines and clears m_geom's pointers to them.
    CloseIteration();
    m_bound = 0;
}

KCPointLine& KISpiralBanister::ItLine(int slot)
{
    // Created on first use; a reference returned here stays valid only until CloseIteration resets
    // the slot.
    if (!m_it_lines[slot])
        m_it_lines[slot] = std::make_unique<KCPointLine>();
    return *m_it_lines[slot];
}

bool KISpiralBanister::Running(Iteration kind, int handle)
{
    // A kind or handle that does not match the running iteration also ends it, so a later call
    // with the right handle returns false too.
    if (m_bound && m_it.Is(kind, handle))
        return true;
    CloseIteration();
    return false;
}

void KISpiralBanister::CloseIteration()
{
    m_path_kind = 0;
    for (auto& l : m_it_lines)
        l.reset();
    // m_geom's lines point into the iteration lines just freed, so they are cleared with them.
    m_geom.m_line_a = m_geom.m_line_b = nullptr;
    m_it_segment = m_it_item = 0;
    m_it.Clear();
}

int KISpiralBanister::Init(int side, const ACSpiralBanister& ban)
{
    CloseIteration();
    m_bound = 0;
    m_banister = &ban;
    // A nonzero side selects side part 0, side 0 selects side part 1; m_inner keeps the caller's
    // value.
    m_inner = side;
    m_side = side ? 0 : 1;
    m_sidepart = &ban.m_sides[m_side];
    ki_railing::TakeSideValues(ban, m_side, *this);
    m_fill_nbeams = m_sidepart->m_fill_nbeams;
    // Binding cannot fail; the result is always 1.
    m_bound = 1;
    return 1;
}

void KISpiralBanister::TopLine(KCPointLine& top) const
{
    const ACSpiralBanisterSP& sp = *m_sidepart;
    sp.GetHandrail3DTopLine(top);
    // Vertical end pieces.
    if (Count(top) > 0 && sp.m_cr0 > 0.0)
        top.InsertFirstPoint(Pt(top, 0).x, Pt(top, 0).y, Pt(top, 0).z - sp.m_cr0);
    if (Count(top) > 0 && sp.m_cr1 > 0.0)
        top.AppendPoint(Last(top).x, Last(top).y, Last(top).z - sp.m_cr1);
}

void KISpiralBanister::CarryTo(KCPointLine& line, const KCPointLine& target) const
{
    // Scales the line to the target's length and then shifts it in plan so that both start points
    // coincide.
    line.ScaleLength(target.m_length);
    line.Move(target.m_x1 - line.m_x1, target.m_y1 - line.m_y1);
}

int KISpiralBanister::HandrailTop(const KCPointLine& target, KCPointLine& out) const
{
    // The handrail runs on its own radius: its stations are carried to the target line's.
    if (m_sidepart->GetHandrail3DTopLine(out) == 0)
        return 0;
    CarryTo(out, target);
    return 1;
}

int KISpiralBanister::GetSidePartLines(KCPointLine& top, KCPointLine& bottom)
{
    if (!m_bound)
        return 0;
    const ACSpiralBanisterSP& sp = *m_sidepart;
    TopLine(top);
    bottom = top;
    // An end with a negative m_cr value is moved square to its end segment (flag 0); the other
    // ends keep their stations.
    Raise(bottom, -m_prof_handrail->m_h, sp.m_cr0 < 0.0 ? 0 : 1, sp.m_cr1 < 0.0 ? 0 : 1);
    return 1;
}

SidePartGeometry* KISpiralBanister::GetSidePartData()
{
    if (!m_bound)
        return nullptr;
    // Ends any running iteration first, because the lines below are reused iteration slots 0 and
    // 1.
    CloseIteration();
    const ACSpiralBanisterSP& sp = *m_sidepart;
    SidePartGeometry& g = m_geom;
    g.m_w = GetProfileWidth(*m_prof_post);
    g.m_h = m_prof_post->m_h;
    g.m_w2 = GetProfileWidth(*m_prof_handrail);
    g.m_h2 = m_prof_lower_boom->m_h;
    g.m_w3 = GetProfileWidth(*m_prof_bar);
    g.m_h3 = m_prof_upper_boom->m_h;
    g.m_angle = sp.m_edge_line.m_angle;
    KCPointLine& top = ItLine(0);
    KCPointLine& bottom = ItLine(1);
    GetSidePartLines(top, bottom);
    // Both lines are carried onto the post line so that their stations match the post stations;
    // the returned record's line pointers stay valid until the next CloseIteration.
    CarryTo(top, sp.m_post_line);
    CarryTo(bottom, sp.m_post_line);
    g.m_line_a = &top;
    g.m_line_b = &bottom;
    Begin(kSidePart, 0);
    return &g;
}

// ---------------------------------------------------------------------------------------------
// Path builders.

int KISpiralBanister::AddArcPathPointsTo(const BCArc& arc, int table)
{
    // Only tables 0 to 3 exist; an arc without points gives 0 and leaves the table untouched.
    if (table < 0 || table > 3 || arc.m_npoints < 1 || !arc.m_points)
        return 0;
    SpiralPathPoint* t = m_path_tables[table];
    const BCArcPoint& p0 = arc.m_points[0];
    t[0] = SpiralPathPoint{KIBAN_PT_MOVETO, p0.x, p0.y, p0.z, p0.angle};
    int n = 1;
    // Points past KI_SPIRAL_MAX_POINTS are dropped, so a long arc ends short rather than failing.
    for (int i = 1; i < arc.m_npoints && n < KI_SPIRAL_MAX_POINTS; ++i) {
        const BCArcPoint& a = arc.m_points[i - 1];
        const BCArcPoint& b = arc.m_points[i];
        const double delta = b.angle - a.angle;
        // A point at least every 0.1 rad.
        const double k = std::isfinite(delta) ? std::floor(std::fabs(delta / 0.1)) : 0.0;
        for (int j = 1; j < k && n < KI_SPIRAL_MAX_POINTS; ++j) {
            const BCArcPoint q = arc.InterpolatePoint(j * delta / k, i - 1);
            // Interpolated points whose flag is unset are left out.
            if (q.flag)
                t[n++] = SpiralPathPoint{KIBAN_PT_CORNERTO, q.x, q.y, q.z, q.angle};
        }
        if (n < KI_SPIRAL_MAX_POINTS)
            t[n++] = SpiralPathPoint{KIBAN_PT_CORNERTO, b.x, b.y, b.z, b.angle};
    }
    return n;
}

void KISpiralBanister::AddArcPathPoints(const BCArc& arc) { m_npoints = AddArcPathPointsTo(arc, 0); }

void KISpiralBanister::AddLinePathPoints(const KCPointLine& line)
{
    SpiralPathPoint* t = m_path_tables[0];
    const int n = std::min(Count(line), KI_SPIRAL_MAX_POINTS);
    for (int i = 0; i < n; ++i) {
        const BCLinePoint& p = Pt(line, i);
        SpiralPathPoint& q = t[i];
        q.type = i == 0 ? KIBAN_PT_MOVETO : KIBAN_PT_STRGHTTO;
        q.z = p.z;
        // With a station scale other than 1 each point is moved along the line to its scaled
        // station but keeps its own z; scale 0.9 takes the point at station 1000 to the line's x
        // and y at station 900.
        if (m_station_scale == 1.0) {
            q.x = p.x;
            q.y = p.y;
            q.w = p.station;
        } else {
            q.w = p.station * m_station_scale;
            q.x = line.XAtStation(q.w);
            q.y = line.YAtStation(q.w);
        }
    }
    m_npoints = n;
}

int KISpiralBanister::WrapAndAdd(const KCPointLine& axis, const BCArc& arc)
{
    m_npoints = 0;
    static_cast<BCArc&>(m_wrap) = arc;
    // A failed wrap leaves m_npoints at 0 and returns 0.
    if (m_wrap.WrapPointsFromLine(axis) != 0)
        return 0;
    AddArcPathPoints(m_wrap);
    return 1;
}

void KISpiralBanister::CalcRectArcPaths(const KCPointLine& axis, const BCArc& arc, double w, double h, int start_flag,
                                        int end_flag)
{
    KCPointLine top(axis), bottom(axis);
    Raise(top, h / 2.0, start_flag, end_flag);
    Raise(bottom, -h / 2.0, start_flag, end_flag);
    // Inner top, outer top, outer bottom, inner bottom edge.
    const KCPointLine* lines[4] = {&top, &top, &bottom, &bottom};
    // Table j takes edge j: the top or bottom line offset by half the width inward or outward.
    const double offsets[4] = {-w / 2.0, w / 2.0, w / 2.0, -w / 2.0};
    int smallest = KI_SPIRAL_MAX_POINTS;
    for (int j = 0; j < 4; ++j) {
        int count = 0;
        static_cast<BCArc&>(m_wrap) = arc;
        // An edge whose wrap or offset fails counts 0 points.
        if (m_wrap.WrapPointsFromLine(*lines[j]) == 0 && m_wrap.Offset(offsets[j]))
            count = AddArcPathPointsTo(m_wrap, j);
        smallest = std::min(smallest, count);
    }
    // The smallest count makes every table readable up to m_npoints; counts 40, 40, 38, 40 give
    // 38, and one failed edge gives 0.
    m_npoints = smallest;
}

int KISpiralBanister::CalcHandrailPath(int developed)
{
    if (!m_bound)
        return -1;
    m_path_kind = 0;
    m_npoints = 0;
    const ACSpiralBanisterSP& sp = *m_sidepart;
    const double h = m_prof_handrail->m_h;
    const double w = GetProfileWidth(*m_prof_handrail);
    // An end without a vertical piece keeps its station; the others are moved square to the slope.
    const int start_flag = sp.m_cr0 == 0.0 ? 1 : 0;
    const int end_flag = sp.m_cr1 == 0.0 ? 1 : 0;
    KCPointLine axis;
    TopLine(axis);
    Raise(axis, -h / 2.0, start_flag, end_flag);
    if (developed) {
        // Developed: the handrail's axis as a straight point path, unwrapped from the arc.
        AddLinePathPoints(axis);
        m_path_kind = 1;
    } else if (w <= 0.0) {
        if (WrapAndAdd(axis, sp.m_hr_arc))
            m_path_kind = 1;
    } else {
        // The kind is set even if every edge failed; the path getters then refuse the path because
        // m_npoints is 0.
        m_path_kind = KI_SPIRAL_PATH_RECT | 1;
        CalcRectArcPaths(axis, sp.m_hr_arc, w, h, start_flag, end_flag);
    }
    return m_npoints;
}

int KISpiralBanister::CalcBoomPath(int b, int& start_flag, int& end_flag, int developed)
{
    if (!m_bound || b < -3)
        return -1;
    m_path_kind = 0;
    m_npoints = 0;
    // The foot bracket, upper boom and lower boom keep their codes -3, -2 and -1; every fill boom
    // is recorded as 0.
    m_boom_index = b < 0 ? b : 0;
    const ACSpiralBanisterSP& sp = *m_sidepart;
    const bool fb = b == -3;
    const ProfileRecord& prof = fb ? *m_prof_fb : b == -2 ? *m_prof_upper_boom : b == -1 ? *m_prof_lower_boom : *m_prof_bar;
    const double w = GetProfileWidth(prof);
    const double h = prof.m_h;
    // A round section takes its height as width, so the cut lengths use the diameter.
    m_geom.m_w = w == 0.0 ? h : w;
    m_geom.m_h = h;
    if (w > 0.0)
        m_path_kind |= KI_SPIRAL_PATH_RECT;
    // The member's top line.
    KCPointLine top;
    switch (b) {
    case -3:
        sp.GetLowerFB3DLine(top);
        Raise(top, h);
        break;
    case -2:
        sp.GetUpperFill3DLine(top);
        break;
    case -1:
        sp.GetLowerFill3DLine(top);
        Raise(top, h);
        break;
    default:
        // Middle boom 0 lies nearest the upper boom.
        ki_railing::FillBoomTop(
            sp, *this, b,
            [&](int n, const KCPointLine& upper, const KCPointLine& lower, KCPointLine& line) {
                sp.GetMiddleBeam3DLine(n, &lower, &upper, line);
            },
            top);
        break;
    }
    // An end mode of -1 moves that end square to its slope (flag 0); any other value keeps the
    // station.
    start_flag = (fb ? sp.m_r0fb : sp.m_r0b) == -1 ? 0 : 1;
    end_flag = (fb ? sp.m_r1fb : sp.m_r1b) == -1 ? 0 : 1;
    // Path kind 3 marks the foot bracket and 2 every other boom; the getters compare only the low
    // three bits.
    m_path_kind |= fb ? 3 : 2;
    Raise(top, -h / 2.0, start_flag, end_flag);
    const KCPointArc& arc = fb ? sp.m_fb_arc : sp.m_fill_arc;
    if (developed)
        AddLinePathPoints(top);
    else if (w > 0.0)
        CalcRectArcPaths(top, arc, w, h, start_flag, end_flag);
    else
        WrapAndAdd(top, arc);
    return m_npoints;
}

// ---------------------------------------------------------------------------------------------
// Sweeps, end cuts and cut lines.

int KISpiralBanister::Sweep(BC3DExtrusionPath& path, const ProfileRecord& profile, int start_mode, int end_mode) const
{
    path.EmptyPath();
    const double w = GetProfileWidth(profile);
    if (w <= 0.0)
        path.SetCircleSection(profile.m_h / 2.0);
    else
        path.SetRectSection(w, profile.m_h);
    // A path that does not fit the sweep fails rather than being swept cut short.
    const SpiralPathPoint* t = m_path_tables[0];
    // Only table 0 is swept.
    for (int i = 0; i < m_npoints; ++i) {
        if (path.m_path_cnt >= path.m_path_cap)
            return -1;
        path.AddPathPoint(t[i].x, t[i].y, t[i].z);
    }
    return path.CalcSweep(start_mode, end_mode, 0.0, 0.0) ? 0 : -1;
}

int KISpiralBanister::GetHandrail3DPath(BC3DExtrusionPath& path)
{
    // Only a handrail path (kind 1) with points is swept.
    if (!m_bound || (m_path_kind & 7) != 1 || m_npoints <= 0)
        return -1;
    const ACSpiralBanisterSP& sp = *m_sidepart;
    return Sweep(path, *m_prof_handrail, sp.m_cr0 == 0.0 ? 1 : 0, sp.m_cr1 == 0.0 ? 1 : 0);
}

int KISpiralBanister::GetBoom3DPath(const ProfileRecord& profile, BC3DExtrusionPath& path, int start_flag, int end_flag)
{
    const int kind = m_path_kind & 7;
    if (!m_bound || (kind != 2 && kind != 3) || m_npoints <= 0)
        return -1;
    return Sweep(path, profile, start_flag, end_flag);
}

int KISpiralBanister::CalcMemberEndCut(int k, int o, double& width, double& depth) const
{
    if (!m_bound)
        return -1;
    // Reads the side's values and the side part's post top depth below the handrail.
    const ki_railing::EndCutValues v =
        ki_railing::EndCutValuesOf(*m_banister, m_side, *this, m_sidepart->m_post_hr_dz);
    return ki_railing::MemberEndCut(k, o, v, width, depth);
}

namespace {

// Chooses the free-end modes and the section of CutLines.
enum CutRule { kHandrail, kBoomPath, kFBPath, kWithEnds };

ki_railing::FreeCut FromMode(int mode)
{
    // Side-part end codes: -1 gives a square cut, -2 and -3 a vertical one, and any other value
    // refuses a sloped free end.
    if (mode == -1)
        return ki_railing::FreeCut::Square;
    if (mode == -2 || mode == -3)
        return ki_railing::FreeCut::Vertical;
    return ki_railing::FreeCut::Refused;
}

ki_railing::FreeCut FromCallerMode(int mode)
{
    // Caller modes: 0 gives a square cut, 1 a vertical one, and others refuse a sloped free end.
    return mode == 1 ? ki_railing::FreeCut::Vertical
                     : mode == 0 ? ki_railing::FreeCut::Square : ki_railing::FreeCut::Refused;
}

}  // namespace

int KISpiralBanister::CutLines(int a, int kind, int rule, int start_mode, int end_mode, BC3DLinePair& cuts,
                               const SpiralPathPoint*& first, const SpiralPathPoint*& second) const
{
    using ki_railing::FreeCut;
    const int c = m_npoints;
    // a must name a piece, from 0 to c - 2, of a path of the asked kind.
    if (!m_bound || (m_path_kind & 7) != kind || a < 0 || a > c - 2 || c > KI_SPIRAL_MAX_POINTS)
        return -1;
    const ACSpiralBanisterSP& sp = *m_sidepart;
    const SpiralPathPoint* t = m_path_tables[0];
    first = &t[a];
    second = &t[a + 1];
    FreeCut s0 = FreeCut::Refused, s1 = FreeCut::Refused;
    switch (rule) {
    case kHandrail:
        s0 = sp.m_cr0 != 0.0 ? FreeCut::Square : FreeCut::Vertical;
        s1 = sp.m_cr1 != 0.0 ? FreeCut::Square : FreeCut::Vertical;
        break;
    case kBoomPath:
        s0 = FromMode(sp.m_r0b);
        s1 = FromMode(sp.m_r1b);
        break;
    case kFBPath:
        s0 = FromMode(sp.m_r0fb);
        s1 = FromMode(sp.m_r1fb);
        break;
    default:
        s0 = FromCallerMode(start_mode);
        s1 = FromCallerMode(end_mode);
        break;
    }
    // The spiral path tables mark no arc ends, so inner points always get mitre cuts.
    const int flags = ki_railing::PieceCutLines(
        t, c, a, s0, s1, [](int) { return false; }, [](int, double&, double&) {}, cuts);
    if (flags < 0)
        return -1;
    double w = 0.0, h = 0.0;
    if (rule == kHandrail) {
        w = GetProfileWidth(*m_prof_handrail);
        h = m_prof_handrail->m_h;
    } else if (rule == kWithEnds && !(m_fill & (2 | 0x80)) && (m_boom_index == -1 || m_boom_index == -3)) {
        w = m_geom.m_w3;
        h = m_geom.m_h3;
    } else {
        w = m_geom.m_w;
        h = m_geom.m_h;
    }
    // A round section (width 0) uses its height for both lengths.
    ki_railing::SetCutLengths(cuts, flags, w == 0.0 ? h : w, h);
    return flags;
}

int KISpiralBanister::GetPieceCutLines(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                                       const SpiralPathPoint*& second) const
{
    // Handrail pieces with the handrail's own end rules.
    return CutLines(a, 1, kHandrail, 0, 0, cuts, first, second);
}

int KISpiralBanister::GetBoomPathPieceCutLines(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                                               const SpiralPathPoint*& second) const
{
    // Boom pieces with the side part's boom end codes.
    return CutLines(a, 2, kBoomPath, 0, 0, cuts, first, second);
}

int KISpiralBanister::GetFBPathPieceCutLines(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                                             const SpiralPathPoint*& second) const
{
    // Foot bracket pieces with the side part's foot bracket end codes.
    return CutLines(a, 3, kFBPath, 0, 0, cuts, first, second);
}

int KISpiralBanister::GetBoomPieceCutLinesWithEnds(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                                                   const SpiralPathPoint*& second, int start_mode, int end_mode) const
{
    // Boom pieces with the caller's end modes.
    return CutLines(a, 2, kWithEnds, start_mode, end_mode, cuts, first, second);
}

int KISpiralBanister::GetFBPieceCutLinesWithEnds(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                                                 const SpiralPathPoint*& second, int start_mode, int end_mode) const
{
    // Foot bracket pieces with the caller's end modes.
    return CutLines(a, 3, kWithEnds, start_mode, end_mode, cuts, first, second);
}
