#pragma once
// The part geometry of a whole stair with winding steps (kind 1000) or rectangular steps (kind
// 2000), bound at once for the print pages and the exports. The facade copies the stair's main
// values (flights, walking lines, run direction, storey height, overlap, step thickness, going
// and rise per walking line, the construction profile) and binds its member geometry objects:
// the floor plan of its kind, the steps, and the construction's geometry:
//   construction type 0 or 1 (beams)                      -> m_beams       (m_beams_valid)
//   type 2 or more on kind 1000, type 2 on kind 2000       -> m_strings     (m_strings_valid)
//   type 3 on kind 2000 (U-channel lateral stringers)     -> m_lat_upn     (m_lat_upn_valid)
//   any other type on kind 2000: no construction geometry, not a failure.
// The railing is bound on demand into a caller's KIBanister (InitBanister).
//
// Usage: make the facade once (it is large: keep it on the heap or as a member), call Create or
// CreateRect whenever the stair has changed, check Valid(), query the members, destroy it with
// its owner. The stair must outlive the binding and stay unchanged while it is queried; the
// facade never copies or frees it. Results: 0 success, -1 failure.

#include <cstdint>

#include "geometry/KIBeam.h"
#include "geometry/KIFloorPlan.h"
#include "geometry/KILateralUPN.h"
#include "geometry/KIObject.h"
#include "geometry/KIRectFloorPlan.h"
#include "geometry/KIStep.h"
#include "geometry/KIStrings.h"
#include "model/ProfileRecord.h"

class ACConstr;
class ACRectStair;
class ACShapes;
class ACStair;
class ACStrings;
class KIBanister;

class KIStairAccess : public KIObject {
public:
    KIStairAccess() = default;
    KIStairAccess(const KIStairAccess&) = delete;
    KIStairAccess& operator=(const KIStairAccess&) = delete;
    ~KIStairAccess() override;

    // Binds a stair with winding steps: 0, or -1 (no stair; a stair whose rise cannot be
    // derived because it has no rises; a member that fails to bind). A failure leaves Valid() 0
    // with the values copied so far; the railing flag keeps its value unless no stair is given.
    int Create(const ACStair* stair);
    // Binds a stair with rectangular steps: 0 or -1 as Create.
    int CreateRect(const ACRectStair* stair);
    // Binds a caller's railing object to one side of the bound stair's railing (1 inner side, 0
    // outer side): KIBanister::Init's result, or 0 with the object left unbound when no stair is
    // bound, the stair has no railing, or its railing's last computation failed.
    int InitBanister(KIBanister* banister, int side) const;
    int Valid() const { return m_valid; }

    // --- Copied values ---
    std::int32_t m_nflights = 1;
    std::int32_t m_nwlines = 1;      // kind 1000: 1
    std::int32_t m_layout = 0;       // kind 2000's walking-line layout code; kind 1000: 0
    std::int32_t m_dir = 1;
    double m_storey_h = 0.0;
    double m_overlap = 0.0;          // kind 2000: the first flight's
    double m_step_d = 0.0;
    double m_going[3] = {};          // per walking line; kind 1000 fills the first only
    double m_rise[3] = {};
    const ProfileRecord* m_profile = nullptr;  // the construction's profile inside the stair
    double m_profile_type10_height = 0.0;      // kind 1000 only

    // --- Member geometry ---
    KIFloorPlan m_floor_plan;
    KIRectFloorPlan m_rect_floor_plan;
    KIStep m_steps;
    std::int32_t m_beams_valid = 0;
    KIBeam m_beams;
    std::int32_t m_strings_valid = 0;
    KIStrings m_strings;
    std::int32_t m_lat_upn_valid = 0;
    KILateralUPN m_lat_upn;

    const ACStair* m_stair = nullptr;
    const ACRectStair* m_rect_stair = nullptr;
    std::int32_t m_valid = 0;
    std::int32_t m_has_railing = 0;

private:
    // Beams for construction types up to 1, else the saddled or lateral stringers: 0 or -1.
    int BindBeamsOrStringers(const double (&turns)[2], const ACConstr& c, const ACStrings (&strings)[2],
                             const ACShapes& shapes);
};
