#include "drawdata/IDHandrailBand.h"

#include <cmath>

#include "model/railing/ACHandrailCut.h"

namespace {

// The band side: the plan line moved sideways, its straight end elements lengthened by c0 at
// the start (the start moving back) and by c1 at the end. False when the offset fails.
bool BandSide(const BCArcLine& line, double offset, double c0, double c1, BCArcLine& out)
{
    BCArcLine moved(line);
    if (moved.Offset(offset) != 0)
        return false;
    const int n = moved.m_cnt;
    if (n == 0) {
        out = moved;
        return true;
    }
    double sx = moved.m_start_x, sy = moved.m_start_y;
    const BCArcLineElement& first = moved.m_elements[0];
    if (first.IsStraight()) {
        sx -= c0 * first.sin_sa;
        sy -= c0 * first.cos_sa;
    }
    out.AllocElements(n + 1);
    out.SetStart(sx, sy, moved.m_start_angle);
    for (int i = 0; i < n; ++i) {
        const BCArcLineElement& e = moved.m_elements[i];
        double r = e.r;
        if (e.IsStraight()) {
            if (i == 0)
                r += c0;
            if (i == n - 1)
                r += c1;
        }
        if (!out.AppendElement(r, e.a, e.extra, e.type))
            return false;
    }
    return true;
}

}  // namespace

double IDHandrailCutTrim(double width, double angle)
{
    return std::fabs(angle) > 1e-6 ? width / 2.0 * std::tan(HandrailCutSlant(angle)) : 0.0;
}

bool IDHandrailBandSides(const BCArcLine& line, double width, double cut0, double cut1, BCArcLine& left,
                         BCArcLine& right)
{
    const double c0 = IDHandrailCutTrim(width, cut0), c1 = IDHandrailCutTrim(width, cut1);
    return BandSide(line, -width / 2.0, c0, c1, left) && BandSide(line, width / 2.0, -c0, -c1, right);
}
