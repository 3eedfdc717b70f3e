// The floor plans of stairs of kinds 1000 and 2000: what each plan type draws, the walking
// lines, construction numbers, railing fixings, the plan record, the stair information strip
// and the dimensions as a stair builder reads them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "drawdata/IDPlanRecord.h"
#include "geometry/KIBanister.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "tests/common/GermanLocale.h"
#include "tests/drawdata/PlanFixture.h"

namespace {

using plantest::OfKindOnLayer;
using plantest::Select;
using plantest::StyleOf;
using plantest::TextOf;

// Sets wlines equal to flights, so a stair gets one walking line per flight; Choice(2000, 3)
// yields the three walking lines that ThreeWalkingLinesOnlyTheLastReachesItsEnd asserts through
// m_nwlines.
drawdump::StairChoice Choice(int kind, int flights, int type = 0, int dir = 1)
{
    drawdump::StairChoice s;
    s.kind = kind;
    s.flights = flights;
    s.wlines = flights;
    s.type = type;
    s.dir = dir;
    return s;
}

// A floor plan of a bound stair in fresh drawing data at 1:50 (or 1:n) on A3.
struct Built {
    // block stays null until the constructor has built the plan into data and looked it up with
    // plantest::FloorPlan.
    std::unique_ptr<IDStairData> data = std::make_unique<IDStairData>();
    const BCDrawBlock* block = nullptr;
    // The page is A3 in millimetres times the scale n: at the default n = 50 it is 420 * 50 =
    // 21000 by 297 * 50 = 14850 drawing units. plan_type, o5, o6, o7 and railing go to
    // BuildFloorPlan unchanged.
    Built(const KIStairAccess& access, int plan_type, int o5 = 1, int o6 = 1, int o7 = 1, int railing = 1, int n = 50)
    {
        data->InitDrawing(n);
        // InitDrawing runs first with the same scale that BuildFloorPlan then receives.
        data->BuildFloorPlan(railing, 420.0 * n, 297.0 * n, access, n, plan_type, o5, o6, o7);
        block = plantest::FloorPlan(*data);
    }
};

// Plan type 1 must show step numbers (layer 1) and side-line dimensions (layer 6), with no
// construction and no walking-line start circles. Plan type 2 must hold objects of attributes 2, 5
// and 6 only. The railing argument alone decides whether attribute 5 appears.
TEST(FloorPlan, PlanTypesDrawTheirParts)
{
    for (int kind : {1000, 2000}) {
        auto stairs = plantest::Default(Choice(kind, 2));
        const KIStairAccess& a = *stairs->m_access;
        const std::string what = "kind " + std::to_string(kind);
        Built steps(a, 1);
        ASSERT_NE(steps.block, nullptr);
        EXPECT_FALSE(OfKindOnLayer(steps.block, BC_DRAW_TEXT_CENTER_BOX, 1).empty()) << what << ": step numbers";
        EXPECT_TRUE(Select(steps.block, [](const BCDrawObject* o) { return o->m_attribute == 2; }).empty())
            << what << ": no construction";
        EXPECT_TRUE(Select(steps.block, [](const BCDrawObject* o) {
                        // A circle of radius 40.0 marks the start of a walking line;
                        // ThreeWalkingLinesOnlyTheLastReachesItsEnd counts one per walking line.
                        return o->m_kind == BC_DRAW_CIRCLE && static_cast<const BCDrawCircle*>(o)->m_radius == 40.0;
                    }).empty())
            << what << ": no walking line";
        EXPECT_FALSE(OfKindOnLayer(steps.block, BC_DRAW_DIM_LEN, 6).empty()) << what << ": side-line dimensions";

        Built constr(a, 2);
        EXPECT_FALSE(OfKindOnLayer(constr.block, BC_DRAW_LINE, 2).empty()) << what;
        EXPECT_TRUE(Select(constr.block, [](const BCDrawObject* o) {
                        return o->m_attribute != 2 && o->m_attribute != 5 && o->m_attribute != 6;
                    }).empty())
            << what << ": construction, railing and their dimensions only";
        // Same plan type 2 as constr, but with railing 0. Comparing it with constr (railing 1)
        // shows the flag alone removes attribute 5.
        Built no_railing(a, 2, 1, 1, 1, 0);
        EXPECT_TRUE(Select(no_railing.block, [](const BCDrawObject* o) { return o->m_attribute == 5; }).empty());
        EXPECT_FALSE(Select(constr.block, [](const BCDrawObject* o) { return o->m_attribute == 5; }).empty());
    }
}

// A default-constructed access is bound to no stair. The plan block is still created but stays
// empty, and the page still receives its two placed blocks.
TEST(FloorPlan, AStairAccessThatIsNotValidGivesAnEmptyPlan)
{
    KIStairAccess unbound;
    Built b(unbound, 0);
    ASSERT_NE(b.block, nullptr);
    EXPECT_EQ(b.block->m_count, 0);
    EXPECT_EQ(b.data->GetPage(0)->m_count, 2) << "the plan and the stair information strip are placed";
}

// Of the three walking-line paths, only the last ends at the stored walking-line end. The other
// two end at the last point of their own walking line. Every path starts at its walking line's
// first point.
TEST(FloorPlan, ThreeWalkingLinesOnlyTheLastReachesItsEnd)
{
    auto stairs = plantest::Default(Choice(2000, 3));
    const KIStairAccess& a = *stairs->m_access;
    IDPlanRecord rec;
    // Derive reports success with 1. The later asserts also require that the walking line is not
    // cut.
    ASSERT_EQ(rec.Derive(a), 1);
    ASSERT_EQ(rec.m_nwlines, 3);
    ASSERT_EQ(rec.m_walking_line_cut, 0);
    Built b(a, 0);
    // Walking-line paths are picked out by kind, attribute 1 and the c7 w018 pen. The arrow-head
    // lines at 116 share that attribute and pen but are lines, not arc lines.
    const auto paths = Select(b.block, [&](const BCDrawObject* o) {
        return o->m_kind == BC_DRAW_ARC_LINE && o->m_attribute == 1 && StyleOf(o) == b.data->m_pen_c7_w018;
    });
    ASSERT_EQ(paths.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const BCArcLine& p = static_cast<const BCDrawArcLine*>(paths[k])->m_path;
        const BCArcLine& wl = *rec.m_walking_lines[k];
        const BCArcLinePoint& last = wl.m_points[wl.m_point_cnt - 1];
        // Only k == 2 ends at rec.m_walking_line_end[2]; k = 0 and 1 end at the last point of
        // their walking line.
        const double ex = k == 2 ? rec.m_walking_line_end[2][0] : last.x;
        const double ey = k == 2 ? rec.m_walking_line_end[2][1] : last.y;
        EXPECT_NEAR(p.m_end_x, ex, 1e-6) << k;
        EXPECT_NEAR(p.m_end_y, ey, 1e-6) << k;
        EXPECT_NEAR(p.m_start_x, wl.m_points[0].x, 1e-6) << k;
    }
    EXPECT_GT(std::hypot(rec.m_walking_line_end[2][0] - rec.m_walking_lines[2]->m_points[0].x, 0.0), -1.0);
    const auto starts = Select(b.block, [](const BCDrawObject* o) {
        return o->m_kind == BC_DRAW_CIRCLE && static_cast<const BCDrawCircle*>(o)->m_radius == 40.0;
    });
    EXPECT_EQ(starts.size(), 3u);
    const auto arrow_lines = Select(b.block, [&](const BCDrawObject* o) {
        return o->m_kind == BC_DRAW_LINE && o->m_attribute == 1 && StyleOf(o) == b.data->m_pen_c7_w018;
    });
    // Three walking lines times three lines per arrow head gives nine lines.
    EXPECT_EQ(arrow_lines.size(), 9u) << "an arrow head of three lines on each walking line";
}

// Plan type 2 with every option and the railing off leaves only the beam numbers as centred text
// boxes on layer 2.
TEST(FloorPlan, BeamsAreNumberedSideOneFirst)
{
    auto stairs = plantest::Default(Choice(1000, 2));
    Built b(*stairs->m_access, 2, 0, 0, 0, 0);
    std::u16string numbers;
    // The texts are joined in drawing order, so the expected string depends on that order as well
    // as on the numbers.
    for (const BCDrawObject* o : OfKindOnLayer(b.block, BC_DRAW_TEXT_CENTER_BOX, 2))
        numbers += TextOf(o);
    // Side 1 beams get numbers 1 and 2, side 0 beams get 3 and 4. Drawing goes flight by flight
    // with side 0 first: flight 1 gives "3" then "1", flight 2 gives "4" then "2".
    EXPECT_EQ(numbers, u"3142") << "flight by flight: the side 0 beam, then the side 1 beam";
}

// The railing's fixing parts and posts of the first side part of the inner side.
struct RailingCase {
    // stairs owns the model; stair is taken from it in the constructor and is valid only while
    // stairs lives.
    std::unique_ptr<drawdump::Stairs> stairs;
    ACStair* stair = nullptr;
    // The posts stand `off` further out from the stair's edge.
    RailingCase(int type, double off) : stairs(plantest::Default(Choice(1000, 1, type))), stair(stairs->Stair())
    {
        // Moves every side part's posts, not just the first.
        for (ACBanisterSidePart& sp : stair->m_banister.m_side_parts)
            sp.m_dhr_post += off;
    }
    // Writes mount and hole pattern to both sides, then rebuilds a type 2 plan with the railing.
    // Only attribute 5 objects drawn with the c3 w018 pen are returned.
    std::vector<const BCDrawObject*> Fixings(int mount, int pattern = 1)
    {
        for (int s = 0; s < 2; ++s) {
            stair->m_banister.m_mount_type[s] = mount;
            stair->m_banister.m_prof_base_plate[s].m_hole_pattern = pattern;
        }
        // Assigning here destroys the previous Built and its block. Pointers returned by an
        // earlier call must therefore not be used after the next one; the callers keep only sizes
        // across calls.
        data = std::make_unique<Built>(*stairs->m_access, 2, 0, 0, 0, 1);
        return Select(data->block, [&](const BCDrawObject* o) {
            return o->m_attribute == 5 && StyleOf(o) == data->data->m_pen_c3_w018;
        });
    }
    std::unique_ptr<Built> data;
};

// Flagging the first post of side part 0 with POST_FLAG_NO_BODY removes its fixing (six c3
// objects) and its post (one more attribute 5 object).
TEST(FloorPlan, PostsLeftOutOfTheDrawingDrawNothing)
{
    RailingCase c(0, 0.0);
    const size_t all = c.Fixings(17).size();
    // Counted from the block of the first Fixings call, before the flag is set. The recount at 166
    // reads the block rebuilt at 164.
    const size_t posts = Select(c.data->block, [](const BCDrawObject* o) { return o->m_attribute == 5; }).size();
    ACBanisterSidePart& sp = c.stair->m_banister.m_side_parts[0];
    ASSERT_GT(sp.m_nposts, 0);
    // Every other post keeps its flags, so each difference belongs to this one post.
    sp.m_posts[0].m_flags |= POST_FLAG_NO_BODY;
    const size_t fewer = c.Fixings(17).size();
    EXPECT_EQ(all - fewer, 6u) << "its plate of four lines and two holes";
    EXPECT_EQ(posts - Select(c.data->block, [](const BCDrawObject* o) { return o->m_attribute == 5; }).size(), 7u)
        << "and its round post";
}

// Mount 51 draws four objects per post and mount 53 draws eight. Mount 0 draws no fixing at all.
TEST(FloorPlan, LateralMountsAndBasePlates)
{
    RailingCase c(1, 300.0);  // the posts stand beside the lateral beams
    const size_t plate_only = c.Fixings(51).size();
    const size_t mitred = c.Fixings(53).size();
    // Only side parts 0 and 3 are counted, so the equalities at 178 and 179 hold only if every
    // fixing drawn belongs to posts of those two side parts.
    const size_t posts = static_cast<size_t>(c.stair->m_banister.m_side_parts[0].m_nposts +
                                             c.stair->m_banister.m_side_parts[3].m_nposts);
    ASSERT_GT(plate_only, 0u);
    // For example, with five posts, mount 51 gives 20 objects and mount 53 gives 40.
    EXPECT_EQ(plate_only, 4 * posts) << "mount 51: the rectangle of the plate thickness only";
    EXPECT_EQ(mitred, 8 * posts) << "mount 53: the mitred arm and the plate";
    EXPECT_TRUE(c.Fixings(0).empty());

    // Pattern 1 of a plate 100 across and 120 along with e1 = 20: two holes 80 apart along the
    // side part's line, 0.5 off the plate's centre line.
    RailingCase p(0, 0.0);
    // Sets both sides' base-plate records. The hole spacing follows from these values as 120 - 2 *
    // 20 = 80, and the hole radius as 13 / 2 = 6.5.
    for (ProfileRecord& r : p.stair->m_banister.m_prof_base_plate) {
        r.m_h = 100.0;
        r.m_extra_a = 120.0;
        r.m_extra_b = 20.0;
        r.m_hole_d = 13.0;
    }
    const auto fix = p.Fixings(17, 1);
    const ACBanisterSidePart& sp = p.stair->m_banister.m_side_parts[0];
    double cx, cy;
    // GetPostPlanPos returns 1 on success and gives the plan centre of post 0, against which the
    // midpoint of the holes is measured.
    ASSERT_EQ(sp.GetPostPlanPos(0, cx, cy), 1);
    ASSERT_GE(fix.size(), 6u);
    // The four plate lines are drawn first, so the fifth and sixth fixing objects are the first
    // post's two holes.
    const auto* h1 = static_cast<const BCDrawCircle*>(fix[4]);
    const auto* h2 = static_cast<const BCDrawCircle*>(fix[5]);
    ASSERT_EQ(h1->m_kind, BC_DRAW_CIRCLE);
    EXPECT_NEAR(std::hypot(h1->m_cx - h2->m_cx, h1->m_cy - h2->m_cy), 80.0, 1e-6);
    EXPECT_NEAR(std::hypot((h1->m_cx + h2->m_cx) / 2 - cx, (h1->m_cy + h2->m_cy) / 2 - cy), 0.5, 1e-6);
    EXPECT_DOUBLE_EQ(h1->m_radius, 6.5);
}

// Every member of the plan record is taken from the plan geometry under its own name.
TEST(FloorPlan, PlanRecordNamesThePlanGeometry)
{
    // For both kinds, each record member must hold exactly the plan geometry listed here.
    // KIFloorPlan (kind 1000) and KIRectFloorPlan (kind 2000) are read through KIFloorPlanBase for
    // the members they share.
    for (int kind : {1000, 2000}) {
        auto stairs = plantest::Default(Choice(kind, 3, 1));
        const KIStairAccess& a = *stairs->m_access;
        const KIFloorPlanBase& fp = kind == 1000 ? static_cast<const KIFloorPlanBase&>(a.m_floor_plan)
                                                 : static_cast<const KIFloorPlanBase&>(a.m_rect_floor_plan);
        IDPlanRecord r;
        ASSERT_EQ(r.Derive(a), 1);
        const std::string what = "kind " + std::to_string(kind);
        EXPECT_EQ(r.m_kind, kind);
        // The side and edge lines are pointers, so these checks require the record to share the
        // plan's paths, not copies of them.
        EXPECT_EQ(r.m_side_line_1, fp.m_step_paths[0]) << what;
        EXPECT_EQ(r.m_side_line_2, fp.m_step_paths[1]) << what;
        EXPECT_EQ(r.m_dashed_edge_line_1, fp.m_step_paths[2]) << what;
        EXPECT_EQ(r.m_dashed_edge_line_2, fp.m_step_paths[3]) << what;
        EXPECT_EQ(r.m_flight_count, 3);
        EXPECT_EQ(r.m_construction_type, 1);
        // The cut flag is the inverse of m_wline_end_present: 0 when the plan holds a walking-line
        // end, 1 when it does not.
        EXPECT_EQ(r.m_walking_line_cut, fp.m_wline_end_present ? 0 : 1);
        // Compares only x1, y2 and length, with exact equality, so those values must reach the
        // record unchanged.
        auto same = [&](const BCLine& x, const BCLine& y, const char* name) {
            EXPECT_EQ(x.m_x1, y.m_x1) << what << " " << name;
            EXPECT_EQ(x.m_y2, y.m_y2) << what << " " << name;
            EXPECT_EQ(x.m_length, y.m_length) << what << " " << name;
        };
        for (int f = 0; f < 3; ++f) {
            same(r.m_flight_lines[f], fp.m_outer_fl[f], "flight line");
            same(r.m_flight_lines_b[f], fp.m_inner_fl[f], "flight line b");
            EXPECT_EQ(r.m_flight_dim_distance[f], fp.m_wall_dist[f]);
            same(r.m_wall_lines[f], fp.m_wall_lines[f], "wall line");
            same(r.m_wall_distance_lines[f], fp.m_wall_cross_lines[f], "wall distance line");
            same(r.m_side_dim_lines_a[f], fp.m_inner_cross_lines[f], "side dim a");
            same(r.m_side_dim_lines_b[f], fp.m_outer_cross_lines[f], "side dim b");
            same(r.m_construction_dim_lines_a[f], fp.m_inner_profile_lines[f], "construction dim a");
            same(r.m_construction_dim_lines_b[f], fp.m_outer_profile_lines[f], "construction dim b");
            // Side 0 takes the constructor's beams c and d; side 1 takes beams a and b. These are
            // pointer comparisons.
            EXPECT_EQ(r.m_beam_lines_0[f][0], &fp.m_constr->m_beam_c[f]);
            EXPECT_EQ(r.m_beam_lines_0[f][1], &fp.m_constr->m_beam_d[f]);
            EXPECT_EQ(r.m_beam_lines_1[f][0], &fp.m_constr->m_beam_a[f]);
            EXPECT_EQ(r.m_beam_lines_1[f][1], &fp.m_constr->m_beam_b[f]);
        }
        same(r.m_flight_side_lines[0], fp.m_bottom_line, "flight side line 1");
        same(r.m_flight_side_lines[1], fp.m_middle_line, "flight side line 2");
        same(r.m_flight_side_lines[2], fp.m_top_line, "flight side line 3");
        same(r.m_walking_line_dim_lines[0], fp.m_inner_limit_line, "walking-line dim 1");
        same(r.m_walking_line_dim_lines[1], fp.m_outer_limit_line, "walking-line dim 2");
        same(r.m_plan_dim_lines[3], fp.m_wall_end_along, "plan dim 4");
        same(r.m_plan_dim_lines[4], fp.m_wall_end_across, "plan dim 5");
        same(r.m_plan_dim_lines[5], fp.m_wline_end_line, "plan dim 6");
        same(r.m_extra_wall_line, fp.m_wall_end_along, "extra wall");
        EXPECT_EQ(r.m_extra_wall_present, fp.m_wall_ends_present);
        EXPECT_EQ(r.m_stringer_paths[0], &fp.m_constr->m_lat_inner);
        EXPECT_EQ(r.m_stringer_paths[1], &fp.m_constr->m_lat_outer);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(r.m_landing_joint_lines[k][0], &fp.m_constr->m_ext_c[k]);
            // A landing joint has a positive length exactly when its extension has an owner
            // (m_ext_owner >= 0).
            EXPECT_EQ(r.m_landing_joint_length[k] > 0.0, fp.m_constr->m_ext_owner[k] >= 0);
        }
        if (kind == 1000) {
            const KIFloorPlan& p = a.m_floor_plan;
            EXPECT_EQ(r.m_walking_lines[0], p.m_walking_line);
            EXPECT_EQ(r.m_walking_area_lines[0], &p.m_walking_area_lines[0]);
            same(r.m_plan_dim_lines[0], p.m_bottom_copy, "plan dim 1");
            same(r.m_plan_dim_lines[1], p.m_top_copy, "plan dim 2");
            same(r.m_plan_dim_lines[2], p.m_outer_join_line, "plan dim 3");
            same(r.m_walking_line_dim_lines[2], p.m_wline_dist_line, "walking-line dim 3");
            EXPECT_EQ(r.m_inner_r, p.m_inner_r);
        } else {
            const KIRectFloorPlan& p = a.m_rect_floor_plan;
            const ACRectStair& st = *stairs->RectStair();
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(r.m_walking_lines[i], p.m_wlines[i]);
                // Landing point i pairs walking-line end i with walking-line end 3 + i of the
                // rectangular stair.
                EXPECT_EQ(r.m_landing_points[i][0], st.m_wline_ends[i]);
                EXPECT_EQ(r.m_landing_points[i][1], st.m_wline_ends[3 + i]);
                same(r.m_landing_dim_lines_b[i], p.m_landing_join_lines[i], "landing dim b");
            }
            for (int i = 0; i < 4; ++i)
                same(r.m_landing_dim_lines_a[i], p.m_landing_corner_lines[i], "landing dim a");
            EXPECT_EQ(r.m_landing_shape, st.m_info.m_layout);
            EXPECT_EQ(r.m_landing_height[0], st.m_dim.GetLandingHeight(0));
        }
    }
}

