/*
 * Only the lowest bit of each option is kept, so options 3 and 1 pack to 1 + 2 = 3.
 */
#include "commands/DlgPartListParamsRecord.h"

DlgPartListParamsRecord UnpackPartListParams(int pl_params)
{
    DlgPartListParamsRecord record;
    record.m_length_option = pl_params & 1;
    record.m_angle_option = (pl_params >> 1) & 1;
    return record;
}

int PackPartListParams(const DlgPartListParamsRecord& record)
{
    return (record.m_length_option & 1) + 2 * (record.m_angle_option & 1);
}
