#pragma once
// A spiral stair (stair kind 3000): steps that turn about a centre, either around a newel (a
// spiral stair) or between two circular boundaries (a curved stair). From the storey height it
// lists every division into rises (solutions), applies one, works out the usable radii, the
// walking width and the walking area from the diameters, the construction and the walls, builds
// the step shapes and recalculates its railing.
//
// The step angles, the total rotation and the pitches are kept in degrees; plan angles of the
// step geometry are radians from the +y axis. Recalculation entries return 0 on success and a
// negative code on failure, and put the previous dimensions and steps back when they fail.

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/core/KCObject.h"
#include "foundation/geometry/KCPointAL.h"
#include "model/ACProjectData.h"
#include "model/ACSpiralStairShapes.h"
#include "model/ProfileRecord.h"
#include "model/SpiralStepLines.h"
#include "model/railing/ACSpiralBanister.h"

inline constexpr int ACSPIRAL_KIND = 3000;
inline constexpr int ACSPIRAL_MAX_STEPS = 64;
inline constexpr int ACSPIRAL_TEXT_CAP = 256;

// The offset of the exit fixing (CONSTR_TOPTREAD_VAL) of a new stair, mm, and the value that
// stairs saved with the record's earlier start value hold (-1: never set).
inline constexpr double ACSPIRAL_TOPTREAD_VAL = 20.0;
inline constexpr double ACSPIRAL_TOPTREAD_VAL_UNSET = -1.0;

// Flags of a step's own-angle word.
inline constexpr std::int32_t SPIRAL_STEP_COMMON = 0;
inline constexpr std::int32_t SPIRAL_STEP_OWN = 1;
inline constexpr std::int32_t SPIRAL_STEP_EXIT = 2;

// Construction settings.
class ACSpiralConstr : public KCObject {
public:
    ACSpiralConstr();
    ACSpiralConstr(const ACSpiralConstr&) = default;
    ACSpiralConstr& operator=(const ACSpiralConstr&) = default;

    double Clearance() const { return m_dist[3]; }
    double StringerThickness() const { return m_profile.m_b; }

    std::int32_t m_state = 0;    // 2 after every recalculation of the railing
    std::int32_t m_version = 0;  // CONSTR_VERSION
    std::int32_t m_type = 3;     // CONSTR_TYPE: 3 stringers, 4 self-supporting spindle
    std::int32_t m_subtype = 0;  // CONSTR_SUBTYPE: 1 outer stringer only, the steps rest on the spindle
    std::uint8_t m_reserved[64] = {};
    // CONSTR_DFLOOR .. CONSTR_DSTEP_BTM: floor build-up, edge distance of the stringer faces,
    // bottom allowance, clearance between the stringers and the boundaries, stringer top above
    // the nosings, stringer bottom below the treads.
    double m_dist[6] = {150.0, 50.0, 300.0, 0.0, 20.0, 20.0};
    ProfileRecord m_profile;      // CONSTR_PROFILE_DATA: the stringer plate (m_b its thickness)
    std::int32_t m_dstep_pos = 1;
    std::int32_t m_string_style = 1;  // stringer style 3..8; 5 and 8 wind as spiral stringers
    double m_lnd_dstep_top = 20.0;
    std::int32_t m_lnd_dstep_pos = 1;
    std::int32_t m_toptread = 0;
    double m_lnd_step_d = 0.0;
    std::int32_t m_btmtread = 0;
    double m_toptread_val = ACSPIRAL_TOPTREAD_VAL;  // CONSTR_TOPTREAD_VAL: offset of the exit fixing, mm
    std::int32_t m_toptread_opt = 0;  // CONSTR_TOPTREAD_OPT: bit 0 the exit is fixed like the steps
};

// Run direction and walls.
class ACSpiralStairInfo : public KCObject {
public:
    std::int32_t m_direction = 1;  // +1 the steps turn clockwise, -1 anticlockwise
    std::int32_t m_use_walls = 0;
};

// Dimensions, with the results of the flight calculation.
class ACSpiralStairDim : public KCObject {
public:
    ACSpiralStairDim() = default;
    ACSpiralStairDim(const ACSpiralStairDim&) = default;
    ACSpiralStairDim& operator=(const ACSpiralStairDim&) = default;

    double m_storey_h = 2750.0;    // 100 .. 9000
    double m_outer_d = 2500.0;     // outer diameter
    double m_inner_d = 200.0;      // newel or inner boundary diameter
    double m_length3 = 4000.0;
    double m_walk_w = 1000.0;      // result: outer minus inner radius
    double m_outer_r = 1000.0;     // result: outer radius of the steps
    double m_inner_r = 1000.0;     // result: inner radius of the steps
    std::int32_t m_lndtop = 1;     // exit-step switch: set, the last step has its own exit angle
    double m_rotation = 90.0;      // total rotation, degrees
    double m_angle2 = 90.0;
    double m_alndtop = 0.0;        // exit angle, degrees
    double m_dlndtop = 1000.0;     // length of a top extension
    double m_dwall = 50.0;         // space kept from a surrounding wall (0 .. 1000 with walls)
    double m_inner_add = 50.0;     // added to the inner radius with walls and two stringers
    double m_dwall3 = 50.0;
    double m_overlap = 30.0;
    std::int32_t m_top_to_floor = 0;  // 0: the floor above is the last step (rises = treads + 1)
    double m_step_d = 40.0;        // tread thickness
};

