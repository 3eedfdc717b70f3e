// Posts and control points of a railing side part.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/railing/ACBanisterSidePart.h"
#include "model/railing/ACRailingLineOps.h"

using namespace railing_ops;

int ACBanisterSidePart::AddPost(int flags, double station)
{
    if (m_nposts < 0 || m_nposts >= BAN_MAX_POSTS)
        return 0;
    const int n = m_nposts;
    PlacePost(n, station);
    PostRecord& rec = m_posts[n];
    rec.m_word = POST_RECORD_WORD;
    rec.m_flags = flags | m_flight;
    rec.m_reserved8 = 0;
    rec.m_reserved12 = 0;
    rec.m_length_below = m_post_step_dl;
    rec.m_reserved56 = 0.0;
    ++m_nposts;

    // In front of the first earlier post at the same or a greater station.
    for (int i = 0; i < n; ++i) {
        if (m_posts[i].m_station >= rec.m_station) {
            const PostRecord moved = rec;
            for (int k = n; k > i; --k)
                m_posts[k] = m_posts[k - 1];
            m_posts[i] = moved;
            break;
        }
    }
    return 1;
}

// Foot height by the step line: the step point that the post stands behind.
double ACBanisterSidePart::FootHeightFromSteps(double x) const
{
    for (int i = Count(m_step_line) - 1; i >= 1; --i) {
        const BCLinePoint& p = Pt(m_step_line, i);
        const bool nosing = (p.type & BAN_POINT_NOSING) != 0;
        const double s = nosing ? p.station - m_post_d / 2.0 : p.station - m_post_d / 2.0 - m_overlap;
        if (s < x)
            return p.z - m_post_step_ds0;
    }
    const int n = Count(m_line);
    const double z = n >= 2 ? Pt(m_line, 1).z : (n == 1 ? Pt(m_line, 0).z : 0.0);
    return z - m_post_step_ds0;
}

double ACBanisterSidePart::FootHeight(double x) const
{
    // Without a stringer line the post feet come from the steps.
    if (m_post_measurement == 2 || Count(m_string_line) == 0)
        return FootHeightFromSteps(x);
    if ((m_post_measurement == 0 || m_post_measurement == 1) && m_constr_type == 3) {
        if (m_post_measurement == 0)
            return m_string_line.GetZAtStation(x) - m_post_step_ds0;
        return LoweredStringLine().GetZAtStation(x);
    }
    for (int i = Count(m_string_line) - 1; i >= 1; --i) {
        const BCLinePoint& p = Pt(m_string_line, i);
        if (p.station + m_post_step_ds1 < x)
            return p.z - m_post_step_ds0;
    }
    return Pt(m_string_line, 0).z - m_post_step_ds0;
}

int ACBanisterSidePart::PlacePost(int n, double x)
{
    if (n < 0 || n >= BAN_MAX_POSTS)
        return 1;
    if (x < m_post_range0)
        x = m_post_range0;
    if (x > m_post_range1)
        x = m_post_range1;
    PostRecord& rec = m_posts[n];
    rec.m_station = x;
    rec.m_x = m_line.m_x1 + x * m_line.m_sin;
    rec.m_y = m_line.m_y1 + x * m_line.m_cos;
    rec.m_z = FootHeight(x);
    rec.m_length_below = m_post_step_dl;
    return 1;
}

double ACBanisterSidePart::DistributePosts(int flags)
{
    if (m_nposts < 3)
        return 0.0;
    const int k = m_nposts - 1;
    const double first = m_posts[0].m_station;
    const double s = (m_posts[k].m_station - first) / k;
    if (flags & 1) {
        for (int i = 1; i < k; ++i) {
            const int post_flags = m_posts[i].m_flags;
            RemovePost(i);
            AddPost(post_flags, first + i * s);
        }
    }
    if (flags & 2) {
        int j = 2;
        const int nl = Count(m_line);
        for (int i = 1; i < k; ++i) {
            const double station = m_posts[i].m_station;
            int found = -1;
            for (int p = j; p < nl; p += 2) {
                if (Pt(m_line, p).station > station)
                    break;
                found = p;
            }
            if (found >= j) {
                const int post_flags = m_posts[i].m_flags;
                RemovePost(i);
                AddPost(post_flags, Pt(m_line, found).station + m_dstep_raster);
                j += 2;
            }
        }
    }
    // A post moved onto the end of the post range may meet the last one there.
    MergePostsAtOneStation(*this, BAN_MAX_POSTS);
    return s;
}

