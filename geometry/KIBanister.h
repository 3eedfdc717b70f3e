#pragma once
// The part geometry of one side of the railing of a stair with winding or rectangular steps. A
// consumer binds it to the inner or outer side of a computed ACBanister (Init) and reads from it:
// the base lines of a side part, the typed point paths of the handrail, the booms and the foot
// bracket (FB), the repeated members one at a time (vertical bars, boom and FB pieces between
// the posts, fill panels), the extrusion paths of the 3D view and the end cuts of the part export.
//
// A member runs on over the flights of one piece: consecutive flights whose side parts join at
// their joints (an end value of 0, a corner, or above 0, an arc of that radius). Its path is a
// list of KIBanPoint in the path point table, each telling how the member reaches the point.
//
// Iterations: an open operation prepares the working lines and returns a handle; each read
// returns the next member in m_geom and null when there are no more; one iteration runs at a
// time. The record's lines belong to the object and are valid until the next read, open or close.
//
// Results: 1 (or a count) on success and 0 or -1 on failure, as each operation says; while the
// object is not bound every query answers with its failure value and writes nothing.

#include <memory>

#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/KCPointAL.h"
#include "foundation/geometry/KCPointLine.h"
#include "geometry/KIObject.h"
#include "geometry/KIRailingShared.h"
#include "model/ProfileRecord.h"
#include "model/railing/SidePartGeometry.h"

class ACBanister;
class ACBanisterSidePart;
class ACShapes;
class BC3DExtrusionPath;
class BC3DPlane;

// How a path reaches a point.
inline constexpr int KIBAN_PT_MOVETO = 1;    // first point, or the first after a break
inline constexpr int KIBAN_PT_STRGHTTO = 2;  // straight from the previous point
inline constexpr int KIBAN_PT_CORNERTO = 3;  // a joint of two flights: the path turns by `a` here
inline constexpr int KIBAN_PT_ARCTO = 4;     // plan arc of radius `r`, signed sweep `a`
inline constexpr int KIBAN_PT_ALNTO = 5;     // an arc whose following straight is short: arc-line-arc

inline constexpr int KIBAN_MAX_POINTS = 128;

// One point of a path.
struct KIBanPoint {
    int type = 0;
    int index = 0;  // side part in the two low bits, a running point number above them
    double x = 0.0, y = 0.0, z = 0.0;
    double da = 0.0;  // station on the plan line the point was taken from
    double a = 0.0;   // turn at a corner, signed sweep of an arc (radians)
    double r = 0.0;   // radius of an arc
};

// Member codes of CalcMemberEndCut.
inline constexpr int KIBAN_MEMBER_HANDRAIL = 1;
inline constexpr int KIBAN_MEMBER_LOWER_BOOM = 2;
inline constexpr int KIBAN_MEMBER_UPPER_BOOM = 3;
inline constexpr int KIBAN_MEMBER_BAR = 5;
inline constexpr int KIBAN_MEMBER_POST = 6;

class KIBanister : public KIObject {
public:
    KIBanister();
    ~KIBanister() override;
    KIBanister(const KIBanister&) = delete;
    KIBanister& operator=(const KIBanister&) = delete;

    // --- Binding and side parts ---

    // Binds to one side (1 inner, 0 outer) of a computed railing; the stair's step shapes are
    // kept with the binding. 1.
    int Init(const ACBanister& banister, const ACShapes* shapes, int side);
    // The handrail top line of side part p with its vertical end pieces, and that line lowered by
    // the handrail height: 1, or 0 when not bound or p is no flight of the railing.
    int GetSidePartLines(KCPointLine& top, int p, KCPointLine& lower);
    // Sections, side-line direction and the two lines of GetSidePartLines in m_geom; the lines
    // live like those of an iteration. Null when not bound or p is no flight.
    SidePartGeometry* GetSidePartData(int p);
    // End cut of member `member` where it meets member `other` (member codes above): the overlap
    // into the other member to `depth`, the width of a saddle cut onto a round member (-1 for
    // none) to `width`. 1 saddle cut, -1 straight cut of that depth, 0 no cut (also for pairs
    // that do not meet; depth 0, width untouched); -1 when not bound.
    int CalcMemberEndCut(int member, int other, double& width, double& depth) const;

