#pragma once
// The railing of a stair with winding steps or with rectangular steps only: six side parts
// (0-2 inner side of flights 1-3, 3-5 outer side of flights 1-3) and what is common to a whole
// side or to the railing: the steel profiles per side, the fill and boom settings, the joint
// settings between flights, the post mounting, and the stair values the side parts need.
//
// Sides are passed as a side flag (1 inner, 0 outer) to the piece, joint-gap and step-line
// operations, and as a side index (0 inner, non-zero outer) to HasRailingElements,
// HasCornerPosts and BoomProfilesDiffer; pairs of per-side values hold the inner side first.

#include <cstdint>
#include <functional>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/core/KCObject.h"
#include "foundation/geometry/KCPointAL.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/ProfileRecord.h"
#include "model/railing/ACBanisterSidePart.h"

// Builds the step lines of one side of a stair from its two outline paths: the side's edge
// line of every flight with two points per step (nosings at the even indices). `on_first` 1
// builds the inner side along `first`, 0 the outer side along `second`; `dir` is the turning
// direction; a negative distance moves its flight's line sideways. Returns 0 or -1.
// Each stair kind hands its own builder to its railing (ACBanister::m_step_lines); the railing
// carries it along when it is copied.
using ACStepLinesFunction =
    std::function<int(const BCArcLine& first, const BCArcLine& second, int on_first, int dir, KCPointLine& line1,
                      KCPointLine& line2, KCPointLine& line3, double d1, double d2, double d3)>;

// Bits of m_open_joints.
inline constexpr int BAN_OPEN_HANDRAIL1 = 0x1, BAN_OPEN_HANDRAIL2 = 0x2;
inline constexpr int BAN_OPEN_FILL1 = 0x10, BAN_OPEN_FILL2 = 0x20;
inline constexpr int BAN_OPEN_FB1 = 0x100, BAN_OPEN_FB2 = 0x200;

class ACBanister : public KCObject {
public:
    ACBanister();
    ~ACBanister() override;
    ACBanister(const ACBanister&) = default;
    ACBanister& operator=(const ACBanister&) = default;

    // --- Set-up and queries ---
    void InitFromNumberOfFlights(int n);
    int GetOffsetStepLines(int side, int kind, KCPointLine& l1, KCPointLine& l2, KCPointLine& l3) const;
    // The step lines of one side (1 inner, 0 outer) at the given distances, from the stair's
    // outline paths through the builder its stair handed over; without one the lines are
    // emptied and the result is -1.
    int GetSideStepLines(int side, KCPointLine& l1, KCPointLine& l2, KCPointLine& l3, double d1, double d2,
                         double d3) const;
    bool HasRailingElements(int side) const;
    bool HasCornerPosts(int side) const;
    int SetPostProfileForCornerPosts();
    int GetInnerFlightMask() const;
    int GetOuterFlightMask() const;

    // --- Pieces and joints ---
    int GetHandrailPieces(int* masks, int side) const;
    int GetFillPieces(int* masks, int side) const;
    int GetFBPieces(int* masks, int side) const;
    int GetHandrailStartFlight(int f, int side, int* last) const;
    int GetFillStartFlight(int f, int side, int* last) const;
    int GetFBStartFlight(int f, int side, int* last) const;
    void GetFillPieceFlights(int f, int* first, int* last, int side) const;
    void GetFBPieceFlights(int f, int* first, int* last, int side) const;
    int GetHandrailPiecePlanLine(BCArcLine& out, int side, int n, double* cut0, double* cut1) const;
    int GetHandrailPieceCutAngles(int side, int n, double* cut0, double* cut1) const;
    int BoomProfilesDiffer(int side_index) const;
    // element 0 handrail, 1 fill, 2 foot bracket
    void CalcJointGaps(double* gaps, int side, int element) const;
    void ApplyJointGaps(const double* gaps, int side, int element);
    void RecalcJoints();

