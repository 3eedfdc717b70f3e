#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/railing/ACBanister.h"
#include "tests/model/railing/FakeStair.h"
#include "tests/model/railing/RailingLayouts.h"

namespace {

std::vector<double> Stations(const ACBanisterSidePart& sp)
{
    std::vector<double> v;
    for (int i = 0; i < sp.m_nposts; ++i)
        v.push_back(sp.m_posts[i].m_station);
    return v;
}

void ExpectStations(const ACBanisterSidePart& sp, const std::vector<double>& want)
{
    const std::vector<double> got = Stations(sp);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

int SelectedPosts(const ACBanisterSidePart& sp)
{
    int n = 0;
    for (int i = 0; i < sp.m_nposts; ++i)
        n += (sp.m_posts[i].m_flags & POST_FLAG_SELECTED) != 0;
    return n;
}

// Tests run on the last flight of each layout, on both sides; side flag 1 is the inner side
// (side parts 0 to 2), 0 the outer one (3 to 5).
class RailingEdit : public PlacedRailing {
protected:
    int Last() const { return Flights() - 1; }
    static int SideIndex(int side_flag) { return side_flag ? 0 : 1; }
};

TEST_P(RailingEdit, SelectPosts)
{
    for (int side : {1, 0}) {
        SCOPED_TRACE(side);
        ban.DeselectAllPosts();
        ACBanisterSidePart& first = Part(SideIndex(side), 0);
        ACBanisterSidePart& last = Part(SideIndex(side), Last());
        ACBanisterSidePart& other = Part(1 - SideIndex(side), 0);
        SetPosts(first, {300.0, 700.0});
        SetPosts(last, {400.0, 800.0, 1200.0});
        last.m_posts[2].m_flags |= POST_FLAG_CORNER;
        SetPosts(other, {500.0});
        other.m_posts[0].m_flags |= POST_FLAG_SELECTED;

        int f = 9;
        EXPECT_EQ(ban.FindSelectedPost(side, f), -1);
        EXPECT_EQ(f, 0);
        ban.SelectPost(0, 1, side);
        EXPECT_EQ(ban.FindSelectedPost(side, f), 1);
        EXPECT_EQ(f, 0);
        ban.SelectPost(Last(), 0, side);  // alone within the side
        EXPECT_EQ(SelectedPosts(first), Last() == 0 ? 1 : 0);
        EXPECT_NE(last.m_posts[0].m_flags & POST_FLAG_SELECTED, 0);
        EXPECT_EQ(ban.FindSelectedPost(side, f), 0);
        EXPECT_EQ(f, Last());

        // A corner post, an index or a flight out of range change no selection at all.
        const std::vector<double> before = Stations(last);
        for (auto [flight, n] : {std::pair{Last(), 2}, {Last(), 3}, {Last(), -1}, {Flights(), 0}, {-1, 0}}) {
            ban.SelectPost(flight, n, side);
            EXPECT_EQ(SelectedPosts(last), 1) << flight << " " << n;
            EXPECT_NE(last.m_posts[0].m_flags & POST_FLAG_SELECTED, 0);
        }
        EXPECT_EQ(SelectedPosts(other), 1);  // the other side keeps its own

        ban.SelectAllPostsOfFlight(Last(), side);
        EXPECT_EQ(SelectedPosts(last), 3);  // the corner post too
        ban.SelectAllPostsOfFlight(Flights(), side);
        ban.DeselectAllPosts();
        for (const ACBanisterSidePart& sp : ban.m_side_parts)
            EXPECT_EQ(SelectedPosts(sp), 0);
        ExpectStations(last, before);
    }
}

TEST_P(RailingEdit, MovePosts)
{
    enum Op { SelectedTo, First, Last_, Nth, SelectedBy };
    const double lo = -1e9, hi = 1e9;  // stand for the post range's ends
    struct Case {
        const char* name;
        Op op;
        int n;      // post index for Nth, selected post for SelectedTo / SelectedBy (-1 none)
        double x;   // target station or distance
        int result;
        std::vector<double> stations;  // 500 and 600 before
        int moved;  // index of the moved post afterwards (-1 none)
    };
    // The default post (42.4) with the least gap of 10 keeps neighbours 52.4 apart.
    const Case cases[] = {
        {"first post stops before the second", First, 0, 700, 1, {547.6, 600}, 0},
        {"first post below the range", First, 0, lo, 1, {lo, 600}, 0},
        {"first post inside", First, 0, 300, 0, {300, 600}, 0},
        {"last post beyond the range", Last_, 0, hi, 1, {500, hi}, 1},
        {"last post stops after the first", Last_, 0, 400, 1, {500, 552.4}, 1},
        {"post n inside", Nth, 1, 1000, 0, {500, 1000}, 1},
        {"post n outside the posts", Nth, 2, 1000, -1, {500, 600}, -1},
        {"post n negative", Nth, -1, 1000, -1, {500, 600}, -1},
        {"selected post to a station", SelectedTo, 1, 100, 1, {500, 552.4}, 1},
        {"nothing selected", SelectedTo, -1, 100, 0, {500, 600}, -1},
        {"selected post by a distance", SelectedBy, 0, -50, -1, {450, 600}, 0},
        {"selected post by too much", SelectedBy, 0, 90, -1, {547.6, 600}, 0},
    };
    for (int side : {1, 0}) {
        ACBanisterSidePart& sp = Part(SideIndex(side), Last());
        const double r0 = sp.m_post_range0, r1 = sp.m_post_range1;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " side " << side);
            ban.DeselectAllPosts();
            SetPosts(sp, {500.0, 600.0});
            sp.m_posts[0].m_flags |= POST_FLAG_NO_BODY;  // dropped by a move
            if ((c.op == SelectedTo || c.op == SelectedBy) && c.n >= 0)
                sp.m_posts[c.n].m_flags |= POST_FLAG_SELECTED;
            const double x = c.x == lo ? r0 - 100 : c.x == hi ? r1 + 100 : c.x;
            int result = -1;
            switch (c.op) {
            case SelectedTo: result = ban.MoveSelectedPostTo(side, x, Last()); break;
            case First: result = ban.MoveFirstPost(side, x, Last()); break;
            case Last_: result = ban.MoveLastPost(side, x, Last()); break;
            case Nth: result = ban.MovePost(side, x, Last(), c.n); break;
            case SelectedBy: ban.MoveSelectedPostBy(x, side); break;
            }
            EXPECT_EQ(result, c.result);
            std::vector<double> want = c.stations;
            for (double& s : want)
                s = s == lo ? r0 : s == hi ? r1 : s;
            ExpectStations(sp, want);
            if (c.moved >= 0) {
                EXPECT_EQ(sp.m_posts[c.moved].m_flags, POST_FLAG_SELECTED | Last());
            }
        }
    }
}

