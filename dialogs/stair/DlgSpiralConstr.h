#pragma once
// "Bauart Holm / Wange" of the spiral stair: a self-supporting spindle stair or a stair with a
// lateral stringer, for the stringer stair whether a spindle carries it inside, its profile
// (a sheet, unless any profile is allowed) and the stringer's distances above the nosings and
// below the treads; for both the distance between step and stringer. The large picture shows
// the chosen construction. The members are the record's (commands/DlgSpiralConstrRecord.h).

#include "commands/DlgSpiralConstrRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgSpiralConstr : public DlgParamBase, public DlgSpiralConstrRecord {
public:
    enum : int {
        IDD = 420,
        ID_HELP = 3,
        ID_SPINDLE = 1122,       // type 4
        ID_STRINGER = 1221,      // type 3
        ID_FREE_GROUP = 1291,
        ID_STRINGER_GROUP = 1292,
        ID_DISTANCES_GROUP = 1316,
        ID_PROFILE_GROUP = 1321,
        ID_WITH_SPINDLE = 1256,
        ID_PICTURE_SPINDLE = 1285,
        ID_PICTURE_STRINGER = 1288,
        ID_PICTURE = 1250,
        ID_PICKER = 1329,
        ID_TOP = 1065,           // the stringer's top above the nosings
        ID_BOTTOM = 1066,        // its bottom below the treads
        ID_STEP_DISTANCE = 1326,
        ID_STEP_DISTANCE_LABEL = 1409,
        HELP_CONTEXT = 18,
        TYPE_STRINGER = 3,
        TYPE_SPINDLE = 4,
    };

    explicit DlgSpiralConstr(const DlgSpiralConstrRecord& record = {});

    const DlgSpiralConstrRecord& Record() const { return *this; }

    // Type 3 or 4 (0 counts as 4): fields, pictures and, for a new stringer stair, its
    // default profile and bottom distance.
    void SelectType(int type);
    void ToggleSpindle();
    // The profile browser; a stringer stair refuses a section that is not a sheet.
    void ChooseProfile();

protected:
    bool OnInitDialog() override;

private:
    void DrawProfile();

    ACSymbol m_symbol;  // the chosen construction
    ACSymbol m_symbol_spindle;
    ACSymbol m_symbol_stringer;
    ACSymbol m_symbol_picker;
};
