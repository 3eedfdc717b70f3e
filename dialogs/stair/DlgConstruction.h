#pragma once
// "Bauart Holm / Wange": the load-bearing construction of a stair with winding or rectangular
// steps (two beams or two stringers, saddled or lateral), its profile, chosen in the profile
// picker, and for the lateral kinds the outer distance of the steps, with the space the
// construction takes beside the steps. The members are the record's
// (commands/DlgConstructionRecord.h).

#include "commands/DlgConstructionRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgConstruction : public DlgParamBase, public DlgConstructionRecord {
public:
    explicit DlgConstruction(const DlgConstructionRecord& record = {});

    const DlgConstructionRecord& Record() const { return *this; }

    // Type 0 to 3; a new type takes its default profile and bottom distance of the steps.
    void SelectType(int type);
    // The space need's millimetres as the dialog shows them.
    static std::u16string SpaceNeedText(double millimetres);

    static constexpr int ID_OUTER = 1065, ID_OUTER_LABEL = 1007, ID_SPACE = 1008, ID_NOTICE = 1009;
    static constexpr int ID_PICKER = 1329, ID_HELP = 3;
    static constexpr int ID_BEAMS = 1291, ID_STRINGERS = 1292, ID_PROFILE = 1321;
    static constexpr int RADIOS[4] = {1122, 1123, 1124, 1221};
    static constexpr int PICTURES[4] = {1285, 1231, 1232, 1288};

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void DrawProfile();
    void ShowSpaceNeed();
    void ChooseProfile();

    ACSymbol m_symbols[4];
    ACSymbol m_symbol_picker;
};
