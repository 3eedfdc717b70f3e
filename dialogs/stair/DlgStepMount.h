#pragma once
// "Stufenauflagen": whether the steps of a stair with winding or rectangular steps rest on
// supports, their profile (chosen by clicking its picture), whether they are cut parallel to
// the step's front and back edges, and their distances from those edges. The members are the
// record's (commands/DlgStepMountRecord.h).

#include "commands/DlgStepMountRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

// The icons of the cut option: 534 cut parallel to the step's edges, 535 not cut.
inline constexpr int DLG_ICON_CUT_PARALLEL = 534;
inline constexpr int DLG_ICON_NOT_CUT = 535;

class DlgStepMount : public DlgParamBase, public DlgStepMountRecord {
public:
    explicit DlgStepMount(const DlgStepMountRecord& record = {});

    const DlgStepMountRecord& Record() const { return *this; }

    // The icon the dialog shows (534 or 535).
    int ShownIcon() const { return m_icon; }

    static constexpr int ID_USE = 1256, ID_CUT = 1257, ID_ICON = 1551, ID_BACK_LABEL = 1029, ID_BACK = 1066;
    static constexpr int ID_FRONT_LABEL = 1030, ID_FRONT = 1065, ID_PROFILE_LABEL = 1526, ID_PROFILE = 1522;
    static constexpr int ID_HELP = 1479;

protected:
    bool OnInitDialog() override;

private:
    void UpdateState();
    void ChooseProfile();

    ACSymbol m_symbol;
    int m_icon = 0;
};
