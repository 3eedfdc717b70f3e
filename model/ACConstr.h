#pragma once
// Load-bearing construction of a stair with winding or rectangular steps: the user's settings
// (construction type, beam and stringer distances, sections, step positions) and the geometry
// that Create derives from a finished stair plan: the plan edge lines of the two beams or
// saddled stringers of every flight with their height profiles, the extension pieces of the
// outer beam at the turns, the turn corners, the lateral stringer lines and the rise data of
// every flight.
//
// Plane conventions: see foundation/BCGeom.h. d = m_dir (+1 or -1) tells on which side the
// inner edge of the stair lies: a distance applied "towards the inner side" is a parallel shift
// by distance * d to the right of the direction of travel.

#include <cstdint>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/core/KCObject.h"
#include "foundation/geometry/KCPointLine.h"
#include "model/ProfileRecord.h"

// What a stair model hands to ACConstr::Create. The referenced objects belong to the stair
// (its step outlines) and must outlive the call; Create only reads them.
struct ACConstrInput {
    double m_floor_z = 0.0;          // height of the lower floor
    std::int32_t m_layout = 0;       // layout code (0 for a stair with winding steps)
    std::int32_t m_dir = 1;          // run direction, +1 or -1
    std::int32_t m_walls = 0;        // walls option of the stair
    std::int32_t m_nflights = 1;     // 1 to 3
    std::int32_t m_nwlines = 1;      // number of walking lines
    std::int32_t m_lat_profile = 0;  // 1: lateral stringers are built as lateral profiles
    const double* m_flight_width = nullptr;  // 3 values
    const double* m_turn_deg = nullptr;      // 2 values, degrees
    double m_step_d = 0.0;           // step thickness
    double m_dwall[3] = {};          // wall distances (types 0 and 2: plus the outer beam distance)
    double m_overlap[3] = {};        // step overlap per flight
    double m_turn_rad[2] = {};       // turn angles, radians
    double m_inner_r = 0.0;          // inner radius (0 for rectangular steps)
    const BCArcLine* m_inner_steps = nullptr;     // side paths of the step outlines, one point
    const BCArcLine* m_outer_steps = nullptr;     // per step: front edges on the step paths,
    const BCArcLine* m_inner_overlaps = nullptr;  // rear edges on the overlap paths
    const BCArcLine* m_outer_overlaps = nullptr;
    const std::int32_t* m_handover = nullptr;     // 2 counts, copied into m_handover
    std::int32_t m_wline_count[3] = {};           // point counts of the walking lines
    double m_going[3] = {};                       // going per flight
    double m_pitch[3] = {};                       // pitch angle per flight, radians
    const BCLine* m_flight_lines = nullptr;       // the 3 outer flight lines
};

// Step point records of the side paths: the edge angle is kept in the further value, the
// type word (step index | 0x200 front edge, | 0x400 rear edge) in the caller integer.
inline double StepEdgeAngle(const BCArcLinePoint& p) { return p.value; }
inline std::int32_t StepPointType(const BCArcLinePoint& p) { return p.data; }

inline constexpr int ACCONSTR_LAT_ELEMENTS = 16;
// Room of the lateral stringer lines: two points per step and the step outlines' closing records.
inline constexpr int ACCONSTR_LAT_POINTS = 2 * 128 + 4;

class ACConstr : public KCObject {
public:
    ACConstr();
    ACConstr(const ACConstr& other) = default;
    ACConstr& operator=(const ACConstr& other) = default;
    ~ACConstr() override = default;

    // 0 on success, -1 on failure (traced).
    int Create(const ACConstrInput& in);
    // 1, or 0 when a flight has no pitch or no going.
    int CalcWLineData(const ACConstrInput& in);
    // 0 or -1.
    int CalcLateralStringLines(const ACConstrInput& in, BCArcLine& inner, BCArcLine& outer, double gap,
                               double width);
    void RefreshBeamEndHeights();
    void RefreshProfileEndHeights();
    // Base line of a railing side along the construction: 0, or -1 for lateral stringers.
    int GetBanisterBaseLine(int flight, const BCLine& source, int side, BCLine& target) const;

    // Width (plan size across the beam) and height of the section, absolute.
    double ProfileWidth() const;
    double ProfileHeight() const;

