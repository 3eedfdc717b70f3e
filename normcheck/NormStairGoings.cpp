#include "normcheck/NormStairGoings.h"

#include <algorithm>
#include <cmath>

#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "normcheck/NormReportWriter.h"

namespace normcheck {

namespace {

WalkingLineView LineOf(const BCArcLine& path, double std_going, double rise)
{
    WalkingLineView w;
    w.points = path.m_points;
    w.count = path.m_points ? std::clamp<int>(path.m_point_cnt, 0, path.m_point_cap) : 0;
    w.std_going = std_going;
    w.rise = rise;
    return w;
}

}  // namespace

StairGoingsView GoingsView(const ACStair& stair)
{
    StairGoingsView v;
    const ACWLine& wl = stair.m_wline;
    // Goings and rise as the stair has them. A stair built on measures has no layout of its
    // walking line (no step points, no going or rise of its own, or what a layout by rise count
    // left there): its goings lie between the crossings of its step edges with the walking line,
    // its rises follow from the storey height and its steps.
    if (stair.m_info.m_calc_mode == 0) {
        auto crossings = std::make_shared<BCArcLine>();
        stair.GetWLineEdgeCrossings(*crossings);
        v.lines[0] = LineOf(*crossings, ACStair::MeanGoing(*crossings), stair.GetWLineRise());
        v.own = std::move(crossings);
    } else {
        v.lines[0] = LineOf(wl, wl.m_going, stair.GetWLineRise());
    }
    v.nlines = 1;
    // The walking line ends on the upper floor edge; a set or automatic last going cuts its
    // path one last going before that edge.
    v.exit_x = stair.m_shapes.m_wl_x2;
    v.exit_y = stair.m_shapes.m_wl_y2;
    v.end_x = wl.BCArcLine::m_end_x;
    v.end_y = wl.BCArcLine::m_end_y;
    v.nsteps = stair.m_shapes.m_inner_steps.m_point_cnt;
    v.top_to_floor = stair.m_dim.m_top_to_floor;
    return v;
}

StairGoingsView GoingsView(const ACRectStair& stair)
{
    StairGoingsView v;
    const ACRectStairDim& d = stair.m_dim;
    double depths[3], lengths[3];
    d.GetWLineGoings(depths, lengths);
    v.nlines = std::clamp(stair.m_info.m_nwlines, 1, 3);
    for (int w = 0; w < v.nlines; ++w)
        v.lines[w] = LineOf(stair.m_wlines[w], depths[w] - d.m_overlap[0], d.m_rise[w]);
    const int last = v.nlines - 1;
    v.exit_x = stair.m_wline_ends[6 + last];
    v.exit_y = stair.m_wline_ends[9 + last];
    v.end_x = stair.m_wlines[last].m_end_x;
    v.end_y = stair.m_wlines[last].m_end_y;
    v.nsteps = stair.m_shapes.m_inner_steps.m_point_cnt;
    v.top_to_floor = d.m_top_to_floor;
    return v;
}

std::vector<Going> Goings(const StairGoingsView& v)
{
    std::vector<Going> out;
    int index = 0;
    for (int w = 0; w < v.nlines; ++w) {
        const WalkingLineView& l = v.lines[w];
        for (int k = 0; k + 1 < l.count; ++k) {
            const BCArcLinePoint& a = l.points[k];
            const BCArcLinePoint& b = l.points[k + 1];
            out.push_back({std::hypot(b.x - a.x, b.y - a.y), index, w, out.empty(), k});
            ++index;
        }
        ++index;  // the going after a walking line's last point belongs to a landing
    }
    return out;
}

bool IsLandingGoing(const WalkingLineView& l, double g) { return g >= 2.0 * l.std_going - kTol; }

std::vector<double> LandingHeights(const StairGoingsView& v)
{
    std::vector<double> heights;
    for (const Going& g : Goings(v))
        if (IsLandingGoing(v.lines[g.line], g.g))
            heights.push_back(v.lines[g.line].points[g.point].z);
    for (int w = 0; w + 1 < v.nlines; ++w)
        if (v.lines[w].count > 0)
            heights.push_back(v.lines[w].points[v.lines[w].count - 1].z);
    return heights;
}

bool LastGoing(const StairGoingsView& v, bool to_end, double& g)
{
    g = 0.0;
    if (v.nlines < 1)
        return false;
    const WalkingLineView& l = v.lines[v.nlines - 1];
    if (l.count < 1)
        return false;
    const BCArcLinePoint& p = l.points[l.count - 1];
    g = to_end ? std::hypot(v.end_x - p.x, v.end_y - p.y) : std::hypot(v.exit_x - p.x, v.exit_y - p.y);
    return true;
}

}  // namespace normcheck
