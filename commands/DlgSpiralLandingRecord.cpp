/*
 * Translates the exit landing between the stair's kind numbers and the dialog's type numbers
 * through one table, in both directions, and copies angle and length.
 */
#include "commands/DlgSpiralLandingRecord.h"

namespace {
// Landing kind of the stair → dialog type, by kind 0..3.
constexpr int kTypeOfKind[] = {SPIRAL_LANDING_NONE, SPIRAL_LANDING_LIKE_STEP, SPIRAL_LANDING_SYMMETRIC,
                               SPIRAL_LANDING_RECTANGULAR};
}  // namespace

int SpiralLandingTypeOfKind(int kind)
{
    return kind >= 0 && kind <= 3 ? kTypeOfKind[kind] : 0;
}

int SpiralLandingKindOfType(int type, int kind)
{
    // A linear search of the table: type 4 (like a step) finds kind 1, type 2 kind 2.
    for (int k = 0; k <= 3; ++k)
        if (kTypeOfKind[k] == type)
            return k;
    return kind;
}

void FillDlgSpiralLanding(const ACSpiralStairDim& dim, DlgSpiralLandingRecord& record)
{
    record.m_landing_type = SpiralLandingTypeOfKind(dim.m_lndtop);
    record.m_landing_angle = dim.m_alndtop;
    record.m_landing_length = dim.m_dlndtop;
}

ACSpiralStairDim ApplyDlgSpiralLanding(const DlgSpiralLandingRecord& record, const ACSpiralStairDim& dim)
{
    ACSpiralStairDim copy(dim);
    // The stored kind is the fallback, so a type outside the table leaves the landing kind as it
    // was.
    copy.m_lndtop = SpiralLandingKindOfType(record.m_landing_type, dim.m_lndtop);
    copy.m_alndtop = record.m_landing_angle;
    copy.m_dlndtop = record.m_landing_length;
    return copy;
}
