#pragma once
// The part geometry of one side of the railing of a spiral stair. A consumer binds it to the
// inner or outer side of a computed ACSpiralBanister (Init) and reads from it: the base lines of
// the side, the paths of the handrail, the booms and the foot bracket (FB), their sweeps and end
// cuts, and the repeated members one at a time (bars, boom and FB pieces, fill panels between the
// posts).
//
// The side's lines are developed (stations along an arc, heights); a path is either such a
// developed line or the line put back onto its arc as a dense polyline (a point at least every
// 0.1 rad). A rectangular member on the arc is given by the paths of its four long edges, one a
// table. Each of the four tables holds up to 16,383 points; they are allocated once.
//
// Iterations and results as for the straight railing (KIBanister); the members are cut between
// the posts of the one side (gaps: -1 before the first post, i between posts i and i + 1).

#include <memory>

#include "foundation/geometry/BC3DLinePair.h"
#include "foundation/geometry/KCPointArc.h"
#include "foundation/geometry/KCPointLine.h"
#include "geometry/KIBanister.h"
#include "geometry/KIObject.h"
#include "geometry/KIRailingShared.h"
#include "model/ProfileRecord.h"
#include "model/railing/SidePartGeometry.h"

class ACSpiralBanister;
class ACSpiralBanisterSP;
class BC3DExtrusionPath;

// One point of a spiral path: its kind (KIBAN_PT_MOVETO first, KIBAN_PT_STRGHTTO on a developed
// path, KIBAN_PT_CORNERTO on an arc path), the point, and its polar angle (arc paths) or station
// (developed paths).
struct SpiralPathPoint {
    int type = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    double w = 0.0;
};

inline constexpr int KI_SPIRAL_TABLE_SIZE = 16384;
inline constexpr int KI_SPIRAL_MAX_POINTS = KI_SPIRAL_TABLE_SIZE - 1;

// Path kinds: the low three bits; the bit of a rectangular member given by four edge paths.
inline constexpr int KI_SPIRAL_PATH_RECT = 0x20;

class KISpiralBanister : public KIObject {
public:
    KISpiralBanister();
    ~KISpiralBanister() override;
    KISpiralBanister(const KISpiralBanister&) = delete;
    KISpiralBanister& operator=(const KISpiralBanister&) = delete;

    // Binds to one side (1 inner, 0 outer). 1.
    int Init(int side, const ACSpiralBanister& banister);
    // The handrail top line with its vertical end pieces and its lower line: 1, or 0 unbound.
    int GetSidePartLines(KCPointLine& top, KCPointLine& bottom);
    // Sections, stair-edge direction and the two lines carried to the post line; null unbound.
    SidePartGeometry* GetSidePartData();

    // The handrail path (developed 1, on the arc 0): the point count, -1 when not bound.
    int CalcHandrailPath(int developed);
    // The path of boom b (0 or more a middle boom, -1 lower, -2 upper) or of the FB (-3); the
    // start and end flags are 0 where that end is cut square. The point count; -1 when not bound
    // or b < -3.
    int CalcBoomPath(int b, int& start_flag, int& end_flag, int developed);
    // Sweeps of the last handrail path and of the last boom or FB path (round members): 0 or -1.
    int GetHandrail3DPath(BC3DExtrusionPath& path);
    int GetBoom3DPath(const ProfileRecord& profile, BC3DExtrusionPath& path, int start_flag, int end_flag);
    // As KIBanister::CalcMemberEndCut, with the spiral railing's values.
    int CalcMemberEndCut(int member, int other, double& width, double& depth) const;

    // Cut lines of piece a of the last path (table 0): flags 1 / 2 the start / end cut is square,
    // or -1. The WithEnds forms take the free ends' modes (1 vertical, 0 square).
    int GetPieceCutLines(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first, const SpiralPathPoint*& second) const;
    int GetBoomPathPieceCutLines(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                                 const SpiralPathPoint*& second) const;
    int GetFBPathPieceCutLines(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                               const SpiralPathPoint*& second) const;
    int GetBoomPieceCutLinesWithEnds(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                                     const SpiralPathPoint*& second, int start_mode, int end_mode) const;
    int GetFBPieceCutLinesWithEnds(int a, BC3DLinePair& cuts, const SpiralPathPoint*& first,
                                   const SpiralPathPoint*& second, int start_mode, int end_mode) const;

