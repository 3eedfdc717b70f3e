#include "model/railing/ACBanisterSidePart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/core/KCOutput.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

namespace {

constexpr const char16_t* kClass = u"ACBanisterSidePart";

// How far a post range may reach past its handrail's end before it ends with the handrail.
constexpr double kPostUnderHandrail = 1.0;

// Point types written into element base lines.
constexpr std::int32_t kTypeLevel = 1;    // level continuation
constexpr std::int32_t kTypeLowered = 2;  // lowered to the standard slope
constexpr std::int32_t kTypeLanding = 4;  // end of a landing before a rise (5 with the second going)
constexpr std::int32_t kTypeLast = 8;

double CornerFirst(double angle, double d1, double d2)
{
    double after = 0.0;
    return CalcOffsetCornerDistances(angle, d1, d2, after);
}

double CornerSecond(double angle, double d1, double d2)
{
    double after = 0.0;
    CalcOffsetCornerDistances(angle, d1, d2, after);
    return after;
}

// Doubles alike bit for bit: a line with a single bit changed is made anew.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two lines alike in everything a line made from them is made of: the plan line, the caller
// data and the points.
bool SameLine(const BCLine& a, const BCLine& b)
{
    if (a.m_npoints != b.m_npoints || a.m_user_i1 != b.m_user_i1 || a.m_user_i2 != b.m_user_i2)
        return false;
    const double da[] = {a.m_x1, a.m_y1, a.m_angle, a.m_length, a.m_x2, a.m_y2, a.m_sin, a.m_cos, a.m_user_d1, a.m_user_d2};
    const double db[] = {b.m_x1, b.m_y1, b.m_angle, b.m_length, b.m_x2, b.m_y2, b.m_sin, b.m_cos, b.m_user_d1, b.m_user_d2};
    if (std::memcmp(da, db, sizeof da) != 0)
        return false;
    const int n = std::clamp<int>(a.m_npoints, 0, BC_LINE_MAX_POINTS);
    if (n == 0)
        return true;
    if (!a.m_points || !b.m_points)
        return !a.m_points && !b.m_points;
    return std::memcmp(a.m_points, b.m_points, sizeof(BCLinePoint) * static_cast<std::size_t>(n)) == 0;
}

}  // namespace

struct ACBanisterSidePart::DerivedLine {
    KCPointLine source;  // the line it was made from
    double by = 0.0;     // and the distance
    KCPointLine line;
};

const KCPointLine& ACBanisterSidePart::LoweredStringLine() const
{
    const DerivedLine* c = m_lowered_string.made.get();
    if (!c || !SameBits(c->by, m_post_step_ds0) || !SameLine(c->source, m_string_line)) {
        auto made = std::make_shared<DerivedLine>();
        made->source = m_string_line;
        made->by = m_post_step_ds0;
        made->line.CopyOffsetHeightProfile(&m_string_line, -m_post_step_ds0, 1, 1);
        m_lowered_string.made = std::move(made);
    }
    return m_lowered_string.made->line;
}

const KCPointLine& ACBanisterSidePart::NosingLine() const
{
    const DerivedLine* c = m_nosings.made.get();
    if (!c || !SameLine(c->source, m_line)) {
        auto made = std::make_shared<DerivedLine>();
        made->source = m_line;
        GetNosingLine(0.0, made->line);
        m_nosings.made = std::move(made);
    }
    return m_nosings.made->line;
}

ACBanisterSidePart::ACBanisterSidePart() = default;

ACBanisterSidePart::~ACBanisterSidePart() = default;

