#pragma once
// "Stufendaten wählen": the steps of one walking line of a stair with rectangular steps only,
// made to measure (width and length typed in) or a grating step from the catalogue (chosen by
// clicking its dimensioned sketch); the choice may apply to all walking lines. The controls
// keep their template places. The members are the record's (commands/DlgStepsDataRecord.h).

#include "commands/DlgStepsDataRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgStepsData : public DlgParamBase, public DlgStepsDataRecord {
public:
    explicit DlgStepsData(const DlgStepsDataRecord& record = {});

    const DlgStepsDataRecord& Record() const { return *this; }

    static constexpr int ID_MEASURED = 1123, ID_GRATING = 1122, ID_WIDTH_LABEL = 1009, ID_WIDTH = 1065;
    static constexpr int ID_LENGTH_LABEL = 1010, ID_LENGTH = 1066, ID_ALL_LINES = 1256, ID_UNDERCUT_LABEL = 1011;
    static constexpr int ID_UNDERCUT = 1067, ID_EQUAL_UNDERCUTS = 1257, ID_PICTURE = 1003, ID_HELP = 1479;

protected:
    bool OnInitDialog() override;

private:
    void UpdateState();
    void DrawPicture(int grating);
    void ChooseGrating();

    ACSymbol m_symbol;
};
