// The railing of every stair with winding or rectangular steps that a user reaches by the
// handrail distances, the turn angles, the width of the flights and the run direction, in the
// orders a user gives them, through the document's own commands as the handrail dialog, the plan
// measure dialog and the properties pane call them. Each stair is one row, measured on every
// side part with railing elements along its whole lines: where the posts stand, where every
// point of the handrail, the fill, the foot bracket and the posts lies, how steep the handrail
// runs, whether the handrails of two flights that joined at a corner as made still join (or the
// joint is left open), the handrail's height over the nosing line and the lower fill over the
// treads. KALVORN_RAILING_TABLE=1 prints every row that breaks a rule and the figures by rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanInnerConnectRecord.h"
#include "commands/DlgBanSideParts2Record.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "tests/commands/CommandFixture.h"
#include "tests/commands/RailingTableEditor.h"
#include "tests/commands/RailingTableRows.h"
#include "tests/normcheck/HandrailWalk.h"
#include "tests/normcheck/NormFixtures.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

using namespace railing_table;

// The recalculation the storey-height setter runs, with the height the stair has: the stair laid
// out anew from its own values (the setter leaves a height typed again alone). 0 on success.
int NoOpRecalculation(CKalvornDoc& d)
{
    if (d.m_stair) {
        const ACStairDim dim(d.m_stair->m_dim);
        return d.m_stair->RecalcFromNewDimensions(dim, 1, 1);
    }
    d.ResetFixedLandingHeights();
    return d.m_rect_stair->RecalcRectStair(1, 1);
}

// ---------------------------------------------------------------------------------------------
// The edits, as the dialogs and the panes give them (tests/commands/RailingTableRows.h).


// ---------------------------------------------------------------------------------------------
// The measures.

struct Pt2 {
    double x, y;
};

// The stair's plan outline: the inner outline path and the outer one back.
std::vector<Pt2> PlanOutline(const ACBanister& b)
{
    std::vector<Pt2> poly;
    auto add = [&](const KCPointAL& path, bool back) {
        std::vector<Pt2> p;
        for (int i = 0; i < path.GetCount(); ++i) {
            const BCArcLineElement& e = path.m_elements[i];
            if (i == 0)
                p.push_back({e.sx, e.sy});
            if (e.IsArc()) {
                for (int k = 1; k < 8; ++k) {
                    const double t = e.a * k / 8.0;
                    const double dx = e.sx - e.cx, dy = e.sy - e.cy;
                    // Angles measured from +y: a turn by t to the right is a clockwise rotation.
                    p.push_back({e.cx + dx * std::cos(t) + dy * std::sin(t), e.cy - dx * std::sin(t) + dy * std::cos(t)});
                }
            }
            p.push_back({e.ex, e.ey});
        }
        if (back)
            std::reverse(p.begin(), p.end());
        poly.insert(poly.end(), p.begin(), p.end());
    };
    add(b.m_outlines[0], false);
    add(b.m_outlines[1], true);
    return poly;
}

double SegmentDistance(Pt2 p, Pt2 a, Pt2 b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Distance of a point from the outline; 0 inside it.
double OutlineDistance(const std::vector<Pt2>& poly, Pt2 p)
{
    if (poly.size() < 3)
        return 0.0;
    bool inside = false;
    double d = 1e300;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Pt2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
        d = std::min(d, SegmentDistance(p, a, b));
    }
    return inside ? 0.0 : d;
}

// The rules, each with the worst value of a row (larger is worse) and whether it holds.
enum Rule {
    PostsInRun,
    PostsNearStair,
    WithinBox,
    Uphill,
    CornersJoin,
    OverNosingLine,
    OverFlightLine,
    FillOverTreads,
    PostsCarry,
    Built,
    OverEveryNosing,
    kRules
};
const char* kRuleNames[kRules] = {"posts within the handrail's run (mm before or after it)",
                                  "posts near the stair (mm from the plan outline)",
                                  "within the plan box + 1000 and -100 .. storey + 1300 (mm outside)",
                                  "handrail uphill, no piece over 80 degrees (degrees of the steepest)",
                                  "corners joined as made still join (mm off)",
                                  "handrail 900-1150 over the nosing line (mm outside the band)",
                                  "handrail 900-1150 over its flight's nosing line, all along it (mm outside the band)",
                                  "lower fill never below a tread (mm into a tread)",
                                  "every handrail carried by a post (mm unsupported)",
                                  "every line of a side part with elements is built (counted only)",
                                  "as 900-1150, with the nosings the handrail does not run over (counted only)"};

struct RowMeasure {
    double worst[kRules];
    bool fails[kRules] = {};
    bool opened = false;       // a corner that joined as made was left open
    std::string where[kRules];
    RowMeasure() { std::fill(std::begin(worst), std::end(worst), -1e300); }
    void Up(Rule r, double v, bool fail, const std::string& at)
    {
        if (v > worst[r]) {
            worst[r] = v;
            where[r] = at;
        }
        fails[r] = fails[r] || fail;
    }
    // Lines that cannot be built are counted, not judged here: the side part's elements are then
    // held back or left out, which its own rule covers.
    bool Sound() const { return std::none_of(std::begin(fails), std::begin(fails) + Built, [](bool f) { return f; }); }
};

// How the handrails of two flights of a side meet at a corner: joined by their end values (a
// mitre or a bend) or left open ("offen"), with the height step and the plan gap between their
// ends. A railing that follows control points leaves its flights' ends open and lays them out to
// meet.
struct Corner {
    bool joined = false, built = false;
    double step = 0.0, gap = 0.0;
    bool Meets() const { return built && gap <= 1.0 && std::fabs(step) <= 1.0; }
};

Corner CornerOf(const ACBanister& b, int side, int c)
{
    Corner k;
    const ACBanisterSidePart& p = b.m_side_parts[3 * side + c];
    const ACBanisterSidePart& n = b.m_side_parts[3 * side + c + 1];
    if (!(p.m_valid_mask & BAN_ELEM_HANDRAIL) || !(n.m_valid_mask & BAN_ELEM_HANDRAIL))
        return k;
    k.joined = p.m_r1 >= 0.0 && n.m_r0 >= 0.0;
    KCPointLine a, e;
    if (p.GetHandrail3DTopLine(a, 0) != 1 || n.GetHandrail3DTopLine(e, 0) != 1 || a.m_npoints < 1 || e.m_npoints < 1)
        return k;
    k.built = true;
    const BCLinePoint& x = a.m_points[a.m_npoints - 1];
    const BCLinePoint& y = e.m_points[0];
    k.step = y.z - x.z;
    k.gap = std::hypot(y.x - x.x, y.y - x.y);
    return k;
}

void AddLinePoints(RowMeasure& m, const KCPointLine& l, double x0, double y0, double x1, double y1, double top,
                   const std::string& at)
{
    for (int i = 0; i < l.m_npoints; ++i) {
        const BCLinePoint& p = l.m_points[i];
        const double out = std::max({x0 - p.x, p.x - x1, y0 - p.y, p.y - y1, -100.0 - p.z, p.z - top, 0.0});
        m.Up(WithinBox, out, out > 1e-6, at);
    }
}

// The least and greatest height of a flight's handrail over the flight's own nosing line, read
// all along the handrail: the line through every nosing of the flight (those beyond the
// handrail's ends too: a handrail distance that cuts off the winders of an inner corner ends the
// handrail short of them) and on to the corners where the handrail runs on into the flight
// before or after it, at the heights the stair gives them. Read at every point of the handrail
// over the line and at every point of the line under the handrail.
std::pair<double, double> OverFlightNosingLine(const ACBanisterSidePart& sp, const KCPointLine& hr, bool before,
                                               bool after)
{
    const KCPointLine& l = sp.m_line;
    std::vector<std::pair<double, double>> line;
    for (int i = 0; i < l.m_npoints; i += 2)
        if (handrail_walk::IsNosing(l, i))
            line.emplace_back(l.m_points[i].station, l.m_points[i].z);
    using Point = std::pair<double, double>;
    std::stable_sort(line.begin(), line.end(), [](const Point& a, const Point& b) { return a.first < b.first; });
    if (l.m_npoints >= 2) {
        const double s0 = l.m_points[0].station, s1 = l.m_points[l.m_npoints - 1].station;
        if (before && (line.empty() || s0 < line.front().first))
            line.insert(line.begin(), {s0, l.m_user_d1});
        if (after && (line.empty() || s1 > line.back().first))
            line.emplace_back(s1, l.m_user_d2);
    }
    double lo = 1e300, hi = -1e300;
    if (line.empty())
        return {lo, hi};
    const double g0 = line.front().first, g1 = line.back().first;
    const double h0 = hr.m_points[0].station, h1 = hr.m_points[hr.m_npoints - 1].station;
    auto up = [&](double over) {
        lo = std::min(lo, over);
        hi = std::max(hi, over);
    };
    for (int i = 0; i < hr.m_npoints; ++i)
        if (hr.m_points[i].station >= g0 - 1e-6 && hr.m_points[i].station <= g1 + 1e-6)
            up(hr.m_points[i].z - handrail_walk::At(line, hr.m_points[i].station));
    for (const auto& [g, z] : line)
        if (g >= h0 - 1e-6 && g <= h1 + 1e-6)
            up(hr.GetZAtStation(g) - z);
    return {lo, hi};
}

// Whether the DIN report rejects where the railing stands beside the steps ("Prüfe Abstände für
// Geländer neben Stufen", class 1): a stair whose railing a builder set so far off the edge is
// one the program itself reports, whatever its railing does.
template <class Stair>
bool DinRejectsPlacement(const Stair& s)
{
    normtest::Report r;
    if constexpr (std::is_same_v<Stair, ACStair>)
        r.n = CheckStairBanisterDin18065(s, normtest::Limits(1), r.data());
    else
        r.n = CheckRectStairBanisterDin18065(s, normtest::Limits(1), r.data());
    return r.n > 0 && !r.FindingsIn(NORM_DIN_SIDE_DISTANCES).empty();
}

