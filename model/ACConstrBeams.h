#pragma once
// Saddled beams: two beams per flight on which the steps sit. The plan edge lines of both beams
// of every flight with their height profiles, the turn corners and the extension pieces of the
// outer beam at the turns.

struct ACConstrInput;
class ACConstr;

// 0 on success, -1 on failure (traced).
int CalcSaddleLines(const ACConstrInput& in, ACConstr& c);
// Height profiles by flight count; called by CalcSaddleLines.
int CalcSaddledBeamsFor1Flight(const ACConstrInput& in, ACConstr& c);
int CalcSaddledBeamsFor2Flights(const ACConstrInput& in, ACConstr& c);
int CalcSaddledBeamsFor3Flights(const ACConstrInput& in, ACConstr& c);

// The plan construction shared by saddled beams and saddled stringers: clamps the distances,
// builds the edge lines of every flight, the turn corners and the corner distances, and cuts
// the lines at the turns the way beams (stringers = false) or stringers (true) meet there.
// cls and func name the caller in the traces. 0 or -1.
int CalcSaddlePlanLines(const ACConstrInput& in, ACConstr& c, bool stringers, const char16_t* cls,
                        const char16_t* func);
