#pragma once
// A stair with winding steps (stair kind 1000): one to three flights joined by turns, one
// walking line and a winder distribution. The stair owns every record it is computed from
// (dimensions, info, construction settings, project texts, plan origin, measured values)
// and every result of the computation (step outlines, walking line, construction, stringers,
// railing). After a successful recalculation entry every computed member is current.
//
// Calculation state: -1 reset by a new stair type, 0 new, 1 outlines and lines started,
// 2 walking line built, 3 number of rises chosen, 4 step points placed and winders
// distributed, 5 step outlines complete, 6 construction, stringers and railing built.

#include <memory>
#include <string_view>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/core/KCObject.h"
#include "model/ACConstr.h"
#include "model/ACProjectData.h"
#include "model/ACStairDim.h"
#include "model/ACStairInfo.h"
#include "model/ACStairShapes.h"
#include "model/ACStrings.h"
#include "model/ACWLine.h"
#include "model/railing/ACBanister.h"

inline constexpr int ACSTAIR_KIND = 1000;
inline constexpr int ACSTAIR_TEXT_CAP = 256;       // name and system info, terminator included
inline constexpr int ACSTAIR_MEAS_CAP = 133;       // room of each measured array
inline constexpr int ACSTAIR_MEAS_MAX = 128;       // measured values in use at most (start edge and 127 steps)
inline constexpr int ACSTAIR_STEP_VALUES_MAX = 128;  // per-step values handed out at most
inline constexpr int ACSTAIR_WLINE_PARAMS = 128;   // saved walking-line parameters of each kind

class ACStair : public KCObject {
public:
    ACStair();
    ~ACStair() override = default;
    // Whole copies, the values the dimension record leaves with its stair included.
    ACStair(const ACStair& other);
    ACStair& operator=(const ACStair& other);

    // --- Model, defaults and texts ---

    // Default plan origin, construction joinings, ceiling, flight limits, walking-line
    // distances and dimensions for the current flight count: 1, or 0 (traced) for a flight
    // count outside 1..3.
    int SetDefaultValues();
    // At most 255 characters are kept; the rest of the buffer is zero.
    void SetName(std::u16string_view text);
    void SetSysInfo(std::u16string_view text);
    // Plan angle a0 from the flight count, the run direction and the first turn angle.
    void UpdateTurnAngle();

    // --- Recalculation entries: 0 success, negative failure ---

    int InitFromNewType(int nflights, int direction, int mode, int walls);
    int RecalcFromNewDimensions(const ACStairDim& dims, int reset_distance, int reset_defaults);
    int RecalcKC4Stair(int reset_distance, int reset_defaults, int keep_rises);
    int RecalcFromNewConstr(const ACConstr& constr);
    // The number of rises, clamped into the admissible range; a measured stair takes the steps
    // of that count as its measured values.
    int SetNRises(int n);
    int RecalcFromNewWLineDistance();
    int RecalcFromNewFlightLimits();
    int ReverseRunDirection();

    // --- Steps of the chain ---

    // Walking area across the flights: the least and the most distance of the walking line
    // from the inner flight limit.
    void GetWLineDistanceLimits(double& dmin, double& dmax) const;
    // Number of rises that best fits the walking rules on a walking line (whose point list
    // this uses as scratch), starting with the first going; the middle of the derived range
    // when none fits.
    static int FindBestNRises(BCArcLine& wline, double first_going, const ACStairDim& dim);
    int FindBestNRises();
    int CalculateSolutionsBalancingAndSteps(int full, int keep_rises);
    int CalculateFreestyleSteps(int full, int keep_rises);
    int SetWLine(int reset);
    int SetPointsFromSolutions(int reset);
    int SetSteps();
    int CalculateConstructionAndBanister(int reset_posts, int reset_controls);
    // 1 when the walking line keeps to the walking rules (always 1 for measured values).
    int IsWithinWalkabilityLimits() const;
    // The same rules on a rise, a going and a step rule: rise 140..210, going 210..370, step rule
    // 590..650, each within AC_LENGTH_TOLERANCE as the norm reports compare them.
    static int IsWithinWalkabilityLimits(double rise, double going, double step_rule);

    // --- Measured values ---

    // The stair's steps become its measured values (measured mode from then on), then it is
    // rebuilt on them.
    int MeasValInitFromCurrentStair();
    // The same without the rebuild: 0, or -1 (with a message) when the stair has no steps.
    int MeasValTakeCurrentSteps();
    int MeasValAppendStep(int inner_elem, int outer_elem, double inner_val, double outer_val);
    // Length along the step path from its last edge to a new edge `value` further on piece
    // `elem` (pieces are the even elements, one per flight), or -1 (with a message).
    static double MeasValAppendStepCheck(int nflights, double value, int elem, const BCArcLine* path);
    // Upper limit of measured value i of a side (0 inner, 1 outer); the lower limit is 0.
    // -1 when there is no value to change.
    double MeasValGetStepLimits(int i, int side, double& lower) const;
    // 0, or -1 when there is no value to change.
    int MeasValSetStep(int i, int side, double value);
    // The upper limit of value i of one side's values on that side's step path (-1 for a
    // count of 1 or less), and the change of value i within 0..upper, the next value taking
    // up the difference (0, or -1 for a count of 1 or less or no limit).
    static double MeasValUpperLimit(const double* vals, int count, int i, const BCArcLine* path);
    static int MeasValSetStepValue(double* vals, int count, int i, double value, double upper);
    int MeasValRemoveLastStep();
    int MeasValRemoveAllSteps();
    int SetStepsFromMeasuredValues(int full);
    // The measured arrays hold one start value (no recalculation).
    void MeasValResetToStart();
    // Heights of the measured edges spread evenly over k steps.
    void MeasValSpreadHeights(int k);

