#pragma once
// One side of the railing of a spiral stair (inner or outer). Its elements (handrail 1, fill 2,
// foot bracket 4) run on arcs concentric with the stair. Each element keeps its plan arc and the
// arc developed onto a straight line (same start point and start direction, length = arc length,
// a point at angle phi from the start at station r * phi, heights unchanged): heights, slopes,
// cuts and offsets are computed on the developed lines like on a straight flight, and put back
// onto the arc only where a plan point or a 3D object is needed. Stations are distances along a
// developed line; a station taken over to a line of another radius is rescaled.
//
// Developed lines and their distances from the steps' edge, outward from the stair:
//   m_edge_line 0, m_hr_line m_dhr, m_post_line m_dhr + m_dhr_post,
//   m_fill_line m_dhr + m_dhr_post + m_post_fill_d, m_fb_line m_dhr + m_dhr_post + m_post_fb_d.
// Posts are stored by their station on m_post_line, in ascending order.

#include <cstdint>

#include "foundation/core/KCObject.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/geometry/KCPointArc.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/railing/PostRecord.h"
#include "model/railing/SidePartGeometry.h"

class BC3DExtrusionPathVert;

// Point types of a base line built by ACSpiralBanisterSP::CalcLine.
inline constexpr std::int32_t SPIRAL_PT_LEVEL = 1;     // a level run follows
inline constexpr std::int32_t SPIRAL_PT_JUMP = 2;      // a vertical jump follows
inline constexpr std::int32_t SPIRAL_PT_SLOPE = 4;     // a slope follows
inline constexpr std::int32_t SPIRAL_PT_LAST = 8;

inline constexpr int SPIRAL_MAX_POSTS = 128;
// Largest span between two posts that a spiral railing lays out itself, mm along its handrail.
inline constexpr double SPIRAL_MAX_RAIL_SPAN = 1300.0;

class ACSpiralBanisterSP : public KCObject {
public:
    ACSpiralBanisterSP();
    ~ACSpiralBanisterSP() override = default;
    ACSpiralBanisterSP(const ACSpiralBanisterSP&) = default;
    ACSpiralBanisterSP& operator=(const ACSpiralBanisterSP&) = default;

    // --- Lines ---

    // The base line of an element over the nosings of `in` (a developed line with two points
    // per tread): level runs, slopes and vertical jumps. 0, or -1 (traced) for fewer than 4
    // points, an aliased output or fewer than 2 points left.
    int CalcLine(const KCPointLine& in, KCPointLine& out) const;
    // m_string_line from m_edge_line, raised by m_string_offset square to the slope: 1, or 0.
    int CalcStringerTopLine();

    double GetFillStartOffset(double overlap) const;
    double GetFillEndOffset(double overlap) const;
    double GetFBStartOffset() const;
    double GetFBEndOffset() const;

    // 3D lines of the elements along the developed lines: 1 done, 0 failure, -1 when the level
    // runs could not be displaced (the line is then used as built).
    int GetHandrail3DTopLine(KCPointLine& out) const;
    int GetUpperFill3DLine(KCPointLine& out) const;
    int GetLowerFill3DLine(KCPointLine& out) const;
    int GetMiddleBeam3DLine(int i, const KCPointLine* lower, const KCPointLine* upper, KCPointLine& out) const;
    int GetLowerFB3DLine(KCPointLine& out) const;

    // Derives m_fill_flags from the railing's fill word of the side (bit 8 is set in the word
    // when the fill runs past the posts).
    void SetFillFlags(int& fill_word);
    // The lowest member: distance, height over the nosing line and over level runs. 1 when it
    // is the foot bracket, else 0 (the fill).
    int GetLowestMemberOffsets(double& distance, double& h_step, double& h_lnd) const;

    // --- Measures for the railing checks (read-only) ---

    // Bits 1 (level runs: the smallest slope is 0) and 2 (constant slope), or -1 when the lower
    // fill line cannot be built.
    int GetLowerFillSlopeRange(double& smin, double& smax) const;
    double GetFillGapRange(double& flattest, int frame_only) const;
    double GetBoomHandrailGapRange(double& flattest) const;
    double GetBoomStringerGapRange(double& flattest) const;
    int CheckGapBelowFill() const;
    int GetGapCubeAtStep(int n, const KCPointLine& lower, double& s0, double& s1, double& top) const;
    double GetLowerFillHeightOverSteps() const;
    // Largest depth of the lower fill line below the nosings of m_fill_line: positive where the
    // fill runs into the treads; railing_ops::kNoNosingBelow when no nosing lies under the fill
    // or its line cannot be built.
    double GetLowerFillDepthBelowNosings() const;
    // Largest depth of the lower fill line below the treads of m_fill_line (each level from its
    // front to its rear edge), along the whole fill: positive where the fill runs into a tread;
    // railing_ops::kNoNosingBelow when no tread lies under the fill or its line cannot be built.
    double GetLowerFillDepthBelowTreads() const;
    // How far the upper fill line rises over the handrail's underside, at every point of both
    // lines where both run (the fill line's stations carried onto the handrail's by the ratio of
    // their lengths: both are developed from arcs that start at one angle): negative where the
    // fill keeps under the handrail. With the steepest piece of each line, in degrees. -1e300
    // when the side has no fill or handrail, a line cannot be built or no point lies on both.
    double GetUpperFillOverHandrail(double& handrail_deg, double& fill_deg) const;