int ACBanisterSidePart::CalcLine(const KCPointLine& in, KCPointLine& out, int kind) const
{
    const int n_in = Count(in);
    if (n_in < 2 || &in == &out)
        return KCErrReturnI(kClass, u"CalcLine", __LINE__, m_flight, n_in, -1);

    out = in;
    ClearPoints(out);

    double going = m_going;
    double overlap = m_overlap;
    std::int32_t landing_type = kTypeLanding;
    auto shift_for = [&](double g_going, double g_overlap) {
        if (kind == 2 && m_baseline == 1)
            return g_going / 2.0;
        if (kind == 3 && (m_fb_mask & 1))
            return g_going + g_overlap;
        return 0.0;
    };
    double shift = shift_for(going, overlap);
    // A line that starts before its own start (a handrail distance beyond the stair edge carries
    // the side line on into the corner) keeps, from its start on, the height it has at a corner
    // as made, and runs level over the stretch the distance adds: the flights' handrails meet
    // there one above the other by the step they had.
    const bool starts_before = Pt(in, 0).station < -1e-6;
    const double line_start = shift;

    int nosings = 0;
    bool have_prev = false;
    BCLinePoint prev;  // previous used point (shifted)
    for (int i = 0; i < n_in; ++i) {
        BCLinePoint p = Pt(in, i);
        if (shift != 0.0) {
            p.station += shift;
            p.x = in.m_x1 + p.station * in.m_sin;
            p.y = in.m_y1 + p.station * in.m_cos;
        }
        if (m_flight == 0 && m_going_split >= 0 && nosings > m_going_split) {
            if (m_going2 > 1e-6) {
                going = m_going2;
                overlap = m_overlap2;
            }
            landing_type = kTypeLanding + 1;
            shift = shift_for(going, overlap);
        }
        const bool nosing = (p.type & BAN_POINT_NOSING) != 0;
        if (nosing)
            ++nosings;
        if (!(i == 0 || i == n_in - 1 || nosing))
            continue;

        bool ok = true;
        if (!have_prev) {
            ok = Push(out, p.x, p.y, p.z, p.station, 1, 0);
        } else {
            const BCLinePoint q = prev;
            const double d = p.station - q.station;
            if (std::fabs(p.z - q.z) > 1e-6 && starts_before && Count(out) == 1 && p.station > line_start - 1e-6) {
                // The first nosing after the stretch added before the line's start: laid out from
                // the start as the line has it without that stretch.
                const double c = p.station - line_start - going;
                const double z = c > -1e-6 || going <= 1e-6 ? q.z : p.z - (p.station - line_start) * std::fabs(p.z - q.z) / going;
                const double s = c > 1e-6 ? line_start + c : line_start;
                Last(out).type = kTypeLevel;
                Last(out).z = z;
                ok = Push(out, out.m_x1 + s * out.m_sin, out.m_y1 + s * out.m_cos, z, s, 1, landing_type);
                ok = ok && Push(out, p.x, p.y, p.z, p.station, 1, 0);
            } else if (std::fabs(p.z - q.z) > 1e-6) {
                const double c = d - going;
                if (c > 1e-6) {
                    Last(out).type = kTypeLevel;
                    const double s = q.station + c;
                    ok = Push(out, out.m_x1 + s * out.m_sin, out.m_y1 + s * out.m_cos, q.z, s, 1, landing_type);
                } else if (std::fabs(c) < 1e-6) {
                    Last(out).type = landing_type;
                } else {
                    Last(out).type = kTypeLowered;
                    const double z = going > 1e-6 ? p.z - d * std::fabs(p.z - q.z) / going : q.z;
                    ok = Push(out, q.x, q.y, z, q.station, 1, landing_type);
                }
                ok = ok && Push(out, p.x, p.y, p.z, p.station, 1, 0);
            } else if (PlanDistance(p, Last(out)) > 1e-6) {
                // P continues the level run.
                ok = Push(out, p.x, p.y, p.z, p.station, 1, kTypeLevel);
            }
        }
        if (!ok)
            return KCErrReturnI(kClass, u"CalcLine", __LINE__, m_flight, Count(out), -1);
        prev = p;
        have_prev = true;
    }
    Last(out).type = kTypeLast;

    // Of two neighbouring landing ends only the earlier stays.
    for (int i = 1; i + 1 < Count(out); ++i)
        if ((Pt(out, i - 1).type & 4) && (Pt(out, i).type & 4))
            Pt(out, i).flag = 0;
    DropUnflagged(out);
    DropRepeated(out);
    if (Count(out) > 0 && (Pt(out, 0).type & kTypeLowered))
        Remove(out, 0);
    const int n = Count(out);
    if (n < 2)
        return KCErrReturnI(kClass, u"CalcLine", __LINE__, m_flight, n, -1);
    if (Pt(out, n - 2).type & kTypeLowered) {
        Pt(out, n - 2).type = kTypeLast;
        Remove(out, n - 1);
    }

    // Snap the end pairs that nearly coincide.
    const int m = Count(out);
    BCLinePoint& p0 = Pt(out, 0);
    BCLinePoint& p1 = Pt(out, 1);
    if (std::fabs(p0.x - p1.x) < 0.001 && std::fabs(p0.y - p1.y) < 0.001) {
        p1.x = p0.x;
        p1.y = p0.y;
    }
    if (std::fabs(p0.z - p1.z) < 0.001)
        p1.z = p0.z;
    BCLinePoint& q0 = Pt(out, m - 2);
    const BCLinePoint& q1 = Pt(out, m - 1);
    if (std::fabs(q0.x - q1.x) < 0.001 && std::fabs(q0.y - q1.y) < 0.001) {
        q0.x = q1.x;
        q0.y = q1.y;
    }
    if (std::fabs(q0.z - q1.z) < 0.001)
        q0.z = q1.z;

    out.UpdateSignedStations();
    return 0;
}

