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

#include "tests/normcheck/NormFixtures.h"

using namespace normtest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// One flight of a side: its handrail and lower fill lines, and where its stations lie on the
// side's developed run (the stations of the flight's side line moved on by `offset`).
struct Flight {
    const ACBanisterSidePart* sp = nullptr;
    KCPointLine handrail, fill;
    double offset = 0.0;
};

// The worst values of one side's default handrail (or of many, see Worst()).
struct Measures {
    double corner_step = 0.0;      // largest height step of the handrail at a flight corner
    double corner_gap = 0.0;       // largest plan gap there
    double over_line_lo = 1e300;   // least height of the handrail over the nosing line
    double over_line_hi = -1e300;  // greatest
    double band_lo = 1e300;        // least height over a nosing, less the height set
    double band_hi = -1e300;       // greatest
    double fill_depth = -1e300;    // deepest the lower fill runs below a tread's surface (< 0: above)
    double kink = 0.0;             // largest kink of the handrail in the side view, degrees
    double drop = 0.0;             // largest fall of the handrail along one of its pieces
    int pieces = 0;                // handrail pieces (straight members) of the side
    bool built = true;             // every line could be built
    std::string where;             // the stair the worst values were found on (set by Worst)

    void Worst(const Measures& m, const std::string& at)
    {
        auto up = [&](double& a, double b) {
            if (b > a) {
                a = b;
                where = at;
            }
        };
        up(corner_step, m.corner_step);
        up(corner_gap, m.corner_gap);
        over_line_lo = std::min(over_line_lo, m.over_line_lo);
        up(over_line_hi, m.over_line_hi);
        band_lo = std::min(band_lo, m.band_lo);
        up(band_hi, m.band_hi);
        up(fill_depth, m.fill_depth);
        up(kink, m.kink);
        up(drop, m.drop);
        pieces = std::max(pieces, m.pieces);
        built = built && m.built;
    }
};

// Height of a polyline of (run, height) points at run g; level beyond its ends.
double At(const std::vector<std::pair<double, double>>& line, double g)
{
    if (line.empty())
        return 0.0;
    if (g <= line.front().first)
        return line.front().second;
    for (std::size_t i = 1; i < line.size(); ++i)
        if (g <= line[i].first) {
            const auto& a = line[i - 1];
            const auto& b = line[i];
            const double d = b.first - a.first;
            return d < 1e-9 ? b.second : a.second + (g - a.first) * (b.second - a.second) / d;
        }
    return line.back().second;
}

bool IsNosing(const KCPointLine& l, int i)
{
    return i % 2 == 0 && !ACBanisterSidePart::IsCornerPoint(l, i);
}