    // --- Posts ---

    int AddPost(int flags, double station);
    int SetPostPosition(int n, double station);
    void RemovePost(int n);
    int DeleteSelectedPosts();
    int IsPostPosFree(double station) const;
    double DistributePosts(int flags);  // 1 even spacing, 2 aligned to the treads
    // Re-derives every post after a change. When the post line changed (another angle, other
    // rises, another radius), posts that stand as a new railing would have them are laid out
    // again as a new railing on the new lines; other posts keep their angles on the arc, the
    // last post keeps its distance to the railing's end, the posts it passed go, a stretch the
    // railing grew by gets posts as a new railing would, and a span grown longer than
    // SPIRAL_MAX_RAIL_SPAN along the handrail gets posts between its two. 1.
    int UpdatePosts();
    // The posts of a new railing on the lines as they are: 120 inside both ends of the post
    // range and spaced by AddSpacedPosts, one in the middle of a short side, none on a side
    // without elements or too short for a post. The number placed.
    int LayOutDefaultPosts();
    // The posts stand on the lines as they are now (read from a file, just laid out).
    void AdoptPostLine();
    // Posts from station a to station b of the post line (with or without posts at a and b),
    // evenly spaced in the fewest fields that keep them at most RAILING_DEFAULT_POST_DISTANCE
    // apart on the post line and at most SPIRAL_MAX_RAIL_SPAN along the handrail. The number
    // added.
    int AddSpacedPosts(double a, double b, bool ends);
    // The number of those fields.
    int PostFields(double a, double b) const;
    // Length along the handrail between the angles of two stations of the post line.
    double RailLengthBetween(double a, double b) const;
    // A side with posts fits them to the stringer only while they are measured on it.
    void DropStringerFitUnlessMeasured();
    // Plan point of post n on the post arc and the direction a0 from it to the centre: 1 for a
    // rectangular post, 0 for a round one, -1 for a bad index or a failed wrap.
    int GetPostPlanPos(int n, double& x, double& y, double& a0) const;
    int GetPostOutline(int n, double (&x)[4], double (&y)[4]) const;
    int GetPostOutlineSized(double w, double d, int n, double (&x)[4], double (&y)[4]) const;
    // Mount side (1 outer face of the stringer, -1 inner face, 0 on top) for a plate of
    // thickness t; half width, half depth and lateral offset out.
    int GetPostMountOffsets(double t, double& hw, double& hd, double& offset) const;
    // Frames O, P1, P2 of the base plate and of a side-mounted plate: the mount side, or 0 for a
    // bad index or a post standing on top (nothing written).
    int GetBasePlateFrame3D(int n, double t, BC3DPoint* frame, BC3DPoint* frame2) const;
    int GetSideMountFrame3D(int n, double t, BC3DPoint* frame, BC3DPoint* frame2) const;
    // Side view of post n under g.m_line_b, the handrail's lower line on the post line's
    // stations: points (station, height, 0), a kink point of the top or the bottom with 1 as
    // third coordinate. 0, or -1 for a bad index or a missing line.
    int GetPostSideOutline(SidePartGeometry& g, int n) const;
    // The same outline standing on the post arc, turned to its tangent (g.m_angle): 0, or -1
    // also when the post cannot be put onto the arc.
    int GetPost3DOutline(SidePartGeometry& g, int n) const;
    // The post's solid; with `plate` and no kink its bottom lies in the base plate. 0 or -1;
    // the bottom's slope angle into bottom_angle.
    int BuildPost3D(SidePartGeometry& g, int n, BC3DExtrusionPathVert& path, int plate, double* bottom_angle) const;

    // --- Vertical bars ---

    // Bar b of a gap (-1 before the first post, i between posts i and i + 1, the last post's
    // index after it; without posts -1 is the whole fill) between g.m_line_a (upper) and
    // g.m_line_b (lower), in the side view: the bars left in the gap from this one on, 0 when b
    // is beyond them, -1 for a bad gap.
    int GetNextVertBeam(int gap, SidePartGeometry& g, int b) const;
    // The same bar standing on the fill arc (-1 also when it cannot be put onto the arc).
    int GetNextVertBeam3D(int gap, SidePartGeometry& g, int b) const;

    // --- Members ---

