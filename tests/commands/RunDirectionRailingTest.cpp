// The railing after the run direction is set on a stair whose railing was already laid out
// (handrail distances, turn angles, widths edited before): it is the railing of the same stair
// made to that side with the same edits, all along its lines, at its corners and in its posts.
// And the joints at the corners after an edit: joined within 1 mm, or left open with the
// open-connection warning of the edit that opened them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "foundation/core/KCNotifier.h"
#include "model/railing/ACBanister.h"
#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

// --- the edits, as the dialogs and the pane call them ---

void SetDistances(CommandDoc& c, double dhr, double dhr_post)
{
    c.m_runner.On<DlgBanHandrailRecord>([=](DlgBanHandrailRecord& r) {
        r.m_dhr = dhr;
        r.m_dhr_post = dhr_post;
        return KC_IDOK;
    });
    c.Doc().EditBanisterHandrail(0, 0);
}

int PlanMeasure(CommandDoc& c, int code, double value, int all)
{
    c.m_runner.On<Dlg1DoubleRecord>([=](Dlg1DoubleRecord& r) {
        r.m_value = value;
        r.m_check = all;
        return KC_IDOK;
    });
    return c.Doc().IsActiveKind(KC_KIND_STAIR) ? c.Doc().EditStairMeasure(code, 0)
                                                : c.Doc().EditRectStairMeasure(code, 0);
}

ACBanister& Railing(CommandDoc& c)
{
    return c.Doc().IsActiveKind(KC_KIND_STAIR) ? c.Doc().m_stair->m_banister : c.Doc().m_rect_stair->m_banister;
}

// --- measuring ---

double PointToSegment(const BCLinePoint& p, const BCLinePoint& a, const BCLinePoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    const double l2 = dx * dx + dy * dy + dz * dz;
    double t = l2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy, p.z - a.z - t * dz);
}

// How far a point of one line lies from the other line, at most (both ways).
double LineDistance(const KCPointLine& a, const KCPointLine& b)
{
    if (a.m_npoints == 0 && b.m_npoints == 0)
        return 0.0;
    if (a.m_npoints == 0 || b.m_npoints == 0)
        return 1e9;
    auto one_way = [](const KCPointLine& p, const KCPointLine& q) {
        double worst = 0.0;
        for (int i = 0; i < p.m_npoints; ++i) {
            double best = 1e18;
            if (q.m_npoints == 1)
                best = PointToSegment(p.m_points[i], q.m_points[0], q.m_points[0]);
            for (int j = 0; j + 1 < q.m_npoints; ++j)
                best = std::min(best, PointToSegment(p.m_points[i], q.m_points[j], q.m_points[j + 1]));
            worst = std::max(worst, best);
        }
        return worst;
    };
    return std::max(one_way(a, b), one_way(b, a));
}

struct Lines {
    KCPointLine hr, lower, upper;
};

// The stair's placement: plan origin and start direction; points are compared in its frame.
struct Frame {
    double x0 = 0.0, y0 = 0.0, a0 = 0.0;
    void ToLocal(double& x, double& y) const
    {
        const double dx = x - x0, dy = y - y0;
        x = dx * std::cos(a0) - dy * std::sin(a0);
        y = dx * std::sin(a0) + dy * std::cos(a0);
    }
};

Lines LinesOf(const ACBanisterSidePart& sp, const Frame& f = {})
{
    Lines l;
    if (sp.m_valid_mask == 0)
        return l;
    if (sp.GetHandrail3DTopLine(l.hr, 0) == 0)
        l.hr.m_npoints = 0;
    if (sp.GetLowerFill3DLine(l.lower) == 0)
        l.lower.m_npoints = 0;
    if (sp.GetUpperFill3DLine(l.upper) == 0)
        l.upper.m_npoints = 0;
    for (KCPointLine* line : {&l.hr, &l.lower, &l.upper})
        for (int i = 0; i < line->m_npoints; ++i)
            f.ToLocal(line->m_points[i].x, line->m_points[i].y);
    return l;
}

// The largest difference between two railings: lines all along, posts, element words, joints.
struct RailingDiff {
    double lines = 0.0;
    double posts = 0.0;
    int words = 0;
    std::string where;
};

