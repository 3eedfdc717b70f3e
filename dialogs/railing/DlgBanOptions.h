#pragma once
// The railing's small option dialogs: the control lines ("Optionen"), the control points
// ("Kontrollpunkte initialisieren"), the railing sides and the flights of one side
// ("Grundeinstellungen"), the corner posts ("Eckpfosten setzen") and the stairwell connections
// ("Verbindungen innen im Treppenauge"). Each derives from its record (commands/), is made from
// it and gives it back; check boxes toggle their members at once.

#include "commands/DlgBanControlsRecord.h"
#include "commands/DlgBanCornerPostsRecord.h"
#include "commands/DlgBanCtrlHRecord.h"
#include "commands/DlgBanInnerConnectRecord.h"
#include "commands/DlgBanSideParts2Record.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "dialogs/railing/DlgParamBase.h"

// The help button of these dialogs.
inline constexpr int DLG_BAN_HELP_ID = 1479;

class DlgBanCtrlH : public DlgParamBase, public DlgBanCtrlHRecord {
public:
    enum : int { IDD = 390, ID_HEADING = 1565, ID_LINE_1 = 1256, ID_HEIGHT_1 = 1065, ID_LINE_2 = 1257,
                 ID_HEIGHT_2 = 1066, HELP_CONTEXT = 76 };
    explicit DlgBanCtrlH(const DlgBanCtrlHRecord& record = {});
    const DlgBanCtrlHRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};

class DlgBanControls : public DlgParamBase, public DlgBanControlsRecord {
public:
    enum : int { IDD = 389, ID_ENDS = 1122, ID_NOSINGS = 1123, ID_BOTH_SIDES = 1256, HELP_CONTEXT = 18 };
    explicit DlgBanControls(const DlgBanControlsRecord& record = {});
    const DlgBanControlsRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class DlgBanSideParts : public DlgParamBase, public DlgBanSidePartsRecord {
public:
    enum : int { IDD = 463, ID_INNER = 1256, ID_OUTER = 1257, ID_SAME_TYPE = 1255, HELP_CONTEXT = 63 };
    explicit DlgBanSideParts(const DlgBanSidePartsRecord& record = {});
    const DlgBanSidePartsRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};

class DlgBanSideParts2 : public DlgParamBase, public DlgBanSideParts2Record {
public:
    enum : int { IDD = 466, ID_FLIGHT_1 = 1256, ID_FLIGHT_2 = 1257, ID_FLIGHT_3 = 1255, HELP_CONTEXT = 63 };
    explicit DlgBanSideParts2(const DlgBanSideParts2Record& record = {});
    const DlgBanSideParts2Record& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};

class DlgBanCornerPosts : public DlgParamBase, public DlgBanCornerPostsRecord {
public:
    enum : int { IDD = 464, ID_POST_12 = 1256, ID_POST_23 = 1257, HELP_CONTEXT = 76 };
    explicit DlgBanCornerPosts(const DlgBanCornerPostsRecord& record = {});
    const DlgBanCornerPostsRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};

class DlgBanInnerConnect : public DlgParamBase, public DlgBanInnerConnectRecord {
public:
    enum : int { IDD = 403, ID_EXTENSION_LABEL = 1540, ID_EXTENSION = 1065, ID_OFFSET_LABEL = 1541,
                 ID_OFFSET = 1066, ID_NO_HANDRAIL = 1256, ID_NO_FILL = 1257, ID_NO_FOOT_BRACKET = 1255,
                 ID_WREATH = 1258, HELP_CONTEXT = 74 };
    explicit DlgBanInnerConnect(const DlgBanInnerConnectRecord& record = {});
    const DlgBanInnerConnectRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
