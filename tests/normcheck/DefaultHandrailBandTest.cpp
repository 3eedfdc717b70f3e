// The default handrail of a stair with winding steps, measured along its whole lines: the
// handrail's 3D top line and the lower fill's 3D line of every flight, joined over the flight
// corners of a side, against the nosing line (the line through the nosings of the side, round
// the corners included) and the treads of the side lines. The norm checks measure at the nosings
// only; a default that a checking engineer would reject between them is caught here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/normcheck/HandrailWalk.h"
#include "tests/normcheck/NormFixtures.h"

using namespace normtest;
using namespace handrail_walk;

namespace {

// Every run of flights with a handrail on both sides of the stair.
Measures MeasureStair(const ACStair& s)
{
    Measures all;
    const ACBanister& b = s.m_banister;
    const int nf = s.m_info.m_nflights;
    int pieces = 0;
    for (int side = 0; side < 2; ++side) {
        for (int f = 0; f < nf;) {
            if (!(b.m_side_parts[3 * side + f].m_valid_mask & BAN_ELEM_HANDRAIL)) {
                ++f;
                continue;
            }
            int to = f + 1;
            while (to < nf && (b.m_side_parts[3 * side + to].m_valid_mask & BAN_ELEM_HANDRAIL))
                ++to;
            const Measures m = MeasureRun(b, side, f, to);
            pieces += m.pieces;
            all.Worst(m, "");
            f = to;
        }
    }
    all.pieces = pieces;
    return all;
}

Report DinReport(const ACStair& s, int cls)
{
    Report r;
    r.n = CheckStairBanisterDin18065(s, Limits(cls), r.data());
    return r;
}

struct TableStair {
    int nf, dir;
    double storey;  // 0: the rise count below on the default storey height
    int rises;
    std::string Name() const
    {
        return std::to_string(nf) + " flights, direction " + std::to_string(dir) +
               (storey > 0.0 ? ", storey " + std::to_string(static_cast<int>(storey))
                             : ", " + std::to_string(rises) + " rises");
    }
};

std::vector<TableStair> Table()
{
    std::vector<TableStair> t;
    for (int nf = 1; nf <= 3; ++nf)
        for (int dir : {1, -1}) {
            for (int h = 2400; h <= 3200; h += 50)
                t.push_back({nf, dir, static_cast<double>(h), 0});
            for (int r = 13; r <= 17; ++r)
                t.push_back({nf, dir, 0.0, r});
        }
    return t;
}

// The default winding stair of a row, at its storey height or rise count; none for the row of
// the rise count the stair is made with (the stair as made is a row at its own storey height),
// and none, with a failure, where the stair does not take the row's measure.
std::unique_ptr<ACStair> StairOfRow(const TableStair& c)
{
    auto w = WindingStair(c.nf, c.dir);
    if (c.storey > 0.0) {
        ACStairDim d(w->m_dim);
        d.m_storey_h = c.storey;
        if (w->RecalcFromNewDimensions(d, 1, 1) != 0) {
            ADD_FAILURE() << c.Name() << ": the storey height is not taken";
            return nullptr;
        }
        return w;
    }
    if (c.rises == w->m_dim.m_nrises)
        return nullptr;
    if (w->SetNRises(c.rises) != 0 || w->m_dim.m_nrises != c.rises) {
        ADD_FAILURE() << c.Name() << ": the rise count is not taken";
        return nullptr;
    }
    return w;
}

}  // namespace

