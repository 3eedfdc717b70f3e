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
class ACConstr;
class ACRectStair;
class ACShapes;
class ACStair;
class ACStrings;
class KCPointLine;
class KIBanister;
class KILateralUPN;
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

// What the side view reads of a stair of kind 1000 or 2000.
struct ICSideViewStair {
    const ACBanister* railing = nullptr;
    const ACShapes* shapes = nullptr;
    const ACConstr* constr = nullptr;
    const ACStrings* strings = nullptr;  // two: inner, outer
    const double* turns = nullptr;       // the two turn angles
    int nflights = 0;
    int dir = 1;
    int has_railing = 0;
    int rect = 0;  // rectangular steps: no section lines, control points or control heights
    int nwlines = 0;
    double storey_h = 0.0;
};
ICSideViewStair ICSideViewOf(const ACStair& stair);
// How an element continues into the next flight by its end mode: "Bogen mit R = ..." (inch:
// the radius in inches with the inch mark), "auf Gehrung" for 0, "offen" for an open end.
void ICJointText(char16_t (&out)[96], double r, bool inch);
// The joint labels of one joint (handrail, fill, foot bracket) are two lines each, the name over
// the end mode, `line` apart (the paint takes its text's frame height and a little air, at least
// kICJointLine). Each label stands where it belongs (`top` its upper line, in model mm) unless a
// label above it reaches down there: then it moves down so that its name stands two lines under
// that label's end mode (an empty line between them). Labels keep their order from top to
// bottom; `top` holds n values and is set in place.
constexpr double kICJointLine = 80.0;
constexpr double kICJointGap = 2.0 * kICJointLine;
void ICStackJointLabels(double* top, int n, double line = kICJointLine);
// Where the two fill gap texts of a side view stand (the smallest gap's text over the
// largest's, Arial of `size`): the first centred at (x, y), the second one text height under it,
// when the frames of both keep clear of every text the paint wrote so far; else at the nearest
// place under there or beside it, `inward` (+1 or -1) along the view, where they do. With no such
// place within reach they take a smaller size, and as a last resort stand where asked.
struct ICGapTextPlace {
    double x = 0.0, y = 0.0;  // centre of the first text, model mm
    double pitch = 0.0;       // the second text's centre stands this much lower
    int size = 18;
};
ICGapTextPlace ICPlaceGapTexts(KCGraphics* g, const BCGDI& s, const char16_t* first, const char16_t* second,
                               double x, double y, int inward, int size = 18);
ICSideViewStair ICSideViewOf(const ACRectStair& stair);

