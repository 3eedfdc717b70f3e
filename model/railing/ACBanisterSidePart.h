#pragma once
// One railing side along one flight of a stair with winding or rectangular steps. A side part
// carries up to three elements, each switched on by a bit of its element mask: the handrail
// (1), the fill of booms and bars (2) and the foot bracket (4); it holds the posts and the
// control points of that flight side and the settings that place the elements relative to
// the stair.
//
// Stations are distances along the side line m_line from its start. An element's start and
// end mode (m_r0/m_r1 handrail, m_r0b/m_r1b fill, m_r0fb/m_r1fb foot bracket) is either a bend
// radius (>= 0: the element runs round the flight corner, 0 a sharp mitre) or a code: -1 a
// free end at the stored offset, -2 the same with a plan cut where allowed, -3 an end at the
// first or last post (fill and foot bracket). A start offset s puts the element's start at
// station -s, an end offset e its end at station length + e.

#include <cstdint>
#include <memory>

#include "foundation/geometry/BCLine.h"
#include "foundation/core/KCObject.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/railing/ControlRecord.h"
#include "model/railing/PostRecord.h"
#include "model/railing/SidePartGeometry.h"

class BC3DExtrusionPathVert;

// Element bits of m_valid_mask.
inline constexpr int BAN_ELEM_HANDRAIL = 1;
inline constexpr int BAN_ELEM_FILL = 2;
inline constexpr int BAN_ELEM_FOOT_BRACKET = 4;

// Type bit of a nosing point in a side line.
inline constexpr std::int32_t BAN_POINT_NOSING = 0x200;

inline constexpr int BAN_MAX_POSTS = 128;
inline constexpr int BAN_MAX_CONTROLS = 16;

class ACBanisterSidePart : public KCObject {
public:
    ACBanisterSidePart();
    ~ACBanisterSidePart() override;
    ACBanisterSidePart(const ACBanisterSidePart&) = default;
    ACBanisterSidePart& operator=(const ACBanisterSidePart&) = default;

    // --- Base lines and offsets ---

    // The base line of an element (kind 1 handrail, 2 fill, 3 foot bracket) from the steps of
    // `in` (always m_line). 0, or -1 on a short or aliased input or when fewer than 2 points
    // remain.
    int CalcLine(const KCPointLine& in, KCPointLine& out, int kind) const;
    // The base line of an element from the control points, each at the height of its nosing
    // line plus `height` plus its extra height. 0 or -1.
    int CalcLineBalanced(int kind, KCPointLine& out, const KCPointLine& in, double height) const;

    double GetHandrailStartOffset(int plain) const;  // plain 1: without the bend correction
    double GetHandrailEndOffset() const;
    // `overlap` is the overlap into the end posts used for an end at a post (mode -3).
    double GetFillStartOffset(double overlap) const;
    double GetFillEndOffset(double overlap) const;
    double GetFBStartOffset() const;
    double GetFBEndOffset() const;

    // Computes and stores m_post_range0/m_post_range1; returns the lower end.
    double GetPostRange(double& upper);
    int IsValid() const;
    // Derives m_fill_flags from the railing's fill word of the side (bit 8 is set in the
    // railing's word when the fill runs past the posts).
    void SetFillFlags(int& fill_word);
    void UpdateCutMask();

    // --- Posts ---

    int AddPost(int flags, double station);
    int PlacePost(int n, double station);
    double DistributePosts(int flags);  // 1 even spacing, 2 aligned to the steps
    int IsPostPosFree(double station) const;
    int UpdatePosts();
    void RemovePost(int n);
    int DeleteSelectedPosts();
    int UpdateCornerPosts();

    // --- Control points ---