// Measures the handrail of the flights `from` .. `to` - 1 of one side, which follow each other.
Measures MeasureRun(const ACBanister& b, int side, int from, int to)
{
    Measures m;
    std::vector<Flight> fl;
    for (int f = from; f < to; ++f) {
        Flight x;
        x.sp = &b.m_side_parts[3 * side + f];
        if (x.sp->GetHandrail3DTopLine(x.handrail, 0) != 1 || x.handrail.m_npoints < 2) {
            m.built = false;
            return m;
        }
        if ((x.sp->m_valid_mask & BAN_ELEM_FILL) && x.sp->GetLowerFill3DLine(x.fill) != 1)
            m.built = false;
        if (!fl.empty()) {
            const Flight& p = fl.back();
            const BCLinePoint& e = p.handrail.m_points[p.handrail.m_npoints - 1];
            const BCLinePoint& s = x.handrail.m_points[0];
            x.offset = p.offset + e.station - s.station;
            m.corner_step = std::max(m.corner_step, std::fabs(e.z - s.z));
            m.corner_gap = std::max(m.corner_gap, std::hypot(e.x - s.x, e.y - s.y));
        }
        fl.push_back(x);
    }
    // The handrail joined over the corners, and the nosing line, on the side's run.
    std::vector<std::pair<double, double>> rail, nosings;
    for (const Flight& x : fl) {
        for (int i = 0; i < x.handrail.m_npoints; ++i)
            rail.emplace_back(x.handrail.m_points[i].station + x.offset, x.handrail.m_points[i].z);
        const KCPointLine& l = x.sp->m_line;
        for (int i = 0; i < l.m_npoints; i += 2)
            if (IsNosing(l, i)) {
                nosings.emplace_back(l.m_points[i].station + x.offset, l.m_points[i].z);
                // Over each nosing, on the flight's own line (as the railing checks read it).
                const double h = x.handrail.GetZAtStation(l.m_points[i].station) - l.m_points[i].z;
                m.band_lo = std::min(m.band_lo, h - x.sp->m_hhr_step);
                m.band_hi = std::max(m.band_hi, h - x.sp->m_hhr_step);
            }
        // The lower fill over the treads of its flight: each tread runs level from its nosing
        // (or from the corner) to the point after it.
        if (x.fill.m_npoints >= 2) {
            const double f0 = x.fill.m_points[0].station, f1 = x.fill.m_points[x.fill.m_npoints - 1].station;
            for (int i = 0; i + 1 < l.m_npoints; i += 2) {
                const double a = std::max(l.m_points[i].station, f0);
                const double c = std::min(l.m_points[i + 1].station, f1);
                if (c < a)
                    continue;
                const double z = l.m_points[i].z;
                std::vector<double> at{a, c};
                for (int j = 0; j < x.fill.m_npoints; ++j)
                    if (x.fill.m_points[j].station > a && x.fill.m_points[j].station < c)
                        at.push_back(x.fill.m_points[j].station);
                for (double s : at)
                    m.fill_depth = std::max(m.fill_depth, z - x.fill.GetZAtStation(s));
            }
        }
    }
    std::stable_sort(nosings.begin(), nosings.end());
    // Over the nosing line, at every point of both lines from the first nosing to the last.
    if (nosings.size() >= 2) {
        const double g0 = nosings.front().first, g1 = nosings.back().first;
        auto over = [&](double g) {
            if (g < g0 - 1e-9 || g > g1 + 1e-9)
                return;
            const double h = At(rail, g) - At(nosings, g);
            m.over_line_lo = std::min(m.over_line_lo, h);
            m.over_line_hi = std::max(m.over_line_hi, h);
        };
        for (const auto& p : rail)
            over(p.first);
        for (const auto& p : nosings)
            over(p.first);
    }
    // Kinks and falls in the side view; the pieces of straight handrail.
    double prev = 0.0;
    bool have = false;
    for (std::size_t i = 1; i < rail.size(); ++i) {
        const double dg = rail[i].first - rail[i - 1].first, dz = rail[i].second - rail[i - 1].second;
        // A tail of a hundredth of a millimetre where a line is extended to its end is no piece.
        if (dg < 1.0)
            continue;
        ++m.pieces;
        m.drop = std::max(m.drop, -dz);
        const double a = std::atan2(dz, dg);
        if (have)
            m.kink = std::max(m.kink, std::fabs(a - prev) * 180.0 / kPi);
        prev = a;
        have = true;
    }
    return m;
}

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
        auto w = WindingStair(c.nf, c.dir);
        if (c.storey > 0.0) {
            ACStairDim d(w->m_dim);
            d.m_storey_h = c.storey;
            ASSERT_EQ(w->RecalcFromNewDimensions(d, 1, 1), 0) << c.Name();
        } else {
            if (c.rises == w->m_dim.m_nrises)
                continue;  // the stair as made, already measured at its own storey height
            ASSERT_EQ(w->SetNRises(c.rises), 0) << c.Name();
            ASSERT_EQ(w->m_dim.m_nrises, c.rises) << c.Name();
        }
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
// part holds, and the handrail runs on round the corners at one height.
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
                            EXPECT_LE(m.corner_step, 1.0) << at;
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
        auto w = WindingStair(c.nf, c.dir);
        if (c.storey > 0.0) {
            ACStairDim d(w->m_dim);
            d.m_storey_h = c.storey;
            ASSERT_EQ(w->RecalcFromNewDimensions(d, 1, 1), 0) << c.Name();
        } else {
            if (c.rises == w->m_dim.m_nrises)
                continue;
            ASSERT_EQ(w->SetNRises(c.rises), 0) << c.Name();
        }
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
