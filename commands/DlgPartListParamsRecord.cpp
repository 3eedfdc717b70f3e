#include "commands/DlgPartListParamsRecord.h"

DlgPartListParamsRecord UnpackPartListParams(int pl_params)
{
    return {pl_params & 1, (pl_params >> 1) & 1};
}

int PackPartListParams(const DlgPartListParamsRecord& record)
{
    return (record.m_length_option & 1) + 2 * (record.m_angle_option & 1);
}