    void ResetControlPoints(int flag);  // 0 two at the ends, 1 one at every step
    // The control points of a new railing: the two ends, and where the stair changes its pitch
    // (on winders) as few more as keep the handrail m_hhr_step to m_hhr_step + 100 over every
    // nosing (the lowest at m_hhr_step), 900 to 1150 over the nosing line everywhere, the lower
    // fill, parallel to it, on or above the treads, no kink over 35 deg and never downhill: the
    // handrail over the nosing line at m_hhr_step, thinned while it keeps those rules; no point
    // is kept whose removal would move the handrail by less than 1 mm and keep them.
    void SetDefaultControlPoints();
    // The same for the side parts of one side that follow each other round the flight corners,
    // laid out as one handrail: where one ends the next starts at the same height.
    // The test cubes stand on `cube_lines` (the step lines under the fill, one per part) where
    // given, else on the side lines. A corner the handrail cannot turn at one height without a
    // piece standing steeper than 80 degrees is left open: the parts before and after it are laid
    // out each on their own. Returns the corners left open, bit k for the corner after part k.
    // A long level tread round a corner counts as a landing the handrail runs level over, except
    // at the corners of `winders` (bit k for the corner after part k): there it is a winder, a
    // step whose nosing line the handrail follows across the corner as over the other steps.
    static int SetDefaultControlPoints(ACBanisterSidePart* const* parts, int nparts,
                                       const KCPointLine* const* cube_lines = nullptr, int winders = 0);
    // The plan length of the level tread round the corner where part p ends and q starts, from
    // p's last nosing to q's first (to q's end where q has none); 0 where that tread is not level
    // or p has no nosing.
    static double CornerTreadLength(const ACBanisterSidePart& p, const ACBanisterSidePart& q);
    void UpdateEndControlPoints();
    int GetNosingLine(double offset, KCPointLine& out) const;
    double GetHandrailHeightAt(double station) const;
    // Even point i of a step line is the corner where the flight starts on the tread or landing
    // before (no nosing mark): heights over the nosings and the test cube leave it out.
    static bool IsCornerPoint(const KCPointLine& line, int i);
    int AddControlPoint(double station);
    int SetControlPointsAtSteps();
    void DeleteSelectedControlPoints();

    // --- 3D lines of the elements ---

    int GetHandrail3DTopLine(KCPointLine& out, int plain) const;
    int GetUpperFill3DLine(KCPointLine& out) const;
    int GetLowerFill3DLine(KCPointLine& out) const;
    int GetLowerFill3DLineBalanced(KCPointLine& out) const;
    int GetMiddleBeam3DLine(int n, const KCPointLine* a, const KCPointLine* b, KCPointLine& out) const;
    int GetLowerFB3DLine(KCPointLine& out) const;
    int GetLowerFB3DLineBalanced(KCPointLine& out) const;
    int GetHandrailPlanSegment(BCLine* out) const;

    // --- Measures for the railing checks (nothing in the side part changes) ---