    // --- Editing posts and control points (side flag: 1 inner, 0 outer) ---
    // A flight is out of range when it is negative or not below m_nflights; then nothing changes.
    // Moves clamp the new station; a moved post comes back selected.
    void AddPostAt(int side, int control_point, double x, int f);
    void SelectControlPoint(int n, int f, int side);
    void DeselectAllControlPoints();
    // Index of the side's first selected control point (flight to `flight`); -1 and flight 0.
    int FindSelectedControlPoint(int side, int& flight) const;
    int MoveSelectedControlPointTo(int side, double x, int f);  // 0 flight out of range, else 1
    void MoveSelectedControlPointBy(double dx, int side);
    void SelectPost(int f, int n, int side);  // corner posts cannot be selected
    void DeselectAllPosts();
    void SelectAllPostsOfFlight(int f, int side);
    int FindSelectedPost(int side, int& flight) const;
    // 1 moved; 0 flight out of range, nothing selected or a corner post.
    int MoveSelectedPostTo(int side, double x, int f);
    // 1 when x had to be corrected, 0 when not; -1 for a flight out of range, no post or a
    // corner post (MovePost also for n outside the posts).
    int MoveFirstPost(int side, double x, int f);
    int MoveLastPost(int side, double x, int f);
    int MovePost(int side, double x, int f, int n);
    void MoveSelectedPostBy(double dx, int side);
    // Nonzero: the inner posts onto the outer side; 0 the outer posts onto the inner side.
    void CopyPostsToOtherSide(int inner_to_outer);

    // --- Measures for the railing checks (side index: 0 inner, nonzero outer) ---
    // The range operations return the smallest value and write the largest.
    double GetFillGapRange(int f, int side, double& largest) const;
    double GetBoomGapRange(int f, int side, double& largest) const;
    double GetBoomHandrailGapRange(int f, int side, double& largest) const;
    double GetBoomStringerGapRange(int f, int side, double& largest) const;
    // Smallest clearance between the stair edge and the faces of handrail, posts and fill over
    // the flights of the side; at most 1000, negative where a face reaches into the stair.
    double GetMinMemberClearance(int side) const;
    // Width of the side's fill members that faces the stair.
    double GetFillMemberWidth(int side) const;
    // Clearance between the stair edge and the inner face of the fill of flight f (index
    // clamped); negative where the fill stands over the steps.
    double GetFillClearance(int f, int side) const;
    // Distance from the stair edge to the face of the member that bounds the usable width;
    // 1000000 when the fill sets none.
    double GetUsableWidthBoundary(int side) const;

    // --- Recalculation ---
    int Create(int reset);
    // The ends of every element at both ends of every side part (modes, offsets, corner bends)
    // and the joint measurement bits taken from another railing of the same stair: a railing
    // laid out along the same lines (the stair mirrored, run to the other side) keeps what was
    // set at its joints. The caller recalculates afterwards.
    void TakeEndsFrom(const ACBanister& other);
    // The default control points of a railing that follows them: the flights of each side are
    // fitted as one handrail, which runs on round the corners at one height. Bit s of `sides`:
    // side s (0 inner) is laid out; the other keeps its control points.
    void SetDefaultControlPoints(int sides = 3);
    // Bits 0-5: the side parts (inner flights first) that carry a handrail now.
    int HandrailParts() const;
    // The inner side parts too short for their elements hold them back until they are long
    // enough again (Create's first step; an opened project takes it before it recalculates).
    // Decided from the elements and handrail end modes as chosen (ChosenEndModes, what a saved
    // project keeps) and the side lines at the present distances, whatever was held before.
    // Returns how many side parts gave up or took back their elements.
    int HoldShortSideParts();
    // The posts of side part i laid anew as on a new railing, on its post range as it stands.
    void LayDefaultPostsOf(int i);
    // The end modes (handrail, fill, foot bracket) at the end of side part k as the user has
    // them: while a side part holds its elements back, the joints the recalculation opened at
    // its end and at the previous flight's end are those it rejoins once it is long enough
    // again. A saved project keeps these, so that the stair opened rejoins them alike.
    void ChosenEndModes(int k, double r1[3]) const;
    // The handrail and post distances of the first side part of each side over the others,
    // and to the neighbours of each.
    void SpreadDistances();
    int Recalc(int inner_mask, int outer_mask);
    void CopyInnerToOuter();
    void SyncNeighbourDistances();
    void NormalizeEndModes();
    int CheckHandrailJoints();
    int CheckFillJoints();
    int CheckFBJoints();
    bool CanJoinProfiles(double angle, double width, double height, const KCPointLine& a,
                         const KCPointLine& b) const;
    bool CanJoinMitred(double angle, double width, const KCPointLine& a, const KCPointLine& b) const;
    bool CanJoinSquare(double angle, double width, double height, const KCPointLine& a,
                       const KCPointLine& b) const;
    bool CanJoinRound(double height, const KCPointLine& a, const KCPointLine& b) const;

