#pragma once
// Stairs for the norm-check tests, computed with the models' own operations (the railing
// included), and a report with the look-ups the tests need. Values a check reads are set on
// these stairs where a test needs them at a limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/core/KCText.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "normcheck/NormChecks.h"
#include "tests/model/railing/SpiralRailing.h"

namespace normtest {

// A stair with rectangular steps: nf flights, nw walking lines (runs between landings).
inline std::unique_ptr<ACRectStair> RectStair(int nf, int nw)
{
    auto s = std::make_unique<ACRectStair>();
    s->m_nbanisters = 1;
    EXPECT_EQ(s->InitFromNewType(nf, 0, nw, 1), 0);
    EXPECT_EQ(s->m_banister_valid, 1);
    return s;
}

// A stair with winding steps of nf flights running in direction dir; its railing follows
// control points.
inline std::unique_ptr<ACStair> WindingStair(int nf, int dir = 1)
{
    auto s = std::make_unique<ACStair>();
    s->m_nbanisters = 1;
    EXPECT_EQ(s->InitFromNewType(nf, dir, 1, 0), 0);
    EXPECT_EQ(s->m_banister_valid, 1);
    return s;
}

// A spiral stair with its railing: `treads` treads of `angle` degrees on a storey of 3000.
inline std::unique_ptr<ACSpiralStair> SpiralStair(int treads = 15, double angle = 30.0)
{
    auto s = std::make_unique<ACSpiralStair>(spiral_test::MakeStair(1, treads, angle));
    EXPECT_EQ(s->m_banister_valid, 1);
    return s;
}

inline DinLimits Limits(int cls, int railing_kind = 1)
{
    DinLimits l;
    GetDinLimits(cls, l);
    l.m_railing_kind = railing_kind;
    return l;
}

struct Report {
    std::vector<NormReportEntry> e = std::vector<NormReportEntry>(NORM_REPORT_SIZE);
    int n = 0;