TEST_P(RailingEdit, MoveRefusals)
{
    for (int side : {1, 0}) {
        SCOPED_TRACE(side);
        ACBanisterSidePart& sp = Part(SideIndex(side), Last());
        // Out-of-range flights and an empty side part.
        for (int f : {-1, Flights()}) {
            EXPECT_EQ(ban.MoveFirstPost(side, 100, f), -1);
            EXPECT_EQ(ban.MoveLastPost(side, 100, f), -1);
            EXPECT_EQ(ban.MovePost(side, 100, f, 0), -1);
            EXPECT_EQ(ban.MoveSelectedPostTo(side, 100, f), 0);
        }
        sp.m_nposts = 0;
        EXPECT_EQ(ban.MoveFirstPost(side, 100, Last()), -1);
        EXPECT_EQ(ban.MoveLastPost(side, 100, Last()), -1);
        // Corner posts stay where they are.
        SetPosts(sp, {500.0, 600.0});
        sp.m_posts[0].m_flags |= POST_FLAG_CORNER | POST_FLAG_SELECTED;
        sp.m_posts[1].m_flags |= POST_FLAG_CORNER;
        EXPECT_EQ(ban.MoveFirstPost(side, 100, Last()), -1);
        EXPECT_EQ(ban.MoveLastPost(side, 900, Last()), -1);
        EXPECT_EQ(ban.MoveSelectedPostTo(side, 100, Last()), 0);
        ban.MoveSelectedPostBy(-20, side);
        ExpectStations(sp, {500, 600});
    }
}

