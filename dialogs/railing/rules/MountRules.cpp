/*
 * Answers, per hole pattern, which plate field each distance input edits and which drawing shows
 * that pattern, and builds the replacement record when another base plate is chosen.
 */
#include "dialogs/railing/rules/MountRules.h"

double* MountHoleDistance(ProfileRecord& p, int field)
{
    switch (p.m_hole_pattern) {
    case 1: return field == 0 ? &p.m_extra_a : field == 1 ? &p.m_extra_b : nullptr;
    case 2: return field == 0 ? &p.m_extra_c : field == 1 ? &p.m_extra_a : nullptr;
    case 3: return field == 0 ? &p.m_extra_a : field == 1 ? &p.m_extra_c : field == 2 ? &p.m_extra_b : nullptr;
    default: return nullptr;
    }
}

int MountPlateDrawing(int pattern)
{
    switch (pattern) {
    case 1: return 13;
    case 2: return 12;
    case 3: return 11;
    default: return 0;
    }
}

void MountTakePlate(ProfileRecord& plate, const ProfileRecord& chosen)
{
    ProfileRecord next = chosen;
    next.m_hole_pattern = plate.m_hole_pattern;
    next.m_extra_b = plate.m_extra_b;
    next.m_extra_c = plate.m_extra_c;
    next.m_hole_d = plate.m_hole_d;
    // Example: a chosen plate 150 high gets 180 here. Every other field comes from the whole copy
    // taken first.
    next.m_extra_a = 1.2 * chosen.m_h;
    plate = next;
}