RailingDiff Compare(const ACBanister& a, const Frame& fa, const ACBanister& b, const Frame& fb)
{
    RailingDiff d;
    for (int i = 0; i < 6; ++i) {
        const ACBanisterSidePart& p = a.m_side_parts[i];
        const ACBanisterSidePart& q = b.m_side_parts[i];
        if (p.m_valid_mask != q.m_valid_mask || (p.m_r1 >= 0.0) != (q.m_r1 >= 0.0)) {
            ++d.words;
            d.where += " words" + std::to_string(i) + "(" + std::to_string(p.m_valid_mask) + "/" +
                       std::to_string(q.m_valid_mask) + " " + std::to_string(int(p.m_r1)) + "/" + std::to_string(int(q.m_r1)) + ")";
        }
        const Lines la = LinesOf(p, fa), lb = LinesOf(q, fb);
        const double l = std::max({LineDistance(la.hr, lb.hr), LineDistance(la.lower, lb.lower),
                                   LineDistance(la.upper, lb.upper)});
        if (l > d.lines) {
            d.lines = l;
            d.where += " lines" + std::to_string(i);
        }
        if (p.m_nposts != q.m_nposts) {
            d.posts = 1e9;
            d.where += " nposts" + std::to_string(i);
        } else {
            for (int k = 0; k < p.m_nposts; ++k) {
                const PostRecord& x = p.m_posts[k];
                const PostRecord& y = q.m_posts[k];
                double x1 = x.m_x, y1 = x.m_y, x2 = y.m_x, y2 = y.m_y;
                fa.ToLocal(x1, y1);
                fb.ToLocal(x2, y2);
                d.posts = std::max(d.posts, std::hypot(x1 - x2, y1 - y2, x.m_z - y.m_z));
            }
        }
    }
    return d;
}

// How far apart the handrail ends lie at each corner of both sides (-1: a flight without a
// handrail line there).
struct Corners {
    double gap[2][2] = {{-1.0, -1.0}, {-1.0, -1.0}};
    bool joined[2][2] = {{false, false}, {false, false}};  // by the end values of both flights
};

Corners CornersOf(const ACBanister& ban)
{
    Corners c;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k + 1 < ban.m_nflights; ++k) {
            const ACBanisterSidePart& p = ban.m_side_parts[3 * s + k];
            const ACBanisterSidePart& q = ban.m_side_parts[3 * s + k + 1];
            if (!(p.m_valid_mask & BAN_ELEM_HANDRAIL) || !(q.m_valid_mask & BAN_ELEM_HANDRAIL))
                continue;
            const Lines a = LinesOf(p), b = LinesOf(q);
            if (a.hr.m_npoints == 0 || b.hr.m_npoints == 0)
                continue;
            c.joined[s][k] = p.m_r1 >= 0.0 && q.m_r0 >= 0.0;
            const BCLinePoint& e = a.hr.m_points[a.hr.m_npoints - 1];
            const BCLinePoint& f = b.hr.m_points[0];
            c.gap[s][k] = std::hypot(e.x - f.x, e.y - f.y, e.z - f.z);
        }
    return c;
}

bool Warned(const CommandDoc& c)
{
    for (const std::u16string& t : c.m_notes.m_texts)
        if (t == KC_TEXT_OPEN_CONNECTIONS)
            return true;
    return false;
}

Frame FrameOf(CommandDoc& c)
{
    CKalvornDoc& d = c.Doc();
    if (d.IsActiveKind(KC_KIND_STAIR))
        return {d.m_stair->m_x0, d.m_stair->m_y0, d.m_stair->m_a0};
    return {d.m_rect_stair->m_x0, d.m_rect_stair->m_y0, d.m_rect_stair->m_a0};
}

struct Edit {
    std::string name;
    std::function<void(CommandDoc&)> apply;
};

