#pragma once
// What the walking width limit dialog asks and answers: how far the usable walking width is
// limited on the inner or the outer side of the flights (millimetres; −200 up to m_limit_max).

#include "document/KCDocServices.h"

struct DlgFlightLimitsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgFlightLimits"; }

    int m_inner = 1;             // 1 (non-zero) the inner limit, 0 the outer limit
    double m_limit = 0.0;        // in and out
    double m_limit_max = 60.0;   // the largest value allowed: 60, or less where the stair says so
};
