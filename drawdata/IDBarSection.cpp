#include "drawdata/IDBarSection.h"

#include <cmath>

#include "geometry/KIBanister.h"

bool IDRoundProfile(const ProfileRecord& p) { return p.m_kind == 5 || p.m_kind == 7; }

double IDBarSectionWidth(const ProfileRecord& bar)
{
    return (bar.m_b <= 0.0 || IDRoundProfile(bar)) ? bar.m_h : bar.m_b;
}

void IDBarSectionEnds(const KIBanister& kb, const IDBarSectionInput& in, IDBarEnd& bottom, IDBarEnd& top)
{
    bottom = IDBarEnd{};
    top = IDBarEnd{};
    const double w = in.bar ? IDBarSectionWidth(*in.bar) : 0.0;
    double width = 0.0, depth = 0.0;
    // Down onto the lower boom.
    const double lower_h = in.lower ? in.lower->m_h : 0.0;
    bottom.surface = in.lower_centre + lower_h / 2.0;
    if (in.lower && IDRoundProfile(*in.lower)) {
        bottom.coped = kb.CalcMemberEndCut(KIBAN_MEMBER_BAR, KIBAN_MEMBER_LOWER_BOOM, width, depth) == 1;
        bottom.g = depth;
    }
    bottom.y = bottom.surface - bottom.g;
    if (in.two_booms) {
        // Up to the upper boom, into a round one by the railing's gap while the gap stays
        // within the sagitta of the bar's width.
        const double R = in.upper ? in.upper->m_h / 2.0 : 0.0;
        top.surface = in.upper_centre - R;
        if (in.upper && IDRoundProfile(*in.upper) && !in.filling_booms)
            top.g = in.upper_gap;
        top.coped = top.g >= 1e-6 && R >= w / 2.0 && top.g - 1e-6 < R - std::sqrt(R * R - w * w / 4.0);
    } else {
        // Up to the handrail's underside, into a round handrail by the stored gap.
        top.surface = in.handrail_bottom;
        if (in.handrail && IDRoundProfile(*in.handrail)) {
            top.coped = kb.CalcMemberEndCut(KIBAN_MEMBER_BAR, KIBAN_MEMBER_HANDRAIL, width, depth) == 1;
            top.g = depth;
        }
    }
    top.y = top.surface + top.g;
}

int IDBarSectionOutline(double xa, double xb, const IDBarEnd& bottom, const IDBarEnd& top, double (&pts)[14])
{
    const double axis = (xa + xb) / 2.0;
    int n = 0;
    auto add = [&](double x, double y) {
        pts[2 * n] = x;
        pts[2 * n + 1] = y;
        ++n;
    };
    add(xa, bottom.y);
    if (bottom.coped)
        add(axis, bottom.surface);
    add(xb, bottom.y);
    add(xb, top.y);
    if (top.coped)
        add(axis, top.surface);
    add(xa, top.y);
    const int corners = n;
    add(xa, bottom.y);
    return corners;
}
