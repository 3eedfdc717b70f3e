#pragma once
// A stand-in stair for the railing tests: it writes what a stair hands to its railing before
// Create (stair values, per side part flight values and side lines) and hands the railing a
// step-line builder that answers with the same lines.
//
// Layout: flights of `steps` steps (going, rise), two points per step (nosing typed
// i | 0x200 at the even index, rear edge i | 0x400), turning by `turn_deg` (90 degrees unless
// set) towards the inner side between flights. Each corner has a landing: a level run
// `landing` long on the inner side before and after the corner (longer by the flight width
// times tan(turn / 2) on the outer side).

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/railing/ACBanister.h"

struct FakeStair {
    int nflights = 1;
    int dir = 1;
    int steps[3] = {6, 6, 6};
    double going = 250.0;
    double rise = 175.0;
    double width = 1000.0;
    double landing = 500.0;
    double lift_after_first = 0.0;  // raises flights 2 and 3 (a step in the landing)
    double lift_after_second = 0.0;  // raises flight 3 further
    double turn_deg[2] = {90.0, 90.0};
    int type = 0;                   // railing type word
    int cut_allow = 63;

    KCPointLine lines[2][3];  // [0 inner / 1 outer][flight]

    // The step-line builder handed to a railing: answers with the lines built at the
    // hand-over, whatever the outline paths and distances.
    static ACStepLinesFunction StepLinesOf(const KCPointLine (&built)[2][3])
    {
        auto copy = std::make_shared<const std::array<KCPointLine, 6>>(std::array<KCPointLine, 6>{
            built[0][0], built[0][1], built[0][2], built[1][0], built[1][1], built[1][2]});
        return [copy](const BCArcLine&, const BCArcLine&, int on_first, int, KCPointLine& l1, KCPointLine& l2,
                      KCPointLine& l3, double, double, double) {
            const int base = on_first ? 0 : 3;
            l1 = (*copy)[base];
            l2 = (*copy)[base + 1];
            l3 = (*copy)[base + 2];
            return 0;
        };
    }

    double Turn(int k) const { return turn_deg[k] * std::numbers::pi / 180.0; }

    // Run before the first and after the last step of a flight: the landings at its corners.
    double Pre(int side, int f) const
    {
        return f > 0 ? landing + (side == 1 ? width * std::tan(Turn(f - 1) / 2.0) : 0.0) : 0.0;
    }
    double Post(int side, int f) const
    {
        return f < nflights - 1 ? landing + (side == 1 ? width * std::tan(Turn(f) / 2.0) : 0.0) : 0.0;
    }

    double FlightLength(int side, int f) const { return Pre(side, f) + steps[f] * going + Post(side, f); }

    void Build()
    {
        for (int side = 0; side < 2; ++side) {
            double x = side == 0 ? dir * width : 0.0;
            double y = 0.0;
            double z0 = 0.0;  // height of the floor or landing the flight starts from
            double angle = 0.0;
            for (int f = 0; f < 3; ++f) {
                KCPointLine& l = lines[side][f];
                l = KCPointLine();
                if (f >= nflights)
                    continue;
                const double pre = Pre(side, f);
                const double post = Post(side, f);
                const double length = FlightLength(side, f);
                const double lift = (f > 0 ? lift_after_first : 0.0) + (f > 1 ? lift_after_second : 0.0);
                if (f > 0)
                    angle += dir * Turn(f - 1);
                l.SetFromPointAngleLength(x, y, angle, length);
                if (f > 0)
                    l.AddPointAtStation(0.0, z0 + lift, 1, 0x800);
                const int n = steps[f];
                for (int i = 0; i < n; ++i) {
                    const double z = z0 + (i + 1) * rise + lift;
                    l.AddPointAtStation(pre + i * going, z, 1, i | 0x200);
                    l.AddPointAtStation(pre + (i + 1) * going, z, 1, i | 0x400);
                }
                if (post > 0.0) {
                    const double zl = z0 + (n + 1) * rise + lift;
                    l.AddPointAtStation(pre + n * going, zl, 1, n | 0x200);
                    l.AddPointAtStation(length, zl, 1, 0x800);
                    z0 = zl - lift;
                }
                l.UpdateSignedStations();
                l.m_user_d1 = l.m_points[0].z;
                l.m_user_d2 = l.m_points[l.m_npoints - 1].z;
                x = l.m_x2;
                y = l.m_y2;
            }
        }
    }

    // Writes the stair's hand-over into the railing (without calling Create).
    void HandOver(ACBanister& ban)
    {
        Build();
        ban.m_step_lines = StepLinesOf(lines);
        ban.m_type = type;
        ban.m_dir = dir;
        ban.m_nflights = nflights;
        ban.m_stair_code = 0;
        ban.m_corner_angle[0] = nflights > 1 ? Turn(0) : 0.0;
        ban.m_corner_angle[1] = nflights > 2 ? Turn(1) : 0.0;
        ban.m_right_corners = turn_deg[0] == 90.0 && turn_deg[1] == 90.0 ? 1 : 0;
        for (int i = 0; i < 6; ++i) {
            ACBanisterSidePart& sp = ban.m_side_parts[i];
            const int side = i / 3;
            const int f = i % 3;
            sp.m_ban_type = type;
            sp.m_side = side;
            sp.m_flight = f;
            sp.m_dir = dir;
            sp.m_constr_type = 0;
            sp.m_step_d = 40.0;
            sp.m_going = going;
            sp.m_going2 = 0.0;
            sp.m_going_split = -1;
            sp.m_slope = std::atan2(rise, going);
            sp.m_overlap = 0.0;
            sp.m_line = lines[side][f];
            sp.m_step_line = lines[side][f];
            sp.m_string_line = KCPointLine();
            sp.m_angle0 = (f > 0 && f < nflights) ? Turn(f - 1) : 0.0;
            sp.m_angle1 = f < nflights - 1 ? Turn(f) : 0.0;
            sp.m_cut_allow = cut_allow;
            sp.m_lnd_start = 0;
        }
    }

    int Place(ACBanister& ban, int reset)
    {
        HandOver(ban);
        return ban.Create(reset);
    }
};
