#pragma once
// "Fußplatten/Stege wählen": the base plate and the web profiles with which railing posts are
// fixed, and the base plate's hole pattern with its hole diameter and distances. The two
// pickers open the profile browser (mode 8 base plate, 7 webs); the three small pictures and
// their radios choose the pattern; the large picture shows the plate with the distance fields
// of its pattern beside it. The members are the record's (commands/DlgBanMountRecord.h), the
// rules MountRules' (dialogs/railing/rules).

#include "commands/DlgBanMountRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgBanMount : public DlgParamBase, public DlgBanMountRecord {
public:
    enum : int {
        IDD = 404,
        ID_PLATE_PICKER = 1522,
        ID_WEB_PICKER = 1523,
        ID_PLATE_LABEL = 1526,
        ID_WEB_LABEL = 1527,
        ID_PICTURE_FOUR = 1289,
        ID_PICTURE_VERTICAL = 1234,
        ID_PICTURE_HORIZONTAL = 1290,
        ID_FOUR = 1126,
        ID_VERTICAL = 1127,
        ID_HORIZONTAL = 1412,
        ID_PLATE_PICTURE = 1291,
        ID_DIAMETER_LABEL = 1316,
        ID_DIAMETER = 1065,
        ID_DISTANCE_1 = 1066,
        ID_DISTANCE_2 = 1067,
        ID_DISTANCE_3 = 1068,
        ID_HELP = 1479,
        HELP_CONTEXT = 18,
    };

    explicit DlgBanMount(const DlgBanMountRecord& record = {});

    const DlgBanMountRecord& Record() const { return *this; }

    // Chooses a hole pattern (1, 2, 3) and lays the dialog out for it.
    void ChoosePattern(int pattern);

protected:
    bool OnInitDialog() override;

private:
    void LayOutPattern();
    void PickPlate();
    void PickWebs();

    ACSymbol m_plate_symbol;
    ACSymbol m_web_symbol;
    // the distance fields' members (the plate's hole distances by pattern; a spare while a
    // field stores nothing)
    double m_spare = 0.0;
};