// Whether a side part's elements are held back (too short, or no room for a post under its
// handrail).
bool HeldBack(const ACBanisterSidePart& sp) { return sp.m_valid_mask == 0 && sp.m_held.mask != 0; }

RowMeasure MeasureRow(const ACBanister& b, int nf, double storey, const std::vector<Corner>& made,
                      const std::vector<Corner>& planned, bool held_back_said, bool placed)
{
    using namespace handrail_walk;
    RowMeasure m;
    const std::vector<Pt2> poly = PlanOutline(b);
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (Pt2 p : poly) {
        x0 = std::min(x0, p.x - 1000.0);
        y0 = std::min(y0, p.y - 1000.0);
        x1 = std::max(x1, p.x + 1000.0);
        y1 = std::max(y1, p.y + 1000.0);
    }
    const double top = storey + 1300.0;
    for (int side = 0; side < 2; ++side)
        for (int f = 0; f < nf; ++f) {
            const ACBanisterSidePart& sp = b.m_side_parts[3 * side + f];
            if (sp.m_valid_mask == 0)
                continue;
            const std::string at = (side == 0 ? "inner flight " : "outer flight ") + std::to_string(f + 1);
            KCPointLine hr, upper, lower, fb;
            const bool has_hr = (sp.m_valid_mask & BAN_ELEM_HANDRAIL) != 0;
            if (has_hr) {
                if (sp.GetHandrail3DTopLine(hr, 0) != 1 || hr.m_npoints < 2) {
                    m.Up(Built, 1.0, true, at + " handrail");
                    continue;
                }
                AddLinePoints(m, hr, x0, y0, x1, y1, top, at + " handrail");
                // Over its flight's own nosing line, of a railing that follows control points (one
                // that follows the nosings is read between the nosings of each flight, below),
                // as the railing report reads it: judged where the report takes the placement.
                if (b.m_type) {
                    const auto handrail = [&](int g) {
                        return g >= 0 && g < nf && (b.m_side_parts[3 * side + g].m_valid_mask & BAN_ELEM_HANDRAIL);
                    };
                    const auto [lo, hi] = OverFlightNosingLine(sp, hr, handrail(f - 1), handrail(f + 1));
                    if (lo < 1e299) {
                        const double out = std::max({900.0 - lo, hi - 1150.0, 0.0});
                        m.Up(OverFlightLine, out, placed && out > 1e-6,
                             at + " (" + std::to_string(lo) + " .. " + std::to_string(hi) + ")");
                    }
                }
                // Uphill, no standing piece.
                for (int i = 1; i < hr.m_npoints; ++i) {
                    const BCLinePoint& p = hr.m_points[i - 1];
                    const BCLinePoint& q = hr.m_points[i];
                    const double dg = q.station - p.station, dz = q.z - p.z;
                    if (std::fabs(dz) < 1e-3)
                        continue;
                    const double deg = std::atan2(dz, dg) * 180.0 / kPi;
                    const double steep = dz < 0.0 ? 90.0 + std::fabs(deg) : deg;  // downhill: beyond 90
                    m.Up(Uphill, steep, steep > 80.0, at + " handrail at station " + std::to_string(p.station));
                }
            }
            if (sp.m_valid_mask & BAN_ELEM_FILL) {
                if (sp.GetUpperFill3DLine(upper) != 1 || sp.GetLowerFill3DLine(lower) != 1)
                    m.Up(Built, 1.0, true, at + " fill");
                AddLinePoints(m, upper, x0, y0, x1, y1, top, at + " upper fill");
                AddLinePoints(m, lower, x0, y0, x1, y1, top, at + " lower fill");
            }
            if ((sp.m_valid_mask & BAN_ELEM_FOOT_BRACKET) && sp.m_fb_valid) {
                if (sp.GetLowerFB3DLine(fb) != 1)
                    m.Up(Built, 1.0, true, at + " foot bracket");
                AddLinePoints(m, fb, x0, y0, x1, y1, top, at + " foot bracket");
            }
            for (int i = 0; i < sp.m_nposts; ++i) {
                const PostRecord& p = sp.m_posts[i];
                double px = 0.0, py = 0.0;
                sp.GetPostPlanPos(i, px, py);
                const std::string post = at + " post " + std::to_string(i + 1);
                const double d = OutlineDistance(poly, {px, py});
                m.Up(PostsNearStair, d, d > 1000.0, post);
                const double out = std::max({x0 - px, px - x1, y0 - py, py - y1, -100.0 - p.m_z, p.m_z - top, 0.0});
                m.Up(WithinBox, out, out > 1e-6, post);
                if (has_hr) {
                    const double s0 = hr.m_points[0].station, s1 = hr.m_points[hr.m_npoints - 1].station;
                    const double off = std::max({s0 - p.m_station, p.m_station - s1, 0.0});
                    m.Up(PostsInRun, off, off > 1.0, post + " at station " + std::to_string(p.m_station));
                }
            }
        }
    // Every handrail is carried: a side part with a handrail has a post under it, or is joined
    // to a neighbour whose posts carry it. A stretch a workshop builds without a post of its own
    // spans at most kMostSpan between the posts either side of it along the handrail, and runs
    // at most kMostOverhang past the last post to a free end; a handrail without a post
    // anywhere along it cannot be built (reported at its length plus 10 m).
    constexpr double kMostSpan = 1300.0, kMostOverhang = 500.0;
    for (int side = 0; side < 2; ++side) {
        double len[3] = {0.0, 0.0, 0.0}, first[3] = {0.0, 0.0, 0.0}, last[3] = {0.0, 0.0, 0.0};
        bool hr[3] = {false, false, false};
        for (int f = 0; f < nf; ++f) {
            const ACBanisterSidePart& sp = b.m_side_parts[3 * side + f];
            KCPointLine l;
            hr[f] = (sp.m_valid_mask & BAN_ELEM_HANDRAIL) && sp.GetHandrail3DTopLine(l, 0) == 1 && l.m_npoints > 1;
            if (!hr[f])
                continue;
            const double s0 = l.m_points[0].station, s1 = l.m_points[l.m_npoints - 1].station;
            len[f] = s1 - s0;
            if (sp.m_nposts > 0) {
                first[f] = sp.m_posts[0].m_station - s0;
                last[f] = s1 - sp.m_posts[sp.m_nposts - 1].m_station;
            }
        }
        auto joined = [&](int c) {
            return hr[c] && hr[c + 1] && b.m_side_parts[3 * side + c].m_r1 >= 0.0 &&
                   b.m_side_parts[3 * side + c + 1].m_r0 >= 0.0;
        };
        auto posts = [&](int f) { return b.m_side_parts[3 * side + f].m_nposts > 0; };
        for (int f = 0; f < nf; ++f) {
            if (!hr[f])
                continue;
            if (posts(f)) {
                m.Up(PostsCarry, 0.0, false, "");
                continue;
            }
            // The reach to the nearest posts before and after it along the joined handrail.
            double before = 0.0, after = 0.0;
            bool carried_before = false, carried_after = false;
            for (int g = f - 1; g >= 0 && joined(g); --g) {
                if (posts(g)) {
                    before += last[g];
                    carried_before = true;
                    break;
                }
                before += len[g];
            }
            for (int g = f + 1; g < nf && joined(g - 1); ++g) {
                if (posts(g)) {
                    after += first[g];
                    carried_after = true;
                    break;
                }
                after += len[g];
            }
            double out = 1e4 + len[f];
            if (carried_before && carried_after)
                out = std::max(before + len[f] + after - kMostSpan, 0.0);
            else if (carried_before)
                out = std::max(before + len[f] + after - kMostOverhang, 0.0);
            else if (carried_after)
                out = std::max(before + len[f] + after - kMostOverhang, 0.0);
            const std::string at = (side == 0 ? "inner flight " : "outer flight ") + std::to_string(f + 1) +
                                   ", no post, handrail " + std::to_string(len[f]) + " mm";
            m.Up(PostsCarry, out, out > 1e-6, at);
        }
    }
    // Corners joined as made: joined at the height step as made, or left open.
    for (int side = 0; side < 2; ++side)
        for (int c = 0; c + 1 < nf; ++c) {
            const Corner& was = made[2 * side + c];
            if (!was.built || !(was.joined || was.Meets()))
                continue;
            const Corner now = CornerOf(b, side, c);
            const std::string at = (side == 0 ? "inner corner " : "outer corner ") + std::to_string(c + 1);
            // A flight whose railing is held back, and the user told so, has no handrail to join
            // at the corner: the joint is gone with it.
            if ((HeldBack(b.m_side_parts[3 * side + c]) || HeldBack(b.m_side_parts[3 * side + c + 1])) &&
                held_back_said) {
                m.opened = true;
                continue;
            }
            // Left open: by the end values of a railing that follows the nosings, or by the
            // layout of one that follows control points (reported as an open joint).
            const bool open_bit = (b.m_open_joints & (c == 0 ? BAN_OPEN_HANDRAIL1 : BAN_OPEN_HANDRAIL2)) != 0;
            if ((was.joined && !now.joined) || (!now.Meets() && open_bit)) {
                m.opened = true;
                continue;
            }
            double off = now.built ? std::max(std::fabs(now.step - was.step), now.gap) : 1e9;
            // A rectangular stair whose turn or width moves the first riser of the next flight
            // off the corner (or moves a landing by a rise) steps there as a railing laid out
            // afresh on the stair with those plan measures steps.
            const Corner& fresh = planned[2 * side + c];
            if (now.built && fresh.built && fresh.joined)
                off = std::min(off, std::max(std::fabs(now.step - fresh.step), now.gap));
            m.Up(CornersJoin, off, off > 1.0, at);
        }
    // The handrail over the nosing line and the lower fill over the treads, along each run of
    // flights with a handrail.
    for (int side = 0; side < 2; ++side)
        for (int f = 0; f < nf;) {
            if (!(b.m_side_parts[3 * side + f].m_valid_mask & BAN_ELEM_HANDRAIL)) {
                ++f;
                continue;
            }
            // A handrail runs on round the corners where its flights meet.
            int to = f + 1;
            while (to < nf && (b.m_side_parts[3 * side + to].m_valid_mask & BAN_ELEM_HANDRAIL) &&
                   CornerOf(b, side, to - 1).Meets())
                ++to;
            // A railing that follows its control points is laid out from the nosing line round
            // the corners; one that follows the nosings runs level over its landings and is
            // read between the nosings of each flight.
            if (!b.m_type)
                to = f + 1;
            const std::string at = (side == 0 ? "inner side" : "outer side") + std::string(" from flight ") +
                                   std::to_string(f + 1);
            const Measures w = MeasureRun(b, side, f, to, true);
            const Measures all = MeasureRun(b, side, f, to);
            if (all.over_line_lo < 1e299) {
                const double out = std::max({900.0 - all.over_line_lo, all.over_line_hi - 1150.0, 0.0});
                m.Up(OverEveryNosing, out, out > 1e-6, at);
            }
            if (!w.built)
                m.Up(Built, 1.0, true, at);
            if (w.over_line_lo < 1e299) {
                const double out = std::max({900.0 - w.over_line_lo, w.over_line_hi - 1150.0, 0.0});
                m.Up(OverNosingLine, out, out > 1e-6, at);
            }
            if (w.fill_depth > -1e299)
                m.Up(FillOverTreads, w.fill_depth, w.fill_depth > 1e-3, at);
            f = to;
        }
    return m;
}