    // --- Step-edge rotations, winding zones, saved walking-line parameters ---

    int GetNosingRotationRange(int i, double& length, double& position);
    int SetNosingRotation(int i, double& length, double position);
    // Per zone (4 rows): first and last covered step, middle step, place, index; the result
    // is the number of zones.
    int GetWindingZoneTable(int* first, int* last, int* middle, int* place, int* index, int& split) const;
    int ChangeWindingZoneAtStep(ACWZone* zone, int s);
    int RebalanceAndRecalc();
    int GetWLineIntParams(int* buf, int n) const;
    int SetWLineIntParams(const int* buf, int n);
    int GetWLineDoubleParams(double* buf, int n) const;
    int SetWLineDoubleParams(const double* buf, int n);
    int GetStepEdgeAngles(double* buf) const;
    int GetStepBaseAngles(double* buf) const;
    int GetStepRotations(double* buf) const;
    int SetStepEdgeAngles(const double* values, int count);
    int SetStepBaseAngles(const double* values, int count);
    int SetStepRotations(const double* values, int count);
    int SetStepIntProps(const int* values, int count);

    // --- Construction input, stringers, railing ---

    void FillConstrInput(ACConstrInput& in) const;
    int CalculateNewSaddledStrings(int reset);
    int CalculateNewLateralStrings(int reset);
    // Hands the stair to its railing while it has one (count above 0) and computes it; the
    // outcome goes to the railing-valid flag only.
    void CalculateBanister(int reset_posts);
    double GetBeamOffset(int flight, int side) const;
    int CopyStringLinesToBanister(int value, int side);
    // After an edit of a lateral stringer's shape: its flight lines handed to the railing and the
    // railing recalculated on them, as the stair opened computes it (the posts stand on the
    // stringer as it now runs); side -1 for both stringers. Returns what
    // CopyStringLinesToBanister does.
    int RailingOnMovedStringer(int value, int side);
    double GetWLineRise() const;
    // The walking line's going: its standard going, or for a stair built on measures (whose
    // walking line has no layout and no going of its own) the mean of the goings between the
    // step edges where they cross the walking line; 0 without two such crossings.
    double GetWLineGoing() const;
    // A copy of the walking line's path whose points are where the step edges (each from its
    // inner to its outer point) cross it, at the steps' heights; the number of points.
    int GetWLineEdgeCrossings(BCArcLine& path) const;
    // The mean plan distance between consecutive points of a path; 0 with fewer than two.
    static double MeanGoing(const BCArcLine& crossings);
    // Corner distance and square-turns flag handed to the railing.
    static double BanisterCornerDistance(int nflights, const ACStairDim& dim);
    static int BanisterSquareTurns(int nflights, const ACStairDim& dim);
    // The step lines the railing asks for, from the two side paths it holds (handed to the
    // stair's own railing with the other stair values).
    static int RailingStepLines(const BCArcLine& first, const BCArcLine& second, int on_first, int dir,
                                KCPointLine& l1, KCPointLine& l2, KCPointLine& l3, double d1, double d2, double d3);

    // --- Members ---

    int m_constr_switch = 1;   // 0: CalculateConstructionAndBanister does nothing
    int m_meas_cnt = 0;        // GLOBAL_MEAS_VAL_CNT
    int m_even_rise = 0;       // measured mode: spread the heights evenly in the next recalculation
    double m_meas_inner[ACSTAIR_MEAS_CAP];  // GLOBAL_MEAS_INNER_VALS
    double m_meas_outer[ACSTAIR_MEAS_CAP];  // GLOBAL_MEAS_OUTER_VALS
    double m_meas_z[ACSTAIR_MEAS_CAP];      // GLOBAL_MEAS_Z_VALS
    ACBanister m_banister;
    int m_nbanisters = 0;      // NBANISTERS: the stair has a railing, which is computed and saved
    int m_banister_valid = 0;  // the last computation of the railing succeeded (never saved)
    ACStrings m_strings[2];    // 0 inner, 1 outer
    int m_calc_state = 0;
    char16_t m_name[ACSTAIR_TEXT_CAP];      // STAIR_NAME
    char16_t m_sys_info[ACSTAIR_TEXT_CAP];  // STAIR_SYS_INFO
    ACProjectData m_prj_data;
    double m_x0 = 0.0, m_y0 = 0.0, m_z0 = 0.0;  // ORIGIN_X0/Y0/Z0
    double m_a0 = 0.0;                          // ORIGIN_A0 plan angle, radians
    ACConstr m_constr;
    ACStairInfo m_info;
    ACStairDim m_dim;
    ACStairShapes m_shapes;
    ACWLine m_wline;

private:
    // Room for the copy of the construction that a recalculation from new dimensions puts back
    // when it fails; made at the first one, never copied with the stair.
    std::unique_ptr<ACConstr> m_constr_keep;

    static void SetText(char16_t* buf, std::u16string_view text);
    void CopyPlainValues(const ACStair& other);
};
