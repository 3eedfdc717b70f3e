#pragma once
// The measured step dialog: the inner and the outer measure of a new step of a stair with
// winding steps in measured mode, each within its own range. Its members are the record's
// (commands/DlgMeasModeStepRecord.h); the results after KC_IDOK are m_inner and m_outer.
// An entry still in its field when OK or Enter closes the dialog is checked and taken first.

#include "commands/DlgMeasModeStepRecord.h"
#include "dialogs/railing/DlgParamBase.h"

class DlgMeasModeStep : public DlgParamBase, public DlgMeasModeStepRecord {
public:
    enum : int {
        IDD = 494,
        ID_INNER_LABEL = 1014,
        ID_OUTER_LABEL = 1015,
        ID_INNER = 1016,
        ID_OUTER = 1017,
    };

    explicit DlgMeasModeStep(const DlgMeasModeStepRecord& record = {});

    const DlgMeasModeStepRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};