    // Path builders. Arc points carry their polar angle; a step of 0.2 rad or more gets points
    // in between. The counts stop at 16,383 points.
    void AddArcPathPoints(const BCArc& arc);
    int AddArcPathPointsTo(const BCArc& arc, int table);
    void AddLinePathPoints(const KCPointLine& line);
    // The four edge paths of a rectangular member of width w and height h whose axis is the
    // developed line; m_npoints the smallest of the four counts (0 when an edge cannot be put on
    // the arc).
    void CalcRectArcPaths(const KCPointLine& axis, const BCArc& arc, double w, double h, int start_flag, int end_flag);

    // Iterations (handles as KIBanister's).
    int OpenVertBeams(int flag3d);
    SidePartGeometry* ReadNextVertBeam(int handle);
    SidePartGeometry* ReadNextVertBeam3DData(int handle);
    int OpenFills();
    SidePartGeometry* ReadNextFill(int handle);
    int OpenBooms(int flag3d, int selection);
    SidePartGeometry* ReadNextBoom(int handle, int& visible);
    SidePartGeometry* ReadNextBoom3DData(int handle, int& start_flag, int& end_flag, int developed);
    int OpenFBs(int flag3d);
    SidePartGeometry* ReadNextFB(int handle, int& visible);
    SidePartGeometry* ReadNextFB3DData(int handle, int& start_flag, int& end_flag, int developed);
    void CloseIteration();

    // --- Fields (consumers read them directly) ---
    int m_bound = 0;
    int m_inner = 0;
    int m_side = 0;
    const ACSpiralBanisterSP* m_sidepart = nullptr;
    const ACSpiralBanister* m_banister = nullptr;
    SpiralPathPoint* m_path_tables[4] = {};
    int m_npoints = 0;
    int m_path_kind = 0;
    const ProfileRecord* m_prof_handrail = nullptr;
    const ProfileRecord* m_prof_post = nullptr;
    const ProfileRecord* m_prof_bar = nullptr;
    const ProfileRecord* m_prof_upper_boom = nullptr;
    const ProfileRecord* m_prof_lower_boom = nullptr;
    const ProfileRecord* m_prof_fb = nullptr;
    const ProfileRecord* m_prof_footbridge = nullptr;
    const ProfileRecord* m_prof_base_plate = nullptr;
    int m_fb_valid = 0;
    int m_fill = 0;
    double m_fill_delta = 0.0;
    double m_fill_dlower = 0.0;
    double m_fill_dupper = 0.0;
    int m_nbooms = 0;
    int m_fill_nbeams = 0;
    int m_mount_type = 0;
    double m_station_scale = 1.0;
    std::unique_ptr<SpiralPathPoint[]> m_table_store[4];
    int m_it_segment = 0;
    int m_it_item = 0;
    int m_boom_index = 0;
    int m_it_serial = 0;
    int m_it_boom_kind = 0;
    SidePartGeometry m_geom;
    std::unique_ptr<KCPointLine> m_it_lines[4];

private:
    enum Iteration { kBars = 1, kBars3D, kBooms, kBooms3D, kFBs, kFBs3D, kFills, kSidePart };

    KCPointLine& ItLine(int slot);
    int Begin(Iteration kind, int offset) { return m_it.Begin(m_it_serial, kind, offset); }
    bool Running(Iteration kind, int handle);
    void TopLine(KCPointLine& top) const;
    void CarryTo(KCPointLine& line, const KCPointLine& target) const;
    int HandrailTop(const KCPointLine& target, KCPointLine& out) const;
    int WrapAndAdd(const KCPointLine& axis, const BCArc& arc);
    int MemberLines(bool fb);
    int GapCount(bool fb) const;
    SidePartGeometry* ReadBar(int handle, bool in_space);
    SidePartGeometry* ReadPiece(int handle, int* visible, int* start_flag, int* end_flag, int developed, bool fb,
                                bool in_space);
    int Sweep(BC3DExtrusionPath& path, const ProfileRecord& profile, int start_mode, int end_mode) const;
    int CutLines(int a, int kind, int rule, int start_mode, int end_mode, BC3DLinePair& cuts,
                 const SpiralPathPoint*& first, const SpiralPathPoint*& second) const;

    ki_railing::IterationHandle m_it;
    bool m_it_rect = false;  // the running boom or FB iteration's member is rectangular
    KCPointArc m_wrap;  // working copy of an arc for putting lines onto it
};
