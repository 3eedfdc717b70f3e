#pragma once
// The part geometry of a spiral stair (kind 3000), bound at once for the print pages and the
// exports: the stair's main values (storey height, step thickness, the smallest going, the rise,
// the construction's profile, type and subtype, the two side codes) and references to its
// walking-line distances and flight limits, with the steps and the inner stringer bound.
//
// Usage as KIStairAccess: Create whenever the stair has changed, check Valid(), query, destroy
// with the owner. Results: 0 success, -1 failure.

#include <cstdint>

#include "geometry/KIObject.h"
#include "geometry/KISpiralStep.h"
#include "geometry/KISpiralStrings.h"
#include "model/ProfileRecord.h"

class ACSpiralStair;
class ACSpiralStairDim;
class ACSpiralStairInfo;

// The spiral stair's plan outline holds nothing but its valid flag; the drawings read the plan
// from the stair itself.
class KISpiralFloorPlan : public KIObject {
public:
    std::int32_t m_valid = 0;
};

class KISpiralStairAccess : public KIObject {
public:
    KISpiralStairAccess() = default;
    KISpiralStairAccess(const KISpiralStairAccess&) = delete;
    KISpiralStairAccess& operator=(const KISpiralStairAccess&) = delete;
    ~KISpiralStairAccess() override;

    // Binds a spiral stair: 0, or -1 for no stair or when its stringer geometry fails (Valid()
    // is then 0; the railing flag keeps its value unless no stair is given).
    int Create(const ACSpiralStair* stair);
    int Valid() const { return m_valid; }

    const ACSpiralStairInfo* m_info = nullptr;
    const ACSpiralStairDim* m_dim = nullptr;
    double m_storey_h = 0.0;
    double m_step_d = 0.0;
    double m_min_going = 0.0;
    double m_rise = 0.0;
    const ProfileRecord* m_profile = nullptr;
    KISpiralFloorPlan m_floor_plan;
    std::int32_t m_side_codes[2] = {};       // the stair's inner and outer side codes, carried as they are
    const double* m_dwline = nullptr;        // 3 walking-line distances
    const double* m_outer_fllim = nullptr;   // 3 outer flight limits
    const double* m_inner_fllim = nullptr;   // 3 inner flight limits
    std::int32_t m_constr_type = 0;
    std::int32_t m_constr_subtype = 0;
    KISpiralStep m_steps;
    KISpiralStrings m_strings;
    const ACSpiralStair* m_stair = nullptr;
    std::int32_t m_valid = 0;
    std::int32_t m_has_railing = 0;
};