std::vector<Edit> Edits()
{
    std::vector<Edit> e;
    e.push_back({"none", [](CommandDoc&) {}});
    for (double d : {-300.0, -150.0, 150.0, 300.0}) {
        e.push_back({"both distances " + std::to_string(int(d)), [d](CommandDoc& c) { SetDistances(c, d, d); }});
        e.push_back({"edge distance " + std::to_string(int(d)), [d](CommandDoc& c) { SetDistances(c, d, 0.0); }});
    }
    for (double a : {45.0, 120.0, 135.0})
        e.push_back({"angles " + std::to_string(int(a)), [a](CommandDoc& c) {
                         PlanMeasure(c, 20, a, 0);
                         if (Railing(c).m_nflights == 3)
                             PlanMeasure(c, 21, a, 0);
                     }});
    for (double w : {800.0, 1200.0})
        e.push_back({"widths " + std::to_string(int(w)), [w](CommandDoc& c) { PlanMeasure(c, 7, w, 1); }});
    e.push_back({"300 then 120, 800", [](CommandDoc& c) {
                     SetDistances(c, 300.0, 300.0);
                     PlanMeasure(c, 20, 120.0, 0);
                     PlanMeasure(c, 7, 800.0, 1);
                 }});
    e.push_back({"135, 1200 then 150", [](CommandDoc& c) {
                     PlanMeasure(c, 20, 135.0, 0);
                     PlanMeasure(c, 7, 1200.0, 1);
                     SetDistances(c, 150.0, 150.0);
                 }});
    return e;
}

struct Shape {
    const char* name;
    int kind;
    int nflights;
};

const Shape kShapes[] = {{"winding 1", KC_KIND_STAIR, 1},
                         {"winding 2", KC_KIND_STAIR, 2},
                         {"winding 3", KC_KIND_STAIR, 3},
                         {"rectangular 2", KC_KIND_RECT_STAIR, 2},
                         {"rectangular 3", KC_KIND_RECT_STAIR, 3}};

std::unique_ptr<CommandDoc> Made(const Shape& s, int direction)
{
    StairSetup st;
    st.kind = s.kind;
    st.nflights = s.nflights;
    st.direction = direction;
    return std::make_unique<CommandDoc>(st);
}

// Made to one side, edited, then set to the other side through the properties pane: the railing
// of the stair made to that other side with the same edits, all along its lines (handrail, upper
// and lower fill), in its posts, its element words and its joints; and the reverse.
TEST(RunDirectionRailing, SetToTheOtherSideIsTheRailingMadeToThatSide)
{
    for (const Shape& s : kShapes)
        for (int from : {1, -1})
            for (const Edit& e : Edits()) {
                const std::string what = std::string(s.name) + (from > 0 ? ", right to left, " : ", left to right, ") + e.name;
                auto set = Made(s, from);
                e.apply(*set);
                set->Reset();
                ASSERT_EQ(set->Doc().SetDirection(-from), KC_CMD_DONE) << what;
                auto made = Made(s, -from);
                e.apply(*made);
                const RailingDiff d = Compare(Railing(*set), FrameOf(*set), Railing(*made), FrameOf(*made));
                EXPECT_LT(d.lines, 0.01) << what << d.where;
                EXPECT_LT(d.posts, 0.01) << what << d.where;
                EXPECT_EQ(d.words, 0) << what << d.where;
                // The mirrored railing joins where the one made to that side joins: no warning.
                EXPECT_FALSE(Warned(*set)) << what;
            }
}

// After an edit through the dialogs and the pane, a corner where the handrail ends met before it
// (a rectangular stair's one rise at its landing included) still meets within 1 mm, or the
// handrail is left open there ("Handlauf: offen") and the edit gives the open-connection warning.
struct JointCase {
    const char* name;
    Shape shape;
    std::function<void(CommandDoc&)> edit;
    bool warns;  // the edit leaves a corner open that met before
};

void PrintTo(const JointCase& k, std::ostream* os) { *os << k.name; }

