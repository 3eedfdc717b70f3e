#pragma once
// "Konstruktion im Antritt": how the construction of a stair with winding or rectangular steps
// starts at the bottom. Each option of the construction type has a small picture and a radio
// button; the chosen one is drawn large, with the dimension fields of that option over it.
// The members are the record's (commands/DlgBottomTreadRecord.h).

#include "commands/DlgBottomTreadRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgBottomTread : public DlgParamBase, public DlgBottomTreadRecord {
public:
    explicit DlgBottomTread(const DlgBottomTreadRecord& record = {});

    const DlgBottomTreadRecord& Record() const { return *this; }

    // Option 1 to 9: the fields, the detail picture and the hot regions of that option.
    void SelectOption(int option);

    // Whether option 1 to 9 may be chosen; a picture of an option that may not reacts to no
    // click. Every option here; the spiral stair's twin withholds some.
    virtual bool OptionOffered(int option) const { return option >= 1 && option <= 9; }

    int m_busy = 1;  // 1 while the dialog itself sets radio buttons

    // Control ids.
    static constexpr int ID_FIRST = 1065, ID_SECOND = 1066, ID_FLOOR = 1074, ID_FLOOR_LABEL = 1434;
    static constexpr int ID_DETAIL = 1250, ID_HELP = 1433;
    static constexpr int ID_BEFORE_SLAB = 1321, ID_FINISHED_FLOOR = 1292, ID_RAW_FLOOR = 1316;
    static constexpr int RADIOS[9] = {1122, 1123, 1124, 1221, 1410, 1125, 1126, 1127, 1412};
    static constexpr int PICTURES[9] = {1285, 1231, 1232, 1288, 1289, 1234, 1290, 1291, 1235};

protected:
    bool OnInitDialog() override;

private:
    ACSymbol m_symbol_detail;
    ACSymbol m_symbols[9];
};
