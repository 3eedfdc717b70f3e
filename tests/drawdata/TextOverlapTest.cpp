// Drawings a workshop can use, on the default stairs of every kind: no two texts of a member
// drawing or of a floor plan stand on each other at the drawing's scale (the text boxes as the
// page renderer writes them, which the first test ties to the renderer), the export drawing
// fits a sheet, and the default spiral railing stands on posts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "drawdata/IDLayers.h"
#include "drawdata/IDMemberHelpers.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/file/BCDrawBlock.h"
#include "foundation/core/KCText.h"
#include "foundation/file/BCDrawRegistry.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "tests/drawdata/PlanFixture.h"
#include "tools/drawdump/DDViews.h"

namespace {

struct StairCase {
    int kind, flights;
};

std::vector<StairCase> DefaultStairs()
{
    return {{1000, 1}, {1000, 2}, {1000, 3}, {2000, 1}, {2000, 2}, {2000, 3}, {3000, 1}};
}

std::string Label(const StairCase& c) { return std::to_string(c.kind) + "/" + std::to_string(c.flights); }

// Builds a view of the default stair of the kind, flight count and construction type (-1 the
// kind's own) into the plan.
void BuildDefaultView(drawdump::Plan& plan, int kind, int flights, int type, int view)
{
    drawdump::StairChoice choice;
    choice.kind = kind;
    choice.flights = flights;
    choice.type = type;
    auto stairs = plantest::Default(choice);
    drawdump::PlanOptions o;
    o.view = view;
    plan.Build(*stairs, o);
}

// Overlaps inside every block of the registry whose name starts with one of the prefixes.
std::vector<std::string> MemberOverlaps(const IDStairDataGeneral& d, int n, const std::vector<std::string>& prefixes)
{
    std::vector<std::string> out;
    for (int i = 0; i < d.m_registry.GetBlockCount(); ++i) {
        const BCDrawBlock* b = d.m_registry.GetBlock(i);
        const std::string name = b->m_name;
        bool member = false;
        for (const std::string& p : prefixes)
            member |= name.starts_with(p);
        if (!member)
            continue;
        // (a box spans the text's advance, its glyphs' side bearings of about 0.1 mm included)
        for (const std::string& o : IDTextOverlaps(b, n, 0.1 * n))
            out.push_back(name + ": " + o);
    }
    return out;
}

TEST(TextBoxes, FollowTheRenderer)
{
    // A horizontal text read left to right stands above its anchor line; a line pointing left
    // reads the same way; a vertical one reads upwards.
    struct {
        double direction;
        double ux, uy;
    } cases[] = {{std::numbers::pi / 2, 1, 0}, {-std::numbers::pi / 2, 1, 0}, {0.0, 0, 1}, {std::numbers::pi, 0, 1}};
    for (const auto& c : cases) {
        const IDTextBox b = IDTextBoxAt(u"100", 0, 0, c.direction, 10, 0);
        // Centred on the anchor along the reading direction, above it across.
        const double along0 = b.x[0] * c.ux + b.y[0] * c.uy, along1 = b.x[1] * c.ux + b.y[1] * c.uy;
        EXPECT_NEAR(along0, -along1, 1e-9) << c.direction;
        EXPECT_GT(along1, along0) << c.direction;
        const double up = -b.x[3] * c.uy + b.y[3] * c.ux;
        EXPECT_NEAR(up, 12.5, 1e-9) << c.direction;
    }
    const IDTextBox a = IDTextBoxAt(u"1016", 0, 0, std::numbers::pi / 2, 50, 1);
    IDTextBox b = IDTextBoxAt(u"1052", 36, 0, std::numbers::pi / 2, 50, 1);
    EXPECT_TRUE(IDTextBoxesOverlap(a, b, 1.0));
    b = IDTextBoxAt(u"1052", 36, 60, std::numbers::pi / 2, 50, 1);
    EXPECT_FALSE(IDTextBoxesOverlap(a, b, 1.0));
}

TEST(TextOverlaps, MemberDrawingsOfTheDefaultStairs)
{
    for (const StairCase& c : DefaultStairs()) {
        drawdump::StairChoice choice;
        choice.kind = c.kind;
        choice.flights = c.flights;
        auto stairs = plantest::Default(choice);
        for (int view : {drawdump::DD_VIEW_BANISTER_PARTS, drawdump::DD_VIEW_STRINGERS}) {
            drawdump::Plan plan;
            drawdump::PlanOptions o;
            o.view = view;
            plan.Build(*stairs, o);
            const auto overlaps = MemberOverlaps(plan.Data(), plan.Scale(),
                                                 {"HANDRAIL_", "UPPERBOOM_", "LOWERBOOM_", "FOOTBRACKET_", "FILLING_",
                                                  "POST_", "BASEPLATE_", "BRIDGE_", "BEAM", "STRINGER", "CHANNEL"});
            for (const std::string& s : overlaps)
                ADD_FAILURE() << Label(c) << " view " << view << " " << s;
        }
    }
}

// Every slanted cut of a railing member of the default stairs is labelled as the member's own
// cut gives it: its slant from square and the edge it leaves short (turn 0 the upper edge,
// 180 the lower one, at either end); a member carries no other cut label but at a post's
// kinked end.
TEST(CutLabels, RailingMembersOfTheDefaultStairsFollowTheirCuts)
{
    int checked = 0;
    for (const StairCase& c : DefaultStairs()) {
        drawdump::Plan plan;
        BuildDefaultView(plan, c.kind, c.flights, -1, drawdump::DD_VIEW_BANISTER_PARTS);
        const IDStairDataGeneral& d = plan.Data();
        for (int i = 0; i < d.m_registry.GetBlockCount(); ++i) {
            const BCDrawBlock* b = d.m_registry.GetBlock(i);
            const std::string name = b->m_name;
            const bool post = name.starts_with("POST_");
            if (!post && !name.starts_with("HANDRAIL_") && !name.starts_with("UPPERBOOM_") &&
                !name.starts_with("LOWERBOOM_") && !name.starts_with("FOOTBRACKET_") && !name.starts_with("FILLING_"))
                continue;
            const IDMember* m = d.m_parts.GetMember(std::atoi(name.c_str() + name.find('_') + 1));
            ASSERT_NE(m, nullptr) << name;
            std::vector<std::u16string> labels;
            for (int k = 0; k < b->m_count; ++k)
                if (b->m_list[k]->m_kind == BC_DRAW_DIM_ARC2)
                    labels.push_back(static_cast<const BCDrawDimArc1*>(b->m_list[k])->m_text);
            std::vector<std::u16string> expected;
            for (const auto& [cut, turn] : {std::pair{m->m_start_cut_angle, m->m_start_cut_turn},
                                            std::pair{m->m_end_cut_angle, m->m_end_cut_turn}}) {
                const double slant = std::fabs(90.0 - cut);
                if (slant <= 0.2)
                    continue;
                if (turn == 0.0 || std::fabs(turn) == 180.0)
                    expected.push_back(iddraw::CutAngleText(slant, turn == 0.0));
                else  // a cut turned across: seen in the second view, its slant only
                    expected.push_back(iddraw::CutAngleText(slant, true).substr(0, 5));
            }
            // Full labels first: a cut seen across, known by its slant only, takes what is left.
            std::stable_sort(expected.begin(), expected.end(),
                             [](const std::u16string& x, const std::u16string& y) { return x.size() > y.size(); });
            for (const std::u16string& e : expected) {
                const auto hit = std::find_if(labels.begin(), labels.end(),
                                              [&](const std::u16string& l) { return l.starts_with(e); });
                if (hit == labels.end()) {
                    ADD_FAILURE() << Label(c) << " " << name << ": no label " << KCToUtf8(e);
                    continue;
                }
                labels.erase(hit);
                ++checked;
            }
            // A post's end under a kink of the handrail (or over one of the stringer) is listed
            // square, its two planes carried by a coping; the drawing draws it through the kink
            // and labels each plane that is not square. Any other end drawn slanted is a cut the
            // member has not got.
            const int flags = post ? m->m_side_part.m_outline_flags : 0;
            const std::size_t kinked = ((flags & 1) ? 2 : 0) + ((flags & 2) ? 2 : 0);
            if (flags & 1) {
                const SidePartGeometry& g = m->m_side_part;
                const double kink = g.m_edge2.m_start.y;
                const std::size_t sloped = (std::fabs(g.m_edge0.m_start.y - kink) > 1e-6 ? 1 : 0) +
                                           (std::fabs(g.m_edge1.m_start.y - kink) > 1e-6 ? 1 : 0);
                EXPECT_GE(labels.size(), sloped) << Label(c) << " " << name << ": a plane of the top unlabelled";
            }
            for (std::size_t k = kinked; k < labels.size(); ++k)
                ADD_FAILURE() << Label(c) << " " << name << ": label " << KCToUtf8(labels[k]) << " without a cut";
        }
    }
    EXPECT_GT(checked, 100);
}

// The frames of the numbers of beams, stringers and profiles that stand on the frame of a step
// number, as drawn round them on the page: "label | step number" lines.
std::vector<std::string> LabelFramesOnStepNumbers(const BCDrawBlock* floorplan, int n)
{
    auto framed = [&](int layer) {
        std::vector<IDTextBox> out;
        for (const BCDrawObject* o : plantest::OfKindOnLayer(floorplan, BC_DRAW_TEXT_CENTER_BOX, layer)) {
            const auto* t = static_cast<const BCDrawTextLeft*>(o);
            out.push_back(IDTextFrameAt(t->m_text, t->m_x, t->m_y, t->m_style->m_size * n));
        }
        return out;
    };
    std::vector<std::string> out;
    for (const IDTextBox& label : framed(ID_LAYER_FLOORPLAN_BEAMS))
        for (const IDTextBox& step : framed(ID_LAYER_FLOORPLAN_STAIR))
            if (IDTextBoxesOverlap(label, step, 0.0))
                out.push_back(KCToUtf8(label.text) + " | " + KCToUtf8(step.text));
    return out;
}

// The floor plans of the default stairs, with every construction of kinds 1000 and 2000 and
// every plan (steps and construction, steps, construction): no two texts come closer than
// 0.2 mm, and the frame of a beam's or stringer's number stands on no step number's frame.
TEST(TextOverlaps, FloorPlansOfTheDefaultStairs)
{
    for (const StairCase& c : DefaultStairs())
        for (int type : {0, 1, 2, 3}) {
            if (c.kind == 3000 && type > 0)
                continue;
            for (int plan_type : {0, 1, 2}) {
                drawdump::StairChoice choice;
                choice.kind = c.kind;
                choice.flights = c.flights;
                choice.type = c.kind == 3000 ? -1 : type;
                auto stairs = plantest::Default(choice);
                drawdump::Plan plan;
                drawdump::PlanOptions o;
                o.scale = 20;
                o.plan_type = plan_type;
                plan.Build(*stairs, o);
                const BCDrawBlock* page = plan.Data().GetPage(0);
                for (const std::string& s : IDTextOverlaps(page, plan.Scale(), -0.1 * plan.Scale()))
                    ADD_FAILURE() << Label(c) << " construction " << type << " plan " << plan_type << ": " << s;
                for (const std::string& s : LabelFramesOnStepNumbers(plantest::FloorPlan(plan.Data()), plan.Scale()))
                    ADD_FAILURE() << Label(c) << " construction " << type << " plan " << plan_type << ": frames " << s;
            }
        }
}

// A two-flight winding stair of storey 2600 and flight widths 900 with stringers (saddled and
// lateral, running either way) at 1 : 20: every stringer number stands clear of every step
// number, frames included, and no two texts of the plan stand on each other.
TEST(TextOverlaps, StringerNumbersOfANarrowTwoFlightStair)
{
    for (int type : {2, 3})
        for (int dir : {1, -1}) {
            SCOPED_TRACE(::testing::Message() << "construction " << type << " direction " << dir);
            drawdump::StairChoice choice;
            choice.kind = 1000;
            choice.flights = 2;
            choice.type = type;
            choice.dir = dir;
            auto stairs = plantest::Default(choice);
            ACStair* stair = stairs->Stair();
            ASSERT_NE(stair, nullptr);
            ACStairDim d(stair->m_dim);
            d.m_storey_h = 2600.0;
            d.m_w[0] = d.m_w[1] = 900.0;
            ASSERT_EQ(stair->RecalcFromNewDimensions(d, 1, 1), 0);
            ASSERT_EQ(stairs->Bind(), 1);
            drawdump::Plan plan;
            drawdump::PlanOptions o;
            o.scale = 20;
            plan.Build(*stairs, o);
            const BCDrawBlock* floorplan = plantest::FloorPlan(plan.Data());
            ASSERT_NE(floorplan, nullptr);
            const auto labels = plantest::OfKindOnLayer(floorplan, BC_DRAW_TEXT_CENTER_BOX, ID_LAYER_FLOORPLAN_BEAMS);
            EXPECT_EQ(labels.size(), 4u) << "two numbers on each stringer";
            for (const std::string& s : LabelFramesOnStepNumbers(floorplan, plan.Scale()))
                ADD_FAILURE() << s;
            for (const std::string& s : IDTextOverlaps(plan.Data().GetPage(0), plan.Scale(), -0.1 * plan.Scale()))
                ADD_FAILURE() << s;
        }
}

// The export drawing of every default stair (and of the two-flight stair with lateral
// stringers, whose railing parts once ran 33 m high) fits an A0 sheet at 1:50, and no group's
// column makes it a tower: long columns wrap into further columns.
TEST(ExportLayout, DefaultStairsFitASheet)
{
    struct Case {
        int kind, flights, type;
    } cases[] = {{1000, 1, -1}, {1000, 3, -1}, {2000, 2, 3}, {2000, 3, 3}, {3000, 1, -1}};
    for (const Case& c : cases) {
        drawdump::Plan plan;
        BuildDefaultView(plan, c.kind, c.flights, c.type, drawdump::DD_VIEW_EXPORT);
        const IDStairDataGeneral& d = plan.Data();
        const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.flights) + "/" + std::to_string(c.type);
        EXPECT_LE(d.m_total_width, 1189.0 * 50) << what;
        EXPECT_LE(d.m_total_height, 841.0 * 50) << what;
        EXPECT_LE(d.m_total_height, d.m_total_width) << what;
        // (a winding railing that follows its default control points has one handrail piece
        // per control segment: the three-flight stair's parts make the tallest drawing, its
        // blocks boxed with their texts as written)
        EXPECT_LE(d.m_total_height, 22000.0) << what;
    }
}

