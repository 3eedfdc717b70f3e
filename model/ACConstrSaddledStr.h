#pragma once
// Saddled stringers: plates whose upper edge follows the steps. Their plan edge lines per
// flight with one point per step, and the stepped outline of one stringer face as a path.

struct ACConstrInput;
class ACConstr;
class ACStrings;
class BCArcLine;

// 0 on success, -1 on failure (traced).
int CalcSaddledStrLines(const ACConstrInput& in, ACConstr& c);
int CalcSaddledStrLinePointsFor1Flight(const ACConstrInput& in, ACConstr& c);
int CalcSaddledStrLinePointsFor2Flights(const ACConstrInput& in, ACConstr& c);
int CalcSaddledStrLinePointsFor3Flights(const ACConstrInput& in, ACConstr& c);
// Plan outline and stepped height profile of one stringer face: side 0 inner, 1 outer; face 0
// the a- (c-) line, 1 the b- (d-) line. 0, or -1 when the path has no room for a point.
int CalcSaddledStrPath(int face, BCArcLine& path, const ACConstr& c, int side);

// The reference profile (face 0) and the side path (face 1) of the inner and then the outer
// stringer: 0, or -1 after the message of the first that failed ("CalculateNewSaddledStrings
// [inner 1]", "... [inner 2]", "... [outer 1]", "... [outer 2]"); a failure leaves the stringers'
// paths as they were.
int CalcSaddledStringerPaths(ACStrings (&strings)[2], const ACConstr& c);
// The same into paths apart from the stringers: index 0 inner, 1 outer.
int CalcSaddledStringerPaths(BCArcLine (&ref)[2], BCArcLine (&side)[2], const ACConstr& c);