// The dimensions read as a stair builder: the typed flight lengths and the width.
TEST(FloorPlan, DimensionsShowTheTypedLengthsAndWidths)
{
    // Twelve stairs in all: two kinds, one to three flights, and construction types 0 and 1.
    for (int kind : {1000, 2000}) {
        for (int flights = 1; flights <= 3; ++flights) {
            for (int type : {0, 1}) {
                auto stairs = plantest::Default(Choice(kind, flights, type));
                const double* l = kind == 1000 ? stairs->Stair()->m_dim.m_l : stairs->RectStair()->m_dim.m_l;
                const double* w = kind == 1000 ? stairs->Stair()->m_dim.m_w : stairs->RectStair()->m_dim.m_w;
                // At 1:5 every text has room: the dimensions stand at their own offsets (at
                // smaller scales short pieces of a chain move out, and the overall lengths with them).
                Built b(*stairs->m_access, 0, 1, 0, 0, 0, 5);
                const auto dims = OfKindOnLayer(b.block, BC_DRAW_DIM_LEN, 6);
                // Looks for a length dimension within 0.1 of value. A negative at accepts any
                // offset, but every call here passes one. The offset is compared exactly as a
                // float.
                auto shown = [&](double value, float at) {
                    for (const BCDrawObject* o : dims) {
                        const auto* d = static_cast<const BCDrawDimLen*>(o);
                        if (std::fabs(d->m_line.m_length - value) < 0.1 && (at < 0 || d->m_offset == at))
                            return true;
                    }
                    return false;
                };
                const std::string what = std::to_string(kind) + " flights " + std::to_string(flights) + " type " +
                                         std::to_string(type);
                // Flight 1 stands at offset 18, later flights at 8 (kind 1000) or 13 (kind 2000),
                // and the width at 13.
                EXPECT_TRUE(shown(l[0], 18)) << what << ": flight 1 " << l[0];
                if (flights >= 2) {
                    EXPECT_TRUE(shown(l[1], kind == 1000 ? 8 : 13)) << what << ": flight 2 " << l[1];
                }
                if (flights == 3) {
                    EXPECT_TRUE(shown(l[2], kind == 1000 ? 8 : 13)) << what << ": flight 3 " << l[2];
                }
                EXPECT_TRUE(shown(w[0], 13)) << what << ": width " << w[0];
                // Landing angles: one per turn.
                EXPECT_EQ(OfKindOnLayer(b.block, BC_DRAW_DIM_ARC2, 6).size(), static_cast<size_t>(flights - 1))
                    << what;
                // The wall line of a saddled construction without walls is as long as its flight
                // line: no dimension at 23; lateral beams stand the wall lines off by their width.
                EXPECT_EQ(!Select(b.block, [](const BCDrawObject* o) {
                               return o->m_kind == BC_DRAW_DIM_LEN && static_cast<const BCDrawDimLen*>(o)->m_offset == 23;
                           }).empty(),
                          type == 1 && flights > 1)
                    << what;
            }
        }
    }
}

