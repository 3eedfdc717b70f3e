#pragma once
// The spacing dialog ("Abstände / Stäbe") of one railing side, the straight railing's and the
// spiral railing's (m_spiral): handrail heights, the booms' distances and how they are
// measured, the side view and the landing height picture; the straight dialog computes the
// lower member's landing distance. The members are the record's (commands/DlgBanDistRecord.h),
// the rules those of dialogs/railing/rules/BanSpacingRules.h.

#include "commands/DlgBanDistRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/BanSpacingRules.h"

class DlgBanDist : public DlgParamBase, public DlgBanDistRecord {
public:
    enum : int { IDD = 395, ID_HELP = 1479, HELP_CONTEXT = 67 };
    explicit DlgBanDist(const DlgBanDistRecord& record = {});
    const DlgBanDistRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;

private:
    void Box(int id);
    void Redraw();
    void LowerUpdate();
};