    // --- Point paths ---

    // The handrail path of the piece that starts at or after flight f: the point count; 0 when
    // the piece's first side part asks for no handrail path; -1 when not bound, f < 0, there is
    // no piece, or on failure (also when the path would not fit the table).
    int CalcHandrailPath(int f);
    // The path of boom b (-1 lower, -2 upper, 0 or more a fill boom) or of the FB (-3) of the
    // piece that starts at or after flight f; the start and end flags are 0 where that end is cut
    // square. The point count; 0 when there is no piece; -1 when not bound, f < 0, b < -3 or on
    // failure.
    int CalcBoomPath(int f, int b, int& start_flag, int& end_flag);
    // Appends the points of a line: the first with the given kind, index word, angle and radius,
    // the others as straights; merges arcs of equal radius, marks arc-line-arc runs and takes a
    // corner at equal height on the line's second point. 1, or 0 when the table would overflow
    // (nothing written past it).
    int AddLinePoints(int kind, int index, double a, double r, const KCPointLine& line);
    // Appends one point: 1, or 0 when the table is full.
    int AddPoint(int type, int index, double x, double y, double z, double da, double a, double r);
    // Plan centre of the arc from p to the arc point q: 1; for a radius below half the chord the
    // chord's midpoint, traced, and 0.
    int GetArcCentre(const KIBanPoint& p, const KIBanPoint& q, double& cx, double& cy) const;
    // The lower FB line of side part p: the side part's result, or 0 when not bound.
    int GetLowerFBLine(int p, KCPointLine& line) const;

    // --- Iterations over repeated members ---

    // Joint flags of the fill and of the FB: 1 / 2 the member runs on over joint 1 / 2, 8 / 16
    // that joint is an arc, 4 it runs on through the middle flight.
    int GetFillJointFlags() const;
    int GetFBJointFlags() const;

    // Open operations end a running iteration; the handle, or -1 when not bound or p is no
    // flight. Boom selection: 0 upper, lower and fill booms; 1 the lower boom; 2 upper and lower.
    int OpenVertBeams(int p, int flag3d);
    int OpenBooms(int flag3d, int p, int selection);
    int OpenFBs(int flag3d, int p);
    int OpenFills(int p);
    // Reads: the next member, or null at the end (the iteration is then closed, except at the end
    // of the joint bars of a 2D bar iteration), on a wrong handle (closed) or when not bound.
    SidePartGeometry* ReadNextVertBeam(int handle);
    SidePartGeometry* ReadNextVertBeam3DData(int handle);
    // `visible` 0: the piece between two posts closer than the post size (its lines are not set).
    SidePartGeometry* ReadNextBoom(int handle, int& visible);
    SidePartGeometry* ReadNextFB(int handle, int& visible);
    // The piece as a path in the table; start and end cut (0 square, 1 vertical) and start and
    // end joint selectors (the joint before / after, -1 none) for GetBoom3DPath and the cut lines.
    SidePartGeometry* ReadNextBoom3DData(int handle, int& start_cut, int& end_cut, int& start_joint, int& end_joint);
    SidePartGeometry* ReadNextFB3DData(int handle, int& start_cut, int& end_cut, int& start_joint, int& end_joint);
    SidePartGeometry* ReadNextFill(int handle);
    void CloseIteration();

    // The bar paths through the joints (first: joint 1 into the first arc path, second: joint 2
    // into the second): the division step, or -1 (traced; the path is left empty).
    double GetVertBeamsArc0();
    double GetVertBeamsArc1();
    // Bar j of an arc path in the side view, and bar m_it_item of it placed in space; null when
    // there is no such bar or its outline fails.
    SidePartGeometry* ReadNextArcVertBeam(int j, const KCPointAL& path);
    SidePartGeometry* ReadNextArcVertBeam3DData(const KCPointAL& path);

    // --- 3D paths and cut lines ---