template <class Stair>
const ACBanister& Railing(const Stair& s)
{
    return s.m_banister;
}

struct Tally {
    int rows = 0, sound = 0, sound_as_made = 0, as_made = 0;
    int rejected = 0;  // not sound, but placed where the DIN report rejects the railing
    int fails[kRules] = {};    // every row that breaks the rule
    int broken[kRules] = {};   // of those, the rows whose placement the DIN report takes
    double worst[kRules];
    std::string where[kRules];
    double worst_broken[kRules];
    std::string where_broken[kRules];
    std::vector<std::string> opened, opened_silently;
    Tally()
    {
        std::fill(std::begin(worst), std::end(worst), -1e300);
        std::fill(std::begin(worst_broken), std::end(worst_broken), -1e300);
    }
    int Broken() const { return rows - sound - rejected; }
};

// Plays every row of the table over the distances of `set` and measures it.
Tally PlayTable(DistanceSet set, bool print)
{
    Tally t;
    for (const Type& type : kTypes)
        for (Made made : kMades) {
            const StairSetup setup = TableSetup(type, made);
            CommandDoc c(setup);
            if (made == Made::RightThenLeft)
                c.Doc().SetDirection(-1);
            const bool winding = type.kind == KC_KIND_STAIR;
            EXPECT_TRUE(winding ? c.Doc().m_stair != nullptr : c.Doc().m_rect_stair != nullptr);
            if (winding ? c.Doc().m_stair == nullptr : c.Doc().m_rect_stair == nullptr)
                return t;
            const std::unique_ptr<ACStair> w0 = winding ? std::make_unique<ACStair>(*c.Doc().m_stair) : nullptr;
            const std::unique_ptr<ACRectStair> r0 = winding ? nullptr : std::make_unique<ACRectStair>(*c.Doc().m_rect_stair);
            const ACBanister& made_railing = winding ? Railing(*w0) : Railing(*r0);
            EXPECT_EQ(winding ? w0->m_info.m_nflights : r0->m_info.m_nflights, type.nf);
            std::vector<Corner> corners(4);
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k + 1 < type.nf; ++k)
                    corners[2 * side + k] = CornerOf(made_railing, side, k);
            // The railing laid out afresh, as on a new stair, on the stair given a row's plan
            // measures alone (rectangular steps, whose railing follows the nosings).
            std::map<std::pair<double, double>, std::vector<Corner>> planned;
            auto planned_corners = [&](const Row& r) -> const std::vector<Corner>& {
                auto [it, added] = planned.try_emplace({r.angle, r.width}, std::vector<Corner>(4));
                if (!added || winding)
                    return it->second;
                *c.Doc().m_rect_stair = *r0;
                c.Reset();
                Editor e{c};
                if (r.angle > 0.0)
                    SetAngles(e, r.nf, r.angle);
                if (r.width > 0.0)
                    e.Measure(7, r.width);
                ACRectStair fresh(*c.Doc().m_rect_stair);
                ACBanister& fb = fresh.m_banister;
                fb.InitFromNumberOfFlights(type.nf);
                fb.HoldShortSideParts();
                fb.Recalc(-1, -1);
                if (fb.HoldShortSideParts() != 0)
                    fb.Recalc(-1, -1);
                for (int side = 0; side < 2; ++side)
                    for (int k = 0; k + 1 < type.nf; ++k)
                        it->second[2 * side + k] = CornerOf(fb, side, k);
                return it->second;
            };
            for (const Row& r : Rows(type.kind, type.nf, made, set)) {
                const std::vector<Corner>& fresh = planned_corners(r);
                if (winding)
                    *c.Doc().m_stair = *w0;
                else
                    *c.Doc().m_rect_stair = *r0;
                c.Reset();
                Editor e{c};
                Play(e, r);
                const ACBanister& b = winding ? Railing(*c.Doc().m_stair) : Railing(*c.Doc().m_rect_stair);
                const double storey = winding ? c.Doc().m_stair->m_dim.m_storey_h : c.Doc().m_rect_stair->m_dim.m_storey_h;
                const bool held_back_said =
                    std::any_of(c.m_notes.m_texts.begin(), c.m_notes.m_texts.end(), [](const std::u16string& t) {
                        return t.find(u"wurde weggelassen") != std::u16string::npos;
                    });
                const bool placed = !(winding ? DinRejectsPlacement(*c.Doc().m_stair)
                                              : DinRejectsPlacement(*c.Doc().m_rect_stair));
                const RowMeasure m = MeasureRow(b, type.nf, storey, corners, fresh, held_back_said, placed);
                ++t.rows;
                const bool sound = m.Sound();
                const bool rejected = !sound && !placed;
                t.sound += sound ? 1 : 0;
                t.rejected += rejected ? 1 : 0;
                if (!kDistances[r.dist].given) {
                    ++t.as_made;
                    t.sound_as_made += sound ? 1 : 0;
                }
                if (m.opened) {
                    t.opened.push_back(r.Name());
                    if (c.m_notes.m_texts.empty())
                        t.opened_silently.push_back(r.Name());
                }
                std::string broken;
                for (int k = 0; k < kRules; ++k) {
                    if (m.fails[k]) {
                        ++t.fails[k];
                        t.broken[k] += placed ? 1 : 0;
                        broken += std::string("\n  ") + kRuleNames[k] + ": " + std::to_string(m.worst[k]) + " at " +
                                  m.where[k];
                    }
                    if (m.worst[k] > t.worst[k]) {
                        t.worst[k] = m.worst[k];
                        t.where[k] = r.Name() + ", " + m.where[k];
                    }
                    if (placed && m.worst[k] > t.worst_broken[k]) {
                        t.worst_broken[k] = m.worst[k];
                        t.where_broken[k] = r.Name() + ", " + m.where[k];
                    }
                }
                if (print && !sound)
                    std::printf("%s%s%s\n", r.Name().c_str(), rejected ? " (placement rejected by DIN)" : "",
                                broken.c_str());
            }
        }
    if (print) {
        std::printf("sound %d of %d, placement rejected by DIN %d, breaking a rule %d; without a distance given %d "
                    "of %d sound\n",
                    t.sound, t.rows, t.rejected, t.Broken(), t.sound_as_made, t.as_made);
        for (int k = 0; k < kRules; ++k)
            std::printf("%-70s fail %4d (%4d placed as DIN takes), worst %.1f (%s); of those placed as DIN takes "
                        "%.1f (%s)\n",
                        kRuleNames[k], t.fails[k], t.broken[k], std::max(t.worst[k], 0.0), t.where[k].c_str(),
                        std::max(t.worst_broken[k], 0.0), t.where_broken[k].c_str());
        std::printf("corners joined as made left open: %zu rows, %zu of them without a message\n", t.opened.size(),
                    t.opened_silently.size());
        for (const std::string& s : t.opened_silently)
            std::printf("  open without a message: %s\n", s.c_str());
    }
    return t;
}

}  // namespace

// Every stair of the table carries a railing a workshop builds: on every side part with
// elements the posts stand within their handrail's run and near the stair, every point lies
// near the stair's plan box and between the floor and the storey above, the handrail runs
// uphill without standing pieces, a corner joined as made still joins at its height step or is
// left open, the handrail stands 900-1150 over the nosing line (and, where the DIN report takes
// the railing's placement beside the steps, over each flight's own nosing line as that report
// reads it) and the lower fill never lies below a tread.
TEST(RailingAfterPlanEdits, EveryReachableRailingIsSound)
{
    const Tally t = PlayTable(kWideDistances, std::getenv("KALVORN_RAILING_TABLE") != nullptr);
    EXPECT_EQ(t.rows, 3486);
    // Not every stair of the table is sound yet (see the figures printed with the variable set):
    // none may fall back. The stairs that still break a rule are two flights with both distances
    // at 300 turned 120 or 135 degrees, whose outer fill mitres outside the plan box grown by
    // 1000 mm; the DIN report rejects their placement. Winders that would meet on the inner side
    // are refused by the measure commands; a side part whose handrail distance leaves it no
    // length or no room for a post is held back.
    const int most_failing[kRules] = {0, 0, 84, 0, 0, 0, 0, 0, 0};
    EXPECT_GE(t.sound, 3402);
    EXPECT_EQ(t.Broken(), 0);
    // Every side part that keeps its elements builds every line of them.
    EXPECT_EQ(t.fails[Built], 0) << "worst at " << t.where[Built];
    EXPECT_GE(t.sound_as_made, 498);
    // A corner joined as made and left open is said with the open-connection warning.
    EXPECT_EQ(t.opened_silently.size(), 0u);
    for (int k = 0; k < Built; ++k)
        EXPECT_LE(t.fails[k], most_failing[k]) << kRuleNames[k] << ", worst " << t.worst[k] << " at " << t.where[k];
}

