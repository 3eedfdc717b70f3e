#pragma once
// Cutting the typed point path of a handrail, boom or foot bracket into members of the parts
// model: every piece between two path points is one placed copy; an arc piece becomes a bend, the
// arc, short straight and arc around an arc-line-arc point one transition member, and equal
// pieces of one group are counted on one member. The rail builders (parts/IDRailMembers.cpp)
// bind the railing geometry, choose the element and hand each path to a walk.
//
// Position texts "group + 1.element.n": n counts the distinct members of one group and element
// made during one builder call, so two different members of an element never share a text.

#include <functional>
#include <map>
#include <utility>

#include "foundation/geometry/BC3DLinePair.h"
#include "geometry/KIBanister.h"
#include "geometry/KISpiralBanister.h"

class ACBanister;
class ACSpiralBanister;
class IDExportMetaData;
class IDMember;
class KISpiralStairAccess;
class KIStairAccess;
struct IDMemberLocation;
struct ProfileRecord;

namespace idrail {

// The railing of the stair bound to the access; null without one or with the railing off (a
// spiral railing also when its last calculation failed).
const ACBanister* RailingOf(const KIStairAccess& access);
const ACSpiralBanister* RailingOf(const KISpiralStairAccess& access);

// The railing piece (key 6) of a member on flight f of side pass s (0 outer, 1 inner): the
// continuous handrail piece over that flight, as the handrail builder numbers them; on a flight
// without handrail the fill piece, then the foot-bracket piece; 0 when none runs over it. The
// railing side view draws one block per side and railing piece.
int RailingPiece(const ACBanister& ban, int s, int f);

// Locations placed and members made per group and element during one builder call.
class RailCounters {
public:
    int& Locations(int group, int element) { return m_counts[{group, element}].first; }
    int& Members(int group, int element) { return m_counts[{group, element}].second; }

private:
    std::map<std::pair<int, int>, std::pair<int, int>> m_counts;
};

// What a member of an element gets: usage, the middle number of its position, its profile and
// the cross section and material found for it.
struct RailElement {
    int usage = 0;
    int number = 0;
    const ProfileRecord* profile = nullptr;
    int cross_section = -1;
    int material = -1;
};

// How a path is walked.
enum class WalkKind {
    Handrail,  // groups advance at bends, corners and transitions; bends and transitions start at station 0
    BoomPath,  // continuous booms and foot brackets: advance like the handrail, pass over jumps
    Field,     // booms and foot brackets between posts: the group of each piece's end flight
};

struct RailWalk {
    WalkKind kind = WalkKind::Handrail;
    RailElement element;
    int side = 0;          // side pass: 0 outer, 1 inner
    int nflights = 1;
    int group = -1;        // group at the path's start
    int flight = 0;        // handrail: the path's first flight; field: the iteration's flight
    int piece = 0;         // key 6
    int boom = -1;         // key 8 of boom and foot-bracket locations
    double lateral = 0.0;  // third station
    int joint_type = 0;    // joint type at both ends
    const int* groups = nullptr;  // field walks: the six railing groups
};

// The axis lines of piece k of the path (the path's pieces counted without its jumps), in stair
// coordinates: below 0 when the piece has none.
using FacesQuery = std::function<int(int k, BC3DLinePair& axes)>;

// Walks the path: 0, or -1 when an append failed.
int WalkRailPath(IDExportMetaData& m, const KIBanPoint* t, int count, const RailWalk& w, RailCounters& counters,
                 const FacesQuery& faces);

// Walks a path of the spiral stair: every piece one straight member, the groups as given. The
// handrail's third position number counts every piece placed on the side (an equal piece too),
// the booms' their distinct members.
int WalkSpiralPath(IDExportMetaData& m, const SpiralPathPoint* t, int count, const RailWalk& w,
                   RailCounters& counters, const FacesQuery& faces);

// The cross section and material of a profile, found by designation and standard (the material
// by name) or added: the cross section with the profile's kind, texts and sizes h and b, the
// two sizes exchanged when `swap` is set. False when an append failed.
bool FindOrAddProfile(IDExportMetaData& m, const ProfileRecord& profile, bool swap, RailElement& element);

// Formats the position, places the probe at the location (an equal member of the group or a new
// one) and counts: the member's id, or -1 when an append failed. `number` is the third number
// of the position text.
int PlaceRailMember(IDExportMetaData& m, int location, IDMember& probe, int group, int element, int number,
                    RailCounters& counters);

}  // namespace idrail
