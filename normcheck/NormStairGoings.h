#pragma once
// The goings of a stair with winding steps or with rectangular steps as the checks measure
// them: the plan distances between consecutive nosing points of each walking line, numbered
// as steps, and the last going from the last point to the exit on the upper floor edge (going
// checks) or to the end of the last walking line (step rule).

#include <memory>
#include <vector>

#include "foundation/geometry/BCArcLine.h"

class ACStair;
class ACRectStair;

namespace normcheck {

struct WalkingLineView {
    const BCArcLinePoint* points = nullptr;
    int count = 0;
    double std_going = 0.0;  // the walking line's standard going
    double rise = 0.0;
};

struct StairGoingsView {
    WalkingLineView lines[3];
    // The points of a walking line the view made itself (a stair built on measures: where its
    // step edges cross the walking line), which its line's points refer to.
    std::shared_ptr<const BCArcLine> own;
    int nlines = 0;
    double exit_x = 0.0, exit_y = 0.0;  // exit of the last walking line on the upper floor edge
    double end_x = 0.0, end_y = 0.0;    // end of the last walking line's path
    int nsteps = 0;
    int top_to_floor = 0;
};

StairGoingsView GoingsView(const ACStair& stair);
StairGoingsView GoingsView(const ACRectStair& stair);

struct Going {
    double g = 0.0;
    int index = 0;  // step number from 0: one per going, one more at the end of each walking line
    int line = 0;
    bool first = false;  // the first going of the stair
    int point = 0;       // the going runs from this point of its walking line to the next
};

std::vector<Going> Goings(const StairGoingsView& v);

// A going of at least twice its walking line's standard going is a landing, not a tread.
bool IsLandingGoing(const WalkingLineView& l, double g);

// The heights of the landings the stair checks count: the tread after a going that is a landing,
// and the end of every walking line but the last (the landing between two runs).
std::vector<double> LandingHeights(const StairGoingsView& v);

// The last going: from the last point of the last walking line to its exit (to_end false) or
// to the end of its path (to_end true); false when that walking line has no point.
bool LastGoing(const StairGoingsView& v, bool to_end, double& g);

}  // namespace normcheck