// The default spiral railing carries its handrail and booms on posts: on every side with
// railing one near each end of the post line and between them at most the post distance apart;
// the parts list shows them.
TEST(SpiralDefaults, PostsAtTheEndsAndAtMostThePostDistanceApart)
{
    drawdump::StairChoice choice;
    choice.kind = 3000;
    auto stairs = plantest::Default(choice);
    ACSpiralStair* s = stairs->SpiralStair();
    ASSERT_NE(s, nullptr);
    int sides = 0, posts = 0;
    for (const ACSpiralBanisterSP& sp : s->m_banister.m_sides) {
        if (sp.m_valid_mask == 0)
            continue;
        ++sides;
        ASSERT_GE(sp.m_nposts, 2);
        posts += sp.m_nposts;
        EXPECT_NEAR(sp.m_posts[0].m_station, sp.m_post_range0 + 120.0, 1e-6);
        EXPECT_NEAR(sp.m_posts[sp.m_nposts - 1].m_station, sp.m_post_range1 - 120.0, 1e-6);
        for (int i = 0; i + 1 < sp.m_nposts; ++i) {
            const double d = sp.m_posts[i + 1].m_station - sp.m_posts[i].m_station;
            EXPECT_GT(d, 0.0) << i;
            EXPECT_LE(d, SPIRAL_DEFAULT_POST_DISTANCE + 1e-6) << i;
        }
    }
    EXPECT_GE(sides, 1);
    drawdump::Plan plan;
    drawdump::PlanOptions o;
    o.view = drawdump::DD_VIEW_BANISTER_PARTS;
    plan.Build(*stairs, o);
    const IDExportMetaData& parts = plan.Data().m_parts;
    int placed = 0;
    for (int i = 0; i < parts.m_locations.GetCount(); ++i)
        placed += parts.GetLocation(i)->m_usage == ID_USAGE_POST;
    EXPECT_EQ(placed, posts);
}

}  // namespace

