#pragma once
// The railing type dialog ("Geländer-Typ") of one railing side, the straight railing's and the
// spiral railing's (m_spiral): boom arrangement and fill by radio buttons or the type pictures,
// continuity, the gap and joint fields placed around the current type picture (the joint
// buttons open the notches dialog), the count of along-running bars, and the sections of posts,
// bars, booms and handrail. The members are the record's (commands/DlgBanConstrRecord.h), the
// state rules BanConstrUpdate's (dialogs/railing/rules).

#include "commands/DlgBanConstrRecord.h"
#include "dialogs/railing/DlgBanNotches.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/BanConstrRules.h"

class DlgBanConstr : public DlgParamBase, public DlgBanConstrRecord {
public:
    enum : int { IDD = 387, SPIRAL_IDD = 444, ID_HELP = 1479, HELP_CONTEXT = 65 };
    explicit DlgBanConstr(const DlgBanConstrRecord& record = {});
    const DlgBanConstrRecord& Record() const { return *this; }

    void ChooseBooms(int nbooms);
    void ChooseFill(int fill);
    void UpdateControls();
    // Replaces the notches dialog (tests).
    void SetNotchesRun(DlgBanNotchesRun run) { m_notches_run = std::move(run); }

protected:
    bool OnInitDialog() override;

private:
    void Notch(double& value, const ProfileRecord& notched, const ProfileRecord& connecting, int mode);
    void CountLeft();

    DlgBanNotchesRun m_notches_run;
};
