#pragma once
// A stair with rectangular steps only (stair kind 2000): one to three straight flights joined
// by turns, with no, one or two landings. The stair owns everything it is computed from
// (dimensions with the step description, layout, construction settings, project texts, plan
// placement) and every result (step outlines, walking lines with one point per step,
// construction, stringers, railing).
//
// Calculation state: -1 new layout, 0 new, 1 outlines built, 2 walking lines built, 4 step
// points placed, 5 steps complete (the construction may be built), 6 construction, stringers
// and railing built. A failed stage leaves the state where it stopped.

#include <string_view>

#include "foundation/core/KCObject.h"
#include "foundation/geometry/KCPointAL.h"
#include "model/ACConstr.h"
#include "model/ACProjectData.h"
#include "model/ACRectStairDim.h"
#include "model/ACRectStairInfo.h"
#include "model/ACRectStairShapes.h"
#include "model/ACStrings.h"
#include "model/railing/ACBanister.h"

inline constexpr int ACRECTSTAIR_KIND = 2000;
inline constexpr int ACRECTSTAIR_TEXT_CAP = 256;  // name and system info, terminator included

class ACRectStair : public KCObject {
public:
    ACRectStair();
    ~ACRectStair() override = default;
    ACRectStair(const ACRectStair&) = default;
    ACRectStair& operator=(const ACRectStair&) = default;

    // --- Model and texts ---

    // At most 255 characters are kept; the rest of the buffer is zero.
    void SetName(std::u16string_view text);
    void SetSysInfo(std::u16string_view text);
    // Kept within 0..1000; always 0.
    int SetCeilingThickness(double d);
    // Walking area of walking line i: from 2/5 to 3/5 of the usable width of its flight, at
    // most 400..600.
    void GetWLineDistanceLimits(int i, double& lo, double& hi) const;
    // Thickness of step i for the 3D model: landing steps of lateral profile stringers may
    // have their own.
    double GetStepThickness3D(int i) const;
    // Start direction from flight count, run direction and the first turn angle.
    void UpdateTurnAngle();
    // 1 when walking line i keeps the walking rules (rise 140..210, going 210..370, step
    // rule 590..650, each within AC_LENGTH_TOLERANCE), else 0.
    int IsWithinWalkabilityLimits(int i) const;
    // For the norm check: the goings that fit along the walking area through a turn (out);
    // 1 when they reach the limit, else 0.
    int GetWalkingAreaOfTurn(int turn, double& goings, int use_upper, double limit) const;

    // --- Recalculation entries: 0 success, negative failure ---

    int InitFromNewType(int nflights, int walls, int nwlines, int direction);
    int SetStartDirection(double angle);
    int RecalcRectStair(int reset_railing, int strings_from_goings);
    // Refused runs keep the reversed direction: -1 tells the caller to restore its copy.
    int ReverseRunDirection();
    int SetGPlus(double g, int step, int wl);
    int RecalcFromNewConstr(const ACConstr& constr);

    // --- Steps of the chain ---

    int SetShapesAndCalcLines();
    int CalcWLines();
    int SetPointsFromStepData();
    int ConstructStair(int reset_railing, int strings_from_goings);
    void FillConstrInput(ACConstrInput& in) const;
    int CalculateNewSaddledStrings(int strings_from_goings);
    // Hands the stair to its railing while it has one (count above 0) and computes it; the
    // outcome goes to the railing-valid flag only.
    void CalculateBanister(int reset_railing);
    // Start of flight f's side line on the construction's edge line of that side, as an offset
    // along that line (side 0 inner, 1 outer).
    double GetBanisterStartOffset(int flight, int side) const;

    // --- Members ---

    ACBanister m_banister;
    int m_nbanisters = 0;      // NBANISTERS: the stair has a railing, which is computed and saved
    int m_banister_valid = 0;  // the last computation of the railing succeeded (never saved)
    ACStrings m_strings[2];  // 0 inner, 1 outer
    int m_calc_state = 0;
    char16_t m_name[ACRECTSTAIR_TEXT_CAP];
    char16_t m_sys_info[ACRECTSTAIR_TEXT_CAP];
    ACProjectData m_prj_data;
    ACConstr m_constr;
    ACRectStairInfo m_info;
    ACRectStairShapes m_shapes;
    ACRectStairDim m_dim;
    double m_dceiling = 250.0;  // ceiling thickness
    double m_x0 = 0.0, m_y0 = 0.0;  // plan start of the first flight
    double m_z0 = 0.0;              // height of the start floor
    double m_a0 = 0.0;              // start direction, radians
    // Start x of walking lines 0..2, start y 0..2, end x 0..2, end y 0..2.
    double m_wline_ends[12] = {};
    KCPointAL m_wlines[3];

private:
    static void SetText(char16_t* buf, std::u16string_view text);
    // Walking area of a flight from its usable width.
    void FlightWalkingArea(int f, double& lo, double& hi) const;
};