// The default handrail of every stair a user reaches from a new one by the storey height or the
// rise count, on one to three flights and both run directions: round every flight corner at one
// height, over the nosing line (round the corners too) between 900 and 1150 and over every nosing
// between the height set and 100 above it, its lower fill on or above every tread, no kink over
// 35 degrees and never downhill, in few pieces. Measured along the whole lines.
TEST(DinRailing, DefaultWindingHandrailAlongItsWholeLine)
{
    const int most_pieces[] = {8, 11, 17};
    Measures worst[3];
    int stairs = 0;
    for (const TableStair& c : Table()) {
        auto w = StairOfRow(c);
        if (!w)
            continue;  // the stair as made, already measured at its own storey height
        ++stairs;
        const std::string at = c.Name();
        const Measures m = MeasureStair(*w);
        worst[c.nf - 1].Worst(m, at);
        EXPECT_TRUE(m.built) << at;
        EXPECT_LE(m.corner_step, 1.0) << at;
        EXPECT_LT(m.corner_gap, 1.0) << at;
        EXPECT_GE(m.over_line_lo, 900.0) << at;
        EXPECT_LE(m.over_line_hi, 1150.0) << at;
        EXPECT_GE(m.band_lo, -1e-6) << at;
        EXPECT_LE(m.band_hi, 100.0 + 1e-6) << at;
        EXPECT_LE(m.fill_depth, 1e-6) << at;
        EXPECT_LE(m.kink, 35.0 + 1e-6) << at;
        EXPECT_LE(m.drop, 1e-6) << at;
        // Two flights of 13 or 14 rises: their treads are long for the rise, and the fill over
        // the inner winders may pass the test cube no more than under the nosing line; the
        // handrail takes a piece or two more there.
        const bool long_treads = c.nf == 2 && (c.rises == 13 || c.rises == 14);
        EXPECT_LE(m.pieces, most_pieces[c.nf - 1] + (long_treads ? 2 : 0)) << at;
        for (int cls = 0; cls <= 3; ++cls) {
            const Report r = DinReport(*w, cls);
            EXPECT_TRUE(r.OkIn(NORM_DIN_RAILING_HEIGHTS)) << at << ", class " << cls << "\n" << r.Dump();
            EXPECT_TRUE(r.OkIn(NORM_DIN_HANDRAIL_HEIGHTS)) << at << ", class " << cls << "\n" << r.Dump();
        }
    }
    EXPECT_EQ(stairs, 126);
    for (int nf = 0; nf < 3; ++nf) {
        const Measures& m = worst[nf];
        RecordProperty("worst" + std::to_string(nf + 1),
                       "corner step " + std::to_string(m.corner_step) + ", over the nosing line " +
                           std::to_string(m.over_line_lo) + " to " + std::to_string(m.over_line_hi) +
                           ", over the nosings " + std::to_string(m.band_lo) + " to " + std::to_string(m.band_hi) +
                           ", fill below a tread " + std::to_string(m.fill_depth) + ", kink " +
                           std::to_string(m.kink) + ", fall " + std::to_string(m.drop) + ", pieces " +
                           std::to_string(m.pieces));
    }
}

// Side parts with few nosings or none (a short middle flight), and the largest handrail
// distances the handrail dialog takes on both sides: the default control points are laid out
// on every one of them without a fault, finite, in station order and within the count a side
// part holds, and the handrail runs on round the corners at one height or is left open there.
TEST(DinRailing, DefaultHandrailOnShortFlightsAndFarFromTheStair)
{
    int laid = 0, fewest = 1000;
    for (int nf = 2; nf <= 3; ++nf)
        for (int dir : {1, -1})
            for (double middle : {0.0, 2030.0, 2100.0, 2200.0, 2350.0})
                for (double dhr : {0.0, -300.0, 300.0})
                    for (double post : {0.0, 300.0}) {
                        auto w = WindingStair(nf, dir);
                        const std::string at = std::to_string(nf) + " flights, direction " + std::to_string(dir) +
                                               ", middle flight " + std::to_string(static_cast<int>(middle)) +
                                               ", handrail distance " + std::to_string(static_cast<int>(dhr)) +
                                               ", post distance " + std::to_string(static_cast<int>(post));
                        ACBanister& b = w->m_banister;
                        for (int side = 0; side < 2; ++side) {
                            b.m_side_parts[3 * side].m_dhr = dhr;
                            b.m_side_parts[3 * side].m_dhr_post = post;
                        }
                        b.m_io_different = 1;
                        ASSERT_EQ(b.Recalc(-1, -1), 0) << at;
                        ACStairDim d(w->m_dim);
                        if (middle > 0.0)
                            d.m_l[1] = middle;
                        d.m_storey_h += 50.0;
                        if (w->RecalcFromNewDimensions(d, 1, 1) != 0)
                            continue;  // a plan the stair does not take
                        ++laid;
                        for (int k = 0; k < 6; ++k) {
                            const ACBanisterSidePart& sp = b.m_side_parts[k];
                            const std::string part = at + ", side part " + std::to_string(k);
                            ASSERT_GE(sp.m_ncontrols, 0) << part;
                            ASSERT_LE(sp.m_ncontrols, BAN_MAX_CONTROLS) << part;
                            if (k % 3 < nf) {
                                int nosings = 0;
                                for (int i = 0; i < sp.m_line.m_npoints; i += 2)
                                    nosings += IsNosing(sp.m_line, i) ? 1 : 0;
                                fewest = std::min(fewest, nosings);
                            }
                            for (int i = 0; i < sp.m_ncontrols; ++i) {
                                const ControlRecord& c = sp.m_controls[i];
                                EXPECT_TRUE(std::isfinite(c.m_station) && std::isfinite(c.m_height) &&
                                            std::isfinite(c.m_extra_h))
                                    << part << ", point " << i;
                                if (i > 0) {
                                    EXPECT_GT(c.m_station, sp.m_controls[i - 1].m_station) << part << ", point " << i;
                                }
                            }
                        }
                        const Measures m = MeasureStair(*w);
                        if (m.built) {
                            // Joined at one height, or, where the distance cuts off winders the
                            // handrail could only climb over standing, left open and reported.
                            const bool open = (b.m_open_joints & (BAN_OPEN_HANDRAIL1 | BAN_OPEN_HANDRAIL2)) != 0;
                            EXPECT_TRUE(m.corner_step <= 1.0 || open) << at << ", corner step " << m.corner_step;
                            EXPECT_LE(m.drop, 1e-6) << at;
                        }
                    }
    EXPECT_GT(laid, 20);
    EXPECT_LE(fewest, 2);  // the short middle flight's inner side
}