    // Slopes (radians) of the flattest and the steepest segment of the lower fill line. -1 when
    // the line cannot be built (both slopes 0 then); else flags: 1 the smallest slope is level
    // (set to 0), 2 both are equal.
    int GetLowerFillSlopeRange(double& smallest, double& largest) const;
    // The sloped measures: the value at the steepest segment of the lower fill line; the value
    // at the flattest one goes to the out-parameter.
    // Clear gap between neighbouring fill members (two_members: the lower and upper one only).
    double GetFillGapRangeSloped(double& at_smallest, int two_members) const;
    // The same gap where the lower fill line climbs at `slope` (radians).
    double GetFillGapAtSlope(double slope, int two_members) const;
    double GetBoomHandrailGapSloped(double& at_smallest) const;
    // Clear gap between the lower fill member and a stringer rising h above the steps.
    double GetBoomStringerGapSloped(double& at_smallest, double h) const;
    // Smallest height of the handrail top over the nosings of m_line (largest to the
    // out-parameter); 1000000 when the handrail line cannot be built.
    double GetHandrailHeightOverSteps(double& largest) const;
    // Smallest height of the handrail top over the nosing line of m_line (the line through its
    // nosings, corner points left out) along the whole handrail from the first nosing to the
    // last, not only at the nosings; the largest to the out-parameter. 1000000 when the handrail
    // line cannot be built. `corners`: 1 the flight starts at a flight corner, 2 it ends at one;
    // there the nosing line runs on to the corner (on to the next flight's first nosing, by the
    // run along the side), and the handrail is read up to it.
    double GetHandrailHeightOverNosingLine(double& largest, int corners = 0) const;
    // `steps` is a flight's step line: nosings at the even points, one point between two.
    double GetLowerFillHeightOverSteps(const KCPointLine& steps) const;
    // Largest depth of the lower fill line below the nosings of m_line (corner points left out):
    // positive where the fill runs into the treads; railing_ops::kNoNosingBelow when no nosing
    // lies under the fill or its line cannot be built.
    double GetLowerFillDepthBelowNosings() const;
    // Largest depth of the lower fill line below the treads of `steps` (each level from its
    // nosing to its rear edge), along the whole fill: positive where the fill runs into a tread;
    // railing_ops::kNoNosingBelow when no tread lies under the fill or its line cannot be built.
    double GetLowerFillDepthBelowTreads(const KCPointLine& steps) const;
    // 1 when the 150 mm test cube cannot pass under the lower fill line at any step, else 0.
    int CheckGapBelowFill(const KCPointLine& steps) const;
    // The test cube of step n: its stations and top height; 1 when `fill` crosses it, 0 when
    // not or when n is out of range.
    int GetGapCubeAtStep(int n, const KCPointLine& steps, const KCPointLine& fill, double& left, double& right,
                         double& top) const;
    // Sideways position of the lowest member and its distances over steps and landings; 1 when
    // the foot bracket is that member.
    int GetLowestMemberOffsets(double& position, double& over_steps, double& over_landings) const;

    // --- Post geometry ---

    // The post axis in plan (index clamped). 1; 0 without posts.
    int GetPostPlanPos(int n, double& x, double& y) const;
    // Plan rectangle of the post (first corner right ahead, see BCLine::CalcRectangleCorners).
    // 1; 0 without posts or for a round post.
    int GetPostOutline(int n, double (&x)[4], double (&y)[4]) const;
    // The same with the given sizes, round or not; without posts the first record is used. 1.
    int GetPostOutlineSized(double (&x)[4], double (&y)[4], double across, double along, int n) const;
    // Outline of post n in the side view (station, height) and in space (plan x, y, height),
    // below the record's m_line_b (the handrail's underside line). 0; -1 for a bad index or a
    // missing line, the 3D one also for a post without body (flag 0x800).
    int GetPostSideOutline(int n, SidePartGeometry& g) const;
    int GetPost3DOutline(int n, SidePartGeometry& g) const;
    // How the posts are fixed: 0 on top of the supporting member, 1 at its side, -1 at its other
    // side. Half width, angle of the step line, sideways offset to the member, half depth and
    // the direction from the post to the member.
    int GetPostMountOffsets(double& half_width, double& line_angle, double& offset, double& half_depth,
                            double& mount_angle) const;
    // Frames (three points each: origin, then two points of the plate's plane) of the base plate
    // and of a side mount of a side-mounted post; `second` may be null. The mount result of
    // GetPostMountOffsets; 0 and nothing written for a post on top, a bad index or no first
    // frame.
    int GetBasePlateFrame3D(int n, BC3DPoint* first, double distance, BC3DPoint* second) const;
    int GetSideMountFrame3D(int n, BC3DPoint* first, double distance, BC3DPoint* second) const;
    // The solid of post n below the handrail's underside line; with `plate` a side-mounted post
    // ends on its base plate frame. The slope of its bottom to `bottom_angle` when given.
    // 0; -1 on failure.
    int BuildPost3D(const KCPointLine* handrail_underside, int n, BC3DExtrusionPathVert& path, int plate,
                    double* bottom_angle) const;

    // --- Vertical bars ---

    // Bar b of field a (-1 the field before the first post, else the field after post a), with
    // the bar sizes and the two fill lines (m_line_a upper, m_line_b lower) in the record: the
    // number of bars of the field from b on; 0 when b is beyond them or the field has none; -1
    // for a field that does not exist or missing lines.
    int GetNextVertBeam(int a, SidePartGeometry& g, int b) const;
    int GetNextVertBeam3D(int a, SidePartGeometry& g, int b) const;
    // Outline of a bar at station x, in the side view and in space. 0; -1 for missing lines.
    int CalcVertBeamOutline(double x, SidePartGeometry& g) const;
    int CalcArcVertBeamOutline(double x, SidePartGeometry& g) const;

