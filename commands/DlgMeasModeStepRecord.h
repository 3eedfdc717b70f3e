#pragma once
// What the measured step dialog asks and answers: the inner and the outer measure of a new step
// of a stair with winding steps in measured mode (millimetres, each within its own range).

#include "document/KCDocServices.h"

struct DlgMeasModeStepRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgMeasModeStep"; }

    double m_inner_min = 0.0;
    double m_inner_max = 10000.0;
    double m_inner = 0.0;  // in and out
    double m_outer_min = 0.0;
    double m_outer_max = 10000.0;
    double m_outer = 0.0;  // in and out
};
