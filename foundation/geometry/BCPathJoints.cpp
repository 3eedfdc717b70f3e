/*
 * Writes joint marks into the element types of an arc-line path. Every type is cleared first.
 * Straights that meet another straight or a nearly straight arc are then marked. Mark 1 is carried
 * forward through the arcs that follow, and 2 is added to each arc whose successor is marked.
 */
#include "foundation/geometry/BCPathJoints.h"

#include <cmath>

#include "foundation/geometry/BCArcLine.h"

namespace {

constexpr double kNearlyStraight = 0.00175;

bool Straight(const BCArcLineElement& e) { return e.a == 0.0; }
bool NearlyStraight(const BCArcLineElement& e) { return e.a != 0.0 && std::fabs(e.a) < kNearlyStraight; }

}  // namespace

int MarkPathJointFlags(BCArcLine& path, int options)
{
    const int n = path.m_cnt;
    if (n < 2 || !path.m_elements)
        return 0;
    BCArcLineElement* e = path.m_elements;
    for (int k = 0; k < n; ++k)
        e[k].type = 0;

    if (Straight(e[0]))
        e[0].type = 1;
    const BCArcLineElement& last = e[n - 1];
    // The last straight is marked on its own only when it is level within 1e-6 and bit 0 of the
    // options is clear.
    if (Straight(last) && std::fabs(last.sy - last.ey) < 1e-6 && (options & 1) == 0)
        e[n - 1].type = 1;

    for (int k = 1; k <= n - 2; ++k) {
        if (Straight(e[k])) {
            if (Straight(e[k - 1]))
                e[k].type = e[k - 1].type = 1;
            if (Straight(e[k + 1]))
                e[k].type = e[k + 1].type = 1;
        } else if (NearlyStraight(e[k])) {
            if (Straight(e[k - 1]))
                e[k - 1].type = 1;
            if (Straight(e[k + 1]))
                e[k + 1].type = 1;
        }
    }

    // Arcs after a joint take its mark, one after the other along a run of arcs.
    for (int k = 1; k < n; ++k) {
        if (e[k].a != 0.0 && e[k - 1].type == 1)
            e[k].type = 1;
    }
    // An arc before a marked element is told so.
    for (int k = 0; k <= n - 2; ++k) {
        if (e[k].a != 0.0 && e[k + 1].type == 1)
            e[k].type += 2;
    }
    return 0;
}
