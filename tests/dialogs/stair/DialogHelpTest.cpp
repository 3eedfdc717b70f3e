// The help buttons of the construction dialogs: one table of the help topics they open.

#include "dialogs/stair/DlgBottomTread.h"
#include "dialogs/stair/DlgBrng.h"
#include "dialogs/stair/DlgConstr1.h"
#include "dialogs/stair/DlgConstruction.h"
#include "dialogs/stair/DlgConstructionData.h"
#include "dialogs/stair/DlgLastStep.h"
#include "dialogs/stair/DlgStepMount.h"
#include "dialogs/stair/DlgStepsData.h"
#include "dialogs/stair/DlgTopTread.h"

#include <functional>
#include <memory>

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

// The fixture only names StairDialogTest; the loop relies on its help member, whose topics vector
// collects the topics that are opened.
class ConstructionDialogHelp : public stairdlg::StairDialogTest {};

TEST_F(ConstructionDialogHelp, EachHelpButtonOpensItsTopic)
{
    // Each row pairs a factory for a fresh dialog with the id of its help button and the one topic
    // that pressing the button must record.
    struct HelpCase {
        const char* name;
        std::function<std::unique_ptr<DlgParamBase>()> make;
        int button;
        int topic;
    };
    // Captured by reference by the "exit construction" factory, so it must outlive the loop; that
    // row is the only one that needs a construction set before showing.
    ACConstr constr;
    const HelpCase cases[] = {
        {"start construction", [] { return std::make_unique<DlgBottomTread>(); }, 1433, 47},
        {"winding options", [] { return std::make_unique<DlgBrng>(); }, 3, 34},
        {"construction kind", [] { return std::make_unique<DlgConstruction>(); }, 3, 30},
        {"construction data", [] { return std::make_unique<DlgConstructionData>(); }, 3, 53},
        {"landing steps", [] { return std::make_unique<DlgConstr1>(); }, 1425, 18},
        {"step data", [] { return std::make_unique<DlgStepsData>(); }, 1479, 18},
        {"last step", [] { return std::make_unique<DlgLastStep>(); }, 1396, 51},
        {"exit construction",
         [&] {
             auto d = std::make_unique<DlgTopTread>();
             d->m_constr = &constr;
             return d;
         },
         1396, 51},
        {"step supports", [] { return std::make_unique<DlgStepMount>(); }, 1479, 18},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the topics for each row makes the equality check require exactly this dialog's
        // single topic, with nothing left from earlier rows.
        help.topics.clear();
        auto d = c.make();
        kctest::ShowDialog(*d);
        // The button texts are "Hilfe", "OK" and "Abbrechen".
        EXPECT_EQ(d->GetItemText(c.button), u"Hilfe");
        EXPECT_EQ(d->GetItemText(KC_IDOK), u"OK");
        EXPECT_EQ(d->GetItemText(KC_IDCANCEL), u"Abbrechen");
        d->PressButton(c.button);
        EXPECT_EQ(help.topics, std::vector<int>{c.topic});
        EXPECT_EQ(d->GetResult(), 0) << "help leaves the dialog open";
        // Cancel closes the dialog that the help press left open, before the next row builds its
        // own.
        d->PressButton(KC_IDCANCEL);
    }
}

}  // namespace
