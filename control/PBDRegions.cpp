/*
 * Keeps the fixed table of hot regions and answers which region, if any, lies under a point.
 * Define and DefineRect write entries, and ids outside the table fold to region 0. Kind 2 stores a
 * corner and a size, while kinds 3 and up store a closed point list. HitTest walks the table from
 * the highest id down, skipping empty entries and those whose key option differs from the current
 * modifier state. For the rest it asks Contains, which counts crossings of a ray running right
 * from the point.
 */
#include "control/PBDRegions.h"

namespace {

// Negative or too-large ids map to 0 rather than failing.
int ClampId(int id)
{
    return id < 0 || id >= PBD_REGIONS ? 0 : id;
}

}  // namespace

void PBDRegionTable::Clear()
{
    for (PBDRegion& r : m_regions)
        r = PBDRegion();
}

std::int32_t PBDRegionTable::Define(int reg_id, const std::int16_t* reg, std::size_t available, int count,
                                    std::int32_t opt)
{
    const int id = ClampId(reg_id);
    // A count outside 2..PBD_REGION_POINTS clears the entry and still returns its id.
    if (count < 2 || count > PBD_REGION_POINTS) {
        m_regions[id] = PBDRegion();
        return id;
    }
    // A count in range needs its 2 × count words: a missing or shorter array changes nothing.
    if (!reg || available < static_cast<std::size_t>(2 * count))
        return -1;
    PBDRegion r;
    r.option = opt;
    for (int i = 0; i < count; ++i) {
        r.x[i] = reg[2 * i];
        r.y[i] = reg[2 * i + 1];
    }
    // For count 2, the two stored points are read as corner (x[0],y[0]) and size (x[1],y[1]).
    if (count == 2) {
        r.kind = 2;
    } else {
        int n = count;
        // An open polygon gets its first point appended, so 3 open points become kind 4. When all
        // PBD_REGION_POINTS slots are used, there is no slot for that extra point.
        if (r.x[n - 1] != r.x[0] || r.y[n - 1] != r.y[0]) {
            if (n == PBD_REGION_POINTS)
                return -1;
            r.x[n] = r.x[0];
            r.y[n] = r.y[0];
            ++n;
        }
        r.kind = n;
    }
    m_regions[id] = r;
    return id;
}

void PBDRegionTable::DefineRect(int id, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h)
{
    PBDRegion r;
    r.kind = 2;
    r.x[0] = x;
    r.y[0] = y;
    r.x[1] = w;
    r.y[1] = h;
    m_regions[ClampId(id)] = r;
}

bool PBDRegionTable::KeysMatch(std::int32_t option, bool ctrl, bool shift)
{
    return ctrl == ((option & PBD_REGION_CTRL) != 0) && shift == ((option & PBD_REGION_SHIFT) != 0);
}

bool PBDRegionTable::Contains(const PBDRegion& r, int px, int py)
{
    // Edges count as inside. A rectangle at 10,10 with size 5,5 contains 15,15 but not 16,15.
    if (r.kind == 2)
        return r.x[0] <= px && px <= r.x[0] + r.x[1] && r.y[0] <= py && py <= r.y[0] + r.y[1];
    if (r.kind < 3 || r.kind > PBD_REGION_POINTS)
        return false;
    const int k = r.kind;
    // The direction of the last edge before P0 that is not level.
    int dir = 0;
    for (int i = k - 1; i >= 1; --i) {
        if (r.y[i] != r.y[0]) {
            dir = r.y[i] < r.y[0] ? 1 : -1;
            break;
        }
    }
    int count = 0;
    for (int i = 0; i < k; ++i) {
        const int ax = r.x[i];
        const int ay = r.y[i];
        const int bx = i + 1 < k ? r.x[i + 1] : r.x[0];
        const int by = i + 1 < k ? r.y[i + 1] : r.y[0];
        if (ay == by)
            continue;
        const int s = ay < by ? 1 : -1;
        // Edges wholly above, wholly below, or with both ends at or left of the point cannot cross
        // the rightward ray; they only update dir.
        if ((py < ay && py < by) || (py > ay && py > by) || (px >= ax && px >= bx)) {
            dir = s;
        } else if (py == by) {
            dir = s;
        } else if (py == ay) {
            if (px < ax && s == dir)
                ++count;
            dir = s;
        } else if ((px < ax && px < bx) || ax + static_cast<long long>(bx - ax) * (py - ay) / (by - ay) > px) {
            ++count;
        }
    }
    return (count & 1) != 0;
}

int PBDRegionTable::HitTest(int px, int py, bool ctrl, bool shift) const
{
    // Scanning from the top id down means the higher id wins where regions overlap.
    for (int id = PBD_REGIONS - 1; id >= 0; --id) {
        const PBDRegion& r = m_regions[id];
        if (r.kind < 2 || !KeysMatch(r.option, ctrl, shift))
            continue;
        if (Contains(r, px, py))
            return id;
    }
    return -1;
}

// xs and ys must hold five entries for a rectangle and kind entries for a polygon. An empty entry
// returns 0 and writes nothing. The rectangle comes back ending on its first corner again.
int PBDRegionTable::Outline(int id, int* xs, int* ys) const
{
    const PBDRegion& r = m_regions[ClampId(id)];
    if (r.kind == 2) {
        const int x = r.x[0], y = r.y[0], w = r.x[1], h = r.y[1];
        const int px[5] = {x, x + w, x + w, x, x};
        const int py[5] = {y, y, y + h, y + h, y};
        for (int i = 0; i < 5; ++i) {
            xs[i] = px[i];
            ys[i] = py[i];
        }
        return 5;
    }
    if (r.kind < 3 || r.kind > PBD_REGION_POINTS)
        return 0;
    for (int i = 0; i < r.kind; ++i) {
        xs[i] = r.x[i];
        ys[i] = r.y[i];
    }
    return r.kind;
}