int ACBanisterSidePart::IsPostPosFree(double x) const
{
    if (x < m_post_range0 || x > m_post_range1)
        return 0;
    for (int i = 0; i < m_nposts; ++i)
        if (std::fabs(m_posts[i].m_station - x) < m_min_dpost + m_post_d)
            return 0;
    if (m_nposts > 0) {
        if ((m_corner_post & 1) && x < m_posts[0].m_station)
            return 0;
        if ((m_corner_post & 2) && x > m_posts[m_nposts - 1].m_station)
            return 0;
    }
    return 1;
}

int ACBanisterSidePart::UpdatePosts()
{
    if (m_post_measurement != 1)
        m_post_ending &= ~4;
    if (m_nposts < 2) {
        if (m_r0b == -3.0)
            m_r0b = -1.0;
        if (m_r1b == -3.0)
            m_r1b = -1.0;
    }
    for (int i = 0; i < m_nposts; ++i)
        PlacePost(i, m_posts[i].m_station);
    MergePostsAtOneStation(*this, BAN_MAX_POSTS);
    return 1;
}

void ACBanisterSidePart::RemovePost(int n)
{
    if (n < 0 || n >= m_nposts)
        return;
    for (int k = n; k + 1 < m_nposts; ++k)
        m_posts[k] = m_posts[k + 1];
    --m_nposts;
    m_posts[m_nposts] = PostRecord{};
}

int ACBanisterSidePart::DeleteSelectedPosts()
{
    for (int i = 0; i < m_nposts;) {
        const int f = m_posts[i].m_flags;
        if ((f & POST_FLAG_SELECTED) && !(f & POST_FLAG_CORNER))
            RemovePost(i);
        else
            ++i;
    }
    return UpdatePosts();
}

int ACBanisterSidePart::UpdateCornerPosts()
{
    // A corner post the user had selected stays selected where it is put again.
    int selected = 0;
    if (m_nposts > 0 && (m_posts[0].m_flags & POST_FLAG_CORNER))
        selected |= (m_posts[0].m_flags & POST_FLAG_SELECTED) ? 1 : 0;
    if (m_nposts > 0 && (m_posts[m_nposts - 1].m_flags & POST_FLAG_CORNER))
        selected |= (m_posts[m_nposts - 1].m_flags & POST_FLAG_SELECTED) ? 2 : 0;
    for (int i = 0; i < m_nposts;) {
        if (m_posts[i].m_flags & POST_FLAG_CORNER)
            RemovePost(i);
        else
            ++i;
    }
    m_corner_post &= 3;
    if (m_angle0 == 0.0)
        m_corner_post &= ~1;
    if (m_angle1 == 0.0)
        m_corner_post &= ~2;
    double upper = 0.0;
    GetPostRange(upper);
    if (m_corner_post & 1) {
        if (!(m_fill_flags & 0x80))
            m_r0b = -3.0;
        AddPost(POST_FLAG_CORNER | ((selected & 1) ? POST_FLAG_SELECTED : 0), m_post_range0);
    }
    if (m_corner_post & 2) {
        if (!(m_fill_flags & 0x80))
            m_r1b = -3.0;
        AddPost(POST_FLAG_CORNER | ((selected & 2) ? POST_FLAG_SELECTED : 0), m_post_range1);
    }
    MergePostsAtOneStation(*this, BAN_MAX_POSTS);
    return 1;
}

void ACBanisterSidePart::ResetControlPoints(int flag)
{
    if (flag == 1) {
        SetControlPointsAtSteps();
        return;
    }
    const int n = Count(m_line);
    if (n < 2)
        return;
    for (int i = 0; i < 2; ++i) {
        const BCLinePoint& p = Pt(m_line, i == 0 ? 0 : n - 1);
        ControlRecord& c = m_controls[i];
        c = ControlRecord{};
        c.m_word = CONTROL_RECORD_WORD;
        c.m_flags = m_flight;
        c.m_station = i == 0 ? p.station + 0.01 : p.station - 0.01;
        c.m_height = p.z;
    }
    m_ncontrols = 2;
    UpdateEndControlPoints();
}

void ACBanisterSidePart::UpdateEndControlPoints()
{
    const int n = Count(m_line);
    if (n < 2 || m_ncontrols < 2)
        return;
    ControlRecord& first = m_controls[0];
    ControlRecord& last = m_controls[m_ncontrols - 1];
    first.m_station = Pt(m_line, 0).station + 0.01;
    last.m_station = Pt(m_line, n - 1).station - 0.01;
    first.m_height = GetHandrailHeightAt(first.m_station);
    last.m_height = GetHandrailHeightAt(last.m_station);
}

