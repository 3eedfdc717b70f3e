#pragma once
// Plane arc with room for 128 points, for the curved parts of spiral stairs and railings.

#include <cstdint>

#include "foundation/geometry/BCArc.h"

inline constexpr int KC_POINT_ARC_POINTS = 128;

class KCPointArc : public BCArc {
public:
    std::uint32_t m_marker3 = BC_OBJECT_MARKER;

    KCPointArc() { ResetPoints(); }
    KCPointArc(const KCPointArc& other) : BCArc(other) {}
    // A target without its marker (raw storage) first gets its point list.
    KCPointArc& operator=(const KCPointArc& other);
    ~KCPointArc() override { m_marker3 = 0; }

    // A list of exactly 128 points (kept when it has that room), emptied.
    void ResetPoints();
};