namespace {

// The extent of every label of a floor plan as the page renderer draws it: a boxed text (a step,
// beam or stringer number, a landing height) by its frame, any other text and a dimension's text
// by its box.
std::vector<IDTextBox> LabelExtents(const BCDrawBlock* floorplan, int n)
{
    std::vector<IDTextBox> out;
    for (IDTextBox b : IDCollectTextBoxes(floorplan, n)) {
        if (b.object && b.object->m_kind == BC_DRAW_TEXT_CENTER_BOX) {
            const auto* t = static_cast<const BCDrawTextLeft*>(b.object);
            b = IDTextFrameAt(b.text, t->m_x, t->m_y, (t->m_style ? t->m_style->m_size : 0.0) * n);
        }
        out.push_back(b);
    }
    return out;
}

// Pairs of labels of a floor plan that stand on each other or on each other's frame, with less
// than `air` paper mm between them: "label | label" lines.
std::vector<std::string> LabelsOnEachOther(const BCDrawBlock* floorplan, int n, double air)
{
    const std::vector<IDTextBox> l = IDCollectLabelFrames(floorplan, n);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < l.size(); ++i)
        for (std::size_t j = i + 1; j < l.size(); ++j)
            if (IDTextBoxesOverlap(l[i], l[j], -air * n))
                out.push_back(KCToUtf8(l[i].text) + " | " + KCToUtf8(l[j].text));
    return out;
}

