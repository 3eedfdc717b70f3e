#pragma once
// "Lage und Verbindungen von Geländern": which railings the spiral stair has (at the newel,
// along the outer edge) and whether the two sides have measures and profiles of their own; the
// plan of the stair shows the ticked railings. The members are the record's
// (commands/DlgSpiralBanDescrRecord.h).

#include "commands/DlgSpiralBanDescrRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgSpiralBanDescr : public DlgParamBase, public DlgSpiralBanDescrRecord {
public:
    enum : int { IDD = 439, ID_IO_DIFFERENT = 1258, ID_INNER = 1256, ID_OUTER = 1257, ID_PICTURE = 1250,
                 ID_HELP = 1479, HELP_CONTEXT = 18 };
    explicit DlgSpiralBanDescr(const DlgSpiralBanDescrRecord& record = {});
    const DlgSpiralBanDescrRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ReadBoxes();
    ACSymbol m_symbol;
};
