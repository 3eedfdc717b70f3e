#pragma once
// The hot regions of a picture: 32 rectangles or polygons in the control's pixels, each with
// the modifier keys it reacts to, and the hit test that the mouse handling asks.

#include "control/PBDCommands.h"

#include <cstddef>
#include <cstdint>

struct PBDRegion {
    int kind = 0;            // 0 none, 2 rectangle, 3..32 polygon with that many points (closed)
    std::int32_t option = 0; // PBD_REGION_CTRL, PBD_REGION_SHIFT
    std::int16_t x[PBD_REGION_POINTS] = {};
    std::int16_t y[PBD_REGION_POINTS] = {};
};

class PBDRegionTable {
public:
    void Clear();
    const PBDRegion& operator[](int id) const { return m_regions[id]; }

    // Defines, replaces or deletes region `reg_id` from `count` points in `reg` (which holds
    // `available` words; null is a missing array). Ids outside 0..31 mean region 0. A missing
    // array or a count outside 2..32 deletes the region; count 2 gives a rectangle (corner, size),
    // 3..32 a polygon, closed with one more point when the last differs from the first. Returns
    // the id, or −1 with the region unchanged when a 32-point polygon has no room to close, or
    // when the points are not there (a missing array or one shorter than the count needs).
    std::int32_t Define(int reg_id, const std::int16_t* reg, std::size_t available, int count, std::int32_t opt);
    // A rectangle from scaled picture coordinates, option 0.
    void DefineRect(int id, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h);

    // The highest region that contains the point and matches the key state, or −1.
    int HitTest(int px, int py, bool ctrl, bool shift) const;
    static bool Contains(const PBDRegion& r, int px, int py);
    static bool KeysMatch(std::int32_t option, bool ctrl, bool shift);

    // The outline of region `id` (a rectangle as five points, a polygon as stored); the count.
    int Outline(int id, int* xs, int* ys) const;

private:
    PBDRegion m_regions[PBD_REGIONS];
};
