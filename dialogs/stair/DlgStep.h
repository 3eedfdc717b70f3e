#pragma once
// The step going dialog: the going of one step of a stair with rectangular steps, from
// m_min_going up to 5000 mm. Its members are the record's (commands/DlgStepRecord.h); the
// result after KC_IDOK is m_going. A refused entry sets m_rejected, and the next OK then
// keeps the dialog open once (clearing the flag), so that the user sees the going kept.

#include "commands/DlgStepRecord.h"
#include "dialogs/railing/DlgParamBase.h"

class DlgStep : public DlgParamBase, public DlgStepRecord {
public:
    enum : int { IDD = 337, ID_LABEL = 1436, ID_GOING = 1065, ID_HELP = 3, HELP_CONTEXT = 18 };
    static constexpr double GOING_MAX = 5000.0;

    explicit DlgStep(const DlgStepRecord& record = {});

    const DlgStepRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};
