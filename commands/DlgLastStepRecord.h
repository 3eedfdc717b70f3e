#pragma once
// The last step dialog's members: the exit level of a stair with winding or rectangular steps
// (one rise below the ceiling, or at finished-floor level) and the width of its last step.

#include "document/KCDocServices.h"
#include "model/ACConstr.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"

struct DlgLastStepRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgLastStep"; }

    const ACConstr* m_constr = nullptr;  // the stair's construction (not used by the dialog)
    int m_exit_code = 0;        // type × 100 + exit level × 10 + exit option, carried through
    int m_constr_type = 0;      // construction type 0 to 4: selects the pictures
    double m_last_width = 0.0;  // > 0 typed in, 0 one going, −1 going plus undercut
    int m_ff_level = 0;         // 1: the last step lies at finished-floor level
    int m_hide_width = 0;       // 1 hides the width part
    double m_min_width = 50.0;  // lower limit of a typed width
};

// A stair with winding steps outside the solutions mode hides the width.
void FillDlgLastStep(const ACStair& stair, DlgLastStepRecord& rec);
void FillDlgLastStep(const ACRectStair& stair, DlgLastStepRecord& rec);

// What a stair with winding steps is recalculated from after the write-back.
enum class DlgLastStepRecalc {
    Construction,  // only the exit option changed: the stair's own construction
    Dimensions,    // the dimensions in `dim`
};

// Writes the exit option (the code's last digit) into the stair's construction and prepares
// `dim` (a copy of the stair's dimensions): outside the solutions mode it takes the exit level,
// in it the exit level and the width. A change that leaves the exit at finished-floor level
// clears the construction's exit flags and exit measure.
DlgLastStepRecalc ApplyDlgLastStep(const DlgLastStepRecord& rec, ACStair& stair, ACStairDim& dim);
// Stair with rectangular steps: the exit option; when the level or the width changed, the
// dimensions take both (the exit flags and measure cleared at finished-floor level); 0, or −1
// when the dimensions refuse the width (they are then left as they were; the option stays
// written, the command restores its backup).
int ApplyDlgLastStep(const DlgLastStepRecord& rec, ACRectStair& stair);
