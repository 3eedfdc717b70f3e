#pragma once
// "Austrittsniveau und Größe der letzten Stufe": the exit level of a stair with winding or
// rectangular steps (one rise below the ceiling, or at finished-floor level, chosen by check
// box or by clicking its picture) and the width of the last step. OK does not close while the
// width field holds a rejected value. The members are the record's
// (commands/DlgLastStepRecord.h).

#include "commands/DlgLastStepRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgLastStep : public DlgParamBase, public DlgLastStepRecord {
public:
    explicit DlgLastStep(const DlgLastStepRecord& record = {});

    const DlgLastStepRecord& Record() const { return *this; }

    int m_width_rejected = 0;  // set when the width field rejected a value

    static constexpr int ID_CEILING = 1256, ID_FLOOR = 1257, ID_CEILING_PICTURE = 1285, ID_FLOOR_PICTURE = 1231;
    static constexpr int ID_WIDTH = 1065, ID_WIDTH_LABEL = 1426, ID_ENTRY = 1122, ID_GOING = 1123;
    static constexpr int ID_GOING_UNDERCUT = 1124, ID_HELP = 1396;

protected:
    bool OnInitDialog() override;

private:
    void ChooseCeiling();
    void ChooseFloor();
    void ChooseEntry();
    void ChooseGoing(int radio, double width);
    void UpdateLimits();

    ACSymbol m_symbol_ceiling;
    ACSymbol m_symbol_floor;
};