TEST_P(RailingEdit, MovedPostIsSortedAgain)
{
    // Posts closer than their least distance (as a file may hold them): the bounds of the
    // middle one cross, the upper bound wins and the post moves in front of its neighbour.
    ACBanisterSidePart& sp = Part(0, Last());
    SetPosts(sp, {500.0, 510.0, 520.0});
    EXPECT_EQ(ban.MovePost(1, 515, Last(), 1), 1);
    ExpectStations(sp, {467.6, 500, 520});
    EXPECT_EQ(sp.m_posts[0].m_flags, POST_FLAG_SELECTED | Last());
    // The outer side's own post profile sets its spacing.
    ban.m_prof_post[1].m_h = 60.0;
    ACBanisterSidePart& outer = Part(1, Last());
    SetPosts(outer, {500.0, 600.0});
    EXPECT_EQ(ban.MoveFirstPost(0, 700, Last()), 1);
    ExpectStations(outer, {530, 600});
}

using RailingControlEdit = RailingEdit;

TEST_P(RailingControlEdit, ControlPoints)
{
    ban = ACBanister();
    Place(1);  // a railing that follows its control points
    for (ACBanisterSidePart& sp : ban.m_side_parts)
        sp.ResetControlPoints(0);  // two at the ends, as the control-point dialog's first layout
    for (int side : {1, 0}) {
        SCOPED_TRACE(side);
        const int s = SideIndex(side);
        ACBanisterSidePart& sp = Part(s, Last());
        ASSERT_EQ(sp.m_ncontrols, 2);
        const double length = sp.m_line.m_length;
        ban.AddPostAt(side, 1, 300, Last());
        ban.AddPostAt(side, 1, 700, Last());
        ban.AddPostAt(side, 1, 700.5, Last());  // closer than 1 to another: refused
        ASSERT_EQ(sp.m_ncontrols, 4);

        int f = 9;
        EXPECT_EQ(ban.FindSelectedControlPoint(side, f), -1);
        EXPECT_EQ(f, 0);
        Part(s, 0).m_controls[0].m_flags |= CONTROL_FLAG_SELECTED;
        ban.SelectControlPoint(1, Last(), side);  // alone within the side
        EXPECT_EQ(ban.FindSelectedControlPoint(side, f), 1);
        EXPECT_EQ(f, Last());
        ban.SelectControlPoint(4, Last(), side);  // no such point: nothing changes
        ban.SelectControlPoint(0, Flights(), side);
        EXPECT_EQ(ban.FindSelectedControlPoint(side, f), 1);

        // Dragged past its neighbour it stops 1 mm short of it (never on its station), at the
        // handrail height there.
        EXPECT_EQ(ban.MoveSelectedControlPointTo(side, 900, Last()), 1);
        EXPECT_EQ(sp.m_controls[1].m_station, 699.0);
        EXPECT_EQ(sp.m_controls[1].m_height, sp.GetHandrailHeightAt(699.0));
        ban.MoveSelectedControlPointBy(-1000, side);
        EXPECT_EQ(sp.m_controls[1].m_station, sp.m_controls[0].m_station + 1.0);
        ban.MoveSelectedControlPointBy(50, side);
        EXPECT_NEAR(sp.m_controls[1].m_station, 51.01, 1e-9);
        EXPECT_EQ(ban.MoveSelectedControlPointTo(side, 100, Flights()), 0);
        EXPECT_NEAR(sp.m_controls[1].m_station, 51.01, 1e-9);
        // The last one ends at the side line's end.
        ban.SelectControlPoint(3, Last(), side);
        EXPECT_EQ(ban.MoveSelectedControlPointTo(side, length + 500, Last()), 1);
        EXPECT_NEAR(sp.m_controls[3].m_station, length, 1e-9);
    }

    // Clearing reaches every side part, also beyond the flights; posts keep their selection.
    for (ACBanisterSidePart& sp : ban.m_side_parts) {
        sp.m_ncontrols = 2;
        sp.m_controls[0].m_flags |= CONTROL_FLAG_SELECTED;
        sp.m_controls[1].m_flags |= CONTROL_FLAG_SELECTED;
    }
    SetPosts(Part(1, 0), {500.0});
    Part(1, 0).m_posts[0].m_flags |= POST_FLAG_SELECTED;
    ban.DeselectAllControlPoints();
    for (const ACBanisterSidePart& sp : ban.m_side_parts)
        for (int i = 0; i < sp.m_ncontrols; ++i)
            EXPECT_EQ(sp.m_controls[i].m_flags & CONTROL_FLAG_SELECTED, 0);
    EXPECT_EQ(SelectedPosts(Part(1, 0)), 1);
}

