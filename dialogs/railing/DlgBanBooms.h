#pragma once
// The rails and bars dialog ("Gurte / Stäbe", in its foot bracket mode "Fußleiste") of one
// piece of a railing side, for both railings (m_spiral): the end kind at the start and at the
// exit by radio buttons or pictograms, the radius, offset or post distance of each end, the
// options of each end and the bars' count or largest gap. The members are the record's
// (commands/DlgBanBoomsRecord.h), the rules those of dialogs/railing/rules/BanEndsRules.h.

#include "commands/DlgBanBoomsRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/BanEndsRules.h"

class DlgBanBooms : public DlgParamBase, public DlgBanBoomsRecord {
public:
    enum : int { IDD = 383, SPIRAL_IDD = 442, ID_HELP = 1479, HELP_CONTEXT = 89 };
    explicit DlgBanBooms(const DlgBanBoomsRecord& record = {});
    const DlgBanBoomsRecord& Record() const { return *this; }

    // A click on an end kind of the start (0) or the exit (1).
    void ChooseEnd(int end, int kind, bool pictogram);

protected:
    bool OnInitDialog() override;

private:
    void UpdateEnds();
    void BindValueFields();
    void BarLeft();
};
