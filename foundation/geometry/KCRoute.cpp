/*
 * Lays the two side lines of a flight as a guide path and an offset path that stay side by side.
 * m_state must go from 0 to 1 through one of the starts, stay at 1 while straights and corners are
 * appended, and reach 2 through one of the ends. Appending steps add matching elements to both
 * paths and then recompute m_width from their end points, and the corner construction reads that
 * width as the current spacing.
 */
#include "foundation/geometry/KCRoute.h"

#include <cmath>
#include <numbers>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/core/KCOutput.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Traces the error under the class name with the function name and a code number; callers return
// its result as their failure value.
int Fail(const char16_t* func, int line)
{
    return KCErrReturnB(u"KCRoute", func, line, 0, 0.0);
}

}  // namespace

void KCRoute::UpdateWidth()
{
    // End points at (0, 0) and (3, 4) give a width of 5.
    m_width = std::hypot(m_guide_path->m_end_x - m_offset_path->m_end_x, m_guide_path->m_end_y - m_offset_path->m_end_y);
}

int KCRoute::StartWithStdBehaviour(double w, double x, double y, double angle)
{
    if (m_state != 0 || !m_guide_path || !m_offset_path || !(angle >= -kPi && angle <= kPi))
        return Fail(u"StartWithStdBehaviour", 194);
    if (!(std::fabs(w) >= 0.5))
        return Fail(u"StartWithStdBehaviour", 198);
    const double aw = std::fabs(w);
    m_guide_path->SetStart(x, y, angle);
    // Headings run along (sin angle, cos angle), as StartWithTriangle's step of a along the
    // heading shows, so this offset is perpendicular to the heading: angle 0, side +1 and w 2 put
    // the offset start at (x + 2, y).
    m_offset_path->SetStart(x + m_side * aw * std::cos(angle), y - m_side * aw * std::sin(angle), angle);
    m_width = aw;
    m_state = 1;
    return 1;
}

int KCRoute::StartWithTriangle(double a, double b, double x, double y, double angle, double* px, double* py)
{
    if (m_state != 0 || !m_guide_path || !m_offset_path || !(angle >= -kPi && angle <= kPi))
        return Fail(u"StartWithTriangle", 239);
    if (!(std::fabs(a) >= 0.5) || !(std::fabs(b) >= 0.5))
        return Fail(u"StartWithTriangle", 245);
    a = std::fabs(a);
    b = std::fabs(b);
    const double m = std::atan(a / b);
    const double ox = x + m_side * b * std::cos(angle);
    const double oy = y - m_side * b * std::sin(angle);
    if (px)
        *px = ox;
    if (py)
        *py = oy;
    // The offset path starts turned back by side·m, and its zero-length first element turns it
    // forward again. Both paths therefore end heading along angle, and UpdateWidth finds exactly
    // b.
    double start = angle - m_side * m;
    if (start < -kPi)
        start += 2.0 * kPi;
    m_offset_path->SetStart(ox + a * std::sin(angle), oy + a * std::cos(angle), start);
    m_guide_path->SetStart(x, y, angle);
    if (!m_guide_path->AppendElement(a, 0.0, 0.0, 0))
        return Fail(u"StartWithTriangle", 269);
    if (!m_offset_path->AppendElement(0.0, m_side * m, 0.0, 0))
        return Fail(u"StartWithTriangle", 273);
    UpdateWidth();
    m_state = 1;
    return 1;
}

int KCRoute::AppendStraightElement(double length, int type)
{
    // A corner adds up to three elements to the guide path, hence its lower limit of 12.
    if (m_state != 1 || m_guide_path->m_cnt > 14 || m_offset_path->m_cnt > 14)
        return Fail(u"AppendStraightElement", 57);
    if (!m_guide_path->AppendElement(std::fabs(length), 0.0, 0.0, type))
        return Fail(u"AppendStraightElement", 63);
    if (!m_offset_path->AppendElement(std::fabs(length), 0.0, 0.0, type))
        return Fail(u"AppendStraightElement", 66);
    UpdateWidth();
    return 1;
}