TEST(RailingControlEditHeight, TakesTheHandrailHeightAtTheNewStation)
{
    // Straight flight: nosings every 250, each 175 higher, the first at 175. Dragged onto its
    // neighbour at 700 the point stops 1 short of it: the nosing line at 699 lies between 525
    // (at 500) and 700 (at 750): 664.3.
    FakeStair stair;
    ACBanister ban;
    PlaceRailing(stair, ban, 1, 1, 1);
    ban.AddPostAt(1, 1, 300, 0);
    ban.AddPostAt(1, 1, 700, 0);
    ban.SelectControlPoint(1, 0, 1);
    ban.MoveSelectedControlPointTo(1, 800, 0);
    EXPECT_NEAR(ban.m_side_parts[0].m_controls[1].m_height, 664.3, 1e-9);
}

TEST_P(RailingEdit, AddPostAt)
{
    for (int side : {1, 0}) {
        SCOPED_TRACE(side);
        ACBanisterSidePart& sp = Part(SideIndex(side), Last());
        SetPosts(sp, {500.0});
        ban.AddPostAt(side, 0, 540, Last());  // closer than 42.4 + 10
        ban.AddPostAt(side, 0, sp.m_post_range1 + 1, Last());
        ExpectStations(sp, {500});
        ban.AddPostAt(side, 0, 560, Last());
        ExpectStations(sp, {500, 560});
        EXPECT_EQ(sp.m_posts[1].m_flags, Last());  // unselected
    }
    // Outside the railing's flights nothing is touched, not even the side parts beyond them.
    std::vector<int> counts;
    for (const ACBanisterSidePart& sp : ban.m_side_parts)
        counts.push_back(sp.m_nposts * 100 + sp.m_ncontrols);
    for (int f : {-1, Flights(), 3})
        for (int side : {1, 0})
            for (int cp : {0, 1})
                ban.AddPostAt(side, cp, 500, f);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ban.m_side_parts[i].m_nposts * 100 + ban.m_side_parts[i].m_ncontrols, counts[i]) << i;
}

TEST_P(RailingEdit, CopyPostsToOtherSide)
{
    // The fake stair's outer line of the first flight starts with the inner one (L(0) = 1500,
    // or 2000 before a corner); that of the last flight is longer at its start by b = 1000;
    // that of the middle flight starts 1000 before the inner one, which is 2500 long.
    ban.m_mid_offset = Flights() == 3 ? 1000.0 : 0.0;
    const int last = Last();
    const bool straight = Flights() == 1;
    struct Flight {
        int f;
        std::vector<double> outer, to_outer, to_inner;
    };
    std::vector<Flight> flights;
    if (straight)
        flights.push_back({0, {100, 1400}, {200, 900}, {100, 1400}});
    else
        flights.push_back({0, {100, 1900, 2100}, {200, 900, 2100}, {100, 1900}});
    if (!straight)
        flights.push_back({last, {600, 1100, 2500}, {600, 1200, 1900}, {100, 1500}});
    if (Flights() == 3)
        flights.push_back({1, {600, 1000, 2000, 3500, 4000}, {600, 1200, 1900, 4000}, {0, 1000, 2500}});
    for (int to_outer : {1, 0}) {
        for (const Flight& fl : flights) {
            SetPosts(Part(0, fl.f), {200.0, 900.0});
            SetPosts(Part(1, fl.f), {});
            for (double st : fl.outer)
                Part(1, fl.f).AddPost(0, st);
        }
        ban.CopyPostsToOtherSide(to_outer);
        for (const Flight& fl : flights) {
            SCOPED_TRACE(testing::Message() << "to outer " << to_outer << " flight " << fl.f);
            if (to_outer) {
                ExpectStations(Part(1, fl.f), fl.to_outer);
                ExpectStations(Part(0, fl.f), {200, 900});
            } else {
                ExpectStations(Part(0, fl.f), fl.to_inner);
                ExpectStations(Part(1, fl.f), fl.outer);
            }
            for (int i = 0; i < Part(to_outer, fl.f).m_nposts; ++i)
                EXPECT_EQ(Part(to_outer, fl.f).m_posts[i].m_flags, fl.f);  // added unselected
        }
    }
}

