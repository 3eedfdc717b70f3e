// The dialogs the program shows for the document's and the commands' records. A dialog that
// lands adds its line here.

#include "app/DlgNew.h"
#include "app/KCDialogRegistry.h"
#include "dialogs/stair/Dlg1Double.h"
#include "dialogs/stair/DlgFlightLimits.h"
#include "dialogs/stair/DlgMeasModeStep.h"
#include "dialogs/stair/DlgPartListParams.h"
#include "dialogs/stair/DlgPrint.h"
#include "dialogs/stair/DlgPrintMargin.h"
#include "dialogs/stair/DlgPrjData.h"
#include "dialogs/stair/DlgStep.h"

void KCRegisterProgramDialogs(KCDialogRegistry& registry)
{
    KCRegisterDialog<DlgNew>(registry);
    KCRegisterDialog<Dlg1Double>(registry);
    KCRegisterDialog<DlgFlightLimits>(registry);
    KCRegisterDialog<DlgMeasModeStep>(registry);
    KCRegisterDialog<DlgPartListParams>(registry);
    KCRegisterDialog<DlgPrint>(registry);
    KCRegisterDialog<DlgPrintMargin>(registry);
    KCRegisterDialog<DlgPrjData>(registry);
    KCRegisterDialog<DlgStep>(registry);
}
