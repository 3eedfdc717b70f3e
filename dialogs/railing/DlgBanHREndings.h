#pragma once
// The handrail endings dialog ("Enden des %d. Handlaufes innen/aussen") of one handrail, for
// both railings (m_spiral: offsets as angles, no options): the shape of the start and the exit
// by radio buttons or pictograms, their offsets and crank lengths, "parallel zum Nachbarlauf",
// "nicht abknicken" and, for the stairwell handrail, "unsichtbar". The members are the
// record's (commands/DlgBanHREndingsRecord.h).

#include "commands/DlgBanHREndingsRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/BanEndsRules.h"

class DlgBanHREndings : public DlgParamBase, public DlgBanHREndingsRecord {
public:
    enum : int { IDD = 401, SPIRAL_IDD = 450, ID_HELP = 1479, HELP_CONTEXT = 88 };
    explicit DlgBanHREndings(const DlgBanHREndingsRecord& record = {});
    const DlgBanHREndingsRecord& Record() const { return *this; }

    void ChooseShape(int end, int shape);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void DrawLarge(int end);
};
