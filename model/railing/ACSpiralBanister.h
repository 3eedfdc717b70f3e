#pragma once
// The railing of a spiral stair: an inner and an outer side (ACSpiralBanisterSP), the per-side
// fill and boom settings and steel profiles, and the railing's own copy of the stair's step
// shapes, from which every arc and developed line of both sides is built. Pairs of per-side
// values hold the inner side first.
//
// Sides are passed as a side flag (1 inner, 0 outer) to the post operations, and as a side index
// (0 inner, non-zero outer) to the two measures. Line kinds: 1 handrail, 2 posts, 3 fill,
// 4 foot bracket, any other value the steps' edge.

#include "foundation/core/KCObject.h"
#include "model/ACSpiralStairShapes.h"
#include "model/ProfileRecord.h"
#include "model/railing/ACSpiralBanisterSP.h"

// Largest distance between two posts of a new spiral railing, mm along the developed post line.
inline constexpr double SPIRAL_DEFAULT_POST_DISTANCE = 1200.0;
// Clear gap a railing side switched on keeps from what stands beyond the steps' edge it runs
// along (the newel, the inner stringer), mm.
inline constexpr double SPIRAL_SIDE_CLEAR_GAP = 10.0;

class ACSpiralBanister : public KCObject {
public:
    ACSpiralBanister();
    ~ACSpiralBanister() override = default;
    ACSpiralBanister(const ACSpiralBanister&) = default;
    ACSpiralBanister& operator=(const ACSpiralBanister&) = default;

    // Recalculation after every change; keep_posts 0 re-derives the posts. 0, or -1 when an arc
    // cannot be built.
    int Recalc(int keep_posts);
    // Every arc and developed line of both sides, the post ranges and the stringer top lines:
    // 1, or 0 (traced) at the first arc that cannot be built (the pairs built so far stay).
    int RecalcLinesAndArcs();

    // The posts of a new railing, as a stair builder sets them: on every side that carries
    // railing, one near the start and one near the end of the post line and between them as
    // many as keep them at most SPIRAL_DEFAULT_POST_DISTANCE apart along the developed post line
    // and at most SPIRAL_MAX_RAIL_SPAN along the handrail; one in the middle of a side whose
    // handrail is too short for two. The number of posts placed.
    int SetDefaultPosts();
    // The same on one side (side index: 0 inner); a side without railing loses its posts.
    int SetDefaultPosts(int side);

    // A side just switched on, beside something that stands `room` beyond the steps' edge
    // (the newel or the inner stringer, at the construction's clearance): where a member would
    // reach closer to it than SPIRAL_SIDE_CLEAR_GAP, the handrail distance moves the side onto
    // the steps by as much, its posts and fill with it. The outer side (side index 1), whose
    // members reach across the steps toward the same newel or stringer beyond the inner edge,
    // moves back toward its own edge by as much. 1 when it moved (side index: 0 inner). The
    // edge arcs must have been built.
    int KeepSideClear(int side, double room);
    // How much closer than SPIRAL_SIDE_CLEAR_GAP the side's members come to what stands `room`
    // beyond the inner edge (positive: too close); 0 for a side without railing.
    double GetSideCloserThanClear(int side, double room) const;

    // --- Post operations (side flag: 1 inner, 0 outer) ---
    void SelectPost(int n, int side);
    void AddPostAt(int kind, int side, double x);
    int MoveSelectedPostTo(int kind, int side, double x);
    int MoveFirstPost(int side, double x);
    int MoveLastPost(int side, double x);
    int MovePost(int n, int side, double x);

    // --- Measures (side index: 0 inner) ---
    double GetMinMemberClearance(int side) const;
    // Clearance between the stair edge and the inner face of the side's fill; negative where
    // the fill stands over the steps.
    double GetFillClearance(int side) const;
    double GetUsableWidthBoundary(int side) const;
    // How far the side's widest member reaches from the steps' edge, outward from the stair
    // (handrail, posts, fill and foot bracket as the side carries them).
    double GetMemberReach(int side) const;
    // How far the side's widest member reaches from the steps' edge onto the steps (toward the
    // other edge): negative where every member stands beyond the edge.
    double GetMemberReachOnto(int side) const;

    // Radius of the side's arc of the given line kind.
    double GetArcRadius(int kind, const ACSpiralBanisterSP& sp) const;

    // --- Members ---
    int m_type = 0;
    int m_io_different = 1;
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
    ProfileRecord m_prof_handrail[2];
    ProfileRecord m_prof_post[2];
    ProfileRecord m_prof_bar[2];
    ProfileRecord m_prof_upper_boom[2];
    ProfileRecord m_prof_lower_boom[2];
    ProfileRecord m_prof_fb[2];
    int m_use_mount[2] = {1, 1};
    int m_mount_type[2] = {0, 0};
    ProfileRecord m_prof_footbridge[2];
    ProfileRecord m_prof_base_plate[2];
    int m_dir = 1;                 // turning direction, from the stair's step shapes
    double m_shapes_value = 0.0;   // storey height handed over with the shapes
    ACSpiralStairShapes m_shapes;
    ACSpiralBanisterSP m_sides[2];  // inner, outer

private:
    void CopyInnerToOuter();
    // Width of the side's fill members that faces the stair.
    double FillMemberWidth(int s) const;
    // Clamps post i of side sp to its neighbours and the post range; returns the station and
    // sets corrected.
    double ClampPost(const ACSpiralBanisterSP& sp, int side_index, int i, double x, int& corrected) const;
    int MovePostTo(ACSpiralBanisterSP& sp, int side_index, int i, double x);
};