    // Sweeps the handrail section along a handrail path (normally this object's table) for
    // handrail piece n: 0, or -1 (also when not bound).
    int GetHandrail3DPath(BC3DExtrusionPath& path, int n, const KIBanPoint* table, int count);
    // Sweeps the profile along a boom or FB path from its first point or a break up to its next
    // break, with the start and end face modes (1 vertical), the start and end joint selectors
    // (0 or 1 a joint, -2 the joint at the flight's end; other values none: an end at a joint is
    // slanted by half its turn, as the handrail's, where the side part cuts it in plan) and the
    // FB flag:
    // the number of table points from the next break on (0 when the path ended), -1 on failure;
    // 0 when not bound or count < 1.
    int GetBoom3DPath(int start_sel, const ProfileRecord& profile, BC3DExtrusionPath& path, const KIBanPoint* table,
                      int count, int start_mode, int end_mode, int end_sel, int fb);

    // Cut lines of piece a of the path in the table (first line the start cut, second the end
    // cut, each from the piece's end point in the plane of its cut, reaching the member's
    // surface); the piece's two points to first/second. Flags: 1 the start cut is square (or
    // radial), 2 the end cut, 4 the piece is part of an arc; -1 on failure.
    int GetPieceCutLines(int a, BC3DLinePair& cuts, const KIBanPoint*& first, const KIBanPoint*& second) const;
    int GetBoomPathPieceCutLines(int a, BC3DLinePair& cuts, const KIBanPoint*& first, const KIBanPoint*& second) const;
    int GetFBPathPieceCutLines(int a, BC3DLinePair& cuts, const KIBanPoint*& first, const KIBanPoint*& second) const;
    // The same with the free ends chosen by the caller: 1 vertical, 0 square.
    int GetBoomPieceCutLinesWithEnds(int a, BC3DLinePair& cuts, const KIBanPoint*& first, const KIBanPoint*& second,
                                     int start_value, int end_value) const;
    int GetFBPieceCutLinesWithEnds(int a, BC3DLinePair& cuts, const KIBanPoint*& first, const KIBanPoint*& second,
                                   int start_value, int end_value) const;

    // --- Fields (consumers read them directly) ---
    int m_bound = 0;
    int m_inner = 0;
    int m_side = 0;
    int m_flight_mask = 0;
    const ACBanisterSidePart* m_sideparts = nullptr;
    const ACBanister* m_banister = nullptr;
    std::unique_ptr<KIBanPoint[]> m_points;
    int m_npoints = 0;
    const ACBanisterSidePart* m_path_first = nullptr;
    const ACBanisterSidePart* m_path_last = nullptr;
    const ProfileRecord* m_prof_handrail = nullptr;
    const ProfileRecord* m_prof_post = nullptr;
    const ProfileRecord* m_prof_bar = nullptr;
    const ProfileRecord* m_prof_upper_boom = nullptr;
    const ProfileRecord* m_prof_lower_boom = nullptr;
    const ProfileRecord* m_prof_fb = nullptr;
    const ProfileRecord* m_prof_footbridge = nullptr;
    const ProfileRecord* m_prof_base_plate = nullptr;
    int m_mount_type = 0;
    int m_fill = 0;
    double m_fill_delta = 0.0;
    double m_fill_dlower = 0.0;
    double m_fill_dupper = 0.0;
    int m_nbooms = 0;
    int m_fill_nbeams = 0;
    int m_fb_valid = 0;
    // Per flight: the side line, the step line and the stringer line of its side part.
    const KCPointLine* m_flight_lines[3][3] = {};
    const ACShapes* m_shapes = nullptr;
    KCPointLine m_top_lines[3];
    int m_nflights = 0;
    int m_path_kind = 0;  // 0 nothing valid, 1 handrail, 2 boom, 3 FB path
    SidePartGeometry m_geom;
    std::unique_ptr<KCPointLine> m_it_lines[8];
    std::unique_ptr<KCPointAL> m_it_arcs[2];
    int m_it_part = 0;
    int m_it_segment = 0;
    int m_it_item = 0;
    int m_boom_index = 0;  // -1, -2, -3 for the lower boom, upper boom and FB; 0 a fill boom
    int m_it_serial = 0;
    int m_it_boom_kind = 0;
    int m_it_through = 0;
    int m_arc_bars0 = 0;
    int m_arc_bars1 = 0;

private:
    enum Iteration { kBars = 1, kBars3D, kBooms, kBooms3D, kFBs, kFBs3D, kFills, kSidePart };

