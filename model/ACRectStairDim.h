#pragma once
// Dimensions of a stair with rectangular steps and their step description.
//
// The record works in one of two modes. In normal mode the lengths are given (flight lengths
// to the outer corner of each turn, landing extensions) and the steps are derived: inner
// lengths, dimension check, step division for the number of rises, rises. In step mode the
// step counts and the step data (tread depth and length) of every walking line are given and
// the lengths follow from them. Every setter ends in the floor-plan recalculation of the mode.
//
// The step description lists everything a walker passes from the bottom: the steps of walking
// line 0, a landing, the steps of walking line 1, possibly a second landing and the steps of
// walking line 2, each entry with its going. Every entry is one rise.

#include <functional>

#include "foundation/core/KCObject.h"
#include "model/ProfileRecord.h"

// Kinds of the step description's entries.
enum StepEntryKind : int {
    STEP_STD0 = 0x100,  // regular step of walking line 0, 1, 2
    STEP_STD1 = 0x101,
    STEP_STD2 = 0x102,
    STEP_SET0 = 0x200,  // the step of walking line 0, 1, 2 with the extra going
    STEP_SET1 = 0x201,
    STEP_SET2 = 0x202,
    STEP_LND0 = 0x400,   // landing inside one flight
    STEP_LND1 = 0x401,   // landing at turn 1
    STEP_LND2 = 0x402,   // landing at turn 2
    STEP_LND12 = 0x403,  // one landing through the middle flight
    STEP_LST = 0x800,    // the last step of the last walking line
};

inline constexpr int ACRECT_MAX_ENTRIES = 64;  // entries of the step description
inline constexpr int ACRECT_MAX_STEPS = 64;    // steps of one walking line in step mode
inline constexpr int ACRECT_MAX_RISES = 64;

inline bool IsLandingEntry(int kind) { return (kind & 0x400) != 0; }
// A kind the step description can hold; anything else comes from a damaged file.
inline bool IsKnownStepEntry(int kind)
{
    return (kind >= STEP_STD0 && kind <= STEP_STD2) || (kind >= STEP_SET0 && kind <= STEP_SET2) ||
           (kind >= STEP_LND0 && kind <= STEP_LND12) || kind == STEP_LST;
}
inline bool IsStepEntry(int kind) { return (kind & 0x300) != 0 || kind == STEP_LST; }

class ACRectStairDim : public KCObject {
public:
    ACRectStairDim();
    ACRectStairDim(const ACRectStairDim&) = default;
    ACRectStairDim& operator=(const ACRectStairDim&) = default;
    ~ACRectStairDim() override = default;

    // --- Lengths, turn offsets, checks ---

    // The three standard steps become the default grating step; individual step lengths 1000,
    // depths 305; no walking line uses its standard step.
    void SetDefaultStepData();
    // m_il and the first corner distance from m_l.
    void CalcInnerLengths();
    // The lengths from inner lengths (inverse of the above); returns the first corner distance.
    static double CalcOuterLengths(int nflights, const double (&widths)[3], double (&lengths)[3],
                                   const double (&inner)[3], const double (&turn_rad)[2]);
    // Stair lengths into lengths at the walls (wall distances as offsets at the turns, the
    // common overlap taken from the first length) and back.
    static void AddTurnOffsets(int nflights, const ACRectStairDim& dims, double (&lengths)[3],
                               const double (&turn_deg)[2]);
    static void RemoveTurnOffsets(int nflights, const ACRectStairDim& dims, double (&lengths)[3],
                                  const double (&turn_deg)[2]);
    // The same corner offsets with one distance on both legs and without the common overlap.
    static void AddTurnOffsetsForWidth(double d, int nflights, const double (&turn_deg)[2], double (&lengths)[3]);
    static void RemoveTurnOffsetsForWidth(double d, int nflights, const double (&turn_deg)[2], double (&lengths)[3]);
    // 0 when the dimensions fit, -1 (with its text) otherwise.
    int DimCheck() const;
    // m_l (and m_ld for a straight flight with a landing) from step counts and goings per
    // walking line, then the inner lengths.
    void SetLengthsFromSteps(const int (&counts)[3], const double (&goings)[3]);

