// Editing posts and control points of the railing: select, move, add and copy them. A post or
// control point is addressed by side (1 inner, 0 outer), flight and index; a move takes the
// item out and puts it in again at the clamped station through the side part's own operations.

#include <algorithm>

#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

int Posts(const ACBanisterSidePart& sp) { return std::clamp(sp.m_nposts, 0, BAN_MAX_POSTS); }
int Controls(const ACBanisterSidePart& sp) { return std::clamp(sp.m_ncontrols, 0, BAN_MAX_CONTROLS); }

// Posts and control points are selected alike, by one flag of their flags word.
static_assert(POST_FLAG_SELECTED == CONTROL_FLAG_SELECTED);
constexpr std::int32_t kSelected = POST_FLAG_SELECTED;

template <class Record, int N>
int FirstSelected(const Record (&items)[N], int count)
{
    for (int i = 0; i < std::clamp(count, 0, N); ++i)
        if (items[i].m_flags & kSelected)
            return i;
    return -1;
}

template <class Record, int N>
void Deselect(Record (&items)[N], int count)
{
    for (int i = 0; i < std::clamp(count, 0, N); ++i)
        items[i].m_flags &= ~kSelected;
}

// Item n of side part sp selected alone among the items of its side's three side parts.
template <class Record, int N>
void SelectAlone(ACBanisterSidePart* side, Record (ACBanisterSidePart::*items)[N], int ACBanisterSidePart::*count,
                 ACBanisterSidePart& sp, int n)
{
    for (int k = 0; k < 3; ++k)
        Deselect(side[k].*items, side[k].*count);
    (sp.*items)[n].m_flags |= kSelected;
}

int FirstSelectedPost(const ACBanisterSidePart& sp) { return FirstSelected(sp.m_posts, sp.m_nposts); }
int FirstSelectedControl(const ACBanisterSidePart& sp) { return FirstSelected(sp.m_controls, sp.m_ncontrols); }

// The first selected item over the three side parts of a side in flight order: its index, its
// flight to `flight`; -1 and flight 0 when none.
int FindSelected(const ACBanisterSidePart* side, int& flight, int (*first)(const ACBanisterSidePart&))
{
    flight = 0;
    for (int f = 0; f < 3; ++f) {
        const int i = first(side[f]);
        if (i >= 0) {
            flight = f;
            return i;
        }
    }
    return -1;
}

bool IsCorner(const PostRecord& post) { return (post.m_flags & POST_FLAG_CORNER) != 0; }

// Moves control point i to x, kept between its neighbours (or within the side line), at the
// handrail height there.
void MoveControlPoint(ACBanisterSidePart& sp, int i, double x)
{
    const int n = Count(sp.m_line);
    if (n == 0)
        return;
    const int c = Controls(sp);
    double lower = Pt(sp.m_line, 0).station;
    double upper = Pt(sp.m_line, n - 1).station;
    // A control point stops short of its neighbours: two points on one station would give the
    // handrail a vertical step there.
    constexpr double kGap = 1.0;
    if (c > 1) {
        if (i > 0)
            lower = sp.m_controls[i - 1].m_station + kGap;
        if (i < c - 1)
            upper = sp.m_controls[i + 1].m_station - kGap;
    }
    if (lower > upper)
        return;
    const double s = std::min(upper, std::max(lower, x));
    sp.m_controls[i].m_station = s;
    sp.m_controls[i].m_height = sp.GetHandrailHeightAt(s);
}

void RemoveAllPosts(ACBanisterSidePart& sp)
{
    for (int i = Posts(sp) - 1; i >= 0; --i)
        sp.RemovePost(i);
}

// Copies the posts of one flight between its inner and outer side part. The outer stations
// that face the inner side part's line are those in (lo, hi), or [lo, hi] when `closed`; an
// inner station s lies at s + shift on the outer line. Onto the outer side the facing posts
// make way for the inner ones; onto the inner side all posts make way for the facing outer ones.
// A corner post stays a corner post.
void CopyFlightPosts(ACBanisterSidePart& inner, ACBanisterSidePart& outer, bool to_outer, double lo, double hi,
                     bool closed, double shift)
{
    auto facing = [&](double s) { return closed ? lo <= s && s <= hi : lo < s && s < hi; };
    if (to_outer) {
        for (int i = Posts(outer) - 1; i >= 0; --i)
            if (facing(outer.m_posts[i].m_station))
                outer.RemovePost(i);
        for (int i = 0; i < Posts(inner); ++i)
            outer.AddPost(inner.m_posts[i].m_flags & POST_FLAG_CORNER, inner.m_posts[i].m_station + shift);
    } else {
        RemoveAllPosts(inner);
        for (int i = 0; i < Posts(outer); ++i)
            if (facing(outer.m_posts[i].m_station))
                inner.AddPost(outer.m_posts[i].m_flags & POST_FLAG_CORNER, outer.m_posts[i].m_station - shift);
    }
    // The target's post range may be shorter than the source's (a handrail end moved): posts
    // beyond it are placed on its end, and a post copied onto a station a kept post holds
    // meets it there. One post per station.
    MergePostsAtOneStation(to_outer ? outer : inner, BAN_MAX_POSTS);
}

}  // namespace

ACBanisterSidePart* ACBanister::EditSidePart(int side, int f)
{
    if (f < 0 || f >= NFlights())
        return nullptr;
    return &m_side_parts[(side ? 0 : 3) + f];
}