    // The lower boom's distance over landings that gives the fill over landings the clear
    // height it has over the steps; the values of the railing distances dialog:
    // fill word, boom count, measuring bits, mid-tread flag, handrail size c, lower fill member
    // size d, slope a, going g, handrail heights over landings and steps, upper-boom distance
    // u and lower distance over steps w.
    static double CalcLowerBoomLandingOffset(int fill, int nbooms, int measure_bits, int baseline, double c,
                                             double d, double slope, double going, double hhr_lnd,
                                             double hhr_step, double u, double w);

    // --- Members ---

    int m_ban_type = 0;      // nonzero: element lines follow the control points
    int m_side = 0;          // 0 inner, 1 outer
    int m_constr_type = 0;   // construction type as seen by the post feet; 3 lateral stringers
    int m_flight = 0;        // 0..2
    int m_dir = 1;           // turning direction of the stair, +1 or -1

    // Flight data, written by the stair.
    double m_step_d = 0.0;
    int m_going_split = -1;  // nosings after which the second going applies (first flight)
    double m_going = 0.0;
    double m_going2 = 0.0;
    double m_slope = 0.0;
    double m_slope2 = 0.0;
    double m_overlap = 0.0;
    double m_overlap2 = 0.0;
    double m_support_pos = 0.0;
    double m_support_w = 0.0;

    KCPointLine m_line;         // side line with the step points (nosings typed 0x200)
    KCPointLine m_string_line;  // top line of a lateral stringer
    KCPointLine m_step_line;    // the flight's step line

    double m_angle0 = 0.0;  // corner angle to the previous flight (0 none)
    double m_angle1 = 0.0;  // corner angle to the next flight

    int m_fill_flags = 0;
    int m_nbooms = 0;
    double m_dboompost0 = 0.0;
    double m_dboompost1 = 0.0;
    double m_fb_dpost = 0.0;
    double m_post_w = 0.0;
    double m_post_d = 0.0;
    double m_handrail_h = 0.0;
    double m_lower_fill_h = 0.0;
    double m_upper_fill_h = 0.0;

