// Where a tread bears on its beams: the rule on synthetic outlines and beams, and the supports
// and warnings of the plans of real stairs (labels, pixels).

#include <cstdio>
#include <cstdlib>

#include "geometry/KIStep.h"
#include "model/ACRectStair.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIStair.h"
#include "views/design/ICStepSupports.h"

namespace {

using designtest::DesignView;

BCLine Seg(double x1, double y1, double x2, double y2)
{
    BCLine l;
    l.SetFromPoints(x1, y1, x2, y2);
    return l;
}

BCArcLine Polygon(std::initializer_list<std::pair<double, double>> pts)
{
    BCArcLine p;
    p.AllocElements(16);
    auto it = pts.begin();
    p.SetStart(it->first, it->second, 0.0);
    p.Clear();
    for (++it; it != pts.end(); ++it)
        p.LineTo(it->first, it->second);
    p.LineTo(pts.begin()->first, pts.begin()->second);
    return p;
}

// Saddled beams: the faces as x = x1 and x = x2 running in +y from y0 to y1.
struct SaddledCase {
    const char* name;
    BCArcLine outline;
    BCLine face1, face2;
    double support;
};

std::vector<SaddledCase> SaddledCases()
{
    const BCArcLine tread = Polygon({{0, 0}, {1000, 0}, {1000, 280}, {0, 280}});
    // A winder's tip: the wedge opens from (0, 0) to +x, ±0.1 x wide.
    const BCArcLine wedge = Polygon({{0, 0}, {1000, -100}, {1000, 100}});
    return {
        {"BeamUnderTheWholeTread", tread, Seg(100, -500, 100, 1000), Seg(140, -500, 140, 1000), 280.0},
        {"BeamUnderTheTipOfAWinder", wedge, Seg(50, -500, 50, 500), Seg(90, -500, 90, 500), 10.0},
        {"BeamBesideTheOutline", tread, Seg(1100, -500, 1100, 1000), Seg(1140, -500, 1140, 1000), 0.0},
        {"FaceOnTheOutline", tread, Seg(0, -500, 0, 1000), Seg(40, -500, 40, 1000), 280.0},
        {"FaceWithinTheTolerance", tread, Seg(-0.005, -500, -0.005, 1000), Seg(39.995, -500, 39.995, 1000), 280.0},
        {"FaceJustOutside", tread, Seg(-0.05, -500, -0.05, 1000), Seg(39.95, -500, 39.95, 1000), 0.0},
        {"BeamEndingUnderTheTread", tread, Seg(100, -500, 100, 120), Seg(140, -500, 140, 150), 120.0},
        {"SlantedBeam", tread, Seg(100, -100, 600, 400), Seg(100 + 20 * std::sqrt(2.0), -100 - 20 * std::sqrt(2.0), 600 + 20 * std::sqrt(2.0), 400 - 20 * std::sqrt(2.0)), 280.0 * std::sqrt(2.0) - 40.0},
    };
}

class SaddledSupport : public testing::TestWithParam<SaddledCase> {};

TEST_P(SaddledSupport, BothFacesInsideTheOutline)
{
    const SaddledCase& c = GetParam();
    std::vector<ICStepSupport> pieces;
    EXPECT_NEAR(ICSaddledSupport(c.outline, c.face1, c.face2, &pieces), c.support, 0.05);
    double sum = 0.0;
    for (const ICStepSupport& p : pieces) {
        sum += p.length;
        // The lines across the beam run from face to face.
        EXPECT_NEAR(p.start.m_length, 40.0, 0.05);
        EXPECT_NEAR(p.end.m_length, 40.0, 0.05);
    }
    EXPECT_NEAR(sum, c.support, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Rule, SaddledSupport, testing::ValuesIn(SaddledCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A mitre: two beams meet under a shallow tread, each carrying a part that alone falls short of
// the profile width; together they reach it.
TEST(SaddledSupport, AMitreWhoseTwoBeamsEachCarryPart)
{
    const BCArcLine tread = Polygon({{0, 0}, {1000, 0}, {1000, 60}, {0, 60}});
    const double first = ICSaddledSupport(tread, Seg(100, -500, 100, 20), Seg(140, -500, 140, 30));
    const double second = ICSaddledSupport(tread, Seg(100, 20, 100, 500), Seg(140, 30, 140, 500));
    EXPECT_NEAR(first, 20.0, 1e-6);
    EXPECT_NEAR(second, 30.0, 1e-6);
    EXPECT_LT(first, 40.0);
    EXPECT_LT(second, 40.0);
    EXPECT_GE(first + second, 40.0);
}

// Lateral beams: the face towards the steps at x = -10, the other face 40 further out; the step
// distance 10 puts the step's edge on x = 0.
struct LateralCase {
    const char* name;
    BCArcLine edge;
    double support;
    double tol;
};

BCArcLine Arc(double cx, double cy, double r, double half_deg)
{
    const double a = half_deg * std::numbers::pi / 180.0;
    BCArcLine p;
    p.AllocElements(8);
    p.SetStart(cx - r * std::cos(a), cy - r * std::sin(a), 0.0);
    p.Clear();
    if (!p.ArcToAroundCentre(1, cx - r * std::cos(a), cy + r * std::sin(a), cx, cy))
        p.ArcToAroundCentre(0, cx - r * std::cos(a), cy + r * std::sin(a), cx, cy);
    return p;
}

BCArcLine Straight(double x1, double y1, double x2, double y2)
{
    BCArcLine p;
    p.AllocElements(4);
    p.SetLine(x1, y1, x2, y2);
    return p;
}

std::vector<LateralCase> LateralCases()
{
    // Touching the line x = 0 at its tangent point: within 1 mm over 2 · sqrt(2 · 300 · 1).
    const double touch = 2.0 * 300.0 * std::acos(1.0 - 1.0 / 300.0);
    return {
        {"EdgeAtTheGap", Straight(0, 0, 0, 280), 280.0, 1e-6},
        {"EdgeWithinOneMillimetre", Straight(0.9, 0, 0.9, 280), 280.0, 1e-6},
        {"EdgeTwoMillimetresOff", Straight(2, 0, 2, 280), 0.0, 1e-6},
        {"EdgeOnTheWrongSide", Straight(-20, 0, -20, 280), 0.0, 1e-6},
        {"EdgeBeyondTheFace", Straight(0, 900, 0, 1200), 100.0, 1e-6},
        {"ArcTouchingTheFace", Arc(300, 140, 300, 30), touch, 0.5},
    };
}

class LateralSupport : public testing::TestWithParam<LateralCase> {};

TEST_P(LateralSupport, EdgeAtTheStepDistanceFromTheFace)
{
    const LateralCase& c = GetParam();
    const BCLine face = Seg(-10, -500, -10, 1000), other = Seg(-50, -500, -50, 1000);
    std::vector<ICStepSupport> pieces;
    EXPECT_NEAR(ICLateralSupport(c.edge, face, other, 10.0, &pieces), c.support, c.tol);
    for (const ICStepSupport& p : pieces) {
        EXPECT_NEAR(p.start.m_x1, -10.0, 1e-6);
        EXPECT_NEAR(p.start.m_length, 40.0, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Rule, LateralSupport, testing::ValuesIn(LateralCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StepSupportPath, ArcsBecomeChordsOfAtMostOneDegree)
{
    const BCArcLine arc = Arc(0, 0, 1000, 10);
    std::vector<double> xy;
    ICFlattenPath(arc, xy);
    ASSERT_GE(xy.size(), 2u * 21u);
    for (size_t i = 0; i < xy.size(); i += 2)
        EXPECT_NEAR(std::hypot(xy[i], xy[i + 1]), 1000.0, 1e-6);
    for (size_t i = 2; i < xy.size(); i += 2)
        EXPECT_LE(std::hypot(xy[i] - xy[i - 2], xy[i + 1] - xy[i - 1]), 2000.0 * std::sin(0.5 * std::numbers::pi / 180.0) + 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Real stairs

cmdtest::StairSetup StairOf(int kind, int type, int flights = 3)
{
    cmdtest::StairSetup s;
    s.kind = kind;
    s.constr_type = type;
    s.nflights = flights;
    return s;
}

struct Bound {
    KIStep steps;
    const ACConstr* constr = nullptr;
    int nflights = 0;
};

Bound Bind(DesignView& v)
{
    Bound b;
    CKalvornDoc& d = v.Doc();
    if (d.m_rect_stair) {
        b.steps.CreateRect(d.m_rect_stair.get());
        b.constr = &d.m_rect_stair->m_constr;
        b.nflights = d.m_rect_stair->m_info.m_nflights;
    } else {
        b.steps.Create(d.m_stair.get());
        b.constr = &d.m_stair->m_constr;
        b.nflights = d.m_stair->m_info.m_nflights;
    }
    return b;
}

// A step of a straight run: a four-sided outline whose front and rear edges are parallel.
bool StraightRun(const KIStep& steps, int n)
{
    BCArcLine out;
    double h = 0.0;
    int rear = 0;
    if (!steps.GetStepOutline(n, out, h, rear) || out.m_cnt != 4)
        return false;
    for (int k = 0; k < 4; ++k)
        if (!out.m_elements[k].IsStraight())
            return false;
    const double d = BCArcLine::NormAngle(out.m_elements[0].sa - out.m_elements[rear].sa);
    return std::fabs(std::fabs(d) - std::numbers::pi) < 1e-3 || std::fabs(d) < 1e-3;
}

struct Labelled {
    int step, side;
    double sum;
};

std::vector<Labelled> LabelledSteps(DesignView& v)
{
    Bound b = Bind(v);
    std::vector<Labelled> out;
    ICStepSupportResult r;
    for (int i = 0; i < b.steps.m_nsteps; ++i)
        if (ICCalcStepSupports(b.steps, *b.constr, b.nflights, i, r))
            for (int s = 0; s < 2; ++s)
                if (!r.rests[s])
                    out.push_back({i, s, r.sum[s]});
    return out;
}

std::string Describe(const std::vector<Labelled>& l)
{
    std::string s;
    for (const Labelled& x : l) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " step %d %s %.1f mm;", x.step + 1, x.side ? "outer" : "inner", x.sum);
        s += buf;
    }
    return s.empty() ? " none" : s;
}

struct DefaultCase {
    const char* name;
    int kind, type;
    int walls = 0, nwlines = 0;
};

class DefaultStairSupports : public testing::TestWithParam<DefaultCase> {};

// The default stairs: no step of a straight run is labelled, every label stands where the rule
// finds a side short of its beams, and the view draws exactly those labels.
TEST_P(DefaultStairSupports, NoStepOfAStraightRunIsLabelled)
{
    const DefaultCase& c = GetParam();
    cmdtest::StairSetup setup = StairOf(c.kind, c.type);
    setup.walls = c.walls;
    setup.nwlines = c.nwlines;
    DesignView v(setup);
    const std::vector<Labelled> labelled = LabelledSteps(v);
    Bound b = Bind(v);
    for (const Labelled& l : labelled)
        EXPECT_FALSE(StraightRun(b.steps, l.step)) << "step " << l.step + 1;
    RecordProperty("labelled", Describe(labelled));
    std::printf("[ supports ] %s:%s\n", c.name, Describe(labelled).c_str());

    v.Show(261);
    v.Doc().m_view_request = 1;
    v.Paint();
    const std::u16string text = c.type == 1 ? KC_TEXT_BEAM_PROBLEM : KC_TEXT_STEP_OFF_SUPPORT;
    int shown = 0;
    for (const std::string& l : v.Labels())
        shown += l == KCToUtf8(text.c_str());
    EXPECT_EQ(shown, static_cast<int>(labelled.size()));

    // Every support stretch is drawn across its beam in the beam's colour.
    ICStepSupportResult r;
    int probed = 0, hits = 0;
    for (int i = 0; i < b.steps.m_nsteps; ++i) {
        if (!ICCalcStepSupports(b.steps, *b.constr, b.nflights, i, r))
            continue;
        for (const ICStepSupport& p : r.supports) {
            ++probed;
            hits += v.m_image.GetPixel(v.Px((p.start.m_x1 + p.start.m_x2) / 2), v.Py((p.start.m_y1 + p.start.m_y2) / 2)) ==
                    0x6699CCu;
        }
    }
    ASSERT_GT(probed, 0);
    EXPECT_GE(hits, probed * 3 / 4);  // a few lie under walls, numbers or other beams
}

INSTANTIATE_TEST_SUITE_P(Plans, DefaultStairSupports,
                         testing::Values(DefaultCase{"Winding0", KC_KIND_STAIR, 0},
                                         DefaultCase{"Winding1", KC_KIND_STAIR, 1},
                                         DefaultCase{"Winding2", KC_KIND_STAIR, 2},
                                         DefaultCase{"Rect0", KC_KIND_RECT_STAIR, 0},
                                         DefaultCase{"Rect1", KC_KIND_RECT_STAIR, 1},
                                         DefaultCase{"Rect2", KC_KIND_RECT_STAIR, 2},
                                         DefaultCase{"Winding1Walls", KC_KIND_STAIR, 1, 1},
                                         DefaultCase{"Rect0WallsTwoLandings", KC_KIND_RECT_STAIR, 0, 1, 3},
                                         DefaultCase{"Rect1WallsTwoLandings", KC_KIND_RECT_STAIR, 1, 1, 3},
                                         DefaultCase{"Rect2WallsTwoLandings", KC_KIND_RECT_STAIR, 2, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saddled beams flush with the inner edge (inner beam distance 0): the beam's outer face lies on
// the outline, which counts as inside, so every winder still rests on it.
TEST(StepSupportPlan, InnerBeamFlushWithTheEdgeStillCarriesTheWinders)
{
    DesignView v(StairOf(KC_KIND_STAIR, 0));
    ACStair& s = v.Stair();
    ACConstr c(s.m_constr);
    for (double& d : c.m_dinner_beam)
        d = 0.0;
    ASSERT_EQ(s.RecalcFromNewConstr(c), 0);
    const std::vector<Labelled> labelled = LabelledSteps(v);
    std::printf("[ supports ] Winding0, inner beam distance 0:%s\n", Describe(labelled).c_str());
    EXPECT_TRUE(labelled.empty());
    Bound b = Bind(v);
    double least = 1e9;
    ICStepSupportResult r;
    for (int i = 0; i < b.steps.m_nsteps; ++i)
        if (ICCalcStepSupports(b.steps, *b.constr, b.nflights, i, r))
            least = std::min(least, r.sum[0]);
    std::printf("[ supports ] least inner support %.1f mm\n", least);
    EXPECT_GE(least, c.ProfileWidth());
}

// Lateral beams chosen for a rounded inner side (radius 300, set while the beams were saddled):
// the steps are laid out again without the rounding, as the stair opened from its file has them;
// the winders whose inner ends leave the straight faces are warned, in every view with the
// construction, and nowhere else.
TEST(StepSupportPlan, LateralBeamsBesideARoundedTurnWarnWhereTheEdgeLeavesTheFace)
{
    DesignView v(StairOf(KC_KIND_STAIR, 0));
    ASSERT_EQ(v.Doc().SetInnerRadius(300.0), KC_CMD_DONE);
    ACConstr c(v.Stair().m_constr);
    c.m_type = 1;
    ASSERT_EQ(v.Stair().RecalcFromNewConstr(c), 0);
    ASSERT_EQ(v.Stair().m_calc_state, 6);
    EXPECT_EQ(v.Stair().m_dim.m_inner_r, 0.0);
    const std::vector<Labelled> labelled = LabelledSteps(v);
    std::printf("[ supports ] Winding1, inner radius 300:%s\n", Describe(labelled).c_str());
    ASSERT_FALSE(labelled.empty());
    Bound b = Bind(v);
    for (const Labelled& l : labelled) {
        EXPECT_EQ(l.side, 0);
        EXPECT_FALSE(StraightRun(b.steps, l.step)) << "step " << l.step + 1;
        EXPECT_LT(l.sum, v.Stair().m_constr.ProfileWidth());
    }
    for (int item : {257, 258, 260, 261}) {
        v.Show(item);
        v.Paint();
        int shown = 0;
        for (const std::string& t : v.Labels())
            shown += t == KCToUtf8(KC_TEXT_BEAM_PROBLEM);
        EXPECT_EQ(shown, static_cast<int>(labelled.size())) << item;
        EXPECT_FALSE(v.HasLabel(KC_TEXT_STEP_OFF_SUPPORT));
    }
}

TEST(StepSupportPlan, LateralStringersHaveNoSupports)
{
    DesignView v(StairOf(KC_KIND_STAIR, 3));
    Bound b = Bind(v);
    ICStepSupportResult r;
    EXPECT_FALSE(ICCalcStepSupports(b.steps, *b.constr, b.nflights, 0, r));
    v.Show(261);
    v.Paint();
    EXPECT_FALSE(v.HasLabel(KC_TEXT_STEP_OFF_SUPPORT));
    EXPECT_FALSE(v.HasLabel(KC_TEXT_BEAM_PROBLEM));
}

TEST(StepSupportPlan, AStepWithoutOutlineIsSkipped)
{
    DesignView v(StairOf(KC_KIND_STAIR, 0));
    Bound b = Bind(v);
    ICStepSupportResult r;
    EXPECT_FALSE(ICCalcStepSupports(b.steps, *b.constr, b.nflights, b.steps.m_nsteps + 3, r));
    EXPECT_TRUE(r.supports.empty());
    KIStep unbound;
    EXPECT_FALSE(ICCalcStepSupports(unbound, *b.constr, b.nflights, 0, r));
}

}  // namespace