// The railing side view of one side of a stair with winding steps (inner on view slot 1, outer on
// slot 2): the flights unrolled along their railing lines one after the other, each 1000 mm right
// of the previous one's end (mirrored when the stair runs the other way), with the beams or
// stringer, the treads, the handrail, posts and plates, booms, bars, panels and foot bracket,
// control points and control heights, the gap-test squares, the joints of the handrail between
// the flights and how each element continues into the next flight, the distance hints, and
// a cross-section of the railing at its start with the lateral distances and the marker of the
// line along which the treads are drawn (the option its click cycles: 0 the stair edge, 1
// handrail, 2 posts, 3 fill, 4 foot bracket).
//
// Hit codes (S = 16 inner, 32 outer; b the flight): post (S + 1) + 256 b + 65536 n with mode
// bit 0x1 (corner posts never); control point (S + 2) + 256 b + 65536 i with bit 0x2; the
// connection texts (S + 4) + 256 · (1 handrail, 2 fill, 3 foot bracket) + 65536 b with bit
// 0x8; the end distances (S + 5) + 256 · (6 .. 11) with bit 0x10; the post distances (S + 6) +
// 256 · (13, 16, 19, 22 + b) with bit 0x20; the lateral distances (S + 7) + 256 · (25 .. 29) and
// the option marker 3 always; the gap-test square of step pair k (S + 8) + 256 k + 65536 b.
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

    // side: 1 inner (slot 1), 0 outer (slot 2).
    void Prepare(KCGraphics* g, int view_state, const ACStair* stair, int side);
    void Draw(KCGraphics* g, const ACStair* stair, int side, int flags);
    // The extents of the side view (x0, y0, x1, y1); false when the railing cannot be bound.
    static bool GetViewExtents(const ICSideViewStair& stair, int side, double (&box)[4]);
    // The section line moved on to one that stands apart from its neighbour and lies over the
    // steps (only for railings that follow control points).
    static int ValidateSectionLine(int line, const ACBanisterSidePart& sp, int has_foot_bracket);
    // The origin X(k) of each flight (before the direction) and its railing line's length.
    static int FlightLayout(const ICSideViewStair& stair, int side, double (&origin)[3], double (&length)[3],
                            double (&extent)[3]);

    // Post mountings in plan (side: 1 inner, 0 outer for the plates' profile pair index).
    static void DrawBasePlatePlan(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate,
                                  const ACBanisterSidePart& part, int n);
    static void DrawSlopedBasePlatePlan(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate,
                                        const ACBanisterSidePart& part, int n, double post_height,
                                        const SidePartGeometry* lines);
    // side 0 inner, 1 outer.
    static void DrawSideMountPlan(KCGraphics* g, BCGDI& gdi, const ACBanister& railing, int side);
    // Post plates in the side view: a plate at the side seen face-on, a base plate edge-on tilted
    // by the slope a of the post's foot.
    // The vertical bar of the cross-section end-on, across its axis (x relative to the fill
    // line, heights over the reference height h): a closed polygon of 4 to 6 corners (the first
    // repeated), notched where it is coped onto a round boom or handrail; the corner count.
    static int CrossSectionBar(const KIBanister& kb, const ACBanisterSidePart& sp, double h, double (&pts)[14]);
    static void DrawSidePlateView(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate, double x, double y);
    static void DrawBasePlateView(KCGraphics* g, BCGDI& gdi, const ProfileRecord& plate, double x, double y,
                                  double a);

    int m_mode = 0;    // sub-item mode written by the view
    int m_option = 0;  // side-view option (0..4): the section line
    int m_bound_count = 0;
    double m_bounds[6] = {};
    double m_joint_x[4] = {}, m_joint_y[4] = {};  // handrail axis at the flight joints

protected:
    void PrepareSide(KCGraphics* g, int view_state, const ICSideViewStair& stair, int side);
    void DrawSideView(KCGraphics* g, const ICSideViewStair& stair, int side, int flags);

private:
    void DrawSteps(KCGraphics* g, const KCPointLine& line, int dir, double band, double x);
    void DrawBeams(KCGraphics* g, const ICSideViewStair& stair, int flight, int side, double x);
    void DrawStringer(KCGraphics* g, const ICSideViewStair& stair, int flight, int side, double x);
    // The U-channel stringer piece of a flight (rectangular steps, lateral channel stringers).
    void DrawLateralUPN(KCGraphics* g, const KILateralUPN& upn, int flight, int side, double x);
    // steps: the line the gap test runs along (two points per step).
    void DrawSidePart(KCGraphics* g, KIBanister& kb, const ICSideViewStair& stair, int flight, int side, int flags,
                      double x, const KCPointLine& steps);
    void DrawFill(KCGraphics* g, KIBanister& kb, const ACBanisterSidePart& sp, int flight, int code_base, double x,
                  const KCPointLine& top, const KCPointLine& bottom);
    void DrawConnectionTexts(KCGraphics* g, KIBanister& kb, const ICSideViewStair& stair, int flight, int side,
                             double x, const KCPointLine& top);
    // The smallest and largest clear gap between the bars of the fill; drawn after the other
    // texts of the view, clear of them.
    void DrawGapTexts(KCGraphics* g, KIBanister& kb, const ICSideViewStair& stair, int flight, int side, double x,
                      const KCPointLine& top);
    void DrawPostDimensions(KCGraphics* g, const ACBanisterSidePart& sp, int flight, int code_base, double x);
    void DrawCrossSection(KCGraphics* g, KIBanister& kb, const ICSideViewStair& stair, int side);
    void DrawJoints(KCGraphics* g, const ICSideViewStair& stair, int side);
    void EndHint(int code, const char16_t* tooltip, double x1, double x2, double y, double value, int direction);
    int m_dir = 1;
};

// The railing side views of a stair with rectangular steps: as its twin, without section lines,
// control points and control heights; flight 1's railing line is drawn red on top.
class ICGDIRectBanister : public ICGDIBanister {
public:
    using ICGDIBanister::ICGDIBanister;
    void Prepare(KCGraphics* g, int view_state, const ACRectStair* stair, int side);
    void Draw(KCGraphics* g, const ACRectStair* stair, int side, int flags);
};
