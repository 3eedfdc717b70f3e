#pragma once
// The plan geometry of one step of a spiral stair: its outline (front edge, outer arc, rear
// edge, inner arc; the last step with an exit extension as its top exit mode asks), its inner
// and outer edges as separate paths, and the point where its rear edge crosses the walking
// line. Each request copies the step's values from the stair for the consumers.

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "geometry/KIObject.h"

class ACSpiralStair;
struct SpiralStepLines;

class KISpiralStep : public KIObject {
public:
    // Binds the stair: 1, or 0 without one.
    int Init(const ACSpiralStair* stair);
    // Step i: the values, the walking-line point and, when a path is given, the outline with
    // the index of its rear-edge element. 1, or 0 (traced) for an index outside the steps, a
    // rear edge that does not cross the walking line once, or a path that cannot be built.
    int CalcSpiralStep(int i, BCArcLine* path, double* height, int* rear_edge);
    // Step i's inner and outer edge (either may be null). 1 or 0 as above.
    int CalcInnerOuterSpiralStep(int i, BCArcLine* inner, BCArcLine* outer, double* height);

    double m_wl_x = 0.0, m_wl_y = 0.0;  // where the rear edge crosses the walking line
    double m_wl_dir = 0.0;               // direction from the centre to that point
    // The step edges' modes and distances from the stair's standard step: front mode, outer and
    // inner distance; rear likewise (the inner distance is the outer one unless the mode is 2).
    int m_front_mode = 0;
    double m_front_outer = 0.0, m_front_inner = 0.0;
    int m_rear_mode = 0;
    double m_rear_outer = 0.0, m_rear_inner = 0.0;
    double m_common_angle = 0.0;  // degrees
    double m_next_angle = 0.0;    // angle of the next step, radians
    double m_inner_r = 0.0, m_outer_r = 0.0;
    int m_dir = 1;
    double m_cx = 0.0, m_cy = 0.0;
    double m_z = 0.0;             // tread height
    double m_z2 = 0.0;
    double m_quarter = 0.0;       // a quarter turn against the run
    double m_angle0 = 0.0, m_angle1 = 0.0;  // radial direction of the front and rear boundary
    BCLine m_front, m_rear, m_middle;
    double m_x[4] = {}, m_y[4] = {};  // P0 outer front, P1 inner front, P2 outer rear, P3 inner rear
    double m_inner_span = 0.0, m_outer_span = 0.0;
    double m_outer_front_da = 0.0, m_outer_rear_da = 0.0, m_inner_front_da = 0.0, m_inner_rear_da = 0.0;
    double m_step_d = 0.0;
    int m_valid = 0;
    const ACSpiralStair* m_stair = nullptr;

private:
    // Copies the step and finds the walking-line point; 1 or 0 (traced under func and the
    // two lines).
    int Prepare(int i, const char16_t* func, int range_line, int cross_line, double* height);
    bool IsExitStep(int i) const;
    // From the outer front corner to the outer rear end of step i: the outer arc, or the last
    // step's exit extension.
    bool OuterEdge(BCArcLine& p, int i) const;
};
