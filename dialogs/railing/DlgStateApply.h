#pragma once
// Puts what a state rule decided (dialogs/railing/rules/DlgStateView.h) onto a dialog's
// controls: placements by the layout correction, visibility, enabling, check marks, texts
// (fields take theirs without a change event).

#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/DlgStateView.h"

void DlgApplyState(DlgParamBase& d, const DlgStateView& v);