// The same at the distances builders set the handrail off the stair edge by: 30, 60 and 100 mm,
// both fields together and the edge distance alone (2,988 stairs). Every stair is sound, or
// placed so far beside the stair that the DIN report rejects the placement.
TEST(RailingAfterPlanEdits, EveryReachableRailingAtSmallDistancesIsSound)
{
    const Tally t = PlayTable(kSmallDistances, std::getenv("KALVORN_RAILING_TABLE") != nullptr);
    EXPECT_EQ(t.rows, 2988);
    EXPECT_EQ(t.Broken(), 0);
    EXPECT_EQ(t.opened_silently.size(), 0u);
    for (int k = 0; k <= Built; ++k)
        EXPECT_EQ(t.broken[k], 0) << kRuleNames[k] << ", worst " << t.worst_broken[k] << " at " << t.where_broken[k];
}

// Winding flights whose inner handrail a builder sets a few centimetres off the stair edge: the
// handrail ends short of the winders that crowd the inner corners. With three flights, the edge
// distance 60 at width 1200, the inner handrail rose at the first corner until the fill cleared
// the winder beyond it, and stood 1,374 mm over its first flight's nosing line 640 mm along it:
// no height there keeps both, and keeping the band comes first, so that corner is left open,
// said with the open-connection warning. At width 800 (1,152 mm) and at 30 mm (1,151 mm at the
// end of the second flight) the corner joins within the band. Two flights turned 120 or 135
// degrees at 60 mm: the inner handrails meet where their distances from the edges cross, short
// of the corner, at a height step no joint takes; the corner is left open, and the narrow ends
// of the winders between that point and the corner have no handrail over them. The railing
// report read those at the height of the nearest handrail end (642 mm at the end of flight 1,
// 1,341 mm at the start of flight 2); it reads each handrail over the nosings it stands over and
// finds nothing in the railing and handrail heights.
TEST(RailingAfterPlanEdits, WindingFlightsKeepTheBandWhereTheWindersCrowdTheInnerCorner)
{
    struct Case {
        Row r;
        bool opens;    // an inner corner is left open
        bool cut_off;  // nosings at the first inner corner lie beyond both handrails' ends
    };
    const Case cases[] = {
        {{KC_KIND_STAIR, 3, Made::Right, 10, Order::DistanceThenWidth, 0.0, 1200.0}, true, false},
        {{KC_KIND_STAIR, 3, Made::Left, 10, Order::PlanThenDistance, 90.0, 1200.0}, true, false},
        {{KC_KIND_STAIR, 3, Made::RightThenLeft, 10, Order::DistanceThenPlan, 135.0, 1200.0}, true, false},
        {{KC_KIND_STAIR, 3, Made::Right, 10, Order::DistanceThenWidth, 0.0, 800.0}, false, false},
        {{KC_KIND_STAIR, 3, Made::Right, 7, Order::DistanceAlone}, false, false},
        {{KC_KIND_STAIR, 3, Made::Left, 8, Order::DistanceThenAngles, 120.0}, false, false},
        {{KC_KIND_STAIR, 2, Made::Right, 10, Order::DistanceThenPlan, 135.0, 1000.0}, true, true},
        {{KC_KIND_STAIR, 2, Made::RightThenLeft, 10, Order::DistanceThenPlan, 135.0, 800.0}, true, true},
        {{KC_KIND_STAIR, 2, Made::Left, 10, Order::PlanThenDistance, 120.0, 1200.0}, true, true},
        {{KC_KIND_STAIR, 2, Made::Left, 10, Order::DistanceThenAngles, 135.0}, true, true},
    };
    for (const auto& [r, opens, cut_off] : cases) {
        const std::string at = r.Name();
        CommandDoc c(TableSetup({r.kind, r.nf}, r.made));
        if (r.made == Made::RightThenLeft)
            c.Doc().SetDirection(-1);
        const ACBanister made = c.Doc().m_stair->m_banister;
        std::vector<Corner> corners(4);
        for (int side = 0; side < 2; ++side)
            for (int j = 0; j + 1 < r.nf; ++j)
                corners[2 * side + j] = CornerOf(made, side, j);
        c.Reset();
        Editor e{c};
        Play(e, r);
        const ACStair& s = *c.Doc().m_stair;
        const ACBanister& b = s.m_banister;
        ASSERT_FALSE(DinRejectsPlacement(s)) << at;
        const RowMeasure m = MeasureRow(b, r.nf, s.m_dim.m_storey_h, corners, std::vector<Corner>(4), false, true);
        for (int rule = 0; rule <= Built; ++rule)
            EXPECT_FALSE(m.fails[rule]) << at << ": " << kRuleNames[rule] << " " << m.worst[rule] << " at "
                                        << m.where[rule];
        for (int f = 0; f < r.nf; ++f) {
            const ACBanisterSidePart& sp = b.m_side_parts[f];
            const std::string flight = at + ", inner flight " + std::to_string(f + 1);
            KCPointLine hr;
            ASSERT_EQ(sp.GetHandrail3DTopLine(hr, 0), 1) << flight;
            const auto [lo, hi] = OverFlightNosingLine(sp, hr, f > 0, f + 1 < r.nf);
            EXPECT_GE(lo, 900.0 - 1e-6) << flight;
            EXPECT_LE(hi, 1150.0 + 1e-6) << flight;
            if (cut_off && f < 2) {
                // Flight 1's handrail ends short of its last nosings, flight 2's starts after its first.
                const double end = f == 0 ? hr.m_points[hr.m_npoints - 1].station : hr.m_points[0].station;
                int beyond = 0;
                for (int i = 0; i < sp.m_line.m_npoints; i += 2) {
                    const double g = sp.m_line.m_points[i].station;
                    beyond += handrail_walk::IsNosing(sp.m_line, i) && (f == 0 ? g > end + 1.0 : g < end - 1.0);
                }
                EXPECT_GE(beyond, 2) << flight;
            }
        }
        bool open = false;
        for (int j = 0; j + 1 < r.nf; ++j)
            if (!CornerOf(b, 0, j).Meets()) {
                open = true;
                EXPECT_NE(b.m_open_joints & (j == 0 ? BAN_OPEN_HANDRAIL1 : BAN_OPEN_HANDRAIL2), 0)
                    << at << ", corner " << j + 1;
            }
        EXPECT_EQ(open, opens) << at;
        if (open) {
            EXPECT_FALSE(c.m_notes.m_texts.empty()) << at << ": a corner left open without the warning";
        }
        normtest::Report report;
        report.n = CheckStairBanisterDin18065(s, normtest::Limits(1), report.data());
        EXPECT_TRUE(report.OkIn(NORM_DIN_RAILING_HEIGHTS)) << at << "\n" << report.Dump();
        EXPECT_TRUE(report.OkIn(NORM_DIN_HANDRAIL_HEIGHTS)) << at << "\n" << report.Dump();
    }
}

namespace {

// The next flight's handrail before its first nosing at an inner corner (the stretch a distance
// beyond the stair edge adds lies there), measured over the nosing line carried across the corner
// by plan length, from the last nosing of one flight to the first of the next: the least and
// greatest height over it. (The earlier flight's handrail runs on level over its landing, as on
// the stair without a distance.)
std::pair<double, double> OverTheCornerStretch(const ACBanisterSidePart& a, const KCPointLine& ha,
                                               const ACBanisterSidePart& b, const KCPointLine& hb)
{
    using handrail_walk::IsNosing;
    int la = -1, fb = -1;
    for (int i = 0; i < a.m_line.m_npoints; ++i)
        if (IsNosing(a.m_line, i))
            la = i;
    for (int i = b.m_line.m_npoints - 1; i >= 0; --i)
        if (IsNosing(b.m_line, i))
            fb = i;
    if (la < 0 || fb < 0)
        return {1e300, -1e300};
    const BCLinePoint& n1 = a.m_line.m_points[la];
    const BCLinePoint& n2 = b.m_line.m_points[fb];
    const double end = ha.m_points[ha.m_npoints - 1].station, start = hb.m_points[0].station;
    const double run = (end - n1.station) + (n2.station - start);
    auto line_at = [&](double g) { return run > 1e-9 ? n1.z + (n2.z - n1.z) * g / run : n1.z; };
    double lo = 1e300, hi = -1e300;
    auto up = [&](double over) {
        lo = std::min(lo, over);
        hi = std::max(hi, over);
    };
    for (int i = 0; i < hb.m_npoints; ++i)
        if (hb.m_points[i].station < n2.station - 1e-6)
            up(hb.m_points[i].z - line_at(end - n1.station + hb.m_points[i].station - start));
    return {lo, hi};
}

struct RiseCase {
    const char* name;
    int nf;
    double edge, post;          // the handrail dialog's two top fields
    double angle, width;        // then (or, with plan_first, before) every turn angle and the width
    bool plan_first;
    bool joins;                 // every inner corner still joins (else one is left open and said)
};

void PrintTo(const RiseCase& k, std::ostream* os) { *os << k.name; }

const RiseCase kRiseCases[] = {
    {"2 flights, both distances -300", 2, -300.0, -300.0, 0.0, 0.0, false, true},
    {"2 flights, both distances -150", 2, -150.0, -150.0, 0.0, 0.0, false, true},
    {"2 flights, both distances 150", 2, 150.0, 150.0, 0.0, 0.0, false, false},
    {"2 flights, both distances 300", 2, 300.0, 300.0, 0.0, 0.0, false, false},
    {"2 flights, edge distance 300", 2, 300.0, 0.0, 0.0, 0.0, false, false},
    {"2 flights, both distances -150, then 60 degrees", 2, -150.0, -150.0, 60.0, 0.0, false, true},
    {"3 flights, both distances -300", 3, -300.0, -300.0, 0.0, 0.0, false, true},
    {"3 flights, both distances -150, then width 800", 3, -150.0, -150.0, 0.0, 800.0, false, true},
    // The middle flight, held back at the distance, comes back with the width or the turn.
    {"3 flights, both distances 150, then 60 degrees", 3, 150.0, 150.0, 60.0, 0.0, false, false},
    {"3 flights, both distances 300, then 45 degrees and width 800", 3, 300.0, 300.0, 45.0, 800.0, false, false},
    {"3 flights, both distances 300, then 60 degrees", 3, 300.0, 300.0, 60.0, 0.0, false, false},
    {"3 flights, edge distance 300, then 45 degrees", 3, 300.0, 0.0, 45.0, 0.0, false, false},
    {"3 flights, 45 degrees and width 800, then both distances 150", 3, 150.0, 150.0, 45.0, 800.0, true, false},
};

class RiseTest : public testing::TestWithParam<RiseCase> {};

}  // namespace