int ACBanisterSidePart::GetNosingLine(double b, KCPointLine& out) const
{
    if (&out == &m_line)
        return 0;
    out = m_line;
    ClearPoints(out);
    const int n = Count(m_line);
    for (int i = 0; i < n; ++i) {
        const BCLinePoint& p = Pt(m_line, i);
        if (!(i == 0 || i == n - 1 || (p.type & BAN_POINT_NOSING)))
            continue;
        const int m = Count(out);
        if (m >= 2) {
            const BCLinePoint& l1 = Pt(out, m - 2);
            const BCLinePoint& l2 = Pt(out, m - 1);
            if (std::fabs((l2.z - l1.z) * (p.station - l2.station) - (l2.station - l1.station) * (p.z + b - l2.z)) <
                1e-6)
                Remove(out, m - 1);
        }
        Push(out, p.x, p.y, p.z + b, p.station, 1, 0);
    }
    if (Count(out) > 0) {
        Pt(out, 0).z = b + m_line.m_user_d1;
        Last(out).z = b + m_line.m_user_d2;
    }
    out.UpdateSignedStations();
    return 1;
}

double ACBanisterSidePart::GetHandrailHeightAt(double x) const
{
    if (Count(m_line) < 2)
        return 0.0;
    const KCPointLine& nosing = NosingLine();
    const int n = Count(nosing);
    if (n == 0)
        return 0.0;
    for (int i = 1; i < n; ++i) {
        const BCLinePoint& b = Pt(nosing, i);
        if (b.station > x) {
            const BCLinePoint& a = Pt(nosing, i - 1);
            if (std::fabs(b.station - a.station) < 1e-6)
                return a.z;
            return a.z + (x - a.station) * (b.z - a.z) / (b.station - a.station);
        }
    }
    return Last(nosing).z;
}

int ACBanisterSidePart::AddControlPoint(double x)
{
    if (m_ncontrols < 0 || m_ncontrols >= BAN_MAX_CONTROLS)
        return 0;
    const int n = Count(m_line);
    if (n == 0)
        return 0;
    const double lo = Pt(m_line, 0).station;
    const double hi = Pt(m_line, n - 1).station;
    if (x < lo)
        x = lo;
    if (x > hi)
        x = hi;
    for (int i = 0; i < m_ncontrols; ++i)
        if (std::fabs(m_controls[i].m_station - x) < 1.0)
            return 0;
    ControlRecord rec;
    rec.m_word = CONTROL_RECORD_WORD;
    rec.m_flags = m_flight;
    rec.m_station = x;
    rec.m_height = GetHandrailHeightAt(x);
    int at = m_ncontrols;
    for (int i = 0; i < m_ncontrols; ++i) {
        if (m_controls[i].m_station >= x) {
            at = i;
            break;
        }
    }
    for (int k = m_ncontrols; k > at; --k)
        m_controls[k] = m_controls[k - 1];
    m_controls[at] = rec;
    ++m_ncontrols;
    return 1;
}

int ACBanisterSidePart::SetControlPointsAtSteps()
{
    m_ncontrols = 0;
    const int n = Count(m_line);
    for (int i = 0; i + 1 < n; ++i) {
        const BCLinePoint& p = Pt(m_line, i);
        if (i == 0 || (p.type & BAN_POINT_NOSING))
            AddControlPoint(p.station + 0.01);
    }
    if (n > 0 && !(Last(m_line).type & BAN_POINT_NOSING))
        AddControlPoint(Last(m_line).station - 0.01);
    return 1;
}

void ACBanisterSidePart::DeleteSelectedControlPoints()
{
    if (m_ncontrols <= 0)
        return;
    m_controls[0].m_flags &= ~CONTROL_FLAG_SELECTED;
    m_controls[m_ncontrols - 1].m_flags &= ~CONTROL_FLAG_SELECTED;
    for (int i = 0; i < m_ncontrols;) {
        if (m_controls[i].m_flags & CONTROL_FLAG_SELECTED) {
            for (int k = i; k + 1 < m_ncontrols; ++k)
                m_controls[k] = m_controls[k + 1];
            --m_ncontrols;
            m_controls[m_ncontrols] = ControlRecord{};
        } else {
            ++i;
        }
    }
}
