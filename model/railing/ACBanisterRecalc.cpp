// The railing's recalculation: spreads the per-side values over the side parts, rebuilds the
// side lines, settles element words, end modes and corner posts, updates the posts and opens
// the sharp joints between flights that cannot be built.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <utility>

#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"
#include "model/railing/DefaultPosts.h"

using namespace railing_ops;

namespace {

using Mode = double ACBanisterSidePart::*;

struct EndModes {
    int bit;
    Mode r0, r1;
    double free_end;  // the mode a first start or last end falls back to
};

// The least run along a side part's line where a post can stand under its handrail.
constexpr double kLeastPostRoom = 1.0;

constexpr EndModes kModes[3] = {
    {BAN_ELEM_HANDRAIL, &ACBanisterSidePart::m_r0, &ACBanisterSidePart::m_r1, -1.0},
    {BAN_ELEM_FILL, &ACBanisterSidePart::m_r0b, &ACBanisterSidePart::m_r1b, -1.0},
    {BAN_ELEM_FOOT_BRACKET, &ACBanisterSidePart::m_r0fb, &ACBanisterSidePart::m_r1fb, -2.0},
};

void CopyDistances(ACBanisterSidePart& to, const ACBanisterSidePart& from)
{
    to.m_dhr = from.m_dhr;
    to.m_dhr_post = from.m_dhr_post;
    to.m_post_fill_d = from.m_post_fill_d;
    to.m_post_fb_d = from.m_post_fb_d;
}

// A railing that follows the nosings rises with them. Where a side line's nosings stand so close
// together that they climb steeper than 80 degrees from the first to the last (the inner side
// of a wide turn of 135 degrees, whose flights meet a few centimetres after the start), no
// handrail, post or fill of that side part can be built.
bool NosingsTooSteep(const ACBanisterSidePart& p)
{
    const KCPointLine& l = p.m_line;
    int first = -1, last = -1;
    for (int i = 0; i < Count(l); i += 2) {
        if (ACBanisterSidePart::IsCornerPoint(l, i))
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first < 0 || last == first)
        return false;
    const double run = Pt(l, last).station - Pt(l, first).station;
    const double rise = Pt(l, last).z - Pt(l, first).z;
    return rise > 0.0 && rise > run * std::tan(80.0 * std::numbers::pi / 180.0);
}

// An element missing on either flight of a joint loses the joint.
void UnjoinMissing(ACBanisterSidePart& a, ACBanisterSidePart& b)
{
    for (const EndModes& m : kModes) {
        if ((a.m_valid_mask & m.bit) && (b.m_valid_mask & m.bit))
            continue;
        if (a.*m.r1 >= 0.0)
            a.*m.r1 = -2.0;
        if (b.*m.r0 >= 0.0)
            b.*m.r0 = -2.0;
    }
}

void ClearUnusedSidePart(ACBanisterSidePart& sp)
{
    sp.m_r0 = sp.m_r1 = -1.0;
    sp.m_r0b = sp.m_r1b = -1.0;
    sp.m_r0fb = sp.m_r1fb = -2.0;
}

using EndTrio = double[3];

void SaveEnds(const ACBanisterSidePart& sp, EndTrio& to)
{
    for (int m = 0; m < 3; ++m)
        to[m] = sp.*kModes[m].r1;
}

void LoadEnds(ACBanisterSidePart& sp, const EndTrio& from)
{
    for (int m = 0; m < 3; ++m)
        sp.*kModes[m].r1 = from[m];
}

// A side part too short for its elements loses them until it is long enough again; the
// recalculation opens the joints at its ends, so their modes are kept with the elements.
void HoldElements(ACBanisterSidePart& sp, ACBanisterSidePart* prev)
{
    sp.m_held.mask = sp.m_valid_mask;
    SaveEnds(sp, sp.m_held.r1);
    if (prev)
        SaveEnds(*prev, sp.m_held.prev_r1);
    sp.m_valid_mask = 0;
}

// The elements held back and the joint ends they had, given back as the user chose them.
void RestoreHeldElements(ACBanisterSidePart& sp, ACBanisterSidePart* prev)
{
    EndTrio before;
    sp.m_valid_mask = sp.m_held.mask;
    LoadEnds(sp, sp.m_held.r1);
    // The previous flight's end only rejoins where it was opened for the missing elements.
    if (prev) {
        SaveEnds(*prev, before);
        for (int m = 0; m < 3; ++m)
            if (before[m] == -2.0 && sp.m_held.prev_r1[m] >= 0.0 && (prev->m_valid_mask & kModes[m].bit))
                prev->*kModes[m].r1 = sp.m_held.prev_r1[m];
    }
    sp.m_held = {};
}

// A stamp of what a side part without a handrail is laid out on: its side and post lines and
// its distances, all of them what the stair and the railing's settings give (never 0). Its posts
// and control points are left out: the file keeps them.
std::uint64_t OffStamp(const ACBanisterSidePart& sp)
{
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int k = 0; k < 8; ++k) {
            h ^= (bits >> (8 * k)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (const KCPointLine* l : {&sp.m_line, &sp.m_step_line}) {
        const int n = std::clamp(l->m_npoints, 0, KCPointLine::kCapacity);
        mix(n);
        for (int j = 0; j < n; ++j) {
            const BCLinePoint& p = l->m_points[j];
            mix(p.x);
            mix(p.y);
            mix(p.z);
            mix(p.station);
        }
    }
    mix(sp.m_dhr);
    mix(sp.m_dhr_post);
    return h != 0 ? h : 1;
}

// A side part left without posts (none counted, no record of them behind).
void DropPosts(ACBanisterSidePart& sp)
{
    sp.m_nposts = 0;
    std::fill(std::begin(sp.m_posts), std::end(sp.m_posts), PostRecord{});
}

// The posts of a new railing: 120 inside both ends of the post range and at most 1200 apart
// between them; on a range of 500 or less one post in its middle, none on a very short one. A
// handrail is never left without a post where its range has room for one: a short range (the
// inner side of a turn after a handrail distance) still carries one in its middle.
void LayDefaultPosts(ACBanisterSidePart& sp, bool inner)
{
    double b = 0.0;
    const double a = sp.GetPostRange(b);
    sp.m_nposts = 0;
    const double run = b - a;
    if (run > 500.0) {
        AddSpacedPosts(a + RAILING_DEFAULT_POST_INSET, b - RAILING_DEFAULT_POST_INSET, BAN_MAX_POSTS,
                       [&sp](double x) { return sp.AddPost(0, x); });
    } else if (run > (inner ? 250.0 : 200.0)) {
        sp.AddPost(0, a + run / 2.0);
    } else if ((sp.m_valid_mask & BAN_ELEM_HANDRAIL) && run >= kLeastPostRoom) {
        // At a free end the range reaches half a post past the handrail: the post stays under it.
        const double end = sp.m_angle1 > 0.0 ? b : b - sp.m_post_d / 2.0;
        sp.AddPost(0, std::max(a, std::min(a + run / 2.0, end)));
    }
}

// The joint gaps, then the joints tested again with them: a sharp joint the handrail, the fill
// or the foot bracket cannot make with the gaps just set is opened and the railing settled on
// it, as the next recalculation (an opened project's among them) would find and settle it.
// The joints opened on the way stay reported.
void SettleJoints(ACBanister& b)
{
    int opened = b.m_open_joints;
    for (int pass = 0; pass < 3; ++pass) {
        b.RecalcJoints();
        const int open = b.CheckHandrailJoints() | b.CheckFillJoints() | b.CheckFBJoints();
        opened |= b.m_open_joints;
        if (open == 0)
            break;
        b.Recalc(-1, -1);
        opened |= b.m_open_joints;
    }
    b.m_open_joints = opened;
}

}  // namespace

void ACBanister::SpreadDistances()
{
    ACBanisterSidePart* sp = m_side_parts;
    if (!m_io_different)
        CopyDistances(sp[3], sp[0]);
    for (int s = 0; s < 2; ++s)
        for (int f = 1; f < 3; ++f)
            CopyDistances(sp[3 * s + f], sp[3 * s]);
    SyncNeighbourDistances();
}

void ACBanister::ChosenEndModes(int k, double r1[3]) const
{
    const ACBanisterSidePart& sp = m_side_parts[k];
    const ACBanisterSidePart* next = k % 3 < 2 ? &m_side_parts[k + 1] : nullptr;
    for (int m = 0; m < 3; ++m) {
        r1[m] = sp.*kModes[m].r1;
        if (sp.m_valid_mask == 0 && sp.m_held.mask != 0) {
            r1[m] = sp.m_held.r1[m];
        } else if (next && next->m_valid_mask == 0 && next->m_held.mask != 0) {
            // As RestoreHeldElements gives the previous flight's end back.
            const double before = next->m_held.prev_r1[m];
            if (r1[m] == -2.0 && before >= 0.0 && (sp.m_valid_mask & kModes[m].bit))
                r1[m] = before;
        }
    }
}

int ACBanister::HoldShortSideParts()
{
    ACBanisterSidePart* sp = m_side_parts;
    // Whether a side part is long enough depends on its corners with the distances of this
    // railing spread over the flights, and on its side line at these distances, as the
    // recalculation builds them; the lines of the calculation before (other distances, another
    // plan) decide nothing.
    SpreadDistances();
    if (m_step_lines)
        GetSideStepLines(1, sp[0].m_line, sp[1].m_line, sp[2].m_line, sp[0].m_dhr, sp[1].m_dhr, sp[2].m_dhr);
    return HoldShortOnLines();
}

void ACBanister::LayDefaultPostsOf(int i)
{
    if (i >= 0 && i < 6)
        LayDefaultPosts(m_side_parts[i], i < 3);
}

int ACBanister::HoldShortOnLines()
{
    const int nfl = NFlights();
    ACBanisterSidePart* sp = m_side_parts;
    // The side as the user chose it: its elements and the handrail's end modes, held or not. The
    // decision starts from these alone, so that the railing edited and the railing opened from
    // its file (which keeps them) hold back the same side parts.
    int chosen[3] = {0, 0, 0};
    double end[3] = {-1.0, -1.0, -1.0};
    for (int f = 0; f < 3; ++f) {
        if (f > 0 && f >= nfl)
            break;
        chosen[f] = sp[f].ChosenElements();
        double r1[3];
        ChosenEndModes(f, r1);
        end[f] = r1[0];
    }
    // A side part is held back when its handrail, with the start and end modes the
    // recalculation gives it beside the side parts kept, has a negative length; holding one
    // back opens its neighbours' joints, so the test runs again until nothing changes.
    bool held[3] = {false, false, false};
    bool no_post[3] = {false, false, false};
    double length[3] = {0.0, 0.0, 0.0};
    auto handrail = [&](int f) { return (chosen[f] & BAN_ELEM_HANDRAIL) && !held[f]; };
    // The lengths decide first; the room for posts is looked at on the side parts they keep.
    for (int posts = 0; posts < 2; ++posts) {
        for (bool changed = true; changed;) {
            changed = false;
            for (int f = 0; f < 3; ++f) {
                if (chosen[f] == 0 || held[f])
                    continue;
                ACBanisterSidePart& p = sp[f];
                const int mask = p.m_valid_mask;
                const double r0 = p.m_r0, r1 = p.m_r1;
                p.m_valid_mask = chosen[f];
                p.m_r0 = f > 0 && handrail(f - 1) && handrail(f) ? end[f - 1] : -1.0;
                p.m_r1 = f + 1 < nfl && handrail(f) && handrail(f + 1) ? end[f] : -1.0;
                length[f] = p.GetHandrailStartOffset(0) + p.m_line.m_length + p.GetHandrailEndOffset();
                const bool valid = p.IsValid() != 0 && (m_type || !NosingsTooSteep(p));
                // A handrail with no room for a post under it (the posts' lines, further out than the
                // handrail's, meet before its corner) cannot be held up: it is held back too. At the
                // stair's last end the range reaches half a post past the handrail, where no post's
                // axis stands (a post there stands with its axis at the handrail's end): that half
                // is no room (the inner side of a short last flight whose post line the corner
                // before it uses up).
                const double range0 = p.m_post_range0, range1 = p.m_post_range1;
                double upper = 0.0;
                const double lower = p.GetPostRange(upper);
                const double past_end = p.m_angle1 > 0.0 ? 0.0 : p.m_post_d / 2.0;
                no_post[f] = posts && valid && (chosen[f] & BAN_ELEM_HANDRAIL) &&
                             upper - past_end - lower < kLeastPostRoom;
                p.m_post_range0 = range0;
                p.m_post_range1 = range1;
                p.m_valid_mask = mask;
                p.m_r0 = r0;
                p.m_r1 = r1;
                if (!valid || no_post[f])
                    held[f] = changed = true;
            }
        }
    }

    bool same = true;
    for (int f = 0; f < 3; ++f)
        same = same && held[f] == (chosen[f] != 0 && sp[f].m_valid_mask == 0);
    if (same)
        return 0;
    // Everything held back before is given back as chosen, then the decision is applied.
    int changed = 0;
    int before[3];
    for (int f = 0; f < 3; ++f) {
        before[f] = sp[f].m_valid_mask;
        if (sp[f].m_valid_mask == 0 && sp[f].m_held.mask != 0)
            RestoreHeldElements(sp[f], f > 0 ? &sp[f - 1] : nullptr);
    }
    for (int f = 0; f < 3; ++f) {
        if (held[f]) {
            // A side part that carried its railing until now is reported (m_held_back).
            if (before[f] != 0) {
                m_held_back |= 1 << f;
                m_held_back_length[f] = length[f];
                m_held_back_no_post = no_post[f] ? m_held_back_no_post | 1 << f : m_held_back_no_post & ~(1 << f);
                m_held_back_post_line[f] = sp[f].m_dhr + sp[f].m_dhr_post;
            }
            HoldElements(sp[f], f > 0 ? &sp[f - 1] : nullptr);
        }
        if (sp[f].m_valid_mask != before[f])
            ++changed;
        if (before[f] == 0 && sp[f].m_valid_mask != 0)
            m_given_back |= 1 << f;
    }
    return changed;
}

int ACBanister::Create(int reset)
{
    const int nfl = NFlights();
    HoldShortSideParts();
    Recalc(-1, -1);
    SettleJoints(*this);
    if (reset) {
        for (ACBanisterSidePart& sp : m_side_parts)
            sp.m_ncontrols = 0;
        if (m_type)
            SetDefaultControlPoints();
        // A side part beyond the stair's flights keeps no posts of an earlier stair.
        for (int f = nfl; f < 3; ++f)
            for (int k = 0; k < 2; ++k)
                DropPosts(m_side_parts[f + 3 * k]);
        // One without elements is laid out when it is switched on again, with its side.
        for (int f = 0; f < nfl; ++f)
            for (int k = 0; k < 2; ++k) {
                ACBanisterSidePart& sp = m_side_parts[f + 3 * k];
                if (sp.m_valid_mask == 0 && sp.m_held.mask == 0)
                    DropPosts(sp);
                else
                    LayDefaultPosts(sp, k == 0);
            }
        // The railing settled on the posts and control points it had before: its corner posts
        // and the joints it can make are settled again on the new ones, as every later
        // recalculation (an opened project's among them) settles them. The joints opened
        // before stay open and reported.
        const int opened = m_open_joints;
        Recalc(-1, -1);
        SettleJoints(*this);
        m_open_joints |= opened;
    }
    // A joint opened above may leave a side part too short for its elements: it holds them
    // back now, as an opened project finds it.
    for (int pass = 0; pass < 3 && HoldShortSideParts() != 0; ++pass) {
        const int opened = m_open_joints;
        Recalc(-1, -1);
        SettleJoints(*this);
        m_open_joints |= opened;
    }
    // The posts as every recalculation (an opened project's among them) leaves them: a fill end
    // at a corner post stays there when the corner post is the flight's only post.
    SettlePosts();
    return 1;
}

void ACBanister::TakeEndsFrom(const ACBanister& other)
{
    for (int i = 0; i < 6; ++i) {
        ACBanisterSidePart& to = m_side_parts[i];
        const ACBanisterSidePart& from = other.m_side_parts[i];
        to.m_r0 = from.m_r0;
        to.m_r1 = from.m_r1;
        to.m_d0 = from.m_d0;
        to.m_d1 = from.m_d1;
        to.m_cr0 = from.m_cr0;
        to.m_cr1 = from.m_cr1;
        to.m_r0b = from.m_r0b;
        to.m_r1b = from.m_r1b;
        to.m_d0b = from.m_d0b;
        to.m_d1b = from.m_d1b;
        to.m_r0fb = from.m_r0fb;
        to.m_r1fb = from.m_r1fb;
        to.m_d0fb = from.m_d0fb;
        to.m_d1fb = from.m_d1fb;
    }
    m_corner_measurement[0] = other.m_corner_measurement[0];
    m_corner_measurement[1] = other.m_corner_measurement[1];
}

namespace {

bool FiniteControls(const ACBanisterSidePart& sp)
{
    for (int i = 0; i < std::clamp(sp.m_ncontrols, 0, BAN_MAX_CONTROLS); ++i) {
        const ControlRecord& c = sp.m_controls[i];
        if (!std::isfinite(c.m_station) || !std::isfinite(c.m_height) || !std::isfinite(c.m_extra_h))
            return false;
    }
    return true;
}

}  // namespace

void ACBanister::SetDefaultControlPoints(int sides)
{
    const int nfl = NFlights();
    for (int side = 0; side < 2; ++side) {
        if (!(sides & (1 << side)))
            continue;
        // The step lines under the fill, where the railing checks stand their test cubes.
        KCPointLine steps[3];
        if (m_step_lines)
            GetOffsetStepLines(side == 0 ? 1 : 0, 3, steps[0], steps[1], steps[2]);
        // The flights of a side that have a handrail, one after the other, run as one handrail.
        ACBanisterSidePart* chain[3];
        const KCPointLine* cubes[3];
        int n = 0;
        for (int f = 0; f <= 3; ++f) {
            ACBanisterSidePart* sp = f < 3 ? &m_side_parts[3 * side + f] : nullptr;
            const bool joins = sp && f < nfl && (sp->m_valid_mask & BAN_ELEM_HANDRAIL) && Count(sp->m_line) >= 2;
            if (joins) {
                cubes[n] = &steps[f];
                chain[n++] = sp;
                continue;
            }
            if (n > 0) {
                // A long level tread round a corner is a winder where the stair's other side
                // turns that corner on less than one going (the tread tapers to the inside as
                // the winders beside it do, and its nosing rises by one step like theirs): the
                // handrail follows the nosing line across it. A landing gives the walking line its
                // length on both sides.
                int winders = 0;
                for (int i = 0; i + 1 < n; ++i) {
                    const int f = chain[i]->m_flight;
                    if (f < 0 || f + 1 >= 3)
                        continue;
                    const ACBanisterSidePart& p = m_side_parts[3 * (1 - side) + f];
                    const ACBanisterSidePart& q = m_side_parts[3 * (1 - side) + f + 1];
                    const double going = chain[i]->m_going;
                    if (going > 0.0 && Count(p.m_line) >= 2 && Count(q.m_line) >= 2 &&
                        ACBanisterSidePart::CornerTreadLength(p, q) < going)
                        winders |= 1 << i;
                }
                // A corner the handrail cannot turn is left open, and said so.
                const int open = ACBanisterSidePart::SetDefaultControlPoints(chain, n, cubes, winders);
                for (int i = 0; i + 1 < n; ++i)
                    if (open & (1 << i))
                        m_open_joints |= chain[i]->m_flight == 0 ? BAN_OPEN_HANDRAIL1 : BAN_OPEN_HANDRAIL2;
                // Lines that give no finite handrail (no stair makes them) leave each flight its
                // two end points at the height set.
                if (!std::all_of(chain, chain + n, [](const ACBanisterSidePart* p) { return FiniteControls(*p); }))
                    for (int i = 0; i < n; ++i)
                        chain[i]->ResetControlPoints(0);
            }
            n = 0;
            if (sp) {
                sp->SetDefaultControlPoints();
                // One without elements stands on nothing laid for this side's handrail: it is
                // laid out with its side when it is switched on again.
                if (sp->m_valid_mask == 0 && sp->m_held.mask == 0)
                    DropPosts(*sp);
            }
        }
    }
    // No record of an earlier layout stays behind the control points in use.
    for (int i = 0; i < 6; ++i) {
        ACBanisterSidePart& sp = m_side_parts[i];
        if ((sides & (1 << (i / 3))) && sp.m_ncontrols >= 0 && sp.m_ncontrols < BAN_MAX_CONTROLS)
            std::fill(sp.m_controls + sp.m_ncontrols, sp.m_controls + BAN_MAX_CONTROLS, ControlRecord{});
    }
}

void ACBanister::SyncNeighbourDistances()
{
    ACBanisterSidePart* sp = m_side_parts;
    sp[1].m_dhr = sp[0].m_dhr + m_inner_lnd_deltas[0];
    sp[1].m_dhr_post = sp[0].m_dhr_post + m_inner_lnd_deltas[1];
    for (int i = 0; i < 6; ++i)
        sp[i].m_dhr_prev = sp[i].m_dhr_next = sp[i].m_dhr_post_prev = sp[i].m_dhr_post_next = 0.0;
    auto link = [](ACBanisterSidePart& a, ACBanisterSidePart& b) {
        a.m_dhr_next = b.m_dhr;
        a.m_dhr_post_next = b.m_dhr_post;
        b.m_dhr_prev = a.m_dhr;
        b.m_dhr_post_prev = a.m_dhr_post;
    };
    if (NFlights() >= 2) {
        link(sp[0], sp[1]);
        link(sp[3], sp[4]);
    }
    if (NFlights() == 3) {
        link(sp[1], sp[2]);
        link(sp[4], sp[5]);
    }
}

void ACBanister::CopyInnerToOuter()
{
    m_dbeamboom0[1] = m_dbeamboom0[0];
    m_dbeamboom1[1] = m_dbeamboom1[0];
    m_dboompost0[1] = m_dboompost0[0];
    m_dboompost1[1] = m_dboompost1[0];
    m_fill_delta[1] = m_fill_delta[0];
    m_fill_dlower[1] = m_fill_dlower[0];
    m_fill_dupper[1] = m_fill_dupper[0];
    m_prof_handrail[1] = m_prof_handrail[0];
    m_prof_post[1] = m_prof_post[0];
    m_prof_bar[1] = m_prof_bar[0];
    m_prof_upper_boom[1] = m_prof_upper_boom[0];
    m_prof_lower_boom[1] = m_prof_lower_boom[0];
    m_prof_fb[1] = m_prof_fb[0];
    m_prof_footbridge[1] = m_prof_footbridge[0];
    m_prof_base_plate[1] = m_prof_base_plate[0];
    m_use_mount[1] = m_use_mount[0];
    m_mount_type[1] = m_mount_type[0];
    m_fill[1] = m_fill[0];
    m_nbooms[1] = m_nbooms[0];
    m_fb_valid[1] = m_fb_valid[0];

    const ACBanisterSidePart& in = m_side_parts[0];
    for (int i = 3; i < 6; ++i) {
        ACBanisterSidePart& out = m_side_parts[i];
        out.m_lower_fill_h = in.m_lower_fill_h;
        out.m_upper_fill_h = in.m_upper_fill_h;
        out.m_handrail_h = in.m_handrail_h;
        out.m_post_w = in.m_post_w;
        out.m_post_d = in.m_post_d;
        out.m_upper_boom_dhandrail = in.m_upper_boom_dhandrail;
        out.m_lower_boom_dstep = in.m_lower_boom_dstep;
        out.m_lower_boom_dlnd = in.m_lower_boom_dlnd;
        out.m_measure_booms = in.m_measure_booms;
        out.m_baseline = in.m_baseline;
        out.m_align_mask = in.m_align_mask;
        out.m_post_ending = in.m_post_ending;
        out.m_dhr_post = in.m_dhr_post;
        out.m_post_fill_d = in.m_post_fill_d;
        out.m_post_hr_dz = in.m_post_hr_dz;
        out.m_hhr_lnd = in.m_hhr_lnd;
        out.m_hhr_step = in.m_hhr_step;
        out.m_dhr = in.m_dhr;
        out.m_fill_nbeams = in.m_fill_nbeams;
        out.m_fill_dmax = in.m_fill_dmax;
        out.m_post_fb_d = in.m_post_fb_d;
        out.m_fb_mask = in.m_fb_mask;
        out.m_fb_dstep = in.m_fb_dstep;
        out.m_fb_dlnd = in.m_fb_dlnd;
        out.m_fb_dpost = in.m_fb_dpost;
        out.m_post_step_ds0 = in.m_post_step_ds0;
        out.m_post_step_ds1 = in.m_post_step_ds1;
        out.m_post_step_ds2 = in.m_post_step_ds2;
        out.m_post_step_dl = in.m_post_step_dl;
        out.m_post_measurement = in.m_post_measurement;
    }
}

void ACBanister::NormalizeEndModes()
{
    const int nfl = m_nflights;
    for (int side = 0; side < 2; ++side) {
        ACBanisterSidePart* sp = &m_side_parts[3 * side];
        if (nfl == 1) {
            sp[0].m_r0 = sp[0].m_r1 = -1.0;
            for (int k = 1; k < 3; ++k) {
                ACBanisterSidePart& u = sp[k];
                u.m_valid_mask = 0;
                ClearUnusedSidePart(u);
                u.m_d0 = u.m_d1 = 0.0;
                u.m_cr0 = u.m_cr1 = -1.0;
                u.m_d0b = u.m_d1b = 0.0;
                u.m_d0fb = u.m_d1fb = 0.0;
            }
            for (int m = 1; m < 3; ++m) {
                if (sp[0].*kModes[m].r0 >= 0.0)
                    sp[0].*kModes[m].r0 = kModes[m].free_end;
                if (sp[0].*kModes[m].r1 >= 0.0)
                    sp[0].*kModes[m].r1 = kModes[m].free_end;
            }
        } else if (nfl == 2) {
            sp[2].m_valid_mask = 0;
            UnjoinMissing(sp[0], sp[1]);
            sp[0].m_r0 = -1.0;
            sp[1].m_r0 = sp[0].m_r1;
            sp[1].m_r1 = -1.0;
            for (int m = 1; m < 3; ++m) {
                const EndModes& em = kModes[m];
                if (sp[0].*em.r0 >= 0.0)
                    sp[0].*em.r0 = em.free_end;
                if (sp[0].*em.r1 >= 0.0)
                    sp[1].*em.r0 = sp[0].*em.r1;
                if (sp[1].*em.r1 >= 0.0)
                    sp[1].*em.r1 = em.free_end;
            }
            ClearUnusedSidePart(sp[2]);
            sp[2].m_d0 = sp[2].m_d1 = 0.0;
            sp[2].m_cr0 = sp[2].m_cr1 = 0.0;
            sp[2].m_d0b = sp[2].m_d1b = 0.0;
            sp[2].m_d0fb = sp[2].m_d1fb = 0.0;
        } else if (nfl == 3) {
            UnjoinMissing(sp[0], sp[1]);
            UnjoinMissing(sp[1], sp[2]);
            sp[0].m_r0 = -1.0;
            sp[1].m_r0 = sp[0].m_r1;
            sp[2].m_r0 = sp[1].m_r1;
            sp[2].m_r1 = -1.0;
            for (int m = 1; m < 3; ++m) {
                const EndModes& em = kModes[m];
                if (sp[0].*em.r0 >= 0.0)
                    sp[0].*em.r0 = em.free_end;
                for (int j = 0; j < 2; ++j)
                    if (sp[j].*em.r1 >= 0.0)
                        sp[j + 1].*em.r0 = sp[j].*em.r1;
                if (sp[2].*em.r1 >= 0.0)
                    sp[2].*em.r1 = em.free_end;
            }
        }
    }
}

namespace {

// The handrail piece of each side part: counted per side along the flights, a new piece after
// every open joint (a side part end with a negative mode); -1 for a side part without elements.
void NumberHandrailPieces(ACBanisterSidePart* sp)
{
    for (int s = 0; s < 2; ++s) {
        int piece = 0;
        for (int f = 0; f < 3; ++f) {
            ACBanisterSidePart& p = sp[3 * s + f];
            if (p.m_valid_mask == 0) {
                p.m_hr_piece = -1;
            } else {
                p.m_hr_piece = piece;
                if (p.m_r1 < 0.0)
                    ++piece;
            }
        }
    }
}

}  // namespace

void ACBanister::SetElementMasks(int inner_mask, int outer_mask)
{
    ACBanisterSidePart* sp = m_side_parts;
    const int nfl = NFlights();
    if (inner_mask >= 0) {
        sp[0].m_valid_mask = (inner_mask & 1) ? 7 : 0;
        if (nfl != 3)
            sp[1].m_valid_mask = ((inner_mask & 2) && nfl > 1) ? 7 : 0;
        sp[2].m_valid_mask = ((inner_mask & 4) && nfl > 2) ? 7 : 0;
    }
    if (outer_mask >= 0) {
        sp[3].m_valid_mask = (outer_mask & 1) ? 7 : 0;
        sp[4].m_valid_mask = ((outer_mask & 2) && nfl > 1) ? 7 : 0;
        sp[5].m_valid_mask = ((outer_mask & 4) && nfl > 2) ? 7 : 0;
    }
    if (nfl == 3 && !(inner_mask & 2))
        sp[1].m_valid_mask = 0;
    // An element word set here is the user's new choice: elements held back for a side part
    // that was too short are given up (with three flights a set bit 1 keeps side part 1 as is).
    if (inner_mask >= 0)
        for (int f = 0; f < 3; ++f)
            if (f != 1 || nfl != 3 || !(inner_mask & 2))
                sp[f].m_held = {};
    if (outer_mask >= 0)
        for (int f = 3; f < 6; ++f)
            sp[f].m_held = {};
}

int ACBanister::Recalc(int inner_mask, int outer_mask)
{
    RecalcOnce(inner_mask, outer_mask);
    int opened = m_open_joints;
    // A side part given its handrail again after the stair changed under it (its lines, or the
    // layout the stair gave it while it had none) still has control points and posts laid for
    // another stair: it is laid out with its side as the stair's own calculation lays it out, the
    // other side keeping what it has.
    if (const int on = std::exchange(m_switched_on, 0); on != 0) {
        if (m_type) {
            SetDefaultControlPoints(((on & 7) ? 1 : 0) | ((on & 0x38) ? 2 : 0));
            opened |= m_open_joints;
        }
        for (int i = 0; i < 6; ++i)
            if ((on & (1 << i)) && m_side_parts[i].m_valid_mask != 0)
                LayDefaultPosts(m_side_parts[i], i < 3);
        RecalcOnce(-1, -1);
        opened |= m_open_joints;
    }
    // A joint the recalculation opened changes the handrail's ends: the side parts are decided
    // again on it, as an opened project decides them on the joints its file keeps open.
    for (int pass = 0; pass < 3 && HoldShortOnLines() != 0; ++pass) {
        RecalcOnce(-1, -1);
        opened |= m_open_joints;
    }
    m_open_joints = opened;
    return 0;
}

int ACBanister::RecalcOnce(int inner_mask, int outer_mask)
{
    ACBanisterSidePart* sp = m_side_parts;

    m_open_joints = 0;
    for (int i = 0; i < 6; ++i)
        sp[i].m_measure_booms &= m_type ? ~2 : ~0x40;

    for (int s = 0; s < 2; ++s) {
        ACBanisterSidePart& first = sp[3 * s];
        if (first.m_post_fill_d != 0.0 && !(m_fill[s] & 0x80))
            first.m_post_fill_d = 0.0;
        if (first.m_post_fb_d != 0.0 && first.m_fb_valid == 1)
            first.m_post_fb_d = 0.0;
    }
    SpreadDistances();

    // Side lines from the stair's outline.
    {
        GetSideStepLines(1, sp[0].m_line, sp[1].m_line, sp[2].m_line, sp[0].m_dhr, sp[1].m_dhr, sp[2].m_dhr);
        GetSideStepLines(0, sp[3].m_line, sp[4].m_line, sp[5].m_line, sp[3].m_dhr, sp[4].m_dhr, sp[5].m_dhr);
        if (m_type) {
            for (int s = 0; s < 2; ++s) {
                ACBanisterSidePart* side = &sp[3 * s];
                if (side[0].m_dhr_post == 0.0) {
                    for (int f = 0; f < 3; ++f) {
                        side[f].m_step_line = side[f].m_line;
                        side[f].UpdateEndControlPoints();
                    }
                } else {
                    GetSideStepLines(s == 0 ? 1 : 0, side[0].m_step_line, side[1].m_step_line, side[2].m_step_line,
                                     side[0].m_dhr + side[0].m_dhr_post, side[1].m_dhr + side[1].m_dhr_post,
                                     side[2].m_dhr + side[2].m_dhr_post);
                }
            }
        }
    }

    // Profile sizes.
    for (int s = 0; s < 2; ++s) {
        const bool bars = (m_fill[s] & 2) != 0;
        for (int f = 0; f < 3; ++f) {
            ACBanisterSidePart& p = sp[3 * s + f];
            p.m_post_w = GetProfileWidth(m_prof_post[s]);
            p.m_post_d = m_prof_post[s].m_h;
            p.m_handrail_h = m_prof_handrail[s].m_h;
            p.m_lower_fill_h = bars ? m_prof_bar[s].m_h : m_prof_lower_boom[s].m_h;
            p.m_upper_fill_h = bars ? m_prof_bar[s].m_h : m_prof_upper_boom[s].m_h;
        }
    }

    // The side parts the last recalculation left without a handrail (a command may have given one
    // its handrail already: the three-flight inner middle). One given its handrail back is laid
    // out anew with its side where what it stands on was not laid for a handrail on this stair:
    // it has no posts (one without elements drops them when its lines or layout change, as
    // below), or it kept other elements, whose posts were laid for their own post range. Both
    // are what the file keeps, so that the stair opened decides as the stair kept does.
    int off_before = 0, relay = 0;
    for (int i = 0; i < 6; ++i)
        if (m_off_stamp[i] != 0) {
            off_before |= 1 << i;
            // Without elements, posts laid for the lines as they were stand for nothing.
            if (sp[i].m_valid_mask == 0 && OffStamp(sp[i]) != m_off_stamp[i])
                DropPosts(sp[i]);
            if (sp[i].m_valid_mask != 0 || sp[i].m_nposts == 0)
                relay |= 1 << i;
        }
    SetElementMasks(inner_mask, outer_mask);
    // The inner side parts too short for their elements at these distances hold them back, in
    // every recalculation alike (an opened project's among them).
    HoldShortOnLines();
    // A side whose elements are only held back still carries the railing chosen for it: the
    // sides stay set alike, so that one handrail dialog still moves both and the side held back
    // is built again at the distances the user sets there.
    const bool inner_none = !sp[0].ChosenElements() && !sp[1].ChosenElements() && !sp[2].ChosenElements();
    const bool outer_none = !sp[3].ChosenElements() && !sp[4].ChosenElements() && !sp[5].ChosenElements();
    if (inner_none || outer_none)
        m_io_different = 1;

    for (int s = 0; s < 2; ++s) {
        const ACBanisterSidePart& a = sp[3 * s];
        for (int f = 1; f < 3; ++f) {
            ACBanisterSidePart& p = sp[3 * s + f];
            p.m_upper_boom_dhandrail = a.m_upper_boom_dhandrail;
            p.m_lower_boom_dstep = a.m_lower_boom_dstep;
            p.m_lower_boom_dlnd = a.m_lower_boom_dlnd;
            p.m_measure_booms = a.m_measure_booms;
            p.m_baseline = a.m_baseline;
        }
    }

    // Where the fill lies relative to the post line; the side's first side part decides.
    for (int s = 0; s < 2; ++s) {
        ACBanisterSidePart& a = sp[3 * s];
        if ((m_fill[s] & 2) && !(m_fill[s] & 0x80))
            a.m_post_fill_d = 0.0;
        if (m_nbooms[s] == 1 && (m_fill[s] & 4))
            a.m_post_fill_d = -a.m_dhr_post;
        for (int f = 1; f < 3; ++f)
            sp[3 * s + f].m_post_fill_d = a.m_post_fill_d;
    }

    for (int s = 0; s < 2; ++s) {
        const ACBanisterSidePart& a = sp[3 * s];
        for (int f = 1; f < 3; ++f) {
            ACBanisterSidePart& p = sp[3 * s + f];
            p.m_post_hr_dz = a.m_post_hr_dz;
            p.m_post_step_ds0 = a.m_post_step_ds0;
            p.m_post_step_ds1 = a.m_post_step_ds1;
            p.m_post_step_ds2 = a.m_post_step_ds2;
            p.m_post_step_dl = a.m_post_step_dl;
            p.m_post_ending = a.m_post_ending;
            p.m_fb_dstep = a.m_fb_dstep;
            p.m_fb_dlnd = a.m_fb_dlnd;
            p.m_hhr_lnd = a.m_hhr_lnd;
            p.m_hhr_step = a.m_hhr_step;
            p.m_fill_nbeams = a.m_fill_nbeams;
            p.m_fill_dmax = a.m_fill_dmax;
        }
    }

    if (!m_io_different)
        CopyInnerToOuter();
    NormalizeEndModes();

    // Handrail pieces per side.
    for (int i = 0; i < 6; ++i)
        if (sp[i].m_valid_mask == 0)
            sp[i].m_corner_post = 0;
    NumberHandrailPieces(sp);
    for (int i = 0; i < 6; ++i)
        if (sp[i].m_r0 >= 0.0 || sp[i].m_r1 >= 0.0)
            sp[i].m_mask &= ~2;

    // A corner post at the end of a flight is the corner post at the start of the next.
    sp[0].m_corner_post &= ~1;
    sp[3].m_corner_post &= ~1;
    sp[2].m_corner_post &= ~2;
    sp[5].m_corner_post &= ~2;
    if (sp[0].m_corner_post & 2)
        sp[1].m_corner_post |= 1;
    if (sp[1].m_corner_post & 2)
        sp[2].m_corner_post |= 1;
    if (sp[3].m_corner_post & 2)
        sp[4].m_corner_post |= 1;
    if (sp[4].m_corner_post & 2)
        sp[5].m_corner_post |= 1;

    for (int i = 0; i < 6; ++i)
        sp[i].UpdateCornerPosts();
    for (int i = 0; i < 6; ++i) {
        double upper = 0.0;
        sp[i].GetPostRange(upper);
    }
    // A side part given its elements back stands on posts laid for it as on a new railing: the
    // ones it had were pressed into the empty post range while it was held back.
    for (int f = 0; f < 3; ++f)
        if ((m_given_back & (1 << f)) && sp[f].m_valid_mask != 0)
            LayDefaultPosts(sp[f], true);
    m_given_back = 0;
    // A handrail left without a post (its posts pressed out of a range a distance or a turn had
    // shortened) stands on posts laid for it as on a new railing once its range has room again.
    for (int i = 0; i < 6; ++i) {
        if (!(sp[i].m_valid_mask & BAN_ELEM_HANDRAIL) || sp[i].m_nposts > 0)
            continue;
        double upper = 0.0;
        const double lower = sp[i].GetPostRange(upper);
        if (upper - lower >= kLeastPostRoom)
            LayDefaultPosts(sp[i], i < 3);
    }

    // A sharp joint the handrail cannot make opens here: the handrail ends there, so its pieces
    // are counted again.
    if (CheckHandrailJoints())
        NumberHandrailPieces(sp);
    CheckFillJoints();
    CheckFBJoints();

    for (int s = 0; s < 2; ++s) {
        const ProfileRecord& u = m_prof_upper_boom[s];
        const ProfileRecord& l = m_prof_lower_boom[s];
        if ((m_fill[s] & 2) || m_nbooms[s] < 2 || (u.m_kind == l.m_kind && u.m_h == l.m_h && u.m_b == l.m_b))
            m_dboompost1[s] = m_dboompost0[s];
    }
    for (int s = 0; s < 2; ++s) {
        for (int f = 0; f < 3; ++f) {
            ACBanisterSidePart& p = sp[3 * s + f];
            p.m_dboompost0 = m_dboompost0[s];
            p.m_dboompost1 = m_dboompost1[s];
            p.m_fb_dpost = m_fb_dpost[s];
            p.m_fb_valid = m_fb_valid[s];
            p.m_fill_flags = m_fill[s];
            p.m_nbooms = m_nbooms[s];
            if (m_mount_type[s] == 36 || m_mount_type[s] == 53)
                p.m_post_step_dl = m_prof_post[s].m_b / 2.0;
        }
    }

    SettlePosts();
    for (int i = 0; i < 6; ++i) {
        const int bit = 1 << i;
        if (!(sp[i].m_valid_mask & BAN_ELEM_HANDRAIL) && sp[i].m_held.mask == 0) {
            m_off_stamp[i] = OffStamp(sp[i]);
            continue;
        }
        if ((off_before & relay & bit) && (sp[i].m_valid_mask & BAN_ELEM_HANDRAIL))
            m_switched_on |= bit;
        m_off_stamp[i] = 0;
    }
    const int carried = HandrailParts();
    for (int s = 0; s < 2; ++s)
        if ((carried >> (3 * s)) & 7)
            m_laid_handrails[s] = (carried >> (3 * s)) & 7;
    return 0;
}

int ACBanister::HandrailParts() const
{
    int mask = 0;
    for (int i = 0; i < 6; ++i)
        if (m_side_parts[i].m_valid_mask & BAN_ELEM_HANDRAIL)
            mask |= 1 << i;
    return mask;
}

void ACBanister::SettlePosts()
{
    ACBanisterSidePart* sp = m_side_parts;
    for (int i = 0; i < 6; ++i)
        sp[i].UpdatePosts();
    for (int i = 0; i < 6; ++i)
        sp[i].SetFillFlags(m_fill[i / 3]);
    for (int i = 0; i < 6; ++i)
        sp[i].UpdateCornerPosts();
    for (int i = 0; i < 6; ++i)
        sp[i].UpdateCutMask();
}

// pass 0: handrail; 1: fill, lower line; 2: fill, upper line; 3: foot bracket.
int ACBanister::CheckJoints(int pass)
{
    const int nfl = NFlights();
    if (nfl < 2)
        return 0;
    const ProfileRecord* prof;
    Mode r0, r1;
    int bit_base;
    double half_sign;  // direction of the half-height move
    if (pass == 0) {
        prof = &m_prof_handrail[0];
        r0 = &ACBanisterSidePart::m_r0;
        r1 = &ACBanisterSidePart::m_r1;
        bit_base = BAN_OPEN_HANDRAIL1;
        half_sign = -1.0;
    } else if (pass == 1 || pass == 2) {
        prof = (m_fill[0] & 2) ? &m_prof_bar[0] : (pass == 1 ? &m_prof_lower_boom[0] : &m_prof_upper_boom[0]);
        r0 = &ACBanisterSidePart::m_r0b;
        r1 = &ACBanisterSidePart::m_r1b;
        bit_base = BAN_OPEN_FILL1;
        half_sign = pass == 1 ? 1.0 : -1.0;
    } else {
        prof = &m_prof_fb[0];
        r0 = &ACBanisterSidePart::m_r0fb;
        r1 = &ACBanisterSidePart::m_r1fb;
        bit_base = BAN_OPEN_FB1;
        half_sign = 1.0;
    }
    const double width = GetProfileWidth(*prof);
    const double height = prof->m_h;

    int result = 0;
    for (int k = 1; k < nfl; ++k) {
        ACBanisterSidePart& a = m_side_parts[k - 1];
        ACBanisterSidePart& b = m_side_parts[k];
        if (a.*r1 < 0.0)
            continue;
        KCPointLine la, lb;
        int ra, rb;
        if (pass == 0) {
            ra = a.GetHandrail3DTopLine(la, 0);
            rb = b.GetHandrail3DTopLine(lb, 0);
        } else if (pass == 1) {
            ra = a.GetLowerFill3DLine(la);
            rb = b.GetLowerFill3DLine(lb);
        } else if (pass == 2) {
            ra = a.GetUpperFill3DLine(la);
            rb = b.GetUpperFill3DLine(lb);
        } else {
            ra = a.GetLowerFB3DLine(la);
            rb = b.GetLowerFB3DLine(lb);
        }
        bool open = ra != 1 || rb != 1;
        if (!open) {
            SquareMove(la, half_sign * height / 2.0);
            SquareMove(lb, half_sign * height / 2.0);
            if (a.*r1 == 0.0 && !CanJoinProfiles(m_corner_angle[k - 1], width, height, la, lb))
                open = true;
        }
        if (open) {
            a.*r1 = -1.0;
            b.*r0 = -1.0;
            const int bit = k == 1 ? 1 : 2;
            m_open_joints |= bit_base * bit;
            result |= bit;
        }
    }
    return result;
}

int ACBanister::CheckHandrailJoints() { return CheckJoints(0); }

int ACBanister::CheckFillJoints()
{
    const int lower = CheckJoints(1);
    const int upper = CheckJoints(2);
    return lower | upper;
}

int ACBanister::CheckFBJoints()
{
    if (m_fb_valid[0] == 0)
        return 0;
    return CheckJoints(3);
}

bool ACBanister::CanJoinProfiles(double angle, double width, double height, const KCPointLine& a,
                                 const KCPointLine& b) const
{
    if (width <= 0.0)
        return CanJoinSquare(angle, height, height, a, b) || CanJoinRound(height, a, b);
    if (std::fabs(width - height) < 1e-6)
        return CanJoinSquare(angle, width, height, a, b);
    if (m_type)
        return false;
    return CanJoinMitred(angle, width, a, b);
}

bool ACBanister::CanJoinMitred(double angle, double width, const KCPointLine& a, const KCPointLine& b) const
{
    const int na = Count(a);
    const int nb = Count(b);
    if (na < 2 || nb < 2)
        return false;
    const BCLinePoint& a1 = Pt(a, na - 2);
    const BCLinePoint& a2 = Pt(a, na - 1);
    const BCLinePoint& b1 = Pt(b, 0);
    const BCLinePoint& b2 = Pt(b, 1);
    if (std::fabs(a2.z - a1.z) > 1e-6 || std::fabs(b2.z - b1.z) > 1e-6 || std::fabs(a2.z - b1.z) > 1e-6)
        return false;
    double after = 0.0;
    const double setback = CalcOffsetCornerDistances(angle, width / 2.0, width / 2.0, after);
    return setback + 1e-6 < std::fabs(a2.station - a1.station) && setback + 1e-6 < std::fabs(b2.station - b1.station);
}

bool ACBanister::CanJoinSquare(double angle, double width, double height, const KCPointLine& a,
                               const KCPointLine& b) const
{
    if (m_type || Count(a) < 2 || Count(b) < 2)
        return false;
    if (CanJoinMitred(angle, width, a, b))
        return true;
    if (std::fabs(angle - std::numbers::pi / 2.0) > 1e-6)
        return false;
    const BCLinePoint& a1 = Pt(a, Count(a) - 2);
    const BCLinePoint& a2 = Pt(a, Count(a) - 1);
    const BCLinePoint& b1 = Pt(b, 0);
    const BCLinePoint& b2 = Pt(b, 1);
    if (!SamePlan(a2, b1))
        return false;
    if (b1.z < a2.z + height + 1e-6)
        return false;
    return PlanDistance(a1, a2) >= height + 1e-6 && PlanDistance(b1, b2) >= height + 1e-6;
}

bool ACBanister::CanJoinRound(double height, const KCPointLine& a, const KCPointLine& b) const
{
    if (Count(a) < 2 || Count(b) < 2)
        return false;
    const BCLinePoint& a1 = Pt(a, Count(a) - 2);
    const BCLinePoint& a2 = Pt(a, Count(a) - 1);
    const BCLinePoint& b1 = Pt(b, 0);
    const BCLinePoint& b2 = Pt(b, 1);
    const double g = std::sqrt((a2.x - b1.x) * (a2.x - b1.x) + (a2.y - b1.y) * (a2.y - b1.y) + (a2.z - b1.z) * (a2.z - b1.z));
    if (g < 1e-6)
        return true;
    if (g < height + 1e-6)
        return false;
    return PlanDistance(a1, a2) >= height + 1e-6 && PlanDistance(b1, b2) >= height + 1e-6;
}