    NormReportEntry* data() { return e.data(); }
    std::vector<NormReportEntry> All(std::int32_t id) const
    {
        std::vector<NormReportEntry> out;
        for (int i = 1; i < n; ++i)
            if (e[i].id == id)
                out.push_back(e[i]);
        return out;
    }
    bool Has(std::int32_t id) const { return !All(id).empty(); }
    // The entries after the section entry `section` up to the next section, warning or hint.
    std::vector<NormReportEntry> In(std::int32_t section) const;
    std::vector<NormReportEntry> FindingsIn(std::int32_t section) const
    {
        std::vector<NormReportEntry> out;
        for (const NormReportEntry& x : In(section))
            if (x.id != NORM_DIN_OK)
                out.push_back(x);
        return out;
    }
    bool OkIn(std::int32_t section) const
    {
        const std::vector<NormReportEntry> in = In(section);
        return !in.empty() && in.back().id == NORM_DIN_OK;
    }
    // Ids of the sections, warnings and hints in report order.
    std::vector<std::int32_t> Headings() const;
    std::string Dump() const;
};

inline bool OpensGroup(std::int32_t id)
{
    const NormEntryText* t = FindNormEntryText(id);
    if (!t)
        return false;
    // The first try belongs to the turn-landing section; the second try has its own result.
    return t->kind == NormEntryKind::Section || t->kind == NormEntryKind::Warning ||
           t->kind == NormEntryKind::Hint || t->kind == NormEntryKind::BoundaryWarning ||
           id == NORM_DIN_SECOND_TRY;
}

inline std::vector<NormReportEntry> Report::In(std::int32_t section) const
{
    std::vector<NormReportEntry> out;
    int i = 1;
    while (i < n && e[i].id != section)
        ++i;
    for (++i; i < n && !OpensGroup(e[i].id); ++i)
        if (e[i].id != NORM_DIN_FIRST_TRY)
            out.push_back(e[i]);
    return out;
}

inline std::vector<std::int32_t> Report::Headings() const
{
    std::vector<std::int32_t> out;
    for (int i = 1; i < n; ++i)
        if (OpensGroup(e[i].id) || e[i].id == NORM_DIN_FIRST_TRY)
            out.push_back(e[i].id);
    return out;
}

inline std::string Report::Dump() const
{
    std::ostringstream o;
    for (int i = 0; i < n; ++i) {
        const NormEntryText* t = FindNormEntryText(e[i].id);
        o << std::hex << "0x" << e[i].id << std::dec << " flags " << e[i].flags << " side " << e[i].side << " flight "
          << e[i].flight << " index " << e[i].index << " value " << e[i].value << " limit " << e[i].limit;
        if (t)
            o << "  " << KCToUtf8(FormatNormText(*t, e[i]));
        o << "\n";
    }
    return o.str();
}

// Every DIN section ends with "OK" exactly when it holds no finding (a section whose findings
// were all written); the OK entries stand nowhere else.
inline void ExpectOkRule(const Report& r)
{
    for (int i = 1; i < r.n; ++i) {
        if (!OpensGroup(r.e[i].id))
            continue;
        const NormEntryText* t = FindNormEntryText(r.e[i].id);
        int findings = 0, oks = 0, j = i + 1;
        for (; j < r.n && !OpensGroup(r.e[j].id); ++j) {
            if (r.e[j].id == NORM_DIN_OK)
                ++oks;
            else if (r.e[j].id != NORM_DIN_FIRST_TRY)
                ++findings;
        }
        const bool section = t->kind == NormEntryKind::Section || r.e[i].id == NORM_DIN_SECOND_TRY;
        // A first try that failed hands its result to the second try.
        const bool handed_on = r.e[i].id == NORM_DIN_TURN_LANDINGS && j < r.n && r.e[j].id == NORM_DIN_SECOND_TRY;
        if (section && !handed_on) {
            EXPECT_EQ(oks, findings == 0 ? 1 : 0) << "section 0x" << std::hex << r.e[i].id << "\n" << r.Dump();
            if (oks == 1) {
                EXPECT_EQ(r.e[j - 1].id, NORM_DIN_OK) << r.Dump();
            }
        } else {
            EXPECT_EQ(oks, 0) << "entry 0x" << std::hex << r.e[i].id << "\n" << r.Dump();
        }
    }
}

// Walking lines written by hand: the points of a straight walking line laid out again from its
// first point along its direction with the given goings.
inline void SetGoings(BCArcLine& wl, const std::vector<double>& goings)
{
    ASSERT_GE(wl.m_point_cnt, 2);
    ASSERT_LE(static_cast<int>(goings.size()) + 1, wl.m_point_cap);
    const double dx = wl.m_points[1].x - wl.m_points[0].x, dy = wl.m_points[1].y - wl.m_points[0].y;
    const double len = std::hypot(dx, dy);
    double s = 0.0;
    for (std::size_t k = 0; k < goings.size(); ++k) {
        s += goings[k];
        wl.m_points[k + 1] = wl.m_points[0];
        wl.m_points[k + 1].x += dx / len * s;
        wl.m_points[k + 1].y += dy / len * s;
    }
    wl.m_point_cnt = static_cast<int>(goings.size()) + 1;
}

// The point `d` beyond the last point of a walking line, in the direction of its last going.
inline void PointAfterLast(const BCArcLine& wl, double d, double& x, double& y)
{
    const int n = wl.m_point_cnt;
    const BCArcLinePoint& a = wl.m_points[n - 2];
    const BCArcLinePoint& b = wl.m_points[n - 1];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    x = b.x + (b.x - a.x) / len * d;
    y = b.y + (b.y - a.y) / len * d;
}

// A straight flight of n treads, all of going g with rise h, its exit and the end of its path
// the last going beyond the last point.
inline void UniformFlight(ACRectStair& s, int treads, double g, double h, double last)
{
    SetGoings(s.m_wlines[0], std::vector<double>(treads - 1, g));
    s.m_dim.m_rise[0] = h;
    PointAfterLast(s.m_wlines[0], last, s.m_wline_ends[6], s.m_wline_ends[9]);
    s.m_wlines[0].m_end_x = s.m_wline_ends[6];
    s.m_wlines[0].m_end_y = s.m_wline_ends[9];
}

}  // namespace normtest