// A rectangular stair's inner handrails meet one rise apart at each landing, as the stair was
// made (or as a railing laid out afresh on the stair with the row's plan measures meets). After a
// handrail distance every inner corner still joins there at that step within 1 mm, the next
// flight's handrail before its first nosing standing 900-1150 mm over the nosing line carried
// across the corner; or, where the distance leaves no room, the handrail ends open at
// both sides of the corner ("offen") and the edit gives the open-connection warning.
TEST_P(RiseTest, RectangularCornerKeepsItsRiseOrIsLeftOpen)
{
    const RiseCase& k = GetParam();
    StairSetup setup;
    setup.kind = KC_KIND_RECT_STAIR;
    setup.nflights = k.nf;
    setup.nwlines = k.nf;
    setup.constr_type = 0;
    auto plan = [&](CommandDoc& c) {
        Editor e{c};
        if (k.angle > 0.0)
            SetAngles(e, k.nf, k.angle);
        if (k.width > 0.0)
            e.Measure(7, k.width);
    };
    // The steps at the corners without a distance: the plan measures alone.
    CommandDoc ref(setup);
    plan(ref);
    std::vector<Corner> expected;
    for (int c = 0; c + 1 < k.nf; ++c)
        expected.push_back(CornerOf(Railing(*ref.Doc().m_rect_stair), 0, c));

    CommandDoc doc(setup);
    const Distances d{"", true, k.edge, k.post};
    if (k.plan_first)
        plan(doc);
    doc.Reset();
    Editor{doc}.SetDistances(d);
    if (!k.plan_first)
        plan(doc);
    const ACBanister& b = Railing(*doc.Doc().m_rect_stair);
    bool warned = false;
    for (const std::u16string& t : doc.m_notes.m_texts)
        warned = warned || t == KC_TEXT_OPEN_CONNECTIONS;

    bool open = false;
    for (int c = 0; c + 1 < k.nf; ++c) {
        const std::string at = std::string(k.name) + ", inner corner " + std::to_string(c + 1);
        ASSERT_TRUE(expected[c].built && expected[c].joined) << at << ": joined without a distance";
        const ACBanisterSidePart& p = b.m_side_parts[c];
        const ACBanisterSidePart& n = b.m_side_parts[c + 1];
        if (!(p.m_valid_mask & BAN_ELEM_HANDRAIL) || !(n.m_valid_mask & BAN_ELEM_HANDRAIL)) {
            open = true;  // a flight held back: said in its own message
            continue;
        }
        const Corner now = CornerOf(b, 0, c);
        ASSERT_TRUE(now.built) << at;
        if (!now.joined) {
            EXPECT_LT(p.m_r1, 0.0) << at;
            EXPECT_LT(n.m_r0, 0.0) << at;
            open = true;
            continue;
        }
        EXPECT_LE(now.gap, 1.0) << at;
        EXPECT_NEAR(now.step, expected[c].step, 1.0) << at << ": step as without a distance";
        KCPointLine ha, hb;
        ASSERT_EQ(p.GetHandrail3DTopLine(ha, 0), 1) << at;
        ASSERT_EQ(n.GetHandrail3DTopLine(hb, 0), 1) << at;
        const auto [lo, hi] = OverTheCornerStretch(p, ha, n, hb);
        if (lo <= hi) {
            EXPECT_GE(lo, 900.0) << at << ": over the nosing line round the corner";
            EXPECT_LE(hi, 1150.0) << at << ": over the nosing line round the corner";
        }
    }
    EXPECT_EQ(!open, k.joins) << k.name;
    EXPECT_EQ(warned, !k.joins) << k.name;
}

INSTANTIATE_TEST_SUITE_P(RailingAfterPlanEdits, RiseTest, testing::ValuesIn(kRiseCases), cmdtest::CaseName<RiseCase>);

// A handrail distance that cuts off the winders at an inner corner leaves the handrail's joint
// over a winder whose neighbours beyond it climb past it in no plan length at all: joined at one
// height there the lower fill ran into the treads beyond the corner (the default three flights
// with the edge distance 300: 391.7 mm into the tread at the start of inner flight 3; two flights
// 183.9 at width 800, 139.1 at 45 degrees, 662.7 at 120 degrees). Each such row keeps its fill on
// or above every tread, its handrail uphill with no piece over 80 degrees and its corners joined,
// or left open with the warning; a corner that has room to join still joins.
TEST(RailingAfterPlanEdits, FillOverTheTreadsRoundACutCorner)
{
    struct Case {
        int nf, dist;
        Order order;
        double angle, width;
        bool opens;  // an inner corner is left open
    };
    const Case cases[] = {
        {3, 6, Order::DistanceAlone, 0.0, 0.0, true},
        {2, 6, Order::DistanceThenWidth, 0.0, 800.0, true},
        {2, 6, Order::DistanceThenAngles, 45.0, 0.0, true},
        {2, 6, Order::DistanceThenAngles, 120.0, 0.0, true},
        {2, 4, Order::DistanceThenAngles, 60.0, 0.0, false},
        // Joined, the middle flight's handrail stood 640-1287 mm over its own nosing line.
        {3, 4, Order::DistanceAlone, 0.0, 0.0, true},
    };
    for (const Case& k : cases) {
        StairSetup setup;
        setup.kind = KC_KIND_STAIR;
        setup.nflights = k.nf;
        setup.nwlines = k.nf;
        setup.constr_type = 0;
        CommandDoc c(setup);
        const ACBanister made = c.Doc().m_stair->m_banister;
        std::vector<Corner> corners(4), fresh(4);
        for (int side = 0; side < 2; ++side)
            for (int j = 0; j + 1 < k.nf; ++j)
                corners[2 * side + j] = CornerOf(made, side, j);
        c.Reset();
        const Row r{KC_KIND_STAIR, k.nf, Made::Right, k.dist, k.order, k.angle, k.width};
        Editor e{c};
        Play(e, r);
        const ACBanister& b = c.Doc().m_stair->m_banister;
        const RowMeasure m = MeasureRow(b, k.nf, c.Doc().m_stair->m_dim.m_storey_h, corners, fresh, false,
                                        !DinRejectsPlacement(*c.Doc().m_stair));
        const std::string at = r.Name();
        EXPECT_FALSE(m.fails[FillOverTreads]) << at << ": " << m.worst[FillOverTreads] << " at " << m.where[FillOverTreads];
        EXPECT_LE(m.worst[FillOverTreads], 1e-3) << at;
        EXPECT_FALSE(m.fails[Uphill]) << at << ": " << m.worst[Uphill] << " at " << m.where[Uphill];
        EXPECT_FALSE(m.fails[CornersJoin]) << at << ": " << m.worst[CornersJoin] << " at " << m.where[CornersJoin];
        EXPECT_FALSE(m.fails[OverNosingLine]) << at << ": " << m.worst[OverNosingLine];
        EXPECT_EQ(m.opened, k.opens) << at;
        EXPECT_EQ((b.m_open_joints & (BAN_OPEN_HANDRAIL1 | BAN_OPEN_HANDRAIL2)) != 0, k.opens) << at;
        if (m.opened) {
            EXPECT_FALSE(c.m_notes.m_texts.empty()) << at << ": left open without the warning";
        }
    }
}