// Rises, the standard step, the individual steps and the walking-line values.
class ACSpiralStairSteps : public KCObject {
public:
    ACSpiralStairSteps();
    ACSpiralStairSteps(const ACSpiralStairSteps&) = default;
    ACSpiralStairSteps& operator=(const ACSpiralStairSteps&) = default;

    // The step values kept in the first standard step record.
    double& CommonAngle() { return m_std_step[0].m_l1; }
    double CommonAngle() const { return m_std_step[0].m_l1; }
    double& FrontOuter() { return m_std_step[0].m_extra_a; }
    double FrontOuter() const { return m_std_step[0].m_extra_a; }
    double& FrontInner() { return m_std_step[0].m_extra_b; }
    double FrontInner() const { return m_std_step[0].m_extra_b; }
    double& RearOuter() { return m_std_step[0].m_extra_c; }
    double RearOuter() const { return m_std_step[0].m_extra_c; }
    double& RearInner() { return m_std_step[0].m_hole_d; }
    double RearInner() const { return m_std_step[0].m_hole_d; }
    // Edge modes: 0 parallel (inner distance = outer), 1 tangential, 2 freely chosen.
    std::int32_t& FrontMode() { return m_std_step[0].m_hole_pattern; }
    std::int32_t FrontMode() const { return m_std_step[0].m_hole_pattern; }
    std::int32_t& RearMode() { return m_std_step[0].m_rotated; }
    std::int32_t RearMode() const { return m_std_step[0].m_rotated; }
    // Writes the common angle into all three standard step records.
    void SetCommonAngle(double a);

    double m_rises[3] = {};                 // STEPS_RISES: the rise of the applied solution first
    ProfileRecord m_std_step[3];            // STEPS_STDSTEP
    std::int32_t m_nsteps = 0;              // STEPS_COUNT, at most 64
    std::int32_t m_step_type[ACSPIRAL_MAX_STEPS] = {};   // SPIRAL_STEP_COMMON / _OWN / _EXIT
    double m_step_alpha[ACSPIRAL_MAX_STEPS] = {};        // degrees
    double m_step_data[ACSPIRAL_MAX_STEPS] = {};
    // Walking-line values: distance and radius of the walking line; per side the correction,
    // the usable radius and the bound of the walking area; the ceiling thickness.
    double m_dwline[3] = {};       // GLOBAL_DWLINE
    double m_outer_fllim[3] = {};  // GLOBAL_OUTER_FLLIM
    double m_inner_fllim[3] = {};  // GLOBAL_INNER_FLLIM
    double m_dceiling = 0.0;       // GLOBAL_DCEILING
};

// One division of the storey height into rises.
struct SpiralSolution {
    std::int32_t m_rises = 0;
    double m_rise = 0.0;          // storey height / rises
    double m_going = 0.0;         // on the walking line: 2 r sin(step angle / 2)
    double m_step_angle = 0.0;    // degrees
    double m_step_measure = 0.0;  // 2 x rise + going
    double m_slope = 0.0;         // degrees
    double m_stair_angle = 0.0;   // total rotation, degrees
};

class ACSpiralStair;

// The spiral stringer geometry of one side, as the part geometry layer computes it for the edge
// factors: the start station of the stringer's lower developed outline and the radius on which
// the outline is developed. 1 done, 0 failure. Installed by the part geometry layer.
using ACSpiralStringsFunction = int (*)(const ACSpiralStair& stair, int outer, int ignore_clearance,
                                        double& start_x, double& radius);
void ACSetSpiralStringsFunction(ACSpiralStringsFunction fn);
ACSpiralStringsFunction ACGetSpiralStringsFunction();

// The least headroom of a spiral stair that any norm allows.
inline constexpr double KC_SPIRAL_MIN_HEADROOM = 2000.0;

class ACSpiralStair : public KCObject {
public:
    ACSpiralStair();
    ~ACSpiralStair() override = default;
    ACSpiralStair(const ACSpiralStair&) = default;
    ACSpiralStair& operator=(const ACSpiralStair&) = default;

    void SetName(std::u16string_view text);
    void SetSysInfo(std::u16string_view text);