    // --- Rises ---

    // Default number of rises for the storey height, and its split into steps per walking line
    // (counts may be null); -1 for a height below 100 or counts outside 1..3.
    static int GetDefaultNRises(int nflights, int nwlines, int top_to_floor, double storey_h, int* counts);
    // Rises of the walking lines and the number of rises from the step counts; -1 with nothing
    // changed when a walking line the rises are spread over has no step to take them.
    int UpdateRises(const int (&counts)[3]);
    // The allowed number of rises: returns the least, writes the most.
    int GetNRisesRange(int& max) const;
    // Going and rise of flight f (first elements of the pairs; for one flight with two walking
    // lines both pairs): 0, 1 when the two walking lines differ, -1 when none is usable.
    int GetGoingAndRise(int f, double (&going)[2], double (&rise)[2]) const;
    // Number of goings along the walking area through a turn at distance d from the inner
    // side (selector: the turn with three walking lines); -1 when not applicable.
    double GetGoingsAlongTurn(int selector, double d) const;
    double GetOverlap(int i) const;
    int GetNStepsOfWLine(int i) const;
    // The current strategy; count (may be null) receives how many are offered.
    int GetDistributionStrategy(int* count) const;

    // --- Step description and step division ---

    int InternalSetStepsFromDimensionsAndNRises(int nrises);
    int InternalSetStepsFromDimensionsAndNRisesSub(const int (&counts)[3]);
    // Largest going that fits n steps into the lengths: -1 (three lengths) or 0 (two) when
    // there is none.
    static double StaticGetMaxGoingFor3WLinesFromNSteps(double x, double y, double z, int n);
    static double StaticGetMaxGoingFor2WLinesFromNSteps(int n, double a, double b);
    // Splits n steps between two lengths, each its own going: the steps of the first length,
    // or -1 (nothing written) when a length would get no step.
    int SplitStepsFor2WLines(int n, double& going0, double& going1, double a, double b) const;
    // The same for three lengths: 0 with the counts and goings, or -1.
    int SplitStepsFor3WLines(double (&goings)[3], int n, double x, double y, double z, int (&counts)[3]) const;
    void RemoveSurplusSteps2(int target, int strategy);
    void RemoveSurplusSteps3(int target, int strategy);
    // Step mode: the description from the stored step counts; -1 (nothing written) when they
    // do not fit the description.
    int BuildStepsDescrFromCounts();
    // Going sums per flight (the landing through the middle flight counts in the middle);
    // returns the number of walking lines found.
    int SumGoingsOfWLines(double (&sums)[3]) const;
    int SetGoingsFromStepData(double lnd_len);
    int ReapplyGPlus();
    void CountStepsOfWLines();
    void TakeLandingsFromStepData();
    void GetWLineGoings(double (&depths)[3], double (&lengths)[3]) const;
    const ProfileRecord& GetStepData(int wl, double& length, double& depth, int& std_flag, int& same) const;
    // Index of entry i within its walking line, with the landings before it, its going and
    // kind; -1 (with a text) for an index outside the description.
    int GetStepIXAndData(int i, int& nlandings, double& going, int& kind) const;
    double GetLandingHeight(int n) const;

    // --- Defaults, setters, floor-plan recalculation (0 success, -1 refused or failed) ---

    int InitFromNewType(int nflights, int nwlines);
    int SetDimCheckConstrDelta(double value);
    int SetStepData(int same, double length, double depth, int wl, int std_flag, const ProfileRecord& rec);
    int SetNRises(int strategy, int nrises);
    int SetTurnAngle(int turn, int keep_wall_lengths, double deg);
    int SetFlightWidth(double width, int flight);
    int SetWallDistance(double d, int flight);
    int SetGLast(double g);
    int SetGPlus(double g, int step, int wl);
    int SetDLnd(int i, double value);
    int ResetFixedLandingHeights();
    int SetLdLw(double ld, double lw);
    int SetLw(double lw);
    int SetStoreyHeight(double h);
    int SetStepThickness(double t);
    int SetOverlap(int keep_wall_length, double overlap);
    int SetNStepsOfWLine(int n, int wl);
    int RecalcFloorplan();
    void ClampGPlusIndices();
    int InternalRecalcNormalModeFloorplan();
    int InternalRecalcStepModeFloorplan();

