#pragma once
// What the part-list options dialog asks and answers: how the part lists give the lengths of
// mitred members and the angles of their cuts. The application keeps both in one setting
// (PrViewPLParams): bit 0 the length option, bit 1 the angle option.

#include "document/KCDocServices.h"

struct DlgPartListParamsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgPartListParams"; }

    int m_length_option = 0;  // 0 "über alles" (over all), 1 "ohne 2. Gehrung" (without the second mitre)
    int m_angle_option = 0;   // 0 "gerade: 0°", 1 "gerade: 90°" (how a straight cut is given)
};

// The record of a PrViewPLParams value: bit 0 and bit 1.
DlgPartListParamsRecord UnpackPartListParams(int pl_params);
// The PrViewPLParams value of a record: length option + 2 × angle option.
int PackPartListParams(const DlgPartListParamsRecord& record);