    // --- Settings (stored in the project file) ---
    std::int32_t m_version = 5001;
    std::int32_t m_type = 0;  // 0 saddled beams, 1 lateral beams, 2 saddled stringers, 3 lateral stringers
    double m_dinner_beam[3] = {100.0, 100.0, 100.0};
    double m_douter_beam[3] = {100.0, 100.0, 100.0};
    double m_dfloor = 150.0;
    double m_str_btm_dcut = 50.0;
    double m_str_btm_dmiter = 200.0;
    double m_dstep_beam = 0.0;
    double m_dstep_top = 20.0;
    double m_dstep_btm = 20.0;
    ProfileRecord m_profile;
    double m_profile_type10_height = 0.0;
    std::int32_t m_use_step_mount = 1;
    ProfileRecord m_profile_step_mount;
    std::int32_t m_dstep_pos = 0;
    double m_lnd_dstep_top = 0.0;
    std::int32_t m_lnd_dstep_pos = 0;
    double m_lnd_step_d = -1.0;
    std::int32_t m_toptread = 2;
    std::int32_t m_btmtread = 3;
    double m_toptread_val = 20.0;
    std::int32_t m_toptread_opt = 2;
    double m_toptread_strh = 200.0;

    // --- From the input and Create ---
    std::int32_t m_join_flights = 0;
    double m_floor_z = 0.0;
    std::int32_t m_nflights = 1;
    std::int32_t m_dir = 1;
    std::int32_t m_layout = 0;
    double m_flight_width[3] = {};
    std::int32_t m_lat_profile = 0;
    double m_step_d = 0.0;
    std::int32_t m_inner_step_count = 0;
    double m_overlap[3] = {};
    double m_inner_r = 0.0;
    std::int32_t m_wline_count[3] = {};

    // --- Beam settings ---
    double m_bm_btm_delta = 0.0;
    double m_bm_btm_dhor = 0.0;
    std::int32_t m_bm_outer_joining[2] = {3, 3};
    std::int32_t m_bm_inner_joining[2] = {3, 3};
    double m_bm_outer_len[2] = {0.0, 0.0};
    std::int32_t m_ijoin[2] = {2, 2};
    std::int32_t m_ojoin[2] = {2, 2};
    std::int32_t m_lnd_ijoin[2] = {0, 0};
    double m_olen[2] = {0.0, 0.0};
    std::int32_t m_lp_ijoin[2] = {0, 0};
    std::int32_t m_lp_lnd_ijoin[2] = {0, 0};

    // --- Geometry ---
    // Lateral profile lines, four groups of one line per flight.
    KCPointLine m_lp_lines[4][3];
    // Edge lines per flight: a inner beam's face towards the inner edge, b its face towards the
    // middle, c the outer beam's face towards the middle, d its face towards the outer edge.
    // Start height in m_user_d1, end height in m_user_d2.
    BCLine m_beam_a[3];
    BCLine m_beam_b[3];
    BCLine m_beam_c[3];
    BCLine m_beam_d[3];
    BCLine m_ext_c[2];
    BCLine m_ext_d[2];
    std::int32_t m_ext_owner[2] = {-1, -1};
    BCArcLine m_lat_inner;
    BCArcLine m_lat_outer;
    std::int32_t m_handover[2] = {0, 0};
    // Turn k holds indexes 4k to 4k+3; turn 1: aa, ba, ab, bb; turn 2: aa, ab, ba, bb.
    double m_inner_corner_x[8] = {};
    double m_inner_corner_y[8] = {};
    double m_outer_corner_x[8] = {};
    double m_outer_corner_y[8] = {};
    double m_corner_dist[2] = {};
    std::int32_t m_inner_pass[2] = {};
    std::int32_t m_outer_pass[2] = {};
    double m_second_start[8] = {};
    double m_going[3] = {};
    double m_rise_alpha[3] = {};
    double m_rise_sin[3] = {};
    double m_rise_cos[3] = {1.0, 1.0, 1.0};
    double m_str_need[3] = {};
    double m_str_need_max = 0.0;
    double m_str_height = 0.0;
    double m_dstep = 0.0;
    double m_lnd_dstep = 0.0;
    double m_toptread_d = 0.0;

    // The four edge-line groups by index 0 (a) to 3 (d).
    BCLine* Group(int g) { return g == 0 ? m_beam_a : g == 1 ? m_beam_b : g == 2 ? m_beam_c : m_beam_d; }

    // Empties the geometry that Create derives (and the joins it derives for lateral profiles):
    // a construction of another type keeps nothing of the one before, as one read from a file.
    void ResetGeometry();
};