    // --- Fields ---

    int m_mode = 0;                       // 0 normal mode (outer measures), 1 step mode
    double m_dimcheck_constr_delta = -1.0;  // 0 or more: dimension check at every recalculation
    int m_steps_descr_count = 0;
    int m_steps_descr_kind[ACRECT_MAX_ENTRIES] = {};
    double m_steps_descr_going[ACRECT_MAX_ENTRIES] = {};
    double m_steps_descr_lnd_len = 400.0;
    double m_steps_descr_lnd_delta[2] = {0.0, 0.0};
    int m_nsteps[3] = {0, 0, 0};          // steps of walking lines 0..2
    double m_going_of_wline[3] = {0.0, 0.0, 0.0};
    int m_same_stepdata = 1;              // the step data of all walking lines are set together
    int m_use_stdstep[3] = {0, 0, 0};
    ProfileRecord m_stdstep[3];
    double m_step_len[3] = {1000.0, 1000.0, 1000.0};    // individual step length across the flight
    double m_step_depth[3] = {305.0, 305.0, 305.0};     // individual tread depth (going + overlap)
    double m_l[3] = {4000.0, 4000.0, 4000.0};           // flight lengths to the outer corners
    double m_w[3] = {1000.0, 1000.0, 1000.0};           // flight widths
    double m_a[2] = {90.0, 90.0};                       // turn angles, degrees
    double m_a_rad[2];                                  // the same in radians
    double m_il[3] = {0.0, 0.0, 0.0};                   // inner lengths
    double m_corner_d = 1000.0;                         // corner distance of turn 1 on flight 2
    double m_glast = -1.0;       // > 0 going of the last step, 0 a regular going, < 0 regular plus overlap
    double m_dlnd[4] = {0.0, 0.0, 0.0, 0.0};  // landing extensions; -1: one going
    double m_lw = 500.0;         // landing length (one flight; or the landing through the middle flight)
    double m_ld = 500.0;         // run before the landing inside one flight
    double m_overlap[3] = {30.0, 30.0, 30.0};
    double m_gplus[3] = {0.0, 0.0, 0.0};    // extra going of one step per walking line
    int m_gplus_ix[3] = {0, 0, 0};
    double m_step_d = 40.0;                 // step thickness
    double m_common_overlap = 30.0;         // the overlap last set for all walking lines
    double m_dwall[3] = {50.0, 50.0, 50.0};
    double m_storey_h = 2750.0;
    double m_lnd_h[2] = {-1.0, -1.0};       // fixed landing heights, -1: floating
    int m_top_to_floor = 0;                 // 1: the exit onto the upper floor is no rise
    double m_rise[3] = {0.0, 0.0, 0.0};
    int m_nrises = 20;
    int m_nflights = 1;
    int m_nwlines = 1;
    int m_strategy = 0;                     // distribution strategy 0..5
    int m_surplus = 0;                      // steps the division found beyond the required number
    int m_equal_goings = 1;                 // 1: all walking lines get one going

private:
    // Applies a change (turn angle, wall distance) with the lengths at the walls kept: the
    // flight lengths follow, then the inner lengths; the dimension check's result.
    int ChangeKeepingWallLengths(const std::function<void()>& change);
    // Appends the entries of walking line wl with n steps; false when the description is full.
    bool AppendStepEntries(int wl, int n, double going);
    // Writes the description from the counts (landing values as in normal and step mode).
    int WriteEntries(const int (&counts)[3]);
    // The walking line's going from its step data (depth less overlap).
    double StepDataGoing(int wl) const;
    // The going of the last step by the last-going rule.
    double LastGoing(int wl) const;
    void SetLandingOffsets();
    int LandingCount() const;
};
