#pragma once
// The print margins dialog: the four page margins of a printer slot, 0 to 200 mm each. Its
// members are the record's (commands/DlgPrintMarginRecord.h, which also holds the printer
// set-up's conversion from and to the slot's hundredths of a millimetre). Its help button has
// no action.

#include "commands/DlgPrintMarginRecord.h"
#include "dialogs/railing/DlgParamBase.h"

class DlgPrintMargin : public DlgParamBase, public DlgPrintMarginRecord {
public:
    enum : int {
        IDD = 416,
        ID_LEFT_LABEL = 1005, ID_RIGHT_LABEL = 1006, ID_TOP_LABEL = 1007, ID_BOTTOM_LABEL = 1008,
        ID_LEFT = 1065, ID_RIGHT = 1066, ID_TOP = 1067, ID_BOTTOM = 1068,
        ID_HELP = 3,
    };
    static constexpr double MARGIN_MAX = 200.0;

    explicit DlgPrintMargin(const DlgPrintMarginRecord& record = {});

    const DlgPrintMarginRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};
