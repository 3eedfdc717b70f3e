#pragma once
// The foot bracket dialog ("optionale Fußleiste") of one railing side, for both railings: use
// and continuity, the section, the distances to the post (with the notches dialog), at the
// steps and at the landing, and the two measuring options, with the type and distance
// pictures. The members are the record's (commands/DlgBanFBRecord.h).

#include "commands/DlgBanFBRecord.h"
#include "dialogs/railing/DlgBanNotches.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/BanSpacingRules.h"

class DlgBanFB : public DlgParamBase, public DlgBanFBRecord {
public:
    enum : int { IDD = 397, ID_HELP = 1479, HELP_CONTEXT = 71 };
    explicit DlgBanFB(const DlgBanFBRecord& record = {});
    const DlgBanFBRecord& Record() const { return *this; }
    void SetNotchesRun(DlgBanNotchesRun run) { m_notches_run = std::move(run); }

protected:
    bool OnInitDialog() override;

private:
    void Update();
    void Notch();

    DlgBanNotchesRun m_notches_run;
};
