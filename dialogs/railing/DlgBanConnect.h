#pragma once
// How the profiles of two neighbouring flights meet at one joint of one side: the lower runs
// through, the upper runs through, mitred, or an arc of a radius; with the join lengths of both
// profiles where one runs through. Four pictograms choose a kind like their radios; the preview
// shows the chosen kind with the join length fields placed beside its dimension marks. One
// dialog for the handrail, the rails and bars, and the foot bracket. The members are the
// record's (commands/DlgBanConnectRecord.h), the rules DlgBanConnectRules'
// (dialogs/railing/rules).

#include "commands/DlgBanConnectRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/ConnectRules.h"

class DlgBanConnect : public DlgParamBase, public DlgBanConnectRecord {
public:
    enum : int {
        IDD = 385,
        ID_PICTO_LOWER = 1285,
        ID_PICTO_UPPER = 1231,
        ID_PICTO_MITRE = 1232,
        ID_PICTO_ARC = 1288,
        ID_PREVIEW = 1250,
        ID_LOWER = 1122,
        ID_UPPER = 1123,
        ID_MITRE = 1124,
        ID_ARC = 1221,
        ID_RADIUS = 1065,
        ID_LOWER_JOIN = 1066,
        ID_UPPER_JOIN = 1067,
        ID_HELP = 1479,
        HELP_CONTEXT = 90,
    };
    explicit DlgBanConnect(const DlgBanConnectRecord& record = {});
    const DlgBanConnectRecord& Record() const { return *this; }

    // The chosen kind (1 to 4).
    int Kind() const { return m_rules.m_connection_kind; }
    // A click on a kind's radio or pictogram.
    void Choose(int kind);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void UpdatePreview();

    DlgBanConnectRules m_rules;
    int m_rejected = 0;
};