// The plans the print view "Grundriss" shows at its defaults (steps and construction with the
// plan dimensions) of every default stair a new project makes (kinds 1000 and 2000 with every
// construction, the rectangular ones with the walking lines the new-project dialog offers), at
// 1 : 20 and 1 : 50 on A4 portrait and A3 landscape: no label (step, beam and stringer numbers,
// landing heights, dimension texts) stands on another or on its frame. Where the steps are
// narrow on paper the step numbers stand in two rows or smaller, never below 1.8 mm (the
// spiral's move out along their steps); a number crowded off its beam has a leader line to it.
TEST(TextOverlaps, FloorPlanLabelsStandApartAtEveryScaleAndPaper)
{
    struct Paper {
        const char* name;
        double w, h;  // the drawing window, mm
    };
    const Paper papers[] = {{"A4", 190, 257}, {"A3", 400, 257}};
    struct Layout {
        int kind, flights, wlines;
    };
    const Layout layouts[] = {{1000, 1, 1}, {1000, 2, 1}, {1000, 3, 1}, {2000, 1, 1}, {2000, 1, 2},
                              {2000, 2, 2}, {2000, 3, 2}, {2000, 3, 3}, {3000, 1, 1}};
    int leaders = 0, smaller = 0;
    for (const Layout& l : layouts)
        for (int type : {0, 1, 2, 3}) {
            if (l.kind == 3000 && type > 0)
                continue;
            drawdump::StairChoice choice;
            choice.kind = l.kind;
            choice.flights = l.flights;
            choice.wlines = l.wlines;
            choice.type = l.kind == 3000 ? -1 : type;
            auto stairs = plantest::Default(choice);
            for (int n : {20, 50})
                for (const Paper& p : papers) {
                    SCOPED_TRACE(::testing::Message() << l.kind << "/" << l.flights << " walking lines " << l.wlines
                                                      << " construction " << type << " 1 : " << n << " " << p.name);
                    drawdump::Plan plan;
                    drawdump::PlanOptions o;
                    o.scale = n;
                    o.paper_w = p.w, o.paper_h = p.h;
                    o.option6 = o.option7 = o.railing = 0;
                    plan.Build(*stairs, o);
                    const BCDrawBlock* floorplan = plantest::FloorPlan(plan.Data());
                    ASSERT_NE(floorplan, nullptr);
                    for (const std::string& s : LabelsOnEachOther(floorplan, n, 0.2))
                        ADD_FAILURE() << s;
                    for (const BCDrawObject* o : plantest::Select(floorplan, [](const BCDrawObject* o) {
                             return o->m_kind >= BC_DRAW_TEXT_LEFT && o->m_kind <= BC_DRAW_TEXT_CENTER_BOX;
                         })) {
                        const double h = plantest::StyleOf(o)->m_size;
                        EXPECT_GE(h, 1.8f) << KCToUtf8(plantest::TextOf(o));
                        // (a step number of kinds 1000 and 2000 stepped down from its 3.5 mm)
                        smaller += o->m_kind == BC_DRAW_TEXT_CENTER_BOX && o->m_attribute == ID_LAYER_FLOORPLAN_STAIR &&
                                   h < 3.5f;
                    }
                    // a leader line on the construction's layer, thinner than its members: short,
                    // and ending on the frame of a number
                    const auto numbers =
                        plantest::OfKindOnLayer(floorplan, BC_DRAW_TEXT_CENTER_BOX, ID_LAYER_FLOORPLAN_BEAMS);
                    for (const BCDrawObject* o : plantest::Select(floorplan, [](const BCDrawObject* o) {
                             return o->m_kind == BC_DRAW_LINE && o->m_attribute == ID_LAYER_FLOORPLAN_BEAMS &&
                                    plantest::StyleOf(o)->m_size < 0.2f;
                         })) {
                        ++leaders;
                        const BCLine& l = static_cast<const BCDrawLine*>(o)->m_line;
                        EXPECT_LE(l.m_length, 30.0 * n) << "a leader of " << l.m_length / n << " mm";
                        bool on_frame = false;
                        for (const BCDrawObject* t : numbers) {
                            const auto* label = static_cast<const BCDrawTextLeft*>(t);
                            double hw = 0.0, hh = 0.0;
                            BCDrawTextCenterBox::FrameHalfExtents(label->m_text, label->m_style->m_size * n, hw, hh);
                            const double dx = std::fabs(l.m_x2 - label->m_x), dy = std::fabs(l.m_y2 - label->m_y);
                            on_frame |= (std::fabs(dx - hw) < 1e-6 && dy <= hh + 1e-6) ||
                                        (std::fabs(dy - hh) < 1e-6 && dx <= hw + 1e-6);
                        }
                        EXPECT_TRUE(on_frame) << "a leader ending at (" << l.m_x2 << ", " << l.m_y2 << ")";
                    }
                }
        }
    // (the crowded plans at 1 : 50 use both ways out)
    EXPECT_GT(leaders, 0);
    EXPECT_GT(smaller, 0);
}

