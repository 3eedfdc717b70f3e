#pragma once
// The exit construction dialog of the spiral stair: whether the last step lies a rise below the
// ceiling or at finished-floor level (two small pictures choose it too), for the stringer
// construction the exit with or without a mitre, the offset of the exit fixing and whether that
// fixing is made like the steps'. The large picture shows the resulting exit construction.

#include "commands/DlgSpiralTopTreadRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgSpiralTopTread : public DlgParamBase, public DlgSpiralTopTreadRecord {
public:
    enum : int {
        IDD = 435,
        ID_HELP = 1396,
        ID_BELOW_CEILING = 1256,
        ID_FLOOR_LEVEL = 1257,
        ID_NO_MITER = 1410,
        ID_MITER = 1125,
        ID_LIKE_STEPS = 1450,
        ID_OFFSET = 1066,
        ID_PICTURE_BELOW_CEILING = 1285,
        ID_PICTURE_FLOOR_LEVEL = 1231,
        ID_PICTURE = 1250,
        HELP_CONTEXT = 51,
    };

    explicit DlgSpiralTopTread(const DlgSpiralTopTreadRecord& record = {});

    const DlgSpiralTopTreadRecord& Record() const { return *this; }

    int m_constr_type = 3;  // the construction type, taken from m_constr when the dialog opens

    // The levels of the last step, the exit options, the fixing like the steps.
    void ChooseBelowCeiling();
    void ChooseFloorLevel();
    void UpdateOption(int option);
    void ToggleLikeSteps();

protected:
    bool OnInitDialog() override;

private:
    ACSymbol m_symbol;                // the large picture
    ACSymbol m_symbol_below_ceiling;  // the small pictures
    ACSymbol m_symbol_floor_level;
};