    // --- Members ---
    int m_print_params[32] = {};
    int m_open_joints = 0;
    // Bits 0-2: inner side parts of flights 1-3 that carried a railing and were held back since
    // the bits were last cleared (the editing commands tell the user), with the handrail's
    // length there at the distances set. Not stored.
    int m_held_back = 0;
    double m_held_back_length[3] = {0.0, 0.0, 0.0};
    // Of those, the ones whose handrail left no room for a post under it, and the distance of
    // their post axes from the stair edge.
    int m_held_back_no_post = 0;
    double m_held_back_post_line[3] = {0.0, 0.0, 0.0};
    // Bits 0-2: inner side parts given their held elements back since the last recalculation;
    // it lays their posts anew (those they had shrank with the side part). Not stored.
    int m_given_back = 0;
    // The side parts without a handrail (switched off, not held back): a stamp of the lines and
    // distances each was left with by the last recalculation. One without elements whose lines
    // moved since (a plan edit or a distance) drops its posts, laid for other lines; so does one
    // whose side is laid out anew (Create with its reset flag, the default control points). One
    // given its handrail again without posts, or after keeping other elements (posts laid for
    // their range), is laid out with its side, as the stair's own calculation lays it out; one
    // switched on with nothing changed under it keeps what it had. The decision rests on what
    // the file keeps (the posts and the elements); an opened project's stamps are those of its
    // first recalculation.
    std::uint64_t m_off_stamp[6] = {};
    // Bits 0-5: side parts the last recalculation gave their handrail back so; Recalc lays them
    // out with their side. Not stored.
    int m_switched_on = 0;
    // Per side (inner first), bits 0-2: the side parts that carried a handrail at the last
    // recalculation that left the side one, the flights its layout was made for (0: none yet).
    // Not stored.
    int m_laid_handrails[2] = {0, 0};
    int m_type = 0;  // 1: the element lines follow the control points
    int m_io_different = 0;
    int m_fill[2] = {130, 130};
    int m_nbooms[2] = {2, 2};
    double m_fill_d[2] = {10.0, 10.0};
    double m_fill_delta[2] = {20.0, 20.0};
    double m_fill_dlower[2] = {20.0, 20.0};
    double m_fill_dupper[2] = {20.0, 20.0};
    double m_dbeamboom0[2] = {0.0, 0.0};
    double m_dbeamboom1[2] = {0.0, 0.0};
    double m_dboompost0[2] = {0.0, 0.0};
    double m_dboompost1[2] = {0.0, 0.0};
    int m_fb_valid[2] = {0, 0};
    double m_fb_dpost[2] = {0.0, 0.0};
    int m_corner_measurement[2] = {63, 63};
    double m_inner_lnd_deltas[5] = {};
    double m_inner_min_ala_len = 50.0;
    ProfileRecord m_prof_handrail[2];
    ProfileRecord m_prof_post[2];
    ProfileRecord m_prof_bar[2];
    ProfileRecord m_prof_upper_boom[2];
    ProfileRecord m_prof_lower_boom[2];
    ProfileRecord m_prof_fb[2];
    double m_ctrl_h0 = 900.0;
    double m_ctrl_h1 = 1100.0;
    int m_ctrl_mask = 3;
    int m_use_mount[2] = {1, 1};
    int m_mount_type[2] = {0, 0};
    ProfileRecord m_prof_footbridge[2];
    ProfileRecord m_prof_base_plate[2];

    // Written by the stair before every Create.
    int m_dir = 1;
    int m_nflights = 0;
    int m_stair_code = 0;
    double m_corner_angle[2] = {0.0, 0.0};
    double m_hr_base = 0.0;
    int m_right_corners = 0;
    double m_string_rise_step[2] = {0.0, 0.0};
    double m_string_rise_lnd[2] = {0.0, 0.0};

    ACBanisterSidePart m_side_parts[6];
    KCPointAL m_outlines[2];  // the stair's two outline paths (inner first)
    double m_mid_offset = 0.0;
    ACStepLinesFunction m_step_lines;  // the owning stair's step-line builder for m_outlines

private:
    int NFlights() const;
    ACBanisterSidePart* EditSidePart(int side, int f);
    int MovePostTo(int side, ACBanisterSidePart& sp, int i, double x);
    int CheckJoints(int pass);
    void SettlePosts();
    // The element words of the masks (bit n: flight n + 1; -1 keeps the side's words).
    void SetElementMasks(int inner_mask, int outer_mask);
    // HoldShortSideParts on the side lines as they are (the recalculation has just built them).
    int HoldShortOnLines();
    // One run of the recalculation; Recalc runs it again where a joint it opened leaves a side
    // part too short.
    int RecalcOnce(int inner_mask, int outer_mask);
};