// Post i between its neighbours (the post size of the side plus the least gap apart) and within
// the post range; where the two bounds cross the upper one wins. 1 when x had to be corrected.
int ACBanister::MovePostTo(int side, ACBanisterSidePart& sp, int i, double x)
{
    const int c = Posts(sp);
    const double w = m_prof_post[side ? 0 : 1].m_h;
    const double g = sp.m_min_dpost;
    double lower = sp.m_post_range0;
    double upper = sp.m_post_range1;
    if (c > 1 && i > 0)
        lower = sp.m_posts[i - 1].m_station + w + g;
    if (c > 1 && i < c - 1)
        upper = sp.m_posts[i + 1].m_station - w - g;
    const double raised = std::max(lower, x);
    const int corrected = (x < lower - kTol || upper < raised - kTol) ? 1 : 0;
    sp.RemovePost(i);
    sp.AddPost(kSelected, std::min(upper, raised));
    return corrected;
}

void ACBanister::AddPostAt(int side, int control_point, double x, int f)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp)
        return;
    if (control_point)
        sp->AddControlPoint(x);
    else if (sp->IsPostPosFree(x))
        sp->AddPost(0, x);
}

void ACBanister::SelectControlPoint(int n, int f, int side)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp || n < 0 || n >= Controls(*sp))
        return;
    SelectAlone(m_side_parts + (side ? 0 : 3), &ACBanisterSidePart::m_controls, &ACBanisterSidePart::m_ncontrols, *sp,
                n);
}

void ACBanister::DeselectAllControlPoints()
{
    for (ACBanisterSidePart& sp : m_side_parts)
        Deselect(sp.m_controls, sp.m_ncontrols);
}

int ACBanister::FindSelectedControlPoint(int side, int& flight) const
{
    return FindSelected(m_side_parts + (side ? 0 : 3), flight, &FirstSelectedControl);
}

int ACBanister::MoveSelectedControlPointTo(int side, double x, int f)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp)
        return 0;
    const int i = FirstSelectedControl(*sp);
    if (i >= 0)
        MoveControlPoint(*sp, i, x);
    return 1;
}

void ACBanister::MoveSelectedControlPointBy(double dx, int side)
{
    int f = 0;
    const int i = FindSelectedControlPoint(side, f);
    if (i < 0)
        return;
    ACBanisterSidePart& sp = m_side_parts[(side ? 0 : 3) + f];
    MoveControlPoint(sp, i, sp.m_controls[i].m_station + dx);
}

void ACBanister::SelectPost(int f, int n, int side)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp || n < 0 || n >= Posts(*sp) || IsCorner(sp->m_posts[n]))
        return;
    SelectAlone(m_side_parts + (side ? 0 : 3), &ACBanisterSidePart::m_posts, &ACBanisterSidePart::m_nposts, *sp, n);
}

void ACBanister::DeselectAllPosts()
{
    for (ACBanisterSidePart& sp : m_side_parts)
        Deselect(sp.m_posts, sp.m_nposts);
}

void ACBanister::SelectAllPostsOfFlight(int f, int side)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp)
        return;
    for (int i = 0; i < Posts(*sp); ++i)
        sp->m_posts[i].m_flags |= kSelected;
}

int ACBanister::FindSelectedPost(int side, int& flight) const
{
    return FindSelected(m_side_parts + (side ? 0 : 3), flight, &FirstSelectedPost);
}

int ACBanister::MoveSelectedPostTo(int side, double x, int f)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp)
        return 0;
    const int i = FirstSelectedPost(*sp);
    if (i < 0 || IsCorner(sp->m_posts[i]))
        return 0;
    MovePostTo(side, *sp, i, x);
    return 1;
}

int ACBanister::MoveFirstPost(int side, double x, int f)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp || Posts(*sp) == 0)
        return -1;
    return MovePost(side, x, f, 0);
}

int ACBanister::MoveLastPost(int side, double x, int f)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp || Posts(*sp) == 0)
        return -1;
    return MovePost(side, x, f, Posts(*sp) - 1);
}

int ACBanister::MovePost(int side, double x, int f, int n)
{
    ACBanisterSidePart* sp = EditSidePart(side, f);
    if (!sp || n < 0 || n >= Posts(*sp) || IsCorner(sp->m_posts[n]))
        return -1;
    return MovePostTo(side, *sp, n, x);
}

void ACBanister::MoveSelectedPostBy(double dx, int side)
{
    int f = 0;
    const int i = FindSelectedPost(side, f);
    if (i < 0)
        return;
    ACBanisterSidePart& sp = m_side_parts[(side ? 0 : 3) + f];
    if (IsCorner(sp.m_posts[i]))
        return;
    MovePostTo(side, sp, i, sp.m_posts[i].m_station + dx);
}

void ACBanister::CopyPostsToOtherSide(int inner_to_outer)
{
    const int nfl = NFlights();
    if (nfl < 1)
        return;
    const bool to_outer = inner_to_outer != 0;
    ACBanisterSidePart* in = m_side_parts;
    ACBanisterSidePart* out = m_side_parts + 3;
    constexpr double kFar = 1e30;

    // Flight 1: both lines start together; the outer line faces the inner one up to L(inner).
    CopyFlightPosts(in[0], out[0], to_outer, -kFar, in[0].m_line.m_length, false, 0.0);
    if (nfl == 1)
        return;
    // Last flight: both lines end together; the outer line is longer at its start.
    const int last = nfl - 1;
    const double b = out[last].m_line.m_length - in[last].m_line.m_length;
    CopyFlightPosts(in[last], out[last], to_outer, b, kFar, false, b);
    if (nfl == 3) {
        // Middle flight: the outer line starts m_mid_offset before the inner one and faces it
        // over the inner line's length.
        const double mo = m_mid_offset;
        CopyFlightPosts(in[1], out[1], to_outer, mo, mo + in[1].m_line.m_length, true, mo);
    }
}