namespace {

// What the default handrail's rules see of a stair, to compare a handrail with a point left out
// against it: the measures along the whole lines, the flights where the test cube passes under
// the fill, and the gaps of horizontal bars reported, each side part's (class 2).
struct RuleView {
    Measures m;
    std::vector<std::pair<std::int32_t, int>> cubes;
    std::vector<NormReportEntry> bars;
    bool heights_ok = true;  // railing and handrail heights OK in every class
};

RuleView View(const ACStair& s)
{
    RuleView v;
    v.m = MeasureStair(s);
    const Report r = DinReport(s, 2);
    for (std::int32_t edges : {NORM_DIN_LOWER_EDGES_INNER, NORM_DIN_LOWER_EDGES_OUTER})
        for (const NormReportEntry& e : r.FindingsIn(edges))
            if (e.id == NORM_DIN_CUBE_PASSES)
                v.cubes.emplace_back(edges, e.index);
    v.bars = r.FindingsIn(NORM_DIN_HORIZONTAL_BARS);
    for (int cls = 0; cls <= 3 && v.heights_ok; ++cls) {
        const Report c = cls == 2 ? r : DinReport(s, cls);
        v.heights_ok = c.OkIn(NORM_DIN_RAILING_HEIGHTS) && c.OkIn(NORM_DIN_HANDRAIL_HEIGHTS);
    }
    return v;
}

// A gap of horizontal bars reported wider than this is wider as the report shows it (one
// decimal).
constexpr double kShownBarGap = 0.05;

// Whether `after` keeps every rule of the default handrail where `before` keeps it, and breaks
// none further where `before` breaks it.
bool KeepsTheRules(const RuleView& before, const RuleView& after)
{
    const Measures& b = before.m;
    const Measures& a = after.m;
    const auto within_hi = [](double x, double limit, double was) { return x <= std::max(limit, was) + 1e-6; };
    const auto within_lo = [](double x, double limit, double was) { return x >= std::min(limit, was) - 1e-6; };
    if (!a.built || !within_hi(a.corner_step, 1.0, b.corner_step) || !within_hi(a.corner_gap, 1.0, b.corner_gap) ||
        !within_lo(a.over_line_lo, 900.0, b.over_line_lo) || !within_hi(a.over_line_hi, 1150.0, b.over_line_hi) ||
        !within_lo(a.band_lo, 0.0, b.band_lo) || !within_hi(a.band_hi, 100.0, b.band_hi) ||
        !within_hi(a.fill_depth, 0.0, b.fill_depth) || !within_hi(a.kink, 35.0, b.kink) ||
        !within_hi(a.drop, 0.0, b.drop))
        return false;
    for (const auto& c : after.cubes)
        if (std::find(before.cubes.begin(), before.cubes.end(), c) == before.cubes.end())
            return false;
    for (const NormReportEntry& e : after.bars) {
        const auto was = std::find_if(before.bars.begin(), before.bars.end(),
                                      [&](const NormReportEntry& x) { return x.id == e.id && x.index == e.index; });
        if (was == before.bars.end() || e.value > was->value + kShownBarGap)
            return false;
    }
    return after.heights_ok || !before.heights_ok;
}

// The largest height difference of two handrail top lines, at the points of both.
double Moved(const KCPointLine& a, const KCPointLine& b)
{
    double most = 0.0;
    for (const KCPointLine* l : {&a, &b})
        for (int i = 0; i < l->m_npoints; ++i) {
            const double s = l->m_points[i].station;
            most = std::max(most, std::fabs(a.GetZAtStation(s) - b.GetZAtStation(s)));
        }
    return most;
}

}  // namespace

