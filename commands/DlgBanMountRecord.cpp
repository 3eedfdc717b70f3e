/*
 * Copies the web and base plate profiles of one side between the railing's per-side arrays and the
 * record; any side other than 0 is the outer one.
 */
#include "commands/DlgBanMountRecord.h"

#include "model/railing/ACBanister.h"

void FillDlgBanMount(const ACBanister& ban, int side, DlgBanMountRecord& rec)
{
    const int s = side == 0 ? 0 : 1;
    rec.m_web_profile = ban.m_prof_footbridge[s];
    rec.m_plate_profile = ban.m_prof_base_plate[s];
}

void ApplyDlgBanMount(const DlgBanMountRecord& rec, ACBanister& ban, int side)
{
    const int s = side == 0 ? 0 : 1;
    ban.m_prof_footbridge[s] = rec.m_web_profile;
    ban.m_prof_base_plate[s] = rec.m_plate_profile;
}
