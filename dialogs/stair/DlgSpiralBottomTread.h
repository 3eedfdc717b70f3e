#pragma once
// "Konstruktion im Antritt" of the spiral stair: the start construction dialog of the other
// stairs with the options a spiral stair can take. A stair standing in front of the slab takes
// only the options of that column; any other stair every option but those, and a stringer that
// is not a sheet no mitred end. A withheld option's picture and radio button are greyed, and
// its picture reacts to no click. A self-supporting spindle stair has no options to lay out:
// its picture alone is shown.

#include "commands/DlgSpiralBottomTreadRecord.h"
#include "dialogs/stair/DlgBottomTread.h"

class DlgSpiralBottomTread : public DlgBottomTread {
public:
    explicit DlgSpiralBottomTread(const DlgSpiralBottomTreadRecord& record = {});

    DlgSpiralBottomTreadRecord Record() const;

    bool OptionOffered(int option) const override;

    int m_front_only = 0;  // 1: only the options in front of the slab

protected:
    bool OnInitDialog() override;
};
