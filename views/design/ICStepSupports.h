#pragma once
// Where a tread bears on the beams under or beside it (construction types 0, 1 and 2), and
// whether each of its two sides bears enough.
//
// Saddled beams (types 0 and 2): the support of a step on a beam is the stretch along the beam
// (stations of its first face, the second face projected square onto it) where both faces lie
// inside the step's outline (arcs taken as chords of at most 1°; a face within 0.01 mm of the
// outline counts as inside). Inner beams have the faces a and b, outer beams c and d and the
// outer beam's extension over a landing.
//
// Lateral beams (type 1): the stretch of the step's side edge that lies the step distance
// (± 1 mm) from the beam's face towards the steps (b inner, c outer or the extension's c), its
// foot within that face.
//
// A side rests when its supports, summed over its beams (two flights' beams meet at a turn),
// reach the profile width. Headless: the plan drawers draw the result, the tests read it.

#include <vector>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"

class ACConstr;
class KIStep;

// One stretch of support on one beam: the lines across the beam at its two ends.
struct ICStepSupport {
    int beam = 0;   // beam number as the plan numbers them: 2 · flight + side (0 inner, 1 outer)
    int side = 0;   // 0 inner, 1 outer
    BCLine start;   // across the beam at the stretch's start
    BCLine end;     // and at its end
    double length = 0.0;
};

struct ICStepSupportResult {
    std::vector<ICStepSupport> supports;
    double sum[2] = {0.0, 0.0};    // summed supports of the inner and the outer side
    bool rests[2] = {true, true};  // the side's sum reaches the profile width
    double label_x[2] = {0.0, 0.0};  // the middle of each side's edge
    double label_y[2] = {0.0, 0.0};
};

// The supports of step n; false (result empty) when the construction type has none, or the
// step's outline or edges cannot be made.
bool ICCalcStepSupports(const KIStep& steps, const ACConstr& c, int nflights, int n, ICStepSupportResult& out);

// The rule on plain geometry, for synthetic cases: the supports of one side of a step.
// Saddled: the faces of each beam in pairs (first face, second face), the closed outline.
double ICSaddledSupport(const BCArcLine& outline, const BCLine& face1, const BCLine& face2,
                        std::vector<ICStepSupport>* pieces = nullptr);
// Lateral: the step's side edge, the beam's face towards the steps and its other face, the step
// distance.
double ICLateralSupport(const BCArcLine& edge, const BCLine& face, const BCLine& other, double distance,
                        std::vector<ICStepSupport>* pieces = nullptr);

// A path as a polyline (arcs as chords of at most 1°): x, y pairs from its start.
void ICFlattenPath(const BCArcLine& path, std::vector<double>& xy);
