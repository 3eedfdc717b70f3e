// The dialogs the program shows for the document's and the commands' records. A dialog that
// lands adds its line here.

#include "app/DlgNew.h"
#include "app/KCDialogRegistry.h"
#include "dialogs/railing/DlgBanConnect.h"
#include "dialogs/railing/DlgBanMount.h"
#include "dialogs/railing/DlgBanOptions.h"
#include "dialogs/railing/DlgBanPosts.h"
#include "dialogs/railing/DlgSpiralBanDescr.h"
#include "dialogs/stair/Dlg1Double.h"
#include "dialogs/stair/DlgFlightLimits.h"
#include "dialogs/stair/DlgMeasModeStep.h"
#include "dialogs/stair/DlgPartListParams.h"
#include "dialogs/stair/DlgPrint.h"
#include "dialogs/stair/DlgPrintMargin.h"
#include "dialogs/stair/DlgPrjData.h"
#include "dialogs/stair/DlgStep.h"
#include "normcheck/ui/DlgNormCheck1.h"
#include "normcheck/ui/DlgNormCheck3.h"
#include "normcheck/ui/DlgRichEdit.h"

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
    KCRegisterDialog<DlgBanPosts>(registry);
    KCRegisterDialog<DlgBanMount>(registry);
    KCRegisterDialog<DlgBanCtrlH>(registry);
    KCRegisterDialog<DlgBanControls>(registry);
    KCRegisterDialog<DlgBanSideParts>(registry);
    KCRegisterDialog<DlgBanSideParts2>(registry);
    KCRegisterDialog<DlgBanCornerPosts>(registry);
    KCRegisterDialog<DlgBanInnerConnect>(registry);
    KCRegisterDialog<DlgSpiralBanDescr>(registry);
    KCRegisterDialog<DlgBanConnect>(registry);
    KCRegisterDialog<DlgNormCheck1>(registry);
    KCRegisterDialog<DlgNormCheck3>(registry);
    KCRegisterDialog<DlgRichEdit>(registry);
}
