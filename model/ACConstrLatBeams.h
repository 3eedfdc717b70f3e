#pragma once
// Lateral beams: two beams per flight that run beside the steps, the inner one beyond the inner
// side, the outer one beyond the outer side. Plan lines of both faces of each beam per flight,
// the turn corners, the height points along the steps and the joints at the turns.

struct ACConstrInput;
class ACConstr;

// Plan lines, then the height routine for the stair's flight count, whose result it returns.
// 0 on success, -1 on failure (traced).
int CalcLateralBeamLines(const ACConstrInput& in, ACConstr& c);
// Height points, joints and extension pieces by flight count. 0 or -1 (traced).
int CalcLateralBeamsFor1Flight(const ACConstrInput& in, ACConstr& c);
int CalcLateralBeamsFor2Flights(const ACConstrInput& in, ACConstr& c);
int CalcLateralBeamsFor3Flights(const ACConstrInput& in, ACConstr& c);