// The inner side of the last of three winding flights at width 1200 is 300 mm long, winders all
// of it. A handrail distance that puts the posts 300 mm off the stair edge (the edge distance 300
// alone, or both distances at 150) uses its post line up at the corner before it: its handrail
// kept 0 mm (edge distance 300) or 150 mm, a post standing only half past its end, and a fill of
// -50 mm that could not be built, drawn as a straight line over the winders (45.2 mm under the
// band over the nosing line, the fill 135.2 mm into a tread). That flight is held back and said
// so, as the middle flight beside it is, and both come back on posts with the distances at 0; at
// width 1000 all three inner flights keep their railing.
TEST(RailingAfterPlanEdits, ShortLastInnerFlightWithoutRoomForAPostIsHeldBack)
{
    struct Case {
        Made made;
        int dist;
        Order order;
        double angle, width;
        int held;  // the inner flights held back (bit 0: flight 1)
    };
    const Case cases[] = {
        {Made::Right, 6, Order::DistanceThenWidth, 0.0, 1200.0, 6},
        {Made::Left, 4, Order::PlanThenDistance, 120.0, 1200.0, 6},
        {Made::RightThenLeft, 6, Order::DistanceThenPlan, 90.0, 1200.0, 6},
        {Made::Right, 4, Order::DistanceThenPlan, 135.0, 1200.0, 6},
        {Made::Right, 6, Order::DistanceThenWidth, 0.0, 1000.0, 0},
        {Made::Right, 4, Order::DistanceThenWidth, 0.0, 1000.0, 0},
    };
    for (const Case& k : cases) {
        StairSetup setup;
        setup.kind = KC_KIND_STAIR;
        setup.nflights = 3;
        setup.nwlines = 3;
        setup.constr_type = 0;
        setup.direction = k.made == Made::Left ? -1 : 1;
        CommandDoc c(setup);
        if (k.made == Made::RightThenLeft)
            c.Doc().SetDirection(-1);
        const ACBanister made = c.Doc().m_stair->m_banister;
        std::vector<Corner> corners(4), fresh(4);
        for (int side = 0; side < 2; ++side)
            for (int j = 0; j < 2; ++j)
                corners[2 * side + j] = CornerOf(made, side, j);
        c.Reset();
        const Row r{KC_KIND_STAIR, 3, k.made, k.dist, k.order, k.angle, k.width};
        Editor e{c};
        Play(e, r);
        const ACBanister& b = c.Doc().m_stair->m_banister;
        const std::string at = r.Name();
        int held = 0;
        for (int f = 0; f < 3; ++f)
            held |= HeldBack(b.m_side_parts[f]) ? 1 << f : 0;
        EXPECT_EQ(held, k.held) << at;
        bool said = false;
        for (const std::u16string& t : c.m_notes.m_texts)
            said = said || t.find(u"im 2. und 3. Lauf wurde weggelassen") != std::u16string::npos;
        EXPECT_EQ(said, k.held != 0) << at;
        const RowMeasure m = MeasureRow(b, 3, c.Doc().m_stair->m_dim.m_storey_h, corners, fresh, said,
                                        !DinRejectsPlacement(*c.Doc().m_stair));
        for (int rule = 0; rule <= Built; ++rule) {
            EXPECT_FALSE(m.fails[rule]) << at << ": " << kRuleNames[rule] << " " << m.worst[rule] << " at "
                                        << m.where[rule];
        }
        // The distances back at 0 give the flights held back their railing again, on posts.
        e.SetDistances(kDistances[3]);
        const ACBanister& back = c.Doc().m_stair->m_banister;
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(back.m_side_parts[f].m_valid_mask, 7) << at << ", back to 0: inner flight " << f + 1;
            EXPECT_GT(back.m_side_parts[f].m_nposts, 0) << at << ", back to 0: inner flight " << f + 1;
        }
        const RowMeasure again = MeasureRow(back, 3, c.Doc().m_stair->m_dim.m_storey_h, corners, fresh, false,
                                            !DinRejectsPlacement(*c.Doc().m_stair));
        for (int rule = 0; rule <= Built; ++rule) {
            EXPECT_FALSE(again.fails[rule]) << at << ", back to 0: " << kRuleNames[rule] << " " << again.worst[rule]
                                            << " at " << again.where[rule];
        }
    }
}

// A handrail stands on posts however its stair was reached. The inner handrails of a two-flight
// winding stair at 120 degrees with both distances at 300 keep post ranges of 228.7 and 250 mm,
// at or under the run that took one default post: each still carries a post. Posts pressed
// together by a distance spread out again when the distance goes back to 0 (at 120 degrees the
// stair kept 8 posts where the same stair reached without the distance has 12; at 135 degrees
// with distance 150 the inner flights kept none): the same stair reached both ways stands on the
// same posts.
TEST(RailingAfterPlanEdits, PostsOfAStairReachedBothWays)
{
    struct Case {
        double angle, width;
        int dist;  // index into kDistances, then back to 0
        bool distance_first;
    };
    const Case cases[] = {
        {120.0, 1000.0, 5, true},  {120.0, 1000.0, 5, false}, {135.0, 1000.0, 4, true},
        {135.0, 1000.0, 4, false}, {90.0, 800.0, 5, true},    {120.0, 800.0, 6, false},
    };
    auto posts_of = [](const ACBanister& b, int i) {
        std::vector<double> s;
        for (int k = 0; k < b.m_side_parts[i].m_nposts; ++k)
            s.push_back(b.m_side_parts[i].m_posts[k].m_station);
        return s;
    };
    for (const Case& k : cases) {
        StairSetup setup;
        setup.kind = KC_KIND_STAIR;
        setup.nflights = 2;
        setup.nwlines = 2;
        setup.constr_type = 0;
        CommandDoc c(setup);
        const ACStair made = *c.Doc().m_stair;
        Editor e{c};
        const std::string at = "angle " + std::to_string(static_cast<int>(k.angle)) + ", width " +
                               std::to_string(static_cast<int>(k.width)) + ", " + kDistances[k.dist].name +
                               (k.distance_first ? " before the plan" : " after the plan");
        // Reached without a distance.
        c.Reset();
        SetAngles(e, 2, k.angle);
        e.Measure(7, k.width);
        const ACBanister direct = c.Doc().m_stair->m_banister;
        // Reached through the distance and back to 0.
        *c.Doc().m_stair = made;
        c.Reset();
        if (k.distance_first)
            e.SetDistances(kDistances[k.dist]);
        SetAngles(e, 2, k.angle);
        e.Measure(7, k.width);
        if (!k.distance_first)
            e.SetDistances(kDistances[k.dist]);
        const ACBanister& held = c.Doc().m_stair->m_banister;
        for (int i = 0; i < 6; ++i) {
            if (held.m_side_parts[i].m_valid_mask & BAN_ELEM_HANDRAIL) {
                EXPECT_GT(held.m_side_parts[i].m_nposts, 0) << at << ": side part " << i << " without a post";
            }
        }
        e.SetDistances(kDistances[3]);
        const ACBanister& back = c.Doc().m_stair->m_banister;
        for (int i = 0; i < 6; ++i) {
            const std::vector<double> a = posts_of(direct, i), b = posts_of(back, i);
            ASSERT_EQ(a.size(), b.size()) << at << ", back to 0: side part " << i;
            for (size_t j = 0; j < a.size(); ++j)
                EXPECT_NEAR(a[j], b[j], 1.0) << at << ", back to 0: side part " << i << " post " << j;
        }
    }
}

namespace {

// Every point of a railing that a workshop builds from: per side part, the elements it carries,
// its handrail, upper and lower fill and foot bracket lines and its posts (plan place and height).
struct RailingPoints {
    int mask[6] = {};
    std::vector<std::array<double, 3>> pts[6][5];
};

RailingPoints PointsOf(const ACBanister& b)
{
    RailingPoints r;
    for (int i = 0; i < 6; ++i) {
        const ACBanisterSidePart& sp = b.m_side_parts[i];
        r.mask[i] = sp.m_valid_mask;
        if (sp.m_valid_mask == 0)
            continue;
        auto take = [&](int k, const KCPointLine& l) {
            for (int j = 0; j < l.m_npoints; ++j)
                r.pts[i][k].push_back({l.m_points[j].x, l.m_points[j].y, l.m_points[j].z});
        };
        KCPointLine l;
        if ((sp.m_valid_mask & BAN_ELEM_HANDRAIL) && sp.GetHandrail3DTopLine(l, 0) == 1)
            take(0, l);
        if (sp.m_valid_mask & BAN_ELEM_FILL) {
            KCPointLine u, w;
            if (sp.GetUpperFill3DLine(u) == 1)
                take(1, u);
            if (sp.GetLowerFill3DLine(w) == 1)
                take(2, w);
        }
        if ((sp.m_valid_mask & BAN_ELEM_FOOT_BRACKET) && sp.m_fb_valid && sp.GetLowerFB3DLine(l) == 1)
            take(3, l);
        for (int j = 0; j < sp.m_nposts; ++j) {
            double x = 0.0, y = 0.0;
            sp.GetPostPlanPos(j, x, y);
            r.pts[i][4].push_back({x, y, sp.m_posts[j].m_z});
        }
    }
    return r;
}

// The greatest distance between two railings' points, and where (1e9 where they differ in the
// elements or the number of points).
std::pair<double, std::string> Difference(const RailingPoints& a, const RailingPoints& b)
{
    static const char* kinds[] = {"handrail", "upper fill", "lower fill", "foot bracket", "posts"};
    double worst = 0.0;
    std::string at;
    for (int i = 0; i < 6; ++i) {
        const std::string part = (i < 3 ? "inner flight " : "outer flight ") + std::to_string(i % 3 + 1);
        if (a.mask[i] != b.mask[i])
            return {1e9, part + " elements"};
        for (int k = 0; k < 5; ++k) {
            if (a.pts[i][k].size() != b.pts[i][k].size())
                return {1e9, part + " " + kinds[k] + " points " + std::to_string(a.pts[i][k].size()) + " -> " +
                                 std::to_string(b.pts[i][k].size())};
            for (std::size_t j = 0; j < a.pts[i][k].size(); ++j) {
                const auto& p = a.pts[i][k][j];
                const auto& q = b.pts[i][k][j];
                const double d = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
                if (d > worst) {
                    worst = d;
                    at = part + " " + kinds[k] + " point " + std::to_string(j);
                }
            }
        }
    }
    return {worst, at};
}

}  // namespace