    int m_type = 100;
    int m_valid_mask = 7;
    // Elements the user chose but the side part is too short to carry (the railing's first
    // calculation takes them away, element word 0); they come back with the joint ends they had
    // once the side part is long enough again. Not stored as such: the file keeps the chosen word
    // and the chosen end modes (ACBanister::ChosenEndModes).
    struct HeldElements {
        int mask = 0;
        double r1[3] = {-1.0, -1.0, -2.0};       // own end modes: handrail, fill, foot bracket
        double prev_r1[3] = {-1.0, -1.0, -2.0};  // end modes of the previous flight's side part
    };
    HeldElements m_held;
    // The element word the user chose: the held elements while the side part is too short.
    int ChosenElements() const { return m_valid_mask != 0 ? m_valid_mask : m_held.mask; }
    int m_hr_piece = 0;
    int m_mask = 0;
    double m_r0 = -1.0, m_r1 = -1.0;
    double m_d0 = 0.0, m_d1 = 0.0;
    double m_cr0 = 0.0, m_cr1 = 0.0;
    double m_hhr_lnd = 1000.0;
    double m_hhr_step = 1000.0;
    double m_dhr = 0.0;
    double m_dhr_post = 0.0;
    double m_dhr_prev = 0.0, m_dhr_next = 0.0;
    double m_dhr_post_prev = 0.0, m_dhr_post_next = 0.0;
    double m_upper_boom_dhandrail = 100.0;
    double m_lower_boom_dstep = 10.0;
    double m_lower_boom_dlnd = 10.0;
    // 1 upper distance square to the slope, 2 lower distance square to the slope: the lower fill
    // stands on the steps (a control-point railing's fill hangs from above only on request).
    int m_measure_booms = 3;
    int m_baseline = 0;
    int m_align_mask = 0;
    int m_fill_sub = 0;
    double m_r0b = -2.0, m_r1b = -2.0;
    double m_d0b = -50.0, m_d1b = -50.0;
    int m_bend_mask = 0;
    int m_cut_mask = 0;
    int m_cut_allow = 0;
    int m_fb_valid = 0;
    int m_fb_mask = 0;
    double m_r0fb = -2.0, m_r1fb = -2.0;
    double m_d0fb = 0.0, m_d1fb = 0.0;
    double m_post_fb_d = 0.0;
    double m_fb_dstep = -150.0;
    double m_fb_dlnd = 0.0;
    int m_corner_post = 0;
    double m_post_step_ds0 = 20.0;
    double m_post_step_ds1 = 20.0;
    double m_post_step_ds2 = 0.0;
    double m_post_step_dl = 100.0;
    int m_post_measurement = 1;
    double m_post_hr_dz = 0.0;
    int m_post_ending = 0;
    int m_post_strat = 1;
    int m_use_raster = 1;
    double m_dstep_raster = 60.0;
    double m_min_dpost = 10.0;
    double m_post_fill_d = 0.0;
    int m_fill_nbeams = 4;
    double m_fill_dmax = 100.0;
    int m_nposts = 0;
    PostRecord m_posts[BAN_MAX_POSTS] = {};
    int m_ncontrols = 0;
    ControlRecord m_controls[BAN_MAX_CONTROLS] = {};
    int m_control_mask = 0;
    double m_post_range0 = 0.0, m_post_range1 = 0.0;
    int m_lnd_start = 0;

private:
    double Sigma() const { return m_side == 0 ? -1.0 : 1.0; }
    double PostElementStartOffset(double r0, double d0, double post_d, double from_post) const;
    double PostElementEndOffset(double r1, double d1, double post_d, double beyond_post) const;
    double LineLength() const { return m_line.m_length; }
    void SideMove(KCPointLine& line, double d) const;
    int Trim(KCPointLine& line, double s, double e) const;
    void LandingStart(KCPointLine& line, double h) const;
    void EndPieces(KCPointLine& line, double r0, double r1, int b0, int b1) const;
    double FootHeight(double station) const;
    double FootHeightFromSteps(double station) const;
    // Lines made from the side part's own lines, each kept with the line (and distance) it was
    // made from and made again only when that changes: the stringer's top line lowered square
    // to its slope by the posts' distance to it, which every post placed on the stringer reads,
    // and the nosing line of m_line, which every handrail height at a station reads. A copy of
    // the side part starts without them (an undo copy holds no lines made for the original).
    struct DerivedLine;
    struct DerivedLineSlot {
        std::shared_ptr<const DerivedLine> made;
        DerivedLineSlot() = default;
        DerivedLineSlot(const DerivedLineSlot&) noexcept {}
        DerivedLineSlot& operator=(const DerivedLineSlot&) noexcept
        {
            made.reset();
            return *this;
        }
    };
    mutable DerivedLineSlot m_lowered_string;
    mutable DerivedLineSlot m_nosings;
    const KCPointLine& LoweredStringLine() const;
    const KCPointLine& NosingLine() const;
    int PostCount() const;
    double SideSign() const { return m_dir * (m_side == 0 ? 1.0 : -1.0); }
    void PostAxis(const PostRecord& post, double& x, double& y) const;
    int PostOutline(int n, SidePartGeometry& g, bool in_space) const;
    int PostFrame(int n, BC3DPoint* first, double distance, BC3DPoint* second, bool side_mount) const;
    int VertBeam(int a, SidePartGeometry& g, int b, bool in_space) const;
};

// The solid of a vertical bar from its 3D outline (GetNextVertBeam3D), turned by the record's
// m_angle. 0; -1 when the sweep fails.
int BuildVertBeam3D(const SidePartGeometry& g, BC3DExtrusionPathVert& path);
