#pragma once
// The railing side-view drawer of stairs with winding steps. Its side views come later; here it
// prepares its surface (slot 1 inner, 2 outer), keeps the option its button cycles, answers
// which flight and station a model x of its side view falls on (from the flight bounds its
// paint recorded), and draws the post mountings that the plan drawers show: base plates,
// plates on sloped post feet, and the brackets and plates of posts mounted at the side.
//
// The plate values come from the side's base plate profile: hole layout (1, 2, 3), height h,
// thickness b, plate length P (m_extra_a), hole end distance g (m_extra_b), hole edge distance
// q (m_extra_c) and hole diameter. A = P and B = h, except for hole layout 2 (A = h, B = P).

#include "views/design/ICGDIDrawer.h"

class ACBanister;
class ACBanisterSidePart;
struct ProfileRecord;
struct SidePartGeometry;

// A plate in plan: its four corners and the centres of its holes.
struct ICPlateShape {
    double x[4] = {}, y[4] = {};
    int holes = 0;
    double hx[4] = {}, hy[4] = {};
    double hole_r = 0.0;
    double a = 0.0, b = 0.0;  // the plate's sizes along (A) and across (B), as drawn
};

// The bracket and plate of a post mounted at the side, in plan.
struct ICSideMountShape {
    int bracket = 0;  // the bracket is drawn
    double bx[4] = {}, by[4] = {};
    int plate = 0;    // the plate at the bracket's end is drawn
    double px[4] = {}, py[4] = {};
    double half_width = 0.0;
    double along = 0.0;  // offset along the flight
};

// The plate under post n of a side part; cos_a shortens A and the term 2g (a plate on a sloped
// post foot in plan projection; 1 in plan). Returns the number of holes; -1 when the post has no
// body (flag 0x800) or the plate cannot be placed.
int ICBasePlateShape(const ACBanisterSidePart& part, int n, const ProfileRecord& plate, double cos_a,
                     ICPlateShape& out);
// The side mounting of post n of a side part by the railing's mount type of that side: 0 when
// nothing is drawn (a post on top, no body, plate thicker than the lateral offset, or no mount
// bit), else 1.
int ICSideMountShapeOf(const ACBanister& railing, int side, const ACBanisterSidePart& part, int n,
                       ICSideMountShape& out);
// The cosine of the foot slope a = atan2(right foot height - left foot height, post height) of
// post n in its side outline (1 when the outline is missing or level). `lines` is the side
// part's record of its railing geometry (the lines the outline is cut below).
double ICPostFootCos(const ACBanisterSidePart& part, int n, double post_height, const SidePartGeometry* lines);

class ICGDIBanister : public ICGDIDrawer {
public:
    using ICGDIDrawer::ICGDIDrawer;

    // Cycles the option of the side view 0, 1, 2, 3, 4, 0.
    void CycleOption() { m_option = (m_option + 1) % 5; }

    // The flight under a model x (times the stair's direction) of the side view and the station
    // in it: -1 and the station untouched when the last paint recorded no bounds (2, 4 or 6).
    int GetFlightAndStation(double x, double& station) const;
    // Records the left and right model x of each drawn flight (count 2, 4 or 6 values).
    void SetFlightBounds(const double* bounds, int count);

    // Post mountings in plan (side: 1 inner, 0 outer for the plates' profile pair index).
    static void DrawBasePlatePlan(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate,
                                  const ACBanisterSidePart& part, int n);
    static void DrawSlopedBasePlatePlan(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate,
                                        const ACBanisterSidePart& part, int n, double post_height,
                                        const SidePartGeometry* lines);
    // side 0 inner, 1 outer.
    static void DrawSideMountPlan(KCGraphics* g, BCGDI& gdi, const ACBanister& railing, int side);

    int m_mode = 0;    // sub-item mode written by the view
    int m_option = 0;  // side-view option (0..4)
    int m_bound_count = 0;
    double m_bounds[6] = {};
};

class ICGDIRectBanister : public ICGDIBanister {
public:
    using ICGDIBanister::ICGDIBanister;
};