// No needless joints in the default handrail: on every stair of the table no control point
// inside a side part (a joint of the handrail members) could be left out so that the handrail
// moves by less than 1 mm and still keeps every rule it keeps (and breaks none further). Three
// flights with 13 rises started outer flight 2 with 61.5 mm at 16.09 degrees and went on at
// 16.21 degrees, a piece the parts list made of its own.
TEST(DinRailing, DefaultWindingHandrailWithoutNeedlessJoints)
{
    int stairs = 0, tried = 0;
    for (const TableStair& c : Table()) {
        auto w = StairOfRow(c);
        if (!w)
            continue;
        ++stairs;
        const RuleView laid = View(*w);
        for (int k = 0; k < 6; ++k) {
            const ACBanisterSidePart& sp = w->m_banister.m_side_parts[k];
            if (k % 3 >= c.nf)
                continue;
            KCPointLine top;
            ASSERT_EQ(sp.GetHandrail3DTopLine(top, 0), 1);
            for (int i = 1; i + 1 < sp.m_ncontrols; ++i) {
                ACStair left(*w);
                ACBanisterSidePart& p = left.m_banister.m_side_parts[k];
                std::copy(p.m_controls + i + 1, p.m_controls + p.m_ncontrols, p.m_controls + i);
                --p.m_ncontrols;
                ASSERT_EQ(left.m_banister.Recalc(-1, -1), 0);
                KCPointLine without;
                ASSERT_EQ(p.GetHandrail3DTopLine(without, 0), 1);
                const double moved = Moved(top, without);
                if (moved >= 1.0)
                    continue;
                ++tried;
                EXPECT_FALSE(KeepsTheRules(laid, View(left)))
                    << c.Name() << ", side part " << k << ": the control point at " << sp.m_controls[i].m_station
                    << " moves the handrail by " << moved << " mm";
            }
        }
    }
    EXPECT_EQ(stairs, 126);
    RecordProperty("points_within_1mm", tried);
}

// A handrail moved out past the stair edge (both handrail distances negative) on a flight whose
// winders at both ends fan the outer side's treads out: the handrail runs past the last tread and
// on level to its end from the height it has there, so over every nosing under it, the last
// (the exit) included, it stands at most 100 above the height set, and 900-1150 over the
// nosing line; the DIN railing and handrail heights find nothing.
TEST(DinRailing, DefaultHandrailMovedOutPastTheStairEdgeKeepsItsBandToTheTop)
{
    for (int dir : {1, -1})
        for (double width : {800.0, 1000.0, 1200.0})
            for (double dhr : {-300.0, -150.0}) {
                auto w = WindingStair(1, dir);
                const std::string at = "direction " + std::to_string(dir) + ", width " +
                                       std::to_string(static_cast<int>(width)) + ", handrail distances " +
                                       std::to_string(static_cast<int>(dhr));
                ACBanister& b = w->m_banister;
                for (int side = 0; side < 2; ++side) {
                    b.m_side_parts[3 * side].m_dhr = dhr;
                    b.m_side_parts[3 * side].m_dhr_post = dhr;
                }
                ASSERT_EQ(b.Recalc(-1, -1), 0) << at;
                ACStairDim d(w->m_dim);
                for (double& v : d.m_w)
                    v = width;
                ASSERT_EQ(w->RecalcFromNewDimensions(d, 1, 1), 0) << at;
                for (int side = 0; side < 2; ++side) {
                    const std::string where = at + (side == 0 ? ", inner side" : ", outer side");
                    ASSERT_DOUBLE_EQ(b.m_side_parts[3 * side].m_dhr, dhr) << where;
                    const Measures m = MeasureRun(b, side, 0, 1, true);
                    ASSERT_TRUE(m.built) << where;
                    EXPECT_GE(m.over_line_lo, 900.0) << where;
                    EXPECT_LE(m.over_line_hi, 1150.0) << where;
                    EXPECT_LE(m.band_hi, 100.0 + 1e-6) << where;
                    EXPECT_LE(m.drop, 1e-6) << where;
                }
                for (int cls = 0; cls <= 3; ++cls) {
                    const Report r = DinReport(*w, cls);
                    EXPECT_TRUE(r.OkIn(NORM_DIN_RAILING_HEIGHTS)) << at << ", class " << cls << "\n" << r.Dump();
                    EXPECT_TRUE(r.OkIn(NORM_DIN_HANDRAIL_HEIGHTS)) << at << ", class " << cls << "\n" << r.Dump();
                }
            }
}
