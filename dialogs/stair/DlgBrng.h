#pragma once
// "Verziehungsoptionen": how the winders of one winding zone of a stair with winding steps are
// distributed. What it offers and what its OK writes into the walking line are the record's
// functions (commands/DlgBrngRecord.h); Cancel writes nothing.

#include "commands/DlgBrngRecord.h"
#include "dialogs/railing/DlgParamBase.h"

class DlgBrng : public DlgParamBase, public DlgBrngRecord {
public:
    explicit DlgBrng(const DlgBrngRecord& record = {});

    const DlgBrngRecord& Record() const { return *this; }

    static constexpr int ID_HELP = 3;
    static constexpr int RADIOS[DLG_BRNG_OPTIONS] = {1122, 1123, 1124, 1221, 1410};

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
