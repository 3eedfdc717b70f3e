#pragma once
// "Konstruktion im Austritt": how the construction of a stair with winding or rectangular steps
// ends at the floor slab: the exit option, the measure beside the exit picture, the stringer
// height at the exit and two fitting options. For lateral stringers the picture and the measure
// move with the variant shown. OK does not close while a field holds a rejected value. The
// members are the record's (commands/DlgTopTreadRecord.h).

#include "commands/DlgTopTreadRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgTopTread : public DlgParamBase, public DlgTopTreadRecord {
public:
    explicit DlgTopTread(const DlgTopTreadRecord& record = {});

    const DlgTopTreadRecord& Record() const { return *this; }

    // Exit option 1 or 2: the code, the fields, the picture's place and the picture.
    void UpdateOption(int option);

    int m_value_rejected = 0;  // set when a field rejected a value

    static constexpr int ID_FITTINGS = 1450, ID_ONE_RISE = 1451, ID_MEASURE = 1066, ID_PICTURE = 1250;
    static constexpr int ID_NO_MITER = 1410, ID_MITER = 1125, ID_HEIGHT_LABEL = 1019, ID_HEIGHT = 1067;
    static constexpr int ID_HELP = 1396;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The two check boxes exclude each other; a ticked one leaves no measure to enter.
    void ToggleFitting(int id);
    // The measure's field shows "0 mm" while a ticked check box of lateral stringers leaves no
    // measure to enter.
    bool MeasureApplies() const;

    ACSymbol m_symbol;
};