// The strip lists rises, goings, storey height, step thickness and profile. It is placed 5000
// units left of the page's right edge at y 0, on two page widths and with and without the German
// locale; the expected texts are the same in both locales.
TEST(FloorPlan, StairInformationStrip)
{
    ProfileRecord profile;
    const char16_t name[] = u"RRO60X40X4";
    // Copying to std::end copies the terminating zero too.
    std::copy(std::begin(name), std::end(name), profile.m_designation);
    KIStairAccess access;
    access.m_nwlines = 2;
    access.m_rise[0] = 172.3;
    access.m_rise[1] = 171.9;
    access.m_going[0] = 275.0;
    access.m_going[1] = 276.04;
    access.m_storey_h = 2750.4;
    access.m_step_d = 40.0;
    access.m_profile = &profile;
    // With page_w 5000 the strip's x is 0; with 6000 it is 1000.
    for (double page_w : {5000.0, 6000.0}) {
        for (int german = 0; german < 2; ++german) {
            std::unique_ptr<kctest::GermanLocale> locale;
            if (german)
                locale = std::make_unique<kctest::GermanLocale>();
            auto d = std::make_unique<IDStairData>();
            d->InitDrawing(20);
            d->BuildStairInfo(page_w, 4000, access, 20);
            // Before any page exists, BuildStairInfo adds nothing.
            EXPECT_EQ(d->GetPageCount(), 0) << "no page, no strip";
            // Placing block "x" creates page 0. The second BuildStairInfo then adds the strip as
            // the page's second entry.
            d->PlaceAndInsert(d->m_registry.AddBlock("x"), 20, ID_PLACE_ROWS, page_w, 4000);
            d->BuildStairInfo(page_w, 4000, access, 20);
            const BCDrawBlock* page = d->GetPage(0);
            ASSERT_EQ(page->m_count, 2);
            const auto* ins = static_cast<const BCDrawInsertBlock*>(page->m_list[1]);
            EXPECT_STREQ(ins->m_block->m_name, "stairinfo");
            EXPECT_DOUBLE_EQ(ins->m_x, page_w - 5000.0);
            EXPECT_DOUBLE_EQ(ins->m_y, 0.0);
            const auto texts = OfKindOnLayer(ins->m_block, BC_DRAW_TEXT_LEFT, 31);
            ASSERT_EQ(texts.size(), 5u);
            // Rises and goings show one decimal (276.04 becomes 276.0). Storey height and step
            // thickness show none (2750.4 becomes 2750).
            EXPECT_EQ(TextOf(texts[0]), u"Steigungen: 172.3/171.9");
            EXPECT_EQ(TextOf(texts[1]), u"Auftritte: 275.0/276.0");
            EXPECT_EQ(TextOf(texts[2]), u"Geschoßhöhe: 2750");
            EXPECT_EQ(TextOf(texts[3]), u"Stufendicke: 40");
            EXPECT_EQ(TextOf(texts[4]), u"Profil: RRO60X40X4");
            EXPECT_DOUBLE_EQ(static_cast<const BCDrawTextLeft*>(texts[1])->m_x, 800.0);
            EXPECT_DOUBLE_EQ(static_cast<const BCDrawTextLeft*>(texts[1])->m_y, 20.0);
            EXPECT_EQ(ins->m_block->m_attribute, 0);
            // The strip stays out of the page's box.
            d->CalcBlockExtents(d->GetPage(0), 20, -1, 0, 0, 0);
            EXPECT_GT(d->GetPage(0)->m_d[0], d->GetPage(0)->m_d[2]);
        }
    }
}