    const ACBanisterSidePart& Part(int p) const;
    bool IsFlight(int p) const { return p >= 0 && p < m_nflights; }
    KCPointLine& ItLine(int slot);
    KCPointAL& ItArc(int slot);
    int Begin(Iteration kind, int offset) { return m_it.Begin(m_it_serial, kind, offset); }
    bool Running(Iteration kind, int handle);
    bool StartRead(Iteration kind, int handle, bool fb);

    // Paths.
    int FixUp(const KCPointLine& a, KCPointLine& b) const;
    int AppendPiece(int first, int last, KCPointLine (&axes)[3], const double (&joints)[3], bool breaks);
    int BoomMemberLine(int n, int b, double h, KCPointLine& out) const;

    // Iterations.
    double FillShift() const;
    double JointArcRadius(double fill_radius, double sweep) const;
    int SegmentCount(int p, bool fb) const;
    int BarLines(int k, KCPointLine& upper, KCPointLine& lower) const;
    double ArcPath(int which);
    SidePartGeometry* ReadBar(int handle, bool in_space);
    SidePartGeometry* JointBar(bool in_space, bool first);
    int ArcBar(const KCPointAL& path, int j, int& k, double& station, double& turn);
    int PieceLines(int n, bool fb, int upper_slot, int lower_slot);
    int OpenPieces(int flag3d, int p, int selection, bool fb);
    int PieceLine(int n, int item, bool fb, int upper_slot, int lower_slot, KCPointLine& out, double& overlap);
    void PieceRange(const ACBanisterSidePart& sp, bool fb, int segment, double d, double& from, double& to) const;
    void AdvanceItem(int p, bool fb);
    double MemberHeight(int item, bool fb) const;
    bool CurrentPiece(bool fb, KCPointLine& member, double& from, double& to);
    SidePartGeometry* ReadPiece(int handle, int& visible, bool fb);
    SidePartGeometry* ReadPiece3D(int handle, int& start_cut, int& end_cut, int& start_joint, int& end_joint, bool fb);

    // 3D paths and cut lines.
    // The turn (signed as m_dir) at which a boom (fb: foot bracket) piece starting (start) or
    // ending in `flight` is cut in plan at a joint: joint selector 0 or 1 that joint, -2 the
    // joint before (start) or after (end) the flight; 0 for other selectors and where the side
    // part at that end of the joint has no plan cut.
    double JointTurn(int sel, int flight, bool start, bool fb) const;
    int SweepPoints(BC3DExtrusionPath& path, const KIBanPoint* table, int count, bool round) const;
    int CutLines(int a, int kind, int rule, int start_value, int end_value, BC3DLinePair& cuts,
                 const KIBanPoint*& first, const KIBanPoint*& second) const;

    ki_railing::IterationHandle m_it;
    // The joint selectors of the boom or FB piece last read for 3D (-2 after CalcBoomPath: the
    // path's own joints at its ends and breaks).
    int m_piece_joints[2] = {-2, -2};
    int m_arc_lines_key = -1;  // which flight's (or arc's) bar lines the working lines 4 and 5 hold
};

// The straight extrusion of a profile between two planes (bars and posts): from the first
// plane's reference point to the second's, each section corner projected along the axis onto
// both planes (the first ring of vertices, then the second). The section is the profile's width
// by height, turned by a quarter with `turned` set; a circle of its height for round sections.
// 2, or 0 when a corner's line misses a plane.
int MakeVertExtrusionPath(BC3DExtrusionPath& path, const BC3DPlane& bottom, const BC3DPlane& top,
                          const ProfileRecord& profile, int turned);

// Formats the diagnostic lines of a path (kinds, side parts, point numbers, points); nothing is
// written anywhere.
void DumpPoints(const KIBanPoint* table, int count);