std::vector<JointCase> JointCases()
{
    const Shape w2{"winding 2", KC_KIND_STAIR, 2}, w3{"winding 3", KC_KIND_STAIR, 3};
    const Shape r2{"rectangular 2", KC_KIND_RECT_STAIR, 2}, r3{"rectangular 3", KC_KIND_RECT_STAIR, 3};
    auto dist = [](double d, double p) { return [=](CommandDoc& c) { SetDistances(c, d, p); }; };
    auto left_after = [](double d) {
        return [=](CommandDoc& c) {
            SetDistances(c, d, d);
            c.Doc().SetDirection(-1);
        };
    };
    auto plan = [](int code, double v, int all) { return [=](CommandDoc& c) { PlanMeasure(c, code, v, all); }; };
    return {
        {"winding 2, both distances -300", w2, dist(-300.0, -300.0), false},
        // 300 off the inner edge the handrail passes none of the winders at the inner corner:
        // joined it would climb them in a piece of 85 degrees, so it is left open there.
        {"winding 2, both distances 300", w2, dist(300.0, 300.0), true},
        {"winding 2, edge distance 300", w2, dist(300.0, 0.0), true},
        {"winding 2, distance 300, then to the left", w2, left_after(300.0), true},
        {"winding 3, both distances -150", w3, dist(-150.0, -150.0), false},
        // 150 off the inner edge, joined at one height, the middle flight's handrail stood 640 mm
        // over its own nosing line at the first corner and 1287 at the second: left open there.
        {"winding 3, distance 150, then to the left", w3, left_after(150.0), true},
        {"winding 2, angle 120", w2, plan(20, 120.0, 0), false},
        {"winding 3, widths 800", w3, plan(7, 800.0, 1), false},
        {"rectangular 2, both distances -300", r2, dist(-300.0, -300.0), false},
        {"rectangular 2, both distances 150", r2, dist(150.0, 150.0), true},
        {"rectangular 2, distance 300, then to the left", r2, left_after(300.0), true},
        // The middle flight's inner side is 275 mm long: 150 mm off it both handrails would cross
        // in the well, so its railing is held back (and said so) and no corner is left to part.
        {"rectangular 3, both distances 150", r3, dist(150.0, 150.0), false},
        {"rectangular 2, angle 135", r2, plan(20, 135.0, 0), false},
        {"rectangular 3, widths 1200", r3, plan(7, 1200.0, 1), false},
        {"rectangular 2, first flight 2400 long", r2, plan(1, 2400.0, 0), false},
        // The landing moves up by three rises: the handrails' ends meet 32 mm apart in height
        // where they joined a rise apart, a joint the recalculation leaves open.
        {"rectangular 2, first flight 5000 long", r2, plan(1, 5000.0, 0), true},
    };
}

class JointTest : public testing::TestWithParam<JointCase> {};

TEST_P(JointTest, JoinedWithinAMillimetreOrLeftOpenWithTheWarning)
{
    const JointCase& k = GetParam();
    auto c = Made(k.shape, 1);
    const Corners before = CornersOf(Railing(*c));
    c->Reset();
    k.edit(*c);
    const ACBanister& ban = Railing(*c);
    const Corners after = CornersOf(ban);
    bool parted = false;
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j < 2; ++j) {
            if (before.gap[s][j] < 0.0 || after.gap[s][j] < 0.0)
                continue;
            // Joined before and left open by the recalculation, where the ends did not part:
            // shown open, and said as well.
            if (before.joined[s][j] && !after.joined[s][j]) {
                parted = true;
                EXPECT_TRUE(Warned(*c)) << k.name << (s == 0 ? ", inner" : ", outer") << " corner " << j + 1;
            }
            const std::string where = std::string(k.name) + (s == 0 ? ", inner" : ", outer") + " corner " +
                                      std::to_string(j + 1) + ": " + std::to_string(before.gap[s][j]) + " -> " +
                                      std::to_string(after.gap[s][j]) + " mm";
            if (after.gap[s][j] <= before.gap[s][j] + 1.0)
                continue;
            parted = true;
            // No room to join: open, shown as such, and said.
            EXPECT_LT(ban.m_side_parts[3 * s + j].m_r1, 0.0) << where;
            EXPECT_LT(ban.m_side_parts[3 * s + j + 1].m_r0, 0.0) << where;
            EXPECT_TRUE(Warned(*c)) << where;
        }
    EXPECT_EQ(parted, k.warns) << k.name;
    EXPECT_EQ(Warned(*c), k.warns) << k.name;
}

INSTANTIATE_TEST_SUITE_P(RunDirectionRailing, JointTest, testing::ValuesIn(JointCases()), cmdtest::CaseName<JointCase>);

}  // namespace