// A recalculation that changes nothing on the stair (the storey height set to the height it
// has, as the properties pane sets it) leaves the railing as it was, point by point (every side
// part's handrail, fill lines, foot bracket and posts), and a second one changes nothing either:
// the railing laid out by the handrail dialog is the one the stair's own calculation lays out.
// Measured on every stair of the table, and on the table's stairs given the handrail dialog once
// more after their plan measures (distance, plan, distance): a side part held back after the
// first distance and the plan is given back by the second (two flights at 135 degrees and width
// 1000, distances 300 then -150: the inner handrail kept the control points it had before it was
// held back, stepped 215.5 mm down at the inner corner and put the lower fill 84.3 mm into a
// tread; the stair's calculation joins it at one height, the fill clear of the treads).
namespace {

void ExpectNoOpRecalculationsKeepTheRailings(DistanceSet set, int rows)
{
    const bool print = std::getenv("KALVORN_RAILING_TABLE") != nullptr;
    // The second handrail dialog after the plan: both distances -150.
    const Distances& again = kDistances[2];
    struct Figures {
        int rows = 0, differ = 0, differ_twice = 0;
        double worst = 0.0, worst_twice = 0.0;
        std::string where, where_twice;
    } fig[2];
    for (const Type& type : kTypes)
        for (Made made : kMades) {
            const StairSetup setup = TableSetup(type, made);
            CommandDoc c(setup);
            if (made == Made::RightThenLeft)
                c.Doc().SetDirection(-1);
            const bool winding = type.kind == KC_KIND_STAIR;
            const std::unique_ptr<ACStair> w0 = winding ? std::make_unique<ACStair>(*c.Doc().m_stair) : nullptr;
            const std::unique_ptr<ACRectStair> r0 = winding ? nullptr : std::make_unique<ACRectStair>(*c.Doc().m_rect_stair);
            const ACBanister& b = winding ? Railing(*c.Doc().m_stair) : Railing(*c.Doc().m_rect_stair);
            auto storey = [&] {
                return winding ? c.Doc().m_stair->m_dim.m_storey_h : c.Doc().m_rect_stair->m_dim.m_storey_h;
            };
            auto measure = [&](Figures& f, const std::string& name) {
                const RailingPoints before = PointsOf(b);
                ASSERT_EQ(NoOpRecalculation(c.Doc()), 0) << name;
                const RailingPoints once = PointsOf(b);
                ASSERT_EQ(NoOpRecalculation(c.Doc()), 0) << name;
                const RailingPoints twice = PointsOf(b);
                const auto [d, at] = Difference(before, once);
                const auto [d2, at2] = Difference(once, twice);
                ++f.rows;
                f.differ += d > 0.01 ? 1 : 0;
                f.differ_twice += d2 > 0.01 ? 1 : 0;
                if (d > f.worst) {
                    f.worst = d;
                    f.where = name + ", " + at;
                }
                if (d2 > f.worst_twice) {
                    f.worst_twice = d2;
                    f.where_twice = name + ", " + at2;
                }
                if (print && (d > 0.01 || d2 > 0.01))
                    std::printf("%s: %.3f at %s; again %.3f at %s\n", name.c_str(), d, at.c_str(), d2, at2.c_str());
            };
            for (const Row& r : Rows(type.kind, type.nf, made, set)) {
                for (int k = 0; k < 2; ++k) {
                    if (k == 1 && (r.order != Order::DistanceThenPlan || !kDistances[r.dist].given))
                        continue;
                    if (winding)
                        *c.Doc().m_stair = *w0;
                    else
                        *c.Doc().m_rect_stair = *r0;
                    c.Reset();
                    Editor e{c};
                    Play(e, r);
                    std::string name = r.Name();
                    if (k == 1) {
                        e.SetDistances(again);
                        name += ", then " + std::string(again.name);
                    }
                    measure(fig[k], name);
                }
            }
        }
    EXPECT_EQ(fig[0].rows, rows);
    for (const Figures& f : fig) {
        EXPECT_EQ(f.differ, 0) << "worst " << f.worst << " mm at " << f.where;
        EXPECT_EQ(f.differ_twice, 0) << "worst " << f.worst_twice << " mm at " << f.where_twice;
        if (print)
            std::printf("rows %d: the railing moved by a recalculation on %d (worst %.3f mm at %s), by a second one on "
                        "%d (worst %.3f mm at %s)\n",
                        f.rows, f.differ, f.worst, f.where.c_str(), f.differ_twice, f.worst_twice,
                        f.where_twice.c_str());
    }
}

}  // namespace

TEST(RailingAfterPlanEdits, ANoOpRecalculationKeepsEveryRailing)
{
    ExpectNoOpRecalculationsKeepTheRailings(kWideDistances, 3486);
}

// The same at the handrail distances 30, 60 and 100 mm.
TEST(RailingAfterPlanEdits, ANoOpRecalculationKeepsEveryRailingAtSmallDistances)
{
    ExpectNoOpRecalculationsKeepTheRailings(kSmallDistances, 2988);
}

namespace {

// The railing commands that take a side's railing away and give it back: the sides dialog
// ("Grundeinstellungen", the whole side), the flights dialog of a side (its last flight), the
// stairwell dialog of three flights (the inner middle flight's handrail, or all its elements), and
// the sides dialog off, then the flights dialog on with the first flight alone; and the sides
// dialog's "one railing type for both sides" unchecked, then checked again (the outer side takes
// the inner side's distances).
enum class Switch { Side, LastFlight, StairwellHandrail, StairwellAll, SideOnFirstFlight, SidesApart };

// What the user does while the railing is switched off.
struct OffEdit {
    const char* name;
    int op;  // 0 nothing, 1 every turn angle, 2 width of all flights, 3 the side's own distances,
             // 4 the other side's distances, 5 run direction, 6 every turn angle, then the width
    double v = 0.0, w = 0.0;
};
const OffEdit kOffEdits[] = {{"nothing", 0},
                             {"angles 45", 1, 45.0},
                             {"angles 135", 1, 135.0},
                             {"width 800", 2, 800.0},
                             {"width 1200", 2, 1200.0},
                             {"own distances 300", 3, 300.0},
                             {"own distances -150", 3, -150.0},
                             {"other side's distances 300", 4, 300.0},
                             {"run direction", 5},
                             {"angles 60, width 1200", 6, 60.0, 1200.0}};

// The railing points of one side (0 inner) only.
RailingPoints SideOf(const RailingPoints& all, int side)
{
    RailingPoints r = all;
    for (int i = 0; i < 6; ++i)
        if (i / 3 != side) {
            r.mask[i] = 0;
            for (auto& k : r.pts[i])
                k.clear();
        }
    return r;
}

}  // namespace

