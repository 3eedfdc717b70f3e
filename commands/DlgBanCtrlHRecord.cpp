/*
 * Copies the control line mask and both control heights one to one between the railing and the
 * control lines dialog record.
 */
#include "commands/DlgBanCtrlHRecord.h"

#include "model/railing/ACBanister.h"

void FillDlgBanCtrlH(const ACBanister& ban, DlgBanCtrlHRecord& rec)
{
    rec.m_ctrl_lines = ban.m_ctrl_mask;
    rec.m_ctrl_height_1 = ban.m_ctrl_h0;
    rec.m_ctrl_height_2 = ban.m_ctrl_h1;
}

void ApplyDlgBanCtrlH(const DlgBanCtrlHRecord& rec, ACBanister& ban)
{
    ban.m_ctrl_mask = rec.m_ctrl_lines;
    ban.m_ctrl_h0 = rec.m_ctrl_height_1;
    ban.m_ctrl_h1 = rec.m_ctrl_height_2;
}
