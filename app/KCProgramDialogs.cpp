// The dialogs the program shows for the document's and the commands' records. A dialog that
// lands adds its line here.

#include "app/DlgNew.h"
#include "app/KCDialogRegistry.h"
#include "dialogs/railing/DlgBanBooms.h"
#include "dialogs/railing/DlgBanConnect.h"
#include "dialogs/railing/DlgBanConstr.h"
#include "dialogs/railing/DlgBanDist.h"
#include "dialogs/railing/DlgBanFB.h"
#include "dialogs/railing/DlgBanHREndings.h"
#include "dialogs/railing/DlgBanHandrail.h"
#include "dialogs/railing/DlgBanMount.h"
#include "dialogs/railing/DlgBanOptions.h"
#include "dialogs/railing/DlgBanPosts.h"
#include "dialogs/railing/DlgSpiralBanDescr.h"
#include "dialogs/stair/Dlg1Double.h"
#include "dialogs/stair/DlgBottomTread.h"
#include "dialogs/stair/DlgBrng.h"
#include "dialogs/stair/DlgConstruction.h"
#include "dialogs/stair/DlgConstructionData.h"
#include "dialogs/stair/DlgFlightLimits.h"
#include "dialogs/stair/DlgLastStep.h"
#include "dialogs/stair/DlgMeasModeStep.h"
#include "dialogs/stair/DlgPartListParams.h"
#include "dialogs/stair/DlgPrint.h"
#include "dialogs/stair/DlgPrintMargin.h"
#include "dialogs/stair/DlgPrjData.h"
#include "dialogs/stair/DlgRenderMaterial.h"
#include "dialogs/stair/DlgHiddenOptions.h"
#include "dialogs/stair/DlgSlider.h"
#include "dialogs/stair/DlgSpiralBottomTread.h"
#include "dialogs/stair/DlgSpiralConstr.h"
#include "dialogs/stair/DlgSpiralDim.h"
#include "dialogs/stair/DlgSpiralLanding.h"
#include "dialogs/stair/DlgSpiralRises.h"
#include "dialogs/stair/DlgSpiralStepA.h"
#include "dialogs/stair/DlgSpiralSteps.h"
#include "dialogs/stair/DlgSpiralTopTread.h"
#include "dialogs/stair/DlgStep.h"
#include "dialogs/stair/DlgStepMount.h"
#include "dialogs/stair/DlgStepsData.h"
#include "dialogs/stair/DlgTopTread.h"
#include "normcheck/ui/DlgNormCheck1.h"
#include "normcheck/ui/DlgNormCheck3.h"
#include "normcheck/ui/DlgRichEdit.h"

// Each line keys one dialog by the DialogName of a default-made record of its type, so every
// record type must be default-constructible and name itself without any state. The registry stores
// by map assignment: a second registration of the same name replaces the first, and otherwise the
// order of the lines does not matter. A record that carries a registered name but is not of the
// dialog's record type still answers Cancel.
void KCRegisterProgramDialogs(KCDialogRegistry& registry)
{
    // A name left out of this list has no dialog: RunModal gives KC_IDCANCEL and the record stays
    // as it was.
    KCRegisterDialog<DlgNew>(registry);
    // Each dialog object is built anew from the caller's record for every run, so no dialog object
    // outlives one RunModal call.
    KCRegisterDialog<Dlg1Double>(registry);
    KCRegisterDialog<DlgFlightLimits>(registry);
    KCRegisterDialog<DlgMeasModeStep>(registry);
    KCRegisterDialog<DlgPartListParams>(registry);
    KCRegisterDialog<DlgPrint>(registry);
    KCRegisterDialog<DlgPrintMargin>(registry);
    KCRegisterDialog<DlgPrjData>(registry);
    KCRegisterDialog<DlgStep>(registry);
    KCRegisterDialog<DlgConstruction>(registry);
    KCRegisterDialog<DlgConstructionData>(registry);
    KCRegisterDialog<DlgBottomTread>(registry);
    KCRegisterDialog<DlgTopTread>(registry);
    KCRegisterDialog<DlgLastStep>(registry);
    KCRegisterDialog<DlgStepMount>(registry);
    KCRegisterDialog<DlgStepsData>(registry);
    KCRegisterDialog<DlgBrng>(registry);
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
    // A dialog here with a ReturnOnCancel(Record&) member also writes into the caller's record
    // after Cancel; the others change it only when the answer is KC_IDOK.
    KCRegisterDialog<DlgNormCheck1>(registry);
    KCRegisterDialog<DlgNormCheck3>(registry);
    KCRegisterDialog<DlgRichEdit>(registry);
    KCRegisterDialog<DlgBanConstr>(registry);
    KCRegisterDialog<DlgBanBooms>(registry);
    KCRegisterDialog<DlgBanFB>(registry);
    KCRegisterDialog<DlgBanDist>(registry);
    KCRegisterDialog<DlgBanHandrail>(registry);
    KCRegisterDialog<DlgBanHREndings>(registry);
    // On OK, the record the dialog's Record() returns is assigned over the caller's record as a
    // whole.
    KCRegisterDialog<DlgSpiralDim>(registry);
    KCRegisterDialog<DlgSpiralConstr>(registry);
    KCRegisterDialog<DlgSpiralBottomTread>(registry);
    KCRegisterDialog<DlgSpiralRises>(registry);
    KCRegisterDialog<DlgSpiralStepA>(registry);
    KCRegisterDialog<DlgSpiralSteps>(registry);
    KCRegisterDialog<DlgSpiralLanding>(registry);
    KCRegisterDialog<DlgSpiralTopTread>(registry);
    KCRegisterDialog<DlgHiddenOptions>(registry);
    KCRegisterDialog<DlgRenderMaterial>(registry);
    // Any answer DoModal returns, not only OK or Cancel, is passed on to the caller unchanged.
    KCRegisterDialog<DlgSlider>(registry);
}
