// Railing geometry of one side: binding, the base lines of a side part and the end cut of one
// member against another.

#include "geometry/KIBanister.h"

#include <algorithm>

#include "geometry/KIRailingShared.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

// The path point table is allocated once with KIBAN_MAX_POINTS entries and kept for the object's
// lifetime.
KIBanister::KIBanister() : m_points(std::make_unique<KIBanPoint[]>(KIBAN_MAX_POINTS)) {}

KIBanister::~KIBanister()
{
    CloseIteration();
    m_bound = 0;
    m_nflights = 0;
}

const ACBanisterSidePart& KIBanister::Part(int p) const { return m_sideparts[p]; }

KCPointLine& KIBanister::ItLine(int slot)
{
    // Working lines are made lazily per slot and reused until CloseIteration resets them, so a
    // reference handed out lasts only until the next close.
    if (!m_it_lines[slot])
        m_it_lines[slot] = std::make_unique<KCPointLine>();
    return *m_it_lines[slot];
}

KCPointAL& KIBanister::ItArc(int slot)
{
    if (!m_it_arcs[slot])
        m_it_arcs[slot] = std::make_unique<KCPointAL>();
    return *m_it_arcs[slot];
}

// A read continues only while bound and the handle matches the running kind; any mismatch closes
// the iteration, so a stale handle also ends the current one.
bool KIBanister::Running(Iteration kind, int handle)
{
    if (m_bound && m_it.Is(kind, handle))
        return true;
    CloseIteration();
    return false;
}

void KIBanister::CloseIteration()
{
    for (auto& a : m_it_arcs)
        a.reset();
    for (auto& l : m_it_lines)
        l.reset();
    // The record's line pointers referred to the working lines just freed, so they are cleared
    // with them.
    m_geom.m_line_a = m_geom.m_line_b = nullptr;
    m_it_part = m_it_segment = m_it_item = 0;
    m_it.Clear();
    m_arc_lines_key = -1;
}

int KIBanister::Init(const ACBanister& ban, const ACShapes* shapes, int side)
{
    CloseIteration();
    m_shapes = shapes;
    m_bound = 0;
    m_path_kind = 0;
    m_banister = &ban;
    m_inner = side;
    // At most three flights, matching the three side parts per side and the three-row line arrays.
    m_nflights = std::clamp(ban.m_nflights, 0, 3);
    m_side = side ? 0 : 1;
    // Any nonzero side counts as inner: m_side 0 and side parts from index 0; side 0 gives m_side
    // 1 and side parts from index 3.
    m_sideparts = &ban.m_side_parts[side ? 0 : 3];

    m_flight_mask = 0;
    // Bit n is set for each of the first three side parts with a nonzero valid mask, e.g. parts 0
    // and 2 give 5.
    for (int n = 0; n < 3; ++n)
        if (m_sideparts[n].m_valid_mask != 0)
            m_flight_mask |= 1 << n;

    ki_railing::TakeSideValues(ban, m_side, *this);
    m_fill_nbeams = m_sideparts[0].m_fill_nbeams;

    for (int n = 0; n < 3; ++n) {
        const ACBanisterSidePart& sp = m_sideparts[n];
        if (n < m_nflights) {
            m_flight_lines[n][0] = &sp.m_line;
            m_flight_lines[n][1] = &sp.m_step_line;
            m_flight_lines[n][2] = &sp.m_string_line;
            sp.GetHandrail3DTopLine(m_top_lines[n], 0);
        } else {
            // Flights beyond the count get null lines and an empty top line, so nothing from an
            // earlier binding is read.
            m_flight_lines[n][0] = m_flight_lines[n][1] = m_flight_lines[n][2] = nullptr;
            m_top_lines[n] = KCPointLine();
        }
    }
    m_bound = 1;
    return 1;
}

int KIBanister::GetSidePartLines(KCPointLine& top, int p, KCPointLine& lower)
{
    if (!m_bound || !IsFlight(p))
        return 0;
    const ACBanisterSidePart& sp = Part(p);
    top = m_top_lines[p];
    // Vertical end pieces hang below a free end.
    if (Count(top) > 0 && sp.m_r0 < 0.0 && sp.m_cr0 > 0.0)
        top.InsertFirstPoint(Pt(top, 0).x, Pt(top, 0).y, Pt(top, 0).z - sp.m_cr0);
    if (Count(top) > 0 && sp.m_r1 < 0.0 && sp.m_cr1 > 0.0)
        top.AppendPoint(Last(top).x, Last(top).y, Last(top).z - sp.m_cr1);
    // Each keep flag is 0 only when both the end value and its end-piece length are negative.
    const int keep_start = (sp.m_cr0 < 0.0 && sp.m_r0 < 0.0) ? 0 : 1;
    const int keep_end = (sp.m_cr1 < 0.0 && sp.m_r1 < 0.0) ? 0 : 1;
    lower = top;
    lower.CopyOffsetHeightProfile(&top, -m_prof_handrail->m_h, keep_start, keep_end);
    return 1;
}

SidePartGeometry* KIBanister::GetSidePartData(int p)
{
    if (!m_bound || !IsFlight(p))
        return nullptr;
    // The data reuses the iteration working lines, so any running iteration ends here.
    CloseIteration();
    SidePartGeometry& g = m_geom;
    g.m_w = GetProfileWidth(*m_prof_post);
    g.m_h = m_prof_post->m_h;
    g.m_w2 = GetProfileWidth(*m_prof_handrail);
    g.m_h2 = m_prof_lower_boom->m_h;
    g.m_w3 = GetProfileWidth(*m_prof_bar);
    g.m_h3 = m_prof_upper_boom->m_h;
    g.m_angle = Part(p).m_line.m_angle;
    g.m_part = p;
    GetSidePartLines(ItLine(0), p, ItLine(1));
    g.m_line_a = &ItLine(0);
    g.m_line_b = &ItLine(1);
    // Registering a side-part iteration means a read with another handle closes it and frees these
    // lines.
    Begin(kSidePart, 0);
    m_it_part = p;
    return &g;
}

int KIBanister::CalcMemberEndCut(int k, int o, double& width, double& depth) const
{
    if (!m_bound)
        return -1;
    // The end-cut values come from the whole railing for this side, with the first side part's
    // post-to-handrail offset.
    const ki_railing::EndCutValues v =
        ki_railing::EndCutValuesOf(*m_banister, m_side, *this, m_sideparts[0].m_post_hr_dz);
    return ki_railing::MemberEndCut(k, o, v, width, depth);
}
