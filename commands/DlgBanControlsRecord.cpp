/*
 * Sets the control points dialog's opening values, and after OK resets the chosen sides' control
 * points.
 */
#include "commands/DlgBanControlsRecord.h"

#include "model/railing/ACBanister.h"

void FillDlgBanControls(DlgBanControlsRecord& rec)
{
    rec.m_ctrl_point_layout = 0;
    rec.m_both_sides = 1;
}

void ApplyDlgBanControls(const DlgBanControlsRecord& rec, ACBanister& ban, int side)
{
    const int s = side == 0 ? 0 : 1;
    // Parts 0–2 are the inner side and 3–5 the outer; i / 3 gives the side.
    for (int i = 0; i < 6; ++i)
        if (rec.m_both_sides || i / 3 == s)
            ban.m_side_parts[i].ResetControlPoints(rec.m_ctrl_point_layout);
}