// At 1 : 20 the plans of the default stairs keep their labels where they always stood: every
// step number in 3.5 mm, the beam and stringer numbers on their members.
TEST(TextOverlaps, StepNumbersAt1To20StayInTheirPlaces)
{
    for (const StairCase& c : DefaultStairs()) {
        if (c.kind == 3000)
            continue;
        drawdump::StairChoice choice;
        choice.kind = c.kind;
        choice.flights = c.flights;
        auto stairs = plantest::Default(choice);
        drawdump::Plan plan;
        drawdump::PlanOptions o;
        o.scale = 20;
        plan.Build(*stairs, o);
        const BCDrawBlock* floorplan = plantest::FloorPlan(plan.Data());
        ASSERT_NE(floorplan, nullptr);
        const auto numbers = plantest::OfKindOnLayer(floorplan, BC_DRAW_TEXT_CENTER_BOX, ID_LAYER_FLOORPLAN_STAIR);
        ASSERT_FALSE(numbers.empty());
        for (const BCDrawObject* o : numbers)
            EXPECT_FLOAT_EQ(plantest::StyleOf(o)->m_size, 3.5f) << Label(c) << " " << KCToUtf8(plantest::TextOf(o));
        // and the numbers of beams and stringers on their members, without leader lines
        EXPECT_TRUE(plantest::Select(floorplan, [](const BCDrawObject* o) {
                        return o->m_kind == BC_DRAW_LINE && o->m_attribute == ID_LAYER_FLOORPLAN_BEAMS &&
                               plantest::StyleOf(o)->m_size < 0.2f;
                    }).empty())
            << Label(c);
    }
}

}  // namespace
