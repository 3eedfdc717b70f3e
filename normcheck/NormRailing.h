#pragma once
// What the railing checks read of a railing and its stair, the same for the three stair kinds:
// per side (0 inner, 1 outer) and per side part (a side of one flight). Nothing is changed;
// the step lines of a railing whose lines follow control points are made in the reader.

#include <memory>

class ACStair;
class ACRectStair;
class ACSpiralStair;

namespace normcheck {

class RailingReader {
public:
    virtual ~RailingReader() = default;

    virtual int StairKind() const = 0;  // 1000, 2000 or 3000
    // The element lines follow control points (the spiral railing never).
    virtual bool ControlPoints() const = 0;
    // Makes the step lines the measures of a control-point railing use; false when they cannot
    // be made.
    virtual bool MakeStepLines() = 0;

    virtual int Flights() const = 0;
    virtual double FlightWidth(int i) const = 0;
    virtual double StoreyHeight() const = 0;

    virtual bool SideHasElements(int s) const = 0;
    // The railing's boundary of the usable width (the least distance from the stair edge to the
    // members' inner faces, negative inside the stair) and the one set for the steps.
    virtual double Clearance(int s) const = 0;
    virtual double StepBoundary(int s) const = 0;
    // Distance of the railing's inner edge from the stair edge.
    virtual double InnerEdge(int s) const = 0;
    virtual int Fill(int s) const = 0;      // bits 1 booms only, 2 bars along the handrail, 4 vertical bars
    virtual int KneeRail(int s) const = 0;  // 0 none, 1, 2
    virtual double HandrailWidth(int s) const = 0;

    // Side parts: k from 0 to Parts() - 1.
    virtual int Parts() const = 0;
    virtual int PartSide(int k) const = 0;
    virtual int PartFlight(int k) const = 0;
    // Element bits (1 handrail, 2 fill, 4 foot bracket); 0 for a flight the railing does not have.
    virtual int PartElements(int k) const = 0;
    virtual double StoredHeightSteps(int k) const = 0;
    virtual double StoredHeightLandings(int k) const = 0;
    // Least and greatest handrail height over the line through the nosings, along the whole
    // handrail from the first nosing to the last (railings of stairs with winding or
    // rectangular steps).
    virtual void HeightsOverNosings(int k, double& least, double& greatest) const = 0;
    virtual double BarGap(int k) const = 0;       // clear gap between vertical bars
    virtual double FillGap(int k) const = 0;      // largest gap between the fill members
    // Smallest gap between the fill members, below 0 where they overlap.
    virtual double SmallestFillGap(int k) const = 0;
    virtual bool CubePasses(int k) const = 0;     // the 150 mm cube passes under the lower fill
    // Largest distances of the lower edge beside the steps and on landings.
    virtual void LowerEdges(int k, double& beside_steps, double& on_landings) const = 0;
    // Highest allowed lower-edge distance beside the steps (stair with rectangular steps).
    virtual double LowerEdgeLimit(int k) const = 0;
    virtual double LowerFillOverSteps(int k) const = 0;
    // Largest gaps: boom to handrail, boom to stringer, between the booms.
    virtual double GapBoomHandrail(int k) const = 0;
    virtual double GapBoomStringer(int k) const = 0;
    virtual double GapBooms(int k) const = 0;
    // Handrail and booms lie one above the other (spiral railing).
    virtual bool AboveEachOther(int k) const = 0;
    // The side part runs along a landing (a level run of its line at the height of a landing the
    // stair checks count; the spiral railing: a long level run); `height` is then the least
    // handrail height over it: measured on the lines when the handrail follows control points,
    // else the stored height over landings.
    virtual bool Landing(int k, double& height) const = 0;
    // Largest depth of the side part's lower fill below the treads, along the whole fill, where
    // the fill stands over the steps (its inner face inside the stair edge): above 0 where it
    // runs into a tread; 0 or less where it keeps above them, stands beside the steps or the
    // side part has no fill.
    virtual double FillBelowTreads(int k) const = 0;
    // Height of the side part's toe plate (foot bracket), 0 when it has none.
    virtual double ToePlate(int k) const = 0;
};

std::unique_ptr<RailingReader> ReadRailing(const ACStair& stair);
std::unique_ptr<RailingReader> ReadRailing(const ACRectStair& stair);
std::unique_ptr<RailingReader> ReadRailing(const ACSpiralStair& stair);

// The stair has a railing whose last computation succeeded.
bool HasValidRailing(const ACStair& stair);
bool HasValidRailing(const ACRectStair& stair);
bool HasValidRailing(const ACSpiralStair& stair);

}  // namespace normcheck
