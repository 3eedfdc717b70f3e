// The stringer views of a stair with winding steps: what can be picked by the sub-item, the
// labels at marked points, the mirrored view, and a drag on a point that reaches its command.

#include <cstdlib>
#include <set>

#include "model/ACStair.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDIStrings.h"

namespace {

using designtest::DesignView;

cmdtest::StairSetup Stringers(int flights, int type = 2)
{
    cmdtest::StairSetup s;
    s.nflights = flights;
    s.constr_type = type;
    return s;
}

struct StringerView : DesignView {
    using DesignView::DesignView;
    void PaintStringer(int item, int sub = 0)
    {
        Show(item, sub ? (sub | (item == 1025 ? KC_SEL_OUTER_SIDE : 0x1000)) : 0);
        Doc().m_view_request = 1;
        Paint();
    }
    // Distinct codes of a kind (a point registers its marker, line and circle).
    int Count(int kind) const
    {
        std::set<int> codes;
        for (int c : Codes())
            if (c >= 0 && (c & 255) == kind)
                codes.insert(c);
        return static_cast<int>(codes.size());
    }
};

struct PickCase {
    const char* name;
    int sub;
    bool points, buildup;
};

TEST(StringerView, WhatCanBePickedFollowsTheSubItem)
{
    const PickCase cases[] = {
        {"set_points", KC_SUB_POINT_SET, false, false},
        {"move_points", KC_SUB_POINT_MOVE, true, false},
        {"other", KC_SUB_BEAMS_MOVE, false, true},
    };
    for (const PickCase& c : cases)
        for (int item : {1024, 1025}) {
            StringerView v(Stringers(2));
            realstairs::AddStringerPoints(v.Stair().m_strings);
            const ACStrings& s = v.Stair().m_strings[item == 1024 ? 0 : 1];
            v.PaintStringer(item, c.sub);
            const int S = item == 1024 ? 16 : 32;
            const std::string where = std::string(c.name) + " " + std::to_string(item);
            // Upper points from the second on, lower points from the third on.
            EXPECT_EQ(v.Count(S + 1), c.points ? std::max(s.m_nupper - 1, 0) : 0) << where;
            EXPECT_EQ(v.Count(S + 2) > 0, c.points && s.m_nlower > 2) << where;
            EXPECT_EQ(v.HasCode(S + 3 + 256), c.buildup) << where;
            EXPECT_GT(v.m_view.m_gdi.m_view_slot, 0);
        }
}

// A beam construction has no stringer: the view stays empty.
TEST(StringerView, BeamsLeaveTheViewEmpty)
{
    StringerView v(Stringers(2, 0));
    v.PaintStringer(1024, KC_SUB_POINT_MOVE);
    EXPECT_EQ(v.m_view.m_gdi.m_region_count, 0);
    EXPECT_EQ(v.m_image.GetPixel(640, 400), 0xFFFFFFu);
}

// The first point left unrounded is labelled and ends the scan; bends and problems before it
// are labelled too.
TEST(StringerView, MarkedPointsAreLabelled)
{
    StringerView v(Stringers(2));
    ACStrings& s = v.Stair().m_strings[0];
    const double a = s.m_upper[0].m_station, b = s.m_upper[s.m_nupper - 1].m_station;
    for (int k = 1; k <= 3; ++k)
        s.AddControlPoint(a + (b - a) * k / 4.0, 1e6);
    s.Recalc();
    ASSERT_GT(s.m_nupper, 3);
    s.m_upper[1].m_flags |= 0x1000;
    s.m_upper[2].m_flags |= 0x2000;
    s.m_upper[3].m_flags |= 0x4000;
    v.PaintStringer(1024);
    EXPECT_EQ(v.Labels(), (std::vector<std::string>{"Knickpunkt", "Wangen werden nicht gerundet"}));
}

// A point dragged in the view reaches the move of the stringer point at the model x, also in the
// mirrored view of a stair running the other way.
TEST(StringerView, APointIsPickedAndDraggedOnEitherRunDirection)
{
    for (int dir : {1, -1}) {
        StringerView v(Stringers(2));
        if (dir < 0) {
            ASSERT_EQ(v.Stair().ReverseRunDirection(), 0);
        }
        v.PaintStringer(1025, KC_SUB_POINT_MOVE);
        const ACStrings& s = v.Stair().m_strings[1];
        const int i = 1;
        const BCGDIHitRegion* r = v.Region(33 + 65536 * i);
        ASSERT_TRUE(r) << dir;
        const double x = (r->min_x + r->max_x) / 2.0, y = (r->min_y + r->max_y) / 2.0;
        EXPECT_NEAR(x, dir * s.m_upper[i].m_station, 20.0) << dir;
        v.m_calls.Take();
        v.m_view.OnLButtonDown(v.At(x, y));
        std::vector<std::string> calls = v.m_calls.Take();
        ASSERT_FALSE(calls.empty()) << dir;
        EXPECT_EQ(calls.back(), "SelectStringerPoint 1 1 1") << dir;
        v.m_view.OnMouseMove(v.At(x + dir * 200.0, y));
        calls = v.m_calls.Take();
        ASSERT_FALSE(calls.empty()) << dir;
        EXPECT_EQ(calls.front().rfind("MoveStringerPointTo 1 ", 0), 0u) << calls.front();
    }
}

TEST(StringerViewPicture, WritesPictures)
{
    const char* dir = std::getenv("KC_DESIGN_SHOTS");
    if (!dir)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    for (int n = 1; n <= 3; ++n) {
        StringerView v(Stringers(n));
        for (int item : {1024, 1025}) {
            v.PaintStringer(item, KC_SUB_POINT_MOVE);
            v.m_image.WritePng(std::string(dir) + "/stringer" + std::to_string(n) + "_" + std::to_string(item) +
                               ".png");
        }
    }
}

}  // namespace