    // --- Recalculation entries ---
    int SpiralInitFromNewType(int direction, int walls);
    // 1 done, 0 failure (with a message).
    int SpiralSetDefaultValues();
    int SpiralRecalcFromNewDimensions(const ACSpiralStairDim& dim, const ACSpiralStairSteps& steps, int fixed_count,
                                      int is_spiral);
    int SpiralRecalcFromNewConstr(const ACSpiralConstr& constr);
    // Every division of the storey height that fits (r <= 0: the stored walking radius). Null
    // (count 0) when there is none to compute.
    std::unique_ptr<SpiralSolution[]> SpiralGetSolutions(double r, int& count) const;
    // 0, or -1 when the solution's tread count does not fit the steps record (nothing changed).
    int ApplySolution(const SpiralSolution& s);
    int SpiralRecalcFlight(int reset);
    int ToggleWalls();
    int ReverseRunDirection();
    int ResetAndCalculateBanister();
    // Usable radii and side codes for the given diameters, wall distance and inner addition.
    void FlightRadii(double outer_d, double dwall, double inner_d, double inner_add, double& outer, double& inner,
                     int& inner_kind, int& outer_kind) const;
    // Walking area between the usable radii f (outer) and e (inner), by the spiral or the curved
    // rule: its distance h from the edge it is measured from, its inner and outer bound.
    static void WalkingArea(int spiral, double f, double e, double& h, double& lo, double& hi);
    // Step shapes into the railing and the railing's recalculation, while the stair has a
    // railing: 0, or -1 when the step shapes cannot be built (shapes and railing unchanged).
    int CalculateBanister(int keep_posts);
    double GetUsableRadii(double outer_d, double dwall, double inner_d, double inner_add, double& inner) const;
    double GetWalkingAreaRadii(int spiral_rule, double outer_d, double dwall, double inner_d, double inner_add,
                               double& inner_bound) const;
    double GetTotalRotation(double a) const;
    double SumStepAngles() const;
    double GetMinGoing() const;
    // Most treads the steps record and the step shapes can hold with the current switches.
    int MaxTreads() const;

    // --- Step geometry ---
    int SpiralCalcStep(SpiralStepLines& out, int i) const;
    int BuildStepShapes();
    int SpiralCheckHeadroom(double& h, double r) const;
    // 1 when rise, going and step rule on the walking line lie within what any norm allows
    // (the limits of the stairs with flights) and the headroom, where it is known, is at least
    // KC_SPIRAL_MIN_HEADROOM; 0 otherwise.
    int IsWithinWalkabilityLimits() const;
    double GetOuterEdgeFactor() const;
    double GetInnerEdgeFactor() const;

    // --- Members ---
    ACSpiralBanister m_banister;
    std::int32_t m_nbanisters = 0;      // NBANISTERS: the stair has a railing
    std::int32_t m_banister_valid = 0;  // the last railing calculation succeeded
    ACSpiralStairShapes m_shapes;
    std::int32_t m_is_spiral = 1;       // GLOBAL_SPIRAL_IS_SPIRAL: 1 around a newel, 0 curved stair
    std::int32_t m_from_steps = 0;      // GLOBAL_SPIRAL_FROM_STEPS: 1 the step count is kept
    std::int32_t m_inner_kind = 0;      // 0 no inner stringer, 1 inner stringer, 2 with walls
    std::int32_t m_outer_kind = 0;      // 0 free edge, 1 stringer, 2 wall, 3 stringer and wall
    char16_t m_name[ACSPIRAL_TEXT_CAP] = {};
    char16_t m_sys_info[ACSPIRAL_TEXT_CAP] = {};
    ACProjectData m_prj_data;
    std::int32_t m_calc_state = 0;      // -1 after a type change, 0 after a recalculation
    double m_x0 = 0.0, m_y0 = 0.0;      // centre
    double m_z0 = 0.0;                  // base height
    double m_a0 = 0.0;                  // start direction of the step arcs
    ACSpiralConstr m_constr;
    ACSpiralStairInfo m_info;
    ACSpiralStairDim m_dim;
    ACSpiralStairSteps m_steps;
    KCPointAL m_paths[3];
    std::int32_t m_selected = -1;

private:
    int CalcStep(const ACSpiralStairSteps& steps, SpiralStepLines& out, int i) const;
    double StepAngle(const ACSpiralStairSteps& steps, int i) const;
    // The tread counts the solutions run over; false when none is possible.
    void SolutionRange(int& first, int& last, int& d) const;
    int ApplySolutionNearest(double rule);
    int ApplySolutionSteps(const SpiralSolution& s);
    // State words, step shapes and railing after a recalculation: 0, or -1 when the step
    // shapes cannot be built.
    int FinishRecalc(int keep_posts);
    // Puts the records back and recalculates them: -2, or -1 when that fails too.
    int Restore(const ACSpiralStairDim& dim, const ACSpiralStairSteps& steps, int from_steps, int is_spiral);
    double EdgeFactor(int outer) const;
};