int ACBanisterSidePart::CalcLineBalanced(int kind, KCPointLine& out, const KCPointLine& in, double height) const
{
    const int n_in = Count(in);
    if (n_in < 2 || &in == &out || m_ncontrols < 2)
        return KCErrReturnI(kClass, u"CalcLineBalanced", __LINE__, m_flight, n_in, -1);

    out = in;
    ClearPoints(out);
    const int nc = m_ncontrols < BAN_MAX_CONTROLS ? m_ncontrols : BAN_MAX_CONTROLS;
    for (int i = 0; i < nc; ++i) {
        const ControlRecord& c = m_controls[i];
        const double z = height + c.m_height + c.m_extra_h;
        if (kind == 1) {
            out.AddPointAtStation(c.m_station, z, 1, i);
        } else if (kind == 2 || kind == 3) {
            const std::int32_t type = i == 0 ? 0 : (i == nc - 1 ? nc - 1 : 4);
            out.AddPointAtStation(c.m_station, z, 1, type);
        }
    }
    out.RemoveCollinearPoints();
    out.UpdateSignedStations();
    return 0;
}

double ACBanisterSidePart::GetHandrailStartOffset(int plain) const
{
    if (m_r0 < 0.0 || m_angle0 < 1e-6)
        return m_d0;
    double v = Sigma() * CornerSecond(m_angle0, m_dhr_prev, m_dhr);
    if (!plain && m_r0 > 0.0)
        v -= std::tan(m_angle0 / 2.0) * m_r0;
    return v;
}

double ACBanisterSidePart::GetHandrailEndOffset() const
{
    if (m_r1 < 0.0 || m_angle1 < 1e-6)
        return m_d1;
    double v = Sigma() * CornerFirst(m_angle1, m_dhr, m_dhr_next);
    if (m_r1 > 0.0)
        v -= std::tan(m_angle1 / 2.0) * m_r1;
    return v;
}

// Start offset of an element held by the posts (fill, foot brackets): r0 its corner kind
// (-3: from the first post, below 0: the free offset d0), post_d its distance from the posts,
// from_post where it starts against the first post.
double ACBanisterSidePart::PostElementStartOffset(double r0, double d0, double post_d, double from_post) const
{
    if (r0 == -3.0)
        return m_nposts >= 2 ? from_post - (m_posts[0].m_station + m_post_d / 2.0) : 0.0;
    if (r0 < 0.0)
        return d0;
    double v = Sigma() * CornerSecond(m_angle0, m_dhr_post_prev + m_dhr_prev + post_d, post_d + m_dhr_post + m_dhr);
    if (r0 > 0.0)
        v -= std::tan(m_angle0 / 2.0) * r0;
    return v;
}