    int m_side = 0;           // 0 inner, 1 outer (written by the stair)
    int m_constr_type = 0;    // 3: a stringer carries the steps at this side, 4 none
    int m_dir = 1;            // turning direction of the stair
    double m_step_d = 0.0;    // tread thickness
    double m_string_offset = 0.0;  // stringer top above the nosing line, square to it
    KCPointArc m_edge_arc;
    KCPointLine m_edge_line;
    KCPointArc m_hr_arc;
    KCPointLine m_hr_line;
    KCPointArc m_post_arc;
    KCPointLine m_post_line;
    KCPointArc m_fill_arc;
    KCPointLine m_fill_line;
    KCPointArc m_fb_arc;
    KCPointLine m_fb_line;
    KCPointLine m_string_line;  // stringer top line (developed)
    int m_fill_flags = 0;
    int m_nbooms = 0;
    double m_post_w = 0.0;      // 0 for round posts
    double m_post_d = 0.0;
    double m_handrail_h = 0.0;
    double m_lower_fill_h = 0.0;
    double m_upper_fill_h = 0.0;
    double m_dboompost0 = 0.0;
    double m_dboompost1 = 0.0;
    double m_fb_dpost = 0.0;
    int m_type = 100;           // BANSP_TYPE
    int m_valid_mask = 7;       // BANSP_VALID_MASK
    int m_mask = 0;             // BANSP_MASK
    double m_d0 = 0.0, m_d1 = 0.0;    // handrail start and end offset
    double m_cr0 = 0.0, m_cr1 = 0.0;  // handrail end pieces
    double m_hhr_lnd = 1000.0;
    double m_hhr_step = 1000.0;
    double m_dhr = 0.0;
    double m_upper_boom_dhandrail = 100.0;
    double m_lower_boom_dstep = 10.0;
    double m_lower_boom_dlnd = 10.0;
    int m_measure_booms = 1;
    int m_align_mask = 0;
    int m_fill_sub = 0;
    int m_r0b = -1, m_r1b = -1;       // fill start and end mode
    double m_d0b = 0.0, m_d1b = 0.0;
    int m_bend_mask = 0;
    int m_fb_valid = 0;
    int m_fb_mask = 0;
    int m_r0fb = -2, m_r1fb = -2;     // foot-bracket start and end mode
    double m_d0fb = 0.0, m_d1fb = 0.0;
    double m_post_fb_d = 0.0;
    double m_fb_dstep = -150.0;
    double m_fb_dlnd = 0.0;
    double m_support_pos = 0.0;  // outer face of the stringer from the steps' edge
    double m_support_w = 0.0;    // stringer thickness
    double m_post_step_ds0 = 20.0;
    double m_post_step_ds1 = 20.0;
    double m_post_step_ds2 = 40.0;
    double m_post_step_dl = 100.0;
    int m_post_measurement = 1;  // 0 and 1 feet on the stringer, 2 on the treads
    double m_dhr_post = 0.0;
    double m_post_hr_dz = 0.0;
    int m_post_ending = 0;
    int m_post_strat = 1;
    int m_use_raster = 1;
    double m_dstep_raster = 0.034906585039886591;  // 2 degrees
    double m_min_dpost = 10.0;
    double m_post_fill_d = 0.0;
    int m_fill_nbeams = 4;
    double m_fill_dmax = 100.0;
    int m_nposts = 0;  // 0..128
    PostRecord m_posts[SPIRAL_MAX_POSTS] = {};
    double m_post_range0 = 0.0, m_post_range1 = 0.0;
    double m_post_radius = 0.0;  // radius of m_post_arc when the stations were last recomputed
    double m_post_length = 0.0;  // length of m_post_line then (0: not known)
    double m_post_rise = 0.0;    // height m_post_line climbed then
    double m_post_start = 0.0;   // station of its first point then

private:
    double FootHeight(double station);
    // The end of the post line moved from `was` to `length` (stations at the current radius).
    void FollowRailingEnd(double was, double length);
    // Whether the posts stand as LayOutDefaultPosts put them on a post line from station
    // `start` to `length` (stations as they were on it).
    bool HasDefaultLayout(double start, double length) const;
    // Posts between the two of every span longer than SPIRAL_MAX_RAIL_SPAN along the handrail.
    void SplitLongSpans();
    // The lower fill line and its slope range; false (slopes 0) when it cannot be built.
    // Only segments at least `least` long count where the line has such.
    bool LowerFillSlopes(double& s0, double& s1, double least = 0.0) const;
    // Cube box of tread k: start and end station and bottom height.
    void CubeBox(int k, double g, double& a0, double& a1, double& z) const;
    double CubeLength() const;
    int PostOutline(SidePartGeometry& g, int n, bool in_space) const;
    int VertBeam(int gap, SidePartGeometry& g, int b, bool in_space) const;
    // Stands an outline built about the plan point `from` of a developed line on its arc: moved
    // to the station's point on the arc and turned from the line's direction to the arc's
    // tangent there.
    int StandOnArc(const KCPointArc& arc, const KCPointLine& line, double station, const BC3DPoint& from,
                   SidePartGeometry& g) const;
};

// The solid of a vertical bar of a spiral fill from its 3D outline (GetNextVertBeam3D), cut and
// notched like a bar of a straight flight. 0 or -1.
int BuildSpiralVertBeam3D(const SidePartGeometry& g, BC3DExtrusionPathVert& path);