// A railing switched off and on again through the railing commands is the railing the stair's
// own calculation lays out: switched on after a plan edit or a distance (a turn angle, the width,
// a handrail distance, the run direction), a recalculation that changes nothing (the storey height
// set to the one the stair has) leaves it as it is, and it is sound by the table's rules wherever
// the same stair reached without switching is; so is what stays on right after switching off.
// Switched off and on with nothing in between, the railing is the one it was, a post moved by hand
// included; the side not switched keeps what it has. Two winding flights, distances 300, outer side
// off, 45 degrees, outer side on: the outer upper fill moved 1,245.6 mm at the next recalculation;
// two rectangular flights, distances -150, outer flight 2 off, outer distances 300, on: its first
// post moved 603 mm.
TEST(RailingAfterPlanEdits, ARailingSwitchedOnAgainIsLaidOutAsTheStairLaysIt)
{
    const bool print = std::getenv("KALVORN_RAILING_TABLE") != nullptr;
    int rows = 0, moved = 0, moved_off = 0, unsound = 0, not_kept = 0, other_moved = 0;
    double worst = 0.0;
    std::string worst_at;
    for (const Type& type : kTypes)
        for (Made made : {Made::Right, Made::Left})
            for (Switch sw : {Switch::Side, Switch::LastFlight, Switch::StairwellHandrail, Switch::StairwellAll,
                              Switch::SideOnFirstFlight, Switch::SidesApart})
                for (int side = 0; side < 2; ++side)
                    for (int pre : {0, 5, 2})  // no distance, distances 300, distances -150 before
                        for (const OffEdit& ed : kOffEdits) {
                            if (((sw == Switch::LastFlight || sw == Switch::SideOnFirstFlight) && type.nf < 2) ||
                                ((sw == Switch::StairwellHandrail || sw == Switch::StairwellAll) &&
                                 (type.nf != 3 || side != 0)))
                                continue;
                            const bool winding = type.kind == KC_KIND_STAIR;
                            const StairSetup setup = TableSetup(type, made);
                            const std::string name =
                                std::string(winding ? "winding, " : "rectangular, ") + std::to_string(type.nf) +
                                " flights, " + (made == Made::Left ? "made left, " : "made right, ") +
                                kDistances[pre].name + ", " +
                                (sw == Switch::Side           ? "sides dialog "
                                 : sw == Switch::LastFlight   ? "last flight "
                                 : sw == Switch::StairwellHandrail ? "stairwell handrail "
                                 : sw == Switch::StairwellAll      ? "stairwell elements "
                                 : sw == Switch::SideOnFirstFlight ? "sides dialog, on with the first flight, "
                                                                   : "one type for both sides unchecked, side ") +
                                (side == 0 ? "inner" : "outer") + " off, " + ed.name + ", on";
                            SCOPED_TRACE(name);
                            // The stair reached with the same edits, the railing never switched
                            // (k 0), then the sequence (k 1).
                            for (int k = 0; k < 2; ++k) {
                                const bool switching = k == 1;
                                CommandDoc c(setup);
                                Editor e{c};
                                const ACBanister& b =
                                    winding ? Railing(*c.Doc().m_stair) : Railing(*c.Doc().m_rect_stair);
                                std::vector<Corner> corners(4);
                                for (int s = 0; s < 2; ++s)
                                    for (int j = 0; j + 1 < type.nf; ++j)
                                        corners[2 * s + j] = CornerOf(b, s, j);
                                if (kDistances[pre].given)
                                    e.SetDistances(kDistances[pre]);
                                const int open_at_start = b.m_open_joints & (BAN_OPEN_HANDRAIL1 | BAN_OPEN_HANDRAIL2);
                                // With nothing in between, a post of the side moved by hand: 60 mm
                                // further along its flight.
                                const int f = sw == Switch::LastFlight                                 ? type.nf - 1
                                              : sw == Switch::Side || sw == Switch::SideOnFirstFlight ? 0
                                                                                                       : 1;
                                if (ed.op == 0 && b.m_side_parts[3 * side + f].m_nposts > 0) {
                                    const double first = b.m_side_parts[3 * side + f].m_posts[0].m_station;
                                    c.m_runner.On<Dlg1DoubleRecord>([first](Dlg1DoubleRecord& r) {
                                        r.m_value = first + 60.0;
                                        return KC_IDOK;
                                    });
                                    c.Doc().EditPostDistance(side == 0 ? 1 : 0, f, 0, 1);
                                }
                                const RailingPoints start = PointsOf(b);
                                auto turn = [&](bool on) {
                                    if (sw == Switch::SideOnFirstFlight && on) {
                                        // The first flight alone: the flights dialog.
                                        c.m_runner.On<DlgBanSideParts2Record>([=](DlgBanSideParts2Record& r) {
                                            r.m_flight_railing_1 = 1;
                                            r.m_flight_railing_2 = 0;
                                            r.m_flight_railing_3 = 0;
                                            return KC_IDOK;
                                        });
                                        c.Doc().EditBanisterSideParts2(side == 0 ? 0 : 1);
                                        return;
                                    }
                                    switch (sw) {
                                    case Switch::SidesApart:
                                        c.m_runner.On<DlgBanSidePartsRecord>([=](DlgBanSidePartsRecord& r) {
                                            r.m_same_type = on ? 1 : 0;
                                            return KC_IDOK;
                                        });
                                        c.Doc().EditBanisterSideParts();
                                        break;
                                    case Switch::Side:
                                    case Switch::SideOnFirstFlight:
                                        c.m_runner.On<DlgBanSidePartsRecord>([=](DlgBanSidePartsRecord& r) {
                                            (side == 0 ? r.m_inner_railing : r.m_outer_railing) = on ? 1 : 0;
                                            return KC_IDOK;
                                        });
                                        c.Doc().EditBanisterSideParts();
                                        break;
                                    case Switch::LastFlight:
                                        c.m_runner.On<DlgBanSideParts2Record>([=](DlgBanSideParts2Record& r) {
                                            int* boxes[] = {&r.m_flight_railing_1, &r.m_flight_railing_2,
                                                            &r.m_flight_railing_3};
                                            *boxes[type.nf - 1] = on ? 1 : 0;
                                            return KC_IDOK;
                                        });
                                        c.Doc().EditBanisterSideParts2(side == 0 ? 0 : 1);
                                        break;
                                    case Switch::StairwellHandrail:
                                    case Switch::StairwellAll:
                                        c.m_runner.On<DlgBanInnerConnectRecord>([=](DlgBanInnerConnectRecord& r) {
                                            r.m_no_handrail = on ? 0 : 1;
                                            if (sw == Switch::StairwellAll)
                                                r.m_no_fill = r.m_no_foot_bracket = on ? 0 : 1;
                                            return KC_IDOK;
                                        });
                                        c.Doc().EditBanisterInnerConnect();
                                        break;
                                    }
                                };
                                if (switching) {
                                    turn(false);
                                    // What stays on is laid out as the stair lays it out too: a
                                    // no-op recalculation right after switching off moves nothing.
                                    if (ed.op != 0) {
                                        const std::unique_ptr<ACStair> ws =
                                            winding ? std::make_unique<ACStair>(*c.Doc().m_stair) : nullptr;
                                        const std::unique_ptr<ACRectStair> rs =
                                            winding ? nullptr : std::make_unique<ACRectStair>(*c.Doc().m_rect_stair);
                                        const RailingPoints was = PointsOf(b);
                                        ASSERT_EQ(NoOpRecalculation(c.Doc()), 0);
                                        const auto [d, at] = Difference(was, PointsOf(b));
                                        if (d > 0.01) {
                                            ++moved_off;
                                            ADD_FAILURE() << "moved after switching off: " << d << " mm at " << at;
                                        }
                                        if (winding)
                                            *c.Doc().m_stair = *ws;
                                        else
                                            *c.Doc().m_rect_stair = *rs;
                                    }
                                }
                                switch (ed.op) {
                                case 1:
                                case 6:
                                    SetAngles(e, type.nf, ed.v);
                                    if (ed.op == 6)
                                        e.Measure(7, ed.w);
                                    break;
                                case 2:
                                    e.Measure(7, ed.v);
                                    break;
                                case 3:
                                case 4:
                                    c.m_runner.On<DlgBanHandrailRecord>([&](DlgBanHandrailRecord& r) {
                                        r.m_dhr = r.m_dhr_post = ed.v;
                                        return KC_IDOK;
                                    });
                                    c.Doc().EditBanisterHandrail((ed.op == 3) == (side == 0) ? 0 : 1, 0);
                                    break;
                                case 5:
                                    c.Doc().SetDirection(made == Made::Left ? 1 : -1);
                                    break;
                                }
                                const RailingPoints off = PointsOf(b);
                                const int open_before =
                                    open_at_start | (b.m_open_joints & (BAN_OPEN_HANDRAIL1 | BAN_OPEN_HANDRAIL2));
                                // The stair reached without the detour has the railing of its
                                // flights but the first switched off at the end.
                                if (switching || sw == Switch::SideOnFirstFlight)
                                    turn(true);
                                const RailingPoints on = PointsOf(b);
                                // The corners are judged open as they were reported before: the
                                // sides dialogs' recalculation does not carry over the mark of a
                                // corner a distance left open.
                                ACBanister judged = b;
                                judged.m_open_joints |= open_before;
                                const double storey =
                                    winding ? c.Doc().m_stair->m_dim.m_storey_h : c.Doc().m_rect_stair->m_dim.m_storey_h;
                                const bool held_back_said = std::any_of(
                                    c.m_notes.m_texts.begin(), c.m_notes.m_texts.end(),
                                    [](const std::u16string& t) { return t.find(u"wurde weggelassen") != std::u16string::npos; });
                                // A corner whose flight the user left without a handrail has none
                                // to join.
                                std::vector<Corner> judged_corners = corners;
                                for (int s = 0; s < 2; ++s)
                                    for (int j = 0; j + 1 < type.nf; ++j)
                                        if (!(b.m_side_parts[3 * s + j].ChosenElements() & BAN_ELEM_HANDRAIL) ||
                                            !(b.m_side_parts[3 * s + j + 1].ChosenElements() & BAN_ELEM_HANDRAIL))
                                            judged_corners[2 * s + j] = Corner{};
                                const bool placed = !(winding ? DinRejectsPlacement(*c.Doc().m_stair)
                                                              : DinRejectsPlacement(*c.Doc().m_rect_stair));
                                const RowMeasure m = MeasureRow(judged, type.nf, storey, judged_corners,
                                                                std::vector<Corner>(4), held_back_said, placed);
                                ASSERT_EQ(NoOpRecalculation(c.Doc()), 0);
                                const auto [d, at] = Difference(on, PointsOf(b));
                                if (!switching) {
                                    // The stair never switched: the rows measured are those it
                                    // gives a sound railing by a no-op recalculation.
                                    if (!m.Sound() || d > 0.01)
                                        break;
                                    continue;
                                }
                                ++rows;
                                if (d > 0.01) {
                                    ++moved;
                                    if (d > worst) {
                                        worst = d;
                                        worst_at = name + ", " + at;
                                    }
                                    if (print)
                                        std::printf("moved %.3f at %s: %s\n", d, at.c_str(), name.c_str());
                                }
                                if (!m.Sound()) {
                                    ++unsound;
                                    std::string broken;
                                    for (int r = 0; r < Built; ++r)
                                        if (m.fails[r])
                                            broken += std::string("\n  ") + kRuleNames[r] + ": " +
                                                      std::to_string(m.worst[r]) + " at " + m.where[r];
                                    ADD_FAILURE() << "not sound" << broken;
                                }
                                // Nothing in between: the railing it was, the post moved by hand
                                // included.
                                // (The stairwell's middle flight keeping its fill without its
                                // handrail stands on posts laid for its longer post range, and
                                // on posts laid for the handrail's range again when it comes back.)
                                if (ed.op == 0 && sw != Switch::SideOnFirstFlight && sw != Switch::StairwellHandrail &&
                                    Difference(start, on).first > 0.01) {
                                    ++not_kept;
                                    ADD_FAILURE() << "not kept: " << Difference(start, on).second;
                                }
                                // The side not switched keeps what it had.
                                const int other = sw == Switch::Side ? 1 - side : -1;
                                if (other >= 0 && Difference(SideOf(off, other), SideOf(on, other)).first > 0.01) {
                                    ++other_moved;
                                    ADD_FAILURE() << "the other side moved: "
                                                  << Difference(SideOf(off, other), SideOf(on, other)).second;
                                }
                            }
                        }
    if (print)
        std::printf("rows %d: moved by a no-op recalculation %d (worst %.3f at %s), after switching off %d, not "
                    "sound %d, not kept %d, other side moved %d\n",
                    rows, moved, worst, worst_at.c_str(), moved_off, unsound, not_kept, other_moved);
    EXPECT_GE(rows, 2098);
    EXPECT_EQ(moved, 0) << "worst " << worst << " mm at " << worst_at;
}