// End offset of an element held by the posts, the counterpart of PostElementStartOffset.
double ACBanisterSidePart::PostElementEndOffset(double r1, double d1, double post_d, double beyond_post) const
{
    if (r1 == -3.0)
        return m_nposts >= 2 ? m_posts[m_nposts - 1].m_station - LineLength() - m_post_d / 2.0 + beyond_post : 0.0;
    if (r1 < 0.0)
        return d1;
    double v = Sigma() * CornerFirst(m_angle1, m_dhr_post + m_dhr + post_d, post_d + m_dhr_post_next + m_dhr_next);
    if (r1 > 0.0)
        v -= std::tan(m_angle1 / 2.0) * r1;
    return v;
}

double ACBanisterSidePart::GetFillStartOffset(double overlap) const
{
    return PostElementStartOffset(m_r0b, m_d0b, m_post_fill_d, overlap);
}

double ACBanisterSidePart::GetFillEndOffset(double overlap) const
{
    return PostElementEndOffset(m_r1b, m_d1b, m_post_fill_d, overlap);
}

double ACBanisterSidePart::GetFBStartOffset() const
{
    return PostElementStartOffset(m_r0fb, m_d0fb, m_post_fb_d, m_fb_dpost);
}

double ACBanisterSidePart::GetFBEndOffset() const
{
    return PostElementEndOffset(m_r1fb, m_d1fb, m_post_fb_d, m_fb_dpost);
}

double ACBanisterSidePart::GetPostRange(double& upper)
{
    double lower;
    if (m_angle0 > 0.0) {
        lower = CornerSecond(m_angle0, m_dhr_post_prev + m_dhr_prev, m_dhr_post + m_dhr);
        if (m_side != 0)
            lower = -lower;
    } else {
        lower = -GetHandrailStartOffset(1);
    }
    const double length = LineLength();
    if (m_angle1 > 0.0) {
        const double r = CornerFirst(m_angle1, m_dhr_post + m_dhr, m_dhr_post_next + m_dhr_next);
        upper = m_side == 0 ? length - r : length + r;
    } else {
        upper = GetHandrailEndOffset() + length + m_post_d / 2.0;
    }
    // Posts stand under their handrail: where the handrail meets the next flight's short of the
    // posts' corner (a handrail distance that cuts a corner off more than the post line does),
    // the range ends there. Read from the distances and the corner alone, as every
    // recalculation (an opened project's among them) finds it.
    if ((m_valid_mask & BAN_ELEM_HANDRAIL) && m_angle0 > 0.0) {
        const double start = -Sigma() * CornerSecond(m_angle0, m_dhr_prev, m_dhr);
        if (lower < start - kPostUnderHandrail)
            lower = start;
    }
    if ((m_valid_mask & BAN_ELEM_HANDRAIL) && m_angle1 > 0.0) {
        const double end = length + Sigma() * CornerFirst(m_angle1, m_dhr, m_dhr_next);
        if (upper > end + kPostUnderHandrail)
            upper = end;
    }
    if (upper < lower)
        upper = lower;
    m_post_range0 = lower;
    m_post_range1 = upper;
    return lower;
}

int ACBanisterSidePart::IsValid() const
{
    if (m_valid_mask == 0)
        return 1;
    return GetHandrailStartOffset(0) + LineLength() + GetHandrailEndOffset() >= 0.0 ? 1 : 0;
}

void ACBanisterSidePart::SetFillFlags(int& fill_word)
{
    fill_word &= ~8;
    if ((m_valid_mask & BAN_ELEM_FILL) && (fill_word & 4) && (fill_word & 0x80) && std::fabs(m_post_fill_d) > 1e-6) {
        fill_word |= 8;
        if (m_r0b == -3.0)
            m_r0b = -1.0;
        if (m_r1b == -3.0)
            m_r1b = -1.0;
    }
    m_fill_flags = fill_word;
}

void ACBanisterSidePart::UpdateCutMask()
{
    m_cut_mask &= m_cut_allow;
    if (m_r0b != -2.0)
        m_cut_mask &= ~4;
    if (m_r1b != -2.0)
        m_cut_mask &= ~8;
    if (m_r0fb != -2.0)
        m_cut_mask &= ~0x10;
    if (m_r1fb != -2.0)
        m_cut_mask &= ~0x20;
    if (m_cr0 != 0.0)
        m_cut_mask &= ~1;
    if (m_cr1 != 0.0)
        m_cut_mask &= ~2;
}
