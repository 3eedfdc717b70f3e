#pragma once
// The ends of a vertical filling bar in the railing's cross-section: from the lower boom up to
// the upper boom, or to the handrail when the fill has fewer than two booms. Where the
// neighbour is round the bar is set into it by the depth g: coped (notched around it) when the
// joint calls for it, else cut straight at that depth; a square neighbour takes the bar at its
// face. A boom lacking its neighbour is placed as if the neighbour were there. The printed
// railing section and the design view's cross-section share the rule.

#include "model/ProfileRecord.h"

class KIBanister;

struct IDBarEnd {
    double y = 0.0;        // the end's height at the bar's faces (surface ∓ g)
    double surface = 0.0;  // the neighbour's surface on the bar's axis
    double g = 0.0;        // depth of the end into the neighbour
    bool coped = false;    // notched around a round neighbour
};

struct IDBarSectionInput {
    const ProfileRecord* bar = nullptr;
    const ProfileRecord* lower = nullptr;     // the member under the bar (lower boom or bar profile)
    const ProfileRecord* upper = nullptr;     // the member over it with two booms
    const ProfileRecord* handrail = nullptr;  // the member over it otherwise
    bool two_booms = false;
    bool filling_booms = false;  // the booms are bars of the fill: never set into
    double upper_gap = 0.0;      // the bar's depth into a round upper boom
    double lower_centre = 0.0;   // centre heights of the lower and upper boom
    double upper_centre = 0.0;
    double handrail_bottom = 0.0;
};

bool IDRoundProfile(const ProfileRecord& p);
// The bar's width in the section.
double IDBarSectionWidth(const ProfileRecord& bar);
// Both ends of the bar; the joints with the lower boom and the handrail as the railing geometry
// gives them.
void IDBarSectionEnds(const KIBanister& kb, const IDBarSectionInput& in, IDBarEnd& bottom, IDBarEnd& top);
// The bar's end view as a closed polygon between its faces xa and xb (axis midway): corners
// (x, y) with the first repeated at the end; the number of corners, 4 to 6.
int IDBarSectionOutline(double xa, double xb, const IDBarEnd& bottom, const IDBarEnd& top, double (&pts)[14]);