int KCRoute::AppendCornerElement(double angle, double e, int type)
{
    if (m_state != 1 || m_guide_path->m_cnt >= 12 || m_offset_path->m_cnt >= 12)
        return Fail(u"AppendCornerElement", 83);
    if (!(std::fabs(e) >= 0.5))
        return Fail(u"AppendCornerElement", 88);
    // From half a turn on the corner has no straights of positive length.
    const double f = std::fabs(angle);
    if (!(f >= 0.00001) || f > 4.8 || f >= kPi)
        return Fail(u"AppendCornerElement", 93);
    e = std::fabs(e);
    const double m = m_width;
    const double s = std::sin(f);
    const double c = std::cos(f);
    const double turn = m_side * f;
    // With o and u both at least 0, the offset path turns in place while the guide runs o/s, turns
    // and runs u/s. A right angle with m 2 and e 3 gives c 0, so the guide runs 3 and then 2.
    const double o = e - c * m;
    const double u = m - c * e;
    BCArcLine& g = *m_guide_path;
    BCArcLine& p = *m_offset_path;
    if (o >= 0.0 && u >= 0.0) {
        if (!g.AppendElement(o / s, 0.0, 0.0, type))
            return Fail(u"AppendCornerElement", 112);
        if (!g.AppendElement(0.0, turn, 0.0, type))
            return Fail(u"AppendCornerElement", 115);
        if (!g.AppendElement(u / s, 0.0, 0.0, type))
            return Fail(u"AppendCornerElement", 120);
        if (!p.AppendElement(0.0, turn, 0.0, type))
            return Fail(u"AppendCornerElement", 125);
    } else if (o < 0.0) {
        // o < 0 means c·m > e, so c > 0 and the division by c is defined. For example, f = pi/3, m
        // 4 and e 1 give w ≈ 2.309: the guide turns and runs 2.309 and 1.732, and the offset runs
        // 1.155 and turns.
        const double w = (m - e / c) / s;
        if (!g.AppendElement(0.0, turn, 0.0, type))
            return Fail(u"AppendCornerElement", 136);
        if (!g.AppendElement(w, 0.0, 0.0, type))
            return Fail(u"AppendCornerElement", 140);
        if (!g.AppendElement(e * s / c, 0.0, 0.0, type))
            return Fail(u"AppendCornerElement", 144);
        if (!p.AppendElement(c * w, 0.0, 0.0, type))
            return Fail(u"AppendCornerElement", 148);
        if (!p.AppendElement(0.0, turn, 0.0, type))
            return Fail(u"AppendCornerElement", 152);
    } else {
        // u < 0 means c·e > m, so c > 0 here as well.
        const double w = (e - m / c) / s;
        if (!g.AppendElement(m * s / c, 0.0, 0.0, type))
            return Fail(u"AppendCornerElement", 162);
        if (!g.AppendElement(w, 0.0, 0.0, type))
            return Fail(u"AppendCornerElement", 165);
        if (!g.AppendElement(0.0, turn, 0.0, type))
            return Fail(u"AppendCornerElement", 169);
        if (!p.AppendElement(0.0, turn, 0.0, type))
            return Fail(u"AppendCornerElement", 173);
        if (!p.AppendElement(c * w, 0.0, 0.0, type))
            return Fail(u"AppendCornerElement", 177);
    }
    UpdateWidth();
    return 1;
}

int KCRoute::EndWithStdBehaviour()
{
    if (m_state != 1)
        return Fail(u"EndWithStdBehaviour", 223);
    m_state = 2;
    return 1;
}

int KCRoute::EndWithTriangle(double length, double* x, double* y, double* angle)
{
    if (m_state != 1)
        return Fail(u"EndWithTriangle", 288);
    const double b = std::fabs(length);
    // A length b equal to the width gives a final turn of pi/4.
    const double t = std::atan(b / m_width);
    if (!m_guide_path->AppendElement(b, 0.0, 0.0, 0))
        return Fail(u"EndWithTriangle", 295);
    // The probe straight shows where the offset path would end and is then removed, so only the
    // turn below remains. With any of the pointers null, none of the outputs is written.
    if (x && y && angle) {
        if (!m_offset_path->AppendElement(b, 0.0, 0.0, 0))
            return Fail(u"EndWithTriangle", 299);
        *x = m_offset_path->m_end_x;
        *y = m_offset_path->m_end_y;
        *angle = m_offset_path->m_end_angle;
        m_offset_path->RemoveLastElements(1);
    }
    if (!m_offset_path->AppendElement(0.0, m_side * t, 0.0, 0))
        return Fail(u"EndWithTriangle", 308);
    // The guide has moved on by b while the offset end stays put, so the width becomes the
    // hypotenuse of the old width and b.
    UpdateWidth();
    m_state = 2;
    return 1;
}
