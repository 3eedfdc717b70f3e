#pragma once
// The handrail dialog ("Handlauf") of one railing side, for both railings: the handrail's
// distances to the stair edge and the post's axis, the gap above the post (with the notches
// dialog, which gets it negated), the offsets of fill and foot bracket, "Pfosten oben gerade",
// around the section picture, placed for the side the stair lies on. The members are the
// record's (commands/DlgBanHandrailRecord.h).

#include "commands/DlgBanHandrailRecord.h"
#include "dialogs/railing/DlgBanNotches.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/BanSpacingRules.h"

class DlgBanHandrail : public DlgParamBase, public DlgBanHandrailRecord {
public:
    enum : int { IDD = 399, ID_HELP = 1479, HELP_CONTEXT = 66 };
    explicit DlgBanHandrail(const DlgBanHandrailRecord& record = {});
    const DlgBanHandrailRecord& Record() const { return *this; }
    void SetNotchesRun(DlgBanNotchesRun run) { m_notches_run = std::move(run); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Notch();

    DlgBanNotchesRun m_notches_run;
};