TEST(RailingEditCopy, AtMost128Posts)
{
    FakeStair stair;
    ACBanister ban;
    PlaceRailing(stair, ban, 2);
    ACBanisterSidePart& inner = ban.m_side_parts[0];
    ACBanisterSidePart& outer = ban.m_side_parts[3];
    inner.m_nposts = 0;
    for (int i = 0; i < BAN_MAX_POSTS; ++i)
        inner.AddPost(0, 10.0 + 15.0 * i);
    outer.m_nposts = 0;
    for (double s : {2100.0, 2500.0, 2900.0})
        outer.AddPost(0, s);
    ban.CopyPostsToOtherSide(1);
    EXPECT_EQ(outer.m_nposts, BAN_MAX_POSTS);
    EXPECT_EQ(outer.m_posts[BAN_MAX_POSTS - 1].m_station, 2900.0);
    for (int i = 1; i < BAN_MAX_POSTS; ++i)
        EXPECT_LE(outer.m_posts[i - 1].m_station, outer.m_posts[i].m_station);
}

// A corner post copied to the other side stays a corner post, both ways.
TEST(RailingEditCopy, CornerPostsStayCornerPosts)
{
    for (int to_outer : {1, 0}) {
        SCOPED_TRACE(to_outer);
        FakeStair stair;
        ACBanister ban;
        PlaceRailing(stair, ban, 2);
        ACBanisterSidePart& from = ban.m_side_parts[to_outer ? 0 : 3];
        ACBanisterSidePart& to = ban.m_side_parts[to_outer ? 3 : 0];
        from.m_nposts = to.m_nposts = 0;
        from.AddPost(0, 200.0);
        from.AddPost(POST_FLAG_CORNER, 900.0);
        ban.CopyPostsToOtherSide(to_outer);
        int corners = 0;
        for (int i = 0; i < to.m_nposts; ++i)
            if (to.m_posts[i].m_flags & POST_FLAG_CORNER) {
                ++corners;
                EXPECT_EQ(to.m_posts[i].m_station, 900.0);
            }
        EXPECT_EQ(corners, 1);
    }
}

// The target side's post range ends before posts of the source (a handrail end moved): the
// posts beyond it land on its end, and they are one post there, the corner post where one is.
TEST(RailingEditCopy, PostsBeyondTheTargetRangeAreOnePost)
{
    struct Case {
        const char* name;
        int to_outer;
        std::vector<std::pair<double, int>> from;  // station, flags
        std::vector<double> want;
        int corner_at;                             // index of the corner post wanted, -1 none
    };
    const Case cases[] = {
        {"to the outer side", 1, {{200, 0}, {900, 0}, {1200, 0}, {1400, 0}}, {200, 900, 1000}, -1},
        {"a corner post at the end", 1, {{200, 0}, {1200, 0}, {1400, POST_FLAG_CORNER}}, {200, 1000}, 1},
        {"to the inner side", 0, {{200, 0}, {1200, 0}, {1400, 0}}, {200, 1000}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStair stair;
        ACBanister ban;
        PlaceRailing(stair, ban, 1);
        ACBanisterSidePart& from = ban.m_side_parts[c.to_outer ? 0 : 3];
        ACBanisterSidePart& to = ban.m_side_parts[c.to_outer ? 3 : 0];
        from.m_nposts = to.m_nposts = 0;
        for (const auto& [station, flags] : c.from)
            from.AddPost(flags, station);
        to.m_post_range1 = 1000.0;
        ban.CopyPostsToOtherSide(c.to_outer);
        ExpectStations(to, c.want);
        for (int i = 0; i < to.m_nposts; ++i)
            EXPECT_EQ((to.m_posts[i].m_flags & POST_FLAG_CORNER) != 0, i == c.corner_at) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RailingEdit, testing::ValuesIn(kRailingLayouts), RailingLayoutName);
INSTANTIATE_TEST_SUITE_P(Layouts, RailingControlEdit, testing::ValuesIn(kRailingLayouts), RailingLayoutName);

}  // namespace