// A record made by hand for the dimension rules.
struct HandPlan {
    // r holds pointers into side1, side2 and wline of the same object. A HandPlan must not be
    // copied, because the copy's r would still point into the original.
    IDPlanRecord r;
    BCArcLine side1, side2, wline;
    HandPlan()
    {
        r.m_kind = 1000;
        r.m_dir = 1;
        r.m_flight_count = 1;
        for (BCArcLine* p : {&side1, &side2, &wline}) {
            // Each path is allocated with 8 elements and 32 points before SetStart, LineTo and
            // AddPoint fill it.
            p->AllocElements(8);
            p->AllocPoints(32);
        }
        r.m_side_line_1 = &side1;
        r.m_side_line_2 = &side2;
        r.m_walking_lines[0] = &wline;
        r.m_nwlines = 1;
    }
};

// A fresh drawing at scale 20 for the hand-made records.
std::unique_ptr<IDStairData> Drawing()
{
    auto d = std::make_unique<IDStairData>();
    d->InitDrawing(20);
    return d;
}

// The first side's dimensions come first, then the second side's. Points split each side into
// pieces; a piece across a turn is split at the corner. For example, from y 900 to x 200 is 300
// along the path: 100 up to the corner (0, 1000) and 200 beyond it.
TEST(FloorPlanDimensions, SideLinesSplitAtTheirTurns)
{
    HandPlan h;
    h.r.m_flight_count = 2;
    h.r.m_kind = 2000;
    // The second side: 1000 straight, a right-angled corner, 1000 straight; points every 300.
    BCArcLine& s = h.side2;
    s.SetStart(0, 0, 0);
    s.LineTo(0, 1000);
    s.LineTo(1000, 1000);
    for (double y : {0.0, 300.0, 600.0, 900.0})
        s.AddPoint(0, y, 0, 0);
    for (double x : {200.0, 500.0, 800.0})
        s.AddPoint(x, 1000, 0, 2);
    // The first side without any turn.
    h.side1.SetStart(100, 0, 0);
    h.side1.LineTo(100, 900);
    for (double y : {0.0, 300.0, 600.0})
        h.side1.AddPoint(100, y, 0, 0);
    auto d = Drawing();
    BCDrawBlock* b = d->m_registry.AddBlock("t");
    // Only side lines are filled in, so the dimensions come from side1 and side2 alone.
    d->AddSideLineDimensions(b, h.r);
    std::vector<double> lengths;
    for (const BCDrawObject* o : OfKindOnLayer(b, BC_DRAW_DIM_LEN, 6))
        lengths.push_back(static_cast<const BCDrawDimLen*>(o)->m_line.m_length);
    // First side: whole segments 300, 300 and the 300 to its end; second side: 300, 300, 300,
    // the segment round the corner split into 100 and 200, 300, 300, and 200 to its end.
    const std::vector<double> expected = {300, 300, 300, 300, 300, 300, 100, 200, 300, 300, 200};
    // 3 pieces on the first side plus 8 on the second.
    ASSERT_EQ(lengths.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(lengths[i], expected[i], 1e-6) << i;
}

TEST(FloorPlanDimensions, WalkingLineSegmentsAreTextOnly)
{
    HandPlan h;
    h.wline.SetStart(0, 0, 0);
    h.wline.LineTo(0, 14 * 250.0);
    for (int i = 0; i < 15; ++i)
        h.wline.AddPoint(0, i * 250.0, 0, 0);
    auto d = Drawing();
    BCDrawBlock* b = d->m_registry.AddBlock("t");
    d->AddWalkingLineDimensions(b, h.r);
    const auto dims = OfKindOnLayer(b, BC_DRAW_DIM_LEN, 6);
    ASSERT_EQ(dims.size(), 17u);
    for (size_t i = 0; i < dims.size(); ++i) {
        const auto* dim = static_cast<const BCDrawDimLen*>(dims[i]);
        EXPECT_EQ(dim->m_side, 1);
        // The lengths of the first three are left unchecked.
        if (i < 3) {
            EXPECT_EQ(dim->m_offset, 18.0f);
            EXPECT_EQ(dim->m_line.m_user_i2, 0);
        } else {
            EXPECT_EQ(dim->m_offset, 2.6666667461395264f);
            EXPECT_EQ(dim->m_line.m_user_i2, 1) << "text only";
            EXPECT_NEAR(dim->m_line.m_length, 250.0, 1e-9);
        }
    }
}

// Variant 0 makes every construction dimension text-only, at offset 0 and in the m_text_18_extra
// style. Variant 1 makes none text-only.
TEST(FloorPlanDimensions, ConstructionVariantZeroIsTextOnlyOnTheLines)
{
    auto stairs = plantest::Default(Choice(1000, 2, 0));
    IDPlanRecord r;
    ASSERT_EQ(r.Derive(*stairs->m_access), 1);
    for (int variant : {0, 1}) {
        auto d = Drawing();
        BCDrawBlock* b = d->m_registry.AddBlock("t");
        // Both variants read the same derived record, each in a fresh drawing.
        d->AddConstructionDimensions(b, r, variant);
        const auto dims = OfKindOnLayer(b, BC_DRAW_DIM_LEN, 6);
        ASSERT_FALSE(dims.empty());
        int text_only = 0;
        for (const BCDrawObject* o : dims) {
            const auto* dim = static_cast<const BCDrawDimLen*>(o);
            text_only += dim->m_line.m_user_i2 == 1;
            if (variant == 0) {
                EXPECT_EQ(dim->m_offset, 0.0f);
                EXPECT_EQ(dim->m_style, d->m_text_18_extra);
            }
        }
        EXPECT_EQ(text_only, variant == 0 ? static_cast<int>(dims.size()) : 0) << variant;
    }
}

// The number of landing-height texts depends on the flight count and the landing shape. The first
// text always shows the first landing height and the second text the second.
TEST(FloorPlanDimensions, LandingHeightsPerLandingShape)
{
    struct Case {
        int flights, shape;
        size_t texts;
    };
    // Each case is flights, landing shape and expected text count. For example, {3, 6, 2} shows
    // both heights, while {3, 2, 0} shows none.
    const Case cases[] = {{1, 0, 0}, {1, 1, 1}, {2, 2, 1}, {3, 6, 2}, {3, 5, 1}, {3, 4, 1}, {3, 3, 1}, {3, 2, 0}};
    for (const Case& c : cases) {
        HandPlan h;
        h.r.m_kind = 2000;
        h.r.m_flight_count = c.flights;
        h.r.m_landing_shape = c.shape;
        h.r.m_landing_height[0] = 1203.125;
        h.r.m_landing_height[1] = 1546.9;
        auto d = Drawing();
        BCDrawBlock* b = d->m_registry.AddBlock("t");
        d->AddPlanDimensions(b, h.r);
        const auto texts = OfKindOnLayer(b, BC_DRAW_TEXT_CENTER_BOX, 6);
        EXPECT_EQ(texts.size(), c.texts) << c.flights << " " << c.shape;
        if (!texts.empty()) {
            // The height prints with one decimal: 1203.125 becomes 1203.1.
            EXPECT_EQ(TextOf(texts[0]), u"Höhe: 1203.1 mm");
        }
        if (texts.size() == 2) {
            EXPECT_EQ(TextOf(texts[1]), u"Höhe: 1546.9 mm");
        }
    }
}

}  // namespace
