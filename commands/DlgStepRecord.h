#pragma once
// What the step going dialog asks and answers: the going of one step of a stair with
// rectangular steps (millimetres), accepted from m_min_going up to 5000.

#include "document/KCDocServices.h"

struct DlgStepRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgStep"; }

    double m_going = 0.0;      // in and out
    double m_min_going = 0.0;  // the lowest going allowed (the opener sets it)
    int m_rejected = 0;        // 1 after a typed going was refused; cleared when the dialog opens
};
